/*
 * Plays a unit's effects from nodes that already stand in commonVFX, indexed by kind, so nothing
 * is created or destroyed here. PlayVFX starts a kind at once or hands it to the DelayPlay
 * routine, and both paths end in PlayVFXHandling, which logs the play and starts particles,
 * lifetime and sound. The layer and order setters write to the SortingGroup on a kind's node and
 * pass over a missing node or group.
 */
#include "battle/engine/effects/CharacterCommonVFX.h"

#include "app/sound/SoundManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXControl.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/async/Waits.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/core/WorldSorting.h"

// A negative kind turns into a huge index in the cast, so the one bound check covers both ends;
// Heal, worth 6, needs at least 7 entries.
engine::Node* CharacterCommonVFX::Kind(CommonVFX vfxType) const {
  const auto index = static_cast<size_t>(vfxType);
  return index < commonVFX.size() ? commonVFX[index].Get() : nullptr;
}

void CharacterCommonVFX::PlayVFX(CommonVFX vfxType, float delay, const std::string& layerName, int layerOrder,
                                 int layerAdditionVal) {
  if (delay > 0) {
    StartRoutine(DelayPlay(vfxType, delay, kKeepLayer, 0, 1));
  } else {
    PlayVFXHandling(vfxType);
  }
  // Runs at once for a delayed play too; DelayPlay gets kKeepLayer, so it leaves the layer set
  // here alone.
  SetVFXLayer(vfxType, layerName);
  SetVFXLayerOrder(layerOrder, layerAdditionVal);
}

// Takes the name by value, since a reference could dangle once the routine waits.
engine::Routine CharacterCommonVFX::DelayPlay(CommonVFX vfxType, float delay, std::string layerName, int layerOrder,
                                              int layerAdditionVal) {
  BattleManager* director = BattleManager::instance();
  // At a battle scale of 2 a delay of 1 waits 0.5; with no director, or a scale of 0, it is
  // divided by 1.
  const float scale = director && director->timeScale > 0 ? director->timeScale : 1.0f;
  co_await engine::Seconds{delay / scale};
  PlayVFXHandling(vfxType);
  SetVFXLayer(vfxType, layerName);
  SetVFXLayerOrder(layerOrder, layerAdditionVal);
}

// The kind's particles start; a kind with a lifetime is switched on (a kind still on keeps the lifetime it has);
// its sound plays.
void CharacterCommonVFX::PlayVFXHandling(CommonVFX vfxType) {
  // Logged before the lookup, so a kind without a node is still in the list.
  played.push_back(vfxType);
  engine::Node* kind = Kind(vfxType);
  if (!kind) return;
  for (auto* particles : kind->GetComponentsInChildren<engine::ParticleEmitter>(true)) particles->Play();
  if (kind->GetComponent<VFXControl>()) kind->SetActive(true);
  if (auto* sound = kind->GetComponent<SoundManagerPlaySfx>()) sound->PlaySFXSound();
}

void CharacterCommonVFX::SetLayerOf(engine::Node* kind, const std::string& layerName) {
  if (!kind || layerName == kKeepLayer) return;
  if (auto* group = kind->GetComponent<engine::ui::SortingGroup>()) group->sortingLayer = layerName;
}

void CharacterCommonVFX::SetOrderOf(engine::Node* kind, int order) {
  if (!kind) return;
  if (auto* group = kind->GetComponent<engine::ui::SortingGroup>()) group->sortingOrder = order;
}

void CharacterCommonVFX::SetVFXLayer(const std::string& layerName) {
  for (const auto& kind : commonVFX) SetLayerOf(kind.Get(), layerName);
}

void CharacterCommonVFX::SetVFXLayer(int layerId) {
  if (layerId == kKeepLayerId) return;
  const std::string& layerName = engine::ui::UiSystem::Main().SortingLayerName(layerId);
  for (const auto& kind : commonVFX) {
    if (engine::Node* node = kind.Get())
      if (auto* group = node->GetComponent<engine::ui::SortingGroup>()) group->sortingLayer = layerName;
  }
}

void CharacterCommonVFX::SetVFXLayer(CommonVFX vfxType, const std::string& layerName) {
  SetLayerOf(Kind(vfxType), layerName);
}

void CharacterCommonVFX::SetVFXLayer(CommonVFX vfxType, int layerId) {
  if (layerId == kKeepLayerId) return;
  if (engine::Node* kind = Kind(vfxType))
    if (auto* group = kind->GetComponent<engine::ui::SortingGroup>())
      group->sortingLayer = engine::ui::UiSystem::Main().SortingLayerName(layerId);
}

void CharacterCommonVFX::SetVFXLayerOrder(int layerOrder, int layerAdditionVal) {
  for (const auto& kind : commonVFX) SetOrderOf(kind.Get(), layerOrder + layerAdditionVal);
}

// This form writes one kind's order, not its layer: 10 and 1 give 11.
void CharacterCommonVFX::SetVFXLayer(CommonVFX vfxType, int layerOrder, int layerAdditionVal) {
  SetOrderOf(Kind(vfxType), layerOrder + layerAdditionVal);
}

DEFINE_DESCRIPTION(CharacterCommonVFX)
