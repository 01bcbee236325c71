#include <gtest/gtest.h>

#include <regex>

#include "../PackedContent.h"
#include "BattleFixture.h"
#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/units/CharacterPointerHandle.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/engine/units/KeyedFigure.h"
#include "battle/screen/hud/BossBarV2.h"
#include "battle/screen/hud/CharacterHUD_V2.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/screen/hud/StatusRow.h"
#include "battle/screen/hud/TenacityBar.h"
#include "battle/screen/hud/TenacityV2Group.h"
#include "battle/screen/targeting/TargetLine.h"
#include "battle/screen/view/BattleUnitFigure.h"
#include "battle/skills/passives/QvMindSkill.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/assets/Assets.h"
#include "platform/input/Physics.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"

namespace battle_test {
namespace {

// A modifier of fixed value filed under the interfaces it implements.
template <class... Interfaces>
struct Fixed : engine::Object, Interfaces... {
  explicit Fixed(float value) : value(value) {}
  float GetModifyValue(ModifierKind) override { return value; }
  float value;
};

// One object feeding two terms with different values.
struct TwoTerms : engine::Object, IAttackMultipleModifier, IMaxHpMultipleModifier {
  float GetModifyValue(ModifierKind kind) override { return kind == ModifierKind::AttackMultiple ? 0.5f : 1.0f; }
};

class UnitTest : public BattleWorld {
 protected:
  void SetUp() override {
    MakeBattle();
    Character(1, 1000, 100, 0, 100);
    Character(2, 1000, 100, 0, 90);
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
    Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
    mine = Unit(director->playerTeam.Get(), 0);
    theirs = Unit(director->enemyTeam.Get(), 0);
  }
  template <class M>
  M* Keep(engine::Pin<M> modifier) {
    kept.emplace_back(modifier.get());
    return modifier.get();
  }
  // One hit of the attacker on the target through both damage steps.
  QvDamageDataPtr Hit(CharacterUnitBase* attacker, CharacterUnitBase* target, float damage,
                      std::function<void(QvDamageData&)> shape = {}) {
    auto record = std::make_shared<QvDamageData>();
    record->atkSrc = attacker;
    record->target = target;
    record->hitType = BattleViewEnum::HitType::Normal;
    record->originDamage = record->finalReceiveDamage = damage;
    if (shape) shape(*record);
    attacker->GetFinalDamage(target, *record);
    target->ReceiveDamage(record, false);
    return record;
  }
  // A status of kind T set up as its add-status action would: caster and cause skill, the kind's flags.
  template <class T>
  engine::Pin<T> Made(CharacterUnitBase* caster) {
    if (!cause) cause = engine::New<TestStrike>();
    auto status = engine::New<T>();
    static_cast<QvStatusBase&>(*status).StatusSetup(caster, cause.get(), nullptr, BattleTag::None, std::any());
    return status;
  }
  CharacterUnitBase* mine = nullptr;
  CharacterUnitBase* theirs = nullptr;
  engine::Pin<TestStrike> cause;
  std::vector<engine::Pin<engine::Object>> kept;
};

// A unit's battle id names its side by the director's enemy side, the wave, the local time "h:mm:ss", the slot
// and the character.
TEST_F(UnitTest, TheBattleIdNamesSideWaveTimeSlotAndCharacter) {
  const std::string wave = std::to_string(director->currentWaveIndex);
  EXPECT_TRUE(
      std::regex_match(mine->characterBattleId, std::regex("Player_" + wave + "_\\d{1,2}:\\d\\d:\\d\\d_0_Char_1")))
      << mine->characterBattleId;
  EXPECT_TRUE(
      std::regex_match(theirs->characterBattleId, std::regex("Enemy_" + wave + "_\\d{1,2}:\\d\\d:\\d\\d_0_Char_2")))
      << theirs->characterBattleId;
}

// The centre point is a child "Center" at half the unit's collider height; a character of number id 0 gets
// none. (The player's units take it at the end of their set-up, enemies at their entrance.)
TEST_F(UnitTest, TheCentrePointIsMadeAtHalfTheCollidersHeightButNotForNumberZero) {
  mine->node().AddComponent<engine::BoxCollider>()->size = {1, 3, 1};
  mine->SetCenterPoint(true);
  engine::Node* centre = mine->centerPoint.Get();
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->Name(), "Center");
  EXPECT_FLOAT_EQ(centre->localPosition.y, 1.5f);
  EXPECT_EQ(mine->CenterPoint(), centre);

  mine->centerPoint = nullptr;
  mine->charData->characterNumID = 0;
  mine->SetCenterPoint(true);
  EXPECT_EQ(mine->centerPoint.Get(), nullptr);
  EXPECT_EQ(mine->CenterPoint(), mine->GetNode());
}

// The defend length is the figure's defend animation of the unit's groups; without one it stays.
TEST_F(UnitTest, TheDefendLengthComesFromTheFiguresDefendAnimation) {
  auto* figure = mine->GetComponent<ScriptedFigure>();
  const float before = mine->defendDuration;
  mine->reactVFXGroup = BattleViewEnum::VfxGroup::B;
  figure->clips["defend"] = {0.8f, {}};
  mine->DefendDurationSetup();
  EXPECT_FLOAT_EQ(mine->defendDuration, before);  // no defendB in any group form
  figure->clips["defendB"] = {0.55f, {}};
  mine->DefendDurationSetup();
  EXPECT_FLOAT_EQ(mine->defendDuration, 0.55f);
  mine->reactVFXGroup = BattleViewEnum::VfxGroup::Default;
  mine->DefendDurationSetup();
  EXPECT_FLOAT_EQ(mine->defendDuration, 0.8f);
}

TEST_F(UnitTest, StatsWithoutModifiersAreTheBaseValues) {
  EXPECT_FLOAT_EQ(mine->GetHpMax(), 1000);
  EXPECT_FLOAT_EQ(mine->hp(), 1000);
  EXPECT_FLOAT_EQ(mine->GetAttack(), 100);
  EXPECT_EQ(mine->GetSpeed(), 100);
  EXPECT_EQ(mine->teamPos, 0);
  EXPECT_EQ(mine->OriSortOrder(), 1000);
  EXPECT_EQ(CharacterUnitBase::TeamPosToSortOrder(4), 1100);
}

TEST_F(UnitTest, TheFiveSumsCombineModifiersAsTheirFormulasSay) {
  auto* a = Keep(engine::New<Fixed<IAttackMultipleModifier>>(0.1f));
  auto* b = Keep(engine::New<Fixed<IAttackMultipleModifier>>(0.2f));
  mine->RegisterModify(a);
  mine->RegisterModify(b);
  EXPECT_FLOAT_EQ(mine->GetAttack(), 100 * 1.3f);

  auto* up = Keep(engine::New<Fixed<IAttackUpMaxModifier>>(0.8f));
  mine->RegisterModify(up);
  EXPECT_FLOAT_EQ(mine->GetAttack(), 100 * 1.3f);  // the largest from 1: 0.8 changes nothing
  up->value = 1.2f;
  EXPECT_FLOAT_EQ(mine->GetAttack(), 100 * (1.2f * 1.3f));

  auto* raise = Keep(engine::New<Fixed<IHitChanceModifier>>(0.1f));
  auto* raise2 = Keep(engine::New<Fixed<IHitChanceModifier>>(0.2f));
  auto* lower = Keep(engine::New<Fixed<IHitChanceModifier>>(-0.15f));
  auto* lower2 = Keep(engine::New<Fixed<IHitChanceModifier>>(-0.3f));
  for (IModifier* m : std::vector<IModifier*>{raise, raise2, lower, lower2}) mine->RegisterModify(m);
  EXPECT_NEAR(mine->GetHitChance(), 0.9f, 1e-6);

  auto* slow = Keep(engine::New<Fixed<ISpeedReduceMultipleModifier>>(0.995f));
  mine->RegisterModify(slow);
  EXPECT_EQ(mine->GetSpeed(), 1);  // 0.5 rounds up to 1, and below 2 is 1
}

TEST_F(UnitTest, OneTimeModifiersCountOnceAndOnlyWhereTheSumReadsThem) {
  auto* once = Keep(engine::New<Fixed<IAttackMultipleModifier>>(0.5f));
  mine->RegisterOneTimeModifier(once);
  EXPECT_FLOAT_EQ(mine->GetAttack(), 150);
  EXPECT_FLOAT_EQ(mine->GetAttack(), 100);

  // A one-value sum without a permanent modifier leaves the one-time entry for later.
  auto* hit = Keep(engine::New<Fixed<IHitChanceModifier>>(-0.15f));
  mine->RegisterOneTimeModifier(hit);
  EXPECT_FLOAT_EQ(mine->GetHitChance(), 1);
  auto* permanent = Keep(engine::New<Fixed<IHitChanceModifier>>(0.0f));
  mine->RegisterModify(permanent);
  EXPECT_EQ(mine->qvOneTimeModifyDict.Count(ModifierKind::HitChance), 1u);
  EXPECT_FLOAT_EQ(mine->GetHitChance(), 1);  // the largest from 0 reads the -0.15 first and consumes it
  EXPECT_EQ(mine->qvOneTimeModifyDict.Count(ModifierKind::HitChance), 0u);
}

TEST_F(UnitTest, AModifierAnswersPerInterfaceAndStopsWhenItsObjectGoes) {
  auto two = engine::New<TwoTerms>();
  mine->RegisterModify(two.get());
  EXPECT_FLOAT_EQ(mine->GetAttack(), 150);
  EXPECT_FLOAT_EQ(mine->GetHpMax(), 2000);
  two->DestroyNow();
  EXPECT_FLOAT_EQ(mine->GetAttack(), 100);
  EXPECT_FLOAT_EQ(mine->GetHpMax(), 1000);
}

TEST_F(UnitTest, DefenceArmourAndTheFinalReductionShapeAHit) {
  struct Case {
    const char* name;
    float defend;
    float shield;
    std::function<void(QvDamageData&)> shape;
    float damage;
    float lost;
  };
  const Case cases[] = {
      {"defence 570 halves", 570, 0, {}, 100, 50},
      {"no defence", 0, 0, {}, 100, 100},
      {"ignoring defence", 570, 0, [](QvDamageData& r) { r.isIgnoreDef = true; }, 100, 100},
      {"the ceiling of 10.2", 0, 0, {}, 10.2f, 11},
      {"fixed damage keeps its origin", 570, 0,
       [](QvDamageData& r) { r.damageType = BattleViewEnum::DamageType::FixedDamage; }, 100, 50},
      {"true damage ignores defence", 570, 0, [](QvDamageData& r) { r.isTrueDamage = true; }, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* def = Keep(engine::New<Fixed<IDefendConstantModifier>>(c.defend));
    theirs->RegisterModify(def);
    theirs->SetCurrentHP(1000, false);
    Hit(mine, theirs, c.damage, c.shape);
    EXPECT_FLOAT_EQ(theirs->hp(), 1000 - c.lost);
    theirs->UnregisterModifier(def);
  }
}

TEST_F(UnitTest, ArmourAbsorbsAnAttackBeforeDefenceButNotAStatusTick) {
  auto shield = Made<QvShieldStatus>(theirs);
  shield->StatusValueSetup(100);
  shield->SetHolder(theirs, 2);
  EXPECT_FLOAT_EQ(theirs->armor(), 100);
  auto* def = Keep(engine::New<Fixed<IDefendConstantModifier>>(570));
  theirs->RegisterModify(def);

  auto strike = engine::New<TestStrike>();
  auto record = Hit(mine, theirs, 150, [&](QvDamageData& r) { r.skill = strike.get(); });
  EXPECT_FLOAT_EQ(record->armorBlockedDmg, 100);
  EXPECT_FLOAT_EQ(theirs->hp(), 1000 - 25);  // 50 left after the shield, halved by defence
  EXPECT_FLOAT_EQ(theirs->armor(), 0);
  EXPECT_FALSE(theirs->HoldsStatus(shield.get()));  // the spent shield removed itself

  auto second = Made<QvShieldStatus>(theirs);
  second->StatusValueSetup(100);
  second->SetHolder(theirs, 2);
  Hit(mine, theirs, 100);  // no attack skill, no transferred damage: armour takes nothing
  EXPECT_FLOAT_EQ(theirs->armor(), 100);
  EXPECT_FLOAT_EQ(theirs->hp(), 1000 - 25 - 50);
}

TEST_F(UnitTest, CriticalHitsAndBlocksFollowTheirChances) {
  auto* sure = Keep(engine::New<Fixed<ICritChanceContantModifier>>(1.0f));
  mine->RegisterModify(sure);
  auto record = Hit(mine, theirs, 100);
  EXPECT_TRUE(record->isCrit);
  EXPECT_FLOAT_EQ(theirs->hp(), 1000 - 150);
  mine->UnregisterModifier(sure);

  auto* block = Keep(engine::New<Fixed<IReceivesChanceConModifier>>(3.0f));
  theirs->RegisterModify(block);
  mine->RegisterModify(sure);
  record = Hit(mine, theirs, 100);
  EXPECT_TRUE(record->isReceives);
  EXPECT_FALSE(record->isCrit);  // a blocked hit is never critical
  EXPECT_FLOAT_EQ(theirs->hp(), 1000 - 150 - 70);
}

// The ceilings are taken on 32-bit float results: a factor of 1.2 gives 61.
TEST_F(UnitTest, RageGainsPassThroughTheirModifiersAndAreRoundedUp) {
  struct Case {
    float factor, final, total, gain;
  };
  for (Case c :
       {Case{0, 0, 1, 50}, Case{0.5f, 0, 1, 75}, Case{0.5f, 1, 1, 150}, Case{0.5f, 1, 0, 0}, Case{0.2f, 0, 1, 61}}) {
    mine->setRageValue(0);
    auto* rage = Keep(engine::New<Fixed<IRageModifier>>(c.factor));
    auto* last = Keep(engine::New<Fixed<IRageFinalModifier>>(c.final));
    auto* total = Keep(engine::New<Fixed<IRageGainTotalMultiplyModifier>>(c.total));
    for (IModifier* m : std::vector<IModifier*>{rage, last, total}) mine->RegisterModify(m);
    mine->AddRageValue(50, false);
    EXPECT_FLOAT_EQ(mine->rageValue(), c.gain);
    for (IModifier* m : std::vector<IModifier*>{rage, last, total}) mine->UnregisterModifier(m);
  }
  mine->setRageValue(980);
  mine->AddRageValue(50, false);
  EXPECT_FLOAT_EQ(mine->rageValue(), 1000);
  auto silence = Made<QvSilenceStatus>(theirs);
  silence->SetHolder(mine, 2);
  mine->AddRageValue(-100, false);  // a loss is not blocked by silence
  EXPECT_FLOAT_EQ(mine->rageValue(), 900);
  mine->AddRageValue(100, false);
  EXPECT_FLOAT_EQ(mine->rageValue(), 900);
}

TEST_F(UnitTest, SoulGainsAreMultipliedAndTruncated) {
  auto* times = Keep(engine::New<Fixed<ISoulGainTotalMultiplyModifier>>(1.5f));
  mine->RegisterModify(times);
  mine->AddSoulValue(1);
  EXPECT_EQ(mine->SoulValue(), 1);
  mine->AddSoulValue(4);
  EXPECT_EQ(mine->SoulValue(), 5);  // the maximum of the character
  mine->AddSoulValue(-3);
  EXPECT_EQ(mine->SoulValue(), 1);  // -4.5 truncated toward zero
}

TEST_F(UnitTest, StatusesStackRenewOrFileByTheirFlags) {
  auto first = Made<QvStunStatus>(theirs);
  first->isStack = true;
  first->isStackWithCaster = true;
  first->SetHolder(mine, 2);
  auto second = Made<QvStunStatus>(theirs);
  second->isStack = true;
  second->isStackWithCaster = true;
  second->SetHolder(mine, 2);
  EXPECT_EQ(mine->GetDebuffCount(), 1);
  EXPECT_EQ(first->stackCount, 2);
  EXPECT_FALSE(mine->HoldsStatus(second.get()));
  EXPECT_TRUE(second->IsRemoved());  // an unfiled status does nothing more

  auto held = Made<QvDeactivateRageStatus>(theirs);
  held->SetHolder(mine, 2);
  auto renew = Made<QvDeactivateRageStatus>(mine);
  renew->SetHolder(mine, 5);  // not stacking, not plural: renews the held one
  EXPECT_EQ(mine->GetDebuffCount(), 2);
  EXPECT_EQ(held->RemainTurns(), 5);
  EXPECT_TRUE(renew->IsRemoved());
  EXPECT_FALSE(mine->CheckCanAction(BattleViewEnum::SkillType::BasicAttack));
  // The typed lookups: by class in one type's list, and a given status only where it is held.
  QvStunStatus* found = nullptr;
  EXPECT_TRUE(mine->TryGetStatus<QvStunStatus>(BattleViewEnum::StatusType::Debuff, found));
  EXPECT_EQ(found, first.get());
  EXPECT_FALSE(mine->TryGetStatus<QvStunStatus>(BattleViewEnum::StatusType::Buff, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(mine->GetQvStatus<QvStunStatus>(BattleViewEnum::StatusType::Debuff, first.get()), first.get());
  EXPECT_EQ(mine->GetQvStatus<QvDeactivateRageStatus>(BattleViewEnum::StatusType::Debuff, first.get()),
            nullptr);  // not that class
  EXPECT_EQ(mine->GetQvStatus<QvStunStatus>(BattleViewEnum::StatusType::Debuff, second.get()), nullptr);  // not held
  mine->RemoveAllStatus(BattleViewEnum::StatusEnum::Stun);
  EXPECT_TRUE(mine->CheckCanAction(BattleViewEnum::SkillType::BasicAttack));
  // A plural status of a type the unit keeps no list for is filed nowhere.
  auto stray = Made<QvStunStatus>(theirs);
  stray->isPlural = true;
  stray->statusType = BattleViewEnum::StatusType::None;
  stray->SetHolder(mine, 2);
  EXPECT_FALSE(mine->HoldsStatus(stray.get()));
  EXPECT_EQ(mine->qvStatus.Find(BattleViewEnum::StatusType::None), nullptr);
}

// The typed lookups read the type's own list: a type that has none (None, All) is a caller's error once the unit
// has its lists, while the counts answer 0 for it; a unit whose set-up has made no lists yet finds nothing.
TEST_F(UnitTest, TheTypedLookupsFailForATypeWithoutAListAndTheCountsAnswerZero) {
  auto stun = Made<QvStunStatus>(theirs);
  stun->stackCount = 3;
  stun->SetHolder(mine, 2);
  using Type = BattleViewEnum::StatusType;
  EXPECT_EQ(mine->GetStatusStackCount<QvStunStatus>(Type::Debuff), 3);
  for (Type type : {Type::None, Type::All}) {
    EXPECT_THROW(mine->HasQvStatus<QvStunStatus>(type), std::out_of_range);
    EXPECT_THROW(mine->GetQvStatus<QvStunStatus>(type, stun.get()), std::out_of_range);
    EXPECT_THROW(mine->GetQvStatusListWithType<QvStunStatus>(type), std::out_of_range);
    EXPECT_EQ(mine->GetStatusCount<QvStunStatus>(type), 0);
    EXPECT_EQ(mine->GetStatusStackCount<QvStunStatus>(type), 0);
  }
  engine::Node* bare = director->node().AddChild("Bare");
  auto* fresh = bare->AddComponent<CharacterUnit>();
  EXPECT_FALSE(fresh->HasQvStatus<QvStunStatus>(Type::All));
  EXPECT_TRUE(fresh->GetQvStatusListWithType<QvStunStatus>(Type::Debuff).empty());
}

TEST_F(UnitTest, AUnitAtZeroHpDiesOnceWhoeverHitIt) {
  int deaths = 0;
  struct Counter : engine::Object, ICharacterDeath {
    int* count;
    explicit Counter(int* count) : count(count) {}
    void OnCharacterDeath(CharacterUnitBase*, CharacterUnitBase*) override { ++*count; }
  };
  auto counter = engine::New<Counter>(&deaths);
  director->gameEvent->RegisterEvent(static_cast<ICharacterDeath*>(counter.get()));
  mine->ForceDead();  // the attacker of the next death is already dead
  Hit(theirs, theirs, 0);
  theirs->SetCurrentHP(0, false);
  theirs->CheckDead(mine);
  theirs->CheckDead(mine);
  theirs->Dead(mine, true, true);
  EXPECT_EQ(deaths, 2);
  EXPECT_TRUE(theirs->IsDead());
  Step(40);  // 0.9 s later the object is gone, but handles to it read as missing
  EXPECT_EQ(director->enemyTeam->UnitAt(0), nullptr);
  EXPECT_TRUE(director->enemyTeam->characterUnits[0].IsDestroyed());
}

// An enemy's set-up: its target line cannot be dragged, and a boss takes the director's boss bar, set up before
// the boss's own set-up ends, in place of its own bar. Its entrance sizes its pointer box from the figure's
// "character size" box; a figure without one leaves the box as it was.
class EnemyUnitTest : public BattleWorld {
 protected:
  int unitsMade = 0;
};

TEST_F(EnemyUnitTest, AnEnemyTakesTheBossBarAndItsEntranceSizesItsBoxFromItsFigure) {
  MakeBattle();
  auto figureData = engine::SkeletonData::Parse(
      R"({"name": "f", "parts": [{"name": "character size", "kind": "box",
          "vertices": [-40, 0, 40, 0, 40, 180, -40, 180]}], "animations": []})");
  BattleAssets::LoadSkeleton() =
      [figureData](std::string) -> engine::Task<std::shared_ptr<const engine::SkeletonData>> {
    engine::TaskSource<std::shared_ptr<const engine::SkeletonData>> loaded;
    loaded.Complete(figureData);
    return loaded.GetTask();
  };
  auto plain = BattleAssets::Unit();
  BattleAssets::Unit() = [this, plain](engine::Node* parent, const std::string& unitTemplate) {
    engine::Node* made = plain(parent, unitTemplate);
    made->AddComponent<TargetLine>();
    auto* box = made->AddComponent<engine::BoxCollider>();
    box->size = {1, 1, 1};
    GiveDisplay(made);
    if (unitsMade++ == 0) {  // the first unit has a figure, the skeleton its set-up gives the loaded data
      // An effect's skeleton stands under the unit before it: the box comes from the unit's own skeleton.
      made->AddChild("Effect")->AddComponent<engine::SkeletonAnimation>();
      engine::Node* figure = made->AddChild("Figure");
      figure->localScale = {0.01f, 0.01f, 0.01f};
      made->GetComponent<CharacterUnitBase>()->charSpine = figure->AddComponent<engine::SkeletonAnimation>();
    }
    return made;
  };
  auto* bar = scene->AddRoot("BossBar")->AddComponent<BossBarV2>();
  bar->node().SetActive(false);
  director->bossBarV2 = bar;
  Character(1, 1000, 100, 0, 100);
  Character(2, 1000, 100, 0, 90);
  Character(3, 1000, 100, 0, 80);
  Place(director->enemyTeam.Get(), Side({{Enemy(2, 0, BattleRank::Boss), 0}, {Enemy(3, 1), 1}}));
  auto* boss = dynamic_cast<EnemyUnit*>(Unit(director->enemyTeam.Get(), 0));
  auto* minion = dynamic_cast<EnemyUnit*>(Unit(director->enemyTeam.Get(), 1));
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(minion, nullptr);
  EXPECT_TRUE(boss->isBoss);
  EXPECT_EQ(boss->bossBarV2.Get(), bar);
  EXPECT_EQ(bar->enemyUnit.Get(), boss);
  EXPECT_TRUE(bar->node().ActiveSelf());
  EXPECT_EQ(minion->bossBarV2.Get(), nullptr);
  EXPECT_FALSE(boss->GetComponent<TargetLine>()->Dragable);
  EXPECT_FALSE(minion->GetComponent<TargetLine>()->Dragable);
  EXPECT_EQ(boss->centerPoint.Get(), nullptr) << "an enemy has its centre point from its entrance on";
  EXPECT_EQ(boss->CenterPoint(), boss->GetNode());
  // Hidden until the entrance: the skeleton's own alpha and the minion's display; the boss's display is off.
  EXPECT_FLOAT_EQ(minion->skeletonAlpha, 0);
  ASSERT_NE(minion->HUDCanvasGP.Get(), nullptr);
  EXPECT_FLOAT_EQ(minion->HUDCanvasGP->alpha, 0);
  EXPECT_TRUE(minion->HUDCanvas->node().ActiveSelf());
  EXPECT_FALSE(boss->HUDCanvas->node().ActiveSelf()) << "a boss shows on the boss bar";

  boss->Appear();
  minion->Appear();
  for (int i = 0; i < 5 && !(boss->isAppeared && minion->isAppeared); ++i) Step();
  ASSERT_TRUE(boss->isAppeared);
  EXPECT_FLOAT_EQ(minion->skeletonAlpha, 1);
  EXPECT_FLOAT_EQ(minion->HUDCanvasGP->alpha, 1);
  EXPECT_FLOAT_EQ(boss->skeletonAlpha, 1);
  EXPECT_FLOAT_EQ(boss->HUDCanvasGP->alpha, 0) << "a boss's entrance does not show its display";
  const auto* box = boss->GetComponent<engine::BoxCollider>();
  EXPECT_FLOAT_EQ(box->size.x, 0.8f);
  EXPECT_FLOAT_EQ(box->size.y, 1.8f);
  EXPECT_FLOAT_EQ(box->size.z, 0);
  EXPECT_FLOAT_EQ(box->center.y, 0.9f);
  EXPECT_EQ(minion->GetComponent<engine::BoxCollider>()->size, (engine::Vector3{1, 1, 1}));
  // The centre point: a child "Center" at half the collider's height, made once.
  engine::Node* centre = boss->centerPoint.Get();
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->Name(), "Center");
  EXPECT_EQ(centre->Parent(), boss->GetNode());
  EXPECT_FLOAT_EQ(centre->localPosition.y, 0.9f);
  EXPECT_FLOAT_EQ(minion->centerPoint->localPosition.y, 0.5f);
  EXPECT_EQ(boss->CenterPoint(), centre);
  // The display's groups stand over the box, in the display's units (the canvas is at scale 0.01), raised by the
  // offset: the minion's at its entrance (a box 1 high, the offset's default 400), the boss's only when asked.
  for (const engine::Vector3 at : {minion->hpBarHUD->node().localPosition, minion->goCharHUDV2Group->localPosition}) {
    EXPECT_NEAR(at.x, 0, 1e-3);
    EXPECT_NEAR(at.y, 100 + 400, 1e-2);
  }
  EXPECT_EQ(boss->hpBarHUD->node().localPosition, (engine::Vector3{0, 0, 0}));
  boss->HUDOffset = {10, 20};
  boss->SetCenterPoint(true);
  EXPECT_EQ(boss->centerPoint.Get(), centre);
  for (const engine::Vector3 at : {boss->hpBarHUD->node().localPosition, boss->goCharHUDV2Group->localPosition}) {
    EXPECT_NEAR(at.x, 10, 1e-3);
    EXPECT_NEAR(at.y, 180 + 20, 1e-2);
  }
  EXPECT_FLOAT_EQ(boss->HUDCanvasGP->alpha, 1);
}

// An enemy's entrance goes on once its effect is made: the effect is put on the unit's layer (one order above it),
// and a millisecond later the unit shows and counts as appeared; an entrance whose effect is not made goes on without
// it.
TEST_F(EnemyUnitTest, TheEntranceWaitsForItsEffectAndGoesOnWithoutOne) {
  MakeBattle();
  std::vector<std::pair<engine::Ref<engine::Node>, engine::TaskSource<engine::Node*>>> loads;
  BattleAssets::LoadEffect() = [&loads](engine::Node* parent, std::string path) -> engine::Task<engine::Node*> {
    EXPECT_EQ(path, "VFX/BattleVFX/EnemyInitEffect.prefab");
    loads.emplace_back(engine::Ref<engine::Node>(parent), engine::TaskSource<engine::Node*>{});
    return loads.back().second.GetTask();
  };
  Character(2, 1000, 100, 0, 90);
  Character(3, 1000, 100, 0, 80);
  Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}, {Enemy(3), 1}}));
  auto* first = dynamic_cast<EnemyUnit*>(Unit(director->enemyTeam.Get(), 0));
  auto* second = dynamic_cast<EnemyUnit*>(Unit(director->enemyTeam.Get(), 1));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->Appear();
  second->Appear();
  Step(3);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_FALSE(first->isAppeared) << "the entrance waits for its effect";
  EXPECT_FLOAT_EQ(first->skeletonAlpha, 0);

  engine::Node* effect = loads[0].first->AddChild("EnemyInitEffect(Clone)");
  auto* control = effect->AddComponent<VFXControl>();
  auto* smoke = effect->AddChild("Smoke")->AddComponent<engine::ParticleEmitter>();
  control->frontMeshRenderers = {engine::Ref<engine::ParticleEmitter>(smoke)};
  loads[0].second.Complete(effect);
  EXPECT_TRUE(effect->ActiveSelf());
  for (int i = 0; i < 3 && !first->isAppeared; ++i) Step();
  EXPECT_EQ(smoke->sortingLayer, first->SortLayer());
  EXPECT_EQ(smoke->sortingOrder, first->SortOrder() + 1 + control->layerValue);
  EXPECT_TRUE(first->isAppeared);
  EXPECT_FLOAT_EQ(first->skeletonAlpha, 1);

  loads[1].second.Complete(nullptr);
  for (int i = 0; i < 3 && !second->isAppeared; ++i) Step();
  EXPECT_TRUE(second->isAppeared);
}

// A unit's floating display as its set-up makes it: the second-generation display shows over every enemy and
// over a player unit only when the battle asks for it (otherwise the whole display is off), and only when all
// five of its parts are there (with one missing it is neither bound nor hidden); the display's canvas draws in
// the order of the unit's row; the death takes the display away.
class UnitDisplayTest : public BattleWorld {
 protected:
  void SetUp() override {
    // The soul pips are made from the shipped pip template.
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
    MakeBattle();
    BattleAssets::UnitMaker fixture = BattleAssets::Unit();
    BattleAssets::Unit() = [this, fixture](engine::Node* parent, const std::string& unitTemplate) {
      engine::Node* made = fixture(parent, unitTemplate);
      GiveDisplay(made);
      auto* unit = made->GetComponent<CharacterUnitBase>();
      engine::Node* group = unit->goCharHUDV2Group.Get();
      unit->charUnitHpBarV2 = Part<CharacterHUD_V2_BarGroupController>(group, "Bars");
      unit->charUnitSoulSkillBarV2 = Part<CharacterHUD_V2_ExternalSoulSkillBarController>(group, "Pips");
      unit->characterTenacityControlV2 = Part<CharacterTenacityControl>(group, "BreakCells");
      unit->tenacityV2GroupController = Part<CharacterHUD_V2_TenacityV2GroupController>(group, "Break");
      if (withStatusRow) unit->statusHandleV2 = Part<CharacterStatusHandle>(group, "Statuses");
      return made;
    };
    Character(1, 1000, 100, 0, 100);
  }
  // A part of the display, off until the set-up shows it.
  template <class T>
  static T* Part(engine::Node* group, const char* name) {
    engine::Node* node = group->AddChild(name);
    node->SetActive(false);
    return node->AddComponent<T>();
  }
  static bool Bound(CharacterUnitBase* unit) {
    return unit->charUnitHpBarV2->charBase.Is(unit) && unit->charUnitSoulSkillBarV2->characterUnitBase.Is(unit) &&
           unit->characterTenacityControlV2->characterUnitBase.Is(unit) &&
           (!unit->statusHandleV2 || unit->statusHandleV2->charUnit.Is(unit));
  }
  bool withStatusRow = true;
};

// The unit templates name the unit's touch input, target arrow and own effects; a set-up of a unit that lacks the
// touch input, the arrow or the first-generation bar fails and leaves its slot empty.
TEST_F(UnitDisplayTest, TheUnitTemplatesNameTheirPartsAndASetUpWithoutOneFails) {
  for (const char* address : {"battle/CharacterUnit", "battle/EnemyUnit"}) {
    engine::Node* made = BattleAssets::InstantiateUnitTemplate(&director->node(), address);
    ASSERT_NE(made, nullptr) << address;
    auto* unit = made->GetComponent<CharacterUnitBase>();
    EXPECT_EQ(unit->pointerHandle.Get(), made->GetComponent<CharacterPointerHandle>()) << address;
    EXPECT_EQ(unit->targetLine.Get(), made->GetComponent<TargetLine>()) << address;
    ASSERT_NE(unit->commonVFX.Get(), nullptr) << address;
    EXPECT_EQ(unit->commonVFX->node().Name(), "CommonVFX") << address;
  }
  BattleAssets::UnitMaker withDisplay = BattleAssets::Unit();
  for (int missing = 0; missing < 3; ++missing) {
    BattleAssets::Unit() = [withDisplay, missing](engine::Node* parent, const std::string& unitTemplate) {
      engine::Node* made = withDisplay(parent, unitTemplate);
      auto* unit = made->GetComponent<CharacterUnitBase>();
      if (missing == 0) unit->pointerHandle = nullptr;
      if (missing == 1) unit->targetLine = nullptr;
      if (missing == 2) unit->hpBarHUD = nullptr;
      return made;
    };
    auto setup = director->playerTeam->Setup(Side({{Enemy(1), 0}}), true);
    for (int i = 0; i < 10 && !setup.IsDone(); ++i) Step();
    ASSERT_TRUE(setup.IsDone());
    EXPECT_EQ(Unit(director->playerTeam.Get(), 0), nullptr) << "missing part " << missing;
  }
}

TEST_F(UnitDisplayTest, AnEnemyShowsItsDisplayAndAPlayerUnitOnlyWhenTheBattleAsksForIt) {
  Place(director->enemyTeam.Get(), Side({{Enemy(1), 0}}));
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
  CharacterUnitBase* enemy = Unit(director->enemyTeam.Get(), 0);
  CharacterUnitBase* mine = Unit(director->playerTeam.Get(), 0);
  ASSERT_TRUE(enemy && mine);
  EXPECT_TRUE(enemy->HUDCanvas->node().ActiveSelf());
  EXPECT_TRUE(Bound(enemy));
  EXPECT_TRUE(enemy->charUnitHpBarV2->node().ActiveSelf());
  EXPECT_TRUE(enemy->charUnitSoulSkillBarV2->node().ActiveSelf());
  EXPECT_TRUE(enemy->characterTenacityControlV2->node().ActiveSelf());
  EXPECT_TRUE(enemy->statusHandleV2->node().ActiveSelf());
  EXPECT_FALSE(enemy->tenacityV2GroupController->node().ActiveSelf()) << "a unit without a break bar hides its group";
  EXPECT_TRUE(enemy->tenacityV2GroupController->charBase.Is(enemy));
  EXPECT_FALSE(mine->HUDCanvas->node().ActiveSelf()) << "a player unit shows its card instead";
  EXPECT_FALSE(mine->charUnitHpBarV2->charBase);

  director->showPlayerTeamCharHUDV2Lite = true;
  Place(director->playerTeam.Get(), Side({{Enemy(1), 1}}));
  CharacterUnitBase* lite = Unit(director->playerTeam.Get(), 1);
  ASSERT_NE(lite, nullptr);
  EXPECT_TRUE(lite->HUDCanvas->node().ActiveSelf());
  EXPECT_TRUE(Bound(lite));
}

TEST_F(UnitDisplayTest, WithOnePartMissingTheDisplayIsNeitherBoundNorHidden) {
  withStatusRow = false;
  Place(director->enemyTeam.Get(), Side({{Enemy(1), 0}}));
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
  for (CharacterUnitBase* unit : {Unit(director->enemyTeam.Get(), 0), Unit(director->playerTeam.Get(), 0)}) {
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->HUDCanvas->node().ActiveSelf());
    EXPECT_FALSE(unit->charUnitHpBarV2->charBase);
    EXPECT_FALSE(unit->charUnitHpBarV2->node().ActiveSelf());
  }
}

TEST_F(UnitDisplayTest, TheDisplayDrawsByItsRowAndGoesWithTheDeath) {
  Place(director->enemyTeam.Get(),
        Side({{Enemy(1), 0}, {Enemy(1), 1}, {Enemy(1), 2}, {Enemy(1), 3}, {Enemy(1), 4}, {Enemy(1), 5}}));
  std::vector<int> orders;
  for (int slot = 0; slot < 6; ++slot) orders.push_back(Unit(director->enemyTeam.Get(), slot)->HUDCanvas->sortingOrder);
  EXPECT_EQ(orders, (std::vector<int>{0, 5, 10, 0, 5, 10}));
  CharacterUnitBase* falling = Unit(director->enemyTeam.Get(), 4);
  falling->Dead(nullptr, true, true);
  EXPECT_FALSE(falling->HUDCanvas->node().ActiveSelf());
  EXPECT_TRUE(Unit(director->enemyTeam.Get(), 3)->HUDCanvas->node().ActiveSelf());
}

// Units with the keyed figure of headless battles, which plays queued entries as the skeleton does.
class AnimationTest : public BattleWorld {
 protected:
  void SetUp() override {
    MakeBattle();
    BattleAssets::Unit() = [](engine::Node* parent, const std::string& unitTemplate) {
      engine::Node* node = BattleAssets::MakePlainUnit(parent, unitTemplate);
      node->AddComponent<KeyedFigure>()->clips = {
          {"idle", 1, {}}, {"hurt", 0.3f, {}}, {"attack", 1, {}}, {"skill1", 0.5f, {}}, {"skill1.5", 0.5f, {}}};
      return node;
    };
    Character(1, 1000, 100, 0, 100);
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
    unit = Unit(director->playerTeam.Get(), 0);
    ASSERT_NE(unit, nullptr);
    figure = unit->GetComponent<KeyedFigure>();
    unit->OnPlayAnimation.Add(
        engine::Detached([this](std::string name, bool loop) { heard.push_back(name + (loop ? " loop" : "")); }));
  }
  // Steps `seconds` of battle time; each change of what the figure plays, with the time it was seen.
  std::vector<std::pair<std::string, float>> Watch(float seconds) {
    std::vector<std::pair<std::string, float>> changes;
    std::string last = figure->Playing();
    for (float t = 0; t < seconds;) {
      Step();
      t += static_cast<float>(engine::World::Main().DeltaTime());
      if (figure->Playing() != last) changes.emplace_back(last = figure->Playing(), t);
    }
    return changes;
  }
  float Frame() const { return static_cast<float>(kFrame) * 1.01f; }

  CharacterUnitBase* unit = nullptr;
  KeyedFigure* figure = nullptr;
  std::vector<std::string> heard;
};

TEST_F(AnimationTest, QueuedAnimationsStartTheirDelayAfterThePreviousEntry) {
  ASSERT_TRUE(unit->SetCharacterAnimation("attack", false, 0.1f));
  EXPECT_TRUE(unit->AddCharacterAnimation("skill1", false, 0, 0.2f));
  EXPECT_TRUE(unit->AddCharacterAnimation("skill1.5", false, 0, 0.4f));
  EXPECT_FALSE(unit->AddCharacterAnimation("skill9", false, 0, 0));  // unknown: nothing queued
  EXPECT_FALSE(unit->SetCharacterAnimation("skill9", true, 0));
  EXPECT_EQ(figure->Playing(), "attack");
  EXPECT_EQ(heard, (std::vector<std::string>{"attack"}));  // setting tells the followers, queueing does not

  const auto changes = Watch(3);
  ASSERT_EQ(changes.size(), 2u);  // the last entry holds its pose
  EXPECT_EQ(changes[0].first, "skill1");
  EXPECT_NEAR(changes[0].second, 0.2f, Frame());
  EXPECT_EQ(changes[1].first, "skill1.5");
  EXPECT_NEAR(changes[1].second, 0.6f, Frame());
}

TEST_F(AnimationTest, PlayAnimationQueuesAndTheForcedIdleReplacesTheQueue) {
  ASSERT_TRUE(unit->SetCharacterAnimation("attack", false, 0));
  unit->PlayAnimation("skill1");
  EXPECT_EQ(figure->Playing(), "attack");
  EXPECT_EQ(heard, (std::vector<std::string>{"attack"})) << "a queued animation is heard of when it starts";
  auto changes = Watch(1.5f);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, "skill1");
  EXPECT_NEAR(changes[0].second, 1.0f, Frame());  // no delay: after the attack ends
  EXPECT_EQ(heard, (std::vector<std::string>{"attack", "skill1 loop"}));

  ASSERT_TRUE(unit->SetCharacterAnimation("attack", false, 0));
  unit->PlayAnimation("skill1");
  unit->PlayIdleAnimationByForce();
  EXPECT_EQ(figure->Playing(), "idle");
  EXPECT_TRUE(Watch(2).empty());  // the queued skill went with the forced idle
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "skill1 loop"), 1) << "the dropped entry is never heard of";
}

TEST_F(AnimationTest, ARevivedUnitIdlesAgainAndALivingOneIsLeftAlone) {
  ASSERT_TRUE(unit->SetCharacterAnimation("attack", false, 0));
  EXPECT_EQ(unit->Reborn(-1), unit);
  EXPECT_TRUE(Watch(1.5f).empty());  // alive: nothing queued, the attack holds its pose

  unit->SetCurrentHP(0, false);
  ASSERT_TRUE(unit->SetCharacterAnimation("hurt", false, 0));
  EXPECT_EQ(unit->Reborn(-1), unit);
  EXPECT_FLOAT_EQ(unit->hp(), unit->GetHpMax());
  const auto changes = Watch(1);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, "idle");
  EXPECT_NEAR(changes[0].second, 0.3f, Frame());
}

// The slot part of a skill id is read whatever its letter case, or as the slot's number; the skill is bound
// under the slot's own name.
class SkillSlotsTest : public BattleWorld {};
TEST_F(SkillSlotsTest, ASkillIdsSlotIsReadWhateverItsCaseOrAsItsNumber) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100,
            {{SkillType::BasicAttack},
             {SkillType::Rage, BattleViewEnum::SkillType::Rage},
             {SkillType::SoulSkill, BattleViewEnum::SkillType::SoulSkill}});
  statics.at("Char_1")->skill[1].skillId = "char_001_rage";
  statics.at("Char_1")->skill[2].skillId = "char_001_3";
  Character(2, 1000, 100, 0, 90);
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
  Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
  CharacterUnitBase* unit = Unit(director->playerTeam.Get(), 0);
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(unit->GetActiveSkill(SkillType::Rage), nullptr);
  EXPECT_EQ(unit->GetActiveSkill(SkillType::Rage)->SkillID(), "char_001_Rage");
  ASSERT_NE(unit->GetActiveSkill(SkillType::SoulSkill), nullptr);
  EXPECT_EQ(unit->GetActiveSkill(SkillType::SoulSkill)->SkillID(), "char_001_SoulSkill");
}

// The skill templates of a unit load side by side: every load is started before any has arrived, each skill
// is filed when its own template arrives (a potential skill is set up then), and the slot skills are bound only
// when all have arrived, the active ones before the passive ones. A failing load fails the unit's set-up once
// the other loads have arrived.
struct BindLoggedPassive : QvPassiveSkill {
  std::vector<std::string>* log = nullptr;
  std::function<bool()> activesBound;
  void SkillSetup(CharacterUnitBase* owner, std::string skillID, int skillLevel) override {
    if (log) log->push_back("bind " + skillID + (activesBound && activesBound() ? " after the actives" : ""));
    QvPassiveSkill::SkillSetup(owner, std::move(skillID), skillLevel);
  }
  DESCRIBE(BindLoggedPassive, QvPassiveSkill)
};
DEFINE_DESCRIPTION(BindLoggedPassive)
struct LoadedPotential : QvMindSkill {
  DESCRIBE(LoadedPotential, QvMindSkill)
};
DEFINE_DESCRIPTION(LoadedPotential)

class SkillLoadTest : public BattleWorld {
 protected:
  void SetUp() override {
    MakeBattle();
    Character(1, 1000, 100, 0, 100,
              {{SkillType::BasicAttack}, {SkillType::Rage, BattleViewEnum::SkillType::Rage}, {SkillType::CorePassive}});
    Character(2, 1000, 100, 0, 90);
    auto record = statics.at("Char_1");
    Ulmar::Korvex::StaticData::CharacterStaticData::PotentialSkill group;
    group.potentialType = PC::CharacterPotentialType::RageGain;
    Ulmar::Korvex::StaticData::CharacterStaticData::PotentialSkillData entry;
    entry.skillId = "PS_Attacker_RageGain1";
    entry.slot = 0;
    group.potentialSkillDatas.push_back(entry);
    record->potentialSkill.push_back(group);
    model = Enemy(1);
    model->playerCharData->classPotential->unlockList = {0};
    // The slot skills of the fixture, the core passive and the potential as their own kinds.
    BattleAssets::SkillMaker slots = BattleAssets::Skill();
    BattleAssets::Skill() = [this, slots](engine::Node* parent, const std::string& key) -> engine::Node* {
      if (key.find("CorePassive") != std::string::npos) {
        engine::Node* node = parent->AddChild("char_001_CorePassive(Clone)");
        auto* passive = node->AddComponent<BindLoggedPassive>();
        passive->log = &log;
        passive->activesBound = [this] {
          CharacterUnitBase* unit = Unit(director->playerTeam.Get(), 0);
          return unit && unit->GetActiveSkill(SkillType::BasicAttack)->owner() &&
                 unit->GetActiveSkill(SkillType::Rage)->owner();
        };
        return node;
      }
      if (key.find("CommonPotentialSkill/PS_Attacker_RageGain1") != std::string::npos) {
        engine::Node* node = parent->AddChild("Potential(Clone)");
        node->AddComponent<LoadedPotential>()->skillType = SkillType::MindRageGain;
        return node;
      }
      return slots(parent, key);
    };
    // Loads wait until the test lets their template arrive.
    BattleAssets::LoadSkill() = [this](engine::Node* parent,
                                       BattleAssets::SkillRequest request) -> engine::Task<engine::Node*> {
      const std::string key = request.Key();
      requested.push_back(key);
      Pending& load = pending[key];
      load.parent = parent;
      return load.source.GetTask();
    };
  }
  std::string Requested(const std::string& part) const {
    for (const std::string& key : requested) {
      if (key.find(part) != std::string::npos) return key;
    }
    return {};
  }
  void Arrive(const std::string& part) {
    const std::string key = Requested(part);
    ASSERT_FALSE(key.empty()) << part;
    Pending& load = pending.at(key);
    load.source.Complete(BattleAssets::Skill()(load.parent.Get(), key));
  }
  struct Pending {
    engine::Ref<engine::Node> parent;
    engine::TaskSource<engine::Node*> source;
  };
  std::shared_ptr<Data::EnemyData> model;
  std::vector<std::string> requested;
  std::map<std::string, Pending> pending;
  std::vector<std::string> log;
};

TEST_F(SkillLoadTest, EveryLoadStartsAtOnceAndTheSlotSkillsAreBoundWhenAllHaveArrived) {
  auto setup = director->playerTeam->Setup(Side({{model, 0}}), true);
  Step();
  const std::string root = "Assets/+Project+/AssetsForAddressable/";
  EXPECT_EQ(requested, (std::vector<std::string>{root + "Characters/Character_001/Skill/char_001_BasicAttack.prefab",
                                                 root + "Characters/Character_001/Skill/char_001_Rage.prefab",
                                                 root + "Characters/Character_001/Skill/char_001_CorePassive.prefab",
                                                 root + "Skill/CommonPotentialSkill/PS_Attacker_RageGain1.prefab"}));
  CharacterUnitBase* unit = Unit(director->playerTeam.Get(), 0);
  ASSERT_NE(unit, nullptr);

  // A potential is set up as it arrives.
  Arrive("PS_Attacker_RageGain1");
  EXPECT_TRUE(unit->activatedPotentialSkills.contains("PS_Attacker_RageGain1"));
  // A slot skill is filed as it arrives, and waits to be bound.
  Arrive("char_001_Rage");
  ASSERT_NE(unit->GetActiveSkill(SkillType::Rage), nullptr);
  EXPECT_EQ(unit->GetActiveSkill(SkillType::Rage)->owner(), nullptr);
  Arrive("char_001_CorePassive");
  EXPECT_TRUE(log.empty());
  Step(3);
  EXPECT_FALSE(setup.IsDone()) << "the set-up waits for the last template";

  Arrive("char_001_BasicAttack");
  ASSERT_TRUE(setup.IsDone());
  EXPECT_FALSE(setup.IsFailed());
  EXPECT_EQ(unit->GetActiveSkill(SkillType::Rage)->owner(), unit);
  EXPECT_EQ(unit->GetActiveSkill(SkillType::BasicAttack)->SkillID(), "char_001_BasicAttack");
  EXPECT_EQ(log, (std::vector<std::string>{"bind char_001_CorePassive after the actives"}));
  // Filed in arrival order.
  std::vector<SkillType> order;
  for (const auto& [slot, skill] : unit->activeSkills) order.push_back(slot);
  EXPECT_EQ(order, (std::vector<SkillType>{SkillType::Rage, SkillType::BasicAttack}));
}

TEST_F(SkillLoadTest, AFailedLoadFailsTheUnitOnceTheOtherLoadsHaveArrived) {
  auto setup = director->playerTeam->Setup(Side({{model, 0}}), true);
  Step();
  ASSERT_EQ(requested.size(), 4u);
  pending.at(Requested("char_001_Rage")).source.Fail(std::make_exception_ptr(std::runtime_error("damaged")));
  EXPECT_FALSE(setup.IsDone());
  ASSERT_NE(Unit(director->playerTeam.Get(), 0), nullptr) << "the unit waits for its other loads";
  Arrive("char_001_BasicAttack");
  Arrive("char_001_CorePassive");
  Arrive("PS_Attacker_RageGain1");
  ASSERT_TRUE(setup.IsDone());
  EXPECT_EQ(Unit(director->playerTeam.Get(), 0), nullptr) << "a unit whose set-up failed leaves its slot empty";
  EXPECT_TRUE(log.empty()) << "nothing is bound";
}

// A unit's skeleton as its set-up prepares it: the data loaded by the character's number goes to the skeleton;
// an enemy's skeleton is mirrored and, with its heads-up display, hidden, its root at scale one; the idle starts
// at once, the skeleton's keys reach the unit, and the defend length is the figure's defend animation.
class FigureSetupTest : public BattleWorld {
 protected:
  void SetUp() override {
    MakeBattle();
    data = engine::SkeletonData::Parse(R"({"name": "f", "parts": [], "animations": [
        {"name": "idle", "duration": 1, "events": [{"name": "event_Idle", "time": 0.05}]},
        {"name": "defend", "duration": 0.45}]})");
    BattleAssets::LoadSkeleton() =
        [this](std::string number) -> engine::Task<std::shared_ptr<const engine::SkeletonData>> {
      asked.push_back(number);
      engine::TaskSource<std::shared_ptr<const engine::SkeletonData>> loaded;
      loaded.Complete(data);
      return loaded.GetTask();
    };
    // The template's build: the unit, a root at scale two holding its skeleton, the figure over the skeleton.
    BattleAssets::Unit() = [](engine::Node* parent, const std::string& unitTemplate) {
      engine::Node* node = BattleAssets::MakePlainUnit(parent, unitTemplate);
      auto* unit = node->GetComponent<CharacterUnitBase>();
      engine::Node* root = node->AddChild("SpineRoot");
      root->localScale = {2, 2, 2};
      auto* skeleton = root->AddChild("Figure")->AddComponent<engine::SkeletonAnimation>();
      node->AddComponent<BattleUnitFigure>()->skeleton = skeleton;
      unit->spineRoot = root;
      unit->charSpine = skeleton;
      GiveDisplay(node);
      return node;
    };
    Character(1, 1000, 100, 0, 100);
    Character(12, 1000, 100, 0, 90);
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
    Place(director->enemyTeam.Get(), Side({{Enemy(12), 0}}));
    mine = Unit(director->playerTeam.Get(), 0);
    theirs = Unit(director->enemyTeam.Get(), 0);
  }
  std::shared_ptr<const engine::SkeletonData> data;
  std::vector<std::string> asked;
  CharacterUnitBase* mine = nullptr;
  CharacterUnitBase* theirs = nullptr;
};

TEST_F(FigureSetupTest, AnEnemyEndsMirroredAndHiddenAndAPlayerUnitNeither) {
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(asked, (std::vector<std::string>{"001", "012"}));
  for (CharacterUnitBase* unit : {mine, theirs}) {
    EXPECT_EQ(unit->charSpine->Data(), data.get());
    ASSERT_TRUE(unit->charSpine->Current());
    EXPECT_EQ(unit->charSpine->Current()->Name(), "idle");
    EXPECT_FLOAT_EQ(unit->defendDuration, 0.45f);
  }
  EXPECT_TRUE(theirs->charSpine->Mirror());
  EXPECT_FLOAT_EQ(theirs->skeletonAlpha, 0);
  EXPECT_FLOAT_EQ(theirs->HUDCanvasGP->alpha, 0);
  EXPECT_EQ(theirs->spineRoot->localScale, (engine::Vector3{1, 1, 1}));
  EXPECT_FALSE(mine->charSpine->Mirror());
  EXPECT_FLOAT_EQ(mine->skeletonAlpha, 1);
  EXPECT_FLOAT_EQ(mine->HUDCanvasGP->alpha, 1);
  EXPECT_EQ(mine->spineRoot->localScale, (engine::Vector3{2, 2, 2}));
  // The entrance shows the enemy's figure again at its root's scale one; a player unit's root keeps its scale.
  theirs->spineRoot->localScale = {3, 3, 3};
  theirs->SetCenterPoint(false);
  mine->SetCenterPoint(false);
  EXPECT_EQ(theirs->spineRoot->localScale, (engine::Vector3{1, 1, 1}));
  EXPECT_FLOAT_EQ(theirs->skeletonAlpha, 1);
  EXPECT_EQ(mine->spineRoot->localScale, (engine::Vector3{2, 2, 2}));

  // The skeleton's keys reach the unit, once each (during a cast, as the unit hears them).
  mine->SetCurrentActiveSkill(mine->GetActiveSkill(SkillType::BasicAttack));
  std::vector<std::string> heard;
  mine->OnAnimationEvent.Add(engine::Detached([&heard](const std::string& key) { heard.push_back(key); }));
  Step(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"event_Idle"}));
}

TEST_F(UnitTest, AFullRageWithoutARageSkillPaysOneSoulPointPerFilling) {
  mine->setRageValue(1000);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(mine->GetCanUseRageSkill());
  EXPECT_EQ(director->charEventManager->EventCount(false), 2);  // one pair, not three
  for (int i = 0; i < 60; ++i) {
    director->charEventManager->CheckStatus(false);
    Step();
  }
  EXPECT_FLOAT_EQ(mine->rageValue(), 0);
  EXPECT_EQ(mine->SoulValue(), 1);
  mine->setRageValue(1000);
  mine->GetCanUseRageSkill();
  EXPECT_EQ(director->charEventManager->EventCount(false), 2);  // a new filling queues a new pair
}

TEST_F(UnitTest, TheDeathStepsRunOnceEvenDuringTheFade) {
  int deaths = 0;
  mine->OnCharcterDeadAction.Add(mine, [&deaths] { ++deaths; });
  mine->ForceDead();
  Step(5);
  mine->CheckDead(theirs);
  mine->Dead(theirs, true, true);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(director->playerDeadCount, 1);
}

TEST_F(UnitTest, TheDraggedTargetJoinsOnlyASingleTargetCastOnItsSide) {
  QvActiveSkill* basic = mine->GetActiveSkill(SkillType::BasicAttack);
  mine->SetActionTarget(mine);  // a target of the wrong side
  auto targets = NewUnitList();
  ASSERT_TRUE(director->playerTeam->CheckSkillActive(mine, SkillType::BasicAttack, targets, false, false, false));
  EXPECT_TRUE(targets->empty());
  mine->SetActionTarget(theirs);
  basic->targetSelection = BattleViewEnum::TargetSelection::All;
  targets = NewUnitList();
  director->playerTeam->CheckSkillActive(mine, SkillType::BasicAttack, targets, false, false, false);
  EXPECT_TRUE(targets->empty());
  basic->targetSelection = BattleViewEnum::TargetSelection::Single;
  director->playerTeam->CheckSkillActive(mine, SkillType::BasicAttack, targets, false, false, false);
  EXPECT_EQ(targets->size(), 1u);
}

}  // namespace
}  // namespace battle_test
