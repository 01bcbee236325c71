// Opens an address in the player's web browser (a store page, a link in a notice). The system form starts
// the desktop's opener with the address as its one argument, never through a shell; tests put a recording
// form in its place.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Browser {
 public:
  virtual ~Browser() = default;
  // True when the address was handed on. Only an address with a scheme ("https:", "mailto:") is opened.
  virtual bool Open(std::string_view url) = 0;

  // The browser the game uses: the system's unless replaced.
  static Browser& Current();
  // Puts another in its place and returns the one that was there; empty restores the system's.
  static std::unique_ptr<Browser> Replace(std::unique_ptr<Browser> browser);

  static bool IsOpenableAddress(std::string_view url);
};

class SystemBrowser : public Browser {
 public:
  bool Open(std::string_view url) override;
};

class RecordingBrowser : public Browser {
 public:
  bool Open(std::string_view url) override;
  const std::vector<std::string>& Opened() const { return _opened; }

 private:
  std::vector<std::string> _opened;
};

}  // namespace engine
