/*
 * Pins the numbers, names and lookup tables of the backend constants, so that renumbering a value
 * or remapping an id fails here. The first test goes through the enum descriptions in both
 * directions, the second through the masks made from skill types, the third through the id maps.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "platform/reflect/Json.h"

namespace {

using Ulmar::Korvex::PlayfabConstants;
using PC = PlayfabConstants;

TEST(PlayfabConstants, EnumerationsKeepTheBackendsNumbers) {
  // Rarity has no member 2; a record holding it keeps the number.
  auto line = engine::FromJson<Ulmar::Korvex::RewardItem>(R"({"itemId": "I1", "itemType": 99, "amount": 2})");
  EXPECT_EQ(static_cast<int>(line.itemType), 99);
  EXPECT_FALSE(line.probability.has_value());
  // The null pointer only picks the DescribeEnum overload by its type; no enum object is needed.
  const auto& rarity = DescribeEnum(static_cast<PC::Rarity*>(nullptr));
  EXPECT_TRUE(rarity.NameOf(2).empty());
  // Parse ignores case: "ur5star" finds UR5Star.
  EXPECT_EQ(rarity.Parse("ur5star"), 20);
  const auto& achievements = DescribeEnum(static_cast<PC::AchievementType*>(nullptr));
  EXPECT_EQ(achievements.NameOf(2003), "GachaSR");
  // GachaSSR and GachaSR share 2003, so going from name to number and back can change the name.
  EXPECT_EQ(achievements.Parse("GachaSSR"), 2003);
  EXPECT_EQ(DescribeEnum(static_cast<PC::TitleDataType*>(nullptr)).NameOf(27), "MailStatic");
  EXPECT_EQ(DescribeEnum(static_cast<PC::PlayerData*>(nullptr)).NameOf(33), "dungeonRunHistories");
  EXPECT_EQ(static_cast<int>(PC::ErrorCode::DungeonRaidConditionNotFulfill), 2014);
  // Adding or removing an error code changes this count.
  EXPECT_EQ(DescribeEnum(static_cast<PC::ErrorCode*>(nullptr)).entries.size(), 60u);
}

TEST(PlayfabConstants, SkillFlagsThatShareABitSwitchOffTogether) {
  const PC::SkillTypeFlags disabled = PC::SkillTypeFlags::Affiliation;
  for (PC::SkillType type : {PC::SkillType::Affiliation, PC::SkillType::ExtraAction1, PC::SkillType::MythosSkill}) {
    // The masks of all three types lie within the Affiliation flag, so disabling that one disables
    // them together.
    EXPECT_TRUE(PC::HasAllFlags(disabled, PC::FlagOfSkillType(type)));
  }
  EXPECT_FALSE(PC::HasAllFlags(disabled, PC::FlagOfSkillType(PC::SkillType::Rage)));
  EXPECT_EQ(PC::FlagOfSkillType(PC::SkillType::SoulSkill), static_cast<PC::SkillTypeFlags>(1 << 30));
}

TEST(PlayfabConstants, LookupMaps) {
  EXPECT_EQ(PC::GetMythosExp("I100003"), 100);
  EXPECT_FALSE(PC::GetMythosExp(PC::ItemId_Mythos_dust).has_value());
  ASSERT_EQ(PC::ItemId_MythosExp.size(), 4u);
  EXPECT_EQ(PC::ItemId_MythosExp.begin()->first, "I100001");
  EXPECT_EQ(PC::QuestTypeIDMapping.at(PC::QuestType::Month), "Q00003");
  EXPECT_FALSE(PC::QuestTypeIDMapping.contains(PC::QuestType::Other));
  struct Case {
    PC::ForceColor color;
    const char* chip;
  };
  for (const Case& c : {Case{PC::ForceColor::Red, "I600001"}, Case{PC::ForceColor::Blue, "I600002"},
                        Case{PC::ForceColor::Green, "I600003"}, Case{PC::ForceColor::Purple, "I600004"},
                        Case{PC::ForceColor::Yellow, "I600005"}, Case{PC::ForceColor::None, "I600006"},
                        Case{PC::ForceColor::Count, "I600006"}}) {
    // None and Count have no chip of their own and share I600006.
    EXPECT_EQ(PC::GetChipIdByColor(c.color), c.chip) << static_cast<int>(c.color);
  }
}

}  // namespace
