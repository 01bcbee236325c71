// The gear and mythos tabs of the battle sheet over units that wear the shipped game's gear and mythos: the
// slots by gear type, the set skills the pieces switch on, the empty look, and the breakthrough pips.
#include "ScreenFixture.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "battle/engine/units/CharacterEquippedGearHandle.h"
#include "battle/screen/controls/BattleButtonHandle.h"
#include "battle/screen/hud/StatusRow.h"
#include "battle/screen/menu/CharDetailPanel.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "core/character/CharacterMythos.h"
#include "core/player/PlayerRecords.h"
#include "platform/base/Log.h"
#include "platform/localization/Localization.h"
#include "platform/storage/Files.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Toggle.h"
#include "screens/equipment/gear/GearSkillDescOneLineController.h"
#include "screens/items/InventoryRewardItemController.h"
#include "screens/team/widgets/CharSkillDetailObj.h"

namespace screentest {
namespace {

class SheetTabsTest : public ScreenTest {
 protected:
  // The shipped gear and mythos tables beside the sample roster.
  void LoadEquipmentTables() {
    const fs::path tables = engine::Assets::DefaultFolder() / "tables";
    Ulmar::Korvex::StaticData::TitleDataTexts texts;
    using T = PC::TitleDataType;
    const std::pair<T, const char*> files[] = {{T::GearStatic, "GearStatic"},
                                               {T::GearStatsStatic, "GearStatsStatic"},
                                               {T::GearUpgradeExpReferenceStatic, "GearUpgradeExpReferenceStatic"},
                                               {T::GearSetSkillStatic, "GearSetSkillStatic"},
                                               {T::MythosStatic, "MythosStatic"},
                                               {T::MythosSkillStatic, "MythosSkillStatic"},
                                               {T::MythosConfigStatic, "MythosConfigStatic"},
                                               {T::StatsReferenceStatic, "StatsReferenceStatic"}};
    for (const auto& [type, file] : files)
      texts[type] = engine::ReadFile(tables / (std::string(file) + ".json")).value_or("[]");
    pool->SetTitleData(texts, 0);
  }
  static std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> Piece(PC::GearType type) {
    auto gear = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>();
    gear->instanceId = "GI_" + std::to_string(static_cast<int>(type));
    gear->gearId = "G0001";
    gear->gearSetId = "GS0001";
    gear->gearType = type;
    gear->rarity = PC::Rarity::SSR;
    return gear;
  }
  CharDetailPanel* OpenSheet() {
    Director()->btnHandle->ShowCharacterDetail();
    StepSeconds(0.6);
    auto* popup = ViewController::GetPopupView<UI_CharDetail_PopupView_V2>(ViewIdentifier::UI_CharDetail_PopupView_V2);
    return popup ? popup->charDetailPanel.Get() : nullptr;
  }
};

TEST_F(SheetTabsTest, TheGearTabShowsEachPieceInItsSlotWithItsSetSkillsAndTheEmptyLookWithoutGear) {
  Add({1, "Vesper", PC::ForceColor::Red, 1000, 100, 50, 10, 3});
  Add({12, "Halden", PC::ForceColor::Blue, 1000, 100, 50, 9, 3});
  Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}, {12, 1}})));
  LoadEquipmentTables();
  // The slots' icons come from the asset manager, as in the game.
  if (!AssetManager::Instance()) scene->AddRoot("AssetManager")->AddComponent<AssetManager>();
  CharacterUnitBase* worn = Unit(false, 0);
  worn->equippedGear.equippedGearList = {Piece(PC::GearType::sword), Piece(PC::GearType::chalice)};
  CharDetailPanel* panel = OpenSheet();
  ASSERT_NE(panel, nullptr);
  panel->detailToggle->toggleUIs[2]->SetIsOn(true);
  StepSeconds(0.3);
  CD_GearContent* gear = panel->gearContent.Get();
  ASSERT_NE(gear, nullptr);
  ASSERT_EQ(gear->gearUI.size(), 4u);
  EXPECT_EQ(gear->gearUI[0]->itemId.rfind("G0001", 0), 0u);
  EXPECT_EQ(gear->gearUI[1]->itemId.rfind("G0001", 0), 0u);
  EXPECT_TRUE(gear->gearUI[0]->imgItem->IsEnabled());
  EXPECT_FALSE(gear->gearUI[2]->imgItem->IsEnabled());  // an empty slot
  EXPECT_FALSE(gear->goNoGear->ActiveSelf());
  for (const auto& object : gear->turnOns) EXPECT_TRUE(object->ActiveSelf());
  // Two pieces of one set: one block, with the line of the two-piece rule.
  ASSERT_EQ(gear->gearSkillDescContent->Children().size(), 1u);
  auto* block =
      gear->gearSkillDescContent->Children().front()->GetComponent<BattleCharInfoGearSkillDescItemController>();
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->skillDescOneLines.size(), 1u);
  EXPECT_FALSE(block->txtSetName->Text().empty());
  gear->OnGearIconClick(-1, static_cast<int>(PC::GearType::sword));
  EXPECT_FALSE(gear->gearName->Text().empty());
  Save("sheet-gear");

  // The other unit wears nothing.
  panel->playerTeamList[1]->toggle->SetIsOn(true);
  StepSeconds(0.3);
  EXPECT_TRUE(gear->goNoGear->ActiveSelf());
  for (const auto& object : gear->turnOns) EXPECT_FALSE(object->ActiveSelf());
  for (const auto& slot : gear->gearUI) EXPECT_FALSE(slot->imgItem->IsEnabled());
}

TEST_F(SheetTabsTest, TheMythosTabColoursOneBreakthroughPipPerLevelAndHidesTheInformationArea) {
  Add({1, "Vesper", PC::ForceColor::Red, 1000, 100, 50, 10, 3});
  Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  LoadEquipmentTables();
  auto mythos = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mythos>();
  mythos->instanceId = "MI_1";
  mythos->mythosId = "SN000001";
  mythos->breakthroughLv = 2;
  Unit(false, 0)->equippedMythos->EquipMythos(mythos);
  CharDetailPanel* panel = OpenSheet();
  ASSERT_NE(panel, nullptr);
  panel->detailToggle->toggleUIs[3]->SetIsOn(true);
  StepSeconds(0.3);
  CD_MythosContent* tab = panel->mythosContent.Get();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->goBreakthroughs.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    const engine::Color expected = k < 2 ? tab->m_ActiveColor : tab->m_DeactiveColor;
    EXPECT_EQ(tab->goBreakthroughs[k]->color, expected) << k;
  }
  EXPECT_FALSE(tab->mythosName->Text().empty());
  EXPECT_FALSE(tab->txtLv->Text().empty());
  EXPECT_TRUE(tab->content->ActiveSelf());
  EXPECT_FALSE(tab->emptyContent->ActiveSelf());
  EXPECT_FALSE(panel->characterInfoGroup->ActiveSelf());
  Save("sheet-mythos");
  // Back on the status tab the information area returns.
  panel->detailToggle->toggleUIs[0]->SetIsOn(true);
  StepSeconds(0.3);
  EXPECT_TRUE(panel->characterInfoGroup->ActiveSelf());
}

// The passives of the skill tab are the unit's passive skills and potentials, but not its break bar, even
// when the bar's skill has words of its own.
TEST_F(SheetTabsTest, ThePassivesOfTheSkillTabLeaveOutTheBreakBar) {
  Add({1, "Vesper", PC::ForceColor::Red, 1000, 100, 50, 10, 3});
  Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  CharacterUnitBase* unit = Unit(false, 0);
  QvPassiveSkill* bar = nullptr;
  if (const auto* filed = unit->passiveSkills.Find(PC::SkillType::Tenacity)) bar = filed->Get();
  if (!bar) {
    auto* made = unit->node().AddChild("Break")->AddComponent<QvTenacityV2>();
    made->SkillSetup(unit, "Tenacity", 1);
    unit->AddPassiveSkill(PC::SkillType::Tenacity, made);
    bar = made;
  }
  ASSERT_NE(dynamic_cast<QvTenacityV2*>(bar), nullptr);
  auto words = std::make_shared<engine::LanguageSource>("bar");
  words->ImportCsv("Key,Type,Desc,English [en]\nCharacterSKill/" + bar->SkillID() + "_Name,Text,,Weak Points\n" +
                   "CharacterSKill/" + bar->SkillID() + "_Desc,Text,,Breaks at the last hit\n");
  engine::Localization::Main().AddSource(words);
  CharDetailPanel* panel = OpenSheet();
  ASSERT_NE(panel, nullptr);
  panel->detailToggle->toggleUIs[1]->SetIsOn(true);
  StepSeconds(0.2);
  CD_SkillContent* skills = panel->skillContent.Get();
  ASSERT_NE(skills, nullptr);
  skills->SwitchCharacterSkill(3, true);
  const auto shownNames = [&] {
    std::vector<std::string> names;
    for (const auto& card : skills->skillContainer->Children()) {
      if (!card->ActiveSelf()) continue;
      engine::Node* name = card->Find("Name");
      if (name) names.push_back(name->GetComponent<engine::ui::Label>()->Text());
    }
    return names;
  };
  for (const std::string& name : shownNames()) EXPECT_NE(name, "Weak Points");
  // The basic attack alone, its numbers filled from its values at its level.
  skills->SwitchCharacterSkill(0, true);
  EXPECT_EQ(shownNames().size(), 1u);
  for (const auto& card : skills->skillContainer->Children()) {
    if (!card->ActiveSelf()) continue;
    const std::string desc = card->Find("Desc")->GetComponent<engine::ui::Label>()->Text();
    EXPECT_EQ(desc.find("{0"), std::string::npos) << desc;
  }
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

// One set-skill line shown for skill after skill, as the gear pages reuse theirs: each text takes the values of
// its own skill, and no text is ever formatted with another skill's values (which left "{2}" and "{3}" in the
// log for a skill of two values following one of four).
// The skill tab's staged reveal shows, at the end of its frame, the cards marked to show and no other.
TEST_F(SheetTabsTest, TheStagedRevealShowsOnlyTheCardsMarkedToShow) {
  Add({1, "Vesper", PC::ForceColor::Red, 1000, 100, 50, 10, 3});
  Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  engine::Node* tab = Director()->varietyTextRoot->AddChild("Skills");
  auto* skills = tab->AddComponent<CD_SkillContent>();
  std::vector<CharSkillDetailObj*> cards;
  for (int i = 0; i < 2; ++i) {
    engine::Node* card = tab->AddChild("Card" + std::to_string(i));
    cards.push_back(card->AddComponent<CharSkillDetailObj>());
    cards.back()->isShow = i == 0;
    card->SetActive(false);
    skills->skillDetailObj.emplace_back(cards.back());
  }
  skills->StartRoutine(skills->RefreshSkillAnim());
  Step(2);
  EXPECT_TRUE(cards[0]->node().ActiveSelf());
  EXPECT_FALSE(cards[1]->node().ActiveSelf());
}

TEST_F(SheetTabsTest, ASetSkillLineShownAgainFormatsEachSkillWithItsOwnValues) {
  Add({1, "Vesper", PC::ForceColor::Red, 1000, 100, 50, 10, 3});
  Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  LoadEquipmentTables();
  auto found = engine::Template::Find("views/equipment/SetSkillLine");
  ASSERT_TRUE(found);
  engine::Node* made = found->Instantiate(&Screen()->node());
  auto* line = made->GetComponent<GearSkillDescOneLineController>();
  ASSERT_NE(line, nullptr);
  struct Case {
    const char* skill;
    int pieces;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"GS000004_skill2", 2, {"6%", "2%", "12%"}},
      {"GS000004_skill4", 4, {"2 Iceblight", "15%"}},
      {"GS000005_skill4", 4, {"2 Fireblight", "40 rage", "120"}},
      {"GS0002_skill2", 2, {"15%"}},
      {"GS0001_skill4", 4, {"2.5%"}},
      {"GS000005_skill2", 2, {"6%", "2%", "12%"}},
  };
  engine::LogCapture captured;
  for (const Case& shown : cases) {
    line->InitItem(shown.pieces, shown.skill, engine::Color{0, 0, 0, 0});
    const std::string text = line->txtDetails->PlainText();
    EXPECT_EQ(text.find('{'), std::string::npos) << shown.skill << ": " << text;
    for (const std::string& part : shown.shown)
      EXPECT_NE(text.find(part), std::string::npos) << shown.skill << ": " << text;
  }
  line->InitEmptyItem(2);
  EXPECT_EQ(line->txtDetails->PlainText().find('{'), std::string::npos);
  EXPECT_EQ(captured.Count(engine::LogLevel::Warning), 0)
      << (captured.Records().empty() ? "" : captured.Records().front().text);
  made->Destroy();
}

// The status tab: one line per status, buffs counted apart from every other kind; a unit without statuses
// shows the empty look, and the lines come back for the next unit that has some.
TEST_F(SheetTabsTest, TheStatusTabCountsBuffsApartFromEveryOtherKindAndShowsTheEmptyLookWithoutStatuses) {
  Add({1, "Vesper", PC::ForceColor::Red, 1000, 100, 50, 10, 3});
  Add({12, "Halden", PC::ForceColor::Blue, 1000, 100, 50, 9, 3});
  Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}, {12, 1}})));
  CharacterUnitBase* held = Unit(false, 0);
  using StatusType = BattleViewEnum::StatusType;
  for (StatusType type : {StatusType::Buff, StatusType::Buff, StatusType::Neutral}) {
    auto status = engine::New<QvStunStatus>();
    status->status = BattleViewEnum::StatusEnum::Stun;
    status->statusType = type;
    status->isPlural = true;
    status->SetHolder(held, 3);
  }
  CharDetailPanel* panel = OpenSheet();
  ASSERT_NE(panel, nullptr);
  CD_StatusContent* tab = panel->statusContent.Get();
  ASSERT_NE(tab, nullptr);
  auto shown = [tab] {
    return std::count_if(tab->slotList.begin(), tab->slotList.end(),
                         [](const auto& line) { return line && line->node().ActiveSelf(); });
  };
  EXPECT_EQ(tab->txtBuff->Text(), "2");
  EXPECT_EQ(tab->txtDebuff->Text(), "1");
  EXPECT_EQ(shown(), 3);
  EXPECT_FALSE(tab->goNoStatus->ActiveSelf());
  tab->CharacterStatusDetailUISetup(Unit(false, 1));
  EXPECT_EQ(tab->txtBuff->Text(), "0");
  EXPECT_EQ(tab->txtDebuff->Text(), "0");
  EXPECT_EQ(shown(), 0);
  EXPECT_TRUE(tab->goNoStatus->ActiveSelf());
  const size_t made = tab->slotList.size();
  tab->CharacterStatusDetailUISetup(held);
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(tab->slotList.size(), made);  // the hidden lines are used again
}

}  // namespace
}  // namespace screentest
