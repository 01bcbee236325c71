/*
 * Runs the sheet import command on small CSV texts and checks the exit code, the error text and
 * the file it leaves behind. Inputs and outputs live in a temporary folder that the fixture makes
 * before a test and removes after it. One test puts a local HTTP server in the place of the
 * spreadsheet service, imports a story chapter from it and lets the chapter download its sheet
 * again. The last one feeds the written files to the static-data pool, so writer and reader are
 * checked against each other. Service address and story document are static state, so tests that
 * depend on them set them first.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "core/static_data/PlayfabStaticDataPool.h"
#include "core/story/StoryDialogAsset.h"
#include "platform/net/Http.h"

#include "platform/storage/Files.h"
#include "tools/SheetCommands.h"
#include "tools/assets/AuthoringAssets.h"
#include "tools/csv/CxCSVParser.h"

namespace {

namespace fs = std::filesystem;

// The process id in the folder's name keeps test processes that run side by side apart. Tests of
// one process reuse the same path in turn, which works because TearDown removes the folder with
// its contents.
class SheetCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("korvex-sheets-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // The stream is a temporary that closes at the end of its statement, so the text is written out
  // before the path is returned. An existing file of that name is overwritten.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name) << text;
    return (folder / name).string();
  }
  fs::path folder;
};

TEST_F(SheetCommandsTest, AFailedImportLeavesTheOldOutputWhole) {
  const std::string out = Write("InventoryStatic.yaml", "kept\n");
  std::string error;
  EXPECT_EQ(tools::RunImport({"items", Write("bad.csv", "ID,Consume,Rarity\nI1,TRUE,SR\nI2,yes,SR\n"), out}, error), 1);
  EXPECT_NE(error.find("line 3: Consume: \"yes\" does not convert"), std::string::npos) << error;
  EXPECT_EQ(engine::ReadFile(out), "kept\n");

  EXPECT_EQ(tools::RunImport({"items", Write("good.csv", "ID,Consume,Rarity\nI1,TRUE,SR\n"), out}, error), 0) << error;
  EXPECT_NE(engine::ReadFile(out)->find("\"itemId\": \"I1\""), std::string::npos);
}

TEST_F(SheetCommandsTest, AStorySheetWithALineThatDoesNotConvertFailsNamingTheLine) {
  const std::string out = Write("Chapter9.json", "kept\n");
  const std::string header =
      "Key,ID,TalkingPos,Fade,Flip,CharacterShake,ScreenShake,UseDialogBox,L_Mask,M_Mask,R_Mask,"
      "L_HideFace,M_HideFace,R_HideFace\n";
  // Fourteen values for the fourteen columns: TRUE falls under Fade and None under ScreenShake.
  const std::string good = "S_0,Story_Char_4,Left,TRUE,FALSE,FALSE,None,FALSE,FALSE,FALSE,FALSE,FALSE,FALSE,FALSE\n";
  std::string error;
  // The bad row breaks at its fourth value, "yes" under Fade. The error gives the row's key S_1 as
  // well as its line, counted with the header.
  EXPECT_EQ(tools::RunImport({"dialog", Write("bad.csv", header + good + "S_1,,Left,yes,FALSE\n"), out}, error), 1);
  EXPECT_NE(error.find("S_1: line 3: Fade"), std::string::npos) << error;
  EXPECT_EQ(engine::ReadFile(out), "kept\n");
  EXPECT_EQ(tools::RunImport({"dialog", Write("good.csv", header + good), out}, error), 0) << error;
  EXPECT_NE(engine::ReadFile(out)->find("\"IDToken\":\"S\""), std::string::npos);
}

TEST_F(SheetCommandsTest, SourcesAreFilesAddressesOrNamedSheets) {
  std::string error;
  EXPECT_FALSE(tools::ReadSheet((folder / "missing.csv").string(), error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
  // The prefix alone is not enough: with no slash to part the document from the sheet name the
  // call fails, and the error spells out the expected form.
  EXPECT_FALSE(tools::ReadSheet("sheet:only-an-id", error));
  EXPECT_NE(error.find("sheet:<document id>/<sheet name>"), std::string::npos);
  // The service address ends in a slash and the path begins with one; the joined address must hold
  // a single slash there.
  SheetAddress::SetServiceUrl("http://127.0.0.1:9/");
  EXPECT_EQ(SheetAddress::Of("doc", "Items"), "http://127.0.0.1:9/spreadsheets/d/doc/gviz/tq?tqx=out:csv&sheet=Items");
}

TEST_F(SheetCommandsTest, TheAssetsKeepTheirListWhenARefreshFails) {
  QuestAchievementScrObj quests;
  const std::string sheet = "taskId,point\nT1,5\n";
  quests.OnDownloadComplete(sheet);
  quests.OnDownloadComplete(sheet);
  EXPECT_EQ(quests.questTaskStaticDataList.size(), 1u);  // a second refresh replaces, never doubles
  // A download that brings no text is no error, unlike text that does not convert: the call
  // returns and T1 stays in the list.
  quests.OnDownloadComplete(std::nullopt);
  // An import error ends the refresh, to its caller, before the list is replaced.
  EXPECT_THROW(quests.OnDownloadComplete(std::string("taskId,point\nT2,many\n")), SheetError);
  ASSERT_EQ(quests.questTaskStaticDataList.size(), 1u);
  EXPECT_EQ(quests.questTaskStaticDataList[0]->taskId, "T1");

  Test_PlayerGearScrObj gears;
  auto first = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>();
  first->instanceId = "g1";
  auto second = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>();
  second->instanceId = "g1";
  // Both gears carry the id g1. The dictionary keeps the first of the list, and a second setup
  // neither adds an entry nor swaps in the later gear.
  gears.gearData = {first, second};
  gears.ScrObjSetup();
  gears.ScrObjSetup();
  EXPECT_EQ(gears.gearDict.size(), 1u);
  EXPECT_EQ(gears.gearDict.at("g1"), first);
}

}  // namespace

// A chapter read from the authors' document keeps its document and sheet, and downloads that sheet again
// from the spreadsheet service (a local one here); without a document nothing is fetched.
TEST_F(SheetCommandsTest, AStoryChapterFetchesItsOwnSheetAgain) {
  httplib::Server service;
  std::vector<std::string> asked;
  // The pattern captures the document id. One entry holds document, tqx and sheet, so comparing
  // the list checks the whole request, as in "authors|out:csv|Chapter1".
  service.Get(R"(/spreadsheets/d/(\w+)/gviz/tq)", [&](const httplib::Request& request, httplib::Response& reply) {
    asked.push_back(request.matches[1].str() + "|" + request.get_param_value("tqx") + "|" +
                    request.get_param_value("sheet"));
    reply.set_content("Key,ID\n", "text/csv");
  });
  // The port is bound before the thread starts, because its number is needed for the service
  // address. listen_after_bind then blocks its own thread until the server is stopped.
  const int port = service.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { service.listen_after_bind(); });
  // A failing ASSERT returns from the test early, and destroying a thread that is still joinable
  // ends the program. This guard is declared after server and thread, so it is destroyed before
  // them and stops and joins on early returns too.
  struct Stop {
    httplib::Server& service;
    std::thread& serving;
    ~Stop() {
      service.stop();
      serving.join();
      StoryDialogAsset::SheetDocument().clear();
    }
  } stop{service, serving};
  SheetAddress::SetServiceUrl("http://127.0.0.1:" + std::to_string(port));
  StoryDialogAsset::SheetDocument().clear();

  // This chapter has a sheet name but no document, so its update must send nothing; a request from
  // it would show up in the final list.
  StoryDialogAsset unset;
  unset.sheetName = "Chapter1";
  unset.UpdateSpraedSheet();

  std::string error;
  const std::string out = (folder / "Chapter1.json").string();
  // The part before the slash becomes the document and the part after it the sheet name. The
  // parsed chapter must give both back in its url.
  ASSERT_EQ(tools::RunImport({"dialog", "sheet:authors/Chapter1", out}, error), 0) << error;
  auto script = StoryDialogAsset::Parse(engine::ReadFile(out).value_or(""));
  ASSERT_TRUE(script);
  EXPECT_EQ(script->sheetName, "Chapter1");
  EXPECT_EQ(script->url(),
            "http://127.0.0.1:" + std::to_string(port) + "/spreadsheets/d/authors/gviz/tq?tqx=out:csv&sheet=Chapter1");
  script->UpdateSpraedSheet();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The refresh goes through the shared client, which is polled here until the second request has
  // arrived. The ten-second limit keeps a lost request from hanging the test.
  while (asked.size() < 2 && std::chrono::steady_clock::now() < until) {
    engine::HttpClient::Shared().Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The import's own download, then the chapter's: the document without a set address was never asked.
  EXPECT_EQ(asked, (std::vector<std::string>{"authors|out:csv|Chapter1", "authors|out:csv|Chapter1"}));
}

namespace {

// What the commands write is what the game's static-data pool reads: each sheet's records load by their ids.
TEST_F(SheetCommandsTest, ImportedSheetsLoadIntoTheStaticDataPool) {
  using PC = Ulmar::Korvex::PlayfabConstants;
  // Each row pairs an importer kind with the pool table that reads its output, and a sheet of one
  // record.
  const struct {
    const char* kind;
    PC::TitleDataType table;
    const char* sheet;
  } sheets[] = {
      {"characters", PC::TitleDataType::CharacterStatic, "CharacterID,Playable,Hp,Class\nChar_501,TRUE,900,Tank\n"},
      {"items", PC::TitleDataType::InventoryStatic, "ID,Consume,Rarity\nI501,TRUE,SR\n"},
      {"quests", PC::TitleDataType::QuestTaskStatic, "taskId,point,targetAmount,RewardItem\nT501,10,3,I501|Item|2|1\n"},
      {"mythos", PC::TitleDataType::MythosStatic, "MythosID,Rarity,MinAtk,MaxAtk\nM501,SSR,5,50\n"},
  };
  Ulmar::Korvex::StaticData::TitleDataTexts texts;
  for (const auto& sheet : sheets) {
    std::string error;
    const std::string out = (folder / (std::string(sheet.kind) + ".json")).string();
    ASSERT_EQ(tools::RunImport({sheet.kind, Write(std::string(sheet.kind) + ".csv", sheet.sheet), out}, error), 0)
        << error;
    texts.insert_or_assign(sheet.table, *engine::ReadFile(out));
  }
  Ulmar::Korvex::StaticData::PlayfabStaticDataPool pool;
  pool.SetTitleData(texts);
  const auto character = pool.StaticCharacters().Find("Char_501");
  ASSERT_TRUE(character);
  EXPECT_EQ((*character)->characterClass, PC::Duty::Tank);
  EXPECT_EQ((*character)->initialStats.hp, 900);
  ASSERT_TRUE(pool.StaticInventories().Find("I501"));
  EXPECT_EQ((*pool.StaticInventories().Find("I501"))->rarity, PC::Rarity::SR);
  const auto task = pool.StaticQuestTask().Find("T501");
  ASSERT_TRUE(task);
  ASSERT_EQ((*task)->reward.size(), 1u);
  // The reward cell I501|Item|2|1 makes one reward, with its third part as the amount.
  EXPECT_EQ((*task)->reward.front().amount, 2);
  const auto mythos = pool.StaticMythoses().Find("M501");
  ASSERT_TRUE(mythos);
  ASSERT_EQ((*mythos)->constantStats.size(), 1u);
  // MinAtk 5 and MaxAtk 50 end up in one stat entry, whose upper bound is 50.
  EXPECT_EQ((*mythos)->constantStats[0].maxVal, 50);
}

}  // namespace
