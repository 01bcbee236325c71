// korvex-drive gallery: a picture of every view, filled with a veteran's data. The game runs the start-up road to
// the lobby; then each declared view is opened with its sample data, pictured, and cleared again.
#include "Gallery.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "GallerySamples.h"
#include "Game.h"
#include "app/GameLaunch.h"
#include "platform/base/Log.h"
#include "platform/host/Host.h"
#include "platform/scene/World.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewInfo.h"
#include "views/framework/ViewSamples.h"

namespace drive {

namespace {
constexpr double kSettleSeconds = 1.5;

// The road from a fresh start to the lobby, as a player taps it.
const char* const kRoad[] = {
    "sleep 3",           "tap Buttons/Confirm", "sleep 2",         "tap Continue/Button",
    "wait Landing_View", "shot TITLE",          "tap StartButton", "wait Lobby_View_V3",
};

// Opens a view with the gallery's sample when it has one (waiting for the call it reads from), else as the
// game's own `--open` does.
bool OpenWithSample(Driver& driver, int32_t id) {
  const GallerySample* sample = FindGallerySample(id);
  if (!sample) return GameLaunch::OpenView(id);
  if (!sample->steps.empty()) {
    std::vector<std::string> steps = sample->steps;
    if (sample->within != 0 && !ViewIsShown(sample->within)) {
      if (const GallerySample* before = FindGallerySample(sample->within)) {
        steps.insert(steps.begin(), before->steps.begin(), before->steps.end());
      }
    }
    for (const std::string& step : steps) {
      const StepResult result = driver.RunStep(step);
      if (!result.ok) {
        std::fprintf(stderr, "korvex-drive gallery: the way to view %d stopped at \"%s\": %s\n", id, step.c_str(),
                     result.message.c_str());
        return false;
      }
    }
    return true;
  }
  auto data = std::make_shared<std::optional<ViewData>>();
  sample->fill([data](ViewData made) { *data = std::move(made); });
  for (int frame = 0; frame < 600 && !data->has_value(); ++frame) driver.Frame();
  if (!data->has_value()) {
    std::fprintf(stderr, "korvex-drive gallery: the sample of view %d did not come\n", id);
    return false;
  }
  if (sample->opensItself) return true;
  if (sample->popup) {
    static_cast<void>(ViewController::ShowPopupView(ViewIdentifier(id), std::move(**data)));
  } else {
    static_cast<void>(ViewController::ShowStaticView(ViewIdentifier(id), std::move(**data), false, true, true));
  }
  return true;
}

}  // namespace

int RunGallery(Driver& driver, Game& game, const std::filesystem::path& out, const std::vector<int32_t>& only) {
  std::filesystem::create_directories(out);
  std::ofstream index(out / "index.txt");
  int pictures = 0;
  for (const char* line : kRoad) {
    std::string step = line;
    if (step == "shot TITLE") step = "shot 0002-Landing_View.png";
    const StepResult result = driver.RunStep(step);
    if (!result.ok) {
      std::fprintf(stderr, "korvex-drive gallery: the road to the lobby stopped at \"%s\": %s\n", line,
                   result.message.c_str());
      return 1;
    }
    if (step.rfind("shot ", 0) == 0) {
      index << "2 Landing_View " << step.substr(5) << "\n";
      ++pictures;
    }
  }
  (void)game;
  // The landing view was pictured on the road to the lobby.
  std::set<int32_t> seen{ViewIdentifier::Landing_View};
  std::vector<std::pair<int32_t, std::string>> views;
  for (const ViewDeclaration& declaration : AllViewDeclarations()) {
    const int32_t id = declaration.info.ViewID().id;
    if (!only.empty() && std::find(only.begin(), only.end(), id) == only.end()) continue;
    if (seen.insert(id).second) {
      views.emplace_back(declaration.info.ViewID().id, declaration.info.ViewAssetPath());
    }
  }
  // Views reached by taps come last: the way there (into a battle) leaves more behind than the clearing undoes.
  const auto tapped = [](int32_t id) {
    const GallerySample* sample = FindGallerySample(id);
    return sample && !sample->steps.empty();
  };
  std::sort(views.begin(), views.end(), [&tapped](const auto& a, const auto& b) {
    return std::pair(tapped(a.first), a.first) < std::pair(tapped(b.first), b.first);
  });
  int failed = 0;
  engine::LogCapture log(true);
  for (size_t at = 0; at < views.size(); ++at) {
    const auto& [id, asset] = views[at];
    log.Clear();
    char file[160];
    std::string name = asset;
    std::replace(name.begin(), name.end(), '/', '_');
    std::snprintf(file, sizeof file, "%04d-%s.png", id, name.c_str());
    const bool hasSample = FindGallerySample(id) || ViewSamples::Find(id);
    if (!hasSample && !OpensWithoutData(id)) {
      std::fprintf(stderr, "korvex-drive gallery: view %d (%s) has no sample and is not known to open without data\n",
                   id, asset.c_str());
      index << id << " " << asset << " (no sample)\n";
      ++failed;
    }
    if (!OpenWithSample(driver, id)) {
      index << id << " " << asset << " (not opened)\n";
      ++failed;
      continue;
    }
    bool shown = false;
    for (int frame = 0; frame < 600 && !shown; ++frame) {
      shown = ViewIsShown(id);
      driver.Frame();
    }
    const GallerySample* sample = FindGallerySample(id);
    driver.Sleep(sample && sample->settleSeconds > 0 ? sample->settleSeconds : kSettleSeconds);
    if (!shown) {
      index << id << " " << asset << " (did not appear)\n";
      ++failed;
    } else {
      driver.RunStep(std::string("shot ") + file);
      index << id << " " << asset << " " << file << "\n";
      ++pictures;
    }
    // An error logged while the view opened and settled is the view's own.
    for (const engine::LogRecord& record : log.Records()) {
      if (record.level != engine::LogLevel::Error) continue;
      std::fprintf(stderr, "korvex-drive gallery: view %d logged an error: %s\n", id, record.text.c_str());
      index << id << " " << asset << " (logged an error: " << record.text << ")\n";
      ++failed;
      break;
    }
    // Back to the lobby alone before the next view, unless the next goes on from this one.
    // Views laid over the same one (two popups over one battle) share it: only the popups are closed between them.
    const GallerySample* next = at + 1 < views.size() ? FindGallerySample(views[at + 1].first) : nullptr;
    if (next && next->within == id) continue;
    if (next && next->within != 0 && sample && next->within == sample->within) {
      ViewController::CloseAllPopUpView();
      driver.Sleep(kSettleSeconds);
      continue;
    }
    ViewController::CloseAllPopUpView();
    if (id != ViewIdentifier::Lobby_View_V3) {
      ViewController::ForceClearAllView();
      // A battle cleared while paused (its details sheet open) leaves the game clock stopped; the lobby's fades
      // and the next view's road need it running.
      engine::World::Main().SetTimeScale(1);
      static_cast<void>(ViewController::ShowStaticView(ViewIdentifier::Lobby_View_V3, {}, false, true, true));
      driver.Sleep(kSettleSeconds);
    }
  }
  std::printf("korvex-drive gallery: %d pictures in %s, %d views not pictured or with an error (see index.txt)\n",
              pictures, out.string().c_str(), failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace drive
