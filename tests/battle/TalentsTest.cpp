// The class talents by their numbers: each listens to one event while unlocked and switched on, and
// changes a damage record or adds its status up to its stack limit.
#include <gtest/gtest.h>

#include "../PackedContent.h"
#include "BattleFixture.h"
#include "app/assets/AssetManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/field/BattleFieldMarkers.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/passives/QvAdaptabilityPotentials.h"
#include "battle/skills/passives/QvClassTalents.h"
#include "battle/skills/passives/QvMindSkill.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "battle/skills/statuses/QvStatStatuses.h"
#include "platform/assets/Assets.h"

namespace battle_test {
namespace {

using Kind = BattleViewEnum::StatusEnum;

class TalentsTest : public BattleWorld {
 protected:
  // One unit a side, each at 1,000 HP.
  void Duel() {
    MakeBattle();
    Character(1, 1000, 100, 0, 100);
    Character(2, 1000, 100, 0, 90);
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
    Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
  }
  CharacterUnitBase* Mine() { return Unit(director->playerTeam.Get(), 0); }
  CharacterUnitBase* Theirs() { return Unit(director->enemyTeam.Get(), 0); }
  template <class T>
  T* Talent(CharacterUnitBase* owner, bool effective = true, QvAddStatusAction** action = nullptr) {
    engine::Node* node = owner->GetNode()->AddChild(std::string(T::StaticType().name));
    T* talent = node->AddComponent<T>();
    if constexpr (requires { talent->addStatusAction; }) {
      if (action) {
        *action = node->AddChild("addStatusAction")->AddComponent<QvAddStatusAction>();
        (*action)->castTime = AdditionCastTime::None;
        talent->addStatusAction = *action;
      }
    }
    talent->SetupMindSkill(owner, "PS_Test_Talent", 1, true, effective, 5);
    return talent;
  }
  // A blow of 100 from `attacker` on `target`, through the damage-before listeners.
  float Blow(CharacterUnitBase* attacker, CharacterUnitBase* target) {
    QvDamageData record;
    record.atkSrc = attacker;
    record.target = target;
    record.originDamage = record.finalReceiveDamage = 100;
    director->gameEvent->OnDamageBefore(record);
    return record.finalReceiveDamage;
  }
};

TEST_F(TalentsTest, DamageTalentsActOnlyOnTheirCondition) {
  Duel();
  CharacterUnitBase* mine = Mine();
  CharacterUnitBase* theirs = Theirs();
  Talent<QvPSAttackerClassTalent3>(mine, false);  // not switched on at set-up: silent
  EXPECT_FLOAT_EQ(Blow(mine, theirs), 100);
  Talent<QvPSAttackerClassTalent3>(mine);
  EXPECT_FLOAT_EQ(Blow(mine, theirs), 100);  // no armour
  theirs->SetArmor(1, false);
  EXPECT_FLOAT_EQ(Blow(mine, theirs), 200);
  EXPECT_FLOAT_EQ(Blow(theirs, mine), 100);  // another attacker
  theirs->SetArmor(0, false);

  Talent<QvPSRangerClassTalent2>(mine);
  theirs->SetCurrentHP(351, false);
  EXPECT_FLOAT_EQ(Blow(mine, theirs), 100);
  theirs->SetCurrentHP(350, false);
  EXPECT_FLOAT_EQ(Blow(mine, theirs), 125);  // exactly 35% left

  Talent<QvPSTankClassTalent1>(mine);
  mine->SetCurrentHP(350, false);
  EXPECT_FLOAT_EQ(Blow(theirs, mine), 100);  // equal shares of HP
  mine->SetCurrentHP(300, false);
  EXPECT_FLOAT_EQ(Blow(theirs, mine), 85);
}

TEST_F(TalentsTest, CasterTwoFilesAOneTimeHitChanceModifierOnADebuffedAttacker) {
  Duel();
  CharacterUnitBase* mine = Mine();
  CharacterUnitBase* theirs = Theirs();
  Talent<QvPSCasterClassTalent2>(mine);
  auto debuff = [&] {
    auto status = engine::New<QvDefendDecreaseStatus>();
    static_cast<QvStatusBase&>(*status).StatusSetup(mine, mine->GetActiveSkill(SkillType::BasicAttack), nullptr,
                                                    BattleTag::None, std::any());
    status->isPlural = true;
    status->SetHolder(theirs, 3);
    return status;
  };
  std::vector<engine::Pin<QvDefendDecreaseStatus>> held;
  for (int i = 0; i < 2; ++i) held.push_back(debuff());
  ASSERT_EQ(theirs->GetDebuffCount(), 2);
  Blow(theirs, mine);
  EXPECT_EQ(theirs->qvOneTimeModifyDict.Count(ModifierKind::HitChance), 0u);  // two debuffs are not enough
  held.push_back(debuff());
  Blow(theirs, mine);
  Blow(theirs, mine);
  EXPECT_EQ(theirs->qvOneTimeModifyDict.Count(ModifierKind::HitChance), 2u);  // one a hit
}

TEST_F(TalentsTest, StackTalentsStopAtTheirMaximum) {
  Duel();
  CharacterUnitBase* mine = Mine();
  QvAddStatusAction* action = nullptr;
  auto* talent = Talent<QvPSRangerClassTalent3>(mine, true, &action);
  action->addedstatus = Kind::FinalDmgIncrease;
  action->statusTurn = 99;
  action->OverrideStatus = true;
  action->overrideData = StatusOverrideData{};
  action->overrideData->isStack = true;
  action->overrideData->maxStackCount = 99;
  auto stacks = [&] {
    auto held = mine->GetQvStatusListWithType<QvFinalDmgIncreaseStatus>(BattleViewEnum::StatusType::Buff);
    return held.empty() ? 0 : held.front()->stackCount;
  };
  director->gameEvent->OnCharacterDeath(mine, Theirs());  // an ally's death: not its kind
  EXPECT_EQ(stacks(), 0);
  for (int i = 0; i < 7; ++i) director->gameEvent->OnCharacterDeath(Theirs(), mine);
  EXPECT_EQ(stacks(), talent->maxStack);
}

// Tank 3 turns a tenth of the damage the owner just took into its status's value; a blow that did nothing, or
// one on another unit, adds nothing.
TEST_F(TalentsTest, TankThreeShieldsATenthOfTheBlowTaken) {
  Duel();
  CharacterUnitBase* mine = Mine();
  QvAddStatusAction* action = nullptr;
  Talent<QvPSTankClassTalent3>(mine, true, &action);
  action->addedstatus = Kind::Shield;
  action->statusTurn = 2;
  action->statusStack = 1;
  auto shields = [&] { return mine->GetQvStatusListWithType<QvShieldStatus>(BattleViewEnum::StatusType::Buff); };
  QvDamageData record;
  record.atkSrc = Theirs();
  record.target = mine;
  record.finalReceiveDamage = 0;
  director->gameEvent->OnDamageAfter(record);
  record.target = Theirs();
  record.finalReceiveDamage = 250;
  director->gameEvent->OnDamageAfter(record);
  EXPECT_TRUE(shields().empty());
  record.target = mine;
  director->gameEvent->OnDamageAfter(record);
  ASSERT_EQ(shields().size(), 1u);
  EXPECT_FLOAT_EQ(shields().front()->rawShieldValue, 25);
  EXPECT_TRUE(action->freeSetting);
}

// The colour potentials file themselves on the living allies and leave a unit about to die; the paired
// form gives each unit of the side modifiers of its own.
TEST_F(TalentsTest, ColourPotentialsFileOnTheSideAndLeaveTheFallen) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}, {Enemy(1), 1}}));
  Place(director->enemyTeam.Get(), Side({{Enemy(1), 0}}));
  CharacterUnitBase* owner = Unit(director->playerTeam.Get(), 0);
  CharacterUnitBase* ally = Unit(director->playerTeam.Get(), 1);
  auto* resistance = owner->GetNode()->AddChild("Resistance")->AddComponent<QvPSResistance>();
  resistance->resistVal = -0.1f;
  resistance->resistColor = PC::ForceColor::Red;
  resistance->SetupMindSkill(owner, "PS_Resistance1", 1, true, true, 10);
  auto sum = [](CharacterUnitBase* unit, ModifierKind kind) {
    float total = 0;
    for (const auto& entry : unit->qvModifyDict.Read(kind)) total += entry.modifier->GetModifyValue(kind);
    return total;
  };
  EXPECT_FLOAT_EQ(sum(ally, ModifierKind::DamageFromRedMultiple), -0.1f);
  EXPECT_FLOAT_EQ(sum(ally, ModifierKind::DamageFromBlueMultiple), 0);
  director->gameEvent->BeforeCharacterDie(ally, nullptr);
  EXPECT_EQ(ally->qvModifyDict.Count(ModifierKind::DamageFromRedMultiple), 0u);
  EXPECT_FLOAT_EQ(sum(owner, ModifierKind::DamageFromRedMultiple), -0.1f);

  auto* locked = owner->GetNode()->AddChild("Adaptability")->AddComponent<QvPSAdaptability>();
  locked->targetColor = PC::ForceColor::Blue;
  locked->SetupMindSkill(owner, "PS_Adaptability2", 1, false, false, 14);
  EXPECT_EQ(owner->qvModifyDict.Count(ModifierKind::DamageToBlueMultiple), 0u);

  auto* pairs = owner->GetNode()->AddChild("Pairs")->AddComponent<QvPSCommonAdaptability>();
  pairs->toEnemyDamageIncPairs = {{PC::ForceColor::Green, 0.15f}, {PC::ForceColor::None, 1}};
  pairs->fromEnemyDamageDecPairs = {{PC::ForceColor::Purple, -0.05f}};
  pairs->SetupMindSkill(owner, "PS_Pairs", 1, true, true, 3);
  for (CharacterUnitBase* unit : {owner, ally}) {
    EXPECT_FLOAT_EQ(sum(unit, ModifierKind::DamageToGreenMultiple), 0.15f);
    EXPECT_FLOAT_EQ(sum(unit, ModifierKind::DamageFromPurpleMultiple), -0.05f);
  }
  EXPECT_EQ(pairs->dmgToEnemyModifierDict[PC::ForceColor::Green].size(), 2u);  // one object a unit
  EXPECT_TRUE(pairs->dmgToEnemyModifierDict[PC::ForceColor::None].empty());
}

struct Potential : QvMindSkill {
  DESCRIBE(Potential, QvMindSkill)
};
DEFINE_DESCRIPTION(Potential)

class SkillSetupTest : public BattleWorld {};

TEST_F(SkillSetupTest, PotentialsAreFiledByTheMindSlotsAndEffectsArePooled) {
  MakeBattle();
  // Made first: it installs its own skill loads, which the test replaces by the maker below, made at once.
  scene->AddRoot("Assets")->AddComponent<AssetManager>();
  BattleAssets::LoadSkill() = &BattleAssets::MakeAtOnce;
  BattleAssets::LoadEffect() = &BattleAssets::MakeEffectAtOnce;
  Character(1, 1000, 100, 0, 100);
  auto record = statics.at("Char_1");
  Ulmar::Korvex::StaticData::CharacterStaticData::PotentialSkill group;
  group.potentialType = PC::CharacterPotentialType::RageGain;
  for (int slot = 0; slot < 3; ++slot) {
    Ulmar::Korvex::StaticData::CharacterStaticData::PotentialSkillData data;
    data.skillId = "PS_Attacker_RageGain" + std::to_string(slot + 1);
    data.slot = slot;
    group.potentialSkillDatas.push_back(data);
  }
  record->potentialSkill.push_back(group);
  auto model = Enemy(1);
  model->playerCharData->classPotential->unlockList = {0, 1};
  model->playerCharData->classPotential->disableIndex = {1, 2};
  int made = 0;
  BattleAssets::Skill() = [&made](engine::Node* parent, const std::string& key) -> engine::Node* {
    if (key.find("CommonPotentialSkill/PS_Attacker_RageGain") == std::string::npos) return nullptr;
    ++made;
    engine::Node* node = parent->AddChild("Potential(Clone)");
    node->AddComponent<Potential>()->skillType = SkillType::MindRageGain;
    return node;
  };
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
  const auto all = unit->GetAllActivatedPotentialSkill();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.at(SkillType::MindRageGain), rageGains);

  VFXManager* vfx = director->vfxManager.Get();
  auto making = vfx->InstantiateVfx(unit->characterBattleId, "VFX/Test", unit->GetNode(), true, true, true, false);
  ASSERT_TRUE(making.IsDone());
  engine::Node* first = making.Result();
  ASSERT_NE(first, nullptr);
  EXPECT_LT(first->localScale.x, 0);  // mirrored
  EXPECT_FALSE(vfx->CheckAllVfxEnded());
  Step(20);
  EXPECT_TRUE(vfx->CheckAllVfxEnded());  // it switched itself off after its lifetime
  auto again = vfx->InstantiateVfx(unit->characterBattleId, "VFX/Test", unit->GetNode(), true, false, true, false);
  ASSERT_TRUE(again.IsDone()) << "a pooled object is taken at once";
  engine::Node* second = again.Result();
  EXPECT_EQ(second, first);  // taken from the pool
  EXPECT_EQ(effects, 1);
}

// With the asset manager, a unit's skills come through its getters: the character's slot skills are its kit's
// templates at the skill paths, the common potentials the shared ones.
TEST_F(SkillSetupTest, WithTheAssetManagerTheSkillsComeThroughItsGetters) {
  MakeBattle();
  std::string error;
  ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
  BattleAssets::SkillMaker fixture = BattleAssets::Skill();
  scene->AddRoot("Assets")->AddComponent<AssetManager>();
  // Only the getters could give the kit's templates: the maker left behind makes the fixture's strikes.
  BattleAssets::Skill() = fixture;
  Character(1, 1000, 100, 0, 100, {{SkillType::BasicAttack}, {SkillType::Rage, BattleViewEnum::SkillType::Rage}});
  auto record = statics.at("Char_1");
  Ulmar::Korvex::StaticData::CharacterStaticData::PotentialSkill group;
  group.potentialType = PC::CharacterPotentialType::RageGain;
  Ulmar::Korvex::StaticData::CharacterStaticData::PotentialSkillData data;
  data.skillId = "PS_Attacker_RageGain1";
  data.slot = 0;
  group.potentialSkillDatas.push_back(data);
  record->potentialSkill.push_back(group);
  auto model = Enemy(1);
  model->playerCharData->classPotential->unlockList = {0};
  Place(director->playerTeam.Get(), Side({{model, 0}}));
  CharacterUnitBase* unit = Unit(director->playerTeam.Get(), 0);
  ASSERT_NE(unit, nullptr);
  for (SkillType slot : {SkillType::BasicAttack, SkillType::Rage}) {
    QvActiveSkill* skill = unit->GetActiveSkill(slot);
    ASSERT_NE(skill, nullptr) << EnumText(slot);
    EXPECT_EQ(dynamic_cast<TestStrike*>(skill), nullptr) << EnumText(slot);
    EXPECT_EQ(skill->node().Name(), "char_001_" + EnumText(slot) + "(Clone)");
    EXPECT_EQ(skill->owner(), unit);
  }
  EXPECT_TRUE(unit->activatedPotentialSkills.contains("PS_Attacker_RageGain1"));
}

}  // namespace
}  // namespace battle_test
