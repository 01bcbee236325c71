// The few popups through which every screen reports errors, asks questions and confirms actions: the general
// message popup (2002), the confirm-button popup (500, 501) and the input popup (510, 511), the short message
// that closes on a tap (2030) and the coming-soon notice (2010). Each fills itself from its data record during
// its set-up, and each button closes the popup it belongs to, also with several of them open.
//
//   ViewController::ShowPopupView(ViewIdentifier::General_PopupView_V2,
//                                 General_PopupView_V2::General_PopupView_V2_Data{
//                                     .title = "Error", .message = "Login Failure", .onConfirm = [] { ... }});
#pragma once

#include <optional>
#include <string>

#include "platform/scene/Call.h"
#include "views/framework/View.h"

namespace engine::ui {
class Button;
class BlurredBackdrop;
class CanvasGroup;
class Label;
class TextField;
}  // namespace engine::ui

// A popup drawn over a blurred picture of the screen behind it.
class BlurBg_PopupView_V2 : public View {
 public:
  engine::Ref<engine::ui::BlurredBackdrop> blurPanel;
  // Read once in Awake; changing it later has no effect on this popup.
  bool hideClickVfx = true;
  DESCRIBE(BlurBg_PopupView_V2, View, blurPanel, hideClickVfx)
  VIEW_INFO(BlurBg_PopupView_V2, ViewIdentifier::BlurBg_PopupView_V2, "BlurBg_PopupView_V2")

 protected:
  void Awake() override;
};

// Message popup that shows a cancel button only when the record brings a cancel action.
class General_PopupView_V2 : public AnimationView {
 public:
  struct General_PopupView_V2_Data {
    // For title and message nullopt hides the label, while "" keeps it visible but empty.
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::optional<std::string> confirm;
    std::optional<std::string> cancel;
    Action onCancel;
    // May be empty: the confirm button then only closes the popup.
    Action onConfirm;
  };

  engine::Ref<engine::ui::Label> txtTitle, txtMessage, txtConfirm, txtCancel;
  engine::Ref<engine::ui::Button> btnConfirm, btnCancel;
  // Keeps the record alive while the popup is open, since the button listeners read their actions
  // from here.
  General_PopupView_V2_Data data;

  engine::Task<void> SetupAsync(ViewData obj) override;

  DESCRIBE(General_PopupView_V2, AnimationView, txtTitle, txtMessage, txtConfirm, txtCancel, btnConfirm, btnCancel)
  VIEW_INFO(General_PopupView_V2, ViewIdentifier::General_PopupView_V2, "General_PopupView_V2")

 private:
  void Answer(const Action& answer);
};

// Question popup that closes with a shrink and a fade, then runs the action of the button pressed.
// It can be set up repeatedly: each set-up clears the button listeners and the closed flag.
class GeneralConfirmButton_Popup_View_V2 : public BlurBg_PopupView_V2 {
 public:
  struct PopupInfoData {
    std::string title, message;
    std::optional<std::string> confirm, cancel;  // a cancel of "" hides the cancel button
    // Read only by the input popup; the plain confirm popup ignores both.
    std::string inputMessage, tipMessage;
    // Stored at the press and run by CloseView, not at the press itself. onCancel serves the close
    // button as well as the cancel button.
    Action onConfirm, onCancel;
    // False keeps the buttons from closing the popup, so the caller has to do it through
    // CloseView.
    bool enableCloseAniamtion = true;
  };

  engine::Ref<engine::Node> _contentGroup;
  engine::Ref<engine::ui::Label> _title, _message, _confirm, _cancel;
  engine::Ref<engine::ui::Button> _btnConfirm, _btnCancel, _btnClose;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  bool _scaleOut = true;
  // The scale the content shrinks to while closing, not the one it opens with: 0.6 takes it to 60
  // percent over _scaleDuration.
  float _startSize = 0.6f;
  float _scaleDuration = 0.2f;
  bool _fadeOut = true;
  // Shorter than _scaleDuration, so with both effects on, the popup closes when the fade ends.
  float _fadeDuration = 0.12f;
  // The action of the first press that brought one; CloseView runs it.
  Action actionAfterClose;
  // True from the start of the close until the next set-up; it lets only one of several CloseView
  // calls through.
  bool isClosedView = false;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void SetUpContent(const std::string& title, const std::string& message);
  void SetUpContent(const std::string& title, const std::string& message, const std::optional<std::string>& confirm,
                    const std::optional<std::string>& cancel);
  void AddOnClickConfirmAction(Action action);
  void AddOnClickCancelAction(Action action);
  void EnableConfirmButton();
  void DisableConfirmButton();
  void DisableCancelButton();
  // What a button press calls to begin closing; overridden where a press should not close the
  // popup by itself.
  virtual void OnDisablePopupView();
  // Ends the popup without animation. An override must keep the isClosedView guard, because both
  // closing tweens may call it.
  virtual void CloseView();

  DESCRIBE(GeneralConfirmButton_Popup_View_V2, BlurBg_PopupView_V2, _contentGroup, _title, _message, _confirm, _cancel,
           _btnConfirm, _btnCancel, _btnClose, _canvasGroup, _scaleOut, _startSize, _scaleDuration, _fadeOut,
           _fadeDuration)
  VIEW_INFO(GeneralConfirmButton_Popup_View_V2, ViewIdentifier::GeneralConfirmButton_Popup_View_V2,
            "GeneralConfirmButton_Popup_View_V2")
  VIEW_INFO(GeneralConfirmButton_Popup_View_V2, ViewIdentifier::GeneralConfirmButton_Popup_View_V2_Orange,
            "GeneralConfirmButton_Popup_View_V2_Orange")

 protected:
  void ChooseAfterClose(const Action& action);
  // Asks for the close of this popup alone and logs a failure instead of throwing; it neither
  // checks nor sets isClosedView.
  void CloseThisPopup();
};

// Confirm popup with a text field. Its buttons leave it open by default, so the owner reads
// GetInputContent, decides, and ends it with StopView.
class GeneralInput_Popup_View_V2 : public GeneralConfirmButton_Popup_View_V2 {
 public:
  engine::Ref<engine::ui::Label> _inputMessage, _tipMessage;
  engine::Ref<engine::ui::TextField> _inputField;
  // True lets a button press close the popup as in the base class; CloseView sets it back to
  // false.
  bool _autoCloseView = false;

  engine::Task<void> SetupAsync(ViewData obj) override;
  // Gives an empty string when no field is attached, the same result as an empty field.
  std::string GetInputContent() const;
  void SetUpInputContent(const std::string& inputMessage, const std::string& tipMessage);
  void AddValueChangedAction(std::function<void(const std::string&)> action);
  void StopView();
  void OnDisablePopupView() override;
  void CloseView() override;

  DESCRIBE(GeneralInput_Popup_View_V2, GeneralConfirmButton_Popup_View_V2, _inputMessage, _tipMessage, _inputField,
           _autoCloseView)
  VIEW_INFO(GeneralInput_Popup_View_V2, ViewIdentifier::GeneralInput_Popup_View_V2, "GeneralInput_Popup_View_V2")
  VIEW_INFO(GeneralInput_Popup_View_V2, ViewIdentifier::GeneralInput_Popup_View_V2_Orange,
            "GeneralInput_Popup_View_V2_Orange")
};

// Message without a choice: a tap on the full-screen button closes it and no action follows.
class GeneralShortMessage_PopupView : public AnimationView {
 public:
  struct GeneralShortMessage_PopupView_Data {
    // nullopt hides the label; the popup still opens and closes on a tap.
    std::optional<std::string> message;
  };
  engine::Ref<engine::ui::Label> messageText;
  engine::Ref<engine::ui::Button> fullScreenCloseBtn;
  GeneralShortMessage_PopupView_Data data;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void CloseView();

  DESCRIBE(GeneralShortMessage_PopupView, AnimationView, messageText, fullScreenCloseBtn)
  VIEW_INFO(GeneralShortMessage_PopupView, ViewIdentifier::GeneralShortMessage_PopupView,
            "GeneralShortMessage_PopupView")

 private:
  // Blocks a second close until the next set-up clears it.
  bool _closedView = false;
};

// Notice that pauses the skeleton animations while it is up and resumes them when its close button
// is pressed.
class ComingSoon_PopupView_V2 : public BlurBg_PopupView_V2 {
 public:
  engine::Ref<engine::ui::Button> btnClose;
  engine::Task<void> SetupAsync(ViewData obj) override;
  DESCRIBE(ComingSoon_PopupView_V2, BlurBg_PopupView_V2, btnClose)
  VIEW_INFO(ComingSoon_PopupView_V2, ViewIdentifier::ComingSoon_PopupView_V2, "ComingSoon_PopupView_V2")
};

// For the buttons of features that are not open yet: `onClick: StartComingSoonPage`.
class ComingSoonPageAction : public engine::Component {
 public:
  void StartComingSoonPage();
  DESCRIBE(ComingSoonPageAction, engine::Component)
  OPERATIONS(ComingSoonPageAction, StartComingSoonPage)
};
