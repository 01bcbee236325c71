// Runs of this program in child processes, for the commands that kill or fault a game and start it again.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace drive {

// Starts this program with the arguments (after the program's name); its output and errors go to the file.
std::optional<pid_t> SpawnSelf(const std::vector<std::string>& arguments, const std::filesystem::path& output);
// The same for another program.
std::optional<pid_t> Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& output);
// The folder this program lies in (its sibling programs are built beside it).
std::filesystem::path OwnFolder();
// A new empty folder in the temporary folder, its name `prefix` and a unique ending: never one that a killed run
// left behind (a name made from the process id alone is taken again when the id comes round). Empty if none can
// be made.
std::filesystem::path NewTemporaryFolder(const std::string& prefix);
// Waits up to `seconds` for the child; its wait status when it ended by then.
std::optional<int> WaitFor(pid_t child, double seconds);
// "exited with 1", "died of signal 11".
std::string DescribeStatus(int status);
// The file's last lines, each indented by two spaces.
std::string TailOf(const std::filesystem::path& file, size_t lines);

}  // namespace drive
