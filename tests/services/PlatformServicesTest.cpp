/*
 * Exercises the services that reach outside the game: opening addresses, analytics with crash
 * reports, and scheduled notifications. Recording or local forms stand in for the real ones,
 * installed by Replace and inspected through what they recorded; the system browser alone starts a
 * real process, a script the test writes. Browser, analytics services, failure handler, PATH and
 * clock are process-wide, so the tests restore them before they end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/base/Log.h"
#include "platform/object/Failure.h"
#include "platform/services/Analytics.h"
#include "platform/services/Browser.h"
#include "platform/services/Notifications.h"
#include "platform/storage/Files.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(Browser, OnlyAddressesAreOpened) {
  for (const char* url : {"https://example.test/store?id=1", "mailto:help@example.test", "market://details?id=x"}) {
    EXPECT_TRUE(Browser::IsOpenableAddress(url)) << url;
  }
  // Refused are the empty text, a missing or empty scheme, a scheme starting with a dash or a
  // digit, and an address with a line break in it.
  for (const char* url : {"", "no-scheme", "-https://x", "://x", "https://x\n--option", "1http://x"}) {
    EXPECT_FALSE(Browser::IsOpenableAddress(url)) << url;
  }
  auto recording = std::make_unique<RecordingBrowser>();
  // Taken before ownership moves into Replace; the pointer is good only while the recording
  // browser stays installed.
  RecordingBrowser* browser = recording.get();
  std::unique_ptr<Browser> system = Browser::Replace(std::move(recording));
  EXPECT_TRUE(Browser::Current().Open("https://example.test/notice"));
  EXPECT_FALSE(Browser::Current().Open("--help"));
  // The refused address leaves no record.
  EXPECT_EQ(browser->Opened(), std::vector<std::string>{"https://example.test/notice"});
  Browser::Replace(nullptr);
}

TEST(Browser, SystemOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  // mkdtemp replaces the X's in place, so the template has to be a writable string.
  std::string pattern = (fs::temp_directory_path() / "korvex-browser-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const fs::path record = folder / "arguments";
  {
    std::ofstream script(folder / "xdg-open");
    script << "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$#\" \"$1\" > " << (folder / "partial").string()
           << "\nmv " << (folder / "partial").string() << " " << record.string() << "\n";
  }
  fs::permissions(folder / "xdg-open", fs::perms::owner_all);
  // Copied into a string, since the pointer from getenv may not survive the setenv below.
  const std::string savedPath = getenv("PATH");
  setenv("PATH", folder.c_str(), 1);
  // Had a shell read this address, the ";" would end the command and touch would create the file
  // checked for below.
  const std::string url = "https://example.test/?a=1;touch " + (folder / "pwned").string() + "&b=$(id)";
  SystemBrowser browser;
  const bool opened = browser.Open(url);
  // Restored before the assertion, which would otherwise leave the test with PATH still changed.
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_TRUE(opened);
  // The script runs as a separate process and may finish after Open returns, so its record is
  // awaited for up to five seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The script prints its argument count and then the first argument: a count of 1 shows the
  // address was not split.
  EXPECT_EQ(ReadFile(record), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(folder / "pwned"));

  // A folder that does not exist, so no opener can be found and Open has to report failure.
  setenv("PATH", (folder / "none").c_str(), 1);
  LogCapture log;
  EXPECT_FALSE(browser.Open("https://example.test/"));
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_TRUE(log.Contains("xdg-open"));
  fs::remove_all(folder);
}

TEST(Analytics, LocalServicesRecordWhatTheyAreSentOnceStarted) {
  // The reference cast throws if the name yields any other kind of service, which fails the test
  // at once.
  auto& analytics = dynamic_cast<LocalAnalyticsService&>(AnalyticsService::Named("analytics-test"));
  EXPECT_EQ(&AnalyticsService::Named("analytics-test"), &analytics);
  analytics.LogEvent("before start");
  EXPECT_TRUE(analytics.Start());
  analytics.LogEvent("login");
  analytics.LogEvent("af_purchase", {{"af_currency", "USD"}, {"af_revenue", "4.99"}, {"af_quantity", "1"}});
  analytics.SetUserId("player-1");
  // Three events were sent, but the one before Start is not kept.
  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(analytics.Events()[0].name, "login");
  EXPECT_EQ(analytics.Events()[1].parameters[1], (std::pair<std::string, std::string>{"af_revenue", "4.99"}));
  EXPECT_EQ(analytics.UserId(), "player-1");

  // Built with false, this service refuses to start, so the event sent to it below is dropped.
  auto unavailable = std::make_unique<LocalAnalyticsService>("attribution-test", false);
  LocalAnalyticsService* replaced = unavailable.get();
  AnalyticsService::Replace("attribution-test", std::move(unavailable));
  EXPECT_FALSE(AnalyticsService::Named("attribution-test").Start());
  AnalyticsService::Named("attribution-test").LogEvent("SessionStart_10002");
  EXPECT_TRUE(replaced->Events().empty());
  AnalyticsService::Replace("attribution-test", nullptr);
  AnalyticsService::Replace("analytics-test", nullptr);
}

// The local form lives as long as the process: it keeps the latest events, not all of them.
TEST(Analytics, TheLocalRecordKeepsTheLatestEventsOnly) {
  LocalAnalyticsService analytics("kept-test");
  ASSERT_TRUE(analytics.Start());
  const size_t kept = LocalAnalyticsService::kKeptRecords;
  for (size_t event = 0; event < kept + 5; ++event) analytics.LogEvent("event " + std::to_string(event));
  ASSERT_EQ(analytics.Events().size(), kept);
  // Events 0 to kept + 4 were sent, five more than fit, so 0 to 4 have gone and the order of the
  // rest is unchanged.
  EXPECT_EQ(analytics.Events().front().name, "event 5");
  EXPECT_EQ(analytics.Events().back().name, "event " + std::to_string(kept + 4));
}

TEST(Analytics, ToldToItsCrashReporterRecordsUncaughtExceptionsAsFatalBeforeTheGameHandlesThem) {
  auto owned = std::make_unique<LocalAnalyticsService>("crashes-test");
  // The failure handler reads the service through this pointer, which it captures by reference, so
  // clearing it later is enough to keep the handler off a destroyed service.
  LocalAnalyticsService* alive = owned.get();
  LocalAnalyticsService& service = *owned;
  AnalyticsService::Replace("crashes-test", std::move(owned));
  std::vector<size_t> reportsSeenByTheGame;
  SetFailureHandler([&](std::string_view, std::string_view) {
    // Notes how many reports exist at the moment the game's handler runs, which is what reveals
    // the order of the two.
    reportsSeenByTheGame.push_back(alive ? alive->CrashReports().size() : 0);
  });
  // Guarded catches the exception and passes it on as a failure, so the throw never reaches the
  // test itself.
  auto fail = [](const char* message) { Guarded("Update", nullptr, [&] { throw std::runtime_error(message); }); };

  fail("before");  // not told yet: the game alone handles it
  EXPECT_TRUE(service.CrashReports().empty());
  service.GetCrashReporter().SetReportUncaughtExceptionsAsFatal(true);
  EXPECT_TRUE(service.GetCrashReporter().ReportsUncaughtExceptionsAsFatal());
  fail("the stage has no waves");
  ASSERT_EQ(service.CrashReports().size(), 1u);
  const CrashReport& report = service.CrashReports()[0];
  EXPECT_TRUE(report.fatal);
  EXPECT_EQ(report.where, "Update");
  EXPECT_EQ(report.what, "the stage has no waves");
  EXPECT_GT(report.unixMilliseconds, 0);
  // The 0 is from "before", when nothing was reported; the 1 shows the second failure was already
  // on record when the handler ran.
  EXPECT_EQ(reportsSeenByTheGame, (std::vector<size_t>{0, 1}));  // recorded before the game's handling

  // A service that goes away takes its reporter with it; the game's handling stays.
  AnalyticsService::Replace("crashes-test", nullptr);
  // Must come before the next failure, as the handler would otherwise read the service just
  // removed.
  alive = nullptr;
  fail("after");
  EXPECT_EQ(reportsSeenByTheGame.size(), 3u);
  // The handler refers to locals of this test, so it has to go before they do.
  SetFailureHandler(nullptr);
}

TEST(Notifications, ScheduledOnKnownChannelsAndCancellable) {
  LocalNotifications notifications;
  notifications.Initialize({{"default_channel", "Default Game Channel", "Generic notifications"},
                            {"dispatch_channel", "Dispatch Mission Channel", "Dispatch mission notifications"}});
  // The clock is frozen in milliseconds, while delivery times are in seconds: this is the same
  // instant as 1'800'000'000 below.
  WallClock::Freeze(1'800'000'000'000);
  LocalNotification dispatch;
  dispatch.channel = "dispatch_channel";
  dispatch.title = "Dispatch complete";
  dispatch.deliverAtUnixSeconds = 1'800'000'000 + 3600;
  const std::optional<int> first = notifications.Schedule(dispatch);
  // The same object is scheduled again an hour later; the two ids must differ for each to be
  // cancelled on its own.
  dispatch.deliverAtUnixSeconds += 3600;
  const std::optional<int> second = notifications.Schedule(dispatch);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  {
    LogCapture log;
    LocalNotification unknown;
    unknown.channel = "nowhere";
    // A channel not given to Initialize yields no id, only a warning.
    EXPECT_FALSE(notifications.Schedule(unknown));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
  EXPECT_TRUE(notifications.Due().empty());
  WallClock::AdvanceHours(1);
  // The clock now stands exactly at the first delivery time, which already counts as due.
  ASSERT_EQ(notifications.Due().size(), 1u);
  EXPECT_EQ(notifications.Due()[0].id, *first);
  notifications.Cancel(*first);
  WallClock::AdvanceHours(1);
  // The second notification is now due as well, yet it remains in the scheduled list until it is
  // cancelled.
  ASSERT_EQ(notifications.Scheduled().size(), 1u);
  EXPECT_EQ(notifications.Due()[0].id, *second);
  notifications.CancelAll();
  EXPECT_TRUE(notifications.Scheduled().empty());
  WallClock::UseSystem();
}

}  // namespace
}  // namespace engine
