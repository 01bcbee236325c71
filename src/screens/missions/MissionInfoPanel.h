// The mission info panel: the side-panel form of the stage information. One stage's numbers, title,
// recommended level, goals with their state, first-clear and every-clear rewards and raid group; from it the
// player opens the stage intel, deploys (team formation, or the story of a story-only stage), raids or replays
// the stage's story. It stays open after deploying.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/async/Task.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

class StageRewardItemController;
namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

class MissionInfoPanelController : public engine::Component {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  using DungeonCompleted = Ulmar::Korvex::PlayfabPlayer::DungeonCompleted;

  engine::Ref<engine::Node> goInfoPanel;
  engine::Ref<engine::ui::Button> btnCloseInfoPanel;
  engine::Ref<engine::ui::Label> txtEpisodeStage, txtRecommendLv;
  engine::Ref<engine::LocalizedText> i2LocStageTitle;
  engine::Ref<engine::ui::Button> stageIntalButton;
  engine::Ref<engine::Node> goAchievementGroup;
  engine::Ref<engine::Node> goImgAchievement1, goImgAchievement2, goImgAchievement3;
  engine::Ref<engine::ui::Image> imgAchieved1, imgAchieved2, imgAchieved3;
  engine::Ref<engine::ui::Label> txtAchievement1, txtAchievement2, txtAchievement3;
  engine::Ref<engine::LocalizedText> i2LocAchievement1, i2LocAchievement2, i2LocAchievement3;
  engine::Ref<engine::Node> goRewardGroup;
  engine::Ref<engine::Node> firstClearRewardScrollViewContent, normalClearRewardScrollViewContent;
  engine::Ref<engine::Node> goRaid;
  engine::Ref<engine::ui::Button> btnRaid;
  engine::Ref<engine::ui::CanvasGroup> cgRaid;
  engine::Ref<engine::ui::Image> imgRaidResin;
  engine::Ref<engine::ui::Label> txtRaidCost;
  engine::Ref<engine::ui::Button> btnDeploy, btnPlayback;
  std::vector<engine::Ref<StageRewardItemController>> rewardItemControllers;
  // The address of a reward item's template (it carries a StageRewardItemController).
  std::string stageRewardItemTemplate;
  std::string sAchievementToDo, sAchievementCompleted;
  std::shared_ptr<DungeonStaticData> curSelectDungeon;
  bool isCompleted = false, isBattleOnly = false, isStoryOnly = false, enablePlayback = false;

  void ShowInfoPanel(const std::string& dungeonId);
  void CloseInfoPanel();
  void OnBtnCloseInfoPanelClick() { CloseInfoPanel(); }
  void SetupRewardItem(const DungeonStaticData::DungeonReward& group, const DungeonCompleted* completed);
  engine::Task<void> UpdateDeployInfo(std::shared_ptr<DungeonStaticData> dungeon);
  engine::Task<void> OnBtnDeployClick();
  void OnBtnRaidClick();
  engine::Task<void> OnBtnPlaybackClick();
  engine::Task<void> EnterTeamDeployView();
  // "01-03" for episode 1, stage 3.
  static std::string EpisodeStage(const std::string& episode, const std::string& stage);

  DESCRIBE(MissionInfoPanelController, engine::Component, goInfoPanel, btnCloseInfoPanel, txtEpisodeStage,
           txtRecommendLv, i2LocStageTitle, stageIntalButton, goAchievementGroup, goImgAchievement1, goImgAchievement2,
           goImgAchievement3, imgAchieved1, imgAchieved2, imgAchieved3, txtAchievement1, txtAchievement2,
           txtAchievement3, i2LocAchievement1, i2LocAchievement2, i2LocAchievement3, goRewardGroup,
           firstClearRewardScrollViewContent, normalClearRewardScrollViewContent, goRaid, btnRaid, cgRaid, imgRaidResin,
           txtRaidCost, btnDeploy, btnPlayback, stageRewardItemTemplate, sAchievementToDo, sAchievementCompleted)

 protected:
  void Awake() override;

 private:
  engine::Task<void> PlayStory(bool firstPlay);
};
