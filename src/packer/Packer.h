// Turns content/ into what the game loads: bundles (zip archives by top folder), and the catalogue that
// maps every logical address to a bundle entry. Templates are YAML and become JSON; the content check
// builds each one and names file and line for what is wrong. Repacking is incremental: a bundle whose
// inputs and packer have not changed is kept.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace packer {

struct Problem {
  std::string file;  // relative to the content folder's parent ("content/templates/kit/Label.yaml")
  int line = 1;
  std::string message;
  std::string Text() const { return file + ":" + std::to_string(line) + ": " + message; }
};

struct PackResult {
  std::vector<Problem> problems;
  int bundlesWritten = 0;
  int bundlesKept = 0;
  int entries = 0;
};

// The packer's own build: a digest of its sources. Every bundle's signature carries it, so that a bundle made by
// an earlier packer is made again.
const char* BuildStamp();

struct PackOptions {
  std::filesystem::path content;  // the content folder
  std::filesystem::path output;   // where the catalogue and bundles go
  bool check = true;              // run the content check
  std::string stamp = BuildStamp();
};

PackResult Pack(const PackOptions& options);

}  // namespace packer
