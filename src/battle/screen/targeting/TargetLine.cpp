/*
 * Turns an aim, by drag or by SetTarget, into an arched arrow on the screen. The aim gives the
 * arrow its end point; the arrow samples a quadratic curve to it, restarts its draw-in and raises
 * an event when that completes, which reveals the label. A drawer registered with the UI system
 * projects the samples through the world camera and draws the share that is due. Two lines aimed
 * at each other are linked through conflictTarget and divide the length by their conflictValue.
 * ShowInformation reads the samples and the share that SetTarget leaves behind, so it comes after
 * SetTarget.
 */
#include "battle/screen/targeting/TargetLine.h"

#include <algorithm>
#include <cmath>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/view/BattleCamera.h"
#include "platform/base/Log.h"
#include "platform/input/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonFigure.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Label.h"

namespace {
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
  return a + (b - a) * t;
}

// Spreads the colours evenly: three get the keys 0, 0.5 and 1. One colour is handled apart because
// the division by size - 1 would be a division by zero; no colours give plain white.
engine::Gradient ToGradient(const LineColors& colors) {
  if (colors.empty()) return engine::Gradient{engine::Color::White()};
  if (colors.size() == 1) return engine::Gradient{colors.front()};
  engine::Gradient gradient;
  for (size_t i = 0; i < colors.size(); ++i)
    gradient.keys.push_back({static_cast<float>(i) / static_cast<float>(colors.size() - 1), colors[i]});
  return gradient;
}

// Every arrow's band is drawn on the battle's display layer, over the figures and their effects and with the
// units' displays, in the order the arrows were made.
class Arrows {
 public:
  // Built at the first Add, so the world drawer is registered once however many arrows there are.
  // The drawer captures `this`, which stays valid because the object is static.
  static Arrows& Main() {
    static Arrows arrows;
    return arrows;
  }
  void Add(BezierCurveRenderer* arrow) { arrows_.emplace_back(arrow); }

 private:
  Arrows() {
    engine::ui::UiSystem::AddWorldDrawer([this](engine::Renderer& renderer, int layer) { Draw(renderer, layer); });
  }
  void Draw(engine::Renderer& renderer, int layer) {
    // The drawer is handed a layer with each call and acts on the "UI" layer alone; without this
    // test the arrows would be drawn again for other layers.
    if (layer != engine::ui::UiSystem::Main().SortingLayerIndex("UI")) return;
    // Arrows that are gone, or have lost their line renderer, are dropped first, so the loop below
    // can use both pointers without testing them.
    std::erase_if(arrows_,
                  [](const engine::Ref<BezierCurveRenderer>& arrow) { return !arrow || !arrow->_lineRenderer; });
    engine::WithWorldCamera([&](const engine::Camera& camera, const engine::Affine2& toTarget) {
      for (const auto& ref : arrows_) {
        BezierCurveRenderer* arrow = ref.Get();
        BattleLineRenderer* line = arrow->_lineRenderer.Get();
        if (!line->IsActiveAndEnabled() || line->points.size() < 2) continue;
        // The share is rounded up to whole samples, with two as the least a line needs: of 20
        // samples, a share of 0.26 gives 5.2 and so 6, and a share of 0 still gives 2.
        const size_t drawn =
            std::max<size_t>(2, static_cast<size_t>(std::ceil(arrow->DrawnShare() * line->points.size())));
        std::vector<glm::vec2> points;
        for (size_t i = 0; i < std::min(drawn, line->points.size()); ++i) {
          const glm::vec3 screen = camera.WorldToScreen(line->points[i]);
          // A sample without a positive depth has no usable place on the screen; it is left out
          // and its neighbours are joined.
          if (screen.z <= 0) continue;
          points.emplace_back(screen.x, screen.y);
        }
        if (points.size() < 2) continue;
        engine::LineStyle style;
        style.width = line->width;
        style.colors = ToGradient(line->colorGradient);
        engine::Mesh mesh;
        engine::AppendLine(mesh, points, style);
        renderer.Draw(mesh, toTarget);
      }
    });
  }
  std::vector<engine::Ref<BezierCurveRenderer>> arrows_;
};
}  // namespace

// ---- curve ------------------------------------------------------------------------------------------------

std::vector<engine::Vector3> BezierCurve::GetQuadraticBezierCurvePoints(engine::Vector3 startPt,
                                                                        engine::Vector3 controlPt,
                                                                        engine::Vector3 endPt, float steps) {
  std::vector<engine::Vector3> points;
  // A step of zero or less would never carry t past 1, so it gives an empty list instead of an
  // endless loop. A step of 0.25 gives five points, both ends included.
  if (steps <= 0) return points;
  for (float t = 0; t <= 1; t += steps) {
    points.push_back((1 - t) * ((1 - t) * startPt + t * controlPt) + t * ((1 - t) * controlPt + t * endPt));
  }
  return points;
}

// ---- arrow ------------------------------------------------------------------------------------------------

void BezierCurveRenderer::Awake() {
  // At least two samples whatever vertexCount says, since Draw skips a line with fewer.
  pointList.assign(static_cast<size_t>(std::max(vertexCount, 2)), engine::Vector3(0, 0, 0));
  if (!midPoint) midPoint = node().AddChild("Mid");
  if (!ToPoint) ToPoint = node().AddChild("To");
  _lineRenderer = GetComponent<BattleLineRenderer>();
  if (!_lineRenderer) {
    // Without a line renderer the arrow never joins the drawn ones, and lineMat() stays null,
    // which the other methods test for.
    engine::Log::Error("There are not lineRenderer");
    return;
  }
  _lineRenderer->colorGradient = lineGradient;
  Arrows::Main().Add(this);
}

engine::Vector3 BezierCurveRenderer::lineVector() const {
  if (!fromPoint || !ToPoint) return {0, 0, 0};
  return ToPoint->WorldPosition() - fromPoint->WorldPosition();
}

// Moves the arrow's tip and starts the draw-in over. Each call does so, also the ones made while
// dragging, so the completion event comes only once the tip has been left alone for the whole
// draw-in.
void BezierCurveRenderer::UpdateTargetPoint(engine::Vector3 pos) {
  if (!ToPoint || !fromPoint) return;
  ToPoint->SetWorldPosition(pos);
  // The running draw-in goes first, or two tweens would write the same texture scale.
  KillDoTween();
  BattleLineMaterial* material = lineMat();
  // At 200 DrawnShare gives 0, so the arrow starts from its shortest form.
  if (material) material->textureScale = {200, 5};
  // Needs ToPoint already moved, as the middle is worked out from both ends.
  UpdateMidPointPos();
  const engine::Vector3 from = fromPoint->WorldPosition(), mid = midPoint->WorldPosition(), to = pos;
  const int n = static_cast<int>(pointList.size());
  for (int i = 0; i < n; ++i) {
    // t is i over n, so with 20 samples it runs from 0 to 0.95 in steps of 0.05.
    const float t = std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f);
    pointList[static_cast<size_t>(i)] = Lerp(Lerp(from, mid, t), Lerp(mid, to, t), t);
  }
  // No material means nothing to animate: the samples are renewed, but no tween starts and
  // OnLineShowComplete is not raised.
  if (!material) return;
  _lineRenderer->points = pointList;
  // The material is fetched anew at every step, since the line renderer may go away while the
  // tween runs.
  _drawIn = engine::Tweens::To(this, material->textureScale.x, 10.1f, 0.5f, [this](float value) {
              if (BattleLineMaterial* drawn = lineMat()) drawn->textureScale.x = value;
            })->SetEase(engine::Ease::OutQuad);
  _drawIn->OnComplete([this] { OnLineShowComplete.Raise(); });
}

// The arch: 2.5 units high for lines up to 7 units wide, `midPointHeight` from 14 units on, always bulging up.
void BezierCurveRenderer::UpdateMidPointPos() {
  const engine::Vector3 start = fromPoint->WorldPosition();
  const engine::Vector3 v = ToPoint->WorldPosition() - start;
  // Only the horizontal distance counts. At 10.5 units s is 0.5, and with midPointHeight 6 the
  // middle point is raised by 4.25; being a control point, it pulls the curve itself up by half of
  // that.
  const float s = std::clamp((std::fabs(v.x) - 7) / 7, 0.0f, 1.0f);
  const float h = 2.5f + (midPointHeight - 2.5f) * s;
  // The axis flips with the direction so that the cross product points up both ways: (1,0,0) with
  // (0,0,-1) and (-1,0,0) with (0,0,1) both give (0,1,0).
  const engine::Vector3 axis = v.x > 0 ? engine::Vector3(0, 0, -1) : engine::Vector3(0, 0, 1);
  const float length = glm::length(v);
  // Ends that coincide have no direction; a zero vector avoids dividing by zero and leaves the
  // middle between them, without an arch.
  const engine::Vector3 n = length <= 0.00001f ? engine::Vector3(0, 0, 0) : v / length;
  midPoint->SetWorldPosition(start + v / 2.0f + glm::cross(n, axis) * h);
  UpdateMaterial();
}

void BezierCurveRenderer::UpdateMaterial() {
  if (BattleLineMaterial* material = lineMat())
    material->textureOffset.x = conflictValue == 0 ? 1 : 0.8f - 10 * conflictValue;
}

// The drawn share follows the band's texture: the draw-in (scale 200 down to 10.1) and the meeting's share.
float BezierCurveRenderer::DrawnShare() const {
  const BattleLineMaterial* material = lineMat();
  const float scale = material ? material->textureScale.x : 10.1f;
  // The scale runs downwards, so 200 gives 0 and 10.1 gives 1. Halfway, at 105.05, the draw-in is
  // 0.5, and with a meeting share of 0.5 a quarter of the samples is due.
  const float drawIn = std::clamp((200 - scale) / (200 - 10.1f), 0.0f, 1.0f);
  const float share = conflictValue <= 0 ? 0 : std::clamp(conflictValue, 0.0f, 1.0f);
  return drawIn * share;
}

// Two looks: 0 the free line, 1 the locked arrow.
void BezierCurveRenderer::ChangeTexture(int textureIndex) {
  constexpr int kLooks = 2;
  // An unknown look is ignored and the present one stays.
  if (textureIndex < 0 || textureIndex >= kLooks) return;
  texture = textureIndex;
  if (_lineRenderer) _lineRenderer->colorGradient = textureIndex == 0 ? lineGradient : ArrowGradient;
}

void BezierCurveRenderer::SetArrowConflict(float value) {
  conflictValue = value;
  UpdateMaterial();
}

void BezierCurveRenderer::KillDoTween() {
  if (_drawIn) _drawIn->Kill();
  _drawIn.reset();
}

// Switches the line renderer only: the object stays active and the curve and its draw-in are kept
// up, while Draw passes over the disabled line.
void BezierCurveRenderer::ShowLine(bool show) {
  if (_lineRenderer) _lineRenderer->SetEnabled(show);
}

// ---- line -------------------------------------------------------------------------------------------------

void TargetLine::OnEnable() {
  if (BattleManager* battle = BattleManager::instance(); battle && battle->targetLineManager) {
    battle->targetLineManager->Register(this);
  }
  // The drag plane faces the battle camera through the line: a side view of the field.
  _rayPlane = engine::Plane{engine::Vector3(0, 0, -1), node().WorldPosition()};
}

void TargetLine::LateUpdate() {
  // A reference that was never set ends here. One that was set may still give no object below, and
  // that is the target that is gone.
  if (startTarget.IsNull()) return;
  TargetLine* target = startTarget.Get();
  CharacterUnitBase* aimed = target ? target->Owner() : nullptr;
  if (aimed && !aimed->IsDead()) return;
  // Reset leaves startTarget alone, so it is cleared here; otherwise the line would be reset again
  // every frame.
  startTarget = nullptr;
  Reset();
}

// The line leaves its unit's centre point (the unit's own object before it has one).
engine::Node* TargetLine::Centre() const {
  const auto* unit = GetComponent<CharacterUnitBase>();
  return unit ? unit->CenterPoint() : &node();
}

engine::Vector3 TargetLine::Anchor() const {
  return Centre()->WorldPosition();
}

// Binds the unit at the first call that finds one, and with it settles that a line outside the
// player's team can't be dragged.
CharacterUnitBase* TargetLine::Owner() {
  if (!owner) {
    if (auto* unit = GetComponent<CharacterUnitBase>()) {
      owner = unit;
      if (!unit->IsSelfTeam()) Dragable = false;
    }
  }
  return owner.Get();
}

// Makes the arrow as a child of this object, from the template or as a bare node. It adds a
// listener each time, so callers run it only while bezierCurve is empty.
void TargetLine::Init() {
  auto found = engine::Template::Find(bezierCurveTemplate);
  engine::Node* made = found ? found->Instantiate(&node()) : node().AddChild("TargetArrow");
  auto* arrow = made->GetComponent<BezierCurveRenderer>();
  if (!arrow) {
    engine::Log::Error(made->Name() + " do not contain Bezier Curve Component");
    arrow = made->AddComponent<BezierCurveRenderer>();
  }
  arrow->fromPoint = Centre();
  bezierCurve = arrow;
  // The label stays hidden while the arrow grows and appears when the draw-in completes.
  arrow->OnLineShowComplete.Add(this, [this] {
    if (InfoText) InfoText->SetActive(true);
  });
}

void TargetLine::UpdatePosition(const PointerObjectEventData& eventData) {
  // Stays at the world's origin when there is no camera or the ray does not meet the drag plane.
  engine::Vector3 point(0, 0, 0);
  if (_rayCamera) {
    const engine::Ray ray = _rayCamera->Current().ScreenPointToRay(eventData.position);
    if (auto distance = engine::Intersect(ray, _rayPlane)) point = ray.At(*distance);
  }
  // Moving the tip by hand gives up the lock, so the unit's action target is withdrawn with it.
  if (startTarget) {
    if (CharacterUnitBase* unit = Owner()) unit->SetActionTarget(nullptr);
    startTarget = nullptr;
  }
  if (conflictTarget) {
    // The other side is released first, because releasing this side clears the pointer used to
    // reach it. Both arrows return to their full share.
    conflictTarget->ReleaseConflictTarget(false);
    ReleaseConflictTarget(false);
  }
  bezierCurve->ChangeTexture(0);
  bezierCurve->UpdateTargetPoint(point);
}

void TargetLine::OnPointerDownObject(PointerObjectEventData& eventData) {
  if (!Dragable) return;
  // The camera of the battle that is running now, whatever the record was given at start-up.
  if (PointerEventManager* manager = PointerEventManager::instance(); manager->RaycastCamera) {
    _rayCamera = manager->RaycastCamera;
  } else if (!_rayCamera) {
    _rayCamera = eventData.eventCamera;
  }
  if (!bezierCurve) Init();
  startTarget = nullptr;
  UpdatePosition(eventData);
  bezierCurve->node().SetActive(true);
}

void TargetLine::OnDragObject(PointerObjectEventData& eventData) {
  if (!Dragable || !bezierCurve) return;
  UpdatePosition(eventData);
}

void TargetLine::OnPointerUpObject(PointerObjectEventData& eventData) {
  if (!Dragable || !bezierCurve) return;
  if (_rayCamera) {
    const engine::Ray ray = _rayCamera->Current().ScreenPointToRay(eventData.position);
    for (const auto& hit : engine::Physics::RaycastAll(ray, 1000, _rayCastlayer)) {
      TargetLine* line = nullptr;
      // The hit may be on a child of the unit, so the search climbs the parents to the nearest
      // TargetLine.
      for (engine::Node* at = hit.node; at && !line; at = at->Parent()) line = at->GetComponent<TargetLine>();
      if (!line) continue;
      // Dropping on the line's own unit cancels the aim: the remaining hits are not looked at and
      // the arrow is hidden below.
      if (line == this) break;
      SetTarget(line);
      return;
    }
  }
  bezierCurve->node().SetActive(false);
}

void TargetLine::SetTarget(TargetLine* _target) {
  TargetLine* target = _target;
  if (!target) {
    Reset();
    return;
  }
  if (InfoText) InfoText->SetActive(false);
  if (!bezierCurve) Init();
  // Set again on each aim, since the unit may have gained its centre point after Init.
  bezierCurve->fromPoint = Centre();
  bezierCurve->node().SetActive(true);
  bezierCurve->ChangeTexture(1);
  startTarget = target;
  if (CharacterUnitBase* unit = Owner()) unit->SetActionTarget(target->Owner());
  bezierCurve->UpdateTargetPoint(target->Anchor());
  // The second of two lines to aim makes the meeting. When A aims at B, B does not yet aim back
  // and nothing is linked; when B then aims at A, both sides are set here. A target that already
  // has a meeting keeps it.
  if (!target->conflictTarget && target->startTarget.Get() == this) {
    conflictTarget = target;
    target->conflictTarget = this;
    // The two shares add up to 1: values of 3 and 1 give 0.75 and 0.25, which is 15 and 5 of 20
    // samples.
    conflictPrecentage = conflictValue / (conflictValue + target->conflictValue);
    target->conflictPrecentage = target->conflictValue / (target->conflictValue + conflictValue);
    bezierCurve->SetArrowConflict(conflictPrecentage);
    if (target->bezierCurve) target->bezierCurve->SetArrowConflict(target->conflictPrecentage);
  }
}

void TargetLine::ReleaseConflictTarget(bool isConflictReleas) {
  if (!conflictTarget) return;
  // Has to run before conflictTarget is cleared. The other line's Reset releases with false, so
  // the two do not call each other in a circle.
  if (isConflictReleas) conflictTarget->SetTarget(nullptr);
  if (bezierCurve) bezierCurve->KillDoTween();
  conflictTarget = nullptr;
  if (bezierCurve) bezierCurve->SetArrowConflict(1);
}

// Places and fills the label at the meeting point but leaves it hidden. It belongs between
// SetTarget, which sets the samples and the share, and the end of the draw-in, which shows the
// label.
void TargetLine::ShowInformation(const std::string& info, bool isDown) {
  BattleManager* battle = BattleManager::instance();
  if (!bezierCurve || !battle || !battle->varietyTextRoot) return;
  const int n = bezierCurve->vertexCount;
  // The share picks the sample: 0.75 of 20 is sample 15. Above 0.9 the label goes to the middle of
  // the arrow, sample 10, rather than onto the target.
  int a = conflictPrecentage > 0.9f ? n / 2 : static_cast<int>(std::ceil(conflictPrecentage * static_cast<float>(n)));
  a = std::clamp(a, 0, static_cast<int>(bezierCurve->pointList.size()) - 1);
  // The last sample has no follower, so the one before it gives the direction.
  const int neighbour = a + 1 < static_cast<int>(bezierCurve->pointList.size()) ? a + 1 : a - 1;
  const engine::Vector2 here = battle->ConvertWorldToCanvasPos(bezierCurve->pointList[static_cast<size_t>(a)]);
  const engine::Vector2 next = battle->ConvertWorldToCanvasPos(bezierCurve->pointList[static_cast<size_t>(neighbour)]);
  // The half unit up or down is added in the world before the conversion, so the label's gap
  // follows the camera's scale. Only the height is taken from this point.
  const engine::Vector2 raise = battle->ConvertWorldToCanvasPos(bezierCurve->pointList[static_cast<size_t>(a)] +
                                                                engine::Vector3(0, isDown ? -0.5f : 0.5f, 0));
  // Made once and used again by later calls.
  if (!InfoText) {
    auto found = engine::Template::Find("battle/TargetlineInfo");
    if (!found) return;
    InfoText = found->Instantiate(battle->varietyTextRoot.Get());
  }
  engine::ui::RectOf(InfoText.Get())->SetAnchoredPosition({here.x, raise.y});
  InfoText->localScale = engine::Vector3(1, 1, 1);
  // The label rolls with the arrow at that point, and is never shown upside down.
  const engine::Vector2 forward = here - next;
  float roll = std::atan2(forward.y, forward.x);
  constexpr float kHalfTurn = 3.14159265f;
  // Keeps the roll within a quarter turn either way. For a level arrow to the right, `forward`
  // points left and the roll is half a turn, which becomes 0.
  if (roll > kHalfTurn / 2) roll -= kHalfTurn;
  if (roll < -kHalfTurn / 2) roll += kHalfTurn;
  InfoText->localRotation = glm::angleAxis(roll, engine::Vector3(0, 0, 1));
  if (auto* holder = InfoText->GetComponent<TargetLineConflictInfo>(); holder && holder->infoText)
    holder->infoText->SetText(info);
  InfoText->SetActive(false);
}

void TargetLine::ShowLine(bool show) {
  if (bezierCurve) bezierCurve->ShowLine(show);
}

// Takes the arrow down and withdraws the unit's action target. Only this side of a meeting is
// released, and a line that never had an arrow returns at once.
void TargetLine::Reset() {
  if (!bezierCurve) return;
  if (InfoText) InfoText->SetActive(false);
  ReleaseConflictTarget(false);
  if (CharacterUnitBase* unit = Owner()) unit->SetActionTarget(nullptr);
  bezierCurve->KillDoTween();
  bezierCurve->node().SetActive(false);
}

// ---- registry ---------------------------------------------------------------------------------------------

void TargetLineManager::Register(TargetLine* line) {
  // A line registers at every enabling, so one already known is not added twice.
  for (const auto& known : targetLineList) {
    if (known.Is(line)) return;
  }
  targetLineList.emplace_back(line);
}

void TargetLineManager::SetAllOrderActive(bool active) {
  for (const auto& line : targetLineList) {
    // Turning on respects isShow: a line with it off stays hidden, while turning off reaches every
    // line still there.
    if (line) line->node().SetActive(active && line->isShow);
  }
}

void TargetLineManager::SetAllLineShow(bool active) {
  for (const auto& line : targetLineList) {
    if (line) line->ShowLine(active);
  }
}

void TargetLineManager::ResetLine() {
  for (const auto& line : targetLineList) {
    if (line) line->Reset();
  }
}

// One entry for each type that the header marks with DESCRIBE or DESCRIBE_STRUCT.
DEFINE_DESCRIPTION(BattleLineMaterial)
DEFINE_DESCRIPTION(BattleLineRenderer)
DEFINE_DESCRIPTION(BezierCurveRenderer)
DEFINE_DESCRIPTION(TargetLine)
DEFINE_DESCRIPTION(TargetLineConflictInfo)
DEFINE_DESCRIPTION(TargetLineManager)
