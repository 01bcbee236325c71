// The model of a character the player owns: the base model with its stats scaled by the player's level,
// the breakthrough and skill levels, the stat additions of the unlocked mind slots, the equipped mythos and
// a table of stat modifiers (which the model itself leaves empty).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/character/CharacterBaseData.h"
#include "core/character/Modifiers.h"
#include "platform/reflect/OrderedMap.h"

class QvStaticStateModPassive;

namespace Data {

class CharacterData : public CharacterBaseData {
 public:
  using BreakThroughStats = engine::OrderedMap<PC::BreakThroughStatsType, float>;

  CharacterData(std::shared_ptr<CharacterStaticData> charStaticData, std::shared_ptr<Character> UlmarChar);

  std::shared_ptr<CharacterMythos> GetMythos() const override { return charMythos; }
  float hp() const override;
  float attack() const override;
  float speed() const override;
  float defend() const override;
  float critChance() const override;
  float critDmg() const override;
  float critResistance() const override { return Potential(PC::CharacterFullStats::critResistance); }
  float effectiveness() const override { return Potential(PC::CharacterFullStats::effectiveness); }
  float resistance() const override { return Potential(PC::CharacterFullStats::resistance); }
  float dmgIncrease() const override;
  float dmgReduction() const override;
  float penetrate() const override { return Potential(PC::CharacterFullStats::penetrate); }
  float healBonus() const override;
  float healTargetBonus() const override;
  float damageFromRedAdapt() const override;
  float damageToRedAdapt() const override;
  float damageFromBlueAdapt() const override;
  float damageToBlueAdapt() const override;
  float damageFromGreenAdapt() const override;
  float damageToGreenAdapt() const override;
  float damageFromPurpleAdapt() const override;
  float damageToPurpleAdapt() const override;
  float damageFromYellowAdapt() const override;
  float damageToYellowAdapt() const override;
  // The player's level: every character model has the same.
  int32_t GetLevel(int32_t extraExp = 0) const override;

  int32_t GetLevelMax(bool isNextLimitBreak = false) const;
  const std::vector<CharacterStaticData::BreakThrough>& StaticBreakThroughData() const {
    return staticData->breakThrough;
  }
  const std::shared_ptr<Character::ClassPotential>& ClassPotentialData() const {
    return playerCharData->classPotential;
  }
  const std::vector<CharacterStaticData::Affiliation>& GetAffiliations() const { return staticData->affiliation; }
  void SetLimitBreak(int32_t value) { playerCharData->breakThroughLevel = value; }
  // Takes the renewed record of the same character and recomputes the breakthrough sums.
  void RenewPlayerCharacterData(std::shared_ptr<Character> UlmarChar);
  // Recomputes the stat additions of the mind slots.
  void RenewPotentialAddition();
  void OnPotentialEnable(int32_t index);
  float GetBreakThorughStats(PC::BreakThroughStatsType type) const;
  // The breakthrough sums at another breakthrough level; null without steps or a player record.
  std::shared_ptr<BreakThroughStats> GetBreakThroughStatsInTargetBreakthroughLevel(int32_t breakthroughLevel) const;
  // Hit points and attack after a breakthrough step, for the breakthrough screen.
  int32_t GetHPInTargetRarityBreakthrough(PC::Rarity rarity, int32_t breakthroughLv, const Character& character) const;
  int32_t GetAttackInTargetRarityBreakthrough(PC::Rarity rarity, int32_t breakthroughLv,
                                              const Character& character) const;
  // Raises a skill by one level (lv 0) or sets it to lv; adds the skill at level 1 first when missing.
  void SkillLevelUp(const std::string& skillID, int32_t lv);
  void RenewCharMythos();

  int32_t id = 0;
  ModifierTable baseStateModifyDict;
  engine::OrderedMap<std::string, QvStaticStateModPassive*> stateModPassive;
  BreakThroughStats breakThroughStats;
  engine::OrderedMap<PC::CharacterFullStats, float> potentialAdditionDict;
  engine::OrderedMap<int32_t, std::string> mindSlotIdSkillNameDict;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Mythos> mythosID;
  std::shared_ptr<CharacterMythos> charMythos;
  bool inDungeon = false;

 private:
  float Potential(PC::CharacterFullStats stat) const;
  void SetupMindPotentialAddionDict();
  void RenewBreakThroughStats();
  void BaseStateModifySetup();
  void WalkBreakThrough(int32_t bound, BreakThroughStats& sums) const;
  template <class Constant, class Multiple>
  void ModifierHandle(float& contantVal, float& multiValue) const;
  template <class T>
  void ModifierHandle_Add(float& val) const;
  template <class T>
  void ModifierHandle_Max(float& val) const;
};

}  // namespace Data
