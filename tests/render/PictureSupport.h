// Where the picture tests write: a "pictures" folder beside the build's bin folder.
#pragma once

#include <filesystem>
#include <iostream>
#include <string>

namespace engine {

inline std::string PicturePath(const std::string& name) {
  std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

}  // namespace engine
