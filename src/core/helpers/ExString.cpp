/*
 * Strips a character id to its number text by plain substring removal; the zero check runs first,
 * so a zero behind the prefix stays.
 */
#include "core/helpers/ExString.h"

namespace {

std::string RemoveAll(std::string text, const std::string& part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

}  // namespace

std::string ExString::GetCharNumID(std::string str) {
  if (!str.empty() && str.front() == '0') str.erase(0, 1);
  if (str.find("char_") != std::string::npos) return RemoveAll(std::move(str), "char_");
  return RemoveAll(std::move(str), "Char_");
}
