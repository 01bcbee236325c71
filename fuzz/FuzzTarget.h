// One fuzz target: a function of the bytes that must not crash, leak, hang or trip a sanitizer whatever
// the bytes are. In the fuzz build each target is a libFuzzer program of its own; in the other builds
// all of them are in korvex-fuzz-replay, which runs a target over saved inputs (the seed corpora).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvex::fuzz {

using Target = int (*)(const uint8_t* data, size_t size);
bool Register(const char* name, Target target);

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace korvex::fuzz

#ifdef KORVEX_FUZZ_STANDALONE
#define KORVEX_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#else
#define KORVEX_FUZZ_TARGET(name)                                                                           \
  static int FuzzOne_##name(const uint8_t* data, size_t size);                                             \
  [[maybe_unused]] static const bool kRegistered_##name = ::korvex::fuzz::Register(#name, FuzzOne_##name); \
  static int FuzzOne_##name(const uint8_t* data, size_t size)
#endif
