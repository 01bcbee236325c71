// The result popup after a battle (view 2106): victory or defeat, the line-up and the MVP, the stage's name
// and number, the player's level, the stage's achievements (or a dungeon run's win conditions), the rewards,
// and two buttons: next (back out of the battle, or the caller's own action) and restart. After a won
// dungeon-run stage it can count down ten seconds and start the run's next stage by itself.
#pragma once

#include <memory>
#include <vector>

#include "battle/screen/result/BattleResult.h"
#include "platform/async/Routine.h"
#include "views/framework/View.h"

namespace engine {
class Animator;
class LocalizedText;
class SkeletonGraphic;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui
namespace Ulmar::Korvex::StaticData {
class DungeonStaticData;
}
class BarEx;
class StageIntelAchievementItemController;

// The player's level, and the experience within it over the next level's need, with a bar.
class PlayerExpUIController : public engine::Component {
 public:
  void InitController();
  // The extra bar and the animated bar are the template's; the fill is drawn on the current bar.
  engine::Ref<engine::ui::Image> imgExtraExpBar;
  engine::Ref<engine::ui::Image> imgCurrentExpBar;
  engine::Ref<BarEx> currentBarEx;
  engine::Ref<engine::ui::Label> txtCurrentExp;
  engine::Ref<engine::ui::Label> txtNextExp;
  engine::Ref<engine::ui::Label> txtLv;
  DESCRIBE(PlayerExpUIController, engine::Component, imgExtraExpBar, imgCurrentExpBar, currentBarEx, txtCurrentExp,
           txtNextExp, txtLv)
};

class BattleResult_View_V2 : public View {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  static constexpr int kCountdownSeconds = 10;
  // The entrance animation's trigger.
  static constexpr const char* ShowTrigger = "Show";

  engine::Task<void> SetupAsync(ViewData obj) override;
  void Show(Action onComplete = {}) override;

  // The objects shown on a win and on a defeat: the children of these two.
  engine::Ref<engine::Node> successRoot;
  engine::Ref<engine::Node> failRoot;
  std::vector<engine::Ref<engine::Node>> goSuccess;
  std::vector<engine::Ref<engine::Node>> goFail;
  std::string sDefaultSpineAnim = "idle";
  engine::Ref<engine::ui::Image> imgCharBg;
  engine::Ref<engine::ui::Image> imgChar;
  engine::Ref<engine::SkeletonGraphic> sgChar;
  // Line-up slots: the children of this, each with a "Background" and a "Card" image.
  engine::Ref<engine::Node> lineupRoot;
  std::vector<engine::Ref<engine::Node>> lineupCharObjects;
  std::vector<engine::Ref<engine::ui::Image>> lineupImgCharBgs;
  std::vector<engine::Ref<engine::ui::Image>> lineupImgChars;
  engine::Ref<engine::ui::Label> txtStage;
  engine::Ref<engine::ui::Label> i2LocStageName;
  engine::Ref<PlayerExpUIController> playerExpUIController;
  // The achievement area's frames and its lines: the children of these.
  engine::Ref<engine::Node> achievementFrameRoot;
  engine::Ref<engine::Node> achievementRoot;
  std::vector<engine::Ref<engine::Node>> goAchievementGroups;
  engine::Ref<engine::ui::Label> i2LocAchievement;
  std::vector<engine::Ref<StageIntelAchievementItemController>> achievementItemControllers;
  engine::Ref<engine::ui::Label> i2LocRewardsLbl;
  std::string rewardItemTemplate = "screens/missions/RewardCell";
  // The pad cell, shown empty while the row holds fewer than minShownRewardItem rewards.
  static std::string PadCellTemplate() { return "screens/missions/EmptyRewardCell"; }
  std::string emptyRewardItem = PadCellTemplate();
  engine::Ref<engine::Node> rewardItemContainer;
  int minShownRewardItem = 4;
  engine::Ref<engine::ui::Button> btnRestart;
  engine::Ref<engine::ui::Button> btnNext;
  engine::Ref<engine::ui::Label> txtNext;
  engine::Ref<engine::Animator> animator;
  BattleResult battleResult;
  std::shared_ptr<DungeonStaticData> dungeonStaticData;
  std::string _mvpCharacterId;
  int _mvpCharacterBgInt = 0;
  // The application's setting: start a won dungeon run's next stage by itself.
  static inline std::function<bool()> dungeonRunAutoNextBattle = [] { return false; };

  void NextClick();
  void RestartClick();

  DESCRIBE(BattleResult_View_V2, View, successRoot, failRoot, sDefaultSpineAnim, imgCharBg, imgChar, sgChar, lineupRoot,
           txtStage, i2LocStageName, playerExpUIController, achievementFrameRoot, achievementRoot, i2LocAchievement,
           i2LocRewardsLbl, rewardItemTemplate, emptyRewardItem, rewardItemContainer, minShownRewardItem, btnRestart,
           btnNext, txtNext, animator)
  VIEW_INFO(BattleResult_View_V2, ViewIdentifier::BattleResult_View_V2, "BattleResult_View_V2")

 protected:
  void OnDestroy() override;

 private:
  void Collect();
  void StageInformation();
  void Achievements();
  void Rewards();
  void SetupButton(bool hideRestart);
  void RestartBattle(std::shared_ptr<DungeonStaticData> stage);
  engine::Task<> LineUp();
  engine::Task<> Mvp();
  engine::Routine Countdown(std::shared_ptr<DungeonStaticData> next);
  engine::Node* AddReward(const std::string& address);
  std::string Term(std::string_view term) const;
  engine::RoutineId _countdown = 0;
  int _shownRewards = 0;
};
