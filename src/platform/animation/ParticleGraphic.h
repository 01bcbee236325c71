// Draws the ParticleEmitter of its node in the interface (effects over cards and buttons), with the
// emitter's origin at the node's pivot and one emitter unit to one canvas unit.
#pragma once

#include "platform/ui/core/Graphic.h"

namespace engine {

class ParticleGraphic : public ui::Graphic {
 public:
  ParticleGraphic() { raycastTarget = false; }
  void Draw(const ui::DrawContext& context) override;
  DESCRIBE(ParticleGraphic, ui::Graphic)
};

}  // namespace engine
