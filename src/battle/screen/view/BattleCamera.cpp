#include "battle/screen/view/BattleCamera.h"

#include <algorithm>
#include <cmath>

#include "battle/engine/director/BattleManager.h"
#include "platform/base/Random.h"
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

// A shake the director asked for jolts the picture, not the camera's node, so nothing that reads the
// camera's position for a rule sees it.
void BattleCamera::Publish() {
  engine::Camera camera = Current();
  if (BattleManager* director = BattleManager::instance()) {
    auto& [strength, seconds] = director->lastCameraShake;
    if (seconds > 0) {
      // A new shake starts from rest.
      _shakeLeft = _shakeTotal = seconds;
      _shakeStrength = strength;
      _joltLeft = 0;
      _joltFrom = _joltTo = _shakeOffset = engine::Vector3(0, 0, 0);
      _joltAngle = engine::Random::Looks().Range(0.0f, 360.0f);
      seconds = 0;
    }
  }
  StepShake(static_cast<float>(engine::World::Main().DeltaTime()));
  camera.position += _shakeOffset;
  engine::ui::UiSystem::Main().SetWorldCamera(camera);
}

// Twenty jolts a second, each about opposite the last (within a quarter turn either way), the size fading
// to nothing by the shake's end; the last jolt comes back to rest.
void BattleCamera::StepShake(float delta) {
  if (_shakeLeft <= 0) {
    _shakeOffset = engine::Vector3(0, 0, 0);
    return;
  }
  constexpr float kJolt = 1.0f / 20;
  _shakeLeft -= delta;
  _joltLeft -= delta;
  if (_shakeLeft <= 0) {
    _shakeOffset = engine::Vector3(0, 0, 0);
    return;
  }
  while (_joltLeft <= 0) {
    _joltFrom = _joltTo;
    const float remaining = _shakeLeft + _joltLeft;
    if (remaining <= kJolt) {
      _joltTo = engine::Vector3(0, 0, 0);
    } else {
      _joltAngle += 180 + engine::Random::Looks().Range(-90.0f, 90.0f);
      const float size = _shakeStrength * (remaining / _shakeTotal);
      const float radians = glm::radians(_joltAngle);
      _joltTo = engine::Vector3(std::cos(radians), std::sin(radians), 0) * size;
    }
    _joltLeft += kJolt;
  }
  const float t = std::clamp(1 - _joltLeft / kJolt, 0.0f, 1.0f);
  _shakeOffset = _joltFrom + (_joltTo - _joltFrom) * t;
}

DEFINE_DESCRIPTION(BattleCamera)
