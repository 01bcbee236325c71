#include <gtest/gtest.h>

#include "tools/csv/CxCSVParser.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows ReadAll(const std::string& text) {
  CxCSVParser reader;
  reader.ParseHeader(text, false, 0);
  Rows rows;
  while (reader.NextRow()) rows.push_back(reader.row());
  return rows;
}

TEST(CsvReader, SplitsCellsAsTheSpreadsheetExportQuotesThem) {
  struct Case {
    std::string text;
    Rows rows;
  };
  const Case cases[] = {
      {"a,,b", {{"a", "", "b"}}},
      {"a,", {{"a", ""}}},
      {"\"x,y\",z", {{"x,y", "z"}}},
      {"\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
      {"ab\"c,d\"e", {{"abc,de"}}},               // a quote inside a cell opens and closes quoting too
      {"a\r\nb\r\n", {{"a"}, {"b"}}},             // carriage returns never reach a cell
      {"a\nb", {{"a"}, {"b"}}},                   // the last line needs no line feed
      {"\"one\ntwo\",x\n", {{"one\ntwo", "x"}}},  // a quoted line feed stays in the cell
      {"a\n\nb", {{"a"}, {""}, {"b"}}},           // an empty line is one empty cell
      {"", {}},
  };
  for (const Case& test : cases) EXPECT_EQ(ReadAll(test.text), test.rows) << test.text;
}

TEST(CsvReader, FindsCellsByTrimmedHeaderName) {
  CxCSVParser reader;
  reader.ParseHeader("Key, Name ,,Rarity\nk1,Ann,skipped\n", true, 0);
  ASSERT_TRUE(reader.NextRow());
  EXPECT_EQ(reader.GetCell("Name"), "Ann");
  EXPECT_EQ(reader.GetCell("Rarity"), "");  // the row is shorter than the header
  EXPECT_EQ(reader.GetCell("Missing"), "");
  std::string value;
  EXPECT_FALSE(reader.TryGetCell("Rarity", value));
  EXPECT_FALSE(reader.headers()[2].has_value());
  EXPECT_FALSE(reader.NextRow());
}

TEST(CsvReader, NamesTheLineOfAnUnclosedQuoteAndARepeatedHeader) {
  CxCSVParser reader;
  reader.ParseHeader("Key,Text\n\"never closed,x", true, 0);
  try {
    reader.NextRow();
    FAIL() << "an unclosed quote must fail";
  } catch (const SheetError& error) {
    EXPECT_STREQ(error.what(), "Error: Line(2) Ended within Quote");
  }
  CxCSVParser repeated;
  try {
    repeated.ParseHeader("ID, ID \n", true, 0);
    FAIL() << "a repeated header must fail";
  } catch (const SheetError& error) {
    EXPECT_STREQ(error.what(), "Error CSV header has duplicate column name ID");
  }
}

TEST(CsvReader, SkipsRowsBeforeTheHeaderAndReadsOnByCount) {
  CxCSVParser reader;
  reader.ParseHeader("notes\nKey\nk1\nk2\nk3\n", true, 1);
  ASSERT_TRUE(reader.NextRow(3));  // rows 3 and 4 in all
  EXPECT_EQ(reader.GetCell("Key"), "k2");
  EXPECT_FALSE(reader.NextRow(9));
}

}  // namespace
