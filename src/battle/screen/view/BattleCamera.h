// The camera that renders the battle's staged field: placed by its node, it becomes the interface's world
// camera every frame while active (figures and effects draw through it, pointer rays start from it), and
// lets go when disabled. It also carries the battle's camera shake.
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
  // The jolt the running shake adds to the picture this frame (zero when none runs).
  engine::Vector3 shakeOffset() const { return _shakeOffset; }

  DESCRIBE(BattleCamera, engine::Component, fieldOfView, orthographic, orthographicSize)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Publish();
  void StepShake(float delta);
  float _shakeLeft = 0;
  float _shakeTotal = 0;
  float _shakeStrength = 0;
  // The shake runs from jolt to jolt, twenty a second, each turned about half a turn from the last.
  float _joltLeft = 0;
  float _joltAngle = 0;
  engine::Vector3 _joltFrom{0, 0, 0};
  engine::Vector3 _joltTo{0, 0, 0};
  engine::Vector3 _shakeOffset{0, 0, 0};
};
