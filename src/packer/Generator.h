// Content that the packer makes from descriptions instead of copying: figures from a row per character
// over shared pieces, atlases from folders of SVG, sounds from short descriptions. A generator owns the
// files under its folder of content/; they are not bundled as they stand. It runs only when one of them
// (or the generator's version) changed, and gives the entries of its own bundle.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "packer/Packer.h"

namespace packer {

struct GeneratorInput {
  std::string relative;  // under the content folder, with '/'
  std::filesystem::path path;
};

struct GeneratedEntry {
  std::string address;  // the logical address the game loads
  std::string entry;    // the file inside the bundle
  std::string kind;     // "json", "png", "atlas", "wav"...
  std::string bytes;
};

struct GeneratorRun {
  std::vector<GeneratedEntry> entries;
  std::vector<Problem> problems;
  // Addresses served by another entry's bytes (an animated portrait that is the battle figure itself).
  std::vector<std::pair<std::string, std::string>> aliases;  // address, address of the entry it reads
};

struct Generator {
  std::string bundle;   // the bundle it writes
  std::string folder;   // the content folder it reads, with a trailing '/': "art/figures/"
  std::string version;  // changes whenever its output for the same input changes
  std::function<GeneratorRun(const std::vector<GeneratorInput>& inputs, const std::string& contentName)> run;
};

// Every generator, in the order they run.
std::vector<Generator>& Generators();

// Registers a generator at start-up: `static RegisterGenerator figures({...});`
struct RegisterGenerator {
  explicit RegisterGenerator(Generator generator) { Generators().push_back(std::move(generator)); }
};

}  // namespace packer
