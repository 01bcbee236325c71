// The name of the platform the game runs on, as the logs and the platform checks name it: "LinuxPlayer",
// "WindowsPlayer", "OSXPlayer", "IPhonePlayer" or "Android". Tests may name another one.
#pragma once

#include <string>

namespace engine {

std::string RuntimePlatform();
// Names another platform from now on (empty: the real one again). For tests of platform-specific paths.
void OverrideRuntimePlatform(std::string name);

}  // namespace engine
