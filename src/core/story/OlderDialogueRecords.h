// The older dialogue format: plain value records of lines, portraits, options and a flash, kept in a reorderable
// list. The first-generation team screen and the first tutorial's step tables carry them; the current story
// scripts (StoryDialogAsset) replaced them.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/Describe.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Vectors.h"
#include "platform/tween/Ease.h"

enum class BGType : int32_t { Image = 0, Clear = 1, Black = 2 };
DESCRIBE_ENUM(BGType, Image, Clear, Black)

enum class DialogueCharContainerType : int32_t { Full = 0, Connect = 1 };
DESCRIBE_ENUM(DialogueCharContainerType, Full, Connect)

struct DialogueChar {
  std::string imgName, faceName, titleKey, nameKey;
  bool flipY = false;
  DESCRIBE_STRUCT(DialogueChar, imgName, faceName, titleKey, nameKey, flipY)
};

struct DialogueOption {
  std::string optionText;
  std::string jumpToId;
  DESCRIBE_STRUCT(DialogueOption, optionText, jumpToId)
};

struct LeaveCharMethod {
  bool leave = false;
  bool moveToLeave = false;
  DESCRIBE_STRUCT(LeaveCharMethod, leave, moveToLeave)
};

struct CharLeave {
  LeaveCharMethod left, middle, right;
  DESCRIBE_STRUCT(CharLeave, left, middle, right)
};

struct DialogueFlash {
  bool isActivate = false;
  engine::Color color{1, 1, 1, 1};
  engine::Ease easeType = engine::Ease::Linear;
  float maxAlpha = 0.8f;
  float cycleLength = 1;
  int32_t loopCount = 1;
  DESCRIBE_STRUCT(DialogueFlash, isActivate, color, easeType, maxAlpha, cycleLength, loopCount)
};

struct DialogueItem {
  // The portrait slots of the older format; Right comes before Middle, unlike the current story player's.
  enum class DialogueCharPosition : int32_t { Left = 0, Right = 1, Middle = 2, Narrator = 3 };
  DESCRIBE_NESTED_ENUM(DialogueCharPosition, Left, Right, Middle, Narrator)

  BGType bgType = BGType::Image;
  std::string bgImgName;
  DialogueCharPosition position = DialogueCharPosition::Left;
  std::vector<DialogueChar> chars;
  std::vector<std::string> textList;
  std::string goToId;
  DialogueCharContainerType charShowType = DialogueCharContainerType::Full;
  std::vector<DialogueOption> optionsAfterTalk;
  std::string vfxOnTalker;
  bool screenShake = false;
  bool talkCharShake = false;
  DialogueFlash flashOnScreen;
  bool showOpenAnim = false;
  CharLeave charLeaveAfterTalk;
  DESCRIBE_STRUCT(DialogueItem, bgType, bgImgName, position, chars, textList, goToId, charShowType, optionsAfterTalk,
                  vfxOnTalker, screenShake, talkCharShake, flashOnScreen, showOpenAnim, charLeaveAfterTalk)
};

struct DialogueData {
  std::string id;
  DialogueItem item;
  DESCRIBE_STRUCT(DialogueData, id, item)
};

using StringDialogueItemDictionary = engine::OrderedMap<std::string, DialogueItem>;

struct DialogueData_old {
  StringDialogueItemDictionary dialogueItemDict;
  DESCRIBE_STRUCT(DialogueData_old, dialogueItemDict)
};

// A reorderable list of lines (the authoring tools reorder it; it reads as a plain list).
using ListOfDialogueData = std::vector<DialogueData>;

struct DialogueDataScripableObj {
  std::string storySummaryText;
  ListOfDialogueData dialogueData;
  DESCRIBE_STRUCT(DialogueDataScripableObj, storySummaryText, dialogueData)
};
