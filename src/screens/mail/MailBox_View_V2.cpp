/*
 * Fills the mailbox once expired mails have been dropped, then reacts to row selection, claiming
 * and deleting. Mails come from the current player record, the new flags from a JSON file on the
 * device, and both meet in the rows kept by mail id in _mailScrollDict, which the counter, the
 * page switch and the bulk actions read. A selected row raises its event, and OnSelectedMailAction
 * then moves the preview and the claim/delete button to that mail. Backend calls are awaited, so
 * code after them looks rows up again by id.
 */
#include "screens/mail/MailBox_View_V2.h"

#include <exception>

#include "backend/PlayfabManager.h"
#include "core/player/PlayerRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "screens/mail/MailScrollCell.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/scroll/CellScroll.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/SetClick.h"
#include "views/widgets/TextEffects.h"

namespace {

using Ulmar::Korvex::RewardItem;

void SetInteractable(const engine::Ref<QvButton>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

std::string Loc(const char* term) {
  return LocalizationUtils::GetLocaleByTerm(term);
}

}  // namespace

// ---- Opening -----------------------------------------------------------------------------------------------

engine::Task<void> MailBox_View_V2::SetupAsync(ViewData obj) {
  // The empty page doubles as the loading screen: it shows the loading text until UpdateMailPage
  // picks the right page at the end of this method.
  if (_emptyPage) _emptyPage->SetActive(true);
  if (_normalPage) _normalPage->SetActive(false);
  if (_emptyPageText) _emptyPageText->SetText(Loc("Mail/Loading_Text"));
  if (_textTypingAnimation) _textTypingAnimation->PlayTypingAnimation();
  co_await AnimationView::SetupAsync(obj);
  // This has to finish before the list is built, because BuildList makes rows from whatever mails
  // the player record then holds. Without a backend instance the step is skipped and the list
  // shows the record as it is.
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance()) co_await backend->RemoveExpiredMail(std::nullopt);
  // The order matters: AddMail reads the flags made by BuildStatus, and the count, the buttons,
  // the first selection and the page switch all read the rows made by BuildList.
  BuildStatus();
  BuildList();
  SetUpMailCountText();
  SetUpButtonFunction();
  SetFirstSelectedMail();
  UpdateMailPage();
}

// The stored flag of every mail the player has, true for a mail the file does not name; mails that are gone
// drop out.
void MailBox_View_V2::BuildStatus() {
  const StatusMap stored = GetMailBoxStatus();
  // The map is rebuilt from the player's mails instead of merged into the stored one, so the next
  // save writes no ids of vanished mails. With a stored {A: false, B: false} and mails B and C,
  // the result is {B: false, C: true}.
  mailBoxStatusDict = {};
  for (const auto& [id, mail] : GameState::CurrentPlayer().Mails()) {
    const bool* flag = stored.Find(id);
    mailBoxStatusDict.insert_or_assign(id, flag ? *flag : true);
  }
}

void MailBox_View_V2::BuildList() {
  const auto& mails = GameState::CurrentPlayer().Mails();
  if (mails.empty()) {
    if (_rightMailPreview) _rightMailPreview->CleanUpMailBoxPreview();
    return;
  }
  for (const auto& [id, mail] : mails) {
    // Entries without a record are passed over; they keep a flag in mailBoxStatusDict but get no
    // row.
    if (mail) AddMail(*mail);
  }
  if (_showLog) {
    std::string listing = "Mail rows:";
    for (const auto& [id, row] : _mailScrollDict) listing += " " + id;
    DebugUtils::Log(listing, "Mail");
  }
}

void MailBox_View_V2::AddMail(const Ulmar::Korvex::PlayfabPlayer::Mail& mail) {
  // One row per mail id: a second call for the same id changes nothing, so an existing row keeps
  // its selection and its listener.
  if (_mailScrollDict.contains(mail.mailId)) return;
  auto rowTemplate = engine::Template::Find(_mailScrollCellTemplate);
  if (!rowTemplate || !_ScrollTransform) return;
  auto* row = rowTemplate->Instantiate(_ScrollTransform.Get())->GetComponent<MailScrollCell>();
  if (!row) return;
  const bool* flag = mailBoxStatusDict.Find(mail.mailId);
  // No click callback is passed. The mailbox listens through OnSelectedEvent on the next line, so
  // a selection reaches it once.
  row->SetUpMailScrollCell(mail, flag ? *flag : true);
  row->OnSelectedEvent.Add(this, [this](const std::string& mailId) { OnSelectedMailAction(mailId); });
  _mailScrollDict.insert_or_assign(mail.mailId, engine::Ref<MailScrollCell>(row));
}

void MailBox_View_V2::SetUpMailCountText() {
  if (!_mailCountText) return;
  const int count = static_cast<int>(_mailScrollDict.size());
  if (count > 0) {
    // With 12 rows the label reads "12 / 1000", the 12 in white and the rest in grey; with no rows
    // the whole text is grey.
    _mailCountText->SetText("<color=#FFFFFF>" + std::to_string(count) + "</color ><color=#A8A8A8> / " +
                            std::to_string(MailMaxCount) + "</color >");
  } else {
    _mailCountText->SetText("<color=#A8A8A8>0 / " + std::to_string(MailMaxCount) + "</color >");
  }
}

void MailBox_View_V2::SetUpButtonFunction() {
  bool anyUnclaimed = false;
  // A mail without rewards counts as unclaimed too, since only _rewarded is tested. ClaimAllMail
  // picks its mails by the same test.
  for (const auto& [id, row] : _mailScrollDict) anyUnclaimed |= row && !row->GetMailData()._rewarded;
  if (_claimAllButton) {
    // Old listeners go first so that one touch opens one confirm popup. With nothing to claim, the
    // button gets no listener and takes no touches.
    _claimAllButton->RemoveAllListeners();
    _claimAllButton->SetInteractable(anyUnclaimed);
    if (anyUnclaimed) _claimAllButton->clicked.Add(this, [this] { ShowClaimAllConfirm(); });
  }
  if (_deleteReadButton) {
    SetClick(*_deleteReadButton, this, [this] { ShowDeleteReadConfirm(); });
  }
}

void MailBox_View_V2::SetFirstSelectedMail() {
  if (_mailScrollDict.empty()) {
    if (_rightMailPreview) _rightMailPreview->CleanUpMailBoxPreview();
    _currentSelectedMailId.clear();
    return;
  }
  // The first row is selected through its own click path, so its highlight, the preview and the
  // claim/delete button are all set by the same code as for a touch. A row that is already
  // selected ignores the call.
  if (auto& first = _mailScrollDict.front().second) first->InvokeSelected();
}

void MailBox_View_V2::UpdateMailPage() {
  const bool empty = _mailScrollDict.empty();
  // Replaces the loading text, which would otherwise stay on the empty page after loading has
  // finished.
  if (empty && _emptyPageText) {
    _emptyPageText->SetText(Loc("Mail/EmptyEmail_Text"));
    if (_textTypingAnimation) _textTypingAnimation->PlayTypingAnimation();
  }
  if (_emptyPage) _emptyPage->SetActive(empty);
  if (_normalPage) _normalPage->SetActive(!empty);
  if (_scrollViewHandler) _scrollViewHandler->UpdateScrollHeight(static_cast<int>(_mailScrollDict.size()));
}

// ---- Selection ---------------------------------------------------------------------------------------------

MailScrollCell* MailBox_View_V2::Row(const std::string& mailId) {
  // Gives null both for an unknown id and for an entry whose row no longer exists, so callers need
  // one check. The pointer should not be kept across a co_await, as the row may be destroyed
  // meanwhile; look it up again by id.
  auto* row = _mailScrollDict.Find(mailId);
  return row && *row ? row->Get() : nullptr;
}

void MailBox_View_V2::OnSelectedMailAction(const std::string& mailId) {
  // Selecting the current mail again would only redo the same work. This is also why RemoveRows
  // clears the current id when it removes that mail.
  if (mailId == _currentSelectedMailId) return;
  MailScrollCell* row = Row(mailId);
  if (!row) {
    DebugUtils::Log("Mail " + mailId + " has no row.", "Mail");
    return;
  }
  // Looking at a mail ends its new state. The change stays in memory until the mailbox is closed
  // by back or home.
  mailBoxStatusDict.insert_or_assign(mailId, false);
  // The previous row is released while _currentSelectedMailId still names it; after the assignment
  // below it could no longer be found. With an empty id Row finds nothing and the step is skipped.
  if (MailScrollCell* previous = Row(_currentSelectedMailId)) previous->ReleaseSelected();
  if (_rightMailPreview) _rightMailPreview->SetUpMailBoxPreview(row->GetMailData());
  _currentSelectedMailId = mailId;
  SetUpClaimDeleteButton(mailId);
}

void MailBox_View_V2::SetUpClaimDeleteButton(const std::string& mailId) {
  if (!_claimDeletedButton) return;
  // The button is shared by claiming and deleting, so the action of the mail shown before must go
  // before a new one is added; otherwise one touch would run both.
  _claimDeletedButton->RemoveAllListeners();
  _claimDeletedButton->SetInteractable(true);
  if (_mailScrollDict.empty()) {
    _claimDeletedButton->GetNode()->SetActive(false);
    return;
  }
  MailScrollCell* row = Row(mailId);
  if (!row) return;
  const MailData& mail = row->GetMailData();
  // The button's label follows what it does.
  if (auto* label = _claimDeletedButton->GetNode()->GetComponent<engine::LocalizedText>()) {
    // An unclaimed mail with two reward lines shows the claim text. Once it is rewarded, or if it
    // never had rewards, the button shows the delete text. The listener below is chosen by the
    // same condition, and the two must stay in step.
    const bool claims = !mail._rewarded && !mail.IsNonRewardItem();
    label->SetTerm(claims ? "Mail/Claim_Text" : "Mail/Delete_Text");
  }
  if (!mail._rewarded && !mail.IsNonRewardItem()) {
    // Claiming starts without a confirm popup, while deleting asks first. The returned task is
    // dropped, so nothing here waits for its end.
    _claimDeletedButton->clicked.Add(this, [this] { (void)ClaimMailReward(); });
  } else {
    _claimDeletedButton->clicked.Add(this, [this] { ShowDeleteConfirm(); });
  }
}

// ---- Actions -----------------------------------------------------------------------------------------------

void MailBox_View_V2::ShowConfirm(const char* titleTerm, const char* messageTerm, Action onConfirm) {
  ViewServices::Main().Play(UiSound::Click);
  GeneralConfirmButton_Popup_View_V2::PopupInfoData info;
  info.title = Loc(titleTerm);
  info.message = Loc(messageTerm);
  info.confirm = Loc("Menu/Confirm_Text");
  info.cancel = Loc("Menu/Cancel_Text");
  // The popup takes over the action, and this method returns without waiting for an answer. The
  // callers therefore pass everything that should follow a confirmation in onConfirm.
  info.onConfirm = std::move(onConfirm);
  (void)ViewController::ShowPopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2, info);
}

void MailBox_View_V2::ShowClaimAllConfirm() {
  ShowConfirm("Mail/ClaimAllTitle_Text", "Mail/ClaimAllMessage_Text", [this] { (void)ClaimAllMail(); });
}
void MailBox_View_V2::ShowDeleteReadConfirm() {
  ShowConfirm("Mail/DeleteAllTitle_Text", "Mail/DeleteAllMessage_Text", [this] { (void)DeleteReadMail(); });
}
void MailBox_View_V2::ShowDeleteConfirm() {
  ShowConfirm("Mail/DeleteTitle_Text", "Mail/DeleteMessage_Text", [this] { (void)DeleteMail(); });
}

// Claims the selected mail. Without a reply nothing is marked and the button takes touches again.
engine::Task<void> MailBox_View_V2::ClaimMailReward() {
  ViewServices::Main().Play(UiSound::Click);
  // Blocks a second claim of the same mail while the request is under way.
  SetInteractable(_claimDeletedButton, false);
  // The id is copied because the player may select another mail during the awaits; the reply must
  // still be applied to the mail it was asked for.
  const std::string mailId = _currentSelectedMailId;
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  auto reply = backend ? co_await backend->ClaimMailReward(mailId) : nullptr;
  MailScrollCell* row = Row(mailId);
  if (!reply || !row) {
    SetInteractable(_claimDeletedButton, true);
    co_return;
  }
  // The lines are copied out of the row, so the popup does not depend on a row that may vanish
  // while it is open.
  const std::vector<RewardItem> rewards = row->GetMailData()._rewardItems;
  if (!rewards.empty()) co_await ViewController::ShowPopupView(ViewIdentifier::GetRewardItemPopup_View_V2, rewards);
  // Looked up again because the popup was awaited and the earlier pointer may no longer be valid.
  row = Row(mailId);
  if (!row) co_return;
  // The row is marked first, since the preview and the button below both read _rewarded from its
  // data: the icons get their cover and the button turns from claim to delete.
  row->UpdateIsRewarded();
  if (_rightMailPreview) _rightMailPreview->SetUpMailBoxPreview(row->GetMailData());
  SetUpClaimDeleteButton(mailId);
}

engine::Task<void> MailBox_View_V2::ClaimAllMail() {
  if (_mailScrollDict.empty()) co_return;
  SetInteractable(_claimAllButton, false);
  std::vector<std::string> ids;
  std::vector<RewardItem> rewards;
  // Collects ids and reward lines in one pass. With A already rewarded, B holding two lines and C
  // holding none, ids becomes B and C and rewards holds B's two lines.
  for (const auto& [id, row] : _mailScrollDict) {
    if (!row || row->GetMailData()._rewarded) continue;
    ids.push_back(id);
    const auto& lines = row->GetMailData()._rewardItems;
    rewards.insert(rewards.end(), lines.begin(), lines.end());
  }
  if (ids.empty()) co_return;
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  auto reply = backend ? co_await backend->ClaimMailReward(ids) : nullptr;
  if (!reply) {
    SetInteractable(_claimAllButton, true);
    co_return;
  }
  // Mails without reward lines add none; the popup takes the joined lines as they are.
  co_await ViewController::ShowPopupView(ViewIdentifier::GetRewardItemPopup_View_V2, rewards);
  // Works from the ids gathered before the awaits, not from the rows, so a row that has gone since
  // is simply not marked.
  for (const auto& id : ids) {
    if (MailScrollCell* row = Row(id)) row->UpdateIsRewarded();
    mailBoxStatusDict.insert_or_assign(id, false);
  }
  // The selected mail may be among those just claimed, so its preview is drawn again and its
  // button chosen anew.
  if (MailScrollCell* selected = Row(_currentSelectedMailId)) {
    if (_rightMailPreview) _rightMailPreview->SetUpMailBoxPreview(selected->GetMailData());
  }
  SetUpClaimDeleteButton(_currentSelectedMailId);
  SetInteractable(_claimAllButton, true);
}

void MailBox_View_V2::RemoveRows(const std::vector<std::string>& mailIds) {
  for (const auto& id : mailIds) {
    if (MailScrollCell* row = Row(id)) {
      // Hidden before it is destroyed, so the row leaves the screen whatever the moment at which
      // Destroy takes effect.
      row->GetNode()->SetActive(false);
      row->GetNode()->Destroy();
    }
    _mailScrollDict.erase(id);
    mailBoxStatusDict.erase(id);
    // A stale id here would make later calls look for a row that no longer exists, and would make
    // OnSelectedMailAction ignore that id.
    if (id == _currentSelectedMailId) _currentSelectedMailId.clear();
  }
}

engine::Task<void> MailBox_View_V2::DeleteReadMail() {
  if (_mailScrollDict.empty()) co_return;
  SetInteractable(_deleteReadButton, false);
  std::vector<std::string> ids;
  for (const auto& [id, row] : _mailScrollDict) {
    // The choice rests on _rewarded, not on the new flag: a mail that was opened but not claimed
    // stays in the list.
    if (row && row->GetMailData()._rewarded) ids.push_back(id);
  }
  if (!ids.empty()) {
    auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
    auto reply = backend ? co_await backend->RemoveMail(ids) : nullptr;
    // Rows go only after the backend has answered, so a failed request leaves the list as it was.
    if (reply) RemoveRows(ids);
  }
  // The refresh runs in either case, and it has to follow RemoveRows because all three calls read
  // the remaining rows.
  SetUpMailCountText();
  SetFirstSelectedMail();
  UpdateMailPage();
  SetInteractable(_deleteReadButton, true);
}

engine::Task<void> MailBox_View_V2::DeleteMail() {
  SetInteractable(_claimDeletedButton, false);
  const std::string mailId = _currentSelectedMailId;
  auto* backend = Ulmar::Korvex::PlayfabManager::Instance();
  auto reply = backend ? co_await backend->RemoveMail(mailId) : nullptr;
  if (!reply) {
    SetInteractable(_claimDeletedButton, true);
    co_return;
  }
  // On success the button is not switched on here. Selecting the first remaining row leads to
  // SetUpClaimDeleteButton, which does it; with no row left, the normal page is hidden.
  RemoveRows({mailId});
  _currentSelectedMailId.clear();
  SetUpMailCountText();
  SetFirstSelectedMail();
  UpdateMailPage();
}

// ---- Closing and the status file ------------------------------------------------------------------------------

void MailBox_View_V2::BackButtonClick() {
  // Saved before the view is closed, while the flags are still at hand. The home button follows
  // the same order.
  SaveMailBoxStatus(mailBoxStatusDict);
  ViewController::ClosePopupView(ViewIdentifier::MailBox_View_V2);
}

void MailBox_View_V2::HomeButtonOnClick() {
  SaveMailBoxStatus(mailBoxStatusDict);
  AnimationView::HomeButtonOnClick();
}

std::filesystem::path MailBox_View_V2::StatusPath() {
  return engine::Paths::PersistentData() / MAILBOX_STATUS_DOC_NAME;
}

MailBox_View_V2::StatusMap MailBox_View_V2::GetMailBoxStatus() {
  const auto path = StatusPath();
  // The error_code form of exists does not throw. A path that cannot be examined counts as
  // missing, and an empty map makes BuildStatus treat the mails as new.
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) {
    DebugUtils::Log("Mail Box Status Json is not exist.", "Mail");
    return {};
  }
  const auto text = engine::ReadFile(path);
  if (!text) {
    DebugUtils::Log("Mail Box, unable to load mail box json : the file cannot be read", "Mail");
    return {};
  }
  // A text that holds no object at all (nothing, or "null") is an empty map.
  const size_t start = text->find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return {};
  // Only the comparison uses the trimmed text. For two spaces, null and a line break, start is 2
  // and the last character is at 5, so 5 + 1 - 2 = 4 characters are taken, "null".
  const std::string trimmed = text->substr(start, text->find_last_not_of(" \t\r\n") + 1 - start);
  if (trimmed == "null") return {};
  try {
    return engine::FromJson<StatusMap>(*text);
  } catch (const std::exception& error) {
    // Damaged JSON costs the flags but does not keep the mailbox from opening.
    DebugUtils::Log(std::string("Mail Box, unable to load mail box json : ") + error.what(), "Mail");
    return {};
  }
}

void MailBox_View_V2::SaveMailBoxStatus(const StatusMap& status) {
  // A failed write is logged and not reported to the caller, so closing the mailbox goes on.
  const auto result = engine::WriteFileAtomically(StatusPath(), engine::ToJson(status));
  if (!result.ok()) DebugUtils::Log("Mail Box, unable to save mail box json : " + result.error, "Mail");
}

// An empty ViewData is enough for the sample, because SetupAsync only hands it on to the base
// class.
VIEW_SAMPLE(MailBox_View_V2, ViewIdentifier::MailBox_View_V2, [] { return ViewData(); })

DEFINE_DESCRIPTION(MailBox_View_V2)
