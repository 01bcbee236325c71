// A battle of real kits: the battle fixture's two sides and scripted figures, with each character's
// skills made from its content templates and its tuning values given per level, as the tables give
// them. Slots without a template fall back to the fixture's test strikes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../battle/BattleFixture.h"
#include "battle/characters/common/KitTemplates.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Template.h"

namespace kit_test {

using namespace battle_test;
using StatusEnum = BattleViewEnum::StatusEnum;
using StatusType = BattleViewEnum::StatusType;

// The key of the value list that a skill level reads: the level (at most 7) clamped to 0..(lists - 1).
// The tables file one list under each level 1 to 7, so level 7 reads the list under 6.
inline int ValueKey(int level, size_t lists) {
  return std::clamp(std::min(level, 7), 0, static_cast<int>(lists) - 1);
}

// The values of one skill, as the tables file them under levels 1 to 7: the same list under every level,
// or a list under a given level.
struct KitValues {
  std::vector<float> all;
  std::map<int, std::vector<float>> byLevel;
};

class KitBattle : public BattleWorld {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(engine::Assets::DefaultFolder(), &error)) << error;
  }
  static void TearDownTestSuite() {
    engine::Assets::Main().Unmount();
    engine::Template::ForgetAll();
  }

  void MakeKitBattle(int seed = 7) {
    MakeBattle(seed);
    kit::InstallCharacterSkillTemplates();
    // Figures that also play the kits' attack, rage and soul animations, each with one of every key.
    BattleAssets::UnitMaker plain = BattleAssets::Unit();
    BattleAssets::Unit() = [plain](engine::Node* parent, const std::string& unitTemplate) {
      engine::Node* unit = plain(parent, unitTemplate);
      if (auto* figure = unit ? unit->GetComponent<ScriptedFigure>() : nullptr) {
        const ScriptedFigure::Clip cast{1.0f,
                                        {{0.1f, "event_ActCharVFX"},
                                         {0.2f, "event_HitCharVFX"},
                                         {0.2f, "event_Damage"},
                                         {0.3f, "event_Hurt"},
                                         {0.6f, "event_End"}}};
        const ScriptedFigure::Clip still = figure->clips["idle"];
        const ScriptedFigure::Clip hurt = figure->clips["hurt"];
        for (const char* look : {"", "B", "C"}) {
          for (const char* name : {"attack", "rage", "soul", "skill3", "skill4", "defend"})
            figure->clips[name + std::string(look)] = cast;
          figure->clips["idle" + std::string(look)] = still;
          figure->clips["hurt" + std::string(look)] = hurt;
          figure->clips["transform" + std::string(look)] = still;
        }
      }
      return unit;
    };
    // Effects are empty objects here: the kits' rules are under test, not their pictures.
    BattleAssets::Effect() = [this](engine::Node* parent, const std::string& path) -> engine::Node* {
      if (!parent) return nullptr;
      engine::Node* made = parent->AddChild(path);
      if (auto part = effectParts.find(path); part != effectParts.end()) part->second(made);
      return made;
    };
  }

  // A character with the given slots; a slot listed in `values` gets those tuning values.
  void KitCharacter(int number, float hp, float atk, float def, float spd, std::vector<SkillType> slots,
                    std::map<SkillType, KitValues> values = {}) {
    std::vector<SkillSpec> specs;
    for (SkillType slot : slots) specs.push_back({slot, RoleOf(slot)});
    Character(number, hp, atk, def, spd, specs);
    auto& record = *statics.at("Char_" + std::to_string(number));
    for (auto& skill : record.skill) {
      for (const auto& [slot, given] : values) {
        if (!skill.skillId.ends_with("_" + EnumText(slot))) continue;
        for (int level = 1; level <= 7; ++level) {
          Ulmar::Korvex::StaticData::CharacterStaticData::SkillLvUpRequirement entry;
          entry.toLv = level;
          entry.skillVals = given.byLevel.contains(level) ? given.byLevel.at(level) : given.all;
          skill.lvUpRequirement.push_back(entry);
        }
      }
    }
  }

  // Every skill of the model at one level, as the player's records give it.
  void SkillLevels(Data::CharacterBaseData& model, int level) {
    auto& skills = model.GetAllSkill();
    skills.clear();
    for (const auto& skill : model.staticData->skill) skills.emplace_back(skill.skillId, level);
  }

  // A status of a kind held by a unit, with stacks (a plain status: kits read it by its kind).
  QvStatusBase* GiveStatus(CharacterUnitBase* unit, StatusEnum kind, int stacks, StatusType type = StatusType::Debuff,
                           int turns = 3) {
    auto status = engine::New<QvStatusBase>();
    status->status = kind;
    status->statusType = type;
    status->stackCount = stacks;
    status->isPlural = true;
    QvStatusBase* raw = status.get();
    director->PinForBattle(raw);
    raw->SetHolder(unit, turns);
    return raw;
  }

  // A shield of `value` on the unit: its armour.
  QvShieldStatus* GiveShield(CharacterUnitBase* unit, float value, int turns = 3) {
    auto shield = engine::New<QvShieldStatus>();
    shield->StatusSetup({});
    shield->StatusValueSetup(value);
    QvShieldStatus* raw = shield.get();
    director->PinForBattle(raw);
    raw->SetHolder(unit, turns);
    return raw;
  }

  // A hit from one unit on another through the whole damage path, as a skill's hit makes it.
  QvDamageDataPtr Hit(CharacterUnitBase* attacker, CharacterUnitBase* target, float damage, bool critical = false,
                      QvSkill* skill = nullptr) {
    auto record = std::make_shared<QvDamageData>();
    record->skill = skill;
    record->atkSrc = attacker;
    record->target = target;
    record->hitType = critical ? BattleViewEnum::HitType::Critical : BattleViewEnum::HitType::Normal;
    record->originDamage = record->finalReceiveDamage = damage;
    target->ReceiveDamage(record, false);
    target->CheckDead(attacker);
    return record;
  }

  // Steps until the predicate holds; false when it does not within `seconds` of battle time.
  template <class F>
  bool StepUntil(F&& done, double seconds = 60) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  template <class T>
  T* Script(CharacterUnitBase* unit, SkillType slot) {
    if (auto* active = unit->GetActiveSkill(slot)) return dynamic_cast<T*>(active);
    return dynamic_cast<T*>(unit->GetPassiveSkill(slot));
  }

  // What an effect object of a path carries (its components), for the kits that drive their effects.
  std::map<std::string, std::function<void(engine::Node*)>> effectParts;

 private:
  static BattleViewEnum::SkillType RoleOf(SkillType slot) {
    using Role = BattleViewEnum::SkillType;
    switch (slot) {
      case SkillType::BasicAttack:
        return Role::BasicAttack;
      case SkillType::Rage:
        return Role::Rage;
      case SkillType::SoulSkill:
        return Role::SoulSkill;
      default:
        return static_cast<int>(slot) >= 20 && static_cast<int>(slot) <= 23 ? Role::ExtraAction : Role::Passive;
    }
  }
};

// One kit at slot 0 beside an ally at slot 1, against two dummies.
class KitBesideAllyBattle : public KitBattle {
 protected:
  void Build(int number, std::vector<SkillType> slots, std::map<SkillType, KitValues> values = {}) {
    MakeKitBattle();
    KitCharacter(number, 10000, 100, 0, 100, slots, values);
    Character(90, 100000, 10, 0, 10);
    SetUpBattle(Side({{Enemy(number), 0}, {Enemy(90), 1}}), {Side({{Enemy(90), 0}, {Enemy(90), 1}})});
    director->InitNewGame();
    ASSERT_TRUE(StepUntil([&] { return Unit(director->enemyTeam.Get(), 1) != nullptr; }));
    hero = Unit(director->playerTeam.Get(), 0);
    ally = Unit(director->playerTeam.Get(), 1);
    foe = Unit(director->enemyTeam.Get(), 0);
  }
  CharacterUnitBase* hero = nullptr;
  CharacterUnitBase* ally = nullptr;
  CharacterUnitBase* foe = nullptr;
};

}  // namespace kit_test
