// Reports the game's funnel events to the app-analytics service and the install-attribution service at
// once, and completed purchases to the attribution service.
#pragma once

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "platform/scene/Component.h"
#include "platform/services/Analytics.h"
#include "platform/services/Notifications.h"

class AnalyticsManager : public engine::Component {
 public:
  static constexpr const char* Event_FirstOpen = "FirstOpen_10000";
  static constexpr const char* Event_OpenApp = "OpenApp_10001";
  static constexpr const char* Event_SessionStart = "SessionStart_10002";
  static constexpr const char* Event_Login = "login";
  static constexpr const char* Event_StartPathcing = "StartPathcing_10020";
  static constexpr const char* Event_FinishPathcing = "FinishPathcing_10030";
  static constexpr const char* Event_Tutorial_FirstBattle = "Tutorial_FirstBattle_20000";
  static constexpr const char* Event_Tutorial_Rename = "Tutorial_Rename_20010";
  static constexpr const char* Event_Tutorial_Lobby = "Tutorial_Lobby_20020";
  static constexpr const char* Event_TutorialComplete = "tutorialComplete";
  // The attribution service's developer key (a setting of the build).
  static inline std::string AttributionDevKey = "KorvexLocalAttribution";

  // Set by the analytics service's readiness check, which answers on a thread of its own; read on the main one.
  std::atomic<bool> isAnalyticsAvailable = false;
  bool isAttributionAvailable = false;

  static AnalyticsManager* Instance();
  void LogEvent(const std::string& eventName, const engine::AnalyticsParameters& analyticsParms = {},
                const std::map<std::string, std::string>* attributionParms = nullptr);
  void LogInAppPurchase(const std::string& currencyCode, double price);
  // The price as the store gives it, in its shortest decimal form ("4.99", "38").
  static std::string DecimalText(double price);
  void OnGetPlayerDataSuccess();

  DESCRIBE(AnalyticsManager, engine::Component)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::jthread readinessCheck_;
  uint64_t playerDataListener_ = 0;
};

// Schedules and cancels local notifications on the two channels of the game.
class NotificationManager : public engine::Component {
 public:
  // The platform's notifications service; the device's own when none is set.
  engine::Notifications* gameNotiManager = nullptr;
  static constexpr const char* DefaultChannelId = "default_channel";
  static constexpr const char* DispatchChannelId = "dispatch_channel";
  static inline engine::Ref<NotificationManager> instance;

  std::optional<int> SendNotification(const std::string& title, const std::string& body, int64_t deliveryTime,
                                      std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
                                      bool shouldAutoCancel = true, const std::string& channelId = {},
                                      const std::string& smallIcon = {}, const std::string& largeIcon = {});
  void CancelNotification(int id);
  void CancelAllScheduledNotifications();

  DESCRIBE(NotificationManager, engine::Component)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
