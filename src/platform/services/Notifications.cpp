#include "platform/services/Notifications.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/services/ServiceSlot.h"
#include "platform/time/Clock.h"

namespace engine {

Notifications& Notifications::Current() {
  return ServiceSlot<Notifications>::Current([] { return std::make_unique<LocalNotifications>(); });
}

std::unique_ptr<Notifications> Notifications::Replace(std::unique_ptr<Notifications> notifications) {
  return ServiceSlot<Notifications>::Replace(std::move(notifications));
}

void LocalNotifications::Initialize(std::vector<NotificationChannel> channels) {
  _channels = std::move(channels);
}

std::optional<int> LocalNotifications::Schedule(LocalNotification notification) {
  const bool known = std::any_of(_channels.begin(), _channels.end(), [&](const NotificationChannel& channel) {
    return channel.id == notification.channel;
  });
  if (!known) {
    Log::Warning("no notification channel \"" + notification.channel + "\"");
    return std::nullopt;
  }
  notification.id = _nextId++;
  Log::Debug(Format("notification {0} on {1} at {2}: {3}", notification.id, notification.channel,
                    notification.deliverAtUnixSeconds, notification.title));
  _scheduled.push_back(std::move(notification));
  return _scheduled.back().id;
}

void LocalNotifications::Cancel(int id) {
  std::erase_if(_scheduled, [id](const LocalNotification& notification) { return notification.id == id; });
}

void LocalNotifications::CancelAll() {
  _scheduled.clear();
}

std::vector<LocalNotification> LocalNotifications::Due() const {
  const int64_t now = WallClock::NowSeconds();
  std::vector<LocalNotification> due;
  for (const LocalNotification& notification : _scheduled) {
    if (notification.deliverAtUnixSeconds <= now) due.push_back(notification);
  }
  return due;
}

}  // namespace engine
