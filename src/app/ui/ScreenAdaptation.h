// Fitting the game to the device's screen: a panel kept inside the safe area, a camera narrowed so the picture
// never gets wider than an aspect, the canvas scale measured through the canvas camera's viewport, and an
// element that passes its pointer events on to four events.
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/object/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/ui/core/CanvasScaler.h"
#include "platform/ui/core/ScreenCamera.h"
#include "platform/ui/core/UiSystem.h"

class SafeAreaHelper : public engine::Component {
 public:
  // The panel's own rectangle, taken when the component is created.
  engine::Ref<engine::ui::RectTransform> safeAreaPanelRect;
  bool applyVerticleSafeArea = true;
  bool applyHorizontalSafeArea = true;
  bool ignoreSafeAreaRightSide = true;
  engine::Rect lastSafeArea{0, 0, 0, 0};

  // The anchors that keep the panel inside a safe area of a screen of that size (pixels).
  void ApplySafeArea(const engine::Rect& safeArea, engine::Vector2 screen);
  DESCRIBE(SafeAreaHelper, engine::Component, applyVerticleSafeArea, applyHorizontalSafeArea, ignoreSafeAreaRightSide)

 protected:
  void Awake() override;
  void Update() override;
};

// Narrows its camera so the picture never gets wider than `minRatio` (bars at the sides of a wider window).
// A desktop window can be resized, so the set-up runs again whenever the screen's size changed.
class CameraAdjust_LetterBox : public engine::Component {
 public:
  engine::Ref<engine::ui::ScreenCamera> targetCamera;  // unset: the camera on this node
  engine::Vector2 minRatio{16, 9};
  engine::Vector2 deviceScreenSize{0, 0};
  engine::Vector2 lastScreenSize{0, 0};

  void SetupLetterBox(engine::Vector2 screen);
  DESCRIBE(CameraAdjust_LetterBox, engine::Component, targetCamera, minRatio)

 protected:
  void Start() override;
  void LateUpdate() override;
};

// The interface scaler of a canvas drawn through a camera: it measures the screen through that camera's
// viewport, so that an interface drawn by a letterboxed camera scales to the visible part.
class CameraCanvasScaler : public engine::ui::CanvasScaler {
 public:
  // The canvas of its object, taken each time it is enabled.
  engine::Ref<engine::ui::Canvas> canvas;

  float ScaleWithScreenSize(engine::Vector2 screen) override;
  DESCRIBE(CameraCanvasScaler, engine::ui::CanvasScaler)

 protected:
  void OnEnable() override;
};

class TouchDetector : public engine::Component,
                      public engine::ui::PointerDownHandler,
                      public engine::ui::PointerEnterHandler,
                      public engine::ui::PointerExitHandler,
                      public engine::ui::PointerUpHandler {
 public:
  void OnPointerDown(engine::ui::PointerEvent& event) override { OnPointerDownEvent.Raise(event); }
  void OnPointerEnter(engine::ui::PointerEvent& event) override { OnPointerEnterEvent.Raise(event); }
  void OnPointerExit(engine::ui::PointerEvent& event) override { OnPointerExitEvent.Raise(event); }
  void OnPointerUp(engine::ui::PointerEvent& event) override { OnPointerUpEvent.Raise(event); }
  engine::Event<engine::ui::PointerEvent&> OnPointerDownEvent, OnPointerEnterEvent, OnPointerExitEvent,
      OnPointerUpEvent;
  DESCRIBE(TouchDetector, engine::Component)

 protected:
  void OnDestroy() override;
};
