// The camera that renders the battle's staged field: placed by its node, it becomes the interface's world
// camera every frame while active (figures and effects draw through it, pointer rays start from it), and
// lets go when disabled. It also carries the battle's camera shake.
#pragma once

#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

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
  // The graphics setting: a camera takes it whenever it is enabled.
  static inline bool postProcessingSetting = true;

  DESCRIBE(BattleCamera, engine::Component, fieldOfView, orthographic, orthographicSize)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Publish();
  float _shakeLeft = 0;
};
