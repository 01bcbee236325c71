// The dialog sheet importer: rows into sections by their keys' tokens, the cell conversions, the rows it
// leaves out (and names), the stop after six empty keys; and the story sheets the game ships.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/Files.h"
#include "tools/importers/ExCSVDialogParser.h"

namespace {

// Row writes its cells by position, so this column order and the commas in Row have to change
// together. The line feed at the end closes the header, so rows can be appended directly.
constexpr const char* kHeader =
    "Key,ID,CharTitleID,BgImgName,TalkingPos,Fade,Flip,CharacterShake,ScreenShake,UseDialogBox,LID,MID,RID,"
    "L_Mask,M_Mask,R_Mask,L_HideFace,M_HideFace,R_HideFace,L_Leave,M_Leave,R_Leave,GoToId,VfxOnTalker,Sound,Acting\n";

// A row with the given key and a few cells set; every other cell holds a value that converts.
std::string Row(const std::string& key, const std::string& id = "Story_Char_4", const std::string& pos = "Left",
                const std::string& fade = "FALSE", const std::string& leave = "", const std::string& acting = "") {
  // Cells are joined as given, so a value that holds a comma or a line feed must bring its own
  // quotes. The six commas after leave pass over M_Leave, R_Leave, GoToId, VfxOnTalker and Sound
  // and put acting into Acting, the 26th column.
  return key + "," + id + ",#N/A,#N/A," + pos + "," + fade + ",FALSE,FALSE,None,FALSE,-,-,-,FALSE,FALSE,FALSE," +
         "FALSE,FALSE,FALSE," + leave + ",,,,,," + acting + "\n";
}

struct Imported {
  StoryDialogAsset script;
  std::vector<ExCSVDialogParser::DroppedRow> dropped;
};

Imported Import(const std::string& rows) {
  ExCSVDialogParser importer;
  importer.ParseHeader(kHeader + rows, true, 0);
  // A braced list is evaluated from left to right, so Parser() has filled droppedRows before the
  // list is copied. With the two members of Imported swapped, the copy would be taken before the
  // parse.
  Imported result{importer.Parser(), importer.droppedRows};
  return result;
}

TEST(DialogSheet, RowsGroupIntoSectionsByTheTokenOfTheirKeys) {
  // The key without an underscore has no token: its row opens no section, and it is not reported
  // either, as the last check of dropped shows.
  const Imported imported =
      Import(Row("Story_1_1_1_before_0", "#N/A") + Row("Story_1_1_1_before_1") + "NoUnderscore,,,,,,,,\n" +
             Row("Story_1_1_1_after_0", "null") + Row("Story_1_1_1_before_2"));
  const auto& sections = imported.script.sectionDatas;
  // A token that comes back after another opens a second section.
  ASSERT_EQ(sections.size(), 3u);
  // The token is the key up to its last underscore: Story_1_1_1_before_0 gives Story_1_1_1_before.
  EXPECT_EQ(sections[0].IDToken, "Story_1_1_1_before");
  ASSERT_EQ(sections[0].dialogDatas.size(), 2u);
  EXPECT_EQ(sections[1].IDToken, "Story_1_1_1_after");
  EXPECT_EQ(sections[2].IDToken, "Story_1_1_1_before");
  const StoryDialogData& first = sections[0].dialogDatas[0];
  EXPECT_EQ(first.ID, "Story_1_1_1_before_0");
  EXPECT_EQ(first.talkingCharID, "Story_Narration");  // "#N/A" is no speaker
  EXPECT_EQ(first.chartitleID, "");
  EXPECT_EQ(first.BgImgName, "#N/A");  // not an id: kept as written
  EXPECT_EQ(sections[1].dialogDatas[0].talkingCharID, "Story_Narration");
  EXPECT_TRUE(imported.dropped.empty());
}

TEST(DialogSheet, CellsConvertAsTheSheetWritesThem) {
  struct Case {
    const char* pos;
    int slot;
  };
  // Slots count from 0 at the left; -1 is the answer for text that names no slot, the empty cell
  // included.
  for (const Case& c : {Case{"Left", 0}, Case{"Mid", 1}, Case{"Right", 2}, Case{"Middle", -1}, Case{"", -1}}) {
    EXPECT_EQ(ExCSVDialogParser::TalkingPosParser(c.pos), c.slot) << c.pos;
  }
  // A leave converts from its name in another letter case or from its number: rightleave and 2
  // both give RightLeave. The acting text brings its own quotes, so that its line feed stays
  // inside the cell and reaches the conversion.
  const Imported imported = Import(Row("S_0", "Story_Char_4", "Mid", "TRUE", "rightleave", "\"Flash|white\n\"") +
                                   Row("S_1", "Story_Char_4", "Mid", "FALSE", "2"));
  ASSERT_EQ(imported.script.sectionDatas.size(), 1u);
  const auto& lines = imported.script.sectionDatas[0].dialogDatas;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].fade);
  EXPECT_EQ(lines[0].talkingPos, 1);
  EXPECT_EQ(lines[0].leave[0], DialogCharFadeOut::RightLeave);
  EXPECT_EQ(lines[1].leave[0], DialogCharFadeOut::RightLeave);
  EXPECT_EQ(lines[0].acting, "Flash|white");  // line feeds removed
  EXPECT_EQ(lines[0].charID[0], "-");
}

TEST(DialogSheet, ARowThatDoesNotConvertIsLeftOutAndNamed) {
  // S_1 fails on the lower-case true and S_2 on an unknown leave. S_0 and S_3 around them end up
  // in one section, so a dropped row neither ends the import nor splits a section.
  const Imported imported = Import(Row("S_0") + Row("S_1", "Story_Char_4", "Left", "true") +
                                   Row("S_2", "Story_Char_4", "Left", "FALSE", "Sideways") + Row("S_3"));
  ASSERT_EQ(imported.script.sectionDatas.size(), 1u);
  EXPECT_EQ(imported.script.sectionDatas[0].dialogDatas.size(), 2u);
  ASSERT_EQ(imported.dropped.size(), 2u);
  EXPECT_EQ(imported.dropped[0].key, "S_1");
  EXPECT_EQ(imported.dropped[0].line, 3);
  EXPECT_NE(imported.dropped[0].reason.find("Fade"), std::string::npos) << imported.dropped[0].reason;
  EXPECT_EQ(imported.dropped[1].key, "S_2");
  // Three columns take a leave: the reason says which one.
  EXPECT_NE(imported.dropped[1].reason.find("L_Leave: \"Sideways\""), std::string::npos) << imported.dropped[1].reason;

  // A flag cell left empty is no flag either: only "TRUE" and "FALSE" convert. The dialog box column alone is
  // optional: left empty, the line has no box.
  std::string noFade = Row("S_4");
  // The search text takes in the cell before, so that it finds Fade and not another FALSE. Its 11
  // characters are Left, a comma, FALSE and a comma. If Row changes and the text is no longer
  // found, replace throws std::out_of_range.
  noFade.replace(noFade.find("Left,FALSE,"), 11, "Left,,");
  std::string noBox = Row("S_5");
  noBox.replace(noBox.find("None,FALSE,"), 11, "None,,");
  std::string box = Row("S_6");
  box.replace(box.find("None,FALSE,"), 11, "None,TRUE,");
  const Imported empty = Import(Row("S_0") + noFade + noBox + box);
  const auto& lines = empty.script.sectionDatas[0].dialogDatas;
  // S_0, S_5 and S_6 remain, which is why S_5 stands at index 1 and S_6 at index 2.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].ID, "S_5");
  EXPECT_FALSE(lines[1].useDialogBox);
  EXPECT_TRUE(lines[2].useDialogBox);
  ASSERT_EQ(empty.dropped.size(), 1u);
  EXPECT_EQ(empty.dropped[0].key, "S_4");
  EXPECT_NE(empty.dropped[0].reason.find("Fade"), std::string::npos) << empty.dropped[0].reason;
}

TEST(DialogSheet, SixEmptyKeysInARowEndTheSheet) {
  const std::string empty = ",,,,\n";
  std::string five, six;
  for (int i = 0; i < 5; ++i) five += empty;
  six = five + empty;
  // Five empty keys are passed over and B_0 opens a second section. With the sixth the reading
  // ends, so in the next check B_0 is not reached and A_0 stays the one section.
  EXPECT_EQ(Import(Row("A_0") + five + Row("B_0")).script.sectionDatas.size(), 2u);
  EXPECT_EQ(Import(Row("A_0") + six + Row("B_0")).script.sectionDatas.size(), 1u);
  EXPECT_TRUE(Import(six + "NoToken\n").script.sectionDatas.empty());
}

TEST(DialogSheet, TheWrittenScriptReadsBackTheSame) {
  const Imported imported = Import(Row("S_0", "Story_Char_4", "Right", "TRUE", "Leave", "Selection|S_1:S_2"));
  StoryDialogAsset script = imported.script;
  // Import passes no sheet name on, so the test fills in both names before the script is written.
  script.Chapter = script.sheetName = "Chapter9";
  const auto read = StoryDialogAsset::Parse(script.Write());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Chapter, "Chapter9");
  ASSERT_EQ(read->sectionDatas.size(), 1u);
  const StoryDialogData& line = read->sectionDatas[0].dialogDatas[0];
  EXPECT_EQ(line.talkingPos, 2);
  EXPECT_TRUE(line.fade);
  EXPECT_EQ(line.leave[0], DialogCharFadeOut::Leave);
  EXPECT_EQ(line.acting, "Selection|S_1:S_2");
}

TEST(DialogSheet, EveryShippedStorySheetImportsWhole) {
  const std::filesystem::path folder = std::filesystem::path(KORVEX_SOURCE_DIR) / "content/stories";
  int sheets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".csv") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++sheets;
    ExCSVDialogParser importer;
    importer.ParseHeader(engine::ReadFile(entry.path()).value(), true, 0);
    const StoryDialogAsset script = importer.Parser();
    EXPECT_TRUE(importer.droppedRows.empty());
    EXPECT_FALSE(script.sectionDatas.empty());
  }
  // Without this the test would pass on a folder that holds no .csv, because the checks above run
  // once per sheet found.
  EXPECT_GE(sheets, 4);
}

}  // namespace
