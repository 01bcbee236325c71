/*
 * Splits comma-separated text into rows, one character at a time, and finds cells through an index
 * of header names. ParseHeader stores the text and reads the header with the same NextRow that
 * later reads the data, so read position, row count and quote state carry over from call to call.
 * Clear puts them back before another text is given.
 */
#include "tools/csv/CxCSVParser.h"

#include "platform/base/Format.h"
#include "platform/storage/Files.h"
#include "rules/general/DebugUtils.h"

namespace {

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool CxCSVParser::ParseHeader(std::string csv, bool hasHeader, int startFromRow) {
  _lineNumber = 1;
  text = std::move(csv);
  if (hasHeader) {
    bool found = true;
    // With `startFromRow` 0 one row is read and is the header; with 2 three rows are read and the
    // third is the header.
    while (rowNum <= startFromRow) {
      if (!NextRow()) {
        found = false;
        break;
      }
    }
    if (found) {
      _headers.assign(_row.size(), std::nullopt);
      _headerIndexDict.clear();
      for (size_t position = 0; position < _row.size(); ++position) {
        std::string name = Trim(_row[position]);
        // A blank name stays empty in `_headers` and out of the index, so its column can be
        // reached only by position through row().
        if (name.empty()) continue;
        _headers[position] = name;
        if (_headerIndexDict.contains(name)) {
          DebugUtils::Log("Key repeated : " + name, {}, DebugUtils::LogLevel::Debug);
          throw SheetError("Error CSV header has duplicate column name " + name);
        }
        _headerIndexDict.emplace(std::move(name), position);
      }
    }
  }
  DebugHeader();
  return true;
}

void CxCSVParser::OpenFile(const std::filesystem::path& filePath, bool hasHeader) {
  std::optional<std::string> read = engine::ReadFile(filePath);
  if (!read) throw SheetError(filePath.string() + ": cannot be read");
  ParseHeader(std::move(*read), hasHeader, 0);
}

void CxCSVParser::SetHeader(std::vector<std::string> headers) {
  _headers.assign(headers.begin(), headers.end());
}

bool CxCSVParser::NextRow() {
  _row.clear();
  // A line feed at the very end adds no row: "a,b\n" gives one row and then false. A blank line in
  // between gives a row with one empty cell.
  if (nextIndex >= text.size()) return false;
  _rowLine = _lineNumber;
  while (nextIndex < text.size()) {
    const char c = text[nextIndex++];
    // Carriage returns are dropped even inside quotes, so CR LF counts as one line end.
    if (c == '\r') continue;
    // Counted before the quote test, so line feeds inside a quoted cell also advance the line
    // number; `_rowLine` keeps the row's first line for messages.
    if (c == '\n') ++_lineNumber;
    if (inQuote) {
      if (c != '"') {
        _sb += c;
      } else if (nextIndex < text.size() && text[nextIndex] == '"') {
        _sb += '"';
        ++nextIndex;
      } else {
        inQuote = false;
      }
    } else if (c == '"') {
      inQuote = true;
    } else if (c == '\n') {
      break;
    } else if (c == SEPERATE_CHAR) {
      _row.push_back(std::move(_sb));
      _sb.clear();
    } else {
      _sb += c;
    }
  }
  // The last cell has no separator after it and is added here, so two unquoted commas make three
  // cells.
  _row.push_back(std::move(_sb));
  _sb.clear();
  if (inQuote && nextIndex >= text.size()) {
    throw SheetError(engine::Format("Error: Line({0}) Ended within Quote", _lineNumber));
  }
  ++rowNum;
  return true;
}

bool CxCSVParser::NextRow(int startFromRow) {
  // The header counts as a row: after it has been read rowNum is 1, so an argument of 1 reads one
  // data row and 0 reads none.
  while (startFromRow >= rowNum) {
    if (!NextRow()) return false;
  }
  return true;
}

std::string CxCSVParser::GetCell(const std::string& key) const {
  auto found = _headerIndexDict.find(key);
  if (found == _headerIndexDict.end() || found->second >= _row.size()) return {};
  return _row[found->second];
}

bool CxCSVParser::TryGetCell(const std::string& cellName, std::string& val) const {
  // `val` is overwritten even when the result is false. An empty cell, a short row and an unknown
  // name look the same to the caller.
  val = GetCell(cellName);
  return !val.empty();
}

void CxCSVParser::Clear() {
  nextIndex = 0;
  _lineNumber = 1;
  rowNum = 0;
  // After the error for an unclosed quote this flag is still set; without the reset the next text
  // would start as quoted.
  inQuote = false;
  text.clear();
  _headers.clear();
  _row = {};
  _headerIndexDict = {};
  _sb = {};
}

void CxCSVParser::DebugHeader() const {
  std::string summary = "--- DebugHeader Started ---\n";
  for (const auto& [name, position] : _headerIndexDict) summary += name + ", ";
  summary += "\n--- DebugHeader End ---";
  DebugUtils::Log(summary, {}, DebugUtils::LogLevel::Debug, "FFFFFF");
}

std::string CxCSVParser::Where() const {
  return "line " + std::to_string(_rowLine) + ": ";
}
