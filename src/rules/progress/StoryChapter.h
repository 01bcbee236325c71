// The chapters of the story scripts: one script asset per chapter, loaded by the chapter's name.
#pragma once

#include <cstdint>

#include "platform/reflect/Describe.h"

enum class StoryChapter : int32_t {
  None = 0,
  Chapter0 = 1,
  Chapter1 = 2,
  Chapter2 = 3,
  Chapter3 = 4,
  Chapter2_5 = 5,
  Chapter1_5 = 6,
  SideQuest = 7,
  ChapterGear = 8,
  Event = 9,
  CharacterSideQuest = 10,
  Tutor = 11,
  Chapter0_Test = 12,
  Chapter1_1 = 20,
  Chapter1_2 = 21,
};
DESCRIBE_ENUM(StoryChapter, None, Chapter0, Chapter1, Chapter2, Chapter3, Chapter2_5, Chapter1_5, SideQuest,
              ChapterGear, Event, CharacterSideQuest, Tutor, Chapter0_Test, Chapter1_1, Chapter1_2)
