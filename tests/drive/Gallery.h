// korvex-drive gallery: a picture of every view, filled with a veteran's data.
#pragma once

#include <filesystem>

#include "Driver.h"

namespace drive {

class Game;

// Plays the start-up road to the lobby, then pictures every declared view; the exit code.
int RunGallery(Driver& driver, Game& game, const std::filesystem::path& out);

}  // namespace drive
