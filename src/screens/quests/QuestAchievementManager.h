// Sorts the player's quest task records by what they count, once the game has initialised, and keeps one running
// total per kind; it can add progress locally and report it. In normal play the backend does all the counting:
// nothing in the game reports progress through it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "platform/scene/Component.h"

class QuestAchievementManager : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Quests = Ulmar::Korvex::PlayfabPlayer::QuestAchievement;

  static QuestAchievementManager* instance();

  // The task records of each kind: the player state's own objects, daily first, then weekly, then monthly.
  std::map<PC::AchievementType, std::vector<std::shared_ptr<Quests::RefreshableRecord>>> refreshQuest;
  std::map<PC::AchievementType, std::shared_ptr<Quests::AccumulatedRecord>> accumulatedQuest;

  const std::shared_ptr<Quests>& questAchievement();
  QuestAchievementManager* QuestAchievementSetup();
  void QuestAchievementDataSetup();
  engine::Task<void> RenewQuestAchievementData(PC::AchievementType type, int32_t amount);
  void RenewQuestAchievementDataError(PC::AchievementType type);
  void TestButton();

  DESCRIBE(QuestAchievementManager, engine::Component)

 protected:
  void OnDestroy() override;

 private:
  // The kind's records of the day, the week and the month, in that order; the kind's running total.
  void AddRefreshQuestData(PC::AchievementType type);
  void AccumulatedQuestHandle(PC::AchievementType type);

  std::shared_ptr<Quests> _questAchievement;
};
