// Figures by address: the figure data (kind "skeleton") and the atlas it names, loaded once and shared by
// every figure that shows them. Figures made from templates (`skeletonData: <address>`) load through this.
#pragma once

#include <memory>
#include <string_view>

namespace engine {

class SkeletonData;

// The figure at an address with its atlas bound, or null (with a warning) when there is none.
std::shared_ptr<const SkeletonData> LoadSkeletonAsset(std::string_view address);

}  // namespace engine
