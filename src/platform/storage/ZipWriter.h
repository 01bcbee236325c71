// Writes zip archives from entries in memory: to bytes (a download served from memory) or to a file that is
// replaced only once the archive is complete.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// The archive's bytes. Throws std::runtime_error when an entry cannot be added.
std::string ZipBytes(const ZipEntries& entries);
// Throws std::runtime_error naming the file when it cannot be written.
void WriteZip(const std::filesystem::path& file, const ZipEntries& entries);

}  // namespace engine
