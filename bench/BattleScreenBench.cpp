// The battle screen's cost per frame, six against six with figures, bars, numbers and effects running:
// the update (one frame of the world) and the building of the draw list (every canvas and figure drawn
// into the renderer), each reported with its 99th percentile; and the memory the process holds.
// With KORVEX_BENCH_WINDOW=1 and a display the same battle runs in a real window at 1280x720 and the
// whole frame, presented, is timed.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/view/GamePlay_View.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvDamageData.h"
#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/CharacterStaticData.h"
#include "core/static_data/DungeonStaticData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/assets/Assets.h"
#include "platform/reflect/Json.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/UiSystem.h"
#include "views/framework/ViewController.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// A strike on every target at each hurt key of its animation.
class BenchStrike : public QvActiveSkill {
 public:
  // Runs the base behaviour first, then puts each living target through the damage steps: fill a
  // record, compute, receive, check for death.
  void TextDisplay(int count) override {
    QvActiveSkill::TextDisplay(count);
    CharacterUnitBase* caster = owner();
    if (!caster || !targetList) return;
    // The loop walks a UnitList of its own, so a hit that changes the skill's target list does not
    // disturb it.
    for (const auto& target : UnitList(*targetList)) {
      CharacterUnitBase* victim = target.Get();
      // An earlier hurt key of the same animation may already have killed this target.
      if (!victim || victim->IsDead()) continue;
      auto record = std::make_shared<QvDamageData>();
      record->atkSrc = caster;
      record->target = victim;
      record->skill = this;
      record->hitType = BattleViewEnum::HitType::Normal;
      // Both damage fields start from the caster's plain attack. GetFinalDamage must have the
      // record before ReceiveDamage applies it, and the death check comes last because it depends
      // on the health left.
      record->originDamage = record->finalReceiveDamage = caster->GetAttack();
      caster->GetFinalDamage(victim, *record);
      victim->ReceiveDamage(record, true);
      victim->CheckDead(caster);
    }
  }
  DESCRIBE(BenchStrike, QvActiveSkill)
};
DEFINE_DESCRIPTION(BenchStrike)

double Percentile(std::vector<double> values, double share) {
  // Without this, size() - 1 below would wrap around on an empty list.
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Takes the value at share times the count, rounded down: 1200 frames at 0.99 give index 1188,
  // the twelfth slowest. The cap keeps a share of 1 inside the list.
  return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// The second figure in statm is the resident set in pages: 51,200 pages of 4096 bytes give 200 MB.
// If the file cannot be read the result is 0.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One battle of six against six on the battle view, set up once for the whole program.
class Battle {
 public:
  // Built on the first call and shared by both benchmarks, so the later one carries on with the
  // battle where the earlier one left it.
  static Battle& Main() {
    static Battle battle;
    return battle;
  }
  void Open(bool realWindow) {
    // Only the first call sets anything up, so its realWindow holds for the whole process and
    // later values are ignored.
    if (opened_) return;
    opened_ = true;
    // Vsync is off so that presenting a frame does not wait for the display and hide its real
    // cost.
    window_ = std::make_unique<engine::Window>(
        engine::WindowOptions{.size = {1280, 720}, .headless = !realWindow, .vsync = false, .resizable = false});
    renderer_ = std::make_unique<engine::Renderer>(*window_);
    engine::ui::UiSystem::Main().Attach(window_.get(), renderer_.get());
    if (!engine::Assets::Main().Mounted()) engine::Assets::Main().Mount(engine::Assets::DefaultFolder());
    auto pool = std::make_shared<Ulmar::Korvex::StaticData::PlayfabStaticDataPool>();
    auto player = std::make_shared<PlayfabPlayer>();
    // The player and the pool are installed while still empty; the code below fills them through
    // the same shared pointers.
    Ulmar::Korvex::GameDataRoot::Install(player, pool);
    const int own[] = {1, 12, 3, 5, 127, 45};
    const int foes[] = {37, 38, 40, 41, 42, 44};
    std::string table = "[";
    // Appends one character to the JSON array in `table`. The values derive from the number, so
    // they repeat from run to run: 127 gets force colour 3 and speed 87.
    auto record = [&](int number, float hp) {
      auto data = std::make_shared<Ulmar::Korvex::StaticData::CharacterStaticData>();
      data->characterId = "Char_" + std::to_string(number);
      data->forceColor = static_cast<PC::ForceColor>(1 + number % 5);
      data->initialStats.hp = hp;
      data->initialStats.atk = 100;
      data->initialStats.spd = 80 + number % 40;
      data->initialStats.maxSoulSkillValue = 5;
      Ulmar::Korvex::StaticData::CharacterStaticData::Skill basic;
      char text[32];
      // The number is padded here, unlike in characterId: 1 gives "char_001_BasicAttack" beside
      // "Char_1". The skill hook below looks for the "_BasicAttack" part.
      std::snprintf(text, sizeof(text), "char_%03d_BasicAttack", number);
      basic.skillId = text;
      data->skill.push_back(basic);
      table += (table.size() > 1 ? "," : "") + engine::ToJson(*data);
    };
    auto team = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Team>();
    for (int slot = 0; slot < 6; ++slot) {
      // Health is far beyond what the run can deal: at the plain attack of 100 it takes ten
      // million hits to kill one unit, so all twelve stay on the field while frames are measured.
      record(own[slot], 1e9f);
      record(foes[slot], 1e9f);
      team->formation.emplace_back("Char_" + std::to_string(own[slot]), slot);
      auto owned = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Character>();
      owned->characterId = "Char_" + std::to_string(own[slot]);
      // Each character in the formation is also entered among the player's own, under the same id.
      player->Characters().insert_or_assign(owned->characterId, owned);
    }
    table += "]";
    // The array must be closed and hold all twelve records by now, since both sides name their
    // characters by id only.
    pool->SetTitleData({{PC::TitleDataType::CharacterStatic, table}}, 0);
    auto stage = std::make_shared<Ulmar::Korvex::StaticData::DungeonStaticData>();
    stage->dungeonId = "BENCH";
    Ulmar::Korvex::StaticData::DungeonStaticData::EnemyFormation wave;
    for (int slot = 0; slot < 6; ++slot) {
      Ulmar::Korvex::StaticData::DungeonStaticData::Enemy enemy;
      enemy.enemyId = "Char_" + std::to_string(foes[slot]);
      enemy.position = slot;
      enemy.level = 1;
      enemy.skillBreakthroughLv = -1;
      wave.enemies.push_back(enemy);
    }
    stage->enemy.push_back(wave);
    // Replaces the skill lookup for the rest of the process, and must do so before the view opens
    // the battle. Basic attacks get a BenchStrike on a new child of the given parent; any other
    // key gets no skill.
    BattleAssets::Skill() = [](engine::Node* parent, const std::string& key) -> engine::Node* {
      if (key.find("_BasicAttack") == std::string::npos) return nullptr;
      engine::Node* node = parent->AddChild("BasicAttack");
      auto* skill = node->AddComponent<BenchStrike>();
      skill->skillType = PC::SkillType::BasicAttack;
      skill->skillClass = BattleViewEnum::SkillType::BasicAttack;
      skill->animName = "skill1";
      return node;
    };
    scene_ = engine::World::Main().NewScene("MainScene");
    engine::Template::Find("views/ViewRoot")->Instantiate(nullptr, scene_);
    // The seed has to be set before the view starts the battle, so that every run plays from the
    // same one.
    BattleManager::PresetSeed(3);
    (void)ViewController::ShowStaticView(ViewIdentifier::GamePlay_View, BattleGamePlayViewData(stage, team, false));
    // Waits for the battle to start, for at most 600 frames or ten seconds of world time, so a
    // battle that does not start cannot hang the program. The manager may not exist yet, hence the
    // null check.
    for (int i = 0; i < 600 && !(BattleManager::instance() && BattleManager::instance()->gameStarted); ++i) Step();
    for (int i = 0; i < 120; ++i) Step();  // into the first exchanges
  }
  // The world advances by a fixed sixtieth of a second however long the frame really took, so a
  // slow machine does not play a different stretch of battle.
  void Step() { engine::World::Main().Step(1.0 / 60); }
  engine::Renderer& renderer() { return *renderer_; }

 private:
  bool opened_ = false;
  // The window is declared before the renderer built on it, so it is destroyed after it.
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Renderer> renderer_;
  engine::Scene* scene_ = nullptr;
};

bool RealWindow() {
  const char* flag = std::getenv("KORVEX_BENCH_WINDOW");
  // Only the exact text "1" asks for a real window; unset or anything else stays headless.
  return flag && std::string(flag) == "1";
}

using Clock = std::chrono::steady_clock;

// Processor time of the whole process, every thread: in a window the software renderer draws on threads of its
// own, which the benchmark's own processor time leaves out.
double ProcessMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One frame of the world: input, tasks, updates, routines, tweens, figures, layout.
void BattleFrameUpdate(benchmark::State& state) {
  Battle& battle = Battle::Main();
  // Opening happens before the loop, so loading and the first exchanges are not in the frame
  // times.
  battle.Open(RealWindow());
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = Clock::now();
    battle.Step();
    // Each frame is kept because a percentile cannot be had from the benchmark's mean. The clock
    // is read before the list grows, so that growth is not counted in the frame.
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(BattleFrameUpdate)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// The draw list of a frame: the field's backdrop, every figure, the HUD and the floating numbers.
void BattleFrameDrawList(benchmark::State& state) {
  Battle& battle = Battle::Main();
  battle.Open(RealWindow());
  std::vector<double> frames;
  double processTime = 0;
  for (auto _ : state) {
    // This update lies outside the frame's own clocks but inside the benchmark's loop, so the time
    // per iteration includes it while the counters below do not.
    battle.Step();
    const double processStart = ProcessMilliseconds();
    const auto start = Clock::now();
    battle.renderer().BeginFrame(engine::ui::UiSystem::Main().clearColor);
    engine::ui::UiSystem::Main().DrawCanvases(battle.renderer());
    battle.renderer().EndFrame();
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    processTime += ProcessMilliseconds() - processStart;
  }
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  // Taken from the median drawing time alone, without the update: 4 ms gives 250. The lower bound
  // avoids a division by zero.
  state.counters["fps_equivalent"] = 1000.0 / std::max(1e-6, Percentile(frames, 0.5));
  // A mean per frame over all threads, so it can exceed the elapsed time when several draw at
  // once.
  state.counters["process_cpu_ms"] = processTime / static_cast<double>(std::max<size_t>(frames.size(), 1));
}
BENCHMARK(BattleFrameDrawList)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
