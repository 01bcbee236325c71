// The device settings that the settings screens name: each value's name is its key in the settings store.
// "language" lives in the localization package and "gearAutoLock" in the device save file, so neither is
// ever written to the store under these names.
#pragma once

#include <string>

#include "platform/reflect/Describe.h"

enum class GameSetting {
  language = 0,
  bgmVol = 1,
  sfxVol = 2,
  gearAutoLock = 3,
  powerSaving = 4,
  voVol = 5,
  enableBgm = 6,
  enableSfx = 7,
  enableVo = 8
};
DESCRIBE_ENUM(GameSetting, language, bgmVol, sfxVol, gearAutoLock, powerSaving, voVol, enableBgm, enableSfx, enableVo)

// The settings-store key of a setting: the value's name.
inline std::string GameSettingKey(GameSetting setting) {
  return std::string(DescribeEnum(static_cast<GameSetting*>(nullptr)).NameOf(static_cast<int64_t>(setting)));
}
