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

}  // namespace engine
