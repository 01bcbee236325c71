/*
 * Packs pictures into page images with one SkylinePacker per page, then uploads the pages as
 * textures and points sprites at them. AtlasBuilder collects entries in Add and does all the work
 * in Build, which places every picture before it creates any texture, because a page's final
 * height is known only then. The finished Atlas is just a lookup from name to sprite.
 */
#include "platform/render/Atlas.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/render/SkylinePacker.h"
#include "platform/render/Texture.h"

namespace engine {

Sprite Atlas::Find(const std::string& name) const {
  const auto found = sprites_.find(name);
  return found == sprites_.end() ? Sprite{} : found->second;
}

std::shared_ptr<Atlas> Atlas::FromPages(std::vector<std::shared_ptr<Texture>> pages,
                                        std::map<std::string, Sprite> sprites) {
  auto atlas = std::make_shared<Atlas>();
  atlas->pages_ = std::move(pages);
  atlas->sprites_ = std::move(sprites);
  return atlas;
}

AtlasBuilder::AtlasBuilder(int pageSize, int padding) : pageSize_(pageSize), padding_(padding) {}

void AtlasBuilder::Add(std::string name, Image image, glm::vec2 pivot, Insets border) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }),
                 entries_.end());
  entries_.push_back({std::move(name), std::move(image), pivot, border});
}

std::shared_ptr<Atlas> AtlasBuilder::Build() {
  std::vector<Entry*> order;
  for (Entry& e : entries_) {
    // Padding counts towards the size: with a page of 2048 and padding 2, the longest side allowed
    // is 2046. A throw here comes before anything is packed and leaves the entries in place.
    if (e.image.width + padding_ > pageSize_ || e.image.height + padding_ > pageSize_) {
      throw ImageError(fmt::format("{} ({}x{}) does not fit in an atlas page of {}", e.name, e.image.width,
                                   e.image.height, pageSize_));
    }
    if (!e.image.Empty()) order.push_back(&e);  // an empty picture has nothing to show
  }
  // The longer side decides. The stable sort keeps pictures of equal size in the order they were
  // added, so equal input gives the same order.
  std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
    return std::max(a->image.width, a->image.height) > std::max(b->image.width, b->image.height);
  });
  auto atlas = std::make_shared<Atlas>();
  std::vector<Image> pages;
  std::vector<int> usedHeights;
  std::vector<SkylinePacker> packers;
  struct Placed {
    Entry* entry;
    std::size_t page;
    glm::ivec2 at;
  };
  std::vector<Placed> placed;
  for (Entry* e : order) {
    std::optional<glm::ivec2> at;
    std::size_t page = 0;
    // Earlier pages are tried first, so small pictures fill gaps left there. The loop steps `page`
    // once more after a success, which the decrement below undoes: a hit on page 0 leaves the loop
    // with page 1.
    for (; page < packers.size() && !at; ++page) at = packers[page].Place(e->image.Size());
    if (at) {
      --page;
    } else {
      packers.emplace_back(pageSize_, pageSize_, padding_);
      pages.emplace_back(pageSize_, pageSize_);
      usedHeights.push_back(0);
      page = packers.size() - 1;
      at = packers.back().Place(e->image.Size());
    }
    if (!at) continue;  // cannot happen: the picture fits an empty page
    const glm::ivec2 spot = *at;
    pages[page].Blit(e->image, spot.x, spot.y);
    usedHeights[page] = std::max(usedHeights[page], spot.y + e->image.height + padding_);
    placed.push_back({e, page, spot});
  }
  // A page keeps only the rows it uses, rounded up to a power of two.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // For 300 used rows this gives 512. The last min matters when the page size is not itself a
    // power of two.
    int height = 1;
    while (height < usedHeights[i] && height < pageSize_) height *= 2;
    height = std::min(height, pageSize_);
    if (height < pageSize_) {
      Image cropped(pageSize_, height);
      // Blit clips the unused rows at the bottom. The origin stays top-left, so the spots already
      // recorded remain valid.
      cropped.Blit(pages[i], 0, 0);
      pages[i] = std::move(cropped);
    }
    atlas->pages_.push_back(Texture::Create(std::move(pages[i])));
  }
  for (const Placed& p : placed) {
    Sprite sprite;
    sprite.texture = atlas->pages_[p.page];
    sprite.pixels = {static_cast<float>(p.at.x), static_cast<float>(p.at.y), static_cast<float>(p.entry->image.width),
                     static_cast<float>(p.entry->image.height)};
    sprite.size = {p.entry->image.width, p.entry->image.height};
    sprite.pivot = p.entry->pivot;
    sprite.border = p.entry->border;
    atlas->sprites_[p.entry->name] = sprite;
  }
  // Leaves the builder empty, ready for another set of pictures.
  entries_.clear();
  return atlas;
}

}  // namespace engine
