// The one overlay shown while the game waits: for a backend request, a page change, a download or a scene
// transition. While it is up it blocks all input (a full-screen blocker and the interface input switch) and
// shows one presentation, its mode. Callers show it with a callback that runs once it covers the screen and
// dismiss it when the work is done; showing any view dismisses it too. A dismissal plays the mode's closing,
// then releases the input and runs the dismiss callbacks: the one given to SetProgressEnd, the static
// `onLoadingDismissed` event, then the extra callback. An overlay shown again from one of those callbacks
// keeps its mode.
#pragma once

#include <functional>
#include <string>

#include "platform/object/Event.h"
#include "platform/scene/Component.h"

class NumberTextAnimation;
class BarEx;
class CP_Transition_PopupView_v2;
class SimpleBlackFadeInOutController;
namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
}

class LoadingLayer : public engine::Component {
 public:
  enum class LoadingMode { None, Little, FullPage, SwitchPage, Short, OrganizationFadeInOut, SimpleBlackFadeInOut };
  DESCRIBE_NESTED_ENUM(LoadingMode, None, Little, FullPage, SwitchPage, Short, OrganizationFadeInOut,
                       SimpleBlackFadeInOut)

  using Action = std::function<void()>;

  static inline engine::Ref<LoadingLayer> instance;
  static inline engine::Event<> onLoadingDismissed;

  engine::Ref<engine::Node> blocker;
  engine::Ref<engine::Node> littteLoadingObject;
  engine::Ref<engine::Node> loadingPage;
  // The loading page's animator: state "FadeIn" (clip "UI_LoadingPageStart", played by "direction"), "Idle".
  engine::Ref<engine::Animator> animator;
  engine::Ref<NumberTextAnimation> progressText;
  engine::Ref<BarEx> progressBar;
  // The short overlay: triggers "Show" and "Dismiss", clips "UI_Loading_Short_Show" and "_Dismiss".
  engine::Ref<engine::Animator> loadingShort;
  // The page transition, of which its animator is used: triggers "FadeIn" and "FadeOut", clips "CP_Transition"
  // and "CP_TransitionFadeout".
  engine::Ref<CP_Transition_PopupView_v2> organizationFadeInOutView;
  engine::Ref<SimpleBlackFadeInOutController> simpleBlackFadeInOutController;

  LoadingMode currentLoadingMode = LoadingMode::None;
  float aniTime = 0;

  void ShowLitteLoading();
  void ShowFullLoading(Action fadeInCallBack = {});
  void ShowSwitchPageLoading(Action fadeInCallBack = {});
  void ShowShortLoading(Action fadeInCallBack = {});
  void ShowOrganizationFadeIn(Action fadeInCallBack = {});
  void ShowSimpleLoading(Action fadeInCallBack = {});
  void Dismiss();
  void ForceDismiss();
  void ProgressUpdate(float progress, float animateTime = 0.2f, bool forceSet = false, bool triggerDismiss = true);
  void SetProgressEnd(Action dismissCallback = {}, float animateTime = 0.2f, bool forceSet = false);
  void SetExtraDismissCallback(Action extraDismissCallback) { _extraDismissCallback = std::move(extraDismissCallback); }
  // Takes the shown overlay down and runs `then` once it is gone; with no overlay shown, runs it at once.
  static void DismissThen(Action then);

  float Progress() const { return _progress; }
  void SetProgress(float value);
  bool isShowing() const { return _isShowing; }
  bool isClosing() const { return _isClosing; }

  DESCRIBE(LoadingLayer, engine::Component, blocker, littteLoadingObject, loadingPage, animator, progressText,
           progressBar, loadingShort, organizationFadeInOutView, simpleBlackFadeInOutController)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool BeginShow(LoadingMode mode);
  engine::Node* ModeObject() const;
  engine::Animator* TransitionAnimator() const;
  // The length of the first clip of `animator` whose name holds `name`; 0 without one.
  static float ClipLength(const engine::Animator* animator, const std::string& name);
  void Finish();
  void After(float seconds, Action action);

  float _progress = 0;
  bool _isShowing = false;
  bool _isClosing = false;
  uint64_t shows_ = 0;
  Action dismissCallback;
  Action _extraDismissCallback;
};

// A full-screen black image that fades in and out.
class SimpleBlackFadeInOutController : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imgBackground;
  void FadeIn(float duration = 0.5f, std::function<void()> onComplete = {});
  void FadeOut(float duration = 0.5f, std::function<void()> onComplete = {});
  DESCRIBE(SimpleBlackFadeInOutController, engine::Component, imgBackground)

 private:
  void FadeTo(float alpha, float duration, std::function<void()> onComplete);
};
