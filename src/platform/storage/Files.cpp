/*
 * Reads and writes whole files through POSIX calls, keeping what it creates accessible to the
 * owner only. Writing goes through a temporary file that is renamed over the target, after any
 * missing folders are made. Failures come back as a FileResult with a readable reason, or as an
 * empty optional when reading.
 */
#include "platform/storage/Files.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

// Takes the error number as a value, because cleanup calls can overwrite errno before the message
// is built.
std::string Reason(std::string_view action, const std::filesystem::path& path, int error) {
  return std::string(action) + " " + path.string() + ": " + std::strerror(error);
}

// A write may accept only part of the data: if 4096 of 10000 bytes go out, the loop continues with
// the other 5904. On false, errno still holds the cause for the caller.
bool WriteAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(descriptor, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

FileResult MakeDatabasePrivate(const std::filesystem::path& file) {
  // The mode given here applies only when the file is created, so fchmod below covers one that
  // already exists. A symbolic link in the file's place makes the open fail.
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPrivateFile);
  if (descriptor < 0) return {Reason("cannot open", file, errno)};
  const bool changed = ::fchmod(descriptor, kPrivateFile) == 0;
  const int error = errno;
  ::close(descriptor);
  if (!changed) return {Reason("cannot protect", file, error)};
  // The companion files are named after the database, such as "game.db-wal" for "game.db", and may
  // be absent, so ENOENT is accepted.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::filesystem::path beside = file.string() + suffix;
    if (::chmod(beside.c_str(), kPrivateFile) != 0 && errno != ENOENT) return {Reason("cannot protect", beside, errno)};
  }
  return {};
}

// Walks up to the nearest existing folder, then creates the missing ones from the outside in. For
// /a/b/c where only /a exists, it lists c and b, then makes b before c. Folders that already exist
// keep their permissions.
FileResult CreatePrivateFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  std::vector<std::filesystem::path> missing;
  std::filesystem::path at = std::filesystem::absolute(folder).lexically_normal();
  while (!at.empty()) {
    struct stat info{};
    if (::stat(at.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return {at.string() + " is not a folder"};
      break;
    }
    missing.push_back(at);
    // The root is its own parent, so without this stop the walk would not end.
    if (at == at.parent_path()) break;
    at = at.parent_path();
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // EEXIST is accepted because another process may have made the folder meanwhile, and a path
    // ending in a slash is listed twice, as "b/" and "b".
    if (::mkdir(it->c_str(), kPrivateFolder) != 0 && errno != EEXIST) return {Reason("cannot create", *it, errno)};
  }
  return {};
}

// Readers find either the old content or the complete new one, and a failure before the rename
// leaves the old file in place.
FileResult WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
  const std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
  if (FileResult made = CreatePrivateFolders(folder); !made) return made;

  // It sits in the target's folder because a rename cannot cross file systems. mkstemp replaces
  // the X letters in this string, which afterwards names the real file.
  std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  const int descriptor = ::mkstemp(temporary.data());  // created with mode 0600
  if (descriptor < 0) return {Reason("cannot write in", folder, errno)};
  // Serves only while the descriptor is open. The steps from close onwards clean up by themselves,
  // since closing twice could hit a descriptor reused elsewhere.
  const auto fail = [&](std::string_view action) {
    const int error = errno;
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return FileResult{Reason(action, file, error)};
  };
  if (::fchmod(descriptor, kPrivateFile) != 0) return fail("cannot protect");
  if (!WriteAll(descriptor, content)) return fail("cannot write");
  // Flushed before the rename, so that after a crash the final name does not point to content that
  // never reached the disk.
  if (::fsync(descriptor) != 0) return fail("cannot flush");
  if (::close(descriptor) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return {Reason("cannot write", file, error)};
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return {Reason("cannot replace", file, error)};
  }
  // The rename itself must reach the disk too.
  const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new content is already in place, so a folder that cannot be opened does not make the
  // result a failure.
  if (folderDescriptor >= 0) {
    ::fsync(folderDescriptor);
    ::close(folderDescriptor);
  }
  return {};
}

// An empty file gives an empty string, while a failed open or read gives nothing, dropping what
// was read so far.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      ::close(descriptor);
      return std::nullopt;
    }
    if (count == 0) break;
    content.append(buffer, static_cast<size_t>(count));
  }
  ::close(descriptor);
  return content;
}

}  // namespace engine
