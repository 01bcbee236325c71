#include "platform/web/WebView.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/net/Http.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/web/HtmlPage.h"

namespace engine::web {

WebView::WebView() = default;
WebView::~WebView() = default;

void WebView::LoadUrl(const std::string& url) {
  if (pageStarted && !pageStarted(url)) return;
  requestedUrl_ = url;
  request_ = HttpClient::Shared().Get(url, {{"User-Agent", userAgent}});
}

void WebView::LoadHtml(const std::string& html, const std::string& baseUrl) {
  url_ = baseUrl;
  page_ = std::make_unique<HtmlPage>(html, baseUrl, baseFontSize * textZoom);
  laidWidth_ = -1;
  scroll_ = 0;
  if (auto* rect = Transform()) Relayout(rect->Rect().size.x);
  pageLoaded.Raise(baseUrl);
}

void WebView::RequestUserAgent() {
  message.Raise("ua=" + userAgent);
}

void WebView::Update() {
  if (auto* rect = Transform(); rect && page_ && rect->Rect().size.x != laidWidth_) Relayout(rect->Rect().size.x);
  if (!request_ || !request_->done()) return;
  const auto reply = std::exchange(request_, nullptr);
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
    layout->SetBox({MeasureText(run.text, font) + font.size, font.size * 2});
    texts_.push_back(std::move(layout));
  }
  ScrollTo(scroll_);
}

float WebView::MaxScroll() const {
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
      if (top > area.Bottom() || top + box.area.height < area.y) continue;
      mesh_.AddRect({area.x + box.area.x, top, box.area.width, box.area.height}, {0, 0, 1, 1}, box.color.ToBytes());
    }
  }
  Paint paint;
  paint.tint = context.tint;
  paint.tint.a *= context.alpha;
  context.Submit(mesh_, nullptr, paint);
  if (!page_) return;
  const auto& runs = page_->Texts();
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
  return glm::vec2{local->x - box.min.x, box.Max().y - local->y};
}

std::string WebView::ClickAt(glm::vec2 local) {
  if (!page_) return {};
  return page_->Click({local.x, local.y + scroll_});
}

void WebView::OnPointerClick(ui::PointerEvent& event) {
  const auto point = PagePoint(event.position);
  if (!point) return;
  const std::string link = ClickAt(*point);
  if (link.empty()) return;
  // An in-page anchor keeps the page; any other link loads like a typed address.
  if (link.find('#') != std::string::npos && link.substr(0, link.find('#')) == url_) return;
  LoadUrl(link);
}

void WebView::OnBeginDrag(ui::PointerEvent&) {}

void WebView::OnDrag(ui::PointerEvent& event) {
  const auto now = PagePoint(event.position);
  const auto before = PagePoint(event.position - event.delta);
  if (now && before) ScrollTo(scroll_ - (now->y - before->y));
}

void WebView::OnScroll(ui::PointerEvent& event) {
  ScrollTo(scroll_ - event.scrollDelta.y * 48);
}

}  // namespace engine::web
