// Figures by address: the figure data (kind "skeleton") and the atlas it names, loaded once and shared by
// every figure that shows them. Figures made from templates (`skeletonData: <address>`) load through this.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class SkeletonData;

// The figure at an address with its atlas bound, or null (with a warning) when there is none.
std::shared_ptr<const SkeletonData> LoadSkeletonAsset(std::string_view address);

// Lets go of the figures that nothing holds but the caches, and so of the atlases that only they kept;
// `cachedCopies` counts the copies that other caches keep of a figure. Returns the figures let go.
std::vector<const SkeletonData*> ForgetUnusedSkeletonAssets(const std::map<const SkeletonData*, long>& cachedCopies);

}  // namespace engine
