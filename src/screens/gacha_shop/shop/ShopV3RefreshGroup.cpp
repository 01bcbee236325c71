/*
 * Runs the shop's refresh area and its rows of store tabs. The next refresh is worked out as a
 * moment, then kept in storeRefreshTimeDict as seconds left, which a one-second routine counts
 * down for the store in curStoreId only. UpdateRefreshGroup sets that store, so it must run before
 * the countdown or a refresh click has a store to act on. The tab classes nest: the group makes a
 * row per schedule, a row makes a tab per store, and a tab reports its toggle changes with its
 * store id to the callback handed down from the top.
 */
#include "screens/gacha_shop/shop/ShopV3RefreshGroup.h"

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/text/Utf8.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/gacha_shop/shop/ShopV3Common.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/Toggles.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Store = Ulmar::Korvex::StaticData::StoreStaticData;
constexpr int kDefaultRefreshHour = 5;

// The static and player records of a store when both exist.
struct StoreRecords {
  std::shared_ptr<Store> store;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Store> player;
  explicit operator bool() const { return store && player; }
};

// Either lookup can miss and leave its pointer null, so callers test the whole result once. The
// shared pointers keep both records alive while the caller holds them.
StoreRecords RecordsOf(const std::string& storeId) {
  StoreRecords records;
  if (const auto* found = GameState::CurrentPool().StaticStores().Find(storeId)) records.store = *found;
  auto& stores = GameState::CurrentPlayer().Stores();
  if (auto held = stores.find(storeId); held != stores.end()) records.player = held->second;
  return records;
}

// Reading the front of an empty list is undefined, so a store that lists no hours gets the
// default, 5.
int StartHour(const Store& store) {
  return store.autoRefreshWhen.empty() ? kDefaultRefreshHour : store.autoRefreshWhen.front();
}

}  // namespace

// ---- Refresh group ------------------------------------------------------------------------------------------

void ShopV3RefreshGroupController::InitController(const ShopSchedules& shopSchedules,
                                                  std::function<void(const std::string&)> onRefreshClicked) {
  for (const auto& [groupId, schedule] : shopSchedules) {
    for (const auto& storeId : schedule.storeId) {
      StoreRecords records = RecordsOf(storeId);
      if (records && records.store->willAutoRefresh) (void)SetupRefreshTimeLeft(*records.store);
    }
  }
  if (btnRefresh) {
    // The handler reads curStoreId at the time of the click, so this single subscription serves
    // whichever store is current.
    btnRefresh->clicked.Add(this, [this, onRefreshClicked] {
      if (onRefreshClicked) onRefreshClicked(curStoreId);
    });
  }
}

// Gives a moment in Unix seconds, not a duration; SetupRefreshTimeLeft subtracts the current time
// from it.
engine::Task<int64_t> ShopV3RefreshGroupController::InitRefreshTimeLeft(Store store) {
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  if (!store.willAutoRefresh) {
    co_return GeneralUtils::GetUnixTimeInNextDay(GeneralUtils::GetTargetUTCUnixTimestampInGMT8(StartHour(store)));
  }
  switch (store.shopAutoRefreshType) {
    case PC::ShopAutoRefreshType::Daily: {
      // The hours are taken in the order the table lists them.
      for (int hour : store.autoRefreshWhen) {
        const int64_t today = GeneralUtils::GetTargetUTCUnixTimestampInGMT8(hour);
        // The moment must lie at least one second ahead: with now at 1000, 1000 is passed over and
        // 1001 is taken. With hours 5 and 17 listed, a call at noon in that time zone skips 5 and
        // returns 17. The hours must be listed in ascending order for the nearest one to win.
        if (today >= now + 1) co_return today;
      }
      // Reached when the day's listed hours have all passed, or when none are listed; the first
      // hour, or the default, then counts for the next day.
      co_return GeneralUtils::GetUnixTimeInNextDay(GeneralUtils::GetTargetUTCUnixTimestampInGMT8(StartHour(store)));
    }
    // Weekly and monthly refreshes use just the first listed hour, and an unset day falls back to
    // 1.
    case PC::ShopAutoRefreshType::Weekly:
      co_return GeneralUtils::GetUnixTimeInNextWeek(StartHour(store), store.autoRefreshStartOfWeek.value_or(1));
    case PC::ShopAutoRefreshType::Monthly:
      co_return GeneralUtils::GetUnixTimeInNextMonth(StartHour(store), store.autoRefreshDaysInMonth.value_or(1));
    default:
      co_return GeneralUtils::GetUnixTimeInNextDay(GeneralUtils::GetTargetUTCUnixTimestampInGMT8(StartHour(store)));
  }
}

// The store comes by value, so the coroutine has its own copy across the wait and does not depend
// on the caller's record.
engine::Task<void> ShopV3RefreshGroupController::SetupRefreshTimeLeft(Store store) {
  const int64_t next = co_await InitRefreshTimeLeft(store);
  storeRefreshTimeDict.insert_or_assign(store.storeId, next - GeneralUtils::GetCurrentUnixTimestamp());
}

void ShopV3RefreshGroupController::UpdateRefreshGroup(const std::string& storeId) {
  StoreRecords records = RecordsOf(storeId);
  if (!records) return;
  // Set before the calls below, because the countdown text and the timer both look up their entry
  // by curStoreId.
  curStoreId = storeId;
  // The time left is worked out again on each switch: Tick counts down the current store's entry
  // alone, so the entry of a store that was not current has stood still.
  if (records.store->willAutoRefresh) {
    (void)SetupRefreshTimeLeft(*records.store);
    UpdateRefreshTimeLeftUI();
    StartAutoRefreshTimer();
  } else {
    // The timer must stop as well as the text being hidden. A running Tick would find no entry for
    // this store, work one out and turn the countdown on again.
    StopTimer();
    if (goRefreshInfo) goRefreshInfo->SetActive(false);
  }
  if (records.store->canManualRefresh) {
    ShowManualRefreshCount(storeId);
  } else if (goRefreshBtn) {
    goRefreshBtn->SetActive(false);
  }
}

void ShopV3RefreshGroupController::ShowManualRefreshCount(const std::string& storeId) {
  StoreRecords records = RecordsOf(storeId);
  if (!records) return;
  // The cost list has one entry per allowed refresh, so its length is the limit. With three costs
  // and one refresh done the label reads 2/3; at 0/3 the button stays visible but cannot be
  // pressed.
  const int total = static_cast<int>(records.store->costForManualRefresh.size());
  const int done = records.player->numOfManualRefresh.value_or(0);
  const int left = total - done;
  if (btnRefresh) btnRefresh->interactable = left > 0;
  if (txtRefreshCount) txtRefreshCount->SetText(engine::Format("{0}/{1}", left, total));
  if (goRefreshBtn) goRefreshBtn->SetActive(true);
}

void ShopV3RefreshGroupController::UpdateRefreshTimeLeftUI() {
  const int64_t* left = storeRefreshTimeDict.Find(curStoreId);
  // A store whose next refresh is still being worked out shows no countdown yet.
  if (!left) {
    if (goRefreshInfo) goRefreshInfo->SetActive(false);
    return;
  }
  const int64_t seconds = std::max<int64_t>(*left, 0);
  if (txtRefreshTimeLeft) {
    // Seconds below a full minute are dropped: 93784 is 86400 + 7200 + 184, shown as 1d 2h 3m.
    txtRefreshTimeLeft->SetText(
        engine::Format("{0}d {1}h {2}m", seconds / 86400, (seconds % 86400) / 3600, (seconds % 3600) / 60));
  }
  if (goRefreshInfo) goRefreshInfo->SetActive(true);
}

void ShopV3RefreshGroupController::StopTimer() {
  if (timer_ != 0) StopRoutine(timer_);
  // Zero means that no routine is running, so stopping twice is harmless.
  timer_ = 0;
}

void ShopV3RefreshGroupController::StartAutoRefreshTimer() {
  // The old routine ends first; two running at once would take two seconds off the entry for each
  // one that passes.
  StopTimer();
  const int64_t* left = storeRefreshTimeDict.Find(curStoreId);
  if (left && *left > 0) timer_ = StartRoutine(Tick());
}

// Never returns by itself; it runs until StopTimer ends it.
engine::Routine ShopV3RefreshGroupController::Tick() {
  while (true) {
    co_await engine::RealSeconds{1};
    OnTimedEvent();
  }
}

void ShopV3RefreshGroupController::OnTimedEvent() {
  int64_t* left = storeRefreshTimeDict.Find(curStoreId);
  // With 1 left, this tick stores 0 and shows 0d 0h 0m. The next tick passes this branch and works
  // out the following refresh below, and the ticks after it count the new value down.
  if (left && *left > 0) {
    *left -= 1;
    UpdateRefreshTimeLeftUI();
    return;
  }
  if (StoreRecords records = RecordsOf(curStoreId)) (void)SetupRefreshTimeLeft(*records.store);
}

// ---- Sub-categories ---------------------------------------------------------------------------------------

void ShopV3SubCategoryListItemController::InitController(std::string id,
                                                         engine::Ref<engine::ui::ToggleGroup> toggleGroup,
                                                         ShopTabChanged onToggleChanged) {
  storeId = std::move(id);
  if (toggle) toggle->SetGroup(toggleGroup.Get());
  const std::string title = LocalizationUtils::GetShopSubCatagoryTitle(storeId);
  for (auto* label : {txtTitleNormal.Get(), txtTitleHighlight.Get()}) {
    if (!label) continue;
    if (title.empty()) {
      label->SetTerm(shopv3::terms::SubGroupDefaultTitle);
      label->Localize();
    } else {
      // A title of its own is written as plain text to the label on the same node, so the term is
      // emptied first.
      label->SetTerm({});
      if (auto* text = label->GetNode()->GetComponent<engine::ui::Label>()) text->SetText(title);
    }
  }
  if (!title.empty()) {
    // Counts characters, not bytes: three characters of three bytes each count as 3, not 9, and
    // the width depends on this number.
    const int characters = static_cast<int>(engine::DecodeUtf8(title).size());
    if (characters > DefaultFontCount) SetupHighlightBg(characters);
  }
  _onToggleChanged = std::move(onToggleChanged);
  // Subscribed last, once storeId and the callback are in place for OnValueChanged to pass on.
  if (toggle) listener_ = toggle->changed.Add(this, [this](bool isOn) { OnValueChanged(isOn); });
}

void ShopV3SubCategoryListItemController::OnValueChanged(bool isOn) {
  if (_onToggleChanged) _onToggleChanged(storeId, isOn);
}

void ShopV3SubCategoryListItemController::SetupHighlightBg(int textCount) {
  for (auto* rect : {_listCellRect.Get(), _bgHighlight.Get(), _iconBg.Get(), _iconHighligth.Get()}) {
    SetupRect(rect, textCount);
  }
}

void ShopV3SubCategoryListItemController::SetupRect(engine::Node* node, int textCount) {
  if (!node) return;
  auto* rect = node->GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  engine::Vector2 size = rect->SizeDelta();
  // Each character beyond DefaultFontCount adds one FontSize, so two extra characters widen the
  // node by twice FontSize. The amount is added to the present width, so a second run on the same
  // node would widen it again.
  size.x += static_cast<float>(textCount - DefaultFontCount) * FontSize;
  rect->SetSizeDelta(size);
}

void ShopV3SubCategoryListItemController::DeinitController() {
  // Clearing the id after removal lets this run twice, or before InitController, without removing
  // anything wrongly.
  if (toggle && listener_ != 0) toggle->changed.Remove(listener_);
  listener_ = 0;
}

void ShopV3SubCategoryListController::InitController(const ShopSchedule& shopSchedule, ShopTabChanged onToggleChanged) {
  auto prototype = engine::Template::Find(shopSubCategoryListItemTemplate);
  if (!prototype) {
    engine::Log::Warning("The shop has no store tab template " + shopSubCategoryListItemTemplate);
    return;
  }
  for (const auto& storeId : shopSchedule.storeId) {
    engine::Node* node = prototype->InstantiateNamed(GetNode(), nullptr, storeId);
    auto* item = node->GetComponent<ShopV3SubCategoryListItemController>();
    if (!item) {
      node->DestroyNow();
      continue;
    }
    subGroupListItemDict.insert_or_assign(storeId, item);
    item->InitController(storeId, toggleGroup, onToggleChanged);
    // The default is the first store whose tab could be made, not simply the first one listed.
    if (_default.empty()) _default = storeId;
  }
  // Waits until the loop has filled the dictionary this call searches. If no tab was made,
  // _default is empty, the lookup finds nothing and no toggle is touched.
  SetCurrentSubGroup(_default);
}

void ShopV3SubCategoryListController::SetCurrentSubGroup(const std::string& subCategoryId) {
  auto* item = subGroupListItemDict.Find(subCategoryId);
  if (!item || !*item || !(*item)->toggle) return;
  (*item)->toggle->SetIsOn(true);
  (*item)->toggle->UpdateToggleUI(true);
}

void ShopV3SubCategoryGroupController::InitController(const ShopSchedules& shopSchedules,
                                                      ShopTabChanged onToggleChanged) {
  auto prototype = engine::Template::Find(subCategoryListTemplate);
  if (!prototype) {
    engine::Log::Warning("The shop has no store row template " + subCategoryListTemplate);
    return;
  }
  engine::Node* parent = subCategoryGroup ? subCategoryGroup.Get() : GetNode();
  for (const auto& [groupId, schedule] : shopSchedules) {
    engine::Node* node = prototype->InstantiateNamed(parent, nullptr, groupId);
    auto* list = node->GetComponent<ShopV3SubCategoryListController>();
    if (!list) {
      node->DestroyNow();
      continue;
    }
    list->InitController(schedule, onToggleChanged);
    subCategoryListDict.insert_or_assign(groupId, list);
    // The first row that could be made stays visible and the others start hidden, so one row shows
    // at a time.
    if (!currentSubCategoryList) {
      currentSubCategoryList = node;
      node->SetActive(true);
    } else {
      node->SetActive(false);
    }
  }
}

void ShopV3SubCategoryGroupController::SetCurrentSubCategoryList(const std::string& groupId) {
  auto* list = subCategoryListDict.Find(groupId);
  // An unknown group leaves the present row showing.
  if (!list || !*list) return;
  // Hiding comes before showing so that choosing the current group again ends with its row on; the
  // other way round it would end hidden.
  if (currentSubCategoryList) currentSubCategoryList->SetActive(false);
  currentSubCategoryList = (*list)->GetNode();
  currentSubCategoryList->SetActive(true);
}

DEFINE_DESCRIPTION(ShopV3RefreshGroupController)
DEFINE_DESCRIPTION(ShopV3SubCategoryListItemController)
DEFINE_DESCRIPTION(ShopV3SubCategoryListController)
DEFINE_DESCRIPTION(ShopV3SubCategoryGroupController)
