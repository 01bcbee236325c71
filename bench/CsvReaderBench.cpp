// The CSV reader must take at least 50 MB a second: read a story sheet of realistic shape (a header of
// the dialog columns, short flag cells, quoted acting cells with commas, doubled quotes and line feeds)
// of about 8 MB, row by row, as the importers do.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/csv/CxCSVParser.h"

namespace {

std::string StorySheet() {
  std::string text =
      "Key,ID,CharTitleID,BgImgName,TalkingPos,Fade,Flip,CharacterShake,ScreenShake,UseDialogBox,LID,MID,RID,"
      "L_Mask,M_Mask,R_Mask,L_HideFace,M_HideFace,R_HideFace,L_Leave,M_Leave,R_Leave,GoToId,VfxOnTalker,Sound,"
      "Acting\r\n";
  int line = 0;
  while (text.size() < 8u << 20) {
    const std::string key = "Chapter1_" + std::to_string(line / 40) + "_" + std::to_string(line);
    text += key + ",Char_" + std::to_string(line % 30) + ",#N/A,BG_Street_Night,Left,FALSE,FALSE,TRUE,None,TRUE," +
            "Char_1,null,Char_7,FALSE,FALSE,TRUE,FALSE,FALSE,FALSE,,LeftLeave,,,vfx_hit,sfx_door," +
            (line % 3 == 0 ? "\"Flash(0.2,\"\"white\"\")\nChoice(Chapter1_2_0,Chapter1_3_0)\"" : "") + "\r\n";
    ++line;
  }
  return text;
}

void ReadStorySheet(benchmark::State& state) {
  const std::string sheet = StorySheet();
  size_t cells = 0;
  for (auto _ : state) {
    CxCSVParser reader;
    reader.ParseHeader(sheet, true, 0);
    while (reader.NextRow()) cells += reader.row().size();
    benchmark::DoNotOptimize(cells);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sheet.size()));
}
BENCHMARK(ReadStorySheet)->Unit(benchmark::kMillisecond);

}  // namespace
