// The first-generation gear page: the tab's gear listed worn first, then by level and rarity; locks flipped
// here kept as pending changes and sent when the page closes.
#include "LegacyHarness.h"
#include "legacy/screens/character/CharacterPageGear.h"
#include "legacy/screens/character/GearPage_View.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/equipment/GearUtils.h"
#include "views/localization/LocalizationUtils.h"

namespace legacytest {
namespace {

using legacy::GearPage_View;
using PC = PlayfabConstants;
using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
using Character = Ulmar::Korvex::PlayfabPlayer::Character;

class GearPageTest : public LegacyTest {
 protected:
  std::shared_ptr<Gear> AddGear(const std::string& id, int lv, PC::Rarity rarity, const std::string& set = "GS0001") {
    auto gear = std::make_shared<Gear>();
    gear->instanceId = id;
    gear->gearId = set == "GS0001" ? "G0001" : "G0002";
    gear->gearSetId = set;
    gear->gearType = PC::GearType::wand;
    gear->rarity = rarity;
    gear->lv = lv;
    gear->mainStats = PC::GearStatsType::atk;
    Player().gears.insert_or_assign(id, gear);
    return gear;
  }
  GearPage_View* Open(std::shared_ptr<Gear> gear) {
    return OpenPopup<GearPage_View>(ViewIdentifier::GearPage_View, ViewData(std::move(gear)));
  }
};

TEST_F(GearPageTest, TheTabListsWornGearFirstThenByLevelThenRarityAndTheFilterKeepsOneSet) {
  for (auto it = Player().gears.begin(); it != Player().gears.end();) {
    it = it->second->gearType == PC::GearType::wand ? Player().gears.erase(it) : std::next(it);
  }
  auto low = AddGear("w-low", 3, PC::Rarity::SSR);
  auto highR = AddGear("w-high-r", 9, PC::Rarity::R, "GS0002");
  auto highSsr = AddGear("w-high-ssr", 9, PC::Rarity::SSR);
  auto worn = AddGear("w-worn", 1, PC::Rarity::R);
  auto wearer = Player().characters.begin()->second;
  Character::GearEquipped entry;
  entry.gearInstanceId = worn->instanceId;
  entry.gearType = static_cast<int32_t>(PC::GearType::wand);
  wearer->gearEquipped = {entry};

  GearPage_View* page = Open(low);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->_gearToggles[0]->IsOn());  // the wand's tab, "StaffTab"
  EXPECT_EQ(page->selectedGearId, "w-low");
  EXPECT_EQ(page->CheckGearIsEquipped("w-worn"), wearer->characterId);
  std::vector<std::string> order;
  for (int i = 0; i < page->_characterPageGearGridView->ItemCount(); ++i)
    order.push_back(page->_characterPageGearGridView->Item<legacy::CharacterPageGearItemData>(i).gearData->instanceId);
  EXPECT_EQ(order, (std::vector<std::string>{"w-worn", "w-high-ssr", "w-high-r", "w-low"}));

  const std::string second = LocalizationUtils::GetGearSetName("GS0002");
  const auto option = std::find(page->filterOptions.begin(), page->filterOptions.end(), second);
  ASSERT_NE(option, page->filterOptions.end());
  EXPECT_EQ(page->filterOptions.front(), "<color=red>OFF</color>");
  page->_gearsFilterDropDown->SetValue(static_cast<int>(option - page->filterOptions.begin()));
  ASSERT_EQ(page->ShownGears().size(), 1u);
  EXPECT_EQ(page->ShownGears()[0], highR);
  // Another tab drops the filter.
  page->ForceGearTabUpdate(PC::GearType::sword);
  EXPECT_EQ(page->_gearsFilterDropDown->Value(), 0);
  EXPECT_EQ(page->ShownGears().size(), GearUtils::GetGearsByType(PC::GearType::sword).size());
}

TEST_F(GearPageTest, ALockFlippedBackIsNoChangeAndWithoutChangesBackClosesAtOnce) {
  auto gear = AddGear("w-lock", 5, PC::Rarity::SR);
  GearPage_View* page = Open(gear);
  ASSERT_NE(page, nullptr);
  legacy::GearDetail* detail = page->_leftPanelGearDetail.Get();
  detail->LockBtnOnClick();
  EXPECT_TRUE(gear->locked);
  EXPECT_EQ(page->lockingGearIdList, std::vector<std::string>{"w-lock"});
  detail->LockBtnOnClick();
  EXPECT_FALSE(gear->locked);
  EXPECT_FALSE(page->HasPendingLocks());
  page->BackButtonClick();
  StepSeconds(0.5);
  EXPECT_EQ(ViewController::GetPopupView<GearPage_View>(ViewIdentifier::GearPage_View), nullptr);
  EXPECT_EQ(SentBody("SaveGearsLocking"), "");
}

TEST_F(GearPageTest, PendingLocksAreSentAndThePageClosesOnlyOnceTheyAreKept) {
  ASSERT_TRUE(SignInDevice());
  auto gear = AddGear("w-pending", 5, PC::Rarity::SR);
  gear->locked = true;
  GearPage_View* page = Open(gear);
  ASSERT_NE(page, nullptr);
  page->_leftPanelGearDetail->LockBtnOnClick();
  EXPECT_EQ(page->unlockingGearIdList, std::vector<std::string>{"w-pending"});
  page->BackButtonClick();
  EXPECT_NE(ViewController::GetPopupView<GearPage_View>(ViewIdentifier::GearPage_View), nullptr);
  ASSERT_TRUE(
      StepUntil([] { return ViewController::GetPopupView<GearPage_View>(ViewIdentifier::GearPage_View) == nullptr; }));
  const engine::Json sent = engine::Json::parse(SentBody("SaveGearsLocking"));
  EXPECT_EQ(sent["unlockingGearIds"], engine::Json::array({"w-pending"}));
  EXPECT_EQ(sent["lockingGearIds"], engine::Json::array());
}

class GearPagePicture : public LegacyPicture {};

TEST_P(GearPagePicture, AChosenGear) {
  ASSERT_FALSE(Player().gears.empty());
  ASSERT_NE(OpenPopup<GearPage_View>(ViewIdentifier::GearPage_View, ViewData(Player().gears.begin()->second)), nullptr);
  StepSeconds(1);
  Save("legacy-gear-page-" + Shape());
}
LEGACY_PICTURE_SHAPES(GearPagePicture);

}  // namespace
}  // namespace legacytest
