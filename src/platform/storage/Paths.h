// Where the game keeps its files: one home folder per player profile on this machine, chosen once at start
// (`--home DIR`, else $XDG_DATA_HOME/korvex, else ~/.local/share/korvex). Settings and saves live under it.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/storage/Files.h"

namespace engine {

class Paths {
 public:
  // Chooses the home folder, creates it (0700) and proves it writable. On failure the result is one line
  // that names the folder and the cause, for the program to print before it exits.
  static FileResult UseHome(const std::optional<std::filesystem::path>& requested = std::nullopt);
  static std::filesystem::path DefaultHome();

  // The chosen home; the default one until UseHome has been called.
  static std::filesystem::path Home();
  // The application's persistent data folder (saves, unpacked static data, status files).
  static std::filesystem::path PersistentData();
  static std::filesystem::path SettingsFile();
};

}  // namespace engine
