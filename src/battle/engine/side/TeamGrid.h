// The layout of a side's six slot cells: every frame each cell (a child whose name holds "Grid") is placed
// from the setting in force; the grid blends between its battle and its prepare setting when the camera
// changes phase, and shifts toward a point (all cells, or some) while a skill plays. Also the slot
// collider a player taps to pick a slot, the hover marker between units and the interface layout group
// that places cells the same way on a canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/screen/input/PointerEventManager.h"
#include "platform/async/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace engine {
class BoxCollider;
namespace ui {
class Image;
}
}  // namespace engine

class TeamGrid : public engine::Component {
 public:
  enum class Aixs : int32_t { XZ = 0, XY = 1, YZ = 2 };
  enum class StartCorner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class StartAxis : int32_t { Horizontal = 0, Vertial = 1 };
  DESCRIBE_NESTED_ENUM(Aixs, XZ, XY, YZ)
  DESCRIBE_NESTED_ENUM(StartCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)
  DESCRIBE_NESTED_ENUM(StartAxis, Horizontal, Vertial)

  struct TeamGridStruct {
    engine::Vector3 cellSize{1, 1, 1};
    engine::Vector2 Space{0, 0};
    engine::Vector2 offset{0, 0};
    engine::Vector3 TotalOffset{0, 0, 0};
    DESCRIBE_STRUCT(TeamGridStruct, cellSize, Space, offset, TotalOffset)
  };

  void RenewGridSetting(bool battlePhase);
  void SwitchSetting();
  // Shifts the grid (only `gridIndices` when given) toward a point; a point nearer than 0.1 takes it home.
  void Counterpoint(engine::Vector3 targetPos, const std::vector<int>& gridIndices, bool ignoreCount);
  engine::Routine LerpOffset(engine::Vector3 target);
  engine::Routine LerpPhase();
  // Places the cells from `currentSetting` and renews `centerPoint`.
  void UpdateTeamGrid();

  int rows = 3;
  int columns = 2;
  float lerpDuration = 0.3f;
  engine::Vector2 cellSize{3.5f, 3};
  Aixs aixs = Aixs::XZ;
  StartCorner startCorner = StartCorner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  TeamGridStruct currentSetting;
  TeamGridStruct battleSetting;
  TeamGridStruct prepareSetting;
  TeamGridStruct defualtSetting;
  TeamGridStruct lerpStruct;
  bool isBattlePhase = true;
  engine::Vector2 teamSize{0, 0};
  engine::Vector3 centerPoint{0, 0, 0};
  std::vector<int> targetGridIdxs;
  bool ignoreNumOfTarget = false;

  DESCRIBE(TeamGrid, engine::Component, rows, columns, lerpDuration, cellSize, aixs, startCorner, startAxis,
           currentSetting, battleSetting, prepareSetting)

 protected:
  void Start() override;
  void Update() override;

 private:
  void StopGridRoutines();
  std::vector<engine::RoutineId> _routines;
};

// A slot cell's hit area: while the player may pick a slot, a press on it reports the collider.
class TeamGridCollider : public engine::Component, public IPointerDownObject {
 public:
  void GridSetup(std::function<void(TeamGridCollider*, int)> enterAct, std::function<void(TeamGridCollider*)> exitAct);
  void SelectPositionSetup(std::function<void(TeamGridCollider*)> act);
  void SelectPositionEnd();
  void SetColliderEnable(bool value);
  void ChangePos(class CharacterUnitBase* unit);
  void Reset();
  void OnPointerDownObject(PointerObjectEventData& eventData) override;
  bool Selectable() const { return static_cast<bool>(OnGridSelect); }

  std::function<void(TeamGridCollider*, int)> OnEnterCollider;
  std::function<void(TeamGridCollider*)> OnExitCollider;
  std::function<void(TeamGridCollider*)> OnGridSelect;
  engine::Ref<engine::BoxCollider> boxCollider;
  // The cell's highlight; the node's first child named "Highlight" when unset.
  engine::Ref<engine::Node> _meshRenderer;

  DESCRIBE(TeamGridCollider, engine::Component, _meshRenderer)

 private:
  void SetHighlight(bool shown);
};

// A marker between two units that lights while the pointer is over it.
class TeamUnitGap : public engine::Component {
 public:
  void Setup(std::function<void(TeamUnitGap*)> enter, std::function<void(TeamUnitGap*)> exit);
  void Active() { isActive = true; }
  void Deactive();
  void OnPointerEnter();
  void OnPointerExit();

  engine::Ref<engine::Node> effectiveImage;
  engine::Ref<engine::Node> noticeImage;
  std::function<void(TeamUnitGap*)> enterAction;
  std::function<void(TeamUnitGap*)> exitAction;
  bool isActive = false;

  DESCRIBE(TeamUnitGap, engine::Component, effectiveImage, noticeImage)
};

// The same cell layout for interface children: fitted rows and columns over the group's rectangle.
class QvTeamGridLayout : public engine::ui::LayoutGroup {
 public:
  enum class FitType : int32_t { Uniform = 0, Width = 1, Height = 2 };
  DESCRIBE_NESTED_ENUM(FitType, Uniform, Width, Height)

  FitType fitType = FitType::Uniform;
  TeamGrid::StartCorner startCorner = TeamGrid::StartCorner::UpperLeft;
  TeamGrid::StartAxis startAxis = TeamGrid::StartAxis::Horizontal;
  int rows = 1;
  int columns = 1;
  engine::Vector2 cellSize{0, 0};
  engine::Vector2 Space{0, 0};
  engine::Vector2 offset{0, 0};

  DESCRIBE(QvTeamGridLayout, engine::ui::LayoutGroup, fitType, startCorner, startAxis, rows, columns, Space, offset)

 protected:
  void Arrange(const std::vector<engine::ui::RectTransform*>& children, const engine::ui::UiRect& rect) override;
};
