// The services against a client that sends what the game never would: values nested past any record,
// fields of the wrong type. Each is refused with a short reason, and the next call is answered as usual.
#include <fcntl.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <string>

#include "ServerHarness.h"
#include "core/constants/PlayfabConstants.h"
#include "server/ClientJson.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {
namespace {

using PC = PlayfabConstants;

class HostileClientTest : public ServerHarness {};

std::string NestedArrays(size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// A record parameter of 200,000 nested arrays (400 KB, under the body limit) is refused as unreadable: the
// services used to write it back out as text before reading it, recursing once a level until the stack gave
// out. The same inside the request body itself is refused before any function runs.
TEST_F(HostileClientTest, ValuesNestedPastAnyRecordAreRefusedAndTheNextCallIsAnswered) {
  LogIn();
  const std::string deep = NestedArrays(200000);
  const std::vector<std::pair<std::string, TestJson>> calls = {
      {"UpdatePlayerTutorial", {{"tutorial", deep}}},
      {"EditTeam", {{"team", deep}}},
      {"EnterDungeon", {{"dungeonId", "MQ_1_1_1"}, {"team", deep}}},
      {"EquipTeamGears", {{"teamId", "T1"}, {"gearEquippeds", deep}}},
  };
  for (const auto& [name, parameters] : calls) {
    const Reply reply = Function(name, parameters);
    ASSERT_EQ(reply.status, 400) << name;
    EXPECT_EQ(reply.Refusal()["errorMessage"], "Error_InvalidParameter") << name;
    EXPECT_EQ(Function("UpdatePlayerTutorial", {{"tutorial", R"({"tutiorialCompleted":["T_1"]})"}}).status, 200)
        << "after " << name;
  }

  // Nesting within the bound still reads: an unknown field the record skips.
  const std::string shallow = R"({"tutiorialCompleted":["T_2"],"extra":)" + NestedArrays(kMaximumNesting - 2) + "}";
  EXPECT_EQ(Function("UpdatePlayerTutorial", {{"tutorial", shallow}}).status, 200);
  const std::string over = R"({"tutiorialCompleted":["T_3"],"extra":)" + NestedArrays(kMaximumNesting) + "}";
  EXPECT_EQ(Function("UpdatePlayerTutorial", {{"tutorial", over}}).Refusal()["errorMessage"], "Error_InvalidParameter");
  EXPECT_EQ(PlayerData({"tutorial"})["tutorial"]["tutiorialCompleted"], TestJson::array({"T_1", "T_2"}));

  // In the body: as a raw parameter value, and in a log-in.
  const std::string body = R"({"sessionTicket":")" + ticket + R"(","functionName":"UpdatePlayerTutorial",)" +
                           R"("functionParameter":{"sessionToken":")" + ticket + R"(","playerId":")" + playerId +
                           R"(","tutorial":)" + deep + "}}";
  auto function = http->Post("/backend/" + title + "/function", body, "application/json");
  ASSERT_TRUE(function);
  EXPECT_EQ(function->status, 400);
  EXPECT_EQ(TestJson::parse(function->body)["errorMessage"], "The request nests too deeply");
  auto login =
      http->Post("/backend/" + title + "/login/custom-id",
                 R"({"customId":"guest-deep-0001","createAccount":true,"x":)" + deep + "}", "application/json");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 400);
  EXPECT_EQ(TestJson::parse(login->body)["errorMessage"], "The request nests too deeply");
  EXPECT_EQ(Function("UpdatePlayerTutorial", {{"tutorial", R"({"tutiorialCompleted":[]})"}}).status, 200);
}

// A field of the wrong type is a 400 with a short reason, never a 500 that carries the exception's text.
TEST_F(HostileClientTest, AFieldOfTheWrongTypeIsABadRequestWithAShortReason) {
  LogIn();
  const std::vector<std::pair<std::string, TestJson>> requests = {
      {"/backend/" + title + "/login/custom-id", {{"customId", "guest-typed-0001"}, {"createAccount", "yes"}}},
      {"/backend/" + title + "/login/custom-id", {{"customId", "guest-typed-0001"}, {"createAccount", 1}}},
      {"/backend/" + title + "/link/game-services",
       {{"sessionTicket", ticket}, {"serverAuthCode", "x"}, {"forceLink", "true"}}},
  };
  for (const auto& [path, body] : requests) {
    auto result = http->Post(path, body.dump(), "application/json");
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 400) << path << " " << body.dump();
    EXPECT_FALSE(result->has_header("EXCEPTION_WHAT")) << path;
    const TestJson answer = TestJson::parse(result->body, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << result->body;
    EXPECT_EQ(answer["code"], 1000);
    EXPECT_EQ(answer["errorMessage"].get<std::string>().find("json"), std::string::npos) << answer.dump();
  }
  // Absent, the flag is false: the log-in finds no account and makes none.
  auto absent = http->Post("/backend/" + title + "/login/custom-id", TestJson{{"customId", "guest-typed-0002"}}.dump(),
                           "application/json");
  ASSERT_TRUE(absent);
  EXPECT_EQ(TestJson::parse(absent->body)["errorMessage"], "The account does not exist");
}

// Under umask 022 and in a home folder that others may read, every file the services make is the owner's
// alone; and the sessions kept hold no ticket that a copy of it could log in with.
TEST_F(HostileClientTest, TheHomesFilesAreTheOwnersAloneAndHoldNoLiveTicket) {
  server.reset();
  std::filesystem::remove_all(home);
  const mode_t kept = ::umask(022);
  std::filesystem::create_directories(home);
  ::chmod(home.c_str(), 0755);
  StartServer();
  LogIn();
  // The first-generation identity pool and accounts, and a refresh of the player's records.
  Post("/identity/SignUp", TestJson{{"ClientId", "x"}, {"Username", "someone"}, {"Password", "long enough"}});
  Function("UpdatePlayerTutorial", {{"tutorial", R"({"tutiorialCompleted":["T_1"]})"}});
  ::umask(kept);
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
    if (!entry.is_regular_file()) continue;
    struct stat status{};
    ASSERT_EQ(::stat(entry.path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << entry.path();
    ++files;
  }
  EXPECT_GE(files, 5u);  // the lock, the three databases, the write-ahead log

  sqlite3* copy = nullptr;
  ASSERT_EQ(sqlite3_open_v2((home / "services.sqlite3").c_str(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT ticket_hash FROM session_hashes", -1, &query, nullptr), SQLITE_OK);
  std::vector<std::string> stored;
  while (sqlite3_step(query) == SQLITE_ROW)
    stored.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
  sqlite3_finalize(query);
  sqlite3_close(copy);
  ASSERT_FALSE(stored.empty());
  const std::string live = ticket;
  for (const auto& kept : stored) {
    EXPECT_NE(kept, live);
    ticket = kept;
    EXPECT_EQ(Function("UpdatePlayerTutorial", {{"tutorial", R"({"tutiorialCompleted":[]})"}}).RefusalCode(),
              static_cast<int>(PC::ErrorCode::SessionTokenInvalid));
  }
  ticket = live;
  EXPECT_EQ(Function("UpdatePlayerTutorial", {{"tutorial", R"({"tutiorialCompleted":[]})"}}).status, 200);
}

// A team is kept only under an id a player can have: a team slot or a stage's own team. Any other (3,000 of
// them made one row of 426 KB that every later write of the player carried) is refused.
TEST_F(HostileClientTest, TeamsAreKeptOnlyUnderTheIdsOfTheSlotsAndTheStages) {
  LogIn();
  auto team = [](const TestJson& id) {
    return TestJson{{"teamId", id},
                    {"teamName", "A"},
                    {"formation", {{{"characterId", "Char_1"}, {"position", 0}}}},
                    {"equippedGearList", TestJson::array()}}
        .dump();
  };
  for (const TestJson& id : {TestJson("T1"), TestJson("5"), TestJson("00"), TestJson(""), TestJson(7),
                             TestJson::array({"0"}), TestJson("MQ_9_9_9_presetTeam"), TestJson("_presetTeam")}) {
    EXPECT_EQ(Function("EditTeam", {{"team", team(id)}}).RefusalCode(), static_cast<int>(PC::ErrorCode::EditTeamFail))
        << id.dump();
  }
  EXPECT_EQ(Function("EquipTeamGears", {{"teamId", "T1"}, {"gearEquippeds", "[]"}}).RefusalCode(),
            static_cast<int>(PC::ErrorCode::TeamDataNotFound));
  EXPECT_EQ(PlayerData({"team"})["team"].size(), 5u);
  EXPECT_EQ(Function("EditTeam", {{"team", team("4")}}).status, 200);
  EXPECT_EQ(Function("EditTeam", {{"team", team("MQ_1_1_1_presetTeam")}}).status, 200);
  const TestJson teams = PlayerData({"team"})["team"];
  ASSERT_EQ(teams.size(), 6u);
  EXPECT_EQ(teams[4]["formation"][0]["characterId"], "Char_1");
  EXPECT_EQ(teams[5]["teamId"], "MQ_1_1_1_presetTeam");
}

// A name shown to other players holds no control character and nothing that turns the text around it.
TEST_F(HostileClientTest, NamesRefuseControlAndDirectionCharacters) {
  LogIn();
  for (const char* name :
       {R"(A\u0001B)", R"(Tab\u0009)", R"(DEL\u007f)", R"(C1\u0085)", R"(\u202Eevil)", R"(left\u202Dright)",
        R"(iso\u2066late)", R"(mark\u200F)", R"(line\u2028break)", R"(bom\ufeff)", R"(nul\u0000)"}) {
    const TestJson parameters = TestJson::parse(std::string(R"({"playerName":")") + name + "\"}");
    EXPECT_EQ(Function("SetPlayerName", parameters).RefusalCode(), static_cast<int>(PC::ErrorCode::PlayerNameNotValid))
        << name;
  }
  for (const char* name : {"Vesper", "Ана Ли", "星の守り手", "عربي"}) {
    EXPECT_EQ(Function("SetPlayerName", {{"playerName", name}}).status, 200) << name;
  }
  EXPECT_TRUE(IsShowableName("plain"));
  EXPECT_FALSE(IsShowableName("broken \xff utf-8"));
  EXPECT_FALSE(IsShowableName("overlong \xc0\xaf"));
}

// The services on a disk with no space left say so, rather than calling the database damaged (and advising to
// move it away, which throws the progress away). The disk is a small memory file system mounted in a mount
// namespace of a child process; where the machine allows neither, the test is skipped.
TEST_F(HostileClientTest, AFullDiskAtStartIsCalledFullNotDamaged) {
  server.reset();
  const std::filesystem::path disk = home / "disk";
  std::filesystem::create_directories(disk);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) {
      std::_Exit(77);
    }
    ServerOptions small = options;
    small.home = disk / "home";
    {
      std::unique_ptr<LocalServer> first;
      try {
        first = std::make_unique<LocalServer>(small);
      } catch (const std::exception& error) {
        std::fprintf(stderr, "first start: %s\n", error.what());
        std::_Exit(3);
      }
      const std::string customId = "guest-full-disk-01";
      const TestJson login = TestJson::parse(
          first->HandleLogin("custom-id", TestJson{{"customId", customId}, {"createAccount", true}}.dump()).body);
      const std::string session = login["sessionTicket"].get<std::string>();
      auto call = [&](const std::string& name, TestJson parameters) {
        parameters["sessionToken"] = session;
        return first->HandleFunction(
            TestJson{{"sessionTicket", session}, {"functionName", name}, {"functionParameter", parameters}}.dump());
      };
      const TestJson player = TestJson::parse(
          call("InitPlayerData", {{"version", "0.1.0"}, {"playerId", customId}, {"authType", "Guest"}}).body);
      const std::string id = player["functionResult"]["playerId"].get<std::string>();
      const int fill = ::open((disk / "fill").c_str(), O_WRONLY | O_CREAT, 0600);
      const std::string block(4096, '\0');
      while (::write(fill, block.data(), block.size()) > 0) {
      }
      ::close(fill);
      // During play: a write that finds no room is refused with its own text, not as a failure of the services
      // (the log's frames already on the disk may take the first few).
      std::string answer;
      for (int i = 0; i < 50 && answer.find("Error_NoSpaceLeft") == std::string::npos; ++i) {
        answer = call("SetPlayerName", {{"playerId", id}, {"playerName", "Full " + std::to_string(i)}}).body;
      }
      if (answer.find("Error_NoSpaceLeft") == std::string::npos) {
        std::fprintf(stderr, "during play: %s\n", answer.c_str());
        std::_Exit(6);
      }
    }
    // At a start: room is made for the services to close cleanly, then taken again.
    std::filesystem::remove(disk / "fill");
    {
      LocalServer closing(small);
    }
    const int fill = ::open((disk / "fill").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, '\0');
    while (::write(fill, block.data(), block.size()) > 0) {
    }
    ::close(fill);
    // Said so for the saved games, and for a first start whose new files cannot be set up (where the services
    // used to pass on the database's own words, "database or disk is full").
    auto refusal = [&](const std::filesystem::path& where) -> std::string {
      ServerOptions at = small;
      at.home = where;
      try {
        LocalServer again(at);
      } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", where.c_str(), error.what());
        return error.what();
      }
      return "(started)";
    };
    for (const auto& where : {small.home, disk / "new-home"}) {
      const std::string said = refusal(where);
      if (said == "(started)") std::_Exit(4);
      if (!said.starts_with("no space left on the disk that holds " + where.string()) ||
          said.find("damaged") != std::string::npos) {
        std::_Exit(5);
      }
    }
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace with a small disk here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
