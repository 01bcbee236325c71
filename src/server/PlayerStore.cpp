#include "server/PlayerStore.h"

#include "server/functions/Call.h"

namespace Ulmar::Korvex::Server {

namespace {
// The message's field for a player-data key; empty for keys that fill nothing.
std::string FieldOfKey(const std::string& key) {
  if (key == "missionPrimeAccess") return "missionPrimeAccesses";
  if (key == "name" || key == "achievement") return {};
  return key;
}
}  // namespace

void PlayerStore::Load() {
  Json object = Json::object();
  for (auto& [key, json] : database_.PlayerRows(playerId_)) {
    loaded_[key] = json;
    object[key] = Json::parse(json);
  }
  player_ = PlayfabPlayer::PlayerData{};
  engine::ReadJson(player_, object.dump());
}

void PlayerStore::Save(const std::string& playerId) {
  if (playerId.empty()) return;
  if (playerId != playerId_) loaded_.clear();
  Json object = Json::parse(engine::ToJson(player_));
  for (auto& [key, value] : object.items()) {
    if (value.is_null()) continue;
    std::string text = value.dump();
    auto found = loaded_.find(key);
    if (found != loaded_.end() && found->second == text) continue;
    database_.SetPlayerRow(playerId, key, text);
    loaded_[key] = std::move(text);
  }
  playerId_ = playerId;
}

// Straight from the stored rows, which hold each field as it was written: no round trip through the records.
Json PlayerStore::Message(const std::vector<std::string>& keys) {
  std::map<std::string, std::string> rows;
  for (auto& [key, json] : database_.PlayerRows(playerId_)) rows[key] = std::move(json);
  Json message = Json::object();
  auto take = [&](const std::string& field) {
    auto found = rows.find(field);
    if (found == rows.end()) return;
    Json value = Json::parse(found->second, nullptr, false);
    if (!value.is_discarded() && !value.is_null()) message[field] = std::move(value);
  };
  for (const char* always : {"playerId", "playerDisplayId", "playerName", "isRenamed"}) take(always);
  for (const auto& key : keys) {
    const std::string field = FieldOfKey(key);
    if (!field.empty() && !message.contains(field)) take(field);
  }
  return message;
}

}  // namespace Ulmar::Korvex::Server
