// An embedded web view: fetches a page over HTTP, lays it out with HtmlPage at the width of its rectangle and
// draws it there with its pictures (PNG, JPEG or SVG, fetched beside the page), scrolled by dragging or the wheel. A
// tap on a link asks `pageStarted` first; a listener that answers false keeps the view where it is (an app link that
// the app handles itself). The page's messages to the app arrive on `message`: the script bridge answers
// `RequestUserAgent` with "ua=" and the agent.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/PointerEvents.h"
#include "platform/object/Event.h"
#include "platform/render/Geometry.h"
#include "platform/ui/core/Graphic.h"

namespace engine {
class HttpOperation;
class TextLayout;
class Texture;
}  // namespace engine

namespace engine::web {

class HtmlPage;

class WebView : public ui::Graphic,
                public ui::PointerClickHandler,
                public ui::BeginDragHandler,
                public ui::DragHandler,
                public ui::EndDragHandler,
                public ui::ScrollHandler {
 public:
  Color background = Color::White();
  float textZoom = 1;  // 1 is 100 %
  float baseFontSize = 28;
  std::string userAgent = "Korvex WebView/1.0";

  // Whether a page may load: raised with its address before it is fetched; any false keeps the current page.
  std::function<bool(const std::string& url)> pageStarted;
  Event<const std::string&> pageLoaded;
  Event<const std::string&> loadFailed;
  Event<const std::string&> message;

  WebView();
  ~WebView() override;

  // Loads an address (a page's links come here too). Spaces must already be encoded by the caller.
  void LoadUrl(const std::string& url);
  // Shows HTML given as text, as if loaded from `baseUrl`.
  void LoadHtml(const std::string& html, const std::string& baseUrl);
  // Asks the page to send the browser's user agent back: "ua=" and the agent arrives on `message`.
  void RequestUserAgent();

  const std::string& Url() const { return url_; }
  HtmlPage* Page() const { return page_.get(); }
  // A picture of the page once fetched and decoded; null while it is on its way or when it failed.
  std::shared_ptr<Texture> Picture(const std::string& url) const;
  float ScrollOffset() const { return scroll_; }
  void ScrollTo(float offset);
  // The address a tap at a point of the view (y down from its top-left) would open; empty when no link.
  std::string ClickAt(glm::vec2 local);

  void Draw(const ui::DrawContext& context) override;
  void OnPointerClick(ui::PointerEvent& event) override;
  void OnBeginDrag(ui::PointerEvent& event) override;
  void OnDrag(ui::PointerEvent& event) override;
  void OnEndDrag(ui::PointerEvent&) override {}
  void OnScroll(ui::PointerEvent& event) override;

  DESCRIBE(WebView, ui::Graphic, background, textZoom, baseFontSize, userAgent)

 protected:
  void Update() override;

 private:
  void Relayout(float width);
  void FetchPictures();
  void TakePictures();
  std::optional<glm::vec2> PagePoint(Vector2 screenPoint);
  float MaxScroll() const;

  std::string url_;
  std::shared_ptr<HttpOperation> request_;
  std::string requestedUrl_;
  std::unique_ptr<HtmlPage> page_;
  float laidWidth_ = -1;
  float viewHeight_ = 0;
  float scroll_ = 0;
  std::vector<std::unique_ptr<TextLayout>> texts_;
  // Fetched pictures by address (null: failed), and the fetches under way.
  std::map<std::string, std::shared_ptr<Texture>> pictures_;
  std::map<std::string, std::shared_ptr<HttpOperation>> pictureRequests_;
  Mesh mesh_;
  Mesh pictureMesh_;
};

}  // namespace engine::web
