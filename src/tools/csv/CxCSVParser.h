// Reads the comma-separated export of a spreadsheet one row at a time and hands out the cells of the
// current row by column name. Every sheet importer derives from it: the importer is given the whole text
// once (`ParseHeader`, which also reads the header row), then calls `NextRow` in a loop and reads the
// cells it needs. Quoting follows the spreadsheet export: a double quote anywhere opens or closes a quoted
// section, two inside one stand for one, and a quoted section may hold commas and line feeds.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/helpers/ExReflection.h"

// A sheet that cannot be read or imported; the text names the line and the reason.
class SheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CxCSVParser {
 public:
  static constexpr char SEPERATE_CHAR = ',';

  CxCSVParser() = default;
  virtual ~CxCSVParser() = default;

  // Takes the text and, with `hasHeader`, reads the header row after skipping `startFromRow` rows. A
  // reader is reused only after `Clear`. Raises SheetError for a header name given twice.
  bool ParseHeader(std::string csv, bool hasHeader, int startFromRow);
  // The whole file as the text, with its header; the file system's error is raised before any change.
  void OpenFile(const std::filesystem::path& filePath, bool hasHeader);
  // Replaces the header names by position; the lookup by name stays as it was.
  void SetHeader(std::vector<std::string> headers);

  // Reads the next row; false at the end of the text. Raises SheetError when the text ends inside quotes.
  bool NextRow();
  // Reads rows until `startFromRow + 1` rows have been read in all; false when the text ends first.
  bool NextRow(int startFromRow);

  // The cell of the current row under that header name; "" for an unknown name or a missing cell.
  std::string GetCell(const std::string& key) const;
  bool TryGetCell(const std::string& cellName, std::string& val) const;

  // The cell as a value of the enumeration `T` (a member name in any case, or a number); raises
  // SheetError when it names none.
  template <class T>
  void EnumHandle(T& CharacterEnum, const std::string& cellVal) const {
    std::optional<T> parsed = ExReflection::TryParse<T>(cellVal);
    if (!parsed) throw SheetError(Where() + "\"" + cellVal + "\" is not a value of " + EnumName<T>());
    CharacterEnum = *parsed;
  }

  void Clear();
  void DebugHeader() const;

  const std::vector<std::optional<std::string>>& headers() const { return _headers; }
  const std::vector<std::string>& row() const { return _row; }
  int lineNumber() const { return _lineNumber; }
  // The line where the current row starts.
  int rowLine() const { return _rowLine; }

 protected:
  // "line N: " for the messages of the current row, N the line where it starts.
  std::string Where() const;

 private:
  template <class T>
  static std::string EnumName() {
    return std::string(DescribeEnum(static_cast<T*>(nullptr)).name);
  }

  std::string text;
  std::vector<std::optional<std::string>> _headers;
  std::unordered_map<std::string, size_t> _headerIndexDict;
  std::vector<std::string> _row;
  int _lineNumber = 1;
  int _rowLine = 1;
  int rowNum = 0;
  size_t nextIndex = 0;
  bool inQuote = false;
  std::string _sb;
};
