// JSON sent by a client, read with its nesting bounded. A value nested deeper than any record the services
// read is refused as it is parsed: the code that copies, writes or walks a value recurses once a level, and a
// body of a few hundred kilobytes of brackets would otherwise exhaust the stack of the thread serving it.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace Ulmar::Korvex::Server {

// Arrays and objects inside one another: far more than any record of the game holds.
constexpr int kMaximumNesting = 64;

// The parsed value; a discarded one when the text does not read or nests deeper than kMaximumNesting, which
// `tooDeep` (when given) tells apart.
nlohmann::ordered_json ParseClientJson(std::string_view text, bool* tooDeep = nullptr);

}  // namespace Ulmar::Korvex::Server
