// Seedable random numbers that repeat on every platform: our own generator (PCG32) and our own range
// mapping, never the standard distributions. The rules draw from Global(), which a battle seeds; looks
// (effects, shakes, number offsets) draw from Looks(), so that they never shift a rule's draw.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

  void Seed(uint64_t seed);

  uint32_t NextUInt();
  // A float in [0, 1], both ends included.
  float Value();
  // A float in [a, b], both ends included (a > b gives [b, a]).
  float Range(float a, float b);
  // An integer in [a, b); a when a == b; (b, a] when a > b.
  int Range(int a, int b);
  // An integer in [0, count); 0 when count <= 0.
  uint32_t Below(uint32_t count);

  // The generator of the rules, seeded by whoever needs repeatable results.
  static Random& Global();
  // The generator of looks, apart from the rules.
  static Random& Looks();

 private:
  uint64_t _state = 0;
  uint64_t _increment = 0;
};

// Where Shuffle takes a fresh seed on every call. The standard source never gives the same seed twice in a
// process (time plus a counter); a battle replaces it with one derived from its own seed.
using SeedSource = std::function<uint64_t()>;
SeedSource SetShuffleSeedSource(SeedSource source);  // returns the previous one; empty restores the standard
uint64_t NextShuffleSeed();

// Shuffles in place with a new generator seeded from the seed source (Fisher-Yates from the back) and
// returns the list for chaining.
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
  Random random(NextShuffleSeed());
  for (size_t n = list.size(); n > 1;) {
    const size_t k = random.Below(static_cast<uint32_t>(n));
    --n;
    std::swap(list[k], list[n]);
  }
  return list;
}

// A random version-4 GUID as lower-case text, "3f2b8c1e-...", from the system's secure random source.
std::string NewGuidText();

}  // namespace engine
