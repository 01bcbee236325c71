// A picture in the node's rectangle: simple (stretched), sliced (nine parts: corners keep their size) or filled
// (a bar or a pie that shows `fillAmount` of it). Without a sprite it is a plain rectangle of its colour.
// `preserveAspect` fits the sprite's shape inside the rectangle; `envelopeAspect` (simple images) covers the whole
// rectangle with it and crops what overflows, centred: a backdrop that keeps its shape on any window.
// `sprite` is an asset address, resolved through the sprite source the asset layer sets; code can also hand a
// Sprite over directly. A GrayscaleEffect on the node draws it in greys.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/render/ImageGeometry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/Layout.h"

namespace engine {
DESCRIBE_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
}

namespace engine::ui {

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
DESCRIBE_ENUM(ImageType, Simple, Sliced, Filled)

class Image : public Graphic, public LayoutSource {
 public:
  std::string sprite;  // asset address
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool envelopeAspect = false;
  bool fillCenter = true;  // sliced: draw the middle part
  float borderScale = 1;   // sliced: corner size factor
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;  // 0..1; NaN draws nothing
  bool fillClockwise = true;

  // Where sprite addresses are looked up (the asset layer sets it). An unknown address gives an empty sprite.
  using SpriteSource = std::function<Sprite(std::string_view address)>;
  static void SetSpriteSource(SpriteSource source);

  void SetSprite(Sprite value, std::string address = {});
  const Sprite& GetSprite();
  // Sizes the rectangle to the sprite's natural size.
  void SetNativeSize();

  void Draw(const DrawContext& context) override;
  LayoutSizes GetLayoutSizes(float width) override;

  DESCRIBE(Image, Graphic, sprite, type, preserveAspect, envelopeAspect, fillCenter, borderScale, fillMethod,
           fillOrigin, fillAmount, fillClockwise)

 private:
  Sprite resolved_;
  std::string resolvedAddress_;
  bool resolvedOnce_ = false;
  Mesh mesh_;
};

// Draws the graphics of its node in greys. Its presence is what code tests ("is this cell greyed?").
class GrayscaleEffect : public Component {
 public:
  DESCRIBE(GrayscaleEffect, Component)
};
bool IsGreyed(Node* node);

}  // namespace engine::ui
