// Loading by logical address. The content folder holds `catalogue.json` and the bundles it names; mounting
// it makes every address readable and connects templates to it. A bundle is opened once and kept while
// mounted; what is read is handed out as bytes, and the caller keeps what it makes of them. Mounting also
// names the theme's colours (the "theme" address), serves pictures to interface images, and animator
// controllers and figure data to the animation layer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/Catalogue.h"
#include "platform/async/Task.h"
#include "platform/render/Sprite.h"

namespace engine {

class AnimatorController;
class SkeletonData;
class ZipReader;

// Names the colours of a theme ({"colors": {"accent": "#FFB547", ...}}) for templates to use.
void RegisterThemeColors(const std::string& json);

class Assets {
 public:
  static Assets& Main();

  // Reads the catalogue of a content folder. False, with the reason, when it is missing or damaged.
  bool Mount(const std::filesystem::path& folder, std::string* error = nullptr);
  void Unmount();
  bool Mounted() const { return !folder_.empty(); }
  const std::filesystem::path& Folder() const { return folder_; }
  const Catalogue& GetCatalogue() const { return catalogue_; }

  bool Has(std::string_view address) const;
  const CatalogueEntry* Find(std::string_view address) const;
  // The bytes at an address; nothing when the address is unknown or its bundle cannot be read.
  std::optional<std::string> Read(std::string_view address);

  // A picture at an address (SVG drawn at twice its size, or PNG), made once and kept while mounted, within
  // the cache's budget (`TrimToBudget`). An unknown address gives an empty sprite, and a warning.
  Sprite LoadSprite(std::string_view address);

  // Lets go of the pictures, atlases, controllers and figure data that nothing but these caches holds any
  // more; what anything else holds stays loaded. Returns how many were let go.
  size_t UnloadUnusedAssets();
  // The same in the next frame, when this frame's destroyed objects have let go of theirs.
  Task<size_t> UnloadUnusedAssetsAsync();
  // How many loaded things the caches keep (pictures, atlases aside, controllers, figure data).
  size_t CachedCount() const { return sprites_.size() + controllers_.size() + skeletons_.size(); }

  // The decoded bytes of the pictures and atlas pages the caches keep.
  size_t CachedPictureBytes() const;
  // Pictures shown since the content was mounted stay cached for the next screen that shows them, up to this
  // many decoded bytes (pictures and atlas pages together); what is held beyond it is what screens hold.
  size_t PictureBudget() const { return pictureBudget_; }
  void SetPictureBudget(size_t bytes) { pictureBudget_ = bytes; }
  static constexpr size_t kDefaultPictureBudget = size_t{192} << 20;
  // Over the budget, lets go of the pictures and atlases that nothing but these caches holds, the one asked for
  // longest ago first, until the caches are back under it; when that is not enough, of everything else that
  // nothing holds (figures and their atlases, controllers). Under it, nothing. Returns how many were let go.
  size_t TrimToBudget();

  // Where the packer puts the content of a build: beside the programs, in ../content.
  static std::filesystem::path DefaultFolder();

 private:
  // Pictures are drawn at this many pixels per canvas unit, so they stay sharp on large windows.
  static constexpr float kSvgDensity = 2;
  ZipReader* Bundle(const std::string& name);
  void LoadTheme();
  template <class Data, class Cache>
  std::shared_ptr<const Data> LoadShared(Cache& cache, const std::string& address);
  static glm::vec2 SvgSize(const std::string& svg);

  std::filesystem::path folder_;
  Catalogue catalogue_;
  std::map<std::string, std::unique_ptr<ZipReader>, std::less<>> bundles_;
  // A cached picture, with when it was last asked for (a count of the asks) and, for a sprite of an atlas, the
  // atlas's address.
  struct CachedPicture {
    Sprite sprite;
    uint64_t asked = 0;
    std::string atlas;
  };
  std::map<std::string, CachedPicture, std::less<>> sprites_;
  uint64_t asks_ = 0;
  size_t pictureBudget_ = kDefaultPictureBudget;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
};

}  // namespace engine
