/*
 * Packs rectangles by keeping the limit of the used space as a list of segments, sorted from left
 * to right and covering the whole width without gaps. Place searches that list and then rebuilds
 * it. When it finds no room it changes nothing, so a caller can use GrowHeight and ask again.
 */
#include "platform/render/SkylinePacker.h"

#include <algorithm>
#include <limits>

namespace engine {

SkylinePacker::SkylinePacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(std::max(padding, 0)), skyline_{{0, 0, width}} {}

void SkylinePacker::GrowHeight(int height) {
  height_ = std::max(height_, height);
}

std::optional<glm::ivec2> SkylinePacker::Place(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  // Padding is added on the right and below only, and has to fit as well: in a width of 100 with
  // padding 1, a rectangle 100 wide is refused.
  const int w = size.x + padding_, h = size.y + padding_;
  if (w > width_) return std::nullopt;
  int bestIndex = -1, bestY = std::numeric_limits<int>::max(), bestWidth = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < skyline_.size(); ++i) {
    const int x = skyline_[i].x;
    if (x + w > width_) break;
    // The top of the tallest segment under [x, x + w).
    int y = 0, covered = 0;
    for (std::size_t j = i; j < skyline_.size() && covered < w; ++j) {
      y = std::max(y, skyline_[j].y);
      covered = skyline_[j].x + skyline_[j].width - x;
    }
    if (y + h > height_) continue;
    if (y < bestY || (y == bestY && skyline_[i].width < bestWidth)) {
      bestIndex = static_cast<int>(i);
      bestY = y;
      bestWidth = skyline_[i].width;
    }
  }
  if (bestIndex < 0) return std::nullopt;
  const int x = skyline_[static_cast<std::size_t>(bestIndex)].x;
  // The new segment replaces what it covers; a partly covered segment keeps its uncovered right part.
  std::vector<Segment> next;
  next.reserve(skyline_.size() + 1);
  for (std::size_t i = 0; i < static_cast<std::size_t>(bestIndex); ++i) next.push_back(skyline_[i]);
  // Placing 30 by 20, padding included, on a flat skyline 100 wide leaves 0 to 30 at height 20 and
  // 30 to 100 at height 0. Gaps under the new segment are not used again.
  next.push_back({x, bestY + h, w});
  for (std::size_t i = static_cast<std::size_t>(bestIndex); i < skyline_.size(); ++i) {
    const Segment& s = skyline_[i];
    const int right = s.x + s.width;
    if (right <= x + w) continue;
    const int left = std::max(s.x, x + w);
    next.push_back({left, s.y, right - left});
  }
  skyline_ = std::move(next);
  return glm::ivec2{x, bestY};
}

}  // namespace engine
