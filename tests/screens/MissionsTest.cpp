// The story road: the mission hub's chapter list, a chapter's stage nodes and the stage information popup,
// over the sample campaign (chapter 0 open, chapter 1 closed behind chapter 0's last stage).
#include "PlayedSounds.h"
#include "ScreensHarness.h"
#include "ScrollPose.h"
#include "app/assets/AssetManager.h"
#include "battle/screen/hud/TenacityBar.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/general/GameState.h"
#include "screens/items/RewardItemController.h"
#include "screens/missions/MainQuestStage.h"
#include "screens/missions/MissionMainQuest.h"
#include "screens/missions/popups/StageIntel_PopupView_V2.h"

namespace screenstest {
namespace {

using Hub = Mission_View_V2;
using Chapter = Mission_MainQuest_Stage_View_V2;
using Intel = StageIntel_PopupView_V2;

class MissionsTest : public ScreensTest {
 protected:
  // Plays a stage to a win at the backend, as a battle would end.
  void Win(const std::string& dungeonId, bool allStars = true) {
    auto entered = Await(client->EnterDungeon(dungeonId, nullptr));
    ASSERT_TRUE(entered) << dungeonId;
    FinishDungeonResult result;
    result.normalOneTimeRewarded = true;
    result.achievement1Achieved = allStars;
    result.achievement2Achieved = false;
    result.achievement3Achieved = allStars;
    ASSERT_TRUE(Await(client->FinishDungeon(dungeonId, entered->dungeonInstanceId, result)));
  }
  Hub* OpenHub(ViewData data = {}) {
    auto* hub = OpenStatic<Hub>(ViewIdentifier::Mission_View_V2, std::move(data));
    StepSeconds(0.5);
    return hub;
  }
};

// Over the game's asset manager: the hub's pictures come through it.
class HubWithAssets : public MissionsTest {
 protected:
  HubWithAssets() { gameAssets = true; }
  engine::Sprite Loaded(engine::Task<std::optional<engine::Sprite>> load) {
    StepUntil([&] { return load.IsDone(); });
    return load.Result().value_or(engine::Sprite{});
  }
};

TEST_F(HubWithAssets, HubListsConfiguredChaptersAndShowsTheLatestOpenOne) {
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  MissionMainQuestController* story = hub->missionMainQuestController.Get();
  ASSERT_EQ(story->mainQuestCellDatas.size(), 2u);
  EXPECT_EQ(story->currenctIndex, 0);
  EXPECT_EQ(story->ChapterTitle->Text(), "00");  // the chapter's place in the list
  EXPECT_EQ(story->ChapterName->Text(), "Prologue: Night Shift");
  EXPECT_TRUE(story->btnEnter->interactable);
  EXPECT_EQ(hub->currentPanelType, Hub::MissionPanelType::MainQuest);
  EXPECT_TRUE(hub->IsBottomBarShown());
  // A chapter with no related characters of its own shows the default three.
  EXPECT_EQ(story->mainQuestCellDatas[1].relatedCharId.size(), 2u);
  // The chapter's picture and its characters' list cards, as the asset manager gives them.
  auto* assets = AssetManager::Instance();
  const engine::Sprite picture = Loaded(assets->GetMainQuestBackground("0"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(story->imgBackground->GetSprite().texture, picture.texture);
  const auto& related = story->mainQuestCellDatas[0].relatedCharId;
  ASSERT_LE(story->charIcon.size(), related.size());
  for (size_t i = 0; i < story->charIcon.size(); ++i) {
    engine::ui::Image* icon = story->charIcon[i].Get();
    const engine::Sprite card = Loaded(assets->GetCharacterListSprite(related[i], "0"));
    ASSERT_TRUE(card) << related[i];
    EXPECT_TRUE(icon->GetNode()->Parent()->ActiveSelf()) << i;
    EXPECT_EQ(icon->GetSprite().texture, card.texture) << related[i];
    EXPECT_EQ(icon->GetSprite().pixels.x, card.pixels.x) << related[i];
  }

  // The closed chapter: selecting it, with the item-click sound, shows its details with the enter button off;
  // a second tap enters nothing.
  EXPECT_EQ(PlayedSounds([&] { story->mainQuestScrollView->SelectCell(1, nullptr, false); }),
            std::vector<UiSound>{UiSound::ClickItem});
  StepSeconds(0.5);
  EXPECT_EQ(story->currenctIndex, 1);
  EXPECT_EQ(story->ChapterTitle->Text(), "01");  // chapter 9 in the second place: its place, not "09"
  EXPECT_FALSE(story->btnEnter->interactable);
  // The new picture came in over the old one and now stands alone.
  EXPECT_EQ(story->imgBackground->GetSprite().texture, Loaded(assets->GetMainQuestBackground("9")).texture);
  EXPECT_FALSE(story->imgNextBackground->GetNode()->ActiveSelf());
  story->mainQuestScrollView->SelectCell(1, nullptr, false);
  StepSeconds(1);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::Mission_MainQuest_Stage_View_V2));
}

TEST_F(HubWithAssets, AChapterWhosePictureDoesNotLoadKeepsTheShownDetails) {
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  MissionMainQuestController* story = hub->missionMainQuestController.Get();
  ASSERT_EQ(story->ChapterTitle->Text(), "00");
  const std::string name = story->ChapterName->Text();
  // A chapter listed without a picture in the content: the failed load ends the step before the texts.
  story->mainQuestCellDatas.push_back({"no-such-chapter", "", {}});
  Await(story->ShowChapterInfo(2));
  EXPECT_EQ(story->ChapterTitle->Text(), "00");
  EXPECT_EQ(story->ChapterName->Text(), name);
  for (const auto& icon : story->charIcon) EXPECT_FALSE(icon->GetNode()->Parent()->ActiveSelf());
}

// The hub loads the organization atlases ahead for its panels.
TEST_F(HubWithAssets, TheHubLoadsTheOrganizationAtlasesAhead) {
  ASSERT_NE(OpenHub(), nullptr);
  auto* assets = AssetManager::Instance();
  ASSERT_NE(assets, nullptr);
  EXPECT_TRUE(assets->spriteAtlasDict.contains("CharacterOrganizationAtlas"));
  EXPECT_TRUE(assets->spriteAtlasDict.contains("OrganizationBgAtlas"));
}

TEST_F(MissionsTest, BottomBarShownDuringItsHideSlidesBackIn) {
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  hub->HideBottomBar();
  StepSeconds(0.1);
  hub->ShowBottomBar();
  StepSeconds(0.6);
  EXPECT_TRUE(hub->bottomBar->ActiveSelf());
  EXPECT_TRUE(hub->IsBottomBarShown());
  hub->HideBottomBar();
  StepSeconds(0.6);
  EXPECT_FALSE(hub->bottomBar->ActiveSelf());
}

// A chapter cell with an animator holds its "Scroll" state at its place along the carousel, and takes that place
// up again when it is switched on again.
struct ChapterCellPose : engine::Component {
  float shift = 0;
  DESCRIBE(ChapterCellPose, engine::Component, shift)
};
DEFINE_DESCRIPTION(ChapterCellPose)

TEST_F(MissionsTest, AChapterCellWithAnAnimatorPosesItsScrollStateAtItsPlace) {
  Hub* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  engine::Node* node = hub->GetNode()->AddChild("PosedCell");
  auto* pose = node->AddComponent<ChapterCellPose>();
  auto* animator = node->AddComponent<engine::Animator>();
  animator->SetController(ShiftingScrollPose("ChapterCell", "ChapterCellPose", "Scroll"));
  auto* cell = node->AddComponent<MissionMainQuestCell>();
  cell->UpdatePosition(0.25f);
  StepSeconds(0.1);
  EXPECT_NEAR(pose->shift, 25, 0.01f);
  EXPECT_EQ(animator->speed, 0);
  EXPECT_EQ(node->localScale.x, 1);  // only the animator sets the look
  animator->Play("Scroll", -1, 0.9f);
  node->SetActive(false);
  node->SetActive(true);
  StepSeconds(0.1);
  EXPECT_NEAR(pose->shift, 25, 0.01f);
}

// The chapter screen takes its layout from the asset manager.
class ChapterTest : public MissionsTest {
 protected:
  ChapterTest() { gameAssets = true; }
};

TEST_F(ChapterTest, ChapterNodesFollowCompletionAndStars) {
  Win("MQ_0_1_1");
  Win("MQ_0_1_2", false);
  Win("MQ_9_1_1");
  Rebuild();
  Chapter* page = OpenStatic<Chapter>(ViewIdentifier::Mission_MainQuest_Stage_View_V2,
                                      Chapter::Mission_MainQuest_Stage_View_V2_Data{"", "9", "", ""});
  ASSERT_NE(page, nullptr);
  MissionMainQuestChapterController* chapter = page->mainQuestChapterController.Get();
  ASSERT_NE(chapter, nullptr);
  EXPECT_EQ(chapter->currentEpisode, "1");
  auto* episode = chapter->episodeDict.at("1").Get();
  // 1-1 completed with stars one and three; 1-2 open and current; 1-3 and later closed and hidden.
  auto* first = episode->stageNodeDict.at("1").Get();
  auto* second = episode->stageNodeDict.at("2").Get();
  EXPECT_TRUE(first->GetNode()->ActiveSelf());
  EXPECT_TRUE(first->imgAchievement1->GetNode()->ActiveSelf());
  EXPECT_FALSE(first->imgAchievement2->GetNode()->ActiveSelf());
  EXPECT_TRUE(first->imgAchievement3->GetNode()->ActiveSelf());
  EXPECT_EQ(first->imgStatus->sprite, first->sStatusComplete);
  EXPECT_TRUE(second->GetNode()->ActiveSelf());
  EXPECT_EQ(second->imgStatus->sprite, second->sStatusCurrent);
  EXPECT_FALSE(episode->stageNodeDict.at("3")->GetNode()->ActiveSelf());
  EXPECT_EQ(episode->currentSelectedStage, "2");
  EXPECT_EQ(episode->uiLineRenderer->points.size(), 2u);
  // The second episode is closed: its tab is hidden; a single chapter tab set stays interactable with two.
  EXPECT_FALSE(chapter->episodeToggleDict.at("2")->GetNode()->ActiveSelf());

  // A tap centres the node and opens the stage's information.
  second->btnStage->Press();
  StepSeconds(0.8);
  auto* intel = ViewController::GetPopupView<Intel>(ViewIdentifier::StageIntel_PopupView_V2);
  ASSERT_NE(intel, nullptr);
  EXPECT_EQ(intel->data.dungeonId, "MQ_9_1_2");
}

TEST_F(MissionsTest, StageInformationShowsStarsRewardsAndDistinctEnemies) {
  Win("MQ_0_1_1");
  Win("MQ_0_1_2");
  Win("MQ_9_1_1", false);
  Intel* intel =
      OpenPopup<Intel>(ViewIdentifier::StageIntel_PopupView_V2, Intel::StageIntel_PopupView_V2_Data{"MQ_9_1_1"});
  ASSERT_NE(intel, nullptr);
  EXPECT_EQ(intel->txtStage->Text(), "01-01 :");
  EXPECT_EQ(intel->txtStageName->Term(), "ChapterStageTitle/ChapterStage_9_1_1");
  EXPECT_EQ(intel->lblStageName->Text(), "The Quiet Tower");
  // Two achievements: two lines shown, neither achieved (only the normal one-time reward was granted).
  EXPECT_TRUE(intel->achievementItemControllers[0]->GetNode()->ActiveSelf());
  EXPECT_TRUE(intel->achievementItemControllers[1]->GetNode()->ActiveSelf());
  EXPECT_FALSE(intel->achievementItemControllers[2]->GetNode()->ActiveSelf());
  EXPECT_EQ(intel->achievementItemControllers[0]->imgStar->sprite, "screens/art/star_empty");
  // Three one-time groups: the star-0 group claimed (normal reward granted), the others not.
  auto cells = intel->rewardItemContainer->GetComponentsInChildren<StageRewardItemController>();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_TRUE(cells[0]->imgClaimed->GetNode()->ActiveSelf());
  EXPECT_FALSE(cells[1]->imgClaimed->GetNode()->ActiveSelf());
  // Two distinct enemies fill two of six cells.
  auto enemies = intel->enemyInfoItemContainer->GetComponentsInChildren<StageIntelEnemyItemController>();
  ASSERT_EQ(enemies.size(), 6u);
  EXPECT_EQ(enemies[0]->characterId, "Char_3");
  EXPECT_EQ(enemies[1]->characterId, "Char_4");
  EXPECT_TRUE(enemies[2]->emptyGroup->ActiveSelf());
  // Each enemy's break bar: a cell per colour of its record, with the shared tenacity pictures.
  const auto bar = enemies[0]->characterTenacityControl->ShownCells();
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_TRUE(bar[0]->tenacityImg->GetSprite());
  EXPECT_TRUE(enemies[1]->characterTenacityControl->ShownCells().empty());
  // Completed and raidable: the raid button shows the real raid cost; the play cost shows the stage's cost.
  EXPECT_TRUE(intel->btnRaid->GetNode()->ActiveSelf());
  EXPECT_EQ(intel->txtRaidCost->Text(), "6");
  EXPECT_EQ(intel->txtPlayCost->Text(), "6");
  EXPECT_FALSE(intel->btnStoryPlayback->GetNode()->ActiveSelf());
  // The rewards row and the enemy cards stand clear of the buttons under them (the row stood 8 units above).
  const engine::ui::UiRect play = OnScreen(intel->btnPlay->GetNode());
  const float unit = play.size.y / 104;  // the button is 104 units tall
  EXPECT_GE(play.min.y - OnScreen(intel->rewardItemContainer.Get()).Max().y, 40 * unit)
      << "the rewards row runs into the buttons";
  EXPECT_GE(play.min.y - OnScreen(intel->enemyInfoItemContainer.Get()).Max().y, 40 * unit);
}

class IntelWithAssets : public MissionsTest {
 protected:
  IntelWithAssets() { gameAssets = true; }
};

// The enemy cards and both cost icons come from the asset manager: the characters' list cards, the currencies'
// icons.
TEST_F(IntelWithAssets, EnemyCardsAndCostIconsComeFromTheAssetManager) {
  Win("MQ_0_1_1");
  Win("MQ_0_1_2");
  Win("MQ_9_1_1", false);
  Intel* intel =
      OpenPopup<Intel>(ViewIdentifier::StageIntel_PopupView_V2, Intel::StageIntel_PopupView_V2_Data{"MQ_9_1_1"});
  ASSERT_NE(intel, nullptr);
  StepSeconds(0.2);
  auto enemies = intel->enemyInfoItemContainer->GetComponentsInChildren<StageIntelEnemyItemController>();
  ASSERT_EQ(enemies.size(), 6u);
  EXPECT_TRUE(static_cast<bool>(enemies[0]->imgChar->GetSprite()));
  EXPECT_TRUE(assets->characterOtherImageDict.contains("Char_3_0_List"));
  EXPECT_TRUE(static_cast<bool>(intel->imgRaidCost->GetSprite()));
  EXPECT_TRUE(static_cast<bool>(intel->imgPlayCost->GetSprite()));
  EXPECT_TRUE(intel->btnRaid->GetNode()->ActiveSelf());
}

TEST_F(MissionsTest, LockedStagePlaysNothingAndStaysOpen) {
  Intel* intel =
      OpenPopup<Intel>(ViewIdentifier::StageIntel_PopupView_V2, Intel::StageIntel_PopupView_V2_Data{"MQ_9_1_2"});
  ASSERT_NE(intel, nullptr);
  intel->btnPlay->Press();
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::StageIntel_PopupView_V2));
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::TeamDeployView_V2));
}

TEST_F(MissionsTest, StoryOnlyStageShowsItsStoryButtonAndNoEnemies) {
  Intel* intel =
      OpenPopup<Intel>(ViewIdentifier::StageIntel_PopupView_V2, Intel::StageIntel_PopupView_V2_Data{"MQ_0_1_1"});
  ASSERT_NE(intel, nullptr);
  EXPECT_TRUE(intel->isStoryOnly);
  EXPECT_TRUE(intel->btnStory->GetNode()->ActiveSelf());
  EXPECT_FALSE(intel->btnPlay->GetNode()->ActiveSelf());
  EXPECT_FALSE(intel->goEnemyContainer->ActiveSelf());
  EXPECT_TRUE(intel->goEnemyEmptyHolder->ActiveSelf());
  EXPECT_FALSE(intel->goRecommLv->ActiveSelf());
  ASSERT_FALSE(intel->goAchievementGroups.empty());
  for (auto& group : intel->goAchievementGroups) EXPECT_FALSE(group->ActiveSelf());
}

TEST(StageNumber, PadsBothNumbers) {
  EXPECT_EQ(StageIntel_PopupView_V2::StageNumber("2", "10"), "02-10 :");
  EXPECT_EQ(StageIntel_PopupView_V2::StageNumber("12", "3"), "12-03 :");
}

class MissionsPicture : public ScreensPicture {
 protected:
  MissionsPicture() { gameAssets = true; }
  void Win(const std::string& dungeonId) {
    auto entered = Await(client->EnterDungeon(dungeonId, nullptr));
    FinishDungeonResult result;
    result.normalOneTimeRewarded = result.achievement1Achieved = result.achievement3Achieved = true;
    Await(client->FinishDungeon(dungeonId, entered->dungeonInstanceId, result));
  }
};

TEST_F(MissionsPicture, HubChapterAndStage) {
  Win("MQ_0_1_1");
  Win("MQ_0_1_2");
  Win("MQ_9_1_1");
  Rebuild();
  auto* hub = OpenStatic<Hub>(ViewIdentifier::Mission_View_V2);
  ASSERT_NE(hub, nullptr);
  StepSeconds(1);
  Save("missions-hub");
  hub->missionMainQuestController->OnBtnEnterClick(nullptr);
  StepSeconds(1.2);
  Save("missions-chapter");
  auto* page = ViewController::GetStaticView<Chapter>(ViewIdentifier::Mission_MainQuest_Stage_View_V2);
  ASSERT_NE(page, nullptr);
  page->mainQuestChapterController->episodeDict.at("1")->stageNodeDict.at("2")->btnStage->Press();
  StepSeconds(1);
  Save("missions-stage");
}

// The hub's chapter picture and the chapter thumbnails stay inside their frames' cut corners: in the corner,
// past the slant, the screen reads the same with the picture and without it.
class MissionsShaped : public ShapedPicture {
 protected:
  // The pixels of the cut-off corner (top right) of a frame whose cut is `cut` units, a pixel clear of its slant.
  static std::vector<glm::ivec2> CutCorner(engine::Node* frame, float cut) {
    const engine::ui::UiRect box = OnScreen(frame);
    const float scale = box.size.x / engine::ui::RectOf(frame)->Size().x;
    const float leg = cut * scale - 2;
    std::vector<glm::ivec2> pixels;
    for (float across = 1; across < leg; across += 1) {
      for (float down = 1; across + down < leg; down += 1) {
        pixels.push_back({int(box.Max().x - across), int(box.min.y + down)});
      }
    }
    return pixels;
  }
  void ExpectPictureInside(engine::Node* frame, float cut, engine::Node* picture) {
    auto& ui = engine::ui::UiSystem::Main();
    const engine::Image shown = ui.CaptureScreen();
    picture->SetActive(false);
    const engine::Image hidden = ui.CaptureScreen();
    picture->SetActive(true);
    int poking = 0;
    const std::vector<glm::ivec2> corner = CutCorner(frame, cut);
    for (const glm::ivec2 p : corner) poking += !(shown.At(p.x, p.y) == hidden.At(p.x, p.y));
    EXPECT_EQ(poking, 0) << "of " << corner.size() << " pixels of the cut corner, the picture covers";
  }
};

TEST_P(MissionsShaped, ThePicturesStayInsideTheirFramesCutCorners) {
  auto* hub = OpenStatic<Hub>(ViewIdentifier::Mission_View_V2);
  ASSERT_NE(hub, nullptr);
  StepSeconds(1.5);
  Save("missions-hub-" + Shape());
  engine::Node* frame = hub->GetNode()->Find("Frame/Content/MainQuest/Picture");
  ASSERT_NE(frame, nullptr);
  ExpectPictureInside(frame, 36, frame->Find("Shown"));
  int cells = 0;
  for (auto* cell : hub->GetNode()->GetComponentsInChildren<MissionMainQuestCell>()) {
    if (!cell->GetNode()->ActiveInHierarchy() || !cell->imgChapterBg->sprite.size()) continue;
    SCOPED_TRACE(cell->GetNode()->Path());
    ExpectPictureInside(cell->GetNode(), 24, cell->imgChapterBg->GetNode());
    ++cells;
  }
  EXPECT_GE(cells, 2);
}
// The chapter strip scrolls under the picture and within its width: with the first chapter or the last at rest,
// no thumbnail is drawn beyond the picture's edges (nothing runs off the window), and the one at rest stands
// whole in the strip.
TEST_P(MissionsShaped, TheChapterStripEndsWithinThePicturesWidthAtEitherEnd) {
  auto* hub = OpenStatic<Hub>(ViewIdentifier::Mission_View_V2);
  ASSERT_NE(hub, nullptr);
  StepSeconds(1.5);
  engine::Node* strip = hub->GetNode()->Find("Frame/Content/MainQuest/Chapters");
  engine::Node* picture = hub->GetNode()->Find("Frame/Content/MainQuest/Picture");
  ASSERT_TRUE(strip && picture);
  auto* carousel = strip->GetComponent<MissionMainQuestScrollView>();
  ASSERT_NE(carousel, nullptr);
  ASSERT_GE(carousel->ItemCount(), 3);
  const engine::ui::UiRect column = OnScreen(picture), band = OnScreen(strip);
  auto& ui = engine::ui::UiSystem::Main();
  for (const int index : {0, carousel->ItemCount() - 1}) {
    SCOPED_TRACE(index);
    carousel->SelectCell(index, nullptr, true);
    StepSeconds(1);
    Save("missions-strip-" + std::to_string(index) + "-" + Shape());
    const engine::Image shown = ui.CaptureScreen();
    strip->SetActive(false);
    const engine::Image hidden = ui.CaptureScreen();
    strip->SetActive(true);
    int beyond = 0;
    for (int y = int(band.min.y) - 16; y <= int(band.Max().y) + 16; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        if (x >= column.min.x - 1 && x <= column.Max().x + 1) continue;
        beyond += !(shown.At(x, y) == hidden.At(x, y));
      }
    }
    EXPECT_EQ(beyond, 0) << "thumbnails drawn beyond the ends of the strip";
    engine::ui::RecycledCell* resting = carousel->CellFor(index);
    ASSERT_NE(resting, nullptr);
    const engine::ui::UiRect cell = OnScreen(resting->GetNode());
    EXPECT_GE(cell.min.x, column.min.x);
    EXPECT_LE(cell.Max().x, column.Max().x);
  }
}
INSTANTIATE_TEST_SUITE_P(Shapes, MissionsShaped,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

// Every stage node of a chapter is drawn as its stage asks: a boss battle as a boss node, a stage of stories and
// no enemies as a story node, any other as a normal one, labelled with its episode and stage.
int CheckStageNodes(const std::vector<std::string>& chapters) {
  using Type = MissionMainQuestStageNodeController::StageNodeType;
  const auto& dungeons = GameState::CurrentPool().StaticDungeons();
  int checked = 0;
  for (const std::string& chapter : chapters) {
    auto made = engine::Template::Find("missions/chapters/" + chapter + "/" + chapter);
    EXPECT_TRUE(made) << chapter;
    if (!made) continue;
    engine::Node* root = made->Instantiate(nullptr);
    for (auto* node : root->GetComponentsInChildren<MissionMainQuestStageNodeController>(true)) {
      const auto* found = dungeons.Find(node->dungeonId);
      EXPECT_TRUE(found && *found) << chapter << " " << node->dungeonId;
      if (!found || !*found) continue;
      const auto& stage = **found;
      const Type expected = stage.bossBattle                                     ? Type::Boss
                            : stage.enemy.empty() && !stage.dungeonStory.empty() ? Type::Story
                                                                                 : Type::Normal;
      EXPECT_EQ(node->stageNodeType, expected) << node->dungeonId;
      EXPECT_EQ(node->stage, stage.stage) << node->dungeonId;
      EXPECT_TRUE(node->txtStageInfo) << node->dungeonId;
      if (node->txtStageInfo) {
        EXPECT_EQ(node->txtStageInfo->Text(), stage.episode + " - " + stage.stage) << node->dungeonId;
      }
      ++checked;
    }
    root->Destroy();
  }
  return checked;
}

TEST_F(MissionsTest, TheSampleChaptersStageNodesAreDrawnAsTheirStagesAsk) {
  EXPECT_GT(CheckStageNodes({"Chapter0", "Chapter9"}), 0);
}

class ShippedChaptersTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    gameAssets = true;
    ScreensTest::SetUp();
  }
};

TEST_F(ShippedChaptersTest, EveryStageNodeIsDrawnAsItsStageAsks) {
  EXPECT_GT(CheckStageNodes({"Chapter1", "Chapter2", "Chapter3"}), 20);
}

// The chapter's picture is its map: dragged anywhere on it, also on the sky and past either end of the strip, the
// moon and the stage nodes move as one, so that the sky never slides against the nodes.
TEST_F(ShippedChaptersTest, TheChapterPictureMovesWithTheStageNodesUnderADrag) {
  Chapter* page = OpenStatic<Chapter>(ViewIdentifier::Mission_MainQuest_Stage_View_V2,
                                      Chapter::Mission_MainQuest_Stage_View_V2_Data{"", "1", "", ""});
  ASSERT_NE(page, nullptr);
  auto* episode = page->mainQuestChapterController->episodeDict.at("1").Get();
  auto* strip = episode->stageScrollView.Get();
  auto* backdrop = episode->backgroundScrollView.Get();
  ASSERT_TRUE(strip && backdrop);
  const auto left = [](engine::ui::ScrollArea* area) { return OnScreen(area->content->GetNode()).min.x; };
  // A press on the sky between the nodes reaches the strip, not the picture under it.
  const engine::ui::UiRect map = OnScreen(strip->GetNode());
  const auto hits = engine::ui::EventSystem::Main().RaycastAll({map.Center().x, map.min.y + map.size.y * 0.1f});
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(hits.front() == strip->GetNode() || hits.front()->IsChildOf(strip->GetNode())) << hits.front()->Path();
  // From each end of the strip, a pull past that end and a pull back into the chapter.
  for (const float start : {0.0f, 1.0f}) {
    SCOPED_TRACE(start);
    strip->SetHorizontalNormalizedPosition(start);
    StepSeconds(0.5);
    for (const float pull : {start == 0 ? 300.0f : -300.0f, start == 0 ? -600.0f : 600.0f}) {
      const float gap = left(backdrop) - left(strip);
      engine::ui::PointerEvent event;
      event.dragging = true;
      event.position = OnScreen(strip->GetNode()).Center();
      event.pressPosition = event.position;
      strip->OnBeginDrag(event);
      for (int step = 1; step <= 10; ++step) {
        event.delta = {pull / 10, 0};
        event.position.x += pull / 10;
        strip->OnDrag(event);
        Step();
        EXPECT_NEAR(left(backdrop) - left(strip), gap, 1) << "pull " << pull << ", step " << step;
      }
      strip->OnEndDrag(event);
      StepSeconds(1);
      EXPECT_NEAR(left(backdrop) - left(strip), gap, 1) << "after the pull " << pull;
    }
  }
}

}  // namespace
}  // namespace screenstest
