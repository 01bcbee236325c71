// A battle on the real engine, headless, stepping with a fixed delta: two sides under a director, units
// made from character records, skills made in C++ by their template key, and figures that play scripted
// animations (each key delivered once, in time order). A test reads like its description: two one-line
// teams, a few steps, a number.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../PackedContent.h"
#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/CharacterCommonVFX.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/engine/side/EnemyData.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/CharacterUnitHPBar.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/engine/units/UnitFigure.h"
#include "battle/screen/hud/HpVarietyText.h"
#include "battle/screen/view/GamePlay_View.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiSystem.h"

namespace battle_test {

using PC = Ulmar::Korvex::PlayfabConstants;
using Pool = Ulmar::Korvex::StaticData::PlayfabStaticDataPool;
using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
using SkillType = PC::SkillType;
constexpr double kFrame = 1.0 / 30;

// A scripted figure: animations with a length and keys; keys are delivered once each, in time order.
class ScriptedFigure : public UnitFigure {
 public:
  struct Key {
    float time;
    std::string name;
    float value = 0;
  };
  struct Clip {
    float duration = 1;
    std::vector<Key> keys;
  };

  bool HasAnimation(const std::string& name) const override { return clips.contains(name); }
  float Duration(const std::string& name) const override { return clips.contains(name) ? clips.at(name).duration : 0; }
  int CountEvents(const std::string& name, const std::string& eventName) const override {
    int count = 0;
    if (clips.contains(name)) {
      for (const Key& key : clips.at(name).keys) count += key.name == eventName ? 1 : 0;
    }
    return count;
  }
  void SetAnimation(const std::string& name, bool loop) override {
    if (!clips.contains(name)) throw std::out_of_range("no animation " + name);
    playing = name;
    looping = loop;
    elapsed = 0;
    delivered = 0;
    played.push_back(name);
  }
  void AddAnimation(const std::string& name, bool loop, float) override {
    if (playing.empty() || looping) SetAnimation(name, loop);
  }
  void QueueAnimation(const std::string& name, bool loop, float delay, StartNotice onStart) override {
    const bool starts = playing.empty() || looping;
    AddAnimation(name, loop, delay);
    if (starts && onStart) onStart(name);
  }

  std::map<std::string, Clip> clips;
  std::vector<std::string> played;
  std::string playing;

 protected:
  void Update() override {
    if (playing.empty() || looping) return;
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
    const Clip clip = clips.at(playing);
    const std::string current = playing;
    while (delivered < clip.keys.size() && clip.keys[delivered].time <= elapsed) {
      const Key key = clip.keys[delivered++];
      if (auto* unit = GetComponent<CharacterUnitBase>()) unit->HandleAnimationEvent(key.name, 0, key.value, {});
      if (playing != current) return;  // a replaced animation fires no further keys
    }
  }

 private:
  bool looping = false;
  float elapsed = 0;
  size_t delivered = 0;
};

// A unit object's floating display as the unit templates carry it: a world canvas at scale 0.01 with its alpha
// group, the first-generation bar group and the root of the second-generation display (without its five parts).
inline void GiveDisplay(engine::Node* unitNode) {
  auto* unit = unitNode->GetComponent<CharacterUnitBase>();
  engine::Node* canvas = unitNode->AddChild("HUDCanvas");
  canvas->localScale = {0.01f, 0.01f, 0.01f};
  unit->HUDCanvas = canvas->AddComponent<engine::ui::Canvas>();
  unit->HUDCanvas->space = engine::ui::CanvasSpace::World;
  canvas->AddComponent<engine::ui::CanvasGroup>();
  engine::Node* bar = canvas->AddChild("HPBar");
  unit->hpBarHUD = bar->AddComponent<engine::ui::CanvasGroup>();
  bar->AddComponent<CharacterUnitHPBar>();
  unit->goCharHUDV2Group = canvas->AddChild("CharHUDV2");
}

// A real attack skill whose one value term is `scale` times the caster's attack.
class TestStrike : public QvAttackSkill {
 public:
  float scale = 1;
  std::function<void()> onCast;
  void SkillActive(SharedUnitList targets, bool delay, bool triggerVfx) override {
    if (onCast) onCast();
    QvAttackSkill::SkillActive(std::move(targets), delay, triggerVfx);
  }
  DESCRIBE(TestStrike, QvAttackSkill, scale)
};
DEFINE_INLINE_DESCRIPTION(TestStrike)

struct SkillSpec {
  SkillType slot = SkillType::BasicAttack;
  BattleViewEnum::SkillType role = BattleViewEnum::SkillType::BasicAttack;
  float scale = 1;
  int cost = 5;
};

class BattleWorld : public ::testing::Test {
 protected:
  // The battle's sorting layers are named as the battle view names them, and put back afterwards.
  BattleWorld()
      : pool(std::make_shared<Pool>()),
        player(std::make_shared<PlayfabPlayer>()),
        layersBefore(engine::ui::UiSystem::Main().SortingLayers()) {
    Ulmar::Korvex::GameDataRoot::Install(player, pool);
    GamePlay_View::RegisterSortingLayers();
  }
  ~BattleWorld() override {
    engine::ui::UiSystem::Main().SetSortingLayers(layersBefore);
    engine::World::Main().Clear();
    BattleAssets::Reset();
    BattleManager::PresetSeed(std::nullopt);
    Ulmar::Korvex::GameDataRoot::Clear();
  }

  // The battle's floating numbers: the content's number template, made under a root of the director's own.
  void ShowNumbers() {
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
    director->varietyTextRoot = director->node().AddChild("Numbers");
  }
  // The numbers made so far, in order: the value each shows, its size and the point it stands over.
  struct Number {
    float value;
    float size;
    engine::Node* over;
  };
  std::vector<Number> Numbers() const {
    std::vector<Number> made;
    for (const auto& child : director->varietyTextRoot->Children()) {
      if (auto* text = child->GetComponent<HpVarietyText>())
        made.push_back({text->textValue, child->localScale.x, text->target.Get()});
    }
    return made;
  }

  // The battle scene: a director with its two sides.
  void MakeBattle(int seed = 7) {
    BattleManager::PresetSeed(seed);
    scene = engine::World::Main().NewScene("Battle");
    engine::Node* root = scene->AddRoot("BattleRoot");
    auto* mine = root->AddChild("PlayerTeam")->AddComponent<TeamController>();
    auto* theirs = root->AddChild("EnemyTeam")->AddComponent<TeamController>();
    theirs->isOpposite = true;
    director = BattleAssets::MakePlainDirector(root);
    director->playerTeam = mine;
    director->enemyTeam = theirs;
    director->charEventManager->Setup(director);
    BattleAssets::Skill() = [this](engine::Node* parent, const std::string& key) { return MakeSkill(parent, key); };
    BattleAssets::Unit() = [this](engine::Node* parent, const std::string& unitTemplate) {
      return MakeUnit(parent, unitTemplate);
    };
  }

  // A character record: number, stats and the skills it has (each a TestStrike of that slot).
  void Character(int number, float hp, float atk, float def, float spd, std::vector<SkillSpec> skills = {{}}) {
    auto record = std::make_shared<Ulmar::Korvex::StaticData::CharacterStaticData>();
    record->characterId = "Char_" + std::to_string(number);
    record->initialStats.hp = hp;
    record->initialStats.atk = atk;
    record->initialStats.def = def;
    record->initialStats.spd = spd;
    record->initialStats.critChance = 0;
    record->initialStats.critDmg = 1.5f;
    for (const SkillSpec& spec : skills) {
      Ulmar::Korvex::StaticData::CharacterStaticData::Skill skill;
      char formatted[8];
      std::snprintf(formatted, sizeof(formatted), "%03d", number);
      skill.skillId = std::string("char_") + formatted + "_" + EnumText(spec.slot);
      record->skill.push_back(skill);
      specs[skill.skillId] = spec;
    }
    statics[record->characterId] = record;
  }

  // An enemy model with exactly the record's stats.
  std::shared_ptr<Data::EnemyData> Enemy(int number, int slot = 0, BattleRank rank = BattleRank::Minion) {
    const auto& record = statics.at("Char_" + std::to_string(number));
    DungeonStaticData::Enemy entry;
    entry.enemyId = record->characterId;
    entry.position = slot;
    entry.battleRank = rank;
    entry.skillBreakthroughLv = -1;
    auto model = std::make_shared<Data::EnemyData>(record, entry, nullptr);
    DungeonStaticData::EnemyOverrideStats stats;
    stats.overrideHp = record->initialStats.hp;
    stats.overrideAtk = record->initialStats.atk;
    stats.overrideDef = record->initialStats.def;
    stats.overrideSpd = record->initialStats.spd;
    stats.overrideCritDmgP = record->initialStats.critDmg;
    stats.overrideHitChance = 1;
    model->OverrideState(std::make_shared<DungeonStaticData::EnemyOverrideStats>(stats));
    return model;
  }

  // A side of one line: models by slot.
  static std::shared_ptr<Data::BattleTeamData> Side(
      std::vector<std::pair<std::shared_ptr<Data::CharacterBaseData>, int>> models) {
    auto side = std::make_shared<Data::BattleTeamData>();
    for (auto& [model, slot] : models) side->Add(model, slot);
    return side;
  }

  // Sets the battle up and runs its set-up to the end.
  void SetUpBattle(std::shared_ptr<Data::BattleTeamData> mine,
                   std::vector<std::shared_ptr<Data::BattleTeamData>> waves) {
    std::vector<std::shared_ptr<Data::BattleWaveData>> battleWaves;
    for (auto& wave : waves) {
      auto data = std::make_shared<Data::BattleWaveData>();
      data->team = wave;
      for (auto& model : wave->characters) {
        if (auto enemy = std::dynamic_pointer_cast<Data::EnemyData>(model); enemy && enemy->isBoss)
          data->bossWave = true;
      }
      battleWaves.push_back(data);
    }
    auto task = director->BattleSceneSetup(mine, battleWaves);
    for (int i = 0; i < 10 && !task.IsDone(); ++i) Step();
    ASSERT_TRUE(task.IsDone());
  }

  // Creates a side's units at once (without a battle routine).
  void Place(TeamController* side, std::shared_ptr<Data::BattleTeamData> models) {
    auto task = side->Setup(models, !side->isOpposite);
    for (int i = 0; i < 10 && !task.IsDone(); ++i) Step();
    ASSERT_TRUE(task.IsDone());
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Main().Step(kFrame);
  }
  // Steps until the battle has an outcome; false when it has none after `seconds` of battle time.
  bool RunToEnd(double seconds = 600) {
    const int frames = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < frames && !director->outcome; ++i) Step();
    return director->outcome.has_value();
  }

  CharacterUnitBase* Unit(TeamController* side, int slot) { return side->UnitAt(slot); }

  // Every hit of the battle, as text: attacker, target and damage.
  std::string Digest() const {
    std::string text;
    for (const auto& record : director->battleRecord) {
      text += std::to_string(record->atkSrc ? record->atkSrc->teamPos : -1) + ">" +
              std::to_string(record->target ? record->target->teamPos : -1) + ":" +
              std::to_string(static_cast<int>(record->finalReceiveDamage)) + (record->isCrit ? "c" : "") + ";";
    }
    return text;
  }

  std::shared_ptr<Pool> pool;
  std::shared_ptr<PlayfabPlayer> player;
  std::vector<std::string> layersBefore;
  engine::Scene* scene = nullptr;
  BattleManager* director = nullptr;
  std::map<std::string, std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData>> statics;
  std::map<std::string, SkillSpec> specs;
  std::function<void(TestStrike*)> onSkillMade;

 private:
  engine::Node* MakeUnit(engine::Node* parent, const std::string& unitTemplate) {
    engine::Node* node = BattleAssets::MakePlainUnit(parent, unitTemplate);
    if (!node) return nullptr;
    node->GetComponent<CharacterUnitBase>()->commonVFX =
        node->AddChild("CommonVFX")->AddComponent<CharacterCommonVFX>();
    auto* figure = node->AddComponent<ScriptedFigure>();
    figure->clips["idle"] = {1, {}};
    figure->clips["hurt"] = {0.3f, {}};
    figure->clips["strike"] = {1.0f, {{0.2f, "event_Damage"}, {0.3f, "event_Hurt"}, {0.6f, "event_End"}}};
    return node;
  }

  engine::Node* MakeSkill(engine::Node* parent, const std::string& key) {
    for (const auto& [id, spec] : specs) {
      if (key.find("/" + id + ".prefab") == std::string::npos) continue;
      engine::Node* node = parent->AddChild(id + "(Clone)");
      auto* skill = node->AddComponent<TestStrike>();
      skill->skillType = spec.slot;
      skill->skillClass = spec.role;
      skill->scale = spec.scale;
      skill->cost = spec.cost;
      skill->animName = "strike";
      auto* term = node->AddChild("Damage")->AddComponent<QvSkillValueBase>();
      term->refUnit = BattleViewEnum::ModifyReferenceUnit::Caster;
      term->refValueType = BattleViewEnum::RefCharacterState::GetAttack;
      term->percentage = spec.scale;
      if (onSkillMade) onSkillMade(skill);
      return node;
    }
    return nullptr;
  }
};

}  // namespace battle_test
