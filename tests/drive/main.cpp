// korvex-drive: test support. Plays the real game headless through real pointer events.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "Battles.h"
#include "Driver.h"
#include "Gallery.h"
#include "Game.h"
#include "Monkey.h"
#include "platform/assets/Assets.h"
#include "platform/host/Host.h"
#include "platform/render/Window.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/Paths.h"
#include "platform/ui/core/Canvas.h"

int main(int argc, char** argv) {
  CLI::App app{"korvex-drive: plays the game headless through real pointer events"};
  int battleCount = 200, battleSeed = 1;
  CLI::App* battles = app.add_subcommand("battles", "Play headless battles of random teams, twice, and compare");
  battles->add_option("--count", battleCount, "How many battles");
  battles->add_option("--seed", battleSeed, "The seed of the first");
  bool shippedKits = false;
  battles->add_flag(
      "--kits", shippedKits,
      "Shipped characters with their kits, skill levels, potentials and mythos instead of generic fighters");
  app.require_subcommand(1);
  std::string script, home, out = "drive-out", size = "1920x1080", screen, gateway, player;
  CLI::App* run = app.add_subcommand("run", "Run a script of steps, one a line");
  run->add_option("SCRIPT", script, "The script")->required()->check(CLI::ExistingFile);
  run->add_option("--home", home, "Home folder of the game (default: a fresh one)");
  run->add_option("--out", out, "Where pictures go");
  run->add_option("--size", size, "Window size, WxH");
  run->add_option("--template", screen, "Drive this template on a screen canvas instead of the game");
  run->add_option("--gateway", gateway, "The game's gateway (default: the local services in this process)");
  run->add_option("--player", player, "Start as this player: new or veteran (default: a fresh device)")
      ->check(CLI::IsMember({"new", "veteran"}));
  std::string galleryOut = "gallery", gallerySize = "1920x1080";
  CLI::App* gallery = app.add_subcommand("gallery", "A picture of every view, filled with a veteran's data");
  gallery->add_option("--out", galleryOut, "Where the pictures go")->required();
  gallery->add_option("--size", gallerySize, "Window size, WxH");
  drive::MonkeyOptions monkeyOptions;
  std::string monkeyPlayer = "veteran", monkeySize = "1280x720";
  CLI::App* monkey = app.add_subcommand("monkey", "Random taps, drags, back keys and waits over the running game");
  monkey->add_option("--seed", monkeyOptions.seed, "The seed of the choices");
  monkey->add_option("--actions", monkeyOptions.actions, "How many actions");
  monkey->add_option("--player", monkeyPlayer, "Start as this player: new, veteran or fresh (a fresh device)")
      ->check(CLI::IsMember({"new", "veteran", "fresh"}));
  monkey->add_option("--size", monkeySize, "Window size, WxH");
  monkey->add_option("--home", home, "Home folder of the game (default: a fresh one)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }

  // A fresh home is the run's own and goes with it; one that was named is kept.
  struct RemovedAtExit {
    std::filesystem::path folder;
    ~RemovedAtExit() {
      std::error_code ignored;
      if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
  } freshHome;
  if (home.empty()) {
    freshHome.folder = std::filesystem::temp_directory_path() / ("korvex-drive-" + std::to_string(::getpid()));
    home = freshHome.folder.string();
  }
  if (auto chosen = engine::Paths::UseHome(std::filesystem::path(home)); !chosen) {
    std::fprintf(stderr, "korvex-drive: %s\n", chosen.error.c_str());
    return 2;
  }
  std::string error;
  if (!engine::Assets::Main().Mount(engine::Assets::DefaultFolder(), &error)) {
    std::fprintf(stderr, "korvex-drive: %s\n", error.c_str());
    return 2;
  }
  if (*battles) return drive::RunBattles(battleCount, battleSeed, shippedKits);
  const bool picturing = gallery->parsed();
  if (picturing) {
    out = galleryOut;
    size = gallerySize;
    player = "veteran";
    screen.clear();
  }
  const bool monkeying = monkey->parsed();
  if (monkeying) {
    size = monkeySize;
    player = monkeyPlayer == "fresh" ? "" : monkeyPlayer;
    screen.clear();
  }
  engine::HostOptions options;
  options.headless = true;
  if (std::sscanf(size.c_str(), "%dx%d", &options.size.x, &options.size.y) != 2) {
    std::fprintf(stderr, "korvex-drive: a size is WIDTHxHEIGHT\n");
    return 2;
  }
  try {
    engine::Host host(options);
    if (!screen.empty()) {
      auto made = engine::Template::Find(screen);
      if (!made) {
        std::fprintf(stderr, "korvex-drive: no template %s\n", screen.c_str());
        return 2;
      }
      engine::Node* canvas = engine::World::Main().NewScene("Drive")->AddRoot("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      made->Instantiate(canvas);
    }
    drive::Driver driver(host, out);
    std::unique_ptr<drive::Game> game;
    if (screen.empty()) {
      game = std::make_unique<drive::Game>(driver, gateway, player);
      game->AddSteps();
      std::string why;
      if (!game->Start(&why)) {
        std::fprintf(stderr, "korvex-drive: the services cannot start: %s\n", why.c_str());
        return 2;
      }
    }
    host.Frame();
    if (picturing || monkeying) {
      const int code =
          picturing ? drive::RunGallery(driver, *game, out) : drive::RunMonkey(driver, *game, monkeyOptions);
      game->Stop();
      engine::World::Main().Clear();
      return code;
    }
    std::ifstream file(script);
    std::stringstream text;
    text << file.rdbuf();
    const drive::StepResult result = driver.RunScript(text.str());
    if (!result.ok) {
      std::fprintf(stderr, "korvex-drive: %s\nOn screen:\n%s", result.message.c_str(), driver.Dump().c_str());
      if (game) game->Stop();
      engine::World::Main().Clear();
      return 1;
    }
    if (game) game->Stop();
    engine::World::Main().Clear();
  } catch (const engine::DisplayError& problem) {
    std::fprintf(stderr, "korvex-drive: %s\n", problem.what());
    return 2;
  }
  std::puts("korvex-drive: every step passed");
  return 0;
}
