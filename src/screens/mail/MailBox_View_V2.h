// The mailbox: the player's mails in a list, the selected one in a preview, and claiming the rewards of one or of
// every mail, deleting one or every read mail. Mails live on the backend; which mails the player has looked at is
// kept on the device only, in "MailBoxStatus.json" in the persistent data folder (a JSON object of mail id to
// "still new"), read when the mailbox opens and written when it closes by back or home.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/reflect/OrderedMap.h"
#include "views/framework/View.h"

class MailBoxPreview;
class MailScrollCell;
class QvButton;
class ScrollViewHandler;
class TextTypingAnimation;
namespace Ulmar::Korvex::PlayfabPlayer {
class Mail;
}
namespace engine::ui {
class Label;
}

class MailBox_View_V2 : public AnimationView {
 public:
  static constexpr int MailMaxCount = 1000;
  static constexpr const char* MAILBOX_STATUS_DOC_NAME = "MailBoxStatus.json";
  using StatusMap = engine::OrderedMap<std::string, bool>;

  engine::Ref<engine::Node> _emptyPage, _normalPage;
  engine::Ref<engine::ui::Label> _emptyPageText, _mailCountText;
  engine::Ref<TextTypingAnimation> _textTypingAnimation;
  engine::Ref<QvButton> _claimAllButton, _deleteReadButton, _claimDeletedButton;
  engine::Ref<engine::Node> _ScrollTransform;
  engine::Ref<ScrollViewHandler> _scrollViewHandler;
  engine::Ref<MailBoxPreview> _rightMailPreview;
  // The address of the row's template.
  std::string _mailScrollCellTemplate;
  bool _showLog = false;

  StatusMap mailBoxStatusDict;
  engine::OrderedMap<std::string, engine::Ref<MailScrollCell>> _mailScrollDict;
  std::string _currentSelectedMailId;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;
  void HomeButtonOnClick() override;

  // Adds a row for a mail not yet listed.
  void AddMail(const Ulmar::Korvex::PlayfabPlayer::Mail& mail);
  void OnSelectedMailAction(const std::string& mailId);
  void ShowClaimAllConfirm();
  void ShowDeleteReadConfirm();
  void ShowDeleteConfirm();
  engine::Task<void> ClaimMailReward();
  engine::Task<void> ClaimAllMail();
  engine::Task<void> DeleteReadMail();
  engine::Task<void> DeleteMail();

  // The status file: where it lives, reading it (a missing or damaged file is an empty map) and writing it.
  static std::filesystem::path StatusPath();
  static StatusMap GetMailBoxStatus();
  static void SaveMailBoxStatus(const StatusMap& status);

  DESCRIBE(MailBox_View_V2, AnimationView, _emptyPage, _normalPage, _emptyPageText, _mailCountText,
           _textTypingAnimation, _claimAllButton, _deleteReadButton, _claimDeletedButton, _ScrollTransform,
           _scrollViewHandler, _rightMailPreview, _mailScrollCellTemplate, _showLog)
  VIEW_INFO(MailBox_View_V2, ViewIdentifier::MailBox_View_V2, "MailBox_View_V2")

 private:
  void BuildStatus();
  void BuildList();
  void SetUpMailCountText();
  void SetUpButtonFunction();
  void SetFirstSelectedMail();
  void UpdateMailPage();
  void SetUpClaimDeleteButton(const std::string& mailId);
  void ShowConfirm(const char* titleTerm, const char* messageTerm, Action onConfirm);
  void RemoveRows(const std::vector<std::string>& mailIds);
  MailScrollCell* Row(const std::string& mailId);
};
