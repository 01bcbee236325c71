// What the mythos screen's pages share: short ways to show, fill and find the parts of a page and the player's
// records. Included only by the screen's own sources.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/base/Format.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/GameState.h"
#include "screens/equipment/mythos/MythosDetailView_V3.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"

namespace MythosPage {

using PC = Ulmar::Korvex::PlayfabConstants;
using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;
using CostLine = Ulmar::Korvex::StaticData::MythosStaticData::RequiredEnchantment;
using Panel = MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum;

constexpr float kPanelSeconds = 0.5f;
// The change and resonance lists always show at least this many cells.
constexpr size_t kListSlots = 30;

inline const Ulmar::Korvex::StaticData::MythosConfigStaticData* Config() {
  return GameState::CurrentPool().StaticMythosConfig().get();
}

inline void ShowNode(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}
template <class T>
void ShowPart(const engine::Ref<T>& part, bool on) {
  if (part) part->GetNode()->SetActive(on);
}
inline void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

inline void ShortMessage(const std::string& term) {
  (void)ViewController::ShowPopupView(
      ViewIdentifier::GeneralShortMessage_PopupView,
      GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{LocalizationUtils::GetLocaleByTerm(term)});
}

// Six hex digits of a colour's red, green and blue.
inline std::string HexRgb(engine::Color colour) {
  const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return engine::Format("{0:X2}{1:X2}{2:X2}", byte(colour.r), byte(colour.g), byte(colour.b));
}

inline float FontSize(const engine::Ref<engine::ui::Label>& label) {
  return label ? label->size : 36;
}

inline std::string LevelOf(Mythos& mythos, float fontSize, const std::string& colour = "#C0C0C0") {
  return MythosLook::LevelLabel(mythos.level(), MythosLook::LevelCap(mythos), fontSize, colour);
}

// The player's character record of an id, or null.
inline std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> CharacterRecord(const std::string& id) {
  if (id.empty()) return nullptr;
  const auto* found = GameState::CurrentPlayer().Characters().Find(id);
  return found ? *found : nullptr;
}
inline MythosPtr MythosRecord(const std::string& id) {
  if (id.empty()) return nullptr;
  const auto* found = GameState::CurrentPlayer().Mythoses().Find(id);
  return found ? *found : nullptr;
}

// Opens a popup and hands it to `then` once it is shown.
template <class V>
engine::Task<void> OpenThen(int32_t id, std::function<void(V*)> then) {
  auto view = co_await ViewController::ShowPopupView(id);
  if (auto* popup = dynamic_cast<V*>(view.Get())) then(popup);
}

}  // namespace MythosPage
