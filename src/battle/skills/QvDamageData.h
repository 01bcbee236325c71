// The record of one hit on one unit. The attacker's damage steps and then the receiver's change it in
// place; the battle keeps every record it received. Records are shared: skills, statuses and the battle's
// record list hold the same object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/BattleViewEnum.h"
#include "platform/base/Format.h"
#include "platform/object/Object.h"

class CharacterUnitBase;
class QvSkill;

class QvDamageData : public std::enable_shared_from_this<QvDamageData> {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;

  engine::Ref<CharacterUnitBase> atkSrc;
  engine::Ref<CharacterUnitBase> target;
  engine::Ref<QvSkill> skill;  // an active skill, a passive or a status's cause skill; may be empty
  float originDamage = 0;
  float transferDamage = 0;
  float armorBlockedDmg = 0;
  float finalReceiveDamage = 0;
  float ignoreDmgRED = 0;
  bool isReceives = false;
  BattleViewEnum::HitType hitType = BattleViewEnum::HitType::None;
  BattleViewEnum::DamageType damageType = BattleViewEnum::DamageType::Normal;
  bool ignoreArmor = false;
  bool isTrueDamage = false;
  bool isIgnoreDef = false;
  bool isCrit = false;
  bool isDodge = false;
  bool enableModify = true;
  int atkSegment = 1;
  int numOfSources = 0;
  std::vector<ForceColor> breakTenacityColor;
  int breakTenacityCount = 1;
  float penetrateVal = 0;
  std::string recordDisplayName;
  std::string modifyContentText;
  // The modification log as it is built, one line per computation step; `modifyContentText` is the whole of it.
  std::string modifyContent;

  // Appends one line of the modification log ("{0}" pattern and arguments).
  template <class... Args>
  void AddModiyContent(std::string_view format, const Args&... args) {
    modifyContent += engine::Format(format, args...);
    modifyContent += '\n';
    modifyContentText = modifyContent;
  }
};

using QvDamageDataPtr = std::shared_ptr<QvDamageData>;
