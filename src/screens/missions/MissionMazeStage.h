// The maze stage page (static view 1018): one wing of a maze as a header with its name, picture and whether it
// is open by its weekday schedule, over one row per level of the wing (a floor with several difficulties gives
// several rows), each with its name, recommended level, clear state and rewards. The selected row deploys to
// team formation or raids. Nothing in the game opens it; the hub reaches the maze through its maze panel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "core/static_data/OpsScheduleStaticData.h"
#include "platform/object/Event.h"
#include "views/framework/View.h"

class ResinController;
class RewardItemController;
namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

// One level of the wing.
class MissionMazeStageItemController : public engine::Component {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  using DungeonCompleted = Ulmar::Korvex::PlayfabPlayer::DungeonCompleted;

  engine::Ref<engine::ui::Button> btnMazeStageItem;
  engine::Ref<engine::ui::Image> imgBackground, imgItemPatten;
  engine::Ref<engine::ui::Label> txtSetName;
  engine::Ref<engine::LocalizedText> i2LocSetName;
  engine::Ref<engine::ui::Button> btnEnemyIntel;
  // Its text as authored is the format of the recommended level.
  engine::Ref<engine::ui::Label> txtRecommendedLv;
  engine::Ref<engine::LocalizedText> i2LocRecommendedLv;
  engine::Ref<engine::ui::Image> imgBox;
  engine::Ref<engine::Node> rewardContent;
  std::string sBox, sCompleted, sNotSelected, sSelected;
  engine::Color cNotSelected{1, 1, 1, 1};
  engine::Color cSelected{0, 0, 0, 1};
  // The address of a reward item's template (it carries a RewardItemController).
  std::string rewardItemWithRarityTemplate;
  std::shared_ptr<DungeonStaticData> dungeonStaticData;
  std::vector<engine::Ref<RewardItemController>> rewardItemControllers;

  void InitStage(const std::string& groupId, const std::string& subGroupId, const std::string& stage,
                 const std::string& difficulty, std::function<void(MissionMazeStageItemController*)> onClick);
  void SetupRewardItem(const DungeonStaticData::DungeonReward& group, const DungeonCompleted* completed);
  void UpdatePanel(const DungeonCompleted& completed);
  void SetSelected(bool selected);
  void OnFinishDungeonSuccess(const std::string& dungeonId, const Ulmar::Korvex::FinishDungeonResponse& response);
  void OnBtnEnemyIntelClick() {}

  DESCRIBE(MissionMazeStageItemController, engine::Component, btnMazeStageItem, imgBackground, imgItemPatten,
           txtSetName, i2LocSetName, btnEnemyIntel, txtRecommendedLv, i2LocRecommendedLv, imgBox, rewardContent, sBox,
           sCompleted, sNotSelected, sSelected, cNotSelected, cSelected, rewardItemWithRarityTemplate)

 protected:
  void OnDestroy() override;

 private:
  void FillRewards(const DungeonCompleted* completed);
  engine::ListenerId finishListener_ = 0;
  bool subscribed_ = false;
  std::string recommendedFormat_;
};

// The wing's header: its name and picture, and whether it is open now.
class MissionMazeGroupItemController : public engine::Component {
 public:
  using MazeSchedule = Ulmar::Korvex::StaticData::OpsScheduleStaticData::MazeSchedule;

  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::Button> btnMazeGroupItem;
  engine::Ref<engine::ui::Image> imgMazeBackground;
  engine::Ref<engine::Node> goLocked, goInactiveBg;
  engine::Ref<engine::ui::Label> txtCurrent;
  engine::Ref<engine::LocalizedText> i2LocCurrent;
  engine::Ref<engine::ui::Label> txtRemainTime;
  engine::Ref<engine::LocalizedText> i2LocMazeName;
  engine::Color cActive{1, 1, 1, 1};
  engine::Color cClosed{0.6f, 0.6f, 0.6f, 1};
  std::string dungeonGroupId, dungeonSubGroupId;
  MazeSchedule mazeSchedule;
  // Seconds until the current window opens or closes; -1 past it.
  int64_t seconds = -1;
  bool fullWeekEvent = false, forceOpen = false, locked = false;

  engine::Task<void> InitItem(std::string groupId, std::string subGroupId, MazeSchedule schedule,
                              std::function<void(const std::string&, const std::string&)> onClick);
  // As above at a given time (Unix seconds).
  void InitItemAt(const std::string& groupId, const std::string& subGroupId, const MazeSchedule& schedule,
                  std::function<void(const std::string&, const std::string&)> onClick, int64_t now);
  bool IsOpenLook() const { return openLook_; }

  DESCRIBE(MissionMazeGroupItemController, engine::Component, canvasGroup, btnMazeGroupItem, imgMazeBackground,
           goLocked, goInactiveBg, txtCurrent, i2LocCurrent, txtRemainTime, i2LocMazeName, cActive, cClosed)

 private:
  void ShowOpen();
  void ShowClosed();
  bool openLook_ = false;
};

class Mission_Maze_Stage_View_V2 : public AnimationView {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  struct Mission_Maze_Stage_View_V2_Data {
    std::string dungeonGroupId;
    std::string dungeonSubGroupId;
  };

  engine::Ref<ResinController> resinController;
  engine::Ref<MissionMazeGroupItemController> missionMazeGroupItemController;
  engine::Ref<engine::Node> stageContent;
  engine::Ref<engine::ui::Button> btnDeploy, btnRaid;
  engine::Ref<engine::ui::Image> imgResin;
  engine::Ref<engine::ui::Label> txtRaidCost;
  engine::Ref<engine::ui::CanvasGroup> cgDeploy, cgRaid;
  // The address of a stage row's template.
  std::string mazeStageItemTemplate;
  std::vector<engine::Ref<MissionMazeStageItemController>> missionMazeStageItemControllers;
  Mission_Maze_Stage_View_V2_Data mission_Maze_Stage_View_V2_Data;
  engine::Ref<MissionMazeStageItemController> currentStage;

  void Setup(ViewData) override {}
  engine::Task<void> SetupAsync(ViewData obj) override;
  engine::Task<void> InitPanel(Mission_Maze_Stage_View_V2_Data data);
  engine::Task<void> UpdateDeployInfo(std::shared_ptr<DungeonStaticData> dungeon);
  void BackButtonClick() override;
  void HomeButtonOnClick() override;
  void PlayShowAnimation() override {}
  void PlayDismissAnimation() override {}

  DESCRIBE(Mission_Maze_Stage_View_V2, AnimationView, resinController, missionMazeGroupItemController, stageContent,
           btnDeploy, btnRaid, imgResin, txtRaidCost, cgDeploy, cgRaid, mazeStageItemTemplate)
  VIEW_INFO(Mission_Maze_Stage_View_V2, ViewIdentifier::Mission_Maze_Stage_View_V2, "Mission_Maze_Stage_View_V2")

 private:
  void OnStageClick(MissionMazeStageItemController* row);
  engine::Task<void> Deploy();
};
