// Listens to the interface sounds in a test: which sounds an action plays, in order.
#pragma once

#include <utility>
#include <vector>

#include "views/framework/ViewServices.h"

// The interface sounds played while `act` runs; the sound hook is put back as it was afterwards.
template <class Act>
std::vector<UiSound> PlayedSounds(Act act) {
  std::vector<UiSound> sounds;
  auto& services = ViewServices::Main();
  auto kept = std::exchange(services.playSound, [&sounds](UiSound played) { sounds.push_back(played); });
  act();
  services.playSound = std::move(kept);
  return sounds;
}
