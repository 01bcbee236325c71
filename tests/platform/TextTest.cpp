/*
 * Pins down how Split and ReplaceAll treat empty and overlapping input.
 */
#include <gtest/gtest.h>

#include "platform/base/Text.h"

namespace {

TEST(Text, SplitKeepsEmptyPieces) {
  using Pieces = std::vector<std::string_view>;
  EXPECT_EQ(engine::Split("char_036_Rage", '_'), (Pieces{"char", "036", "Rage"}));
  // Three separators make four pieces, the last one empty.
  EXPECT_EQ(engine::Split("a__b_", '_'), (Pieces{"a", "", "b", ""}));
  EXPECT_EQ(engine::Split("", '_'), (Pieces{""}));
}

TEST(Text, ReplaceAllGoesLeftToRightWithoutOverlaps) {
  EXPECT_EQ(engine::ReplaceAll("G01_G02", "G", "GS"), "GS01_GS02");
  // The first two letters become "b"; the third has no partner left.
  EXPECT_EQ(engine::ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(engine::ReplaceAll("abc", "", "x"), "abc");
}

}  // namespace
