// Two developer screens for trying the backend log-in and the paid-purchase flow by hand. No screen of the
// game opens them: a developer opens them in the running game with `korvex --open backend/TestIAPScreen` or
// `korvex --open backend/TestPlayfabScreen` (or drives them with the driver's `open`).
#pragma once

#include <string>
#include <vector>

#include "backend/purchases/IAPManagerV2.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "views/framework/View.h"

namespace engine::ui {
class Button;
class Label;
class TextField;
}  // namespace engine::ui

namespace Ulmar::Korvex {

class TestIAPListItemController : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> btnItem;
  engine::Ref<engine::ui::Label> txtItemName;
  IAPItem iapItem;

  void InitItem(IAPItem item, std::function<void(const IAPItem&)> onClick);

  DESCRIBE(TestIAPListItemController, engine::Component, btnItem, txtItemName)
};

class TestIAPController : public engine::Component {
 public:
  engine::Ref<IAPManagerV2> manager;
  engine::Ref<engine::Node> itemContainer;
  std::vector<engine::Ref<TestIAPListItemController>> itemControllers;
  engine::Ref<engine::ui::Button> btnGetAllProducts, btnGetAllPendingTransactions, btnVerifyAndFinishTransaction,
      btnFinishTransactionsManually, btnCleanTempRecord;
  engine::Ref<engine::ui::Label> txtMessage;
  engine::Ref<engine::Node> blocker;
  engine::Ref<engine::Node> itemTemplate;
  std::string debugPayload = "{\"json\":\"{}\",\"signature\":\"\"}";
  std::string debugPlatform = "GooglePlay";
  std::string debugTransactionId = "debug-transaction";

  void FetchProducts();
  void GetPendingAndLocalRecord();
  void SetupIAPItem(const std::vector<engine::StoreProduct>& products);
  void OnItemClicked(const IAPItem& item);

  DESCRIBE(TestIAPController, engine::Component, itemContainer, btnGetAllProducts, btnGetAllPendingTransactions,
           btnVerifyAndFinishTransaction, btnFinishTransactionsManually, btnCleanTempRecord, txtMessage, blocker,
           itemTemplate)

 protected:
  void Start() override;

 private:
  void Message(const std::string& text);
  void ShowBlocker(bool shown);
  void BindButtons();
  engine::Task<void> Login();
  engine::Task<void> AfterLogin(std::string playerId);
};

class TestPlayfabUI : public engine::Component {
 public:
  static constexpr const char* KEY_PLAYERID = "KEY_PLAYERID";
  engine::Ref<engine::ui::Button> btnLoginWithTestId, btnLoginCustomIdUUID, btnSearchItems, btnGetItems,
      btnGetTitleData, btnGetPlayerData, btnGetPlayerInventoryGear, btnTemp1Gear, btnTemp2Gear, btnTemp3Gear,
      btnTemp4Gear, btnTemp5Gear, btnTemp6Gear, btnTemp7Gear, btnHttpTrigger1;
  engine::Ref<engine::ui::TextField> ifId;
  engine::Ref<engine::ui::Label> txtMsg;
  std::string defaultPlayerId = "korvex-developer-0001";
  std::string tempPlayerId;

  DESCRIBE(TestPlayfabUI, engine::Component, btnLoginWithTestId, btnLoginCustomIdUUID, btnSearchItems, btnGetItems,
           btnGetTitleData, btnGetPlayerData, btnGetPlayerInventoryGear, btnTemp1Gear, btnTemp2Gear, btnTemp3Gear,
           btnTemp4Gear, btnTemp5Gear, btnTemp6Gear, btnTemp7Gear, btnHttpTrigger1, ifId, txtMsg, defaultPlayerId)

 protected:
  void Start() override;
};

}  // namespace Ulmar::Korvex

// The developer screens' numbers, far from the game's own.
struct BackendTestIds {
  static constexpr int32_t Purchases = 90201;
  static constexpr int32_t LogIn = 90202;
};

// The view that holds a developer screen; its back closes it.
class BackendTest_View : public View {
 public:
  void BackButtonClick() override;

  DESCRIBE(BackendTest_View, View)
  VIEW_INFO(BackendTest_View, BackendTestIds::Purchases, "backend/TestIAPScreen")
  VIEW_INFO(BackendTest_View, BackendTestIds::LogIn, "backend/TestPlayfabScreen")
};
