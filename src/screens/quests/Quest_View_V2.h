// The quest page (view 2023): the daily, weekly and monthly boards on three panels behind tabs. A panel lists
// its tasks with progress, points and rewards, fills a ring with the period's points against the bonus
// threshold, and counts down to the period's reset. One task, every claimable task of the shown panel, or the
// bonus can be claimed; a bonus box below its threshold shows what it would give (popup 2025). The page reads
// the player's quest record once when it is built and then follows the claim replies only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "platform/reflect/OrderedMap.h"
#include "views/framework/View.h"

namespace engine::ui {
class Button;
class Image;
class Label;
class Toggle;
}  // namespace engine::ui
namespace Ulmar::Korvex::StaticData {
class QuestStaticData;
class QuestTaskStaticData;
}  // namespace Ulmar::Korvex::StaticData
class QvTimer;

class QuestSlotController : public engine::Component {
 public:
  enum class QuestTaskState : int32_t { None = 0, InProgress = 1, Claim = 2, Completed = 3 };

  engine::Ref<engine::ui::Label> txtQuest, txtProgress, txtPoint, txtCompleted;
  engine::Ref<engine::ui::Button> btnClaim;
  engine::Ref<engine::Node> rewards, goInProgress, goClaim, goCompleted;
  std::string rewardItemTemplate;
  engine::Color cComplete = engine::Color::White();

  QuestTaskState currentState = QuestTaskState::None;
  std::shared_ptr<Ulmar::Korvex::StaticData::QuestTaskStaticData> questTaskStaticData;

  void InitItem(const std::string& questId, const std::string& questTaskId,
                std::function<void(const std::string&, int32_t)> onClaimClick);
  void SetTaskState(QuestTaskState state);

  DESCRIBE(QuestSlotController, engine::Component, txtQuest, txtProgress, txtPoint, txtCompleted, btnClaim, rewards,
           goInProgress, goClaim, goCompleted, rewardItemTemplate, cComplete)
};

class QuestTypeController : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::ui::Image> imgCircleBar;
  engine::Ref<engine::ui::Label> txtCurPoints, txtMaxPoints, txtRefreshIn;
  engine::Ref<engine::ui::Button> btnBox;
  engine::Ref<engine::Node> questContent;
  std::string questSlotTemplate;

  int32_t currentPoints = 0;
  int64_t nextRefreshAt = 0;
  engine::OrderedMap<std::string, engine::Ref<QuestSlotController>> questSlotControllerDict;
  std::shared_ptr<Ulmar::Korvex::StaticData::QuestStaticData> questStaticData;
  engine::Ref<QvTimer> qvTimer;

  engine::Task<void> InitPanel(
      std::string questId, std::function<void(const std::string&)> onBonusRewardClick,
      std::function<void(const std::string&, const std::string&, int32_t)> onQuestTaskRewardClick);
  void UpdatePoint(int32_t points, PC::ModifyType modifyType);
  void UpdateProgressBar();
  std::vector<std::string> GetAllTaskIdsInClaimState() const;
  void SetTaskComplete(const std::string& taskId);
  void OnTimerElapse();
  void OnTimerComplete() {}

  DESCRIBE(QuestTypeController, engine::Component, imgCircleBar, txtCurPoints, txtMaxPoints, txtRefreshIn, btnBox,
           questContent, questSlotTemplate)

 protected:
  void OnEnable() override;

 private:
  void ShowPoints();
};

class Quest_View_V2 : public AnimationView {
 public:
  enum class QuestPanel : int32_t { None = 0, Daily = 1, Weekly = 2, Monthly = 3 };
  struct Quest_View_V2_Data {
    std::string goToQuestType;
  };

  // The tabs, one on at a time.
  engine::Ref<engine::ui::Toggle> btnDaily, btnWeekly, btnMonthly;
  engine::Ref<engine::ui::Button> btnClaimAll;
  engine::Ref<QuestTypeController> dailyQuestController, weeklyQuestController, monthlyQuestController;
  QuestPanel currentPanel = QuestPanel::None;

  engine::Task<void> SetupAsync(ViewData obj) override;
  // Builds the three boards, wires the tabs and the claim-all button and shows the daily board.
  engine::Task<void> InitPanel();
  void BackButtonClick() override;
  void OnBtnDailyClick() { SwitchPanel(QuestPanel::Daily); }
  void OnBtnWeeklyClick() { SwitchPanel(QuestPanel::Weekly); }
  void OnBtnMonthlyClick() { SwitchPanel(QuestPanel::Monthly); }
  void SwitchPanel(QuestPanel toPanel);
  engine::Task<void> OnQuestBonusItemClick(std::string questId);
  engine::Task<void> OnQuestTaskRewardClick(std::string questId, std::string questTaskId, int32_t point);
  engine::Task<void> OnClaimAllClick();
  // The panel shown now, or null.
  QuestTypeController* CurrentController() const;

  DESCRIBE(Quest_View_V2, AnimationView, btnDaily, btnWeekly, btnMonthly, btnClaimAll, dailyQuestController,
           weeklyQuestController, monthlyQuestController)
  VIEW_INFO(Quest_View_V2, ViewIdentifier::Quest_View_V2, "Quest_View_V2")
};

// What a bonus would give, shown while its points are short.
class QuestReward_PopupView_V2 : public View {
 public:
  struct QuestReward_PopupView_V2_data {
    std::vector<Ulmar::Korvex::RewardItem> rewards;
  };

  engine::Ref<engine::Node> rewardItemContent;
  std::string rewardItemTemplate;

  void Setup(ViewData obj = {}) override;
  void InitPanel(const QuestReward_PopupView_V2_data& data);
  void BackButtonClick() override;

  DESCRIBE(QuestReward_PopupView_V2, View, rewardItemContent, rewardItemTemplate)
  VIEW_INFO(QuestReward_PopupView_V2, ViewIdentifier::QuestReward_PopupView_V2, "QuestReward_PopupView_V2")
};
