/*
 * Runs the dispatch mission board: it shows the missions as cards, lets the player choose one with
 * its characters, and sends deploy, claim and refresh requests to the backend. InitPanel gathers
 * the child widgets and builds missionStateDict, the table that the team counter and the refresh
 * request use. Choosing a card rebuilds three tables keyed by character id, for the pick state,
 * the slot and the bonus icon, so that one click can update all of them. Deploying reads the picks
 * back from the first table. The tables must be cleared before they are filled for another
 * mission.
 */
#include "screens/dispatch/DispatchMission_View_V2.h"

#include <algorithm>
#include <climits>

#include "app/assets/AssetManager.h"
#include "app/services/Timing.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/items/RewardItemController.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "screens/mail/RewardPopups.h"
#include "screens/missions/Mission_View_V2.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/panels/Panels.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Mission = DispatchMissionListItemController::Mission;
using Info = Ulmar::Korvex::StaticData::DispatchMissionInfoStaticData;
// BoardSize caps the cards that InitPanel fills, and SlotCount caps both the character slots and
// the bonus icons, which are matched by index.
constexpr size_t BoardSize = 5, SlotCount = 3;
constexpr int64_t SecondsPerDay = 86400;

// Gives null for an id missing from the static data as well as for an empty entry, so callers test
// one pointer.
const Info* InfoOf(const std::string& id) {
  const auto* found = GameState::CurrentPool().StaticDispatchMissionInfos().Find(id);
  return found && *found ? found->get() : nullptr;
}

const Ulmar::Korvex::StaticData::DispatchMissionStaticData* Rules() {
  return GameState::CurrentPool().StaticDispatchMissions().get();
}

// Keeps the order of the children but skips those without the component, so an index in the result
// counts matching children and may differ from the child's position in the parent.
template <class T>
std::vector<engine::Ref<T>> ChildComponents(const engine::Ref<engine::Node>& parent) {
  std::vector<engine::Ref<T>> found;
  if (!parent) return found;
  for (const auto& child : parent->Children()) {
    if (auto* component = child->GetComponent<T>()) found.emplace_back(component);
  }
  return found;
}

// Looks at the player's mission records, not at the picks on screen. A finished mission that is
// still on the board keeps its characters busy until its record is replaced.
bool OnAnyMission(const std::string& characterId) {
  const auto& board = GameState::CurrentPlayer().DispatchMission();
  if (!board) return false;
  for (const auto& mission : board->currentDispatchMissions) {
    if (std::find(mission.characterId.begin(), mission.characterId.end(), characterId) != mission.characterId.end()) {
      return true;
    }
  }
  return false;
}

bool Owns(const std::string& characterId) {
  return GameState::CurrentPlayer().Characters().contains(characterId);
}

// Switches the icon's node on in case it was hidden. The rarity passed is SSR for every reward,
// whatever the item.
void ShowReward(RewardItemController* icon, const Info::Reward& reward, bool covered) {
  if (!icon) return;
  icon->GetNode()->SetActive(true);
  icon->InitRewardItem(reward.itemId, reward.itemType, PC::Rarity::SSR);
  icon->SetAmoung(reward.amount);
  icon->EnableCover(covered);
}

void ShowEmpty(RewardItemController* icon, bool covered) {
  if (!icon) return;
  icon->GetNode()->SetActive(true);
  icon->InitEmptyRewardItem(true, false, false);
  icon->EnableCover(covered);
}

// Placed on both sides of each backend call. Closing comes before the reply is tested, so a failed
// request does not leave the loading layer up.
void Loading(bool show) {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (!loading) return;
  if (show) {
    loading->ShowLitteLoading();
  } else {
    loading->Dismiss();
  }
}

// The price's currency as the asset manager gives it.
engine::Task<void> ShowCurrencyIcon(engine::Ref<engine::ui::Image> image, std::string currencyId) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  const auto sprite = co_await assets->GetCurrencyIcon(currencyId);
  // The image may be gone after the wait, and the sprite may be missing or empty; in those cases
  // the icon shown before stays.
  if (image && sprite && *sprite) image->SetSprite(*sprite);
}

// The next automatic refresh: the latest `hour`:00 GMT+8 at or before now, plus one day.
int64_t NextAutoRefresh(int hour, int64_t now) {
  // With hour 5 at 03:00, today's 05:00 is still ahead, so it steps back to yesterday's and the
  // added day gives 05:00 today. At 05:00 exactly nothing is stepped back and the result is 05:00
  // tomorrow.
  int64_t today = GeneralUtils::GetTargetUTCUnixTimestampInGMT8(hour, now);
  if (today > now) today -= SecondsPerDay;
  return today + SecondsPerDay;
}

}  // namespace

// ---- Opening ---------------------------------------------------------------------------------------------------

DispatchMission_View_V2::DispatchMission_View_V2() = default;
DispatchMission_View_V2::~DispatchMission_View_V2() = default;

engine::Task<void> DispatchMission_View_V2::SetupAsync(ViewData obj) {
  co_await View::SetupAsync(obj);
  co_await InitPanel();
}

// Gathers the widgets and sets the two button handlers before the frame's wait, then reads the
// player's board and fills everything from it.
engine::Task<void> DispatchMission_View_V2::InitPanel() {
  missions = ChildComponents<DispatchMissionListItemController>(missionGroup);
  characters = ChildComponents<DispatchMissionSelectCharacterItemController>(characterGroup);
  normalRewards = ChildComponents<RewardItemController>(normalRewardGroup);
  bonusRewards = ChildComponents<RewardItemController>(bonusRewardGroup);
  if (btnRefresh) {
    SetClick(*btnRefresh, this, UiSound::Click, [this] { (void)OnBtnRefreshClick(); });
  }
  if (btnDeploy) {
    SetClick(*btnDeploy, this, UiSound::ConfirmClick, [this] { (void)OnBtnDeployClick(); });
  }
  co_await engine::NextFrame();
  // One clock reading serves the card states, their timers and the refresh countdown, so they
  // agree with each other.
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  const auto& board = GameState::CurrentPlayer().DispatchMission();
  if (board) {
    // The shortest of the three bounds wins: six missions on five cards fill five, and three
    // missions leave the other two cards untouched here.
    const size_t count = std::min({board->currentDispatchMissions.size(), missions.size(), BoardSize});
    for (size_t i = 0; i < count; ++i) {
      const Mission& mission = board->currentDispatchMissions[i];
      if (!missions[i]) continue;
      State state = State::Available;
      // No completion date means the mission has not been sent. With now at 1000, a date of 1600
      // is Dispatched, while 1000 or earlier is Claim, so the exact second of completion already
      // counts as done.
      if (mission.completeDate) state = *mission.completeDate > now ? State::Dispatched : State::Claim;
      missions[i]->InitItem(
          state, static_cast<int>(i),
          [this](DispatchMissionListItemController* item) { OnMissionItemClick(item->dispatchMissionState, item); },
          false);
      // Only a running mission needs a timer. A record without an enter date counts from now
      // instead.
      if (state == State::Dispatched) {
        missions[i]->StartTimer(now, *mission.completeDate, mission.enterDate.value_or(now));
        missions[i]->OnTimerElapsed();
      }
      // A mission listed twice still shows on its card, and the table records it once.
      if (!missionStateDict.contains(mission.dispatchMissionInfoId)) {
        missionStateDict.insert_or_assign(mission.dispatchMissionInfoId, state);
      }
    }
  }
  // No mission is chosen yet, so the reward icons start empty and covered; UpdateAllRewards fills
  // them on a click.
  for (auto& icon : normalRewards) ShowEmpty(icon.Get(), true);
  for (auto& icon : bonusRewards) ShowEmpty(icon.Get(), true);
  // Counts the entries of missionStateDict, so it has to follow the loop that fills them.
  UpdateTeamDispatched();
  UpdateResetRemaining();
  UpdateRefreshButton();
  const auto* rules = Rules();
  // The first listed hour is used, and a missing or empty list means midnight.
  const int hour = rules && !rules->autoRefreshWhen.empty() ? rules->autoRefreshWhen.front() : 0;
  nextAutoRefreshTime = NextAutoRefresh(hour, now);
  if (txtAutoRefreshTimeLeft) {
    txtAutoRefreshTimeLeft->SetText(GeneralUtils::GetTimeDifferentInHHMMSSFormat(now, nextAutoRefreshTime, false));
  }
  // Deploying needs a chosen mission, so the button stays off until an Available card is clicked
  // or a claim brings a new one.
  SetDeployInteractable(false);
  if (nextAutoRefreshTime > now) {
    engine::Ref<DispatchMission_View_V2> self(this);
    // The seconds are cut to the 32-bit range the timer takes. The callback reads the clock again
    // rather than counting down, so a late tick still writes the right time, and it holds a Ref
    // because the view may be gone when it runs.
    qvTimer = engine::Ref<QvTimer>(
        QvTimer::StartTimer(GetNode(), static_cast<int32_t>(std::min<int64_t>(nextAutoRefreshTime - now, INT32_MAX)),
                            [self] {
                              if (!self || !self->txtAutoRefreshTimeLeft) return;
                              self->txtAutoRefreshTimeLeft->SetText(GeneralUtils::GetTimeDifferentInHHMMSSFormat(
                                  GeneralUtils::GetCurrentUnixTimestamp(), self->nextAutoRefreshTime, true));
                            },
                            {}));
  }
  PlayEntrance();
}

// The card panels start one after another: panel 0 has no delay, panel 1 waits one
// CharacterCardShowDelay and panel 2 waits two. An empty entry still uses up its turn.
void DispatchMission_View_V2::PlayEntrance() {
  for (size_t i = 0; i < _characterCardPanel.size(); ++i) {
    if (!_characterCardPanel[i]) continue;
    _characterCardPanel[i]->fadeDuration = 0;
    _characterCardPanel[i]->startDelay = static_cast<float>(i) * CharacterCardShowDelay;
  }
  // The delegates stay in the member because Dismiss needs the same ones to hide the panels.
  // Clearing first keeps a second run from adding duplicates.
  _animationDelegates.clear();
  for (const auto& object : _animationObjects) {
    if (!object) continue;
    _animationDelegates.push_back(std::make_unique<DefaultMissionPanelDelegate>(object.Get()));
    (void)_animationDelegates.back()->ShowPanel();
  }
}

void DispatchMission_View_V2::SetDeployInteractable(bool interactable) {
  if (btnDeploy) btnDeploy->SetInteractable(interactable);
}

// ---- Picking a mission and its characters ------------------------------------------------------------------------

void DispatchMission_View_V2::OnMissionItemClick(State state, DispatchMissionListItemController* item) {
  if (!item || !item->currentDispatchMission()) return;
  // Available and Dispatched cards are both selected so that their characters and rewards can be
  // seen, but only the first turns the deploy button on. The texts and the button are set after
  // SelectItem.
  switch (state) {
    case State::Available:
      SelectItem(item);
      if (goDispatchText) goDispatchText->SetActive(false);
      SetDeployInteractable(true);
      break;
    case State::Dispatched:
      SelectItem(item);
      if (goDispatchText) goDispatchText->SetActive(true);
      SetDeployInteractable(false);
      break;
    // Claim makes its own selection and its own AutoFill, so this case returns before the shared
    // step below.
    case State::Claim:
      (void)Claim(engine::Ref<DispatchMissionListItemController>(item));
      return;
  }
  // Only a mission that can still be deployed has its preferred characters picked for it.
  if (item->dispatchMissionState == State::Available) AutoFill(item);
}

// Clicking the same card again leaves the outline alone but still rebuilds the tables, so picks
// made by hand are dropped and start again from the mission's record.
void DispatchMission_View_V2::SelectItem(DispatchMissionListItemController* item) {
  if (curSelectedMissionItem.Get() != item) {
    if (curSelectedMissionItem) curSelectedMissionItem->EnableSelectOutline(false);
    item->EnableSelectOutline(true);
    curSelectedMissionItem = engine::Ref<DispatchMissionListItemController>(item);
  }
  // The old entries belong to another choice of mission. Left in place, their Selected characters
  // would be sent along by the next deploy.
  characterStateDict = {};
  characterItemDict = {};
  bonusRewardItemDict = {};
  UpdateSelectCharacter(item);
  UpdateAllRewards(item);
}

void DispatchMission_View_V2::UpdateSelectCharacter(DispatchMissionListItemController* item) {
  const Mission* mission = item->currentDispatchMission();
  const Info* info = mission ? InfoOf(mission->dispatchMissionInfoId) : nullptr;
  const auto* rules = Rules();
  // Without rules the strict reading applies, and a character already on a mission cannot be
  // picked.
  const bool shared = rules && rules->allowSameCharacterInDifferentMissions;
  for (size_t i = 0; i < SlotCount && i < characters.size(); ++i) {
    auto& slot = characters[i];
    if (!slot) continue;
    // A mission with fewer preferred characters than slots, or one with no static data, gets blank
    // slots that are not entered in the tables.
    if (!info || info->preferCharacters.size() <= i) {
      slot->InitItem();
      continue;
    }
    const std::string& c = info->preferCharacters[i].characterId;
    SelectState state;
    // A sent mission shows who went instead of who could go: with A and C sent, a preferred B is
    // Unselected. Ownership and the sharing rule matter only before sending.
    if (mission->completeDate) {
      const auto& sent = mission->characterId;
      state = std::find(sent.begin(), sent.end(), c) != sent.end() ? SelectState::Selected : SelectState::Unselected;
    } else if (Owns(c)) {
      state = !shared && OnAnyMission(c) ? SelectState::CantSelect : SelectState::Unselected;
    } else {
      state = SelectState::CantSelect;
    }
    // The state and the slot go in under the same id, which is how a click, AutoFill and the
    // deploy find them again.
    characterStateDict.insert_or_assign(c, state);
    characterItemDict.insert_or_assign(c, slot);
    slot->InitItem(state, c, *mission, [this](const std::string& picked) { OnSelectCharacterItemClick(picked); });
  }
}

void DispatchMission_View_V2::UpdateAllRewards(DispatchMissionListItemController* item) {
  const Mission* mission = item->currentDispatchMission();
  const Info* info = mission ? InfoOf(mission->dispatchMissionInfoId) : nullptr;
  // Without static data the icons keep what they showed before.
  if (!info) return;
  const State state = item->dispatchMissionState;
  // Only the first normal reward has a place here, and it is uncovered in every state because it
  // does not depend on the characters.
  if (!normalRewards.empty()) {
    if (info->normalReward.empty()) {
      ShowEmpty(normalRewards[0].Get(), true);
    } else {
      ShowReward(normalRewards[0].Get(), info->normalReward.front(), false);
    }
  }
  for (size_t i = 0; i < SlotCount && i < bonusRewards.size(); ++i) {
    if (i < info->preferCharacters.size()) {
      const auto& prefer = info->preferCharacters[i];
      const auto& sent = mission->characterId;
      const bool went = std::find(sent.begin(), sent.end(), prefer.characterId) != sent.end();
      // A character without a bonus reward in the table keeps its slot empty.
      if (prefer.bonusReward) {
        // Before sending, each bonus is covered until its character is picked. Afterwards the
        // cover tells who went: with A and C sent out of A, B and C, only B's bonus stays covered.
        ShowReward(bonusRewards[i].Get(), *prefer.bonusReward, state == State::Available || !went);
      } else {
        ShowEmpty(bonusRewards[i].Get(), state != State::Claim);
      }
      // Also entered for an empty icon, so picking the character lifts that cover too.
      bonusRewardItemDict.insert_or_assign(prefer.characterId, bonusRewards[i]);
    } else {
      ShowEmpty(bonusRewards[i].Get(), state != State::Claim);
    }
  }
}

// Works on the tables that SelectItem or Claim has just rebuilt, so it must run after them. The
// rule can switch it off, and then the player picks by hand.
void DispatchMission_View_V2::AutoFill(DispatchMissionListItemController* item) {
  const auto* rules = Rules();
  if (!rules || !rules->autoFillSupportCharacter) return;
  const Mission* mission = item->currentDispatchMission();
  const Info* info = mission ? InfoOf(mission->dispatchMissionInfoId) : nullptr;
  if (!info) return;
  for (const auto& prefer : info->preferCharacters) {
    const std::string& c = prefer.characterId;
    // The same test as in UpdateSelectCharacter, so a character whose slot shows CantSelect is not
    // picked.
    if (!Owns(c) || (!rules->allowSameCharacterInDifferentMissions && OnAnyMission(c))) continue;
    characterStateDict.insert_or_assign(c, SelectState::Selected);
    if (auto* slot = characterItemDict.Find(c); slot && *slot) (*slot)->ChangeState(SelectState::Selected);
    if (auto* icon = bonusRewardItemDict.Find(c); icon && *icon) (*icon)->EnableCover(false);
  }
}

void DispatchMission_View_V2::OnSelectCharacterItemClick(const std::string& characterId) {
  // Find gives a pointer into the table, so changing the value through it stores the pick for the
  // deploy. Unknown ids and CantSelect characters are ignored.
  auto* state = characterStateDict.Find(characterId);
  if (!state || *state == SelectState::CantSelect) return;
  *state = *state == SelectState::Selected ? SelectState::Unselected : SelectState::Selected;
  if (auto* slot = characterItemDict.Find(characterId); slot && *slot) (*slot)->ChangeState(*state);
  if (auto* icon = bonusRewardItemDict.Find(characterId); icon && *icon) {
    (*icon)->EnableCover(*state != SelectState::Selected);
  }
}

// ---- Deploy, claim and refresh -------------------------------------------------------------------------------------

engine::Task<void> DispatchMission_View_V2::OnBtnDeployClick() {
  // The selection can move to another card during the request, so the reply is applied to the card
  // held here.
  engine::Ref<DispatchMissionListItemController> item = curSelectedMissionItem;
  if (!item || item->dispatchMissionState != State::Available || !item->currentDispatchMission()) co_return;
  std::vector<std::string> ids;
  for (const auto& [id, state] : characterStateDict) {
    if (state == SelectState::Selected) ids.push_back(id);
  }
  // Copied because the request spans a wait, during which the card's record may be replaced.
  const std::string infoId = item->currentDispatchMission()->dispatchMissionInfoId;
  // Switched off before the wait so that a second press cannot send the same mission twice.
  SetDeployInteractable(false);
  const int64_t curr = GeneralUtils::GetCurrentUnixTimestamp();
  Loading(true);
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  auto reply = backend ? co_await backend->StartDispatchMission(infoId, ids, curr) : nullptr;
  Loading(false);
  if (!reply || !item) co_return;
  // The card's record is brought up to date here, so that choosing the card again shows the sent
  // characters and the sharing rule counts them as busy.
  if (Mission* mission = item->currentDispatchMission()) {
    mission->enterDate = curr;
    mission->completeDate = reply->completeDate;
    // The sent characters belong to the record the card shows, whichever record that is now.
    mission->characterId = ids;
  }
  item->ChangeState(State::Dispatched);
  item->EnableSelectOutline(false);
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  // The clock is read again because the request took time, and the timer starts from that moment.
  item->StartTimer(now, reply->completeDate, now);
  item->OnTimerElapsed();
  if (goDispatchText) goDispatchText->SetActive(true);
  // The picks have been sent, so the slots can no longer be toggled.
  for (auto& slot : characters) {
    if (slot) slot->SetBtnInteractable(false);
  }
  missionStateDict.insert_or_assign(infoId, State::Dispatched);
  UpdateTeamDispatched();
}

engine::Task<void> DispatchMission_View_V2::Claim(engine::Ref<DispatchMissionListItemController> item) {
  // The previous card gives up its outline; the claimed one is recorded as selected just below
  // without getting one here.
  if (curSelectedMissionItem && curSelectedMissionItem.Get() != item.Get()) {
    curSelectedMissionItem->EnableSelectOutline(false);
  }
  curSelectedMissionItem = item;
  // Off from here until the rewards have been shown, so that another click cannot claim the same
  // mission during the request.
  if (item->btnDispatchMissionListItem) item->btnDispatchMissionListItem->SetInteractable(false);
  characterStateDict = {};
  characterItemDict = {};
  bonusRewardItemDict = {};
  UpdateSelectCharacter(item.Get());
  UpdateAllRewards(item.Get());
  // Copied before the request, because afterwards the card shows the new mission's record and the
  // old id would be lost for the erase below.
  const std::string oldId = item->currentDispatchMission()->dispatchMissionInfoId;
  Loading(true);
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  auto reply = backend ? co_await backend->ClaimDispatchMission(oldId) : nullptr;
  Loading(false);
  if (!item || !reply) co_return;
  // The player state now holds a fresh record for the new mission in the same slot.
  item->InitItem(
      State::Available, item->missionIndex,
      [this](DispatchMissionListItemController* card) { OnMissionItemClick(card->dispatchMissionState, card); }, true);
  // The finished mission leaves the table and its replacement comes in as Available, so the count
  // of dispatched teams falls by one.
  missionStateDict.erase(oldId);
  missionStateDict.insert_or_assign(reply->newDispatchMissionInfoId, State::Available);
  // These were filled for the claimed mission before the request and have to be rebuilt for the
  // new one.
  characterStateDict = {};
  characterItemDict = {};
  bonusRewardItemDict = {};
  UpdateSelectCharacter(item.Get());
  UpdateAllRewards(item.Get());
  UpdateTeamDispatched();
  SetDeployInteractable(true);
  if (goDispatchText) goDispatchText->SetActive(false);
  // The new mission can be deployed: its preferred characters are picked for it.
  AutoFill(item.Get());
  // Normal rewards come first and bonus rewards after them in a single popup: one normal and two
  // bonus rewards make a list of three. Either list may be absent from the reply.
  std::vector<Ulmar::Korvex::RewardItem> rewards =
      reply->normalReward.value_or(std::vector<Ulmar::Korvex::RewardItem>{});
  if (reply->bonusReward) rewards.insert(rewards.end(), reply->bonusReward->begin(), reply->bonusReward->end());
  co_await ShowRewards(rewards);
  if (!item) co_return;
  if (item->btnDispatchMissionListItem) item->btnDispatchMissionListItem->SetInteractable(true);
  SetDeployInteractable(true);
}

engine::Task<void> DispatchMission_View_V2::OnBtnRefreshClick() {
  const auto* rules = Rules();
  if (!rules || !rules->canManualRefresh) co_return;
  const auto& board = GameState::CurrentPlayer().DispatchMission();
  // Without a board or a refresh counter the cost stays 0, and the currency check is skipped.
  int32_t cost = 0;
  if (board && board->numOfManualRefresh) {
    const int32_t n = *board->numOfManualRefresh;
    // The counter holds the refreshes already done and so is the index of the next price. With
    // costs 0, 0, 50, 100 and a limit of 4, a count of 2 costs 50 and a count of 4 is refused. A
    // missing limit refuses as well.
    if (!rules->manualRefreshLimit || n >= *rules->manualRefreshLimit) co_return;
    if (n < 0 || n >= static_cast<int32_t>(rules->costForManualRefresh.size())) co_return;
    cost = rules->costForManualRefresh[static_cast<size_t>(n)];
  }
  if (cost > 0) {
    const std::string currency =
        rules->currencyIdForManualRefresh.empty() ? std::string() : rules->currencyIdForManualRefresh.front();
    if (!GeneralUtils::HasEnoughItem(currency, PC::ItemType::Currency, static_cast<float>(cost))) co_return;
  }
  Loading(true);
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  auto reply = backend ? co_await backend->ManualRefreshDispatchMission(missionStateDict) : nullptr;
  Loading(false);
  if (!reply) co_return;
  const auto refreshed = reply->manualRefreshedMissions.value_or(std::vector<Mission>{});
  // Missions that the reply does not list drop out of the table, and listed ones keep the state
  // they had.
  engine::OrderedMap<std::string, State> kept;
  for (const auto& mission : refreshed) {
    if (const State* state = missionStateDict.Find(mission.dispatchMissionInfoId)) {
      kept.insert_or_assign(mission.dispatchMissionInfoId, *state);
    }
  }
  missionStateDict = kept;
  std::vector<Mission> fresh;
  // A mission with a completion date has already been sent, so only those without one may go on
  // Available cards. A difference in size is logged and the refresh goes on.
  for (const auto& mission : refreshed) {
    if (!mission.completeDate) fresh.push_back(mission);
  }
  if (fresh.size() != refreshed.size()) {
    DebugUtils::Log("Dispatch mission in available count not match with response", "Dispatch");
  }
  // Counts through the new missions separately from the cards. With cards 0 and 3 dispatched, the
  // first three new missions go to cards 1, 2 and 4.
  size_t next = 0;
  for (size_t i = 0; i < missions.size(); ++i) {
    auto& item = missions[i];
    if (!item || item->dispatchMissionState != State::Available) continue;
    if (next >= fresh.size()) break;
    const Mission& mission = fresh[next++];
    item->InitItem(
        State::Available, item->missionIndex,
        [this](DispatchMissionListItemController* card) { OnMissionItemClick(card->dispatchMissionState, card); },
        false);
    if (missionStateDict.contains(mission.dispatchMissionInfoId)) {
      DebugUtils::Log("Mission State Dict already contains " + mission.dispatchMissionInfoId, "Dispatch");
    } else {
      missionStateDict.insert_or_assign(mission.dispatchMissionInfoId, State::Available);
    }
    // The chosen card now shows another mission, so its slots and rewards are rebuilt at once
    // instead of waiting for a click.
    if (curSelectedMissionItem.Get() == item.Get()) {
      item->EnableSelectOutline(true);
      characterStateDict = {};
      characterItemDict = {};
      bonusRewardItemDict = {};
      UpdateSelectCharacter(item.Get());
      UpdateAllRewards(item.Get());
      if (i < _characterCardPanel.size() && _characterCardPanel[i]) {
        // PlayEntrance left this panel with no fade and a staggered delay; here it should fade
        // over 0.3 and start at once.
        _characterCardPanel[i]->fadeDuration = 0.3f;
        _characterCardPanel[i]->startDelay = 0;
        _characterCardPanel[i]->ShowAnimation();
      }
    }
  }
  UpdateRefreshButton();
  UpdateResetRemaining();
}

// ---- Counters -----------------------------------------------------------------------------------------------------

void DispatchMission_View_V2::UpdateRefreshButton() {
  const auto* rules = Rules();
  if (!btnRefresh) return;
  if (!rules || !rules->canManualRefresh) {
    btnRefresh->GetNode()->SetActive(false);
    return;
  }
  const auto& costs = rules->costForManualRefresh;
  // Free refreshes are the zeros in the price list: costs of 0, 0, 50, 100 give 2, so after one
  // refresh 1 is left, and after two the price is shown.
  const int32_t free = static_cast<int32_t>(std::count(costs.begin(), costs.end(), 0));
  const auto& board = GameState::CurrentPlayer().DispatchMission();
  const std::optional<int32_t> done = board ? board->numOfManualRefresh : std::nullopt;
  const int32_t n = done.value_or(0);
  const int32_t left = done ? free - n : free;
  const auto showPrice = [&](int32_t index) {
    if (goRefreshCost) goRefreshCost->SetActive(true);
    if (imgCurrencyIcon && !rules->currencyIdForManualRefresh.empty()) {
      (void)ShowCurrencyIcon(imgCurrencyIcon, rules->currencyIdForManualRefresh.front());
    }
    // An index outside the list gives an empty text instead of reading past the prices.
    const bool inside = index >= 0 && index < static_cast<int32_t>(costs.size());
    if (txtCost) txtCost->SetText(inside ? std::to_string(costs[static_cast<size_t>(index)]) : std::string());
  };
  // Undoes the switching off from an earlier call; the last branch below switches the button off
  // again when no refresh is left.
  btnRefresh->SetInteractable(true);
  if (left >= 1) {
    if (goRefreshCost) goRefreshCost->SetActive(false);
    if (txtFreeRefreshCounter) {
      txtFreeRefreshCounter->GetNode()->SetActive(true);
      txtFreeRefreshCounter->SetText(engine::Format(sFreeRefresh, left, free));
    }
  } else if (rules->manualRefreshLimit && n < *rules->manualRefreshLimit) {
    if (txtFreeRefreshCounter) txtFreeRefreshCounter->GetNode()->SetActive(false);
    showPrice(n);
  } else {
    // Used up, or no limit is set. The next index would lie past the list when the limit equals
    // its length, so the last price paid is shown: after 4 refreshes, index 3.
    btnRefresh->SetInteractable(false);
    if (txtFreeRefreshCounter) txtFreeRefreshCounter->GetNode()->SetActive(false);
    showPrice(n - 1);
  }
}

void DispatchMission_View_V2::UpdateResetRemaining() {
  const auto* rules = Rules();
  if (!rules || !rules->canManualRefresh || rules->costForManualRefresh.empty()) {
    if (txtNumOfManualRefreshRemain) txtNumOfManualRefreshRemain->SetText("-");
    if (txtNaxNumOfManualRefreshRemain) txtNaxNumOfManualRefreshRemain->SetText("/-");
    return;
  }
  const auto& board = GameState::CurrentPlayer().DispatchMission();
  const int32_t n = board ? board->numOfManualRefresh.value_or(0) : 0;
  // The total is the length of the price list, free refreshes included: four prices and one
  // refresh done show "3" and "/4".
  const int32_t total = static_cast<int32_t>(rules->costForManualRefresh.size());
  if (txtNumOfManualRefreshRemain) txtNumOfManualRefreshRemain->SetText(std::to_string(total - n));
  if (txtNaxNumOfManualRefreshRemain) txtNaxNumOfManualRefreshRemain->SetText("/" + std::to_string(total));
}

void DispatchMission_View_V2::UpdateTeamDispatched() {
  int count = 0;
  // A finished mission still counts until it is claimed. Each comparison adds 1 or 0.
  for (const auto& [id, state] : missionStateDict) count += state == State::Dispatched || state == State::Claim;
  if (txtTeamsDispatched) txtTeamsDispatched->SetText(std::to_string(count));
}

void DispatchMission_View_V2::BackButtonClick() {
  // The lobby animation is started from the close callback, and only if the lobby view is found.
  ViewController::CloseStaticView(ViewIdentifier::DispatchMission_View_V2, [] {
    if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
      lobby->PlayShowLobbyAnimation();
    }
  });
}

void DispatchMission_View_V2::Dismiss(Action onComplete, int32_t nextViewID) {
  View::Dismiss(std::move(onComplete), nextViewID);
  // The same delegates that showed the panels hide them, without waiting for the animations to
  // end.
  for (auto& delegate : _animationDelegates) (void)delegate->HidePanel();
}

void DispatchMission_View_V2::OnDestroy() {
  // Stopped before the base class tears the view down, so the countdown does not keep running
  // after it.
  if (qvTimer) qvTimer->StopTimer();
  View::OnDestroy();
}

// Empty data is enough for a sample: the view passes it on to its base, and InitPanel reads the
// game state.
VIEW_SAMPLE(DispatchMission_View_V2, ViewIdentifier::DispatchMission_View_V2, [] { return ViewData(); })

DEFINE_DESCRIPTION(DispatchMission_View_V2)
