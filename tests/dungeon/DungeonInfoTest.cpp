// The stage intel popup: one cell per distinct enemy character over every wave (an override's character in
// its place), an unknown enemy last, the selected enemy's texts and figure, and the playback button.
#include "DungeonHarness.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "screens/dungeon/MissionDungeonInfo_PopupView_V2.h"
#include "views/localization/LocalizationUtils.h"

namespace screenstest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Popup = MissionDungeonInfo_PopupView_V2;
using Stage = Ulmar::Korvex::StaticData::DungeonStaticData;

// Each test builds a stage, opens the popup on it and reads the popup's public fields. The waves
// are made up in the test, while the remaining stage data comes from a shipped record.
class DungeonInfoTest : public DungeonTest {
 protected:
  // The popup reads its enemies' icons and figures through the game's asset manager.
  DungeonInfoTest() { gameAssets = true; }
  // The first story stage, copied, with the waves given.
  std::shared_ptr<Stage> StageWith(std::vector<Stage::EnemyFormation> waves) {
    // Dereferencing copies the record, so replacing its waves leaves the one in the client's pool
    // as it was. Members held by shared pointer still point at the pool's objects: replace them,
    // as the tests do with unknownEnemey, rather than writing through them. A missing id makes
    // at() throw.
    auto stage = std::make_shared<Stage>(*client->StaticDataPool().StaticDungeons().at("M1101"));
    stage->enemy = std::move(waves);
    return stage;
  }
  // An empty `overrideId` gives the enemy no override record.
  static Stage::Enemy Enemy(const std::string& id, const std::string& overrideId = "", bool isOverride = false) {
    Stage::Enemy enemy;
    enemy.enemyId = id;
    // The flag and the override record are set independently, so a test can build a flag without a
    // record or a record without the flag.
    enemy.isOverride = isOverride;
    if (!overrideId.empty()) {
      enemy.overrideStats = std::make_shared<Stage::EnemyOverrideStats>();
      enemy.overrideStats->characterId = overrideId;
    }
    return enemy;
  }
  static Stage::EnemyFormation Wave(std::vector<Stage::Enemy> enemies) {
    Stage::EnemyFormation wave;
    wave.enemies = std::move(enemies);
    return wave;
  }
  Popup* Open(MissionDungeonInfoData data) {
    return OpenPopup<Popup>(ViewIdentifier::MissionDungeonInfo_PopupView_V2, std::move(data));
  }
  // The ids come in cell order and include hidden cells, so comparing the result checks order and
  // duplicates as well as membership.
  static std::vector<std::string> Ids(Popup* popup) {
    std::vector<std::string> ids;
    for (auto& cell : popup->cellList) ids.push_back(cell->enemyId);
    return ids;
  }
};

TEST_F(DungeonInfoTest, OneCellPerCharacterOverWavesWithOverridesInTheirPlace) {
  // Seven enemies give five cells. The first wave adds 41 and 42 and drops the repeated 41. In the
  // second, 41 is already listed, 37 is replaced by 38, and 44 is flagged but has no record, so it
  // keeps its own id. In the third the record names 36 but the flag is off, so 40 stays.
  auto stage = StageWith({Wave({Enemy("Char_41"), Enemy("Char_42"), Enemy("Char_41")}),
                          Wave({Enemy("Char_41"), Enemy("Char_37", "Char_38", true), Enemy("Char_44", "", true)}),
                          Wave({Enemy("Char_40", "Char_36", false)})});
  Popup* popup = Open({stage, false});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Ids(popup), (std::vector<std::string>{"Char_41", "Char_42", "Char_38", "Char_44", "Char_40"}));
  // The second field of the popup's data decides this: false here hides the story button, true in
  // the next test shows it.
  EXPECT_FALSE(popup->storyButton->GetNode()->ActiveSelf());
  EXPECT_EQ(popup->stageDesc->Term(), "ChapterStageDesc/ChapterStage_1_1_1");
  // The first enemy is selected with its texts and figure.
  EXPECT_EQ(popup->curSelectedId, "Char_41");
  EXPECT_EQ(popup->charIDText->Text(), "Char_41");
  EXPECT_EQ(popup->charNameText->Text(), LocalizationUtils::GetCharacterName("Char_41"));
  EXPECT_FALSE(popup->charDescText->Text().empty());
  EXPECT_TRUE(popup->charSpine->GetNode()->ActiveSelf());
  EXPECT_NE(popup->charSpine->Data(), nullptr);
  EXPECT_TRUE(popup->cellList[0]->SelectedImg->IsEnabled());
  EXPECT_FALSE(popup->cellList[1]->SelectedImg->IsEnabled());
  popup->cellList[1]->cellBtn->Press();
  StepSeconds(0.1);
  EXPECT_EQ(popup->charNameText->Text(), LocalizationUtils::GetCharacterName("Char_42"));
  EXPECT_FALSE(popup->cellList[0]->SelectedImg->IsEnabled());
}

TEST_F(DungeonInfoTest, TheUnknownEnemyComesLastAndLeavesNoNameOfTheOneBefore) {
  auto stage = StageWith({Wave({Enemy("Char_41")})});
  // An empty formation is enough: the pointer being set adds the cell, not any enemies inside it.
  stage->unknownEnemey = std::make_shared<Stage::EnemyFormation>();
  Popup* popup = Open({stage, true});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Ids(popup), (std::vector<std::string>{"Char_41", "unknown"}));
  EXPECT_TRUE(popup->storyButton->GetNode()->ActiveSelf());
  EXPECT_FALSE(popup->unknownUI->ActiveSelf());
  popup->cellList[1]->cellBtn->Press();
  StepSeconds(0.1);
  EXPECT_TRUE(popup->unknownUI->ActiveSelf());
  EXPECT_EQ(popup->charIDText->Text(), "unknown");
  // Char_41 was selected just before, so its name and description have to be cleared, not merely
  // left unset.
  EXPECT_EQ(popup->charNameText->Text(), "");
  EXPECT_EQ(popup->charDescText->Text(), "");
  EXPECT_FALSE(popup->charSpine->GetNode()->ActiveSelf());
  popup->cellList[0]->cellBtn->Press();
  StepSeconds(0.1);
  EXPECT_FALSE(popup->unknownUI->ActiveSelf());
  EXPECT_TRUE(popup->charSpine->GetNode()->ActiveSelf());

  // Only an unknown enemy: that cell alone, selected.
  ViewController::ClosePopupView(ViewIdentifier::MissionDungeonInfo_PopupView_V2);
  // The closed popup gets time to go away before the same identifier is opened again.
  StepSeconds(0.4);
  auto alone = StageWith({});
  alone->unknownEnemey = std::make_shared<Stage::EnemyFormation>();
  popup = Open({alone, false});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Ids(popup), (std::vector<std::string>{"unknown"}));
  // With no ordinary enemy ahead of it, the unknown cell is first in the list and takes the
  // initial selection.
  EXPECT_TRUE(popup->cellList[0]->SelectedImg->IsEnabled());
  EXPECT_TRUE(popup->unknownUI->ActiveSelf());
}

TEST_F(DungeonInfoTest, NoEnemiesWrongDataAndAnUnknownCharacterLeaveTheTextsEmpty) {
  Popup* popup = Open({StageWith({}), false});
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->cellList.empty());
  EXPECT_EQ(popup->charIDText->Text(), "");
  ViewController::ClosePopupView(ViewIdentifier::MissionDungeonInfo_PopupView_V2);
  StepSeconds(0.4);

  // A plain string is not the data type the popup expects; it still opens, but without cells.
  popup = OpenPopup<Popup>(ViewIdentifier::MissionDungeonInfo_PopupView_V2, std::string("M1101"));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->cellList.empty());
  popup->BackButtonClick();
  StepSeconds(0.4);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::MissionDungeonInfo_PopupView_V2));

  // A character the table lacks keeps its place, hidden, and shows its id without a figure.
  popup = Open({StageWith({Wave({Enemy("Char_4242"), Enemy("Char_41")})}), false});
  ASSERT_NE(popup, nullptr);
  // This stops the test on a wrong count, since the lines below index both cells.
  ASSERT_EQ(popup->cellList.size(), 2u);
  EXPECT_FALSE(popup->cellList[0]->GetNode()->ActiveSelf());
  EXPECT_TRUE(popup->cellList[1]->GetNode()->ActiveSelf());
  // The initial selection goes to the first cell even though that cell is hidden.
  EXPECT_EQ(popup->charIDText->Text(), "Char_4242");
  EXPECT_FALSE(popup->charSpine->GetNode()->ActiveSelf());
}

using DungeonInfoPicture = DungeonPicture;

TEST_P(DungeonInfoPicture, Popup) {
  auto stage = std::make_shared<Stage>(*client->StaticDataPool().StaticDungeons().at("M1102"));
  stage->unknownEnemey = std::make_shared<Stage::EnemyFormation>();
  (void)ViewController::ShowPopupView(ViewIdentifier::MissionDungeonInfo_PopupView_V2,
                                      MissionDungeonInfoData{stage, true});
  StepSeconds(1);
  Shot("stage-intel");
  auto* popup = ViewController::GetPopupView<Popup>(ViewIdentifier::MissionDungeonInfo_PopupView_V2);
  ASSERT_NE(popup, nullptr);
  // Selecting by id works wherever the shipped waves put the unknown cell.
  popup->OnCellClick("unknown");
  StepSeconds(0.3);
  Shot("stage-intel-unknown");
}

// The picture test runs once per size, one 16:9 and one 4:3.
INSTANTIATE_TEST_SUITE_P(Shapes, DungeonInfoPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
