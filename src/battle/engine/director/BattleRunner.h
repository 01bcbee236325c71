// Headless battles between random one-line teams, on the real engine and the skill templates (units get a
// keyed figure instead of a skeleton). Generic fighters share a few plain skills; with `kits` every unit is
// a shipped character with its own kit, random skill levels and, on the player's side, every potential
// unlocked, a random mythos at a random breakthrough level and shipped gear (mostly of one set, so that the
// set bonuses fight too). The driver plays many to show that battles
// end and repeat; the benchmark times them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/units/KeyedFigure.h"
#include "platform/base/Random.h"

namespace Ulmar::Korvex::PlayfabPlayer {
class Team;
}
namespace Data {
class BattleTeamData;
class EnemyData;
class CharacterBaseData;
}  // namespace Data
namespace engine {
class Node;
}
class BattleManager;

class BattleRunner {
 public:
  struct Result {
    bool ended = false;
    bool won = false;
    int rounds = 0;
    // The units' turns taken, and the hits dealt.
    int turns = 0;
    int hits = 0;
    double battleSeconds = 0;
    // Every hit (attacker and target by side and slot, damage, critical), then the outcome and rounds.
    std::string digest;
    // With kits: the characters that fought on each side, and how many player units wore gear or a mythos.
    std::vector<std::string> playerCharacters, enemyCharacters;
    int geared = 0, withMythos = 0;
  };

  // `sideSize` 0 draws one to six units a side; `maxWaves` the enemy waves drawn from one to it.
  explicit BattleRunner(uint64_t seed, int sideSize = 0, int maxWaves = 2, bool kits = false)
      : random(seed), sideSize(sideSize), maxWaves(maxWaves), kits(kits) {}
  // A shipped character in a slot of a fixed line, at a skill level (0: a random one from 1 to 7).
  struct Pick {
    std::string characterId;
    int slot = 0;
    int skillLevel = 0;
  };
  // With kits: the player's line and one line per enemy wave are these instead of random ones.
  void FixLines(std::vector<Pick> player, std::vector<std::vector<Pick>> waves);
  // Called after each frame of a battle that has begun, with its director.
  std::function<void(BattleManager&)> onFrame;

  // Plays one battle to its end, or for `limitSeconds` of battle time.
  Result Play(double limitSeconds = 3600);
  // Plays a shipped stage as the game sets it up: every packed table, `player` (a stored player record, as
  // JSON) with its team `teamId` against the stage's enemies, the director's seed `seed`, on auto.
  Result PlayStage(const std::string& player, const std::string& teamId, const std::string& stageId, int32_t seed,
                   double limitSeconds = 3600);
  // Every hit of a battle (attacker and target by side and slot, damage, critical), then outcome and rounds.
  static std::string Digest(const BattleManager& director);
  // The shipped characters that have kits (filled by the first battle with kits).
  const std::vector<std::string>& KitCharacters() const { return kitCharacters; }

  static std::vector<KeyedFigure::Clip> Clips();

 private:
  struct Fighter {
    std::string basic, rage;
  };
  std::shared_ptr<Data::BattleTeamData> Line(bool playerSide, const std::vector<Pick>* picks = nullptr);
  std::shared_ptr<Data::EnemyData> Model(int slot);
  // A shipped character with a kit: the player's own with its records, or an enemy.
  std::shared_ptr<Data::CharacterBaseData> KitModel(int slot, bool playerSide, const Pick* pick = nullptr);
  // Up to four pieces of shipped gear for the unit at `slot`, filed in the player's gear and worn in `team`.
  void WearGear(Ulmar::Korvex::PlayfabPlayer::Team& team, int slot);
  engine::Node* MakeSkill(engine::Node* parent, const std::string& key);
  void RunToEnd(BattleManager& director, Result& result, double limitSeconds);
  // The result's figures from the director; then the battle and its tables go.
  Result Finish(BattleManager& director, Result& result);
  // The shipped character and mythos tables into the pool, and the characters that have kits.
  void LoadShippedTables();

  engine::Random random;
  int sideSize = 0;
  int maxWaves = 2;
  bool kits = false;
  int lastNumber = 0;
  std::map<std::string, Fighter> fighters;
  std::vector<std::string> kitCharacters;
  std::vector<std::string> mythosIds;
  std::vector<std::string> gearIds;
  Result* playing = nullptr;
  bool fixed = false;
  std::vector<Pick> fixedPlayer;
  std::vector<std::vector<Pick>> fixedWaves;
  // The stage mode: a stored player, its team and a stage.
  std::string stagePlayer, stageTeam, stageId;
  int32_t stageSeed = 0;
};
