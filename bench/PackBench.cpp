// The packer: a full pack of the shipped content into an empty folder, and the repack after one template
// changed (which must keep every other bundle, the generated figures, pictures and sounds included).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "packer/Packer.h"
#include "platform/base/Log.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const char* name) {
  return fs::temp_directory_path() / (std::string("korvex-bench-") + name + "-" + std::to_string(::getpid()));
}

void FullPack(benchmark::State& state) {
  engine::LogCapture quiet;
  const fs::path output = Scratch("full");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(output);
    state.ResumeTiming();
    const packer::PackResult result = packer::Pack({fs::path(KORVEX_SOURCE_DIR) / "content", output, true});
    if (!result.problems.empty()) state.SkipWithError(result.problems.front().Text().c_str());
  }
  fs::remove_all(output);
}
BENCHMARK(FullPack)->Unit(benchmark::kSecond)->Iterations(1);

// The content is copied once so that touching a template leaves the real tree alone.
void RepackAfterOneTemplate(benchmark::State& state) {
  engine::LogCapture quiet;
  const fs::path content = Scratch("content") / "content";
  const fs::path output = Scratch("repack");
  fs::remove_all(content.parent_path());
  fs::create_directories(content);
  fs::copy(fs::path(KORVEX_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  packer::Pack({content, output, true});
  const fs::path touched = content / "templates/kit/Panel.yaml";
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(touched, std::ios::app) << "# " << ++round << "\n";
    state.ResumeTiming();
    const packer::PackResult result = packer::Pack({content, output, true});
    if (!result.problems.empty()) state.SkipWithError(result.problems.front().Text().c_str());
    state.counters["bundles_written"] = result.bundlesWritten;
  }
  fs::remove_all(content.parent_path());
  fs::remove_all(output);
}
BENCHMARK(RepackAfterOneTemplate)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
