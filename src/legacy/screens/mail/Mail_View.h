// The first generation's mail popup (view 12): the mails as title rows, unclaimed first; the selected mail's
// title, sender, date, text and rewards; claiming one mail or every unclaimed mail through the
// first-generation client, which refreshes the profile's coins and crystals and opens the reward popup.
#pragma once

#include <string>
#include <vector>

#include "legacy/model/ItemData.h"
#include "legacy/model/LegacyJson.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Call.h"
#include "views/framework/View.h"

class ButtonEx;
namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

namespace legacy {

class Mail_View;

// One title row: its mail's title and icon, lit while selected, dimmed once received.
class GiftTitleObj : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> titleBg;
  engine::Ref<engine::ui::Label> titleText;
  engine::Ref<engine::ui::Image> titleIcon;
  std::string titleBgOnSprite, titleBgOffSprite, titleBgGotOnSprite, titleBgGotOffSprite;
  engine::Ref<Mail_View> mail_View;
  MailData mailData;
  bool isActivating = false;

  void Setup(Mail_View* view, const MailData& mail);
  void SetActiveState(bool isActive);
  void OnClick();

  DESCRIBE(GiftTitleObj, engine::Component, titleBg, titleText, titleIcon, titleBgOnSprite, titleBgOffSprite,
           titleBgGotOnSprite, titleBgGotOffSprite)
  OPERATIONS(GiftTitleObj, OnClick)
};

class Mail_View : public View {
 public:
  engine::Ref<engine::Node> giftTitleParent;
  std::string giftTitleTemplate = "views/legacy/GiftTitleObj";
  engine::Ref<ButtonEx> allClaimButton, claimGiftButton;
  engine::Ref<engine::Node> frameT;
  engine::Ref<engine::ui::CanvasGroup> mailContentContainer;
  engine::Ref<engine::ui::Label> mailTitleText, senderText, sendDateText, mailContentText;
  engine::Ref<engine::Node> rewardListParent;
  std::string rewardItemTemplate = "views/legacy/RewardItemIconObj";

  std::vector<MailData> mailList;
  engine::OrderedMap<int, MailData> mailDatas;
  engine::OrderedMap<int, engine::Ref<GiftTitleObj>> giftTitleObjs;
  std::optional<MailData> currentMail;

  void Setup(ViewData obj = {}) override;
  void Show(Action onComplete = {}) override;
  void BackButtonClick() override;
  void SetupMailList();
  std::vector<int> GetUnreceivedIDList() const;
  void SetMailContent(const MailData& mailData);
  void OnGiftTitleClicked(const MailData& selectedMail);
  void OnGiftClaimed(const JsonNode& data);
  void SetMailAsClaimed(int mailID);
  // The send date as the device shows it: "yyyy-MM-dd HH:mm" in local time.
  static std::string SendDateText(double unixSeconds);

  DESCRIBE(Mail_View, View, giftTitleParent, giftTitleTemplate, allClaimButton, claimGiftButton, frameT,
           mailContentContainer, mailTitleText, senderText, sendDateText, mailContentText, rewardListParent,
           rewardItemTemplate)
  VIEW_INFO(Mail_View, ViewIdentifier::Mail_View, "Mail_View")

 private:
  void Claim(std::vector<int> ids);
  void ScaleFrame(float from, float to, std::function<void()> then);
};

}  // namespace legacy
