// The first-generation team screen: placing and removing characters from the carousel, swapping two
// positions, a stage's preset team with its fixed guests, and Start keeping the team with the account (battle
// mode) or in the profile's dungeon team (dungeon mode).
#include "LegacyHarness.h"
#include "core/character/CharacterData.h"
#include "legacy/model/ChapterData.h"
#include "legacy/model/ProfileCharacters.h"
#include "legacy/screens/team/BattleTeam_View.h"
#include "platform/animation/Animator.h"
#include "platform/input/EventSystem.h"
#include "platform/render/InputEvent.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "rules/presentation/SharedAssets.h"
#include "views/widgets/ButtonEx.h"

namespace legacytest {
namespace {

using legacy::BattleTeam_View;
using legacy::BattleTeamPreviewPosition;
using Mode = BattleTeam_View::BattleTeamViewMode;

class BattleTeamTest : public LegacyTest {
 protected:
  BattleTeam_View* Open(ViewData data = {}) {
    ViewController::Show(ViewIdentifier::BattleTeam_View, std::move(data), true, true);
    StepUntil([] { return dynamic_cast<BattleTeam_View*>(ViewController::GetCurrentView()) != nullptr; });
    StepSeconds(1);
    return dynamic_cast<BattleTeam_View*>(ViewController::GetCurrentView());
  }
  // A tap on the carousel entry at the index, once it rests in the middle of the strip.
  void TapEntry(BattleTeam_View& view, int index) {
    view.battleTeamScrollView->JumpTo(index);
    StepSeconds(0.5);
    for (auto* cell : view.battleTeamScrollView->Cells()) {
      if (cell->Index() == index) {
        cell->_button->Press();
        StepSeconds(0.3);
        return;
      }
    }
    ADD_FAILURE() << "no cell for entry " << index;
  }
  std::vector<int> Placed(const BattleTeam_View& view) {
    std::vector<int> numbers;
    for (const auto& position : view.previewPositions)
      numbers.push_back(position->unitData() ? position->unitData()->charData->characterNumID : 0);
    return numbers;
  }
  legacy::BattleTeamScrollViewCell* CellAt(BattleTeam_View& view, int index) {
    for (auto* cell : view.battleTeamScrollView->Cells())
      if (cell->Index() == index) return cell;
    return nullptr;
  }
  int Number(const BattleTeam_View& view, int index) { return view.Entries()[size_t(index)]->charData->characterNumID; }
  // A finger put down and lifted on the middle of a node, as a player taps it.
  void TapOn(engine::Node* node) {
    auto* rect = node->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    TapAt(engine::ui::UiSystem::Main().NodeToScreen(node).Apply(rect->Rect().Center()));
  }
  void TapAt(engine::Vector2 at) {
    for (auto kind : {engine::InputKind::PointerMove, engine::InputKind::PointerDown, engine::InputKind::PointerUp}) {
      engine::InputEvent event;
      event.kind = kind;
      event.position = at;
      engine::ui::EventSystem::Main().Handle(event);
      Step();
    }
    StepSeconds(0.3);
  }
};

// Opened from the lobby as the game and its driver open it (a static view over the lobby, which stays the current
// main view), the positions take real taps: the first is chosen, the second swaps with it, and a tap on the
// blocker cancels a choice.
TEST_F(BattleTeamTest, PositionsOpenedOverTheLobbyTakeTapsAndSwap) {
  ASSERT_TRUE(SignInDevice());
  auto* view = OpenStatic<BattleTeam_View>(ViewIdentifier::BattleTeam_View);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(ViewController::GetCurrentView(), view);
  const int first = Number(*view, 0), second = Number(*view, 1);
  TapEntry(*view, 0);
  TapEntry(*view, 1);
  ASSERT_EQ(Placed(*view), (std::vector<int>{first, second, 0, 0}));

  TapOn(view->previewPositions[0]->GetNode());
  EXPECT_EQ(view->previewPositions[0]->state(), BattleTeamPreviewPosition::State::Selecting);
  EXPECT_EQ(view->previewPositions[1]->state(), BattleTeamPreviewPosition::State::Highlight);
  EXPECT_TRUE(view->blockingImg->ActiveSelf());
  TapOn(view->previewPositions[1]->GetNode());
  EXPECT_EQ(Placed(*view), (std::vector<int>{second, first, 0, 0}));
  EXPECT_EQ(view->Entries()[0]->order, 1);
  EXPECT_EQ(view->Entries()[1]->order, 0);
  EXPECT_FALSE(view->blockingImg->ActiveSelf());
  EXPECT_EQ(view->previewPositions[0]->state(), BattleTeamPreviewPosition::State::Idle);

  // A choice, then a tap beside the positions on the blocker: nothing is swapped.
  TapOn(view->previewPositions[2]->GetNode());
  ASSERT_TRUE(view->blockingImg->ActiveSelf());
  TapAt({100, 540});
  EXPECT_FALSE(view->blockingImg->ActiveSelf());
  EXPECT_EQ(view->curSelectingPos(), nullptr);
  EXPECT_EQ(Placed(*view), (std::vector<int>{second, first, 0, 0}));
}

TEST_F(BattleTeamTest, EntriesArePlacedTakenOffAndSwappedAndTheTeamIsKeptWithTheAccount) {
  ASSERT_TRUE(SignInDevice());
  BattleTeam_View* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Entries().size(), 8u);
  // Each entry carries its force colour's bar picture.
  for (const auto& entry : view->Entries()) {
    const std::string picture = ForceColorData::Shared().BattleTeamColorImage(entry->charData->ForceColor());
    EXPECT_FALSE(picture.empty()) << entry->charData->characterNumID;
    EXPECT_EQ(entry->colorImg, picture);
  }
  // No team yet: 0 in red, Start cannot be pressed.
  EXPECT_EQ(view->curUnitCountText->Text(), "0");
  EXPECT_EQ(view->curUnitCountText->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(view->startBattleBtn->interactable);
  // It looks it too, though it stands over a kit button that is not disabled, and in the kit's disabled look:
  // the kit's tint and greys (with the plain defaults over the kit's warm colour it turned a muddy brown).
  EXPECT_EQ(view->startBattleBtn->Target()->stateTint, view->startBattleBtn->colors.disabled);
  const auto* kit = view->startBattleBtn->GetNode()->GetComponent<engine::ui::Button>();
  ASSERT_NE(kit, nullptr);
  ASSERT_NE(static_cast<const engine::ui::Button*>(view->startBattleBtn.Get()), kit);
  EXPECT_EQ(view->startBattleBtn->colors.disabled, kit->colors.disabled);
  EXPECT_TRUE(engine::ui::IsGreyed(view->startBattleBtn->GetNode()));

  const int first = Number(*view, 0), second = Number(*view, 1), third = Number(*view, 2);
  TapEntry(*view, 0);
  TapEntry(*view, 1);
  TapEntry(*view, 2);
  EXPECT_EQ(Placed(*view), (std::vector<int>{first, second, third, 0}));
  EXPECT_EQ(view->curUnitCount(), 3);
  EXPECT_NE(view->previewPositions[0]->figure(), nullptr);
  // The second taken off: its position is free and the next placed takes it.
  TapEntry(*view, 1);
  EXPECT_EQ(Placed(*view), (std::vector<int>{first, 0, third, 0}));
  EXPECT_EQ(view->Entries()[1]->order, -1);
  EXPECT_EQ(view->curUnitCount(), 2);
  // The cells' looks follow their "select": the placed one lit with its position, the freed one plain.
  for (const auto& [index, placed] : {std::pair{0, true}, std::pair{1, false}}) {
    auto* cell = CellAt(*view, index);
    ASSERT_NE(cell, nullptr) << index;
    EXPECT_EQ(cell->_animator->CurrentState(1).name, placed ? "ChosenIdle" : "ReadyIdle") << index;
    EXPECT_EQ(cell->_orderLabel->GetNode()->ActiveSelf(), placed) << index;
  }
  EXPECT_EQ(CellAt(*view, 0)->_orderLabel->Text(), "1<size=34>ST</size>");
  TapEntry(*view, 3);
  EXPECT_EQ(Placed(*view), (std::vector<int>{first, Number(*view, 3), third, 0}));

  // A tap on position 1, then on position 3: they swap, and so do the entries' orders.
  view->previewPositions[0]->ButtonOnClick();
  EXPECT_EQ(view->previewPositions[0]->state(), BattleTeamPreviewPosition::State::Selecting);
  EXPECT_EQ(view->previewPositions[2]->state(), BattleTeamPreviewPosition::State::Highlight);
  EXPECT_TRUE(view->blockingImg->ActiveSelf());
  view->previewPositions[2]->ButtonOnClick();
  StepSeconds(0.3);
  EXPECT_EQ(Placed(*view), (std::vector<int>{third, Number(*view, 3), first, 0}));
  EXPECT_EQ(view->Entries()[0]->order, 2);
  EXPECT_EQ(view->Entries()[2]->order, 0);
  EXPECT_FALSE(view->blockingImg->ActiveSelf());
  // Tapped twice: the choice is cancelled.
  view->previewPositions[1]->ButtonOnClick();
  view->previewPositions[1]->ButtonOnClick();
  EXPECT_EQ(view->curSelectingPos(), nullptr);
  EXPECT_EQ(view->previewPositions[3]->state(), BattleTeamPreviewPosition::State::Idle);

  view->startBattleBtn->Press();
  StepSeconds(1);
  const auto* team = legacy::FirstGenerationServices::Profile()->teamsDict.Find("1");
  ASSERT_NE(team, nullptr);
  ASSERT_EQ(team->size(), 3u);
  EXPECT_EQ((*team)[0].first, 0);
  EXPECT_EQ((*team)[0].second.characterId, third);

  // Signed in again (a relaunch reads the profile anew), the screen opens on the kept team.
  legacy::FirstGenerationServices::Profile()->teamsDict.clear();
  Answer info;
  legacy::AWSLambdaManager::instance->GetPlayerInfo(Into(info));
  ASSERT_TRUE(StepUntil([&] { return info.came; }));
  legacy::ReadProfileTeams(*legacy::FirstGenerationServices::Profile(), info.node);
  view = Open();
  ASSERT_NE(view, nullptr);
  // The kept team is placed once the set-up's replies have come: wait for them, not for a count of frames.
  StepUntil([&] { return view->curUnitCount() == 3; });
  EXPECT_EQ(Placed(*view), (std::vector<int>{third, Number(*view, 3), first, 0}));
  EXPECT_EQ(view->curUnitCount(), 3);
}

TEST_F(BattleTeamTest, APresetTeamFixesItsGuestsAndDungeonModeWritesTheDungeonTeam) {
  ASSERT_TRUE(SignInDevice());
  legacy::PlayerProfile* profile = legacy::FirstGenerationServices::Profile();
  // A guest copy of character 47 on position 0, and the player's own 4 on position 2.
  auto stage = std::make_shared<legacy::StageData>();
  const auto own = *profile->characterDict().Find("47");
  stage->characterDict.insert_or_assign(47, own);
  stage->teamsDict["1"] = {{0, legacy::PlayerProfile::TeamChar(47, {})}, {2, legacy::PlayerProfile::TeamChar(4, {})}};
  BattleTeam_View* view = Open(std::vector<std::any>{Mode::Battle, stage});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Placed(*view), (std::vector<int>{47, 0, 4, 0}));
  EXPECT_FALSE(view->previewPositions[0]->button->interactable);
  EXPECT_EQ(view->Entries().size(), 7u);
  for (const auto& entry : view->Entries()) EXPECT_NE(entry->charData->characterNumID, 47);
  // Start does nothing with a preset team.
  view->StartBattle();
  EXPECT_EQ(profile->teamsDict.Find("1"), nullptr);

  view = Open(std::vector<std::any>{Mode::Dungeon});
  ASSERT_NE(view, nullptr);
  TapEntry(*view, 0);
  TapEntry(*view, 1);
  view->StartDungeon();
  view->StartDungeon();
  ASSERT_EQ(profile->dungeonTeamDict.size(), 2u);
  EXPECT_EQ(profile->dungeonTeamDict[1].second.characterId, Number(*view, 1));
}

}  // namespace
}  // namespace legacytest
