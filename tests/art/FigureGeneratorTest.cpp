// The figure generator on a small content folder of its own: what a row makes, what a bad row reports,
// and that an unchanged folder is not made again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "packer/Packer.h"
#include "platform/assets/Catalogue.h"
#include "platform/reflect/Json.h"
#include "platform/storage/Files.h"

namespace {

namespace fs = std::filesystem;

// Packs a tiny content folder in the temporary directory and checks the reported problems, the
// bundles written and the catalogue left in the output folder. These pieces are common to the
// tests; each test writes its own roster and then packs. They offer one piece of each sort,
// "plain", and one pattern, "melee", so any other name in a row is a mistake the packer must
// report. Packing again within a test goes to the same output folder, which is how a kept bundle
// is told from a rewritten one.
constexpr const char* kPieces = R"(forces: {red: "#FF5C5C"}
builds: {medium: {}}
pieces:
  torso: {plain: {box: [-20, -56, 40, 60], svg: '<rect x="-16" y="-52" width="32" height="52" fill="{main}"/>'}}
  legs: {plain: {box: [-8, 0, 16, 62], svg: '<rect x="-6" y="0" width="12" height="60" fill="{trim}"/>'}}
  arms: {plain: {box: [-6, 0, 12, 46], svg: '<rect x="-4" y="0" width="8" height="44" fill="{main}"/>'}}
  head: {plain: {box: [-28, -64, 56, 66], svg: '<circle cx="0" cy="-32" r="26" fill="{skin}"/>'}}
patterns:
  melee:
    base: {armFront: 20}
    animations:
      idle: {duration: 1, keys: [{t: 0}, {t: 0.5, head: 10}, {t: 1}]}
      skill1:
        duration: 1
        keys: [{t: 0}, {t: 0.5, armFront: 120, tint: [1, 0.5, 0.5]}, {t: 1}]
        events: [[event_Jump, 0.1, 0.25], [event_Hurt, 0.5], [event_End, 1]]
)";

class FigureGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("korvex-figures-" + std::to_string(::getpid()));
    fs::create_directories(root / "content/art/figures");
    Write("art/figures/pieces.yaml", kPieces);
  }
  // Removes the output along with the content. Tests in one process share the folder's name, so a
  // leftover pack would change how many bundles the next test sees written.
  void TearDown() override { fs::remove_all(root); }
  // Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
  // a following Pack reads the finished text. The file's folder must already exist.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(root / "content" / relative) << text;
  }
  packer::PackResult Pack() { return packer::Pack({root / "content", root / "out", true}); }
  // A catalogue file that was not written is read as an empty object, so the test fails on its
  // lookups.
  engine::Catalogue Catalogue() {
    return engine::FromJson<engine::Catalogue>(engine::ReadFile(root / "out/catalogue.json").value_or("{}"));
  }
  fs::path root;
};

TEST_F(FigureGeneratorTest, ARowMakesTheFigureItsAtlasAndPictures) {
  // Row 7 becomes "007" in the figure's addresses, while the mission icon keeps the plain 7.
  Write("art/figures/roster.yaml",
        "characters:\n  7: {force: red, pattern: melee, outfit: plain, legs: plain, arms: plain, face: plain}\n");
  const packer::PackResult result = Pack();
  for (const auto& problem : result.problems) ADD_FAILURE() << problem.Text();
  const engine::Catalogue catalogue = Catalogue();
  const std::string folder = "art/characters/Character_007/";
  // Asserted, because the next line reads through the pointer that Find returns.
  ASSERT_TRUE(catalogue.entries.Find(folder + "@SDSpine/char_007/char_007_SkeletonData"));
  EXPECT_EQ(catalogue.entries.Find(folder + "@SDSpine/char_007/char_007_SkeletonData")->kind, "skeleton");
  EXPECT_EQ(catalogue.entries.Find(folder + "@SDSpine/char_007/char_007_Atlas")->kind, "atlas");
  for (const char* kind : {"CharFullBody", "CharList", "CharHUD", "CharHeadIcon", "CharPiece"}) {
    EXPECT_TRUE(catalogue.entries.Find(folder + "Sprites/0/" + kind + "_007")) << kind;
  }
  // The animated portrait and the mission icon read the same bytes as the figure and the head icon.
  const auto* portrait =
      catalogue.entries.Find(folder + "Sprites/0/char_007_@SpinePortrait/char_007_SpinePortrait_SkeletonData");
  ASSERT_TRUE(portrait);
  EXPECT_EQ(portrait->entry, catalogue.entries.Find(folder + "@SDSpine/char_007/char_007_SkeletonData")->entry);
  EXPECT_TRUE(catalogue.entries.Find("CharMissionIcon/CharMissionIcon_7"));

  // Unchanged: the figures' bundle is kept. A changed row makes it again.
  EXPECT_EQ(Pack().bundlesWritten, 0);
  // Only the palette is added; one changed value in a row is enough.
  Write("art/figures/roster.yaml",
        "characters:\n  7: {force: red, pattern: melee, outfit: plain, legs: plain, arms: plain, face: plain,"
        " palette: {main: \"#3366FF\"}}\n");
  EXPECT_EQ(Pack().bundlesWritten, 1);
}

TEST_F(FigureGeneratorTest, ABadRowNamesFileAndLine) {
  Write("art/figures/roster.yaml",
        "characters:\n"
        "  7: {force: red, pattern: melee, outfit: plain, legs: plain, arms: plain, face: plain}\n"
        "  8:\n"
        "    force: red\n"
        "    pattern: melee\n"
        "    outfit: ballgown\n"
        "    legs: plain\n"
        "    arms: plain\n"
        "    face: plain\n"
        "  9: {base: 44, force: red}\n"
        "  10: {force: red, pattern: waltz, outfit: plain, legs: plain, arms: plain, face: plain}\n");
  const packer::PackResult result = Pack();
  // Asserted, because the lines below index three problems. They come in the order of the rows.
  ASSERT_EQ(result.problems.size(), 3u);
  EXPECT_EQ(result.problems[0].Text(), "content/art/figures/roster.yaml:6: no piece torso/ballgown");
  EXPECT_EQ(result.problems[1].Text(), "content/art/figures/roster.yaml:10: no character 44 to vary");
  EXPECT_EQ(result.problems[2].Text(), "content/art/figures/roster.yaml:11: no animation pattern waltz");
  // The good row is still made; the failed run is made again next time.
  EXPECT_TRUE(Catalogue().entries.Find("art/characters/Character_007/@SDSpine/char_007/char_007_SkeletonData"));
  EXPECT_EQ(Pack().bundlesWritten, 1);
}

}  // namespace
