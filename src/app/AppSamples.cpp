// Sample open data of the general popups and the sign-in popup, for opening them by name (`korvex --open`, the
// driver's `open` and its gallery): each shows what a player meets in the game.
#include "backend/BackendScreens.h"
#include "platform/base/Format.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"

namespace {

// No confirm text is set, so the popup shows its translated default. The empty lambdas still
// matter: they make both actions non-empty functions, and this popup shows its cancel button only
// when it has a cancel action.
ViewData MessageSample() {
  General_PopupView_V2::General_PopupView_V2_Data data;
  data.title = LocalizationUtils::GetLocaleByTerm("Patching/NewContentTitle_Text");
  data.message = engine::Format(LocalizationUtils::GetLocaleByTerm("Patching/NewContentDesc_Text"), "0.02");
  data.cancel = LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_Cancel);
  data.onConfirm = [] {};
  data.onCancel = [] {};
  return data;
}

ViewData ConfirmSample() {
  GeneralConfirmButton_Popup_View_V2::PopupInfoData data;
  data.title = LocalizationUtils::GetLocaleByTerm("Patching/ForcePatchInfoTitle_Text");
  data.message = LocalizationUtils::GetLocaleByTerm("Patching/ForcePatchInfoDesc_Text");
  data.confirm = LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_Confirm);
  data.cancel = LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_Cancel);
  data.onConfirm = [] {};
  data.onCancel = [] {};
  return data;
}

// Differs from ConfirmSample by the input and tip texts. These, the title and the message are
// literals, so they stay the same in every language; only the two button texts are translated.
ViewData InputSample() {
  GeneralConfirmButton_Popup_View_V2::PopupInfoData data;
  data.title = "Rename";
  data.message = "Choose the name other commanders see.";
  data.inputMessage = "Commander name";
  data.tipMessage = "Up to 12 letters";
  data.confirm = LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_Confirm);
  data.cancel = LocalizationUtils::GetLocaleByTerm(LocalizationUtils::TERMS_Cancel);
  data.onConfirm = [] {};
  data.onCancel = [] {};
  return data;
}

// The lambda runs while the program's statics are initialised; the constant exists to trigger it
// and its value is not read. What gets registered are functions, so the translations are looked up
// when a view is opened and not here, where no language source is loaded yet.
const bool registered = [] {
  ViewSamples::Register(ViewIdentifier::General_PopupView_V2, MessageSample);
  // Both ids share one sample function, as both views take the same PopupInfoData.
  for (int32_t id : {ViewIdentifier::GeneralConfirmButton_Popup_View_V2,
                     ViewIdentifier::GeneralConfirmButton_Popup_View_V2_Orange}) {
    ViewSamples::Register(id, ConfirmSample);
  }
  for (int32_t id : {ViewIdentifier::GeneralInput_Popup_View_V2, ViewIdentifier::GeneralInput_Popup_View_V2_Orange}) {
    ViewSamples::Register(id, InputSample);
  }
  ViewSamples::Register(ViewIdentifier::GeneralShortMessage_PopupView, [] {
    return ViewData(GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{
        LocalizationUtils::GetLocaleByTerm("Menu/Title_Tagline_Text")});
  });
  ViewSamples::Register(ViewIdentifier::Login_PopupView_V1,
                        [] { return ViewData(Ulmar::Korvex::LoginPopupRequest{}); });
  return true;
}();

}  // namespace
