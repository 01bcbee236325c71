// The show-and-hide animation of first-generation popups: one animator state played forward to show and
// backward to hide; events at its start and its end say when either is over.
#pragma once

#include <string>

#include "platform/scene/Call.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
}

class PopupAnimatorController : public engine::Component {
 public:
  std::string showAnimName = "Show";
  // Hiding closes the newest popup (true) or only deactivates this object (false).
  bool isDestroy = true;
  float animDirection = 1;
  bool isShowing = false;
  engine::Ref<engine::Animator> animator;

  void Show();
  void Hide();
  void OnShowAnimStart();
  void OnShowAnimEnd();

  DESCRIBE(PopupAnimatorController, engine::Component, showAnimName, isDestroy, animator)
  OPERATIONS(PopupAnimatorController, Show, Hide, OnShowAnimStart, OnShowAnimEnd)

 protected:
  void Awake() override;
};
