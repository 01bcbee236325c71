// The side actions beyond statuses: rage, vamp, summon, swap, speed, break colours and the camera; and the
// first-version break bar with the colour-ignore passive.
#include <gtest/gtest.h>

#include "../PackedContent.h"
#include "BattleFixture.h"
#include "app/sound/SoundManager.h"
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/screen/view/BattleCamera.h"
#include "battle/skills/actions/QvFurtherActions.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "battle/skills/statuses/QvTenacity.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace battle_test {
namespace {

using Color = PC::ForceColor;

class SideActionsTest : public BattleWorld {
 protected:
  void SetUp() override {
    MakeBattle();
    Character(1, 1000, 100, 0, 100);
    Character(2, 1000, 100, 0, 90);
    Character(3, 1000, 100, 0, 80);
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}, {Enemy(3), 1}}));
    Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}, {Enemy(3), 1}}));
    mine = Unit(director->playerTeam.Get(), 0);
    theirs = Unit(director->enemyTeam.Get(), 0);
  }
  QvActiveSkill* Attack(CharacterUnitBase* unit) { return unit->GetActiveSkill(SkillType::BasicAttack); }
  template <class T>
  T* Action(CharacterUnitBase* unit) {
    auto* action = Attack(unit)->GetNode()->AddChild("Action")->template AddComponent<T>();
    action->castTime = AdditionCastTime::None;
    return action;
  }
  CharacterUnitBase* mine = nullptr;
  CharacterUnitBase* theirs = nullptr;
};

// A basic attack's rage action always gives 400, plus its share of the maximum rounded up.
TEST_F(SideActionsTest, ABasicAttacksRageActionGivesFourHundredAndItsShare) {
  auto* gain = Action<QvGainRageAction>(mine);
  gain->gainRageValue = 30;
  gain->gainRagePercentage = 0.1001f;
  gain->AdditionActionSetup(Attack(mine));
  EXPECT_EQ(gain->gainRageValue, 400);
  mine->setRageValue(0);
  gain->Active(NewUnitList());
  EXPECT_FLOAT_EQ(mine->rageValue(), 400 + 101);
}

// A summon looks for free slots on the side it summons to: a living unit there keeps its slot, and a dead
// unit of the summoned number comes back with full HP.
TEST_F(SideActionsTest, ASummonRevivesItsOwnDeadAndSparesTheLiving) {
  CharacterUnitBase* fallen = Unit(director->enemyTeam.Get(), 1);
  fallen->ForceDead();
  auto* summon = Action<QvSummonAction>(mine);
  summon->summonTeamSide = BattleViewEnum::TeamSide::Opposite;
  // slot 0 holds a living enemy; slot 1 its dead number 3; number 99 has no record and is skipped
  summon->summonDatas = {{2, 0}, {3, 1}, {99, 2}};
  summon->AdditionActionSetup(static_cast<QvSkill*>(Attack(mine)));
  UnitList heard;
  summon->afterSpawnAction = [&heard](const UnitList& units) { heard = units; };
  summon->Active(NewUnitList());
  Step(2);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].Is(fallen));
  EXPECT_FALSE(fallen->IsDead());
  EXPECT_FLOAT_EQ(fallen->hp(), fallen->GetHpMax());
  EXPECT_TRUE(director->enemyTeam->UnitAt(0) == theirs);  // the living one was not replaced
  EXPECT_EQ(director->enemyTeam->UnitAt(2), nullptr);
  EXPECT_EQ(QvSummonAction::GetStaticData("Char_2"), nullptr);  // the battle's character table is empty here
}

TEST_F(SideActionsTest, ASecondSpeedChangeLetsGoOfTheFirstUnits) {
  auto* speed = Action<QvSpeedModifyAddition>(mine);
  speed->slowPercentage = -0.5f;
  speed->AdditionActionSetup(static_cast<QvSkill*>(Attack(mine)));
  const int before = theirs->GetSpeed();
  speed->Active(NewUnitList({theirs}));
  EXPECT_LT(theirs->GetSpeed(), before);
  speed->Active(NewUnitList({mine}));
  EXPECT_EQ(theirs->GetSpeed(), before);
  speed->End();
  EXPECT_EQ(mine->GetSpeed(), 100);
}

TEST_F(SideActionsTest, ASwapToNoChosenSlotMovesNobody) {
  auto* swap = Action<QvSwapPositionAddition>(mine);
  swap->AdditionActionSetup(Attack(mine));
  Attack(mine)->selectTargetType = SelectTargetType::SelectPosition;
  Attack(mine)->selectedPosition = -1;
  swap->Active(NewUnitList());
  EXPECT_EQ(mine->teamPos, 0);
  Attack(mine)->selectedPosition = 4;
  swap->Active(NewUnitList());
  EXPECT_EQ(mine->teamPos, 4);
  EXPECT_TRUE(director->playerTeam->UnitAt(4) == mine);
  EXPECT_EQ(director->playerTeam->UnitAt(0), nullptr);
}

TEST_F(SideActionsTest, RandomBreakColoursKeepTheirOrderAndNeedABar) {
  auto* breaker = Action<QvBreakTenacityAddition>(mine);
  breaker->breakTenacityType = QvBreakTenacityAddition::BreakTenacityType::Random;
  breaker->specifyBreakColor = {Color::Red, Color::Blue, Color::Green, Color::Yellow, Color::Purple};
  breaker->randomCount = 2;
  EXPECT_TRUE(breaker->GetTargetForceColor(theirs).empty());  // no bar yet
  auto* bar = theirs->GetNode()->AddChild("Bar")->AddComponent<QvTenacityV2>();
  bar->oriWeakPointColors = {Color::Red};
  bar->SkillSetup(theirs, "tenacity", 1);
  const auto picked = breaker->GetTargetForceColor(theirs);
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_LT(static_cast<int>(picked[0]), static_cast<int>(picked[1]));
  breaker->randomCount = 0;
  EXPECT_TRUE(breaker->GetTargetForceColor(theirs).empty());
}

TEST_F(SideActionsTest, ACameraActionFollowsItsUnitsOrReleases) {
  engine::Node* mover = scene->AddRoot("CameraMover");
  auto* shown = mover->AddChild("Camera")->AddComponent<BattleCamera>();
  shown->node().AddComponent<BattleCameraControl>();
  director->battleCamera = shown;
  BattleCameraControl* camera = director->battleCamCtrl();
  ASSERT_NE(camera, nullptr);
  auto* action = Action<QvSkillCameraControl>(mine);
  action->AdditionActionSetup(static_cast<QvSkill*>(Attack(mine)));
  action->zoomTargetType = QvSkillCameraControl::ZoomTargetType::Relative;
  action->camOffset = {0.5f, -1, 2};
  action->Active(NewUnitList({theirs}));
  EXPECT_EQ(camera->targets.size(), 2u);
  EXPECT_EQ(camera->zoomOffset, action->camOffset);
  action->zoomTargetType = QvSkillCameraControl::ZoomTargetType::Caster_Pan;
  action->Active(NewUnitList({theirs}));
  EXPECT_TRUE(camera->targets.empty());
  EXPECT_TRUE(camera->isRelease);
  EXPECT_EQ(camera->zoomOffset, engine::Vector3(0, 0, 0));  // the release takes the offset back
}

// A sound action fires as the caster's animation starts unless set otherwise, and the sound service plays its
// clip as a battle effect from its start time.
TEST_F(SideActionsTest, ASoundActionPlaysItsClipAsABattleEffect) {
  std::string error;
  ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
  auto* sounds = scene->AddRoot("Sound")->AddComponent<SoundManager>();
  EXPECT_EQ(engine::New<QvSkillSound>()->castTime, AdditionCastTime::OnAnimationPlay);
  auto* sound = Action<QvSkillSound>(mine);
  sound->clip = "sound/Slash";
  sound->playTime = 0.05f;
  sound->AdditionActionSetup(static_cast<QvSkill*>(Attack(mine)));
  sound->Active(NewUnitList());
  const engine::AudioSource* played = nullptr;
  for (const auto& track : sounds->sfxSourcesList) {
    if (track && track->Clip() && track->Clip()->Name() == "sound/Slash") played = track.Get();
  }
  ASSERT_NE(played, nullptr);
  EXPECT_TRUE(played->IsPlaying());
  EXPECT_EQ(played->group, SoundManager::kBattleGroup);
  EXPECT_NEAR(played->Time(), 0.05f, 0.001f);
}

// Cells Red, Red, Blue: a Red hit breaks one Red cell; each intact cell takes its share off the damage;
// the report comes with the hit or the next turn end; the last cell brings the exhaust debuff once, and a
// refill after two round ends takes it away.
TEST_F(SideActionsTest, TheFirstVersionBarBreaksCellByCellAndRefills) {
  auto* bar = theirs->GetNode()->AddChild("OldBar")->AddComponent<QvTenacity>();
  bar->tenacityColorList = {Color::Red, Color::Red, Color::Blue};
  bar->SkillSetup(theirs, "tenacity", 2);
  EXPECT_FLOAT_EQ(bar->GetModifyValue(ModifierKind::FinalDamageReductionIncrease), 0.06f * 3);
  std::vector<std::vector<Color>> reports;
  bar->OnTenacityChange = [&reports](QvTenacity* changed) {
    if (!changed->brokenColorList.empty()) reports.push_back(changed->brokenColorList);
  };
  QvDamageData hit;
  hit.atkSrc = mine;
  hit.target = theirs;
  hit.breakTenacityColor = {Color::Red};
  bar->OnDamageAfter(hit);
  EXPECT_EQ(bar->GetTenacityCount(), 2);
  EXPECT_FLOAT_EQ(bar->GetModifyValue(ModifierKind::FinalDamageReductionIncrease), 0.06f * 2);
  EXPECT_TRUE(reports.empty());
  bar->OnCharacterTurnEnd(mine);
  EXPECT_EQ(reports, (std::vector<std::vector<Color>>{{Color::Red}}));
  hit.breakTenacityColor = {Color::Red, Color::Blue, Color::Blue};
  bar->OnDamageAfter(hit);
  EXPECT_TRUE(bar->IsAllBroken());
  EXPECT_EQ(theirs->GetStatusCount<QvTenacityExhaustStatus>(BattleViewEnum::StatusType::Debuff), 1);
  bar->BreakAllTenacity();  // already broken: no second debuff
  EXPECT_EQ(theirs->GetStatusCount<QvTenacityExhaustStatus>(BattleViewEnum::StatusType::Debuff), 1);
  bar->OnEndRound();
  EXPECT_TRUE(bar->IsAllBroken());
  bar->OnEndRound();
  EXPECT_EQ(bar->GetTenacityCount(), 3);
  EXPECT_EQ(theirs->GetStatusCount<QvTenacityExhaustStatus>(BattleViewEnum::StatusType::Debuff), 0);
}

// Without cells the bar is broken from the start, so no hit reaches the cells and none brings the debuff.
TEST_F(SideActionsTest, ABarWithoutCellsCountsAsBrokenAndNeverExhausts) {
  auto* bar = theirs->GetNode()->AddChild("OldBar")->AddComponent<QvTenacity>();
  bar->SkillSetup(theirs, "tenacity", 1);
  EXPECT_TRUE(bar->IsAllBroken());
  EXPECT_FLOAT_EQ(bar->GetModifyValue(ModifierKind::FinalDamageReductionIncrease), 0);
  QvDamageData hit;
  hit.atkSrc = mine;
  hit.target = theirs;
  hit.breakTenacityColor = {Color::Red, Color::Blue};
  EXPECT_FALSE(bar->BreakTenacities(hit.breakTenacityColor, mine));
  bar->OnDamageAfter(hit);
  bar->OnCharacterTurnEnd(mine);
  EXPECT_EQ(theirs->GetStatusCount<QvTenacityExhaustStatus>(BattleViewEnum::StatusType::Debuff), 0);
  EXPECT_TRUE(bar->IsCorrectTenacityColor(Color::Count, Color::Red));
  EXPECT_FALSE(bar->IsCorrectTenacityColor(Color::Blue, Color::Red));
}

// Under the colour-ignore passive an attack breaks every weak point, unless it brings its own break action.
TEST_F(SideActionsTest, ColourIgnoreMakesAttacksBreakEveryWeakPoint) {
  auto* attack = dynamic_cast<QvAttackSkill*>(Attack(mine));
  ASSERT_NE(attack, nullptr);
  auto* ignore = mine->GetNode()->AddChild("Ignore")->AddComponent<QvTenacityColorIgnore>();
  ignore->skillType = SkillType::Passive2;
  ignore->SkillSetup(mine, "ignore", 1);
  ignore->OnSkillPreActivate(attack);
  ASSERT_NE(attack->GetBreakTenacity(), nullptr);
  EXPECT_EQ(attack->GetBreakTenacity()->breakTenacityType, QvBreakTenacityAddition::BreakTenacityType::BrokenAll);
  mine->skillDisable = PC::SkillTypeFlags::Passive2;  // disabled, the attack breaks as it was made to
  ignore->OnSkillPreActivate(attack);
  EXPECT_EQ(attack->GetBreakTenacity()->breakTenacityType, QvBreakTenacityAddition::BreakTenacityType::Broken);
  ignore->OnSkillPreActivate(Attack(theirs));  // another unit's attack is left alone
  auto* theirAttack = dynamic_cast<QvAttackSkill*>(Attack(theirs));
  EXPECT_EQ(theirAttack->GetBreakTenacity()->breakTenacityType, QvBreakTenacityAddition::BreakTenacityType::Broken);
}

// An attack that carries its own break action keeps it, with its own setting, under the colour-ignore passive.
TEST_F(SideActionsTest, ColourIgnoreKeepsAnAttacksOwnBreakAction) {
  auto* own = Action<QvBreakTenacityAddition>(mine);
  own->castTime = AdditionCastTime::OnHit;
  own->breakTenacityType = QvBreakTenacityAddition::BreakTenacityType::Random;
  auto* attack = dynamic_cast<QvAttackSkill*>(Attack(mine));
  ASSERT_NE(attack, nullptr);
  attack->AddAdditionAction(own);
  auto* ignore = mine->GetNode()->AddChild("Ignore")->AddComponent<QvTenacityColorIgnore>();
  ignore->skillType = SkillType::Passive2;
  ignore->SkillSetup(mine, "ignore", 9);
  EXPECT_EQ(ignore->skillLevel(), 9);  // the level as given
  ignore->OnSkillPreActivate(attack);
  EXPECT_TRUE(attack->isTenacityBreakOverride);
  EXPECT_EQ(attack->GetBreakTenacity(), own);
  EXPECT_EQ(own->breakTenacityType, QvBreakTenacityAddition::BreakTenacityType::Random);
  EXPECT_EQ(own->castTime, AdditionCastTime::OnHit);
}

}  // namespace
}  // namespace battle_test
