/*
 * Keeps a process-wide table of analytics services by name, fills it with local ones on demand,
 * and implements the local form. A service drops events until its start has succeeded; after that
 * each one is logged and added to a bounded list under the service's mutex. Crash reports come by
 * another path: a crash reporter that is switched on registers a callback as the failure reporter,
 * and the callback hands each failure to its `Record`, whether or not the service was started.
 */
#include "platform/services/Analytics.h"

#include <map>

#include "platform/base/Log.h"
#include "platform/object/FailureReporter.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<AnalyticsService>, std::less<>>& Services() {
  static std::map<std::string, std::unique_ptr<AnalyticsService>, std::less<>> services;
  return services;
}

// Appends a record, dropping the oldest once the local form keeps as many as it may.
template <class Record>
void KeepLatest(std::vector<Record>& records, Record record) {
  // With 1000 records held, the next one pushes out the first, so the size stays at 1000 and the
  // order stays oldest first. The caller holds the mutex that guards the list.
  if (records.size() >= LocalAnalyticsService::kKeptRecords) records.erase(records.begin());
  records.push_back(std::move(record));
}

}  // namespace

CrashReporter::~CrashReporter() {
  ClearFailureReporter(this);
}

void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool on) {
  fatalUncaught_ = on;
  if (!on) {
    ClearFailureReporter(this);
    return;
  }
  // The callback captures `this`, so the registration must not outlive the reporter; the
  // destructor clears it.
  SetFailureReporter(this, [this](std::string_view where, std::string_view what) {
    Record({std::string(where), std::string(what), true, WallClock::NowMilliseconds()});
  });
}

AnalyticsService& AnalyticsService::Named(std::string_view name) {
  auto& services = Services();
  auto it = services.find(name);
  if (it == services.end()) {
    it = services.emplace(std::string(name), std::make_unique<LocalAnalyticsService>(std::string(name))).first;
  }
  return *it->second;
}

std::unique_ptr<AnalyticsService> AnalyticsService::Replace(std::string_view name,
                                                            std::unique_ptr<AnalyticsService> service) {
  auto& services = Services();
  auto it = services.find(name);
  std::unique_ptr<AnalyticsService> previous;
  if (it != services.end()) {
    previous = std::move(it->second);
    services.erase(it);
  }
  // A null service just leaves the name free, and the next `Named` call makes a new local one.
  // References from earlier `Named` calls still point at the service returned here and last only
  // as long as the caller keeps it.
  if (service) services.emplace(std::string(name), std::move(service));
  return previous;
}

bool LocalAnalyticsService::Start(std::string_view developerKey, std::string_view appId) {
  std::lock_guard lock(_mutex);
  _developerKey = developerKey;
  _appId = appId;
  // The key and app id are kept even when the service is unavailable; only `_started` decides
  // whether events are recorded.
  _started = _available;
  return _available;
}

void LocalAnalyticsService::LocalCrashReporter::Record(CrashReport report) {
  Log::Debug(_service._name + " fatal report: " + report.where + ": " + report.what);
  std::lock_guard lock(_service._mutex);
  KeepLatest(_service._crashReports, std::move(report));
}

void LocalAnalyticsService::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
  std::lock_guard lock(_mutex);
  if (!_started) return;
  std::string line = _name + " event " + std::string(name);
  for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
  Log::Debug(line);
  KeepLatest(_events, AnalyticsEvent{std::string(name), parameters, WallClock::NowMilliseconds()});
}

}  // namespace engine
