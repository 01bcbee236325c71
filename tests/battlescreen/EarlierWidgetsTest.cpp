// The widgets of the earlier battle layout, set up by hand over a running battle: the turn bar's icons on
// their paths, the turn icon's scrubbed progress, the control panel's button swap, the unit list's buttons
// that open the sheet, and the first soul button that shows only with a card.
#include "ScreenFixture.h"

#include "battle/screen/controls/EarlierBattleWidgets.h"
#include "battle/screen/menu/CharDetailPanel.h"
#include "core/scene_helpers/SimplePath.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"

namespace screentest {
namespace {

// Each test opens the battle with Calm(), hangs a bare node under the director with Root(), adds
// the widget and fills in its references itself. Those references have to be in place before the
// widget's Setup, because no template supplies them here.
class EarlierWidgetsTest : public ScreenTest {
 protected:
  // Leaves characters 1 and 12 in player slots 0 and 1 and character 37 in enemy slot 1, which is
  // why the tests ask for Unit(false, 0), Unit(false, 1) and Unit(true, 1). It returns void
  // because ASSERT_TRUE can only be used in a void function.
  void Calm() {
    Add({1, "Vesper", PC::ForceColor::Red, 1000, 0, 0, 10, 3});
    Add({12, "Halden", PC::ForceColor::Blue, 1000, 0, 0, 9, 3});
    Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
    ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}, {12, 1}})));
  }
  // Goes through the director, so the battle must be open first.
  engine::Node* Root(const char* name) { return Director()->varietyTextRoot->AddChild(name); }
};

TEST_F(EarlierWidgetsTest, TheTurnBarPutsEachIconAtItsSidesPathStartAndKeepsAHiddenOneHidden) {
  Calm();
  engine::Node* node = Root("TimeBar");
  node->AddComponent<engine::ui::RectTransform>();
  auto* bar = node->AddComponent<AttackTimeBar>();
  // The two paths start at opposite x and both end at 0, so the sign of an icon's x tells which
  // path it was put on.
  auto* own = node->AddChild("OwnPath")->AddComponent<SimplePath>();
  own->AddNodeToTail({-300, 0, 0});
  own->AddNodeToTail({0, 0, 0});
  auto* foe = node->AddChild("FoePath")->AddComponent<SimplePath>();
  foe->AddNodeToTail({300, 0, 0});
  foe->AddNodeToTail({0, 0, 0});
  bar->playerPath = own;
  bar->enemyPath = foe;
  bar->playerIconTemplate = bar->enemyIconTemplate = "battle/OrderIcon";
  bar->Setup(Director());
  bar->AddIcon(Unit(false, 0), true);
  bar->AddIcon(Unit(true, 1), false);
  ASSERT_EQ(bar->iconDict.size(), 2u);
  EXPECT_EQ(bar->IconOf(Unit(false, 0))->isPlayerTeam, true);
  bar->UpdateTime();
  EXPECT_FLOAT_EQ(engine::ui::RectOf(&bar->IconOf(Unit(false, 0))->node())->AnchoredPosition().x, -300);
  EXPECT_FLOAT_EQ(engine::ui::RectOf(&bar->IconOf(Unit(true, 1))->node())->AnchoredPosition().x, 300);
  bar->DisableIcon(Unit(true, 1));
  // Disabling the same unit twice must leave one entry, so that the single EnableIcon below
  // empties the list.
  bar->DisableIcon(Unit(true, 1));
  EXPECT_EQ(bar->disableList.size(), 1u);
  // A further update must not bring the disabled icon back.
  bar->UpdateTime();
  EXPECT_FALSE(bar->IconOf(Unit(true, 1))->node().ActiveSelf());
  bar->EnableIcon(Unit(true, 1));
  EXPECT_TRUE(bar->disableList.empty());
  EXPECT_TRUE(bar->IconOf(Unit(true, 1))->node().ActiveSelf());
}

TEST_F(EarlierWidgetsTest, ATurnIconReachesItsProgressAtOnceOrOverOneOverItsSpeed) {
  Calm();
  auto* icon = Root("TurnIcon")->AddComponent<CharacterTurnIcon>();
  int done = 0;
  // Without animation the value and the callback are both due before the call returns, so no step
  // follows.
  icon->SetProgress(0.4f, 1, [&done] { ++done; }, false, 0);
  EXPECT_FLOAT_EQ(icon->Progress(), 0.4f);
  EXPECT_EQ(done, 1);
  // Speed 2 gives 1 / 2 = 0.5 s. The 0.3 s step therefore stops between 0.4 and 0.9 with the
  // callback still waiting, and 0.8 s in all is past the end even with the 0.1 added.
  icon->SetProgress(0.9f, 2, [&done] { ++done; }, true, 0.1f);
  StepSeconds(0.3);
  EXPECT_GT(icon->Progress(), 0.4f);
  EXPECT_LT(icon->Progress(), 0.9f);
  EXPECT_EQ(done, 1);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(icon->Progress(), 0.9f);
  EXPECT_EQ(done, 2);
  // A new order completes the running one first.
  icon->SetProgress(0.2f, 1, {}, true, 0);
  // No time has passed since the order to 0.2, so it is still running, and its callback is empty:
  // completing it must cope with having nothing to call.
  icon->SetProgress(0.5f, 1, [&done] { ++done; }, false, 0);
  EXPECT_FLOAT_EQ(icon->Progress(), 0.5f);
}

TEST_F(EarlierWidgetsTest, ThePanelSwapsItsCornerButtonAndTheUnitListOpensTheSheetOfItsUnit) {
  Calm();
  engine::Node* node = Root("Panel");
  auto* panel = node->AddComponent<CharacterControlPanel>();
  engine::Node* reroll = node->AddChild("Reroll");
  engine::Node* endTurn = node->AddChild("EndTurn");
  panel->rerollButton = reroll->AddComponent<engine::ui::Button>();
  panel->endTurnButton = endTurn->AddComponent<engine::ui::Button>();
  panel->Setup(dynamic_cast<CharacterUnit*>(Unit(false, 0)), Director());
  EXPECT_EQ(panel->team.Get(), Director()->playerTeam.Get());
  panel->RightUpperButtonSwitch(true);
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(reroll->localScale.x, 1);
  EXPECT_FLOAT_EQ(endTurn->localScale.x, 0);
  // EndTurn was added after Reroll, so Reroll can be the last child only if the switch moved it
  // there.
  EXPECT_EQ(node->Children().back().get(), reroll);

  engine::Node* list = Root("Units");
  auto* group = list->AddComponent<UnitListGroup>();
  group->container = list;
  group->unitBtnTemplate = "kit/IconButton";
  // The buttons keep the order of this list, so entry 0 below belongs to player slot 1.
  group->Setup({Unit(false, 1), Unit(true, 1)});
  ASSERT_EQ(group->buttonDict.size(), 2u);
  // The press waits until the opening wave has finished moving in.
  ASSERT_TRUE(StepUntil([this] { return !Director()->onMoveWave; }, 10));
  group->buttonDict[0].second->Press();
  StepSeconds(0.6);
  auto* sheet = ViewController::GetPopupView<UI_CharDetail_PopupView_V2>(ViewIdentifier::UI_CharDetail_PopupView_V2);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->charDetailPanel->curCharacter(), Unit(false, 1));
}

TEST_F(EarlierWidgetsTest, TheFirstSoulButtonShowsOnlyWithACard) {
  Calm();
  engine::Node* node = Root("Soul");
  auto* soul = node->AddComponent<SoulSkillButton>();
  soul->button = node->AddChild("Button")->AddComponent<engine::ui::Button>();
  // The null stands for the missing card; the button sits on a child node, so hiding it leaves the
  // widget's own node alone.
  soul->Setup(Director()->playerTeam.Get(), nullptr);
  EXPECT_FALSE(soul->button->node().ActiveSelf());
  EXPECT_FALSE(soul->_soulCard);
}

}  // namespace
}  // namespace screentest
