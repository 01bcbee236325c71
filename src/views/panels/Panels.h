// Pieces many screens share: a panel that fades its backdrop and content in and slides or zooms the content
// into place (and fades both out), its controller that lets a newer show or hide cancel the one in progress,
// the bottom tab bar, and the story background behind a screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

// Cancels an animation in progress: the animation stops where it stands.
class CancellationSource {
 public:
  void Cancel() { *cancelled_ = true; }
  std::shared_ptr<const bool> Token() const { return cancelled_; }

 private:
  std::shared_ptr<bool> cancelled_ = std::make_shared<bool>(false);
};
using CancellationToken = std::shared_ptr<const bool>;

class IPanelAnimation {
 public:
  virtual ~IPanelAnimation() = default;
  virtual engine::Task<void> ShowAnimationAsync(CancellationToken cancelAnimationToken) = 0;
  virtual engine::Task<void> HideAnimationAsync(CancellationToken cancelAnimationToken) = 0;
};

class GeneralPanelAnimation : public engine::Component, public IPanelAnimation {
 public:
  enum class ContentShowDirection { Top, Bottom, Left, Right, ZoomIn, ZoomOut };
  DESCRIBE_NESTED_ENUM(ContentShowDirection, Top, Bottom, Left, Right, ZoomIn, ZoomOut)

  engine::Ref<engine::ui::CanvasGroup> backgroundGroup;
  engine::Ref<engine::ui::CanvasGroup> contentGroup;
  float startDelay = 0;
  float fadeDuration = 0.4f;
  float moveDuration = 0.3f;
  float moveDistance = 300;
  float endDistance = 0;
  ContentShowDirection contentShowDirection = ContentShowDirection::Top;
  engine::Event<> OnStartEvent;
  engine::Event<> OnEndingEvent;

  void ShowAnimation() { (void)ShowAnimationAsync(std::make_shared<const bool>(false)); }
  engine::Task<void> ShowAnimationAsync(CancellationToken cancelAnimationToken) override;
  engine::Task<void> HideAnimationAsync(CancellationToken cancelAnimationToken) override;
  static engine::Task<void> WaitForSecond(float seconds);

  DESCRIBE(GeneralPanelAnimation, engine::Component, backgroundGroup, contentGroup, startDelay, fadeDuration,
           moveDuration, moveDistance, endDistance, contentShowDirection)

 private:
  engine::Task<void> RunUntilDoneOrCancelled(std::vector<engine::TweenHandle> tweens, CancellationToken token);
};

class GeneralPanelController : public engine::Component {
 public:
  bool _activeOnEnable = true;
  void ShowPanel();
  engine::Task<void> HidePanel();
  DESCRIBE(GeneralPanelController, engine::Component, _activeOnEnable)

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  IPanelAnimation* _panelAnimation = nullptr;
  CancellationSource _cancelAnimation;
};

class GeneralBottomButton : public engine::Component {
 public:
  enum class State { Normal, Hightlight };
  DESCRIBE_NESTED_ENUM(State, Normal, Hightlight)

  engine::Ref<engine::Animator> animator;  // plays the flash-in and the click; may be absent
  std::string flashInClip;                 // the flash-in's clip, for whoever authors the tab
  engine::Ref<engine::ui::Button> btnBottomButton;
  engine::Ref<engine::ui::Image> imgBackground, imgGlow, imgIcon;
  engine::Ref<engine::ui::Label> txtTitle;
  engine::Ref<engine::Node> divider;
  std::string spIconHightlight, spIconNormal;  // sprite addresses
  engine::Color cHighlight = engine::Color{0, 0, 0, 1};
  engine::Color cNormal = engine::Color{1, 1, 1, 1};
  std::function<void(GeneralBottomButton*)> OnBtnClick;
  State currentState = State::Normal;
  std::string sFlashIn = "FleshIn";  // the animator's trigger of the flash-in
  std::string sOnClick = "OnClick";  // the animator's trigger of a click

  void InitState();
  State ChangeState();
  State SetState(State toState);
  void PlayFlashIn();
  void PlayClick();

  DESCRIBE(GeneralBottomButton, engine::Component, animator, flashInClip, btnBottomButton, imgBackground, imgGlow,
           imgIcon, txtTitle, divider, currentState, spIconHightlight, spIconNormal, cHighlight, cNormal, sFlashIn,
           sOnClick)

 protected:
  void Awake() override;

 private:
  void ShowLook(State state);
};

class GeneralBottomHolder : public engine::Component {
 public:
  bool isToggle = true;
  engine::Ref<engine::Animator> animator;  // the bar's own
  std::vector<engine::Ref<GeneralBottomButton>> ignoreButtons;
  engine::Ref<GeneralBottomButton> _iosIgnoreButton;
  std::vector<engine::Ref<GeneralBottomButton>> buttons;

  void OnGeneralBottomClick(GeneralBottomButton* button);
  void ForceTurnOffAllButtons();
  engine::Routine PlayButtonFlashIn();

  DESCRIBE(GeneralBottomHolder, engine::Component, isToggle, animator, ignoreButtons, _iosIgnoreButton)

 protected:
  void Awake() override;
};

// A story background behind a screen, loaded by its id and released with the screen.
class BackgroundHandler : public engine::Component {
 public:
  std::string _defaultBackground = "022";
  engine::Ref<engine::ui::Image> _imgBackground;
  std::string _backgroundID;

  // The asset manager's story-background getter and release, set by the asset manager while it lives; without
  // them no background comes back and none is released.
  static inline std::function<engine::Task<std::optional<std::string>>(std::string id)> loadBackground;
  static inline std::function<void(const std::string& id)> releaseBackground;

  engine::Task<void> SetUpBackground() { return SetUpBackground(_defaultBackground); }
  engine::Task<void> SetUpBackground(std::string backgroundID);

  DESCRIBE(BackgroundHandler, engine::Component, _defaultBackground, _imgBackground)

 protected:
  void OnDestroy() override;
};
