// The developer purchase screen over the real template: product rows rebuilt, not added to, on each fetch;
// the finish buttons idle with nothing pending; a purchase finished by hand; the saved records cleared.
#include "../views/ContentFixture.h"
#include "backend/purchases/IAPManagerV2.h"
#include "backend/screens/TestScreens.h"
#include "platform/base/Random.h"
#include "platform/scene/Template.h"
#include "platform/services/Purchases.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/TextField.h"

namespace viewtest {
namespace {

using Ulmar::Korvex::IAPManagerV2;
using Ulmar::Korvex::TestIAPController;
using Ulmar::Korvex::TestPlayfabUI;

// Gives each test a purchase service over its own temporary folder, a manager with cleared
// records, and a live copy of the purchase screen. Tests press the controller's buttons, step the
// world, then read the result through Message(), Blocked() and Rows().
class TestScreensTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    folder = fs::temp_directory_path() / ("korvex-test-screens-" + engine::NewGuidText());
    fs::create_directories(folder);
    // Must come before the first Local() call, which casts whatever service is current and throws
    // std::bad_cast if it is another kind.
    engine::PurchaseService::Replace(std::make_unique<engine::LocalPurchaseService>(folder));
    Local().SetListings({{IAPManagerV2::sTestAPI, "Test", "", "US$0.99", "USD", 0.99, true}});
    scene->AddRoot("Managers")->AddComponent<IAPManagerV2>()->ResetIAPTempRecords();
    screen = engine::Template::Find("views/backend/TestIAPScreen")->Instantiate(nullptr, scene);
    controller = screen->GetComponent<TestIAPController>();
    // Lets the opening fetch finish: the first test expects an initialized manager and one row
    // before it presses anything.
    Step(5);
  }
  void TearDown() override {
    ContentTest::TearDown();
    // The service is taken out before its folder is deleted, so none stays current over a missing
    // directory.
    engine::PurchaseService::Replace(nullptr);
    // With an error code, remove_all reports a failed clean-up here instead of throwing out of the
    // teardown.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  static engine::LocalPurchaseService& Local() {
    return dynamic_cast<engine::LocalPurchaseService&>(engine::PurchaseService::Current());
  }
  std::string Message() { return controller->txtMessage->Text(); }
  bool Blocked() { return controller->blocker->ActiveSelf(); }
  // Counts active children only, so the result can be smaller than the container's child count.
  size_t Rows() {
    size_t shown = 0;
    for (const auto& row : controller->itemContainer->Children()) shown += row->ActiveSelf() ? 1 : 0;
    return shown;
  }

  fs::path folder;
  engine::Node* screen = nullptr;
  TestIAPController* controller = nullptr;
};

TEST_F(TestScreensTest, FetchingTwiceKeepsOneRowPerProductAndIdleButtonsChangeNothing) {
  ASSERT_TRUE(controller->manager && controller->manager->IsInitialized());
  EXPECT_EQ(Rows(), 1u);
  controller->btnGetAllProducts->Press();
  // Two fetches are requested before a single step. If rows were added rather than rebuilt, the
  // one from SetUp would become three.
  controller->btnGetAllProducts->Press();
  Step();
  EXPECT_EQ(Rows(), 1u);
  EXPECT_EQ(controller->itemControllers.size(), 1u);

  controller->btnGetAllPendingTransactions->Press();
  const std::string listing = Message();
  controller->btnVerifyAndFinishTransaction->Press();
  controller->btnFinishTransactionsManually->Press();
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(Message(), listing);
  // Shows that the unchanged text really was a listing with nothing pending; the equality above
  // would also hold for an unrelated message.
  EXPECT_NE(listing.find("Pending Transactions: 0"), std::string::npos);
}

TEST_F(TestScreensTest, APurchaseFinishedByHandCompletesAndTheRecordsCanBeCleared) {
  // An assertion that stops the test, because element 0 is used next.
  ASSERT_EQ(controller->itemControllers.size(), 1u);
  controller->itemControllers[0]->btnItem->Press();
  EXPECT_TRUE(Blocked());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; a
  // failed match gives npos.
  EXPECT_EQ(Message().rfind("Purchasing S00020_1 - korvex.test.product", 0), 0u) << Message();
  Step(10);
  EXPECT_FALSE(Blocked());
  EXPECT_NE(Message().find("Transaction Wait To Validate: korvex.test.product"), std::string::npos) << Message();

  // Acts on the transaction that the steps above left waiting for validation, so the purchase has
  // to come first.
  controller->btnFinishTransactionsManually->Press();
  Step(10);
  EXPECT_FALSE(Blocked());
  EXPECT_NE(Message().find("All transactions are completed."), std::string::npos) << Message();

  controller->btnCleanTempRecord->Press();
  EXPECT_NE(Message().find("Local Record: 0\n"), std::string::npos) << Message();
}

TEST_F(TestScreensTest, TheOlderLogInPanelBindsItsButtonsWithoutAMessageLabel) {
  engine::Node* panel = scene->AddRoot("Panel");
  auto* ui = panel->AddComponent<TestPlayfabUI>();
  ui->btnLoginWithTestId = panel->AddChild("Login")->AddComponent<engine::ui::Button>();
  // A frame passes before the press so that the panel can bind the button it was just given.
  Step();
  ui->btnLoginWithTestId->Press();
  EXPECT_FALSE(ui->tempPlayerId.empty());
}

// The older log-in panel from its template: its greeting, then a typed id, else the saved one, else the
// developer's own.
TEST_F(TestScreensTest, TheOlderLogInPanelTakesATypedIdOrElseTheSavedOne) {
  engine::Node* panel = engine::Template::Find("views/backend/TestPlayfabScreen")->Instantiate(nullptr, scene);
  auto* ui = panel->GetComponent<TestPlayfabUI>();
  ASSERT_TRUE(ui && ui->txtMsg && ui->ifId && ui->btnLoginWithTestId && ui->btnTemp7Gear);
  Step();
  EXPECT_EQ(ui->txtMsg->Text(), "Please login.");
  auto& settings = engine::SettingsStore::Shared();
  settings.Delete(TestPlayfabUI::KEY_PLAYERID);
  // Each row is the typed id, the saved id and the id expected. Three spaces count as nothing
  // typed, so the second row takes the saved id.
  const struct {
    std::string typed, saved, taken;
  } cases[] = {{"typed-id", "saved-id", "typed-id"}, {"   ", "saved-id", "saved-id"}, {"", "", ui->defaultPlayerId}};
  for (const auto& each : cases) {
    // An empty saved id means no key at all, so the third row reaches the default instead of
    // reading back a stored empty text.
    if (each.saved.empty()) {
      settings.Delete(TestPlayfabUI::KEY_PLAYERID);
    } else {
      settings.SetText(TestPlayfabUI::KEY_PLAYERID, each.saved);
    }
    ui->ifId->SetText(each.typed);
    ui->btnLoginWithTestId->Press();
    EXPECT_EQ(ui->tempPlayerId, each.taken) << "typed \"" << each.typed << "\"";
  }
  // The settings store is shared, so the last saved id must not remain for later tests.
  settings.Delete(TestPlayfabUI::KEY_PLAYERID);
}

}  // namespace
}  // namespace viewtest
