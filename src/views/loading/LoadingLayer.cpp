/*
 * Runs the waiting overlay as a small state machine. A show method claims the overlay and blocks
 * input through BeginShow, starts its mode's opening and, in most modes, runs the caller's
 * callback when the opening ends. Dismiss plays the matching closing and leads to Finish, which
 * hides the page, releases input and runs the callbacks. The current mode links the two halves,
 * since ModeObject uses it to find what to hide, so it must stay set until the closing is over.
 */
#include "views/loading/LoadingLayer.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "screens/character/CP_Transition_PopupView_v2.h"
#include "views/framework/ViewServices.h"
#include "views/widgets/BarEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

void Call(const std::function<void()>& action) {
  if (action) action();
}

void SetInputBlocked(bool blocked) {
  engine::ui::EventSystem::Main().SetInputEnabled(!blocked);
}

}  // namespace

void LoadingLayer::Awake() {
  instance = this;
}

void LoadingLayer::OnDestroy() {
  // Only the registered layer clears the reference; if another layer woke later and took its
  // place, that one stays registered.
  if (instance.Is(this)) instance = nullptr;
}

void LoadingLayer::SetProgress(float value) {
  _progress = std::clamp(value, 0.0f, 1.0f);
}

void LoadingLayer::After(float seconds, Action action) {
  engine::Scheduler::Main().Delay(this, seconds, std::move(action));
}

float LoadingLayer::ClipLength(const engine::Animator* animator, const std::string& name) {
  // Without an animator the length is 0, so a mode with missing parts still goes through the same
  // delayed steps, with no time added for an animation.
  return animator ? animator->ClipLength(name) : 0.0f;
}

engine::Animator* LoadingLayer::TransitionAnimator() const {
  return organizationFadeInOutView ? organizationFadeInOutView->animator.Get() : nullptr;
}

// Claims the overlay for one mode. While an overlay is up the claim is refused and the caller
// returns at once, so its fade-in callback does not run and the mode already shown is left alone.
bool LoadingLayer::BeginShow(LoadingMode mode) {
  if (_isShowing) return false;
  SetInputBlocked(true);
  _isShowing = true;
  ++shows_;
  currentLoadingMode = mode;
  SetActive(blocker, true);
  return true;
}

void LoadingLayer::ShowLitteLoading() {
  if (!BeginShow(LoadingMode::Little)) return;
  SetActive(littteLoadingObject, true);
}

void LoadingLayer::ShowFullLoading(Action fadeInCallBack) {
  if (!BeginShow(LoadingMode::FullPage)) return;
  SetActive(loadingPage, true);
  // Must follow BeginShow, because ProgressUpdate ignores calls while nothing is shown. It resets
  // the number and bar left from the previous use before the page fades in.
  ProgressUpdate(0, -1, true);
  // Kept in the field because Dismiss waits this same length when it plays the clip backwards.
  aniTime = ClipLength(animator.Get(), "UI_LoadingPageStart");
  if (animator) {
    animator->SetFloat("direction", 1);
    animator->Play("FadeIn", 0, 0);
  }
  After(aniTime, [this, fadeInCallBack] {
    Call(fadeInCallBack);
    if (animator) animator->Play("Idle", 0, 0);
  });
}

// Opens and closes within one call: the callback does the page change with input blocked, and no
// page or animation appears. Since the overlay counts as showing meanwhile, another show made from
// the callback is refused.
void LoadingLayer::ShowSwitchPageLoading(Action fadeInCallBack) {
  if (_isShowing) return;
  currentLoadingMode = LoadingMode::SwitchPage;
  SetInputBlocked(true);
  _isShowing = true;
  ++shows_;
  SetActive(blocker, true);
  Call(fadeInCallBack);
  _isShowing = false;
  SetActive(blocker, false);
  SetInputBlocked(false);
  currentLoadingMode = LoadingMode::None;
}

void LoadingLayer::ShowShortLoading(Action fadeInCallBack) {
  if (!BeginShow(LoadingMode::Short)) return;
  if (loadingShort) loadingShort->GetNode()->SetActive(true);
  aniTime = ClipLength(loadingShort.Get(), "UI_Loading_Short_Show");
  if (loadingShort) loadingShort->SetTrigger("Show");
  After(aniTime, [fadeInCallBack] { Call(fadeInCallBack); });
}

void LoadingLayer::ShowOrganizationFadeIn(Action fadeInCallBack) {
  if (!BeginShow(LoadingMode::OrganizationFadeInOut)) return;
  if (organizationFadeInOutView) organizationFadeInOutView->GetNode()->SetActive(true);
  engine::Animator* transition = TransitionAnimator();
  aniTime = ClipLength(transition, "CP_Transition");
  if (transition) transition->SetTrigger("FadeIn");
  After(aniTime, [fadeInCallBack] { Call(fadeInCallBack); });
}

void LoadingLayer::ShowSimpleLoading(Action fadeInCallBack) {
  if (!BeginShow(LoadingMode::SimpleBlackFadeInOut)) return;
  // With no curtain to fade, the callback runs at once. The overlay still counts as shown and
  // input stays blocked until a dismissal.
  if (!simpleBlackFadeInOutController) {
    Call(fadeInCallBack);
    return;
  }
  simpleBlackFadeInOutController->GetNode()->SetActive(true);
  simpleBlackFadeInOutController->FadeIn(0.5f, fadeInCallBack);
}

// The object that presents the current mode, or null. Little and SwitchPage have none here, which
// sends their dismissal straight to Finish.
engine::Node* LoadingLayer::ModeObject() const {
  switch (currentLoadingMode) {
    case LoadingMode::FullPage:
      return loadingPage.Get();
    case LoadingMode::Short:
      return loadingShort ? loadingShort->GetNode() : nullptr;
    case LoadingMode::OrganizationFadeInOut:
      return organizationFadeInOutView ? organizationFadeInOutView->GetNode() : nullptr;
    case LoadingMode::SimpleBlackFadeInOut:
      return simpleBlackFadeInOutController ? simpleBlackFadeInOutController->GetNode() : nullptr;
    default:
      return nullptr;
  }
}

void LoadingLayer::DismissThen(Action then) {
  LoadingLayer* loading = instance.Get();
  if (!loading || loading->currentLoadingMode == LoadingMode::None) {
    if (then) then();
    return;
  }
  // Replaces an extra callback set earlier. If a closing is already playing, the Dismiss below
  // returns early and the Finish already due runs this callback.
  loading->SetExtraDismissCallback(std::move(then));
  loading->Dismiss();
}

void LoadingLayer::Dismiss() {
  // The closing flag stops a second request from restarting the animation or scheduling another
  // Finish.
  if (!_isShowing || _isClosing) return;
  _isClosing = true;
  SetActive(littteLoadingObject, false);
  engine::Node* object = ModeObject();
  // A missing or inactive page has no closing to show, so input is released without a wait.
  if (!object || !object->ActiveInHierarchy()) return Finish();
  switch (currentLoadingMode) {
    case LoadingMode::FullPage:
      // The page's fade-in, backwards from its end, over the same length.
      if (animator) {
        animator->SetFloat("direction", -1);
        animator->Play("FadeIn", 0, 1);
      }
      After(aniTime, [this] { Finish(); });
      break;
    case LoadingMode::Short:
      // Needs no null check: ModeObject returned a node for this mode, which it does only when the
      // component exists. The black curtain below relies on the same.
      loadingShort->SetTrigger("Dismiss");
      aniTime = ClipLength(loadingShort.Get(), "UI_Loading_Short_Dismiss");
      After(aniTime, [this] { Finish(); });
      break;
    case LoadingMode::OrganizationFadeInOut: {
      ViewServices::Main().Play(UiSound::ChangePageLarge);
      engine::Animator* transition = TransitionAnimator();
      if (transition) transition->SetTrigger("FadeOut");
      aniTime = ClipLength(transition, "CP_TransitionFadeout");
      After(aniTime, [this] { Finish(); });
      break;
    }
    case LoadingMode::SimpleBlackFadeInOut:
      ViewServices::Main().Play(UiSound::ChangePage);
      simpleBlackFadeInOutController->FadeOut(0.5f, [this] { Finish(); });
      break;
    default:
      Finish();
  }
}

// Hides the page and frees input before any callback runs, and clears the showing flag first, so
// that a callback can open the overlay again.
void LoadingLayer::Finish() {
  _isShowing = false;
  if (engine::Node* object = ModeObject()) object->SetActive(false);
  SetActive(blocker, false);
  SetInputBlocked(false);
  engine::Log::Info("InvokeDismissCallback");
  // Detects a new show made by a callback. If the count is 3 here and a callback shows the
  // overlay, it is 4 at the end and the new mode is kept.
  const uint64_t showsBefore = shows_;
  // The member is emptied before the call, so a callback that stores a new one does not have it
  // wiped afterwards. An extra callback set at this point still runs in this same pass.
  if (Action callback = std::exchange(dismissCallback, {})) callback();
  onLoadingDismissed.Raise();
  if (Action extra = std::exchange(_extraDismissCallback, {})) extra();
  _isClosing = false;
  // An overlay shown again from a callback keeps its mode, so that its own dismissal finds its page.
  if (shows_ == showsBefore) currentLoadingMode = LoadingMode::None;
}

// Whatever is up goes at once: the page or curtain of the current mode (a black curtain left up would take
// every touch of the screen beneath) and the little spinner.
void LoadingLayer::ForceDismiss() {
  engine::Log::Info("Dismiss");
  _isShowing = false;
  _isClosing = false;
  SetActive(blocker, false);
  SetInputBlocked(false);
  // Looks up the page through the current mode, so the mode may be reset only after this.
  if (engine::Node* object = ModeObject()) object->SetActive(false);
  SetActive(littteLoadingObject, false);
  currentLoadingMode = LoadingMode::None;
}

void LoadingLayer::ProgressUpdate(float progress, float animateTime, bool forceSet, bool triggerDismiss) {
  if (!_isShowing) return;
  _progress = progress;
  if (progressText) {
    if (forceSet) {
      progressText->ForceSetNum(progress * 100, "0");
    } else {
      progressText->SetNum(progress * 100, "0", animateTime, 0);
    }
  }
  if (progressBar) progressBar->ValueUpdate(progress, false, -1);
  // At full progress the dismissal waits for the number to finish counting plus 0.3 seconds: with
  // the default animation of 0.2 seconds, 0.5 in all.
  if (progress >= 1 && triggerDismiss) After(animateTime + 0.3f, [this] { Dismiss(); });
}

// Fills the progress to 100 and schedules the dismissal. The callback is kept for Finish; with no
// overlay shown, it is neither stored nor run.
void LoadingLayer::SetProgressEnd(Action callback, float animateTime, bool forceSet) {
  if (!_isShowing) return;
  dismissCallback = std::move(callback);
  _progress = 1;
  if (progressText) {
    if (forceSet) {
      progressText->ForceSetNum(100, "0");
    } else {
      progressText->SetNum(100, "0", animateTime, 0);
    }
  }
  if (progressBar) progressBar->ValueUpdate(1, false, -1);
  After(animateTime + 0.3f, [this] { Dismiss(); });
}

void SimpleBlackFadeInOutController::FadeTo(float alpha, float duration, std::function<void()> onComplete) {
  if (!imgBackground) {
    // Completes at once, so a fade-out without an image still reaches Finish and releases input.
    Call(onComplete);
    return;
  }
  engine::Ref<engine::ui::Image> image = imgBackground;
  // Ends the earlier fade so that two tweens do not write the same alpha. The new one starts from
  // the alpha reached so far: a fade-in stopped at 0.6 fades out from 0.6, without a jump.
  engine::Tweens::Kill(image.Get());
  engine::Tweens::To(image.Get(), image->color.a, alpha, duration, [image](float v) {
    // The image may be destroyed while the tween is running.
    if (image) image->color.a = v;
  })->OnComplete([onComplete] { Call(onComplete); });
}

void SimpleBlackFadeInOutController::FadeIn(float duration, std::function<void()> onComplete) {
  FadeTo(1, duration, std::move(onComplete));
}

void SimpleBlackFadeInOutController::FadeOut(float duration, std::function<void()> onComplete) {
  FadeTo(0, duration, std::move(onComplete));
}

DEFINE_DESCRIPTION(LoadingLayer)
DEFINE_DESCRIPTION(SimpleBlackFadeInOutController)
