#include "screens/story/StoryDialog_View_V2.h"

#include "screens/story/StoryDialogManager.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"

void StoryDialog_View_V2::Setup(ViewData obj) {
  View::Setup(obj);
  const auto* data = std::any_cast<StroyViewData>(&obj);
  if (!data || !storyManager) return;
  stroyViewData = *data;
  storyManager->chapter = stroyViewData.chapter;
  storyManager->dialogKey = stroyViewData.dialogueID;
  storyManager->OnStoryEnd = [this] { OnStoryEnd(); };
  storyManager->onStorySelectionClick = [this](const std::string& id) {
    if (stroyViewData.onSelectionClick) stroyViewData.onSelectionClick(id);
  };
  storyManager->StartDialog();
}

void StoryDialog_View_V2::OnStoryEnd() {
  if (stroyViewData.onStoryEnd) stroyViewData.onStoryEnd();
  if (ViewController::IsPopupViewExist(ViewIdentifier::StoryDialog_View_V2)) {
    ViewController::ClosePopupView(ViewIdentifier::StoryDialog_View_V2);
    return;
  }
  // A story that ends during its own set-up (its chapter has no script) ends before its popup is listed; the
  // popup closes as soon as it is, so that no empty story is left over the game. A page is left to its opener.
  ViewController::ClosePopupView(this);
}

void StoryDialog_View_V2::BackToMainMenu() {
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (loading) loading->ShowFullLoading([] { ViewController::Show(ViewIdentifier::Lobby_View, {}, true, true); });
}

DEFINE_DESCRIPTION(StoryDialog_View_V2)
