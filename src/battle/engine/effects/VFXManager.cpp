#include "battle/engine/effects/VFXManager.h"

#include <cmath>

#include "battle/engine/director/BattleAssets.h"
#include "platform/scene/Node.h"

void VFXControl::OnEnable() {
  _playing = true;
  if (lifeTime > 0) StartRoutine(Live(lifeTime));
}

engine::Routine VFXControl::Live(float seconds) {
  co_await engine::Seconds{seconds};
  _playing = false;
  if (engine::Node* node = GetNode()) node->SetActive(false);
}

engine::Node* VFXManager::HasDisableVFX(const std::string& path, engine::Node* anchor, bool isParent, bool resetScale) {
  if (!anchor) return nullptr;
  engine::Node* vfx = nullptr;
  if (auto pool = vfxPoolDict.find(path); pool != vfxPoolDict.end()) {
    std::erase_if(pool->second, [](const engine::Ref<engine::Node>& entry) { return !entry; });
    for (auto it = pool->second.rbegin(); it != pool->second.rend(); ++it) {
      if (!(*it)->ActiveSelf()) {
        vfx = it->Get();
        break;
      }
    }
  }
  if (!vfx) {
    engine::Node* parent = isParent ? anchor : (vfxRoot ? vfxRoot.Get() : GetNode());
    vfx = BattleAssets::Effect()(parent, path);
    if (!vfx) return nullptr;
    vfx->SetActive(false);
  }
  if (isParent) {
    vfx->SetParent(anchor, false);
    vfx->localPosition = engine::Vector3(0, 0, 0);
    vfx->localRotation = engine::Quaternion(1, 0, 0, 0);
  } else {
    vfx->SetParent(vfxRoot ? vfxRoot.Get() : GetNode(), false);
    vfx->SetWorldPosition(anchor->WorldPosition());
  }
  if (resetScale) vfx->localScale = engine::Vector3(1, 1, 1);
  return vfx;
}

engine::Node* VFXManager::InstantiateVfx(const std::string& ownerId, const std::string& path, engine::Node* anchor,
                                         bool isParent, bool flip, bool resetScale, bool loop) {
  engine::Node* vfx = HasDisableVFX(path, anchor, isParent, resetScale);
  if (!vfx) return nullptr;
  if (flip) {
    vfx->localScale =
        engine::Vector3(-std::fabs(vfx->localScale.x), std::fabs(vfx->localScale.y), std::fabs(vfx->localScale.z));
  }
  vfx->SetActive(true);
  RecordVfx(path, vfx, ownerId, loop);
  return vfx;
}

void VFXManager::RecordVfx(const std::string& path, engine::Node* vfx, const std::string& ownerId, bool loop) {
  auto& pool = vfxPoolDict[path];
  const bool listed = std::any_of(pool.begin(), pool.end(), [vfx](const auto& entry) { return entry.Is(vfx); });
  if (!listed) pool.emplace_back(vfx);
  if (!loop) return;
  auto& current = loopVFXPoolDict[{ownerId, path}];
  if (current && !current.Is(vfx)) current->Destroy();
  current = vfx;
}

void VFXManager::StopLoopVfx(const std::string& ownerId, const std::string& path) {
  auto found = loopVFXPoolDict.find({ownerId, path});
  if (found == loopVFXPoolDict.end()) return;
  if (engine::Node* vfx = found->second.Get()) vfx->SetActive(false);
}

bool VFXManager::CheckAllVfxEnded() const {
  for (const auto& [path, pool] : vfxPoolDict) {
    for (const auto& entry : pool) {
      if (entry && entry->ActiveInHierarchy()) return false;
    }
  }
  return true;
}

size_t VFXManager::PooledCount(const std::string& path) const {
  auto found = vfxPoolDict.find(path);
  return found == vfxPoolDict.end() ? 0 : found->second.size();
}
