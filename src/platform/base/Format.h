// Run-time text formatting in one fixed culture: "{0}" patterns from translations ("Lv.{0}", "{1} / {0:D2}"),
// number formats ("F2", "N0", "P1", "0.##", "#,0") and date patterns ("yyyy-MM-dd HH:mm"). Numbers round
// half away from zero. A bad pattern never throws: it gives a readable best effort and logs a warning once.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct CivilTime;

// One argument of a pattern: a 64-bit integer, a double, a 32-bit float, a text, a flag, or an enumeration
// value with the name the caller gives it (shown by "{0}"; "{0:D}" shows the number).
class FormatArg {
 public:
  enum class Kind { Integer, Double, Float, Text, Bool, Enumeration };

  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  FormatArg(T value) : _kind(Kind::Integer), _integer(static_cast<int64_t>(value)) {}
  FormatArg(double value) : _kind(Kind::Double), _double(value) {}
  FormatArg(float value) : _kind(Kind::Float), _double(value) {}
  FormatArg(bool value) : _kind(Kind::Bool), _integer(value ? 1 : 0) {}
  FormatArg(std::string_view value) : _kind(Kind::Text), _text(value) {}
  FormatArg(const char* value) : _kind(Kind::Text), _text(value ? value : "") {}
  FormatArg(const std::string& value) : _kind(Kind::Text), _text(value) {}
  FormatArg(char value) : _kind(Kind::Text), _text(1, value) {}
  // An enumeration value; an empty name (a value the enumeration does not name) shows the number.
  static FormatArg Enum(int64_t value, std::string_view name);

  Kind kind() const { return _kind; }
  int64_t integer() const { return _integer; }
  double number() const { return _double; }
  const std::string& text() const { return _text; }

 private:
  FormatArg() = default;
  Kind _kind = Kind::Integer;
  int64_t _integer = 0;
  double _double = 0;
  std::string _text;
};

// Fills "{index[,alignment][:format]}" items; "{{" and "}}" are literal braces.
std::string FormatWith(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const FormatArg boxed[] = {FormatArg(args)..., FormatArg(0)};
  return FormatWith(pattern, std::span<const FormatArg>(boxed, sizeof...(Args)));
}

// One value with one format ("F2", "D2", "P0", "0.#"); an empty format gives its plain text.
std::string FormatValue(const FormatArg& value, std::string_view format = {});

// The text a player expects for a 32-bit float: the shortest that reads back as the same float, and at most
// 7 significant digits (1.21f * 100 gives "121", 0.15f * 100 gives "15").
std::string FloatText(float value);
// The same for a double, with at most 15 significant digits.
std::string DoubleText(double value);

// A number read back from a label's text: optional blanks and sign, digits with optional "," group
// separators, a "." fraction and an exponent. Nothing for any other text.
std::optional<double> ParseNumber(std::string_view text);

// "yyyy-MM-dd HH:mm", "h:mm:ss", "HH:mm:ss", "MM/dd": y M d H h m s f (fraction) tt (AM/PM); quoted text
// and any other character are copied.
std::string FormatDateTime(const CivilTime& time, std::string_view pattern);

}  // namespace engine
