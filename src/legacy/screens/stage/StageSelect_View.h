// The first generation's stage select (view 6): a column of three mode buttons (story, dungeon, dispatch) and
// four stacked panels (the chapter map of story or dungeon chapters, the story panel of one chapter, the
// dungeon panel with its node map, the dispatch panel). A mode button brings its panel to the front with a
// short reveal; input is blocked from the start of every change until its reveal ends. Also the separate
// dungeon screen (view 899999) with a node map's progress and a start button.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "legacy/model/ChapterData.h"
#include "legacy/screens/stage/StageType.h"
#include "legacy/screens/stage/StoryChapterScreens.h"
#include "platform/reflect/JsonTree.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "screens/dungeon/map/DungeonMap_View.h"
#include "screens/dungeon/map/MapManager.h"
#include "screens/dungeon/map/MapView.h"
#include "views/framework/View.h"

class ButtonEx;
namespace engine::ui {
class Canvas;
class Graphic;
class Image;
class Label;
class RectMask;
class RectTransform;
class ScrollArea;
}  // namespace engine::ui

namespace legacy {

class StoryPanel;
class StageSelect_View;

class ModeBtnObj : public engine::Component {
 public:
  static constexpr float kSeconds = 0.2f;

  engine::Ref<engine::ui::Graphic> modeImg, maskImg;
  engine::Ref<ButtonEx> offBtn;
  bool isSelecting = false;
  float offHeight = 225;
  float onHeight = 0;
  engine::Ref<StageSelect_View> _view;
  bool canClick = true;

  void OnClick();
  void SetIsSelecting(bool value);
  void SetSelectState();

  DESCRIBE(ModeBtnObj, engine::Component, modeImg, maskImg, offBtn, isSelecting, offHeight)
  OPERATIONS(ModeBtnObj, OnClick)

 protected:
  void Start() override;
};

class Dungeon_Panel : public engine::Component {
 public:
  engine::Ref<engine::ui::RectMask> bgMask;
  engine::Ref<engine::ui::Image> bgImg;
  // The node map is drawn under it, inside the panel (which cuts it at its map area's edges).
  engine::Ref<engine::Node> mapParent;
  engine::Ref<engine::ui::RectTransform> descPanel;
  engine::Ref<engine::ui::Label> dungeonName, floorName, eventName, progressTxt;
  engine::Ref<engine::Node> enemyListContainer, stageRewardContainer;
  engine::Ref<ButtonEx> deployBtn;
  engine::Ref<engine::ui::RectTransform> progressPanelRect, rewardScrollRect;
  engine::Ref<engine::Node> stageProgressRewardContainer;
  std::string dungeonRewardTemplate = "views/dungeon/map/DungeonRewardItem";
  engine::Ref<Map::DungeonMapManager> dungeonMapManager;
  // The dungeon's rewards by floor, which the map made here carries (its progress strip lists them).
  std::vector<DungeonStageRewards> stageRewards;

  std::string dungeonID;
  engine::Ref<Map::MapNode> selectingNode;
  float panelWidth = 0;
  bool isSetup = false;
  // The enemy levels of the last battle entered, after the node's level was put in (for the battle view).
  engine::Json lastBattleReply;

  void Setup(const std::string& id);
  void SetupRewardListUI();
  void SetupDesc(const Map::Node& node);
  void ShowAnim(std::function<void()> finishCallback);
  void SelectNodeCallback(Map::MapNode* node, bool canAccess);
  void EnterNodeCallback(Map::MapNode* node);
  void Deploy();
  void ShowBattleBtn() {}
  void HideBattleBtn() {}
  // A reply's waves whose team has no level take the node's level.
  static void FillWaveLevels(engine::Json& reply, int nodeLevel);
  static bool IsBattleNode(int nodeType) { return nodeType == 0 || nodeType == 1 || nodeType == 5 || nodeType == 7; }

  // The floors cleared on a map: the highest floor of its path that has been unlocked.
  static int ClearedFloors(const Map::Map* map);

  DESCRIBE(Dungeon_Panel, engine::Component, bgMask, bgImg, mapParent, descPanel, dungeonName, floorName, eventName,
           progressTxt, enemyListContainer, stageRewardContainer, deployBtn, progressPanelRect, rewardScrollRect,
           stageProgressRewardContainer, dungeonRewardTemplate, dungeonMapManager, stageRewards)
  OPERATIONS(Dungeon_Panel, Deploy)

 protected:
  void OnDisable() override;

 private:
  Map::DungeonMapManager* Maps() const;
};

class StageSelect_View : public AnimationView {
 public:
  static constexpr float kColumnSeconds = 0.3f;
  static constexpr float kFillSeconds = 0.4f;
  static constexpr float kFoldSeconds = 0.25f;
  static constexpr float kSelectedHeight = 420;
  static constexpr float kOtherHeight = 225;

  engine::Ref<engine::Node> chapterSelectScroll, chapterMapContainer;
  engine::Ref<StoryPanel> storyPanel;
  engine::Ref<Dungeon_Panel> dungeonPanel;
  // The dispatch panel: its currency bar shows while it is in front.
  engine::Ref<engine::Node> dispatchPanel, dispatchCurrencyBar;
  std::vector<engine::Ref<ModeBtnObj>> modeBtnList;
  engine::Ref<engine::ui::RectTransform> modeColumnRect;
  engine::Ref<ButtonEx> backButton, homeButton;

  int selectBtn = 0;
  std::shared_ptr<StageData> stageData;
  engine::Ref<engine::Node> chapterMapObj;
  float modeWidth = 0;
  engine::Ref<engine::ui::Canvas> chapterSelectScrollCanvas, storyPanelCanvas, dungeonPanelCanvas, dispatchPanelCanvas;
  // How many panel changes are running (input is blocked while any is).
  int changesRunning = 0;
  // The dungeon chosen on a dungeon tile, kept while the team screen chooses the team for it.
  static inline std::string pendingDungeon;

  // The open data: none (story), a mode (StageType or int), or a list of the mode and a stage to return to.
  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override {
    AnimationView::Dismiss(std::move(onComplete), nextViewID);
  }
  void BackButtonClick() override;
  void HomeButtonOnClick() override { View::HomeButtonOnClick(); }
  void OnAwake() override;
  void PlayShowAnimation() override;
  void PlayDismissAnimation() override;

  void OnModeBtnClicked(ModeBtnObj* btn);
  void OnStoryChapterSelect(StageType stageType, const std::string& chapterID);
  // The mode of the panel in front (Story also while the chapter map is).
  std::optional<StageType> FrontMode() const;

  DESCRIBE(StageSelect_View, AnimationView, chapterSelectScroll, chapterMapContainer, storyPanel, dungeonPanel,
           dispatchPanel, dispatchCurrencyBar, modeBtnList, modeColumnRect, backButton, homeButton)
  VIEW_INFO(StageSelect_View, ViewIdentifier::StageSelect_View, "StageSelect_View")

 private:
  void BringToFront(engine::ui::Canvas* canvas);
  void BlockInput();
  void UnblockInput();
  void OpenChapterMap(StageType mode, float stagger);
  void OpenDungeonPanel(const std::string& dungeon);
  void OpenDispatch();
  void HideDungeonMapView();
  void DestroyChapterMap();
  void SetCurrencyBar(bool shown);
  void Hide(engine::Node* node);
  engine::Node* PanelNode(engine::Component* panel) const;
};

class Dungeon_View : public View {
 public:
  engine::Ref<engine::Node> mapParent, startBattleGrp;
  engine::Ref<ButtonEx> startBattleBtn, backButton;
  engine::Ref<engine::Node> rewardListContainer;
  std::string dungeonRewardTemplate = "views/dungeon/map/DungeonRewardItem";
  engine::Ref<engine::ui::Label> progressTxt;
  engine::Ref<Map::DungeonMapManager> dungeonMapManager;

  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;
  void BackButtonClick() override;
  void ShowBattleBtn();
  void HideBattleBtn();
  void SetupRewardListUI();
  void EnterNodeCallback(Map::MapNode* node);

  DESCRIBE(Dungeon_View, View, mapParent, startBattleGrp, startBattleBtn, backButton, rewardListContainer,
           dungeonRewardTemplate, progressTxt, dungeonMapManager)
  VIEW_INFO(Dungeon_View, ViewIdentifier::Dungeon_View, "Dungeon_View")

 private:
  Map::DungeonMapManager* Maps() const;
};

}  // namespace legacy
