/*
 * Drives the content packer end to end: a test writes a small content tree into a temporary
 * folder, packs it, then checks the bundle counts, the exact problem texts, or what the engine
 * loads from the packed output. The fixture owns that folder and clears the engine's global
 * assets, templates and world after each test, since those would otherwise leak into the next. The
 * roster tests need no folder: they hand one table row to the expander and read the row it changed
 * or the problems it reported. A separate test recomputes the build stamp from the packer's
 * sources.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "packer/Packer.h"
#include "packer/tables/TablesRoster.h"
#include "platform/assets/Assets.h"
#include "platform/base/Digest.h"
#include "platform/object/Object.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {

namespace fs = std::filesystem;

// A component for the templates below to name. It has a plain value and a node reference, so both
// filling a field and binding a child can be checked.
struct Caption : engine::Component {
  std::string text;
  engine::Ref<engine::Node> icon;
  DESCRIBE(Caption, engine::Component, text, icon)
};
DEFINE_DESCRIPTION(Caption)

class PackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes that run at the same time out of each
    // other's folders.
    root = fs::temp_directory_path() / ("korvex-pack-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a killed run with the same process id may have left. Old bundles there would be
    // counted as kept and upset the expected numbers.
    fs::remove_all(root);
    content = root / "content";
  }
  // Assets, templates and the world are shared by the whole process, so they are reset here. The
  // mount is dropped while its files still exist; the folder goes last.
  void TearDown() override {
    engine::Assets::Main().Unmount();
    engine::Template::ForgetAll();
    engine::World::Main().Clear();
    fs::remove_all(root);
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((content / relative).parent_path());
    // The stream is a temporary, so it is closed and its text flushed at the end of this
    // statement, before a pack can read the file.
    std::ofstream(content / relative) << text;
  }
  // Output goes beside the content, not inside it, and stays there between calls in one test, so a
  // second call sees the first one's bundles.
  packer::PackResult Run() { return packer::Pack({content, root / "out", true}); }
  fs::path root, content;
};

TEST_F(PackerTest, PacksTemplatesAndFilesThatTheGameLoadsByAddress) {
  Write("templates/kit/Caption.yaml",
        "Caption:\n  components:\n    Caption: {text: \"007\"}\n  children:\n    icon: {}\n");
  Write("templates/views/Title.yaml", "Title:\n  children:\n    Name: {use: kit/Caption, text: Korvex}\n");
  Write("art/icons/Coin.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
  auto result = Run();
  // The message is evaluated only when the assertion fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(result.problems.empty()) << result.problems.front().Text();
  // The templates lie in two folders but share one bundle; the icon's atlas is the other.
  EXPECT_EQ(result.bundlesWritten, 2);

  std::string error;
  ASSERT_TRUE(engine::Assets::Main().Mount(root / "out", &error)) << error;
  // Pictures are drawn when the content is packed, into an atlas per folder.
  EXPECT_EQ(engine::Assets::Main().Find("art/icons/Coin")->kind, "sprite");
  EXPECT_EQ(engine::Assets::Main().LoadSprite("art/icons/Coin").size, glm::vec2(8, 8));
  auto title = engine::Template::Find("views/Title");
  ASSERT_TRUE(title);
  engine::Node* made = title->Instantiate(nullptr, engine::World::Main().NewScene("Packed"));
  auto* caption = made->Find("Name")->GetComponent<Caption>();
  // The text given beside "use" replaces the kit's "007" on this instance; the prototype keeps its
  // own, as checked below.
  EXPECT_EQ(caption->text, "Korvex");
  // The reference is bound to the child whose name equals the field's, here "icon".
  EXPECT_TRUE(caption->icon);
  EXPECT_EQ(engine::Template::Find("kit/Caption")->Prototype()->GetComponent<Caption>()->text, "007");  // quoted: text

  auto again = Run();
  EXPECT_EQ(again.bundlesWritten, 0);
  EXPECT_EQ(again.bundlesKept, 2);
}

// Every bundle carries the packer's build stamp: packed again by the same packer it is kept, by another one (a
// changed packer that would make other bytes from the same content) it is made again, generated bundles too.
TEST_F(PackerTest, ABundleIsMadeAgainByAnotherPackerAndKeptByTheSame) {
  Write("templates/views/Title.yaml", "Title:\n  children:\n    Name: {}\n");
  Write("art/icons/Coin.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
  struct Pass {
    const char* stamp;
    int written, kept;
  };
  // The order matters, as the passes share one output folder: "one" fills it, "one" again keeps
  // both bundles, "two" finds the stamp of "one" and remakes both, and "two" again keeps them.
  for (const Pass& pass : {Pass{"one", 2, 0}, Pass{"one", 0, 2}, Pass{"two", 2, 0}, Pass{"two", 0, 2}}) {
    const auto result = packer::Pack({content, root / "out", false, pass.stamp});
    ASSERT_TRUE(result.problems.empty()) << result.problems.front().Text();
    EXPECT_EQ(result.bundlesWritten, pass.written) << pass.stamp;
    EXPECT_EQ(result.bundlesKept, pass.kept) << pass.stamp;
  }
}

// The build's stamp is the digest of the packer's sources as they stand: "path:sha256;" for each file under
// src/packer in path order, digested once more. A build whose stamp did not follow an edit of the packer fails here.
TEST(PackerStampTest, TheBuildsStampIsTheDigestOfThePackersSourcesNow) {
  const fs::path folder = fs::path(KORVEX_SOURCE_DIR) / "src" / "packer";
  std::vector<std::string> sources;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    const std::string extension = item.path().extension().string();
    if (item.is_regular_file() && (extension == ".cpp" || extension == ".h"))
      sources.push_back(fs::relative(item.path(), folder).generic_string());
  }
  // Directory iteration has no defined order, so without sorting the digest could differ between
  // machines.
  std::sort(sources.begin(), sources.end());
  // Guards against a wrong or nearly empty folder, where the comparison would say little.
  ASSERT_GT(sources.size(), 5u);
  std::string listed;
  for (const std::string& source : sources) {
    // Binary mode keeps line endings as they are on disk, so the digest covers the real bytes.
    std::ifstream file(folder / source, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    listed += source + ":" + engine::Sha256Hex(bytes) + ";";
  }
  EXPECT_EQ(packer::BuildStamp(), engine::Sha256Hex(listed));
}

TEST_F(PackerTest, TheContentCheckNamesFileAndLine) {
  Write("templates/views/Bad.yaml",
        "Bad:\n"
        "  components:\n"
        "    Caption:\n"
        "      colour: red\n"  // line 4: no such field
        "  children:\n"
        "    Box:\n"
        "      components: {Nothing: {}}\n"  // line 7: no such component
        "    Other: {use: kit/Missing}\n");  // line 8: no such template
  Write("templates/views/Broken.yaml", "Broken: [unclosed\n");
  auto result = Run();
  std::vector<std::string> texts;
  for (const auto& problem : result.problems) texts.push_back(problem.Text());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "content/templates/views/Broken.yaml:2: end of sequence flow not found",
                       "content/templates/views/Bad.yaml:4: unknown field Caption.colour",
                       "content/templates/views/Bad.yaml:7: unknown component Nothing",
                       "content/templates/views/Bad.yaml:8: no template \"kit/Missing\"",
                       "content/templates/views/Bad.yaml:3: unbound reference Caption.icon",
                   }));
}

TEST_F(PackerTest, TheContentCheckNamesEachMissingPictureOnce) {
  Write("art/icons/Coin.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
  Write("templates/kit/Icon.yaml", "Icon:\n  components:\n    Image: {sprite: art/icons/Gem}\n");
  Write("templates/views/Shop.yaml",
        "Shop:\n"
        "  children:\n"
        "    Coin:\n"
        "      components: {Image: {sprite: art/icons/Coin}}\n"
        "    Gem: {use: kit/Icon}\n"
        "    Star:\n"
        "      components: {Image: {sprite: art/icons/Star}}\n");  // line 7
  auto result = Run();
  std::vector<std::string> texts;
  for (const auto& problem : result.problems) texts.push_back(problem.Text());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "content/templates/kit/Icon.yaml:3: no picture \"art/icons/Gem\"",
                       "content/templates/views/Shop.yaml:7: no picture \"art/icons/Star\"",
                   }));
}

TEST_F(PackerTest, TheContentCheckNamesEachTermThatNoLanguageHas) {
  Write("text/languages.yaml", "en: English\n");
  Write("text/en/interface.yaml", "Menu:\n  Confirm_Text: Confirm\n");
  Write("templates/views/Ask.yaml",
        "Ask:\n"
        "  children:\n"
        "    Yes:\n"
        "      components: {Label: {}, LocalizedText: {term: Menu/Confirm_Text}}\n"
        "    No:\n"
        "      components: {Label: {}, LocalizedText: {term: Menu/Cancel_Text}}\n");  // line 6
  auto result = Run();
  std::vector<std::string> texts;
  for (const auto& problem : result.problems) texts.push_back(problem.Text());
  EXPECT_EQ(texts, std::vector<std::string>{"content/templates/views/Ask.yaml:6: no term \"Menu/Cancel_Text\""});
}

// The battle reads a skill's slot from its id by the slot's exact name, so a kit names its slots so.
TEST(RosterTest, AKitSlotIsNamedExactly) {
  // One right name, one that differs only in case, and a number.
  for (const std::string slot : {"Rage", "rage", "1"}) {
    engine::Json row = {{"characterId", "Char_1"}, {"rarity", "SSR"}, {"kit", {{slot, {1.0}}}}};
    packer::tables::RosterExtras extras;
    std::vector<packer::Problem> problems;
    packer::tables::ExpandCharacter(row, extras, "content/tables/CharacterStatic.yaml", 3, problems);
    if (slot == "Rage") {
      EXPECT_TRUE(problems.empty());
      // The row is expanded in place. The id is the character's in lower case with its number
      // padded to three digits, Char_1 to char_001, then the slot unchanged.
      EXPECT_EQ(row["skill"][0]["skillId"], "char_001_Rage");
    } else {
      ASSERT_EQ(problems.size(), 1u) << slot;
      EXPECT_EQ(problems[0].Text(), "content/tables/CharacterStatic.yaml:3: Char_1: \"" + slot + "\" is no skill slot");
    }
  }
}

// A level-7 skill fights with the values filed under level 6, so a value given level by level must repeat
// level 6 at level 7; a form the roster does not know is named with the slot.
TEST(RosterTest, AValueByLevelRepeatsLevelSixAtLevelSeven) {
  struct Case {
    const char* value;
    const char* problem;  // none: packed, level 7 holding level 6's number
  };
  for (const Case& c : {
           // Only the first form packs: seven numbers, the last two equal. The second ends in 6,
           // 7; the third has six numbers; the fourth is a bare list of three, where a list may
           // hold only two.
           Case{R"({"levels": [1, 2, 3, 4, 5, 6, 6]})", nullptr},
           Case{R"({"levels": [1, 2, 3, 4, 5, 6, 7]})",
                "Char_1 Rage: level 7 fights with the values of level 6, so its number is level 6's, not "
                "{\"levels\":[1,2,3,4,5,6,7]}"},
           Case{R"({"levels": [1, 2, 3, 4, 5, 6]})",
                "Char_1 Rage: a value is a number, [level 1, levels 6 and 7] or {levels: [7]}, not "
                "{\"levels\":[1,2,3,4,5,6]}"},
           Case{R"([1, 2, 3])",
                "Char_1 Rage: a value is a number, [level 1, levels 6 and 7] or {levels: [7]}, not "
                "[1,2,3]"},
       }) {
    SCOPED_TRACE(c.value);
    engine::Json row = {{"characterId", "Char_1"},
                        {"rarity", "SSR"},
                        {"kit", {{"Rage", engine::Json::array({engine::Json::parse(c.value)})}}}};
    packer::tables::RosterExtras extras;
    std::vector<packer::Problem> problems;
    packer::tables::ExpandCharacter(row, extras, "content/tables/CharacterStatic.yaml", 3, problems);
    if (!c.problem) {
      EXPECT_TRUE(problems.empty());
      const engine::Json& levels = row["skill"][0]["lvUpRequirement"];
      // Stops here on a wrong size, since the next lines index up to 6.
      ASSERT_EQ(levels.size(), 7u);
      // Levels count from 1 and the array from 0, so index 5 is level 6 and index 6 is level 7.
      EXPECT_EQ(levels[5]["skillVals"], engine::Json::array({6}));
      EXPECT_EQ(levels[6]["skillVals"], engine::Json::array({6}));
    } else {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0].Text(), std::string("content/tables/CharacterStatic.yaml:3: ") + c.problem);
    }
  }
}

}  // namespace
