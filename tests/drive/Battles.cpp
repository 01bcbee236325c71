#include "Battles.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/engine/side/EnemyData.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/engine/units/KeyedFigure.h"
#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "rules/general/EnumText.h"

namespace drive {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using SkillType = PC::SkillType;
using Pool = Ulmar::Korvex::StaticData::PlayfabStaticDataPool;
using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;
using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;

constexpr double kFrame = 1.0 / 30;
constexpr double kBattleLimit = 3600;  // seconds of battle time before a battle counts as stalled

const char* const kBasic[] = {"skills/Strike", "skills/Volley"};
const char* const kRage[] = {"skills/Blast", "skills/Quake"};

std::vector<KeyedFigure::Clip> Clips() {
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

struct Fighter {
  std::shared_ptr<CharacterStaticData> record;
  std::string basic, rage;
};

class Arena {
 public:
  explicit Arena(uint64_t seed) : random(seed) {}

  // One battle; false when it did not end within the limit.
  bool Play(int index, std::string& digest, int& rounds, bool& won) {
    auto pool = std::make_shared<Pool>();
    auto player = std::make_shared<PlayfabPlayer>();
    Ulmar::Korvex::GameDataRoot::Install(player, pool);
    BattleManager::PresetSeed(static_cast<int32_t>(random.NextUInt() & 0x7fffffff));
    engine::Scene* scene = engine::World::Main().NewScene("Battle" + std::to_string(index));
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

    auto playerSide = Line(true);
    std::vector<std::shared_ptr<Data::BattleWaveData>> waves;
    const int waveCount = 1 + static_cast<int>(random.Range(0, 2));
    for (int w = 0; w < waveCount; ++w) {
      auto wave = std::make_shared<Data::BattleWaveData>();
      wave->team = Line(false);
      waves.push_back(wave);
    }
    auto setup = director->BattleSceneSetup(playerSide, waves);
    for (int i = 0; i < 30 && !setup.IsDone(); ++i) engine::World::Main().Step(kFrame);
    bool ended = false;
    if (setup.IsDone() && !setup.IsFailed()) {
      director->InitNewGame();
      const int frames = static_cast<int>(kBattleLimit / kFrame);
      for (int i = 0; i < frames && !director->outcome; ++i) engine::World::Main().Step(kFrame);
      ended = director->outcome.has_value();
    }
    rounds = director->roundCount;
    won = ended && director->outcome->dungeonResult == PC::DungeonResult::win;
    for (const auto& record : director->battleRecord) {
      const CharacterUnitBase* from = record->atkSrc.Get();
      const CharacterUnitBase* to = record->target.Get();
      digest += std::to_string(from ? from->teamPos + (from->IsSelfTeam() ? 0 : 10) : -1) + ">" +
                std::to_string(to ? to->teamPos + (to->IsSelfTeam() ? 0 : 10) : -1) + ":" +
                std::to_string(static_cast<int64_t>(record->finalReceiveDamage)) + (record->isCrit ? "c" : "") + ";";
    }
    digest += ended ? (won ? "W" : "L") : "S";
    digest += std::to_string(rounds) + "|";
    engine::World::Main().Clear();
    BattleAssets::Reset();
    BattleManager::PresetSeed(std::nullopt);
    Ulmar::Korvex::GameDataRoot::Clear();
    fighters.clear();
    return ended;
  }

 private:
  // A side of one line: one to six random fighters in random slots.
  std::shared_ptr<Data::BattleTeamData> Line(bool player) {
    auto side = std::make_shared<Data::BattleTeamData>();
    std::vector<int> slots = {0, 1, 2, 3, 4, 5};
    const int size = 1 + static_cast<int>(random.Range(0, 6));
    for (int n = 0; n < size; ++n) {
      const int at = static_cast<int>(random.Range(0, static_cast<int>(slots.size())));
      const int slot = slots[static_cast<size_t>(at)];
      slots.erase(slots.begin() + at);
      side->Add(Model(player, slot), slot);
    }
    return side;
  }

  std::shared_ptr<Data::EnemyData> Model(bool player, int slot) {
    const int number = ++lastNumber;
    auto record = std::make_shared<CharacterStaticData>();
    record->characterId = "Char_" + std::to_string(number);
    record->initialStats.hp = random.Range(1500.0f, 4000.0f);
    record->initialStats.atk = random.Range(80.0f, 200.0f);
    record->initialStats.def = random.Range(0.0f, 300.0f);
    record->initialStats.spd = random.Range(80.0f, 130.0f);
    record->initialStats.critChance = random.Range(0.0f, 0.3f);
    record->initialStats.critDmg = 1.5f;
    Fighter fighter{record, kBasic[random.Range(0, 2)], kRage[random.Range(0, 2)]};
    char formatted[8];
    std::snprintf(formatted, sizeof(formatted), "%03d", number);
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
    static_cast<void>(player);
    return model;
  }

  engine::Node* MakeSkill(engine::Node* parent, const std::string& key) {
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
    if (!made) return nullptr;
    return made->Instantiate(parent);
  }

  engine::Random random;
  int lastNumber = 0;
  std::map<std::string, Fighter> fighters;
};

uint64_t Fnv(const std::string& text) {
  uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return hash;
}

struct Run {
  uint64_t digest = 0;
  int stalled = 0, won = 0, lost = 0, rounds = 0, errors = 0;
  double seconds = 0;
};

Run Once(int count, int seed) {
  Run run;
  engine::LogCapture capture;
  const auto start = std::chrono::steady_clock::now();
  std::string all;
  for (int i = 0; i < count; ++i) {
    Arena arena(static_cast<uint64_t>(seed) * 1000003ULL + static_cast<uint64_t>(i));
    std::string digest;
    int rounds = 0;
    bool won = false;
    const bool ended = arena.Play(i, digest, rounds, won);
    if (!ended) {
      ++run.stalled;
      std::fprintf(stderr, "korvex-drive: battle %d of seed %d did not end\n", i, seed);
    } else if (won) {
      ++run.won;
    } else {
      ++run.lost;
    }
    run.rounds += rounds;
    all += digest;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.errors = capture.Count(engine::LogLevel::Error);
  for (const auto& record : capture.Records()) {
    if (record.level == engine::LogLevel::Error) std::fprintf(stderr, "korvex-drive: error: %s\n", record.text.c_str());
  }
  run.digest = Fnv(all);
  return run;
}

}  // namespace

int RunBattles(int count, int seed) {
  const Run first = Once(count, seed);
  const Run second = Once(count, seed);
  for (const Run* run : {&first, &second}) {
    std::printf(
        "korvex-drive: %d battles of seed %d: %d won, %d lost, %d stalled, %d rounds, %d errors, digest %016llx (%.1f "
        "s)\n",
        count, seed, run->won, run->lost, run->stalled, run->rounds, run->errors,
        static_cast<unsigned long long>(run->digest), run->seconds);
  }
  const bool same = first.digest == second.digest;
  if (!same) std::fprintf(stderr, "korvex-drive: the two runs differ\n");
  return first.stalled == 0 && second.stalled == 0 && first.errors == 0 && second.errors == 0 && same ? 0 : 1;
}

}  // namespace drive
