/*
 * Maps ids to quest kinds: task ids by their prefix, quest ids by comparing the whole text with
 * constants. Unmatched ids become Other.
 */
#include "rules/progress/QuestUtils.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using QuestType = QuestUtils::QuestType;

QuestType QuestUtils::GetQuestTaskQuestType(std::string_view questTaskId) {
  // substr shortens the range for a short id instead of throwing, so "QT" or an empty id ends as
  // Other. QT105 is cut to QT1 and gives Week.
  const std::string_view prefix = questTaskId.substr(0, 3);
  if (prefix == "QT0") return QuestType::Daily;
  if (prefix == "QT1") return QuestType::Week;
  if (prefix == "QT2") return QuestType::Month;
  if (prefix == "QT3") return QuestType::Period;
  if (prefix == "QT4") return QuestType::Achievement;
  return QuestType::Other;
}

QuestType QuestUtils::GetQuestQuestType(std::string_view questId) {
  if (questId == PC::Quest_Daily) return QuestType::Daily;
  if (questId == PC::Quest_Weekly) return QuestType::Week;
  if (questId == PC::Quest_Monthly) return QuestType::Month;
  if (questId == PC::Quest_Period) return QuestType::Period;
  if (questId == PC::Quest_Achievement) return QuestType::Achievement;
  return QuestType::Other;
}
