/*
 * Fetches the player's pull history, builds a tab and a page for the pools open by schedule, and
 * runs a pull from price check to draw scene. Dictionaries keyed by pool id tie the parts
 * together: InitPanel fills them, ShowGachaContent uses them to swap the visible page, and the
 * pull steps read prices and pages from them. A pull goes through HandleGacha and ShowGachaView,
 * with BuyTicketsAndDraw in between when the balance falls short and the player agrees to buy.
 * Pool assets requested while building are released in OnDestroy.
 */
#include "screens/gacha_shop/Gacha_View_V2.h"

#include "app/assets/AssetManager.h"
#include "app/scenes/GameSceneManager.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/assets/Assets.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::PlayfabManager;

constexpr const char* FreeCrystal = "CUR00003";
// HandleGacha reads the ticket price from this store item and BuyTicketsAndDraw buys the same one,
// so the price quoted and the item bought stay in step only while both use these two ids.
constexpr const char* GachaTicketStoreId = "S00027";
constexpr const char* GachaTicketStoreItemId = "S00027_2";
constexpr const char* FreeGemStoreGroupId = "GemStore1";
constexpr const char* FreeGemStoreId = "S00021";

void ShowLoading() {
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
}
void DismissLoading() {
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
}

void ShowShortMessage(std::string message) {
  (void)ViewController::ShowPopupView(ViewIdentifier::GeneralShortMessage_PopupView,
                                      GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{message});
}

void ShowConfirm(std::string message, Action onConfirm, Action onCancel) {
  GeneralConfirmButton_Popup_View_V2::PopupInfoData info;
  info.title = LocalizationUtils::GetLocaleByTerm("Gacha/Gacha_Text");
  info.message = std::move(message);
  info.confirm = LocalizationUtils::GetLocaleByTerm("Menu/Confirm_Text");
  info.cancel = LocalizationUtils::GetLocaleByTerm("Menu/Cancel_Text");
  info.onConfirm = std::move(onConfirm);
  info.onCancel = std::move(onCancel);
  info.enableCloseAniamtion = true;
  (void)ViewController::ShowPopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2, info);
}

// The top-up question: the tickets to buy, the pool's currency, their gem cost and the gem's name.
void ShowBuyTicketAndGemPopup(const std::string& currencyId, int32_t numToBuy, const std::string& costId, int32_t cost,
                              Action onConfirm, Action onCancel) {
  // The arguments are positional: ticket count, ticket name, gem cost, gem name. A translation of
  // this term has to number its placeholders in that order.
  ShowConfirm(
      engine::Format(LocalizationUtils::GetLocaleByTerm("Gacha/BuyTicketAndGacha_Text"), numToBuy,
                     LocalizationUtils::GetCurrencyName(currencyId), cost, LocalizationUtils::GetCurrencyName(costId)),
      std::move(onConfirm), std::move(onCancel));
}

// Gems short: the way to the gem store (the group and store go with the confirm action).
void ShowRedirectToShopPopup(const std::string& gemName, const std::string& groupId, const std::string& storeId,
                             Action onConfirm, Action onCancel) {
  static_cast<void>(groupId);
  static_cast<void>(storeId);
  ShowConfirm(engine::Format(LocalizationUtils::GetLocaleByTerm("Shop/RedirectToBuyCurrency_Text"), gemName),
              std::move(onConfirm), std::move(onCancel));
}

// The ticket purchase.
PlayfabManager::Reply<Ulmar::Korvex::BuyItemFromStoreResponse> BuyGem(std::string storeId, std::string storeItemId,
                                                                      int32_t numOfPurchase) {
  return PlayfabManager::Instance()->BuyStoreItem(std::move(storeId), std::move(storeItemId), numOfPurchase, {}, true);
}

// The pool's presentation, through the asset manager.
engine::Task<std::optional<std::string>> LoadPoolAsset(std::string poolId) {
  AssetManager* assets = AssetManager::Instance();
  // InitPanel treats an empty result as a missing presentation and leaves that banner out.
  if (!assets) co_return std::nullopt;
  co_return co_await assets->GetGachaPoolAssets(poolId);
}

}  // namespace

engine::Task<void> Gacha_View_V2::SetupAsync(ViewData obj) {
  // The pointer form of any_cast gives null for another type instead of throwing, so opening the
  // screen without a target pool is fine and leaves the optional empty.
  if (const auto* data = std::any_cast<Gacha_View_V2_Data>(&obj)) gacha_View_V2_Data = *data;
  PlayfabManager* backend = PlayfabManager::Instance();
  if (!backend) co_return;
  // The histories are not part of the log-in; they are fetched every time the screen opens.
  auto history = co_await backend->GetPlayerDataAZ({"gachaHistory"});
  // A failed fetch ends the setup here, before any tab or page is built.
  if (!history) co_return;
  // The instance is looked up again because the coroutine was suspended in between, and the
  // earlier pointer need not still hold.
  if (PlayfabManager* client = PlayfabManager::Instance()) client->Player().SetPlayerData(*history);
  co_await InitPanel();
}

engine::Task<void> Gacha_View_V2::InitPanel() {
  const auto& pool = GameState::CurrentPool();
  // The schedules are copied out first because the loop below suspends while assets load; it then
  // walks its own vector and not the pool's container.
  std::vector<Ulmar::Korvex::StaticData::OpsScheduleStaticData::GachaSchedule> schedules;
  for (const auto& [id, schedule] : pool.StaticGachaSchedules()) schedules.push_back(schedule);
  for (const auto& schedule : schedules) {
    const int64_t now = GeneralUtils::GetCurrentUnixTimestamp();
    // The start is inclusive and the end exclusive: with start 1000 and end 2000, a pool is open
    // at 1000 and 1999 but closed at 2000. The time is read anew for each schedule, since loading
    // the earlier ones may have taken a while.
    if (now < schedule.startDate || now >= schedule.endDate) continue;
    const std::string poolId = schedule.poolId;
    // Recorded before the load, so OnDestroy also releases pools whose banner is left out further
    // down.
    loadedGachaPoolIds.push_back(poolId);
    std::optional<std::string> text = co_await LoadPoolAsset(poolId);
    const auto* staticData = pool.StaticGachas().Find(poolId);
    if (!text || !staticData || !*staticData) {
      engine::Log::Warning("The recruitment " + poolId + " has no " + (text ? "pool record" : "presentation") +
                           "; its banner is left out");
      continue;
    }
    GachaV3ContentAsset asset;
    // An unreadable presentation costs only its own banner; an exception leaving this loop would
    // also drop the pools still to come.
    try {
      engine::ReadJson(asset, *text);
    } catch (const std::exception& error) {
      engine::Log::Warning("The presentation of " + poolId + " cannot be read: " + error.what());
      continue;
    }
    auto tabTemplate = engine::Template::Find(asset.gachaListItem);
    auto pageTemplate = engine::Template::Find(asset.gachaContent);
    if (!tabTemplate || !pageTemplate) continue;
    gachaStaticDataDict.insert_or_assign(poolId, *staticData);
    engine::Node* tabNode = tabTemplate->Instantiate(gachaListItemContent.Get());
    engine::Node* pageNode = pageTemplate->Instantiate(gachaContent.Get());
    auto* tab = tabNode->GetComponent<GachaV3ListItemController>();
    auto* page = pageNode->GetComponent<GachaV3ContentController>();
    // A banner needs both controllers. If either is absent, both new nodes are destroyed so that
    // no dead tab or page stays on the screen.
    if (!tab || !page) {
      engine::Log::Warning("The banner templates of " + poolId + " lack their controllers");
      tabNode->Destroy();
      pageNode->Destroy();
      continue;
    }
    // These three entries are written together, after the checks have passed, so a pool found in
    // the asset dictionary also has its tab and page. ShowGachaContent relies on this when it
    // tests the asset alone.
    gachaV3ContentAssetDict.insert_or_assign(poolId, asset);
    gachaV3ListItemControllerDict.insert_or_assign(poolId, tab);
    gachaV3ContentControllerDict.insert_or_assign(poolId, page);
    tab->InitItem(poolId, [this](const std::string& id) { ShowGachaContent(id); });
    // The draw callback keeps a Ref and tests it before use instead of holding a bare this. It
    // also drops the returned task, so the page does not wait for the pull to end.
    engine::Ref<Gacha_View_V2> self = this;
    (void)page->InitPanel(asset, [self, poolId](int count) {
      if (self) (void)self->HandleGacha(poolId, count);
    });
    // Pages start hidden; ShowGachaContent turns on the chosen one.
    pageNode->SetActive(false);
  }
  // Tabs already respond while later pools are loading, so the player may have picked one by now.
  // The default is applied only while the current id is still blank, which keeps that choice.
  if (currentGachaPoolId.find_first_not_of(" \t") == std::string::npos && !gachaV3ContentAssetDict.empty()) {
    // A banner that led here opens on its own pool when that pool is open.
    std::string first = gachaV3ContentAssetDict.begin()->first;
    if (gacha_View_V2_Data && gachaV3ContentAssetDict.Find(gacha_View_V2_Data->poolId)) {
      first = gacha_View_V2_Data->poolId;
    }
    ShowGachaContent(first);
  }
}

void Gacha_View_V2::ShowGachaContent(const std::string& toPoolId) {
  const auto* asset = gachaV3ContentAssetDict.Find(toPoolId);
  if (!asset) return;
  // The old tab and page are switched off before the new ones are switched on. Choosing the pool
  // already shown therefore ends with it visible; the reverse order would hide it.
  if (currentGachaPoolId.find_first_not_of(" \t") != std::string::npos) {
    if (auto* tab = gachaV3ListItemControllerDict.Find(currentGachaPoolId); tab && *tab) (*tab)->SetSelect(false);
    if (auto* page = gachaV3ContentControllerDict.Find(currentGachaPoolId); page && *page) {
      (*page)->GetNode()->SetActive(false);
    }
  }
  if (background) background->sprite = asset->lowerBg;
  if (imgBackground) imgBackground->sprite = asset->upperBg;
  if (auto* tab = gachaV3ListItemControllerDict.Find(toPoolId); tab && *tab) (*tab)->SetSelect(true);
  if (auto* page = gachaV3ContentControllerDict.Find(toPoolId); page && *page) {
    (*page)->GetNode()->SetActive(true);
    (*page)->UpdateCurrencyAmount();
  }
  // Stored last, because the steps above still need the previous id to find what to switch off.
  currentGachaPoolId = toPoolId;
}

// The pool id is taken by value so that the coroutine owns it across its suspensions, whatever
// happens to the caller's string.
engine::Task<void> Gacha_View_V2::HandleGacha(std::string poolId, int numOfDraw) {
  const auto& player = GameState::CurrentPlayer();
  // The comparison is strict: a player holding 399 mythoses may still pull, one holding 400 is
  // refused, whatever the number of draws.
  if (poolId == MythosPoolId && player.Mythoses().size() > MythosHoldLimit) {
    ShowShortMessage(LocalizationUtils::Direct("Menu/ItemLimitReach_Text"));
    co_return;
  }
  const auto* staticData = gachaStaticDataDict.Find(poolId);
  if (!staticData || !*staticData) co_return;
  const std::string currencyId = (*staticData)->currencyId;
  const int32_t cost = (*staticData)->price * numOfDraw;
  const std::vector<std::string> paidIn{currencyId};
  if (CurrencyUtils::CheckPriceAffordableV2(paidIn, cost)) {
    co_await ShowGachaView(poolId, numOfDraw);
    co_return;
  }

  // Only the shortfall is bought. At a price of 1, ten draws cost 10; with 4 tickets in hand, 6
  // are needed, and at 150 gems per ticket gemCost below becomes 900.
  const int32_t ticketNeeded = cost - static_cast<int32_t>(CurrencyUtils::GetCurrencyAmount(currencyId));
  const auto* store = GameState::CurrentPool().StaticStores().Find(GachaTicketStoreId);
  const Ulmar::Korvex::StaticData::StoreStaticData::Item* ticket = nullptr;
  if (store && *store) {
    for (const auto& item : (*store)->item) {
      if (item.storeItemId == GachaTicketStoreItemId) {
        ticket = &item;
        break;
      }
    }
  }
  // Without a ticket on sale there is no price to quote, so the pull ends with a plain message and
  // no offer.
  if (!ticket) {
    ShowShortMessage(LocalizationUtils::GetLocaleByTerm("Menu/ResourceNotEnough_Text"));
    co_return;
  }
  const int32_t gemCost = ticket->cost * ticketNeeded;
  engine::Ref<Gacha_View_V2> self = this;
  // Nothing is bought until the player confirms. The amounts shown are captured and passed on
  // unchanged, so the purchase matches the question.
  ShowBuyTicketAndGemPopup(
      currencyId, ticketNeeded, FreeCrystal, gemCost,
      [self, poolId, numOfDraw, ticketNeeded, gemCost] {
        if (self) (void)self->BuyTicketsAndDraw(poolId, numOfDraw, ticketNeeded, gemCost);
      },
      [] {});
}

engine::Task<void> Gacha_View_V2::BuyTicketsAndDraw(std::string poolId, int numOfDraw, int32_t ticketNeeded,
                                                    int32_t gemCost) {
  // Only free crystal buys tickets; paid crystal is kept for the store.
  const std::vector<std::string> gems{FreeCrystal};
  // The gem balance is checked after the confirmation, so a player short of gems sees the ticket
  // question first and the way to the store second.
  if (!CurrencyUtils::CheckPriceAffordableV2(gems, gemCost)) {
    const std::string gemName = LocalizationUtils::GetCurrencyName(FreeCrystal);
    ShowRedirectToShopPopup(
        gemName, FreeGemStoreGroupId, FreeGemStoreId,
        [] { GeneralUtils::RedirectToShop(FreeGemStoreGroupId, FreeGemStoreId); }, [] {});
    co_return;
  }
  PlayfabManager* backend = PlayfabManager::Instance();
  if (!backend) co_return;
  ShowLoading();
  auto bought = co_await BuyGem(GachaTicketStoreId, GachaTicketStoreItemId, ticketNeeded);
  // Closed before the result is tested, so a failed purchase does not leave the loading layer up.
  // ShowGachaView opens it again for the pull.
  DismissLoading();
  if (!bought) co_return;
  co_await ShowGachaView(poolId, numOfDraw);
}

engine::Task<void> Gacha_View_V2::ShowGachaView(std::string poolId, int numOfDraw) {
  PlayfabManager* backend = PlayfabManager::Instance();
  if (!backend) co_return;
  ShowLoading();
  auto reply = co_await backend->Gacha(poolId, numOfDraw, {}, false);
  if (!reply) {
    DismissLoading();
    co_return;
  }
  // The page is refreshed before the draw scene loads, so its balance and guarantee text are
  // already current when the player returns to it.
  if (auto* page = gachaV3ContentControllerDict.Find(poolId); page && *page) {
    (*page)->UpdateCurrencyAmount();
    (*page)->UpdatePickupGuarantText(reply->gachaHistory.get());
  }
  if (GameSceneManager* scenes = GameSceneManager::Instance()) {
    // The previous pull's reply is erased first, because emplace on a standard map keeps an
    // existing entry and the draw scene would then find the old result.
    scenes->tempObjDict.erase(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult);
    scenes->tempObjDict.emplace(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult, reply);
    // Awaited so that the loading layer stays up until the scene load has finished.
    co_await scenes->LoadSceneFromAssetBundleAsync(GameSceneManager::SCENE_Gacha, LoadSceneMode::Additive, true,
                                                   DrawScenePriority);
  }
  DismissLoading();
}

void Gacha_View_V2::BackButtonClick() {
  ViewController::CloseStaticView(
      ViewIdentifier::Gacha_View_V2,
      [] {
        // The lobby is looked up when the callback runs and may be absent, in which case the
        // screen closes without the animation.
        if (auto* lobby = ViewController::GetStaticView<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3)) {
          lobby->PlayShowLobbyAnimation();
        }
      },
      true, true, true);
}

void Gacha_View_V2::OnDestroy() {
  AssetManager* assets = AssetManager::Instance();
  if (loadedGachaPoolIds.empty() || !assets) return;
  // One release for each recorded request, matching the push in InitPanel.
  for (const auto& poolId : loadedGachaPoolIds) assets->ReleaseGetGachaPoolAssets(poolId);
}

DEFINE_DESCRIPTION(Gacha_View_V2)
