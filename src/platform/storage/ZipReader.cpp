/*
 * Wraps a libzip handle as a list of entries with reading and unpacking. Open and FromBytes each
 * produce an Archive that owns the handle, and the constructor then fills the entry list once from
 * it. ExtractTo works in two passes over that list: it checks the names and link marks first, then
 * fetches each file through Read and writes it. Entries are found again by name, not by their
 * place in the list.
 */
#include "platform/storage/ZipReader.h"

#include <sys/stat.h>
#include <zip.h>

namespace engine {
namespace {

constexpr uint8_t kUnixSystem = 3;  // ZIP_OPSYS_UNIX

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The message belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

// The destructor's body runs before the members are destroyed, so the handle is closed while the
// bytes it reads from still exist. Discarding fits a handle that is only read.
struct ZipReader::Archive {
  zip_t* zip = nullptr;
  std::string bytes;  // kept alive for archives opened from memory
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

// The archive must hold an open handle. An entry whose name cannot be obtained is left out of the
// list, so ExtractTo does not see it either.
ZipReader::ZipReader(std::unique_ptr<Archive> archive) : _archive(std::move(archive)) {
  const zip_int64_t count = zip_get_num_entries(_archive->zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(_archive->zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
      continue;
    }
    ZipEntry entry;
    entry.name = stat.name;
    entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    entry.isFolder = !entry.name.empty() && entry.name.back() == '/';
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(_archive->zip, static_cast<zip_uint64_t>(i), 0, &system, &attributes) == 0 &&
        system == kUnixSystem) {
      // On Unix entries the upper 16 bits hold the file mode: 0xA1FF0000 shifted gives 0xA1FF,
      // octal 120777, a link. For other systems these bits are not read as a mode and isLink stays
      // false.
      entry.isLink = S_ISLNK(attributes >> 16);
    }
    _entries.push_back(std::move(entry));
  }
}

ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::Open(const std::filesystem::path& file, std::string* error) {
  int code = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (!zip) {
    if (error) *error = file.string() + ": " + ZipErrorText(code);
    return nullptr;
  }
  auto archive = std::make_unique<Archive>();
  archive->zip = zip;
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<ZipReader>(new ZipReader(std::move(archive)));
}

std::unique_ptr<ZipReader> ZipReader::FromBytes(std::string bytes, std::string* error) {
  auto archive = std::make_unique<Archive>();
  // Moved to its final place before the source is made, because libzip keeps a pointer to the data
  // and does not copy it. The Archive stays at one heap address when its unique_ptr is moved, so
  // the pointer remains valid.
  archive->bytes = std::move(bytes);
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &zipError);
  if (source) archive->zip = zip_open_from_source(source, ZIP_RDONLY, &zipError);
  if (!archive->zip) {
    if (error) *error = std::string("not a zip archive: ") + zip_error_strerror(&zipError);
    // zip_open_from_source takes over the source only when it succeeds; after a failure it must be
    // freed here.
    if (source) zip_source_free(source);
    zip_error_fini(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  return std::unique_ptr<ZipReader>(new ZipReader(std::move(archive)));
}

std::optional<std::string> ZipReader::Read(std::string_view name) const {
  const std::string key(name);
  const zip_int64_t index = zip_name_locate(_archive->zip, key.c_str(), 0);
  if (index < 0 || key.empty() || key.back() == '/') return std::nullopt;
  zip_file_t* file = zip_fopen_index(_archive->zip, static_cast<zip_uint64_t>(index), 0);
  if (!file) return std::nullopt;
  std::string content;
  char buffer[65536];
  zip_int64_t count = 0;
  while ((count = zip_fread(file, buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<size_t>(count));
  zip_fclose(file);
  // zip_fread gives 0 at the end and a negative number on an error, so content read only in part
  // is not returned.
  if (count < 0) return std::nullopt;
  return content;
}

bool ZipReader::IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // "C:..."
  if (name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // Splits at both kinds of slash and compares whole parts: "a/../b" gives "a", then "..", and is
  // refused, while "a/..b" passes.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

FileResult ZipReader::ExtractTo(const std::filesystem::path& folder) const {
  // The whole list is checked before anything is written, so a bad last entry leaves the disk
  // untouched. A failure in the second loop does leave the files already unpacked.
  for (const ZipEntry& entry : _entries) {
    if (!IsSafeEntryName(entry.name))
      return {"refused the archive: the entry \"" + entry.name + "\" leaves its folder"};
    if (entry.isLink) return {"refused the archive: the entry \"" + entry.name + "\" is a link"};
  }
  const std::filesystem::path root = std::filesystem::absolute(folder).lexically_normal();
  if (FileResult made = CreatePrivateFolders(root); !made) return made;
  for (const ZipEntry& entry : _entries) {
    const std::filesystem::path target = (root / entry.name).lexically_normal();
    if (entry.isFolder) {
      if (FileResult made = CreatePrivateFolders(target); !made) return made;
      continue;
    }
    // A link already on disk in the way would lead the write elsewhere.
    std::error_code error;
    // For "a/b/c.txt" this looks at root/a/b, then root/a, and stops at the root. The file itself
    // needs no look, as the rename replaces a link of that name.
    for (std::filesystem::path at = target.parent_path(); at != root && at.has_relative_path(); at = at.parent_path()) {
      if (std::filesystem::is_symlink(at, error)) return {"refused to unpack through the link " + at.string()};
    }
    const std::optional<std::string> content = Read(entry.name);
    if (!content) return {"cannot read the entry \"" + entry.name + "\""};
    if (FileResult written = WriteFileAtomically(target, *content); !written) return written;
  }
  return {};
}

}  // namespace engine
