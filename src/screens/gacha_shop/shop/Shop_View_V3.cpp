/*
 * Drives the shop page from three directions: tab changes, item taps and events of the purchase
 * manager. SetupAsync filters the schedules, builds the panels and opens a first store; after
 * that, tab changes reach SwitchGroup or SwitchStore, and both end in ShowStore, which updates
 * items, refresh group and currency counter together. _currentGroupId and _currentStoreIdDict hold
 * what is selected, and _isForceSwitchPage mutes the tab handlers while code sets the toggles
 * itself. An item tap leads either to a game-currency purchase in OnPurchase or to the purchase
 * manager, whose answers come back through the handlers added in RegisterIAPEvent. Purchases
 * waiting for validation pass one at a time, gated by validating_ and triedTransactions_.
 */
#include "screens/gacha_shop/shop/Shop_View_V3.h"

#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/currency/StoreUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/gacha_shop/shop/BulkPurchase_PopupView_V2.h"
#include "screens/gacha_shop/shop/ShopV3Common.h"
#include "screens/items/ResinController.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/panels/Panels.h"
#include "views/widgets/Toggles.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::IAPItem;
using Ulmar::Korvex::IAPManagerV2;
using Ulmar::Korvex::IAPReceiptEntry;
using Ulmar::Korvex::PlayfabManager;
namespace terms = shopv3::terms;

std::string Text(const char* term) {
  return LocalizationUtils::GetLocaleByTerm(term);
}

// Shop_View_V3_Data carries plain strings, so a redirect field left unset arrives as an empty
// string rather than as nullopt; both count as not given.
bool HasText(const std::optional<std::string>& text) {
  return text && !text->empty();
}

}  // namespace

// ---- Life and set-up ----------------------------------------------------------------------------------------

void Shop_View_V3::OnEnable() {
  View::OnEnable();
  RegisterIAPEvent();
  if (resinController) resinController->InitController();
}

// The handlers capture a raw this, so they are removed before the page goes inactive;
// RegisterIAPEvent adds them again on the next enable.
void Shop_View_V3::OnDisable() {
  UnregisterIAPEvent();
  View::OnDisable();
}

// Fills both maps under the same keys, so a group found in one is also in the other. They are
// rebuilt from scratch, which also resets each group's remembered store to the first one its
// schedule lists.
void Shop_View_V3::FetchShopSchedules() {
  _currentStoreIdDict.clear();
  _shopSchedules.clear();
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  for (const auto& [groupId, schedule] : GameState::CurrentPool().StaticShopSchedules()) {
    if (schedule.hideInMainStore) continue;
    // An endDate of 0 means the group does not end. Otherwise the end is exclusive: with endDate
    // 1000, the group is kept at 999 and dropped from 1000 on.
    if (schedule.endDate != 0 && schedule.endDate <= now) continue;
    _shopSchedules.insert_or_assign(groupId, schedule);
    // A group whose schedule lists no store still gets an entry, with an empty store id; front()
    // on the empty list would be undefined.
    _currentStoreIdDict.insert_or_assign(groupId, schedule.storeId.empty() ? std::string() : schedule.storeId.front());
  }
}

// Order matters here: the schedules are read first because each panel is built from them, and the
// default page is chosen last because it looks up the tabs and toggles the panels have created.
engine::Task<void> Shop_View_V3::SetupAsync(ViewData obj) {
  co_await View::SetupAsync(obj);
  // Set before any panel is built, so a toggle that reports a change during construction does not
  // switch the page. SetupDefaultPage clears it once the first store is shown.
  _isForceSwitchPage = true;
  FetchShopSchedules();
  std::vector<std::string> groupIds;
  for (const auto& [groupId, store] : _currentStoreIdDict) groupIds.push_back(groupId);
  // The callbacks outlive this call, so they hold a Ref and test it on each use instead of
  // capturing this.
  engine::Ref<Shop_View_V3> self = this;
  std::vector<engine::Task<void>> building;
  if (groupTabController) {
    building.push_back(groupTabController->InitController(
        groupIds,
        [self](const std::string& id, bool on) {
          if (self) self->OnGroupTabChanged(id, on);
        },
        0));
  }
  if (itemContainerGroupContainer) {
    building.push_back(itemContainerGroupContainer->InitController(
        _shopSchedules,
        [self](const std::string& storeId, const ShopStaticItem& item, const ShopPurchaseRecord& record) {
          if (self) self->OnItemClicked(storeId, item, record);
        }));
  }
  if (subCategoryGroupController) {
    subCategoryGroupController->InitController(_shopSchedules, [self](const std::string& id, bool on) {
      if (self) self->OnSubCategoryTabChanged(id, on);
    });
  }
  if (refreshGroupController) {
    refreshGroupController->InitController(_shopSchedules, [self](const std::string& storeId) {
      if (self) self->OnBtnManualRefreshClick(storeId);
    });
  }
  // The group tabs and item containers are built concurrently. Both must be complete before
  // SetupDefaultPage searches groupDict and shows a container.
  co_await engine::WhenAll(std::move(building));
  // The pointer form of any_cast gives null when obj holds another type or nothing, so a page
  // opened without redirect data falls through to the default page instead of throwing.
  if (const auto* data = std::any_cast<Shop_View_V3_Data>(&obj)) {
    SetupDefaultPage(data->redirectGroupId, data->redirectStoreId);
  } else {
    SetupDefaultPage(std::nullopt, std::nullopt);
  }
}

void Shop_View_V3::AfterShow() {
  View::AfterShow();
  if (engine::Node* tutorial = GetCurTutorialPrefab()) StartTutorial(tutorial);
  // Purchases the platform's store delivered while no shop was open are granted now, one after another.
  triedTransactions_.clear();
  // With the set of tried ids emptied, a purchase whose validation failed on an earlier showing
  // gets another attempt now.
  ValidateNextPending();
}

// Selects the first group and store. Both ids must be given for a redirect; with only one, the
// first shown group and its first store open.
void Shop_View_V3::SetupDefaultPage(std::optional<std::string> redirectGroupId,
                                    std::optional<std::string> redirectStoreId) {
  bool redirect = HasText(redirectGroupId) && HasText(redirectStoreId);
  // A group that is not shown opens the first group.
  if (redirect && !_shopSchedules.Find(*redirectGroupId)) redirect = false;
  if (groupTabController) (void)groupTabController->ShowAnimationAsync({});
  if (generalPanelAnimation) (void)generalPanelAnimation->ShowAnimationAsync(std::make_shared<const bool>(false));
  if (!groupTabController || groupTabController->groupDict.empty()) return;
  // The SetIsOn calls below would otherwise run the tab handlers and show a store a second time.
  // The page is shown explicitly further down instead.
  _isForceSwitchPage = true;
  std::string storeId;
  if (redirect) {
    _currentGroupId = *redirectGroupId;
    // A redirect to a store the group does not list still opens the group, on its first store.
    storeId = StoreOfGroup(_currentGroupId, *redirectStoreId);
  } else {
    _currentGroupId = _currentStoreIdDict.begin()->first;
    storeId = _currentStoreIdDict.begin()->second;
  }
  if (auto* tab = groupTabController->groupDict.Find(_currentGroupId); tab && *tab && (*tab)->toggle) {
    (*tab)->toggle->SetIsOn(true);
    (*tab)->toggle->UpdateToggleUI(true);
  }
  const auto* schedule = _shopSchedules.Find(_currentGroupId);
  if (schedule && !schedule->storeId.empty() && subCategoryGroupController) {
    if (auto* list = subCategoryGroupController->subCategoryListDict.Find(_currentGroupId); list && *list) {
      if (auto* item = (*list)->subGroupListItemDict.Find(storeId); item && *item && (*item)->toggle) {
        (*item)->toggle->SetIsOn(true);
        (*item)->toggle->UpdateToggleUI(true);
      }
    }
    // A redirect has to bring up the row of store toggles for its group. It also passes true to
    // SwitchStore, so the store is recorded and shown even when it already is the group's
    // remembered one.
    if (redirect) {
      subCategoryGroupController->SetCurrentSubCategoryList(_currentGroupId);
      SwitchStore(storeId, true);
    } else {
      ShowStore(storeId);
    }
  }
  _isForceSwitchPage = false;
}

// ---- Switching ----------------------------------------------------------------------------------------------

void Shop_View_V3::ShowStore(const std::string& storeId) {
  if (itemContainerGroupContainer) (void)itemContainerGroupContainer->SetCurrentContainer(storeId);
  if (refreshGroupController) refreshGroupController->UpdateRefreshGroup(storeId);
  UpdateCurrency(storeId);
}

// Changes the store within the current group. Choosing the store already recorded does nothing
// unless redirect is true, which saves showing it again. The record is what SwitchGroup returns to
// and what OnPurchase buys from.
void Shop_View_V3::SwitchStore(const std::string& storeId, bool redirect) {
  const std::string* current = _currentStoreIdDict.Find(_currentGroupId);
  if (redirect || !current || *current != storeId) {
    _currentStoreIdDict.insert_or_assign(_currentGroupId, storeId);
    ShowStore(storeId);
  }
}

void Shop_View_V3::SwitchGroup(const std::string& groupId, const std::string& storeId) {
  // This check makes a repeated change harmless: RedirectToStore switches the group first and then
  // turns its tab on, and the tab's own change ends here.
  if (groupId == _currentGroupId) return;
  _currentGroupId = groupId;
  std::string shown = storeId;
  // An empty store id, as passed by a tab tap, means the store last used in that group. If the
  // player left group A on its second store, coming back to A shows the second store again.
  if (shown.empty()) {
    if (const std::string* stored = _currentStoreIdDict.Find(groupId)) shown = *stored;
  }
  if (subCategoryGroupController) subCategoryGroupController->SetCurrentSubCategoryList(groupId);
  ShowStore(shown);
}

void Shop_View_V3::RedirectToStore(const std::string& groupId, const std::string& wantedStoreId) {
  // A group that is not shown leaves the page where it is.
  if (!groupTabController || !_shopSchedules.Find(groupId)) return;
  const std::string storeId = StoreOfGroup(groupId, wantedStoreId);
  // The old tab is switched off while _currentGroupId still names it; after SwitchGroup the same
  // lookup finds the new group's tab.
  if (auto* tab = groupTabController->groupDict.Find(_currentGroupId); tab && *tab) (*tab)->SwitchState(false);
  SwitchGroup(groupId, storeId);
  if (auto* tab = groupTabController->groupDict.Find(_currentGroupId); tab && *tab) {
    (*tab)->SwitchState(true);
    if ((*tab)->toggle) (*tab)->toggle->SetIsOn(true);
  }
  if (!subCategoryGroupController) return;
  if (auto* list = subCategoryGroupController->subCategoryListDict.Find(_currentGroupId); list && *list) {
    if (auto* item = (*list)->subGroupListItemDict.Find(storeId); item && *item && (*item)->toggle) {
      // Not forced: the store tab's change records the store as the group's and shows it.
      (*item)->toggle->SetIsOn(true);
    }
  }
}

// A change of selection can report the tab going off as well as the one going on. Acting on the
// former would switch back to the group being left, so only isOn counts.
void Shop_View_V3::OnGroupTabChanged(const std::string& groupId, bool isOn) {
  if (_isForceSwitchPage || !isOn) return;
  SwitchGroup(groupId, {});
}

void Shop_View_V3::OnSubCategoryTabChanged(const std::string& storeId, bool isOn) {
  if (_isForceSwitchPage || !isOn) return;
  SwitchStore(storeId, false);
}

std::string Shop_View_V3::StoreOfGroup(const std::string& groupId, const std::string& storeId) const {
  const auto* schedule = _shopSchedules.Find(groupId);
  // With an unknown group or an empty store list there is nothing to fall back on, so the wanted
  // id is returned unchanged. Otherwise, with stores A and B, asking for B gives B and asking for
  // C gives A.
  if (!schedule || schedule->storeId.empty()) return storeId;
  const auto& stores = schedule->storeId;
  return std::find(stores.begin(), stores.end(), storeId) != stores.end() ? storeId : stores.front();
}

// Empty when no group is selected or the group has no store; OnPurchase stops on that.
std::string Shop_View_V3::CurrentStoreId() const {
  const std::string* store = _currentStoreIdDict.Find(_currentGroupId);
  return store ? *store : std::string();
}

// ---- Currency and purchases ---------------------------------------------------------------------------------

void Shop_View_V3::UpdateCurrency(const std::string& storeId) {
  const auto* found = GameState::CurrentPool().StaticStores().Find(storeId);
  if (!found || !*found || (*found)->item.empty() || !resinController) return;
  const ShopStaticItem& first = (*found)->item.front();
  std::string currencyId;
  if (!first.currencyId.empty()) {
    // An item may accept several currencies; the first listed is the one displayed.
    currencyId = first.currencyId.front();
  } else if (first.itemType == PC::ItemType::Currency && !first.packageId.empty()) {
    // Only the part after the last underscore is searched. "pack_gem60" gives "gem60" and selects
    // the paid crystal, while "gem_pack" gives "pack" and selects nothing. An id without an
    // underscore is searched whole.
    const size_t underscore = first.packageId.rfind('_');
    const std::string last = underscore == std::string::npos ? first.packageId : first.packageId.substr(underscore + 1);
    if (last.find("gem") != std::string::npos) currencyId = PC::CurrencyId_PaidCrystal;
  }
  // With no currency derived, the counter keeps what it showed for the previous store.
  if (currencyId.empty()) return;
  engine::Ref<Shop_View_V3> self = this;
  (void)resinController->InitController(currencyId, -1, [self](const std::string& id) {
    if (self) self->OnBtnAddCurrencyClick(id);
  });
}

bool Shop_View_V3::CheckSoldOut(const ShopStaticItem& staticItem, const ShopPurchaseRecord& storeItem) {
  // A limit of 3 is reached with 3 bought, not with 2. The optional limit is tested before it is
  // dereferenced, and so is the record.
  if (!staticItem.purchaseLimit || !storeItem) return false;
  return storeItem.item->numOfBought >= *staticItem.purchaseLimit;
}

// The checks run in a fixed order, each ending the tap: product id, sold out, then payment.
// Payment opens a purchase popup if the price is affordable, offers a redirect if the first
// currency is paid or free crystal, and otherwise shows a short message.
void Shop_View_V3::OnItemClicked(const std::string& storeId, const ShopStaticItem& item,
                                 const ShopPurchaseRecord& storeItem) {
  // A view into item's own list without a copy, valid only as long as item; the callbacks below
  // capture item itself instead.
  const std::span<const std::string> currencies(item.currencyId);
  const bool affordable = CurrencyUtils::CheckPriceAffordableV2(currencies, item.cost);
  const bool premium = CurrencyUtils::CheckPaidByPremiumCurrency(currencies);
  const std::string first = item.currencyId.empty() ? std::string() : item.currencyId.front();
  engine::Ref<Shop_View_V3> self = this;
  // Captures by reference because it is called only within this function. The callback it creates
  // lives on in the popup, so that one owns copies of the group and store ids.
  const auto redirectTo = [&](const std::string& currencyId, const std::string& targetStore) {
    const std::string group = _premiumCurrencyGroupId;
    ShowRedirectToStorePopup(
        currencyId,
        [self, group, targetStore] {
          if (self) self->RedirectToStore(group, targetStore);
        },
        [] {});
  };

  if (!item.packageId.empty()) {
    // The overlay stays up after this function returns. The purchase manager's failed, deferred
    // and completed handlers take it down.
    shopv3::ShowLittleLoading();
    IAPManagerV2* purchases = IAPManagerV2::Instance();
    if (!purchases) {
      // No purchase manager answers: the overlay must not stay.
      shopv3::DismissLoading();
      ShowNotice(terms::IAPFailed);
      return;
    }
    purchases->InitiatePurchase(IAPItem(storeId, item.storeItemId, item.packageId));
    return;
  }
  if (CheckSoldOut(item, storeItem)) {
    (void)StartShortPopupMessage(Text(terms::SoldOut));
    return;
  }
  // Such items skip the quantity popup and are bought one at a time after a plain confirmation.
  if (item.disableBulkPurchase) {
    if (affordable) {
      ShowConfirmPurchasePopup(
          item, 1,
          [self, storeItem, item] {
            if (self) (void)self->OnPurchase(storeItem, item, 1);
          },
          [] {});
    } else if (premium && first == PC::CurrencyId_PaidCrystal) {
      redirectTo(PC::CurrencyId_PaidCrystal, _paidPremiumCurrencyStoreId);
    } else if (premium && first == PC::CurrencyId_FreeCrystal) {
      redirectTo(PC::CurrencyId_FreeCrystal, _freePremiumCurrencyStoreId);
    } else {
      // Not payable and not in crystal: say so rather than ignore the tap.
      (void)StartShortPopupMessage(Text(terms::CurrencyNotEnough));
    }
    return;
  }
  if (affordable) {
    BulkPurchase_PopupView_V2::BulkPurchase_PopupView_V2_Data data;
    data.storeItem = storeItem;
    data.staticStoreItem = item;
    // Characters still go through the bulk popup, but with the choice of quantity disabled.
    data.canBulkPurchase = item.itemType != PC::ItemType::Character;
    data.onBtnPurchaseClick = [self](const ShopPurchaseRecord& record, const ShopStaticItem& bought, int32_t count) {
      if (self) (void)self->OnPurchase(record, bought, count);
    };
    (void)ViewController::ShowPopupView(ViewIdentifier::BulkPurchase_PopupView_V2, data);
  } else if (premium && first == PC::CurrencyId_PaidCrystal) {
    redirectTo(PC::CurrencyId_PaidCrystal, _paidPremiumCurrencyStoreId);
  } else if (premium && first == PC::CurrencyId_FreeCrystal) {
    redirectTo(PC::CurrencyId_FreeCrystal, _freePremiumCurrencyStoreId);
  } else {
    // No store sells the combined crystal: say so rather than ignore the tap.
    (void)StartShortPopupMessage(Text(terms::CurrencyNotEnough));
  }
}

void Shop_View_V3::ShowConfirmPurchasePopup(const ShopStaticItem& item, int32_t numOfPurchase,
                                            std::function<void()> onConfirm, std::function<void()> onCancel) {
  std::string name = StoreUtils::GetStoreItemName(item);
  // The amount is appended only to a name that is not overridden: an item named "Ticket" with
  // amount 5 reads "Ticket x5", with amount 1 just "Ticket".
  if (item.amount > 1 && item.overrideNameLoc.empty() && item.packageId.empty()) {
    name = engine::Format("{0} x{1}", name, item.amount);
  }
  const std::string first = item.currencyId.empty() ? std::string() : item.currencyId.front();
  // The cost is widened before multiplying, so a large total is not cut to 32 bits: 1,500,000,000
  // times 2 gives 3,000,000,000, above the 32-bit maximum of 2,147,483,647. The first listed
  // currency names the price.
  const std::string message =
      engine::Format(Text(terms::ConfirmPurchase), static_cast<int64_t>(item.cost) * numOfPurchase,
                     LocalizationUtils::GetCurrencyName(first), numOfPurchase, name);
  shopv3::ShowGeneralPopup(Text(terms::Notice), message, Text(terms::Confirm), Text(terms::Cancel),
                           std::move(onConfirm), std::move(onCancel));
}

void Shop_View_V3::ShowRedirectToStorePopup(const std::string& currencyId, std::function<void()> onConfirm,
                                            std::function<void()> onCancel) {
  shopv3::ShowGeneralPopup(
      Text(terms::Notice),
      engine::Format(Text(terms::RedirectToBuyCurrency), LocalizationUtils::GetCurrencyName(currencyId)),
      Text(terms::Confirm), Text(terms::Cancel), std::move(onConfirm), std::move(onCancel));
}

// Takes the text by value because a coroutine may suspend and outlive the caller's string. The
// callers here discard the task and do not wait for the popup.
engine::Task<engine::Ref<View>> Shop_View_V3::StartShortPopupMessage(std::string popUpMessage) {
  co_return co_await ViewController::ShowPopupView(
      ViewIdentifier::GeneralShortMessage_PopupView,
      GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{popUpMessage});
}

// Record and item are taken by value, since the popup callback that starts this coroutine may be
// gone before the backend answers.
engine::Task<void> Shop_View_V3::OnPurchase(ShopPurchaseRecord /*storeItem*/, ShopStaticItem item,
                                            int32_t numOfPurchase) {
  // Read once before the first await, so the purchase and the later cell update name the same
  // store even if the selection changes in between.
  const std::string storeId = CurrentStoreId();
  if (numOfPurchase < 1 || storeId.empty()) co_return;
  PlayfabManager* backend = PlayfabManager::Instance();
  if (!backend) co_return;
  ViewController::CloseAllPopUpView();
  shopv3::ShowLittleLoading();
  auto reply = co_await backend->BuyStoreItem(storeId, item.storeItemId, numOfPurchase, {}, true);
  // Taken down before the reply is examined, so success and failure both leave the page usable.
  shopv3::DismissLoading();
  if (!reply) {
    shopv3::ShowGeneralPopup("Error", "Failed to purchase item", {}, {}, [] {}, {});
    co_return;
  }
  General_PopupView_V2::General_PopupView_V2_Data done;
  done.message = Text(terms::PurchaseSuccess);
  done.confirm = Text(terms::Confirm);
  done.onConfirm = [] {};
  co_await ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, done);
  // The counter reads the balance again: the price may have been in another currency, or bought the one shown.
  if (resinController) resinController->UpdateAmount(-1);
  if (itemContainerGroupContainer) itemContainerGroupContainer->UpdateItemInfo(storeId, item.storeItemId);
}

// Checks that a refresh is left and affordable, then asks. Nothing is charged here; the confirm
// callback starts OnManualRefreshShore.
void Shop_View_V3::OnBtnManualRefreshClick(const std::string& storeId) {
  const auto* found = GameState::CurrentPool().StaticStores().Find(storeId);
  auto& stores = GameState::CurrentPlayer().Stores();
  auto held = stores.find(storeId);
  if (!found || !*found || held == stores.end() || !held->second) return;
  const auto& store = **found;
  // The number of refreshes already done is the index of the next cost. With costs 10, 20, 50 and
  // two done, the next costs 50; with three done, none is left and the tap is ignored. Clamping at
  // 0 matters because a negative count cast to size_t would become huge.
  const size_t done = static_cast<size_t>(std::max(held->second->numOfManualRefresh.value_or(0), 0));
  if (done >= store.costForManualRefresh.size()) return;
  const int32_t cost = store.costForManualRefresh[done];
  const std::span<const std::string> currencies(store.currencyIdForManualRefresh);
  if (!CurrencyUtils::CheckPriceAffordableV2(currencies, cost)) {
    shopv3::ShowGeneralPopup("Error", "Not enough currency", {}, {}, [] {}, {});
    return;
  }
  const auto& ids = store.currencyIdForManualRefresh;
  const bool paid = std::find(ids.begin(), ids.end(), PC::CurrencyId_PaidCrystal) != ids.end();
  const bool free = std::find(ids.begin(), ids.end(), PC::CurrencyId_FreeCrystal) != ids.end();
  // When both crystals are accepted, the popup names the combined crystal instead of just one of
  // them; in other cases it names the first listed currency.
  const std::string shown = paid && free ? PC::CurrencyId_CombinedCrystal : (ids.empty() ? std::string() : ids.front());
  engine::Ref<Shop_View_V3> self = this;
  shopv3::ShowGeneralPopup(
      Text(terms::ConfirmRefreshTitle),
      engine::Format(Text(terms::ConfirmRefresh), cost, LocalizationUtils::GetCurrencyName(shown)), {}, {},
      [self, storeId] {
        if (self) (void)self->OnManualRefreshShore(storeId);
      },
      [] {});
}

// storeId is a copy, so the items and the refresh count updated after the await belong to the
// store that was refreshed, whichever store is shown by then.
engine::Task<void> Shop_View_V3::OnManualRefreshShore(std::string storeId) {
  PlayfabManager* backend = PlayfabManager::Instance();
  if (!backend) co_return;
  shopv3::ShowLittleLoading();
  auto reply = co_await backend->ManualRefreshStoreItem(storeId, {}, false);
  if (reply) {
    if (itemContainerGroupContainer) itemContainerGroupContainer->UpdateAllItemInfo(storeId);
    if (refreshGroupController) refreshGroupController->ShowManualRefreshCount(storeId);
    // The refresh was charged: the counter reads the balance again.
    if (resinController) resinController->UpdateAmount(-1);
  }
  shopv3::DismissLoading();
}

// ---- Purchases through the platform's store -----------------------------------------------------------------

void Shop_View_V3::RegisterIAPEvent() {
  IAPManagerV2* manager = IAPManagerV2::Instance();
  // Enabling again with the same manager adds nothing; a second set of handlers would show each
  // notice twice.
  if (!manager || registeredManager_.Get() == manager) return;
  registeredManager_ = manager;
  manager->OnIAPDeferredPurchaseCalled.Add(this,
                                           [this](const std::optional<IAPItem>& item, const std::string& product) {
                                             OnIAPDeferredPurchaseCalled(item, product);
                                           });
  manager->OnIAPFailed.Add(
      this, [this](const std::optional<IAPItem>& item, const std::string& reason) { OnIAPFailed(item, reason); });
  manager->OnIAPTransactionsCompleted.Add(
      this, [this](const std::optional<IAPItem>& item, const IAPManagerV2::Product& product) {
        OnIAPTransactionsCompleted(item, product);
      });
  manager->OnIAPTransactionWaitToValidate.Add(
      this,
      [this](const IAPManagerV2::Product& product, const std::vector<IAPReceiptEntry>&) { OnWaitToValidate(product); });
  manager->OnIAPTransactionsVerifySuccessfully.Add(
      this, [this](const std::optional<IAPItem>&, const IAPManagerV2::Product& product) { OnVerified(product); });
  manager->OnIAPTransactionsVerifyFailed.Add(
      this, [this](const std::optional<IAPItem>&, const IAPManagerV2::Product& product) { OnVerifyFailed(product); });
}

// Works on the manager remembered at registration rather than on Instance(), which might by now
// return another one. Clearing the reference lets the next RegisterIAPEvent add the handlers
// again.
void Shop_View_V3::UnregisterIAPEvent() {
  IAPManagerV2* manager = registeredManager_.Get();
  registeredManager_ = {};
  if (!manager) return;
  manager->OnIAPDeferredPurchaseCalled.RemoveOwner(this);
  manager->OnIAPFailed.RemoveOwner(this);
  manager->OnIAPTransactionsCompleted.RemoveOwner(this);
  manager->OnIAPTransactionWaitToValidate.RemoveOwner(this);
  manager->OnIAPTransactionsVerifySuccessfully.RemoveOwner(this);
  manager->OnIAPTransactionsVerifyFailed.RemoveOwner(this);
}

// A notice with a single button: the cancel label is empty and has no callback.
void Shop_View_V3::ShowNotice(const char* messageTerm) {
  shopv3::ShowGeneralPopup(Text(terms::Notice), Text(messageTerm), Text(terms::Confirm), {}, [] {}, {});
}

void Shop_View_V3::OnIAPDeferredPurchaseCalled(const std::optional<IAPItem>&, const std::string&) {
  shopv3::DismissLoading();
  ShowNotice(terms::IAPDeferred);
}

void Shop_View_V3::OnIAPFailed(const std::optional<IAPItem>&, const std::string&) {
  shopv3::DismissLoading();
  ShowNotice(terms::IAPFailed);
}

// Starts the validation of one purchase. While one is running, others are ignored here; they are
// taken from the manager's pending list by ValidateNextPending later.
void Shop_View_V3::OnWaitToValidate(const IAPManagerV2::Product& product) {
  if (validating_) return;
  if (IAPManagerV2* manager = registeredManager_.Get()) {
    // Set only once a manager is known to exist, since its verify events are what clear the flag
    // again.
    validating_ = true;
    // Recorded before the request, so a failure that leads back into ValidateNextPending does not
    // pick the same purchase again.
    triedTransactions_.insert(product.transactionId);
    // The grant is awaited behind the overlay, also for a purchase found waiting when the page opens.
    shopv3::ShowLittleLoading();
    manager->BackendValiation(product);
  }
}

void Shop_View_V3::OnVerified(const IAPManagerV2::Product& product) {
  validating_ = false;
  shopv3::DismissLoading();
  // The transaction is finished only after verification succeeded; OnVerifyFailed leaves it
  // unfinished on purpose.
  if (IAPManagerV2* manager = registeredManager_.Get()) manager->FinishTransaction(product);
}

void Shop_View_V3::OnVerifyFailed(const IAPManagerV2::Product&) {
  // The purchase stays pending, to be granted when the shop opens again; never the success popup.
  validating_ = false;
  shopv3::DismissLoading();
  ShowNotice(terms::IAPFailed);
  // The next purchase waiting for its grant is not held back by this one.
  ValidateNextPending();
}

// Starts at most one validation and lets its outcome trigger the next. With A and B pending and A
// failing, A is skipped as tried and B is taken; if B fails too, nothing untried remains and the
// chain ends.
void Shop_View_V3::ValidateNextPending() {
  IAPManagerV2* manager = registeredManager_.Get();
  if (!manager || validating_) return;
  for (const auto& product : manager->GetProductsPendingValiation()) {
    if (triedTransactions_.contains(product.transactionId)) continue;
    OnWaitToValidate(product);
    return;
  }
}

void Shop_View_V3::OnIAPTransactionsCompleted(const std::optional<IAPItem>& iapItem, const IAPManagerV2::Product&) {
  shopv3::DismissLoading();
  (void)AfterIAPCompleted(iapItem);
}

// The item is optional: a completion without one still shows the success popup and updates the
// counter, but has no cell to update. Looking for the next pending purchase comes last, so its
// overlay is not raised before this popup is shown.
engine::Task<void> Shop_View_V3::AfterIAPCompleted(std::optional<IAPItem> bought) {
  General_PopupView_V2::General_PopupView_V2_Data done;
  done.message = Text(terms::PurchaseSuccess);
  done.confirm = Text(terms::Confirm);
  done.onConfirm = [] {};
  co_await ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2, done);
  if (bought && itemContainerGroupContainer) {
    itemContainerGroupContainer->UpdateItemInfo(bought->storeId, bought->storeItemId);
  }
  if (resinController) resinController->UpdateAmount(-1);
  ValidateNextPending();
}

// ---- Back -----------------------------------------------------------------------------------------------------

void Shop_View_V3::BackButtonClick() {
  View::BackButtonClick();
  // The callback captures nothing of this page, which is being closed, and looks the lobby up when
  // it runs; without a lobby it does nothing.
  ViewController::CloseStaticView(
      ViewIdentifier::Shop_View_V3,
      [] {
        if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
          lobby->PlayShowLobbyAnimation();
        }
      },
      true, true, true);
}

// The sample supplies empty ViewData, so SetupAsync takes the path without a redirect.
VIEW_SAMPLE(Shop_View_V3, ViewIdentifier::Shop_View_V3, [] { return ViewData(); })

DEFINE_DESCRIPTION(Shop_View_V3)
