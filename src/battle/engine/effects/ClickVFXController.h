// The touch feedback of the whole game: a pool of ring effects, one shown on the top layer wherever the
// player taps (the pointer manager reports every press). Ten effects cycle, so the eleventh tap reuses the
// first tap's effect. It is one of the managers made at start-up and lives until a restart.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

class ClickVFXController : public engine::Component {
 public:
  static ClickVFXController* Instance();

  // Advances `currentIndex` to the next slot of the pool (after the last back to 0) and returns it.
  int NextIndex();
  // Shows a touch effect at a position in canvas units from the top-left corner.
  void PlayClickVFX(engine::Vector2 pos);
  // Stops and hides every touch effect (popups over a blurred background call it when they open).
  void StopClickVFX();

  std::string vfxTemplate = "skills/touch/ClickVfx";
  std::vector<engine::Ref<engine::Node>> goVfxPool;
  int poolSize = 10;
  int currentIndex = 0;

  DESCRIBE(ClickVFXController, engine::Component, vfxTemplate, poolSize)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// One touch effect: the ring grows and fades over `seconds` of real time, then hides its object.
class ClickVfxRing : public engine::Component {
 public:
  float seconds = 0.35f;
  float fromScale = 0.4f;
  float toScale = 1.25f;
  DESCRIBE(ClickVfxRing, engine::Component, seconds, fromScale, toScale)

 protected:
  void OnEnable() override { _elapsed = 0; }
  void Update() override;

 private:
  float _elapsed = 0;
};
