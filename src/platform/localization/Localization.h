// The game's texts in the player's language. Terms are looked up in every source, in the order the
// sources were added, in the current language, then in English; a term that no source has shows a
// readable form of itself ("Common/Confirm_Button" shows "Confirm Button") and is logged once, so that a
// raw key never reaches the screen. Changing the language raises `onLocalize`, on which every localized
// text translates itself again.
//
//   Localization::Main().AddSource(source);
//   Localization::Main().SetLanguage("zh");
//   label->SetText(Localization::Main().Format("Mail/ExpireIn", days));  // "{0} days left"
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Format.h"
#include "platform/localization/LanguageSource.h"
#include "platform/object/Event.h"

namespace engine {

class Localization {
 public:
  static constexpr std::string_view kFallbackLanguage = "en";

  static Localization& Main();

  void AddSource(std::shared_ptr<LanguageSource> source);
  void RemoveSource(const LanguageSource* source);
  const std::vector<std::shared_ptr<LanguageSource>>& Sources() const { return sources_; }
  // Drops every source and goes back to English (for tests and restarts).
  void Reset();

  // By code ("zh", "zh-CN") or by name ("Chinese"). False when no source has the language. The player's choice:
  // raises `onLanguageChosen`, on which the start-up keeps it for the next run (LanguageKeeping.h).
  bool SetLanguage(std::string_view codeOrName);
  // The same change shown for a moment and not kept (a settings menu's preview before it is applied).
  bool PreviewLanguage(std::string_view codeOrName);
  // The sources' code for a language asked by code or name, or empty when no source has it.
  std::string FindCode(std::string_view codeOrName) const;
  const std::string& CurrentLanguageCode() const { return code_; }
  // The name of the current language as the sources give it ("English").
  std::string CurrentLanguage() const;
  // Every language of every source, in order, once.
  std::vector<LanguageSource::Language> Languages() const;

  // The translation in the current language or English; none when no source has the term.
  std::optional<std::string> Find(std::string_view term) const;
  std::optional<std::string> Find(std::string_view term, std::string_view languageCode) const;
  bool HasTerm(std::string_view term) const { return Find(term).has_value(); }
  // What to show: the translation, else the term's readable form (logged once).
  std::string Translate(std::string_view term) const;
  // The translation with its "{0}" arguments filled.
  template <class... Args>
  std::string Format(std::string_view term, const Args&... args) const {
    return engine::Format(Translate(term), args...);
  }
  std::string FormatWith(std::string_view term, std::span<const FormatArg> args) const {
    return engine::FormatWith(Translate(term), args);
  }

  // Makes every localized text translate itself again.
  void LocalizeAll() { onLocalize.Raise(); }
  Event<> onLocalize;
  // The code of each language the player chose, after the change.
  Event<const std::string&> onLanguageChosen;

  // "Common/Confirm_Button" -> "Confirm Button".
  static std::string ReadableForm(std::string_view term);

 private:
  bool Apply(std::string_view codeOrName);

  std::vector<std::shared_ptr<LanguageSource>> sources_;
  std::string code_{kFallbackLanguage};
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
