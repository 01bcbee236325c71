#include "platform/host/StartRefusal.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

// A desktop to show a box on: a display, and no video driver chosen to show nothing (runs without a screen).
bool HasDesktop() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen")) return false;
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// The sentence broken into lines at spaces: the box does not wrap its text, and a path makes a sentence long.
std::string Wrapped(const std::string& text, size_t width) {
  std::string out;
  size_t line = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const size_t word = end - start;
    if (line > 0 && line + 1 + word > width) {
      out += '\n';
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out.append(text, start, word);
    line += word;
    start = end + 1;
  }
  return out;
}

}  // namespace

void ShowStartRefusalBox(const std::string& sentence) {
  if (!HasDesktop() || sentence.empty()) return;
  std::string text = sentence;
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (text.back() != '.') text += '.';
  // Shown before SDL starts, and waits until the player closes it; a box that cannot be shown leaves the line alone.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Korvex cannot start", Wrapped(text, 72).c_str(), nullptr);
}

void TellStartRefusal(const std::string& program, const std::string& sentence) {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), sentence.c_str());
  std::fflush(stderr);
  ShowStartRefusalBox(sentence);
}

}  // namespace engine
