/*
 * Turns each record into one multi-line string and hands it to DebugUtils::Log in a single call,
 * so a dump stays together as one log entry. The overloads share no state and only read their
 * argument.
 */
#include "core/scene_helpers/ExtensionDebug.h"

#include "platform/base/Format.h"
#include "rules/general/DebugUtils.h"

void ExtensionDebug::DebugLog(const Ulmar::Korvex::PlayfabPlayer::Team& team) {
  std::string text = "Team id : " + team.teamId + "\nTeam name : " + team.teamName + "\nFormation :";
  for (const auto& member : team.formation) text += engine::Format("\n{0} : {1}", member.characterId, member.position);
  DebugUtils::Log(text);
}

void ExtensionDebug::DebugLog(const engine::OrderedMap<int, std::shared_ptr<Data::CharacterData>>& selected) {
  std::string text = "Selected characters: ";
  for (const auto& [position, character] : selected) {
    // An entry may hold a null character; it still gets its line, with an empty id, so the
    // occupied position stays visible.
    text += engine::Format("\n{0} : {1}", position, character ? character->staticID() : std::string());
  }
  DebugUtils::Log(text);
}

void ExtensionDebug::DebugLog(const Ulmar::Korvex::StaticData::DungeonStaticData::EnemyFormation& formation) {
  std::string text = engine::Format("{0} : {1}\n", "wave", formation.wave) + "bgId : " + formation.bgId + "\n";
  for (const auto& enemy : formation.enemies) {
    text += engine::Format("Enemy ID : {0}, Pos : {1}, Lv : {2}\n", enemy.enemyId, enemy.position, enemy.level);
  }
  DebugUtils::Log(text);
}
