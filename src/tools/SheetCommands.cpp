/*
 * Fetches the text of a sheet, feeds it to the importer chosen by kind and writes the result as
 * JSON; a second command fills a default character record and writes it the same way. RunImport
 * goes from ReadSheet through Run, or the dialog branch, to Write, while RunGenerate goes from
 * ParseEnum through the asset's setup methods to Write. Failures travel as a return value plus the
 * `error` text, and a SheetError thrown by an importer becomes that text in RunImport. The JSON is
 * complete in memory before Write is reached.
 */
#include "tools/SheetCommands.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/net/Http.h"
#include "platform/reflect/Json.h"
#include "platform/storage/Files.h"
#include "tools/assets/AuthoringAssets.h"
#include "tools/generator/SingleCharDataAsset.h"
#include "tools/importers/ExCSVDialogParser.h"
#include "tools/importers/SheetImporters.h"

namespace tools {
namespace {

// Turns the client's asynchronous request into a blocking call by polling the shared client every
// 10 ms until the operation reports done.
std::optional<std::string> Download(const std::string& url, std::string& error) {
  auto operation = engine::HttpClient::Shared().Get(url);
  while (!operation->done()) {
    engine::HttpClient::Shared().Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!operation->succeeded()) {
    // An operation can fail with no error text of its own; the message then falls back to the
    // status, as in "status 404" after the address.
    error = url + ": " +
            (operation->error().empty() ? "status " + std::to_string(operation->status()) : operation->error());
    return std::nullopt;
  }
  return operation->body();
}

int Write(const std::string& output, const std::string& text, std::string& error) {
  if (output.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
  }
  if (engine::FileResult written = engine::WriteFileAtomically(output, text + "\n"); !written) {
    error = output + ": " + written.error;
    return 1;
  }
  return 0;
}

// The importer's result, as JSON, after it read the whole sheet.
template <class Importer, class Result, class... Args>
std::string Run(const std::string& text, Result Importer::* result, Args... args) {
  // The member pointer tells which field holds the importer's result, so one template serves
  // parsers whose fields differ in name and type. The field is read only after Parser has filled
  // it; `args` go to Parser unchanged, as skill-values does with its two limits.
  Importer importer;
  importer.ParseHeader(text, true, 0);
  importer.Parser(args...);
  return engine::ToJson(importer.*result, true);
}

template <class Enum>
bool ParseEnum(const std::string& text, Enum& value) {
  auto parsed = ExReflection::TryParse<Enum>(text);
  // `value` changes only on success, so unknown text leaves the caller's former value in place.
  if (parsed) value = *parsed;
  return parsed.has_value();
}

}  // namespace

std::optional<std::string> ReadSheet(const std::string& source, std::string& error) {
  // rfind with position 0 can match only at the start, which makes it a prefix test that does not
  // search the rest of the text.
  if (source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0) return Download(source, error);
  if (source.rfind("sheet:", 0) == 0) {
    const std::string rest = source.substr(6);
    const size_t slash = rest.find('/');
    // Both parts must be non-empty. For "sheet:abc/" the rest is "abc/", the slash is at 3 and 3 +
    // 1 equals the size 4, so it is refused. The first slash splits, so later ones belong to the
    // sheet name.
    if (slash == std::string::npos || slash == 0 || slash + 1 == rest.size()) {
      error = source + ": a sheet is sheet:<document id>/<sheet name>";
      return std::nullopt;
    }
    return Download(SheetAddress::Of(rest.substr(0, slash), rest.substr(slash + 1)), error);
  }
  std::optional<std::string> text = engine::ReadFile(source);
  if (!text) error = source + ": cannot be read";
  return text;
}

int RunImport(const ImportRequest& request, std::string& error) {
  std::optional<std::string> text = ReadSheet(request.source, error);
  if (!text) return 1;
  std::string json;
  try {
    if (request.kind == "characters") {
      json = Run(*text, &ExCSVCharStatsParser::renewDataList);
    } else if (request.kind == "items") {
      json = Run(*text, &ExCSVItemParser::renewDataList);
    } else if (request.kind == "quests") {
      json = Run(*text, &ExCSVQuestTaskParser::questTaskStaticDatas);
    } else if (request.kind == "mythos") {
      json = Run(*text, &ExCSVMythosStatsParser::renewDataList);
    } else if (request.kind == "skill-values") {
      json = Run(*text, &ExCSVSkillValueParser::parsedData, request.maxLevel, request.maxParms);
    } else if (request.kind == "mythos-skill-values") {
      json = Run(*text, &ExCSVMythosSkillsValueParser::idAndSkillValue);
    } else if (request.kind == "dialog") {
      // This importer collects the rows it cannot convert instead of stopping at the first, so the
      // branch does not go through Run and checks droppedRows before it uses the script.
      ExCSVDialogParser importer;
      importer.ParseHeader(*text, true, 0);
      StoryDialogAsset script = importer.Parser();
      if (!importer.droppedRows.empty()) {
        error = request.source + ": " + std::to_string(importer.droppedRows.size()) + " lines do not convert";
        for (const auto& dropped : importer.droppedRows) error += "\n  " + dropped.key + ": " + dropped.reason;
        return 1;
      }
      // A source "story/ch01.csv" gives "ch01" for both fields. For a "sheet:" source the block
      // below puts the exact sheet name back: "sheet:abc/Ch1.2" has the stem "Ch1", which Chapter
      // keeps, while sheetName becomes "Ch1.2".
      script.Chapter = script.sheetName = std::filesystem::path(request.source).stem().string();
      // A chapter read from the authors' document keeps the document and its sheet, to be fetched again.
      if (request.source.rfind("sheet:", 0) == 0) {
        const std::string rest = request.source.substr(6);
        // The slash needs no check here, because ReadSheet has already refused a "sheet:" source
        // without one.
        const size_t slash = rest.find('/');
        StoryDialogAsset::SheetDocument() = SheetAddress::Document(rest.substr(0, slash));
        script.sheetName = rest.substr(slash + 1);
      }
      json = script.Write();
    } else {
      error = "no importer \"" + request.kind + "\"";
      return 1;
    }
  } catch (const SheetError& failure) {
    error = request.source + ": " + failure.what();
    return 1;
  }
  return Write(request.output, json, error);
}

int RunGenerate(const GenerateRequest& request, std::string& error) {
  SingleCharDataAsset asset;
  auto& data = *asset.charData;
  data.characterId = request.characterId;
  using PC = Ulmar::Korvex::PlayfabConstants;
  // These fields must be set before the setup calls: colour and morality choose the skill costs,
  // rarity the breakthrough steps and class the potential skill ids.
  if (!ParseEnum<PC::Rarity>(request.rarity, data.rarity) ||
      !ParseEnum<PC::Duty>(request.characterClass, data.characterClass) ||
      !ParseEnum<PC::ForceColor>(request.color, data.forceColor) ||
      !ParseEnum<PC::Morality>(request.morality, data.morality)) {
    error = "a rarity, class, colour or morality is not one of the game's";
    return 1;
  }
  try {
    asset.DefualtDataSetup_onlySkillAndBreakThrough();
    asset.SetDefaultPotentialDataV2();
  } catch (const std::invalid_argument& failure) {
    error = request.characterId + ": not a character id (Char_ and a number)";
    return 1;
  }
  return Write(request.output, engine::ToJson(data, true), error);
}

}  // namespace tools
