// The first-generation screens' interface sounds, by the names of the shared sound list ("Click", "Confirm",
// "Back", "Toggle", "ChangeLang", "GetReward").
#pragma once

#include "app/sound/SoundManager.h"

namespace legacy {

inline void PlayInterfaceSound(const char* name) {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlaySFX(name);
}

}  // namespace legacy
