// The dialog sheet importer: the CSV export of a chapter's story sheet, one row per line, into the chapter's
// script (sections of lines, grouped by the section token of their keys). A row whose cell does not convert
// is left out and the import goes on; each one left out is logged and listed in `droppedRows` with its key
// and the reason, so that a writer sees which lines are missing.
#pragma once

#include <string>
#include <vector>

#include "core/story/StoryDialogAsset.h"
#include "tools/csv/CxCSVParser.h"

class ExCSVDialogParser : public CxCSVParser {
 public:
  ExCSVDialogParser() = default;

  std::string ChapterName;
  std::string dialogIdToken;
  int numEmpty = 0;
  struct DroppedRow {
    std::string key;
    int line = 0;        // where the row starts in the sheet
    std::string reason;  // "line N: column: ..."
  };
  // Every row left out by the last `Parser`.
  std::vector<DroppedRow> droppedRows;

  // The chapter's script from the rows after the header; `ParseHeader` must have been given the sheet.
  StoryDialogAsset Parser();

  // "#N/A" and "null" are no id.
  static std::string CheckIDNull(const std::string& id);
  // The talker slot of a TalkingPos cell: "Left" 0, "Mid" 1, "Right" 2, anything else -1.
  static int TalkingPosParser(const std::string& cellVal);
  // None for an empty cell, else the value named (any letter case) or numbered; raises SheetError otherwise.
  DialogCharFadeOut CharFadeOutEnumParser(const std::string& enumStr) const;

 private:
  StoryDialogData ReadLine(const std::string& key) const;
  bool Flag(const char* column) const;
  // The column's cell as a value of T; raises SheetError naming the column when it names none.
  template <class T>
  T Named(const char* column) const;
};
