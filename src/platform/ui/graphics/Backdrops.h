// Full-screen graphics that go behind or over a screen's content:
// - Cutout: a dim with a clear hole over a target (a tutorial pointing at the one control to press). The dim
//   takes the pointer; the hole lets it through to the target beneath. The hole follows the target as it moves.
// - BlurredBackdrop: a blurred picture of what is drawn beneath it, taken the first time it is drawn (behind a
//   popup). `shown` is raised in the frame after the picture was taken; `Refresh` takes a new one. In a frame
//   that is not drawn (headless) it has the frame drawn off screen to take its picture; with no renderer at all
//   nothing is ever drawn beneath it, and it is shown with no picture, a frame after it was first active.
#pragma once

#include <memory>

#include "platform/object/Event.h"
#include "platform/ui/core/Graphic.h"

namespace engine::ui {

class Cutout : public Graphic {
 public:
  Ref<RectTransform> target;
  Vector2 holePadding{8, 8};  // the hole is this much larger than the target on each side
  float feather = 12;

  // The hole in this node's space (empty without a target).
  UiRect Hole();
  void Draw(const DrawContext& context) override;
  bool HitTest(Vector2 local, const UiRect& rect) override;

  DESCRIBE(Cutout, Graphic, target, holePadding, feather)

 private:
  Mesh mesh_;
};

class BlurredBackdrop : public Graphic {
 public:
  int radius = 12;
  int reduce = 2;
  Event<> shown;

  void Refresh() {
    texture_.reset();
    blank_ = false;
  }
  bool Ready() const { return texture_ != nullptr; }
  void Draw(const DrawContext& context) override;

  DESCRIBE(BlurredBackdrop, Graphic, radius, reduce)

 protected:
  void LateUpdate() override;

 private:
  std::shared_ptr<Texture> texture_;
  bool announce_ = false;
  bool blank_ = false;  // shown without a picture: there is no renderer
  Mesh mesh_;
};

}  // namespace engine::ui
