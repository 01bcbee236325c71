// The first-generation seven-day login bonus: the week of the login-bonus table, one day counted for each
// day (GMT+8) the player asks for it, today's rewards paid when today is counted, and a new week after
// the seventh day.
#include <cstdio>

#include "core/static_data/QuestStaticData.h"
#include "server/firstgen/LegacyRoutes.h"

namespace Ulmar::Korvex::Server::FirstGeneration {

namespace {

using PC = PlayfabConstants;

constexpr int64_t kZoneSeconds = int64_t{8} * 3600;
constexpr int64_t kDaySeconds = 86400;
constexpr size_t kWeekDays = 7;

// The calendar date (GMT+8) of a moment, as "2026-12-29".
std::string DateText(int64_t now) {
  // Days since 1970-01-01 to a civil date (proleptic Gregorian).
  int64_t days = (now + kZoneSeconds) / kDaySeconds + 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char text[16];
  std::snprintf(text, sizeof(text), "%04lld-%02d-%02d", static_cast<long long>(year), month, day);
  return text;
}

const StaticData::LoginBonusStaticData* Week(const StaticData::PlayfabStaticDataPool& pool) {
  for (const auto& [id, record] : pool.StaticLoginBonus()) {
    if (record && record->loginBonusType == PC::LoginBonusType::Week7) return record.get();
  }
  return nullptr;
}

Json DayRewards(const StaticData::PlayfabStaticDataPool& pool, const StaticData::LoginBonusStaticData& week,
                size_t day) {
  Json lines = Json::array();
  if (day < 1 || day > week.reward.size()) return lines;
  for (const RewardItem& item : week.reward[day - 1])
    lines.push_back(RewardLine(pool, item.itemId, item.itemType, item.amount));
  return lines;
}

RouteAnswer GetBonusLoginData(RouteCall& call) {
  const StaticData::LoginBonusStaticData* week = Week(call.pool);
  if (!week) throw RouteRefusal("Error_NoLoginBonus");
  Json& counted = call.state["bonusLoginDays"];
  if (!counted.is_array()) counted = Json::array();
  const std::string today = DateText(call.now);
  Json answer = Json::object();
  const bool countedToday = !counted.empty() && counted.back() == today;
  if (!countedToday) {
    if (counted.size() >= std::min(kWeekDays, week->reward.size())) counted = Json::array();
    counted.push_back(today);
    Json rewards = DayRewards(call.pool, *week, counted.size());
    for (const Json& line : rewards) Grant(call.state, line);
    answer["todayClaimBonusData"] = {{"reward", std::move(rewards)}};
  }
  Json days = Json::object();
  for (size_t day = 1; day <= std::min(kWeekDays, week->reward.size()); ++day)
    days[std::to_string(day)] = {{"reward", DayRewards(call.pool, *week, day)}};
  answer["bonusLoginData"] = {{"rewards", std::move(days)}};
  answer["receivedBonusData"] = counted;
  // The wallet after today's pay, as the gift claim tells it, for the client's copy of the profile.
  answer["newDiamond"] = call.state.value("crystal", 0);
  answer["newCoin"] = call.state.value("coin", 0);
  return {200, std::move(answer)};
}

LEGACY_ROUTE("GetBonusLoginData", GetBonusLoginData)

}  // namespace

}  // namespace Ulmar::Korvex::Server::FirstGeneration
