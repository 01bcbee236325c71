// The earlier result screen over a running battle: what a win and a defeat show, the achievements with what
// the battle reached, the rewards of both kinds of reply, the hidden play-again of a dungeon, the caller's
// own action, and the totals it settles from the battle's records.
#include "ScreenFixture.h"
#include "app/assets/AssetManager.h"

#include "battle/screen/result/BattleResult_View.h"
#include "battle/skills/QvHealData.h"
#include "core/player/PlayerRecords.h"
#include "platform/reflect/Json.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "screens/items/RewardItemController.h"

namespace screentest {
namespace {

class EarlierResultTest : public ScreenTest {
 protected:
  void Calm() {
    Add({1, "Vesper", PC::ForceColor::Red, 1000, 0, 0, 10, 3});
    Add({12, "Halden", PC::ForceColor::Blue, 1000, 0, 0, 9, 3});
    Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
  }
  BattleResult_View* Open(BattleResult result) {
    (void)ViewController::ShowPopupView(ViewIdentifier::BattleResult_View, std::move(result));
    StepSeconds(0.6);
    return ViewController::GetPopupView<BattleResult_View>(ViewIdentifier::BattleResult_View);
  }
  void Close() {
    ViewController::ClosePopupView(ViewIdentifier::BattleResult_View);
    StepSeconds(0.5);
  }
  static Ulmar::Korvex::FinishDungeonResult Outcome(bool win) {
    Ulmar::Korvex::FinishDungeonResult sent;
    sent.dungeonResult = win ? PC::DungeonResult::win : PC::DungeonResult::lose;
    sent.achievement1Achieved = true;
    sent.achievement3Achieved = true;
    return sent;
  }
};

TEST_F(EarlierResultTest, AWinListsTheAchievementsWithWhatWasReachedAndADefeatHidesAchievementsAndRewards) {
  Calm();
  auto stage = Stage("S_1", {{{37, 1}}});
  stage->achievement.resize(2);  // two achievements for three lines
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}, {12, 1}})));
  auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
  reply->dungeonId = stage->dungeonId;
  reply->reward = stage->dungeonReward.front().reward;
  auto gear = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>();
  gear->gearId = "G0001";
  gear->gearType = PC::GearType::sword;
  reply->gear = std::vector<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear>>{gear};

  BattleResult won(reply, Outcome(true), nullptr);
  won.MvpChar = "001";
  scene->AddRoot("AssetManager")->AddComponent<AssetManager>();  // where the MVP's portrait comes from
  BattleResult_View* view = Open(won);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->SetupDone());
  EXPECT_TRUE(view->winTitle->ActiveSelf());
  EXPECT_FALSE(view->loseTitle->ActiveSelf());
  // The MVP's portrait stands with its picture.
  ASSERT_TRUE(view->mvpCharImage);
  EXPECT_TRUE(view->mvpCharImage->GetNode()->ActiveSelf());
  EXPECT_TRUE(view->mvpCharImage->GetSprite());
  EXPECT_EQ(view->txtStage->Text(), "2-3");
  ASSERT_EQ(view->achievementCells.size(), 3u);
  EXPECT_TRUE(view->achievementCells[0]->reachImage->node().ActiveSelf());
  EXPECT_FALSE(view->achievementCells[1]->reachImage->node().ActiveSelf());  // its flag is not set
  EXPECT_TRUE(view->achievementCells[1]->nonReachImage->node().ActiveSelf());
  EXPECT_FALSE(view->achievementCells[2]->node().ActiveSelf());  // beyond the stage's two
  // Each reward item, then the gear as itself; all hidden until the reveal, with the buttons.
  ASSERT_EQ(view->rewardItemIcons.size(), reply->reward->size() + 1);
  EXPECT_EQ(view->rewardItemIcons.back()->itemId, "G0001_" + std::to_string(static_cast<int>(PC::GearType::sword)));
  // The entrance marks what was reached, then reveals the rewards one by one and the buttons after them.
  StepSeconds(2);
  EXPECT_TRUE(view->achievementMarks[0]->ActiveSelf());
  EXPECT_FALSE(view->achievementMarks[1]->ActiveSelf());
  EXPECT_EQ(view->rewardItemIcons.front()->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
  EXPECT_EQ(view->rewardItemIcons.back()->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
  EXPECT_EQ(view->playNextBtn->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
  Save("earlier-result-win");
  Close();

  view = Open(BattleResult(reply, Outcome(false), nullptr));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->loseTitle->ActiveSelf());
  EXPECT_FALSE(view->mvpCharImage->GetNode()->ActiveSelf());  // no MVP: no blank portrait box
  EXPECT_FALSE(view->goAchievement->ActiveSelf());
  EXPECT_FALSE(view->goRewardTitle->ActiveSelf());
  EXPECT_FALSE(view->goRewardHolder->ActiveSelf());
  StepSeconds(2);
  Save("earlier-result-defeat");
  Close();
}

TEST_F(EarlierResultTest, ARunsGearRewardShowsAsItsGearAndADungeonHidesPlayAgain) {
  Calm();
  auto stage = Stage("S_1", {{{37, 1}}});
  stage->dungeonType = PC::DungeonType::DungeonQuest;
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}})));
  Ulmar::Korvex::PlayfabPlayer::Gear gear;
  gear.gearId = "G0007";
  gear.gearType = PC::GearType::chalice;
  Ulmar::Korvex::RewardItem gearLine;
  gearLine.itemId = "G0007";
  gearLine.itemType = PC::ItemType::Gear;
  gearLine.amount = 3;
  gearLine.itemData = engine::ToJson(gear);
  Ulmar::Korvex::RewardItem broken = gearLine;
  broken.itemData = "{not json";
  auto run = std::make_shared<Ulmar::Korvex::FinishDungeonRunResponse>();
  run->dungeonId = stage->dungeonId;
  run->reward = std::vector<Ulmar::Korvex::RewardItem>{gearLine, broken};
  // A dungeon run's reward list is read only for run stages; a dungeon stage reads the ordinary reply.
  stage->dungeonType = PC::DungeonType::DungeonRun;
  BattleResult_View* view = Open(BattleResult(run, Outcome(true), nullptr));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->rewardItemIcons.size(), 1u);  // the unreadable line is left out
  EXPECT_EQ(view->rewardItemIcons[0]->itemId, "G0007_" + std::to_string(static_cast<int>(PC::GearType::chalice)));
  EXPECT_TRUE(view->playAgainBtn->node().ActiveSelf());
  Close();

  stage->dungeonType = PC::DungeonType::DungeonQuest;
  auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
  reply->dungeonId = stage->dungeonId;
  view = Open(BattleResult(reply, Outcome(true), nullptr));
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->playAgainBtn->node().ActiveSelf());
  Close();
}

TEST_F(EarlierResultTest, TheCallersActionReplacesBackAndNextAndLocksTheOthersUntilTheReveal) {
  Calm();
  auto stage = Stage("S_1", {{{37, 1}}});
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}})));
  auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
  reply->dungeonId = stage->dungeonId;
  int called = 0;
  BattleResult_View* view = Open(BattleResult(reply, Outcome(true), [&called] { ++called; }));
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->backButton->interactable);
  EXPECT_FALSE(view->playAgainBtn->interactable);
  StepSeconds(2);  // the entrance ends with the buttons
  EXPECT_TRUE(view->backButton->interactable);
  view->BackClick();
  view->playNextBtn->Press();
  view->PlayAgainClick();  // does nothing with the caller's action
  EXPECT_EQ(called, 2);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View));
  Close();
}

TEST_F(EarlierResultTest, TheSettlementSumsEachUnitsDamageDealtAndTakenAndItsHealing) {
  Calm();
  auto stage = Stage("S_1", {{{37, 1}}});
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}, {12, 1}})));
  CharacterUnitBase* vesper = Unit(false, 0);
  CharacterUnitBase* halden = Unit(false, 1);
  CharacterUnitBase* scout = Unit(true, 1);
  ASSERT_TRUE(vesper && halden && scout);
  auto hit = [](CharacterUnitBase* from, CharacterUnitBase* to, float amount) {
    auto record = std::make_shared<QvDamageData>();
    record->atkSrc = from;
    record->target = to;
    record->finalReceiveDamage = amount;
    return record;
  };
  Director()->battleRecord = {hit(vesper, scout, 120), hit(vesper, scout, 30), hit(scout, halden, 70)};
  auto heal = std::make_shared<QvHealData>(halden, vesper, 40);
  Director()->healRecord = {heal};
  auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
  reply->dungeonId = stage->dungeonId;
  BattleResult_View* view = Open(BattleResult(reply, Outcome(true), nullptr));
  ASSERT_NE(view, nullptr);
  const auto* first = view->SettleOf(vesper);
  const auto* second = view->SettleOf(halden);
  ASSERT_TRUE(first && second);
  EXPECT_FLOAT_EQ(first->totalDmg, 150);
  EXPECT_FLOAT_EQ(first->totalReceiveDmg, 0);
  EXPECT_FLOAT_EQ(second->totalReceiveDmg, 70);
  EXPECT_FLOAT_EQ(second->totalHeal, heal->GetFinalHealValue());
  EXPECT_FLOAT_EQ(second->totalScore(), 70 + heal->GetFinalHealValue());
  EXPECT_EQ(view->SettleOf(scout), nullptr);  // only the player's side
  Close();
}

}  // namespace
}  // namespace screentest
