// The director's staging: a melee attacker's jump to its target and back, moves inside a side, the
// skill focus that fades everyone else, and the camera shake.
#include <algorithm>
#include <span>
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/screen/view/BattleCamera.h"
#include "battle/screen/view/BattleScreen.h"

#include "platform/assets/Assets.h"
#include "platform/async/Scheduler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace {
// Moves a node's world position linearly over `duration` of battle time, stepping a sort order with it.
engine::Routine Glide(engine::Ref<CharacterUnitBase> unit, engine::Vector3 to, float duration, int fromOrder,
                      int toOrder, bool local) {
  CharacterUnitBase* mover = unit.Get();
  if (!mover) co_return;
  engine::Node& node = mover->node();
  const engine::Vector3 from = local ? node.localPosition : node.WorldPosition();
  float elapsed = 0;
  while (elapsed < duration) {
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    const engine::Vector3 at = from + (to - from) * t;
    if (local) {
      node.localPosition = at;
    } else {
      node.SetWorldPosition(at);
    }
    mover->SetSortOrder(static_cast<int>(static_cast<float>(fromOrder) + static_cast<float>(toOrder - fromOrder) * t),
                        false);
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
    if (!unit) co_return;
  }
  if (local) {
    node.localPosition = to;
  } else {
    node.SetWorldPosition(to);
  }
  mover->SetSortOrder(toOrder, false);
}
}  // namespace

engine::Routine BattleManager::MoveCharToAtkPos(CharacterUnitBase* attacker, CharacterUnitBase* target,
                                                float jumpDuration, BattleViewEnum::AttackType atkType) {
  using AttackType = BattleViewEnum::AttackType;
  engine::Vector3 destination(0, 0, 0);
  if ((atkType == AttackType::Close || atkType == AttackType::CloseInTarget) && target) {
    destination = target->node().WorldPosition();
  } else if ((atkType == AttackType::AOE || atkType == AttackType::CloseAOE) && target && target->team()) {
    destination = target->team()->teamCenter();
  }
  const int toOrder = (target ? target->SortOrder() : 0) + 2;
  return Glide(engine::Ref<CharacterUnitBase>(attacker), destination, jumpDuration, attacker->OriSortOrder(), toOrder,
               false);
}

engine::Routine BattleManager::BackToOriPos(CharacterUnitBase* attacker, float duration) {
  struct Back {
    static engine::Routine Run(engine::Ref<CharacterUnitBase> unit, float seconds) {
      CharacterUnitBase* mover = unit.Get();
      if (!mover) co_return;
      co_await Glide(unit, engine::Vector3(0, 0, 0), seconds, mover->SortOrder(), mover->OriSortOrder(), true);
      if (CharacterUnitBase* live = unit.Get()) live->ResetSortLayer(false);
    }
  };
  return Back::Run(engine::Ref<CharacterUnitBase>(attacker), duration);
}

void BattleManager::MoveCharToPosWithinTeam(CharacterUnitBase* unitToBeMove, int posIndex, float jumpDuration) {
  TeamController* side = unitToBeMove ? unitToBeMove->team() : nullptr;
  if (!side || posIndex < 0 || posIndex >= static_cast<int>(side->grids.size())) return;
  const int home = unitToBeMove->teamPos;
  StartRoutine(Glide(engine::Ref<CharacterUnitBase>(unitToBeMove),
                     side->grids[static_cast<size_t>(posIndex)]->WorldPosition(), jumpDuration,
                     unitToBeMove->SortOrder(), unitToBeMove->SortOrder(), false));
  CharacterUnitBase* other = side->UnitAt(posIndex);
  if (other && !other->IsDead() && other != unitToBeMove && home < static_cast<int>(side->grids.size())) {
    StartRoutine(Glide(engine::Ref<CharacterUnitBase>(other), side->grids[static_cast<size_t>(home)]->WorldPosition(),
                       jumpDuration, other->SortOrder(), other->SortOrder(), false));
  }
}

// A shake's size comes from the looks generator, so it never shifts a rule's draw.
void BattleManager::CameraShake(float level, float duration) {
  const float strength = level * 0.2f;
  lastCameraShake = {strength * engine::Random::Looks().Range(0.5f, 1.0f), duration};
}

void BattleManager::FocusSkillUnit(const UnitList& skillUnits, bool dimBg, float dimLeve) {
  for (const auto& unit : GetAllCharacters(true)) {
    if (CharacterUnitBase* live = unit.Get(); live && !ListContains(skillUnits, live)) {
      live->SetCharSpineAlpha(false, 0, 0.13f, -1, nullptr);
    }
  }
  skillBlockAlpha = dimBg ? dimLeve : 0;
}

void BattleManager::ReleaseFocusSkill(float delay) {
  for (const auto& unit : GetAllCharacters(true)) {
    if (CharacterUnitBase* live = unit.Get()) live->SetCharSpineAlpha(true, delay, 0.5f, -1, nullptr);
  }
  skillBlockAlpha = 0;
}

void BattleManager::FollowCamera(const UnitList& targets) {
  cameraFollowTargets = targets;
  if (BattleCameraControl* camera = battleCamCtrl()) {
    camera->zoomOffset = cameraZoomOffset;
    camera->AddTarget(targets);
  }
  OnCameraTargetsChange.Raise();
}

void BattleManager::ReleasCamera() {
  if (BattleCameraControl* camera = battleCamCtrl(); camera && camera->InSkillMode()) camera->ReleaseTargets();
  if (cameraFollowTargets.empty()) return;
  cameraFollowTargets.clear();
  OnCameraTargetsChange.Raise();
}

namespace {
BattleCamera* FindCamera(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* camera = node->GetComponent<BattleCamera>()) return camera;
  for (const auto& child : node->Children()) {
    if (BattleCamera* camera = FindCamera(child.get())) return camera;
  }
  return nullptr;
}
}  // namespace

BattleCameraControl* BattleManager::battleCamCtrl() {
  if (_battleCamCtrl) return _battleCamCtrl.Get();
  engine::Node* root = GetNode();
  while (root && root->Parent()) root = root->Parent();
  BattleCamera* camera = FindCamera(root);
  if (engine::Scene* scene = root ? root->GetScene() : nullptr; !camera && scene) {
    for (const auto& other : scene->Roots()) {
      if ((camera = FindCamera(other.get()))) break;
    }
  }
  if (!camera) return nullptr;
  auto* control = camera->GetComponent<BattleCameraControl>();
  if (!control) control = camera->node().AddComponent<BattleCameraControl>();
  _battleCamCtrl = control;
  return control;
}

const BattleLayerId& BattleManager::battleLayerID() {
  if (!_battleLayerID) _battleLayerID = std::make_shared<BattleLayerId>();
  return *_battleLayerID;
}

void BattleManager::RenewActiveCharacter(const UnitList* units, bool isDimBG, float duration) {
  BattleScreen* screen = BattleScreen::instance();
  BattleCharsGroup* group = screen ? screen->battleCharsGroup.Get() : nullptr;
  if (!group) return;
  if (!units) {
    group->RenewActiveCharacter(nullptr, isDimBG, duration);
    return;
  }
  _activeCharacters = *units;
  group->RenewActiveCharacter(&_activeCharacters, isDimBG, duration);
}

void BattleManager::RenewActiveCharacter(float duration) {
  OnRenewActiveCharacter.Raise(duration);
}

// Sounds are read once per address and kept for the battle; each play gets its own source.
void BattleManager::PlayBattleSound(const std::string& address, float startTime) {
  std::shared_ptr<const engine::AudioClip> clip;
  if (auto found = _sounds.find(address); found != _sounds.end()) {
    clip = found->second;
  } else {
    const auto bytes = engine::Assets::Main().Read(address);
    if (bytes) {
      try {
        clip = engine::AudioClip::FromWav(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
                                          address);
      } catch (const engine::AudioError& error) {
        engine::Log::Error("unreadable battle sound " + address + ": " + error.what(), Path());
      }
    } else {
      engine::Log::Warning("no battle sound " + address, Path());
    }
    _sounds.emplace(address, clip);
  }
  if (!clip || !GetNode()) return;
  engine::Node* holder = GetNode()->Find("BattleSounds");
  if (!holder) {
    holder = GetNode()->AddChild("BattleSounds");
  }
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->SetTime(std::clamp(startTime, 0.0f, clip->Length()));
  source->Play();
  // The source goes when the clip has played out (in real time, as sounds run).
  engine::Ref<engine::AudioSource> ref(source);
  engine::Scheduler::Main().Delay(
      this, std::max(0.0f, clip->Length() - startTime) + 0.1,
      [ref] {
        if (engine::AudioSource* live = ref.Get()) live->Destroy();
      },
      true);
}
