#include "Game.h"

#include <map>
#include <sstream>

#include "app/AppScreens.h"
#include "app/GameLaunch.h"
#include "backend/PlayfabManager.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/assets/Assets.h"
#include "platform/base/Random.h"
#include "platform/host/Host.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/services/Purchases.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "server/LocalServer.h"
#include "server/admin/Grants.h"
#include "server/functions/StartingPlayer.h"
#include "server/gateway/Gateway.h"
#include "views/framework/ViewController.h"

namespace drive {

namespace {
constexpr double kWaitSeconds = 120;

bool Shown(View* view, int id) {
  return view && !view->IsDestroyed() && view->viewIdentifier.id == id && view->GetNode()->ActiveInHierarchy();
}
}  // namespace

bool ViewIsShown(int id) {
  if (!ViewController::instance) return false;
  if (Shown(ViewController::GetCurrentView(), id)) return true;
  for (const auto& view : ViewController::GetAllStaticView()) {
    if (Shown(view.Get(), id)) return true;
  }
  for (const auto& view : ViewController::GetAllPopupView()) {
    if (Shown(view.Get(), id)) return true;
  }
  return false;
}

Game::Game(Driver& driver, std::string gateway, std::string player)
    : driver_(driver), gateway_(std::move(gateway)), player_(std::move(player)) {}

Game::~Game() {
  Stop();
}

bool Game::Start(std::string* error) {
  if (gateway_.empty()) {
    Ulmar::Korvex::Server::ServerOptions options;
    options.home = engine::Paths::Home();
    options.content = engine::Assets::DefaultFolder();
    options.tables = options.content / "tables";
    try {
      services_ = std::make_unique<Ulmar::Korvex::Server::LocalServer>(options);
    } catch (const std::runtime_error& problem) {
      *error = problem.what();
      return false;
    }
    if (std::string why = services_->Start("127.0.0.1", 0); !why.empty()) {
      *error = why;
      return false;
    }
  }
  if (!player_.empty() && !SeedPlayer(error)) return false;
  Launch();
  return true;
}

// A device that has played before: it signs in as a guest at once, and the services give its first log-in
// the content's starting player of that name (the veteran owns something of everything).
bool Game::SeedPlayer(std::string* error) {
  if (!services_) {
    *error = "--player needs the local services";
    return false;
  }
  if (player_ != "new") {
    const auto file = engine::Assets::DefaultFolder() / "players" / (player_ + ".json");
    try {
      Ulmar::Korvex::Server::UseStartingPlayer(&services_->pool(), file);
    } catch (const std::runtime_error& problem) {
      *error = problem.what();
      return false;
    }
  }
  engine::SettingsStore::Shared().SetInt("KEY_AUTH_TYPE_" + services_->options().titleId,
                                         static_cast<int>(Ulmar::Korvex::PlayfabConstants::AuthType::Guest));
  return true;
}

void Game::Launch() {
  quit_ = false;
  // Quitting ends the run, not the driver: a later `relaunch` starts the game again.
  AppScreens::SetQuitHandler([this] { quit_ = true; });
  const std::string gateway = services_ ? services_->GatewayUrl() : gateway_;
  GameLaunch::Start({gateway, {}});
}

void Game::Stop() {
  GameLaunch::Stop();
  if (services_) services_->Stop();
  services_.reset();
}

void Game::AddSteps() {
  driver_.AddStep("wait", [this](const std::string& line) {
    std::istringstream in(line);
    std::string verb, view;
    double seconds = kWaitSeconds;
    in >> verb >> view >> seconds;
    return Wait(view, seconds);
  });
  driver_.AddStep("open", [this](const std::string& line) {
    std::istringstream in(line);
    std::string verb, view;
    in >> verb >> view;
    return Open(view);
  });
  driver_.AddStep("quits", [this](const std::string&) {
    for (int frame = 0; frame < 120 && !quit_; ++frame) driver_.Frame();
    return quit_ ? StepResult{} : StepResult{false, "the game did not quit"};
  });
  driver_.AddStep("relaunch", [this](const std::string&) { return Relaunch(); });
  driver_.AddStep("fail", [this](const std::string& line) { return Fail(line); });
  driver_.AddStep("switch", [this](const std::string& line) { return Switch(line); });
  driver_.AddStep("purchase", [this](const std::string& line) { return Purchase(line); });
  driver_.AddStep("give", [this](const std::string& line) { return Give(line); });
}

StepResult Game::Wait(const std::string& view, double seconds) {
  const int id = GameLaunch::FindViewId(view);
  if (id == 0) return {false, "no view is called " + view};
  const double end = engine::World::Main().RealTime() + seconds;
  while (engine::World::Main().RealTime() < end) {
    if (quit_) return {false, "the game quit while waiting for " + view};
    if (ViewIsShown(id)) {
      // The view has appeared: let its showing settle.
      driver_.Sleep(0.5);
      return {};
    }
    driver_.Frame();
  }
  return {false, view + " did not appear within " + std::to_string(static_cast<int>(seconds)) + " seconds"};
}

StepResult Game::Open(const std::string& view) {
  const int id = GameLaunch::FindViewId(view);
  if (id == 0) return {false, "no view is called " + view};
  if (!GameLaunch::OpenView(id)) return {false, view + " cannot be opened here"};
  return Wait(view, kWaitSeconds);
}

StepResult Game::Relaunch() {
  GameLaunch::Stop();
  driver_.Frame();
  // A new run reads the device's settings again.
  engine::SettingsStore::Shared().Reload();
  Launch();
  driver_.Frame();
  return {};
}

StepResult Game::Fail(const std::string& line) {
  if (!services_) return {false, "fail needs the local services"};
  std::istringstream in(line);
  std::string verb, call, kind = "http";
  int count = 1;
  in >> verb >> call >> kind >> count;
  if (call.empty()) return {false, "fail takes a call"};
  using Gateway = Ulmar::Korvex::Server::Gateway;
  const bool gatewayCall = call == Gateway::kEntry || call == Gateway::kCatalogue || call == Gateway::kBundle ||
                           call == Gateway::kStaticData || call == Gateway::kHotPatch;
  if (gatewayCall) {
    Gateway::FaultKind fault = Gateway::FaultKind::HttpError;
    if (kind == "not-json") fault = Gateway::FaultKind::NotJson;
    if (kind == "damaged") fault = Gateway::FaultKind::Damaged;
    services_->gateway().Fail(call, fault, count);
    return {};
  }
  Ulmar::Korvex::Server::Fault fault;
  fault.function = call;
  fault.count = count;
  services_->InjectFault(fault);
  return {};
}

StepResult Game::Switch(const std::string& line) {
  if (!services_) return {false, "switch needs the local services"};
  std::istringstream in(line);
  std::string verb, name, value;
  in >> verb >> name >> value;
  const bool on = value == "on";
  if (value != "on" && value != "off") return {false, "switch takes on or off"};
  if (name == "force-update") {
    services_->gateway().SetForceUpdate(on);
  } else if (name == "download") {
    services_->gateway().SetFreshDownload(on);
  } else {
    return {false, "no switch " + name};
  }
  return {};
}

StepResult Game::Purchase(const std::string& line) {
  auto* store = dynamic_cast<engine::LocalPurchaseService*>(&engine::PurchaseService::Current());
  if (!store) return {false, "purchase needs the stand-in store"};
  std::istringstream in(line);
  std::string verb, outcome;
  in >> verb >> outcome;
  static const std::map<std::string, engine::PurchaseOutcome> outcomes{{"deliver", engine::PurchaseOutcome::Deliver},
                                                                       {"cancel", engine::PurchaseOutcome::Cancel},
                                                                       {"decline", engine::PurchaseOutcome::Decline},
                                                                       {"defer", engine::PurchaseOutcome::Defer}};
  auto found = outcomes.find(outcome);
  if (found == outcomes.end()) return {false, "purchase takes deliver, cancel, decline or defer"};
  store->SetNextOutcome(found->second);
  return {};
}

StepResult Game::Give(const std::string& line) {
  if (!services_) return {false, "give needs the local services"};
  std::istringstream in(line);
  std::string verb, item;
  int64_t amount = 1;
  in >> verb >> item;
  if (item.empty()) return {false, "give takes an item, currency or character and a count"};
  if (!(in >> std::ws).eof() && !(in >> amount)) return {false, "give takes a whole count"};
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!backend || !backend->SharedPlayer() || backend->Player().playerId.empty()) {
    return {false, "give needs a signed-in player"};
  }
  const std::string problem =
      Ulmar::Korvex::Server::GrantToPlayer(*services_, backend->Player().playerId, item, amount);
  if (!problem.empty()) return {false, problem};
  return {};
}

}  // namespace drive
