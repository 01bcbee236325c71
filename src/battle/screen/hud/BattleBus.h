// The battle bus of the running battle, for the screen's listeners: they join it when they are set up and
// leave it when they are destroyed, only while a battle director still exists.
#pragma once

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"

inline GameEventSystem* BattleBus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}

template <class T>
void JoinBattleBus(T* listener) {
  if (GameEventSystem* bus = BattleBus()) bus->RegisterEvent(static_cast<IBattleEvent*>(listener));
}

template <class T>
void LeaveBattleBus(T* listener) {
  if (GameEventSystem* bus = BattleBus()) bus->UnregisterEvent(static_cast<IBattleEvent*>(listener));
}
