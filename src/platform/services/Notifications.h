// Local notifications that the device shows at a set time (a finished dispatch mission), on channels
// registered at start. The local form records what is scheduled and lets it be cancelled; tests read it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

struct LocalNotification {
  int id = 0;  // given by Schedule
  std::string channel;
  std::string title;
  std::string body;
  int64_t deliverAtUnixSeconds = 0;
  std::optional<int> badge;
  bool reschedule = false;  // again after the device restarts
  bool autoCancel = true;   // dismissed when tapped
  std::string smallIcon;
  std::string largeIcon;
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void Initialize(std::vector<NotificationChannel> channels) = 0;
  // The notification's id, or nothing when it could not be made (no such channel).
  virtual std::optional<int> Schedule(LocalNotification notification) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;

  // The service the game uses, a local one unless replaced. Main thread only.
  static Notifications& Current();
  static std::unique_ptr<Notifications> Replace(std::unique_ptr<Notifications> notifications);
};

class LocalNotifications : public Notifications {
 public:
  void Initialize(std::vector<NotificationChannel> channels) override;
  std::optional<int> Schedule(LocalNotification notification) override;
  void Cancel(int id) override;
  void CancelAll() override;

  const std::vector<NotificationChannel>& Channels() const { return _channels; }
  // Scheduled and not cancelled, in the order scheduled.
  const std::vector<LocalNotification>& Scheduled() const { return _scheduled; }
  // Those whose time has come by the wall clock.
  std::vector<LocalNotification> Due() const;

 private:
  std::vector<NotificationChannel> _channels;
  std::vector<LocalNotification> _scheduled;
  int _nextId = 1;
};

}  // namespace engine
