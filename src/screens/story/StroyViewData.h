// What opens the story view: the chapter whose script holds the section, a line id of the section, and
// what the opener is told: the end of the story and each choice taken.
#pragma once

#include <functional>
#include <string>

#include "rules/progress/StoryChapter.h"

struct StroyViewData {
  StroyViewData() = default;
  StroyViewData(StoryChapter chapter_, std::string dialogueID_, std::function<void(const std::string&)> onSelection)
      : chapter(chapter_), dialogueID(std::move(dialogueID_)), onSelectionClick(std::move(onSelection)) {}

  StoryChapter chapter = StoryChapter::None;
  std::string dialogueID;
  bool useDialogBox = true;
  std::function<void()> onStoryEnd;
  std::function<void(const std::string&)> onSelectionClick;
};
