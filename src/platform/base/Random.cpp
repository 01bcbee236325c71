#include "platform/base/Random.h"

#include "platform/base/Digest.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>

#include <openssl/rand.h>

namespace engine {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint32_t kFloatSteps = (1u << 24) - 1;  // a float holds 24 bits exactly

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::mutex seedMutex;
SeedSource shuffleSource;

uint64_t StandardShuffleSeed() {
  static std::atomic<uint64_t> counter{0};
  uint64_t state = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                   (static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) << 1);
  state += counter.fetch_add(1) * 0x632be59bd9b4e019ULL;
  return SplitMix(state);
}

}  // namespace

void Random::Seed(uint64_t seed) {
  // Two words from one seed, so that nearby seeds (1, 2, 3) give unrelated sequences.
  uint64_t mix = seed;
  const uint64_t initial = SplitMix(mix);
  _increment = (SplitMix(mix) << 1) | 1;
  _state = 0;
  NextUInt();
  _state += initial;
  NextUInt();
}

uint32_t Random::NextUInt() {
  const uint64_t old = _state;
  _state = old * kMultiplier + _increment;
  const uint32_t shifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const uint32_t rotation = static_cast<uint32_t>(old >> 59);
  return (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
}

uint32_t Random::Below(uint32_t count) {
  if (count <= 1) return 0;
  // Rejection of the short top range keeps every result equally likely.
  const uint32_t threshold = (0u - count) % count;
  for (;;) {
    const uint32_t value = NextUInt();
    if (value >= threshold) return value % count;
  }
}

float Random::Value() {
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>(kFloatSteps);
}

float Random::Range(float a, float b) {
  const float t = Value();
  const float value = a + (b - a) * t;
  // Rounding of a + (b - a) may step just past an end; the ends themselves stay reachable.
  const float low = a < b ? a : b;
  const float high = a < b ? b : a;
  return value < low ? low : (value > high ? high : value);
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  if (a < b) {
    return static_cast<int>(static_cast<int64_t>(a) + Below(static_cast<uint32_t>(static_cast<int64_t>(b) - a)));
  }
  return static_cast<int>(static_cast<int64_t>(a) - Below(static_cast<uint32_t>(static_cast<int64_t>(a) - b)));
}

Random& Random::Global() {
  static Random random(StandardShuffleSeed());
  return random;
}

Random& Random::Looks() {
  static Random random(StandardShuffleSeed());
  return random;
}

SeedSource SetShuffleSeedSource(SeedSource source) {
  std::lock_guard lock(seedMutex);
  SeedSource previous = std::move(shuffleSource);
  shuffleSource = std::move(source);
  return previous;
}

// A given source is asked under the lock: the game's thread and the local services' threads draw from it, and a
// source that counts or steps a generator of its own would otherwise give one seed twice.
uint64_t NextShuffleSeed() {
  std::lock_guard lock(seedMutex);
  return shuffleSource ? shuffleSource() : StandardShuffleSeed();
}

std::string NewGuidText() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the system's random source failed");
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // the standard variant
  const std::string hex = HexText(bytes, sizeof bytes);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

}  // namespace engine
