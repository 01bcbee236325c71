// The filter-sort popup: marks that follow touches (several filters, one sort key), the last choice shown again
// with its order, confirm handing a new choice back, reset keeping the caller's, and kinds without groups.
#include "EquipmentHarness.h"

#include "platform/ui/widgets/Toggle.h"
#include "screens/inventory/FilterSorting_PopupView_V2.h"
#include "views/widgets/QvButton.h"

namespace equipmenttest {
namespace {

using Popup = FilterSorting_PopupView_V2;
using Option = FilterSortingPopup_OptionItemController;

class FilterSortPopupTest : public EquipmentTest {
 protected:
  // Without `last` the popup opens as if nothing had been chosen before. The callback writes into
  // the fixture, so a test can tell a confirm from a plain close.
  Popup* Open(FilterSortingType type, std::optional<FilterSortingConfig> last = std::nullopt) {
    Popup::FilterSorting_PopupView_V2_Data data;
    data.filterSortingType = type;
    data.lastFilterSortingConfig = std::move(last);
    data.onConfirmClick = [this](const FilterSortingConfig& config) { confirmed = config; };
    return OpenPopup<Popup>(ViewIdentifier::FilterSorting_PopupView_V2, std::move(data));
  }
  static std::vector<Option*> OptionsOf(engine::Node* options) {
    return options->GetComponentsInChildren<Option>(false);
  }
  // Returns null when no option has exactly this value. The tests use the result at once, so they
  // may ask only for values that the opened kind offers.
  static Option* Find(engine::Node* options, const std::string& value) {
    for (Option* option : OptionsOf(options)) {
      if (option->optionData.optionVal == value) return option;
    }
    return nullptr;
  }
  // Keeps the order of the list, which lets a test check the order of the touches and not just the
  // set of choices.
  static std::vector<std::string> Values(const std::vector<FilterSortingOptionData>& options) {
    std::vector<std::string> values;
    for (const auto& option : options) values.push_back(option.optionVal);
    return values;
  }
  // Closing takes some frames, so the tests step the world before they ask.
  bool Closed() { return ViewController::GetPopupView<Popup>(ViewIdentifier::FilterSorting_PopupView_V2) == nullptr; }

  // Stays empty until a popup confirms and then holds the latest choice; a second popup in the
  // same test overwrites it.
  std::optional<FilterSortingConfig> confirmed;
};

TEST_F(FilterSortPopupTest, AnUntouchedItemPopupConfirmsNothingChosenInDescendingOrder) {
  auto* popup = Open(FilterSortingType::Item);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->filterControllers.size(), 1u);
  ASSERT_TRUE(popup->sortingController);
  EXPECT_EQ(OptionsOf(popup->filterControllers[0]->options.Get()).size(), 2u);
  popup->OnConfirm();
  StepSeconds(0.5);
  // The callback runs even when nothing was touched: the maps are empty, but the kind and the
  // default order are filled in.
  ASSERT_TRUE(confirmed);
  EXPECT_EQ(confirmed->filterSortingType, FilterSortingType::Item);
  EXPECT_TRUE(confirmed->selectedFilterOptions.empty());
  EXPECT_TRUE(confirmed->selectedSortingOptions.empty());
  EXPECT_EQ(confirmed->sortingOrder, SortingOrder::Descending);
  EXPECT_TRUE(Closed());
}

TEST_F(FilterSortPopupTest, FiltersTakeSeveralInTouchOrderAndTheSortKeyOne) {
  auto* popup = Open(FilterSortingType::Item);
  ASSERT_NE(popup, nullptr);
  engine::Node* types = popup->filterControllers[0]->options.Get();
  Find(types, "Consumable")->button->Press();
  Find(types, "Nonconsumable")->button->Press();
  // State 2 is the look of a chosen option and state 1 that of one not chosen.
  EXPECT_EQ(Find(types, "Consumable")->button->currentState, 2);
  popup->OnConfirm();
  StepSeconds(0.5);
  // The lookup by group below throws when the group is absent, so it also proves that the choice
  // was stored under the item type.
  ASSERT_TRUE(confirmed);
  EXPECT_EQ(Values(confirmed->selectedFilterOptions.at(FilterOptions::ItemType)),
            (std::vector<std::string>{"Consumable", "Nonconsumable"}));

  // Touching a chosen filter again takes it back.
  popup = Open(FilterSortingType::Gear);
  ASSERT_NE(popup, nullptr);
  engine::Node* gearTypes = popup->filterControllers[0]->options.Get();
  Find(gearTypes, "wand")->button->Press();
  Find(gearTypes, "wand")->button->Press();
  EXPECT_EQ(Find(gearTypes, "wand")->button->currentState, 1);
  EXPECT_TRUE(popup->filterControllers[0]->selectedOptions.empty());
  // One sort key at most: hp then atk leaves atk; atk again leaves none.
  engine::Node* stats = popup->sortingController->options.Get();
  Find(stats, "hp")->button->Press();
  Find(stats, "atk")->button->Press();
  // Choosing atk must also take the mark off hp, not only replace the stored key.
  EXPECT_EQ(Find(stats, "hp")->button->currentState, 1);
  ASSERT_EQ(popup->sortingController->selectedOptions.size(), 1u);
  EXPECT_EQ(popup->sortingController->selectedOptions[0]->optionData.optionVal, "atk");
  // The order is set apart from the key: the up toggle stands for ascending, against the
  // descending default.
  popup->sortingController->tgUp->SetIsOn(true);
  popup->OnConfirm();
  StepSeconds(0.5);
  EXPECT_EQ(Values(confirmed->selectedSortingOptions.at(SortingOptions::CharacterStats)),
            (std::vector<std::string>{"atk"}));
  EXPECT_EQ(confirmed->sortingOrder, SortingOrder::Ascending);
  // The wand was chosen and taken back, so its group has no entry at all in the result, not even
  // an empty list.
  EXPECT_TRUE(confirmed->selectedFilterOptions.empty());
}

// Four options fill a row: the last ends at its group's right edge, where the order toggles and Confirm end
// (four cells of 256 stood 16 units short of them).
TEST_F(FilterSortPopupTest, AFullRowOfOptionsEndsWithItsGroup) {
  auto* popup = Open(FilterSortingType::Gear);
  ASSERT_NE(popup, nullptr);
  std::vector<engine::Node*> groups;
  for (const auto& filter : popup->filterControllers) groups.push_back(filter->options.Get());
  groups.push_back(popup->sortingController->options.Get());
  // The order toggle's right edge is the common line that every group's options are measured
  // against.
  const float toggleRight = OnScreen(popup->sortingController->tgUp->GetNode()).Max().x;
  for (engine::Node* group : groups) {
    const auto options = OptionsOf(group);
    ASSERT_GE(options.size(), 4u);
    // Turns pixels into layout units, so the tolerance follows the window. An option drawn 48
    // pixels tall gives a unit of about 0.67, and six units are then 4 pixels.
    const float unit = OnScreen(options[0]->GetNode()).size.y / 72;  // an option is 72 units tall
    float right = 0;
    // The largest right edge over all options is the end of the fullest row, even if the options
    // wrap onto further rows.
    for (Option* option : options) right = std::max(right, OnScreen(option->GetNode()).Max().x);
    EXPECT_LE(OnScreen(group).Max().x - right, 6 * unit) << "a bare end of a row of options";
    EXPECT_LE(right, OnScreen(group).Max().x + 0.5f);
    EXPECT_NEAR(right, toggleRight, 6 * unit);
  }
}

TEST_F(FilterSortPopupTest, TheLastChoiceComesBackWithItsOrderOnlyWhenASortKeyWasChosen) {
  FilterSortingConfig last;
  last.filterSortingType = FilterSortingType::Mythos;
  last.sortingOrder = SortingOrder::Ascending;
  FilterSortingOptionData atk;
  atk.optionVal = "atk";
  // Only the value is filled in, so the popup has to find the option to mark by that alone.
  last.selectedSortingOptions[SortingOptions::CharacterStats] = {atk};
  auto* popup = Open(FilterSortingType::Mythos, last);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->filterControllers.empty());
  EXPECT_TRUE(popup->sortingController->tgUp->IsOn());
  EXPECT_EQ(Find(popup->sortingController->options.Get(), "atk")->button->currentState, 2);
  popup->BackButtonClick();
  StepSeconds(0.5);

  // An empty sort map: its order is not taken.
  last.selectedSortingOptions.clear();
  // The config still says ascending here; only the sort key is gone. The popup must therefore fall
  // back to descending and show it on the down toggle.
  popup = Open(FilterSortingType::Mythos, last);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->sortingController->tgDown->IsOn());
  EXPECT_EQ(popup->sortingController->sortingOrder, SortingOrder::Descending);
}

TEST_F(FilterSortPopupTest, ResetClosesWithoutTellingTheCallerAndGearEquipHasNoGroups) {
  auto* popup = Open(FilterSortingType::Gear);
  ASSERT_NE(popup, nullptr);
  // Makes a choice first, so that the reset has something to drop and the empty `confirmed` below
  // means the callback did not run.
  Find(popup->filterControllers[0]->options.Get(), "sword")->button->Press();
  popup->OnReset();
  StepSeconds(0.5);
  EXPECT_TRUE(Closed());
  EXPECT_FALSE(confirmed);

  popup = Open(FilterSortingType::GearEquip);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->filterControllers.empty());
  // This kind has no sorting block either, so confirm has to work without one and still report the
  // kind.
  EXPECT_FALSE(popup->sortingController);
  popup->OnConfirm();
  StepSeconds(0.5);
  EXPECT_TRUE(Closed());
  ASSERT_TRUE(confirmed);
  EXPECT_EQ(confirmed->filterSortingType, FilterSortingType::GearEquip);
}

}  // namespace
}  // namespace equipmenttest
