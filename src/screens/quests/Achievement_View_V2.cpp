/*
 * Builds the achievement page from the static achievement quest and the player's records, and
 * keeps its list in order as rewards are claimed. SetupList makes one shared item per task, held
 * by both the full list and the list on show, so a change made by a cell is seen through either.
 * Cells report back through callbacks stored in their data: a claim moves its item to the end, a
 * centred carousel card opens the sub page, and scrolling updates the dots. Opening a category
 * switches a tab on, and the tab's change handler then filters the list.
 */
#include "screens/quests/Achievement_View_V2.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/services/Timing.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "core/static_data/QuestStaticData.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/EnumText.h"
#include "rules/general/GameState.h"
#include "screens/items/InventoryRewardItemController.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using ItemPtr = std::shared_ptr<ScrollCellData>;
using CellDataPtr = std::shared_ptr<AchievementCellData>;
using CategoryPtr = std::shared_ptr<AchievementCategoryBtnData>;
using CategoryItem = ScrollCellData;

// Equal to within a millionth of the larger value (or a few of the smallest floats near zero).
bool Approximately(float a, float b) {
  // The second term keeps the tolerance above zero when both values are zero. Around the
  // carousel's middle, 0.5, the tolerance is 0.0000005, so 0.5000002 counts as centred and 0.501
  // does not.
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
}

CellDataPtr DataOf(const ItemPtr& item) {
  // The payload is the first object of the item. A missing item, an empty one or a payload of
  // another type all give null, since any_cast on a pointer does not throw.
  if (!item || item->obj().empty()) return nullptr;
  const auto* data = std::any_cast<CellDataPtr>(&item->obj().front());
  return data ? *data : nullptr;
}

CategoryPtr CategoryOf(const CategoryItem& item) {
  // The same unpacking as DataOf, for carousel cards, whose items are held by value.
  if (item.obj().empty()) return nullptr;
  const auto* data = std::any_cast<CategoryPtr>(&item.obj().front());
  return data ? *data : nullptr;
}

std::string Text(const std::string& term) {
  return LocalizationUtils::GetLocaleByTerm(term);
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

// ---- An achievement cell ---------------------------------------------------------------------------------------

void AchievementCell::Initialize() {
  GetNode()->SetActive(true);
}

void AchievementCell::UpdateContent(int) {
  const auto& item = Item<ItemPtr>();
  // An item already drawn is not drawn again, so the comparison is by identity and not by content.
  // Items without achievement data are turned away here, which RenewCellUI relies on.
  if (!DataOf(item) || item == fancyCellData) return;
  RenewCellUI(item);
}

AchievementCellData* AchievementCell::Data() const {
  // A plain pointer for short use; the item in fancyCellData owns the data.
  return DataOf(fancyCellData).get();
}

void AchievementCell::RenewCellUI(const ItemPtr& item) {
  // Must come first, because Data and RenewCellState read the item from this field. Cells are
  // reused for other items, so the three state groups and all reward widgets are hidden before
  // those of the new item are shown.
  fancyCellData = item;
  SetShown(InProgressUI, false);
  SetShown(ClaimUI, false);
  SetShown(CompletedUI, false);
  for (const auto& widget : rewards) {
    if (widget) widget->GetNode()->SetActive(false);
  }
  AchievementCellData* data = Data();
  if (TypeIcon) TypeIcon->sprite = data->TypeIcon;
  const auto& task = *data->taskStaticData;
  const std::string type = EnumText(task.achievementType);
  if (title) title->SetText(Text("AchievementQuest/" + type));
  if (aim) {
    // The goal with the count so far ("Recruit: 10 / 50"); a quest row fills the same text with its target.
    std::string text = Text("AchievementQuest/" + type + "_D");
    // Only a text with the {0} placeholder is formatted; one without it is shown as it stands.
    if (!text.empty() && text.find("{0}") != std::string::npos) text = engine::Format(text, data->progress);
    aim->SetText(text);
  }
  RenewCellState(data->progress);
  // Rewards beyond the available widgets are not shown, and widgets beyond the rewards stay hidden
  // from the reset above.
  for (size_t i = 0; i < task.reward.size() && i < rewards.size(); ++i) {
    InventoryRewardItemController* widget = rewards[i].Get();
    if (!widget) continue;
    const auto& line = task.reward[i];
    widget->InitRewardItem(static_cast<int32_t>(i), static_cast<int32_t>(i), line.itemId, line.itemType, PC::Rarity::C,
                           line.amount);
    widget->GetNode()->SetActive(true);
    widget->SetBtnMinusEnable(false);
  }
}

// Switches on the group for the current state; hiding the groups is left to RenewCellUI. Claimed
// is tested together with completed first, so the claim button appears only for a finished task
// not yet claimed.
void AchievementCell::RenewCellState(const std::string& progress) {
  AchievementCellData* data = Data();
  if (!data) return;
  if (data->isCompleted && data->claimed) {
    SetShown(CompletedUI, true);
  } else if (data->isCompleted) {
    SetShown(ClaimUI, true);
    if (claimButton) SetClick(*claimButton, this, [this] { (void)ClaimReward(); });
  } else {
    SetShown(InProgressUI, true);
    // An empty progress means no new count, so the text already there is kept.
    if (progressText && !progress.empty()) progressText->SetText(progress);
  }
}

// The claim's failure handler: only logs.
void AchievementCell::ClaimFail(const Ulmar::Korvex::BackendError& error) {
  DebugUtils::LogError("ClaimAchievementReward failed: " + error.errorMessage, "Achievement");
}

// The achievement is marked claimed and moved whatever the backend answers: a failed claim only logs, and the page
// opened again shows it claimable.
engine::Task<void> AchievementCell::ClaimReward() {
  // Both are kept as local shared pointers because the cell may be given another item, or be
  // destroyed, while the backend answers. The claim then still refers to the achievement that was
  // tapped.
  const ItemPtr item = fancyCellData;
  const CellDataPtr data = DataOf(item);
  if (!data) co_return;
  // Set before the wait, so a redraw of this item in the meantime no longer offers the claim.
  data->claimed = true;
  engine::Ref<AchievementCell> self(this);
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance())
    co_await backend->ClaimAchievementReward({data->taskStaticData->taskId}, &AchievementCell::ClaimFail);
  // Only the redraw needs the cell. The callback below runs even if the cell is gone, and the
  // page's own callback checks that the page still exists.
  if (self) RenewCellState("");
  if (data->onClaimAction) data->onClaimAction(item);
}

// ---- A category of the carousel --------------------------------------------------------------------------------

// A tap asks the carousel to bring the card to the middle. Each scroll starts by refreshing the cards, and the
// card that is selected and already in the middle then opens its category.
void AchievementCategoryScrollBtn::Initialize() {
  SetVisible(true);
  if (!button) return;
  button->clicked.Add(this, [this] {
    auto* carousel = dynamic_cast<QvCellScrollView*>(View());
    // The index is read at the tap and not captured, since a reused card can stand for another
    // category by then.
    if (carousel && carousel->ScrollContext().OnCellClicked) carousel->ScrollContext().OnCellClicked(Index());
  });
}

void AchievementCategoryScrollBtn::UpdateContent(int index) {
  const CategoryPtr data = CategoryOf(Item<CategoryItem>());
  // The sprite is set only when the card receives different data; the opening check below runs on
  // every refresh.
  if (data && data != _data) {
    _data = data;
    if (cellImg) cellImg->sprite = _data->cellSprite;
  }
  auto* carousel = dynamic_cast<QvCellScrollView*>(View());
  // Opening needs both conditions: the card is the selected one and it stands in the middle. A
  // card at the side that is tapped is first scrolled in and does not open on that refresh.
  if (_data && carousel && carousel->ScrollContext().SelectedIndex == index && Approximately(currentPosition, 0.5f) &&
      _data->onButtonClick) {
    _data->onButtonClick(index);
  }
}

// The carousel gives the card's place along its path, with 0.5 as the middle, and the scroll
// animation is posed from it. The value is stored for UpdateContent and for OnEnable.
void AchievementCategoryScrollBtn::UpdatePosition(float position) {
  currentPosition = position;
  // The position is passed as the animation's normalized time, so 0.5 shows its halfway pose. The
  // speed of zero set at the end holds that pose, leaving movement to the scrolling alone.
  if (animator && animator->IsActiveAndEnabled()) animator->Play(AnimatorHash::Scroll, -1, position);
  if (Approximately(currentPosition, 0.5f) && _data && _data->onScrollValueChange) {
    _data->onScrollValueChange(Index());
  }
  if (animator) animator->speed = 0;
}

void AchievementCategoryScrollBtn::OnEnable() {
  // The animation is not posed while the animator is inactive, so the last position is applied
  // again when the card comes back.
  UpdatePosition(currentPosition);
}

// ---- The page --------------------------------------------------------------------------------------------------

void Achievement_View_V2::Setup(ViewData obj) {
  View::Setup(obj);
  // Running totals are gathered anew for each opening. The main page is shown before the list,
  // tabs and carousel are filled.
  accumulatedDict.clear();
  BackCategoryPage();
  SetupList();
  SetupTabs();
  SetupCategories();
}

void Achievement_View_V2::SetupList() {
  // The tasks to show come from one static quest, the one mapped to the achievement type. If it is
  // missing, the list stays empty and the counter reads "0/0".
  const auto* quest =
      GameState::CurrentPool().StaticQuest().Find(PC::QuestTypeIDMapping.at(PC::QuestType::Achievement));
  const auto& quests = GameState::CurrentPlayer().QuestAchievement();
  if (quests) {
    // Totals are indexed by achievement type and records by task id, which gives the task loop
    // below its two lookups.
    for (const auto& total : quests->accumulatedRecords) {
      if (total) accumulatedDict[total->achievementType] = total;
    }
    for (const auto& record : quests->achievementRecords) {
      if (record) achievementRecordDict[record->taskId] = record;
    }
  }
  std::vector<ItemPtr> claimable, inProgress, claimed;
  const std::string icon = achievementCategorySprite.empty() ? std::string() : achievementCategorySprite.front();
  if (quest && *quest) {
    for (const std::string& taskId : (*quest)->taskList) {
      const auto* task = GameState::CurrentPool().StaticQuestTask().Find(taskId);
      // A task id without static data is left out of the list and of the counts.
      if (!task || !*task) continue;
      auto data = std::make_shared<AchievementCellData>();
      data->taskStaticData = *task;
      data->TypeIcon = icon;
      const int32_t target = (*task)->targetAmount;
      // The task's own record first; without one, the running total of its kind, which is never claimed.
      if (const auto found = achievementRecordDict.find(taskId); found != achievementRecordDict.end()) {
        // Reaching the target is enough: 50 of 50 is completed, and so is 60 of 50. Whether the
        // reward was taken is read separately from the presence of completeData.
        data->isCompleted = found->second->currentAmount >= target;
        data->claimed = found->second->completeData.has_value();
        data->progress = engine::Format("{0} / {1}", found->second->currentAmount, target);
      } else if (const auto total = accumulatedDict.find((*task)->achievementType); total != accumulatedDict.end()) {
        data->isCompleted = total->second->accumulatedAmount >= target;
        data->progress = engine::Format("{0} / {1}", total->second->accumulatedAmount, target);
      } else {
        // With neither a record nor a total the task counts as untouched and stays in progress,
        // the default state of its data.
        data->progress = engine::Format("0/{0}", target);
      }
      // The callback lives in the item's data, which a running claim can hold longer than the page
      // exists, so it takes a checked reference instead of a bare this.
      engine::Ref<Achievement_View_V2> self(this);
      data->onClaimAction = [self](const ItemPtr& item) {
        if (self) self->AfterClaimReward(item);
      };
      auto item = std::make_shared<ScrollCellData>(std::any(data));
      // Three groups that keep the quest's order within themselves: claimable, in progress,
      // claimed.
      if (data->isCompleted && !data->claimed) {
        claimable.push_back(item);
      } else if (!data->isCompleted) {
        inProgress.push_back(item);
      } else {
        claimed.push_back(item);
      }
    }
  }
  // Claimable ones go to the top and claimed ones to the bottom. AfterClaimReward keeps to this
  // order by moving a claimed item to the very end.
  achievementTask = claimable;
  achievementTask.insert(achievementTask.end(), inProgress.begin(), inProgress.end());
  achievementTask.insert(achievementTask.end(), claimed.begin(), claimed.end());
  if (unlockedAmountTmp) {
    // Despite the label's name, the first number counts rewards waiting to be claimed: 3
    // claimable, 5 in progress and 2 claimed show "3/10".
    unlockedAmountTmp->SetText(std::to_string(claimable.size()) + "/" + std::to_string(achievementTask.size()));
  }
  for (const auto& label : {glodTrophyTmp, sliverTrophyTmp, bronzeTrophyTmp}) {
    if (label) label->SetText("0");
  }
  // Copies pointers and not achievements, so a claim marked through one list shows in the other.
  cellDatas = achievementTask;
  ShowList();
}

void Achievement_View_V2::SetupTabs() {
  for (size_t i = 0; i < categoryTabs.size(); ++i) {
    if (!categoryTabs[i]) continue;
    const int index = static_cast<int>(i);
    categoryTabs[i]->changed.Add(this, [this, index](bool on) {
      // Only the tab being switched on acts. The tab that goes off also reports a change, and
      // reacting to it would filter the list a second time.
      if (on) ChangeAchievementCategory(index);
    });
  }
}

void Achievement_View_V2::SetupCategories() {
  std::vector<CategoryItem> buttons;
  // The template is looked up once and gives a dot for each category. Without the template or its
  // container the cards still work and no dots are made.
  auto dot = engine::Template::Find(dotTemplate);
  for (const std::string& sprite : categoryCellSprite) {
    auto data = std::make_shared<AchievementCategoryBtnData>();
    data->cellSprite = sprite;
    data->onButtonClick = [this](int index) { OnCategoryBtnClick(index); };
    data->onScrollValueChange = [this](int index) { UpdateCategoryDot(index); };
    buttons.emplace_back(std::any(data));
    if (engine::Node* made = dot && dotContain ? dot->Instantiate(dotContain.Get()) : nullptr) {
      made->localScale = {1, 1, 1};
      made->localPosition = {0, 0, 0};
      made->SetActive(true);
      // Dots are appended in card order, because UpdateCategoryDot matches a dot to a card by
      // position.
      if (auto* image = made->GetComponent<engine::ui::Image>()) dotImgs.emplace_back(image);
    }
  }
  if (categoryScrollView) categoryScrollView->UpdateData(std::move(buttons));
  if (ac_leftBtn) {
    ac_leftBtn->clicked.Add(this, [this] {
      if (!categoryScrollView) return;
      const int at = categoryScrollView->currentSelectIndex();
      // Wraps around at both ends: with four cards, left from card 0 goes to card 3, and right
      // from card 3 returns to card 0.
      categoryScrollView->SelectCell(at <= 0 ? categoryScrollView->cellSize() - 1 : at - 1);
    });
  }
  if (ac_rightBtn) {
    ac_rightBtn->clicked.Add(this, [this] {
      if (!categoryScrollView) return;
      const int at = categoryScrollView->currentSelectIndex();
      categoryScrollView->SelectCell(at >= categoryScrollView->cellSize() - 1 ? 0 : at + 1);
    });
  }
}

// The page's back button: the on-screen one is rebound for each page; the device's back key always goes to
// BackButtonClick.
void Achievement_View_V2::SetBackAction(std::function<void()> action) {
  if (backBtn) SetClick(*backBtn, this, UiSound::BackClick, std::move(action));
}

// Shows the card carousel with the trophies and hides the sub page. It serves both as the starting
// state in Setup and as the way back from a category.
void Achievement_View_V2::BackCategoryPage() {
  SetShown(achievementTabUI, false);
  SetShown(achievementSubMenu, false);
  SetShown(achievementMainMenu, true);
  SetShown(achievementTrophy, true);
  // On the main page the on-screen button passes the press to the shared back handling, so it acts
  // like the device's key.
  SetBackAction([] {
    if (BackButtonManager::instance) BackButtonManager::instance->OnBackButtonClicked();
  });
}

void Achievement_View_V2::OnCategoryBtnClick(int index) {
  SetShown(achievementTabUI, true);
  SetShown(achievementSubMenu, true);
  SetShown(achievementMainMenu, false);
  SetShown(achievementTrophy, false);
  // The card's index doubles as the tab's index. The filtering is not called here; it follows from
  // the tab's change handler bound in SetupTabs.
  SubPageTobTabClick(index);
  // Inside a category the on-screen button goes one step back to the cards and leaves the view
  // open.
  SetBackAction([this] { BackCategoryPage(); });
}

void Achievement_View_V2::SubPageTobTabClick(int index) {
  // A card without a matching tab opens the sub page with the tab and list as they were.
  if (index < 0 || index >= static_cast<int>(categoryTabs.size()) || !categoryTabs[static_cast<size_t>(index)]) return;
  categoryTabs[static_cast<size_t>(index)]->SetIsOn(true);
}

// The first tab shows every achievement; the others keep the recruiting ones of the list shown.
void Achievement_View_V2::ChangeAchievementCategory(int index) {
  if (index == 0) {
    // Restores the full list, including the order left by earlier claims, since AfterClaimReward
    // updates achievementTask too.
    cellDatas = achievementTask;
  } else {
    std::vector<ItemPtr> kept;
    for (const auto& item : cellDatas) {
      const auto data = DataOf(item);
      if (data && data->taskStaticData->achievementType == PC::AchievementType::Gacha) kept.push_back(item);
    }
    cellDatas = kept;
  }
  ShowList();
}

void Achievement_View_V2::UpdateCategoryDot(int selectedIndex) {
  for (size_t i = 0; i < dotImgs.size(); ++i) {
    // Two sprites are needed, index 0 for an ordinary dot and index 1 for the selected one; with
    // fewer, the dots keep their look.
    if (!dotImgs[i] || dotSprite.size() < 2) continue;
    dotImgs[i]->sprite = dotSprite[static_cast<int>(i) == selectedIndex ? 1 : 0];
  }
}

void Achievement_View_V2::AfterClaimReward(const ItemPtr& item) {
  // Finds the item by identity and moves it last while the others keep their order: claiming A in
  // A, B, C gives B, C, A. A list that lacks the item is left alone, as a filtered one may be.
  auto moveToEnd = [&item](std::vector<ItemPtr>& list) {
    const auto at = std::find(list.begin(), list.end(), item);
    if (at == list.end()) return;
    list.erase(at);
    list.push_back(item);
  };
  // Both lists are changed, so the new order holds in the list on show and after a return to the
  // first tab.
  moveToEnd(achievementTask);
  moveToEnd(cellDatas);
  ShowList();
}

void Achievement_View_V2::ShowList() {
  if (scrollView) scrollView->SetItems(cellDatas);
}

void Achievement_View_V2::BackButtonClick() {
  // Nothing is closed when the view is not among the open static views, so a repeated press after
  // closing has no effect.
  if (!ViewController::IsStaticViewExist(ViewIdentifier::Achievement_View_V2)) return;
  ViewController::CloseStaticView(
      ViewIdentifier::Achievement_View_V2,
      [] {
        // The lobby is looked up when the close callback runs, and its animation plays only if it
        // is there.
        if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
          lobby->PlayShowLobbyAnimation();
        }
      },
      true, true, true);
}

DEFINE_DESCRIPTION(AchievementCell)
DEFINE_DESCRIPTION(AchievementCategoryScrollBtn)
DEFINE_DESCRIPTION(Achievement_View_V2)
