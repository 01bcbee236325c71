#include "server/PlayerStore.h"

#include "platform/reflect/Json.h"

namespace Ulmar::Korvex::Server {

namespace {

const engine::TypeInfo& RecordType() {
  return engine::reflect::OpsOf<PlayfabPlayer::PlayerData>().Record();
}

// The message's field for a player-data key; empty for keys that fill nothing.
std::string FieldOfKey(const std::string& key) {
  if (key == "missionPrimeAccess") return "missionPrimeAccesses";
  if (key == "name" || key == "achievement") return {};
  return key;
}

}  // namespace

// Each row is read into its own field, as a message with all keys would be.
void PlayerStore::Load() {
  const engine::TypeInfo& type = RecordType();
  player_ = PlayfabPlayer::PlayerData{};
  loaded_.clear();
  for (auto& [key, json] : database_.PlayerRows(playerId_)) {
    if (const engine::FieldInfo* field = type.FindField(key))
      engine::ReadJson(*field->type, field->address(&player_), json);
    loaded_[key] = std::move(json);
  }
}

void PlayerStore::Start(PlayfabPlayer::PlayerData player, Rows rows) {
  player_ = std::move(player);
  loaded_ = std::move(rows);
}

void PlayerStore::Save(const std::string& playerId) {
  if (playerId.empty()) return;
  if (playerId != playerId_) loaded_.clear();
  matchesRows_ = true;
  RecordType().ForEachField([&](const engine::FieldInfo& field) {
    std::string text = engine::WriteJson(*field.type, field.Get(&player_));
    const std::string key(field.name);
    auto found = loaded_.find(key);
    if (text == "null") {
      if (found != loaded_.end()) matchesRows_ = false;
      return;
    }
    if (found != loaded_.end() && found->second == text) return;
    database_.SetPlayerRow(playerId, key, text);
    ++writes_;
    loaded_[key] = std::move(text);
  });
  playerId_ = playerId;
}

// Straight from the stored rows, which hold each field as it was written: no round trip through the records.
std::string PlayerMessage(const std::vector<std::pair<std::string, std::string>>& rows,
                          const std::vector<std::string>& keys) {
  std::vector<bool> taken(rows.size(), false);
  std::string message = "{";
  auto take = [&](const std::string& field) {
    for (size_t i = 0; i < rows.size(); ++i) {
      // A stored row is the JSON text of a value that is not null (see Save).
      if (taken[i] || rows[i].first != field || rows[i].second.empty() || rows[i].second == "null") continue;
      taken[i] = true;
      if (message.size() > 1) message += ',';
      message += '"';
      message += field;
      message += "\":";
      message += rows[i].second;
      return;
    }
  };
  for (const char* always : {"playerId", "playerDisplayId", "playerName", "isRenamed"}) take(always);
  for (const auto& key : keys) {
    const std::string field = FieldOfKey(key);
    if (!field.empty()) take(field);
  }
  message += '}';
  return message;
}

}  // namespace Ulmar::Korvex::Server
