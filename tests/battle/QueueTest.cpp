/*
 * Exercises the battle's event queue: the order in which plain actions and skill casts start, how
 * they end, and what becomes of casts that are dropped, refused or left waiting. Tests hand events
 * to the queue with AddEvent, then drive it by hand: CheckStatus starts a waiting event when none
 * is running, and Step lets battle time pass so that delays and casts can finish. Plain actions
 * write their names into a shared list, from which the order is read back. Casts are also known to
 * the director's wait list and to its event bus, so some tests look there as well.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "platform/base/Log.h"

namespace battle_test {
namespace {

class QueueTest : public BattleWorld {
 protected:
  // The order matters: the characters are set up before the sides that name them by number, and a
  // unit can be fetched only once its side is placed.
  void SetUp() override {
    MakeBattle();
    Character(1, 1000, 100, 0, 100, {{SkillType::BasicAttack}, {SkillType::Rage, BattleViewEnum::SkillType::Rage}});
    Character(2, 1000, 100, 0, 90);
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}}));
    Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
    queue = director->charEventManager.Get();
    mine = Unit(director->playerTeam.Get(), 0);
  }
  // The name is captured by value because the callback runs after this function has returned. The
  // fixture is captured by pointer, so the event must not run once the test is over.
  engine::Pin<CharacterActionEvent> Action(std::string name, float delay = 0) {
    return engine::New<CharacterActionEvent>(
        nullptr, [this, name](CharacterActionEvent*) { ran.push_back(name); }, delay, nullptr);
  }
  CharacterEventManager* queue = nullptr;
  CharacterUnitBase* mine = nullptr;
  std::vector<std::string> ran;
};

TEST_F(QueueTest, EventsStartByPriorityOneAtATime) {
  auto a = Action("A");
  auto skill =
      engine::New<CharacterActiveSkillEvent>(mine, mine->GetActiveSkill(SkillType::BasicAttack), nullptr, false, false);
  auto t = Action("T");
  queue->AddEvent(a.get(), false);
  // The flag puts an event at the front of its own list, not of the whole queue. T therefore
  // overtakes A, while the cast, also added with true, still waits until both actions are done.
  queue->AddEvent(skill.get(), true);
  queue->AddEvent(t.get(), true);
  EXPECT_EQ(queue->EventCount(true), 1);  // the plain action list alone
  queue->CheckStatus(false);
  queue->CheckStatus(false);
  EXPECT_EQ(ran, (std::vector<std::string>{"T", "A"}));
  queue->CheckStatus(false);
  EXPECT_EQ(queue->CurrentEvent(), skill.get());  // a cast holds the queue until it ends itself
  queue->CheckStatus(false);
  EXPECT_EQ(queue->CurrentEvent(), skill.get());
  Step(30);
  EXPECT_EQ(queue->CurrentEvent(), nullptr);
  EXPECT_FALSE(queue->HadEvent(false));
  // Capturing starts only now, so the single record expected below can come from nothing but this
  // EndEvent call.
  engine::LogCapture capture;
  queue->EndEvent();
  ASSERT_EQ(capture.Records().size(), 1u);
  EXPECT_EQ(capture.Records()[0].text, "currentEvent is null, end event failed");
}

TEST_F(QueueTest, ARageCastWhoseRageFellIsDroppedAndItsEndRuns) {
  mine->setRageValue(1000);
  ASSERT_TRUE(mine->TryCastRageSkill());
  ASSERT_EQ(director->skillWaitingToExecuteList.size(), 1u);
  Step();
  // The cast was accepted at 1000 rage, but the cost is checked again when the queue comes to
  // start it, and 900 is too little.
  mine->setRageValue(900);
  bool ended = false;
  queue->List(CharacterEventType::activeSkillEvents).front().get();
  auto* cast =
      dynamic_cast<CharacterActiveSkillEvent*>(queue->List(CharacterEventType::activeSkillEvents).front().get());
  // The callback writes to a local by reference, which holds because the cast ends inside the
  // CheckStatus call that follows.
  cast->AddCallback([&](CharacterActiveSkillEvent*) { ended = true; });
  queue->CheckStatus(false);
  EXPECT_TRUE(ended);
  EXPECT_EQ(queue->CurrentEvent(), nullptr);
  EXPECT_TRUE(director->skillWaitingToExecuteList.empty());  // it does not block later rage casts
}

// A cast tagged to skip the cost check is started without the rage it would need (a cast dropped by the check is
// never started: it stays idle).
TEST_F(QueueTest, ACastTaggedToSkipTheCostCheckIsStartedWithoutItsRage) {
  QvActiveSkill* rage = mine->GetActiveSkill(SkillType::Rage);
  mine->setRageValue(0);
  // The untagged round goes first and must leave the queue empty, or its leftover cast would stand
  // in the way of the tagged one.
  for (const bool tagged : {false, true}) {
    rage->battleTag = tagged ? BattleTag::NoCheckCost : BattleTag::None;
    auto cast = engine::New<CharacterActiveSkillEvent>(mine, rage, nullptr, false, false);
    queue->AddEvent(cast.get(), false);
    queue->CheckStatus(false);
    EXPECT_EQ(cast->state != CharacterEvent::State::Idle, tagged) << tagged;
    Step(30);
    EXPECT_FALSE(queue->HadEvent(false));
  }
}

// Emptying the lists while an event runs leaves it current until it ends itself; its end then finds nothing to
// remove and clears it without a warning.
TEST_F(QueueTest, EmptyingTheListsLeavesTheRunningEventCurrentUntilItEnds) {
  auto running = Action("running", 0.5f);
  auto waiting = Action("waiting");
  queue->AddEvent(running.get(), false);
  queue->AddEvent(waiting.get(), true);
  // The first check runs the zero-delay action that was put in front; the second starts the one
  // with the delay, which is then still current when the lists are emptied.
  queue->CheckStatus(false);
  queue->CheckStatus(false);
  ASSERT_EQ(queue->CurrentEvent(), running.get());
  queue->RemoveAllEvents();
  EXPECT_EQ(queue->EventCount(false), 0);
  EXPECT_EQ(queue->CurrentEvent(), running.get());
  engine::LogCapture capture;
  Step(30);
  EXPECT_EQ(queue->CurrentEvent(), nullptr);
  EXPECT_EQ(ran, (std::vector<std::string>{"waiting", "running"}));
  for (const auto& record : capture.Records()) EXPECT_EQ(record.text.find("end event failed"), std::string::npos);
}

// An event of neither family has no list to go to: the add fails with the queue's error and changes nothing.
TEST_F(QueueTest, AnEventOfNeitherFamilyIsRefused) {
  auto plain = engine::New<CharacterEvent>(mine);
  engine::LogCapture capture;
  EXPECT_THROW(queue->AddEvent(plain.get(), false), std::invalid_argument);
  EXPECT_EQ(queue->EventCount(false), 0);
  // This check must be fatal, since front() on an empty list of records is undefined.
  ASSERT_FALSE(capture.Records().empty());
  EXPECT_EQ(capture.Records().front().text, "Event Key None do not contain");
}

// The exception must not leave CheckStatus, and the failed event must give up its place as the
// current one; otherwise the next action could never start.
TEST_F(QueueTest, AFailureInsideAnActivationStillEndsTheEvent) {
  auto failing = engine::New<CharacterActionEvent>(
      nullptr, [](CharacterActionEvent*) { throw std::runtime_error("broken step"); }, 0, nullptr);
  auto next = Action("next");
  queue->AddEvent(failing.get(), false);
  queue->AddEvent(next.get(), false);
  engine::LogCapture capture;
  queue->CheckStatus(false);
  EXPECT_EQ(queue->CurrentEvent(), nullptr);
  queue->CheckStatus(false);
  EXPECT_EQ(ran, (std::vector<std::string>{"next"}));
}

// At a wave change the running cast ends; a cast still waiting in the queue only warns that it is not active.
TEST_F(QueueTest, ANewCastWaitsIdleOnTheBusAimedAtTheOtherSide) {
  // The cast is not added to the queue here: making it is enough to register it for the wave
  // change and the end of the game.
  auto cast =
      engine::New<CharacterActiveSkillEvent>(mine, mine->GetActiveSkill(SkillType::BasicAttack), nullptr, false, false);
  EXPECT_EQ(cast->state, CharacterEvent::State::Idle);
  EXPECT_EQ(cast->selectPosition, -1);
  // The held type is checked first because any_cast throws when the value is of another type.
  ASSERT_EQ(cast->source.type(), typeid(bool));
  EXPECT_FALSE(std::any_cast<bool>(cast->source));
  EXPECT_EQ(cast->TargetTeam(), director->enemyTeam.Get());
  EXPECT_TRUE(cast->targets && cast->targets->empty());
  EXPECT_TRUE(director->gameEvent->IsRegistered(cast.get(), BattleEventKind::MoveToNextWave));
  EXPECT_TRUE(director->gameEvent->IsRegistered(cast.get(), BattleEventKind::EndGame));
}

TEST_F(QueueTest, AWaveChangeEndsTheRunningCastAndAWaitingOneWarns) {
  auto running =
      engine::New<CharacterActiveSkillEvent>(mine, mine->GetActiveSkill(SkillType::BasicAttack), nullptr, false, false);
  auto waiting =
      engine::New<CharacterActiveSkillEvent>(mine, mine->GetActiveSkill(SkillType::BasicAttack), nullptr, false, false);
  queue->AddEvent(running.get(), false);
  queue->AddEvent(waiting.get(), false);
  queue->CheckStatus(false);
  ASSERT_EQ(queue->CurrentEvent(), running.get());
  engine::LogCapture capture;
  // Both casts hear this call, as each registered itself when it was made; only the one the queue
  // has started can end.
  director->gameEvent->OnMoveToNextWave();
  EXPECT_EQ(running->state, CharacterEvent::State::End);
  EXPECT_EQ(waiting->state, CharacterEvent::State::Idle);
  const std::string warning = "Event " + waiting->Path() + " is not active, can't end : " + waiting->Path() + " : Idle";
  int warned = 0;
  // Other messages may be logged along the way, so only exact matches at warning level are
  // counted.
  for (const auto& record : capture.Records()) {
    if (record.level == engine::LogLevel::Warning && record.text == warning) ++warned;
  }
  EXPECT_EQ(warned, 1);
}

TEST_F(QueueTest, AnActionEventEndsAfterItsDelayOfBattleTime) {
  auto slow = Action("slow", 1.5f);
  queue->AddEvent(slow.get(), false);
  queue->CheckStatus(false);
  // The delay of 1.5 is still running after 40 steps and over after 50, so a step is worth roughly
  // 0.03 to 0.0375 of it. Changing the delay or the step length means choosing both counts again.
  Step(40);
  EXPECT_EQ(queue->CurrentEvent(), slow.get());
  Step(10);
  EXPECT_EQ(queue->CurrentEvent(), nullptr);
}

TEST_F(QueueTest, ASkillEndRemovesItsOwnCastFromTheWaitListsNotTheHead) {
  CharacterUnitBase* theirs = Unit(director->enemyTeam.Get(), 0);
  QvActiveSkill* myRage = mine->GetActiveSkill(SkillType::Rage);
  auto other = engine::New<CharacterActiveSkillEvent>(theirs, theirs->GetActiveSkill(SkillType::BasicAttack), nullptr,
                                                      false, false);
  auto own = engine::New<CharacterActiveSkillEvent>(mine, myRage, nullptr, false, false);
  // The other unit's cast goes in first on purpose: if the end of a skill simply took the head off
  // the list, this one would vanish and the finished cast would stay.
  director->skillWaitingToExecuteList.push_back(other);
  director->skillWaitingToExecuteList.push_back(own);
  director->gameEvent->OnSkillEnd(myRage, *myRage->targetList);
  ASSERT_EQ(director->skillWaitingToExecuteList.size(), 1u);
  EXPECT_EQ(director->skillWaitingToExecuteList.front().get(), other.get());
}

}  // namespace
}  // namespace battle_test
