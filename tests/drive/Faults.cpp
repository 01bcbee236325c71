#include "Faults.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Children.h"

namespace drive {
namespace {

constexpr double kRunSeconds = 900;

std::vector<std::string> RunArguments(const FaultOptions& options, const std::filesystem::path& home) {
  std::vector<std::string> words = {"run",         options.script, "--home",
                                    home.string(), "--out",        (home / "pictures").string()};
  if (!options.player.empty()) words.insert(words.end(), {"--player", options.player});
  return words;
}

// Runs a child to its end; its wait status, or none when it had to be killed.
std::optional<int> RunChild(const std::vector<std::string>& words, const std::filesystem::path& output) {
  auto child = SpawnSelf(words, output);
  if (!child) return std::nullopt;
  auto ended = WaitFor(*child, kRunSeconds);
  if (!ended) {
    ::kill(*child, SIGKILL);
    ::waitpid(*child, nullptr, 0);
  }
  return ended;
}

}  // namespace

int RunFaults(const FaultOptions& options) {
  const auto folder = std::filesystem::temp_directory_path() / ("korvex-faults-" + std::to_string(::getpid()));
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);

  // The plain journey, to count its calls.
  const auto countHome = folder / "count";
  std::vector<std::string> words = RunArguments(options, countHome);
  words.push_back("--count-calls");
  const auto countOutput = folder / "count.log";
  auto ended = RunChild(words, countOutput);
  int calls = -1;
  {
    std::ifstream in(countOutput);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("korvex-drive: calls ", 0) == 0) calls = std::stoi(line.substr(20));
    }
  }
  if (!ended || !WIFEXITED(*ended) || WEXITSTATUS(*ended) != 0 || calls < 0) {
    std::fprintf(stderr, "korvex-drive faults: the journey does not pass without faults:\n%s",
                 TailOf(countOutput, 30).c_str());
    return 1;
  }
  std::printf("korvex-drive faults: %s makes %d calls\n", options.script.c_str(), calls);
  std::fflush(stdout);

  int failures = 0, runs = 0;
  for (int call = 0; call < calls; call += options.every) {
    for (const std::string& kind : options.kinds) {
      const auto home = folder / (kind + "-" + std::to_string(call));
      std::vector<std::string> faulted = RunArguments(options, home);
      faulted.insert(faulted.end(), {"--fault-at", std::to_string(call), "--fault-kind", kind, "--recover",
                                     std::to_string(options.recover)});
      const auto output = folder / (kind + "-" + std::to_string(call) + ".log");
      auto status = RunChild(faulted, output);
      ++runs;
      const bool passed = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
      std::printf("call %d, %s: %s\n", call, kind.c_str(),
                  passed ? "back to a working game" : (status ? DescribeStatus(*status) : "did not end").c_str());
      std::fflush(stdout);
      if (!passed) {
        ++failures;
        std::fprintf(stderr, "korvex-drive faults: call %d with %s:\n%s", call, kind.c_str(),
                     TailOf(output, 40).c_str());
      } else {
        std::filesystem::remove_all(home, ignored);
        std::filesystem::remove(output, ignored);
      }
    }
  }
  std::printf("korvex-drive faults: %d runs, %d failed%s\n", runs, failures,
              failures ? (" (their logs are in " + folder.string() + ")").c_str() : "");
  if (failures == 0) std::filesystem::remove_all(folder, ignored);
  return failures == 0 ? 0 : 1;
}

}  // namespace drive
