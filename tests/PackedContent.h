// The game's content as the build packed it: every test program depends on the `content` target, so no test
// process packs it again (a full pack takes seconds, and CTest runs each test in a process of its own). Where
// the build's folder is missing, a pack of our own goes to a temporary folder, removed when the program ends.
// Tests only read it.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "packer/Packer.h"
#include "platform/assets/Assets.h"

namespace testcontent {

inline std::filesystem::path Packed() {
  namespace fs = std::filesystem;
  static const fs::path folder = [] {
    const fs::path built = engine::Assets::DefaultFolder();
    if (fs::exists(built / "catalogue.json")) return built;
    static fs::path own = fs::temp_directory_path() / ("korvex-content-" + std::to_string(::getpid()));
    const auto packed = packer::Pack({fs::path(KORVEX_SOURCE_DIR) / "content", own, true});
    for (const auto& problem : packed.problems) ADD_FAILURE() << problem.Text();
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(own, ignored);
    });
    return own;
  }();
  return folder;
}

}  // namespace testcontent
