/*
 * Resolves term texts through the main localization, and dialog layers by asking the game frame
 * first and the view controller second. The layer functions can return null when neither supplies
 * one, so callers must be ready for that.
 */
#include "legacy/screens/common/ScreenLookups.h"

#include "app/ui/GameBase.h"
#include "platform/localization/Localization.h"
#include "views/framework/ViewController.h"

namespace legacy {

std::string Translated(const std::string& term) {
  return engine::Localization::Main().Translate(term);
}

std::string FoundText(const std::string& term) {
  if (term.empty()) return {};
  auto found = engine::Localization::Main().Find(term);
  return found ? *found : std::string();
}

namespace {

engine::Node* ControllerTopLayer() {
  return ViewController::instance ? ViewController::instance->Layer(GameLayer::TopLayer) : nullptr;
}

}  // namespace

engine::Node* TopLayer() {
  Game::GameBase* base = Game::GameBase::instance();
  if (base && base->topLayer_T) return base->topLayer_T.Get();
  return ControllerTopLayer();
}

engine::Node* OnTopLayer() {
  Game::GameBase* base = Game::GameBase::instance();
  // Without this layer the fallback is the controller's TopLayer, the same node that TopLayer()
  // falls back to.
  if (base && base->onTopLayer_T) return base->onTopLayer_T.Get();
  return ControllerTopLayer();
}

engine::Node* FirstGenerationPopupLayer() {
  Game::GameBase* base = Game::GameBase::instance();
  if (base && base->popupViewLayer_T) return base->popupViewLayer_T.Get();
  return ViewController::instance ? ViewController::instance->Layer(GameLayer::PopUpLayer) : nullptr;
}

}  // namespace legacy
