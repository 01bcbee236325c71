// The achievement page against the local services: the list in claimable, under way and claimed order with the
// unlocked count, the state of each achievement from its record or its kind's running total, the category
// carousel with its tap rule, dots, poses and tabs, the back button of each page, a claim that moves its cell to
// the end, a refused claim that goes on as one that went through, and the page drawn.
#include "screens/ScreensHarness.h"

#include "app/services/Timing.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "screens/quests/Achievement_View_V2.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/QvButton.h"

namespace screenstest {
namespace {

using Type = Ulmar::Korvex::PlayfabConstants::AchievementType;

class AchievementViewTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    ScreensTest::SetUp();
    // A ten-pull reaches the first recruiting achievement; the page reads what the services keep.
    ASSERT_TRUE(Await(client->RefreshQuest()));
    ASSERT_TRUE(Await(client->Gacha("Gacha00001", 10)));
    ASSERT_TRUE(Await(client->GetPlayerDataAZ({"questAchievement"})));
  }
  Achievement_View_V2* Open() { return OpenStatic<Achievement_View_V2>(ViewIdentifier::Achievement_View_V2); }
  static AchievementCategoryScrollBtn* CardOf(Achievement_View_V2* page, int index) {
    for (engine::ui::RecycledCell* cell : page->categoryScrollView->VisibleCells()) {
      if (cell->Index() == index) return dynamic_cast<AchievementCategoryScrollBtn*>(cell);
    }
    return nullptr;
  }
  static std::shared_ptr<AchievementCellData> DataAt(const std::vector<std::shared_ptr<ScrollCellData>>& list,
                                                     size_t at) {
    return std::any_cast<std::shared_ptr<AchievementCellData>>(list.at(at)->obj().front());
  }
  static std::vector<std::string> Ids(const std::vector<std::shared_ptr<ScrollCellData>>& list) {
    std::vector<std::string> ids;
    for (size_t i = 0; i < list.size(); ++i) ids.push_back(DataAt(list, i)->taskStaticData->taskId);
    return ids;
  }
  AchievementCell* CellOf(Achievement_View_V2* page, const std::string& taskId) {
    for (auto* cell : page->scrollView->GetNode()->GetComponentsInChildren<AchievementCell>(false)) {
      if (cell->fancyCellData && cell->IsVisible() &&
          std::any_cast<std::shared_ptr<AchievementCellData>>(cell->fancyCellData->obj().front())
                  ->taskStaticData->taskId == taskId)
        return cell;
    }
    return nullptr;
  }
};

TEST_F(AchievementViewTest, ListsClaimableFirstAndAClaimMovesItsCellToTheEnd) {
  auto* page = Open();
  ASSERT_TRUE(page);
  // The category page comes first.
  EXPECT_TRUE(page->achievementMainMenu->ActiveSelf());
  EXPECT_FALSE(page->achievementSubMenu->ActiveSelf());
  const auto ids = Ids(page->achievementTask);
  ASSERT_EQ(ids.size(), 8u);
  EXPECT_EQ(ids.front(), "QT4001");
  EXPECT_EQ(page->unlockedAmountTmp->Text(), "1/8");
  EXPECT_TRUE(DataAt(page->achievementTask, 0)->isCompleted);
  EXPECT_EQ(DataAt(page->achievementTask, 1)->progress, "10 / 50");  // no record yet: the running total

  // The category in the middle opens the list behind its tab; the second tab keeps the recruiting ones.
  page->OnCategoryBtnClick(0);
  StepSeconds(0.5);
  EXPECT_TRUE(page->achievementSubMenu->ActiveSelf());
  EXPECT_TRUE(page->categoryTabs[0]->IsOn());
  page->SubPageTobTabClick(1);
  EXPECT_EQ(Ids(page->cellDatas), (std::vector<std::string>{"QT4001", "QT4002"}));
  page->SubPageTobTabClick(0);
  EXPECT_EQ(page->cellDatas.size(), 8u);
  StepSeconds(0.3);

  AchievementCell* cell = CellOf(page, "QT4001");
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->ClaimUI->ActiveSelf());
  // The aim carries the progress, as does the progress text.
  AchievementCell* next = CellOf(page, "QT4002");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->aim->Text(), "Recruit: 10 / 50");
  EXPECT_EQ(next->progressText->Text(), "10 / 50");
  cell->claimButton->Press();
  ASSERT_TRUE(StepUntil([&] { return Ids(page->cellDatas).back() == "QT4001"; }));
  EXPECT_TRUE(DataAt(page->cellDatas, 7)->claimed);
  EXPECT_EQ(Ids(page->achievementTask).back(), "QT4001");
  // The services took the claim: the next opening shows it claimed, last.
  ViewController::CloseStaticView(ViewIdentifier::Achievement_View_V2);
  StepSeconds(0.6);
  page = Open();
  ASSERT_TRUE(page);
  EXPECT_EQ(Ids(page->achievementTask).back(), "QT4001");
  EXPECT_TRUE(DataAt(page->achievementTask, 7)->claimed);
  EXPECT_EQ(page->unlockedAmountTmp->Text(), "0/8");
}

// The rule reads the task's record first, then the running total of its kind, then neither.
TEST_F(AchievementViewTest, AnAchievementStandsByItsRecordElseByItsKindsTotal) {
  using Quests = Ulmar::Korvex::PlayfabPlayer::QuestAchievement;
  auto& quests = *Player().QuestAchievement();
  // The services keep a record only for a claimed achievement; this one is claimed below its target, so it is
  // claimed but not reached, under way with its own count.
  auto claimedEarly = std::make_shared<Quests::RefreshableRecord>();
  claimedEarly->taskId = "QT4001";
  claimedEarly->achievementType = Type::Gacha;
  claimedEarly->currentAmount = 4;
  claimedEarly->completeData = 1;
  quests.achievementRecords.push_back(claimedEarly);
  // No record, a running total at the target: ready to claim, never claimed.
  auto level = std::make_shared<Quests::AccumulatedRecord>(Type::PlayerLv);
  level->accumulatedAmount = 10;
  std::erase_if(quests.accumulatedRecords, [](const auto& total) { return total->achievementType == Type::PlayerLv; });
  quests.accumulatedRecords.push_back(level);
  // Neither record nor total.
  std::erase_if(quests.accumulatedRecords,
                [](const auto& total) { return total->achievementType == Type::FinishAnyDungeon; });

  auto* page = Open();
  ASSERT_TRUE(page);
  struct Row {
    std::string taskId;
    bool completed, claimed;
    std::string progress;
  };
  const Row rows[] = {{"QT4001", false, true, "4 / 10"},
                      {"QT4002", false, false, "10 / 50"},
                      {"QT4003", true, false, "10 / 10"},
                      {"QT4007", false, false, "0/100"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.taskId);
    std::shared_ptr<AchievementCellData> data;
    for (size_t i = 0; i < page->achievementTask.size(); ++i) {
      if (DataAt(page->achievementTask, i)->taskStaticData->taskId == row.taskId)
        data = DataAt(page->achievementTask, i);
    }
    ASSERT_TRUE(data);
    EXPECT_EQ(data->isCompleted, row.completed);
    EXPECT_EQ(data->claimed, row.claimed);
    EXPECT_EQ(data->progress, row.progress);
  }
  EXPECT_EQ(Ids(page->achievementTask).front(), "QT4003");
  EXPECT_EQ(page->unlockedAmountTmp->Text(), "1/8");
}

// A tap on a side card only brings it to the middle; a tap on the card in the middle opens its category with its
// tab on. The dots and the cards' poses follow the card in the middle.
TEST_F(AchievementViewTest, ASideCardIsCentredFirstAndTheCentredCardOpensItsCategory) {
  auto* page = Open();
  ASSERT_TRUE(page);
  ASSERT_EQ(page->dotImgs.size(), 2u);
  EXPECT_EQ(page->dotImgs[0]->sprite, page->dotSprite[1]);
  AchievementCategoryScrollBtn* middle = CardOf(page, 0);
  AchievementCategoryScrollBtn* side = CardOf(page, 1);
  ASSERT_TRUE(middle && side);
  EXPECT_FLOAT_EQ(middle->GetNode()->localScale.x, 1);
  EXPECT_LT(side->GetNode()->localScale.x, 0.9f);
  EXPECT_LT(side->cellImg->color.a, middle->cellImg->color.a);

  side->button->Press();
  StepSeconds(0.6);
  EXPECT_TRUE(page->achievementMainMenu->ActiveSelf()) << "a side card only comes to the middle";
  EXPECT_EQ(page->categoryScrollView->currentSelectIndex(), 1);
  EXPECT_EQ(page->dotImgs[1]->sprite, page->dotSprite[1]);
  EXPECT_EQ(page->dotImgs[0]->sprite, page->dotSprite[0]);
  EXPECT_FLOAT_EQ(side->GetNode()->localScale.x, 1);

  side->button->Press();
  StepSeconds(0.6);
  EXPECT_TRUE(page->achievementSubMenu->ActiveSelf());
  EXPECT_FALSE(page->achievementMainMenu->ActiveSelf());
  EXPECT_TRUE(page->categoryTabs[1]->IsOn());
  EXPECT_EQ(Ids(page->cellDatas), (std::vector<std::string>{"QT4001", "QT4002"}));
}

// On screen, back leads from the list to the categories and from there out of the page; the device's back key
// leaves the page from either.
TEST_F(AchievementViewTest, TheBackButtonLeadsToTheCategoriesAndTheBackKeyLeavesThePage) {
  struct Handler : IBackButtonFunction {
    engine::Ref<View> view;
    void OnBackButtonClick() override {
      if (view) view->OnBackButtonClick();
    }
  };
  auto* backKeys = managers->AddRoot("Back")->AddComponent<BackButtonManager>();
  Handler handler;
  for (const bool fromList : {true, false}) {
    SCOPED_TRACE(fromList ? "from the list" : "from the categories");
    auto* page = Open();
    ASSERT_TRUE(page);
    handler.view = engine::Ref<View>(page);
    backKeys->AddListener(&handler);
    page->OnCategoryBtnClick(0);
    StepSeconds(0.3);
    if (!fromList) {
      page->backBtn->Press();
      EXPECT_TRUE(page->achievementMainMenu->ActiveSelf());
      EXPECT_FALSE(page->achievementSubMenu->ActiveSelf());
      EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::Achievement_View_V2));
      StepSeconds(0.5);
      page->backBtn->Press();
    } else {
      engine::ui::EventSystem::Main().onBack.Raise();
    }
    EXPECT_TRUE(StepUntil([] { return !ViewController::IsStaticViewExist(ViewIdentifier::Achievement_View_V2); }));
    backKeys->RemoveListener(&handler);
  }
}

// Two categories: each card stands once on the carousel (a ring of two drew the second on both sides of the
// first), and the arrows still wrap from the last category to the first and back.
TEST_F(AchievementViewTest, EachCategoryCardShowsOnceAndTheArrowsWrap) {
  auto* page = Open();
  ASSERT_TRUE(page);
  StepSeconds(0.5);
  const auto shownCards = [&] {
    std::map<std::string, int> cards;
    for (auto* cell :
         page->categoryScrollView->GetNode()->GetComponentsInChildren<AchievementCategoryScrollBtn>(false)) {
      if (cell->IsVisible() && cell->cellImg) ++cards[cell->cellImg->sprite];
    }
    return cards;
  };
  ASSERT_EQ(page->categoryCellSprite.size(), 2u);
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    const std::map<std::string, int> cards = shownCards();
    EXPECT_EQ(cards.size(), 2u);
    for (const auto& [sprite, count] : cards) EXPECT_EQ(count, 1) << sprite;
    const int before = page->categoryScrollView->currentSelectIndex();
    page->ac_rightBtn->Press();
    StepSeconds(0.6);
    EXPECT_EQ(page->categoryScrollView->currentSelectIndex(), (before + 1) % 2);
  }
  page->ac_leftBtn->Press();
  StepSeconds(0.6);
  const int afterLeft = page->categoryScrollView->currentSelectIndex();
  page->ac_leftBtn->Press();
  StepSeconds(0.6);
  EXPECT_EQ(page->categoryScrollView->currentSelectIndex(), (afterLeft + 1) % 2);
}

// A refused claim goes on as a claim that went through: the cell shows its claimed look beside the claim group
// (a group is only ever shown) and moves to the end; the player state is unchanged, so the page opened again shows
// the achievement unclaimed.
TEST_F(AchievementViewTest, ARefusedClaimMovesTheCellAndTheNextOpeningShowsItUnclaimed) {
  auto* page = Open();
  ASSERT_TRUE(page);
  page->OnCategoryBtnClick(0);
  StepSeconds(0.5);
  // The page believes the second recruiting goal reached; the services know better and refuse.
  auto second = DataAt(page->cellDatas, 1);
  ASSERT_EQ(second->taskStaticData->taskId, "QT4002");
  second->isCompleted = true;
  AchievementCell* cell = CellOf(page, "QT4002");
  ASSERT_TRUE(cell);
  cell->RenewCellState("");
  Await(cell->ClaimReward());
  StepSeconds(0.3);
  EXPECT_TRUE(second->claimed);
  EXPECT_EQ(Ids(page->cellDatas).back(), "QT4002");
  EXPECT_EQ(Ids(page->achievementTask).back(), "QT4002");
  ViewController::CloseStaticView(ViewIdentifier::Achievement_View_V2);
  StepSeconds(0.6);
  page = Open();
  ASSERT_TRUE(page);
  for (size_t i = 0; i < page->achievementTask.size(); ++i) {
    const auto data = DataAt(page->achievementTask, i);
    if (data->taskStaticData->taskId == "QT4002") EXPECT_FALSE(data->claimed);
  }
}

class AchievementPicture : public ShapedPicture {};

TEST_P(AchievementPicture, CategoriesAndList) {
  ASSERT_TRUE(Await(client->RefreshQuest()));
  ASSERT_TRUE(Await(client->Gacha("Gacha00001", 10)));
  ASSERT_TRUE(Await(client->GetPlayerDataAZ({"questAchievement"})));
  auto* page = OpenStatic<Achievement_View_V2>(ViewIdentifier::Achievement_View_V2);
  ASSERT_TRUE(page);
  StepSeconds(1);
  Save("around-" + Shape() + "-achievements");
  page->OnCategoryBtnClick(0);
  StepSeconds(1);
  Save("around-" + Shape() + "-achievement-list");
}

INSTANTIATE_TEST_SUITE_P(Shapes, AchievementPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
