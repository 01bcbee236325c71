/*
 * OnEnable starts one wait whose end switches the object off, dropping any earlier wait.
 */
#include "battle/engine/effects/SelfDestruct.h"

#include "platform/async/Waits.h"
#include "platform/scene/Node.h"

void SelfDestruct::OnEnable() {
  if (selfdestruct_in == 0) return;
  if (_wait) StopRoutine(_wait);
  _wait = StartRoutine(DisableAfter(selfdestruct_in));
}

engine::Routine SelfDestruct::DisableAfter(float seconds) {
  co_await engine::Seconds{seconds};
  // Cleared first, so a later OnEnable does not stop a finished routine.
  _wait = 0;
  Disable();
}

void SelfDestruct::Disable() {
  if (engine::Node* own = GetNode()) own->SetActive(false);
}

DEFINE_DESCRIPTION(SelfDestruct)
