// The top-right phase buttons of a running battle during a soul skill's pick: the soul button starts the pick,
// cancel shows while nothing is picked, confirm once an enemy is, with the arrows' hit chance; confirm casts on
// the picked enemy and cancel frees the soul button and keeps the soul.
#include "ScreenFixture.h"
#include "battle/engine/director/GameAutoModeController.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/screen/controls/BattleButtonHandle.h"
#include "battle/screen/hud/CharacterHUD_V2.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/screen/queue/SkillEventQueueControl.h"
#include "battle/screen/targeting/TargetLine.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"

namespace screentest {
namespace {

// At the window shape given; the pictures carry the size in their names.
class PhaseButtonsTest : public WindowShapeTest {
 protected:
  void OpenPickBattle() {
    Add({1, "Vesper", PC::ForceColor::Red, 100000, 0, 0, 10, 3, false, false, true});
    Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
    Add({38, "Warden", PC::ForceColor::None, 100000, 0, 0, 7});
    ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}, {38, 3}}}), Team({{1, 0}})));
    Director()->autoMode = false;
    if (auto* autoSwitch = Director()->playerAutoModeController.Get(); autoSwitch && autoSwitch->isOn())
      autoSwitch->AutoButtonClick();
    ASSERT_FALSE(Director()->IsAutoOn());
    // The first round has begun: the wave is on the field.
    ASSERT_TRUE(StepUntil([this] { return Director()->roundCount >= 1; }, 10));
    StepSeconds(2);  // the wave's banner has gone
    mine = Unit(false, 0);
    soul = Director()->GetCharacterHUDByCharacterId(mine->characterBattleId)->soulSkillGroupController.Get();
    buttons = Director()->btnHandle.Get();
    ASSERT_NE(soul, nullptr);
    ASSERT_NE(buttons, nullptr);
  }

  // Charges the soul, presses the card's soul button and runs the battle until the pick is open.
  CharacterActiveSkillEvent* PressSoulButton() {
    mine->AddSoulValue(3 - mine->SoulValue());
    soul->OnSoulValueChange(mine);
    soul->btnCastSoulSkillItem->Press();
    CharacterActiveSkillEvent* pick = nullptr;
    StepUntil(
        [&] {
          for (const auto& queued : Director()->playerTeam->soulSkillQueue) {
            if (queued && queued->isSelectTarget) pick = queued.get();
          }
          return pick != nullptr;
        },
        10);
    return pick;
  }

  static bool Shown(const engine::Ref<engine::ui::Button>& button) {
    return button && button->node().ActiveInHierarchy();
  }

  CharacterUnitBase* mine = nullptr;
  CharacterHUD_V2_SoulSkillGroupController* soul = nullptr;
  BattleButtonHandle* buttons = nullptr;
};

TEST_P(PhaseButtonsTest, CancelShowsUntilAnEnemyIsPickedThenConfirmCastsOnIt) {
  OpenPickBattle();
  CharacterActiveSkillEvent* pick = PressSoulButton();
  ASSERT_NE(pick, nullptr);
  Step(2);
  EXPECT_TRUE(Shown(buttons->skillCancelBtn));
  EXPECT_FALSE(Shown(buttons->selectTargetBtn));
  EXPECT_FALSE(Shown(buttons->launchBattleBtn));
  Save("phase-cancel");

  CharacterUnitBase* target = Unit(true, 1);
  ASSERT_NE(target, nullptr);
  // The arrows are the units' own `targetLine`s, wherever they stand: here the enemy's is on a child of its own.
  auto* enemyLine = target->node().AddChild("OwnLine")->AddComponent<TargetLine>();
  enemyLine->owner = target;
  target->targetLine = enemyLine;
  pick->SelectTarget(target);  // a tap on the enemy only picks it
  Step(2);
  EXPECT_TRUE(Director()->isSoulSkillTargetingTime);
  EXPECT_FALSE(Shown(buttons->skillCancelBtn));
  EXPECT_TRUE(Shown(buttons->selectTargetBtn));
  // The caster's arrow and the enemy's meet, with the chance to hit.
  TargetLine* ownLine = mine->targetLine.Get();
  ASSERT_NE(ownLine, nullptr);
  EXPECT_EQ(ownLine->conflictTarget.Get(), enemyLine);
  EXPECT_EQ(enemyLine->conflictTarget.Get(), ownLine);
  StepSeconds(0.6);
  ASSERT_TRUE(ownLine->InfoText);
  EXPECT_TRUE(ownLine->InfoText->ActiveInHierarchy());
  auto* info = ownLine->InfoText->GetComponent<TargetLineConflictInfo>();
  ASSERT_TRUE(info && info->infoText);
  EXPECT_EQ(info->infoText->Text().rfind("Hit Chance ", 0), 0u) << info->infoText->Text();
  Save("phase-confirm");

  pick->SelectTarget(target);  // a second tap lets it go: back to cancel
  Step(2);
  EXPECT_TRUE(Shown(buttons->skillCancelBtn));
  EXPECT_FALSE(Shown(buttons->selectTargetBtn));
  pick->SelectTarget(target);
  Step(2);

  buttons->selectTargetBtn->Press();
  EXPECT_FALSE(Director()->isSoulSkillTargetingTime);
  EXPECT_FALSE(Shown(buttons->selectTargetBtn));
  EXPECT_FALSE(Shown(buttons->skillCancelBtn));
  ASSERT_EQ(pick->targets->size(), 1u);
  EXPECT_EQ(pick->targets->front().Get(), target);
  // The confirmed cast stands in the cast strip until it has been cast, and then slides out.
  SkillEventQueueControl* strip = Director()->skillEventQueue.Get();
  ASSERT_NE(strip, nullptr);
  engine::Ref<SkillEventSlotControl> slot;
  for (const auto& shown : strip->selfEventQ) {
    if (shown && shown->skillEvent.Is(pick)) slot = shown;
  }
  ASSERT_TRUE(slot);
  EXPECT_TRUE(slot->node().ActiveSelf());
  EXPECT_TRUE(StepUntil([&] { return mine->SoulValue() == 0; }, 10));
  EXPECT_TRUE(StepUntil([&] { return slot && !slot->node().ActiveSelf(); }, 10));
}

// An arrow dragged onto an enemy aims the unit's next attack there until that enemy falls; then the arrow
// goes, and no arrow points at the empty place (nor into the next wave).
TEST_P(PhaseButtonsTest, ADraggedArrowGoesWhenTheEnemyItPointsAtFalls) {
  OpenPickBattle();
  CharacterUnitBase* target = Unit(true, 3);
  ASSERT_NE(target, nullptr);
  auto* ownLine = mine->GetComponent<TargetLine>();
  ASSERT_NE(ownLine, nullptr);
  ownLine->SetTarget(target->GetComponent<TargetLine>());
  Step(2);
  EXPECT_EQ(mine->actionTarget(), target);
  ASSERT_TRUE(ownLine->bezierCurve);
  EXPECT_TRUE(ownLine->bezierCurve->node().ActiveSelf());
  target->ForceDead();
  Step(2);
  EXPECT_EQ(mine->actionTarget(), nullptr);
  EXPECT_FALSE(ownLine->bezierCurve->node().ActiveSelf());
  EXPECT_FALSE(ownLine->startTarget);
}

TEST_P(PhaseButtonsTest, CancelEndsThePickKeepsTheSoulAndFreesTheSoulButton) {
  OpenPickBattle();
  CharacterActiveSkillEvent* pick = PressSoulButton();
  ASSERT_NE(pick, nullptr);
  Step(2);
  ASSERT_TRUE(Shown(buttons->skillCancelBtn));
  buttons->skillCancelBtn->Press();
  Step(2);
  EXPECT_FALSE(Director()->isSoulSkillTargetingTime);
  EXPECT_FALSE(Shown(buttons->skillCancelBtn));
  EXPECT_FALSE(Shown(buttons->selectTargetBtn));
  EXPECT_EQ(mine->SoulValue(), 3);
  EXPECT_TRUE(mine->preActiveSoulSkills.empty());
  EXPECT_EQ(soul->status, CastSoulSkillItemStatus::Active);
  EXPECT_EQ(soul->txtSoul->Text(), "Soul");
}

INSTANTIATE_TEST_SUITE_P(Windows, PhaseButtonsTest,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screentest
