// The game. With no --gateway it starts the local services inside its own process on a free loopback port.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "app/GameLaunch.h"
#include "platform/assets/Assets.h"
#include "platform/host/Host.h"
#include "platform/host/StartRefusal.h"
#include "platform/render/Window.h"
#include "platform/storage/Paths.h"
#include "server/LocalServer.h"

// Prepares the home folder, the packed content and the start requirements in that order, then the
// services, and opens the host only when all of them are ready. Without --gateway, a LocalServer
// is built here and its address takes the option's place, so the game itself is started the same
// way in both cases. The failures handled after parsing are told through TellStartRefusal and
// return 2; otherwise the host's own exit code is returned.
int main(int argc, char** argv) {
  CLI::App app{"Korvex: a squad-battle role-playing game"};
  std::string gateway, home, size = "1280x720", openView;
  app.add_option("--gateway", gateway, "Address of the game's gateway; without it the game runs its own services");
  app.add_option("--home", home, "Folder for saves and settings (default: the XDG data folder)");
  app.add_option("--size", size, "Window size, WxH")->check([](const std::string& text) {
    int width = 0, height = 0;
    char extra = 0;
    // The trailing %c catches leftovers: "1280x720" fills 2 fields and passes, "1280x720p" fills 3
    // and "1280" only 1, so both are refused. To CLI11 an empty string means the value is valid.
    return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) == 2 && width >= 320 && height >= 240
               ? std::string()
               : std::string("a size is WIDTHxHEIGHT, at least 320x240");
  });
  app.add_option("--open", openView, "Open this view once the game has started");
  app.set_version_flag("--version", "korvex 0.1.0");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    // --help and --version also arrive here as exceptions, with code 0, and must not raise an
    // error box.
    if (code != 0) engine::ShowStartRefusalBox(std::string(error.what()) + " (korvex --help lists the options)");
    return code;
  }

  if (auto chosen = engine::Paths::UseHome(home.empty() ? std::nullopt : std::optional<std::filesystem::path>(home));
      !chosen) {
    engine::TellStartRefusal("korvex", chosen.error);
    return 2;
  }
  std::string contentError;
  if (!engine::Assets::Main().Mount(engine::Assets::DefaultFolder(), &contentError)) {
    engine::TellStartRefusal("korvex", contentError);
    return 2;
  }
  if (std::string missing = GameLaunch::CheckStartRequirements(); !missing.empty()) {
    engine::TellStartRefusal("korvex", missing);
    return 2;
  }

  // Without a gateway the services run here, on a loopback port of their own.
  std::unique_ptr<Ulmar::Korvex::Server::LocalServer> services;
  if (gateway.empty()) {
    Ulmar::Korvex::Server::ServerOptions serverOptions;
    serverOptions.home = engine::Paths::Home();
    serverOptions.content = engine::Assets::DefaultFolder();
    serverOptions.tables = serverOptions.content / "tables";
    try {
      services = std::make_unique<Ulmar::Korvex::Server::LocalServer>(serverOptions);
    } catch (const std::runtime_error& error) {
      engine::TellStartRefusal("korvex", error.what());
      return 2;
    }
    // Port 0 lets the system pick a free port, so the gateway's address can be read only after
    // Start has succeeded.
    if (std::string error = services->Start("127.0.0.1", 0); !error.empty()) {
      engine::TellStartRefusal("korvex", error);
      return 2;
    }
    gateway = services->GatewayUrl();
  }
  // Given and local addresses both pass through here, so a gateway that is not empty ends in a
  // slash from now on.
  if (!gateway.empty() && gateway.back() != '/') gateway += '/';

  engine::HostOptions options;
  // The result needs no test: the option's check has accepted a given size, and the default has
  // the same form.
  std::sscanf(size.c_str(), "%dx%d", &options.size.x, &options.size.y);
  int exitCode = 0;
  try {
    // The host lives only inside this block, so it is destroyed before the services stop below,
    // and GameLaunch::Stop runs while it still exists.
    engine::Host host(options);
    GameLaunch::Start({gateway, openView});
    exitCode = host.Run();
    GameLaunch::Stop();
  } catch (const engine::DisplayError& error) {
    engine::TellStartRefusal("korvex", error.what());
    return 2;
  }
  if (services) services->Stop();
  return exitCode;
}
