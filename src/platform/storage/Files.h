// Files that must survive a crash and stay private: a write replaces the old content whole or not at all
// (temporary file, flush to disk, rename), and what the game writes is readable by its owner only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Success, or the reason in words ("cannot create /x/y: Permission denied").
struct FileResult {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

// Creates the folder and any missing parents, each new one with mode 0700.
FileResult CreatePrivateFolders(const std::filesystem::path& folder);

// Replaces the file's content: writes a temporary file beside it (mode 0600), flushes it to disk, renames it
// over the file and flushes the folder. The folder is created (0700) when missing.
FileResult WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

// A database file that only its owner reads: created empty with mode 0600 when missing, else set to 0600, with
// the journal, write-ahead log and shared-memory files beside it that are there. SQLite creates those with the
// database file's own mode, not the process's umask, once the file is private.
FileResult MakeDatabasePrivate(const std::filesystem::path& file);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace engine
