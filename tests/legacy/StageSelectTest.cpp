// The first-generation stage select and its chapter screens, the item story popup, and the older tutorial
// manager with its hand and the old lobby's tour, over the current player and the local services.
#include "LegacyHarness.h"
#include "app/legacy/OlderManagers.h"
#include "core/player/PlayerRecords.h"
#include "legacy/model/ChapterData.h"
#include "legacy/screens/common/ScreenLookups.h"
#include "legacy/screens/items/ItemDesc_View.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/lobby/Lobby_View.h"
#include "legacy/screens/stage/StageCatalogue.h"
#include "legacy/screens/stage/StageSelect_View.h"
#include "legacy/screens/stage/StoryChapterScreens.h"
#include "legacy/screens/team/BattleTeam_View.h"
#include "legacy/screens/tutorial/ImageFrame_View.h"
#include "legacy/screens/tutorial/LobbyTutorial.h"
#include "legacy/screens/tutorial/TutorialManager.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Template.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Mask.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Panel.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/general/Common.h"
#include "screens/dungeon/MissionDungeonInfo_PopupView_V2.h"
#include "screens/dungeon/map/DungeonRewardItem.h"
#include "screens/dungeon/map/MapManager.h"
#include "screens/dungeon/map/MapModel.h"
#include "screens/dungeon/map/MapView.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/widgets/ButtonEx.h"

namespace legacytest {
namespace {

using legacy::StageSelect_View;
using legacy::StageType;
using legacy::StoryChapterCell;
using legacy::StoryNodeObj;
using legacy::StoryPanel;

// A card's picture stands under a mask that follows the card's cut corner: the picture's own top-right corner
// is cut away, its middle kept.
void ExpectPictureCutLikeItsCard(engine::Node* card, engine::ui::Image* picture) {
  ASSERT_NE(picture, nullptr);
  engine::Node* window = picture->GetNode()->Parent();
  auto* mask = window->GetComponent<engine::ui::RectMask>();
  ASSERT_NE(mask, nullptr) << "the picture stands under no mask";
  auto* shape = window->GetComponent<engine::ui::Panel>();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->cuts, card->GetComponent<engine::ui::Panel>()->cuts);
  const engine::ui::UiRect rect = engine::ui::RectOf(picture->GetNode())->Rect();
  const engine::Vector2 at(picture->GetNode()->localPosition.x, picture->GetNode()->localPosition.y);
  EXPECT_FALSE(mask->Covers(at + rect.Max() - engine::Vector2(2, 2))) << "the picture's corner pokes through";
  EXPECT_TRUE(mask->Covers(at + rect.Center()));
}

class StageSelectTest : public LegacyTest {
 protected:
  void Clear(const std::string& stageId) {
    auto record = std::make_shared<Ulmar::Korvex::PlayfabPlayer::DungeonCompleted>();
    record->dungeonId = stageId;
    Player().DungeonCompleteds().insert_or_assign(stageId, record);
  }
  // As the mode screen opens it: with the story chapters.
  legacy::Chapter_View* OpenChapterList() {
    legacy::StageManager* manager = legacy::StageCatalogue::Ensure();
    if (!manager) return nullptr;
    return OpenStatic<legacy::Chapter_View>(ViewIdentifier::Chapter_View, ViewData(manager->GetStoryChapters()));
  }
  // As the old lobby opens it: the main view.
  StageSelect_View* Open(ViewData data = {}) {
    ViewController::Show(ViewIdentifier::StageSelect_View, std::move(data), true, false);
    StepUntil([] { return dynamic_cast<StageSelect_View*>(ViewController::GetCurrentView()) != nullptr; });
    StepSeconds(1.5);
    return dynamic_cast<StageSelect_View*>(ViewController::GetCurrentView());
  }
  std::vector<StoryChapterCell*> Cells(StageSelect_View* view) {
    std::vector<StoryChapterCell*> cells;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
      if (auto* cell = node->GetComponent<StoryChapterCell>()) cells.push_back(cell);
      for (const auto& child : node->Children()) walk(child.get());
    };
    if (view->chapterMapObj) walk(view->chapterMapObj.Get());
    return cells;
  }
  StoryNodeObj* Node(StoryPanel* panel, const std::string& stageId) {
    for (const auto& node : panel->storyNodeList) {
      if (node && node->stageId == stageId) return node.Get();
    }
    return nullptr;
  }
  static bool Active(engine::Component* component) { return component && component->GetNode()->ActiveSelf(); }
  static bool Active(const engine::Ref<engine::Node>& node) { return node && node->ActiveSelf(); }
};

TEST(StoryChapterCellText, TheExpiryReadsWholeDaysThenTheRestAsHoursMinutesAndSeconds) {
  struct Case {
    int64_t expire, remain;
    const char* text;
  };
  for (const Case& c : {Case{-1, 99999, ""}, Case{100, 5 * 3600, "0Day 05:00:00"},
                        Case{100, 3 * 86400 + 3661, "3Day 01:01:01"}, Case{100, -4, "0Day 00:00:00"}}) {
    EXPECT_EQ(StoryChapterCell::ExpiryText(c.expire, c.remain), c.text) << c.remain;
  }
}

TEST(DungeonPanelRules, OnlyWavesWhoseTeamHasNoLevelTakeTheNodesLevel) {
  engine::Json reply = engine::Json::parse(R"({"battle": {"waves": [{"team": {"level": 0}}, {"team": {"level": 12}},
      {"team": {}}, {"noTeam": true}]}})");
  legacy::Dungeon_Panel::FillWaveLevels(reply, 5);
  const auto& waves = reply["battle"]["waves"];
  EXPECT_EQ(waves[0]["team"]["level"], 5);
  EXPECT_EQ(waves[1]["team"]["level"], 12);
  EXPECT_EQ(waves[2]["team"]["level"], 5);
  EXPECT_FALSE(waves[3].contains("team"));
  for (int type = 0; type < 8; ++type) {
    EXPECT_EQ(legacy::Dungeon_Panel::IsBattleNode(type), type == 0 || type == 1 || type == 5 || type == 7) << type;
  }
}

TEST_F(StageSelectTest, TheCatalogueListsTheStoryChaptersInOrderEachOpenedByTheLastStageBefore) {
  Player().DungeonCompleteds().clear();
  Clear("M1101");
  Clear("M1102");
  legacy::StageManager* manager = legacy::StageCatalogue::Ensure();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->chapters.size(), 3u);
  EXPECT_EQ(manager->chapters[0]->id, "1");
  EXPECT_EQ(manager->chapters[2]->id, "3");
  EXPECT_EQ(manager->chapters[0]->rewardStageIDs.size(), 8u);
  EXPECT_EQ(manager->chapters[0]->rewardStageIDs.front(), "M1101");
  EXPECT_TRUE(manager->chapters[0]->IsUnlock());
  EXPECT_FALSE(manager->chapters[1]->IsUnlock());
  EXPECT_EQ(manager->chapters[0]->lastClearStage, "M1102");
  EXPECT_EQ(manager->chapters[0]->GetClearedStageCount(), 2);
  EXPECT_EQ(manager->chapters[1]->lastClearStage, "-");

  for (const char* id : {"M1103", "M1104", "M1105", "M1106", "M1107", "M1108"}) Clear(id);
  manager = legacy::StageCatalogue::Ensure();
  EXPECT_EQ(manager->chapters[0]->lastClearStage, "CLEARED");
  EXPECT_TRUE(manager->chapters[1]->IsUnlock());
  EXPECT_EQ(manager->chapterMaps.at(0).id, legacy::StageCatalogue::kStoryChapterMap);
  EXPECT_EQ(manager->chapterMaps.at(1).id, legacy::StageCatalogue::kDungeonChapterMap);
}

TEST_F(StageSelectTest, StoryModeRevealsTheChapterTilesAndATileOpensItsChapterMap) {
  Player().DungeonCompleteds().clear();
  for (const char* id : {"M1101", "M1102", "M1103", "M1104", "M1105", "M1106", "M1107", "M1108"}) Clear(id);
  StageSelect_View* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->FrontMode(), StageType::Story);
  EXPECT_TRUE(view->chapterSelectScroll->ActiveSelf());
  EXPECT_FALSE(Active(view->storyPanel.Get()));
  EXPECT_EQ(view->changesRunning, 0);
  const auto cells = Cells(view);
  ASSERT_EQ(cells.size(), 3u);
  for (StoryChapterCell* cell : cells) EXPECT_TRUE(cell->GetNode()->ActiveSelf()) << cell->chapterID;
  EXPECT_EQ(cells[0]->progressText->Text(), "CLEARED");
  EXPECT_EQ(cells[0]->progressText->color, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(cells[1]->progressText->Text(), "-");
  EXPECT_EQ(cells[0]->chapterNumText->Text(), "Chapter 1");
  EXPECT_EQ(cells[0]->chapterNameText->Text(), "Streetlight");
  EXPECT_EQ(cells[0]->expireDateText->Text(), "");
  // Every frame a tile counts its time down, and hides once its chapter has expired.
  StoryChapterCell* timed = cells[2];
  timed->expire = Common::timestamp() + 3600;
  StepSeconds(0.2);
  EXPECT_TRUE(timed->expireDateText->Text() == "0Day 01:00:00" || timed->expireDateText->Text() == "0Day 00:59:59")
      << timed->expireDateText->Text();
  timed->expire = Common::timestamp() - 1;
  StepSeconds(0.2);
  EXPECT_FALSE(timed->GetNode()->ActiveSelf());

  // The selected mode cannot be touched again until another is chosen.
  EXPECT_FALSE(view->modeBtnList[0]->canClick);
  EXPECT_TRUE(view->modeBtnList[1]->canClick);

  // Chapter 3 is locked: its tile does nothing.
  cells[2]->OnClick();
  StepSeconds(1);
  EXPECT_FALSE(Active(view->storyPanel.Get()));
  cells[1]->OnClick();
  StepSeconds(1.5);
  StoryPanel* panel = view->storyPanel.Get();
  ASSERT_TRUE(Active(panel));
  EXPECT_EQ(view->FrontMode(), StageType::Story);
  EXPECT_FALSE(view->chapterSelectScroll->ActiveSelf());
  EXPECT_EQ(panel->chapterID, "2");
  EXPECT_EQ(panel->storyNodeList.size(), 8u);
  EXPECT_EQ(panel->chapterNameTxt->Text(), "Low Tide");
  EXPECT_EQ(panel->progressTxt->Text(), "0/8");
  EXPECT_FLOAT_EQ(panel->namePanel->padding.z, 0);
  EXPECT_EQ(view->changesRunning, 0);

  // Back from a chapter's map is the story's chapter map again; back from there is the lobby.
  view->BackButtonClick();
  StepSeconds(1.5);
  EXPECT_FALSE(Active(panel));
  EXPECT_TRUE(view->chapterSelectScroll->ActiveSelf());
  EXPECT_EQ(Cells(view).size(), 3u);
  view->BackButtonClick();
  StepUntil([] { return ViewController::CurrentViewId() == ViewIdentifier::Lobby_View; });
  EXPECT_EQ(ViewController::CurrentViewId(), ViewIdentifier::Lobby_View);
}

// The three story tiles stand side by side inside the band behind them, none past its right edge.
TEST_F(StageSelectTest, TheStoryTilesStandWithinTheirBand) {
  StageSelect_View* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->chapterMapObj);
  engine::Node* band = view->chapterMapObj->Find("BG");
  ASSERT_NE(band, nullptr);
  const auto area = engine::ui::RectOf(band)->WorldCorners();
  const auto cells = Cells(view);
  ASSERT_EQ(cells.size(), 3u);
  for (StoryChapterCell* cell : cells) {
    const auto corners = engine::ui::RectOf(cell->GetNode())->WorldCorners();
    EXPECT_GE(corners[0].x, area[0].x) << cell->chapterID;
    EXPECT_LE(corners[2].x, area[2].x) << cell->chapterID;
    ExpectPictureCutLikeItsCard(cell->GetNode(), cell->chapterImg.Get());
  }
}

TEST_F(StageSelectTest, ANodeSelectsItsStageOnceAndTheDescriptionSlidesBackOnItsBlock) {
  Player().DungeonCompleteds().clear();
  Clear("M1101");
  auto stage = std::make_shared<legacy::StageData>(*client->StaticDataPool().StaticDungeons().Find("M1102")->get());
  // Opened on a stage to return to: its chapter's map shows at once, without the chapter tiles.
  StageSelect_View* view = Open(std::vector<std::any>{StageType::Story, stage});
  ASSERT_NE(view, nullptr);
  StoryPanel* panel = view->storyPanel.Get();
  ASSERT_TRUE(Active(panel));
  EXPECT_FALSE(view->chapterMapObj);
  EXPECT_EQ(panel->chapterID, "1");
  // The stage to return to was focused and is selected once the map has opened.
  EXPECT_EQ(panel->selectedStageId, "M1102");
  EXPECT_FALSE(panel->focusNode);

  StoryNodeObj* first = Node(panel, "M1101");
  StoryNodeObj* second = Node(panel, "M1102");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->tickImg->ActiveSelf());
  EXPECT_FALSE(second->tickImg->ActiveSelf());
  first->OnSelected();
  StepSeconds(0.5);
  EXPECT_EQ(panel->selectedStageId, "M1101");
  EXPECT_TRUE(first->selectedImg->ActiveSelf());
  EXPECT_FALSE(second->selectedImg->ActiveSelf());
  EXPECT_EQ(panel->stageIdTxt->Text(), "1-1");
  EXPECT_EQ(panel->stageTitleTxt->Text(), "Dead Lamps");
  EXPECT_FLOAT_EQ(panel->stageDescPanel->AnchoredPosition().x, 0);
  EXPECT_TRUE(panel->stageDescBlock->interactable);

  // A second press of the same node changes nothing: no slide starts.
  panel->stageDescPanel->SetAnchoredPosition({40, panel->stageDescPanel->AnchoredPosition().y});
  first->OnSelected();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(panel->stageDescPanel->AnchoredPosition().x, 40);
  panel->stageDescPanel->SetAnchoredPosition({0, panel->stageDescPanel->AnchoredPosition().y});

  // Deploy opens the stage's information, which leads into team and battle.
  panel->deployBtn->Press();
  StepSeconds(1);
  auto* info =
      ViewController::GetPopupView<MissionDungeonInfo_PopupView_V2>(ViewIdentifier::MissionDungeonInfo_PopupView_V2);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->missionDungoneInfoData.dungeonStaticData->dungeonId, "M1101");
  ViewController::ClosePopupView(info);
  StepSeconds(0.5);

  panel->OnStageDescBackClicked();
  StepSeconds(0.5);
  EXPECT_TRUE(panel->selectedStageId.empty());
  EXPECT_FALSE(first->selectedImg->ActiveSelf());
  EXPECT_FLOAT_EQ(panel->stageDescPanel->AnchoredPosition().x, StoryPanel::kDescOffX);
  EXPECT_FALSE(panel->stageDescBlock->interactable);
}

// With no dungeon under way the dungeon mode lists the dungeons; a tile records its dungeon and opens the team
// screen for it, whose start keeps the team as the dungeon's roster and comes back to the dungeon panel, which
// makes the dungeon's map (kept on the device) and carries the floors' rewards. The description waits for a stop:
// a battle stop chosen names the dungeon, the floor and the stop's kind, and Deploy sends the squad there, whose
// arrival asks the services for the stop's stage. A generated stop names no stage, so the entry is refused and the
// panel stays as it was, its Deploy no longer taking touches.
TEST_F(StageSelectTest, ADungeonTileLeadsThroughTheTeamScreenToTheDungeonsPanelAndMap) {
  ASSERT_TRUE(SignInDevice());
  engine::SettingsStore::Shared().Delete(Map::DungeonMapManager::StoreKey("Dungeon01"));
  StageSelect_View* view = Open(1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->FrontMode(), StageType::Story);  // the dungeon chapter map is the chapter-map area
  const auto cells = Cells(view);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->chapterType, StageType::Dungeon);
  EXPECT_FALSE(cells[0]->progressGroup->ActiveSelf());
  EXPECT_EQ(cells[0]->chapterNumText->Text(), "");
  EXPECT_EQ(cells[0]->chapterNameText->Text(), "Sewer Depths");
  EXPECT_TRUE(view->modeBtnList[1]->isSelecting);
  EXPECT_FALSE(view->modeBtnList[0]->isSelecting);
  view->OnStoryChapterSelect(StageType::Dungeon, "Dungeon01");
  ASSERT_TRUE(StepUntil([] { return dynamic_cast<legacy::BattleTeam_View*>(ViewController::GetCurrentView()); }));
  EXPECT_EQ(StageSelect_View::pendingDungeon, "Dungeon01");
  auto* team = dynamic_cast<legacy::BattleTeam_View*>(ViewController::GetCurrentView());
  EXPECT_EQ(team->mode(), legacy::BattleTeam_View::BattleTeamViewMode::Dungeon);
  StepSeconds(1);
  legacy::PlayerProfile* profile = legacy::FirstGenerationServices::Profile();
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->dungeonCharDict.empty());
  team->StartDungeon();  // nobody placed: nothing is kept and the screen stays
  EXPECT_TRUE(profile->dungeonCharDict.empty());
  ASSERT_FALSE(team->Entries().empty());
  const auto first = team->Entries()[0];
  team->UpdatePreview(0, first);
  team->UpdateCurCount(1);
  team->StartDungeon();
  ASSERT_EQ(profile->dungeonCharDict.size(), 1u);
  EXPECT_EQ(profile->GetDungeonCharacterData(std::to_string(first->charData->characterNumID)), first->charData);

  ASSERT_TRUE(StepUntil([] { return dynamic_cast<StageSelect_View*>(ViewController::GetCurrentView()); }));
  view = dynamic_cast<StageSelect_View*>(ViewController::GetCurrentView());
  ASSERT_TRUE(StepUntil([view] { return view->FrontMode() == StageType::Dungeon && view->changesRunning == 0; }));
  legacy::Dungeon_Panel* panel = view->dungeonPanel.Get();
  EXPECT_TRUE(panel->isSetup);
  EXPECT_EQ(panel->dungeonID, "Dungeon01");
  EXPECT_FALSE(engine::SettingsStore::Shared().GetText(Map::DungeonMapManager::StoreKey("Dungeon01")).empty());
  EXPECT_EQ(panel->progressTxt->Text(), "0/8");
  EXPECT_EQ(panel->stageProgressRewardContainer->ChildCount(), panel->stageRewards.size());
  EXPECT_TRUE(legacy::StageSelect_View::pendingDungeon.empty());
  // The progress strip reaches across the view: its list is the current view's width less the strip's place and
  // its own width, and the strip grows by that list.
  const float viewWidth = engine::ui::RectOf(view->GetNode())->Size().x;
  EXPECT_NEAR(panel->progressPanelRect->Size().x, viewWidth - panel->progressPanelRect->AnchoredPosition().x, 0.5f);
  // A fresh map has no stop under way: no description yet.
  EXPECT_FALSE(panel->selectingNode);
  EXPECT_EQ(panel->floorName->Text(), "");
  EXPECT_LT(panel->descPanel->AnchoredPosition().x, 0);

  Map::MapNode* stop = nullptr;
  for (const auto& node : panel->dungeonMapManager->mapView->MapNodes) {
    const Map::Node* held = node ? node->GetMapNode().get() : nullptr;
    if (held && held->point.y == 0 && legacy::Dungeon_Panel::IsBattleNode(static_cast<int>(held->nodeType))) {
      stop = node.Get();
      break;
    }
  }
  ASSERT_NE(stop, nullptr);
  // The map is made under the panel's map parent and drawn and touched through the panel, which cuts it at its
  // area's edges: a stop of the first floor takes a touch at its centre; the boss, above the area until the map is
  // pulled down, takes none there.
  StepSeconds(1);
  ASSERT_TRUE(panel->mapParent);
  Map::MapNode* boss = nullptr;
  for (const auto& node : panel->dungeonMapManager->mapView->MapNodes) {
    EXPECT_TRUE(node->GetNode()->IsChildOf(panel->mapParent.Get()));
    if (node->GetMapNode()->nodeType == Map::NodeType::Boss) boss = node.Get();
  }
  ASSERT_NE(boss, nullptr);
  auto& ui = engine::ui::UiSystem::Main();
  auto* area = engine::ui::RectOf(panel->mapParent->Parent());
  const engine::ui::UiRect areaRect = area->Rect();
  const glm::vec2 areaTop = ui.NodeToScreen(area->GetNode()).Apply({areaRect.Center().x, areaRect.Max().y});
  const glm::vec2 stopAt = ui.NodeToScreen(stop->GetNode()).Apply({0, 0});
  const glm::vec2 bossAt = ui.NodeToScreen(boss->GetNode()).Apply({0, 0});
  EXPECT_EQ(engine::ui::EventSystem::Main().Hit(stopAt), stop->GetNode());
  EXPECT_LT(bossAt.y, areaTop.y) << "the boss stands inside the map's area before the map is pulled";
  EXPECT_NE(engine::ui::EventSystem::Main().Hit(bossAt), boss->GetNode());
  // Pulled down by its ground (the area's right edge, clear of the stops), the map moves with the pointer along y
  // only and brings the boss in; pulled up past its start and let go, it eases back to the start.
  Map::MapView* mapView = panel->dungeonMapManager->mapView.Get();
  engine::Node* content = mapView->mapParent.Get();
  auto* drag = content->GetComponent<Map::MapDragArea>();
  ASSERT_TRUE(drag && drag->freezeX);
  const glm::vec2 start = ui.NodeToScreen(area->GetNode()).Apply({areaRect.Max().x - 20, areaRect.Center().y});
  auto& input = engine::ui::EventSystem::Main();
  const auto pull = [&](glm::vec2 by) {
    input.Push({engine::InputKind::PointerMove, start});
    input.Push({engine::InputKind::PointerDown, start});
    Step();
    EXPECT_TRUE(drag->dragging);
    for (int i = 1; i <= 10; ++i) {
      input.Push({engine::InputKind::PointerMove, start + by * (static_cast<float>(i) / 10)});
      Step();
    }
  };
  const float x = content->localPosition.x;
  pull({-200, 600});
  EXPECT_FLOAT_EQ(content->localPosition.x, x);
  const float pixelsPerUnit = ui.NodeToScreen(panel->mapParent.Get()).UniformScale();
  const float pulled = -600 / pixelsPerUnit;
  EXPECT_NEAR(content->localPosition.y, pulled, 0.05f);
  input.Push({engine::InputKind::PointerUp, start + glm::vec2{-200, 600}});
  StepSeconds(0.5);
  EXPECT_FALSE(drag->dragging);
  EXPECT_NEAR(content->localPosition.y, std::max(pulled, drag->yConstraints.min), 1e-3f);
  EXPECT_EQ(engine::ui::EventSystem::Main().Hit(ui.NodeToScreen(boss->GetNode()).Apply({0, 0})), boss->GetNode());
  pull({0, -900});
  EXPECT_GT(content->localPosition.y, drag->yConstraints.max);
  input.Push({engine::InputKind::PointerUp, start - glm::vec2{0, 900}});
  StepSeconds(0.5);
  EXPECT_NEAR(content->localPosition.y, drag->yConstraints.max, 1e-3f);
  panel->SelectNodeCallback(stop, false);  // out of reach: nothing
  EXPECT_FALSE(panel->selectingNode);
  panel->SelectNodeCallback(stop, true);
  StepSeconds(0.5);
  EXPECT_EQ(panel->selectingNode.Get(), stop);
  EXPECT_EQ(panel->dungeonName->Text(), "Sewer Depths");
  EXPECT_EQ(panel->floorName->Text(), "Floor 1");
  EXPECT_FLOAT_EQ(panel->descPanel->AnchoredPosition().x, 226);
  panel->deployBtn->Press();
  EXPECT_FALSE(panel->deployBtn->interactable);
  ASSERT_TRUE(StepUntil([this] { return !SentBody("EnterDungeonStage").empty(); }));
  EXPECT_EQ(engine::Json::parse(SentBody("EnterDungeonStage")).value("stageID", "?"), "");
  StepSeconds(1.5);
  EXPECT_EQ(ViewController::GetCurrentView(), view);
  EXPECT_EQ(panel->progressTxt->Text(), "0/8");
  EXPECT_FALSE(panel->deployBtn->interactable);
}

// The dungeon screen makes no map of its own: over a manager that holds none it shows no progress, no floor
// rewards and no start, and it leaves the world camera alone.
TEST_F(StageSelectTest, TheDungeonScreenMakesNoMapAndWithoutOneShowsNoProgress) {
  engine::SettingsStore::Shared().Delete(Map::DungeonMapManager::StoreKey("Dungeon01"));
  auto& ui = engine::ui::UiSystem::Main();
  ui.ClearWorldCamera();
  ViewController::Show(ViewIdentifier::Dungeon_View, {}, true, false);
  ASSERT_TRUE(StepUntil([] { return dynamic_cast<legacy::Dungeon_View*>(ViewController::GetCurrentView()); }));
  auto* view = dynamic_cast<legacy::Dungeon_View*>(ViewController::GetCurrentView());
  StepSeconds(1);
  ASSERT_TRUE(view->dungeonMapManager && view->dungeonMapManager->mapManager);
  EXPECT_EQ(view->dungeonMapManager->mapManager->CurrentMap, nullptr);
  EXPECT_TRUE(engine::SettingsStore::Shared().GetText(Map::DungeonMapManager::StoreKey("Dungeon01")).empty());
  EXPECT_EQ(view->progressTxt->Text(), "0/0");
  EXPECT_EQ(view->rewardListContainer->ChildCount(), 0u);
  EXPECT_FALSE(view->startBattleGrp->ActiveSelf());
  EXPECT_FALSE(ui.WorldCamera().has_value());
}

TEST_F(StageSelectTest, DispatchModeBringsItsPanelToTheFrontWithItsCurrencies) {
  ASSERT_TRUE(SignInDevice());
  // The dispatch board is fresh until tomorrow: it opens without asking the server again.
  legacy::PlayerProfile* profile = legacy::FirstGenerationServices::Profile();
  profile->playerDispatchMissionData = std::make_shared<legacy::PlayerProfile::PlayerDispatchMissionData>(
      legacy::JsonNode{engine::Json{{"nextRefreshTimestamp", Common::GetCurrentTimestamp() + 86400}}});
  StageSelect_View* view = Open(2);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(StepUntil([view] { return view->FrontMode() == StageType::Dispatch; }));
  StepSeconds(1);
  EXPECT_TRUE(view->dispatchPanel->ActiveSelf());
  EXPECT_TRUE(view->dispatchCurrencyBar->ActiveSelf());
  EXPECT_FALSE(view->chapterSelectScroll->ActiveSelf());
  EXPECT_EQ(view->changesRunning, 0);
  EXPECT_TRUE(SentBody("GetDispatchMissionData").empty());
  // Story again: the currency bar hides.
  view->modeBtnList[0]->OnClick();
  StepSeconds(1.5);
  EXPECT_EQ(view->FrontMode(), StageType::Story);
  EXPECT_FALSE(view->dispatchCurrencyBar->ActiveSelf());
  EXPECT_FALSE(view->dispatchPanel->ActiveSelf());
}

TEST_F(StageSelectTest, TheDungeonPanelMarksTheFloorRewardsClearedUpToItsCount) {
  engine::Node* root = scene->AddRoot("Panel");
  root->AddComponent<engine::ui::RectTransform>();
  auto* panel = root->AddComponent<legacy::Dungeon_Panel>();
  engine::Node* list = root->AddChild("Rewards");
  list->AddComponent<engine::ui::RectTransform>();
  panel->stageProgressRewardContainer = engine::Ref<engine::Node>(list);
  engine::Node* mapsNode = root->AddChild("Maps");
  auto* maps = mapsNode->AddComponent<Map::DungeonMapManager>();
  maps->mapManager = engine::Ref<Map::MapManager>(mapsNode->AddComponent<Map::MapManager>());
  panel->dungeonMapManager = engine::Ref<Map::DungeonMapManager>(maps);
  auto map = std::make_shared<Map::Map>();
  map->rewardDataDict = std::make_shared<Map::RewardDataDictionary>();
  RewardData coins;
  coins.itemID = 1;
  coins.itemType = PlayfabConstants::ItemType::Coin;
  coins.quantity = 100;
  map->rewardDataDict->insert_or_assign(3, std::vector<RewardData>{coins});
  map->rewardDataDict->insert_or_assign(6, std::vector<RewardData>{coins});
  maps->mapManager->CurrentMap = map;
  maps->clearedStage = 4;
  panel->SetupRewardListUI();
  std::vector<DungeonRewardItem*> items;
  for (const auto& child : list->Children()) items.push_back(child->GetComponent<DungeonRewardItem>());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0]->IsClaimed);
  EXPECT_FALSE(items[1]->IsClaimed);
}

// The list reads only what its opener hands it: given no chapters, it has none.
TEST_F(StageSelectTest, TheChapterListGivenNoChaptersListsNone) {
  auto* bare = OpenStatic<legacy::Chapter_View>(ViewIdentifier::Chapter_View);
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->chapters.empty());
  EXPECT_EQ(bare->chapterScrollView->ItemCount(), 0);
}

TEST_F(StageSelectTest, TheChapterListSelectsItsFirstCellOnceAndALockedChapterOpensNothing) {
  Player().DungeonCompleteds().clear();
  auto* view = OpenChapterList();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->chapterScrollView);
  legacy::ChapterScrollView* strip = view->chapterScrollView.Get();
  EXPECT_EQ(strip->ItemCount(), 3);
  EXPECT_EQ(strip->context.SelectedIndex, 0);
  EXPECT_EQ(strip->scrollsStarted, 1);
  strip->SelectCell(0);
  strip->SelectCell(-1);
  strip->SelectCell(3);
  EXPECT_EQ(strip->scrollsStarted, 1);
  EXPECT_FALSE(strip->cells[0]->disabledCover->ActiveSelf());
  EXPECT_TRUE(strip->cells[1]->disabledCover->ActiveSelf());
  EXPECT_EQ(strip->cells[1]->secondText->Text(), "Low Tide");
  EXPECT_EQ(strip->cells[1]->modeImg->sprite, "Chapter/Chapter_" + view->chapters[1]->id);
  // A tap on a locked chapter plays its sound and nothing more: the strip stays where it is.
  strip->cells[1]->button->Press();
  StepSeconds(1);
  EXPECT_NE(ViewController::CurrentViewId(), ViewIdentifier::StoryDialog_View_V2);
  EXPECT_EQ(strip->context.SelectedIndex, 0);
  EXPECT_EQ(strip->scrollsStarted, 1);
  strip->SelectCell(2);
  EXPECT_EQ(strip->scrollsStarted, 2);
}

// The strip scrolls to where it reckons a cell's centre lies; each cell must stand there, one spacing apart,
// so that the row starts a spacing in from the strip's edge and ends a spacing inside its content.
TEST_F(StageSelectTest, TheChapterListStandsEachCellWhereItsStripReckonsItsCentre) {
  auto* view = OpenChapterList();
  ASSERT_NE(view, nullptr);
  legacy::ChapterScrollView* strip = view->chapterScrollView.Get();
  ASSERT_EQ(strip->ItemCount(), 3);
  StepSeconds(1);
  auto* content = strip->scroller->content.Get();
  const auto box = content->WorldCorners();
  for (int i = 0; i < strip->ItemCount(); ++i) {
    const auto corners = engine::ui::RectOf(strip->cells[static_cast<size_t>(i)]->GetNode())->WorldCorners();
    const float centre = (corners[0].x + corners[2].x) / 2 - box[0].x;
    EXPECT_NEAR(centre,
                strip->spacing + strip->cellWidth / 2 + static_cast<float>(i) * (strip->cellWidth + strip->spacing),
                0.5f)
        << "cell " << i;
    EXPECT_LE(corners[2].x, box[2].x + 0.5f) << "cell " << i << " runs past the strip's content";
    auto* cell = strip->cells[static_cast<size_t>(i)].Get();
    ExpectPictureCutLikeItsCard(cell->GetNode(), cell->modeImg.Get());
  }
  // A row narrower than the strip stands in its middle.
  const auto area = engine::ui::RectOf(strip->GetNode())->WorldCorners();
  ASSERT_LT(box[2].x - box[0].x, area[2].x - area[0].x);
  EXPECT_NEAR(box[0].x - area[0].x, area[2].x - box[2].x, 1.f);
}

TEST_F(StageSelectTest, TheItemStoryPopupOverAnotherSitsNearerAndClosesItselfAtTheEndOfItsFold) {
  ASSERT_TRUE(SignInDevice());
  engine::Node* layer = legacy::FirstGenerationPopupLayer();
  ASSERT_NE(layer, nullptr);
  engine::Node* below = layer->AddChild("Below");
  below->localPosition = {0, 0, -50};
  engine::Node* iconNode =
      engine::Template::Find("views/legacy/RewardItemIconObj")->Instantiate(scene->Roots().front().get());
  auto* icon = iconNode->GetComponent<legacy::RewardItemIconObj>();
  icon->Setup(PlayfabConstants::ItemType::Item, 100002, false, 3, false, true, true, true);
  // The item description's detail button is bound to the popup.
  EXPECT_TRUE(legacy::ItemDesc_View::openItemStory);
  legacy::ItemStoryDialog* dialog = legacy::ItemStoryDialog::CreateDialog(icon);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FLOAT_EQ(dialog->GetNode()->localPosition.z, -250);
  EXPECT_EQ(dialog->_storyText->Text(), "This is the description of 100002!");
  EXPECT_EQ(dialog->_nameText->Text(), "100002");
  EXPECT_FALSE(dialog->_gear->GetNode()->ActiveSelf());
  // While it opens, neither its close button nor the blocker behind it takes a press.
  EXPECT_FALSE(dialog->_closeBtn->IsInteractable());
  EXPECT_FALSE(dialog->_blockerBtn->IsInteractable());
  StepSeconds(1.2);
  EXPECT_FLOAT_EQ(dialog->_canvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(dialog->_bg->Size().x, 1600);
  EXPECT_TRUE(dialog->_closeBtn->IsInteractable());
  EXPECT_TRUE(dialog->_blockerBtn->IsInteractable());
  engine::Ref<legacy::ItemStoryDialog> kept(dialog);
  dialog->OnBackButtonClick();
  StepSeconds(1.2);
  EXPECT_FALSE(kept);
}

TEST_F(StageSelectTest, AViewNumberWithNoScreenOpensNothingAndTheOldLobbyStaysUsable) {
  ASSERT_TRUE(SignInDevice());
  auto* lobby = OpenStatic<legacy::Lobby_View>(ViewIdentifier::Lobby_View);
  ASSERT_NE(lobby, nullptr);
  // The dialogue panel of the older tutorial names no screen of its own.
  ASSERT_FALSE(ViewController::GetPrefabMapViewName(ViewIdentifier::Dialogue_Panel));
  ViewController::Show(ViewIdentifier::Dialogue_Panel, {}, true, true);
  StepSeconds(1);
  EXPECT_EQ(ViewController::GetStaticView<legacy::Lobby_View>(ViewIdentifier::Lobby_View), lobby);
  EXPECT_TRUE(lobby->GetNode()->ActiveInHierarchy());
  lobby->giftButton->clicked.Raise();
  EXPECT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::Mail_View); }));
}

// ---- The older tutorial manager --------------------------------------------------------------------------------

class FirstTutorialTest : public LegacyTest {
 protected:
  legacy::TutorialManager* Manager() {
    legacy::TutorialManager* manager = legacy::LobbyTutorial::Manager();
    EXPECT_NE(manager, nullptr);
    return manager;
  }
  engine::ui::RectTransform* Target() {
    engine::Node* node = scene->AddRoot("Target");
    auto* rect = node->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta({200, 100});
    return rect;
  }
};

TEST_F(FirstTutorialTest, AStepTableDrivesOverlaysAndAMissingTableAnswersNothing) {
  legacy::TutorialManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  manager->SetTutorialID("NoSuchTutorial");
  manager->currentInGameTutorialStageStep = 0;
  EXPECT_EQ(manager->GetCurrentStepData(), nullptr);
  EXPECT_FALSE(manager->HaveTutorialImageFrameShow());
  EXPECT_FALSE(manager->HaveTutorialBattleStep());
  engine::Node* parent = scene->AddRoot("Parent");
  parent->AddComponent<engine::ui::RectTransform>();
  manager->ShowTutorialOverlay(3, parent, Target());
  EXPECT_FALSE(manager->lastOverlayObj);

  manager->SetTutorialID(legacy::LobbyTutorial::kTutorialId);
  ASSERT_NE(manager->currentTutorialStepData(), nullptr);
  EXPECT_TRUE(manager->HaveTutorialImageFrameShow());
  manager->currentInGameTutorialStageStep = 1;
  EXPECT_FALSE(manager->HaveTutorialImageFrameShow());
  engine::ui::RectTransform* target = Target();
  manager->ShowTutorialOverlay(1, parent, target);
  ASSERT_TRUE(manager->lastOverlayObj);
  engine::Node* first = manager->lastOverlayObj.Get();
  auto* cutout = first->FindDeep("Unmask")->GetComponent<engine::ui::Cutout>();
  EXPECT_EQ(cutout->target.Get(), target);
  // A second request while one shows does nothing.
  manager->ShowTutorialOverlay(parent, Target());
  EXPECT_EQ(manager->lastOverlayObj.Get(), first);

  manager->ToggleSkillDescBox(true);
  ASSERT_TRUE(manager->skillDescUnMask);
  EXPECT_EQ(first->Children().front().get(), manager->skillDescUnMask.Get());
  EXPECT_EQ(manager->skillDescUnMask->GetComponent<engine::ui::Cutout>()->target.Get(), target);
  manager->ToggleSkillDescBox(false);
  Step();
  EXPECT_FALSE(manager->skillDescUnMask);

  manager->SetCurrentInGameStepFinish();
  Step();
  EXPECT_FALSE(manager->lastOverlayObj);
  EXPECT_EQ(manager->currentInGameTutorialStageStep, 2);
  manager->Reset();
  EXPECT_TRUE(manager->currentTutorialID.empty());
  EXPECT_EQ(manager->currentTutorialStepData(), nullptr);
}

TEST_F(FirstTutorialTest, AStepWithLinesAndNoPictureEndsOnceTheLinesClose) {
  legacy::TutorialManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  auto table = std::make_shared<TutorialStepData>();
  TutorialStep step;
  step.dialogueBeforeImage.emplace_back();
  table->tutorialDataDict.insert_or_assign(0, step);
  manager->tutorialStepData = table;
  manager->currentInGameTutorialStageStep = 0;
  int ended = 0;
  // The dialogue panel has no screen: it counts as closed at once.
  manager->ShowCurrentStepImageFrame([&ended] { ++ended; });
  StepSeconds(0.5);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(manager->currentInGameTutorialStageStep, 1);
  EXPECT_EQ(ViewController::GetPopupView<legacy::ImageFrame_View>(ViewIdentifier::ImageFrame_View), nullptr);
}

TEST_F(FirstTutorialTest, SavesGoToTheProfileOnTheDeviceAfterASecondOrThroughTheServerOnlyWhenAccepted) {
  ASSERT_TRUE(SignInDevice());
  legacy::TutorialManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  legacy::PlayerProfile* profile = legacy::FirstGenerationServices::Profile();
  int called = 0;
  manager->SetStepAsFinish(4, false, [&called] { ++called; });
  Step();
  EXPECT_EQ(profile->tutorialStep(), 5);
  StepSeconds(0.5);
  EXPECT_EQ(called, 0);
  StepSeconds(0.7);
  EXPECT_EQ(called, 1);
  manager->SetStepAsFinish(6, false, {});
  Step();
  EXPECT_EQ(profile->tutorialStep(), 7);

  manager->SetCurrentStepAsFinish(true, [&called] { ++called; });
  EXPECT_TRUE(StepUntil([&called] { return called == 2; }));
  EXPECT_EQ(profile->tutorialStep(), 8);
  Answer info;
  legacy::AWSLambdaManager::instance->GetPlayerInfo(Into(info));
  ASSERT_TRUE(StepUntil([&info] { return info.came; }));
  EXPECT_EQ(info.node["tutorialStep"], 8);

  // Refused by the server (a negative step): nothing changes and the callback does not run.
  manager->SetStepAsFinish(-5, true, [&called] { ++called; });
  StepSeconds(2);
  EXPECT_EQ(called, 2);
  EXPECT_EQ(profile->tutorialStep(), 8);
}

TEST_F(FirstTutorialTest, TheHandPointsWithTheOffsetOfItsKindAndHidesItsTween) {
  legacy::TutorialManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  legacy::TutorHandController* hand = manager->handController();
  ASSERT_NE(hand, nullptr);
  Step();
  EXPECT_FALSE(hand->isShown());
  engine::Camera camera;
  camera.kind = engine::Camera::Kind::Orthographic;
  camera.orthographicSize = 5;
  camera.position = {0, 0, -10};
  hand->SetRef(hand->refRect.Get(), camera);
  const engine::Vector3 world = camera.ViewportToWorld({0.5f, 0.5f, 10});
  using Type = legacy::TutorHandController::FingerAnimType;
  hand->MoveHandToWorldPosition(world, Type::Press);
  EXPECT_TRUE(hand->isShown());
  const engine::Vector2 at = hand->handObject->GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
  EXPECT_NEAR(at.x, 0, 0.01);
  EXPECT_NEAR(at.y, 25, 0.01);
  EXPECT_EQ(hand->playedState, "tutorHandstay_nocycle");
  EXPECT_EQ(hand->handObject->Parent()->Children().back().get(), hand->handObject.Get());

  hand->MoveHandBetweenTwoWorldPositions(world, world + engine::Vector3{1, 0, 0}, 0.5f);
  EXPECT_EQ(hand->playedState, "Idle");
  ASSERT_TRUE(hand->_tweeningAni);
  StepSeconds(1.2);
  EXPECT_TRUE(hand->_tweeningAni && hand->_tweeningAni->IsActive());  // it restarts without end
  hand->Hide();
  EXPECT_FALSE(hand->isShown());
  EXPECT_FALSE(hand->_tweeningAni);
  EXPECT_FALSE(hand->handObject->ActiveSelf());
}

TEST_F(FirstTutorialTest, ANewCommanderIsShownAroundTheOldLobbyAndEachStepIsSaved) {
  Player().DungeonCompleteds().clear();
  const std::string secretary = Player().Characters().begin()->first;
  auto record = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Secretary>();
  record->characterId = secretary;
  Player().Secretaries().clear();
  Player().Secretaries()[secretary] = record;
  ASSERT_TRUE(SignInDevice());
  auto* lobby = OpenStatic<legacy::Lobby_View>(ViewIdentifier::Lobby_View);
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(StepUntil([] {
    return ViewController::GetPopupView<legacy::ImageFrame_View>(ViewIdentifier::ImageFrame_View) != nullptr;
  }));
  auto* frames = ViewController::GetPopupView<legacy::ImageFrame_View>(ViewIdentifier::ImageFrame_View);
  StepSeconds(1);
  EXPECT_EQ(frames->imageFrameDataList.size(), 2u);
  frames->nextBtn->Press();
  StepSeconds(0.3);
  frames->nextBtn->Press();
  legacy::TutorialManager* manager = legacy::TutorialManager::instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(StepUntil([manager] { return manager->lastOverlayObj; }));
  EXPECT_EQ(manager->currentInGameTutorialStageStep, 1);
  auto* cutout = manager->lastOverlayObj->FindDeep("Unmask")->GetComponent<engine::ui::Cutout>();
  EXPECT_EQ(cutout->target->GetNode(), lobby->charClickableObj.Get());
  EXPECT_TRUE(manager->handController()->isShown());
  ASSERT_TRUE(StepUntil([] { return legacy::FirstGenerationServices::Profile()->tutorialStep() == 1; }));

  auto* figure = lobby->charClickableObj->GetComponent<engine::ui::Button>();
  ASSERT_TRUE(figure->IsInteractable());
  figure->Press();
  ASSERT_TRUE(StepUntil([] { return legacy::FirstGenerationServices::Profile()->tutorialStep() == 2; }));
  EXPECT_FALSE(manager->lastOverlayObj);
  ASSERT_TRUE(StepUntil([] {
    return ViewController::GetPopupView<legacy::ImageFrame_View>(ViewIdentifier::ImageFrame_View) != nullptr;
  }));
  StepSeconds(1);
  ViewController::GetPopupView<legacy::ImageFrame_View>(ViewIdentifier::ImageFrame_View)->nextBtn->Press();
  ASSERT_TRUE(StepUntil([manager] { return manager->lastOverlayObj; }));
  EXPECT_EQ(manager->lastOverlayObj->FindDeep("Unmask")->GetComponent<engine::ui::Cutout>()->target->GetNode(),
            lobby->combatButton->GetNode());
  // The hand points at it.
  StepSeconds(0.2);
  auto* handRect = manager->handController()->handObject->GetComponent<engine::ui::RectTransform>();
  auto* combatRect = lobby->combatButton->GetNode()->GetComponent<engine::ui::RectTransform>();
  const engine::Vector2 hand = handRect->ToScreen().Apply({0, 0});
  const engine::Vector2 combat = combatRect->ToScreen().Apply(combatRect->Rect().Center());
  EXPECT_NEAR(hand.x, combat.x, 1);
  EXPECT_NEAR(hand.y, combat.y, 1);
  // The last step: Battle leads on to the stage select, and the tour is done.
  lobby->combatButton->Press();
  ASSERT_TRUE(StepUntil([] { return legacy::FirstGenerationServices::Profile()->tutorialStep() == 4; }));
  EXPECT_TRUE(StepUntil([] { return ViewController::CurrentViewId() == ViewIdentifier::StageSelect_View; }));
  EXPECT_TRUE(manager->currentTutorialID.empty());
  EXPECT_FALSE(manager->handController()->isShown());
}

}  // namespace
}  // namespace legacytest
