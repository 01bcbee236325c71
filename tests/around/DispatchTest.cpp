// The dispatch board over the shipped missions and the local services: picking preferred characters, deploying
// with a countdown that survives reopening, collecting after the server's clock has moved, and refreshing; and
// the first generation's two dispatch reward popups.
#include <algorithm>

#include "screens/ScreensHarness.h"

#include "core/player/PlayerRecords.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Format.h"
#include "platform/time/Clock.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "screens/dispatch/DispatchMission_View_V2.h"
#include "screens/dispatch/DispatchRewardPopups.h"
#include "screens/items/RewardItemController.h"
#include "screens/mail/RewardPopups.h"
#include "views/panels/Panels.h"
#include "views/widgets/ButtonEx.h"

namespace screenstest {
namespace {

using State = DispatchMissionListItemController::DispatchMissionState;
using Slot = DispatchMissionSelectCharacterItemController::SelectState;

class DispatchTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    // The cards' art and the slots' icons come through the asset manager, as in the running game.
    gameAssets = true;
    ScreensTest::SetUp();
    // The log-in chain's refresh makes the board of a new player.
    ASSERT_TRUE(Await(client->RefreshDispatchMission()));
  }
  void TearDown() override {
    engine::WallClock::UseSystem();
    ScreensTest::TearDown();
  }
  DispatchMission_View_V2* Open() {
    return OpenStatic<DispatchMission_View_V2>(ViewIdentifier::DispatchMission_View_V2);
  }
  void Reopen() {
    ViewController::ForceClearAllView();
    StepSeconds(0.5);
  }
  auto& Board() { return Player().DispatchMission()->currentDispatchMissions; }
  // The first card whose mission prefers a character the player owns.
  int CardWithOwnedPreference(DispatchMission_View_V2* board, std::string* owned) {
    for (size_t i = 0; i < board->missions.size(); ++i) {
      const auto* mission = board->missions[i]->currentDispatchMission();
      const auto& info = **client->StaticDataPool().StaticDispatchMissionInfos().Find(mission->dispatchMissionInfoId);
      for (const auto& prefer : info.preferCharacters) {
        if (Player().Characters().contains(prefer.characterId)) {
          *owned = prefer.characterId;
          return static_cast<int>(i);
        }
      }
    }
    return -1;
  }
};

TEST_F(DispatchTest, OpensFiveMissionsWithTheirArtRewardsAndTheRefreshCountdown) {
  ASSERT_EQ(Board().size(), 5u);
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->missions.size(), 5u);
  // Each card shows its character's art, not the template's stand-in figure.
  const engine::Sprite standIn = engine::Assets::Main().LoadSprite("art/kit/figure");
  for (auto& card : board->missions) {
    EXPECT_EQ(card->dispatchMissionState, State::Available);
    ASSERT_TRUE(static_cast<bool>(card->imgCharacter->GetSprite()));
    const engine::Sprite& art = card->imgCharacter->GetSprite();
    EXPECT_FALSE(art.texture == standIn.texture && art.pixels.x == standIn.pixels.x &&
                 art.pixels.y == standIn.pixels.y);
  }
  EXPECT_EQ(board->txtTeamsDispatched->Text(), "0");
  EXPECT_GT(board->nextAutoRefreshTime, engine::WallClock::NowSeconds());
  EXPECT_LE(board->nextAutoRefreshTime - engine::WallClock::NowSeconds(), 86400);
  // The first text has no unit letters; a second later it has them.
  EXPECT_EQ(board->txtAutoRefreshTimeLeft->Text().find('h'), std::string::npos);
  StepSeconds(1.2);
  EXPECT_NE(board->txtAutoRefreshTimeLeft->Text().find('h'), std::string::npos);
  // Nothing picked: deploy does nothing yet, and every reward place is an empty one with its plus mark, covered.
  EXPECT_FALSE(board->btnDeploy->interactable);
  for (auto& icon : board->bonusRewards) {
    EXPECT_TRUE(icon->imgPlus && icon->imgPlus->GetNode()->ActiveSelf());
    EXPECT_TRUE(icon->goCover->ActiveSelf());
  }
  EXPECT_TRUE(board->normalRewards[0]->imgPlus->GetNode()->ActiveSelf());
  // The character slots show their empty mark and no picture (an image with nothing in it draws white).
  ASSERT_EQ(board->characters.size(), 3u);
  for (auto& slot : board->characters) {
    EXPECT_FALSE(slot->imgCharacter->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(slot->emptyCharacter->ActiveInHierarchy());
  }
  board->missions[0]->btnDispatchMissionListItem->Press();
  Step();
  // Picked, each preferred character's slot shows its head; the others stay empty.
  const auto& info = **client->StaticDataPool().StaticDispatchMissionInfos().Find(
      board->missions[0]->currentDispatchMission()->dispatchMissionInfoId);
  for (size_t i = 0; i < board->characters.size(); ++i) {
    const auto& slot = board->characters[i];
    const bool preferred = i < info.preferCharacters.size();
    EXPECT_EQ(slot->imgCharacter->GetNode()->ActiveInHierarchy(), preferred) << i;
    EXPECT_EQ(static_cast<bool>(slot->imgCharacter->GetSprite()), preferred) << i;
    EXPECT_EQ(slot->emptyCharacter->ActiveInHierarchy(), !preferred) << i;
  }
  EXPECT_TRUE(board->btnDeploy->interactable);
  EXPECT_TRUE(board->missions[0]->goSelectedEdge->ActiveSelf());
  EXPECT_TRUE(board->normalRewards[0]->GetNode()->ActiveSelf());
  EXPECT_FALSE(board->normalRewards[0]->itemId.empty());
  EXPECT_FALSE(board->normalRewards[0]->imgPlus->GetNode()->ActiveSelf());
}

// A preferred character whose table row gives no bonus reward keeps an empty bonus slot; the others show theirs.
TEST_F(DispatchTest, APreferenceWithoutABonusRewardShowsAnEmptySlot) {
  const auto* mission = &Board().front();
  auto& info = **client->StaticDataPool().StaticDispatchMissionInfos().Find(mission->dispatchMissionInfoId);
  ASSERT_GE(info.preferCharacters.size(), 1u);
  const auto kept = info.preferCharacters[0].bonusReward;
  info.preferCharacters[0].bonusReward.reset();
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  board->missions[0]->btnDispatchMissionListItem->Press();
  Step();
  EXPECT_TRUE(board->bonusRewards[0]->imgPlus->GetNode()->ActiveSelf());
  EXPECT_TRUE(board->bonusRewards[0]->itemId.empty());
  EXPECT_TRUE(board->bonusRewardItemDict.contains(info.preferCharacters[0].characterId));
  if (info.preferCharacters.size() > 1) EXPECT_FALSE(board->bonusRewards[1]->itemId.empty());
  info.preferCharacters[0].bonusReward = kept;
}

TEST_F(DispatchTest, PickedCharactersUncoverTheirBonusAndUnownedOnesCannotBePicked) {
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  std::string owned;
  const int card = CardWithOwnedPreference(board, &owned);
  ASSERT_GE(card, 0) << "no mission prefers a character the new player owns";
  board->missions[card]->btnDispatchMissionListItem->Press();
  Step();
  EXPECT_EQ(*board->characterStateDict.Find(owned), Slot::Unselected);
  (*board->characterItemDict.Find(owned))->btnItem->Press();
  EXPECT_EQ(*board->characterStateDict.Find(owned), Slot::Selected);
  EXPECT_FALSE((*board->bonusRewardItemDict.Find(owned))->goCover->ActiveSelf());
  for (const auto& [id, state] : board->characterStateDict) {
    if (!Player().Characters().contains(id)) EXPECT_EQ(state, Slot::CantSelect) << id;
  }
}

// A new player's first board has two missions that prefer one character the player owns: sent on one, she is
// locked on the other, a tap there picks nothing and leaves her bonus covered, and she is not sent twice.
TEST_F(DispatchTest, ACharacterAwayOnOneMissionCannotBePickedForAnother) {
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  std::string shared;
  int first = -1, second = -1;
  for (size_t i = 0; i < board->missions.size() && second < 0; ++i) {
    const auto& a = **client->StaticDataPool().StaticDispatchMissionInfos().Find(Board()[i].dispatchMissionInfoId);
    for (size_t j = i + 1; j < board->missions.size() && second < 0; ++j) {
      const auto& b = **client->StaticDataPool().StaticDispatchMissionInfos().Find(Board()[j].dispatchMissionInfoId);
      for (const auto& prefer : a.preferCharacters) {
        const bool both = std::any_of(b.preferCharacters.begin(), b.preferCharacters.end(),
                                      [&](const auto& other) { return other.characterId == prefer.characterId; });
        if (both && Player().Characters().contains(prefer.characterId)) {
          shared = prefer.characterId;
          first = static_cast<int>(i);
          second = static_cast<int>(j);
          break;
        }
      }
    }
  }
  ASSERT_GE(second, 0) << "no two missions of the first board prefer one owned character";
  board->missions[first]->btnDispatchMissionListItem->Press();
  Step();
  (*board->characterItemDict.Find(shared))->btnItem->Press();
  board->btnDeploy->Press();
  ASSERT_TRUE(StepUntil([&] { return board->missions[first]->dispatchMissionState == State::Dispatched; }));

  board->missions[second]->btnDispatchMissionListItem->Press();
  Step();
  auto* slot = (*board->characterItemDict.Find(shared)).Get();
  EXPECT_EQ(*board->characterStateDict.Find(shared), Slot::CantSelect);
  EXPECT_TRUE(slot->goCantSelect->ActiveSelf());
  slot->btnItem->Press();
  Step();
  EXPECT_EQ(*board->characterStateDict.Find(shared), Slot::CantSelect);
  EXPECT_FALSE(slot->goSelected->ActiveSelf());
  EXPECT_TRUE((*board->bonusRewardItemDict.Find(shared))->goCover->ActiveSelf());
  board->btnDeploy->Press();
  ASSERT_TRUE(StepUntil([&] { return board->missions[second]->dispatchMissionState == State::Dispatched; }));
  EXPECT_TRUE(Board()[static_cast<size_t>(second)].characterId.empty());
}

TEST_F(DispatchTest, DeployCountsDownSurvivesReopeningAndPaysAfterTheClockMoves) {
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  std::string owned;
  const int card = CardWithOwnedPreference(board, &owned);
  ASSERT_GE(card, 0);
  const std::string missionId = Board()[static_cast<size_t>(card)].dispatchMissionInfoId;
  board->missions[card]->btnDispatchMissionListItem->Press();
  Step();
  (*board->characterItemDict.Find(owned))->btnItem->Press();
  board->btnDeploy->Press();
  ASSERT_TRUE(StepUntil([&] { return board->missions[card]->dispatchMissionState == State::Dispatched; }));
  StepSeconds(1.2);
  EXPECT_EQ(board->txtTeamsDispatched->Text(), "1");
  EXPECT_TRUE(board->goDispatchText->ActiveSelf());
  EXPECT_GT(board->missions[card]->imgTimerNotSelect->fillAmount, 0.9f);
  EXPECT_EQ(Board()[static_cast<size_t>(card)].characterId, std::vector<std::string>{owned});

  // Reopened, the board shows the mission away with the team it sent.
  Reopen();
  board = Open();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->missions[card]->dispatchMissionState, State::Dispatched);
  EXPECT_EQ(board->txtTeamsDispatched->Text(), "1");
  // Tapping the mission under way shows its team as sent, and does not fill anyone in.
  board->missions[card]->btnDispatchMissionListItem->Press();
  Step();
  EXPECT_EQ(*board->characterStateDict.Find(owned), Slot::Selected);
  EXPECT_FALSE(board->btnDeploy->interactable);

  // The mission's hours pass on the server and the client alike.
  const auto& info = **client->StaticDataPool().StaticDispatchMissionInfos().Find(missionId);
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds() + (info.hourRequired * 3600 + 60) * 1000LL);
  Reopen();
  board = Open();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->missions[card]->dispatchMissionState, State::Claim);
  EXPECT_TRUE(board->missions[card]->goClaim->ActiveSelf());
  board->missions[card]->btnDispatchMissionListItem->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2); }));
  StepSeconds(0.5);
  auto* rewards = ViewController::GetPopupView<RaidResult_PopupView_V2>(ViewIdentifier::RaidResult_PopupView_V2);
  ASSERT_NE(rewards, nullptr);
  // Normal lines and the bonus of the one preferred character sent.
  EXPECT_GE(rewards->rewardItemHolder->ChildCount(), info.normalReward.size());
  const std::string next = Board()[static_cast<size_t>(card)].dispatchMissionInfoId;
  EXPECT_NE(next, missionId);
  EXPECT_EQ(board->missions[card]->dispatchMissionState, State::Available);
  EXPECT_TRUE(board->missionStateDict.contains(next));
  EXPECT_FALSE(board->missionStateDict.contains(missionId));
  EXPECT_EQ(board->txtTeamsDispatched->Text(), "0");
}

// The slot and card on their own: a slot locked or on a mission away takes no tap, a slot without its boxes shows
// only its tint, and a card whose start and end are one instant shows an empty bar and turns claimable at its end.
TEST_F(DispatchTest, SlotsAndCardsFollowTheirStatesAlone) {
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  board->missions[0]->btnDispatchMissionListItem->Press();
  Step();
  ASSERT_FALSE(board->characterItemDict.empty());
  DispatchMissionSelectCharacterItemController* slot = board->characterItemDict.begin()->second.Get();
  DispatchMissionListItemController::Mission mission = Board()[0];
  int taps = 0;
  const auto tapped = [&](const std::string&) { ++taps; };

  slot->InitItem(Slot::CantSelect, "Char_36", mission, tapped);
  EXPECT_TRUE(slot->redCrossGO->ActiveSelf());
  EXPECT_TRUE(slot->goCantSelect->ActiveSelf());
  EXPECT_FALSE(slot->emptyCharacter->ActiveSelf());
  slot->btnItem->Press();
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(slot->selectState, Slot::CantSelect);

  slot->InitItem(Slot::Unselected, "Char_36", mission, tapped);
  EXPECT_TRUE(slot->redCrossGO->ActiveSelf());  // every filled slot: seen only with the lock mark
  EXPECT_FALSE(slot->goCantSelect->ActiveSelf());
  slot->btnItem->Press();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(slot->selectState, Slot::Selected);

  mission.completeDate = engine::WallClock::NowSeconds() + 60;  // under way
  slot->InitItem(Slot::Selected, "Char_36", mission, tapped);
  EXPECT_FALSE(slot->btnItem->interactable);

  slot->isDisableClickBox = true;
  for (const Slot state : {Slot::Selected, Slot::Unselected, Slot::CantSelect}) {
    slot->ChangeState(state);
    EXPECT_FALSE(slot->goSelected->ActiveSelf());
    EXPECT_FALSE(slot->goUnselected->ActiveSelf());
    EXPECT_FALSE(slot->goCantSelect->ActiveSelf());
    EXPECT_EQ(slot->imgBg->color, state == Slot::Selected ? slot->selectedColor : slot->unSelectedColor);
  }
  slot->InitItem();
  EXPECT_TRUE(slot->emptyCharacter->ActiveSelf());
  EXPECT_FALSE(slot->redCrossGO->ActiveSelf());
  EXPECT_FALSE(slot->btnItem->interactable);

  DispatchMissionListItemController* card = board->missions[1].Get();
  const int64_t now = engine::WallClock::NowSeconds();
  card->ChangeState(State::Dispatched);
  card->targetTime = card->enterTime = now;
  card->UpdateTimerBar(now);
  EXPECT_FLOAT_EQ(card->imgTimerNotSelect->fillAmount, 0.0f);
  card->StartTimer(now, now + 1, now - 1);
  EXPECT_FLOAT_EQ(card->imgTimerNotSelect->fillAmount, 0.5f);
  ASSERT_TRUE(StepUntil([&] { return card->dispatchMissionState == State::Claim; }));
  EXPECT_TRUE(card->goClaim->ActiveSelf());
  EXPECT_FALSE(card->goTimeLeftNotSelect->ActiveSelf());
}

TEST_F(DispatchTest, AutoFillPicksOnlyForAMissionThatCanStillBeDeployed) {
  client->StaticDataPool().StaticDispatchMissions()->autoFillSupportCharacter = true;
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  std::string owned;
  const int card = CardWithOwnedPreference(board, &owned);
  ASSERT_GE(card, 0);
  // A mission that can be deployed comes with the owned preferred character picked and its bonus uncovered.
  board->missions[card]->btnDispatchMissionListItem->Press();
  Step();
  EXPECT_EQ(*board->characterStateDict.Find(owned), Slot::Selected);
  // Sent without it (the board asks for nobody), the mission under way shows it as not sent.
  (*board->characterItemDict.Find(owned))->btnItem->Press();
  EXPECT_EQ(*board->characterStateDict.Find(owned), Slot::Unselected);
  board->btnDeploy->Press();
  ASSERT_TRUE(StepUntil([&] { return board->missions[card]->dispatchMissionState == State::Dispatched; }));
  Reopen();
  board = Open();
  ASSERT_NE(board, nullptr);
  board->missions[card]->btnDispatchMissionListItem->Press();
  Step();
  EXPECT_EQ(*board->characterStateDict.Find(owned), Slot::Unselected);
  EXPECT_TRUE(Board()[static_cast<size_t>(card)].characterId.empty());

  // Collected, the mission that takes the slot can be deployed, so its preferred characters are picked for it.
  // (The player here owns every character any mission prefers.)
  const auto anyCharacter = Player().Characters().begin()->second;
  for (const auto& [id, info] : client->StaticDataPool().StaticDispatchMissionInfos()) {
    for (const auto& prefer : info->preferCharacters) {
      if (!Player().Characters().contains(prefer.characterId)) {
        Player().Characters().insert_or_assign(prefer.characterId, anyCharacter);
      }
    }
  }
  const auto& info =
      **client->StaticDataPool().StaticDispatchMissionInfos().Find(Board()[size_t(card)].dispatchMissionInfoId);
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds() + (info.hourRequired * 3600 + 60) * 1000LL);
  Reopen();
  board = Open();
  ASSERT_NE(board, nullptr);
  board->missions[card]->btnDispatchMissionListItem->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2); }));
  const auto& next =
      **client->StaticDataPool().StaticDispatchMissionInfos().Find(Board()[size_t(card)].dispatchMissionInfoId);
  int picked = 0;
  for (const auto& prefer : next.preferCharacters) {
    bool away = false;
    for (const auto& mission : Board()) {
      for (const auto& sent : mission.characterId) away = away || sent == prefer.characterId;
    }
    const auto* state = board->characterStateDict.Find(prefer.characterId);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(*state, away ? Slot::CantSelect : Slot::Selected) << prefer.characterId;
    picked += away ? 0 : 1;
  }
  EXPECT_EQ(picked > 0, !next.preferCharacters.empty());
}

TEST_F(DispatchTest, APickedCardSoundsTheCharacterClick) {
  auto made = engine::Template::Find("app/managers/SoundManager");
  ASSERT_TRUE(made);
  engine::Node* soundObject = made->Instantiate(managers->AddRoot("Sound"));
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  board->missions[0]->btnDispatchMissionListItem->Press();
  std::vector<std::string> played;
  for (const auto& child : soundObject->Children()) {
    auto* track = child->GetComponent<engine::AudioSource>();
    if (child->Name() == "SFXTrack" && track && track->Clip()) played.push_back(track->Clip()->Name());
  }
  ASSERT_EQ(played.size(), 1u);
  EXPECT_NE(played[0].find("ClickCharacter"), std::string::npos) << played[0];
}

TEST_F(DispatchTest, CardsComeInOneAfterAnotherAndAPickedCardRefreshedComesInAgain) {
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->_characterCardPanel.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const auto& panel = board->_characterCardPanel[i];
    EXPECT_FLOAT_EQ(panel->startDelay, 0.08f * float(i));
    EXPECT_FLOAT_EQ(panel->fadeDuration, 0);
    EXPECT_FLOAT_EQ(panel->contentGroup->alpha, 1);  // in place by now
  }
  EXPECT_EQ(board->_animationDelegates.size(), 6u);  // the five cards and the mission's detail
  board->missions[2]->btnDispatchMissionListItem->Press();
  Step();
  board->btnRefresh->Press();
  ASSERT_TRUE(StepUntil([&] { return Player().DispatchMission()->numOfManualRefresh.value_or(0) == 1; }));
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(board->_characterCardPanel[2]->fadeDuration, 0.3f);
  EXPECT_FLOAT_EQ(board->_characterCardPanel[2]->startDelay, 0);
  EXPECT_FLOAT_EQ(board->_characterCardPanel[1]->fadeDuration, 0);
  EXPECT_FLOAT_EQ(board->_characterCardPanel[2]->contentGroup->alpha, 1);
}

TEST_F(DispatchTest, RefreshReplacesOnlyMissionsThatAreNotAwayAndChargesItsPrice) {
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  board->missions[0]->btnDispatchMissionListItem->Press();
  Step();
  board->btnDeploy->Press();
  ASSERT_TRUE(StepUntil([&] { return board->missions[0]->dispatchMissionState == State::Dispatched; }));
  const std::string away = Board()[0].dispatchMissionInfoId;
  std::vector<std::string> before;
  for (const auto& mission : Board()) before.push_back(mission.dispatchMissionInfoId);
  EXPECT_EQ(board->txtNumOfManualRefreshRemain->Text(), "3");
  EXPECT_EQ(board->txtNaxNumOfManualRefreshRemain->Text(), "/3");

  const auto crystals = [&] { return (*Player().Currencies().Find("CUR00003"))->amount; };
  const int64_t purse = crystals();
  board->btnRefresh->Press();
  ASSERT_TRUE(StepUntil([&] { return Player().DispatchMission()->numOfManualRefresh.value_or(0) == 1; }));
  StepSeconds(0.3);
  EXPECT_EQ(Board()[0].dispatchMissionInfoId, away);
  for (size_t i = 1; i < Board().size(); ++i) {
    EXPECT_NE(Board()[i].dispatchMissionInfoId, before[i]) << i;
    EXPECT_EQ(board->missions[i]->currentDispatchMission()->dispatchMissionInfoId, Board()[i].dispatchMissionInfoId);
  }
  // The first refresh is paid at its shown price, and the next price is shown.
  const auto& rules = *client->StaticDataPool().StaticDispatchMissions();
  EXPECT_EQ(crystals(), purse - rules.costForManualRefresh[0]);
  EXPECT_EQ(board->txtNumOfManualRefreshRemain->Text(), "2");
  EXPECT_TRUE(board->goRefreshCost->ActiveSelf());
  EXPECT_EQ(board->txtCost->Text(), std::to_string(rules.costForManualRefresh[1]));
  EXPECT_EQ(board->missionStateDict.size(), 5u);
}

// A mission the player's list holds twice shows on both cards and is counted once.
TEST_F(DispatchTest, AMissionListedTwiceShowsOnBothCardsAndIsRecordedOnce) {
  Board()[3] = Board()[1];
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->missions[3]->currentDispatchMission(), nullptr);
  EXPECT_EQ(board->missions[3]->currentDispatchMission()->dispatchMissionInfoId, Board()[1].dispatchMissionInfoId);
  EXPECT_EQ(board->missions[3]->dispatchMissionState, State::Available);
  EXPECT_TRUE(board->missions[3]->goAvailable->ActiveSelf());
  EXPECT_EQ(board->missionStateDict.size(), 4u);
}

// The refresh button and its counters over a run of free and paid refreshes up to the limit.
TEST_F(DispatchTest, RefreshCountersGoFromFreeToPricedToSpent) {
  auto* board = Open();
  ASSERT_NE(board, nullptr);
  auto& rules = *client->StaticDataPool().StaticDispatchMissions();
  const auto kept = rules;
  rules.canManualRefresh = true;
  rules.costForManualRefresh = {0, 0, 50, 100};
  rules.manualRefreshLimit = 4;
  auto& done = Player().DispatchMission()->numOfManualRefresh;
  const auto free = [](int left) { return engine::Format(DispatchMission_View_V2::sFreeRefresh, left, 2); };
  struct Case {
    std::optional<int32_t> done;
    bool freeShown;  // the free counter, else the price group
    std::string counterOrPrice, remaining;
    bool interactable;
  };
  const Case cases[] = {
      {std::nullopt, true, free(2), "4", true},
      {0, true, free(2), "4", true},
      {1, true, free(1), "3", true},
      {2, false, "50", "2", true},
      {3, false, "100", "1", true},
      {4, false, "100", "0", false},
  };
  for (const Case& c : cases) {
    done = c.done;
    board->UpdateRefreshButton();
    board->UpdateResetRemaining();
    SCOPED_TRACE(c.done ? std::to_string(*c.done) : "no count");
    EXPECT_TRUE(board->btnRefresh->GetNode()->ActiveSelf());
    EXPECT_EQ(board->btnRefresh->interactable, c.interactable);
    EXPECT_EQ(board->txtFreeRefreshCounter->GetNode()->ActiveSelf(), c.freeShown);
    EXPECT_EQ(board->goRefreshCost->ActiveSelf(), !c.freeShown);
    EXPECT_EQ(c.freeShown ? board->txtFreeRefreshCounter->Text() : board->txtCost->Text(), c.counterOrPrice);
    EXPECT_EQ(board->txtNumOfManualRefreshRemain->Text(), c.remaining);
    EXPECT_EQ(board->txtNaxNumOfManualRefreshRemain->Text(), "/4");
  }
  // Without manual refreshes the button goes and the counters carry dashes.
  rules.canManualRefresh = false;
  board->UpdateRefreshButton();
  board->UpdateResetRemaining();
  EXPECT_FALSE(board->btnRefresh->GetNode()->ActiveSelf());
  EXPECT_EQ(board->txtNumOfManualRefreshRemain->Text(), "-");
  EXPECT_EQ(board->txtNaxNumOfManualRefreshRemain->Text(), "/-");
  rules = kept;
}

// The daily refresh is counted down to the next h:00 GMT+8 after now: the same day before it, the next day at it.
TEST_F(DispatchTest, TheDailyRefreshCountdownTargetsTheNextRefreshHour) {
  auto& rules = *client->StaticDataPool().StaticDispatchMissions();
  const auto kept = rules;
  rules.autoRefreshWhen = {5};
  constexpr int64_t Hour = 3600, Day = 24 * Hour;
  const int64_t now = engine::WallClock::NowSeconds();
  const int64_t fiveToday = (now + 8 * Hour) / Day * Day - 8 * Hour + 5 * Hour;  // 05:00 GMT+8 of today
  struct Case {
    int64_t at, target;
    const char* first;
  };
  const Case cases[] = {{fiveToday - Hour / 2, fiveToday, "00:30:00"}, {fiveToday, fiveToday + Day, "01:00:00:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    engine::WallClock::Freeze(c.at * 1000);
    Reopen();
    auto* board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->nextAutoRefreshTime, c.target);
    // The first text has no unit letters; the ticking one has them.
    EXPECT_EQ(board->txtAutoRefreshTimeLeft->Text(), c.first);
    engine::WallClock::Advance(1000);
    StepSeconds(1.1);
    EXPECT_NE(board->txtAutoRefreshTimeLeft->Text().find("m "), std::string::npos)
        << board->txtAutoRefreshTimeLeft->Text();
  }
  rules = kept;
}

std::vector<RewardData> SomeRewards() {
  using ItemType = Ulmar::Korvex::PlayfabConstants::ItemType;
  std::vector<RewardData> lines(3);
  lines[0].itemType = ItemType::Coin, lines[0].quantity = 12000;
  lines[1].itemType = ItemType::Item, lines[1].itemID = 1, lines[1].quantity = 2;
  lines[2].itemType = ItemType::UpgradeItem, lines[2].itemID = 100002, lines[2].quantity = 5;
  return lines;
}

TEST_F(DispatchTest, RewardPopupsShowAnIconPerLineBurstOnlyWhileShowingAndCloseOnConfirm) {
  for (const int id : {ViewIdentifier::DispatchRewardSuccess_Popup, ViewIdentifier::DispatchRewardGreatSuccess_Popup}) {
    SCOPED_TRACE(id);
    auto* popup = OpenPopup<DispatchRewardPopup>(id, ViewData(SomeRewards()));
    ASSERT_NE(popup, nullptr);
    std::vector<legacy::RewardItemIconObj*> icons;
    for (const auto& child : popup->rewardItemsParent->Children()) {
      if (auto* icon = child->GetComponent<legacy::RewardItemIconObj>()) icons.push_back(icon);
      EXPECT_FLOAT_EQ(child->localScale.x, 1.4f);
    }
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[2]->itemId, 100002);
    EXPECT_EQ(icons[1]->quantityText->Text(), "X2");
    EXPECT_FALSE(icons[0]->isReceivedText->ActiveSelf());
    EXPECT_TRUE(icons[2]->HasInfoAction());  // an upgrade item opens its description
    // The show animation burst once, forward.
    EXPECT_EQ(popup->getVFXParent->ChildCount(), 1u);
    popup->PlayItemGetVFX();
    EXPECT_EQ(popup->getVFXParent->ChildCount(), 2u);
    popup->confirmBtn->Press();
    StepSeconds(0.1);
    // Played back on its way out, the animation passes the burst's key again: no second burst.
    EXPECT_EQ(popup->getVFXParent->ChildCount(), 2u);
    StepSeconds(1);
    EXPECT_EQ(ViewController::GetPopupView<DispatchRewardPopup>(id), nullptr);
  }
}

class DispatchPicture : public ShapedPicture {
 protected:
  void SetUp() override {
    ShapedPicture::SetUp();
    ASSERT_TRUE(Await(client->RefreshDispatchMission()));
  }
};

TEST_P(DispatchPicture, BoardWithAMissionPickedAndOneAway) {
  auto* board = OpenStatic<DispatchMission_View_V2>(ViewIdentifier::DispatchMission_View_V2);
  ASSERT_NE(board, nullptr);
  board->missions[1]->btnDispatchMissionListItem->Press();
  Step();
  board->btnDeploy->Press();
  ASSERT_TRUE(StepUntil([&] { return board->missions[1]->dispatchMissionState == State::Dispatched; }));
  board->missions[0]->btnDispatchMissionListItem->Press();
  StepSeconds(1.5);
  Save("around-" + Shape() + "-dispatch");
  // The row of missions spans the panel under it, from its left edge to its right, with no bare end.
  const engine::ui::UiRect detail = OnScreen(board->btnDeploy->GetNode()->Parent());
  const engine::ui::UiRect first = OnScreen(board->missions.front()->GetNode());
  const engine::ui::UiRect last = OnScreen(board->missions.back()->GetNode());
  EXPECT_NEAR(first.min.x, detail.min.x, 1);
  EXPECT_NEAR(last.Max().x, detail.Max().x, 1) << "a bare end of the row of missions";
}

TEST_P(DispatchPicture, GreatSuccessRewards) {
  auto* popup =
      OpenPopup<DispatchRewardPopup>(ViewIdentifier::DispatchRewardGreatSuccess_Popup, ViewData(SomeRewards()));
  ASSERT_NE(popup, nullptr);
  StepSeconds(0.1);
  Save("around-" + Shape() + "-dispatch-great-success");
}

INSTANTIATE_TEST_SUITE_P(Shapes, DispatchPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
