// The shared steps of the mythos skills.
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/QvHealData.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/mythos/MythosSkills.h"
#include "platform/base/Random.h"

namespace {
// Connects a mythos skill to the battle and gives it guarded steps for checks, heals, blows and
// side actions. Bind runs the base set-up, then registers the skill on the event bus and in its
// owner's modifier table, with one flag for each registration made; Unregister follows those flags
// back. The bus is looked up through the BattleManager on each use and is null while there is
// none. The other steps start from owner(), so they give false, an empty list or no action when it
// is missing.
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
}  // namespace

void MythosSkill::Bind(CharacterUnitBase* owner, std::string mythosId, int breakthroughLv, bool bus, bool modifier) {
  QvSkill::SkillSetup(owner, std::move(mythosId), breakthroughLv);
  if (bus) {
    // The base class is no IBattleEvent itself, so the cast crosses to the derived skill's
    // interfaces. A skill with several of them needs IBattleEvent as one shared base, or the cast
    // is ambiguous and gives null.
    if (GameEventSystem* events = Bus(); events && dynamic_cast<IBattleEvent*>(this)) {
      events->RegisterEvent(dynamic_cast<IBattleEvent*>(this));
      _onBus = true;
    }
  }
  if (modifier && owner) {
    if (auto* asModifier = dynamic_cast<IModifier*>(this)) {
      owner->RegisterModify(asModifier);
      _asModifier = true;
    }
  }
}

void MythosSkill::Unregister() {
  if (_onBus) {
    // The flag falls even when the bus is already gone, so a second call does nothing.
    _onBus = false;
    if (GameEventSystem* events = Bus()) events->UnregisterEvent(dynamic_cast<IBattleEvent*>(this));
  }
  if (_asModifier) {
    _asModifier = false;
    if (CharacterUnitBase* unit = owner()) unit->UnregisterModifier(dynamic_cast<IModifier*>(this));
  }
}

bool MythosSkill::Roll(float chance) {
  return engine::Random::Global().Value() <= chance;
}

float MythosSkill::HpShare(CharacterUnitBase* unit) {
  const float max = unit ? unit->GetHpMax() : 0;
  return max > 0 ? unit->hp() / max : 0;
}

bool MythosSkill::IsOwner(const CharacterUnitBase* unit) const {
  const CharacterUnitBase* mine = owner();
  return unit && mine && unit->characterBattleId == mine->characterBattleId;
}

bool MythosSkill::OnOwnerSide(const CharacterUnitBase* unit) const {
  const CharacterUnitBase* mine = owner();
  return unit && mine && unit->IsSelfTeam() == mine->IsSelfTeam();
}

bool MythosSkill::OwnSkill(const QvSkill* skill) const {
  return skill && IsOwner(skill->owner());
}

UnitList MythosSkill::Allies(bool includeStealth) const {
  CharacterUnitBase* mine = owner();
  TeamController* team = mine ? mine->team() : nullptr;
  return team ? team->GetSurviveCharacters(nullptr, includeStealth) : UnitList{};
}

void MythosSkill::HealUnit(CharacterUnitBase* target, float amount) {
  if (!target || !owner()) return;
  auto record = std::make_shared<QvHealData>(owner(), target, amount);
  target->Heal(record, true, 0);
}

// The mythos's own blow: no modifiers, one source more, its number shown; a unit it kills dies at once.
void MythosSkill::ExtraHit(CharacterUnitBase* target, float scale) {
  CharacterUnitBase* mine = owner();
  if (!target || !mine) return;
  auto record = std::make_shared<QvDamageData>();
  record->atkSrc = mine;
  record->target = target;
  record->skill = this;
  // Both figures are set because no modifier step will work out the final one: attack 1000 at
  // scale 0.6 gives 600 in each.
  record->originDamage = record->finalReceiveDamage = mine->GetAttack() * scale;
  record->hitType = BattleViewEnum::HitType::Normal;
  record->ignoreArmor = false;
  record->isTrueDamage = false;
  record->enableModify = false;
  record->numOfSources += 1;
  // Taken before the blow, so a target that was already dead does not go through CheckDead again.
  const bool wasAlive = !target->IsDead();
  target->ReceiveDamage(record, true);
  if (wasAlive) target->CheckDead(mine);
}

void MythosSkill::Prepare(QvAdditionAction* action) {
  if (action) action->AdditionActionSetup(static_cast<QvSkill*>(this));
}

void MythosSkill::Apply(QvAdditionAction* action, CharacterUnitBase* target) {
  if (!action || !target) return;
  action->Active(NewUnitList({engine::Ref<CharacterUnitBase>(target)}));
}

void MythosSkill::FreeValue(QvAddStatusAction* action, float value) {
  if (!action) return;
  // Index 0 points at the single value, which replaces the whole list set before.
  action->freeSetting = true;
  action->freeSettingIndex = 0;
  action->statusValueSetting = {value};
}
