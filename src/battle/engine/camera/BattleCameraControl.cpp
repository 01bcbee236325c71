/*
 * Drives the battle camera in the late update from a list of target nodes: with targets it runs
 * the pan and zoom in progress, and without them it eases back to the rest pose. Pan and zoom
 * calls only fill the list and record a start value, start time and duration; the frame step
 * computes the motion from those. Both share the one list, so a later call can change what an
 * earlier one follows. Phase switches, pans, zooms and releases first make sure `Start` has run,
 * because it records the rest pose and field of view.
 */
#include "battle/engine/camera/BattleCameraControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/side/TeamGrid.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/view/BattleCamera.h"
#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/tween/Ease.h"
#include "platform/ui/core/UiSystem.h"

namespace {
// The tolerance is a millionth of the larger magnitude, about 0.00003 near 30. The tiny floor is
// there for two zeros: the comparison is strict, so a tolerance of 0 would call them different.
bool Nearly(float x, float y) {
  return std::fabs(x - y) <
         std::max(0.000001f * std::max(std::fabs(x), std::fabs(y)), 8 * std::numeric_limits<float>::denorm_min());
}

float Progress(double now, double start, float duration) {
  // A duration of zero or less is replaced by the smallest positive float, so at the starting
  // instant the division gives 0 and not NaN.
  const float span = duration > 0 ? duration : std::numeric_limits<float>::denorm_min();
  return std::clamp(static_cast<float>((now - start) / span), 0.0f, 1.0f);
}
}  // namespace

BattleCamera* BattleCameraControl::camera() const {
  return GetComponent<BattleCamera>();
}

double BattleCameraControl::Now() const {
  return engine::World::Main().RealTime();
}

float BattleCameraControl::FieldOfView() const {
  const BattleCamera* cam = camera();
  return cam ? cam->fieldOfView : _oriZoom;
}

void BattleCameraControl::SetFieldOfView(float degrees) {
  if (BattleCamera* cam = camera()) cam->fieldOfView = degrees;
}

void BattleCameraControl::Start() {
  // Other calls may run this before the frame loop does; a second run would record a moved camera
  // as the rest pose and widen the field of view again.
  if (_started) return;
  _started = true;
  moveContainer = node().Parent();
  if (moveContainer) {
    _startPosition = moveContainer->WorldPosition();
    _startRotation = moveContainer->WorldRotation();
  }
  currentPos = BattlePhasePos;
  camPos = RestPosition();
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  // Screens wider than the reference get a proportionally larger angle: an aspect of 2 is 1.125
  // times 16:9, so 30 degrees become 33.75. `_oriZoom` is read afterwards, so releases and zoom
  // levels build on the widened angle.
  if (screen.y > 0 && screen.x / screen.y > defualtFov)
    SetFieldOfView(FieldOfView() * (screen.x / screen.y) / defualtFov);
  _oriZoom = FieldOfView();
  zoomValue = _oriZoom;
  curPhase = BattleCamarePhase::BattlePhase;
}

engine::Vector3 BattleCameraControl::RestPosition() const {
  engine::Node* pose = currentPos.Get();
  return pose ? pose->WorldPosition() : _startPosition;
}

engine::Quaternion BattleCameraControl::RestRotation() const {
  engine::Node* pose = currentPos.Get();
  return pose ? pose->WorldRotation() : _startRotation;
}

void BattleCameraControl::SetMoverRotation(engine::Quaternion rotation) {
  engine::Node* parent = moveContainer->Parent();
  // The wanted rotation is in world space, so the parent's own rotation is taken out before it is
  // stored as a local one.
  moveContainer->localRotation = parent ? glm::inverse(parent->WorldRotation()) * rotation : rotation;
}

float BattleCameraControl::Eased(float t) const {
  return engine::EaseValue(ease, t);
}

// A camera without a parent has no mover and stays where it is.
void BattleCameraControl::LateUpdate() {
  if (!_started) Start();
  if (!moveContainer) return;
  // Keys for trying the phases out: L the prepare view, O the battle view.
  const engine::ui::EventSystem& input = engine::ui::EventSystem::Main();
  if (input.KeyPressedThisFrame("L")) SwitchPhase(BattleCamarePhase::PreparePhase);
  if (input.KeyPressedThisFrame("O")) SwitchPhase(BattleCamarePhase::BattlePhase);
  RenewCameraMovement();
}

// A target whose object has gone (a unit that died and faded) counts for nothing; while every one has gone the
// camera holds its pose until it is released.
void BattleCameraControl::RenewCameraMovement() {
  if (targets.empty()) {
    BackOriTransForm();
    return;
  }
  engine::Vector3 centre(0);
  if (!TryGetBoundInfo(centre)) return;
  RenewCameraSetting(centre);
  ZoomTransform();
}

bool BattleCameraControl::TryGetBoundInfo(engine::Vector3& centre) const {
  if (targets.empty()) return false;
  engine::Vector3 low(std::numeric_limits<float>::max());
  engine::Vector3 high(std::numeric_limits<float>::lowest());
  bool any = false;
  for (const auto& target : targets) {
    if (!target) continue;
    const engine::Vector3 at = target->WorldPosition();
    low = glm::min(low, at);
    high = glm::max(high, at);
    any = true;
  }
  if (!any) return false;
  centre = (low + high) * 0.5f;
  // Only x is scaled, measured from world x 0: targets at x 2 and 6 have their centre at 4, and a
  // pan level of 0.5 aims at 2.
  centre.x *= curPanLevel;
  return true;
}

void BattleCameraControl::RenewCameraSetting(engine::Vector3 centre) {
  if (isPan) {
    const engine::Vector3 offset = curPhase == BattleCamarePhase::BattlePhase ? battlePhaseOffset : preParePhaseOffset;
    // Recomputed in each frame of a pan, so the aim follows moving targets. `ZoomTransform` uses
    // only its x.
    camPos = centre + offset + engine::Vector3(zoomOffset.x, zoomOffset.y, 0) - moveContainer->Forward() * zoomOffset.z;
  }
  if (isZoom) zoomValue = curZoomLevel;
}

void BattleCameraControl::ZoomTransform() {
  engine::Node& mover = *moveContainer;
  const double now = Now();
  if (isPan) {
    const float a = Progress(now, panStartTime, panDuration);
    const float k = std::clamp(Eased(a), 0.0f, 1.0f);
    const engine::Vector3 here = mover.WorldPosition();
    // Only x heads for the aim point. Height goes to the configured AOE height when the flag is
    // set, else to the mover's present height, and depth to its present depth, so these two hold
    // still unless something else moves the mover.
    const float height = isUseTeamSideAOEOffset ? teamSideAOEOffsetV2.y : here.y;
    mover.SetWorldPosition(engine::Vector3(panStartPos.x + k * (camPos.x - panStartPos.x),
                                           panStartPos.y + k * (height - panStartPos.y),
                                           panStartPos.z + k * (here.z - panStartPos.z)));
    // Cleared only after the final position has been written; from then on the mover no longer
    // follows the targets.
    if (Nearly(a, 1)) isPan = false;
  }
  if (isZoom) {
    const float a = Progress(now, zoomStartTime, zoomDuration);
    // The clamp keeps an easing that overshoots from carrying the angle past its goal.
    SetFieldOfView(zoomStartFOV + std::clamp(Eased(a), 0.0f, 1.0f) * (zoomValue - zoomStartFOV));
    if (Nearly(a, 1)) isZoom = false;
  }
}

void BattleCameraControl::BackOriTransForm() {
  engine::Node& mover = *moveContainer;
  const engine::Vector3 rest = RestPosition();
  if (glm::length(node().WorldPosition() - rest) < 0.00001f && Nearly(FieldOfView(), _oriZoom)) {
    isRelease = false;
    return;
  }
  const float e = Eased(Progress(Now(), releaseStartTime, releaseDuration));
  const float k = std::clamp(e, 0.0f, 1.0f);
  mover.SetWorldPosition(releaseStartPos + k * (rest - releaseStartPos));
  // Rotation takes the unclamped easing value, so an overshooting curve may swing past the rest
  // rotation, while position and field of view stop at theirs.
  SetMoverRotation(glm::slerp(releaseStartQuat, RestRotation(), e));
  SetFieldOfView(releaseStartFOV + k * (_oriZoom - releaseStartFOV));
}

// The release clock is not restarted here: a release under way bends toward the new rest pose, and
// once its duration has passed the next rest step puts the mover there directly.
void BattleCameraControl::SwitchPhase(BattleCamarePhase phase) {
  if (!_started) Start();
  curPhase = phase;
  for (const auto& grid : teamGrids) {
    if (TeamGrid* live = grid.Get()) live->RenewGridSetting(phase == BattleCamarePhase::BattlePhase);
  }
  // Every phase other than the battle phase, `None` included, takes the prepare pose.
  currentPos = phase == BattleCamarePhase::BattlePhase ? BattlePhasePos : PreparePhasePos;
}

// Caster and Targets replace the list, while Relative adds to what is already followed. Caster
// with a null owner leaves the list empty, which sends the next frame into rest mode.
void BattleCameraControl::FilterTarget(CharacterUnitBase* owner, const UnitList& targetUnits, CameraPanTo panTo) {
  UnitList chosen;
  switch (panTo) {
    case CameraPanTo::Caster:
      targets.clear();
      if (owner) chosen.emplace_back(owner);
      break;
    case CameraPanTo::Targets:
      targets.clear();
      chosen = targetUnits;
      break;
    case CameraPanTo::Relative:
      if (owner) chosen.emplace_back(owner);
      chosen.insert(chosen.end(), targetUnits.begin(), targetUnits.end());
      break;
  }
  AddTarget(chosen);
}

void BattleCameraControl::PanV2(CharacterUnitBase* owner, const UnitList& targetUnits, CameraPanTo panTo,
                                CameraPanLevel panLevel, float duration, bool useTeamSideAOEOffset) {
  if (!_started) Start();
  FilterTarget(owner, targetUnits, panTo);
  isUseTeamSideAOEOffset = useTeamSideAOEOffset;
  // Time and pose are taken at the call, so a pan that interrupts another continues from where the
  // mover is.
  panStartTime = Now();
  if (moveContainer) {
    panStartPos = moveContainer->WorldPosition();
    panStartQuat = moveContainer->WorldRotation();
  }
  panDuration = duration;
  curPanLevel = GetCameraPanLevelRatio(panLevel);
  isPan = true;
}

void BattleCameraControl::ZoomV2(CharacterUnitBase* owner, const UnitList& targetUnits, CameraPanTo panTo,
                                 CameraZoomLevel zoomLevel, float duration) {
  if (!_started) Start();
  FilterTarget(owner, targetUnits, panTo);
  zoomStartTime = Now();
  zoomStartFOV = FieldOfView();
  zoomDuration = duration;
  curZoomLevel = GetCameraZoomLevel(zoomLevel);
  isZoom = true;
}

void BattleCameraControl::ReleaseTargets() {
  if (!_started) Start();
  zoomOffset = engine::Vector3(0, 0, 0);
  // The empty list is what turns the frame step to rest mode; the start values recorded below are
  // what that mode eases from.
  targets.clear();
  isPan = isZoom = isUseTeamSideAOEOffset = false;
  isRelease = true;
  releaseStartTime = Now();
  if (moveContainer) {
    releaseStartPos = moveContainer->WorldPosition();
    releaseStartQuat = moveContainer->WorldRotation();
  }
  releaseStartFOV = FieldOfView();
}

void BattleCameraControl::TestZoom() {
  if (!targets.empty()) {
    ReleaseTargets();
    return;
  }
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  for (TeamController* side : {director->enemyTeam.Get(), director->playerTeam.Get()}) {
    if (CharacterUnitBase* unit = side ? side->UnitAt(4) : nullptr) AddTarget(unit->GetNode());
  }
}

void BattleCameraControl::AddTarget(engine::Node* target) {
  if (!target) return;
  for (const auto& known : targets) {
    // A unit can come in twice, as caster and as target under Relative; it is kept once.
    if (known.Is(target)) return;
  }
  targets.emplace_back(target);
}

void BattleCameraControl::AddTarget(const UnitList& units) {
  for (const auto& unit : units) {
    if (CharacterUnitBase* live = unit.Get()) AddTarget(live->GetNode());
  }
}

float BattleCameraControl::GetCameraPanLevelRatio(CameraPanLevel level) const {
  switch (level) {
    case CameraPanLevel::Low:
      return cameraPanLevel_Low;
    case CameraPanLevel::Mid:
      return cameraPanLevel_Mid;
    case CameraPanLevel::High:
      return cameraPanLevel_High;
    case CameraPanLevel::Full:
      return cameraPanLevel_Full;
  }
  return 1;
}

float BattleCameraControl::GetCameraZoomLevel(CameraZoomLevel level) const {
  switch (level) {
    case CameraZoomLevel::Low:
      // Levels divide the rest angle, not the current one, so repeated zooms do not add up: from
      // 30 degrees, Low gives 30 / 1.2 = 25 and VeryHigh about 17.6.
      return _oriZoom / cameraZoomLevel_Low;
    case CameraZoomLevel::Mid:
      return _oriZoom / cameraZoomLevel_Mid;
    case CameraZoomLevel::High:
      return _oriZoom / cameraZoomLevel_High;
    case CameraZoomLevel::VeryHigh:
      return _oriZoom / cameraZoomLevel_VeryHigh;
  }
  return _oriZoom;
}

BattleLayerId::BattleLayerId() {
  BackGround = RegisterLayer("Bg");
  Default = RegisterLayer("Default");
  BattleView = RegisterLayer("BattleView");
  SkillView = RegisterLayer("SkillView");
  VFX = RegisterLayer("VFX");
  UI = RegisterLayer("UI");
  Top = RegisterLayer("Top");
}

// Both lists grow together, so one index serves a layer's id and its name; the constructor's call
// order therefore fixes the indices.
int BattleLayerId::RegisterLayer(const std::string& name) {
  const int id = engine::ui::UiSystem::Main().SortingLayerIndex(name);
  layers.push_back(id);
  names.push_back(name);
  return id;
}

DEFINE_DESCRIPTION(BattleCameraControl)
