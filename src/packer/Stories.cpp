// content/stories/: each chapter's story as the writers' sheet (CSV, one row a line), imported by the
// dialog sheet importer into the chapter's script at "stories/<chapter>". A line that does not convert
// fails the content check at its row.
#include <filesystem>

#include "packer/Generator.h"
#include "platform/storage/Files.h"
#include "tools/importers/ExCSVDialogParser.h"

namespace packer {
namespace {

GeneratorRun GenerateStories(const std::vector<GeneratorInput>& inputs, const std::string& contentName) {
  GeneratorRun run;
  for (const GeneratorInput& input : inputs) {
    if (!input.relative.ends_with(".csv")) continue;
    const std::string file = contentName + "/" + input.relative;
    const std::string chapter = std::filesystem::path(input.relative).stem().string();
    ExCSVDialogParser importer;
    importer.ChapterName = chapter;
    StoryDialogAsset script;
    try {
      importer.ParseHeader(engine::ReadFile(input.path).value_or(""), true, 0);
      script = importer.Parser();
    } catch (const SheetError& error) {
      run.problems.push_back({file, importer.rowLine(), error.what()});
      continue;
    }
    for (const auto& dropped : importer.droppedRows) {
      run.problems.push_back({file, dropped.line, dropped.key + " does not convert: " + dropped.reason});
    }
    if (script.sectionDatas.empty()) run.problems.push_back({file, 1, "the sheet has no story lines"});
    script.Chapter = chapter;
    script.sheetName = chapter;
    const std::string address = "stories/" + chapter;
    run.entries.push_back({address, address + ".json", "json", script.Write()});
  }
  return run;
}

static RegisterGenerator stories({"stories", "stories/", "stories-1", GenerateStories});

}  // namespace
}  // namespace packer
