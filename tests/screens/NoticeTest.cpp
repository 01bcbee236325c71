// The notice page over the local services' notice site: the page drawn through the web view, its links
// browsing inside it, and the app's "korvex://" links closing the popup. Pictures: screens-notice-<shape>.png.
#include "ScreensHarness.h"
#include "platform/web/HtmlPage.h"
#include "platform/web/WebView.h"
#include "screens/lobby/NoticeAnnouncement_View_V2.h"

namespace screenstest {
namespace {

TEST(HtmlPage, LinksResolveAgainstTheBaseAddress) {
  engine::web::HtmlPage page("<p>x</p>", "http://host:8/notice_main/");
  const std::pair<const char*, const char*> cases[] = {
      {"event", "http://host:8/notice_main/event"}, {"/other/", "http://host:8/other/"},
      {"korvex://close", "korvex://close"},         {"https://elsewhere/a", "https://elsewhere/a"},
      {"#top", "http://host:8/notice_main/#top"},
  };
  for (const auto& [href, whole] : cases) EXPECT_EQ(page.Resolve(href), whole) << href;
}

TEST(HtmlPage, LaysOutTextBoxesAndLinks) {
  engine::web::HtmlPage page(
      R"(<html><head><title>T</title></head><body style="background-color:#112233">
         <h1>Heading</h1><p>Words and <a href="next">a link</a>.</p><ul><li>One</li><li>Two</li></ul></body></html>)",
      "http://host/notes/", 20);
  const float height = page.Layout(600);
  EXPECT_GT(height, 100);
  EXPECT_EQ(page.Title(), "T");
  std::vector<std::string> words;
  const engine::web::PageText* link = nullptr;
  for (const auto& run : page.Texts()) {
    words.push_back(run.text);
    if (run.text == "link") link = &run;
  }
  EXPECT_NE(std::find(words.begin(), words.end(), "Heading"), words.end());
  ASSERT_NE(link, nullptr);
  // The heading is larger than the running text, and the page's background is drawn.
  EXPECT_GT(page.Fonts()[page.Texts().front().font].size, 30);
  EXPECT_FALSE(page.Boxes().empty());
  EXPECT_EQ(page.Click(link->at + glm::vec2{4, 8}), "http://host/notes/next");
  EXPECT_EQ(page.Click({590, height - 2}), "");
}

TEST(HtmlPage, APictureTakesItsRoomOnceItsSizeIsKnown) {
  engine::web::HtmlPage page(R"(<p>Above</p><p><img src="pic.svg"></p><p>Below</p>)", "http://host/notes/", 20);
  const float before = page.Layout(600);
  ASSERT_EQ(page.ImageAddresses(), std::vector<std::string>{"http://host/notes/pic.svg"});
  EXPECT_TRUE(page.Images().empty());  // no size yet: nothing to draw
  page.SetImageSize("http://host/notes/pic.svg", {300, 120});
  // The picture's line is as tall as the picture now (an empty line before).
  EXPECT_GT(page.Layout(600), before + 90);
  ASSERT_EQ(page.Images().size(), 1u);
  EXPECT_EQ(page.Images()[0].area.width, 300);
  EXPECT_EQ(page.Images()[0].area.height, 120);
  // The text after the picture moved down by its height.
  const auto below =
      std::find_if(page.Texts().begin(), page.Texts().end(), [](const auto& r) { return r.text == "Below"; });
  ASSERT_NE(below, page.Texts().end());
  EXPECT_GT(below->at.y, page.Images()[0].area.Bottom() - 1);
}

class NoticeScreen : public ShapedPicture {
 protected:
  std::string NoticeUrl() const {
    return server->GatewayUrl().substr(0, server->GatewayUrl().size() - 8) + "notice_main/";
  }
  // Where a text run of the page lies in the view, y down from its top-left.
  glm::vec2 Where(engine::web::WebView* view, const std::string& text) {
    for (const auto& run : view->Page()->Texts()) {
      if (run.text == text) return run.at + glm::vec2{4, 8} - glm::vec2{0, view->ScrollOffset()};
    }
    ADD_FAILURE() << "no text " << text;
    return {};
  }
};

TEST_P(NoticeScreen, ShowsTheNoticesBrowsesAndClosesByTheAppLink) {
  auto* notice = OpenPopup<NoticeAnnouncement_View_V2>(ViewIdentifier::NoticeAnnouncement_View_V2,
                                                       NoticeAnnouncement_View_V2_Data{NoticeUrl()});
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->webView);
  engine::web::WebView* view = notice->webView.Get();
  ASSERT_TRUE(StepUntil([&] { return view->Page() && view->Page()->Title() == "Notices"; }));
  // The view has the page area's size on the screen and stands in the middle of the screen, over the area.
  const engine::ui::UiRect area = OnScreen(notice->pageArea.Get());
  const engine::ui::UiRect box = OnScreen(view->GetNode());
  EXPECT_NEAR(box.size.x, area.size.x, 1);
  EXPECT_NEAR(box.size.y, area.size.y, 1);
  EXPECT_NEAR(box.Center().x, windowSize.x / 2, 1);
  EXPECT_NEAR(box.Center().y, windowSize.y / 2, 1);
  EXPECT_NEAR(box.min.y, area.min.y, 1);
  // The page's picture comes from the notice site and is drawn in its place.
  ASSERT_TRUE(StepUntil([&] { return view->Picture(NoticeUrl() + "banner.svg") != nullptr; }));
  StepSeconds(0.3);
  ASSERT_EQ(view->Page()->Images().size(), 1u);
  EXPECT_EQ(view->Page()->Images()[0].area.width, 800);
  view->ScrollTo(view->Page()->Images()[0].area.y - 200);
  StepSeconds(0.1);
  Save("notice-" + Shape());

  // A link browses inside the view.
  const std::string event = view->ClickAt(Where(view, "Read"));
  EXPECT_EQ(event, NoticeUrl() + "event");
  view->LoadUrl(event);
  ASSERT_TRUE(StepUntil([&] { return view->Page()->Title() == "Recruitment: Vanta Kree"; }));
  StepSeconds(0.3);
  Save("notice-" + Shape() + "-event");
  // The bridge's answer with the user agent is a message the popup ignores.
  view->RequestUserAgent();
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::NoticeAnnouncement_View_V2));

  // The app's own scheme leaves the page: the popup closes.
  const std::string back = view->ClickAt(Where(view, "lobby"));
  EXPECT_EQ(back, "korvex://close");
  view->LoadUrl(back);
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsPopupViewExist(ViewIdentifier::NoticeAnnouncement_View_V2); }));
}

TEST_P(NoticeScreen, ABlankAddressClosesAtOnceAndSpacesAreEncoded) {
  (void)ViewController::ShowPopupView(ViewIdentifier::NoticeAnnouncement_View_V2,
                                      NoticeAnnouncement_View_V2_Data{NoticeUrl() + "missing page"});
  ASSERT_TRUE(StepUntil([] {
    auto* notice = ViewController::GetPopupView<NoticeAnnouncement_View_V2>(ViewIdentifier::NoticeAnnouncement_View_V2);
    return notice && notice->webView && notice->webView->Page();
  }));
  auto* notice = ViewController::GetPopupView<NoticeAnnouncement_View_V2>(ViewIdentifier::NoticeAnnouncement_View_V2);
  EXPECT_EQ(notice->webView->Url(), NoticeUrl() + "missing%20page");
  EXPECT_EQ(notice->webView->Page()->Title(), "");  // the site's own not-found page is shown
  notice->BackButtonClick();
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsPopupViewExist(ViewIdentifier::NoticeAnnouncement_View_V2); }));

  // Any other open data keeps the default page of the site; a blank address closes at once.
  notice = OpenPopup<NoticeAnnouncement_View_V2>(ViewIdentifier::NoticeAnnouncement_View_V2);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->url, NoticeUrl());
  notice->url = "  ";
  notice->InitPanel();
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsPopupViewExist(ViewIdentifier::NoticeAnnouncement_View_V2); }));
}

INSTANTIATE_TEST_SUITE_P(Shapes, NoticeScreen,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

}  // namespace
}  // namespace screenstest
