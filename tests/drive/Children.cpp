/*
 * Starts child processes with their output captured in a file, polls for their end and turns the
 * result into readable text. A pid from a spawn goes to WaitFor, and the raw wait status it
 * returns goes to DescribeStatus.
 */
#include "Children.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace drive {

std::optional<pid_t> SpawnSelf(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  return Spawn("/proc/self/exe", arguments, output);
}

std::filesystem::path OwnFolder() {
  std::error_code failed;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::filesystem::current_path() : self.parent_path();
}

std::filesystem::path NewTemporaryFolder(const std::string& prefix) {
  std::error_code failed;
  std::string pattern = (std::filesystem::temp_directory_path(failed) / (prefix + "XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so after the call `pattern` holds the real folder
  // name.
  if (failed || !::mkdtemp(pattern.data())) return {};
  return pattern;
}

std::optional<pid_t> Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& output) {
  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers reach into `words`, which must stay alive and unchanged until the spawn
  // returns.
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Must follow the open of descriptor 1: sharing its file offset keeps errors and output from
  // overwriting each other.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t child = 0;
  const int failed = posix_spawn(&child, words[0].c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) return std::nullopt;
  return child;
}

std::optional<int> WaitFor(pid_t child, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    // A match also reaps the child, so its status can be had only once. On a timeout the child is
    // left running and still has to be waited for.
    if (::waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "died of signal " + std::to_string(WTERMSIG(status));
  return "ended";
}

std::string TailOf(const std::filesystem::path& file, size_t lines) {
  std::ifstream in(file);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) all.push_back(line);
  std::string text;
  // With 10 lines and `lines` 3 it starts at index 7; the comparison keeps the unsigned
  // subtraction from wrapping on shorter files.
  for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) text += "  " + all[i] + "\n";
  return text;
}

}  // namespace drive
