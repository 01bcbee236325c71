// The button of most screens: every click gives the same feedback (the button, or a transform chosen for it,
// shrinks and springs back) and the button ignores input for a short block time, so that a double tap cannot
// run an action twice. `Setup` sets its caption and its one action in a call. It plays no sound: screens do.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Vectors.h"
#include "platform/ui/widgets/Button.h"

namespace engine::ui {
class Label;
}

class ButtonExBase : public engine::ui::Button {
 public:
  bool animate_Scale = true;
  engine::Ref<engine::Node> alterTarget;
  float blockTime = 0.3f;
  engine::Ref<engine::ui::Label> label;

  // The caption: the first label on the button's node or its active children, found once and kept.
  engine::ui::Label* Label();
  virtual void Setup(const std::string& text, std::function<void()> action);
  virtual void Setup(std::function<void()> action);
  // Drops the listeners added at run time (the authored call stays); then, when asked, the feedback again.
  void ResetAllClickEvent(bool keepDefaultEvent);
  void ResetDefaultClickEvent();
  // The click feedback; screens call it to play the feedback on a button that was not clicked.
  virtual void DefaultEvents();
  void ScaleAnimation();
  void BlockInputByTime();
  void _EnableInput();
  void ShowGhost() {}

  DESCRIBE(ButtonExBase, engine::ui::Button, animate_Scale, alterTarget, blockTime, label)

 protected:
  void Awake() override;
  // Screens put this button over a kit button, whose own look would show through: this button's state holds.
  void LateUpdate() override;

 private:
  engine::Vector3 _originScale{0, 0, 0};
  engine::ListenerId defaultListener_ = 0;
};

class ButtonEx : public ButtonExBase {
 public:
  void DefaultEvents() override { ButtonExBase::DefaultEvents(); }
  DESCRIBE(ButtonEx, ButtonExBase)
};
