// The meshes of an image component: simple, sliced (nine parts with border insets) and filled (a bar or a pie).
// An image builds its mesh when its sprite, size or fill change, and draws it each frame with the Renderer.
#pragma once

#include "platform/render/Geometry.h"
#include "platform/render/Sprite.h"

namespace engine {

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts, per method:
//   Horizontal: 0 left, 1 right.          Vertical: 0 bottom, 1 top.
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns about).
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge whose middle it turns about).
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (the side it starts from, turning about the centre).
struct Fill {
  FillMethod method = FillMethod::Horizontal;
  int origin = 0;
  float amount = 1;  // 0..1; NaN counts as 0
  bool clockwise = true;
};

enum class ImageKind : std::uint8_t { Simple, Sliced, Filled };

// How an image component shows its sprite.
struct ImageLook {
  ImageKind kind = ImageKind::Simple;
  bool fillCenter = true;       // sliced: draw the middle part
  float borderScale = 1;        // sliced: units per pixel of the borders
  Fill fill{};                  // filled
  bool preserveAspect = false;  // simple and filled: fit the sprite's shape inside the area, centred
};

// The mesh of an image: one of the three below, as `look` says.
void AppendImage(Mesh& mesh, const Sprite& sprite, const Rect& area, Color color, const ImageLook& look);

// The sprite stretched over `area`.
void AppendSimple(Mesh& mesh, const Sprite& sprite, const Rect& area, Color color);
// Nine parts: corners keep their size (times `borderScale`), edges stretch one way, the centre both ways. Borders
// that do not fit in `area` shrink in proportion.
void AppendSliced(Mesh& mesh, const Sprite& sprite, const Rect& area, Color color, bool fillCenter = true,
                  float borderScale = 1);
// The part of the sprite over `area` that `fill` shows.
void AppendFilled(Mesh& mesh, const Sprite& sprite, const Rect& area, Color color, const Fill& fill);

}  // namespace engine
