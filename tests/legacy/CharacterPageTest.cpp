// The first-generation character page: the carousel of owned characters, the Physique tab's stats and worn
// gear, the Skill tab's skills and passives, and the Mind tab's gear panel saving what a character wears.
#include <cmath>

#include "LegacyHarness.h"
#include "legacy/screens/character/CharacterPageGear.h"
#include "legacy/screens/character/CharacterPageSkill.h"
#include "legacy/screens/character/CharacterPage_View.h"
#include "legacy/screens/lobby/Lobby_View.h"
#include "platform/assets/Assets.h"
#include "platform/base/Text.h"
#include "platform/localization/Localization.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/character/CharacterUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace legacytest {
namespace {

using legacy::CharacterPage_View;
using legacy::CharacterPageGear;
using legacy::CharacterPageMain;
using legacy::CharacterPageSkill;
using PC = PlayfabConstants;
using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
using Character = Ulmar::Korvex::PlayfabPlayer::Character;

// A missing counter or label reads as an empty string, so a comparison with a formatted number
// fails as an ordinary expectation instead of dereferencing null.
std::string Shown(NumberTextAnimation* counter) {
  return counter && counter->numberText ? std::string(counter->numberText->Text()) : std::string();
}

// The tests read whether stars, buttons, marks and highlights are shown from their scale, not from
// the node's active flag. The comparison is exact, so a node caught halfway through a scale
// animation counts as hidden; let animations finish before asking.
bool ScaledOne(const engine::Node* node) {
  return node->localScale.x == 1 && node->localScale.y == 1;
}

// Holds the steps the tests share: preparing the player's characters and gear directly in the
// player data, opening the page, and moving between its tabs. Tests that need particular worn gear
// set it up before OpenPage, so the page is built from that data.
class CharacterPageTest : public LegacyTest {
 protected:
  // The stored lobby character is removed after the base setup so that a choice left by another
  // test can't leave the lobby button already off when the page opens.
  void SetUp() override {
    LegacyTest::SetUp();
    engine::SettingsStore::Shared().Delete("lobbyChar");
  }

  // Counts in the iteration order of the player's character map, the order in which the carousel
  // is expected to list them. The index must be below the number of characters, as nothing checks
  // it here. The returned pointer shares the player's own object, so edits through it are seen by
  // the page.
  std::shared_ptr<Character> Owned(size_t index) {
    auto it = Player().Characters().begin();
    std::advance(it, static_cast<long>(index));
    return it->second;
  }
  // Builds a gear that differs between tests only in id, type, stats and set; rarity, level and
  // experience are fixed so that computed stat values are repeatable. A set other than the default
  // GS0001 gets the other gear id, G0002. The returned pointer is the same object the player
  // holds, which lets tests compare gear by pointer.
  std::shared_ptr<Gear> AddGear(const std::string& id, PC::GearType type, PC::GearStatsType main,
                                std::vector<Gear::SubStats> subs = {}, const std::string& set = "GS0001") {
    auto gear = std::make_shared<Gear>();
    gear->instanceId = id;
    gear->gearId = set == "GS0001" ? "G0001" : "G0002";
    gear->gearSetId = set;
    gear->gearType = type;
    gear->rarity = PC::Rarity::SSR;
    gear->lv = 10;
    gear->exp = 3000;
    gear->mainStats = main;
    gear->subStats = std::move(subs);
    // An id used twice replaces the earlier gear in the map instead of being ignored.
    Player().Gears().insert_or_assign(id, gear);
    return gear;
  }
  // Only appends an entry; it doesn't take off a gear of the same type. Tests therefore clear
  // gearEquipped first, or the character could be wearing two pieces for one slot. The gear is
  // linked by its instance id, so it must also be among the player's gears to be found.
  void Wear(Character& character, const Gear& gear) {
    Character::GearEquipped entry;
    entry.gearInstanceId = gear.instanceId;
    entry.gearType = static_cast<int32_t>(gear.gearType);
    character.gearEquipped.push_back(entry);
  }
  // Returns null when the page doesn't become the current view in time, because the result of the
  // wait isn't checked here; each caller asserts on the pointer. The further 1.5 seconds give the
  // opening animations and counters time to reach their final values.
  CharacterPage_View* OpenPage() {
    ViewController::Show(ViewIdentifier::CharacterPage_View, {}, true, true);
    StepUntil([] { return dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView()) != nullptr; });
    StepSeconds(1.5);
    return dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView());
  }
  // Finds a tab's toggle by its node name, such as "Physique", "Skill" or "Mind", and gives null
  // for a name no toggle has.
  engine::ui::Toggle* Tab(CharacterPage_View* page, const std::string& name) {
    for (const auto& toggle : page->_categoryToggles) {
      if (toggle->GetNode()->Name() == name) return toggle.Get();
    }
    return nullptr;
  }
  // Switches the toggle on and lets the change play out. The name must match a tab, since the
  // toggle is used unchecked. Being switched on doesn't guarantee the tab is entered: leaving the
  // Mind tab with unsaved gear saves first, so those tests wait for the outcome themselves.
  void Enter(CharacterPage_View* page, const std::string& name) {
    Tab(page, name)->SetIsOn(true);
    StepSeconds(0.8);
  }
};

TEST_F(CharacterPageTest, ThePageListsTheOwnedCharactersAndShowsTheFirstWithItsNumberStarsAndStats) {
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->itemsCount, static_cast<int>(Player().Characters().size()));
  const std::string first = Owned(0)->characterId;
  // The page keeps the selection as the character's number, while the player data is keyed by the
  // id string, so the id is converted before comparing.
  EXPECT_EQ(page->selectedCharId, legacy::CharacterNumber(first));
  char number[16];
  // The number is padded to two digits: character 7 reads "07", and 12 stays "12".
  std::snprintf(number, sizeof(number), "%02d", legacy::CharacterNumber(first));
  EXPECT_EQ(page->_charIdText->Text(), number);
  EXPECT_EQ(page->_charNameText->Text(), LocalizationUtils::GetCharacterName(first));
  // The portrait and every carousel picture are found under the first-generation paths of the character's id.
  EXPECT_EQ(page->_charImg->sprite, "CharPortrait2/CharPortrait_" + first);
  EXPECT_TRUE(static_cast<bool>(page->_charImg->GetSprite()));
  for (const auto& [id, character] : Player().Characters()) {
    EXPECT_TRUE(static_cast<bool>(engine::Assets::Main().LoadSprite("CharHead/CharHeadIcon_" + id))) << id;
  }

  CharacterPageMain* main = page->charPageMain.Get();
  // The star count comes from the static character data, not from the player's copy. With a rarity
  // of 3, the star images 0, 1 and 2 must be at full scale and the later ones not.
  const int rarity = static_cast<int>(client->StaticDataPool().StaticCharacters().Find(first)->get()->rarity);
  for (size_t i = 0; i < main->_charRarityImgList.size(); ++i)
    EXPECT_EQ(ScaledOne(main->_charRarityImgList[i]->GetNode()), static_cast<int>(i) < rarity) << i;

  // Crit rate and crit damage are fractions, shown as percentages (0.05 as 5, not 0).
  const auto stats = CharacterUtils::GetCharacterStatsBaseOnLv(first);
  // The expected text goes through the same formatter as the counter, so the check is on the value
  // and the chosen format, not on how the formatter writes digits.
  EXPECT_EQ(Shown(main->_charHpText.Get()),
            NumberTextAnimation::FormatNumber(*stats.Find(PC::CharacterInitStatsType::hp), "0"));
  EXPECT_EQ(Shown(main->_charCritRateText.Get()),
            NumberTextAnimation::FormatNumber(*stats.Find(PC::CharacterInitStatsType::critRate) * 100, "F0"));
  EXPECT_EQ(Shown(main->_charCritDmgText.Get()),
            NumberTextAnimation::FormatNumber(*stats.Find(PC::CharacterInitStatsType::critDmg) * 100, "F0"));
  EXPECT_NE(Shown(main->_charCritRateText.Get()), "0");
  // The level shown is the player's own level, not one kept on the character.
  EXPECT_EQ(Shown(main->_charLvText.Get()), std::to_string(Player().Lv()));
  EXPECT_EQ(Shown(main->_charLvMaxText.Get()), "999");
}

TEST_F(CharacterPageTest, SelectingAnotherCellShowsItsCharacterOnceAndTheSelectedOneChangesNothing) {
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_GE(page->itemsCount, 2);
  auto* carousel = page->_charPageScrollView.Get();
  carousel->SelectCell(0, nullptr);  // the selected cell: neither scrolls nor reloads
  EXPECT_FALSE(carousel->Scrolling());
  carousel->SelectCell(1, nullptr);
  // A short step first, so the scroll is caught while still moving; the next half second lets it
  // finish before the selection is read.
  StepSeconds(0.1);
  EXPECT_TRUE(carousel->Scrolling());
  StepSeconds(0.5);
  EXPECT_EQ(page->selectedCharId, legacy::CharacterNumber(Owned(1)->characterId));
  // This compares pointers: the Physique tab must hold the player's own character object, not a
  // copy, so that later gear changes show up in it.
  EXPECT_EQ(page->charPageMain->charData, Owned(1));
  // An index outside the items is not a selection.
  carousel->SelectCell(page->itemsCount, nullptr);
  // Valid indices end at itemsCount - 1, so itemsCount is the first one outside. The previous
  // selection, cell 1, has to survive the call.
  EXPECT_EQ(carousel->Context<legacy::CharacterPageScrollViewContext>().SelectedIndex, 1);
}

TEST_F(CharacterPageTest, WornGearFillsItsSlotsAndOnlyHpAtkSpdAndTheCritSharesCountAsBonuses) {
  auto first = Owned(0);
  // The three pieces are chosen to cover each way a stat can be treated: flat attack is summed
  // from two pieces, the critical chance comes from a sub stat, and def, hpP and healBonusP must
  // not reach the bonuses checked below.
  auto sword = AddGear("t-sword", PC::GearType::sword, PC::GearStatsType::atk, {{PC::GearStatsType::critChanceP, 0}});
  auto cup = AddGear("t-cup", PC::GearType::chalice, PC::GearStatsType::atk, {{PC::GearStatsType::def, 0}});
  auto wand = AddGear("t-wand", PC::GearType::wand, PC::GearStatsType::hpP, {{PC::GearStatsType::healBonusP, 0}});
  first->gearEquipped.clear();
  Wear(*first, *sword);
  Wear(*first, *cup);
  Wear(*first, *wand);
  // This entry points at an instance id the player doesn't own. Summing the bonuses and filling
  // the slots must both pass over it without failing.
  Character::GearEquipped missing;
  missing.gearInstanceId = "no-such-gear";
  first->gearEquipped.push_back(missing);

  // The sum needs only the character and the player's gears, so it is checked before any page is
  // open; the same figures are then expected in the page's texts.
  const CharacterPageMain::Bonuses bonuses = CharacterPageMain::SumGearBonuses(*first);
  const float atk = GearUtils::GetGearMainStatsValue(*sword, -1) + GearUtils::GetGearMainStatsValue(*cup, -1);
  EXPECT_FLOAT_EQ(bonuses.atk, atk);
  EXPECT_FLOAT_EQ(bonuses.critRate, *GearUtils::GetGearSubStatsValueDict(*sword).Find(PC::GearStatsType::critChanceP));
  EXPECT_FLOAT_EQ(bonuses.hp, 0);  // a share of HP is not an HP bonus

  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  CharacterPageMain* main = page->charPageMain.Get();
  // Each slot has two nodes, one for a worn gear and one for the empty state, and exactly one of
  // the pair should be active. Sword, cup and staff are worn here, while the coin slot stays
  // empty.
  EXPECT_TRUE(main->_swordGearUI->GetNode()->ActiveSelf());
  EXPECT_FALSE(main->_swordGearOff->ActiveSelf());
  EXPECT_TRUE(main->_cupGearUI->GetNode()->ActiveSelf());
  EXPECT_TRUE(main->_staffGearUI->GetNode()->ActiveSelf());
  EXPECT_FALSE(main->_coinGearUI->GetNode()->ActiveSelf());
  EXPECT_TRUE(main->_coinGearOff->ActiveSelf());
  EXPECT_EQ(main->_swordGearUI->gearData, sword);
  EXPECT_EQ(Shown(main->_buffAtkText.Get()), NumberTextAnimation::FormatNumber(atk, "0"));
  EXPECT_EQ(Shown(main->_buffCritRateText.Get()), NumberTextAnimation::FormatNumber(bonuses.critRate * 100, "F0"));

  // A slot's gear opens the Mind tab on its own type.
  main->MainPageGearOnClick(main->_staffGearUI.Get());
  StepSeconds(0.8);
  EXPECT_EQ(page->CurrentTabName(), "Mind");
  EXPECT_EQ(page->forceUpdateGearTabType, PC::GearType::wand);
  EXPECT_TRUE(page->charPageGear->_gearToggles[0]->IsOn());  // "StaffTab"
  EXPECT_EQ(page->charPageGear->equippedGearId, "t-wand");
}

TEST_F(CharacterPageTest, TheLobbyCharacterButtonIsOffOnlyForTheChosenCharacter) {
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  CharacterPageMain* main = page->charPageMain.Get();
  // Nothing is stored as the lobby character yet, so the button is available even for the first
  // character.
  EXPECT_TRUE(main->setLobbyBtn->interactable);
  main->SetLobbyButtonOnClick();
  EXPECT_FALSE(main->setLobbyBtn->interactable);
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt("lobbyChar"), legacy::CharacterNumber(Owned(0)->characterId));
  // The button's state has to be worked out again at each selection: available for character 1,
  // then off again on returning to character 0, whose number is the stored one.
  page->_charPageScrollView->SelectCell(1, nullptr);
  StepSeconds(0.6);
  EXPECT_TRUE(main->setLobbyBtn->interactable);
  page->_charPageScrollView->SelectCell(0, nullptr);
  StepSeconds(0.6);
  EXPECT_FALSE(main->setLobbyBtn->interactable);
}

TEST_F(CharacterPageTest, TheSkillTabListsTheSkillsAndPassivesAndOneSelectionAtATime) {
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter(page, "Skill");
  CharacterPageSkill* skill = page->charPageSkill.Get();
  // The expected lists are taken straight from the character, so the buttons are compared with the
  // data and not with what the tab itself recorded.
  const auto skills = CharacterPageSkill::SkillsOf(*Owned(0));
  ASSERT_FALSE(skills.cards.empty());
  // There can be more buttons than skills. With three cards, buttons 0 to 2 are at full scale and
  // the rest are scaled away.
  for (size_t i = 0; i < skill->_cardSkillBtns.size(); ++i)
    EXPECT_EQ(ScaledOne(skill->_cardSkillBtns[i]->GetNode()), i < skills.cards.size()) << i;
  EXPECT_EQ(skill->_cardSkillBtns[0]->_skillNameText->Text(),
            LocalizationUtils::GetCharacterSkillName(skills.cards[0]->skillId));
  // The first card is chosen, with one level row per level of the card.
  EXPECT_TRUE(skill->_cardSkillBtns[0]->selected());
  for (size_t i = 0; i < skill->_cardSkillLvUpBtns.size(); ++i)
    EXPECT_EQ(ScaledOne(skill->_cardSkillLvUpBtns[i]->GetNode()), static_cast<int>(i) < skills.cards[0]->skillLvMax);
  EXPECT_TRUE(skill->_cardSkillLvUpBtns[0]->unlocked());

  ASSERT_FALSE(skills.passives.empty());
  auto* passive = skill->_passiveSkillBtns[0].Get();
  // Cards and passives share one selection. Choosing a passive must clear every card's mark and
  // hide the level rows, which belong to cards only, and the panel then takes the passive's name.
  passive->OnClick();
  EXPECT_TRUE(passive->selected());
  for (const auto& card : skill->_cardSkillBtns) EXPECT_FALSE(card->selected());
  for (const auto& row : skill->_cardSkillLvUpBtns) EXPECT_FALSE(ScaledOne(row->GetNode()));
  EXPECT_EQ(skill->_panelSkillName->Text(), passive->passiveAttribute->GetName());
  passive->OnClick();  // chosen already: nothing
  EXPECT_TRUE(passive->selected());
  // Its text stands inside the dark box, clear of the box's top and left edges.
  StepSeconds(0.5);
  engine::ui::RectTransform* box = engine::ui::RectOf(skill->_panelSkillDescScrollRect->GetNode());
  const auto outer = box->WorldCorners();
  const auto inner = engine::ui::RectOf(skill->_panelSkillDesc->GetNode())->WorldCorners();
  // World units per layout unit, so that the margins below don't depend on the screen size. If a
  // box 200 units high spans 400 in the world, the factor is 2, and a world gap of 20 counts as a
  // margin of 10.
  const float unit = (outer[1].y - outer[0].y) / box->Size().y;
  EXPECT_GE((outer[1].y - inner[1].y) / unit, 8) << "the passive's text touches its box's top";
  EXPECT_GE((inner[1].x - outer[1].x) / unit, 8) << "the passive's text touches its box's left edge";

  // The progress counts the raised levels against all of them.
  StepSeconds(1);
  const int lit = CharacterPageSkill::LitBrains(skill->_curUpgradedLv, skill->_totalAmountOfLv);
  for (size_t i = 0; i < skill->_activeBrains.size(); ++i)
    EXPECT_EQ(ScaledOne(skill->_activeBrains[i]->GetNode()), static_cast<int>(i) < lit) << i;
  // The float factor comes first so that the division isn't done in whole numbers: 3 raised levels
  // of 8 give 37.5, not 0.
  EXPECT_EQ(Shown(skill->_progressPercentText.Get()),
            NumberTextAnimation::FormatNumber(100.f * skill->_curUpgradedLv / skill->_totalAmountOfLv, "F2"));
}

TEST_F(CharacterPageTest, ARefreshKeepingTheChoiceKeepsOnePassiveChosenAndAPendingUnlockPlaysOnEntering) {
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter(page, "Skill");
  CharacterPageSkill* skill = page->charPageSkill.Get();
  const std::string id = Owned(0)->characterId;
  // The test keeps the second passive and then switches to the first, so the character must have
  // at least two.
  ASSERT_GE(CharacterPageSkill::SkillsOf(*Owned(0)).passives.size(), 2u);
  auto* kept = skill->_passiveSkillBtns[1].Get();
  kept->OnClick();
  StepSeconds(0.3);
  // Passing false asks for a refresh that keeps the current choice. The passive must still be the
  // chosen one, with no card selected beside it and its name still in the panel.
  skill->UpdateCharacter(id, false);
  StepSeconds(0.3);
  EXPECT_TRUE(kept->selected());
  for (const auto& card : skill->_cardSkillBtns) EXPECT_FALSE(card->selected());
  EXPECT_EQ(skill->_panelSkillName->Text(), kept->passiveAttribute->GetName());
  // Another choice leaves only that one highlighted.
  auto* other = skill->_passiveSkillBtns[0].Get();
  other->OnClick();
  StepSeconds(0.3);
  EXPECT_FALSE(kept->selected());
  // The selection flag and the highlight image are separate, so the image is checked too: a
  // cleared flag with a highlight left behind would still look like two choices.
  EXPECT_FALSE(ScaledOne(kept->_selectedImg->GetNode()));
  EXPECT_TRUE(ScaledOne(other->_selectedImg->GetNode()));

  // An unlock waiting for the second passive plays when the tab is entered, and is then forgotten.
  const std::string key = "passiveBtnAnim_" + id + "_1";
  engine::SettingsStore::Shared().SetInt(key, 1);
  // The Skill tab is already open, so the test leaves and comes back; the waiting unlock is looked
  // for on entering. Removing the key afterwards is what keeps the animation from playing at every
  // visit.
  Enter(page, "Physique");
  Enter(page, "Skill");
  StepSeconds(1);
  EXPECT_FALSE(engine::SettingsStore::Shared().Has(key));
  if (kept->_bgImg) EXPECT_EQ(kept->_bgImg->sprite, kept->_unlockedSprite);
}

// The share is six times the raised levels over the total, rounded down: 3 of 10 gives 1.8 and
// lights 1, 5 of 6 lights 5, and 10 of 10 lights all six. A total of zero must give 0 and not
// divide. No fixture is needed because the function uses only its arguments.
TEST(CharacterPageSkillRules, BrainsAreTheFlooredShareOfSix) {
  struct Case {
    int upgraded, total, lit;
  };
  for (const Case& c : {Case{3, 10, 1}, Case{10, 10, 6}, Case{0, 0, 0}, Case{5, 6, 5}})
    EXPECT_EQ(CharacterPageSkill::LitBrains(c.upgraded, c.total), c.lit) << c.upgraded << "/" << c.total;
}

TEST_F(CharacterPageTest, APassiveDescribesItsStatsAndUnlocksAndItsDutyPicksTheMarks) {
  // One value is a fraction and the other a whole number, yet both read as percentages: 0.15
  // becomes 15% and 5 stays 5%.
  const engine::Json stats = engine::Json::parse(R"({"property": {"hpPercent": 0.15, "speedPercent": 5}})");
  Data::PassiveAttribute passive(legacy::JsonNode{stats});
  // The flag picks what follows each stat, a line break when true and a space when false. The last
  // stat gets its separator as well, and the name is the single-line form, trailing space
  // included.
  EXPECT_EQ(passive.GetDescription(true), "Hp : 15%\nSpeed : 5%\n");
  EXPECT_EQ(passive.GetDescription(false), "Hp : 15% Speed : 5% ");
  EXPECT_EQ(passive.GetName(), passive.GetDescription(false));
  // A passive without an unlock block has no condition: it is open at level 1 with no limit break,
  // and its unlock text is empty.
  EXPECT_TRUE(passive.IsUnlock(1, 0));
  EXPECT_EQ(passive.GetUnlockText(), "");

  const engine::Json byLevel = engine::Json::parse(R"({"unlock": {"level": 20, "limitBreak": 0}})");
  Data::PassiveAttribute levelled(legacy::JsonNode{byLevel});
  EXPECT_EQ(
      levelled.GetUnlockText(),
      engine::ReplaceAll(engine::Localization::Main().Translate("CharacterUI/Level_Unlock_Text"), "{0}", "20") + "\n");
  // A high limit break doesn't make up for a missing level: 19 is refused even with 9 breaks, and
  // 20 is enough with none.
  EXPECT_FALSE(levelled.IsUnlock(19, 9));
  EXPECT_TRUE(levelled.IsUnlock(20, 0));
  const engine::Json byBreak = engine::Json::parse(R"({"unlock": {"level": 0, "limitBreak": 2}})");
  Data::PassiveAttribute broken(legacy::JsonNode{byBreak});
  EXPECT_EQ(
      broken.GetUnlockText(),
      engine::ReplaceAll(engine::Localization::Main().Translate("CharacterUI/LimitBreak_Unlock_Text"), "{0}", "2") +
          "\n");
  // The reverse case: level 50 doesn't make up for one limit break where two are required.
  EXPECT_FALSE(broken.IsUnlock(50, 1));

  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter(page, "Skill");
  CharacterPageSkill* skill = page->charPageSkill.Get();
  auto* button = skill->_passiveSkillBtns[0].Get();
  struct Case {
    int duty;
    bool shown;
  };
  // The order matters. Duty 3 comes last, so the marks are still showing that duty when their
  // sprites are checked after the loop.
  for (const Case& c : {Case{0, false}, Case{5, false}, Case{3, true}}) {
    const engine::Json json = {{"skill", {{"duty", {c.duty}}}}};
    // The button's passive is swapped for a made-up one and the panel is updated directly, so each
    // duty can be tried without a character that has it.
    button->passiveAttribute = std::make_shared<Data::PassiveAttribute>(legacy::JsonNode{json});
    skill->PanelPassiveSkillUpdate(button);
    EXPECT_EQ(ScaledOne(skill->_dutyMarkImage->GetNode()), c.shown) << c.duty;
    EXPECT_EQ(ScaledOne(skill->_dutyMiniMarkImage->GetNode()), c.shown) << c.duty;
  }
  // The marks are read from their first-generation paths; Support's small mark is its large one.
  EXPECT_EQ(skill->_dutyMarkImage->sprite, "UICharChoose_MarkSupport");
  EXPECT_EQ(skill->_dutyMiniMarkImage->sprite, "UICharChoose_MarkSupport");
  // The sprite keeps its Support name but must show the same picture as the shared Healer class
  // mark. Comparing the texture and the position inside it proves that, even when several marks
  // lie on one texture.
  const engine::Sprite heal =
      engine::Assets::Main().LoadSprite(CharacterSharedAssets::Shared().GetCharacterClassSprite(PC::Duty::Healer));
  EXPECT_EQ(skill->_dutyMarkImage->GetSprite().texture, heal.texture);
  EXPECT_EQ(skill->_dutyMarkImage->GetSprite().pixels.x, heal.pixels.x);
  EXPECT_EQ(skill->_dutyMarkImage->GetSprite().pixels.y, heal.pixels.y);
  for (const char* name : {"Attacker", "Defender", "Ranger"}) {
    EXPECT_TRUE(static_cast<bool>(engine::Assets::Main().LoadSprite(std::string("UICharChoose_MiniMark") + name)))
        << name;
  }
}

TEST_F(CharacterPageTest, TheGearPanelFiltersBySetListsTheTabsGearAndShowsWhatIsWorn) {
  auto first = Owned(0);
  first->gearEquipped.clear();
  auto worn = AddGear("t-cup-a", PC::GearType::chalice, PC::GearStatsType::hp);
  // The second cup belongs to another set, so the filter has at least two sets to tell apart while
  // the type stays the same.
  AddGear("t-cup-b", PC::GearType::chalice, PC::GearStatsType::hp, {}, "GS0002");
  Wear(*first, *worn);
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter(page, "Mind");
  CharacterPageGear* gear = page->charPageGear.Get();
  // "OFF", then each set the player holds once.
  std::vector<std::string> sets{"<color=red>OFF</color>"};
  for (const auto& [id, owned] : Player().Gears()) {
    const std::string name = engine::Localization::Main().Translate("GearSet/" + owned->gearSetId);
    if (std::find(sets.begin(), sets.end(), name) == sets.end()) sets.push_back(name);
  }
  EXPECT_EQ(gear->setFilter.filterOptions, sets);
  // The panel opens on the chalice type, so the worn cup is the equipped gear and the unfiltered
  // list holds as many pieces as the player has of that type.
  EXPECT_EQ(gear->equippedGearId, "t-cup-a");
  EXPECT_EQ(gear->ShownGears().size(), GearUtils::GetGearsByType(PC::GearType::chalice).size());

  // A set's option shows only that set's gear; a tab change drops the filter.
  const std::string second = engine::Localization::Main().Translate("GearSet/GS0002");
  const auto option = std::find(gear->setFilter.filterOptions.begin(), gear->setFilter.filterOptions.end(), second);
  ASSERT_NE(option, gear->setFilter.filterOptions.end());
  gear->_gearsFilterDropDown->SetValue(static_cast<int>(option - gear->setFilter.filterOptions.begin()));
  for (const auto& shown : gear->ShownGears()) EXPECT_EQ(shown->gearSetId, "GS0002");
  // Changing the type has to reset the dropdown to 0, the "OFF" option. With the GS0002 filter
  // left on, the sword list would come up short against the full count below.
  gear->ForceGearTabUpdate(PC::GearType::sword);
  EXPECT_TRUE(gear->_gearToggles[2]->IsOn());  // "SwordTab"
  EXPECT_EQ(gear->_gearsFilterDropDown->Value(), 0);
  EXPECT_EQ(gear->ShownGears().size(), GearUtils::GetGearsByType(PC::GearType::sword).size());
  gear->ForceGearTabUpdate(PC::GearType::none);  // no tab: nothing changes
  EXPECT_TRUE(gear->_gearToggles[2]->IsOn());
}

TEST_F(CharacterPageTest, ACharacterChosenOnTheSkillTabHasItsFigureWhenThePhysiqueTabIsBack) {
  ASSERT_GE(Player().Characters().size(), 2u);
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter(page, "Skill");
  page->_charPageScrollView->SelectCell(1, nullptr);
  StepSeconds(0.8);
  const int second = legacy::CharacterNumber(Owned(1)->characterId);
  EXPECT_EQ(page->selectedCharId, second);
  // The Physique panel is away: its figure waits.
  EXPECT_NE(page->charPageMain->_spineCharId, second);
  Enter(page, "Physique");
  EXPECT_EQ(page->charPageMain->_spineCharId, second);
  EXPECT_TRUE(page->charPageMain->charSpine);
  EXPECT_EQ(page->charPageMain->charData, Owned(1));
}

TEST_F(CharacterPageTest, TheChosenGearCellKeepsItsHighlightThroughAPressAndAnotherShowsItOnlyWhilePressed) {
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter(page, "Mind");
  CharacterPageGear* gear = page->charPageGear.Get();
  // The cells show gear the player already holds, as this test adds none. Two are needed: one
  // chosen and one merely pressed.
  auto cells = gear->_characterPageGearGridView->Cells();
  ASSERT_GE(cells.size(), 2u);
  legacy::CharacterPageGearScrollCell* chosen = cells[0];
  legacy::CharacterPageGearScrollCell* other = cells[1];
  gear->OnGearScrollCellClicked(chosen->Index(), chosen);
  EXPECT_EQ(gear->selectedGearId, chosen->gearData->instanceId);
  engine::ui::PointerEvent event;
  auto highlighted = [](legacy::CharacterPageGearScrollCell* cell) { return ScaledOne(cell->_selectedImg->GetNode()); };
  EXPECT_TRUE(highlighted(chosen));
  // Pressing and releasing also drives the highlight. On release it must return to whether the
  // cell is the chosen one, not simply go off, or touching the chosen cell would make it look
  // unselected.
  chosen->_pointer->OnPointerDown(event);
  chosen->_pointer->OnPointerUp(event);
  EXPECT_TRUE(highlighted(chosen));
  EXPECT_FALSE(highlighted(other));
  other->_pointer->OnPointerDown(event);
  EXPECT_TRUE(highlighted(other));
  other->_pointer->OnPointerUp(event);
  EXPECT_FALSE(highlighted(other));
  // A redraw keeps the chosen one lit.
  gear->RefreshGridView();
  EXPECT_TRUE(highlighted(chosen));
  EXPECT_FALSE(highlighted(other));
}

TEST_F(CharacterPageTest, TheSetSkillListIsBackAtItsTopWhenTheSetsAreShownAgain) {
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter(page, "Mind");
  CharacterPageGear* gear = page->charPageGear.Get();
  ASSERT_TRUE(gear->_gearSetScrollRect && gear->_gearSetText);
  // More set lines than the list shows.
  std::string lines;
  // Sixty lines make the text taller than its view; without that there would be nothing to scroll
  // and the test would prove nothing.
  for (int i = 0; i < 60; ++i) lines += "Line " + std::to_string(i) + "\n";
  gear->_gearSetText->SetText(lines);
  StepSeconds(0.2);
  // Position 0 is the bottom of the list and 1 the top. The assertion after the wait confirms that
  // the list really moved before the panel is switched.
  gear->_gearSetScrollRect->SetVerticalNormalizedPosition(0);
  StepSeconds(0.2);
  ASSERT_LT(gear->_gearSetScrollRect->VerticalNormalizedPosition(), 0.5f);
  // Showing the stats hides the set list, and the detail button brings it back. That return is the
  // moment the scroll position must be reset.
  gear->StatsButtonOnClick();
  StepSeconds(0.5);
  EXPECT_TRUE(gear->_statsGroupObj->ActiveSelf());
  gear->DetailButtonOnClick();
  StepSeconds(0.2);
  // The list's first line is at the top of its view.
  const engine::ui::UiRect view = gear->_gearSetScrollRect->ViewBounds();
  const engine::ui::UiRect content = gear->_gearSetScrollRect->ContentBounds();
  // Minimum plus height is the upper edge, as y grows upwards. Equal upper edges mean the first
  // line is at the top; half a unit is allowed for rounding in the layout.
  EXPECT_NEAR(content.min.y + content.size.y, view.min.y + view.size.y, 0.5f);
}

TEST_F(CharacterPageTest, ReplacingGearWornByAnotherAsksThenLeavingTheTabSavesWhatEachWears) {
  // Leaving the Mind tab sends a real save request, which needs a signed-in player.
  ASSERT_TRUE(SignInDevice());
  auto first = Owned(0), second = Owned(1);
  first->gearEquipped.clear();
  second->gearEquipped.clear();
  auto mine = AddGear("t-cup-mine", PC::GearType::chalice, PC::GearStatsType::hp);
  auto theirs = AddGear("t-cup-theirs", PC::GearType::chalice, PC::GearStatsType::atk);
  Wear(*first, *mine);
  Wear(*second, *theirs);
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter(page, "Mind");
  CharacterPageGear* gear = page->charPageGear.Get();
  // The answer is the id of the character wearing the piece, which the question to the player then
  // uses for its name.
  EXPECT_EQ(gear->CheckGearIsEquipped("t-cup-theirs"), second->characterId);

  // The piece is on another character, so the replacement waits for an answer. The dialog must
  // name the current wearer.
  gear->ReplaceBtnOnClick(theirs);
  StepSeconds(0.5);
  auto dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(DialogText(dialogs[0]),
            engine::ReplaceAll(engine::Localization::Main().Translate("GearUI/EquipEquippedGearNotice_Text"), "{0}",
                               LocalizationUtils::GetCharacterName(second->characterId)));
  dialogs[0]->Comfirnm_OnClick();
  StepSeconds(0.5);
  // After agreeing, three things change together: the first character's old cup is replaced, not
  // joined, by the new one, the second character loses it, and the panel's equipped id follows.
  // These changes are local until the tab is left, hence the pending flag.
  ASSERT_EQ(first->gearEquipped.size(), 1u);
  EXPECT_EQ(first->gearEquipped[0].gearInstanceId, "t-cup-theirs");
  EXPECT_TRUE(second->gearEquipped.empty());
  EXPECT_EQ(gear->equippedGearId, "t-cup-theirs");
  EXPECT_TRUE(gear->HasPendingChanges());

  // Leaving the tab sends the character's worn list, then goes on to the tab.
  Enter(page, "Physique");
  // The tab changes only once the save has been answered, so the request body can be read and the
  // pending flag checked after this wait.
  ASSERT_TRUE(StepUntil([&] { return page->CurrentTabName() == "Physique"; }));
  const engine::Json sent = engine::Json::parse(SentBody("SetCharacterGears"));
  // The request names the character by number and lists all the gear it now wears, by instance id.
  EXPECT_EQ(sent["charId"], legacy::CharacterNumber(first->characterId));
  EXPECT_EQ(sent["charGearIds"], engine::Json::array({"t-cup-theirs"}));
  EXPECT_FALSE(gear->HasPendingChanges());
  // The Physique slot must show the new cup after the switch, not the one it was drawn with when
  // the page opened.
  EXPECT_EQ(page->charPageMain->_cupGearUI->gearData, theirs);
}

TEST_F(CharacterPageTest, ARefusedSaveGivesEveryCharacterBackWhatItWoreAndStaysOnTheTab) {
  ASSERT_TRUE(SignInDevice());
  auto first = Owned(0);
  first->gearEquipped.clear();
  auto mine = AddGear("t-sword-mine", PC::GearType::sword, PC::GearStatsType::atk);
  // An id the services refuse.
  auto refused = AddGear(std::string(80, 'x'), PC::GearType::sword, PC::GearStatsType::atk);
  Wear(*first, *mine);
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter(page, "Mind");
  CharacterPageGear* gear = page->charPageGear.Get();
  gear->ForceGearTabUpdate(PC::GearType::sword);
  // Nobody wears this piece, so it is put on at once without a question.
  gear->ReplaceBtnOnClick(refused);
  ASSERT_EQ(first->gearEquipped.size(), 1u);
  EXPECT_EQ(first->gearEquipped[0].gearInstanceId, refused->instanceId);
  // This only attempts to leave the tab. The refused save stops the switch, so the page must still
  // be on Mind at the end.
  Enter(page, "Skill");
  // The refusal's message, then everything back as it was.
  ASSERT_TRUE(StepUntil([&] { return !Dialogs().empty(); }));
  Dialogs().front()->Comfirnm_OnClick();
  // The pending state is cleared once the worn gear has been given back, which happens after the
  // message is dismissed. Waiting on it avoids reading the lists halfway through.
  ASSERT_TRUE(StepUntil([&] { return !gear->HasPendingChanges(); }));
  StepSeconds(0.5);
  EXPECT_EQ(page->CurrentTabName(), "Mind");
  ASSERT_EQ(first->gearEquipped.size(), 1u);
  EXPECT_EQ(first->gearEquipped[0].gearInstanceId, "t-sword-mine");
  EXPECT_EQ(gear->equippedGearId, "t-sword-mine");

  // Removing and coming back to the tab.
  gear->RemoveBtnOnClick();
  EXPECT_TRUE(first->gearEquipped.empty());
  EXPECT_TRUE(gear->equippedGearId.empty());
}

TEST_F(CharacterPageTest, AGearsStatRowsLeaveOutOnlyStatsWithoutAnIcon) {
  // Def is placed first among the sub stats on purpose: the rows after it must close up, not leave
  // a gap or stop there.
  auto gear = AddGear("t-rows", PC::GearType::coins, PC::GearStatsType::hp,
                      {{PC::GearStatsType::def, 0}, {PC::GearStatsType::spd, 0}, {PC::GearStatsType::critChanceP, 0}});
  CharacterPage_View* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter(page, "Mind");
  legacy::GearDetail* detail = page->charPageGear->_leftPanelGearDetail.Get();
  page->charPageGear->UpdateLeftPanelGear(gear);
  // Main hp, then spd and critChanceP: the def row alone is left out.
  std::vector<std::string> values;
  // The rows are read in display order, so index 0 is the main stat and index 1 is spd, the first
  // sub stat with an icon.
  for (const auto& child : detail->_gearStatGroupTF->Children())
    values.push_back(std::string(child->GetComponent<legacy::GearStat>()->statValText->Text()));
  ASSERT_EQ(values.size(), 3u);
  const auto subs = GearUtils::GetGearSubStatsValueDict(*gear);
  EXPECT_EQ(values[1], detail->Shown(PC::GearStatsType::spd, *subs.Find(PC::GearStatsType::spd))->value);

  struct Case {
    PC::GearStatsType type;
    float value;
    std::string shown;
    bool percent;
  };
  // Flat values are rounded up, so 12.01 reads 13, while shares are multiplied by 100 and keep a
  // decimal, so 0.155 reads 15.5 with the percent flag set.
  for (const Case& c :
       {Case{PC::GearStatsType::hp, 12.01f, "13", false}, Case{PC::GearStatsType::critChanceP, 0.155f, "15.5", true},
        Case{PC::GearStatsType::atk, 30, "30", false},
        // A whole value with a float step's noise above it (a base plus per-level gains) is that value, not one more.
        Case{PC::GearStatsType::atk, std::nextafter(11.f, 12.f), "11", false}}) {
    const auto shown = detail->Shown(c.type, c.value);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->value, c.shown);
    EXPECT_EQ(shown->percent, c.percent);
  }
  // Shown gives no result for a stat without an icon, and that is how the row gets left out.
  EXPECT_FALSE(detail->Shown(PC::GearStatsType::defP, 1));
}

TEST(ReferenceGearDataRules, SetSkillsAnswerByPieceCount) {
  Data::ReferenceGearData reference;
  // Set 7 has skills under the piece counts 2 and 4. The two-piece entry holds two skills with a
  // shared stat, so the sums can be checked, and the four-piece entry has a name but no
  // properties.
  reference.SetUpGearSetSkillsData(engine::Json::parse(R"([{"id": 7, "baseIds": [1, 2],
      "skills": {"2": [{"property": {"atk": 10}}, {"property": {"atk": 5, "crit": 0.5}}], "4": [{"name": "c"}]}}])"));
  EXPECT_EQ(reference.GetSetIds(), std::vector<int>{7});
  EXPECT_EQ(reference.GetSkillsOfSpecificAmount(7, 2).size(), 2u);
  // The count must match exactly: three pieces don't fall back to the two-piece skills.
  EXPECT_TRUE(reference.GetSkillsOfSpecificAmount(7, 3).empty());
  // A stat is summed over every skill of that count: 10 and 5 give 15. Where no skill has the
  // stat, as with four pieces, the sum is 0.
  EXPECT_EQ(reference.GetStatIntValueOfSpecificAmount(7, 2, "atk"), 15);
  EXPECT_FLOAT_EQ(reference.GetStatFloatValueOfSpecificAmount(7, 2, "crit"), 0.5f);
  EXPECT_EQ(reference.GetStatIntValueOfSpecificAmount(7, 4, "atk"), 0);
  // An unknown set id answers with null, so callers have to check before using the result.
  EXPECT_EQ(reference.GetSkillsDictByGearSetId(8), nullptr);
}

TEST_F(CharacterPageTest, TheLobbysButtonOpensThePageAndBackReturnsToTheLobby) {
  auto* lobby = OpenStatic<legacy::Lobby_View>(ViewIdentifier::Lobby_View);
  ASSERT_NE(lobby, nullptr);
  // Raising the button's own event goes through the lobby's real handler, so the link between the
  // button and the page is tested too.
  lobby->teamButton->clicked.Raise();
  ASSERT_TRUE(StepUntil([] { return dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView()) != nullptr; }));
  StepSeconds(1);
  // The lobby must be gone once the page is open, so going back has to bring it up again and can't
  // simply uncover it.
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::Lobby_View));
  auto* page = dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView());
  page->BackButtonClick();
  ASSERT_TRUE(StepUntil([] { return dynamic_cast<legacy::Lobby_View*>(ViewController::GetCurrentView()) != nullptr; }));
}

}  // namespace
}  // namespace legacytest

namespace legacytest {
namespace {

// The three tabs of the page, drawn; a character wears gear of three types so that the slots and the panel show
// it.
// Drawn through the game's asset manager, as the game draws it: the gear cells' icons are among its assets.
class CharacterPagePicture : public LegacyPicture {
 protected:
  // Set in the constructor so that the flag is already in place when the test's SetUp runs.
  CharacterPagePicture() { gameAssets = true; }
};

// Runs once per screen shape. It asserts only that the page opens; the result is the three saved
// pictures, whose names end in the shape so that one run doesn't overwrite another.
TEST_P(CharacterPagePicture, TheThreeTabs) {
  auto first = Player().Characters().begin()->second;
  first->gearEquipped.clear();
  for (const auto& [id, gear] : Player().Gears()) {
    const int32_t type = static_cast<int32_t>(gear->gearType);
    // Only the types numbered 0 to 2 are worn, which leaves the other slots empty and puts both
    // slot states in the picture.
    if (type > 2) continue;
    bool worn = false;
    // Keeps the first gear found of each type. Without this check a second piece of the same type
    // would be added for a slot already filled.
    for (const auto& entry : first->gearEquipped) worn = worn || entry.gearType == type;
    if (worn) continue;
    Ulmar::Korvex::PlayfabPlayer::Character::GearEquipped entry;
    entry.gearInstanceId = gear->instanceId;
    entry.gearType = type;
    first->gearEquipped.push_back(entry);
  }
  ViewController::Show(ViewIdentifier::CharacterPage_View, {}, true, true);
  ASSERT_TRUE(StepUntil([] { return dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView()) != nullptr; }));
  StepSeconds(2);
  auto* page = dynamic_cast<CharacterPage_View*>(ViewController::GetCurrentView());
  Save("legacy-character-physique-" + Shape());
  // The toggles are taken by position here: 1 is the Skill tab and 2 the Mind tab. The longer
  // waits let animations end, so the pictures don't catch them midway.
  page->_categoryToggles[1]->SetIsOn(true);
  StepSeconds(1.5);
  Save("legacy-character-skill-" + Shape());
  page->_categoryToggles[2]->SetIsOn(true);
  StepSeconds(1.5);
  auto* gear = page->charPageGear.Get();
  // Puts a gear in the detail panel so that it isn't drawn without one. The last piece is used,
  // and the check is needed because back() on an empty list is undefined.
  if (!gear->ShownGears().empty()) gear->UpdateLeftPanelGear(gear->ShownGears().back());
  StepSeconds(1);
  Save("legacy-character-mind-" + Shape());
}
LEGACY_PICTURE_SHAPES(CharacterPagePicture);

}  // namespace
}  // namespace legacytest
