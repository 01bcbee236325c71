// The first-generation login rewards: the seven-day popup over a bonus reply, its claim and its closing,
// and the daily strip's tiles.
#include "LegacyHarness.h"
#include "app/ui/GameBase.h"
#include "legacy/screens/events/LoginRewardViews.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/lobby/Lobby_View.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "screens/ScreenArt.h"
#include "views/popups/PopupAnimatorController.h"
#include "views/widgets/ButtonEx.h"

namespace legacytest {
namespace {

using legacy::SevenDailyLogin_View;
using State = legacy::DailyReward_View::DailyRewardState;
using DayMap = std::map<int, std::vector<RewardData>>;

// A bonus reply of a week whose day 2 has two rewards, with `counted` days counted so far.
std::vector<std::any> Week(size_t counted, bool todayPending) {
  engine::Json reply = {{"bonusLoginData", {{"rewards", engine::Json::object()}}},
                        {"receivedBonusData", engine::Json::array()}};
  for (int day = 1; day <= 7; ++day) {
    engine::Json lines = engine::Json::array({{{"itemID", 0}, {"itemType", 2}, {"quantity", 1000 * day}}});
    if (day == 2) lines.push_back({{"itemID", 0}, {"itemType", 1}, {"quantity", 50}});
    reply["bonusLoginData"]["rewards"][std::to_string(day)] = {{"reward", lines}};
  }
  for (size_t day = 1; day <= counted; ++day) reply["receivedBonusData"].push_back("2026-12-2" + std::to_string(day));
  if (todayPending)
    reply["todayClaimBonusData"] = {
        {"reward", engine::Json::array({{{"itemID", 0}, {"itemType", 2}, {"quantity", 1000 * counted}}})}};
  return legacy::ReadSevenDayLoginData(legacy::JsonNode{reply});
}

class LoginRewardsTest : public LegacyTest {
 protected:
  SevenDailyLogin_View* Open(const std::vector<std::any>& data) {
    return OpenPopup<SevenDailyLogin_View>(ViewIdentifier::SevenDailyLogin_View, data);
  }
  // A tile's state as it shows: lit today's, ticked once claimed, dark otherwise.
  static State StateOf(const legacy::SevenLogin_Daily_Obj& tile) {
    if (tile.canGetBg->GetNode()->ActiveSelf()) return State::Today;
    return tile.tickIconImg->GetNode()->ActiveSelf() ? State::Claimed : State::NotAvailable;
  }
  static std::vector<State> States(SevenDailyLogin_View* view) {
    std::vector<State> states;
    for (const auto& tile : view->daily_Objs) states.push_back(StateOf(*tile));
    return states;
  }
  static SevenDailyLogin_View* Shown() {
    return ViewController::GetPopupView<SevenDailyLogin_View>(ViewIdentifier::SevenDailyLogin_View);
  }
};

TEST_F(LoginRewardsTest, TheReplyGivesEachDaysRewardsTodaysAndTheDaysCounted) {
  const auto data = Week(3, true);
  ASSERT_EQ(data.size(), 3u);
  const auto& days = std::any_cast<const DayMap&>(data[0]);
  ASSERT_EQ(days.size(), 7u);
  EXPECT_EQ(days.at(2).size(), 2u);
  EXPECT_EQ(days.at(5).front().quantity, 5000);
  const auto* today = std::any_cast<std::vector<RewardData>>(&data[1]);
  ASSERT_NE(today, nullptr);
  EXPECT_EQ(today->front().quantity, 3000);
  EXPECT_EQ(std::any_cast<const std::vector<std::string>&>(data[2]).size(), 3u);
  EXPECT_FALSE(Week(3, false)[1].has_value());
}

TEST_F(LoginRewardsTest, WithTodayPendingTheEarlierDaysAreClaimedTodayIsLitAndBackWaits) {
  SevenDailyLogin_View* view = Open(Week(3, true));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(States(view), (std::vector<State>{State::Claimed, State::Claimed, State::Today, State::NotAvailable,
                                              State::NotAvailable, State::NotAvailable, State::NotAvailable}));
  EXPECT_TRUE(view->pressTxt->ActiveSelf());
  EXPECT_EQ(view->todayRewardObj.Get(), view->daily_Objs[2].Get());
  EXPECT_TRUE(view->daily_Objs[2]->canGetBg->GetNode()->ActiveSelf());
  EXPECT_TRUE(view->daily_Objs[0]->tickIconImg->GetNode()->ActiveSelf());
  for (const auto& object : view->daily_Objs[0]->blackenObjs)
    EXPECT_EQ(object->GetComponent<engine::ui::Graphic>()->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(view->daily_Objs[2]->blackenObjs.front()->GetComponent<engine::ui::Graphic>()->color,
            engine::Color(1, 1, 1, 1));
  // Two rewards show the box; one shows its own item and amount.
  EXPECT_EQ(view->daily_Objs[1]->rewardItemIconObj->itemType, PlayfabConstants::ItemType::Box);
  EXPECT_EQ(view->daily_Objs[3]->rewardItemIconObj->quantityText->Text(), "X4000");
  view->BackButtonClick();
  StepSeconds(1);
  EXPECT_EQ(Shown(), view);

  // The touch takes today's rewards into the reward popup; once that is closed, the next touch closes the week.
  view->touchPanel->Press();
  StepSeconds(1);
  auto* rewards = ViewController::GetPopupView<legacy::RewardPopup>(ViewIdentifier::Reward_Popup);
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->rewards().size(), 1u);
  EXPECT_EQ(StateOf(*view->daily_Objs[2]), State::Claimed);
  EXPECT_FALSE(view->pressTxt->ActiveSelf());
  EXPECT_FALSE(view->isClaimed);
  rewards->confirmBtn->Press();
  StepSeconds(1.5);
  EXPECT_TRUE(view->isClaimed);
  view->touchPanel->Press();
  StepSeconds(1.5);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(LoginRewardsTest, WithNothingPendingTheCountedDaysAreClaimedAndATouchCloses) {
  SevenDailyLogin_View* view = Open(Week(3, false));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(States(view), (std::vector<State>{State::Claimed, State::Claimed, State::Claimed, State::NotAvailable,
                                              State::NotAvailable, State::NotAvailable, State::NotAvailable}));
  EXPECT_FALSE(view->pressTxt->ActiveSelf());
  EXPECT_FALSE(view->todayRewardObj);
  view->touchPanel->Press();
  StepSeconds(1.5);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(ViewController::GetPopupView<legacy::RewardPopup>(ViewIdentifier::Reward_Popup), nullptr);
}

TEST_F(LoginRewardsTest, TheDailyStripNumbersItsDaysAndOpensAtTheLastClaimed) {
  EXPECT_EQ(legacy::DailyReward_Daily_Obj::DayText(7), "07");
  EXPECT_EQ(legacy::DailyReward_Daily_Obj::DayText(12), "12");
  std::vector<legacy::DailyRewardData> days(10);
  for (int k = 0; k < 10; ++k) {
    days[k].day = k + 1;
    RewardData coins;
    coins.itemType = PlayfabConstants::ItemType::Coin;
    coins.quantity = 100 * (k + 1);
    days[k].rewards = {coins};
    if (k < 4) days[k].date = "2026-12-2" + std::to_string(k);
  }
  EXPECT_FLOAT_EQ(legacy::DailyReward_View::OpeningScroll(days), 0.3f);
  EXPECT_FLOAT_EQ(legacy::DailyReward_View::OpeningScroll({}), 0);
  days[3].isToday = true;
  // The game root's canvas measures the strip, not the popup's own rectangle: here the two differ.
  engine::Node* gameRoot = scene->AddRoot("GameRoot");
  auto* rootRect = gameRoot->AddComponent<engine::ui::RectTransform>();
  rootRect->SetWidth(engine::ui::RectOf(root)->Size().x + 400);
  auto* base = gameRoot->AddComponent<Game::GameBase_Project>();
  base->rootCanvas = engine::Ref<engine::ui::Canvas>(gameRoot->AddComponent<engine::ui::Canvas>());
  auto* view = OpenPopup<legacy::DailyReward_View>(ViewIdentifier::DailyReward_View,
                                                   std::vector<std::any>{std::any(days), std::any(true)});
  ASSERT_NE(view, nullptr);
  std::vector<legacy::DailyReward_Daily_Obj*> tiles;
  for (const auto& child : view->rewardObjsContainer->Children())
    tiles.push_back(child->GetComponent<legacy::DailyReward_Daily_Obj>());
  ASSERT_EQ(tiles.size(), 10u);
  // The strip reaches from its place in the window to the right edge of the screen: half the root canvas's width
  // less its own (negative) place, not half the root's width.
  auto* strip = engine::ui::RectOf(view->rewardT.Get());
  strip->Sync();
  const float rootWidth = rootRect->Size().x;
  ASSERT_GT(rootWidth - engine::ui::RectOf(view->GetNode())->Size().x, 100);
  ASSERT_LT(view->rewardT->localPosition.x, -100);
  EXPECT_NEAR(strip->Size().x, rootWidth / 2 - view->rewardT->localPosition.x, 0.5f);
  EXPECT_EQ(view->todayRewardObj.Get(), tiles[3]);
  EXPECT_TRUE(tiles[3]->todayBar->GetNode()->ActiveSelf());
  EXPECT_TRUE(tiles[0]->claimedBar->GetNode()->ActiveSelf());
  EXPECT_FALSE(tiles[5]->tickIconImg->GetNode()->ActiveSelf());
  EXPECT_EQ(tiles[0]->dayText->Text(), "01");
  EXPECT_EQ(tiles[1]->rewardQuantityText->Text(), "X200");
  EXPECT_NEAR(tiles[1]->blackBg->color.a, 0.8f, 0.001);
  EXPECT_NEAR(tiles[0]->blackBg->color.a, 0.5f, 0.001);
  EXPECT_TRUE(view->touchPanel->GetNode()->ActiveSelf());
  bool claimed = false;
  tiles[3]->ClaimDay([&claimed] { claimed = true; });
  StepSeconds(1);
  EXPECT_TRUE(claimed);
  EXPECT_TRUE(tiles[3]->claimedBar->GetNode()->ActiveSelf());
}

// The daily popup rests hidden until its popup animator plays the show forward; back plays it backwards, and the
// popup closes only as the animation reaches its start.
TEST_F(LoginRewardsTest, TheDailyPopupShowsAndHidesThroughItsPopupAnimator) {
  std::vector<legacy::DailyRewardData> days(3);
  for (int k = 0; k < 3; ++k) days[k].day = k + 1;
  auto* view = OpenPopup<legacy::DailyReward_View>(ViewIdentifier::DailyReward_View,
                                                   std::vector<std::any>{std::any(days), std::any(false)});
  ASSERT_NE(view, nullptr);
  auto* popupAnimator = view->GetComponent<PopupAnimatorController>();
  auto* group = view->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(popupAnimator, nullptr);
  ASSERT_NE(group, nullptr);
  StepSeconds(0.5);
  EXPECT_EQ(popupAnimator->animDirection, 1);
  EXPECT_FALSE(popupAnimator->isShowing);
  EXPECT_FLOAT_EQ(group->alpha, 1);

  view->BackButtonClick();
  EXPECT_EQ(popupAnimator->animDirection, -1);
  StepSeconds(0.1);
  const auto* open = ViewController::GetPopupView<legacy::DailyReward_View>(ViewIdentifier::DailyReward_View);
  ASSERT_EQ(open, view);
  EXPECT_LT(group->alpha, 1);
  EXPECT_GT(group->alpha, 0);
  StepSeconds(0.5);
  EXPECT_EQ(ViewController::GetPopupView<legacy::DailyReward_View>(ViewIdentifier::DailyReward_View), nullptr);
}

// The services pay today's rewards when the lobby's button asks for the week: the reply's wallet replaces the
// profile's crystals and coins, which would otherwise stay as they were until the next sign-in.
TEST_F(LoginRewardsTest, TheLobbysBonusButtonLeavesTheProfileWithTheServicesWallet) {
  ASSERT_TRUE(SignInDevice());
  legacy::PlayerProfile* profile = legacy::FirstGenerationServices::Profile();
  ASSERT_NE(profile, nullptr);
  profile->SetCrystal(-1);
  profile->SetCoin(-1);
  auto* lobby = OpenStatic<legacy::Lobby_View>(ViewIdentifier::Lobby_View);
  ASSERT_NE(lobby, nullptr);
  lobby->dailyRewardButton->clicked.Raise();
  ASSERT_TRUE(StepUntil([] { return Shown() != nullptr; }));
  std::optional<engine::Json> wallet;
  legacy::AWSLambdaManager::instance->GetPlayerInfo([&wallet](bool success, const legacy::JsonNode& reply) {
    if (success) wallet = reply.value;
  });
  ASSERT_TRUE(StepUntil([&wallet] { return wallet.has_value(); }));
  EXPECT_EQ(profile->playerCrystal(), (*wallet)["playerCrystal"].get<int>());
  EXPECT_EQ(profile->playerCoin(), (*wallet)["playerCoin"].get<int>());
  EXPECT_GE(profile->playerCoin(), 0);
}

// The daily strip over the local services' week: each day's line comes in the first generation's own kinds,
// and each tile draws that day's icon: the older atlas's coin and items, the current icon of what the first
// generation names none for (echoes, crystals, a character).
TEST_F(LoginRewardsTest, TheDailyStripDrawsEachDaysOwnIconFromTheBonusReply) {
  ASSERT_TRUE(SignInDevice());
  ASSERT_NE(GameAssetManager::instance.Get(), nullptr);
  std::optional<DayMap> week;
  legacy::AWSLambdaManager::instance->GetBonusLoginData([&week](bool success, const legacy::JsonNode& reply) {
    if (success) week = std::any_cast<DayMap>(legacy::ReadSevenDayLoginData(reply).at(0));
  });
  StepUntil([&week] { return week.has_value(); });
  ASSERT_TRUE(week);
  ASSERT_EQ(week->size(), 7u);

  using Type = PlayfabConstants::ItemType;
  struct Day {
    Type type;
    int itemID;
    const char* olderIcon;  // the older atlas's name, or none
    const char* currentId;  // else the current icon of this id
  };
  const Day expected[] = {
      {Type::Currency, 5, nullptr, "CUR00005"},        {Type::Coin, 0, "ItemIcon_money", nullptr},
      {Type::UpgradeItem, 1, "I000001", nullptr},      {Type::Currency, 5, nullptr, "CUR00005"},
      {Type::UpgradeItem, 100003, "I100003", nullptr}, {Type::Crystal, 0, nullptr, "CUR00003"},
      {Type::Character, 63, nullptr, "Char_63"},
  };
  std::vector<legacy::DailyRewardData> days;
  for (const auto& [day, rewards] : *week) {
    legacy::DailyRewardData entry;
    entry.day = day;
    entry.rewards = rewards;
    days.push_back(entry);
  }
  auto* view = OpenPopup<legacy::DailyReward_View>(ViewIdentifier::DailyReward_View,
                                                   std::vector<std::any>{std::any(days), std::any(false)});
  ASSERT_NE(view, nullptr);
  const auto& children = view->rewardObjsContainer->Children();
  ASSERT_EQ(children.size(), 7u);
  for (size_t k = 0; k < 7; ++k) {
    SCOPED_TRACE("day " + std::to_string(k + 1));
    const Day& want = expected[k];
    ASSERT_EQ(days[k].rewards.size(), 1u);
    EXPECT_EQ(days[k].rewards[0].itemType, want.type);
    EXPECT_EQ(days[k].rewards[0].itemID, want.itemID);
    engine::ui::Image* icon = children[k]->GetComponent<legacy::DailyReward_Daily_Obj>()->rewardIcon.Get();
    if (want.olderIcon) {
      const auto older = GameAssetManager::instance->GetItemIconSpriteByName(want.olderIcon);
      ASSERT_TRUE(older && *older);
      const engine::Sprite& drawn = icon->GetSprite();
      EXPECT_EQ(drawn.texture, older->texture);
      EXPECT_EQ(drawn.pixels.x, older->pixels.x);
      EXPECT_EQ(drawn.pixels.y, older->pixels.y);
    } else {
      EXPECT_EQ(icon->sprite, ScreenArt::IconByItemType(want.currentId, legacy::CurrentType(want.type)));
      if (want.type != Type::Crystal) EXPECT_NE(icon->sprite, "art/kit/crystal");
    }
  }
}

class LoginRewardsPicture : public LegacyPicture {};

TEST_P(LoginRewardsPicture, Drawn) {
  ASSERT_NE(OpenPopup<SevenDailyLogin_View>(ViewIdentifier::SevenDailyLogin_View, Week(3, true)), nullptr);
  StepSeconds(0.5);
  Save("legacy-login-week-" + Shape());
}

LEGACY_PICTURE_SHAPES(LoginRewardsPicture);

}  // namespace
}  // namespace legacytest
