// UTF-8 text to code points and back, and lengths as the game counts them: input limits count UTF-16 units.
// Broken UTF-8 never throws: each bad byte reads as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codepoints);
void AppendUtf8(std::string& out, char32_t codepoint);
// Code points, as a player counts characters.
std::size_t CodepointCount(std::string_view text);
// UTF-16 units: one for most characters, two for those beyond U+FFFF (many emoji).
std::size_t Utf16Length(std::string_view text);
// The longest prefix of `text` that is at most `maxUnits` UTF-16 units, never splitting a character.
std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits);
// The text of a file's bytes as UTF-8: UTF-8 unless a byte-order mark says UTF-16 or UTF-32 (either byte
// order); the mark itself is dropped. An odd unit at the end, or a lone surrogate, reads as U+FFFD.
std::string TextFromBytes(std::string_view bytes);

}  // namespace engine
