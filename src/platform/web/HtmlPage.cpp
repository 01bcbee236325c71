/*
 * Turns HTML into flat lists of boxes, pictures and text runs by acting as the drawing surface
 * litehtml asks for. The constructor parses the page with a built-in style sheet, and litehtml
 * calls back into the container for fonts, picture addresses, the title and the base address.
 * Layout then renders at a width and draws once, and the draw callbacks append to the page's lists
 * instead of painting. Click replays a pointer press on that layout, so Layout must come first.
 * Picture sizes come from outside through SetImageSize and count from the next Layout.
 */
#include "platform/web/HtmlPage.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/text/TextLayout.h"

namespace engine::web {

namespace {

// What unstyled HTML looks like: block elements, headings, paragraphs, lists, links and tables.
constexpr const char* kMasterStyle = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article, nav, aside, main, figure
  { display: block; }
li { display: list-item; }
head, script, style, title, link, meta { display: none; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
tr { display: table-row; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
td, th { display: table-cell; padding: 2px; }
th { font-weight: bold; }
body { margin: 8px; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4, p, blockquote, ul, ol, dl { margin: 1em 0; }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold; }
b, strong { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
pre, code, kbd, samp, tt { white-space: pre; }
big { font-size: 1.17em; }
small, sub, sup { font-size: .83em; }
ol, ul, dd { margin-left: 40px; }
ol { list-style-type: decimal; }
ul { list-style-type: disc; }
ol ul, ul ol, ul ul, ol ol { margin-top: 0; margin-bottom: 0; }
u, ins { text-decoration: underline; }
a:link { text-decoration: underline; color: #0000EE; }
hr { border: 1px inset; margin: .5em auto; }
br { display: block; }
img { display: inline-block; }
center { text-align: center; }
)";

// litehtml's channels run from 0 to 255 and ours from 0 to 1: 255 becomes 1 and 51 becomes 0.2.
Color ColorOf(const litehtml::web_color& c) {
  return {c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f, c.alpha / 255.0f};
}

// WebView::Relayout fills in the same style by hand and adds the color. The two must stay in step,
// or the widths litehtml placed words by no longer match the drawn text.
TextStyle StyleOf(const PageFont& font) {
  TextStyle style;
  style.family = font.family;
  style.size = font.size;
  style.bold = font.bold;
  style.italic = font.italic;
  // litehtml has already broken the text into lines, so a run must never wrap again on its own.
  // Underline has no place in this style: draw_text records it as a box.
  style.wrap = false;
  style.rich = false;
  return style;
}

std::string FamilyOf(const std::string& faceNames) {
  // The first face the game has; the generic families fall back to the interface font.
  std::string lower = faceNames;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The whole lowercased list is searched, not name by name: "serif, PLAY" gives Play, while
  // "serif" or an empty list gives Inter.
  if (lower.find("play") != std::string::npos) return "Play";
  return "Inter";
}

}  // namespace

float MeasureText(const std::string& text, const PageFont& font) {
  // Spaces at either end take room between words: measure them between two marks.
  const auto width = [&font](const std::string& shown) {
    TextLayout layout;
    layout.SetStyle(StyleOf(font));
    layout.SetText(shown);
    return layout.PreferredWidth();
  };
  // If "|a |" is 20 wide and "||" is 6, the text "a " measures 14, its trailing space included. An
  // empty text measures 0.
  return width("|" + text + "|") - width("||");
}

// litehtml's callbacks land here and write straight into the page's private lists, which the
// friend declaration in HtmlPage allows. The page owns this object, so the reference back to it
// stays valid for as long as the container lives.
class HtmlPage::Container final : public litehtml::document_container {
 public:
  explicit Container(HtmlPage& page) : page_(page) {}

  litehtml::document::ptr document;
  litehtml::context context;
  // Set by Layout before it renders, because litehtml asks for the client area while it works.
  float width = 0;

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override {
    // Each call appends a font, even one equal to an earlier one. The position in fonts_ is what
    // litehtml holds as its handle, so entries must not be moved or removed while the document
    // exists.
    PageFont font;
    font.family = FamilyOf(faceName ? faceName : "");
    font.size = static_cast<float>(size);
    font.bold = weight >= 600;
    font.italic = italic == litehtml::fontStyleItalic;
    font.underline = (decoration & litehtml::font_decoration_underline) != 0;
    page_.fonts_.push_back(font);
    if (fm) {
      TextLayout layout;
      layout.SetStyle(StyleOf(font));
      layout.SetText("Hg");
      const float line = layout.PreferredHeight(10000);
      // The line height is measured from the real text layout, and the baseline is put at 78 % of
      // it. Descent is the remainder rather than a rounding of its own, so the two parts add up to
      // the height: a line of 20 gives ascent 16 and descent 4.
      fm->height = static_cast<int>(std::lround(line));
      fm->ascent = static_cast<int>(std::lround(line * 0.78f));
      fm->descent = fm->height - fm->ascent;
      fm->x_height = static_cast<int>(std::lround(font.size * 0.52f));
      // litehtml skips drawing white space unless told otherwise. Underlined fonts ask for it, so
      // that the line runs on between the words.
      fm->draw_spaces = font.underline;
    }
    // Handles start at 1: litehtml reads 0 as no font.
    return static_cast<litehtml::uint_ptr>(page_.fonts_.size());
  }
  // Nothing is released, since removing an entry would shift the handles after it. litehtml also
  // calls this as the document is destroyed with container_, which is the page's first member and
  // so goes after fonts_ is already gone.
  void delete_font(litehtml::uint_ptr) override {}
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
    // Rejects the "no font" handle 0 and handles past the end before the step back to a zero-based
    // index.
    if (!text || font == 0 || font > page_.fonts_.size()) return 0;
    return static_cast<int>(std::lround(MeasureText(text, page_.fonts_[font - 1])));
  }
  void draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr font, litehtml::web_color color,
                 const litehtml::position& pos) override {
    if (!text || font == 0 || font > page_.fonts_.size()) return;
    const int index = static_cast<int>(font - 1);
    // Kept as the top-left of the run, with the zero-based index that Fonts() expects rather than
    // litehtml's handle.
    page_.texts_.push_back({text, index, ColorOf(color), {static_cast<float>(pos.x), static_cast<float>(pos.y)}});
    if (page_.fonts_[index].underline) {
      // The underline sits 1.08 font sizes below the top of the run and is a fourteenth of the
      // size thick, but at least one pixel. At size 28 that is 30.24 down and 2 thick.
      const float base = static_cast<float>(pos.y) + page_.fonts_[index].size * 1.08f;
      page_.boxes_.push_back({{static_cast<float>(pos.x), base, static_cast<float>(pos.width),
                               std::max(1.0f, page_.fonts_[index].size / 14)},
                              ColorOf(color)});
    }
  }
  // CSS counts 96 pixels and 72 points to the inch, so 12pt becomes 16 pixels.
  int pt_to_px(int pt) const override { return static_cast<int>(std::lround(pt * 96.0 / 72.0)); }
  int get_default_font_size() const override { return static_cast<int>(std::lround(page_.defaultFontSize_)); }
  const litehtml::tchar_t* get_default_font_name() const override { return "Inter"; }
  void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override {
    // The marker is made square from the shorter side of the space litehtml gives it.
    const float size = static_cast<float>(std::min(marker.pos.width, marker.pos.height));
    const float x = static_cast<float>(marker.pos.x), y = static_cast<float>(marker.pos.y);
    if (marker.marker_type == litehtml::list_style_type_none) return;
    if (marker.marker_type == litehtml::list_style_type_circle) {
      // A circle is shown as a hollow square of four strips, each a fifth of the side thick and at
      // least one pixel: a side of 10 gets strips of 2.
      const float line = std::max(1.0f, size / 5);
      page_.boxes_.push_back({{x, y, size, line}, ColorOf(marker.color)});
      page_.boxes_.push_back({{x, y + size - line, size, line}, ColorOf(marker.color)});
      page_.boxes_.push_back({{x, y, line, size}, ColorOf(marker.color)});
      page_.boxes_.push_back({{x + size - line, y, line, size}, ColorOf(marker.color)});
      return;
    }
    // Discs and squares alike as a filled square; numbered lists draw their numbers as text.
    page_.boxes_.push_back({{x, y, size, size}, ColorOf(marker.color)});
  }
  // Pictures are fetched by the view that draws the page; until one arrives it takes no room.
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) override {
    if (!src || !*src) return;
    // Stored as a whole address, so the same picture named in two ways is listed once.
    // get_image_size resolves in the same way, which is what lets the two match.
    const std::string url = page_.Resolve(src);
    auto& asked = page_.imageAddresses_;
    if (std::find(asked.begin(), asked.end(), url) == asked.end()) asked.push_back(url);
  }
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*, litehtml::size& sz) override {
    sz.width = 0;
    sz.height = 0;
    if (!src || !*src) return;
    const std::string url = page_.Resolve(src);
    // SetImageSize keeps one entry per address, so at most one matches. Without a match the size
    // stays 0 by 0.
    for (const auto& [known, size] : page_.imageSizes_) {
      if (known != url) continue;
      sz.width = static_cast<int>(std::lround(size.x));
      sz.height = static_cast<int>(std::lround(size.y));
    }
  }
  void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override {
    const auto& box = bg.clip_box;
    const Rect clip{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                    static_cast<float>(box.height)};
    // A fully transparent background leaves no box, which keeps the list to what can be seen.
    if (bg.color.alpha != 0) page_.boxes_.push_back({clip, ColorOf(bg.color)});
    // Only pictures with a positive size are recorded. WebView::Draw divides by the width and
    // height of the area to find texture coordinates and relies on this.
    if (bg.image.empty() || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
    // Drawn once where the layout places it; a repeating background shows its first tile.
    page_.images_.push_back({page_.Resolve(bg.image),
                             {static_cast<float>(bg.position_x), static_cast<float>(bg.position_y),
                              static_cast<float>(bg.image_size.width), static_cast<float>(bg.image_size.height)},
                             clip});
  }
  void draw_borders(litehtml::uint_ptr, const litehtml::borders& borders, const litehtml::position& at, bool) override {
    const float x = static_cast<float>(at.x), y = static_cast<float>(at.y);
    const float w = static_cast<float>(at.width), h = static_cast<float>(at.height);
    // A border needs a width, a style that shows and some opacity. Styles such as dashed or inset
    // all come out as plain strips.
    const auto visible = [](const litehtml::border& border) {
      return border.width > 0 && border.style != litehtml::border_style_none &&
             border.style != litehtml::border_style_hidden && border.color.alpha > 0;
    };
    if (visible(borders.top))
      page_.boxes_.push_back({{x, y, w, static_cast<float>(borders.top.width)}, ColorOf(borders.top.color)});
    if (visible(borders.bottom)) {
      const float bw = static_cast<float>(borders.bottom.width);
      // The bottom and right strips are measured back from the far edge, so they stay inside the
      // box: a 2 pixel bottom border on a box 50 high starts at 48.
      page_.boxes_.push_back({{x, y + h - bw, w, bw}, ColorOf(borders.bottom.color)});
    }
    if (visible(borders.left))
      page_.boxes_.push_back({{x, y, static_cast<float>(borders.left.width), h}, ColorOf(borders.left.color)});
    if (visible(borders.right)) {
      const float bw = static_cast<float>(borders.right.width);
      page_.boxes_.push_back({{x + w - bw, y, bw, h}, ColorOf(borders.right.color)});
    }
  }
  // litehtml reports the title while it parses, so Title() is ready once the constructor returns.
  void set_caption(const litehtml::tchar_t* caption) override { page_.title_ = caption ? caption : ""; }
  void set_base_url(const litehtml::tchar_t* base) override {
    // A base given by the page may itself be relative, so it is resolved against the present one
    // first. Links and pictures resolved afterwards use the new base.
    if (base && *base) page_.baseUrl_ = page_.Resolve(base);
  }
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) override {
    // Runs inside Click, during the release. It keeps the link as the page wrote it, and Click
    // makes it whole.
    page_.clicked_ = url ? url : "";
  }
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
    if (tt == litehtml::text_transform_uppercase) {
      // Works byte by byte. The cast to unsigned char is needed because passing a negative char to
      // toupper is undefined, and bytes of multi-byte UTF-8 letters are negative where char is
      // signed.
      for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (tt == litehtml::text_transform_lowercase) {
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (tt == litehtml::text_transform_capitalize && !text.empty()) {
      text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
  }
  // Style sheets of other addresses are not fetched: a page brings its styles inline.
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring&) override {
    // An empty text leaves litehtml with no rules to add from this import.
    text.clear();
    Log::Warning("the page's style sheet " + url + " is not loaded: pages carry their styles inline");
  }
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_client_rect(litehtml::position& client) const override {
    client.x = 0;
    client.y = 0;
    client.width = static_cast<int>(width);
    // A fixed tall value rather than the height of a view. The page's real height is read from the
    // document after rendering.
    client.height = 100000;
  }
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    // Null tells litehtml to build its own element for the tag.
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = static_cast<int>(width);
    media.height = media.device_height = 1080;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
  }
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "en";
    culture.clear();
  }

 private:
  HtmlPage& page_;
};

// The container is made first, before the other members exist, and at that point only stores the
// reference. Parsing waits for the body, because its callbacks already use fonts_,
// defaultFontSize_ and baseUrl_.
HtmlPage::HtmlPage(std::string html, std::string baseUrl, float defaultFontSize)
    : container_(std::make_unique<Container>(*this)), baseUrl_(std::move(baseUrl)), defaultFontSize_(defaultFontSize) {
  // Must be loaded before the document is created, since the styles are applied to the elements
  // during parsing.
  container_->context.load_master_stylesheet(kMasterStyle);
  container_->document = litehtml::document::createFromUTF8(html.c_str(), container_.get(), &container_->context);
}

// Defined here because unique_ptr needs the complete Container to delete it, and the header only
// declares that class.
HtmlPage::~HtmlPage() = default;

// Only stores the size, replacing an earlier one for the same address. The address must be whole,
// as ImageAddresses() gives it, or the lookup finds nothing.
void HtmlPage::SetImageSize(const std::string& url, glm::vec2 size) {
  for (auto& [known, stored] : imageSizes_) {
    if (known == url) {
      stored = size;
      return;
    }
  }
  imageSizes_.emplace_back(url, size);
}

float HtmlPage::Layout(float width) {
  // Only the results of drawing are thrown away. Fonts and picture addresses are gathered during
  // parsing and stay, because litehtml goes on using the same font handles.
  boxes_.clear();
  texts_.clear();
  images_.clear();
  height_ = 0;
  if (!container_->document) return 0;
  container_->width = width;
  container_->document->render(static_cast<int>(width));
  // The clip covers the whole document, so litehtml leaves out nothing below the visible part and
  // a view can scroll without a new layout.
  litehtml::position clip(0, 0, static_cast<int>(width), container_->document->height());
  container_->document->draw(0, 0, 0, &clip);
  height_ = static_cast<float>(container_->document->height());
  return height_;
}

std::string HtmlPage::Click(glm::vec2 point) {
  if (!container_->document) return {};
  // Cleared so that a press on empty space does not report the link of an earlier click.
  clicked_.clear();
  litehtml::position::vector redraw;
  const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
  // The hover comes first, as with a real pointer, and the release is what triggers
  // on_anchor_click. Page and client coordinates are the same, because Layout draws at 0, 0. The
  // areas to redraw are ignored.
  container_->document->on_mouse_over(x, y, x, y, redraw);
  container_->document->on_lbutton_down(x, y, x, y, redraw);
  container_->document->on_lbutton_up(x, y, x, y, redraw);
  return clicked_.empty() ? std::string() : Resolve(clicked_);
}

std::string HtmlPage::Resolve(const std::string& href) const {
  if (href.empty()) return baseUrl_;
  const size_t colon = href.find(':');
  const size_t slash = href.find('/');
  // A scheme ("http:", "korvex:", "mailto:") comes before any slash.
  if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) return href;
  const size_t schemeEnd = baseUrl_.find("://");
  // The search starts after "://", whose own slashes would otherwise be taken for the end of the
  // host.
  const size_t hostEnd = baseUrl_.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
  const std::string origin = hostEnd == std::string::npos ? baseUrl_ : baseUrl_.substr(0, hostEnd);
  // A link starting with two slashes names its own host and borrows only the scheme with its
  // colon. This has to be tested before the single slash, which would match it too.
  if (href.rfind("//", 0) == 0) return baseUrl_.substr(0, schemeEnd == std::string::npos ? 0 : schemeEnd + 1) + href;
  if (href[0] == '/') return origin + href;
  if (href[0] == '#' || href[0] == '?') return baseUrl_ + href;
  // With a base path of /a/b.html, the link c.png becomes /a/c.png on the same host. A base with
  // no path has its last slash inside "://", before the host's end, so the folder becomes the host
  // plus a slash.
  const size_t lastSlash = baseUrl_.rfind('/');
  const std::string folder =
      lastSlash == std::string::npos || lastSlash < hostEnd ? origin + "/" : baseUrl_.substr(0, lastSlash + 1);
  return folder + href;
}

}  // namespace engine::web
