// korvex-data: the authoring tools. Each importer turns a design sheet (CSV) into the records that
// content/ holds (a story sheet becomes a chapter's script); `generate` writes a character's default skills,
// breakthrough steps and mind skills.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "tools/SheetCommands.h"
#include "tools/assets/AuthoringAssets.h"

// Parsing only fills the two request structs; the work starts after it, when every option is
// known, so the order of options on the command line does not matter to the run. The exit code is
// the status of that run, or the parser's own when parsing ends early.
int main(int argc, char** argv) {
  CLI::App app{"Korvex authoring tools: design sheets to game data."};
  app.footer(
      "A SHEET is a CSV file, an http(s) address, or sheet:<document id>/<sheet name> of the authors' spreadsheet.\n"
      "Example:\n"
      "  korvex-data items sheets/items.csv --out InventoryStatic.json\n"
      "  korvex-data dialog content/stories/Chapter1.csv --out Chapter1.json\n"
      "  korvex-data generate --character Char_12 --rarity SSR --class Tank --color Blue --morality Good");
  // Exactly one subcommand must be given, which is what lets the end of main treat anything other
  // than generate as an import.
  app.require_subcommand(1);
  std::string sheetService;
  app.add_option("--sheet-service", sheetService, "address of the spreadsheet service for sheet: sources");

  tools::ImportRequest import;
  // Each importer: its name, what it reads and writes, and the file names of its example.
  const char* kinds[][4] = {
      {"characters", "character sheet (key CharacterID) to CharacterStatic records", "characters.csv",
       "CharacterStatic.json"},
      {"items", "item sheet (key ID) to InventoryStatic records", "items.csv", "InventoryStatic.json"},
      {"quests", "quest task sheet (key taskId) to QuestTaskStatic records", "quests.csv", "QuestTaskStatic.json"},
      {"mythos", "mythos stats sheet (key MythosID) to MythosStatic records", "mythos.csv", "MythosStatic.json"},
      {"skill-values", "skill value sheet (key SkillId, Parms1...) to value lists by skill id", "skills.csv",
       "SkillValues.json"},
      {"mythos-skill-values", "mythos skill sheet (key MythosId, Parms1 to Parms8) to value lists by mythos id",
       "mythos-skills.csv", "MythosSkillValues.json"},
      {"dialog", "a chapter's story sheet (key Key, one row a line) to the chapter's script",
       "content/stories/Chapter1.csv", "Chapter1.json"},
  };
  // The importers all bind their options to the same `import` object. They cannot overwrite each
  // other, since one command line selects one of them.
  for (const auto& [name, description, sheet, out] : kinds) {
    CLI::App* command = app.add_subcommand(name, description);
    command->footer(std::string("A bad row is reported by file, row and reason; the output is then left as it was.\n"
                                "Example:\n  korvex-data ") +
                    name + " " + sheet + " --out " + out);
    command->add_option("sheet", import.source, "the sheet")->required();
    command->add_option("--out", import.output, "file to write (atomically); the standard output without it");
    // Only this importer offers the list limits; for the others the request keeps its initial
    // values.
    if (std::string(name) == "skill-values") {
      command->add_option("--levels", import.maxLevel, "values in each list (the last one repeats)");
      command->add_option("--parms", import.maxParms, "parameter columns read");
    }
    // Runs just for the subcommand that was parsed, so kind tells RunImport which importer to use.
    // `name` is captured as a copied pointer to a string literal, which outlives the loop.
    command->callback([&import, name] { import.kind = name; });
  }

  tools::GenerateRequest generate;
  CLI::App* generator = app.add_subcommand("generate", "a character's default skills, breakthrough and mind skills");
  generator->footer(
      "Example:\n  korvex-data generate --character Char_12 --rarity SSR --class Tank --out Char_12.json");
  // Only the id is required; an option left out keeps the value GenerateRequest starts with.
  generator->add_option("--character", generate.characterId, "character id, Char_ and a number")->required();
  generator->add_option("--rarity", generate.rarity, "R, SR, SSR, EX...");
  generator->add_option("--class", generate.characterClass, "Attacker, Tank, Healer, Ranger or Caster");
  generator->add_option("--color", generate.color, "Red, Blue, Green, Yellow or Purple");
  generator->add_option("--morality", generate.morality, "Good or Evil");
  generator->add_option("--out", generate.output, "file to write (atomically); the standard output without it");

  // The macro returns from main on a help request or a parse error, so nothing below runs on
  // incomplete input.
  CLI11_PARSE(app, argc, argv);
  // Has to come before the run, which may read a sheet: source. Without the option the service
  // address is not touched.
  if (!sheetService.empty()) SheetAddress::SetServiceUrl(sheetService);

  std::string error;
  const int status = generator->parsed() ? tools::RunGenerate(generate, error) : tools::RunImport(import, error);
  // Errors go to the error stream, because without --out the standard output carries the data.
  if (status != 0) std::fprintf(stderr, "korvex-data: %s\n", error.c_str());
  return status;
}
