/*
 * Turns label markup into plain code points and a list of styled runs. The parser walks the UTF-8
 * once: Apply and Close change the stacks and counters of open tags, and Emit decodes the text
 * between tags and gives it the style that Current builds from them. Tags close by kind, not by
 * strict nesting, so <b><i></b></i> is accepted.
 */
#include "platform/text/RichText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/text/Utf8.h"

namespace engine {
namespace {

// Bounds how far a '>' may lie from its '<', so that a lone '<' in long text does not swallow what
// follows.
constexpr std::size_t kLongestTag = 128;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

bool IsNameChar(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The copy supplies the terminating zero strtof needs. The whole text must be used up, so "12abc"
// fails, as do an empty string, "inf" and "nan".
std::optional<float> ParseNumber(std::string_view text) {
  const std::string copy(text);
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  if (end == copy.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

class Parser {
 public:
  RichText Parse(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
      if (utf8[i] == '<') {
        const std::size_t close = utf8.find('>', i + 1);
        // When Apply refuses, the '<' goes out as text and scanning resumes at the next '<'. In "a
        // < b <b>c" the first '<' is paired with the far '>' and refused, yet <b> is still
        // recognised.
        if (close != std::string_view::npos && close - i <= kLongestTag && Apply(utf8.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Plain text up to the next '<' (or that '<' itself when it opened no tag).
      std::size_t next = utf8.find('<', i + 1);
      if (next == std::string_view::npos) next = utf8.size();
      Emit(utf8.substr(i, next - i));
      i = next;
    }
    return std::move(out_);
  }

 private:
  // Applies a tag; false when it is not one we know, so that it shows as text.
  bool Apply(std::string_view body) {
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    // Keeps text such as "<3>" or "< b>" as it was written.
    if (body.empty() || !IsNameChar(body.front())) return false;
    std::size_t nameEnd = 0;
    while (nameEnd < body.size() && IsNameChar(body[nameEnd])) ++nameEnd;
    const std::string name = Lower(body.substr(0, nameEnd));
    std::string_view rest = Trim(body.substr(nameEnd));
    if (closing) {
      // A closing tag takes no value, so </color=red> stays visible.
      if (!rest.empty()) return false;
      return Close(name);
    }
    std::string_view value;
    bool hasValue = false;
    if (!rest.empty()) {
      if (rest.front() != '=') return false;
      value = Unquote(Trim(rest.substr(1)));
      hasValue = true;
    }
    if (name == "b" || name == "i") {
      if (hasValue) return false;
      (name == "b" ? bold_ : italic_) += 1;
      return true;
    }
    if (!hasValue) return false;
    if (name == "color") {
      const std::optional<Color> color = Color::Parse(value);
      if (!color) return false;
      colors_.push_back(*color);
      return true;
    }
    if (name == "size") {
      const bool percent = !value.empty() && value.back() == '%';
      if (percent) value.remove_suffix(1);
      if (!percent && value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
      const std::optional<float> number = ParseNumber(value);
      if (!number || !(*number > 0)) return false;
      // A RichStyle carries just the size pair. "80%" sets sizeFactor to 0.8 and leaves size at 0,
      // which means relative; "28.8" sets size.
      RichStyle size;
      (percent ? size.sizeFactor : size.size) = percent ? *number / 100 : *number;
      sizes_.push_back(size);
      return true;
    }
    if (name == "alpha") {
      if (value.size() != 3 || value.front() != '#') return false;
      // The two digits are parsed as the alpha of a white colour, so Color::Parse decides what is
      // valid.
      const std::optional<Color> color = Color::Parse(std::string("#FFFFFF") + std::string(value.substr(1)));
      if (!color) return false;
      // One value, not a stack: a second <alpha> replaces the first, and one closing tag ends
      // both.
      alpha_ = color->a;
      return true;
    }
    if (name == "link") {
      // The index is taken before the id is appended, so it points at the new entry. Repeated ids
      // get separate entries.
      links_.push_back(static_cast<int>(out_.links.size()));
      out_.links.emplace_back(value);
      return true;
    }
    return false;
  }

  // True for a known name even when nothing was open, which drops the tag from the text; false
  // leaves it visible.
  bool Close(const std::string& name) {
    if (name == "color") {
      if (!colors_.empty()) colors_.pop_back();
    } else if (name == "size") {
      if (!sizes_.empty()) sizes_.pop_back();
    } else if (name == "b") {
      if (bold_ > 0) --bold_;
    } else if (name == "i") {
      if (italic_ > 0) --italic_;
    } else if (name == "link") {
      if (!links_.empty()) links_.pop_back();
    } else if (name == "alpha") {
      alpha_.reset();
    } else {
      return false;
    }
    return true;
  }

  RichStyle Current() const {
    RichStyle style;
    if (!colors_.empty()) style.color = colors_.back();
    style.alpha = alpha_;
    if (!sizes_.empty()) {
      // The innermost size replaces the outer ones: 50% inside 50% is still half the label's size,
      // not a quarter.
      style.size = sizes_.back().size;
      style.sizeFactor = sizes_.back().sizeFactor;
    }
    style.bold = bold_ > 0;
    style.italic = italic_ > 0;
    style.link = links_.empty() ? -1 : links_.back();
    return style;
  }

  void Emit(std::string_view utf8) {
    if (utf8.empty()) return;
    const std::u32string text = DecodeUtf8(utf8);
    const RichStyle style = Current();
    const std::size_t begin = out_.text.size();
    out_.text += text;
    // Text split by a refused or ineffective tag joins the run before it, so "a</i>b" is one run.
    // Runs stay without gaps, which the layout needs to find the run of a character.
    if (!out_.runs.empty() && out_.runs.back().style == style && out_.runs.back().end == begin) {
      out_.runs.back().end = out_.text.size();
    } else {
      out_.runs.push_back({begin, out_.text.size(), style});
    }
  }

  RichText out_;
  std::vector<Color> colors_;
  std::vector<RichStyle> sizes_;
  std::vector<int> links_;
  std::optional<float> alpha_;
  int bold_ = 0, italic_ = 0;
};

}  // namespace

RichText ParseRichText(std::string_view utf8) {
  return Parser().Parse(utf8);
}

RichText PlainText(std::string_view utf8) {
  RichText out;
  out.text = DecodeUtf8(utf8);
  // Empty text has no runs at all.
  if (!out.text.empty()) out.runs.push_back({0, out.text.size(), {}});
  return out;
}

}  // namespace engine
