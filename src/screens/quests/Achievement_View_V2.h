// The achievement page (view 2018): the long-term tasks of the achievement board. A carousel of categories with
// page dots, arrows and the counts of unlocked achievements leads to a list of achievement cells behind tabs;
// a cell shows the task's icon, title, goal, progress and rewards, and a claim button once it is done. A claimed
// achievement moves to the end of the list.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "platform/ui/lists/RecycledView.h"
#include "screens/items/InventoryRewardItemController.h"
#include "views/framework/View.h"
#include "views/scroll/CellScroll.h"
#include "views/widgets/QvButton.h"

namespace engine::ui {
class Button;
class Image;
class Label;
class Toggle;
}  // namespace engine::ui
namespace Ulmar::Korvex {
struct BackendError;
}
namespace Ulmar::Korvex::StaticData {
class QuestTaskStaticData;
}

struct AchievementCellData {
  std::string TypeIcon;
  std::shared_ptr<Ulmar::Korvex::StaticData::QuestTaskStaticData> taskStaticData;
  bool isCompleted = false;
  std::string progress;
  bool claimed = false;
  std::function<void(const std::shared_ptr<ScrollCellData>&)> onClaimAction;
};

struct AchievementCategoryBtnData {
  std::string cellSprite;
  std::function<void(int)> onButtonClick;
  std::function<void(int)> onScrollValueChange;
};

class AchievementCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::ui::Image> TypeIcon;
  engine::Ref<engine::ui::Label> title, aim, progressText;
  // At least as many as the longest reward list of a task.
  std::vector<engine::Ref<InventoryRewardItemController>> rewards;
  engine::Ref<engine::Node> InProgressUI, ClaimUI, CompletedUI;
  engine::Ref<QvButton> claimButton;
  std::shared_ptr<ScrollCellData> fancyCellData;

  void Initialize() override;
  void UpdateContent(int index) override;
  void RenewCellState(const std::string& progress);
  engine::Task<void> ClaimReward();
  static void ClaimFail(const Ulmar::Korvex::BackendError& error);

  DESCRIBE(AchievementCell, engine::ui::RecycledCell, TypeIcon, title, aim, progressText, rewards, InProgressUI,
           ClaimUI, CompletedUI, claimButton)

 private:
  AchievementCellData* Data() const;
  void RenewCellUI(const std::shared_ptr<ScrollCellData>& item);
};

// A category card of the carousel. Its look follows its place: the animator's "scroll" state held at the
// card's position across the carousel (0.5 in the middle).
class AchievementCategoryScrollBtn : public engine::ui::RecycledCell {
 public:
  struct AnimatorHash {
    static constexpr std::string_view Scroll = "scroll";
  };
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Image> cellImg;
  float currentPosition = 0;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;

  DESCRIBE(AchievementCategoryScrollBtn, engine::ui::RecycledCell, animator, button, cellImg)

 protected:
  void OnEnable() override;

 private:
  std::shared_ptr<AchievementCategoryBtnData> _data;
};

class Achievement_View_V2 : public View {
 public:
  using Quests = Ulmar::Korvex::PlayfabPlayer::QuestAchievement;

  engine::Ref<QvCellScrollRect> scrollView;
  engine::Ref<QvCellScrollView> categoryScrollView;
  engine::Ref<engine::Node> achievementTabUI, achievementSubMenu, achievementMainMenu, achievementTrophy;
  std::vector<std::string> achievementCategorySprite;
  std::vector<std::string> categoryCellSprite;
  engine::Ref<engine::ui::Button> ac_leftBtn, ac_rightBtn;
  engine::Ref<engine::ui::Label> unlockedAmountTmp, glodTrophyTmp, sliverTrophyTmp, bronzeTrophyTmp;
  engine::Ref<engine::Node> dotContain;
  std::string dotTemplate;
  // The normal dot, then the selected one.
  std::vector<std::string> dotSprite;
  // The sub page's tabs, one per category index.
  std::vector<engine::Ref<engine::ui::Toggle>> categoryTabs;

  std::vector<engine::Ref<engine::ui::Image>> dotImgs;
  std::vector<std::shared_ptr<ScrollCellData>> achievementTask;
  std::map<Ulmar::Korvex::PlayfabConstants::AchievementType, std::shared_ptr<Quests::AccumulatedRecord>>
      accumulatedDict;
  std::map<std::string, std::shared_ptr<Quests::RefreshableRecord>> achievementRecordDict;
  std::vector<std::shared_ptr<ScrollCellData>> cellDatas;

  void Setup(ViewData obj = {}) override;
  void BackButtonClick() override;
  void BackCategoryPage();
  void OnCategoryBtnClick(int index);
  void SubPageTobTabClick(int index);
  void ChangeAchievementCategory(int index);
  void UpdateCategoryDot(int selectedIndex);
  void AfterClaimReward(const std::shared_ptr<ScrollCellData>& item);

  DESCRIBE(Achievement_View_V2, View, scrollView, categoryScrollView, achievementTabUI, achievementSubMenu,
           achievementMainMenu, achievementTrophy, achievementCategorySprite, categoryCellSprite, ac_leftBtn,
           ac_rightBtn, unlockedAmountTmp, glodTrophyTmp, sliverTrophyTmp, bronzeTrophyTmp, dotContain, dotTemplate,
           dotSprite, categoryTabs)
  VIEW_INFO(Achievement_View_V2, ViewIdentifier::Achievement_View_V2, "Achievement_View_V2")

 private:
  void SetupList();
  void SetupTabs();
  void SetupCategories();
  void ShowList();
  void SetBackAction(std::function<void()> action);
};
