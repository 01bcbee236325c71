#include "battle/engine/director/BattleResourceManager.h"

#include <algorithm>

void BattleResourceManager::Setup() {
  battleRes.clear();
  for (ForceColor color :
       {ForceColor::Red, ForceColor::Blue, ForceColor::Green, ForceColor::Yellow, ForceColor::Purple}) {
    battleRes.insert_or_assign(color, 0);
  }
}

bool BattleResourceManager::IsResourceModify(ForceColor colorType, int32_t resourceValue) const {
  return GetResourceValue(colorType) + resourceValue >= 0;
}

int32_t BattleResourceManager::GetResourceValue(ForceColor colorType) const {
  const int32_t* value = battleRes.Find(colorType);
  return value ? *value : 0;
}

bool BattleResourceManager::AddResource(ForceColor colorType, int32_t resourceValue) {
  if (!battleRes.contains(colorType) || !IsResourceModify(colorType, resourceValue)) return false;
  battleRes[colorType] = std::clamp(battleRes[colorType] + resourceValue, 0, 99);
  shownChange[colorType] += resourceValue;
  return true;
}

bool BattleResourceManager::AddResource(const engine::OrderedMap<ForceColor, int32_t>& resources) {
  for (const auto& [color, value] : resources) {
    if (!battleRes.contains(color) || !IsResourceModify(color, value)) return false;
  }
  for (const auto& [color, value] : resources) AddResource(color, value);
  return true;
}

DEFINE_DESCRIPTION(BattleResourceManager)
