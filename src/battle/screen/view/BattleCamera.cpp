#include "battle/screen/view/BattleCamera.h"

#include <cmath>

#include "battle/engine/director/BattleManager.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/UiSystem.h"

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
  return camera;
}

void BattleCamera::OnEnable() {
  postProcessing = postProcessingSetting;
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
      _shakeLeft = seconds;
      seconds = 0;
    }
    if (_shakeLeft > 0) {
      engine::Random& looks = engine::Random::Looks();
      camera.position += engine::Vector3(looks.Range(-1.0f, 1.0f), looks.Range(-1.0f, 1.0f), 0) * strength;
      _shakeLeft -= static_cast<float>(engine::World::Main().DeltaTime());
    }
  }
  engine::ui::UiSystem::Main().SetWorldCamera(camera);
}

DEFINE_DESCRIPTION(BattleCamera)
