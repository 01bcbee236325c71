/*
 * Settles which folder the storage paths are built on. UseHome tries the folder on disk and then
 * records it in a variable guarded by a mutex; Home reads that variable or works out the default,
 * and the data and settings paths are built from Home at each call. A path handed out earlier does
 * not follow a later choice.
 */
#include "platform/storage/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <unistd.h>

namespace engine {
namespace {

std::mutex homeMutex;
std::optional<std::filesystem::path> chosenHome;

}  // namespace

std::filesystem::path Paths::DefaultHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty or relative value counts as unset: "/d" gives "/d/korvex", while "data" falls through
  // to HOME.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "korvex";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "korvex";
  return std::filesystem::current_path() / ".korvex";
}

FileResult Paths::UseHome(const std::optional<std::filesystem::path>& requested) {
  std::filesystem::path home = DefaultHome();
  if (requested) {
    std::error_code error;
    home = std::filesystem::absolute(*requested, error);
    if (error) return {"cannot use the home folder " + requested->string() + ": " + error.message()};
  }
  home = home.lexically_normal();
  if (FileResult made = CreatePrivateFolders(home); !made) {
    return {"cannot use the home folder " + home.string() + ": " + made.error};
  }
  std::string probe = (home / ".write-test.XXXXXX").string();
  // mkstemp writes the real name over the X's in probe, and unlink below needs that name.
  const int descriptor = ::mkstemp(probe.data());
  if (descriptor < 0) {
    // The system's reason is for the test file it could not make (a pseudo file system answers "no such file").
    return {"cannot use the home folder " + home.string() +
            ": no file can be written in it (making one failed: " + std::strerror(errno) + ")"};
  }
  ::close(descriptor);
  ::unlink(probe.c_str());
  std::lock_guard lock(homeMutex);
  // Recorded last, so a failed call leaves the earlier choice in force.
  chosenHome = home;
  return {};
}

std::filesystem::path Paths::Home() {
  std::lock_guard lock(homeMutex);
  return chosenHome ? *chosenHome : DefaultHome();
}

std::filesystem::path Paths::PersistentData() {
  return Home() / "data";
}

std::filesystem::path Paths::SettingsFile() {
  return Home() / "settings.json";
}

}  // namespace engine
