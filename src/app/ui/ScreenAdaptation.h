// Fitting the game to the device's screen: a panel kept inside the safe area, a camera narrowed so the picture
// never gets wider than an aspect, the canvas scale measured through the canvas camera's viewport, and an
// element that passes its pointer events on to four events.
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/object/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/ui/core/UiSystem.h"

class SafeAreaHelper : public engine::Component {
 public:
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

// The viewport of a camera: fractions of the screen.
struct CameraViewport {
  float x = 0, y = 0, width = 1, height = 1;
};

class CameraAdjust_LetterBox : public engine::Component {
 public:
  engine::Vector2 minRatio{16, 9};
  engine::Vector2 deviceScreenSize{0, 0};
  engine::Vector2 lastScreenSize{0, 0};
  // The narrowed viewport of the target camera.
  CameraViewport viewport;

  void SetupLetterBox(engine::Vector2 screen);
  DESCRIBE(CameraAdjust_LetterBox, engine::Component, minRatio)

 protected:
  void Start() override;
};

class CameraCanvasScaler : public engine::Component {
 public:
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  DESCRIBE_NESTED_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

  engine::Vector2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float referencePixelsPerUnit = 100;
  // The camera's viewport the canvas draws through (the whole screen without a camera).
  CameraViewport cameraViewport;
  float scaleFactor = 1;

  // The scale for a screen of that many pixels.
  float ComputeScale(engine::Vector2 screen);
  DESCRIBE(CameraCanvasScaler, engine::Component, referenceResolution, screenMatchMode, matchWidthOrHeight,
           referencePixelsPerUnit)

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
