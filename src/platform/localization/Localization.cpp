/*
 * Resolves terms through an ordered list of sources and one current language code. A language
 * change goes through `Apply`, which turns a code or name into the code a source uses, stores it
 * and has the listeners translate again; `SetLanguage` then also announces the choice. `Translate`
 * relies on the two `Find` overloads and ends in a readable form of the term. Where sources
 * overlap, the one added first wins.
 */
#include "platform/localization/Localization.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Log.h"

namespace engine {
namespace {

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

Localization& Localization::Main() {
  static Localization localization;
  return localization;
}

void Localization::AddSource(std::shared_ptr<LanguageSource> source) {
  if (!source || std::find(sources_.begin(), sources_.end(), source) != sources_.end()) return;
  sources_.push_back(std::move(source));
}

void Localization::RemoveSource(const LanguageSource* source) {
  std::erase_if(sources_, [source](const auto& s) { return s.get() == source; });
}

// Does not raise `onLocalize`, so texts on display keep their words until they are next
// translated.
void Localization::Reset() {
  sources_.clear();
  code_ = std::string(kFallbackLanguage);
  reported_.clear();
}

std::string Localization::FindCode(std::string_view codeOrName) const {
  if (codeOrName.empty()) return {};
  // Full codes and names are tried across all sources first, so "zh-TW" in a later source beats
  // "zh-CN" in an earlier one.
  for (const LanguageSource::Language& language : Languages()) {
    if (SameText(language.code, codeOrName) || SameText(language.name, codeOrName)) return language.code;
  }
  // "zh" for a source that names "zh-CN".
  for (const auto& source : sources_) {
    const int index = source->FindLanguage(codeOrName);
    if (index >= 0) return source->Languages()[index].code;
  }
  return {};
}

bool Localization::Apply(std::string_view codeOrName) {
  const std::string code = FindCode(codeOrName);
  if (code.empty()) {
    Log::Warning("no texts in the language \"" + std::string(codeOrName) + "\"");
    return false;
  }
  const bool changed = code_ != code;
  // The code is stored before the event, as listeners read it while they translate.
  code_ = code;
  if (changed) LocalizeAll();
  return true;
}

bool Localization::SetLanguage(std::string_view codeOrName) {
  if (!Apply(codeOrName)) return false;
  // Raised even when the code did not change, so choosing a language that was just previewed still
  // counts as a choice.
  onLanguageChosen.Raise(code_);
  return true;
}

bool Localization::PreviewLanguage(std::string_view codeOrName) {
  return Apply(codeOrName);
}

std::string Localization::CurrentLanguage() const {
  for (const LanguageSource::Language& language : Languages()) {
    if (language.code == code_) return language.name;
  }
  return code_;
}

std::vector<LanguageSource::Language> Localization::Languages() const {
  std::vector<LanguageSource::Language> all;
  for (const auto& source : sources_) {
    for (const LanguageSource::Language& language : source->Languages()) {
      if (std::none_of(all.begin(), all.end(), [&](const auto& known) { return known.code == language.code; })) {
        all.push_back(language);
      }
    }
  }
  return all;
}

std::optional<std::string> Localization::Find(std::string_view term, std::string_view languageCode) const {
  for (const auto& source : sources_) {
    if (auto text = source->Find(term, languageCode)) return text;
  }
  return std::nullopt;
}

std::optional<std::string> Localization::Find(std::string_view term) const {
  if (auto text = Find(term, code_)) return text;
  if (code_ != kFallbackLanguage) return Find(term, kFallbackLanguage);
  return std::nullopt;
}

std::string Localization::Translate(std::string_view term) const {
  if (term.empty()) return {};
  if (auto text = Find(term)) return *text;
  // `insert` reports true only for a new term. The set is shared by all languages, so a term is
  // logged once until `Reset`.
  if (reported_.insert(std::string(term)).second) {
    Log::Warning("missing text for the term \"" + std::string(term) + "\" in \"" + code_ + "\"");
  }
  return ReadableForm(term);
}

std::string Localization::ReadableForm(std::string_view term) {
  const size_t slash = term.find_last_of('/');
  std::string_view last = slash == std::string_view::npos ? term : term.substr(slash + 1);
  // A term ending in a slash, such as "Common/", has no last part and is shown whole.
  if (last.empty()) last = term;
  std::string readable;
  for (char c : last) readable += c == '_' ? ' ' : c;
  return readable;
}

}  // namespace engine
