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

class CardStatusCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject&) override { return true; }
  std::vector<std::string> statusTypes;
  bool statusExcept = false;
  DESCRIBE(CardStatusCondition, TargetCondition, statusTypes, statusExcept)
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

 protected:
  // The unit's HP figure equals the first of its side's living, unstealthed units ordered by it.
  bool Ranks(const ConditionSubject& subject, bool highest) const;
};

class LowHpCondition : public HighestHpCondition {
 public:
  bool Match(const ConditionSubject& subject) override { return Ranks(subject, false); }
  DESCRIBE(LowHpCondition, HighestHpCondition)
};

// Its list and count are read but not consulted: any unit fits.
class HighestStatusCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject& subject) override { return subject.unit != nullptr; }
  std::vector<std::string> targetTypes;
  int stackCount = 999;
  DESCRIBE(HighestStatusCondition, TargetCondition, targetTypes, stackCount)
};

class StatusTargetCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject& subject) override;
  // Status class names and the values 0 is compared with (`_compare` is the one of rules/general/Common.h).
  std::map<std::string, int> _statusTypeDict;
  CompareOperation _compare = CompareOperation::None;
  DESCRIBE(StatusTargetCondition, TargetCondition)
};

class StatusCountTargetCondition : public TargetCondition {
 public:
  void Setup(const nlohmann::ordered_json& node) override;
  bool Match(const ConditionSubject&) override { return false; }
  std::map<std::string, int> _statusTypeDict;
  bool _buff = false;
  bool _debuff = false;
  int _count = 1;
  CompareOperation _compare = CompareOperation::None;
  DESCRIBE(StatusCountTargetCondition, TargetCondition, _buff, _debuff, _count)
};
