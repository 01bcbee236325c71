/*
 * Runs the quest page: a daily, a weekly and a monthly board, each with task rows, a point count,
 * a progress bar and a refresh countdown, plus a popup that previews a bonus. Quest_View_V2 hands
 * two callbacks to each board, and the board passes the task one on to its rows, so a click
 * travels from row to board to page. The page sends the claim to the backend, then feeds the reply
 * back through UpdatePoint and SetTaskComplete. The claim handlers work on the board that
 * currentPanel names, so that field must match the visible board.
 */
#include "screens/quests/Quest_View_V2.h"

#include <algorithm>

#include "app/services/Timing.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayerRecords.h"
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
#include "rules/general/GeneralUtils.h"
#include "screens/items/RewardItemController.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "screens/mail/RewardPopups.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Quests = Ulmar::Korvex::PlayfabPlayer::QuestAchievement;
using Record = Quests::RefreshableRecord;

// The result points into the given quests object and must not outlive it. An id that is none of
// the four gives null, which callers treat as no records.
const std::vector<std::shared_ptr<Record>>* RecordsOf(const Quests& quests, const std::string& questId) {
  if (questId == PC::Quest_Daily) return &quests.dailyQuestRecords;
  if (questId == PC::Quest_Weekly) return &quests.weeklyQuestRecords;
  if (questId == PC::Quest_Monthly) return &quests.monthlyQuestRecords;
  if (questId == PC::Quest_Period) return &quests.periodQuestRecords;
  return nullptr;
}

// Returns the first match and skips null entries. Null means the backend holds no record of the
// task, which the rows show as nothing done.
std::shared_ptr<Record> Find(const std::vector<std::shared_ptr<Record>>& records, const std::string& taskId) {
  for (const auto& record : records) {
    if (record && record->taskId == taskId) return record;
  }
  return nullptr;
}

std::string Text(const std::string& term) {
  return LocalizationUtils::GetLocaleByTerm(term);
}

// The task's description, with its goal put in when the text asks for it.
std::string Described(PC::AchievementType type, const std::string& goal) {
  std::string text = Text("AchievementQuest/" + EnumText(type) + "_D");
  // Only a text with the {0} marker is formatted: "Win {0} fights" with goal 10 becomes "Win 10
  // fights", while a text without the marker is shown as it is.
  if (!text.empty() && text.find("{0}") != std::string::npos) text = engine::Format(text, goal);
  return text;
}

void Show(const engine::Ref<engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

// Returns null if the template is not found, the parent is missing or the new node has no
// RewardItemController, so callers check before filling the item in.
RewardItemController* AddReward(const std::string& address, engine::Node* parent) {
  auto made = engine::Template::Find(address);
  engine::Node* node = made && parent ? made->Instantiate(parent) : nullptr;
  return node ? node->GetComponent<RewardItemController>() : nullptr;
}

}  // namespace

// ---- A task row ------------------------------------------------------------------------------------------------

void QuestSlotController::InitItem(const std::string& questId, const std::string& questTaskId,
                                   std::function<void(const std::string&, int32_t)> onClaimClick) {
  const auto* task = GameState::CurrentPool().StaticQuestTask().Find(questTaskId);
  // Both the table entry and the pointer stored in it can be null. Either way the row is left
  // unfilled and its claim button gets no handler.
  if (!task || !*task) return;
  questTaskStaticData = *task;
  const auto& quests = GameState::CurrentPlayer().QuestAchievement();
  const auto* records = quests ? RecordsOf(*quests, questId) : nullptr;
  if (!records) {
    DebugUtils::Log("quest row of an unknown quest: " + questTaskId, "Quest", DebugUtils::LogLevel::Debug);
    return;
  }
  const auto& data = *questTaskStaticData;
  if (txtQuest) txtQuest->SetText(Described(data.achievementType, std::to_string(data.targetAmount)));
  if (txtPoint) txtPoint->SetText(engine::Format("{0}P", data.point));
  for (const auto& line : data.reward) {
    if (RewardItemController* item = AddReward(rewardItemTemplate, rewards.Get())) {
      item->InitRewardItem(line.itemId, line.itemType, GeneralUtils::GetRewardRarity(line.itemId, line.itemType));
      item->SetAmoung(line.amount);
    }
  }
  // A task the backend has no record of yet is under way at nothing done.
  const auto record = Find(*records, questTaskId);
  // Completion is tested before the amount, because a claimed task has usually reached its goal as
  // well. With a goal of 10, a record at 10 with completeData is Completed, one at 10 without it
  // is Claim, and one at 4 is InProgress and shows "4/10". The progress text is written in that
  // last case only.
  const int64_t done = record ? record->currentAmount : 0;
  QuestTaskState state = QuestTaskState::InProgress;
  if (record && record->completeData) {
    state = QuestTaskState::Completed;
  } else if (done >= data.targetAmount) {
    state = QuestTaskState::Claim;
  } else if (txtProgress) {
    txtProgress->SetText(engine::Format("{0}/{1}", done, data.targetAmount));
  }
  SetTaskState(state);
  if (btnClaim) {
    // The point value is copied out so that the click handler, which runs long after InitItem has
    // returned, holds no reference to the local data.
    const int32_t point = data.point;
    btnClaim->clicked.Add(this, [onClaimClick, questTaskId, point] {
      if (onClaimClick) onClaimClick(questTaskId, point);
    });
  }
}

void QuestSlotController::SetTaskState(QuestTaskState state) {
  // A repeated state is skipped, so marking a task complete twice is harmless. For the other
  // states exactly one of the three nodes is switched on; None only changes the recorded state.
  if (state == currentState) return;
  switch (state) {
    case QuestTaskState::Completed:
      Show(goInProgress, false);
      Show(goClaim, false);
      Show(goCompleted, true);
      if (txtCompleted) txtCompleted->color = cComplete;
      break;
    case QuestTaskState::Claim:
      Show(goInProgress, false);
      Show(goClaim, true);
      Show(goCompleted, false);
      break;
    case QuestTaskState::InProgress:
      Show(goInProgress, true);
      Show(goClaim, false);
      Show(goCompleted, false);
      break;
    case QuestTaskState::None:
      break;
  }
  currentState = state;
}

// ---- A board ---------------------------------------------------------------------------------------------------

engine::Task<void> QuestTypeController::InitPanel(
    std::string questId, std::function<void(const std::string&)> onBonusRewardClick,
    std::function<void(const std::string&, const std::string&, int32_t)> onQuestTaskRewardClick) {
  // The time is read once, so the refresh moment and the timer length below are worked out from
  // the same instant.
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  const auto* quest = GameState::CurrentPool().StaticQuest().Find(questId);
  if (!quest || !*quest) co_return;
  questStaticData = *quest;
  const auto& data = *questStaticData;
  auto made = engine::Template::Find(questSlotTemplate);
  for (const std::string& taskId : data.taskList) {
    // A task the task table lacks gets no row.
    if (!GameState::CurrentPool().StaticQuestTask().Find(taskId)) continue;
    engine::Node* row = made && questContent ? made->Instantiate(questContent.Get()) : nullptr;
    auto* slot = row ? row->GetComponent<QuestSlotController>() : nullptr;
    if (!slot) continue;
    // The row knows only its task, so the board adds its own quest id before passing the click on
    // to the page.
    slot->InitItem(questId, taskId, [onQuestTaskRewardClick, questId](const std::string& task, int32_t point) {
      if (onQuestTaskRewardClick) onQuestTaskRewardClick(questId, task, point);
    });
    // Kept by task id so that a claim reply can find the row again and claim-all can collect the
    // rows that are ready.
    questSlotControllerDict.insert_or_assign(taskId, engine::Ref<QuestSlotController>(slot));
  }
  if (txtMaxPoints) txtMaxPoints->SetText("/" + std::to_string(data.bonusPointsRequired));
  const auto& quests = GameState::CurrentPlayer().QuestAchievement();
  // Stays true for the daily, weekly and monthly quests, which have points and a refresh time. Any
  // other id gets rows and a bonus button but no countdown; the period quest is an expected case
  // of this and is not logged.
  bool counted = true;
  if (questId == PC::Quest_Daily) {
    nextRefreshAt =
        GeneralUtils::GetUnixTimeInNextDay(GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(data.startAtTime, now));
    currentPoints = quests ? quests->dailyRewardBonusPoint : 0;
  } else if (questId == PC::Quest_Weekly) {
    // The weekday must lie in 0 to 6. A missing or outside value, such as 7, falls back to 1.
    const int weekday = data.startOfWeek && *data.startOfWeek >= 0 && *data.startOfWeek <= 6 ? *data.startOfWeek : 1;
    nextRefreshAt = GeneralUtils::GetUnixTimeInNextWeek(data.startAtTime, weekday, now);
    currentPoints = quests ? quests->weeklyRewardBonusPoint : 0;
  } else if (questId == PC::Quest_Monthly) {
    nextRefreshAt = GeneralUtils::GetUnixTimeInNextMonth(data.startAtTime, data.daysInMonth.value_or(1), now);
    currentPoints = quests ? quests->monthlyRewardBonusPoint : 0;
  } else {
    counted = false;
    if (questId != PC::Quest_Period) {
      DebugUtils::Log("quest board of an unknown quest: " + questId, "Quest", DebugUtils::LogLevel::Debug);
    }
  }
  if (counted) {
    // Writes the countdown at once, so the label does not wait for the first tick of the timer
    // started below.
    OnTimerElapse();
    ShowPoints();
  }
  UpdateProgressBar();
  if (btnBox) {
    btnBox->clicked.Add(this, [onBonusRewardClick, questId] {
      if (onBonusRewardClick) onBonusRewardClick(questId);
    });
  }
  if (counted) {
    engine::Ref<QuestTypeController> self(this);
    // The length is cut off at zero, since a refresh time already past would give a negative one.
    // The callbacks hold a Ref and test it, because the board may be gone when the timer fires.
    qvTimer = engine::Ref<QvTimer>(QvTimer::StartTimer(
        GetNode(), static_cast<int32_t>(std::max<int64_t>(0, nextRefreshAt - now)),
        [self] {
          if (self) self->OnTimerElapse();
        },
        [self] {
          if (self) self->OnTimerComplete();
        }));
  }
}

// The points are a change, not a new total. Adding can only enable the box and subtracting can
// only disable it: with 100 required, 80 plus 30 gives 110 and enables it, and taking 100 away
// leaves 10 and disables it. Any other modify type leaves the board as it was.
void QuestTypeController::UpdatePoint(int32_t points, PC::ModifyType modifyType) {
  const int32_t required = questStaticData ? questStaticData->bonusPointsRequired : 0;
  if (modifyType == PC::ModifyType::Subtract) {
    currentPoints -= points;
    ShowPoints();
    UpdateProgressBar();
    if (currentPoints < required && btnBox) btnBox->interactable = false;
  } else if (modifyType == PC::ModifyType::Add) {
    currentPoints += points;
    ShowPoints();
    UpdateProgressBar();
    if (currentPoints >= required && btnBox) btnBox->interactable = true;
  }
}

void QuestTypeController::UpdateProgressBar() {
  if (!imgCircleBar) return;
  const int32_t required = questStaticData ? questStaticData->bonusPointsRequired : 0;
  // Handles the cases that must not reach the division: no points shows an empty bar, and points
  // with no positive requirement show a full one.
  if (currentPoints == 0 || required <= 0) {
    imgCircleBar->fillAmount = currentPoints == 0 ? 0.0f : 1.0f;
  } else {
    // The casts keep this from being an integer division, which would drop the fraction: 30 of 120
    // fills 0.25. Points beyond the requirement, such as 150 of 120, stop at 1.
    imgCircleBar->fillAmount = std::min(1.0f, static_cast<float>(currentPoints) / static_cast<float>(required));
  }
}

// Reads the state held by the rows, not the player's records, so a row that SetTaskComplete has
// changed is left out of the next claim-all.
std::vector<std::string> QuestTypeController::GetAllTaskIdsInClaimState() const {
  std::vector<std::string> ids;
  for (const auto& [id, slot] : questSlotControllerDict) {
    if (slot && slot->currentState == QuestSlotController::QuestTaskState::Claim) ids.push_back(id);
  }
  return ids;
}

void QuestTypeController::SetTaskComplete(const std::string& taskId) {
  // An id without a row on this board is ignored, so the ids of a reply can be passed in
  // unfiltered.
  if (const auto* slot = questSlotControllerDict.Find(taskId); slot && *slot) {
    (*slot)->SetTaskState(QuestSlotController::QuestTaskState::Completed);
  }
}

void QuestTypeController::OnTimerElapse() {
  if (txtRefreshIn) {
    // The remaining time is worked out from the clock on each call, not counted down, so missed or
    // late ticks cause no drift.
    txtRefreshIn->SetText(
        GeneralUtils::GetTimeDifferentInHHMMSSFormat(GeneralUtils::GetCurrentUnixTimestamp(), nextRefreshAt, false));
  }
}

void QuestTypeController::OnEnable() {
  // A board is inactive while another tab is open, so its label is redrawn when it returns. Before
  // InitPanel has started the timer there is no refresh time to show, and nothing happens.
  if (qvTimer && nextRefreshAt > 0) OnTimerElapse();
}

void QuestTypeController::ShowPoints() {
  if (txtCurPoints) txtCurPoints->SetText(std::to_string(currentPoints));
}

// ---- The page --------------------------------------------------------------------------------------------------

// The open data names a board, but the page always starts on the daily one.
engine::Task<void> Quest_View_V2::SetupAsync(ViewData) {
  co_await InitPanel();
}

engine::Task<void> Quest_View_V2::InitPanel() {
  // The callbacks are stored in the boards' buttons and may be called late, so they hold a Ref to
  // the page and test it instead of using a bare pointer.
  engine::Ref<Quest_View_V2> self(this);
  auto bonus = [self](const std::string& questId) {
    if (self) (void)self->OnQuestBonusItemClick(questId);
  };
  auto claim = [self](const std::string& questId, const std::string& taskId, int32_t point) {
    if (self) (void)self->OnQuestTaskRewardClick(questId, taskId, point);
  };
  if (dailyQuestController) (void)dailyQuestController->InitPanel(PC::Quest_Daily, bonus, claim);
  if (weeklyQuestController) (void)weeklyQuestController->InitPanel(PC::Quest_Weekly, bonus, claim);
  if (monthlyQuestController) (void)monthlyQuestController->InitPanel(PC::Quest_Monthly, bonus, claim);
  if (btnDaily)
    btnDaily->changed.Add(this, [this](bool on) {
      // The toggle reports both on and off. Only the one being switched on may choose the board.
      if (on) OnBtnDailyClick();
    });
  if (btnWeekly)
    btnWeekly->changed.Add(this, [this](bool on) {
      if (on) OnBtnWeeklyClick();
    });
  if (btnMonthly)
    btnMonthly->changed.Add(this, [this](bool on) {
      if (on) OnBtnMonthlyClick();
    });
  if (btnClaimAll) btnClaimAll->clicked.Add(this, [this] { (void)OnClaimAllClick(); });
  SwitchPanel(QuestPanel::Daily);
  co_await engine::NextFrame();
}

void Quest_View_V2::BackButtonClick() {
  ViewController::CloseStaticView(
      ViewIdentifier::Quest_View_V2,
      [] {
        // Runs as the callback of the close request; the lobby plays its show animation only if
        // its view can be found.
        if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
          lobby->PlayShowLobbyAnimation();
        }
      },
      true, true, true);
  AnimationView::BackButtonClick();
}

void Quest_View_V2::SwitchPanel(QuestPanel toPanel) {
  // Choosing the open board again does nothing, and None is refused, so once a board has been
  // opened currentPanel keeps naming one.
  if (toPanel == currentPanel || toPanel == QuestPanel::None) return;
  const std::pair<QuestPanel, QuestTypeController*> panels[] = {{QuestPanel::Daily, dailyQuestController.Get()},
                                                                {QuestPanel::Weekly, weeklyQuestController.Get()},
                                                                {QuestPanel::Monthly, monthlyQuestController.Get()}};
  for (const auto& [kind, panel] : panels) {
    // Switches the chosen board on and the others off in one pass, which leaves no two boards
    // visible together.
    if (panel) panel->GetNode()->SetActive(kind == toPanel);
  }
  currentPanel = toPanel;
}

// The result is null before the first SwitchPanel has set a board and also when the board's
// reference is unset, so the claim handlers check it.
QuestTypeController* Quest_View_V2::CurrentController() const {
  switch (currentPanel) {
    case QuestPanel::Daily:
      return dailyQuestController.Get();
    case QuestPanel::Weekly:
      return weeklyQuestController.Get();
    case QuestPanel::Monthly:
      return monthlyQuestController.Get();
    case QuestPanel::None:
      break;
  }
  return nullptr;
}

namespace {

// The points a claim reply gives the board of a period, and the tasks it marks there.
const std::optional<int32_t>& PointsFor(const Ulmar::Korvex::ClaimQuestPointsResponse& reply,
                                        Quest_View_V2::QuestPanel panel) {
  // The result refers into the reply, which must stay alive while it is used. The optional is
  // empty when the reply carries no points for that period. Daily is the default case, here and in
  // the two functions below.
  switch (panel) {
    case Quest_View_V2::QuestPanel::Weekly:
      return reply.claimedWeeklyQuestRewardPoint;
    case Quest_View_V2::QuestPanel::Monthly:
      return reply.claimedMonthlyQuestRewardPoint;
    default:
      return reply.claimedDailyQuestRewardPoint;
  }
}

const Ulmar::Korvex::ValueList<Record>& ClaimedFor(const Ulmar::Korvex::ClaimQuestPointsResponse& reply,
                                                   Quest_View_V2::QuestPanel panel) {
  switch (panel) {
    case Quest_View_V2::QuestPanel::Weekly:
      return reply.claimedWeeklyQuests;
    case Quest_View_V2::QuestPanel::Monthly:
      return reply.claimedMonthlyQuests;
    default:
      return reply.claimedDailyQuests;
  }
}

const char* QuestIdOf(Quest_View_V2::QuestPanel panel) {
  switch (panel) {
    case Quest_View_V2::QuestPanel::Weekly:
      return PC::Quest_Weekly.c_str();
    case Quest_View_V2::QuestPanel::Monthly:
      return PC::Quest_Monthly.c_str();
    default:
      return PC::Quest_Daily.c_str();
  }
}

}  // namespace

// The quest id and the point value of the row are not used: the board comes from currentPanel and
// the points from the reply. The task id is taken by value, since the coroutine still needs it
// after the wait.
engine::Task<void> Quest_View_V2::OnQuestTaskRewardClick(std::string, std::string questTaskId, int32_t) {
  // Remembered before the wait, because the player can switch tabs while the claim is under way.
  // The reply must still be applied to the board that was clicked.
  const QuestPanel panel = currentPanel;
  engine::Ref<QuestTypeController> board(CurrentController());
  if (!board) co_return;
  const auto& quests = GameState::CurrentPlayer().QuestAchievement();
  const auto* records = quests ? RecordsOf(*quests, QuestIdOf(panel)) : nullptr;
  const auto record = records ? Find(*records, questTaskId) : nullptr;
  const auto* task = GameState::CurrentPool().StaticQuestTask().Find(questTaskId);
  // No request is sent unless the player has a record of the task and its amount has reached the
  // goal.
  if (!record || !task || !*task || record->currentAmount < (*task)->targetAmount) co_return;
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!backend) co_return;
  auto reply = co_await backend->ClaimQuestPoints({questTaskId});
  if (!reply) co_return;
  // The board is tested again because it may have been destroyed during the wait. The row is
  // marked together with the points, so both change or neither does.
  if (const auto& points = PointsFor(*reply, panel); points && board) {
    board->UpdatePoint(*points, PC::ModifyType::Add);
    board->SetTaskComplete(questTaskId);
  }
  // Comes last, so the board already shows the new points while the rewards are on screen.
  if (reply->rewards && !reply->rewards->empty()) co_await ShowRewards(*reply->rewards);
}

engine::Task<void> Quest_View_V2::OnClaimAllClick() {
  const QuestPanel panel = currentPanel;
  engine::Ref<QuestTypeController> board(CurrentController());
  if (!board) co_return;
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!backend) co_return;
  // Sends all ready tasks of the open board in one request.
  auto reply = co_await backend->ClaimQuestPoints(board->GetAllTaskIdsInClaimState());
  if (!reply || !board) co_return;
  // The reply's points are added once for the whole batch. The rows to mark come from the reply's
  // list, not from the ids that were sent, so a task the backend did not accept stays claimable.
  if (const auto& points = PointsFor(*reply, panel)) board->UpdatePoint(*points, PC::ModifyType::Add);
  if (const auto& claimed = ClaimedFor(*reply, panel)) {
    for (const auto& record : *claimed) board->SetTaskComplete(record.taskId);
  }
}

engine::Task<void> Quest_View_V2::OnQuestBonusItemClick(std::string questId) {
  engine::Ref<QuestTypeController> board(CurrentController());
  if (!board || !board->questStaticData) co_return;
  // The same button claims or previews. With 100 points required, a board at 120 sends a claim,
  // and if the reply reports 100 points used it is left with 20; a board at 80 opens the preview
  // popup instead.
  if (board->currentPoints >= board->questStaticData->bonusPointsRequired) {
    auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
    if (!backend) co_return;
    auto reply = co_await backend->ClaimQuestBonusReward(questId);
    if (!reply) co_return;
    // The amount taken off is the one the backend reports. If there is no reply the handler has
    // already returned and the points stay as they were.
    if (reply->pointUsed && board) board->UpdatePoint(*reply->pointUsed, PC::ModifyType::Subtract);
    if (reply->rewards && !reply->rewards->empty()) co_await ShowRewards(*reply->rewards);
    co_return;
  }
  (void)ViewController::ShowPopupView(
      ViewIdentifier::QuestReward_PopupView_V2,
      QuestReward_PopupView_V2::QuestReward_PopupView_V2_data{board->questStaticData->bonusRewards});
}

// ---- The bonus preview -----------------------------------------------------------------------------------------

void QuestReward_PopupView_V2::Setup(ViewData obj) {
  View::Setup(obj);
  // The pointer form of any_cast gives null on empty or foreign data instead of throwing. The
  // popup then has nothing to show and closes itself.
  if (const auto* data = std::any_cast<QuestReward_PopupView_V2_data>(&obj)) {
    InitPanel(*data);
    return;
  }
  ViewController::ClosePopupView(ViewIdentifier::QuestReward_PopupView_V2);
}

void QuestReward_PopupView_V2::InitPanel(const QuestReward_PopupView_V2_data& data) {
  for (const auto& line : data.rewards) {
    RewardItemController* item = AddReward(rewardItemTemplate, rewardItemContent.Get());
    if (!item) continue;
    // R is the starting value and stays for the types the switch does not name. Items and mythos
    // are looked up by id through two different helpers, while currency and gear are shown as SSR
    // whatever their id.
    PC::Rarity rarity = PC::Rarity::R;
    switch (line.itemType) {
      case PC::ItemType::Item:
        rarity = GeneralUtils::GetRewardRarity(line.itemId, line.itemType);
        break;
      case PC::ItemType::Mythos:
        rarity = GeneralUtils::GetRarity(line.itemId, line.itemType);
        break;
      case PC::ItemType::Currency:
      case PC::ItemType::Gear:
        rarity = PC::Rarity::SSR;
        break;
      default:
        break;
    }
    item->InitRewardItem(line.itemId, line.itemType, rarity);
    item->SetAmoung(line.amount);
  }
}

void QuestReward_PopupView_V2::BackButtonClick() {
  View::BackButtonClick();
  ViewController::ClosePopupView(ViewIdentifier::QuestReward_PopupView_V2);
}

// The bonus of the first daily quest that has one.
VIEW_SAMPLE(QuestReward_PopupView_V2, ViewIdentifier::QuestReward_PopupView_V2, [] {
  // Takes the first quest in the pool's order that has a bonus list, without looking at its
  // period. If none has one, the empty data makes Setup close the popup.
  for (const auto& [id, quest] : GameState::CurrentPool().StaticQuest()) {
    if (quest && !quest->bonusRewards.empty())
      return ViewData(QuestReward_PopupView_V2::QuestReward_PopupView_V2_data{quest->bonusRewards});
  }
  return ViewData();
})

DEFINE_DESCRIPTION(QuestSlotController)
DEFINE_DESCRIPTION(QuestTypeController)
DEFINE_DESCRIPTION(Quest_View_V2)
DEFINE_DESCRIPTION(QuestReward_PopupView_V2)
