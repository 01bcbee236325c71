// The gear of a team position (view 1011) over the veteran: the equip rule with swaps between teammates, taking
// a gear back, the preview and equip taps on the grid, saving only a changed list, the save surviving a new
// sign-in and reaching the battle's gear stats, and the view's pictures.
#include "EquipmentHarness.h"
#include "SetSkillChecks.h"

#include "battle/engine/units/CharacterEquippedGearHandle.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Toggle.h"
#include "screens/equipment/gear/GearEquipPanels.h"
#include "screens/equipment/gear/GearEquip_View_V2.h"
#include "screens/equipment/gear/GearSkillDescOneLineController.h"
#include "screens/inventory/CharStatesCellUI.h"
#include "screens/inventory/InventoryPanels.h"
#include "screens/inventory/InventoryScrollView.h"
#include "screens/team/widgets/CharacterFullStatsController.h"

namespace equipmenttest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Team = Ulmar::Korvex::PlayfabPlayer::Team;
using Entry = Team::GearEquipped;

class GearEquipViewTest : public EquipmentTest {
 protected:
  // The veteran's first team: position 1 wears gear 1 (sword) and 2, position 0 gear 3 (sword) and 4, position
  // 4 gear 5 (sword), position 3 gear 6 (chalice).
  std::shared_ptr<Team> FirstTeam() { return Player().Teams().at("0"); }

  GearEquip_View_V2* Open(int32_t pos, PC::GearType type, bool withSelection = true) {
    const Team& team = *FirstTeam();
    const Entry* worn = nullptr;
    for (const auto& entry : team.equippedGearList) {
      if (withSelection && entry.pos == pos && entry.gearType == type) worn = &entry;
    }
    std::string characterId;
    for (const auto& place : team.formation) {
      if (place.position == pos) characterId = place.characterId;
    }
    auto* view =
        OpenStatic<GearEquip_View_V2>(ViewIdentifier::GearEquip_View_V2,
                                      GearEquip_View_V2::GearEquip_View_V2_Data(characterId, pos, team, worn, type));
    StepSeconds(0.3);
    return view;
  }
  static std::string At(const std::vector<Entry>& list, int32_t pos, PC::GearType type) {
    for (const auto& entry : list) {
      if (entry.pos == pos && entry.gearType == type) return entry.gearInstanceId;
    }
    return "";
  }
  static int32_t RowOf(GearEquip_View_V2* view, const std::string& instanceId) {
    const auto& rows = *view->inventoryGearScrollView->Data();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].sortedGearMythosData.instanceId == instanceId) return static_cast<int32_t>(i);
    }
    return -1;
  }
  void Tap(GearEquip_View_V2* view, int32_t row) {
    view->inventoryGearScrollView->GetContext().OnCellClicked(row, nullptr);
    StepSeconds(0.2);
  }
  // A sword that no team wears.
  // A sword no team wears, with flat values of its own (the instance ids are new on every run, so the first
  // found differs from run to run).
  std::string SpareSword() {
    for (const auto& [id, gear] : Player().Gears()) {
      if (gear->gearType != PC::GearType::sword) continue;
      bool worn = false;
      for (const auto& [teamId, team] : Player().Teams()) {
        for (const auto& entry : team->equippedGearList) worn = worn || entry.gearInstanceId == id;
      }
      const auto flat = GearUtils::UpdateModifedStats(GearUtils::GetAllGearStatsValue({gear}), 0, 0, 0, 0, 0, 0);
      if (!worn && flat.mHp + flat.mAtk + flat.mDef + flat.mSpd + flat.mCritRate + flat.mCritDmg > 0) return id;
    }
    return "";
  }
  const Ulmar::Korvex::PlayfabPlayer::Gear& GearOf(const std::string& id) { return *Player().Gears().at(id); }
};

TEST_F(GearEquipViewTest, EquipRuleSwapsWithTeammatesAndRebuildsFromTheReference) {
  const std::string theirs = At(FirstTeam()->equippedGearList, 1, PC::GearType::sword);
  const std::string mine = At(FirstTeam()->equippedGearList, 4, PC::GearType::sword);
  const std::string spare = SpareSword();
  ASSERT_FALSE(theirs.empty());
  ASSERT_FALSE(mine.empty());
  ASSERT_FALSE(spare.empty());
  auto* view = Open(4, PC::GearType::sword);
  ASSERT_NE(view, nullptr);
  // P takes Q's sword while wearing one: Q receives P's old sword.
  auto list = view->AddGearToEquipList(GearOf(theirs), 4);
  EXPECT_EQ(At(list, 4, PC::GearType::sword), theirs);
  EXPECT_EQ(At(list, 1, PC::GearType::sword), mine);
  EXPECT_EQ(list.front().pos, 4);  // P's entries come first
  // Equipping another sword afterwards gives Q its own back.
  view->editTeam->equippedGearList = list;
  auto again = view->AddGearToEquipList(GearOf(spare), 4);
  EXPECT_EQ(At(again, 4, PC::GearType::sword), spare);
  EXPECT_EQ(At(again, 1, PC::GearType::sword), theirs);
  // Taking Q's sword and then unequipping it on P leaves it on Q alone, once.
  auto removed = view->RemoveGearFromEquipList(GearOf(theirs), 4);
  EXPECT_EQ(At(removed, 4, PC::GearType::sword), "");
  EXPECT_EQ(At(removed, 1, PC::GearType::sword), theirs);
  int copies = 0;
  for (const auto& entry : removed) copies += entry.gearInstanceId == theirs;
  EXPECT_EQ(copies, 1);
}

TEST_F(GearEquipViewTest, ATeammateLosesTheSlotWhenPWoreNothingOfThatType) {
  const std::string theirs = At(FirstTeam()->equippedGearList, 1, PC::GearType::sword);
  const std::string chalice = At(FirstTeam()->equippedGearList, 1, PC::GearType::chalice);
  auto* view = Open(0, PC::GearType::sword, false);
  ASSERT_NE(view, nullptr);
  auto list = view->AddGearToEquipList(GearOf(theirs), 0);
  EXPECT_EQ(At(list, 0, PC::GearType::sword), theirs);
  EXPECT_EQ(At(list, 1, PC::GearType::sword), "");
  EXPECT_EQ(At(list, 1, PC::GearType::chalice), chalice);
}

TEST_F(GearEquipViewTest, UnequippingAnotherGearAfterASwapKeepsTheSwappedGearOnOnePosition) {
  // P (position 1) takes Q's (position 4) sword, so Q wears P's old sword; P then takes off a gear of another
  // type. The swap stands: the sword is on P alone and Q keeps P's old sword.
  const std::string theirs = At(FirstTeam()->equippedGearList, 4, PC::GearType::sword);
  const std::string mine = At(FirstTeam()->equippedGearList, 1, PC::GearType::sword);
  std::optional<Entry> other;
  for (const auto& entry : FirstTeam()->equippedGearList) {
    if (entry.pos == 1 && entry.gearType != PC::GearType::sword) other = entry;
  }
  ASSERT_FALSE(theirs.empty());
  ASSERT_FALSE(mine.empty());
  ASSERT_TRUE(other.has_value());
  auto* view = Open(1, PC::GearType::sword);
  ASSERT_NE(view, nullptr);
  view->editTeam->equippedGearList = view->AddGearToEquipList(GearOf(theirs), 1);
  const auto removed = view->RemoveGearFromEquipList(GearOf(other->gearInstanceId), 1);
  EXPECT_EQ(At(removed, 1, PC::GearType::sword), theirs);
  EXPECT_EQ(At(removed, 1, other->gearType), "");
  EXPECT_EQ(At(removed, 4, PC::GearType::sword), mine);
  for (const std::string& id : {theirs, mine}) {
    int copies = 0;
    for (const auto& entry : removed) copies += entry.gearInstanceId == id;
    EXPECT_EQ(copies, 1) << id;
  }
}

TEST_F(GearEquipViewTest, TapsPreviewThenEquipAndConfirmSavesAcrossASignIn) {
  const std::string theirs = At(FirstTeam()->equippedGearList, 1, PC::GearType::sword);
  const std::string mine = At(FirstTeam()->equippedGearList, 4, PC::GearType::sword);
  auto* view = Open(4, PC::GearType::sword);
  ASSERT_NE(view, nullptr);
  // The worn sword is marked on the grid; only swords are listed.
  EXPECT_EQ(view->inSelectIndex, RowOf(view, mine));
  for (const auto& row : *view->inventoryGearScrollView->Data()) {
    if (row.sortedGearMythosData.amount > 0) {
      EXPECT_EQ(GearOf(row.sortedGearMythosData.instanceId).gearType, PC::GearType::sword);
    }
  }
  const int32_t candidate = RowOf(view, theirs);
  ASSERT_GE(candidate, 0);
  // First tap: a preview; nothing is equipped yet.
  Tap(view, candidate);
  EXPECT_EQ(view->inPreviewIndex, candidate);
  EXPECT_EQ(view->gearEquipPreviewController->selectedGearInstanceId, theirs);
  EXPECT_EQ(At(view->editTeam->equippedGearList, 4, PC::GearType::sword), mine);
  // Second tap: equipped on the edited list, the slot refilled, the preview cleared.
  Tap(view, candidate);
  EXPECT_EQ(At(view->editTeam->equippedGearList, 4, PC::GearType::sword), theirs);
  EXPECT_EQ(view->inSelectIndex, candidate);
  EXPECT_EQ(view->inPreviewIndex, -1);
  auto* slots = view->gearEquipPanelController->gearEquipSlotController.Get();
  EXPECT_EQ(slots->slots[0].instanceId, theirs);
  EXPECT_TRUE(view->gearEquipPreviewController->selectedGearInstanceId.empty());
  // Nothing is stored until confirm; then the backend holds the list.
  EXPECT_EQ(At(FirstTeam()->equippedGearList, 4, PC::GearType::sword), mine);
  auto save = view->OnGearRightPanelBtnConfirmClick();
  ASSERT_TRUE(StepUntil([&] { return save.IsDone(); }));
  EXPECT_EQ(At(FirstTeam()->equippedGearList, 4, PC::GearType::sword), theirs);
  EXPECT_EQ(At(FirstTeam()->equippedGearList, 1, PC::GearType::sword), mine);
  EXPECT_EQ(At(view->oriTeam->equippedGearList, 4, PC::GearType::sword), theirs);
  // A new sign-in reads the team back from the services, and the battle's gear handle wears the new sword.
  SignIn();
  ASSERT_EQ(At(FirstTeam()->equippedGearList, 4, PC::GearType::sword), theirs);
  CharacterEquippedGearHandle handle;
  const auto ids = FirstTeam()->GetEquippedGearIDs(4);
  handle.SetUpCharacterEquippedGear(nullptr, nullptr, &ids);
  ASSERT_NE(handle.GearExistWithType(PC::GearType::sword), nullptr);
  EXPECT_EQ(handle.GearExistWithType(PC::GearType::sword)->instanceId, theirs);
}

TEST_F(GearEquipViewTest, AnUnchangedListSendsNothingAndUnequipGivesTheSlotBack) {
  const std::string chalice = At(FirstTeam()->equippedGearList, 1, PC::GearType::chalice);
  auto* view = Open(1, PC::GearType::sword);
  ASSERT_NE(view, nullptr);
  auto save = view->OnGearRightPanelBtnConfirmClick();
  ASSERT_TRUE(StepUntil([&] { return save.IsDone(); }));
  EXPECT_FALSE(loading->isShowing());
  // Minus on the sword slot empties it and lists swords without a worn cell.
  view->OnGearRightPanelBtnMinusClick(0, 0);
  StepSeconds(0.2);
  auto* slots = view->gearEquipPanelController->gearEquipSlotController.Get();
  EXPECT_EQ(slots->slots[0].amount, 0);
  EXPECT_EQ(At(view->editTeam->equippedGearList, 1, PC::GearType::sword), "");
  EXPECT_EQ(At(view->editTeam->equippedGearList, 1, PC::GearType::chalice), chalice);
  EXPECT_EQ(view->inSelectIndex, -1);
}

TEST_F(GearEquipViewTest, TheGridTakesTheColumnsItsWidthHoldsAndTheSwitchShowsTheFullStats) {
  auto* view = Open(1, PC::GearType::sword);
  ASSERT_NE(view, nullptr);
  auto* grid = view->inventoryGearScrollView.Get();
  const float width = engine::ui::RectOf(grid->GetNode())->Size().x;
  // The width less the head and tail paddings (a vertical grid's top and bottom), over a cell's width and the
  // spacing between lines.
  const auto fits = [&](float lineSpacing) {
    return static_cast<int>((width - grid->padding.top - grid->padding.bottom) / (grid->cellSize.x + lineSpacing));
  };
  ASSERT_GE(fits(grid->spacing.y), 3);
  EXPECT_EQ(grid->perLine, fits(grid->spacing.y));
  // Spaced apart further between lines than inside them, the grid counts by the lines' spacing.
  const engine::Vector2 authored = grid->spacing;
  grid->SetSpacing(4, grid->cellSize.x);
  EXPECT_EQ(grid->perLine, fits(grid->cellSize.x));
  EXPECT_NE(fits(grid->cellSize.x), fits(4));
  grid->SetSpacing(authored.x, authored.y);
  EXPECT_EQ(grid->perLine, fits(authored.y));
  // The side paddings do not count: only those at the grid's head and tail.
  const engine::ui::Padding authoredPadding = grid->padding;
  grid->padding.left = grid->padding.right = 0;
  grid->padding.top = grid->padding.bottom = grid->cellSize.x;
  grid->SetNumOfColumn();
  EXPECT_EQ(grid->perLine, fits(authored.y));
  EXPECT_LT(grid->perLine, static_cast<int>(width / (grid->cellSize.x + authored.y)));
  grid->padding = authoredPadding;
  grid->SetNumOfColumn();
  // The switch trades the stats and set skills for the full stats of the position.
  auto* panel = view->gearEquipPanelController.Get();
  ASSERT_NE(panel->tgSwitchInfo, nullptr);
  ASSERT_NE(panel->characterFullStatsController, nullptr);
  EXPECT_FALSE(panel->characterFullStatsController->GetNode()->ActiveSelf());
  panel->tgSwitchInfo->SetIsOn(true);
  EXPECT_TRUE(panel->characterFullStatsController->GetNode()->ActiveSelf());
  EXPECT_FALSE(panel->statsInfoGroup->ActiveSelf());
  const float hpBefore = panel->characterFullStatsController->modifiedStats.mHp;
  EXPECT_GT(hpBefore, 0);
  panel->tgSwitchInfo->SetIsOn(false);
  EXPECT_TRUE(panel->statsInfoGroup->ActiveSelf());
}

TEST_F(GearEquipViewTest, AnEmptyPositionShowsTheGearAloneAndNoCharacter) {
  auto* view = Open(2, PC::GearType::sword, false);
  ASSERT_NE(view, nullptr);
  auto* info = view->gearEquipPanelController->gearCharacterInfoController.Get();
  EXPECT_FALSE(info->classObject->ActiveSelf());
  auto* stats = view->gearEquipPanelController->gearEquipStatsController.Get();
  EXPECT_EQ(stats->baseHp, 0);
  EXPECT_EQ(stats->modifiedStats.mAtk, 0);
  // A previewed gear of a type the position does not wear is added: the stats are its flat values alone.
  const std::string spare = SpareSword();
  Tap(view, RowOf(view, spare));
  const auto& shown = stats->modifiedStats;
  const auto alone =
      GearUtils::UpdateModifedStats(GearUtils::GetAllGearStatsValue({Player().Gears().at(spare)}), 0, 0, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(shown.mHp, alone.mHp);
  EXPECT_FLOAT_EQ(shown.mAtk, alone.mAtk);
  EXPECT_FLOAT_EQ(shown.mCritRate, alone.mCritRate);
  EXPECT_GT(shown.mHp + shown.mAtk + shown.mDef + shown.mSpd + shown.mCritRate + shown.mCritDmg, 0);
}

// ---- Pictures -----------------------------------------------------------------------------------------------------

class GearEquipPictureTest : public EquipmentPicture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    windowSize = GetParam();
    EquipmentPicture::SetUp();
  }
  // The gear page of the first team's worn gear at `index`, opened on that gear.
  GearEquip_View_V2* OpenWorn(size_t index) {
    const Team& team = *Player().Teams().at("0");
    const Entry* worn = &team.equippedGearList[index];
    std::string characterId;
    for (const auto& place : team.formation) {
      if (place.position == worn->pos) characterId = place.characterId;
    }
    auto* view = OpenStatic<GearEquip_View_V2>(
        ViewIdentifier::GearEquip_View_V2,
        GearEquip_View_V2::GearEquip_View_V2_Data(characterId, worn->pos, team, worn, worn->gearType));
    StepSeconds(1);
    return view;
  }
};

TEST_P(GearEquipPictureTest, WornAndCandidate) {
  const Team& team = *Player().Teams().at("0");
  auto* view = OpenWorn(4);
  ASSERT_NE(view, nullptr);
  const auto& rows = *view->inventoryGearScrollView->Data();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].sortedGearMythosData.instanceId == team.equippedGearList[0].gearInstanceId)
      view->inventoryGearScrollView->GetContext().OnCellClicked(int(i), nullptr);
  }
  StepSeconds(1);
  const std::string size = std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y));
  Save("gear-equip-" + size);
}

// The narrow gear column stacks the stats the gear has and stands its set skills under the last of them, so the
// worn Ember Pact Sword's two sub stats leave its set skills the room of the two rows it does not use: both
// skills read at body size and stand whole inside the column, at every window shape.
TEST_P(GearEquipPictureTest, TheSetSkillsStandUnderTheSubStatsShown) {
  const Entry* worn = &Player().Teams().at("0")->equippedGearList[0];
  auto* view = OpenWorn(0);
  ASSERT_NE(view, nullptr);
  engine::Node* column = view->GetNode()->Find("Frame/Content/Middle/Current/Detail");
  ASSERT_NE(column, nullptr);
  auto* stats = column->GetComponentInChildren<InventoryGearStatsController>();
  auto* skills = column->GetComponentInChildren<InventoryGearSkillController>();
  ASSERT_NE(stats, nullptr);
  ASSERT_NE(skills, nullptr);
  const auto& gear = *Player().Gears().at(worn->gearInstanceId);
  ASSERT_GT(gear.subStats.size(), 0u);
  ASSERT_LT(gear.subStats.size(), stats->minorStats.size()) << "the worn gear shows every sub-stat row";
  const auto box = engine::ui::RectOf(column)->WorldCorners();
  const float unit = (box[2].x - box[0].x) / engine::ui::RectOf(column)->Size().x;  // world units per canvas unit
  const float lastStatFoot =
      engine::ui::RectOf(stats->minorStats[gear.subStats.size() - 1]->GetNode())->WorldCorners()[0].y;
  const auto skillsBox = engine::ui::RectOf(skills->GetNode())->WorldCorners();
  EXPECT_LE(lastStatFoot - skillsBox[1].y, 24 * unit) << "a band of unused stat rows over the set skills";
  EXPECT_GE(lastStatFoot - skillsBox[1].y, 0) << "the set skills over the last stat";
  // Whole inside the column: its scrolling is for a set longer than these two.
  EXPECT_EQ(ExpectSetSkillsReadable(skills, 24, false), 2);
  Save("gear-equip-set-skills-" + std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GearEquipPictureTest,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace equipmenttest
