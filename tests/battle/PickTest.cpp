// The player's own pick of a soul skill's target or cell on the field, the pointer handle of a unit, the
// director's unit menu services and the battle's outcome record.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/engine/director/GameAutoModeController.h"
#include "battle/engine/side/TeamGrid.h"
#include "battle/engine/units/CharacterPointerHandle.h"
#include "battle/screen/controls/BattleButtonHandle.h"
#include "battle/screen/targeting/TargetLine.h"
#include "battle/screen/view/BattleScreen.h"
#include "battle/skills/actions/QvFurtherActions.h"
#include "platform/base/Log.h"
#include "platform/input/Physics.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"

namespace battle_test {
namespace {

// Another pointer receiver on a unit: counts what is passed on to it.
class CountingReceiver : public engine::Component, public IPointerDownObject, public IPointerUpObject {
 public:
  void OnPointerDownObject(PointerObjectEventData&) override { ++downs; }
  void OnPointerUpObject(PointerObjectEventData&) override { ++ups; }
  int downs = 0;
  int ups = 0;
  DESCRIBE(CountingReceiver, engine::Component)
};
DEFINE_DESCRIPTION(CountingReceiver)

class PickTest : public BattleWorld {
 protected:
  // One player unit whose soul skill lets the player choose (a unit or a cell), against two enemies;
  // every unit has its hit box, every enemy cell its slot collider.
  void PlaceForPick(SelectTargetType kind) {
    MakeBattle();
    director->autoMode = false;
    Character(1, 1000, 100, 0, 100, {{}, {SkillType::SoulSkill, BattleViewEnum::SkillType::SoulSkill, 1, 2}});
    Character(2, 100000, 1, 0, 90);
    Character(3, 5000, 1, 0, 80);
    onSkillMade = [kind](TestStrike* skill) {
      if (skill->skillType == SkillType::SoulSkill) skill->selectTargetType = kind;
    };
    for (int slot = 0; slot < TeamController::NUM_TEAM_CHAR; ++slot) {
      engine::Node* cell = director->enemyTeam->Grid(slot);
      cell->AddComponent<engine::BoxCollider>();
      cell->AddComponent<TeamGridCollider>();
    }
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}, {Enemy(3), 1}}));
    Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}, {Enemy(3), 2}}));
    for (const auto& unit : director->GetAllCharacters(true)) unit->node().AddComponent<engine::BoxCollider>();
    mine = Unit(director->playerTeam.Get(), 0);
    ally = Unit(director->playerTeam.Get(), 1);
    front = Unit(director->enemyTeam.Get(), 0);
    back = Unit(director->enemyTeam.Get(), 2);
  }

  // Casts the soul skill and pumps the queue until the pick is open.
  CharacterActiveSkillEvent* OpenPick() {
    mine->AddSoulValue(2);
    EXPECT_TRUE(mine->TryCastSoulSkill());
    CharacterActiveSkillEvent* pick = nullptr;
    for (int i = 0; i < 10 && !(pick && pick->isSelectTarget); ++i) {
      director->charEventManager->CheckStatus(false);
      Step();
      if (!pick && !director->soulSkillWaitingToExecuteList.empty())
        pick = dynamic_cast<CharacterActiveSkillEvent*>(director->soulSkillWaitingToExecuteList.front().get());
    }
    EXPECT_TRUE(director->isSoulSkillTargetingTime);
    EXPECT_TRUE(pick && pick->isSelectTarget);
    return pick;
  }

  // Pumps the queue until the next hit lands; its target, or none.
  CharacterUnitBase* FirstHitAfter() {
    director->battleRecord.clear();
    for (int i = 0; i < 120 && director->battleRecord.empty(); ++i) {
      director->charEventManager->CheckStatus(false);
      Step();
    }
    return director->battleRecord.empty() ? nullptr : director->battleRecord.front()->target.Get();
  }

  static void Tap(CharacterUnitBase* unit) {
    PointerObjectEventData press;
    auto* handle = unit->GetComponent<CharacterPointerHandle>();
    handle->OnPointerDownObject(press);
    handle->OnPointerUpObject(press);
  }
  static bool HitBoxOn(CharacterUnitBase* unit) { return unit->GetComponent<engine::BoxCollider>()->IsEnabled(); }

  CharacterUnitBase* mine = nullptr;
  CharacterUnitBase* ally = nullptr;
  CharacterUnitBase* front = nullptr;
  CharacterUnitBase* back = nullptr;
};

TEST_F(PickTest, ATapOnALitEnemyPicksItAndTheCastFallsOnIt) {
  PlaceForPick(SelectTargetType::selectCharacterUnit);
  CharacterActiveSkillEvent* pick = OpenPick();
  ASSERT_NE(pick, nullptr);
  // The enemies take taps for the pick; the units that cannot be picked catch none.
  EXPECT_TRUE(front->GetComponent<CharacterPointerHandle>()->HasClickAction());
  EXPECT_TRUE(back->GetComponent<CharacterPointerHandle>()->HasClickAction());
  EXPECT_FALSE(ally->GetComponent<CharacterPointerHandle>()->HasClickAction());
  EXPECT_FALSE(HitBoxOn(ally));
  EXPECT_FALSE(HitBoxOn(mine));
  EXPECT_TRUE(HitBoxOn(back));

  engine::LogCapture log;
  Tap(back);  // no launch button: the first tap confirms
  // The pick's end reaches a cast that waits to be activated: it warns and stays idle, handed on.
  EXPECT_TRUE(log.Contains("Event " + pick->Path() + " is not active, can't end : " + pick->Path() + " : Idle"));
  EXPECT_EQ(pick->state, CharacterEvent::State::Idle);
  EXPECT_FALSE(director->isSoulSkillTargetingTime);
  EXPECT_FALSE(back->GetComponent<CharacterPointerHandle>()->HasClickAction());
  EXPECT_TRUE(HitBoxOn(ally));
  ASSERT_EQ(pick->targets->size(), 1u);
  EXPECT_EQ(pick->targets->front().Get(), back);

  EXPECT_EQ(FirstHitAfter(), back);
  EXPECT_EQ(mine->SoulValue(), 0);
}

TEST_F(PickTest, WithALaunchButtonATapOnlyPicksAndASecondTapUnpicks) {
  PlaceForPick(SelectTargetType::selectCharacterUnit);
  director->showLaunchButton = true;
  CharacterActiveSkillEvent* pick = OpenPick();
  ASSERT_NE(pick, nullptr);
  Tap(front);
  EXPECT_EQ(pick->selectTarget.Get(), front);
  EXPECT_TRUE(director->isSoulSkillTargetingTime);
  Tap(front);
  EXPECT_FALSE(pick->selectTarget);
  pick->ComfirmSelectTarget();  // nothing picked: the confirm does nothing
  EXPECT_TRUE(director->isSoulSkillTargetingTime);
  Tap(back);
  pick->ComfirmSelectTarget();
  EXPECT_FALSE(director->isSoulSkillTargetingTime);
  EXPECT_EQ(pick->targets->front().Get(), back);
}

// The battle screen's phase buttons, as its template lays them out: launch, cancel and confirm.
struct PhaseButtons {
  explicit PhaseButtons(BattleManager* battle) : director(battle) {
    director->node().AddComponent<BattleScreen>();
    director->showLaunchButton = true;
    engine::Node* holder = director->node().AddChild("Buttons");
    director->btnHandle = holder->AddComponent<BattleButtonHandle>();
    for (auto* slot : {&director->btnHandle->launchBattleBtn, &director->btnHandle->skillCancelBtn,
                       &director->btnHandle->selectTargetBtn}) {
      engine::Node* node = holder->AddChild("Button");
      *slot = node->AddComponent<engine::ui::Button>();
      node->SetActive(false);
    }
  }
  std::string Shown() const {
    std::string shown;
    shown += director->btnHandle->launchBattleBtn->node().ActiveSelf() ? "launch " : "";
    shown += director->btnHandle->skillCancelBtn->node().ActiveSelf() ? "cancel " : "";
    shown += director->btnHandle->selectTargetBtn->node().ActiveSelf() ? "confirm " : "";
    return shown;
  }
  BattleManager* director = nullptr;
};

TEST_F(PickTest, ThePickShowsCancelThenConfirmAndACancelCostsNothing) {
  PlaceForPick(SelectTargetType::selectCharacterUnit);
  PhaseButtons buttons(director);
  CharacterActiveSkillEvent* pick = OpenPick();
  ASSERT_NE(pick, nullptr);
  Step();
  EXPECT_EQ(buttons.Shown(), "cancel ");
  Tap(front);
  Step();
  EXPECT_EQ(buttons.Shown(), "confirm ");
  Tap(front);  // un-picked: back to the cancel look
  Step();
  EXPECT_EQ(buttons.Shown(), "cancel ");
  buttons.director->btnHandle->skillCancelBtn->Press();
  EXPECT_EQ(buttons.Shown(), "");
  EXPECT_FALSE(director->isSoulSkillTargetingTime);
  EXPECT_TRUE(director->soulSkillWaitingToExecuteList.empty());
  EXPECT_TRUE(mine->preActiveSoulSkills.empty());
  EXPECT_EQ(mine->SoulValue(), 2);  // nothing was paid

  pick = OpenPick();  // the soul button is castable again
  ASSERT_NE(pick, nullptr);
  Step();
  Tap(back);
  Step();
  buttons.director->btnHandle->selectTargetBtn->Press();
  EXPECT_EQ(buttons.Shown(), "");
  EXPECT_FALSE(director->isSoulSkillTargetingTime);
  EXPECT_EQ(FirstHitAfter(), back);
  EXPECT_EQ(mine->SoulValue(), 2);  // four held, two paid
}

TEST_F(PickTest, APressOnOneUnitAndAReleaseOnAnotherPicksNothing) {
  PlaceForPick(SelectTargetType::selectCharacterUnit);
  CharacterActiveSkillEvent* pick = OpenPick();
  ASSERT_NE(pick, nullptr);
  PointerObjectEventData press;
  front->GetComponent<CharacterPointerHandle>()->OnPointerDownObject(press);
  back->GetComponent<CharacterPointerHandle>()->OnPointerUpObject(press);
  EXPECT_FALSE(pick->selectTarget);
  EXPECT_TRUE(director->isSoulSkillTargetingTime);
  auto* dimmed = front->GetComponent<CharacterPointerHandle>();
  dimmed->interactable = false;
  dimmed->OnPointerDownObject(press);
  dimmed->OnPointerUpObject(press);
  EXPECT_TRUE(director->isSoulSkillTargetingTime);  // a dimmed unit ignores the release
  pick->OnSelectTargetEnd();                        // the cancel button
  EXPECT_FALSE(front->GetComponent<CharacterPointerHandle>()->HasClickAction());
  EXPECT_EQ(mine->SoulValue(), 2);
}

TEST_F(PickTest, APositionPickTakesTheTappedCellEvenWhenItIsEmpty) {
  PlaceForPick(SelectTargetType::SelectPosition);
  CharacterActiveSkillEvent* pick = OpenPick();
  ASSERT_NE(pick, nullptr);
  TeamController* theirs = director->enemyTeam.Get();
  ASSERT_EQ(theirs->gridColliderDict.size(), 6u);
  TeamGridCollider* empty = theirs->GetGridWithPosition(4);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->Selectable());
  EXPECT_FALSE(HitBoxOn(front));  // units let the taps through to the cells
  PointerObjectEventData press;
  empty->OnPointerDownObject(press);
  EXPECT_FALSE(director->isSoulSkillTargetingTime);
  EXPECT_EQ(pick->activeSkill()->selectedPosition, 4);
  EXPECT_TRUE(pick->targets->empty());
  EXPECT_FALSE(empty->Selectable());
  EXPECT_TRUE(HitBoxOn(front));
}

// With the launch button, as the battle screen has it: a tapped cell is only marked, confirm casts, and the
// cast strikes the enemy standing on that cell and is paid.
TEST_F(PickTest, AConfirmedCellPickStrikesTheEnemyOnThatCell) {
  PlaceForPick(SelectTargetType::SelectPosition);
  director->showLaunchButton = true;
  CharacterActiveSkillEvent* pick = OpenPick();
  ASSERT_NE(pick, nullptr);
  PointerObjectEventData press;
  director->enemyTeam->GetGridWithPosition(2)->OnPointerDownObject(press);
  EXPECT_TRUE(director->isSoulSkillTargetingTime);  // marked, not yet cast
  EXPECT_EQ(pick->selectPosition, 2);
  pick->ComfirmSelectPosition();
  EXPECT_FALSE(director->isSoulSkillTargetingTime);
  EXPECT_EQ(FirstHitAfter(), back);
  EXPECT_EQ(mine->SoulValue(), 0);
  EXPECT_TRUE(mine->preActiveSoulSkills.empty());
}

// The side hands a cell cast on only when its event holds a cell: the skill's own last cell does not count.
TEST_F(PickTest, TheSideHandsOnACellCastOnlyWhenItsEventHoldsACell) {
  PlaceForPick(SelectTargetType::SelectPosition);
  QvActiveSkill* soul = mine->GetActiveSkill(SkillType::SoulSkill);
  ASSERT_NE(soul, nullptr);
  auto event = engine::New<CharacterActiveSkillEvent>(mine, soul, NewUnitList(), false, false);
  const size_t before = director->skillEventList.size();
  soul->selectedPosition = 3;
  director->playerTeam->OnSelectPosition(event.get());
  EXPECT_EQ(director->skillEventList.size(), before);
  EXPECT_FALSE(mine->preActiveSoul);
  event->selectPosition = 3;
  director->playerTeam->OnSelectPosition(event.get());
  EXPECT_EQ(director->skillEventList.size(), before + 1);
  EXPECT_TRUE(mine->preActiveSoul);
}

// The side's hand-over stays on the event while the pick holds nothing and takes itself off once it has handed
// the cast on, so the cast's own end later runs it no more and the cast reaches the strip once.
TEST_F(PickTest, TheSidesHandOverTakesItselfOffTheEventOnceItHandedTheCastOn) {
  struct Case {
    SelectTargetType kind;
    std::function<void(CharacterActiveSkillEvent*)> pick;
  };
  const std::vector<Case> cases = {
      {SelectTargetType::SelectPosition, [](CharacterActiveSkillEvent* event) { event->selectPosition = 2; }},
      {SelectTargetType::selectCharacterUnit,
       [this](CharacterActiveSkillEvent* event) { event->targets->emplace_back(front); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumText(c.kind));
    PlaceForPick(c.kind);
    TeamController* side = director->playerTeam.Get();
    QvActiveSkill* soul = mine->GetActiveSkill(SkillType::SoulSkill);
    ASSERT_NE(soul, nullptr);
    auto event = engine::New<CharacterActiveSkillEvent>(mine, soul, NewUnitList(), false, false);
    const bool position = c.kind == SelectTargetType::SelectPosition;
    event->AddCallback(
        [side, position](CharacterActiveSkillEvent* e) {
          if (position) {
            side->OnSelectPosition(e);
          } else {
            side->OnSelectedTarget(e);
          }
        },
        side);
    const size_t before = director->skillEventList.size();
    event->RunCallbacks();  // nothing picked yet
    EXPECT_EQ(director->skillEventList.size(), before);
    c.pick(event.get());
    event->RunCallbacks();
    EXPECT_EQ(director->skillEventList.size(), before + 1);
    event->RunCallbacks();
    EXPECT_EQ(director->skillEventList.size(), before + 1);
    engine::World::Main().Clear();
  }
}

TEST_F(PickTest, AHandleWithoutAClickActionPassesThePressOn) {
  PlaceForPick(SelectTargetType::selectCharacterUnit);
  front->targetLine->DestroyNow();  // the receiver next to the handle is the counting one
  auto* other = front->node().AddComponent<CountingReceiver>();
  auto* handle = front->GetComponent<CharacterPointerHandle>();
  EXPECT_EQ(handle->holderUnit.Get(), front);
  PointerObjectEventData press;
  handle->OnPointerDownObject(press);
  handle->OnPointerUpObject(press);
  EXPECT_EQ(other->downs, 1);
  EXPECT_EQ(other->ups, 1);
  EXPECT_EQ(handle->pointerPhase, CharacterPointerHandle::PointerState::None);
  OpenPick();
  handle->OnPointerDownObject(press);  // during a pick the handle keeps the press
  EXPECT_EQ(other->downs, 1);
  EXPECT_EQ(handle->pointerPhase, CharacterPointerHandle::PointerState::Down);
}

TEST_F(PickTest, TheAutoSwitchMakesThePickItselfAndItsRingTurnsOnlyWhileOn) {
  PlaceForPick(SelectTargetType::selectCharacterUnit);
  engine::Node* face = director->node().AddChild("Auto");
  auto* autoSwitch = face->AddComponent<GameAutoModeController>();
  autoSwitch->autoRot = face->AddChild("Ring")->AddComponent<engine::ui::Image>();
  autoSwitch->autoImage = face->AddChild("Face")->AddComponent<engine::ui::Image>();
  autoSwitch->autoSpriteOn = "face-on";
  autoSwitch->autoSpriteOff = "face-off";
  autoSwitch->autoRotOn = "ring-on";
  autoSwitch->autoRotOff = "ring-off";
  director->playerAutoModeController = autoSwitch;
  autoSwitch->AutoButtonClick();  // before its set-up it only stays off
  EXPECT_FALSE(director->IsAutoOn());
  autoSwitch->Setup(director->playerTeam.Get());
  EXPECT_FALSE(director->IsAutoOn());  // no game-flow manager holds a saved choice
  EXPECT_EQ(autoSwitch->autoImage->sprite, "face-off");
  autoSwitch->AutoButtonClick();
  EXPECT_TRUE(director->IsAutoOn());
  EXPECT_EQ(autoSwitch->autoImage->sprite, "face-on");
  EXPECT_EQ(autoSwitch->autoRot->sprite, "ring-on");
  Step(3);
  EXPECT_FLOAT_EQ(autoSwitch->ringRotation, -15);
  mine->AddSoulValue(2);
  ASSERT_TRUE(mine->TryCastSoulSkill());
  for (int i = 0; i < 10 && director->battleRecord.empty(); ++i) {
    director->charEventManager->CheckStatus(false);
    Step();
  }
  EXPECT_FALSE(director->isSoulSkillTargetingTime);  // the default target, with nobody asked
  autoSwitch->AutoButtonClick();
  EXPECT_FALSE(director->IsAutoOn());
  EXPECT_FLOAT_EQ(autoSwitch->ringRotation, 0);
  EXPECT_EQ(autoSwitch->autoRot->node().localRotation, (engine::Quaternion{1, 0, 0, 0}));
  EXPECT_EQ(autoSwitch->autoRot->sprite, "ring-off");
}

// A press during the change to the next wave is accepted, but the new wave disarms it like every armed soul
// cast: nothing stays reserved or waiting, no pick opens in the new wave, and a press there picks as usual.
TEST_F(PickTest, ASoulPressDuringAWaveChangeIsDisarmedByTheNewWave) {
  MakeBattle();
  director->autoMode = false;
  Character(1, 1000, 100, 0, 100, {{}, {SkillType::SoulSkill, BattleViewEnum::SkillType::SoulSkill, 1, 2}});
  Character(2, 50, 1, 0, 90);
  Character(3, 100000, 1, 0, 80);
  onSkillMade = [](TestStrike* skill) {
    if (skill->skillType == SkillType::SoulSkill) skill->selectTargetType = SelectTargetType::selectCharacterUnit;
  };
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}}), Side({{Enemy(3), 0}})});
  director->InitNewGame();
  auto changing = [this] { return director->onMoveWave && director->currentWaveIndex == 1; };
  for (int i = 0; i < 3000 && !changing(); ++i) Step();
  ASSERT_TRUE(changing());
  mine = Unit(director->playerTeam.Get(), 0);
  mine->AddSoulValue(2);
  const int soul = mine->SoulValue();
  ASSERT_TRUE(mine->TryCastSoulSkill());
  EXPECT_EQ(mine->preActiveSoulSkills.size(), 1u);
  for (int i = 0; i < 600 && director->onMoveWave; ++i) Step();
  ASSERT_FALSE(director->onMoveWave);
  EXPECT_TRUE(mine->preActiveSoulSkills.empty());
  EXPECT_TRUE(director->playerTeam->soulSkillQueue.empty());
  EXPECT_TRUE(director->soulSkillWaitingToExecuteList.empty());

  bool opened = false;
  for (int i = 0; i < 300; ++i) {
    Step();
    opened = opened || director->isSoulSkillTargetingTime;
  }
  EXPECT_FALSE(opened);
  EXPECT_GE(mine->SoulValue(), soul);  // nothing was paid

  ASSERT_TRUE(mine->TryCastSoulSkill());
  for (int i = 0; i < 300 && !director->isSoulSkillTargetingTime; ++i) Step();
  EXPECT_TRUE(director->isSoulSkillTargetingTime);
  EXPECT_EQ(mine->preActiveSoulSkills.size(), 1u);
}

class SortOverrideTest : public BattleWorld {};

TEST_F(SortOverrideTest, TheCasterRisesInFrontOfItsTargetsUntilTheDelayAfterTheSkillEnds) {
  MakeBattle();
  Character(1, 1000, 100, 0, 100);
  Character(2, 1000, 100, 0, 90);
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
  Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
  CharacterUnitBase* caster = Unit(director->playerTeam.Get(), 0);
  CharacterUnitBase* target = Unit(director->enemyTeam.Get(), 0);
  QvActiveSkill* skill = caster->GetActiveSkill(SkillType::BasicAttack);
  auto* lift = skill->node().AddChild("Lift")->AddComponent<QvOverrideSortLayer>();
  lift->AdditionActionSetup(skill);
  lift->AddlayerOrder = 10;
  lift->delayEndTime = 0.5f;
  caster->SetSortOrder(1001, false);
  target->SetSortOrder(1100, false);
  auto targets = NewUnitList();
  targets->emplace_back(target);
  lift->Active(targets);
  EXPECT_EQ(caster->SortOrder(), 1012);
  EXPECT_EQ(target->SortOrder(), 1110);
  caster->SetSortOrder(3, false);  // locked
  EXPECT_EQ(caster->SortOrder(), 1012);

  lift->AddlayerOrder = 0;
  lift->isOverriderOrder = true;
  lift->overriderlayerOrder = 50;
  lift->Active(targets);  // the caster is still locked; the target is not
  EXPECT_EQ(caster->SortOrder(), 1012);
  EXPECT_EQ(target->SortOrder(), 50);

  skill->OnSkillEnd.Raise();
  Step(6);
  EXPECT_EQ(caster->SortOrder(), 1012);  // the reset waits its delay
  Step(15);
  EXPECT_EQ(caster->SortOrder(), caster->OriSortOrder());
  EXPECT_EQ(target->SortOrder(), 50);  // a target outside the list keeps its order
  EXPECT_TRUE(lift->relateChars.empty());
}

class OutcomeTest : public BattleWorld {};

TEST_F(OutcomeTest, AQuickCleanWinMeetsItsAchievementsAndAnUnknownIdIsNotMet) {
  MakeBattle();
  Character(1, 1000, 500, 0, 100);
  Character(2, 100, 1, 0, 90);
  auto stage = std::make_shared<DungeonStaticData>();
  stage->achievement = {{"DA00002", {}}, {"DA30001", {}}, {"DA99999", {}}};
  director->CurrentDungeonStaticData = stage;
  director->winSfxName = "sound/Victory";
  SetUpBattle(Side({{Enemy(1), 0}}), {Side({{Enemy(2), 0}})});
  director->InitNewGame();
  ASSERT_TRUE(RunToEnd());
  const Ulmar::Korvex::FinishDungeonResult& outcome = *director->outcome;
  EXPECT_EQ(outcome.dungeonResult, PC::DungeonResult::win);
  EXPECT_TRUE(outcome.achievement1Achieved);
  EXPECT_TRUE(outcome.achievement2Achieved);
  EXPECT_FALSE(outcome.achievement3Achieved);
  EXPECT_TRUE(outcome.normalOneTimeRewarded);
  EXPECT_EQ(outcome.snapshot, "");
  EXPECT_FALSE(outcome.dungeonId.has_value());
  EXPECT_FALSE(outcome.chosenStoryLines.has_value());
  // The battle is back at the normal speed from the outcome on.
  EXPECT_EQ(director->timeScale, 1);
}

TEST_F(OutcomeTest, TheUnitButtonOpensNothingDuringAWaveChange) {
  MakeBattle();
  Character(1, 1000, 500, 0, 100);
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
  director->onMoveWave = true;
  auto opening = director->OnClickUnitButton(Unit(director->playerTeam.Get(), 0));
  EXPECT_TRUE(opening.IsDone());
  director->TryCastSoulSkill(nullptr);  // a missing unit is ignored
  director->ShowCharacterInfo(nullptr);
  EXPECT_EQ(director->GetCharacterHUDByCharacterId("none"), nullptr);
}

TEST_F(PickTest, ACancelledPickCostsNothingAndBlocksNoLaterCast) {
  MakeBattle();
  director->autoMode = false;
  Character(1, 1000, 100, 0, 100, {{}, {SkillType::SoulSkill, BattleViewEnum::SkillType::SoulSkill, 1, 2}});
  Character(2, 1000, 100, 0, 90);
  onSkillMade = [](TestStrike* skill) {
    if (skill->skillType == SkillType::SoulSkill) skill->selectTargetType = SelectTargetType::selectCharacterUnit;
  };
  Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
  Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
  mine = Unit(director->playerTeam.Get(), 0);
  mine->AddSoulValue(2);
  ASSERT_TRUE(mine->TryCastSoulSkill());
  for (int i = 0; i < 5; ++i) {
    director->charEventManager->CheckStatus(false);
    Step();
  }
  ASSERT_TRUE(director->isSoulSkillTargetingTime);
  EXPECT_FALSE(mine->GetCanCastSoulSkill());  // its cost is reserved while the player picks
  auto* pick = dynamic_cast<CharacterActiveSkillEvent*>(director->soulSkillWaitingToExecuteList.front().get());
  ASSERT_NE(pick, nullptr);
  pick->OnSelectTargetEnd();  // the cancel button
  EXPECT_FALSE(director->isSoulSkillTargetingTime);
  EXPECT_TRUE(director->soulSkillWaitingToExecuteList.empty());
  EXPECT_TRUE(director->playerTeam->soulSkillQueue.empty());
  EXPECT_TRUE(mine->preActiveSoulSkills.empty());
  EXPECT_EQ(mine->SoulValue(), 2);
  EXPECT_TRUE(mine->GetCanCastSoulSkill());
}

}  // namespace
}  // namespace battle_test
