// A line (or box) of text the player types into. A tap gives it the keyboard focus; typing goes through
// `contentType` (digits only, a name, a password shown as dots...) and `characterLimit`, counted in UTF-16
// units as the services count them. Every change raises `changed`; Return (or losing focus with
// `submitOnFocusLost`) raises `submitted`. The shown text lives in `textLabel`, the hint in `placeholder`.
#pragma once

#include <string>

#include "platform/input/PointerEvents.h"
#include "platform/object/Event.h"
#include "platform/ui/widgets/Selectable.h"

namespace engine::ui {

class Label;

enum class ContentType : std::uint8_t { Standard, Integer, Decimal, Alphanumeric, Name, Email, Password, Pin };
DESCRIBE_ENUM(ContentType, Standard, Integer, Decimal, Alphanumeric, Name, Email, Password, Pin)

class TextField : public Selectable, public PointerClickHandler, public TextInputHandler {
 public:
  std::string text;
  int characterLimit = 0;  // UTF-16 units; 0: no limit
  ContentType contentType = ContentType::Standard;
  bool multiLine = false;
  bool submitOnFocusLost = false;
  Ref<Label> textLabel;
  Ref<Label> placeholder;
  Call onValueChanged;
  Call onSubmit;
  Event<const std::string&> changed;
  Event<const std::string&> submitted;

  const std::string& Text() const { return text; }
  // Where typing goes, in characters from the start (the end after a set).
  size_t Caret() const { return caret_; }
  // Sets the text (filtered and cut to the limit as typing would be) and notifies on a change.
  void SetText(std::string value) { Set(std::move(value), true); }
  void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
  void Focus();
  bool IsFocused() const;

  void OnPointerClick(PointerEvent& event) override;
  void OnTextInput(const std::string& utf8) override;
  void OnKey(const std::string& key) override;
  void OnFocusLost() override;

  DESCRIBE(TextField, Selectable, text, characterLimit, contentType, multiLine, submitOnFocusLost, textLabel,
           placeholder, onValueChanged, onSubmit)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Set(std::string value, bool notify);
  // What typing `input` after the current text keeps of it.
  std::string Accept(const std::string& input) const;
  void Show();
  void Submit();
  size_t caret_ = 0;  // in code points, from the start
  bool caretShown_ = false;
  double caretTime_ = 0;
};

}  // namespace engine::ui
