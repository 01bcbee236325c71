// The plain battle data of one side: its character models and the slot of each; for the player's side
// also the team record it was built from. An enemy wave is such a side plus its boss flag.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/character/CharacterBaseData.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"

namespace Data {

class EnemyData;

class BattleTeamData {
 public:
  using Team = Ulmar::Korvex::PlayfabPlayer::Team;
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;

  BattleTeamData() = default;
  // The player's side: each formation entry's character (a stage's preset teammate first).
  BattleTeamData(std::shared_ptr<Team> playerTeam, const DungeonStaticData* dungeonStaticData);
  // An enemy side from one formation of a stage.
  explicit BattleTeamData(const DungeonStaticData::EnemyFormation& enemyTeam);

  // Builds one enemy model and files it at its slot; null without a static record.
  std::shared_ptr<EnemyData> AddEnemyCharacter(
      std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData> staticData,
      const DungeonStaticData::Enemy& enemy);
  // Files a model at a slot.
  void Add(std::shared_ptr<CharacterBaseData> model, int slot);
  // The slot a model is filed at; a model the side does not hold is an error.
  int PositionOf(const CharacterBaseData* model) const;

  std::vector<std::shared_ptr<CharacterBaseData>> characters;
  std::unordered_map<const CharacterBaseData*, int> positionDict;
  std::shared_ptr<Team> team;
};

class BattleWaveData {
 public:
  BattleWaveData() = default;
  explicit BattleWaveData(const BattleTeamData::DungeonStaticData::EnemyFormation& dungeonWaveData);

  std::shared_ptr<BattleTeamData> team = std::make_shared<BattleTeamData>();
  bool bossWave = false;
};

}  // namespace Data
