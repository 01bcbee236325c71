/*
 * Drives two developer screens, one for purchases and one for choosing a log-in id. The purchase
 * screen subscribes to the purchase manager's events, then starts its initialization and a guest
 * log-in without waiting for either. The initialized event fills the product list and binds the
 * buttons; from then on a click raises the blocker and a later event lowers it. All results go to
 * one label, where each message replaces the last.
 */
#include "backend/screens/TestScreens.h"

#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "backend/account/AccountManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/TextField.h"
#include "rules/general/DebugUtils.h"
#include "views/framework/ViewController.h"

namespace Ulmar::Korvex {

namespace {

// An item with ids S00020 and S00020_1 gives "S00020 - S00020_1"; with no item only the separator
// is left, so messages keep their shape.
std::string Ids(const std::optional<IAPItem>& item) {
  return item ? item->storeItemId + " - " + item->storePackageId : std::string(" - ");
}

// Clearing first keeps one handler per button even if the initialized event fires again and
// BindButtons runs a second time.
void Bind(const engine::Ref<engine::ui::Button>& button, engine::Object* owner, std::function<void()> click) {
  if (!button) return;
  button->clicked.Clear();
  button->clicked.Add(owner, std::move(click));
}

}  // namespace

void TestIAPListItemController::InitItem(IAPItem item, std::function<void(const IAPItem&)> onClick) {
  // Stored before the binding because the click handler passes on this field, not a copy of its
  // own; a later change to iapItem would show in the next click.
  iapItem = std::move(item);
  if (txtItemName) txtItemName->SetText(iapItem.storeItemId + " - " + iapItem.storePackageId);
  Bind(btnItem, this, [this, onClick = std::move(onClick)] {
    if (onClick) onClick(iapItem);
  });
}

// Replaces the whole text, so callers with several lines must build them into one string first.
void TestIAPController::Message(const std::string& text) {
  if (txtMessage) txtMessage->SetText(text);
}

void TestIAPController::ShowBlocker(bool shown) {
  if (blocker) blocker->SetActive(shown);
}

void TestIAPController::Start() {
  Message("Initializing IAP...");
  manager = IAPManagerV2::Instance();
  // Without a manager the screen stops here: no log-in is started and the purchase buttons are
  // never bound.
  if (!manager) {
    DebugUtils::LogError("No purchase manager is running", "TestIAPController");
    return;
  }
  // All subscriptions come before InitializePurchasing, so an event raised during that call is not
  // missed. The buttons are bound only here, once the manager reports that it is ready.
  manager->OnIAPInitialized.Add(this, [this] {
    FetchProducts();
    GetPendingAndLocalRecord();
    BindButtons();
  });
  manager->OnIAPDeferredPurchaseCalled.Add(this, [this](const std::optional<IAPItem>& item, const std::string&) {
    Message("Deferred Purchase: " + Ids(item));
    ShowBlocker(false);
  });
  // The item may be absent, for example when a failure belongs to no known item; its ids are then
  // left blank and the reason is still shown.
  manager->OnIAPFailed.Add(this, [this](const std::optional<IAPItem>& item, const std::string& reason) {
    Message(engine::Format("Purchase Failed: {0} - {1}\n{2}", item ? item->storeItemId : "",
                           item ? item->storePackageId : "", reason));
    ShowBlocker(false);
  });
  // The purchase is not finished yet, but the blocker has to go so that the developer can press
  // the verify or finish button.
  manager->OnIAPTransactionWaitToValidate.Add(
      this, [this](const IAPManagerV2::Product& product, const std::vector<IAPReceiptEntry>&) {
        Message("Transaction Wait To Validate: " + product.productId + "\n");
        ShowBlocker(false);
      });
  // The blocker stays up here, because the transaction still has to be finished; the completed
  // handler below lowers it.
  manager->OnIAPTransactionsVerifySuccessfully.Add(
      this, [this](const std::optional<IAPItem>& item, const IAPManagerV2::Product& product) {
        Message("Transaction Verify Successfully: " + Ids(item) + "\n");
        manager->FinishTransaction(product);
      });
  manager->OnIAPTransactionsVerifyFailed.Add(this,
                                             [this](const std::optional<IAPItem>& item, const IAPManagerV2::Product&) {
                                               Message("Transaction Verify Failed: " + Ids(item) + "\n");
                                               ShowBlocker(false);
                                             });
  manager->OnIAPTransactionsCompleted.Add(this,
                                          [this](const std::optional<IAPItem>& item, const IAPManagerV2::Product&) {
                                            ShowBlocker(false);
                                            std::string text = "Purchase Completed: " + Ids(item) + "\n";
                                            // Read when the event arrives, so the text tells what
                                            // is still left. With two products pending it lists
                                            // both between the notice and the closing request.
                                            const auto& pending = manager->GetProductsPendingValiation();
                                            if (pending.empty()) {
                                              text += "All transactions are completed.";
                                            } else {
                                              text += "There are still transactions pending.\n";
                                              for (const auto& product : pending)
                                                text += "Pending Transaction: " + product.productId + "\n";
                                              text += "Please verify and finish the transactions.";
                                            }
                                            Message(text);
                                          });
  manager->InitializePurchasing();
  // Runs alongside the initialization. Both write to the same label, so whichever reports last is
  // the one seen.
  static_cast<void>(Login());
}

// The handlers use manager without a null check, relying on Start, which subscribes the event that
// leads here only after it has found one.
void TestIAPController::BindButtons() {
  Bind(btnGetAllProducts, this, [this] { FetchProducts(); });
  Bind(btnGetAllPendingTransactions, this, [this] { GetPendingAndLocalRecord(); });
  Bind(btnVerifyAndFinishTransaction, this, [this] {
    auto& pending = manager->GetProductsPendingValiation();
    // Leaves before the blocker goes up: with nothing to verify, no event would follow to lower
    // it. Each press handles only the first pending transaction.
    if (pending.empty()) return;
    ShowBlocker(true);
    manager->BackendValiation(pending.front());
  });
  // Finishes the first pending transaction directly, without the backend validation that the
  // button above asks for.
  Bind(btnFinishTransactionsManually, this, [this] {
    auto& pending = manager->GetProductsPendingValiation();
    if (pending.empty()) return;
    ShowBlocker(true);
    manager->FinishTransaction(pending.front());
  });
  Bind(btnCleanTempRecord, this, [this] {
    manager->ResetIAPTempRecords();
    // Writes the counts again, so the label shows the state after the reset.
    GetPendingAndLocalRecord();
  });
}

void TestIAPController::FetchProducts() {
  if (!manager) return;
  // No product list is treated as an empty one, which removes the rows already on screen.
  SetupIAPItem(manager->FetchProducts().value_or(std::vector<engine::StoreProduct>{}));
}

void TestIAPController::GetPendingAndLocalRecord() {
  if (!manager) return;
  const auto& records = manager->GetIAPTempRecords();
  const auto& pending = manager->GetProductsPendingValiation();
  // Counts come first, then one line per entry. One record for S00020 and nothing pending gives
  // "Local Record: 1", "Pending Transactions: 0" and "Local Record: S00020".
  std::string text = engine::Format("Local Record: {0}\n", records.size()) +
                     engine::Format("Pending Transactions: {0}\n", pending.size());
  for (const auto& record : records) text += "Local Record: " + record.storeItemId + "\n";
  for (const auto& product : pending) text += "Pending Transaction: " + product.productId + "\n";
  Message(text);
}

void TestIAPController::SetupIAPItem(const std::vector<engine::StoreProduct>& products) {
  // Old rows go first, so fetching again replaces the list instead of adding to it. A row may
  // already be gone, hence the check.
  for (auto& row : itemControllers) {
    if (row) row->GetNode()->Destroy();
  }
  itemControllers.clear();
  if (!itemTemplate || !itemContainer) return;
  for (const auto& product : products) {
    engine::Pin<engine::Node> copy = engine::Clone(itemTemplate.Get(), itemContainer.Get());
    auto* row = copy->GetComponent<TestIAPListItemController>();
    if (!row) continue;
    // The first two ids are the same for every row; only product.id differs from row to row.
    row->InitItem(IAPItem("S00020", "S00020_1", product.id), [this](const IAPItem& item) { OnItemClicked(item); });
    // Activated last, when the row already has its label and click handler.
    copy->SetActive(true);
    itemControllers.emplace_back(row);
  }
}

void TestIAPController::OnItemClicked(const IAPItem& item) {
  Message("Purchasing " + item.storeItemId + " - " + item.storePackageId + "...");
  // Raised before the purchase starts: if an event came during InitiatePurchase, the other order
  // would put the blocker back up after that event had lowered it.
  ShowBlocker(true);
  manager->InitiatePurchase(item);
}

engine::Task<void> TestIAPController::Login() {
  DebugUtils::Log("Login Playfab", "TestIAPController");
  AccountManager* account = AccountManager::Instance();
  if (!PlayfabManager::Instance() || !account) co_return;
  // The reply can come after the screen has closed, so the handlers hold this reference and test
  // it before touching the screen.
  engine::Ref<TestIAPController> self(this);
  account->LoginWithCustomId(
      [self](const LoginResult& result, bool isNew) {
        if (!self) return;
        self->Message(
            engine::Format("Login Result: {0}\nNew Account: {1}", result.playFabId, isNew ? "True" : "False"));
        static_cast<void>(self->AfterLogin(result.playFabId));
      },
      [self](const BackendError& error) {
        if (self) self->Message(engine::Format("Login Error: {0}", error.errorMessage));
      });
}

// The id is taken by value because this coroutine can outlive the log-in result it came from.
engine::Task<void> TestIAPController::AfterLogin(std::string playerId) {
  auto* client = PlayfabManager::Instance();
  if (!client) co_return;
  auto player = co_await client->InitPlayerData(PlayfabConstants::AuthType::Guest, {}, false);
  if (!player) co_return;
  MainGameManager* game = MainGameManager::Instance();
  // The steps run in order and stop at the first failure, so the shop is not refreshed without
  // static data. A failure leaves the label as it was.
  if (!game || !co_await game->GetStaticData() || !co_await game->RefreshShop()) co_return;
  Message("Login Success: " + playerId + "\nPlayer Data: " + player->playerDisplayId);
}

void TestPlayfabUI::Start() {
  Bind(btnLoginWithTestId, this, [this] {
    const std::string typed = ifId ? ifId->text : std::string();
    // Text of only spaces and tabs counts as nothing typed. The order is typed id, saved id, then
    // defaultPlayerId; a typed id is kept as entered, with any spaces around it.
    if (typed.find_first_not_of(" \t") != std::string::npos) {
      tempPlayerId = typed;
      return;
    }
    const std::string saved = engine::SettingsStore::Shared().GetText(KEY_PLAYERID);
    tempPlayerId = saved.empty() ? defaultPlayerId : saved;
  });
  Bind(btnLoginCustomIdUUID, this, [] {
    if (!engine::SettingsStore::Shared().GetText(KEY_PLAYERID).empty()) return;
    engine::Log::Info("New UDID generated : " + engine::NewGuidText());
  });
  // The list holds addresses, so the loop reaches the button fields themselves without copying the
  // references.
  for (auto* button : {&btnSearchItems, &btnGetItems, &btnGetTitleData, &btnGetPlayerData, &btnGetPlayerInventoryGear,
                       &btnHttpTrigger1}) {
    Bind(*button, this, [] {
      auto* client = PlayfabManager::Instance();
      static_cast<void>(client && client->IsLoginPlayfab());
    });
  }
  for (auto* button :
       {&btnTemp1Gear, &btnTemp2Gear, &btnTemp3Gear, &btnTemp4Gear, &btnTemp5Gear, &btnTemp6Gear, &btnTemp7Gear}) {
    Bind(*button, this, [] {});
  }
  if (txtMsg) txtMsg->SetText("Please login.");
}

}  // namespace Ulmar::Korvex

void BackendTest_View::BackButtonClick() {
  // The same view can be open as a popup or as a static view, and each kind has its own close
  // call.
  if (ViewController::IsPopupViewExist(viewIdentifier)) {
    ViewController::ClosePopupView(viewIdentifier);
  } else {
    ViewController::CloseStaticView(viewIdentifier);
  }
}

DEFINE_DESCRIPTION(Ulmar::Korvex::TestIAPListItemController)
DEFINE_DESCRIPTION(Ulmar::Korvex::TestIAPController)
DEFINE_DESCRIPTION(Ulmar::Korvex::TestPlayfabUI)
DEFINE_DESCRIPTION(BackendTest_View)
