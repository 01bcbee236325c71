// What the mythos screen's pages share: the records they hold, the shared look (the level over the cap, star
// rows, the resonance numeral, the right panel's show and the question before a worn copy is taken) and the
// base of the sub pages.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/character/CharacterMythos.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/MythosStaticData.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Curve.h"
#include "platform/tween/Tween.h"
#include "views/popups/GeneralPopups.h"

namespace Data {
class CharacterData;
}
class ButtonEx;
class CharStatesUI;
class MD_MythosCard;
class MythosDetailView_V3;
class QvButton;
namespace engine::ui {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Label;
}  // namespace engine::ui

using MythosPtr = std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Mythos>;
using MythosHolder = std::shared_ptr<CharacterMythos>;

// The shared look of the mythos pages: the level over the cap, star rows and the resonance numeral.
namespace MythosLook {
// "Lv. 35/40" with the cap smaller in the given colour.
std::string LevelLabel(int level, int cap, float fontSize, const std::string& capColour = "#C0C0C0");
std::string Numeral(int value);
std::string ResonanceText(int value);
// Stars lit from the first: `lit` of them in the active colour.
void PaintStars(const std::vector<engine::Ref<engine::ui::Graphic>>& stars, int lit, engine::Color active,
                engine::Color inactive);
int LevelCap(const Ulmar::Korvex::PlayfabPlayer::Mythos& mythos);
int CapRows();
// Fades a panel in while it slides from 200 right of its resting x to it (165 to -35 by default), replacing a
// running show; or fades it out in place.
void ShowRightPanel(engine::Node* panel, engine::ui::CanvasGroup* group, engine::SequenceHandle& running,
                    float restX = -35);
void HideRightPanel(engine::ui::CanvasGroup* group);
// Asks before a copy that `wearer` wears moves or is consumed, naming the wearer; `onConfirm` runs on Confirm.
void AskBeforeTakingFrom(const std::string& wearer, std::function<void()> onConfirm);
}  // namespace MythosLook

// Base of the screen's sub pages.
class MD_SubPage : public engine::Component {
 public:
  virtual void Dismiss();
  DESCRIBE(MD_SubPage, engine::Component)
};
