#include "battle/screen/cutin/PostProcessVolume.h"

#include <algorithm>

#include "battle/screen/view/BattleCamera.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Backdrops.h"

float DepthOfField::Strength() const {
  if (!active || sharpFrom <= blurredAt) return 0;
  return std::clamp((sharpFrom - focusDistance) / (sharpFrom - blurredAt), 0.0f, 1.0f);
}

// The layer is shown only while the field blurs; each time it comes up it takes a fresh picture of the
// field beneath it, and the focus sets how strongly it covers the sharp one.
void PostProcessVolume::Apply() {
  engine::ui::BlurredBackdrop* layer = blurLayer.Get();
  if (!layer) return;
  const bool cameraOn = !battleCamera || battleCamera->postProcessing;
  const float strength = depthOfField && cameraOn ? depthOfField->Strength() : 0.0f;
  engine::Node& node = layer->node();
  if (strength <= 0) {
    if (node.ActiveSelf()) node.SetActive(false);
    return;
  }
  if (!node.ActiveSelf()) {
    layer->Refresh();
    node.SetActive(true);
  }
  layer->color.a = strength;
}

DEFINE_DESCRIPTION(DepthOfField)
DEFINE_DESCRIPTION(CameraPostProcessing)
DEFINE_DESCRIPTION(PostProcessVolume)
