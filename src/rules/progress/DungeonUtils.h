// The rules of stages ("dungeons" in the data): whether a stage is unlocked, the order of a dungeon run's
// stages and whether one may be entered now, the fresh progress record of a run, the labels and colours
// of stage kinds, and the raid: a sweep of a completed stage for its rewards, paid per raid.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "core/static_data/OpsScheduleStaticData.h"
#include "platform/render/Color.h"
#include "rules/general/GameState.h"
#include "rules/progress/StoryChapter.h"

class DungeonUtils {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  using DungeonRunSchedule = Ulmar::Korvex::StaticData::OpsScheduleStaticData::DungeonRunSchedule;
  using DungeonRunHistory = Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory;
  using Pool = GameState::Pool;

  // Required conditions must all hold, and one of the optional ones when there are any.
  static bool CheckIsStageUnlocked(std::string_view dungeonId, const PlayfabPlayer& player = GameState::CurrentPlayer(),
                                   const Pool& pool = GameState::CurrentPool());
  // Whether a stage's record holds the one-time reward of `star` (0 the first clear, 1 to 3 the stars); no record
  // and any other star hold none.
  static bool IsOneTimeRewarded(const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* record, int star);

  // ---- Dungeon runs ------------------------------------------------------------------------------------
  // The first stage not yet cleared; 0 when there is none.
  static int GetCurrentDungeonRunStageIndex(const DungeonRunHistory* dungeonRunHistory);
  // Whether now lies within the schedule, both ends included.
  static bool IsEnterDungeonRunConditionFulfill(const DungeonRunSchedule& dungeonRunSchedule);
  static bool IsEnterDungeonRunConditionFulfill(const DungeonRunSchedule& dungeonRunSchedule, int64_t now);
  // Whether this stage of the run may be entered now: the one before it is cleared.
  static bool IsEnterDungeonRunConditionFulfill(const DungeonRunSchedule& dungeonRunSchedule,
                                                const DungeonRunHistory& dungeonRunHistory,
                                                const DungeonStaticData& dungeonStaticData);
  static DungeonRunHistory InitDungeonRunHistory(std::string_view groupId,
                                                 const std::vector<std::shared_ptr<DungeonStaticData>>& stages);
  // The run's stage after this one, in stage-number order.
  static bool CheckNextStageAvailable(std::string_view dungeonId, std::shared_ptr<DungeonStaticData>& nextStageData,
                                      const Pool& pool = GameState::CurrentPool());

  // ---- Labels -------------------------------------------------------------------------------------------
  static std::string GetDungeonTypePrefix(PC::DungeonType dungeonType);
  // MQ0102 -> 12: the kind letters and every zero dropped.
  static std::string GetDungeonIdWithoutType(std::string_view dungeonId);
  static engine::Color GetDungeonTypeColor(PC::DungeonType dungeonType);
  static StoryChapter GetMainStoryDialogEnum(std::string_view chapter);
  static std::string GetDifficultyDefaultName(std::string_view diff);

  // ---- Raid ----------------------------------------------------------------------------------------------
  // Checks the raid currency and that the stage was completed, then opens the raid popup; the popup's
  // confirmation runs ConfirmRaid. Returns at once.
  static void RaidDungeon(const DungeonStaticData* curSelectDungeon);
  // Shows the loading indicator, runs the backend's raid and shows its result.
  static void ConfirmRaid(const DungeonStaticData& stage, int count);
  // The term of the message shown for a raid of a stage not yet completed.
  static constexpr std::string_view TERMS_RaidNotCleared_Text = "Menu/RaidStageNotCleared_Text";
};
