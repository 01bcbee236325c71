// Places rectangles in a fixed-width area by the skyline method: each goes where its top edge ends lowest.
// Used by sprite atlases and by the glyph atlas, which grows its height when full.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class SkylinePacker {
 public:
  SkylinePacker(int width, int height, int padding = 1);

  // The top-left corner for a `size` rectangle (padding kept around it), or nothing when it does not fit.
  std::optional<glm::ivec2> Place(glm::ivec2 size);
  // Makes the area taller; what is placed stays where it is.
  void GrowHeight(int height);
  glm::ivec2 Size() const { return {width_, height_}; }

 private:
  struct Segment {
    int x, y, width;
  };
  int width_, height_, padding_;
  std::vector<Segment> skyline_;
};

}  // namespace engine
