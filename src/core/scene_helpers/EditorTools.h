// The editor's tooling as the game sees it: editor logs do nothing, the editor-only asset operations
// find nothing, and two folder chores work on any path.
#pragma once

#include <string>
#include <string_view>

class EditorDebug {
 public:
  static void Log(std::string_view message, const void* context = nullptr) { Ignore(message, context); }
  static void LogWarning(std::string_view message, const void* context = nullptr) { Ignore(message, context); }
  static void LogError(std::string_view message, const void* context = nullptr) { Ignore(message, context); }

 private:
  static void Ignore(std::string_view, const void*) {}
};

class ExAssetDatabase {
 public:
  // Editor only: in the game there is no asset to load or create, and nothing is saved.
  template <class T>
  static T* LoadOrCreateAsset(std::string_view fileName) {
    static_cast<void>(fileName);
    return nullptr;
  }
  static bool SaveAsTemplate(const void* object, std::string_view assetPath, std::string_view folderPath) {
    static_cast<void>(object);
    static_cast<void>(assetPath);
    static_cast<void>(folderPath);
    return false;
  }
  // Makes every missing level of the "/"-separated path.
  static void CheckDirectory(const std::string& dir);
  // Deletes each subfolder of the folder with everything in it; files directly inside, and the folder
  // itself, stay.
  static void DeleteFolder(const std::string& folderPath);
};
