// The battle's staging: the camera's pans, zooms and release, the animation keys that drive them, the
// slot grid's layout and shifts, the sorting lock, and a side's set-up of a dungeon ladder's kept HP.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleFixture.h"
#include "app/saves/DeviceSaves.h"
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/director/BattleStaging.h"
#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/side/TeamGrid.h"
#include "battle/screen/view/BattleCamera.h"
#include "legacy/model/PlayerProfile.h"
#include "platform/input/EventSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/UiSystem.h"

namespace battle_test {
namespace {

// A battle whose scene also holds the battle camera under a mover of its own.
class StagingTest : public BattleWorld {
 protected:
  void SetUp() override {
    MakeBattle();
    Character(1, 1000, 100, 0, 100);
    Character(2, 1000, 100, 0, 90);
    Character(3, 1000, 100, 0, 90);
    engine::Node* mover = scene->AddRoot("CameraMover");
    camera = mover->AddChild("Camera")->AddComponent<BattleCamera>();
    camera->node().AddComponent<BattleCameraControl>();
    camera->fieldOfView = 34;
    director->battleCamera = camera;
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
    Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}, {Enemy(3), 2}}));
    mine = Unit(director->playerTeam.Get(), 0);
    control = director->battleCamCtrl();
    Step();
  }
  // Steps `seconds` of time (real time moves with it in a headless world).
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame) + 1); }
  // Gives the unit a current skill aimed at the enemies, as a cast would.
  QvActiveSkill* Casting() {
    QvActiveSkill* skill = mine->GetActiveSkill(SkillType::BasicAttack);
    skill->targetList->clear();
    for (int slot : {0, 2}) skill->targetList->emplace_back(Unit(director->enemyTeam.Get(), slot));
    mine->SetCurrentActiveSkill(skill);
    return skill;
  }

  BattleCamera* camera = nullptr;
  BattleCameraControl* control = nullptr;
  CharacterUnitBase* mine = nullptr;
};

// L and O switch the camera and both grids between the prepare and the battle view.
TEST_F(StagingTest, TheLAndOKeysSwitchTheCameraPhase) {
  ASSERT_NE(control, nullptr);
  auto press = [this](const std::string& key) {
    engine::InputEvent down;
    down.kind = engine::InputKind::KeyDown;
    down.key = key;
    engine::ui::EventSystem::Main().Push(down);
    engine::InputEvent up = down;
    up.kind = engine::InputKind::KeyUp;
    Step();
    engine::ui::EventSystem::Main().Push(up);
    Step();
  };
  press("L");
  EXPECT_EQ(control->curPhase, BattleCamarePhase::PreparePhase);
  press("O");
  EXPECT_EQ(control->curPhase, BattleCamarePhase::BattlePhase);
}

// The trial zoom takes the units in slot 4 of both sides, and a second one releases them.
TEST_F(StagingTest, TheTrialZoomTakesBothSidesSlotFourAndReleasesOnTheSecondCall) {
  ASSERT_NE(control, nullptr);
  Character(4, 1000, 100, 0, 90);
  Place(director->enemyTeam.Get(), Side({{Enemy(4), 4}}));
  control->TestZoom();
  ASSERT_EQ(control->targets.size(), 1u);  // the player's side has nobody in slot 4
  EXPECT_TRUE(control->targets[0].Is(Unit(director->enemyTeam.Get(), 4)->GetNode()));
  control->TestZoom();
  EXPECT_TRUE(control->targets.empty());
  EXPECT_TRUE(control->isRelease);
}

TEST_F(StagingTest, APanAimsAtItsShareOfTheTargetsAndAReleaseEasesBack) {
  ASSERT_NE(control, nullptr);
  engine::Node* target = scene->AddRoot("Mark");
  target->localPosition = engine::Vector3(8, 0, 0);
  control->AddTarget(target);
  control->PanV2(nullptr, {}, CameraPanTo::Relative, CameraPanLevel::Mid, 0.5f, false);
  Run(0.6f);
  EXPECT_NEAR(control->Mover()->localPosition.x, 4, 1e-4);
  EXPECT_FALSE(control->isPan);
  control->ZoomV2(nullptr, {}, CameraPanTo::Relative, CameraZoomLevel::VeryHigh, 0.5f);
  Run(0.6f);
  EXPECT_NEAR(camera->fieldOfView, 20, 1e-3);  // 34 / 1.7
  control->ReleaseTargets();
  Run(0.25f);
  const float halfWay = control->Mover()->localPosition.x;
  EXPECT_GT(halfWay, 0);
  EXPECT_LT(halfWay, 4);
  Run(0.4f);
  EXPECT_NEAR(control->Mover()->localPosition.x, 0, 1e-4);
  EXPECT_NEAR(camera->fieldOfView, 34, 1e-3);
  EXPECT_FALSE(control->isRelease);
}

// A target whose object goes (a unit that died and faded) leaves the camera where the pan brought it
// until the skill lets it go; it does not snap back to rest on its own.
TEST_F(StagingTest, TheCameraHoldsItsPoseWhenItsTargetsObjectGoesUntilItIsReleased) {
  ASSERT_NE(control, nullptr);
  engine::Node* target = scene->AddRoot("Mark");
  target->localPosition = engine::Vector3(8, 0, 0);
  control->PanV2(nullptr, {}, CameraPanTo::Relative, CameraPanLevel::Full, 0.2f, false);
  control->AddTarget(target);
  Run(0.3f);
  ASSERT_NEAR(control->Mover()->WorldPosition().x, 8, 1e-4);
  target->Destroy();
  Run(0.3f);
  EXPECT_TRUE(control->InSkillMode());
  EXPECT_NEAR(control->Mover()->WorldPosition().x, 8, 1e-4);
  control->ReleaseTargets();
  Run(0.6f);
  EXPECT_NEAR(control->Mover()->WorldPosition().x, 0, 1e-4);
}

TEST_F(StagingTest, CameraKeysOfASkillAnimationReadTheirValuesOrFallBack) {
  ASSERT_NE(control, nullptr);
  Casting();
  struct Case {
    std::string key, value;
    bool zoom;
    CameraPanTo to;
    float level;  // the pan fraction or the zoomed field of view
  };
  const std::vector<Case> cases = {
      {"event_zoomTargetChar", "center,High,0.8", true, CameraPanTo::Relative, 34 / 1.45f},
      {"event_zoomTargetChar", "target,Mid", true, CameraPanTo::Caster, 34 / 1.25f},  // the default zoom
      {"event_panTargetChar", "target,Full,0.4", false, CameraPanTo::Targets, 1},
      {"event_panTargetChar", "target,Huge,0.4", false, CameraPanTo::Caster, 0.25f},  // unreadable: default pan
  };
  for (const Case& c : cases) {
    control->ReleaseTargets();
    mine->HandleAnimationEvent(c.key, 0, 0, c.value);
    if (c.zoom) {
      EXPECT_TRUE(control->isZoom) << c.value;
      EXPECT_NEAR(control->curZoomLevel, c.level, 1e-4) << c.value;
    } else {
      EXPECT_TRUE(control->isPan) << c.value;
      EXPECT_NEAR(control->curPanLevel, c.level, 1e-4) << c.value;
    }
    // The caster alone, or the two targets.
    EXPECT_EQ(control->targets.size(), c.to == CameraPanTo::Caster    ? 1u
                                       : c.to == CameraPanTo::Targets ? 2u
                                                                      : 3u)
        << c.value;
  }
  // Both targets stand on one side, so a pan to them frames that side's height.
  EXPECT_FALSE(control->isUseTeamSideAOEOffset);
  control->ReleaseTargets();
  Casting()->targetSelection = BattleViewEnum::TargetSelection::All;
  mine->HandleAnimationEvent("event_panTargetChar", 0, 0, "target,Low,0.4");
  EXPECT_TRUE(control->isUseTeamSideAOEOffset);
  mine->HandleAnimationEvent("event_defaultCamera");
  EXPECT_TRUE(control->targets.empty());
  EXPECT_TRUE(control->isRelease);
}

// A unit sent home while its jump out still glides ends at home: the newer move stops the older one.
TEST_F(StagingTest, AMoveHomeStopsAJumpStillGliding) {
  CharacterUnitBase* target = Unit(director->enemyTeam.Get(), 0);
  director->StartRoutine(director->MoveCharToAtkPos(mine, target, 1.0f, BattleViewEnum::AttackType::Close));
  Run(0.1f);
  director->StartRoutine(director->BackToOriPos(mine, 0.2f));
  Run(1.5f);
  const engine::Vector3 at = mine->node().localPosition;
  EXPECT_NEAR(glm::length(at), 0.0f, 1e-4f);
  EXPECT_EQ(mine->SortOrder(), mine->OriSortOrder());

  // A jump alone reaches its target and draws in front of it.
  director->StartRoutine(director->MoveCharToAtkPos(mine, target, 0.2f, BattleViewEnum::AttackType::Close));
  Run(0.5f);
  EXPECT_NEAR(glm::length(mine->node().WorldPosition() - target->node().WorldPosition()), 0.0f, 1e-4f);
  EXPECT_EQ(mine->SortOrder(), target->SortOrder() + 2);
}

// A unit's latest move is kept only while it glides: moves that ended, or were stopped by a newer one, leave
// nothing behind, so a long session's battles do not pile up an entry for every unit ever moved.
TEST_F(StagingTest, AUnitsLatestMoveIsKeptOnlyWhileItGlides) {
  const size_t before = StagedMoves();
  CharacterUnitBase* target = Unit(director->enemyTeam.Get(), 0);
  director->StartRoutine(director->MoveCharToAtkPos(mine, target, 1.0f, BattleViewEnum::AttackType::Close));
  Run(0.1f);
  EXPECT_EQ(StagedMoves(), before + 1);
  director->StartRoutine(director->BackToOriPos(mine, 0.2f));  // stops the jump
  Run(0.1f);
  EXPECT_EQ(StagedMoves(), before + 1);
  Run(1.5f);
  EXPECT_EQ(StagedMoves(), before);

  director->MoveCharToPosWithinTeam(target, 1, 0.2f);  // a jump that runs to its end
  Run(0.5f);
  EXPECT_EQ(StagedMoves(), before);
}

// A move that ends at once gives its unit's entry back; a jump stopped before it must stay stopped: a jump
// out, a step home that ends at once, and a jump to another target end with the unit at the other target.
TEST_F(StagingTest, AStoppedJumpStaysStoppedAfterAMoveThatEndedAtOnce) {
  CharacterUnitBase* first = Unit(director->enemyTeam.Get(), 0);
  CharacterUnitBase* second = Unit(director->enemyTeam.Get(), 2);
  const size_t before = StagedMoves();
  director->StartRoutine(director->MoveCharToAtkPos(mine, first, 1.0f, BattleViewEnum::AttackType::Close));
  Run(0.1f);
  director->StartRoutine(director->BackToOriPos(mine, 0.0f));  // stops the jump and ends at once
  director->StartRoutine(director->MoveCharToAtkPos(mine, second, 2.0f, BattleViewEnum::AttackType::Close));
  Run(3.0f);
  EXPECT_NEAR(glm::length(mine->node().WorldPosition() - second->node().WorldPosition()), 0.0f, 1e-4f);
  EXPECT_EQ(StagedMoves(), before);
}

TEST_F(StagingTest, ACameraShakeNeedsALevelAndADuration) {
  Casting();
  const std::vector<std::pair<std::string, bool>> cases = {
      {"2,0.3", true}, {"2", false}, {"x,0.3", false}, {"2.5,0.3", false}, {"2,0.3s", false}};
  for (const auto& [value, shakes] : cases) {
    engine::Tweens::Kill(&camera->node());
    mine->HandleAnimationEvent("event_CameraShake", 0, 0, value);
    EXPECT_EQ(engine::Tweens::IsTweening(&camera->node()), shakes) << value;
  }
}

// A shake of level 5 moves the camera up to 1 unit from its rest, fades out over its length and ends at rest; a
// new shake stops the running one and starts from rest.
TEST_F(StagingTest, ACameraShakeFadesOutAndEndsAtRest) {
  engine::Node& node = camera->node();
  node.localPosition = engine::Vector3(0.3f, 0, 0);
  director->CameraShake(5, 0.6f);
  float early = 0, late = 0;
  for (float elapsed = 0; elapsed < 0.8f; elapsed += kFrame) {
    Step();
    const float size = glm::length(node.localPosition);
    EXPECT_LE(size, std::sqrt(3.0f) + 1e-4f);
    if (elapsed < 0.2f) early = std::max(early, size);
    if (elapsed > 0.45f && elapsed < 0.6f) late = std::max(late, size);
  }
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(late, early * 0.5f);
  EXPECT_EQ(node.localPosition, engine::Vector3(0, 0, 0));
  director->CameraShake(5, 10);
  Step(3);
  director->CameraShake(5, 0.1f);
  Run(0.3f);
  EXPECT_EQ(node.localPosition, engine::Vector3(0, 0, 0));
  EXPECT_FALSE(engine::Tweens::IsTweening(&node));
}

// A window narrower than 16:9 keeps the field's width in view (the outer units touched the edges at 4:3);
// a 16:9 or wider one frames it as set.
TEST_F(StagingTest, ANarrowWindowSeesTheWholeWidthOfTheField) {
  engine::ui::UiSystem& ui = engine::ui::UiSystem::Main();
  const engine::Vector2 before = ui.ScreenSize();
  const auto halfWidth = [&](engine::Vector2 screen) {
    ui.SetScreenSize(screen);
    return std::tan(glm::radians(camera->Current().fieldOfView) / 2) * screen.x / screen.y;
  };
  const float reference = halfWidth({1920, 1080});
  EXPECT_NEAR(camera->Current().fieldOfView, 34, 1e-4);
  EXPECT_NEAR(halfWidth({1024, 768}), reference, 1e-4);
  EXPECT_NEAR(halfWidth({1280, 1024}), reference, 1e-4);
  EXPECT_GT(camera->Current().fieldOfView, 34);
  ui.SetScreenSize({2560, 1080});
  EXPECT_NEAR(camera->Current().fieldOfView, camera->fieldOfView, 1e-4);
  ui.SetScreenSize(before);
}

// The director's layer ids are the sorting layers' own, in the battle layers' order, each drawn over the last.
TEST_F(StagingTest, ALayerIdIsTheSortingLayersIdOfThatBattleLayer) {
  using Layer = BattleViewEnum::BattleLayerEnum;
  const auto& ui = engine::ui::UiSystem::Main();
  int last = -1;
  for (const auto& [layer, name] : std::vector<std::pair<Layer, std::string>>{{Layer::Bg, "Bg"},
                                                                              {Layer::Default, "Default"},
                                                                              {Layer::BattleView, "BattleView"},
                                                                              {Layer::SkillView, "SkillView"},
                                                                              {Layer::VFX, "VFX"},
                                                                              {Layer::UI, "UI"},
                                                                              {Layer::Top, "Top"}}) {
    const int id = director->GetLayerID(layer);
    EXPECT_EQ(ui.SortingLayerName(id), name);
    EXPECT_GT(id, last) << name;
    last = id;
  }
  EXPECT_THROW(director->GetLayerID(static_cast<Layer>(7)), std::out_of_range);
  // A unit put on a layer by its id draws there; its reset brings it back to BattleView.
  mine->SetSortLayer(director->GetLayerID(Layer::SkillView), false);
  EXPECT_EQ(mine->SortLayer(), "SkillView");
  mine->ResetSortLayer(false);
  EXPECT_EQ(mine->SortLayer(), "BattleView");
}

TEST_F(StagingTest, TheSortingLockHoldsUntilTheDimmingEnds) {
  mine->SetSortOrder(1200, false);
  mine->SetSortLayerLock();
  mine->SetSortOrder(5, false);
  mine->SetSortLayer(3, false);
  mine->SetSortLayer("VFX", false);
  mine->ResetSortLayer(false);
  EXPECT_EQ(mine->SortOrder(), 1200);
  EXPECT_EQ(mine->SortLayer(), "BattleView");
  Casting();
  mine->HandleAnimationEvent("event_DimNormal");  // ends the dimming, unlocks and restores the slot's sorting
  EXPECT_FALSE(mine->sortLayerLock);
  EXPECT_EQ(mine->SortOrder(), mine->OriSortOrder());
  // A layer by name, unlocked: a battle layer is taken, any other name changes nothing.
  mine->SetSortLayer("SkillView", false);
  EXPECT_EQ(mine->SortLayer(), "SkillView");
  EXPECT_EQ(UnitLayerName(mine), "SkillView");  // the layer the unit's own effects take
  mine->SetSortLayer("Nowhere", false);
  EXPECT_EQ(mine->SortLayer(), "SkillView");
}

TEST_F(StagingTest, ATintWaitsInRealTimeAndSkipsTheDead) {
  const float alpha = mine->curColor.a;
  mine->SetCharSpineColor(engine::Color{1, 0, 0, 1}, 0.1f, 0.2f);
  Run(0.5f);
  EXPECT_NEAR(mine->curColor.g, 0, 1e-4);
  EXPECT_NEAR(mine->curColor.a, alpha, 1e-4);  // a tint leaves the fades' alpha alone
  CharacterUnitBase* theirs = Unit(director->enemyTeam.Get(), 0);
  theirs->ForceDead();
  const engine::Color before = theirs->curColor;
  theirs->SetCharSpineColor(engine::Color{0, 0, 1, 1}, 0, 0);
  Run(0.2f);
  EXPECT_FLOAT_EQ(theirs->curColor.r, before.r);
}

// A fade sets the alpha the figure heads for at once and moves the material's alpha there over its duration;
// each step reports the material's colour, its red, green and blue held at the unit's, and the caller hears
// the end once. A tint meanwhile holds the material at the alpha the fade heads for.
TEST_F(StagingTest, AFadeMovesTheFiguresAlphaOverItsDurationAndEndsOnce) {
  std::vector<engine::Color> reported;
  mine->m_OnAlphaChanges.Add(engine::Detached([&reported](engine::Color colour) { reported.push_back(colour); }));
  int ended = 0;
  // The same fade as the tweening library makes it when no ease is named: the figure's fade names none.
  float plain = 1;
  engine::Tweens::To(mine, 1.0f, 0.0f, 0.5f, [&plain](float value) { plain = value; });
  mine->SetCharSpineAlpha(false, 0, 0.5f, -1, [&ended] { ++ended; });
  EXPECT_FLOAT_EQ(mine->curColor.a, 0);
  EXPECT_FLOAT_EQ(mine->spineAlpha, 1);
  EXPECT_TRUE(reported.empty()) << "nothing is reported as the fade starts";
  mine->curColor = engine::Color{0.5f, 0.25f, 1, mine->curColor.a};
  Run(0.25f);
  EXPECT_GT(mine->spineAlpha, 0.05f);
  EXPECT_LT(mine->spineAlpha, 0.95f);
  EXPECT_NEAR(mine->spineAlpha, plain, 1e-4f);
  ASSERT_FALSE(reported.empty());
  for (size_t i = 1; i < reported.size(); ++i) EXPECT_LE(reported[i].a, reported[i - 1].a);
  EXPECT_EQ(reported.back(), (engine::Color{0.5f, 0.25f, 1, mine->spineAlpha}));
  EXPECT_EQ(ended, 0);
  Run(0.3f);
  EXPECT_FLOAT_EQ(mine->spineAlpha, 0);
  EXPECT_EQ(ended, 1);
  Run(0.5f);
  EXPECT_EQ(ended, 1);

  // Shown again to a given alpha; a tint started halfway holds the material at it.
  mine->SetCharSpineAlpha(true, 0, 0.4f, 0.6f, nullptr);
  EXPECT_FLOAT_EQ(mine->curColor.a, 0.6f);
  Run(0.2f);
  EXPECT_LT(mine->spineAlpha, 0.6f);
  mine->SetCharacterColor(engine::Color{1, 1, 1, 1}, 0.1f);
  Step(2);
  EXPECT_FLOAT_EQ(mine->spineAlpha, 0.6f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(mine->spineAlpha, 0.6f);
  EXPECT_EQ(mine->SpineColor(), (engine::Color{1, 1, 1, 0.6f}));
}

// A dead unit fades out over half a second, 0.4 s after its death, and its object goes when the fade ends. One
// reborn before or during the fade stands again at once and stays.
TEST_F(StagingTest, ADeadUnitFadesOutThenGoesUnlessItIsRebornFirst) {
  CharacterUnitBase* theirs = Unit(director->enemyTeam.Get(), 0);
  engine::Ref<CharacterUnitBase> watched(theirs);
  theirs->ForceDead();
  Run(0.45f);
  ASSERT_TRUE(watched);
  EXPECT_FLOAT_EQ(theirs->curColor.a, 0);
  EXPECT_GT(theirs->spineAlpha, 0.5f) << "the fade has only begun";
  Run(0.25f);
  ASSERT_TRUE(watched);
  EXPECT_GT(theirs->spineAlpha, 0);
  EXPECT_LT(theirs->spineAlpha, 0.5f);
  Run(0.3f);
  EXPECT_FALSE(watched) << "gone with the end of the fade";

  for (const float rebornAfter : {0.2f, 0.6f}) {
    SCOPED_TRACE(rebornAfter);
    CharacterUnitBase* other = Unit(director->enemyTeam.Get(), 2);
    engine::Ref<CharacterUnitBase> kept(other);
    other->ForceDead();
    Run(rebornAfter);
    other->Reborn(-1);
    Run(1.5f);
    ASSERT_TRUE(kept) << "a reborn unit is not taken away";
    EXPECT_FALSE(other->IsDead());
    EXPECT_FLOAT_EQ(other->spineAlpha, 1);
  }
}

// Six cells filled by rows of three: each at its column's and row's spacing, less the total offset.
TEST_F(StagingTest, TheGridLaysItsCellsOutAndShiftsThem) {
  engine::Node* side = scene->AddRoot("Side");
  auto* grid = side->AddComponent<TeamGrid>();
  grid->rows = 2;
  grid->columns = 3;
  std::vector<engine::Node*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(side->AddChild("Grid" + std::to_string(i)));
  side->AddChild("Label");  // not a cell, but it counts in the centre's divisor
  grid->UpdateTeamGrid();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(cells[static_cast<size_t>(i)]->localPosition,
              engine::Vector3(3.5f * static_cast<float>(i % 3), 0, -3.0f * static_cast<float>(i / 3)))
        << i;
  }
  EXPECT_NEAR(grid->centerPoint.x, 3.5f * 6 / 7, 1e-4);
  grid->startAxis = TeamGrid::StartAxis::Vertial;
  grid->rows = 3;
  grid->UpdateTeamGrid();
  EXPECT_EQ(cells[4]->localPosition, engine::Vector3(3.5f, 0, -3));  // column 1, row 1
  grid->Counterpoint(engine::Vector3(0.05f, 0, 0), {}, false);       // too near: home, which is no offset
  Run(0.4f);
  EXPECT_EQ(grid->currentSetting.TotalOffset, engine::Vector3(0, 0, 0));
  grid->Counterpoint(grid->centerPoint + engine::Vector3(1, 0, 0), {1}, true);
  Run(0.4f);
  EXPECT_NEAR(grid->currentSetting.TotalOffset.x, 1, 1e-4);
  EXPECT_EQ(grid->targetGridIdxs, std::vector<int>{1});
  grid->UpdateTeamGrid();
  EXPECT_NEAR(cells[1]->localPosition.x, -1, 1e-4);  // only cell 1 moves against the offset
  EXPECT_NEAR(cells[0]->localPosition.x, 0, 1e-4);
}

// In a dungeon ladder the side keeps each character's HP from the stage before; a character kept at a
// negative HP stays out of the battle, and one kept at 0 stands at 0.
TEST_F(StagingTest, ADungeonLadderKeepsEachCharactersHp) {
  engine::Node* holder = scene->AddRoot("Saves");
  auto* manager = holder->AddComponent<GameSaveManager>();
  GameSaveManager::instance = manager;
  manager->playerProfile = std::make_shared<legacy::PlayerProfile>();
  manager->playerProfile->dungeonHpDict.insert_or_assign("1", -1);
  manager->playerProfile->dungeonHpDict.insert_or_assign("2", 0);
  manager->playerProfile->dungeonHpDict.insert_or_assign("3", 400);
  auto stage = std::make_shared<DungeonStaticData>();
  stage->dungeonType = PC::DungeonType::DungeonQuest;
  director->CurrentDungeonStaticData = stage;
  engine::Node* fresh = scene->AddRoot("LadderSide");
  auto* side = fresh->AddComponent<TeamController>();
  Place(side, Side({{Enemy(1), 0}, {Enemy(2), 1}, {Enemy(3), 4}}));
  EXPECT_EQ(side->UnitAt(0), nullptr);
  ASSERT_NE(side->UnitAt(1), nullptr);
  EXPECT_FLOAT_EQ(side->UnitAt(1)->hp(), 0);
  ASSERT_NE(side->UnitAt(4), nullptr);
  EXPECT_FLOAT_EQ(side->UnitAt(4)->hp(), 400);
  GameSaveManager::instance = nullptr;
}

}  // namespace
}  // namespace battle_test
