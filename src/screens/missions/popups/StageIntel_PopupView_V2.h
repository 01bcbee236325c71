// The stage information popup: one stage before the player commits to it (header, achievements with their
// stars, rewards, distinct enemies, recommended level, cost icons) and the way to play it: the play button
// checks the entry cost and opens team formation; the story button plays a story-only stage, entering and
// finishing it at the backend around its first play; the raid button hands the stage to the raid rule; the
// playback button replays the stage's stories.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "views/framework/View.h"

class CharacterSharedAssets;
class CharacterTenacityControl;
class StageRewardItemController;
namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

class StageIntelEnemyItemController : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imgChar;
  engine::Ref<engine::ui::Button> btnItem;
  // The break bar's colours of the shown character.
  engine::Ref<CharacterTenacityControl> characterTenacityControl;
  // The shared character pictures handed to the break bar; the game's shared set unless one is given.
  const CharacterSharedAssets* characterSharedAssets = nullptr;
  engine::Ref<engine::Node> emptyGroup, unitImageGroup, tenacityGroup;
  std::string characterId;

  engine::Task<void> InitItem(std::string id);

  DESCRIBE(StageIntelEnemyItemController, engine::Component, imgChar, btnItem, characterTenacityControl, emptyGroup,
           unitImageGroup, tenacityGroup)
};

class StageIntelAchievementItemController : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imgStar;
  engine::Ref<engine::LocalizedText> txtAchievement;
  engine::Ref<engine::ui::Label> lblAchievement;
  std::string sAchieve, sNotAchieve;

  void InitItem(const std::string& achievementId, bool isAchieve);
  void InitItemWithText(const std::string& text, bool isAchieve);

  DESCRIBE(StageIntelAchievementItemController, engine::Component, imgStar, txtAchievement, lblAchievement, sAchieve,
           sNotAchieve)
};

class StageIntel_PopupView_V2 : public View {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  struct StageIntel_PopupView_V2_Data {
    std::string dungeonId;
  };

  engine::Ref<engine::LocalizedText> txtChapter, txtStageName, txtStageDesc;
  engine::Ref<engine::ui::Label> lblChapter, lblStageName, lblStageDesc, txtStage;
  engine::Ref<engine::Node> goEnemyContainer, goEnemyEmptyHolder, enemyInfoItemContainer;
  std::string enemyInfoItemTemplate;
  std::vector<engine::Ref<engine::Node>> goAchievementGroups;
  std::vector<engine::Ref<StageIntelAchievementItemController>> achievementItemControllers;
  engine::Ref<engine::ui::Label> txtRewardType;
  std::string rewardItemTemplate;
  engine::Ref<engine::Node> rewardItemContainer;
  engine::Ref<engine::Node> goRecommLv;
  engine::Ref<engine::ui::Label> txtRecommLv;
  engine::Ref<engine::ui::Button> btnStory, btnPlay, btnStoryPlayback, btnRaid, btnBackgroundBack;
  engine::Ref<engine::Node> goPlayCost, goRaidCost;
  engine::Ref<engine::ui::Image> imgPlayCost, imgRaidCost;
  engine::Ref<engine::ui::Label> txtPlayCost, txtRaidCost;

  std::shared_ptr<DungeonStaticData> curSelectDungeon;
  bool isCompleted = false, isBattleOnly = false, isStoryOnly = false, enablePlayback = false;
  StageIntel_PopupView_V2_Data data;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;
  void SetupStageInfo();
  void SetupAchievement(const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* record);
  void SetupReward(const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* record);
  void SetupEnemy();
  engine::Task<void> SetupOther();
  engine::Task<void> SetCurrencyIcon(engine::ui::Image* image, std::string currencyId);
  static bool IsDungeonWithVaildEnemy(const DungeonStaticData& dungeon);
  engine::Task<void> OnBtnDeployClick();
  engine::Task<void> EnterTeamDeployView();
  engine::Task<void> OnBtnPlaybackClick();
  // The story entry a story-only stage plays: the first before the battle, else the first after it.
  static const DungeonStaticData::DungeonStory* StoryToPlay(const DungeonStaticData& dungeon);
  // The stage number: "02-10 :".
  static std::string StageNumber(const std::string& first, const std::string& stage);
  // The end of a story-only stage's first play: the stage is finished at the backend as a win with every
  // achievement, and the result popup opens over the story view (its close leaves both).
  static engine::Task<void> FinishStoryStage();

  DESCRIBE(StageIntel_PopupView_V2, View, txtChapter, txtStageName, txtStageDesc, lblChapter, lblStageName,
           lblStageDesc, txtStage, goEnemyContainer, goEnemyEmptyHolder, enemyInfoItemContainer, enemyInfoItemTemplate,
           goAchievementGroups, achievementItemControllers, txtRewardType, rewardItemTemplate, rewardItemContainer,
           goRecommLv, txtRecommLv, btnStory, btnPlay, btnStoryPlayback, btnRaid, btnBackgroundBack, goPlayCost,
           goRaidCost, imgPlayCost, imgRaidCost, txtPlayCost, txtRaidCost)
  VIEW_INFO(StageIntel_PopupView_V2, ViewIdentifier::StageIntel_PopupView_V2, "StageIntel_PopupView_V2")

 private:
  engine::Task<void> FirstStoryPlay();
  engine::Task<void> StoryReplay();
  void Close();
};
