/*
 * Locates the interface root, converts interface positions to screen ones, blocks touches and
 * fades the screen through black. The static operations look the root up through instance() and
 * fall back to a neutral result or do nothing without one. Sizes are in the root rectangle's own
 * units, and GetDeviceScreenRatio relates them to pixels. Each fade runs through FadeTo, whose
 * completion callback starts the next stage.
 */
#include "app/ui/GameBase.h"

#include <stdexcept>

#include "app/services/Timing.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/ScreenCamera.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"

namespace Game {

namespace {
constexpr float kFadeSeconds = 0.5f;
}

// A live cached root is returned at once; otherwise the search result is cached.
// GameBase_Project::Awake does not fill this cache, so such a root is first reached through the
// search.
GameBase* GameBase::instance() {
  if (recorded_) return recorded_.Get();
  if (GameBase* found = engine::FindFirstComponent<GameBase>()) recorded_ = engine::Ref<GameBase>(found);
  return recorded_.Get();
}

void GameBase::Awake() {
  recorded_ = engine::Ref<GameBase>(this);
}

void GameBase::Start() {
  if (touchBlock) touchBlock->GetNode()->SetActive(false);
}

void GameBase::OnDestroy() {
  // A root destroyed after another was recorded must not erase the newer one's record.
  if (recorded_.Get() == this) recorded_ = {};
}

void GameBase::ShowLoading() {
  throw std::logic_error("GameBase::ShowLoading is not part of the game");
}

void GameBase::CloseLoading() {
  throw std::logic_error("GameBase::CloseLoading is not part of the game");
}

engine::Node* GameBase::GetUIRoot_T() {
  GameBase* root = instance();
  return root ? root->UIRoot_T.Get() : nullptr;
}

engine::Vector2 GameBase::ScreenSize() {
  engine::Node* root = GetUIRoot_T();
  if (!root) return {0, 0};
  return engine::ui::RectOf(root)->Size();
}

engine::Vector3 GameBase::GetScreenPosition(engine::Vector3 uiWorldPos) {
  engine::Node* root = GetUIRoot_T();
  if (!root) return uiWorldPos;
  const engine::Vector3 local = root->InverseTransformPoint(uiWorldPos);
  const engine::Vector2 size = ScreenSize();
  // Local coordinates count from the root's pivot. With a centred pivot, adding half the size
  // moves the origin to the lower left corner: in a 1920 by 1080 root, local (0, 0) becomes (960,
  // 540).
  return {local.x + size.x / 2, local.y + size.y / 2, uiWorldPos.z};
}

engine::Vector3 GameBase::GetNormalizedScreenPosition(engine::Vector3 uiWorldPos) {
  const engine::Vector3 position = GetScreenPosition(uiWorldPos);
  const engine::Vector2 size = ScreenSize();
  // Guards the divisions below; without a root the position comes back unscaled.
  if (size.x <= 0 || size.y <= 0) return position;
  return {position.x / size.x, position.y / size.y, position.z};
}

engine::Vector2 GameBase::GetDeviceScreenRatio() {
  engine::Vector2 pixels = engine::ui::UiSystem::Main().ScreenSize();
  // A root canvas drawn through a camera covers only the camera's part of the screen.
  if (GameBase* root = instance(); root && root->rootCanvas && root->rootCanvas->camera) {
    const engine::Rect viewport = root->rootCanvas->camera->Viewport();
    pixels *= engine::Vector2(viewport.width, viewport.height);
  }
  const engine::Vector2 size = ScreenSize();
  if (pixels.x <= 0 || pixels.y <= 0) return {1, 1};
  // Root units per covered pixel: a root 1920 wide on a 2400 pixel screen, drawn through a
  // viewport of width 0.8, covers 1920 pixels and gives 1.
  return {size.x / pixels.x, size.y / pixels.y};
}

float GameBase::GetAnimWorldPosition(Direction dir, bool isHalf) {
  engine::Node* root = GetUIRoot_T();
  if (!root) return 0;
  // For a root at x = 0 that is 1000 wide, Left gives -1000 with isHalf and -1500 without.
  // Diagonals and None give 0.
  const float factor = isHalf ? 1.0f : 1.5f;
  const engine::Vector3 at = root->WorldPosition();
  const engine::Vector2 size = ScreenSize();
  switch (dir) {
    case Direction::Left:
      return at.x - factor * size.x;
    case Direction::Right:
      return at.x + factor * size.x;
    case Direction::Up:
      return at.y + factor * size.y;
    case Direction::Down:
      return at.y - factor * size.y;
    default:
      return 0;
  }
}

void GameBase::EnableTouchBlock(Action onTouch) {
  GameBase* root = instance();
  if (!root || !root->touchBlock) return;
  root->touchBlock->GetNode()->SetActive(true);
  // Handlers are added to those of earlier calls and stay until DisableTouchBlock clears them.
  if (onTouch) root->touchBlock->clicked.Add(root, std::move(onTouch));
}

void GameBase::DisableTouchBlock() {
  GameBase* root = instance();
  if (!root || !root->touchBlock) return;
  root->touchBlock->GetNode()->SetActive(false);
  root->touchBlock->clicked.Clear();
}

// ---- The game's root ---------------------------------------------------------------------------------------------

void GameBase_Project::Awake() {
  instance = engine::Ref<GameBase_Project>(this);
}

// The base Start is not called, so hiding the touch blocker is repeated here.
void GameBase_Project::Start() {
  DisableOverlayBlack();
  if (touchBlock) touchBlock->GetNode()->SetActive(false);
}

void GameBase_Project::OnDestroy() {
  if (instance.Get() == this) instance = {};
  GameBase::OnDestroy();
}

void GameBase_Project::DisableOverlayBlack() {
  if (!overlay_Black) return;
  overlay_Black->GetNode()->SetActive(false);
  overlay_Black->color = engine::Color{0, 0, 0, 0};
}

void GameBase_Project::FadeTo(float alpha, Action onComplete) {
  if (!overlay_Black) {
    // Without an overlay the callback still runs, at once, so that a chain of fades goes on.
    if (onComplete) onComplete();
    return;
  }
  overlay_Black->GetNode()->SetActive(true);
  // The running fade is stopped first, or two tweens would write the same alpha. The new one
  // starts from the current alpha, so an interrupted fade does not jump.
  engine::Tweens::Kill(overlay_Black.Get());
  engine::Ref<engine::ui::Image> overlay = overlay_Black;
  engine::Tweens::To(overlay_Black.Get(), overlay_Black->color.a, alpha, kFadeSeconds, [overlay](float value) {
    if (overlay) overlay->color = engine::Color{0, 0, 0, value};
  })->OnComplete([onComplete] {
    if (onComplete) onComplete();
  });
}

void GameBase_Project::FadeInBlack(Action onComplete) {
  FadeTo(1, std::move(onComplete));
}

void GameBase_Project::FadeOutBlack(Action onComplete) {
  FadeTo(0, [this, onComplete] {
    // The overlay is hidden before the caller's callback, which may then start another fade
    // without having it undone.
    DisableOverlayBlack();
    if (onComplete) onComplete();
  });
}

void GameBase_Project::FadeInOutBlack(float fadeOutDelay, bool runFadedInAfterDelay, Action onFadedIn,
                                      Action onFadedOut) {
  FadeInBlack([this, fadeOutDelay, runFadedInAfterDelay, onFadedIn, onFadedOut] {
    auto rest = [this, onFadedIn, onFadedOut] {
      if (onFadedIn) onFadedIn();
      FadeOutBlack(onFadedOut);
    };
    // Without this flag fadeOutDelay is not used: onFadedIn and the fade-out follow as soon as the
    // screen is black. With it, both wait for the delay.
    if (runFadedInAfterDelay) {
      // The root can be destroyed during the delay, so the delayed step checks this reference
      // before touching it.
      engine::Ref<GameBase_Project> self(this);
      CoroutineReceiver::Register(
          [self, rest] {
            if (self) rest();
          },
          fadeOutDelay);
    } else {
      rest();
    }
  });
}

}  // namespace Game

DEFINE_DESCRIPTION(Game::GameBase)
DEFINE_DESCRIPTION(Game::GameBase_Project)
