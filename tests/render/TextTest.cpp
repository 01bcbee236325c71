// Text: UTF-8 and UTF-16 counting, the rich-text tags (broken ones included), and layout in a box.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "platform/text/Fonts.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"

namespace engine {
namespace {

// The sample mixes lengths on purpose: its characters take 1, 3, 4 and 3 bytes. That makes 4 code
// points but 5 UTF-16 units, since the emoji lies above U+FFFF and needs a surrogate pair.
TEST(Utf8, CountsAndRoundTrips) {
  const std::string mixed = "a\xE4\xB8\xAD\xF0\x9F\x98\x80\xE1\xBB\x87";  // a 中 😀 ệ
  EXPECT_EQ(CodepointCount(mixed), 4u);
  EXPECT_EQ(Utf16Length(mixed), 5u);
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(mixed)), mixed);
  // The first two characters use 2 units and the emoji would bring the count to 4. With a limit of
  // 3 it is dropped whole, never cut into half a pair.
  EXPECT_EQ(TruncateUtf16(mixed, 3), "a\xE4\xB8\xAD");  // the emoji needs two units: it does not fit
  EXPECT_EQ(TruncateUtf16(mixed, 4), "a\xE4\xB8\xAD\xF0\x9F\x98\x80");
  // Broken bytes read as U+FFFD, one for each, and the text goes on.
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b\xE4\xB8"),
            (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
  // Here the two bytes together give a single U+FFFD, unlike the stray bytes above. The result
  // must not be a zero character, which could end a string early.
  EXPECT_EQ(DecodeUtf8("\xC0\x80"), (std::u32string{0xFFFD}));  // an overlong zero
}

// A file's bytes read as UTF-8 unless a byte-order mark names another encoding; the mark is dropped.
TEST(Utf8, FileBytesFollowTheirByteOrderMark) {
  using namespace std::string_literals;
  // The expected text for the well-formed rows below, whichever encoding their bytes use.
  const std::string mixed = "a\xE4\xB8\xAD\xF0\x9F\x98\x80";  // a 中 😀
  struct Case {
    std::string bytes;
    std::string text;
  };
  // The s suffix keeps the zero bytes, at which a plain literal would end when made into a string.
  // The mark stands in a separate literal because a hex escape swallows any hex digits after it,
  // so an "a" right behind \xFE would become part of the number. The UTF-32 little-end mark begins
  // with the UTF-16 one, FF FE, so the longer mark has to be tested first.
  for (const Case& row : {
           Case{mixed, mixed}, Case{"\xEF\xBB\xBF" + mixed, mixed},
           Case{"\xFF\xFE"s + "a\0\x2D\x4E\x3D\xD8\x00\xDE"s, mixed},               // UTF-16, little end first
           Case{"\xFE\xFF"s + "\0a\x4E\x2D\xD8\x3D\xDE\x00"s, mixed},               // UTF-16, big end first
           Case{"\xFF\xFE\0\0"s + "a\0\0\0\x2D\x4E\0\0\x00\xF6\x01\0"s, mixed},     // UTF-32
           Case{"\0\0\xFE\xFF"s + "\0\0\0a\0\0\x4E\x2D\0\x01\xF6\x00"s, mixed},     // UTF-32, big end first
           Case{"\xFF\xFE"s + "a\0\x3D\xD8"s + "b"s, "a\xEF\xBF\xBD\xEF\xBF\xBD"},  // a lone surrogate, an odd byte
       }) {
    // In the last row D83D has no second half and the final "b" is half a unit. Each becomes one
    // U+FFFD, so damaged input still yields text instead of failing.
    EXPECT_EQ(TextFromBytes(row.bytes), row.text);
  }
}

// A piece of markup and the plain text that must remain of it.
struct TagCase {
  std::string markup;
  std::string shown;
};

// A known tag with a usable value disappears even if it is never closed, and so does a closing tag
// with nothing open. An unknown name or an unusable value leaves the tag in the text as typed, so
// a writer sees the mistake. In the "#12" row the opening tag stays visible while its closing tag
// is still removed.
TEST(RichText, TagsAreRemovedAndBrokenOnesShow) {
  const TagCase cases[] = {
      {"<color=#FF0000>red</color>", "red"},
      {"<color=#FF000080>half</color >", "half"},
      {"<color=orange>a</color> b", "a b"},
      {"<size=28.8>big</size>", "big"},
      {"<b>bold <i>both</i></b>", "bold both"},
      {"<alpha=#00>hidden", "hidden"},
      {"<link=42>here</link>", "here"},
      {"<color=\"white\">q</color>", "q"},
      {"<unknown>x</unknown>", "<unknown>x</unknown>"},
      {"<color=#12>x</color>", "<color=#12>x"},
      {"<size=abc>x", "<size=abc>x"},
      {"<size=-3>x", "<size=-3>x"},
      {"a < b > c", "a < b > c"},
      {"1 <2", "1 <2"},
      {"<b", "<b"},
      {"</b>stray", "stray"},
      {"<>", "<>"},
      {"<b=1>x", "<b=1>x"},
      {"\xE2\x96\xB2 5 \xE2\x96\xBC", "\xE2\x96\xB2 5 \xE2\x96\xBC"},
  };
  // The parser returns UTF-32, so the result is encoded again for the comparison. The markup is
  // printed on failure because the rows share one check.
  for (const TagCase& c : cases) {
    EXPECT_EQ(EncodeUtf8(ParseRichText(c.markup).text), c.shown) << c.markup;
  }
}

TEST(RichText, StylesNestAndClose) {
  // Each letter from a to g stands under a different set of tags, so its index, 0 to 6, picks out
  // one state of the parser.
  const RichText rich =
      ParseRichText("a<color=red>b<size=150%>c<b>d</b></size></color >e<link=L1>f</link><alpha=#80>g");
  ASSERT_EQ(EncodeUtf8(rich.text), "abcdefg");
  // Finds the style in force at character i. A run covers begin up to but not including end, so
  // neighbouring runs never both claim a character. A gap between runs is reported as a failure
  // and answered with a default style.
  auto styleAt = [&](std::size_t i) {
    for (const RichRun& run : rich.runs) {
      if (i >= run.begin && i < run.end) return run.style;
    }
    ADD_FAILURE() << "no run covers " << i;
    return RichStyle{};
  };
  EXPECT_FALSE(styleAt(0).color);
  EXPECT_EQ(styleAt(1).color->ToBytes(), (Color8{255, 0, 0, 255}));
  // A size in percent is kept as a factor, 150% as 1.5, to be applied to the base size later. The
  // last check of this test shows the other form, where a bare number is kept as a size.
  EXPECT_FLOAT_EQ(styleAt(2).sizeFactor, 1.5f);
  EXPECT_TRUE(styleAt(3).bold);
  // Bold was opened inside the size tag, so d carries both: an inner tag adds to the outer style
  // and does not replace it.
  EXPECT_FLOAT_EQ(styleAt(3).sizeFactor, 1.5f);
  // The closing tag before e is written with a space, and must end the colour all the same.
  EXPECT_FALSE(styleAt(4).color);
  // A run stores the position of its link in rich.links, not the text of the id. Outside a link
  // the value is -1, which must be tested before it is used as an index.
  EXPECT_EQ(styleAt(5).link, 0);
  EXPECT_EQ(rich.links, std::vector<std::string>{"L1"});
  EXPECT_EQ(styleAt(6).link, -1);
  // The two hex digits 80 are 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(*styleAt(6).alpha, 128 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(ParseRichText("<size=28.8>x").runs[0].style.size, 28.8f);
}

// Holds no state between tests. It supplies the helper that builds a finished layout from its
// three inputs.
class Layout : public testing::Test {
 protected:
  // The setters do not look the font up: a layout with a missing family can be built here, and
  // throws when its glyphs are asked for. Leaving out the style gives the default TextStyle.
  TextLayout Make(const std::string& text, glm::vec2 box, TextStyle style = {}) {
    TextLayout layout;
    layout.SetText(text);
    layout.SetStyle(style);
    layout.SetBox(box);
    return layout;
  }
};

TEST_F(Layout, WrapsWordsAndKeepsLinesInsideTheBox) {
  // At 200 units the sentence must take three lines or more, so the checks below see several line
  // starts.
  TextLayout layout = Make("The quick brown fox jumps over the lazy dog", {200, 400});
  EXPECT_GE(layout.LineCount(), 3);
  for (const GlyphQuad& g : layout.Glyphs()) {
    // The small tolerance absorbs rounding in the float positions.
    EXPECT_GE(g.origin.x, -0.01f);
    EXPECT_LE(g.origin.x, 200.0f);
  }
  EXPECT_LE(layout.Bounds().width, 200.01f);
  // No word is split: every line starts at a word's first letter.
  const std::u32string text = DecodeUtf8(layout.PlainText());
  // Starts above the box, so the first glyph counts as the start of a line.
  float lastY = -1;
  for (const GlyphQuad& g : layout.Glyphs()) {
    // A step down of more than one unit marks a new line; smaller differences within a line are
    // ignored.
    if (g.origin.y > lastY + 1) {
      // g.character is the glyph's index in the plain text, so the character before it must be the
      // space at which the line broke. The first character has none before it and is skipped.
      if (g.character > 0) EXPECT_EQ(text[static_cast<std::size_t>(g.character) - 1], U' ') << g.character;
      lastY = g.origin.y;
    }
  }
  // With wrapping off the text may run past the 50-unit box and still count as one line.
  TextLayout unwrapped = Make("The quick brown fox", {50, 400}, {.wrap = false});
  EXPECT_EQ(unwrapped.LineCount(), 1);
  // The empty line between the two line feeds counts as well: one, two, nothing, four.
  EXPECT_EQ(Make("one\ntwo\n\nfour", {500, 400}).LineCount(), 4);
  // Line ends written as CR LF, and stray control codes, show nothing.
  TextLayout windows = Make("ab\r\ncd\x01", {500, 400});
  EXPECT_EQ(windows.LineCount(), 2);
  // Four glyphs for a, b, c and d: neither the carriage return nor the control code leaves a box
  // or a blank.
  EXPECT_EQ(windows.Glyphs().size(), 4u);
  // The width must equal that of a plain "ab", which shows that the hidden carriage return takes
  // up no room either.
  EXPECT_NEAR(windows.Bounds().width, Make("ab", {500, 400}).Bounds().width, 0.01f);
}

TEST_F(Layout, ChineseBreaksBetweenAnyCharacters) {
  // 17 characters with no spaces in a box that holds about five.
  TextLayout layout = Make(
      "\xE9\x80\x99\xE6\x98\xAF\xE4\xB8\x80\xE5\x80\x8B\xE5\xBE\x88\xE9\x95\xB7\xE7\x9A\x84"
      "\xE5\x8F\xA5\xE5\xAD\x90\xE6\xB2\x92\xE6\x9C\x89\xE7\xA9\xBA\xE6\xA0\xBC\xE4\xBD\x86"
      "\xE8\xA6\x81\xE6\x8F\x9B\xE8\xA1\x8C",
      {5 * 24 + 4, 400});
  // At about five characters a line, 17 need four lines. Asking for three leaves room for small
  // differences in glyph width.
  EXPECT_GE(layout.LineCount(), 3);
  EXPECT_LE(layout.Bounds().width, 5 * 24 + 4.01f);
  // One glyph for each character: nothing is lost at the breaks.
  EXPECT_EQ(layout.Glyphs().size(), 17u);
}

TEST_F(Layout, ClosingPunctuationNeverStartsALine) {
  // 這是一個很長的句子，沒有空格。但要換行（真的）
  const std::string text =
      "\xE9\x80\x99\xE6\x98\xAF\xE4\xB8\x80\xE5\x80\x8B\xE5\xBE\x88\xE9\x95\xB7\xE7\x9A\x84\xE5\x8F\xA5"
      "\xE5\xAD\x90\xEF\xBC\x8C\xE6\xB2\x92\xE6\x9C\x89\xE7\xA9\xBA\xE6\xA0\xBC\xE3\x80\x82\xE4\xBD\x86"
      "\xE8\xA6\x81\xE6\x8F\x9B\xE8\xA1\x8C\xEF\xBC\x88\xE7\x9C\x9F\xE7\x9A\x84\xEF\xBC\x89";
  const std::u32string chars = DecodeUtf8(text);
  // The widths run from 60 to 417 in steps of 7, which is 52 layouts. Each moves the line breaks,
  // so the punctuation comes near a line end at many of them; a single width could pass by luck.
  for (float width = 60; width < 420; width += 7) {
    TextLayout layout = Make(text, {width, 1000});
    float lastY = -1;
    char32_t previous = 0;
    for (const GlyphQuad& g : layout.Glyphs()) {
      const char32_t c = chars[static_cast<std::size_t>(g.character)];
      if (g.origin.y > lastY + 1) {
        // At the very first line lastY is still -1 and there is no line before it. From the second
        // line on, c opens the new line and previous is the character that closed the last one.
        if (lastY >= 0) {
          EXPECT_NE(c, U'\uFF0C') << width;
          EXPECT_NE(c, U'\u3002') << width;
          EXPECT_NE(c, U'\uFF09') << width;
          // The opening bracket is the reverse case: it must not be left behind at the end of a
          // line.
          EXPECT_NE(previous, U'\uFF08') << width;
        }
        lastY = g.origin.y;
      }
      previous = c;
    }
  }
}

TEST_F(Layout, NineAlignments) {
  const glm::vec2 box{400, 200};
  // The text is measured once in the top left corner. The other positions are worked out from that
  // size, so the test does not depend on the font's exact measures.
  TextLayout left = Make("Mid", box, {.align = TextAlign::TopLeft});
  const Rect l = left.Bounds();
  const float width = l.width, height = l.height;
  struct Case {
    TextAlign align;
    float x, y;
  };
  // Free space is box minus text, all of it used for right or bottom and half for the middle. A
  // text 50 wide in the 400 box would start at 175 when centred and at 350 when right-aligned.
  const Case cases[] = {
      {TextAlign::TopLeft, 0, 0},
      {TextAlign::Top, (400 - width) / 2, 0},
      {TextAlign::TopRight, 400 - width, 0},
      {TextAlign::Left, 0, (200 - height) / 2},
      {TextAlign::Center, (400 - width) / 2, (200 - height) / 2},
      {TextAlign::Right, 400 - width, (200 - height) / 2},
      {TextAlign::BottomLeft, 0, 200 - height},
      {TextAlign::Bottom, (400 - width) / 2, 200 - height},
      {TextAlign::BottomRight, 400 - width, 200 - height},
  };
  for (const Case& c : cases) {
    TextLayout layout = Make("Mid", box, {.align = c.align});
    EXPECT_NEAR(layout.Bounds().x, c.x, 0.01f) << static_cast<int>(c.align);
    EXPECT_NEAR(layout.Bounds().y, c.y, 0.01f) << static_cast<int>(c.align);
  }
}

TEST_F(Layout, BestFitPicksTheLargestSizeThatFits) {
  const std::string text = "Claim all rewards now";
  TextLayout fit = Make(text, {300, 40}, {.wrap = false, .autoSize = true, .minSize = 10, .maxSize = 80});
  // The size must lie strictly between the limits. Otherwise the checks below would pass on a
  // clamped value and say nothing about the search.
  const float size = fit.FontSize();
  EXPECT_GT(size, 10);
  EXPECT_LT(size, 80);
  EXPECT_LE(fit.Bounds().width, 300.01f);
  EXPECT_LE(fit.Bounds().height, 40.01f);
  // A size a little larger would not fit.
  TextLayout larger = Make(text, {300, 40}, {.size = size * 1.06f, .wrap = false});
  // At 6% more the text must break at least one limit, so the chosen size may fall short of the
  // best one by less than that. The search need not be exact.
  EXPECT_TRUE(larger.Bounds().width > 300 || larger.Bounds().height > 40);
  // Short text stops at the maximum, long text at the minimum.
  EXPECT_FLOAT_EQ(Make("Hi", {800, 400}, {.autoSize = true, .minSize = 10, .maxSize = 50}).FontSize(), 50);
  // 400 letters cannot fit in 50 x 20 even at size 10. The fit then stops at the minimum and lets
  // the text overflow.
  EXPECT_FLOAT_EQ(Make(std::string(400, 'x'), {50, 20}, {.autoSize = true, .minSize = 10, .maxSize = 50}).FontSize(),
                  10);
}

TEST_F(Layout, VisibleLimitDoesNotReflowAndCountsWithoutTags) {
  TextLayout layout = Make("<color=red>Hello</color> <b>world</b>, once more", {150, 400});
  // 22 is the length of "Hello world, once more"; the tags do not count. A typing effect can
  // therefore run up to this number.
  EXPECT_EQ(layout.CharacterCount(), 22);
  // A copy, so that nothing the layout does after the limit is set can change the positions kept
  // for comparison.
  const std::vector<GlyphQuad> all = layout.Glyphs();
  layout.SetVisibleCharacters(5);
  const std::vector<GlyphQuad>& after = layout.Glyphs();
  // The limit of 5 does not shorten the glyph list, so callers cannot read the visible count from
  // its size. The check stops the test on a mismatch because the loop indexes both lists.
  ASSERT_EQ(after.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(after[i].origin, all[i].origin);
  EXPECT_EQ(layout.PlainText(), "Hello world, once more");
  EXPECT_EQ(all.front().color, (Color8{255, 0, 0, 255}));
}

TEST_F(Layout, PreferredSizes) {
  TextLayout layout = Make("A few words that wrap onto more lines when narrow", {1000, 10});
  // The height is asked for at a given width, whatever the layout's own box is, here only 10 high.
  const float wide = layout.PreferredHeight(1000);
  const float narrow = layout.PreferredHeight(120);
  // If the wide form takes one line, a factor above 2.5 means that the narrow one takes at least
  // three.
  EXPECT_GT(narrow, wide * 2.5f);
  EXPECT_GT(layout.PreferredWidth(), 300);
  // A line is taller than its font size, so one line at size 48 needs more than 48 units.
  EXPECT_GT(Make("x", {10, 10}, {.size = 48}).PreferredHeight(100), 48);
  // A box not sized yet does not put every letter on its own line.
  EXPECT_EQ(Make("two words", {0, 0}).LineCount(), 1);
}

TEST_F(Layout, OverflowTruncateAndEllipsis) {
  const std::string text = "First line of text\nSecond line\nThird line\nFourth line";
  // One style is reused and only its overflow mode changes between the steps, so the differences
  // in the results come from that mode.
  TextStyle style;
  style.size = 20;
  style.overflow = TextOverflow::Overflow;
  EXPECT_EQ(Make(text, {400, 50}, style).LineCount(), 4);
  style.overflow = TextOverflow::Truncate;
  TextLayout cut = Make(text, {400, 50}, style);
  // Two lines fit into 50 units and the third would cross the edge. Truncate drops whole lines, so
  // the height of what remains stays inside the box.
  EXPECT_EQ(cut.LineCount(), 2);
  EXPECT_LE(cut.Bounds().Bottom(), 50.01f);
  style.overflow = TextOverflow::Ellipsis;
  TextLayout dots = Make(text, {400, 50}, style);
  EXPECT_EQ(dots.LineCount(), 2);
  EXPECT_GT(dots.Glyphs().size(), cut.Glyphs().size());  // the dots were added
  // One line too long for its box: cut and finished with dots, inside the box.
  TextStyle single = style;
  single.wrap = false;
  TextLayout shortened = Make("A name far too long for its box", {120, 40}, single);
  EXPECT_LE(shortened.Bounds().width, 120.01f);
  // The lower bound makes sure that part of the name is left, as a result of bare dots would also
  // satisfy the upper one.
  EXPECT_GT(shortened.Bounds().width, 60);
}

TEST_F(Layout, CaretsForATextField) {
  // The indexes are a 0, b 1, space 2, c 3, d 4, the two line feeds 5 and 6, e 7 and f 8. A caret
  // position is a place before a character, so 9 is the last valid one.
  TextLayout layout = Make("ab cd\n\nef", {500, 200});
  // 100 lies past the end and must be clamped to the place after f. A text field may ask with an
  // outdated position without failing.
  const Rect start = layout.CaretRect(0), afterB = layout.CaretRect(2), end = layout.CaretRect(100);
  EXPECT_EQ(start.x, 0);
  EXPECT_GT(start.height, 20);
  EXPECT_GT(afterB.x, start.x);
  EXPECT_EQ(afterB.y, start.y);
  // Position 6 follows the first line feed and precedes the second. The line has no glyph to
  // measure, yet its caret needs a place of its own.
  const Rect emptyLine = layout.CaretRect(6);  // the empty second line
  EXPECT_EQ(emptyLine.x, 0);
  EXPECT_GT(emptyLine.y, start.y);
  EXPECT_GT(end.y, emptyLine.y);  // after "ef" on the third line
  // Negative positions are clamped too, to the same place as 0.
  EXPECT_EQ(layout.CaretRect(-5), start);
  // A tap finds the caret nearest to it.
  EXPECT_EQ(layout.CaretAt({afterB.x + 1, afterB.y + 5}), 2);
  // Points outside the text go to the nearest end: above and left to 0, below and right to the
  // position after the last character.
  EXPECT_EQ(layout.CaretAt({-100, -100}), 0);
  EXPECT_EQ(layout.CaretAt({1000, 1000}), layout.CharacterCount());
  TextLayout centred = Make("", {200, 50}, {.align = TextAlign::Center});
  EXPECT_NEAR(centred.CaretRect(0).x, 100, 0.01f);  // an empty field's caret sits where text would start
}

TEST_F(Layout, LinksUnderAPoint) {
  TextLayout layout = Make("Read the <link=terms>terms</link> and <link=\"privacy\">policy</link>.", {600, 100});
  // Stops the test if a link is missing, because the lines below index both.
  ASSERT_EQ(layout.Links().size(), 2u);
  const Rect terms = layout.Links()[0].area;
  EXPECT_EQ(layout.LinkAt(terms.Center()), "terms");
  // The quotes around the value in the tag are not part of the id.
  EXPECT_EQ(layout.LinkAt(layout.Links()[1].area.Center()), "privacy");
  // One unit from the left edge lies on the word "Read", at the right height but outside both
  // links. No link is answered with an empty string, so an empty id could not be told from a miss.
  EXPECT_EQ(layout.LinkAt({1, terms.Center().y}), "");
  EXPECT_EQ(layout.LinkAt({-50, -50}), "");
}

TEST_F(Layout, VietnameseMarksSitAboveTheirLetters) {
  TextLayout plain = Make("e", {200, 100}, {.size = 40});
  TextLayout marked = Make("\xE1\xBB\x87", {200, 100}, {.size = 40});  // ệ: a circumflex above, a dot below
  ASSERT_FALSE(marked.Glyphs().empty());
  // Extreme start values, so that the first glyph replaces both. Y grows downwards, which makes
  // the smallest value the top edge.
  float top = 1e9f, bottom = -1e9f;
  for (const GlyphQuad& g : marked.Glyphs()) {
    // The origin plus the offset is the upper edge of the drawn quad, and its height is that of
    // its place in the atlas. The loop covers marks drawn as separate glyphs as well as a ready
    // composed letter.
    top = std::min(top, g.origin.y + g.offset.y);
    bottom = std::max(bottom, g.origin.y + g.offset.y + g.atlas.height);
  }
  const GlyphQuad& e = plain.Glyphs().front();
  // Both sides must stick out past a plain e, by 4 units above and 2 below. Either mark missing or
  // set on the wrong side fails one of these checks.
  EXPECT_LT(top, e.origin.y + e.offset.y - 4);
  EXPECT_GT(bottom, e.origin.y + e.offset.y + e.atlas.height + 2);
  // Decomposed marks land in the same place as the composed letter.
  TextLayout decomposed = Make("e\xCC\xA3\xCC\x82", {200, 100}, {.size = 40});
  // The count follows the code points in the text, a letter and two marks, although they look like
  // one letter. The composed form would count as 1.
  EXPECT_EQ(decomposed.CharacterCount(), 3);
  EXPECT_NEAR(decomposed.Bounds().width, marked.Bounds().width, 1.0f);
}

TEST_F(Layout, NonsenseNumbersShowNothingOrTheNearestSense) {
  // A size that is not a number or is below zero draws nothing, and does not throw.
  EXPECT_TRUE(Make("x", {100, 100}, {.size = std::nanf("")}).Glyphs().empty());
  EXPECT_TRUE(Make("x", {100, 100}, {.size = -5}).Glyphs().empty());
  EXPECT_FALSE(Make("x", {100, 100}, {.size = 1e9f}).Glyphs().empty());  // drawn at the largest raster size
  TextLayout spaced = Make("a\nb", {100, 100}, {.lineSpacing = std::nanf("")});
  // For a line spacing that is not a number the test asks just that the layout finishes; it sets
  // no positions.
  EXPECT_NO_THROW(spaced.Glyphs());
}

TEST_F(Layout, TheGlyphAtlasGrowsAndStartsAgainWhenFull) {
  // A reference to the library's own pointer, so the checks at the end look at the texture it
  // holds by then.
  const std::shared_ptr<Texture>& atlas = FontLibrary::Shared().GlyphTexture();
  // The number rises when the atlas starts again, which is how the test knows that the glyph
  // places handed out before no longer hold.
  const int epoch = FontLibrary::Shared().Epoch();
  TextLayout kept = Make("Kept across", {400, 100});
  const std::size_t keptGlyphs = kept.Glyphs().size();
  // Two texts of 300 large Chinese characters each: together more than the largest atlas holds.
  auto characters = [](char32_t first) {
    std::u32string text;
    for (char32_t c = first; c < first + 300; ++c) text.push_back(c);
    return EncodeUtf8(text);
  };
  TextLayout first = Make(characters(0x4E00), {2000, 100000}, {.size = 96});
  EXPECT_EQ(first.Glyphs().size(), 300u);
  TextLayout second = Make(characters(0x5000), {2000, 100000}, {.size = 96});
  EXPECT_EQ(second.Glyphs().size(), 300u);
  EXPECT_GT(FontLibrary::Shared().Epoch(), epoch);
  // The atlas is 4096 high once it has grown, and the rise in the epoch above shows that it then
  // started again.
  EXPECT_EQ(atlas->Size().y, 4096);
  // Both show whole glyphs of the current atlas: the first is laid out again after the atlas started again.
  for (TextLayout* layout : {&first, &second}) {
    std::vector<Rect> seen;
    for (const GlyphQuad& g : layout->Glyphs()) {
      EXPECT_LE(g.atlas.Right(), static_cast<float>(atlas->Size().x));
      EXPECT_LE(g.atlas.Bottom(), static_cast<float>(atlas->Size().y));
      seen.push_back(g.atlas);
    }
    // Sorting by y and then x puts equal places side by side, which adjacent_find needs to detect
    // a repeat. Two characters sharing a place would show the same picture, a sign of stale
    // coordinates.
    std::sort(seen.begin(), seen.end(),
              [](const Rect& a, const Rect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());  // distinct characters, distinct places
  }
  // A layout made before the atlas started again looks its glyphs up anew.
  EXPECT_EQ(kept.Glyphs().size(), keptGlyphs);
  Mesh mesh;
  kept.AppendMesh(mesh);
  // Each glyph is a quad of four vertices.
  EXPECT_EQ(mesh.vertices.size(), keptGlyphs * 4);
  // A texture coordinate above 1 would point below the atlas, as could happen if a position were
  // divided by an outdated height.
  for (const Vertex& v : mesh.vertices) EXPECT_LE(v.uv.y, 1.0f);
}

TEST_F(Layout, MissingFontIsOneClearError) {
  try {
    FontLibrary::Shared().Require("No Such Family");
    // Reached when nothing was thrown, so a silent fallback to another font also fails the test.
    FAIL();
  } catch (const FontError& error) {
    EXPECT_NE(std::string(error.what()).find("No Such Family"), std::string::npos);
  }
  // The same error reaches a caller through a layout, at the time its glyphs are needed and not
  // when the style is set.
  TextLayout layout = Make("x", {100, 100}, {.family = "No Such Family"});
  EXPECT_THROW(layout.Glyphs(), FontError);
  for (const char* family : {"Inter", "Play", "WenQuanYi Micro Hei", "Material Icons"}) {
    EXPECT_NO_THROW(FontLibrary::Shared().Require(family)) << family;
  }
}

}  // namespace
}  // namespace engine
