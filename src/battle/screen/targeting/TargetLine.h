// Target lines: every unit carries an arched arrow. When a player unit aims at a unit, its arrow runs to the
// target, and the target's own arrow back; the two meet at a point that shows the caster's chance to hit.
// A player unit's arrow can also be dragged over the field and dropped on another unit.
#pragma once

#include <string>
#include <vector>

#include "battle/screen/input/PointerEventManager.h"
#include "platform/object/Event.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/tween/Tween.h"

class CharacterUnitBase;
namespace engine::ui {
class Label;
}

struct BezierCurve {
  // For t = 0, then t += steps while t <= 1: the quadratic curve's point.
  static std::vector<engine::Vector3> GetQuadraticBezierCurvePoints(engine::Vector3 startPt, engine::Vector3 controlPt,
                                                                    engine::Vector3 endPt, float steps);
};

// One arched arrow, drawn through the battle camera as a band over the field.
class BezierCurveRenderer : public engine::Component {
 public:
  void UpdateTargetPoint(engine::Vector3 pos);
  void ChangeTexture(int textureIndex);
  void SetArrowConflict(float value);
  void KillDoTween();
  void ShowLine(bool isShow);
  void Setup(engine::Node* fromTarget) { fromPoint = fromTarget; }
  engine::Vector3 lineVector() const;
  // The share of the samples drawn now: the draw-in and the meeting's share.
  float DrawnShare() const;

  engine::Ref<engine::Node> fromPoint;
  engine::Ref<engine::Node> midPoint;
  engine::Ref<engine::Node> ToPoint;
  int vertexCount = 20;
  std::vector<engine::Vector3> pointList;
  float midPointHeight = 6;
  float relavtiveRelative = 7.5f;
  float conflictValue = 1;
  int texture = 0;
  bool lineShown = true;
  // The band's texture scale and offset, as the draw-in animates them.
  engine::Vector2 textureScale{10.1f, 5};
  float textureOffsetX = 0;
  engine::Event<> OnLineShowComplete;

  DESCRIBE(BezierCurveRenderer, engine::Component, midPoint, ToPoint, vertexCount, midPointHeight, conflictValue)

 protected:
  void Awake() override;

 private:
  void UpdateMidPointPos();
  void UpdateMaterial();
  engine::TweenHandle _drawIn;
};

class TargetLine : public engine::Component,
                   public IPointerDownObject,
                   public IPointerUpObject,
                   public IPointerDragObject {
 public:
  static constexpr int kTargetPointLayer = 9;

  void OnPointerDownObject(PointerObjectEventData& eventData) override;
  void OnPointerUpObject(PointerObjectEventData& eventData) override;
  void OnDragObject(PointerObjectEventData& eventData) override;
  void SetTarget(TargetLine* target);
  void ReleaseConflictTarget(bool isConflictReleas);
  void ShowInformation(const std::string& info, bool isDown);
  void ShowLine(bool isShow);
  void Reset();
  void Init();
  // The unit of the line (bound on first use, as the unit is set up after its object is made).
  CharacterUnitBase* Owner();

  engine::Ref<CharacterUnitBase> owner;
  std::string bezierCurveTemplate = "battle/TargetArrow";
  bool Dragable = true;
  float conflictValue = 1;
  bool isShow = true;
  engine::Ref<BezierCurveRenderer> bezierCurve;
  engine::Ref<TargetLine> startTarget;
  engine::Ref<TargetLine> conflictTarget;
  engine::Ref<BattleCamera> _rayCamera;
  engine::Plane _rayPlane;
  uint32_t _rayCastlayer = 1u << kTargetPointLayer;
  engine::Ref<engine::Node> InfoText;
  float conflictPrecentage = 0;

  DESCRIBE(TargetLine, engine::Component, Dragable, conflictValue, bezierCurveTemplate)

 protected:
  void OnEnable() override;
  // An arrow locked on a unit that has fallen (or is gone) is taken down, with its owner's action target.
  void LateUpdate() override;

 private:
  void UpdatePosition(const PointerObjectEventData& eventData);
  engine::Vector3 Anchor() const;
};

// The label where two lines meet: it holds the text ("Hit Chance 87.50%").
class TargetLineConflictInfo : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> infoText;
  DESCRIBE(TargetLineConflictInfo, engine::Component, infoText)
};

class TargetLineManager : public engine::Component {
 public:
  void Register(TargetLine* line);
  void SetAllOrderActive(bool active);
  void SetAllLineShow(bool active);
  void ResetLine();
  std::vector<engine::Ref<TargetLine>> targetLineList;
  DESCRIBE(TargetLineManager, engine::Component)
};
