// Small text helpers that the game's ids and templates need: ids such as "char_036_Rage" are split at their
// separators, and description patterns have placeholders replaced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The pieces between separators, empty ones included: "a__b" gives "a", "", "b"; "" gives one empty piece.
// The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

// `text` with every occurrence of `from` replaced by `to`, left to right and without overlaps; an empty
// `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// A percentage is written "12 %": the space before every "%" becomes a no-break space, so that wrapping never
// leaves the sign alone at the start of the next line.
std::string KeepPercentSignsWithTheirNumbers(std::string_view text);

}  // namespace engine
