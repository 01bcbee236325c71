// The first-generation gear page: the tab's gear listed worn first, then by level and rarity; locks flipped
// here kept as pending changes and sent when the page closes.
#include "LegacyHarness.h"
#include "core/scene_helpers/SimpleObjectPooling.h"
#include "legacy/screens/character/CharacterPageGear.h"
#include "legacy/screens/character/GearPage_View.h"
#include "platform/localization/Localization.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/equipment/GearUtils.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"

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
    Player().Gears().insert_or_assign(id, gear);
    return gear;
  }
  GearPage_View* Open(std::shared_ptr<Gear> gear) {
    return OpenPopup<GearPage_View>(ViewIdentifier::GearPage_View, ViewData(std::move(gear)));
  }
};

TEST_F(GearPageTest, TheTabListsWornGearFirstThenByLevelThenRarityAndTheFilterKeepsOneSet) {
  for (auto it = Player().Gears().begin(); it != Player().Gears().end();) {
    it = it->second->gearType == PC::GearType::wand ? Player().Gears().erase(it) : std::next(it);
  }
  auto low = AddGear("w-low", 3, PC::Rarity::SSR);
  auto highR = AddGear("w-high-r", 9, PC::Rarity::R, "GS0002");
  auto highSsr = AddGear("w-high-ssr", 9, PC::Rarity::SSR);
  auto worn = AddGear("w-worn", 1, PC::Rarity::R);
  auto wearer = Player().Characters().begin()->second;
  Character::GearEquipped entry;
  entry.gearInstanceId = worn->instanceId;
  entry.gearType = static_cast<int32_t>(PC::GearType::wand);
  wearer->gearEquipped = {entry};

  GearPage_View* page = Open(low);
  ASSERT_NE(page, nullptr);
  // The page opens on the gear it is given, its grid not yet filled; a tab fills it.
  EXPECT_EQ(page->selectedGearId, "w-low");
  EXPECT_EQ(page->_characterPageGearGridView->ItemCount(), 0);
  EXPECT_EQ(page->CheckGearIsEquipped("w-worn"), wearer->characterId);
  page->ForceGearTabUpdate(PC::GearType::wand);
  EXPECT_TRUE(page->_gearToggles[0]->IsOn());  // the wand's tab, "StaffTab"
  std::vector<std::string> order;
  for (int i = 0; i < page->_characterPageGearGridView->ItemCount(); ++i)
    order.push_back(page->_characterPageGearGridView->Item<legacy::CharacterPageGearItemData>(i).gearData->instanceId);
  EXPECT_EQ(order, (std::vector<std::string>{"w-worn", "w-high-ssr", "w-high-r", "w-low"}));

  const std::string second = LocalizationUtils::GetGearSetName("GS0002");
  const auto option = std::find(page->setFilter.filterOptions.begin(), page->setFilter.filterOptions.end(), second);
  ASSERT_NE(option, page->setFilter.filterOptions.end());
  EXPECT_EQ(page->setFilter.filterOptions.front(), "<color=red>OFF</color>");
  page->_gearsFilterDropDown->SetValue(static_cast<int>(option - page->setFilter.filterOptions.begin()));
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

TEST_F(GearPageTest, ThePendingLevelCountsTheGearsOwnExperienceAndTheNoticeNamesWhatIsLost) {
  Gear gear;
  gear.rarity = PC::Rarity::SR;
  gear.exp = GearUtils::GetExpPerLv(gear.rarity) * 3;
  gear.lv = GearUtils::GetLvByExp(gear.rarity, gear.exp);
  // A little more experience keeps the level the gear has; the experience alone would give a lower one.
  EXPECT_EQ(GearPage_View::PendingLevel(gear, 1), gear.lv);
  EXPECT_EQ(GearPage_View::PendingLevel(gear, GearUtils::GetExpPerLv(gear.rarity)),
            GearUtils::GetLvByExp(gear.rarity, gear.exp + GearUtils::GetExpPerLv(gear.rarity)));
  const std::string excess = GearPage_View::ConfirmNotice(120, false);
  EXPECT_NE(excess.find("120"), std::string::npos) << excess;
  EXPECT_EQ(GearPage_View::ConfirmNotice(0, true),
            engine::Localization::Main().Translate("GearUI/ConsumeEquippedGearNotice_Text"));
  EXPECT_EQ(GearPage_View::ConfirmNotice(120, true),
            excess + "\n" + engine::Localization::Main().Translate("GearUI/ConsumeEquippedGearNotice_Text"));
  EXPECT_EQ(GearPage_View::ConfirmNotice(0, false),
            engine::Localization::Main().Translate("GearUI/ConfirmGearUpgradeNotice_Text"));
}

TEST_F(GearPageTest, LevelUpModeConsumesTheChosenGearOnTheServerAndKeepsTheTargetsNewExperience) {
  ASSERT_TRUE(SignInDevice());
  // Two unlocked pieces of one type that the services hold.
  std::shared_ptr<Gear> target, food;
  for (const auto& [id, gear] : Player().Gears()) {
    if (gear->locked) continue;
    if (!target) {
      target = gear;
    } else if (!food && gear->gearType == target->gearType) {
      food = gear;
    }
  }
  ASSERT_TRUE(target && food);
  const int before = target->exp;
  GearPage_View* page = Open(target);
  ASSERT_NE(page, nullptr);
  page->LevelUpBtnOnClick(target);
  ASSERT_TRUE(page->_isLevelUp);
  EXPECT_TRUE(page->_consumingGearPanel->ActiveSelf());
  EXPECT_EQ(page->lvUpGearId, target->instanceId);
  // The grid holds the tab's unlocked gear but the target, each a candidate.
  legacy::CharacterPageGearScrollCell* foodCell = nullptr;
  for (legacy::CharacterPageGearScrollCell* cell : page->_characterPageGearGridView->Cells()) {
    EXPECT_NE(cell->gearData, target);
    if (cell->gearData == food) foodCell = cell;
  }
  ASSERT_NE(foodCell, nullptr);
  EXPECT_FALSE(page->_rightPanelGearDetail->yesBtn->interactable);
  page->OnGearScrollCellClicked(0, foodCell);
  EXPECT_EQ(page->lvUpConsumingGearIdList, std::vector<std::string>{food->instanceId});
  EXPECT_EQ(page->_lvUpAddingExp, GearUtils::GetConsumingExp(*food));
  // The area keeps its twelve places: the chosen gear's cell from the gear cells' pool first, then empty ones.
  const auto pooledBy = [](GearCellUI* cell) {
    auto* mark = cell->GetNode()->GetComponent<PooledObject>();
    return mark ? mark->pool.Get() : nullptr;
  };
  auto cells = page->ConsumingCells();
  ASSERT_EQ(cells.size(), 12u);
  EXPECT_EQ(cells[0]->gearData, food);
  EXPECT_EQ(pooledBy(cells[0]), page->_consumingGearPool.Get());
  for (size_t i = 1; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->gearData, nullptr);
    EXPECT_EQ(pooledBy(cells[i]), page->_consumingEmptyPool.Get());
  }
  EXPECT_TRUE(page->_rightPanelGearDetail->yesBtn->interactable);
  // Clicked again it goes back: its cell to the gear cells' pool, an empty cell (drawn smaller) in its place; a
  // third time it is chosen again.
  GearCellUI* foodPlace = cells[0];
  page->OnGearScrollCellClicked(0, foodCell);
  EXPECT_TRUE(page->lvUpConsumingGearIdList.empty());
  EXPECT_EQ(page->_lvUpAddingExp, 0);
  cells = page->ConsumingCells();
  ASSERT_EQ(cells.size(), 12u);
  for (GearCellUI* cell : cells) {
    EXPECT_NE(cell, foodPlace);
    EXPECT_EQ(cell->gearData, nullptr);
    EXPECT_FLOAT_EQ(cell->GetNode()->localScale.x, 0.85f);
  }
  page->OnGearScrollCellClicked(0, foodCell);

  const std::string foodId = food->instanceId;
  page->ConfirmBtnOnClick();
  ASSERT_TRUE(StepUntil([&] { return !Dialogs().empty(); }));
  Dialogs().front()->Comfirnm_OnClick();
  ASSERT_TRUE(StepUntil([&] { return !Player().Gears().Find(foodId); }));
  EXPECT_GT(target->exp, before);
  EXPECT_TRUE(page->lvUpConsumingGearIdList.empty());
  // The area went back to its twelve empty places, each from the empty cells' pool.
  cells = page->ConsumingCells();
  ASSERT_EQ(cells.size(), 12u);
  for (GearCellUI* cell : cells) EXPECT_EQ(pooledBy(cell), page->_consumingEmptyPool.Get());
  // The services keep it.
  server->database().Transaction([&] {
    Server::PlayerStore store(server->database(), Player().PlayerId());
    store.Load();
    bool kept = false;
    for (const auto& gear : *store.Player().gear) {
      EXPECT_NE(gear->instanceId, foodId);
      if (gear->instanceId == target->instanceId) kept = gear->exp == target->exp;
    }
    EXPECT_TRUE(kept);
  });
  // Cancel leaves the mode and shows the target chosen.
  page->CancelBtnOnClick();
  EXPECT_FALSE(page->_isLevelUp);
  EXPECT_FALSE(page->_consumingGearPanel->ActiveSelf());
  EXPECT_EQ(page->selectedGearId, target->instanceId);
}

TEST_F(GearPageTest, TheOpenedFilterListShowsNoMarkOnItsOffEntry) {
  GearPage_View* page = Open(AddGear("w-filter", 5, PC::Rarity::SR));
  ASSERT_NE(page, nullptr);
  engine::ui::Dropdown* filter = page->_gearsFilterDropDown.Get();
  engine::ui::PointerEvent tap;
  filter->OnPointerClick(tap);
  engine::Node* list = filter->List();
  ASSERT_NE(list, nullptr);
  ASSERT_GE(list->Children().size(), 2u);
  auto mark = [](engine::Node* row) { return row->GetComponentInChildren<engine::ui::Image>(true)->GetNode(); };
  EXPECT_FALSE(mark(list->Children()[0].get())->ActiveSelf());
  EXPECT_TRUE(mark(list->Children()[1].get())->ActiveSelf());
}

// The page offers each set id once, by its name: two sets that read alike give two options (the character page's
// gear panel offers each name once).
TEST_F(GearPageTest, TheFilterOffersEachSetIdOnceEvenWhenTwoSetsReadAlike) {
  // Neither set has a name of its own: both read as the empty text.
  AddGear("w-nameless-a", 2, PC::Rarity::R, "GS9101");
  AddGear("w-nameless-b", 2, PC::Rarity::R, "GS9102");
  AddGear("w-nameless-c", 3, PC::Rarity::SR, "GS9101");
  std::vector<std::string> setIds;
  for (const auto& [id, gear] : Player().Gears()) {
    if (std::find(setIds.begin(), setIds.end(), gear->gearSetId) == setIds.end()) setIds.push_back(gear->gearSetId);
  }
  GearPage_View* page = Open(Player().Gears().begin()->second);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->setFilter.playerOwnedGearSet, setIds);
  ASSERT_EQ(page->setFilter.filterOptions.size(), setIds.size() + 1);
  EXPECT_EQ(page->setFilter.filterOptions.front(), "<color=red>OFF</color>");
  EXPECT_EQ(std::count(page->setFilter.filterOptions.begin(), page->setFilter.filterOptions.end(), ""), 2);
  EXPECT_EQ(page->_gearsFilterDropDown->options, page->setFilter.filterOptions);
}

// In level-up mode the current level slides aside in 0.2 s for a pending one that the chosen gear reaches, and back
// when the gear is taken out; the count shows how many are chosen.
TEST_F(GearPageTest, TheLevelSlidesAsideForTheLevelTheChosenGearReachesAndBackWhenItIsTakenOut) {
  auto target = AddGear("w-target", 1, PC::Rarity::R);
  target->exp = 0;
  auto food = AddGear("w-food", 9, PC::Rarity::SSR);
  food->exp = GearUtils::GetMaxExp(*food);
  const int reached = GearPage_View::PendingLevel(*target, GearUtils::GetConsumingExp(*food));
  ASSERT_GT(reached, target->lv) << "the food must raise the target's level";
  GearPage_View* page = Open(target);
  ASSERT_NE(page, nullptr);
  page->LevelUpBtnOnClick(target);
  ASSERT_TRUE(page->_isLevelUp);
  StepSeconds(0.5);
  legacy::CharacterPageGearScrollCell* foodCell = nullptr;
  for (legacy::CharacterPageGearScrollCell* cell : page->_characterPageGearGridView->Cells()) {
    if (cell->gearData == food) foodCell = cell;
  }
  ASSERT_NE(foodCell, nullptr);
  auto* level = engine::ui::RectOf(page->_curLvText->GetNode());
  const float shifted = -level->SizeDelta().x / 2 - 30;
  EXPECT_EQ(page->_curLvText->Text(), std::to_string(target->lv));
  EXPECT_EQ(page->_consumeCurCount->Text(), "0");

  page->OnGearScrollCellClicked(0, foodCell);
  EXPECT_EQ(page->_pendingLvText->Text(), std::to_string(reached));
  EXPECT_EQ(page->_consumeCurCount->Text(), "1");
  StepSeconds(0.1);
  const float share = level->AnchoredPosition().x / shifted;
  EXPECT_GT(share, 0.25f);
  EXPECT_LT(share, 0.75f) << "the slide takes 0.2 s";
  EXPECT_NEAR(page->_pendingLvCanvasGroup->alpha, share, 0.01f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(level->AnchoredPosition().x, shifted);
  EXPECT_FLOAT_EQ(page->_pendingLvCanvasGroup->alpha, 1);

  // Taken out again: the grid cell dims as a candidate and the label comes back.
  page->OnGearScrollCellClicked(0, foodCell);
  EXPECT_EQ(page->_consumeCurCount->Text(), "0");
  EXPECT_FLOAT_EQ(foodCell->canvasGp->alpha, 0.5f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(level->AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(page->_pendingLvCanvasGroup->alpha, 0);
  EXPECT_FALSE(page->_rightPanelGearDetail->yesBtn->interactable);
}

// Scrolling or jumping the grid to an item selects it first and brings its row to the top; every cell stands one
// unit right of the place its row and column give it, however often the grid is laid out again; the chosen cell
// stays lit through a redraw.
TEST_F(GearPageTest, TheGridSelectsTheItemItGoesToAndItsCellsStayOneUnitRightOfTheirPlaces) {
  std::shared_ptr<Gear> first;
  for (int i = 0; i < 60; ++i) first = AddGear("w-grid-" + std::to_string(100 + i), 1 + i % 9, PC::Rarity::R);
  GearPage_View* page = Open(first);
  ASSERT_NE(page, nullptr);
  page->ForceGearTabUpdate(PC::GearType::wand);
  StepSeconds(0.5);
  legacy::CharacterPageGearGridView* grid = page->_characterPageGearGridView.Get();
  const int per = grid->PerLine();
  ASSERT_GE(grid->LineCount(), 8) << "too few rows to scroll";
  const float step = grid->cellSize.y + grid->spacing.y;
  auto& context = grid->Context<legacy::CharacterPageGearContext>();

  const auto cellsStandOneRightOfTheirPlaces = [&] {
    engine::ui::RectTransform* content = engine::ui::RectOf(grid->Scroll()->content->GetNode());
    const float left = content->Rect().min.x + grid->padding.left;
    ASSERT_FALSE(grid->Cells().empty());
    for (legacy::CharacterPageGearScrollCell* cell : grid->Cells()) {
      const float placed = left + static_cast<float>(cell->Index() % per) * (grid->cellSize.x + grid->spacing.x) +
                           grid->cellSize.x * engine::ui::RectOf(cell->GetNode())->Pivot().x;
      EXPECT_FLOAT_EQ(cell->GetNode()->localPosition.x, placed + 1) << "item " << cell->Index();
    }
  };
  cellsStandOneRightOfTheirPlaces();

  const int jumped = 3 * per + 1;
  grid->JumpTo(jumped);
  EXPECT_EQ(context.SelectedIndex, jumped);
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), grid->padding.top + 3 * step);
  cellsStandOneRightOfTheirPlaces();

  const int scrolled = 5 * per;
  grid->ScrollTo(scrolled, 0.4f, engine::Ease::Linear);
  EXPECT_EQ(context.SelectedIndex, scrolled);
  StepSeconds(0.1);
  EXPECT_GT(grid->ScrollOffset(), grid->padding.top + 3 * step);
  EXPECT_LT(grid->ScrollOffset(), grid->padding.top + 5 * step) << "the scroll takes its duration";
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), grid->padding.top + 5 * step);
  for (int i = 0; i < 3; ++i) grid->RefreshGridView();
  cellsStandOneRightOfTheirPlaces();

  // A chosen cell keeps its highlight when a lock flip redraws the grid: each cell finds the page it is in.
  legacy::CharacterPageGearScrollCell* chosen = grid->Cells().front();
  page->OnGearScrollCellClicked(chosen->Index(), chosen);
  page->_leftPanelGearDetail->LockBtnOnClick();
  for (legacy::CharacterPageGearScrollCell* cell : grid->Cells()) {
    EXPECT_EQ(cell->_selectedImg->GetNode()->localScale.x, cell == chosen ? 1.f : 0.f) << "item " << cell->Index();
  }
}

// The chosen gear's set skills read as their texts stand, one skill a line.
TEST_F(GearPageTest, TheSetSkillTextsAreTheSkillsTextsOneALine) {
  GearPage_View* page = Open(AddGear("w-sets", 5, PC::Rarity::SR));
  ASSERT_NE(page, nullptr);
  StepSeconds(1);
  legacy::GearDetail* detail = page->_leftPanelGearDetail.Get();
  ASSERT_TRUE(detail && !detail->_gearPartSkillTexts.empty());
  EXPECT_EQ(detail->_gearPartSkillTexts.front()->Text(),
            "Basic attacks deal 12% more damage.\nBasic attacks deal 2.5% more damage for each soul point.");
}

// Drawn through the game's asset manager, as the game draws it: the gear cells' icons are among its assets.
class GearPagePicture : public LegacyPicture {
 protected:
  GearPagePicture() { gameAssets = true; }
};

TEST_P(GearPagePicture, LevelUpMode) {
  ASSERT_TRUE(SignInDevice());
  std::shared_ptr<Gear> target;
  for (const auto& [id, gear] : Player().Gears()) {
    if (!gear->locked) target = gear;
  }
  ASSERT_TRUE(target);
  auto* page = OpenPopup<GearPage_View>(ViewIdentifier::GearPage_View, ViewData(target));
  ASSERT_NE(page, nullptr);
  page->LevelUpBtnOnClick(target);
  for (legacy::CharacterPageGearScrollCell* cell : page->_characterPageGearGridView->Cells()) {
    if (page->lvUpConsumingGearIdList.size() < 2) page->OnGearScrollCellClicked(0, cell);
  }
  StepSeconds(1);
  Save("legacy-gear-level-up-" + Shape());
}

// The chosen gear's set skills stand inside their dark box, clear of its top and left edges (the scroll area
// rested the text against the box's top edge, so the inset written on the text was lost).
TEST_P(GearPagePicture, AChosenGear) {
  ASSERT_FALSE(Player().Gears().empty());
  auto* page = OpenPopup<GearPage_View>(ViewIdentifier::GearPage_View, ViewData(Player().Gears().begin()->second));
  ASSERT_NE(page, nullptr);
  StepSeconds(1);
  Save("legacy-gear-page-" + Shape());
  legacy::GearDetail* detail = page->_leftPanelGearDetail.Get();
  ASSERT_TRUE(detail && detail->_gearSkillsScrollRect && !detail->_gearPartSkillTexts.empty());
  engine::ui::RectTransform* box = engine::ui::RectOf(detail->_gearSkillsScrollRect->GetNode());
  engine::ui::Label* text = detail->_gearPartSkillTexts.front().Get();
  ASSERT_FALSE(text->Text().empty());
  const auto outer = box->WorldCorners();
  const auto inner = engine::ui::RectOf(text->GetNode())->WorldCorners();
  const float unit = (outer[1].y - outer[0].y) / box->Size().y;
  EXPECT_GE((outer[1].y - inner[1].y) / unit, 8) << "the set skills touch their box's top";
  EXPECT_GE((inner[1].x - outer[1].x) / unit, 8) << "the set skills touch their box's left edge";
}
LEGACY_PICTURE_SHAPES(GearPagePicture);

}  // namespace
}  // namespace legacytest
