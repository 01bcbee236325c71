// korvex-fuzz-replay TARGET PATH...: runs a fuzz target once over every file given and every file in the
// folders given, as libFuzzer would; a crash or a sanitizer report ends the program.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace korvex::fuzz {

namespace {
std::map<std::string, Target>& Targets() {
  static std::map<std::string, Target> targets;
  return targets;
}
}  // namespace

bool Register(const char* name, Target target) {
  Targets()[name] = target;
  return true;
}

}  // namespace korvex::fuzz

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  auto& targets = korvex::fuzz::Targets();
  if (argc < 3 || !targets.contains(argv[1])) {
    std::cerr << "usage: korvex-fuzz-replay TARGET PATH...\ntargets:";
    for (const auto& [name, target] : targets) std::cerr << ' ' << name;
    std::cerr << '\n';
    return 2;
  }
  const korvex::fuzz::Target target = targets[argv[1]];
  std::vector<fs::path> files;
  for (int i = 2; i < argc; ++i) {
    const fs::path path = argv[i];
    if (fs::is_directory(path)) {
      for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else {
      files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::cerr << "no inputs\n";
    return 2;
  }
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::cout << argv[1] << ": " << files.size() << " inputs\n";
  return 0;
}
