// Small effects that screens put on their objects: a typewriter reveal, a blinking group, and actions that
// play one scale, fade, flash or sound when their object is enabled or when an authored call starts them.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class Label;
}  // namespace engine::ui

// Reveals the label's characters step by step, from none again at each enabling; disabling stops
// the reveal where it is.
class TextTypingAnimation : public engine::Component {
 public:
  float typingInterval = 0.015f;
  // Characters added in a step. It must be at least 1, or the reveal never reaches its end. With 2
  // and an interval of 0.015 s, 100 characters need 50 steps, about 0.75 s at best.
  int typeCount = 1;
  engine::Ref<engine::ui::Label> label;
  void PlayTypingAnimation();
  DESCRIBE(TextTypingAnimation, engine::Component, typingInterval, typeCount, label)

 protected:
  void OnEnable() override { PlayTypingAnimation(); }
  void OnDisable() override { StopAllRoutines(); }

 private:
  engine::Routine Reveal();
};

class QvUIFlash : public engine::Component {
 public:
  // Counts changes of alpha, not whole blinks: 4 gives off, on, off, on. With 0 the group just
  // stays visible, and -1 blinks for ever.
  int flashTime = -1;
  float flashInterval = 0.5f;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  void Flash();
  DESCRIBE(QvUIFlash, engine::Component, flashTime, flashInterval, canvasGroup)

 protected:
  void OnEnable() override;

 private:
  void Toggle(int left);
};

class ScaleAction : public engine::Component {
 public:
  // The sizes are local scales to be set, not factors applied to the node's present scale.
  float _duration = 0.5f, _startSize = 0, _endSize = 1;
  bool _scaleX = true, _scaleY = true, _activeOnEnable = true;
  // Raised when the scale tween completes.
  engine::Event<> OnEndingEvent;
  void StartAction();
  DESCRIBE(ScaleAction, engine::Component, _duration, _startSize, _endSize, _scaleX, _scaleY, _activeOnEnable)
  OPERATIONS(ScaleAction, StartAction)

 protected:
  void OnEnable() override;
};

// Blinks a label through its alpha. It does nothing on being enabled: the flash needs a call of
// StartAction.
class TextFlashAction : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> _text;
  // Sets the pace of the whole flash, not of one blink: the fades together last four times this
  // value, whatever _flashCount is.
  float _duration = 0.07f;
  int _flashCount = 2;
  float _delayStart = 0;
  void StartAction();
  DESCRIBE(TextFlashAction, engine::Component, _text, _duration, _flashCount, _delayStart)
  OPERATIONS(TextFlashAction, StartAction)
};

// Plays a sound given by address, by name, or both when both are set.
class PlaySoundAction : public engine::Component {
 public:
  std::string _audioClip;       // a sound's address
  std::string _callClipByName;  // a sound of the sound manager by name
  float _startTime = 0;
  // _playOnAwake acts at each enabling, not just at the first. With _ignoreFirstTime as well, the
  // sound starts from the second enabling on; a direct StartAction pays no heed to either flag.
  bool _playOnAwake = false, _ignoreFirstTime = false, _isBattleSfx = false;
  // The sound manager's effect players; silent until the application sets them.
  static inline std::function<void(const std::string& clip, float startTime, bool battle)> playClip;
  // Both players are static, so setting them once serves all objects of this class.
  static inline std::function<void(const std::string& name, float startTime, bool battle)> playByName;
  void StartAction();
  // Starts the clip where it first becomes audible, skipping its silent lead-in.
  void GetStartTime();
  DESCRIBE(PlaySoundAction, engine::Component, _audioClip, _callClipByName, _startTime, _playOnAwake, _ignoreFirstTime,
           _isBattleSfx)
  OPERATIONS(PlaySoundAction, StartAction, GetStartTime)

 protected:
  void OnEnable() override;
};

// Fades a graphic from the alpha it has at Start to endValue; by default it goes back and forth
// without end.
class DOFadeComponent : public engine::Component {
 public:
  float endValue = 0, duration = 1;
  bool loop = true;
  engine::LoopType loopType = engine::LoopType::Yoyo;
  engine::Ease ease = engine::Ease::Linear;
  engine::Ref<engine::ui::Graphic> graphic;
  void Restart();
  DESCRIBE(DOFadeComponent, engine::Component, endValue, duration, loop, loopType, ease, graphic)
  OPERATIONS(DOFadeComponent, Restart)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Empty until Start has run with a graphic; until then Restart does nothing.
  engine::TweenHandle tween_;
};

namespace AnimationTool {

// Fades a list of groups together, with one tween for each group that is set; empty entries are
// skipped.
class CanvasGroupFadeAction : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::CanvasGroup>> _canvasGroups;
  bool _activeOnEnable = true;
  // The fade values are used directly as alpha, so they run from 0 to 1: 0.5 is half transparent.
  float _startFadePercentage = 0, _endFadePercentage = 1, _time = 0.5f;
  void StartAction();
  DESCRIBE(CanvasGroupFadeAction, engine::Component, _canvasGroups, _activeOnEnable, _startFadePercentage,
           _endFadePercentage, _time)
  OPERATIONS(CanvasGroupFadeAction, StartAction)

 protected:
  void OnEnable() override {
    if (_activeOnEnable) StartAction();
  }
};

// The same fade for images: it changes the alpha of the image's colour and leaves red, green and
// blue alone.
class ImageFadeAction : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Image>> _images;
  bool _activeOnEnable = true;
  float _startFadePercentage = 0, _endFadePercentage = 1, _time = 0.5f;
  void StartAction();
  DESCRIBE(ImageFadeAction, engine::Component, _images, _activeOnEnable, _startFadePercentage, _endFadePercentage,
           _time)
  OPERATIONS(ImageFadeAction, StartAction)

 protected:
  void OnEnable() override {
    if (_activeOnEnable) StartAction();
  }
};

}  // namespace AnimationTool
