// The first-generation growth popups: adding experience counts the chosen upgrade items' experience and coins,
// limits each item to what the remaining experience needs and enables confirm only when it can be paid; the
// level-up popup closes or fades in the view below it; the limit break and card level views show their numbers.
#include "LegacyHarness.h"
#include "core/character/CharacterData.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/ItemData.h"
#include "legacy/screens/character/CharacterGrowthViews.h"
#include "legacy/screens/character/CharacterPageSkill.h"
#include "legacy/screens/items/ItemQuantityIcon.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/character/CharacterUtils.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace legacytest {
namespace {

using legacy::CharacterAddExp_View;
using PC = PlayfabConstants;

// Runs the views over a small item table of the test's own, so every expected number can be worked
// by hand. The table belongs to a singleton that outlives the test, so it is copied aside before
// it is cleared and put back afterwards.
class GrowthViewsTest : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be asked
    // for here before anything is built on it.
    if (HasFatalFailure()) return;
    PlaceWithoutSession();
    auto& table = legacy::GameDataManager::instance().itemDataDict;
    // The copy shares ownership of the items, so clearing the table on the next line does not
    // destroy them and the restore brings back the same objects.
    saved = table;
    table.clear();
    // Item 11 gives 100 experience for 50 coins, item 12 gives 1000 for 400. Their type, 3, is the
    // one the add-experience view lists.
    for (const auto& [id, exp, cost] : std::vector<std::tuple<int, int, int>>{{11, 100, 50}, {12, 1000, 400}}) {
      const engine::Json json = {{"id", id}, {"type", 3}, {"exp", exp}, {"coinCost", cost}};
      table[id] = std::make_shared<legacy::ItemData>(legacy::JsonNode{json});
    }
    // An item of another type, without experience or cost: the view must leave it out, which is
    // why the first test expects two icons from a table of three.
    const engine::Json material = {{"id", 13}, {"type", 4}};
    table[13] = std::make_shared<legacy::ItemData>(legacy::JsonNode{material});
    // The amounts make coins run out before items: thirty of item 11 would cost 1500 and five of
    // item 12 would cost 2000, against 1000 held.
    profile()->SetItemQuantity(11, 30);
    profile()->SetItemQuantity(12, 5);
    profile()->SetCoin(1000);
  }
  void TearDown() override {
    legacy::GameDataManager::instance().itemDataDict = saved;
    LegacyTest::TearDown();
  }
  legacy::PlayerProfile* profile() { return GameSaveManager::instance->playerProfile.get(); }
  // Opens on the first character of the player's map; a test that needs that character's values
  // takes begin() again.
  CharacterAddExp_View* Open() {
    return OpenPopup<CharacterAddExp_View>(ViewIdentifier::CharacterAddExp_View,
                                           ViewData(Player().Characters().begin()->second));
  }
  // The view's map is keyed by the item object, not its id, so the icon is found by a walk. An id
  // the view does not list, such as 13, gives null, and the tests use the result unchecked.
  legacy::ItemQuantityIcon* Icon(CharacterAddExp_View* view, int id) {
    for (auto& [item, icon] : view->itemIconDict) {
      if (item->id() == id) return icon.Get();
    }
    return nullptr;
  }
  engine::OrderedMap<int, std::shared_ptr<legacy::ItemData>> saved;
};

// The rule needs no view or player, so it runs without the fixture. With 1001 remaining and 100 an
// item, ten items leave 1 over and the answer is 11; nothing remaining, or less than nothing,
// gives 0 and not a negative count.
TEST(GrowthRules, TheUsefulMaximumIsTheRemainingExperienceRoundedUpInItems) {
  struct Case {
    int remaining, exp, most;
  };
  for (const Case& c : {Case{1000, 100, 10}, Case{1001, 100, 11}, Case{0, 100, 0}, Case{-5, 100, 0}, Case{50, 100, 1}})
    EXPECT_EQ(CharacterAddExp_View::UsefulMaximum(c.remaining, c.exp), c.most) << c.remaining << "/" << c.exp;
}

// The totals, texts and button are read straight after each SetQuantity with no time stepped, so
// the view has to recompute them within the call.
TEST_F(GrowthViewsTest, TheChoiceCountsExperienceAndCoinsAndConfirmNeedsBothExperienceAndTheCoins) {
  CharacterAddExp_View* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->itemIconDict.size(), 2u);  // the upgrade items only
  for (auto& [item, icon] : view->itemIconDict)
    EXPECT_EQ(icon->GetNode()->Parent(), view->scrollRect->content->GetNode()) << "item " << item->id();
  EXPECT_FALSE(view->confirmButton->interactable);
  legacy::ItemQuantityIcon* small = Icon(view, 11);
  legacy::ItemQuantityIcon* large = Icon(view, 12);
  // 4 x 100 = 400 experience for 4 x 50 = 200 coins.
  small->SetQuantity(4);
  EXPECT_EQ(view->extraExp(), 400);
  EXPECT_EQ(view->coinCost(), 200);
  EXPECT_EQ(view->extraExpText->Text(), "+ 400");
  EXPECT_TRUE(view->confirmButton->interactable);
  large->SetQuantity(2);  // 200 + 800 = 1000 coins: exactly what is held
  EXPECT_EQ(view->coinCost(), 1000);
  EXPECT_TRUE(view->confirmButton->interactable);
  // The green channel tells the cost's two colours apart: 1 while the coins suffice, 0 when they
  // do not.
  EXPECT_EQ(view->coinCostText->color.g, 1);
  small->SetQuantity(5);  // one more: too dear
  // 5 x 50 + 2 x 400 = 1050 coins against 1000 held. The experience is still there, so it is the
  // price alone that disables the button.
  EXPECT_FALSE(view->confirmButton->interactable);
  EXPECT_EQ(view->coinCostText->color.g, 0);
  small->SetQuantity(4);
  EXPECT_TRUE(view->confirmButton->interactable);
  // The choice as item id to quantity.
  EXPECT_EQ(view->AddExp(), (engine::OrderedMap<int, int>{{11, 4}, {12, 2}}));

  // Nothing chosen costs nothing and so could be paid, yet confirm must be off: it needs some
  // experience as well as enough coins.
  view->Reset();
  EXPECT_EQ(view->extraExp(), 0);
  EXPECT_EQ(small->quantity(), 0);
  EXPECT_FALSE(view->confirmButton->interactable);
}

TEST_F(GrowthViewsTest, NearTheCapEachItemIsLimitedToWhatTheRestNeeds) {
  CharacterAddExp_View* view = Open();
  ASSERT_NE(view, nullptr);
  const int start = Player().Characters().begin()->second->exp;
  // Moves the view's cap to 250 above what the character has. Reset follows so that the icons'
  // limits are worked out from the new value: 250 / 100 rounds up to 3, 250 / 1000 rounds up to 1.
  view->_currentTotalExp = start + 250;
  view->Reset();
  EXPECT_EQ(Icon(view, 11)->AmountMax(), 3);
  EXPECT_EQ(Icon(view, 12)->AmountMax(), 1);
  // One large item overshoots the 250 by 750. The other item's limit falls to 0, while the large
  // one keeps the quantity already chosen although no more of it is of use.
  Icon(view, 12)->SetQuantity(1);  // past the cap: every increase stops
  EXPECT_FALSE(Icon(view, 11)->IncreaseButton->interactable);
  EXPECT_FALSE(Icon(view, 12)->IncreaseButton->interactable);
  EXPECT_EQ(Icon(view, 11)->AmountMax(), 0);
  EXPECT_EQ(Icon(view, 12)->quantity(), 1);
}

TEST_F(GrowthViewsTest, TheLevelUpClosesTheViewBelowAtTheHighestLevelAndOtherwiseFadesItIn) {
  // The popup acts on the view beneath it when it closes, so that view has to be open first.
  ASSERT_NE(Open(), nullptr);
  // The data is the old level, the new level and the highest level, in that order. Here 5 is below
  // 9, so the view below must survive the close.
  auto* popup = OpenPopup<legacy::CharacterLevelUp_PopupView>(ViewIdentifier::CharacterLevelUp_PopupView,
                                                              ViewData(std::vector<int>{3, 5, 9}));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->oldLevelText->Text(), "3");
  EXPECT_EQ(popup->levelMaxText->Text(), "MAX 9");
  EXPECT_GT(popup->levelUpVfx->ParticleCount(), 0) << "the effect plays as the popup shows";
  // The back key leaves the popup open (the add-experience view's closes that view); a tap closes it.
  popup->OnBackButtonClick();
  // Long enough for the rolling number to arrive at the new level, and for a close to have shown
  // if the back key had started one.
  StepSeconds(2);
  EXPECT_EQ(popup->newLevelTextAnimation->numberText->Text(), "5");
  ASSERT_EQ(
      ViewController::GetPopupView<legacy::CharacterLevelUp_PopupView>(ViewIdentifier::CharacterLevelUp_PopupView),
      popup);
  ViewController::ClosePopupView(popup);
  StepSeconds(0.5);
  EXPECT_NE(ViewController::GetPopupView<CharacterAddExp_View>(ViewIdentifier::CharacterAddExp_View), nullptr);

  // Opens over the same add-experience view, still there from the first half. The new level 9
  // equals the highest, so closing the popup must take that view with it.
  auto* last = OpenPopup<legacy::CharacterLevelUp_PopupView>(ViewIdentifier::CharacterLevelUp_PopupView,
                                                             ViewData(std::vector<int>{8, 9, 9}));
  ASSERT_NE(last, nullptr);
  ViewController::ClosePopupView(last);
  StepSeconds(0.5);
  EXPECT_EQ(ViewController::GetPopupView<CharacterAddExp_View>(ViewIdentifier::CharacterAddExp_View), nullptr);
}

TEST_F(GrowthViewsTest, TheLimitBreakAndTheCardLevelShowTheirNumbers) {
  auto character = Player().Characters().begin()->second;
  auto record = client->StaticDataPool().StaticCharacters().Find(character->characterId);
  ASSERT_TRUE(record);
  // The model joins the static record with the player's character. GetLevelMax(false) gives the
  // present highest level and GetLevelMax(true) the one after the break.
  auto model = std::make_shared<Data::CharacterData>(*record, character);
  auto* limit = OpenPopup<legacy::CharacterLimitBreak_View>(ViewIdentifier::CharacterLimitBreak_View, ViewData(model));
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(limit->levelMaxText->Text(), std::to_string(model->GetLevelMax(false)));
  EXPECT_EQ(limit->newLevelMaxText->Text(), std::to_string(model->GetLevelMax(true)));
  EXPECT_TRUE(limit->confirmButton->interactable);
  {
    // The buttons stand just under the two levels (a band of about 120 units lay between them).
    auto* button = engine::ui::RectOf(limit->confirmButton->GetNode());
    const auto buttonCorners = button->WorldCorners();
    // Corner 0 is at the bottom and corner 1 at the top, so this is the world length of one layout
    // unit. Dividing by it keeps the bounds below independent of how the canvas is scaled.
    const float unit = (buttonCorners[1].y - buttonCorners[0].y) / button->Size().y;
    const float levelsFoot = engine::ui::RectOf(limit->newLevelMaxText->GetNode())->WorldCorners()[0].y;
    EXPECT_GE((levelsFoot - buttonCorners[1].y) / unit, 24);
    EXPECT_LE((levelsFoot - buttonCorners[1].y) / unit, 72) << "a band between the levels and the buttons";
  }
  limit->CancelOnClick();
  StepSeconds(1);
  EXPECT_EQ(ViewController::GetPopupView<legacy::CharacterLimitBreak_View>(ViewIdentifier::CharacterLimitBreak_View),
            nullptr);

  // A level row of the Skill tab, its card and level.
  const auto skills = legacy::CharacterPageSkill::SkillsOf(*character);
  ASSERT_FALSE(skills.cards.empty());
  // The card view is handed a Ref to a level row and takes its card and level from there, so a
  // bare row is built by hand for card 0 at level 2.
  engine::Node* rowNode = root->AddChild("Row");
  auto* row = rowNode->AddComponent<legacy::CharacterPageCardSkillLvUpButton>();
  row->Setup(skills.cards[0], 2, false, {});
  auto* card = OpenPopup<legacy::CharacterCardLevelUp_View>(
      ViewIdentifier::CharacterCardLevelUp_View,
      ViewData(std::vector<std::any>{std::any(character),
                                     std::any(engine::Ref<legacy::CharacterPageCardSkillLvUpButton>(row))}));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->_skillNameText->Text(), skills.cards[0]->Name(0));
  EXPECT_EQ(card->_lvValueText->Text(), "2");
  EXPECT_EQ(card->_skillLvUpDescText->Text(), skills.cards[0]->GetLvDescription(2));
  // The window is as tall as the skill's words: the buttons stand just under them, however many lines they take
  // (a one-line skill stood over a band of 220 units).
  const auto gapUnderWords = [&] {
    // Time is stepped first so that the layout can follow the current text before it is measured.
    StepSeconds(0.2);
    auto* button = engine::ui::RectOf(card->confirmButton->GetNode());
    const auto buttonCorners = button->WorldCorners();
    const float unit = (buttonCorners[1].y - buttonCorners[0].y) / button->Size().y;
    engine::ui::Label* words = card->_skillLvUpDescText.Get();
    const float wordsTop = engine::ui::RectOf(words->GetNode())->WorldCorners()[1].y;
    // The foot of the words comes from their preferred height, as the label's own rectangle need
    // not end where the words do. With the top at 500, a preferred height of 60, a unit of 2 and
    // the button's top at 320, the words end at 380 and the gap is 60 / 2 = 30 units.
    return (wordsTop - words->PreferredHeight() * unit - buttonCorners[1].y) / unit;
  };
  EXPECT_GE(gapUnderWords(), 24);
  EXPECT_LE(gapUnderWords(), 72) << "a band between the skill's words and its buttons";
  std::string longWords;
  for (int i = 0; i < 6; ++i)
    longWords += "Strikes one enemy for a great deal of its attack, and again while it burns. ";
  // Written straight to the label, past the view's own set-up: the window must grow from the text
  // it holds, and the gap must stay within the same bounds as for the short text.
  card->_skillLvUpDescText->SetText(longWords);
  EXPECT_GE(gapUnderWords(), 24) << "six lines of words run into the buttons";
  EXPECT_LE(gapUnderWords(), 72);
}

// Confirming sends the growth to the local services with the game session, which grow the game's own record.
class GrowthConfirmTest : public LegacyTest {
 protected:
  legacy::PlayerProfile* profile() { return GameSaveManager::instance->playerProfile.get(); }
  // The character as the services keep it.
  Ulmar::Korvex::PlayfabPlayer::Character Stored(const std::string& characterId) {
    // Loads a fresh store, so the result is what the services saved and not the game's copy in
    // memory. An id that is not found gives a default character, so a comparison then fails
    // instead of crashing.
    Ulmar::Korvex::PlayfabPlayer::Character kept;
    server->database().Transaction([&] {
      Server::PlayerStore store(server->database(), Player().PlayerId());
      store.Load();
      for (const auto& character : *store.Player().character) {
        if (character->characterId == characterId) kept = *character;
      }
    });
    return kept;
  }
};

TEST_F(GrowthConfirmTest, ConfirmedExperienceIsPaidFromTheProfileGrowsTheCharacterAndOpensTheLevelUp) {
  ASSERT_TRUE(SignInDevice());
  auto character = Player().Characters().begin()->second;
  // Both copies are set to 0, the game's here and the services' below. The services grow their own
  // record, so a leftover there would be added to the result and break the exact sums checked
  // later.
  character->exp = 0;
  server->database().Transaction([&] {
    Server::PlayerStore store(server->database(), Player().PlayerId());
    store.Load();
    for (auto& kept : *store.Player().character) kept->exp = 0;
    // The change above is only to the loaded copy; without the save a later load would not see it.
    store.Save(Player().PlayerId());
  });
  auto* view = OpenPopup<CharacterAddExp_View>(ViewIdentifier::CharacterAddExp_View, ViewData(character));
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->itemIconDict.empty());
  // The first upgrade item the account holds enough of to pass level 1 (200 experience).
  std::shared_ptr<legacy::ItemData> item;
  legacy::ItemQuantityIcon* icon = nullptr;
  int count = 0;
  for (auto& [candidate, shown] : view->itemIconDict) {
    // Integer division rounds down, so adding one always lands strictly above 200: 100 experience
    // an item needs 3, 1000 needs 1. An item without experience gets 0, which skips it and avoids
    // dividing by zero.
    const int needed = candidate->exp() > 0 ? 200 / candidate->exp() + 1 : 0;
    if (!item && needed > 0 && profile()->GetItemQuantity(candidate->id()) >= needed) {
      item = candidate;
      icon = shown.Get();
      count = needed;
    }
  }
  ASSERT_TRUE(item && icon);
  // Taken before confirming, as the profile is changed by the reply.
  const int owned = profile()->GetItemQuantity(item->id()), coins = profile()->playerCoin();
  icon->SetQuantity(count);
  view->ConfirmOnClick();
  // The reply comes while time is stepped. The result of the wait is not checked here; if it runs
  // out, the comparison on the next line fails.
  StepUntil([&] { return character->exp != 0; });
  EXPECT_EQ(character->exp, count * item->exp());
  EXPECT_EQ(Stored(character->characterId).exp, count * item->exp());
  EXPECT_EQ(profile()->playerCoin(), coins - count * item->coinCost());
  EXPECT_EQ(profile()->GetItemQuantity(item->id()), owned - count);
  // The payment also clears the choice, so the same items are not left selected for a second
  // confirm.
  EXPECT_EQ(icon->quantity(), 0);
  EXPECT_EQ(view->currentExpText->Text(), std::to_string(count * item->exp()));
  // Level 1 to a higher one: the level-up popup shows both.
  StepSeconds(1);
  auto* popup =
      ViewController::GetPopupView<legacy::CharacterLevelUp_PopupView>(ViewIdentifier::CharacterLevelUp_PopupView);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_oldLevel, 1);
  // The expected level comes from the shared level rule, so it holds whichever upgrade item was
  // found above.
  EXPECT_EQ(popup->_newLevel, CharacterUtils::GetLvByExp(count * item->exp()));
}

// Three steps on one character: a break refused for lack of materials, the same break accepted,
// then a card raised by one level. Each changes the services' store directly and checks the game's
// record; the two that succeed check the stored one too.
TEST_F(GrowthConfirmTest, ALimitBreakAndACardLevelAreTakenFromTheReplyAndARefusalChangesNothing) {
  ASSERT_TRUE(SignInDevice());
  auto character = Player().Characters().begin()->second;
  const auto* record = client->StaticDataPool().StaticCharacters().Find(character->characterId);
  ASSERT_TRUE(record && *record);
  const int breaks = character->breakThroughLevel;
  // Without the table's materials the break is refused and nothing moves.
  auto model = std::make_shared<Data::CharacterData>(*record, character);
  auto* limit = OpenPopup<legacy::CharacterLimitBreak_View>(ViewIdentifier::CharacterLimitBreak_View, ViewData(model));
  ASSERT_NE(limit, nullptr);
  // Finds the static entry for the character's next break. It points into the record, and is null
  // when there is no further break, which the assertion after it catches.
  const auto* step = [&]() -> const Ulmar::Korvex::StaticData::CharacterStaticData::BreakThrough* {
    for (const auto& candidate : (*record)->breakThrough) {
      if (candidate.breakThroughLevel == breaks + 1) return &candidate;
    }
    return nullptr;
  }();
  ASSERT_NE(step, nullptr);
  server->database().Transaction([&] {
    Server::PlayerStore store(server->database(), Player().PlayerId());
    store.Load();
    // The inventory is optional in the stored player, so it is created before it is dereferenced.
    if (!store.Player().inventory) store.Player().inventory.emplace();
    auto& inventory = *store.Player().inventory;
    for (const auto& line : step->enchantment) {
      // Only the services' inventory is emptied of these items, so the refusal has to come from
      // their check.
      std::erase_if(inventory, [&](const auto& held) { return held->itemId == line.itemId; });
    }
    store.Save(Player().PlayerId());
  });
  limit->ConfirmOnClick();
  // A refusal leaves no new level to wait for, so the wait is for the button to be usable again,
  // with half a second more for a late change to show.
  StepUntil([&] { return limit->confirmButton->interactable; });
  StepSeconds(0.5);
  EXPECT_EQ(character->breakThroughLevel, breaks);
  // Closes whatever dialogs the refusal raised before the second try.
  for (CommonDialog* dialog : Dialogs()) dialog->Comfirnm_OnClick();
  // With them it goes through: the record and the stored one take the next level and the view closes.
  server->database().Transaction([&] {
    Server::PlayerStore store(server->database(), Player().PlayerId());
    store.Load();
    if (!store.Player().inventory) store.Player().inventory.emplace();
    for (const auto& line : step->enchantment) {
      auto held = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Inventory>();
      held->itemId = line.itemId;
      // Exactly the amount the break asks for, so this also checks that having just enough is
      // accepted.
      held->amount = line.value;
      store.Player().inventory->push_back(held);
    }
    store.Save(Player().PlayerId());
  });
  // Confirms on the same view as before: a refusal must leave it open and able to try again.
  limit->ConfirmOnClick();
  StepUntil([&] { return character->breakThroughLevel == breaks + 1; });
  EXPECT_EQ(Stored(character->characterId).breakThroughLevel, breaks + 1);
  StepSeconds(1);
  EXPECT_EQ(ViewController::GetPopupView<legacy::CharacterLimitBreak_View>(ViewIdentifier::CharacterLimitBreak_View),
            nullptr);

  // The first card's next level.
  const auto skills = legacy::CharacterPageSkill::SkillsOf(*character);
  ASSERT_FALSE(skills.cards.empty());
  const std::string skillId = skills.cards[0]->skillId;
  const int level = character->GetSkillLevel(skillId);
  server->database().Transaction([&] {
    Server::PlayerStore store(server->database(), Player().PlayerId());
    store.Load();
    if (!store.Player().inventory) store.Player().inventory.emplace();
    if (!store.Player().currency) store.Player().currency.emplace();
    for (const std::string& id : {PC::CurrencyId_CoinGold, PC::CurrencyId_FreeCrystal}) {
      auto currency = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Currency>();
      currency->currencyId = id;
      currency->amount = 10000000;
      // An existing entry is removed first, so each currency ends with one entry holding the
      // amount set here.
      std::erase_if(*store.Player().currency, [&](const auto& held) { return held->currencyId == id; });
      store.Player().currency->push_back(currency);
    }
    // Stocks the materials of every skill at every level, which spares finding the one requirement
    // the card needs. An item named by several requirements gets several entries of 1000.
    for (const auto& skill : (*record)->skill) {
      for (const auto& lv : skill.lvUpRequirement) {
        for (const auto& line : lv.enchantment) {
          // Requirement lines of other types are not inventory items and are skipped.
          if (line.itemType != PC::ItemType::Item) continue;
          auto held = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Inventory>();
          held->itemId = line.itemId;
          held->amount = 1000;
          store.Player().inventory->push_back(held);
        }
      }
    }
    store.Save(Player().PlayerId());
  });
  engine::Node* rowNode = root->AddChild("Row");
  auto* row = rowNode->AddComponent<legacy::CharacterPageCardSkillLvUpButton>();
  // The row carries the level to be bought, not the one held, so the cost below is asked for level
  // + 1 as well.
  row->Setup(skills.cards[0], level + 1, false, {});
  auto* card = OpenPopup<legacy::CharacterCardLevelUp_View>(
      ViewIdentifier::CharacterCardLevelUp_View,
      ViewData(std::vector<std::any>{std::any(character),
                                     std::any(engine::Ref<legacy::CharacterPageCardSkillLvUpButton>(row))}));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->_coinCostText->Text(),
            std::to_string(legacy::CharacterCardLevelUp_View::CoinCost(character->characterId, skillId, level + 1)));
  card->ConfirmOnClick();
  // The game's record changes only when the reply is in; the stored one is compared after that.
  StepUntil([&] { return character->GetSkillLevel(skillId) == level + 1; });
  EXPECT_EQ(Stored(character->characterId).GetSkillLevel(skillId), level + 1);
}

class GrowthPicture : public LegacyPicture {};

TEST_P(GrowthPicture, AddingExperience) {
  ASSERT_TRUE(SignInDevice());
  auto* view = OpenPopup<CharacterAddExp_View>(ViewIdentifier::CharacterAddExp_View,
                                               ViewData(Player().Characters().begin()->second));
  ASSERT_NE(view, nullptr);
  // Three of the first item, so that the picture shows a choice with its totals.
  if (!view->itemIconDict.empty()) view->itemIconDict.front().second->SetQuantity(3);
  StepSeconds(1);
  Save("legacy-add-exp-" + Shape());
  // The sparks burst as it shows; the new level has rolled to its number a second later.
  static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::CharacterLevelUp_PopupView,
                                                  ViewData(std::vector<int>{12, 14, 100})));
  // The result of showing the popup is dropped above, so its arrival is polled for before the
  // burst is timed.
  ASSERT_TRUE(StepUntil([] {
    return ViewController::GetPopupView<legacy::CharacterLevelUp_PopupView>(
               ViewIdentifier::CharacterLevelUp_PopupView) != nullptr;
  }));
  StepSeconds(0.3);
  Save("legacy-level-up-burst-" + Shape());
  // With the 0.3 s before the burst picture this makes two seconds, the same wait after which the
  // level-up test reads the final number.
  StepSeconds(1.7);
  Save("legacy-level-up-" + Shape());
}
LEGACY_PICTURE_SHAPES(GrowthPicture);

}  // namespace
}  // namespace legacytest
