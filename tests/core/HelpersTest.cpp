/*
 * Checks the small helper libraries with literal inputs: text parsing, list and ordered-map
 * operations, logging, time conversion and vector math. Most checks call a static helper and
 * compare the result, with edge inputs such as null text, an unknown key or a zero vector beside
 * the ordinary ones. Helpers that write to the log are read through a LogCapture, which has to
 * exist before the call. The device time zone is the one global setting changed here, and it is
 * put back in the same test.
 */
#include <gtest/gtest.h>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "core/helpers/CommonExtensions.h"
#include "core/helpers/ExConvert.h"
#include "core/helpers/ExDictionary.h"
#include "core/helpers/ExList.h"
#include "core/helpers/ExReflection.h"
#include "core/helpers/ExString.h"
#include "core/helpers/MathLib.h"
#include "platform/base/Log.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Library::MathLib;

TEST(Helpers, TextToValues) {
  EXPECT_EQ(ExReflection::TryParse<bool>("TRUE"), true);
  EXPECT_EQ(ExReflection::TryParse<bool>("FALSE"), false);
  // Bool text is matched by exact case, unlike the enum names below, where "healer" finds Healer.
  EXPECT_FALSE(ExReflection::TryParse<bool>("true").has_value());
  EXPECT_EQ(ExReflection::TryParse<int>("-42"), -42);
  EXPECT_EQ(ExReflection::TryParse<int>("+7"), 7);
  EXPECT_FALSE(ExReflection::TryParse<int>("42a").has_value());
  // A number outside the target type gives no value instead of wrapping: int8_t ends at 127, and
  // uint32_t has no negatives.
  EXPECT_FALSE(ExReflection::TryParse<int8_t>("300").has_value());
  EXPECT_FALSE(ExReflection::TryParse<uint32_t>("-1").has_value());
  EXPECT_EQ(ExReflection::TryParse<float>("1.5e2"), 150.0f);
  EXPECT_EQ(ExReflection::TryParse<std::string>("x y"), "x y");
  EXPECT_FALSE(ExReflection::TryParse<int>(static_cast<const char*>(nullptr)).has_value());
  EXPECT_EQ(ExReflection::TryParse<PC::Duty>("healer"), PC::Duty::Healer);
  // Digits are taken as the enum's number, so "4" is Ranger.
  EXPECT_EQ(ExReflection::TryParse<PC::Duty>("4"), PC::Duty::Ranger);
  EXPECT_FALSE(ExReflection::TryParse<PC::Duty>("Bard").has_value());

  // Starts at a value other than C, so the check after the failed lookup proves that the output
  // was overwritten.
  PC::Rarity rarity = PC::Rarity::SSR;
  EXPECT_FALSE(ExReflection::TryGetTypeFromInt(2, rarity));
  EXPECT_EQ(rarity, PC::Rarity::C);
  EXPECT_TRUE(ExReflection::TryGetTypeFromInt(20, rarity));
  EXPECT_EQ(rarity, PC::Rarity::UR5Star);

  // Text after the underscore is kept as it stands, leading zeros included; an id without a prefix
  // loses them, so "07" gives "7" but "Char_07" gives "07".
  for (auto [id, number] : {std::pair{"Char_12", "12"}, {"char_012", "012"}, {"07", "7"}, {"Char_07", "07"}}) {
    EXPECT_EQ(ExString::GetCharNumID(id), number) << id;
  }
}

TEST(Helpers, ListsAndMaps) {
  std::vector<int> numbers{1, 2};
  ExList::TryAdd(numbers, 2);
  ExList::TryAdd(numbers, 3);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
  // Pop removes and returns the first match only: 2 goes, while 3, which also matches, stays.
  EXPECT_EQ(ExList::Pop(numbers, [](int n) { return n > 1; }), 2);
  EXPECT_FALSE(ExList::Pop(numbers, [](int n) { return n > 5; }).has_value());
  EXPECT_EQ(numbers, (std::vector<int>{1, 3}));

  std::vector<Ulmar::Korvex::RewardItem> lines(1);
  lines[0].itemId = "I1";
  auto copy = ExList::CopyList(lines);
  copy[0].itemId = "I2";
  EXPECT_EQ(lines[0].itemId, "I1");

  // MoveIndex walks in insertion order, b, a, c, not in key order. From a, +1 reaches c (3) and -1
  // reaches b (1); a step past c fails and sets the value to 0. An unknown key behaves as if it
  // stood at index -1, so +1 lands on b.
  engine::OrderedMap<std::string, int> map{{"b", 1}, {"a", 2}, {"c", 3}};
  int value = -1;
  EXPECT_TRUE(ExDictionary::MoveIndex(map, std::string("a"), 1, value));
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(ExDictionary::MoveIndex(map, std::string("a"), -1, value));
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(ExDictionary::MoveIndex(map, std::string("c"), 1, value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(ExDictionary::MoveIndex(map, std::string("zz"), 1, value));
  EXPECT_EQ(value, 1);

  std::vector<int> one{9};
  EXPECT_EQ(CommonExtensions::Shuffle(one), std::vector<int>{9});
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  auto shuffled = many;
  CommonExtensions::Shuffle(shuffled);
  // The shuffled order is random, so only the contents are compared: no element may be lost or
  // doubled.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, many);

  engine::LogCapture log;
  const char* texts[] = {"first", nullptr};
  CommonExtensions::Print(std::vector<const char*>(std::begin(texts), std::end(texts)));
  ASSERT_EQ(log.Records().size(), 2u);
  EXPECT_EQ(log.Records()[0].text, "0: first");
  EXPECT_EQ(log.Records()[1].text, "1: ");

  EXPECT_EQ(ExConvert::ToUnixTimeStamp(engine::CivilTime::FromUnixSeconds(1767225600)), 1767225600);
  engine::TimeZone::OverrideDevice(engine::TimeZone::Gmt8());
  // Second 0 is midnight UTC, hence 8 o'clock in GMT+8. The check does not abort the test, so the
  // override below is lifted even when it fails.
  EXPECT_EQ(ExConvert::ToDateTime(0).hour, 8);
  engine::TimeZone::OverrideDevice(std::nullopt);
}

TEST(Helpers, MathLib) {
  // Each axis turns the short way and the result is not wrapped: 350 to 10 is +20, half of it
  // gives 360, not 0.
  const engine::Vector3 turned = MathLib::RotationLerp({350, 0, 90}, {10, 180, 0}, 0.5f);
  EXPECT_FLOAT_EQ(turned.x, 360);
  EXPECT_FLOAT_EQ(turned.y, 90);
  EXPECT_FLOAT_EQ(turned.z, 45);
  // The factor is held to 1, so 3 ends at the target.
  EXPECT_FLOAT_EQ(MathLib::RotationLerp({0, 0, 0}, {90, 0, 0}, 3).x, 90);
  EXPECT_NEAR(MathLib::GetValueInSinCurve(0.5f, 180), 1, 1e-6);
  // Five values with both ends included leave four steps of 0.25.
  EXPECT_EQ(MathLib::separateOneInto(5, true), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_FLOAT_EQ(MathLib::AngleBetween({0, 0, 1}, {0, 0, 1}, {1, 0, 0}, false), 0);
  EXPECT_FLOAT_EQ(MathLib::AngleBetween({0, 0, 1}, {1, 0, 0}, {1, 0, 0}, false), -90);
  // The same angle as above with the flag set: -90 becomes -90 + 360 = 270.
  EXPECT_FLOAT_EQ(MathLib::AngleBetween({0, 0, 1}, {1, 0, 0}, {1, 0, 0}, true), 270);
  EXPECT_FLOAT_EQ(MathLib::AngleBetween({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, false), 0);
  EXPECT_TRUE(MathLib::isSameDirection({1, 0, 0}, {2, 0.1f, 0}));
  EXPECT_FALSE(MathLib::isSameDirection({1, 0, 0}, {0, 1, 0}));
  EXPECT_FLOAT_EQ(MathLib::percentBetween(0, -50, 50), 0.5f);
  // The factor runs from -1 to 1, so 0 is the middle, 15, and -4 is held at the lower end.
  EXPECT_FLOAT_EQ(MathLib::twoSideLerp(10, 20, 0), 15);
  EXPECT_FLOAT_EQ(MathLib::twoSideLerp(10, 20, -4), 10);
  EXPECT_TRUE(MathLib::AABB({0, 0, 2, 2}, {2, 0, 2, 2}));  // touching edges overlap
  EXPECT_FALSE(MathLib::AABB({0, 0, 2, 2}, {2.5f, 0, 2, 2}));
  engine::LogCapture log;
  // Zero matches either sign. Each of the three calls logs one error record, which the count below
  // relies on.
  EXPECT_TRUE(MathLib::isSameSign(0, -3));
  EXPECT_FALSE(MathLib::isSameSign(2, -3));
  EXPECT_TRUE(MathLib::isSameSign(-2, -3));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("2, -3 False"));
}

}  // namespace
