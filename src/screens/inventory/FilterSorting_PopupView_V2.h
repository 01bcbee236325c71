// The filter-sort popup of the holdings lists: groups of option buttons (filters may take several, the sort
// group one) with the list's last choice marked, an order toggle, and confirm and reset. Confirm hands a new
// choice to the caller; reset clears the marks and closes, so the caller keeps its last choice.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screens/inventory/FilterSortingUtils.h"
#include "views/framework/View.h"

// Declarations are enough for the Ref fields below; the full widget headers are included by the
// source file, where the widgets are called.
class QvButton;
namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Button;
class Label;
class Toggle;
}  // namespace engine::ui

// One option button. It knows nothing of groups or of being chosen: a click is reported through
// onClick, and the owning group keeps the selection.
class FilterSortingPopup_OptionItemController : public engine::Component {
 public:
  using OptionData = FilterSortingOptionData;
  engine::Ref<QvButton> button;
  engine::Ref<engine::ui::Label> txtTitle;
  engine::Ref<engine::LocalizedText> iLocTitle;
  // Copied whole into the config if the button is chosen at confirm. It is not among the described
  // fields; the popup fills it while it builds its groups.
  OptionData optionData;

  void InitItem(const OptionData& data, std::function<void(FilterSortingPopup_OptionItemController*)> onClick);
  // Passes toState to the button: 1 for not chosen, 2 for chosen, and 0 after a click in either
  // direction. optionData.state is left as it was.
  void ChangeButtonState(int toState);

  DESCRIBE(FilterSortingPopup_OptionItemController, engine::Component, button, txtTitle, iLocTitle)
};

// A titled group of filter options for one FilterOptions key. InitFilter adds buttons on every
// call and removes none, so it is meant to run once per group.
class FilterSortingPopup_FilterController : public engine::Component {
 public:
  using OptionData = FilterSortingOptionData;
  engine::Ref<engine::LocalizedText> i2LocTitle;
  engine::Ref<engine::Node> options;
  FilterOptions filterOptions = FilterOptions::ItemType;
  // The chosen buttons, each at most once. Change this together with the button's state, or the
  // marks no longer match what confirm returns.
  std::vector<engine::Ref<FilterSortingPopup_OptionItemController>> selectedOptions;
  std::string filterSortingItemTemplate;
  std::vector<engine::Ref<FilterSortingPopup_OptionItemController>> optionItemControllers;  // not used

  void InitFilter(const std::string& titleTerm, FilterOptions key, const std::vector<OptionData>& optionDatas,
                  const std::vector<OptionData>* lastOptions);
  void ClearChoices();

  DESCRIBE(FilterSortingPopup_FilterController, engine::Component, i2LocTitle, options, filterSortingItemTemplate)
};

class FilterSortingPopup_SortingController : public engine::Component {
 public:
  using OptionData = FilterSortingOptionData;
  engine::Ref<engine::LocalizedText> i2LocTitle;
  engine::Ref<engine::Node> options;
  engine::Ref<engine::ui::Toggle> tgUp, tgDown;
  SortingOptions sortingOptions = SortingOptions::CharacterStats;
  // Starts from InitFilter's argument and then follows the toggles; confirm reads it even when no
  // sort option is chosen.
  SortingOrder sortingOrder = SortingOrder::Descending;
  bool allowMultiSelection = false;
  std::vector<engine::Ref<FilterSortingPopup_OptionItemController>> selectedOptions;
  std::string filterSortingItemTemplate;
  std::vector<engine::Ref<FilterSortingPopup_OptionItemController>> optionItemControllers;  // not used

  void InitFilter(const std::string& titleTerm, SortingOptions key, SortingOrder order,
                  const std::vector<OptionData>& optionDatas, const std::vector<OptionData>* lastOptions);
  void OnTgUpValueChange(bool on);
  void OnTgDownValueChange(bool on);
  void ClearChoices();

  DESCRIBE(FilterSortingPopup_SortingController, engine::Component, i2LocTitle, options, tgUp, tgDown,
           filterSortingItemTemplate)
};

class FilterSorting_PopupView_V2 : public View {
 public:
  struct FilterSorting_PopupView_V2_Data {
    FilterSortingType filterSortingType = FilterSortingType::Item;
    // Without a value nothing is marked and the order starts as Descending.
    std::optional<FilterSortingConfig> lastFilterSortingConfig;
    // May be left empty; confirming then just closes the popup.
    std::function<void(const FilterSortingConfig&)> onConfirmClick;
  };

  engine::Ref<engine::LocalizedText> i2LocTitle;
  engine::Ref<engine::Node> content;
  engine::Ref<engine::ui::Button> btnConfirm, btnReset;
  std::string filterTemplate, sortingTemplate;
  std::vector<engine::Ref<FilterSortingPopup_FilterController>> filterControllers;
  // Stays empty for list kinds without a sort group; confirm and reset test for that.
  engine::Ref<FilterSortingPopup_SortingController> sortingController;
  FilterSorting_PopupView_V2_Data data;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;
  void OnConfirm();
  void OnReset();

  DESCRIBE(FilterSorting_PopupView_V2, View, i2LocTitle, content, btnConfirm, btnReset, filterTemplate, sortingTemplate)
  VIEW_INFO(FilterSorting_PopupView_V2, ViewIdentifier::FilterSorting_PopupView_V2, "FilterSorting_PopupView_V2")

 private:
  // Relies on data being set, and adds to the groups already there, so it should run only once per
  // popup.
  void BuildPanel();
  FilterSortingPopup_FilterController* AddFilter(const std::string& titleTerm, FilterOptions key,
                                                 const std::vector<FilterSortingOptionData>& optionDatas);
  void AddSorting(const std::string& titleTerm, SortingOptions key,
                  const std::vector<FilterSortingOptionData>& optionDatas);
};

using FilterSorting_PopupView_V2_Data = FilterSorting_PopupView_V2::FilterSorting_PopupView_V2_Data;
