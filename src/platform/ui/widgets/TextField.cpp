/*
 * Keeps an edited string and draws it, with a blinking caret, into a label. Typed text and edits
 * from keys are rebuilt as a whole string and passed to Set, which filters, cuts, stores, shows
 * and notifies. Three units meet here: the text is UTF-8, the caret counts code points and the
 * limit counts UTF-16 units, so edits decode the text first and encode it again afterwards.
 */
#include "platform/ui/widgets/TextField.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/World.h"
#include "platform/text/Utf8.h"
#include "platform/ui/graphics/Label.h"

namespace engine::ui {

namespace {
// ASCII only: digits of other scripts are refused.
bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}
bool IsLatinLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr double kCaretBlink = 0.5;
}  // namespace

std::string TextField::Accept(const std::string& input) const {
  // Grows with each accepted character, so the sign and point rules also see what came earlier in
  // the same input. Into an empty Decimal field, "1.2.3" is kept as "1.23" and "5-3" as "53".
  std::u32string current = DecodeUtf8(text);
  std::string kept;
  for (char32_t c : DecodeUtf8(input)) {
    // Control characters are dropped, except a line break in a multi-line field. The digit, letter
    // and email cases below replace this answer, while Name narrows it and Standard and Password
    // keep it.
    bool ok = c >= 0x20 || (multiLine && c == '\n');
    switch (contentType) {
      case ContentType::Integer:
        ok = IsDigit(c) || (c == '-' && current.empty());
        break;
      case ContentType::Pin:
        ok = IsDigit(c);
        break;
      case ContentType::Decimal:
        ok = IsDigit(c) || (c == '-' && current.empty()) || (c == '.' && current.find(U'.') == std::u32string::npos);
        break;
      case ContentType::Alphanumeric:
        ok = IsDigit(c) || IsLatinLetter(c);
        break;
      case ContentType::Email:
        ok = c > 0x20 && c < 0x7F;
        break;
      case ContentType::Name:
        ok = ok && c != '\n';
        break;
      case ContentType::Standard:
      case ContentType::Password:
        break;
    }
    if (!ok) continue;
    current.push_back(c);
    AppendUtf8(kept, c);
  }
  return kept;
}

void TextField::Set(std::string value, bool notify) {
  // The same rules as typing: filtered, then cut to the limit without splitting a character.
  const std::string before = text;
  // Accept judges its input as following the current text, so that text must go first; otherwise a
  // new value of "-5" would lose its minus sign.
  text.clear();
  std::string accepted = Accept(value);
  if (characterLimit > 0) accepted = std::string(TruncateUtf16(accepted, size_t(characterLimit)));
  text = accepted;
  caret_ = CodepointCount(text);
  Show();
  if (!notify || text == before) return;
  Pin<Object> keep(this);
  onValueChanged.Invoke();
  changed.Raise(text);
}

void TextField::Focus() {
  if (!IsInteractable()) return;
  // Focus moves before Show, which asks IsFocused whether to draw the caret and hide the hint.
  EventSystem::Main().SetFocus(this);
  caretShown_ = true;
  caretTime_ = World::Main().RealTime();
  Show();
}

bool TextField::IsFocused() const {
  return EventSystem::Main().Focused() == this;
}

void TextField::OnPointerClick(PointerEvent& event) {
  if (event.button == PointerButton::Primary) Focus();
}

void TextField::OnTextInput(const std::string& utf8) {
  if (!IsInteractable()) return;
  std::string added = Accept(utf8);
  if (characterLimit > 0) {
    const size_t used = Utf16Length(text);
    // Testing first keeps the unsigned subtraction from wrapping when the text is already over the
    // limit. With a limit of 10 and 8 units used, 2 remain: enough for one character outside the
    // basic plane, which takes two units.
    const size_t room = used >= size_t(characterLimit) ? 0 : size_t(characterLimit) - used;
    added = std::string(TruncateUtf16(added, room));
  }
  if (added.empty()) return;
  std::u32string points = DecodeUtf8(text);
  const std::u32string inserted = DecodeUtf8(added);
  // The text field is public and can shrink without the caret moving, so the caret is bounded
  // wherever it is used.
  const size_t at = std::min(caret_, points.size());
  points.insert(at, inserted);
  Set(EncodeUtf8(points), true);
  // Set leaves the caret at the end, so its place is restored afterwards and shown again. Typing X
  // between the letters of "ab" moves it from 1 to 3 in Set, then to 2 here.
  caret_ = at + inserted.size();
  Show();
}

void TextField::OnKey(const std::string& key) {
  if (!IsInteractable()) return;
  std::u32string points = DecodeUtf8(text);
  const size_t at = std::min(caret_, points.size());
  if (key == "Backspace" || key == "Delete") {
    const bool back = key == "Backspace";
    if (back ? at == 0 : at >= points.size()) return;
    // In "abc" with the caret at 2, Backspace removes b and moves the caret to 1; Delete removes c
    // and leaves it at 2.
    points.erase(back ? at - 1 : at, 1);
    Set(EncodeUtf8(points), true);
    caret_ = back ? at - 1 : at;
    Show();
  } else if (key == "Left" || key == "Right" || key == "Home" || key == "End") {
    if (key == "Left") caret_ = at == 0 ? 0 : at - 1;
    if (key == "Right") caret_ = std::min(points.size(), at + 1);
    if (key == "Home") caret_ = 0;
    if (key == "End") caret_ = points.size();
    // Restarts the blink so that the caret stays visible while it is being moved.
    caretShown_ = true;
    caretTime_ = World::Main().RealTime();
    Show();
  } else if (key == "Return" || key == "KeypadEnter") {
    if (multiLine) {
      OnTextInput("\n");
    } else {
      Submit();
      EventSystem::Main().SetFocus(nullptr);
    }
  }
}

void TextField::Submit() {
  Pin<Object> keep(this);
  onSubmit.Invoke();
  submitted.Raise(text);
}

void TextField::OnFocusLost() {
  caretShown_ = false;
  Show();
  if (submitOnFocusLost) Submit();
}

void TextField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void TextField::OnDisable() {
  Selectable::OnDisable();
  if (IsFocused()) EventSystem::Main().SetFocus(nullptr);
}

void TextField::LateUpdate() {
  Selectable::LateUpdate();
  if (!IsFocused()) return;
  const double now = World::Main().RealTime();
  if (now - caretTime_ < kCaretBlink) return;
  caretTime_ = now;
  caretShown_ = !caretShown_;
  Show();
}

void TextField::Show() {
  if (Label* label = textLabel.Get()) {
    std::u32string shown = DecodeUtf8(text);
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
      // One dot for each code point, so the caret index still fits the masked text.
      shown.assign(shown.size(), U'\u2022');
    }
    // The caret is a character put into the shown copy only; the stored text never holds it.
    if (IsFocused() && caretShown_) shown.insert(std::min(caret_, shown.size()), 1, U'|');
    // Markup typed by the player is to appear as plain characters.
    label->rich = false;
    label->SetText(EncodeUtf8(shown));
  }
  if (Label* hint = placeholder.Get()) hint->SetEnabled(text.empty() && !IsFocused());
}

}  // namespace engine::ui

DEFINE_DESCRIPTION(engine::ui::TextField)
