// Moves the battle camera during skills: pans sideways toward the caster or the targets by a fraction,
// narrows the field of view by a factor, and eases back to the rest view when the skill lets go. It also
// switches the camera and both grids between the prepare view (a soul skill's target being picked) and the
// battle view. Every motion runs on real time, so the battle speed does not change it. Pans and releases
// move and turn the mover (the camera's parent); zooms change the field of view.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/engine/units/UnitList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/tween/Ease.h"

class BattleCamera;
class CharacterUnitBase;
class TeamGrid;
namespace engine {
class Node;
}

enum class BattleCamarePhase : int32_t { PreparePhase = 0, BattlePhase = 1, None = 2 };
DESCRIBE_ENUM(BattleCamarePhase, PreparePhase, BattlePhase, None)
enum class CameraPanTo : int32_t { Caster = 0, Targets = 1, Relative = 2 };
DESCRIBE_ENUM(CameraPanTo, Caster, Targets, Relative)
enum class CameraPanLevel : int32_t { Low = 0, Mid = 1, High = 2, Full = 3 };
DESCRIBE_ENUM(CameraPanLevel, Low, Mid, High, Full)
enum class CameraZoomLevel : int32_t { Low = 0, Mid = 1, High = 2, VeryHigh = 3 };
DESCRIBE_ENUM(CameraZoomLevel, Low, Mid, High, VeryHigh)

class BattleCameraControl : public engine::Component {
 public:
  // The reference screen's aspect.
  static constexpr float defualtFov = 16.0f / 9.0f;

  void SwitchPhase(BattleCamarePhase phase);
  void PanV2(CharacterUnitBase* owner, const UnitList& targetUnits, CameraPanTo panTo, CameraPanLevel panLevel,
             float duration, bool useTeamSideAOEOffset);
  void ZoomV2(CharacterUnitBase* owner, const UnitList& targetUnits, CameraPanTo panTo, CameraZoomLevel zoomLevel,
              float duration);
  void ReleaseTargets();
  // For trying the camera out: releases it when it works on units, else makes the units in slot 4 of both
  // sides its targets.
  void TestZoom();
  void AddTarget(engine::Node* target);
  void AddTarget(const UnitList& units);
  float GetCameraPanLevelRatio(CameraPanLevel level) const;
  float GetCameraZoomLevel(CameraZoomLevel level) const;
  // The field of view of the camera now, in degrees.
  float FieldOfView() const;
  engine::Node* Mover() const { return moveContainer.Get(); }
  bool InSkillMode() const { return !targets.empty(); }

  std::vector<engine::Ref<engine::Node>> targets;
  engine::Vector3 battlePhaseOffset{0, 0, 0};
  engine::Vector3 preParePhaseOffset{0, 0, 0};
  engine::Vector3 teamSideAOEOffsetV2{0, 21.8f, -36};
  engine::Vector3 zoomOffset{0, 0, 0};
  // The rest poses of the two phases; unset, the mover's pose at start stands for both.
  engine::Ref<engine::Node> PreparePhasePos;
  engine::Ref<engine::Node> BattlePhasePos;
  std::vector<engine::Ref<TeamGrid>> teamGrids;
  engine::Ref<engine::Node> moveContainer;
  float zoomValue = 0;
  engine::Vector3 camPos{0, 0, 0};
  BattleCamarePhase curPhase = BattleCamarePhase::None;
  // The easing of pans, zooms and releases.
  engine::Ease ease = engine::Ease::OutQuart;
  float panDuration = 0.5f;
  float zoomDuration = 0.5f;
  float releaseDuration = 0.5f;
  bool isPan = false;
  bool isZoom = false;
  bool isRelease = false;
  bool isUseTeamSideAOEOffset = false;
  float curPanLevel = 1;
  float curZoomLevel = 1;
  float cameraPanLevel_Low = 0.25f, cameraPanLevel_Mid = 0.5f, cameraPanLevel_High = 0.75f, cameraPanLevel_Full = 1;
  float cameraZoomLevel_Low = 1.2f, cameraZoomLevel_Mid = 1.25f, cameraZoomLevel_High = 1.45f,
        cameraZoomLevel_VeryHigh = 1.7f;

  DESCRIBE(BattleCameraControl, engine::Component, battlePhaseOffset, preParePhaseOffset, teamSideAOEOffsetV2,
           PreparePhasePos, BattlePhasePos, teamGrids, ease, panDuration, zoomDuration, releaseDuration,
           cameraPanLevel_Low, cameraPanLevel_Mid, cameraPanLevel_High, cameraPanLevel_Full, cameraZoomLevel_Low,
           cameraZoomLevel_Mid, cameraZoomLevel_High, cameraZoomLevel_VeryHigh)

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // The rest pose in force, in world space; the mover's pose at start when the phase has no pose of its own.
  engine::Vector3 RestPosition() const;
  engine::Quaternion RestRotation() const;
  void SetMoverRotation(engine::Quaternion rotation);
  float Eased(float t) const;
  void FilterTarget(CharacterUnitBase* owner, const UnitList& targetUnits, CameraPanTo panTo);
  void SetFieldOfView(float degrees);
  // The frame's camera step: skill mode while there are targets, else rest mode.
  void RenewCameraMovement();
  // Skill mode: the targets' box centre (its x scaled by the pan level); false without targets, or when every
  // target's object is gone.
  bool TryGetBoundInfo(engine::Vector3& centre) const;
  // Skill mode: the pan's aim point and the zoom's field of view.
  void RenewCameraSetting(engine::Vector3 centre);
  // Skill mode: the pan and zoom motions.
  void ZoomTransform();
  // Rest mode: the eased return to the phase's rest pose.
  void BackOriTransForm();
  double Now() const;

  BattleCamera* camera() const;
  engine::Ref<engine::Node> currentPos;
  engine::Vector3 _startPosition{0, 0, 0};
  engine::Quaternion _startRotation{1, 0, 0, 0};
  float _oriZoom = 30;
  double panStartTime = 0;
  engine::Vector3 panStartPos{0, 0, 0};
  engine::Quaternion panStartQuat{1, 0, 0, 0};
  double zoomStartTime = 0;
  float zoomStartFOV = 0;
  double releaseStartTime = 0;
  engine::Vector3 releaseStartPos{0, 0, 0};
  engine::Quaternion releaseStartQuat{1, 0, 0, 0};
  float releaseStartFOV = 0;
  bool _started = false;
};

// The ids of the battle scene's named sorting layers, in the order of `BattleViewEnum::BattleLayerEnum`.
class BattleLayerId {
 public:
  BattleLayerId();
  int RegisterLayer(const std::string& name);
  int BackGround = 0, Default = 0, BattleView = 0, SkillView = 0, VFX = 0, UI = 0, Top = 0;
  std::vector<int> layers;
  std::vector<std::string> names;
};
