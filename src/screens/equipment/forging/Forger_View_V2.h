// The forging screen (view 1500): bottom tabs over two sub pages, gear synthesis and item synthesis, which share
// one forge button, a grid of the player's gears for picking materials, and that grid's filter-sort button.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/static_data/ShopStaticData.h"
#include "platform/async/Task.h"
#include "platform/render/Sprite.h"
#include "screens/inventory/FilterSortingUtils.h"
#include "screens/inventory/InventoryScrollViewItemData.h"
#include "views/framework/View.h"

class FG_ItemRequireMaterialCell;
class Forger_View_V2;
class GeneralBottomHolder;
class InventoryScrollView;
class InventoryScrollViewCell;
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

class FG_subPage : public engine::Component {
 public:
  enum class ForgerPageName : int32_t { None = 0, GearSynthesis = 1, ItemSynthesis = 2, GearDismantle = 3 };
  DESCRIBE_NESTED_ENUM(ForgerPageName, None, GearSynthesis, ItemSynthesis, GearDismantle)

  ForgerPageName pageName = ForgerPageName::None;
  engine::Ref<Forger_View_V2> forgerView;

  virtual void SubPageSetup(Forger_View_V2* view) { forgerView = view; }
  virtual void EnablePage();
  virtual void DisablePage();
  bool enable() const { return enable_; }
  void setEnable(bool value);

  DESCRIBE(FG_subPage, engine::Component, pageName)

 private:
  bool enable_ = false;
};

// The objects that make up one forging page in the editor; the page name's text names it.
struct ForgerPage {
  FG_subPage::ForgerPageName pageName = FG_subPage::ForgerPageName::None;
  std::vector<engine::Ref<engine::Node>> pageObj;

  std::string name() const;
};

// The celebration shown over the forging screen: its look is all in its template.
class FG_ForgerSuccessPopup : public engine::Component {
 public:
  DESCRIBE(FG_ForgerSuccessPopup, engine::Component)
};

class Forger_View_V2 : public View {
 public:
  using ForgerPageName = FG_subPage::ForgerPageName;
  using CellClick = std::function<void(int, InventoryScrollViewCell*)>;

  engine::Ref<GeneralBottomHolder> bottomTab;
  std::vector<engine::Ref<FG_subPage>> subPage;
  engine::Ref<engine::ui::Button> forgerButton, filterBtn;
  engine::Ref<InventoryScrollView> SVGear;
  ForgerPageName curPage = ForgerPageName::None;
  CellClick onPlayerGearListCellClick;
  std::optional<FilterSortingConfig> filterSortingConfig;
  std::vector<InventoryScrollViewItemData> gearsItemDatas;

  void Setup(ViewData obj) override;
  void BackButtonClick() override;
  void OnBottomTabClick(int btnIdx);
  void EnablePlayerGearList(CellClick onCellClickAction);
  void DisablePlayerGearList();
  void RefreshSVGear();
  void RemoveGearItemData(const std::vector<std::string>& gearInstanceIdList);
  void OnPlayerGearListCellClick(int idx, InventoryScrollViewCell* cell);
  void OnBtnFilterClick();
  void OnFilterConfirmClick(const FilterSortingConfig& config);

  DESCRIBE(Forger_View_V2, View, bottomTab, subPage, forgerButton, filterBtn, SVGear)
  VIEW_INFO(Forger_View_V2, ViewIdentifier::Forger_View_V2, "Forger_View_V2")
};

// ---- Gear synthesis
// ----------------------------------------------------------------------------------------------------

class FG_GearSynthesisListCell : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> gearIcon;
  engine::Ref<engine::ui::Label> reqResource, gearName;
  engine::Ref<engine::ui::Button> Cellbtn;
  std::string geatId;

  // The icon is the gear's sword picture from the asset manager; a click passes the gear, the cost and that icon.
  engine::Task<void> GearSynthesisListCellSetup(std::string gearId, std::string gearSetId, int32_t resAmount,
                                                std::function<void(std::string, int32_t, engine::Sprite)> onClick);

  DESCRIBE(FG_GearSynthesisListCell, engine::Component, gearIcon, reqResource, gearName, Cellbtn)
};

class FG_GearSynthesisMaterialCell : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> gearIcon;
  engine::Ref<engine::ui::Button> minusiBtn;
  engine::Ref<engine::ui::Label> gearlvTmp;
  std::string gearInstanceId;
  int32_t scrollViewIdx = -1;

  void SynthesisMaterialCellSetup(const std::string& instanceId, const engine::Sprite& gearIconSprite,
                                  const std::string& txtLv, int32_t gridIndex);
  void ClearCell();

  DESCRIBE(FG_GearSynthesisMaterialCell, engine::Component, gearIcon, minusiBtn, gearlvTmp)
};

class FG_GearSynthesisMaterialList : public engine::Component {
 public:
  // The group's cells as its template lists them: their number is the gears one synthesis takes.
  std::vector<engine::Ref<FG_GearSynthesisMaterialCell>> cells;
  int32_t curIndex = 0;
  engine::Ref<engine::ui::Button> minusListBtn;
  std::function<void(const std::string&, int32_t)> onMinusCell;

  bool isFull() const { return curIndex >= static_cast<int32_t>(cells.size()); }
  void SynthesisMaterialListSetup(std::function<void(const std::string&, int32_t)> onMinusMaterial);
  void AddGearMaterial(const std::string& instanceId, const engine::Sprite& gearIcon, const std::string& txtLv,
                       int32_t gridIndex);
  void RenewCurIdx();
  void OnMaterialCellMinus(int32_t idx);
  void OnMaterialListMinus();

  DESCRIBE(FG_GearSynthesisMaterialList, engine::Component, cells, minusListBtn)
};

class FG_GearSynthesisPage : public FG_subPage {
 public:
  engine::Ref<engine::Node> GearSynthesisLeftPanel, cellContain, gearSynthesisCellTemple, SynthesisGearContent;
  engine::Ref<engine::ui::Label> totalResourceCount, synthesisCount, targetGearHandOn;
  engine::Ref<engine::ui::Image> targetGear;
  engine::Ref<engine::ui::Button> changeSynthesisGearBtn;
  // The material groups in order, as the template lists them.
  std::vector<engine::Ref<FG_GearSynthesisMaterialList>> synthesisMaterialList;
  std::string forgerId = "FG00001";
  std::string curSynthesisGearId;
  int32_t reqResource = 0;
  std::vector<std::string> synthesisGearList;

  void SubPageSetup(Forger_View_V2* view) override;
  void EnablePage() override;
  void DisablePage() override;
  void OnSynthesisListCelClick(const std::string& gearID, int32_t resourceCost, const engine::Sprite& gearIcon);
  void ChangeSynthesisGear();
  void OnPlayerGearListCellClick(int idx, InventoryScrollViewCell* cell);
  void OnMaterialMinus(const std::string& gearInstanceId, int32_t scrollViewIdx);
  void RenewSynthesisInfo();
  engine::Task<void> GearSynthesis();
  void GearSynthesisFail();
  // Marks the grid's items that the groups hold, by instance id (after the grid was rebuilt).
  void RestoreMarks();

  DESCRIBE(FG_GearSynthesisPage, FG_subPage, GearSynthesisLeftPanel, cellContain, gearSynthesisCellTemple,
           SynthesisGearContent, synthesisMaterialList, totalResourceCount, synthesisCount, targetGearHandOn,
           targetGear, changeSynthesisGearBtn)

 private:
  void EmptyGroups();
};

// ---- Item synthesis
// ---------------------------------------------------------------------------------------------------

class FG_ItemSynthesisListCell : public engine::Component {
 public:
  using Recipe = Ulmar::Korvex::StaticData::ForgingItemStaticData;
  engine::Ref<engine::ui::Image> itemIcon, rarityImg;
  engine::Ref<engine::ui::Label> reqResource, itemName;
  engine::Ref<engine::ui::Button> callBtn;
  std::shared_ptr<Recipe> forgerItemData;

  // The product's icon and rarity frame from the asset manager; a click passes the recipe and the icon.
  engine::Task<void> ItemSynthesisListCellSetup(std::shared_ptr<Recipe> recipe,
                                                std::function<void(std::shared_ptr<Recipe>, engine::Sprite)> onClick);

  DESCRIBE(FG_ItemSynthesisListCell, engine::Component, itemIcon, rarityImg, reqResource, itemName, callBtn)
};

class FG_ItemSynthesisPage : public FG_subPage {
 public:
  using Recipe = Ulmar::Korvex::StaticData::ForgingItemStaticData;
  engine::Ref<engine::Node> itemSynthesisLeftPanel, cellContainer, itemSynthesisCellTemple, itemSynthesisContent,
      reqMaterialContainer;
  engine::Ref<engine::ui::Label> reqResourceAmountText, synthesisAmountText, targetItemHandOnAmount;
  engine::Ref<engine::ui::Image> targetItemIcon, targetItemRarity;
  engine::Ref<engine::ui::Button> addSynthesisValue, minusSynthesisValue;
  std::vector<engine::Ref<FG_ItemRequireMaterialCell>> cellPool;
  std::string curSynthesisItemId, productId;
  std::shared_ptr<Recipe> recipe;
  int32_t reqResourceAmount = 0;
  int32_t maxSynthesisAmount = 0;

  void SubPageSetup(Forger_View_V2* view) override;
  void EnablePage() override;
  void DisablePage() override;
  void OnItemSynthesisListCellClick(std::shared_ptr<Recipe> forgerItemData, const engine::Sprite& targetItemSprite);
  int32_t synthesisAmount() const { return synthesisAmount_; }
  void setSynthesisAmount(int32_t value);
  void EditSynthesisAmount(int32_t editValue) { setSynthesisAmount(synthesisAmount_ + editValue); }
  void MinSynthesisAmount() { setSynthesisAmount(0); }
  void MaxSynthesisAmount() { setSynthesisAmount(maxSynthesisAmount); }
  void RenewMaxSynthesisAmount();
  engine::Task<void> ItemSynthesis();
  void ItemSynthesisFail() {}

  DESCRIBE(FG_ItemSynthesisPage, FG_subPage, itemSynthesisLeftPanel, cellContainer, itemSynthesisCellTemple,
           itemSynthesisContent, reqMaterialContainer, reqResourceAmountText, synthesisAmountText,
           targetItemHandOnAmount, targetItemIcon, targetItemRarity, addSynthesisValue, minusSynthesisValue, cellPool)

 private:
  // The chosen product's amount held, cost, icon and rarity frame; once the frame has loaded, the maximum and
  // the amount 1.
  engine::Task<void> ShowTarget(engine::Sprite targetItemSprite);
  // The materials shown: the recipe's first ones, as many as there are cells.
  size_t ShownMaterials() const;
  int32_t synthesisAmount_ = 0;
};
