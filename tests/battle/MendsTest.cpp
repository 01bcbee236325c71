// The faults of the described behaviour that the battle mends: each test shows the sound behaviour.
#include <gtest/gtest.h>

#include "../PackedContent.h"
#include "BattleFixture.h"
#include "app/assets/AssetManager.h"
#include "battle/engine/director/BattleResourceManager.h"
#include "battle/engine/director/GameAutoModeController.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/field/BattleFieldMarkers.h"
#include "battle/skills/passives/QvMindSkill.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

namespace battle_test {
namespace {

// Each battle is built in code by steps whose order counts: MakeBattle creates the director,
// Character files the records, Place fills a side from those records, and only then does Unit find
// anything. Since no battle loop is started here, a test that needs queued events to run pumps
// them itself by alternating CheckStatus(false) on the event manager with Step(). Others call the
// director's event hooks or a unit's methods directly and then look at the lists, counts and
// values left behind. The plain SmallPieces tests have no fixture, so they build a scene in the
// main world and clear it themselves.
class MendsTest : public BattleWorld {
 protected:
  // The default holds one default SkillSpec, not an empty list, so a test that passes nothing
  // still gets a unit with one skill entry and no rage skill.
  void PlaceOneOnOne(std::vector<SkillSpec> mySkills = {{}}) {
    MakeBattle();
    Character(1, 1000, 100, 0, 100, mySkills);
    Character(2, 1000, 100, 0, 90);
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
    Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
    mine = Unit(director->playerTeam.Get(), 0);
    theirs = Unit(director->enemyTeam.Get(), 0);
  }
  // Plain pointers to units that belong to the battle; both stay null in a test that neither calls
  // PlaceOneOnOne nor sets them itself.
  CharacterUnitBase* mine = nullptr;
  CharacterUnitBase* theirs = nullptr;
};

// A battle's rolls follow its own seed; when it ends, the rolls outside it follow the source that was in place
// before it (here a fixed sequence, in a journey the driver's), not the standard one from the clock.
TEST_F(MendsTest, ABattleThatEndsGivesBackTheSeedSourceThatWasBeforeIt) {
  // The counter makes each outside draw visible: the first draw to reach it gives 500, the next
  // 501, so a later value tells how many draws have come through in total.
  uint64_t next = 500;
  const engine::SeedSource previous = engine::SetShuffleSeedSource([&next] { return next++; });
  MakeBattle();
  // Drawn from the battle's own source. That it took nothing from the counter shows after the
  // clear, where 500 is still the first number to come out.
  const uint64_t inBattle = engine::NextShuffleSeed();
  EXPECT_NE(inBattle, 500u);
  engine::World::Main().Clear();
  EXPECT_EQ(engine::NextShuffleSeed(), 500u);
  EXPECT_EQ(engine::NextShuffleSeed(), 501u);
  // A second battle from the same seed draws the same rolls, and gives the fixed sequence back again.
  MakeBattle();
  // The same seed gives the same first draw. The counter stood at 502 before this battle and still
  // does after it, so the battle's draw again left it alone.
  EXPECT_EQ(engine::NextShuffleSeed(), inBattle);
  engine::World::Main().Clear();
  EXPECT_EQ(engine::NextShuffleSeed(), 502u);
  // A battle begun before the last one ended (a restart): both over, the sequence from before both is back.
  MakeBattle();
  // The second battle starts while the first one's source is installed. If its end handed back
  // that source instead of the one from before both, the draw after the clear would not be 503.
  MakeBattle();
  EXPECT_EQ(engine::NextShuffleSeed(), inBattle);
  engine::World::Main().Clear();
  EXPECT_EQ(engine::NextShuffleSeed(), 503u);
  // The lambda holds a reference to the local counter, so it must be taken out before the test
  // returns; a later draw would otherwise read a variable that no longer exists.
  engine::SetShuffleSeedSource(previous);
}

// GetCanUseRageSkill is more than a query: on a full rage bar with no rage skill to spend it, the
// call also queues the events that turn the rage into a soul point.
TEST_F(MendsTest, AFullRageWithoutARageSkillPaysOneSoulPointPerFilling) {
  PlaceOneOnOne();
  mine->setRageValue(1000);
  // Asking three times on the same filling must queue the pair once. One pair for each call would
  // leave six events here and pay three soul points.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(mine->GetCanUseRageSkill());
  EXPECT_EQ(director->charEventManager->EventCount(false), 2);  // one pair, not three
  // Sixty rounds give the queued pair time to run to its end, after which the bar is empty and
  // exactly one point has been paid.
  for (int i = 0; i < 60; ++i) {
    director->charEventManager->CheckStatus(false);
    Step();
  }
  EXPECT_FLOAT_EQ(mine->rageValue(), 0);
  EXPECT_EQ(mine->SoulValue(), 1);
  // With the first filling spent, a refilled bar counts as a new one. The answer of the next call
  // is ignored, as it is made only to queue the events.
  mine->setRageValue(1000);
  mine->GetCanUseRageSkill();
  EXPECT_EQ(director->charEventManager->EventCount(false), 2);  // a new filling queues a new pair
}

// A skill's end has to find the entry that belongs to that skill. Casts of other units may stand
// before it in the list, and dropping the head would lose one of those.
TEST_F(MendsTest, ASkillEndRemovesItsOwnCastFromTheWaitListsNotTheHead) {
  PlaceOneOnOne({{SkillType::BasicAttack}, {SkillType::Rage, BattleViewEnum::SkillType::Rage}});
  QvActiveSkill* myRage = mine->GetActiveSkill(SkillType::Rage);
  // Both casts are built and pushed by hand to fix their order: the other unit's at the head, the
  // ended one behind it. The size check alone would also pass if the head had been removed, so the
  // last check compares the remaining object itself.
  auto other = engine::New<CharacterActiveSkillEvent>(theirs, theirs->GetActiveSkill(SkillType::BasicAttack), nullptr,
                                                      false, false);
  auto own = engine::New<CharacterActiveSkillEvent>(mine, myRage, nullptr, false, false);
  director->skillWaitingToExecuteList.push_back(other);
  director->skillWaitingToExecuteList.push_back(own);
  director->gameEvent->OnSkillEnd(myRage, *myRage->targetList);
  ASSERT_EQ(director->skillWaitingToExecuteList.size(), 1u);
  EXPECT_EQ(director->skillWaitingToExecuteList.front().get(), other.get());
}

// A skill record that cannot be set up must not leave a half-built unit on the field, where the
// side would still count it as standing.
TEST_F(MendsTest, AUnitWhoseSetUpFailsLeavesItsSlotEmpty) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  // This is the shared record, not a copy, so the broken skill added to it is what Place reads. It
  // has to be added before the side is placed.
  auto record = statics.at("Char_1");
  Ulmar::Korvex::StaticData::CharacterStaticData::Skill broken;
  broken.skillId = "char_001_NoSuchSlot";
  record->skill.push_back(broken);
  // Opened before Place so that it catches the message logged during the set-up.
  engine::LogCapture capture;
  Place(director->playerTeam.Get(), Side({{Enemy(1), 2}}));
  EXPECT_EQ(director->playerTeam->UnitAt(2), nullptr);
  // The failed unit was the only one on its side, and a side without units counts as annihilated.
  EXPECT_TRUE(director->playerTeam->IsAnnihilation());
  // An assert, since taking the last record of an empty list would be undefined.
  ASSERT_FALSE(capture.Records().empty());
  EXPECT_NE(capture.Records().back().text.find("unit set-up failed"), std::string::npos);
}

// Three calls ask for the death of the same unit: ForceDead, then CheckDead and Dead a few frames
// later. The listeners and the director's count may each see it only once.
TEST_F(MendsTest, TheDeathStepsRunOnceEvenDuringTheFade) {
  PlaceOneOnOne();
  int deaths = 0;
  mine->OnCharcterDeadAction.Add(mine, [&deaths] { ++deaths; });
  mine->ForceDead();
  Step(5);
  mine->CheckDead(theirs);
  // Called directly as well, so the guard has to hold in Dead itself and not just in the check
  // that leads to it.
  mine->Dead(theirs, true, true);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(director->playerDeadCount, 1);
}

// The minion in slot 2 falls only with the last of the two bosses, so the test fells them one
// after the other and looks at the minion after each.
TEST_F(MendsTest, KillingTheLastBossFellsItsMinions) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 100, 1, 0, 90);
  Character(3, 100, 1, 0, 90);
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
  Place(director->enemyTeam.Get(),
        Side({{Enemy(2, 0, BattleRank::Boss), 0}, {Enemy(3, 1, BattleRank::Boss), 1}, {Enemy(3, 2), 2}}));
  auto* first = Unit(director->enemyTeam.Get(), 0);
  auto* second = Unit(director->enemyTeam.Get(), 1);
  auto* minion = Unit(director->enemyTeam.Get(), 2);
  first->ForceDead();
  // A full second chance for a wrong reaction: the queue is pumped for sixty rounds before the
  // minion is checked to be alive.
  for (int i = 0; i < 60; ++i) {
    director->charEventManager->CheckStatus(false);
    Step();
  }
  EXPECT_FALSE(minion->IsDead());  // another boss still stands
  second->ForceDead();
  int frames = 0;
  // Stops at the first round in which the minion is dead, so the time measured below starts from
  // that moment; the limit keeps a failing run from looping forever.
  for (; frames < 60 && !minion->IsDead(); ++frames) {
    director->charEventManager->CheckStatus(false);
    Step();
  }
  EXPECT_TRUE(director->enemyTeam->IsAnnihilation());
  // The step that felled them still holds the queue for its second, while they fade.
  Step(static_cast<int>(0.9 / kFrame));
  EXPECT_NE(director->charEventManager->CurrentEvent(), nullptr);
  // Together the two waits bracket one second: after about 0.9 s the event is still current, after
  // about 1.1 s it is gone. The casts drop any part of a frame.
  Step(static_cast<int>(0.2 / kFrame));
  EXPECT_EQ(director->charEventManager->CurrentEvent(), nullptr);
}

// A pick that is closed without a target must undo all that the press set up: the reserved cost,
// the unit's armed cast, the side's queue and the director's wait list.
TEST_F(MendsTest, ACancelledPickCostsNothingAndBlocksNoLaterCast) {
  MakeBattle();
  // With the auto mode on, the target would be chosen without asking and no pick would open.
  director->autoMode = false;
  Character(1, 1000, 100, 0, 100, {{}, {SkillType::SoulSkill, BattleViewEnum::SkillType::SoulSkill, 1, 2}});
  Character(2, 1000, 100, 0, 90);
  // The hook must be in place before Place, which makes the units and their skills.
  onSkillMade = [](TestStrike* skill) {
    if (skill->skillType == SkillType::SoulSkill) skill->selectTargetType = SelectTargetType::selectCharacterUnit;
  };
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
  Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
  mine = Unit(director->playerTeam.Get(), 0);
  // Two points cover exactly one cast, so while they are reserved a second cast cannot be
  // afforded.
  mine->AddSoulValue(2);
  ASSERT_TRUE(mine->TryCastSoulSkill());
  for (int i = 0; i < 5; ++i) {
    director->charEventManager->CheckStatus(false);
    Step();
  }
  ASSERT_TRUE(director->isSoulSkillTargetingTime);
  EXPECT_FALSE(mine->GetCanCastSoulSkill());  // its cost is reserved while the player picks
  auto* pick = dynamic_cast<CharacterActiveSkillEvent*>(director->soulSkillWaitingToExecuteList.front().get());
  ASSERT_NE(pick, nullptr);
  pick->OnSelectTargetEnd();  // the cancel button
  EXPECT_FALSE(director->isSoulSkillTargetingTime);
  // Each of these lists can hold on to the cast by itself, so each is checked; the last line then
  // confirms that the same two points can be used again.
  EXPECT_TRUE(director->soulSkillWaitingToExecuteList.empty());
  EXPECT_TRUE(director->playerTeam->soulSkillQueue.empty());
  EXPECT_TRUE(mine->preActiveSoulSkills.empty());
  EXPECT_EQ(mine->SoulValue(), 2);
  EXPECT_TRUE(mine->GetCanCastSoulSkill());
}

// A target set by SetActionTarget goes into the cast's list only if it stands on the side the
// skill aims at and the skill takes a single target.
TEST_F(MendsTest, TheDraggedTargetJoinsOnlyASingleTargetCastOnItsSide) {
  PlaceOneOnOne();
  QvActiveSkill* basic = mine->GetActiveSkill(SkillType::BasicAttack);
  mine->SetActionTarget(mine);  // a target of the wrong side
  auto targets = NewUnitList();
  // The cast itself stays allowed with a target of the wrong side; only the target is left out.
  ASSERT_TRUE(director->playerTeam->CheckSkillActive(mine, SkillType::BasicAttack, targets, false, false, false));
  EXPECT_TRUE(targets->empty());
  mine->SetActionTarget(theirs);
  // Now the side is right but the skill takes all targets, so the list must again stay empty.
  basic->targetSelection = BattleViewEnum::TargetSelection::All;
  targets = NewUnitList();
  director->playerTeam->CheckSkillActive(mine, SkillType::BasicAttack, targets, false, false, false);
  EXPECT_TRUE(targets->empty());
  basic->targetSelection = BattleViewEnum::TargetSelection::Single;
  // The list is reused because the check before has shown it empty, so the one entry must come
  // from this call.
  director->playerTeam->CheckSkillActive(mine, SkillType::BasicAttack, targets, false, false, false);
  EXPECT_EQ(targets->size(), 1u);
}

// Each colour's counter shows the change at once ("+5" for +2 and +3 within one animation), then the value
// when its animation reaches its end state; a counter without an animator shows the value at once.
TEST(SmallPieces, ResourceCountersShowTheSummedChangeThenTheValue) {
  using Color = PC::ForceColor;
  std::string error;
  ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
  engine::Scene* scene = engine::World::Main().NewScene("Counters");
  auto* resources = scene->AddRoot("R")->AddComponent<BattleResourceManager>();
  // The battle screen's counter, with its animation; and one built bare, without an animator.
  auto counterTemplate = engine::Template::Find("battle/ResourceCounter");
  ASSERT_TRUE(counterTemplate);
  // Gives a counter in one of two forms. The template brings its labels, icon and animation with
  // it; the bare one has its three parts attached by hand and has no animator.
  auto counter = [scene, &counterTemplate](const std::string& name, bool animated) {
    if (animated) return counterTemplate->Instantiate(scene->AddRoot(name))->GetComponent<BattleResource>();
    engine::Node* node = scene->AddRoot(name);
    auto* shown = node->AddComponent<BattleResource>();
    shown->resourceText = node->AddChild("Value")->AddComponent<engine::ui::Label>();
    shown->modifyText = node->AddChild("Change")->AddComponent<engine::ui::Label>();
    shown->IconBg = node->AddChild("Icon")->AddComponent<engine::ui::Image>();
    return shown;
  };
  BattleResource* red = counter("Red", true);
  BattleResource* blue = counter("Blue", false);
  // Neither counter is told its colour, so the order of the list matters: red first, blue second.
  // The list is filled before Setup, which writes the starting "0".
  resources->resourceObj = {red, blue};
  resources->Setup();
  EXPECT_EQ(red->resourceText->text, "0");
  EXPECT_EQ(red->IconBg->color.a, 0.5f);

  // The second change comes 0.1 s after the first, while its animation still runs, so the two add
  // up to "+5" and the value label keeps its "0".
  ASSERT_TRUE(resources->AddResource(Color::Red, 2));
  engine::World::Main().Step(0.1);
  ASSERT_TRUE(resources->AddResource(Color::Red, 3));
  EXPECT_EQ(red->modifyText->text, "+5");
  EXPECT_EQ(red->resourceText->text, "0");
  // Waits for the animation's end state rather than for a fixed time, with at most 120 frames, or
  // two seconds.
  for (int frame = 0; frame < 120 && red->totalValue != 5; ++frame) engine::World::Main().Step(1.0 / 60);
  EXPECT_EQ(red->resourceText->text, "5");
  EXPECT_EQ(red->totalValue, 5);

  ASSERT_TRUE(resources->AddResource(Color::Blue, 4));
  EXPECT_EQ(blue->resourceText->text, "4");
  // Red holds 5 and could pay 1, but blue holds 4 and cannot pay 5, so the change is refused as a
  // whole. The next one costs 1 of each and leaves blue at 3.
  EXPECT_FALSE(resources->AddResource({{Color::Red, -1}, {Color::Blue, -5}}));
  EXPECT_EQ(blue->resourceText->text, "4");
  ASSERT_TRUE(resources->AddResource({{Color::Red, -1}, {Color::Blue, -1}}));
  EXPECT_EQ(blue->modifyText->text, "-1");
  EXPECT_EQ(blue->resourceText->text, "3");
  engine::World::Main().Clear();
}

// The manager keeps its values without any counter on screen, so none is attached here.
TEST(SmallPieces, ResourceCountersAndTheOldDamageFormula) {
  engine::Scene* scene = engine::World::Main().NewScene("Resources");
  auto* resources = scene->AddRoot("R")->AddComponent<BattleResourceManager>();
  resources->Setup();
  using Color = PC::ForceColor;
  // 98 + 5 would be 103; the value stops at 99 and the call still reports success.
  EXPECT_TRUE(resources->AddResource(Color::Red, 98));
  EXPECT_TRUE(resources->AddResource(Color::Red, 5));
  EXPECT_EQ(resources->GetResourceValue(Color::Red), 99);
  resources->AddResource(Color::Blue, 2);
  // Blue holds 2, and 2 - 3 would fall below zero: refused alone and equally within a change of
  // several colours.
  EXPECT_FALSE(resources->AddResource(Color::Blue, -3));
  EXPECT_FALSE(resources->AddResource({{Color::Red, 1}, {Color::Blue, -3}}));
  EXPECT_EQ(resources->GetResourceValue(Color::Red), 99);
  EXPECT_EQ(resources->GetResourceValue(Color::None), 0);
  // A colour without a counter: one colour alone is refused, in a change of several it is the caller's error.
  EXPECT_FALSE(resources->AddResource(Color::None, 1));
  EXPECT_THROW(resources->AddResource({{Color::Red, -1}, {Color::Count, 1}}), std::out_of_range);
  // Still 99 and not 98: the exception came before red's part of the change was applied.
  EXPECT_EQ(resources->GetResourceValue(Color::Red), 99);
  engine::World::Main().Clear();

  EXPECT_FLOAT_EQ(GameCalculation::GetDamage(100, 1), 104);
  EXPECT_FLOAT_EQ(GameCalculation::GetDamage(100, 3), 227);
  EXPECT_FLOAT_EQ(GameCalculation::GetDamage(250, 5), 556);
  EXPECT_FLOAT_EQ(GameCalculation::GetMaxSP(5), 1600);
  EXPECT_FLOAT_EQ(GameCalculation::GetDamage(0, 1), 0);
  EXPECT_FLOAT_EQ(GameCalculation::GetLevelUpCostSP(4), 800);
  EXPECT_FLOAT_EQ(GameCalculation::GetSPGainByEnemyKilled(2), 1.5f);
  // The level bounds differ by one: a cost exists for level 4 but not for level 5, while the
  // maximum is defined at level 5 and not at level 0.
  EXPECT_THROW(GameCalculation::GetLevelUpCostSP(5), std::out_of_range);
  EXPECT_THROW(GameCalculation::GetMaxSP(0), std::out_of_range);
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// Adds nothing to its base; it gives the skill maker below a concrete component type to attach.
struct Potential : QvMindSkill {
  DESCRIBE(Potential, QvMindSkill)
};
DEFINE_DESCRIPTION(Potential)

class SkillSetupTest : public BattleWorld {};

// Follows potential skills from the record through filing, unlocking and activating, then plays
// one effect twice to see it reused.
TEST_F(SkillSetupTest, PotentialsAreFiledByTheMindSlotsAndEffectsArePooled) {
  MakeBattle();
  // Made first: it installs its own skill maker, which the test replaces below.
  scene->AddRoot("Assets")->AddComponent<AssetManager>();
  Character(1, 1000, 100, 0, 100);
  auto record = statics.at("Char_1");
  Ulmar::Korvex::StaticData::CharacterStaticData::PotentialSkill group;
  group.potentialType = PC::CharacterPotentialType::RageGain;
  // Slots count from 0 and ids from 1, so slot 2 holds PS_Attacker_RageGain3.
  for (int slot = 0; slot < 3; ++slot) {
    Ulmar::Korvex::StaticData::CharacterStaticData::PotentialSkillData data;
    data.skillId = "PS_Attacker_RageGain" + std::to_string(slot + 1);
    data.slot = slot;
    group.potentialSkillDatas.push_back(data);
  }
  record->potentialSkill.push_back(group);
  auto model = Enemy(1);
  // Slot 0 is unlocked and not disabled, so it is activated; slot 1 is unlocked but disabled, so
  // deactivated; slot 2 is not unlocked, so locked although it is also in the disable list.
  model->playerCharData->classPotential->unlockList = {0, 1};
  model->playerCharData->classPotential->disableIndex = {1, 2};
  int made = 0;
  // Answers only for the potential skills and gives null for any other key, so the count of three
  // covers these alone, the locked one included.
  BattleAssets::Skill() = [&made](engine::Node* parent, const std::string& key) -> engine::Node* {
    if (key.find("CommonPotentialSkill/PS_Attacker_RageGain") == std::string::npos) return nullptr;
    ++made;
    engine::Node* node = parent->AddChild("Potential(Clone)");
    node->AddComponent<Potential>()->skillType = SkillType::MindRageGain;
    return node;
  };
  // Counts the effects really built, which is how the reuse at the end is told from a second
  // build.
  int effects = 0;
  BattleAssets::Effect() = [&effects](engine::Node* parent, const std::string& path) -> engine::Node* {
    ++effects;
    engine::Node* node = parent->AddChild(path);
    node->AddComponent<VFXControl>()->selfdestruct_in = 0.5f;
    return node;
  };
  // The slot's turn-order label waits hidden until the director numbers the order; the soul-skill voice
  // line comes from the character's audio data, which the asset manager reads from the packed voices.
  std::string error;
  ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
  engine::Node* label = scene->AddRoot("OrderLabel");
  director->playerTeam->charOrderList = {
      engine::Ref<CharacterActionOrder>(label->AddComponent<CharacterActionOrder>())};
  Place(director->playerTeam.Get(), Side({{model, 0}}));
  CharacterUnitBase* unit = Unit(director->playerTeam.Get(), 0);
  EXPECT_EQ(unit->charActionOrder.Get(), director->playerTeam->charOrderList[0].Get());
  EXPECT_FALSE(label->ActiveSelf());
  EXPECT_TRUE(unit->VOs.contains(PC::CharacterVO::soulSkill));
  EXPECT_EQ(made, 3);
  EXPECT_TRUE(unit->activatedPotentialSkills.contains("PS_Attacker_RageGain1"));
  EXPECT_TRUE(unit->deactivatedPotentialSkills.contains("PS_Attacker_RageGain2"));
  EXPECT_TRUE(unit->lockedPotentialSkills.contains("PS_Attacker_RageGain3"));  // locked whatever the disable list says
  // Unlocking does not switch a skill on: the third one moves from locked to deactivated, and only
  // ActivatePotentialSkill moves it to the activated ones.
  unit->UnlockPotentialSkill("PS_Attacker_RageGain3");
  EXPECT_TRUE(unit->deactivatedPotentialSkills.contains("PS_Attacker_RageGain3"));
  unit->ActivatePotentialSkill("PS_Attacker_RageGain3");
  EXPECT_TRUE(unit->activatedPotentialSkills.contains("PS_Attacker_RageGain3"));
  // The activated ones by slot kind, in filing order; a kind with none gives an empty list.
  const auto rageGains = unit->GetActivatedPotentialSkill(SkillType::MindRageGain);
  ASSERT_EQ(rageGains.size(), 2u);
  EXPECT_EQ(rageGains[0], unit->activatedPotentialSkills.at("PS_Attacker_RageGain1").Get());
  EXPECT_EQ(rageGains[1], unit->activatedPotentialSkills.at("PS_Attacker_RageGain3").Get());
  EXPECT_TRUE(unit->GetActivatedPotentialSkill(SkillType::MindTalent).empty());
  // Kinds without an activated skill get no entry at all, so the map holds one key and not one for
  // each kind.
  const auto all = unit->GetAllActivatedPotentialSkill();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.at(SkillType::MindRageGain), rageGains);

  VFXManager* vfx = director->vfxManager.Get();
  engine::Node* first =
      vfx->InstantiateVfx(unit->characterBattleId, "VFX/Test", unit->GetNode(), true, true, true, false);
  ASSERT_NE(first, nullptr);
  EXPECT_LT(first->localScale.x, 0);  // mirrored
  EXPECT_FALSE(vfx->CheckAllVfxEnded());
  // Runs past the 0.5 s lifetime given by the effect maker; the effect must have ended before it
  // can be handed out again.
  Step(20);
  EXPECT_TRUE(vfx->CheckAllVfxEnded());  // it switched itself off after its lifetime
  engine::Node* second =
      vfx->InstantiateVfx(unit->characterBattleId, "VFX/Test", unit->GetNode(), true, false, true, false);
  EXPECT_EQ(second, first);  // taken from the pool
  EXPECT_EQ(effects, 1);
}

}  // namespace
}  // namespace battle_test
