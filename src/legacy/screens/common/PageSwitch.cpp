/*
 * Runs an action through the loading layer's page switch, or directly when there is no layer.
 */
#include "legacy/screens/common/PageSwitch.h"

#include "app/services/Timing.h"
#include "views/loading/LoadingLayer.h"

namespace legacy {

void AfterSwitchPage(std::function<void()> then) {
  if (LoadingLayer::instance) {
    LoadingLayer::instance->ShowSwitchPageLoading(std::move(then));
  } else if (then) {
    then();
  }
}

void LeaveBehindSwitchPage(std::function<void()> then) {
  // Set first, because without a layer the callback runs inside the next call and clears it.
  BackButtonManager::isBlocked = true;
  AfterSwitchPage([then = std::move(then)] {
    BackButtonManager::isBlocked = false;
    if (then) then();
  });
}

}  // namespace legacy
