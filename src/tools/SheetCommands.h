// The commands of korvex-data: each importer, and the default character generator, over a sheet read
// from a file or from the authors' spreadsheet. A command writes its output only when the whole import
// succeeded, so a bad sheet leaves the old output as it was.
#pragma once

#include <optional>
#include <string>

namespace tools {

// The text of a sheet: a file path, an http(s) address, or "sheet:<document id>/<sheet name>".
// Gives nothing and sets `error` when it cannot be had.
std::optional<std::string> ReadSheet(const std::string& source, std::string& error);

struct ImportRequest {
  std::string kind;    // characters, items, quests, mythos, skill-values, mythos-skill-values, dialog
  std::string source;  // as ReadSheet takes it
  std::string output;  // a file, or empty for the standard output
  int maxLevel = 7;    // skill-values: values per list
  int maxParms = 8;    // skill-values: parameter columns read
};

// Runs one import; 0 on success, else 1 with the reason (file, line and cause) in `error`. A story sheet
// with a line that does not convert fails too, naming every such line by its key.
int RunImport(const ImportRequest& request, std::string& error);

struct GenerateRequest {
  std::string characterId;  // "Char_12"
  std::string rarity = "SSR";
  std::string characterClass = "Attacker";
  std::string color = "Red";
  std::string morality = "Good";
  std::string output;
};

// The default skills, breakthrough steps and mind skills of one character, as its record's JSON.
int RunGenerate(const GenerateRequest& request, std::string& error);

}  // namespace tools
