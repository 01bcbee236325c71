/*
 * Turns static stage data and player records into the character models of one side, each filed
 * with its slot. The player's constructor walks the team's formation and picks a record per entry,
 * while the enemy one walks the stage's formation and builds models through AddEnemyCharacter.
 * Both end in Add, which keeps the model list and the slot map in step. Missing data on the
 * player's side throws, whereas an enemy without static data is logged and left out.
 */
#include "battle/engine/side/BattleTeamData.h"

#include <stdexcept>

#include "battle/engine/side/EnemyData.h"
#include "core/character/CharacterData.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"

namespace Data {

BattleTeamData::BattleTeamData(std::shared_ptr<Team> playerTeam, const DungeonStaticData* dungeonStaticData)
    : team(std::move(playerTeam)) {
  engine::OrderedMap<std::string, std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character>> overrides;
  if (dungeonStaticData) {
    for (const auto& preset : dungeonStaticData->presetTeammate) {
      // A preset without its character record is a data error, as an unknown character id is: the battle's
      // set-up fails.
      if (!preset.character) throw std::invalid_argument("a stage's preset teammate without a character record");
      // try_emplace keeps the first entry, so of two presets for the same character the earlier
      // one in the stage's list wins.
      overrides.try_emplace(preset.character->characterId, preset.character);
    }
  }
  if (!team) throw std::invalid_argument("a player side without a team");
  auto& player = GameState::CurrentPlayer();
  const auto& statics = GameState::CurrentPool().StaticCharacters();
  for (const auto& entry : team->formation) {
    std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> record;
    if (const auto* preset = overrides.Find(entry.characterId)) {
      record = *preset;
    } else {
      // at() throws when the player does not own a character that the formation names.
      record = player.Characters().at(entry.characterId);
    }
    auto model = std::make_shared<CharacterData>(statics.at(entry.characterId), record);
    Add(model, entry.position);
  }
}

BattleTeamData::BattleTeamData(const DungeonStaticData::EnemyFormation& enemyTeam) {
  const auto& statics = GameState::CurrentPool().StaticCharacters();
  for (const auto& enemy : enemyTeam.enemies) {
    // The flag alone is not enough: without an override record the enemy keeps its own id and its
    // computed stats.
    const bool overridden = enemy.isOverride && enemy.overrideStats;
    const std::string id = overridden ? enemy.overrideStats->characterId : enemy.enemyId;
    const auto* found = statics.Find(id);
    auto model = AddEnemyCharacter(found ? *found : nullptr, enemy);
    if (model && overridden) model->OverrideState(enemy.overrideStats);
  }
}

std::shared_ptr<EnemyData> BattleTeamData::AddEnemyCharacter(
    std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData> staticData, const DungeonStaticData::Enemy& enemy) {
  if (!staticData) {
    DebugUtils::Log("<color=red>Error</color> static Data not found", {}, DebugUtils::LogLevel::Debug);
    return nullptr;
  }
  auto model = std::make_shared<EnemyData>(staticData, enemy, nullptr);
  if (enemy.skillBreakthroughLv != -1) {
    // The loop walks a copy of the skill list, so setting levels cannot disturb the iteration. A
    // level of -1 skips this and leaves the model's skill levels as built.
    for (const auto& skill : std::vector(model->GetAllSkill()))
      model->SetSkillLevel(skill.skillId, enemy.skillBreakthroughLv);
  }
  Add(model, enemy.position);
  return model;
}

void BattleTeamData::Add(std::shared_ptr<CharacterBaseData> model, int slot) {
  // The key is read before the move below empties the pointer. It is the model's address, and the
  // shared pointer in the list keeps that address valid.
  positionDict[model.get()] = slot;
  characters.push_back(std::move(model));
}

int BattleTeamData::PositionOf(const CharacterBaseData* model) const {
  // at() throws std::out_of_range for a model that was not filed here.
  return positionDict.at(model);
}

BattleWaveData::BattleWaveData(const BattleTeamData::DungeonStaticData::EnemyFormation& dungeonWaveData)
    : team(std::make_shared<BattleTeamData>(dungeonWaveData)) {
  for (const auto& model : team->characters) {
    // One boss among the models is enough to make the whole wave a boss wave.
    if (auto enemy = std::dynamic_pointer_cast<EnemyData>(model); enemy && enemy->isBoss) bossWave = true;
  }
}

}  // namespace Data
