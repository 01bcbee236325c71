#include "platform/services/Browser.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/Log.h"

namespace engine {
namespace {

std::mutex browserMutex;
std::unique_ptr<Browser> current;

// The opener's full path, found before forking: the child may only call what is safe after a fork.
std::string FindOpener() {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    const size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    if (!folder.empty()) {
      const std::string candidate = std::string(folder) + "/xdg-open";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace

Browser& Browser::Current() {
  std::lock_guard lock(browserMutex);
  if (!current) current = std::make_unique<SystemBrowser>();
  return *current;
}

std::unique_ptr<Browser> Browser::Replace(std::unique_ptr<Browser> browser) {
  std::lock_guard lock(browserMutex);
  std::unique_ptr<Browser> previous = std::move(current);
  current = std::move(browser);
  return previous;
}

bool Browser::IsOpenableAddress(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;  // also keeps out "-option"
  for (char c : url.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool SystemBrowser::Open(std::string_view url) {
  if (!IsOpenableAddress(url)) {
    Log::Warning("not an address to open: " + MaskUrlQuery(url));
    return false;
  }
  const std::string opener = FindOpener();
  if (opener.empty()) {
    Log::Warning("cannot open " + MaskUrlQuery(url) + ": xdg-open is not installed");
    return false;
  }
  const std::string address(url);
  const char* arguments[] = {opener.c_str(), address.c_str(), nullptr};
  // Fork twice, so that the opener belongs to no one here and leaves no zombie behind.
  const pid_t child = ::fork();
  if (child < 0) {
    Log::Warning("cannot open " + MaskUrlQuery(url) + ": fork failed");
    return false;
  }
  if (child == 0) {
    ::setsid();
    if (::fork() == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
      }
      ::execv(arguments[0], const_cast<char* const*>(arguments));
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Log::Info("opened " + MaskUrlQuery(url) + " in the browser");
  return true;
}

bool RecordingBrowser::Open(std::string_view url) {
  if (!IsOpenableAddress(url)) return false;
  _opened.emplace_back(url);
  Log::Debug("browser: " + MaskUrlQuery(url));
  return true;
}

}  // namespace engine
