/*
 * A toggle holds an on/off value and shows it by enabling its check graphics; a group keeps a list
 * of toggles and lets one be on at a time. Toggles register when they wake or are enabled and
 * leave when disabled or destroyed. Set applies the group's rule before notifying, so the others'
 * off notifications come ahead of this toggle's own.
 */
#include "platform/ui/widgets/Toggle.h"

#include "platform/scene/Node.h"

namespace engine::ui {

void Toggle::Awake() {
  if (group) group->Register(this);
  ShowValue();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Awake may have registered it already; Register ignores a toggle it knows.
  if (group) group->Register(this);
  ShowValue();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (group) group->Unregister(this);
}

void Toggle::OnDestroy() {
  if (group) group->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
  if (group) group->Unregister(this);
  group = newGroup;
  if (newGroup && IsActiveAndEnabled()) {
    newGroup->Register(this);
    // A toggle that joins while on wins over those already on, and they are notified.
    if (isOn) newGroup->TurnOthersOff(this, true);
  }
}

void Toggle::Set(bool value, bool notify) {
  const bool before = isOn;
  isOn = value;
  ToggleGroup* inGroup = group && group->IsActiveAndEnabled() && IsActiveAndEnabled() ? group.Get() : nullptr;
  // AnyOn runs after isOn took the new value, so this toggle no longer counts if it is going off.
  // Clicking the only lit toggle, with allowSwitchOff false, finds none on and sets it back to
  // true; the value then equals `before`, and nobody is notified.
  if (inGroup && (isOn || (!inGroup->AnyOn() && !inGroup->allowSwitchOff))) {
    // Set first, so that the others' off handlers already read this one on.
    isOn = true;
    ShowValue();
    if (!before) inGroup->TurnOthersOff(this, notify);
  }
  ShowValue();
  if (isOn == before || !notify) return;
  Pin<Object> keep(this);
  onValueChanged.Invoke();
  changed.Raise(isOn);
}

void Toggle::ShowValue() {
  Graphic* check = checkGraphic.Get();
  if (!check) return;
  // A look of several pieces (a switch's lit track with its knob) shows and hides whole.
  for (Graphic* piece : check->node().GetComponentsInChildren<Graphic>(true)) piece->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEvent& event) {
  if (event.button != PointerButton::Primary || !IsInteractable()) return;
  SetIsOn(!isOn);
}

void ToggleGroup::Register(Toggle* toggle) {
  for (const auto& known : toggles_) {
    if (known.Is(toggle)) return;
  }
  toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  // Also sweeps out references whose toggle is gone.
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& known) { return !known || known.Is(toggle); });
}

bool ToggleGroup::AnyOn() const {
  return FirstActive() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& toggle : toggles_) {
    if (toggle && toggle->isOn) on.push_back(toggle.Get());
  }
  return on;
}

// First means first in registration order, not in the node tree.
Toggle* ToggleGroup::FirstActive() const {
  const std::vector<Toggle*> on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::TurnOthersOff(Toggle* keepOn, bool notify) {
  // Loops over a copy, because a listener may disable or regroup a toggle and so change toggles_
  // in the middle of the loop. The references are tested again at each step, since one may have
  // emptied by then.
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const auto& toggle : toggles) {
    if (!toggle || toggle.Is(keepOn) || !toggle->isOn) continue;
    // Off directly: the group rule would otherwise keep a last toggle on.
    toggle->isOn = false;
    toggle->ShowValue();
    if (notify) {
      Pin<Object> keep(toggle.Get());
      toggle->onValueChanged.Invoke();
      toggle->changed.Raise(false);
    }
  }
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Toggle)
DEFINE_DESCRIPTION(engine::ui::ToggleGroup)
