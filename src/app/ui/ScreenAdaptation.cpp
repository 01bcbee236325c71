/*
 * Keeps the layout in step with the window by reading the screen's size and safe area from
 * UiSystem. The panel and the letterbox remember the last values they handled and do their work
 * again only on a change. The letterbox writes its result into the camera's viewport, and the
 * canvas scaler reads the viewport of its canvas camera, so a narrowed camera also changes the
 * interface's scale.
 */
#include "app/ui/ScreenAdaptation.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"

// ---- Safe area ------------------------------------------------------------------------------------------------

void SafeAreaHelper::Awake() {
  safeAreaPanelRect = engine::Ref<engine::ui::RectTransform>(engine::ui::RectOf(GetNode()));
  ApplySafeArea(engine::ui::UiSystem::Main().SafeArea(), engine::ui::UiSystem::Main().ScreenSize());
}

void SafeAreaHelper::Update() {
  ApplySafeArea(engine::ui::UiSystem::Main().SafeArea(), engine::ui::UiSystem::Main().ScreenSize());
}

void SafeAreaHelper::ApplySafeArea(const engine::Rect& safe, engine::Vector2 screen) {
  // The screen check comes before the area is recorded, so an area that arrives with an empty
  // screen is not remembered and is tried again on the next update.
  if (safe == lastSafeArea || screen.x <= 0 || screen.y <= 0) return;
  lastSafeArea = safe;
  engine::Vector2 min{0, 0}, max{1, 1};
  // An axis that is switched off keeps the full anchors 0 to 1. On a 2400 wide screen, a safe area
  // at x 120 with width 2160 gives 0.05 to 0.95, or 0.05 to 1 when the right side is ignored.
  if (applyHorizontalSafeArea) {
    min.x = safe.x / screen.x;
    max.x = ignoreSafeAreaRightSide ? 1.0f : (safe.x + safe.width) / screen.x;
  }
  if (applyVerticleSafeArea) {
    // The safe area is measured from the top of the window; anchors from the bottom.
    min.y = (screen.y - safe.y - safe.height) / screen.y;
    // With a height of 2400, safe.y 120 and safe.height 2220, the anchors run from 60 / 2400 =
    // 0.025 to 2280 / 2400 = 0.95.
    max.y = (screen.y - safe.y) / screen.y;
  }
  if (!safeAreaPanelRect) safeAreaPanelRect = engine::Ref<engine::ui::RectTransform>(engine::ui::RectOf(GetNode()));
  if (safeAreaPanelRect) safeAreaPanelRect->SetAnchors(min, max);
}

// ---- Letterbox ------------------------------------------------------------------------------------------------

void CameraAdjust_LetterBox::Start() {
  if (!targetCamera) targetCamera = GetNode()->GetComponent<engine::ui::ScreenCamera>();
  SetupLetterBox(engine::ui::UiSystem::Main().ScreenSize());
}

void CameraAdjust_LetterBox::LateUpdate() {
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  if (screen != lastScreenSize) SetupLetterBox(screen);
}

void CameraAdjust_LetterBox::SetupLetterBox(engine::Vector2 screen) {
  deviceScreenSize = screen;
  // Recorded before the checks below, so LateUpdate calls again only when the size changes, even
  // if nothing could be set.
  lastScreenSize = screen;
  if (!targetCamera || screen.y <= 0 || minRatio.y <= 0) return;
  engine::Rect viewport = targetCamera->Viewport();
  const float screenAspect = screen.x / screen.y;
  const float allowed = minRatio.x / minRatio.y;
  if (screenAspect > allowed) {
    // A 2160 by 1080 screen has aspect 2; against 16:9 the width becomes 1.778 / 2 = 0.889 and x
    // 0.056, which centres the picture. The viewport's y and height stay as they were.
    viewport.width = allowed / screenAspect;
    viewport.x = (1 - viewport.width) * 0.5f;
  } else {
    viewport.width = 1;
    viewport.x = 0;
  }
  targetCamera->SetViewport(viewport);
}

// ---- Canvas scale ---------------------------------------------------------------------------------------------

void CameraCanvasScaler::OnEnable() {
  // Set before the base runs, so that a scale it asks for already takes the canvas camera into
  // account.
  canvas = GetNode()->GetComponent<engine::ui::Canvas>();
  engine::ui::CanvasScaler::OnEnable();
}

float CameraCanvasScaler::ScaleWithScreenSize(engine::Vector2 screen) {
  float width = screen.x, height = screen.y;
  if (canvas && canvas->IsScreenSpace() && canvas->camera) {
    const engine::Rect viewport = canvas->camera->Viewport();
    width *= viewport.width;
    height *= viewport.height;
  }
  // A scale of 0 means that none could be worked out.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || height <= 0) return 0;
  const float byWidth = width / referenceResolution.x;
  const float byHeight = height / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
      // Wider screens than the reference match height, the others width, with nothing in between.
      matchWidthOrHeight = referenceResolution.x / referenceResolution.y < width / height ? 1.0f : 0.0f;
      // With the match at 0 or 1 this yields exactly one of the two scales. A 2400 by 1080 area
      // against a 1920 by 1080 reference has scales 1.25 and 1; it is wider, so the height's 1 is
      // taken.
      return byWidth + matchWidthOrHeight * (byHeight - byWidth);
  }
  return 0;
}

// ---- Touches --------------------------------------------------------------------------------------------------

void TouchDetector::OnDestroy() {
  OnPointerDownEvent.Clear();
  OnPointerEnterEvent.Clear();
  OnPointerExitEvent.Clear();
  OnPointerUpEvent.Clear();
}

DEFINE_DESCRIPTION(SafeAreaHelper)
DEFINE_DESCRIPTION(CameraAdjust_LetterBox)
DEFINE_DESCRIPTION(CameraCanvasScaler)
DEFINE_DESCRIPTION(TouchDetector)
