// The skill framework by its numbers: value lookups and terms, attack records and their display split, heal
// records, target rules, the add- and remove-status actions, the status base and the status kinds.
#include <gtest/gtest.h>

#include "../PackedContent.h"
#include "BattleFixture.h"
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/skills/QvAffiliationSkill.h"
#include "battle/skills/QvHealSkill.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/passives/GearSkills.h"
#include "battle/skills/passives/QvBossPassive4.h"
#include "battle/skills/passives/QvRageGainPotentials.h"
#include "battle/skills/passives/QvStatModifiers.h"
#include "battle/skills/statuses/QvAtlasShieldStatus.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "battle/skills/statuses/QvStatStatuses.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "battle/skills/statuses/QvTriggerHandles.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/WorldSorting.h"
#include "screens/team/TD_CharTeamDeployCell.h"

namespace battle_test {
namespace {

using Kind = BattleViewEnum::StatusEnum;
using Type = BattleViewEnum::StatusType;
using Rule = BattleViewEnum::TargetSelection;
using Condition = BattleViewEnum::TargetSelectionCondition;

class SkillsTest : public BattleWorld {
 protected:
  // Two sides: `mine` and `theirs` hold units with the given HP in slots 0, 1, 2...
  void Sides(std::vector<float> mineHp, std::vector<float> theirHp) {
    MakeBattle();
    int number = 1;
    std::vector<std::pair<std::shared_ptr<Data::CharacterBaseData>, int>> a, b;
    for (size_t i = 0; i < mineHp.size(); ++i) {
      Character(number, mineHp[i], 100, 0, 100);
      a.push_back({Enemy(number++), static_cast<int>(i)});
    }
    for (size_t i = 0; i < theirHp.size(); ++i) {
      Character(number, theirHp[i], 100, 0, 90);
      b.push_back({Enemy(number++), static_cast<int>(i)});
    }
    Place(director->playerTeam.Get(), Side(a));
    Place(director->enemyTeam.Get(), Side(b));
  }
  CharacterUnitBase* Mine(int slot) { return Unit(director->playerTeam.Get(), slot); }
  CharacterUnitBase* Theirs(int slot) { return Unit(director->enemyTeam.Get(), slot); }
  TestStrike* SkillOf(CharacterUnitBase* unit) {
    return dynamic_cast<TestStrike*>(unit->GetActiveSkill(SkillType::BasicAttack));
  }
  template <class T>
  engine::Pin<T> Status(CharacterUnitBase* caster) {
    auto status = engine::New<T>();
    static_cast<QvStatusBase&>(*status).StatusSetup(caster, SkillOf(caster), nullptr, BattleTag::None, std::any());
    return status;
  }
  // An add-status action on a unit's basic attack.
  QvAddStatusAction* AddAction(CharacterUnitBase* owner, Kind kind) {
    auto* action = SkillOf(owner)->GetNode()->AddChild("Add")->AddComponent<QvAddStatusAction>();
    action->addedstatus = kind;
    action->castTime = AdditionCastTime::None;
    action->AdditionActionSetup(static_cast<QvSkill*>(SkillOf(owner)));
    return action;
  }
};

// The key of the list is the level (at most 7) clamped to 0..(number of lists - 1); the index is clamped
// to the list; a key without a list, an empty list or no lists at all give 0.
TEST(SkillValueTest, TheLevelClampedToTheListsIsTheKey) {
  auto table = [](std::vector<int> keys) {
    auto skill = engine::New<QvSkill>();
    for (int key : keys) skill->skillLvAndValue.insert_or_assign(key, std::vector<float>{key * 1.0f, 10});
    return skill;
  };
  struct Case {
    std::vector<int> keys;
    int level, index;
    float value;
  };
  for (const Case& c : {Case{{1, 2, 3, 4, 5, 6, 7}, 1, 0, 1}, Case{{1, 2, 3, 4, 5, 6, 7}, 6, 0, 6},
                        Case{{1, 2, 3, 4, 5, 6, 7}, 7, 0, 6},  // seven lists: level 7 reads the one under 6
                        Case{{0, 1, 2, 3, 4, 5, 6, 7}, 7, 0, 7}, Case{{0, 1, 2, 3, 4, 5, 6, 7}, 9, 0, 7},
                        Case{{1, 2, 3, 4, 5, 6, 7}, 4, 5, 10}, Case{{1, 2, 3, 4, 5, 6, 7}, 3, -1, 3},
                        Case{{0}, 5, 0, 0}, Case{{1}, 1, 0, 0},  // one list: key 0
                        Case{{2, 5}, 4, 0, 0},                   // key 1 has no list
                        Case{{2, 5}, 1, 0, 0}}) {
    auto skill = table(c.keys);
    skill->SetLevel(c.level);
    EXPECT_FLOAT_EQ(skill->GetSkillValue(c.index), c.value) << c.keys.size() << " lists, level " << c.level;
  }
  auto empty = engine::New<QvSkill>();
  empty->skillLvAndValue.insert_or_assign(0, std::vector<float>{});
  empty->skillLvAndValue.insert_or_assign(1, std::vector<float>{});
  empty->SetLevel(1);
  EXPECT_FLOAT_EQ(empty->GetSkillValue(0), 0);
  EXPECT_FLOAT_EQ(engine::New<QvSkill>()->GetSkillValue(0), 0);
}

TEST_F(SkillsTest, SetUpHoldsTheLevelWithItsBonusBetweenOneAndSeven) {
  Sides({1000}, {1000});
  auto* skill = SkillOf(Mine(0));
  struct Case {
    int level, bonus, expected;
  };
  for (Case c : {Case{0, 0, 1}, Case{9, 0, 7}, Case{6, 2, 7}, Case{3, 1, 4}}) {
    skill->m_SkillLvAction = {[] { return 100; }, [bonus = c.bonus] { return bonus; }};
    skill->QvSkill::SkillSetup(Mine(0), "char_001_BasicAttack", c.level);
    EXPECT_EQ(skill->skillLevel(), c.expected);
  }
}

TEST_F(SkillsTest, AValueTermScalesByTheStacksOfItsStatuses) {
  Sides({1000}, {1000});
  CharacterUnitBase* unit = Mine(0);
  auto term = engine::New<QvSkillValueBase>();
  term->refValueType = BattleViewEnum::RefCharacterState::GetAttack;
  term->qvSkillValueModifiers = {{Kind::Bleed, 0.5f, false, 3}};
  EXPECT_FLOAT_EQ(term->GetValue(unit), 100);  // no bleed: the first term stops the others
  auto bleed = Status<QvBleedStatus>(Theirs(0));
  bleed->stackCount = 5;
  bleed->SetHolder(unit, 2);
  EXPECT_FLOAT_EQ(term->GetValue(unit), 250);  // 1 + 3 x 0.5
  bleed->stackCount = 2;
  EXPECT_FLOAT_EQ(term->GetValue(unit), 200);
  term->qvSkillValueModifiers[0].isMul = true;
  EXPECT_FLOAT_EQ(term->GetValue(unit), 225);  // 1.5 x 1.5
  term->qvSkillValueModifiers = {{Kind::Stun, 1, false, 3}, {Kind::Bleed, 1, false, 3}};
  EXPECT_FLOAT_EQ(term->GetValue(unit), 100);  // lacking the first status skips the second

  engine::LogCapture log;
  term->refValueType = BattleViewEnum::RefCharacterState::hp;
  EXPECT_FLOAT_EQ(term->GetValue(unit), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  term->refValueType = BattleViewEnum::RefCharacterState::GetSpeed;
  term->percentage = 0.5f;
  term->qvSkillValueModifiers.clear();
  EXPECT_FLOAT_EQ(term->GetValue(unit), 50);
}

// A stat that fails while it is read is an error naming the unit, the stat and the failure, and counts 0:
// the cast goes on.
TEST_F(SkillsTest, AValueTermOnAStatThatFailsToReadGivesZero) {
  Sides({1000}, {1000});
  CharacterUnitBase* unit = Mine(0);
  struct Broken : engine::Object, IAttackMultipleModifier {
    float GetModifyValue(ModifierKind) override { throw std::runtime_error("attack table torn"); }
  };
  auto broken = engine::New<Broken>();
  unit->RegisterModify(broken.get());
  auto term = engine::New<QvSkillValueBase>();
  term->refValueType = BattleViewEnum::RefCharacterState::GetAttack;
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(term->GetValue(unit), 0);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(log.Records().back().text, unit->GetNode()->Name() + " (" + unit->characterBattleId +
                                           ") do not have function GetAttack : attack table torn");
  unit->UnregisterModifier(broken.get());
  EXPECT_FLOAT_EQ(term->GetValue(unit), 100);
}

TEST_F(SkillsTest, AnAttackSumsItsTermsAndScalesThemByItsMultipliers) {
  Sides({1000}, {100000});
  auto* skill = SkillOf(Mine(0));
  auto add = [&](float value, bool multi) {
    auto* term = skill->GetNode()->AddChild("Term")->AddComponent<QvSkillValueBase>();
    term->refValueType = BattleViewEnum::RefCharacterState::GetAttack;
    term->percentage = multi ? value / 10000 : value / 100;  // the caster's attack is 100; a multiplier in hundredths
    term->isMulti = multi;
    skill->valueBases.emplace_back(term);
  };
  ASSERT_FLOAT_EQ(Mine(0)->GetAttack(), 100);
  skill->valueBases.clear();
  add(100, false);
  add(50, false);
  add(20, true);
  auto record = skill->GetAttackContent(Theirs(0));
  EXPECT_FLOAT_EQ(record->originDamage, 180);
  skill->valueBases.clear();
  add(100, false);
  add(-150, true);
  EXPECT_FLOAT_EQ(skill->GetAttackContent(Theirs(0))->originDamage, 0);
  skill->valueBases.clear();
  add(20, true);
  EXPECT_FLOAT_EQ(skill->GetAttackContent(Theirs(0))->originDamage, 0);  // multipliers alone deal nothing
}

// A cast whose targets are all down when it starts is force-ended and its attack stops: no attack event, no
// record. One whose target falls during the cast's first steps (here a listener of the cast event) still
// raises the attack events and files a record for it, which the fallen unit then ignores.
TEST_F(SkillsTest, AnAttackStopsOnlyWhenItsCastFoundNoLivingTarget) {
  struct AttackLog : engine::Object, IAttackTrigger, IAttackStart, ISkillActive {
    void OnAttackTrigger(QvAttackSkill*) override { events.push_back("trigger"); }
    void OnAttackStart(QvAttackSkill*) override { events.push_back("start"); }
    void OnSkillActive(QvActiveSkill*, UnitList& targets) override {
      if (fell) {
        for (const auto& unit : targets) unit->HPChange(-1e6f);
      }
    }
    bool fell = false;
    std::vector<std::string> events;
  };
  for (const bool downAtCast : {true, false}) {
    SCOPED_TRACE(downAtCast ? "down at the cast" : "falls during the cast");
    Sides({1000}, {1000});
    auto log = engine::New<AttackLog>();
    director->gameEvent->RegisterEvent(static_cast<IAttackStart*>(log.get()));
    if (downAtCast) {
      Theirs(0)->HPChange(-1e6f);
    } else {
      log->fell = true;
    }
    auto targets = NewUnitList();
    targets->emplace_back(Theirs(0));
    SkillOf(Mine(0))->SkillActive(targets, false, false);
    const std::vector<std::string> expected =
        downAtCast ? std::vector<std::string>{} : std::vector<std::string>{"trigger", "start"};
    EXPECT_EQ(log->events, expected);
    EXPECT_EQ(SkillOf(Mine(0))->GetAllDamageData().size(), downAtCast ? 0u : 1u);
    EXPECT_TRUE(director->battleRecord.empty());
    engine::World::Main().Clear();
  }
}

// The displays of one record add up to the whole: 3 keys give thirds, 5 keys give 4 x 56.25 and 75. The skill
// makes each number itself (rounded up as shown), and the running total adds the shares.
TEST_F(SkillsTest, AHitIsShownInSharesOverTheHurtKeys) {
  Sides({1000}, {100000});
  ShowNumbers();
  auto* skill = SkillOf(Mine(0));
  auto record = std::make_shared<QvDamageData>();
  record->target = Theirs(0);
  record->finalReceiveDamage = 300;
  skill->dmgIndexPairs.clear();
  skill->dmgIndexPairs.insert_or_assign(0, record);
  struct Case {
    int keys;
    std::vector<std::pair<float, float>> expected;
  };
  for (const Case& c :
       {Case{3, {{100, 0.9f}, {100, 0.9f}, {100, 1.15f}}},
        Case{5, {{57, 0.9f}, {57, 0.9f}, {57, 0.9f}, {57, 0.9f}, {75, 1.15f}}}, Case{0, {{300, 1.15f}}}}) {
    for (const auto& child : director->varietyTextRoot->Children()) child->Destroy();
    Step();
    record->finalReceiveDamage = 300;
    skill->totalDamage = 0;
    skill->totalHurtOrDefEvent = c.keys;
    skill->curDamageTextUpdateCount = 0;
    skill->castHitOnce = true;
    const int displays = std::max(c.keys, 1);
    for (int k = 0; k < displays; ++k) skill->TextDisplay(1);
    const std::vector<Number> shown = Numbers();
    ASSERT_EQ(shown.size(), c.expected.size()) << c.keys;
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_FLOAT_EQ(shown[i].value, c.expected[i].first) << c.keys;
      EXPECT_FLOAT_EQ(shown[i].size, c.expected[i].second) << c.keys;
      EXPECT_EQ(shown[i].over, Theirs(0)->CenterPoint()) << c.keys;
    }
    EXPECT_NEAR(skill->totalDamage, 300, 1e-3) << c.keys;
  }
}

TEST_F(SkillsTest, AHealRecordComputesOnceAndKnowsAnOverHeal) {
  Sides({1000}, {1000});
  CharacterUnitBase* caster = Mine(0);
  CharacterUnitBase* target = Theirs(0);
  struct Bonus : engine::Object, IHealTargetValMultipleModifier {
    explicit Bonus(float v) : v(v) {}
    float GetModifyValue(ModifierKind) override { return v; }
    float v;
  };
  auto a = engine::New<Bonus>(0.2f), b = engine::New<Bonus>(0.1f);
  caster->RegisterModify(a.get());
  caster->RegisterModify(b.get());
  target->SetCurrentHP(800, false);
  QvHealData first(caster, target, 100);
  EXPECT_FLOAT_EQ(first.CalculateHealValue(), 130);
  EXPECT_FALSE(first.isHealOverHeal);
  target->SetCurrentHP(100, false);
  EXPECT_FLOAT_EQ(first.CalculateHealValue(), 130);  // computed once
  caster->UnregisterModifier(a.get());
  caster->UnregisterModifier(b.get());
  target->SetCurrentHP(960, false);
  QvHealData over(caster, target, 100);
  EXPECT_FLOAT_EQ(over.CalculateHealValue(), 40);
  EXPECT_FLOAT_EQ(over.healValueModded, 100);
  EXPECT_TRUE(over.isHealOverHeal);
}

TEST_F(SkillsTest, AHealSkillHealsAtTheCastAndShowsTheModifiedAmountEvenOverHealed) {
  Sides({1000, 1000}, {1000});
  CharacterUnitBase* caster = Mine(0);
  CharacterUnitBase* target = Mine(1);
  engine::Node* node = caster->GetNode()->AddChild("Heal");
  auto* heal = node->AddComponent<QvHealSkill>();
  auto* term = node->AddChild("Term")->AddComponent<QvSkillValueBase>();
  term->refUnit = BattleViewEnum::ModifyReferenceUnit::Caster;
  term->refValueType = BattleViewEnum::RefCharacterState::GetAttack;
  auto* multi = node->AddChild("Multi")->AddComponent<QvSkillValueBase>();
  multi->refUnit = BattleViewEnum::ModifyReferenceUnit::Caster;
  multi->refValueType = BattleViewEnum::RefCharacterState::GetAttack;
  multi->isMulti = true;
  multi->percentage = 0.005f;  // added like any term: 100 + 0.5
  heal->SkillSetup(caster, "heal", 1);
  target->SetCurrentHP(960, false);
  ShowNumbers();
  auto targets = NewUnitList();
  targets->emplace_back(target);
  heal->SkillActive(targets, false, false);
  EXPECT_FLOAT_EQ(target->hp(), 1000);  // healed at the cast, capped at the lost HP
  EXPECT_TRUE(Numbers().empty());       // the cast's heal shows no number
  ASSERT_EQ(heal->healDict.size(), 1u);
  EXPECT_FLOAT_EQ(heal->healDict.front().second->healValueModded, 100.5f);
  target->commonVFX->played.clear();
  heal->TextDisplay(1);
  heal->TextDisplay(1);
  const std::vector<Number> shown = Numbers();
  ASSERT_EQ(shown.size(), 2u);  // one number per hurt key, the modded amount rounded up, over the target
  for (const Number& number : shown) {
    EXPECT_FLOAT_EQ(number.value, 101);
    EXPECT_FLOAT_EQ(number.size, 1);
    EXPECT_EQ(number.over, target->CenterPoint());
  }
  // Each display plays the target's own heal effect.
  EXPECT_EQ(target->commonVFX->played, (std::vector<CommonVFX>{CommonVFX::Heal, CommonVFX::Heal}));
}

// The numbers follow the skill's target list: a unit listed twice was healed twice and shows each heal once;
// a unit the list gained after the cast has no record and shows none, though its bar and effect still play.
TEST_F(SkillsTest, AHealSkillShowsItsNumbersByItsTargetList) {
  Sides({1000, 1000, 1000}, {1000});
  CharacterUnitBase* caster = Mine(0);
  CharacterUnitBase* twice = Mine(1);
  CharacterUnitBase* later = Mine(2);
  engine::Node* node = caster->GetNode()->AddChild("Heal");
  auto* heal = node->AddComponent<QvHealSkill>();
  auto* term = node->AddChild("Term")->AddComponent<QvSkillValueBase>();
  term->refUnit = BattleViewEnum::ModifyReferenceUnit::Target;
  term->refValueType = BattleViewEnum::RefCharacterState::GetHpMax;
  term->percentage = 0.01f;
  heal->SkillSetup(caster, "heal", 1);
  twice->SetCurrentHP(500, false);
  later->SetCurrentHP(500, false);
  ShowNumbers();
  auto targets = NewUnitList();
  targets->emplace_back(twice);
  targets->emplace_back(twice);
  heal->SkillActive(targets, false, false);
  EXPECT_FLOAT_EQ(twice->hp(), 520);  // healed twice, 10 each
  ASSERT_EQ(heal->healDict.size(), 2u);
  heal->targetList->emplace_back(later);
  later->commonVFX->played.clear();
  heal->TextDisplay(1);
  std::map<engine::Node*, int> shown;
  for (const Number& number : Numbers()) ++shown[number.over];
  EXPECT_EQ(shown[twice->CenterPoint()], 2);  // one number for each heal
  EXPECT_EQ(shown[later->CenterPoint()], 0);
  EXPECT_EQ(later->commonVFX->played, std::vector<CommonVFX>{CommonVFX::Heal});
}

TEST_F(SkillsTest, ConditionsKeepTheStartChoiceOnTiesAndMultiTargetPicksDistinctUnits) {
  Sides({1000}, {500, 500, 300});
  auto* skill = SkillOf(Mine(0));
  TeamController* enemy = director->enemyTeam.Get();
  EXPECT_EQ(QvSkillTargetHandle::GetTargetWithCondition(Condition::MostCurHp, enemy, Mine(0), nullptr, ""), Theirs(0));
  EXPECT_EQ(QvSkillTargetHandle::GetTargetWithCondition(Condition::LeastCurHP, enemy, Mine(0), nullptr, ""), Theirs(2));
  EXPECT_EQ(QvSkillTargetHandle::GetTargetWithCondition(Condition::indexTwo, enemy, Mine(0), nullptr, ""), Theirs(2));
  skill->selectionCondition = Condition::MostCurHp;
  skill->targetAmount = 2;
  skill->targetTeamSide = BattleViewEnum::TeamSide::Opposite;
  UnitList picked;
  QvSkillTargetHandle::TargetHandle(picked, Rule::MultiTarget, Condition::MostCurHp, skill, enemy, false);
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0].Get(), Theirs(0));
  EXPECT_EQ(picked[1].Get(), Theirs(1));  // the picked unit is left out, and its tie-mate follows
  UnitList all;
  QvSkillTargetHandle::TargetHandle(all, Rule::All, Condition::None, skill, enemy, false);
  EXPECT_EQ(all.size(), 3u);
  UnitList cross;
  QvSkillTargetHandle::TargetHandle(cross, Rule::CrossSpread, Condition::indexOne, skill, enemy, false);
  ASSERT_EQ(cross.size(), 3u);  // slots 0 and 2 beside slot 1, then slot 1
  EXPECT_EQ(cross.back().Get(), Theirs(1));
}

TEST_F(SkillsTest, TauntRedirectsSingleAttacksToTheTaunter) {
  Sides({1000}, {1000, 1000});
  auto* skill = SkillOf(Mine(0));
  auto taunt = Status<QvTauntStatus>(Theirs(1));
  taunt->SetHolder(Mine(0), 2);
  UnitList list;
  EXPECT_TRUE(QvSkillTargetHandle::TauntStatusHandle(skill, list, director->enemyTeam.Get()));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Get(), Theirs(1));
  skill->targetSelection = Rule::RandomSingle;
  list.clear();
  EXPECT_FALSE(QvSkillTargetHandle::TauntStatusHandle(skill, list, director->enemyTeam.Get()));
}

TEST_F(SkillsTest, ADebuffRollsChanceImmunityAndResistance) {
  Sides({1000}, {1000});
  CharacterUnitBase* owner = Mine(0);
  CharacterUnitBase* receiver = Theirs(0);
  auto* action = AddAction(owner, Kind::Stun);
  action->addChance = 0;
  action->Active(receiver);
  EXPECT_EQ(receiver->GetDebuffCount(), 0);  // a chance of 0 lands only on a draw of exactly 0
  action->addChance = 1;
  auto immune = Status<QvImmuneCrowControlStatus>(receiver);
  immune->SetHolder(receiver, 3);
  action->Active(receiver);
  EXPECT_EQ(receiver->GetDebuffCount(), 0);  // a stun is crowd control by its own set-up: refused
  action->addedstatus = Kind::Faint;
  action->Active(receiver);
  EXPECT_EQ(receiver->GetDebuffCount(), 1);  // a faint carries no crowd-control flag of its own
  receiver->RemoveAllStatus();
  // An immunity entry for another kind: the debuff lands with no resistance draw.
  receiver->immuneList.push_back(std::make_shared<QvImmuneStatusData>(QvImmuneStatusData{Kind::Poison, 1}));
  action->addedstatus = Kind::DeactivateRage;
  action->Active(receiver);
  EXPECT_EQ(receiver->GetDebuffCount(), 1);
  receiver->immuneList.push_back(std::make_shared<QvImmuneStatusData>(QvImmuneStatusData{Kind::Silence, 1}));
  action->addedstatus = Kind::Silence;
  action->Active(receiver);
  EXPECT_EQ(receiver->GetDebuffCount(), 1);  // always blocked
}

// A modifier of fixed value filed under the interfaces it implements.
template <class... Interfaces>
struct FixedModifier : engine::Object, Interfaces... {
  explicit FixedModifier(float value) : value(value) {}
  float GetModifyValue(ModifierKind) override { return value; }
  float value;
};

// The landing roll's second draw against its margin: a debuff is resisted when the draw is at most the receiver's
// resistance less the caster's effectiveness, and blocked by an immunity entry of its kind when the draw is at most
// the entry's chance, with the action's modifier for the receiver, less the effectiveness; a draw above lands it.
TEST_F(SkillsTest, ADebuffIsResistedOrBlockedWhenItsDrawIsAtMostTheMargin) {
  Sides({1000}, {1000});
  CharacterUnitBase* owner = Mine(0);
  CharacterUnitBase* receiver = Theirs(0);
  ASSERT_FLOAT_EQ(receiver->GetResistance(), 0);
  ASSERT_FLOAT_EQ(owner->GetEffectiveness(), 0);
  auto resistance = engine::New<FixedModifier<IAddResistanceModifier>>(0.5f);
  auto effectiveness = engine::New<FixedModifier<IEffectivenessModifier>>(0);
  receiver->RegisterModify(resistance.get());
  owner->RegisterModify(effectiveness.get());
  auto* action = AddAction(owner, Kind::DeactivateRage);
  action->statusTurn = 3;
  for (const bool immune : {false, true}) {
    for (const float offset : {0.01f, -0.01f}) {
      receiver->RemoveAllStatus();
      receiver->immuneList.clear();
      action->chanceModify.clear();
      if (immune) {
        receiver->immuneList.push_back(
            std::make_shared<QvImmuneStatusData>(QvImmuneStatusData{Kind::DeactivateRage, 0.4f}));
        action->chanceModify.emplace_back(receiver, 0.1f);
      }
      engine::Random peek = engine::Random::Global();
      peek.Value();  // the chance draw
      const float draw = peek.Value();
      effectiveness->value = 0.5f - (draw + offset);  // the margin is the draw and the offset
      action->Active(receiver);
      EXPECT_EQ(receiver->GetDebuffCount(), offset < 0 ? 1 : 0) << (immune ? "immunity" : "resistance") << offset;
    }
  }
}

TEST_F(SkillsTest, ADroppedStatusNeverReachesTheBusAndAStackingKindUsesItsNewObject) {
  Sides({1000}, {1000});
  auto* action = AddAction(Mine(0), Kind::Poison);
  action->statusTurn = 3;
  action->Active(Theirs(0));
  action->Active(Theirs(0));
  auto poisons = Theirs(0)->GetStatuses(Kind::Poison);
  ASSERT_EQ(poisons.size(), 1u);
  EXPECT_EQ(poisons[0]->stackCount, 2);  // the second merged into the held one
  EXPECT_EQ(Mine(0)->GetStatuses(Kind::Poison).size(), 0u);
}

TEST_F(SkillsTest, ARemoveActionDispelsByCountAndSparesWhatCannotBeDispelled) {
  Sides({1000}, {1000});
  CharacterUnitBase* unit = Theirs(0);
  for (Kind kind : {Kind::DeactivateRage, Kind::DeactivateSoul, Kind::Hacker}) {
    auto* add = AddAction(Mine(0), kind);
    add->statusTurn = 3;
    add->Active(unit);
  }
  ASSERT_EQ(unit->GetDebuffCount(), 3);
  unit->GetStatuses(Type::Debuff)->back()->isNotDispellable = true;
  auto* remove = SkillOf(Mine(0))->GetNode()->AddChild("Remove")->AddComponent<QvRemoveStatusAction>();
  remove->removeType = Type::Debuff;
  remove->removeCount = 1;
  auto targets = NewUnitList({engine::Ref<CharacterUnitBase>(unit)});
  remove->Active(targets);
  EXPECT_EQ(unit->GetDebuffCount(), 2);
  EXPECT_TRUE(unit->GetStatuses(Kind::DeactivateRage).empty());  // the first in list order
  remove->removeCount = -1;
  remove->Active(targets);
  EXPECT_EQ(unit->GetDebuffCount(), 1);  // the undispellable one stays
  // Aimed at its owner, it leaves the cast's list alone.
  remove->overiderTarget = true;
  remove->Active(targets);
  ASSERT_EQ(targets->size(), 1u);
  EXPECT_EQ((*targets)[0].Get(), unit);
}

TEST_F(SkillsTest, TurnsAndStacksCountAsTheBaseSays) {
  Sides({1000}, {1000});
  CharacterUnitBase* unit = Theirs(0);
  auto held = Status<QvDeactivateSoulStatus>(Mine(0));
  held->SetHolder(unit, 3);
  held->IncreaseCD(-5);
  EXPECT_EQ(held->RemainTurns(), 0);
  EXPECT_TRUE(unit->HoldsStatus(held.get()));  // reaching 0 this way keeps it
  held->RenewTurn(4);
  held->RenewTurn(2);
  EXPECT_EQ(held->RemainTurns(), 4);
  held->ReduceTurn(2);
  EXPECT_EQ(held->RemainTurns(), 2);
  held->ReduceTurn(2);
  EXPECT_FALSE(unit->HoldsStatus(held.get()));

  auto power = Status<QvPowerStatus>(Mine(0));
  power->maxStackCount = 99;
  power->stackCount = 97;
  power->SetHolder(unit, 1);
  power->AddStack(5);
  EXPECT_EQ(power->stackCount, 99);
  power->ReduceTurn(1);  // permanent
  EXPECT_TRUE(unit->HoldsStatus(power.get()));
  power->stackCount = 2;
  power->AddStack(-3);
  EXPECT_FALSE(unit->HoldsStatus(power.get()));

  auto titan = Status<QvTitanChaosStatus>(Mine(0));
  titan->SetHolder(unit, 1);
  titan->ReduceStack(5);
  EXPECT_TRUE(unit->HoldsStatus(titan.get()));  // not dispellable
}

TEST_F(SkillsTest, StatStatusesFeedTheirSums) {
  Sides({1000}, {1000});
  CharacterUnitBase* unit = Theirs(0);
  auto up = Status<QvAttackIncreaseStatus>(Mine(0));
  up->StatusValueSetup(0.2f);
  up->SetHolder(unit, 2);
  EXPECT_FLOAT_EQ(unit->GetAttack(), 100);  // the up factor is at least 1
  up->RemoveStatus();
  auto big = Status<QvAttackIncreaseStatus>(Mine(0));
  big->StatusValueSetup(1.2f);
  big->SetHolder(unit, 2);
  EXPECT_FLOAT_EQ(unit->GetAttack(), 120);
  big->RemoveStatus();
  auto d1 = Status<QvAttackDecreaseStatus>(Mine(0));
  auto d2 = Status<QvAttackDecreaseStatus>(Mine(0));
  d1->StatusValueSetup(0.2f);
  d2->StatusValueSetup(0.3f);
  d1->SetHolder(unit, 2);
  d2->SetHolder(unit, 2);
  EXPECT_FLOAT_EQ(unit->GetAttack(), 70);  // the largest down factor, not the sum
  auto blue = Status<QvColorResistReduceStatus>(Mine(0));
  blue->StatusFreeFloatSetup({0.1f});
  blue->StatusFreeStringSetup({"Blue"});
  EXPECT_FLOAT_EQ(blue->GetModifyValue(ModifierKind::DamageFromBlueMultiple), 0.1f);
  EXPECT_FLOAT_EQ(blue->GetModifyValue(ModifierKind::DamageFromRedMultiple), 0);
  EXPECT_FLOAT_EQ(blue->GetModifyValue(ModifierKind::DamageFromAllColorMultiple), 0);
}

// Hit chance takes the largest rise and the deepest fall; the colour terms count the all-colour debuff twice
// and the one-colour debuff only against its own colour; speed statuses count round-order builds, not turns;
// the extra-attack bonus holds only while the holder's extra-action attack is on.
TEST_F(SkillsTest, StatStatusesCombineByKindAndCountRoundsOrExtraAttacks) {
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;
  Sides({1000}, {1000});
  CharacterUnitBase* unit = Theirs(0);
  const float hit = unit->GetHitChance();
  auto down1 = Status<QvHitChanceDecreaseStatus>(Mine(0));
  auto down3 = Status<QvHitChanceDecreaseStatus>(Mine(0));
  down1->StatusValueSetup(0.1f);
  down3->StatusValueSetup(0.3f);
  down1->SetHolder(unit, 2);
  down3->SetHolder(unit, 2);
  auto upHit = Status<QvHitChanceIncreaseStatus>(Mine(0));
  upHit->StatusValueSetup(0.2f);
  upHit->SetHolder(unit, 2);
  EXPECT_NEAR(unit->GetHitChance(), hit - 0.3f + 0.2f, 1e-5f);

  const float red = unit->GetDamageFromAdapt(ForceColor::Red);
  const float blue = unit->GetDamageFromAdapt(ForceColor::Blue);
  auto one = Status<QvColorResistReduceStatus>(Mine(0));
  one->StatusFreeFloatSetup({0.1f});
  one->StatusFreeStringSetup({"Blue"});
  one->SetHolder(unit, 2);
  EXPECT_NEAR(unit->GetDamageFromAdapt(ForceColor::Blue), blue + 0.1f, 1e-5f);
  EXPECT_NEAR(unit->GetDamageFromAdapt(ForceColor::Red), red, 1e-5f);
  auto all = Status<QvAllColorResistReduceStatus>(Mine(0));
  all->StatusValueSetup(0.1f);
  all->SetHolder(unit, 2);
  EXPECT_NEAR(unit->GetDamageFromAdapt(ForceColor::Red), red + 0.2f, 1e-5f);
  EXPECT_NEAR(unit->GetDamageFromAdapt(ForceColor::Blue), blue + 0.3f, 1e-5f);

  auto fast = Status<QvSpeedUpStatus>(Mine(0));
  fast->StatusValueSetup(0.5f);
  fast->SetHolder(unit, 2);
  for (int i = 0; i < 5; ++i) fast->ReduceTurn(1);  // unit turns do not count
  EXPECT_TRUE(unit->HoldsStatus(fast.get()));
  fast->OnStartRoundAfterOrderList();
  EXPECT_TRUE(unit->HoldsStatus(fast.get()));
  fast->OnStartRoundAfterOrderList();
  EXPECT_FALSE(unit->HoldsStatus(fast.get()));

  auto extra = Status<QvExtraAtkFinalDmgIncreaseStatus>(Mine(0));
  extra->StatusValueSetup(0.4f);
  extra->SetHolder(unit, 2);
  QvActiveSkill* own = SkillOf(unit);
  UnitList none;
  own->battleTag = BattleTag::BasicAttack | BattleTag::Damaging;
  extra->OnSkillActive(own, none);
  EXPECT_FLOAT_EQ(extra->GetModifyValue(ModifierKind::FinalDamageIncrease), 0);
  own->battleTag = BattleTag::ExtraAction | BattleTag::Damaging;
  extra->OnSkillActive(own, none);
  EXPECT_FLOAT_EQ(extra->GetModifyValue(ModifierKind::FinalDamageIncrease), 0.4f);
  extra->OnSkillActive(SkillOf(Mine(0)), none);  // someone else's skill
  EXPECT_FLOAT_EQ(extra->GetModifyValue(ModifierKind::FinalDamageIncrease), 0);
}

TEST_F(SkillsTest, VulnerableStaysOnARepeatAndGutComparesTheRoundedDamage) {
  Sides({1000}, {1000});
  CharacterUnitBase* unit = Theirs(0);
  auto first = Status<QvVulnerableStatus>(Mine(0));
  first->SetHolder(unit, 3);
  auto again = Status<QvVulnerableStatus>(Mine(0));
  again->SetHolder(unit, 3);
  EXPECT_TRUE(unit->HoldsStatus(first.get()));
  EXPECT_EQ(first->stackCount, 1);

  auto gut = Status<QvGutStatus>(unit);
  gut->SetHolder(unit, 3);
  unit->SetCurrentHP(50, false);
  QvDamageData record;
  record.target = unit;
  record.finalReceiveDamage = 49.5f;
  gut->OnDamageBefore(record);
  EXPECT_FLOAT_EQ(record.finalReceiveDamage, 49);  // 49.5 would take all 50 HP once rounded up
  record.finalReceiveDamage = 48.5f;
  gut->shouldRemoveGut = false;
  gut->OnDamageBefore(record);
  EXPECT_FLOAT_EQ(record.finalReceiveDamage, 48.5f);
}

// The atlas shield absorbs rage and soul blows and pays a stack at the next hit effect; its holder's shields
// share one figure, which closes with the last shield or the holder's death.
TEST_F(SkillsTest, AtlasShieldAbsorbsRageAndSoulBlowsAndSharesOneFigure) {
  Sides({1000}, {1000, 1000});
  int figures = 0;
  BattleAssets::Effect() = [&figures](engine::Node* parent, const std::string& path) -> engine::Node* {
    ++figures;
    engine::Node* node = parent->AddChild(path);
    node->AddComponent<VFXControl>()->selfdestruct_in = 0;
    node->AddComponent<AtlasShieldController>()->sortingGp = node->AddComponent<engine::ui::SortingGroup>();
    node->AddChild("Glow")->AddComponent<engine::ParticleEmitter>();
    return node;
  };
  CharacterUnitBase* holder = Theirs(0);
  auto rage = engine::New<QvSkill>();
  rage->skillType = SkillType::Rage;
  auto blow = [&](QvSkill* skill, CharacterUnitBase* target) {
    QvDamageData record;
    record.target = target;
    record.skill = skill;
    record.finalReceiveDamage = 300;
    director->gameEvent->OnDamageBefore(record);
    return record.finalReceiveDamage;
  };
  auto shield = Status<QvAtlasShieldStatus>(Mine(0));
  shield->stackCount = 2;
  shield->SetHolder(holder, -1);
  auto more = Status<QvAtlasShieldStatus>(Mine(0));
  more->SetHolder(holder, -1);
  EXPECT_EQ(shield->stackCount, 3);  // merged into the held one
  EXPECT_EQ(figures, 1);
  ASSERT_NE(shield->GetAtlasShieldObject(), nullptr);
  auto* figure = shield->GetAtlasShieldObject()->GetComponent<AtlasShieldController>();
  EXPECT_EQ(figure->owner.Get(), holder);
  holder->SetSortLayer(director->battleLayerID().SkillView, false);
  holder->SetSortOrder(7, false);  // the figure's group follows onto the holder's layer, just above it
  engine::ui::SortingGroup* group = figure->sortingGp.Get();
  EXPECT_EQ(group->sortingLayer, UnitLayerName(holder));
  EXPECT_NE(group->sortingLayer, "Default");
  EXPECT_EQ(group->sortingOrder, holder->SortOrder() + 1);

  EXPECT_FLOAT_EQ(blow(SkillOf(Mine(0)), holder), 300);  // a basic attack goes through
  EXPECT_FALSE(shield->shouldRemoveStackOnPlayHitVFX);
  EXPECT_FLOAT_EQ(blow(rage.get(), Theirs(1)), 300);  // another unit's blow
  EXPECT_FLOAT_EQ(blow(rage.get(), holder), 0);
  EXPECT_FLOAT_EQ(blow(rage.get(), holder), 0);
  director->gameEvent->OnPlayHitVFX(Mine(0), nullptr);
  EXPECT_EQ(shield->stackCount, 2);  // two blows before one hit effect cost one stack
  director->gameEvent->OnPlayHitVFX(Mine(0), nullptr);
  EXPECT_EQ(shield->stackCount, 2);  // nothing absorbed since
  for (int i = 0; i < 2; ++i) {
    blow(rage.get(), holder);
    director->gameEvent->OnPlayHitVFX(Mine(0), nullptr);
  }
  EXPECT_FALSE(holder->HoldsStatus(shield.get()));
  EXPECT_TRUE(figure->IsDismissed());
  Step(40);
  EXPECT_FALSE(figure->GetNode()->ActiveSelf());  // "shield_off" had its second

  auto again = Status<QvAtlasShieldStatus>(Mine(0));
  again->SetHolder(holder, -1);
  EXPECT_EQ(figures, 1);  // the pooled figure, set up afresh
  auto* second = again->GetAtlasShieldObject()->GetComponent<AtlasShieldController>();
  EXPECT_FALSE(second->IsDismissed());
  holder->ReceiveDamage(std::make_shared<QvDamageData>([&] {
                          QvDamageData kill;
                          kill.target = holder;
                          kill.atkSrc = Mine(0);
                          kill.originDamage = kill.finalReceiveDamage = 5000;
                          return kill;
                        }()),
                        false);
  holder->CheckDead(Mine(0));
  EXPECT_TRUE(second->IsDismissed());
  EXPECT_FALSE(holder->HoldsStatus(again.get()));
}

// A shield removed while its figure is still loading leaves the figure to appear on its holder afterwards, set
// up for the holder; nothing closes it until the holder is about to die.
TEST_F(SkillsTest, AnAtlasShieldGoneBeforeItsFigureArrivesLeavesTheFigureUntilTheHolderFalls) {
  Sides({1000}, {1000});
  std::vector<std::pair<engine::Ref<engine::Node>, std::shared_ptr<engine::TaskSource<engine::Node*>>>> loads;
  BattleAssets::LoadEffect() = [&loads](engine::Node* parent, std::string) -> engine::Task<engine::Node*> {
    auto source = std::make_shared<engine::TaskSource<engine::Node*>>();
    loads.emplace_back(parent, source);
    return source->GetTask();
  };
  CharacterUnitBase* holder = Theirs(0);
  {
    auto shield = Status<QvAtlasShieldStatus>(Mine(0));
    shield->SetHolder(holder, -1);
    shield->RemoveStatus();
  }
  ASSERT_EQ(loads.size(), 1u);
  engine::Node* node = loads[0].first->AddChild("Figure");
  node->AddComponent<VFXControl>()->selfdestruct_in = 0;
  auto* figure = node->AddComponent<AtlasShieldController>();
  loads[0].second->Complete(node);
  EXPECT_EQ(figure->owner.Get(), holder);
  EXPECT_TRUE(node->ActiveSelf());
  EXPECT_FALSE(figure->IsDismissed());
  director->gameEvent->BeforeCharacterDie(holder, Mine(0));
  EXPECT_TRUE(figure->IsDismissed());
}

TEST_F(SkillsTest, DamageOverTimeTicksByItsCapsAndKindsOnce) {
  Sides({1000}, {200000});
  CharacterUnitBase* holder = Theirs(0);
  auto fire = Status<QvFireblightStatus>(Mine(0));
  fire->stackCount = 3;
  fire->SetHolder(holder, 3);
  QvDamageData record;
  fire->SetDamage(record);
  EXPECT_FLOAT_EQ(record.originDamage, 3000);  // 1,000 a stack at most
  auto poison = Status<QvPoisonStatus>(Mine(0));
  QvDamageData tick;
  poison->SetHolder(holder, 3);
  poison->SetDamage(tick);
  EXPECT_FLOAT_EQ(tick.originDamage, 300);  // three times the caster's attack of 100
  EXPECT_EQ(tick.numOfSources, 1);
}

// At a round end a damage-over-time status only files itself with its handle and a bleed only bleeds its extra
// stacks: neither takes a turn off itself there, whatever reduce timing its action gave it.
TEST_F(SkillsTest, ARoundEndTakesNoTurnOffADamageOverTimeStatusOrABleed) {
  Sides({1000}, {100000});
  CharacterUnitBase* holder = Theirs(0);
  auto fire = Status<QvFireblightStatus>(Mine(0));
  fire->SetHolder(holder, 2);
  fire->statusReduceTiming = BattleViewEnum::StatusReduceTiming::RoundEnd;
  auto bleed = Status<QvBleedStatus>(Mine(0));
  bleed->SetHolder(holder, 1);
  bleed->statusReduceTiming = BattleViewEnum::StatusReduceTiming::RoundEnd;
  bleed->stackCount = 3;
  const int queued = director->charEventManager->EventCount(false);
  director->gameEvent->OnEndRound();
  EXPECT_EQ(fire->RemainTurns(), 2);
  EXPECT_TRUE(holder->HoldsStatus(fire.get()));
  bool filed = false;
  for (auto& entry : *director->statusHandleList.Find(StatuTriggerTime::RoundEnd)) {
    if (auto* handle = dynamic_cast<QvFireblightTriggerHandle*>(entry.get())) filed = !handle->charStatus.empty();
  }
  EXPECT_TRUE(filed);
  EXPECT_EQ(bleed->RemainTurns(), 1);
  EXPECT_TRUE(holder->HoldsStatus(bleed.get()));
  EXPECT_EQ(bleed->stackCount, 1);
  EXPECT_EQ(director->charEventManager->EventCount(false), queued + 1);  // the bleed of its two extra stacks
}

// A detonation deals 1% of the holder's maximum HP for every fireblight it holds, without the cap or the stacks,
// removes them all and takes them from the director's round-end fireblight handle; a unit without any is dealt a
// record of nothing.
TEST_F(SkillsTest, ADetonationBurnsEveryFireblightAtOnceAndTakesThemFromTheDirectorsHandle) {
  Sides({1000}, {100000, 100000});
  CharacterUnitBase* holder = Theirs(0);
  std::vector<engine::Pin<QvFireblightStatus>> fires;
  for (int i = 0; i < 3; ++i) {
    fires.push_back(Status<QvFireblightStatus>(Mine(0)));
    fires.back()->stackCount = 2;
    fires.back()->SetHolder(holder, 3);
    director->AddStatusHandle<QvFireblightTriggerHandle>(StatuTriggerTime::RoundEnd, fires.back().get());
  }
  ASSERT_EQ(holder->GetStatuses(Kind::Fireblight).size(), 3u);
  QvFireblightTriggerHandle* handle = nullptr;
  for (auto& entry : *director->statusHandleList.Find(StatuTriggerTime::RoundEnd)) {
    if (auto* fire = dynamic_cast<QvFireblightTriggerHandle*>(entry.get())) handle = fire;
  }
  ASSERT_NE(handle, nullptr);
  ASSERT_EQ(handle->charStatus.size(), 1u);
  ASSERT_EQ(handle->charStatus[0].second.size(), 3u);
  handle->DetonateStatus(UnitList{engine::Ref<CharacterUnitBase>(holder), engine::Ref<CharacterUnitBase>(Theirs(1))});
  EXPECT_FLOAT_EQ(holder->GetHpMax() - holder->hp(), 3000);
  EXPECT_TRUE(holder->GetStatuses(Kind::Fireblight).empty());
  EXPECT_TRUE(handle->charStatus[0].second.empty());
  EXPECT_FLOAT_EQ(Theirs(1)->hp(), Theirs(1)->GetHpMax());
}

// A poison or tear outlives its caster: once the fallen caster's figure has gone, its ticks still weigh by the
// attack it had, and the tick that empties the holder fells it.
TEST_F(SkillsTest, DamageOverTimeOfAFallenCasterStillTicksAndCanKill) {
  Sides({1000, 1000}, {4000});
  CharacterUnitBase* caster = Mine(0);
  CharacterUnitBase* holder = Theirs(0);
  auto poison = Status<QvPoisonStatus>(caster);
  poison->SetHolder(holder, 3);
  auto tear = Status<QvTearStatus>(caster);
  tear->SetHolder(holder, 3);
  caster->HPChange(-caster->hp());
  caster->CheckDead(holder);
  ASSERT_TRUE(caster->IsDead());
  Step(45);  // the fade is over and the fallen unit's object is gone
  ASSERT_EQ(poison->Caster(), nullptr);
  QvDamageData tick;
  poison->SetDamage(tick);
  EXPECT_FLOAT_EQ(tick.originDamage, 200);  // 5% of 4,000, under three times the fallen caster's attack of 100
  QvDamageData torn;
  tear->SetDamage(torn);
  EXPECT_FLOAT_EQ(torn.originDamage, 20);  // a fifth of the fallen caster's attack
  holder->HPChange(-(holder->hp() - 150));
  auto last = std::make_shared<QvDamageData>();
  last->target = holder;
  last->isTrueDamage = last->ignoreArmor = true;
  last->enableModify = false;
  poison->SetDamage(*last);
  holder->ReceiveDamage(last, false);
  holder->CheckDead(nullptr);
  EXPECT_TRUE(holder->IsDead()) << "the tick of a fallen caster's poison fells the holder";
}

// A trigger hurts the living holders once each, and its closing wait checks every holder's death, also when each
// holder was already down at the trigger; a holder filed with several statuses dies once.
TEST_F(SkillsTest, ADamageOverTimeTriggerChecksTheDeathsOfEveryHolderOnce) {
  Sides({1000}, {1000, 1000});
  CharacterUnitBase* downed = Theirs(0);
  CharacterUnitBase* standing = Theirs(1);
  int deaths = 0;
  standing->OnCharcterDeadAction.Add(standing, [&deaths] { ++deaths; });
  auto run = [this] {
    for (int i = 0; i < static_cast<int>(2 / kFrame); ++i) {
      director->charEventManager->CheckStatus(false);
      Step();
    }
  };
  auto handle = std::make_shared<QvPoisonHandle>();
  handle->ActiveStatus();
  EXPECT_EQ(director->charEventManager->EventCount(false), 0);  // nothing filed, nothing queued

  auto first = Status<QvPoisonStatus>(Mine(0));
  first->SetHolder(downed, 3);
  downed->HPChange(-downed->hp());
  ASSERT_FALSE(downed->DeathHandled());  // at 0 HP, its death steps not yet run
  handle->AddStatus(first.get());
  handle->ActiveStatus();
  run();
  EXPECT_TRUE(downed->DeathHandled()) << "the wait of a trigger over fallen holders still checks their deaths";
  EXPECT_TRUE(handle->charStatus.empty());

  auto second = Status<QvPoisonStatus>(Mine(0));
  second->SetHolder(standing, 3);
  auto third = Status<QvPoisonStatus>(Mine(0));
  third->SetHolder(standing, 3);
  standing->HPChange(-(standing->hp() - 10));
  handle->AddStatus(second.get());
  handle->AddStatus(third.get());
  handle->ActiveStatus();
  run();
  EXPECT_TRUE(standing->DeathHandled());
  EXPECT_EQ(deaths, 1);
}

// The side's walk over its living units reads each slot as it reaches it: a unit that falls during the walk is
// not met. The grid queries take rows, neighbours and default targets in their fixed orders.
TEST_F(SkillsTest, TheSideWalksItsLivingUnitsAsTheyStandAndAnswersByItsGrid) {
  Sides({1000}, {1000, 1000, 1000, 1000, 1000, 1000});
  TeamController* side = director->enemyTeam.Get();
  std::vector<int> met;
  for (CharacterUnitBase* unit : side->SurviveCharacters(0, TeamController::NUM_TEAM_CHAR)) {
    met.push_back(unit->teamPos);
    if (unit->teamPos == 1) side->UnitAt(3)->HPChange(-2000);
  }
  EXPECT_EQ(met, (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(side->GetSurviveCharacters(nullptr, false).size(), 5u);

  auto slots = [](const std::optional<UnitList>& units) {
    std::vector<int> found;
    for (const auto& unit : units.value_or(UnitList{})) found.push_back(unit->teamPos);
    return found;
  };
  EXPECT_EQ(slots(side->GetNeighboringCharacters(0, false)), (std::vector<int>{1}));  // slot 3 has fallen
  EXPECT_EQ(slots(side->GetNeighboringCharacters(4, false)), (std::vector<int>{1, 5}));
  EXPECT_EQ(slots(side->GetNeighboringCharacters(2, true)), (std::vector<int>{5, 1, 2}));
  EXPECT_EQ(slots(side->GetRowCharacter(4, false)), (std::vector<int>{4, 1}));
  EXPECT_EQ(side->GetNeighboringCharacters(3, false), std::nullopt);
  EXPECT_EQ(side->GetColumnCharacter(2, false), std::nullopt);
  side->UnitAt(1)->HPChange(-2000);
  EXPECT_EQ(side->GetDefaultTarget(4, true)->teamPos, 0);  // row 1 is empty, then row 0
  EXPECT_EQ(side->GetDefaultTarget(2, true)->teamPos, 2);
  EXPECT_EQ(side->GetDefaultTarget(0, false)->teamPos, 4);  // the back column, row 0 fallen, then row 1
}

// A stealth buff hides a unit from the default target and a column while others stand; once only hidden units are
// left, the queries give them, the default target the first in slot order.
TEST_F(SkillsTest, HiddenUnitsAreTakenOnlyWhenNobodyElseStands) {
  Sides({1000}, {1000, 1000, 1000, 1000, 1000, 1000});
  TeamController* side = director->enemyTeam.Get();
  std::vector<engine::Pin<QvStealthStatus>> stealth;
  for (int slot : {4, 5}) {
    stealth.push_back(Status<QvStealthStatus>(Mine(0)));
    stealth.back()->SetHolder(Theirs(slot), 3);
  }
  auto slots = [](const std::optional<UnitList>& units) {
    std::vector<int> found;
    for (const auto& unit : units.value_or(UnitList{})) found.push_back(unit->teamPos);
    return found;
  };
  EXPECT_EQ(side->GetDefaultTarget(1, false)->teamPos, 3);  // row 1 of the back column is hidden, then row 0
  EXPECT_EQ(slots(side->GetColumnCharacter(1, false)), (std::vector<int>{3}));
  EXPECT_EQ(slots(side->GetColumnCharacter(1, true)), (std::vector<int>{3, 4, 5}));
  for (int slot : {0, 1, 2, 3}) Theirs(slot)->HPChange(-2000);

  EXPECT_EQ(slots(side->GetSurviveCharacters(nullptr, false)), (std::vector<int>{4, 5}));
  EXPECT_FALSE(side->IsAnnihilation());
  EXPECT_EQ(slots(side->GetColumnCharacter(1, false)), (std::vector<int>{4, 5}));
  EXPECT_EQ(slots(side->GetRowCharacter(5, false)), (std::vector<int>{5}));
  EXPECT_EQ(side->GetDefaultTarget(0, true)->teamPos, 4);  // an empty front column: the back one, then the hidden
  EXPECT_EQ(side->GetDefaultTarget(2, false)->teamPos, 4);
}

// The end of an attack waits in game time: the pause a listener of the attack's end asks for is 0.25 s of the
// game clock, so at double speed it passes in half the real time.
TEST_F(SkillsTest, TheAttackEndsPauseRunsOnTheGameClock) {
  Sides({1000}, {1000});
  struct Pause : engine::Object, IAttackEndBefore, IAttackEnd {
    bool OnAttackEndBefore(QvAttackSkill*) override { return true; }
    void OnAttackEnd(QvAttackSkill*) override { endedAt = engine::World::Main().Time(); }
    double endedAt = -1;
  };
  auto pause = engine::New<Pause>();
  director->gameEvent->RegisterEvent(static_cast<IAttackEnd*>(pause.get()));
  director->SetTimeScale(2);
  TestStrike* strike = SkillOf(Mine(0));
  *strike->targetList = {engine::Ref<CharacterUnitBase>(Theirs(0))};
  const double start = engine::World::Main().Time();
  const double realStart = engine::World::Main().RealTime();
  strike->StartRoutine(static_cast<QvAttackSkill*>(strike)->SkillEnd(0));
  for (int i = 0; i < 30 && pause->endedAt < 0; ++i) Step();
  EXPECT_NEAR(pause->endedAt - start, 0.25, 2 * kFrame * 2);
  EXPECT_LT(engine::World::Main().RealTime() - realStart, 0.25);
  director->SetTimeScale(1);
  director->gameEvent->UnregisterEvent(static_cast<IAttackEnd*>(pause.get()));
}

// An affiliation holds when every record of the owner finds its partner in the owner's team while the skill
// object bears the record's name; a failing test leaves `skillActive` as it was.
TEST_F(SkillsTest, AnAffiliationHoldsWhenEveryRecordFindsItsPartner) {
  Sides({1000, 1000}, {1000});  // mine: Char_1 and Char_2; theirs: Char_3
  CharacterUnitBase* owner = Mine(0);
  auto& records = statics.at("Char_1")->affiliation;
  using Record = Ulmar::Korvex::StaticData::CharacterStaticData::Affiliation;
  auto skillNamed = [&](const std::string& name) {
    auto* skill = owner->GetNode()->AddChild(name)->AddComponent<QvAffiliationSkill>();
    skill->QvSkill::SkillSetup(owner, "char_001_Affiliation", 1);
    return skill;
  };
  QvAffiliationSkill* bond = skillNamed("Bond");
  QvAffiliationSkill* pact = skillNamed("Pact");

  records = {Record{"", "Char_2", "Bond"}};
  EXPECT_TRUE(bond->IsRequireCondition());
  EXPECT_TRUE(bond->skillActive);
  EXPECT_EQ(bond->affiliationChar, "Char_2");
  EXPECT_FALSE(pact->IsRequireCondition());  // the record is for another skill object
  EXPECT_FALSE(pact->skillActive);

  records = {Record{"", "Char_3", "Pact"}};  // the partner stands on the other side
  EXPECT_FALSE(pact->IsRequireCondition());
  EXPECT_FALSE(pact->skillActive);
  EXPECT_FALSE(bond->IsRequireCondition());
  EXPECT_TRUE(bond->skillActive);  // left as it was

  records = {Record{"", "Char_2", "Bond"}, Record{"", "Char_2", "Pact"}};  // one skill never bears both names
  EXPECT_FALSE(skillNamed("Bond")->IsRequireCondition());
  EXPECT_FALSE(pact->IsRequireCondition());

  records.clear();
  QvAffiliationSkill* free = skillNamed("Free");
  EXPECT_TRUE(free->IsRequireCondition());
  EXPECT_TRUE(free->skillActive);
}

TEST(ExtensionToolsTest, ColoursNumbersSetsValuesAndTellsSkillKinds) {
  EXPECT_EQ(ExtensionTools::ReplaceNumberToColor("deals 120% and 2.5 more", ""),
            "deals <color=#FFB266>120%</color> and <color=#FFB266>2.5</color> more");
  EXPECT_EQ(ExtensionTools::ReplaceNumberToColorWithStringFormat("{0} x {1}", "00FF00"),
            "<color=#00FF00>{0}</color> x <color=#00FF00>{1}</color>");
  float a = 0, b = 7;
  ExtensionTools::SetUpValue(std::vector<float>{0.3f}, a, b);
  EXPECT_FLOAT_EQ(a, 0.3f);
  EXPECT_FLOAT_EQ(b, 7);
  auto skill = engine::New<QvSkill>();
  using ST = QvSkill::SkillType;
  for (auto [type, passive] : {std::pair{ST::Passive5, true}, std::pair{ST::Affiliation, false},
                               std::pair{ST::ExtraAction1, false}, std::pair{ST::CorePassive, true}}) {
    skill->skillType = type;
    EXPECT_EQ(ExtensionTools::IsPassiveSkill(skill.get()), passive);
  }
  auto clip = engine::AudioClip::FromPcm(std::vector<int16_t>(2000, 0), 2, 44100);
  EXPECT_FLOAT_EQ(ExtensionTools::GetFirstSoundTime(clip.get()), 0);
  std::vector<int16_t> samples(2000, 0);
  samples[882] = 16000;
  auto loud = engine::AudioClip::FromPcm(samples, 2, 44100);
  EXPECT_NEAR(ExtensionTools::GetFirstSoundTime(loud.get()), 0.01f, 1e-6);
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

TEST_F(SkillsTest, ABreakBarBreaksOnWeakColoursExhaustsAndRefills) {
  Sides({1000}, {1000});
  CharacterUnitBase* unit = Theirs(0);
  auto* bar = unit->GetNode()->AddChild("Tenacity")->AddComponent<QvTenacityV2>();
  bar->oriWeakPointColors = {PC::ForceColor::Red};
  bar->SkillSetup(unit, "bar", 1);
  ASSERT_NE(unit->GetTenacityV2(), nullptr);
  EXPECT_EQ(bar->tenacityCount, 2);
  EXPECT_FALSE(bar->BreakTenacity(Mine(0), {PC::ForceColor::Blue}, 1, false, ""));
  EXPECT_EQ(bar->tenacityCount, 2);
  EXPECT_TRUE(bar->BreakTenacity(Mine(0), {PC::ForceColor::Red}, 1, false, ""));
  EXPECT_EQ(bar->tenacityCount, 1);
  EXPECT_TRUE(bar->BreakTenacity(Mine(0), {PC::ForceColor::Red}, 1, false, ""));
  EXPECT_TRUE(bar->IsAllBroken());
  EXPECT_TRUE(unit->HasQvStatus<QvTenacityExhaustStatus>(Type::Debuff));
  EXPECT_FALSE(bar->BreakTenacity(Mine(0), {PC::ForceColor::Red}, 1, false, ""));  // a broken bar ignores hits
  // Attackers of a colour that is no weak point deal 15% less.
  EXPECT_FLOAT_EQ(unit->GetDamageFromAdapt(PC::ForceColor::Blue), -0.15f);
  EXPECT_FLOAT_EQ(unit->GetDamageFromAdapt(PC::ForceColor::Red), 0);
  bar->OnEndRound();
  EXPECT_TRUE(bar->IsAllBroken());
  bar->OnEndRound();  // the second round end refills it and lifts the exhaust
  EXPECT_EQ(bar->tenacityCount, 2);
  EXPECT_FALSE(unit->HasQvStatus<QvTenacityExhaustStatus>(Type::Debuff));
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

// Under a hacker debuff any hit lowers the bar whatever its colours (a tick without colours takes a segment, a
// bleed tick of count 0 reports 0 and leaves the count); a regain on a full bar keeps the count and still reports
// the amount asked; weak-point edits report once per change and leave the count alone.
TEST_F(SkillsTest, AHackedBarFallsToAnyHitAndARegainOrAnEditReportsWhatItWasAsked) {
  Sides({1000}, {1000});
  CharacterUnitBase* unit = Theirs(0);
  auto* bar = unit->GetNode()->AddChild("Tenacity")->AddComponent<QvTenacityV2>();
  bar->oriWeakPointColors = {PC::ForceColor::Red};
  bar->SkillSetup(unit, "bar", 1);
  ASSERT_EQ(bar->tenacityCount, 2);
  std::vector<int> reduced, regained;
  int edits = 0;
  bar->OnTenacityReduceCount.Add(engine::Detached([&](QvTenacityV2*, CharacterUnitBase*, const QvTenacityV2::ColorList&,
                                                      int amount) { reduced.push_back(amount); }));
  bar->OnTenacityRegain.Add(engine::Detached([&](QvTenacityV2*, int amount) { regained.push_back(amount); }));
  bar->OnTenacityWeakPointChange.Add(engine::Detached([&](QvTenacityV2*) { ++edits; }));
  auto hacker = Status<QvHackerStatus>(Mine(0));
  hacker->SetHolder(unit, 3);
  ASSERT_TRUE(unit->HasQvStatus<QvHackerStatus>(Type::Debuff));
  EXPECT_TRUE(bar->BreakTenacity(Mine(0), {}, 1, false, ""));  // a poison tick: no colours, one segment
  EXPECT_EQ(bar->tenacityCount, 1);
  EXPECT_TRUE(bar->BreakTenacity(Mine(0), {}, 0, false, ""));  // a bleed tick
  EXPECT_EQ(bar->tenacityCount, 1);
  EXPECT_EQ(reduced, (std::vector<int>{1, 0}));

  bar->RegainTenacity(1);
  bar->RegainTenacity(4);  // full already
  EXPECT_EQ(bar->tenacityCount, 2);
  EXPECT_EQ(regained, (std::vector<int>{1, 4}));

  bar->ChangeTenacityWeakPoint(
      {{PC::ForceColor::None, PC::ForceColor::Blue}, {PC::ForceColor::None, PC::ForceColor::Green}});
  EXPECT_EQ(bar->weakPointColors, (QvTenacityV2::ColorList{PC::ForceColor::Blue}));  // the second is past the list
  bar->ChangeTenacityWeakPoint(
      {{PC::ForceColor::Blue, PC::ForceColor::Purple}, {PC::ForceColor::Red, PC::ForceColor::Yellow}});
  EXPECT_EQ(bar->weakPointColors, (QvTenacityV2::ColorList{PC::ForceColor::Purple}));
  bar->AddTenacityWeakPoint({PC::ForceColor::Purple});  // nothing new: no report
  bar->RemoveTenacityWeakPoint({PC::ForceColor::Purple});
  EXPECT_TRUE(bar->weakPointColors.empty());
  EXPECT_EQ(edits, 3);
  EXPECT_EQ(bar->tenacityCount, 2);
  EXPECT_TRUE(bar->oriWeakPointColors == (QvTenacityV2::ColorList{PC::ForceColor::Red})) << "the template list stays";
}

TEST_F(SkillsTest, StaticStatPassivesAnswerByTheirLevel) {
  auto up = engine::New<QvFinalDMGUp>();
  for (auto [level, value] :
       {std::pair{0, 0.16f}, std::pair{1, 0.16f}, std::pair{2, 0.20f}, std::pair{3, 0.24f}, std::pair{5, 0.24f}}) {
    up->SetLevel(level);
    EXPECT_FLOAT_EQ(up->GetModifyValue(ModifierKind::FinalDamageIncrease), value) << level;
  }
  auto both = engine::New<QvDMG_REDUp>();
  both->SetLevel(2);
  EXPECT_FLOAT_EQ(both->GetModifyValue(ModifierKind::FinalDamageIncrease), 0.06f);
  EXPECT_FLOAT_EQ(both->GetModifyValue(ModifierKind::FinalDamageReductionIncrease), 0.06f);
  EXPECT_FLOAT_EQ(engine::New<QvCritChanceModifier>()->GetModifyValue(ModifierKind::CritChanceContant), 0.24f);
}

// The overall passive raises the current HP by its share of the maximum at set-up and answers its value to
// the four sums until its slot is disabled; the data modifier adds its parent's share of the origin damage to
// attack hits only; the defender's rage comes from basic attacks on the living owner only.
TEST_F(SkillsTest, StatPassivesRaiseAnswerAndGainAsTheirClassesSay) {
  Sides({1000}, {1000});
  CharacterUnitBase* unit = Mine(0);
  unit->HPChange(-500);
  auto* overall = unit->GetNode()->AddChild("Overall")->AddComponent<QvOverallUp>();
  overall->skillType = SkillType::Passive3;
  overall->skillLvAndValue.insert_or_assign(0, std::vector<float>{0.1f});
  overall->SkillSetup(unit, "OverallUP", 1);
  EXPECT_FLOAT_EQ(unit->GetHpMax(), 1100);  // filed in the unit's table
  EXPECT_FLOAT_EQ(unit->hp(), 610);         // a tenth of that maximum
  for (ModifierKind kind : {ModifierKind::AttackMultiple, ModifierKind::MaxHpMultiple, ModifierKind::DefendMultiple,
                            ModifierKind::SpeedMultiple}) {
    EXPECT_FLOAT_EQ(overall->GetModifyValue(kind), 0.1f);
  }
  unit->skillDisable = PC::SkillTypeFlags::Passive3;
  EXPECT_FLOAT_EQ(overall->GetModifyValue(ModifierKind::AttackMultiple), 0);
  unit->skillDisable = PC::SkillTypeFlags::None;

  auto* extra = unit->GetNode()->AddChild("Extra")->AddComponent<QvAtkMultiDataModifier>();
  extra->skillType = SkillType::Passive2;
  extra->modifierValuePerLevel = {0, 0.3f};
  unit->passiveSkills.insert_or_assign(SkillType::Passive2, engine::Ref<QvPassiveSkill>(extra));
  extra->SkillSetup(unit, "extra_damage", 1);
  QvDamageData hit;
  hit.skill = SkillOf(unit);
  hit.originDamage = 1000;
  hit.finalReceiveDamage = 800;
  extra->DamageDataModify(hit);
  EXPECT_FLOAT_EQ(hit.finalReceiveDamage, 1100);
  QvDamageData tick;
  tick.originDamage = 1000;
  tick.finalReceiveDamage = 800;
  extra->DamageDataModify(tick);  // no attack skill: a status's damage
  EXPECT_FLOAT_EQ(tick.finalReceiveDamage, 800);

  auto* defender = unit->GetNode()->AddChild("Defender")->AddComponent<QvGainRage_Defender>();
  defender->SkillSetup(unit, "rage_defender", 1);
  QvActiveSkill* strike = SkillOf(Theirs(0));
  auto struck = [&](BattleViewEnum::SkillType role) {
    unit->setRageValue(0);
    strike->skillClass = role;
    QvDamageData blow;
    blow.skill = strike;
    blow.atkSrc = Theirs(0);
    blow.target = unit;
    director->gameEvent->OnDamageAfter(blow);
    return unit->rageValue();
  };
  EXPECT_FLOAT_EQ(struck(BattleViewEnum::SkillType::BasicAttack), 150);
  EXPECT_FLOAT_EQ(struck(BattleViewEnum::SkillType::Rage), 0);
  unit->HPChange(-unit->hp());
  EXPECT_FLOAT_EQ(struck(BattleViewEnum::SkillType::BasicAttack), 0);
}

TEST_F(SkillsTest, TheBossPassiveHoldsWhileItsBarDoesAndGainsGoOnWhileDisabled) {
  Sides({1000}, {1000});
  CharacterUnitBase* boss = Theirs(0);
  std::string error;
  ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed(), &error)) << error;
  auto found = engine::Template::Find("skills/BossPassive4");
  ASSERT_NE(found, nullptr);
  auto* passive = found->Instantiate(boss->GetNode())->GetComponent<QvBossPassive4>();
  ASSERT_NE(passive, nullptr);
  ASSERT_NE(passive->addImmuneCrowControl.Get(), nullptr);  // the template's three actions, bound by name
  ASSERT_NE(passive->addDeactiveRage.Get(), nullptr);
  ASSERT_NE(passive->addDeactiveSoul.Get(), nullptr);
  passive->skillLvAndValue.insert_or_assign(0, std::vector<float>{0.4f, 1, 0.2f});
  passive->SkillSetup(boss, "boss_passive4", 1);
  passive->OnWaveStart();
  EXPECT_TRUE(boss->HasQvStatus<QvImmuneCrowControlStatus>(Type::Buff));  // given at the first wave start
  passive->OnBattleStart();
  EXPECT_EQ(boss->GetBuffCount(), 1);  // once
  EXPECT_FLOAT_EQ(passive->GetModifyValue(ModifierKind::FinalDamageReductionIncrease), 0.4f);
  QvDamageData hit;
  hit.target = boss;
  hit.finalReceiveDamage = 1000;
  passive->ReceiveDamageModify(hit);
  EXPECT_FLOAT_EQ(hit.finalReceiveDamage, 1000);
  auto exhaust = Status<QvTenacityExhaustStatus>(Mine(0));
  exhaust->SetHolder(boss, 99);
  EXPECT_TRUE(boss->HasQvStatus<QvDeactivateRageStatus>(Type::Debuff));
  EXPECT_TRUE(boss->HasQvStatus<QvDeactivateSoulStatus>(Type::Debuff));
  EXPECT_FLOAT_EQ(passive->GetModifyValue(ModifierKind::RageGainTotalMultiply), 0);
  EXPECT_FLOAT_EQ(passive->GetModifyValue(ModifierKind::FinalDamageReductionIncrease), 0);
  passive->ReceiveDamageModify(hit);
  EXPECT_FLOAT_EQ(hit.finalReceiveDamage, 1200);
  boss->skillDisable = PC::SkillTypeFlags::Passive4;
  EXPECT_FLOAT_EQ(passive->GetModifyValue(ModifierKind::RageGainTotalMultiply), 1);  // disabled: gains go on
  EXPECT_FLOAT_EQ(passive->GetModifyValue(ModifierKind::SoulGainTotalMultiply), 1);
  EXPECT_FLOAT_EQ(passive->GetModifyValue(ModifierKind::FinalDamageReductionIncrease), 0);
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

TEST_F(SkillsTest, GearBonusesWorkDuringTheirOwnersAttacks) {
  using namespace Ulmar::Korvex::GearSkill;
  Sides({1000}, {1000});
  auto* bonus = Mine(0)->GetNode()->AddChild("GS")->AddComponent<GS000001_skill2>();
  bonus->skillType = SkillType::GearSkill1;  // its template's slot
  bonus->SkillSetup(Mine(0), "GS000001_skill2", 2);
  auto* basic = SkillOf(Mine(0));
  EXPECT_FLOAT_EQ(bonus->GetModifyValue(ModifierKind::AttackDamage), 0);
  bonus->OnAttackTrigger(SkillOf(Theirs(0)));
  EXPECT_FLOAT_EQ(bonus->GetModifyValue(ModifierKind::AttackDamage), 0);  // another unit's attack
  bonus->OnAttackTrigger(basic);
  EXPECT_FLOAT_EQ(bonus->GetModifyValue(ModifierKind::AttackDamage), 0.1f);
  bonus->OnAttackEnd(basic);
  EXPECT_FLOAT_EQ(bonus->GetModifyValue(ModifierKind::AttackDamage), 0);

  auto* ice = Mine(0)->GetNode()->AddChild("GS456")->AddComponent<GS00000456_skill2>();
  ice->skillType = SkillType::GearSkill2;
  ice->SkillSetup(Mine(0), "GS000004_skill2", 2);
  auto frost = Status<QvIceblightStatus>(Mine(0));
  frost->stackCount = 3;
  frost->SetHolder(Theirs(0), 2);
  QvDamageData hit;
  hit.target = Theirs(0);
  hit.originDamage = 100;
  hit.finalReceiveDamage = 100;
  ice->DamageDataModify(hit);
  // The origin once more, times 1 + min(0.06 + 2 x 0.025, 0.01).
  EXPECT_FLOAT_EQ(hit.finalReceiveDamage, 100 + 1.01f * 100);
}

// The soul-point bonus keeps its own default or the template's setting when the gear data has no value; the
// repeat break of the break-again bonus lands even after a forced reduction that named no colour.
TEST_F(SkillsTest, GearBonusesKeepTheirDefaultsAndBreakAgainWhateverTheColours) {
  using namespace Ulmar::Korvex::GearSkill;
  Sides({1000, 1000}, {1000});
  auto* fresh = Mine(0)->GetNode()->AddChild("GS1")->AddComponent<GS000001_skill4>();
  fresh->SkillSetup(Mine(0), "GS000001_skill4", 4);
  EXPECT_FLOAT_EQ(fresh->_increaseBaseAttackDamage, 0.025f);
  auto* authored = Mine(0)->GetNode()->AddChild("GS2")->AddComponent<GS000001_skill4>();
  authored->_increaseBaseAttackDamage = 0.05f;  // as a template may set it
  authored->SkillSetup(Mine(0), "GS000001_skill4", 4);
  EXPECT_FLOAT_EQ(authored->_increaseBaseAttackDamage, 0.05f);

  CharacterUnitBase* unit = Theirs(0);
  auto* bar = unit->GetNode()->AddChild("Tenacity")->AddComponent<QvTenacityV2>();
  bar->oriWeakPointColors = {PC::ForceColor::Red};
  bar->SkillSetup(unit, "bar", 1);
  bar->tenacityCount = 4;
  auto* again = Mine(0)->GetNode()->AddChild("GS16")->AddComponent<GS000016_skill4>();
  again->SkillSetup(Mine(0), "GS000016_skill4", 4);
  again->_extraTenacityBrokenCount = 1;
  again->_brokenPercentage = 1;
  EXPECT_TRUE(bar->BreakTenacity(Mine(1), {}, 1, true, "talent"));  // another unit's forced reduction
  EXPECT_EQ(bar->tenacityCount, 2);
  EXPECT_TRUE(bar->BreakTenacity(Mine(1), {PC::ForceColor::Red}, 1, false, ""));
  EXPECT_EQ(bar->tenacityCount, 1);  // once per unit until the owner's attack ends
  again->OnAttackEnd(SkillOf(Mine(0)));
  EXPECT_TRUE(bar->BreakTenacity(Mine(1), {PC::ForceColor::Red}, 0, false, ""));
  EXPECT_TRUE(bar->IsAllBroken());
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

TEST_F(SkillsTest, RageGainPotentialsFollowTheirClassOnlyWhenEffective) {
  Sides({1000}, {1000});
  CharacterUnitBase* unit = Mine(0);
  auto* tank = unit->GetNode()->AddChild("PS")->AddComponent<QvPSTankRageGain>();
  tank->SetupMindSkill(unit, "PS_Tank_RageGain1", 1, false, false, 3);
  auto* own = SkillOf(unit);
  auto* theirs = SkillOf(Theirs(0));
  UnitList targets{engine::Ref<CharacterUnitBase>(unit)};
  unit->setRageValue(0);
  tank->OnSkillEnd(own, targets);
  EXPECT_FLOAT_EQ(unit->rageValue(), 400);  // locked: its own basic attack
  tank->OnSkillEnd(theirs, targets);
  EXPECT_FLOAT_EQ(unit->rageValue(), 550);  // locked: hit by a basic attack
  tank->UnlockSkill();
  tank->ActivateSkill();
  unit->setRageValue(0);
  theirs->dmgIndexPairs.insert_or_assign(0, std::make_shared<QvDamageData>());
  UnitList three{engine::Ref<CharacterUnitBase>(unit), engine::Ref<CharacterUnitBase>(Theirs(0)),
                 engine::Ref<CharacterUnitBase>(Theirs(0))};
  tank->OnSkillEnd(theirs, three);
  EXPECT_FLOAT_EQ(unit->rageValue(), 100);  // effective: 50 for itself, 25 for each other target
}

TEST_F(SkillsTest, DeployCellsTakeTheirPlacesAndFormationsGiveTheirIds) {
  Sides({1000}, {1000});
  std::vector<engine::Ref<TD_CharTeamDeployCell>> cells;
  for (int i = 0; i < 3; ++i) {
    auto* cell = director->GetNode()->AddChild("Cell")->AddComponent<TD_CharTeamDeployCell>();
    cell->teamPos = 9;
    cells.emplace_back(cell);
  }
  cells.insert(cells.begin() + 1, engine::Ref<TD_CharTeamDeployCell>());  // an empty entry keeps its place
  ExtensionTools::InitDeployCellUI(nullptr);
  ExtensionTools::InitDeployCellUI(&cells);
  EXPECT_EQ(cells[0]->teamPos, 0);
  EXPECT_EQ(cells[2]->teamPos, 2);
  EXPECT_EQ(cells[3]->teamPos, 3);
  using Formation = Ulmar::Korvex::PlayfabPlayer::Team::Formation;
  EXPECT_EQ(ExtensionTools::GetCharacterIds({Formation("Char_3", 4), Formation("Char_1", 0)}),
            (std::vector<std::string>{"Char_3", "Char_1"}));
  EXPECT_TRUE(ExtensionTools::GetCharacterIds({}).empty());
}

}  // namespace
}  // namespace battle_test
