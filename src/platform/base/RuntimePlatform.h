// The name of the platform the game runs on, as the logs and the platform checks name it: "LinuxPlayer",
// "WindowsPlayer", "OSXPlayer", "IPhonePlayer" or "Android". Tests may name another one.
#pragma once

#include <string>

namespace engine {

std::string RuntimePlatform();
// Names another platform from now on (empty: the real one again). For tests of platform-specific paths.
void OverrideRuntimePlatform(std::string name);

// The device's locale as a tag ("en-US", "zh-HK"), from the system's settings (LC_ALL, LC_TIME, then LANG);
// empty for the neutral locale ("C", "POSIX" or none set).
std::string DeviceLocale();
// The short date pattern of the device's locale (the "d" form), in the pattern letters of FormatDateTime:
// "M/d/yyyy" in the United States, "dd/MM/yyyy" in Britain, "yyyy/M/d" in Taiwan and so on; the neutral locale's
// "MM/dd/yyyy" for a locale without a form of its own.
std::string DeviceShortDatePattern();

}  // namespace engine
