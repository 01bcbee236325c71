/*
 * Works out what a refresh rule grants from the time since the last grant, in Unix seconds. The
 * dispatcher checks expiry and picks the minute or day form; each form starts the clock with
 * initialValue on first use and leaves later gains to Grant. The record's stamp is the only thing
 * written.
 */
#include "rules/currency/RefreshItemUtils.h"

#include <algorithm>

#include "rules/general/GeneralUtils.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using Rule = RefreshItemUtils::Rule;
using Record = RefreshItemUtils::Record;

namespace {

// The gain of `steps` whole intervals, stamping the record when there is one.
int32_t Grant(const Rule& rule, Record& record, int64_t elapsed, int64_t now) {
  if (rule.refreshInterval <= 0) return 0;
  if (rule.add) {
    // Only whole intervals count: 25 minutes at an interval of 10 with add 2 give 2 steps and a
    // gain of 4. maxValue caps this one gain, since the balance is not known here.
    const int64_t gain = elapsed / rule.refreshInterval * *rule.add;
    // Returns without stamping, so the elapsed time keeps building up.
    if (gain < 1) return 0;
    record.lastAutoRefreshDate = now;
    return static_cast<int32_t>(rule.maxValue ? std::min<int64_t>(gain, *rule.maxValue) : gain);
  }
  // This form gives the fixed value once, however many intervals have passed.
  if (!rule.refreshTo || elapsed < rule.refreshInterval) return 0;
  record.lastAutoRefreshDate = now;
  return *rule.refreshTo;
}

}  // namespace

int32_t RefreshItemUtils::HandleAutoRefreshItemUpdate(const Rule& rule, Record& record) {
  return HandleAutoRefreshItemUpdate(rule, record, GeneralUtils::GetCurrentUnixTimestamp());
}

int32_t RefreshItemUtils::HandleAutoRefreshItemUpdate(const Rule& rule, Record& record, int64_t now) {
  // A rule still works in the very second of its expireDate.
  if (rule.expireDate && *rule.expireDate < now) return 0;
  switch (rule.intervalType) {
    case PC::IntervalType::Minute:
      return HandleAutoRefreshItemUpdateInMinute(rule, record, now);
    case PC::IntervalType::Day:
      return HandleAutoRefreshItemUpdateInDay(rule, record, now);
    default:
      return 0;
  }
}

int32_t RefreshItemUtils::HandleAutoRefreshItemUpdateInMinute(const Rule& rule, Record& record, int64_t now) {
  if (!record.lastAutoRefreshDate) {
    record.lastAutoRefreshDate = now;
    return rule.initialValue;
  }
  return Grant(rule, record, (now - *record.lastAutoRefreshDate) / 60, now);
}

int32_t RefreshItemUtils::HandleAutoRefreshItemUpdateInDay(const Rule& rule, Record& record, int64_t now) {
  if (!rule.startAtTime) return 0;
  if (!record.lastAutoRefreshDate) {
    record.lastAutoRefreshDate = now;
    return rule.initialValue;
  }
  const int64_t todaysStart = GeneralUtils::GetTargetUTCUnixTimestampInGMT8(*rule.startAtTime, now);
  if (now < todaysStart) return 0;
  // A stamp at or after today's start means today's grant has been taken.
  if (*record.lastAutoRefreshDate >= todaysStart) return 0;
  return Grant(rule, record, (now - *record.lastAutoRefreshDate) / 86400, now);
}
