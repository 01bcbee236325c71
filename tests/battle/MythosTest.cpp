// The mythos skills by their numbers: values read at the breakthrough level, the built-in tables, the
// stack limits, the extra blow's death check and the level hook.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/mythos/MythosSkills.h"
#include "battle/skills/statuses/QvControlStatuses.h"

namespace battle_test {
namespace {

// Each test lays out a battle, files a mythos record as title data, puts the skill on the wearer
// and then raises the events it reacts to by hand. The order matters: the units must be placed
// before Wear can find the wearer, and the record must be filed before SkillSetup runs. Most
// effects are not read from the skill but from the wearer's modifiers, which Read sums up, so a
// test sees what the unit really gains.
class MythosTest : public BattleWorld {
 protected:
  // The wearer in slot 0 of the player's side, three enemies at 1,000 HP.
  void Battle() {
    MakeBattle();
    Character(1, 1000, 100, 0, 100);
    Character(2, 1000, 100, 0, 90);
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
    Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}, {Enemy(2), 1}, {Enemy(2), 2}}));
  }
  CharacterUnitBase* Wearer() { return Unit(director->playerTeam.Get(), 0); }
  CharacterUnitBase* Theirs(int slot) { return Unit(director->enemyTeam.Get(), slot); }
  // The mythos record's value lists, one value per breakthrough level.
  void Record(const std::string& id, const std::string& values) {
    // The values are pasted in as ready JSON text. For "[{\"parm\": [2]}]" the record's skillValue
    // becomes a list with one object, whose parm list holds the value for breakthrough level 0.
    Ulmar::Korvex::StaticData::TitleDataTexts tables;
    tables.insert_or_assign(PC::TitleDataType::MythosStatic,
                            "[{\"mythosId\": \"" + id + "\", \"skillValue\": " + values + "}]");
    pool->SetTitleData(tables);
  }
  // Equips the mythos data first, then attaches the skill to a child node and sets it up, so the
  // data is already there during SkillSetup. The wearer's node owns the skill; the returned
  // pointer is only for looking at it.
  template <class T>
  T* Wear(const std::string& id, int breakthroughLv) {
    auto mythos = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mythos>();
    mythos->mythosId = id;
    mythos->breakthroughLv = breakthroughLv;
    Wearer()->equippedMythos->mythosData = mythos;
    T* skill = Wearer()->GetNode()->AddChild(id)->template AddComponent<T>();
    skill->SkillSetup(Wearer(), id, breakthroughLv);
    Wearer()->mythosSkills = skill;
    return skill;
  }
  // Adds up the values of all modifiers of one kind; with none registered the result is 0.
  float Read(ModifierKind kind) {
    float sum = 0;
    for (const auto& entry : Wearer()->qvModifyDict.Read(kind)) sum += entry.modifier->GetModifyValue(kind);
    return sum;
  }
};

TEST_F(MythosTest, AttackTablesAndCriticalChanceByTheLivingEnemies) {
  Battle();
  // The value list is empty, so the 0.32 and 0.24 expected at breakthrough level 4 can come only
  // from the skill's own table.
  Record("SN000033", "[]");
  Wear<SN000033>("SN000033", 4);
  EXPECT_FLOAT_EQ(Read(ModifierKind::AttackMultiple), 0.32f);
  EXPECT_FLOAT_EQ(Read(ModifierKind::CritChanceContant), 0);  // three enemies live
  Theirs(2)->ForceDead();
  EXPECT_FLOAT_EQ(Read(ModifierKind::CritChanceContant), 0.24f);
}

TEST_F(MythosTest, EnemyDeathsAddAttackUpToTheStackLimit) {
  Battle();
  // The first list is the attack gained per stack, the second the stack limit, each with one value
  // per level: at level 0 that is 0.04 and 4.
  Record("SN000104", "[{\"parm\": [0.04, 0.05]}, {\"parm\": [4, 4]}]");
  auto* skill = Wear<SN000104>("SN000104", 0);
  EXPECT_FLOAT_EQ(skill->m_ExtraAtk, 0.04f);  // the first entry at breakthrough 0
  // The deaths are only announced; no unit really falls. The wearer's two kills give 0.08 each and
  // the next two deaths 0.04 each, so 0.16 + 0.08 = 0.24, and the fifth is over the limit of 4.
  for (int death = 0; death < 5; ++death) {
    director->gameEvent->OnCharacterDeath(Theirs(0), death < 2 ? Wearer() : Theirs(1));
  }
  director->gameEvent->OnCharacterDeath(Wearer(), Theirs(0));    // the wearer's own side: nothing
  EXPECT_NEAR(Read(ModifierKind::AttackMultiple), 0.24f, 1e-6);  // two kills doubled, two others, the fifth nothing
  // Taking the skill off must also withdraw the stacks it has gathered.
  skill->Unregister();
  EXPECT_FLOAT_EQ(Read(ModifierKind::AttackMultiple), 0);
}

TEST_F(MythosTest, TheExtraBlowKillsWhatItBringsToZero) {
  Battle();
  Record("SN000172", "[{\"parm\": [0.6]}]");
  Wear<SN000172>("SN000172", 0);
  CharacterUnitBase* target = Theirs(1);
  // Below the 60 that the blow deals (0.6 of the wearer's 100 attack), so the blow alone is enough
  // to kill.
  target->SetCurrentHP(50, false);
  int deaths = 0;
  target->OnCharcterDeadAction.Add(engine::Detached([&deaths] { ++deaths; }));
  UnitList targets{engine::Ref<CharacterUnitBase>(target)};
  // Only the end of the basic attack is reported, without the attack being cast, so any damage to
  // the target comes from the extra blow.
  director->gameEvent->OnSkillEnd(Wearer()->GetActiveSkill(SkillType::BasicAttack), targets);
  EXPECT_TRUE(target->DeathHandled());  // 60 from the extra blow, then the death steps
  EXPECT_EQ(deaths, 1);
}

TEST_F(MythosTest, TheLevelHookRaisesAPassiveSetUpAfterIt) {
  Battle();
  Record("SN000265", "[{\"parm\": [2]}]");
  auto* passive = Wearer()->GetNode()->AddChild("Passive2")->AddComponent<QvPassiveSkill>();
  passive->skillType = SkillType::Passive2;
  Wearer()->AddPassiveSkill(SkillType::Passive2, passive);
  // Worn before the passive's SkillSetup, because the hook acts while a passive is being set up: 3
  // + 2 gives 5, and 7 + 2 is held at 7.
  Wear<SN000265>("SN000265", 0);
  passive->SkillSetup(Wearer(), "char_001_Passive2", 3);
  EXPECT_EQ(passive->skillLevel(), 5);
  passive->SkillSetup(Wearer(), "char_001_Passive2", 7);
  EXPECT_EQ(passive->skillLevel(), 7);  // held to the highest level
}

TEST_F(MythosTest, AllyWideBuffsPassOverStealthedAllies) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 1000, 100, 0, 90);
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}, {Enemy(1), 1}, {Enemy(1), 2}}));
  Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
  CharacterUnitBase* hidden = Unit(director->playerTeam.Get(), 1);
  CharacterUnitBase* seen = Unit(director->playerTeam.Get(), 2);
  auto stealth = engine::New<QvStealthStatus>();
  static_cast<QvStatusBase&>(*stealth).StatusSetup(hidden, hidden->GetActiveSkill(SkillType::BasicAttack), nullptr,
                                                   BattleTag::None, std::any());
  stealth->SetHolder(hidden, 5);
  // Without this the last check could pass for the wrong reason, with an ally who was never
  // hidden.
  ASSERT_TRUE(hidden->HoldsStatus(stealth.get()));

  Record("SN000202", "[{\"parm\": [0.08]}, {\"parm\": [2]}]");
  // Built by hand instead of through Wear, since the status action must be attached before
  // SkillSetup and Wear does both steps in one go.
  auto* skill = Wearer()->GetNode()->AddChild("SN000202")->AddComponent<SN000202>();
  auto* action = skill->GetNode()->AddChild("Add")->AddComponent<QvAddStatusAction>();
  action->addedstatus = BattleViewEnum::StatusEnum::ReceiveDamageDecrease;
  action->castTime = AdditionCastTime::None;
  skill->m_DmgResistStatus = action;
  auto mythos = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mythos>();
  mythos->mythosId = "SN000202";
  Wearer()->equippedMythos->mythosData = mythos;
  skill->SkillSetup(Wearer(), "SN000202", 0);
  // The buff is handed out at the battle's start, which is called directly here: the wearer and
  // the visible ally get one status each, the stealthed ally none.
  skill->OnBattleStart();
  using StatusEnum = BattleViewEnum::StatusEnum;
  EXPECT_EQ(Wearer()->GetStatuses(StatusEnum::ReceiveDamageDecrease).size(), 1u);
  EXPECT_EQ(seen->GetStatuses(StatusEnum::ReceiveDamageDecrease).size(), 1u);
  EXPECT_TRUE(hidden->GetStatuses(StatusEnum::ReceiveDamageDecrease).empty());
}

}  // namespace
}  // namespace battle_test
