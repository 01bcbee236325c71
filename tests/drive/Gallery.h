// korvex-drive gallery: a picture of every view, filled with a veteran's data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Driver.h"

namespace drive {

class Game;

// Plays the start-up road to the lobby, then pictures every declared view (or only those named); the exit code.
int RunGallery(Driver& driver, Game& game, const std::filesystem::path& out, const std::vector<int32_t>& only = {});

}  // namespace drive
