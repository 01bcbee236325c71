// The quest records sorted by what they count, the running totals they share with the player state, and a
// progress report through the local services.
#include "screens/ScreensHarness.h"

#include "screens/quests/QuestAchievementManager.h"

namespace screenstest {
namespace {

using Type = Ulmar::Korvex::PlayfabConstants::AchievementType;
using Quests = Ulmar::Korvex::PlayfabPlayer::QuestAchievement;

class QuestRecordsTest : public ScreensTest {
 protected:
  std::shared_ptr<Quests::RefreshableRecord> Record(const char* id, Type type, int64_t amount) {
    auto record = std::make_shared<Quests::RefreshableRecord>();
    record->taskId = id;
    record->achievementType = type;
    record->currentAmount = amount;
    return record;
  }
};

TEST_F(QuestRecordsTest, SortsRecordsByKindDailyFirstAndSharesThePlayersTotals) {
  auto quests = Player().QuestAchievement();
  ASSERT_TRUE(quests);
  quests->dailyQuestRecords = {Record("QT0001", Type::Gacha, 1), Record("QT0002", Type::FinishAnyDungeon, 0)};
  quests->weeklyQuestRecords = {Record("QT1001", Type::Gacha, 3)};
  quests->monthlyQuestRecords.clear();
  auto gacha = std::make_shared<Quests::AccumulatedRecord>(Type::Gacha);
  gacha->accumulatedAmount = 4;
  quests->accumulatedRecords = {gacha};
  auto* manager = managers->AddRoot("Quests")->AddComponent<QuestAchievementManager>();
  manager->QuestAchievementDataSetup();
  ASSERT_EQ(manager->refreshQuest[Type::Gacha].size(), 2u);
  EXPECT_EQ(manager->refreshQuest[Type::Gacha][0]->taskId, "QT0001");
  EXPECT_EQ(manager->refreshQuest[Type::Gacha][1]->taskId, "QT1001");
  EXPECT_TRUE(manager->refreshQuest[Type::PlayerLv].empty());
  EXPECT_EQ(manager->accumulatedQuest[Type::Gacha].get(), gacha.get());
  EXPECT_EQ(manager->accumulatedQuest[Type::GearGain]->accumulatedAmount, 0);

  // A local addition reaches the player state's own records and the total, and is reported.
  Await(manager->RenewQuestAchievementData(Type::Gacha, 1));
  EXPECT_EQ(gacha->accumulatedAmount, 5);
  EXPECT_EQ(quests->dailyQuestRecords[0]->currentAmount, 2);
  EXPECT_EQ(quests->weeklyQuestRecords[0]->currentAmount, 4);
}

}  // namespace
}  // namespace screenstest
