/*
 * Writes numbers, enumeration names and dates as text from format strings, and reads numbers back.
 * FormatWith splits a pattern into literal text and {index,alignment:format} items and gives each
 * item to FormatOne, which chooses plain text, a one-letter standard format or a CustomPattern.
 * Fixed, grouped, percent and custom formats work on Decimal, a string of decimal digits, so
 * rounding acts on the digits a reader sees and not on binary fractions. Mistakes in a pattern are
 * logged through WarnOnce, whose set of reported problems is the only state shared between calls,
 * and the text is still produced.
 */
#include "platform/base/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <mutex>
#include <set>
#include <vector>

#include "platform/base/Log.h"
#include "platform/time/Calendar.h"

namespace engine {
namespace {

// Decimal digits that a float and a double hold reliably; digits past these are mostly noise from
// the binary form. GeneralText also uses the double's count as the exponent where it turns to E
// notation.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// A number as decimal digits: |value| = 0.d1 d2 d3 ... x 10^scale, so the first `scale` digits are the
// integer part. No leading or trailing zeros are kept; zero has no digits.
struct Decimal {
  // Stays set when no digits are left, as with -0.0 or -0.004 rounded to two decimals, so the
  // writers check IsZero before they put a minus.
  bool negative = false;
  std::string digits;
  int scale = 0;

  bool IsZero() const { return digits.empty(); }

  // Restores the form the other methods rely on: neither end digit is zero, and zero is an empty
  // string with scale 0. Dropping trailing zeros leaves the scale alone, while each leading zero
  // dropped lowers it by one: "050" with scale 2 becomes "5" with scale 1, both meaning 5.
  void Trim() {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    size_t leading = 0;
    while (leading < digits.size() && digits[leading] == '0') ++leading;
    digits.erase(0, leading);
    scale -= static_cast<int>(leading);
    if (digits.empty()) scale = 0;
  }

  // Keeps `count` leading digits, rounding half away from zero.
  void KeepDigits(int count) {
    // Nothing is padded when there are too few digits, because DigitAt reads the missing ones as
    // '0'.
    if (count >= static_cast<int>(digits.size())) return;
    // A negative count means the value is below a tenth of the last place kept, so it rounds to
    // zero: 0.04 to no decimals has scale -1 and arrives here with -1.
    if (count < 0) {
      digits.clear();
      scale = 0;
      return;
    }
    // With a count of 0 the first digit alone decides: 0.5 to no decimals keeps nothing, then
    // carries into "1" with scale 1.
    const bool up = digits[count] >= '5';
    digits.resize(count);
    if (up) {
      // The carry runs left through the nines. 9.99 to one decimal keeps "99", which turns to "00"
      // and then "100" with scale 2; Trim leaves "1", meaning 10.
      int at = count - 1;
      while (at >= 0 && digits[at] == '9') digits[at--] = '0';
      if (at >= 0) {
        ++digits[at];
      } else {
        digits.insert(digits.begin(), '1');
        ++scale;
      }
    }
    Trim();
  }

  // The integer part has `scale` digits, so 12.345 (scale 2) to two decimals keeps four digits and
  // gives 12.35.
  void RoundToFraction(int fractionDigits) { KeepDigits(scale + fractionDigits); }

  // The digit at a position counted from the decimal point: 0 is the units, -1 the tenths.
  char DigitAt(int power) const {
    // For 12.5, digits "125" and scale 2, power 0 finds the 2 and power -1 the 5. Positions
    // outside the stored digits read as '0', so callers may ask for any padding place.
    const int index = scale - 1 - power;
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
  }
};

Decimal FromInteger(int64_t value) {
  Decimal result;
  result.negative = value < 0;
  // Negated as unsigned, because the magnitude of the lowest int64_t does not fit in int64_t.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  result.digits = std::to_string(magnitude);
  // Taken before Trim, so 1200 keeps scale 4 while its digits shrink to "12".
  result.scale = static_cast<int>(result.digits.size());
  result.Trim();
  return result;
}

// The exact binary value written out to 30 significant digits, then rounded to `significant` digits.
Decimal FromFloating(double value, int significant) {
  Decimal result;
  result.negative = std::signbit(value);
  // Infinity and NaN come back without digits, just like zero, so callers have to single them out
  // before they get here.
  if (value == 0 || !std::isfinite(value)) return result;
  char buffer[64];
  // One digit before the point and 29 after it make the 30, and with sign and exponent they fit
  // the buffer easily. A float 0.1 arrives as 1.0000000149...e-01, which seven digits bring back
  // to 0.1.
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 29).ptr;
  const std::string_view text(buffer, end - buffer);
  const size_t exponentAt = text.find('e');
  for (char c : text.substr(0, exponentAt)) {
    if (c != '.') result.digits += c;
  }
  int exponent = 0;
  // std::from_chars accepts a '-' but no '+', so a plus sign is stepped over first.
  std::from_chars(text.data() + exponentAt + 1 + (text[exponentAt + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);
  // Scientific text has one digit before the point and Decimal has none, hence one more: 1.25e+01
  // is 0.125 x 10^2.
  result.scale = exponent + 1;
  result.Trim();
  result.KeepDigits(significant);
  return result;
}

// Starts from the fewest digits that read back as the same value and falls back to rounding when
// they exceed the limit: 0.1 + 0.2 needs 17 digits as a double, so it is cut to 15 and shows as
// 0.3. `single` converts at float precision; at double precision a float 0.1 would need far more
// digits than it carries.
Decimal ShortestFloating(double value, bool single) {
  const int limit = single ? kFloatDigits : kDoubleDigits;
  Decimal shortest;
  shortest.negative = std::signbit(value);
  if (value == 0 || !std::isfinite(value)) return shortest;
  char buffer[64];
  const auto end =
      single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(std::fabs(value)),
                             std::chars_format::scientific)
                   .ptr
             : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific).ptr;
  const std::string_view text(buffer, end - buffer);
  const size_t exponentAt = text.find('e');
  for (char c : text.substr(0, exponentAt)) {
    if (c != '.') shortest.digits += c;
  }
  int exponent = 0;
  std::from_chars(text.data() + exponentAt + 1 + (text[exponentAt + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);
  shortest.scale = exponent + 1;
  shortest.Trim();
  if (static_cast<int>(shortest.digits.size()) <= limit) return shortest;
  return FromFloating(value, limit);
}

// The decimal a format works on: floats and doubles are first taken to the digits they carry (7 and 15),
// as a player reads them, and only then rounded to the format's decimals.
Decimal ToDecimal(const FormatArg& value) {
  // Taking the carried digits first decides ties the way they look: the double nearest 1.005 lies
  // slightly below it, but its 15 digits are 1.005, so F2 gives 1.01.
  switch (value.kind()) {
    case FormatArg::Kind::Float:
      return FromFloating(value.number(), kFloatDigits);
    case FormatArg::Kind::Double:
      return FromFloating(value.number(), kDoubleDigits);
    default:
      return FromInteger(value.integer());
  }
}

// Enumerations count as numbers so that formats such as D and X can reach their value.
bool IsNumber(const FormatArg& value) {
  return value.kind() == FormatArg::Kind::Integer || value.kind() == FormatArg::Kind::Double ||
         value.kind() == FormatArg::Kind::Float || value.kind() == FormatArg::Kind::Enumeration;
}

bool IsNonFinite(const FormatArg& value) {
  return (value.kind() == FormatArg::Kind::Double || value.kind() == FormatArg::Kind::Float) &&
         !std::isfinite(value.number());
}

std::string NonFiniteText(double value) {
  // NaN has to be tested first: it compares false with 0 and would otherwise be shown as positive
  // infinity.
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
}

// Logs each pair of pattern and problem once, since a bad pattern may be formatted over and over.
// After 256 pairs new ones are dropped silently, which bounds the memory. The lock ends before the
// log call, so logging never runs with the mutex held.
void WarnOnce(std::string_view pattern, std::string_view problem) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  constexpr size_t kRememberedPatterns = 256;
  {
    std::lock_guard lock(mutex);
    std::string key = std::string(pattern) + '\n' + std::string(problem);
    if (reported.count(key) || reported.size() >= kRememberedPatterns) return;
    reported.insert(std::move(key));
  }
  Log::Warning(std::string("format \"") + std::string(pattern) + "\": " + std::string(problem));
}

std::string IntegerText(const Decimal& number) {
  std::string text;
  // At least the units place is written, so 0.05 gives "0" and not an empty string.
  for (int power = std::max(number.scale, 1) - 1; power >= 0; --power) text += number.DigitAt(power);
  return text;
}

std::string Grouped(const std::string& integer) {
  std::string text;
  for (size_t i = 0; i < integer.size(); ++i) {
    // A comma goes wherever a multiple of three digits is still to come: 1234567 gets one with six
    // left and one with three left.
    if (i > 0 && (integer.size() - i) % 3 == 0) text += ',';
    text += integer[i];
  }
  return text;
}

std::string FixedText(Decimal number, int fractionDigits, bool group) {
  number.RoundToFraction(fractionDigits);
  // The sign is chosen after rounding, so -0.004 with two decimals is "0.00" and not "-0.00".
  std::string text = (number.negative && !number.IsZero()) ? "-" : "";
  const std::string integer = IntegerText(number);
  text += group ? Grouped(integer) : integer;
  if (fractionDigits > 0) {
    text += '.';
    for (int power = -1; power >= -fractionDigits; --power) text += number.DigitAt(power);
  }
  return text;
}

std::string GeneralText(Decimal number) {
  if (number.IsZero()) return "0";
  std::string text = number.negative ? "-" : "";
  const int exponent = number.scale - 1;
  // Plain notation covers exponents from -4 to 14: 0.0001 stays as it is, 0.00001 becomes "1E-05"
  // and 10 to the 15th "1E+15". The exponent has at least two digits.
  if (exponent >= kDoubleDigits || exponent < -4) {
    text += number.digits[0];
    if (number.digits.size() > 1) text += "." + number.digits.substr(1);
    const int magnitude = std::abs(exponent);
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
  }
  text += IntegerText(number);
  if (static_cast<int>(number.digits.size()) > number.scale) {
    text += '.';
    // Runs to the last stored digit: 0.025 has digits "25" and scale -1, so the places -1 to -3
    // give "025".
    for (int power = -1; power >= number.scale - static_cast<int>(number.digits.size()); --power) {
      text += number.DigitAt(power);
    }
  }
  return text;
}

std::string PlainText(const FormatArg& value) {
  switch (value.kind()) {
    case FormatArg::Kind::Integer:
      return std::to_string(value.integer());
    case FormatArg::Kind::Float:
      return std::isfinite(value.number()) ? GeneralText(ShortestFloating(value.number(), true))
                                           : NonFiniteText(value.number());
    case FormatArg::Kind::Double:
      return std::isfinite(value.number()) ? GeneralText(ShortestFloating(value.number(), false))
                                           : NonFiniteText(value.number());
    case FormatArg::Kind::Text:
      return value.text();
    case FormatArg::Kind::Bool:
      return value.integer() != 0 ? "True" : "False";
    case FormatArg::Kind::Enumeration:
      return value.text().empty() ? std::to_string(value.integer()) : value.text();
  }
  return {};
}

// A custom pattern such as "0.##", "#,0", "000", "0.0%" or "#,0;(#,0);-": digit placeholders 0 and #, one
// decimal point, group and scaling commas, % and per-mille, quoted and escaped literals, up to three
// sections (positive; negative; zero).
class CustomPattern {
 public:
  // Chooses the section by the sign before scaling and rounding, and looks for zero afterwards.
  // With "0;(0);-" the value -5 gives "(5)", while -0.4 first picks the second section, rounds to
  // zero and ends as "-". The second section drops the minus because its own text marks the
  // negative; an empty section is passed over.
  static std::string Apply(const Decimal& number, std::string_view pattern) {
    std::vector<std::string_view> sections = SplitSections(pattern);
    std::string_view section = sections[0];
    bool useSign = true;
    if (number.negative && !number.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
      section = sections[1];
      useSign = false;
    }
    CustomPattern parsed(section);
    Decimal value = parsed.Scaled(number);
    if (value.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
      return CustomPattern(sections[2]).Emit(Decimal{}, false);
    }
    return parsed.Emit(value, useSign);
  }

 private:
  // Measures the section before anything is written: how many places it has, how many are forced
  // by a '0', and what its commas and percent signs mean. Emit walks the same tokens again and
  // relies on these counts.
  explicit CustomPattern(std::string_view section) : _section(section) {
    bool inFraction = false;
    int pendingCommas = 0;
    bool digitSeen = false;
    ForEachToken([&](char token, std::string_view) {
      switch (token) {
        case '0':
        case '#':
          if (inFraction) {
            ++_fractionPlaces;
            if (token == '0') _minimumFraction = _fractionPlaces;
          } else {
            // Commas between two integer placeholders ask for grouping, wherever they stand: "#,0"
            // groups by thousands just as "#,##0" does.
            if (pendingCommas > 0 && digitSeen) _grouping = true;
            ++_integerPlaces;
            if (token == '0' && _firstIntegerZero < 0) _firstIntegerZero = _integerPlaces - 1;
          }
          pendingCommas = 0;
          digitSeen = true;
          break;
        case ',':
          if (!inFraction) ++pendingCommas;
          break;
        case '.':
          if (!inFraction) {
            // Commas right before the point, or at the end of a section without one, each divide
            // by a thousand: "0,,.0" shows 1234567 as 1.2.
            _scalingCommas += digitSeen ? pendingCommas : 0;
            pendingCommas = 0;
            inFraction = true;
          }
          break;
        case '%':
          _powerShift += 2;
          break;
        case 'm':  // per mille
          _powerShift += 3;
          break;
        default:
          break;
      }
    });
    if (!inFraction && digitSeen) _scalingCommas += pendingCommas;
    // Every place from the first '0' rightwards is forced, even a '#' after it: "#,##0" forces one
    // digit and "0##" three.
    _minimumInteger = _firstIntegerZero < 0 ? 0 : _integerPlaces - _firstIntegerZero;
  }

  // Semicolons inside quotes or after a backslash do not split. At most three sections result, so
  // further semicolons stay in the third, and there is always at least one, even for an empty
  // pattern. The views point into the pattern.
  static std::vector<std::string_view> SplitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
      const char c = pattern[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '\\') {
        ++i;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == ';' && sections.size() < 2) {
        sections.push_back(pattern.substr(start, i - start));
        start = i + 1;
      }
    }
    sections.push_back(pattern.substr(start));
    return sections;
  }

  // Calls back with a token: '0', '#', ',', '.', '%', 'm' (per mille) or 'L' with a literal text.
  template <class Callback>
  void ForEachToken(Callback&& callback) const {
    const std::string_view s = _section;
    bool pointSeen = false;
    for (size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      if (c == '\\' && i + 1 < s.size()) {
        callback('L', s.substr(++i, 1));
      } else if (c == '\'' || c == '"') {
        const size_t close = s.find(c, i + 1);
        // A quote that is never closed takes the rest of the section as literal text.
        const size_t stop = close == std::string_view::npos ? s.size() : close;
        callback('L', s.substr(i + 1, stop - i - 1));
        i = stop;
      } else if (c == '0' || c == '#' || c == ',' || c == '%') {
        callback(c, s.substr(i, 1));
      } else if (c == '.') {
        // Only the first point is the decimal point; later ones are plain text.
        callback(pointSeen ? 'L' : '.', s.substr(i, 1));
        pointSeen = true;
      } else if (s.substr(i).starts_with("\xE2\x80\xB0")) {
        callback('m', s.substr(i, 3));
        i += 2;
      } else {
        callback('L', s.substr(i, 1));
      }
    }
  }

  Decimal Scaled(Decimal number) const {
    // Moving the scale multiplies or divides by powers of ten without touching the digits: 0.1234
    // under "0.0%" goes from scale 0 to 2, is rounded to one decimal and shows as "12.3%". It must
    // come before rounding, which counts decimals of the shown value.
    if (!number.IsZero()) number.scale += _powerShift - 3 * _scalingCommas;
    number.RoundToFraction(_fractionPlaces);
    return number;
  }

  std::string Emit(const Decimal& number, bool useSign) const {
    std::string integer;
    // Forced places beyond the number's own digits come out as '0', so 7 under "000" builds "007".
    for (int power = std::max({number.scale, _minimumInteger, 0}) - 1; power >= 0; --power) {
      integer += number.DigitAt(power);
    }
    if (static_cast<int>(integer.size()) > _minimumInteger) {
      // Leading zeros beyond the minimum are not shown ("#" of 0 is empty).
      size_t drop = 0;
      while (drop < integer.size() - _minimumInteger && integer[drop] == '0') ++drop;
      integer.erase(0, drop);
    }
    // Optional decimals are dropped from the right while they are zero, down to the last one
    // forced by a '0': under "0.0#", 2.5 shows as "2.5" and 2 as "2.0".
    int fractionShown = _fractionPlaces;
    while (fractionShown > _minimumFraction && number.DigitAt(-fractionShown) == '0') --fractionShown;

    // The minus goes before the whole section, literals included, so -5 under "$0" is "-$5".
    std::string text = (useSign && number.negative && !number.IsZero()) ? "-" : "";
    const int length = static_cast<int>(integer.size());
    int integerPlace = 0;
    int fractionPlace = 0;
    bool inFraction = false;
    ForEachToken([&](char token, std::string_view literal) {
      switch (token) {
        case '0':
        case '#':
          if (inFraction) {
            ++fractionPlace;
            if (fractionPlace <= fractionShown) text += number.DigitAt(-fractionPlace);
          } else {
            // Placeholders take digits from the right; the first one also takes every extra digit.
            const int fromRight = _integerPlaces - integerPlace;
            // With "000-0000" and 5551234 each placeholder takes one digit and the dash lands
            // after the third. With "#,##0" and 1234567 the first of the four takes "1234", and
            // the others take one each. When digits are short, the leftmost placeholders get an
            // empty range.
            const int from = integerPlace == 0 ? 0 : std::max(0, length - fromRight);
            const int to = std::max(0, length - fromRight + 1);
            for (int i = from; i < to; ++i) {
              text += integer[i];
              // Counts the digits still to come, so grouping follows the number and not the
              // positions of the commas in the pattern.
              const int power = length - 1 - i;
              if (_grouping && power > 0 && power % 3 == 0) text += ',';
            }
            ++integerPlace;
          }
          break;
        case '.':
          inFraction = true;
          // The point disappears together with its decimals: 3 under "0.##" is "3".
          if (fractionShown > 0) text += '.';
          break;
        case ',':
          break;
        case '%':
          text += '%';
          break;
        default:
          // Literals and the per-mille sign are copied from the section as they stand.
          text += literal;
          break;
      }
    });
    return text;
  }

  // Points into the caller's pattern, which has to outlive this object; Apply creates and uses it
  // within one call.
  std::string_view _section;
  int _integerPlaces = 0;
  // Index of the first '0' among the integer places, counted from the left; -1 while there is
  // none.
  int _firstIntegerZero = -1;
  int _minimumInteger = 0;
  int _fractionPlaces = 0;
  int _minimumFraction = 0;
  int _scalingCommas = 0;
  int _powerShift = 0;
  bool _grouping = false;
};

// A standard format: one letter and an optional precision ("D2", "F0", "N0", "P1", "G", "X4").
std::optional<std::string> StandardFormat(const FormatArg& value, char letter, std::optional<int> precision,
                                          std::string_view format) {
  const bool integral = value.kind() == FormatArg::Kind::Integer || value.kind() == FormatArg::Kind::Enumeration;
  switch (letter) {
    case 'D':
    case 'd': {
      if (!integral) {
        WarnOnce(format, "D needs a whole number; shown as F0");
        return FixedText(ToDecimal(value), 0, false);
      }
      const int64_t number = value.integer();
      std::string digits = FromInteger(number).IsZero() ? "0" : IntegerText(FromInteger(number));
      // The precision counts digits only and the minus is added afterwards, so -42 under D4 is
      // "-0042".
      if (precision && *precision > static_cast<int>(digits.size())) {
        digits.insert(0, *precision - digits.size(), '0');
      }
      return (number < 0 ? "-" : "") + digits;
    }
    case 'F':
    case 'f':
      return FixedText(ToDecimal(value), precision.value_or(2), false);
    case 'N':
    case 'n':
      return FixedText(ToDecimal(value), precision.value_or(2), true);
    case 'P':
    case 'p': {
      Decimal number = ToDecimal(value);
      // Two more integer places multiply by 100 exactly: 0.153 under P0 gives "15%". Zero keeps
      // scale 0.
      if (!number.IsZero()) number.scale += 2;
      return FixedText(number, precision.value_or(2), true) + "%";  // the sign right after the number: "15%"
    }
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
      // Without a precision, and with R at any precision, the value is written as if it had no
      // format, so an enumeration shows its name.
      if (!precision || *precision == 0 || letter == 'R' || letter == 'r') return PlainText(value);
      Decimal number = ToDecimal(value);
      number.KeepDigits(*precision);
      return GeneralText(number);
    }
    case 'X':
    case 'x': {
      if (!integral) return std::nullopt;
      char buffer[24];
      // Negative numbers appear as their 64-bit two's complement, so -1 under X is sixteen F
      // digits.
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<uint64_t>(value.integer()), 16).ptr;
      std::string digits(buffer, end);
      if (letter == 'X') {
        for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
      if (precision && *precision > static_cast<int>(digits.size())) digits.insert(0, *precision - digits.size(), '0');
      return digits;
    }
    default:
      return std::nullopt;
  }
}

// `format` is what applies to this value; `pattern` is the text it came from and is used to name
// the source in a warning. Text and Bool values ignore their format.
std::string FormatOne(const FormatArg& value, std::string_view format, std::string_view pattern) {
  if (format.empty() || !IsNumber(value)) return PlainText(value);
  // Has to come before any conversion to Decimal, which would show infinity and NaN as zero.
  if (IsNonFinite(value)) return NonFiniteText(value.number());
  if (std::isalpha(static_cast<unsigned char>(format[0]))) {
    const std::string_view digits = format.substr(1);
    std::optional<int> precision;
    bool standard = digits.empty();
    // A letter alone or with one or two digits is a standard format; anything longer, such as
    // "F100", is read as a custom pattern.
    if (!digits.empty() && digits.size() <= 2 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      int parsed = 0;
      std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
      precision = parsed;
      standard = true;
    }
    if (standard) {
      if (auto text = StandardFormat(value, format[0], precision, format)) return *text;
      WarnOnce(pattern, "unknown number format \"" + std::string(format) + "\"");
      return PlainText(value);
    }
  }
  // Under a custom pattern a named enumeration still shows its name; one without a name is
  // formatted by its number.
  if (value.kind() == FormatArg::Kind::Enumeration && !value.text().empty()) return value.text();
  return CustomPattern::Apply(ToDecimal(value), format);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

// An empty name makes the value print as its number.
FormatArg FormatArg::Enum(int64_t value, std::string_view name) {
  FormatArg arg;
  arg._kind = Kind::Enumeration;
  arg._integer = value;
  arg._text = std::string(name);
  return arg;
}

std::string FormatValue(const FormatArg& value, std::string_view format) {
  // The format stands in for the pattern as well, so warnings can quote it.
  return FormatOne(value, format, format);
}

std::string FloatText(float value) {
  return PlainText(FormatArg(value));
}

std::string DoubleText(double value) {
  return PlainText(FormatArg(value));
}

// Walks the pattern once and copies what it cannot use unchanged, so a mistake stays visible in
// the result. "{0,8:F2}" with 3.14159 reads index 0, width 8 and format "F2", gets "3.14" and puts
// four spaces before it.
std::string FormatWith(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        ++i;
      } else {
        WarnOnce(pattern, "a lone '}'");
      }
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // The item ends at the first '}', so a format inside it cannot contain that character.
    const size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) {
      WarnOnce(pattern, "a '{' that is never closed");
      out += pattern.substr(i);
      break;
    }
    const std::string_view item = pattern.substr(i + 1, close - i - 1);
    const std::string_view whole = pattern.substr(i, close - i + 1);
    i = close + 1;

    size_t at = 0;
    while (at < item.size() && IsBlank(item[at])) ++at;
    size_t indexEnd = at;
    while (indexEnd < item.size() && item[indexEnd] >= '0' && item[indexEnd] <= '9') ++indexEnd;
    size_t index = 0;
    // At most six digits are read as an index, which keeps the conversion far from overflow.
    const bool hasIndex = indexEnd > at && indexEnd - at <= 6 &&
                          std::from_chars(item.data() + at, item.data() + indexEnd, index).ec == std::errc();
    at = indexEnd;
    while (at < item.size() && IsBlank(item[at])) ++at;
    int alignment = 0;
    bool itemOk = hasIndex;
    if (itemOk && at < item.size() && item[at] == ',') {
      ++at;
      while (at < item.size() && IsBlank(item[at])) ++at;
      size_t alignEnd = at + (at < item.size() && item[at] == '-' ? 1 : 0);
      while (alignEnd < item.size() && item[alignEnd] >= '0' && item[alignEnd] <= '9') ++alignEnd;
      // Fails on a missing number, a lone '-' or one too large for int, and the whole item is then
      // written as it stands.
      itemOk = std::from_chars(item.data() + at, item.data() + alignEnd, alignment).ec == std::errc();
      at = alignEnd;
      while (at < item.size() && IsBlank(item[at])) ++at;
    }
    std::string_view format;
    if (itemOk && at < item.size()) {
      if (item[at] == ':') {
        // May be empty, as in "{0:}", which gives the plain text.
        format = item.substr(at + 1);
      } else {
        itemOk = false;
      }
    }
    if (!itemOk) {
      WarnOnce(pattern, "malformed item " + std::string(whole));
      out += whole;
      continue;
    }
    if (index >= args.size()) {
      WarnOnce(pattern, "item " + std::string(whole) + " has no argument (" + std::to_string(args.size()) + " given)");
      out += whole;
      continue;
    }
    std::string text = FormatOne(args[index], format, pattern);
    const int width = std::abs(alignment);
    constexpr int kMaximumWidth = 1000;
    // Padding only widens: longer text is never cut, and widths above 1000 are ignored. A positive
    // alignment puts the text at the right, a negative one at the left.
    if (width > static_cast<int>(text.size()) && width <= kMaximumWidth) {
      const std::string padding(width - text.size(), ' ');
      text = alignment > 0 ? padding + text : text + padding;
    }
    out += text;
  }
  return out;
}

// Rebuilds the text in the form std::from_chars accepts, without a leading plus or group commas,
// so the result does not depend on the locale. The whole text has to be a number: "12px" gives
// nothing, and so do "inf" and "nan", which have no digits.
std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string plain;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      plain += c;
      digits = true;
    } else if (c == ',' && !point && digits) {
      // Commas are skipped after the first digit and before the point, without checking the group
      // sizes: "1,234.5" is read as 1234.5.
      continue;
    } else if (c == '.' && !point) {
      plain += c;
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    const size_t exponentStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') plain += text[i++];
    if (i == exponentStart) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // Numbers outside the range of double, such as 1e999, fail here.
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return std::nullopt;
  return value;
}

// Each run of one letter is a field whose length sets its width: "yyyy-MM-dd HH:mm" gives
// "2024-03-07 09:05". Other characters are copied, and letters meant as text need quotes or a
// backslash.
std::string FormatDateTime(const CivilTime& time, std::string_view pattern) {
  std::string out;
  size_t i = 0;
  const auto padded = [](int value, size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
  };
  while (i < pattern.size()) {
    const char c = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'y':
        // Only a run of exactly two shortens the year, 2024 to "24"; other lengths write the full
        // year with at least that many digits.
        out += run == 2 ? padded(time.year % 100, 2) : padded(time.year, run);
        break;
      case 'M':
        out += padded(time.month, std::min<size_t>(run, 2));
        break;
      case 'd':
        out += padded(time.day, std::min<size_t>(run, 2));
        break;
      case 'H':
        out += padded(time.hour, std::min<size_t>(run, 2));
        break;
      case 'h':
        // The twelve-hour clock has no zero: hours 0 and 12 both show 12, and 13 shows 1.
        out += padded(time.hour % 12 == 0 ? 12 : time.hour % 12, std::min<size_t>(run, 2));
        break;
      case 'm':
        out += padded(time.minute, std::min<size_t>(run, 2));
        break;
      case 's':
        out += padded(time.second, std::min<size_t>(run, 2));
        break;
      case 'f':
        // Padded to three digits before the cut, so these are true fractions of a second: 45 ms is
        // "045", and "ff" gives "04".
        out += padded(time.millisecond, 3).substr(0, std::min<size_t>(run, 3));
        break;
      case 't':
        out += time.hour < 12 ? (run == 1 ? "A" : "AM") : (run == 1 ? "P" : "PM");
        break;
      case '\'':
      case '"': {
        const size_t close = pattern.find(c, i + 1);
        const size_t stop = close == std::string_view::npos ? pattern.size() : close;
        out += pattern.substr(i + 1, stop - i - 1);
        // Covers both quotes and the text between them. For a quote that is never closed it steps
        // past the end, which stops the loop.
        run = stop - i + 1;
        break;
      }
      case '\\':
        // A backslash at the very end writes nothing.
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        run = 2;
        break;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace engine
