/*
 * Fills popups from the data record handed to SetupAsync, wires their buttons and closes them with
 * the caller's answer. The message popup runs the answer first and closes afterwards. The
 * confirm-button popup, and the input popup built on it, store the pressed button's action and run
 * it from CloseView, once the close has been requested. A record of another type fails the
 * any_cast, so the caller's texts and actions are not applied. Closed flags reduce repeated
 * presses and overlapping closing tweens to a single close.
 */
#include "views/popups/GeneralPopups.h"

#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/TextField.h"
#include "rules/general/DebugUtils.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"

namespace {

void Call(const Action& action) {
  if (action) action();
}

// Sets a label's text, or hides the label when there is none.
void ShowOrHide(const engine::Ref<engine::ui::Label>& label, const std::optional<std::string>& text) {
  if (!label) return;
  if (text) {
    label->SetText(*text);
  } else {
    label->GetNode()->SetActive(false);
  }
}

void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (button) button->GetNode()->SetActive(shown);
}

}  // namespace

void BlurBg_PopupView_V2::Awake() {
  View::Awake();
  // The hook is optional, so it is tested before the call; the effect is stopped once, when the
  // popup awakes.
  if (hideClickVfx && ViewServices::Main().stopClickEffect) ViewServices::Main().stopClickEffect();
}

// --- the general message popup

engine::Task<void> General_PopupView_V2::SetupAsync(ViewData obj) {
  // The pointer form of any_cast gives null unless the record has exactly this type; set-up then
  // ends with a warning and no button is wired.
  const auto* given = std::any_cast<General_PopupView_V2_Data>(&obj);
  if (!given) {
    engine::Log::Warning("Missing Data for General_PopupView_V2_Data Setup.", GetNode()->Path());
    co_return;
  }
  // Copied into the member because the button listeners read the actions from it long after obj is
  // gone.
  data = *given;
  co_await engine::NextFrame();
  ShowOrHide(txtTitle, data.title);
  ShowOrHide(txtMessage, data.message);
  if (txtConfirm) {
    // A missing confirm text falls back to the localized term, while a missing cancel text leaves
    // the label as it was authored.
    txtConfirm->SetText(data.confirm ? *data.confirm
                                     : LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_Confirm));
  }
  if (txtCancel && data.cancel) txtCancel->SetText(*data.cancel);
  if (btnConfirm) {
    btnConfirm->clicked.Add(this, [this] {
      ViewServices::Main().Play(UiSound::ConfirmClick);
      Answer(data.onConfirm);
    });
  }
  // The cancel button depends on the action, not on its text: a record with a cancel text but no
  // onCancel still hides the button.
  if (data.onCancel) {
    if (btnCancel) {
      btnCancel->clicked.Add(this, [this] {
        ViewServices::Main().Play(UiSound::BackClick);
        Answer(data.onCancel);
      });
    }
  } else {
    SetShown(btnCancel, false);
  }
}

// Runs the answer, then closes this popup (the one whose button was pressed).
void General_PopupView_V2::Answer(const Action& answer) {
  // The answer may itself close this popup, so the reference is tested again before asking for the
  // close. An empty answer just closes.
  engine::Ref<View> self(this);
  Call(answer);
  if (self) ViewController::ClosePopupView(self.Get());
}

// --- the confirm-button popup

engine::Task<void> GeneralConfirmButton_Popup_View_V2::SetupAsync(ViewData obj) {
  // Resets what an earlier use may have left behind: the closed flag, a disabled confirm button
  // and a hidden cancel button.
  isClosedView = false;
  if (_btnConfirm) _btnConfirm->SetInteractable(true);
  SetShown(_btnCancel, true);
  for (auto* button : {&_btnConfirm, &_btnCancel, &_btnClose}) {
    // Old listeners go first, so a second set-up does not run the previous caller's actions. This
    // also drops anything added through the AddOnClick methods before set-up.
    if (*button) (*button)->RemoveAllListeners();
  }
  const auto addToAll = [this](auto&& listener) {
    for (auto* button : {&_btnCancel, &_btnClose, &_btnConfirm}) {
      if (*button) (*button)->clicked.Add(this, listener);
    }
  };
  if (const auto* info = std::any_cast<PopupInfoData>(&obj)) {
    const Action onCancel = info->onCancel, onConfirm = info->onConfirm;
    for (auto* button : {&_btnCancel, &_btnClose}) {
      // The choice is registered ahead of the closing listener below, because CloseView runs
      // whatever has been stored by then.
      if (*button) (*button)->clicked.Add(this, [this, onCancel] { ChooseAfterClose(onCancel); });
    }
    if (_btnConfirm) _btnConfirm->clicked.Add(this, [this, onConfirm] { ChooseAfterClose(onConfirm); });
    // With the flag off no button starts the close; the stored action then waits until something
    // else calls CloseView.
    if (info->enableCloseAniamtion) addToAll([this] { OnDisablePopupView(); });
    SetUpContent(info->title, info->message, info->confirm, info->cancel);
  } else {
    // Without a record the buttons still close the popup, with no action stored from this set-up.
    addToAll([this] { OnDisablePopupView(); });
  }
  if (_btnConfirm) _btnConfirm->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::ConfirmClick); });
  for (auto* button : {&_btnCancel, &_btnClose}) {
    if (*button) (*button)->clicked.Add(this, [] { ViewServices::Main().Play(UiSound::BackClick); });
  }
  co_await View::SetupAsync(obj);
}

void GeneralConfirmButton_Popup_View_V2::ChooseAfterClose(const Action& action) {
  // The first non-empty action wins. If confirm is pressed and then cancel during the closing
  // animation, onConfirm stays stored; an empty action does not take the slot.
  if (action && !actionAfterClose) actionAfterClose = action;
}

void GeneralConfirmButton_Popup_View_V2::SetUpContent(const std::string& title, const std::string& message) {
  if (_title) _title->SetText(title);
  if (_message) _message->SetText(message);
}

void GeneralConfirmButton_Popup_View_V2::SetUpContent(const std::string& title, const std::string& message,
                                                      const std::optional<std::string>& confirm,
                                                      const std::optional<std::string>& cancel) {
  if (_confirm) _confirm->SetText(confirm.value_or(""));
  if (_cancel) _cancel->SetText(cancel.value_or(""));
  // An absent cancel only blanks the label, whereas "" also hides the button: nullopt gives a
  // visible button without text, "No" gives a labelled one.
  if (cancel && cancel->empty()) DisableCancelButton();
  SetUpContent(title, message);
}

void GeneralConfirmButton_Popup_View_V2::AddOnClickConfirmAction(Action action) {
  // Runs at the press itself, unlike the record's onConfirm, which waits for CloseView. Call it
  // after set-up, which removes earlier listeners.
  if (_btnConfirm) _btnConfirm->clicked.Add(this, [action] { Call(action); });
}

void GeneralConfirmButton_Popup_View_V2::AddOnClickCancelAction(Action action) {
  if (_btnCancel) _btnCancel->clicked.Add(this, [action] { Call(action); });
}

void GeneralConfirmButton_Popup_View_V2::EnableConfirmButton() {
  if (_btnConfirm) _btnConfirm->SetInteractable(true);
}

void GeneralConfirmButton_Popup_View_V2::DisableConfirmButton() {
  if (_btnConfirm) _btnConfirm->SetInteractable(false);
}

void GeneralConfirmButton_Popup_View_V2::DisableCancelButton() {
  SetShown(_btnCancel, false);
}

void GeneralConfirmButton_Popup_View_V2::OnDisablePopupView() {
  if (_scaleOut && _contentGroup) {
    // Scale and fade run side by side and both end in CloseView. With the default times the fade
    // finishes at 0.12 s, before the scale at 0.2 s, so the fade closes the popup and the later
    // call finds isClosedView set.
    engine::Tweens::Scale(_contentGroup.Get(), engine::Vector3(_startSize), _scaleDuration)->OnComplete([this] {
      CloseView();
    });
  }
  if (_fadeOut && _canvasGroup) {
    engine::Ref<engine::ui::CanvasGroup> group = _canvasGroup;
    engine::Tweens::To(group.Get(), group->alpha, 0.0f, _fadeDuration, [group](float v) {
      if (group) group->alpha = v;
    })->OnComplete([this] { CloseView(); });
    return;
  }
  if (_scaleOut) CloseView();
}

void GeneralConfirmButton_Popup_View_V2::CloseThisPopup() {
  try {
    // A failure while closing is logged and swallowed here, so CloseView still goes on to the
    // chosen action.
    ViewController::ClosePopupView(this);
  } catch (const std::exception& failure) {
    DebugUtils::LogError(failure.what(), "");
  }
}

// Closes this popup only, then runs the action its first pressed button chose.
void GeneralConfirmButton_Popup_View_V2::CloseView() {
  if (isClosedView) return;
  // Set before closing, so a call arriving during the close returns at once and the action cannot
  // run twice.
  isClosedView = true;
  CloseThisPopup();
  Call(actionAfterClose);
}

// --- the input popup

engine::Task<void> GeneralInput_Popup_View_V2::SetupAsync(ViewData obj) {
  // Drops the previous user's text listeners; the base set-up does the same for the buttons.
  if (_inputField) _inputField->changed.Clear();
  if (const auto* info = std::any_cast<PopupInfoData>(&obj)) SetUpInputContent(info->inputMessage, info->tipMessage);
  co_await GeneralConfirmButton_Popup_View_V2::SetupAsync(obj);
}

std::string GeneralInput_Popup_View_V2::GetInputContent() const {
  return _inputField ? _inputField->text : std::string();
}

void GeneralInput_Popup_View_V2::SetUpInputContent(const std::string& inputMessage, const std::string& tipMessage) {
  if (_inputMessage) _inputMessage->SetText(inputMessage);
  if (_tipMessage) _tipMessage->SetText(tipMessage);
}

void GeneralInput_Popup_View_V2::AddValueChangedAction(std::function<void(const std::string&)> action) {
  // Has to follow set-up, which clears the field's listeners.
  if (_inputField)
    _inputField->changed.Add(this, [action](const std::string& text) {
      if (action) action(text);
    });
}

void GeneralInput_Popup_View_V2::OnDisablePopupView() {
  // By default a button press only stores its action and leaves the popup open, so the caller can
  // check the input first and then call StopView.
  if (_autoCloseView) GeneralConfirmButton_Popup_View_V2::OnDisablePopupView();
}

void GeneralInput_Popup_View_V2::StopView() {
  _autoCloseView = true;
  CloseView();
}

void GeneralInput_Popup_View_V2::CloseView() {
  if (isClosedView) return;
  isClosedView = true;
  CloseThisPopup();
  // Back to manual closing for the next use, before the action runs.
  _autoCloseView = false;
  Call(actionAfterClose);
}

// --- the short message

engine::Task<void> GeneralShortMessage_PopupView::SetupAsync(ViewData obj) {
  if (fullScreenCloseBtn) fullScreenCloseBtn->clicked.Add(this, [this] { CloseView(); });
  if (const auto* given = std::any_cast<GeneralShortMessage_PopupView_Data>(&obj)) {
    data = *given;
    co_await engine::NextFrame();
    ShowOrHide(messageText, data.message);
    // The new text changes the label's size, so the layout is rebuilt at once rather than left for
    // a later pass.
    if (messageText) engine::ui::UiSystem::Main().RebuildNow(messageText->Transform());
  } else {
    engine::Log::Warning("Missing Data for GeneralShortMessage_PopupView_Data Setup.", GetNode()->Path());
  }
  // Reopens the guard, so that a popup set up again can be closed again.
  _closedView = false;
  co_await View::SetupAsync(obj);
}

void GeneralShortMessage_PopupView::CloseView() {
  // A second tap on the full-screen button ends here instead of asking for another close.
  if (_closedView) return;
  _closedView = true;
  ViewController::ClosePopupView(this);
}

// --- coming soon

engine::Task<void> ComingSoon_PopupView_V2::SetupAsync(ViewData obj) {
  const ViewServices& services = ViewServices::Main();
  // Paired with the resume in the close button's listener; both hooks are optional.
  if (services.pauseSkeletons) services.pauseSkeletons();
  if (btnClose) {
    btnClose->clicked.Add(this, [] {
      // Closes by identifier and captures nothing, so the resume that follows does not depend on
      // this popup still existing.
      ViewController::ClosePopupView(ViewIdentifier(ViewIdentifier::ComingSoon_PopupView_V2));
      if (ViewServices::Main().resumeSkeletons) ViewServices::Main().resumeSkeletons();
    });
  }
  co_await View::SetupAsync(obj);
}

void ComingSoonPageAction::StartComingSoonPage() {
  (void)ViewController::ShowPopupView(ViewIdentifier::ComingSoon_PopupView_V2);
}

DEFINE_DESCRIPTION(BlurBg_PopupView_V2)
DEFINE_DESCRIPTION(General_PopupView_V2)
DEFINE_DESCRIPTION(GeneralConfirmButton_Popup_View_V2)
DEFINE_DESCRIPTION(GeneralInput_Popup_View_V2)
DEFINE_DESCRIPTION(GeneralShortMessage_PopupView)
DEFINE_DESCRIPTION(ComingSoon_PopupView_V2)
DEFINE_DESCRIPTION(ComingSoonPageAction)
