#include "battle/engine/director/BattleRunner.h"

#include <cstdio>

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/engine/side/EnemyData.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/EnemyUnit.h"
#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "rules/general/EnumText.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;
using SkillType = PC::SkillType;
using Pool = Ulmar::Korvex::StaticData::PlayfabStaticDataPool;
using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;
using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;

constexpr double kFrame = 1.0 / 30;
const char* const kBasic[] = {"skills/Strike", "skills/Volley"};
const char* const kRage[] = {"skills/Blast", "skills/Quake"};
}  // namespace

std::vector<KeyedFigure::Clip> BattleRunner::Clips() {
  using Key = KeyedFigure::Key;
  return {
      {"idle", 1.0f, {}},
      {"hurt", 0.3f, {}},
      {"defend", 0.3f, {}},
      {"attack",
       1.0f,
       {Key{0.1f, "event_Jump", 0, 0.15f, ""}, Key{0.2f, "event_Damage", 0, 0, ""},
        Key{0.35f, "event_ActCharVFX", 0, 0, ""}, Key{0.4f, "event_Hurt", 0, 0, ""},
        Key{0.6f, "event_Jump", 0, 0.15f, ""}, Key{0.8f, "event_End", 0, 0, ""}}},
      {"skill",
       1.4f,
       {Key{0.3f, "event_ActCharVFX", 0, 0, ""}, Key{0.45f, "event_HitCharVFX", 0, 0, ""},
        Key{0.5f, "event_Hurt", 0, 0, ""}, Key{0.8f, "event_Defend", 0, 0, ""}, Key{1.2f, "event_End", 0, 0, ""}}},
  };
}

BattleRunner::Result BattleRunner::Play(double limitSeconds) {
  Result result;
  auto pool = std::make_shared<Pool>();
  auto player = std::make_shared<PlayfabPlayer>();
  Ulmar::Korvex::GameDataRoot::Install(player, pool);
  BattleManager::PresetSeed(static_cast<int32_t>(random.NextUInt() & 0x7fffffff));
  engine::Scene* scene = engine::World::Main().NewScene("Battle");
  engine::Node* root = scene->AddRoot("BattleRoot");
  auto* mine = root->AddChild("PlayerTeam")->AddComponent<TeamController>();
  auto* theirs = root->AddChild("EnemyTeam")->AddComponent<TeamController>();
  theirs->isOpposite = true;
  auto* director = root->AddComponent<BattleManager>();
  director->playerTeam = mine;
  director->enemyTeam = theirs;
  director->charEventManager->Setup(director);
  BattleAssets::Skill() = [this](engine::Node* parent, const std::string& key) { return MakeSkill(parent, key); };
  BattleAssets::Unit() = [](engine::Node* parent, bool enemy) -> CharacterUnitBase* {
    engine::Node* node = parent->AddChild(enemy ? "EnemyUnit(Clone)" : "CharacterUnit(Clone)");
    CharacterUnitBase* unit = enemy ? static_cast<CharacterUnitBase*>(node->AddComponent<EnemyUnit>())
                                    : static_cast<CharacterUnitBase*>(node->AddComponent<CharacterUnit>());
    node->AddComponent<KeyedFigure>()->clips = Clips();
    return unit;
  };

  auto playerSide = Line();
  std::vector<std::shared_ptr<Data::BattleWaveData>> waves;
  const int waveCount = 1 + static_cast<int>(random.Range(0, maxWaves));
  for (int w = 0; w < waveCount; ++w) {
    auto wave = std::make_shared<Data::BattleWaveData>();
    wave->team = Line();
    waves.push_back(wave);
  }
  auto setup = director->BattleSceneSetup(playerSide, waves);
  for (int i = 0; i < 30 && !setup.IsDone(); ++i) engine::World::Main().Step(kFrame);
  if (setup.IsDone() && !setup.IsFailed()) {
    director->InitNewGame();
    const int frames = static_cast<int>(limitSeconds / kFrame);
    int frame = 0;
    for (; frame < frames && !director->outcome; ++frame) engine::World::Main().Step(kFrame);
    result.battleSeconds = frame * kFrame;
    result.ended = director->outcome.has_value();
  }
  result.rounds = director->roundCount;
  result.won = result.ended && director->outcome->dungeonResult == PC::DungeonResult::win;
  for (const auto& record : director->battleRecord) {
    const CharacterUnitBase* from = record->atkSrc.Get();
    const CharacterUnitBase* to = record->target.Get();
    result.digest += std::to_string(from ? from->teamPos + (from->IsSelfTeam() ? 0 : 10) : -1) + ">" +
                     std::to_string(to ? to->teamPos + (to->IsSelfTeam() ? 0 : 10) : -1) + ":" +
                     std::to_string(static_cast<int64_t>(record->finalReceiveDamage)) + (record->isCrit ? "c" : "") +
                     ";";
  }
  result.digest += result.ended ? (result.won ? "W" : "L") : "S";
  result.digest += std::to_string(result.rounds) + "|";
  engine::World::Main().Clear();
  BattleAssets::Reset();
  BattleManager::PresetSeed(std::nullopt);
  Ulmar::Korvex::GameDataRoot::Clear();
  fighters.clear();
  return result;
}

// A side of one line: its units in random slots.
std::shared_ptr<Data::BattleTeamData> BattleRunner::Line() {
  auto side = std::make_shared<Data::BattleTeamData>();
  std::vector<int> slots = {0, 1, 2, 3, 4, 5};
  const int size = sideSize > 0 ? std::min(sideSize, 6) : 1 + static_cast<int>(random.Range(0, 6));
  for (int n = 0; n < size; ++n) {
    const int at = static_cast<int>(random.Range(0, static_cast<int>(slots.size())));
    const int slot = slots[static_cast<size_t>(at)];
    slots.erase(slots.begin() + at);
    side->Add(Model(slot), slot);
  }
  return side;
}

std::shared_ptr<Data::EnemyData> BattleRunner::Model(int slot) {
  const int number = ++lastNumber;
  auto record = std::make_shared<CharacterStaticData>();
  record->characterId = "Char_" + std::to_string(number);
  record->initialStats.hp = random.Range(1500.0f, 4000.0f);
  record->initialStats.atk = random.Range(150.0f, 320.0f);
  record->initialStats.def = random.Range(0.0f, 150.0f);
  record->initialStats.spd = random.Range(80.0f, 130.0f);
  record->initialStats.critChance = random.Range(0.0f, 0.3f);
  record->initialStats.critDmg = 1.5f;
  Fighter fighter{kBasic[random.Range(0, 2)], kRage[random.Range(0, 2)]};
  char formatted[8];
  std::snprintf(formatted, sizeof(formatted), "%03d", number % 1000);
  for (SkillType slotKind : {SkillType::BasicAttack, SkillType::Rage, SkillType::SoulSkill}) {
    CharacterStaticData::Skill skill;
    skill.skillId = std::string("char_") + formatted + "_" + EnumText(slotKind);
    record->skill.push_back(skill);
  }
  fighters[formatted] = fighter;
  DungeonStaticData::Enemy entry;
  entry.enemyId = record->characterId;
  entry.position = slot;
  entry.battleRank = BattleRank::Minion;
  entry.skillBreakthroughLv = -1;
  auto model = std::make_shared<Data::EnemyData>(record, entry, nullptr);
  DungeonStaticData::EnemyOverrideStats stats;
  stats.overrideHp = record->initialStats.hp;
  stats.overrideAtk = record->initialStats.atk;
  stats.overrideDef = record->initialStats.def;
  stats.overrideSpd = record->initialStats.spd;
  stats.overrideCritRateP = record->initialStats.critChance;
  stats.overrideCritDmgP = record->initialStats.critDmg;
  stats.overrideHitChance = 1;
  model->OverrideState(stats);
  return model;
}

engine::Node* BattleRunner::MakeSkill(engine::Node* parent, const std::string& key) {
  const auto at = key.find("/Skill/char_");
  if (at == std::string::npos) return nullptr;
  const std::string formatted = key.substr(at + 12, 3);
  auto fighter = fighters.find(formatted);
  if (fighter == fighters.end()) return nullptr;
  std::string address;
  if (key.find("_BasicAttack.prefab") != std::string::npos) address = fighter->second.basic;
  if (key.find("_Rage.prefab") != std::string::npos) address = fighter->second.rage;
  if (key.find("_SoulSkill.prefab") != std::string::npos) address = "skills/Mend";
  auto made = engine::Template::Find(address);
  return made ? made->Instantiate(parent) : nullptr;
}
