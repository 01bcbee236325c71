// The sign-in popup over the real content: its picture, the terms that must be accepted, the reports to its
// opener, and the two links of the terms line.
#include "../views/ContentFixture.h"
#include "backend/BackendScreens.h"
#include "backend/account/AccountManager.h"
#include "backend/screens/LoginPopupView.h"
#include "platform/localization/LanguageSource.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/services/Browser.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"

namespace viewtest {
namespace {

using Ulmar::Korvex::LoginPopupRequest;

// Filled by the callbacks that Open() installs. It belongs to the fixture rather than to a popup,
// so the counts add up when one test opens the popup twice.
struct Reports {
  int begins = 0, successes = 0, closes = 0;
  std::vector<std::string> failures;
};

// Takes the place of the process-wide browser, so a pressed link is noted down instead of opening
// a page, and the caller is told it worked.
class RecordingBrowser : public engine::Browser {
 public:
  explicit RecordingBrowser(std::vector<std::string>* opened) : opened_(opened) {}
  bool Open(std::string_view url) override {
    opened_->emplace_back(url);
    return true;
  }

 private:
  // Not owned: it points at the fixture's list, which the tests can still read after the recorder
  // itself has been handed over to Browser::Replace.
  std::vector<std::string>* opened_;
};

class LoginPopupTest : public ContentTest {
 protected:
  void SetUp() override {
    window = std::make_unique<engine::Window>(
        engine::WindowOptions{.size = {1920, 1080}, .headless = true, .vsync = false, .resizable = false});
    renderer = std::make_unique<engine::Renderer>(*window);
    engine::ui::UiSystem::Main().Attach(window.get(), renderer.get());
    ContentTest::SetUp();
    // The popup's words as the game ships them.
    auto shipped = std::make_shared<engine::LanguageSource>("shipped");
    // A file that cannot be read counts as empty text, so the set-up goes on without these words.
    shipped->ImportCsv(engine::ReadFile(output / "text/Terms.csv").value_or(""));
    engine::Localization::Main().AddSource(shipped);
    // Replace hands back the browser that was in place; it is kept so that TearDown can restore it
    // for later tests.
    previousBrowser = engine::Browser::Replace(std::make_unique<RecordingBrowser>(&opened));
  }
  void TearDown() override {
    engine::Browser::Replace(std::move(previousBrowser));
    ContentTest::TearDown();
    // Detached only after the content is torn down. The window and renderer are members and die
    // later still, so the UI system is never left pointing at destroyed ones.
    engine::ui::UiSystem::Main().Attach(nullptr, nullptr);
  }
  // Shows the popup with every report wired to the fixture, lets 0.6 seconds pass for it to
  // appear, then looks it up. The result is null if no popup is showing.
  Login_PopupView_V1* Open() {
    LoginPopupRequest request;
    request.onLoginBegin = [this] { ++reports.begins; };
    request.onLoginSuccess = [this] { ++reports.successes; };
    request.onLoginFail = [this](const std::string& method) { reports.failures.push_back(method); };
    request.onBtnCloseClick = [this] { ++reports.closes; };
    (void)ViewController::ShowPopupView(ViewIdentifier::Login_PopupView_V1, request);
    StepSeconds(0.6);
    return Popup();
  }
  // Looks the popup up afresh at each call, so null is how the tests see that it has closed.
  static Login_PopupView_V1* Popup() {
    return ViewController::GetPopupView<Login_PopupView_V1>(ViewIdentifier::Login_PopupView_V1);
  }
  static bool GeneralPopupShown() { return ViewController::IsPopupViewExist(ViewIdentifier::General_PopupView_V2); }

  std::unique_ptr<engine::Window> window;
  // Built from the window, and declared after it so that it is destroyed first.
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::Browser> previousBrowser;
  std::vector<std::string> opened;
  Reports reports;
};

TEST_F(LoginPopupTest, ThePopupShowsItsWaysInAndTheTermsLine) {
  Login_PopupView_V1* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->btnAppleLogin->GetNode()->ActiveInHierarchy()) << "no Apple sign-in on this platform";
  EXPECT_TRUE(popup->btnFacebookLogin->GetNode()->ActiveInHierarchy());
  EXPECT_TRUE(popup->tgToS->isOn());
  // The three ways in stand one below the other, above the terms line and inside the window.
  engine::Node* window = popup->btnClose->GetNode()->Parent();
  const auto windowCorners = engine::ui::RectOf(window)->WorldCorners();
  // Makes the comparisons independent of which way y grows. If corner 0 has y 800 and corner 1 has
  // y 200, up is -1 and box gives {-800, -200}: the top is still the larger number.
  const float up = windowCorners[1].y > windowCorners[0].y ? 1.0f : -1.0f;
  auto box = [up](engine::Node* node) {  // bottom and top, larger is higher on screen
    const auto corners = engine::ui::RectOf(node)->WorldCorners();
    return std::array<float, 2>{corners[0].y * up, corners[1].y * up};
  };
  // The limit the next button must stay under: first the window's top, then the bottom of each
  // button passed. After the loop it is the guest button's bottom, which the terms line is checked
  // against.
  float above = box(window)[1];
  for (auto* button :
       {popup->btnGooglePlayGameServicesLogin.Get(), popup->btnFacebookLogin.Get(), popup->btnGuestLogin.Get()}) {
    const auto rect = box(button->GetNode());
    EXPECT_LE(rect[1], above) << button->GetNode()->Name();
    above = rect[0];
  }
  const auto terms = box(popup->txtToS->GetNode());
  EXPECT_GE(above, terms[1]) << "the last button covers the terms line";
  EXPECT_GE(terms[0], box(window)[0]);
  // Goes two levels up from the running test program: /build/bin/tests would give /build/pictures.
  fs::path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
  fs::create_directories(folder);
  const std::string path = (folder / "backend-login.png").string();
  engine::ui::UiSystem::Main().SavePicture(path);
  engine::Image picture = engine::Image::Load(path);
  // The game-services button is lit in the accent colour.
  glm::vec2 centre{0, 0};
  // The inner break leaves only one row; the test on centre.x ends the outer loop. A first hit at
  // (700, 300) gives (900, 340), moved in from the button's corner. A hit always gives x of 800 or
  // more, so 0 means none was found.
  for (int y = 200; y < 900 && centre.x == 0; y += 4) {
    for (int x = 600; x < 1300; x += 4) {
      if (engine::ui::RectOf(popup->btnGooglePlayGameServicesLogin->GetNode())->ContainsScreenPoint({x, y})) {
        centre = {x + 200, y + 40};
        break;
      }
    }
  }
  ASSERT_GT(centre.x, 0);
  const engine::Color8 lit = picture.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(lit.r, 200);
  EXPECT_GT(lit.g, 140);
}

TEST_F(LoginPopupTest, NoSignInStartsUntilTheTermsAreAccepted) {
  Login_PopupView_V1* popup = Open();
  popup->tgToS->SetIsOn(false);
  // Raising clicked directly also reaches the hidden Apple button. Facebook is left out because it
  // does not ask for the terms.
  for (auto* button : {&popup->btnGuestLogin, &popup->btnGooglePlayGameServicesLogin, &popup->btnAppleLogin}) {
    (*button)->clicked.Raise();
    StepSeconds(0.6);
    EXPECT_TRUE(GeneralPopupShown());
    EXPECT_EQ(Popup(), popup);
    // The notice is closed on each pass, so that the next pass can only succeed with a new one.
    ViewController::ClosePopupView(ViewIdentifier::General_PopupView_V2);
    StepSeconds(0.6);
  }
  EXPECT_EQ(reports.begins, 0);
  EXPECT_TRUE(reports.failures.empty());
}

TEST_F(LoginPopupTest, ASignInClosesThePopupAndReportsOnce) {
  // The terms start out accepted, so the click below is not stopped by the notice.
  Login_PopupView_V1* popup = Open();
  // Without the account manager the guest sign-in fails at once, and says so.
  popup->btnGuestLogin->clicked.Raise();
  StepSeconds(0.6);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(reports.begins, 1);
  EXPECT_EQ(reports.failures, std::vector<std::string>{"Guest"});
  EXPECT_EQ(reports.successes, 0);
}

// The Apple button stays hidden; were it pressed, the account manager's "Not implemented on this platform" would
// end the sign-in at once, reported as the Apple one's failure.
TEST_F(LoginPopupTest, TheHiddenAppleButtonWouldFailAtOnce) {
  scene->AddRoot("AccountManager")->AddComponent<Ulmar::Korvex::AccountManager>();
  Login_PopupView_V1* popup = Open();
  ASSERT_NE(popup, nullptr);
  // ActiveSelf reads the button's own flag, so it is hidden itself and not merely through a
  // parent.
  EXPECT_FALSE(popup->btnAppleLogin->GetNode()->ActiveSelf());
  popup->btnAppleLogin->clicked.Raise();
  // Checked before any step: the begin and the failure both arrive within the click. Only the
  // popup's closing is given time.
  EXPECT_EQ(reports.begins, 1);
  EXPECT_EQ(reports.failures, std::vector<std::string>{"Apple"});
  EXPECT_EQ(reports.successes, 0);
  StepSeconds(0.6);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(LoginPopupTest, FacebookAndBackCloseThePopupAndTellTheOpener) {
  Login_PopupView_V1* popup = Open();
  popup->tgToS->SetIsOn(false);  // Facebook does not ask for the terms
  popup->btnFacebookLogin->clicked.Raise();
  StepSeconds(0.6);
  EXPECT_TRUE(GeneralPopupShown());
  EXPECT_EQ(Popup(), nullptr);
  // Facebook is reported as a close, not as the begin of a sign-in.
  EXPECT_EQ(reports.closes, 1);
  EXPECT_EQ(reports.begins, 0);
  ViewController::CloseAllPopUpView();
  StepSeconds(0.6);

  Open()->OnBackButtonClick();
  StepSeconds(0.6);
  EXPECT_EQ(Popup(), nullptr);
  // One close from Facebook and one from the back button.
  EXPECT_EQ(reports.closes, 2);
  EXPECT_EQ(reports.begins, 0);
}

TEST_F(LoginPopupTest, TheTermsLinksOpenTheirAddressesAndLeaveTheToggle) {
  engine::SettingsStore::Shared().SetText("ToSLink", "https://korvex.example/terms");
  engine::SettingsStore::Shared().SetText("PrivacyPolicyLink", "https://korvex.example/privacy");
  Login_PopupView_V1* popup = Open();
  // Find a point of each link on the screen.
  std::map<std::string, glm::vec2> points;
  // Searches the lower half of the window on a coarse grid and keeps the first point found for
  // each link name.
  for (int y = 540; y < 1000 && points.size() < 2; y += 4) {
    for (int x = 300; x < 1700; x += 6) {
      const std::string link = popup->txtToS->LinkAt({x, y});
      if (!link.empty() && !points.contains(link)) points[link] = {x, y};
    }
  }
  // Needed before the presses: points[link] would quietly insert (0, 0) for a link that was not
  // found.
  ASSERT_EQ(points.size(), 2u);
  for (const char* link : {"Policy", "ToS"}) {
    // Press and release at the same point, each followed by its own step. Policy goes first, which
    // fixes the order expected in opened.
    engine::ui::EventSystem::Main().Push({engine::InputKind::PointerDown, points[link]});
    Step();
    engine::ui::EventSystem::Main().Push({engine::InputKind::PointerUp, points[link]});
    Step();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://korvex.example/privacy", "https://korvex.example/terms"}));
  EXPECT_TRUE(popup->tgToS->isOn());
  // The settings store is shared by the whole process, so the addresses are emptied for the tests
  // that follow.
  engine::SettingsStore::Shared().SetText("ToSLink", "");
  engine::SettingsStore::Shared().SetText("PrivacyPolicyLink", "");
}

}  // namespace
}  // namespace viewtest
