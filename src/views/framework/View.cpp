/*
 * Supplies the default steps of a view's life, which pass control on through completion callbacks:
 * an override that neither calls its callback nor the base stops the controller at that step. The
 * back key is blocked in PreSetup and let go in AfterShow, so it does nothing while a view is
 * being prepared. Pages fade through a canvas group, while AnimationView snapshots one animator
 * state in Setup and plays that state both ways. Its Show and Dismiss look at the loading
 * overlay's mode first, since a clip played under an overlay would not be seen.
 */
#include "views/framework/View.h"

#include "platform/async/Scheduler.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/ButtonEx.h"

namespace {

constexpr float kDefaultFadeSeconds = 0.3f;

engine::Task<void> OpenHomeScreen() {
  co_await ViewController::ShowStaticView(ViewIdentifier::Lobby_View_V3, {}, false, true, true);
}

void Call(const Action& action) {
  if (action) action();
}

}  // namespace

ButtonEx* View::FindButtonNamed(const std::string& name) {
  for (ButtonEx* button : GetNode()->GetComponentsInChildren<ButtonEx>(false)) {
    if (button->GetNode()->Name() == name) return button;
  }
  return nullptr;
}

// Each template's prototype is put to the hook, so only the chosen one is instantiated. An address
// that cannot be found is passed over, and a later entry can still be picked.
engine::Node* View::GetCurTutorialPrefab() {
  const TutorialHooks& hooks = ViewServices::Main().tutorials;
  if (!hooks.shouldTrigger) return nullptr;
  for (const std::string& address : tutorialPrefabs) {
    auto made = engine::Template::Find(address);
    if (!made || !made->Prototype()) continue;
    if (!hooks.shouldTrigger(made->Prototype())) continue;
    return made->InstantiateNamed(GetNode(), nullptr, made->RootName());
  }
  return nullptr;
}

void View::ShowTutorialDeck(int32_t tutorIdx, int32_t deckIdx) {
  const TutorialHooks& hooks = ViewServices::Main().tutorials;
  // Both ends are checked before the cast to an unsigned index; with no tutorials listed even the
  // default index 0 is turned away.
  if (!hooks.showDeck || tutorIdx < 0 || tutorIdx >= static_cast<int32_t>(tutorialPrefabs.size())) return;
  auto made = engine::Template::Find(tutorialPrefabs[static_cast<size_t>(tutorIdx)]);
  if (made && made->Prototype()) hooks.showDeck(made->Prototype(), deckIdx);
}

void View::StartTutorial(engine::Node* tutorial) {
  const TutorialHooks& hooks = ViewServices::Main().tutorials;
  if (tutorial && hooks.started) hooks.started(tutorial);
}

void View::PreSetup(Action onComplete) {
  // A button that is already set is kept; the search by node name only fills an empty reference.
  if (!backBtn) backBtn = FindButtonNamed("BackButton");
  if (!homeBtn) homeBtn = FindButtonNamed("HomeButton");
  if (backBtn) {
    backBtn->clicked.Add(this, [this] { BackButtonClick(); });
    backBtn->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::BackClick); });
  }
  if (homeBtn) {
    homeBtn->clicked.Add(this, [this] { HomeButtonOnClick(); });
    homeBtn->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::Click); });
  }
  // Stays blocked until AfterShow; the controller also lets it go when the set-up fails, as
  // AfterShow is then never reached.
  ViewServices::Main().SetBackBlocked(true);
  // Comes last because the controller starts Setup from this callback, with the buttons wired and
  // the back key blocked by then.
  Call(onComplete);
}

void View::Setup(ViewData obj) {
  // Kept after set-up too: the controller reads it through setupObj when it remembers the view it
  // is about to replace.
  _setupObj = std::move(obj);
}

engine::Task<void> View::SetupAsync(ViewData) {
  co_await engine::NextFrame();
}

void View::Show(Action onComplete) {
  // The controller passes AfterShow in here, so the view is on the back stack before the overlay
  // is told to go.
  Call(onComplete);
  if (LoadingLayer* loading = LoadingLayer::instance.Get()) loading->Dismiss();
}

void View::AfterShow() {
  ViewServices::Main().AddBackHandler(this);
  ViewServices::Main().SetBackBlocked(false);
}

void View::Dismiss(Action onComplete, int32_t) {
  Call(onComplete);
}

void View::AfterDismiss() {
  ViewServices::Main().RemoveBackHandler(this);
  Call(afterDismissCallback);
}

// Blocks the back key until the overlay has covered the screen.
void View::HomeButtonOnClick() {
  ViewServices::Main().Play(UiSound::Click);
  ViewServices::Main().SetBackBlocked(true);
  // Captures nothing, because clearing all views may destroy the very view whose button was
  // pressed.
  auto goHome = [] {
    ViewServices::Main().SetBackBlocked(false);
    ViewController::ForceClearAllView();
    (void)OpenHomeScreen();
  };
  if (LoadingLayer* loading = LoadingLayer::instance.Get()) {
    loading->ShowSwitchPageLoading(goHome);
  } else {
    goHome();
  }
}

engine::ui::CanvasGroup* View::ViewCanvasGroup() {
  auto* group = GetNode()->GetComponent<engine::ui::CanvasGroup>();
  return group ? group : GetNode()->AddComponent<engine::ui::CanvasGroup>();
}

// A page without music of its own adopts what is playing now and keeps it, so the same music
// returns when the page is uncovered later. The music starts after the fade, or at once when the
// page does not fade.
void View::PlayDefaultFadeIn(Action onComplete) {
  const ViewServices& services = ViewServices::Main();
  if (backgroundMusic.empty()) backgroundMusic = services.CurrentMusic();
  if (!useGeneralFadeInOut) {
    services.PlayMusic(backgroundMusic, true);
    Call(onComplete);
    return;
  }
  engine::ui::CanvasGroup* group = ViewCanvasGroup();
  group->alpha = 0;
  group->interactable = false;
  // The tween may outlive the group, so each step tests a reference instead of using the raw
  // pointer.
  engine::Ref<engine::ui::CanvasGroup> groupRef(group);
  engine::Tweens::To(group, 0.0f, 1.0f, kDefaultFadeSeconds, [groupRef](float v) {
    if (groupRef) groupRef->alpha = v;
  })->OnComplete([this, groupRef, onComplete] {
    if (groupRef) groupRef->interactable = true;
    ViewServices::Main().PlayMusic(backgroundMusic, true);
    Call(onComplete);
  });
}

void View::PlayDefaultFadeOut(Action onComplete) {
  if (!useGeneralFadeInOut) {
    Call(onComplete);
    return;
  }
  engine::ui::CanvasGroup* group = ViewCanvasGroup();
  group->alpha = 1;
  group->interactable = false;
  engine::Ref<engine::ui::CanvasGroup> groupRef(group);
  engine::Tweens::To(group, 1.0f, 0.0f, kDefaultFadeSeconds, [groupRef](float v) {
    if (groupRef) groupRef->alpha = v;
  })->OnComplete([groupRef, onComplete] {
    // Switched back on although the page is invisible now: a covered page is only deactivated and
    // can be shown again.
    if (groupRef) groupRef->interactable = true;
    Call(onComplete);
  });
}

// --- AnimationView

void AnimationView::OnAwake() {
  // References that are already set win; only what is empty is looked up, and the canvas group and
  // animator are added when the node has none.
  if (!_canvasGroup) {
    auto* group = GetNode()->GetComponent<engine::ui::CanvasGroup>();
    _canvasGroup = group ? group : GetNode()->AddComponent<engine::ui::CanvasGroup>();
  }
  if (!_content) _content = GetNode();
  if (!_animator) _animator = GetNode()->GetComponent<engine::Animator>();
  if (!_animator) {
    engine::Animator* animator = GetNode()->AddComponent<engine::Animator>();
    animator->controller = kDefaultAppearance;
    animator->keepStateOnDisable = true;  // a covered page shows again as it was
    animator->SetController(engine::Animator::LoadController(kDefaultAppearance));
    _animator = animator;
  }
}

// Does nothing while the value is unchanged. The first call passes since the remembered value
// starts at -1, outside the 0 to 1 range.
void AnimationView::OnAnimatedChange() {
  if (appearance == shownAppearance_) return;
  shownAppearance_ = appearance;
  if (_canvasGroup) _canvasGroup->alpha = appearance;
  if (_content) {
    // Hidden (0) gives a scale of 0.92, halfway 0.96 and fully shown 1.
    const float scale = 0.92f + 0.08f * appearance;
    _content->localScale = {scale, scale, 1};
  }
}

void AnimationView::Setup(ViewData obj) {
  if (_canvasGroup) _canvasGroup->blocksPointer = false;
  _setupObj = std::move(obj);
  if (engine::Animator* animator = _animator.Get()) {
    // The snapshot has to come before Play: its name and length drive both the show and the
    // dismiss animation. A speed of 0 then freezes the state at its beginning until
    // PlayShowAnimation.
    _stateInfo = animator->CurrentState(0);
    animator->Play(_stateInfo.name, 0, 0);
    animator->speed = 0;
    animator->Advance(0);  // holds the first frame from now on
  }
  // Runs with the data stored and the first frame already held, so an override can use both.
  PreAnimatonSetup();
}

// The base's part runs first, so AfterShow comes before the clip. Under a full-page overlay the
// clip waits for the overlay's dismissal, under a page switch for one second, and otherwise it
// starts at once.
void AnimationView::Show(Action onComplete) {
  View::Show(std::move(onComplete));
  LoadingLayer* loading = LoadingLayer::instance.Get();
  const LoadingLayer::LoadingMode mode = loading ? loading->currentLoadingMode : LoadingLayer::LoadingMode::None;
  if (mode == LoadingLayer::LoadingMode::FullPage) {
    // The overlay keeps this callback and may call it after the view is gone, hence the reference.
    engine::Ref<AnimationView> self(this);
    loading->SetExtraDismissCallback([self] {
      if (self) self->PlayShowAnimation();
    });
  } else if (mode == LoadingLayer::LoadingMode::SwitchPage) {
    engine::Scheduler::Main().Delay(this, 1.0, [this] { PlayShowAnimation(); });
  } else {
    PlayShowAnimation();
  }
}

void AnimationView::PlayShowAnimation() {
  engine::Animator* animator = _animator.Get();
  // A screen whose own Setup skips the base's has taken no snapshot: there is no state to play, and the view
  // takes input again at once.
  if (!animator || _stateInfo.name.empty()) {
    if (_canvasGroup) _canvasGroup->blocksPointer = true;
    return;
  }
  animator->SetFloat("direction", 1);
  animator->Play(_stateInfo.name, 0, 0);
  animator->speed = 1;
  // Input returns after the clip's length by the scheduler's count, not by an event of the
  // animator.
  engine::Scheduler::Main().Delay(this, _stateInfo.length, [this] {
    if (_canvasGroup) _canvasGroup->blocksPointer = true;
  });
}

void AnimationView::PlayDismissAnimation() {
  if (_canvasGroup) _canvasGroup->blocksPointer = false;
  engine::Animator* animator = _animator.Get();
  if (!animator || _stateInfo.name.empty()) return;
  animator->SetFloat("direction", -1);
  // Starts at the end of the clip, and the direction of -1 set above runs it back to the
  // beginning.
  animator->Play(_stateInfo.name, 0, 1);
  animator->speed = 1;
}

void AnimationView::Dismiss(Action onComplete, int32_t nextViewID) {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  const LoadingLayer::LoadingMode mode = loading ? loading->currentLoadingMode : LoadingLayer::LoadingMode::None;
  // With an overlay over the screen the clip is skipped and the completion runs at once.
  if (mode == LoadingLayer::LoadingMode::FullPage || mode == LoadingLayer::LoadingMode::SwitchPage) {
    View::Dismiss(std::move(onComplete), nextViewID);
    return;
  }
  PlayDismissAnimation();
  if (!_animator || _stateInfo.name.empty()) {
    View::Dismiss(std::move(onComplete), nextViewID);
    return;
  }
  // The controller destroys the view in this completion, so it has to wait until the clip has run
  // out.
  engine::Scheduler::Main().Delay(this, _stateInfo.length,
                                  [this, onComplete, nextViewID] { View::Dismiss(onComplete, nextViewID); });
}

DEFINE_DESCRIPTION(View)
DEFINE_DESCRIPTION(AnimationView)
DEFINE_DESCRIPTION(Background_View)
