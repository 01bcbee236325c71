/*
 * Plays an effect by address and does nothing when the address, manager or clip is missing.
 */
#include "screens/gacha_shop/GachaSound.h"

#include <map>

#include "app/sound/SoundManager.h"

namespace GachaSound {

void Play(const std::string& address) {
  if (address.empty()) return;
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  static std::map<std::string, AudioClipPtr> clips;
  auto found = clips.find(address);
  // An empty result is stored too, so it isn't retried.
  if (found == clips.end()) found = clips.emplace(address, SoundManager::LoadClip(address)).first;
  if (found->second) sound->PlaySFX(found->second, 0, false);
}

}  // namespace GachaSound
