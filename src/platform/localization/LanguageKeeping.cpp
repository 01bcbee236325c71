/*
 * Applies the stored language as a preview, which does not count as a choice, then subscribes a
 * listener that writes each later choice back.
 */
#include "platform/localization/LanguageKeeping.h"

#include <optional>
#include <string>

#include "platform/localization/Localization.h"
#include "platform/storage/SettingsStore.h"

namespace engine::LanguageKeeping {
namespace {
std::optional<ListenerId> listener;
}

bool Begin(SettingsStore& store) {
  End();
  Localization& localization = Localization::Main();
  const std::string kept = store.GetText(kKey);
  const bool restored = !localization.FindCode(kept).empty() && localization.PreviewLanguage(kept);
  SettingsStore* keeper = &store;
  // The listener holds a bare pointer, so the store must outlive it, up to `End`.
  listener =
      localization.onLanguageChosen.Add(Detached([keeper](const std::string& code) { keeper->SetText(kKey, code); }));
  return restored;
}

void End() {
  if (listener) Localization::Main().onLanguageChosen.Remove(*listener);
  listener.reset();
}

}  // namespace engine::LanguageKeeping
