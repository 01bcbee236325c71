// Two panels of the shop page: the refresh group, with the countdown to the shown store's next automatic
// refresh and the manual refresh button with the refreshes left; and the sub-categories, one row of store
// toggles per shop group, of which one row shows, reporting the store the player picks.
#pragma once

#include <functional>
#include <string>

#include "core/static_data/ShopStaticData.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/reflect/OrderedMap.h"
#include "screens/gacha_shop/shop/ShopV3GroupTab.h"
#include "screens/gacha_shop/shop/ShopV3ItemContainers.h"

namespace engine::ui {
class Button;
class Label;
class ToggleGroup;
}  // namespace engine::ui

class ShopV3RefreshGroupController : public engine::Component {
 public:
  using Store = Ulmar::Korvex::StaticData::StoreStaticData;
  engine::Ref<engine::Node> goRefreshInfo, goRefreshBtn;
  engine::Ref<engine::ui::Label> txtRefreshTimeLeft, txtRefreshCount;
  engine::Ref<engine::ui::Button> btnRefresh;
  // Seconds left to each store's next automatic refresh, as last computed and counted down.
  engine::OrderedMap<std::string, int64_t> storeRefreshTimeDict;
  std::string curStoreId;

  void InitController(const ShopSchedules& shopSchedules, std::function<void(const std::string&)> onRefreshClicked);
  void UpdateRefreshGroup(const std::string& storeId);
  void ShowManualRefreshCount(const std::string& storeId);
  engine::Task<void> SetupRefreshTimeLeft(Store store);
  // The Unix time of the store's next automatic refresh.
  static engine::Task<int64_t> InitRefreshTimeLeft(Store store);
  void UpdateRefreshTimeLeftUI();
  void StartAutoRefreshTimer();
  void OnTimedEvent();

  DESCRIBE(ShopV3RefreshGroupController, engine::Component, goRefreshInfo, goRefreshBtn, txtRefreshTimeLeft,
           txtRefreshCount, btnRefresh)

 private:
  engine::Routine Tick();
  void StopTimer();
  engine::RoutineId timer_ = 0;
};

class ShopV3SubCategoryListItemController : public engine::Component {
 public:
  static constexpr int DefaultFontCount = 6;
  static constexpr float FontSize = 18.0f;
  engine::Ref<QvToggleV2> toggle;
  engine::Ref<engine::Node> _listCellRect, _bgHighlight, _iconBg, _iconHighligth;
  engine::Ref<engine::LocalizedText> txtTitleNormal, txtTitleHighlight;
  std::string storeId;
  ShopTabChanged _onToggleChanged;

  void InitController(std::string storeId, engine::Ref<engine::ui::ToggleGroup> toggleGroup,
                      ShopTabChanged onToggleChanged);
  void OnValueChanged(bool isOn);
  void SetupHighlightBg(int textCount);
  static void SetupRect(engine::Node* rect, int textCount);
  void DeinitController();

  DESCRIBE(ShopV3SubCategoryListItemController, engine::Component, toggle, _listCellRect, _bgHighlight, _iconBg,
           _iconHighligth, txtTitleNormal, txtTitleHighlight)

 private:
  engine::ListenerId listener_ = 0;
};

class ShopV3SubCategoryListController : public engine::Component {
 public:
  engine::Ref<engine::ui::ToggleGroup> toggleGroup;
  engine::OrderedMap<std::string, engine::Ref<ShopV3SubCategoryListItemController>> subGroupListItemDict;
  int currentIndex = 0;
  std::string shopSubCategoryListItemTemplate;
  std::string _default;

  void InitController(const ShopSchedule& shopSchedule, ShopTabChanged onToggleChanged);
  void SetCurrentSubGroup(const std::string& subCategoryId);

  DESCRIBE(ShopV3SubCategoryListController, engine::Component, toggleGroup, shopSubCategoryListItemTemplate)
};

class ShopV3SubCategoryGroupController : public engine::Component {
 public:
  engine::OrderedMap<std::string, engine::Ref<ShopV3SubCategoryListController>> subCategoryListDict;
  engine::Ref<engine::Node> subCategoryGroup;
  engine::Ref<engine::Node> currentSubCategoryList;
  std::string subCategoryListTemplate;

  void InitController(const ShopSchedules& shopSchedules, ShopTabChanged onToggleChanged);
  void SetCurrentSubCategoryList(const std::string& groupId);

  DESCRIBE(ShopV3SubCategoryGroupController, engine::Component, subCategoryGroup, subCategoryListTemplate)
};
