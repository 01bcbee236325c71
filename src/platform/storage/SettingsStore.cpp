#include "platform/storage/SettingsStore.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/time/Clock.h"

namespace engine {

namespace {

// The values of a damaged settings file that can still be read: each top-level key whose value (a text, a number,
// true, false or null) is whole, that is followed by a comma or the closing brace. A file cut short in a write or
// overwritten in part keeps what stands before the damage, the guest account's id among it.
nlohmann::ordered_json ReadableValues(const std::string& text) {
  nlohmann::ordered_json found = nlohmann::ordered_json::object();
  int depth = 0;
  size_t i = 0;
  // The end of the JSON text that starts at `at` (a string, or a bare word or number), or npos.
  auto scalarEnd = [&text](size_t at) -> size_t {
    if (at >= text.size()) return std::string::npos;
    if (text[at] == '"') {
      for (size_t j = at + 1; j < text.size(); ++j) {
        if (text[j] == '\\') {
          ++j;
        } else if (text[j] == '"') {
          return j + 1;
        }
      }
      return std::string::npos;
    }
    size_t j = at;
    while (j < text.size() && std::string_view("+-.0123456789eEtruefalsn").find(text[j]) != std::string_view::npos) ++j;
    return j > at ? j : std::string::npos;
  };
  auto skipSpace = [&text](size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
    return at;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      const size_t keyEnd = scalarEnd(i);
      if (keyEnd == std::string::npos) break;
      const size_t colon = skipSpace(keyEnd);
      if (depth == 1 && colon < text.size() && text[colon] == ':') {
        const size_t valueAt = skipSpace(colon + 1);
        const size_t valueEnd = scalarEnd(valueAt);
        const size_t after = valueEnd == std::string::npos ? valueEnd : skipSpace(valueEnd);
        if (after < text.size() && (text[after] == ',' || text[after] == '}')) {
          auto key = nlohmann::ordered_json::parse(text.substr(i, keyEnd - i), nullptr, false);
          auto value = nlohmann::ordered_json::parse(text.substr(valueAt, valueEnd - valueAt), nullptr, false);
          if (key.is_string() && !value.is_discarded() && !found.contains(key.get<std::string>())) {
            found[key.get<std::string>()] = std::move(value);
          }
          i = after;
          continue;
        }
      }
      i = keyEnd;
      continue;
    }
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    ++i;
  }
  return found;
}

}  // namespace

struct SettingsStore::Data {
  std::filesystem::path file;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();

  const nlohmann::ordered_json* Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
  }

  void Load() {
    values = nlohmann::ordered_json::object();
    const std::optional<std::string> text = ReadFile(file);
    if (!text) return;  // a first run: no file yet
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
      values = std::move(parsed);
      return;
    }
    // Set the damaged file aside, so that it can be looked at, and start from the defaults and what of it can still
    // be read, which is written back at once: the guest account's id is its only way in.
    const std::filesystem::path aside = file.string() + ".damaged-" + std::to_string(WallClock::NowSeconds());
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (parsed.is_discarded()) values = ReadableValues(*text);
    Log::Warning("the settings file " + file.string() + " is damaged; " +
                 (error ? "it could not be moved (" + error.message() + ")" : "moved to " + aside.string()) +
                 (values.empty() ? "; using defaults"
                                 : "; kept the " + std::to_string(values.size()) +
                                       " values still readable, defaults for the rest"));
    if (!values.empty()) Save();
  }

  void Save() {
    if (FileResult written =
            WriteFileAtomically(file, values.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        !written) {
      Log::Error("settings not saved: " + written.error);
    }
  }
};

SettingsStore::SettingsStore(std::filesystem::path file) : _data(std::make_unique<Data>()) {
  _data->file = std::move(file);
  _data->Load();
}

SettingsStore::~SettingsStore() = default;

SettingsStore& SettingsStore::Shared() {
  static std::mutex mutex;
  // One store per file, never destroyed before the end: a reference taken before the home changed stays
  // valid (it keeps writing to the earlier file).
  static std::map<std::filesystem::path, std::unique_ptr<SettingsStore>> stores;
  std::lock_guard lock(mutex);
  std::unique_ptr<SettingsStore>& store = stores[Paths::SettingsFile()];
  if (!store) store = std::make_unique<SettingsStore>(Paths::SettingsFile());
  return *store;
}

bool SettingsStore::Has(std::string_view key) const {
  return _data->Find(key) != nullptr;
}

std::string SettingsStore::GetText(std::string_view key, std::string_view fallback) const {
  const auto* value = _data->Find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  const auto* value = _data->Find(key);
  if (!value || !value->is_number_integer()) return fallback;
  const int64_t number = value->get<int64_t>();
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(number);
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  const auto* value = _data->Find(key);
  return value && value->is_number_float() ? static_cast<float>(value->get<double>()) : fallback;
}

void SettingsStore::SetText(std::string_view key, std::string_view value) {
  _data->values[std::string(key)] = std::string(value);
  _data->Save();
}

void SettingsStore::SetInt(std::string_view key, int value) {
  _data->values[std::string(key)] = value;
  _data->Save();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  // JSON has no infinity or NaN; such a value is stored as 0 rather than lost with the whole file.
  _data->values[std::string(key)] = std::isfinite(value) ? static_cast<double>(value) : 0.0;
  _data->Save();
}

void SettingsStore::Delete(std::string_view key) {
  if (_data->values.erase(std::string(key)) > 0) _data->Save();
}

void SettingsStore::DeleteAll() {
  _data->values = nlohmann::ordered_json::object();
  _data->Save();
}

void SettingsStore::Reload() {
  _data->Load();
}

const std::filesystem::path& SettingsStore::File() const {
  return _data->file;
}

}  // namespace engine
