// The raid popup's count and cost lines, and the rewards-got popup's stacked and row layouts.
#include "DungeonHarness.h"
#include "rules/general/GeneralUtils.h"
#include "rules/progress/DungeonUtils.h"
#include "screens/dungeon/DungeonScreens.h"
#include "screens/dungeon/RaidDungeon_PopupView_V2.h"
#include "screens/mail/RewardPopups.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"

namespace screenstest {
namespace {

using Raid = RaidDungeon_PopupView_V2;
using Result = RaidResult_PopupView_V2;
using Ulmar::Korvex::RaidDungeonResponse;
using Ulmar::Korvex::RewardItem;
using PC = Ulmar::Korvex::PlayfabConstants;

TEST(RaidLimit, HeldAmountOverCostCappedAtTen) {
  struct Case {
    int64_t held;
    int32_t cost;
    int limit;
  };
  for (const Case& c :
       {Case{35, 10, 3}, Case{1000, 10, 10}, Case{0, 0, 10}, Case{9, 10, 0}, Case{int64_t(1) << 40, 20, 10}}) {
    EXPECT_EQ(Raid::RaidLimit(c.held, c.cost), c.limit) << c.held << " / " << c.cost;
  }
}

class RaidTest : public DungeonTest {
 protected:
  std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> Stage(const std::string& id) {
    return client->StaticDataPool().StaticDungeons().at(id);
  }
  Raid* Open(const std::string& id,
             std::function<void(const Raid::DungeonStaticData&, int, std::function<void()>)> confirm = {}) {
    return OpenPopup<Raid>(ViewIdentifier::RaidDungeon_PopupView_V2,
                           Raid::RaidDungeon_PopupView_V2_Data{Stage(id), std::move(confirm)});
  }
};

TEST_F(RaidTest, CountStaysWithinWhatTheResinPaysFor) {
  SetHeld(PC::CurrencyId_Resin, 35);
  int confirmed = 0;
  Raid* raid = Open("MZ1101", [&](const Raid::DungeonStaticData& stage, int count, std::function<void()>) {
    EXPECT_EQ(stage.dungeonId, "MZ1101");
    confirmed = count;
  });
  ASSERT_NE(raid, nullptr);
  EXPECT_EQ(raid->maxNumOfRaidRestrictByResin, 3);
  EXPECT_EQ(raid->txtNumToRaid->Text(), "1");
  raid->btnAdd->Press();
  EXPECT_EQ(raid->numOfRaid, 2);
  EXPECT_EQ(raid->txtResin->Text(), "Left after the raid: 15 / 160");
  EXPECT_EQ(raid->txtCostInfo->Text(),
            "Spend 20 " + LocalizationUtils::GetCurrencyName("CUR80001") + " to raid 2 time(s).");
  raid->btnAdd->Press();
  raid->btnAdd->Press();
  EXPECT_EQ(raid->numOfRaid, 3);
  raid->btnMin->Press();
  raid->btnSub->Press();
  EXPECT_EQ(raid->numOfRaid, 1);
  raid->btnMax->Press();
  EXPECT_EQ(raid->numOfRaid, 3);
  EXPECT_TRUE(raid->btnConfirm->interactable);
  raid->btnConfirm->Press();
  StepSeconds(0.6);
  EXPECT_EQ(confirmed, 3);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::RaidDungeon_PopupView_V2));
}

TEST_F(RaidTest, AMissingCurrencyRecordCountsAsNothing) {
  Player().currencies.erase(PC::CurrencyId_Resin);
  Raid* raid = Open("MZ1101");
  ASSERT_NE(raid, nullptr);
  EXPECT_EQ(raid->maxNumOfRaidRestrictByResin, 0);
  EXPECT_FALSE(raid->btnConfirm->interactable);
  raid->backBtn->Press();
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::RaidDungeon_PopupView_V2));
}

TEST_F(RaidTest, ARaidFromTheRuleSpendsAndShowsTheStackedRewards) {
  ClearChapterOne();
  Win("MZ1101");
  const int64_t before = Player().currencies.Find(PC::CurrencyId_Resin)->get()->amount;
  DungeonUtils::RaidDungeon(Stage("MZ1101").get());
  StepSeconds(0.8);
  auto* raid = ViewController::GetPopupView<Raid>(ViewIdentifier::RaidDungeon_PopupView_V2);
  ASSERT_NE(raid, nullptr);
  raid->btnAdd->Press();
  raid->btnConfirm->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2); }));
  StepSeconds(0.6);
  EXPECT_EQ(Player().currencies.Find(PC::CurrencyId_Resin)->get()->amount, before - 20);
  auto* result = ViewController::GetPopupView<Result>(ViewIdentifier::RaidResult_PopupView_V2);
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->rewardItemHolder->Children().empty());
  EXPECT_FALSE(loading->isShowing());
  result->btnClaim->Press();
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2));
}

TEST(RaidRewardLines, EveryRunsRewardsThenOneLinePerGearPieceWithItsType) {
  RaidDungeonResponse reply;
  reply.raidReward.emplace();
  for (int run = 0; run < 2; ++run) {
    RaidDungeonResponse::RaidReward reward;
    reward.reward = std::vector<RewardItem>{{"CUR00001", PC::ItemType::Currency, 100, {}, {}}};
    auto gear = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>();
    gear->gearId = "G0001";
    gear->gearType = PC::GearType::wand;
    reward.gear = std::vector<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear>>{gear};
    reply.raidReward->push_back(reward);
  }
  auto lines = DungeonScreens::RaidRewardLines(reply);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].itemId, "CUR00001");
  EXPECT_EQ(lines[1].amount, 100);
  EXPECT_EQ(lines[2].itemId, "G0001_3");
  EXPECT_EQ(lines[3].itemType, PC::ItemType::Gear);
  auto stacked = GeneralUtils::StackRewardItems(lines);
  ASSERT_EQ(stacked.size(), 2u);
  EXPECT_EQ(stacked[0].amount, 200);
  EXPECT_EQ(stacked[1].amount, 2);
}

using RaidPicture = DungeonPicture;

TEST_P(RaidPicture, PopupAndRewards) {
  ClearChapterOne();
  Win("MZ1101");
  SetHeld(PC::CurrencyId_Resin, 95);
  DungeonUtils::RaidDungeon(client->StaticDataPool().StaticDungeons().at("MZ1101").get());
  StepSeconds(1);
  auto* raid = ViewController::GetPopupView<Raid>(ViewIdentifier::RaidDungeon_PopupView_V2);
  ASSERT_NE(raid, nullptr);
  raid->btnAdd->Press();
  raid->btnAdd->Press();
  StepSeconds(0.3);
  Shot("raid");
  raid->btnConfirm->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2); }));
  StepSeconds(1);
  Shot("raid-result");
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaidPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
