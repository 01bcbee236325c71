// The two short scripted tutorials: naming, right after the first battle (out of the battle, a story whose line
// asks for the name, then the lobby), and the lobby's (a story, then a deck that completes it when closed).
#pragma once

#include "screens/tutorial/TutorialManagerV2.h"

class Tutorial_Lobby : public Tutorial_BaseController {
 public:
  void InitController(BaseTutorial* owner) override;
  void StartStory();
  DESCRIBE(Tutorial_Lobby, Tutorial_BaseController)
};

class Tutorial_Naming : public Tutorial_BaseController {
 public:
  void InitController(BaseTutorial* owner) override;
  void StartStory();
  DESCRIBE(Tutorial_Naming, Tutorial_BaseController)

 private:
  void AfterBattleClosed();
  void PlayNamingStory();
  engine::Task<void> OpenLobby();
};
