#include "app/GameLaunch.h"

#include <cctype>
#include <filesystem>

#include "app/AppScreens.h"
#include "app/scenes/GameSceneManager.h"
#include "app/start/MainGameManager.h"
#include "app/start/QvStarter.h"
#include "app/ui/StoreSheet.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/localization/LanguageKeeping.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/services/Purchases.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Fonts.h"
#include "platform/tween/Tween.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewInfo.h"
#include "views/framework/ViewSamples.h"
#include "views/loading/LoadingLayer.h"

namespace GameLaunch {
namespace {
constexpr const char* kEntryScene = "app/scenes/Entry";
}

void LoadBuiltInTexts() {
  auto& localization = engine::Localization::Main();
  for (const auto& source : localization.Sources()) {
    if (source->Name() == "built-in") return;
  }
  auto texts = std::make_shared<engine::LanguageSource>("built-in");
  // The packer writes every term of the game beside the installed bundles. A run that downloaded bundles reads
  // them from the cache afterwards, so a later start in the same process still takes the installed folder.
  static const std::filesystem::path installed = engine::Assets::Main().Folder();
  const auto file = installed / "text" / "Terms.csv";
  if (auto csv = engine::ReadFile(file)) {
    try {
      texts->ImportCsv(*csv);
    } catch (const std::invalid_argument& error) {
      engine::Log::Error("the texts " + file.string() + " cannot be read: " + error.what());
    }
  } else {
    engine::Log::Warning("no texts at " + file.string());
  }
  // The built-in texts are the first source: the hot-patch texts are merged into it.
  std::vector<std::shared_ptr<engine::LanguageSource>> others = localization.Sources();
  for (const auto& other : others) localization.RemoveSource(other.get());
  localization.AddSource(texts);
  for (const auto& other : others) localization.AddSource(other);
}

namespace {

// Opens the view asked for on the command line once the player is in the game and nothing is loading.
class OpenAfterStart : public engine::Component {
 public:
  int32_t viewId = 0;
  DESCRIBE(OpenAfterStart, engine::Component, viewId)

 protected:
  void Update() override {
    if (viewId == 0) return;
    MainGameManager* manager = MainGameManager::Instance();
    if (!manager || manager->CurrentState() != MainGameManager::GameState::Normal) return;
    if (LoadingLayer::instance && LoadingLayer::instance->isShowing()) return;
    if (ViewController::GetAllStaticView().empty() && !ViewController::GetCurrentView()) return;
    const int32_t id = viewId;
    viewId = 0;
    if (!OpenView(id)) engine::Log::Warning("no view " + std::to_string(id) + " to open");
  }
};
DEFINE_DESCRIPTION(OpenAfterStart)

bool IsPopupName(const std::string& name) {
  return name.find("Popup") != std::string::npos || name.find("MessageBox") != std::string::npos ||
         name.find("Dialog") != std::string::npos;
}

}  // namespace

std::string CheckStartRequirements() {
  // The families of the kit's text styles: without them no label of any screen can be drawn.
  for (const char* family : {"Inter", "Play", "Material Icons"}) {
    try {
      engine::FontLibrary::Shared().Require(family);
    } catch (const engine::FontError& error) {
      return error.what();
    }
  }
  // A broken template logs each of its faults; the first one is the cause given.
  engine::LogCapture quiet;
  const auto check = [&quiet](const std::string& address) -> std::string {
    auto made = engine::Template::Find(address);
    if (made && made->Prototype() && quiet.Count(engine::LogLevel::Error) == 0) return {};
    for (const engine::LogRecord& record : quiet.Records()) {
      if (record.level == engine::LogLevel::Error)
        return "the start-up template " + address + " is broken: " + record.text;
    }
    return "the start-up template " + address + " is missing";
  };
  if (std::string cause = check(kEntryScene); !cause.empty()) return cause;
  const QvStarter* starter = engine::Template::Find(kEntryScene)->Prototype()->GetComponentInChildren<QvStarter>(true);
  if (!starter) return "the start-up template " + std::string(kEntryScene) + " has no starter";
  for (const std::string& address :
       {starter->gameManagerPrefab, GameSceneManager::BuildSceneTemplate(GameSceneManager::splashScene),
        GameSceneManager::BuildSceneTemplate(GameSceneManager::patchingScene)}) {
    if (std::string cause = check(address); !cause.empty()) return cause;
  }
  return {};
}

engine::Scene* Start(const Options& options) {
  if (!options.gatewayUrl.empty()) MainGameManager::GATE_URL = options.gatewayUrl;
  AppScreens::Install();
  // The stand-in store asks before it charges, with a sheet of its own as a phone's store does.
  if (auto* store = dynamic_cast<engine::LocalPurchaseService*>(&engine::PurchaseService::Current()))
    store->SetConfirmation(&StoreSheet::Present);
  LoadBuiltInTexts();
  // The player's language from the last run, before the first text is shown.
  engine::LanguageKeeping::Begin(engine::SettingsStore::Shared());
  engine::Scene* scene = engine::World::Main().NewScene("+Project+/Scenes/Entry");
  auto entry = engine::Template::Find(kEntryScene);
  if (!entry) {
    engine::Log::Error("the first scene " + std::string(kEntryScene) + " is missing");
    return scene;
  }
  engine::Node* root = entry->InstantiateNamed(nullptr, scene, entry->RootName());
  if (!options.openView.empty()) {
    const int32_t id = FindViewId(options.openView);
    if (id == 0) {
      engine::Log::Warning("no view is called " + options.openView);
    } else {
      root->AddComponent<OpenAfterStart>()->viewId = id;
    }
  }
  return scene;
}

void Stop() {
  engine::Tweens::KillAll();
  engine::World::Main().Clear();
  engine::Addressables::Main().Reset();
  engine::LanguageKeeping::End();
  engine::Localization::Main().Reset();
}

bool OpenView(int32_t id) {
  auto asset = ViewController::GetPrefabMapViewName(ViewIdentifier(id));
  if (!asset) return false;
  ViewData data;
  if (auto sample = ViewSamples::Find(id)) data = sample();
  if (IsPopupName(*asset)) {
    static_cast<void>(ViewController::ShowPopupView(ViewIdentifier(id), std::move(data)));
  } else {
    static_cast<void>(ViewController::ShowStaticView(ViewIdentifier(id), std::move(data), false, true, true));
  }
  return true;
}

int32_t FindViewId(const std::string& nameOrNumber) {
  if (!nameOrNumber.empty() &&
      std::all_of(nameOrNumber.begin(), nameOrNumber.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return std::stoi(nameOrNumber);
  }
  for (const ViewDeclaration& declaration : AllViewDeclarations()) {
    if (declaration.info.ViewAssetPath() == nameOrNumber || declaration.type->name == nameOrNumber) {
      return declaration.info.ViewID().id;
    }
  }
  return 0;
}

}  // namespace GameLaunch
