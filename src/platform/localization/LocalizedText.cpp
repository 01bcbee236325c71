/*
 * Translates its term and hands text and font to the components on its node. Setters, enabling and
 * the language event all lead to `Localize`, which records the language used so that `OnEnable`
 * can tell whether the text is stale.
 */
#include "platform/localization/LocalizedText.h"

#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Label.h"

namespace engine {

void LocalizedText::Awake() {
  if (subscribed_) return;
  subscribed_ = true;
  Localization::Main().onLocalize.Add(this, [this] {
    if (IsActiveAndEnabled()) Localize();
  });
}

void LocalizedText::OnEnable() {
  // Catches a language change missed while inactive, and a text not yet set.
  if (language_ != Localization::Main().CurrentLanguageCode() || text_.empty()) Localize();
}

void LocalizedText::SetTerm(std::string newTerm) {
  term = std::move(newTerm);
  Localize();
}

void LocalizedText::SetSecondaryTerm(std::string newTerm) {
  secondaryTerm = std::move(newTerm);
  Localize();
}

void LocalizedText::SetArguments(std::vector<FormatArg> arguments) {
  arguments_ = std::move(arguments);
  Localize();
}

void LocalizedText::Localize() {
  Localization& localization = Localization::Main();
  language_ = localization.CurrentLanguageCode();
  std::string text;
  if (!term.empty())
    text = arguments_.empty() ? localization.Translate(term) : localization.FormatWith(term, arguments_);
  font_ = secondaryTerm.empty() ? std::string() : localization.Find(secondaryTerm).value_or(std::string());
  // Listeners may change `text` in place, so it is stored and shown only afterwards.
  onLocalize.Raise(text);
  text_ = text;
  Node* node = GetNode();
  // With an empty term the label keeps its own text, though `onLocalize` has been raised.
  if (!node || term.empty()) return;
  if (auto* label = node->GetComponent<ui::Label>()) {
    if (!font_.empty()) label->font = font_;
    label->SetText(text_);
  }
  for (const auto& component : node->Components()) {
    if (auto* target = dynamic_cast<LocalizedTextTarget*>(component.get())) {
      if (!font_.empty()) target->SetLocalizedFont(font_);
      target->SetLocalizedText(text_);
    }
  }
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::LocalizedText)
