// The camera that renders the battle's staged field: placed by its node, it becomes the interface's world
// camera every frame while active (figures and effects draw through it, pointer rays start from it), and
// lets go when disabled.
#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

class BattleCamera : public engine::Component {
 public:
  // The camera as it is this frame, sized to the screen.
  engine::Camera Current() const;

  float fieldOfView = 30;
  bool orthographic = false;
  float orthographicSize = 5;
  // The depth of field's focus distance (a cut-in pulls it in to blur the field).
  float focusDistance = 10;
  bool postProcessing = true;

  DESCRIBE(BattleCamera, engine::Component, fieldOfView, orthographic, orthographicSize)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Publish();
};
