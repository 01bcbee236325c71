// The gear maze panel of the mission hub: one maze per gear type, each a ladder of levels in one or more
// difficulties that drop gear of its type. The select page picks a type; the level page shows its levels in a
// snapping carousel with their recommended level, lock and gear rewards, and enters or raids the centred one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "core/constants/RewardItem.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/object/Event.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/tween/Tween.h"
#include "screens/missions/Mission_View_V2.h"
#include "views/scroll/CellScroll.h"

class DifficultyFilterController;
class QvToggleV2;
class InventoryRewardItemController;
namespace engine {
class Animator;
class LocalizedText;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
}  // namespace engine::ui

// The record behind one level cell.
struct MazeDungeonLevelScrollCellData {
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  std::string dungeonID;
  bool isLock = false;
  int cellIndex = 0;
  std::function<void()> CellClickAction;
  std::vector<Ulmar::Korvex::RewardItem> rewards;
  std::function<void(std::shared_ptr<DungeonStaticData>, int)> OnCellSelect;
};
using MazeLevelRecord = std::shared_ptr<MazeDungeonLevelScrollCellData>;

// A maze-type button of the select page, with two selection bars that grow in when it is chosen.
class MissionMazeTypeCell : public engine::Component {
 public:
  Ulmar::Korvex::PlayfabConstants::GearType gearType = Ulmar::Korvex::PlayfabConstants::GearType::sword;
  engine::Ref<engine::ui::Button> cellButton;
  engine::Ref<engine::Node> selectedFrame, topSelected, bottomSelected;
  engine::TweenHandle selectTween_t, selectTween_b;

  void MissionMazeTypeCellSetup(std::function<void(int)> onClick);
  void Select();
  void Deselect();
  bool IsSelected() const;

  DESCRIBE(MissionMazeTypeCell, engine::Component, gearType, cellButton, selectedFrame, topSelected, bottomSelected)
};

// One level of the carousel: name, recommended level, lock and the gear it drops.
class MissionMazeLevelCell : public engine::ui::RecycledCell {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Label> levelName, levelReqText, txtRecommendLv;
  engine::Ref<engine::Node> LockImg;
  engine::Ref<engine::ui::Button> btn, RewardButton;
  float currentPosition = 0;
  // The template's reward icons.
  std::vector<engine::Ref<InventoryRewardItemController>> RewardItemIcon;
  MazeLevelRecord mdScrollCellData;
  std::shared_ptr<DungeonStaticData> dungeonStaticData;
  engine::Color cUnLocked = engine::Color::Hex(0xAFFF51);
  engine::Color cLocked = engine::Color::Hex(0xFFFFFF);

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  void Fill();

  DESCRIBE(MissionMazeLevelCell, engine::ui::RecycledCell, animator, levelName, levelReqText, txtRecommendLv, LockImg,
           btn, RewardItemIcon, RewardButton, cUnLocked, cLocked)

 protected:
  void OnEnable() override { UpdatePosition(currentPosition); }
};

class MissionMazeController : public engine::Component, public IMissionPanel {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  using PC = Ulmar::Korvex::PlayfabConstants;
  static constexpr int kGearLimit = 400;
  static constexpr const char* kMazeGroupId = "1";

  engine::Ref<Mission_View_V2> missionView;
  engine::Ref<engine::Node> MazeDungeonView;
  engine::Ref<engine::ui::Image> leftDungeonImgL, leftDungeonImgR;
  // One button per maze type, in gear-type order.
  std::vector<engine::Ref<MissionMazeTypeCell>> mazeTypeBtn;
  engine::Ref<engine::ui::Button> enterButton;
  engine::Ref<engine::ui::Label> dungeonDescTmp;
  engine::Ref<engine::Node> MazeDungeonLevelView;
  engine::Ref<engine::ui::CanvasGroup> MazeDungeonLevelCanvasGroup;
  engine::Ref<engine::ui::Image> levelBg;
  engine::Ref<engine::Node> levelBottomBar, goLevelEnterCost;
  engine::Ref<engine::ui::Button> levelEnter;
  engine::Ref<engine::ui::Image> enterCostIcon;
  engine::Ref<engine::ui::Label> enterCostText;
  engine::Ref<DifficultyFilterController> difficultyFilterController;
  // Carried by the template, not driven.
  engine::Ref<engine::ui::Button> btnInspect;
  engine::Ref<engine::ui::Button> RaidBtn;
  engine::Ref<engine::ui::Image> RaidBtnIcon;
  engine::Ref<engine::ui::Label> RaidCostText;
  engine::Ref<QvCellScrollView> dungeonLevelScrollView;
  // Carried by the template, not driven.
  engine::Ref<engine::ui::Label> dungeonLevelDescTmp, dungeonlevelStageTmp, dungeonLevelName;
  engine::Ref<engine::ui::Label> txtEpisodeDesc;
  engine::Ref<engine::LocalizedText> i2LocDungeonLevelName;
  engine::Ref<engine::ui::Image> imgGearAcquistion;
  // Carried by the template, not driven.
  std::vector<engine::Ref<GeneralBottomButton>> dungeonTypeTag;
  // The maze-type tabs of the level page, in type order.
  std::vector<engine::Ref<QvToggleV2>> dungeonTypeToggle;
  std::vector<std::string> imgGearTypeIcons;
  int curDungeonSelect = -1;
  int curDungeonLevelSelect = -1;
  int curDungeonTag = -1;
  std::string selectedDungeonId;  // not driven
  std::string curDifficulty = "0";
  engine::OrderedMap<std::string, std::vector<ScrollCellData>> itemDiffDict;
  std::vector<ScrollCellData> curDiffItems;
  std::shared_ptr<DungeonStaticData> curSelectDungeon;

  engine::Task<void> InitPanel(engine::Ref<Mission_View_V2> hub) override;
  engine::Task<void> ShowPanel() override;
  engine::Task<void> HidePanel() override;
  engine::Task<void> OnMazeDungeonBtnClick(int mazeType);
  void EnterSelectLevel();
  engine::Task<void> EnableDungeonLevelView(int mazeType);
  void BackToDungeonSelect();
  void SetupItemDiffDict(int mazeType);
  void SetupDifficultyFilter();
  void OnDifficultyClick(const std::string& diff);
  void OnDungeonLevelCellSelect(std::shared_ptr<DungeonStaticData> dungeon, int index);
  void OnLevelEnterClick();
  engine::Task<void> OnDungeonLevelCellClick();
  void OnClickRaid();
  engine::Task<void> UpdateDeployInfo(std::shared_ptr<DungeonStaticData> dungeon);
  void UpdateUnlockInfo();
  void OnFinishDungeonSuccess_MD(const std::string& dungeonId, const Ulmar::Korvex::FinishDungeonResponse& response);
  engine::Task<void> ShowComingSoon();
  // The record of a level list item; null for another kind.
  static MazeLevelRecord RecordOf(const ScrollCellData& item);
  bool IsOpening() const { return openSequence_ != nullptr; }

  DESCRIBE(MissionMazeController, engine::Component, MazeDungeonView, leftDungeonImgL, leftDungeonImgR, mazeTypeBtn,
           enterButton, dungeonDescTmp, MazeDungeonLevelView, MazeDungeonLevelCanvasGroup, levelBg, levelBottomBar,
           goLevelEnterCost, levelEnter, enterCostIcon, enterCostText, difficultyFilterController, btnInspect, RaidBtn,
           RaidBtnIcon, RaidCostText, dungeonLevelScrollView, dungeonLevelDescTmp, dungeonlevelStageTmp,
           dungeonLevelName, txtEpisodeDesc, i2LocDungeonLevelName, imgGearAcquistion, dungeonTypeTag,
           dungeonTypeToggle, imgGearTypeIcons)

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void MarkDifficulty();
  std::vector<ScrollCellData> ListOf(const std::string& diff) const;
  std::unique_ptr<DefaultMissionPanelDelegate> _missionPanelAnimationDelegate;
  engine::SequenceHandle openSequence_;
  engine::ListenerId finishListener_ = 0;
  bool subscribed_ = false;
};
