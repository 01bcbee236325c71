// The engine's log: every line the game writes goes through here, to one replaceable sink, so that a
// headless run can count errors and a test can read what was logged. Debug lines appear only when verbose.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogRecord {
  LogLevel level = LogLevel::Info;
  std::string text;        // already masked
  std::string objectPath;  // the scene path of the object that logged, or empty
  int64_t unixMilliseconds = 0;
};

using LogSink = std::function<void(const LogRecord&)>;

class Log {
 public:
  static void Debug(std::string_view text, std::string_view objectPath = {});
  static void Info(std::string_view text, std::string_view objectPath = {});
  static void Warning(std::string_view text, std::string_view objectPath = {});
  static void Error(std::string_view text, std::string_view objectPath = {});
  static void Write(LogLevel level, std::string_view text, std::string_view objectPath = {});

  // Replaces where lines go and returns the sink that was there, so a caller can chain to it or put it
  // back. An empty sink restores the standard one (standard error).
  static LogSink SetSink(LogSink sink);
  static void WriteToStandardError(const LogRecord& record);

  // Debug lines are dropped unless verbose.
  static void SetVerbose(bool verbose);
  static bool Verbose();

  // "2026-12-28 18:00:00.250 error  Lobby/PlayButton: text", time in UTC from the wall clock.
  static std::string FormatLine(const LogRecord& record);

  // A secret (a guest id, a session ticket, a function key) that must never appear in a line: from now on
  // every line has it replaced by its mask. Secrets shorter than 4 characters are ignored.
  static void AddSecret(std::string_view secret);
  static void ForgetSecrets();
};

// "abcd…" for a long secret, "…" for a short one: enough to tell two apart, too little to use one.
std::string MaskSecret(std::string_view secret);

// The URL with the values of the named query parameters masked ("?code=abcd…&x=1").
std::string MaskUrlQuery(std::string_view url, std::initializer_list<std::string_view> names = {
                                                   "code", "key", "ticket", "token", "sessionTicket", "playerId"});

// Collects every line while it lives (and passes them on to the previous sink when asked); for tests and
// for the driver, which fails a run on logged errors.
class LogCapture {
 public:
  explicit LogCapture(bool passThrough = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return _records; }
  int Count(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { _records.clear(); }

 private:
  std::vector<LogRecord> _records;
  LogSink _previous;
};

}  // namespace engine
