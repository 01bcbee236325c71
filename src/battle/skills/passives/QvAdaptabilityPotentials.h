// The colour potentials of the mind tree. A single-colour adaptability makes the owner's whole side deal
// more to one colour, a resistance makes it take less (or more: the value's sign) from one colour; both
// file themselves on each living ally at set-up and leave a unit about to die. The paired form gives every
// unit of the side its own colour modifiers for the whole battle.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "battle/skills/passives/QvAdaptabilityModifiers.h"
#include "battle/skills/passives/QvMindSkill.h"
#include "core/character/Modifiers.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/object/Object.h"

// What adaptability and resistance share: the filing on the side and the leaving at a death.
class QvPSColourPotential : public QvMindSkill, public ICharacterDeathBefore {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  void SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked, bool activated,
                      int slot) override;
  void OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase* killer) override;
  // Leaves the bus only: the modifiers stay on the surviving allies.
  void Unregister() override;
  std::vector<std::string> allBuffedTeammate;
  DESCRIBE(QvPSColourPotential, QvMindSkill)

 private:
  bool _onBus = false;
};

class QvPSAdaptability : public QvPSColourPotential,
                         public IDamageToRedMultipleModifier,
                         public IDamageToBlueMultipleModifier,
                         public IDamageToGreenMultipleModifier,
                         public IDamageToPurpleMultipleModifier,
                         public IDamageToYellowMultipleModifier {
 public:
  float GetModifyValue(ModifierKind kind) override;
  float damageBuffVal = 0.2f;
  ForceColor targetColor = ForceColor::None;
  DESCRIBE(QvPSAdaptability, QvPSColourPotential, damageBuffVal, targetColor)
};

class QvPSResistance : public QvPSColourPotential,
                       public IDamageFromRedMultipleModifier,
                       public IDamageFromBlueMultipleModifier,
                       public IDamageFromGreenMultipleModifier,
                       public IDamageFromPurpleMultipleModifier,
                       public IDamageFromYellowMultipleModifier {
 public:
  float GetModifyValue(ModifierKind kind) override;
  float resistVal = 0.2f;
  ForceColor resistColor = ForceColor::None;
  DESCRIBE(QvPSResistance, QvPSColourPotential, resistVal, resistColor)
};

struct PSCommonAdaptabilityPair {
  Ulmar::Korvex::PlayfabConstants::ForceColor forceColor = Ulmar::Korvex::PlayfabConstants::ForceColor::None;
  float val = 0;
  DESCRIBE_STRUCT(PSCommonAdaptabilityPair, forceColor, val)
};

class QvPSCommonAdaptability : public QvMindSkill {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  void SetupMindSkill(CharacterUnitBase* owner, std::string skillId, int level, bool unlocked, bool activated,
                      int slot) override;
  void RegisterModifier();
  std::vector<PSCommonAdaptabilityPair> toEnemyDamageIncPairs;
  std::vector<PSCommonAdaptabilityPair> fromEnemyDamageDecPairs;
  std::map<ForceColor, std::vector<engine::Pin<PSAdaptabilityModifierBase>>> dmgToEnemyModifierDict;
  std::map<ForceColor, std::vector<engine::Pin<PSAdaptabilityModifierBase>>> dmgFromEnemyModifierDict;
  DESCRIBE(QvPSCommonAdaptability, QvMindSkill, toEnemyDamageIncPairs, fromEnemyDamageDecPairs)
};
