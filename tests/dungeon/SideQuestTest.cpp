// The side-story panel of the hub over the shipped roster: one organization cell per organization with
// characters, the character page of the chosen one with owned and locked cards, and the page dots.
#include "DungeonHarness.h"
#include "PlayedSounds.h"
#include "app/assets/AssetManager.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "screens/gacha_shop/GachaPanelScrollView.h"
#include "screens/missions/MissionCharacterSideQuest.h"
#include "screens/missions/MissionMainQuest.h"

namespace screenstest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Panel = MissionCharacterSideQuestController;
using Page = MissionCharacterSideQuestCharacterSelectionController;
using Cell = MissionCharacterSideQuestScrollViewCell;

// The helpers are static, so this test needs no hub or world. The number after the last part of
// the id is filled to three digits: "Char_7" gives "007", while "Char_123" is already wide enough
// and stays as it is. Vanguard and Korvex share one two-line term, and Crows has its own.
TEST(SideQuestNumbers, NumbersArePaddedAndPagesFollowTheScroll) {
  EXPECT_EQ(MissionCharacterSideQuestSelectionItem::PaddedNumber("Char_7"), "007");
  EXPECT_EQ(MissionCharacterSideQuestSelectionItem::PaddedNumber("Char_123"), "123");
  EXPECT_STREQ(Cell::OrganizationTerm(PC::Organization::Crows), "OrganizationName/Crows_Name");
  EXPECT_STREQ(Cell::OrganizationTerm(PC::Organization::Vanguard), "OrganizationName/Korvex_TwoLine_Name");
  EXPECT_STREQ(Cell::OrganizationTerm(PC::Organization::Korvex), "OrganizationName/Korvex_TwoLine_Name");
  // Ten items 200 wide, 20 apart, on a safe area 1000 wide: three pages.
  const float third = 1.0f / 3;
  // Ten items of 220 with their gap make 2200, or 2.2 screens, which rounds up to three pages. 0.2
  // is still under a third and 0.34 is just past it. At 1.0, dividing by a third and adding one
  // would give 4, so the last case pins the cap at the page count.
  const std::pair<float, int> cases[] = {{0.0f, 1}, {0.2f, 1}, {0.34f, 2}, {1.0f, 3}};
  for (const auto& [position, page] : cases) EXPECT_EQ(Page::PageAt(position, third, 3), page) << position;
}

class SideQuestTest : public DungeonTest {
 protected:
  // The panel's pictures come through the game's asset manager.
  SideQuestTest() { gameAssets = true; }
  // Steps the world until the load is done, then turns a missing result into an empty sprite. Two
  // empty sprites would compare equal, so a sprite that serves as the expected picture should
  // first be asserted to be non-empty.
  engine::Sprite Loaded(engine::Task<std::optional<engine::Sprite>> load) {
    StepUntil([&] { return load.IsDone(); });
    return load.Result().value_or(engine::Sprite{});
  }
  // Returns null when the hub does not open or the node lacks the component, so callers assert on
  // it first. The panel comes back inactive, and a test that needs it shown activates it itself.
  Panel* Prepared() {
    Hub* hub = OpenHub();
    return hub ? hub->missionCharacterSideQuestController->GetNode()->GetComponent<Panel>() : nullptr;
  }
};

TEST_F(SideQuestTest, TheHubPreparesThePanelWithOneCellPerOrganization) {
  Panel* panel = Prepared();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->GetNode()->ActiveSelf());
  EXPECT_EQ(panel->currentPage, Panel::Page::Organization);
  // The expected count is read from the loaded roster, so a change to the shipped characters does
  // not break the test.
  EXPECT_EQ(panel->sideQuestScrollView->ItemCount(), static_cast<int>(gameData->organizationCharacterDict.size()));
  EXPECT_EQ(panel->sideQuestScrollView->Selected(), 0);
}

TEST_F(SideQuestTest, AnOrganizationOpensItsCharactersAndASecondReplacesTheFirst) {
  Panel* panel = Prepared();
  ASSERT_NE(panel, nullptr);
  panel->GetNode()->SetActive(true);
  // Calls the handler directly instead of pressing a cell, so the test does not depend on which
  // cells the scroll view has built or where Crows stands in it.
  panel->OnBtnCharacterSideQuestClick(PC::Organization::Crows);
  StepSeconds(0.3);
  EXPECT_EQ(panel->currentPage, Panel::Page::CharacterSelection);
  EXPECT_FALSE(panel->sideQuestScrollView->GetNode()->ActiveSelf());
  EXPECT_TRUE(panel->pageHolder->ActiveSelf());
  Page* page = panel->characterSelectionController.Get();
  ASSERT_NE(page, nullptr);
  const auto& crows = gameData->organizationCharacterDict.at(PC::Organization::Crows);
  // Locked characters get a card too, so the count is that of the whole organization and not of
  // what the player owns.
  ASSERT_EQ(page->items.size(), crows.size());
  auto* assets = AssetManager::Instance();
  const engine::Sprite logo = Loaded(assets->GetCharacterOrganizationIcon(PC::Organization::Crows));
  ASSERT_TRUE(logo);
  int owned = 0;
  for (auto& item : page->items) {
    const bool has = Player().Characters().contains(item->characterId);
    owned += has;
    EXPECT_EQ(item->goUnlocked->ActiveSelf(), has) << item->characterId;
    EXPECT_EQ(item->goLocked->ActiveSelf(), !has) << item->characterId;
    // A locked card is checked only for its state; name, portrait and logo are compared on owned
    // cards.
    if (!has) continue;
    EXPECT_EQ(item->i2LocCharacterName->Term(), "Character/" + item->characterId);
    // The full-body portrait and the organization's logo, as the asset manager gives them.
    const engine::Sprite portrait = Loaded(assets->GetCharacterPortraitAsset(item->characterId, "0"));
    // Sprites can share one texture, so the position inside it is compared as well as the texture
    // itself.
    EXPECT_EQ(item->imgCharacter->GetSprite().texture, portrait.texture) << item->characterId;
    EXPECT_EQ(item->imgCharacter->GetSprite().pixels.x, portrait.pixels.x) << item->characterId;
    EXPECT_EQ(item->imgUnlockedOrganization->GetSprite().pixels.x, logo.pixels.x) << item->characterId;
  }
  // Without an owned character the loop would skip every name and picture check and still pass.
  EXPECT_GT(owned, 0) << "the guest owns no Crows";
  // One dot a screen of cards, the first lit.
  ASSERT_FALSE(page->dots.empty());
  EXPECT_EQ(static_cast<int>(page->dots.size()), page->numOfPage);
  EXPECT_TRUE(page->dots[0]->imgDotEdge->ActiveSelf());
  // A roster that fits one screen has a single dot, so the second is looked at only when it
  // exists.
  if (page->dots.size() > 1) EXPECT_FALSE(page->dots[1]->imgDotEdge->ActiveSelf());
  // A tap on a character leads nowhere, and sounds nothing.
  EXPECT_TRUE(PlayedSounds([&] { page->items[0]->BtnItem->Press(); }).empty());
  StepSeconds(0.2);
  EXPECT_EQ(panel->currentPage, Panel::Page::CharacterSelection);

  // The reference turns false once its node is destroyed, which shows that the old page is gone
  // and not merely hidden. The raw `page` pointer must not be used after the next call, so the new
  // page is read from the panel again.
  engine::Ref<engine::Node> first(page->GetNode());
  panel->OnBtnCharacterSideQuestClick(PC::Organization::FireChurch);
  StepSeconds(0.2);
  EXPECT_FALSE(first);
  ASSERT_TRUE(panel->characterSelectionController);
  EXPECT_EQ(panel->characterSelectionController->items.size(),
            gameData->organizationCharacterDict.at(PC::Organization::FireChurch).size());
}

TEST_F(SideQuestTest, WithoutDotsThePageHasNone) {
  Panel* panel = Prepared();
  ASSERT_NE(panel, nullptr);
  panel->GetNode()->SetActive(true);
  panel->OnBtnCharacterSideQuestClick(PC::Organization::Crows);
  StepSeconds(0.2);
  Page* page = panel->characterSelectionController.Get();
  ASSERT_NE(page, nullptr);
  // Fixed arguments make the expected page count independent of the roster and the window; only
  // the card width and gap come from the page.
  page->SetupDots(10, 1000);
  // The dots follow the laid-out widths: ten cards of the page's own width on a screen of 1000.
  EXPECT_EQ(page->numOfPage, static_cast<int>(std::ceil((page->itemWidth + page->spaceBetweenCell) * 10 / 1000.0f)));
  // The nodes go first and the list is emptied right after, so the scroll handler below finds no
  // entry for a destroyed dot.
  for (auto& dot : page->dots) dot->GetNode()->Destroy();
  page->dots.clear();
  page->useDot = false;
  // With dots switched off, a scroll to the middle must neither index the empty list nor build new
  // dots.
  page->OnScrollViewValueChange({0.5f, 0});
  EXPECT_TRUE(page->dots.empty());
}

TEST_F(SideQuestTest, ThePageSpansTheSafeAreaOfTheScreen) {
  Panel* panel = Prepared();
  ASSERT_NE(panel, nullptr);
  panel->GetNode()->SetActive(true);
  panel->OnBtnCharacterSideQuestClick(PC::Organization::Crows);
  StepSeconds(0.2);
  Page* page = panel->characterSelectionController.Get();
  ASSERT_NE(page, nullptr);
  auto& ui = engine::ui::UiSystem::Main();
  const engine::Vector2 screen = ui.ScreenSize();
  ASSERT_GT(screen.x, 0);
  // The full width is measured before the safe area changes, so the checks below compare ratios
  // and hold at any window size.
  const float whole = page->GetPanelWidth();
  ASSERT_GT(whole, 0);
  // A notch takes a tenth of the screen on the left and a twentieth on the right.
  ui.SetSafeArea(engine::Rect{screen.x * 0.1f, 0, screen.x * 0.85f, screen.y});
  // A tenth and a twentieth leave 0.85 of the width: 1088 of 1280, for example. Clearing the safe
  // area must bring the full width back, so the page has to read it at each call and not keep an
  // old value.
  EXPECT_NEAR(page->GetPanelWidth(), whole * 0.85f, 0.01f);
  ui.SetSafeArea(std::nullopt);
  EXPECT_NEAR(page->GetPanelWidth(), whole, 0.01f);
}

TEST_F(SideQuestTest, AnOrganizationCellOpensItsPageWithoutASound) {
  Panel* panel = Prepared();
  ASSERT_NE(panel, nullptr);
  panel->GetNode()->SetActive(true);
  StepSeconds(0.5);
  // Cells follow the order of the organization dictionary, so cell 0 is compared with the
  // dictionary's first key. The cast is unchecked; the assertion after it catches only a missing
  // cell.
  auto* cell = static_cast<Cell*>(panel->sideQuestScrollView->CellFor(0));
  ASSERT_NE(cell, nullptr);
  // The cell's logo and ground are its organization's, from the asset manager.
  const PC::Organization first = gameData->organizationCharacterDict.begin()->first;
  auto* assets = AssetManager::Instance();
  const engine::Sprite logo = Loaded(assets->GetCharacterOrganizationIcon(first));
  const engine::Sprite ground = Loaded(assets->GetOrganizationBackground(first));
  ASSERT_TRUE(logo);
  ASSERT_TRUE(ground);
  EXPECT_EQ(cell->imgOrganization->GetSprite().pixels.x, logo.pixels.x);
  EXPECT_EQ(cell->imgOrganization->GetSprite().pixels.y, logo.pixels.y);
  EXPECT_EQ(cell->imgInnerBackground->GetSprite().pixels.x, ground.pixels.x);
  EXPECT_EQ(cell->imgInnerBackground->GetSprite().pixels.y, ground.pixels.y);
  EXPECT_TRUE(PlayedSounds([&] { cell->btnCell->Press(); }).empty());
  // No frame is stepped after the press, so the page has to change within the press itself.
  EXPECT_EQ(panel->currentPage, Panel::Page::CharacterSelection);
}

// Drawn over the game's asset manager, where the panel's pictures come from.
class SideQuestPicture : public DungeonPicture {
 protected:
  SideQuestPicture() { gameAssets = true; }
};

TEST_P(SideQuestPicture, OrganizationsAndCharacters) {
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  auto* panel = hub->missionCharacterSideQuestController->GetNode()->GetComponent<Panel>();
  ASSERT_NE(panel, nullptr);
  // The test bypasses the hub's own buttons, so it hides the main quest panel itself to keep it
  // out of the pictures.
  hub->missionMainQuestController->GetNode()->SetActive(false);
  panel->GetNode()->SetActive(true);
  StepSeconds(1);
  Shot("side-quest-organizations");
  panel->OnBtnCharacterSideQuestClick(PC::Organization::Crows);
  StepSeconds(1);
  Shot("side-quest-characters");
}

// One wide (16:9) and one narrower (4:3) window, since the layout depends on the width.
INSTANTIATE_TEST_SUITE_P(Shapes, SideQuestPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
