// The player's language, kept in the device settings so that the next start shows the game in it. The start-up
// begins keeping once the built-in texts are in: the kept language is applied at once, and from then on every
// language the player chooses (`Localization::SetLanguage`, not a preview) is written under `kKey`. A kept
// language that no source has any more leaves the game in English.
//
//   LanguageKeeping::Begin(SettingsStore::Shared());   // after the texts are loaded
//   LanguageKeeping::End();                            // when the run stops
#pragma once

#include <string_view>

namespace engine {

class SettingsStore;

namespace LanguageKeeping {

inline constexpr std::string_view kKey = "Localization.Language";

// Applies the kept language, if any source has it, and keeps each later choice in `store` until `End`.
// True when a kept language was applied.
bool Begin(SettingsStore& store);
void End();

}  // namespace LanguageKeeping
}  // namespace engine
