// Draws English, Chinese and Vietnamese text, rich tags, icons, alignments, best fit, ellipsis and a typing limit
// over the game's panels into a headless 1280 x 720 frame: text-demo.png beside the build's bin folder. The
// frame is laid out on the 1920 x 1080 reference canvas and scaled down, as the game draws.
#include <gtest/gtest.h>

#include "PictureSupport.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/Window.h"
#include "platform/text/TextLayout.h"

namespace engine {
namespace {

// One text of the picture: what it says, where it stands and how it is set. The test below writes
// these rows with braces in field order, so moving a field would break them or shift their values.
struct Label {
  std::string text;
  Rect box;  // canvas units
  TextStyle style;
  // Count passed to SetVisibleCharacters. The typing row gives 24; rows that leave it out pass -1.
  int visible = -1;
};

TEST(Picture, TextInThreeScriptsOnPanels) {
  const auto window = PictureWindow({1280, 720});
  Renderer renderer(*window);
  // 1280 / 1920 and 720 / 1080 are both two thirds, so one factor serves both axes and shapes keep
  // their proportions. Canvas x 1560, the left edge of the button, lands on pixel 1040.
  const float scale = 1280.0f / 1920.0f;
  const Affine2 canvas = Affine2::Scale({scale, scale});
  renderer.BeginFrame(Color::Hex(0x0B1426));

  // The ground goes into a mesh of its own and is drawn first, because the glass panels are partly
  // transparent and need something beneath them to show through.
  Mesh ground;
  AppendPanel(ground, {0, 0, 1920, 1080},
              {.fill = Color::Hex(0x17294B), .fillBottom = Color::Hex(0x060B16), .feather = 0});
  renderer.Draw(ground, canvas);
  Mesh panels;
  const PanelStyle glass{
      .fill = Color::Hex(0x1E3A66, 0.72f), .edge = Color::Hex(0x9CC8FF, 0.7f), .cuts = {0, 40, 0, 0}};
  AppendPanel(panels, {48, 40, 1824, 150}, glass);
  AppendPanel(panels, {48, 220, 900, 500}, glass);
  AppendPanel(panels, {976, 220, 896, 500}, glass);
  AppendPanel(panels, {48, 750, 1824, 290}, glass);
  // Nine small boxes to show the alignments.
  for (int i = 0; i < 9; ++i) {
    // i % 3 is the column and i / 3 the row, so box 5 stands in column 2 of row 1, at x 1000 + 580
    // = 1580 and y 760 + 90 = 850.
    AppendPanel(panels, {1000.0f + (i % 3) * 290, 760.0f + (i / 3) * 90, 270, 80},
                {.fill = Color::Hex(0x0E1D36, 0.8f), .edge = Color::Hex(0xFFFFFF, 0.25f)});
  }
  // The main action: one warm button.
  AppendPanel(panels, {1560, 620, 280, 80},
              {.fill = Color::Hex(0xFFB347), .fillBottom = Color::Hex(0xF08A24), .cuts = {0, 20, 0, 0}});
  // Every panel is in this one mesh, in the order appended, so the button and the small boxes come
  // after the glass they lie on. The texts follow in later draws.
  renderer.Draw(panels, canvas);

  const Color offWhite = Color::Hex(0xEEF3FA);
  // The checks at the end pick rows by position: 2 is the paragraph with the link, 6 the reward
  // name cut with an ellipsis, 7 the best-fit sentence. Insert new rows after those, or change the
  // indexes too.
  std::vector<Label> labels = {
      {"SQUAD BATTLE  <color=#FFB347>Chapter 3</color>  <size=40>\xE2\x96\xB2</size> 12  <size=40>\xE2\x96\xBC</size> "
       "3",
       {80, 60, 1200, 110},
       {.family = "Play", .size = 64, .color = offWhite, .bold = true, .align = TextAlign::Left}},
      {"\xEE\xA2\x8A  \xEE\xA2\xB8  \xEE\x82\xBE",
       {1500, 60, 340, 110},  // home, settings, mail icons
       {.family = "Material Icons", .size = 56, .color = offWhite, .align = TextAlign::Right}},
      {"<b>Ayla</b>, the <color=#7FD6FF>storm caller</color>, strikes all enemies for <color=orange>240%</color> "
       "of her attack and adds <color=#FF5A5A>Shock</color> for 2 turns. <i>Tap the</i> <link=keyword>keyword</link> "
       "<i>to read more.</i>\n<size=28.8>Small print at 28.8: cooldown 3 turns.</size>",
       {80, 250, 840, 440},
       {.size = 34, .color = offWhite, .lineSpacing = 1.15f}},
      {"\xE8\x89\xBE\xE6\x8B\x89\xE5\x8F\xAC\xE5\x96\x9A\xE9\x9B\xB7\xE6\x9A\xB4\xEF\xBC\x8C\xE5\xB0\x8D\xE6\x89\x80"
       "\xE6\x9C\x89\xE6\x95\xB5\xE4\xBA\xBA\xE9\x80\xA0\xE6\x88\x90<color=orange>240%</color>\xE6\x94\xBB\xE6\x93\x8A"
       "\xE5\x8A\x9B\xE7\x9A\x84\xE5\x82\xB7\xE5\xAE\xB3\xEF\xBC\x8C\xE4\xB8\xA6\xE9\x99\x84\xE5\x8A\xA0\xE6\x84\x9F"
       "\xE9\x9B\xBB\xE6\x95\x88\xE6\x9E\x9C\xE5\x85\xA9\xE5\x9B\x9E\xE5\x90\x88\xE3\x80\x82\xE4\xB8\xAD\xE6\x96\x87",
       {1010, 250, 830, 200},
       {.size = 36, .color = offWhite, .lineSpacing = 1.1f}},
      {"Ayla tri\xE1\xBB\x87u h\xE1\xBB\x93i c\xC6\xA1n b\xC3\xA3o, g\xC3\xA2y <color=orange>240%</color> s\xC3\xA1t "
       "th\xC6\xB0\xC6\xA1ng l\xC3\xAAn to\xC3\xA0n b\xE1\xBB\x99 k\xE1\xBA\xBB \xC4\x91\xE1\xBB\x8B\x63h v\xC3\xA0 "
       "g\xC3\xA2y S\xE1\xBB\x91\x63 \xC4\x91i\xE1\xBB\x87n trong 2 l\xC6\xB0\xE1\xBB\xA3t. "
       "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t: \xE1\xBB\xB3 \xE1\xBB\xB9 \xE1\xBB\xAD \xE1\xBA\xA9 \xE1\xBB\x9F "
       "\xC6\xAF\xE1\xBB\x9C",
       {1010, 460, 830, 150},
       {.size = 34, .color = offWhite, .lineSpacing = 1.1f}},
      {"CLAIM ALL",
       {1560, 620, 280, 80},
       {.family = "Play", .size = 40, .color = Color::Hex(0x1A1206), .bold = true, .align = TextAlign::Center}},
      {"A reward name that is much too long for its small box",
       {80, 770, 420, 50},
       {.size = 32, .color = offWhite, .wrap = false, .overflow = TextOverflow::Ellipsis}},
      {"Best fit shrinks this sentence to fit.",
       {80, 840, 420, 50},
       {.size = 60, .color = offWhite, .wrap = false, .autoSize = true, .minSize = 12, .maxSize = 60}},
      {"Typing shows only the first characters of this line...",
       {80, 910, 860, 50},
       {.size = 32, .color = offWhite},
       24},
      {"<alpha=#00>hidden</alpha>shown after hidden <color=#FF000080>half red</color>",
       {80, 970, 860, 50},
       {.size = 32, .color = offWhite}},
      {"\xE6\x88\x90\xE5\xB0\xB1 <b>Bold</b> <color=#9FD4FF>Ti\xE1\xBA\xBFn</color>",
       {520, 770, 420, 120},
       {.size = 30, .color = offWhite, .align = TextAlign::Center}},
  };
  // Entry i is drawn with the alignment whose enumerator has the value i, so this list has to keep
  // the order of TextAlign. Otherwise a box would name one corner and show its text in another.
  const char* names[] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                         "Right",   "BottomLeft", "Bottom",   "BottomRight"};
  for (int i = 0; i < 9; ++i) {
    // The text box is 250 x 72 and starts 10 right of and 4 below its 270 x 80 panel, which leaves
    // the same margin on opposite sides. Text pushed to an edge therefore stays clear of the
    // panel's border.
    labels.push_back({names[i],
                      {1010.0f + (i % 3) * 290, 764.0f + (i / 3) * 90, 250, 72},
                      {.size = 24, .color = offWhite, .align = static_cast<TextAlign>(i)}});
  }

  // The layouts outlive the first frame because the checks question them and the second frame
  // draws the same objects again.
  std::vector<TextLayout> layouts(labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    layouts[i].SetText(labels[i].text);
    layouts[i].SetStyle(labels[i].style);
    layouts[i].SetBox(labels[i].box.Size());
    layouts[i].SetVisibleCharacters(labels[i].visible);
    // A layout places its glyphs from its own corner at 0, 0. The translation moves that corner to
    // the box in canvas units and the scale then applies to both, so the title's corner at (80,
    // 60) falls near pixel (53, 40).
    layouts[i].Draw(renderer, canvas * Affine2::Translate(labels[i].box.Min()));
  }
  // The picture has to be taken here, before the second BeginFrame below starts a frame that holds
  // text without any panels.
  const Image picture = renderer.Capture();
  const std::string path = PicturePath("text-demo.png");
  picture.SavePng(path);
  std::cout << "picture: " << path << "\n";

  // Wrapping is off for this row, so the long name must be shortened on its single line and not
  // carried on to a second.
  EXPECT_EQ(layouts[6].LineCount(), 1);
  // 60 is both the size and the upper limit of this row. A smaller result proves that the fitting
  // took place.
  EXPECT_LT(layouts[7].FontSize(), 60);
  // Link areas are in the layout's own coordinates, so the centre goes back to LinkAt without the
  // canvas transform. The call to at(0) throws if the link tag was not recognised, which fails the
  // test here.
  EXPECT_EQ(layouts[2].LinkAt(layouts[2].Links().at(0).area.Center()), "keyword");
  // Drawing again with nothing changed builds nothing new: the same batches come out.
  renderer.BeginFrame(Color::Black());
  // Panels are left out of this frame so that the batch count below covers text alone. It includes
  // the icon font and the Chinese and Vietnamese rows, which must share one texture for the count
  // to stay at 1.
  for (std::size_t i = 0; i < labels.size(); ++i)
    layouts[i].Draw(renderer, canvas * Affine2::Translate(labels[i].box.Min()));
  EXPECT_EQ(renderer.Stats().batches, 1);  // all text shares the one glyph atlas
  renderer.EndFrame();
}

}  // namespace
}  // namespace engine
