/*
 * Computes a character's stats from its static values, level, breakthrough, potentials and
 * modifiers. Two tables hold sums worked out ahead: potentialAdditionDict, from the unlocked mind
 * slots, which the stat getters read, and breakThroughStats, from the breakthrough steps, which
 * GetBreakThorughStats reads. Neither follows the player's record by itself, so the matching Renew
 * method must run after a change. The InTarget stat methods answer for another rarity or
 * breakthrough with the modifiers and potentials in force now.
 */
#include "core/character/CharacterData.h"

#include <algorithm>
#include <cmath>

#include "core/character/CharacterMythos.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/DebugUtils.h"

namespace Data {
namespace {

using StatsType = Ulmar::Korvex::PlayfabConstants::CharacterInitStatsType;

// Rounds up to a whole number, as a 32-bit integer made float again.
float Ceil(float value) {
  return static_cast<float>(static_cast<int32_t>(std::ceil(value)));
}

}  // namespace

CharacterData::CharacterData(std::shared_ptr<CharacterStaticData> charStaticData, std::shared_ptr<Character> UlmarChar)
    : CharacterBaseData(std::move(charStaticData), std::move(UlmarChar)),
      charMythos(std::make_shared<CharacterMythos>()) {
  // The order matters: the slot table filled here is what RenewPotentialAddition walks, and the
  // call also gives each stat its zero entry in the addition table.
  SetupMindPotentialAddionDict();
  RenewBreakThroughStats();
  RenewPotentialAddition();
  RenewCharMythos();
  BaseStateModifySetup();
}

// The model files no modifier of its own: its static stat passives stay unfiled.
void CharacterData::BaseStateModifySetup() {
  stateModPassive.clear();
}

// The stat at the player's level, breakthrough and skill levels.
static float StatsWithLevel(const CharacterBaseData& model, float value, StatsType type) {
  return CharacterUtils::GetStatsWithLevel(&model, value, type);
}

float CharacterData::Potential(PC::CharacterFullStats stat) const {
  const float* value = potentialAdditionDict.Find(stat);
  return value ? *value : 0;
}

// Adds onto val, so the caller's start value counts: 0 for constants, 1 for multiples.
template <class T>
void CharacterData::ModifierHandle_Add(float& val) const {
  for (const auto& entry : baseStateModifyDict.Read(ModifierKindOf<T>::value)) val += ModifyValueOf<T>(entry.modifier);
}

// Takes the strongest modifier, not the sum. The start value competes too, so from 0 a negative
// modifier has no effect.
template <class T>
void CharacterData::ModifierHandle_Max(float& val) const {
  for (const auto& entry : baseStateModifyDict.Read(ModifierKindOf<T>::value)) {
    const float value = ModifyValueOf<T>(entry.modifier);
    if (value > val) val = value;
  }
}

template <class Constant, class Multiple>
void CharacterData::ModifierHandle(float& contantVal, float& multiValue) const {
  ModifierHandle_Add<Constant>(contantVal);
  ModifierHandle_Add<Multiple>(multiValue);
}

// Multiples and potential are summed before scaling, and the constant comes last, unscaled. A
// levelled 200 with a multiple modifier of 0.2, a potential of 0.1 and a constant of 15 gives 200
// * 1.3 + 15 = 275. Unlike attack, defend and speed, the result is not rounded up.
float CharacterData::hp() const {
  float constant = 0, multiple = 1;
  ModifierHandle<IMaxHpConstantModifier, IMaxHpMultipleModifier>(constant, multiple);
  return StatsWithLevel(*this, staticData->initialStats.hp, StatsType::hp) *
             (multiple + Potential(PC::CharacterFullStats::hp)) +
         constant;
}

float CharacterData::attack() const {
  float constant = 0, multiple = 1;
  ModifierHandle<IAttackConstantModifier, IAttackMultipleModifier>(constant, multiple);
  return Ceil(StatsWithLevel(*this, staticData->initialStats.atk, StatsType::atk) *
                  (multiple + Potential(PC::CharacterFullStats::attack)) +
              constant);
}

float CharacterData::defend() const {
  float constant = 0, multiple = 1;
  ModifierHandle<IDefendConstantModifier, IDefendMultipleModifier>(constant, multiple);
  return Ceil(StatsWithLevel(*this, staticData->initialStats.def, StatsType::def) *
                  (multiple + Potential(PC::CharacterFullStats::defend)) +
              constant);
}

// Only the potential applies, no modifiers: a levelled 101 with 0.05 gives 106.05, rounded up to
// 107.
float CharacterData::speed() const {
  return Ceil(StatsWithLevel(*this, staticData->initialStats.spd, StatsType::spd) *
              (Potential(PC::CharacterFullStats::speed) + 1));
}

float CharacterData::critChance() const {
  return staticData->initialStats.critChance + Potential(PC::CharacterFullStats::critChance);
}
float CharacterData::critDmg() const {
  return staticData->initialStats.critDmg + Potential(PC::CharacterFullStats::critDmg);
}
float CharacterData::healBonus() const {
  return staticData->initialStats.healBonus + Potential(PC::CharacterFullStats::healBonus);
}
float CharacterData::healTargetBonus() const {
  return staticData->minorStats.healTargetBonus + Potential(PC::CharacterFullStats::healTargetBonus);
}

// One name serves as the getter, the minorStats field and the CharacterFullStats value, so all
// three must be spelled alike when a getter is added.
#define KX_ADAPTATION(name)                                                       \
  float CharacterData::name() const {                                             \
    return staticData->minorStats.name + Potential(PC::CharacterFullStats::name); \
  }
KX_ADAPTATION(damageFromRedAdapt)
KX_ADAPTATION(damageToRedAdapt)
KX_ADAPTATION(damageFromBlueAdapt)
KX_ADAPTATION(damageToBlueAdapt)
KX_ADAPTATION(damageFromGreenAdapt)
KX_ADAPTATION(damageToGreenAdapt)
KX_ADAPTATION(damageFromPurpleAdapt)
KX_ADAPTATION(damageToPurpleAdapt)
KX_ADAPTATION(damageFromYellowAdapt)
KX_ADAPTATION(damageToYellowAdapt)
#undef KX_ADAPTATION

float CharacterData::dmgIncrease() const {
  float increase = 0;
  ModifierHandle_Add<IFinalDamageIncreaseModifier>(increase);
  return increase + Potential(PC::CharacterFullStats::dmgIncrease);
}

// Reductions do not stack: modifiers of 0.1 and 0.15 with a potential of 0.2 give 0.2, not 0.45.
// dmgIncrease, by contrast, sums its parts.
float CharacterData::dmgReduction() const {
  float reduction = 0;
  ModifierHandle_Max<IFinalDamageReductionIncreaseModifier>(reduction);
  const float addition = Potential(PC::CharacterFullStats::dmgReduction);
  return addition > reduction ? addition : reduction;
}

// The level is the player's, not one kept per character, and 0 while there is no player.
int32_t CharacterData::GetLevel(int32_t extraExp) const {
  static_cast<void>(extraExp);
  const ::PlayfabPlayer* player = Ulmar::Korvex::GameDataRoot::Player();
  return player ? player->Lv() : 0;
}

int32_t CharacterData::GetLevelMax(bool isNextLimitBreak) const {
  static_cast<void>(isNextLimitBreak);
  return staticData->maxBreakThroughLevel;
}

// A null record or one of another character is ignored. breakThroughStats is worked out from the
// record, so it is rebuilt once the new one is in place.
void CharacterData::RenewPlayerCharacterData(std::shared_ptr<Character> UlmarChar) {
  if (!UlmarChar || UlmarChar->characterId != playerCharData->characterId) return;
  playerCharData = std::move(UlmarChar);
  RenewBreakThroughStats();
}

void CharacterData::SetupMindPotentialAddionDict() {
  for (int32_t stat = 0; stat < PC::CharacterFullStatsCount; ++stat) {
    potentialAdditionDict[static_cast<PC::CharacterFullStats>(stat)] = 0;
  }
  for (const auto& group : staticData->potentialSkill) {
    if (group.potentialType != PC::CharacterPotentialType::StatsExchange) continue;
    for (const auto& skill : group.potentialSkillDatas) {
      // Two entries for one slot are a data error: the model cannot be built.
      if (!mindSlotIdSkillNameDict.try_emplace(skill.slot, skill.skillId).second) {
        throw std::invalid_argument(staticData->characterId + ": mind slot " + std::to_string(skill.slot) +
                                    " is given twice");
      }
    }
    // Only the first StatsExchange group is used; later ones are not looked at.
    break;
  }
}

// Zeroing first lets repeated calls give the same totals instead of piling up. A slot counts when
// it is in unlockList and not in disableIndex; a skill id without exchange data adds nothing.
void CharacterData::RenewPotentialAddition() {
  for (auto& [stat, value] : potentialAdditionDict) value = 0;
  const QvGameDataManager* indexes = QvGameDataManager::Instance();
  for (const auto& [slot, skillId] : mindSlotIdSkillNameDict) {
    const auto& potential = playerCharData->classPotential;
    if (!potential) continue;
    const auto& unlocked = potential->unlockList;
    const auto& disabled = potential->disableIndex;
    if (std::find(unlocked.begin(), unlocked.end(), slot) == unlocked.end()) continue;
    if (std::find(disabled.begin(), disabled.end(), slot) != disabled.end()) continue;
    if (!indexes) continue;
    const auto* exchange = indexes->MindPotentialStatsExchangeDict().Find(skillId);
    if (!exchange || !*exchange) continue;
    for (const PSStatsExchangePair& pair : (*exchange)->exChangePairs) {
      // Both sides of a pair are added, so a stat given up has to carry a negative value, such as
      // +0.2 for one stat and -0.1 for the other. Several slots may add to the same stat.
      potentialAdditionDict[pair.statsBecome] += pair.statsBecomeVal;
      potentialAdditionDict[pair.statsToChange] += pair.statsToChangeVal;
    }
  }
}

// The whole table is rebuilt from the player's record whatever the index, so the record must
// already carry the change.
void CharacterData::OnPotentialEnable(int32_t index) {
  static_cast<void>(index);
  RenewPotentialAddition();
}

float CharacterData::GetBreakThorughStats(PC::BreakThroughStatsType type) const {
  const float* value = breakThroughStats.Find(type);
  return value ? *value : 0;
}

// Adds the stats of the breakthrough steps reached by `bound`: every step whose level is reached in
// full, then the first parts of the step in progress (as many as the record's breakthrough stage).
void CharacterData::WalkBreakThrough(int32_t bound, BreakThroughStats& sums) const {
  const auto& steps = staticData->breakThrough;
  const int32_t count = static_cast<int32_t>(steps.size());
  const auto add = [&sums](const CharacterStaticData::RequiredEnchantment& part) {
    for (const auto& state : part.breakThroughStates) sums[state.statsType] += state.value;
  };
  size_t next = 0;
  // `next` rises by at most one per level and so never passes `level`; with levels from `count` on
  // skipped, steps[next] stays in range. A negative bound adds nothing.
  for (int32_t level = 0; level <= bound; ++level) {
    if (level >= count) continue;
    const auto& step = steps[next];
    if (step.breakThroughLevel <= level) {
      for (const auto& part : step.enchantment) add(part);
      ++next;
    } else if (step.breakThroughLevel == level + 1) {
      const int32_t stage = playerCharData->breakThroughStage;
      // Tested before the cast, since a negative stage turned into size_t would be huge and take
      // every part. Stage 2 of a step with five parts adds the first two.
      if (stage < 1) return;
      const size_t parts = std::min(static_cast<size_t>(stage), step.enchantment.size());
      for (size_t i = 0; i < parts; ++i) add(step.enchantment[i]);
      return;
    }
  }
}

void CharacterData::RenewBreakThroughStats() {
  breakThroughStats.clear();
  if (staticData->breakThrough.empty() || !playerCharData) return;
  WalkBreakThrough(playerCharData->breakThroughLevel, breakThroughStats);
}

// Leaves breakThroughStats untouched. Only the level is the caller's: the stage still comes from
// the player's record. Null means there are no steps or no record, not that the sums are zero.
std::shared_ptr<CharacterData::BreakThroughStats> CharacterData::GetBreakThroughStatsInTargetBreakthroughLevel(
    int32_t breakthroughLevel) const {
  if (staticData->breakThrough.empty() || !playerCharData) return nullptr;
  auto sums = std::make_shared<BreakThroughStats>();
  WalkBreakThrough(breakthroughLevel, *sums);
  return sums;
}

// Rarity, breakthrough level and record come from the caller; the player level, modifiers and
// potential are the current ones. The base is rounded up before scaling and the result once more
// at the end.
int32_t CharacterData::GetHPInTargetRarityBreakthrough(PC::Rarity rarity, int32_t breakthroughLv,
                                                       const Character& character) const {
  const float base = std::ceil(staticData->initialStats.hp);
  const float scaled =
      CharacterUtils::GetStatsWithLevel(GetLevel(0), rarity, breakthroughLv, base, StatsType::hp, character);
  float constant = 0, multiple = 1;
  ModifierHandle<IMaxHpConstantModifier, IMaxHpMultipleModifier>(constant, multiple);
  DebugUtils::Log("hp multiple " + std::to_string(multiple) + " of " + character.characterId);
  return static_cast<int32_t>(std::ceil(scaled * (multiple + Potential(PC::CharacterFullStats::hp)) + constant));
}

int32_t CharacterData::GetAttackInTargetRarityBreakthrough(PC::Rarity rarity, int32_t breakthroughLv,
                                                           const Character& character) const {
  const float scaled = CharacterUtils::GetStatsWithLevel(GetLevel(0), rarity, breakthroughLv,
                                                         staticData->initialStats.atk, StatsType::atk, character);
  float constant = 0, multiple = 1;
  ModifierHandle<IAttackConstantModifier, IAttackMultipleModifier>(constant, multiple);
  return static_cast<int32_t>(std::ceil(scaled * (multiple + Potential(PC::CharacterFullStats::attack)) + constant));
}

// A skill not yet in the record is added at level 1 first, so it ends at 2 with lv 0 and at 5 with
// lv 5. Adding may move skillData, so pointers from GetSkill must not be kept across this call.
void CharacterData::SkillLevelUp(const std::string& skillID, int32_t lv) {
  Character::SkillData* skill = GetSkill(skillID);
  if (!skill) skill = &playerCharData->skillData.emplace_back(skillID, 1);
  skill->lv = lv == 0 ? skill->lv + 1 : lv;
  DebugUtils::Log(engine::Format("skillID : {0} = {1}", skillID, skill->lv));
}

void CharacterData::RenewCharMythos() {
  if (playerCharData->mythosEquiped.empty()) {
    charMythos.reset();
    return;
  }
  const ::PlayfabPlayer* player = Ulmar::Korvex::GameDataRoot::Player();
  if (!player) return;
  if (const auto* mythos = player->Mythoses().Find(playerCharData->mythosEquiped)) charMythos->EquipMythos(*mythos);
}

}  // namespace Data
