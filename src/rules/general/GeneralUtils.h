// General rules that many screens share. The time half answers every "when" of the game: its day, week
// and month turn over on the clock of the fixed GMT+8 zone whatever the device's zone is, and every
// countdown is built here. The item half answers whether the player holds enough of something, stacks
// reward lists for display, and leaves the current screen for a banner's target.
//
// Each time rule comes in two forms: one that reads the wall clock, for screens, and one that takes
// "now" as Unix seconds, which the local server and the tests call.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "core/player/PlayerRecords.h"
#include "platform/reflect/Copy.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/time/Calendar.h"
#include "rules/general/GameState.h"

// The pages a banner or link can lead to, compared by name.
enum class BannerRedirectPage {
  Gacha = 0,
  Mission_MainMission = 1,
  Mission_DungeonRun = 2,
  Shop = 30,
  LoginBonus = 40,
  Discord = 100,
  CustomerFeedbackForm = 110,
  EventCatalog = 120,
  None = 999,
};
DESCRIBE_ENUM(BannerRedirectPage, Gacha, Mission_MainMission, Mission_DungeonRun, Shop, LoginBonus, Discord,
              CustomerFeedbackForm, EventCatalog, None)

class GeneralUtils {
 public:
  // Counts below this are shown whole by GetStringRepresentation.
  static constexpr int GeneralRepresentationAmount = 10000;
  // A screen switches to the shortened form of a count from here on.
  static constexpr int ThousandRepresentationAmount = 100000;
  // The symbols of mythos breakthrough levels (a screen shows the entry of level + 1).
  static inline const std::map<int, std::string> m_RomanNumeralst{
      {1, "I"}, {2, "II"}, {3, "III"}, {4, "IV"}, {5, "V"}, {6, "VI"}, {7, "VII"}, {8, "VIII"}, {9, "IX"}, {10, "X"}};

  // ---- Clock and zones --------------------------------------------------------------------------------
  static engine::TimeZone GetGMT8TimeZoneInfo();
  static int64_t GetCurrentUnixTimestamp();
  static engine::CivilTime GetCurrenctGMT8DateTime();
  // Today's weekday in GMT+8, Sunday 0 to Saturday 6.
  static int GetCurrentDayOfWeek();
  static engine::CivilTime GetLocalDateTimeFromUnixTime(int64_t unixTime);
  // Whole calendar days from the start of today to the instant, both read on the device's clock.
  static int GetNumOfDaysBetweenTodayAndTargetDate(int64_t unixTime);
  static int GetNumOfDaysBetweenTodayAndTargetDate(int64_t unixTime, int64_t now, const engine::TimeZone& device);

  // ---- Resets -----------------------------------------------------------------------------------------
  // Today's gmt8Hour:00 GMT+8; in the past once the hour has gone by.
  static int64_t GetTargetUTCUnixTimestampInGMT8(int gmt8Hour);
  static int64_t GetTargetUTCUnixTimestampInGMT8(int gmt8Hour, int64_t now);
  // The start of the current daily period: the latest gmt8Hour:00 GMT+8 at or before now.
  static int64_t GetTargetUTCUnixTimestampInGMT8V2(int gmt8Hour);
  static int64_t GetTargetUTCUnixTimestampInGMT8V2(int gmt8Hour, int64_t now);
  static int64_t GetUnixTimeInNextDay(int64_t date);
  // The weekly reset: the first instant after now that falls on that weekday (Sunday 0) at that hour GMT+8.
  static int64_t GetUnixTimeInNextWeek(int startTime, int dayOfWeek);
  static int64_t GetUnixTimeInNextWeek(int startTime, int dayOfWeek, int64_t now);
  // The last second of the current monthly period, which begins on startDay at startTime:00 GMT+8.
  // Throws std::invalid_argument when this month has no such day.
  static int64_t GetUnixTimeInNextMonth(int startTime, int startDay);
  static int64_t GetUnixTimeInNextMonth(int startTime, int startDay, int64_t now);

  // ---- Weekly activity windows (active weekdays, a start and an end time of day, all GMT+8) --------------
  // Seconds until the next window starts (started false) or until the running one ends (started true);
  // -1 when neither.
  static int64_t GetTimeUntilActivityStartsOrEnds(std::span<const int> days, bool& started, int startHour,
                                                  int startMinute, int endHour, int endMinute);
  static int64_t GetTimeUntilActivityStartsOrEnds(std::span<const int> days, bool& started, int startHour,
                                                  int startMinute, int endHour, int endMinute, int64_t now);
  static engine::CivilTime GetActivityStartTime(const engine::CivilTime& now, std::span<const int> days, int startHour,
                                                int startMinute);
  static engine::CivilTime GetActivityEndTime(const engine::CivilTime& startTime, std::span<const int> days,
                                              bool endAtNextDay, int endHour, int endMinute);
  static bool IsFullWeekEvent(std::span<const int> days);

  // ---- Countdown and count texts ------------------------------------------------------------------------
  static std::string GetFormatedTime(int64_t totalSecond);  // d:hh:mm:ss
  static std::string GetTimeDifferentInHHMMSSFormat(int64_t curr, int64_t targetTime, bool withHMSText);
  static std::string GetTimeDifferentInHHMMOrMMSSFormat(int64_t curr, int64_t targetTime);
  // 15,400 -> "15K"; counts below GeneralRepresentationAmount are shown whole.
  static std::string GetStringRepresentation(float count);
  // The address with "?p=" and fourteen random digits, so that no cache answers a download.
  static std::string URLAntiCacheRandomizer(std::string_view url);

  // ---- Items in general ------------------------------------------------------------------------------------
  using PC = Ulmar::Korvex::PlayfabConstants;
  using RewardItem = Ulmar::Korvex::RewardItem;
  using GachaResult = Ulmar::Korvex::GachaResponseResult;
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using Pool = GameState::Pool;

  // Items and currencies only: whether the player holds at least `amount`.
  static bool HasEnoughItem(std::string_view itemId, PC::ItemType itemType, float amount,
                            const PlayfabPlayer& player = GameState::CurrentPlayer());
  static int64_t GetPlayerOwnItemAmount(std::string_view itemId, PC::ItemType itemType,
                                        const PlayfabPlayer& player = GameState::CurrentPlayer());
  static std::string GetItemName(std::string_view itemId, PC::ItemType itemType);
  // A character piece has the rarity of its character. Throws std::out_of_range for an id without a record.
  static PC::Rarity GetRarity(std::string_view itemId, PC::ItemType itemType,
                              const Pool& pool = GameState::CurrentPool());
  static PC::Rarity GetRewardRarity(std::string_view itemId, PC::ItemType itemType,
                                    const Pool& pool = GameState::CurrentPool());

  // One line per item id in order of first appearance; the first line of an id takes the amounts of the
  // later ones (it is changed in place) and the later ones are dropped.
  static std::vector<GachaResult> StackGachaResults(std::vector<GachaResult>& results);
  static std::vector<RewardItem> StackRewardItems(std::vector<RewardItem>& items);
  static std::vector<std::shared_ptr<RewardItem>> StackRewardItems(std::vector<std::shared_ptr<RewardItem>>& items);
  // One gear line (id with the first record's gear type) per static gear id, counting its records.
  static std::vector<RewardItem> StackGears(const std::vector<std::shared_ptr<Gear>>& gears);
  // A copy that shares nothing with the source; a record the source reaches twice is one record in the copy.
  template <class T>
  static T DeepCloneViaJson(const T& source) {
    return engine::DeepCopyGraph(source);
  }

  // ---- Leaving the current screen (each returns at once) --------------------------------------------------
  // Setting keys of the two outside addresses that the Discord and feedback redirects fall back to.
  static constexpr std::string_view DiscordInviteSettingKey = "DiscordInviteUrl";
  static constexpr std::string_view FeedbackFormSettingKey = "CustomerFeedbackFormUrl";
  // Opens the page a banner or link names; an unknown target or a missing value shows "coming soon".
  static void RedirectPage(std::string_view redirectTarget, std::string_view redirectValue,
                           std::string_view redirectData = {});
  static void RedirectToShop(std::string groupId, std::string storeId);
  static void ShowCurrencyNotEnoughShortMessagePopup(std::string_view currencyId);
  static void ShowResourceNotEnoughShortMessagePopup();
  static void ShowAtLeaseOneItemShortMessagePopup();
};
