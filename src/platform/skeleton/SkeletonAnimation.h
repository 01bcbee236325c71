// A cut-out figure in the world: it plays its data's animations on track 0 (see SkeletonState) in the
// frame's animation phase, on scaled time times its own time scale, and only while active. Each figure
// has its own tint, alpha and mirror, so figures that share data never fade or flip each other. It draws
// its parts in draw order through whoever draws its sorting layer (Draw, with ToScreen for a camera).
//
//   figure->SetSkeletonData(data);
//   figure->SetAnimation("skill1", false);
//   figure->AddAnimation("idle", true, 0);
//   figure->onEvent.Add(this, [this](SkeletonTrackEntry*, const SkeletonEventKey& key) { ... });
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/skeleton/SkeletonFigure.h"
#include "platform/skeleton/SkeletonState.h"

namespace engine {

struct Camera;
class Renderer;

class SkeletonAnimation : public Component, public SkeletonDriver {
  SkeletonState state_;

 public:
  SkeletonAnimation();
  ~SkeletonAnimation() override;

  // Binds the figure to data (shared: it stays usable while this figure shows it). Clears the track; an
  // authored `startAnimation` starts again.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* Data() const { return state_.Data().get(); }
  const std::shared_ptr<const SkeletonData>& SharedData() const { return state_.Data(); }
  bool HasAnimation(std::string_view name) const { return Data() && Data()->FindAnimation(name); }

  // Track 0 only. Both throw SkeletonError for an animation the figure does not have.
  TrackEntryHandle SetAnimation(std::string_view name, bool loop);
  TrackEntryHandle AddAnimation(std::string_view name, bool loop, float delay = 0);
  void ClearTracks() { state_.ClearTracks(); }
  void SetToSetupPose() { state_.SetToSetupPose(); }
  const TrackEntryHandle& Current() const { return state_.Current(); }
  const std::vector<PartPose>& Pose() const { return state_.Pose(); }
  SkeletonState& State() { return state_; }

  // Advances by `delta` seconds of its clock times its own time scale (the animation phase calls it).
  void Advance(double delta);
  void StepFigure(double scaledDelta, double realDelta) override;

  // The "character size" box in the node's local units (mirroring applied); none without one.
  std::optional<SkeletonBounds> CharacterSize() const;

  // Draws the parts. `toTarget` maps figure units, with y turned to point down, to target pixels.
  void Draw(Renderer& renderer, const Affine2& toTarget) const;
  std::vector<SkeletonPartMesh> BuildMeshes(const Affine2& toTarget) const;
  // The map for Draw of a figure in the world seen by `camera`: node position, rotation and scale
  // (a negative x scale mirrors) projected to the screen.
  Affine2 ToScreen(const Camera& camera) const;

  void SetMirror(bool mirror) { flipX = mirror; }
  bool Mirror() const { return flipX; }

  // Listeners of every entry: when one starts, completes a pass, and each event key.
  Event<SkeletonTrackEntry*>& onStart;
  Event<SkeletonTrackEntry*>& onComplete;
  Event<SkeletonTrackEntry*, const SkeletonEventKey&>& onEvent;

  std::string skeletonData;    // an address, for the loader
  std::string startAnimation;  // played when data is bound, if set
  bool startLoop = true;
  float timeScale = 1;
  bool unscaledTime = false;
  bool flipX = false;
  Color tint;       // this figure's own colour, multiplied with each part's
  float alpha = 1;  // the whole figure's opacity
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  // How figures made from templates find their data by address.
  using DataLoader = std::function<std::shared_ptr<const SkeletonData>(const std::string&)>;
  static void SetDataLoader(DataLoader loader);
  static const DataLoader& GetDataLoader();

  DESCRIBE(SkeletonAnimation, Component, skeletonData, startAnimation, startLoop, timeScale, unscaledTime, flipX, tint,
           alpha, sortingLayer, sortingOrder)

 protected:
  void Awake() override;
};

}  // namespace engine
