/*
 * Exercises file writing, the home folder, settings, saves and zip reading on real files in a
 * temporary folder. Much of it reads back through a second object or straight from disk, so a
 * value held only in memory would not pass. The rest feeds in damaged files, wrong passwords, odd
 * keys and hostile archive names, and expects a refusal with a reason or a fallback to defaults.
 * Home folder and environment settings belong to the process, unlike the folder, which is new for
 * each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <zip.h>

#include "platform/base/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/ZipReader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class Storage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "korvex-storage-XXXXXX").string();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // folder.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }

  static mode_t Mode(const fs::path& path) {
    // Zeroed first, so a path that cannot be read gives mode 0 and fails the comparison. The mask
    // drops the file type and keeps the permission bits.
    struct stat info{};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
  }

  fs::path root;
};

TEST_F(Storage, AtomicWriteReplacesWholeAndIsPrivate) {
  // Neither folder exists yet, so the write has to create both, and each must be open to its owner
  // alone.
  const fs::path file = root / "new" / "deeper" / "value.txt";
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  ASSERT_TRUE(WriteFileAtomically(file, "second"));
  EXPECT_EQ(ReadFile(file), "second");
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_EQ(Mode(root / "new"), 0700u);
  EXPECT_EQ(Mode(root / "new" / "deeper"), 0700u);
  // No temporary file is left beside it.
  int count = 0;
  // Each regular file adds one, so the result is 1 only if the two writes left a single file.
  for (const auto& entry : fs::directory_iterator(file.parent_path())) count += entry.is_regular_file();
  EXPECT_EQ(count, 1);
  // A file where a folder should be: a clear reason, nothing written.
  std::ofstream(root / "blocker") << "x";
  const FileResult blocked = WriteFileAtomically(root / "blocker" / "inner.txt", "x");
  EXPECT_FALSE(blocked);
  // The reason has to name the path in the way, so that the message alone shows where to look.
  EXPECT_NE(blocked.error.find("blocker"), std::string::npos);
  // A missing file reads as an empty optional, which is distinct from a file with no content.
  EXPECT_FALSE(ReadFile(root / "missing"));
}

TEST_F(Storage, HomeFolderIsChosenAndCheckedOnce) {
  ASSERT_TRUE(Paths::UseHome(root / "home"));
  EXPECT_EQ(Paths::Home(), root / "home");
  EXPECT_EQ(Mode(root / "home"), 0700u);
  EXPECT_EQ(Paths::PersistentData(), root / "home" / "data");
  SettingsStore::Shared().SetText("LobbyCharacter", "012");
  // A second store on the same path sees the value at once, so setting it must have written the
  // file.
  EXPECT_EQ(SettingsStore(root / "home" / "settings.json").GetText("LobbyCharacter"), "012");
  EXPECT_EQ(Mode(root / "home" / "settings.json"), 0600u);
  std::ofstream(root / "file") << "x";
  // A folder cannot be made beneath a regular file, so this home must be turned down. The reason
  // has to fit on one line and name the file.
  const FileResult bad = Paths::UseHome(root / "file" / "home");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error.find('\n'), std::string::npos);
  EXPECT_NE(bad.error.find((root / "file").string()), std::string::npos);
  EXPECT_EQ(Paths::Home(), root / "home");  // the good one stays

  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(Paths::DefaultHome(), fs::path("/xdg/data/korvex"));
  unsetenv("XDG_DATA_HOME");
  // Without the variable the default falls back to a path under HOME.
  EXPECT_EQ(Paths::DefaultHome(), fs::path(getenv("HOME")) / ".local/share/korvex");
}

TEST_F(Storage, SettingsKeepTypedValuesAcrossRunsPrivately) {
  const fs::path file = root / "settings.json";
  {
    SettingsStore store(file);
    EXPECT_FALSE(store.Has("_frameRate"));
    EXPECT_EQ(store.GetInt("_frameRate", 30), 30);
    store.SetInt("_frameRate", 60);
    store.SetFloat("bgmVol", 0.3f);
    store.SetText("LobbyCharacter", "045");
    store.SetText("KEY_PLAYFABID_T1", "guest-id");
    store.SetInt("gone", 1);
    store.Delete("gone");
  }
  EXPECT_EQ(Mode(file), 0600u);
  SettingsStore store(file);  // a new run reads what the last one wrote
  EXPECT_EQ(store.GetInt("_frameRate"), 60);
  EXPECT_EQ(store.GetFloat("bgmVol"), 0.3f);
  EXPECT_EQ(store.GetText("LobbyCharacter"), "045");
  EXPECT_FALSE(store.Has("gone"));
  // Another kind under a key reads as absent.
  EXPECT_EQ(store.GetInt("bgmVol", -1), -1);
  // Values are not converted between kinds: the whole number 60 is not handed out as a float or as
  // text, and the caller's default comes back instead.
  EXPECT_EQ(store.GetFloat("_frameRate", -1), -1);
  EXPECT_EQ(store.GetText("_frameRate", "none"), "none");
  store.DeleteAll();
  // Reload reads the file again, so the key stays away only if DeleteAll also reached the disk.
  store.Reload();
  EXPECT_FALSE(store.Has("_frameRate"));
}

TEST_F(Storage, DamagedSettingsAreSetAsideAndDefaultsUsed) {
  const fs::path file = root / "settings.json";
  // Three kinds of damage: an object cut short, valid JSON that is not an object, and bytes that
  // are no JSON at all.
  for (const char* damage : {"{\"_frameRate\": 6", "[1, 2]", "\x01\x02garbage"}) {
    // The unnamed stream closes at the end of the statement, so the content is on disk before the
    // store opens the file.
    std::ofstream(file, std::ios::trunc) << damage;
    LogCapture log;
    SettingsStore store(file);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << damage;
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_EQ(store.GetInt("_frameRate", 30), 30);
    EXPECT_FALSE(fs::exists(file));
    store.SetInt("_frameRate", 45);  // and the store goes on working
    EXPECT_EQ(SettingsStore(file).GetInt("_frameRate"), 45);
    // Removes the good file just written, so the next round starts without it.
    fs::remove(file);
  }
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(root)) {
    aside += entry.path().filename().string().starts_with("settings.json.damaged-");
  }
  // A lower bound only, so the test does not depend on how the names go on after the prefix.
  EXPECT_GE(aside, 1);
}

// A file cut short or overwritten in part keeps the values that stand whole before the damage (the guest
// account's id is its only way in) and writes them back at once; a value cut short, or one inside another, is not
// taken.
TEST_F(Storage, DamagedSettingsKeepTheValuesStillReadable) {
  const fs::path file = root / "settings.json";
  // The text breaks off after "6", which could have been the start of 60, so that value counts as
  // lost and the default 30 is used. The escaped quotes in the id must come back as plain quotes.
  std::ofstream(file, std::ios::trunc) << "{\n \"KEY_PLAYFABID_K0RVX\": \"guest-\\\"7\\\"-id\",\n "
                                          "\"KEY_AUTH_TYPE_K0RVX\": 1,\n \"nested\": {\"inner\": 2},"
                                          "\n \"_sound\": true,\n \"_frameRate\": 6";
  LogCapture log;
  {
    SettingsStore store(file);
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_EQ(store.GetText("KEY_PLAYFABID_K0RVX"), "guest-\"7\"-id");
    EXPECT_EQ(store.GetInt("KEY_AUTH_TYPE_K0RVX", 0), 1);
    EXPECT_TRUE(store.Has("_sound"));
    // A key inside another object must not surface as a setting of its own, and the object around
    // it is not kept either.
    EXPECT_FALSE(store.Has("inner"));
    EXPECT_FALSE(store.Has("nested"));
    EXPECT_EQ(store.GetInt("_frameRate", 30), 30);
  }
  // Written back: a start that changes nothing still finds the id.
  EXPECT_EQ(SettingsStore(file).GetText("KEY_PLAYFABID_K0RVX"), "guest-\"7\"-id");
}

TEST_F(Storage, SaveStoreEncodesWithThePasswordAndStaysInItsFolder) {
  std::string password = "from-the-settings";
  // The store asks for the password through this function, which reads the variable by reference,
  // so the changes below take effect without a new store.
  SaveStore saves(root / "data", [&] { return password; });
  // A key with the data folder's path in front means the same save as the bare key.
  const std::string prefixed = (root / "data").string() + "/UserSessionCache";
  EXPECT_FALSE(saves.Has("UserSessionCache"));
  ASSERT_TRUE(saves.Save(prefixed, R"({"token":"secret-value"})", SaveEncoding::Encoded));
  EXPECT_TRUE(saves.Has("UserSessionCache"));  // the plain key finds what the prefixed key saved
  EXPECT_EQ(saves.Load("UserSessionCache"), R"({"token":"secret-value"})");
  const std::optional<std::string> raw = ReadFile(saves.FileFor("UserSessionCache"));
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->find("secret-value"), std::string::npos);
  EXPECT_EQ(Mode(saves.FileFor("UserSessionCache")), 0600u);

  {
    LogCapture log;
    password = "another";
    EXPECT_FALSE(saves.Load("UserSessionCache"));
    password = "from-the-settings";
    std::string changed = *raw;
    // Flips one bit in the last byte. Under the right password the save must still be refused as a
    // whole, which adds the second warning after the one for the wrong password.
    changed.back() ^= 1;
    ASSERT_TRUE(WriteFileAtomically(saves.FileFor("UserSessionCache"), changed));
    EXPECT_FALSE(saves.Load("UserSessionCache"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // With no password an encoded save fails and logs an error.
    password.clear();
    EXPECT_FALSE(saves.Save("x", "y", SaveEncoding::Encoded));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }

  ASSERT_TRUE(saves.Save("../../escape", "plain"));
  EXPECT_EQ(saves.Load("../../escape"), "plain");
  // A key that looks like a path becomes a file name directly in the data folder, so it cannot
  // climb out.
  EXPECT_EQ(saves.FileFor("../../escape").parent_path(), root / "data");
  EXPECT_FALSE(fs::exists(root.parent_path() / "escape"));
  saves.Delete("../../escape");
  EXPECT_FALSE(saves.Has("../../escape"));
  // If a slash were written as %2F while a percent sign was left alone, these two keys would share
  // one file and overwrite each other.
  EXPECT_NE(saves.FileFor("a/b"), saves.FileFor("a%2Fb"));
}

// Builds an archive in memory; a name ending in "->" becomes a link to the rest of its text.
std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries, bool linkLast = false) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Closing the archive gives up its hold on the source. This extra reference keeps the buffer
  // alive until the bytes are copied out, and zip_source_free below releases it.
  zip_source_keep(target);
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& [name, content] = entries[i];
    // The last argument leaves the bytes with the caller. libzip reads them when the archive is
    // closed, so "entries" has to live until then.
    zip_source_t* data = zip_source_buffer(zip, content.data(), content.size(), 0);
    const zip_int64_t index = zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (linkLast && i + 1 == entries.size()) {
      // The upper 16 bits of the attributes carry the Unix mode, and S_IFLNK there marks the entry
      // as a link. Its content is then the path it points to.
      zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
  }
  zip_close(zip);
  zip_source_open(target);
  // The position at the end gives the size; the second seek goes back so that the read starts at
  // the first byte.
  zip_source_seek(target, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(target);
  zip_source_seek(target, 0, SEEK_SET);
  std::string bytes(static_cast<size_t>(size), '\0');
  zip_source_read(target, bytes.data(), static_cast<zip_uint64_t>(size));
  zip_source_close(target);
  zip_source_free(target);
  return bytes;
}

// An encoded save that an earlier build wrote (salt 00..0f, nonce 64..6f) still reads under its password.
TEST_F(Storage, SaveStoreReadsAnEncodedSaveWrittenBefore) {
  std::string password = "from-the-settings";
  SaveStore saves(root / "data", [&] { return password; });
  const std::string stored =
      "000102030405060708090a0b0c0d0e0f6465666768696a6b6c6d6e6f89e682625bd63d1cc15d88988cf3657a3ac33bbf4044193701c0"
      "ff710b4fde4df239fe5a9d15368784";
  // The file is this eight-letter mark followed by the raw bytes: 16 of salt, 12 of nonce, then
  // the rest. Changing that layout or the key derivation would make saves already on a device
  // unreadable, which this test would show.
  std::string file = "KVXSAVE1";
  // Two hex digits make one byte, so "0f" becomes 15.
  for (size_t i = 0; i < stored.size(); i += 2) file += static_cast<char>(std::stoi(stored.substr(i, 2), nullptr, 16));
  ASSERT_TRUE(WriteFileAtomically(saves.FileFor("UserSessionCache"), file));
  EXPECT_EQ(saves.Load("UserSessionCache"), R"({"token":"stored-before"})");
  LogCapture log;
  password = "another";
  EXPECT_FALSE(saves.Load("UserSessionCache"));
}

TEST_F(Storage, ZipListsReadsAndUnpacks) {
  const std::string bytes = MakeZip({{"CharacterStatic.json", "[1,2,3]"}, {"nested/Gear.json", "{}"}});
  std::ofstream(root / "10002.zip", std::ios::binary) << bytes;
  std::string error;
  auto zip = ZipReader::Open(root / "10002.zip", &error);
  ASSERT_TRUE(zip) << error;
  ASSERT_EQ(zip->Entries().size(), 2u);
  EXPECT_EQ(zip->Entries()[0].name, "CharacterStatic.json");
  // The size is that of the unpacked content: "[1,2,3]" has seven characters.
  EXPECT_EQ(zip->Entries()[0].size, 7u);
  EXPECT_EQ(zip->Read("CharacterStatic.json"), "[1,2,3]");
  EXPECT_FALSE(zip->Read("Missing.json"));
  ASSERT_TRUE(zip->ExtractTo(root / "SD" / "10002"));
  EXPECT_EQ(ReadFile(root / "SD" / "10002" / "nested" / "Gear.json"), "{}");

  EXPECT_FALSE(ZipReader::FromBytes("not a zip", &error));
  EXPECT_FALSE(error.empty());
  // The error text is optional, so a caller who needs no reason can leave it out.
  EXPECT_FALSE(ZipReader::Open(root / "absent.zip"));
}

TEST_F(Storage, ZipEntriesThatLeaveTheFolderAreRefused) {
  // The ways out tried here are a step up, one hidden behind a folder, an absolute path, a
  // backslash and a drive prefix.
  for (const char* name : {"../evil.json", "a/../../evil.json", "/tmp/evil.json", "..\\evil.json", "C:evil.json"}) {
    auto zip = ZipReader::FromBytes(MakeZip({{"good.json", "1"}, {name, "2"}}));
    ASSERT_TRUE(zip) << name;
    const FileResult result = zip->ExtractTo(root / "out");
    EXPECT_FALSE(result) << name;
    EXPECT_NE(result.error.find("refused"), std::string::npos);
    // good.json comes first in the archive, so its absence shows that the names are checked before
    // anything is written.
    EXPECT_FALSE(fs::exists(root / "out" / "good.json")) << "nothing is unpacked from a refused archive";
  }
  // The entry's name is harmless here; it is refused for being a link, whose target lies outside
  // the folder.
  auto link = ZipReader::FromBytes(MakeZip({{"good.json", "1"}, {"link", "/etc/passwd"}}, true));
  ASSERT_TRUE(link);
  EXPECT_TRUE(link->Entries()[1].isLink);
  EXPECT_FALSE(link->ExtractTo(root / "out"));
  // This is where "../evil.json" would have landed when unpacked into "out".
  EXPECT_FALSE(fs::exists(root / "evil.json"));
  // Two dots within a name are no step up, so the check has to look at whole path parts.
  EXPECT_TRUE(ZipReader::IsSafeEntryName("a/b..c/d.json"));
}

}  // namespace
}  // namespace engine
