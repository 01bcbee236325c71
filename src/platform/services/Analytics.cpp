#include "platform/services/Analytics.h"

#include <map>

#include "platform/base/Log.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<AnalyticsService>, std::less<>>& Services() {
  static std::map<std::string, std::unique_ptr<AnalyticsService>, std::less<>> services;
  return services;
}

}  // namespace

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
  if (service) services.emplace(std::string(name), std::move(service));
  return previous;
}

bool LocalAnalyticsService::Start(std::string_view developerKey, std::string_view appId) {
  _developerKey = developerKey;
  _appId = appId;
  _started = _available;
  return _available;
}

void LocalAnalyticsService::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
  if (!_started) return;
  std::string line = _name + " event " + std::string(name);
  for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
  Log::Debug(line);
  _events.push_back({std::string(name), parameters, WallClock::NowMilliseconds()});
}

}  // namespace engine
