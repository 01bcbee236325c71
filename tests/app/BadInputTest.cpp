// What the game cannot start without ends it with one line that names the cause and exit code 2: a broken
// start-up template, a missing font, no display. The game itself is run where the test needs its process.
#include "AppHarness.h"
#include "platform/scene/Template.h"

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>

namespace apptest {
namespace {

class BadInputTest : public AppTest {
 protected:
  // Serves the packed templates, but `address` as `json`.
  static void Replace(std::string address, std::string json) {
    engine::Template::ForgetAll();
    engine::Template::SetSource([address, json](std::string_view wanted) -> std::optional<std::string> {
      if (wanted == address) return json;
      if (const auto* entry = engine::Assets::Main().Find(wanted); !entry || entry->kind != "template") return {};
      return engine::Assets::Main().Read(wanted);
    });
  }
};

TEST_F(BadInputTest, ABrokenStartUpTemplateIsNamedWithItsFault) {
  EXPECT_EQ(GameLaunch::CheckStartRequirements(), "");
  const struct {
    std::string address, json, fault;
  } cases[] = {
      {"app/scenes/Splash", "root: [unclosed", "malformed template"},
      {"app/scenes/Splash", R"({"Splash": {"components": {"Canvas": {"sortingOrder": "high"}}}})", "sortingOrder"},
      {"app/scenes/PatchingScene", R"({"PatchingScene": {"components": {"NoSuchThing": {}}}})", "NoSuchThing"},
      {"app/scenes/Entry", R"({"Entry": {"use": "kit/Missing"}})", "kit/Missing"},
  };
  for (const auto& c : cases) {
    Replace(c.address, c.json);
    const std::string cause = GameLaunch::CheckStartRequirements();
    EXPECT_NE(cause.find(c.address), std::string::npos) << cause;
    EXPECT_NE(cause.find(c.fault), std::string::npos) << cause;
    EXPECT_EQ(cause.find('\n'), std::string::npos) << cause;
  }
  engine::Template::ForgetAll();
}

// Runs the game program beside this test program with a changed environment; its exit code and what it
// printed on standard error. The game is ended after 20 seconds (the fault these tests look for: it runs on).
struct GameRun {
  int exitCode = -1;
  std::string errors;
};

GameRun RunGame(const std::string& environment, const fs::path& home) {
  const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "korvex";
  GameRun run;
  if (!fs::exists(game)) return run;
  const std::string command =
      "env " + environment + " timeout 20 " + game.string() + " --home " + home.string() + " 2>&1 >/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.errors += buffer.data();
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST_F(BadInputTest, AMissingFontOrDisplayEndsTheGameWithOneLine) {
  if (!fs::exists(fs::read_symlink("/proc/self/exe").parent_path() / "korvex")) {
    GTEST_SKIP() << "the game program is not built beside the tests";
  }
  const fs::path noFonts = home / "no-fonts.conf";
  std::ofstream(noFonts) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const GameRun fontless = RunGame("SDL_VIDEODRIVER=dummy FONTCONFIG_FILE=" + noFonts.string(), home / "a");
  EXPECT_EQ(fontless.exitCode, 2) << fontless.errors;
  EXPECT_EQ(fontless.errors, "korvex: the font family \"Inter\" is not installed\n");

  // No display, and no driver asked for: SDL would fall back to drawing nowhere. (The fallback's own graphics
  // library may say something first.)
  const GameRun unseen = RunGame("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", home / "b");
  EXPECT_EQ(unseen.exitCode, 2) << unseen.errors;
  const size_t lastLine = unseen.errors.rfind('\n', unseen.errors.size() - 2);
  const std::string said = unseen.errors.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
  EXPECT_EQ(said.rfind("korvex: cannot open a window: no display", 0), 0u) << unseen.errors;
}

}  // namespace
}  // namespace apptest
