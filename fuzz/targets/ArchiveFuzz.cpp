// Zip archives as the game receives them (the static-data archive, content bundles): listing, reading
// each entry and unpacking into a folder, which must never write outside it.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "fuzz/FuzzTarget.h"
#include "platform/storage/ZipReader.h"

namespace {
namespace fs = std::filesystem;

fs::path Scratch() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("korvex-fuzz-archive-" + std::to_string(::getpid()));
  }();
  return folder;
}
}  // namespace

KORVEX_FUZZ_TARGET(archive) {
  std::string error;
  auto reader = engine::ZipReader::FromBytes(std::string(korvex::fuzz::Text(data, size)), &error);
  if (!reader) return 0;
  for (const engine::ZipEntry& entry : reader->Entries()) {
    if (entry.size < (64u << 20)) static_cast<void>(reader->Read(entry.name));
  }
  std::error_code ignored;
  const fs::path inside = Scratch() / "inside";
  fs::remove_all(Scratch(), ignored);
  fs::create_directories(inside, ignored);
  static_cast<void>(reader->ExtractTo(inside / "out"));
  // Whatever was unpacked lies inside the folder it was unpacked into.
  for (const auto& found : fs::directory_iterator(Scratch(), ignored)) {
    if (found.path() != inside) __builtin_trap();
  }
  fs::remove_all(Scratch(), ignored);
  return 0;
}
