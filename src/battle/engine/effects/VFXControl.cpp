/*
 * Controls one effect object from switch-on to switch-off. OnEnable turns the layer settings into
 * layerValue and behindlayerValue, starts the lifetime and joins the dim event; both SetVFXLayer
 * forms read those two values, so the object should be switched on before they are called. The end
 * of the lifetime goes through Disable, which also leaves the dim event. Following runs as a
 * second routine that copies a cell's position each frame until EndFollow or a switch-off.
 */
#include "battle/engine/effects/VFXControl.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/side/TeamGrid.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/actions/QvFurtherActions.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/WorldSorting.h"

std::string UnitLayerName(const CharacterUnitBase* unit) {
  return unit ? unit->SortLayer() : "Default";
}

namespace {
// An override layer name counts only when it holds more than blanks.
bool IsBlank(const std::string& name) {
  // An empty name counts as blank too. The cast keeps a negative char out of isspace, where it
  // would be undefined behaviour.
  return std::all_of(name.begin(), name.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

BattleCharsGroup* CharsGroup() {
  BattleManager* battle = BattleManager::instance();
  return battle ? battle->battleCharsGroup.Get() : nullptr;
}

// The workers behind both layer setters: one part list (mesh renderers or sorting groups), one rule (a given
// layer, or the skill and its content); both kinds of part carry a layer name and an order.
template <class Part, class Apply>
void SetVFXLayers(const std::vector<engine::Ref<Part>>& parts, Apply apply) {
  for (const auto& part : parts) {
    if (Part* live = part.Get()) apply(live->sortingLayer, live->sortingOrder);
  }
}
}  // namespace

void VFXControl::OnEnable() {
  // Other takes the custom value alone; another choice adds its own number to the extra, so 3 with
  // an extra of 2 gives 5.
  layerValue = frontLayer == VFXFrontLayer::Other ? customFrontVal : static_cast<int>(frontLayer) + additionalFrontVal;
  behindlayerValue =
      backLayer == VFXBackLayer::Other ? customBehindVal : static_cast<int>(backLayer) + additionalBehindVal;
  if (selfdestruct_in > 0) {
    if (selfDestroy) StopRoutine(selfDestroy);
    selfDestroy = StartRoutine(SelfDestroyDelay(selfdestruct_in));
  }
  // A plain switch-off keeps the subscription, so the flag stops the next switch-on from adding a
  // second one. With no group yet, the flag stays off and the next switch-on tries again.
  if (environmentVfx && !_listeningForDim) {
    if (BattleCharsGroup* group = CharsGroup()) {
      group->DimAction.Add(this, [this](bool dim) { DimVfx(dim); });
      _listeningForDim = true;
    }
  }
}

// Switching off stops every routine of the component (lifetime and following) by itself.
void VFXControl::OnDisable() {
  selfDestroy = 0;
  _follow = 0;
  isFollowingTarget = false;
}

engine::Routine VFXControl::SelfDestroyDelay(float waitSecond) {
  co_await engine::Seconds{waitSecond};
  Disable();
}

void VFXControl::Disable() {
  if (selfDestroy) StopRoutine(selfDestroy);
  selfDestroy = 0;
  // OnDisable does not leave the dim event, so it is done here.
  StopListeningForDim();
  if (engine::Node* own = GetNode()) own->SetActive(false);
}

void VFXControl::StopListeningForDim() {
  if (!_listeningForDim) return;
  _listeningForDim = false;
  if (BattleCharsGroup* group = CharsGroup()) group->DimAction.RemoveOwner(this);
}

void VFXControl::SetVFXLayer(const std::string& layerName, int layerOrder) {
  // With layerOrder 10 and both values 1, front parts get 11 and behind parts 9.
  const auto front = [&](std::string& layer, int& order) {
    if (layer == kOwnLayer) return;
    layer = layerName;
    order = layerOrder + layerValue;
  };
  const auto behind = [&](std::string& layer, int& order) {
    if (layer == kOwnLayer) return;
    layer = layerName;
    order = layerOrder - behindlayerValue;
  };
  SetVFXLayers(frontMeshRenderers, front);
  SetVFXLayers(frontSortingLayers, front);
  SetVFXLayers(behindMeshRenderers, behind);
  SetVFXLayers(behindSortingLayers, behind);
}

void VFXControl::SetVFXLayer(QvActiveSkill* skill, const QvSkillVfxContent* vfxCtx) {
  CharacterUnitBase* caster = skill ? skill->owner() : nullptr;
  if (!caster || !vfxCtx) return;
  const std::string casterLayer = UnitLayerName(caster);
  const bool onCaster = vfxCtx->posType == BattleViewEnum::VfxPos::Caster;
  // INT_MIN left in place means no live target was found, and the caster's order is used instead.
  int highest = INT_MIN;
  int lowest = INT_MAX;
  if (skill->targetList) {
    for (const auto& target : *skill->targetList) {
      if (CharacterUnitBase* unit = target.Get()) {
        highest = std::max(highest, unit->SortOrder());
        lowest = std::min(lowest, unit->SortOrder());
      }
    }
  }
  const auto apply = [&](int offset) {
    // The offset is copied because it belongs to the outer call, which has returned before the
    // inner lambda runs.
    return [&, offset](std::string& layer, int& order) {
      const bool isFront = offset > 0;
      // An override name wins even over a part on kOwnLayer. Without one such a part keeps its
      // layer, but here its order is still rewritten.
      if (isFront && isOverrideFrontLayer && !IsBlank(frontSortingLayer)) {
        layer = frontSortingLayer;
      } else if (!isFront && isOverrideBackLayer && !IsBlank(backSortingGroup)) {
        layer = backSortingGroup;
      } else if (layer != kOwnLayer) {
        layer = casterLayer;
      }
      int reference = caster->SortOrder();
      // Caster at 5, targets at 3 and 8, both values 1: front parts get 9 and behind parts 2; a
      // caster effect gets 6 and 4.
      if (!onCaster && highest != INT_MIN) reference = isFront ? highest : lowest;
      order = reference + offset;
    };
  };
  SetVFXLayers(frontMeshRenderers, apply(layerValue));
  SetVFXLayers(frontSortingLayers, apply(layerValue));
  SetVFXLayers(behindMeshRenderers, apply(-behindlayerValue));
  SetVFXLayers(behindSortingLayers, apply(-behindlayerValue));
}

void VFXControl::FollowCaster(QvSkillCounterpoint* point) {
  if (point) {
    // The handler already on the action is wrapped and called first, so it is not lost. The Ref
    // covers an effect destroyed before the shift ends.
    auto previous = point->OnShiftOwnerTeamGridEnd;
    engine::Ref<VFXControl> self(this);
    point->OnShiftOwnerTeamGridEnd = [previous, self] {
      if (previous) previous();
      if (VFXControl* live = self.Get()) live->EndFollow();
    };
  }
  if (_follow) StopRoutine(_follow);
  _follow = StartRoutine(StartFollow(engine::Ref<QvSkillCounterpoint>(point)));
}

engine::Routine VFXControl::StartFollow(engine::Ref<QvSkillCounterpoint> point) {
  isFollowingTarget = true;
  QvSkillCounterpoint* action = point.Get();
  if (!action) co_return;
  CharacterUnitBase* owner = action->Owner();
  TeamController* side = owner ? owner->team() : nullptr;
  TeamGridCollider* cell = side ? side->GetGridWithPosition(owner->teamPos) : nullptr;
  if (!cell) co_return;
  // The cell is looked up once, so the effect rides that cell even if the owner changes position.
  engine::Ref<TeamGridCollider> held(cell);
  while (isFollowingTarget) {
    TeamGridCollider* live = held.Get();
    if (!live) co_return;
    node().SetWorldPosition(live->node().WorldPosition());
    co_await engine::NextFrame{};
  }
}

void VFXControl::EndFollow() {
  isFollowingTarget = false;
  if (_follow) StopRoutine(_follow);
  _follow = 0;
}

void VFXControl::DimVfx(bool dim) {
  // Only the particle parts are tinted; parts listed as sorting groups are left alone.
  const float shade = dim ? kDimmed : 1.0f;
  const engine::Color tint(shade, shade, shade, 1);
  for (const auto* list : {&frontMeshRenderers, &behindMeshRenderers}) {
    for (const auto& part : *list) {
      if (engine::ParticleEmitter* emitter = part.Get()) emitter->tint = tint;
    }
  }
}

bool VFXControl::IsPlaying() const {
  return GetNode() && GetNode()->ActiveInHierarchy();
}

DEFINE_DESCRIPTION(VFXControl)
