/*
 * Keeps one page on screen: LoadUrl starts a request, Update polls it and hands the reply to
 * LoadHtml, which builds the page, starts its picture fetches and lays it out. Pictures are polled
 * the same way, and their arrival causes another layout. Relayout prepares one text layout per run
 * of the page, and Draw paints boxes, then pictures, then text, shifted by the scroll offset.
 * Pointer positions are turned into view points with y down before they scroll the page or are
 * tested for links.
 */
#include "platform/web/WebView.h"

#include <algorithm>
#include <regex>

#include "platform/base/Log.h"
#include "platform/net/Http.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/web/HtmlPage.h"

namespace engine::web {

namespace {

// An SVG document's own size in pixels: its width and height, else its view box; 0 when it names none.
glm::ivec2 SvgSize(const std::string& svg) {
  // Only the opening tag is searched, so the width of a shape inside the drawing is not taken for
  // the size of the document.
  const size_t open = svg.find("<svg");
  const std::string tag = open == std::string::npos ? std::string() : svg.substr(open, svg.find('>', open) - open);
  std::smatch found;
  const auto number = [&tag, &found](const std::string& name) {
    // The leading space keeps "stroke-width" from matching "width". Values in percent or other
    // units do not match and count as 0, which leads on to the view box.
    const std::regex pattern(" " + name + R"(\s*=\s*["']\s*([0-9.]+)\s*(px)?\s*["'])");
    return std::regex_search(tag, found, pattern) ? static_cast<int>(std::stof(found[1].str())) : 0;
  };
  glm::ivec2 size{number("width"), number("height")};
  // One missing side is enough to take both from the view box: "0 0 32 24" gives 32 by 24.
  if ((size.x <= 0 || size.y <= 0) &&
      std::regex_search(tag, found,
                        std::regex(R"(viewBox\s*=\s*["']\s*[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+))"))) {
    size = {static_cast<int>(std::stof(found[1].str())), static_cast<int>(std::stof(found[2].str()))};
  }
  return size;
}

// A fetched picture as a texture; null when its bytes are no picture this view can draw.
std::shared_ptr<Texture> DecodePicture(const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::span<const std::uint8_t> span(data, bytes.size());
  try {
    if (bytes.find("<svg") != std::string::npos) {
      const glm::ivec2 size = SvgSize(bytes);
      // An SVG is rasterized at exactly this size, so one without a size, or above 4096 on a side,
      // is refused before any picture is made.
      if (size.x <= 0 || size.y <= 0 || size.x > 4096 || size.y > 4096) return nullptr;
      return Texture::Create(Image::FromSvg(span, size));
    }
    return Texture::Create(Image::Decode(span));
  } catch (const ImageError&) {
    return nullptr;
  }
}

}  // namespace

// Constructor and destructor are defined here, where HtmlPage and TextLayout are complete types,
// as the unique_ptr members require.
WebView::WebView() = default;
WebView::~WebView() = default;

std::shared_ptr<Texture> WebView::Picture(const std::string& url) const {
  const auto found = pictures_.find(url);
  return found == pictures_.end() ? nullptr : found->second;
}

void WebView::FetchPictures() {
  if (!page_) return;
  for (const std::string& url : page_->ImageAddresses()) {
    // A failed picture has an entry too, holding null, so it is not asked for again by later pages
    // of this view.
    if (pictures_.contains(url) || pictureRequests_.contains(url)) continue;
    pictureRequests_[url] = HttpClient::Shared().Get(url, {{"User-Agent", userAgent}});
  }
}

// Pictures that arrived take their room in the page: it is laid out again with their sizes.
void WebView::TakePictures() {
  bool arrived = false;
  for (auto it = pictureRequests_.begin(); it != pictureRequests_.end();) {
    if (!it->second->done()) {
      ++it;
      continue;
    }
    std::shared_ptr<Texture> picture;
    if (it->second->succeeded()) picture = DecodePicture(it->second->body());
    if (!picture) Log::Warning("the page's picture " + it->first + " could not be shown");
    // The size must be handed over before the next line moves the picture away. It reaches the
    // layout through Relayout below.
    if (picture && page_) page_->SetImageSize(it->first, glm::vec2(picture->Size()));
    pictures_[it->first] = std::move(picture);
    arrived = true;
    it = pictureRequests_.erase(it);
  }
  // One layout after the loop serves all the pictures that arrived in this update.
  if (arrived && page_ && laidWidth_ > 0) Relayout(laidWidth_);
}

void WebView::LoadUrl(const std::string& url) {
  // A refusal returns before anything changes, so the page and any load under way go on. With no
  // listener set, every address is allowed.
  if (pageStarted && !pageStarted(url)) return;
  requestedUrl_ = url;
  // Replaces a request still under way, whose reply Update then never looks at. The current page
  // stays on show until the new reply arrives.
  request_ = HttpClient::Shared().Get(url, {{"User-Agent", userAgent}});
}

void WebView::LoadHtml(const std::string& html, const std::string& baseUrl) {
  url_ = baseUrl;
  // Zoom and base size are read only here, so a change to either shows from the next load.
  page_ = std::make_unique<HtmlPage>(html, baseUrl, baseFontSize * textZoom);
  // Pictures already fetched keep their sizes for the new page.
  for (const auto& [url, picture] : pictures_) {
    if (picture) page_->SetImageSize(url, glm::vec2(picture->Size()));
  }
  FetchPictures();
  // No real width equals -1, so if the rectangle has no width yet and Relayout gives up, Update
  // tries again later. The scroll is reset before the layout because Relayout clamps and keeps it.
  laidWidth_ = -1;
  scroll_ = 0;
  if (auto* rect = Transform()) Relayout(rect->Rect().size.x);
  pageLoaded.Raise(baseUrl);
}

void WebView::RequestUserAgent() {
  // Raised at once from the field, before the call returns. It needs no loaded page.
  message.Raise("ua=" + userAgent);
}

void WebView::Update() {
  if (auto* rect = Transform(); rect && page_ && rect->Rect().size.x != laidWidth_) Relayout(rect->Rect().size.x);
  TakePictures();
  if (!request_ || !request_->done()) return;
  // The request is taken out before its reply is handled, because a listener may call LoadUrl from
  // inside an event. Clearing request_ afterwards would throw that new request away.
  const auto reply = std::exchange(request_, nullptr);
  // A 404 without an error text is reported as "HTTP 404", and its body is then shown, so both
  // loadFailed and pageLoaded are raised. Status 0 keeps the old page.
  if (!reply->succeeded()) {
    const std::string why = reply->error().empty() ? "HTTP " + std::to_string(reply->status()) : reply->error();
    loadFailed.Raise(requestedUrl_ + ": " + why);
    // The view shows what the server sent, as a browser would.
    if (reply->status() == 0) return;
  }
  LoadHtml(reply->body(), requestedUrl_);
}

void WebView::Relayout(float width) {
  if (!page_ || width <= 0) return;
  laidWidth_ = width;
  page_->Layout(width);
  texts_.clear();
  for (const PageText& run : page_->Texts()) {
    auto layout = std::make_unique<TextLayout>();
    const PageFont& font = page_->Fonts()[run.font];
    TextStyle style;
    style.family = font.family;
    style.size = font.size;
    style.bold = font.bold;
    style.italic = font.italic;
    style.color = run.color;
    style.wrap = false;
    style.rich = false;
    layout->SetStyle(style);
    layout->SetText(run.text);
    // The box has a font size of spare width and is two font sizes high. Draw uses the same height
    // to decide whether a run is in view.
    layout->SetBox({MeasureText(run.text, font) + font.size, font.size * 2});
    texts_.push_back(std::move(layout));
  }
  // A new layout can make the page shorter, so the old offset is clamped again.
  ScrollTo(scroll_);
}

float WebView::MaxScroll() const {
  // A page 1000 high in a view of 600 scrolls by up to 400, and one that fits not at all. The
  // limit never drops below 0, which the clamp in ScrollTo needs. The view's height is the one
  // last seen by Draw.
  return page_ ? std::max(0.0f, page_->Height() - viewHeight_) : 0;
}

void WebView::ScrollTo(float offset) {
  scroll_ = std::clamp(offset, 0.0f, MaxScroll());
}

void WebView::Draw(const ui::DrawContext& context) {
  viewHeight_ = context.rect.size.y;
  const Rect area = context.DownRect();
  mesh_.Clear();
  mesh_.AddRect(area, {0, 0, 1, 1}, background.ToBytes());
  if (page_) {
    for (const PageBox& box : page_->Boxes()) {
      const float top = area.y + box.area.y - scroll_;
      // Skips boxes wholly above or below the view. One that is partly in sight is added whole.
      if (top > area.Bottom() || top + box.area.height < area.y) continue;
      mesh_.AddRect({area.x + box.area.x, top, box.area.width, box.area.height}, {0, 0, 1, 1}, box.color.ToBytes());
    }
  }
  Paint paint;
  paint.tint = context.tint;
  paint.tint.a *= context.alpha;
  context.Submit(mesh_, nullptr, paint);
  if (!page_) return;
  for (const PageImage& image : page_->Images()) {
    const auto picture = Picture(image.url);
    if (!picture) continue;
    // The part of the picture inside its clip, in the view's place for the scrolled page.
    const Rect shown = image.area.Intersect(image.clip);
    if (shown.Empty()) continue;
    const Rect at{area.x + shown.x, area.y + shown.y - scroll_, shown.width, shown.height};
    if (at.y > area.Bottom() || at.Bottom() < area.y) continue;
    // The clipped part as a share of the whole picture: showing 25 to 75 of a picture 100 wide
    // gives a start of 0.25 and a width of 0.5.
    const Rect uv{(shown.x - image.area.x) / image.area.width, (shown.y - image.area.y) / image.area.height,
                  shown.width / image.area.width, shown.height / image.area.height};
    pictureMesh_.Clear();
    pictureMesh_.AddRect(at, uv, Color::White().ToBytes());
    context.Submit(pictureMesh_, picture, paint);
  }
  const auto& runs = page_->Texts();
  // texts_ matches the page's runs by index. A new page has no runs until it is laid out, so
  // layouts left from the previous page are not drawn in between.
  for (size_t i = 0; i < runs.size() && i < texts_.size(); ++i) {
    const float top = area.y + runs[i].at.y - scroll_;
    const float height = page_->Fonts()[runs[i].font].size * 2;
    if (top > area.Bottom() || top + height < area.y) continue;
    const Affine2 box = context.DownToTarget() * Affine2::Translate({area.x + runs[i].at.x, top});
    texts_[i]->Draw(context.renderer, box, paint);
  }
}

std::optional<glm::vec2> WebView::PagePoint(Vector2 screenPoint) {
  auto* rect = Transform();
  if (!rect) return std::nullopt;
  const auto local = rect->ScreenToLocal(screenPoint);
  if (!local) return std::nullopt;
  const ui::UiRect box = rect->Rect();
  // Local y grows upwards and page y downwards: with the top edge at 300, a point at 280 is 20
  // below the top. Scrolling is not included.
  return glm::vec2{local->x - box.min.x, box.Max().y - local->y};
}

std::string WebView::ClickAt(glm::vec2 local) {
  if (!page_) return {};
  // A tap 50 below the top of a view scrolled by 400 lands at 450 on the page.
  return page_->Click({local.x, local.y + scroll_});
}

void WebView::OnPointerClick(ui::PointerEvent& event) {
  const auto point = PagePoint(event.position);
  if (!point) return;
  const std::string link = ClickAt(*point);
  if (link.empty()) return;
  // An in-page anchor keeps the page; any other link loads like a typed address.
  if (link.find('#') != std::string::npos && link.substr(0, link.find('#')) == url_) return;
  // Goes through LoadUrl so that pageStarted can refuse the link.
  LoadUrl(link);
}

void WebView::OnBeginDrag(ui::PointerEvent&) {}

void WebView::OnDrag(ui::PointerEvent& event) {
  const auto now = PagePoint(event.position);
  // Both ends of the move are converted, so the distance is in the view's own units even when the
  // view is scaled. Moving up by 30 gives a difference of -30 and scrolls 30 further down the
  // page.
  const auto before = PagePoint(event.position - event.delta);
  if (now && before) ScrollTo(scroll_ - (now->y - before->y));
}

void WebView::OnScroll(ui::PointerEvent& event) {
  // One unit of the wheel moves the page by 48 pixels, and a positive delta goes back towards the
  // top.
  ScrollTo(scroll_ - event.scrollDelta.y * 48);
}

}  // namespace engine::web

DEFINE_DESCRIPTION(engine::web::WebView)
