// The kind of a quest or a quest task, read from its id.
#pragma once

#include <string_view>

#include "core/constants/PlayfabConstants.h"

class QuestUtils {
 public:
  using QuestType = Ulmar::Korvex::PlayfabConstants::QuestType;

  // From the task id's first three characters: QT0 daily ... QT4 achievement.
  static QuestType GetQuestTaskQuestType(std::string_view questTaskId);
  static QuestType GetQuestQuestType(std::string_view questId);
};
