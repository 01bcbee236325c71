// The operations schedule (one object): when events, event stages, gacha pools, banners, mazes, login
// bonuses, event catalogues, dungeon runs and shop groups are open. Dates are Unix seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/DungeonStaticData.h"
#include "core/static_data/PlayfabCommonStaticData.h"

namespace Ulmar::Korvex::StaticData {

// The pool reads the schedule text into a local object of this type, then moves each list's
// entries into that list's own map, so the object lasts only as long as one load. Entries are
// taken in list order and the first entry of a key wins.
class OpsScheduleStaticData : public PlayfabCommonStaticData {
  using PC = PlayfabConstants;

 public:
  struct EventSchedule {
    std::string eventId;
    int64_t startDate = 0;
    int64_t endDate = 0;
    std::string redirectTarget;
    std::string redirectValue;
    std::string redirectData;
    DESCRIBE_STRUCT(EventSchedule, eventId, startDate, endDate, redirectTarget, redirectValue, redirectData)
  };
  // Carries no dates of its own, unlike EventSchedule. The pool keys it by eventDungeonId.
  struct EventDungeonSchedule {
    std::string eventDungeonId;
    bool lobbyEntry = false;
    std::string redirectTarget;
    std::string redirectValue;
    std::string redirectData;
    DESCRIBE_STRUCT(EventDungeonSchedule, eventDungeonId, lobbyEntry, redirectTarget, redirectValue, redirectData)
  };
  struct GachaSchedule {
    std::string poolId;
    int64_t startDate = 0;
    int64_t endDate = 0;
    DESCRIBE_STRUCT(GachaSchedule, poolId, startDate, endDate)
  };
  struct BannerSchedule {
    std::string bannerId;
    std::string bannerAsset;
    int64_t startDate = 0;
    int64_t endDate = 0;
    std::string redirectTarget;
    std::string redirectValue;
    std::string redirectData;
    DESCRIBE_STRUCT(BannerSchedule, bannerId, bannerAsset, startDate, endDate, redirectTarget, redirectValue,
                    redirectData)
  };
  // Keyed by dungeonSubGroupId in the pool, not by dungeonGroupId. Two entries of one group with
  // different sub-groups are both kept, while a sub-group listed twice keeps only its first entry,
  // even if the groups differ.
  struct MazeSchedule {
    std::string dungeonGroupId;
    std::string dungeonSubGroupId;
    // The days of the week on which the maze opens.
    std::vector<int32_t> weekday;
    bool forceOpen = false;
    bool locked = false;
    int64_t startDate = 0;
    int64_t endDate = 0;
    DESCRIBE_STRUCT(MazeSchedule, dungeonGroupId, dungeonSubGroupId, weekday, forceOpen, locked, startDate, endDate)
  };
  // The optional fields keep "not given" apart from zero, so check them before reading their
  // values.
  struct LoginBonusSchedule {
    std::string loginBonusId;
    int64_t startDate = 0;
    int64_t endDate = 0;
    int64_t showTime = 0;
    int64_t hideDate = 0;
    int32_t startAtTime = 0;
    std::optional<PC::IntervalType> intervalType;
    std::optional<int32_t> startOfWeek;
    std::optional<int32_t> daysInMonth;
    DESCRIBE_STRUCT(LoginBonusSchedule, loginBonusId, startDate, endDate, showTime, hideDate, startAtTime, intervalType,
                    startOfWeek, daysInMonth)
  };
  // Serves both the limited and the normal list. These go to separate maps, so one eventCatalogId
  // may appear in both.
  struct EventCatalogSchedule {
    std::string eventCatalogId;
    std::string linkedEventType;
    std::string linkedEventId;
    DESCRIBE_STRUCT(EventCatalogSchedule, eventCatalogId, linkedEventType, linkedEventId)
  };
  // The dates are optional here, so a run without a date can be told from one whose date is 0; the
  // plain dates of the other schedules start at 0.
  struct DungeonRunSchedule {
    std::string dungeonGroupId;
    std::optional<int64_t> startDate;
    std::optional<int64_t> endDate;
    std::vector<DungeonUnlock> unlocks;
    DESCRIBE_STRUCT(DungeonRunSchedule, dungeonGroupId, startDate, endDate, unlocks)
  };
  struct ShopSchedule {
    std::string groupId;
    PC::ShopType shopType = PC::ShopType::NormalS;
    bool hideInMainStore = false;
    // Holds a list of store ids despite its singular name; the entry itself is keyed by groupId.
    std::vector<std::string> storeId;
    int64_t startDate = 0;
    int64_t endDate = 0;
    DESCRIBE_STRUCT(ShopSchedule, groupId, shopType, hideInMainStore, storeId, startDate, endDate)
  };

  // The pool also looks up each of these ten lists in the JSON by its field name, so renaming one
  // means changing the matching string there. A list must be present as an array, even when it is
  // empty.
  std::vector<EventSchedule> eventSchedule;
  std::vector<EventDungeonSchedule> eventDungeonSchedule;
  std::vector<GachaSchedule> gachaSchedule;
  std::vector<BannerSchedule> bannerSchedule;
  std::vector<MazeSchedule> mazeSchedule;
  std::vector<LoginBonusSchedule> loginBonusSchedule;
  std::vector<EventCatalogSchedule> eventCatalogLimited;
  std::vector<EventCatalogSchedule> eventCatalogNormal;
  std::vector<DungeonRunSchedule> dungeonRunSchedules;
  std::vector<ShopSchedule> shopSchedule;

  DESCRIBE(OpsScheduleStaticData, PlayfabCommonStaticData, eventSchedule, eventDungeonSchedule, gachaSchedule,
           bannerSchedule, mazeSchedule, loginBonusSchedule, eventCatalogLimited, eventCatalogNormal,
           dungeonRunSchedules, shopSchedule)
};

}  // namespace Ulmar::Korvex::StaticData
