/*
 * Plays whole battles in simulated time and reports how they went. Play installs the shared
 * player, table pool, seed and asset hooks, builds a scene with two teams, and fills them from a
 * stored player and stage, from fixed picks, or from random draws. RunToEnd then steps the world
 * until there is an outcome or the time is up, and Finish reads the result before it takes the
 * shared setup down again. The unit builders and the asset hooks meet through members: Model
 * records which templates a unit fights with and MakeSkill looks them up by the number inside the
 * asset path. Random draws come from one sequence, so adding, removing or reordering a draw
 * changes the later ones for the same seed.
 */
#include "battle/engine/director/BattleRunner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/assets/AssetManager.h"
#include "battle/characters/common/KitTemplates.h"
#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/engine/side/EnemyData.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/EnemyUnit.h"
#include "core/character/CharacterData.h"
#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/EnumText.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;
using SkillType = PC::SkillType;
using Pool = Ulmar::Korvex::StaticData::PlayfabStaticDataPool;
using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;
using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;

// Length in seconds of one world step. It also turns the time limit into a frame count and the
// frame count back into seconds, so these stay in agreement if it changes.
constexpr double kFrame = 1.0 / 30;
// Model indexes both arrays with a draw from Range(0, 2), so a template added here is not picked
// until those bounds grow too.
const char* const kBasic[] = {"skills/Strike", "skills/Volley"};
const char* const kRage[] = {"skills/Blast", "skills/Quake"};

// Enemies of the shipped roster stand longer, so that a one-line player side meets a real fight.
constexpr float kEnemyHpFactor = 3;
constexpr int32_t kSeasonedExp = 30000;
// A kit unit's gear: one slot in this many stays empty, one piece in this many is of another set than the rest,
// and each piece rolls this many sub-stats.
constexpr uint32_t kGearSlotsLeftEmpty = 6;
// The stray piece is drawn from the full gear list, which still holds the main piece, so the share
// of pieces that really differ is a little under one in five.
constexpr uint32_t kStrayPieceOneIn = 5;
constexpr int kGearSubStats = 2;

// A minion in a slot with exactly the record's stats (its HP times `hpFactor`), hitting every time.
std::shared_ptr<Data::EnemyData> Enemy(const std::shared_ptr<CharacterStaticData>& record, int slot, float hpFactor) {
  // The stats travel twice: inside the record, and as overrides that pin the final values. A
  // record with 2000 HP and a factor of 3 fights with 6000, while the other stats go through
  // unscaled.
  DungeonStaticData::Enemy entry;
  entry.enemyId = record->characterId;
  entry.position = slot;
  entry.battleRank = BattleRank::Minion;
  entry.skillBreakthroughLv = -1;
  auto model = std::make_shared<Data::EnemyData>(record, entry, nullptr);
  DungeonStaticData::EnemyOverrideStats stats;
  stats.overrideHp = record->initialStats.hp * hpFactor;
  stats.overrideAtk = record->initialStats.atk;
  stats.overrideDef = record->initialStats.def;
  stats.overrideSpd = record->initialStats.spd;
  stats.overrideCritRateP = record->initialStats.critChance;
  stats.overrideCritDmgP = record->initialStats.critDmg;
  stats.overrideHitChance = 1;
  model->OverrideState(std::make_shared<DungeonStaticData::EnemyOverrideStats>(stats));
  return model;
}

// A template by the content address of a battle asset path; an empty object for an effect without one.
engine::Node* TemplateAt(engine::Node* parent, const std::string& key, bool orEmpty) {
  const std::string address = AssetManager::ContentAddress(key);
  // The address is looked up in the packed assets before the template is asked for, so an unpacked
  // key takes the fallback below. With orEmpty that is a bare child named after the key, otherwise
  // null.
  auto made = engine::Assets::Main().Has(address) ? engine::Template::Find(address) : nullptr;
  if (made) return made->Instantiate(parent);
  return orEmpty && parent ? parent->AddChild(key) : nullptr;
}

// The runner's units have no skeleton to show a figure on: their figures' data is not loaded.
engine::Task<std::shared_ptr<const engine::SkeletonData>> NoFigure(std::string) {
  co_return nullptr;
}

// Every packed table, under its kind.
Ulmar::Korvex::StaticData::TitleDataTexts PackedTables() {
  // The file name without its extension must be the name of a table kind; other files are skipped.
  // A missing folder throws from the directory iterator, which Play catches while setting up a
  // stage battle.
  Ulmar::Korvex::StaticData::TitleDataTexts tables;
  const engine::EnumInfo* kinds = engine::reflect::OpsOf<PC::TitleDataType>().enumeration;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::DefaultFolder() / "tables")) {
    if (entry.path().extension() != ".json") continue;
    const auto kind = kinds->Parse(entry.path().stem().string());
    if (!kind) continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    tables.insert_or_assign(static_cast<PC::TitleDataType>(*kind), text.str());
  }
  return tables;
}

// The clips the kits play besides the generic ones, in the looks the kits' units use.
void AddKitClips(std::vector<KeyedFigure::Clip>& clips) {
  using Key = KeyedFigure::Key;
  // One set of events serves every cast clip below. Its last key is at 0.6, inside the clips'
  // length of 1.0.
  const std::vector<Key> cast = {Key{0.1f, "event_ActCharVFX", 0, 0, ""}, Key{0.2f, "event_HitCharVFX", 0, 0, ""},
                                 Key{0.2f, "event_Damage", 0, 0, ""}, Key{0.3f, "event_Hurt", 0, 0, ""},
                                 Key{0.6f, "event_End", 0, 0, ""}};
  for (const char* look : {"", "B", "C"}) {
    for (const char* name : {"attack", "rage", "soul", "skill3", "skill4", "defend"}) {
      // The plain look leaves out attack and defend because Clips() already supplies them, as it
      // does idle and hurt. That look therefore adds rage, soul, skill3, skill4 and transform,
      // while B and C add nine clips each, such as attackB and idleB: 23 in all.
      if (*look || (std::string(name) != "attack" && std::string(name) != "defend"))
        clips.push_back({name + std::string(look), 1.0f, cast});
    }
    if (*look) {
      clips.push_back({"idle" + std::string(look), 1.0f, {}});
      clips.push_back({"hurt" + std::string(look), 0.3f, {}});
    }
    clips.push_back({"transform" + std::string(look), 1.0f, {}});
  }
}
}  // namespace

// The generic set that each unit's figure gets, with or without kits. AddKitClips appends to it
// and counts on attack, defend, idle and hurt being here, so a clip removed from this list is also
// lost to kit units in the plain look.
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

// Once set up, both the staged and the drawn path leave through Finish, which removes what is
// installed here. A setup that fails or does not complete in time skips RunToEnd, so its result
// carries no win and its digest has the S mark.
BattleRunner::Result BattleRunner::Play(double limitSeconds) {
  Result result;
  playing = &result;
  // The player and the pool have to be installed before the tables are loaded, since
  // LoadShippedTables, KitModel and WearGear reach them through GameDataRoot and not through
  // parameters.
  auto pool = std::make_shared<Pool>();
  auto player = std::make_shared<PlayfabPlayer>();
  Ulmar::Korvex::GameDataRoot::Install(player, pool);
  const bool staged = !stagePlayer.empty();
  // A stage battle takes its seed as given, even a negative one, and draws nothing. Otherwise the
  // mask clears the top bit, so the number drawn fits a non-negative int32_t.
  BattleManager::PresetSeed(staged ? stageSeed : static_cast<int32_t>(random.NextUInt() & 0x7fffffff));
  engine::Scene* scene = engine::World::Main().NewScene("Battle");
  engine::Node* root = scene->AddRoot("BattleRoot");
  auto* mine = root->AddChild("PlayerTeam")->AddComponent<TeamController>();
  auto* theirs = root->AddChild("EnemyTeam")->AddComponent<TeamController>();
  theirs->isOpposite = true;
  auto* director = BattleAssets::MakePlainDirector(root);
  director->roundLimit = 30;
  director->playerTeam = mine;
  director->enemyTeam = theirs;
  director->charEventManager->Setup(director);
  std::vector<KeyedFigure::Clip> clips = Clips();
  if (kits) {
    LoadShippedTables();
    AddKitClips(clips);
    // The two hooks differ for a key that is not packed: a skill comes back as null, an effect as
    // an empty node.
    BattleAssets::Skill() = [](engine::Node* parent, const std::string& key) { return TemplateAt(parent, key, false); };
    kit::InstallCharacterSkillTemplates();
    BattleAssets::Effect() = [](engine::Node* parent, const std::string& key) { return TemplateAt(parent, key, true); };
  } else {
    BattleAssets::Skill() = [this](engine::Node* parent, const std::string& key) { return MakeSkill(parent, key); };
  }
  BattleAssets::LoadSkeleton() = &NoFigure;
  // The hooks have to stand before BattleSceneSetup below, so that units made during the setup get
  // their clips. A null from the plain maker is passed on without a figure being added.
  BattleAssets::Unit() = [clips](engine::Node* parent, const std::string& unitTemplate) -> engine::Node* {
    engine::Node* node = BattleAssets::MakePlainUnit(parent, unitTemplate);
    if (node) node->AddComponent<KeyedFigure>()->clips = clips;
    return node;
  };

  if (staged) {
    std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> team;
    std::shared_ptr<DungeonStaticData> stage;
    // Unreadable player data or a missing table folder ends up here as an exception. Team or stage
    // then stays null, the check below logs the ids, and the caller gets an unfinished result
    // instead of a throw.
    try {
      pool->SetTitleData(PackedTables());
      auto data = engine::FromJson<Ulmar::Korvex::PlayfabPlayer::PlayerData>(stagePlayer);
      player->SetPlayerData(data);
      if (auto found = player->Teams().find(stageTeam); found != player->Teams().end()) team = found->second;
      if (auto found = pool->StaticDungeons().find(stageId); found != pool->StaticDungeons().end())
        stage = found->second;
    } catch (const std::exception& problem) {
      engine::Log::Error(std::string("the stage battle cannot be set up: ") + problem.what());
    }
    if (team && stage) {
      auto setup = director->BattleSceneSetup(team, stage, false);
      // The setup is a task that moves on as the world steps. It gets at most 30 steps, one
      // simulated second, and this time is not part of battleSeconds.
      for (int i = 0; i < 30 && !setup.IsDone(); ++i) engine::World::Main().Step(kFrame);
      if (setup.IsDone() && !setup.IsFailed()) RunToEnd(*director, result, limitSeconds);
    } else {
      engine::Log::Error("no team " + stageTeam + " or no stage " + stageId);
    }
    return Finish(*director, result);
  }
  // Fixed lines need the shipped characters, so without kits the picks are ignored and both sides
  // are drawn at random.
  const bool fixedSides = fixed && kits;
  auto playerSide = Line(true, fixedSides ? &fixedPlayer : nullptr);
  std::vector<std::shared_ptr<Data::BattleWaveData>> waves;
  // The draw excludes its upper bound: with maxWaves at 3 it gives 0 to 2, and so one to three
  // waves.
  const int waveCount =
      fixedSides ? static_cast<int>(fixedWaves.size()) : 1 + static_cast<int>(random.Range(0, maxWaves));
  for (int w = 0; w < waveCount; ++w) {
    auto wave = std::make_shared<Data::BattleWaveData>();
    wave->team = Line(false, fixedSides ? &fixedWaves[static_cast<size_t>(w)] : nullptr);
    waves.push_back(wave);
  }
  auto setup = director->BattleSceneSetup(playerSide, waves);
  for (int i = 0; i < 30 && !setup.IsDone(); ++i) engine::World::Main().Step(kFrame);
  if (setup.IsDone() && !setup.IsFailed()) RunToEnd(*director, result, limitSeconds);
  return Finish(*director, result);
}

namespace {
// Counts the units' turns of a battle, hearing it as any listener of the battle does.
struct TurnCounter : ICharacterTurnStart {
  int turns = 0;
  void OnCharacterTurnStart(CharacterUnitBase*) override { ++turns; }
};
}  // namespace

// The counter is registered after InitNewGame, so it hears the turns that start from then on. The
// loop tests the outcome before each step, and onFrame also sees the frame in which the outcome
// appears.
void BattleRunner::RunToEnd(BattleManager& director, Result& result, double limitSeconds) {
  director.InitNewGame();
  TurnCounter counter;
  GameEventSystem* events = director.gameEvent.Get();
  if (events) events->RegisterEvent(&counter);
  // The cast drops a part frame: 60 seconds give 1800 frames, and 0.05 seconds give one.
  const int frames = static_cast<int>(limitSeconds / kFrame);
  int frame = 0;
  for (; frame < frames && !director.outcome; ++frame) {
    engine::World::Main().Step(kFrame);
    if (onFrame) onFrame(director);
  }
  // Simulated time, not time on the clock: 90 steps are 3 seconds however fast they ran.
  result.battleSeconds = frame * kFrame;
  result.ended = director.outcome.has_value();
  // The counter lives on this stack frame and must not stay registered after the return. The
  // stored pointer is compared first, because the director may no longer hold the same event
  // system after the steps, and the old one must then not be touched.
  if (events && director.gameEvent.Get() == events) events->UnregisterEvent(&counter);
  result.turns = counter.turns;
}

// The order matters: whatever the result needs from the director is read first, because the
// director sits in the scene of the world that is cleared next. The hooks are reset as well, one
// of which may hold this runner.
BattleRunner::Result BattleRunner::Finish(BattleManager& director, Result& result) {
  result.rounds = director.roundCount;
  result.hits = static_cast<int>(director.battleRecord.size());
  // Testing ended first keeps an empty outcome from being dereferenced when the battle ran into
  // its time limit.
  result.won = result.ended && director.outcome->dungeonResult == PC::DungeonResult::win;
  result.digest = Digest(director);
  engine::World::Main().Clear();
  BattleAssets::Reset();
  BattleManager::PresetSeed(std::nullopt);
  Ulmar::Korvex::GameDataRoot::Clear();
  // The templates noted by Model belong to one battle. The running number is not set back, so
  // later battles go on with higher ids.
  fighters.clear();
  // It points at a local of Play, so it must not outlast that call.
  playing = nullptr;
  return result;
}

// Writes the battle as one line of text, so that two runs can be compared as strings. A critical
// hit of 153.7 from slot 2 on slot 4 gives "2>4:153c;", and a win at round count 6 ends the line
// with "W6|". Damage loses its fraction, which hides differences below one point.
std::string BattleRunner::Digest(const BattleManager& director) {
  std::string digest;
  for (size_t i = 0; i < director.battleRecord.size(); ++i) {
    const auto& record = director.battleRecord[i];
    // A hit without a noted pair of slots is written as -1>-1, which keeps the number of entries
    // equal to the number of hits.
    const auto [from, to] = i < director.battleRecordSlots.size() ? director.battleRecordSlots[i] : std::pair{-1, -1};
    digest += std::to_string(from) + ">" + std::to_string(to) + ":" +
              std::to_string(static_cast<int64_t>(record->finalReceiveDamage)) + (record->isCrit ? "c" : "") + ";";
  }
  const bool ended = director.outcome.has_value();
  // W is a win, L is any other outcome, and S is a battle that stopped without one.
  digest += ended ? (director.outcome->dungeonResult == PC::DungeonResult::win ? "W" : "L") : "S";
  digest += std::to_string(director.roundCount) + "|";
  return digest;
}

// Passes its arguments to Play through members; a non-empty stagePlayer is what selects the stage
// path there. The kits flag and the reseeded random source stay as set here after the call.
BattleRunner::Result BattleRunner::PlayStage(const std::string& player, const std::string& teamId,
                                             const std::string& stage, int32_t seed, double limitSeconds) {
  stagePlayer = player;
  stageTeam = teamId;
  stageId = stage;
  kits = true;
  // Going through uint32_t first keeps a negative seed from being sign-extended: -1 becomes
  // 4294967295.
  random.Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
  stageSeed = seed;
  Result result = Play(limitSeconds);
  // Without this the next plain Play would run the stage again.
  stagePlayer.clear();
  return result;
}

// The lines stay in force for later calls of Play, and the number of inner lists becomes the
// number of waves. They take effect when kits is on.
void BattleRunner::FixLines(std::vector<Pick> player, std::vector<std::vector<Pick>> waves) {
  fixed = true;
  fixedPlayer = std::move(player);
  fixedWaves = std::move(waves);
}

// A side of one line: its units in random slots, or the given ones.
std::shared_ptr<Data::BattleTeamData> BattleRunner::Line(bool playerSide, const std::vector<Pick>* picks) {
  auto side = std::make_shared<Data::BattleTeamData>();
  if (picks) {
    for (const Pick& pick : *picks) {
      side->Add(KitModel(pick.slot, playerSide, &pick), pick.slot);
      if (playerSide) {
        // The team object is made with the first player unit, because gear is equipped through it.
        // Enemy lines do not get one here.
        if (!side->team) side->team = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Team>();
        WearGear(*side->team, pick.slot);
      }
    }
    return side;
  }
  std::vector<int> slots = {0, 1, 2, 3, 4, 5};
  // A set size is capped at the six slots, so 8 becomes 6. Zero or less means a random size from 1
  // to 6.
  const int size = sideSize > 0 ? std::min(sideSize, 6) : 1 + static_cast<int>(random.Range(0, 6));
  for (int n = 0; n < size; ++n) {
    // Draws from the slots still free, so no two units share one. If index 2 comes up twice, the
    // first unit gets slot 2, and the second gets slot 3 from the remaining 0, 1, 3, 4, 5.
    const int at = static_cast<int>(random.Range(0, static_cast<int>(slots.size())));
    const int slot = slots[static_cast<size_t>(at)];
    slots.erase(slots.begin() + at);
    if (kits) {
      side->Add(KitModel(slot, playerSide), slot);
      if (playerSide) {
        if (!side->team) side->team = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Team>();
        WearGear(*side->team, slot);
      }
    } else {
      side->Add(Model(slot), slot);
    }
  }
  return side;
}

// Invents a character for a battle without kits. Both sides are built this way, so a player unit
// is also an EnemyData here, with an HP factor of 1.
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
  // MakeSkill cuts exactly three characters out of the path, so the number is padded and wrapped
  // to three digits: 7 gives 007, and so does 1007. The character id keeps the full number.
  std::snprintf(formatted, sizeof(formatted), "%03d", number % 1000);
  for (SkillType slotKind : {SkillType::BasicAttack, SkillType::Rage, SkillType::SoulSkill}) {
    CharacterStaticData::Skill skill;
    skill.skillId = std::string("char_") + formatted + "_" + EnumText(slotKind);
    record->skill.push_back(skill);
  }
  // Has to be stored under the same three digits that went into the skill ids, or MakeSkill finds
  // no fighter and returns null.
  fighters[formatted] = fighter;
  return Enemy(record, slot, 1);
}

engine::Node* BattleRunner::MakeSkill(engine::Node* parent, const std::string& key) {
  const auto at = key.find("/Skill/char_");
  if (at == std::string::npos) return nullptr;
  // The searched text is 12 characters long, so the digits start right after it:
  // "/Skill/char_007_Rage.prefab" gives 007.
  const std::string formatted = key.substr(at + 12, 3);
  auto fighter = fighters.find(formatted);
  if (fighter == fighters.end()) return nullptr;
  std::string address;
  if (key.find("_BasicAttack.prefab") != std::string::npos) address = fighter->second.basic;
  if (key.find("_Rage.prefab") != std::string::npos) address = fighter->second.rage;
  // The soul skill is the same for all invented fighters, so Fighter holds no entry for it.
  if (key.find("_SoulSkill.prefab") != std::string::npos) address = "skills/Mend";
  auto made = engine::Template::Find(address);
  return made ? made->Instantiate(parent) : nullptr;
}

void BattleRunner::LoadShippedTables() {
  auto table = [](const char* name) -> std::optional<std::string> {
    std::ifstream file(engine::Assets::DefaultFolder() / "tables" / name);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  };
  // Read and parsed once in a process: the files do not change while it runs, and each battle gets a copy of its
  // own (parsing the character table took half of a headless battle's time).
  static const std::shared_ptr<const Pool> parsed = [&table] {
    // These seven kinds are required, and a missing one throws. The static then counts as not
    // initialised, so the next call tries to read the files again.
    Ulmar::Korvex::StaticData::TitleDataTexts tables;
    for (PC::TitleDataType kind :
         {PC::TitleDataType::CharacterStatic, PC::TitleDataType::MythosStatic,
          PC::TitleDataType::PlayerLvReferenceStatic, PC::TitleDataType::StatsReferenceStatic,
          PC::TitleDataType::GearStatic, PC::TitleDataType::GearStatsStatic, PC::TitleDataType::GearSetSkillStatic}) {
      const auto text = table((EnumText(kind) + ".json").c_str());
      if (!text) throw std::runtime_error("the shipped table " + EnumText(kind) + " is not packed");
      tables.insert_or_assign(kind, *text);
    }
    auto made = std::make_shared<Pool>();
    made->SetTitleData(tables);
    return made;
  }();
  auto& pool = *Ulmar::Korvex::GameDataRoot::Pool();
  pool = *parsed;
  // The id lists are rebuilt from the pool at each load. Draws index into them, so their order
  // decides which character, mythos or gear a given seed picks.
  kitCharacters.clear();
  for (const auto& [id, record] : pool.StaticCharacters()) {
    if (!record || !id.starts_with("Char_")) continue;
    char formatted[16];
    // Turns the id into the folder's number: Char_7 becomes 007. Longer numbers are kept whole,
    // and the buffer has room for any int.
    std::snprintf(formatted, sizeof(formatted), "%03d", std::atoi(id.c_str() + 5));
    // A kit is any skill template of the character: some (100071) fight without a basic attack.
    const std::string folder = std::string("characters/char_") + formatted + "/";
    const bool hasKit = std::any_of(record->skill.begin(), record->skill.end(), [&](const auto& skill) {
      return engine::Assets::Main().Has(folder + skill.skillId);
    });
    if (hasKit) kitCharacters.push_back(id);
  }
  mythosIds.clear();
  for (const auto& [id, record] : pool.StaticMythoses()) mythosIds.push_back(id);
  gearIds.clear();
  for (const auto& [id, record] : pool.StaticGears()) gearIds.push_back(id);
  // A seasoned player: its characters fight at a high player level.
  Ulmar::Korvex::GameDataRoot::Player()->Exp() = kSeasonedExp;
}

// Builds a unit from a shipped character: an owned character for the player side, a strengthened
// minion for the enemy. Needs the tables loaded, and kitCharacters not empty when no pick is
// given. An id that the table lacks throws.
std::shared_ptr<Data::CharacterBaseData> BattleRunner::KitModel(int slot, bool playerSide, const Pick* pick) {
  auto& pool = *Ulmar::Korvex::GameDataRoot::Pool();
  const std::string id =
      pick ? pick->characterId : kitCharacters[random.Below(static_cast<uint32_t>(kitCharacters.size()))];
  const auto* found = pool.StaticCharacters().Find(id);
  if (!found || !*found) throw std::runtime_error("no shipped character " + id);
  auto record = *found;
  if (playing) (playerSide ? playing->playerCharacters : playing->enemyCharacters).push_back(id);
  std::shared_ptr<Data::CharacterBaseData> model;
  if (playerSide) {
    auto own = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Character>(CharacterUtils::InitCharacterData(*record));
    own->classPotential = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Character::ClassPotential>();
    // Unlocks every potential slot listed in the record, whatever group it is in.
    for (const auto& group : record->potentialSkill) {
      for (const auto& entry : group.potentialSkillDatas) own->classPotential->unlockList.push_back(entry.slot);
    }
    if (!mythosIds.empty()) {
      auto mythos = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mythos>();
      mythos->instanceId = "runner-" + std::to_string(++lastNumber);
      mythos->mythosId = mythosIds[random.Below(static_cast<uint32_t>(mythosIds.size()))];
      mythos->breakthroughLv = static_cast<int32_t>(random.Range(0, 5));
      // The character stores just the instance id, so the mythos has to be among the player's
      // under that id. The running number keeps the ids distinct.
      Ulmar::Korvex::GameDataRoot::Player()->Mythoses().insert_or_assign(mythos->instanceId, mythos);
      own->mythosEquiped = mythos->instanceId;
      if (playing) ++playing->withMythos;
    }
    model = std::make_shared<Data::CharacterData>(record, own);
  } else {
    model = Enemy(record, slot, kEnemyHpFactor);
  }
  // This is a reference to the model's own list. It is emptied and refilled from the record, so
  // both sides hold each listed skill once with the level chosen here.
  auto& levels = model->GetAllSkill();
  levels.clear();
  for (const auto& skill : record->skill) {
    // A pick's level above zero goes to all of its skills and saves the draw. Otherwise each skill
    // draws its own level from 1 to 7.
    const int level = pick && pick->skillLevel > 0 ? pick->skillLevel : static_cast<int>(random.Range(1, 8));
    levels.emplace_back(skill.skillId, static_cast<int32_t>(level));
  }
  return model;
}

// Gives the unit in this slot up to four pieces, one for each type. Without gears or gear stats in
// the tables it returns before drawing anything.
void BattleRunner::WearGear(Ulmar::Korvex::PlayfabPlayer::Team& team, int slot) {
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  auto& pool = *Ulmar::Korvex::GameDataRoot::Pool();
  const auto& stats = pool.StaticGearStats();
  if (gearIds.empty() || !stats) return;
  // The list must not be empty, as the index is drawn below its size. The calls below follow a
  // check that theirs has entries.
  auto pick = [this](const auto& list) { return list[random.Below(static_cast<uint32_t>(list.size()))]; };
  const std::string mainSet = pick(gearIds);
  bool wearsAny = false;
  for (PC::GearType type : {PC::GearType::sword, PC::GearType::chalice, PC::GearType::coins, PC::GearType::wand}) {
    // Leaving a slot empty is decided for each type alone, so about 48% of units, (5/6) to the
    // fourth power, have none left empty by this draw.
    if (random.Below(kGearSlotsLeftEmpty) == 0) continue;
    // Mostly the main set, now and then a stray piece of another, so that every piece count is worn.
    const std::string gearId = random.Below(kStrayPieceOneIn) == 0 ? pick(gearIds) : mainSet;
    const auto* record = pool.StaticGears().Find(gearId);
    if (!record || !*record || (*record)->rarity.empty()) continue;
    std::vector<PC::GearStatsType> mains;
    // Gathers the main stats of all rows for this type before one is drawn. A type without any
    // gets no piece.
    for (const auto& row : stats->mainStats) {
      if (row.gearType == static_cast<int32_t>(type)) mains.insert(mains.end(), row.stats.begin(), row.stats.end());
    }
    if (mains.empty()) continue;
    auto gear = std::make_shared<Gear>();
    gear->instanceId = "runner-gear-" + std::to_string(++lastNumber);
    gear->gearId = gearId;
    gear->gearSetId = (*record)->gearSetId;
    gear->gearType = type;
    gear->rarity = pick((*record)->rarity);
    gear->lv = static_cast<int32_t>(random.Range(1, 16));
    gear->mainStats = pick(mains);
    for (const auto& row : stats->subStats) {
      if (row.gearType != static_cast<int32_t>(type) || row.stats.empty()) continue;
      // The draws are independent, so a piece can get the same sub-stat twice.
      for (int n = 0; n < kGearSubStats; ++n) gear->subStats.push_back({pick(row.stats), 0});
    }
    // The piece goes to the player and the team entry refers to it by id, so both have to use the
    // same instanceId.
    Ulmar::Korvex::GameDataRoot::Player()->Gears().insert_or_assign(gear->instanceId, gear);
    team.equippedGearList.push_back({slot, gear->instanceId, type});
    wearsAny = true;
  }
  // Counts units, not pieces: a unit with three pieces adds one.
  if (wearsAny && playing) ++playing->geared;
}
