/*
 * Builds each player's JSON text from a short YAML form. The packed character table goes into a
 * pool, so that a listed character starts from its initial data and takes the author's keys on
 * top. Shorthand for levels and amounts becomes full records first; the result is then read
 * through the player model, which reports unknown fields and wrong shapes. A player that fails to
 * read is left out.
 */
#include "packer/tables/TablesPlayers.h"

#include <cmath>

#include "core/player/PlayerData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "packer/tables/TablesSource.h"
#include "platform/reflect/Json.h"
#include "rules/character/CharacterUtils.h"

namespace packer::tables {

namespace fs = std::filesystem;
namespace SD = Ulmar::Korvex::StaticData;
using PC = Ulmar::Korvex::PlayfabConstants;

namespace {

// The least experience that reaches a character level.
int64_t ExperienceOfLevel(int level) {
  if (level <= 1) return 0;
  const double perStep = PC::PlayerExpCap / PC::PlayerExpFactor;
  // Thresholds grow with the square of the levels above 1, and the added 1 steps just past one: if
  // perStep were 50, level 3 would give floor(50 * 2 * 2) + 1 = 201.
  return static_cast<int64_t>(std::floor(perStep * (level - 1) * (level - 1))) + 1;
}

engine::Json Character(const engine::Json& entry, const SD::PlayfabStaticDataPool& pool, const std::string& file,
                       int line, std::vector<Problem>& problems) {
  const std::string id = entry.is_string() ? entry.get<std::string>() : entry.value("characterId", std::string());
  const auto* found = pool.StaticCharacters().Find(id);
  // Find gives a pointer to a held pointer, so both are tested.
  if (!found || !*found) {
    problems.push_back({file, line, "no character " + id + " in the roster"});
    // An empty record keeps the walk going, so the player's other characters are still checked.
    return engine::Json::object();
  }
  // Going through JSON text gives a tree whose keys the author's values can overwrite.
  engine::Json record = engine::Json::parse(engine::ToJson(CharacterUtils::InitCharacterData(**found)));
  if (!entry.is_object()) return record;
  for (const auto& [key, value] : entry.items()) {
    if (key == "level") {
      record["exp"] = ExperienceOfLevel(value.get<int>());
    } else if (key == "skillLevel") {
      // One number sets the level of all the character's skills.
      for (auto& skill : record["skillData"]) skill["lv"] = value;
    } else {
      // Other keys replace the initial value whole, without merging into it.
      record[key] = value;
    }
  }
  return record;
}

// {id: amount} to records with the id under `idKey`.
engine::Json Amounts(const engine::Json& value, const char* idKey) {
  // A list passes through unchanged, so full records may be written too. As a mapping,
  // {"CUR00001": 50} becomes [{"currencyId": "CUR00001", "amount": 50}].
  if (!value.is_object()) return value;
  engine::Json list = engine::Json::array();
  for (const auto& [id, amount] : value.items()) list.push_back({{idKey, id}, {"amount", amount}});
  return list;
}

}  // namespace

std::map<std::string, std::string> BuildPlayers(const fs::path& content, const std::string& contentName,
                                                const std::string& characterTable, std::vector<Problem>& problems) {
  std::map<std::string, std::string> players;
  const fs::path folder = content / "players";
  if (!fs::is_directory(folder)) return players;
  SD::PlayfabStaticDataPool pool;
  SD::TitleDataTexts texts;
  // With no roster an empty list is loaded, and characters that players name are then reported as
  // missing.
  texts.insert_or_assign(PC::TitleDataType::CharacterStatic, characterTable.empty() ? "[]" : characterTable);
  pool.SetTitleData(texts, 0);
  // Players get neither local nor shared patterns.
  Patterns none;
  for (const SourceFile& source : ReadSources(folder, contentName, problems)) {
    const std::string name = fs::path(source.file).stem().string();
    if (!source.document.json.is_object()) {
      problems.push_back({source.file, 1, "a player is one mapping of player data"});
      continue;
    }
    engine::Json player = Expand(source.document.json, none, none, source.file, 1, problems);
    if (auto list = player.find("character"); list != player.end() && list->is_array()) {
      engine::Json characters = engine::Json::array();
      for (size_t i = 0; i < list->size(); ++i) {
        characters.push_back(Character((*list)[i], pool, source.file,
                                       source.document.LineOf({"character", std::to_string(i)}), problems));
      }
      player["character"] = characters;
    }
    if (player.contains("currency")) player["currency"] = Amounts(player["currency"], "currencyId");
    if (player.contains("inventory")) player["inventory"] = Amounts(player["inventory"], "itemId");
    Ulmar::Korvex::PlayfabPlayer::PlayerData message;
    engine::JsonReadContext context;
    context.onUnknownField = [&](const engine::TypeInfo& type, const std::string& key, const std::string& path) {
      problems.push_back({source.file, source.document.LineOf({key}),
                          path + ": " + std::string(type.name) + " has no field \"" + key + "\""});
    };
    try {
      engine::ReadJsonValue(engine::reflect::OpsOf<decltype(message)>(), &message, player, context, "$");
    } catch (const std::exception& error) {
      problems.push_back({source.file, 1, error.what()});
      continue;
    }
    players[name] = engine::ToJson(message, true);
  }
  return players;
}

}  // namespace packer::tables
