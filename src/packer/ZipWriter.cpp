/*
 * Passes the packer's zip writing and SHA-256 hashing straight to the engine functions of the same
 * names, adding nothing.
 */
#include "packer/ZipWriter.h"

#include "platform/assets/Sha256.h"
#include "platform/storage/ZipWriter.h"

namespace packer {

void WriteZip(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
  engine::WriteZip(file, entries);
}

std::string Sha256Hex(const std::string& bytes) {
  return engine::Sha256Hex(bytes);
}

}  // namespace packer
