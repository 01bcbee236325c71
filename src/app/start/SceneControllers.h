// The controllers of the start-up scenes: the splash (a video, then a cover fading in), the patching scene
// (message, progress bar, percentage, spinner and the continue button) and the main scene's boot object,
// which opens the title screen.
#pragma once

#include <functional>
#include <memory>

#include "platform/object/Event.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine {
class VideoPlayer;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui
}  // namespace engine

class SplashController : public engine::Component {
 public:
  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::ui::Image> imgFade;
  // How long the splash video runs, and the cover's fade at its end.
  float videoSeconds = 2.0f;
  float fadeSeconds = 0.5f;
  engine::Event<> OnSplashEnd;

  static SplashController* Instance();
  void OnEndReached(engine::VideoPlayer* player);

  DESCRIBE(SplashController, engine::Component, videoPlayer, imgFade, videoSeconds, fadeSeconds)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

class PatchingSceneController : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Node> goProgressGroup;
  engine::Ref<engine::ui::Label> txtMsg;
  engine::Ref<engine::ui::Label> txtProgress;
  engine::Ref<engine::ui::Image> imgProgress;
  engine::Ref<engine::ui::Image> imgRotate;
  engine::Ref<engine::Node> goContinueGroup;
  engine::Ref<engine::ui::Button> btnContinue;
  bool skipPressToComplete = false;
  bool useFakeDownload = false;

  static PatchingSceneController* Instance();
  void SetMessage(const std::string& message);
  void EnableProgressText(bool enable);
  void UpdateProgress(float percentComplete);
  void UpdateFinish(Action onCompleteClick);
  void EnableRotate(bool enable);
  void InitController() { EnableRotate(true); }

  DESCRIBE(PatchingSceneController, engine::Component, goProgressGroup, txtMsg, txtProgress, imgProgress, imgRotate,
           goContinueGroup, btnContinue, skipPressToComplete, useFakeDownload)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::TweenHandle tweet;
};

class BootLoader : public engine::Component {
 public:
  DESCRIBE(BootLoader, engine::Component)

 protected:
  void Start() override;
};
