/*
 * Caches parsed figures by address for one catalogue version, and installs itself as the loader
 * that SkeletonAnimation uses for authored addresses. A figure enters the cache only after its
 * text has parsed and any atlas it names has loaded, so a failed load is tried again on the next
 * request.
 */
#include "platform/skeleton/SkeletonAssets.h"

#include <map>

#include "platform/assets/Assets.h"
#include "platform/assets/AtlasAsset.h"
#include "platform/base/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"

namespace engine {
namespace {

struct Cache {
  std::string catalogue;
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> figures;
};

Cache& Loaded() {
  static Cache cache;
  return cache;
}

// Figures that templates name by address find their data here.
[[maybe_unused]] const bool kInstalled = [] {
  SkeletonAnimation::SetDataLoader([](const std::string& address) { return LoadSkeletonAsset(address); });
  return true;
}();

}  // namespace

std::shared_ptr<const SkeletonData> LoadSkeletonAsset(std::string_view address) {
  Cache& cache = Loaded();
  const std::string& version = Assets::Main().GetCatalogue().version;
  // A new catalogue version empties the cache. Figures still on show keep their old data through
  // their own shared pointers.
  if (cache.catalogue != version) {
    cache.figures.clear();
    cache.catalogue = version;
  }
  if (auto found = cache.figures.find(address); found != cache.figures.end()) return found->second;
  const CatalogueEntry* entry = Assets::Main().Find(address);
  std::optional<std::string> text = entry && entry->kind == "skeleton" ? Assets::Main().Read(address) : std::nullopt;
  if (!text) {
    Log::Warning("no figure at " + std::string(address));
    return nullptr;
  }
  std::shared_ptr<SkeletonData> data;
  try {
    data = SkeletonData::Parse(*text);
  } catch (const std::exception& error) {
    Log::Error("figure " + std::string(address) + ": " + error.what());
    return nullptr;
  }
  if (!data->AtlasAddress().empty()) {
    std::shared_ptr<const Atlas> atlas = LoadAtlasAsset(data->AtlasAddress());
    if (!atlas) return nullptr;
    data->SetAtlas(std::move(atlas));
  }
  cache.figures.emplace(std::string(address), data);
  return data;
}

std::vector<const SkeletonData*> ForgetUnusedSkeletonAssets(const std::map<const SkeletonData*, long>& cachedCopies) {
  std::vector<const SkeletonData*> released;
  std::erase_if(Loaded().figures, [&](const auto& entry) {
    const auto copies = cachedCopies.find(entry.second.get());
    // The 1 is this cache's own copy. With 2 more in cachedCopies, held is 3, so a use count of 4
    // means that something else holds the figure and it stays.
    const long held = 1 + (copies != cachedCopies.end() ? copies->second : 0);
    if (entry.second.use_count() > held) return false;
    // Erasing the entry may destroy the figure, so the returned pointer serves to identify it and
    // must not be relied on for access.
    released.push_back(entry.second.get());
    return true;
  });
  return released;
}

}  // namespace engine
