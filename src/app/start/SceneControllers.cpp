/*
 * Drives the start-up scenes through events and tweens. The splash gives its player a clip in
 * `Awake`, listens for the end in `Start`, then fades a cover in and raises `OnSplashEnd` once
 * that fade completes. The patching controller is a passive display that other code feeds with
 * messages and progress, ending in `UpdateFinish`, unless its fake download drives the bar. Both
 * keep a file-level pointer to the current instance, set in `Awake` and cleared in `OnDestroy`.
 * The boot object only sets up input and opens the first view.
 */
#include "app/start/SceneControllers.h"

#include <cstdio>

#include "platform/animation/VideoPlayer.h"
#include "platform/base/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "views/framework/ViewController.h"

namespace {
SplashController* storedSplash = nullptr;
PatchingSceneController* storedPatching = nullptr;
}  // namespace

// ---- Splash -------------------------------------------------------------------------------------------------

SplashController* SplashController::Instance() {
  // The stored pointer is checked for destruction before use; otherwise the scene is searched,
  // which also finds a controller whose `Awake` has not run yet. The result may be null.
  if (storedSplash && !storedSplash->IsDestroyed()) return storedSplash;
  storedSplash = engine::FindFirstComponent<SplashController>();
  return storedSplash;
}

void SplashController::Awake() {
  storedSplash = this;
  if (videoPlayer) {
    auto clip = std::make_shared<engine::VideoClipData>();
    clip->name = "splash";
    // The clip carries just a name and a length, so `videoSeconds` decides when the end is
    // reached.
    clip->duration = videoSeconds;
    videoPlayer->SetClip(clip);
  }
  if (imgFade) {
    engine::Color color = imgFade->color;
    // The cover starts transparent whatever alpha the scene gave it, so the video is visible and
    // the later fade has its full range.
    color.a = 0;
    imgFade->color = color;
  }
}

void SplashController::Start() {
  if (videoPlayer) videoPlayer->onEnd.Add(this, [this](engine::VideoPlayer* player) { OnEndReached(player); });
}

void SplashController::OnEndReached(engine::VideoPlayer*) {
  if (!imgFade) {
    // The cover is authored with the scene: without it the splash never ends.
    engine::Log::Error("the splash has no cover to fade in");
    return;
  }
  engine::Ref<engine::ui::Image> cover = imgFade;
  // With the default values the cover goes from alpha 0 to 1 in 0.5 seconds after a 2 second
  // video, so `OnSplashEnd` comes about 2.5 seconds after playback starts. The setter holds a
  // reference to the cover and checks it, since the image may go before the tween does.
  engine::Tweens::To(imgFade.Get(), imgFade->color.a, 1.0f, fadeSeconds, [cover](float alpha) {
    if (!cover) return;
    engine::Color color = cover->color;
    color.a = alpha;
    cover->color = color;
  })->OnComplete([this] { OnSplashEnd.Raise(); });
}

void SplashController::OnDestroy() {
  // The comparison keeps a newer controller registered when an older one is destroyed after it.
  if (storedSplash == this) storedSplash = nullptr;
  OnSplashEnd.Clear();
}

// ---- Patching -----------------------------------------------------------------------------------------------

PatchingSceneController* PatchingSceneController::Instance() {
  if (storedPatching && !storedPatching->IsDestroyed()) return storedPatching;
  storedPatching = engine::FindFirstComponent<PatchingSceneController>();
  return storedPatching;
}

void PatchingSceneController::Awake() {
  storedPatching = this;
  // The fake download fills the bar over 10 seconds without touching the percentage text, then
  // takes the same finish path as a real one: the spinner stops at once or after the continue
  // button, depending on `skipPressToComplete`.
  if (useFakeDownload && imgProgress) {
    engine::Ref<engine::ui::Image> bar = imgProgress;
    engine::Tweens::To(imgProgress.Get(), 0.0f, 1.0f, 10.0f, [bar](float value) {
      if (bar) bar->fillAmount = value;
    })->OnComplete([this] {
      UpdateFinish([this] {
        engine::Log::Info("Fake download complete");
        EnableRotate(false);
      });
    });
  }
}

void PatchingSceneController::Start() {
  EnableRotate(true);
}

void PatchingSceneController::OnDestroy() {
  if (storedPatching == this) storedPatching = nullptr;
}

void PatchingSceneController::SetMessage(const std::string& message) {
  if (txtMsg) txtMsg->SetText(message);
}

void PatchingSceneController::EnableProgressText(bool enable) {
  if (txtProgress) txtProgress->GetNode()->SetActive(enable);
}

// Takes a fraction, not a percentage: 0.256 fills about a quarter of the bar and shows "25.60%".
// The value is not clamped here.
void PatchingSceneController::UpdateProgress(float percentComplete) {
  if (imgProgress) imgProgress->fillAmount = percentComplete;
  if (txtProgress) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(percentComplete) * 100.0);
    txtProgress->SetText(text);
  }
}

// With `skipPressToComplete` the callback runs inside this call and the groups stay as they are.
// Otherwise the continue group replaces the progress group and the callback waits for a click.
void PatchingSceneController::UpdateFinish(Action onCompleteClick) {
  if (skipPressToComplete) {
    if (onCompleteClick) onCompleteClick();
    return;
  }
  if (goProgressGroup) goProgressGroup->SetActive(false);
  if (goContinueGroup) goContinueGroup->SetActive(true);
  if (btnContinue && onCompleteClick) btnContinue->clicked.Add(this, [onCompleteClick] { onCompleteClick(); });
}

void PatchingSceneController::EnableRotate(bool enable) {
  // The running spin is killed first, so repeated enabling never stacks two tweens on the same
  // image.
  if (tweet) tweet->Kill();
  tweet.reset();
  if (!enable || !imgRotate) return;
  // One turn per second about z, without end. Linear easing and incremental loops keep the speed
  // even where one turn meets the next.
  tweet = engine::Tweens::Rotate(imgRotate->GetNode(), engine::Vector3(0, 0, -360), 1.0f)
              ->SetEase(engine::Ease::Linear)
              ->SetLoops(-1, engine::LoopType::Incremental);
}

// ---- Boot -----------------------------------------------------------------------------------------------------

// The game is played with one finger: a second one is ignored while the first is down.
void BootLoader::Start() {
  engine::ui::EventSystem::Main().SetMultiTouch(false);
  ViewController::Show(ViewIdentifier::Landing_View, {}, true, true);
}

DEFINE_DESCRIPTION(SplashController)
DEFINE_DESCRIPTION(PatchingSceneController)
DEFINE_DESCRIPTION(BootLoader)
