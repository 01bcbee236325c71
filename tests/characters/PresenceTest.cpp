// The kits whose presence changes with their owner: 055's two forms, 158's shadow and Dodge, 017's shared
// HP and 018's brood, and the boss's shield effect; each leaves with its owner.
#include "KitBattle.h"
#include "battle/characters/char_017/char_017.h"
#include "battle/characters/char_018/char_018.h"
#include "battle/characters/char_158/char_158.h"
#include "battle/characters/char_999/char_999.h"

namespace kit_test {
namespace {

// Each test builds a real battle round one kit, then either steps it until a state appears or
// calls the kit's hooks directly, and checks what the kit left on its owner.
class PresenceTest : public KitBattle {
 protected:
  // The kit under test stands in player slot 1 with speed 100, between an enemy slower than it by
  // default (90, speed 10, slot 0) and one faster (91, speed 300, slot 1). Allies are copies of
  // the same kit from slot 3 up, so allies = 2 fills slots 3 and 4.
  void Build(int number, std::vector<SkillType> slots, std::map<SkillType, KitValues> values = {}, int allies = 0,
             float enemySpeed = 10) {
    MakeKitBattle();
    KitCharacter(number, 10000, 100, 0, 100, slots, values);
    Character(90, 100000, 10, 0, enemySpeed);
    Character(91, 100000, 10, 0, 300);
    std::vector<std::pair<std::shared_ptr<Data::CharacterBaseData>, int>> mine{{Enemy(number), 1}};
    for (int i = 0; i < allies; ++i) mine.push_back({Enemy(number), 3 + i});
    SetUpBattle(Side(mine), {Side({{Enemy(90), 0}, {Enemy(91), 1}})});
    director->InitNewGame();
    // The enemy side is not taken as present straight after InitNewGame, so the battle is stepped
    // until its slot 1 is filled; only then are the unit pointers read.
    ASSERT_TRUE(StepUntil([&] { return Unit(director->enemyTeam.Get(), 1) != nullptr; }));
    hero = Unit(director->playerTeam.Get(), 1);
    foe = Unit(director->enemyTeam.Get(), 0);
  }
  // Both are null until Build has run to its end.
  CharacterUnitBase* hero = nullptr;
  CharacterUnitBase* foe = nullptr;
};

TEST_F(PresenceTest, FiftyFiveChangesFormAfterEachBasicAttack) {
  Build(55, {SkillType::BasicAttack}, {{SkillType::BasicAttack, {.all = {1}, .byLevel = {}}}});
  using Group = BattleViewEnum::VfxGroup;
  ASSERT_TRUE(StepUntil([&] { return hero->vfxGroup == Group::B; }, 20)) << "the first attack takes it to form B";
  EXPECT_EQ(hero->reactVFXGroup, Group::B);
  ASSERT_TRUE(StepUntil([&] { return hero->vfxGroup == Group::Default; }, 30)) << "the next takes it back";
  EXPECT_EQ(hero->reactVFXGroup, Group::Default);
}

TEST_F(PresenceTest, OneFiftyEightsShadowDefendsAgainstASlowerAttackerAndLeavesWithIt) {
  // This must be registered before Build: the passive has already spawned its shadow when Build
  // returns, and the controller is looked up on that object.
  effectParts["VFX/BattleVFX/VFX_158_DefendShadow.prefab"] = [](engine::Node* node) {
    node->AddComponent<VFX_158_DefendShadowController>();
  };
  Build(158, {SkillType::BasicAttack, SkillType::CorePassive},
        {{SkillType::CorePassive, {.all = {0.5f}, .byLevel = {}}}});
  auto* core = Script<char_158_corePassive>(hero, SkillType::CorePassive);
  ASSERT_TRUE(core->SpawnedShadowObject);
  auto* shadow = core->SpawnedShadowObject->GetComponent<VFX_158_DefendShadowController>();
  EXPECT_EQ(shadow->owner.Get(), hero);
  Hit(foe, hero, 100);
  EXPECT_TRUE(shadow->shouldPlay);
  EXPECT_TRUE(kit::Holds(hero, StatusEnum::Dodge));
  // Both traces of the first hit are wiped, so the checks after the second hit can only see what
  // that hit caused.
  hero->RemoveAllStatus(StatusEnum::Dodge);
  shadow->shouldPlay = false;
  Hit(Unit(director->enemyTeam.Get(), 1), hero, 100);
  EXPECT_FALSE(shadow->shouldPlay) << "a faster attacker is not met";
  EXPECT_FALSE(kit::Holds(hero, StatusEnum::Dodge));
  // A million damage against 10000 HP is there to fell the owner.
  Hit(foe, hero, 1e6);
  EXPECT_FALSE(core->SpawnedShadowObject->ActiveSelf()) << "the shadow leaves with its owner";
}

TEST_F(PresenceTest, TheBroodSharesItsHpAtEveryRoundEnd) {
  Build(17, {SkillType::BasicAttack, SkillType::CorePassive}, {}, 1);
  CharacterUnitBase* twin = Unit(director->playerTeam.Get(), 3);
  hero->SetCurrentHP(10000, false);
  twin->SetCurrentHP(5000, false);
  // One call on one twin's passive must level both: (10000 + 5000) / 2 = 7500 each.
  Script<char_017_CorePassive>(hero, SkillType::CorePassive)->OnEndRound();
  EXPECT_FLOAT_EQ(hero->hp(), 7500);
  EXPECT_FLOAT_EQ(twin->hp(), 7500);
}

TEST_F(PresenceTest, EighteenSummonsItsBroodIntoFreeFrontSlotsAndDevoursIt) {
  Build(18, {SkillType::BasicAttack, SkillType::CorePassive, SkillType::ExtraAction1, SkillType::SoulSkill},
        {{SkillType::CorePassive, {.all = {2, 2}, .byLevel = {}}},
         {SkillType::SoulSkill, {.all = {0.5f, 2, 0.1f}, .byLevel = {}}}});
  Character(17, 2000, 30, 0, 90, {{SkillType::BasicAttack}, {SkillType::CorePassive}});
  Ulmar::Korvex::StaticData::TitleDataTexts tables;
  // The table is a JSON array with the single entry for 017, which has to be registered first
  // because statics.at throws on a missing key.
  tables.insert_or_assign(PC::TitleDataType::CharacterStatic, "[" + engine::ToJson(*statics.at("Char_17")) + "]");
  pool->SetTitleData(tables);
  // Counts living 017s in slots 0 and 2, the front places beside the owner in slot 1. An empty
  // slot and a dead unit both count as none, so 0 means devoured however the unit goes.
  auto brood = [&] {
    int count = 0;
    for (int slot : {0, 2}) {
      CharacterUnitBase* unit = Unit(director->playerTeam.Get(), slot);
      count += unit && unit->NumberID() == 17 && !unit->IsDead() ? 1 : 0;
    }
    return count;
  };
  ASSERT_TRUE(StepUntil([&] { return brood() == 2; }, 120)) << "two 017s at its turn in round 2";
  EXPECT_GE(director->roundCount, 2);
  auto* soul = Script<char_018_soulSkill>(hero, SkillType::SoulSkill);
  // Only the cost is granted here; the cast itself is left to the stepped battle.
  hero->AddSoulValue(soul->cost);
  ASSERT_TRUE(StepUntil([&] { return brood() == 0; }, 60)) << "the soul skill devours them";
  EXPECT_TRUE(kit::Holds(hero, StatusEnum::FinalDmgIncrease));
}

TEST_F(PresenceTest, TheBossLosesItsShieldEffectWhenItsArmourBreaks) {
  Build(999, {SkillType::BasicAttack, SkillType::Rage});
  // The effect is attached by hand and bound to its owner before any event reaches it.
  engine::Node* node = hero->GetNode()->AddChild("Shield");
  auto* shield = node->AddComponent<char_999_Shield>();
  shield->ShieldSetUp(hero);
  auto* rage = hero->GetActiveSkill(SkillType::Rage);
  auto* attack = dynamic_cast<QvAttackSkill*>(rage);
  ASSERT_NE(attack, nullptr);
  // The name is set before OnAttackEnd, which is handed this same attack directly instead of after
  // a played cast.
  attack->animName = "skill3";
  shield->OnAttackEnd(attack);
  EXPECT_TRUE(shield->shieldEnabled) << "its rage cast opens the shield";
  GiveShield(hero, 500);
  EXPECT_TRUE(shield->shieldEnabled);
  // The blow of 10000 is twenty times the 500 shield, so the armour ends at 0, while the shield
  // gained just before had to leave the effect open.
  Hit(foe, hero, 10000, false, foe->GetActiveSkill(SkillType::BasicAttack));
  EXPECT_FLOAT_EQ(hero->armor(), 0);
  EXPECT_TRUE(shield->dissmissed) << "the armour broke";
  EXPECT_FALSE(shield->shieldEnabled);
}

}  // namespace
}  // namespace kit_test
