#include "BackendHarness.h"
#include "app/services/AnalyticsManager.h"
#include "backend/BackendScreens.h"
#include "backend/purchases/IAPManagerV2.h"
#include "platform/base/Log.h"
#include "platform/services/Purchases.h"
#include "platform/storage/SettingsStore.h"

namespace Ulmar::Korvex {
namespace {

constexpr const char* kGems = "korvex.gems.300";

class PurchaseTest : public BackendHarness {
 protected:
  void SetUp() override {
    BackendScreens::Install(nullptr);
    BackendHarness::SetUp();
    engine::PurchaseService::Replace(std::make_unique<engine::LocalPurchaseService>(home));
    Local().SetListings({{kGems, "300 Gems", "A pouch of gems", "US$4.99", "USD", 4.99, true}});
    StartRun();
  }
  void TearDown() override {
    engine::PurchaseService::Replace(nullptr);
    BackendHarness::TearDown();
  }
  engine::LocalPurchaseService& Local() {
    return dynamic_cast<engine::LocalPurchaseService&>(engine::PurchaseService::Current());
  }
  // A run of the game up to the shop: logged in, tables loaded, the store set up.
  void StartRun() {
    LogInAsGuest();
    LoadSampleTables();
    ASSERT_TRUE(Await(client->GetPlayerDataAZ({"currency", "store"})));
    manager = scene->FindRoot("Managers")->AddComponent<IAPManagerV2>();
    manager->OnIAPTransactionWaitToValidate.Add(
        manager, [this](const engine::StorePurchase& product) { waiting.push_back(product); });
    manager->OnIAPTransactionsVerifySuccessfully.Add(
        manager, [this](const std::optional<IAPItem>&, const engine::StorePurchase&) { ++granted; });
    manager->OnIAPTransactionsVerifyFailed.Add(
        manager, [this](const std::optional<IAPItem>&, const engine::StorePurchase&) { ++refused; });
    manager->OnIAPFailed.Add(manager, [this](const std::optional<IAPItem>&, const std::string&) { ++failed; });
    manager->InitializePurchasing();
    ASSERT_TRUE(PumpWorld([&] { return manager->IsInitialized(); }));
  }
  void Restart() {
    engine::World::Main().Clear();
    waiting.clear();
    StartClient();
    StartRun();
  }
  int64_t Gems() {
    auto* held = client->Player().currencies.Find("CUR00002");
    return held && *held ? (*held)->amount : 0;
  }
  void Grant(const engine::StorePurchase& product) {
    const int before = granted + refused;
    manager->BackendValiation(product);
    ASSERT_TRUE(Pump([&] { return granted + refused > before; }));
  }

  IAPManagerV2* manager = nullptr;
  std::vector<engine::StorePurchase> waiting;
  int granted = 0, refused = 0, failed = 0;
};

TEST_F(PurchaseTest, APaidItemIsGrantedOnceAndConfirmed) {
  const int64_t before = Gems();
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); }));
  engine::LogCapture log;
  Grant(waiting[0]);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(Gems(), before + 300);
  // No line of the grant carries the receipt's payload.
  for (const auto& record : log.Records()) EXPECT_EQ(record.text.find("purchaseToken"), std::string::npos);
  manager->FinishTransaction(waiting[0]);
  EXPECT_TRUE(Local().Unconfirmed().empty());
  EXPECT_FALSE(manager->IsIAPProcessing());
  EXPECT_TRUE(manager->iapTempRecords.empty());
  // The same token a second time grants nothing.
  Grant(waiting[0]);
  EXPECT_EQ(Gems(), before + 300);
}

TEST_F(PurchaseTest, APurchasePaidBeforeQuittingIsGrantedAfterTheRestart) {
  const int64_t before = Gems();
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); }));
  Restart();
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); })) << "the unconfirmed purchase comes again";
  Grant(waiting[0]);
  EXPECT_EQ(Gems(), before + 300);
  manager->FinishTransaction(waiting[0]);
  Restart();
  for (int i = 0; i < 30; ++i) engine::World::Main().Step(1.0 / 60);
  EXPECT_TRUE(waiting.empty());
  EXPECT_EQ(Gems(), before + 300);
}

TEST_F(PurchaseTest, ACancelledOrRefusedPurchaseFreesTheShop) {
  Local().SetNextOutcome(engine::PurchaseOutcome::Cancel);
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  ASSERT_TRUE(PumpWorld([&] { return failed == 1; }));
  EXPECT_FALSE(manager->IsIAPProcessing());
  EXPECT_TRUE(manager->iapTempRecords.empty());
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", ""));
  EXPECT_EQ(failed, 2) << "a refusal is reported too";
}

TEST_F(PurchaseTest, AFailedGrantLeavesThePurchasePendingForTheNextVisit) {
  const int64_t before = Gems();
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); }));
  server->InjectFault({"BuyStoreItemIAP", Server::Fault::Kind::Error, 1});
  client->autoRecallWhenPlayfabTimeOut = false;
  Grant(waiting[0]);
  EXPECT_EQ(refused, 1);
  EXPECT_FALSE(manager->IsIAPProcessing());
  EXPECT_EQ(manager->GetProductsPendingValiation().size(), 1u);
  EXPECT_EQ(Local().Unconfirmed().size(), 1u);
  Grant(waiting[0]);
  EXPECT_EQ(Gems(), before + 300);
}

// A finished purchase reaches the attribution service through the analytics manager, with the price as a
// number and the store's currency code.
TEST_F(PurchaseTest, AFinishedPurchaseIsReportedWithItsPrice) {
  auto* attribution = new engine::LocalAnalyticsService("attribution");
  auto previous =
      engine::AnalyticsService::Replace("attribution", std::unique_ptr<engine::AnalyticsService>(attribution));
  scene->FindRoot("Managers")->AddComponent<AnalyticsManager>();
  manager->InitiatePurchase(IAPItem("S00020", "S00020_1", kGems));
  ASSERT_TRUE(PumpWorld([&] { return !waiting.empty(); }));
  Grant(waiting[0]);
  manager->FinishTransaction(waiting[0]);
  const engine::AnalyticsEvent* purchase = nullptr;
  for (const auto& event : attribution->Events()) {
    if (event.name == "af_purchase") purchase = &event;
  }
  ASSERT_TRUE(purchase);
  const engine::AnalyticsParameters expected{{"af_currency", "USD"}, {"af_revenue", "4.99"}, {"af_quantity", "1"}};
  EXPECT_EQ(purchase->parameters, expected);
  engine::World::Main().Clear();
  engine::AnalyticsService::Replace("attribution", std::move(previous));
}

TEST_F(PurchaseTest, ASavedListThatCannotBeReadIsSetAside) {
  engine::SettingsStore::Shared().SetText(IAPManagerV2::KEY_IN_PROGRESS_IAP_STOREID, "{not a list");
  EXPECT_TRUE(manager->GetIAPTempRecords().empty());
}

}  // namespace
}  // namespace Ulmar::Korvex
