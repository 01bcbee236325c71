// The story view (view 5000): plays one story section with the story player of its template, and tells its
// opener when the story has ended and which choices were taken. The battle and the tutorials open it as a
// popup, which closes itself at the end; the mission screens open it as a page and close it themselves.
#pragma once

#include "platform/scene/Call.h"
#include "screens/story/StroyViewData.h"
#include "views/framework/View.h"

class StoryDialogManager;

class StoryDialog_View_V2 : public View {
 public:
  engine::Ref<StoryDialogManager> storyManager;
  StroyViewData stroyViewData;

  void Setup(ViewData obj = {}) override;
  void OnStoryEnd();
  void BackToMainMenu();

  DESCRIBE(StoryDialog_View_V2, View, storyManager)
  OPERATIONS(StoryDialog_View_V2, BackToMainMenu)
  VIEW_INFO(StoryDialog_View_V2, ViewIdentifier::StoryDialog_View_V2, "StoryDialog_View_V2")
};
