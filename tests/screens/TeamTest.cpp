// Team formation over the signed-in guest: the five teams, the picker in both modes, a drag that exchanges two
// positions while the gear stays, a stage's locked preset teammate, saving, and the launch into the battle.
#include <array>

#include "ScreensHarness.h"
#include "app/assets/AssetManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/screen/hud/TenacityBar.h"
#include "battle/screen/hud/TenacityV2Group.h"
#include "battle/screen/result/BattleResult_View_V2.h"
#include "battle/screen/view/GamePlay_View.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/team/TD_CharComponents.h"
#include "screens/team/TD_CharGearGroup.h"
#include "screens/team/TD_CharTeamDeployCell.h"
#include "screens/team/TD_CharTeamDeployManager.h"
#include "screens/team/TD_CharacterSelectPanel.h"
#include "screens/team/TeamDeploy_View_V2.h"
#include "screens/team/widgets/AffinityUI.h"
#include "screens/team/widgets/TD_GearDetailPanel.h"
#include "views/localization/LocalizationUtils.h"
#include "views/panels/Panels.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/QvButton.h"

namespace screenstest {
namespace {

using Team = Ulmar::Korvex::PlayfabPlayer::Team;

class TeamTest : public ScreensTest {
 protected:
  void SetUp() override {
    gameManager = true;
    ScreensTest::SetUp();
  }
  TeamDeploy_View_V2* Open(ViewData data = {}) {
    auto* page = OpenStatic<TeamDeploy_View_V2>(ViewIdentifier::TeamDeployView_V2, std::move(data));
    StepSeconds(0.5);
    return page;
  }
  std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> Stage(const std::string& id) {
    return client->StaticDataPool().StaticDungeons().at(id);
  }
  TD_CharTeamDeployManager* Editor() { return TD_CharTeamDeployManager::instance.Get(); }
  std::string At(int pos) {
    auto& model = Editor()->deployCell[size_t(pos)]->characterData();
    return model ? model->staticID() : "";
  }
  TD_CharacterSelectPanel* Picker() {
    return ViewController::GetPopupView<TD_CharacterSelectPanel>(ViewIdentifier::TD_CharacterSelectPanel);
  }
  void Pick(const std::string& id) {
    auto* panel = Picker();
    ASSERT_NE(panel, nullptr);
    panel->charCellList.at(id)->OnPointerClick(*std::make_unique<engine::ui::PointerEvent>());
    StepSeconds(0.3);
  }
  void Wins(std::initializer_list<const char*> stages) {
    for (const char* id : stages) {
      auto entered = Await(client->EnterDungeon(id, nullptr));
      ASSERT_TRUE(entered);
      FinishDungeonResult result;
      ASSERT_TRUE(Await(client->FinishDungeon(id, entered->dungeonInstanceId, result)));
    }
  }
};

TEST_F(TeamTest, FromTheLobbyEditsTeamsWithoutALaunch) {
  Player().Teams().erase("3");
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->launchBtn->GetNode()->ActiveSelf());
  ASSERT_EQ(Editor()->teamList.size(), 5u);
  EXPECT_EQ(Editor()->ddTeam->options.size(), 5u);
  EXPECT_TRUE(Editor()->ddTeam->GetNode()->ActiveSelf());
  // The page carries the gear detail panel, which the editor hides.
  ASSERT_TRUE(Editor()->gearDetailPanel);
  EXPECT_FALSE(Editor()->gearDetailPanel->GetNode()->ActiveSelf());
  for (int pos = 0; pos < 6; ++pos) EXPECT_EQ(At(pos), "");
  // A team the player lacked is made locally, named by the team term, a blank and its id.
  ASSERT_TRUE(Player().Teams().contains("3"));
  EXPECT_EQ(Player().Teams().at("3")->teamName, LocalizationUtils::Direct("BattleTeamUI/team_Text") + " 3");
  EXPECT_TRUE(Player().Teams().at("3")->formation.empty());
  // The page came in through its show animation, whose events bring the positions in.
  ASSERT_TRUE(page->m_animator);
  EXPECT_TRUE(page->m_animator->CurrentState().IsName("Show"));
}

// A cell's parts show through their animators' "isActive"; the picture switches only on a change of state, and
// its forced activation switches again.
TEST_F(TeamTest, CellPartsShowThroughTheirAnimatorsAndThePictureSwitchesOnce) {
  Player().Teams().at("0")->formation = {{"Char_1", 0}};
  ASSERT_NE(Open(), nullptr);
  auto* empty = Editor()->deployCell[1]->emptyCharacterGroup.Get();
  ASSERT_TRUE(empty && empty->m_animator && empty->m_canvasGroup);
  StepSeconds(0.1);
  EXPECT_TRUE(empty->isActivated());
  EXPECT_FLOAT_EQ(empty->m_canvasGroup->alpha, 1);
  empty->Deactivate();
  EXPECT_FALSE(empty->m_canvasGroup->interactable);
  EXPECT_FALSE(empty->m_canvasGroup->blocksPointer);
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(empty->m_canvasGroup->alpha, 0);
  empty->Activate();
  StepSeconds(0.1);
  EXPECT_FLOAT_EQ(empty->m_canvasGroup->alpha, 1);

  auto* icon = Editor()->deployCell[0]->charDeployContent->m_charIcon.Get();
  ASSERT_TRUE(icon && icon->m_animator);
  ASSERT_TRUE(icon->isActivated());
  const bool blocking = icon->m_canvasGroup->blocksPointer;
  icon->m_animator->SetBool("isActive", false);
  icon->Activate();
  EXPECT_FALSE(icon->m_animator->GetBool("isActive"));
  icon->ForceActivate();
  EXPECT_TRUE(icon->m_animator->GetBool("isActive"));
  EXPECT_EQ(icon->m_canvasGroup->blocksPointer, blocking);
}

// The open team list lights the name of the team shown; choosing another lights that one.
TEST_F(TeamTest, TheTeamListLightsTheChosenTeam) {
  ASSERT_NE(Open(), nullptr);
  auto* dropDown = Editor()->ddTeam.Get();
  auto items = [&] {
    std::vector<TD_DropDownTeamItem*> found;
    if (dropDown->List()) found = dropDown->List()->GetComponentsInChildren<TD_DropDownTeamItem>();
    return found;
  };
  dropDown->Show();
  StepSeconds(0.2);
  ASSERT_EQ(items().size(), 5u);
  EXPECT_EQ(items()[0]->txtLabel->color, items()[0]->cSelected);
  EXPECT_EQ(items()[1]->txtLabel->color, items()[1]->cNormal);
  items()[2]->GetNode()->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
  StepSeconds(0.2);
  EXPECT_EQ(Editor()->curTeamIndex, 2);
  dropDown->Show();
  StepSeconds(0.2);
  ASSERT_EQ(items().size(), 5u);
  EXPECT_EQ(items()[2]->txtLabel->color, items()[2]->cSelected);
  EXPECT_EQ(items()[0]->txtLabel->color, items()[0]->cNormal);
  // The slot filler lists names in order.
  auto* slots = dropDown->GetNode()->GetComponent<TD_TeamSlotDropDown>();
  ASSERT_NE(slots, nullptr);
  slots->TeamSlotSetup({"Alpha", "Beta"});
  EXPECT_EQ(dropDown->options, (std::vector<std::string>{"Alpha", "Beta"}));
}

// Over the game's asset manager: the two atlases the cells and the picker draw from are loaded with the page.
class TeamWithAssets : public TeamTest {
 protected:
  TeamWithAssets() { gameAssets = true; }
};

TEST_F(TeamWithAssets, ThePageLoadsTheAtlasesOfItsCellsAndPicker) {
  ASSERT_NE(Open(), nullptr);
  auto* assets = AssetManager::Instance();
  ASSERT_NE(assets, nullptr);
  EXPECT_TRUE(assets->spriteAtlasDict.contains(assets->characterGeneralAtlasName));
  EXPECT_TRUE(assets->spriteAtlasDict.contains(assets->gearSpriteAtlasName));
}

// The picker's cells wait for the inventory's atlas, which holds their rarity frames, before they are shown.
TEST_F(TeamWithAssets, ThePickerLoadsTheRarityFramesAtlasBeforeItsCellsShow) {
  ASSERT_NE(Open(), nullptr);
  auto* assets = AssetManager::Instance();
  ASSERT_NE(assets, nullptr);
  assets->spriteAtlasDict.erase(std::string(InventoryUtils::RarityFrameAtlas));
  Editor()->EnableSelectPanel(0);
  ASSERT_TRUE(StepUntil([&] { return Picker() && Picker()->GetNode()->ActiveInHierarchy(); }));
  EXPECT_TRUE(assets->spriteAtlasDict.contains(std::string(InventoryUtils::RarityFrameAtlas)));
}

// A stored team's entries that no cell can show leave the working copy: a character the player does not own,
// a second entry on a taken position and a position outside 0..5.
TEST_F(TeamTest, EntriesNoCellCanShowAreLeftOutOfTheWorkingTeam) {
  Player().Teams().at("0")->formation = {{"Char_1", 0}, {"Char_4", 1}, {"Char_2", 0}, {"Char_2", 7}, {"Char_3", 3}};
  Open();
  const auto& formation = Editor()->GetCurTeam()->formation;
  ASSERT_EQ(formation.size(), 2u);
  EXPECT_EQ(formation[0].characterId, "Char_1");
  EXPECT_EQ(formation[1].characterId, "Char_3");
  EXPECT_EQ(formation[1].position, 3);
  EXPECT_EQ(At(0), "Char_1");
  EXPECT_EQ(At(1), "");
  EXPECT_EQ(At(3), "Char_3");
}

TEST_F(TeamTest, PickerFillsSwapsAndEmptiesPositions) {
  Open();
  ASSERT_NE(Editor(), nullptr);
  Editor()->EnableSelectPanel(1);
  StepSeconds(1);
  ASSERT_NE(Picker(), nullptr);
  EXPECT_EQ(Picker()->charCellList.size(), 3u);
  // A locked cell only refuses, with the block sound; the others answer with the character click.
  std::vector<UiSound> sounds;
  ViewServices::Main().playSound = [&](UiSound sound) { sounds.push_back(sound); };
  Picker()->charCellList.at("Char_1")->isBlock = true;
  Pick("Char_1");
  EXPECT_EQ(sounds, std::vector<UiSound>{UiSound::Block});
  EXPECT_EQ(At(1), "");
  ASSERT_NE(Picker(), nullptr);
  Picker()->charCellList.at("Char_1")->isBlock = false;
  sounds.clear();
  Pick("Char_1");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), UiSound::ClickCharacter);
  EXPECT_EQ(At(1), "Char_1");
  Editor()->EnableSelectPanel(4);
  StepSeconds(0.5);
  Pick("Char_2");
  // The character standing on 4 chosen for 1: the two exchange positions.
  Editor()->EnableSelectPanel(1);
  StepSeconds(0.5);
  Pick("Char_2");
  EXPECT_EQ(At(1), "Char_2");
  EXPECT_EQ(At(4), "Char_1");
  // Choosing the character already on a position empties it.
  Editor()->EnableSelectPanel(4);
  StepSeconds(0.5);
  Pick("Char_1");
  EXPECT_EQ(At(4), "");
  const auto& formation = Editor()->GetCurTeam()->formation;
  ASSERT_EQ(formation.size(), 1u);
  EXPECT_EQ(formation[0].position, 1);
}

TEST_F(TeamTest, QuickSelectNumbersPicksAndPlacesThemOnConfirm) {
  Open();
  Editor()->EnableSelectPanel(3);
  StepSeconds(0.8);
  Pick("Char_3");
  Editor()->EnableMultiSelectPlanel();
  StepSeconds(0.8);
  auto* panel = Picker();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->quickSelectConfirmBtn->GetNode()->ActiveSelf());
  // Position 3 is booked by the character already there; the picks take 0 and 1.
  Pick("Char_2");
  Pick("Char_1");
  EXPECT_EQ(panel->charCellList.at("Char_2")->deployPos, 0);
  EXPECT_EQ(panel->charCellList.at("Char_1")->deployPos, 1);
  panel->quickSelectConfirmBtn->Press();
  StepSeconds(0.3);
  EXPECT_EQ(At(0), "Char_2");
  EXPECT_EQ(At(1), "Char_1");
  EXPECT_EQ(At(3), "Char_3");
  EXPECT_FALSE(panel->GetNode()->ActiveSelf());
}

TEST_F(TeamTest, DragExchangesCharactersAndGearStaysWithPositions) {
  auto* team = Player().Teams().at("0").get();
  team->formation = {{"Char_1", 0}, {"Char_2", 2}};
  const std::string gearId = Player().Gears().begin()->second->instanceId;
  team->equippedGearList = {{0, gearId, Player().Gears().begin()->second->gearType}};
  Open();
  auto& cells = Editor()->deployCell;
  EXPECT_NE(cells[0]->gearGroup->gearCellList[size_t(Player().Gears().begin()->second->gearType)]->gearData, nullptr);
  // The drag of position 0's card dropped on position 2.
  cells[2]->Swap(cells[0].Get());
  Editor()->OnEndDragCharacter();
  EXPECT_EQ(At(0), "Char_2");
  EXPECT_EQ(At(2), "Char_1");
  ASSERT_EQ(Editor()->GetCurTeam()->equippedGearList.size(), 1u);
  EXPECT_EQ(Editor()->GetCurTeam()->equippedGearList[0].pos, 0);
  // Back saves the changed team at the backend.
  Editor()->EnableSelectPanel(5);
  StepSeconds(0.8);
  ViewController::GetStaticView<TeamDeploy_View_V2>(ViewIdentifier::TeamDeployView_V2)->BackButtonClick();
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2); }));
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::TD_CharacterSelectPanel));
  EXPECT_EQ(gameFlow->SelectCharResponse, nullptr);
  auto reply = Await(client->GetPlayerDataAZ({"team"}));
  ASSERT_TRUE(reply);
  const auto saved = Player().Teams().at("0");
  ASSERT_EQ(saved->formation.size(), 2u);
  EXPECT_EQ(saved->formation[0].characterId, "Char_2");
  EXPECT_EQ(saved->formation[0].position, 0);
}

// The back button saves without covering the page, so the player can still move a character while the save is
// on its way: the team the player state keeps is the one the services took, not the page's later edit.
TEST_F(TeamTest, AnEditMadeWhileTheTeamIsBeingSavedStaysOutOfTheStoredTeam) {
  Player().Teams().at("0")->formation = {{"Char_1", 0}, {"Char_2", 2}};
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  auto& cells = Editor()->deployCell;
  cells[2]->Swap(cells[0].Get());
  Editor()->OnEndDragCharacter();
  page->BackButtonClick();
  ASSERT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
  cells[1]->Swap(cells[0].Get());
  Editor()->OnEndDragCharacter();
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2); }));
  const auto kept = Player().Teams().at("0")->formation;
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].characterId, "Char_2");
  EXPECT_EQ(kept[0].position, 0);
  ASSERT_TRUE(Await(client->GetPlayerDataAZ({"team"})));
  const auto& fresh = Player().Teams().at("0")->formation;
  ASSERT_EQ(fresh.size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(fresh[i].characterId, kept[i].characterId);
    EXPECT_EQ(fresh[i].position, kept[i].position);
  }
}

// A carried card keeps its size and stays under the finger wherever it is carried, at any window size (the
// card stretches over its cell, the drag area over the whole editor); dropped, it fills its cell again.
TEST_F(TeamTest, ACarriedCardKeepsItsSizeUnderTheFingerAndFillsItsCellWhenDropped) {
  Player().Teams().at("0")->formation = {{"Char_1", 0}, {"Char_2", 2}};
  for (const engine::Vector2 window : {engine::Vector2{1280, 720}, engine::Vector2{1920, 1080}}) {
    SCOPED_TRACE(window.x);
    engine::ui::UiSystem::Main().SetScreenSize(window);
    ASSERT_NE(Open(), nullptr);
    auto& cells = Editor()->deployCell;
    auto* content = cells[0]->charDeployContent->GetNode();
    auto* handle = cells[0]->charDeployContent->dragDeployBtn.Get();
    ASSERT_NE(handle, nullptr);
    const engine::ui::UiRect inCell = OnScreen(content);
    engine::ui::PointerEvent event;
    event.dragging = true;
    event.position = inCell.Center();
    event.dragged = handle->GetNode();
    handle->OnBeginDrag(event);
    const engine::Vector2 over = OnScreen(cells[4]->GetNode()).Center();
    event.position = over;
    handle->OnDrag(event);
    StepSeconds(0.1);
    const engine::ui::UiRect carried = OnScreen(content);
    EXPECT_NEAR(carried.size.x, inCell.size.x, 1);
    EXPECT_NEAR(carried.size.y, inCell.size.y, 1);
    EXPECT_NEAR(carried.Center().x, over.x, 1);
    EXPECT_NEAR(carried.Center().y, over.y, 1);
    handle->OnEndDrag(event);
    StepSeconds(0.1);
    const engine::ui::UiRect back = OnScreen(content);
    EXPECT_NEAR(back.min.x, inCell.min.x, 1);
    EXPECT_NEAR(back.min.y, inCell.min.y, 1);
    EXPECT_NEAR(back.size.x, inCell.size.x, 1);
    ViewController::CloseStaticView(ViewIdentifier::TeamDeployView_V2);
    StepSeconds(0.5);
  }
  engine::ui::UiSystem::Main().SetScreenSize(windowSize);
}

// A card carried by the finger lands on the cell under the finger, on the line-up and on the affiliation content
// alike (the affiliation strip's buttons lie under the finger while the card is carried); the cells' dims are out
// before the drag, on while it lasts and out again after it.
TEST_F(TeamTest, AFingerDragLandsTheCardOnTheCellUnderItOnEveryDraggableContent) {
  using Type = TeamDeployCellContentType;
  for (const Type type : {Type::LineUp, Type::Affiliation}) {
    SCOPED_TRACE(static_cast<int>(type));
    Player().Teams().at("0")->formation = {{"Char_1", 0}, {"Char_2", 4}};
    ASSERT_NE(Open(), nullptr);
    Editor()->deployContentTab->SwitchCellContent(static_cast<int>(type));
    StepSeconds(0.3);
    auto& cells = Editor()->deployCell;
    auto dimmed = [&](int pos) {
      return cells[size_t(pos)]->dimContentImg->_dimgImg->IsEnabled() ||
             cells[size_t(pos)]->dimAllImg->_dimgImg->IsEnabled();
    };
    EXPECT_FALSE(dimmed(0) || dimmed(4));
    auto& input = engine::ui::EventSystem::Main();
    const glm::vec2 from = OnScreen(cells[0]->charDeployContent->GetNode()).Center();
    const glm::vec2 to = OnScreen(cells[4]->GetNode()).Center();
    input.Push({engine::InputKind::PointerMove, from});
    input.Push({engine::InputKind::PointerDown, from});
    Step();
    for (int i = 1; i <= 10; ++i) {
      input.Push({engine::InputKind::PointerMove, from + (to - from) * (float(i) / 10)});
      Step();
    }
    EXPECT_TRUE(dimmed(0) && dimmed(4));
    input.Push({engine::InputKind::PointerUp, to});
    Step();
    StepSeconds(0.2);
    EXPECT_EQ(At(0), "Char_2");
    EXPECT_EQ(At(4), "Char_1");
    EXPECT_FALSE(dimmed(0) || dimmed(4));
    ViewController::CloseStaticView(ViewIdentifier::TeamDeployView_V2);
    StepSeconds(0.5);
  }
}

// A cell shows its character's break bar with the shared tenacity pictures (a cell per colour and the emblem
// with the break count) and the shared glowing rarity badge; a drag moves both with the character.
TEST_F(TeamTest, CellsShowTheirCharactersBreakBarRarityAndLevelAndADragMovesThem) {
  Player().Teams().at("0")->formation = {{"Char_1", 0}, {"Char_3", 2}};
  Open();
  auto& cells = Editor()->deployCell;
  auto colours = [&](int pos) {
    std::vector<Ulmar::Korvex::PlayfabConstants::ForceColor> shown;
    for (CharacterTenacityCell* cell : cells[size_t(pos)]->tenacityV2Control->ShownCells()) {
      EXPECT_TRUE(cell->tenacityImg->GetSprite());
      for (const auto& [colour, held] : cells[size_t(pos)]->tenacityV2Control->tenacityCellDict) {
        if (held.Get() == cell) shown.push_back(colour);
      }
    }
    return shown;
  };
  auto count = [&](int pos) { return cells[size_t(pos)]->tenacityV2GroupController->txtTenacityCount->Text(); };
  using FC = Ulmar::Korvex::PlayfabConstants::ForceColor;
  EXPECT_EQ(cells[0]->tenacityV2Control->ShownCells().size(), 3u);
  EXPECT_EQ(colours(2), (std::vector<FC>{FC::Green, FC::Purple}));
  EXPECT_EQ(count(0), "3");
  EXPECT_EQ(count(2), "2");
  cells[2]->Swap(cells[0].Get());
  Editor()->OnEndDragCharacter();
  EXPECT_EQ(colours(0), (std::vector<FC>{FC::Green, FC::Purple}));
  // The row makes new cells at each set-up; the three of the earlier character stay hidden.
  EXPECT_EQ(cells[0]->tenacityV2Control->tenacityCell.size(), 5u);
  EXPECT_EQ(cells[0]->tenacityV2Control->ShownCells().size(), 2u);
  EXPECT_EQ(cells[2]->tenacityV2Control->ShownCells().size(), 3u);
  EXPECT_EQ(count(0), "2");
  EXPECT_EQ(count(2), "3");
  const auto badge = [&](int pos) {
    return CharacterSharedAssets::Shared().GetCharacterRaritySprite(cells[size_t(pos)]->characterData()->rarity(), true,
                                                                    true);
  };
  EXPECT_EQ(cells[0]->imgRarity->sprite, badge(0));
  EXPECT_EQ(cells[2]->imgRarity->sprite, badge(2));
  // The card: rarity bars tinted and both rarity frames framed from the shared rarity asset, the level as the
  // player's.
  auto* card = cells[0]->charDeployContent.Get();
  const auto rarity = cells[0]->characterData()->rarity();
  ASSERT_EQ(card->rairtyImg.size(), 2u);
  for (const auto& image : card->rairtyImg)
    EXPECT_EQ(image->color, RaritySharedAssets::Shared().GetRarityColor(rarity));
  EXPECT_EQ(card->rarityGlow->sprite, RaritySharedAssets::Shared().GetRaritySprite(rarity));
  EXPECT_EQ(card->imgAffinityRarityGlow->sprite, RaritySharedAssets::Shared().GetRaritySprite(rarity));
  EXPECT_EQ(card->lvText->Text(), "<size=28>.<color=#FF5608>LV</color></size>" + std::to_string(Player().Lv()));

  // A card dropped on an empty position: the highlight that lit the empty cell under the drag goes at its end.
  cells[1]->ToggleHightLight(true);
  ASSERT_TRUE(cells[1]->highlight->ActiveSelf());
  cells[1]->Swap(cells[0].Get());
  Editor()->OnEndDragCharacter();
  EXPECT_EQ(At(1), "Char_3");
  EXPECT_FALSE(cells[1]->highlight->ActiveSelf());
}

TEST_F(TeamTest, PresetTeammateIsLockedAndJoinsAStoredTeamThatLacksIt) {
  Wins({"MQ_0_1_1", "MQ_0_1_2", "MQ_9_1_1", "MQ_9_1_2", "MQ_9_1_3", "MQ_9_1_4"});
  // A stored preset team that left the preset position empty.
  auto stored = std::make_shared<Team>();
  stored->teamId = "MQ_9_2_1_presetTeam";
  stored->formation = {{"Char_1", 0}};
  Player().Teams().insert_or_assign(stored->teamId, stored);
  Open(Stage("MQ_9_2_1"));
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Editor()->overrideTeammate);
  EXPECT_FALSE(Editor()->ddTeam->GetNode()->ActiveSelf());
  // The chooser's caption goes with it.
  engine::Node* caption = Editor()->ddTeam->GetNode()->Find("TeamCaption");
  ASSERT_NE(caption, nullptr);
  EXPECT_FALSE(caption->ActiveInHierarchy());
  auto& preset = Editor()->deployCell[1];
  EXPECT_EQ(At(1), "Char_4");
  EXPECT_TRUE(preset->isOverride);
  // The lock marks cells that cannot be swapped once a drag has begun; at its end the preset teammate's cell keeps
  // its lock and the player's own cells show none.
  ASSERT_TRUE(preset->LockImage);
  EXPECT_FALSE(preset->LockImage->ActiveSelf());
  Editor()->OnDragCharacter();
  EXPECT_TRUE(preset->LockImage->ActiveSelf());
  EXPECT_FALSE(Editor()->deployCell[0]->LockImage->ActiveSelf());
  Editor()->OnEndDragCharacter();
  EXPECT_TRUE(preset->LockImage->ActiveSelf());
  EXPECT_FALSE(Editor()->deployCell[0]->LockImage->ActiveSelf());
  EXPECT_FALSE(preset->gearGroup->GetNode()->ActiveSelf());
  // The preset teammate is in the team that a launch without edits sends.
  const auto& formation = Editor()->GetCurTeam()->formation;
  EXPECT_TRUE(std::any_of(formation.begin(), formation.end(), [](const Team::Formation& entry) {
    return entry.characterId == "Char_4" && entry.position == 1;
  }));
  // Its cell takes no tap.
  engine::ui::PointerEvent tap;
  tap.eligibleForClick = true;
  preset->OnPointerClick(tap);
  StepSeconds(0.8);
  EXPECT_EQ(Picker(), nullptr);
}

// A stored preset team is brought in line with the stage's presets before it is shown: the player's copy of a
// preset character moves onto the preset position (whoever stood there takes the copy's old place, gear stays with
// the positions); another character on a preset position leaves with that position's gear; a team naming one
// character twice is ignored for the presets alone.
TEST_F(TeamTest, AStoredPresetTeamIsBroughtInLineWithTheStagesPresets) {
  ASSERT_GE(Player().Gears().size(), 2u);
  auto gear = Player().Gears().begin();
  const auto first = *gear->second;
  const auto second = *(++gear)->second;
  struct Case {
    const char* name;
    std::vector<Team::Formation> stored;
    std::vector<Team::GearEquipped> gears;
    std::vector<std::pair<std::string, int>> formation;  // after set-up, in list order
    std::vector<int> gearPositions;                      // after set-up, in list order
    std::array<const char*, 6> cells;
  };
  const std::vector<Case> cases = {
      {"copy elsewhere",
       {{"Char_4", 3}, {"Char_2", 1}},
       {{1, first.instanceId, first.gearType}, {3, second.instanceId, second.gearType}},
       {{"Char_4", 1}, {"Char_2", 3}},
       {1, 3},
       {"", "Char_4", "", "Char_2", "", ""}},
      {"another on the preset position",
       {{"Char_1", 0}, {"Char_2", 1}},
       {{1, first.instanceId, first.gearType}, {0, second.instanceId, second.gearType}},
       {{"Char_1", 0}, {"Char_4", 1}},
       {0},
       {"Char_1", "Char_4", "", "", "", ""}},
      {"one character twice",
       {{"Char_1", 0}, {"Char_1", 2}},
       {{0, first.instanceId, first.gearType}},
       {{"Char_4", 1}},
       {},
       {"", "Char_4", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stored = std::make_shared<Team>();
    stored->teamId = "MQ_9_2_1_presetTeam";
    stored->formation = c.stored;
    stored->equippedGearList = c.gears;
    Player().Teams().insert_or_assign(stored->teamId, stored);
    Open(Stage("MQ_9_2_1"));
    ASSERT_NE(Editor(), nullptr);
    const auto& team = *Editor()->GetCurTeam();
    std::vector<std::pair<std::string, int>> formation;
    for (const auto& entry : team.formation) formation.emplace_back(entry.characterId, entry.position);
    EXPECT_EQ(formation, c.formation);
    std::vector<int> gearPositions;
    for (const auto& entry : team.equippedGearList) gearPositions.push_back(entry.pos);
    EXPECT_EQ(gearPositions, c.gearPositions);
    for (int pos = 0; pos < 6; ++pos) EXPECT_EQ(At(pos), c.cells[size_t(pos)]) << "position " << pos;
    EXPECT_TRUE(Editor()->deployCell[1]->isOverride);
    // The stored team itself is left as it was: only a launch or the back button saves.
    EXPECT_EQ(Player().Teams().at("MQ_9_2_1_presetTeam")->formation.size(), c.stored.size());
    ViewController::CloseStaticView(ViewIdentifier::TeamDeployView_V2);
    ASSERT_TRUE(StepUntil([] { return !TD_CharTeamDeployManager::instance; }));
  }
}

// A stored preset team's entry whose character has no static record is skipped, with a line in the error log.
TEST_F(TeamTest, AStoredPresetEntryWithoutAStaticRecordIsSkippedWithAnError) {
  auto stored = std::make_shared<Team>();
  stored->teamId = "MQ_9_2_1_presetTeam";
  stored->formation = {{"Char_1", 0}, {"Char_999", 5}};
  Player().Teams().insert_or_assign(stored->teamId, stored);
  engine::LogCapture log;
  Open(Stage("MQ_9_2_1"));
  ASSERT_NE(Editor(), nullptr);
  const auto& records = log.Records();
  EXPECT_EQ(std::count_if(records.begin(), records.end(),
                          [](const engine::LogRecord& record) {
                            return record.level == engine::LogLevel::Error && record.text == "Can't find Char_999";
                          }),
            1);
  EXPECT_EQ(At(0), "Char_1");
  EXPECT_EQ(At(5), "");
}

// The picker lists a stage's preset teammates first, each put in front in turn (so in reverse order): an owned one
// with the player's own model, one the player lacks from its static record; an id without a static record is left
// out with a line in the error log. The others keep the order of the index.
TEST_F(TeamTest, ThePickerPutsPresetTeammatesFirstAndSkipsOneWithoutARecord) {
  Open();
  Editor()->EnableSelectPanel(0);
  StepSeconds(0.8);
  ASSERT_NE(Picker(), nullptr);
  std::vector<std::shared_ptr<Data::CharacterData>> characters;
  for (const auto& [id, model] : QvGameDataManager::Instance()->gameCharData) characters.push_back(model);
  std::vector<std::string> index;
  for (const auto& model : characters) index.push_back(model->staticID());
  ASSERT_TRUE(std::find(index.begin(), index.end(), "Char_2") != index.end());
  ASSERT_TRUE(std::find(index.begin(), index.end(), "Char_4") == index.end());
  CharSelectPanelPopupData data;
  data.presetTeammates = {"Char_2", "Char_999", "Char_4"};
  engine::LogCapture log;
  Picker()->SetUpUnownedCharacters(characters, data);
  std::vector<std::string> listed;
  for (const auto& model : characters) listed.push_back(model->staticID());
  std::vector<std::string> expected = {"Char_4", "Char_2"};
  for (const auto& id : index) {
    if (id != "Char_2") expected.push_back(id);
  }
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(characters[1], QvGameDataManager::Instance()->gameCharData.at("Char_2"));
  const auto& records = log.Records();
  EXPECT_EQ(std::count_if(records.begin(), records.end(),
                          [](const engine::LogRecord& record) {
                            return record.level == engine::LogLevel::Error && record.text == "Can't find Char_999";
                          }),
            1);
}

TEST_F(TeamTest, LaunchEntersTheStageAndOpensTheBattle) {
  Wins({"MQ_0_1_1", "MQ_0_1_2"});
  Player().Teams().at("0")->formation = {{"Char_1", 0}, {"Char_2", 4}};
  auto* page = Open(Stage("MQ_9_1_1"));
  ASSERT_NE(page, nullptr);
  page->launchBtn->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View); }));
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
  ASSERT_TRUE(Player().curDungeon);
  EXPECT_EQ(Player().curDungeon->dungeonId, "MQ_9_1_1");
}

// A character's hit points keep their fraction (the player's level scales them by 1.06 a level): the team sheet
// shows the whole part of the total with the position's gear, as the gear page does.
TEST_F(TeamTest, AFractionalHpReadsOnTheTeamSheetAsOnTheGearPage) {
  using PC = Ulmar::Korvex::PlayfabConstants;
  Player().Exp() = 8000;  // level 7
  auto model = QvGameDataManager::Instance()->gameCharData.at("Char_1");
  const float hp = model->hp();
  ASSERT_GT(hp - std::floor(hp), 0.5f) << hp;  // a fraction that rounding up or to the nearest would change
  std::string sword;
  for (const auto& [id, gear] : Player().Gears()) {
    if (gear->gearType == PC::GearType::sword) sword = id;
  }
  ASSERT_FALSE(sword.empty());
  auto* team = Player().Teams().at("0").get();
  team->formation = {{"Char_1", 0}};
  team->equippedGearList = {{0, sword, PC::GearType::sword}};
  ASSERT_NE(Open(), nullptr);
  const auto gearPage =
      GearUtils::UpdateModifedStats(GearUtils::GetAllGearStatsValue({Player().Gears().at(sword)}), hp, model->defend(),
                                    model->attack(), model->speed(), model->critChance(), model->critDmg());
  const std::string whole = std::to_string(static_cast<long>(gearPage.mHp));
  auto* sheet = Editor()->deployCell[0]->charDeployContent->statsGroup.Get();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->hpStatsText->Text(), whole);
}

// What the position's gear adds is rounded up on the team sheet, while the total beside it is the whole part.
TEST_F(TeamTest, TheTeamSheetRoundsTheGearsBonusUpAndItsTotalDown) {
  using PC = Ulmar::Korvex::PlayfabConstants;
  Player().Exp() = 8000;  // level 7
  auto model = QvGameDataManager::Instance()->gameCharData.at("Char_1");
  auto gear = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>(*Player().Gears().begin()->second);
  gear->instanceId = "sheet-hp-gear";
  gear->mainStats = PC::GearStatsType::hpP;
  gear->subStats.clear();
  gear->lv = 1;
  Player().Gears().insert_or_assign(gear->instanceId, gear);
  const float bonus = model->hp() * gear->GetGearMainStatsVal();
  ASSERT_GT(bonus - std::floor(bonus), 0.01f) << bonus;
  ASSERT_LT(bonus - std::floor(bonus), 0.99f) << bonus;
  auto* team = Player().Teams().at("0").get();
  team->formation = {{"Char_1", 0}};
  team->equippedGearList = {{0, gear->instanceId, gear->gearType}};
  ASSERT_NE(Open(), nullptr);
  auto* sheet = Editor()->deployCell[0]->charDeployContent->statsGroup.Get();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->add_hpStatsText->Text(), "\u25B2 " + std::to_string(static_cast<long>(std::ceil(bonus))));
  EXPECT_EQ(sheet->hpStatsText->Text(), std::to_string(static_cast<long>(std::floor(model->hp() + bonus))));
}

// The director reports the outcome and opens its result only when asked: an outcome without a result is
// reported and shows nothing; with a caller's result action the result's next button runs that action.
TEST_F(TeamTest, TheBattlesOutcomeIsReportedAndItsResultShownOnlyWhenAskedWithTheCallersAction) {
  Wins({"MQ_0_1_1", "MQ_0_1_2"});
  Player().Teams().at("0")->formation = {{"Char_1", 0}, {"Char_2", 4}};
  auto* page = Open(Stage("MQ_9_1_1"));
  ASSERT_NE(page, nullptr);
  page->launchBtn->Press();
  ASSERT_TRUE(StepUntil([] { return BattleManager::instance() && BattleManager::instance()->gameStarted; }));
  BattleManager* director = BattleManager::instance();
  int reported = 0;
  client->OnFinishDungeonSuccess.Add(
      engine::Detached([&](const std::string&, const FinishDungeonResponse&) { ++reported; }));
  auto resultShown = [] { return ViewController::IsPopupViewExist(ViewIdentifier::BattleResult_View_V2); };

  (void)director->OnDungeonFinish(true, false);
  ASSERT_TRUE(StepUntil([&] { return reported == 1; }));
  StepSeconds(0.5);
  EXPECT_FALSE(resultShown());

  int ownAction = 0;
  director->overrideBattleResultAction = [&] { ++ownAction; };
  ASSERT_TRUE(Await(client->EnterDungeon("MQ_9_1_1", nullptr)));
  (void)director->OnDungeonFinish(true, true);
  ASSERT_TRUE(StepUntil(resultShown));
  auto* result = ViewController::GetPopupView<BattleResult_View_V2>(ViewIdentifier::BattleResult_View_V2);
  ASSERT_NE(result, nullptr);
  StepSeconds(1);
  result->btnNext->Press();
  EXPECT_EQ(ownAction, 1);
}

// The launch covers the page with the loading page while it saves the team and enters the stage; a back key
// pressed then must not take the page away under it, or the battle never opens and the loading page stays up
// over the lobby, taking every touch.
TEST_F(TeamTest, TheBackKeyWhileTheLaunchLoadsIsIgnored) {
  Wins({"MQ_0_1_1", "MQ_0_1_2"});
  Player().Teams().at("0")->formation = {{"Char_1", 0}, {"Char_2", 4}};
  auto* page = Open(Stage("MQ_9_1_1"));
  ASSERT_NE(page, nullptr);
  page->launchBtn->Press();
  ASSERT_TRUE(loading->isShowing());
  for (auto kind : {engine::InputKind::KeyDown, engine::InputKind::KeyUp}) {
    engine::InputEvent key;
    key.kind = kind;
    key.key = "Escape";
    engine::ui::EventSystem::Main().Handle(key);
  }
  ASSERT_TRUE(StepUntil([] { return ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View); }));
  EXPECT_TRUE(StepUntil([this] { return !loading->isShowing(); }));
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
}

TEST_F(TeamTest, EmptyFormationLaunchesNothing) {
  Wins({"MQ_0_1_1", "MQ_0_1_2"});
  auto* page = Open(Stage("MQ_9_1_1"));
  ASSERT_NE(page, nullptr);
  page->launchBtn->Press();
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
  EXPECT_EQ(loading->currentLoadingMode, LoadingLayer::LoadingMode::None);
}

TEST_F(TeamTest, TabsShowSupportSlotsMythosIsComingSoonAndStatsDimsTheRest) {
  Player().Teams().at("0")->formation = {{"Char_1", 0}, {"Char_2", 4}};
  Open();
  auto* tabs = Editor()->deployContentTab.Get();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->tabBtns.size(), 5u);
  auto tab = [&](size_t index) { tabs->tabBtns[index]->btnBottomButton->Press(); };
  auto lit = [&](size_t index) { return tabs->tabBtns[index]->currentState == GeneralBottomButton::State::Hightlight; };
  auto* content = Editor()->deployCell[0]->charDeployContent.Get();
  // The first tab was pressed for the page, and the stats button's press light is out.
  EXPECT_EQ(Editor()->curContentType, TeamDeployCellContentType::LineUp);
  EXPECT_TRUE(lit(0));
  EXPECT_FALSE(tabs->statsToggle->targetGraphic->IsEnabled());
  tab(3);
  EXPECT_TRUE(lit(3));
  EXPECT_FALSE(lit(0));
  EXPECT_EQ(Editor()->curContentType, TeamDeployCellContentType::Suppoprt);
  EXPECT_TRUE(content->supportGroup->GetNode()->ActiveSelf());
  EXPECT_FALSE(content->allifiationGroup->GetNode()->ActiveSelf());
  // A tap on a cell under the Support tab opens no picker.
  engine::ui::PointerEvent tap;
  tap.eligibleForClick = true;
  Editor()->deployCell[0]->OnPointerClick(tap);
  StepSeconds(0.5);
  EXPECT_EQ(Picker(), nullptr);
  // The Mythos tab answers coming soon and leaves the cells as they were.
  tab(4);
  StepSeconds(0.5);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::ComingSoon_PopupView_V2));
  EXPECT_EQ(Editor()->curContentType, TeamDeployCellContentType::Suppoprt);
  EXPECT_TRUE(content->supportGroup->GetNode()->ActiveSelf());
  EXPECT_TRUE(lit(3));
  EXPECT_FALSE(lit(4));
  ViewController::ClosePopupView(ViewIdentifier::ComingSoon_PopupView_V2);
  StepSeconds(0.5);
  // Stats lays the overlay and the dim, and lifts its button above the dim on a canvas of its own; a second
  // press returns to the tab underneath and takes the canvas away.
  auto* stats = tabs->statsToggle.Get();
  stats->Press();
  EXPECT_TRUE(tabs->isStatsOn);
  EXPECT_TRUE(tabs->goDimTopBgWithRaycastBlocker->ActiveSelf());
  EXPECT_TRUE(tabs->imgStatsActiveImg->GetNode()->ActiveSelf());
  EXPECT_TRUE(content->statsGroup->isActivated());
  auto* lifted = stats->GetNode()->GetComponent<engine::ui::Canvas>();
  ASSERT_NE(lifted, nullptr);
  EXPECT_TRUE(lifted->overrideSorting);
  EXPECT_EQ(lifted->sortingLayer, tabs->statsActiveLayerName);
  EXPECT_EQ(lifted->sortingOrder, 150);
  EXPECT_EQ(tabs->txtStats->color, tabs->txtStatsOnColor);
  stats->Press();
  StepSeconds(0.1);
  EXPECT_EQ(stats->GetNode()->GetComponent<engine::ui::Canvas>(), nullptr);
  EXPECT_EQ(tabs->txtStats->color, tabs->txtStatsOffColor);
  EXPECT_FALSE(tabs->imgStatsActiveImg->GetNode()->ActiveSelf());
  EXPECT_FALSE(tabs->goDimTopBgWithRaycastBlocker->ActiveSelf());
  EXPECT_FALSE(content->statsGroup->isActivated());
  EXPECT_EQ(Editor()->curContentType, TeamDeployCellContentType::Suppoprt);
  EXPECT_TRUE(content->supportGroup->GetNode()->ActiveSelf());

  // On the gear tab the overlay leaves each position's gear as it was and only takes its drag handle away until
  // it is off.
  tab(1);
  auto* gear = Editor()->deployCell[0]->gearGroup.Get();
  ASSERT_TRUE(gear->GetNode()->ActiveSelf());
  ASSERT_TRUE(gear->gearDragHandle);
  EXPECT_TRUE(gear->gearDragHandle->GetNode()->ActiveSelf());
  stats->Press();
  EXPECT_TRUE(gear->GetNode()->ActiveSelf());
  EXPECT_TRUE(gear->isActivated());
  EXPECT_FALSE(gear->gearDragHandle->GetNode()->ActiveSelf());
  stats->Press();
  EXPECT_TRUE(gear->gearDragHandle->GetNode()->ActiveSelf());
  EXPECT_EQ(Editor()->curContentType, TeamDeployCellContentType::Gear);
}

// Gear belongs to positions: a slot dragged onto the slot of its type at another position moves or exchanges
// that gear, a group dragged onto another group exchanges all four types, and each posts the whole list once.
TEST_F(TeamTest, GearDragsExchangeGearBetweenPositions) {
  using PC = Ulmar::Korvex::PlayfabConstants;
  std::map<PC::GearType, std::string> byType;
  for (const auto& [id, gear] : Player().Gears()) byType.try_emplace(gear->gearType, id);
  ASSERT_TRUE(byType.contains(PC::GearType::sword) && byType.contains(PC::GearType::wand));
  auto* team = Player().Teams().at("0").get();
  team->formation = {{"Char_1", 0}, {"Char_2", 2}};
  team->equippedGearList = {{1, byType[PC::GearType::sword], PC::GearType::sword},
                            {0, byType[PC::GearType::wand], PC::GearType::wand}};
  Open();
  Editor()->deployContentTab->SwitchCellContent(1);
  StepSeconds(0.3);
  auto& cells = Editor()->deployCell;
  auto slot = [&](int pos, PC::GearType type) {
    return cells[size_t(pos)]->gearGroup->gearCellList[size_t(type)].Get();
  };
  // The slot takes the taps, drags and drops; its cell is the visual a drag lifts.
  auto handle = [&](TD_CharGearCell* cell) {
    return cell->cellContainerParent->GetComponent<TD_CharGearCellDragHandle>();
  };
  auto gearAt = [&](int pos, PC::GearType type) {
    const auto* entry = Editor()->GetCurTeam()->GetGear(pos, type);
    return entry ? entry->gearInstanceId : std::string();
  };
  auto stored = [&](int pos, PC::GearType type) {
    EXPECT_TRUE(Await(client->GetPlayerDataAZ({"team"})));
    const auto* entry = Player().Teams().at("0")->GetGear(pos, type);
    return entry ? entry->gearInstanceId : std::string();
  };
  // The exchange is posted as it is dropped; a slow run is still waiting for its reply after a fixed time.
  auto storedBecomes = [&](int pos, PC::GearType type, const std::string& id) {
    return StepUntil([&] { return stored(pos, type) == id; });
  };
  // Where a node is drawn: a carried visual that is put back must stand where it stood before.
  auto placeOf = [](engine::Node* node) { return engine::ui::RectOf(node)->WorldCorners(); };
  auto drag = [&](TD_CharGearCell* from, TD_CharGearCell* onto) {
    engine::ui::PointerEvent event;
    event.dragging = true;
    event.dragged = handle(from)->GetNode();
    handle(from)->OnBeginDrag(event);
    if (!event.dragged) return false;
    handle(onto)->OnDrop(event);
    handle(from)->OnEndDrag(event);
    StepSeconds(0.5);
    return true;
  };

  // Position 1's sword onto position 4's empty sword slot: the sword moves. While it is carried, only the
  // sword slots stay lit; the others are dimmed. The lifted cells go back into their slots' own places.
  {
    const auto swordHome = placeOf(slot(1, PC::GearType::sword)->GetNode());
    const auto otherSwordHome = placeOf(slot(3, PC::GearType::sword)->GetNode());
    engine::ui::PointerEvent event;
    event.dragging = true;
    event.dragged = handle(slot(1, PC::GearType::sword))->GetNode();
    handle(slot(1, PC::GearType::sword))->OnBeginDrag(event);
    EXPECT_TRUE(slot(3, PC::GearType::sword)->hightlightImg->IsEnabled());
    EXPECT_FALSE(slot(3, PC::GearType::wand)->hightlightImg->IsEnabled());
    EXPECT_TRUE(slot(3, PC::GearType::wand)->dimImg->_dimgImg->IsEnabled());
    EXPECT_EQ(slot(3, PC::GearType::sword)->cellContainer->Parent(), Editor()->dragObjParent.Get());
    handle(slot(4, PC::GearType::sword))->OnDrop(event);
    handle(slot(1, PC::GearType::sword))->OnEndDrag(event);
    StepSeconds(0.5);
    EXPECT_EQ(slot(3, PC::GearType::sword)->cellContainer->Parent(),
              slot(3, PC::GearType::sword)->cellContainerParent.Get());
    EXPECT_FALSE(slot(3, PC::GearType::sword)->hightlightImg->IsEnabled());
    EXPECT_FALSE(slot(3, PC::GearType::wand)->dimImg->_dimgImg->IsEnabled());
    EXPECT_EQ(placeOf(slot(1, PC::GearType::sword)->GetNode()), swordHome);
    EXPECT_EQ(placeOf(slot(3, PC::GearType::sword)->GetNode()), otherSwordHome);
  }
  EXPECT_EQ(gearAt(4, PC::GearType::sword), byType[PC::GearType::sword]);
  EXPECT_EQ(gearAt(1, PC::GearType::sword), "");
  EXPECT_NE(slot(4, PC::GearType::sword)->gearData, nullptr);
  EXPECT_EQ(slot(1, PC::GearType::sword)->gearData, nullptr);
  // A type with gear shows its cell; an empty one hides it and shows its empty marker.
  EXPECT_TRUE(slot(4, PC::GearType::sword)->GetNode()->ActiveSelf());
  EXPECT_FALSE(cells[4]->gearGroup->goEmptys[0]->ActiveSelf());
  EXPECT_FALSE(slot(1, PC::GearType::sword)->GetNode()->ActiveSelf());
  EXPECT_TRUE(cells[1]->gearGroup->goEmptys[0]->ActiveSelf());
  EXPECT_TRUE(storedBecomes(4, PC::GearType::sword, byType[PC::GearType::sword]));

  // Onto a slot of another type: nothing changes and nothing is posted (a post would fail and show the
  // notice). An empty slot starts no drag.
  server->InjectFault({"EquipTeamGears"});
  EXPECT_TRUE(drag(slot(4, PC::GearType::sword), slot(0, PC::GearType::wand)));
  EXPECT_EQ(gearAt(4, PC::GearType::sword), byType[PC::GearType::sword]);
  EXPECT_FALSE(drag(slot(1, PC::GearType::sword), slot(4, PC::GearType::sword)));
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::General_PopupView_V2));
  server->ClearFaults();

  // The whole group of position 0 onto position 4's: the wand and the sword exchange positions, and the
  // carried group goes back to its own place.
  auto* groupHandle = cells[0]->gearGroup->gearDragHandle.Get();
  const auto groupHome = placeOf(groupHandle->dragObj.Get());
  engine::ui::PointerEvent event;
  event.dragging = true;
  event.dragged = groupHandle->GetNode();
  groupHandle->OnBeginDrag(event);
  cells[4]->gearGroup->OnPointerEnter(event);
  EXPECT_TRUE(cells[4]->gearGroup->hightLight->ActiveSelf());
  groupHandle->OnEndDrag(event);
  StepSeconds(0.5);
  EXPECT_EQ(gearAt(0, PC::GearType::sword), byType[PC::GearType::sword]);
  EXPECT_EQ(gearAt(4, PC::GearType::wand), byType[PC::GearType::wand]);
  EXPECT_EQ(gearAt(0, PC::GearType::wand), "");
  EXPECT_FALSE(cells[4]->gearGroup->hightLight->ActiveSelf());
  EXPECT_EQ(placeOf(groupHandle->dragObj.Get()), groupHome);
  EXPECT_TRUE(storedBecomes(0, PC::GearType::sword, byType[PC::GearType::sword]));
  EXPECT_TRUE(storedBecomes(4, PC::GearType::wand, byType[PC::GearType::wand]));
}

TEST_F(TeamTest, GearOfOneIdSharesABorderColourRankedById) {
  using PC = Ulmar::Korvex::PlayfabConstants;
  Open();
  auto* group = Editor()->deployCell[0]->gearGroup.Get();
  auto gear = [&](const std::string& instance, const std::string& id, PC::GearType type) {
    auto made = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>();
    made->instanceId = instance;
    made->gearId = id;
    made->gearType = type;
    Player().Gears().insert_or_assign(instance, made);
  };
  gear("t-a", "G0200", PC::GearType::sword);
  gear("t-b", "G0200", PC::GearType::chalice);
  std::vector<Team::GearEquipped> entries = {{0, "t-a", PC::GearType::sword}, {0, "t-b", PC::GearType::chalice}};
  auto colours = group->GetGearSetColorList(entries);
  EXPECT_EQ(colours.at(PC::GearType::sword), group->cFirstSet);
  EXPECT_EQ(colours.at(PC::GearType::chalice), group->cFirstSet);
  // A gear whose id sorts first takes the first colour; the other two the second. Gear not owned gets none.
  gear("t-c", "G0100", PC::GearType::wand);
  entries.push_back({0, "t-c", PC::GearType::wand});
  entries.push_back({0, "not-owned", PC::GearType::coins});
  colours = group->GetGearSetColorList(entries);
  EXPECT_EQ(colours.at(PC::GearType::wand), group->cFirstSet);
  EXPECT_EQ(colours.at(PC::GearType::sword), group->cSecondSet);
  EXPECT_FALSE(colours.contains(PC::GearType::coins));
}

// A slot wears its gear's rarity: R blue, SR violet, SSR yellow, UR and EX orange, any other tier green. An
// emptied slot shows none of the rarity look.
TEST_F(TeamTest, GearSlotsShowTheirGearsRarity) {
  using PC = Ulmar::Korvex::PlayfabConstants;
  Open();
  Editor()->deployContentTab->SwitchCellContent(1);
  StepSeconds(0.3);
  TD_CharGearCell* slot = Editor()->deployCell[0]->gearGroup->gearCellList[0].Get();
  ASSERT_TRUE(slot->imgItemBg && slot->imgItemBg2 && slot->imgRarity);
  const auto& rarities = RaritySharedAssets::Shared();
  const struct {
    PC::Rarity rarity;
    const std::string& frame;
    engine::Color bg, bg2;
  } table[] = {
      {PC::Rarity::R, rarities.sRarityBlue, rarities.cRarityBlueBg, rarities.cRarityBlueBg2},
      {PC::Rarity::SR, rarities.sRarityViolet, rarities.cRarityVioletBg, rarities.cRarityVioletBg2},
      {PC::Rarity::SSR, rarities.sRarityYellow, rarities.cRarityYellowBg, rarities.cRarityYellowBg2},
      {PC::Rarity::UR, rarities.sRarityOrange, rarities.cRarityOrangeBg, rarities.cRarityOrangeBg2},
      {PC::Rarity::EX, rarities.sRarityOrange, rarities.cRarityOrangeBg, rarities.cRarityOrangeBg2},
      {PC::Rarity::N, rarities.sRarityGreen, rarities.cRarityGreenBg, rarities.cRarityGreenBg2},
  };
  for (const auto& row : table) {
    auto gear = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>();
    gear->instanceId = "rarity-probe";
    gear->gearId = "G0100";
    gear->rarity = row.rarity;
    static_cast<void>(slot->SetGearData(gear));
    SCOPED_TRACE(static_cast<int>(row.rarity));
    EXPECT_EQ(slot->imgRarity->sprite, row.frame);
    EXPECT_TRUE(slot->imgRarity->IsEnabled());
    EXPECT_EQ(slot->imgItemBg->color, row.bg);
    EXPECT_EQ(slot->imgItemBg2->color, row.bg2);
    EXPECT_TRUE(slot->imgItemBg->IsEnabled() && slot->imgItemBg2->IsEnabled());
  }
  // None only takes the gear and its border away; the group hides an empty type's cell.
  static_cast<void>(slot->SetGearData(nullptr));
  EXPECT_EQ(slot->gearData, nullptr);
  EXPECT_FALSE(slot->imgSetBorder->GetNode()->ActiveSelf());
}

class TeamPicture : public ScreensPicture {
 protected:
  void SetUp() override {
    gameManager = true;
    ScreensPicture::SetUp();
  }
};

TEST_F(TeamPicture, TeamAndPicker) {
  auto* team = Player().Teams().at("0").get();
  team->formation = {{"Char_1", 0}, {"Char_2", 1}, {"Char_3", 4}};
  if (!Player().Gears().empty()) {
    const auto& gear = Player().Gears().begin()->second;
    team->equippedGearList = {{0, gear->instanceId, gear->gearType}};
  }
  auto* page = OpenStatic<TeamDeploy_View_V2>(ViewIdentifier::TeamDeployView_V2,
                                              client->StaticDataPool().StaticDungeons().at("MQ_9_1_1"));
  ASSERT_NE(page, nullptr);
  StepSeconds(1);
  Save("team");
  TD_CharTeamDeployManager::instance->deployContentTab->SwitchCellContent(1);
  StepSeconds(0.5);
  Save("team-gear");
  {
    // A sword carried over the screen: the sword slots stay lit above the dim.
    const auto type = team->equippedGearList.empty() ? 0 : size_t(team->equippedGearList[0].gearType);
    auto* sword = TD_CharTeamDeployManager::instance->deployCell[0]->gearGroup->gearCellList[type].Get();
    auto* handle = sword->cellContainerParent->GetComponent<TD_CharGearCellDragHandle>();
    engine::ui::PointerEvent drag;
    drag.dragging = true;
    drag.dragged = handle->GetNode();
    handle->OnBeginDrag(drag);
    drag.position = {900, 500};
    handle->OnDrag(drag);
    StepSeconds(0.2);
    Save("team-gear-dragging");
    handle->OnEndDrag(drag);
  }
  TD_CharTeamDeployManager::instance->deployContentTab->SwitchCellContent(3);
  StepSeconds(0.5);
  Save("team-support");
  TD_CharTeamDeployManager::instance->deployContentTab->SwitchCellContent(0);
  TD_CharTeamDeployManager::instance->deployContentTab->statsToggle->GetComponent<engine::ui::Button>()->Press();
  StepSeconds(0.5);
  Save("team-stats");
  TD_CharTeamDeployManager::instance->deployContentTab->statsToggle->GetComponent<engine::ui::Button>()->Press();
  // The overlay over the gear tab.
  TD_CharTeamDeployManager::instance->deployContentTab->SwitchCellContent(1);
  TD_CharTeamDeployManager::instance->deployContentTab->statsToggle->GetComponent<engine::ui::Button>()->Press();
  StepSeconds(0.5);
  Save("team-gear-stats");
  TD_CharTeamDeployManager::instance->deployContentTab->statsToggle->GetComponent<engine::ui::Button>()->Press();
  TD_CharTeamDeployManager::instance->EnableMultiSelectPlanel();
  StepSeconds(1.2);
  Save("team-picker");
}

// The picker at a window shape, over the shipped world and the game's own atlases: every cell shows its
// character's class, its force colour and the frame of its rarity, and a character on the team is numbered.
class PickerShapes : public ScreensPicture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  PickerShapes() {
    windowSize = GetParam();
    gameAssets = true;
    shippedWorld = true;
  }
};

TEST_P(PickerShapes, EveryCellShowsItsClassForceColourAndRarityFrame) {
  ASSERT_FALSE(Player().Teams().at("0")->formation.empty());
  const std::string onTeam = Player().Teams().at("0")->formation.front().characterId;
  ASSERT_NE(OpenStatic<TeamDeploy_View_V2>(ViewIdentifier::TeamDeployView_V2), nullptr);
  StepSeconds(1);
  const std::string size = std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y));
  // The formation's cells wear their characters' rarity: frame, badge and divider.
  TD_CharTeamDeployCell* first = TD_CharTeamDeployManager::instance->deployCell[0].Get();
  ASSERT_TRUE(first && first->characterExist());
  EXPECT_TRUE(first->imgSlotDesigbColor && first->imgSlotDesigbColor->GetSprite());
  EXPECT_TRUE(first->imgRarity && first->imgRarity->GetSprite());
  ASSERT_TRUE(first->imgDiv);
  EXPECT_EQ(first->imgDiv->color, first->GetDivColor(first->characterData()->rarity()));
  Save("team-" + size);
  TD_CharTeamDeployManager::instance->EnableSelectPanel(1);
  StepSeconds(1.2);
  auto* panel = ViewController::GetPopupView<TD_CharacterSelectPanel>(ViewIdentifier::TD_CharacterSelectPanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->charCellList.empty());
  const RaritySharedAssets& frames = RaritySharedAssets::Shared();
  for (const auto& [id, ref] : panel->charCellList) {
    TD_CharSelectCell* cell = ref.Get();
    ASSERT_NE(cell, nullptr);
    SCOPED_TRACE(id);
    EXPECT_TRUE(cell->charClassIcon->GetSprite());
    EXPECT_TRUE(cell->charColorForce->GetSprite());
    EXPECT_FALSE(cell->rarityGlow->sprite.empty());
    EXPECT_EQ(cell->rarityGlow->sprite, frames.GetRaritySprite(cell->charData->rarity()));
    EXPECT_TRUE(cell->rarityGlow->GetSprite());
    ASSERT_NE(cell->animator, nullptr);
    if (id == onTeam) EXPECT_TRUE(cell->deployedUI->ActiveSelf());
  }
  Save("picker-" + size);
  // Each name stands clear of its rarity frame: some of the card shows between the frame and the first and the
  // last letter, on the name's rows (the pixels the name changes against those the frame changes), so neither
  // the frame's slanted corner nor its sides run into a name, the longest shrunk to the card as the shortest.
  auto& ui = engine::ui::UiSystem::Main();
  const auto changedColumns = [&](engine::Node* node, const engine::ui::UiRect& rows) {
    const engine::Image shown = ui.CaptureScreen();
    node->SetActive(false);
    const engine::Image hidden = ui.CaptureScreen();
    node->SetActive(true);
    std::vector<bool> changed(size_t(shown.width), false);
    for (int y = std::max(0, int(rows.min.y)); y < std::min(shown.height, int(rows.Max().y)); ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const engine::Color8 one = shown.At(x, y), other = hidden.At(x, y);
        if (one.r != other.r || one.g != other.g || one.b != other.b) changed[size_t(x)] = true;
      }
    }
    return changed;
  };
  const float margin = 0.0025f * windowSize.x;  // about 5 canvas units
  int looked = 0;
  for (const auto& [id, ref] : panel->charCellList) {
    TD_CharSelectCell* cell = ref.Get();
    if (!cell->GetNode()->ActiveInHierarchy()) continue;
    SCOPED_TRACE(id);
    const engine::ui::UiRect box = OnScreen(cell->GetNode());
    const engine::ui::UiRect rows = OnScreen(cell->nameText->GetNode());
    const std::vector<bool> name = changedColumns(cell->nameText->GetNode(), rows);
    const std::vector<bool> frame = changedColumns(cell->rarityGlow->GetNode(), rows);
    const int left = std::max(0, int(box.min.x)), right = std::min(int(name.size()) - 1, int(box.Max().x));
    int firstLetter = left, lastLetter = right;
    while (firstLetter < right && !name[size_t(firstLetter)]) ++firstLetter;
    while (lastLetter > firstLetter && !name[size_t(lastLetter)]) --lastLetter;
    int leftFrame = firstLetter, rightFrame = lastLetter;  // the frame's nearest pixels beside the name
    while (leftFrame > left && !frame[size_t(leftFrame)]) --leftFrame;
    while (rightFrame < right && !frame[size_t(rightFrame)]) ++rightFrame;
    EXPECT_GE(firstLetter - leftFrame, margin) << "the name runs into its frame's corner";
    EXPECT_GE(rightFrame - lastLetter, margin) << "the name runs into its frame's side";
    ++looked;
  }
  EXPECT_GE(looked, 3);
}

INSTANTIATE_TEST_SUITE_P(Windows, PickerShapes,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
