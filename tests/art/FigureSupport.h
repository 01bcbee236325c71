// The shipped content, mounted once for the art tests: the build's packed content when it is there, else a
// fresh pack of content/ into a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "packer/Packer.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Template.h"

namespace arttest {

inline void MountContent() {
  if (engine::Assets::Main().Mounted()) return;
  std::string error;
  if (engine::Assets::Main().Mount(engine::Assets::DefaultFolder(), &error)) return;
  const auto output = std::filesystem::temp_directory_path() / ("korvex-art-" + std::to_string(::getpid()));
  const auto packed = packer::Pack({std::filesystem::path(KORVEX_SOURCE_DIR) / "content", output, true});
  for (const auto& problem : packed.problems) ADD_FAILURE() << problem.Text();
  ASSERT_TRUE(engine::Assets::Main().Mount(output, &error)) << error;
}

// The numbers of every character that has a figure ("001", "100010"), in catalogue order.
inline std::vector<std::string> FigureNumbers() {
  std::vector<std::string> numbers;
  for (const auto& [address, entry] : engine::Assets::Main().GetCatalogue().entries) {
    if (entry.kind != "skeleton" || address.rfind("art/characters/", 0) != 0 ||
        address.find("@SDSpine/char_") == std::string::npos)
      continue;
    const size_t start = address.find("Character_") + 10;
    numbers.push_back(address.substr(start, address.find('/', start) - start));
  }
  return numbers;
}

}  // namespace arttest
