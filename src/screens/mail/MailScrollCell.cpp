/*
 * Turns a mail record into ready-to-show values and draws them twice: in short form in a list row
 * and in full in the preview. MailData resolves the texts, rewards and time left once, when the
 * row is set up, and both displays read that copy. A click selects the row and raises its event;
 * the listener then passes the row's data to the preview and releases the row selected before.
 * Marking a row as rewarded changes only this copy, so a preview already showing must be filled
 * again.
 */
#include "screens/mail/MailScrollCell.h"

#include "core/helpers/ExConvert.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/time/Calendar.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/items/RewardItemController.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/SetClick.h"

namespace {

constexpr int64_t SecondsPerDay = 86400;

// Labels that are not assigned are skipped, so a layout may leave some of them out.
void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// ---- The display record -----------------------------------------------------------------------------------

MailData::MailData(const Ulmar::Korvex::PlayfabPlayer::Mail& mail, bool newMail, int64_t now)
    : _mailId(mail.mailId), _newMail(newMail), _rewarded(mail.rewarded), _sendUnixTime(mail.sendDate) {
  _sendDate = ExConvert::ToDateTime(mail.sendDate);
  // The template is applied first and the mail's own values afterwards, so the order of these
  // blocks decides which one wins.
  if (!mail.mailTemplateId.empty()) {
    const auto* found = GameState::CurrentPool().StaticMails().Find(mail.mailTemplateId);
    if (found && *found) {
      const auto& mailTemplate = **found;
      _mailStaticData = mailTemplate;
      _sender = LocalizationUtils::GetHotPatchLoc("Mail/MailSender_" + mailTemplate.mailSenderId);
      _title = LocalizationUtils::GetHotPatchLoc("Mail/MailTitle_" + mailTemplate.mailTitleId);
      _body = LocalizationUtils::GetHotPatchLoc("Mail/MailBody_" + mailTemplate.mailBodyId);
      if (!mailTemplate.rewardItems.empty()) _rewardItems = mailTemplate.rewardItems;
      // The template gives a lifetime counted from sending: a mail sent at 1000000 with 7 days
      // expires at 1000000 + 7 * 86400 = 1604800.
      if (mailTemplate.expireDays) SetExpiry(mail.sendDate + *mailTemplate.expireDays * SecondsPerDay, now);
    } else {
      // The mail is still shown; its texts and rewards then come only from its own overriding
      // values, and stay empty without them.
      DebugUtils::Log("Mail template " + mail.mailTemplateId + " is not in the static data.", "Mail");
    }
  }
  // An empty override means "keep the template's value". Rewards are replaced as a whole list, not
  // joined with the template's.
  if (!mail.overridedSender.empty()) _sender = mail.overridedSender;
  if (!mail.overridedTitle.empty()) _title = mail.overridedTitle;
  if (!mail.overridedBody.empty()) _body = mail.overridedBody;
  if (!mail.overridedRewardItems.empty()) _rewardItems = mail.overridedRewardItems;
  // An expiry date on the mail itself overwrites all three values worked out from the template.
  if (mail.expireDate) SetExpiry(*mail.expireDate, now);
}

// Days, hours and minutes left, each cut toward zero (below zero once the mail is past its expiry, until the
// backend removes it at the next opening).
void MailData::SetExpiry(int64_t expireAt, int64_t now) {
  // With 183900 seconds left the result is 2 days (172800), 3 hours from the remaining 11100, and
  // 5 minutes from the last 300. A mail for which this never runs keeps three zeros, which
  // IsNonExpiredMail reads as having no expiry.
  const int64_t left = expireAt - now;
  _expireDay = static_cast<int>(left / SecondsPerDay);
  _expiredHours = static_cast<int>(left % SecondsPerDay / 3600);
  _expiredMinute = static_cast<int>(left % 3600 / 60);
}

bool MailData::IsCharacter() const {
  for (const auto& line : _rewardItems) {
    // The text may stand anywhere in the item id, not only at its start, and one matching line is
    // enough.
    if (line.itemId.find("Char_") != std::string::npos) return true;
  }
  return false;
}

// ---- A row --------------------------------------------------------------------------------------------------

void MailScrollCell::SetUpMailScrollCell(const Ulmar::Korvex::PlayfabPlayer::Mail& mail, bool newMail,
                                         std::function<void(const std::string&)> onMailCellClick) {
  // The time left is measured once, here; a row that stays open does not count down.
  _mailData = MailData(mail, newMail, GeneralUtils::GetCurrentUnixTimestamp());
  _onMailCellClick = std::move(onMailCellClick);
  if (_qvButton) {
    SetClick(*_qvButton, this, UiSound::ClickItem, [this] { OnClickAction(); });
  }
  ShowRow();
}

void MailScrollCell::ShowRow() {
  SetText(_senderText, _mailData._sender);
  SetText(_titleText, _mailData._title);
  SetText(_bodyText, _mailData._body);
  if (_newImageObject) _newImageObject->SetActive(_mailData._newMail);
  // Whole days alone are shown: 2 days and 3 hours left reads "EXP : 2D", and 5 hours left reads
  // "EXP : 0D". A mail without an expiry gets an empty label.
  SetText(_expireDateText, _mailData.IsNonExpiredMail()
                               ? std::string()
                               : ExpiredDayText + std::to_string(_mailData._expireDay) + ExpiredDayTextEnd);
  if (_rewardItemController) _rewardItemController->GetNode()->SetActive(!_mailData.IsNonRewardItem());
  // The row has room for one reward, the first line. front() needs a list that is not empty, which
  // this check ensures.
  if (!_mailData.IsNonRewardItem()) {
    const auto& first = _mailData._rewardItems.front();
    if (_rewardItemController) {
      _rewardItemController->InitRewardItem(first.itemId, first.itemType,
                                            GeneralUtils::GetRewardRarity(first.itemId, first.itemType));
    }
    if (_canvasGroup) _canvasGroup->alpha = _mailData._rewarded ? IsRewardedAlpha : 1.0f;
  }
}

void MailScrollCell::InvokeSelected() {
  OnClickAction();
}

void MailScrollCell::OnClickAction() {
  // A selected row ignores further clicks, so its listeners hear of each selection once, until
  // ReleaseSelected makes the row selectable again.
  if (_isSelected) return;
  // Marked before the event is raised, so a listener already finds the row selected, and a click
  // coming back from inside the event ends at the check above.
  SetSelected(true);
  if (_newImageObject) _newImageObject->SetActive(false);
  OnSelectedEvent.Raise(_mailData._mailId);
  if (_onMailCellClick) _onMailCellClick(_mailData._mailId);
}

void MailScrollCell::ReleaseSelected() {
  if (_isSelected) SetSelected(false);
}

void MailScrollCell::SetSelected(bool selected) {
  _isSelected = selected;
  if (!_selectedMaskObject) return;
  engine::Node* mask = _selectedMaskObject.Get();
  mask->SetActive(selected);
  // The mask starts with no width and grows along x to its full size within
  // _activeSelectedDuration.
  mask->localScale = {0, 1, 1};
  // The tween may outlive the row, so its step holds a Ref and checks it before writing the scale.
  engine::Ref<engine::Node> growing(mask);
  // A tween still running from an earlier change would write the same scale as the new one, so it
  // is ended first.
  engine::Tweens::Kill(mask);
  engine::Tweens::To(mask, engine::Vector3{0, 1, 1}, engine::Vector3{1, 1, 1}, _activeSelectedDuration,
                     [growing](engine::Vector3 scale) {
                       if (growing) growing->localScale = scale;
                     });
}

void MailScrollCell::UpdateIsRewarded() {
  // Changes the shown data only; the mailbox calls this after the backend has answered the claim.
  _mailData.SetIsReward();
  if (_canvasGroup) _canvasGroup->alpha = IsRewardedAlpha;
}

void MailScrollCell::OnDisable() {
  // The listeners are not restored by this class, so an owner that enables a row again has to
  // subscribe again.
  OnSelectedEvent.Clear();
}

// ---- The preview ----------------------------------------------------------------------------------------------

void MailBoxPreview::SetUpMailBoxPreview(const MailData& mailData) {
  SetText(_titleText, mailData._title);
  SetText(_senderText, mailData._sender);
  SetText(_bodyText, mailData._body);
  // The parts are printed without leading zeros, as in "Start Date : 5 - 3 - 2024".
  SetText(_startDayText, std::string(StartText) + " " + std::to_string(mailData._sendDate.day) + " - " +
                             std::to_string(mailData._sendDate.month) + " - " +
                             std::to_string(mailData._sendDate.year));
  // Must come before the early return below, or a mail without rewards would still show the icons
  // of the mail before it.
  ClearIcons();
  if (mailData.IsNonRewardItem()) {
    if (_rewardItemText) _rewardItemText->SetActive(false);
    return;
  }
  if (_rewardItemText) _rewardItemText->SetActive(true);
  auto iconTemplate = engine::Template::Find(_rewardItemObject);
  if (!iconTemplate || !_rewardItemTransform) return;
  for (const auto& line : mailData._rewardItems) {
    engine::Node* made = iconTemplate->Instantiate(_rewardItemTransform.Get());
    auto* icon = made->GetComponent<RewardItemController>();
    if (!icon) {
      // An instance without the icon component cannot be filled or tracked in the list, so it is
      // removed at once.
      made->Destroy();
      continue;
    }
    made->SetActive(true);
    icon->InitRewardItem(line.itemId, line.itemType, GeneralUtils::GetRewardRarity(line.itemId, line.itemType));
    icon->SetAmoung(line.amount);
    // The cover follows the claimed state at this moment, which is why the mailbox fills the
    // preview again after a claim.
    icon->EnableCover(mailData._rewarded);
    // The list is what lets ClearIcons find these icons when the next mail is shown.
    _rewardItemList.emplace_back(icon);
  }
}

void MailBoxPreview::CleanUpMailBoxPreview() {
  SetText(_titleText, "");
  SetText(_senderText, "");
  SetText(_startDayText, "");
  SetText(_bodyText, "");
  if (_rewardItemText) _rewardItemText->SetActive(false);
  ClearIcons();
}

void MailBoxPreview::ClearIcons() {
  for (auto& icon : _rewardItemList) {
    // An icon may already be gone, for instance with its parent, so each reference is checked.
    if (!icon) continue;
    icon->GetNode()->SetActive(false);
    icon->GetNode()->Destroy();
  }
  _rewardItemList.clear();
}

DEFINE_DESCRIPTION(MailScrollCell)
DEFINE_DESCRIPTION(MailBoxPreview)
