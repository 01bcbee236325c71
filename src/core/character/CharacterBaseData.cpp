/*
 * Joins a character's static record with the player's record and answers reads from both. The
 * constructor makes sure a player record exists, and accessors that read it without a check rely
 * on that. Rarity, stars and the looked-up name are worked out at each call, so they follow
 * changes in the record, while the character number is fixed at construction. Getters call each
 * other virtually, so rarity and the stat log show a derived model's own values.
 */
#include "core/character/CharacterBaseData.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/localization/Localization.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/DebugUtils.h"

namespace Data {

// inStaticData must not be null, as it is read without a check. A missing player record is
// replaced by a default one, and IsOwnChar then stays false until UnlockCharacter.
CharacterBaseData::CharacterBaseData(std::shared_ptr<CharacterStaticData> inStaticData,
                                     std::shared_ptr<Character> UlmarChar)
    : staticData(std::move(inStaticData)), IsOwnChar(true) {
  if (!UlmarChar) {
    UlmarChar = std::make_shared<Character>(CharacterUtils::InitCharacterData(*staticData));
    IsOwnChar = false;
  }
  playerCharData = std::move(UlmarChar);
  NullDataHandle();
  // The player record's id wins; the static id steps in only when that one is empty.
  characterNumID = CharacterUtils::GetCharacterNumID(playerCharData->characterId.empty() ? staticData->characterId
                                                                                         : playerCharData->characterId);
}

// Missing parts of the player record are filled in the record itself (its gear list always exists).
void CharacterBaseData::NullDataHandle() {
  if (!playerCharData->classPotential) playerCharData->classPotential = std::make_shared<Character::ClassPotential>();
}

int32_t CharacterBaseData::breakThroughStage() const {
  return playerCharData ? playerCharData->breakThroughStage : 0;
}

int32_t CharacterBaseData::breakThroughLevel() const {
  return playerCharData ? std::max(playerCharData->breakThroughLevel, 0) : 0;
}

// The lookup key uses the number without padding: character 7 is Character/Char_7 here but
// char_007 in formatCharID.
std::string CharacterBaseData::characterName() const {
  if (!_charName.empty()) return _charName;
  return engine::Localization::Main().Translate("Character/Char_" + std::to_string(characterNumID));
}

CharacterBaseData::PC::Rarity CharacterBaseData::rarity() const {
  return CharacterUtils::GetBreakthroughRarity(originRarity(), breakThroughLevel());
}

std::string CharacterBaseData::formatCharID() const {
  std::string number = std::to_string(characterNumID);
  // 7 becomes 007 and 1234 stays as it is. A negative number gets no zeros, which would land
  // before its minus sign.
  if (characterNumID >= 0 && number.size() < 3) number.insert(0, 3 - number.size(), '0');
  return "char_" + number;
}

int32_t CharacterBaseData::breakThoroughStar() const {
  return CharacterUtils::GetBreakthroughStar(originRarity(), breakThroughLevel(), staticData->characterId);
}

// Pointers and references taken from GetSkill or GetAllSkill belong to the replaced record and
// must be fetched again.
void CharacterBaseData::UnlockCharacter(std::shared_ptr<Character> UlmarChar) {
  playerCharData = std::move(UlmarChar);
  IsOwnChar = true;
}

const CharacterBaseData::CharacterStaticData::Skill* CharacterBaseData::GetStaticSkill(
    const std::string& skillID) const {
  for (const auto& skill : staticData->skill) {
    if (skill.skillId == skillID) return &skill;
  }
  return nullptr;
}

std::vector<std::string> CharacterBaseData::GetSkillIDs() const {
  std::vector<std::string> ids;
  for (const auto& skill : staticData->skill) ids.push_back(skill.skillId);
  return ids;
}

std::vector<std::string> CharacterBaseData::GetPotentialSkillIDs() const {
  std::vector<std::string> ids;
  for (const auto& group : staticData->potentialSkill) {
    for (const auto& skill : group.potentialSkillDatas) ids.push_back(skill.skillId);
  }
  return ids;
}

// Points into the player's record, so writes change that record. The pointer must not be kept once
// skillData grows.
CharacterBaseData::Character::SkillData* CharacterBaseData::GetSkill(const std::string& skillId) {
  for (auto& skill : playerCharData->skillData) {
    if (skill.skillId == skillId) return &skill;
  }
  return nullptr;
}

std::string CharacterBaseData::CurSkinId() const {
  return playerCharData->currenctSkinId.empty() ? "0" : playerCharData->currenctSkinId;
}

std::vector<CharacterBaseData::CharacterStaticData::RequiredEnchantment>* CharacterBaseData::GetBreakThroughReqDatas(
    int32_t lv) {
  // Breakthrough level 3 asks for step 2, level 0 is raised to step 0 and level 9 is held to step
  // 5. The test below still applies: with four steps, step 5 gives null, as does any negative lv
  // other than -1.
  if (lv == -1) lv = std::clamp(playerCharData->breakThroughLevel - 1, 0, 5);
  if (lv < 0 || staticData->breakThrough.empty() || lv >= static_cast<int32_t>(staticData->breakThrough.size())) {
    return nullptr;
  }
  return &staticData->breakThrough[lv].enchantment;
}

void CharacterBaseData::SetSkillLevel(const std::string& skillId, int32_t skillLevel) {
  for (auto& skill : playerCharData->skillData) {
    if (skill.skillId == skillId) skill.lv = std::clamp(skillLevel, 1, 999);
  }
}

void CharacterBaseData::PrintStats() const {
  const auto name = [](const auto& value) {
    using Enum = std::decay_t<decltype(value)>;
    // The null pointer only carries the enum type, so that the matching DescribeEnum overload is
    // chosen.
    const auto& info = DescribeEnum(static_cast<Enum*>(nullptr));
    return engine::FormatArg::Enum(static_cast<int64_t>(value), info.NameOf(static_cast<int64_t>(value)));
  };
  // A single argument is passed on, so a pattern may use only {0}.
  const auto line = [](std::string_view pattern, const engine::FormatArg& value) {
    DebugUtils::Log(engine::FormatWith(pattern, std::span<const engine::FormatArg>(&value, 1)));
  };
  DebugUtils::Log("Character Name: " + characterName());
  DebugUtils::Log("Character ID: " + staticData->characterId);
  line("Character Level: {0}", GetLevel(0));
  line("Character Rarity: {0}", name(rarity()));
  line("Character Class: {0}", name(GetDuty()));
  line("Character Force Color: {0}", name(ForceColor()));
  line("Character HP: {0}", hp());
  line("Character Attack: {0}", attack());
  line("Character Speed: {0}", speed());
  line("Character Defend: {0}", defend());
  line("Character Crit Chance: {0}", critChance());
  line("Character Crit Damage: {0}", critDmg());
  line("Character Crit Resistance: {0}", critResistance());
  line("Character Effectiveness: {0}", effectiveness());
  line("Character Resistance: {0}", resistance());
  line("Character Hit Chance: {0}", hitChance());
  line("Character Evade Chance: {0}", evadeChance());
  line("Character Receives Chance: {0}", receivesChance());
}

}  // namespace Data
