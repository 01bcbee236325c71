// The mythos screen where a relic has another owner: levelling, from the change page, a relic another character
// wears renews that character's battle model; resonating with a copy another character wears takes it off that
// character first; a level-limit cost the player is short of shows what is held. Also forging's first tab,
// which empties the groups it opens on.
#include "MythosFixture.h"

#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "screens/equipment/forging/Forger_View_V2.h"
#include "screens/equipment/mythos/MythosDetailView_V3.h"
#include "screens/equipment/mythos/MythosLevelingPopup_View.h"

namespace equipmenttest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Detail = MythosDetailView_V3::MythosDetailType;

using MythosOwnersTest = MythosFixture;

TEST_F(MythosOwnersTest, LevellingAnotherWearersRelicFromTheChangePageRenewsThatWearersModel) {
  const auto worn = Find("SN000172", "Char_47");
  ASSERT_NE(worn, nullptr);
  const int before = worn->level();
  auto* view = Open("Char_158");
  ASSERT_NE(view, nullptr);
  view->UnitMythosPageSwitch(Detail::Change);
  StepSeconds(0.6);
  auto* change = view->changeEquipPanel.Get();
  change->UpdateSelectedMythosInChangePanel(MythosUtils::GetCharacterMythosByInstanceId(worn->instanceId));
  change->OnClickUpgrade();
  ASSERT_TRUE(StepUntil(
      [] { return ViewController::GetPopupView<MythosLevelingPopup_View>(ViewIdentifier::MythosLevelingPopup_View); }));
  StepSeconds(0.6);
  auto* popup = ViewController::GetPopupView<MythosLevelingPopup_View>(ViewIdentifier::MythosLevelingPopup_View);
  popup->OnClickAutoFull();
  ASSERT_GT(popup->m_ExtraLevel, 0);
  popup->OnClickConfirm();
  ASSERT_TRUE(StepUntil([&] { return Player().Mythoses().at(worn->instanceId)->level() > before; }));
  StepSeconds(0.6);
  auto& replied = *Player().Mythoses().at(worn->instanceId);
  // The wearer's battle model carries the new level and its bonuses, not the old ones.
  auto model = Model("Char_47");
  ASSERT_NE(model->charMythos, nullptr);
  ASSERT_NE(model->charMythos->mythosData, nullptr);
  EXPECT_EQ(model->charMythos->mythosData->level(), replied.level());
  CharacterMythos fresh;
  fresh.EquipMythos(std::make_shared<Mythos>(replied));
  EXPECT_FLOAT_EQ(model->charMythos->mythosAtk, fresh.mythosAtk);
  EXPECT_FLOAT_EQ(model->charMythos->mythosHp, fresh.mythosHp);
  // Char_158, who only looked at it, still wears nothing.
  EXPECT_EQ(Model("Char_158")->charMythos, nullptr);
}

TEST_F(MythosOwnersTest, AnEquipTheServicesConfirmAfterThePageWentIsStillRecorded) {
  const auto free = Find("SN000050", "");
  ASSERT_NE(free, nullptr);
  auto* view = Open("Char_158");
  ASSERT_NE(view, nullptr);
  view->UnitMythosPageSwitch(Detail::Change);
  StepSeconds(0.6);
  auto* change = view->changeEquipPanel.Get();
  change->UpdateSelectedMythosInChangePanel(MythosUtils::GetCharacterMythosByInstanceId(free->instanceId));
  auto equip = change->OnClickEquip();
  ASSERT_FALSE(equip.IsDone());
  // The page goes while the call runs; what the services then confirm still reaches the player state and the
  // model the battle reads.
  change->GetNode()->DestroyNow();
  ASSERT_TRUE(StepUntil([&] { return equip.IsDone(); }));
  EXPECT_EQ(Player().Characters().at("Char_158")->mythosEquiped, free->instanceId);
  EXPECT_EQ(Player().Mythoses().at(free->instanceId)->equipmentBy, "Char_158");
  auto model = Model("Char_158");
  ASSERT_NE(model->charMythos, nullptr);
  ASSERT_NE(model->charMythos->mythosData, nullptr);
  EXPECT_EQ(model->charMythos->mythosData->instanceId, free->instanceId);
}

TEST_F(MythosOwnersTest, ResonatingWithACopyAnotherCharacterWearsTakesItOffThatCharacterFirst) {
  // Char_158 wears the free copy; Char_47 wears the other.
  const auto free = Find("SN000172", "");
  const auto other = Find("SN000172", "Char_47");
  ASSERT_NE(free, nullptr);
  ASSERT_NE(other, nullptr);
  const std::string otherId = other->instanceId;
  auto wear = client->EquipMythos("Char_158", free->instanceId);
  ASSERT_TRUE(StepUntil([&] { return wear.IsDone(); }));
  SignIn();
  auto* view = Open("Char_158");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_CurEquipMythos, nullptr);
  const std::string targetId = view->m_CurEquipMythos->mythosData->instanceId;
  const int before = view->m_CurEquipMythos->mythosData->breakthroughLv;
  ASSERT_NE(Model("Char_47")->charMythos, nullptr);
  view->m_UnitEquipedMythosPanel->m_EquippedResonateDetailPanel->OnClickResonate();
  auto* page = view->m_BreakThroughResonatePanel.Get();
  // The page lists the copies once it has opened: a slow run takes longer than a fixed wait.
  ASSERT_TRUE(StepUntil([&] { return !page->mythosItemDatas.empty(); }));
  StepSeconds(0.8);
  ASSERT_NE(page->mythosItemDatas[0].m_Mythos, nullptr);
  // The worn copy is offered first; choosing it asks, naming its wearer.
  ASSERT_EQ(page->mythosItemDatas[0].m_Mythos->instanceId, otherId);
  // The chosen-copy block shows the copy's own resonance stars, not the worn mythos's.
  Player().Mythoses().at(otherId)->breakthroughLv = before + 2;
  page->OnClickCell(0, nullptr);
  {
    const auto& block = page->m_BreakThroughSelectedDetailPanel;
    ASSERT_FALSE(block.m_MythosBreakThroughStars.empty());
    const int lit = Player().Mythoses().at(otherId)->breakthroughLv;
    for (size_t i = 0; i < block.m_MythosBreakThroughStars.size(); ++i) {
      const auto& star = block.m_MythosBreakThroughStars[i];
      ASSERT_TRUE(star) << "star " << i;
      const engine::Color want = static_cast<int>(i) < lit ? block.m_StarActiveColor : block.m_StarDeactiveColor;
      EXPECT_EQ(star->color.r, want.r) << "star " << i;
      EXPECT_EQ(star->color.a, want.a) << "star " << i;
    }
  }
  (void)page->OnClickResonateBtn();
  ASSERT_TRUE(StepUntil([] {
    return ViewController::GetPopupView<GeneralConfirmButton_Popup_View_V2>(
        ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
  }));
  StepSeconds(0.8);
  auto* question = ViewController::GetPopupView<GeneralConfirmButton_Popup_View_V2>(
      ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
  ASSERT_NE(question, nullptr);
  question->_btnConfirm->Press();
  ASSERT_TRUE(StepUntil([&] { return !Player().Mythoses().contains(otherId); }));
  StepSeconds(1);
  EXPECT_EQ(Player().Mythoses().at(targetId)->breakthroughLv, before + 1);
  EXPECT_TRUE(Player().Characters().at("Char_47")->mythosEquiped.empty());
  EXPECT_EQ(Model("Char_47")->charMythos, nullptr);
  SignIn();
  EXPECT_TRUE(Player().Characters().at("Char_47")->mythosEquiped.empty());
  EXPECT_EQ(Player().Mythoses().at(targetId)->breakthroughLv, before + 1);
}

TEST_F(MythosOwnersTest, ALimitCostThePlayerIsShortOfShowsTheRealHeldAmount) {
  auto* view = Open("Char_127");
  ASSERT_NE(view, nullptr);
  const std::string id = view->m_CurEquipMythos->mythosData->instanceId;
  auto up = client->UpgradeMythosLv(id, {{"I100004", PC::ItemType::Item, 70}});
  ASSERT_TRUE(StepUntil([&] { return up.IsDone(); }));
  view->RenewAllPageData(Model("Char_127"));
  StepSeconds(0.6);
  auto* limit = view->m_UnitEquipedMythosPanel->m_EquippedLevelBreakThroughPanel.Get();
  ASSERT_FALSE(limit->m_CostList.empty());
  // Hold one fewer of every item line than it costs (at least one).
  std::map<std::string, int> held;
  for (const auto& line : limit->m_CostList) {
    if (line.itemType != PC::ItemType::Item || line.value < 2) continue;
    auto record = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Inventory>();
    record->itemId = line.itemId;
    record->amount = line.value - 1;
    Player().Inventories()[line.itemId] = record;
    held[line.itemId] = line.value - 1;
  }
  ASSERT_FALSE(held.empty());
  view->RenewAllPageData(Model("Char_127"));
  StepSeconds(0.6);
  engine::Node* costs = limit->m_CostCellTemplate->Parent();
  int shortLines = 0;
  for (auto* cell : costs->GetComponentsInChildren<MythosLvBreakCostCell>()) {
    const std::string text = cell->m_AmountText->Text();
    for (const auto& [itemId, amount] : held) {
      const std::string shown = "FF4D4D>" + std::to_string(amount) + "</color>/" + std::to_string(amount + 1);
      if (text.find(shown) != std::string::npos) ++shortLines;
    }
    EXPECT_EQ(text.find(">0</color>"), std::string::npos) << text;
  }
  EXPECT_EQ(shortLines, static_cast<int>(held.size()));
}

TEST_F(MythosOwnersTest, ForgingsGearTabEmptiesItsGroupsWhenItOpens) {
  auto* view = OpenStatic<Forger_View_V2>(ViewIdentifier::Forger_View_V2);
  ASSERT_NE(view, nullptr);
  StepSeconds(0.3);
  FG_GearSynthesisPage* page = nullptr;
  for (auto& each : view->subPage) {
    if (auto* found = dynamic_cast<FG_GearSynthesisPage*>(each.Get())) page = found;
  }
  ASSERT_NE(page, nullptr);
  const auto& target = *GameState::CurrentPool().StaticGears().begin()->second;
  page->OnSynthesisListCelClick(target.gearId, 10, engine::Sprite{});
  int picked = 0;
  for (size_t i = 0; i < view->gearsItemDatas.size() && picked < 3; ++i) {
    const auto& row = view->gearsItemDatas[i];
    if (row.isLockSelect || row.sortedGearMythosData.itemType != PC::ItemType::Gear) continue;
    page->OnPlayerGearListCellClick(static_cast<int>(i), nullptr);
    ++picked;
  }
  ASSERT_EQ(page->synthesisGearList.size(), 3u);
  ASSERT_TRUE(view->forgerButton->interactable);
  page->EnablePage();
  EXPECT_TRUE(page->curSynthesisGearId.empty());
  EXPECT_TRUE(page->synthesisGearList.empty());
  for (const auto& group : page->synthesisMaterialList) EXPECT_EQ(group->curIndex, 0);
  EXPECT_EQ(page->synthesisCount->Text(), "0");
  EXPECT_FALSE(view->forgerButton->interactable);
}

}  // namespace
}  // namespace equipmenttest
