// Atlases packed at build time: a description (kind "atlas") naming its pages and where each sprite lies
// in them. Loaded once by address and kept while the content stays mounted; sprites hold their page, so a
// picture stays drawable after the atlas is let go.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace engine {

class Atlas;
class Texture;

// The atlas at an address, or null (with a warning) when there is none or it cannot be read. An atlas that
// the content does not hold is asked of the game's provider (AtlasRequests.h) first.
std::shared_ptr<const Atlas> LoadAtlasAsset(std::string_view address);
// One sprite of an atlas by address and name; an empty sprite when either is missing.
Sprite LoadAtlasSprite(std::string_view address, const std::string& name);
// The atlas at that address was asked of the provider, and its answer has not come yet.
bool AtlasAwaited(std::string_view address);
// Forgets every loaded atlas (the content was unmounted or replaced).
void ForgetAtlasAssets();
// Forgets the atlases that nothing outside the caches holds: neither the atlas nor a sprite of its pages.
// `cachedCopies` counts the copies of each page that other caches keep; the pages of the atlases let go are
// returned, so that those caches drop their copies too.
std::vector<const Texture*> ForgetUnusedAtlasAssets(const std::map<const Texture*, long>& cachedCopies);
// The same for the one atlas at that address: true when it was let go (or was not loaded).
bool ForgetAtlasAssetIfUnused(std::string_view address, const std::map<const Texture*, long>& cachedCopies);
// The decoded bytes of the pages of every loaded atlas.
size_t LoadedAtlasBytes();

}  // namespace engine
