#include "views/loading/LoadingSpinner.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Node.h"
#include "platform/scene/World.h"

void LoadingSpinner::Update() {
  // Real time: the spinner turns while the game is paused too.
  const float step = degreesPerSecond * static_cast<float>(engine::World::Main().RealDeltaTime());
  engine::Node* node = GetNode();
  node->localRotation = node->localRotation * glm::angleAxis(glm::radians(step), glm::vec3(0, 0, 1));
}

DEFINE_DESCRIPTION(LoadingSpinner)
