// The kits whose rules show on the field, each in a whole battle of the battle runner (the engine, the
// shipped tables and templates, gear, mythos and potentials on the player's side): 028 blocks and counters,
// 049's dog mirrors it, 055 changes form after each attack, 158's shadow defends, and the boss 999 shields
// itself from its rage damage, takes over its allies' damage while armoured and drops the shield effect
// when the armour breaks; each effect leaves with its owner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <cstdlib>

#include "battle/characters/char_028/char_028.h"
#include "battle/characters/char_049/char_049.h"
#include "battle/characters/char_158/char_158.h"
#include "battle/characters/char_999/char_999.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/director/BattleRunner.h"
#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace {

using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;
using StatusEnum = BattleViewEnum::StatusEnum;
using VfxGroup = BattleViewEnum::VfxGroup;
using Pick = BattleRunner::Pick;

class RunnerBattleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(engine::Assets::DefaultFolder(), &error)) << error;
  }
  static void TearDownTestSuite() {
    engine::Assets::Main().Unmount();
    engine::Template::ForgetAll();
  }

  // Plays one whole battle of these lines; `watch` sees the director after every frame. The battle must end
  // without a logged error.
  BattleRunner::Result Fight(uint64_t seed, std::vector<Pick> player, std::vector<std::vector<Pick>> waves,
                             std::function<void(BattleManager&)> watch) {
    engine::LogCapture log;
    BattleRunner runner(seed, 0, 1, true);
    runner.FixLines(std::move(player), std::move(waves));
    runner.onFrame = std::move(watch);
    BattleRunner::Result result = runner.Play(1800);
    EXPECT_TRUE(result.ended) << "the battle ends";
    for (const auto& record : log.Records()) EXPECT_NE(record.level, engine::LogLevel::Error) << record.text;
    return result;
  }

  static CharacterUnitBase* At(BattleManager& director, bool playerSide, int slot) {
    TeamController* side = playerSide ? director.playerTeam.Get() : director.enemyTeam.Get();
    return side ? side->UnitAt(slot) : nullptr;
  }

  // Whether a kit's unit, alone on its side or among the enemies, holds the given status in the first round.
  bool HeldInTheFirstRound(const char* id, StatusEnum status, bool enemySide, bool& looked);

  // The hits recorded since the last call, for a watcher that looks at each hit once.
  struct NewHits {
    size_t seen = 0;
    template <class F>
    void Each(BattleManager& director, F&& look) {
      for (; seen < director.battleRecord.size(); ++seen) look(*director.battleRecord[seen]);
    }
  };
};

// The rank and file of the enemy side, three abreast.
std::vector<Pick> Rank(int level = 5) {
  return {{"Char_37", 0, level}, {"Char_38", 1, level}, {"Char_40", 2, level}};
}

bool RunnerBattleTest::HeldInTheFirstRound(const char* id, StatusEnum status, bool enemySide, bool& looked) {
  std::vector<Pick> kit = {{id, 1, 3}};
  std::vector<Pick> others = Rank(1);
  bool held = false;
  looked = false;
  Fight(7, enemySide ? others : kit, {enemySide ? kit : others}, [&](BattleManager& director) {
    CharacterUnitBase* unit = At(director, !enemySide, 1);
    if (looked || !unit || director.roundCount < 1) return;
    looked = true;
    held = kit::Holds(unit, status);
  });
  return held;
}

TEST_F(RunnerBattleTest, TwentyEightBlocksAndCountersTheAttackerAndItsNeighbours) {
  int blockedRounds = 0, counterHits = 0, countersOnAttackerLine = 0;
  bool blocking = false;
  NewHits hits;
  int lastAttackerPos = -1;
  Fight(28, {{"Char_28", 1, 7}, {"Char_5", 3, 7}}, {Rank(), Rank()}, [&](BattleManager& director) {
    CharacterUnitBase* guard = At(director, true, 1);
    if (!guard) return;
    const bool holds = kit::Holds(guard, StatusEnum::Block);
    if (holds && !blocking) ++blockedRounds;
    blocking = holds;
    hits.Each(director, [&](const QvDamageData& hit) {
      const QvSkill* skill = hit.skill.Get();
      const CharacterUnitBase* from = hit.atkSrc.Get();
      const CharacterUnitBase* to = hit.target.Get();
      if (!skill || !from || !to) return;
      if (kit::SameUnit(to, guard) && !from->IsSelfTeam()) lastAttackerPos = from->teamPos;
      if (kit::SameUnit(from, guard) && skill->skillType == SkillType::ExtraAction1) {
        ++counterHits;
        if (std::abs(to->teamPos - lastAttackerPos) <= 1) ++countersOnAttackerLine;
      }
    });
  });
  EXPECT_GT(blockedRounds, 0) << "its armour puts Block on it at a round start";
  EXPECT_GT(counterHits, 0) << "an enemy attack on it while it blocks is countered";
  EXPECT_EQ(countersOnAttackerLine, counterHits) << "the counter strikes the attacker and the units beside it";
}

TEST_F(RunnerBattleTest, FortyNinesDogMirrorsItsEveryAnimationAndLeavesWhenItFalls) {
  std::string lastPlayed, nameAtDeath;
  int mirrored = 0, missed = 0, afterDeath = 0;
  bool listening = false, dogLeft = false, ownerFell = false;
  char_049_dog* dog = nullptr;
  Fight(49, {{"Char_49", 1, 1}}, {{{"Char_999", 1, 7}, {"Char_37", 0, 7}, {"Char_38", 2, 7}}},
        [&](BattleManager& director) {
          CharacterUnitBase* owner = At(director, true, 1);
          if (!owner) return;
          if (!listening) {
            owner->OnPlayAnimation.Add(engine::Detached([&](std::string name, bool) { lastPlayed = name; }));
            listening = true;
          }
          auto* core = dynamic_cast<char_049_corePassive*>(owner->GetPassiveSkill(SkillType::CorePassive));
          if (core && core->dog) dog = core->dog.Get();
          if (!dog || !dog->skl_anime) return;
          const engine::SkeletonAnimation* figure = dog->skl_anime.Get();
          const std::string current = figure->Current() ? figure->Current()->Name() : "";
          // From the owner's death steps on (its core passive dismisses the dog there); between its fall to
          // 0 HP and those steps a queued animation of the owner may still start and be repeated.
          if (owner->DeathHandled()) {
            if (!ownerFell) nameAtDeath = current;
            ownerFell = true;
            dogLeft = !dog->GetNode()->ActiveInHierarchy();
            if (current != nameAtDeath) ++afterDeath;
            return;
          }
          if (lastPlayed.empty() || !figure->HasAnimation("dog_" + lastPlayed)) return;
          const bool same = current == "dog_" + lastPlayed;
          ++(same ? mirrored : missed);
          lastPlayed.clear();
        });
  ASSERT_NE(dog, nullptr) << "the dog came at the kit's set-up";
  EXPECT_GT(mirrored, 5) << "it plays the dog_ animation of each of its master's";
  EXPECT_EQ(missed, 0);
  ASSERT_TRUE(ownerFell) << "three strong enemies bring 49 down";
  EXPECT_TRUE(dogLeft) << "the dog leaves with its master";
  EXPECT_EQ(afterDeath, 0);
}

TEST_F(RunnerBattleTest, FiftyFiveChangesFormAfterEachBasicAttack) {
  int attacks = 0, switches = 0;
  bool wrongPair = false;
  VfxGroup last = VfxGroup::Default;
  NewHits hits;
  const QvSkill* lastCast = nullptr;
  Fight(55, {{"Char_55", 1, 3}}, {Rank(3)}, [&](BattleManager& director) {
    CharacterUnitBase* unit = At(director, true, 1);
    if (!unit) return;
    hits.Each(director, [&](const QvDamageData& hit) {
      if (kit::SameUnit(hit.atkSrc.Get(), unit) && hit.skill && hit.skill->skillType == SkillType::BasicAttack &&
          hit.skill.Get() != lastCast)
        ++attacks;
      lastCast = hit.skill.Get();
    });
    if (unit->vfxGroup != last) {
      ++switches;
      last = unit->vfxGroup;
      wrongPair |= unit->vfxGroup != unit->reactVFXGroup ||
                   (unit->vfxGroup != VfxGroup::B && unit->vfxGroup != VfxGroup::Default);
    }
  });
  EXPECT_GE(switches, 2) << "to form B and back";
  EXPECT_GE(switches, attacks - 1) << "one switch for each basic attack (the last may end the battle)";
  EXPECT_LE(switches, attacks);
  EXPECT_FALSE(wrongPair) << "both groups switch together, between Default and B";
}

TEST_F(RunnerBattleTest, OneFiftyEightsShadowDefendsAgainstSlowerAttackersAndLeavesWithIt) {
  int defences = 0;
  bool wasDefending = false, ownerFell = false, shadowLeft = false, sortedOverOwner = true;
  Fight(158, {{"Char_158", 1, 1}}, {{{"Char_999", 1, 7}, {"Char_37", 0, 7}, {"Char_38", 2, 7}}},
        [&](BattleManager& director) {
          CharacterUnitBase* owner = At(director, true, 1);
          if (!owner) return;
          auto* core = dynamic_cast<char_158_corePassive*>(owner->GetPassiveSkill(SkillType::CorePassive));
          engine::Node* shadow = core ? core->SpawnedShadowObject.Get() : nullptr;
          auto* control = shadow ? shadow->GetComponent<VFX_158_DefendShadowController>() : nullptr;
          if (!control || !control->skl_anime) return;
          if (owner->IsDead()) {
            ownerFell = true;
            shadowLeft = !shadow->ActiveInHierarchy();
            return;
          }
          const engine::SkeletonAnimation* figure = control->skl_anime.Get();
          const bool defending =
              figure->Current() && figure->Current()->Name() == "defendB" && !figure->Current()->IsComplete();
          if (defending && !wasDefending) ++defences;
          // While it defends its sorting group stands on its owner's layer, one order in front.
          if (const engine::ui::SortingGroup* group = control->sortingGp.Get(); defending && group)
            sortedOverOwner &=
                group->sortingLayer == UnitLayerName(owner) && group->sortingOrder == owner->SortOrder() + 1;
          wasDefending = defending;
        });
  EXPECT_GT(defences, 0) << "a slower attacker's hit brings the shadow in front of it";
  EXPECT_TRUE(sortedOverOwner);
  ASSERT_TRUE(ownerFell);
  EXPECT_TRUE(shadowLeft) << "the shadow leaves with its owner";
}

TEST_F(RunnerBattleTest, TheBossShieldsItselfTakesOverItsAlliesDamageAndDropsTheShieldWhenTheArmourBreaks) {
  bool shieldedByRage = false, effectOpened = false, effectClosedOnBreak = false, effectClosedAtDeath = true;
  int transfers = 0;
  float armourBefore = 0;
  bool effectWasOpen = false;
  NewHits hits;
  // A modest side that lasts long enough for the boss's rage bar to fill.
  Fight(999, {{"Char_37", 0, 1}, {"Char_38", 1, 1}, {"Char_40", 2, 1}, {"Char_5", 4, 1}},
        {{{"Char_999", 1, 7}, {"Char_37", 0, 7}, {"Char_38", 2, 7}}}, [&](BattleManager& director) {
          CharacterUnitBase* boss = At(director, false, 1);
          if (!boss) return;
          auto* rage = dynamic_cast<char_999_Rage*>(boss->GetActiveSkill(SkillType::Rage));
          char_999_Shield* shield = rage ? rage->shield.Get() : nullptr;
          hits.Each(director, [&](const QvDamageData& hit) {
            if (hit.recordDisplayName == "999 Transfer Damage" && kit::SameUnit(hit.target.Get(), boss)) ++transfers;
          });
          const float armour = boss->armor();
          if (armour > armourBefore && kit::Holds(boss, StatusEnum::Shield)) shieldedByRage = true;
          if (shield) {
            const bool open = shield->shieldEnabled && shield->skl_anime && shield->skl_anime->GetNode()->ActiveSelf();
            effectOpened |= open;
            if (effectWasOpen && armourBefore > 0 && armour <= 0 && !shield->shieldEnabled && shield->dissmissed)
              effectClosedOnBreak = true;
            if (boss->IsDead() && shield->shieldEnabled) effectClosedAtDeath = false;
            effectWasOpen = shield->shieldEnabled;
          }
          armourBefore = armour;
        });
  EXPECT_TRUE(shieldedByRage) << "its rage turns the damage it dealt into a shield";
  EXPECT_TRUE(effectOpened) << "the shield effect opens round it";
  EXPECT_GT(transfers, 0) << "while armoured it takes over part of its allies' damage and suffers it itself";
  EXPECT_TRUE(effectClosedOnBreak) << "the shield effect closes when the armour breaks";
  EXPECT_TRUE(effectClosedAtDeath);
}

struct Opening {
  const char* id;
  StatusEnum status;
};

// Statuses a kit gives its owner as the battle opens reach an enemy too, which is not yet on the field when
// the battle starts: it gets them at the first wave start it hears, once.
TEST_F(RunnerBattleTest, OpeningStatusesReachTheEnemySideAtItsFirstWave) {
  for (const Opening& opening :
       {Opening{"Char_100028", StatusEnum::ImmuneCrowControl}, Opening{"Char_100158", StatusEnum::ImmuneCrowControl},
        Opening{"Char_200158", StatusEnum::ImmuneCrowControl}}) {
    for (const bool enemySide : {false, true}) {
      SCOPED_TRACE(std::string(opening.id) + (enemySide ? " as an enemy" : " as the player's"));
      bool looked = false;
      const bool held = HeldInTheFirstRound(opening.id, opening.status, enemySide, looked);
      EXPECT_TRUE(looked);
      EXPECT_TRUE(held) << "it holds its opening status in the first round";
    }
  }
}

// The openings of 028's fourth passive, 039's third and 100106's second come at the battle's start only: on the
// player's side the unit holds its status in the first round, an enemy one, not yet on the field then, never does.
TEST_F(RunnerBattleTest, OwnOpeningStatusesComeAtTheBattlesStartOnly) {
  for (const Opening& opening :
       {Opening{"Char_28", StatusEnum::ImmuneCrowControl}, Opening{"Char_39", StatusEnum::TitanChaos},
        Opening{"Char_100106", StatusEnum::AttackIncrease}}) {
    for (const bool enemySide : {false, true}) {
      SCOPED_TRACE(std::string(opening.id) + (enemySide ? " as an enemy" : " as the player's"));
      bool looked = false;
      const bool held = HeldInTheFirstRound(opening.id, opening.status, enemySide, looked);
      EXPECT_TRUE(looked);
      EXPECT_EQ(held, !enemySide);
    }
  }
}

// A skill's level sets its numbers from the first cast on, also for the kits that read their values as a cast
// begins: 034's and 036's basic attacks and 026's rage strike their first blow at the level's share.
TEST_F(RunnerBattleTest, TheFirstCastStrikesAtItsLevelsShare) {
  struct First {
    const char* id;
    SkillType slot;
    float levelSevenShare;  // the top of the roster's range, filed under level 6, which level 7 reads
  };
  for (const First& first : {First{"Char_34", SkillType::BasicAttack, 1.35f},
                             First{"Char_36", SkillType::BasicAttack, 1.2f}, First{"Char_26", SkillType::Rage, 3.0f}}) {
    SCOPED_TRACE(first.id);
    float share = -1;
    NewHits hits;
    Fight(3, {{first.id, 1, 7}, {"Char_5", 4, 7}}, {Rank(5), Rank(5)}, [&](BattleManager& director) {
      CharacterUnitBase* unit = At(director, true, 1);
      if (!unit || share >= 0) return;
      hits.Each(director, [&](const QvDamageData& hit) {
        if (share < 0 && kit::SameUnit(hit.atkSrc.Get(), unit) && hit.skill && hit.skill->skillType == first.slot)
          share = hit.originDamage / unit->GetAttack();
      });
    });
    ASSERT_GE(share, 0) << "the skill was cast";
    EXPECT_NEAR(share, first.levelSevenShare, 0.02f);
  }
}

// 124's affiliation gives its named teammate 300 rage as the battle opens; an enemy pair, not yet on the field then,
// gets none.
TEST_F(RunnerBattleTest, TwentyFoursComradeStartsWithRageAtTheBattlesStartOnly) {
  for (const bool enemySide : {false, true}) {
    SCOPED_TRACE(enemySide ? "as enemies" : "as the player's");
    std::vector<Pick> pair = {{"Char_124", 1, 3}, {"Char_6", 0, 3}};
    float rage = -1;
    Fight(11, enemySide ? Rank(1) : pair, {enemySide ? pair : Rank(1)}, [&](BattleManager& director) {
      CharacterUnitBase* comrade = At(director, !enemySide, 0);
      if (rage < 0 && comrade && director.roundCount >= 1) rage = comrade->rageValue();
    });
    ASSERT_GE(rage, 0);
    if (enemySide) {
      EXPECT_LT(rage, 300);
    } else {
      EXPECT_GE(rage, 300) << "Dace Ruin opens the first round with the rage";
    }
  }
}

// Every shipped kit fights a whole battle of the runner on each side, the player's with gear, a mythos and
// every potential: it ends, and nothing is logged as an error.
TEST_F(RunnerBattleTest, EveryKitFightsAWholeBattleOnEitherSide) {
  BattleRunner census(1, 0, 1, true);
  census.Play(0);
  const std::vector<std::string> kits = census.KitCharacters();
  ASSERT_GE(kits.size(), 58u) << "every character with a template fights, 100071 without a basic attack too";
  for (const std::string& id : kits) {
    for (const bool enemySide : {false, true}) {
      SCOPED_TRACE(id + (enemySide ? " as an enemy" : " as the player's"));
      std::vector<Pick> kit = {{id, 1, 4}, {id, 4, 4}};
      const BattleRunner::Result result = Fight(5, enemySide ? Rank(3) : kit, {enemySide ? kit : Rank(3)}, nullptr);
      EXPECT_GT(result.rounds, 0);
    }
  }
}

}  // namespace
