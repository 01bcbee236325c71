// The dungeon-run ladder over the shipped run "D700001": its floors and their locks, a win that opens the next
// floor, a repeated win that opens nothing, the reset and the header's remaining time.
#include "DungeonHarness.h"
#include "PlayedSounds.h"
#include "app/assets/AssetManager.h"
#include "battle/screen/hud/TenacityBar.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/time/Clock.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/dungeon/DungeonRun.h"
#include "screens/dungeon/DungeonRunStageInfo.h"
#include "screens/missions/Mission_EnemyInfo_PopupView_V2.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/ButtonEx.h"

namespace screenstest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Ladder = DungeonRun_View_V2;

TEST(RemainingTime, HoursAndMinutesBelowADayThenDaysAndHours) {
  EXPECT_EQ(DungeonRunInfoHolderController::RemainingTimeText(90 * 60), "01:30");
  EXPECT_EQ(DungeonRunInfoHolderController::RemainingTimeText(0), "00:00");
  // After the end the run has no time left rather than a negative span.
  EXPECT_EQ(DungeonRunInfoHolderController::RemainingTimeText(-90 * 60), "00:00");
}

class DungeonRunTest : public DungeonTest {
 protected:
  DungeonRunController* Open() {
    auto* page = OpenStatic<Ladder>(ViewIdentifier::DungeonRun_View_V2, std::string("D700001"));
    return page ? page->dungeonRunController.Get() : nullptr;
  }
  void WinFloor(const std::string& dungeonId) {
    Ulmar::Korvex::FinishDungeonResult result;
    result.normalOneTimeRewarded = true;
    ASSERT_TRUE(Await(client->FinishDungeonRun(dungeonId, 100, result)));
    StepSeconds(0.2);
  }
};

TEST_F(DungeonRunTest, AFreshRunOpensOnlyTheBottomFloor) {
  DungeonRunController* ladder = Open();
  ASSERT_NE(ladder, nullptr);
  ASSERT_EQ(ladder->StageCount(), 7);
  EXPECT_EQ(ladder->currentStageIndex, 6);
  EXPECT_EQ(ladder->currentSelectIndex, 6);
  EXPECT_FALSE(ladder->Cell(6)->locked);
  for (int key = 0; key < 6; ++key) EXPECT_TRUE(ladder->Cell(key)->locked) << key;
  EXPECT_EQ(ladder->Cell(6)->dungeonStaticData->dungeonId, "DR70000101");
  EXPECT_TRUE(ladder->btnDeploy->interactable);
  EXPECT_EQ(ladder->txtChapterName->Text(), "The Spire Ascent");
  EXPECT_EQ(ladder->infoHolderController->txtPersonalBestScore->Text(), "Not finished yet");
  EXPECT_EQ(ladder->infoHolderController->txtCuurentScore->Text(), "Score 0");
  // The shipped run is open until 2100: it counts down its days like any other; a run that ends in a day and
  // two hours counts down the same way, and only a run without an end date reads "--:--".
  auto* header = ladder->infoHolderController.Get();
  const std::string far = header->txtRemainingTime->Text();
  EXPECT_NE(far.find(" days "), std::string::npos) << far;
  EXPECT_GT(std::stoll(far), 20000) << far;
  header->endDate = 0;
  header->UpdateRemainingTime();
  EXPECT_EQ(header->txtRemainingTime->Text(), "--:--");
  header->endDate = engine::WallClock::NowSeconds() + 26 * 3600 + 5 * 60 + 30;
  header->UpdateRemainingTime();
  EXPECT_EQ(header->txtRemainingTime->Text(), "1 days 02");
  // The selected floor's enemies: two cards and four empty places, one win condition.
  auto& cells = ladder->stageInfoController->enemyCellController;
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells[0]->characterId, "Char_41");
  EXPECT_TRUE(cells[2]->emptyGroup->ActiveSelf());
  EXPECT_TRUE(ladder->stageInfoController->winConCellController[0]->GetNode()->ActiveSelf());
  // Its first wave takes positions 1 and 4; without an asset manager no figure loads, so their slots show with
  // no figure, and the other places are empty.
  auto& figures = ladder->enemySpineController->enemySpines;
  ASSERT_EQ(ladder->enemySpineController->grids.size(), 6u);
  ASSERT_EQ(figures.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {  // the template lists each position's slot and its figure
    ASSERT_TRUE(ladder->enemySpineController->grids[i] && figures[i]);
    EXPECT_EQ(figures[i]->GetNode()->Parent(), ladder->enemySpineController->grids[i].Get());
  }
  EXPECT_TRUE(ladder->enemySpineController->grids[1]->ActiveSelf());
  EXPECT_FALSE(figures[1]->GetNode()->ActiveSelf());
  EXPECT_FALSE(ladder->enemySpineController->grids[0]->ActiveSelf());

  // A locked floor can be selected but not deployed.
  ladder->dungeonRunStageScrollView->SelectCell(4);
  StepSeconds(0.6);
  EXPECT_EQ(ladder->currentSelectIndex, 4);
  EXPECT_FALSE(ladder->btnDeploy->interactable);
  // The sixth floor asks for two conditions.
  ladder->dungeonRunStageScrollView->SelectCell(1);
  StepSeconds(0.6);
  EXPECT_TRUE(ladder->stageInfoController->winConCellController[1]->GetNode()->ActiveSelf());
  ladder->OnCurrentStageClick();
  StepSeconds(0.6);
  EXPECT_EQ(ladder->currentSelectIndex, 6);
  EXPECT_TRUE(ladder->btnDeploy->interactable);
  ladder->btnDeploy->Press();
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
}

// A free floor opens team formation even when the player has no record of the currency it names.
TEST_F(DungeonRunTest, AFreeFloorDeploysWithoutAnyRecordOfItsCurrency) {
  auto floor = client->StaticDataPool().StaticDungeons().at("DR70000101");
  floor->cost = 0;
  floor->currencyId = "CUR99999";
  DungeonRunController* ladder = Open();
  ASSERT_NE(ladder, nullptr);
  ladder->btnDeploy->Press();
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
}

// A run whose only open floor is left out (it names a character the tables lack) starts on a locked floor, which
// cannot be deployed.
TEST_F(DungeonRunTest, WithItsOpenFloorLeftOutNothingCanBeDeployed) {
  auto floor = client->StaticDataPool().StaticDungeons().at("DR70000101");
  floor->enemy.front().enemies.front().enemyId = "Char_NoSuchOne";
  floor->enemy.front().enemies.front().isOverride = false;
  DungeonRunController* ladder = Open();
  ASSERT_NE(ladder, nullptr);
  ASSERT_EQ(ladder->StageCount(), 6);
  ASSERT_NE(ladder->Cell(ladder->currentSelectIndex), nullptr);
  EXPECT_TRUE(ladder->Cell(ladder->currentSelectIndex)->locked);
  EXPECT_FALSE(ladder->btnDeploy->interactable);
  (void)ladder->OnDeployClick();
  StepSeconds(1);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
}

// A gear line of a floor's rewards names the gear with its type, as every reward line does: the floor stays listed
// and shows the gear in its third slot.
TEST_F(DungeonRunTest, AFloorPayingAGearStaysListed) {
  auto floor = client->StaticDataPool().StaticDungeons().at("DR70000101");
  Ulmar::Korvex::RewardItem gear;
  gear.itemId = "G0001_0";
  gear.itemType = PC::ItemType::Gear;
  gear.amount = 1;
  floor->dungeonReward.front().reward.push_back(gear);
  DungeonRunController* ladder = Open();
  ASSERT_NE(ladder, nullptr);
  ASSERT_EQ(ladder->StageCount(), 7);
  auto* cell = static_cast<DungeonRunStageCell*>(ladder->dungeonRunStageScrollView->CellFor(6));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->rewardItemControllers[2]->itemId, "G0001_0");
  // The cell holds its "Scroll" pose at its place in the list.
  ASSERT_TRUE(cell->animator);
  EXPECT_TRUE(cell->animator->CurrentState().IsName("Scroll"));
  EXPECT_EQ(cell->animator->speed, 0);
  // A gear the tables lack still leaves its floor out.
  ViewController::CloseStaticView(ViewIdentifier::DungeonRun_View_V2, {}, true, true, true);
  StepSeconds(0.6);
  floor->dungeonReward.front().reward.back().itemId = "G9999_0";
  ladder = Open();
  ASSERT_NE(ladder, nullptr);
  EXPECT_EQ(ladder->StageCount(), 6);
}

TEST_F(DungeonRunTest, AWinOpensTheNextFloorOnceAndAResetStartsOver) {
  DungeonRunController* ladder = Open();
  ASSERT_NE(ladder, nullptr);
  WinFloor("DR70000101");
  EXPECT_EQ(ladder->currentStageIndex, 5);
  EXPECT_EQ(ladder->currentSelectIndex, 5);
  EXPECT_EQ(ladder->reopenScrollTo, 5);
  EXPECT_FALSE(ladder->Cell(5)->locked);
  EXPECT_TRUE(ladder->Cell(6)->Stage()->clear);
  EXPECT_EQ(ladder->infoHolderController->txtCuurentScore->Text(), "Score 100");

  // Winning the first floor again opens nothing more.
  WinFloor("DR70000101");
  EXPECT_EQ(ladder->currentStageIndex, 5);
  EXPECT_TRUE(ladder->Cell(4)->locked);

  // The reset, from a locked floor's selection: only the bottom floor is open and deploy works again.
  ladder->dungeonRunStageScrollView->SelectCell(2);
  StepSeconds(0.6);
  EXPECT_FALSE(ladder->btnDeploy->interactable);
  ladder->ResetDungeonRun();
  StepSeconds(0.6);
  EXPECT_EQ(ladder->currentStageIndex, 6);
  EXPECT_EQ(ladder->currentSelectIndex, 6);
  EXPECT_TRUE(ladder->Cell(5)->locked);
  EXPECT_TRUE(ladder->btnDeploy->interactable);
  EXPECT_EQ(ladder->infoHolderController->txtCuurentScore->Text(), "Score 0");
}

TEST_F(DungeonRunTest, TheResetButtonAsksAndTheServerKeepsTheBest) {
  DungeonRunController* ladder = Open();
  ASSERT_NE(ladder, nullptr);
  WinFloor("DR70000101");
  ladder->btnReset->Press();
  StepSeconds(0.6);
  auto* ask = ViewController::GetPopupView<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2);
  ASSERT_NE(ask, nullptr);
  ask->btnConfirm->Press();
  StepSeconds(1);
  EXPECT_EQ(ladder->currentStageIndex, 6);
  // The backend's record replaces the group's in the player state: the run's score is gone.
  auto score = [this] {
    const auto* history = Player().DungeonRunHistories().Find("D700001");
    return history && *history ? (*history)->currentScore : -1;
  };
  EXPECT_TRUE(StepUntil([&] { return score() == 0; }, 3)) << score();
}

TEST_F(DungeonRunTest, TheLobbyBannerOpensTheLadder) {
  GeneralUtils::RedirectPage("Mission_DungeonRun", "D700001");
  ASSERT_TRUE(StepUntil([] { return ViewController::GetStaticView<Ladder>(ViewIdentifier::DungeonRun_View_V2); }));
  StepSeconds(0.6);
  auto* page = ViewController::GetStaticView<Ladder>(ViewIdentifier::DungeonRun_View_V2);
  EXPECT_EQ(page->dungeonRunController->dungeonRunGroupId, "D700001");
  page->backBtn->Press();
  StepSeconds(1);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::DungeonRun_View_V2));
}

TEST_F(DungeonRunTest, AGroupWithoutARecordClosesThePage) {
  (void)ViewController::ShowStaticView(ViewIdentifier::DungeonRun_View_V2, std::string("D999999"));
  StepSeconds(1.5);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::DungeonRun_View_V2));
}

// Over the game's asset manager: the enemy file loads the battle figure through it and lets it go when closed.
class DungeonRunWithAssets : public DungeonRunTest {
 protected:
  DungeonRunWithAssets() { gameAssets = true; }
};

// With the asset manager the first wave stands on positions 1 and 4 as figures, held by the manager.
TEST_F(DungeonRunWithAssets, TheFirstWaveStandsAsFiguresFromTheAssetManager) {
  DungeonRunController* ladder = Open();
  ASSERT_NE(ladder, nullptr);
  StepSeconds(0.3);
  auto& figures = ladder->enemySpineController->enemySpines;
  ASSERT_EQ(figures.size(), 6u);
  EXPECT_TRUE(figures[1]->GetNode()->ActiveInHierarchy());
  EXPECT_NE(figures[1]->Data(), nullptr);
  EXPECT_TRUE(figures[4]->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(ladder->enemySpineController->grids[0]->ActiveSelf());
  EXPECT_FALSE(assets->characterSDSpineDict.empty());
}

TEST_F(DungeonRunWithAssets, AnEnemyCardOpensItsInformation) {
  DungeonRunController* ladder = Open();
  ASSERT_NE(ladder, nullptr);
  ladder->stageInfoController->enemyCellController[0]->btnItem->Press();
  StepSeconds(0.8);
  auto* info =
      ViewController::GetPopupView<Mission_EnemyInfo_PopupView_V2>(ViewIdentifier::Mission_EnemyInfo_PopupView_V2);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->i2LocCharacterName->term, "Character/Char_41");
  EXPECT_EQ(info->i2LocCharacterDesc->term, "EnemyFile/Char_41_Desc");
  EXPECT_TRUE(info->sgEnemySpine->GetNode()->ActiveSelf());
  EXPECT_NE(info->sgEnemySpine->Data(), nullptr);
  EXPECT_FALSE(info->imgCharacter->IsEnabled());
  AssetManager* assets = AssetManager::Instance();
  ASSERT_NE(assets, nullptr);
  EXPECT_TRUE(assets->characterSDSpineDict.contains("Char_41_SpineQVersion"));
  info->btnBackgroundClose->Press();
  StepSeconds(0.8);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::Mission_EnemyInfo_PopupView_V2));
  // Closing lets go of the figure, and of the portrait that was never loaded.
  EXPECT_FALSE(assets->characterSDSpineDict.contains("Char_41_SpineQVersion"));
  EXPECT_FALSE(assets->characterPortraitDict.contains("Char_410"));

  // The same card emptied (a floor with fewer enemies) opens nothing when touched.
  auto* cell = ladder->stageInfoController->enemyCellController[0].Get();
  (void)cell->InitController("");
  StepSeconds(0.2);
  cell->btnItem->Press();
  StepSeconds(0.8);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::Mission_EnemyInfo_PopupView_V2));
}

// An enemy whose battle figure does not load shows its full-body portrait in its place.
TEST_F(DungeonRunWithAssets, AnEnemyWithoutAFigureShowsItsPortrait) {
  const auto loader = engine::SkeletonAnimation::GetDataLoader();
  engine::SkeletonAnimation::SetDataLoader([](const std::string&) { return nullptr; });
  auto* info = OpenPopup<Mission_EnemyInfo_PopupView_V2>(
      ViewIdentifier::Mission_EnemyInfo_PopupView_V2,
      Mission_EnemyInfo_PopupView_V2::Mission_EnemyInfo_PopupView_V2_Data{"Char_41"});
  engine::SkeletonAnimation::SetDataLoader(loader);
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->sgEnemySpine->GetNode()->ActiveSelf());
  EXPECT_TRUE(info->imgCharacter->IsEnabled());
  EXPECT_TRUE(info->imgCharacter->GetNode()->ActiveInHierarchy());
  auto portrait = AssetManager::Instance()->GetCharacterPortraitAsset("Char_41", "0");
  StepUntil([&] { return portrait.IsDone(); });
  const std::optional<engine::Sprite> expected = portrait.Result();
  ASSERT_TRUE(expected && *expected);
  EXPECT_EQ(info->imgCharacter->GetSprite().texture, expected->texture);
  EXPECT_EQ(info->imgCharacter->GetSprite().pixels.x, expected->pixels.x);
}

// A floor cell plays the item click, an enemy card the character click; the card's break bar is the battle's
// own, a cell for each colour of the character's tenacity.
TEST_F(DungeonRunTest, FloorCellsAndEnemyCardsPlayTheirClicksAndCardsShowTheWholeBreakBar) {
  DungeonRunController* ladder = Open();
  ASSERT_NE(ladder, nullptr);
  auto* floor = dynamic_cast<DungeonRunStageCell*>(ladder->dungeonRunStageScrollView->CellFor(5));
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(PlayedSounds([&] { floor->btnCell->Press(); }), std::vector<UiSound>{UiSound::ClickItem});
  StepSeconds(0.6);
  ladder->OnCurrentStageClick();
  StepSeconds(0.6);
  auto* card = ladder->stageInfoController->enemyCellController[0].Get();
  ASSERT_NE(card->characterTenacityControl.Get(), nullptr);
  const auto& character = GameState::CurrentPool().StaticCharacters().at(card->characterId);
  ASSERT_FALSE(character->tenacityColors.empty());
  EXPECT_EQ(card->characterTenacityControl->ShownCells().size(), character->tenacityColors.size());
  EXPECT_EQ(PlayedSounds([&] { card->btnItem->Press(); }), std::vector<UiSound>{UiSound::ClickCharacter});
}

// The ladder's not-enough message is the translation itself: a downloaded patch of the same short name does not
// replace it.
TEST_F(DungeonRunTest, TooLittleCurrencySaysSoInTheTranslationNotAPatchOfIt) {
  auto patch = std::make_shared<engine::LanguageSource>("patch");
  patch->ImportCsv(
      "Key,Type,Desc,English [en]\n"
      "HotPatchLoc/NotEnough_Text,Text,,Patched {0},\n"
      "Currency/CUR99999,Text,,Spire tokens,\n"
      "HotPatchLoc/CUR99999,Text,,Patched tokens,\n");
  engine::Localization::Main().AddSource(patch);
  auto floor = client->StaticDataPool().StaticDungeons().at("DR70000101");
  floor->cost = 5;
  floor->currencyId = "CUR99999";
  DungeonRunController* ladder = Open();
  ASSERT_NE(ladder, nullptr);
  ladder->btnDeploy->Press();
  StepSeconds(0.8);
  auto* notice = ViewController::GetPopupView<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2);
  engine::Localization::Main().RemoveSource(patch.get());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->txtMessage->Text(), "Not enough Spire tokens.");
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
}

// Opened with anything but its open record, a bare id included, the enemy file closes itself.
TEST_F(DungeonRunTest, EnemyInformationWithoutItsRecordCloses) {
  (void)ViewController::ShowPopupView(ViewIdentifier::Mission_EnemyInfo_PopupView_V2, std::string("Char_41"));
  StepSeconds(0.8);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::Mission_EnemyInfo_PopupView_V2));
}

TEST_F(DungeonRunTest, EnemyInformationOfAnUnknownCharacterShowsOnlyItsTexts) {
  auto* info = OpenPopup<Mission_EnemyInfo_PopupView_V2>(
      ViewIdentifier::Mission_EnemyInfo_PopupView_V2,
      Mission_EnemyInfo_PopupView_V2::Mission_EnemyInfo_PopupView_V2_Data{"Char_9999"});
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->sgEnemySpine->GetNode()->ActiveSelf());
  EXPECT_FALSE(info->imgCharacter->IsEnabled());
  EXPECT_TRUE(info->characterTenacityControl->ShownCells().empty());
  info->backBtn->Press();
  StepSeconds(0.8);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::Mission_EnemyInfo_PopupView_V2));
}

using DungeonRunPicture = DungeonPicture;

TEST_P(DungeonRunPicture, Ladder) {
  auto* page = OpenStatic<Ladder>(ViewIdentifier::DungeonRun_View_V2, std::string("D700001"));
  ASSERT_NE(page, nullptr);
  Ulmar::Korvex::FinishDungeonResult result;
  result.normalOneTimeRewarded = true;
  Await(client->FinishDungeonRun("DR70000101", 180, result));
  StepSeconds(0.3);
  // The page shows again after the battle: it scrolls to the floor the win opened.
  page->GetNode()->SetActive(false);
  page->GetNode()->SetActive(true);
  StepSeconds(1.2);
  Shot("dungeon-run");
  // The floors' reward amounts read at the smallest text size (they were 18 units) and fit their slots.
  int amounts = 0;
  for (int at = 0; at < 8; ++at) {
    auto* floor =
        dynamic_cast<DungeonRunStageCell*>(page->dungeonRunController->dungeonRunStageScrollView->CellFor(at));
    if (!floor || !floor->GetNode()->ActiveInHierarchy()) continue;
    for (const auto& slot : floor->rewardItemControllers) {
      engine::Node* count = slot->GetNode()->Find("Count");
      if (!count || !count->ActiveInHierarchy()) continue;
      auto* label = count->GetComponent<engine::ui::Label>();
      if (!label || label->Text().empty()) continue;
      const bool number = label->Text().find_first_not_of("0123456789KM.,") == std::string::npos;
      if (!number) continue;
      ++amounts;
      EXPECT_GE(label->FontSize(), 23.5f) << label->Text() << ": an amount too small to read";
      EXPECT_LE(label->PreferredWidth(), count->GetComponent<engine::ui::RectTransform>()->Rect().size.x + 0.5f)
          << label->Text() << " runs past its slot";
    }
  }
  EXPECT_GT(amounts, 0);
  page->dungeonRunController->stageInfoController->enemyCellController[0]->btnItem->Press();
  StepSeconds(1);
  Shot("enemy-info");
}

INSTANTIATE_TEST_SUITE_P(Shapes, DungeonRunPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

// Over the game's asset manager, as the running game has it.
class DungeonRunAssetsTest : public DungeonRunTest {
 protected:
  DungeonRunAssetsTest() { gameAssets = true; }
};

TEST_F(DungeonRunAssetsTest, ClosingTheLadderLetsGoOfTheBattleFiguresTheAssetManagerKeeps) {
  ASSERT_NE(assets, nullptr);
  ASSERT_TRUE(Await(assets->GetCharacterSDSpine("Char_17")).has_value());
  ASSERT_FALSE(assets->characterSDSpineDict.empty());
  ASSERT_NE(Open(), nullptr);
  StepSeconds(0.5);
  ViewController::CloseStaticView(ViewIdentifier::DungeonRun_View_V2);
  StepSeconds(1);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::DungeonRun_View_V2));
  EXPECT_TRUE(assets->characterSDSpineDict.empty());
}

}  // namespace
}  // namespace screenstest
