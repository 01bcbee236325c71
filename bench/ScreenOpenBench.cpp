// The road from the lobby to a battle and back: no screen of it may need more than 16 ms of CPU for the frame in
// which it opens, once its assets are loaded. A veteran plays the road by taps, headless, through the driver: once
// to load every screen's assets, then again measured. For each screen, the longest frame (the processor time of
// the game's thread) from the tap that opens it until it has settled, in milliseconds; "frames" counts the
// measured frames and "longest_ms" is the longest of them all. The stage's opening story comes on the first pass
// only. Headless: the drawing of a frame is not in these figures (see the battle screen's benchmark for it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/drive/Driver.h"
#include "../tests/drive/Game.h"
#include "platform/assets/Assets.h"
#include "platform/base/Random.h"
#include "platform/host/Host.h"
#include "platform/scene/World.h"
#include "platform/storage/Paths.h"

namespace {

namespace fs = std::filesystem;

// From a fresh start to the veteran's lobby.
const std::vector<std::string> kToLobby = {
    "sleep 3",         "tap Buttons/Confirm", "sleep 2", "tap Continue/Button", "wait Landing_View", "sleep 1",
    "tap StartButton", "wait Lobby_View_V3",  "sleep 3"};

// A screen of the road: its name in the counters and the steps from the tap that opens it until it has settled.
struct Leg {
  std::string screen;
  std::vector<std::string> steps;
  // The stage's opening story, which may not come again on the second pass: when its first step fails, the leg
  // is left out.
  bool optional = false;
};

const std::vector<Leg>& Road() {
  static const std::vector<Leg> road = {
      {"missions", {"tap Content/Missions", "wait Mission_View_V2", "sleep 1.5"}},
      {"chapter", {"tap Info/Enter", "wait Mission_MainQuest_Stage_View_V2", "sleep 1.5"}},
      {"stage_intel", {"tap M3101", "wait StageIntel_PopupView_V2", "sleep 1"}},
      {"team", {"tap Content/Play", "wait TeamDeploy_View_V2", "sleep 1.5"}},
      {"battle", {"tap Launch", "wait GamePlay_View"}},
      {"story",
       {"wait StoryDialog_View_V2 5", "sleep 1.5", "tap Skip", "sleep 1", "tap Content/Buttons/Confirm", "sleep 1.5"},
       true},
      {"result", {"wait BattleResult_View_V2 180", "sleep 2.5"}},
      {"chapter_after", {"tap Buttons/Next", "wait Mission_MainQuest_Stage_View_V2 60", "sleep 1.5"}},
      {"lobby", {"tap HomeButton", "wait Lobby_View_V3", "sleep 3"}},
  };
  return road;
}

double Milliseconds(std::chrono::nanoseconds time) {
  return std::chrono::duration<double, std::milli>(time).count();
}

// Plays the road once; each leg's longest frame goes into the counters, its name followed by `suffix` and "_ms". An
// empty text when every step passed, else what stopped.
std::string PlayRoad(drive::Driver& driver, benchmark::State& state, const std::string& suffix) {
  std::chrono::nanoseconds leg{}, whole{};
  int frames = 0;
  driver.OnFrame([&](std::chrono::nanoseconds cpu) {
    leg = std::max(leg, cpu);
    whole = std::max(whole, cpu);
    ++frames;
  });
  std::string stopped;
  for (const Leg& part : Road()) {
    leg = {};
    bool played = true;
    for (size_t at = 0; at < part.steps.size() && played && stopped.empty(); ++at) {
      const drive::StepResult result = driver.RunStep(part.steps[at]);
      if (result.ok) continue;
      if (part.optional && at == 0) {
        played = false;
      } else {
        stopped = part.screen + ": \"" + part.steps[at] + "\": " + result.message;
      }
    }
    if (!stopped.empty()) break;
    if (played) state.counters[part.screen + suffix + "_ms"] = Milliseconds(leg);
  }
  driver.OnFrame(nullptr);
  if (stopped.empty()) {
    state.counters["longest" + suffix + "_ms"] = Milliseconds(whole);
    state.counters["frames" + suffix] = frames;
  }
  return stopped;
}

void ScreenOpening(benchmark::State& state) {
  const fs::path home = fs::temp_directory_path() / ("korvex-bench-road-" + engine::NewGuidText());
  engine::Paths::UseHome(home);
  engine::Assets::Main().Mount(engine::Assets::DefaultFolder());
  engine::HostOptions options;
  options.headless = true;
  options.size = {1920, 1080};
  {
    engine::Host host(options);
    drive::Driver driver(host, home / "pictures");
    drive::Game game(driver, "", "veteran");
    game.AddSteps();
    std::string why;
    if (!game.Start(&why)) {
      state.SkipWithError(("the services cannot start: " + why).c_str());
    } else {
      host.Frame();
      for (auto _ : state) {
        state.PauseTiming();
        std::string stopped;
        for (const std::string& step : kToLobby) {
          if (const drive::StepResult result = driver.RunStep(step); !result.ok) {
            stopped = "to the lobby: \"" + step + "\": " + result.message;
            break;
          }
        }
        // The first pass loads every screen's assets (its figures end in "_first_ms"); the second is measured.
        if (stopped.empty()) stopped = PlayRoad(driver, state, "_first");
        state.ResumeTiming();
        if (stopped.empty()) stopped = PlayRoad(driver, state, "");
        if (!stopped.empty()) state.SkipWithError(stopped.c_str());
      }
    }
    game.Stop();
    engine::World::Main().Clear();
  }
  std::error_code ignored;
  fs::remove_all(home, ignored);
}
BENCHMARK(ScreenOpening)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
