/*
 * Builds a whole zip archive in a libzip memory buffer, then copies it out as a string. WriteZip
 * finishes that string before it touches the disk, so a failure to build leaves the target file
 * alone.
 */
#include "platform/storage/ZipWriter.h"

#include <zip.h>

#include <stdexcept>

#include "platform/storage/Files.h"

namespace engine {

std::string ZipBytes(const ZipEntries& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) throw std::runtime_error("cannot make an archive in memory");
  // Closing or discarding the archive drops its reference to target; this extra one keeps the
  // buffer readable afterwards, and each way out below must release it.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(target);
    throw std::runtime_error("cannot make an archive in memory");
  }
  for (const auto& [name, bytes] : entries) {
    // The bytes are not copied and are read only at zip_close, so entries must stay unchanged
    // until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    // With the overwrite flag, the later of two entries with the same name replaces the earlier.
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (source) zip_source_free(source);
      zip_discard(archive);
      zip_source_free(target);
      throw std::runtime_error("cannot add " + name + " to an archive");
    }
  }
  if (zip_close(archive) != 0) {
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(archive);
    zip_source_free(target);
    throw std::runtime_error("cannot finish an archive in memory");
  }
  std::string bytes;
  zip_stat_t stat;
  if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
    bytes.resize(stat.size);
    const zip_int64_t read = zip_source_read(target, bytes.data(), stat.size);
    zip_source_close(target);
    bytes.resize(read < 0 ? 0 : static_cast<size_t>(read));
  }
  zip_source_free(target);
  return bytes;
}

void WriteZip(const std::filesystem::path& file, const ZipEntries& entries) {
  const std::string bytes = ZipBytes(entries);
  if (auto written = WriteFileAtomically(file, bytes); !written) throw std::runtime_error(written.error);
}

}  // namespace engine
