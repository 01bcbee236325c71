// Analytics services (app analytics, install attribution): the game reports funnel events by name with
// text parameters. The local form logs every event at debug level and keeps the latest ones (it lives as
// long as the process, so a game played for days keeps a bounded record); each service is found by its
// name and can be replaced in tests. A service has a crash reporter: once told to, it records every
// uncaught exception (each failure the engine catches where it enters game code) as a fatal report, before
// the game's own handling of the failure.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsEvent {
  std::string name;
  AnalyticsParameters parameters;
  int64_t unixMilliseconds = 0;
};

// One failure as a crash reporter keeps it.
struct CrashReport {
  std::string where;  // the entry into game code, with the object's path
  std::string what;   // the exception's message
  bool fatal = false;
  int64_t unixMilliseconds = 0;
};

class CrashReporter {
 public:
  CrashReporter() = default;
  CrashReporter(const CrashReporter&) = delete;
  CrashReporter& operator=(const CrashReporter&) = delete;
  virtual ~CrashReporter();

  // On, every uncaught exception is recorded as a fatal report; off (the start), none is.
  void SetReportUncaughtExceptionsAsFatal(bool on);
  bool ReportsUncaughtExceptionsAsFatal() const { return fatalUncaught_.load(); }

 protected:
  // Keeps one report where the service keeps its records.
  virtual void Record(CrashReport report) = 0;

 private:
  std::atomic<bool> fatalUncaught_ = false;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Starts the service; true when it is available. Events sent to an unavailable service are dropped. A
  // service that needs them is started with the app's developer key for that service and its package id.
  virtual bool Start(std::string_view developerKey = {}, std::string_view appId = {}) = 0;
  virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {}) = 0;
  virtual void SetUserId(std::string_view id) = 0;
  virtual CrashReporter& GetCrashReporter() = 0;

  // The service of that name ("analytics", "attribution"), a local one unless replaced. Main thread only; a
  // service itself may be started and sent events from any thread.
  static AnalyticsService& Named(std::string_view name);
  static std::unique_ptr<AnalyticsService> Replace(std::string_view name, std::unique_ptr<AnalyticsService> service);
};

class LocalAnalyticsService : public AnalyticsService {
 public:
  // How many of the latest events, and of the latest crash reports, the local form keeps.
  static constexpr size_t kKeptRecords = 1000;

  explicit LocalAnalyticsService(std::string name, bool available = true)
      : _name(std::move(name)), _available(available) {}

  bool Start(std::string_view developerKey = {}, std::string_view appId = {}) override;
  void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {}) override;
  void SetUserId(std::string_view id) override {
    std::lock_guard lock(_mutex);
    _userId = id;
  }
  CrashReporter& GetCrashReporter() override { return _crashReporter; }

  bool started() const {
    std::lock_guard lock(_mutex);
    return _started;
  }
  const std::vector<AnalyticsEvent>& Events() const { return _events; }
  const std::vector<CrashReport>& CrashReports() const { return _crashReports; }
  const std::string& UserId() const { return _userId; }
  const std::string& DeveloperKey() const { return _developerKey; }
  const std::string& AppId() const { return _appId; }

 private:
  class LocalCrashReporter : public CrashReporter {
   public:
    explicit LocalCrashReporter(LocalAnalyticsService& service) : _service(service) {}

   protected:
    void Record(CrashReport report) override;

   private:
    LocalAnalyticsService& _service;
  };

  mutable std::mutex _mutex;
  std::string _name;
  bool _available = true;
  bool _started = false;
  std::string _userId;
  std::string _developerKey, _appId;
  std::vector<AnalyticsEvent> _events;
  std::vector<CrashReport> _crashReports;
  LocalCrashReporter _crashReporter{*this};
};

}  // namespace engine
