/*
 * Turns a JSON object into a filter object and answers whether a unit or a card passes it. The
 * factory looks the class up by name in the type registry, makes an instance and hands it the
 * whole node, from which each class reads its own keys. Keys that are missing or of the wrong kind
 * are passed over, so a badly written node gives a weaker filter, not an error. The HP and attack
 * filters measure the side afresh at each question and keep no result between calls.
 */
#include "battle/skills/TargetCondition.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "core/character/CharacterData.h"
#include "legacy/model/CardData.h"
#include "platform/base/Log.h"
#include "platform/reflect/Types.h"

namespace {
using Json = nlohmann::ordered_json;

// True just for a number that converts to 1. A JSON true is not a number to this library, so it
// reads as false here, as does a missing key.
bool Flag(const Json& node, const char* key) {
  const auto found = node.find(key);
  return found != node.end() && found->is_number() && found->get<int>() == 1;
}

// The status class of that name; none for a name that is no status class.
StatusClass StatusClassNamed(const std::string& name) {
  return engine::FindType(name, &QvStatusBase::StaticType());
}

// The status classes an array of class names names, in order; names that are no status class are left out.
std::vector<StatusClass> StatusClasses(const Json& node, const char* key) {
  std::vector<StatusClass> classes;
  const auto found = node.find(key);
  if (found == node.end() || !found->is_array()) return classes;
  for (const Json& entry : *found) {
    if (!entry.is_string()) continue;
    if (StatusClass type = StatusClassNamed(entry.get<std::string>())) classes.push_back(type);
  }
  return classes;
}

CompareOperation Compare(const Json& node) {
  const auto found = node.find("compare");
  // A missing or non-numeric "compare" gives None; a number becomes the enum value with that
  // underlying number.
  return found != node.end() && found->is_number() ? static_cast<CompareOperation>(found->get<int>())
                                                   : CompareOperation::None;
}

// The living, unstealthed units of the unit's side.
UnitList SideOf(const CharacterUnitBase* unit) {
  // Without a unit or a team the list is empty, which makes the ranking conditions answer false.
  TeamController* team = unit ? unit->team() : nullptr;
  return team ? team->GetSurviveCharacters(nullptr, false) : UnitList{};
}

// The unit's HP (or HP share) equals the first of its side's living, unstealthed units ordered by it: ties
// all match.
bool RanksByHp(const ConditionSubject& subject, bool countPercent, bool highest) {
  auto* unit = const_cast<CharacterUnitBase*>(subject.unit);
  if (!unit) return false;
  // The choice of figure can change the winner: with 300 of 1000 HP beside 200 of 400, the second
  // unit is lowest by HP, but the first is lowest by share, 0.3 against 0.5.
  auto figure = [countPercent](CharacterUnitBase* other) {
    return countPercent ? other->hp() / other->GetHpMax() : other->hp();
  };
  bool any = false;
  float first = 0;
  for (const auto& entry : SideOf(unit)) {
    CharacterUnitBase* other = entry.Get();
    if (!other) continue;
    const float value = figure(other);
    // The first unit seeds the value; starting from 0 would make 0 the lowest figure whatever the
    // units have.
    first = !any ? value : (highest ? std::max(first, value) : std::min(first, value));
    any = true;
  }
  // Exact comparison works because both sides come from the same calculation on unchanged units.
  // The unit asked about need not be in the list: a stealthed one is still measured against the
  // listed best.
  return any && figure(unit) == first;
}
}  // namespace

engine::Pin<TargetCondition> TargetCondition::Create(const Json& node) {
  const auto named = node.find("condition");
  // A node without a usable name gives null silently; only a name that resolves to no condition
  // class is logged below.
  if (named == node.end() || !named->is_string() || named->get<std::string>().empty()) return {};
  const std::string name = named->get<std::string>();
  const engine::TypeInfo* type = engine::FindType(name);
  // The type is checked before anything is created, so a name belonging to some unrelated
  // described class never gets an instance.
  if (!type || !type->create || !type->asObject || !type->Is(TargetCondition::StaticType())) {
    engine::Log::Error("<color=red>Error</color> no target condition " + name);
    return {};
  }
  engine::Pin<TargetCondition> condition(dynamic_cast<TargetCondition*>(type->asObject(type->create())));
  if (condition) condition->Setup(node);
  return condition;
}

void CardStatusCondition::Setup(const Json& node) {
  statusTypes = StatusClasses(node, "cardStatus");
  statusExcept = Flag(node, "statusExcept");
}

void CharacterIDCondition::Setup(const Json& node) {
  // Emptied first so that a second setup replaces the ids. With no ids left, nothing matches.
  ids.clear();
  if (const auto found = node.find("id"); found != node.end() && found->is_array()) {
    for (const Json& entry : *found) {
      if (entry.is_number()) ids.push_back(entry.get<int>());
    }
  }
}

bool CharacterIDCondition::Match(const ConditionSubject& subject) {
  int id = 0;
  // The unit takes precedence; the card is looked at only when there is no unit.
  if (subject.unit) {
    id = subject.unit->NumberID();
  } else if (subject.card && subject.card->charData) {
    id = subject.card->charData->characterNumID;
  } else {
    return false;
  }
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void ForceColorCondition::Setup(const Json& node) {
  forceColors.clear();
  if (const auto found = node.find("color"); found != node.end() && found->is_array()) {
    for (const Json& entry : *found) {
      if (entry.is_number())
        forceColors.push_back(static_cast<Ulmar::Korvex::PlayfabConstants::ForceColor>(entry.get<int>()));
    }
  }
  colorExcept = Flag(node, "colorExcept");
}

bool ForceColorCondition::Match(const ConditionSubject& subject) {
  Ulmar::Korvex::PlayfabConstants::ForceColor colour{};
  if (subject.unit) {
    colour = subject.unit->ForceColor();
  } else if (subject.card && subject.card->baseCardData()) {
    colour = subject.card->forceColor();
  } else {
    // With neither a unit nor card data there is no colour to judge, and the subject passes,
    // whereas the id condition refuses it.
    return true;
  }
  const bool listed = std::find(forceColors.begin(), forceColors.end(), colour) != forceColors.end();
  // The flag inverts the list. A listed colour passes with the flag off and fails with it on; an
  // empty list therefore refuses every colour when off and accepts every colour when on.
  return listed != colorExcept;
}

bool HighestAttackCondition::Match(const ConditionSubject& subject) {
  auto* unit = const_cast<CharacterUnitBase*>(subject.unit);
  if (!unit) return false;
  float best = 0;
  bool any = false;
  for (const auto& entry : SideOf(unit)) {
    if (CharacterUnitBase* other = entry.Get()) {
      best = any ? std::max(best, other->GetAttack()) : other->GetAttack();
      any = true;
    }
  }
  // Units tied for the highest attack all match. An empty side matches nobody, even a unit whose
  // attack is 0.
  return any && unit->GetAttack() == best;
}

void HighestHpCondition::Setup(const Json& node) {
  countPercent = Flag(node, "countPercent");
}

bool HighestHpCondition::Match(const ConditionSubject& subject) {
  return RanksByHp(subject, countPercent, true);
}

void LowHpCondition::Setup(const Json& node) {
  countPercent = Flag(node, "countPercent");
}

bool LowHpCondition::Match(const ConditionSubject& subject) {
  return RanksByHp(subject, countPercent, false);
}

void HighestStatusCondition::Setup(const Json& node) {
  targetTypes = StatusClasses(node, "statusList");
  // Without a numeric "stackCount" the field keeps the value it had, 999 on a new object.
  if (const auto found = node.find("stackCount"); found != node.end() && found->is_number()) {
    stackCount = found->get<int>();
  }
}

void StatusTargetCondition::Setup(const Json& node) {
  _statusTypeDict.clear();
  if (const auto found = node.find("status"); found != node.end() && found->is_object()) {
    // The object's keys are status class names and its values numbers. A pair is dropped when the
    // value is no number or the name is no status class, without affecting the others.
    for (const auto& [name, value] : found->items()) {
      if (!value.is_number()) continue;
      if (StatusClass type = StatusClassNamed(name)) _statusTypeDict[type] = value.get<int>();
    }
  }
  _compare = Compare(node);
}

bool StatusTargetCondition::Match(const ConditionSubject& subject) {
  if (!subject.unit) return true;
  for (const auto& [name, value] : _statusTypeDict) {
    if (!Common::ConditionOperation(_compare, 0, value)) return false;
  }
  return true;
}

void StatusCountTargetCondition::Setup(const Json& node) {
  _buff = Flag(node, "buff");
  _debuff = Flag(node, "debuff");
  if (const auto found = node.find("count"); found != node.end() && found->is_number()) _count = found->get<int>();
  _compare = Compare(node);
}

DEFINE_DESCRIPTION(TargetCondition)
DEFINE_DESCRIPTION(CardStatusCondition)
DEFINE_DESCRIPTION(CharacterIDCondition)
DEFINE_DESCRIPTION(ForceColorCondition)
DEFINE_DESCRIPTION(HighestAttackCondition)
DEFINE_DESCRIPTION(HighestHpCondition)
DEFINE_DESCRIPTION(LowHpCondition)
DEFINE_DESCRIPTION(HighestStatusCondition)
DEFINE_DESCRIPTION(StatusTargetCondition)
DEFINE_DESCRIPTION(StatusCountTargetCondition)
