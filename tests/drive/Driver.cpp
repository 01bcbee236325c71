#include "Driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/base/Log.h"
#include "platform/host/Host.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerEvents.h"
#include "platform/render/Geometry.h"
#include "platform/render/Image.h"
#include "platform/render/InputEvent.h"
#include "platform/render/Window.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Selectable.h"

namespace drive {
namespace {

using engine::Node;

// Throws once from its update, as game code that fails would, and goes.
struct FailingUpdate : engine::Component {
  std::string message;
  bool thrown = false;
  void Update() override {
    if (thrown) return;
    thrown = true;
    GetNode()->Destroy();
    throw std::runtime_error(message);
  }
  DESCRIBE(FailingUpdate, engine::Component, message)
};
DEFINE_DESCRIPTION(FailingUpdate)

// Glyphs of the icon font say nothing in a listing.
const char* const kIconFont = "Material Icons";

void Collect(Node* node, std::vector<Node*>& visible) {
  if (!node->ActiveInHierarchy() || node->IsDestroyed()) return;
  visible.push_back(node);
  for (const auto& child : node->Children()) Collect(child.get(), visible);
}

std::vector<Node*> VisibleNodes() {
  std::vector<Node*> visible;
  for (const auto& scene : engine::World::Main().Scenes()) {
    for (const auto& root : scene->Roots()) Collect(root.get(), visible);
  }
  return visible;
}

// Whether the node stands inside a screen canvas, which draws and hits what it holds.
bool InScreenCanvas(Node* node) {
  auto* canvas = node->GetComponentInParent<engine::ui::Canvas>();
  return canvas && canvas->IsScreenSpace();
}

// Whether `path` ends with `name` at a segment boundary: "Lobby(Clone)/Menu/Gacha" ends with "Menu/Gacha".
bool EndsWithName(const std::string& path, const std::string& name) {
  if (path.size() < name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0) return false;
  return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

std::string Rest(const std::string& line, size_t words) {
  std::istringstream in(line);
  std::string word;
  for (size_t i = 0; i < words && in >> word; ++i) {
  }
  std::string rest;
  std::getline(in, rest);
  const size_t start = rest.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : rest.substr(start);
}

}  // namespace

Driver::Driver(engine::Host& host, std::filesystem::path out) : host_(host), out_(std::move(out)) {}

namespace {
std::chrono::nanoseconds ThreadCpuTime() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
}  // namespace

void Driver::WallClockFollowsFrames(int64_t unixMilliseconds) {
  engine::WallClock::Freeze(unixMilliseconds);
  clockFollowsFrames_ = true;
  clockFrameMilliseconds_ = std::llround(engine::World::Main().RealTime() * 1000);
}

void Driver::Frame() {
  if (frameObserver_) {
    const std::chrono::nanoseconds start = ThreadCpuTime();
    host_.Frame();
    frameObserver_(ThreadCpuTime() - start);
  } else {
    host_.Frame();
  }
  if (clockFollowsFrames_) {
    const int64_t now = std::llround(engine::World::Main().RealTime() * 1000);
    if (now > clockFrameMilliseconds_) engine::WallClock::Advance(now - clockFrameMilliseconds_);
    clockFrameMilliseconds_ = now;
  }
  if (host_.Headless()) return;
  // A real window is played in real time, at most sixty frames a second as a display would show them: without
  // a display's own pace a frame is far shorter, and a wait counted in frames would end early.
  constexpr auto kFrame = std::chrono::microseconds(16667);
  const auto now = std::chrono::steady_clock::now();
  if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
  nextFrame_ = std::max(now, nextFrame_) + kFrame;
}

void Driver::Sleep(double seconds) {
  const double end = engine::World::Main().RealTime() + seconds;
  int guard = 0;
  do {
    Frame();
  } while (engine::World::Main().RealTime() < end && ++guard < 100000);
}

void Driver::Push(int kind, glm::vec2 at, const std::string& text, std::int64_t pointer) {
  engine::InputEvent event;
  event.kind = static_cast<engine::InputKind>(kind);
  event.position = at;
  event.pointer = pointer;
  if (event.kind == engine::InputKind::Text) event.text = text;
  if (event.kind == engine::InputKind::KeyDown || event.kind == engine::InputKind::KeyUp) event.key = text;
  host_.GetWindow().Push(std::move(event));
}

Node* Driver::FindVisible(const std::string& wanted, std::string* why) {
  // "NAME#N": the Nth visible match in drawing order, counted from 1 (cells of a grid share one name).
  std::string name = wanted;
  size_t nth = 0;
  if (const size_t hash = wanted.rfind('#'); hash != std::string::npos && hash + 1 < wanted.size() &&
                                             wanted.find_first_not_of("0123456789", hash + 1) == std::string::npos) {
    name = wanted.substr(0, hash);
    nth = std::stoul(wanted.substr(hash + 1));
    if (nth == 0) {
      *why = "matches are counted from 1: " + wanted;
      return nullptr;
    }
  }
  std::vector<Node*> matches;
  for (Node* node : VisibleNodes()) {
    if (EndsWithName(node->Path(), name)) matches.push_back(node);
  }
  if (matches.empty()) {
    *why = "nothing visible is called " + name;
    return nullptr;
  }
  if (nth > 0) {
    if (nth > matches.size()) {
      *why = std::to_string(matches.size()) + " visible nodes are called " + name + ", not " + std::to_string(nth);
      return nullptr;
    }
    return matches[nth - 1];
  }
  // Of several, the last drawn that takes a touch at its centre, else the last drawn: a control lifted into a
  // canvas of its own is drawn out of the hierarchy's order.
  for (auto it = matches.rbegin(); it != matches.rend() && matches.size() > 1; ++it) {
    glm::vec2 center;
    if (!CenterOf(*it, &center)) continue;
    const auto hits = engine::ui::UiSystem::Main().RaycastAll(center);
    if (!hits.empty() && (hits.front().node == *it || hits.front().node->IsChildOf(*it))) return *it;
  }
  return matches.back();
}

bool Driver::CenterOf(Node* node, glm::vec2* center) {
  auto* rect = node->GetComponent<engine::ui::RectTransform>();
  if (!rect) {
    // An object that takes touches through its collider: inside a screen canvas where the canvas draws it, in the
    // world where the world camera shows its collider's centre.
    auto* box = node->GetComponent<engine::BoxCollider>();
    auto& ui = engine::ui::UiSystem::Main();
    if (box && InScreenCanvas(node)) {
      *center = ui.NodeToScreen(node).Apply({box->center.x, box->center.y});
      return true;
    }
    if (!box || !ui.WorldCamera()) return false;
    engine::Camera camera = *ui.WorldCamera();
    camera.screen = glm::ivec2(ui.ScreenSize());
    const glm::vec3 at = camera.WorldToScreen(node->TransformPoint(box->center));
    *center = {at.x, at.y};
    return true;
  }
  const engine::ui::UiRect box = rect->Rect();
  *center = engine::ui::UiSystem::Main().NodeToScreen(node).Apply(box.Center());
  return true;
}

bool Driver::ScreenAreaOf(Node* node, engine::Rect* area) {
  std::vector<glm::vec2> corners;
  auto& ui = engine::ui::UiSystem::Main();
  if (auto* rect = node->GetComponent<engine::ui::RectTransform>()) {
    const engine::ui::UiRect box = rect->Rect();
    const auto toScreen = ui.NodeToScreen(node);
    for (glm::vec2 corner : {box.min, box.Max(), glm::vec2{box.min.x, box.Max().y}, glm::vec2{box.Max().x, box.min.y}})
      corners.push_back(toScreen.Apply(corner));
  } else if (auto* collider = node->GetComponent<engine::BoxCollider>(); collider && InScreenCanvas(node)) {
    // A collider inside a screen canvas: its face where the canvas draws it.
    const auto toScreen = ui.NodeToScreen(node);
    const glm::vec2 half{collider->size.x * 0.5f, collider->size.y * 0.5f};
    const glm::vec2 middle{collider->center.x, collider->center.y};
    for (glm::vec2 corner : {-half, half, glm::vec2{-half.x, half.y}, glm::vec2{half.x, -half.y}})
      corners.push_back(toScreen.Apply(middle + corner));
  } else if (auto* collider = node->GetComponent<engine::BoxCollider>(); collider && ui.WorldCamera()) {
    // An object in the world: where the world camera shows its collider.
    engine::Camera camera = *ui.WorldCamera();
    camera.screen = glm::ivec2(ui.ScreenSize());
    const glm::vec3 half = collider->size * 0.5f;
    for (float x : {-half.x, half.x}) {
      for (float y : {-half.y, half.y}) {
        const glm::vec3 at = camera.WorldToScreen(node->TransformPoint(collider->center + glm::vec3{x, y, 0}));
        corners.push_back({at.x, at.y});
      }
    }
  } else {
    return false;
  }
  glm::vec2 low = corners.front(), high = corners.front();
  for (glm::vec2 corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  *area = {low.x, low.y, high.x - low.x, high.y - low.y};
  return true;
}

// The node is drawn where the picture changes when it is taken out: drawn under an opaque cover, or not drawn at
// all, the picture stays the same. Taken out by its scale, which wakes and disables nothing.
StepResult Driver::ExpectDrawn(const std::string& name) {
  std::string why;
  Node* node = FindVisible(name, &why);
  if (!node) return {false, why};
  engine::Rect area;
  if (!ScreenAreaOf(node, &area) || area.width < 1 || area.height < 1) return {false, name + " has no area on screen"};
  auto& ui = engine::ui::UiSystem::Main();
  const engine::Image with = ui.CaptureScreen();
  const glm::vec3 scale = node->localScale;
  node->localScale = {0, 0, 0};
  const engine::Image without = ui.CaptureScreen();
  node->localScale = scale;
  if (with.Empty() || with.Size() != without.Size()) return {false, "no picture is drawn"};
  const float perUnit = static_cast<float>(with.width) / ui.ScreenSize().x;
  const int left = std::clamp(static_cast<int>(area.x * perUnit), 0, with.width);
  const int top = std::clamp(static_cast<int>(area.y * perUnit), 0, with.height);
  const int right = std::clamp(static_cast<int>((area.x + area.width) * perUnit), 0, with.width);
  const int bottom = std::clamp(static_cast<int>((area.y + area.height) * perUnit), 0, with.height);
  const int pixels = (right - left) * (bottom - top);
  if (pixels <= 0) return {false, name + " lies outside the window"};
  int changed = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const engine::Color8 a = with.At(x, y), b = without.At(x, y);
      const int difference = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      changed += difference > 24 ? 1 : 0;
    }
  }
  // A hundredth of its area, and some pixels at least: a glimpse past an edge is not being seen.
  if (changed < std::max(16, pixels / 100)) {
    return {false, name + " is not seen in the picture (" + std::to_string(changed) + " of " + std::to_string(pixels) +
                       " pixels change without it)"};
  }
  return {};
}

StepResult Driver::Tap(const std::string& name, double holdSeconds, int taps, double gapSeconds) {
  Node* node = nullptr;
  glm::vec2 center;
  // The control, shown and taking a touch at its centre; else why not.
  const auto reachable = [&]() -> StepResult {
    std::string why;
    node = FindVisible(name, &why);
    if (!node) return {false, why};
    if (!CenterOf(node, &center)) return {false, name + " is not on the interface"};
    // Interface graphics first, then colliders in the world, as the pointer finds them.
    const auto hits = engine::ui::EventSystem::Main().RaycastAll(center);
    if (hits.empty()) return {false, name + " takes no touch at its centre"};
    Node* top = hits.front();
    if (top != node && !top->IsChildOf(node)) return {false, name + " is covered by " + top->Path()};
    return {};
  };
  StepResult found = reachable();
  // In a real window the game runs in real time, and loading, a reply or a popup's entrance can take longer than
  // a script's pause allowed: the driver waits for the control as a player would, up to ten seconds.
  const double until = engine::World::Main().RealTime() + 10;
  while (!found.ok && !host_.Headless() && engine::World::Main().RealTime() < until) {
    Frame();
    found = reachable();
  }
  if (!found.ok) return found;
  TapAt(center, holdSeconds);
  // A double tap lands on the same spot whatever the first has opened there.
  for (int tap = 1; tap < taps; ++tap) {
    Sleep(gapSeconds);
    TapAt(center, holdSeconds);
  }
  return {};
}

void Driver::TapAt(glm::vec2 at, double holdSeconds) {
  Push(int(engine::InputKind::PointerMove), at);
  Push(int(engine::InputKind::PointerDown), at);
  Frame();
  if (holdSeconds > 0) Sleep(holdSeconds);
  Push(int(engine::InputKind::PointerUp), at);
  Frame();
}

std::vector<Driver::Target> Driver::Touchable() {
  std::vector<Target> targets;
  const glm::ivec2 size = host_.GetWindow().Size();
  for (Node* node : VisibleNodes()) {
    auto* control = node->GetComponent<engine::ui::Selectable>();
    if (control && (!control->IsEnabled() || !control->IsInteractable())) continue;
    const bool drag = !control && node->GetComponent<engine::ui::DragHandler>();
    if (!control && !drag && !node->GetComponent<engine::ui::PointerClickHandler>() &&
        !node->GetComponent<engine::ui::PointerDownHandler>()) {
      continue;
    }
    glm::vec2 center;
    if (!CenterOf(node, &center)) continue;
    if (center.x < 0 || center.y < 0 || center.x >= size.x || center.y >= size.y) continue;
    const auto hits = engine::ui::EventSystem::Main().RaycastAll(center);
    if (hits.empty() || (hits.front() != node && !hits.front()->IsChildOf(node))) continue;
    targets.push_back({node, center, node->Path(), drag});
  }
  return targets;
}

std::string Driver::Blocked() {
  std::string text;
  for (Node* node : VisibleNodes()) {
    auto* control = node->GetComponent<engine::ui::Selectable>();
    if (!control || !control->IsEnabled() || !control->IsInteractable()) continue;
    glm::vec2 center;
    if (!CenterOf(node, &center)) continue;
    const auto hits = engine::ui::EventSystem::Main().RaycastAll(center);
    if (!hits.empty() && (hits.front() == node || hits.front()->IsChildOf(node))) continue;
    text += "blocked " + node->Path() + " by " +
            (hits.empty() ? std::string("nothing it hears") : hits.front()->Path()) + "\n";
  }
  return text;
}

StepResult Driver::Drag(const std::string& from, const std::string& to) {
  std::string why;
  Node* start = FindVisible(from, &why);
  if (!start) return {false, why};
  Node* end = FindVisible(to, &why);
  if (!end) return {false, why};
  glm::vec2 a, b;
  if (!CenterOf(start, &a) || !CenterOf(end, &b)) return {false, "both ends of a drag must be on the interface"};
  DragBetween(a, b);
  return {};
}

void Driver::DragBetween(glm::vec2 a, glm::vec2 b) {
  Push(int(engine::InputKind::PointerMove), a);
  Push(int(engine::InputKind::PointerDown), a);
  Frame();
  constexpr int kSteps = 12;
  for (int i = 1; i <= kSteps; ++i) {
    Push(int(engine::InputKind::PointerMove), a + (b - a) * (float(i) / kSteps));
    Frame();
  }
  Push(int(engine::InputKind::PointerUp), b);
  Frame();
}

StepResult Driver::Expect(const std::string& text) {
  for (Node* node : VisibleNodes()) {
    auto* label = node->GetComponent<engine::ui::Label>();
    if (label && label->IsEnabled() && label->PlainText().find(text) != std::string::npos) return {};
  }
  return {false, "no visible text contains \"" + text + "\""};
}

StepResult Driver::ExpectAt(const std::string& name, const std::string& text) {
  std::string why;
  Node* node = FindVisible(name, &why);
  if (!node) return {false, why};
  auto* label = node->GetComponent<engine::ui::Label>();
  if (!label) return {false, name + " shows no text"};
  if (label->PlainText().find(text) == std::string::npos) {
    return {false, name + " shows \"" + label->PlainText() + "\", not \"" + text + "\""};
  }
  return {};
}

std::string Driver::Dump() {
  std::ostringstream out;
  for (Node* node : VisibleNodes()) {
    auto* label = node->GetComponent<engine::ui::Label>();
    auto* control = node->GetComponent<engine::ui::Selectable>();
    if (control && control->IsInteractable()) out << "touch " << node->Path() << "\n";
    if (label && label->IsEnabled() && !label->Text().empty() && label->font != kIconFont)
      out << "text  " << node->Path() << ": " << label->PlainText() << "\n";
  }
  return out.str();
}

StepResult Driver::RunStep(const std::string& line) {
  std::istringstream in(line);
  std::string verb;
  in >> verb;
  if (verb.empty() || verb[0] == '#') return {};
  if (verb == "tap") return Tap(Rest(line, 1), 0);
  if (verb == "double-tap") {
    // "double-tap NAME": two taps on its centre, a tenth of a second apart, as a quick double click.
    return Tap(Rest(line, 1), 0, 2, 0.1);
  }
  if (verb == "tap-if") {
    // A tap where the object may be out of sight or covered (a stop of a map that scrolls as it is walked):
    // it is tapped when it takes a touch at its centre, and otherwise nothing happens.
    Tap(Rest(line, 1), 0);
    return {};
  }
  if (verb == "tap-when") {
    // "tap-when NAME SECONDS": steps the game until the control takes a touch at its centre, then taps it, as a
    // player does who taps the moment a button is free (between two screens, before a popup covers it).
    std::string name;
    double seconds = 0;
    in >> name >> seconds;
    if (name.empty() || seconds <= 0) return {false, "tap-when takes a name and seconds"};
    const double end = engine::World::Main().RealTime() + seconds;
    StepResult tapped = Tap(name, 0);
    while (!tapped.ok && engine::World::Main().RealTime() < end) {
      Frame();
      tapped = Tap(name, 0);
    }
    return tapped;
  }
  if (verb == "hold") {
    std::string name;
    double seconds = 0;
    in >> name >> seconds;
    return Tap(name, seconds);
  }
  if (verb == "press") {
    // The pointer goes down on a control and stays down, so that the script can look at what a held press
    // shows (an info box beside a held cell) before `release` lifts it at the same point.
    std::string name, why;
    in >> name;
    if (pressedAt_) return {false, "press before the last press was released"};
    Node* node = FindVisible(name, &why);
    if (!node) return {false, why};
    glm::vec2 at;
    if (!CenterOf(node, &at)) return {false, name + " is not on the interface"};
    Push(int(engine::InputKind::PointerMove), at);
    Push(int(engine::InputKind::PointerDown), at);
    Frame();
    pressedAt_ = at;
    return {};
  }
  if (verb == "move") {
    // "move NAME": the pointer held down by `press` slides to a control's centre and stays down there, so that a
    // picture can show what a drag carries under the finger before `release` drops it.
    std::string name, why;
    in >> name;
    if (!pressedAt_) return {false, "move follows a press"};
    Node* node = FindVisible(name, &why);
    if (!node) return {false, why};
    glm::vec2 to;
    if (!CenterOf(node, &to)) return {false, name + " is not on the interface"};
    constexpr int kSteps = 12;
    const glm::vec2 from = *pressedAt_;
    for (int i = 1; i <= kSteps; ++i) {
      Push(int(engine::InputKind::PointerMove), from + (to - from) * (float(i) / kSteps));
      Frame();
    }
    pressedAt_ = to;
    return {};
  }
  if (verb == "release") {
    if (!pressedAt_) return {false, "release follows a press"};
    Push(int(engine::InputKind::PointerUp), *pressedAt_);
    Frame();
    pressedAt_.reset();
    return {};
  }
  if (verb == "two-finger-tap") {
    // "two-finger-tap FIRST SECOND": a finger goes down on FIRST and stays; a second finger taps SECOND; then
    // the first lifts. What the second finger reaches depends on the input's multi-touch switch.
    std::string first, second, why;
    in >> first >> second;
    Node* a = FindVisible(first, &why);
    if (!a) return {false, why};
    Node* b = FindVisible(second, &why);
    if (!b) return {false, why};
    glm::vec2 at, other;
    if (!CenterOf(a, &at) || !CenterOf(b, &other)) return {false, "both controls must be on the interface"};
    constexpr std::int64_t kFirst = 1, kSecond = 2;
    Push(int(engine::InputKind::PointerDown), at, {}, kFirst);
    Frame();
    Push(int(engine::InputKind::PointerDown), other, {}, kSecond);
    Frame();
    Push(int(engine::InputKind::PointerUp), other, {}, kSecond);
    Frame();
    Push(int(engine::InputKind::PointerUp), at, {}, kFirst);
    Frame();
    return {};
  }
  if (verb == "drag") {
    std::string from, to;
    in >> from >> to;
    return Drag(from, to);
  }
  if (verb == "hold-drag") {
    // A press held still for some seconds and then slid to another node, which may appear while it is held
    // (a menu opened by the long press): "hold-drag PlayerTeam/Grid0/CharacterUnit(Clone) Menu/InfoGroup/Info 0.6".
    std::string from, to, why;
    double seconds = 0;
    in >> from >> to >> seconds;
    if (seconds <= 0) return {false, "hold-drag takes two names and seconds"};
    Node* start = FindVisible(from, &why);
    if (!start) return {false, why};
    glm::vec2 a, b;
    if (!CenterOf(start, &a)) return {false, "both ends of a drag must be on the interface"};
    Push(int(engine::InputKind::PointerMove), a);
    Push(int(engine::InputKind::PointerDown), a);
    Frame();
    Sleep(seconds);
    Node* end = FindVisible(to, &why);
    if (!end || !CenterOf(end, &b)) {
      Push(int(engine::InputKind::PointerUp), a);
      Frame();
      return {false, end ? "both ends of a drag must be on the interface" : why};
    }
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
      Push(int(engine::InputKind::PointerMove), a + (b - a) * (float(i) / kSteps));
      Frame();
    }
    Push(int(engine::InputKind::PointerUp), b);
    Frame();
    return {};
  }
  if (verb == "swipe") {
    // A drag between two points given as fractions of the window, where no control needs to be named (a map
    // pulled by its ground): "swipe 0.1 0.7 0.1 0.2".
    glm::vec2 from, to;
    if (!(in >> from.x >> from.y >> to.x >> to.y)) return {false, "swipe takes FROM-X FROM-Y TO-X TO-Y"};
    for (float value : {from.x, from.y, to.x, to.y}) {
      if (value < 0 || value > 1) return {false, "swipe takes fractions of the window, from 0 to 1"};
    }
    const glm::vec2 size = host_.GetWindow().Size();
    DragBetween(from * size, to * size);
    return {};
  }
  if (verb == "type") {
    Push(int(engine::InputKind::Text), {}, Rest(line, 1));
    Frame();
    return {};
  }
  if (verb == "back") {
    Push(int(engine::InputKind::KeyDown), {}, "Escape");
    Push(int(engine::InputKind::KeyUp), {}, "Escape");
    Frame();
    return {};
  }
  if (verb == "key") {
    // "key NAME": a key pressed and let go, a frame each, as a keyboard does.
    const std::string key = Rest(line, 1);
    if (key.empty()) return {false, "key takes a key name"};
    Push(int(engine::InputKind::KeyDown), {}, key);
    Frame();
    Push(int(engine::InputKind::KeyUp), {}, key);
    Frame();
    return {};
  }
  if (verb == "sleep") {
    double seconds = 0;
    if (!(in >> seconds) || seconds < 0) return {false, "sleep takes seconds"};
    Sleep(seconds);
    return {};
  }
  if (verb == "expect") return Expect(Rest(line, 1));
  if (verb == "expect-covered") {
    // "expect-covered NAME": it is shown, but a touch at its centre reaches something above it (an overlay).
    const std::string name = Rest(line, 1);
    std::string why;
    Node* node = FindVisible(name, &why);
    if (!node) return {false, why};
    glm::vec2 center;
    if (!CenterOf(node, &center)) return {false, name + " is not on the interface"};
    const auto hits = engine::ui::EventSystem::Main().RaycastAll(center);
    if (!hits.empty() && (hits.front() == node || hits.front()->IsChildOf(node))) {
      return {false, name + " takes a touch at its centre"};
    }
    return {};
  }
  if (verb == "expect-inside") {
    // "expect-inside NAME": it lies wholly inside the part of the window its canvas covers (not cut by an edge of
    // the window or reaching into the bars beside a narrowed picture).
    const std::string name = Rest(line, 1);
    std::string why;
    Node* node = FindVisible(name, &why);
    if (!node) return {false, why};
    engine::Rect area;
    if (!ScreenAreaOf(node, &area)) return {false, name + " is not on the interface"};
    const glm::vec2 screen = engine::ui::UiSystem::Main().ScreenSize();
    auto* canvas = node->GetComponentInParent<engine::ui::Canvas>();
    const engine::Rect bounds = canvas ? canvas->ScreenPixels() : engine::Rect{0, 0, screen.x, screen.y};
    constexpr float kSlack = 0.5f;
    if (area.x < bounds.x - kSlack || area.y < bounds.y - kSlack || area.Right() > bounds.Right() + kSlack ||
        area.Bottom() > bounds.Bottom() + kSlack) {
      return {false, name + " reaches outside its picture: " + std::to_string(area.x) + ".." +
                         std::to_string(area.Right()) + " across, " + std::to_string(area.y) + ".." +
                         std::to_string(area.Bottom()) + " down, within " + std::to_string(bounds.x) + ".." +
                         std::to_string(bounds.Right()) + " and " + std::to_string(bounds.y) + ".." +
                         std::to_string(bounds.Bottom())};
    }
    return {};
  }
  if (verb == "expect-drawn") {
    // "expect-drawn NAME...": each is seen in the drawn picture, not hidden under something drawn over it.
    std::string name;
    int names = 0;
    while (in >> name) {
      ++names;
      if (StepResult drawn = ExpectDrawn(name); !drawn.ok) return drawn;
    }
    if (names == 0) return {false, "expect-drawn takes names"};
    return {};
  }
  if (verb == "expect-count") {
    // "expect-count NAME N": exactly N visible objects are called NAME (one popup, not two).
    std::string name;
    int wanted = -1;
    if (!(in >> name >> wanted) || wanted < 0) return {false, "expect-count takes a name and a count"};
    int count = 0;
    for (Node* node : VisibleNodes()) count += EndsWithName(node->Path(), name) ? 1 : 0;
    if (count != wanted) {
      return {false, std::to_string(count) + " visible objects are called " + name + ", not " + std::to_string(wanted)};
    }
    return {};
  }
  if (verb == "expect-at") {
    std::string name;
    in >> name;
    return ExpectAt(name, Rest(line, 2));
  }
  if (verb == "wait-at") {
    // Steps the game until a label reads a text: "wait-at Hud/Cards/Card0/Soul/Button/Ready/Word Soul 60".
    std::string name, text;
    double seconds = 0;
    in >> name >> text >> seconds;
    if (name.empty() || text.empty() || seconds <= 0) return {false, "wait-at takes a name, a word and seconds"};
    const double end = engine::World::Main().RealTime() + seconds;
    StepResult last = ExpectAt(name, text);
    while (!last.ok && engine::World::Main().RealTime() < end) {
      Frame();
      last = ExpectAt(name, text);
    }
    return last;
  }
  if (verb == "wait-shown") {
    // Steps the game until a node is on screen: "wait-shown Hud/CutIn/Cell 30".
    std::string name, why;
    double seconds = 0;
    in >> name >> seconds;
    if (name.empty() || seconds <= 0) return {false, "wait-shown takes a name and seconds"};
    const double end = engine::World::Main().RealTime() + seconds;
    while (!FindVisible(name, &why) && engine::World::Main().RealTime() < end) Frame();
    if (FindVisible(name, &why)) return {};
    return {false, why};
  }
  if (verb == "shot") {
    const std::string file = Rest(line, 1);
    if (file.empty() || file.find("..") != std::string::npos) return {false, "shot takes a file name"};
    std::filesystem::create_directories(out_);
    host_.SavePicture((out_ / file).string());
    Frame();
    return {};
  }
  if (verb == "dump") {
    std::fputs(Dump().c_str(), stdout);
    return {};
  }
  if (verb == "resize") {
    // A headless window takes a new size, as a player drags a window's edge: "resize 1024x768".
    int width = 0, height = 0;
    char by = 0;
    if (!(in >> width >> by >> height) || by != 'x' || width < 64 || height < 64 || width > 8192 || height > 8192)
      return {false, "resize takes WIDTHxHEIGHT"};
    if (!host_.GetWindow().Headless()) return {false, "only a headless window is resized by a script"};
    host_.GetWindow().Resize({width, height});
    Frame();
    return {};
  }
  if (verb == "setting") {
    // "setting KEY VALUE": a value of the game's settings store, as a player's device or a build would hold it.
    std::string key;
    in >> key;
    const std::string value = Rest(line, 2);
    if (key.empty()) return {false, "setting takes a key and a value"};
    engine::SettingsStore::Shared().SetText(key, value);
    return {};
  }
  if (verb == "expect-multi-touch") {
    // "expect-multi-touch on|off": the input's multi-touch switch as the game has set it.
    std::string state;
    in >> state;
    if (state != "on" && state != "off") return {false, "expect-multi-touch takes on or off"};
    const bool on = engine::ui::EventSystem::Main().MultiTouch();
    if (on != (state == "on")) return {false, std::string("multi-touch is ") + (on ? "on" : "off")};
    return {};
  }
  if (verb == "fail-in-update") {
    // "fail-in-update TEXT": an object of the running scene throws TEXT from its next update, uncaught by
    // game code (allow the error first).
    const std::string text = Rest(line, 1);
    const auto& scenes = engine::World::Main().Scenes();
    if (text.empty() || scenes.empty()) return {false, "fail-in-update takes a text, in a running game"};
    scenes.back()->AddRoot("FailingUpdate")->AddComponent<FailingUpdate>()->message = text;
    Frame();
    Frame();
    return {};
  }
  if (verb == "expect-fatal-report") {
    // "expect-fatal-report TEXT": the analytics service's crash reporter holds a fatal report of TEXT.
    const std::string text = Rest(line, 1);
    auto* analytics = dynamic_cast<engine::LocalAnalyticsService*>(&engine::AnalyticsService::Named("analytics"));
    if (!analytics) return {false, "the analytics service keeps no reports here"};
    for (const engine::CrashReport& report : analytics->CrashReports()) {
      if (report.fatal && report.what.find(text) != std::string::npos) return {};
    }
    return {false,
            "no fatal report of \"" + text + "\" (" + std::to_string(analytics->CrashReports().size()) + " reports)"};
  }
  if (verb == "allow-error") {
    const std::string text = Rest(line, 1);
    if (text.empty()) return {false, "allow-error takes the text of the error"};
    allowedErrors_.push_back(text);
    return {};
  }
  if (verb == "advance-clock") {
    double hours = 0;
    if (!(in >> hours)) return {false, "advance-clock takes hours"};
    engine::WallClock::AdvanceHours(hours);
    Frame();
    return {};
  }
  if (auto step = steps_.find(verb); step != steps_.end()) return step->second(line);
  return {false, "unknown step \"" + verb + "\""};
}

StepResult Driver::RunScript(const std::string& script) {
  engine::LogCapture log(true);
  std::istringstream lines(script);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    StepResult result = RunStep(line);
    if (result.ok && log.Count(engine::LogLevel::Error) > 0) {
      for (const auto& record : log.Records()) {
        const bool allowed = std::any_of(allowedErrors_.begin(), allowedErrors_.end(), [&](const std::string& text) {
          return record.text.find(text) != std::string::npos;
        });
        if (record.level == engine::LogLevel::Error && !allowed) {
          result = {false, "an error was logged: " + record.text};
          break;
        }
      }
    }
    if (!result.ok) return {false, "step " + std::to_string(number) + " (" + line + "): " + result.message};
  }
  return {};
}

}  // namespace drive
