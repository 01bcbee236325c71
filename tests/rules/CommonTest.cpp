/*
 * Checks the helpers that need no scene: log filtering, time and date texts, number helpers,
 * rich-text tags and JSON edits. Where the answer depends on the time or on translations, a test
 * puts a FrozenClock or an InstalledClient on the stack, and LogCapture collects what was written.
 * The date test also changes the process environment and has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <map>
#include <nlohmann/json.hpp>

#include "RulesTestSupport.h"
#include "platform/base/Log.h"
#include "platform/localization/Localization.h"
#include "rules/general/Common.h"
#include "rules/general/DebugUtils.h"

using rules_test::FrozenClock;
using rules_test::InstalledClient;

namespace {

TEST(DebugUtils, OnlyInfoLinesAreWrittenAsTheyStand) {
  engine::LogCapture capture;
  DebugUtils::Log("dropped");
  DebugUtils::Log("also dropped", "Tag", DebugUtils::LogLevel::Error);
  DebugUtils::LogError("<color=red>Error</color> teamData is null", "PlayerUtils");
  EXPECT_TRUE(capture.Records().empty());
  // The one line that gets through names Info explicitly. Its tag and colour leave no trace in the
  // recorded text, which is just "kept".
  DebugUtils::Log("kept", DebugUtils::Tag::RageValue, DebugUtils::LogLevel::Info, "FF0000");
  ASSERT_EQ(capture.Records().size(), 1u);
  EXPECT_EQ(capture.Records()[0].text, "kept");
  EXPECT_EQ(capture.Records()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(DebugUtils::Tag::StartSkill, "Start Skill");
  EXPECT_EQ(DebugUtils::Tag::RageValue, "Rage Value");
}

TEST(Common, RemainingTime) {
  FrozenClock clock(1'000'000);
  EXPECT_EQ(Common::GetCurrentTimestamp(), 1'000'000);
  EXPECT_EQ(Common::timestamp(), 1'000'000);
  EXPECT_EQ(Common::GetRemainTimestamp(999'000), 0);
  // The answer is in ticks, hence two seconds times TicksPerSecond; a moment already past gives 0,
  // not a negative number.
  EXPECT_EQ(Common::GetRemainTimestamp(1'000'002), 2 * Common::TicksPerSecond);
  EXPECT_EQ(Common::GetRemainTime(999'000).count(), 0);
  // Here the elapsed time is now minus the argument and is not held at 0: 1'000'000 - 1'000'100 =
  // -100.
  EXPECT_EQ(Common::GetBeforeRemainTime(1'000'100).count(), -100);

  InstalledClient client;
  using S = Common::TimeSpan;
  // The client echoes the term in brackets, so the text shows which unit was chosen. Only the
  // largest whole unit is kept, and anything under a minute, 0 included, still shows as 1 minute.
  EXPECT_EQ(Common::GetRemainTimeText(S(30), false), "1[Other/Time_Minutes]");
  EXPECT_EQ(Common::GetRemainTimeText(S(0), false), "1[Other/Time_Minutes]");
  EXPECT_EQ(Common::GetRemainTimeText(S(7 * 60 + 5), false), "7[Other/Time_Minutes]");
  EXPECT_EQ(Common::GetRemainTimeText(S(3 * 3600 + 5), false), "3[Other/Time_Hours]");
  EXPECT_EQ(Common::GetRemainTimeText(S(25 * 3600), false), "1[Other/Time_Days]");
  // The clock form puts the days in front only when there are some: 25 hours is 1 day and 1 hour,
  // while 5 hours starts with the padded hour.
  EXPECT_EQ(Common::GetRemainTimeText(S(25 * 3600), true), "1:01:00:00");
  EXPECT_EQ(Common::GetRemainTimeText(S(5 * 3600), true), "05:00:00");
}

TEST(Common, RemainingTimeInATranslatedSentence) {
  struct Client : rules_test::RecordingClient {
    std::string GetLocaleByTerm(std::string_view term) override {
      if (term == "Menu/Remain_Text") return "Ends in {0}";
      if (term == "Menu/UnlockRemain_Text") return "Opened {0} ago";
      // The unit term ends up here, so hours read as a bare "h" in the sentences below.
      return "h";
    }
  };
  InstalledClient<Client> client;
  FrozenClock clock(10'000);
  EXPECT_EQ(Common::GetAfterRemainTimeText(10'000 + 7200, false), "Ends in 2h");
  // The moment lies 5'000 seconds in the past, so the time left is held at 0 before it goes into
  // the sentence.
  EXPECT_EQ(Common::GetAfterRemainTimeText(5'000, true), "Ends in 00:00:00");
  EXPECT_EQ(Common::GetBeforeRemainTimeText(10'000 - 3 * 3600, false), "Opened 3h ago");
}

TEST(Common, ClockTexts) {
  EXPECT_EQ(Common::TimeText(3600), "1:00:00");
  EXPECT_EQ(Common::TimeText(59), "00:59");
  // Whole days drop out: 90000 - 86400 = 3600, the same text as one hour.
  EXPECT_EQ(Common::TimeText(90000), "1:00:00");
  EXPECT_EQ(Common::TimeText(125.7f), "02:05");
  // 65.4321 is 1 minute, 5 seconds and 43 hundredths, with the rest cut off; the next form leaves
  // the minute out altogether.
  EXPECT_EQ(Common::TimeText_Min_S_Ms(65.4321f), "1'05\"43");
  EXPECT_EQ(Common::TimeText_S_Ms(65.4321f), "05\"43");
  EXPECT_EQ(Common::UnixTimeStampToDateTime(86400.5), (engine::CivilTime{1970, 1, 2, 0, 0, 0, 500}));
  FrozenClock clock(0, engine::TimeZone::FixedOffset(9 * 3600, "UTC+9"));
  // The short date form of the device's locale, whatever language the game shows.
  const char* held = std::getenv("LC_ALL");
  // Copied because setenv may change the storage that getenv points to; afterwards held serves
  // only as a null test.
  const std::string before = held ? held : "";
  // The charset and the @ modifier do not affect the form, and "C" and the unknown xx_YY share one
  // month-first form with padded numbers.
  const std::pair<const char*, const char*> forms[] = {
      {"en_US.UTF-8", "2/10/1970"}, {"en_GB.UTF-8", "10/02/1970"}, {"zh_TW.UTF-8", "1970/2/10"}, {"zh_HK", "10/2/1970"},
      {"de_DE@euro", "10.02.1970"}, {"C", "02/10/1970"},           {"xx_YY", "02/10/1970"}};
  for (const auto& [locale, text] : forms) {
    setenv("LC_ALL", locale, 1);
    // Forty days after 1 January is 10 February, and the nine hours of the zone do not change the
    // day.
    EXPECT_EQ(Common::DateText(86400 * 40), text) << locale;
  }
  setenv("LC_ALL", "en_US", 1);
  // 23:00 UTC on 1 January is 08:00 on 2 January at UTC+9.
  EXPECT_EQ(Common::DateText(86400 - 3600), "1/2/1970") << "the device's zone";
  // An unset variable is not the same as an empty one, so it is removed again rather than set to
  // "".
  if (held) {
    setenv("LC_ALL", before.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

TEST(Common, NumbersAndComparisons) {
  // Rounds down and not to the nearest: 1.999 gives 1.99, and -1.001 moves away from zero to
  // -1.01.
  EXPECT_FLOAT_EQ(Common::Round(1.999f, 2), 1.99f);
  EXPECT_FLOAT_EQ(Common::Round(-1.001f, 2), -1.01f);
  EXPECT_FALSE(Common::IsThisInteger(2.5f));
  EXPECT_TRUE(Common::IsThisInteger(3.0000001f));
  EXPECT_TRUE(Common::IsThisInteger(-4));
  EXPECT_FALSE(Common::IsThisInteger(0.001f));
  // The arguments are value, maximum, minimum: (5 - 4) / (10 - 4) gives the 1/6 of the next line.
  EXPECT_FLOAT_EQ(Common::GetNormalizedValue(5, 10, 0), 0.5f);
  EXPECT_FLOAT_EQ(Common::GetNormalizedValue(5, 10, 4), 1.0f / 6);

  using Op = CompareOperation;
  EXPECT_TRUE(Common::ConditionOperation(Op::LargerThan, 3, 2));
  EXPECT_FALSE(Common::ConditionOperation(Op::LargerThan, 2, 2));
  EXPECT_TRUE(Common::ConditionOperation(Op::LargerOrEqualTo, 2, 2));
  EXPECT_TRUE(Common::ConditionOperation(Op::SmallerOrEqualTo, 1.5f, 2.0f));
  EXPECT_TRUE(Common::ConditionOperation(Op::EqualTo, 7, 7));
  // None and values outside the enum answer false whatever the operands are, even for equal ones.
  EXPECT_FALSE(Common::ConditionOperation(Op::None, 7, 7));
  EXPECT_FALSE(Common::ConditionOperation(static_cast<Op>(42), 1, 0));

  std::vector<int> list{1, 2, 3};
  EXPECT_EQ(Common::Swap(list, 0, 2), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Common::MD5String("abc"), "900150983cd24fb0d6963f7d28e17f72");

  engine::LogCapture capture;
  Common::PrintDict(std::map<std::string, int>{{"a", 1}, {"b", 2}});
  ASSERT_EQ(capture.Records().size(), 2u);
  EXPECT_EQ(capture.Records()[1].text, "b : 2");
}

TEST(Common, ForceColorsOfTexts) {
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  EXPECT_EQ(Common::GetColor(ForceColor::Red), engine::Color::Hex(0xFF2121));
  EXPECT_EQ(Common::GetColor(ForceColor::Yellow), engine::Color::Hex(0xFFB910));
  EXPECT_EQ(Common::GetColor(ForceColor::None), engine::Color::White());
}

TEST(Common, RichTextTags) {
  EXPECT_EQ(Common::RemoveTag("<b>Fire</b> <size=20>burst</size>"), "Fire burst");
  // Tag names match in any letter case, and other tags such as <b> stay.
  EXPECT_EQ(Common::RemoveColorTag("<b><color=#FF0000>Hot</color></b> <COLOR=red>x</Color>"), "<b>Hot</b> x");
  EXPECT_EQ(Common::AddColorTag("12%", "#65A2FF"), "<color=#65A2FF>12%</color>");
}

TEST(Common, JsonEditList) {
  // ordered_json keeps keys in insertion order, so the result can be compared as text, with
  // "fresh" at the end.
  auto tree = nlohmann::ordered_json::parse(R"({"a": {"list": [1, 2, {"x": 1}]}, "n": 5, "gone": true})");
  const auto edits = nlohmann::ordered_json::parse(R"([
    {"key": ["a", "list", 0], "action": 0, "value": "one"},
    {"key": ["a", "list", 1], "action": 1, "value": 40},
    {"key": ["a", "list", 2, "x"], "action": 1, "value": 0.5},
    {"key": ["a", "list", 9, "x"], "action": 0, "value": 1},
    {"key": ["missing", "deeper"], "action": 0, "value": 1},
    {"key": ["n"], "action": 1, "value": 2},
    {"key": ["fresh"], "action": 1, "value": 3},
    {"key": ["gone"], "action": 2},
    {"key": ["a", "list", "name"], "action": 0, "value": 1},
    {"key": ["n"], "action": 7, "value": 100}
  ])");
  // Edits run in order on the tree itself. Action 0 sets, 1 adds (2 + 40 = 42, 5 + 2 = 7) and 2
  // removes; adding to the absent "fresh" starts from nothing and gives 3. Edits with an index
  // past the end, an absent parent, a name used on an array or an unknown action change nothing,
  // and the ones after them still run.
  Common::JsonModify(tree, edits);
  EXPECT_EQ(tree.dump(), R"({"a":{"list":["one",42,{"x":1.5}]},"n":7,"fresh":3})");
}

}  // namespace
