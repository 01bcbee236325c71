// A picture that can be drawn. Held by shared_ptr: an atlas, a sprite and a label may all hold the same texture,
// and it lives while any of them draws it. The pixels stay in memory, so a texture survives the loss or
// replacement of the renderer and can be changed in place (the glyph atlas grows this way).
#pragma once

#include <memory>

#include "platform/render/Geometry.h"
#include "platform/render/Image.h"

namespace engine {

class Texture {
 public:
  static std::shared_ptr<Texture> Create(Image pixels);
  explicit Texture(Image pixels);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  glm::ivec2 Size() const { return pixels_.Size(); }
  const Image& Pixels() const { return pixels_; }
  // Copies `part` into the texture at (x, y); it is sent to the screen before the next draw.
  void Write(const Image& part, int x, int y);
  // Replaces all pixels, perhaps at a new size (the texture stays the same object).
  void Replace(Image pixels);
  // The texture's grey copy, made once and kept until the pixels change.
  const std::shared_ptr<Texture>& Grey();
  // A texture whose colour is all white (the glyph atlas): grey needs no copy of it, only grey vertices.
  void MarkColourless() { colourless_ = true; }
  bool Colourless() const { return colourless_; }
  // Counts changes of size: texture coordinates computed from pixel positions must be made again when it moves.
  int SizeGeneration() const { return sizeGeneration_; }

  struct Gpu;
  Gpu* GpuState() { return gpu_.get(); }
  void SetGpuState(std::unique_ptr<Gpu> gpu);
  // The area changed since the last upload; empty when none.
  Rect DirtyArea() const { return dirty_; }
  void MarkUploaded() { dirty_ = {}; }

 private:
  void MarkDirty(const Rect& area);

  Image pixels_;
  Rect dirty_;
  int sizeGeneration_ = 0;
  bool colourless_ = false;
  std::shared_ptr<Texture> grey_;
  std::unique_ptr<Gpu> gpu_;
};

}  // namespace engine
