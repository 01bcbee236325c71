// The older purchase manager: the error dialog before the store is set up, and a delivered purchase that is
// confirmed at once.
#include "../views/ContentFixture.h"
#include "app/ui/Dialogs.h"
#include "app/ui/GameBase.h"
#include "backend/legacy/IAPManager.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/RuntimePlatform.h"
#include "platform/services/Purchases.h"

namespace viewtest {
namespace {

using Ulmar::Korvex::IAPManager;

class OlderPurchaseTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    folder = fs::temp_directory_path() / ("korvex-older-iap-" + engine::NewGuidText());
    fs::create_directories(folder);
    engine::PurchaseService::Replace(std::make_unique<engine::LocalPurchaseService>(folder));
    local().SetListings({{"korvex.gems.small", "Gems", "", "US$0.99", "USD", 0.99, true}});
    engine::Node* holder = scene->AddRoot("Legacy");
    base = holder->AddComponent<Game::GameBase_Project>();
    base->onTopLayer_T = holder->AddChild("OnTop");
    manager = holder->AddComponent<IAPManager>();
  }
  void TearDown() override {
    ContentTest::TearDown();
    engine::PurchaseService::Replace(nullptr);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  static engine::LocalPurchaseService& local() {
    return dynamic_cast<engine::LocalPurchaseService&>(engine::PurchaseService::Current());
  }
  size_t Dialogs() { return base->onTopLayer_T->Children().size(); }

  fs::path folder;
  Game::GameBase_Project* base = nullptr;
  IAPManager* manager = nullptr;
};

TEST_F(OlderPurchaseTest, BeforeTheStoreIsSetUpAPurchaseShowsTheErrorDialogAndKeepsNoCallbacks) {
  manager->OnBuyClick("korvex.gems.small", [](const engine::StorePurchase&) {}, {});
  Step();
  EXPECT_EQ(Dialogs(), 1u);
  EXPECT_FALSE(manager->OnPurchaseSuccessCallback);
}

TEST_F(OlderPurchaseTest, ADeliveredPurchaseIsConfirmedAtOnce) {
  manager->SetInitPackageIdList({"korvex.gems.small", "korvex.gone"});
  Step(3);
  ASSERT_TRUE(manager->IsInitialized());
  EXPECT_EQ(manager->GetProductLocalizedPriceString("korvex.gems.small"), "US$0.99");
  int delivered = 0;
  manager->OnBuyClick("korvex.gems.small", [&](const engine::StorePurchase&) { ++delivered; }, {});
  Step(3);
  EXPECT_EQ(delivered, 1);
  EXPECT_TRUE(local().Unconfirmed().empty());
  // A product the store cannot sell: the dialog, with the new callbacks kept.
  manager->OnBuyClick("korvex.gone", [](const engine::StorePurchase&) {}, {});
  Step();
  EXPECT_EQ(Dialogs(), 1u);
  EXPECT_TRUE(manager->OnPurchaseSuccessCallback);
}

// Purchases are restored only by Apple's stores: before the store is set up the restore says so, and on this
// platform it names the platform and does nothing else.
TEST_F(OlderPurchaseTest, RestoringPurchasesTellsWhyItCannot) {
  engine::LogCapture log;
  manager->RestorePurchases();
  manager->SetInitPackageIdList({"korvex.gems.small"});
  Step(3);
  ASSERT_TRUE(manager->IsInitialized());
  manager->RestorePurchases();
  std::vector<std::string> lines;
  for (const auto& record : log.Records()) {
    if (record.text.rfind("RestorePurchases", 0) == 0) lines.push_back(record.text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"RestorePurchases FAIL. Not initialized.",
                                             "RestorePurchases FAIL. Not supported on this platform. Current = "
                                             "LinuxPlayer"}));
  EXPECT_TRUE(local().Unconfirmed().empty());
  EXPECT_EQ(Dialogs(), 0u);
}

// On an iPhone or a Mac the restore asks the store: the purchases it holds unconfirmed arrive as deliveries and
// are completed at once, and the store's answer is told.
TEST_F(OlderPurchaseTest, OnApplesPlatformsTheRestoreAsksTheStoreAndTellsItsAnswer) {
  manager->SetInitPackageIdList({"korvex.gems.small"});
  Step(3);
  ASSERT_TRUE(manager->IsInitialized());
  local().InitiatePurchase("korvex.gems.small");  // bought elsewhere, not by this manager: left unconfirmed
  Step(3);
  ASSERT_EQ(local().Unconfirmed().size(), 1u);
  int delivered = 0;
  manager->OnPurchaseSuccessCallback = [&](const engine::StorePurchase&) { ++delivered; };
  engine::LogCapture log;
  for (const char* platform : {"IPhonePlayer", "OSXPlayer"}) {
    engine::OverrideRuntimePlatform(platform);
    manager->RestorePurchases();
    Step(3);
  }
  engine::OverrideRuntimePlatform("");
  std::vector<std::string> lines;
  for (const auto& record : log.Records()) {
    if (record.text.rfind("RestorePurchases", 0) == 0 || record.text.rfind("購買成功", 0) == 0)
      lines.push_back(record.text);
  }
  const std::string none = ". If no further messages, no purchases available to restore.";
  EXPECT_EQ(lines, (std::vector<std::string>{"RestorePurchases started ...", "購買成功, Product: korvex.gems.small",
                                             "RestorePurchases continuing: True" + none, "RestorePurchases started ...",
                                             "RestorePurchases continuing: True" + none}));
  EXPECT_EQ(delivered, 1);
  EXPECT_TRUE(local().Unconfirmed().empty()) << "a restored purchase is completed at once";
}

// The failures' log lines: the store's reason (the message of a failed set-up is not used), and the product
// and reason of a failed purchase.
TEST_F(OlderPurchaseTest, FailuresAreLoggedWithTheirReasons) {
  engine::LogCapture log;
  local().SetInitializeFailure("NoProductsAvailable", "none of the products is listed");
  manager->SetInitPackageIdList({"korvex.gems.small"});
  Step(3);
  EXPECT_FALSE(manager->IsInitialized());
  manager->SetInitPackageIdList({"korvex.gems.small"});
  Step(3);
  ASSERT_TRUE(manager->IsInitialized());
  std::string reason;
  local().SetNextOutcome(engine::PurchaseOutcome::Decline);
  manager->OnBuyClick("korvex.gems.small", {},
                      [&](const engine::StoreProduct&, const std::string& why) { reason = why; });
  Step(3);
  EXPECT_EQ(reason, "PaymentDeclined");
  std::vector<std::string> lines;
  for (const auto& record : log.Records()) {
    if (record.text.find("失敗") != std::string::npos) lines.push_back(record.text);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"初始化失敗, 原因:NoProductsAvailable",
                                             "購買失敗, Product: 'korvex.gems.small', 原因: PaymentDeclined"}));
}

}  // namespace
}  // namespace viewtest
