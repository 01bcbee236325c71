#include "app/GameLaunch.h"

#include <cctype>

#include "app/AppScreens.h"
#include "app/start/MainGameManager.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "views/framework/ViewInfo.h"

namespace GameLaunch {

void LoadBuiltInTexts() {
  auto& localization = engine::Localization::Main();
  for (const auto& source : localization.Sources()) {
    if (source->Name() == "built-in") return;
  }
  auto texts = std::make_shared<engine::LanguageSource>("built-in");
  for (const auto& [address, entry] : engine::Assets::Main().GetCatalogue().entries) {
    if (entry.kind != "csv" || address.rfind("text/", 0) != 0) continue;
    if (auto csv = engine::Assets::Main().Read(address)) {
      try {
        texts->ImportCsv(*csv);
      } catch (const std::invalid_argument& error) {
        engine::Log::Error("the texts " + address + " cannot be read: " + error.what());
      }
    }
  }
  // The built-in texts are the first source: the hot-patch texts are merged into it.
  std::vector<std::shared_ptr<engine::LanguageSource>> others = localization.Sources();
  for (const auto& other : others) localization.RemoveSource(other.get());
  localization.AddSource(texts);
  for (const auto& other : others) localization.AddSource(other);
}

engine::Scene* Start(const Options& options) {
  if (!options.gatewayUrl.empty()) MainGameManager::GATE_URL = options.gatewayUrl;
  AppScreens::Install();
  LoadBuiltInTexts();
  engine::Scene* scene = engine::World::Main().NewScene("+Project+/Scenes/Entry");
  auto entry = engine::Template::Find("app/scenes/Entry");
  if (!entry) {
    engine::Log::Error("the first scene app/scenes/Entry is missing");
    return scene;
  }
  entry->InstantiateNamed(nullptr, scene, entry->RootName());
  return scene;
}

void Stop() {
  engine::Tweens::KillAll();
  engine::World::Main().Clear();
  engine::Addressables::Main().Reset();
  engine::Localization::Main().Reset();
}

int32_t FindViewId(const std::string& nameOrNumber) {
  if (!nameOrNumber.empty() && std::all_of(nameOrNumber.begin(), nameOrNumber.end(),
                                           [](unsigned char c) { return std::isdigit(c); })) {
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
