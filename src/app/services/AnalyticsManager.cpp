/*
 * Reports game events to two services, named "analytics" and "attribution", and schedules local
 * notifications on the device. Each service has its own ready flag, and LogEvent passes an event
 * only to those whose flag is set; it keeps nothing for later. Start brings attribution up on the
 * calling thread and analytics on a second one, so the first events may reach attribution alone.
 * NotificationManager chooses its single instance and its backend in Awake, registers the channels
 * in Start and hands each later request to that backend.
 */
#include "app/services/AnalyticsManager.h"

#include <charconv>

#include "app/start/MainGameManager.h"
#include "backend/account/AccountManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "rules/general/DebugUtils.h"

namespace {
AnalyticsManager* storedAnalytics = nullptr;

// A null map gives an empty list, so events without attribution values need no special case.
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
  // The analytics service's readiness check completes on a task of its own; from that thread its
  // continuation marks the service ready and opens its session.
  engine::AnalyticsService& analytics = engine::AnalyticsService::Named("analytics");
  // The thread uses this component's members, so OnDestroy has to join it before the component
  // goes away.
  readinessCheck_ = std::jthread([this, &analytics] {
    if (analytics.Start()) {
      analytics.GetCrashReporter().SetReportUncaughtExceptionsAsFatal(true);
      isAnalyticsAvailable = true;
      analytics.LogEvent(Event_SessionStart);
    } else {
      DebugUtils::LogError("the analytics service is not available");
    }
  });
  engine::AnalyticsService& attribution = engine::AnalyticsService::Named("attribution");
  attribution.Start(AttributionDevKey, MainGameManager::PackageIdentifier);
  isAttributionAvailable = true;
  attribution.LogEvent(Event_SessionStart, {});
  auto* account = Ulmar::Korvex::AccountManager::Instance();
  // Without an account manager the launch counts as a first open, just as when no account exists.
  LogEvent(account && account->CheckAccountExist() ? Event_OpenApp : Event_FirstOpen);
  if (MainGameManager* manager = MainGameManager::Instance()) {
    playerDataListener_ = manager->OnGetPlayerDataSuccess.Add(this, [this] { OnGetPlayerDataSuccess(); });
  }
}

void AnalyticsManager::OnDestroy() {
  // Waits for the readiness check to end; joinable is false when Start never ran, and joining then
  // would throw.
  if (readinessCheck_.joinable()) readinessCheck_.join();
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

// Fixed format without a precision writes the shortest digits that read back as the same number,
// with no exponent and no locale: 4.99 gives "4.99" and 1200.0 gives "1200".
std::string AnalyticsManager::DecimalText(double price) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, price, std::chars_format::fixed);
  return std::string(text, written.ptr);
}

void AnalyticsManager::LogInAppPurchase(const std::string& currencyCode, double price) {
  const std::string revenue = DecimalText(price);
  engine::Log::Debug("LogInAppPurchase: " + currencyCode + " - " + revenue);
  // Purchases go to attribution alone, one item per call; the debug line above is written even
  // when that service is not ready.
  if (!isAttributionAvailable) return;
  engine::AnalyticsService::Named("attribution")
      .LogEvent("af_purchase", {{"af_currency", currencyCode}, {"af_revenue", revenue}, {"af_quantity", "1"}});
}

void AnalyticsManager::OnGetPlayerDataSuccess() {
  auto* account = Ulmar::Korvex::AccountManager::Instance();
  // The ready flag is not tested here because Start adds this listener only after it has started
  // attribution. An empty player id is not passed on.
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
  // A backend that was set before Awake is kept; the platform's own is only the default.
  if (!gameNotiManager) gameNotiManager = &engine::Notifications::Current();
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
}

void NotificationManager::Start() {
  // A duplicate returned early from Awake, possibly without a backend, so it must not go on to
  // register channels.
  if (instance.Get() != this) return;
  gameNotiManager->Initialize({{DefaultChannelId, "Default Game Channel", "Generic notifications"},
                               {DispatchChannelId, "Dispatch Mission Channel", "Dispatch mission notifications"}});
}

void NotificationManager::OnDestroy() {
  if (instance.Get() == this) instance = {};
}

// Awake must have run, since the backend pointer is used without a test. The result is whatever
// the backend's Schedule returns.
std::optional<int> NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                                         int64_t deliveryTime, std::optional<int> badgeNumber,
                                                         bool reschedule, bool shouldAutoCancel,
                                                         const std::string& channelId, const std::string& smallIcon,
                                                         const std::string& largeIcon) {
  engine::LocalNotification notification;
  notification.title = title;
  notification.body = body;
  notification.channel = channelId.empty() ? DefaultChannelId : channelId;
  // An absolute time in Unix seconds, not a delay: one hour after 1700000000 is passed as
  // 1700003600.
  notification.deliverAtUnixSeconds = deliveryTime;
  notification.smallIcon = smallIcon;
  notification.largeIcon = largeIcon;
  notification.autoCancel = shouldAutoCancel;
  notification.badge = badgeNumber;
  notification.reschedule = reschedule;
  return gameNotiManager->Schedule(std::move(notification));
}

void NotificationManager::CancelNotification(int id) {
  gameNotiManager->Cancel(id);
}

void NotificationManager::CancelAllScheduledNotifications() {
  gameNotiManager->CancelAll();
}

DEFINE_DESCRIPTION(AnalyticsManager)
DEFINE_DESCRIPTION(NotificationManager)
