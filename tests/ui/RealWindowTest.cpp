// A real window under a display (Xvfb in checks): real mouse clicks from xdotool press a button. Skipped when
// there is no display or the video driver is the dummy one.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "UiFixture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"
#include "platform/ui/widgets/Button.h"

namespace uitest {
namespace {

struct ClickCounter : Component {
  int clicks = 0;
  DESCRIBE(ClickCounter, Component)
};
DEFINE_DESCRIPTION(ClickCounter)

bool HaveDisplayAndXdotool() {
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!display || !*display || (driver && std::string_view(driver) == "dummy")) return false;
  return std::system("command -v xdotool > /dev/null 2>&1") == 0;
}

class RealWindowTest : public UiTest {};

TEST_F(RealWindowTest, XdotoolClicksPressAButton) {
  if (!HaveDisplayAndXdotool()) GTEST_SKIP() << "needs a display and xdotool (run under xvfb-run)";
  Window window(WindowOptions{.title = "korvex-ui-check", .size = {960, 540}, .vsync = false, .resizable = true});
  Renderer renderer(window);
  UiSystem::Main().Attach(&window, &renderer);

  Node* node = Box(canvasNode, "Start", AnchorPreset::Center, {0, 0}, {480, 160});
  auto* panel = node->AddComponent<Panel>();
  panel->color = Color::Hex(0xFFB454);
  auto* label = Box(node, "Text", AnchorPreset::Stretch, {0, 0}, {0, 0})->AddComponent<Label>();
  label->text = "Click me";
  label->size = 48;
  label->align = TextAlign::Center;
  label->color = Color::Hex(0x1A1206);
  auto* counter = canvasNode->AddComponent<ClickCounter>();
  node->AddComponent<Button>()->clicked.Add(counter, [counter] { ++counter->clicks; });

  auto frames = [&](double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until && counter->clicks < 2) {
      World::Main().Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  frames(0.5);
  // The button covers the middle of the window; a click at its centre and one near its edge both press it.
  ASSERT_EQ(std::system("xdotool search --sync --name korvex-ui-check "
                        "mousemove --window %1 480 270 click 1 sleep 0.2 mousemove --window %1 380 300 click 1 "
                        "> /dev/null 2>&1 &"),
            0);
  frames(8);
  EXPECT_EQ(counter->clicks, 2);

  // A click outside it presses nothing.
  std::system("xdotool search --name korvex-ui-check mousemove --window %1 40 40 click 1 > /dev/null 2>&1");
  frames(0.5);
  EXPECT_EQ(counter->clicks, 2);
  // What the window shows, for a person to look at.
  label->SetText("Clicked " + std::to_string(counter->clicks) + " times");
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
  std::filesystem::create_directories(folder);
  UiSystem::Main().SavePicture((folder / "ui-real-window.png").string());
  UiSystem::Main().Attach(nullptr, nullptr);
}

}  // namespace
}  // namespace uitest
