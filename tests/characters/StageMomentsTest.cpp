// The kits' last stands, Gut, curse burst, brood and damage transfer in battles of shipped stages, as the game
// launches them: the starting player with a line of its own characters (as `korvex-drive run --team` makes
// it: the first team, without gear) against the stage's enemies on auto, from a fixed seed. The journeys
// kit-gut-last-gate, kit-fire-and-last-stand, kit-last-stands and kit-brood-devour play the same stages,
// lines and seeds on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BattleWatch.h"
#include "ChapterBattle.h"
#include "battle/characters/char_004/char_004.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/director/BattleRunner.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvDamageData.h"
#include "platform/base/Log.h"

namespace kit_test {
namespace {

using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;
using StatusEnum = BattleViewEnum::StatusEnum;
using Who = BattleWatch::Who;

// What the watcher saw of one battle: the bus records of `BattleWatch`, copied out before the battle goes,
// and what it saw itself after every frame.
struct Seen {
  std::vector<BattleWatch::Cast> casts;
  std::vector<BattleWatch::Fall> falls;
  std::vector<BattleWatch::StatusAdded> statuses;
  std::vector<BattleWatch::HealDone> heals;
  std::vector<BattleWatch::HitDone> hits;
  int Deaths(const Who& unit) const {
    return static_cast<int>(
        std::count_if(falls.begin(), falls.end(), [&](const auto& fall) { return fall.death && fall.unit == unit; }));
  }
  BattleRunner::Result result;
  std::set<int> heldAtZeroHp;  // characters seen at 0 HP with their death held back
  int transfers = 0;           // "999 Transfer Damage" records: damage the boss took over and suffered itself
  float healShareOfFour = 0;   // 004's Gut heal share, as its passive read it
  // The HP of the player's 017 units at each round's start, when two or more stand.
  std::vector<std::vector<float>> broodHpAtRoundStart;
  // Units brought to 0 HP by a hit whose attacker had already fallen (a poison or burn outliving its caster).
  std::vector<Who> killedByTheFallen;
  int hitsOnTheFallen = 0;  // records made on a unit that had died in an earlier frame
  // How far each player character's figure went from its slot, and how many times a living unit stood away
  // from its slot as a round began.
  std::map<int, float> farthestFromSlot;
  int awayAtRoundStart = 0;
};

class StageMomentsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(engine::Assets::DefaultFolder(), &error)) << error;
  }
  static void TearDownTestSuite() {
    engine::Assets::Main().Unmount();
    engine::Template::ForgetAll();
  }

  // The starting player `name` whose first team is `line` ("Char_3:1,Char_20:4") without gear.
  static std::string Starting(const std::string& name, const std::string& line) {
    PlayerData data = engine::FromJson<PlayerData>(ReadPacked("players/" + name + ".json"));
    std::vector<Ulmar::Korvex::PlayfabPlayer::Team::Formation> formation;
    std::istringstream entries(line);
    for (std::string entry; std::getline(entries, entry, ',');) {
      const size_t colon = entry.find(':');
      formation.emplace_back(entry.substr(0, colon), std::atoi(entry.c_str() + colon + 1));
    }
    for (auto& team : *data.team) {
      if (team->teamId != "0") continue;
      team->formation = formation;
      team->equippedGearList.clear();
    }
    return engine::ToJson(data);
  }

  // Plays the stage to its end; nothing may be logged as an error.
  Seen Play(const std::string& player, const std::string& line, const std::string& stage, int seed) {
    Seen seen;
    engine::LogCapture log;
    BattleRunner runner(0);
    size_t records = 0;
    int round = -1;
    std::set<std::string> fallen;  // the units dead by the end of the last frame
    size_t hitsSeen = 0;
    BattleWatch* watch = nullptr;
    runner.onFrame = [&](BattleManager& director) {
      if (!watch) {
        watch = director.GetNode()->AddChild("Watch")->AddComponent<BattleWatch>();
        watch->Watch(&director);
      }
      if (watch->casts.size() != seen.casts.size()) seen.casts = watch->casts;
      if (watch->falls.size() != seen.falls.size()) seen.falls = watch->falls;
      if (watch->statuses.size() != seen.statuses.size()) seen.statuses = watch->statuses;
      if (watch->heals.size() != seen.heals.size()) seen.heals = watch->heals;
      if (watch->hits.size() != seen.hits.size()) seen.hits = watch->hits;
      const UnitList units = director.GetAllCharacters(false);
      for (const auto& slot : units) {
        if (!slot || !slot->IsSelfTeam()) continue;
        float& farthest = seen.farthestFromSlot[slot->NumberID()];
        farthest = std::max(farthest, glm::length(slot->node().localPosition));
      }
      if (director.roundCount != round) {
        round = director.roundCount;
        for (const auto& slot : units) {
          if (slot && !slot->IsHpZero() && glm::length(slot->node().localPosition) > 0.01f) ++seen.awayAtRoundStart;
        }
        std::vector<float> brood;
        for (const auto& unit : units) {
          if (unit && unit->IsSelfTeam() && unit->NumberID() == 17 && !unit->IsHpZero()) brood.push_back(unit->hp());
        }
        if (brood.size() >= 2) seen.broodHpAtRoundStart.push_back(brood);
      }
      for (const auto& slot : units) {
        const CharacterUnitBase* unit = slot.Get();
        if (!unit) continue;
        if (unit->IsHpZero() && unit->DieDelay()) seen.heldAtZeroHp.insert(unit->NumberID());
        if (auto* gut = const_cast<CharacterUnitBase*>(unit)->GetPassiveSkill<char_004_passive4>())
          seen.healShareOfFour = gut->healMaxHp;
      }
      for (; records < director.battleRecord.size(); ++records) {
        const QvDamageData& hit = *director.battleRecord[records];
        const CharacterUnitBase* boss = hit.target.Get();
        if (hit.recordDisplayName == "999 Transfer Damage" && boss && boss->NumberID() == 999 && hit.transferDamage > 0)
          ++seen.transfers;
        if (boss && fallen.contains(boss->characterBattleId)) ++seen.hitsOnTheFallen;
      }
      for (; hitsSeen < watch->hits.size(); ++hitsSeen) {
        const BattleWatch::HitDone& hit = watch->hits[hitsSeen];
        if (hit.attackerFallen && hit.hpAfter <= 0) seen.killedByTheFallen.push_back(hit.target);
      }
      for (const auto& fall : watch->falls) {
        if (fall.death) fallen.insert(fall.unit.id);
      }
    };
    seen.result = runner.PlayStage(Starting(player, line), "0", stage, seed);
    EXPECT_TRUE(seen.result.ended) << stage << " ends";
    for (const auto& record : log.Records()) EXPECT_NE(record.level, engine::LogLevel::Error) << record.text;
    return seen;
  }

  static Who Player(const Seen& seen, int number) {
    for (const auto& cast : seen.casts) {
      if (cast.caster.playerSide && cast.caster.number == number) return cast.caster;
    }
    return {};
  }

  // The unit cast that slot while at 0 HP, and died once.
  static bool LastCastThenDeath(const Seen& seen, const Who& unit, SkillType slot) {
    const auto& casts = seen.casts;
    const bool cast = std::any_of(casts.begin(), casts.end(), [&](const BattleWatch::Cast& c) {
      return c.caster == unit && c.slot == slot && c.casterAtZeroHp;
    });
    return cast && seen.Deaths(unit) == 1;
  }
};

// The Last Gate's strikers bring a lone 004 down in the first round, while its Gut holds: the blow leaves it
// at 1 HP, it is healed for its passive's share of its maximum HP, and the next killing blow is its death.
TEST_F(StageMomentsTest, AtTheLastGateFourSurvivesOneKillingBlowAtOneHpAndIsHealed) {
  const Seen seen = Play("ungrown", "Char_4:1", "LG00001", 1);
  ASSERT_FALSE(seen.casts.empty());
  const Who four = Player(seen, 4);
  const auto& hits = seen.hits;
  const auto saved = std::find_if(hits.begin(), hits.end(), [&](const BattleWatch::HitDone& hit) {
    return hit.target == four && hit.hpAfter > 0 && hit.hpAfter <= 1.001f;
  });
  ASSERT_NE(saved, hits.end()) << "a killing blow left it at 1 HP";
  ASSERT_GT(seen.healShareOfFour, 0);
  const auto& heals = seen.heals;
  const bool healed = std::any_of(heals.begin(), heals.end(), [&](const BattleWatch::HealDone& heal) {
    return heal.caster == four && heal.target == four &&
           std::abs(heal.amount - heal.targetMaxHp * seen.healShareOfFour) < 1;
  });
  EXPECT_TRUE(healed) << "then healed itself for " << seen.healShareOfFour << " of its maximum HP";
  // The last unit of a side is struck down without a death of its own: the battle ends with it.
  EXPECT_TRUE(std::any_of(saved + 1, hits.end(), [&](const auto& hit) {
    return hit.target == four && hit.hpAfter <= 0;
  })) << "a later killing blow strikes it down";
  EXPECT_FALSE(seen.result.won);
}

// A fire line against the Hollow Colossus: 1 and 16 set the enemies alight; the Colossus, armoured by its
// rage, takes over part of its guards' damage while they stand; 16 turns Fireblight into a Fire Curse, and
// at 16's death the curse bursts for true damage; 20 makes its last cast at 0 HP and then dies.
TEST_F(StageMomentsTest, AFireLineBurnsAndCursesTheColossusWhichTakesOverItsGuardsDamage) {
  const Seen seen = Play("veteran", "Char_1:0,Char_28:1,Char_43:2,Char_20:3,Char_16:4", "MZ1423", 1);
  ASSERT_FALSE(seen.casts.empty());
  const Who one = Player(seen, 1), sixteen = Player(seen, 16), twenty = Player(seen, 20);
  const auto& statuses = seen.statuses;
  auto laid = [&](const Who& caster, StatusEnum kind) {
    return std::any_of(statuses.begin(), statuses.end(), [&](const BattleWatch::StatusAdded& s) {
      return s.caster == caster && s.kind == kind && !s.holder.playerSide;
    });
  };
  EXPECT_TRUE(laid(one, StatusEnum::Fireblight)) << "1 sets the enemies alight";
  EXPECT_TRUE(laid(sixteen, StatusEnum::Fireblight)) << "16 sets the enemies alight";
  ASSERT_TRUE(laid(sixteen, StatusEnum::FireCurse)) << "16's soul skill turned Fireblight into a Fire Curse";
  ASSERT_EQ(seen.Deaths(sixteen), 1);
  const auto& hits = seen.hits;
  EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](const BattleWatch::HitDone& hit) {
    return hit.attacker == sixteen && hit.trueDamage && hit.slot == SkillType::None && hit.dealt > 0 &&
           !hit.target.playerSide;
  })) << "its curse bursts for true damage when it dies";
  EXPECT_TRUE(seen.heldAtZeroHp.contains(20));
  EXPECT_TRUE(LastCastThenDeath(seen, twenty, SkillType::ExtraAction1)) << "20's last cast at 0 HP, then its death";
  EXPECT_GT(seen.transfers, 0) << "armoured, the Colossus took over part of its guards' damage and suffered it";
  EXPECT_TRUE(seen.result.won);
}

// 20 in front and 3 behind it, against the Colossus: each stays at 0 HP for its last cast, casts it and then
// dies, once.
TEST_F(StageMomentsTest, TwentyAndThreeMakeTheirLastCastsAtZeroHpAndThenFall) {
  const Seen seen = Play("veteran", "Char_20:1,Char_3:4", "MZ1423", 1);
  ASSERT_FALSE(seen.casts.empty());
  EXPECT_TRUE(seen.heldAtZeroHp.contains(20));
  EXPECT_TRUE(seen.heldAtZeroHp.contains(3));
  EXPECT_TRUE(LastCastThenDeath(seen, Player(seen, 20), SkillType::ExtraAction1));
  EXPECT_TRUE(LastCastThenDeath(seen, Player(seen, 3), SkillType::ExtraAction2));
  EXPECT_FALSE(seen.result.won);
}

// 018 alone in chapter 3's first stage: its brood hatches into the free front positions; the 017 units share
// their HP evenly at every round end, so they start each round level; its soul skill makes them cast and then
// devours them, both dying in that cast.
TEST_F(StageMomentsTest, EighteensBroodSharesItsHpAndIsDevouredBySoulSkill) {
  const Seen seen = Play("veteran", "Char_18:1", "M3101", 1);
  ASSERT_FALSE(seen.broodHpAtRoundStart.empty()) << "two or more glimmerkins stood at a round's start";
  for (const auto& brood : seen.broodHpAtRoundStart) {
    for (float hp : brood) EXPECT_NEAR(hp, brood.front(), 1) << "the brood's HP is shared evenly";
  }
  const Who eighteen = Player(seen, 18);
  const bool fed = std::any_of(seen.casts.begin(), seen.casts.end(), [&](const BattleWatch::Cast& cast) {
    return cast.caster == eighteen && cast.slot == SkillType::SoulSkill && cast.targets >= 2;
  });
  EXPECT_TRUE(fed) << "its soul skill takes the brood as its targets";
  const auto devoured = std::count_if(seen.falls.begin(), seen.falls.end(), [&](const BattleWatch::Fall& fall) {
    return fall.death && fall.unit.number == 17 && fall.unit.playerSide && fall.castingOwner == eighteen &&
           fall.castingSlot == SkillType::SoulSkill;
  });
  EXPECT_GE(devoured, 2) << "the brood dies in that cast";
  EXPECT_TRUE(seen.result.won);
}

// 029 in the Proving Yard's front line with 006 and 013: the blight drone and 029 poison each other, and at the
// sixth round's start the two poisons tick and kill them both, the second tick after its caster has died. A
// unit brought to 0 HP by a hit whose attacker is dead dies, once, and no later hit is aimed at it.
TEST_F(StageMomentsTest, AUnitKilledByAPoisonWhoseCasterFellDiesOnceAndIsNotStruckAgain) {
  const Seen seen = Play("veteran", "Char_29:0,Char_6:1,Char_13:4", "PY00001", 1);
  ASSERT_FALSE(seen.killedByTheFallen.empty()) << "a poison outlives its caster and kills";
  for (const Who& unit : seen.killedByTheFallen) EXPECT_EQ(seen.Deaths(unit), 1) << unit.id;
  EXPECT_EQ(seen.hitsOnTheFallen, 0);
}

// In the shade drill, 028 (a close fighter) jumps out to the unit its basic attack strikes and back, while
// 003, who heals and strikes from afar, never leaves her slot; every unit stands in its slot as a round begins.
TEST_F(StageMomentsTest, ACloseFighterJumpsToItsTargetAndBackWhileOthersKeepTheirSlots) {
  const Seen seen = Play("veteran", "Char_84:0,Char_28:1,Char_13:4,Char_3:5", "PY00002", 1);
  ASSERT_TRUE(seen.farthestFromSlot.contains(28));
  EXPECT_GT(seen.farthestFromSlot.at(28), 1.0f) << "it closes in on its target";
  EXPECT_LT(seen.farthestFromSlot.at(3), 0.01f);
  EXPECT_EQ(seen.awayAtRoundStart, 0);
  EXPECT_TRUE(seen.result.won);
}

}  // namespace
}  // namespace kit_test
