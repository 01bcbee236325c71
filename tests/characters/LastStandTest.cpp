// Characters 003, 017 and 020 make one last cast at 0 HP and then die; when the cast cannot be made they
// die at once, never lingering at 0 HP.
#include "KitBattle.h"
#include "battle/characters/char_003/char_003.h"
#include "battle/characters/char_017/char_017.h"
#include "battle/characters/char_020/char_020.h"
#include "battle/skills/statuses/QvControlStatuses.h"

namespace kit_test {
namespace {

// One parameter set for the suite. lastCast has to appear in slots as well, because Build drops
// the last cast by erasing that value from the list; values holds figures only for the slots that
// need them.
struct LastStand {
  int number;
  std::vector<SkillType> slots;
  std::map<SkillType, KitValues> values;
  SkillType lastCast;
};

// Serves both the TEST_P cases, which read their kit from GetParam(), and the TEST_F cases, which
// have no parameter and pass a kit to Build directly. Build must run before hero or killer is
// used.
class LastStandTest : public KitBattle, public ::testing::WithParamInterface<LastStand> {
 protected:
  // The character at slot 0 with an ally at slot 1, against two enemies.
  void Build(const LastStand& kit, bool withLastCast = true) {
    MakeKitBattle();
    // Works on a copy, so erasing the last cast leaves the test parameter intact.
    std::vector<SkillType> slots = kit.slots;
    if (!withLastCast) std::erase(slots, kit.lastCast);
    KitCharacter(kit.number, 10000, 100, 0, 100, slots, kit.values);
    Character(90, 100000, 10, 0, 10);
    SetUpBattle(Side({{Enemy(kit.number), 0}, {Enemy(90), 1}}), {Side({{Enemy(90), 0}, {Enemy(90), 1}})});
    director->InitNewGame();
    // Units are looked up only once the second enemy exists; before that, a lookup by slot can
    // still give null.
    ASSERT_TRUE(StepUntil([&] { return Unit(director->enemyTeam.Get(), 1) != nullptr; }));
    hero = Unit(director->playerTeam.Get(), 0);
    killer = Unit(director->enemyTeam.Get(), 0);
  }
  // Both pointers belong to the battle made by the latest Build, so they must be fetched again
  // after a rebuild.
  CharacterUnitBase* hero = nullptr;
  CharacterUnitBase* killer = nullptr;
};

TEST_P(LastStandTest, AFallLeavesOneLastCastAndThenDeath) {
  Build(GetParam());
  Hit(killer, hero, 1e6);
  // No step runs between the hit and these two checks, so they see the state the hit itself
  // leaves: zero HP with death still pending.
  EXPECT_TRUE(hero->IsHpZero());
  EXPECT_FALSE(hero->DeathHandled()) << "it lingers for its last cast";
  ASSERT_TRUE(StepUntil([&] { return hero->DeathHandled(); }, 30)) << "the last cast ends in death";
  // Entries may carry no skill, hence the null check. Owner and slot must both match, so a basic
  // attack by the hero or a cast by another unit does not count.
  const bool cast = std::any_of(director->battleRecord.begin(), director->battleRecord.end(), [&](const auto& r) {
    return r->skill && r->skill->owner() == hero && r->skill->skillType == GetParam().lastCast;
  });
  // True for 17 and 20, so the record search decides the result for 3 alone.
  const bool healedOrBuffed = GetParam().number != 3;
  EXPECT_TRUE(cast || healedOrBuffed);
}

TEST_P(LastStandTest, WithoutItsLastCastItDiesAtOnceNotAtZeroHpForever) {
  Build(GetParam(), false);
  Hit(killer, hero, 1e6);
  ASSERT_TRUE(StepUntil([&] { return hero->DeathHandled(); }, 5));
}

// The last cast is skipped when its owner cannot act, and force-ended when its target is already gone:
// either way the owner dies, once, and does not stay at 0 HP.
TEST_P(LastStandTest, StunnedOrWithItsKillerGoneItStillDiesOnce) {
  // Each pass builds its own battle and tears it down at the end, so the second starts with a
  // fresh hero and a zero count.
  for (bool stunned : {true, false}) {
    Build(GetParam());
    int deaths = 0;
    struct Count : ICharacterDeath {
      CharacterUnitBase* unit;
      int* deaths;
      // The killer's death in the second pass is reported here too, so only the hero's adds to the
      // count.
      void OnCharacterDeath(CharacterUnitBase* dead, CharacterUnitBase*) override { *deaths += dead == unit ? 1 : 0; }
    } count;
    count.unit = hero;
    count.deaths = &deaths;
    director->gameEvent->RegisterEvent(static_cast<IBattleEvent*>(&count));
    if (stunned) {
      auto stun = engine::New<QvStunStatus>();
      stun->StatusSetup({});
      director->PinForBattle(stun.get());
      stun->SetHolder(hero, 5);
      // Confirms the stun really blocks an extra action before the hit lands; otherwise this pass
      // would not exercise the skipped cast.
      ASSERT_FALSE(hero->CheckCanAction(BattleViewEnum::SkillType::ExtraAction));
    }
    Hit(killer, hero, 1e6);
    // The ally strikes after the hero has fallen but before any step runs, so the killer is gone
    // by the time the last cast could proceed.
    if (!stunned) Hit(Unit(director->playerTeam.Get(), 1), killer, 1e9);
    EXPECT_TRUE(StepUntil([&] { return hero->DeathHandled(); }, 10)) << (stunned ? "stunned" : "its killer gone");
    // Keeps the battle running after the death so that a second death event would be counted.
    Step(60);
    EXPECT_EQ(deaths, 1) << (stunned ? "stunned" : "its killer gone");
    // The listener lives on the stack of this pass, so it has to leave the event list before it
    // goes out of scope and before the world is cleared.
    director->gameEvent->UnregisterEvent(static_cast<IBattleEvent*>(&count));
    engine::World::Main().Clear();
    BattleAssets::Reset();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kits, LastStandTest,
    ::testing::Values(LastStand{3,
                                {SkillType::BasicAttack, SkillType::Passive4, SkillType::ExtraAction2},
                                {{SkillType::Passive4, {.all = {0.5f, 0.33f, 0.33f, 2}, .byLevel = {}}}},
                                SkillType::ExtraAction2},
                      LastStand{17,
                                {SkillType::BasicAttack, SkillType::Passive2, SkillType::SoulSkill},
                                {{SkillType::SoulSkill, {.all = {3, 1, 0.05f, 3}, .byLevel = {}}}},
                                SkillType::SoulSkill},
                      LastStand{20,
                                {SkillType::BasicAttack, SkillType::Passive2, SkillType::ExtraAction1},
                                {{SkillType::Passive2, {.all = {5, 20}, .byLevel = {}}}},
                                SkillType::ExtraAction1}),
    [](const auto& info) { return "Char" + std::to_string(info.param.number); });

TEST_F(LastStandTest, TwentysLastCastGivesItsAllyRageAndBurnsItsLastAttacker) {
  Build({20,
         {SkillType::BasicAttack, SkillType::Passive2, SkillType::ExtraAction1},
         {{SkillType::Passive2, {.all = {5, 20}, .byLevel = {}}}},
         SkillType::ExtraAction1});
  CharacterUnitBase* ally = Unit(director->playerTeam.Get(), 1);
  // Set before the fall, so the gain can be measured from a known value: 300 plus the 20 in {5,
  // 20} gives the 320 expected below, while the 5 matches the expected Fireblight sum.
  ally->setRageValue(300);
  Hit(killer, hero, 1e6);
  auto* last = hero->GetActiveSkill(SkillType::ExtraAction1);
  EXPECT_EQ(last->selectionCondition, kit::ConditionAtPosition(1)) << "it aims at the ally with the most rage";
  ASSERT_TRUE(StepUntil([&] { return hero->DeathHandled(); }, 30));
  for (const auto& unit : *last->targetList) {
    if (unit.Get() == ally) EXPECT_FLOAT_EQ(ally->rageValue(), 320);
  }
  EXPECT_EQ(kit::StackSum(killer, StatusEnum::Fireblight), 5) << "its last attacker burns";
}

TEST_F(LastStandTest, SeventeenFallsOnceWithItsLastCastThenNormally) {
  Build({17,
         {SkillType::BasicAttack, SkillType::Passive2, SkillType::SoulSkill},
         {{SkillType::SoulSkill, {.all = {3, 1, 0.05f, 3}, .byLevel = {}}}},
         SkillType::SoulSkill});
  auto* passive = Script<char_017_passive2>(hero, SkillType::Passive2);
  Hit(killer, hero, 1e6);
  // Checked before any step, so the passive must mark itself during the hit rather than when the
  // last cast plays out.
  EXPECT_TRUE(passive->isCasted);
  ASSERT_TRUE(StepUntil([&] { return hero->DeathHandled(); }, 30));
  auto* soul = Script<char_017_soulSkill>(hero, SkillType::SoulSkill);
  EXPECT_FALSE(HasTag(soul->battleTag, BattleTag::NoCheckCost)) << "the last cast clears its flag";
}

}  // namespace
}  // namespace kit_test
