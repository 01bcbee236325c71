// The game's window: an SDL window (resizable, high-DPI aware) or, headless, no window at all but an offscreen
// target of the same size. It collects raw input into a queue of `InputEvent`s that the scene drains each frame;
// every finger on a touch screen is a pointer of its own.
// The `Renderer` draws into it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/InputEvent.h"

struct SDL_TouchFingerEvent;

namespace engine {

// No display (or no usable video driver): the one line to show the player before exiting.
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  std::string title = "Korvex";
  glm::ivec2 size{1280, 720};  // window pixels
  bool headless = false;       // no window; draw offscreen, only when a picture is asked for
  bool vsync = true;
  bool resizable = true;
};

class Window {
 public:
  // Throws DisplayError naming the cause when no window can be opened.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool Headless() const;
  // Size in window pixels: the space of pointer positions.
  glm::ivec2 Size() const;
  // Size in pixels of the drawing target; larger than Size() on a high-DPI screen.
  glm::ivec2 DrawableSize() const;
  // Drawable pixels per window pixel.
  float PixelScale() const;
  // Headless only: changes the size of the offscreen target (a window is resized by its user).
  void Resize(glm::ivec2 size);
  void SetTitle(std::string_view title);
  // Text entry on or off (on a phone this shows the keyboard).
  void SetTextInput(bool on);

  // Reads what the system delivered since the last call, appends it to the queue and hands the queue over.
  std::vector<InputEvent> TakeEvents();
  // Queues an event as if the system had delivered it: how a driver plays the game headless.
  void Push(InputEvent event);

  struct Impl;
  Impl& Native() { return *impl_; }

 private:
  void TakeFinger(const SDL_TouchFingerEvent& finger);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
