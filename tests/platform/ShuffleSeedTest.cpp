// The shuffle seed source is shared by the game's thread and the local services' threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "platform/base/Random.h"

namespace engine {
namespace {

// A source given by a caller is asked one draw at a time, whichever threads draw: a counting source gives every
// number once.
TEST(ShuffleSeed, AGivenSourceIsAskedOneDrawAtATime) {
  uint64_t next = 0;
  const SeedSource previous = SetShuffleSeedSource([&next] { return next++; });
  constexpr int kThreads = 4, kDraws = 20000;
  std::vector<std::vector<uint64_t>> drawn(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&drawn, t] {
      for (int draw = 0; draw < kDraws; ++draw) drawn[static_cast<size_t>(t)].push_back(NextShuffleSeed());
    });
  }
  for (std::thread& thread : threads) thread.join();
  SetShuffleSeedSource(previous);
  std::set<uint64_t> seen;
  for (const auto& seeds : drawn) seen.insert(seeds.begin(), seeds.end());
  EXPECT_EQ(seen.size(), size_t{kThreads * kDraws});
  EXPECT_EQ(next, uint64_t{kThreads * kDraws});
}

}  // namespace
}  // namespace engine
