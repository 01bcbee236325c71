// A program that cannot start says why on standard error and, where there is a desktop, in a message box as
// well: a player who starts the game from a launcher has no terminal to read the line in.
#pragma once

#include <string>

namespace engine {

// "program: sentence" on standard error, and the sentence in a message box that waits for the player.
void TellStartRefusal(const std::string& program, const std::string& sentence);
// Only the message box (for a refusal whose line was written already).
void ShowStartRefusalBox(const std::string& sentence);

}  // namespace engine
