/*
 * Implements several independent switches: on/off toggles, tabs that open one at a time, a sliding
 * switch and captions that follow a toggle. Most of them store the new state first and then redraw
 * from it. The tabs work in pairs of classes: a QvSwitchButton opens itself on a click and reports
 * to its QvSwitchButtonHolder, which closes the one opened before. EventToggleGroup and TextToggle
 * attach their listeners when enabled and take them off when disabled, so enabling them again does
 * not double a listener.
 */
#include "views/widgets/Toggles.h"

#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/input/Physics.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/DebugUtils.h"
#include "views/framework/ViewServices.h"

namespace {

// Accepts null, so that a path which finds no node is skipped.
void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

// --- QvToggle

void QvToggle::Set(bool value, bool notify) {
  // An unchanged value ends here: no redraw and no event.
  if (value == m_IsOn) return;
  // Stored before the redraw and the event, because PlayEffect reads it and listeners may too.
  m_IsOn = value;
  PlayEffect();
  if (notify) onValueChanged.Raise(m_IsOn);
}

void QvToggle::PlayEffect() {
  // Both pictures are needed; with one missing, the other is left as it is.
  if (!graphic_active || !graphic_inactive) return;
  graphic_active->SetActive(m_IsOn);
  graphic_inactive->SetActive(!m_IsOn);
}

void QvToggle::OnEnable() {
  Selectable::OnEnable();
  // Set does nothing for an unchanged value, so the pictures are brought into line with the stored
  // state here.
  PlayEffect();
}

void QvToggle::OnPointerClick(engine::ui::PointerEvent& event) {
  if (event.button != engine::PointerButton::Primary || !IsInteractable()) return;
  SetIsOn(!m_IsOn);
}

// --- QvToggleV2

void QvToggleV2::Awake() {
  Toggle::Awake();
  changed.Add(this, [this](bool on) { UpdateToggleUI(on); });
}

void QvToggleV2::UpdateToggleUI(bool on) {
  engine::Node* node = GetNode();
  if (on) ViewServices::Main().Play(UiSound::Click);
  // The two lists work in opposition: when the toggle goes on, the nodes of the first appear and
  // those of the second hide; when it goes off, the reverse.
  for (const std::string& path : goTurnOnWhenOn) SetActive(node->Find(path), on);
  for (const std::string& path : goTurnOnWhenOff) SetActive(node->Find(path), !on);
  for (const QvToggleV2ChangeColorData& entry : on ? goTurnOnChangeColors : goTurnOffChangeColors) {
    engine::Node* target = node->Find(entry.graphic);
    if (auto* graphic = target ? target->GetComponent<engine::ui::Graphic>() : nullptr) graphic->color = entry.color;
  }
}

// --- QvSwitchButton and its holder

void QvSwitchButton::Awake() {
  QvButton::Awake();
  if (!IsValid()) {
    DebugUtils::Log("Invalid QvSwitchButton Setup.", "", DebugUtils::LogLevel::Debug, "FFFFFF");
    return;
  }
  // The hit area is a polygon collider on the button's own object, made when the object has none.
  engine::PolygonCollider* collider = GetComponent<engine::PolygonCollider>();
  // QvButton::Awake just looks for a collider; a tab needs one, since its outline changes between
  // open and closed.
  if (!collider) collider = GetNode()->AddComponent<engine::PolygonCollider>();
  polygonCollider2D = engine::Ref<engine::PolygonCollider>(collider);
  SetClickArea(closeClickArea);
  InitSwitchButton();
}

void QvSwitchButton::InitSwitchButton(std::function<void()> onClick) {
  clicked.Add(this, [this, onClick] {
    // A click can open a tab but not close it; closing is left to the holder, which calls
    // OnQvSwitchButtonClick on the open tab.
    if (isOpen) return;
    OnQvSwitchButtonClick();
    if (onClick) onClick();
    if (OnBtnClick) OnBtnClick(this);
  });
}

// Flips the tab. The animation methods set isOpen, so the branch here depends on the state left by
// the previous call.
void QvSwitchButton::OnQvSwitchButtonClick() {
  if (isOpen) {
    PlayCloseAnimation();
    SetClickArea(closeClickArea);
  } else {
    ViewServices::Main().Play(UiSound::ChangePage);
    PlayOpenAnimation();
    SetClickArea(openClickArea);
  }
}

void QvSwitchButton::SetClickArea(const std::vector<engine::Vector2>& area) {
  engine::PolygonCollider* collider = polygonCollider2D.Get();
  if (!collider) return;
  collider->SetEnabled(false);
  // The area becomes the single outline. With fewer than two points, QvButton takes the whole
  // rectangle as the hit area.
  collider->paths = {area};
  collider->SetEnabled(true);
}

void QvSwitchButton::PlayOpenAnimation() {
  if (txtTitle) txtTitle->color = openColor;
  isOpen = true;
  if (auto* animator = GetComponent<engine::Animator>()) {
    // Clears a close request still waiting in the animator, so that it cannot play after the
    // opening.
    animator->ResetTrigger("Close");
    animator->SetTrigger("Open");
  }
}

void QvSwitchButton::PlayCloseAnimation() {
  if (txtTitle) txtTitle->color = closeColor;
  isOpen = false;
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->ResetTrigger("Open");
    animator->SetTrigger("Close");
  }
}

// The holder wakes while its view is being made, before the tabs below are marked shown: the tabs taken are
// the ones shown themselves all the way up to the holder's root.
void QvSwitchButtonHolder::Awake() {
  engine::Node* root = buttonHolder ? buttonHolder.Get() : GetNode();
  for (QvSwitchButton* button : root->GetComponentsInChildren<QvSwitchButton>(true)) {
    bool shown = true;
    // The walk stops below the root, so the root's own active state does not count.
    for (engine::Node* node = button->GetNode(); node && node != root; node = node->Parent()) {
      shown = shown && node->ActiveSelf();
    }
    if (!shown) continue;
    qvSwitchButtons.emplace_back(button);
    button->OnBtnClick = [this](QvSwitchButton* current) { OnSwitchButtonClick(current); };
  }
}

void QvSwitchButtonHolder::OnSwitchButtonClick(QvSwitchButton* current) {
  // The new tab is already open at this point. With A open and a click on B, B opens itself, then
  // A is flipped shut here and B is remembered.
  if (currentOpenButton) currentOpenButton->OnQvSwitchButtonClick();
  currentOpenButton = current;
}

// Switches without a click, so the action given to InitSwitchButton does not run. If the tab is
// already the open one, the first flip closes it and the flip in OnSwitchButtonClick opens it
// again, so it ends open.
void QvSwitchButtonHolder::ForceSwitch(QvSwitchButton* button) {
  if (!button) return;
  button->OnQvSwitchButtonClick();
  OnSwitchButtonClick(button);
}

// --- SwitchToggle

void SwitchToggle::SwitchToggleSetup() {
  toggle = GetNode()->GetComponent<engine::ui::Button>();
  if (UIHandleRect) {
    handleImage = UIHandleRect->GetComponent<engine::ui::Image>();
    // The handle's place at this moment is taken as the off position, so setup has to run before
    // RenewUI moves the handle.
    handlePos = engine::ui::RectOf(UIHandleRect.Get())->AnchoredPosition();
  }
  if (toggle) toggle->clicked.Add(this, [this] { OnSwitch(); });
}

void SwitchToggle::OnSwitch() {
  isOn = !isOn;
  // The callback runs before the redraw, so a change it makes to isOn is what gets drawn.
  if (onValueChange) onValueChange(isOn);
  RenewUI();
}

void SwitchToggle::RenewUI() {
  // The on position mirrors the off position through the anchor: (-20, 0) when off becomes (20, 0)
  // when on.
  if (UIHandleRect) engine::ui::RectOf(UIHandleRect.Get())->SetAnchoredPosition(isOn ? -handlePos : handlePos);
  if (label) label->SetText(isOn ? isOnText : IsOffText);
  if (handleImage) handleImage->color = isOn ? activeColor : defaultColor;
}

// --- ToggleController

void ToggleController::Awake() {
  const float track = toggleButton ? engine::ui::RectOf(toggleButton.Get())->SizeDelta().x : 0;
  const float handle = handleTransform ? engine::ui::RectOf(handleTransform.Get())->SizeDelta().x : 0;
  // The positions are measured from the middle of the track: a track of 100, a handle of 40 and an
  // offset of 5 give 50 - 20 - 5 = 25 for on and -25 for off.
  onPosX = track / 2 - handle / 2 - handleOffset;
  offPosX = -onPosX;
}

void ToggleController::ResetToggle(bool status) {
  const float on = status ? 1.0f : 0.0f;
  if (onToggleBg) onToggleBg->alpha = on;
  if (offToggleBg) offToggleBg->alpha = 1 - on;
  if (handleOn) handleOn->alpha = on;
  if (handleOff) handleOff->alpha = 1 - on;
  if (handleTransform) handleTransform->localPosition = {status ? onPosX : offPosX, 0, 0};
}

void ToggleController::Update() {
  if (switching) Toggle(isOn);
}

// Draws one frame of the change. toggleStatus is the state being left: true fades the on parts out
// and slides the handle from onPosX to offPosX.
void ToggleController::Toggle(bool toggleStatus) {
  for (const auto& bg : {onToggleBg, offToggleBg}) {
    if (bg && !bg->GetNode()->ActiveSelf()) bg->GetNode()->SetActive(true);
  }
  const float step = speed * static_cast<float>(engine::World::Main().DeltaTime());
  // Moves the shared clock on by one step at each call. With a step of 0.02, the first frame gives
  // the four fades 0.02, 0.04, 0.06 and 0.08, and the handle 0.10.
  const auto next = [&] {
    switchingTime += step;
    return std::clamp(switchingTime, 0.0f, 1.0f);
  };
  const auto fade = [&](const engine::Ref<engine::ui::CanvasGroup>& group, float from, float to) {
    // The clock advances even when the group is missing, so the pace does not depend on which
    // parts are set.
    const float t = next();
    if (group) group->alpha = from + (to - from) * t;
  };
  const float a = toggleStatus ? 1.0f : 0.0f, b = 1 - a;
  fade(onToggleBg, a, b);
  fade(offToggleBg, b, a);
  fade(handleOn, a, b);
  fade(handleOff, b, a);
  const float t = next();
  const float from = toggleStatus ? onPosX : offPosX, to = toggleStatus ? offPosX : onPosX;
  if (handleTransform) handleTransform->localPosition = {from + (to - from) * t, 0, 0};
  StopSwitching();
}

// isOn flips here and not at the start, since Update passes it to Toggle as the state being left
// in each frame of the change. The clock goes back to 0 for the next change.
void ToggleController::StopSwitching() {
  if (switchingTime <= 1) return;
  switching = false;
  switchingTime = 0;
  isOn = !isOn;
}

// --- TextToggle

engine::ui::Label* TextToggle::Caption() {
  // The search takes in inactive children, so a hidden caption is found too.
  if (!label) label = GetNode()->GetComponentInChildren<engine::ui::Label>(true);
  return label.Get();
}

void TextToggle::Setup(const std::string& onText, const std::string& offText) {
  _isOnText = onText;
  _isOffText = offText;
  if (engine::ui::Label* caption = Caption()) {
    // Setup shows the off caption; OnValueChanged replaces it at the next change.
    caption->SetText(_isOffText);
    caption->color = isOffColor;
  }
}

void TextToggle::OnValueChanged(bool on) {
  if (engine::ui::Label* caption = Caption()) {
    caption->SetText(on ? _isOnText : _isOffText);
    caption->color = on ? isOnColor : isOffColor;
  }
}

void TextToggle::OnEnable() {
  Toggle::OnEnable();
  // The id is kept so that OnDisable removes this listener and leaves those of others.
  listener_ = changed.Add(this, [this](bool on) { OnValueChanged(on); });
}

void TextToggle::OnDisable() {
  changed.Remove(listener_);
  Toggle::OnDisable();
}

// --- EventToggleGroup

void EventToggleGroup::Awake() {
  _toggleGroup = GetNode()->GetComponent<engine::ui::ToggleGroup>();
}

void EventToggleGroup::OnEnable() {
  for (const auto& toggle : _toggles) {
    if (!toggle) continue;
    if (toggle->group && !toggle->group.Is(_toggleGroup.Get())) {
      // The error is a report, not a refusal: the toggle is still moved into this group below.
      engine::Log::Error("EventToggleGroup is trying to register a Toggle that is a member of another group.");
    }
    toggle->SetGroup(_toggleGroup.Get());
    toggle->changed.Add(this, [this](bool on) { HandleToggleValueChanged(on); });
  }
}

void EventToggleGroup::OnDisable() {
  for (const auto& toggle : _toggles) {
    if (!toggle) continue;
    // The listeners go before the group does, so a change caused by leaving the group is not
    // reported here.
    toggle->changed.RemoveOwner(this);
    toggle->SetGroup(nullptr);
  }
}

void EventToggleGroup::HandleToggleValueChanged(bool on) {
  // Moving the choice from one toggle to another changes both; passing over the one that goes off
  // leaves a single event for the switch.
  if (!on) return;
  onActiveTogglesChanged.Raise(_toggleGroup ? _toggleGroup->FirstActive() : nullptr);
}

void ToggleGroupCtrl::SetNumberOfToggleActive(int number) {
  for (size_t i = 0; i < star.size(); ++i) {
    // Shows the check pictures of the first `number` entries: 3 of 5 shows indexes 0, 1 and 2. The
    // index is cast to int so that a negative number hides them all, as 0 does, instead of turning
    // into a huge unsigned value.
    if (star[i] && star[i]->checkGraphic) star[i]->checkGraphic->GetNode()->SetActive(static_cast<int>(i) < number);
  }
}

DEFINE_DESCRIPTION(QvToggle)
DEFINE_DESCRIPTION(QvToggleV2ChangeColorData)
DEFINE_DESCRIPTION(QvToggleV2)
DEFINE_DESCRIPTION(QvSwitchButton)
DEFINE_DESCRIPTION(QvSwitchButtonHolder)
DEFINE_DESCRIPTION(SwitchToggle)
DEFINE_DESCRIPTION(ToggleController)
DEFINE_DESCRIPTION(TextToggle)
DEFINE_DESCRIPTION(EventToggleGroup)
DEFINE_DESCRIPTION(ToggleGroupCtrl)
