/*
 * Decodes and encodes UTF-8, and measures or cuts text in code points or UTF-16 units. The
 * decoding, counting and cutting functions walk the bytes through one reader, so they agree on
 * where a character ends and on what broken input becomes. Going the other way, encoding and the
 * UTF-16 and UTF-32 conversions write through AppendUtf8, which keeps surrogates and values beyond
 * U+10FFFF out of the output. No state is kept between calls.
 */
#include "platform/text/Utf8.h"

#include <initializer_list>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at `i` and moves `i` past it.
char32_t Next(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra;
  char32_t value;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return kReplacement;
  }
  const std::size_t start = i;
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Only the lead byte is given up: E4 B8 41 reads as U+FFFD for E4, U+FFFD for the stray B8,
      // then "A".
      i = start;  // the bytes read so far start something else
      return kReplacement;
    }
    value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  // Indexed by the number of continuation bytes: the least value that needs that length. C0 80
  // decodes to 0, below 0x80, so the overlong form becomes U+FFFD instead of a hidden zero.
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return value;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // A code point takes at least one byte, so this is enough for any input.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
  return out;
}

// Each branch puts the high bits in the lead byte and six bits in each byte after it: U+4E2D gives
// E4 B8 AD.
void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view codepoints) {
  std::string out;
  out.reserve(codepoints.size());
  for (char32_t c : codepoints) AppendUtf8(out, c);
  return out;
}

std::size_t CodepointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) Next(text, i);
  return count;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  // A broken byte counts as one unit, since U+FFFD lies below 0x10000.
  for (std::size_t i = 0; i < text.size();) units += Next(text, i) >= 0x10000 ? 2 : 1;
  return units;
}

// The result is a view into the caller's bytes, so it lives no longer than they do. With "a"
// followed by U+1F600 and a limit of 2, the emoji would make 3 units, so only "a" is returned.
std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::size_t size = Next(text, i) >= 0x10000 ? 2 : 1;
    if (units + size > maxUnits) return text.substr(0, start);
    units += size;
  }
  return text;
}

}  // namespace engine

namespace engine {

namespace {
bool StartsWith(std::string_view bytes, std::initializer_list<unsigned char> mark) {
  if (bytes.size() < mark.size()) return false;
  std::size_t i = 0;
  for (unsigned char byte : mark) {
    // The cast matters where char is signed: 0xFF would otherwise compare as -1 and never match.
    if (static_cast<unsigned char>(bytes[i++]) != byte) return false;
  }
  return true;
}

// The caller makes sure that `width` bytes exist at `at`. The most significant byte is taken
// first, so little-endian input is read backwards: 2D 4E gives 0x4E2D.
char32_t Unit(std::string_view bytes, std::size_t at, std::size_t width, bool bigEndian) {
  char32_t value = 0;
  for (std::size_t k = 0; k < width; ++k) {
    const auto byte = static_cast<unsigned char>(bytes[at + (bigEndian ? k : width - 1 - k)]);
    value = (value << 8) | byte;
  }
  return value;
}

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t unit = Unit(bytes, i, 2, bigEndian);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = Unit(bytes, i + 2, 2, bigEndian);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. When the second unit is no low
        // surrogate, `i` stays put and that unit is read by itself on the next pass.
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
  }
  if (i < bytes.size()) AppendUtf8(out, kReplacement);
  return out;
}

std::string FromUtf32(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  for (; i + 3 < bytes.size(); i += 4) AppendUtf8(out, Unit(bytes, i, 4, bigEndian));
  // One to three bytes left over become a single U+FFFD.
  if (i < bytes.size()) AppendUtf8(out, kReplacement);
  return out;
}
}  // namespace

std::string TextFromBytes(std::string_view bytes) {
  // The four-byte marks first: UTF-32 little-endian begins with the UTF-16 little-endian mark.
  if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return FromUtf32(bytes.substr(4), false);
  if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return FromUtf32(bytes.substr(4), true);
  // UTF-8 is copied without decoding, so broken bytes stay in the result until something decodes
  // it.
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return std::string(bytes.substr(3));
  if (StartsWith(bytes, {0xFF, 0xFE})) return FromUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, {0xFE, 0xFF})) return FromUtf16(bytes.substr(2), true);
  return std::string(bytes);
}

}  // namespace engine
