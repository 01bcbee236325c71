// Every popup and overlay of the view framework drawn headless over a busy page, saved under the build folder
// (pictures/views-*.png) for a person to look at. The checks read back the pixels that carry meaning.
#include "ContentFixture.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/tween/Tween.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "views/popups/GeneralPopups.h"
#include "views/visuals/SmallVisuals.h"

namespace viewtest {
namespace {

std::string PicturePath(const std::string& name) {
  fs::path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "pictures";
  fs::create_directories(folder);
  return (folder / name).string();
}

class PictureTest : public ContentTest {
 protected:
  void SetUp() override {
    window = std::make_unique<engine::Window>(
        engine::WindowOptions{.size = {1920, 1080}, .headless = true, .vsync = false, .resizable = false});
    renderer = std::make_unique<engine::Renderer>(*window);
    engine::ui::UiSystem::Main().Attach(window.get(), renderer.get());
    ContentTest::SetUp();
    // A real page behind the popups.
    engine::Template::Find("kit/Gallery")->Instantiate(controller->viewLayer_T.Get());
    Step();
  }
  void TearDown() override {
    ContentTest::TearDown();
    engine::ui::UiSystem::Main().Attach(nullptr, nullptr);
  }
  engine::Image Save(const std::string& name) {
    const std::string path = PicturePath("views-" + name + ".png");
    engine::ui::UiSystem::Main().SavePicture(path);
    return engine::Image::Load(path);
  }
  void OpenPopup(int id, ViewData data) {
    (void)ViewController::ShowPopupView(id, std::move(data));
    StepSeconds(0.6);
  }
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
};

// A blurred backdrop takes the screen at the end of a frame, blurs it at half its size a frame later, shows it
// and fades it in; taken again when enabled again, dropped when disabled.
TEST_F(PictureTest, ABlurImageShowsTheScreenBehindItBlurredAndFadesIn) {
  engine::Node* backdrop = controller->popupViewLayer_T->AddChild("Backdrop");
  engine::ui::RectOf(backdrop)->SetAnchor(engine::ui::AnchorPreset::Stretch);
  auto* image = backdrop->AddComponent<engine::ui::Image>();
  int completed = 0;
  auto* blur = backdrop->AddComponent<BlurImage>();
  blur->onBlurComplete.Add(controller, [&] { ++completed; });
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  Step();
  EXPECT_EQ(completed, 0) << "the blur comes a frame after the screenshot";
  Step();
  ASSERT_EQ(completed, 1);
  ASSERT_NE(blur->blurTexture, nullptr);
  EXPECT_EQ(blur->blurSprite.size, glm::vec2(960, 540));
  EXPECT_EQ(image->GetSprite().texture, blur->blurTexture);
  StepSeconds(0.15);
  EXPECT_GT(image->color.a, 0.2f);
  EXPECT_LT(image->color.a, 0.8f);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  // The picture is the gallery behind it, softened: neighbouring pixels differ far less than in the page.
  const engine::Image page = Save("blur-image");
  int sharpest = 0;
  for (int x = 200; x < 1700; ++x) {
    const engine::Color8 a = page.At(x, 400), b = page.At(x + 1, 400);
    sharpest = std::max(sharpest, std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)));
  }
  EXPECT_LT(sharpest, 60);
  backdrop->SetActive(false);
  EXPECT_EQ(blur->blurTexture, nullptr);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  backdrop->SetActive(true);
  Step(2);
  EXPECT_EQ(completed, 2);
}

TEST_F(PictureTest, GeneralPopups) {
  General_PopupView_V2::General_PopupView_V2_Data error;
  error.title = "Login Failure";
  error.message = "The server did not answer. Check your connection and try again.";
  error.onConfirm = [] {};
  OpenPopup(ViewIdentifier::General_PopupView_V2, error);
  engine::Image one = Save("general-confirm");
  // The confirm button sits in the middle of the window, in the accent colour.
  const engine::Color8 confirm = one.At(960 - 120, 540 + 230 - 56 - 48);
  EXPECT_GT(confirm.r, 200);
  EXPECT_GT(confirm.g, 140);
  ViewController::CloseAllPopUpView();
  StepSeconds(0.5);

  General_PopupView_V2::General_PopupView_V2_Data question;
  question.title = "Leave the battle?";
  question.message = "Your team keeps nothing it found in this run. 放弃本次战斗？";
  question.confirm = "Leave";
  question.cancel = "Stay";
  question.onConfirm = [] {};
  question.onCancel = [] {};
  OpenPopup(ViewIdentifier::General_PopupView_V2, question);
  Save("general-question");
  ViewController::CloseAllPopUpView();
  StepSeconds(0.5);

  // Without a title the message stands at the window's top: the window had kept a bare band for the title.
  General_PopupView_V2::General_PopupView_V2_Data notice;
  notice.message = "Downloaded content removed.";
  notice.onConfirm = [] {};
  OpenPopup(ViewIdentifier::General_PopupView_V2, notice);
  Save("general-no-title");
  auto* popup = ViewController::GetPopupView<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2);
  ASSERT_NE(popup, nullptr);
  const auto top = [](engine::Node* node) {
    auto* rect = node->GetComponent<engine::ui::RectTransform>();
    const engine::ui::UiRect local = rect->Rect();
    const engine::Vector2 a = rect->ToScreen().Apply(local.min), b = rect->ToScreen().Apply(local.Max());
    return std::pair{std::min(a.y, b.y), std::max(a.y, b.y)};
  };
  engine::Node* message = popup->txtMessage->GetNode();
  engine::Node* window = message->Parent()->Parent();
  EXPECT_LE(top(message).first - top(window).first, 72) << "a bare band where the title would be";
  EXPECT_NEAR(top(window).second - top(popup->btnConfirm->GetNode()).second, 48, 2);
}

TEST_F(PictureTest, ConfirmAndInputPopups) {
  GeneralConfirmButton_Popup_View_V2::PopupInfoData spend;
  spend.title = "Refresh the shop";
  spend.message = "Spend 50 crystals to refresh every item of the shop now?";
  spend.confirm = "Refresh";
  spend.cancel = "Not now";
  OpenPopup(ViewIdentifier::GeneralConfirmButton_Popup_View_V2, spend);
  Save("confirm");
  ViewController::CloseAllPopUpView();
  StepSeconds(0.5);
  OpenPopup(ViewIdentifier::GeneralConfirmButton_Popup_View_V2_Orange, spend);
  Save("confirm-orange");
  ViewController::CloseAllPopUpView();
  StepSeconds(0.5);

  GeneralConfirmButton_Popup_View_V2::PopupInfoData name;
  name.title = "Choose your name";
  name.message = "Other commanders will see it on your profile.";
  name.confirm = "Confirm";
  name.cancel = "Cancel";
  name.inputMessage = "Commander name";
  name.tipMessage = "Up to 16 letters or digits.";
  OpenPopup(ViewIdentifier::GeneralInput_Popup_View_V2, name);
  Save("input");
}

TEST_F(PictureTest, ShortMessageAndComingSoon) {
  OpenPopup(ViewIdentifier::GeneralShortMessage_PopupView,
            GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{"Not enough crystals."});
  Save("short-message");
  ViewController::CloseAllPopUpView();
  StepSeconds(0.5);
  OpenPopup(ViewIdentifier::ComingSoon_PopupView_V2, {});
  Save("coming-soon");
  // The window ends a margin under the words, with no band below them.
  auto* soon = ViewController::GetPopupView<ComingSoon_PopupView_V2>(ViewIdentifier::ComingSoon_PopupView_V2);
  ASSERT_NE(soon, nullptr);
  // World corners are in the canvas's units, y up.
  const auto corners = [](engine::Node* node) {
    return node->GetComponent<engine::ui::RectTransform>()->WorldCorners();
  };
  engine::Node* window = soon->GetNode()->Find("Window");
  auto* words = soon->GetNode()->Find("Window/Content/Message")->GetComponent<engine::ui::Label>();
  // The words stand in the middle of their box.
  const auto box = corners(words->GetNode());
  const float height = words->GetLayoutSizes(box[2].x - box[1].x).preferred.y;
  const float wordsBottom = (box[0].y + box[1].y) / 2 - height / 2;
  EXPECT_LE(wordsBottom - corners(window)[0].y, 100) << "a bare band under the words";
}

TEST_F(PictureTest, LoadingOverlayModes) {
  loading->ShowFullLoading();
  StepSeconds(0.5);
  loading->ProgressUpdate(0.64f, 0.2f, false, false);
  StepSeconds(0.6);
  engine::Image page = Save("loading-page");
  EXPECT_FALSE(engine::ui::EventSystem::Main().InputEnabled());
  loading->Dismiss();
  StepSeconds(0.6);
  loading->ShowLitteLoading();
  Step(10);
  Save("loading-spinner");
  loading->Dismiss();
  loading->ShowShortLoading();
  StepSeconds(0.5);
  Save("loading-short");
  loading->Dismiss();
  StepSeconds(0.5);
  loading->ShowOrganizationFadeIn();
  StepSeconds(0.6);
  Save("loading-transition");
  (void)page;
}

}  // namespace
}  // namespace viewtest
