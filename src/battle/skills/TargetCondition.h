// Target conditions: small filters, configured from a JSON object, that say whether a unit or a character
// card fits. `TargetCondition::Create` makes the class that the object's "condition" names. The target
// selection of the skills does not consult them.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/object/Object.h"
#include "rules/general/Common.h"

namespace engine {
struct TypeInfo;
}

class CharacterUnitBase;
namespace legacy {
class GameCardData;
}

// What a condition is asked about: a unit, a card, or nothing.
struct ConditionSubject {
  const CharacterUnitBase* unit = nullptr;
  const legacy::GameCardData* card = nullptr;
};

class TargetCondition : public engine::Object {
 public:
  // The condition the node's "condition" names, set up from the whole node; null without a name, or for a
  // name that is no condition class (logged).
  static engine::Pin<TargetCondition> Create(const nlohmann::ordered_json& node);

  virtual void Setup(const nlohmann::ordered_json& /*node*/) {}
  virtual bool Match(const ConditionSubject& /*subject*/) { return false; }

  DESCRIBE(TargetCondition, engine::Object)
};

// A status class named in a condition's object: the described status type of that name.
using StatusClass = const engine::TypeInfo*;

class CardStatusCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject&) override { return true; }
  std::vector<StatusClass> statusTypes;
  bool statusExcept = false;
  DESCRIBE(CardStatusCondition, TargetCondition, statusExcept)
};

class CharacterIDCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject& subject) override;
  std::vector<int> ids;
  DESCRIBE(CharacterIDCondition, TargetCondition, ids)
};

class ForceColorCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject& subject) override;
  std::vector<Ulmar::Korvex::PlayfabConstants::ForceColor> forceColors;
  bool colorExcept = false;
  DESCRIBE(ForceColorCondition, TargetCondition, forceColors, colorExcept)
};

class HighestAttackCondition : public TargetCondition {
 public:
  bool Match(const ConditionSubject& subject) override;
  DESCRIBE(HighestAttackCondition, TargetCondition)
};

class HighestHpCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject& subject) override;
  bool countPercent = false;
  DESCRIBE(HighestHpCondition, TargetCondition, countPercent)
};

class LowHpCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject& subject) override;
  bool countPercent = false;
  DESCRIBE(LowHpCondition, TargetCondition, countPercent)
};

// Its list and count are read but not consulted: any unit fits.
class HighestStatusCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject& subject) override { return subject.unit != nullptr; }
  std::vector<StatusClass> targetTypes;
  int stackCount = 999;
  DESCRIBE(HighestStatusCondition, TargetCondition, stackCount)
};

class StatusTargetCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject& subject) override;
  // Status classes and the values 0 is compared with (`_compare` is the one of rules/general/Common.h).
  std::map<StatusClass, int> _statusTypeDict;
  CompareOperation _compare = CompareOperation::None;
  DESCRIBE(StatusTargetCondition, TargetCondition)
};

class StatusCountTargetCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject&) override { return false; }
  std::map<StatusClass, int> _statusTypeDict;
  bool _buff = false;
  bool _debuff = false;
  int _count = 1;
  CompareOperation _compare = CompareOperation::None;
  DESCRIBE(StatusCountTargetCondition, TargetCondition, _buff, _debuff, _count)
};
