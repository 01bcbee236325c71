/*
 * Reads the seven-day login reply and drives the two login reward popups with their day tiles.
 * ReadSevenDayLoginData packs the reply into a three-entry list, and SevenDailyLogin_View::Setup
 * unpacks it by the same order and exact types, so the two must change together. In that popup
 * isClaimed is the gate: the first touch pays out and opens the reward popup, dismissing that
 * popup sets the flag, and only then do touch or back close the week. The daily popup builds its
 * tiles from a template and scrolls once the frame has ended. On both popups a tile's look is set
 * through its SetState.
 */
#include "legacy/screens/events/LoginRewardViews.h"

#include <algorithm>
#include <cstdio>

#include "app/saves/DeviceSaves.h"
#include "app/ui/GameBase.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/general/Common.h"
#include "screens/ScreenArt.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/popups/PopupAnimatorController.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using DailyRewardState = DailyReward_View::DailyRewardState;

const engine::Color kClaimedTint{0.5f, 0.5f, 0.5f, 1};
const engine::Color kWhite{1, 1, 1, 1};
constexpr float kShowSeconds = 0.2f;
constexpr float kHideSeconds = 0.3f;
constexpr float kStampGrowSeconds = 0.2f;
constexpr float kStampHoldSeconds = 0.6f;
// Stands in for an item id when a day holds two or more rewards and the tile shows one box for
// them all.
constexpr int kBoxItemId = -1;
constexpr int kNoQuantity = -1;

void SetShown(engine::Component* part, bool shown) {
  if (part) part->GetNode()->SetActive(shown);
}

std::vector<RewardData> ReadDayRewards(const engine::Json& day) {
  return ReadRewardList(JsonNode{Member(day, "reward")});
}

// Moves only y. The x is read again at each step, so a change to it during the slide is kept. The
// handle goes back to the caller, who hangs the completion step on it.
engine::TweenHandle SlideTo(engine::Node* node, float from, float to, float seconds) {
  return engine::Tweens::To(node, from, to, seconds, [node](float y) {
    auto* rect = engine::ui::RectOf(node);
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
  });
}

}  // namespace

std::vector<std::any> ReadSevenDayLoginData(const JsonNode& reply) {
  std::map<int, std::vector<RewardData>> rewardsList;
  const engine::Json& days = Member(Member(reply.value, "bonusLoginData"), "rewards");
  if (days.is_object()) {
    // At most eight digits pass, so the largest key, 99999999, fits an int and std::stoi cannot
    // throw. Keys such as "7" and "07" name the same day, and the one read later replaces the
    // other.
    for (const auto& [key, day] : days.items()) {
      // Day keys are decimal; another key names no day.
      const bool decimal = !key.empty() && key.size() < 9 &&
                           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (decimal) rewardsList[std::stoi(key)] = ReadDayRewards(day);
    }
  }
  // Left without a value when the reply has no bonus for today, which the popup reads as already
  // claimed. A bonus that is present but lists no rewards still stores an empty vector and counts
  // as unclaimed.
  std::any todayRewards;
  if (Has(reply.value, "todayClaimBonusData"))
    todayRewards = ReadDayRewards(Member(reply.value, "todayClaimBonusData"));
  // The popup uses only the number of entries, so an entry that is not a string is kept as its
  // JSON text rather than dropped, which would shift today's tile.
  std::vector<std::string> receivedBonusData;
  const engine::Json& received = Member(reply.value, "receivedBonusData");
  if (received.is_array()) {
    for (const engine::Json& text : received)
      receivedBonusData.push_back(text.is_string() ? text.get<std::string>() : text.dump());
  }
  // todayRewards is itself a std::any, so it is moved in as it stands and not wrapped in a second
  // one. The cast in the popup's Setup relies on that.
  return {std::move(rewardsList), std::move(todayRewards), std::move(receivedBonusData)};
}

// ---- Seven-day tiles and popup ------------------------------------------------------------------------------

void SevenLogin_Daily_Obj::Setup(const std::vector<RewardData>& rewards, DailyRewardState newState) {
  // Names for the positional flags, so that both icon calls below pass the same ones.
  constexpr bool received = true, showReceived = false, canShowInfo = true, blocking = true, infoButton = true;
  if (rewardItemIconObj) {
    // Two or more rewards show as one box without a quantity, and a single reward shows as itself.
    // With none the icon is not set up and keeps what it had.
    if (rewards.size() >= 2) {
      rewardItemIconObj->Setup(PC::ItemType::Box, kBoxItemId, received, kNoQuantity, showReceived, canShowInfo,
                               blocking, infoButton);
    } else if (rewards.size() == 1) {
      rewardItemIconObj->Setup(rewards.front(), received, showReceived, canShowInfo, blocking, infoButton);
    }
  }
  SetState(newState);
}

// Each known state sets all four parts, so a tile can go from one state to another with nothing
// left over. An unknown value returns before anything is touched.
void SevenLogin_Daily_Obj::SetState(DailyRewardState newState) {
  engine::Color tint = kWhite;
  switch (newState) {
    case DailyRewardState::Claimed:
      SetShown(canGetBg.Get(), false);
      SetShown(blackBg.Get(), true);
      SetShown(tickIconImg.Get(), true);
      SetShown(canGetImg.Get(), false);
      tint = kClaimedTint;
      break;
    case DailyRewardState::Today:
      SetShown(canGetBg.Get(), true);
      SetShown(blackBg.Get(), false);
      SetShown(tickIconImg.Get(), false);
      SetShown(canGetImg.Get(), true);
      break;
    case DailyRewardState::NotAvailable:
      SetShown(canGetBg.Get(), false);
      SetShown(blackBg.Get(), true);
      SetShown(tickIconImg.Get(), false);
      SetShown(canGetImg.Get(), false);
      break;
    default:
      return;
  }
  // White is applied as well as grey, which clears the grey of an earlier claimed state. A day not
  // yet available has the dark ground but keeps its objects white.
  std::vector<engine::Node*> objects;
  for (const auto& object : blackenObjs) objects.push_back(object.Get());
  Common::SetObjsColor(objects, tint);
}

void SevenLogin_Daily_Obj::ClaimDay(const std::function<void()>& callback) {
  static_cast<void>(callback);  // the tile only turns claimed
  SetState(DailyRewardState::Claimed);
}

void SevenDailyLogin_View::Setup(ViewData obj) {
  View::Setup(obj);
  // Open data: the day map, today's rewards (none once taken) and the days counted so far.
  const std::map<int, std::vector<RewardData>>* days = nullptr;
  const std::vector<RewardData>* today = nullptr;
  const std::vector<std::string>* counted = nullptr;
  // The pointer form of any_cast gives null on a wrong type instead of throwing. Without a list of
  // exactly three entries, the popup opens with no rewards, no day counted and isClaimed true, so
  // it can still be closed.
  if (auto* list = std::any_cast<std::vector<std::any>>(&obj); list && list->size() == 3) {
    days = std::any_cast<std::map<int, std::vector<RewardData>>>(&(*list)[0]);
    today = std::any_cast<std::vector<RewardData>>(&(*list)[1]);
    counted = std::any_cast<std::vector<std::string>>(&(*list)[2]);
  }
  // The pointers reach into obj, which ends with this call, so the view keeps copies.
  rewardsList = days ? *days : std::map<int, std::vector<RewardData>>{};
  isClaimed = today == nullptr;
  todayRewards = today ? *today : std::vector<RewardData>{};
  todayRewardObj = nullptr;
  const size_t n = counted ? counted->size() : 0;
  for (size_t i = 0; i < daily_Objs.size(); ++i) {
    SevenLogin_Daily_Obj* tile = daily_Objs[i].Get();
    if (!tile) continue;
    const size_t day = i + 1;
    // With three days counted and today's bonus open, tiles 1 and 2 are claimed, tile 3 is today's
    // and the rest are not available. Once the bonus is taken, tile 3 is claimed too. With no day
    // counted, or more days than tiles, no tile is today's and todayRewardObj stays null.
    DailyRewardState tileState = i < n ? DailyRewardState::Claimed : DailyRewardState::NotAvailable;
    if (day == n && !isClaimed) {
      todayRewardObj = tile;
      tileState = DailyRewardState::Today;
    }
    const auto found = rewardsList.find(static_cast<int>(day));
    tile->Setup(found == rewardsList.end() ? std::vector<RewardData>{} : found->second, tileState);
    // The tile is the frame: the icon's own ground is not drawn (its picture stays).
    if (tile->rewardItemIconObj && tile->rewardItemIconObj->frameImg)
      tile->rewardItemIconObj->frameImg->SetEnabled(false);
  }
  if (pressTxt) pressTxt->SetActive(!isClaimed);
}

void SevenDailyLogin_View::Show(Action onComplete) {
  // The panel rises into place; the base show is not played.
  if (!contentRT) {
    if (onComplete) onComplete();
    return;
  }
  // The resting height has to be read before the slide starts, because the slide writes to the
  // same y.
  shownAt_ = engine::ui::RectOf(contentRT.Get())->AnchoredPosition().y;
  SlideTo(contentRT.Get(), kHiddenAt, shownAt_, kShowSeconds)->OnComplete([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

// Works in two steps on isClaimed. An unclaimed touch adds the rewards to the local profile, turns
// today's tile and opens the reward popup. A claimed touch goes on to BackButtonClick.
void SevenDailyLogin_View::OnTouch() {
  if (isClaimed) {
    if (touchPanel) touchPanel->GetNode()->SetActive(false);
    BackButtonClick();
    return;
  }
  if (PlayerProfile* profile = GameSaveManager::instance ? GameSaveManager::instance->playerProfile.get() : nullptr)
    for (const RewardData& reward : todayRewards) profile->AddReward(reward);
  if (todayRewardObj) todayRewardObj->ClaimDay();
  if (pressTxt) pressTxt->SetActive(false);
  static_cast<void>(ShowTodayRewards());
}

engine::Task<void> SevenDailyLogin_View::ShowTodayRewards() {
  engine::Ref<View> popup = co_await ViewController::ShowPopupView(ViewIdentifier::Reward_Popup, todayRewards);
  // Once the rewards are seen, the next touch closes the week.
  if (!popup) {
    // With no popup there is no dismissal to wait for. Unless the flag were set here,
    // BackButtonClick would go on refusing to close the view.
    isClaimed = true;
    co_return;
  }
  // The callback runs later, when the reward popup is dismissed, so it tests its reference to this
  // view before writing to it.
  engine::Ref<SevenDailyLogin_View> self(this);
  popup->SetAfterDissmissCallback([self] {
    if (self) self->isClaimed = true;
  });
}

void SevenDailyLogin_View::BackButtonClick() {
  // Back does nothing until the rewards have been taken and their popup dismissed.
  if (!isClaimed) return;
  PlayInterfaceSound("Back");
  if (!contentRT) {
    ViewController::ClosePopupView();
    return;
  }
  // Starts from the panel's present height, not from shownAt_, so a back press during the opening
  // slide does not make it jump. The popup is closed only when the slide has ended.
  const float from = engine::ui::RectOf(contentRT.Get())->AnchoredPosition().y;
  SlideTo(contentRT.Get(), from, kHiddenAt, kHideSeconds)->OnComplete([] { ViewController::ClosePopupView(); });
}

// ---- Daily strip -------------------------------------------------------------------------------------------

std::string DailyReward_Daily_Obj::DayText(int day) {
  // Room for the longest int, eleven characters with its sign, and the terminator. Day 7 gives
  // "07" and day 123 gives "123".
  char text[16];
  std::snprintf(text, sizeof(text), "%02d", day);
  return text;
}

void DailyReward_Daily_Obj::Setup(DailyRewardState state, const DailyRewardData& reward, bool isBlackBg) {
  rewardData_ = reward;
  if (dayText) dayText->SetText(DayText(reward.day));
  // Also true for a day with no rewards, which then goes on with a default RewardData.
  const bool single = reward.rewards.size() < 2;
  const RewardData first = reward.rewards.empty() ? RewardData{} : reward.rewards.front();
  const std::string iconName = single ? GameDataManager::instance().GetItemIconName(first.itemType, first.itemID)
                                      : GameDataManager::instance().GetItemIconName(PC::ItemType::Box, kBoxItemId);
  // The first-generation icon is tried first. The current icon is the fallback for a day with
  // exactly one reward; if neither is found, the picture stays as it was.
  std::optional<engine::Sprite> sprite;
  if (GameAssetManager::instance) sprite = GameAssetManager::instance->GetItemIconSpriteByName(iconName);
  if (rewardIcon && sprite) {
    rewardIcon->SetSprite(*sprite);
  } else if (rewardIcon && single && !reward.rewards.empty()) {
    // The first generation names no icon of its own for crystals, nor for what only the current tables pay
    // (echoes, a character): those show the current icon of the same reward.
    const std::string address =
        ScreenArt::IconByItemType(CurrentItemId(first.itemType, first.itemID), CurrentType(first.itemType));
    if (!address.empty()) rewardIcon->sprite = address;
  }
  if (rewardQuantityText) rewardQuantityText->SetText(single ? "X" + std::to_string(first.quantity) : std::string());
  SetState(state);
  // SetState shows or hides this ground but leaves its colour alone, so the shade chosen here
  // outlasts later state changes.
  if (blackBg) blackBg->color = engine::Color{0, 0, 0, isBlackBg ? 0.8f : 0.5f};
}

void DailyReward_Daily_Obj::SetState(DailyRewardState state) {
  engine::Color tint = kWhite;
  std::string tick;
  bool tickShown = false;
  switch (state) {
    case DailyRewardState::Claimed:
      SetShown(blackBar.Get(), true);
      SetShown(claimedBar.Get(), true);
      SetShown(todayBar.Get(), false);
      SetShown(canGetBg.Get(), false);
      SetShown(blackBg.Get(), true);
      tickShown = true;
      tick = claimedIconSprite;
      tint = kClaimedTint;
      break;
    case DailyRewardState::Today:
      SetShown(blackBar.Get(), false);
      SetShown(claimedBar.Get(), false);
      SetShown(todayBar.Get(), true);
      SetShown(canGetBg.Get(), true);
      SetShown(blackBg.Get(), false);
      tickShown = true;
      tick = needClaimedIconSprite;
      break;
    case DailyRewardState::NotAvailable:
      SetShown(blackBar.Get(), true);
      SetShown(claimedBar.Get(), false);
      SetShown(todayBar.Get(), false);
      SetShown(canGetBg.Get(), false);
      SetShown(blackBg.Get(), true);
      break;
    default:
      return;
  }
  SetShown(tickIconImg.Get(), tickShown);
  // The sprite is loaded only for a state that names one, so a blank name leaves the tick's
  // picture as it was.
  if (tickIconImg && !tick.empty()) tickIconImg->SetSprite(engine::Assets::Main().LoadSprite(tick), tick);
  // The stamp is hidden in each state. ClaimDay shows it, and the SetState at the end of its
  // sequence takes it away again.
  if (getObjs) getObjs->SetActive(false);
  if (dayText) dayText->color = tint;
  if (rewardIcon) rewardIcon->color = tint;
  if (rewardQuantityText) rewardQuantityText->color = tint;
}

void DailyReward_Daily_Obj::ClaimDay(std::function<void()> callback) {
  if (!getObjs) {
    SetState(DailyRewardState::Claimed);
    if (callback) callback();
    return;
  }
  getObjs->SetActive(true);
  engine::Node* stamp = getObjs.Get();
  // The full height must be read before the sequence, which grows the stamp from 0 back to it. The
  // tile turns claimed after 0.2 + 0.6 = 0.8 seconds, and the callback runs after that change.
  const float height = engine::ui::RectOf(stamp)->Size().y;
  auto sequence = engine::Tweens::NewSequence(this);
  sequence
      ->Append(engine::Tweens::To(stamp, 0.f, height, kStampGrowSeconds,
                                  [stamp](float h) { engine::ui::RectOf(stamp)->SetHeight(h); }))
      ->AppendInterval(kStampHoldSeconds)
      ->AppendCallback([this, callback = std::move(callback)] {
        SetState(DailyRewardState::Claimed);
        if (callback) callback();
      });
}

float DailyReward_View::OpeningScroll(const std::vector<DailyRewardData>& days) {
  if (days.empty()) return 0;
  // This is an index counted from 0. With 30 days and the first ten claimed it is 9, so the strip
  // opens at 9 / 30 = 0.3. A gap does not matter, since the last day with a date wins.
  int lastClaimed = 0;
  for (size_t k = 0; k < days.size(); ++k)
    if (!days[k].date.empty()) lastClaimed = static_cast<int>(k);
  return std::min(static_cast<float>(lastClaimed) / static_cast<float>(days.size()), 1.f);
}

void DailyReward_View::Setup(ViewData obj) {
  View::Setup(obj);
  // The list holds the days and then the mode flag. Each is cast by itself, and one of the wrong
  // type leaves its member unchanged.
  if (auto* list = std::any_cast<std::vector<std::any>>(&obj); list && list->size() >= 2) {
    if (auto* days = std::any_cast<std::vector<DailyRewardData>>(&(*list)[0])) rewardsList = *days;
    if (auto* mode = std::any_cast<bool>(&(*list)[1])) isGetMode = *mode;
  }
  if (rewardT) {
    auto* strip = engine::ui::RectOf(rewardT.Get());
    // Its place in the parent follows the parent's rectangle, which a view just made has not laid out yet.
    strip->Sync();
    // The width of the game's root canvas; without one there is nothing to measure and the strip keeps its own.
    Game::GameBase_Project* base = Game::GameBase_Project::instance.Get();
    if (base && base->rootCanvas) {
      const float rootWidth = engine::ui::RectOf(base->rootCanvas->GetNode())->Size().x;
      // On a root 1920 wide, a strip at x -300 becomes 960 + 300 = 1260 wide.
      strip->SetWidth(rootWidth / 2 - rewardT->localPosition.x);
    }
  }
  todayRewardObj = nullptr;
  if (rewardObjsContainer) {
    auto made = engine::Template::Find(dayTemplate);
    for (size_t k = 0; made && k < rewardsList.size(); ++k) {
      const DailyRewardData& day = rewardsList[k];
      auto* tile = made->Instantiate(rewardObjsContainer.Get())->GetComponent<DailyReward_Daily_Obj>();
      if (!tile) continue;
      DailyRewardState state = day.date.empty() ? DailyRewardState::NotAvailable : DailyRewardState::Claimed;
      // Today's day already carries a date, so it lights up only in get mode and otherwise shows
      // as claimed like the days before it.
      if (!day.date.empty() && day.isToday && isGetMode) {
        state = DailyRewardState::Today;
        todayRewardObj = tile;
      }
      // Every second tile, starting with the second, gets the darker ground.
      tile->Setup(state, day, k % 2 == 1);
    }
  }
  if (touchPanel) touchPanel->GetNode()->SetActive(isGetMode);
  StartRoutine(SetScrollView(OpeningScroll(rewardsList)));
}

engine::Routine DailyReward_View::SetScrollView(float value) {
  // Setup makes the tiles in this same frame, so the position is set only after the frame has
  // ended.
  co_await engine::EndOfFrame();
  if (scrollView) scrollView->SetHorizontalNormalizedPosition(value);
}

void DailyReward_View::Show(Action onComplete) {
  if (auto* popupAnimator = GetComponent<PopupAnimatorController>()) popupAnimator->Show();
  // The base show runs beside the animator, and onComplete goes to the base, so it is not tied to
  // the end of the animation.
  View::Show(std::move(onComplete));
}

// Only takes the touch panel away. No reward is added here and no tile changes state.
void DailyReward_View::OnTouch() {
  if (touchPanel) touchPanel->GetNode()->SetActive(false);
}

void DailyReward_View::BackButtonClick() {
  PlayInterfaceSound("Back");
  // Taken off before the hide animation starts, so a further back press does not reach this view
  // while it plays.
  ViewServices::Main().RemoveBackHandler(this);
  // Played backwards, the animation closes the top popup as it reaches its start.
  if (auto* popupAnimator = GetComponent<PopupAnimatorController>()) popupAnimator->Hide();
}

}  // namespace legacy

// These pair with the DESCRIBE blocks of the header's four components. They stand outside the
// namespace, hence the qualified names.
DEFINE_DESCRIPTION(legacy::SevenLogin_Daily_Obj)
DEFINE_DESCRIPTION(legacy::SevenDailyLogin_View)
DEFINE_DESCRIPTION(legacy::DailyReward_Daily_Obj)
DEFINE_DESCRIPTION(legacy::DailyReward_View)
