#include "app/services/AnalyticsManager.h"

#include <cstdio>

#include "app/start/MainGameManager.h"
#include "backend/account/AccountManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/services/Notifications.h"

namespace {
AnalyticsManager* storedAnalytics = nullptr;

engine::AnalyticsParameters Pairs(const std::map<std::string, std::string>* values) {
  engine::AnalyticsParameters pairs;
  if (values) {
    for (const auto& [key, value] : *values) pairs.emplace_back(key, value);
  }
  return pairs;
}
}  // namespace

AnalyticsManager* AnalyticsManager::Instance() {
  if (storedAnalytics && !storedAnalytics->IsDestroyed()) return storedAnalytics;
  storedAnalytics = engine::FindFirstComponent<AnalyticsManager>();
  return storedAnalytics;
}

void AnalyticsManager::Awake() {
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
}

void AnalyticsManager::Start() {
  StartRoutine(AnalyticsReadiness());
  engine::AnalyticsService::Named("attribution").Start(AttributionDevKey, MainGameManager::PackageIdentifier);
  isAttributionAvailable = true;
  engine::AnalyticsService::Named("attribution").LogEvent(Event_SessionStart, {});
  auto* account = Ulmar::Korvex::AccountManager::Instance();
  LogEvent(account && account->CheckAccountExist() ? Event_OpenApp : Event_FirstOpen);
  if (MainGameManager* manager = MainGameManager::Instance()) {
    playerDataListener_ = manager->OnGetPlayerDataSuccess.Add(this, [this] { OnGetPlayerDataSuccess(); });
  }
}

// The check answers after the start step, on the main thread, so the opening event reaches only the
// attribution service; the analytics service's session starts once it is ready.
engine::Routine AnalyticsManager::AnalyticsReadiness() {
  co_await engine::NextFrame();
  engine::AnalyticsService& analytics = engine::AnalyticsService::Named("analytics");
  if (analytics.Start()) {
    analytics.GetCrashReporter().SetReportUncaughtExceptionsAsFatal(true);
    isAnalyticsAvailable = true;
    analytics.LogEvent(Event_SessionStart);
  } else {
    engine::Log::Debug("the analytics service is not available");
  }
}

void AnalyticsManager::OnDestroy() {
  if (MainGameManager* manager = MainGameManager::Instance())
    manager->OnGetPlayerDataSuccess.Remove(playerDataListener_);
  if (storedAnalytics == this) storedAnalytics = nullptr;
}

void AnalyticsManager::LogEvent(const std::string& eventName, const engine::AnalyticsParameters& analyticsParms,
                                const std::map<std::string, std::string>* attributionParms) {
  engine::Log::Debug("LogEvent: " + eventName);
  if (isAnalyticsAvailable) engine::AnalyticsService::Named("analytics").LogEvent(eventName, analyticsParms);
  if (isAttributionAvailable)
    engine::AnalyticsService::Named("attribution").LogEvent(eventName, Pairs(attributionParms));
}

void AnalyticsManager::LogInAppPurchase(const std::string& currencyCode, double price) {
  if (!isAttributionAvailable) return;
  char revenue[64];
  std::snprintf(revenue, sizeof revenue, "%.2f", price);
  engine::AnalyticsService::Named("attribution")
      .LogEvent("af_purchase", {{"af_currency", currencyCode}, {"af_revenue", revenue}, {"af_quantity", "1"}});
}

void AnalyticsManager::OnGetPlayerDataSuccess() {
  auto* account = Ulmar::Korvex::AccountManager::Instance();
  if (!account) return;
  const std::string playerId = account->GetPlayerId();
  if (!playerId.empty()) engine::AnalyticsService::Named("attribution").SetUserId(playerId);
}

// ---- Notifications ----------------------------------------------------------------------------------------------

void NotificationManager::Awake() {
  if (instance && instance.Get() != this) {
    node().Destroy();
    return;
  }
  instance = engine::Ref<NotificationManager>(this);
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
}

void NotificationManager::Start() {
  if (instance.Get() != this) return;
  engine::Notifications::Current().Initialize(
      {{DefaultChannelId, "Default Game Channel", "Generic notifications"},
       {DispatchChannelId, "Dispatch Mission Channel", "Dispatch mission notifications"}});
}

void NotificationManager::OnDestroy() {
  if (instance.Get() == this) instance = {};
}

std::optional<int> NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                                         int64_t deliveryTime, std::optional<int> badgeNumber,
                                                         bool reschedule, bool shouldAutoCancel,
                                                         const std::string& channelId, const std::string& smallIcon,
                                                         const std::string& largeIcon) {
  engine::LocalNotification notification;
  notification.title = title;
  notification.body = body;
  notification.channel = channelId.empty() ? DefaultChannelId : channelId;
  notification.deliverAtUnixSeconds = deliveryTime;
  notification.smallIcon = smallIcon;
  notification.largeIcon = largeIcon;
  notification.autoCancel = shouldAutoCancel;
  notification.badge = badgeNumber;
  notification.reschedule = reschedule;
  return engine::Notifications::Current().Schedule(std::move(notification));
}

void NotificationManager::CancelNotification(int id) {
  engine::Notifications::Current().Cancel(id);
}

void NotificationManager::CancelAllScheduledNotifications() {
  engine::Notifications::Current().CancelAll();
}

DEFINE_DESCRIPTION(AnalyticsManager)
DEFINE_DESCRIPTION(NotificationManager)
