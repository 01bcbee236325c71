/*
 * Does the two folder chores with std::filesystem: one builds a path level by level, the other
 * empties a folder of its subfolders. Failures to create or remove a folder go unreported.
 */
#include "core/scene_helpers/EditorTools.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "rules/general/DebugUtils.h"

void ExAssetDatabase::CheckDirectory(const std::string& dir) {
  std::string path;
  size_t start = 0;
  while (start <= dir.size()) {
    const size_t end = dir.find('/', start);
    const std::string level = dir.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The test on start keeps a leading slash: "/a/b" gives "", then "/a", then "/a/b", and the
    // empty first level is skipped.
    path = path.empty() && start == 0 ? level : path + "/" + level;
    std::error_code error;
    if (!path.empty() && !std::filesystem::exists(path, error)) std::filesystem::create_directory(path, error);
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void ExAssetDatabase::DeleteFolder(const std::string& folderPath) {
  std::error_code error;
  if (!std::filesystem::is_directory(folderPath, error)) {
    DebugUtils::Log("Path not exist, no need to delete.");
    return;
  }
  // Collected before anything is deleted, since removing entries during a directory walk leaves it
  // unspecified what the iterator still returns.
  std::vector<std::filesystem::path> folders;
  for (const auto& entry : std::filesystem::directory_iterator(folderPath, error)) {
    if (entry.is_directory(error)) folders.push_back(entry.path());
  }
  for (const auto& folder : folders) {
    DebugUtils::Log(folder.string() + " will be deleted.");
    std::filesystem::remove_all(folder, error);
  }
}
