// The starting state that the shipped content gives a new account (players/new.json beside the tables):
// characters, currencies, items, gear, mythos and teams laid over what every new player gets.
#pragma once

#include <filesystem>

#include "server/functions/Call.h"

namespace Ulmar::Korvex::Server {

// Reads the starting player for the services of one pool; a missing file leaves new players as they are.
// A file that cannot be read throws std::runtime_error with a sentence for the player.
void UseStartingPlayer(const Pool* pool, const std::filesystem::path& file);
void ForgetStartingPlayer(const Pool* pool);
// Lays the starting player of the call's pool over its new player: its characters replace the default
// ones, its currencies and items set their amounts, its gear and mythos get fresh instance ids (and the
// teams and characters that name them follow), its teams replace those of the same id, its mails come
// on top of the welcome mails, and its name, experience, level breakthrough, lobby character, tutorial
// record and completions are taken when it gives them. The driver's veteran is given the same way: set
// its file with UseStartingPlayer before the account's first log-in.
void GiveStartingPlayer(Call& call);

}  // namespace Ulmar::Korvex::Server
