#include "backend/records/BackendRecords.h"

#include "platform/reflect/Json.h"

namespace Ulmar::Korvex {

std::optional<GeneralErrorResponse> GeneralErrorResponse::FromText(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  // The greedy match of the first "{" through the last "}".
  const size_t first = text->find('{');
  const size_t last = text->rfind('}');
  if (first == std::string_view::npos || last == std::string_view::npos || last < first) return std::nullopt;
  try {
    return engine::FromJson<GeneralErrorResponse>(text->substr(first, last - first + 1));
  } catch (const engine::JsonError&) {
    return std::nullopt;
  }
}

}  // namespace Ulmar::Korvex
