/*
 * Lets an object drag an arrow out to another object of its kind and lock on it. A press makes the
 * arrow if needed, dragging moves its end along a plane, and the release casts a ray that either
 * locks a target or hides the arrow. While locked, the frame update keeps the end on the target.
 * Two objects locked on each other hold mutual references and split the arrow's length by their
 * weights, until either is dragged again.
 */
#include "battle/screen/debug/TestDragLine.h"

#include "battle/screen/view/BattleCamera.h"
#include "platform/base/Log.h"
#include "platform/input/Physics.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"

// The drag plane faces the camera through the object, as the units' lines drag over a side view.
void TestDragLine::Start() {
  _rayCastlayer = 1u << TargetLine::kTargetPointLayer;
  // The plane is fixed here from the starting position; moving the object later does not move it.
  _rayPlane = engine::Plane{engine::Vector3(0, 0, -1), node().WorldPosition()};
}

// The arrow's end follows its target; it is drawn in again only when the target has moved.
void TestDragLine::Update() {
  if (!startTarget || !bezierCurve || !bezierCurve->ToPoint) return;
  const engine::Vector3 at = startTarget->node().WorldPosition();
  if (glm::length(at - bezierCurve->ToPoint->WorldPosition()) > 0.0001f) bezierCurve->UpdateTargetPoint(at);
}

// Each call makes a new arrow, so callers check that none exists first. Without the template a
// bare child stands in, and a missing renderer is logged and added.
void TestDragLine::Init() {
  auto found = engine::Template::Find(bezierCurveTemplate);
  engine::Node* made = found ? found->Instantiate(&node()) : node().AddChild("TargetArrow");
  auto* arrow = made->GetComponent<BezierCurveRenderer>();
  if (!arrow) {
    engine::Log::Error(node().Name() + " do not contain Bezier Curve Component");
    arrow = made->AddComponent<BezierCurveRenderer>();
  }
  arrow->fromPoint = &node();
  bezierCurve = arrow;
}

void TestDragLine::OnPointerDownObject(PointerObjectEventData& eventData) {
  if (!Dragable) return;
  if (!bezierCurve) {
    _rayCamera = eventData.eventCamera;
    // The record's camera is the one the manager knew at its start; the scene's own camera is the one that
    // draws it now.
    if (PointerEventManager* manager = PointerEventManager::instance(); manager->RaycastCamera)
      _rayCamera = manager->RaycastCamera;
    Init();
  }
  // The end is placed before the arrow is shown, so it does not appear at its previous position.
  UpdateLinePosition(eventData);
  bezierCurve->node().SetActive(true);
}

void TestDragLine::OnDragObject(PointerObjectEventData& eventData) {
  if (!Dragable || !bezierCurve) return;
  UpdateLinePosition(eventData);
}

void TestDragLine::OnPointerUpObject(PointerObjectEventData& eventData) {
  if (!Dragable || !bezierCurve) return;
  if (_rayCamera) {
    const engine::Ray ray = _rayCamera->Current().ScreenPointToRay(eventData.position);
    for (const auto& hit : engine::Physics::RaycastAll(ray, 1000, _rayCastlayer)) {
      auto* line = hit.node ? hit.node->GetComponent<TestDragLine>() : nullptr;
      if (!line) continue;
      // Meeting itself before another line object ends the search, so letting go over the starting
      // object hides the arrow.
      if (line == this) break;
      SetTarget(line);
      return;
    }
  }
  bezierCurve->node().SetActive(false);
}

void TestDragLine::UpdateLinePosition(const PointerObjectEventData& eventData) {
  engine::Vector3 point(0, 0, 0);
  if (_rayCamera) {
    const engine::Ray ray = _rayCamera->Current().ScreenPointToRay(eventData.position);
    if (auto distance = engine::Intersect(ray, _rayPlane)) point = ray.At(*distance);
  }
  // Dropping the target first stops the frame update from pulling the end back to it, and a
  // meeting with another object ends on both sides.
  startTarget = nullptr;
  TragetLineConflict(nullptr);
  bezierCurve->ChangeTexture(0);
  bezierCurve->UpdateTargetPoint(point);
}

void TestDragLine::SetTarget(TestDragLine* target) {
  if (!target) return;
  if (!bezierCurve) Init();
  bezierCurve->node().SetActive(true);
  bezierCurve->ChangeTexture(1);
  if (bezierCurve->ToPoint) bezierCurve->ToPoint->SetWorldPosition(target->node().WorldPosition());
  startTarget = target;
  bezierCurve->UpdateTargetPoint(target->node().WorldPosition());
  // A meeting needs both directions: if A locks on B first, nothing happens here; when B then
  // locks on A, A already points at B and the two are paired.
  if (!target->conflictTarget && target->startTarget.Get() == this) TragetLineConflict(target);
}

void TestDragLine::TragetLineConflict(TestDragLine* other) {
  if (!other) {
    // The other side is released first, because releasing this side clears the reference that
    // leads to it.
    if (conflictTarget) conflictTarget->ReleaseConflictTarget();
    ReleaseConflictTarget();
    return;
  }
  other->SetConflictTarget(this);
  SetConflictTarget(other);
}

void TestDragLine::SetConflictTarget(TestDragLine* target) {
  conflictTarget = target;
  // Weights of 3 and 1 give shares of 0.75 and 0.25; equal weights give 0.5 each.
  if (bezierCurve && target) bezierCurve->SetArrowConflict(conflictValue / (conflictValue + target->conflictValue));
}

void TestDragLine::ReleaseConflictTarget() {
  if (conflictTarget) conflictTarget = nullptr;
  // A share of 1 undoes the split, even when there was no meeting to end.
  if (bezierCurve) bezierCurve->SetArrowConflict(1);
}

DEFINE_DESCRIPTION(TestDragLine)
