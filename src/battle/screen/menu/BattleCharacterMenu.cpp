/*
 * Runs a two-button radial menu: showing it stores the unit and mirrors the layout by side,
 * pointer moves pick a button by distance and angle from the centre, and a confirm calls the
 * picked button's action with the stored unit. Buttons and menu share state both ways: a button
 * sets or clears the menu's `delay` as it is selected or reset, and reads the unit back from the
 * menu. CharMenuSetup has to come before a confirm, since it gives the buttons their actions and
 * their link to the menu.
 */
#include "battle/screen/menu/BattleCharacterMenu.h"

#include <cmath>

#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/input/PointerEventManager.h"
#include "platform/animation/Animator.h"
#include "platform/async/Waits.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"

namespace {
void CollectImages(engine::Node& node, std::vector<engine::Ref<engine::ui::Image>>& into) {
  if (auto* image = node.GetComponent<engine::ui::Image>()) into.emplace_back(image);
  for (const auto& child : node.Children()) CollectImages(*child, into);
}
constexpr float kDegrees = 57.29577951308232f;
}  // namespace

// ---- button -----------------------------------------------------------------------------------------------

void BattleCharMenuBtn::BtnSetup(Action act, BattleCharacterMenu* menu) {
  OnActiveBtnAction = std::move(act);
  characterMenu = menu;
  // Emptied first, so that a repeated set-up does not list the same images twice.
  childImg.clear();
  CollectImages(node(), childImg);
}

void BattleCharMenuBtn::Trigger(const std::string& name) {
  lastTrigger = name;
  if (menuBtnAnimator) {
    menuBtnAnimator->SetTrigger(name);
    return;
  }
  // Without an authored animation the chosen button swells.
  const float scale = name == "Highlighted" || name == "Selected" ? 1.25f : 1.0f;
  if (btnImg) btnImg->node().localScale = engine::Vector3(scale, scale, 1);
  // The sign of x is kept because ShowMenu mirrors the buttons with a negative x scale: a button
  // at -1 swells to -1.25 and goes back to -1.
  node().localScale = engine::Vector3(scale * (node().localScale.x < 0 ? -1.0f : 1.0f), scale, 1);
}

// Availability is only shown: an unavailable button can still be chosen; the unit decides.
void BattleCharMenuBtn::SetBtnInteractable(bool interactable) {
  const float a = interactable ? 1.0f : 0.5f;
  for (const auto& image : childImg) {
    if (image) image->color = engine::Color{a, a, a, 0.7f};
  }
  if (crossImg) crossImg->SetActive(!interactable);
}

void BattleCharMenuBtn::OnButtonSelect() {
  if (selected) return;
  if (characterMenu) characterMenu->delay = true;
  selected = true;
  Trigger("Highlighted");
}

void BattleCharMenuBtn::OnButtonComfirm() {
  if (!selected) return;
  if (OnActiveBtnAction && characterMenu && characterMenu->curSelectedUnit()) {
    OnActiveBtnAction(characterMenu->curSelectedUnit());
  }
  // The action may have reset or disabled this button, which clears `selected`; it then keeps the
  // look that gave it.
  if (selected) Trigger("Selected");
}

void BattleCharMenuBtn::Reset() {
  if (characterMenu) characterMenu->delay = false;
  selected = false;
  Trigger("Normal");
}

float BattleCharacterMenu::infoAngle() const {
  return charInfo ? charInfo->Angle() : 0;
}

float BattleCharacterMenu::SoulAngle() const {
  return charSoul ? charSoul->Angle() : 0;
}

float BattleCharMenuBtn::Angle() const {
  if (angle >= 0) return std::fmod(angle, 360.0f);
  const engine::Quaternion rotation = node().localRotation;
  // For a turn about z alone, z and w are the sine and cosine of half the angle, so 0.7071 for
  // both gives 90 degrees. The absolute value below drops the direction of the turn: -90 reads as
  // 90 too.
  float degrees = 2 * std::atan2(rotation.z, rotation.w) * kDegrees;
  degrees = std::fmod(std::fabs(degrees), 360.0f);
  return degrees;
}

void BattleCharMenuBtn::OnDisable() {
  if (btnImg) {
    btnImg->node().localScale = engine::Vector3(1, 1, 1);
    btnImg->node().localPosition = engine::Vector3(0, 0, 0);
  }
  selected = false;
}

// ---- menu -------------------------------------------------------------------------------------------------

void BattleCharacterMenu::CharMenuSetup(BattleCharMenuBtn::Action activeInfo, BattleCharMenuBtn::Action activeSkill) {
  if (charInfo) charInfo->BtnSetup(std::move(activeInfo), this);
  if (charSoul) charSoul->BtnSetup(std::move(activeSkill), this);
  node().SetActive(false);
  animator = node().GetComponent<engine::Animator>();
}

void BattleCharacterMenu::ShowMenu(CharacterUnitBase* selectedUnit, bool showActive) {
  // A fade still running would switch the menu off shortly after it is shown again, so it is
  // stopped first.
  if (_closing) StopRoutine(_closing);
  _closing = 0;
  _curSelectedUnit = selectedUnit;
  // The menu faces away from the unit's own side, whichever buttons it shows.
  flip = selectedUnit && !selectedUnit->IsSelfTeam() ? -1.0f : 1.0f;
  for (engine::Node* node :
       {&this->node(), charInfo ? &charInfo->node() : nullptr, charSoul ? &charSoul->node() : nullptr}) {
    if (node) node->localScale = engine::Vector3(flip, 1, 1);
  }
  if (charInfo && charInfo->node().Parent()) charInfo->node().Parent()->SetActive(true);
  node().SetActive(true);
  if (animator && animator->HasState("UI_CharMenu_Show")) animator->Play("UI_CharMenu_Show", -1, 0);
  if (charInfo && charInfo->menuBtnAnimator) charInfo->menuBtnAnimator->SetTrigger("Show");
  // Hiding the parent also takes the soul button out of the choice, as PointerMovedTo skips a
  // button that is not active in the hierarchy.
  if (charSoul && charSoul->node().Parent()) charSoul->node().Parent()->SetActive(showActive);
  if (charSoul && charSoul->menuBtnAnimator) charSoul->menuBtnAnimator->SetTrigger("Show");
}

void BattleCharacterMenu::SetActiveSkillBtnActive(bool active) {
  if (charSoul) charSoul->SetBtnInteractable(active);
}

void BattleCharacterMenu::CheckButtonClick() {
  if (selectedBtn) selectedBtn->OnButtonComfirm();
}

void BattleCharacterMenu::DisableMenu() {
  if (!node().ActiveSelf() || _closing) return;
  _closing = StartRoutine(Closing());
}

engine::Routine BattleCharacterMenu::Closing() {
  delay = false;
  if (animator && animator->HasState("UI_CharMenu_FadeOut")) animator->Play("UI_CharMenu_FadeOut", -1, 0);
  co_await engine::Seconds{0.5f};
  // Cleared before the node is switched off; otherwise OnDisable would try to stop this routine
  // while it is still running.
  _closing = 0;
  node().SetActive(false);
}

void BattleCharacterMenu::OnDisable() {
  if (_closing) StopRoutine(_closing);
  _closing = 0;
}

// The press that opened the menu goes on reporting to it: the menu becomes the pressed and the selected object.
void BattleCharacterMenu::OnPointerEnter(engine::ui::PointerEvent& event) {
  event.pressed = &node();
  engine::ui::EventSystem::Main().SetSelected(&node());
}

// The pointer in reference-canvas units from the canvas centre (y up), like the menu's own position.
void BattleCharacterMenu::OnPointerMove(engine::ui::PointerEvent& event) {
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  const float factor = PointerEventManager::UnitFactor(screen);
  PointerMovedTo({(event.position.x - screen.x / 2) * factor, (screen.y / 2 - event.position.y) * factor});
}

void BattleCharacterMenu::ReleaseSelected() {
  if (!selectedBtn) return;
  selectedBtn->Reset();
  selectedBtn = nullptr;
}

void BattleCharacterMenu::PointerMovedTo(engine::Vector2 pointer) {
  const engine::Vector2 centre = engine::ui::RectOf(&node())->AnchoredPosition();
  const engine::Vector2 d = pointer - centre;
  const float distance = std::hypot(d.x, d.y);
  // `flip` mirrors the side test: at -1, a pointer 200 units to the left stays in play and one 200
  // units to the right drops the choice.
  if (distance < kSelectRadius || flip * (d.x / std::max(distance, 1e-5f)) < 0) {
    ReleaseSelected();
    return;
  }
  // The unsigned angle between the menu's up axis and the pointer's direction.
  const float angle = distance < 0.00001f ? 0 : std::acos(std::clamp(d.y / distance, -1.0f, 1.0f)) * kDegrees;
  auto within = [angle](const engine::Ref<BattleCharMenuBtn>& button) {
    if (!button || !button->node().ActiveInHierarchy()) return false;  // a hidden button is never chosen
    const float at = button->Angle();
    // Open at the lower end and closed at the upper: a button at 60 degrees takes angles above 43
    // and up to 77.
    return at - kAngleWindow < angle && angle <= at + kAngleWindow;
  };
  // Where the two windows overlap the info button wins, as it is tested first.
  BattleCharMenuBtn* candidate = within(charInfo) ? charInfo.Get() : within(charSoul) ? charSoul.Get() : nullptr;
  // Without this return, each move on the chosen button would reset and select it again, setting
  // both triggers every time.
  if (candidate == selectedBtn.Get() && candidate) return;
  if (candidate) {
    // The old button is reset before the new one is selected because both write the menu's
    // `delay`; the other order would leave it false with a button chosen.
    ReleaseSelected();
    selectedBtn = candidate;
    candidate->OnButtonSelect();
  } else {
    ReleaseSelected();
  }
}

DEFINE_DESCRIPTION(BattleCharMenuBtn)
DEFINE_DESCRIPTION(BattleCharacterMenu)
