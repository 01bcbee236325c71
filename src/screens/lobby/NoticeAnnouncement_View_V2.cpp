/*
 * Shows a web page inside a popup and closes it on request. SetupAsync settles the address, Show
 * calls InitPanel to build the web view over the page area, and BackButtonClick is the single way
 * out, shared by the back button, a blank address and the page's own close signals. InitPanel
 * pauses the spine animations and BackButtonClick resumes them, so a new way of closing must go
 * through it too.
 */
#include "screens/lobby/NoticeAnnouncement_View_V2.h"

#include <algorithm>
#include <cctype>

#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/web/WebView.h"
#include "views/framework/ViewController.h"

namespace {

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

std::string NoticeAnnouncement_View_V2::DefaultUrl() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client || client->apiUrl.empty()) return {};
  const std::string& api = client->apiUrl;
  const size_t scheme = api.find("://");
  const size_t path = api.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  return (path == std::string::npos ? api : api.substr(0, path)) + "/" + kNoticePath;
}

engine::Task<void> NoticeAnnouncement_View_V2::SetupAsync(ViewData obj) {
  if (url.empty()) url = DefaultUrl();
  // The pointer form of any_cast yields null for data of another type instead of throwing, so the
  // address set above then stands; a blank one does not replace it either.
  if (const auto* data = std::any_cast<NoticeAnnouncement_View_V2_Data>(&obj); data && !IsBlank(data->url))
    url = data->url;
  co_await engine::NextFrame{};
}

void NoticeAnnouncement_View_V2::Show(Action onComplete) {
  InitPanel();
  View::Show(std::move(onComplete));
}

void NoticeAnnouncement_View_V2::InitPanel() {
  if (IsBlank(url)) {
    BackButtonClick();
    return;
  }
  if (auto* game = MainGameManager::Instance()) game->PauseSpineAnimation();
  if (!pageArea) return;
  engine::Node* holder = pageArea->AddChild("WebView");
  auto* rect = holder->AddComponent<engine::ui::RectTransform>();
  // The view has the page area's size and stands in the middle of the screen; where the area stands does not
  // count.
  rect->SetAnchor(engine::ui::AnchorPreset::Center);
  if (auto* area = engine::ui::RectOf(pageArea.Get())) {
    const engine::ui::UiRect box = area->Rect();
    rect->SetSizeDelta(box.size);
    auto& ui = engine::ui::UiSystem::Main();
    // The offset is measured from the area's centre: with the screen's middle at (30, 10) in the
    // area's space and its centre at (0, -20), the view moves by (30, 30).
    if (const auto middle = ui.ScreenToNode(pageArea.Get(), ui.ScreenSize() * 0.5f))
      rect->SetAnchoredPosition(*middle - box.Center());
  }
  webView = holder->AddComponent<engine::web::WebView>();
  webView->textZoom = 1;
  webView->message.Add(this, [this](const std::string& text) {
    // rfind from position 0 tests only the start of the text, so the prefix further in does not
    // close the popup.
    if (text.rfind(korvexPrefix, 0) == 0) BackButtonClick();
  });
  webView->pageStarted = [this](const std::string& address) {
    if (address.rfind(korvexPrefix, 0) != 0) return true;
    BackButtonClick();
    return false;
  };
  webView->pageLoaded.Add(this, [this](const std::string&) {
    if (webView) webView->RequestUserAgent();
  });
  webView->loadFailed.Add(this, [](const std::string& why) { engine::Log::Warning("the notice page: " + why); });
  // Loaded last, once the handlers are attached, so that they catch its first events. Only spaces
  // are escaped: "a b" becomes "a%20b".
  webView->LoadUrl(engine::ReplaceAll(url, " ", "%20"));
}

void NoticeAnnouncement_View_V2::BackButtonClick() {
  if (auto* game = MainGameManager::Instance()) game->ResumeSpineAnimation();
  ViewController::ClosePopupView(ViewIdentifier::NoticeAnnouncement_View_V2);
}

DEFINE_DESCRIPTION(NoticeAnnouncement_View_V2)
