#include "screens/settings/PlayerNaming.h"

#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/TextField.h"
#include "rules/general/GameState.h"
#include "screens/story/StoryDialogManager.h"
#include "screens/story/StoryDialog_View_V2.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/QvButton.h"

namespace {

std::string Loc(std::string_view term) {
  return LocalizationUtils::GetLocaleByTerm(term);
}

}  // namespace

size_t Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Code points beyond the basic plane take a surrogate pair.
    units += length == 4 ? 2 : 1;
    at += length;
  }
  return units;
}

// ---- The rename flow ---------------------------------------------------------------------------------------

engine::Task<void> PlayerNamingAction::RenameAction() {
  GeneralConfirmButton_Popup_View_V2::PopupInfoData info;
  info.title = Loc("Menu/UpdateUsername_text");
  info.message = Loc("Menu/UpdateUsernameMsg_text");
  info.confirm = Loc("Menu/Confirm_Text");
  info.cancel = Loc("Menu/Cancel_Text");
  info.inputMessage = Loc("Menu/EnterNameMessage_text");
  info.tipMessage = Loc("Menu/UpdateUsernameTip_text");
  engine::Ref<View> opened = co_await ViewController::ShowPopupView(ViewIdentifier::GeneralInput_Popup_View_V2, info);
  auto* input = opened ? dynamic_cast<GeneralInput_Popup_View_V2*>(opened.Get()) : nullptr;
  if (!input) co_return;
  engine::Ref<GeneralInput_Popup_View_V2> popup(input);
  engine::Ref<PlayerNamingAction> self(this);
  input->AddOnClickConfirmAction([self, popup] {
    if (!popup || !self) return;
    popup->DisableConfirmButton();
    (void)self->SubmitPlayerName(popup, ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
  });
  input->AddOnClickCancelAction([popup] {
    if (popup) popup->StopView();
  });
}

engine::Task<void> PlayerNamingAction::Warn(int32_t warningView, std::string messageTerm) {
  GeneralConfirmButton_Popup_View_V2::PopupInfoData warning;
  warning.title = Loc("Menu/Message_Text");
  warning.message = Loc(messageTerm);
  warning.confirm = Loc("Menu/Confirm_Text");
  warning.cancel = "";
  co_await ViewController::ShowPopupView(warningView, warning);
}

engine::Task<void> PlayerNamingAction::SubmitPlayerName(engine::Ref<GeneralInput_Popup_View_V2> view,
                                                        int32_t warningView) {
  const std::string name = view ? view->GetInputContent() : std::string();
  if (name.empty() || Utf16Length(name) > MaxNameUnits) {
    co_await Warn(warningView, name.empty() ? "Menu/EnterNameEmpty_text" : "Menu/EnterNameLimitChars_text");
    if (view) view->EnableConfirmButton();
    co_return;
  }
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (!backend || !co_await backend->SetPlayerName(name)) co_return;
  GameState::CurrentPlayer().PlayerName() = name;
  const auto actions = OnSuccessfulEvent;
  for (const auto& action : actions) {
    if (action) action();
  }
  if (view) view->StopView();
  ClearSuccessfulAction();
}

// ---- The name-entry page -------------------------------------------------------------------------------------

bool EnterName_View::IsAcceptableName(std::string_view name) {
  return !name.empty() && Utf16Length(name) <= MaxNameUnits && name != DefaultName;
}

void EnterName_View::Setup(ViewData data) {
  View::Setup(data);
  if (const auto* open = std::any_cast<EnterNameViewData>(&data); open && open->onEnterNameEnd) {
    callBack.push_back(open->onEnterNameEnd);
  }
  if (tmp_inputField) {
    tmp_inputField->changed.Add(this, [this](const std::string& text) { OnEnterPlayerName(text); });
  }
  if (ComfirmButton) ComfirmButton->clicked.Add(this, [this] { (void)SubmitEnterName(); });
}

void EnterName_View::OnEnterPlayerName(const std::string& text) {
  enterName = text;
  if (ComfirmButton) ComfirmButton->SetInteractable(IsAcceptableName(text));
}

engine::Task<void> EnterName_View::SubmitEnterName() {
  if (enterName.empty()) co_return;
  // The story beneath speaks the name from now on.
  auto* story = ViewController::GetPopupView<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2);
  if (story && story->storyManager) story->storyManager->SetPlayerName(enterName);
  if (ComfirmButton) ComfirmButton->SetInteractable(false);
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  if (backend && co_await backend->SetPlayerName(enterName)) OnSubmitSuccess();
}

void EnterName_View::OnSubmitSuccess() {
  GameState::CurrentPlayer().PlayerName() = enterName;
  const auto actions = callBack;
  for (const auto& action : actions) {
    if (action) action();
  }
  ViewController::ClosePopupView(ViewIdentifier::EnterName_View);
}

DEFINE_DESCRIPTION(PlayerNamingAction)
DEFINE_DESCRIPTION(EnterName_View)
