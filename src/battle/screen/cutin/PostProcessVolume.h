// The battle's post-processing volume: a profile of effects over what the battle camera draws. It holds one
// kind of override, the depth of field: pulling its focus distance in blurs the field and its figures
// (a cut-in does, so the panel stands out), and letting it out again sharpens them. The blur is a layer
// between the field and the heads-up display that shows a blurred picture of the field, stronger the
// nearer the focus; the interface above it stays sharp.
#pragma once

#include <optional>

#include "platform/reflect/Describe.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class BlurredBackdrop;
}
class BattleCamera;

struct DepthOfField {
  bool active = true;
  // Metres from the camera to where the picture is sharp: at `sharpFrom` and beyond nothing blurs, at
  // `blurredAt` and nearer the field is wholly blurred.
  float focusDistance = 10;
  float sharpFrom = 10;
  float blurredAt = 0.1f;

  // How blurred the field is, 0 (sharp) to 1.
  float Strength() const;
  DESCRIBE_STRUCT(DepthOfField, active, focusDistance, sharpFrom, blurredAt)
};

// The switch a camera has for post-processing; the interface camera's is turned off while a cut-in plays.
class CameraPostProcessing : public engine::Component {
 public:
  bool enabled = true;
  DESCRIBE(CameraPostProcessing, engine::Component, enabled)
};

class PostProcessVolume : public engine::Component {
 public:
  // The depth-of-field override of the profile, or null when the profile has none.
  DepthOfField* TryGetDepthOfField() { return depthOfField ? &*depthOfField : nullptr; }

  std::optional<DepthOfField> depthOfField;
  // The layer that shows the blurred field.
  engine::Ref<engine::ui::BlurredBackdrop> blurLayer;
  // The camera whose picture the volume works on; the field blurs only while its post-processing is on.
  engine::Ref<BattleCamera> battleCamera;

  DESCRIBE(PostProcessVolume, engine::Component, depthOfField, blurLayer, battleCamera)

 protected:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};
