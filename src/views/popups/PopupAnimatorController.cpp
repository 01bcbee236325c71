/*
 * Shows and hides a popup with one animator state, whose "direction" parameter is 1 or -1. Show
 * and Hide start a play and set isShowing, which rejects further calls until the matching
 * animation event clears it.
 */
#include "views/popups/PopupAnimatorController.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "views/framework/ViewController.h"

void PopupAnimatorController::Awake() {
  if (!animator) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void PopupAnimatorController::Show() {
  if (isShowing || !animator) return;
  animDirection = 1;
  isShowing = true;
  animator->SetFloat("direction", 1);
  animator->Play(showAnimName, 0, 0);
}

void PopupAnimatorController::Hide() {
  if (isShowing || !animator) return;
  animDirection = -1;
  isShowing = true;
  animator->SetFloat("direction", -1);
  // Starts at normalized time 1, the end of the state, so the backward play has its full length to
  // run.
  animator->Play(showAnimName, 0, 1);
}

// Reached at the end of a backward play.
void PopupAnimatorController::OnShowAnimStart() {
  // A forward play also passes the start event; only a backward one may close the popup.
  if (animDirection != -1) return;
  isShowing = false;
  if (isDestroy) {
    ViewController::ClosePopupView();
  } else {
    node().SetActive(false);
  }
}

void PopupAnimatorController::OnShowAnimEnd() {
  // Ignored for a backward play, which begins at this event and is not over yet.
  if (animDirection == 1) isShowing = false;
}

DEFINE_DESCRIPTION(PopupAnimatorController)
