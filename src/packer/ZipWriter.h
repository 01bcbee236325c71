// Writes a zip archive from entries in memory, replacing the file only once it is complete.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace packer {

// Throws std::runtime_error naming the file when it cannot be written.
void WriteZip(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& entries);

std::string Sha256Hex(const std::string& bytes);

}  // namespace packer
