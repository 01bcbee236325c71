// The seasons the local services roll the schedules on: the season running at an instant, the schedule table as
// the game is served it, and the shipped world over many seasons, its login bonus starting again with each.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "../PackedContent.h"
#include "ServerHarness.h"
#include "platform/storage/ZipReader.h"
#include "platform/time/Clock.h"
#include "server/Seasons.h"
#include "server/gateway/Gateway.h"

namespace Ulmar::Korvex::Server {
namespace {

constexpr int64_t kDay = 24 * 60 * 60;
// Day 100 in epoch seconds, 8,640,000. It lies far enough above zero that the season before it,
// from day 90, also starts at a positive time.
constexpr int64_t kFrom = 100 * kDay;

// Builds the seasons by way of JSON text, so each test that uses them passes through the same
// reading and checking as a seasons file does.
Seasons TenDays() {
  return Seasons::Read(
      TestJson{{"seasons", {{{"list", "gachaSchedule"}, {"id", "P"}, {"from", kFrom}, {"days", 10}}}}}.dump());
}

// A season is cut to the record's own start and end, and an end of 0 means the record has none.
// OpenedAt must agree with the window's start wherever there is a window.
TEST(SeasonsTest, TheSeasonRunningAtAnInstantWithinTheRecordsOwnWindow) {
  const Seasons seasons = TenDays();
  struct Case {
    const char* what;
    int64_t start, end, now;
    std::optional<std::pair<int64_t, int64_t>> window;
  };
  // Seasons are counted from kFrom in both directions. One second before it is already the
  // previous season, days 90 to 100, so the count must round down: rounding toward zero would give
  // a season that starts after the instant asked about. In the case cut at the record's end, now
  // is day 112 and the season is days 110 to 120; the record closes on day 115, which leaves 110
  // to 115.
  const Case cases[] = {
      {"the first second", 0, 0, kFrom, {{kFrom, kFrom + 10 * kDay}}},
      {"the last second of the first season", 0, 0, kFrom + 10 * kDay - 1, {{kFrom, kFrom + 10 * kDay}}},
      {"the end second opens the next", 0, 0, kFrom + 10 * kDay, {{kFrom + 10 * kDay, kFrom + 20 * kDay}}},
      {"before the first start", 0, 0, kFrom - 1, {{kFrom - 10 * kDay, kFrom}}},
      {"far on, without an end", 0, 0, kFrom + 1000 * kDay + 5, {{kFrom + 1000 * kDay, kFrom + 1010 * kDay}}},
      {"cut at the record's start",
       kFrom + 3 * kDay,
       kFrom + 15 * kDay,
       kFrom + 4 * kDay,
       {{kFrom + 3 * kDay, kFrom + 10 * kDay}}},
      {"cut at the record's end",
       kFrom + 3 * kDay,
       kFrom + 15 * kDay,
       kFrom + 12 * kDay,
       {{kFrom + 10 * kDay, kFrom + 15 * kDay}}},
      {"before the record opens", kFrom + 3 * kDay, kFrom + 15 * kDay, kFrom + 2 * kDay, std::nullopt},
      {"at the record's end", kFrom + 3 * kDay, kFrom + 15 * kDay, kFrom + 15 * kDay, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto window = seasons.At("gachaSchedule", "P", c.start, c.end, c.now);
    // Fatal, because the lines below dereference both windows and a mismatch would read an empty
    // optional.
    ASSERT_EQ(window.has_value(), c.window.has_value()) << c.what;
    if (!window) {
      // With no window, both before the record opens and from its end on, OpenedAt falls back to
      // the record's own start.
      EXPECT_EQ(seasons.OpenedAt("gachaSchedule", "P", c.start, c.end, c.now), c.start) << c.what;
      continue;
    }
    EXPECT_EQ(window->start, c.window->first) << c.what;
    EXPECT_EQ(window->end, c.window->second) << c.what;
    EXPECT_EQ(seasons.OpenedAt("gachaSchedule", "P", c.start, c.end, c.now), c.window->first) << c.what;
  }
  // Only the record named is rolled.
  EXPECT_FALSE(seasons.At("gachaSchedule", "Q", 0, 0, kFrom));
  // The id matches here but the list does not: a record is named by the two together.
  EXPECT_FALSE(seasons.At("bannerSchedule", "P", 0, 0, kFrom));
  // The start of 7 comes back untouched, since no season applies to Q.
  EXPECT_EQ(seasons.OpenedAt("gachaSchedule", "Q", 7, 0, kFrom), 7);
}

TEST(SeasonsTest, TheTableIsServedWithTheFirstRecordOfTheKeyRolledAndTheRestAsWritten) {
  const Seasons seasons =
      Seasons::Read(TestJson{{"seasons",
                              {{{"list", "gachaSchedule"}, {"id", "P"}, {"from", kFrom}, {"days", 10}},
                               {{"list", "dungeonRunSchedules"}, {"id", "D"}, {"from", kFrom}, {"days", 10}}}}}
                        .dump());
  // The second P record and the banner named P are traps: they share the rolled id, but one is not
  // the first of its key and the other stands in a list that the seasons do not name.
  const TestJson table{
      {"gachaSchedule",
       {{{"poolId", "P"}, {"startDate", 0}, {"endDate", 4102444800}},
        {{"poolId", "P"}, {"startDate", 5}, {"endDate", 6}},
        {{"poolId", "Q"}, {"startDate", 0}, {"endDate", 4102444800}}}},
      {"dungeonRunSchedules", {{{"dungeonGroupId", "D"}, {"startDate", 0}, {"unlocks", TestJson::array()}}}},
      {"bannerSchedule", {{{"bannerId", "P"}, {"startDate", 0}, {"endDate", 4102444800}}}}};
  // Twenty-five days on, two whole seasons of ten days have passed, so the third one runs, from
  // day 20 to day 30 after kFrom. The first record's own dates reach beyond both ends, so nothing
  // is cut.
  const TestJson served = TestJson::parse(seasons.Roll(table.dump(), kFrom + 25 * kDay));
  EXPECT_EQ(served["gachaSchedule"][0],
            (TestJson{{"poolId", "P"}, {"startDate", kFrom + 20 * kDay}, {"endDate", kFrom + 30 * kDay}}));
  EXPECT_EQ(served["gachaSchedule"][1], table["gachaSchedule"][1]);
  EXPECT_EQ(served["gachaSchedule"][2], table["gachaSchedule"][2]);
  // A dungeon run without an end is open to no one, and stays so.
  EXPECT_EQ(served["dungeonRunSchedules"], table["dungeonRunSchedules"]);
  EXPECT_EQ(served["bannerSchedule"], table["bannerSchedule"]);
  // Text that cannot be parsed is handed back unchanged instead of throwing.
  EXPECT_EQ(seasons.Roll("not a table", kFrom), "not a table");
  // Without any season the text must come back byte for byte, not merely as equal JSON.
  EXPECT_EQ(Seasons().Roll(table.dump(), kFrom), table.dump());
}

TEST(SeasonsTest, ASeasonsFileThatDoesNotSayWhatRollsIsRefused) {
  const TestJson good{{"list", "gachaSchedule"}, {"id", "P"}, {"from", kFrom}, {"days", 10}};
  // Makes a file of one entry that differs from the good one in a single field. A null value
  // removes the field, so nullptr in the list below means missing, not a JSON null.
  auto with = [&](const char* field, TestJson value) {
    TestJson entry = good;
    if (value.is_null()) {
      entry.erase(field);
    } else {
      entry[field] = value;
    }
    return TestJson{{"seasons", {entry}}}.dump();
  };
  // The first two have the wrong outer shape, those in the middle spoil one field each, and the
  // last names the same list and id twice.
  const std::string refused[] = {
      "[]",
      TestJson{{"seasons", "gachaSchedule"}}.dump(),
      with("list", "eventCatalogLimited"),  // no dates of its own
      with("list", nullptr),
      with("id", ""),
      with("from", "soon"),
      with("days", 0),
      with("days", nullptr),
      TestJson{{"seasons", {good, good}}}.dump(),
  };
  for (const std::string& text : refused) EXPECT_THROW(Seasons::Read(text), std::runtime_error) << text;
  // The unspoiled entry is accepted, which shows that the refusals above come from the changed
  // field and not from the entry they share.
  EXPECT_EQ(Seasons::Read(TestJson{{"seasons", {good}}}.dump()).seasons().size(), 1u);
}

// The services over the packed shipped content, which names the sample world's seasons.
class ShippedSeasons : public ServerHarness {
 protected:
  // 2026-12-31 09:00 UTC.
  static constexpr int64_t kStart = 1798707600;

  // Replaces the harness's own set-up instead of extending it, since the tables and content
  // differ. The clock is frozen before the server starts, so nothing in the services sees the real
  // date, and the seasons are read last because they come through the running server's gateway.
  void SetUp() override {
    engine::WallClock::Freeze(kStart * 1000);
    home = std::filesystem::temp_directory_path() / ("korvex-seasons-" + engine::NewGuidText());
    ASSERT_TRUE(engine::Paths::UseHome(home).ok());
    options.home = home;
    options.tables = testcontent::Packed() / "tables";
    options.content = testcontent::Packed();
    StartServer();
    seasons = Seasons::Read(server->gateway().ReadPacked(Seasons::kAddress).value_or(""));
  }
  // The frozen clock belongs to the whole process, so it is released here or later tests would run
  // at this one's time.
  void TearDown() override {
    engine::WallClock::UseSystem();
    ServerHarness::TearDown();
  }
  // The schedule table in the static-data archive that the game downloads at each start.
  TestJson Schedule() {
    // The archive is asked for again at each call, so a test that moves the clock sees the table
    // as served at the new time.
    auto archive = engine::ZipReader::FromBytes(server->gateway().StaticDataArchive());
    EXPECT_TRUE(archive);
    // A missing archive or entry becomes a JSON null, which keeps the parse itself from throwing.
    return TestJson::parse(archive ? archive->Read("OpsScheduleStatic.json").value_or("null") : "null");
  }
  // The same table in the title data, which needs a log-in.
  TestJson TitleDataSchedule() {
    // Sends the ticket that LogIn stored, so LogIn has to come first.
    Reply reply = Post("/backend/" + title + "/title-data",
                       TestJson{{"sessionTicket", ticket}, {"keys", TestJson::array({"OpsScheduleStatic"})}});
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    // The table travels as text inside the JSON reply and needs a parse of its own.
    return TestJson::parse(reply.body["data"].value("OpsScheduleStatic", std::string("null")));
  }
  // The result refers into the table passed in: a caller that passes a temporary must copy it or
  // finish with it in the same expression.
  static const TestJson& Record(const TestJson& table, const Seasons::Season& season) {
    for (const TestJson& record : table[season.list]) {
      // Each list names its records by a different key. A record without the key gives an empty
      // text and is passed over.
      for (const char* key : {"poolId", "loginBonusId", "dungeonGroupId"}) {
        if (record.value(key, std::string()) == season.id) return record;
      }
    }
    ADD_FAILURE() << "the table has no " << season.list << " " << season.id;
    static const TestJson none;
    return none;
  }

  Seasons seasons;
};

TEST_F(ShippedSeasons, EveryCountdownEndsWithinItsSeasonAndTheNextSeasonOpensAtThatSecond) {
  ASSERT_GE(seasons.seasons().size(), 3u);
  for (const Seasons::Season& season : seasons.seasons()) {
    // The turns below leave the clock six seasons on, so each season begins again from the same
    // instant.
    engine::WallClock::Freeze(kStart * 1000);
    int64_t now = kStart;
    // Season after season: always one open, each ending where the next starts.
    for (int turn = 0; turn < 6; ++turn) {
      // Copied, not bound by reference, because the table from Schedule is gone at the end of this
      // line.
      const TestJson record = Record(Schedule(), season);
      const int64_t start = record["startDate"].get<int64_t>(), end = record["endDate"].get<int64_t>();
      EXPECT_LE(start, now) << season.id;
      EXPECT_GT(end, now) << season.id;
      // A full length also shows that the record's own dates do not cut the season short.
      EXPECT_EQ(end - start, season.days * kDay) << season.id << " turn " << turn;
      engine::WallClock::Freeze(end * 1000);
      now = end;
      // The clock now stands exactly on the old end; a start equal to it leaves neither a gap nor
      // an overlap.
      EXPECT_EQ(Record(Schedule(), season)["startDate"].get<int64_t>(), end) << season.id;
    }
  }
  // Decades on, every record is still in a season of its own length.
  const int64_t later = kStart + 30 * 365 * kDay;
  engine::WallClock::Freeze(later * 1000);
  const TestJson table = Schedule();
  for (const Seasons::Season& season : seasons.seasons()) {
    const TestJson& record = Record(table, season);
    EXPECT_LE(record["startDate"].get<int64_t>(), later) << season.id;
    EXPECT_EQ(record["endDate"].get<int64_t>() - record["startDate"].get<int64_t>(), season.days * kDay) << season.id;
  }
  // The title data holds the same table.
  engine::WallClock::Freeze(kStart * 1000);
  LogIn();
  EXPECT_EQ(TitleDataSchedule(), Schedule());
}

TEST_F(ShippedSeasons, TheRecruitmentStillDrawsSeasonsLater) {
  // The clock moves before the log-in, so the player is new at the later date and the draw depends
  // on the pool still being open then.
  engine::WallClock::Freeze((kStart + 400 * kDay) * 1000);
  LogIn();
  Reply pull = Function("Gacha", {{"poolId", "Gacha00001"}, {"numOfDraw", 10}});
  EXPECT_EQ(pull.status, 200) << pull.body.dump();
}

TEST_F(ShippedSeasons, ALoginBonusStartsAgainWithItsNextSeasonAndTheOthersGoOn) {
  // One id for all the log-ins below, so that they return to the same account and its claims.
  const std::string customId = "guest-" + engine::NewGuidText();
  LogIn(customId);
  ASSERT_EQ(Result("RefreshLoginBonus", TestJson::object())["newLoginBonus"].size(), 2u);
  const TestJson first = Result("ClaimLoginBonus", {{"loginBonusId", "LB00001"}});
  Result("ClaimLoginBonus", {{"loginBonusId", "LB00002"}});
  // A day later only LB00001 is claimed again. The two counts now differ, 2 and 1, so the check
  // after the season's end can tell a restarted bonus from a kept one.
  engine::WallClock::AdvanceHours(24);
  LogIn(customId);
  Result("RefreshLoginBonus", TestJson::object());
  EXPECT_EQ(Result("ClaimLoginBonus", {{"loginBonusId", "LB00001"}})["updatedLoginBonus"]["numOfClaimed"], 2);

  // LB00001's season ends before LB00002's.
  const int64_t end = Record(Schedule(), *std::find_if(seasons.seasons().begin(), seasons.seasons().end(),
                                                       [](const auto& s) { return s.id == "LB00001"; }))["endDate"]
                          .get<int64_t>();
  // A minute past the end lies inside LB00001's next season and still within LB00002's current
  // one.
  engine::WallClock::Freeze((end + 60) * 1000);
  LogIn(customId);
  const TestJson renewed = Result("RefreshLoginBonus", TestJson::object());
  ASSERT_EQ(renewed["updatedLoginBonus"].size(), 2u) << renewed.dump();
  for (const TestJson& record : renewed["updatedLoginBonus"]) {
    const bool restarted = record["loginBonusId"] == "LB00001";
    // LB00001 drops from 2 to 0, while LB00002 keeps its 1.
    EXPECT_EQ(record["numOfClaimed"], restarted ? 0 : 1) << record.dump();
    EXPECT_EQ(record["numCanClaim"], 1) << record.dump();
  }
  // The first day's reward once more.
  const TestJson again = Result("ClaimLoginBonus", {{"loginBonusId", "LB00001"}});
  EXPECT_EQ(again["rewards"], first["rewards"]);
  // The count runs from the new season: 1, where a bonus that went on would show 3.
  EXPECT_EQ(again["updatedLoginBonus"]["numOfClaimed"], 1);
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
