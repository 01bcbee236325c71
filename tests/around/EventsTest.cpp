// The event catalog and the login bonus over the shipped schedule: which entries are listed and shown, the
// look of the seven days for the player's counters, a claim through the local services and the time left.
#include "screens/ScreensHarness.h"

#include "platform/skeleton/SkeletonGraphic.h"

#include "app/AppScreens.h"
#include "app/assets/AssetManager.h"
#include "app/services/Timing.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/storage/Files.h"
#include "platform/time/Clock.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/general/GeneralUtils.h"
#include "screens/equipment/mythos/MD_MythosCard.h"
#include "screens/events/EventCatalog_View_V2.h"
#include "screens/events/LoginReward.h"
#include "screens/gacha_shop/DrawMachineResult.h"
#include "screens/mail/RewardPopups.h"
#include "views/widgets/ButtonEx.h"

namespace screenstest {
namespace {

using State = LoginRewardController::ItemState;

class EventsTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    ScreensTest::SetUp();
    // The tab titles ship in the event catalog's language pack, which the start-up chain adds.
    auto pack = std::make_shared<engine::LanguageSource>("eventCatalog");
    pack->ImportCsv(
        engine::ReadFile(fs::path(KORVEX_SOURCE_DIR) / "content/languagepacks/I2EventCatalog.csv").value_or(""));
    engine::Localization::Main().AddSource(pack);
  }
  EventCatalog_View_V2* Open(ViewData data = {}) {
    return OpenStatic<EventCatalog_View_V2>(ViewIdentifier::EventCatalog_View_V2, std::move(data));
  }
  LoginRewardController* Bonus(EventCatalog_View_V2* page) {
    return page->currentEventObject ? page->currentEventObject->GetComponent<LoginRewardController>() : nullptr;
  }
};

TEST_F(EventsTest, ListsTheRunningEntriesAndShowsTheFirstLimitedOne) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->limitControllerDict.size(), 2u);
  EXPECT_EQ(page->normalControllerDict.size(), 1u);
  EXPECT_EQ(page->currentLimitSelectedItemId, "EC000004");
  EXPECT_TRUE(page->limitControllerDict.Find("EC000004")->Get()->IsSelected());
  EXPECT_EQ(page->limitControllerDict.Find("EC000004")->Get()->txtTitle->Text(), "Seven-day arrivals");
  ASSERT_NE(Bonus(page), nullptr);
  EXPECT_TRUE(page->tgLimit->IsOn());

  // The dungeon-run tab shows its panel; the tab already shown changes nothing.
  engine::Node* shown = page->currentEventObject.Get();
  page->limitControllerDict.Find("EC000004")->Get()->btnItem->Press();
  Step();
  EXPECT_EQ(page->currentEventObject.Get(), shown);
  page->limitControllerDict.Find("EC000005")->Get()->btnItem->Press();
  StepSeconds(0.2);
  auto* run = page->currentEventObject->GetComponent<EventCatalogAbyssRunController>();
  ASSERT_NE(run, nullptr);
  const auto& history = *Player().DungeonRunHistories().Find("D700001");
  EXPECT_EQ(run->txtCurrentProgress->Text(),
            std::to_string(history->currentStage) + "/" + std::to_string(history->dungeonRunStages.size()));
  Player().DungeonRunHistories() = {};
  (void)run->InitPanel("EC000005", "D700001");
  EXPECT_EQ(run->txtCurrentProgress->Text(), "1/50");  // no history: the first of fifty floors
  EXPECT_TRUE(page->limitControllerDict.Find("EC000005")->Get()->IsSelected());
  // The run's season ends days away: it counts down in days and hours.
  StepSeconds(1.5);
  const auto& timer = *run->eventCatalogTimer;
  EXPECT_EQ(timer.txtTimer->Text(), GeneralUtils::GetTimeDifferentInHHMMOrMMSSFormat(timer.curTime, timer.endTime));
  EXPECT_NE(timer.txtTimer->Text().find("d "), std::string::npos) << timer.txtTimer->Text();
  // An end two days away counts down.
  run->eventCatalogTimer->curTime = GeneralUtils::GetCurrentUnixTimestamp();
  run->eventCatalogTimer->SetupTimer(run->eventCatalogTimer->curTime + 2 * 86400 + 3600);
  StepSeconds(1.5);
  EXPECT_NE(run->eventCatalogTimer->txtTimer->Text().find("2d "), std::string::npos)
      << run->eventCatalogTimer->txtTimer->Text();
  EXPECT_FALSE(page->limitControllerDict.Find("EC000004")->Get()->IsSelected());
}

TEST_F(EventsTest, OpeningOnANormalEntryTurnsItsListOn) {
  auto* page = Open(std::string("EC000001"));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->tgNormal->IsOn());
  EXPECT_TRUE(page->goEventNormal->ActiveSelf());
  EXPECT_FALSE(page->goEventLimit->ActiveSelf());
  EXPECT_EQ(page->currentNormalSelectedItemId, "EC000001");
  EXPECT_EQ(page->currentLimitSelectedItemId, "EC000004");
  ASSERT_NE(Bonus(page), nullptr);
  EXPECT_EQ(Bonus(page)->loginRewardType, Ulmar::Korvex::PlayfabConstants::LoginBonusType::Month28);
  // The toggle that is on has the lit ground, the other the clear one.
  EXPECT_EQ(page->imgTgNormal->color, page->cTgOn);
  EXPECT_EQ(page->imgTgLimit->color, page->cTgOff);
  page->tgLimit->SetIsOn(true);
  Step();
  EXPECT_TRUE(page->goEventLimit->ActiveSelf());
  EXPECT_EQ(page->imgTgLimit->color, page->cTgOn);
  EXPECT_EQ(page->imgTgNormal->color, page->cTgOff);
}

// An id that no schedule list names opens the page with its lists but selects and shows nothing; one that is
// scheduled but not running now opens it as without an id.
TEST_F(EventsTest, AnUnknownTargetShowsNothing) {
  auto* page = Open(std::string("EC999999"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->limitControllerDict.size(), 2u);
  EXPECT_FALSE(page->currentEventObject);
  EXPECT_FALSE(page->limitControllerDict.Find("EC000004")->Get()->IsSelected());
  EXPECT_TRUE(page->tgLimit->IsOn());
}

// A catalog id in both lists: each list's tab shows its own entry's event.
TEST_F(EventsTest, ATabShowsItsOwnListsEntry) {
  auto& pool = client->StaticDataPool();
  auto twin = *pool.StaticEventCatalogNormals().Find("EC000001");
  twin.eventCatalogId = "EC000004";
  pool.StaticEventCatalogNormals().insert_or_assign("EC000004", twin);
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->normalControllerDict.contains("EC000004"));
  ASSERT_NE(Bonus(page), nullptr);
  EXPECT_EQ(Bonus(page)->loginRewardType, Ulmar::Korvex::PlayfabConstants::LoginBonusType::Week7);
  page->tgNormal->SetIsOn(true);
  Step();
  page->normalControllerDict.Find("EC000004")->Get()->btnItem->Press();
  StepSeconds(0.2);
  ASSERT_NE(Bonus(page), nullptr);
  EXPECT_EQ(Bonus(page)->loginRewardType, Ulmar::Korvex::PlayfabConstants::LoginBonusType::Month28);
}

// A banner or link that names a catalog entry opens the catalog on it; an entry that is not scheduled shows the
// coming-soon popup.
TEST_F(EventsTest, ARedirectOpensTheCatalogOnItsEntry) {
  AppScreens::Install();
  GeneralUtils::RedirectPage("EventCatalog", "EC999999", "");
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::ComingSoon_PopupView_V2); }));
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::EventCatalog_View_V2));
  ViewController::ClosePopupView(ViewIdentifier::ComingSoon_PopupView_V2);
  GeneralUtils::RedirectPage("EventCatalog", "EC000001", "");
  ASSERT_TRUE(StepUntil([] { return ViewController::IsStaticViewExist(ViewIdentifier::EventCatalog_View_V2); }));
  StepSeconds(0.8);
  auto* page = ViewController::GetStaticView<EventCatalog_View_V2>(ViewIdentifier::EventCatalog_View_V2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentNormalSelectedItemId, "EC000001");
  EXPECT_TRUE(page->tgNormal->IsOn());
}

// Which entries count as running: a login bonus from its show time to its hide date, both ends included; a
// dungeon run only with both dates; any other kind never.
TEST_F(EventsTest, AnEntryRunsInsideItsWindowEndsIncluded) {
  auto& pool = client->StaticDataPool();
  using Ops = Ulmar::Korvex::StaticData::OpsScheduleStaticData;
  Ops::LoginBonusSchedule bonus;
  bonus.showTime = 1000;
  bonus.hideDate = 2000;
  pool.StaticLoginBonusSchedules().insert_or_assign("LBTEST", bonus);
  Ops::DungeonRunSchedule open, noStart, noEnd;
  open.startDate = 1000;
  open.endDate = 2000;
  noStart.endDate = 2000;
  noEnd.startDate = 1000;
  pool.StaticDungeonRunSchedules().insert_or_assign("DRTEST", open);
  pool.StaticDungeonRunSchedules().insert_or_assign("DRNOSTART", noStart);
  pool.StaticDungeonRunSchedules().insert_or_assign("DRNOEND", noEnd);
  const auto entry = [](const char* type, const char* linked) {
    EventCatalog_View_V2::Schedule schedule;
    schedule.linkedEventType = type;
    schedule.linkedEventId = linked;
    return schedule;
  };
  struct Case {
    EventCatalog_View_V2::Schedule entry;
    int64_t now;
    bool valid;
  } cases[] = {
      {entry("LoginBonus", "LBTEST"), 999, false},
      {entry("LoginBonus", "LBTEST"), 1000, true},
      {entry("LoginBonus", "LBTEST"), 2000, true},
      {entry("LoginBonus", "LBTEST"), 2001, false},
      {entry("LoginBonus", "LBNONE"), 1500, false},
      {entry("Mission_DungeonRun", "DRTEST"), 1000, true},
      {entry("Mission_DungeonRun", "DRTEST"), 2000, true},
      {entry("Mission_DungeonRun", "DRTEST"), 2001, false},
      {entry("Mission_DungeonRun", "DRNOSTART"), 1500, false},
      {entry("Mission_DungeonRun", "DRNOEND"), 1500, false},
      {entry("Gacha", "LBTEST"), 1500, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EventCatalog_View_V2::CheckEventCatalogItemValid(c.entry, c.now), c.valid)
        << c.entry.linkedEventType << " " << c.entry.linkedEventId << " at " << c.now;
  }
}

TEST(LoginBonusDays, ClaimedThenClaimableThenWaiting) {
  const State C = State::Claimed, K = State::Claim, W = State::CheckInClaim;
  EXPECT_EQ(LoginRewardController::DayStates(3, 1), (std::vector<State>{C, C, C, K, W, W, W}));
  EXPECT_EQ(LoginRewardController::DayStates(6, 1), (std::vector<State>{C, C, C, C, C, C, K}));
  EXPECT_EQ(LoginRewardController::DayStates(7, 0), (std::vector<State>(7, C)));
  EXPECT_EQ(LoginRewardController::DayStates(0, 2), (std::vector<State>{K, K, W, W, W, W, W}));
}

TEST_F(EventsTest, AClaimShowsTheRewardAndRedrawsFromTheReply) {
  ASSERT_TRUE(Await(client->RefreshLoginBonus()));
  const auto* record = Player().LoginBonus().Find("LB00001");
  ASSERT_TRUE(record && *record);
  ASSERT_EQ((*record)->numOfClaimed, 0);
  ASSERT_EQ((*record)->numCanClaim, 1);
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  auto* bonus = Bonus(page);
  ASSERT_NE(bonus, nullptr);
  ASSERT_EQ(bonus->loginRewardItemControllers.size(), 6u);
  auto& first = bonus->loginRewardItemControllers[0];
  EXPECT_EQ(first->state, State::Claim);
  EXPECT_EQ(first->txtDayClaim->Text(), "01");
  EXPECT_EQ(bonus->loginRewardItemControllers[1]->state, State::CheckInClaim);
  EXPECT_FALSE(bonus->loginRewardItemControllers[1]->btnItem->interactable);
  EXPECT_EQ(bonus->txtGrandRewardDay->Text(), "07");
  EXPECT_FALSE(bonus->btnClaimGrandReward->interactable);

  first->btnItem->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2); }));
  StepSeconds(0.5);
  // Redrawn claimed: covered and inert; the state it was filled with stays.
  EXPECT_EQ(first->state, State::Claim);
  EXPECT_TRUE(first->goOverlay->ActiveSelf());
  EXPECT_FALSE(first->btnItem->interactable);
  // The claim switches the day to its other look without writing the day again: that look holds its own number.
  EXPECT_TRUE(first->goCheckInClaimed->ActiveSelf());
  EXPECT_EQ(first->txtDayCheckInClaimed->Text(), "01");
  EXPECT_EQ((*Player().LoginBonus().Find("LB00001"))->numOfClaimed, 1);
  // Today's day is taken: tomorrow's waits, here and in a panel drawn again from the record, and takes no tap
  // (the backend would refuse the claim).
  EXPECT_EQ((*Player().LoginBonus().Find("LB00001"))->numCanClaim, 0);
  EXPECT_EQ(bonus->loginRewardItemControllers[1]->state, State::CheckInClaim);
  EXPECT_FALSE(bonus->loginRewardItemControllers[1]->btnItem->interactable);
  const auto* taken = Player().LoginBonus().Find("LB00001");
  EXPECT_EQ(LoginRewardController::DayStates((*taken)->numOfClaimed, (*taken)->numCanClaim)[1], State::CheckInClaim);
}

// A reply whose counters start over (a new week) turns claimed days back into waiting ones, captions included.
TEST_F(EventsTest, ARedrawFromFewerClaimedDaysShowsThemWaitingAgain) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  auto* bonus = Bonus(page);
  ASSERT_NE(bonus, nullptr);
  ASSERT_EQ(bonus->loginRewardItemControllers.size(), 6u);
  Ulmar::Korvex::PlayfabPlayer::LoginBonus record;
  record.loginBonusId = "LB00001";
  record.numOfClaimed = 3;
  bonus->UpdateRewardItemState(record);
  auto& day = *bonus->loginRewardItemControllers[1];
  ASSERT_TRUE(day.goTxtClaimed && day.goTxtAwaitCheckIn);
  EXPECT_TRUE(day.goTxtClaimed->ActiveSelf());
  EXPECT_FALSE(day.goTxtAwaitCheckIn->ActiveSelf());
  record.numOfClaimed = 0;
  bonus->UpdateRewardItemState(record);
  EXPECT_TRUE(day.goTxtAwaitCheckIn->ActiveSelf());
  EXPECT_FALSE(day.goTxtClaimed->ActiveSelf());
  EXPECT_FALSE(day.goOverlay->ActiveSelf());
}

// A day answers a click by the state it was filled with; a redraw changes its look and, for a claimed day, makes it
// inert, and otherwise leaves its button as it was.
TEST_F(EventsTest, ADayClaimsByTheStateItWasFilledWith) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  auto* bonus = Bonus(page);
  ASSERT_NE(bonus, nullptr);
  ASSERT_EQ(bonus->loginRewardItemControllers.size(), 6u);
  std::vector<int> claims;
  auto& ready = *bonus->loginRewardItemControllers[2];
  ready.InitItem(2, "CUR00001", Ulmar::Korvex::PlayfabConstants::ItemType::Currency, 500, 3, State::Claim,
                 [&](int index) { claims.push_back(index); });
  ready.UpdateState(State::CheckInClaim);
  EXPECT_TRUE(ready.goCheckInClaimed->ActiveSelf());
  ready.btnItem->Press();
  EXPECT_EQ(claims, std::vector<int>{2});
  auto& waiting = *bonus->loginRewardItemControllers[3];
  waiting.InitItem(3, "CUR00001", Ulmar::Korvex::PlayfabConstants::ItemType::Currency, 500, 4, State::CheckInClaim,
                   [&](int index) { claims.push_back(index); });
  waiting.UpdateState(State::Claim);
  EXPECT_TRUE(waiting.goClaim->ActiveSelf());
  EXPECT_FALSE(waiting.btnItem->interactable);
  waiting.btnItem->SetInteractable(true);
  waiting.btnItem->Press();
  EXPECT_EQ(claims, std::vector<int>{2}) << "filled waiting, a click claims nothing";
}

TEST_F(EventsTest, TimeLeftUsesDaysAndHoursFromOneDayOnAndSaysWhenItEnded) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  auto* bonus = Bonus(page);
  ASSERT_NE(bonus, nullptr);
  ASSERT_TRUE(bonus->loginBonusSchedule);
  const int64_t end = bonus->loginBonusSchedule->endDate;
  bonus->UpdateTimer(end - 86400);
  EXPECT_EQ(bonus->txtTimeRemain->Text(), "1 d 0 h");
  bonus->UpdateTimer(end - (23 * 3600 + 59 * 60));
  EXPECT_EQ(bonus->txtTimeRemain->Text(), "23 h 59 min");
  bonus->UpdateTimer(end);
  EXPECT_EQ(bonus->txtTimeRemain->Text(), "Event Ended");
  // An end decades away counts down in days too.
  bonus->UpdateTimer(end - int64_t{60} * 365 * 86400);
  EXPECT_EQ(bonus->txtTimeRemain->Text(), std::to_string(60 * 365) + " d 0 h");
  // The countdown's end changes nothing: the last text stays and the days still take taps.
  bonus->UpdateTimer(end - 60);
  ASSERT_TRUE(bonus->qvTimer);
  bonus->qvTimer->onTimerFinished();
  EXPECT_EQ(bonus->txtTimeRemain->Text(), "0 h 1 min");
  EXPECT_TRUE(bonus->canvasGroup->interactable);
}

class WeekOfArrivals : public EventsTest {
 protected:
  void TearDown() override {
    engine::WallClock::UseSystem();
    EventsTest::TearDown();
  }
};

TEST_F(WeekOfArrivals, TheSeventhDayRevealsItsCharacterAfterThePopup) {
  // Six days claimed one a day; the seventh's claim is the character.
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  for (int day = 1; day <= 6; ++day) {
    ASSERT_TRUE(Await(client->RefreshLoginBonus()));
    ASSERT_TRUE(Await(client->ClaimLoginBonus("LB00001"))) << "day " << day;
    engine::WallClock::AdvanceHours(24);
    SignIn();  // the session of yesterday has run out
  }
  ASSERT_TRUE(Await(client->RefreshLoginBonus()));
  ASSERT_FALSE(Player().Characters().contains("Char_63"));
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  auto* bonus = Bonus(page);
  ASSERT_NE(bonus, nullptr);
  ASSERT_TRUE(bonus->btnClaimGrandReward->interactable);
  bonus->btnClaimGrandReward->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2); }));
  StepSeconds(0.8);
  auto* popup = ViewController::GetPopupView<RaidResult_PopupView_V2>(ViewIdentifier::RaidResult_PopupView_V2);
  EXPECT_EQ(popup->rewardItemHolder->ChildCount(), 0u);  // the character is kept for the reveal
  EXPECT_TRUE(Player().Characters().contains("Char_63"));
  EXPECT_FALSE(bonus->drawMachineHolder->ActiveSelf());
  // The reveal opens in the panel's own holder, which covers the page.
  EXPECT_EQ(bonus->drawMachineHolder->Parent(), bonus->GetNode());
  popup->btnClaim->Press();
  ASSERT_TRUE(StepUntil([&] { return bonus->drawMachineHolder->ActiveSelf(); }));
  EXPECT_EQ(bonus->drawMachineHolder->Parent(), bonus->GetNode());
  StepSeconds(1);
  auto* card = bonus->drawMachineHolder->GetComponentInChildren<DrawMachineResult>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->rewardData.itemId, "Char_63");
  EXPECT_TRUE(card->isChar);
  card->_button->Press();
  ASSERT_TRUE(StepUntil([&] { return !bonus->drawMachineHolder->ActiveSelf(); }));
  StepSeconds(0.2);
  EXPECT_EQ(bonus->drawMachineHolder->GetComponentInChildren<DrawMachineResult>(), nullptr);
}

// The grand reward's character comes as its animated portrait, playing its idle loop.
class WeekOfArrivalsFigures : public WeekOfArrivals {
 protected:
  void SetUp() override {
    gameAssets = true;
    WeekOfArrivals::SetUp();
  }
};

TEST_F(WeekOfArrivalsFigures, TheGrandRewardShowsTheCharacterMoving) {
  ASSERT_TRUE(Await(client->RefreshLoginBonus()));
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  auto* bonus = Bonus(page);
  ASSERT_NE(bonus, nullptr);
  ASSERT_TRUE(bonus->characterPortrait);
  EXPECT_EQ(bonus->characterPortrait->Parent(), bonus->portraitHolder.Get());
  auto* figure = bonus->characterPortrait->GetComponentInChildren<engine::SkeletonGraphic>();
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->GetNode()->ActiveInHierarchy());
  EXPECT_TRUE(figure->Data() != nullptr);
  EXPECT_FLOAT_EQ(bonus->characterPortrait->localScale.x, bonus->flipCharacter ? -1.0f : 1.0f);
}

// A mythos as the seventh day shows on the mythos card, in place of a character.
TEST_F(WeekOfArrivalsFigures, AMythosGrandRewardShowsOnTheMythosCard) {
  auto& table = client->StaticDataPool().StaticLoginBonus();
  const auto* found = table.Find("LB00001");
  ASSERT_TRUE(found && *found);
  auto changed = std::make_shared<std::remove_cvref_t<decltype(**found)>>(**found);
  ASSERT_EQ(changed->reward.size(), 7u);
  changed->reward[6] = {Ulmar::Korvex::RewardItem{}};
  changed->reward[6][0].itemId = "SN000007";
  changed->reward[6][0].itemType = Ulmar::Korvex::PlayfabConstants::ItemType::Mythos;
  changed->reward[6][0].amount = 1;
  table.insert_or_assign("LB00001", changed);
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  auto* bonus = Bonus(page);
  ASSERT_NE(bonus, nullptr);
  ASSERT_TRUE(StepUntil([&] { return bonus->goMythos->ActiveSelf(); }));
  EXPECT_FALSE(bonus->goCharacterReward->ActiveSelf());
  ASSERT_TRUE(bonus->mD_MythosCard);
  EXPECT_TRUE(bonus->mD_MythosCard->imgMythos->GetNode()->ActiveSelf());
  EXPECT_TRUE(bonus->mD_MythosCard->imgMythos->GetSprite());
}

// Closing the page lets go of the entries' assets and of the character backgrounds a reveal loaded.
TEST_F(WeekOfArrivalsFigures, ClosingThePageReleasesItsAssetsAndTheRevealBackgrounds) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  AssetManager* assets = AssetManager::Instance();
  ASSERT_NE(assets, nullptr);
  ASSERT_TRUE(Await(assets->GetCharacterBGSprite(7)));
  const std::string background = "CharBG_007.png_SpinePortrait";
  ASSERT_TRUE(assets->assetDict_V2.contains(background));
  ASSERT_TRUE(assets->assetDict_V2.contains("EC000004"));
  ViewController::ForceClearAllView();
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsStaticViewExist(ViewIdentifier::EventCatalog_View_V2); }));
  StepSeconds(0.3);
  EXPECT_FALSE(assets->assetDict_V2.contains(background));
  EXPECT_FALSE(assets->assetDict_V2.contains("EC000004"));
}

// Drawn over the game's asset manager, where the panels' icons, badge and portrait come from.
class EventsPicture : public ShapedPicture {
 protected:
  void SetUp() override {
    gameAssets = true;
    ShapedPicture::SetUp();
    auto pack = std::make_shared<engine::LanguageSource>("eventCatalog");
    pack->ImportCsv(
        engine::ReadFile(fs::path(KORVEX_SOURCE_DIR) / "content/languagepacks/I2EventCatalog.csv").value_or(""));
    engine::Localization::Main().AddSource(pack);
  }
};

TEST_P(EventsPicture, LoginBonusAndDungeonRun) {
  ASSERT_TRUE(Await(client->RefreshLoginBonus()));
  auto* page = OpenStatic<EventCatalog_View_V2>(ViewIdentifier::EventCatalog_View_V2);
  ASSERT_NE(page, nullptr);
  StepSeconds(1);
  Save("around-" + Shape() + "-events-login");
  page->limitControllerDict.Find("EC000005")->Get()->btnItem->Press();
  StepSeconds(0.5);
  Save("around-" + Shape() + "-events-run");
}

INSTANTIATE_TEST_SUITE_P(Shapes, EventsPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
