/*
 * Builds an Atlas from a packed JSON description and its page pictures, and keeps it in one static
 * cache keyed by address. A lookup tries the cache, then the game's provider if the catalogue has
 * no such address, and last the content itself. The cache belongs to one catalogue version and is
 * emptied by the first load that sees another. Whether an atlas can be let go is decided by
 * comparing shared_ptr use counts with the references the caches account for, so a copy kept
 * anywhere else makes it count as in use.
 */
#include "platform/assets/AtlasAsset.h"

#include <map>
#include <span>

#include "platform/assets/Assets.h"
#include "platform/assets/AtlasRequests.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/render/Atlas.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

// The vectors take whatever length the JSON gives them, so Read checks for 4, 2 and 2 numbers
// before it indexes them.
struct PackedSprite {
  std::string name;
  int page = 0;
  std::vector<float> pixels;  // x, y, width, height on the page
  std::vector<float> size;    // drawn size
  std::vector<float> pivot;
  DESCRIBE_STRUCT(PackedSprite, name, page, pixels, size, pivot)
};
DEFINE_DESCRIPTION(PackedSprite)

struct PackedAtlas {
  std::vector<std::string> pages;  // addresses of the page pictures
  std::vector<PackedSprite> sprites;
  DESCRIBE_STRUCT(PackedAtlas, pages, sprites)
};
DEFINE_DESCRIPTION(PackedAtlas)

struct Cache {
  std::string catalogue;  // the catalogue version the atlases were loaded from
  // The transparent std::less<> lets find take a string_view without building a string first.
  std::map<std::string, std::shared_ptr<const Atlas>, std::less<>> atlases;
};

Cache& Loaded() {
  static Cache cache;
  return cache;
}

// An atlas goes by the last part of its address ("atlas-pages/CurrencyAtlas" is "CurrencyAtlas").
std::string AtlasName(std::string_view address) {
  // An address without a slash is its own name.
  const size_t slash = address.rfind('/');
  return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

// Asks the game's provider for an atlas the content does not hold; an answer binds it to its address.
std::shared_ptr<const Atlas> RequestMissing(std::string_view address) {
  const std::string key(address);
  const std::string version = Loaded().catalogue;
  // The key and version are captured by value because the answer may come long after this call,
  // when the caller's address view is gone.
  const bool asked = AtlasRequests::Request(AtlasName(address), [key, version](std::shared_ptr<const Atlas> atlas) {
    Cache& cache = Loaded();
    // An answer that comes after the cache has moved to another catalogue version is dropped, so
    // an atlas asked for under the old content does not enter the new cache.
    if (atlas && cache.catalogue == version) cache.atlases[key] = std::move(atlas);
  });
  if (!asked) return nullptr;
  // Finds the atlas only if the provider answered inside the call; a later answer reaches the
  // cache through the callback above, and this call gives null.
  auto found = Loaded().atlases.find(address);
  return found != Loaded().atlases.end() ? found->second : nullptr;
}

std::shared_ptr<const Atlas> Read(std::string_view address) {
  Assets& assets = Assets::Main();
  const CatalogueEntry* entry = assets.Find(address);
  // An entry of any other kind is treated like a missing one and is not read.
  std::optional<std::string> text = entry && entry->kind == "atlas" ? assets.Read(address) : std::nullopt;
  if (!text) {
    Log::Warning("no atlas at " + std::string(address));
    return nullptr;
  }
  PackedAtlas packed;
  try {
    ReadJson(packed, *text);
    std::vector<std::shared_ptr<Texture>> pages;
    for (const std::string& page : packed.pages) {
      std::optional<std::string> bytes = assets.Read(page);
      // Caught below with every other failure here: one missing page or malformed sprite fails the
      // whole atlas, never leaving a partly filled one.
      if (!bytes) throw ImageError("its page " + page + " is missing");
      pages.push_back(Texture::Create(Image::Decode(
          std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()))));
    }
    std::map<std::string, Sprite> sprites;
    for (const PackedSprite& given : packed.sprites) {
      // Pages count from 0: with 2 pages, 0 and 1 pass while -1 and 2 are refused before they can
      // index the vector.
      if (given.page < 0 || given.page >= static_cast<int>(pages.size()) || given.pixels.size() != 4 ||
          given.size.size() != 2 || given.pivot.size() != 2) {
        throw ImageError("sprite " + given.name + " is malformed");
      }
      Sprite sprite;
      // Each sprite shares ownership of its page, which is the reference InUse later counts per
      // sprite.
      sprite.texture = pages[given.page];
      sprite.pixels = {given.pixels[0], given.pixels[1], given.pixels[2], given.pixels[3]};
      sprite.size = {given.size[0], given.size[1]};
      sprite.pivot = {given.pivot[0], given.pivot[1]};
      // When two sprites have the same name, the later one replaces the earlier.
      sprites[given.name] = sprite;
    }
    return Atlas::FromPages(std::move(pages), std::move(sprites));
  } catch (const std::exception& error) {
    Log::Error("atlas " + std::string(address) + ": " + error.what());
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<const Atlas> LoadAtlasAsset(std::string_view address) {
  Cache& cache = Loaded();
  const std::string& version = Assets::Main().GetCatalogue().version;
  // Checked before the lookup, so an atlas cached under an older catalogue is never returned from
  // here.
  if (cache.catalogue != version) {
    cache.atlases.clear();
    cache.catalogue = version;
  }
  if (auto found = cache.atlases.find(address); found != cache.atlases.end()) return found->second;
  if (!Assets::Main().Find(address) && AtlasRequests::HasProvider()) {
    if (auto bound = RequestMissing(address)) return bound;
    // Also reached when the request was refused because this name is already being asked for;
    // returning here spares a warning for an atlas still on its way.
    if (AtlasAwaited(address)) return nullptr;  // it comes later
  }
  // A provider that answered with null leads here too, and Read then logs the warning.
  std::shared_ptr<const Atlas> atlas = Read(address);
  // Only successes are cached, so a failed address is tried again at the next call.
  if (atlas) cache.atlases.emplace(std::string(address), atlas);
  return atlas;
}

Sprite LoadAtlasSprite(std::string_view address, const std::string& name) {
  std::shared_ptr<const Atlas> atlas = LoadAtlasAsset(address);
  return atlas ? atlas->Find(name) : Sprite{};
}

bool AtlasAwaited(std::string_view address) {
  return AtlasRequests::Awaited(AtlasName(address));
}

void ForgetAtlasAssets() {
  Loaded().atlases.clear();
}

namespace {
// Whether anything outside the caches holds the atlas or a sprite of its pages.
bool InUse(const std::shared_ptr<const Atlas>& atlas, const std::map<const Texture*, long>& cachedCopies) {
  // The cache's own pointer is the 1. The atlas is passed by reference because a copy would raise
  // the count and make every atlas look held.
  if (atlas.use_count() > 1) return true;
  for (const auto& page : atlas->Pages()) {
    // The atlas holds each page once, and once more in each of its sprites on it.
    long held = 1 + (cachedCopies.contains(page.get()) ? cachedCopies.at(page.get()) : 0);
    for (const auto& [name, sprite] : atlas->Sprites()) held += sprite.texture == page ? 1 : 0;
    // A page with 3 sprites and 2 cached copies accounts for 1 + 2 + 3 = 6 references; a seventh
    // belongs to someone outside.
    if (page.use_count() > held) return true;
  }
  return false;
}
}  // namespace

std::vector<const Texture*> ForgetUnusedAtlasAssets(const std::map<const Texture*, long>& cachedCopies) {
  std::vector<const Texture*> released;
  auto& atlases = Loaded().atlases;
  for (auto it = atlases.begin(); it != atlases.end();) {
    if (InUse(it->second, cachedCopies)) {
      ++it;
      continue;
    }
    // Collected before the erase, which may destroy the textures: callers should use these
    // pointers only as keys to match their copies, not to reach the texture.
    for (const auto& page : it->second->Pages()) released.push_back(page.get());
    it = atlases.erase(it);
  }
  return released;
}

bool ForgetAtlasAssetIfUnused(std::string_view address, const std::map<const Texture*, long>& cachedCopies) {
  auto& atlases = Loaded().atlases;
  const auto found = atlases.find(address);
  if (found == atlases.end()) return true;
  if (InUse(found->second, cachedCopies)) return false;
  atlases.erase(found);
  return true;
}

size_t LoadedAtlasBytes() {
  size_t bytes = 0;
  for (const auto& [address, atlas] : Loaded().atlases) {
    // Counts 4 bytes a pixel, so a page of 1024 by 1024 adds 4,194,304.
    for (const auto& page : atlas->Pages()) bytes += static_cast<size_t>(page->Size().x) * page->Size().y * 4;
  }
  return bytes;
}

}  // namespace engine
