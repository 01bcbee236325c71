/*
 * Runs tutorials from trigger check to completion and keeps track of the one in progress. The
 * manager installs hooks that other code uses to ask whether a tutorial should start, to start it
 * and to show its decks. A started tutorial registers with the manager, then hands over to its
 * controller or, lacking one, shows its first deck. Completion returns to the manager, which
 * notifies listeners, clears the current tutorial and reports the id. Finished ids in the player's
 * record are what later trigger checks consult.
 */
#include "screens/tutorial/TutorialManagerV2.h"

#include <algorithm>

#include "backend/PlayfabManager.h"
#include "core/player/PlayerRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "screens/story/StroyViewData.h"
#include "screens/tutorial/ShowTutorialDeck_PopupView_V2.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"

namespace {

// Does not own the manager. Instance checks it before use and OnDestroy clears it.
TutorialManagerV2* storedManager = nullptr;

void Log(const std::string& text) {
  DebugUtils::Log(text, "Tutorial");
}

// Points into the player's record and is meant for immediate use, not for keeping. It is null when
// there is no record.
const std::vector<std::string>* CompletedList() {
  const auto& record = GameState::CurrentPlayer().Tutorial();
  return record ? &record->tutiorialCompleted : nullptr;
}

// A null list counts as holding nothing, so without a record no tutorial is taken as completed.
bool Holds(const std::vector<std::string>* list, const std::string& id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

}  // namespace

// ---- A tutorial ------------------------------------------------------------------------------------------------

bool BaseTutorial::ShouldTutorialTrigger(bool ignoreTiming) {
  // A completed tutorial never triggers again, even when timing is ignored. Only the
  // TutorialComplete timing has a condition here; other timings pass. For tutorial B with target
  // A, a completed list of A gives true, an empty list gives false, and A with B gives false.
  const auto* completed = CompletedList();
  if (Holds(completed, tutorialId)) return false;
  if (ignoreTiming) return true;
  if (tutorialTriggerTiming != TutorialTriggerTiming::TutorialComplete) return true;
  if (triggerTarget.empty()) {
    Log("Error: " + tutorialId + " triggerTarget is null");
    return false;
  }
  return Holds(completed, triggerTarget);
}

void BaseTutorial::TutorialStarted() {
  // Registration comes first, so the manager already holds this tutorial as current if what
  // follows completes it straight away.
  if (auto* manager = TutorialManagerV2::Instance()) manager->TutorialStart(GetNode());
  tutorialBaseController = engine::Ref<Tutorial_BaseController>(GetNode()->GetComponent<Tutorial_BaseController>());
  // A controller takes precedence over the decks and becomes responsible for ending the tutorial.
  if (tutorialBaseController) {
    tutorialBaseController->InitController(this);
    return;
  }
  if (!deckCollections.empty()) {
    // The popup may appear after this object is gone, so the callback holds a reference it can
    // test, not a bare this.
    engine::Ref<BaseTutorial> self(this);
    // The callback is passed as onDeckShow, so a tutorial made only of a deck completes when the
    // deck appears, not when it is closed.
    ShowDeck(0,
             [self] {
               if (self) self->TutorialCompleted();
             },
             {});
    return;
  }
  Log("Error: " + tutorialId + " tutorialBaseController and decks are null");
  // With nothing to show, it completes at once and does not remain the manager's current tutorial.
  TutorialCompleted();
}

void BaseTutorial::TutorialCompleted() {
  if (auto* manager = TutorialManagerV2::Instance()) manager->TutorialComplete(this);
}

void BaseTutorial::ShowDeck(int index, Action onDeckShow, Action onDeckClose) {
  // An index out of range opens nothing and runs neither callback, so a caller waiting for one
  // must pass a valid index.
  if (index < 0 || index >= static_cast<int>(deckCollections.size())) return;
  ShowTutorialDeck_PopupView_V2::ShowTutorialDeck_PopupView_V2_Data data(deckCollections[static_cast<size_t>(index)],
                                                                         std::move(onDeckShow), std::move(onDeckClose));
  data.forceSeenAllDeck = true;
  (void)ViewController::ShowPopupView(ViewIdentifier::ShowTutorialDeck_PopupView_V2, data);
}

void BaseTutorial::ShowStory(const StoryData& storyData, Action onStoryEnd) {
  StroyViewData data(storyData.storyChapter, storyData.storyId, {});
  // The callback travels inside the view data and is set before the popup is requested.
  data.onStoryEnd = std::move(onStoryEnd);
  (void)ViewController::ShowPopupView(ViewIdentifier::StoryDialog_View_V2, data);
}

// The blocker is a canvas of its own under the manager, which has no rectangle to stretch over: it is given the
// screen's size, centred on the screen.
void BaseTutorial::EnableUIBlocker(bool enable) {
  if (!goUIBlocker) return;
  // The rectangle is set on every call, so the blocker follows a screen size that changed since
  // the last one. Without a canvas of its own it takes the UI system's screen size.
  if (auto* rect = engine::ui::RectOf(goUIBlocker.Get())) {
    auto* canvas = goUIBlocker->GetComponent<engine::ui::Canvas>();
    const engine::Vector2 screen = canvas ? canvas->CanvasSize() : engine::ui::UiSystem::Main().ScreenSize();
    rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, screen);
  }
  goUIBlocker->SetActive(enable);
}

// Each control is drawn above the blocker by a canvas of its own, one order above the blocker's, so that it alone
// takes touches; a control that has a canvas already stays beneath.
void BaseTutorial::SetForceFocusUI(const std::vector<engine::Node*>& objects) {
  // Pair this with RestoreForceFocusUI, which removes the added canvases and hides the blocker.
  // With the blocker at order 100 the controls get 101; without a blocker canvas they get the
  // Default layer and order 1.
  EnableUIBlocker(true);
  const engine::ui::Canvas* blockerCanvas = cBlockerCanvas.Get();
  for (engine::Node* object : objects) {
    if (!object) continue;
    // Skipped controls are not recorded in curForceUIs, so restoring never destroys a canvas that
    // was not added here.
    if (object->GetComponent<engine::ui::Canvas>()) {
      Log("Unable to add Canvas to " + object->Name());
      continue;
    }
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = blockerCanvas ? blockerCanvas->sortingLayer : "Default";
    canvas->sortingOrder = (blockerCanvas ? blockerCanvas->sortingOrder : 0) + 1;
    curForceUIs.emplace_back(object);
  }
}

// Controls destroyed in the meantime are skipped. The canvases are removed at once, so a control
// focused again right afterwards is not taken for one that has its own canvas.
void BaseTutorial::RestoreForceFocusUI() {
  for (auto& object : curForceUIs) {
    if (!object) continue;
    if (auto* canvas = object->GetComponent<engine::ui::Canvas>()) canvas->DestroyNow();
  }
  curForceUIs.clear();
  EnableUIBlocker(false);
}

// Checks the prototype first, so nothing is instantiated when the next tutorial is unknown or
// already completed. Its trigger timing is ignored because it is reached by following this one.
// The new node is returned without being started.
engine::Node* BaseTutorial::GetNextTutorial() {
  if (nextTutorial.empty()) return nullptr;
  auto made = engine::Template::Find(nextTutorial);
  if (!made || !made->Prototype()) return nullptr;
  auto* next = made->Prototype()->GetComponent<BaseTutorial>();
  if (!next || !next->ShouldTutorialTrigger(true)) return nullptr;
  return made->InstantiateNamed(GetNode(), nullptr, made->RootName());
}

void Tutorial_BaseController::InitController(BaseTutorial* owner) {
  tutorial = engine::Ref<BaseTutorial>(owner);
}

// ---- The manager -----------------------------------------------------------------------------------------------

TutorialManagerV2* TutorialManagerV2::Instance() {
  // A destroyed manager is not reused: the lookup runs again and its result is remembered. It can
  // still be null, so callers have to check.
  if (storedManager && !storedManager->IsDestroyed()) return storedManager;
  storedManager = engine::FindFirstComponent<TutorialManagerV2>();
  return storedManager;
}

void TutorialManagerV2::Awake() {
  // A later manager does not displace one that is still alive.
  if (!storedManager || storedManager->IsDestroyed()) storedManager = this;
  // Only a root node is kept across scenes by itself; a nested one shares the fate of its parent.
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
  InstallHooks();
}

void TutorialManagerV2::OnDestroy() {
  // Only the registered manager clears the pointer, so destroying a duplicate leaves the real one
  // in place.
  if (storedManager == this) storedManager = nullptr;
}

// Runs on each Awake and overwrites the former hooks. The lambdas capture nothing, so they do not
// depend on the manager that installed them. shouldTrigger and showDeck are given prototypes,
// while started is given the live object.
void TutorialManagerV2::InstallHooks() {
  TutorialHooks& hooks = ViewServices::Main().tutorials;
  hooks.shouldTrigger = [](engine::Node* prototype) {
    auto* tutorial = prototype ? prototype->GetComponent<BaseTutorial>() : nullptr;
    return tutorial && tutorial->ShouldTutorialTrigger(false);
  };
  hooks.started = [](engine::Node* tutorialObject) {
    if (auto* tutorial = tutorialObject ? tutorialObject->GetComponent<BaseTutorial>() : nullptr) {
      tutorial->TutorialStarted();
    }
  };
  hooks.showDeck = [](engine::Node* prototype, int32_t deck) {
    auto* tutorial = prototype ? prototype->GetComponent<BaseTutorial>() : nullptr;
    // The same range check as in ShowDeck, repeated so that true is returned only when a deck is
    // really requested.
    if (!tutorial || deck < 0 || deck >= static_cast<int32_t>(tutorial->deckCollections.size())) return false;
    tutorial->ShowDeck(deck, {}, {});
    return true;
  };
}

void TutorialManagerV2::TutorialStart(engine::Node* tutorialObject) {
  auto* tutorial = tutorialObject ? tutorialObject->GetComponent<BaseTutorial>() : nullptr;
  if (!tutorial) return;
  // A tutorial already running does not block the new one: both cases are only logged, and the new
  // one takes its place.
  if (currentTutorial) {
    if (currentTutorial->tutorialId == tutorial->tutorialId) {
      Log("TutorialStart " + tutorial->tutorialId + " continue...");
    } else {
      Log("TutorialStart Error: " + tutorial->tutorialId + " started while " + currentTutorial->tutorialId +
          " is running");
    }
  }
  goCurrentTutorial = engine::Ref<engine::Node>(tutorialObject);
  // Under the manager it outlives the screen that made it and later scene changes.
  if (tutorialObject->Parent() != GetNode()) tutorialObject->SetParent(GetNode(), false);
  currentTutorial = engine::Ref<BaseTutorial>(tutorial);
  // Called after the fields are set, so a listener that asks the manager finds the new tutorial as
  // current.
  if (onTutorialStarted) onTutorialStarted(tutorial->tutorialId);
}

void TutorialManagerV2::TutorialComplete(BaseTutorial* tutorial) {
  if (!tutorial) return;
  // A mismatch is logged and the completion still goes on.
  if (tutorial != currentTutorial.Get()) {
    Log("TutorialComplete Error: " + tutorial->tutorialId + " is not current tutorial");
  }
  // Copied because the listener below may destroy the tutorial, while the id is still needed for
  // the report.
  const std::string id = tutorial->tutorialId;
  // Called before the fields are cleared, so listeners still see the tutorial as current. Clearing
  // only drops the references; the node itself is not destroyed here.
  if (onTutorialCompleted) onTutorialCompleted(id);
  goCurrentTutorial = {};
  currentTutorial = {};
  (void)Report(id);
}

// The operation puts the id into the local list before it sends the request, so the tutorial counts as done at once.
engine::Task<void> TutorialManagerV2::Report(std::string tutorialId) {
  // The id is taken by value because this coroutine can outlast the caller's string. Without a
  // backend nothing is recorded.
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance()) co_await backend->UpdatePlayerTutorial(tutorialId);
}

DEFINE_DESCRIPTION(BaseTutorial::StoryData)
DEFINE_DESCRIPTION(BaseTutorial::OptionalLanguageDeck)
DEFINE_DESCRIPTION(BaseTutorial::DeckCollection)
DEFINE_DESCRIPTION(BaseTutorial)
DEFINE_DESCRIPTION(Tutorial_BaseBattle)
DEFINE_DESCRIPTION(Tutorial_BaseController)
DEFINE_DESCRIPTION(TutorialManagerV2)
