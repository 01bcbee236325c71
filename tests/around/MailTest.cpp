// The mailbox over the shipped world and the local services: a new player's welcome mails, the status file of
// looked-at mails (missing, damaged, kept across openings), claiming all, and a claim the backend refuses.
#include "screens/ScreensHarness.h"

#include "PlayedSounds.h"

#include "core/player/PlayerRecords.h"
#include "platform/storage/Files.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "screens/mail/MailBox_View_V2.h"
#include "screens/mail/MailScrollCell.h"
#include "screens/mail/RewardPopups.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/QvButton.h"

namespace screenstest {
namespace {

class MailTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    ScreensTest::SetUp();
  }
  MailBox_View_V2* Open() { return OpenPopup<MailBox_View_V2>(ViewIdentifier::MailBox_View_V2); }
  std::vector<bool> NewMarks(MailBox_View_V2* mailbox) {
    std::vector<bool> marks;
    for (const auto& [id, row] : mailbox->_mailScrollDict) marks.push_back(row->_newImageObject->ActiveSelf());
    return marks;
  }
  void Close(MailBox_View_V2* mailbox) {
    mailbox->BackButtonClick();
    StepSeconds(0.6);
  }
  // Confirms the open confirm popup.
  void Confirm() {
    auto* confirm = ViewController::GetPopupView<GeneralConfirmButton_Popup_View_V2>(
        ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
    ASSERT_NE(confirm, nullptr);
    confirm->_btnConfirm->Press();
  }
};

TEST_F(MailTest, FirstOpeningSelectsTheFirstMailAndKeepsTheOthersNew) {
  ASSERT_EQ(Player().Mails().size(), 3u);
  auto* mailbox = Open();
  ASSERT_NE(mailbox, nullptr);
  EXPECT_EQ(NewMarks(mailbox), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(mailbox->_currentSelectedMailId, Player().Mails().front().first);
  EXPECT_EQ(mailbox->_mailCountText->Text(), "<color=#FFFFFF>3</color ><color=#A8A8A8> / 1000</color >");
  EXPECT_TRUE(mailbox->_normalPage->ActiveSelf());
  EXPECT_FALSE(mailbox->_emptyPage->ActiveSelf());
  // The welcome mail's template texts and its two rewards in the preview.
  auto* preview = mailbox->_rightMailPreview.Get();
  EXPECT_EQ(preview->_titleText->Text(), "Welcome, Commander");
  EXPECT_EQ(preview->_senderText->Text(), "Korvex Directorate");
  EXPECT_EQ(preview->_rewardItemList.size(), 2u);
  EXPECT_TRUE(mailbox->_claimAllButton->interactable);
  // A tap on the selected row plays the item click and changes nothing; a tap on another selects it.
  auto& first = mailbox->_mailScrollDict.front().second;
  auto& second = std::next(mailbox->_mailScrollDict.begin())->second;
  EXPECT_EQ(PlayedSounds([&] { first->_qvButton->Press(); }), (std::vector<UiSound>{UiSound::ClickItem}));
  EXPECT_TRUE(first->IsSelected());
  EXPECT_EQ(preview->_rewardItemList.size(), 2u);
  second->_qvButton->Press();
  EXPECT_FALSE(first->IsSelected());
  EXPECT_EQ(mailbox->_currentSelectedMailId, std::next(mailbox->_mailScrollDict.begin())->first);
  EXPECT_FALSE(second->_newImageObject->ActiveSelf());
}

// The mailbox's three buttons and its rows are the cool-down buttons, each the one button of its object: a
// second tap within half a second does nothing.
TEST_F(MailTest, TheButtonsCoolDownBetweenTaps) {
  auto* mailbox = Open();
  ASSERT_NE(mailbox, nullptr);
  QvButton* row = mailbox->_mailScrollDict.front().second->_qvButton.Get();
  for (QvButton* button :
       {mailbox->_claimAllButton.Get(), mailbox->_deleteReadButton.Get(), mailbox->_claimDeletedButton.Get(), row}) {
    ASSERT_NE(button, nullptr);
    engine::Node* node = button->GetNode();
    const auto buttons = std::count_if(node->Components().begin(), node->Components().end(),
                                       [](const auto& part) { return dynamic_cast<engine::ui::Button*>(part.get()); });
    EXPECT_EQ(buttons, 1) << node->Path();
    int clicks = 0;
    button->clicked.Add(mailbox, [&clicks] { ++clicks; });
    engine::ui::PointerEvent tap;
    tap.position = engine::ui::UiSystem::Main().NodeToScreen(node).Apply(engine::ui::RectOf(node)->Rect().Center());
    button->OnPointerClick(tap);
    StepSeconds(0.2);
    button->OnPointerClick(tap);
    EXPECT_EQ(clicks, 1) << node->Path();
    StepSeconds(0.6);
    // Leave the popups the first taps opened.
    while (ViewController::IsPopupViewExist(ViewIdentifier::GeneralConfirmButton_Popup_View_V2)) {
      ViewController::ClosePopupView(ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
      StepSeconds(0.5);
    }
  }
}

TEST_F(MailTest, LookedAtMailsStayReadAcrossOpeningsAndADamagedFileCountsAsEmpty) {
  // A damaged file: every mail is new, none is lost, and the next close writes a whole file again.
  ASSERT_TRUE(engine::WriteFileAtomically(MailBox_View_V2::StatusPath(), "{\"a\": tru").ok());
  auto* mailbox = Open();
  ASSERT_NE(mailbox, nullptr);
  EXPECT_EQ(mailbox->_mailScrollDict.size(), 3u);
  EXPECT_EQ(NewMarks(mailbox), (std::vector<bool>{false, true, true}));
  // Looking at the second mail.
  std::next(mailbox->_mailScrollDict.begin())->second->_qvButton->Press();
  Close(mailbox);
  const auto stored = MailBox_View_V2::GetMailBoxStatus();
  ASSERT_EQ(stored.size(), 3u);
  mailbox = Open();
  ASSERT_NE(mailbox, nullptr);
  EXPECT_EQ(NewMarks(mailbox), (std::vector<bool>{false, false, true}));

  // A file naming mails the player no longer has, and one that is not an object at all.
  Close(mailbox);
  ASSERT_TRUE(engine::WriteFileAtomically(MailBox_View_V2::StatusPath(), "{\"gone\": false}").ok());
  mailbox = Open();
  Close(mailbox);
  EXPECT_FALSE(MailBox_View_V2::GetMailBoxStatus().contains("gone"));
  ASSERT_TRUE(engine::WriteFileAtomically(MailBox_View_V2::StatusPath(), "[1, 2]").ok());
  EXPECT_TRUE(MailBox_View_V2::GetMailBoxStatus().empty());
}

TEST_F(MailTest, ClaimAllShowsTheJoinedRewardsAndDimsTheRows) {
  auto* mailbox = Open();
  ASSERT_NE(mailbox, nullptr);
  const auto crystals = [&] {
    auto* found = Player().Currencies().Find("CUR00003");
    return found && *found ? (*found)->amount : 0;
  };
  const int64_t crystalsBefore = crystals();
  mailbox->_claimAllButton->Press();
  StepSeconds(0.6);
  Confirm();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::GetRewardItemPopup_View_V2); }));
  StepSeconds(0.6);
  for (const auto& [id, row] : mailbox->_mailScrollDict) {
    EXPECT_TRUE(row->GetMailData()._rewarded) << id;
    EXPECT_TRUE(Player().Mails().Find(id)->get()->rewarded) << id;
    // Claimed counts as looked at in the status; the mark itself goes only when the row is tapped.
    EXPECT_FALSE(mailbox->mailBoxStatusDict.Find(id) && *mailbox->mailBoxStatusDict.Find(id)) << id;
  }
  EXPECT_EQ(NewMarks(mailbox), (std::vector<bool>{false, true, true}));
  // The button takes touches again; a second claim-all finds nothing unclaimed and leaves it inert.
  EXPECT_TRUE(mailbox->_claimAllButton->interactable);
  EXPECT_EQ(crystals(), crystalsBefore + 300);
  ViewController::ClosePopupView(ViewIdentifier::GetRewardItemPopup_View_V2);
  StepSeconds(0.6);
  mailbox->_claimAllButton->Press();
  StepSeconds(0.6);
  Confirm();
  StepSeconds(0.6);
  EXPECT_FALSE(mailbox->_claimAllButton->interactable);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::GetRewardItemPopup_View_V2));
  EXPECT_EQ(crystals(), crystalsBefore + 300);

  // Delete read removes all three, and the empty page says so.
  mailbox->_deleteReadButton->Press();
  StepSeconds(0.6);
  Confirm();
  ASSERT_TRUE(StepUntil([&] { return mailbox->_mailScrollDict.empty(); }));
  StepSeconds(0.3);
  EXPECT_TRUE(mailbox->_emptyPage->ActiveSelf());
  EXPECT_EQ(mailbox->_mailCountText->Text(), "<color=#A8A8A8>0 / 1000</color >");
  EXPECT_FALSE(mailbox->_claimDeletedButton->GetNode()->ActiveInHierarchy());
  EXPECT_TRUE(Player().Mails().empty());
}

TEST_F(MailTest, AClaimWithoutReplyMarksNothingAndTheButtonWorksAgain) {
  auto* mailbox = Open();
  ASSERT_NE(mailbox, nullptr);
  server->InjectFault({.function = "ClaimMailReward"});
  const std::string selected = mailbox->_currentSelectedMailId;
  mailbox->_claimDeletedButton->Press();
  // The backend client reports the failure; the mailbox shows no rewards and changes nothing.
  ASSERT_TRUE(StepUntil([&] { return mailbox->_claimDeletedButton->interactable; }));
  StepSeconds(0.5);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::GetRewardItemPopup_View_V2));
  EXPECT_FALSE(mailbox->_mailScrollDict.Find(selected)->Get()->GetMailData()._rewarded);
  EXPECT_FALSE(Player().Mails().Find(selected)->get()->rewarded);
}

class MailPicture : public ShapedPicture {};

TEST_P(MailPicture, MailboxAndItsRewards) {
  // Six mails, more than the list shows at once: the welcome mails twice.
  const auto shipped = Player().Mails();
  ASSERT_EQ(shipped.size(), 3u);
  for (const auto& [id, mail] : shipped) {
    auto again = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mail>(*mail);
    again->mailId = id + "-again";
    Player().Mails().insert_or_assign(again->mailId, again);
  }
  auto* mailbox = OpenPopup<MailBox_View_V2>(ViewIdentifier::MailBox_View_V2);
  ASSERT_NE(mailbox, nullptr);
  StepSeconds(1);
  Save("around-" + Shape() + "-mailbox");
  // The list shows whole rows only, at its top and scrolled to its end, and as many at both.
  engine::Node* list = mailbox->_ScrollTransform->Parent();
  const auto rowsShown = [&] {
    const engine::ui::UiRect view = OnScreen(list);
    int whole = 0;
    for (const auto& [id, row] : mailbox->_mailScrollDict) {
      const engine::ui::UiRect box = OnScreen(row->GetNode());
      const float shown = std::min(box.Max().y, view.Max().y) - std::max(box.min.y, view.min.y);
      if (shown <= 0.5f) continue;
      EXPECT_GE(shown, box.size.y - 0.5f) << id << ": " << shown << " of " << box.size.y << " shown";
      ++whole;
    }
    return whole;
  };
  EXPECT_EQ(rowsShown(), 4);
  list->GetComponent<engine::ui::ScrollArea>()->SetVerticalNormalizedPosition(0);
  StepSeconds(0.5);
  EXPECT_EQ(rowsShown(), 4);
  list->GetComponent<engine::ui::ScrollArea>()->SetVerticalNormalizedPosition(1);
  StepSeconds(0.5);
  (void)ShowRewards(mailbox->_mailScrollDict.front().second->GetMailData()._rewardItems);
  StepSeconds(1);
  Save("around-" + Shape() + "-rewards");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MailPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
