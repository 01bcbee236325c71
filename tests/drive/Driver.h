// Plays the real game headless through real pointer events, one step a line:
//   tap NAME, tap-if NAME (only when it takes a touch), tap-when NAME SECONDS (as
//   soon as it takes a touch), double-tap NAME (twice on its centre, 0.1 s apart),
//   hold NAME SECONDS, drag NAME NAME, two-finger-tap NAME NAME (a second finger taps the second while the first
//   holds the first), expect-multi-touch on|off (the input's multi-touch switch),
//   swipe FX FY TX TY (a drag between fractions of the window), type TEXT, back, key NAME (a key pressed and let
//   go), sleep SECONDS, expect TEXT,
//   expect-at NAME TEXT (that object shows the text), expect-count NAME N (N visible objects are called NAME),
//   expect-covered NAME (shown, but a touch at its centre reaches something above it),
//   expect-drawn NAME... (each is seen in the drawn picture: taken out, the picture changes),
//   expect-inside NAME (it lies wholly inside the part of the window its canvas covers), shot FILE, dump,
//   fail-in-update TEXT (an object throws TEXT from its next update), expect-fatal-report TEXT (the analytics
//   service's crash reporter holds it as fatal),
//   advance-clock HOURS, setting KEY VALUE (a value of the settings store), allow-error TEXT (an error logged from then
//   on that holds TEXT is expected and fails nothing)
// NAME is the end of an object's path; NAME#N picks the Nth visible one of that name in drawing order
// (counted from 1), as the cells of a grid share their names. A tap goes to the object's centre through hit-testing, so
// a covered button fails. A step fails on a logged error, and a run says what was on screen when it stops.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
struct Rect;
class Host;
class LogCapture;
class Node;
}  // namespace engine

namespace drive {

struct StepResult {
  bool ok = true;
  std::string message;
};

class Driver {
 public:
  Driver(engine::Host& host, std::filesystem::path out);

  // Runs every line of a script; stops at the first failing step (numbered from 1 in the message).
  StepResult RunScript(const std::string& script);
  StepResult RunStep(const std::string& line);

  // What can be seen and touched: visible texts and interactable objects with their paths.
  std::string Dump();
  // Steps frames for `seconds` of the player's time: a paused or sped-up game does not stretch or shorten it.
  void Sleep(double seconds);
  void Frame();
  // Called after every frame with the processor time this thread spent in it (a benchmark's frame timer).
  void OnFrame(std::function<void(std::chrono::nanoseconds)> observer) { frameObserver_ = std::move(observer); }
  // A step of a verb the driver does not know itself (the game's steps); it gets the whole line.
  using Step = std::function<StepResult(const std::string& line)>;
  void AddStep(std::string verb, Step step) { steps_[std::move(verb)] = std::move(step); }
  engine::Host& GetHost() { return host_; }
  // Stops the wall clock at `unixMilliseconds` and from then on moves it with the game's frames (and
  // `advance-clock`), so that countdowns, dates and the services' times are the same in every run.
  void WallClockFollowsFrames(int64_t unixMilliseconds);

  // What takes a touch at its centre now, on the screen and not covered: an enabled, interactable control or
  // anything else that hears a click or a press (`drag` false), or a drag (a slider's handle, a scroll area).
  struct Target {
    engine::Node* node;
    glm::vec2 at;
    std::string path;
    bool drag = false;
  };
  std::vector<Target> Touchable();
  // The shown controls that a touch at their centre would not reach, each with what it reaches instead.
  std::string Blocked();
  // A press and release at a point of the screen, and a drag from one point to another, frame by frame.
  void TapAt(glm::vec2 at, double holdSeconds = 0);
  void DragBetween(glm::vec2 from, glm::vec2 to);
  // The visible node of that name (`NAME#N` the Nth); none, with why, when nothing visible is called so.
  engine::Node* FindVisible(const std::string& name, std::string* why);

 private:
  StepResult Tap(const std::string& name, double holdSeconds, int taps = 1, double gapSeconds = 0);
  StepResult Drag(const std::string& from, const std::string& to);
  StepResult Expect(const std::string& text);
  // The visible node of that name shows the text.
  StepResult ExpectAt(const std::string& name, const std::string& text);
  bool CenterOf(engine::Node* node, glm::vec2* center);
  // Where a node lies on the screen: its rectangle, or the world camera's view of its collider.
  bool ScreenAreaOf(engine::Node* node, engine::Rect* area);
  StepResult ExpectDrawn(const std::string& name);
  // `pointer`: 0 the mouse, else a finger of a touch screen.
  void Push(int kind, glm::vec2 at, const std::string& text = {}, std::int64_t pointer = 0);

  engine::Host& host_;
  std::chrono::steady_clock::time_point nextFrame_{};
  bool clockFollowsFrames_ = false;
  int64_t clockFrameMilliseconds_ = 0;  // the game's real time at the last move, in milliseconds
  std::function<void(std::chrono::nanoseconds)> frameObserver_;
  std::filesystem::path out_;
  std::vector<std::string> allowedErrors_;
  std::map<std::string, Step> steps_;
  // Where a `press` holds the pointer down until the next `release`.
  std::optional<glm::vec2> pressedAt_;
};

}  // namespace drive
