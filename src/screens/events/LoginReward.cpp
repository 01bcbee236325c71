/*
 * Fills a login-bonus panel for its linked event and carries out claims. InitPanel finds the
 * schedule and the reward table, turns the player's claimed and claimable counts into seven day
 * states with DayStates, fills six day tiles and the grand reward from them, and starts the
 * time-left text. A click on a claimable tile or on the grand reward calls ClaimLoginReward, which
 * asks the backend, shows the rewards and passes the returned record to UpdateRewardItemState, so
 * the looks after a claim follow the same DayStates rule as at the start. Icons and the grand
 * reward's badge load on their own and appear later.
 */
#include "screens/events/LoginReward.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/assets/AssetManager.h"
#include "app/services/Timing.h"
#include "backend/PlayfabManager.h"
#include "battle/screen/hud/BattleArt.h"
#include "core/player/PlayerRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/assets/Assets.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/equipment/mythos/MD_MythosCard.h"
#include "screens/gacha_shop/DrawMachineResult.h"
#include "screens/mail/RewardPopups.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
constexpr int64_t SecondsPerDay = 86400;
// The last of these days is the grand reward: the tile loops stop at day + 1 < WeekDays, so they
// cover indexes 0 to 5, and index 6 goes to the grand-reward widgets.
constexpr int WeekDays = 7;

void Show(const engine::Ref<engine::Node>& node, bool visible) {
  if (node) node->SetActive(visible);
}

std::string Day(int day) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", day);
  return text;
}

void Log(const std::string& text) {
  DebugUtils::Log(text, "LoginBonus");
}

}  // namespace

// ---- A day --------------------------------------------------------------------------------------------------

void LoginRewardItemController::InitItem(int index, const std::string& itemId, PC::ItemType itemType, int32_t amount,
                                         int dayForDisplay, ItemState itemState, std::function<void(int)> onItemClick) {
  state = itemState;
  const bool claimable = itemState == ItemState::Claim;
  if (auto& dayText = claimable ? txtDayClaim : txtDayCheckInClaimed) dayText->SetText(Day(dayForDisplay));
  UpdateState(itemState);
  if (btnItem) btnItem->SetInteractable(claimable);
  if (txtAmount) {
    txtAmount->SetText("X" + std::to_string(amount));
    txtAmount->color = claimable ? cClaim : cCheckInClaimed;
  }
  if (imgItem) (void)LoadIcon(itemId, itemType);
  if (!btnItem) return;
  btnItem->clicked.Add(this, [this, index, onItemClick] {
    if (state == ItemState::Claim && onItemClick) onItemClick(index);
  });
}

// The icon comes when it has loaded; the filling does not wait for it.
engine::Task<void> LoginRewardItemController::LoadIcon(std::string itemId, PC::ItemType itemType) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  // The tile may be destroyed while the icon loads, so the reference is tested before the member
  // imgItem is read.
  engine::Ref<LoginRewardItemController> self(this);
  auto icon = co_await assets->GetIconByItemType(std::move(itemId), itemType);
  if (self && imgItem) imgItem->SetSprite(icon.value_or(engine::Sprite{}));
}

// Changes only which nodes are visible and, for a claimed day, the button. The amount and the icon
// stay as InitItem set them, which lets UpdateRewardItemState call this without having the reward
// at hand.
void LoginRewardItemController::UpdateState(ItemState itemState) {
  switch (itemState) {
    case ItemState::CheckInClaim:
      Show(goCheckInClaimed, true);
      Show(goClaim, false);
      Show(goOverlay, false);
      Show(goTxtAwaitCheckIn, true);
      Show(goTxtClaimed, false);
      break;
    case ItemState::Claim:
      Show(goCheckInClaimed, false);
      Show(goClaim, true);
      Show(goOverlay, false);
      break;
    case ItemState::Claimed:
      Show(goCheckInClaimed, true);
      Show(goClaim, false);
      Show(goOverlay, true);
      Show(goTxtAwaitCheckIn, false);
      Show(goTxtClaimed, true);
      // After a claim the tile is refreshed through this method alone, so the button has to be
      // switched off here.
      if (btnItem) btnItem->SetInteractable(false);
      break;
  }
}

// ---- The panel -------------------------------------------------------------------------------------------------

std::vector<LoginRewardController::ItemState> LoginRewardController::DayStates(int32_t numOfClaimed,
                                                                               int32_t numCanClaim) {
  // Days are used up in order: first the claimed ones, then the claimable, then those still
  // waiting. With 2 claimed and 1 claimable the result is two Claimed, one Claim and four
  // CheckInClaim. The result has seven entries whatever the counts: a surplus is dropped (9
  // claimed gives seven Claimed), and a count of zero or below adds nothing.
  std::vector<ItemState> states;
  for (int day = 0; day < WeekDays; ++day) {
    if (numOfClaimed >= 1) {
      states.push_back(ItemState::Claimed);
      --numOfClaimed;
    } else if (numCanClaim >= 1) {
      states.push_back(ItemState::Claim);
      --numCanClaim;
    } else {
      states.push_back(ItemState::CheckInClaim);
    }
  }
  return states;
}

void LoginRewardController::MakeInert() {
  if (canvasGroup) canvasGroup->interactable = false;
}

engine::Task<void> LoginRewardController::InitPanel(std::string, std::string linkedEventId) {
  sTimeDaysHours = LocalizationUtils::GetLocaleByTerm("Other/Time_DaysHours");
  sTimeHoursMins = LocalizationUtils::GetLocaleByTerm("Other/Time_HoursMins");
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  if (overrideConfig) co_return;
  const auto& pool = GameState::CurrentPool();
  const auto* schedule = pool.StaticLoginBonusSchedules().Find(linkedEventId);
  const auto* table = pool.StaticLoginBonus().Find(linkedEventId);
  // The table entry is a pointer of its own, so it can be found and still be null.
  if (!schedule || !table || !*table) {
    Log("Login bonus " + linkedEventId + " has no schedule or no table record.");
    MakeInert();
    co_return;
  }
  loginBonusSchedule = *schedule;
  // An ended bonus is still filled in, so the player sees the days; only input is blocked. The end
  // second already counts as over here, as it does in UpdateTimer.
  if (now >= loginBonusSchedule->endDate) MakeInert();
  loginRewardType = (*table)->loginBonusType;
  if (loginRewardType == PC::LoginBonusType::Week7) {
    const auto& days = (*table)->reward;
    // The code below indexes days up to 6 without further checks, so a table of any other length
    // stops the set-up here, before a tile is filled or the timer started.
    if (days.size() != WeekDays) {
      DebugUtils::LogError("Login bonus " + linkedEventId + " needs 7 day lists, has " + std::to_string(days.size()),
                           "LoginBonus");
      co_return;
    }
    int32_t claimed = 0, claimable = 0;
    if (const auto* record = GameState::CurrentPlayer().LoginBonus().Find(linkedEventId); record && *record) {
      claimed = (*record)->numOfClaimed;
      claimable = (*record)->numCanClaim;
    }
    const auto states = DayStates(claimed, claimable);
    // The claim names the bonus, not the day, so the tiles and the grand reward all make the same
    // request and the index a tile passes back is ignored.
    const std::string bonusId = linkedEventId;
    // Stops at the sixth day or at the last tile the layout has, whichever comes first; a day
    // without rewards keeps its tile as authored. Only the first reward of a day is displayed.
    for (size_t day = 0; day + 1 < WeekDays && day < loginRewardItemControllers.size(); ++day) {
      if (!loginRewardItemControllers[day] || days[day].empty()) continue;
      const auto& line = days[day].front();
      loginRewardItemControllers[day]->InitItem(static_cast<int>(day), line.itemId, line.itemType, line.amount,
                                                static_cast<int>(day) + 1, states[day],
                                                [this, bonusId](int) { (void)ClaimLoginReward(bonusId); });
    }
    if (!days[WeekDays - 1].empty()) {
      const auto& grand = days[WeekDays - 1].front();
      if (grand.itemType == PC::ItemType::Character) co_await InitCharacterGrandReward(grand.itemId);
      if (grand.itemType == PC::ItemType::Mythos) co_await InitMythosGrandReward(grand.itemId);
      (void)InitGrandRewardInfo(grand, states[WeekDays - 1], bonusId);
    }
  }
  UpdateTimer(now);
  StartTimer(now);
}

// The character's animated portrait, made under the holder, mirrored when the panel asks, playing its idle loop.
engine::Task<void> LoginRewardController::InitCharacterGrandReward(std::string characterId) {
  engine::Ref<LoginRewardController> self(this);
  engine::SkeletonGraphic* graphic =
      co_await QvSpineUtils::CreateCharacterPortraitSkeletonGraphic(std::move(characterId), portraitHolder.Get());
  if (!self || !graphic) co_return;
  characterPortrait = engine::Ref<engine::Node>(graphic->GetNode());
  if (flipCharacter) characterPortrait->localScale = {-1, 1, 1};
  graphic->SetAnimation("idle", true);
}

// The mythos's portrait picture on the mythos card, with the mythos's rarity.
engine::Task<void> LoginRewardController::InitMythosGrandReward(std::string mythosId) {
  std::optional<engine::Sprite> sprite;
  engine::Ref<LoginRewardController> self(this);
  if (AssetManager* assets = AssetManager::Instance()) sprite = co_await assets->GetMythosImagePortrait(mythosId);
  if (!self || !mD_MythosCard) co_return;
  mD_MythosCard->MythosCardSetUp(sprite, GeneralUtils::GetRarity(mythosId, PC::ItemType::Mythos));
}

// The arguments are taken by value because InitPanel does not wait for this task: a reference to
// its table line or its id might not last through the badge load.
engine::Task<void> LoginRewardController::InitGrandRewardInfo(Ulmar::Korvex::RewardItem grand, ItemState grandState,
                                                              std::string loginBonusId) {
  if (txtGrandRewardDay) txtGrandRewardDay->SetText(Day(WeekDays));
  // UR is the fallback for item types the switch does not name; those also leave the name label
  // untouched. Currency has a fixed SSR.
  PC::Rarity rarity = PC::Rarity::UR;
  switch (grand.itemType) {
    case PC::ItemType::Item:
    case PC::ItemType::Character:
    case PC::ItemType::Mythos:
      rarity = GeneralUtils::GetRarity(grand.itemId, grand.itemType);
      if (txtGrandRewardName) {
        txtGrandRewardName->SetText(LocalizationUtils::GetNameByItemType(grand.itemId, grand.itemType));
      }
      break;
    case PC::ItemType::Currency:
      rarity = PC::Rarity::SSR;
      if (txtGrandRewardName) txtGrandRewardName->SetText(LocalizationUtils::GetCurrencyName(grand.itemId));
      break;
    default:
      break;
  }
  if (grand.itemType == PC::ItemType::Character || grand.itemType == PC::ItemType::Mythos) {
    Show(goCharacterReward, grand.itemType == PC::ItemType::Character);
    Show(goMythos, grand.itemType == PC::ItemType::Mythos);
  }
  // The look and the click come once the rarity badge has loaded.
  engine::Ref<LoginRewardController> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    auto badge = co_await assets->GetCharacterRaritySprite(rarity, true, grand.itemType == PC::ItemType::Character);
    if (!self) co_return;
    if (imgRarity) imgRarity->SetSprite(badge.value_or(engine::Sprite{}));
  }
  UpdateGrandRewardState(grandState, true);
  if (!btnClaimGrandReward) co_return;
  btnClaimGrandReward->clicked.Add(this, [this, loginBonusId] { (void)ClaimLoginReward(loginBonusId); });
}

// withNameColour is true when InitGrandRewardInfo first fills the panel and false on the refresh
// after a claim, so the name keeps its first colour then. The button follows the state both times,
// so a claimed reward cannot be clicked again.
void LoginRewardController::UpdateGrandRewardState(ItemState grandState, bool withNameColour) {
  const bool claimable = grandState == ItemState::Claim;
  Show(goGrandRewardClaimParticle, claimable);
  Show(goStar, claimable);
  Show(goGrandRewardClaimOverlay, grandState == ItemState::Claimed);
  if (btnClaimGrandReward) btnClaimGrandReward->SetInteractable(claimable);
  if (imgGrandRewardbg) imgGrandRewardbg->sprite = claimable ? sGrandRewardClaim : sGrandRewardCheckInClaimed;
  if (withNameColour && txtGrandRewardName) txtGrandRewardName->color = claimable ? cClaim : cCheckInClaimed;
}

// ---- Time left -------------------------------------------------------------------------------------------------

void LoginRewardController::UpdateTimer(int64_t now) {
  if (!loginBonusSchedule || !txtTimeRemain) return;
  const int64_t startDate = loginBonusSchedule->startDate, endDate = loginBonusSchedule->endDate;
  if (now >= endDate) {
    txtTimeRemain->SetText("Event Ended");
    return;
  }
  if (now < startDate) {
    txtTimeRemain->SetText("Event Coming Soon");
    return;
  }
  const int64_t left = endDate - now;
  // From one day up the text gives days and hours, below that hours and minutes, with the rest cut
  // off. 200000 seconds give 2 days and 7 hours (27200 / 3600); 5400 give 1 hour and 30 minutes. %
  // and / bind equally and from the left, so the remainder is taken before the division.
  if (left >= SecondsPerDay) {
    txtTimeRemain->SetText(engine::Format(sTimeDaysHours, left / SecondsPerDay, left % SecondsPerDay / 3600));
  } else {
    txtTimeRemain->SetText(engine::Format(sTimeHoursMins, left / 3600, left % 3600 / 60));
  }
}

void LoginRewardController::StartTimer(int64_t now) {
  if (!loginBonusSchedule || now >= loginBonusSchedule->endDate) return;
  engine::Ref<LoginRewardController> self(this);
  // Schedules run to 2100: whole seconds beyond 32 bits are cut, not wrapped into the past.
  qvTimer = engine::Ref<QvTimer>(QvTimer::StartTimer(
      GetNode(), static_cast<int32_t>(std::min<int64_t>(loginBonusSchedule->endDate - now, INT32_MAX)),
      [self] {
        // The clock is read again on each call instead of counting down, so a late callback still
        // shows the right remainder.
        if (self) self->UpdateTimer(GeneralUtils::GetCurrentUnixTimestamp());
      },
      [] {}));
}

// ---- Claiming --------------------------------------------------------------------------------------------------

engine::Task<void> LoginRewardController::ClaimLoginReward(std::string loginBonusId) {
  // Runs one claim from the click to the refreshed days: ask the backend, sort the reply, show the
  // rewards, then apply the returned record. The days change only from that record and only after
  // ShowRewards has finished, so a reply without rewards leaves them as they were.
  ViewServices::Main().Play(UiSound::ConfirmClick);
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (loading) loading->ShowLitteLoading();
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  auto reply = backend ? co_await backend->ClaimLoginBonus(loginBonusId) : nullptr;
  // The layer is looked up again after the wait, because the one found before it may be gone.
  const auto dismiss = [] {
    if (LoadingLayer* still = LoadingLayer::instance.Get()) still->Dismiss();
  };
  if (!reply) co_return;  // the backend client has reported the failure
  if (!reply->rewards || reply->rewards->empty()) {
    dismiss();
    co_return;
  }
  std::vector<Ulmar::Korvex::RewardItem> shown;
  std::optional<Ulmar::Korvex::RewardItem> character;
  for (const auto& line : *reply->rewards) {
    if (line.itemType == PC::ItemType::Character) {
      character = line;
    } else {
      shown.push_back(line);
    }
  }
  dismiss();
  // Stays empty when no character came. Otherwise it holds its own copy of the reward line and a
  // reference to test, since ShowRewards may run it after the panel has gone.
  Action reveal;
  if (character) {
    engine::Ref<LoginRewardController> self(this);
    const Ulmar::Korvex::RewardItem line = *character;
    reveal = [self, line] {
      if (self) (void)self->RevealCharacter(line);
    };
  }
  co_await ShowRewards(shown, reveal);
  if (reply->updatedLoginBonus) UpdateRewardItemState(*reply->updatedLoginBonus);
}

engine::Task<void> LoginRewardController::RevealCharacter(Ulmar::Korvex::RewardItem character) {
  auto made = engine::Template::Find(drawMachineResultTemplate);
  if (!made || !drawMachineHolder) {
    Log("no reveal card for the new character " + character.itemId);
    co_return;
  }
  engine::Node* holder = drawMachineHolder.Get();
  engine::Node* node = made->Instantiate(holder);
  auto* card = node ? node->GetComponent<DrawMachineResult>() : nullptr;
  if (!card) co_return;
  // The callback may run when the card or its holder no longer exists, so it keeps references it
  // can test. It destroys the card but only hides the holder, which the next reveal uses again.
  engine::Ref<engine::Node> cardNode(node);
  engine::Ref<engine::Node> shownIn(holder);
  card->BaseSetUp([cardNode, shownIn] {
    if (cardNode) cardNode->Destroy();
    if (shownIn) shownIn->SetActive(false);
  });
  Ulmar::Korvex::GachaResponseResult line;
  line.itemId = character.itemId;
  line.itemType = character.itemType;
  line.amount = character.amount;
  const PC::Rarity rarity = GeneralUtils::GetRarity(character.itemId, character.itemType);
  // The set-up task is kept and awaited at the end, so that the holder can be made visible once
  // SetUp has been called but before it finishes.
  auto playing = card->SetUp(line, rarity, rarity, true, true, false);
  holder->SetActive(true);
  co_await std::move(playing);
}

void LoginRewardController::UpdateRewardItemState(const Ulmar::Korvex::PlayfabPlayer::LoginBonus& record) {
  if (loginRewardType != PC::LoginBonusType::Week7) return;
  // The returned counts replace the old ones entirely: going from 2 claimed and 1 claimable to 3
  // and 0 turns the third day from Claim to Claimed and leaves the other days as they were.
  const auto states = DayStates(record.numOfClaimed, record.numCanClaim);
  for (size_t day = 0; day + 1 < WeekDays && day < loginRewardItemControllers.size(); ++day) {
    if (loginRewardItemControllers[day]) loginRewardItemControllers[day]->UpdateState(states[day]);
  }
  UpdateGrandRewardState(states[WeekDays - 1], false);
}

// ---- The page ---------------------------------------------------------------------------------------------------

engine::Task<void> LoginBonus_View_V2::SetupAsync(ViewData) {
  // This view takes no data and does no set-up of its own: it ignores its argument and waits one
  // frame.
  co_await engine::NextFrame();
}

VIEW_SAMPLE(LoginBonus_View_V2, ViewIdentifier::LoginBonus_View_V2, [] { return ViewData(); })

DEFINE_DESCRIPTION(LoginRewardItemController)
DEFINE_DESCRIPTION(LoginRewardController)
DEFINE_DESCRIPTION(LoginBonus_View_V2)
