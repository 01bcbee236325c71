#include "platform/assets/Assets.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/AtlasAsset.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/storage/Files.h"
#include "platform/storage/ZipReader.h"
#include "platform/ui/graphics/Image.h"

namespace engine {

namespace {
// Where a picture packed into an atlas lies: the atlas's address and the sprite's name.
struct PackedPicture {
  std::string atlas;
  std::string name;
  DESCRIBE_STRUCT(PackedPicture, atlas, name)
};
DEFINE_DESCRIPTION(PackedPicture)

struct Theme {
  OrderedMap<std::string, std::string> colors;
  DESCRIBE_STRUCT(Theme, colors)
};
DEFINE_DESCRIPTION(Theme)
}  // namespace

Assets& Assets::Main() {
  static Assets assets;
  return assets;
}

bool Assets::Mount(const std::filesystem::path& folder, std::string* error) {
  const auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  const std::filesystem::path file = folder / "catalogue.json";
  std::optional<std::string> text = ReadFile(file);
  if (!text) return fail("no content catalogue at " + file.string() + " (build the content target)");
  Catalogue catalogue;
  try {
    ReadJson(catalogue, *text);
  } catch (const std::exception& problem) {
    return fail("damaged content catalogue " + file.string() + ": " + problem.what());
  }
  Unmount();
  folder_ = folder;
  catalogue_ = std::move(catalogue);
  Template::ForgetAll();
  Template::SetSource([this](std::string_view address) -> std::optional<std::string> {
    const CatalogueEntry* entry = Find(address);
    if (!entry || entry->kind != "template") return std::nullopt;
    return Read(address);
  });
  LoadTheme();
  ui::Image::SetSpriteSource([this](std::string_view address) { return LoadSprite(address); });
  // Animation data by address, parsed once and shared by everything that plays it. A figure comes with the
  // atlas it names bound, or its parts would have no picture and it would not be drawn.
  Animator::SetControllerLoader([this](const std::string& address) -> std::shared_ptr<const AnimatorController> {
    return LoadShared<AnimatorController>(controllers_, address);
  });
  SkeletonAnimation::SetDataLoader([this](const std::string& address) -> std::shared_ptr<const SkeletonData> {
    if (auto found = skeletons_.find(address); found != skeletons_.end()) return found->second;
    return skeletons_[address] = LoadSkeletonAsset(address);
  });
  return true;
}

template <class Data, class Cache>
std::shared_ptr<const Data> Assets::LoadShared(Cache& cache, const std::string& address) {
  if (auto found = cache.find(address); found != cache.end()) return found->second;
  std::shared_ptr<const Data> data;
  if (auto text = Read(address)) {
    try {
      data = Data::Parse(*text);
    } catch (const std::exception& error) {
      Log::Error(address + ": " + error.what());
    }
  } else {
    Log::Error("no data at " + address);
  }
  cache[address] = data;
  return data;
}

void Assets::LoadTheme() {
  if (auto text = Read("theme")) RegisterThemeColors(*text);
}

void RegisterThemeColors(const std::string& json) {
  Theme theme;
  try {
    ReadJson(theme, json);
  } catch (const std::exception& error) {
    Log::Error(std::string("theme: ") + error.what());
    return;
  }
  for (const auto& [name, value] : theme.colors) {
    std::array<float, 4> rgba{};
    if (ParseColor(value, rgba.data())) {
      NamedColors()[name] = rgba;
    } else {
      Log::Error("theme: " + name + " is no colour: " + value);
    }
  }
}

Sprite Assets::LoadSprite(std::string_view address) {
  const std::string key(address);
  if (auto found = sprites_.find(key); found != sprites_.end()) {
    found->second.asked = ++asks_;
    return found->second.sprite;
  }
  Sprite sprite;
  const CatalogueEntry* entry = Find(address);
  std::optional<std::string> bytes = entry ? Read(address) : std::nullopt;
  if (!bytes) {
    Log::Warning("no picture at " + key);
  } else {
    try {
      const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
      glm::vec2 natural{0, 0};
      Image pixels;
      if (entry->kind == "sprite") {
        // A picture packed into an atlas when the content was made.
        const auto where = FromJson<PackedPicture>(*bytes);
        sprite = LoadAtlasSprite(where.atlas, where.name);
        // An atlas that the game's provider has yet to answer: the next look-up may find the picture.
        if (!sprite && AtlasAwaited(where.atlas)) return sprite;
        if (!sprite) Log::Warning("no picture " + where.name + " in the atlas of " + key);
        sprites_[key] = CachedPicture{sprite, ++asks_, where.atlas};
        return sprite;
      }
      if (entry->kind == "svg") {
        natural = SvgSize(*bytes);
        pixels = Image::FromSvg(data, glm::ivec2(natural * kSvgDensity));
      } else {
        pixels = Image::Decode(data);
        natural = glm::vec2(pixels.Size());
      }
      sprite = Sprite::Whole(Texture::Create(std::move(pixels)));
      sprite.size = natural;
    } catch (const std::exception& error) {
      Log::Error("picture " + key + ": " + error.what());
    }
  }
  sprites_[key] = CachedPicture{sprite, ++asks_, {}};
  return sprite;
}

glm::vec2 Assets::SvgSize(const std::string& svg) {
  // The root's width and height attributes, else its view box; 64 x 64 when it names neither.
  const auto attribute = [&](const std::string& name) -> float {
    const size_t root = svg.find("<svg");
    if (root == std::string::npos) return 0;
    const size_t end = svg.find('>', root);
    size_t at = svg.find(" " + name + "=", root);
    if (at == std::string::npos || at > end) return 0;
    at += name.size() + 3;
    return std::strtof(svg.c_str() + at, nullptr);
  };
  glm::vec2 size{attribute("width"), attribute("height")};
  if (size.x <= 0 || size.y <= 0) {
    const size_t box = svg.find("viewBox=");
    float x = 0, y = 0, w = 0, h = 0;
    if (box != std::string::npos && std::sscanf(svg.c_str() + box + 9, "%f %f %f %f", &x, &y, &w, &h) == 4) {
      size = {w, h};
    }
  }
  if (size.x <= 0 || size.y <= 0) size = {64, 64};
  return size;
}

size_t Assets::UnloadUnusedAssets() {
  size_t released = std::erase_if(controllers_, [](const auto& entry) { return entry.second.use_count() == 1; });
  // Figures first: a figure keeps its atlas, which can go only once the figure has. The figure cache of
  // the skeleton layer and this one may both hold a figure.
  std::map<const SkeletonData*, long> figureCopies;
  for (const auto& [address, figure] : skeletons_) {
    if (figure) ++figureCopies[figure.get()];
  }
  const std::vector<const SkeletonData*> releasedFigures = ForgetUnusedSkeletonAssets(figureCopies);
  released += releasedFigures.size();
  std::erase_if(skeletons_, [&](const auto& entry) {
    const auto& figure = entry.second;
    if (!figure || figure.use_count() != figureCopies[figure.get()]) return false;
    const bool counted =
        std::find(releasedFigures.begin(), releasedFigures.end(), figure.get()) != releasedFigures.end();
    released += counted ? 0 : 1;
    return true;
  });

  std::map<const Texture*, long> cachedCopies;
  for (const auto& [address, cached] : sprites_) {
    if (cached.sprite.texture) ++cachedCopies[cached.sprite.texture.get()];
  }
  const std::vector<const Texture*> releasedPages = ForgetUnusedAtlasAssets(cachedCopies);
  released += releasedPages.size();
  std::erase_if(sprites_, [&](const auto& entry) {
    const auto& texture = entry.second.sprite.texture;
    if (!texture) return false;
    const bool pageLetGo = std::find(releasedPages.begin(), releasedPages.end(), texture.get()) != releasedPages.end();
    // A whole picture of its own: only the cache's copies hold it.
    const bool unused = pageLetGo || texture.use_count() == cachedCopies[texture.get()];
    released += unused ? 1 : 0;
    return unused;
  });
  return released;
}

namespace {
size_t PixelBytes(const Texture& texture) {
  return static_cast<size_t>(texture.Size().x) * texture.Size().y * 4;
}
}  // namespace

size_t Assets::CachedPictureBytes() const {
  // Whole pictures once each; the pages of atlases are counted with the atlases.
  std::set<const Texture*> whole;
  size_t bytes = 0;
  for (const auto& [address, cached] : sprites_) {
    if (cached.atlas.empty() && cached.sprite.texture && whole.insert(cached.sprite.texture.get()).second) {
      bytes += PixelBytes(*cached.sprite.texture);
    }
  }
  return bytes + LoadedAtlasBytes();
}

size_t Assets::TrimToBudget() {
  size_t bytes = CachedPictureBytes();
  if (bytes <= pictureBudget_) return 0;
  // What can go, one by one: a whole picture (its texture), or an atlas with every cached sprite of it. Each
  // was last asked for when the latest of its entries was.
  struct Candidate {
    uint64_t asked = 0;
    const Texture* texture = nullptr;  // a whole picture, cached at `address`
    std::string address;
    std::string atlas;  // or an atlas
  };
  std::map<const Texture*, Candidate> pictures;
  std::map<std::string, Candidate> atlases;
  std::map<const Texture*, long> cachedCopies;
  for (const auto& [address, cached] : sprites_) {
    const Texture* texture = cached.sprite.texture.get();
    if (!texture) continue;
    ++cachedCopies[texture];
    Candidate& candidate = cached.atlas.empty() ? pictures[texture] : atlases[cached.atlas];
    candidate.asked = std::max(candidate.asked, cached.asked);
    if (cached.atlas.empty()) {
      candidate.texture = texture;
      candidate.address = address;
    } else {
      candidate.atlas = cached.atlas;
    }
  }
  std::vector<Candidate> oldestFirst;
  for (auto& [texture, candidate] : pictures) oldestFirst.push_back(std::move(candidate));
  for (auto& [atlas, candidate] : atlases) oldestFirst.push_back(std::move(candidate));
  std::sort(oldestFirst.begin(), oldestFirst.end(),
            [](const Candidate& a, const Candidate& b) { return a.asked < b.asked; });

  size_t released = 0;
  for (const Candidate& candidate : oldestFirst) {
    if (bytes <= pictureBudget_) break;
    if (candidate.texture) {
      // Held by nothing but the cache's own copies.
      const auto entry = sprites_.find(candidate.address);
      if (entry == sprites_.end() || entry->second.sprite.texture.use_count() != cachedCopies[candidate.texture]) {
        continue;
      }
      bytes -= PixelBytes(*candidate.texture);
      released += std::erase_if(
          sprites_, [&](const auto& cached) { return cached.second.sprite.texture.get() == candidate.texture; });
      continue;
    }
    const size_t atlasBytes = LoadedAtlasBytes();
    if (!ForgetAtlasAssetIfUnused(candidate.atlas, cachedCopies)) continue;
    bytes -= std::min(bytes, atlasBytes - LoadedAtlasBytes());
    released += 1;
    std::erase_if(sprites_, [&](const auto& cached) { return cached.second.atlas == candidate.atlas; });
  }
  if (bytes > pictureBudget_) released += UnloadUnusedAssets();
  return released;
}

Task<size_t> Assets::UnloadUnusedAssetsAsync() {
  co_await NextFrame();
  co_return UnloadUnusedAssets();
}

void Assets::Unmount() {
  bundles_.clear();
  sprites_.clear();
  controllers_.clear();
  skeletons_.clear();
  // The figures and atlases that nothing shows any more go too, figures first (each keeps its atlas); what a
  // figure or picture on screen holds stays, and a mount of the same content finds it again.
  ForgetUnusedSkeletonAssets({});
  ForgetUnusedAtlasAssets({});
  catalogue_ = Catalogue();
  folder_.clear();
}

const CatalogueEntry* Assets::Find(std::string_view address) const {
  return catalogue_.entries.Find(std::string(address));
}

bool Assets::Has(std::string_view address) const {
  return Find(address) != nullptr;
}

ZipReader* Assets::Bundle(const std::string& name) {
  if (auto found = bundles_.find(name); found != bundles_.end()) return found->second.get();
  const BundleInfo* info = catalogue_.bundles.Find(name);
  if (!info) return nullptr;
  std::string error;
  auto reader = ZipReader::Open(folder_ / info->file, &error);
  if (!reader) {
    Log::Error("bundle " + name + ": " + error);
    return nullptr;
  }
  return bundles_.emplace(name, std::move(reader)).first->second.get();
}

std::optional<std::string> Assets::Read(std::string_view address) {
  const CatalogueEntry* entry = Find(address);
  if (!entry) return std::nullopt;
  ZipReader* bundle = Bundle(entry->bundle);
  if (!bundle) return std::nullopt;
  return bundle->Read(entry->entry);
}

std::filesystem::path Assets::DefaultFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "content";
  return program.parent_path().parent_path() / "content";
}

}  // namespace engine
