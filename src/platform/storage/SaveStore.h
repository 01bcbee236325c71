// Save files: values stored as files under keys in the application's persistent data folder, each written
// atomically and readable by its owner only. A value may be encoded (authenticated encryption under a key
// derived from a password that the caller takes from the settings), so that it is unreadable at rest and
// a changed file is refused rather than read.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SaveEncoding { Plain, Encoded };

class SaveStore {
 public:
  // `password` is asked for each encoded read and write; it is never stored by the store.
  SaveStore(std::filesystem::path folder, std::function<std::string()> password);

  // A key is any text; one that starts with the folder ("<folder>/UserSessionCache") names the same entry
  // as the plain key. Keys never leave the folder.
  bool Has(std::string_view key) const;
  bool Save(std::string_view key, std::string_view value, SaveEncoding encoding = SaveEncoding::Plain);
  // The value, decoded when it was saved encoded; nothing when absent, or when it cannot be decoded.
  std::optional<std::string> Load(std::string_view key) const;
  void Delete(std::string_view key);

  const std::filesystem::path& Folder() const { return _folder; }
  std::filesystem::path FileFor(std::string_view key) const;

 private:
  std::filesystem::path _folder;
  std::function<std::string()> _password;
};

}  // namespace engine
