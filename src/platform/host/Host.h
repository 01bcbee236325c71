// The host of the frame loop: the window (or none, headless), the renderer, and the loop that feeds
// input into the world, steps it and shows the frame. Headless runs step with a fixed delta and draw
// only when a picture is asked for, so a run is the same every time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/InputEvent.h"

namespace engine {

class Renderer;
class Window;

struct HostOptions {
  std::string title = "Korvex";
  glm::ivec2 size{1280, 720};
  bool headless = false;
  float fixedStep = 1.0f / 60;  // headless only
};

class Host {
 public:
  // Opens the window (throws DisplayError with the cause when it cannot).
  explicit Host(const HostOptions& options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The host of the running loop, or null.
  static Host* Current();

  Window& GetWindow();
  Renderer& GetRenderer();
  bool Headless() const;

  // The raw input of the current frame, for the input dispatch (the world's input phase).
  const std::vector<InputEvent>& FrameInput() const { return frameInput_; }
  // Whether this frame is drawn: always with a window; headless only when a picture is asked for.
  bool Drawing() const { return drawing_; }

  // One frame. False once the player closed the window (or `Quit` was called).
  bool Frame();
  // Frames until quit; returns the exit code.
  int Run();
  void Quit(int exitCode = 0);

  // The most frames a second a window shows (the device's display may allow fewer); 0 or less: as many as it
  // can. Headless runs step by their fixed step and ignore it.
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();

  // Draws the next frame and saves it as a PNG (the directory must exist). Headless too.
  void SavePicture(std::string path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<InputEvent> frameInput_;
  bool drawing_ = false;
};

}  // namespace engine
