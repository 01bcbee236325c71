// The root of the game's interface: the root canvas and rectangle, the layers that views, popups, dialogs and
// top-most elements go on, a full-screen touch blocker and a few screen-geometry operations. The game's own
// root adds a full-screen black overlay with half-second fades.
#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine::ui {
class Button;
class Canvas;
class Image;
}  // namespace engine::ui

namespace Game {

enum class Direction {
  None = -1,
  Left = 0,
  Right = 1,
  Up = 2,
  Down = 3,
  Up_Left = 4,
  Up_Right = 5,
  Down_Left = 6,
  Down_Right = 7
};
DESCRIBE_ENUM(Direction, None, Left, Right, Up, Down, Up_Left, Up_Right, Down_Left, Down_Right)

class GameBase : public engine::Component {
 public:
  using Action = std::function<void()>;
  engine::Ref<engine::ui::Canvas> rootCanvas;
  engine::Ref<engine::Node> UIRoot_T, viewLayer_T, staticViewLayer_T, popupViewLayer_T, dialogLayer_T, topLayer_T,
      onTopLayer_T;
  float layerDepth = 0, viewDepth = 0, staticViewDepth = 0, popupViewDepth = 0, dialogDepth = 0;
  engine::Ref<engine::ui::Button> touchBlock;

  static GameBase* instance();
  static engine::Node* GetUIRoot_T();
  static engine::Vector2 ScreenSize();
  static engine::Vector3 GetScreenPosition(engine::Vector3 uiWorldPos);
  static engine::Vector3 GetNormalizedScreenPosition(engine::Vector3 uiWorldPos);
  static engine::Vector2 GetDeviceScreenRatio();
  static float GetAnimWorldPosition(Direction dir, bool isHalf);
  static void EnableTouchBlock(Action onTouch = {});
  static void DisableTouchBlock();
  // Neither is part of the game: both refuse.
  virtual void ShowLoading();
  virtual void CloseLoading();

  DESCRIBE(GameBase, engine::Component, rootCanvas, UIRoot_T, viewLayer_T, staticViewLayer_T, popupViewLayer_T,
           dialogLayer_T, topLayer_T, onTopLayer_T, layerDepth, viewDepth, staticViewDepth, popupViewDepth, dialogDepth,
           touchBlock)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static inline engine::Ref<GameBase> recorded_;
};

class GameBase_Project : public GameBase {
 public:
  engine::Ref<engine::ui::Image> overlay_Black;
  float FadeTime = 0.5f;
  static inline engine::Ref<GameBase_Project> instance;

  void DisableOverlayBlack();
  void FadeInBlack(Action onComplete = {});
  void FadeOutBlack(Action onComplete = {});
  void FadeInOutBlack(Action onFadedIn, Action onFadedOut) {
    FadeInOutBlack(0, false, std::move(onFadedIn), std::move(onFadedOut));
  }
  void FadeInOutBlack(float fadeOutDelay, bool runFadedInAfterDelay, Action onFadedIn, Action onFadedOut);

  DESCRIBE(GameBase_Project, GameBase, overlay_Black, FadeTime)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FadeTo(float alpha, Action onComplete);
};

}  // namespace Game
