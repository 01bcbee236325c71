// The general popups from their real templates: each button answers and closes its own popup, with several
// of one kind open; captions and hidden parts follow the data.
#include "ContentFixture.h"
#include "app/assets/AssetManager.h"
#include "platform/base/Log.h"
#include "platform/input/EventSystem.h"
#include "platform/render/InputEvent.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/TextField.h"
#include "views/popups/GeneralPopups.h"

namespace viewtest {
namespace {

using Data = General_PopupView_V2::General_PopupView_V2_Data;
using Info = GeneralConfirmButton_Popup_View_V2::PopupInfoData;

// Builds the data of a general popup. The tests lean on two gaps: a title of nullopt hides the
// title line, and an onCancel left empty hides the cancel button.
Data Message(std::optional<std::string> title, std::string message, Action onConfirm, Action onCancel = {}) {
  Data data;
  data.title = std::move(title);
  data.message = std::move(message);
  data.onConfirm = std::move(onConfirm);
  data.onCancel = std::move(onCancel);
  return data;
}

// Builds the data of the confirm and input popups. Here the cancel button depends on its caption:
// an empty string hides it, while nullopt merely leaves the caption unset.
Info Question(std::string title, std::string message, std::optional<std::string> confirm,
              std::optional<std::string> cancel, Action onConfirm, Action onCancel = {}) {
  Info info;
  info.title = std::move(title);
  info.message = std::move(message);
  info.confirm = std::move(confirm);
  info.cancel = std::move(cancel);
  info.onConfirm = std::move(onConfirm);
  info.onCancel = std::move(onCancel);
  return info;
}

// A finger down and up at the centre of a node, through the interface's event system.
void TapCentre(engine::Node* node) {
  auto* rect = node->GetComponent<engine::ui::RectTransform>();
  const engine::ui::UiRect box = rect->Rect();
  const engine::Affine2 toScreen = rect->ToScreen();
  // An affine map keeps midpoints, so averaging two opposite corners gives the centre even if the
  // transform flips or scales the box: corners (100, 200) and (300, 100) give (200, 150).
  const glm::vec2 centre = (toScreen.Apply(box.min) + toScreen.Apply(box.Max())) * 0.5f;
  // Both events go out at the same point with no frame between them, so the tap is complete when
  // this returns and its effects can be checked without a step.
  for (auto kind : {engine::InputKind::PointerDown, engine::InputKind::PointerUp}) {
    engine::InputEvent event;
    event.kind = kind;
    event.position = centre;
    engine::ui::EventSystem::Main().Handle(event);
  }
}

// Opens popups from their real templates and hands them back typed. The pointers are raw and
// dangle once a popup is destroyed, so tests that close one first take a Ref, which turns false
// when the view goes.
class PopupTest : public ContentTest {
 protected:
  // Returns null when the view under this id is not a T. The view is checked with EXPECT because
  // gtest's ASSERT macros return void and cannot be used in a function that returns a value.
  template <class T>
  T* Open(int id, ViewData data) {
    auto task = ViewController::ShowPopupView(id, std::move(data));
    engine::Ref<View> view = task.Result();
    EXPECT_TRUE(view) << "popup " << id;
    Step(3);
    return dynamic_cast<T*>(view.Get());
  }
};

// Opens two popups under one id, so a close that looked its popup up by id alone could hit the
// wrong one. The captions also show what absent data does to the title and the cancel button.
TEST_F(PopupTest, AGeneralPopupShowsItsDataAndEachButtonClosesItsOwnPopup) {
  std::vector<std::string> answers;
  auto* older = Open<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2,
                                           Message("Error", "Login Failure", [&] { answers.push_back("older"); }));
  auto* newer = Open<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2,
                                           Message(
                                               std::nullopt, "Spend 300 crystals?", [&] { answers.push_back("newer"); },
                                               [&] { answers.push_back("newer cancel"); }));
  ASSERT_TRUE(older && newer);
  EXPECT_EQ(older->txtTitle->Text(), "Error");
  EXPECT_EQ(older->txtConfirm->Text(), "Confirm");  // from the term
  EXPECT_FALSE(older->btnCancel->GetNode()->ActiveSelf());
  EXPECT_FALSE(newer->txtTitle->GetNode()->ActiveSelf());
  EXPECT_TRUE(newer->btnCancel->GetNode()->ActiveSelf());

  engine::Ref<View> olderRef(older), newerRef(newer);
  StepSeconds(1);  // shown: the popup takes touches
  // Goes through the event system rather than Press(), so the tap has to find the newer popup's
  // button on the screen while the older popup is open too.
  TapCentre(newer->btnConfirm->GetNode());
  EXPECT_EQ(answers, std::vector<std::string>{"newer"});
  TapCentre(newer->btnConfirm->GetNode());  // its dismissal has begun: the second tap does not reach it
  StepSeconds(0.5);
  // Still a single entry: the second tap neither answered twice nor fell through to the older
  // popup, which would have added "older".
  EXPECT_EQ(answers, std::vector<std::string>{"newer"});
  EXPECT_FALSE(newerRef);
  EXPECT_TRUE(olderRef);
  older->btnConfirm->Press();
  StepSeconds(0.5);
  EXPECT_EQ(answers, (std::vector<std::string>{"newer", "older"}));
  EXPECT_FALSE(olderRef);
}

// Two ids share this view class. The popup opened first is closed first, so closing whichever is
// on top would fail the Ref checks.
TEST_F(PopupTest, TheConfirmPopupClosesOnlyItselfAndRunsTheFirstChosenAction) {
  std::vector<std::string> answers;
  auto* first = Open<GeneralConfirmButton_Popup_View_V2>(
      ViewIdentifier::GeneralConfirmButton_Popup_View_V2,
      Question(
          "Reset", "Reset the run?", "Reset", "Keep", [&] { answers.push_back("first confirm"); },
          [&] { answers.push_back("first cancel"); }));
  auto* second = Open<GeneralConfirmButton_Popup_View_V2>(
      ViewIdentifier::GeneralConfirmButton_Popup_View_V2_Orange,
      Question("Spend", "Spend?", "Buy", "", [&] { answers.push_back("second confirm"); }));
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(second->_btnCancel->GetNode()->ActiveSelf());  // an empty cancel hides it
  EXPECT_EQ(first->_cancel->Text(), "Keep");

  engine::Ref<View> firstRef(first), secondRef(second);
  // No frame passes between the two presses, so the confirm arrives while the cancel's closing is
  // still under way. The first press fixes the answer, and "first confirm" must never appear.
  first->_btnCancel->Press();
  first->_btnConfirm->Press();  // during the closing: the cancel stays the answer
  StepSeconds(0.5);
  EXPECT_EQ(answers, std::vector<std::string>{"first cancel"});
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(secondRef);
  second->_btnConfirm->Press();
  StepSeconds(0.5);
  EXPECT_EQ(answers, (std::vector<std::string>{"first cancel", "second confirm"}));
  EXPECT_FALSE(secondRef);
}

TEST_F(PopupTest, WithoutCloseAnimationTheOpenerClosesAndTheActionFollows) {
  bool confirmed = false;
  Info info = Question("T", "M", std::nullopt, std::nullopt, [&] { confirmed = true; });
  // With this flag off a press only records the choice: the popup stays up and its action waits
  // until the opener calls CloseView().
  info.enableCloseAniamtion = false;
  auto* popup =
      Open<GeneralConfirmButton_Popup_View_V2>(ViewIdentifier::GeneralConfirmButton_Popup_View_V2, std::move(info));
  engine::Ref<View> ref(popup);
  popup->_btnConfirm->Press();
  StepSeconds(0.5);
  // Half a second is enough for the other popups here to close, so being alive now shows that the
  // press started no closing.
  EXPECT_TRUE(ref);
  EXPECT_FALSE(confirmed);
  popup->CloseView();
  StepSeconds(0.3);
  EXPECT_TRUE(confirmed);
  EXPECT_FALSE(ref);
}

// The input popup stays open after confirm, so the opener can read the typed text and decide when
// to end it with StopView().
TEST_F(PopupTest, TheInputPopupStaysUntilTheOpenerStopsIt) {
  std::string typed;
  bool confirmed = false;
  Info info = Question("Name", "Choose a name", std::nullopt, std::nullopt, [&] { confirmed = true; });
  info.inputMessage = "Name";
  info.tipMessage = "Up to 16 letters";
  auto* popup = Open<GeneralInput_Popup_View_V2>(ViewIdentifier::GeneralInput_Popup_View_V2, std::move(info));
  // The listener is called from within SetText(), which is why the typed text is checked without a
  // step.
  popup->AddValueChangedAction([&](const std::string& text) { typed = text; });
  popup->_inputField->SetText("Ayla");
  EXPECT_EQ(typed, "Ayla");
  engine::Ref<View> ref(popup);
  popup->_btnConfirm->Press();
  StepSeconds(0.4);
  EXPECT_TRUE(ref);
  EXPECT_EQ(popup->GetInputContent(), "Ayla");
  popup->StopView();
  StepSeconds(0.3);
  // Read only after StopView(), so this test does not pin down whether the press or the stop runs
  // the action.
  EXPECT_TRUE(confirmed);
  EXPECT_FALSE(ref);
}

TEST_F(PopupTest, AShortMessageClosesOnceOnATapWithTwoOpen) {
  using Short = GeneralShortMessage_PopupView;
  auto* older =
      Open<Short>(ViewIdentifier::GeneralShortMessage_PopupView, Short::GeneralShortMessage_PopupView_Data{"Saved"});
  auto* newer = Open<Short>(ViewIdentifier::GeneralShortMessage_PopupView,
                            Short::GeneralShortMessage_PopupView_Data{"Not enough crystals"});
  engine::Ref<View> olderRef(older), newerRef(newer);
  EXPECT_EQ(newer->messageText->Text(), "Not enough crystals");
  // Pressed twice in the same frame: the second press must not pass its close on to the older
  // message, which has the same id.
  newer->fullScreenCloseBtn->Press();
  newer->fullScreenCloseBtn->Press();
  StepSeconds(0.5);
  EXPECT_FALSE(newerRef);
  EXPECT_TRUE(olderRef);
}

// "Tap anywhere to close": also on the band that holds the words. The back key is not a tap: the message stays.
TEST_F(PopupTest, AShortMessageClosesOnATapOfItsBandAndNotOnTheBackKey) {
  using Short = GeneralShortMessage_PopupView;
  auto* backed =
      Open<Short>(ViewIdentifier::GeneralShortMessage_PopupView, Short::GeneralShortMessage_PopupView_Data{"Saved"});
  ASSERT_TRUE(backed);
  // Lets the message finish appearing first, so that surviving the back key cannot be put down to
  // input being ignored during the opening.
  StepSeconds(0.5);
  engine::Ref<View> backedRef(backed);
  engine::ui::EventSystem::Main().onBack.Raise();
  StepSeconds(0.5);
  EXPECT_TRUE(backedRef) << "the back key leaves the message up";

  // The label's parent is the band itself. Tapping it through the event system proves that the
  // band does not swallow the touch before it can close the message.
  TapCentre(backed->messageText->GetNode()->Parent());
  StepSeconds(0.5);
  EXPECT_FALSE(backedRef) << "a tap on the band closes the message";
}

TEST_F(PopupTest, APopupWithoutItsDataKeepsItsTextsAndLogs) {
  // Must exist before the popup opens, since the message is logged while the popup sets itself up.
  engine::LogCapture log;
  // ViewData accepts a value of any type, so a wrong one compiles and is only noticed at run time.
  // The popup still opens, with the texts of its template.
  auto* popup = Open<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2, std::string("wrong"));
  ASSERT_TRUE(popup);
  EXPECT_TRUE(log.Contains("Missing Data for General_PopupView_V2_Data Setup."));
  EXPECT_EQ(popup->txtTitle->Text(), "Notice");
}

// Views are read through the game's asset manager while it runs; once it is gone they come from the content
// again, not from nowhere.
TEST_F(PopupTest, ViewsAreFoundAfterTheAssetManagerIsGone) {
  engine::Node* holder = scene->AddRoot("AssetManager");
  holder->AddComponent<AssetManager>();
  Step();
  // Destroyed at once rather than at the end of a frame, so the manager is already gone when the
  // next line opens a popup.
  holder->DestroyNow();
  EXPECT_NE(Open<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2, Message("Notice", "still here", {})),
            nullptr);
}

}  // namespace
}  // namespace viewtest
