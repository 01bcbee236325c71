#include "legacy/screens/tutorial/LobbyTutorial.h"

#include <memory>

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/common/ScreenLookups.h"
#include "legacy/screens/lobby/Lobby_View.h"
#include "legacy/screens/tutorial/TutorialManager.h"
#include "platform/async/Task.h"
#include "platform/async/Waits.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// The tour is for a commander who has not fought a story stage yet.
bool NewToTheCampaign() {
  const auto& pool = GameState::CurrentPool().StaticDungeons();
  for (const auto& [id, completed] : GameState::CurrentPlayer().DungeonCompleteds()) {
    if (!completed) continue;
    auto stage = pool.find(id);
    if (stage != pool.end() && stage->second && stage->second->dungeonType == PC::DungeonType::MainQuest &&
        stage->second->chapter != "0")
      return false;
  }
  return true;
}

}  // namespace

const std::vector<std::string>& LobbyTutorial::StepTargets() {
  // Steps 0 and 2 are image frames; 1 points at the secretary, 3 at the way into battle.
  static const std::vector<std::string> targets = {"", "Content/Character/Mask/Figure", "", "Content/Actions/Combat"};
  return targets;
}

TutorialManager* LobbyTutorial::Manager() {
  if (TutorialManager* manager = TutorialManager::instance()) return manager;
  engine::Node* layer = FirstGenerationPopupLayer();
  auto made = engine::Template::Find(kManagerTemplate);
  if (!layer || !made) return nullptr;
  made->Instantiate(layer);
  return TutorialManager::instance();
}

void LobbyTutorial::Start(Lobby_View* lobby) {
  if (TutorialManager* manager = Manager(); manager && lobby) {
    manager->StartRoutine(Run(engine::Ref<Lobby_View>(lobby)));
  }
}

engine::Routine LobbyTutorial::Run(engine::Ref<Lobby_View> lobby) {
  if (!co_await FirstGenerationServices::Ready()) co_return;
  PlayerProfile* profile = FirstGenerationServices::Profile();
  TutorialManager* manager = TutorialManager::instance();
  if (!lobby || !profile || !manager || !NewToTheCampaign()) co_return;
  // One tour at a time: a lobby shown again while it runs starts none.
  if (!manager->currentTutorialID.empty()) co_return;
  manager->SetTutorialID(kTutorialId);
  manager->currentInGameTutorialStageStep = profile->tutorialStep();
  engine::Ref<TutorialManager> kept(manager);
  while (kept && lobby && kept->GetCurrentStepData()) {
    const int32_t step = kept->currentInGameTutorialStageStep;
    const bool upload = kept->GetCurrentStepData()->uploadToServer;
    auto ended = std::make_shared<engine::TaskSource<bool>>();
    if (kept->HaveTutorialImageFrameShow()) {
      kept->ShowCurrentStepImageFrame([ended] { ended->Complete(true); });
    } else {
      const auto& targets = StepTargets();
      engine::Node* target =
          step >= 0 && static_cast<size_t>(step) < targets.size() ? lobby->GetNode()->Find(targets[step]) : nullptr;
      auto* rect = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
      // The lobby's own button where it has one (a kit button under it is only its look).
      engine::ui::Button* button = target ? target->GetComponent<ButtonEx>() : nullptr;
      if (!button && target) button = target->GetComponent<engine::ui::Button>();
      if (!rect || !button) break;
      if (!target->ActiveInHierarchy()) {
        // Nothing to point at (a lobby without a secretary): the step is passed over.
        kept->SetCurrentInGameStepFinish();
        kept->SetStepAsFinish(step, upload, {});
        continue;
      }
      kept->ShowTutorialOverlay(step, lobby->GetNode(), rect);
      if (TutorHandController* hand = kept->handController())
        hand->MoveHandToUIPosition(rect, TutorHandController::FingerAnimType::Click);
      engine::Ref<TutorialManager> owner = kept;
      auto pressed = std::make_shared<bool>(false);
      // The step ends and is saved in the press itself: the control may lead away from the lobby at once.
      button->clicked.Add(kept.Get(), [owner, ended, pressed, step, upload] {
        if (*pressed) return;
        *pressed = true;
        if (owner) {
          owner->SetCurrentInGameStepFinish();
          owner->SetStepAsFinish(step, upload, {});
        }
        ended->Complete(true);
      });
      // A lobby that goes (the way into battle, a restart) ends the tour here; it resumes at the saved step.
      while (!ended->IsDone() && lobby) co_await engine::NextFrame();
      continue;
    }
    while (!ended->IsDone() && lobby) co_await engine::NextFrame();
    if (kept && ended->IsDone()) kept->SetStepAsFinish(step, upload, {});
  }
  if (kept && kept->currentTutorialID == kTutorialId) kept->Reset();
}

}  // namespace legacy
