// The device's settings: small values under text keys (texts, integers, floats), kept across runs in one
// file under the home folder. Every write goes to disk at once, and the file is readable by its owner
// only, since it holds the guest account's only credential. A damaged file is set aside and defaults used.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The store of the home folder's settings file. Choose the home (Paths::UseHome) before the first use.
  static SettingsStore& Shared();

  bool Has(std::string_view key) const;
  // A key that is absent, or holds a value of another kind, gives the fallback.
  std::string GetText(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;

  void SetText(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void Delete(std::string_view key);
  void DeleteAll();

  // Reads the file again, as a new run of the game would.
  void Reload();
  const std::filesystem::path& File() const;

 private:
  struct Data;
  std::unique_ptr<Data> _data;
};

}  // namespace engine
