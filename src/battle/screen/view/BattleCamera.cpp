#include "battle/screen/view/BattleCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/UiSystem.h"

namespace {
// The screen shape the field is framed for.
constexpr float kReferenceAspect = 16.0f / 9.0f;

// The vertical angle that shows, on a window of `aspect`, the width that `degrees` shows on the reference
// screen: a narrower window sees the whole field, with more sky and floor, rather than losing its outer
// units at the edges.
float KeepingReferenceWidth(float degrees, float aspect) {
  const float halfAngle = glm::radians(degrees) / 2;
  return glm::degrees(2 * std::atan(std::tan(halfAngle) * kReferenceAspect / aspect));
}
}  // namespace

engine::Camera BattleCamera::Current() const {
  engine::Camera camera;
  camera.kind = orthographic ? engine::Camera::Kind::Orthographic : engine::Camera::Kind::Perspective;
  camera.fieldOfView = fieldOfView;
  camera.orthographicSize = orthographicSize;
  camera.focusDistance = focusDistance;
  camera.postProcessing = postProcessing;
  camera.position = node().WorldPosition();
  camera.rotation = node().WorldRotation();
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  camera.screen = glm::ivec2(static_cast<int>(screen.x), static_cast<int>(screen.y));
  if (!orthographic && screen.y > 0 && screen.x / screen.y < kReferenceAspect)
    camera.fieldOfView = KeepingReferenceWidth(fieldOfView, screen.x / screen.y);
  return camera;
}

void BattleCamera::OnEnable() {
  Publish();
}

void BattleCamera::OnDisable() {
  engine::ui::UiSystem::Main().ClearWorldCamera();
}

void BattleCamera::LateUpdate() {
  Publish();
}

void BattleCamera::Publish() {
  engine::ui::UiSystem::Main().SetWorldCamera(Current());
}

DEFINE_DESCRIPTION(BattleCamera)
