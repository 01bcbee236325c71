/*
 * Builds the filter-sort popup for one kind of holdings list and turns the marked buttons into a
 * FilterSortingConfig. SetupAsync takes the caller's data and has BuildPanel instantiate the
 * groups, which make their own option buttons from templates and mark those found in the last
 * choice. From then on each click edits its group's selectedOptions, and OnConfirm reads these
 * lists and the order into a new config. The look of the buttons is switched separately, so list
 * and look have to change together. Confirm and reset both end in BackButtonClick, which closes
 * the popup.
 */
#include "screens/inventory/FilterSorting_PopupView_V2.h"

#include <algorithm>
#include <cctype>

#include "app/sound/SoundManager.h"
#include "core/indexes/QvGameDataManager.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/equipment/GearUtils.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using OptionData = FilterSortingOptionData;
using OptionButton = FilterSortingPopup_OptionItemController;

// Option and SortOption store the first value in each option's state, and InitItem passes it on to
// the button, so a fresh option starts unmarked rather than with the struct's default of -1.
constexpr int kNotChosen = 1;
constexpr int kChosen = 2;

// An empty text counts as blank too, because all_of over no characters is true. The unsigned char
// parameter matters: isspace is undefined for most negative values, which bytes above 127 may
// become as plain char.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

OptionData Option(std::string term, FilterItemOptions kind, std::string value) {
  OptionData option;
  option.locTerms = std::move(term);
  option.filterItemOptions = kind;
  option.optionVal = std::move(value);
  option.state = kNotChosen;
  return option;
}
OptionData SortOption(std::string term, SortingItemOptions kind, std::string value) {
  OptionData option;
  option.locTerms = std::move(term);
  option.sortingItemOptions = kind;
  option.optionVal = std::move(value);
  option.state = kNotChosen;
  return option;
}

// One sort option per entry of the described enumeration, so a stat added there shows up here
// without an edit. The value has to be the entry's exact name, because
// FilterSortingUtils::ParseStatName accepts no other spelling.
std::vector<OptionData> StatOptions() {
  std::vector<OptionData> options;
  const engine::EnumInfo& stats = DescribeEnum(static_cast<PC::GearStatsType*>(nullptr));
  for (const auto& stat : stats.entries) {
    options.push_back(SortOption(LocalizationUtils::GetGeartatsTerms(static_cast<PC::GearStatsType>(stat.value)),
                                 SortingItemOptions::GearStats, std::string(stat.name)));
  }
  return options;
}

// One option button per option, made under `parent`; a last choice with the same value is marked.
std::vector<OptionButton*> MakeOptions(const std::string& templateAddress, engine::Node* parent,
                                       const std::vector<OptionData>& optionDatas) {
  // An unknown template or a missing parent gives an empty list, and a node without the option
  // component is left out, so callers never meet a null button.
  std::vector<OptionButton*> made;
  auto prototype = engine::Template::Find(templateAddress);
  if (!prototype || !parent) return made;
  for (const auto& option : optionDatas) {
    engine::Node* node = prototype->Instantiate(parent);
    if (auto* button = node ? node->GetComponent<OptionButton>() : nullptr) {
      button->optionData = option;
      made.push_back(button);
    }
  }
  return made;
}

// Only optionVal is compared, not the term or the state, since the saved state is still the
// unmarked one the option was built with. A null list means there was no last choice.
bool WasChosen(const OptionData& option, const std::vector<OptionData>* last) {
  return last && std::any_of(last->begin(), last->end(),
                             [&](const OptionData& chosen) { return chosen.optionVal == option.optionVal; });
}

void Unchoose(std::vector<engine::Ref<OptionButton>>& chosen) {
  for (auto& button : chosen) {
    if (button) button->ChangeButtonState(kNotChosen);
  }
  chosen.clear();
}

}  // namespace

// ---- One option ----------------------------------------------------------------------------------------------------

void FilterSortingPopup_OptionItemController::InitItem(const OptionData& data,
                                                       std::function<void(OptionButton*)> onClick) {
  optionData = data;
  // The label has three sources: the plain title when there is no term, the localized component
  // when there is one, and otherwise the term passed through LocalizationUtils::Direct and written
  // straight to the text.
  if (Blank(data.locTerms)) {
    if (iLocTitle) iLocTitle->SetTerm("");
    if (txtTitle) txtTitle->SetText(data.title);
  } else if (iLocTitle) {
    iLocTitle->SetTerm(data.locTerms);
  } else if (txtTitle) {
    txtTitle->SetText(LocalizationUtils::Direct(data.locTerms));
  }
  // The state is applied here from the data, so a group that wants the button marked must do so
  // after this call.
  ChangeButtonState(data.state);
  if (!button) return;
  SetClick(*button, this, [this, onClick] {
    if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultClick();
    // The group's callback runs first and updates its selection; the button's own look is switched
    // afterwards. The same call with 0 follows whether the click chose the option or dropped it.
    if (onClick) onClick(this);
    ChangeButtonState(0);
  });
}

void FilterSortingPopup_OptionItemController::ChangeButtonState(int toState) {
  if (button) button->ChangeButtonState(toState);
}

// ---- A filter group ------------------------------------------------------------------------------------------------

void FilterSortingPopup_FilterController::InitFilter(const std::string& titleTerm, FilterOptions key,
                                                     const std::vector<OptionData>& optionDatas,
                                                     const std::vector<OptionData>* lastOptions) {
  if (i2LocTitle) i2LocTitle->SetTerm(titleTerm);
  filterOptions = key;
  for (OptionButton* button : MakeOptions(filterSortingItemTemplate, options.Get(), optionDatas)) {
    button->InitItem(button->optionData, [this](OptionButton* touched) {
      // A click is a toggle on the list: a listed button is removed, an unlisted one appended.
      // Clicking coins, sword and coins again leaves only sword. New choices are therefore kept in
      // click order, not in the order of the buttons.
      auto found = std::find_if(selectedOptions.begin(), selectedOptions.end(),
                                [&](const engine::Ref<OptionButton>& chosen) { return chosen.Get() == touched; });
      if (found != selectedOptions.end()) {
        selectedOptions.erase(found);
      } else {
        selectedOptions.emplace_back(touched);
      }
    });
    // Marking comes after InitItem, which would otherwise set the button back to unmarked. The
    // button has to enter the list as well, or confirming without a click would drop the last
    // choice.
    if (WasChosen(button->optionData, lastOptions)) {
      selectedOptions.emplace_back(button);
      button->ChangeButtonState(kChosen);
    }
  }
}

void FilterSortingPopup_FilterController::ClearChoices() {
  Unchoose(selectedOptions);
}

// ---- The sort group
// --------------------------------------------------------------------------------------------------

void FilterSortingPopup_SortingController::InitFilter(const std::string& titleTerm, SortingOptions key,
                                                      SortingOrder order, const std::vector<OptionData>& optionDatas,
                                                      const std::vector<OptionData>* lastOptions) {
  if (i2LocTitle) i2LocTitle->SetTerm(titleTerm);
  sortingOptions = key;
  sortingOrder = order;
  allowMultiSelection = false;
  // The toggle is set before the handlers are added, so showing the last order does not run them;
  // sortingOrder already holds it.
  if (order == SortingOrder::Ascending) {
    if (tgUp) tgUp->SetIsOn(true);
  } else if (tgDown) {
    tgDown->SetIsOn(true);
  }
  if (tgUp) tgUp->changed.Add(this, [this](bool on) { OnTgUpValueChange(on); });
  if (tgDown) tgDown->changed.Add(this, [this](bool on) { OnTgDownValueChange(on); });
  for (OptionButton* button : MakeOptions(filterSortingItemTemplate, options.Get(), optionDatas)) {
    button->InitItem(button->optionData, [this](OptionButton* touched) {
      auto found = std::find_if(selectedOptions.begin(), selectedOptions.end(),
                                [&](const engine::Ref<OptionButton>& chosen) { return chosen.Get() == touched; });
      if (found != selectedOptions.end()) {
        selectedOptions.erase(found);
        return;
      }
      // One choice at most: the chosen one is switched back before the new one is taken.
      for (auto& chosen : selectedOptions) {
        // The touched button is not in the list at this point, so it isn't switched here;
        // InitItem's handler does that once this callback returns.
        if (chosen) chosen->ChangeButtonState(0);
      }
      selectedOptions.clear();
      selectedOptions.emplace_back(touched);
    });
    if (WasChosen(button->optionData, lastOptions)) {
      selectedOptions.emplace_back(button);
      button->ChangeButtonState(kChosen);
    }
  }
}

// Only the toggle that goes on sets the order. The off signal of the other one is ignored, so it
// doesn't matter which of the two arrives first.
void FilterSortingPopup_SortingController::OnTgUpValueChange(bool on) {
  if (on) sortingOrder = SortingOrder::Ascending;
}

void FilterSortingPopup_SortingController::OnTgDownValueChange(bool on) {
  if (on) sortingOrder = SortingOrder::Descending;
}

void FilterSortingPopup_SortingController::ClearChoices() {
  Unchoose(selectedOptions);
}

// ---- The popup
// ---------------------------------------------------------------------------------------------------------

// The gear list's choices, the fullest of the kinds.
VIEW_SAMPLE(FilterSorting_PopupView_V2, ViewIdentifier::FilterSorting_PopupView_V2, [] {
  FilterSorting_PopupView_V2::FilterSorting_PopupView_V2_Data data;
  data.filterSortingType = FilterSortingType::Gear;
  return ViewData(std::move(data));
})

engine::Task<void> FilterSorting_PopupView_V2::SetupAsync(ViewData obj) {
  // any_cast on a pointer gives null for another type instead of throwing, so wrong data leads to
  // the log line. Then neither the panel nor the handlers of confirm and reset are set up.
  if (auto* given = std::any_cast<FilterSorting_PopupView_V2_Data>(&obj)) {
    data = *given;
    BuildPanel();
    if (btnConfirm) btnConfirm->clicked.Add(this, [this] { OnConfirm(); });
    if (btnReset) btnReset->clicked.Add(this, [this] { OnReset(); });
  } else {
    engine::Log::Info("The filter-sort popup was opened without its data.", GetNode()->Path());
  }
  co_await engine::NextFrame();
}

FilterSortingPopup_FilterController* FilterSorting_PopupView_V2::AddFilter(
    const std::string& titleTerm, FilterOptions key, const std::vector<FilterSortingOptionData>& optionDatas) {
  auto prototype = engine::Template::Find(filterTemplate);
  engine::Node* node = prototype ? prototype->Instantiate(content.Get()) : nullptr;
  auto* group = node ? node->GetComponent<FilterSortingPopup_FilterController>() : nullptr;
  if (!group) return nullptr;
  const std::vector<FilterSortingOptionData>* last = nullptr;
  if (data.lastFilterSortingConfig && !data.lastFilterSortingConfig->selectedFilterOptions.empty()) {
    auto& chosen = data.lastFilterSortingConfig->selectedFilterOptions;
    auto found = chosen.find(key);
    static const std::vector<FilterSortingOptionData> none;
    last = found != chosen.end() ? &found->second : &none;
  }
  group->InitFilter(titleTerm, key, optionDatas, last);
  filterControllers.emplace_back(group);
  return group;
}

void FilterSorting_PopupView_V2::AddSorting(const std::string& titleTerm, SortingOptions key,
                                            const std::vector<FilterSortingOptionData>& optionDatas) {
  auto prototype = engine::Template::Find(sortingTemplate);
  engine::Node* node = prototype ? prototype->Instantiate(content.Get()) : nullptr;
  auto* group = node ? node->GetComponent<FilterSortingPopup_SortingController>() : nullptr;
  if (!group) return;
  // The last order is taken over only together with a sort choice. A config with Ascending but no
  // chosen sort option reopens as Descending.
  SortingOrder order = SortingOrder::Descending;
  const std::vector<FilterSortingOptionData>* last = nullptr;
  if (data.lastFilterSortingConfig && !data.lastFilterSortingConfig->selectedSortingOptions.empty()) {
    order = data.lastFilterSortingConfig->sortingOrder;
    auto& chosen = data.lastFilterSortingConfig->selectedSortingOptions;
    auto found = chosen.find(key);
    static const std::vector<FilterSortingOptionData> none;
    last = found != chosen.end() ? &found->second : &none;
  }
  group->InitFilter(titleTerm, key, order, optionDatas, last);
  sortingController = group;
}

void FilterSorting_PopupView_V2::BuildPanel() {
  // The types without a case get no groups, and confirming them yields a config with empty maps
  // and Descending order.
  switch (data.filterSortingType) {
    case FilterSortingType::Item:
      if (i2LocTitle) i2LocTitle->SetTerm("Menu/FilterOnly_Text");
      AddFilter("Menu/ItemType_Text", FilterOptions::ItemType,
                {Option("Menu/Consumable_Text", FilterItemOptions::Consumable, "Consumable"),
                 Option("Menu/Material_Text", FilterItemOptions::Nonconsumable, "Nonconsumable")});
      AddSorting("Menu/Rarity_Text", SortingOptions::Rarity,
                 {SortOption("Menu/Rarity_Text", SortingItemOptions::Rarity, "Rarity")});
      break;
    case FilterSortingType::Gear: {
      if (i2LocTitle) i2LocTitle->SetTerm("Menu/FilterSort_Text");
      AddFilter("Menu/GearType_Text", FilterOptions::GearType,
                {Option("GearMisc/GearType_Chalice_Text", FilterItemOptions::GearType, "chalice"),
                 Option("GearMisc/GearType_Coins_Text", FilterItemOptions::GearType, "coins"),
                 Option("GearMisc/GearType_Sword_Text", FilterItemOptions::GearType, "sword"),
                 Option("GearMisc/GearType_Wand_Text", FilterItemOptions::GearType, "wand")});
      std::vector<FilterSortingOptionData> sets;
      if (auto* indexes = QvGameDataManager::Instance()) {
        for (const auto& [gearId, group] : indexes->gearInstanceInTypeDict) {
          // The set id serves as both the end of the term and the value to filter by. Without the
          // game data manager the group is still added, with its title and no options.
          const std::string setId = GearUtils::GetGearSetIdFromId(gearId);
          sets.push_back(Option("GearSet/" + setId, FilterItemOptions::GearSet, setId));
        }
      }
      AddFilter("Menu/GearSet_Text", FilterOptions::GearSet, sets);
      AddSorting("GearMisc/GearStats_Text", SortingOptions::CharacterStats, StatOptions());
      break;
    }
    case FilterSortingType::Mythos:
      if (i2LocTitle) i2LocTitle->SetTerm("Menu/FilterSort_Text");
      AddSorting("GearMisc/GearStats_Text", SortingOptions::CharacterStats, StatOptions());
      break;
    default:
      break;
  }
}

void FilterSorting_PopupView_V2::OnConfirm() {
  if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultConfirmClick();
  FilterSortingConfig config;
  config.filterSortingType = data.filterSortingType;
  for (auto& group : filterControllers) {
    // A group with nothing chosen adds no key at all. With chalice and sword marked and no set,
    // the map holds just GearType with those two options.
    if (!group || group->selectedOptions.empty()) continue;
    std::vector<FilterSortingOptionData> chosen;
    for (auto& button : group->selectedOptions) {
      if (button) chosen.push_back(button->optionData);
    }
    config.selectedFilterOptions.try_emplace(group->filterOptions, std::move(chosen));
  }
  if (sortingController) {
    if (!sortingController->selectedOptions.empty()) {
      std::vector<FilterSortingOptionData> chosen;
      for (auto& button : sortingController->selectedOptions) {
        if (button) chosen.push_back(button->optionData);
      }
      config.selectedSortingOptions.try_emplace(sortingController->sortingOptions, std::move(chosen));
    }
    config.sortingOrder = sortingController->sortingOrder;
  }
  // The config lives on this stack frame and is lent by reference, so a caller that wants to keep
  // it must copy it. It is handed over before the popup closes.
  if (data.onConfirmClick) data.onConfirmClick(config);
  BackButtonClick();
}

void FilterSorting_PopupView_V2::OnReset() {
  if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultConfirmClick();
  for (auto& group : filterControllers) {
    if (group) group->ClearChoices();
  }
  if (sortingController) {
    sortingController->ClearChoices();
    if (sortingController->tgDown) sortingController->tgDown->SetIsOn(true);
  }
  BackButtonClick();
}

void FilterSorting_PopupView_V2::BackButtonClick() {
  // Confirm and reset call this too, so the popup is closed by its identifier in one place for all
  // three ways out.
  View::BackButtonClick();
  ViewController::ClosePopupView(ViewIdentifier::FilterSorting_PopupView_V2);
}

DEFINE_DESCRIPTION(FilterSortingPopup_OptionItemController)
DEFINE_DESCRIPTION(FilterSortingPopup_FilterController)
DEFINE_DESCRIPTION(FilterSortingPopup_SortingController)
DEFINE_DESCRIPTION(FilterSorting_PopupView_V2)
