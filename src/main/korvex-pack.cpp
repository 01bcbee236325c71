// The packer: content/ to the catalogue and bundles, with the content check.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "packer/Packer.h"
#include "platform/base/Log.h"
#include "platform/object/Object.h"

// Reads the options, runs packer::Pack once and turns its outcome into messages and an exit code.
// Problems found in the content are listed on stderr and give 1, an exception out of the packer
// gives 2, and a pack with no problems prints its counts and gives 0.
int main(int argc, char** argv) {
  CLI::App app{"korvex-pack: turns content/ into the game's catalogue and bundles, and checks it"};
  packer::PackOptions options;
  bool noCheck = false;
  app.add_option("--content", options.content, "The content folder")->required()->check(CLI::ExistingDirectory);
  app.add_option("--out", options.output, "Where the catalogue and bundles go")->required();
  app.add_flag("--no-check", noCheck, "Pack without the content check");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 throws for --help as well, and exit() then prints the help and returns 0, so this path
    // is not only for bad options.
    return app.exit(error);
  }
  options.check = !noCheck;
  engine::LogCapture quiet;  // what the check finds is reported below, with file and line
  packer::PackResult result;
  try {
    result = packer::Pack(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "korvex-pack: %s\n", error.what());
    return 2;
  }
  engine::Lifetime::EndFrame();
  for (const packer::Problem& problem : result.problems) std::fprintf(stderr, "%s\n", problem.Text().c_str());
  if (!result.problems.empty()) {
    std::fprintf(stderr, "korvex-pack: %zu problems in the content\n", result.problems.size());
    return 1;
  }
  std::printf("korvex-pack: %d entries, %d bundles written, %d kept\n", result.entries, result.bundlesWritten,
              result.bundlesKept);
  return 0;
}
