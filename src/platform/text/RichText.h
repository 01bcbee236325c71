// The markup of labels: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red>, <size=28.8>, <size=80%>, <b>, <i>,
// <alpha=#00>, <link=ID>, each closed by </name> (spaces allowed before '>'), nested freely. A tag that is
// unknown or broken stays in the text as written; a closing tag with nothing open is dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

namespace engine {

struct RichStyle {
  std::optional<Color> color;  // none: the label's colour
  std::optional<float> alpha;  // replaces the colour's alpha
  float size = 0;              // absolute size; 0: the label's size times `sizeFactor`
  float sizeFactor = 1;
  bool bold = false;
  bool italic = false;
  int link = -1;  // index into RichText::links
  friend bool operator==(const RichStyle&, const RichStyle&) = default;
};

struct RichRun {
  std::size_t begin = 0, end = 0;  // code points of RichText::text
  RichStyle style;
};

struct RichText {
  std::u32string text;             // what is shown, tags removed
  std::vector<RichRun> runs;       // cover `text` in order
  std::vector<std::string> links;  // link ids, in order of appearance
};

RichText ParseRichText(std::string_view utf8);
// The text as it stands, with no markup.
RichText PlainText(std::string_view utf8);

}  // namespace engine
