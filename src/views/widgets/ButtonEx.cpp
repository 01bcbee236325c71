/*
 * Gives a button a default click response, a springy scale and a spell with input off, that runs
 * beside the action its owner sets. Setup clears every click listener, then adds the default one
 * and the owner's action, so calling it again replaces the action. LateUpdate refreshes the look
 * whenever the target's tint differs from the colour of the current state.
 */
#include "views/widgets/ButtonEx.h"

#include <glm/glm.hpp>

#include "platform/async/Scheduler.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/graphics/Label.h"

void ButtonExBase::Awake() {
  Button::Awake();
  ResetDefaultClickEvent();
}

namespace {

const engine::Color& StateColor(const engine::ui::StateColors& colors, engine::ui::SelectableState state) {
  using State = engine::ui::SelectableState;
  switch (state) {
    case State::Highlighted:
      return colors.highlighted;
    case State::Pressed:
      return colors.pressed;
    case State::Selected:
      return colors.selected;
    case State::Disabled:
      return colors.disabled;
    case State::Normal:
      break;
  }
  return colors.normal;
}

}  // namespace

void ButtonExBase::LateUpdate() {
  Button::LateUpdate();
  engine::ui::Graphic* target = Target();
  if (target && target->stateTint != StateColor(colors, State())) RefreshLook();
}

engine::ui::Label* ButtonExBase::Label() {
  if (!label) {
    if (auto* own = GetNode()->GetComponent<engine::ui::Label>()) {
      label = own;
    } else {
      label = GetNode()->GetComponentInChildren<engine::ui::Label>(false);
    }
  }
  return label.Get();
}

void ButtonExBase::Setup(const std::string& text, std::function<void()> action) {
  if (engine::ui::Label* caption = Label()) caption->SetText(text);
  Setup(std::move(action));
}

void ButtonExBase::Setup(std::function<void()> action) {
  ResetAllClickEvent(true);
  clicked.Add(this, [action] {
    if (action) action();
  });
}

void ButtonExBase::ResetAllClickEvent(bool keepDefaultEvent) {
  clicked.Clear();
  // Clearing has already removed the default listener, so its id is forgotten; zero means none is
  // registered.
  defaultListener_ = 0;
  if (keepDefaultEvent) ResetDefaultClickEvent();
}

void ButtonExBase::ResetDefaultClickEvent() {
  if (defaultListener_) clicked.Remove(defaultListener_);
  defaultListener_ = clicked.Add(this, [this] { DefaultEvents(); });
}

void ButtonExBase::DefaultEvents() {
  if (animate_Scale) ScaleAnimation();
  BlockInputByTime();
}

void ButtonExBase::ScaleAnimation() {
  engine::Node* target = alterTarget ? alterTarget.Get() : GetNode();
  // The resting scale is read once, while the stored one is practically zero. Reading it at each
  // click would catch the button in mid-animation and shrink it further, from 1 to 0.9 to 0.81.
  if (glm::dot(_originScale, _originScale) < 1e-10f) _originScale = target->localScale;
  target->localScale = _originScale * 0.9f;
  engine::Tweens::Scale(target, _originScale, 0.4f)->SetEase(engine::Ease::OutElastic)->SetDelay(0.1f);
}

void ButtonExBase::BlockInputByTime() {
  SetEnabled(false);
  engine::Scheduler::Main().Delay(this, blockTime, [this] { _EnableInput(); });
}

void ButtonExBase::_EnableInput() {
  SetEnabled(true);
}

DEFINE_DESCRIPTION(ButtonExBase)
DEFINE_DESCRIPTION(ButtonEx)
