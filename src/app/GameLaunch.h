// What a program does to run the game in its window or headless: the built-in texts, the application's
// seams, the gateway address, and the first scene with its starter. The game's main and the driver call it.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace GameLaunch {

struct Options {
  std::string gatewayUrl;  // ends with "/": "<gateway>Entry" is the first call
  std::string openView;    // a view to open once the player is in the lobby (by name or number)
};

// What the game cannot start without, checked before the window opens: the interface's fonts and the
// templates of the start-up road (the first scene, the managers, the splash and the patching scene). The cause
// of the first that is missing or broken, or empty when all are there.
std::string CheckStartRequirements();
// Builds the first scene; the starter starts the game on its first frame.
engine::Scene* Start(const Options& options);
// Ends a run: every scene, every task and the run's state go, as when the process ends.
void Stop();
// The built-in language sources (every text table of the content), added once.
void LoadBuiltInTexts();
// Opens a view by id: a page as a static view, a popup as a popup, each with its sample data when it has
// one. False when no view is declared with the id.
bool OpenView(int32_t id);
// The view id of a name ("Lobby_View_V3") or a number; 0 when it is neither.
int32_t FindViewId(const std::string& nameOrNumber);

}  // namespace GameLaunch
