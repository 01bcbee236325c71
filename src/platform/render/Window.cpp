/*
 * Wraps one SDL window, or a bare size when headless, and turns SDL's events into the engine's
 * input queue. The constructor either leaves video running with a window or throws with video shut
 * down again. `TakeEvents` polls SDL, passes touches through `TakeFinger` and hands over the
 * queue, into which `Push` and the headless `Resize` also write. Pointer positions are in window
 * pixels, while `DrawableSize` and `PixelScale` describe the target behind them.
 */
#include "platform/render/Window.h"

#include <fmt/format.h>

#include "platform/render/NativeWindow.h"

namespace engine {
namespace {

// Any button other than right or middle, side buttons included, counts as Primary.
PointerButton ToPointerButton(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
      return PointerButton::Secondary;
    case SDL_BUTTON_MIDDLE:
      return PointerButton::Middle;
    default:
      return PointerButton::Primary;
  }
}

}  // namespace

// When a constructor throws, its destructor does not run, so each failure after video has started
// must shut the subsystem down itself before throwing.
Window::Window(const WindowOptions& options) : impl_(std::make_unique<Impl>()) {
  impl_->headless = options.headless;
  impl_->vsync = options.vsync;
  // Checked ahead of the headless branch, so an offscreen target also has a positive width and
  // height.
  if (options.size.x <= 0 || options.size.y <= 0) {
    throw DisplayError(fmt::format("cannot open a window of {}x{} pixels", options.size.x, options.size.y));
  }
  // Headless stops here: `window` stays null and `videoStarted` false, and the other methods test
  // these two to keep away from SDL.
  if (options.headless) {
    impl_->headlessSize = options.size;
    return;
  }
  // "1" asks for linear filtering of textures created from now on.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as pointers of their own
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw DisplayError(fmt::format("cannot open a window: no display ({}); set DISPLAY", SDL_GetError()));
  }
  // With no display SDL falls back to drivers that show nothing; the game would run unseen. Those serve only
  // when SDL_VIDEODRIVER asks for them (tests, recording).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // Null when the variable is unset, hence the test of `asked` before the comparison.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With driver "dummy" and the variable unset this throws; with SDL_VIDEODRIVER=DUMMY it goes on,
  // since the comparison ignores case.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && SDL_strcasecmp(asked, driver.c_str()) == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw DisplayError("cannot open a window: no display (only SDL's " + driver + " driver started); set DISPLAY");
  }
  // From here on the destructor owes SDL a matching quit.
  impl_->videoStarted = true;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.size.x, options.size.y, flags);
  if (!impl_->window) {
    // Copied before the shutdown, because SDL keeps the message in a buffer of its own that later
    // calls may overwrite.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    impl_->videoStarted = false;
    throw DisplayError(fmt::format("cannot open a window: {}", error));
  }
}

// The window goes before the video subsystem it belongs to. Headless, both tests fail and SDL is
// not touched.
Window::~Window() {
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Headless() const {
  return impl_->headless;
}

glm::ivec2 Window::Size() const {
  if (!impl_->window) return impl_->headlessSize;
  glm::ivec2 size;
  SDL_GetWindowSize(impl_->window, &size.x, &size.y);
  return size;
}

// Asks the window's renderer first, as that is what draws. Without one, or when the query fails,
// it takes the GL drawable size, and falls back to the window size if that is not positive.
glm::ivec2 Window::DrawableSize() const {
  if (!impl_->window) return impl_->headlessSize;
  glm::ivec2 size;
  if (SDL_Renderer* renderer = SDL_GetRenderer(impl_->window)) {
    if (SDL_GetRendererOutputSize(renderer, &size.x, &size.y) == 0) return size;
  }
  SDL_GL_GetDrawableSize(impl_->window, &size.x, &size.y);
  if (size.x <= 0 || size.y <= 0) return Size();
  return size;
}

// A window 1280 wide with a drawable 2560 wide gives 2. A width of zero gives 1, which avoids the
// division.
float Window::PixelScale() const {
  const glm::ivec2 window = Size();
  return window.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(window.x) : 1.0f;
}

// Ignored for a real window and for a size that is not positive. The queued event lets a headless
// resize reach the reader of the queue the same way as a real one.
void Window::Resize(glm::ivec2 size) {
  if (impl_->window || size.x <= 0 || size.y <= 0) return;
  impl_->headlessSize = size;
  impl_->queue.push_back({.kind = InputKind::Resize, .position = {size.x, size.y}});
}

void Window::SetTitle(std::string_view title) {
  // SDL needs a terminated string, which a string_view does not promise; hence the copy.
  if (impl_->window) SDL_SetWindowTitle(impl_->window, std::string(title).c_str());
}

void Window::SetTextInput(bool on) {
  if (!impl_->videoStarted) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void Window::Push(InputEvent event) {
  impl_->queue.push_back(std::move(event));
}

// Maps SDL's finger ids to pointer numbers of our own, kept from finger down to finger up. A touch
// at (0.5, 0.25) in a 1280x720 window lands at (640, 180).
void Window::TakeFinger(const SDL_TouchFingerEvent& finger) {
  // SDL gives a finger's place as a fraction of the window.
  const glm::vec2 at = glm::vec2(finger.x, finger.y) * glm::vec2(Size());
  auto& fingers = impl_->fingers;
  auto known = fingers.find(finger.fingerId);
  if (finger.type == SDL_FINGERDOWN) {
    // A new finger takes the next number from a running counter; one that is already known keeps
    // its number.
    if (known == fingers.end()) known = fingers.emplace(finger.fingerId, impl_->nextFinger++).first;
    impl_->queue.push_back({.kind = InputKind::PointerDown, .position = at, .pointer = known->second});
    return;
  }
  if (known == fingers.end()) return;  // it went down before the window saw it
  // Read out now, because the erase below invalidates `known`.
  const std::int64_t pointer = known->second;
  if (finger.type == SDL_FINGERUP) {
    fingers.erase(known);
    impl_->queue.push_back({.kind = InputKind::PointerUp, .position = at, .pointer = pointer});
  } else {
    // The movement is a fraction of the window too, so it is scaled like the position.
    const glm::vec2 moved = glm::vec2(finger.dx, finger.dy) * glm::vec2(Size());
    impl_->queue.push_back({.kind = InputKind::PointerMove, .position = at, .delta = moved, .pointer = pointer});
  }
}

// Events pushed since the last call come out ahead of those polled now. Without video only the
// pushed ones are returned.
std::vector<InputEvent> Window::TakeEvents() {
  auto& queue = impl_->queue;
  if (impl_->videoStarted) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          queue.push_back({.kind = InputKind::Quit});
          break;
        case SDL_MOUSEMOTION: {
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, seen again as the mouse
          const glm::vec2 at{e.motion.x, e.motion.y};
          queue.push_back({.kind = InputKind::PointerMove, .position = at, .delta = {e.motion.xrel, e.motion.yrel}});
          // Kept for wheel events, which are queued at the last place the mouse was seen.
          impl_->lastPointer = at;
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          // As with motion, a touch repeated as a mouse click would otherwise press twice.
          if (e.button.which == SDL_TOUCH_MOUSEID) break;
          const glm::vec2 at{e.button.x, e.button.y};
          queue.push_back({.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::PointerDown : InputKind::PointerUp,
                           .position = at,
                           .button = ToPointerButton(e.button.button)});
          impl_->lastPointer = at;
          break;
        }
        case SDL_MOUSEWHEEL:
          queue.push_back({.kind = InputKind::Wheel,
                           .position = impl_->lastPointer,
                           .delta = {e.wheel.preciseX, e.wheel.preciseY}});
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
          TakeFinger(e.tfinger);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          queue.push_back({.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp,
                           .repeat = e.key.repeat != 0,
                           .key = SDL_GetKeyName(e.key.keysym.sym)});
          break;
        case SDL_TEXTINPUT:
          queue.push_back({.kind = InputKind::Text, .text = e.text.text});
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            queue.push_back({.kind = InputKind::Resize, .position = {e.window.data1, e.window.data2}});
          }
          break;
        default:
          break;
      }
    }
  }
  // The swap leaves the member queue empty, so each event is handed out once.
  std::vector<InputEvent> taken;
  taken.swap(queue);
  return taken;
}

}  // namespace engine
