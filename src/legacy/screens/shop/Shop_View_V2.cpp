/*
 * Runs a shop page with two panels, one for ordinary store items and one for in-app packages, and
 * the cells each panel fills from its store. A panel looks up two halves of a store by its
 * fixedStoreId: the static description, which drives the cells, and the player's own record, which
 * gives bought and refresh counts. A pressed cell hands both halves back to its panel, which opens
 * a popup; a purchase or manual refresh then waits for the backend, and only a reply updates the
 * cells and the page's balances. The page readies both panels before it shows the first, and panel
 * changes go through SwitchPanel, which keeps the tabs off until the change is over. Work that
 * continues after a wait or a popup holds a Ref and tests it again, since its owner may be gone by
 * then.
 */
#include "legacy/screens/shop/Shop_View_V2.h"

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/around/Lobby_View_V2.h"
#include "screens/gacha_shop/shop/BulkPurchase_PopupView_V2.h"
#include "screens/gacha_shop/shop/BundleContent_PopupView_V2.h"
#include "screens/gacha_shop/shop/ShopV3Common.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/panels/Panels.h"
#include "views/widgets/SetClick.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using StoreStatic = Ulmar::Korvex::StaticData::StoreStaticData;
using PlayerStore = Ulmar::Korvex::PlayfabPlayer::Store;

// SetName gives this to each name text as its secondary term, next to the main term that picks the
// words.
constexpr const char* kFontTerm = "FontMaterial/GeneralGameFont";
// 86400 seconds, added by NextRefreshTime to move a refresh hour to the following day.
constexpr int64_t kDaySeconds = 24 * 60 * 60;

// Parts of the views are optional: an unset node is passed over, so callers need no test of their
// own.
void SetActive(const engine::Ref<engine::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

// Looks up with find, so asking for an unknown store adds no entry to the player's stores. Null
// means the player has no record of that store, and callers must test for it.
std::shared_ptr<PlayerStore> PlayerStoreOf(const std::string& storeId) {
  const auto& stores = GameState::CurrentPlayer().Stores();
  const auto found = stores.find(storeId);
  return found == stores.end() ? nullptr : found->second;
}

// The static half of the same lookup. A store can be found here and still be missing from the
// player's stores, so the two results are tested separately.
std::shared_ptr<const StoreStatic> StaticStoreOf(const std::string& storeId) {
  const auto& stores = GameState::CurrentPool().StaticStores();
  const auto found = stores.find(storeId);
  return found == stores.end() ? nullptr : found->second;
}

// The name term of a store item by its type; empty for a type that has none.
std::string NameTerm(const ShopStaticItem& item) {
  switch (item.itemType) {
    case PC::ItemType::Item:
      return "Item/" + item.itemId;
    case PC::ItemType::Currency:
      return "Currency/" + item.itemId;
    case PC::ItemType::Character:
      return "Character/" + item.itemId;
    case PC::ItemType::Bundle:
      return "Bundle/" + item.itemId;
    // The empty term makes SetName leave the text as it stands in the template.
    default:
      return {};
  }
}

// An empty term changes neither the font nor the words.
void SetName(const engine::Ref<engine::LocalizedText>& text, const std::string& term) {
  if (!text || term.empty()) return;
  text->SetSecondaryTerm(kFontTerm);
  text->SetTerm(term);
}

// Reads the term a text carries from its template. The cells and the normal panel keep it as the
// pattern for later texts that need a number put in; a missing text gives an empty pattern.
std::string TermOf(const engine::Ref<engine::LocalizedText>& text) {
  return text ? text->Term() : std::string();
}

// A cell is built from its template under the content parent, named by its store item.
template <class Cell>
Cell* MakeCell(const std::string& address, engine::Node* parent, const std::string& name) {
  // Null comes back when the template is not found, the parent is missing, or the built node has
  // no component of the asked type. Panels skip such an item and go on with the next.
  auto prototype = engine::Template::Find(address);
  engine::Node* node = prototype && parent ? prototype->InstantiateNamed(parent, nullptr, name) : nullptr;
  return node ? node->GetComponent<Cell>() : nullptr;
}

// The cell's icon by its item type, set only when the icon came back.
engine::Task<void> SetCellIcon(engine::Ref<engine::ui::Image> image, std::string itemId, PC::ItemType itemType) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  std::optional<engine::Sprite> sprite = co_await assets->GetIconByItemType(itemId, itemType);
  // The image is tested after the wait, as its cell can be destroyed meanwhile. If no icon came,
  // the former sprite stays.
  if (image && sprite && *sprite) image->SetSprite(*sprite);
}

}  // namespace

// A state's short-name hash: the animator's name hash over the state's name without its layer.
int ShortNameHash(std::string_view state) {
  // "Base.Show" is hashed as "Show"; a name without a dot is hashed whole. The last dot counts, so
  // "A.B.Show" gives "Show" too.
  const size_t dot = state.rfind('.');
  return engine::Animator::ParameterId(dot == std::string_view::npos ? state : state.substr(dot + 1));
}

namespace {

// Destroys the nodes only. A panel must also clear its own list of cells, as both panels do right
// after this call.
void ClearChildren(engine::Node* parent) {
  if (!parent) return;
  for (const auto& child : parent->Children()) child->Destroy();
}

}  // namespace

// How many more the player may buy: a limit of 5 with 3 bought gives 2, and with no record yet the
// full 5. An item without a limit gives 0 as well, so callers must check purchaseLimit before they
// read 0 as sold out.
int ShopV2Remaining(const ShopStaticItem& item, const ShopPurchaseRecord& record) {
  if (!item.purchaseLimit) return 0;
  return record ? *item.purchaseLimit - record.item->numOfBought : *item.purchaseLimit;
}

// ---- Normal cell --------------------------------------------------------------------------------------------

void ShopNormalItemController::InitItem(ShopPurchaseRecord record, const ShopStaticItem& staticItem,
                                        ShopV2Clicked onClick) {
  // The terms are read before UpdateItem, because the redraw it starts formats the remaining count
  // into termPurchaseLimit.
  termPurchaseLimit = TermOf(i2LocPurchaseLimit);
  termDiscount = TermOf(i2LocDiscount);
  UpdateItem(std::move(record), staticItem);
  if (btnShopNormalItem) {
    // The handler reads the cell's members when pressed, not the arguments of InitItem, so after
    // an UpdateItem the click passes on the newer record and item.
    btnShopNormalItem->clicked.Add(this, [this, onClick] {
      if (onClick) onClick(storeItem, storeStaticDataItem);
    });
  }
}

// Needs both a record and a limit: with a limit of 5 it turns true at 5 bought. An item the player
// has no record of counts as not sold out.
bool ShopNormalItemController::IsSoldOut() const {
  const auto& limit = storeStaticDataItem.purchaseLimit;
  return storeItem && limit && storeItem.item->numOfBought >= *limit;
}

// The cell's group decides for the button under it too.
void ShopNormalItemController::SetInteractable(bool on) {
  if (canvasGroup) canvasGroup->interactable = on;
}

// Stores both halves first, since Redraw reads them from the cell. The redraw is not waited for,
// so the texts and sold-out state can follow later, once the icon has come.
void ShopNormalItemController::UpdateItem(ShopPurchaseRecord record, const ShopStaticItem& staticItem) {
  storeItem = std::move(record);
  storeStaticDataItem = staticItem;
  (void)Redraw(this);
}

// Takes a Ref instead of running on the bare cell, so that it can tell after the icon wait whether
// the cell still exists. Everything up to that wait works from a copy of the item.
engine::Task<void> ShopNormalItemController::Redraw(engine::Ref<ShopNormalItemController> cell) {
  const ShopStaticItem staticItem = cell->storeStaticDataItem;
  const bool soldOut = cell->IsSoldOut();
  const int remaining = ShopV2Remaining(staticItem, cell->storeItem);
  SetName(cell->i2LocItemName, NameTerm(staticItem));
  switch (staticItem.itemType) {
    case PC::ItemType::Item:
    case PC::ItemType::Currency:
    case PC::ItemType::Character:
      co_await SetCellIcon(cell->imgItemIcon, staticItem.itemId, staticItem.itemType);
      // BuildCells can destroy the cell while its icon loads; touching its parts after that would
      // use a dead object.
      if (!cell) co_return;
      break;
    default:
      break;
  }
  // With a limit of 3 and 1 bought the row shows 2 left. With 3 bought, remaining is 0: the row
  // hides, the sold-out mark shows and the cell takes no more presses.
  const bool showLimit = staticItem.purchaseLimit && remaining > 0;
  if (showLimit && cell->txtPurchaseLimit) {
    cell->txtPurchaseLimit->SetText(
        engine::Format(LocalizationUtils::GetShopLocalizedText(cell->termPurchaseLimit), remaining));
  }
  SetActive(cell->goPurchaseLimit, showLimit);
  SetActive(cell->goDiscount, false);
  SetActive(cell->goSoldout, soldOut);
  cell->SetInteractable(!soldOut);
  if (cell->txtPrice) cell->txtPrice->SetText(engine::Format("{0}", staticItem.cost));
}

// The short update after a purchase: it changes the limit and sold-out parts without loading the
// icon again. An itemLeft of 0 or less locks the cell, a higher one just rewrites the count, and
// an unlimited item is left untouched.
void ShopNormalItemController::CheckAndHandleSoldOut(bool isLimit, int itemLeft) {
  if (!isLimit) return;
  if (itemLeft < 1) {
    SetActive(goSoldout, true);
    SetActive(goPurchaseLimit, false);
    SetInteractable(false);
  } else if (txtPurchaseLimit) {
    txtPurchaseLimit->SetText(engine::Format(LocalizationUtils::GetShopLocalizedText(termPurchaseLimit), itemLeft));
  }
}

// ---- In-app cell --------------------------------------------------------------------------------------------

void ShopPremiumCurrencyItemController::InitItem(ShopPurchaseRecord record, const ShopStaticItem& staticItem,
                                                 ShopV2Clicked onClick) {
  // Both patterns must be read before UpdateItem, which formats the days and the remaining count
  // into them at once.
  termDayLeft = TermOf(i2LocDayLeft);
  termPurchaseLimit = TermOf(i2LocPurchaseLimit);
  UpdateItem(std::move(record), staticItem);
  if (btnShopPremiumCurrencyItem) {
    btnShopPremiumCurrencyItem->clicked.Add(this, [this, onClick] {
      if (onClick) onClick(storeItem, storeStaticDataItem);
    });
  }
}

// Unlike the normal cell's update, this one loads no icon and finishes before it returns.
void ShopPremiumCurrencyItemController::UpdateItem(ShopPurchaseRecord record, const ShopStaticItem& staticItem) {
  storeItem = std::move(record);
  storeStaticDataItem = staticItem;
  bonusAmount = 0;
  const int remaining = ShopV2Remaining(staticItem, storeItem);
  // The name goes by packageId, while the panel's click looks up the contents by itemId; the two
  // ids serve different lookups.
  SetName(i2LocItemName, "IAP/" + staticItem.packageId);
  // The days-left row belongs to items with an expiry date. It is hidden explicitly otherwise, so
  // a cell updated with another item does not keep the old row.
  if (staticItem.expireDate) {
    if (txtDayLeft) {
      txtDayLeft->SetText(engine::Format(LocalizationUtils::GetShopLocalizedText(termDayLeft),
                                         GeneralUtils::GetNumOfDaysBetweenTodayAndTargetDate(*staticItem.expireDate)));
    }
    SetActive(goDayLeft, true);
  } else {
    SetActive(goDayLeft, false);
  }
  // The limit row needs a limit and at least one purchase left; at 0 it hides.
  const bool showLimit = staticItem.purchaseLimit && remaining >= 1;
  if (showLimit && txtPurchaseLimit) {
    txtPurchaseLimit->SetText(engine::Format(LocalizationUtils::GetShopLocalizedText(termPurchaseLimit), remaining));
  }
  SetActive(goPurchaseLimit, showLimit);
  if (txtAmount) txtAmount->SetText(engine::Format("{0}", staticItem.amount));
  if (txtBonusAmount) txtBonusAmount->SetText(engine::Format("{0}", bonusAmount));
  if (txtPrice) txtPrice->SetText("HKD$10");
}

// ---- Normal panel -------------------------------------------------------------------------------------------

engine::Task<void> ShopNormalPanelController::InitPanel(engine::Ref<Shop_View_V2> page) {
  // Setting the page also opens the way for OnEnable, which does nothing until a page is known.
  shop_View_V2 = page;
  store = PlayerStoreOf(fixedStoreId);
  storeStaticData = StaticStoreOf(fixedStoreId);
  // Read ahead of InitRefreshTimeLeft, which formats the countdown with this term.
  termRefreshTime = TermOf(i2LocRefreshTime);
  if (store && storeStaticData) {
    if (storeStaticData->willAutoRefresh) {
      // The order matters: this call sets timeRemaining, and StartAutoRefreshTimer ticks only if
      // that value is above zero.
      InitRefreshTimeLeft();
      ShowManualRefreshCount();
      StartAutoRefreshTimer();
      BuildCells();
      SetActive(goRefreshTime, true);
    } else {
      SetActive(goRefreshTime, false);
    }
  } else {
    engine::Log::Info("Store Id not found : " + fixedStoreId);
    co_await engine::NextFrame();
  }
  // Asks for the static store alone, so the button is shown or hidden even when the player has no
  // record; OnBtnRefreshClick then tests for the record itself.
  if (storeStaticData && btnRefreshShop) {
    if (storeStaticData->canManualRefresh) {
      SetClick(*btnRefreshShop, this, [this] { OnBtnRefreshClick(); });
      btnRefreshShop->GetNode()->SetActive(true);
    } else {
      btnRefreshShop->GetNode()->SetActive(false);
    }
  }
}

// Rebuilds from nothing: old nodes and the list of cells go together, so that FindCell and the
// refresh loop never walk cells of a former build. Cells keep the order of the static store's
// items.
void ShopNormalPanelController::BuildCells() {
  if (!shopNormalItemControllers.empty()) {
    ClearChildren(goBundleItemContent.Get());
    shopNormalItemControllers.clear();
  }
  if (!storeStaticData) return;
  for (const auto& item : storeStaticData->item) {
    auto* cell =
        MakeCell<ShopNormalItemController>(shopNormalItemTemplate, goBundleItemContent.Get(), item.storeItemId);
    // An item whose cell could not be made is left out, so the list can be shorter than the
    // store's items and must not be indexed by item position.
    if (!cell) continue;
    cell->InitItem(ShopPurchaseRecord::Find(fixedStoreId, item.storeItemId), item,
                   [this](const ShopPurchaseRecord& record, const ShopStaticItem& staticItem) {
                     OnItemClick(record, staticItem);
                   });
    shopNormalItemControllers.push_back(cell);
  }
}

// Finds a cell by its item id rather than its position. Null is a normal answer that Purchase
// checks for.
ShopNormalItemController* ShopNormalPanelController::FindCell(const std::string& storeItemId) const {
  for (const auto& cell : shopNormalItemControllers) {
    if (cell && cell->storeStaticDataItem.storeItemId == storeItemId) return cell.Get();
  }
  return nullptr;
}

// Takes the first listed hour at least one second ahead of now; failing that, the first hour of
// the list one day later. With hours 5 and 17 and now exactly at 17, the difference is 0, so the
// result is 5 on the next day. The hours must be in ascending order for this to be the nearest
// refresh. An empty list gives now itself, which leaves nothing to count down.
int64_t ShopNormalPanelController::NextRefreshTime(const std::vector<int32_t>& hours, int64_t now) {
  for (const int32_t hour : hours) {
    const int64_t at = GeneralUtils::GetTargetUTCUnixTimestampInGMT8(hour, now);
    if (at - now >= 1) return at;
  }
  if (hours.empty()) return now;
  return GeneralUtils::GetTargetUTCUnixTimestampInGMT8(hours.front(), now) + kDaySeconds;
}

// Without a static store an empty list goes in, and the remaining time comes out as zero.
void ShopNormalPanelController::InitRefreshTimeLeft() {
  const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
  ShowRefreshTimeLeft(
      NextRefreshTime(storeStaticData ? storeStaticData->autoRefreshWhen : std::vector<int32_t>{}, now));
}

// Turns a moment in time into seconds left. From then on Update counts that number down and does
// not read the clock again until it has run out.
void ShopNormalPanelController::ShowRefreshTimeLeft(int64_t refreshTime) {
  timeRemaining = refreshTime - GeneralUtils::GetCurrentUnixTimestamp();
  UpdateRefreshTimeLeft();
}

// Only writes the text; timeRemaining stays as it is. A negative value is shown as zero.
void ShopNormalPanelController::UpdateRefreshTimeLeft() {
  if (!txtRefreshTime) return;
  const int64_t left = std::max<int64_t>(timeRemaining, 0);
  // The span's hours part, as a time span shows it: the whole days are dropped.
  const int64_t hours = (left / 3600) % 24;
  // For 90061 seconds, which is one day, one hour, one minute and one second, the three parts come
  // out as 1, 1 and 1.
  const int64_t minutes = (left / 60) % 60;
  const int64_t seconds = left % 60;
  txtRefreshTime->SetText(engine::Format(LocalizationUtils::GetLocaleByTerm(termRefreshTime), hours, minutes, seconds));
}

// Call it after timeRemaining is set: at zero or below the countdown does not start. The first
// step comes a full second from now.
void ShopNormalPanelController::StartAutoRefreshTimer() {
  ticking_ = timeRemaining > 0;
  tickAt_ = engine::World::Main().Time() + 1;
}

// Can run before InitPanel, when there is no countdown yet; the page serves as the sign that
// InitPanel has begun.
void ShopNormalPanelController::OnEnable() {
  if (!shop_View_V2) return;
  StartAutoRefreshTimer();
}

// Stops the steps; OnEnable starts them again with a fresh one-second wait.
void ShopNormalPanelController::OnDisable() {
  ticking_ = false;
}

void ShopNormalPanelController::Update() {
  if (!ticking_ || engine::World::Main().Time() < tickAt_) return;
  // Moves on by one second from the planned time, not from the current one, so late frames do not
  // stretch the countdown. After a long frame the missed steps are made up one per frame.
  tickAt_ += 1;
  if (timeRemaining > 0) {
    --timeRemaining;
    UpdateRefreshTimeLeft();
  } else {
    // Zero stays on show for one step; the next step picks the following refresh time and counts
    // from there.
    InitRefreshTimeLeft();
  }
}

// The cost list also sets how many refreshes there are: with three costs and one refresh done, it
// shows 2 of 3. The button goes off when none is left. A player without a count has done none.
void ShopNormalPanelController::ShowManualRefreshCount() {
  if (!storeStaticData) return;
  const int total = static_cast<int>(storeStaticData->costForManualRefresh.size());
  const int done = store ? store->numOfManualRefresh.value_or(0) : 0;
  const int left = total - done;
  if (txtRefreshCount) txtRefreshCount->SetText(engine::Format(sTxtRefreshCount, left, total));
  if (btnRefreshShop) btnRefreshShop->interactable = left > 0;
}

void ShopNormalPanelController::OnBtnRefreshClick() {
  // Keeps the static store alive through this call, as the costs and currency ids below are read
  // from it by reference.
  const auto staticStore = storeStaticData;
  if (!store || !staticStore || staticStore->costForManualRefresh.empty()) return;
  // The count picks the price: after one refresh the second cost applies. A negative count is
  // raised to 0 first, because turned into a size_t it would become a huge index.
  const size_t done = static_cast<size_t>(std::max(store->numOfManualRefresh.value_or(0), 0));
  // A count at the end of the list has no cost: the button is off then, and a late press asks nothing.
  if (done >= staticStore->costForManualRefresh.size()) return;
  const int32_t cost = staticStore->costForManualRefresh[done];
  const auto& ids = staticStore->currencyIdForManualRefresh;
  if (!CurrencyUtils::CheckPriceAffordableV2(std::span<const std::string>(ids), cost)) {
    shopv3::ShowGeneralPopup("Error", "Not enough currency", {}, {}, [] {}, {});
    return;
  }
  // When the price may be paid with both paid and free crystal, the question names the combined
  // crystal once; otherwise it names the first currency of the list.
  const bool both = std::find(ids.begin(), ids.end(), PC::CurrencyId_PaidCrystal) != ids.end() &&
                    std::find(ids.begin(), ids.end(), PC::CurrencyId_FreeCrystal) != ids.end();
  const std::string shown = both ? PC::CurrencyId_CombinedCrystal : (ids.empty() ? std::string() : ids.front());
  // The popup can outlive the panel, so its confirm action holds a Ref and tests it before it
  // starts the refresh.
  engine::Ref<ShopNormalPanelController> self = this;
  shopv3::ShowGeneralPopup(
      LocalizationUtils::GetShopLocalizedText(termConfirmRefreshTitle),
      engine::Format(LocalizationUtils::GetShopLocalizedText(termConfirmRefresh), cost,
                     LocalizationUtils::GetCurrencyName(shown)),
      {}, {},
      [self] {
        if (self) (void)self->ManualRefresh();
      },
      [] {});
}

// Asks the backend first and changes the display only on a reply; without one, balances, count and
// cells stay as they were. The loading sign is taken down in both cases.
engine::Task<void> ShopNormalPanelController::ManualRefresh() {
  Ulmar::Korvex::PlayfabManager* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!backend || !store) co_return;
  shopv3::ShowLittleLoading();
  auto reply = co_await backend->ManualRefreshStoreItem(store->storeId, {}, false);
  if (reply) {
    if (shop_View_V2) shop_View_V2->ShowCurrencyInfo();
    ShowManualRefreshCount();
    // The records the cells hold are the player's own, their bought counts cleared by the reply.
    for (const auto& cell : shopNormalItemControllers) {
      if (cell) cell->UpdateItem(cell->storeItem, cell->storeStaticDataItem);
    }
  }
  shopv3::DismissLoading();
}

void ShopNormalPanelController::OnItemClick(const ShopPurchaseRecord& storeItem, const ShopStaticItem& staticItem) {
  BulkPurchase_PopupView_V2::BulkPurchase_PopupView_V2_Data data;
  data.storeItem = storeItem;
  data.staticStoreItem = staticItem;
  // Characters are the one item type for which the popup is told not to allow buying several at
  // once.
  data.canBulkPurchase = staticItem.itemType != PC::ItemType::Character;
  engine::Ref<ShopNormalPanelController> self = this;
  // The popup decides the count, and the purchase itself runs here on the panel, so that the cell
  // and the balances can be updated afterwards.
  data.onBtnPurchaseClick = [self](const ShopPurchaseRecord&, const ShopStaticItem& item, int32_t count) {
    if (self) (void)self->Purchase(item, count);
  };
  (void)ViewController::ShowPopupView(ViewIdentifier::BulkPurchase_PopupView_V2, data);
}

// Takes the item by value, because the popup's reference need not last until the reply. A count
// below 1 sends nothing.
engine::Task<void> ShopNormalPanelController::Purchase(ShopStaticItem staticItem, int32_t count) {
  if (count < 1) co_return;
  Ulmar::Korvex::PlayfabManager* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!backend || !store) co_return;
  shopv3::ShowLittleLoading();
  auto reply = co_await backend->BuyStoreItem(store->storeId, staticItem.storeItemId, count, {}, false);
  if (reply) {
    ShopNormalItemController* cell = FindCell(reply->storeItemId);
    if (shop_View_V2) shop_View_V2->ShowCurrencyInfo();
    // Looked up anew after the reply: on a first purchase the cell may have been built without a
    // record. With a limit of 5 and 5 now bought, 0 goes to the cell, which then locks as sold
    // out.
    const ShopPurchaseRecord record = ShopPurchaseRecord::Find(fixedStoreId, staticItem.storeItemId);
    const int bought = record ? record.item->numOfBought : 0;
    if (cell) {
      const auto& limit = cell->storeStaticDataItem.purchaseLimit;
      cell->CheckAndHandleSoldOut(limit.has_value(), limit ? *limit - bought : 0);
    }
    // Closed only after a reply, so a purchase that failed leaves the popup open.
    ViewController::ClosePopupView(ViewIdentifier::BulkPurchase_PopupView_V2);
  }
  shopv3::DismissLoading();
}

// ---- In-app panel -------------------------------------------------------------------------------------------

engine::Task<void> ShopIAPPanelController::InitPanel(engine::Ref<Shop_View_V2> page) {
  shop_View_V2 = page;
  store = PlayerStoreOf(fixedStoreId);
  storeStaticData = StaticStoreOf(fixedStoreId);
  // This panel needs both halves of the store. If one is missing it logs the id, waits a frame and
  // builds no cells, and the page goes on with its other panel.
  if (!store || !storeStaticData) {
    engine::Log::Info("Store Id not found : " + fixedStoreId);
    co_await engine::NextFrame();
    co_return;
  }
  // A second run on the same panel drops the earlier cells first, or each item would appear twice.
  if (!shopPremiumCurrencyItemControllers.empty()) {
    ClearChildren(goBundleItemContent.Get());
    shopPremiumCurrencyItemControllers.clear();
  }
  for (const auto& item : storeStaticData->item) {
    auto* cell = MakeCell<ShopPremiumCurrencyItemController>(shopPremiumCurrencyItemTemplate, goBundleItemContent.Get(),
                                                             item.storeItemId);
    if (!cell) continue;
    cell->InitItem(ShopPurchaseRecord::Find(fixedStoreId, item.storeItemId), item,
                   [this](const ShopPurchaseRecord& record, const ShopStaticItem& staticItem) {
                     OnItemClick(record, staticItem);
                   });
    shopPremiumCurrencyItemControllers.push_back(cell);
  }
}

// Opens the package's contents instead of the bulk purchase popup. The bundle is found by the
// item's itemId, not by its storeItemId.
void ShopIAPPanelController::OnItemClick(const ShopPurchaseRecord& storeItem, const ShopStaticItem& staticItem) {
  const auto& bundles = GameState::CurrentPool().StaticBundleItems();
  const auto found = bundles.find(staticItem.itemId);
  // The contents popup needs the bundle's record; an item without one has nothing to show.
  if (found == bundles.end() || !found->second) {
    engine::Log::Info("Bundle not found : " + staticItem.itemId);
    return;
  }
  BundleContent_PopupView_V2::BundleContent_PopupView_V2_Data data;
  data.storeItem = storeItem;
  data.staticStoreItem = staticItem;
  data.bundleItemStaticData = found->second;
  (void)ViewController::ShowPopupView(ViewIdentifier::BundleContent_PopupView_V2, data);
}

// ---- The page -----------------------------------------------------------------------------------------------

engine::Task<void> Shop_View_V2::SetupAsync(ViewData obj) {
  // The pointer form of any_cast gives null for empty or differently typed data instead of
  // throwing, so the page can be opened without a payload.
  if (const auto* data = std::any_cast<Shop_View_V2_Data>(&obj)) shop_View_V2_Data = *data;
  co_await InitShop();
}

engine::Task<void> Shop_View_V2::InitShop() {
  if (animator) {
    animator->onStateExit.Add(this, [this](const std::string& state, int layer) {
      engine::Log::Info(engine::Format("OnAnimatorExitState, short hash : {0}", ShortNameHash(state)));
      exitStateInfos.emplace_back(state, layer);
    });
  }
  if (btnBundle) btnBundle->OnBtnClick = [this](GeneralBottomButton*) { ShowNormalPanel(); };
  if (btnTicket) btnTicket->OnBtnClick = [this](GeneralBottomButton*) { ShowIAPPanel(); };
  // Lights the first tab while the panels still load; SwitchPanel sets both panel tabs again at
  // each change.
  if (btnBundle) btnBundle->SetState(GeneralBottomButton::State::Hightlight);
  for (auto* button : {&btnTicket, &btnMaterial, &btnOther}) {
    if (*button) (*button)->SetState(GeneralBottomButton::State::Normal);
  }
  ShowCurrencyInfo();
  // Both panels start together and the page waits for them all, so no panel is shown before its
  // setup has ended.
  std::vector<engine::Task<void>> panels;
  engine::Ref<Shop_View_V2> self = this;
  if (shopNormalPanelController) panels.push_back(shopNormalPanelController->InitPanel(self));
  if (shopIAPPanelController) panels.push_back(shopIAPPanelController->InitPanel(self));
  co_await engine::WhenAll(std::move(panels));
  // Without data, or with None, the page opens on the normal panel.
  const ShopPanel first = shop_View_V2_Data ? shop_View_V2_Data->toPanel : ShopPanel::None;
  if (first == ShopPanel::None || first == ShopPanel::Normal) {
    ShowNormalPanel();
  } else if (first == ShopPanel::IAP) {
    ShowIAPPanel();
  }
}

// Reads the balances afresh at each call and touches nothing else, so the panels call it after
// every purchase or refresh that got a reply.
void Shop_View_V2::ShowCurrencyInfo() {
  if (txtGold) {
    txtGold->SetText(engine::Format("{0}", CurrencyUtils::GetCurrencyAmount(PC::CurrencyId_CoinGold)));
  }
  if (txtPremiumCurrency) {
    txtPremiumCurrency->SetText(engine::Format("{0}", CurrencyUtils::GetPlayerTotalNumberOfCrystal()));
  }
}

// The tabs share one canvas group, so a single switch covers all those under it.
void Shop_View_V2::SetTabsInteractable(bool on) {
  if (shopTypeHolderCanvasGroup) shopTypeHolderCanvasGroup->interactable = on;
}

// Hides the shown panel, records the change, then shows the new one. Pass only Normal or IAP: for
// any other value neither tab is lit, yet the in-app panel's show trigger is set.
engine::Task<void> Shop_View_V2::SwitchPanel(ShopPanel panel) {
  if (currenctPanel == panel) {
    co_await engine::NextFrame();
    co_return;
  }
  // Keeps a second tab press from starting another change between the waits below; the last line
  // of the method lets the tabs go again.
  SetTabsInteractable(false);
  // On the first call no panel is shown yet, so neither branch runs and the method goes straight
  // on to showing.
  if (currenctPanel == ShopPanel::Normal) {
    if (animator) animator->SetTrigger(sHideShopNormal);
    co_await WaitForAnimationComplete(sHideShopNormal);
  } else if (currenctPanel == ShopPanel::IAP) {
    if (animator) animator->SetTrigger(sHideShopIAP);
    co_await WaitForAnimationComplete(sHideShopIAP);
  }
  lastPanel = currenctPanel;
  currenctPanel = panel;
  // A lit tab takes no press: the shown panel's tab is lit and the other let go, or the first panel could
  // never be had back.
  if (btnBundle)
    btnBundle->SetState(panel == ShopPanel::Normal ? GeneralBottomButton::State::Hightlight
                                                   : GeneralBottomButton::State::Normal);
  if (btnTicket)
    btnTicket->SetState(panel == ShopPanel::IAP ? GeneralBottomButton::State::Hightlight
                                                : GeneralBottomButton::State::Normal);
  const std::string& show = panel == ShopPanel::Normal ? sShowShopNormal : sShowShopIAP;
  if (animator) animator->SetTrigger(show);
  co_await WaitForAnimationComplete(show);
  SetTabsInteractable(true);
}

engine::Task<void> Shop_View_V2::WaitForAnimationComplete(std::string name) {
  static_cast<void>(name);
  co_await engine::NextFrame();
}

void Shop_View_V2::BackButtonClick() {
  // The base class handles the press first, then the page closes itself. The lobbies are looked up
  // in the callback, not ahead of the close, and each one found plays its show animation.
  View::BackButtonClick();
  ViewController::CloseStaticView(
      ViewIdentifier::Shop_View_V2,
      [] {
        if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
          lobby->PlayShowLobbyAnimation();
        }
        // The page's own opener faded itself out before the page covered it: it comes back the same way, or
        // back would leave an empty lobby.
        if (auto* lobby = ViewController::GetStaticView<Lobby_View_V2>(ViewIdentifier::Lobby_View_V2)) {
          lobby->PlayShowLobbyAnimation();
        }
      },
      true, true, true);
}

// The sample passes empty data, so a new page made from it starts on the normal panel.
VIEW_SAMPLE(Shop_View_V2, ViewIdentifier::Shop_View_V2, [] { return ViewData(); })

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::ShopNormalItemController)
DEFINE_DESCRIPTION(legacy::ShopPremiumCurrencyItemController)
DEFINE_DESCRIPTION(legacy::ShopNormalPanelController)
DEFINE_DESCRIPTION(legacy::ShopIAPPanelController)
DEFINE_DESCRIPTION(legacy::Shop_View_V2)
