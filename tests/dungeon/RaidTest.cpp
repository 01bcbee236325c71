// The raid popup's count and cost lines, and the rewards-got popup's stacked and row layouts.
#include "DungeonHarness.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "rules/general/GeneralUtils.h"
#include "rules/progress/DungeonUtils.h"
#include "screens/dungeon/DungeonScreens.h"
#include "screens/dungeon/RaidDungeon_PopupView_V2.h"
#include "screens/dungeon/RaidResultRows.h"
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

// Each case is held amount, cost of one raid and expected limit. The limit is the whole number of
// raids the amount pays for, so 35 over 10 gives 3 and 9 over 10 gives 0, and it stops at 10. A
// cost of zero must not be divided by: it gives the full 10 even with nothing held. The last case
// holds 2^40, and its quotient by 20 does not fit a 32-bit int, so the cap has to apply before the
// result is narrowed.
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

// Opens the raid popup directly on a stage from the client's static data. Without a confirm
// argument the callback is an empty function, so tests that use the default must not count on a
// confirm being reported.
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
  // The held amount is set before the popup opens, so its limit works out from 35: at 10 resin a
  // raid, three raids are paid for and 5 resin stay over.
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
  // At a count of two the cost is 2 x 10 = 20, which leaves 35 - 20 = 15. The 160 after the slash
  // does not change with the count.
  EXPECT_EQ(raid->txtResin->Text(), "Left after the raid: 15 / 160");
  EXPECT_EQ(raid->txtCostInfo->Text(), "Spend 20 " + LocalizationUtils::GetCurrencyName("CUR80001") + " to raid ×2.");
  // Two more presses from a count of two: the first reaches the limit of three, the second must
  // leave it there instead of going on to four.
  raid->btnAdd->Press();
  raid->btnAdd->Press();
  EXPECT_EQ(raid->numOfRaid, 3);
  // The minimum button brings the count to one, and the subtract press after it must not take it
  // to zero.
  raid->btnMin->Press();
  raid->btnSub->Press();
  EXPECT_EQ(raid->numOfRaid, 1);
  raid->btnMax->Press();
  EXPECT_EQ(raid->numOfRaid, 3);
  EXPECT_TRUE(raid->btnConfirm->interactable);
  // Confirming hands the chosen count to the opener's callback and closes the popup. The callback
  // here ignores its third argument, a function, so the popup's closing does not wait for that to
  // be called.
  raid->btnConfirm->Press();
  StepSeconds(0.6);
  EXPECT_EQ(confirmed, 3);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::RaidDungeon_PopupView_V2));
}

TEST_F(RaidTest, AMissingCurrencyRecordCountsAsNothing) {
  // The whole record is removed, not set to zero, so the popup has to cope with a lookup that
  // finds nothing. The limit becomes 0 and confirm is disabled, yet the back button still closes
  // the popup.
  Player().Currencies().erase(PC::CurrencyId_Resin);
  Raid* raid = Open("MZ1101");
  ASSERT_NE(raid, nullptr);
  EXPECT_EQ(raid->maxNumOfRaidRestrictByResin, 0);
  EXPECT_FALSE(raid->btnConfirm->interactable);
  raid->backBtn->Press();
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::RaidDungeon_PopupView_V2));
}

// Opened with anything but its own record, the popup logs, stays unfilled and wires none of its buttons: its back
// closes nothing, nor does the back key (which calls the view's back step).
TEST_F(RaidTest, WrongOpeningDataWiresNoButton) {
  // The capture has to exist before the popup opens, because the message is logged while the popup
  // takes in its data.
  engine::LogCapture log;
  Raid* raid = OpenPopup<Raid>(ViewIdentifier::RaidDungeon_PopupView_V2, std::string("MZ1101"));
  ASSERT_NE(raid, nullptr);
  EXPECT_TRUE(log.Contains("Missing Data for RaidDungeon_PopupView_V2_Data Setup."));
  EXPECT_EQ(raid->dungeonStaticData, nullptr);
  // The add button was not wired, so the count keeps its starting value of one.
  raid->btnAdd->Press();
  EXPECT_EQ(raid->numOfRaid, 1);
  raid->backBtn->Press();
  raid->OnBackButtonClick();
  StepSeconds(0.6);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::RaidDungeon_PopupView_V2));
}

TEST_F(RaidTest, ARaidFromTheRuleSpendsAndShowsTheStackedRewards) {
  ClearChapterOne();
  Win("MZ1101");
  // Read after the wins, so whatever they did to the resin is already in it and the later
  // comparison measures the raid alone.
  const int64_t before = Player().Currencies().Find(PC::CurrencyId_Resin)->get()->amount;
  // The rule opens the popup with its own confirm callback, so this test covers the whole path:
  // popup, raid at the backend, spending, then the rewards popup.
  DungeonUtils::RaidDungeon(Stage("MZ1101").get());
  StepSeconds(0.8);
  auto* raid = ViewController::GetPopupView<Raid>(ViewIdentifier::RaidDungeon_PopupView_V2);
  ASSERT_NE(raid, nullptr);
  raid->btnAdd->Press();
  raid->btnConfirm->Press();
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2); }));
  StepSeconds(0.6);
  // One press of add makes two raids, and 2 x 10 resin is the 20 missing here.
  EXPECT_EQ(Player().Currencies().Find(PC::CurrencyId_Resin)->get()->amount, before - 20);
  auto* result = ViewController::GetPopupView<Result>(ViewIdentifier::RaidResult_PopupView_V2);
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->rewardItemHolder->Children().empty());
  EXPECT_FALSE(loading->isShowing());
  result->btnClaim->Press();
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2));
}

// Two raid runs, each 100 gold and one wand of the same gear.
std::shared_ptr<RaidDungeonResponse> TwoRuns() {
  auto reply = std::make_shared<RaidDungeonResponse>();
  // The list of runs is optional in the reply and must be given a value before runs are pushed
  // through it.
  reply->raidReward.emplace();
  for (int run = 0; run < 2; ++run) {
    RaidDungeonResponse::RaidReward reward;
    reward.reward = std::vector<RewardItem>{{"CUR00001", PC::ItemType::Currency, 100, {}, {}}};
    // Each run gets its own gear object with the same id and type, so the two pieces can be added
    // up only by what they are, not by being one shared object.
    auto gear = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>();
    gear->gearId = "G0001";
    gear->gearType = PC::GearType::wand;
    reward.gear = std::vector<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear>>{gear};
    reply->raidReward->push_back(reward);
  }
  return reply;
}

class RewardsGotTest : public DungeonTest {
 protected:
  // The data is taken by value, but the reply inside it is a shared pointer. The popup therefore
  // works on the caller's own reply, and a run it appends is visible to the test afterwards.
  Result* Open(Result::RaidResult_PopupView_V2_data data) {
    (void)ViewController::ShowPopupView(ViewIdentifier::RaidResult_PopupView_V2, std::move(data));
    StepSeconds(0.6);
    return ViewController::GetPopupView<Result>(ViewIdentifier::RaidResult_PopupView_V2);
  }
  // Returns the cells in the order of the holder's children, which the tests rely on when they
  // index them. Children without a reward controller are passed over.
  static std::vector<RewardItemController*> Stacked(Result* popup) {
    std::vector<RewardItemController*> cells;
    for (const auto& child : popup->rewardItemHolder->Children()) {
      if (auto* cell = child->GetComponent<RewardItemController>()) cells.push_back(cell);
    }
    return cells;
  }
  // The shown item cells of row `index`.
  static std::vector<RewardItemController*> Row(Result* popup, int index) {
    std::vector<RewardItemController*> shown;
    // A row that has no cell at the moment, such as one scrolled out of sight, gives an empty list
    // rather than a failure, so callers check the size before indexing.
    auto* row = static_cast<RaidResultCell*>(popup->raidResultScrollView->CellFor(index));
    if (!row) return shown;
    for (auto& cell : row->rewardItemControllers) {
      // A row cell keeps a set of item cells and switches off those it does not need; counting the
      // inactive ones would overstate the row.
      if (cell && cell->GetNode()->ActiveSelf()) shown.push_back(cell.Get());
    }
    return shown;
  }
};

TEST_F(RewardsGotTest, RunsAddUpInThePanelAndStandApartInRows) {
  Result::RaidResult_PopupView_V2_data data;
  data.raidDungeonResponse = TwoRuns();
  Result* popup = Open(data);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->isSinglePanel);
  EXPECT_TRUE(popup->singlePanelContentGroup->ActiveSelf());
  EXPECT_FALSE(popup->multiPanelContentGroup->ActiveSelf());
  auto cells = Stacked(popup);
  // Four rewards over two runs fold into two cells: 100 + 100 gold as one, and the two wands as
  // the other.
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->itemId, "CUR00001");
  EXPECT_EQ(cells[0]->txtAmount->Text(), "200");
  // The gear is named with its type (a wand), two pieces, in the gear's own rarity.
  EXPECT_EQ(cells[1]->itemId, "G0001_3");
  EXPECT_EQ(cells[1]->txtAmount->Text(), "2");
  EXPECT_EQ(Result::CellRarity("G0001_3", PC::ItemType::Gear),
            client->StaticDataPool().StaticGears().at("G0001")->rarity.front());

  // The same reply in rows: one per run, nothing added up.
  popup->isSinglePanel = false;
  // Filling the open popup again with the flag changed switches the layout, so both layouts are
  // checked on one popup and one reply.
  popup->InitPanel(data);
  StepSeconds(0.2);
  EXPECT_FALSE(popup->singlePanelContentGroup->ActiveSelf());
  EXPECT_TRUE(popup->multiPanelContentGroup->ActiveSelf());
  ASSERT_EQ(popup->raidResultScrollView->RowCount(), 2);
  for (int run = 0; run < 2; ++run) {
    auto row = Row(popup, run);
    ASSERT_EQ(row.size(), 2u) << run;
    EXPECT_EQ(row[0]->txtAmount->Text(), "100");
    EXPECT_EQ(row[1]->itemId, "G0001_3");
    // A row holds the row animation's pose at its place in the list.
    auto* cell = static_cast<RaidResultCell*>(popup->raidResultScrollView->CellFor(run));
    ASSERT_TRUE(cell->animator);
    EXPECT_TRUE(cell->animator->CurrentState().IsName("RaidResultCellScroll"));
    // With the animator's speed at zero the clip does not play on; its normalized time is set from
    // the row's position, so scrolling moves the pose.
    EXPECT_FLOAT_EQ(cell->animator->CurrentState().normalizedTime, cell->currentPosition);
    EXPECT_EQ(cell->animator->speed, 0);
  }
  // The opener's reply keeps its two runs.
  EXPECT_EQ(data.raidDungeonResponse->raidReward->size(), 2u);
}

TEST_F(RewardsGotTest, APlainListIsOneMoreRunAndClaimJustCloses) {
  Result::RaidResult_PopupView_V2_data data;
  data.raidDungeonResponse = TwoRuns();
  data.rewards = {{"CUR00001", PC::ItemType::Currency, 5, {}, {}},
                  {"I000001", PC::ItemType::Item, 1, {}, {}},
                  {"Char_1", PC::ItemType::Character, 1, {}, {}}};
  Result* popup = Open(data);
  ASSERT_NE(popup, nullptr);
  auto cells = Stacked(popup);
  ASSERT_EQ(cells.size(), 4u);
  // The gold of the plain list joins that of the runs: 100 + 100 + 5 = 205. The gear comes last
  // although it was in the earlier runs, so the order of the cells is not simply the order of the
  // runs.
  EXPECT_EQ(cells[0]->txtAmount->Text(), "205");
  EXPECT_EQ(cells[1]->itemId, "I000001");
  EXPECT_EQ(cells[2]->itemId, "Char_1");
  EXPECT_EQ(cells[3]->itemId, "G0001_3");
  // A kind without a rarity table of its own shows as SSR.
  EXPECT_EQ(Result::CellRarity("Char_1", PC::ItemType::Character), PC::Rarity::SSR);
  // The plain list went onto the reply passed in, as one more run.
  EXPECT_EQ(data.raidDungeonResponse->raidReward->size(), 3u);
  Result::RaidResult_PopupView_V2_data rows = data;
  // A fresh reply is needed because the copied data still points to the one that already has the
  // plain list as its third run. Filling from that again would append the list once more and give
  // four rows instead of three.
  rows.raidDungeonResponse = TwoRuns();
  popup->isSinglePanel = false;
  popup->InitPanel(rows);
  StepSeconds(0.2);
  ASSERT_EQ(popup->raidResultScrollView->RowCount(), 3);
  popup->raidResultScrollView->JumpTo(2, 1);  // two runs show at a time
  StepSeconds(0.2);
  EXPECT_EQ(Row(popup, 2).size(), 3u);

  popup->btnClaim->Press();
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2));
}

TEST_F(RewardsGotTest, MoreThanARowHoldsShowsWhatFitsAndNothingShowsAnEmptyPanel) {
  Result::RaidResult_PopupView_V2_data many;
  // Twelve lines of the same currency with amounts 1 to 12, and no reply at all. Stacked, they
  // make one cell; in rows they are a single run of twelve lines, of which a row shows ten.
  for (int i = 0; i < 12; ++i) many.rewards.push_back({"CUR00001", PC::ItemType::Currency, i + 1, {}, {}});
  Result* popup = Open(many);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Stacked(popup).size(), 1u);
  popup->isSinglePanel = false;
  popup->InitPanel(many);
  StepSeconds(0.2);
  EXPECT_EQ(Row(popup, 0).size(), 10u);
  // The first popup is closed and given time to go before the next opens, so the pointer fetched
  // below belongs to the empty one.
  ViewController::ClosePopupView(ViewIdentifier::RaidResult_PopupView_V2);
  StepSeconds(0.6);

  // Neither a reply nor a list is given: the popup must still open, show no cells and close on
  // claim.
  Result* empty = Open({});
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(Stacked(empty).empty());
  empty->btnClaim->Press();
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::RaidResult_PopupView_V2));
}

using RaidPicture = DungeonPicture;

TEST_P(RaidPicture, PopupAndRewards) {
  ClearChapterOne();
  Win("MZ1101");
  // Set after the win, so the picture shows a fixed amount. 95 resin allows nine raids; the two
  // presses below choose three, costing 30.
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

// The row layout over a raid of four runs from the shipped table's stage.
TEST_P(RaidPicture, RewardRows) {
  ClearChapterOne();
  Win("MZ1101");
  SetHeld(PC::CurrencyId_Resin, 95);
  // The raid is asked of the client directly, without the raid popup. Four runs at 10 resin cost
  // 40, which the 95 held covers.
  auto reply = Await(client->RaidDungeon("MZ1101", 4));
  ASSERT_TRUE(reply);
  Result::RaidResult_PopupView_V2_data data;
  data.raidDungeonResponse = std::make_shared<RaidDungeonResponse>(*reply);
  (void)ViewController::ShowPopupView(ViewIdentifier::RaidResult_PopupView_V2, data);
  StepSeconds(0.8);
  auto* popup = ViewController::GetPopupView<Result>(ViewIdentifier::RaidResult_PopupView_V2);
  ASSERT_NE(popup, nullptr);
  popup->isSinglePanel = false;
  popup->InitPanel(data);
  StepSeconds(0.5);
  Shot("raid-result-rows");
  // Whole runs show, none cut by the list's edge, and the bar beside them says that more wait below.
  engine::Node* list = popup->raidResultScrollView->GetNode();
  const engine::ui::UiRect view = OnScreen(list);
  int shown = 0;
  for (const auto& row : list->Find("Cells")->Children()) {
    // Inactive rows are not drawn, so where they lie says nothing about the list.
    if (!row->ActiveSelf()) continue;
    const engine::ui::UiRect box = OnScreen(row.get());
    // A row passes if it lies wholly within the view or wholly beyond one edge; one that is
    // neither straddles an edge. Half a pixel of tolerance absorbs rounding in the layout.
    const bool inside = box.min.y >= view.min.y - 0.5f && box.Max().y <= view.Max().y + 0.5f;
    const bool outside = box.min.y >= view.Max().y - 0.5f || box.Max().y <= view.min.y + 0.5f;
    EXPECT_TRUE(inside || outside) << "a run cut by the list's edge at " << box.min.y;
    shown += inside;
  }
  // Two of the four runs fit in the view, so the other two must be reached by scrolling.
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(list->Find("RowsBar")->ActiveSelf());
}

// The window is sized for its items: one or three stand in a window that fits them and its title, with no wide
// bands beside or under them; a row of seven fills the window's width, and three rows show two whole ones and
// scroll the third, with a bar beside them.
TEST_P(RaidPicture, TheWindowIsSizedForItsRewards) {
  std::vector<RewardItem> all;
  for (const char* id : {"I000001", "I100001", "I100002", "I100003", "I100004", "I100009", "I100011", "I100012",
                         "I100013", "I100014", "I100015", "I100016", "I100017", "I100018", "I100019", "I100020"}) {
    // Sixteen different ids with amounts 1 to 16. As no id repeats, nothing stacks and the number
    // of cells equals the number of rewards.
    all.push_back({id, PC::ItemType::Item, int(all.size()) + 1, {}, {}});
  }
  // The smaller ratio decides the scale: 1280 x 720 gives 0.667 pixels per unit, and 1024 x 768
  // gives min(0.533, 0.711) = 0.533. Dividing by it lets one set of limits serve both shapes.
  const float unit = std::min(windowSize.x / 1920, windowSize.y / 1080);  // pixels per unit
  for (const size_t count : {size_t(1), size_t(3), size_t(7), size_t(16)}) {
    Result::RaidResult_PopupView_V2_data data;
    data.rewards.assign(all.begin(), all.begin() + long(count));
    (void)ViewController::ShowPopupView(ViewIdentifier::RaidResult_PopupView_V2, data);
    StepSeconds(0.8);
    auto* popup = ViewController::GetPopupView<Result>(ViewIdentifier::RaidResult_PopupView_V2);
    ASSERT_NE(popup, nullptr) << count;
    Shot("rewards-" + std::to_string(count));
    const auto window = OnScreen(popup->GetNode()->Find("Frame/Window"));
    const auto view = OnScreen(popup->svRewardItemHolder->GetNode());
    const auto claim = OnScreen(popup->btnClaim->GetNode());
    // Starts as the first cell's box and grows to enclose each cell, including those scrolled out
    // of the view.
    engine::ui::UiRect cells = OnScreen(popup->rewardItemHolder->Child(0));
    int whole = 0;
    for (const auto& child : popup->rewardItemHolder->Children()) {
      const auto box = OnScreen(child.get());
      // The far corner is worked out before the near one moves, since Max() depends on min; after
      // the change it would give a shifted corner and a wrong size.
      const glm::vec2 end = glm::max(cells.Max(), box.Max());
      cells.min = glm::min(cells.min, box.min);
      cells.size = end - cells.min;
      whole += box.min.y >= view.min.y - 0.5f && box.Max().y <= view.Max().y + 0.5f;
    }
    // The margins left and right of the cells, in layout units. Equal margins mean the items stand
    // in the middle of the window.
    const float beside = (cells.min.x - window.min.x) / unit, after = (window.Max().x - cells.Max().x) / unit;
    EXPECT_NEAR(beside, after, 2) << count << " items off the window's middle";
    EXPECT_GE(beside, 56) << count;
    if (count <= 3) {
      EXPECT_LE(beside, 320) << count << " items in a window far wider than they are";
      EXPECT_LE((claim.min.y - cells.Max().y) / unit, 64) << count << " items over a bare band";
    }
    if (count == 7) EXPECT_NEAR(beside, 56 + 12, 1) << "a full row in a window wider than it";
    // Seven cells to a row and two rows in view make 14 whole cells at most: 7 items show 7, while
    // 16 show 14 and leave two in the third row.
    EXPECT_EQ(whole, std::min<int>(int(count), 14)) << count;
    if (count == 16) EXPECT_EQ(std::lround(view.size.y / unit), 280) << "two whole rows show, the rest scroll";
    // A bar beside the items says that more wait below, and only then; it stands clear of the items.
    engine::Node* bar = popup->svRewardItemHolder->GetNode()->Find("ItemsBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ActiveSelf(), count > 14) << count;
    if (bar->ActiveSelf()) EXPECT_GE(OnScreen(bar).min.x, cells.Max().x) << "the bar over the items";
    // With 16 items the cells reach below the view, where they are clipped, so the view's bottom
    // edge counts; with few items the lower edge of the cells may come first. The button must
    // start below whichever is higher.
    EXPECT_GE(claim.min.y, std::min(cells.Max().y, view.Max().y)) << count << " items under the button";
    // Closed and stepped through before the next count, so each pass measures a newly opened
    // window.
    ViewController::ClosePopupView(ViewIdentifier::RaidResult_PopupView_V2);
    StepSeconds(0.8);
  }
}

// One wide shape, 16:9, and one narrower, 4:3, where the width rather than the height limits the
// scale.
INSTANTIATE_TEST_SUITE_P(Shapes, RaidPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
