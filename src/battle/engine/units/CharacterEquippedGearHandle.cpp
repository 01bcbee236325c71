/*
 * Turns the ids of a unit's worn gear into stat bonuses and gear-set skills. Setup fills the gear
 * list first, because the sums and the set counts are read from it, and counts the sets before it
 * requests their skills. The skills load one by one on a task that setup does not wait for, so
 * `activeGearSkill` can still be filling after setup has returned.
 */
#include "battle/engine/units/CharacterEquippedGearHandle.h"

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvSkill.h"
#include "core/character/CharacterData.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"

void CharacterEquippedGearHandle::SetUpCharacterEquippedGear(std::shared_ptr<Data::CharacterData> charData,
                                                             CharacterUnitBase* charUnit,
                                                             const std::vector<std::string>* gearIds) {
  if (!gearIds) return;
  ownerData = std::move(charData);
  ownerUnit = charUnit;
  auto& player = GameState::CurrentPlayer();
  for (const std::string& id : *gearIds) {
    std::shared_ptr<Gear> gear = player.Gears().at(id);
    // A second piece of the same type is logged but still worn: it is added below and counts in
    // the sums and the set counts.
    if (GearExistWithType(gear->gearType)) {
      DebugUtils::Log(engine::Format("<color=red>Error</color> same gear Type {0}", EnumText(gear->gearType)), "",
                      DebugUtils::LogLevel::Debug);
    }
    equippedGearList.push_back(gear);
  }
  SetGearAtk();
  SetGearDefend();
  SetGearHp();
  SetGearSpeed();
  SetGearCritDmg();
  SetGearCritChance();
  SetUpEquippedGearTypeCount();
  SetUpGearSkill();
}

namespace {
// The gear-set skills of a unit, loaded one after the other; each is bound as soon as its template arrives.
engine::Task<> LoadGearSkills(engine::Ref<CharacterUnitBase> unit, std::vector<std::pair<std::string, int>> sets) {
  for (const auto& [setId, pieces] : sets) {
    // Three pieces of a set load the ids ending in `_skill1`, `_skill2` and `_skill3`, and all
    // three are set up with the value 3, not with their own tier.
    for (int tier = 1; tier <= pieces; ++tier) {
      CharacterUnitBase* owner = unit.Get();
      if (!owner || !owner->GetNode()) co_return;
      const std::string skillId = setId + "_skill" + std::to_string(tier);
      engine::Node* made = co_await BattleAssets::LoadSkill()(
          owner->GetNode(), BattleAssets::SkillRequest{BattleAssets::SkillRequest::Kind::Gear, {}, skillId});
      // Read again because the unit may have gone during the load. The check at the top of the
      // loop then ends the task.
      owner = unit.Get();
      if (!made || !owner) continue;
      auto* skill = made->GetComponent<QvPassiveSkill>();
      if (!skill) {
        DebugUtils::LogError("gear skill template without a passive: " + skillId);
        continue;
      }
      skill->SkillSetup(owner, skillId, pieces);
      owner->equippedGear.activeGearSkill.emplace_back(skill);
    }
  }
}
}  // namespace

// The gear-set skills: one per piece worn of a set, each at the set's piece count. Started and not awaited.
void CharacterEquippedGearHandle::SetUpGearSkill() {
  CharacterUnitBase* charUnit = ownerUnit.Get();
  if (!charUnit || !charUnit->GetNode()) return;
  // A copy, since the task goes on after this call and must not depend on the unit's dictionary.
  std::vector<std::pair<std::string, int>> sets(gearEquippedDict.begin(), gearEquippedDict.end());
  static_cast<void>(LoadGearSkills(engine::Ref<CharacterUnitBase>(charUnit), std::move(sets)));
}

float CharacterEquippedGearHandle::GearStatsHandle(GearStatsType type) const {
  float sum = 0;
  for (const auto& gear : equippedGearList) {
    if (gear->mainStats == type) sum += gear->GetGearMainStatsVal();
    if (auto values = gear->GetGearSubStatsVal()) {
      for (const auto& [sub, value] : *values) {
        if (sub.stats == type) {
          sum += value;
          break;
        }
      }
    }
  }
  return sum;
}

void CharacterEquippedGearHandle::SetGearAtk() {
  const float base = ownerData ? ownerData->attack() : 0;
  // This is the bonus alone, without the base: attack 200 with a percentage sum of 0.1 and a flat
  // sum of 15 gives 35. Without owner data just the flat part remains.
  gearAtk = base * GearStatsHandle(GearStatsType::atkP) + GearStatsHandle(GearStatsType::atk);
}
void CharacterEquippedGearHandle::SetGearDefend() {
  const float base = ownerData ? ownerData->defend() : 0;
  gearDefend = base * GearStatsHandle(GearStatsType::defP) + GearStatsHandle(GearStatsType::def);
}
void CharacterEquippedGearHandle::SetGearHp() {
  const float base = ownerData ? ownerData->hp() : 0;
  gearHp = base * GearStatsHandle(GearStatsType::hpP) + GearStatsHandle(GearStatsType::hp);
}

void CharacterEquippedGearHandle::SetUpEquippedGearTypeCount() {
  // Adds to the counts already held, so it has to run once for a filled gear list; a second run
  // would double them.
  for (const auto& gear : equippedGearList) gearEquippedDict[gear->gearSetId] += 1;
}

std::shared_ptr<CharacterEquippedGearHandle::Gear> CharacterEquippedGearHandle::GearExistWithType(GearType type) const {
  // With two pieces of one type the one worn first is returned; null means the type is free.
  for (const auto& gear : equippedGearList) {
    if (gear->gearType == type) return gear;
  }
  return nullptr;
}

int CharacterEquippedGearHandle::GetEquippedGearCount(const std::string& gearId) const {
  int count = 0;
  // The argument is compared with the set id of a piece, not with its instance id, so the result
  // is the number of worn pieces of that set.
  for (const auto& gear : equippedGearList) count += gear->gearSetId == gearId ? 1 : 0;
  return count;
}
