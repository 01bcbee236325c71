// The first-generation dispatch panel against the local services: the board's cards, the detail page's
// preview from the dispatch configuration, the two pickers and their markers, the automatic team, deploying
// (items taken, a notification scheduled), back steps, refresh, recall and collection.
#include "LegacyHarness.h"
#include "app/services/AnalyticsManager.h"
#include "core/character/CharacterData.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/ItemData.h"
#include "legacy/screens/dispatch/DispatchPanel.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/lobby/Lobby_View.h"
#include "legacy/screens/stage/StageSelect_View.h"
#include "platform/scene/Template.h"
#include "platform/services/Notifications.h"
#include "platform/time/Clock.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "rules/presentation/SharedAssets.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace legacytest {
namespace {

using legacy::DispatchPanel;
using legacy::PlayerProfile;
using PC = PlayfabConstants;

// The panel where the game has it: the stage select (the main view) opened in its dispatch mode, which reads the
// board from the services and sets the panel up over it.
template <class Base>
class DispatchOpening : public Base {
 protected:
  DispatchPanel* OpenPanel() {
    if (!this->SignInDevice()) return nullptr;
    ViewController::Show(ViewIdentifier::StageSelect_View, ViewData(legacy::StageType::Dispatch), true, false);
    this->StepUntil([] { return legacy::HostDispatchView() != nullptr; });
    DispatchPanel* panel = legacy::DispatchPanelOf(legacy::HostDispatchView());
    if (!panel || panel->_dispatchMissions.empty()) return nullptr;
    legacy::DispatchMissionOld* first = panel->_dispatchMissions.front().Get();
    if (!this->StepUntil([first] { return first->Mission() != nullptr; })) return nullptr;
    this->StepSeconds(1);
    return panel;
  }
};

class DispatchPanelTest : public DispatchOpening<LegacyTest> {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    if (!NotificationManager::instance) {
      engine::Node* node = engine::World::Main().PersistentScene()->AddRoot("Notifications");
      node->AddComponent<NotificationManager>();
    }
    engine::SettingsStore::Shared().Delete("dispatchNoti");
  }
  PlayerProfile* Profile() { return legacy::FirstGenerationServices::Profile(); }

  // A mission of the board that the starting characters can take (level B, A or S), as a card shows it.
  const legacy::DispatchMissionData* Takeable(DispatchPanel& panel) {
    for (const auto& mission : panel.playerDispatchMissionData()->missions) {
      if (mission.missionData.level <= 3 && mission.startingTimestamp == -1) return &mission.missionData;
    }
    return nullptr;
  }
  std::shared_ptr<Data::CharacterData> Character(int number) {
    const auto* found = Profile()->characterDict().Find(std::to_string(number));
    return found ? *found : nullptr;
  }
  // A tap on the picker entry of a character (0: the empty first entry).
  void PickCharacter(DispatchPanel& panel, int slot, int number) {
    panel.BaseGroupTeamCharacterButtonOnClick(slot);
    StepSeconds(0.3);
    for (auto* cell : panel._dispatchTeamCharacterGridView->Cells()) {
      const auto& entry = cell->teamCharacterItemData;
      if ((number == 0 && !entry) || (entry && entry->charData->characterNumID == number)) {
        cell->_button->Press();
        StepSeconds(0.3);
        return;
      }
    }
    ADD_FAILURE() << "no picker entry for " << number;
  }
  legacy::DispatchTeamCharacterScrollCell* CellOf(DispatchPanel& panel, int number) {
    for (auto* cell : panel._dispatchTeamCharacterGridView->Cells()) {
      if (cell->teamCharacterItemData && cell->teamCharacterItemData->charData->characterNumID == number) return cell;
    }
    return nullptr;
  }
  std::vector<int> Team(DispatchPanel& panel) {
    std::vector<int> numbers;
    for (const auto& slot : panel.teamUnits) numbers.push_back(slot->charData() ? slot->charData()->characterNumID : 0);
    return numbers;
  }
  std::string Shown(NumberTextAnimation* number) { return std::string(number->numberText->Text()); }
  std::string Shown(engine::ui::Label* label) { return std::string(label->Text()); }
};

TEST_F(DispatchPanelTest, TheBoardShowsFourMissionsWithTimeLevelAndNoRefreshCostAtFirst) {
  DispatchPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(Profile()->characterDict().size(), 8u);
  ASSERT_NE(legacy::GameDataManager::instance().dispatchMissionConfig, nullptr);
  const auto& missions = panel->playerDispatchMissionData()->missions;
  ASSERT_EQ(missions.size(), 4u);
  const char* ranks[] = {"", "B", "A", "S", "SS"};
  const char* hours[] = {"", "01:00:00", "02:00:00", "04:00:00", "08:00:00"};
  const int required[] = {0, 10, 25, 45, 70};
  for (size_t i = 0; i < 4; ++i) {
    legacy::DispatchMissionOld& card = *panel->_dispatchMissions[i];
    const int level = missions[i].missionData.level;
    EXPECT_EQ(Shown(card._rankText.Get()), ranks[level]);
    EXPECT_EQ(Shown(card._timeText.Get()), hours[level]);
    EXPECT_EQ(Shown(card._levelLimitText.Get()), std::to_string(required[level]) + "-320");
    EXPECT_FALSE(card._refreshItemObject->ActiveSelf());
    EXPECT_TRUE(card._startDeployObject->ActiveSelf());
    // One icon per reward line, and the great-success ones after the divider.
    const size_t icons = card._rewardsListParentTF->GetComponentsInChildren<legacy::RewardItemIconObj>().size();
    EXPECT_EQ(icons,
              missions[i].missionData.rewardDatas.size() + missions[i].missionData.greatSuccessRewardDatas.size());
  }
  EXPECT_EQ(Shown(panel->_playerCrystalTextAnim.Get()), "300");
}

TEST_F(DispatchPanelTest, ThePreviewAddsClassesItemsAndLevelsAndDeployNeedsTheTeamLevel) {
  DispatchPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  // A 10-hour mission that needs team level 30; 0.3 off for each matching class up to half of the time.
  engine::Json config = {{"timePerLevel", {{"2", 10}}},
                         {"teamLevelRequiredPerLevel", {{"2", 30}}},
                         {"timeDecreaseRateByType", {{"1", 0.3}, {"2", 0.3}, {"3", 0.3}, {"4", 0.3}}},
                         {"greatSuccessChanceIncreasePerLevelExceed", 0.01},
                         {"greatSuccessChanceLimit", 0.2},
                         {"timeDecreaseLimit", 0.5},
                         {"refreshIncrementalCrystalCost", 50},
                         {"crystalCostLimit", 120}};
  auto& table = legacy::GameDataManager::instance();
  const auto kept = table.dispatchMissionConfig;
  table.dispatchMissionConfig =
      std::make_shared<legacy::GameDataManager::DispatchMissionConfig>(legacy::JsonNode{config});
  legacy::DispatchMissionData mission;
  mission.id = 1;
  mission.level = 2;
  mission.type = PC::DispatchMissionType::Protection;  // tanks: 4 (level 15) and 14 (level 16)
  panel->StartDeployButtonOnClick(mission);
  StepSeconds(0.8);
  EXPECT_TRUE(panel->overrideBack());
  EXPECT_FALSE(panel->_overviewObject->ActiveSelf());
  EXPECT_FALSE(legacy::ShownByScale(panel->_currencyTF.Get()));
  EXPECT_EQ(Shown(panel->_timeRequiredText.Get()), "10:00:00");
  EXPECT_EQ(Shown(panel->_minTeamLevelText.Get()), "30");
  EXPECT_FALSE(panel->_deployBtn->interactable);

  // Level 15: short of 30, one tank -30 %.
  PickCharacter(*panel, 0, 4);
  StepSeconds(0.8);
  EXPECT_EQ(Shown(panel->_timeRequiredText.Get()), "07:00:00");
  EXPECT_EQ(Shown(panel->_timeCharBoostingPlusMinusSign.Get()), "-");
  EXPECT_EQ(Shown(panel->_timeCharBoostingPercent.Get()), "30");
  EXPECT_EQ(panel->_timeCharBoostingPlusMinusSign->color, DispatchPanel::positive);
  EXPECT_FALSE(panel->_deployBtn->interactable);
  // Two tanks: -60 % held to -50 %; level 31 passes 30 by one: +1 % great success.
  PickCharacter(*panel, 1, 14);
  StepSeconds(0.8);
  EXPECT_EQ(Shown(panel->_timeRequiredText.Get()), "05:00:00");
  EXPECT_EQ(Shown(panel->_curTeamLevelText.Get()), "31");
  EXPECT_EQ(Shown(panel->_greatSuccessCharBoostingPercent.Get()), "1");
  EXPECT_EQ(Shown(panel->_greatSuccessChanceText.Get()), "1");
  EXPECT_TRUE(panel->_deployBtn->interactable);

  // Heavy cargo: time +20 % (drawn "+" in red), great success +15 %; the chance stops at the 20 % limit.
  const auto& items = table.itemDataDict;
  ASSERT_NE(items.Find(700003), nullptr);
  panel->boostingItems[0]->SetUp(*items.Find(700003));
  panel->boostingItems[1]->SetUp(*items.Find(700002));
  panel->UpdateMissionCalculation();
  StepSeconds(0.8);
  EXPECT_EQ(Shown(panel->_timeItemBoostingPlusMinusSign.Get()), "+");
  EXPECT_EQ(panel->_timeItemBoostingPlusMinusSign->color, DispatchPanel::negative);
  EXPECT_EQ(Shown(panel->_timeItemBoostingPercent.Get()), "20");
  EXPECT_EQ(Shown(panel->_greatSuccessItemBoostingPercent.Get()), "20");
  EXPECT_EQ(Shown(panel->_greatSuccessChanceText.Get()), "20");
  // -60 % + 20 % = -40 %: six hours.
  EXPECT_EQ(Shown(panel->_timeRequiredText.Get()), "06:00:00");
  // The item slot's own badges: "+" 20 in red for time, "+" 15 in green for great success.
  EXPECT_EQ(Shown(panel->boostingItems[0]->_timeBoostingPlusMinusSign.Get()), "+");
  EXPECT_EQ(panel->boostingItems[0]->_timeBoostingPlusMinusSign->color, legacy::DispatchMissionBoostingItem::negative);
  EXPECT_EQ(Shown(panel->boostingItems[0]->_greatSuccessBoostingPercent.Get()), "15");
  table.dispatchMissionConfig = kept;
}

TEST_F(DispatchPanelTest, PickersMoveACharacterEmptyASlotAndRefuseTheAwayAndTheUsedUp) {
  DispatchPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  const legacy::DispatchMissionData* mission = Takeable(*panel);
  ASSERT_NE(mission, nullptr);
  // Character 3 is away on another mission of the board.
  auto& missions = panel->playerDispatchMissionData()->missions;
  for (auto& other : missions) {
    if (other.missionData.id != mission->id) {
      other.characterIds = {3};
      break;
    }
  }
  panel->StartDeployButtonOnClick(*mission);
  StepSeconds(0.5);
  PickCharacter(*panel, 0, 47);
  PickCharacter(*panel, 1, 47);
  EXPECT_EQ(Team(*panel), (std::vector<int>{0, 47, 0}));
  PickCharacter(*panel, 1, 0);
  EXPECT_EQ(Team(*panel), (std::vector<int>{0, 0, 0}));
  // The empty entry on an empty slot changes nothing but closes the picker.
  PickCharacter(*panel, 2, 0);
  EXPECT_FALSE(legacy::ShownByScale(panel->_selectingCharacterGorupTF.Get()));
  EXPECT_TRUE(legacy::ShownByScale(panel->_baseGroupTF.Get()));

  PickCharacter(*panel, 0, 5);
  panel->BaseGroupTeamCharacterButtonOnClick(1);
  StepSeconds(0.3);
  auto* away = CellOf(*panel, 3);
  auto* placed = CellOf(*panel, 5);
  ASSERT_NE(away, nullptr);
  ASSERT_NE(placed, nullptr);
  // Each entry carries its force colour's bar picture, which its cell shows untinted.
  for (auto* cell : panel->_dispatchTeamCharacterGridView->Cells()) {
    const auto& entry = cell->teamCharacterItemData;
    if (!entry) continue;
    const std::string picture = ForceColorData::Shared().BattleTeamColorImage(entry->charData->ForceColor());
    EXPECT_FALSE(picture.empty()) << entry->charData->characterNumID;
    EXPECT_EQ(entry->colorImg, picture);
    EXPECT_EQ(cell->_colorImg->sprite, picture);
    EXPECT_EQ(cell->_colorImg->color, engine::Color(1, 1, 1, 1));
  }
  EXPECT_FALSE(away->_button->interactable);
  EXPECT_TRUE(legacy::ShownByScale(away->_dispatchingObjTF.Get()));
  EXPECT_TRUE(placed->_button->interactable);
  EXPECT_TRUE(legacy::ShownByScale(placed->_deployedObjTF.Get()));
  // Not a character of the account: the picker lists only the account's characters.
  EXPECT_EQ(CellOf(*panel, 63), nullptr);
  away->_button->Press();
  StepSeconds(0.3);
  EXPECT_EQ(Team(*panel), (std::vector<int>{5, 0, 0}));
  // Back closes the picker only; a second back leaves the detail page and shows the currency again.
  panel->BackButtonClick();
  EXPECT_FALSE(legacy::ShownByScale(panel->_selectingCharacterGorupTF.Get()));
  EXPECT_TRUE(panel->_contentObject->ActiveSelf());

  // Two rations held: one placed leaves one; the other slot takes the second; a third has none left.
  Profile()->SetItemQuantity(700001, 2);
  const auto pickItem = [&](int slot) -> legacy::DispatchItemScrollCell* {
    panel->BaseGroupItemButtonOnClick(slot);
    StepSeconds(0.3);
    for (auto* cell : panel->_dispatchItemGridView->Cells()) {
      if (cell->dispatchItemData && cell->dispatchItemData->itemData->id() == 700001) return cell;
    }
    return nullptr;
  };
  auto* ration = pickItem(0);
  ASSERT_NE(ration, nullptr);
  EXPECT_EQ(ration->dispatchItemData->quantity, 2);
  ration->_button->Press();
  StepSeconds(0.3);
  ration = pickItem(1);
  ASSERT_NE(ration, nullptr);
  EXPECT_EQ(ration->dispatchItemData->quantity, 1);
  ration->_button->Press();
  StepSeconds(0.3);
  ration = pickItem(2);
  ASSERT_NE(ration, nullptr);
  EXPECT_EQ(ration->dispatchItemData->quantity, 0);
  ration->_button->Press();
  StepSeconds(0.3);
  EXPECT_EQ(panel->boostingItems[2]->itemData(), nullptr);
  EXPECT_TRUE(legacy::ShownByScale(panel->_itemBoostingPanelTF.Get()));
  panel->BackButtonClick();
  EXPECT_EQ(panel->curSelectedBaseItemIndex(), -1);
  panel->BackButtonClick();
  EXPECT_FALSE(panel->_contentObject->ActiveSelf());
  EXPECT_TRUE(legacy::ShownByScale(panel->_currencyTF.Get()));
  EXPECT_FALSE(panel->overrideBack());
}

// The picker's cells reach the panel only through the stage select as the main view: a panel shown elsewhere
// leaves its cells without a host, so they show every entry unmarked and tappable.
TEST_F(DispatchPanelTest, PickerCellsReadThePanelOnlyThroughTheStageSelect) {
  ASSERT_TRUE(SignInDevice());
  ViewController::Show(ViewIdentifier::Lobby_View, {}, true, false);
  ASSERT_TRUE(StepUntil([] { return ViewController::CurrentViewId() == ViewIdentifier::Lobby_View; }));
  auto made = engine::Template::Find("views/legacy/dispatch/DispatchPanel");
  ASSERT_NE(made, nullptr);
  auto* panel = made->Instantiate(ViewController::GetCurrentView()->GetNode())->GetComponent<DispatchPanel>();
  bool came = false;
  legacy::AWSLambdaManager::instance->GetDispatchMissionData([&](bool success, const legacy::JsonNode& reply) {
    came = true;
    if (success)
      Profile()->playerDispatchMissionData = std::make_shared<PlayerProfile::PlayerDispatchMissionData>(
          legacy::JsonNode{legacy::Member(reply.value, "playerDispatchMissionData")});
  });
  ASSERT_TRUE(StepUntil([&] { return came; }));
  auto& missions = panel->playerDispatchMissionData()->missions;
  ASSERT_GE(missions.size(), 2u);
  missions[1].characterIds = {3};
  panel->StartDeployButtonOnClick(missions[0].missionData);
  StepSeconds(0.5);
  PickCharacter(*panel, 0, 5);
  panel->BaseGroupTeamCharacterButtonOnClick(1);
  StepSeconds(0.3);
  auto* away = CellOf(*panel, 3);
  auto* placed = CellOf(*panel, 5);
  ASSERT_NE(away, nullptr);
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(away->_button->interactable);
  EXPECT_FALSE(legacy::ShownByScale(away->_dispatchingObjTF.Get()));
  EXPECT_FALSE(legacy::ShownByScale(placed->_deployedObjTF.Get()));
}

// Auto team: the highest levels first, the mission's class first among equals, nobody away; slots beyond the
// candidates are emptied, so that a character kept there is not placed twice.
TEST_F(DispatchPanelTest, TheAutomaticTeamTakesTheHighestLevelsAndEmptiesTheSlotsBeyondTheCandidates) {
  DispatchPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  const legacy::DispatchMissionData* mission = Takeable(*panel);
  ASSERT_NE(mission, nullptr);
  panel->StartDeployButtonOnClick(*mission);
  StepSeconds(0.5);
  panel->AutoFormTeamButtonOnClick();
  EXPECT_EQ(Team(*panel), (std::vector<int>{3, 47, 14}));

  // Six of the eight away: two candidates, so the third slot is emptied (it held 14, who is away now).
  auto& missions = panel->playerDispatchMissionData()->missions;
  missions[0].characterIds = {3, 47, 14};
  missions[1].characterIds = {4, 5, 12};
  panel->ContentSetUp(*mission);
  panel->teamUnits[2]->SetUp(Character(14));
  panel->AutoFormTeamButtonOnClick();
  EXPECT_EQ(Team(*panel), (std::vector<int>{10, 26, 0}));
}

TEST_F(DispatchPanelTest, DeployTakesTheItemsSchedulesTheNotificationAndRecallCancelsIt) {
  DispatchPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  const legacy::DispatchMissionData mission = *Takeable(*panel);
  const int rations = Profile()->GetItemQuantity(700001);
  ASSERT_EQ(rations, 3);
  panel->StartDeployButtonOnClick(mission);
  StepSeconds(0.5);
  panel->AutoFormTeamButtonOnClick();
  panel->boostingItems[0]->SetUp(*legacy::GameDataManager::instance().itemDataDict.Find(700001));
  panel->UpdateMissionCalculation();
  ASSERT_TRUE(panel->_deployBtn->interactable);
  panel->DeployButtonOnClick();
  ASSERT_TRUE(StepUntil([&] { return !panel->_contentObject->ActiveSelf(); }));
  StepSeconds(0.5);
  EXPECT_EQ(Profile()->GetItemQuantity(700001), rations - 1);
  const auto& missions = panel->playerDispatchMissionData()->missions;
  size_t position = 0;
  while (position < missions.size() && missions[position].missionData.id != mission.id) ++position;
  ASSERT_LT(position, missions.size());
  EXPECT_EQ(missions[position].characterIds, (std::vector<int>{3, 47, 14}));
  const std::string key = "DispatchMission_" + std::to_string(position + 1);
  auto& store = engine::SettingsStore::Shared();
  const int scheduled = store.GetInt(key, 0);
  EXPECT_NE(scheduled, 0);
  legacy::DispatchMissionOld& card = *panel->_dispatchMissions[position];
  EXPECT_TRUE(card._deployingDetailObject->ActiveSelf());
  EXPECT_TRUE(card._greatSuccessObject->ActiveSelf());
  EXPECT_EQ(Shown(card._confirmLabel.Get()), engine::Localization::Main().Translate("Dispatch/CancelMission_Text"));

  // Recall, confirmed: the notification goes with the key, and the mission can be prepared again.
  panel->CancelButtonOnClick(mission.id);
  StepSeconds(0.3);
  ASSERT_FALSE(Dialogs().empty());
  Dialogs().back()->Comfirnm_OnClick();
  ASSERT_TRUE(
      StepUntil([&] { return panel->playerDispatchMissionData()->missions[position].startingTimestamp == -1; }));
  EXPECT_FALSE(store.Has(key));
  EXPECT_TRUE(card._startDeployObject->ActiveSelf());
}

TEST_F(DispatchPanelTest, ARefreshTooDearAsksNothingAndAClearedMissionIsCollectedForItsRewards) {
  DispatchPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  // Crystals short of the second refresh's 20: a message, no request.
  auto* data = panel->playerDispatchMissionData();
  data->noOfRefresh = 1;
  Profile()->SetCrystal(10);
  const int id = data->missions[0].missionData.id;
  panel->RefreshButtonOnClick(id);
  StepSeconds(0.5);
  ASSERT_FALSE(Dialogs().empty());
  EXPECT_EQ(DialogText(Dialogs().back()), engine::Localization::Main().Translate("Shop/CurrencyNotEnough_Text"));
  EXPECT_TRUE(SentBody("RefreshDispatchMission").empty());
  Dialogs().back()->Comfirnm_OnClick();

  // Sent, then four hours on: the card clears itself, and Collect pays and puts a new mission in its place.
  const legacy::DispatchMissionData mission = *Takeable(*panel);
  panel->StartDeployButtonOnClick(mission);
  StepSeconds(0.5);
  panel->AutoFormTeamButtonOnClick();
  panel->DeployButtonOnClick();
  ASSERT_TRUE(StepUntil([&] { return !panel->_contentObject->ActiveSelf(); }));
  StepSeconds(0.5);
  size_t position = 0;
  while (position < panel->playerDispatchMissionData()->missions.size() &&
         panel->playerDispatchMissionData()->missions[position].missionData.id != mission.id)
    ++position;
  legacy::DispatchMissionOld& card = *panel->_dispatchMissions[position];
  engine::WallClock::Freeze(engine::WallClock::NowMilliseconds());
  engine::WallClock::AdvanceHours(4.01);
  // The provider's tokens of four hours ago have run out: the session is renewed as it is while playing.
  ASSERT_TRUE(Await(legacy::AuthenticationManager::instance->RefreshSession()));
  StepSeconds(1.2);
  EXPECT_TRUE(card.Cleared());
  EXPECT_TRUE(card._clearObject->ActiveSelf());
  EXPECT_EQ(card._progressBarImg->color, legacy::DispatchMissionOld::cleared);
  const int coins = Profile()->playerCoin();
  card._confirmBtn->Press();
  const bool collected =
      StepUntil([&] { return panel->playerDispatchMissionData()->missions[position].missionData.id != mission.id; });
  engine::WallClock::UseSystem();
  ASSERT_TRUE(collected);
  StepSeconds(1);
  int paid = 0;
  for (const auto& line : mission.rewardDatas) {
    if (line.itemType == PC::ItemType::Coin) paid += line.quantity;
  }
  EXPECT_GE(Profile()->playerCoin(), coins + paid);
  EXPECT_NE(ViewController::GetPopupView<legacy::RewardPopup>(ViewIdentifier::Reward_Popup), nullptr);
}

// The board, the detail page with a team and an item, and the two pickers, at the window shapes a player meets,
// in the stage select's dispatch mode.
class DispatchPanelPicture : public DispatchOpening<LegacyPicture> {};

TEST_P(DispatchPanelPicture, Drawn) {
  DispatchPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  engine::Node* node = panel->GetNode();
  Save("legacy-dispatch-board-" + Shape());
  const auto& missions = panel->playerDispatchMissionData()->missions;
  panel->StartDeployButtonOnClick(missions.front().missionData);
  StepSeconds(0.5);
  panel->AutoFormTeamButtonOnClick();
  panel->boostingItems[0]->SetUp(*legacy::GameDataManager::instance().itemDataDict.Find(700003));
  panel->UpdateMissionCalculation();
  StepSeconds(1.5);
  Save("legacy-dispatch-detail-" + Shape());
  // The team and item slots stand inside their frame with a margin under the last row, and the frame ends above
  // the panel's foot (the items had stood on the frame's bottom edge).
  {
    engine::Node* slots = panel->_baseGroupTF.Get();
    const engine::ui::UiRect frame = OnScreen(slots), whole = OnScreen(node);
    const float perUnit = frame.size.x / engine::ui::RectOf(slots)->Size().x;
    for (engine::Node* slot : {panel->teamUnits[0]->GetNode(), panel->boostingItems[0]->GetNode()}) {
      const engine::ui::UiRect box = OnScreen(slot);
      EXPECT_GE((frame.Max().y - box.Max().y) / perUnit, 12.f) << slot->Path() << " stands on its frame's foot";
      EXPECT_GE(box.min.y, frame.min.y) << slot->Path();
    }
    EXPECT_GE((whole.Max().y - frame.Max().y) / perUnit, 16.f) << "the slots' frame runs to the panel's foot";
    // The items' caption stands between the team and the items, over neither.
    const engine::ui::UiRect caption = OnScreen(slots->Find("ItemsLabel"));
    EXPECT_GE(caption.min.y, OnScreen(panel->teamUnits[0]->GetNode()).Max().y) << "the caption under the team";
    EXPECT_LE(caption.Max().y, OnScreen(panel->boostingItems[0]->GetNode()).min.y) << "the items over their caption";
  }
  panel->BaseGroupTeamCharacterButtonOnClick(1);
  StepSeconds(1);
  Save("legacy-dispatch-characters-" + Shape());
  panel->BackButtonClick();
  panel->BaseGroupItemButtonOnClick(1);
  StepSeconds(1);
  Save("legacy-dispatch-items-" + Shape());
}

LEGACY_PICTURE_SHAPES(DispatchPanelPicture);

}  // namespace
}  // namespace legacytest
