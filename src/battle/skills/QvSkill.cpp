/*
 * Binds a skill to its owner, id and level, then answers reads of the tuning numbers those select,
 * from the skill's own record, the gear tables or the owner's mythos. SkillSetup has to run before
 * these reads, as they depend on the id, level and owner it stores. Value terms work on top of
 * that: ModifierSetup or SetValuePerLevel fixes a percentage from the skill's level, and GetValue
 * multiplies it with one stat of a unit. Lookups that find nothing give 0 or an empty list, so a
 * caller cannot tell missing data from a real zero.
 */
#include "battle/skills/QvSkill.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvAffiliationSkill.h"
#include "battle/skills/passives/QvMindSkill.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "rules/general/EnumText.h"
#include "rules/general/GameState.h"

void QvSkill::SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) {
  int bonus = 0;
  for (auto& provider : m_SkillLvAction) {
    if (provider) bonus = provider();
  }
  _skillID = std::move(skillID);
  _owner = owner;
  _skillLevel = std::clamp(skillLevel + bonus, 1, MaxSkillLv);
  battleManager = BattleManager::instance();
  // Lists that are already present are kept: a second set-up changes owner, id and level but does
  // not reload the values.
  if (!owner || !owner->charData || !skillLvAndValue.empty()) return;
  const auto* record = owner->charData->GetStaticSkill(_skillID);
  if (!record) return;
  for (const auto& requirement : record->lvUpRequirement) {
    // When two requirements name the same level, the later one replaces the earlier.
    skillLvAndValue.insert_or_assign(requirement.toLv, requirement.skillVals);
  }
}

bool QvSkill::IsThisSkillDisable() {
  CharacterUnitBase* unit = owner();
  if (!unit) return false;
  using PC = Ulmar::Korvex::PlayfabConstants;
  const auto flag = PC::FlagOfSkillType(skillType);
  const auto disabled = static_cast<int32_t>(unit->skillDisable);
  // OR-ing the flag in leaves the mask unchanged only if its bits were already set: mask 5 with
  // flag 4 stays 5 (disabled), while mask 1 with flag 4 becomes 5 (not disabled).
  return (disabled | static_cast<int32_t>(flag)) == disabled;
}

// The level, capped at 7, clamped to 0..(number of lists - 1) is the key of the list; the entry at the
// index is clamped to the list. No lists, no list under that key or an empty one: 0.
float QvSkill::GetSkillValue(int index) const {
  if (skillLvAndValue.empty()) return 0;
  const int level = std::min(_skillLevel, MaxSkillLv);
  // The number of lists stands in for the highest key, so keys are expected to run from 0 without
  // gaps. With lists under 0, 1 and 2, level 5 reads key 2.
  const int key = std::clamp(level, 0, static_cast<int>(skillLvAndValue.size()) - 1);
  const std::vector<float>* values = skillLvAndValue.Find(key);
  if (!values || values->empty()) return 0;
  const int at = std::clamp(index, 0, static_cast<int>(values->size()) - 1);
  return (*values)[static_cast<size_t>(at)];
}

// The gear key is the id before its first "_", capital S removed: "GS000002_skill2" is gear "G000002".
std::vector<float> QvSkill::GetGearSkillValue() const {
  // An id without "_" is used whole, because substr then runs to the end.
  std::string key = _skillID.substr(0, _skillID.find('_'));
  std::erase(key, 'S');
  const auto* gear = GameState::CurrentPool().StaticGears().Find(key);
  if (!gear || !*gear) return {};
  for (const auto& entry : (*gear)->gearSetSkill) {
    // The gear is found by the shortened key, but its entry has to match the full id.
    if (entry.effectId == _skillID) return entry.skillValue;
  }
  return {};
}

// A parameter list shorter than the breakthrough level gives its last entry.
float QvSkill::GetMythosSkillValue(int index) const {
  CharacterUnitBase* unit = owner();
  if (!unit || !unit->equippedMythos || !unit->equippedMythos->mythosData) return 0;
  const auto& mythos = *unit->equippedMythos->mythosData;
  const auto* found = GameState::CurrentPool().StaticMythoses().Find(mythos.mythosId);
  if (!found || !*found || (*found)->skillValue.empty()) return 0;
  const auto& values = (*found)->skillValue;
  // The index picks the skill value and the breakthrough level picks the entry inside it; both are
  // clamped, so an index past the end reads the last value.
  const auto& parm = values[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))].parm;
  if (parm.empty()) return 0;
  const int at = std::clamp(mythos.breakthroughLv, 0, static_cast<int>(parm.size()) - 1);
  return parm[static_cast<size_t>(at)];
}

const std::string& QvSkill::SkillID() {
  // The placeholder is written into the id itself, so later reads of the member see "null" too,
  // and the text key becomes "CharacterSKill/null_Name".
  if (_skillID.empty()) _skillID = "null";
  return _skillID;
}

const std::string& QvSkill::SkillName() {
  // The flag, not the text, marks the lookup as done, so an empty translation is not looked up
  // again. Ask only after SkillSetup: an id bound later does not refresh the kept name.
  if (!_nameLooked) {
    _skillname = engine::Localization::Main().Translate("CharacterSKill/" + SkillID() + "_Name");
    _nameLooked = true;
  }
  return _skillname;
}

const std::string& QvSkill::SkillDesc() {
  if (!_descLooked) {
    _skillDesc = engine::Localization::Main().Translate("CharacterSKill/" + SkillID() + "_Desc");
    _descLooked = true;
  }
  return _skillDesc;
}

void QvSkill::AnimGroupAndName::SetUpAudioStartTime() {
  if (audioClip.empty()) return;
  const auto bytes = engine::Assets::Main().Read(audioClip);
  // A sound that cannot be read, here or in the catch below, leaves clipStartTime at the value it
  // had.
  if (!bytes) return;
  try {
    const auto clip = engine::AudioClip::FromWav(
        std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), audioClip);
    clipStartTime = ExtensionTools::GetFirstSoundTime(clip.get());
  } catch (const engine::AudioError& error) {
    engine::Log::Error(std::string("unreadable sound ") + audioClip + ": " + error.what());
  }
}

// ---- Value terms ----------------------------------------------------------------------------------------

void QvSkillValueBase::ModifierSetup(QvSkill* skill) {
  // The base call stores the skill, which SetValuePerLevel later consults for the level.
  QvModifier::ModifierSetup(skill);
  if (!valuePerLevel.empty() && skill) {
    const int at = std::clamp(skill->skillLevel(), 0, static_cast<int>(valuePerLevel.size()) - 1);
    percentage = valuePerLevel[static_cast<size_t>(at)];
  }
}

void QvSkillValueBase::SetValuePerLevel(std::vector<float> values) {
  valuePerLevel = std::move(values);
  if (valuePerLevel.empty()) return;
  // A term that is not bound to a skill yet counts as level 1 and takes the first entry.
  const int level = skill ? skill->skillLevel() : 1;
  const int at = std::clamp(level - 1, 0, static_cast<int>(valuePerLevel.size()) - 1);
  percentage = valuePerLevel[static_cast<size_t>(at)];
}

float QvSkillValueBase::TryeParseObject(const std::any& value) {
  // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches the
  // exact type: a boxed double or long ends in the error below.
  if (const int* asInt = std::any_cast<int>(&value)) return static_cast<float>(*asInt);
  if (const float* asFloat = std::any_cast<float>(&value)) return *asFloat;
  engine::Log::Error("object is not type of int/float");
  return 0;
}

float QvSkillValueBase::GetValue(CharacterUnitBase* unit, bool) {
  using Ref = BattleViewEnum::RefCharacterState;
  if (!unit) return 0;
  // A failed read is logged and counts as 0, so the other terms a caller adds up, as the heal
  // skill does, still count.
  auto unreadable = [&](const std::string& failure) {
    engine::Log::Error(engine::Format("{0} ({1}) do not have function {2} : {3}", unit->GetNode()->Name(),
                                      unit->characterBattleId, EnumText(refValueType), failure));
    return 0.0f;
  };
  std::any read;
  try {
    switch (refValueType) {
      case Ref::GetOriMaxHp:
        read = unit->GetOriMaxHp();
        break;
      case Ref::GetHpMax:
        read = unit->GetHpMax();
        break;
      case Ref::GetDefend:
        read = unit->GetDefend();
        break;
      case Ref::GetAttack:
        read = unit->GetAttack();
        break;
      case Ref::GetSpeed:
        read = unit->GetSpeed();
        break;
      case Ref::GetBuffCount:
        read = unit->GetBuffCount();
        break;
      case Ref::GetDebuffCount:
        read = unit->GetDebuffCount();
        break;
      default:
        // These names are properties or take an argument: the unit has no query of that form.
        return unreadable("no query of that name");
    }
  } catch (const std::exception& failure) {
    return unreadable(failure.what());
  }
  const float base = TryeParseObject(read);
  float p = percentage;
  for (const auto& term : qvSkillValueModifiers) {
    const auto held = unit->GetStatuses(term.status);
    if (held.empty()) break;
    // Stacks are summed over every held status of that kind before the cap is applied.
    int total = 0;
    for (QvStatusBase* status : held) total += status->stackCount;
    if (total < 1) continue;
    const int times = std::min(total, term.maxStack);
    // Each stack works on the running value, so the order of mixed additive and multiplying
    // modifiers matters. From p = 1 with percentage 0.5, maxStack 3 and five stacks held, adding
    // gives 2.5 and multiplying gives 3.375.
    for (int i = 0; i < times; ++i) p = term.isMul ? p * (1 + term.percentage) : p + term.percentage;
  }
  return base * p;
}

DEFINE_DESCRIPTION(QvSkill::AnimGroupAndName)
DEFINE_DESCRIPTION(QvSkill)
DEFINE_DESCRIPTION(QvPassiveSkill)
DEFINE_DESCRIPTION(QvModifier)
DEFINE_DESCRIPTION(QvSkillValueBase::QvSkillValueModifier)
DEFINE_DESCRIPTION(QvSkillValueBase)
DEFINE_DESCRIPTION(SkillAndSkillLevel)
