// The base of every screen and popup. The view controller creates a view from its template, drives it through
// its set-up hooks in a fixed order, shows it, and later dismisses and destroys it; a screen overrides the hooks
// it needs and calls the base where it wants the default:
//
//   PreSetup -> Setup(data) -> SetupAsync(data) -> [a frame] -> LateSetup -> (pages: PlayDefaultFadeIn) -> Show
//   -> AfterShow ... Dismiss -> AfterDismiss -> (pages: PlayDefaultFadeOut) -> destroyed
//
// The base wires the back and home buttons, takes part in the back-key stack, ends the loading overlay when
// the view is shown, fades pages in and out and keeps each page's music.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/PropertyPath.h"
#include "platform/async/Task.h"
#include "views/framework/UIComponent.h"
#include "views/framework/ViewIdentifier.h"
#include "views/framework/ViewInfo.h"

class ButtonEx;
namespace engine::ui {
class CanvasGroup;
}

// The open-data record of a view: by convention a record nested in the view class, named `<View>_Data`.
using ViewData = std::any;

class View : public UIComponent {
 public:
  ViewIdentifier viewIdentifier;
  bool useGeneralFadeInOut = true;
  engine::Ref<ButtonEx> backBtn;
  engine::Ref<ButtonEx> homeBtn;
  std::string backgroundMusic;
  Action afterDismissCallback;
  // Tutorial overlays this view can start, in priority order (template addresses).
  std::vector<std::string> tutorialPrefabs;

  virtual void OnBackButtonClick() { BackButtonClick(); }
  virtual void PreSetup(Action onComplete = {});
  virtual void Setup(ViewData obj = {});
  virtual void LateSetup() {}
  virtual engine::Task<void> SetupAsync(ViewData obj);
  virtual void Show(Action onComplete = {});
  virtual void AfterShow();
  virtual void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW);
  virtual void AfterDismiss();
  virtual void Back() {}
  virtual void BackButtonClick() {}
  virtual void HomeButtonOnClick();
  virtual void PlayDefaultFadeIn(Action onComplete = {});
  virtual void PlayDefaultFadeOut(Action onComplete = {});

  // The first tutorial overlay that should start, made under the view; none when no tutorial is due.
  engine::Node* GetCurTutorialPrefab();
  // Shows one deck of a tutorial template; an index outside the lists does nothing.
  void ShowTutorialDeck(int32_t tutorIdx = 0, int32_t deckIdx = 0);
  // Starts a tutorial made by GetCurTutorialPrefab.
  static void StartTutorial(engine::Node* tutorial);

  void SetAfterDissmissCallback(Action afterDismiss = {}) { afterDismissCallback = std::move(afterDismiss); }
  const ViewData& setupObj() const { return _setupObj; }
  // The declarations of exactly this class.
  static std::vector<ViewInfoAttribute> GetViewInfo(const engine::TypeInfo& type) { return ViewInfoOf(type); }

  DESCRIBE(View, UIComponent, useGeneralFadeInOut, backgroundMusic, tutorialPrefabs)

 protected:
  engine::ui::CanvasGroup* ViewCanvasGroup();
  ViewData _setupObj;

 private:
  ButtonEx* FindButtonNamed(const std::string& name);
};

// A view whose appearance is an authored clip, played forward to show and backward to dismiss: the animator on
// its root holds one appearance state whose speed follows the float "direction" (1 forward, -1 backward). A
// view without an animator of its own gets the shared appearance (`kDefaultAppearance`): its canvas group
// fades in while `_content` (the whole view when unset) grows to its size, keyed through `appearance`. It
// cannot be clicked from its set-up until its show has run, and again from the start of its dismissal.
class AnimationView : public View, public engine::AnimatedComponent {
 public:
  static constexpr const char* kDefaultAppearance = "views/anim/ViewAppear";

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Node> _content;
  // 0 hidden, 1 shown; written by the appearance clip.
  float appearance = 1;
  // The state the animator was in when the view was set up: the one played to show and to dismiss.
  engine::Animator::StateInfo _stateInfo;

  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override;
  virtual void OnAwake();
  virtual void PreAnimatonSetup() {}
  virtual void PlayShowAnimation();
  virtual void PlayDismissAnimation();
  void OnAnimatedChange() override;

  DESCRIBE(AnimationView, View, _content, appearance)

 protected:
  void Awake() override { OnAwake(); }

 private:
  float shownAppearance_ = -1;  // what was last applied: the held pose is written every frame
};

// A plain view whose data is ignored.
class Background_View : public View {
 public:
  void Setup(ViewData = {}) override {}
  DESCRIBE(Background_View, View)
  VIEW_INFO(Background_View, ViewIdentifier::Background_View, "Background_View")
};
