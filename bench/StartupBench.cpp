// The start-up road: from the first frame to the title screen once the content is downloaded (its CPU time),
// and restarts, after which the memory must stay where it was after the first.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/GameLaunch.h"
#include "app/start/QvStarter.h"
#include "app/start/SceneControllers.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/Assets.h"
#include "platform/base/Random.h"
#include "platform/host/Host.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/storage/Paths.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/widgets/Button.h"
#include "server/LocalServer.h"
#include "views/framework/ViewController.h"
#include "views/popups/GeneralPopups.h"

namespace {

namespace fs = std::filesystem;

// Resident memory of the process, in kilobytes.
double ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

// The packed content, a home, the services and a headless host, made once for every benchmark.
struct Rig {
  Rig() {
    root = fs::temp_directory_path() / ("korvex-bench-startup-" + engine::NewGuidText());
    // The build's packed content, as the game reads it.
    content = engine::Assets::DefaultFolder();
    engine::Paths::UseHome(root / "home");
    engine::Assets::Main().Mount(content);
    Ulmar::Korvex::Server::ServerOptions options;
    options.home = root / "home";
    options.content = content;
    options.tables = content / "tables";
    services = std::make_unique<Ulmar::Korvex::Server::LocalServer>(options);
    services->Start("127.0.0.1", 0);
    engine::HostOptions hostOptions;
    hostOptions.headless = true;
    host = std::make_unique<engine::Host>(hostOptions);
  }
  ~Rig() {
    GameLaunch::Stop();
    host.reset();
    services.reset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // Frames until the title screen is up, answering the download popup and the continue button on the way.
  bool ToTitle() {
    for (int frame = 0; frame < 20000; ++frame) {
      for (const auto& view : ViewController::GetAllPopupView()) {
        if (auto* popup = dynamic_cast<General_PopupView_V2*>(view.Get())) popup->btnConfirm->Press();
      }
      if (auto* patching = PatchingSceneController::Instance();
          patching && patching->goContinueGroup && patching->goContinueGroup->ActiveSelf()) {
        patching->btnContinue->Press();
      }
      View* current = ViewController::GetCurrentView();
      if (current && current->viewIdentifier == ViewIdentifier::Landing_View) return true;
      host->Frame();
    }
    return false;
  }
  void Launch() {
    engine::Assets::Main().Mount(content);
    engine::SettingsStore::Shared().Reload();
    GameLaunch::Start({services->GatewayUrl(), {}});
  }

  fs::path root, content;
  std::unique_ptr<Ulmar::Korvex::Server::LocalServer> services;
  std::unique_ptr<engine::Host> host;
};

// Made on first use and taken down by the last benchmark, before the program's static objects go.
std::unique_ptr<Rig>& Slot() {
  static std::unique_ptr<Rig> rig;
  return rig;
}
Rig& TheRig() {
  if (!Slot()) Slot() = std::make_unique<Rig>();
  return *Slot();
}

// Process start to the title with the content already downloaded: the whole road but the download.
void StartToTitle(benchmark::State& state) {
  Rig& rig = TheRig();
  rig.Launch();
  if (!rig.ToTitle()) state.SkipWithError("the first start did not reach the title");
  GameLaunch::Stop();
  for (auto _ : state) {
    rig.Launch();
    if (!rig.ToTitle()) state.SkipWithError("the start did not reach the title");
    state.PauseTiming();
    GameLaunch::Stop();
    state.ResumeTiming();
  }
}
BENCHMARK(StartToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

// Fifty restarts from the title: the memory after them against the memory after the first.
void FiftyRestarts(benchmark::State& state) {
  Rig& rig = TheRig();
  for (auto _ : state) {
    rig.Launch();
    rig.ToTitle();
    static_cast<void>(QvStarter::Instance()->StartGame());
    rig.ToTitle();
    const double afterFirst = ResidentKilobytes();
    for (int restart = 1; restart < 50; ++restart) {
      static_cast<void>(QvStarter::Instance()->StartGame());
      if (!rig.ToTitle()) state.SkipWithError("a restart did not reach the title");
    }
    const double afterFifty = ResidentKilobytes();
    state.counters["rss_after_first_kb"] = afterFirst;
    state.counters["rss_after_50_kb"] = afterFifty;
    state.counters["growth_kb"] = afterFifty - afterFirst;
    GameLaunch::Stop();
  }
  Slot().reset();
}
BENCHMARK(FiftyRestarts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
