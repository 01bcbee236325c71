// The recruitment scenes' own sound effects, played by address through the sound manager's effect channels.
// A clip is read once and kept for the rest of the run.
#pragma once

#include <string>

namespace GachaSound {
void Play(const std::string& address);
}
