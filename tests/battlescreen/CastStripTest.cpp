// The cast strip on the battle screen: the order in which queued casts stand, the exchange of two own casts,
// the withdrawal of one (which frees its caster's soul), the refusal of casts already launched, and a real
// drag of a slot onto another and onto the cancel zone. The battle here is one of harmless units; the strip
// is driven directly, as the running battle launches every cast the moment it is queued.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"
#include "app/assets/AssetManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/screen/queue/SkillEventQueueControl.h"
#include "platform/input/EventSystem.h"
#include "platform/render/InputEvent.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"

namespace screentest {
namespace {

class CastStripTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Add({1, "Vesper", PC::ForceColor::Red, 100000, 0, 0, 50, 3});
    Add({12, "Halden", PC::ForceColor::Blue, 100000, 0, 0, 30, 3});
    Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 40});
    Add({38, "Warden", PC::ForceColor::None, 100000, 0, 0, 10});
    ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 0}, {38, 1}}}), Team({{1, 0}, {12, 1}})));
    // A new wave clears the strip: the casts are queued once the first has begun.
    ASSERT_TRUE(StepUntil([this] { return Director()->roundCount >= 1; }, 10));
    // Past the round start, which lets the slots standing then take drags.
    ASSERT_TRUE(StepUntil([this] { return !Director()->charTurnOrderList.empty(); }, 10));
    Director()->gamePause = true;
    strip = Director()->skillEventQueue.Get();
    ASSERT_NE(strip, nullptr);
  }
  // A soul cast of the unit, queued on the strip as the unit's side queues it.
  CharacterActiveSkillEvent* Cast(CharacterUnitBase* unit) {
    QvActiveSkill* soul = unit->activeSkills.Find(SkillType::SoulSkill)->Get();
    auto event = engine::New<CharacterActiveSkillEvent>(unit, soul, std::make_shared<UnitList>(), false, false);
    events.push_back(event);
    unit->preActiveSoulSkills.emplace_back(soul);
    unit->team()->soulSkillQueue.push_back(event);
    Director()->soulSkillWaitingToExecuteList.push_back(event);
    Director()->AddSkillEvent(event.get());
    return event.get();
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> casters;
    for (const auto& event : strip->skillEventList) casters.push_back(event->owner()->characterName());
    return casters;
  }
  SkillEventSlotControl* SlotOf(const CharacterActiveSkillEvent* event) const {
    for (const auto& slot : strip->selfEventQ)
      if (slot->skillEvent.Is(event)) return slot.Get();
    return nullptr;
  }
  static glm::vec2 CentreOf(engine::ui::RectTransform* rect) {
    return engine::ui::UiSystem::Main().NodeToScreen(&rect->node()).Apply(rect->Rect().Center());
  }
  void Input(engine::InputKind kind, glm::vec2 at) {
    engine::ui::EventSystem::Main().Push({.kind = kind, .position = {at.x, at.y}});
    Step();
  }
  void DragSlot(SkillEventSlotControl* slot, glm::vec2 to) {
    const glm::vec2 from = CentreOf(slot->slotRect.Get());
    Input(engine::InputKind::PointerMove, from);
    Input(engine::InputKind::PointerDown, from);
    for (int i = 1; i <= 6; ++i) Input(engine::InputKind::PointerMove, from + (to - from) * (i / 6.0f));
    Input(engine::InputKind::PointerUp, to);
  }

  SkillEventQueueControl* strip = nullptr;
  std::vector<engine::Pin<CharacterActiveSkillEvent>> events;
};

TEST_F(CastStripTest, AnOpponentCastStandsBesideTheOwnCastOfItsRankByTheCastersSpeed) {
  // Vesper (50) is faster than Scout (40): Scout's cast, the first opponent's, follows hers. Warden's cast,
  // the second, is placed by Halden's (30), who is faster: after him.
  Cast(Unit(false, 0));
  Cast(Unit(false, 1));
  Cast(Unit(true, 0));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Vesper", "Scout", "Halden"}));
  Cast(Unit(true, 1));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Vesper", "Scout", "Halden", "Warden"}));
  // A cast queued twice stands once.
  strip->AddSkillEvent(strip->skillEventList[0].Get());
  EXPECT_EQ(strip->skillEventList.size(), 4u);
  EXPECT_EQ(strip->selfTeamCount, 2);
  EXPECT_EQ(strip->oppsiteTeamCount, 2);
}

TEST_F(CastStripTest, AFasterOpponentGoesFirstAndOpponentsWithoutOwnCastsQueueInArrivalOrder) {
  Cast(Unit(true, 1));
  Cast(Unit(true, 0));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Warden", "Scout"}));
  for (const auto& slot : std::vector(strip->selfEventQ)) slot->CancelSkillEvent();
  EXPECT_EQ(strip->oppsiteTeamCount, 0);
  Cast(Unit(false, 1));
  Cast(Unit(true, 0));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Scout", "Halden"}));
}

TEST_F(CastStripTest, ExchangingTwoOwnCastsChangesOnlyTheirPlacesAndALaunchedCastTakesNoPart) {
  // An own cast takes the place of its own rank: Halden's goes before Scout's, queued earlier.
  CharacterActiveSkillEvent* vesper = Cast(Unit(false, 0));
  Cast(Unit(true, 0));
  CharacterActiveSkillEvent* halden = Cast(Unit(false, 1));
  ASSERT_EQ(Order(), (std::vector<std::string>{"Vesper", "Halden", "Scout"}));
  strip->SwapSlot(SlotOf(vesper), SlotOf(halden));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Halden", "Vesper", "Scout"}));
  for (const auto& slot : std::vector(strip->selfEventQ)) slot->CancelSkillEvent();

  vesper = Cast(Unit(false, 0));
  halden = Cast(Unit(false, 1));
  Cast(Unit(true, 0));
  ASSERT_EQ(Order(), (std::vector<std::string>{"Vesper", "Scout", "Halden"}));
  strip->SwapSlot(SlotOf(vesper), SlotOf(halden));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Halden", "Scout", "Vesper"}));
  EXPECT_TRUE(strip->selfSlots[0]->skillEvent.Is(halden));
  EXPECT_EQ(SlotOf(halden)->node().SiblingIndex(), 0);

  // Launched: the list is handed over and emptied, the slots stay until their casts end.
  SkillEventSlotControl* first = SlotOf(halden);
  SkillEventSlotControl* last = SlotOf(vesper);
  strip->skillEventList.clear();
  strip->SwapSlot(first, last);
  EXPECT_TRUE(strip->selfEventQ[0].Is(first));
  EXPECT_FALSE(first->IsQueued());
}

TEST_F(CastStripTest, AWithdrawnCastLeavesTheCastOrderAndFreesItsCastersSoul) {
  CharacterUnitBase* vesper = Unit(false, 0);
  CharacterActiveSkillEvent* cast = Cast(vesper);
  Cast(Unit(false, 1));
  strip->CancelSkillEvent(SlotOf(cast));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Halden"}));
  EXPECT_EQ(strip->selfTeamCount, 1);
  EXPECT_TRUE(vesper->preActiveSoulSkills.empty());
  EXPECT_TRUE(vesper->team()->soulSkillQueue.size() == 1 && vesper->team()->soulSkillQueue[0].get() != cast);
  for (const auto& waiting : Director()->soulSkillWaitingToExecuteList) EXPECT_NE(waiting.get(), cast);
}

TEST_F(CastStripTest, ACastThatEndsSlidesItsSlotOutAndTheLastOneEmptiesTheStrip) {
  CharacterActiveSkillEvent* cast = Cast(Unit(false, 0));
  SkillEventSlotControl* slot = SlotOf(cast);
  StepSeconds(0.6);
  EXPECT_TRUE(slot->node().ActiveSelf());
  EXPECT_FALSE(slot->animating);
  cast->RunCallbacks();
  StepSeconds(0.6);
  EXPECT_FALSE(slot->node().ActiveSelf());
  EXPECT_TRUE(strip->skillEventList.empty());
  EXPECT_EQ(strip->selfTeamCount, 0);
  // The next own cast takes the first place again, on the pooled slot.
  Cast(Unit(false, 1));
  EXPECT_TRUE(strip->selfEventQ[0].Is(slot));
}

TEST_F(CastStripTest, AFallenCastersWaitingCastSlidesOutAndACastAlreadyRunningStaysUntilItEnds) {
  CharacterUnitBase* vesper = Unit(false, 0);
  CharacterUnitBase* halden = Unit(false, 1);
  CharacterActiveSkillEvent* waiting = Cast(vesper);
  CharacterActiveSkillEvent* running = Cast(halden);
  CharacterActiveSkillEvent* scout = Cast(Unit(true, 0));
  StepSeconds(0.6);
  running->state = CharacterEvent::State::Active;
  vesper->ForceDead();
  halden->ForceDead();
  // The battle forgets a fallen unit's waiting casts without ending them: the strip lets the slot go itself.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Scout", "Halden"}));
  EXPECT_EQ(strip->selfTeamCount, 1);
  StepSeconds(0.6);
  EXPECT_FALSE(SlotOf(waiting)->node().ActiveSelf());
  EXPECT_TRUE(SlotOf(running)->node().ActiveSelf());
  running->RunCallbacks();
  StepSeconds(0.6);
  EXPECT_FALSE(SlotOf(running)->node().ActiveSelf());
  // The opponent's cast still stands, and the strip with it.
  EXPECT_TRUE(SlotOf(scout)->node().ActiveSelf());
  EXPECT_EQ(std::count_if(strip->skillEventList.begin(), strip->skillEventList.end(),
                          [waiting](const auto& event) { return event.Is(waiting); }),
            0);
  EXPECT_EQ(strip->selfTeamCount, 1);
}

// A launch sends the queued casts on their way and their slots stop taking drags; the next round's start
// lets the strip take them again.
TEST_F(CastStripTest, ALaunchLocksTheSlotsUntilTheNextRoundStarts) {
  CharacterActiveSkillEvent* vesper = Cast(Unit(false, 0));
  StepSeconds(0.6);
  strip->SetActiveSlotInput(true);
  ASSERT_TRUE(SlotOf(vesper)->enableInput);
  Director()->ActiveSkillCastQueueHandle();
  EXPECT_TRUE(strip->skillEventList.empty());
  EXPECT_FALSE(SlotOf(vesper)->enableInput);
  const int round = Director()->roundCount;
  Director()->gamePause = false;
  ASSERT_TRUE(StepUntil([this, round] { return Director()->roundCount > round; }, 30));
  StepSeconds(0.2);
  for (const auto& slot : strip->selfEventQ) EXPECT_TRUE(slot->enableInput);
}

// The launch takes the casts as the strip holds them: in the order the player left them, without those the
// player withdrew.
TEST_F(CastStripTest, ALaunchSendsTheCastsInTheStripsOrderAndLeavesTheWithdrawnOut) {
  auto launched = [this] {
    std::vector<const CharacterEvent*> queued;
    for (const auto& event : Director()->charEventManager->List(CharacterEventType::topActiveSkillEvents))
      queued.push_back(event.get());
    return queued;
  };
  CharacterActiveSkillEvent* vesper = Cast(Unit(false, 0));
  CharacterActiveSkillEvent* halden = Cast(Unit(false, 1));
  StepSeconds(0.6);
  strip->SwapSlot(SlotOf(vesper), SlotOf(halden));
  ASSERT_EQ(Order(), (std::vector<std::string>{"Halden", "Vesper"}));
  Director()->ActiveSkillCastQueueHandle();
  EXPECT_EQ(launched(), (std::vector<const CharacterEvent*>{halden, vesper}));
  Director()->charEventManager->RemoveAllEvents();

  CharacterActiveSkillEvent* again = Cast(Unit(false, 0));
  CharacterActiveSkillEvent* other = Cast(Unit(false, 1));
  StepSeconds(0.6);
  strip->CancelSkillEvent(SlotOf(again));
  Director()->ActiveSkillCastQueueHandle();
  EXPECT_EQ(launched(), (std::vector<const CharacterEvent*>{other}));
}

TEST_F(CastStripTest, DraggingASlotOntoAnotherExchangesThemAndOntoTheCancelZoneWithdrawsIt) {
  CharacterActiveSkillEvent* vesper = Cast(Unit(false, 0));
  CharacterActiveSkillEvent* halden = Cast(Unit(false, 1));
  StepSeconds(0.6);
  // A new slot takes no drag until the round start enables input.
  DragSlot(SlotOf(vesper), CentreOf(SlotOf(halden)->slotRect.Get()));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Vesper", "Halden"}));
  StepSeconds(0.4);

  strip->SetActiveSlotInput(true);
  // While the drag is over Halden's slot, his visual stands where Vesper's stood: the exchange to come.
  const engine::Vector3 vesperAt = SlotOf(vesper)->slotRect->node().WorldPosition();
  const engine::Vector3 haldenAt = SlotOf(halden)->slotRect->node().WorldPosition();
  const glm::vec2 from = CentreOf(SlotOf(vesper)->slotRect.Get());
  const glm::vec2 to = CentreOf(SlotOf(halden)->slotRect.Get());
  Input(engine::InputKind::PointerMove, from);
  Input(engine::InputKind::PointerDown, from);
  for (int i = 1; i <= 6; ++i) Input(engine::InputKind::PointerMove, from + (to - from) * (i / 6.0f));
  EXPECT_LT(glm::distance(SlotOf(halden)->slotRect->node().WorldPosition(), vesperAt), 0.5f);
  EXPECT_GT(glm::distance(vesperAt, haldenAt), 40.0f);
  Input(engine::InputKind::PointerUp, to);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Halden", "Vesper"}));
  Save("cast-strip");
  StepSeconds(0.4);
  auto* zone = strip->skillEventSlotCancel->GetComponent<engine::ui::RectTransform>();
  DragSlot(SlotOf(halden), CentreOf(zone));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Vesper"}));
  EXPECT_TRUE(Unit(false, 1)->preActiveSoulSkills.empty());
}

// A slot shows its caster's head icon from the asset manager; without one it hides the picture.
TEST_F(CastStripTest, ASlotShowsItsCastersHeadIconFromTheAssetManager) {
  CharacterActiveSkillEvent* bare = Cast(Unit(false, 0));
  EXPECT_FALSE(SlotOf(bare)->icon->node().ActiveSelf());
  scene->AddRoot("AssetManager")->AddComponent<AssetManager>();
  CharacterActiveSkillEvent* shown = Cast(Unit(false, 1));
  Step(2);
  ASSERT_NE(SlotOf(shown), nullptr);
  EXPECT_TRUE(SlotOf(shown)->icon->node().ActiveSelf());
  EXPECT_TRUE(static_cast<bool>(SlotOf(shown)->icon->GetSprite()));
}

}  // namespace
}  // namespace screentest
