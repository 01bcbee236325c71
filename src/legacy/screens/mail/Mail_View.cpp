/*
 * Keeps the mail popup's list, title rows and selected mail in step with the replies to claims.
 * Setup copies the mails out of the view data, and SetupMailList sorts them and builds mailDatas
 * and giftTitleObjs, both keyed by mail id; Show then fades in what was built. A tapped row calls
 * back into Mail_View, which fills the content panel through SetMailContent. Claim sends ids to
 * the services, and OnGiftClaimed marks the received mails and rebuilds the rows. Rebuilds start
 * from mailList, so a change made only in mailDatas is lost at the next one.
 */
#include "legacy/screens/mail/Mail_View.h"

#include <algorithm>
#include <cstdio>

#include "app/saves/DeviceSaves.h"
#include "core/helpers/ExConvert.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/time/Calendar.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/widgets/ButtonEx.h"

namespace legacy {

namespace {

const engine::Color kLit{1, 1, 1, 1};
const engine::Color kDim{0.5f, 0.5f, 0.5f, 1};
constexpr float kFrameSeconds = 0.2f;
constexpr float kClaimAllFadeSeconds = 0.15f;
constexpr float kRowFadeSeconds = 0.1f;
constexpr float kContentFadeSeconds = 0.8f;
constexpr float kContentCloseSeconds = 0.15f;
// Rows faded in as the popup opens; later rows appear with them.
constexpr size_t kStaggeredRows = 6;

// Starts from the group's alpha at the time of the call, so fading out a group at 0.4 begins at
// 0.4 without a jump.
engine::TweenHandle Fade(engine::ui::CanvasGroup* group, float to, float seconds) {
  return engine::Tweens::To(group, group->alpha, to, seconds, [group](float alpha) { group->alpha = alpha; });
}

// Gives null for a null component as well as for a node without a canvas group, so callers need
// only one test.
engine::ui::CanvasGroup* GroupOf(engine::Component* component) {
  return component ? component->GetNode()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

void DestroyChildren(engine::Node* parent) {
  if (!parent) return;
  // Walks a copy of the child list, so that removing children does not disturb the loop.
  for (const auto& child : std::vector<engine::Pin<engine::Node>>(parent->Children())) child->DestroyNow();
}

}  // namespace

// ---- GiftTitleObj ------------------------------------------------------------------------------------------------

void GiftTitleObj::Setup(Mail_View* view, const MailData& mail) {
  mail_View = engine::Ref<Mail_View>(view);
  // The row keeps its own copy of the mail. A later change in the view's lists reaches it only
  // through another Setup, as in SetMailAsClaimed.
  mailData = mail;
  if (titleText) titleText->SetText(mail.title);
  if (titleIcon) {
    std::optional<engine::Sprite> icon;
    // If no icon is found, an empty sprite is set, so a row that is set up again does not keep its
    // former icon.
    if (GameAssetManager::instance) icon = GameAssetManager::instance->GetItemIconSpriteByName(mail.icon);
    titleIcon->SetSprite(icon.value_or(engine::Sprite{}));
  }
  SetActiveState(false);
}

void GiftTitleObj::SetActiveState(bool isActive) {
  isActivating = isActive;
  const bool received = mailData.isReceived;
  if (titleBg) {
    // Received picks the pair of sprites, active picks one of the pair.
    titleBg->sprite = received ? (isActive ? titleBgGotOnSprite : titleBgGotOffSprite)
                               : (isActive ? titleBgOnSprite : titleBgOffSprite);
  }
  if (titleText) titleText->color = isActive ? kLit : kDim;
  // The icon of a received mail stays dim even while its row is selected; only the title and
  // background show the selection.
  if (titleIcon) titleIcon->color = isActive && !received ? kLit : kDim;
}

void GiftTitleObj::OnClick() {
  // A tap on the row that is already selected neither plays a sound nor reloads the content.
  if (isActivating) return;
  if (mail_View) mail_View->OnGiftTitleClicked(mailData);
  // Must follow OnGiftTitleClicked, which unlights every row, this one included. Lit earlier, the
  // row would go dark again.
  SetActiveState(true);
}

// ---- Mail_View ---------------------------------------------------------------------------------------------------

void Mail_View::Setup(ViewData obj) {
  mailList.clear();
  // The list was cleared above, so view data of another type leaves an empty popup instead of old
  // mails.
  if (auto* list = std::any_cast<std::vector<MailData>>(&obj)) mailList = *list;
  SetupMailList();
  // The ids are gathered at the moment of the press, so mails claimed since Setup are left out.
  if (allClaimButton) allClaimButton->Setup([this] { Claim(GetUnreceivedIDList()); });
  if (claimGiftButton)
    claimGiftButton->Setup([this] {
      // currentMail is empty until SetMailContent has run once; before that a press sends nothing.
      if (currentMail) Claim({currentMail->id});
    });
  View::Setup(std::move(obj));
}

void Mail_View::Claim(std::vector<int> ids) {
  if (!AWSLambdaManager::instance) return;
  // The popup may be gone when the reply arrives, so the callback holds a reference and tests it.
  // A failed claim changes nothing on screen.
  engine::Ref<Mail_View> self(this);
  AWSLambdaManager::instance->ClaimGift(ids, {}, [self](bool success, const JsonNode& reply) {
    if (success && self) self->OnGiftClaimed(reply);
  });
}

void Mail_View::SetupMailList() {
  // Unclaimed mails come first, then the lower id: unclaimed 5, received 2 and unclaimed 3 end up
  // as 3, 5, 2.
  std::stable_sort(mailList.begin(), mailList.end(), [](const MailData& a, const MailData& b) {
    if (a.isReceived != b.isReceived) return !a.isReceived;
    return a.id < b.id;
  });
  // With an empty list the content panel stays hidden, because it is switched on again only when
  // there are mails.
  if (mailContentContainer) mailContentContainer->GetNode()->SetActive(false);
  mailDatas.clear();
  DestroyChildren(giftTitleParent.Get());
  giftTitleObjs.clear();
  if (!mailList.empty()) {
    auto made = engine::Template::Find(giftTitleTemplate);
    for (const MailData& mail : mailList) {
      mailDatas[mail.id] = mail;
      // mailDatas is filled even when no row can be made, so claiming all unclaimed mails does not
      // depend on the rows.
      if (!made || !giftTitleParent) continue;
      auto* row = made->Instantiate(giftTitleParent.Get())->GetComponent<GiftTitleObj>();
      if (!row) continue;
      row->Setup(this, mail);
      giftTitleObjs[mail.id] = engine::Ref<GiftTitleObj>(row);
    }
    // This only lights the row. The content is loaded separately, by Show after opening and by
    // OnGiftClaimed after a claim.
    if (!giftTitleObjs.empty() && giftTitleObjs.begin()->second) giftTitleObjs.begin()->second->SetActiveState(true);
    if (mailContentContainer) {
      mailContentContainer->GetNode()->SetActive(true);
      // SetMailContent fades the panel in from here.
      mailContentContainer->alpha = 0;
    }
  }
  // Reads mailDatas, so it has to come after the loop that fills it.
  if (allClaimButton) allClaimButton->GetNode()->SetActive(!GetUnreceivedIDList().empty());
}

// An id that occurs twice in mailList is returned at most once, since mailDatas holds one entry
// per id.
std::vector<int> Mail_View::GetUnreceivedIDList() const {
  std::vector<int> ids;
  for (const auto& [id, mail] : mailDatas) {
    if (!mail.isReceived) ids.push_back(id);
  }
  return ids;
}

void Mail_View::ScaleFrame(float from, float to, std::function<void()> then) {
  if (!frameT) {
    // Without a frame there is nothing to animate, but the follow-up still runs; otherwise Show
    // would not report completion and the back button would not close the popup.
    if (then) then();
    return;
  }
  engine::Node* frame = frameT.Get();
  frame->localScale.y = from;
  engine::Tweens::To(frame, from, to, kFrameSeconds, [frame](float y) {
    frame->localScale.y = y;
  })->OnComplete(std::move(then));
}

void Mail_View::Show(Action onComplete) {
  for (const auto& [id, row] : giftTitleObjs) {
    if (auto* group = GroupOf(row.Get())) {
      group->alpha = 0;
      // Rows ignore touches until their own fade has ended.
      group->interactable = false;
    }
  }
  if (auto* group = GroupOf(allClaimButton.Get())) group->alpha = 0;
  engine::Ref<Mail_View> self(this);
  ScaleFrame(0, 1, [self, onComplete] {
    if (!self) return;
    if (auto* group = GroupOf(self->allClaimButton.Get())) Fade(group, 1, kClaimAllFadeSeconds);
    size_t index = 0;
    for (const auto& [id, row] : self->giftTitleObjs) {
      auto* group = GroupOf(row.Get());
      if (!group) continue;
      // Rows after the sixth come in with the sixth and take touches too.
      const float delay = static_cast<float>(std::min(index, kStaggeredRows - 1)) * kRowFadeSeconds;
      // The delays are 0, 0.1, 0.2 and so on up to 0.5 s, so the sixth row can be touched about
      // 0.6 s after the frame has opened.
      Fade(group, 1, kRowFadeSeconds)->SetDelay(delay)->OnComplete([group] { group->interactable = true; });
      // Rows without a canvas group are not counted, so they leave no gap in the stagger.
      ++index;
    }
    // The content is filled only once the frame is open.
    if (!self->mailDatas.empty()) self->SetMailContent(self->mailDatas.begin()->second);
    if (onComplete) onComplete();
  });
}

std::string Mail_View::SendDateText(double unixSeconds) {
  const engine::CivilTime local = ExConvert::ToDateTime(static_cast<int64_t>(unixSeconds));
  char text[32];
  // A four-digit year gives 16 characters, such as "2024-03-05 09:07", which fits the buffer with
  // its terminator.
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d", local.year, local.month, local.day, local.hour,
                local.minute);
  return text;
}

void Mail_View::SetMailContent(const MailData& mailData) {
  // The single-claim button reads its id from this copy, so the button acts on the mail on
  // display.
  currentMail = mailData;
  if (mailTitleText) mailTitleText->SetText(mailData.title);
  if (senderText)
    senderText->SetText(engine::Localization::Main().Translate("Menu/Sender_text") + " : " + mailData.sender);
  if (mailContentText) mailContentText->SetText(mailData.description);
  if (sendDateText) sendDateText->SetText(SendDateText(mailData.sendDate));
  // The icons of the mail shown before are removed first, or the new ones would be added to them.
  DestroyChildren(rewardListParent.Get());
  if (auto made = engine::Template::Find(rewardItemTemplate); made && rewardListParent) {
    for (const RewardData& reward : mailData.rewards) {
      auto* icon = made->Instantiate(rewardListParent.Get())->GetComponent<RewardItemIconObj>();
      if (icon)
        icon->Setup(reward.itemType, reward.itemID, mailData.isReceived, reward.quantity, true, true, true, true);
    }
  }
  if (claimGiftButton) claimGiftButton->GetNode()->SetActive(!mailData.isReceived);
  // The fade starts from the present alpha; callers that want a full fade-in set it to 0
  // beforehand.
  if (mailContentContainer) Fade(mailContentContainer.Get(), 1, kContentFadeSeconds);
}

void Mail_View::OnGiftTitleClicked(const MailData& selectedMail) {
  PlayInterfaceSound("Click");
  for (const auto& [id, row] : giftTitleObjs) {
    if (row) row->SetActiveState(false);
  }
  if (mailContentContainer) mailContentContainer->alpha = 0;
  SetMailContent(selectedMail);
}

void Mail_View::OnGiftClaimed(const JsonNode& data) {
  const engine::Json& reply = data.value;
  PlayerProfile* profile = FirstGenerationServices::Profile();
  if (profile) {
    // The reply carries new totals, which replace the stored amounts instead of being added to
    // them.
    profile->SetCrystal(Int(reply, "newDiamond"));
    profile->SetCoin(Int(reply, "newCoin"));
  }
  std::vector<RewardData> rewards = ReadRewardList(JsonNode{Member(reply, "rewards")});
  if (profile) {
    for (const RewardData& reward : rewards) profile->AddReward(reward);
  }
  std::vector<int> received;
  // If the reply has no such array, no mail is marked, but the rebuild and the reward popup still
  // follow.
  if (const engine::Json& list = Member(reply, "receivedGiftIDList"); list.is_array()) {
    for (const engine::Json& id : list) received.push_back(static_cast<int>(Number(id)));
  }
  for (MailData& mail : mailList) {
    // The mark goes into mailList because SetupMailList rebuilds everything else from it.
    if (std::find(received.begin(), received.end(), mail.id) != received.end()) mail.isReceived = true;
  }
  SetupMailList();
  // After sorting, the front is the unclaimed mail with the lowest id, if one is left: with 3 and
  // 5 unclaimed, claiming 3 brings up 5.
  if (!mailList.empty()) SetMailContent(mailList.front());
  // The rewards are moved into the popup's data, so the profile loop above has to use them first.
  static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::Reward_Popup, std::move(rewards)));
}

// Marks one mail in both containers without a rebuild, so the rows keep their order. An id that
// mailDatas does not hold changes nothing.
void Mail_View::SetMailAsClaimed(int mailID) {
  MailData* mail = mailDatas.Find(mailID);
  if (!mail) return;
  mail->isReceived = true;
  for (MailData& listed : mailList) {
    if (listed.id == mailID) listed.isReceived = true;
  }
  currentMail = *mail;
  if (auto* row = giftTitleObjs.Find(mailID); row && *row) {
    (*row)->Setup(this, *mail);
    (*row)->SetActiveState(true);
  }
  if (claimGiftButton) claimGiftButton->GetNode()->SetActive(false);
}

void Mail_View::BackButtonClick() {
  PlayInterfaceSound("Back");
  engine::Ref<Mail_View> self(this);
  // Closes the popup only if this view still exists when the animation ends.
  auto close = [self] {
    if (self) ViewController::ClosePopupView();
  };
  if (mailList.empty()) {
    ScaleFrame(1, 0, close);
    return;
  }
  for (const auto& [id, row] : giftTitleObjs) {
    if (auto* group = GroupOf(row.Get())) {
      // The rows stop taking touches at once, so no other mail can be selected during the fade.
      group->interactable = false;
      Fade(group, 0, kRowFadeSeconds);
    }
  }
  if (auto* group = GroupOf(allClaimButton.Get())) {
    group->interactable = false;
    Fade(group, 0, kClaimAllFadeSeconds);
  }
  if (!mailContentContainer) {
    ScaleFrame(1, 0, close);
    return;
  }
  // The content fades for 0.15 s, and only then does the frame fold for 0.2 s and the popup close.
  // The shorter row fade and the equally long button fade run alongside, so the frame folds when
  // it is already empty.
  Fade(mailContentContainer.Get(), 0, kContentCloseSeconds)->OnComplete([self, close] {
    if (self) self->ScaleFrame(1, 0, close);
  });
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::GiftTitleObj)
DEFINE_DESCRIPTION(legacy::Mail_View)
