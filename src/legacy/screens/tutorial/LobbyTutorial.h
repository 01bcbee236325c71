// The old lobby's step-table tutorial ("TutorialStepData/LegacyLobby"): each step shows its image frames, then
// covers the lobby with its overlay, leaving only the step's control uncovered with the hand pointing at it;
// pressing that control ends the step, which is saved (through the first-generation client when the step says
// so, else on the device). A profile whose saved step is past the table's last step sees none of it.
#pragma once

#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/scene/Component.h"

namespace legacy {

class Lobby_View;
class TutorialManager;

struct LobbyTutorial {
  static constexpr const char* kTutorialId = "LegacyLobby";
  static constexpr const char* kManagerTemplate = "views/legacy/tutorial/TutorialManager";
  // The lobby control each step points at, by its path under the lobby.
  static const std::vector<std::string>& StepTargets();

  // The manager, placed from its template when there is none.
  static TutorialManager* Manager();
  // On the manager: waits for the first-generation sign-in, then plays the steps the profile has not finished.
  static void Start(Lobby_View* lobby);
  static engine::Routine Run(engine::Ref<Lobby_View> lobby);
};

}  // namespace legacy
