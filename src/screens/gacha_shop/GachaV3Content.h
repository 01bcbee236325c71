// What every recruitment pool brings of its own: the content asset that names its banner tab, its page and its
// backgrounds, the tab in the banner list, the page with the countdown, the guarantee, the counters and the two
// draw buttons, and the cells and buttons that open a featured character or mythos.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/OpsScheduleStaticData.h"
#include "platform/reflect/Describe.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "screens/events/EventCatalog_View_V2.h"
#include "screens/gacha_shop/GachaBonusReward.h"

namespace Ulmar::Korvex::StaticData {
class GachaStaticData;
}
class QvTimer;
namespace Ulmar::Korvex::PlayfabPlayer {
class GachaHistory;
}
namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// The presentation of one pool, authored as data beside its templates (gacha/pools/<pool>/GachaV3ContentAsset).
struct GachaV3ContentAsset {
  std::string poolId;
  // Template addresses of the banner tab and the content page.
  std::string gachaListItem;
  std::string gachaContent;
  // Sprite addresses of the view's lower and upper backgrounds while the banner shows.
  std::string lowerBg;
  std::string upperBg;
  std::string keyTitle = "Gacha/GachaDetails_GenChar_Title";
  std::vector<GachaBannerDetails_PopupView::CachaBannerDetailsContent> cachaBannerDetailsContents;
  DESCRIBE_STRUCT(GachaV3ContentAsset, poolId, gachaListItem, gachaContent, lowerBg, upperBg, keyTitle,
                  cachaBannerDetailsContents)
};

// The tab of one banner in the list: the catalog's tab, titled by its pool.
class GachaV3ListItemController : public EventCatalogListItemController {
 public:
  void SetLocTitle(const std::string& poolId) override;

  DESCRIBE(GachaV3ListItemController, EventCatalogListItemController)
};

// A featured character or mythos on a page: name, rarity, class and colours; a click opens its details.
class PickupInfoItemController : public engine::Component {
  using PC = Ulmar::Korvex::PlayfabConstants;

 public:
  std::string itemId;
  PC::ItemType itemType = PC::ItemType::None;
  engine::Ref<engine::ui::Button> btnItem;
  // The rarity badge and the class icon, from the shared character pictures.
  engine::Ref<engine::ui::Image> imgRarity;
  engine::Ref<engine::ui::Image> imgClass;
  // The frame images, listed in the cell's template; each takes the frame colour.
  std::vector<engine::Ref<engine::ui::Image>> imgFrames;
  engine::Ref<engine::ui::Image> imgFlag;
  engine::Ref<engine::ui::Label> txtItemName;
  std::string cFrameRed = "C15053", cFrameGreen = "93D263", cFrameBlue = "6A94D1", cFramePurple = "9752D0",
              cFrameYellow = "D1CD5F", cFrameMythos = "FFFFFF";
  std::string cFlagRed = "823234", cFlagGreen = "5C953E", cFlagBlue = "425D93", cFlagPurple = "5F3392",
              cFlagYellow = "938F3B", cFlagMythos = "808080";

  void InitItem(std::string id, PC::ItemType type);
  // The frame and flag colours of a force colour; mythos pick-ups take their own pair.
  std::pair<engine::Color, engine::Color> ColoursOf(std::optional<PC::ForceColor> force) const;

  DESCRIBE(PickupInfoItemController, engine::Component, btnItem, imgRarity, imgClass, imgFrames, imgFlag, txtItemName,
           cFrameRed, cFrameGreen, cFrameBlue, cFramePurple, cFrameYellow, cFrameMythos, cFlagRed, cFlagGreen,
           cFlagBlue, cFlagPurple, cFlagYellow, cFlagMythos)

 private:
  void Paint(std::optional<PC::ForceColor> force);
};

// The content page of one banner.
class GachaV3ContentController : public engine::Component {
  using PC = Ulmar::Korvex::PlayfabConstants;

 public:
  struct PickupItemConfig {
    engine::Ref<PickupInfoItemController> pickupInfoItemController;
    std::string pickupId;
    PC::ItemType itemType = PC::ItemType::None;
    DESCRIBE_STRUCT(PickupItemConfig, pickupInfoItemController, pickupId, itemType)
  };
  struct PickupButtonConfig {
    engine::Ref<engine::ui::Button> btnPickup;
    std::string pickupId;
    PC::ItemType itemType = PC::ItemType::None;
    DESCRIBE_STRUCT(PickupButtonConfig, btnPickup, pickupId, itemType)
  };

  engine::Ref<engine::ui::Label> txtGachaTitle, txtTimer, txtPickupGuarant;
  engine::Ref<engine::ui::Button> btnBuyPremiumCurrency;
  engine::Ref<engine::ui::Image> imgPremiumCurrencyIcon;
  engine::Ref<engine::ui::Label> txtNumPremiumCurrency;
  engine::Ref<engine::ui::Button> btnBuyTicket;
  engine::Ref<engine::ui::Image> imgTicketIcon;
  engine::Ref<engine::ui::Label> txtNumTicket;
  engine::Ref<engine::ui::Button> btnSingleDraw;
  engine::Ref<engine::ui::Image> imgSingleDrawCostIcon;
  engine::Ref<engine::ui::Label> txtSingleDrawCost;
  engine::Ref<engine::ui::Button> btnTenDraw;
  engine::Ref<engine::ui::Image> imgTenDrawCostIcon;
  engine::Ref<engine::ui::Label> txtTenDrawCost;
  engine::Ref<engine::ui::Button> btnDetails, btnShop;
  // The page's pick-ups, listed in its template: cells (tier 0) and bare buttons (tier 1).
  std::vector<PickupItemConfig> tier0PickupConfigs;
  std::vector<PickupButtonConfig> tier1PickupConfigs;

  std::optional<GachaV3ContentAsset> gachaV3ContentAsset;
  engine::Ref<QvTimer> qvTimer;
  std::optional<Ulmar::Korvex::StaticData::OpsScheduleStaticData::GachaSchedule> gachaSchedule;
  std::shared_ptr<Ulmar::Korvex::StaticData::GachaStaticData> gachaStaticData;
  std::string sPickupGuarant, sTimeDaysShortHours, sTimeHoursShortMins;
  // True once the page is bound (its buttons act).
  bool bound = false;

  engine::Task<void> InitPanel(GachaV3ContentAsset asset, std::function<void(int)> onDrawClick);
  void UpdateCurrencyAmount();
  void UpdatePickupGuarantText(const Ulmar::Korvex::PlayfabPlayer::GachaHistory* history);
  void StartTimer(int64_t curr, int64_t targetTime);
  void UpdateTimer(int64_t curr);
  void OnTimerElapsed();
  void OnTimesUp();

  // Opens the portfolio of a character, owned or not, and the mythos preview of a mythos.
  static void OpenCharacterPortfolio(const std::string& characterId);
  static void OpenMythosPreview(const std::string& mythosId);

  DESCRIBE(GachaV3ContentController, engine::Component, txtGachaTitle, txtTimer, txtPickupGuarant,
           btnBuyPremiumCurrency, imgPremiumCurrencyIcon, txtNumPremiumCurrency, btnBuyTicket, imgTicketIcon,
           txtNumTicket, btnSingleDraw, imgSingleDrawCostIcon, txtSingleDrawCost, btnTenDraw, imgTenDrawCostIcon,
           txtTenDrawCost, btnDetails, btnShop, tier0PickupConfigs, tier1PickupConfigs)

 protected:
  // A page shown again re-reads the balances and the clock (a purchase elsewhere, a timer paused while hidden).
  void OnEnable() override;
};
