/*
 * Runs the effects on three kinds of timing: a routine for the typewriter, scheduler delays for
 * the blink, and tweens for the scale and the fades. The fade callbacks capture a Ref to their
 * target and test it at each step, since the target can go away while the tween runs. The sound
 * action has no timing of its own and passes its clip to functions that the application sets.
 */
#include "views/widgets/TextEffects.h"

#include "platform/assets/Assets.h"
#include "platform/async/Routine.h"
#include "platform/async/Scheduler.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

using engine::Tweens;

void TextTypingAnimation::PlayTypingAnimation() {
  if (!label) label = GetNode()->GetComponent<engine::ui::Label>();
  if (!label) return;
  StartRoutine(Reveal());
}

engine::Routine TextTypingAnimation::Reveal() {
  // The length is taken once, when the reveal starts. Steps may overshoot it: 10 characters with a
  // typeCount of 3 go 3, 6, 9, 12, and the loop ends.
  const int count = label->CharacterCount();
  int shown = 0;
  label->SetVisibleCharacters(0);
  while (shown < count) {
    shown += typeCount;
    label->SetVisibleCharacters(shown);
    co_await engine::Seconds{typingInterval};
  }
}

void QvUIFlash::OnEnable() {
  if (!canvasGroup) canvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
  Flash();
}

void QvUIFlash::Flash() {
  if (!canvasGroup) return;
  // The blink starts from visible, so the first toggle hides the group.
  canvasGroup->alpha = 1;
  Toggle(flashTime);
}

// Toggles after each interval of real time, `left` more times (-1: for ever).
void QvUIFlash::Toggle(int left) {
  if (left == 0) return;
  engine::Scheduler::Main().Delay(
      this, flashInterval,
      [this, left] {
        if (canvasGroup) canvasGroup->alpha = canvasGroup->alpha > 0 ? 0 : 1;
        // A negative count stays at -1 and so never reaches the 0 that ends the chain; a count of
        // 3 goes off, on, off and leaves the group hidden.
        Toggle(left < 0 ? -1 : left - 1);
      },
      true);
}

void ScaleAction::OnEnable() {
  if (_activeOnEnable) StartAction();
}

void ScaleAction::StartAction() {
  engine::Node* node = GetNode();
  // Both ends begin as the present scale, so an axis that is not chosen, and z, keep their value.
  // With only _scaleX and a scale of (1, 1, 1), the default sizes go from (0, 1, 1) to (1, 1, 1).
  engine::Vector3 start = node->localScale, end = node->localScale;
  if (_scaleX) start.x = _startSize, end.x = _endSize;
  if (_scaleY) start.y = _startSize, end.y = _endSize;
  node->localScale = start;
  Tweens::Scale(node, end, _duration)->SetEase(engine::Ease::OutCubic)->OnComplete([this] { OnEndingEvent.Raise(); });
}

void TextFlashAction::StartAction() {
  // A count of 0 has to stop here, as the count divides the duration below.
  if (!_text || _flashCount <= 0) return;
  engine::Ref<engine::ui::Label> text = _text;
  // The length of one fade; a flash takes two, out and back in. The defaults give 2 * 0.07 / 2 =
  // 0.07 s for a fade and 0.28 s for both flashes.
  const float each = 2 * _duration / static_cast<float>(_flashCount);
  auto sequence = Tweens::NewSequence(text.Get());
  sequence->AppendInterval(_delayStart);
  const auto fade = [text, each](float from, float to) {
    return Tweens::To(text.Get(), from, to, each, [text](float v) {
      if (text) text->color.a = v;
    });
  };
  for (int i = 0; i < _flashCount; ++i) {
    sequence->Append(fade(1, 0));
    sequence->Append(fade(0, 1));
  }
}

void PlaySoundAction::OnEnable() {
  if (_ignoreFirstTime) {
    // The flag is used up by the first enabling, so later ones go on to the test below.
    _ignoreFirstTime = false;
    return;
  }
  if (_playOnAwake) StartAction();
}

void PlaySoundAction::StartAction() {
  // Calling an empty std::function throws, hence the tests of the players. _startTime belongs to
  // the clip given by address; the one given by name starts at 0.
  if (!_audioClip.empty() && playClip) playClip(_audioClip, _startTime, _isBattleSfx);
  if (!_callClipByName.empty() && playByName) playByName(_callClipByName, 0, _isBattleSfx);
}

void PlaySoundAction::GetStartTime() {
  if (_audioClip.empty()) return;
  const auto bytes = engine::Assets::Main().Read(_audioClip);
  // When the sound cannot be read or decoded, _startTime keeps its earlier value.
  if (!bytes) {
    engine::Log::Error("no sound at " + _audioClip);
    return;
  }
  try {
    const auto clip = engine::AudioClip::FromWav(
        std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), _audioClip);
    _startTime = clip->FirstAudibleSeconds();
  } catch (const engine::AudioError& error) {
    engine::Log::Error("unreadable sound " + _audioClip + ": " + error.what());
  }
}

void DOFadeComponent::Start() {
  if (!graphic) return;
  engine::Ref<engine::ui::Graphic> target = graphic;
  tween_ = Tweens::To(target.Get(), target->color.a, endValue, duration,
                      [target](float v) {
                        if (target) target->color.a = v;
                      })
               ->SetEase(ease)
               ->SetAutoKill(false);
  if (loop) tween_->SetLoops(-1, loopType);
}

void DOFadeComponent::OnDestroy() {
  // The tween was started with the graphic as its target, so it is ended through the graphic.
  if (graphic) Tweens::Kill(graphic.Get());
}

void DOFadeComponent::Restart() {
  if (tween_) tween_->Restart(true);
}

void AnimationTool::CanvasGroupFadeAction::StartAction() {
  for (const auto& group : _canvasGroups) {
    if (!group) continue;
    engine::Ref<engine::ui::CanvasGroup> target = group;
    // The start value is set at once, so the group does not keep its old alpha until the tween's
    // first step.
    target->alpha = _startFadePercentage;
    Tweens::To(target.Get(), _startFadePercentage, _endFadePercentage, _time, [target](float v) {
      if (target) target->alpha = v;
    });
  }
}

void AnimationTool::ImageFadeAction::StartAction() {
  for (const auto& image : _images) {
    if (!image) continue;
    engine::Ref<engine::ui::Image> target = image;
    target->color.a = _startFadePercentage;
    Tweens::To(target.Get(), _startFadePercentage, _endFadePercentage, _time, [target](float v) {
      if (target) target->color.a = v;
    });
  }
}

DEFINE_DESCRIPTION(TextTypingAnimation)
DEFINE_DESCRIPTION(QvUIFlash)
DEFINE_DESCRIPTION(ScaleAction)
DEFINE_DESCRIPTION(TextFlashAction)
DEFINE_DESCRIPTION(PlaySoundAction)
DEFINE_DESCRIPTION(DOFadeComponent)
DEFINE_DESCRIPTION(AnimationTool::CanvasGroupFadeAction)
DEFINE_DESCRIPTION(AnimationTool::ImageFadeAction)
