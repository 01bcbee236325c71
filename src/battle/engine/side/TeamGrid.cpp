/*
 * Places the child cells of a side from currentSetting each frame and refreshes centerPoint on the
 * way. Phase changes and shifts do not touch a cell themselves: they change currentSetting, at
 * once or through an easing routine, and the next update turns it into positions. The colliders
 * and gaps further down hand pointer and drag events to callbacks given to them, and the UI layout
 * at the end shares the row and column rule of the cells.
 */
#include "battle/engine/side/TeamGrid.h"

#include <algorithm>
#include <cmath>

#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/base/Log.h"
#include "platform/input/Physics.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/RectTransform.h"

namespace {
// Row and column of the i-th cell for a filling direction.
std::pair<int, int> RowColumn(int i, TeamGrid::StartAxis axis, int rows, int columns) {
  // With 3 rows and 2 columns, cell 4 is row 1, column 1 on the Vertial axis, which matches slot 4
  // of the side, but row 2, column 0 otherwise. Neither count may be 0, as each branch divides by
  // one of them.
  if (axis == TeamGrid::StartAxis::Vertial) return {i % rows, i / rows};
  return {i / columns, i % columns};
}
}  // namespace

void TeamGrid::Start() {
  defualtSetting = currentSetting;
}

void TeamGrid::Update() {
  UpdateTeamGrid();
}

void TeamGrid::UpdateTeamGrid() {
  engine::Node& root = node();
  float sumX = 0;
  float sumZ = 0;
  int cell = 0;
  const TeamGridStruct& s = currentSetting;
  for (const auto& child : root.Children()) {
    if (child->Name().find("Grid") == std::string::npos) continue;
    // Only children with "Grid" in their name are numbered, in child order, so the effect anchor
    // VFXRoot does not disturb the match between cell index and slot.
    const int i = cell++;
    // An empty list means every cell; a cell left out keeps its place but still enters the sums
    // below.
    if (targetGridIdxs.empty() || std::find(targetGridIdxs.begin(), targetGridIdxs.end(), i) != targetGridIdxs.end()) {
      if (rows != 0 && columns != 0) {
        const auto [row, column] = RowColumn(i, startAxis, rows, columns);
        const float x = cellSize.x * static_cast<float>(column);
        const float v = cellSize.y * static_cast<float>(row);
        const float l = s.offset.x * static_cast<float>(row) + s.Space.x * static_cast<float>(column);
        const float t = s.Space.y * static_cast<float>(row) + s.offset.y * static_cast<float>(column);
        float h = 0;
        float w = 0;
        // Left corners take the spacing off the cell step, right corners add it. For x 2, v 2, l
        // 1.5 and t 1, UpperLeft gives h 0.5 and w -1, LowerRight h 3.5 and w -3.
        switch (startCorner) {
          case StartCorner::UpperLeft:
            h = x - l, w = t - v;
            break;
          case StartCorner::UpperRight:
            h = x + l, w = t - v;
            break;
          case StartCorner::LowerLeft:
            h = x - l, w = -v - t;
            break;
          case StartCorner::LowerRight:
            h = x + l, w = -v - t;
            break;
        }
        engine::Vector3 at(h, 0, w);
        if (aixs == Aixs::XY) at = engine::Vector3(h, w, 0);
        if (aixs == Aixs::YZ) at = engine::Vector3(0, h, w);
        child->localScale = s.cellSize;
        // TotalOffset is subtracted: a cell at (3, 0, 1) under an offset of (1, 0, 0) lands on (2,
        // 0, 1).
        child->localPosition = at - s.TotalOffset;
      }
    }
    const engine::Vector3 world = child->WorldPosition();
    sumX += world.x;
    sumZ += world.z;
  }
  const float count = root.ChildCount() > 0 ? static_cast<float>(root.ChildCount()) : 1;
  centerPoint = engine::Vector3(sumX / count, root.WorldPosition().y, sumZ / count);
}

void TeamGrid::StopGridRoutines() {
  // Both easing routines write TotalOffset, so an old one left running would pull against its
  // successor.
  for (engine::RoutineId id : _routines) StopRoutine(id);
  _routines.clear();
}

void TeamGrid::RenewGridSetting(bool battlePhase) {
  if (isBattlePhase == battlePhase) return;
  StopGridRoutines();
  isBattlePhase = battlePhase;
  lerpStruct = battlePhase ? battleSetting : prepareSetting;
  _routines.push_back(StartRoutine(LerpPhase()));
}

void TeamGrid::SwitchSetting() {
  isBattlePhase = !isBattlePhase;
  currentSetting = isBattlePhase ? battleSetting : prepareSetting;
}

engine::Routine TeamGrid::LerpPhase() {
  float elapsed = 0;
  while (elapsed < lerpDuration) {
    const float t = std::clamp(elapsed / lerpDuration, 0.0f, 1.0f);
    // The factor acts on the distance still left, so progress compounds: from 0 towards 10, a t of
    // 0.5 gives 5 and a following 0.6 gives 8.
    currentSetting.Space += (lerpStruct.Space - currentSetting.Space) * t;
    currentSetting.offset += (lerpStruct.offset - currentSetting.offset) * t;
    currentSetting.TotalOffset += (lerpStruct.TotalOffset - currentSetting.TotalOffset) * t;
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
    co_await engine::EndOfFrame{};
  }
  // Lands exactly on the target whatever the frame rate. cellSize is not eased above, so it
  // switches here.
  currentSetting = lerpStruct;
}

void TeamGrid::Counterpoint(engine::Vector3 targetPos, const std::vector<int>& gridIndices, bool ignoreCount) {
  StopGridRoutines();
  // An empty list keeps the earlier choice, which lets a return home move the same cells that were
  // shifted out.
  if (!gridIndices.empty()) targetGridIdxs = gridIndices;
  ignoreNumOfTarget = ignoreCount;
  const engine::Vector3 home = isBattlePhase ? battleSetting.TotalOffset : prepareSetting.TotalOffset;
  // The goal is fixed at the call: centerPoint (2, 0, 3) and target (5, 0, 3) ease TotalOffset to
  // (3, 0, 0), replacing the phase's offset instead of adding to it.
  _routines.push_back(StartRoutine(LerpOffset(glm::length(targetPos) > 0.1f ? targetPos - centerPoint : home)));
}

engine::Routine TeamGrid::LerpOffset(engine::Vector3 target) {
  constexpr float kShiftSeconds = 0.3f;
  float elapsed = 0;
  while (elapsed < kShiftSeconds) {
    const float t = std::clamp(elapsed / kShiftSeconds, 0.0f, 1.0f);
    currentSetting.TotalOffset += (target - currentSetting.TotalOffset) * t;
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
    co_await engine::EndOfFrame{};
  }
  currentSetting.TotalOffset = target;
  // Cells stay chosen until a shift ends at a zero offset. Clearing them sooner would apply the
  // offset still in force to every cell and make the others jump.
  if (glm::dot(target, target) < 1e-10f) {
    targetGridIdxs.clear();
    ignoreNumOfTarget = false;
  }
}

void TeamGridCollider::GridSetup(std::function<void(TeamGridCollider*, int)> enterAct,
                                 std::function<void(TeamGridCollider*)> exitAct) {
  OnEnterCollider = std::move(enterAct);
  OnExitCollider = std::move(exitAct);
  boxCollider = GetComponent<engine::BoxCollider>();
  SetColliderEnable(false);
}

void TeamGridCollider::SetColliderEnable(bool value) {
  if (engine::BoxCollider* box = boxCollider.Get()) box->SetEnabled(value);
}

void TeamGridCollider::SetHighlight(bool shown) {
  if (!_meshRenderer) _meshRenderer = node().Find("Highlight");
  if (engine::Node* highlight = _meshRenderer.Get()) highlight->SetActive(shown);
}

void TeamGridCollider::SelectPositionSetup(std::function<void(TeamGridCollider*)> act) {
  OnGridSelect = std::move(act);
  SetColliderEnable(true);
  SetHighlight(true);
}

void TeamGridCollider::SelectPositionEnd() {
  OnGridSelect = nullptr;
  SetColliderEnable(false);
  SetHighlight(false);
}

void TeamGridCollider::ChangePos(CharacterUnitBase* unit) {
  // Passes the slot the dragged unit comes from, not this collider's own: a unit of slot 4 reports
  // 4.
  if (OnEnterCollider && unit) OnEnterCollider(this, unit->teamPos);
}

void TeamGridCollider::Reset() {
  if (OnExitCollider) OnExitCollider(this);
}

void TeamGridCollider::OnPointerDownObject(PointerObjectEventData&) {
  engine::Log::Debug("Grid Clicked", Path());
  if (OnGridSelect) OnGridSelect(this);
}

void TeamUnitGap::Setup(std::function<void(TeamUnitGap*)> enter, std::function<void(TeamUnitGap*)> exit) {
  enterAction = std::move(enter);
  exitAction = std::move(exit);
}

void TeamUnitGap::Deactive() {
  // The notice is hidden here because OnPointerExit returns early once the gap is inactive.
  isActive = false;
  if (engine::Node* notice = noticeImage.Get()) notice->SetActive(false);
}

void TeamUnitGap::OnPointerEnter() {
  if (!isActive) return;
  if (engine::Node* notice = noticeImage.Get()) notice->SetActive(true);
  if (enterAction) enterAction(this);
}

void TeamUnitGap::OnPointerExit() {
  if (!isActive) return;
  if (engine::Node* notice = noticeImage.Get()) notice->SetActive(false);
  // Leaving passes null where entering passes the gap itself, so the callback can tell that no gap
  // is pointed at.
  if (exitAction) exitAction(nullptr);
}

void QvTeamGridLayout::Arrange(const std::vector<engine::ui::RectTransform*>& children,
                               const engine::ui::UiRect& rect) {
  const int count = static_cast<int>(node().ChildCount());
  if (fitType == FitType::Height && rows > 0) {
    // Rounding up leaves room for the last children: 7 children in 3 rows need 3 columns, and
    // Uniform makes them a 3 by 3 grid. With no children the result is 0, which ends the layout
    // below.
    columns = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(rows)));
  } else if (fitType == FitType::Width && columns > 0) {
    rows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
  } else if (fitType == FitType::Uniform) {
    rows = columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  if (rows <= 0 || columns <= 0) return;
  const float width = rect.Width();
  const float height = rect.Height();
  // A cell is an even share less the gap and offset.x: 300 wide with 3 columns, gap 10 and offset
  // 5 leaves 85. Row 2, column 1 then has x = 95 + 10 = 105.
  cellSize.x = width / static_cast<float>(columns) - Space.x - offset.x;
  cellSize.y = height / static_cast<float>(rows) - Space.y;
  for (size_t k = 0; k < children.size(); ++k) {
    const auto [row, column] = RowColumn(static_cast<int>(k), startAxis, rows, columns);
    const float x = (cellSize.x + Space.x) * static_cast<float>(column) + offset.x * static_cast<float>(row);
    const float y = (cellSize.y + Space.y) * static_cast<float>(row) - offset.y;
    float along = x;
    float down = y;
    switch (startCorner) {
      case TeamGrid::StartCorner::UpperLeft:
        break;
      case TeamGrid::StartCorner::UpperRight:
        along = offset.x + width / static_cast<float>(columns) - x;
        break;
      case TeamGrid::StartCorner::LowerLeft:
        down = height / static_cast<float>(rows) - y;
        break;
      case TeamGrid::StartCorner::LowerRight:
        along = width / static_cast<float>(columns) - x;
        down = height / static_cast<float>(rows) - y;
        break;
    }
    PlaceChild(children[k], 0, along, cellSize.x);
    PlaceChild(children[k], 1, down, cellSize.y);
  }
}

DEFINE_DESCRIPTION(TeamGrid::TeamGridStruct)
DEFINE_DESCRIPTION(TeamGrid)
DEFINE_DESCRIPTION(TeamGridCollider)
DEFINE_DESCRIPTION(TeamUnitGap)
DEFINE_DESCRIPTION(QvTeamGridLayout)
