// A draggable arrow between objects of a development scene, the forerunner of the units' target lines:
// pressed and dragged it follows the pointer over a floor plane; released on another such object it
// locks on it, and two that point at each other each draw their share of the meeting.
#pragma once

#include <string>

#include "battle/screen/input/PointerEventManager.h"
#include "battle/screen/targeting/TargetLine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

class BattleCamera;

class TestDragLine : public engine::Component,
                     public IPointerDownObject,
                     public IPointerUpObject,
                     public IPointerDragObject {
 public:
  void Init();
  void OnPointerDownObject(PointerObjectEventData& eventData) override;
  void OnDragObject(PointerObjectEventData& eventData) override;
  void OnPointerUpObject(PointerObjectEventData& eventData) override;
  void SetTarget(TestDragLine* target);
  // With no other, the present meeting ends on both sides.
  void TragetLineConflict(TestDragLine* other);
  void SetConflictTarget(TestDragLine* target);
  void ReleaseConflictTarget();

  std::string bezierCurveTemplate = "battle/TargetArrow";
  bool Dragable = true;
  engine::Ref<BezierCurveRenderer> bezierCurve;
  engine::Ref<TestDragLine> startTarget;
  engine::Ref<TestDragLine> conflictTarget;
  float conflictValue = 1;
  bool isShow = true;
  engine::Plane _rayPlane;
  engine::Ref<BattleCamera> _rayCamera;
  uint32_t _rayCastlayer = 1u << TargetLine::kTargetPointLayer;

  DESCRIBE(TestDragLine, engine::Component, bezierCurveTemplate, Dragable, conflictValue, isShow)

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdateLinePosition(const PointerObjectEventData& eventData);
};
