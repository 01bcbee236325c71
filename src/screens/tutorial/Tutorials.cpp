/*
 * Scripts two short tutorials as chains of callbacks, each step started when the one before it
 * ends. The naming one leaves the battle behind a loading overlay, plays its story once the
 * overlay is dismissed, then completes and opens the lobby. Without an overlay the same steps run
 * straight on.
 */
#include "screens/tutorial/Tutorials.h"

#include "app/services/AnalyticsManager.h"
#include "platform/scene/Node.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"

// ---- The lobby's tutorial ------------------------------------------------------------------------------------

void Tutorial_Lobby::InitController(BaseTutorial* owner) {
  Tutorial_BaseController::InitController(owner);
  StartStory();
}

void Tutorial_Lobby::StartStory() {
  if (!tutorial || tutorial->storyDatas.empty()) return;
  // The chain holds the tutorial and not this controller, so it can still complete the tutorial
  // after the controller is gone.
  engine::Ref<BaseTutorial> owner = tutorial;
  tutorial->ShowStory(tutorial->storyDatas[0], [owner] {
    if (!owner) return;
    owner->ShowDeck(0, {}, [owner] {
      if (owner) owner->TutorialCompleted();
    });
  });
}

// ---- Naming ----------------------------------------------------------------------------------------------------

void Tutorial_Naming::InitController(BaseTutorial* owner) {
  Tutorial_BaseController::InitController(owner);
  StartStory();
}

void Tutorial_Naming::StartStory() {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  engine::Ref<Tutorial_Naming> self(this);
  const auto leaveBattle = [self] {
    if (!self) return;
    // An open battle view is closed first and the story waits for its close callback; otherwise
    // the remaining views are cleared and the chain goes on at once.
    if (ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View)) {
      ViewController::CloseStaticView(ViewIdentifier::GamePlay_View, [self] {
        if (self) self->AfterBattleClosed();
      });
    } else {
      ViewController::ForceClearAllView();
      self->AfterBattleClosed();
    }
  };
  if (loading) {
    loading->ShowSimpleLoading(leaveBattle);
  } else {
    leaveBattle();
  }
}

void Tutorial_Naming::AfterBattleClosed() {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (!loading) {
    PlayNamingStory();
    return;
  }
  engine::Ref<Tutorial_Naming> self(this);
  // The callback is set before Dismiss, so even a dismissal that ends at once finds it, and the
  // story does not start under the overlay.
  loading->SetExtraDismissCallback([self] {
    if (self) self->PlayNamingStory();
  });
  loading->Dismiss();
}

void Tutorial_Naming::PlayNamingStory() {
  if (auto* analytics = AnalyticsManager::Instance()) analytics->LogEvent(AnalyticsManager::Event_Tutorial_Rename);
  if (!tutorial || tutorial->storyDatas.empty()) return;
  engine::Ref<Tutorial_Naming> self(this);
  tutorial->ShowStory(tutorial->storyDatas[0], [self] {
    if (!self || !self->tutorial) return;
    self->tutorial->TutorialCompleted();
    (void)self->OpenLobby();
  });
}

// The lobby opens only once the name is given and the tutorial reported complete.
engine::Task<void> Tutorial_Naming::OpenLobby() {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (!loading) {
    co_await ViewController::ShowStaticView(ViewIdentifier::Lobby_View_V3, {}, false, true, true);
    co_return;
  }
  loading->ShowSimpleLoading(
      [] { (void)ViewController::ShowStaticView(ViewIdentifier::Lobby_View_V3, {}, false, true, true); });
}

DEFINE_DESCRIPTION(Tutorial_Lobby)
DEFINE_DESCRIPTION(Tutorial_Naming)
