// The quest page against the local services: the boards built from the player's records, a claim that marks
// its row and fills the board's ring, claim-all with nothing to claim, the bonus preview while the points are
// short, and the page drawn.
#include "screens/ScreensHarness.h"

#include "core/player/PlayerRecords.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/general/GeneralUtils.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/items/RewardItemController.h"
#include "screens/mail/RewardPopups.h"
#include "screens/quests/Quest_View_V2.h"

namespace screenstest {
namespace {

using State = QuestSlotController::QuestTaskState;
using Quests = Ulmar::Korvex::PlayfabPlayer::QuestAchievement;

class QuestViewTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    ScreensTest::SetUp();
    ASSERT_TRUE(Await(client->RefreshQuest()));
  }
  Quest_View_V2* Open() { return OpenStatic<Quest_View_V2>(ViewIdentifier::Quest_View_V2); }
  std::shared_ptr<Quests::RefreshableRecord> Weekly(const std::string& taskId) {
    for (const auto& record : Player().QuestAchievement()->weeklyQuestRecords) {
      if (record->taskId == taskId) return record;
    }
    return nullptr;
  }
  static QuestSlotController* Row(QuestTypeController* board, const std::string& taskId) {
    const auto* row = board->questSlotControllerDict.Find(taskId);
    return row ? row->Get() : nullptr;
  }
};

TEST_F(QuestViewTest, BoardsFollowTheRecordsAndAClaimMarksItsRow) {
  // A ten-pull counts toward the week's recruiting task; the page shows it claimable and the others under way.
  ASSERT_TRUE(Await(client->Gacha("Gacha00001", 10)));
  ASSERT_TRUE(Await(client->RefreshQuest()));
  auto recruit = Weekly("QT1003");
  ASSERT_TRUE(recruit);
  ASSERT_GE(recruit->currentAmount, 5);
  auto* page = Open();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->currentPanel, Quest_View_V2::QuestPanel::Daily);
  EXPECT_TRUE(page->dailyQuestController->GetNode()->ActiveSelf());
  EXPECT_FALSE(page->weeklyQuestController->GetNode()->ActiveSelf());
  QuestTypeController* daily = page->dailyQuestController.Get();
  EXPECT_EQ(daily->questSlotControllerDict.size(), 6u);
  EXPECT_EQ(Row(daily, "QT0002")->currentState, State::InProgress);
  EXPECT_EQ(Row(daily, "QT0002")->txtProgress->Text(), "0/3");
  EXPECT_EQ(Row(daily, "QT0002")->txtQuest->Text(), "Clear stages: 3");
  EXPECT_EQ(daily->txtMaxPoints->Text(), "/100");
  EXPECT_GT(daily->nextRefreshAt, GeneralUtils::GetCurrentUnixTimestamp());

  // A second tab shows its board alone; the finished task there is the one to claim.
  page->btnWeekly->SetIsOn(true);
  EXPECT_EQ(page->currentPanel, Quest_View_V2::QuestPanel::Weekly);
  EXPECT_FALSE(page->dailyQuestController->GetNode()->ActiveSelf());
  EXPECT_TRUE(page->weeklyQuestController->GetNode()->ActiveSelf());
  QuestTypeController* weekly = page->weeklyQuestController.Get();
  EXPECT_EQ(weekly->GetAllTaskIdsInClaimState(), std::vector<std::string>{"QT1003"});

  // Its claim marks the row, adds its points to the weekly ring only, and shows what it paid.
  Row(weekly, "QT1003")->btnClaim->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2); }));
  EXPECT_EQ(Row(weekly, "QT1003")->currentState, State::Completed);
  EXPECT_EQ(weekly->currentPoints, 20);
  EXPECT_EQ(weekly->txtCurPoints->Text(), "20");
  EXPECT_FLOAT_EQ(weekly->imgCircleBar->fillAmount, 0.2f);
  EXPECT_EQ(daily->currentPoints, 0);
  EXPECT_TRUE(Weekly("QT1003")->completeData);
}

TEST_F(QuestViewTest, ClaimAllWithNothingDoneAndTheBonusPreview) {
  auto* page = Open();
  ASSERT_TRUE(page);
  page->btnWeekly->SetIsOn(true);
  QuestTypeController* weekly = page->weeklyQuestController.Get();
  EXPECT_TRUE(weekly->GetAllTaskIdsInClaimState().empty());
  Await(page->OnClaimAllClick());
  StepSeconds(0.5);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2));
  EXPECT_EQ(weekly->currentPoints, 0);
  EXPECT_FLOAT_EQ(weekly->imgCircleBar->fillAmount, 0.0f);

  // Short of the threshold a tap on the box previews the bonus.
  ASSERT_TRUE(weekly->btnBox->interactable);
  weekly->btnBox->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::QuestReward_PopupView_V2); }));
  auto* preview = ViewController::GetPopupView<QuestReward_PopupView_V2>(ViewIdentifier::QuestReward_PopupView_V2);
  EXPECT_EQ(preview->rewardItemContent->ChildCount(), 2u);

  // Points that reach the threshold open the box; a bonus that spends them closes it again.
  weekly->UpdatePoint(100, Ulmar::Korvex::PlayfabConstants::ModifyType::Add);
  EXPECT_TRUE(weekly->btnBox->interactable);
  EXPECT_FLOAT_EQ(weekly->imgCircleBar->fillAmount, 1.0f);
  weekly->UpdatePoint(60, Ulmar::Korvex::PlayfabConstants::ModifyType::Subtract);
  EXPECT_FALSE(weekly->btnBox->interactable);
  EXPECT_FLOAT_EQ(weekly->imgCircleBar->fillAmount, 0.4f);
}

// The preview's frames: an item and a mythos in their tables' rarities, a currency and a gear in SSR, every
// other kind in R.
TEST_F(QuestViewTest, TheBonusPreviewFramesEachLineByItsKind) {
  using Type = Ulmar::Korvex::PlayfabConstants::ItemType;
  const auto line = [](const char* id, Type type) {
    Ulmar::Korvex::RewardItem item;
    item.itemId = id;
    item.itemType = type;
    item.amount = 1;
    return item;
  };
  QuestReward_PopupView_V2::QuestReward_PopupView_V2_data data{{
      line("I000001", Type::Item),       // SR in the item table
      line("SN000019", Type::Mythos),    // SR in the mythos table
      line("CUR00001", Type::Currency),  // SSR
      line("G0001", Type::Gear),         // SSR
      line("Char_1", Type::Character),   // R
  }};
  (void)ViewController::ShowPopupView(ViewIdentifier::QuestReward_PopupView_V2, data);
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::QuestReward_PopupView_V2); }));
  auto* preview = ViewController::GetPopupView<QuestReward_PopupView_V2>(ViewIdentifier::QuestReward_PopupView_V2);
  ASSERT_EQ(preview->rewardItemContent->ChildCount(), 5u);
  const auto frame = [&](size_t i) {
    return preview->rewardItemContent->Child(i)->GetComponent<RewardItemController>()->imgRarity->sprite;
  };
  const auto& rarities = RaritySharedAssets::Shared();
  using Rarity = Ulmar::Korvex::PlayfabConstants::Rarity;
  EXPECT_EQ(frame(0), *rarities.LookOf(Rarity::SR).frame);
  EXPECT_EQ(frame(1), *rarities.LookOf(Rarity::SR).frame);
  EXPECT_EQ(frame(2), *rarities.LookOf(Rarity::SSR).frame);
  EXPECT_EQ(frame(3), *rarities.LookOf(Rarity::SSR).frame);
  EXPECT_EQ(frame(4), *rarities.LookOf(Rarity::R).frame);
}

class QuestPicture : public ShapedPicture {};

TEST_P(QuestPicture, DailyBoardAndBonusPreview) {
  ASSERT_TRUE(Await(client->RefreshQuest()));
  auto* page = OpenStatic<Quest_View_V2>(ViewIdentifier::Quest_View_V2);
  ASSERT_TRUE(page);
  StepSeconds(1);
  Save("around-" + Shape() + "-quests");
  Await(page->OnQuestBonusItemClick("Q00001"));
  StepSeconds(1);
  Save("around-" + Shape() + "-quest-bonus");
  // The preview is as tall as its hint and its rewards: no bare band under them.
  auto* preview = ViewController::GetPopupView<QuestReward_PopupView_V2>(ViewIdentifier::QuestReward_PopupView_V2);
  ASSERT_NE(preview, nullptr);
  ASSERT_GT(preview->rewardItemContent->ChildCount(), 0u);
  const float unit = std::min(windowSize.x / 1920, windowSize.y / 1080);  // pixels per unit
  const auto window = OnScreen(preview->GetNode()->Find("Frame/Window"));
  const auto hint = OnScreen(preview->GetNode()->Find("Frame/Window/Content/Hint"));
  for (const auto& cell : preview->rewardItemContent->Children()) {
    const auto box = OnScreen(cell.get());
    EXPECT_GE(box.min.y, hint.Max().y) << "a reward over the hint";
    EXPECT_LE((window.Max().y - box.Max().y) / unit, 72) << "a bare band under the rewards";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, QuestPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
