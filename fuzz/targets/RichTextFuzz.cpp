// The label markup: any text parses, the runs cover the shown text in order, and every link index names
// a link.
#include <cstdlib>

#include "fuzz/FuzzTarget.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"

KORVEX_FUZZ_TARGET(richtext) {
  const std::string_view text = korvex::fuzz::Text(data, size);
  const engine::RichText rich = engine::ParseRichText(text);
  size_t at = 0;
  for (const engine::RichRun& run : rich.runs) {
    if (run.begin != at || run.end < run.begin) std::abort();
    if (run.style.link >= static_cast<int>(rich.links.size())) std::abort();
    at = run.end;
  }
  if (!rich.runs.empty() && at != rich.text.size()) std::abort();
  static_cast<void>(engine::PlainText(text));
  return 0;
}
