// CSV text: the term importer of the language sources and the spreadsheet reader of the authoring tools.
// Both may refuse a text with their own error, and nothing else.
#include <stdexcept>

#include "fuzz/FuzzTarget.h"
#include "platform/base/Log.h"
#include "platform/localization/LanguageSource.h"
#include "tools/csv/CxCSVParser.h"

KORVEX_FUZZ_TARGET(csv) {
  static const bool quiet = (engine::Log::SetSink([](const engine::LogRecord&) {}), true);
  static_cast<void>(quiet);
  const std::string_view text = korvex::fuzz::Text(data, size);
  try {
    static_cast<void>(engine::ParseCsv(text));
  } catch (const std::invalid_argument&) {
  }
  try {
    engine::LanguageSource source;
    source.ImportCsv(text);
    for (const std::string& term : source.Terms())
      for (const auto& language : source.Languages()) static_cast<void>(source.Find(term, language.code));
  } catch (const std::invalid_argument&) {
  }
  try {
    CxCSVParser sheet;
    if (sheet.ParseHeader(std::string(text), true, 0)) {
      for (int rows = 0; sheet.NextRow() && rows < 10000; ++rows) {
        for (const auto& header : sheet.headers())
          if (header) static_cast<void>(sheet.GetCell(*header));
      }
    }
  } catch (const SheetError&) {
  }
  return 0;
}
