// The step tables of the first tutorial manager: per tutorial id one data asset, from the built-in resources at
// "TutorialStepData/" + id, that maps each step number to its overlay, the dialogue before its image frames,
// the image frames themselves and whether the step is a battle step.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/story/OlderDialogueRecords.h"
#include "platform/reflect/Describe.h"
#include "platform/reflect/OrderedMap.h"

enum class TutorialBattleStep : int32_t { None = 0, UseCard = 1, MergeCard = 2, ShowDesc = 3, DiscardCard = 4 };
DESCRIBE_ENUM(TutorialBattleStep, None, UseCard, MergeCard, ShowDesc, DiscardCard)

// A picture with a title and a description, as the image frame popup shows it.
struct ImageFrameData {
  std::string imageFrameTitleKey;
  std::string imageFrameDescKey;
  std::string imageFrameImageKey;  // the picture's resource path
  DESCRIBE_STRUCT(ImageFrameData, imageFrameTitleKey, imageFrameDescKey, imageFrameImageKey)
};

struct TutorialStep {
  // The step's overlay; its child "Unmask" cuts the hole over the control to press.
  std::string overlayTemplate;
  bool uploadToServer = false;
  ListOfDialogueData dialogueBeforeImage;
  std::vector<ImageFrameData> imageFrameDataList;
  TutorialBattleStep battleStep = TutorialBattleStep::None;
  std::vector<int32_t> allowUseCardIndex, allowBeMergedCardIndex, allowAlliesTargetIndex, allowEnemyTargetIndex;
  DESCRIBE_STRUCT(TutorialStep, overlayTemplate, uploadToServer, dialogueBeforeImage, imageFrameDataList, battleStep,
                  allowUseCardIndex, allowBeMergedCardIndex, allowAlliesTargetIndex, allowEnemyTargetIndex)
};

using IntTutorialStepDictionary = engine::OrderedMap<int32_t, TutorialStep>;

struct TutorialStepData {
  static constexpr const char* kResourceFolder = "TutorialStepData/";

  IntTutorialStepDictionary tutorialDataDict;
  std::vector<int32_t> topCardList;

  // The step table of a tutorial id; none when the resources hold none (or it cannot be read, which is logged).
  static std::shared_ptr<const TutorialStepData> Load(const std::string& tutorialId);
  // The step of a number; none when the table has no such step.
  const TutorialStep* Step(int32_t step) const;

  DESCRIBE_STRUCT(TutorialStepData, tutorialDataDict, topCardList)
};
