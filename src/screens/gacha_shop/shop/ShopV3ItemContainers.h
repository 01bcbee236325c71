// The item containers below the shop's tabs: one per store of every shown schedule, sized by the schedule's
// shop type (small and medium hold small cells, large holds large cells, and the type without a container
// places none), one cell per item in the store's order. One container shows at a time; a switch hides the
// shown one and brings the next in cell by cell, and a later switch cancels the earlier one's staggered show.
#pragma once

#include <string>

#include "core/static_data/OpsScheduleStaticData.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/reflect/OrderedMap.h"
#include "screens/gacha_shop/shop/ShopV3ItemCells.h"

using ShopSchedule = Ulmar::Korvex::StaticData::OpsScheduleStaticData::ShopSchedule;
using ShopSchedules = engine::OrderedMap<std::string, ShopSchedule>;

class ShopV3ItemContainerSController : public engine::Component, public IPanelAnimation {
 public:
  engine::OrderedMap<std::string, engine::Ref<ShopV3ItemSController>> itemDict;
  engine::Ref<engine::Node> content;
  std::string itemTemplate;
  std::string storeId;

  engine::Task<void> InitController(Ulmar::Korvex::StaticData::StoreStaticData store, ShopItemClicked onItemClicked);
  void UpdateAllItemInfo();
  void UpdateItemInfo(const std::string& storeItemId);
  engine::Task<void> ShowAnimationAsync(CancellationToken cancelAnimationToken) override;
  engine::Task<void> HideAnimationAsync(CancellationToken cancelAnimationToken) override;

  DESCRIBE(ShopV3ItemContainerSController, engine::Component, content, itemTemplate)
};

// The medium container differs from the small one only by its template.
class ShopV3ItemContainerMController : public ShopV3ItemContainerSController {
 public:
  DESCRIBE(ShopV3ItemContainerMController, ShopV3ItemContainerSController)
};

class ShopV3ItemContainerXLController : public engine::Component, public IPanelAnimation {
 public:
  engine::OrderedMap<std::string, engine::Ref<ShopV3ItemXLController>> itemDict;
  engine::Ref<engine::Node> content;
  std::string itemTemplate;
  std::string storeId;

  engine::Task<void> InitController(Ulmar::Korvex::StaticData::StoreStaticData store, ShopItemClicked onItemClicked);
  void UpdateAllItemInfo();
  void UpdateItemInfo(const std::string& storeItemId);
  engine::Task<void> ShowAnimationAsync(CancellationToken cancelAnimationToken) override;
  engine::Task<void> HideAnimationAsync(CancellationToken cancelAnimationToken) override;

  DESCRIBE(ShopV3ItemContainerXLController, engine::Component, content, itemTemplate)
};

class ShopV3ItemContainerGroupContainer : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  engine::OrderedMap<std::string, engine::Ref<ShopV3ItemContainerSController>> containerSDict;
  engine::OrderedMap<std::string, engine::Ref<ShopV3ItemContainerMController>> containerMDict;
  engine::OrderedMap<std::string, engine::Ref<ShopV3ItemContainerXLController>> containerXLDict;
  engine::OrderedMap<std::string, PC::ShopType> shopTypeDict;
  engine::Ref<engine::Component> goCurrentContainer;
  std::string itemContainerS, itemContainerM, itemContainerXL;

  engine::Task<void> InitController(ShopSchedules shopSchedules, ShopItemClicked onItemClicked);
  engine::Task<void> SetCurrentContainer(std::string storeId);
  void UpdateAllItemInfo(const std::string& storeId);
  void UpdateItemInfo(const std::string& storeId, const std::string& storeItemId);

  DESCRIBE(ShopV3ItemContainerGroupContainer, engine::Component, itemContainerS, itemContainerM, itemContainerXL)

 private:
  engine::Component* ContainerOf(const std::string& storeId);
  std::shared_ptr<CancellationSource> _cancelAnimation;
};
