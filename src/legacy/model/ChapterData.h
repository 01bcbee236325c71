// The first generation's story chapters with their unlock requirements, its stages and the records of
// stages played.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "legacy/model/LegacyJson.h"
#include "legacy/model/PlayerProfile.h"
#include "platform/reflect/OrderedMap.h"
#include "rules/presentation/SharedAssets.h"

namespace Ulmar::Korvex::StaticData {
class DungeonStaticData;
}

namespace legacy {

class StageRecord {
 public:
  StageRecord() = default;
  // From "win", "count" and the numbers of "achievement".
  explicit StageRecord(const legacy::JsonNode& json);

  int winCount = 0;
  int playCount = 0;
  std::vector<int> achievements;
};

// What the older stage manager knows of the stages played: the record of a stage (null when it has none)
// and whether a stage is cleared. The stage manager installs them; until it does, no stage is played.
struct StageRecords {
  static inline std::function<const StageRecord*(std::string_view stageId)> GetStageRecord;
  static inline std::function<bool(std::string_view stageId)> IsStageCleared;
};

class RequirementData {
 public:
  virtual ~RequirementData() = default;
  virtual void Setup(const legacy::JsonNode& json) { static_cast<void>(json); }
  virtual bool Reach() const { return true; }
  // The requirement named by "type" followed by "Requirement" (only "Stage" names one); null when the
  // type is missing, empty or names none.
  static std::unique_ptr<RequirementData> Create(const legacy::JsonNode& json);
};

class StageRequirement : public RequirementData {
 public:
  void Setup(const legacy::JsonNode& json) override;
  // The stage has been won at least once.
  bool Reach() const override;
  std::string id;
};

class ChapterReward {
 public:
  // Reads neither argument: every chapter reward is empty.
  ChapterReward(std::string id, const legacy::JsonNode& json) {
    static_cast<void>(id);
    static_cast<void>(json);
  }
  std::string id;
  int valueCount = 0;
  std::vector<RewardData> rewardData;
};

class ChapterData {
 public:
  explicit ChapterData(const legacy::JsonNode& json);

  bool IsUnlock() const;
  int GetClearedStageCount() const;

  std::string id;
  int sortOrder = 0;
  std::string bgName;
  std::vector<std::unique_ptr<RequirementData>> requirements;
  std::vector<std::string> rewardStageIDs;
  std::vector<ChapterReward> rewards;
  int64_t expire = -1;
  std::string lastClearStage = "-";
};

class StageData {
 public:
  StageData() = default;
  explicit StageData(const legacy::JsonNode& json) { static_cast<void>(json); }
  explicit StageData(const Ulmar::Korvex::StaticData::DungeonStaticData& dungeonData);

  const std::string& id() const { return id_; }
  const std::string& chapterID() const { return chapterID_; }
  int coin() const { return coin_; }
  int exp() const { return exp_; }
  int64_t startTime() const { return startTime_; }
  int64_t expireTime() const { return expireTime_; }
  bool IsPreview() const;
  bool IsOpen() const;
  bool IsExpired() const;
  bool IsUnlock() const;

  engine::OrderedMap<std::string, std::vector<std::pair<int, PlayerProfile::TeamChar>>> teamsDict;
  engine::OrderedMap<int, std::shared_ptr<Data::CharacterData>> characterDict;
  std::vector<RewardData> firstRewards;
  std::vector<RewardData> winRewards;
  std::vector<RewardData> loseRewards;
  std::string beforeBattleStory;
  std::string winBattleStory;
  std::string teamSetStory;
  engine::OrderedMap<int, std::string> beforeWaveStoryDict;
  engine::OrderedMap<int, std::string> afterWaveStoryDict;
  std::vector<std::unique_ptr<RequirementData>> requirements;
  std::vector<int> enemyIDList;

 private:
  std::string id_;
  std::string chapterID_;
  int coin_ = 0;
  int exp_ = 0;
  int64_t startTime_ = 0;
  int64_t expireTime_ = 0;
};

}  // namespace legacy
