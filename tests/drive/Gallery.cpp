// korvex-drive gallery: a picture of every view, filled with a veteran's data. The game runs the start-up road to
// the lobby; then each declared view is opened with its sample data, pictured, and cleared again.
#include "Gallery.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

#include "Game.h"
#include "app/GameLaunch.h"
#include "platform/host/Host.h"
#include "platform/scene/World.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewInfo.h"

namespace drive {

namespace {
constexpr double kSettleSeconds = 1.5;

// The road from a fresh start to the lobby, as a player taps it.
const char* const kRoad[] = {
    "sleep 3",           "tap Buttons/Confirm", "sleep 2",         "tap Continue/Button",
    "wait Landing_View", "shot TITLE",          "tap StartButton", "wait Lobby_View_V3",
};
}  // namespace

int RunGallery(Driver& driver, Game& game, const std::filesystem::path& out) {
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
  // Views that nothing opens in the game: a plain background and the blurred popup base.
  std::set<int32_t> seen{ViewIdentifier::Landing_View, ViewIdentifier::Background_View,
                         ViewIdentifier::BlurBg_PopupView_V2};
  std::vector<std::pair<int32_t, std::string>> views;
  for (const ViewDeclaration& declaration : AllViewDeclarations()) {
    if (seen.insert(declaration.info.ViewID().id).second) {
      views.emplace_back(declaration.info.ViewID().id, declaration.info.ViewAssetPath());
    }
  }
  std::sort(views.begin(), views.end());
  int failed = 0;
  for (const auto& [id, asset] : views) {
    char file[160];
    std::string name = asset;
    std::replace(name.begin(), name.end(), '/', '_');
    std::snprintf(file, sizeof file, "%04d-%s.png", id, name.c_str());
    if (!GameLaunch::OpenView(id)) {
      index << id << " " << asset << " (not opened)\n";
      ++failed;
      continue;
    }
    bool shown = false;
    for (int frame = 0; frame < 600 && !shown; ++frame) {
      shown = ViewIsShown(id);
      driver.Frame();
    }
    driver.Sleep(kSettleSeconds);
    if (!shown) {
      index << id << " " << asset << " (did not appear)\n";
      ++failed;
    } else {
      driver.RunStep(std::string("shot ") + file);
      index << id << " " << asset << " " << file << "\n";
      ++pictures;
    }
    // Back to the lobby alone before the next view.
    ViewController::CloseAllPopUpView();
    if (id != ViewIdentifier::Lobby_View_V3) {
      ViewController::ForceClearAllView();
      static_cast<void>(ViewController::ShowStaticView(ViewIdentifier::Lobby_View_V3, {}, false, true, true));
      driver.Sleep(kSettleSeconds);
    }
  }
  std::printf("korvex-drive gallery: %d pictures in %s, %d views not pictured (see index.txt)\n", pictures,
              out.string().c_str(), failed);
  return 0;
}

}  // namespace drive
