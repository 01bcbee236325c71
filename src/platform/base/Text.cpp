/*
 * Splits and replaces text in single left-to-right passes, each search starting just behind the
 * previous match.
 */
#include "platform/base/Text.h"

namespace engine {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t at = text.find(separator, start);
    // The last piece is pushed before returning, so "a_" gives "a" and "", and the result is never
    // empty.
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  for (size_t start = 0;;) {
    const size_t at = text.find(from, start);
    if (at == std::string_view::npos) return result.append(text.substr(start));
    result.append(text.substr(start, at - start)).append(to);
    start = at + from.size();
  }
}

// Only the space touching the sign changes: of two spaces before "%", the first stays breakable.
std::string KeepPercentSignsWithTheirNumbers(std::string_view text) {
  return ReplaceAll(text, " %", "\u00A0%");
}

}  // namespace engine
