#include "server/PlayerStore.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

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

namespace {

using engine::Kind;

// A described type laid out for comparing values of it: each record's fields (its bases' first) with their
// places in it, so that a comparison walks the two values without asking the description its way at each step.
struct Layout {
  struct Field {
    const engine::FieldInfo* info;
    size_t offset;
    const Layout* layout;
  };
  const engine::TypeOps* type = nullptr;
  std::vector<Field> fields;        // Record
  bool byOffset = false;            // Record: its fields are found by their offsets
  const Layout* element = nullptr;  // List, Map (value), Optional, Shared
  const Layout* key = nullptr;      // Map
};

class Layouts {
 public:
  const Layout& Of(const engine::TypeOps& type) {
    std::lock_guard lock(mutex_);
    return Make(type);
  }

 private:
  // A record that holds itself reaches its own layout while it is being made: the entry stands first.
  const Layout& Make(const engine::TypeOps& type) {
    auto [at, made] = layouts_.try_emplace(&type);
    if (!made) return *at->second;
    at->second = std::make_unique<Layout>();
    Layout& layout = *at->second;
    layout.type = &type;
    switch (type.kind) {
      case Kind::Record: {
        const engine::TypeInfo& record = type.Record();
        // The offsets are measured on an instance; a scene object is not made for it (making one does more).
        void* sample = !record.asObject && record.create && record.destroy ? record.create() : nullptr;
        record.ForEachField([&](const engine::FieldInfo& field) {
          const size_t offset =
              sample ? static_cast<size_t>(static_cast<char*>(field.address(sample)) - static_cast<char*>(sample)) : 0;
          layout.fields.push_back({&field, offset, nullptr});
        });
        layout.byOffset = sample != nullptr;
        if (sample) record.destroy(sample);
        for (Layout::Field& field : layout.fields) field.layout = &Make(*field.info->type);
        break;
      }
      case Kind::Map:
        layout.key = &Make(*type.key);
        layout.element = &Make(*type.element);
        break;
      case Kind::List:
      case Kind::Optional:
      case Kind::Shared:
        layout.element = &Make(*type.element);
        break;
      default:
        break;
    }
    return layout;
  }

  std::mutex mutex_;
  std::unordered_map<const engine::TypeOps*, std::unique_ptr<Layout>> layouts_;
};

Layouts& SharedLayouts() {
  static Layouts layouts;
  return layouts;
}

template <class Bits>
bool SameBits(const void* a, const void* b) {
  Bits left;
  Bits right;
  std::memcpy(&left, a, sizeof left);
  std::memcpy(&right, b, sizeof right);
  return left == right;
}

bool Same(const Layout& layout, const void* a, const void* b) {
  if (a == b) return true;
  const engine::TypeOps& type = *layout.type;
  switch (type.kind) {
    case Kind::Bool:
      return *static_cast<const bool*>(a) == *static_cast<const bool*>(b);
    case Kind::Int:
    case Kind::Enum:
    case Kind::Float:
      switch (type.size) {
        case 1:
          return SameBits<uint8_t>(a, b);
        case 2:
          return SameBits<uint16_t>(a, b);
        case 4:
          return SameBits<uint32_t>(a, b);
        case 8:
          return SameBits<uint64_t>(a, b);
        default:
          return std::memcmp(a, b, type.size) == 0;
      }
    case Kind::Vector:
      return std::memcmp(a, b, sizeof(float) * type.size) == 0;
    case Kind::String:
      return *static_cast<const std::string*>(a) == *static_cast<const std::string*>(b);
    case Kind::Text:
      return type.toText(a) == type.toText(b);
    case Kind::Ref:
      return type.ref->get(a) == type.ref->get(b);
    case Kind::Record:
      for (const Layout::Field& field : layout.fields) {
        const void* left = layout.byOffset ? static_cast<const char*>(a) + field.offset : field.info->Get(a);
        const void* right = layout.byOffset ? static_cast<const char*>(b) + field.offset : field.info->Get(b);
        if (!Same(*field.layout, left, right)) return false;
      }
      return true;
    case Kind::List: {
      const size_t size = type.list->size(a);
      if (size != type.list->size(b)) return false;
      if (size == 0) return true;
      // A list holds its elements side by side.
      auto* left = static_cast<const char*>(type.list->at(const_cast<void*>(a), 0));
      auto* right = static_cast<const char*>(type.list->at(const_cast<void*>(b), 0));
      const size_t stride =
          size > 1 ? static_cast<size_t>(static_cast<const char*>(type.list->at(const_cast<void*>(a), 1)) - left) : 0;
      for (size_t i = 0; i < size; ++i) {
        if (!Same(*layout.element, left + i * stride, right + i * stride)) return false;
      }
      return true;
    }
    case Kind::Map: {
      const size_t size = type.map->size(a);
      if (size != type.map->size(b)) return false;
      for (size_t i = 0; i < size; ++i) {
        if (!Same(*layout.key, type.map->keyAt(a, i), type.map->keyAt(b, i)) ||
            !Same(*layout.element, type.map->valueAt(const_cast<void*>(a), i),
                  type.map->valueAt(const_cast<void*>(b), i)))
          return false;
      }
      return true;
    }
    case Kind::Optional: {
      const bool has = type.optional->has(a);
      if (has != type.optional->has(b)) return false;
      return !has || Same(*layout.element, type.optional->emplace(const_cast<void*>(a)),
                          type.optional->emplace(const_cast<void*>(b)));
    }
    case Kind::Shared: {
      const void* left = type.shared->get(a);
      const void* right = type.shared->get(b);
      if (!left || !right) return left == right;
      return Same(*layout.element, left, right);
    }
  }
  return false;
}

}  // namespace

bool SameValue(const engine::TypeOps& type, const void* a, const void* b) {
  return Same(SharedLayouts().Of(type), a, b);
}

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
  base_ = std::make_shared<PlayfabPlayer::PlayerData>(engine::DeepCopy(player_));
  baseLeft_.clear();
}

void PlayerStore::Start(PlayfabPlayer::PlayerData player, Rows rows, std::shared_ptr<PlayfabPlayer::PlayerData> base,
                        std::vector<bool> baseLeft) {
  player_ = std::move(player);
  loaded_ = std::move(rows);
  base_ = std::move(base);
  baseLeft_ = std::move(baseLeft);
}

void PlayerStore::Save(const std::string& playerId) {
  Decide(playerId);
  Write();
}

void PlayerStore::Decide(const std::string& playerId) {
  decided_.clear();
  savedId_ = playerId;
  if (playerId.empty()) return;
  // Under another id every row is written.
  const bool samePlayer = playerId == playerId_;
  if (!samePlayer) loaded_.clear();
  const PlayfabPlayer::PlayerData* base = samePlayer ? base_.get() : nullptr;
  static const Layout& record = SharedLayouts().Of(engine::reflect::OpsOf<PlayfabPlayer::PlayerData>());
  matchesRows_ = true;
  changed_.assign(record.fields.size(), true);
  size_t index = 0;
  RecordType().ForEachField([&](const engine::FieldInfo& field) {
    const size_t at = index++;
    // As its rows hold it: the row, written from this value or read into it, stands.
    if (base && Same(*record.fields[at].layout, field.Get(&player_), field.Get(base))) {
      changed_[at] = false;
      return;
    }
    std::string text = engine::WriteJson(*field.type, field.Get(&player_));
    ++written_;
    std::string key(field.name);
    auto found = loaded_.find(key);
    if (text == "null") {
      if (found != loaded_.end()) matchesRows_ = false;
      return;
    }
    if (found != loaded_.end() && found->second == text) return;
    decided_.emplace_back(std::move(key), std::move(text));
  });
}

void PlayerStore::Write() {
  if (savedId_.empty()) return;
  for (auto& [key, text] : decided_) {
    database_.SetPlayerRow(savedId_, key, text);
    ++writes_;
    loaded_[key] = std::move(text);
  }
  decided_.clear();
  playerId_ = savedId_;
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
