/*
 * Filters lines by level: only Info reaches the engine's log, so a call left at the default Debug
 * writes nothing.
 */
#include "rules/general/DebugUtils.h"

#include "platform/base/Log.h"

void DebugUtils::Log(std::string_view log, std::string_view, LogLevel logLevel, std::string_view) {
  if (logLevel != LogLevel::Info) return;
  engine::Log::Info(log);
}

void DebugUtils::LogError(std::string_view log, std::string_view tag) {
  Log(log, tag, LogLevel::Error, "FFFFFF");
}
