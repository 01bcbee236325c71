// The static records of quests and their tasks, login bonuses, mails and events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "core/static_data/PlayfabCommonStaticData.h"

namespace Ulmar::Korvex::StaticData {

// Identified by questId, which _UID hands to code that knows just the base class. The DESCRIBE
// list names the fields a second time, so a field added or renamed here has to be changed there
// too.
class QuestStaticData : public PlayfabCommonStaticData {
 public:
  std::string questId;
  PlayfabConstants::QuestType questType = PlayfabConstants::QuestType::Daily;
  // The time of day, in the game's GMT+8 day, at which a quest period starts.
  int32_t startAtTime = 0;
  // Unset is distinct from a stored 0, so test for a value before reading it; the same goes for
  // daysInMonth.
  std::optional<int32_t> startOfWeek;
  std::optional<int32_t> daysInMonth;
  // Plain strings rather than nested records; a task's amounts and reward live in
  // QuestTaskStaticData.
  std::vector<std::string> taskList;
  int32_t bonusPointsRequired = 0;
  std::vector<RewardItem> bonusRewards;
  int32_t maxCompleteTask = 0;

  std::string _UID() const override { return questId; }
  DESCRIBE(QuestStaticData, PlayfabCommonStaticData, questId, questType, startAtTime, startOfWeek, daysInMonth,
           taskList, bonusPointsRequired, bonusRewards, maxCompleteTask)
};

class QuestTaskStaticData : public PlayfabCommonStaticData {
 public:
  std::string taskId;
  // Bonus points given.
  int32_t point = 0;
  // The empty braces give the enumerator whose number is 0, whatever its name, while questType
  // above names its default.
  PlayfabConstants::AchievementType achievementType = PlayfabConstants::AchievementType{};
  int32_t targetAmount = 0;
  std::vector<RewardItem> reward;

  std::string _UID() const override { return taskId; }
  DESCRIBE(QuestTaskStaticData, PlayfabCommonStaticData, taskId, point, achievementType, targetAmount, reward)
};

class LoginBonusStaticData : public PlayfabCommonStaticData {
 public:
  std::string loginBonusId;
  PlayfabConstants::LoginBonusType loginBonusType = PlayfabConstants::LoginBonusType{};
  // One list per day.
  std::vector<std::vector<RewardItem>> reward;
  // Has three states: unset, false and true. Testing the optional itself just asks whether a value
  // is present, so one holding false still tests true.
  std::optional<bool> canRemedy;
  std::string remedyCurrencyId;
  std::optional<int32_t> remedyCost;
  std::string customPrefabPath;

  std::string _UID() const override { return loginBonusId; }
  DESCRIBE(LoginBonusStaticData, PlayfabCommonStaticData, loginBonusId, loginBonusType, reward, canRemedy,
           remedyCurrencyId, remedyCost, customPrefabPath)
};

class MailStaticData : public PlayfabCommonStaticData {
 public:
  std::string mailTemplateId;
  // Text ids of the sender, the title and the body.
  std::string mailSenderId;
  std::string mailTitleId;
  std::string mailBodyId;
  // Unset and 0 are different states, and a default-built mail has no value here.
  std::optional<int32_t> expireDays;
  std::vector<RewardItem> rewardItems;

  std::string _UID() const override { return mailTemplateId; }
  DESCRIBE(MailStaticData, PlayfabCommonStaticData, mailTemplateId, mailSenderId, mailTitleId, mailBodyId, expireDays,
           rewardItems)
};

class EventStaticData : public PlayfabCommonStaticData {
 public:
  std::string eventId;

  std::string _UID() const override { return eventId; }
  DESCRIBE(EventStaticData, PlayfabCommonStaticData, eventId)
};

}  // namespace Ulmar::Korvex::StaticData
