// The default character data: the parts of a character's static record that follow fixed rules from its
// id, rarity, class, force colour and morality — the skills with their level-up costs, the breakthrough
// steps and the mind (potential) skills. The costs of the skill levels come from eight tables that the
// constructor builds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/RewardItem.h"
#include "core/static_data/CharacterStaticData.h"
#include "tools/assets/AuthoringAssets.h"

class SingleCharDataAsset {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;
  // Skill level (2 to 7) to the items it costs.
  using LevelCosts = std::map<int, std::vector<Ulmar::Korvex::RewardItem>>;

  SingleCharDataAsset();

  std::shared_ptr<CharacterStaticData> charData = std::make_shared<CharacterStaticData>();

  std::map<PC::ForceColor, LevelCosts> skillBasicRageSoulSkillEnchantmentDict;
  std::map<PC::ForceColor, LevelCosts> skillPassive1EnchantmentDict;
  std::map<PC::ForceColor, LevelCosts> skillPassive3EnchantmentDict;
  std::map<PC::ForceColor, LevelCosts> skillPassive5EnchantmentDict;
  std::map<PC::Morality, LevelCosts> skillPassive24MoralityEnchantmentDict;
  std::map<PC::ForceColor, LevelCosts> skillPassive2EnchantmentDict;
  std::map<PC::ForceColor, LevelCosts> skillPassive4EnchantmentDict;
  std::map<PC::ForceColor, LevelCosts> skillCommonEnchantmentDict;

  // Rebuild `initialSkill` and `skill`; raise std::invalid_argument, before any change, for an id that is
  // not "Char_" and a number.
  void SetDefaultSkillLevelUpData();
  // The items that raising a skill of this type to `level` costs this character: none below level 2, and
  // none for the affiliation, the fifth passive, the tenacity and the extra actions.
  std::vector<CharacterStaticData::RequiredEnchantment> SkillLevelCosts(PC::SkillType type, int level) const;
  // Rebuilds `breakThrough` and sets `maxBreakThroughLevel`; a rarity without tables leaves them as they were.
  void SetDefaultBreakThrough();
  // Rebuilds `potentialSkill`; a class of None leaves it as it was.
  void SetDefaultPotentialDataV2();
  void DefualtDataSetup_onlySkillAndBreakThrough();
};

// The per-character assets of an authoring window.
class CharactersDataAsset : public EditorWindowScrObj {
 public:
  std::vector<std::shared_ptr<SingleCharDataAsset>> charDatas;
  std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData>> charStaticDatas;
  std::vector<std::string> propertyNameList;

  CharactersDataAsset() { propertyNameList.reserve(16); }
  // The record of the first asset with exactly that id, or null.
  std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData> GetCharacterData(const std::string& id) const;
};

// The records of a set of assets, for export as one list (the records themselves, not copies).
struct CharacterJsonData {
  CharacterJsonData() = default;
  explicit CharacterJsonData(const std::vector<std::shared_ptr<SingleCharDataAsset>>& datas);
  std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData>> charDataList;
  DESCRIBE_STRUCT(CharacterJsonData, charDataList)
};
