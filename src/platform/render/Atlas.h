// Many small pictures packed into a few large textures (pages), so that a screen draws in few batches.
// Build one with AtlasBuilder; an Atlas maps names to sprites. Sprites hold their page, so releasing an atlas
// never takes a picture away from whoever still shows it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace engine {

class Texture;

class Atlas {
 public:
  // The sprite of that name, or an empty sprite (false) when the atlas has none.
  Sprite Find(const std::string& name) const;
  bool Contains(const std::string& name) const { return sprites_.count(name) != 0; }
  const std::vector<std::shared_ptr<Texture>>& Pages() const { return pages_; }
  std::size_t Count() const { return sprites_.size(); }
  const std::map<std::string, Sprite>& Sprites() const { return sprites_; }
  // An atlas packed beforehand (by the packer): its pages, and sprites that already point into them.
  static std::shared_ptr<Atlas> FromPages(std::vector<std::shared_ptr<Texture>> pages,
                                          std::map<std::string, Sprite> sprites);

 private:
  friend class AtlasBuilder;
  std::map<std::string, Sprite> sprites_;
  std::vector<std::shared_ptr<Texture>> pages_;
};

class AtlasBuilder {
 public:
  explicit AtlasBuilder(int pageSize = 2048, int padding = 2);
  // Adds a picture; pivot and border go to its sprite. A name given twice keeps the last picture; an empty
  // picture is left out.
  void Add(std::string name, Image image, glm::vec2 pivot = {0.5f, 0.5f}, Insets border = {});
  // Packs everything, largest first, into as many pages as needed. Throws ImageError for a picture larger
  // than a page.
  std::shared_ptr<Atlas> Build();

 private:
  struct Entry {
    std::string name;
    Image image;
    glm::vec2 pivot;
    Insets border;
  };
  int pageSize_, padding_;
  std::vector<Entry> entries_;
};

}  // namespace engine
