#include "server/PlayerStore.h"

#include <cstring>

#include "platform/reflect/Copy.h"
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
  base_ = std::make_shared<const PlayfabPlayer::PlayerData>(engine::DeepCopy(player_));
}

void PlayerStore::Start(PlayfabPlayer::PlayerData player, Rows rows,
                        std::shared_ptr<const PlayfabPlayer::PlayerData> base) {
  player_ = std::move(player);
  loaded_ = std::move(rows);
  base_ = std::move(base);
}

void PlayerStore::Save(const std::string& playerId) {
  if (playerId.empty()) return;
  // Under another id every row is written.
  const bool samePlayer = playerId == playerId_;
  if (!samePlayer) loaded_.clear();
  const PlayfabPlayer::PlayerData* base = samePlayer ? base_.get() : nullptr;
  matchesRows_ = true;
  RecordType().ForEachField([&](const engine::FieldInfo& field) {
    // As its rows hold it: the row, written from this value or read into it, stands.
    if (base && SameValue(*field.type, field.Get(&player_), field.Get(base))) return;
    std::string text = engine::WriteJson(*field.type, field.Get(&player_));
    ++written_;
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

bool SameValue(const engine::TypeOps& type, const void* a, const void* b) {
  using engine::Kind;
  if (a == b) return true;
  switch (type.kind) {
    case Kind::Bool:
      return *static_cast<const bool*>(a) == *static_cast<const bool*>(b);
    case Kind::Int:
    case Kind::Enum:
    case Kind::Float:
      return std::memcmp(a, b, type.size) == 0;
    case Kind::Vector:
      return std::memcmp(a, b, sizeof(float) * type.size) == 0;
    case Kind::String:
      return *static_cast<const std::string*>(a) == *static_cast<const std::string*>(b);
    case Kind::Text:
      return type.toText(a) == type.toText(b);
    case Kind::Ref:
      return type.ref->get(a) == type.ref->get(b);
    case Kind::Record: {
      bool same = true;
      type.Record().ForEachField(
          [&](const engine::FieldInfo& field) { same = same && SameValue(*field.type, field.Get(a), field.Get(b)); });
      return same;
    }
    case Kind::List: {
      const size_t size = type.list->size(a);
      if (size != type.list->size(b)) return false;
      for (size_t i = 0; i < size; ++i) {
        if (!SameValue(*type.element, type.list->at(const_cast<void*>(a), i), type.list->at(const_cast<void*>(b), i)))
          return false;
      }
      return true;
    }
    case Kind::Map: {
      const size_t size = type.map->size(a);
      if (size != type.map->size(b)) return false;
      for (size_t i = 0; i < size; ++i) {
        if (!SameValue(*type.key, type.map->keyAt(a, i), type.map->keyAt(b, i)) ||
            !SameValue(*type.element, type.map->valueAt(const_cast<void*>(a), i),
                       type.map->valueAt(const_cast<void*>(b), i)))
          return false;
      }
      return true;
    }
    case Kind::Optional: {
      const bool has = type.optional->has(a);
      if (has != type.optional->has(b)) return false;
      return !has || SameValue(*type.element, type.optional->emplace(const_cast<void*>(a)),
                               type.optional->emplace(const_cast<void*>(b)));
    }
    case Kind::Shared: {
      const void* left = type.shared->get(a);
      const void* right = type.shared->get(b);
      if (!left || !right) return left == right;
      return SameValue(*type.element, left, right);
    }
  }
  return false;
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
