// Target lines: every unit carries an arched arrow. When a player unit aims at a unit, its arrow runs to the
// target, and the target's own arrow back; the two meet at a point that shows the caster's chance to hit.
// A player unit's arrow can also be dragged over the field and dropped on another unit.
#pragma once

#include <string>
#include <vector>

#include "battle/screen/input/PointerEventManager.h"
#include "platform/object/Event.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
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

// The band an arrow is drawn as: its samples in the world, its colours along its length and its material,
// drawn over the figures through the battle camera while it is enabled.
struct BattleLineMaterial {
  // The band's texture scale (the draw-in runs x from 200 down to 10.1) and offset (x follows the share).
  engine::Vector2 textureScale{10.1f, 5};
  engine::Vector2 textureOffset{0, 0};
  DESCRIBE_STRUCT(BattleLineMaterial, textureScale, textureOffset)
};

// A colour gradient as its keys, spread evenly from the start of the line to its end.
using LineColors = std::vector<engine::Color>;

class BattleLineRenderer : public engine::Component {
 public:
  std::vector<engine::Vector3> points;
  LineColors colorGradient;
  float width = 12;
  BattleLineMaterial material;
  DESCRIBE(BattleLineRenderer, engine::Component, colorGradient, width)
};

// One arched arrow: it samples its curve into the line renderer on the same object.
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
  // The line renderer's own material (none without a line renderer).
  BattleLineMaterial* lineMat() const { return _lineRenderer ? &_lineRenderer->material : nullptr; }

  engine::Ref<engine::Node> fromPoint;
  engine::Ref<engine::Node> midPoint;
  engine::Ref<engine::Node> ToPoint;
  int vertexCount = 20;
  engine::Ref<BattleLineRenderer> _lineRenderer;
  // The colours of a free (dragged) line and of an arrow locked on a unit.
  LineColors lineGradient;
  LineColors ArrowGradient;
  std::vector<engine::Vector3> pointList;
  float midPointHeight = 6;
  float relavtiveRelative = 7.5f;
  float conflictValue = 1;
  // The look shown: 0 the free line, 1 the locked arrow.
  int texture = 0;
  engine::Event<> OnLineShowComplete;

  DESCRIBE(BezierCurveRenderer, engine::Component, midPoint, ToPoint, vertexCount, lineGradient, ArrowGradient,
           midPointHeight, conflictValue)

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
  void SetTarget(TargetLine* _target);
  void ReleaseConflictTarget(bool isConflictReleas);
  void ShowInformation(const std::string& info, bool isDown);
  void ShowLine(bool isShow);
  void Reset();
  void Init();
  // The unit of the line (bound on first use, as the unit is set up after its object is made).
  CharacterUnitBase* Owner();

  engine::Ref<CharacterUnitBase> owner;
  std::string bezierCurveTemplate = "battle/TargetArrow";
  // Not used: the label is made from the template "battle/TargetlineInfo".
  std::string infoTextTemplate;
  bool Dragable = true;
  float conflictValue = 1;
  bool isShow = true;
  engine::Ref<BezierCurveRenderer> bezierCurve;
  engine::Ref<TargetLine> startTarget;
  engine::Ref<TargetLine> conflictTarget;
  // Not used: the line aimed at is `startTarget`.
  engine::Ref<TargetLine> setTarget;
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
  engine::Node* Centre() const;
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
