// Six against six, headless: how many seconds of battle one second of CPU plays (counter "battle_s_per_cpu_s").
#include <benchmark/benchmark.h>

#include <ctime>

#include "battle/engine/director/BattleRunner.h"
#include "platform/assets/Assets.h"

namespace {

double CpuSeconds() {
  // This is processor time, not wall time, so a wait inside the battle adds nothing.
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void BM_SixAgainstSixBattle(benchmark::State& state) {
  if (!engine::Assets::Main().Mounted()) engine::Assets::Main().Mount(engine::Assets::DefaultFolder());
  double battle = 0, cpu = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    // The fixed 20 iterations play seeds 1 to 20, and building the runner stays outside the
    // measured span.
    BattleRunner runner(seed++, 6, 1);
    const double start = CpuSeconds();
    const BattleRunner::Result result = runner.Play();
    cpu += CpuSeconds() - start;
    battle += result.battleSeconds;
    benchmark::DoNotOptimize(result.rounds);
  }
  // Totals are divided, so long battles weigh more: 600 battle seconds over 2 CPU seconds give
  // 300.
  state.counters["battle_s_per_cpu_s"] = cpu > 0 ? battle / cpu : 0;
}
BENCHMARK(BM_SixAgainstSixBattle)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
