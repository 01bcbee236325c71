// Content that comes from a content-delivery endpoint: the published catalogue, downloads of the bundles a
// label needs (with progress, each checked against its SHA-256), a bundle cache in the home folder, and
// counted load handles. The installed content (the build's content folder) is always there; once the
// published catalogue is adopted and its bundles are cached, the game reads the cached bundles instead, and
// what is not cached falls back to the installed copy of the same bundle.
//
//   co_await Addressables::Main().InitializeAsync();
//   auto names = co_await Addressables::Main().CheckForCatalogUpdates();
//   if (!names.empty()) co_await Addressables::Main().UpdateCatalogs(names);
//   uint64_t bytes = co_await Addressables::Main().GetDownloadSizeAsync("predownload");
//   auto download = Addressables::Main().DownloadDependenciesAsync("predownload");  // poll download->Progress()
//
//   AssetHandle handle = Addressables::Main().LoadAsset(address);   // counted; Release() drops it
#pragma once

#include <any>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Catalogue.h"
#include "platform/async/Task.h"

namespace engine {

class Scene;

// A failed load. `invalidKey`: the address is in no catalogue.
class AddressableError : public std::runtime_error {
 public:
  AddressableError(const std::string& what, bool invalidKey) : std::runtime_error(what), invalidKey_(invalidKey) {}
  bool InvalidKey() const { return invalidKey_; }

 private:
  bool invalidKey_;
};

// One counted load of an address. Copies share the load; the asset stays while any handle that was not
// released refers to it.
class AssetHandle {
 public:
  enum class Status { None, Succeeded, Failed };

  AssetHandle() = default;
  bool IsValid() const { return state_ != nullptr; }
  Status GetStatus() const;
  const std::string& DebugName() const;
  // The loaded asset: a template (std::shared_ptr<const Template>), a picture (Sprite), the text of the entry,
  // or for a folder address the addresses below it (std::vector<std::string>).
  const std::any& Result() const;
  template <class T>
  const T* ResultAs() const {
    return IsValid() ? std::any_cast<T>(&Result()) : nullptr;
  }
  // How many handles of this address are not released.
  int ReferenceCount() const;

 private:
  friend class Addressables;
  struct State;
  std::shared_ptr<State> state_;
};

// A download of every bundle a label needs; the frame loop moves it on.
class DownloadOperation {
 public:
  bool IsDone() const { return done_; }
  bool Failed() const { return done_ && !error_.empty(); }
  const std::string& Error() const { return error_; }
  // The completed share of the bytes, 0 to 1 (1 when there was nothing to download).
  float PercentComplete() const;

 private:
  friend class Addressables;
  bool done_ = false;
  std::string error_;
  uint64_t totalBytes_ = 0;
  uint64_t downloadedBytes_ = 0;
};

class Addressables {
 public:
  static Addressables& Main();

  // The published content's base address (ends with "/"): "<base>catalogue.json" and "<base><bundle file>".
  void SetRemote(std::string baseUrl) { remoteBase_ = std::move(baseUrl); }
  const std::string& Remote() const { return remoteBase_; }
  // The bundle cache (default: <home>/AssetCache).
  void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  std::filesystem::path CacheFolder() const;

  // Reads the installed catalogue (the one mounted now) and the catalogue last adopted, and reads the cached
  // bundles when every one of them is there. Throws when nothing is mounted.
  Task<void> InitializeAsync();

  // The catalogues that have a newer version at the endpoint ("catalogue" or none). Throws when the
  // published catalogue cannot be fetched or read.
  Task<std::vector<std::string>> CheckForCatalogUpdates();
  // Adopts the published catalogue fetched by the check. Throws when there is none to adopt.
  Task<void> UpdateCatalogs(std::vector<std::string> names);

  // Bytes still to download for the bundles that the label's entries live in.
  Task<uint64_t> GetDownloadSizeAsync(std::string label);
  // Downloads those bundles one after the other, checks each and keeps it in the cache; once all are there
  // the game reads them. A damaged or cut-off bundle fails the operation and is not kept.
  std::shared_ptr<DownloadOperation> DownloadDependenciesAsync(std::string label);
  // Removes the cached bundles of these addresses (every cached bundle when empty).
  Task<void> ClearDependencyCacheAsync(std::vector<std::string> keys);
  // Every address of the catalogue in use.
  std::vector<std::string> Keys() const;
  // The catalogue in use: the adopted one, else the installed one.
  const Catalogue& ActiveCatalogue() const;
  bool UsingCachedContent() const { return usingCache_; }

  // Counted loads. A failed load gives a handle with the status Failed and reports the error to the
  // exception handler.
  AssetHandle LoadAsset(std::string address);
  void Release(AssetHandle& handle);
  size_t LoadedCount() const { return loads_.size(); }
  // The ids of the providers that loads go through, in the order a load tries them: a folder of pictures, a
  // template, a picture, data, and a scene.
  static const std::vector<std::string>& ResourceProviders();
  // An addressable scene: its content is a template.
  Task<Scene*> LoadSceneAsync(std::string address);
  Task<void> UnloadSceneAsync(Scene* scene);

  using ExceptionHandler = std::function<void(const AssetHandle& handle, const std::exception& error)>;
  // Installs the handler of load errors (none: errors are only logged by the default).
  void SetExceptionHandler(ExceptionHandler handler) { exceptionHandler_ = std::move(handler); }
  // The default error logging.
  static void LogException(const AssetHandle& handle, const std::exception& error);

  // Forgets everything (tests, a new run).
  void Reset();

 private:
  struct Load;
  std::filesystem::path CachedFile(const BundleInfo& bundle) const;
  bool IsCached(const BundleInfo& bundle) const;
  std::vector<std::string> BundlesOf(const std::string& label) const;
  // Mounts the adopted catalogue over the cached bundles and the installed ones.
  bool UseCachedContent(std::string* error);
  Task<std::optional<std::string>> Fetch(std::string url, std::string* error);
  Task<void> RunDownload(std::shared_ptr<DownloadOperation> operation, std::vector<std::string> bundles);

  std::string remoteBase_;
  std::filesystem::path cacheFolder_;
  bool initialized_ = false;
  bool usingCache_ = false;
  std::filesystem::path installedFolder_;
  Catalogue installed_;
  std::optional<Catalogue> adopted_;
  std::optional<std::string> fetchedText_;
  std::optional<Catalogue> fetched_;
  mutable std::map<std::string, std::string> verified_;  // cached file -> "size:time" when its digest matched
  std::map<std::string, std::shared_ptr<AssetHandle::State>, std::less<>> loads_;
  ExceptionHandler exceptionHandler_;
};

}  // namespace engine
