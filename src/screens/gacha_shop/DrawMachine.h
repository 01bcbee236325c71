// The draw scene: a pull played out after the backend has answered it. A satellite carries a stage tab and a
// cargo slot for each line of the reply and a launch flame whose level follows the best rarity shown; the
// player drags the handle down its track to launch it, a drop pod falls while the height counter runs, and the
// reveal card shows every drawn line in turn, then the summary, then the bonus popup, whose close unloads the
// scene. The gacha view hands the reply over through the scene manager's table under "GachaResult".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}
class NumberTextAnimation;
class DrawMachineResult;

// Relays the pointer's begin-drag, drag and end-drag on its node to callbacks.
class DragObject : public engine::Component,
                   public engine::ui::BeginDragHandler,
                   public engine::ui::DragHandler,
                   public engine::ui::EndDragHandler {
 public:
  using Callback = std::function<void(engine::ui::PointerEvent&)>;
  Callback onDrag, onBeginDrag, onEndDrag;

  void Setup(Callback drag, Callback beginDrag, Callback endDrag);
  void OnBeginDrag(engine::ui::PointerEvent& event) override;
  void OnDrag(engine::ui::PointerEvent& event) override;
  void OnEndDrag(engine::ui::PointerEvent& event) override;

  DESCRIBE(DragObject, engine::Component)
};

// Relays the pointer entering and leaving its node, with the area itself.
class DragArea : public engine::Component,
                 public engine::ui::PointerEnterHandler,
                 public engine::ui::PointerExitHandler {
 public:
  using Callback = std::function<void(DragArea*)>;
  Callback onPointerEnter, onPointerExit;

  void Setup(Callback enter, Callback exit);
  void OnPointerEnter(engine::ui::PointerEvent& event) override;
  void OnPointerExit(engine::ui::PointerEvent& event) override;

  DESCRIBE(DragArea, engine::Component)
};

// The satellite's animation events, placed on its clips, passed on to the scene.
class ShopSatellite : public engine::Component {
 public:
  using Action = std::function<void()>;
  Action _ondragReady, _onDropPodDrops, _onShowingResult;

  void SetUp(Action ondragReady, Action onDropPodDrops, Action onShowingResult);
  void OnDragReady();
  void OnDropPodDrops();
  void OnShowingResult();

  DESCRIBE(ShopSatellite, engine::Component)
  OPERATIONS(ShopSatellite, OnDragReady, OnDropPodDrops, OnShowingResult)
};

// One cargo slot: its glow by level, R, SR, SSR and UR.
class ShopSatelliteCargo : public engine::Component {
 public:
  using Rarity = Ulmar::Korvex::PlayfabConstants::Rarity;
  std::vector<engine::Ref<engine::Node>> lvVfxObjList;

  void SetUp(Rarity lv);

  DESCRIBE(ShopSatelliteCargo, engine::Component, lvVfxObjList)
};

class DrawMachine : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Rarity = PC::Rarity;
  using Result = Ulmar::Korvex::GachaResponse::Result;

  // The handle confirms this far above the track's bottom (local units of the track).
  static constexpr float confirmThreshold = 204.0f / 31.0f;
  static constexpr float heightCounterTarget = 24123;
  static constexpr float heightCounterSeconds = 4.5f;
  static inline const std::string stageTabState = "UI_ShopDrawTap";
  static inline const std::string confirmState = "UI_ShopDrawConfirm";

  // The rarity tease: with it on, an SR or better line may be shown lower on the satellite.
  bool enableHack = false;
  float hackRate = 0.1f;
  engine::Ref<DragObject> _confirmDragObj;
  engine::Ref<engine::ui::RectTransform> _confirmDragObjParentRectTF;
  engine::Ref<ShopSatellite> _shopSatellite;
  engine::Ref<engine::Animator> _satelliteAnimator;
  std::vector<engine::Ref<engine::Animator>> _stageTabAnimators;
  engine::Ref<NumberTextAnimation> _heightNumTextAnim;
  std::vector<engine::Ref<ShopSatelliteCargo>> _cargoList;
  std::vector<engine::Ref<engine::Node>> _launchingLvVfxObjList;
  std::string _drawMachineResultPrefab;
  std::string _drawResultSummaryPrefab;
  engine::Ref<engine::Node> _popUpLayer;

  float _draggableAreaHighestY = 0;
  float _draggableAreaLowestY = 0;
  bool _canDrag = true;
  bool _isDragging = false;
  std::vector<Rarity> actualRarityList;
  std::vector<Rarity> displayRarityList;
  int _nextRewardDataIndex = 0;
  engine::Ref<DrawMachineResult> _drawMachineResult;
  std::shared_ptr<Ulmar::Korvex::GachaResponse> gachaResponse;
  engine::Ref<engine::Node> tmpEventSytem;
  // The summary, made once after the last card.
  engine::Ref<engine::Node> summary;

  void SetUp(const std::vector<Result>& results);
  Rarity GetDisplayRarity(Rarity rarity);
  static Rarity GetHighestRarity(const std::vector<Rarity>& rarities);
  // The pointer's place on the handle's plane: in a screen canvas the plane is the track's own, so the
  // screen point maps through the track's rectangle; the depth is kept.
  engine::Vector3 GetWorldPositionOnPlane(engine::Vector2 screenPosition, float z);
  void OnConfirmObjectBeginDrag(engine::ui::PointerEvent& event);
  void OnConfirmObjectDrag(engine::ui::PointerEvent& event);
  void OnConfirmObjectEndDrag(engine::ui::PointerEvent& event);
  void OnConfirm();
  void OnDragReady();
  void OnDropPodDrops();
  engine::Task<void> OnShowingResult();
  const Result* GetNextRewardData();
  engine::Task<void> GetNextReward();

  DESCRIBE(DrawMachine, engine::Component, enableHack, hackRate, _confirmDragObj, _confirmDragObjParentRectTF,
           _shopSatellite, _satelliteAnimator, _stageTabAnimators, _heightNumTextAnim, _cargoList,
           _launchingLvVfxObjList, _drawMachineResultPrefab, _drawResultSummaryPrefab, _popUpLayer)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetHandleY(float y);
  void ScrubStageTabs(float normalizedTime);
  engine::Task<void> ShowLine(const Result* line);
  bool summaryMade_ = false;
};
