/*
 * Fills a character's record with default skills, breakthrough steps and potential skills,
 * together with the items each step costs. The constructor builds the cost tables by colour and
 * morality; SetDefaultSkillLevelUpData then walks the skill types and asks SkillLevelCosts for the
 * items of each level. Breakthrough steps take their amounts from the CharacterUtils tables, and
 * potential skills from a fixed list. The setup methods read the id, rarity, class, colour and
 * morality from `charData`, so these must be set first.
 */
#include "tools/generator/SingleCharDataAsset.h"

#include <cstdio>

#include "platform/base/Format.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/EnumText.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Color = PC::ForceColor;
using Item = Ulmar::Korvex::RewardItem;
using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;

namespace {

// The constructor fills the tables for these colours. A colour added here also needs an entry in
// `emblems`, `basicTiers` and `passiveTiers`, whose at() throws std::out_of_range for a missing
// key.
constexpr Color kColors[] = {Color::Red, Color::Blue, Color::Green, Color::Yellow, Color::Purple};

Item Line(std::string itemId, int32_t amount) {
  Item item;
  // The id is compared before the next line moves it away; after the move its content could not be
  // relied on.
  item.itemType = itemId == "CUR00001" ? PC::ItemType::Currency : PC::ItemType::Item;
  item.itemId = std::move(itemId);
  item.amount = amount;
  return item;
}

// Three item ids in the order in which rising skill levels use them: t1 for levels 2 and 3, t2
// from level 4, t3 for levels 6 and 7.
struct Tiers {
  std::string t1, t2, t3;
};

// Levels 2 to 7 of a three-tier material table, with `extra` before the tier from level 5 on.
SingleCharDataAsset::LevelCosts TierCosts(const Tiers& tiers, const std::string& extra, bool extraOnlyAtFive) {
  // For a red basic attack level 5 costs 1 I100021 and 9 I200002, and level 6 costs 3 I100021 and
  // 4 I200003. With `extraOnlyAtFive` level 5 is the single extra item. Level 1 has no entry, as
  // it costs nothing.
  return {
      {2, {Line(tiers.t1, 2)}},
      {3, {Line(tiers.t1, 3)}},
      {4, {Line(tiers.t2, 3)}},
      {5, extraOnlyAtFive ? std::vector<Item>{Line(extra, 1)} : std::vector<Item>{Line(extra, 1), Line(tiers.t2, 9)}},
      {6, {Line(extra, 3), Line(tiers.t3, 4)}},
      {7, {Line(extra, 5), Line(tiers.t3, 12)}},
  };
}

SingleCharDataAsset::LevelCosts BookOnly(const std::string& book) {
  // Levels 2 to 4 are absent on purpose of the lookup: AddCosts finds no entry there and adds
  // nothing, which leaves the costs from the other tables.
  return {{5, {Line(book, 1)}}, {6, {Line(book, 3)}}, {7, {Line(book, 5)}}};
}

// The items of a cost table for the key at the level; a missing key or level adds nothing.
template <class Key>
void AddCosts(std::vector<CharacterStaticData::RequiredEnchantment>& into,
              const std::map<Key, SingleCharDataAsset::LevelCosts>& table, Key key, int level) {
  auto byKey = table.find(key);
  if (byKey == table.end()) return;
  auto atLevel = byKey->second.find(level);
  if (atLevel == byKey->second.end()) return;
  // Items are appended, so calls with several tables build up one list in call order. The last
  // field stays empty here; the breakthrough pieces are what fill it.
  for (const Item& item : atLevel->second) into.push_back({item.itemId, item.itemType, item.amount, {}});
}

std::string Padded(int number) {
  char text[16];
  // The width is a minimum: 12 becomes "012" and 1234 stays "1234". Sixteen characters hold any
  // 32-bit number with its sign and terminator.
  std::snprintf(text, sizeof text, "%03d", number);
  return text;
}

}  // namespace

SingleCharDataAsset::SingleCharDataAsset() {
  const std::map<Color, std::string> emblems = {{Color::Red, "I100015"},
                                                {Color::Blue, "I100016"},
                                                {Color::Green, "I100017"},
                                                {Color::Purple, "I100018"},
                                                {Color::Yellow, "I100019"}};
  const int emblemAmounts[] = {2, 4, 6, 9, 15, 30};
  const int coinAmounts[] = {7500, 15000, 30000, 60000, 120000, 240000};
  const std::map<Color, Tiers> basicTiers = {{Color::Red, {"I200001", "I200002", "I200003"}},
                                             {Color::Blue, {"I200004", "I200005", "I200006"}},
                                             {Color::Green, {"I200007", "I200008", "I200009"}},
                                             {Color::Purple, {"I200010", "I200011", "I200012"}},
                                             {Color::Yellow, {"I200013", "I200014", "I200015"}}};
  const std::map<Color, Tiers> passiveTiers = {{Color::Red, {"I400002", "I400003", "I400004"}},
                                               {Color::Blue, {"I400006", "I400007", "I400008"}},
                                               {Color::Green, {"I400010", "I400011", "I400012"}},
                                               {Color::Purple, {"I400014", "I400015", "I400016"}},
                                               {Color::Yellow, {"I400018", "I400019", "I400020"}}};
  for (Color color : kColors) {
    LevelCosts& common = skillCommonEnchantmentDict[color];
    for (int level = 2; level <= 7; ++level) {
      // Index level - 2 maps levels 2 to 7 onto the six entries of both arrays: level 2 costs 2
      // emblems and 7500 CUR00001, level 7 costs 30 and 240000. A higher last level needs longer
      // arrays.
      common[level] = {Line(emblems.at(color), emblemAmounts[level - 2]), Line("CUR00001", coinAmounts[level - 2])};
    }
    skillBasicRageSoulSkillEnchantmentDict[color] = TierCosts(basicTiers.at(color), "I100021", false);
    // Green's book level is the book alone.
    const bool green = color == Color::Green;
    skillPassive1EnchantmentDict[color] = TierCosts(passiveTiers.at(color), "I100011", green);
    skillPassive3EnchantmentDict[color] = TierCosts(passiveTiers.at(color), "I100009", green);
    skillPassive5EnchantmentDict[color] = TierCosts(passiveTiers.at(color), "I100014", green);
    // These two tables hold the same book for each colour; what varies in Passive1 and Passive3
    // comes from the morality table below.
    skillPassive2EnchantmentDict[color] = BookOnly("I100013");
    skillPassive4EnchantmentDict[color] = BookOnly("I100012");
  }
  const std::map<PC::Morality, Tiers> moralityTiers = {{PC::Morality::Evil, {"I500001", "I500002", "I500003"}},
                                                       {PC::Morality::Good, {"I500004", "I500005", "I500006"}}};
  // Only Evil and Good have a table. With another morality AddCosts finds no key, and the skill
  // keeps its common and book costs.
  for (const auto& [morality, tiers] : moralityTiers) {
    skillPassive24MoralityEnchantmentDict[morality] = {
        {2, {Line(tiers.t1, 2)}}, {3, {Line(tiers.t1, 6)}}, {4, {Line(tiers.t2, 3)}},
        {5, {Line(tiers.t2, 9)}}, {6, {Line(tiers.t3, 4)}}, {7, {Line(tiers.t3, 12)}},
    };
  }
}

void SingleCharDataAsset::SetDefaultSkillLevelUpData() {
  CharacterStaticData& data = *charData;
  // "Char_12" gives the number 12 and the text "012", so the first id below is
  // "char_012_BasicAttack".
  const std::string number = Padded(CharacterUtils::GetCharacterNumID(data.characterId));
  data.initialSkill = {};
  // The loop further down builds its ids from the entry names of SkillType, so these suffixes must
  // stay spelled like those members for the initial skills to match entries in `data.skill`.
  for (const char* slot : {"_BasicAttack", "_Rage", "_SoulSkill", "_CorePassive", "_Passive1", "_Passive2", "_Passive3",
                           "_Passive4", "_Tenacity"}) {
    data.initialSkill.push_back("char_" + number + slot);
  }
  // The list is emptied before it is filled, so a second run replaces the skills and does not
  // double them.
  data.skill = {};
  for (const auto& entry : DescribeEnum(static_cast<PC::SkillType*>(nullptr)).entries) {
    const auto type = static_cast<PC::SkillType>(entry.value);
    // This ends the whole loop, not one turn, so it relies on the entries being listed in rising
    // value: a type listed after the first one at or above MindPassive1 gets no skill.
    if (type >= PC::SkillType::MindPassive1) break;
    CharacterStaticData::Skill skill;
    skill.skillId = engine::Format("char_{0}_{1}", number, std::string(entry.name));
    skill.enchanceDescID = "CommonUp";
    // These types get a skill with no level rows at all. Affiliation and Passive5 differ:
    // SkillLevelCosts charges nothing for them, but they still get a row per level with its value.
    // The range test relies on ExtraAction1 to ExtraAction4 having consecutive values.
    const bool noRequirements =
        type == PC::SkillType::Tenacity || (type >= PC::SkillType::ExtraAction1 && type <= PC::SkillType::ExtraAction4);
    if (!noRequirements) {
      for (int level = 1; level <= PC::MaxSkillLv; ++level) {
        CharacterStaticData::SkillLvUpRequirement requirement;
        requirement.toLv = level;
        // Level 1 gives 0 and level 3 gives 0.02, one hundredth more for each level.
        requirement.skillVals = {static_cast<float>(level - 1) * 0.01f};
        requirement.enchantment = SkillLevelCosts(type, level);
        skill.lvUpRequirement.push_back(std::move(requirement));
      }
    }
    data.skill.push_back(std::move(skill));
  }
}

// Adds the common costs first and then those of the skill's own tables. For a red, good character
// Passive1 at level 5 costs 9 I100015, 60000 CUR00001, 1 I100013 and 9 I500005. Level 1, the free
// types and levels above 7, for which the tables have no entry, give an empty list.
std::vector<SingleCharDataAsset::CharacterStaticData::RequiredEnchantment> SingleCharDataAsset::SkillLevelCosts(
    PC::SkillType type, int level) const {
  std::vector<CharacterStaticData::RequiredEnchantment> items;
  const bool free = type == PC::SkillType::Affiliation || type == PC::SkillType::Passive5 ||
                    type == PC::SkillType::Tenacity ||
                    (type >= PC::SkillType::ExtraAction1 && type <= PC::SkillType::ExtraAction4);
  if (level < 2 || free) return items;
  const CharacterStaticData& data = *charData;
  AddCosts(items, skillCommonEnchantmentDict, data.forceColor, level);
  switch (type) {
    case PC::SkillType::BasicAttack:
    case PC::SkillType::Rage:
    case PC::SkillType::SoulSkill:
      AddCosts(items, skillBasicRageSoulSkillEnchantmentDict, data.forceColor, level);
      break;
    // The tables count the core passive as the first, so their numbers run one ahead of the skill
    // types: CorePassive uses the passive 1 table, Passive1 the passive 2 table, and Passive4 the
    // passive 5 table.
    case PC::SkillType::CorePassive:
      AddCosts(items, skillPassive1EnchantmentDict, data.forceColor, level);
      break;
    case PC::SkillType::Passive1:
      AddCosts(items, skillPassive2EnchantmentDict, data.forceColor, level);
      AddCosts(items, skillPassive24MoralityEnchantmentDict, data.morality, level);
      break;
    case PC::SkillType::Passive2:
      AddCosts(items, skillPassive3EnchantmentDict, data.forceColor, level);
      break;
    case PC::SkillType::Passive3:
      AddCosts(items, skillPassive4EnchantmentDict, data.forceColor, level);
      AddCosts(items, skillPassive24MoralityEnchantmentDict, data.morality, level);
      break;
    case PC::SkillType::Passive4:
      AddCosts(items, skillPassive5EnchantmentDict, data.forceColor, level);
      break;
    default:
      break;
  }
  return items;
}

void SingleCharDataAsset::SetDefaultBreakThrough() {
  CharacterStaticData& data = *charData;
  // Emptied before the checks, so a rarity without usable tables leaves no steps from an earlier
  // run.
  data.breakThrough = {};
  const std::string rarity = EnumText(data.rarity);
  const auto pieces = CharacterUtils::BreakthroughPiecesDict.find(data.rarity);
  if (pieces == CharacterUtils::BreakthroughPiecesDict.end()) {
    DebugUtils::Log(engine::Format("BreakthroughPiecesDict not contain {0}", rarity));
    DebugUtils::Log("CharacterId : " + data.characterId);
    return;
  }
  const auto crowns = CharacterUtils::BreakthroughCrownDict.find(data.rarity);
  // The sizes must be equal because the loop below reads both lists with the same index.
  if (crowns == CharacterUtils::BreakthroughCrownDict.end() || crowns->second.size() != pieces->second.size()) {
    DebugUtils::Log(engine::Format("BreakthroughCrownDict not correct, {0}", rarity));
    DebugUtils::Log("CharacterId : " + data.characterId);
    return;
  }
  const std::string pieceId = CharacterUtils::ConvertCharacterIdToCharacterPieceId(data.characterId);
  for (size_t i = 0; i < pieces->second.size(); ++i) {
    CharacterStaticData::BreakThrough step;
    // A character starts at level 1, so the first step leads to level 2. Five steps would end at
    // level 6, which is the size plus one stored as the maximum below.
    step.breakThroughLevel = static_cast<int32_t>(i) + 2;
    step.enchantment.push_back({pieceId, PC::ItemType::Item, pieces->second[i], {{PC::BreakThroughStatsType::hp, 10}}});
    step.enchantment.push_back({"I100022", PC::ItemType::Item, crowns->second[i], {}});
    data.breakThrough.push_back(std::move(step));
  }
  data.maxBreakThroughLevel = static_cast<int32_t>(data.breakThrough.size()) + 1;
}

void SingleCharDataAsset::SetDefaultPotentialDataV2() {
  CharacterStaticData& data = *charData;
  // The class name becomes part of the skill ids, so there is nothing to build without one. This
  // return comes before the list is emptied and leaves existing potential skills as they were.
  if (data.characterClass == PC::Duty::None) {
    DebugUtils::Log("CharacterClass is None", "Set Default Potential Data");
    return;
  }
  data.potentialSkill = {};
  CharacterUtils::GetCharacterNumID(data.characterId);  // an id of another form ends here
  const std::string pieceId = CharacterUtils::ConvertCharacterIdToCharacterPieceId(data.characterId);
  const std::string duty = EnumText(data.characterClass);
  struct Group {
    PC::CharacterPotentialType type;
    int32_t pieces;
    std::vector<std::pair<int32_t, std::string>> skills;
  };
  // Each group gives its type, the pieces one skill costs, and its skills with their slots. The
  // slots cover 0 to 15 once each across the groups, so a new skill needs a slot outside that
  // range.
  const Group groups[] = {
      {PC::CharacterPotentialType::Adaptability,
       50,
       {{15, "PS_Adaptability1"},
        {14, "PS_Adaptability2"},
        {13, "PS_Adaptability3"},
        {12, "PS_Adaptability4"},
        {11, "PS_Adaptability5"}}},
      {PC::CharacterPotentialType::Resistance,
       70,
       {{10, "PS_Resistance1"},
        {9, "PS_Resistance2"},
        {8, "PS_Resistance3"},
        {7, "PS_Resistance4"},
        {6, "PS_Resistance5"}}},
      {PC::CharacterPotentialType::RageGain, 120, {{0, "PS_{0}_RageGain1"}}},
      {PC::CharacterPotentialType::StatsExchange, 60, {{2, "PS_{0}_StatsExchange1"}, {1, "PS_{0}_StatsExchange2"}}},
      {PC::CharacterPotentialType::Talent, 80, {{5, "PS_{0}_Talent1"}, {4, "PS_{0}_Talent2"}, {3, "PS_{0}_Talent3"}}},
  };
  for (const Group& group : groups) {
    CharacterStaticData::PotentialSkill potential;
    potential.potentialType = group.type;
    potential.maxSkillActivated = 1;
    for (const auto& [slot, id] : group.skills) {
      CharacterStaticData::PotentialSkillData skill;
      skill.slot = slot;
      // For an Attacker "PS_{0}_Talent1" becomes "PS_Attacker_Talent1"; an id without a
      // placeholder, such as "PS_Resistance1", comes out unchanged.
      skill.skillId = engine::Format(id, duty);
      skill.enchantment.push_back({pieceId, PC::ItemType::Item, group.pieces, {}});
      potential.potentialSkillDatas.push_back(std::move(skill));
    }
    data.potentialSkill.push_back(std::move(potential));
  }
}

// Leaves the potential skills alone; RunGenerate adds them with its own call to
// SetDefaultPotentialDataV2. The two steps here write different fields, so neither depends on the
// other's result.
void SingleCharDataAsset::DefualtDataSetup_onlySkillAndBreakThrough() {
  SetDefaultSkillLevelUpData();
  SetDefaultBreakThrough();
}

std::shared_ptr<CharacterStaticData> CharactersDataAsset::GetCharacterData(const std::string& id) const {
  for (const auto& asset : charDatas) {
    // The first match wins, and assets or records that are null are skipped. The caller gets the
    // asset's own record, so changing it changes the asset.
    if (asset && asset->charData && asset->charData->characterId == id) return asset->charData;
  }
  return nullptr;
}

CharacterJsonData::CharacterJsonData(const std::vector<std::shared_ptr<SingleCharDataAsset>>& datas) {
  charDataList.reserve(datas.size());
  // Entries of `datas` must not be null, as each is dereferenced here. The list keeps their order.
  for (const auto& asset : datas) charDataList.push_back(asset->charData);
}

DEFINE_DESCRIPTION(CharacterJsonData)
