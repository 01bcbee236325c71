/*
 * Serves assets by address and keeps downloaded bundles in a cache folder laid over the installed
 * content. Three catalogues take part: the installed one, the adopted one that replaces it, and a
 * fetched one waiting to be adopted. The order is InitializeAsync, CheckForCatalogUpdates,
 * UpdateCatalogs, then DownloadDependenciesAsync, which fills the cache and ends in
 * UseCachedContent, where cached and installed bundles are merged into one catalogue and mounted.
 * Loading is separate from this: it reads what Assets has mounted and shares one counted state per
 * address.
 */
#include "platform/assets/Addressables.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/assets/Assets.h"
#include "platform/async/SharedSource.h"
#include "platform/base/Digest.h"
#include "platform/base/Log.h"
#include "platform/net/Http.h"
#include "platform/reflect/Json.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kAdoptedCatalogue = "catalogue.json";
constexpr const char* kMountFolder = "mount";
constexpr const char* kBundleFolder = "bundles";

// Size and modification time together are a cheap sign that a file has not changed since it was
// hashed. An empty result means it cannot be examined, which IsCached takes as not cached.
std::string Stamp(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error) return {};
  const auto time = fs::last_write_time(file, error);
  if (error) return {};
  return std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
}
}  // namespace

// Shared by the handles of one load. LoadAsset raises the reference count and Release lowers it,
// apart from the shared_ptr's own count.
struct AssetHandle::State {
  std::string address;
  Status status = Status::None;
  std::any result;
  int references = 0;
};

AssetHandle::Status AssetHandle::GetStatus() const {
  return state_ ? state_->status : Status::None;
}

const std::string& AssetHandle::DebugName() const {
  // The method returns a reference, so a handle without a state needs a lasting empty string to
  // refer to.
  static const std::string none;
  return state_ ? state_->address : none;
}

const std::any& AssetHandle::Result() const {
  static const std::any none;
  return state_ ? state_->result : none;
}

int AssetHandle::ReferenceCount() const {
  return state_ ? state_->references : 0;
}

float DownloadOperation::PercentComplete() const {
  // With nothing to fetch there is no ratio to take, so progress jumps from 0 to 1 when the
  // operation is done.
  if (totalBytes_ == 0) return done_ ? 1.0f : 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(downloadedBytes_) / static_cast<double>(totalBytes_)));
}

Addressables& Addressables::Main() {
  static Addressables addressables;
  return addressables;
}

fs::path Addressables::CacheFolder() const {
  return cacheFolder_.empty() ? Paths::Home() / "AssetCache" : cacheFolder_;
}

// Assigns a fresh object over this one, so references obtained from Main stay valid. Handles
// already given out keep their own state alive.
void Addressables::Reset() {
  *this = Addressables();
}

const Catalogue& Addressables::ActiveCatalogue() const {
  return adopted_ ? *adopted_ : installed_;
}

std::vector<std::string> Addressables::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [address, entry] : ActiveCatalogue().entries) keys.push_back(address);
  return keys;
}

Task<void> Addressables::InitializeAsync() {
  if (!initialized_) {
    // Thrown before initialized_ is set, so the call can be repeated once content is mounted.
    if (!Assets::Main().Mounted()) throw std::runtime_error("no content is mounted");
    // Remembered before any cached content is mounted, because UseCachedContent falls back on this
    // folder and catalogue for bundles that are not in the cache.
    installedFolder_ = Assets::Main().Folder();
    installed_ = Assets::Main().GetCatalogue();
    if (auto text = ReadFile(CacheFolder() / kAdoptedCatalogue)) {
      try {
        // Read into a local first, so damaged text leaves adopted_ empty and the installed
        // catalogue stays active.
        Catalogue adopted;
        ReadJson(adopted, *text);
        adopted_ = std::move(adopted);
      } catch (const std::exception& error) {
        Log::Warning(std::string("the cached content catalogue is damaged and set aside: ") + error.what());
      }
    }
    initialized_ = true;
  }
  if (adopted_ && !usingCache_) {
    // At start the cache is mounted only if every adopted bundle is in it; with one missing, the
    // content mounted so far stays until a download completes. This part runs again on later calls
    // as long as the cache is not in use.
    bool complete = true;
    for (const auto& [name, bundle] : adopted_->bundles) complete = complete && IsCached(bundle);
    std::string error;
    if (complete && !UseCachedContent(&error)) Log::Warning("the cached content cannot be read: " + error);
  }
  co_return;
}

Task<std::optional<std::string>> Addressables::Fetch(std::string url, std::string* error) {
  // Turns the completion callback into something to await: the callback hands the finished
  // operation to the source, and the coroutine resumes with it.
  auto done = std::make_shared<TaskSource<std::shared_ptr<const HttpOperation>>>();
  auto operation = HttpClient::Shared().Get(url);
  operation->OnComplete(Detached([done, operation](const HttpOperation&) { done->Complete(operation); }));
  auto finished = co_await WaitFor(done);
  if (finished->succeeded()) co_return finished->body();
  // Failure is reported through the empty result and this text. Without an error from the
  // operation itself, the status is named, as in "HTTP 404".
  if (error) {
    *error = finished->error().empty() ? "HTTP " + std::to_string(finished->status()) + " for " + url
                                       : finished->error() + " (" + url + ")";
  }
  co_return std::nullopt;
}

Task<std::vector<std::string>> Addressables::CheckForCatalogUpdates() {
  if (!initialized_) throw std::runtime_error("the content is not initialised");
  // Without a remote base there is nowhere to ask, which counts as no update and not as a failure.
  if (remoteBase_.empty()) co_return std::vector<std::string>{};
  std::string error;
  auto text = co_await Fetch(remoteBase_ + kAdoptedCatalogue, &error);
  if (!text) throw std::runtime_error("the content catalogue cannot be fetched: " + error);
  Catalogue published;
  try {
    ReadJson(published, *text);
  } catch (const std::exception& problem) {
    throw std::runtime_error(std::string("the published content catalogue is damaged: ") + problem.what());
  }
  const std::string current = adopted_ ? adopted_->version : std::string();
  // A different version counts as newer, whatever its order, and so does a different number of
  // bundles under the same version. With nothing adopted yet, any published catalogue is new.
  const bool newer = !adopted_ || published.version != current || published.bundles.size() != adopted_->bundles.size();
  // The text is kept beside the parsed form so that UpdateCatalogs can store exactly what was
  // published.
  fetchedText_ = std::move(*text);
  fetched_ = std::move(published);
  if (!newer) co_return std::vector<std::string>{};
  co_return std::vector<std::string>{"catalogue"};
}

Task<void> Addressables::UpdateCatalogs(std::vector<std::string> names) {
  // Only whether the list is empty matters; the names themselves are not looked at.
  if (names.empty()) co_return;
  if (!fetched_ || !fetchedText_) throw std::runtime_error("no published catalogue to adopt");
  // Written to disk before anything changes in memory: if it fails, the earlier catalogue stays
  // adopted and the fetched one can be tried again.
  if (auto written = WriteFileAtomically(CacheFolder() / kAdoptedCatalogue, *fetchedText_); !written) {
    throw std::runtime_error(written.error);
  }
  adopted_ = std::move(fetched_);
  // A moved-from optional still holds a value, so without the reset a second call would pass the
  // check above and adopt an emptied catalogue.
  fetched_.reset();
  fetchedText_.reset();
  // What is mounted still belongs to the earlier catalogue; it stays mounted until
  // UseCachedContent runs for the new one.
  usingCache_ = false;
  co_return;
}

fs::path Addressables::CachedFile(const BundleInfo& bundle) const {
  // Named by digest, so a changed bundle gets a new file beside the old one, and bundles with
  // equal content share one.
  return CacheFolder() / kBundleFolder / (bundle.sha256 + ".zip");
}

// True only for a file whose size and digest match the catalogue. The full read is costly, so a
// success is remembered under the file's stamp.
bool Addressables::IsCached(const BundleInfo& bundle) const {
  if (bundle.sha256.empty()) return false;
  const fs::path file = CachedFile(bundle);
  const std::string stamp = Stamp(file);
  if (stamp.empty()) return false;
  auto known = verified_.find(file.string());
  // Skips the hashing while the stamp is the same; a change of size or time forces a new check.
  if (known != verified_.end() && known->second == stamp) return true;
  auto bytes = ReadFile(file);
  // The size is compared first, so a truncated file is refused without computing its digest.
  if (!bytes || bytes->size() != bundle.size || Sha256Hex(*bytes) != bundle.sha256) return false;
  verified_[file.string()] = stamp;
  return true;
}

std::vector<std::string> Addressables::BundlesOf(const std::string& label) const {
  // A set, because many entries can share a bundle and its size must be counted only once.
  std::set<std::string> names;
  for (const auto& [address, entry] : ActiveCatalogue().entries) {
    if (std::find(entry.labels.begin(), entry.labels.end(), label) != entry.labels.end()) names.insert(entry.bundle);
  }
  return {names.begin(), names.end()};
}

Task<uint64_t> Addressables::GetDownloadSizeAsync(std::string label) {
  if (!initialized_) throw std::runtime_error("the content is not initialised");
  uint64_t bytes = 0;
  if (adopted_) {
    for (const std::string& name : BundlesOf(label)) {
      const BundleInfo* bundle = adopted_->bundles.Find(name);
      // Only what is still missing counts: with bundles of 3 and 5 MB and the first one cached,
      // the answer is 5 MB.
      if (bundle && !IsCached(*bundle)) bytes += bundle->size;
    }
  }
  co_return bytes;
}

std::shared_ptr<DownloadOperation> Addressables::DownloadDependenciesAsync(std::string label) {
  auto operation = std::make_shared<DownloadOperation>();
  std::vector<std::string> missing;
  if (adopted_) {
    for (const std::string& name : BundlesOf(label)) {
      const BundleInfo* bundle = adopted_->bundles.Find(name);
      if (bundle && !IsCached(*bundle)) {
        missing.push_back(name);
        operation->totalBytes_ += bundle->size;
      }
    }
  }
  // The task is not awaited. The caller follows progress through the returned operation, which the
  // coroutine also owns, so dropping it does not end the download.
  static_cast<void>(RunDownload(operation, std::move(missing)));
  return operation;
}

Task<void> Addressables::RunDownload(std::shared_ptr<DownloadOperation> operation, std::vector<std::string> bundles) {
  const Catalogue catalogue = *adopted_;
  for (const std::string& name : bundles) {
    // The pointer is into the coroutine's own copy of the catalogue, so it holds across the await
    // even if UpdateCatalogs replaces adopted_ meanwhile.
    const BundleInfo* bundle = catalogue.bundles.Find(name);
    std::string error;
    auto bytes = co_await Fetch(remoteBase_ + bundle->file, &error);
    if (!bytes) {
      operation->error_ = "the bundle " + name + " cannot be downloaded: " + error;
      break;
    }
    // Checked before writing, so bytes that do not match the catalogue do not reach the cache.
    if (bytes->size() != bundle->size || Sha256Hex(*bytes) != bundle->sha256) {
      operation->error_ = "the bundle " + name + " arrived damaged (" + std::to_string(bytes->size()) + " of " +
                          std::to_string(bundle->size) + " bytes, digest mismatch)";
      break;
    }
    if (auto written = WriteFileAtomically(CachedFile(*bundle), *bytes); !written) {
      operation->error_ = written.error;
      break;
    }
    // Progress moves by whole bundles: with 10 and 30 MB to fetch, it goes from 0 to 0.25 and then
    // to 1. Bundles stored before a failure stay cached, so another attempt asks only for the
    // rest.
    operation->downloadedBytes_ += bundle->size;
  }
  if (operation->error_.empty()) {
    std::string error;
    // Runs even when no bundle was missing, so content that was already cached gets mounted too.
    if (!UseCachedContent(&error)) operation->error_ = error;
  }
  // Set last, on failure as well, so whoever sees it done also finds the error and the mounted
  // content settled.
  operation->done_ = true;
}

// Builds a catalogue of what can be read now and mounts it. For each adopted bundle the cached
// file comes first, then the installed bundle of the same name with its own size and digest; a
// bundle with neither is left out.
bool Addressables::UseCachedContent(std::string* error) {
  if (!adopted_) return true;
  Catalogue mounted;
  mounted.version = adopted_->version;
  std::set<std::string> readable;
  for (const auto& [name, bundle] : adopted_->bundles) {
    BundleInfo info = bundle;
    if (IsCached(bundle)) {
      info.file = CachedFile(bundle).string();
    } else if (const BundleInfo* own = installed_.bundles.Find(name)) {
      info = *own;
      info.file = (installedFolder_ / own->file).string();
    } else {
      continue;
    }
    mounted.bundles[name] = info;
    readable.insert(name);
  }
  for (const auto& [address, entry] : adopted_->entries) {
    // Entries of unreadable bundles are left out, so a lookup finds no such address instead of an
    // entry that cannot be opened.
    if (readable.contains(entry.bundle)) mounted.entries[address] = entry;
  }
  // A folder of its own, because the adopted catalogue lies in the cache folder under the same
  // file name and must not be overwritten by this merged one.
  const fs::path folder = CacheFolder() / kMountFolder;
  if (auto written = WriteFileAtomically(folder / "catalogue.json", ToJson(mounted, true)); !written) {
    if (error) *error = written.error;
    return false;
  }
  if (!Assets::Main().Mount(folder, error)) return false;
  // Set only after a successful mount; a failure before this leaves the flag as it was.
  usingCache_ = true;
  return true;
}

Task<void> Addressables::ClearDependencyCacheAsync(std::vector<std::string> keys) {
  std::set<std::string> bundles;
  for (const std::string& key : keys) {
    // Keys are addresses here, and unknown ones are ignored. Clearing one address removes its
    // whole bundle, and with it the cached data of the other addresses in that bundle.
    if (const CatalogueEntry* entry = ActiveCatalogue().entries.Find(key)) bundles.insert(entry->bundle);
  }
  // An empty list means everything: all bundles of the adopted catalogue.
  if (keys.empty() && adopted_) {
    for (const auto& [name, info] : adopted_->bundles) bundles.insert(name);
  }
  bool removed = false;
  if (adopted_) {
    for (const std::string& name : bundles) {
      const BundleInfo* bundle = adopted_->bundles.Find(name);
      if (!bundle) continue;
      std::error_code ignored;
      // The removal stands on the left of the "or" so that it runs for each bundle; the other way
      // round, the first success would skip the rest.
      removed = fs::remove(CachedFile(*bundle), ignored) || removed;
      verified_.erase(CachedFile(*bundle).string());
    }
  }
  // The content mounted now may read those files: mount it again over what is left (the installed bundles in
  // place of the removed ones), so that the running game never opens a bundle that is gone.
  if (removed && usingCache_) {
    // Cleared first, so that if mounting fails the flag does not claim that the cache is in use.
    usingCache_ = false;
    std::string error;
    if (!UseCachedContent(&error)) Log::Warning("the content cannot be mounted again: " + error);
  }
  co_return;
}

AssetHandle Addressables::LoadAsset(std::string address) {
  AssetHandle handle;
  // A repeated load shares the first result and only raises the count, so each successful load
  // needs its own Release.
  if (auto found = loads_.find(address); found != loads_.end()) {
    handle.state_ = found->second;
    ++handle.state_->references;
    return handle;
  }
  handle.state_ = std::make_shared<AssetHandle::State>();
  handle.state_->address = address;
  try {
    const CatalogueEntry* entry = Assets::Main().Find(address);
    if (!entry) {
      // A folder address: the addresses below it (a set of pictures picked by name).
      std::vector<std::string> below;
      // The slash limits the match to what lies below the folder: "icons" finds "icons/a" but not
      // "icons2/a".
      const std::string prefix = address + "/";
      for (const auto& [key, item] : Assets::Main().GetCatalogue().entries) {
        if (key.rfind(prefix, 0) == 0) below.push_back(key);
      }
      if (below.empty()) throw AddressableError("no asset at \"" + address + "\"", true);
      handle.state_->result = std::move(below);
    } else if (entry->kind == "template") {
      auto made = Template::Find(address);
      if (!made) throw AddressableError("the template \"" + address + "\" cannot be built", false);
      handle.state_->result = made;
    } else if (entry->kind == "svg" || entry->kind == "png" || entry->kind == "sprite") {  // sprite: packed in an atlas
      handle.state_->result = Assets::Main().LoadSprite(address);
    } else {
      auto bytes = Assets::Main().Read(address);
      if (!bytes) throw AddressableError("the asset \"" + address + "\" cannot be read", false);
      handle.state_->result = std::move(*bytes);
    }
    handle.state_->status = AssetHandle::Status::Succeeded;
    handle.state_->references = 1;
    // Only successful loads are recorded, so an address that failed is tried afresh next time.
    loads_[address] = handle.state_;
  } catch (const AddressableError& error) {
    handle.state_->status = AssetHandle::Status::Failed;
    // A handler, when set, replaces the log entry. Either way the caller gets a failed handle
    // back, not an exception; exceptions of other types pass through.
    if (exceptionHandler_) {
      exceptionHandler_(handle, error);
    } else {
      LogException(handle, error);
    }
  }
  return handle;
}

const std::vector<std::string>& Addressables::ResourceProviders() {
  static const std::vector<std::string> providers{"FolderProvider", "TemplateProvider", "SpriteProvider",
                                                  "DataProvider", "SceneProvider"};
  return providers;
}

void Addressables::Release(AssetHandle& handle) {
  if (!handle.state_) return;
  // Moving the state out empties the caller's handle, so releasing the same handle twice lowers
  // the count once.
  auto state = std::move(handle.state_);
  if (state->status != AssetHandle::Status::Succeeded || state->references <= 0) return;
  if (--state->references == 0) {
    // The table may hold a newer load of this address, for instance after a Reset, so the entry is
    // erased only if it is this very state.
    auto found = loads_.find(state->address);
    // The asset goes with the last copy of a handle to it.
    if (found != loads_.end() && found->second == state) loads_.erase(found);
  }
}

void Addressables::LogException(const AssetHandle& handle, const std::exception& error) {
  Log::Error("loading \"" + handle.DebugName() + "\" failed: " + error.what());
}

Task<Scene*> Addressables::LoadSceneAsync(std::string address) {
  // Checked before the loader is asked, so an unknown address gives the same kind of error as a
  // missing asset.
  if (!Assets::Main().Find(address)) throw AddressableError("no scene at \"" + address + "\"", true);
  Scene* scene = co_await SceneLoader::LoadAsync(address);
  co_return scene;
}

Task<void> Addressables::UnloadSceneAsync(Scene* scene) {
  // The handle of a scene that is gone already (unloaded behind the loader's back) cannot be unloaded.
  if (!scene || scene->IsDestroyed()) throw std::runtime_error("the scene to unload is not loaded");
  co_await SceneLoader::UnloadAsync(scene);
}

}  // namespace engine
