// A web page laid out for drawing: HTML and CSS parsed and laid out by litehtml at a width, recorded as a list
// of boxes, pictures and text runs in page pixels (y down, from the page's top-left) that a view draws each frame, with
// the page's links and the rule that turns a link into an address.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Geometry.h"

namespace engine::web {

struct PageFont {
  std::string family = "Inter";
  float size = 16;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// What the page draws, in page order.
struct PageBox {
  Rect area;
  Color color;
};
// A picture of the page (an <img> or a background image): drawn at `area`, cut to `clip`.
struct PageImage {
  std::string url;
  Rect area;
  Rect clip;
};
struct PageText {
  std::string text;
  int font = 0;  // index into Fonts()
  Color color;
  glm::vec2 at{0, 0};  // top-left of the text's line box
};

class HtmlPage {
 public:
  // `baseUrl` resolves the page's relative links. `defaultFontSize` is the size of unstyled text in pixels.
  HtmlPage(std::string html, std::string baseUrl, float defaultFontSize = 16);
  ~HtmlPage();
  HtmlPage(const HtmlPage&) = delete;
  HtmlPage& operator=(const HtmlPage&) = delete;

  // Lays the page out `width` pixels wide and records what it draws; returns the page's height.
  float Layout(float width);
  float Height() const { return height_; }
  const std::string& Title() const { return title_; }

  const std::vector<PageBox>& Boxes() const { return boxes_; }
  const std::vector<PageText>& Texts() const { return texts_; }
  const std::vector<PageFont>& Fonts() const { return fonts_; }
  const std::vector<PageImage>& Images() const { return images_; }
  // The pictures the page asked for, as whole addresses, in the order first asked.
  const std::vector<std::string>& ImageAddresses() const { return imageAddresses_; }
  // A fetched picture's size in pixels, which the next layout gives its element.
  void SetImageSize(const std::string& url, glm::vec2 size);
  // A press and release at a page point, as a pointer makes them: the address of the link it clicks,
  // resolved against the base address; empty when it clicks none.
  std::string Click(glm::vec2 point);
  // A link's address made whole: absolute ones as they are, "/x" on the base's host, others beside the base.
  std::string Resolve(const std::string& href) const;

 private:
  class Container;
  friend class Container;
  std::unique_ptr<Container> container_;
  std::string baseUrl_;
  std::string title_;
  float height_ = 0;
  float defaultFontSize_;
  std::vector<PageBox> boxes_;
  std::vector<PageText> texts_;
  std::vector<PageFont> fonts_;
  std::vector<PageImage> images_;
  std::vector<std::string> imageAddresses_;
  std::vector<std::pair<std::string, glm::vec2>> imageSizes_;
  std::string clicked_;
};

// Measures text the way a view draws it.
float MeasureText(const std::string& text, const PageFont& font);

}  // namespace engine::web
