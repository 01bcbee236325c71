/*
 * Checks which log calls become records, how a record is laid out as a line, and that registered
 * secrets and query values are masked. LogCapture collects the records while it is in scope. The
 * verbose flag, the secret list and the wall clock outlive a capture, so each test puts back what
 * it changes.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/time/Calendar.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

TEST(Log, SinkLevelsVerboseAndLineFormat) {
  // The conversion gives whole seconds, so the 250 milliseconds are added again for the frozen
  // time to end in .250.
  WallClock::Freeze(CivilTime{2026, 12, 28, 18, 0, 1, 250}.ToUnixSecondsAsUtc() * 1000 + 250);
  {
    LogCapture log;
    Log::Debug("hidden");
    Log::Info("shown", "Lobby/PlayButton");
    Log::SetVerbose(true);
    Log::Debug("now shown");
    Log::SetVerbose(false);
    Log::Error("broken");
    ASSERT_EQ(log.Records().size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(log.Contains("hidden"));
    // Level names are padded to the width of "warning", which lines up the text after them.
    EXPECT_EQ(Log::FormatLine(log.Records()[0]), "2026-12-28 18:00:01.250 info    Lobby/PlayButton: shown");
    EXPECT_EQ(Log::FormatLine(log.Records()[2]), "2026-12-28 18:00:01.250 error   broken");
    {
      LogCapture inner(true);
      Log::Warning("both");
      EXPECT_EQ(inner.Count(LogLevel::Warning), 1);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // passed through to the outer capture, which is back
    Log::Info("after");
    EXPECT_TRUE(log.Contains("after"));
  }
  WallClock::UseSystem();
}

TEST(Log, SecretsNeverReachALine) {
  LogCapture log;
  Log::AddSecret("guest-0123456789abcdef");
  Log::Info("Get player data by playerId guest-0123456789abcdef done");
  Log::Info("short", "guest-0123456789abcdef");
  Log::ForgetSecrets();
  // Secrets are already forgotten here, so the mask must have been applied when the line was
  // logged, not when it is read.
  EXPECT_EQ(log.Records()[0].text, "Get player data by playerId gues\xE2\x80\xA6 done");
  EXPECT_EQ(log.Records()[1].objectPath, "gues\xE2\x80\xA6");
  // A text this short shows none of its characters, as four would give most of it away.
  EXPECT_EQ(MaskSecret("short"), "\xE2\x80\xA6");
  EXPECT_EQ(MaskUrlQuery("https://h/api/GetPlayerData?code=ABCDEFGHIJKLMNOP&v=2#top"),
            "https://h/api/GetPlayerData?code=ABCD\xE2\x80\xA6&v=2#top");
  // The parameter name matches without regard to case, and the URL keeps its own spelling.
  EXPECT_EQ(MaskUrlQuery("https://h/x?Ticket=1234567890abcdef", {"ticket"}), "https://h/x?Ticket=1234\xE2\x80\xA6");
  EXPECT_EQ(MaskUrlQuery("https://h/x"), "https://h/x");
}

}  // namespace
}  // namespace engine
