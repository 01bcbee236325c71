// The first generation's login rewards. The seven-day popup (view 22) shows a row of day tiles, the days
// counted so far claimed and today's lit; a touch takes today's rewards into the reward popup and the next
// touch, or back, closes it. The daily popup (view 21) shows a scrolling strip of numbered day tiles that
// opens at the last claimed day.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "legacy/model/LegacyJson.h"
#include "platform/async/Routine.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "rules/presentation/SharedAssets.h"
#include "views/framework/View.h"

class ButtonEx;
namespace engine::ui {
class Graphic;
class Image;
class Label;
class ScrollArea;
}  // namespace engine::ui

namespace legacy {

class RewardItemIconObj;

// One day of the daily strip; `date` is set once the day has been claimed.
struct DailyRewardData {
  int32_t rewardSetId = 0;
  int32_t day = 0;
  std::vector<RewardData> rewards;
  std::string date;
  bool isToday = false;
};

class DailyReward_Daily_Obj;

// Shows and hides through the popup animator it carries.
class DailyReward_View : public View {
 public:
  // A day's state, on both login popups.
  enum class DailyRewardState : int32_t { NotAvailable = 0, Today = 1, Claimed = 2 };

  engine::Ref<engine::Node> rewardT;
  engine::Ref<engine::ui::ScrollArea> scrollView;
  engine::Ref<engine::Node> rewardObjsContainer;
  std::string dayTemplate = "views/legacy/DailyReward_Daily_Obj";
  engine::Ref<ButtonEx> touchPanel;
  std::vector<DailyRewardData> rewardsList;
  bool isGetMode = false;
  engine::Ref<DailyReward_Daily_Obj> todayRewardObj;

  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;
  void OnTouch();
  void BackButtonClick() override;
  // At the end of the frame, scrolls the strip to `value` (0 its start, 1 its end).
  engine::Routine SetScrollView(float value);
  // Where the strip opens: the last claimed day over the number of days, at most 1.
  static float OpeningScroll(const std::vector<DailyRewardData>& days);

  DESCRIBE(DailyReward_View, View, rewardT, scrollView, rewardObjsContainer, dayTemplate, touchPanel)
  OPERATIONS(DailyReward_View, OnTouch)
  VIEW_INFO(DailyReward_View, ViewIdentifier::DailyReward_View, "DailyReward_View")
};

class DailyReward_Daily_Obj : public engine::Component {
 public:
  engine::Ref<engine::ui::Graphic> canGetBg, blackBg, blackBar, claimedBar, todayBar;
  engine::Ref<engine::ui::Image> tickIconImg, rewardIcon;
  engine::Ref<engine::Node> getObjs;
  std::string claimedIconSprite, needClaimedIconSprite;
  engine::Ref<engine::ui::Label> dayText, rewardQuantityText;

  void Setup(DailyReward_View::DailyRewardState state, const DailyRewardData& reward, bool isBlackBg);
  void SetState(DailyReward_View::DailyRewardState state);
  void ClaimDay(std::function<void()> callback = {});
  const DailyRewardData& rewardData() const { return rewardData_; }
  // The day number as the tile writes it: two digits at least.
  static std::string DayText(int day);

  DESCRIBE(DailyReward_Daily_Obj, engine::Component, canGetBg, blackBg, blackBar, claimedBar, todayBar, tickIconImg,
           rewardIcon, getObjs, claimedIconSprite, needClaimedIconSprite, dayText, rewardQuantityText)

 private:
  DailyRewardData rewardData_;
};

// What the seven-day popup opens with, from the body of a "GetBonusLoginData" reply: a list of three
// objects, each day's rewards by day number (`std::map<int, std::vector<RewardData>>`), today's rewards
// (`std::vector<RewardData>`; no value when today's bonus has been taken) and the days counted so far
// (`std::vector<std::string>`).
std::vector<std::any> ReadSevenDayLoginData(const JsonNode& reply);

class SevenLogin_Daily_Obj : public engine::Component {
 public:
  // Grounds: any graphic, so that the kit's panels serve.
  engine::Ref<engine::ui::Graphic> canGetBg, blackBg, canGetImg;
  engine::Ref<engine::ui::Image> tickIconImg;
  engine::Ref<RewardItemIconObj> rewardItemIconObj;
  std::vector<engine::Ref<engine::Node>> blackenObjs;

  void Setup(const std::vector<RewardData>& rewards, DailyReward_View::DailyRewardState state);
  void SetState(DailyReward_View::DailyRewardState state);
  // Turns the tile claimed; the callback is not called.
  void ClaimDay(const std::function<void()>& callback = {});

  DESCRIBE(SevenLogin_Daily_Obj, engine::Component, canGetBg, blackBg, tickIconImg, canGetImg, rewardItemIconObj,
           blackenObjs)
};

class SevenDailyLogin_View : public View {
 public:
  static constexpr float kHiddenAt = -1600;

  std::vector<engine::Ref<SevenLogin_Daily_Obj>> daily_Objs;
  engine::Ref<ButtonEx> touchPanel;
  engine::Ref<engine::Node> pressTxt;
  engine::Ref<engine::Node> contentRT;
  std::map<int, std::vector<RewardData>> rewardsList;
  engine::Ref<SevenLogin_Daily_Obj> todayRewardObj;
  std::vector<RewardData> todayRewards;
  bool isClaimed = true;

  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;
  void OnTouch();
  void BackButtonClick() override;

  DESCRIBE(SevenDailyLogin_View, View, daily_Objs, touchPanel, pressTxt, contentRT)
  OPERATIONS(SevenDailyLogin_View, OnTouch)
  VIEW_INFO(SevenDailyLogin_View, ViewIdentifier::SevenDailyLogin_View, "SevenDailyLogin_View")

 private:
  engine::Task<void> ShowTodayRewards();
  float shownAt_ = 0;
};

}  // namespace legacy
