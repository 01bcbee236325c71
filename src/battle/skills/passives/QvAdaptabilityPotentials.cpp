/*
 * Gives a whole side colour-based changes to the damage it deals or takes. QvPSColourPotential
 * files one shared object with each surviving teammate and remembers their battle ids, so that the
 * death event can take it off again. QvPSCommonAdaptability instead makes separate modifier
 * objects per unit and colour pair and stores them by colour. Both start from SetupMindSkill and
 * register nothing unless the skill is effective. The shared object is asked by kind, so its value
 * methods compare that kind with the configured colour.
 */
#include "battle/skills/passives/QvAdaptabilityPotentials.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/passives/QvAdaptabilityModifiers.h"

namespace {
using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;

GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}

// Count stands for no match: a colour outside the five maps to it, so a query for a real colour
// kind never equals it and the value stays 0.
ModifierKind DamageToKind(ForceColor colour) {
  switch (colour) {
    case ForceColor::Red:
      return ModifierKind::DamageToRedMultiple;
    case ForceColor::Blue:
      return ModifierKind::DamageToBlueMultiple;
    case ForceColor::Green:
      return ModifierKind::DamageToGreenMultiple;
    case ForceColor::Yellow:
      return ModifierKind::DamageToYellowMultiple;
    case ForceColor::Purple:
      return ModifierKind::DamageToPurpleMultiple;
    default:
      return ModifierKind::Count;
  }
}

// The incoming counterpart of DamageToKind, with the same Count fallback. Returning a DamageTo
// kind here would make a resistance answer queries about damage dealt.
ModifierKind DamageFromKind(ForceColor colour) {
  switch (colour) {
    case ForceColor::Red:
      return ModifierKind::DamageFromRedMultiple;
    case ForceColor::Blue:
      return ModifierKind::DamageFromBlueMultiple;
    case ForceColor::Green:
      return ModifierKind::DamageFromGreenMultiple;
    case ForceColor::Yellow:
      return ModifierKind::DamageFromYellowMultiple;
    case ForceColor::Purple:
      return ModifierKind::DamageFromPurpleMultiple;
    default:
      return ModifierKind::Count;
  }
}

// A new colour modifier of one direction, or none for a colour outside Red to Purple.
template <class Red, class Blue, class Green, class Yellow, class Purple>
engine::Pin<PSAdaptabilityModifierBase> MakeColourModifier(ForceColor colour, float val, IModifier*& asModifier) {
  // Runs while the object still has its concrete type, so the conversion to IModifier needs no
  // run-time cast. The Pin is built before the local handle goes away.
  auto make = [&](auto made) -> engine::Pin<PSAdaptabilityModifierBase> {
    made->val = val;
    asModifier = made.get();
    return engine::Pin<PSAdaptabilityModifierBase>(made.get());
  };
  switch (colour) {
    case ForceColor::Red:
      return make(engine::New<Red>());
    case ForceColor::Blue:
      return make(engine::New<Blue>());
    case ForceColor::Green:
      return make(engine::New<Green>());
    case ForceColor::Yellow:
      return make(engine::New<Yellow>());
    case ForceColor::Purple:
      return make(engine::New<Purple>());
    default:
      // Clears the out parameter as well, so the caller never holds an old pointer beside an empty
      // Pin.
      asModifier = nullptr;
      return {};
  }
}
}  // namespace

void QvPSColourPotential::SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked,
                                         bool activated, int slot) {
  QvMindSkill::SetupMindSkill(owner, std::move(skillId), level, unlocked, activated, slot);
  // Asked only after the base setup has been given the level and the unlocked and activated flags.
  // A unit without a team has no allies to register with.
  if (!IsEffective() || !owner || !owner->team()) return;
  if (GameEventSystem* bus = Bus()) {
    bus->RegisterEvent(static_cast<ICharacterDeathBefore*>(this));
    _onBus = true;
  }
  // The same object is registered with each ally, and each battle id is noted so that the modifier
  // can be removed from that unit later.
  for (const auto& ally : owner->team()->GetSurviveCharacters(nullptr, false)) {
    CharacterUnitBase* unit = ally.Get();
    if (!unit) continue;
    unit->RegisterModify(dynamic_cast<IModifier*>(this));
    allBuffedTeammate.push_back(unit->characterBattleId);
  }
}

// Only units listed in allBuffedTeammate are touched. Erasing the id means a second event for the
// same unit finds nothing and does not unregister twice.
void QvPSColourPotential::OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase*) {
  if (!unit) return;
  const auto found = std::find(allBuffedTeammate.begin(), allBuffedTeammate.end(), unit->characterBattleId);
  if (found == allBuffedTeammate.end()) return;
  unit->UnregisterModifier(dynamic_cast<IModifier*>(this));
  allBuffedTeammate.erase(found);
}

void QvPSColourPotential::Unregister() {
  // Makes repeat calls do nothing, and also covers a setup that stopped before joining the bus.
  if (!_onBus) return;
  _onBus = false;
  if (GameEventSystem* bus = Bus()) bus->UnregisterEvent(static_cast<ICharacterDeathBefore*>(this));
}

// One object may be asked for several kinds, so the colour is tested on each query. With
// targetColor Red, DamageToRedMultiple gets damageBuffVal and the other kinds get 0.
float QvPSAdaptability::GetModifyValue(ModifierKind kind) {
  return IsEffective() && kind == DamageToKind(targetColor) ? damageBuffVal : 0;
}

// The same test for incoming damage, against resistColor.
float QvPSResistance::GetModifyValue(ModifierKind kind) {
  return IsEffective() && kind == DamageFromKind(resistColor) ? resistVal : 0;
}

void QvPSCommonAdaptability::SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked,
                                            bool activated, int slot) {
  QvMindSkill::SetupMindSkill(owner, std::move(skillId), level, unlocked, activated, slot);
  if (IsEffective()) RegisterModifier();
}

// Every unit of the side, living or not, gets modifier objects of its own.
void QvPSCommonAdaptability::RegisterModifier() {
  CharacterUnitBase* mine = owner();
  if (!mine || !mine->team()) return;
  // The number of objects is units times pairs: 3 units and 2 outgoing pairs make 6, each stored
  // in the list of its colour.
  for (const auto& entry : mine->team()->GetTeamCharacter()) {
    CharacterUnitBase* unit = entry.Get();
    if (!unit) continue;
    for (const auto& pair : toEnemyDamageIncPairs) {
      auto& list = dmgToEnemyModifierDict[pair.forceColor];
      // Filled in by MakeColourModifier. RegisterModify is given this IModifier view, while the
      // list keeps the Pin to the same object.
      IModifier* modifier = nullptr;
      auto made = MakeColourModifier<PSAdaptabilityDamageToRedModifier, PSAdaptabilityDamageToBlueModifier,
                                     PSAdaptabilityDamageToGreenModifier, PSAdaptabilityDamageToYellowModifier,
                                     PSAdaptabilityDamageToPurpleModifier>(pair.forceColor, pair.val, modifier);
      // A pair with a colour outside the five is skipped, and the remaining pairs still apply.
      if (!made) continue;
      unit->RegisterModify(modifier);
      list.push_back(std::move(made));
    }
    // The same steps for damage taken. The value is passed on with its sign unchanged, so it takes
    // a negative one to lower the damage.
    for (const auto& pair : fromEnemyDamageDecPairs) {
      auto& list = dmgFromEnemyModifierDict[pair.forceColor];
      IModifier* modifier = nullptr;
      auto made = MakeColourModifier<PSAdaptabilityDamageFromRedModifier, PSAdaptabilityDamageFromBlueModifier,
                                     PSAdaptabilityDamageFromGreenModifier, PSAdaptabilityDamageFromYellowModifier,
                                     PSAdaptabilityDamageFromPurpleModifier>(pair.forceColor, pair.val, modifier);
      if (!made) continue;
      unit->RegisterModify(modifier);
      list.push_back(std::move(made));
    }
  }
}

DEFINE_DESCRIPTION(QvPSColourPotential)
DEFINE_DESCRIPTION(QvPSAdaptability)
DEFINE_DESCRIPTION(QvPSResistance)
DEFINE_DESCRIPTION(PSCommonAdaptabilityPair)
DEFINE_DESCRIPTION(QvPSCommonAdaptability)
