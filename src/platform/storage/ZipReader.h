// Reads zip archives (the static-data archive, downloaded content): lists entries, reads one into memory,
// and unpacks into a folder. Unpacking refuses the whole archive when any entry would land outside the
// folder (an absolute path, "..", a drive letter) or is a link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/Files.h"

namespace engine {

struct ZipEntry {
  std::string name;
  uint64_t size = 0;
  bool isFolder = false;
  bool isLink = false;
};

class ZipReader {
 public:
  // Nothing, with the reason in `error`, when the file is missing or not an archive.
  static std::unique_ptr<ZipReader> Open(const std::filesystem::path& file, std::string* error = nullptr);
  static std::unique_ptr<ZipReader> FromBytes(std::string bytes, std::string* error = nullptr);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  const std::vector<ZipEntry>& Entries() const { return _entries; }
  // The entry's content; nothing when there is no such file entry or it cannot be read.
  std::optional<std::string> Read(std::string_view name) const;
  // Writes every entry under the folder (created 0700, files 0600, each written atomically).
  FileResult ExtractTo(const std::filesystem::path& folder) const;

  // Whether an entry name stays inside the folder it is unpacked into.
  static bool IsSafeEntryName(std::string_view name);

 private:
  struct Archive;
  explicit ZipReader(std::unique_ptr<Archive> archive);
  std::unique_ptr<Archive> _archive;
  std::vector<ZipEntry> _entries;
};

}  // namespace engine
