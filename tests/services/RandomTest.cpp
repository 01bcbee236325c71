/*
 * Holds the random helpers to repeatable results: equal seeds give equal sequences, and some
 * outputs are compared with fixed numbers. The other tests check which ends of a range can come
 * up, that a shuffle keeps its elements, and the form of the identifier text.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "platform/base/Random.h"

namespace engine {
namespace {

TEST(Random, SameSeedSameSequenceAndKnownValues) {
  Random a(12345);
  Random b(12345);
  Random c(12346);
  std::vector<uint32_t> first;
  for (int i = 0; i < 100; ++i) {
    const uint32_t value = a.NextUInt();
    EXPECT_EQ(value, b.NextUInt());
    first.push_back(value);
  }
  // Two unrelated sequences agree at a given place about once in 2^32 draws, so fewer than three
  // matches in a hundred leaves ample room.
  int same = 0;
  for (int i = 0; i < 100; ++i) same += c.NextUInt() == first[i];
  EXPECT_LT(same, 3);
  // Pinned: a change of the generator or of the range mapping would change every seeded battle.
  Random pinned(1);
  EXPECT_EQ(pinned.NextUInt(), 1380566492u);
  EXPECT_EQ(pinned.NextUInt(), 26580016u);
  EXPECT_EQ(pinned.NextUInt(), 3885459305u);
  Random ranges(42);
  EXPECT_EQ(ranges.Range(0, 100), 47);
  EXPECT_EQ(ranges.Range(0, 100), 65);
  EXPECT_FLOAT_EQ(ranges.Range(0.f, 1.f), 0.710349739f);
  // Seeding again starts the sequence over, however much was drawn before.
  a.Seed(12345);
  EXPECT_EQ(a.NextUInt(), first[0]);
}

TEST(Random, RangesKeepTheirEnds) {
  Random random(7);
  std::set<int> seen;
  bool lowSeen = false;
  bool highSeen = false;
  // A value within 1e-4 of an end comes about once in 10000 draws, hence the many rounds. The
  // fixed seed makes the outcome the same in each run.
  for (int i = 0; i < 20000; ++i) {
    const int value = random.Range(3, 7);
    ASSERT_GE(value, 3);
    ASSERT_LT(value, 7);
    seen.insert(value);
    const float f = random.Range(0.1f, 0.7f);
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.7f);
    // With the ends reversed the first argument is still the one included: 7, 6, 5 and 4 can come,
    // 3 cannot.
    const int reversed = random.Range(7, 3);
    ASSERT_GT(reversed, 3);
    ASSERT_LE(reversed, 7);
    const float unit = random.Value();
    lowSeen = lowSeen || unit < 1e-4f;
    highSeen = highSeen || unit > 1 - 1e-4f;
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_TRUE(lowSeen && highSeen);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(random.Range(-3, -2), -3);
  EXPECT_EQ(random.Below(0), 0u);
  EXPECT_EQ(random.Range(INT32_MIN, INT32_MIN), INT32_MIN);
  // The span here is 4294967295, too large for an int, so the range must be worked out in a wider
  // or unsigned type.
  const int wide = random.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, ShuffleUsesItsSeedSourceAndNeverRepeatsByDefault) {
  std::vector<int> base(20);
  std::iota(base.begin(), base.end(), 0);
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 5; ++i) {
    std::vector<int> list = base;
    orders.insert(Shuffle(list));
  }
  EXPECT_EQ(orders.size(), 5u);  // five calls within a second, five orders

  SetShuffleSeedSource([] { return uint64_t{99}; });
  std::vector<int> first = base;
  std::vector<int> second = base;
  Shuffle(first);
  Shuffle(second);
  // Puts the default source back, since the setting outlives this test.
  SetShuffleSeedSource(nullptr);
  EXPECT_EQ(first, second);
  // Sorting restores the start list only if no element was lost or doubled.
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, base);

  std::vector<int> empty;
  EXPECT_TRUE(Shuffle(empty).empty());
  std::vector<int> one{4};
  EXPECT_EQ(Shuffle(one), std::vector<int>{4});
}

TEST(Random, Guid) {
  const std::string guid = NewGuidText();
  ASSERT_EQ(guid.size(), 36u);
  EXPECT_EQ(guid[8], '-');
  // The digits of a version 4 UUID: the version at index 14 and the variant, one of 8, 9, a or b,
  // at index 19.
  EXPECT_EQ(guid[14], '4');
  EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos);
  EXPECT_NE(NewGuidText(), guid);
}

}  // namespace
}  // namespace engine
