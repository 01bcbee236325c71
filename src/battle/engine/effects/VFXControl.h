// What every battle effect template carries: where its parts draw relative to the units it belongs to,
// how long it stays on after each switch-on (its end switches it off and so hands it back to the effects
// pool), whether it dims with the battle background, and whether it rides on its caster's moving cell.
// Front parts draw that many orders above their reference unit, behind parts that many below.
#pragma once

#include <string>
#include <vector>

#include "core/static_data/BattleViewEnum.h"
#include "platform/async/Routine.h"
#include "platform/scene/Component.h"

namespace engine {
class ParticleEmitter;
}
namespace engine::ui {
class SortingGroup;
}
class QvActiveSkill;
class QvSkillVfxContent;
class QvSkillCounterpoint;
class CharacterUnitBase;

// The name of the sorting layer a unit's figure draws on.
std::string UnitLayerName(const CharacterUnitBase* unit);

class VFXControl : public engine::Component {
 public:
  using VFXFrontLayer = BattleViewEnum::VFXFrontLayer;
  using VFXBackLayer = BattleViewEnum::VFXBackLayer;

  // A part on this layer keeps its layer (and, under the given-layer form, its order).
  static constexpr const char* kOwnLayer = "VFX";
  static constexpr float kDimmed = 0.5f;

  // Puts every part on `layerName`, front parts `layerValue` orders above `layerOrder`, behind parts
  // `behindlayerValue` below.
  void SetVFXLayer(const std::string& layerName, int layerOrder);
  // Layer from the caster, order from the caster (a caster effect) or from the targets: the front parts over
  // the frontmost target, the behind parts under the hindmost.
  void SetVFXLayer(QvActiveSkill* skill, const QvSkillVfxContent* vfxCtx);
  // Keeps the effect on the caster's cell while the side action shifts the caster's side.
  void FollowCaster(QvSkillCounterpoint* point);
  void EndFollow();
  void DimVfx(bool dim);
  // The end of the lifetime: the object switches off and goes back to the pool.
  void Disable();
  bool IsPlaying() const;

  float selfdestruct_in = 4;
  bool isOverrideFrontLayer = false;
  std::string frontSortingLayer;
  VFXFrontLayer frontLayer = VFXFrontLayer::Default_Front;
  int additionalFrontVal = 0;
  int customFrontVal = 1;
  std::vector<engine::Ref<engine::ParticleEmitter>> frontMeshRenderers;
  std::vector<engine::Ref<engine::ui::SortingGroup>> frontSortingLayers;
  bool isOverrideBackLayer = false;
  std::string backSortingGroup;
  VFXBackLayer backLayer = VFXBackLayer::Default_Back;
  int additionalBehindVal = 0;
  int customBehindVal = 1;
  std::vector<engine::Ref<engine::ParticleEmitter>> behindMeshRenderers;
  std::vector<engine::Ref<engine::ui::SortingGroup>> behindSortingLayers;
  bool environmentVfx = false;

  int layerValue = 1;
  int behindlayerValue = 1;
  bool isFollowingTarget = false;

  DESCRIBE(VFXControl, engine::Component, selfdestruct_in, isOverrideFrontLayer, frontSortingLayer, frontLayer,
           additionalFrontVal, customFrontVal, frontMeshRenderers, frontSortingLayers, isOverrideBackLayer,
           backSortingGroup, backLayer, additionalBehindVal, customBehindVal, behindMeshRenderers, behindSortingLayers,
           environmentVfx)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { StopListeningForDim(); }

 private:
  engine::Routine SelfDestroyDelay(float waitSecond);
  engine::Routine StartFollow(engine::Ref<QvSkillCounterpoint> point);
  void StopListeningForDim();
  engine::RoutineId selfDestroy = 0;
  engine::RoutineId _follow = 0;
  bool _listeningForDim = false;
};
