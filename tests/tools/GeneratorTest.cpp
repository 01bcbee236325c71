/*
 * Checks the skill costs, breakthrough steps and potential skills that a SingleCharDataAsset works
 * out from a character's id, rarity, colour, morality and class. Generated sets those inputs on
 * the record first and then runs the two set-up calls that read them. SkillOf and Costs reduce one
 * level of one skill to item and amount pairs, which are compared in order. The last two tests
 * build their assets by hand, to see what a malformed id leaves behind and that the export shares
 * its records with the assets.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/generator/SingleCharDataAsset.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Data = Ulmar::Korvex::StaticData::CharacterStaticData;
using Lines = std::vector<std::pair<std::string, int>>;

// Throws with the id when the skill is absent, so the test fails with a readable message instead
// of reading past the end. The reference points into data and is valid as long as the asset that
// owns it.
const Data::Skill& SkillOf(const Data& data, const std::string& id) {
  auto found =
      std::find_if(data.skill.begin(), data.skill.end(), [&](const auto& skill) { return skill.skillId == id; });
  if (found == data.skill.end()) throw std::runtime_error("no skill " + id);
  return *found;
}

// Levels count from 1, so level 5 reads entry 4. A level beyond the list makes at() throw, which
// keeps a missing level apart from one that costs nothing.
Lines Costs(const Data::Skill& skill, int level) {
  Lines lines;
  for (const auto& item : skill.lvUpRequirement.at(level - 1).enchantment) lines.emplace_back(item.itemId, item.value);
  return lines;
}

SingleCharDataAsset Generated(std::string id, PC::Rarity rarity, PC::ForceColor color, PC::Duty duty) {
  SingleCharDataAsset asset;
  asset.charData->characterId = std::move(id);
  asset.charData->rarity = rarity;
  asset.charData->forceColor = color;
  asset.charData->morality = PC::Morality::Good;
  asset.charData->characterClass = duty;
  asset.DefualtDataSetup_onlySkillAndBreakThrough();
  asset.SetDefaultPotentialDataV2();
  return asset;
}

TEST(Generator, SkillCostsFollowColourAndMorality) {
  const auto asset = Generated("Char_7", PC::Rarity::SR, PC::ForceColor::Blue, PC::Duty::Healer);
  const Data& data = *asset.charData;
  // The number of the id is filled up to three digits, so Char_7 gives char_007; the four digits
  // of Char_1234 in the next test stay as they are.
  EXPECT_EQ(data.initialSkill.front(), "char_007_BasicAttack");
  EXPECT_EQ(data.initialSkill.size(), 9u);
  EXPECT_EQ(data.skill.size(), 15u);
  EXPECT_EQ(Costs(SkillOf(data, "char_007_Rage"), 5),
            (Lines{{"I100016", 9}, {"CUR00001", 60000}, {"I100021", 1}, {"I200005", 9}}));
  EXPECT_EQ(Costs(SkillOf(data, "char_007_Passive1"), 3), (Lines{{"I100016", 4}, {"CUR00001", 15000}, {"I500004", 6}}));
  // Index 0 is level 1, which is free and has the value 0; index 6 is level 7 with 6 steps of
  // 0.01f. The vectors compare exactly, so the expected value is written as the product in float,
  // not as 0.06.
  const auto& rage = SkillOf(data, "char_007_Rage").lvUpRequirement;
  EXPECT_TRUE(rage[0].enchantment.empty());
  EXPECT_EQ(rage[0].skillVals, std::vector<float>{0});
  EXPECT_EQ(rage[6].skillVals, std::vector<float>{6 * 0.01f});
  EXPECT_EQ(SkillOf(data, "char_007_Affiliation").lvUpRequirement.size(), 7u);
  // Level 7 exists here and costs nothing. Tenacity and ExtraAction2 below have no levels, and
  // Costs would throw for them.
  EXPECT_TRUE(Costs(SkillOf(data, "char_007_Passive5"), 7).empty());
  EXPECT_TRUE(SkillOf(data, "char_007_Tenacity").lvUpRequirement.empty());
  EXPECT_TRUE(SkillOf(data, "char_007_ExtraAction2").lvUpRequirement.empty());
  const bool rageGain = std::any_of(data.potentialSkill.begin(), data.potentialSkill.end(), [](const auto& group) {
    return group.potentialSkillDatas.front().skillId == "PS_Healer_RageGain1";
  });
  EXPECT_TRUE(rageGain);
  EXPECT_EQ(data.potentialSkill.size(), 5u);
}

TEST(Generator, GreenCorePassiveAtFiveCostsTheBookAlone) {
  // Same level as the Rage check above, but with three cost lines instead of four.
  const auto asset = Generated("Char_1234", PC::Rarity::SSR, PC::ForceColor::Green, PC::Duty::Tank);
  EXPECT_EQ(Costs(SkillOf(*asset.charData, "char_1234_CorePassive"), 5),
            (Lines{{"I100017", 9}, {"CUR00001", 60000}, {"I100011", 1}}));
}

TEST(Generator, BreakthroughStepsFollowTheRarity) {
  const auto ex = Generated("Char_5", PC::Rarity::EX, PC::ForceColor::Red, PC::Duty::Attacker);
  // Five steps that start at level 2 end at level 6, the maximum. Rarity C below has no steps, and
  // its maximum is 0.
  ASSERT_EQ(ex.charData->breakThrough.size(), 5u);
  EXPECT_EQ(ex.charData->breakThrough.front().breakThroughLevel, 2);
  EXPECT_EQ(ex.charData->maxBreakThroughLevel, 6);
  EXPECT_EQ(ex.charData->breakThrough.front().enchantment[0].itemId, "I900005");
  EXPECT_EQ(ex.charData->breakThrough.front().enchantment[1].itemId, "I100022");

  auto common = Generated("Char_6", PC::Rarity::C, PC::ForceColor::Red, PC::Duty::Attacker);
  EXPECT_TRUE(common.charData->breakThrough.empty());
  EXPECT_EQ(common.charData->maxBreakThroughLevel, 0);
}

// A class without a described name fills the mind skills' ids with its number, as any formatted text does.
TEST(Generator, AClassWithoutANameFillsTheMindIdsWithItsNumber) {
  const auto asset = Generated("Char_8", PC::Rarity::SR, PC::ForceColor::Red, static_cast<PC::Duty>(42));
  const auto& groups = asset.charData->potentialSkill;
  const bool rageGain = std::any_of(groups.begin(), groups.end(), [](const auto& group) {
    return group.potentialSkillDatas.front().skillId == "PS_42_RageGain1";
  });
  EXPECT_TRUE(rageGain);
}

TEST(Generator, AnIdOfAnotherFormChangesNoSkill) {
  SingleCharDataAsset asset;
  asset.charData->characterId = "Hero";
  // A list filled beforehand shows that the id is rejected before initialSkill is cleared or
  // rewritten.
  asset.charData->initialSkill = {"kept"};
  EXPECT_THROW(asset.SetDefaultSkillLevelUpData(), std::invalid_argument);
  EXPECT_EQ(asset.charData->initialSkill, std::vector<std::string>{"kept"});
}

TEST(Generator, ExportListsTheRecordsThemselves) {
  auto first = std::make_shared<SingleCharDataAsset>();
  first->charData->characterId = "Char_1";
  CharactersDataAsset window;
  window.charDatas = {first};
  // Pointers are compared, not contents: lookup and export hand out the asset's own record, so a
  // change made through one is seen through the others. An unknown id gives a null pointer.
  EXPECT_EQ(window.GetCharacterData("Char_1"), first->charData);
  EXPECT_EQ(window.GetCharacterData("Char_2"), nullptr);
  EXPECT_EQ(CharacterJsonData(window.charDatas).charDataList.front(), first->charData);
}

}  // namespace
