/*
 * Pins down the text that composite format patterns, float and double printing, number parsing and
 * date patterns produce. Number cases go through a table, each with a single argument handed to
 * FormatWith; the later tests call Format with several arguments. Malformed patterns are expected
 * to give usable text and a warning instead of failing, which a LogCapture counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/time/Calendar.h"

namespace engine {
namespace {

// One row of the number table. `value` is a FormatArg so that integers, floats, bools and text fit
// in the same array, and its type matters: the same pattern may treat a float and a double
// differently.
struct Case {
  const char* pattern;
  FormatArg value;
  const char* expected;
};

TEST(Format, NumberPatterns) {
  // Rounding follows the decimal text, not the stored binary: 1.005 is held slightly below that,
  // yet F2 gives "1.01". It happens once, so 1.4999 gives "1", and a result of zero loses its
  // minus. With sections split by ";", -1.25 takes the second and prints "(1.3)" with no minus of
  // its own, while 0.01 rounds to zero in the first and so takes the third, "zero".
  const Case cases[] = {
      // D: whole numbers, padded; the sign stays in front.
      {"{0:D2}", 5, "05"},
      {"{0:D2}", 123, "123"},
      {"{0:D2}", -5, "-05"},
      {"{0:d3}", 7, "007"},
      {"{0:D}", int64_t{9000000000}, "9000000000"},
      // Zero placeholders.
      {"{0:00}", 7, "07"},
      {"{0:00}", 7.5f, "08"},
      {"{0:000}", 42, "042"},
      {"{0:00}", -3, "-03"},
      // Fixed point, ties away from zero.
      {"{0:F0}", 2.5, "3"},
      {"{0:F0}", -2.5, "-3"},
      {"{0:F0}", 0.5f, "1"},
      {"{0:F0}", 1.4999f, "1"},
      {"{0:F2}", 1.005, "1.01"},
      {"{0:F2}", 0.285f, "0.29"},
      {"{0:F2}", 3, "3.00"},
      {"{0:F2}", -0.001, "0.00"},
      {"{0:F}", 1.5, "1.50"},
      // Groups and percent.
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:N0}", -99999.5, "-100,000"},
      {"{0:N0}", 999, "999"},
      {"{0:N2}", 1234.5f, "1,234.50"},
      {"{0:P0}", 0.15f, "15%"},
      {"{0:P1}", 0.125f, "12.5%"},
      {"{0:P2}", 0.15f, "15.00%"},
      {"{0:p0}", 0.005, "1%"},
      {"{0:P0}", -0.5, "-50%"},
      // Custom patterns.
      {"{0:0}", 2.5f, "3"},
      {"{0:0.0}", 12.25, "12.3"},
      {"{0:0.0}", 12, "12.0"},
      {"{0:0.#}", 12.04f, "12"},
      {"{0:0.#}", 12.06f, "12.1"},
      {"{0:0.##}", 12.5f, "12.5"},
      {"{0:0.##}", 0.0, "0"},
      {"{0:0.##}", -0.004, "0"},
      {"{0:#,0}", 1234567, "1,234,567"},
      {"{0:#,0}", 0, "0"},
      {"{0:#,0}", -1234.5, "-1,235"},
      {"{0:0.00}", 0.125, "0.13"},
      {"{0:0%}", 0.25f, "25%"},
      {"{0:#}", 0, ""},
      {"{0:0.0;(0.0);zero}", -1.25, "(1.3)"},
      {"{0:0.0;(0.0);zero}", 0.01, "zero"},
      {"{0:X2}", 255, "FF"},
      // Plain text of floats: at most 7 significant digits, shortest that reads back.
      {"{0}", 1.21f * 100, "121"},
      {"{0}", 0.15f * 100, "15"},
      {"{0}", 0.1f, "0.1"},
      {"{0}", 1.0f / 3, "0.3333333"},
      {"{0}", 16777216.0f, "16777220"},
      {"{0}", -2.5f, "-2.5"},
      {"{0}", 0.0f, "0"},
      {"{0}", 0.1 + 0.2, "0.3"},
      {"{0}", 1e20, "1E+20"},
      {"{0}", 0.00001, "1E-05"},
      {"{0}", std::nanf(""), "NaN"},
      {"{0}", int64_t{-9223372036854775807LL - 1}, "-9223372036854775808"},
      {"{0}", true, "True"},
      {"{0}", "text", "text"},
      {"{0:F2}", "text", "text"},
  };
  for (const Case& c : cases) {
    // Views the row's value as a list of one argument, so index 0 is the only one a pattern in the
    // table can use.
    EXPECT_EQ(FormatWith(c.pattern, std::span(&c.value, 1)), c.expected) << c.pattern;
  }
}

TEST(Format, CompositePatterns) {
  EXPECT_EQ(Format("{1} / {0}", 3, 10), "10 / 3");
  EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3), "01:02:03");
  EXPECT_EQ(Format("Lv.{0} {0}", 5), "Lv.5 5");
  // Doubled braces stand for one literal brace, so the first {0} is printed as text and only the
  // second is filled in.
  EXPECT_EQ(Format("{{0}} is {0}", "x"), "{0} is x");
  // The number after the comma is a minimum width: 5 pads "42" on the left with three spaces, -4
  // pads "ab" on the right with two.
  EXPECT_EQ(Format("[{0,5}][{1,-4}]", 42, "ab"), "[   42][ab  ]");
  // An enum argument carries both its number and its name: the plain form prints the name, D the
  // number. With an empty name the plain form falls back to the number, as in the next check.
  EXPECT_EQ(Format("{0} {1:D}", FormatArg::Enum(3, "Fire"), FormatArg::Enum(3, "Fire")), "Fire 3");
  EXPECT_EQ(Format("{0}", FormatArg::Enum(77, "")), "77");
  EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, BadPatternsGiveBestEffortAndWarnOnce) {
  LogCapture log;
  // An index with no argument stays in the text as written. The second call differs only in its
  // argument, so it counts as the same pattern for the warning.
  EXPECT_EQ(Format("{0} and {1}", "a"), "a and {1}");
  EXPECT_EQ(Format("{0} and {1}", "b"), "b and {1}");
  EXPECT_EQ(Format("open {0", 1), "open {0");
  EXPECT_EQ(Format("close } {0}", 1), "close } 1");
  EXPECT_EQ(Format("{x} {0}", 1), "{x} 1");
  // An unknown format letter falls back to the plain text of the value.
  EXPECT_EQ(Format("{0:Q3}", 2.5), "2.5");
  // D on a fraction rounds it, 2.5 to 3, but does not pad: the result is "3", not "03".
  EXPECT_EQ(Format("{0:D2}", 2.5), "3");
  EXPECT_EQ(Format("{-1}{0}", 1), "{-1}1");
  // Eight calls use seven different patterns, and each of those warns once.
  EXPECT_EQ(log.Count(LogLevel::Warning), 7);  // the repeated pattern is reported once
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(Format, FloatTextIsWhatAPlayerReads) {
  EXPECT_EQ(FloatText(1.21f * 100), "121");
  EXPECT_EQ(FloatText(0.15f * 100), "15");
  // Floats keep seven significant digits, here one before the point and six after; doubles keep
  // fifteen, as 2.0 / 3 shows below.
  EXPECT_EQ(FloatText(3.14159265f), "3.141593");
  EXPECT_EQ(FloatText(100000.0f), "100000");
  EXPECT_EQ(FloatText(-0.75f), "-0.75");
  EXPECT_EQ(DoubleText(1.21 * 100), "121");
  EXPECT_EQ(DoubleText(2.0 / 3), "0.666666666666667");
}

TEST(Format, ParseNumberReadsLabelsBack) {
  EXPECT_EQ(ParseNumber("12"), 12.0);
  EXPECT_EQ(ParseNumber(" -3.5 "), -3.5);
  EXPECT_EQ(ParseNumber("1,234,567"), 1234567.0);
  EXPECT_EQ(ParseNumber("+.5"), 0.5);
  EXPECT_EQ(ParseNumber("1e3"), 1000.0);
  // Failure is an empty result, distinct from a parsed zero. Commas may separate groups but not
  // lead, and a sign or an exponent needs digits after it.
  EXPECT_FALSE(ParseNumber(""));
  EXPECT_FALSE(ParseNumber("12a"));
  EXPECT_FALSE(ParseNumber("-"));
  EXPECT_FALSE(ParseNumber("1e"));
  EXPECT_FALSE(ParseNumber(",5"));
}

TEST(Format, DateTimePatterns) {
  // Month, day, minute and second are single digits so that padding shows, and the hour is past
  // noon so that h and H differ: 14 prints as "2" and "14".
  const CivilTime time{2026, 3, 7, 14, 5, 9, 250};
  EXPECT_EQ(FormatDateTime(time, "yyyy-MM-dd HH:mm"), "2026-03-07 14:05");
  EXPECT_EQ(FormatDateTime(time, "h:mm:ss"), "2:05:09");
  EXPECT_EQ(FormatDateTime(time, "HH:mm:ss"), "14:05:09");
  EXPECT_EQ(FormatDateTime(time, "MM/dd"), "03/07");
  // Quoted text is copied as is; unquoted, its t would be read as part of the pattern.
  EXPECT_EQ(FormatDateTime(time, "'at' H:mm tt"), "at 14:05 PM");
  // Hour 0 reads as 12 on the 12-hour clock.
  EXPECT_EQ(FormatDateTime(CivilTime{2026, 1, 1, 0, 0, 0, 0}, "h:mm:ss"), "12:00:00");
}

}  // namespace
}  // namespace engine
