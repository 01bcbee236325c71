/*
 * Keeps a picture in memory together with what depends on it: the area changed, the state for
 * drawing it and a grey copy. Write and Replace change the pixels, extend or reset the changed
 * area and drop the grey copy, so that it is built anew when next asked for.
 */
#include "platform/render/Texture.h"

#include <algorithm>

#include "platform/render/NativeTexture.h"

namespace engine {

Texture::Gpu::~Gpu() {
  // The renderer destroys its own textures when it goes; only a living one may be asked.
  if (texture && !rendererAlive.expired()) SDL_DestroyTexture(texture);
}

std::shared_ptr<Texture> Texture::Create(Image pixels) {
  return std::make_shared<Texture>(std::move(pixels));
}

Texture::Texture(Image pixels) : pixels_(std::move(pixels)) {
  pixels_.BleedEdges();
  dirty_ = {0, 0, static_cast<float>(pixels_.width), static_cast<float>(pixels_.height)};
}

Texture::~Texture() = default;

void Texture::SetGpuState(std::unique_ptr<Gpu> gpu) {
  gpu_ = std::move(gpu);
}

// One rectangle stands for all changes: 10 by 10 areas at (0, 0) and (90, 90) become one of 100 by
// 100, so the unchanged pixels between them count too.
void Texture::MarkDirty(const Rect& area) {
  if (dirty_.Empty()) {
    dirty_ = area;
    return;
  }
  const float left = std::min(dirty_.x, area.x), top = std::min(dirty_.y, area.y);
  const float right = std::max(dirty_.Right(), area.Right()), bottom = std::max(dirty_.Bottom(), area.Bottom());
  dirty_ = {left, top, right - left, bottom - top};
}

void Texture::Write(const Image& part, int x, int y) {
  pixels_.Blit(part, x, y);
  const Rect area = Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(part.width),
                         static_cast<float>(part.height)}
                        .Intersect({0, 0, static_cast<float>(pixels_.width), static_cast<float>(pixels_.height)});
  if (!area.Empty()) MarkDirty(area);
  grey_.reset();
}

void Texture::Replace(Image pixels) {
  // The sizes have to be compared before the old picture is overwritten below.
  if (pixels.Size() != pixels_.Size()) ++sizeGeneration_;
  pixels_ = std::move(pixels);
  if (!colourless_) pixels_.BleedEdges();
  dirty_ = {0, 0, static_cast<float>(pixels_.width), static_cast<float>(pixels_.height)};
  grey_.reset();
}

// The grey copy is a texture of its own, made on first use. The reference is to the member, which
// Write and Replace reset, so a caller that keeps the grey texture must copy the pointer.
const std::shared_ptr<Texture>& Texture::Grey() {
  if (!grey_) grey_ = Create(pixels_.Greyed());
  return grey_;
}

}  // namespace engine
