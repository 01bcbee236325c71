// The first-generation lobby, mail and reward popup over the current player and the local services.
#include "LegacyHarness.h"
#include "app/saves/DeviceSaves.h"
#include "legacy/model/ItemData.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/lobby/Lobby_View.h"
#include "legacy/screens/mail/Mail_View.h"
#include "platform/localization/LocalizedText.h"
#include "platform/time/Calendar.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Layout.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace legacytest {
namespace {

using legacy::Lobby_View;
using legacy::Mail_View;
using legacy::MailData;
using PC = PlayfabConstants;

// Title and reward follow from the id: Mail(3, false) is an unclaimed "Mail 3" holding 300 coins.
// The fields not set keep their defaults.
MailData Mail(int id, bool received) {
  MailData mail;
  mail.id = id;
  mail.title = "Mail " + std::to_string(id);
  mail.isReceived = received;
  RewardData coins;
  coins.itemType = PC::ItemType::Coin;
  coins.quantity = 100 * id;
  mail.rewards.push_back(coins);
  return mail;
}

// Returns the ids in the order in which the row container is walked. That is the order of the list
// and not of the numbers, as the expected 3, 9, 5 shows.
std::vector<int> Order(const Mail_View& view) {
  std::vector<int> ids;
  for (const auto& [id, row] : view.giftTitleObjs) ids.push_back(id);
  return ids;
}

// The helpers change the harness's player in place, so a test has to arrange the secretary before
// it opens the lobby that reads it.
class LegacyScreensTest : public LegacyTest {
 protected:
  // Earlier secretaries are cleared so that the given character is the only one. Whether the
  // player owns it is not checked here; the caller decides that.
  void Secretary(const std::string& characterId) {
    auto record = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Secretary>();
    record->characterId = characterId;
    Player().Secretaries().clear();
    Player().Secretaries()[characterId] = record;
  }
  Lobby_View* OpenLobby() { return OpenStatic<Lobby_View>(ViewIdentifier::Lobby_View); }
};

TEST_F(LegacyScreensTest, TheLobbyShowsThePlayerAndTheSecretaryWithItsStars) {
  const std::string owned = Player().Characters().begin()->first;
  Secretary(owned);
  Lobby_View* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->playerNameTxt->Text(), Player().PlayerName());
  EXPECT_EQ(lobby->playerLvText->Text(), std::to_string(Player().Lv()));
  EXPECT_TRUE(lobby->characterObj->ActiveInHierarchy());
  // Takes what follows the underscore: "Char_7" gives "7", which the loop pads to "007" for the
  // picture's path.
  const std::string number = owned.substr(owned.find('_') + 1);
  std::string padded = number;
  while (padded.size() < 3) padded.insert(padded.begin(), '0');
  // The figure is read from its first-generation path of the three-digit number.
  EXPECT_EQ(lobby->charImg->sprite, "CharFullBody/CharFullBody_" + padded);
  // The name could be right with no picture behind it, so the sprite it resolves to is checked as
  // well.
  EXPECT_TRUE(static_cast<bool>(lobby->charImg->GetSprite()));
  // The name's key uses the number as it stands in the id, without the zeros added for the
  // picture.
  EXPECT_EQ(lobby->charNameText->Term(), "Character/Char_" + number);
  // The mask is as wide as it is tall less its margin, and the figure square in it.
  EXPECT_FLOAT_EQ(lobby->charImgMask->Transform()->Size().x, lobby->charImgMask->Transform()->Size().y - 150);
  EXPECT_FLOAT_EQ(lobby->charImg->Transform()->Size().x, lobby->charImg->Transform()->Size().y);

  // The rarity enum is read as the number of stars. With 3, the images at index 0, 1 and 2 are on
  // and the later ones off.
  const int rarity = static_cast<int>(client->StaticDataPool().StaticCharacters().Find(owned)->get()->rarity);
  for (size_t i = 0; i < lobby->charRarityImgList.size(); ++i) {
    EXPECT_EQ(lobby->charRarityImgList[i]->GetNode()->ActiveSelf(), static_cast<int>(i) < rarity) << i;
  }
  // The coins count up to what the player holds.
  StepSeconds(1.5);
  // A player without a gold entry counts as holding 0 coins, since the lookup then gives nothing
  // to read an amount from.
  const int coins = Player().Currencies().Find(PC::CurrencyId_CoinGold)
                        ? (*Player().Currencies().Find(PC::CurrencyId_CoinGold))->amount
                        : 0;
  EXPECT_EQ(lobby->playerCoinTxt->numberText->Text(), std::to_string(coins));
}

TEST_F(LegacyScreensTest, WithoutASecretaryOrWithOneNotOwnedTheFigureIsHidden) {
  Player().Secretaries().clear();
  Lobby_View* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_FALSE(lobby->characterObj->ActiveSelf());
  // Goes straight to the update with a character the player does not own, which must end the same
  // way as having no secretary at all.
  lobby->UpdateCharacter("Char_999");
  EXPECT_FALSE(lobby->characterObj->ActiveSelf());
}

TEST_F(LegacyScreensTest, TheBubbleOpensOnlyWhenClosedAndClosesOnlyWhenOpen) {
  // Without an owned secretary the figure is hidden, and there would be nothing to touch.
  Secretary(Player().Characters().begin()->first);
  Lobby_View* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  // A touch on the figure selects it and opens the bubble.
  engine::ui::EventSystem::Main().SetSelected(lobby->charClickableObj.Get());
  // The handler looks at the current selection, so the figure has to be selected before this call.
  lobby->CharImageOnClick();
  StepSeconds(0.1);
  // Taken 0.1 seconds in, while the bubble is still growing, so the next click meets it neither
  // closed nor fully open.
  const float halfway = lobby->BubbleScale();
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 1);
  lobby->CharImageOnClick();  // half open: nothing starts again
  // Together with the first wait this makes 0.4 seconds since the first click, by which time the
  // bubble is at full size.
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(lobby->BubbleScale(), 1);
  // Nothing selected is not the figure: the open bubble closes.
  engine::ui::EventSystem::Main().ClearSelection();
  // Nothing is called on the lobby here: it notices the cleared selection by itself as the frames
  // run.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(lobby->BubbleScale(), 0);
  // The box is switched off as well as shrunk to nothing.
  EXPECT_FALSE(lobby->dialogBox->GetNode()->ActiveSelf());
}

TEST_F(LegacyScreensTest, TheMailButtonFetchesTheMailsAndOpensTheMailbox) {
  // The mails are fetched from the services, so the device signs in before the button is used.
  ASSERT_TRUE(SignInDevice());
  Lobby_View* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  lobby->giftButton->clicked.Raise();
  // The answer takes a number of frames the test does not know, so it steps until the popup
  // exists.
  ASSERT_TRUE(StepUntil([] { return ViewController::GetPopupView<Mail_View>(ViewIdentifier::Mail_View) != nullptr; }));
  StepSeconds(1);
  Mail_View* mail = ViewController::GetPopupView<Mail_View>(ViewIdentifier::Mail_View);
  // Asserted and not just expected, because the lines below read the first mail.
  ASSERT_FALSE(mail->mailList.empty());
  // The services send the mail in words, and the popup shows them as they come.
  EXPECT_EQ(mail->mailList.front().title, "Welcome, Commander");
  EXPECT_EQ(mail->mailTitleText->Text(), "Welcome, Commander");
  // Only the word for the sender is translated; the name after the colon appears as the mail
  // carries it.
  EXPECT_EQ(mail->senderText->Text(),
            engine::Localization::Main().Translate("Menu/Sender_text") + " : Korvex Directorate");
  EXPECT_EQ(mail->mailContentText->Text(), mail->mailList.front().description);
  EXPECT_EQ(mail->mailList.front().description,
            "The night watch is yours. Recruit a team with these echoes, and keep the lights on.");
  EXPECT_FALSE(mail->mailList.front().rewards.empty());
  // Each row shows the item icon its mail names, from the first generation's item icons.
  for (const auto& [id, row] : mail->giftTitleObjs) {
    const std::string& icon = (*mail->mailDatas.Find(id)).icon;
    ASSERT_FALSE(icon.empty()) << id;
    ASSERT_TRUE(GameAssetManager::instance);
    const auto expected = GameAssetManager::instance->GetItemIconSpriteByName(icon);
    // Two checks in one: the lookup must return something, and what it returns must hold a real
    // sprite.
    ASSERT_TRUE(expected && *expected) << id;
    EXPECT_EQ(row->titleIcon->GetSprite().texture, expected->texture) << id;
    // Icons may share one texture, so the corner of the cut decides whether it is the right icon.
    EXPECT_EQ(row->titleIcon->GetSprite().pixels.Min(), expected->pixels.Min()) << id;
  }
}

// The first generation's start button opens the battle as the main view, with no battle to play: the "Error"
// popup's confirm brings the menu back and takes the full loading page away, not a page over the battle view
// that stays up for good.
TEST_F(LegacyScreensTest, ABattleOpenedAsTheMainViewGoesBackFromItsSetupErrorToTheViewBefore) {
  ViewController::Show(ViewIdentifier::MainMenu_View, {}, true, true);
  ASSERT_TRUE(StepUntil([] { return ViewController::CurrentViewId() == ViewIdentifier::MainMenu_View; }));
  StepSeconds(1);
  // The cast gives null if the current view is of another class, so the assertion below also
  // proves which menu is shown.
  auto* menu = dynamic_cast<legacy::MainMenu_View*>(ViewController::GetCurrentView());
  ASSERT_NE(menu, nullptr);
  menu->startButton->clicked.Raise();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::General_PopupView_V2); }));
  EXPECT_EQ(ViewController::CurrentViewId(), ViewIdentifier::GamePlay_View);
  // The battle view is the current view without being listed among the static ones, which is what
  // separates this way of opening it from the other.
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View));
  auto* popup = ViewController::GetPopupView<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2);
  ASSERT_NE(popup, nullptr);
  // The text has to match letter for letter, spelling included.
  EXPECT_EQ(popup->txtMessage->Text(), "Error occured during game setup, Returning to main menu");
  StepSeconds(0.5);
  popup->btnConfirm->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::CurrentViewId() == ViewIdentifier::MainMenu_View; }))
      << "still on view " << ViewController::CurrentViewId().id;
  // Waited for separately, because the menu can already be the current view while the loading page
  // still covers it.
  EXPECT_TRUE(StepUntil([&] { return !loading->isShowing(); })) << "the loading page stays up";
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::General_PopupView_V2));
  StepSeconds(1);
  // Looked up anew, so the check holds for the menu that is current now, whether or not it is the
  // one pressed earlier.
  menu = dynamic_cast<legacy::MainMenu_View*>(ViewController::GetCurrentView());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->GetNode()->ActiveInHierarchy());
}

// The notices popup (view 13) is declared by no view class: the button fetches the list and opens nothing, and
// the lobby stays usable.
TEST_F(LegacyScreensTest, TheNoticesButtonFetchesTheListAndOpensNothing) {
  ASSERT_TRUE(SignInDevice());
  Lobby_View* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  // No prefab is registered for this view id, so there is nothing a request to show it could
  // create.
  EXPECT_FALSE(ViewController::GetPrefabMapViewName(ViewIdentifier::Announcement_View).has_value());
  // The popups already open are counted, so the check compares before and after instead of
  // assuming there were none.
  const size_t popups = ViewController::GetAllPopupView().size();
  lobby->announcementButton->clicked.Raise();
  // A fixed wait, since the expected outcome is that nothing appears and there is no event to step
  // towards.
  StepSeconds(2);
  EXPECT_EQ(ViewController::GetAllPopupView().size(), popups);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::Announcement_View));
  lobby->giftButton->clicked.Raise();
  EXPECT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::Mail_View); }));
}

TEST_F(LegacyScreensTest, TheLobbyTilesStartTheirNamesAStepRightOfTheirGlyphs) {
  ASSERT_TRUE(SignInDevice());
  Lobby_View* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  for (ButtonEx* tile :
       {lobby->teamButton.Get(), lobby->shopButton.Get(), lobby->inventoryButton.Get(), lobby->giftButton.Get(),
        lobby->announcementButton.Get(), lobby->dailyRewardButton.Get(), lobby->menuButton.Get()}) {
    engine::Node* word = tile->GetNode()->Find("Word");
    ASSERT_NE(word, nullptr) << tile->GetNode()->Name();
    auto* label = word->GetComponent<engine::ui::Label>();
    EXPECT_FALSE(label->Text().empty()) << tile->GetNode()->Name();
    EXPECT_EQ(label->align, engine::TextAlign::Left) << tile->GetNode()->Name();
    const engine::ui::UiRect box = OnScreen(tile->GetNode());
    // Takes the tile as 360 units wide to get the screen size of one unit. A tile drawn 180 across
    // gives 0.5, so a gap of 10 on the screen is the 20 units expected below.
    const float unit = box.size.x / 360;
    const engine::ui::UiRect glyph = OnScreen(tile->GetNode()->Find("Glyph"));
    EXPECT_NEAR((OnScreen(word).min.x - glyph.Max().x) / unit, 20, 1) << tile->GetNode()->Name();
    // The width the text would like must fit the width its box has, with one unit of slack; a
    // longer word would run out of its box.
    EXPECT_LE(engine::ui::LayoutSizesOf(word, 0).preferred.x,
              word->GetComponent<engine::ui::RectTransform>()->Size().x + 1)
        << tile->GetNode()->Name();
  }
}

TEST_F(LegacyScreensTest, MailsAreListedUnclaimedFirstAndTheFirstIsShown) {
  // The claimed mail is given first on purpose, so the expected order can only come from the
  // view's sorting.
  Mail_View* mail = OpenPopup<Mail_View>(ViewIdentifier::Mail_View,
                                         std::vector<MailData>{Mail(5, true), Mail(3, false), Mail(9, false)});
  ASSERT_NE(mail, nullptr);
  // Mail 5 is claimed and drops behind 3 and 9.
  EXPECT_EQ(Order(*mail), (std::vector<int>{3, 9, 5}));
  ASSERT_TRUE(mail->currentMail);
  EXPECT_EQ(mail->currentMail->id, 3);
  EXPECT_TRUE(mail->giftTitleObjs.begin()->second->isActivating);
  EXPECT_TRUE(mail->allClaimButton->GetNode()->ActiveSelf());
  // The list holds the ids of the unclaimed mails only, in the order of the rows.
  EXPECT_EQ(mail->GetUnreceivedIDList(), (std::vector<int>{3, 9}));

  // Touching the selected row does nothing; another row shows its mail.
  auto rows = mail->giftTitleObjs;
  rows.begin()->second->OnClick();
  EXPECT_EQ(mail->currentMail->id, 3);
  (*rows.Find(5))->OnClick();
  EXPECT_EQ(mail->currentMail->id, 5);
  // Mail 5 has already been claimed, so selecting it takes the claim button away.
  EXPECT_FALSE(mail->claimGiftButton->GetNode()->ActiveSelf());
  // Selecting one row has to release the other, so that a single row is marked.
  EXPECT_FALSE((*rows.Find(3))->isActivating);
  EXPECT_TRUE((*rows.Find(5))->isActivating);
}

TEST_F(LegacyScreensTest, AnEmptyMailboxHasNoRowsNoContentAndClosesAfterItsFrame) {
  Mail_View* mail = OpenPopup<Mail_View>(ViewIdentifier::Mail_View, std::vector<MailData>{});
  ASSERT_NE(mail, nullptr);
  // With no mails there is no first one to select, so the content area and the button to claim all
  // are hidden too.
  EXPECT_TRUE(mail->giftTitleObjs.empty());
  EXPECT_FALSE(mail->mailContentContainer->GetNode()->ActiveSelf());
  EXPECT_FALSE(mail->allClaimButton->GetNode()->ActiveSelf());
  mail->BackButtonClick();
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::Mail_View));
}

TEST_F(LegacyScreensTest, AClaimMarksTheMailResortsTheListAndOpensTheRewards) {
  ASSERT_TRUE(SignInDevice());
  // Kept before the claim, because the live profile is changed by it and would have nothing to be
  // compared with.
  const int crystalsBefore = legacy::FirstGenerationServices::Profile()->playerCrystal();
  Lobby_View* lobby = OpenLobby();
  ASSERT_NE(lobby, nullptr);
  lobby->giftButton->clicked.Raise();
  ASSERT_TRUE(StepUntil([] { return ViewController::GetPopupView<Mail_View>(ViewIdentifier::Mail_View) != nullptr; }));
  StepSeconds(1);
  Mail_View* mail = ViewController::GetPopupView<Mail_View>(ViewIdentifier::Mail_View);
  // At least two mails are needed: with a single one, the claimed mail would be both first and
  // last and the order would prove nothing.
  ASSERT_GE(mail->mailList.size(), 2u);
  // The id is copied, since the claim sorts the list again and the current mail may not stay the
  // same.
  const int first = mail->currentMail->id;
  mail->claimGiftButton->clicked.Raise();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::Reward_Popup); }));
  StepSeconds(0.5);
  // The claimed mail moves behind the unclaimed ones and its rewards show in the popup.
  EXPECT_NE(Order(*mail).front(), first);
  // If the list was 1, 2 and mail 1 is claimed, it becomes 2, 1.
  EXPECT_EQ(Order(*mail).back(), first);
  EXPECT_TRUE(mail->mailDatas.Find(first)->isReceived);
  auto* popup = ViewController::GetPopupView<legacy::RewardPopup>(ViewIdentifier::Reward_Popup);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->rewards().empty());
  EXPECT_EQ(popup->rewardItemsParent->Children().size(), popup->rewards().size());
  EXPECT_GT(legacy::FirstGenerationServices::Profile()->playerCrystal(), crystalsBefore);
  // What the claim paid is in the profile as the server now keeps it: its items as well as its currencies.
  Answer info;
  // Asks the server for the player afresh, so the comparison rests on what it stored and not on
  // what the claim's answer said.
  legacy::AWSLambdaManager::instance->GetPlayerInfo(Into(info));
  ASSERT_TRUE(StepUntil([&] { return info.came; }));
  legacy::PlayerProfile kept;
  // Read into a profile of its own, which leaves the live one untouched for the comparison.
  legacy::FirstGenerationServices::ReadProfile(kept, legacy::JsonNode{info.node});
  const legacy::PlayerProfile& live = *legacy::FirstGenerationServices::Profile();
  EXPECT_EQ(live.playerCrystal(), kept.playerCrystal());
  EXPECT_EQ(live.playerCoin(), kept.playerCoin());
  // Goes through the items the server holds and expects the same count of each in the live
  // profile.
  for (const auto& [id, count] : kept.itemDict()) EXPECT_EQ(live.GetItemQuantity(id), count) << "item " << id;
  popup->confirmBtn->clicked.Raise();
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::Reward_Popup));
}

TEST(MailDateTest, TheSendDateIsTheDevicesLocalTime) {
  // The override applies beyond this test, so the last line of the test passes an empty value to
  // end it.
  engine::TimeZone::OverrideDevice(engine::TimeZone::Utc());
  EXPECT_EQ(Mail_View::SendDateText(0), "1970-01-01 00:00");
  engine::TimeZone::OverrideDevice(engine::TimeZone::Gmt8());
  // This moment is 22:13:20 on 14 November in UTC. Eight hours more cross midnight to 06:13 on the
  // 15th, and the seconds are dropped.
  EXPECT_EQ(Mail_View::SendDateText(1700000000), "2023-11-15 06:13");
  engine::TimeZone::OverrideDevice(std::nullopt);
}

TEST_F(LegacyScreensTest, TheIconShowsTheQuantityTheReceivedMarkAndInfoOnlyForItsKinds) {
  auto made = engine::Template::Find("views/legacy/RewardItemIconObj");
  ASSERT_TRUE(made);
  auto* icon = made->Instantiate(root)->GetComponent<legacy::RewardItemIconObj>();
  ASSERT_NE(icon, nullptr);
  // Received, but not asked to show it: neither the mark nor the tint may appear, and a quantity
  // of 0 leaves the label empty.
  icon->Setup(PC::ItemType::Coin, 0, true, 0, false, true, true, true);
  EXPECT_EQ(icon->quantityText->Text(), "");
  EXPECT_FALSE(icon->isReceivedText->ActiveSelf());
  EXPECT_EQ(icon->iconImg->color, engine::Color(1, 1, 1, 1));
  EXPECT_FALSE(icon->HasInfoAction());
  icon->Setup(PC::ItemType::Material, 3, true, 12, true, true, true, true);
  EXPECT_EQ(icon->quantityText->Text(), "X12");
  EXPECT_TRUE(icon->isReceivedText->ActiveSelf());
  // The tint halves the three colours and leaves the alpha at 1, so the picture darkens without
  // turning transparent.
  EXPECT_EQ(icon->iconImg->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_TRUE(icon->HasInfoAction());
  // A currency number is filled up with zeros to five digits, so 5 becomes "CUR00005". The item's
  // six digits simply follow their letter.
  EXPECT_EQ(legacy::CurrentItemId(PC::ItemType::Currency, 5), "CUR00005");
  EXPECT_EQ(legacy::CurrentItemId(PC::ItemType::Item, 100001), "I100001");
}

}  // namespace
}  // namespace legacytest
