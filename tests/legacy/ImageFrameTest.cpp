// The first-generation image frames and the start screen.
#include "LegacyHarness.h"
#include "legacy/screens/lobby/Lobby_View.h"
#include "legacy/screens/tutorial/ImageFrame_View.h"
#include "platform/localization/Localization.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "views/widgets/ButtonEx.h"

namespace legacytest {
namespace {

using legacy::ImageFrame_View;

// Titles and descriptions are given as localization keys, pictures as asset paths. Names repeat
// after three, so a fourth frame would be "Turns" again; a count of 0 gives an empty list.
std::vector<ImageFrameData> Frames(int count) {
  const char* names[] = {"Turns", "Rage", "Break"};
  std::vector<ImageFrameData> frames;
  for (int i = 0; i < count; ++i) {
    const std::string name = names[i % 3];
    frames.push_back(
        {"TutorV2Title/FirstBattle_" + name, "TutorV2Desc/FirstBattle_" + name, "art/around/tutorial/" + name});
  }
  return frames;
}

class ImageFrameTest : public LegacyTest {
 protected:
  // Returns as soon as the popup can be found, while its opening fade may still run, so callers
  // step on before a press counts. The result can be null, hence the callers' ASSERT_NE.
  ImageFrame_View* Open(int count) {
    (void)ViewController::ShowPopupView(ViewIdentifier::ImageFrame_View, std::vector<std::any>{Frames(count)});
    StepUntil([] { return ViewController::GetPopupView<ImageFrame_View>(ViewIdentifier::ImageFrame_View); });
    return ViewController::GetPopupView<ImageFrame_View>(ViewIdentifier::ImageFrame_View);
  }
  static std::string Text(const engine::Ref<engine::ui::Label>& label) { return std::string(label->Text()); }
  static std::string Translated(const char* term) { return engine::Localization::Main().Translate(term); }
};

TEST_F(ImageFrameTest, ThreeFramesPageForwardAndBackAndTheLastConfirmCloses) {
  ImageFrame_View* view = Open(3);
  ASSERT_NE(view, nullptr);
  // On the first of several frames the previous button stays visible but disabled; with a single
  // frame it is hidden altogether.
  EXPECT_TRUE(view->prevBtn->GetNode()->ActiveSelf());
  EXPECT_FALSE(view->prevBtn->interactable);
  EXPECT_EQ(Text(view->titleText), "Turns");
  EXPECT_EQ(Text(view->nextBtn->label), Translated("Menu/Next_Text"));
  EXPECT_TRUE(view->image->GetSprite().texture);
  // Presses during the opening fade do nothing.
  view->nextBtn->Press();
  EXPECT_EQ(view->currentIndex, 0);
  StepSeconds(0.8);
  view->nextBtn->Press();
  // Read with no step after the press: the index, button state and title change within the press
  // itself.
  EXPECT_EQ(view->currentIndex, 1);
  EXPECT_TRUE(view->prevBtn->interactable);
  EXPECT_EQ(Text(view->titleText), "Rage");
  StepSeconds(0.5);
  view->prevBtn->Press();
  EXPECT_EQ(view->currentIndex, 0);
  StepSeconds(0.5);
  // Two presses lead from index 0 to 2, the last of three frames, where the next label turns into
  // the confirm label.
  view->nextBtn->Press();
  StepSeconds(0.5);
  view->nextBtn->Press();
  EXPECT_EQ(Text(view->nextBtn->label), Translated("Menu/Confirm_Text"));
  // The translated title, which differs from the key's ending "Break".
  EXPECT_EQ(Text(view->titleText), "Break bar");
  StepSeconds(0.5);
  view->nextBtn->Press();
  // Closing takes time: the view still shows right after the press. After the step it is looked up
  // anew, as the old pointer may no longer be valid.
  EXPECT_TRUE(view->isShowing);
  StepSeconds(1);
  EXPECT_EQ(ViewController::GetPopupView<ImageFrame_View>(ViewIdentifier::ImageFrame_View), nullptr);
}

TEST_F(ImageFrameTest, OneFrameHasNoPreviousAndItsConfirmCloses) {
  ImageFrame_View* view = Open(1);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->prevBtn->GetNode()->ActiveSelf());
  EXPECT_EQ(Text(view->nextBtn->label), Translated("Menu/Confirm_Text"));
  StepSeconds(0.8);
  view->nextBtn->Press();
  StepSeconds(1);
  EXPECT_EQ(ViewController::GetPopupView<ImageFrame_View>(ViewIdentifier::ImageFrame_View), nullptr);
}

// GoogleTest groups cases by fixture class, so a subclass gives these pictures a suite of their
// own.
class LegacyPictures : public LegacyPicture {};

// The explanation's picture fills its frame: kept to its own shape, it leaves no band of more than 2 % of the frame
// beside or above it (the frame was wider than the pictures, with a dark band of 175 units at each side).
TEST_P(LegacyPictures, ImageFramesAndTheStartScreen) {
  (void)ViewController::ShowPopupView(ViewIdentifier::ImageFrame_View, std::vector<std::any>{Frames(3)});
  StepSeconds(1);
  auto* view = ViewController::GetPopupView<ImageFrame_View>(ViewIdentifier::ImageFrame_View);
  ASSERT_NE(view, nullptr);
  Save("legacy-image-frame-" + Shape());
  const engine::Sprite& picture = view->image->GetSprite();
  ASSERT_GT(picture.size.y, 0);
  const engine::Vector2 room = engine::ui::RectOf(view->image->GetNode())->Size();
  // The smaller ratio fits the whole picture inside the frame. A 1000 x 500 picture in a 1000 x
  // 520 frame gets scale 1: its width passes, but its height of 500 is under 509.6 and fails.
  const float scale = std::min(room.x / picture.size.x, room.y / picture.size.y);
  EXPECT_GE(picture.size.x * scale, 0.98f * room.x) << "a band beside the picture";
  EXPECT_GE(picture.size.y * scale, 0.98f * room.y) << "a band above and below the picture";
  ViewController::CloseAllPopUpView();
  StepSeconds(1);
  ASSERT_NE(OpenStatic<legacy::MainMenu_View>(ViewIdentifier::MainMenu_View), nullptr);
  Save("legacy-start-" + Shape());
}

LEGACY_PICTURE_SHAPES(LegacyPictures);

}  // namespace
}  // namespace legacytest
