/*
 * Walks the story sheet row by row and groups the lines into sections by the part of each key
 * before its last underscore. Parser owns the loop and the open section, ReadLine builds one line,
 * and Flag and Named raise SheetError for a cell they cannot convert. Parser catches that error
 * per row, so a bad cell costs one line and not the import. The run of empty keys and the current
 * section token are members that carry over from row to row.
 */
#include "tools/importers/ExCSVDialogParser.h"

#include <algorithm>

#include "rules/general/DebugUtils.h"

namespace {

constexpr int kMaxEmptyKeys = 5;
// Rows follow the slot numbers of TalkingPosParser (0 left, 1 middle, 2 right); ReadLine picks the
// columns by index 0 to 3, so both orders matter.
constexpr const char* kSlotColumns[][4] = {
    {"LID", "L_Mask", "L_HideFace", "L_Leave"},
    {"MID", "M_Mask", "M_HideFace", "M_Leave"},
    {"RID", "R_Mask", "R_HideFace", "R_Leave"},
};

}  // namespace

std::string ExCSVDialogParser::CheckIDNull(const std::string& id) {
  return id == "#N/A" || id == "null" ? std::string() : id;
}

// The match is case-sensitive, and an unknown spelling such as "left" gives -1 without an error,
// so the row is kept.
int ExCSVDialogParser::TalkingPosParser(const std::string& cellVal) {
  if (cellVal == "Left") return 0;
  if (cellVal == "Mid") return 1;
  if (cellVal == "Right") return 2;
  return -1;
}

DialogCharFadeOut ExCSVDialogParser::CharFadeOutEnumParser(const std::string& enumStr) const {
  DialogCharFadeOut value = DialogCharFadeOut::None;
  if (!enumStr.empty()) EnumHandle(value, enumStr);
  return value;
}

bool ExCSVDialogParser::Flag(const char* column) const {
  const std::string cell = GetCell(column);
  std::optional<bool> value = ExReflection::TryParse<bool>(cell);
  if (!value) throw SheetError(Where() + column + ": \"" + cell + "\" is neither TRUE nor FALSE");
  return *value;
}

template <class T>
T ExCSVDialogParser::Named(const char* column) const {
  const std::string cell = GetCell(column);
  std::optional<T> value = ExReflection::TryParse<T>(cell);
  if (!value) {
    throw SheetError(Where() + column + ": \"" + cell + "\" is not a value of " +
                     std::string(DescribeEnum(static_cast<T*>(nullptr)).name));
  }
  return *value;
}

StoryDialogData ExCSVDialogParser::ReadLine(const std::string& key) const {
  StoryDialogData line;
  line.ID = key;
  line.BgImgName = GetCell("BgImgName");
  line.talkingCharID = CheckIDNull(GetCell("ID"));
  line.chartitleID = CheckIDNull(GetCell("CharTitleID"));
  line.talkingPos = TalkingPosParser(GetCell("TalkingPos"));
  line.fade = Flag("Fade");
  line.flipY = Flag("Flip");
  line.charShake = Flag("CharacterShake");
  line.screenShake = Named<ScreenShakeTiming>("ScreenShake");
  // The dialog box column is optional: an empty cell is no box.
  line.useDialogBox = !GetCell("UseDialogBox").empty() && Flag("UseDialogBox");
  for (int slot = 0; slot < DIALOG::CHAR_COUNT; ++slot) line.charID[slot] = CheckIDNull(GetCell(kSlotColumns[slot][0]));
  for (int slot = 0; slot < DIALOG::CHAR_COUNT; ++slot) line.charMask[slot] = Flag(kSlotColumns[slot][1]);
  for (int slot = 0; slot < DIALOG::CHAR_COUNT; ++slot) line.hideFace[slot] = Flag(kSlotColumns[slot][2]);
  for (int slot = 0; slot < DIALOG::CHAR_COUNT; ++slot) {
    const char* column = kSlotColumns[slot][3];
    line.leave[slot] = GetCell(column).empty() ? DialogCharFadeOut::None : Named<DialogCharFadeOut>(column);
  }
  line.go2ID = GetCell("GoToId");
  line.vfxOnTalker = GetCell("VfxOnTalker");
  line.sound = GetCell("Sound");
  line.acting = GetCell("Acting");
  std::erase(line.acting, '\n');
  // Runs after CheckIDNull, so "#N/A" and "null" become the narration id just as an empty cell
  // does.
  if (line.talkingCharID.empty()) line.talkingCharID = "Story_Narration";
  return line;
}

StoryDialogAsset ExCSVDialogParser::Parser() {
  StoryDialogAsset asset;
  droppedRows.clear();
  std::optional<StoryDialogSectionData> open;
  while (NextRow()) {
    const std::string key = GetCell("Key");
    if (key.empty()) {
      // Counted before the test: five empty keys in a row are passed over and the sixth ends the
      // loop.
      if (++numEmpty > kMaxEmptyKeys) break;
      continue;
    }
    numEmpty = 0;
    // "A_02_015" belongs to section "A_02". A key without an underscore is skipped and not listed
    // in droppedRows.
    const size_t last = key.rfind('_');
    if (last == std::string::npos) continue;
    const std::string token = key.substr(0, last);
    // Only the latest token is compared, so one that returns after another opens a second section
    // with the same IDToken.
    if (!token.empty() && token != dialogIdToken) {
      if (open) asset.sectionDatas.push_back(std::move(*open));
      open = StoryDialogSectionData{};
      open->IDToken = token;
      dialogIdToken = token;
    }
    try {
      if (!open) throw SheetError(Where() + "no section is open");
      // ReadLine returns or throws before push_back runs, so no half-read line enters the section.
      open->dialogDatas.push_back(ReadLine(key));
    } catch (const SheetError& error) {
      droppedRows.push_back({key, rowLine(), error.what()});
      DebugUtils::Log("story line " + key + " left out: " + error.what(), {}, DebugUtils::LogLevel::Debug);
    }
  }
  // No later token closes the last section, so it is added here.
  if (open) asset.sectionDatas.push_back(std::move(*open));
  return asset;
}
