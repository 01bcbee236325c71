// The part of the battle's backdrop that stands for the field itself (its floor, horizon and the pads under
// the squads): laid out in units of a 1080-tall screen and scaled with the screen's height, as the battle
// camera sees the field, so that the pads stay under the figures at every window shape from 4:3 to 21:9.
#pragma once

#include "platform/scene/Component.h"

class BattleFieldFrame : public engine::Component {
 public:
  static constexpr float kReferenceHeight = 1080;
  // The frame's scale for a canvas of that size: its height over the reference height.
  static float ScaleFor(float canvasHeight) { return canvasHeight > 0 ? canvasHeight / kReferenceHeight : 1; }

  DESCRIBE(BattleFieldFrame, engine::Component)

 protected:
  void LateUpdate() override;
};
