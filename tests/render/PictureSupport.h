// Where the picture tests write (a "pictures" folder beside the build's bin folder), and the window they draw
// in: headless, unless a display is there and no video driver is forced, so that a person can also see the
// accelerated renderer's picture by running the test program under a display.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Window.h"

namespace engine {

inline std::string PicturePath(const std::string& name) {
  std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

inline std::unique_ptr<Window> PictureWindow(glm::ivec2 size) {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool desktop = display && *display && !(driver && std::string_view(driver) == "dummy");
  return std::make_unique<Window>(
      WindowOptions{.size = size, .headless = !desktop, .vsync = false, .resizable = false});
}

}  // namespace engine
