// The Proving Yard (stage PY00001) played headless as the game sets it up, with the veteran's fighters: every
// shape of target hits the units it describes, taunt draws the enemy's blows, stealth keeps its holder out of
// them, a stunned unit loses its turn, the yard's poison goes on after its drone has fallen and can fell a
// fighter, and a unit at 0 HP is dead and never struck again.
#include <set>

#include "ChapterBattle.h"
#include "battle/characters/common/Kit.h"
#include "battle/engine/director/BattleRunner.h"
#include "battle/engine/side/TeamController.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "core/player/PlayerData.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Template.h"

namespace kit_test {
namespace {

using Rule = BattleViewEnum::TargetSelection;
using StatusEnum = BattleViewEnum::StatusEnum;
using Ulmar::Korvex::PlayfabPlayer::PlayerData;

// One cast as the hits show it: its skill and caster, the slots struck, and the player's units that stood
// (living, and whether stealthed) just before its first hit.
struct Cast {
  std::string skillId;
  Rule rule = Rule::None;
  bool enemyCaster = false;
  std::set<int> struck;
  std::set<int> standing, stealthed;
  int tauntedBy = -1;  // the slot of the unit whose taunt the caster held, or -1
};

struct Watched {
  std::vector<Cast> casts;
  // The player's basic attacks on the drillmaster, by attacker: plain (not critical) damage while its guard
  // held and while it was broken.
  std::map<std::string, std::pair<std::vector<float>, std::vector<float>>> onBoss;
  int stunnedTurns = 0, stunnedActs = 0;
  int fallenCasterTicks = 0;
  int deaths = 0, struckDead = 0;
};

class ProvingYardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(engine::Assets::Main().Mount(engine::Assets::DefaultFolder(), &error)) << error;
  }
  static void TearDownTestSuite() {
    engine::Assets::Main().Unmount();
    engine::Template::ForgetAll();
  }

  // The veteran with the given line as its first team.
  static std::string Veteran(const std::vector<std::pair<std::string, int>>& line) {
    PlayerData stored = engine::FromJson<PlayerData>(ReadPacked("players/veteran.json"));
    for (auto& team : *stored.team) {
      if (!team || team->teamId != "0") continue;
      team->formation.clear();
      for (const auto& [id, slot] : line) team->formation.push_back({id, slot});
      team->equippedGearList.clear();
    }
    return engine::ToJson(stored);
  }

  static Watched Play(const std::string& player, int seed) {
    Watched seen;
    BattleRunner runner(0);
    size_t recorded = 0, framed = 0;
    std::set<int> standing, stealthed;
    std::map<int, std::string> tauntedBy;  // enemy slot -> the slot of its taunter
    std::set<const CharacterUnitBase*> dead;
    const CharacterUnitBase* lastCaster = nullptr;
    const QvSkill* lastSkill = nullptr;
    engine::Ref<CharacterUnitBase> stunnedTurn;
    runner.onFrame = [&](BattleManager& director) {
      TeamController* mine = director.playerTeam.Get();
      for (; recorded < director.battleRecord.size(); ++recorded) {
        const QvDamageData& hit = *director.battleRecord[recorded];
        CharacterUnitBase* target = hit.target.Get();
        CharacterUnitBase* caster = hit.atkSrc.Get();
        if (target && dead.contains(target)) ++seen.struckDead;
        auto* active = dynamic_cast<QvActiveSkill*>(hit.skill.Get());
        if (hit.recordDisplayName == "Poison Damage") {
          // A fallen caster's object goes with its fade: its poison's ticks name no living caster.
          const bool casterFallen = !caster || caster->IsDead();
          if (casterFallen && hit.finalReceiveDamage > 0) {
            ++seen.fallenCasterTicks;
          }
          continue;
        }
        if (!active || !caster || !target) continue;
        if (caster->IsSelfTeam() && target->CharacterID() == "Char_301" && !hit.isCrit && hit.finalReceiveDamage > 0 &&
            active->skillType == Ulmar::Korvex::PlayfabConstants::SkillType::BasicAttack) {
          auto& [held, broken] = seen.onBoss[caster->CharacterID()];
          (kit::Holds(target, StatusEnum::TenacityExhaust) ? broken : held).push_back(hit.finalReceiveDamage);
        }
        if (caster != lastCaster || active != lastSkill) {
          Cast cast;
          cast.skillId = active->SkillID();
          cast.rule = active->targetSelection;
          cast.enemyCaster = !caster->IsSelfTeam();
          cast.standing = standing;
          cast.stealthed = stealthed;
          if (auto* taunt = caster->GetQvStatusWithType<QvTauntStatus>(BattleViewEnum::StatusType::Debuff);
              taunt && taunt->Caster() && !taunt->Caster()->IsDead())
            cast.tauntedBy = taunt->Caster()->teamPos;
          seen.casts.push_back(cast);
          if (stunnedTurn.Is(caster)) ++seen.stunnedActs;
          lastCaster = caster;
          lastSkill = active;
        }
        seen.casts.back().struck.insert(target->teamPos);
      }
      // A stunned unit's turn: it strikes nothing while the turn is its own.
      CharacterUnitBase* turn = director.currentTurnCharacter.Get();
      if (turn && turn->IsSelfTeam() && kit::Holds(turn, StatusEnum::Stun) && !stunnedTurn.Is(turn)) {
        stunnedTurn = turn;
        ++seen.stunnedTurns;
      }
      if (stunnedTurn && !stunnedTurn.Is(turn)) stunnedTurn = nullptr;
      standing.clear();
      stealthed.clear();
      for (int slot = 0; mine && slot < TeamController::NUM_TEAM_CHAR; ++slot) {
        CharacterUnitBase* unit = mine->UnitAt(slot);
        if (!unit || unit->IsDead()) continue;
        standing.insert(slot);
        if (TeamController::IsHiddenByBuff(unit)) stealthed.insert(slot);
      }
      // The units that fell this frame; a hit on one of them from a later frame strikes the dead.
      for (size_t at = framed; at < director.battleRecord.size(); ++at) {
        const QvDamageData& hit = *director.battleRecord[at];
        CharacterUnitBase* unit = hit.target.Get();
        if (!unit || !unit->IsDead() || dead.contains(unit)) continue;
        dead.insert(unit);
        ++seen.deaths;
      }
      framed = director.battleRecord.size();
    };
    const BattleRunner::Result result = runner.PlayStage(player, "0", "PY00001", seed);
    EXPECT_TRUE(result.ended);
    return seen;
  }
};

// The slots a rule reaches on the player's side, from what stood before the cast: the lane of a row, the
// line of a column, a unit and its neighbours for a cross, everyone for all.
bool Lane(const std::set<int>& struck) {
  std::set<int> lanes;
  for (int slot : struck) lanes.insert(slot % 3);
  return lanes.size() == 1;
}
bool Line(const std::set<int>& struck) {
  std::set<int> lines;
  for (int slot : struck) lines.insert(slot / 3);
  return lines.size() == 1;
}
bool Cross(const std::set<int>& struck) {
  // Some slot of the set is beside every other one.
  for (int centre : struck) {
    bool all = true;
    for (int slot : struck) {
      const bool beside = slot == centre || (slot % 3 == centre % 3 && slot != centre) ||
                          (slot / 3 == centre / 3 && std::abs(slot - centre) == 1);
      all = all && beside;
    }
    if (all) return true;
  }
  return false;
}

TEST_F(ProvingYardTest, EveryShapeOfTargetHitsTheUnitsItDescribes) {
  const std::string player =
      Veteran({{"Char_84", 0}, {"Char_35", 1}, {"Char_29", 2}, {"Char_28", 3}, {"Char_13", 4}, {"Char_3", 5}});
  std::map<Rule, int> shapes;
  for (int seed : {1, 2}) {
    const Watched seen = Play(player, seed);
    for (const Cast& cast : seen.casts) {
      if (!cast.enemyCaster) continue;
      SCOPED_TRACE(cast.skillId);
      std::set<int> open;  // what stood and was not hidden
      for (int slot : cast.standing) {
        if (!cast.stealthed.contains(slot)) open.insert(slot);
      }
      switch (cast.rule) {
        case Rule::Row:
          EXPECT_TRUE(Lane(cast.struck)) << "one lane, front and back";
          break;
        case Rule::FrontColumnPriority:
        case Rule::BackColumnPriority:
          EXPECT_TRUE(Line(cast.struck)) << "one line";
          break;
        case Rule::CrossSpread:
          EXPECT_TRUE(Cross(cast.struck)) << "a unit and those beside it";
          break;
        case Rule::All:
          EXPECT_EQ(cast.struck, cast.standing) << "everyone standing, the hidden too";
          break;
        case Rule::Single:
          EXPECT_EQ(cast.struck.size(), 1u);
          if (cast.tauntedBy >= 0) EXPECT_EQ(*cast.struck.begin(), cast.tauntedBy) << "the taunter draws it";
          if (!open.empty() && cast.tauntedBy < 0)
            EXPECT_FALSE(cast.stealthed.contains(*cast.struck.begin())) << "stealth avoids it";
          break;
        default:
          break;
      }
      ++shapes[cast.rule];
    }
    EXPECT_EQ(seen.struckDead, 0) << "a fallen unit is not struck again";
    EXPECT_GT(seen.deaths, 0);
    EXPECT_GT(seen.stunnedTurns, 0) << "the drillmaster's lane blow stuns";
    EXPECT_EQ(seen.stunnedActs, 0) << "a stunned unit loses its turn";
    EXPECT_GT(seen.fallenCasterTicks, 0) << "the blight drone's poison goes on after it has fallen";
  }
  for (Rule rule :
       {Rule::Single, Rule::Row, Rule::FrontColumnPriority, Rule::BackColumnPriority, Rule::CrossSpread, Rule::All}) {
    EXPECT_GT(shapes[rule], 0) << "the yard casts " << EnumText(rule);
  }
}

float Mean(const std::vector<float>& values) {
  float sum = 0;
  for (float value : values) sum += value;
  return values.empty() ? 0 : sum / static_cast<float>(values.size());
}

// The drillmaster's guard: while it holds, the boss takes 40% less from every blow; broken, it takes its break's
// 15% and its passive's 20% more, with no reduction, so the same fighter's plain basic attack lands more than
// twice as hard.
TEST_F(ProvingYardTest, TheDrillmasterTakesLessUntilItsGuardBreaks) {
  const Watched seen =
      Play(Veteran({{"Char_84", 0}, {"Char_35", 1}, {"Char_29", 2}, {"Char_28", 3}, {"Char_13", 4}, {"Char_3", 5}}), 1);
  int compared = 0;
  for (const auto& [attacker, hits] : seen.onBoss) {
    const auto& [held, broken] = hits;
    if (held.size() < 2 || broken.size() < 2) continue;
    SCOPED_TRACE(attacker);
    EXPECT_GT(Mean(broken), 1.6f * Mean(held));
    ++compared;
  }
  EXPECT_GT(compared, 0) << "some fighter struck it both ways";
}

}  // namespace
}  // namespace kit_test
