// The notice page (popup 2021): the game's announcements, a web page of the game's site shown in an embedded
// web view over the popup's page area. Links browse inside the view; an address or a page message that begins
// with the app's scheme "korvex://" closes the popup.
#pragma once

#include <string>

#include "platform/scene/Call.h"
#include "screens/lobby/NoticeData.h"
#include "views/framework/View.h"

namespace engine::web {
class WebView;
}

class NoticeAnnouncement_View_V2 : public View {
 public:
  using NoticeAnnouncement_View_V2_Data = ::NoticeAnnouncement_View_V2_Data;
  static constexpr const char* kNoticePath = "notice_main/";

  std::string url;
  std::string korvexPrefix = "korvex://";
  engine::Ref<engine::Node> pageArea;
  engine::Ref<engine::web::WebView> webView;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void Show(Action onComplete = {}) override;
  void BackButtonClick() override;
  void OnBackButtonClick() override { BackButtonClick(); }
  void InitPanel();

  // The notice page of the game's site: the local services' host, at the notice path.
  static std::string DefaultUrl();

  DESCRIBE(NoticeAnnouncement_View_V2, View, url, korvexPrefix, pageArea)
  OPERATIONS(NoticeAnnouncement_View_V2, BackButtonClick)
  VIEW_INFO(NoticeAnnouncement_View_V2, ViewIdentifier::NoticeAnnouncement_View_V2, "NoticeAnnouncement_View_V2")
};
