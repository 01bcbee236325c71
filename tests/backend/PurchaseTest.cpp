/*
 * Drives the in-app purchase manager through whole purchases over a local store and local online
 * services, with a guest logged in to the harness's backend. A purchase moves in steps:
 * InitiatePurchase asks the store, an event hands out the paid product with its receipt entries,
 * BackendValiation has the backend grant it, and FinishTransaction confirms it to the store. The
 * fixture's listeners just record what was raised, so a test takes the later steps itself and can
 * stop, fail or restart between them. StartRun must come before any purchase, and the order grant,
 * then finish, is what lets an interrupted purchase return. The last group of checks reads
 * receipts and saved records without the store's help.
 */
#include "BackendHarness.h"
#include "app/services/AnalyticsManager.h"
#include "app/start/MainGameManager.h"
#include "backend/BackendScreens.h"
#include "backend/purchases/IAPManagerV2.h"
#include "platform/base/Log.h"
#include "platform/services/OnlineServices.h"
#include "platform/services/Purchases.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"

#include <nlohmann/json.hpp>

namespace Ulmar::Korvex {
namespace {

// The one product the local store lists. Its grant is 300 of CUR00002, the currency that Gems()
// reads.
constexpr const char* kGems = "korvex.gems.300";

// Holds the manager of the current run and what its events reported. The store service and the
// backend outlive a Restart, which is how an unconfirmed purchase can return in the next run.
class PurchaseTest : public BackendHarness {
 protected:
  void SetUp() override {
    BackendScreens::Install(nullptr);
    BackendHarness::SetUp();
    // Both services go in before StartRun, because the set-up it begins runs over whichever
    // services are current.
    engine::OnlineServices::Replace(std::make_unique<engine::LocalOnlineServices>());
    engine::PurchaseService::Replace(std::make_unique<engine::LocalPurchaseService>(home));
    // The price is given twice, as display text and as currency code with a number. The
    // attribution test expects the second form, "USD" and 4.99, in its event.
    Local().SetListings({{kGems, "300 Gems", "A pouch of gems", "US$4.99", "USD", 4.99, true}});
    StartRun();
  }
  void TearDown() override {
    // The services come out in the reverse of the order they went in, ahead of the harness's own
    // TearDown.
    engine::PurchaseService::Replace(nullptr);
    engine::OnlineServices::Replace(nullptr);
    BackendHarness::TearDown();
  }
  engine::LocalPurchaseService& Local() {
    // A cast to a reference throws when the current service is of another type, so this may be
    // called only while a local store is installed.
    return dynamic_cast<engine::LocalPurchaseService&>(engine::PurchaseService::Current());
  }
  // A run of the game up to the shop: logged in, tables loaded, the store set up.
  void StartRun() {
    LogInAsGuest();
    LoadSampleTables();
    // The two keys are what the tests depend on: the balance read by Gems() and the player's store
    // records.
    ASSERT_TRUE(Await(client->GetPlayerDataAZ({"currency", "store"})));
    // Each run adds a manager of its own. A pointer kept from before a Restart must not be used
    // after it.
    manager = scene->FindRoot("Managers")->AddComponent<IAPManagerV2>();
    // The listeners are added before InitializePurchasing, so a purchase that the store hands back
    // during set-up is caught as well. Product and entries are pushed together, so receipts[i]
    // belongs to waiting[i] until a Restart empties waiting alone.
    manager->OnIAPTransactionWaitToValidate.Add(
        manager, [this](const engine::StorePurchase& product, const std::vector<IAPReceiptEntry>& entries) {
          waiting.push_back(product);
          receipts.push_back(entries);
        });
    manager->OnIAPTransactionsVerifySuccessfully.Add(
        manager, [this](const std::optional<IAPItem>&, const engine::StorePurchase&) { ++granted; });
    manager->OnIAPTransactionsVerifyFailed.Add(
        manager, [this](const std::optional<IAPItem>&, const engine::StorePurchase&) { ++refused; });
    // Counts cancelled purchases and those refused by InitiatePurchase. The backend's refusals go
    // to refused instead.
    manager->OnIAPFailed.Add(manager, [this](const std::optional<IAPItem>&, const std::string&) { ++failed; });
    manager->InitializePurchasing();
    ASSERT_TRUE(PumpWorld([&] { return manager->IsInitialized(); }));
  }
  void Restart() {
    // The old run's nodes go first, and waiting is emptied before StartRun, so whatever it holds
    // afterwards was handed out by the store in the new run. The services are deliberately left in
    // place.
    engine::World::Main().Clear();
    waiting.clear();
    StartClient();
    StartRun();
  }
  int64_t Gems() {
    // Find gives a pointer to the entry and the entry is a pointer itself. Both are tested, so a
    // currency the player does not hold counts as 0.
    auto* held = client->Player().Currencies().Find("CUR00002");
    return held && *held ? (*held)->amount : 0;
  }
  void Grant(const engine::StorePurchase& product) {
    // The sum is taken before the call, so an answer that arrives during the call is noticed too.
    // Either verdict ends the wait: with granted at 1 and refused at 0, it ends when the sum
    // reaches 2. The caller checks which of the two moved, and confirming to the store is left to
    // FinishTransaction.
    const int before = granted + refused;
    manager->BackendValiation(product);
    ASSERT_TRUE(Pump([&] { return granted + refused > before; }));
  }

  IAPManagerV2* manager = nullptr;
  std::vector<engine::StorePurchase> waiting;
  std::vector<std::vector<IAPReceiptEntry>> receipts;
  // Totals for the whole test. Restart does not reset them, so Grant compares with a starting
  // value instead of zero.
  int granted = 0, refused = 0, failed = 0;
};

TEST_F(PurchaseTest, APaidItemIsGrantedOnceAndConfirmed) {
  // The guest may already hold gems, so the checks compare with this starting balance.
  const int64_t before = Gems();
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  // At this point the purchase is paid but not granted; the listener has kept the product for
  // Grant.
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); }));
  // The store was set up over the online services of production, and the purchase waits with what its
  // receipt says.
  EXPECT_EQ(engine::OnlineServices::Current().Environment(), "production");
  ASSERT_EQ(receipts.size(), 1u);
  ASSERT_EQ(receipts[0].size(), 1u);
  const IAPReceiptEntry& entry = receipts[0][0];
  EXPECT_EQ(entry.store, PlayfabConstants::IAPPlatform::GooglePlay);
  EXPECT_EQ(entry.productId, kGems);
  EXPECT_EQ(entry.orderId, waiting[0].transactionId);
  EXPECT_EQ(entry.packageName, "korvex");
  // The token is what PayloadOf hands on for a Google Play receipt, so an empty one would leave
  // the backend nothing to check.
  EXPECT_FALSE(entry.purchaseToken.empty());
  EXPECT_GT(entry.purchaseDate, 0);
  EXPECT_EQ(entry.purchaseState, 0);
  // Capturing starts just before the grant, so the check below covers the lines logged while the
  // purchase is validated.
  engine::LogCapture log;
  Grant(waiting[0]);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(Gems(), before + 300);
  // No line of the grant carries the receipt's payload.
  for (const auto& record : log.Records()) EXPECT_EQ(record.text.find("purchaseToken"), std::string::npos);
  // After this call three places must be empty: the store's list of unconfirmed purchases, the
  // manager's current purchase and its saved records.
  manager->FinishTransaction(waiting[0]);
  EXPECT_TRUE(Local().Unconfirmed().empty());
  EXPECT_FALSE(manager->IsIAPProcessing());
  EXPECT_TRUE(manager->iapTempRecords.empty());
  // The same token a second time grants nothing.
  Grant(waiting[0]);
  // Grant returns on either verdict, so the unchanged balance is what shows that the repeat had no
  // effect.
  EXPECT_EQ(Gems(), before + 300);
}

TEST_F(PurchaseTest, APurchasePaidBeforeQuittingIsGrantedAfterTheRestart) {
  const int64_t before = Gems();
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); }));
  // The run ends between payment and grant. The store still holds the purchase as unconfirmed and
  // must hand it to the new run's manager.
  Restart();
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); })) << "the unconfirmed purchase comes again";
  Grant(waiting[0]);
  EXPECT_EQ(Gems(), before + 300);
  manager->FinishTransaction(waiting[0]);
  Restart();
  // An absence cannot be awaited, so the world gets a fixed 30 steps, half a second of game time,
  // in which a confirmed purchase could wrongly return.
  for (int i = 0; i < 30; ++i) engine::World::Main().Step(1.0 / 60);
  EXPECT_TRUE(waiting.empty());
  EXPECT_EQ(Gems(), before + 300);
}

TEST_F(PurchaseTest, ACancelledOrRefusedPurchaseFreesTheShop) {
  // The failure is told while the purchase is still the current one, with its record already dropped.
  std::vector<std::string> told;
  // Added beside the fixture's listener, which still counts in failed. The text is built from the
  // reason, the store item and two marks, so "UserCancelled S00020_1 in progress" without "
  // recorded" means the purchase was current and its record gone at the moment of the call.
  manager->OnIAPFailed.Add(manager, [&](const std::optional<IAPItem>& item, const std::string& reason) {
    told.push_back(reason + (item ? " " + item->storeItemId : std::string()) +
                   (manager->IsIAPProcessing() ? " in progress" : "") +
                   (manager->iapTempRecords.empty() ? "" : " recorded"));
  });
  Local().SetNextOutcome(engine::PurchaseOutcome::Cancel);
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  ASSERT_TRUE(PumpWorld([&] { return failed == 1; }));
  // Comparing the whole list also shows that the cancel was told exactly once.
  EXPECT_EQ(told, std::vector<std::string>{"UserCancelled S00020_1 in progress"});
  EXPECT_FALSE(manager->IsIAPProcessing());
  EXPECT_TRUE(manager->iapTempRecords.empty());
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", ""));
  // No frame is stepped in between: an empty product id is refused inside the InitiatePurchase
  // call itself.
  EXPECT_EQ(failed, 2) << "a refusal is reported too";
}

TEST_F(PurchaseTest, AFailedGrantLeavesThePurchasePendingForTheNextVisit) {
  const int64_t before = Gems();
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); }));
  // The fault covers one call of this operation. The first Grant meets it and the second goes
  // through.
  server->InjectFault({"BuyStoreItemIAP", Server::Fault::Kind::Error, 1});
  client->autoRecallWhenPlayfabTimeOut = false;
  Grant(waiting[0]);
  EXPECT_EQ(refused, 1);
  // A refusal frees the shop for other purchases, yet the product stays in the manager's pending
  // list and unconfirmed in the store. Both are needed for the grant to be tried again.
  EXPECT_FALSE(manager->IsIAPProcessing());
  EXPECT_EQ(manager->GetProductsPendingValiation().size(), 1u);
  EXPECT_EQ(Local().Unconfirmed().size(), 1u);
  // The same product is validated again without a new payment.
  Grant(waiting[0]);
  EXPECT_EQ(Gems(), before + 300);
}

// A finished purchase reaches the attribution service through the analytics manager, with the price as a
// number and the store's currency code.
TEST_F(PurchaseTest, AFinishedPurchaseIsReportedWithItsPrice) {
  // The raw pointer is kept for reading the events, while Replace takes ownership. It holds until
  // the previous service is put back at the end.
  auto* attribution = new engine::LocalAnalyticsService("attribution");
  auto previous =
      engine::AnalyticsService::Replace("attribution", std::unique_ptr<engine::AnalyticsService>(attribution));
  manager->GetNode()->AddComponent<AnalyticsManager>();  // the managers' object lives across scenes now
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); }));
  Grant(waiting[0]);
  manager->FinishTransaction(waiting[0]);
  const engine::AnalyticsEvent* purchase = nullptr;
  for (const auto& event : attribution->Events()) {
    // With several matching events the last one is kept; with none the pointer stays null and the
    // assertion below stops the test.
    if (event.name == "af_purchase") purchase = &event;
  }
  ASSERT_TRUE(purchase);
  const engine::AnalyticsParameters expected{{"af_currency", "USD"}, {"af_revenue", "4.99"}, {"af_quantity", "1"}};
  EXPECT_EQ(purchase->parameters, expected);
  // The world is cleared first, so the analytics manager is gone before its service is swapped
  // out. After the swap, attribution and purchase point at destroyed objects.
  engine::World::Main().Clear();
  engine::AnalyticsService::Replace("attribution", std::move(previous));
}

// The manager sets the store up when the game manager tells it the game has initialised, not before.
TEST_F(PurchaseTest, TheStoreIsSetUpOnceTheGameHasInitialised) {
  // SetUp has already set a store up, so that run is discarded and a new store service installed,
  // whose IsInitialized starts out false. StartRun cannot be used here because it calls
  // InitializePurchasing itself.
  engine::World::Main().Clear();
  engine::PurchaseService::Replace(std::make_unique<engine::LocalPurchaseService>(home));
  Local().SetListings({{kGems, "300 Gems", "A pouch of gems", "US$4.99", "USD", 4.99, true}});
  StartClient();
  LogInAsGuest();
  LoadSampleTables();
  engine::Node* managers = scene->FindRoot("Managers");
  auto* game = managers->AddComponent<MainGameManager>();
  manager = managers->AddComponent<IAPManagerV2>();
  // Ten steps give a set-up begun too early the time to show itself.
  for (int i = 0; i < 10; ++i) engine::World::Main().Step(1.0 / 60);
  EXPECT_FALSE(Local().IsInitialized());
  // The platform is already chosen although the store has not been set up.
  EXPECT_EQ(manager->platform, PlayfabConstants::IAPPlatform::GooglePlay);
  // Raising the event by hand takes the place of the game's real initialisation.
  game->OnGameInitializeCompleted.Raise();
  ASSERT_TRUE(PumpWorld([&] { return manager->IsInitialized(); }));
  EXPECT_TRUE(manager->productDict.Find(kGems));
}

// Online services that do not start leave the store unset: every purchase is refused, and nothing reaches the
// store.
TEST_F(PurchaseTest, WithoutTheOnlineServicesTheStoreIsNeverSetUp) {
  engine::World::Main().Clear();
  // The raw pointer stays usable until TearDown replaces the services, which own the object from
  // the next line on.
  auto* services = new engine::LocalOnlineServices();
  engine::OnlineServices::Replace(std::unique_ptr<engine::OnlineServices>(services));
  // The failure is used up by the first attempt: the second InitializePurchasing below succeeds
  // without it being lifted.
  services->SetInitializeFailure("no network");
  engine::PurchaseService::Replace(std::make_unique<engine::LocalPurchaseService>(home));
  Local().SetListings({{kGems, "300 Gems", "A pouch of gems", "US$4.99", "USD", 4.99, true}});
  StartClient();
  LogInAsGuest();
  LoadSampleTables();
  manager = scene->FindRoot("Managers")->AddComponent<IAPManagerV2>();
  int ready = 0;
  manager->OnIAPInitialized.Add(manager, [&ready] { ++ready; });
  manager->OnIAPFailed.Add(manager, [this](const std::optional<IAPItem>&, const std::string&) { ++failed; });
  manager->InitializePurchasing();
  for (int i = 0; i < 30; ++i) engine::World::Main().Step(1.0 / 60);
  // One call gives one attempt; the manager does not retry by itself during these steps.
  EXPECT_EQ(services->InitializeCount(), 1);
  EXPECT_FALSE(services->IsInitialized());
  EXPECT_FALSE(Local().IsInitialized());
  EXPECT_FALSE(manager->IsInitialized());
  EXPECT_EQ(ready, 0);
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(manager->IsIAPProcessing());
  // The next start of the game tries again and gets there.
  manager->InitializePurchasing();
  ASSERT_TRUE(PumpWorld([&] { return manager->IsInitialized(); }));
  EXPECT_EQ(services->Environment(), "production");
  // The event is raised on success alone, so the failed first attempt added nothing to the count.
  EXPECT_EQ(ready, 1);
}

// The receipt's entries and the payload the backend checks, for each store the receipt may come from.
TEST(PurchaseReceipts, EntriesAndPayloadByStore) {
  using P = PlayfabConstants::IAPPlatform;
  using nlohmann::json;
  // The Google Play receipt is nested as text: the purchase data is dumped to a string, placed in
  // a payload that is dumped again, and that payload goes into the receipt. The reader has to
  // parse three times to reach the token "tok".
  const json googleData = {{"orderId", "GPA.1"}, {"packageName", "korvex"}, {"productId", "gems"},
                           {"purchaseTime", 17}, {"purchaseState", 0},      {"purchaseToken", "tok"}};
  const std::string google = json{{"Store", "GooglePlay"},
                                  {"TransactionID", "GPA.1"},
                                  {"Payload", json{{"json", googleData.dump()}, {"signature", "s"}}.dump()}}
                                 .dump();
  // The two purchases have different transaction ids and original ids, so the expected payload
  // "1000" can only be the original id of the first entry.
  const json inApp = json::array({json{{"product_id", "gems"},
                                       {"transaction_id", "2000"},
                                       {"original_transaction_id", "1000"},
                                       {"purchase_date_ms", 5}},
                                  json{{"product_id", "pass"},
                                       {"transaction_id", "2001"},
                                       {"original_transaction_id", "1001"},
                                       {"purchase_date_ms", 6}}});
  const std::string apple =
      json{{"Store", "AppleAppStore"}, {"TransactionID", "2000"}, {"Payload", json{{"in_app", inApp}}.dump()}}.dump();
  struct Case {
    const char* name;
    std::string receipt;
    size_t entries;
    P store;
    const char* payload;
  };
  // The last four rows expect an empty list and an empty payload, not an exception. The payload
  // "[]" is valid JSON of the wrong shape, unlike "{not json", which does not parse at all.
  const Case cases[] = {
      {"Google Play", google, 1, P::GooglePlay, "tok"},
      {"Apple's store", apple, 2, P::AppleAppStore, "1000"},
      {"another store", R"({"Store":"fake","TransactionID":"1","Payload":"x"})", 0, P::None, ""},
      {"a receipt that does not read", "{not json", 0, P::None, ""},
      {"a Google Play payload that does not read", R"({"Store":"GooglePlay","TransactionID":"1","Payload":"[]"})", 0,
       P::None, ""},
      {"no receipt", "", 0, P::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entries = IAPManagerV2::ReceiptEntries(c.receipt);
    ASSERT_EQ(entries.size(), c.entries);
    // An empty list has no first entry to look at, so the store is compared only in the Google
    // Play and Apple rows.
    if (!entries.empty()) EXPECT_EQ(entries[0].store, c.store);
    EXPECT_EQ(IAPManagerV2::PayloadOf(entries), c.payload);
  }
  const auto google_entries = IAPManagerV2::ReceiptEntries(google);
  ASSERT_EQ(google_entries.size(), 1u);
  EXPECT_EQ(google_entries[0].orderId, "GPA.1");
  EXPECT_EQ(google_entries[0].packageName, "korvex");
  EXPECT_EQ(google_entries[0].productId, "gems");
  EXPECT_EQ(google_entries[0].purchaseDate, 17);
  const auto apple_entries = IAPManagerV2::ReceiptEntries(apple);
  ASSERT_EQ(apple_entries.size(), 2u);
  EXPECT_EQ(apple_entries[1].productId, "pass");
  EXPECT_EQ(apple_entries[1].transactionId, "2001");
  EXPECT_EQ(apple_entries[1].originalTransactionId, "1001");
  // The time is taken over as it stands: purchase_date_ms 6 reads as 6, just as purchaseTime 17
  // did above.
  EXPECT_EQ(apple_entries[1].purchaseDate, 6);
}

TEST_F(PurchaseTest, ASavedListThatCannotBeReadIsSetAside) {
  // This text is not JSON, and reading it must give an empty list instead of failing the shop.
  engine::SettingsStore::Shared().SetText(IAPManagerV2::KEY_IN_PROGRESS_IAP_STOREID, "{not a list");
  EXPECT_TRUE(manager->GetIAPTempRecords().empty());
}

// Records as far as two days from today are stale; the list is saved again only when one was dropped.
TEST_F(PurchaseTest, SavedRecordsTwoDaysAwayAreDroppedAndOnlyThenSavedAgain) {
  auto& settings = engine::SettingsStore::Shared();
  const int64_t now = engine::WallClock::NowSeconds();
  constexpr int64_t kDay = 24 * 60 * 60;
  const auto record = [&](const char* id, int64_t at) {
    IAPItem item("S00020", "S00020_1", kGems);
    item.instanceId = id;
    item.timestamp = at;
    return item;
  };
  // The distance counts in both directions and the limit itself is stale: one day back is kept,
  // three days back is dropped, and exactly two days ahead is dropped too.
  settings.SetText(IAPManagerV2::KEY_IN_PROGRESS_IAP_STOREID,
                   engine::ToJson(std::vector<IAPItem>{record("yesterday", now - kDay), record("old", now - 3 * kDay),
                                                       record("ahead", now + 2 * kDay)}));
  const auto& records = manager->GetIAPTempRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].instanceId, "yesterday");
  EXPECT_EQ(settings.GetText(IAPManagerV2::KEY_IN_PROGRESS_IAP_STOREID), engine::ToJson(records));

  // The leading space does not change what the JSON means but makes the text differ from what
  // ToJson writes. If the list were saved again without need, the space would vanish and the
  // comparison below would fail.
  const std::string written = " " + engine::ToJson(records);
  settings.SetText(IAPManagerV2::KEY_IN_PROGRESS_IAP_STOREID, written);
  EXPECT_EQ(manager->GetIAPTempRecords().size(), 1u);
  EXPECT_EQ(settings.GetText(IAPManagerV2::KEY_IN_PROGRESS_IAP_STOREID), written) << "nothing dropped, nothing saved";
}

// While a purchase is deferred it is still in progress: a second one is refused and saves nothing, and so is
// a product the store does not sell.
TEST_F(PurchaseTest, ARefusedPurchaseChangesNothingAndSavesNothing) {
  // A deferred purchase neither completes nor fails, so it is still the current one after the
  // steps below.
  Local().SetNextOutcome(engine::PurchaseOutcome::Defer);
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  for (int i = 0; i < 30; ++i) engine::World::Main().Step(1.0 / 60);
  ASSERT_TRUE(manager->IsIAPProcessing());
  auto& settings = engine::SettingsStore::Shared();
  const std::string saved = settings.GetText(IAPManagerV2::KEY_IN_PROGRESS_IAP_STOREID);
  // A copy, so that the later checks compare with the purchase as it was before the refused ones.
  const IAPItem first = *manager->curIAPItem;
  for (const char* product : {kGems, "korvex.unknown"}) {
    manager->InitiatePurchase(IAPItem("S00020", "S00020_1", product));
    EXPECT_EQ(manager->curIAPItem->instanceId, first.instanceId) << product;
    EXPECT_EQ(manager->iapTempRecords.size(), 1u) << product;
    EXPECT_EQ(settings.GetText(IAPManagerV2::KEY_IN_PROGRESS_IAP_STOREID), saved) << product;
  }
  EXPECT_EQ(failed, 2);
  // With the current purchase removed by hand, the next refusal can come only from the unknown
  // product, not from a purchase in progress.
  manager->curIAPItem.reset();
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", "korvex.unknown"));
  EXPECT_EQ(failed, 3);
  EXPECT_FALSE(manager->IsIAPProcessing());
  // The one record left is the deferred purchase's; the unknown product added none.
  EXPECT_EQ(manager->iapTempRecords.size(), 1u);
}

// Finishing without a purchase in progress takes the first saved record of the product; a paid product whose
// record is gone (dropped as stale) is granted as the shop's item of that product.
TEST_F(PurchaseTest, AProductWithoutAPurchaseInProgressIsFoundByItsRecordOrItsShopItem) {
  const int64_t before = Gems();
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); }));
  // Dropping the records while the store still holds the purchase makes the next run receive a
  // paid product it has no record of.
  manager->ResetIAPTempRecords();
  Restart();
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); }));
  ASSERT_TRUE(manager->iapTempRecords.empty());
  Grant(waiting[0]);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(Gems(), before + 300);

  manager->curIAPItem.reset();
  IAPItem older("S00020", "S00020_1", kGems);
  IAPItem newer("S00020", "S00020_1", kGems);
  // Both records fit the product, so only their order in the list can decide which is taken. Their
  // instance ids tell them apart in the checks.
  manager->iapTempRecords = {older, newer};
  std::optional<IAPItem> completed;
  manager->OnIAPTransactionsCompleted.Add(
      manager, [&completed](const std::optional<IAPItem>& item, const engine::StorePurchase&) { completed = item; });
  manager->FinishTransaction(waiting[0]);
  ASSERT_TRUE(completed);
  EXPECT_EQ(completed->instanceId, older.instanceId);
  ASSERT_EQ(manager->iapTempRecords.size(), 1u);
  // Just the matched record is removed; the second stays for a later purchase of the same product.
  EXPECT_EQ(manager->iapTempRecords[0].instanceId, newer.instanceId);
  EXPECT_TRUE(manager->GetProductsPendingValiation().empty());
}

}  // namespace
}  // namespace Ulmar::Korvex
