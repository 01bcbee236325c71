// The game's logging front. Every subsystem calls it beside (or instead of) the engine's log; only lines
// at level Info get through, so the Debug and Error lines that the game writes while it runs cost their
// text and nothing more. Code that must always leave a trace writes to the engine's log directly.
#pragma once

#include <string_view>

class DebugUtils {
 public:
  enum class LogLevel { Info = 0, Error = 1, Debug = 2 };

  // Topics that battle code tags its lines with.
  struct Tag {
    static constexpr std::string_view DamageModify = "DamageModify";
    static constexpr std::string_view StateEffect = "StateEffect";
    static constexpr std::string_view StartSkill = "Start Skill";
    static constexpr std::string_view Modifier = "Modifier";
    static constexpr std::string_view Tenacity = "Tenacity";
    static constexpr std::string_view ReadyToStart = "ReadyToStart";
    static constexpr std::string_view RageValue = "Rage Value";
  };

  // Writes `log` unchanged to the engine's log at level Info; other levels write nothing. The tag and the
  // colour are accepted for the callers' sake and not added to the text.
  static void Log(std::string_view log, std::string_view tag = {}, LogLevel logLevel = LogLevel::Debug,
                  std::string_view colorCode = "FFFFFF");
  // A Log at level Error: dropped by the level filter.
  static void LogError(std::string_view log, std::string_view tag = {});
};
