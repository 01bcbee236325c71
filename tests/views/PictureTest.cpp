// Every popup and overlay of the view framework drawn headless over a busy page, saved under the build folder
// (pictures/views-*.png) for a person to look at. The checks read back the pixels that carry meaning.
#include "ContentFixture.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "views/popups/GeneralPopups.h"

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
