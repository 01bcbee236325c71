/*
 * Drives panel show and hide animations, the bottom tab bar and the story background. The panel
 * controller finds an animation on its own node and hands it a fresh cancellation token at each
 * show or hide, so that the newer request cancels the older. In the tab bar each button reports
 * its click to the holder, which decides which tabs change state, while the button keeps its own
 * state and look. The background loads its picture by id and releases that id on destruction.
 */
#include "views/panels/Panels.h"

#include <stdexcept>

#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"

using engine::Tweens;

namespace {

engine::TweenHandle FadeGroup(const engine::Ref<engine::ui::CanvasGroup>& group, float to, float seconds,
                              engine::Ease ease) {
  engine::Ref<engine::ui::CanvasGroup> target = group;
  return Tweens::To(group.Get(), group->alpha, to, seconds,
                    [target](float v) {
                      if (target) target->alpha = v;
                    })
      ->SetEase(ease);
}

}  // namespace

engine::Task<void> GeneralPanelAnimation::RunUntilDoneOrCancelled(std::vector<engine::TweenHandle> tweens,
                                                                  CancellationToken token) {
  const auto running = [tweens] {
    for (const auto& tween : tweens) {
      if (tween->IsActive()) return true;
    }
    return false;
  };
  co_await engine::Until{[token, running] { return *token || !running(); }};
  if (*token) {
    for (const auto& tween : tweens) tween->Kill(false);
  }
}

// A wait on the scaled clock, tested once a frame.
engine::Task<void> GeneralPanelAnimation::WaitForSecond(float seconds) {
  // The end time is fixed once, so uneven frames do not add up; the wait overshoots by at most the
  // frame that crosses it. Zero seconds returns without waiting for a frame.
  const double end = engine::World::Main().Time() + seconds;
  while (engine::World::Main().Time() < end) co_await engine::NextFrame();
}

engine::Task<void> GeneralPanelAnimation::ShowAnimationAsync(CancellationToken token) {
  if (!contentGroup) co_return;
  // Both groups are made transparent before the start delay; otherwise the panel would be visible
  // during the delay and then vanish to fade in.
  if (backgroundGroup) backgroundGroup->alpha = 0;
  contentGroup->alpha = 0;
  contentGroup->interactable = false;
  co_await WaitForSecond(startDelay);
  OnStartEvent.Raise();
  std::vector<engine::TweenHandle> tweens;
  if (backgroundGroup) tweens.push_back(FadeGroup(backgroundGroup, 1, fadeDuration, engine::Ease::OutCubic));
  tweens.push_back(FadeGroup(contentGroup, 1, fadeDuration, engine::Ease::OutCubic));
  engine::Node* content = contentGroup->GetNode();
  // Both points begin as the present position, so a direction changes one axis and leaves the
  // others alone. With moveDistance 300 and endDistance 0, Top runs y from 300 to 0 and Bottom
  // from -300 to 0, with x unchanged.
  engine::Vector3 start = content->localPosition, end = content->localPosition;
  switch (contentShowDirection) {
    case ContentShowDirection::Top:
      start.y = moveDistance, end.y = endDistance;
      break;
    case ContentShowDirection::Bottom:
      start.y = -moveDistance, end.y = endDistance;
      break;
    // Left begins at positive x and Right at negative x: with the same numbers, Left runs from 300
    // to 0 and Right from -300 to 0.
    case ContentShowDirection::Left:
      start.x = moveDistance, end.x = endDistance;
      break;
    case ContentShowDirection::Right:
      start.x = -moveDistance, end.x = endDistance;
      break;
    // The zooms keep the position and are set up after the switch; they are listed here so that
    // they do not reach the throw.
    case ContentShowDirection::ZoomIn:
    case ContentShowDirection::ZoomOut:
      break;
    default:
      throw std::out_of_range("contentShowDirection " + std::to_string(static_cast<int>(contentShowDirection)));
  }
  if (contentShowDirection == ContentShowDirection::ZoomIn || contentShowDirection == ContentShowDirection::ZoomOut) {
    // Zooming in grows from nothing; zooming out settles from larger than life. Both end at full size.
    content->localScale = contentShowDirection == ContentShowDirection::ZoomIn ? engine::Vector3(0, 0, 1)
                                                                               : engine::Vector3(1.2f, 1.2f, 1);
    tweens.push_back(Tweens::Scale(content, {1, 1, 1}, moveDuration)->SetEase(engine::Ease::OutCubic));
  } else {
    // The content jumps to its start just before the move tween is made, with no wait in between,
    // so no frame shows it at its resting place first.
    content->localPosition = start;
    tweens.push_back(Tweens::Move(content, end, moveDuration)->SetEase(engine::Ease::OutCubic));
  }
  co_await RunUntilDoneOrCancelled(tweens, token);
  // A show cancelled by a hide leaves the content as the hide wants it: not interactable.
  if (!*token && contentGroup) contentGroup->interactable = true;
  // Raised after a cancelled run as well, so a listener cannot take it as proof that the panel is
  // fully shown.
  OnEndingEvent.Raise();
}

// Input is blocked before the fade begins, so a fading panel takes no clicks. Position and scale
// are left alone; the next show sets the ones its direction uses.
engine::Task<void> GeneralPanelAnimation::HideAnimationAsync(CancellationToken token) {
  if (!contentGroup) co_return;
  contentGroup->interactable = false;
  std::vector<engine::TweenHandle> tweens;
  if (backgroundGroup) tweens.push_back(FadeGroup(backgroundGroup, 0, fadeDuration, engine::Ease::InCubic));
  tweens.push_back(FadeGroup(contentGroup, 0, fadeDuration, engine::Ease::InCubic));
  co_await RunUntilDoneOrCancelled(tweens, token);
}

void GeneralPanelController::Awake() {
  // The first component that implements IPanelAnimation is used and later ones are ignored, so
  // component order matters. Without one, showing and hiding play nothing.
  for (const auto& component : GetNode()->Components()) {
    if (auto* animation = dynamic_cast<IPanelAnimation*>(component.get())) {
      _panelAnimation = animation;
      break;
    }
  }
}

void GeneralPanelController::OnEnable() {
  if (_activeOnEnable) ShowPanel();
}

void GeneralPanelController::ShowPanel() {
  // The order matters: the running animation holds the old token and sees the cancel, and the new
  // source then supplies a token that is not cancelled. Reusing the old source would start the
  // next animation already cancelled.
  _cancelAnimation.Cancel();
  _cancelAnimation = CancellationSource();
  if (_panelAnimation) (void)_panelAnimation->ShowAnimationAsync(_cancelAnimation.Token());
}

engine::Task<void> GeneralPanelController::HidePanel() {
  _cancelAnimation.Cancel();
  _cancelAnimation = CancellationSource();
  // The animation is started but not awaited, so the returned task does not stand for the end of
  // the fade.
  if (_panelAnimation) (void)_panelAnimation->HideAnimationAsync(_cancelAnimation.Token());
  co_return;
}

// --- the bottom tab bar

void GeneralBottomButton::Awake() {
  if (!btnBottomButton) btnBottomButton = GetNode()->GetComponent<engine::ui::Button>();
  if (!btnBottomButton) return;
  btnBottomButton->clicked.Add(this, [this] {
    // A lit tab ignores clicks, so pressing the current tab neither switches it off nor replays
    // its click animation.
    if (currentState == State::Hightlight) return;
    if (OnBtnClick) OnBtnClick(this);
  });
}

// Changes the look only; callers set currentState themselves. An empty icon name keeps the icon
// already shown.
void GeneralBottomButton::ShowLook(State state) {
  const bool lit = state == State::Hightlight;
  if (imgBackground) imgBackground->SetEnabled(lit);
  if (imgGlow) imgGlow->SetEnabled(lit);
  if (imgIcon) {
    const std::string& icon = lit ? spIconHightlight : spIconNormal;
    if (!icon.empty()) imgIcon->sprite = icon;
  }
  if (txtTitle) txtTitle->color = lit ? cHighlight : cNormal;
}

void GeneralBottomButton::InitState() {
  ShowLook(State::Normal);
  currentState = State::Normal;
}

GeneralBottomButton::State GeneralBottomButton::SetState(State toState) {
  // A value outside the two states is refused and the present state returned, so callers can read
  // from the result what holds.
  if (toState != State::Normal && toState != State::Hightlight) return currentState;
  ShowLook(toState);
  currentState = toState;
  return currentState;
}

void GeneralBottomButton::PlayFlashIn() {
  if (animator) animator->SetTrigger(sFlashIn);
}

void GeneralBottomButton::PlayClick() {
  if (animator) animator->SetTrigger(sOnClick);
}

GeneralBottomButton::State GeneralBottomButton::ChangeState() {
  return SetState(currentState == State::Normal ? State::Hightlight : State::Normal);
}

void GeneralBottomHolder::Awake() {
  buttons.clear();
  // The holder wakes while its object is being shown, before the tabs below are marked shown: the tabs are the
  // ones shown themselves all the way up to the holder.
  engine::Node* holder = GetNode();
  for (GeneralBottomButton* button : holder->GetComponentsInChildren<GeneralBottomButton>(true)) {
    bool shown = true;
    // A button counts only if it and each node between it and the holder are switched on; one
    // hidden row in between drops its tabs. The holder itself is not tested.
    for (engine::Node* node = button->GetNode(); node && node != holder; node = node->Parent()) {
      shown = shown && node->ActiveSelf();
    }
    if (shown) buttons.emplace_back(button);
  }
  if (_iosIgnoreButton) {
    _iosIgnoreButton->GetNode()->SetActive(false);
    ignoreButtons.push_back(_iosIgnoreButton);
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    GeneralBottomButton* button = buttons[i].Get();
    // Ignored buttons stay in the list but get no click handler and no starting state from the
    // holder.
    if (std::find(ignoreButtons.begin(), ignoreButtons.end(), buttons[i]) != ignoreButtons.end()) continue;
    button->OnBtnClick = [this](GeneralBottomButton* clicked) { OnGeneralBottomClick(clicked); };
    // A toggle bar keeps the state each tab already has and redraws it; any other bar starts with
    // its tabs normal.
    button->SetState(isToggle ? button->currentState : GeneralBottomButton::State::Normal);
    if (i + 1 == buttons.size() && button->divider) button->divider->SetActive(false);
  }
}

void GeneralBottomHolder::OnGeneralBottomClick(GeneralBottomButton* clicked) {
  if (isToggle) {
    // Flips the lit tab and the clicked one. With A lit and B clicked, A becomes normal, B becomes
    // lit and C is untouched. The clicked tab cannot be lit already, because its button drops such
    // clicks.
    for (const auto& button : buttons) {
      if (!button) continue;
      if (button.Is(clicked) || button->currentState == GeneralBottomButton::State::Hightlight) button->ChangeState();
    }
  }
  if (clicked) clicked->PlayClick();
}

void GeneralBottomHolder::ForceTurnOffAllButtons() {
  // Afterwards no listed tab is lit, so each of them accepts clicks again.
  for (const auto& button : buttons) {
    if (button) button->SetState(GeneralBottomButton::State::Normal);
  }
}

engine::Routine GeneralBottomHolder::PlayButtonFlashIn() {
  // Tabs flash in list order, 0.1 seconds apart: four tabs start at about 0, 0.1, 0.2 and 0.3, and
  // the routine ends near 0.4. A vanished button still takes its pause.
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]) buttons[i]->PlayFlashIn();
    co_await engine::Seconds{0.1};
  }
}

// --- the story background

engine::Task<void> BackgroundHandler::SetUpBackground(std::string backgroundID) {
  // The id is kept before the load begins, so OnDestroy knows what to release even if no picture
  // has arrived.
  _backgroundID = backgroundID;
  std::optional<std::string> address;
  if (loadBackground) address = co_await loadBackground(backgroundID);
  // Tested after the wait, since the image may disappear while the picture loads. Without a loader
  // or an address the image is switched off, so no stale picture remains visible.
  if (!_imgBackground) co_return;
  if (address) {
    _imgBackground->sprite = *address;
    _imgBackground->SetEnabled(true);
  } else {
    _imgBackground->SetEnabled(false);
  }
}

void BackgroundHandler::OnDestroy() {
  if (_backgroundID.empty() || !releaseBackground) return;
  releaseBackground(_backgroundID);
  DebugUtils::Log("Release background " + _backgroundID, "", DebugUtils::LogLevel::Debug, "FFFFFF");
}

DEFINE_DESCRIPTION(GeneralPanelAnimation)
DEFINE_DESCRIPTION(GeneralPanelController)
DEFINE_DESCRIPTION(GeneralBottomButton)
DEFINE_DESCRIPTION(GeneralBottomHolder)
DEFINE_DESCRIPTION(BackgroundHandler)
