// The battle field's own markers and effects: the ring under the acting unit, the slot markers of a pick,
// the turn-order labels, the round and wave banners, and a unit's common effects at a heal and a death.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/engine/director/BattleRoundPreform.h"
#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/field/BattleFieldMarkers.h"
#include "battle/engine/units/CharacterUnitHPBar.h"
#include "battle/skills/QvHealData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/WorldSorting.h"
#include "platform/ui/graphics/Label.h"
#include "views/widgets/NumberTextAnimation.h"

namespace battle_test {
namespace {

// Runs small battles through the battle director frame by frame and checks what its field markers,
// order labels, banners, unit effects and HP bars show at chosen moments. The base fixture keeps
// two unit templates, and its helpers build markers and labels by hand and wire their fields,
// since the tests load no scene for them. A test sets the director's switches, hangs its display
// objects on the scene, sets up the sides and then steps time. Tests that skip InitNewGame and
// need the enemies on the field place the first wave's team themselves. The derived fixtures add a
// wave banner or an HP bar on the same two templates.
class FieldTest : public BattleWorld {
 protected:
  void SetUp() override {
    MakeBattle();
    Character(1, 1000, 100, 0, 100);
    Character(2, 250, 10, 0, 90);
  }
  // The sorting group sits on the marker's own node and is assigned by hand, so a test can read
  // the layer and order the marker sets through sortingGp.
  BattleCharActiveGrid* Marker(engine::Node* parent, const std::string& name) {
    engine::Node* node = parent->AddChild(name);
    auto* marker = node->AddComponent<BattleCharActiveGrid>();
    marker->sortingGp = node->AddComponent<engine::ui::SortingGroup>();
    return marker;
  }
  // Six turn-order labels on a side, each with its canvas group on the label's object.
  void Labels(TeamController* side) {
    // Labels are appended in slot order, so the index in charOrderList is the team position that
    // label belongs to.
    for (int slot = 0; slot < TeamController::NUM_TEAM_CHAR; ++slot) {
      engine::Node* node = side->node().AddChild("Order" + std::to_string(slot));
      auto* order = node->AddComponent<CharacterActionOrder>();
      order->orderText = node->AddComponent<engine::ui::Label>();
      node->AddComponent<engine::ui::CanvasGroup>();
      side->charOrderList.emplace_back(order);
    }
  }
  // The frame count is cut to a whole number and one is added, so a run covers at least the time
  // asked for and overshoots by at most about a frame. Bounds checked after a run need that much
  // slack.
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame) + 1); }
};

TEST_F(FieldTest, TheRingFollowsTheActingUnitFlatOnItsSlotMirroredForThePlayer) {
  director->showActiveGrid = true;
  BattleCharActiveGrid* marker = Marker(scene->AddRoot("ActiveGrid"), "Ring");
  director->activeGrid = marker;
  // The units stand on different slots, 0 and 1, so the parent check below tells a ring that
  // follows the slot from one that stays on the first.
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 1}})});
  director->InitNewGame();
  CharacterUnitBase* mine = Unit(director->playerTeam.Get(), 0);
  // Used below only as a null check. If the enemy were not on its slot by now, sawTheirs would
  // stay false and the test would fail at the end.
  CharacterUnitBase* theirs = Unit(director->enemyTeam.Get(), 1);
  bool sawMine = false, sawTheirs = false;
  for (int frame = 0; frame < 600 && !director->outcome; ++frame) {
    Step();
    // Between casts the ring is hidden and its parent, scale and layer are not checked. The two
    // saw flags prove that the checks below ran for both sides.
    if (!marker->isShowing) continue;
    if (marker->node().Parent() == director->playerTeam->Grid(0)) {
      sawMine = true;
      EXPECT_EQ(marker->node().localScale.x, -1);
    }
    if (theirs && marker->node().Parent() == director->enemyTeam->Grid(1)) {
      sawTheirs = true;
      EXPECT_EQ(marker->node().localScale.x, 1);
    }
    EXPECT_EQ(marker->sortingGp->sortingLayer, "BattleView");
  }
  EXPECT_TRUE(sawMine);
  EXPECT_TRUE(sawTheirs);
  ASSERT_TRUE(director->outcome.has_value());
  EXPECT_FALSE(marker->isShowing);  // the last cast's end took it away
  EXPECT_EQ(marker->sortingGp->sortingLayer, "Bg");
  EXPECT_EQ(marker->sortingGp->sortingOrder, -10);
  // The x part of a quaternion for 90 degrees about x is sin(45 degrees), the square root of 0.5
  // or about 0.7071. The absolute value accepts a turn in either direction.
  EXPECT_NEAR(std::abs(marker->node().localRotation.x), std::sqrt(0.5f), 1e-4);  // 90 degrees about x
  (void)mine;
}

// The director's showActiveGrid is left at its default here, which the test relies on being off.
TEST_F(FieldTest, WithoutTheActiveGridSwitchTheRingNeverShowsAndHidesItselfAtStart) {
  BattleCharActiveGrid* marker = Marker(scene->AddRoot("ActiveGrid"), "Ring");
  director->activeGrid = marker;
  // This frame runs before any battle is set up, so it is the marker itself that switches its
  // object off.
  Step();
  EXPECT_FALSE(marker->node().ActiveSelf());
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  marker->SetActiveUnitUIPos(Unit(director->playerTeam.Get(), 0));
  // Asking for the ring directly must change nothing either: isShowing stays false and the sorting
  // group keeps the layer it was made with.
  marker->SetVisualize(true);
  EXPECT_FALSE(marker->isShowing);
  EXPECT_EQ(marker->sortingGp->sortingLayer, "Default");
}

TEST_F(FieldTest, SlotMarkersOpenRowByRowAndClose) {
  director->showActiveGrid = true;
  TeamController* side = director->enemyTeam.Get();
  for (int slot = 0; slot < TeamController::NUM_TEAM_CHAR; ++slot) {
    BattleCharActiveGrid* marker = Marker(&side->node(), "Field" + std::to_string(slot));
    // Markers start switched off, so a 1 in the string below can only come from the opening
    // animation.
    marker->node().SetActive(false);
    side->fixedActiveGrids.emplace_back(marker);
  }
  // Digit i of the string is slot i, so 100100 means that slots 0 and 3 are on and the other four
  // are off.
  auto opened = [&] {
    std::string shown;
    for (const auto& marker : side->fixedActiveGrids) shown += marker->node().ActiveSelf() ? '1' : '0';
    return shown;
  };
  // Slots open in pairs three apart: 0 and 3 in the first frame, then 1 and 4, then 2 and 5. Each
  // further run of 0.2 seconds is long enough for exactly one more pair.
  side->PlayActiveGridBattleFieldOpenAnimation();
  Step();
  EXPECT_EQ(opened(), "100100");
  Run(0.2f);
  EXPECT_EQ(opened(), "110110");
  Run(0.2f);
  EXPECT_EQ(opened(), "111111");
  side->PlayActiveGridBattleFieldCloseAnimation();  // the animation hides them; the objects stay on
  Run(0.5f);
  EXPECT_EQ(opened(), "111111");

  director->showGridWhenSoulSkillSelectingTarget = false;
  // Closing left the objects on, so they are switched off by hand. Without this the string would
  // read 111111 whether or not the switch above stopped the opening.
  for (const auto& marker : side->fixedActiveGrids) marker->node().SetActive(false);
  side->PlayActiveGridBattleFieldOpenAnimation();
  Run(0.5f);
  EXPECT_EQ(opened(), "000000");
}

TEST_F(FieldTest, OrderLabelsCountTheTurnOrderAndHideWithTheDimmingAndAtDeath) {
  director->showOrderText = true;
  director->showActiveGrid = true;
  Labels(director->playerTeam.Get());
  Labels(director->enemyTeam.Get());
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  // The battle is not started here, so the wave's team is put on the field by hand. The order is
  // renewed after that, so that it counts both units.
  Place(director->enemyTeam.Get(), director->battleWaves.front()->team);
  director->RenewOrderList(false);
  CharacterUnitBase* mine = Unit(director->playerTeam.Get(), 0);
  CharacterUnitBase* theirs = Unit(director->enemyTeam.Get(), 0);
  ASSERT_TRUE(mine->charActionOrder);
  ASSERT_TRUE(theirs->charActionOrder);
  EXPECT_EQ(mine->charActionOrder->orderText->text, "0");  // the faster unit acts next
  EXPECT_EQ(theirs->charActionOrder->orderText->text, "1");
  EXPECT_TRUE(theirs->charActionOrder->node().ActiveSelf());

  auto alpha = [](CharacterUnitBase* unit) {
    return unit->charActionOrder->node().GetComponent<engine::ui::CanvasGroup>()->alpha;
  };
  // The unit in focus is the one whose label is checked: the label fades out even for the unit
  // that the focus is on.
  director->FocusSkillUnit({mine}, true, 0.6f);
  Step();
  EXPECT_EQ(alpha(mine), 0);
  director->ReleaseFocusSkill(0);
  Step();
  EXPECT_EQ(alpha(mine), 1);

  // No frame is stepped after the death, so the label must be hidden within the call itself.
  theirs->ForceDead();
  EXPECT_FALSE(theirs->charActionOrder->node().ActiveSelf());
}

// A unit moved onto an empty slot takes that slot's label; the label of the slot it left hides.
TEST_F(FieldTest, AMoveOntoAnEmptySlotHidesTheLabelLeftBehind) {
  director->showOrderText = true;
  Labels(director->playerTeam.Get());
  Labels(director->enemyTeam.Get());
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  Place(director->enemyTeam.Get(), director->battleWaves.front()->team);
  director->RenewOrderList(false);
  TeamController* side = director->playerTeam.Get();
  CharacterUnitBase* mine = Unit(side, 0);
  ASSERT_TRUE(side->charOrderList[0]->node().ActiveSelf());
  // Slot 4 is empty because the side has only one unit, on slot 0. The order is not renewed
  // afterwards, so the move itself must bind the new label, show it and write the unit's place,
  // still 0, into it.
  side->ChangeCharacterTeamPos(mine, 4);
  EXPECT_EQ(mine->teamPos, 4);
  EXPECT_EQ(side->UnitAt(0), nullptr);
  EXPECT_FALSE(side->charOrderList[0]->node().ActiveSelf());
  EXPECT_TRUE(mine->charActionOrder.Is(side->charOrderList[4].Get()));
  EXPECT_TRUE(side->charOrderList[4]->node().ActiveSelf());
  EXPECT_EQ(side->charOrderList[4]->orderText->text, "0");
}

TEST_F(FieldTest, TheRoundBannerShowsTheRoundForItsTimeAndIsSkippedWhenASideIsGone) {
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  Place(director->enemyTeam.Get(), director->battleWaves.front()->team);
  BattleRoundPreform* banner = director->battleRoundPreform.Get();
  engine::Node* shown = scene->AddRoot("RoundBanner");
  banner->roundAnimator = shown->AddComponent<engine::Animator>();
  banner->roundText = shown->AddComponent<engine::ui::Label>();
  // The banner object starts switched off, so finding it on after one step proves that the routine
  // opened it.
  shown->SetActive(false);
  director->showRoundBarAnimation = true;
  director->StartRoutine(banner->PlayBattleRound(4));
  Step();
  EXPECT_TRUE(banner->isPlayingAnimation);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(banner->roundText->text, "4");
  // The banner's time must fit within the step above and this run, so a longer display time would
  // break this check and the one after the pause.
  Run(1.3f);
  EXPECT_FALSE(shown->ActiveSelf());
  EXPECT_FALSE(banner->isPlayingAnimation);

  // A round that starts while a pause stopped time shows its banner for its time once time runs again.
  director->PauseGame(true);
  // The routine starts while time is stopped. Three frames pass without ending the banner, and the
  // run after the resume must be enough to finish it.
  director->StartRoutine(banner->PlayBattleRound(5));
  Step(3);
  EXPECT_TRUE(banner->isPlayingAnimation);
  director->ResumeGame(true);
  Run(1.3f);
  EXPECT_FALSE(banner->isPlayingAnimation);
  EXPECT_FALSE(shown->ActiveSelf());

  // The enemy side's only unit dies, which leaves that side empty. The text still reading 5 at the
  // end shows that round 6 was skipped before the label was written, not merely hidden.
  Unit(director->enemyTeam.Get(), 0)->ForceDead();
  director->StartRoutine(banner->PlayBattleRound(6));
  Step();
  EXPECT_FALSE(banner->isPlayingAnimation);
  EXPECT_FALSE(shown->ActiveSelf());
  EXPECT_EQ(banner->roundText->text, "5");
}

// The round banner is on the battle's bus from its making (a skill's pre-activation marks a skill in action) and
// leaves it when destroyed.
TEST_F(FieldTest, TheRoundBannerJoinsTheBusWhenMadeAndLeavesItWhenDestroyed) {
  BattleRoundPreform* banner = director->battleRoundPreform.Get();
  ASSERT_NE(banner, nullptr);
  GameEventSystem* bus = director->gameEvent.Get();
  // The bus is asked with the banner's ISkillEnd pointer, the interface it listens through. One
  // listener is registered for two event kinds, and each is checked separately.
  EXPECT_TRUE(bus->IsRegistered(static_cast<ISkillEnd*>(banner), BattleEventKind::SkillPreActivate));
  EXPECT_TRUE(bus->IsRegistered(static_cast<ISkillEnd*>(banner), BattleEventKind::SkillEnd));
  // The event is sent without a skill, so the banner's handler has to mark the action without
  // reading one.
  bus->OnSkillPreActivate(nullptr);
  EXPECT_TRUE(banner->skillInAction);
  banner->DestroyNow();
  // A second banner is made after the first is destroyed, so its registration cannot be left over
  // from the director's own banner.
  auto* other = director->node().AddChild("Banner")->AddComponent<BattleRoundPreform>();
  EXPECT_TRUE(bus->IsRegistered(static_cast<ISkillEnd*>(other), BattleEventKind::SkillEnd));
  other->DestroyNow();
  EXPECT_FALSE(bus->IsRegistered(static_cast<ISkillEnd*>(other), BattleEventKind::SkillEnd));
}

// A turn-order label takes the canvas group of its own object when none is set, wherever its text stands.
TEST_F(FieldTest, ATurnOrderLabelFadesByTheCanvasGroupOfItsOwnObject) {
  engine::Node* node = scene->AddRoot("Order");
  auto* order = node->AddComponent<CharacterActionOrder>();
  // The group is added after the label component, so the label cannot have found it while it was
  // being added. The group must be looked up later, at the latest when SetAlpha needs it.
  auto* group = node->AddComponent<engine::ui::CanvasGroup>();
  order->orderText = node->AddChild("Text")->AddComponent<engine::ui::Label>();
  order->SetAlpha(0);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_TRUE(order->canvasGroup.Is(group));
}

// Adds a wave banner with a normal and a boss variant. It is not handed to the director here: two
// tests start its routine directly, and the one about the director assigns wavePerform itself.
class WaveBannerTest : public FieldTest {
 protected:
  void SetUp() override {
    // GoogleTest calls only the most derived SetUp, so the base one must be called here to make
    // the battle and the templates.
    FieldTest::SetUp();
    engine::Node* root = scene->AddRoot("WaveBanner");
    perform = root->AddComponent<BattleWavePerform>();
    perform->totalWaveText = root->AddChild("Total")->AddComponent<engine::ui::Label>();
    engine::Node* number = root->AddChild("Number");
    perform->curWaveText = number->AddComponent<NumberTextAnimation>();
    // The rolling number needs its own label. It starts at 00, so the 01 or 02 expected later
    // proves that the number was rolled.
    perform->curWaveText->numberText = number->AddComponent<engine::ui::Label>();
    perform->curWaveText->numberText->SetText("00");
    perform->waveGameObj = root->AddChild("Wave")->AddComponent<BattleWave>();
    perform->bossWaveGameObj = root->AddChild("BossWave")->AddComponent<BattleWave>();
    // Both variants start switched off, so the one that is on later is the one the routine chose.
    perform->waveGameObj->node().SetActive(false);
    perform->bossWaveGameObj->node().SetActive(false);
  }
  BattleWavePerform* perform = nullptr;
};

TEST_F(WaveBannerTest, TheFirstWaveShowsItsTotalRollsItsNumberAndWaitsForTheAnimationsEnd) {
  auto done = std::make_shared<bool>(false);
  // The wrapper awaits the banner and then raises a flag, which tells the test when the whole
  // routine has ended. The lambda takes parameters and captures nothing because parameters are
  // kept in the coroutine's frame, while captures would live in the temporary lambda, which is
  // gone before the routine resumes. The banner is given as no boss, wave index 0 and 3 waves in
  // all.
  director->StartRoutine([](engine::Routine banner, std::shared_ptr<bool> flag) -> engine::Routine {
    co_await std::move(banner);
    *flag = true;
  }(perform->PlayNextBattleAnimation({false, 0, 3}), done));
  Step();
  // The total is padded to two digits, so 3 becomes /03. The current number is the index plus one,
  // so index 0 rolls to 01.
  EXPECT_EQ(perform->totalWaveText->text, "/03");
  EXPECT_TRUE(perform->waveGameObj->node().ActiveSelf());
  EXPECT_FALSE(perform->bossWaveGameObj->node().ActiveSelf());
  // The test calls this itself to start the roll; showing the banner alone is not expected to
  // change the number.
  perform->waveGameObj->PlayNumberAnimation();
  Run(0.3f);
  EXPECT_EQ(perform->curWaveText->numberText->text, "01");
  Run(2);
  EXPECT_FALSE(*done);  // only the animation's end lets the battle go on
  perform->waveGameObj->OnNextBattleAnimationFinished();
  // The extra frame leaves room for the banner to notice the end and for the wrapper to resume and
  // set its flag.
  Step(2);
  EXPECT_TRUE(*done);
  EXPECT_FALSE(perform->waveGameObj->node().ActiveSelf());
  // Both flags are cleared with the banner. An end flag left set would let a later wave's wait
  // finish at once.
  EXPECT_FALSE(perform->waveGameObj->NextBattleAnimationFinished);
  EXPECT_FALSE(perform->waveGameObj->PlayBattleNumberAnimation);
}

TEST_F(WaveBannerTest, ALaterBossWaveWaitsASecondAndUsesTheBossBanner) {
  // A boss wave with index 1 of 2. Unlike index 0, which shows its banner in the first frame, it
  // waits first: still hidden after 0.9 seconds, shown after 1.1.
  director->StartRoutine(perform->PlayNextBattleAnimation({true, 1, 2}));
  Run(0.9f);
  EXPECT_FALSE(perform->bossWaveGameObj->node().ActiveSelf());
  Run(0.2f);
  EXPECT_TRUE(perform->bossWaveGameObj->node().ActiveSelf());
  EXPECT_FALSE(perform->waveGameObj->node().ActiveSelf());
  EXPECT_TRUE(perform->bossWaveGameObj->PlayBattleNumberAnimation);
  EXPECT_FALSE(perform->waveGameObj->PlayBattleNumberAnimation);
  perform->bossWaveGameObj->PlayNumberAnimation();
  Run(0.3f);
  // Index 1 gives 02. Both variants share this one number label, so the boss banner rolls the same
  // text as the normal one.
  EXPECT_EQ(perform->curWaveText->numberText->text, "02");
}

TEST_F(WaveBannerTest, TheDirectorAwaitsTheBannerBeforeTheEnemiesAppear) {
  director->wavePerform = perform;
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  director->InitNewGame();
  // Three seconds pass with the banner still up and no round counted, so the battle is held by the
  // banner and not by a delay. Only the call below releases it, after which the battle can run to
  // its end.
  Run(3);
  EXPECT_TRUE(perform->waveGameObj->node().ActiveSelf());
  EXPECT_EQ(director->roundCount, 0);
  perform->waveGameObj->OnNextBattleAnimationFinished();
  ASSERT_TRUE(RunToEnd());
  EXPECT_GE(director->roundCount, 1);
}

// A unit's own effect kind: its particles start, a kind with a lifetime is switched on and one still on keeps the
// lifetime it has; a kind without one is not switched on.
TEST_F(FieldTest, AHealPlaysTheHealEffectAndADeathTheRetreatOnTheFiguresLayer) {
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  CharacterUnitBase* mine = Unit(director->playerTeam.Get(), 0);
  ASSERT_TRUE(mine->commonVFX);
  engine::Node* heal = mine->commonVFX->node().AddChild("Heal");
  heal->AddComponent<engine::ui::SortingGroup>();
  heal->AddComponent<VFXControl>()->selfdestruct_in = 1;
  auto* sparkle = heal->AddChild("Sparkle")->AddComponent<engine::ParticleEmitter>();
  // Switching the object on would otherwise be able to start the emitter by itself. With this off,
  // the three particles counted below come from the effect being played.
  sparkle->playOnEnable = false;
  sparkle->burst = 3;
  // This node gets no VFXControl and so has no lifetime, which is the case that must not be
  // switched on.
  engine::Node* buff = mine->commonVFX->node().AddChild("Buff");
  // The list is indexed by the CommonVFX value, so it must be long enough before the two entries
  // are written.
  mine->commonVFX->commonVFX.resize(7);
  mine->commonVFX->commonVFX[static_cast<size_t>(CommonVFX::Heal)] = heal;
  mine->commonVFX->commonVFX[static_cast<size_t>(CommonVFX::Buff)] = buff;
  heal->SetActive(false);
  buff->SetActive(false);
  // The damage makes room for the heal: 1000 HP drops to 900, and the heal of 50 brings it to 950.
  mine->HPChange(-100);
  mine->Heal(std::make_shared<QvHealData>(mine, mine, 50), false, 0);
  EXPECT_EQ(mine->commonVFX->played, std::vector<CommonVFX>{CommonVFX::Heal});
  EXPECT_TRUE(heal->ActiveSelf());
  EXPECT_EQ(sparkle->ParticleCount(), 3);
  auto* group = heal->GetComponent<engine::ui::SortingGroup>();
  EXPECT_EQ(group->sortingLayer, "BattleView");
  // The effect goes one order above the unit's figure, so it is drawn in front of it on the same
  // layer.
  EXPECT_EQ(group->sortingOrder, mine->SortOrder() + 1);
  Run(0.6f);
  // The second play comes about 0.6 seconds into a lifetime of 1 second. After another 0.5 seconds
  // the first lifetime is over at about 1.1, while a restarted one would last until about 1.6 and
  // keep the object on.
  mine->commonVFX->PlayVFX(CommonVFX::Heal, 0, "BattleView", mine->SortOrder(), 1);
  Run(0.5f);
  EXPECT_FALSE(heal->ActiveSelf()) << "the second play ends with the first one's lifetime";
  mine->commonVFX->PlayVFX(CommonVFX::Buff, 0, "BattleView", mine->SortOrder(), 1);
  EXPECT_FALSE(buff->ActiveSelf());

  mine->ForceDead();
  mine->ForceDead();  // the death steps run once
  // The played list records each request, even the buff whose object stayed off. Heal appears
  // twice for its two plays, and Retreat once although the death was forced twice.
  EXPECT_EQ(mine->commonVFX->played,
            (std::vector<CommonVFX>{CommonVFX::Heal, CommonVFX::Heal, CommonVFX::Buff, CommonVFX::Retreat}));
}

// A sort change that asks for the effects' defaults puts the unit's own effects on the unit's effect layer and
// order (its template's values; "VFX" and 1 unless set), not on the figure's.
TEST_F(FieldTest, TheUnitsOwnEffectsTakeItsEffectLayerAndOrderWhenAskedForTheirDefaults) {
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  CharacterUnitBase* mine = Unit(director->playerTeam.Get(), 0);
  ASSERT_TRUE(mine->commonVFX);
  EXPECT_EQ(mine->oriVFXSortingLayerName, "VFX");
  EXPECT_EQ(mine->oriVFXSortingLayerOrder, 1);
  engine::Node* heal = mine->commonVFX->node().AddChild("Heal");
  auto* group = heal->AddComponent<engine::ui::SortingGroup>();
  mine->commonVFX->commonVFX.resize(7);
  mine->commonVFX->commonVFX[static_cast<size_t>(CommonVFX::Heal)] = heal;
  // The defaults are changed before the sort calls to values that differ from both the initial
  // ones and the figure's, so the group can only get them from these fields.
  mine->oriVFXSortingLayerName = "Top";
  mine->oriVFXSortingLayerOrder = 7;
  mine->SetSortLayer("SkillView", true);
  mine->SetSortOrder(1300, true);
  EXPECT_EQ(mine->SortLayer(), "SkillView");
  EXPECT_EQ(group->sortingLayer, "Top");
  // The offset of one applies in both modes: 7 + 1 = 8 with the defaults, and 1300 + 1 = 1301 when
  // the effects follow the figure.
  EXPECT_EQ(group->sortingOrder, 7 + 1);
  mine->SetSortLayer("SkillView", false);
  mine->SetSortOrder(1300, false);
  EXPECT_EQ(group->sortingLayer, "SkillView");
  EXPECT_EQ(group->sortingOrder, 1300 + 1);
}

TEST_F(FieldTest, ARageCastPlaysTheTriggerEffectBeforeItsLeadIn) {
  Character(3, 5000, 50, 0, 100, {{SkillType::BasicAttack}, {SkillType::Rage, BattleViewEnum::SkillType::Rage, 2}});
  Character(4, 5000, 50, 0, 90);
  SetUpBattle(Side({{Enemy(3), 0}}), {Side({{Enemy(4), 0}})});
  CharacterUnitBase* mine = Unit(director->playerTeam.Get(), 0);
  director->InitNewGame();
  for (int frame = 0; frame < 9000 && !director->outcome; ++frame) {
    Step();
    // Stopping at the first effect keeps the check to the unit's earliest one. The frame limit and
    // the outcome check end the loop if no effect is ever played, and the assertion after it then
    // fails.
    if (!mine->commonVFX->played.empty()) break;
  }
  ASSERT_FALSE(mine->commonVFX->played.empty());
  EXPECT_EQ(mine->commonVFX->played.front(), CommonVFX::Trigger);
}

// A unit with a first-generation bar: HP, armour, preview and rage rectangles inside its masks.
class HpBarTest : public FieldTest {
 protected:
  // Only builds the bar. The caller still has to assign it to the unit's charUnitHpBar and call
  // CommonSetup, in which the bar decides whether it shows at all.
  CharacterUnitHPBar* BarOn(CharacterUnitBase* unit) {
    engine::Node* node = unit->node().AddChild("HPBar");
    auto* bar = node->AddComponent<CharacterUnitHPBar>();
    // The loop goes over the addresses of the bar's fields, so each assignment reaches the field
    // itself, and each gets its own rectangle.
    for (auto* slot : {&bar->hpBar, &bar->extraHpBar, &bar->previewHpBar, &bar->armorBar, &bar->rageBar})
      *slot = node->AddChild("Bar")->AddComponent<engine::ui::RectTransform>();
    return bar;
  }
};

TEST_F(HpBarTest, TheBarsShowHpAndArmourAgainstTheirSumAndThePreviewTrails) {
  // Must be set before CommonSetup, which reads it to set showHUD; without it the bar switches
  // itself off, as the next test shows.
  director->showPlayerTeamCharHUDV1 = true;
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  CharacterUnitBase* mine = Unit(director->playerTeam.Get(), 0);
  CharacterUnitHPBar* bar = BarOn(mine);
  mine->charUnitHpBar = bar;
  bar->CommonSetup(mine);
  ASSERT_TRUE(bar->showHUD);
  mine->HPChange(-250);
  mine->SetArmor(250, true);  // max 1000 + armour 250: HP 750 is 0.6 of the bar, armour 0.2
  // A bar is filled by moving its pivot, with x equal to one minus the filled share. HP is 750 /
  // 1250 = 0.6, so x is 0.4; armour is 250 / 1250 = 0.2, so x is 0.8. No frame is stepped first,
  // so these bars move at once.
  EXPECT_NEAR(bar->hpBar->Pivot().x, 0.4f, 1e-5);
  EXPECT_NEAR(bar->armorBar->Pivot().x, 0.8f, 1e-5);
  EXPECT_NEAR(bar->extraHpBar->Pivot().x, 0.8f, 1e-5);
  const float before = bar->previewHpBar->Pivot().x;
  Run(0.4f);
  EXPECT_NEAR(bar->previewHpBar->Pivot().x, before, 1e-5);  // it waits half a second
  // About 1.1 seconds after the change, the wait is over and the preview has also finished its
  // slide to the HP bar's 0.4.
  Run(0.7f);
  EXPECT_NEAR(bar->previewHpBar->Pivot().x, 0.4f, 1e-5);

  // A quarter of full rage puts the pivot at 1 - 0.25 = 0.75. The check comes after a run, so the
  // rage bar may take up to 0.6 seconds to get there.
  mine->setRageValue(mine->maxRage() / 4);
  Run(0.6f);
  EXPECT_NEAR(bar->rageBar->Pivot().x, 0.75f, 1e-5);
}

TEST_F(HpBarTest, WithoutFirstGenerationBarsItSwitchesOffAndIgnoresChanges) {
  // The first-generation switch stays at its default, off, so CommonSetup turns the bar's object
  // off.
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  CharacterUnitBase* mine = Unit(director->playerTeam.Get(), 0);
  CharacterUnitHPBar* bar = BarOn(mine);
  mine->charUnitHpBar = bar;
  bar->CommonSetup(mine);
  EXPECT_FALSE(bar->showHUD);
  EXPECT_FALSE(bar->node().ActiveSelf());
  const float before = bar->hpBar->Pivot().x;
  // A loss of half the HP and a forced refresh are both tried. The pivot is compared exactly, not
  // within a tolerance, because it must not be written with a new value at all.
  mine->HPChange(-500);
  mine->HpUIUpdate(true);
  EXPECT_EQ(bar->hpBar->Pivot().x, before);
}

}  // namespace
}  // namespace battle_test
