// A label's text taken from a term, in the current language, and translated again whenever the language
// changes (an inactive one catches up when it is enabled). Setting the term sets the text at once, as
// code reads it straight back. A secondary term names the font for the language. The text goes to the
// node's Label, and to any other component that implements LocalizedTextTarget.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Format.h"
#include "platform/object/Event.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"

namespace engine {

// What a text component other than a Label implements so that a LocalizedText can fill it.
class LocalizedTextTarget {
 public:
  virtual ~LocalizedTextTarget() = default;
  virtual void SetLocalizedText(const std::string& text) = 0;
  // The font named by the secondary term; empty keeps the component's own.
  virtual void SetLocalizedFont(const std::string& /*font*/) {}
};

class LocalizedText : public Component {
 public:
  void SetTerm(std::string term);
  const std::string& Term() const { return term; }
  void SetSecondaryTerm(std::string term);
  // "{0}" arguments filled into the translation.
  void SetArguments(std::vector<FormatArg> arguments);
  // Translates now (also while inactive).
  void Localize();
  // What it last set.
  const std::string& Text() const { return text_; }
  const std::string& Font() const { return font_; }

  // After each translation, with the text (before it goes to the label): a place to change it.
  Event<std::string&> onLocalize;

  std::string term;
  std::string secondaryTerm;
  DESCRIBE(LocalizedText, Component, term, secondaryTerm)
  OPERATIONS(LocalizedText, SetTerm, SetSecondaryTerm, Localize)

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  std::vector<FormatArg> arguments_;
  std::string text_, font_;
  std::string language_;  // the language of the last translation
  bool subscribed_ = false;
};

}  // namespace engine
