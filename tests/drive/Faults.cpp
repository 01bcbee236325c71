/*
 * Replays one journey script in child processes, failing a different call in each run, and checks
 * that the game recovers. A first run without faults counts the journey's calls and collects their
 * names; its output decides which calls get faulted. Each chosen call then gets one run per fault
 * kind, one after another, with its own home folder and log under a shared temporary folder.
 * Children report back only through their wait status and the text they print, so the parsers here
 * depend on the exact wording and column widths of those lines.
 */
#include "Faults.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Children.h"

namespace drive {
namespace {

// The limit for one child, not for the whole series: 15 minutes, after which RunChild kills it.
constexpr double kRunSeconds = 900;

// The options of the journey's first line, "#! --player veteran --team ...", with the player chosen instead.
std::vector<std::string> JourneyOptions(const FaultOptions& options) {
  std::vector<std::string> words;
  std::ifstream in(options.script);
  std::string first;
  std::getline(in, first);
  // A script that cannot be opened leaves `first` empty, so it counts as one without options.
  if (first.rfind("#! ", 0) == 0) {
    std::istringstream line(first.substr(3));
    for (std::string word; line >> word;) words.push_back(word);
  }
  // Replacing the value in place keeps the journey's other options: with player `new`, `--player
  // veteran --team x` becomes `--player new --team x`.
  if (!options.player.empty()) {
    auto named = std::find(words.begin(), words.end(), "--player");
    if (named != words.end() && named + 1 != words.end()) {
      *(named + 1) = options.player;
    } else {
      words.insert(words.end(), {"--player", options.player});
    }
  }
  return words;
}

// Counting run and fault runs both start from these words, so that call N of a fault run is meant
// to be the call N that was counted. Only the home folder differs, which keeps one run's saved
// state out of the next.
std::vector<std::string> RunArguments(const FaultOptions& options, const std::filesystem::path& home) {
  std::vector<std::string> words = {"run",         options.script, "--home",
                                    home.string(), "--out",        (home / "pictures").string()};
  const std::vector<std::string> journey = JourneyOptions(options);
  words.insert(words.end(), journey.begin(), journey.end());
  return words;
}

// Matches by prefix: an entry `title` chooses `title-data` but not `my-title`. An empty list
// chooses every call.
bool Chosen(const FaultOptions& options, const std::string& name) {
  if (options.only.empty()) return true;
  return std::any_of(options.only.begin(), options.only.end(),
                     [&name](const std::string& start) { return name.rfind(start, 0) == 0; });
}

// Runs a child to its end; its wait status, or none when it had to be killed.
std::optional<int> RunChild(const std::vector<std::string>& words, const std::filesystem::path& output) {
  auto child = SpawnSelf(words, output);
  if (!child) return std::nullopt;
  auto ended = WaitFor(*child, kRunSeconds);
  // SIGKILL cannot be caught, so the blocking waitpid that follows returns soon and leaves no
  // zombie. `ended` stays empty, which callers treat as a failure.
  if (!ended) {
    ::kill(*child, SIGKILL);
    ::waitpid(*child, nullptr, 0);
  }
  return ended;
}

// The errors a run logged, each text once, in the order first seen ("2026-12-31 08:30:00.123 error   text").
std::vector<std::string> LoggedErrors(const std::filesystem::path& output) {
  std::vector<std::string> errors;
  std::ifstream in(output);
  for (std::string line; std::getline(in, line);) {
    // The time stamp and its space fill columns 0 to 23, the padded level columns 24 to 31, and
    // the text starts at 32. A line with an empty text still counts, as its size is exactly 32.
    if (line.size() < 32 || line.compare(24, 8, "error   ") != 0) continue;
    std::string text = line.substr(32);
    if (std::find(errors.begin(), errors.end(), text) == errors.end()) errors.push_back(std::move(text));
  }
  return errors;
}

// Whether the random play after the fault got past the title: its closing line names the views it saw
// ("korvex-drive monkey: seed 8, ... views seen: Landing_View Lobby_View_V3").
bool PastTheTitle(const std::filesystem::path& output) {
  std::ifstream in(output);
  for (std::string line; std::getline(in, line);) {
    const size_t seen = line.find(" views seen: ");
    // Both parts must be present, as the game may log either phrase elsewhere; 13 is the length of
    // the searched phrase.
    if (line.rfind("korvex-drive monkey: ", 0) != 0 || seen == std::string::npos) continue;
    std::istringstream views(line.substr(seen + 13));
    for (std::string view; views >> view;) {
      if (view == "Lobby_View_V3" || view == "GamePlay_View" || view == "StoryDialog_View_V2") return true;
    }
  }
  return false;
}

}  // namespace

int RunFaults(const FaultOptions& options) {
  const auto folder = NewTemporaryFolder("korvex-faults-");
  if (folder.empty()) {
    std::fprintf(stderr, "korvex-drive faults: no folder can be made for the runs\n");
    return 2;
  }
  std::error_code ignored;

  // The plain journey, to count its calls.
  const auto countHome = folder / "count";
  std::vector<std::string> words = RunArguments(options, countHome);
  words.push_back("--count-calls");
  const auto countOutput = folder / "count.log";
  auto ended = RunChild(words, countOutput);
  int calls = -1;
  std::vector<std::string> names;
  {
    std::ifstream in(countOutput);
    for (std::string line; std::getline(in, line);) {
      // The space after `calls` keeps this total apart from the `call N name` lines below. `calls`
      // stays -1 when no total is printed, which fails the check after the loop.
      if (line.rfind("korvex-drive: calls ", 0) == 0) calls = std::stoi(line.substr(20));
      // "korvex-drive: call 3 title-data"
      if (line.rfind("korvex-drive: call ", 0) == 0) {
        std::istringstream words(line.substr(19));
        int index = -1;
        std::string name;
        // Accepting only the next expected index keeps names[i] the name of call i. After 0 and 1,
        // an index of 3 is dropped, and so is a repeated 1.
        if (words >> index >> name && index == static_cast<int>(names.size())) names.push_back(name);
      }
    }
  }
  if (!ended || !WIFEXITED(*ended) || WEXITSTATUS(*ended) != 0 || calls < 0) {
    std::fprintf(stderr, "korvex-drive faults: the journey does not pass without faults:\n%s",
                 TailOf(countOutput, 30).c_str());
    return 1;
  }
  // Choosing by name reads names[call] for calls up to the total, so each one needs a name.
  // Without --only the names merely decorate the report and may be incomplete.
  if (!options.only.empty() && static_cast<int>(names.size()) != calls) {
    std::fprintf(stderr, "korvex-drive faults: the journey's %d calls were not named\n", calls);
    return 1;
  }
  std::vector<int> faulted;
  for (int call = options.from; call < calls; ++call) {
    if (Chosen(options, options.only.empty() ? std::string() : names[call])) faulted.push_back(call);
  }
  // Names that choose none of the journey's calls would fail nothing and pass: a mistyped name is an error.
  if (!options.only.empty() && faulted.empty()) {
    std::fprintf(stderr, "korvex-drive faults: none of the journey's calls from %d on is named by --only\n",
                 options.from);
    return 1;
  }
  std::printf("korvex-drive faults: %s makes %d calls", options.script.c_str(), calls);
  if (static_cast<int>(faulted.size()) != calls) std::printf(", %zu of them chosen", faulted.size());
  std::printf("\n");
  std::fflush(stdout);

  int failures = 0, runs = 0;
  // `every` steps through the chosen calls, not the call numbers: with 2, 5, 9 and 12 chosen and a
  // step of 2, calls 2 and 9 are faulted. The step must be at least 1 for the loop to end.
  for (size_t at = 0; at < faulted.size(); at += options.every) {
    const int call = faulted[at];
    const std::string name = call < static_cast<int>(names.size()) ? " (" + names[call] + ")" : "";
    for (const std::string& kind : options.kinds) {
      const auto home = folder / (kind + "-" + std::to_string(call));
      std::vector<std::string> run = RunArguments(options, home);
      run.insert(run.end(), {"--fault-at", std::to_string(call), "--fault-kind", kind, "--recover",
                             std::to_string(options.recover)});
      const auto output = folder / (kind + "-" + std::to_string(call) + ".log");
      auto status = RunChild(run, output);
      ++runs;
      // The status is tested first because a killed child has none; one that died from a signal
      // fails WIFEXITED.
      const bool passed = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
      std::printf("call %d%s, %s: %s\n", call, name.c_str(), kind.c_str(),
                  passed ? "back to a working game" : (status ? DescribeStatus(*status) : "did not end").c_str());
      // A fault's own errors are allowed on the way back; they are named so that each can be judged.
      if (passed) {
        for (const std::string& error : LoggedErrors(output)) std::printf("  logged: %s\n", error.c_str());
        // Only a note: stopping at the title does not count as a failure.
        if (!PastTheTitle(output)) std::printf("  it reached the title and went no further\n");
      }
      // Redirected stdout is buffered, so this puts the result ahead of the log tail written to
      // stderr.
      std::fflush(stdout);
      if (!passed) {
        ++failures;
        std::fprintf(stderr, "korvex-drive faults: call %d%s with %s:\n%s", call, name.c_str(), kind.c_str(),
                     TailOf(output, 40).c_str());
      } else {
        // Passed runs are cleared at once to keep disk use down over a long series; a failed run
        // keeps its home and log.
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
