// A cut-out figure drawn in the interface, in its node's rectangle with the figure's origin at the node's
// pivot: portraits and cards. It plays like SkeletonAnimation but on real time by default (it goes on
// while the game is paused), and is rebound freely to other data (a portrait that shows another
// character). Its colour tints the whole figure.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/skeleton/SkeletonFigure.h"
#include "platform/skeleton/SkeletonState.h"
#include "platform/ui/core/Graphic.h"

namespace engine {

class SkeletonGraphic : public ui::Graphic, public SkeletonDriver {
  SkeletonState state_;

 public:
  SkeletonGraphic();

  // Rebinds to other data (none clears it); an authored `startAnimation` starts again.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* Data() const { return state_.Data().get(); }
  bool HasAnimation(std::string_view name) const { return Data() && Data()->FindAnimation(name); }
  TrackEntryHandle SetAnimation(std::string_view name, bool loop);
  TrackEntryHandle AddAnimation(std::string_view name, bool loop, float delay = 0);
  void ClearTracks() { state_.ClearTracks(); }
  void SetToSetupPose() { state_.SetToSetupPose(); }
  const TrackEntryHandle& Current() const { return state_.Current(); }
  const std::vector<PartPose>& Pose() const { return state_.Pose(); }
  SkeletonState& State() { return state_; }

  // Stops and goes on, for every interface figure at once (a popup over the lobby pauses its portraits).
  static void SetAllPaused(bool paused);

  void Advance(double delta);
  void StepFigure(double scaledDelta, double realDelta) override;
  void Draw(const ui::DrawContext& context) override;

  Event<SkeletonTrackEntry*>& onStart;
  Event<SkeletonTrackEntry*>& onComplete;
  Event<SkeletonTrackEntry*, const SkeletonEventKey&>& onEvent;

  std::string skeletonData;  // an address, for SkeletonAnimation's loader
  std::string startAnimation = "idle";
  bool startLoop = true;
  float timeScale = 1;
  bool unscaledTime = true;
  bool flipX = false;
  float pixelsPerUnit = 1;

  DESCRIBE(SkeletonGraphic, ui::Graphic, skeletonData, startAnimation, startLoop, timeScale, unscaledTime, flipX,
           pixelsPerUnit)

 protected:
  void Awake() override;
};

}  // namespace engine
