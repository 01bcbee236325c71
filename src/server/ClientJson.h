// JSON sent by a client, read with its nesting bounded. A value nested deeper than any record the services
// read is refused as it is parsed: the code that copies, writes or walks a value recurses once a level, and a
// body of a few hundred kilobytes of brackets would otherwise exhaust the stack of the thread serving it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Ulmar::Korvex::Server {

// Arrays and objects inside one another: far more than any record of the game holds.
constexpr int kMaximumNesting = 64;

// The parsed value; a discarded one when the text does not read or nests deeper than kMaximumNesting, which
// `tooDeep` (when given) tells apart.
nlohmann::ordered_json ParseClientJson(std::string_view text, bool* tooDeep = nullptr);

// What ParseClientJson and a look-up of each name in the object give, without building the value: for each name,
// the object's text field of that name, empty when there is none or it is not a text (of a name repeated, the last
// counts). False when the text does not read as an object or nests too deeply, which `tooDeep` tells apart.
bool ReadClientFields(std::string_view text, const std::vector<std::string_view>& names,
                      std::vector<std::string>& values, bool* tooDeep = nullptr);
// The texts among the elements of a JSON array, in order (the other elements are passed over); false when the text
// does not read as an array or nests too deeply.
bool ReadClientTexts(std::string_view text, std::vector<std::string>& texts);

}  // namespace Ulmar::Korvex::Server
