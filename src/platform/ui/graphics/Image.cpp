/*
 * Turns a sprite address into a sprite on first use, keeps the result, and draws it as a mesh
 * built for the image's type. Draw settles the area first, then the mesh, then submits it with the
 * sprite's texture. Layout and native size go through the same GetSprite, so they agree with what
 * is drawn. The function that looks addresses up is shared by every image.
 */
#include "platform/ui/graphics/Image.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/core/DescribedComponent.h"

namespace engine::ui {

namespace {
Image::SpriteSource& Source() {
  static Image::SpriteSource source;
  return source;
}

// The largest box of the sprite's shape that fits in `area`, centred.
Rect FitAspect(const Rect& area, glm::vec2 natural) {
  if (natural.x <= 0 || natural.y <= 0 || area.Empty()) return area;
  // The tighter side decides: a 200x100 sprite in a 100x100 area gets scale 0.5, so it becomes
  // 100x50 and sits 25 down.
  const float scale = std::min(area.width / natural.x, area.height / natural.y);
  const glm::vec2 size = natural * scale;
  return {area.x + (area.width - size.x) * 0.5f, area.y + (area.height - size.y) * 0.5f, size.x, size.y};
}

// The part of the sprite's texture that covers `area` with the sprite's shape, cropped about its centre.
Rect EnvelopeUv(const Rect& uv, const Rect& area, glm::vec2 natural) {
  if (natural.x <= 0 || natural.y <= 0 || area.Empty()) return uv;
  const float areaAspect = area.width / area.height, spriteAspect = natural.x / natural.y;
  Rect shown = uv;
  // A square sprite over a 200x100 area has aspect 1 against 2, so half its height is kept,
  // starting a quarter of the way in.
  if (areaAspect > spriteAspect) {
    const float keep = spriteAspect / areaAspect;  // of the height
    shown.y += uv.height * (1 - keep) * 0.5f;
    shown.height *= keep;
  } else {
    const float keep = areaAspect / spriteAspect;  // of the width
    shown.x += uv.width * (1 - keep) * 0.5f;
    shown.width *= keep;
  }
  return shown;
}
}  // namespace

void Image::SetSpriteSource(SpriteSource source) {
  // Images that have already resolved their address keep the sprite they have until the address
  // changes.
  Source() = std::move(source);
}

void Image::SetSprite(Sprite value, std::string address) {
  resolved_ = std::move(value);
  sprite = std::move(address);
  // Marks the address as already looked up, so that GetSprite returns the sprite given here
  // instead of asking the source and replacing it.
  resolvedAddress_ = sprite;
  resolvedOnce_ = true;
  SetLayoutDirty();
}

const Sprite& Image::GetSprite() {
  // Comparing on each call picks up a plain write to `sprite`. An empty result is kept too, so an
  // address that gave nothing is not asked for again until it changes.
  if (!resolvedOnce_ || resolvedAddress_ != sprite) {
    resolvedOnce_ = true;
    resolvedAddress_ = sprite;
    resolved_ = !sprite.empty() && Source() ? Source()(sprite) : Sprite{};
  }
  return resolved_;
}

void Image::SetNativeSize() {
  const Sprite& picture = GetSprite();
  if (picture.size.x > 0 && picture.size.y > 0) {
    Transform()->SetWidth(picture.size.x);
    Transform()->SetHeight(picture.size.y);
  }
}

LayoutSizes Image::GetLayoutSizes(float) {
  const Sprite& picture = GetSprite();
  return {{0, 0}, picture.size, {0, 0}};
}

bool IsGreyed(Node* node) {
  auto* effect = node ? DescribedComponent<GrayscaleEffect>(node) : nullptr;
  return effect && effect->IsEnabled();
}

void Image::Draw(const DrawContext& context) {
  if (color.a <= 0) return;
  const Sprite& picture = GetSprite();
  Rect area = context.DownRect();
  if (preserveAspect && picture) area = FitAspect(area, picture.size);
  if (area.Empty()) return;
  mesh_.Clear();
  switch (type) {
    case ImageType::Simple:
      // With both aspect flags set, `preserveAspect` wins, as the area has already been fitted.
      if (envelopeAspect && !preserveAspect && picture) {
        mesh_.AddRect(area, EnvelopeUv(picture.Uv(), area, picture.size), color.ToBytes());
      } else {
        AppendSimple(mesh_, picture, area, color);
      }
      break;
    case ImageType::Sliced:
      AppendSliced(mesh_, picture, area, color, fillCenter, borderScale);
      break;
    case ImageType::Filled: {
      // NaN needs its own test: it compares false with 0 and would pass through std::min
      // unchanged.
      if (std::isnan(fillAmount) || fillAmount <= 0) return;
      AppendFilled(mesh_, picture, area, color,
                   Fill{fillMethod, fillOrigin, std::min(fillAmount, 1.0f), fillClockwise});
      break;
    }
  }
  Paint paint;
  paint.grey = IsGreyed(GetNode());
  context.Submit(mesh_, picture.texture, paint);
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::Image)
DEFINE_DESCRIPTION(engine::ui::GrayscaleEffect)
