// The application's side of the seams that lower layers leave: the backend client's popups, restart and quit
// (BackendScreens), the rules' screens (RulesClient) and the view framework's sounds, music and back key
// (ViewServices). Installed once when the game starts.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/object/Object.h"

class View;

namespace AppScreens {

// Starts work that nobody waits for.
template <class T>
void Spawn(engine::Task<T> task) {
  static_cast<void>(task);
}

using Action = std::function<void()>;

// Installs every seam; safe to call again.
void Install();

// The general popup (view 2002). An absent confirm text shows the translation of "Menu/Confirm_Text"; a
// cancel button shows only with a cancel action.
engine::Task<engine::Ref<View>> ShowGeneralPopup(std::string title, std::string message, Action onConfirm,
                                                 std::optional<std::string> confirm = std::nullopt,
                                                 std::optional<std::string> cancel = std::nullopt,
                                                 Action onCancel = {});
// The full restart.
void RestartGame();
// Ends the application (the host's loop stops after this frame).
void QuitApplication();
// What quitting does instead of ending the host's loop (a driver that runs the game again); empty: the default.
void SetQuitHandler(std::function<void()> handler);

}  // namespace AppScreens
