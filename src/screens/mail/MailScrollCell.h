// One row of the mailbox and the preview of the selected mail. A row is built from a mail record and whether
// the mail is new; it shows sender, title, body, the expiry and the first reward, dims once rewarded, and tells
// the mailbox when it is selected. The preview shows the whole mail with one icon per reward line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/constants/RewardItem.h"
#include "core/static_data/QuestStaticData.h"
#include "platform/object/Event.h"
#include "platform/scene/Component.h"
#include "platform/time/Calendar.h"

class QvButton;
class RewardItemController;
namespace Ulmar::Korvex::PlayfabPlayer {
class Mail;
}
namespace engine::ui {
class CanvasGroup;
class Label;
}  // namespace engine::ui

// What a row and the preview show of one mail: the template's texts and rewards, replaced by the mail's own.
class MailData {
 public:
  MailData() = default;
  // `now` is the current Unix time; the expiry is measured from it.
  MailData(const Ulmar::Korvex::PlayfabPlayer::Mail& mail, bool newMail, int64_t now);

  std::string _mailId, _sender, _title, _body;
  bool _newMail = false;
  bool _rewarded = false;
  // The send time in Unix seconds and as a local date and time.
  int64_t _sendUnixTime = 0;
  engine::CivilTime _sendDate;
  int _expireDay = 0, _expiredHours = 0, _expiredMinute = 0;
  Ulmar::Korvex::StaticData::MailStaticData _mailStaticData;
  std::vector<Ulmar::Korvex::RewardItem> _rewardItems;

  bool IsNonRewardItem() const { return _rewardItems.empty(); }
  bool IsNonExpiredMail() const { return _expireDay + _expiredHours + _expiredMinute == 0; }
  bool IsCharacter() const;
  void SetIsReward() { _rewarded = true; }

 private:
  void SetExpiry(int64_t expireAt, int64_t now);
};

class MailScrollCell : public engine::Component {
 public:
  static constexpr const char* ExpiredDayText = "EXP : ";
  static constexpr const char* ExpiredDayTextEnd = "D";
  static constexpr float IsRewardedAlpha = 0.5f;

  engine::Ref<engine::ui::Label> _senderText, _titleText, _bodyText, _expireDateText;
  engine::Ref<QvButton> _qvButton;
  engine::Ref<engine::Node> _newImageObject, _selectedMaskObject;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<RewardItemController> _rewardItemController;
  float _activeSelectedDuration = 0.3f;

  // Raised with the mail id when the row becomes selected.
  engine::Event<const std::string&> OnSelectedEvent;

  void SetUpMailScrollCell(const Ulmar::Korvex::PlayfabPlayer::Mail& mail, bool newMail,
                           std::function<void(const std::string&)> onMailCellClick = {});
  // The row's click handling, without its sound.
  void InvokeSelected();
  void ReleaseSelected();
  void SetSelected(bool selected);
  void UpdateIsRewarded();
  bool IsSelected() const { return _isSelected; }
  MailData& GetMailData() { return _mailData; }

  DESCRIBE(MailScrollCell, engine::Component, _senderText, _titleText, _bodyText, _expireDateText, _qvButton,
           _newImageObject, _selectedMaskObject, _canvasGroup, _rewardItemController, _activeSelectedDuration)

 protected:
  void OnDisable() override;

 private:
  void OnClickAction();
  void ShowRow();
  bool _isSelected = false;
  MailData _mailData;
  std::function<void(const std::string&)> _onMailCellClick;
};

class MailBoxPreview : public engine::Component {
 public:
  static constexpr const char* StartText = "Start Date :";

  engine::Ref<engine::ui::Label> _titleText, _senderText, _startDayText, _bodyText;
  engine::Ref<engine::Node> _rewardItemText, _rewardItemTransform;
  // The address of the reward icon's template.
  std::string _rewardItemObject;
  std::vector<engine::Ref<RewardItemController>> _rewardItemList;

  void SetUpMailBoxPreview(const MailData& mailData);
  void CleanUpMailBoxPreview();

  DESCRIBE(MailBoxPreview, engine::Component, _titleText, _senderText, _startDayText, _bodyText, _rewardItemText,
           _rewardItemTransform, _rewardItemObject)

 private:
  void ClearIcons();
};
