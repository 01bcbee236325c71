/*
 * Turns each message into a record, with known secrets masked and the wall-clock time added, and
 * hands it to the one current sink. The four level calls all end in Write, which takes the
 * process-wide lock, reads the shared state (sink, verbose flag, secrets) and keeps the lock while
 * the sink runs, so lines from several threads arrive one at a time. A secret is hidden only in
 * lines written after it was registered. LogCapture swaps itself in as the sink and puts the old
 * one back when it ends.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <mutex>

#include <fmt/format.h>

#include "platform/time/Calendar.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

// Lines may come from the local server's threads too; a sink may log again (it is then called recursively).
std::recursive_mutex& LogMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

struct LogState {
  LogSink sink = &Log::WriteToStandardError;
  bool verbose = false;
  std::vector<std::string> secrets;
};

// Hold LogMutex() while touching what this returns. Being built on first use, it also serves a
// line logged while other files' globals are still being constructed.
LogState& State() {
  static LogState state;
  return state;
}

// Each search resumes behind the mask just written, so the mask's own text is not searched again
// for that secret. The order of the list matters: with "abcdefghijkl" tried before
// "abcdefghijklmnop", the longer secret would come out as "abcd…mnop" and show its tail.
std::string ReplaceSecrets(std::string text, const std::vector<std::string>& secrets) {
  for (const std::string& secret : secrets) {
    const std::string mask = MaskSecret(secret);
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mask.size())) {
      text.replace(at, secret.size(), mask);
    }
  }
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Debug(std::string_view text, std::string_view objectPath) {
  Write(LogLevel::Debug, text, objectPath);
}
void Log::Info(std::string_view text, std::string_view objectPath) {
  Write(LogLevel::Info, text, objectPath);
}
void Log::Warning(std::string_view text, std::string_view objectPath) {
  Write(LogLevel::Warning, text, objectPath);
}
void Log::Error(std::string_view text, std::string_view objectPath) {
  Write(LogLevel::Error, text, objectPath);
}

void Log::Write(LogLevel level, std::string_view text, std::string_view objectPath) {
  std::lock_guard lock(LogMutex());
  LogState& state = State();
  // Dropped before the copying and masking below, so an unwanted debug line costs little more than
  // the lock.
  if (level == LogLevel::Debug && !state.verbose) return;
  LogRecord record;
  record.level = level;
  record.text = ReplaceSecrets(std::string(text), state.secrets);
  record.objectPath = ReplaceSecrets(std::string(objectPath), state.secrets);
  record.unixMilliseconds = WallClock::NowMilliseconds();
  const LogSink sink = state.sink;  // a copy: the sink may replace itself
  try {
    sink(record);
  } catch (...) {
    // Written straight to standard error, because logging the failure would call the same failing
    // sink again.
    std::fputs("log sink failed\n", stderr);
  }
}

LogSink Log::SetSink(LogSink sink) {
  std::lock_guard lock(LogMutex());
  LogSink previous = std::move(State().sink);
  State().sink = sink ? std::move(sink) : LogSink(&Log::WriteToStandardError);
  return previous;
}

void Log::WriteToStandardError(const LogRecord& record) {
  const std::string line = FormatLine(record) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::SetVerbose(bool verbose) {
  std::lock_guard lock(LogMutex());
  State().verbose = verbose;
}

bool Log::Verbose() {
  std::lock_guard lock(LogMutex());
  return State().verbose;
}

// Pads the level to seven characters, the length of "warning", so that what follows starts in the
// same column. It masks nothing itself: Write has done that before a sink sees the record.
std::string Log::FormatLine(const LogRecord& record) {
  const CivilTime at = CivilTime::FromUnixMilliseconds(record.unixMilliseconds);
  std::string line = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} {:<7} ", at.year, at.month, at.day, at.hour,
                                 at.minute, at.second, at.millisecond, LogLevelName(record.level));
  if (!record.objectPath.empty()) {
    line += record.objectPath;
    line += ": ";
  }
  line += record.text;
  return line;
}

void Log::AddSecret(std::string_view secret) {
  if (secret.size() < 4) return;
  std::lock_guard lock(LogMutex());
  auto& secrets = State().secrets;
  if (std::find(secrets.begin(), secrets.end(), secret) == secrets.end()) secrets.emplace_back(secret);
  // Longer secrets first, so that one containing another is masked whole.
  std::sort(secrets.begin(), secrets.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

void Log::ForgetSecrets() {
  std::lock_guard lock(LogMutex());
  State().secrets.clear();
}

// Lengths are in bytes. With 12 as the limit at least 8 stay hidden: "abcdefghijkl" gives "abcd…",
// one byte less gives only "…".
std::string MaskSecret(std::string_view secret) {
  constexpr size_t kShown = 4;
  constexpr size_t kLongEnough = 12;
  if (secret.size() < kLongEnough) return "\xE2\x80\xA6";
  return std::string(secret.substr(0, kShown)) + "\xE2\x80\xA6";
}

// For "a?x=1&Code=abcdefghijkl#top" the first pair is copied, the second becomes "Code=abcd…" and
// "#top" is appended unchanged. Names match whatever the case of their ASCII letters, and a
// parameter without "=" is copied whole.
std::string MaskUrlQuery(std::string_view url, std::initializer_list<std::string_view> names) {
  const size_t query = url.find('?');
  if (query == std::string_view::npos) return std::string(url);
  const size_t fragment = url.find('#', query);
  const std::string_view params =
      url.substr(query + 1, fragment == std::string_view::npos ? fragment : fragment - query - 1);
  std::string result(url.substr(0, query + 1));
  size_t start = 0;
  while (start <= params.size()) {
    size_t end = params.find('&', start);
    if (end == std::string_view::npos) end = params.size();
    const std::string_view pair = params.substr(start, end - start);
    const size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    bool secret = false;
    for (std::string_view candidate : names) secret = secret || EqualsIgnoringCase(name, candidate);
    if (secret && equals != std::string_view::npos) {
      result += name;
      result += '=';
      result += MaskSecret(pair.substr(equals + 1));
    } else {
      result += pair;
    }
    if (end < params.size()) result += '&';
    start = end + 1;
  }
  if (fragment != std::string_view::npos) result += url.substr(fragment);
  return result;
}

// The sink holds this object's address, so the object must stay where it is. Nested captures must
// end in reverse order, since each puts back the sink it found.
LogCapture::LogCapture(bool passThrough) {
  auto* self = this;
  _previous = Log::SetSink([self, passThrough](const LogRecord& record) {
    self->_records.push_back(record);
    if (passThrough && self->_previous) self->_previous(record);
  });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(_previous));
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(_records.begin(), _records.end(), [level](const auto& r) { return r.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(_records.begin(), _records.end(),
                     [fragment](const auto& r) { return r.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
