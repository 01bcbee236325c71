/*
 * Drives deferred destruction, event listeners, tasks and routines by hand, with no frame loop.
 * Destroy marks an object, Lifetime::EndFrame carries it out, and the memory stays until the last
 * Pin is gone, while a Ref watches without holding. Frames moves the shared scheduler so that
 * suspended coroutines resume. The scheduler, the lifetime queue and the failure handler are
 * global, so a test that leaves work or a handler behind would disturb the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/async/Routine.h"
#include "platform/async/SharedSource.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"

namespace {

using engine::Lifetime;
using engine::MissingReference;
using engine::Pin;
using engine::Ref;

// Tells the two ends of an object apart: OnDestroy adds to the caller's counter when destruction
// takes effect, and the destructor adds to `freed` when the memory goes.
struct Probe : engine::Object {
  explicit Probe(int* destroyed = nullptr) : destroyed(destroyed) {}
  ~Probe() override { ++freed; }
  void OnDestroy() override {
    if (destroyed) ++*destroyed;
  }
  int* destroyed;
  int value = 7;
  // Shared by the probes of all tests and not reset, so compare it with a reading taken just
  // before.
  static inline int freed = 0;
};

// Steps the scheduler as the frame loop would: one frame of `dt` seconds.
struct Frames {
  double now = 0;
  void Step(double dt = 1.0 / 60) {
    now += dt;
    // Tasks resume before Lifetime::EndFrame, so what a resumed task destroys is gone by the end
    // of the same step.
    engine::Scheduler::Main().BeginFrame(now, now);
    engine::Scheduler::Main().EndFrame();
    Lifetime::EndFrame();
  }
  // Declared first in its tests and so destroyed last. Waiting coroutines are dropped before the
  // lifetime pass because they may hold pins, and an object whose last pin goes is destroyed in
  // that pass.
  ~Frames() {
    engine::Scheduler::Main().DropAll();
    Lifetime::EndFrame();
  }
};

TEST(Lifetime, DestroyTakesEffectAtTheEndOfTheFrameAndMemoryWhenUnpinned) {
  int destroyed = 0;
  Pin<Probe> owner = engine::New<Probe>(&destroyed);
  Ref<Probe> ref = owner;
  Pin<Probe> task = owner;  // e.g. a running task
  owner->Destroy();
  EXPECT_TRUE(ref);  // not yet: the frame has not ended
  Lifetime::EndFrame();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref.IsDestroyed());
  EXPECT_TRUE(ref == nullptr);
  owner.reset();
  EXPECT_EQ(ref->value, 7);  // still pinned by the task: reading is safe
  const int freedBefore = Probe::freed;
  // This was the last pin: `owner` has already let go, so Collect may free the memory, and from
  // here a read through the Ref throws.
  task.reset();
  Lifetime::Collect();
  EXPECT_EQ(Probe::freed, freedBefore + 1);
  EXPECT_THROW((void)ref->value, MissingReference);
  EXPECT_THROW((void)Ref<Probe>()->value, MissingReference);
  // A Ref that was never set throws on access like a dead one, but does not count as destroyed.
  EXPECT_FALSE(Ref<Probe>().IsDestroyed());
}

TEST(Lifetime, DroppingTheLastPinDestroysAndDestroyIsIdempotent) {
  int destroyed = 0;
  Ref<Probe> ref;
  {
    Pin<Probe> owner = engine::New<Probe>(&destroyed);
    ref = owner;
    // Two calls and then the loss of the last pin are three reasons to destroy, yet OnDestroy must
    // run once.
    owner->Destroy();
    owner->Destroy();
  }
  Lifetime::EndFrame();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(ref);
}

TEST(Event, ListenersRunInOrderAndDieWithTheirOwners) {
  engine::Event<int> event;
  std::vector<std::string> calls;
  Pin<Probe> a = engine::New<Probe>(), b = engine::New<Probe>();
  // Captured by reference because the first listener needs an id that exists only after the second
  // Add.
  engine::ListenerId second = 0;
  event.Add(a.get(), [&](int value) {
    calls.push_back("a" + std::to_string(value));
    event.Remove(second);  // removed during the raise: still called in it
    b->Destroy();          // destroyed during the raise: its listener still runs, it is not gone yet
  });
  second = event.Add(b.get(), [&](int value) { calls.push_back("b" + std::to_string(value)); });
  // Its exception must stay inside Raise: the listener added after it still gets the value, hence
  // "a2-1" in the list.
  event.Add(engine::Detached([&](int) { throw std::runtime_error("one listener fails"); }));
  event.Add(a.get(), [&](int value) { calls.push_back("a2-" + std::to_string(value)); });
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2-1"}));
  Lifetime::EndFrame();
  calls.clear();
  a->Destroy();
  Lifetime::EndFrame();
  event.Raise(2);
  EXPECT_TRUE(calls.empty());
}

engine::Task<int> Twice(int value) {
  co_await engine::NextFrame();
  co_return value * 2;
}

// The awaits run one after the other, so the second Twice does not start until the first is done:
// 2 + 20 = 22.
engine::Task<int> Sum() {
  const int a = co_await Twice(1);
  const int b = co_await Twice(10);
  co_return a + b;
}

TEST(Task, StartsAtOnceAndResumesOnLaterFrames) {
  Frames frames;
  int stage = 0;
  // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
  // while captures would die with the temporary lambda at the end of this statement.
  auto task = [](int* stage) -> engine::Task<> {
    *stage = 1;
    // A wait of zero seconds still gives up the current frame.
    co_await engine::Seconds(0);
    *stage = 2;
    co_await engine::Seconds(0.5);
    *stage = 3;
  }(&stage);
  EXPECT_EQ(stage, 1);
  frames.Step();
  EXPECT_EQ(stage, 2);
  // The half second counts from the step that reached stage 2: 0.2 is too short, 0.2 + 0.4 = 0.6
  // is enough.
  frames.Step(0.2);
  EXPECT_EQ(stage, 2);
  frames.Step(0.4);
  EXPECT_EQ(stage, 3);
  EXPECT_TRUE(task.IsDone());

  auto sum = Sum();
  for (int i = 0; i < 3; ++i) frames.Step();
  ASSERT_TRUE(sum.IsDone());
  EXPECT_EQ(sum.Result(), 22);

  auto ready = engine::TaskSource<int>();
  ready.Complete(5);
  auto awaitsReady = [](engine::Task<int> done) -> engine::Task<int> { co_return co_await done; }(ready.GetTask());
  EXPECT_TRUE(awaitsReady.IsDone());  // an already finished operation resumes at once
}

struct Owner : engine::Object {
  Ref<Probe> child;
  // Reads `child` through `this` after a suspension, which works only because the running task
  // pins its owner.
  engine::Task<> Work(int* reached) {
    co_await engine::NextFrame();
    *reached = 1;
    (void)child->value;  // the child went with the owner: this throws
    *reached = 2;
  }
};

TEST(Task, PinsItsOwnerAndEndsQuietlyWhenItsReferencesAreGone) {
  Frames frames;
  std::vector<std::string> reports;
  // The handler refers to the local `reports`, so it has to be taken down before the test returns.
  engine::SetFailureHandler([&](std::string_view, std::string_view what) { reports.emplace_back(what); });
  Ref<Owner> ref;
  int reached = 0;
  {
    Pin<Owner> owner = engine::New<Owner>();
    Pin<Probe> child = engine::New<Probe>();
    owner->child = child;
    ref = owner;
    (void)owner->Work(&reached);  // fire and forget
    owner->Destroy();
    child->Destroy();
  }
  Lifetime::EndFrame();   // the end of the frame in which both were destroyed
  frames.Step();          // the task resumes in the next
  EXPECT_EQ(reached, 1);  // it went on after its owner was destroyed, then stopped at the gone child
  EXPECT_TRUE(reports.empty());
  EXPECT_THROW((void)ref->child, MissingReference);  // and with it the owner's memory went
  engine::SetFailureHandler(nullptr);
}

TEST(Task, FailuresGoToTheAwaiterOrTheLog) {
  Frames frames;
  std::vector<std::string> reports;
  engine::SetFailureHandler([&](std::string_view, std::string_view what) { reports.emplace_back(what); });
  auto failing = []() -> engine::Task<int> {
    co_await engine::NextFrame();
    throw std::runtime_error("bad reply");
  };
  // Two copies of the same failure: the awaited one lands in the catch block, the unawaited one in
  // the handler. One report, not two, shows that a caught failure is not logged as well.
  bool caught = false;
  auto awaiting = [](engine::Task<int> inner, bool* caught) -> engine::Task<> {
    try {
      co_await inner;
    } catch (const std::runtime_error&) {
      *caught = true;
    }
  }(failing(), &caught);
  (void)failing();  // nobody awaits this one
  frames.Step();
  EXPECT_TRUE(caught);
  EXPECT_EQ(reports, (std::vector<std::string>{"bad reply"}));
  engine::SetFailureHandler(nullptr);
}

TEST(Task, DroppedSourcesDestroyTheirWaitersAndWhenAllWaitsForEach) {
  Frames frames;
  bool reachedEnd = false;
  {
    engine::TaskSource<int> source;
    auto waiting = [](engine::Task<int> reply, bool* end) -> engine::Task<> {
      co_await reply;
      *end = true;
    }(source.GetTask(), &reachedEnd);
  }  // e.g. a restart drops a pending request
  EXPECT_FALSE(reachedEnd);

  // Both tasks are already running when WhenAll gets them, so one step finishes the pair. Results
  // keep the order of the input: 4, then 6.
  std::vector<engine::Task<int>> tasks;
  tasks.push_back(Twice(2));
  tasks.push_back(Twice(3));
  auto all = engine::WhenAll(std::move(tasks));
  frames.Step();
  ASSERT_TRUE(all.IsDone());
  EXPECT_EQ(all.Result(), (std::vector<int>{4, 6}));
}

// Lives in a coroutine's frame, so its flag shows when that frame is torn down, even if the body
// never resumes.
struct Guard {
  bool* gone;
  ~Guard() { *gone = true; }
};

// The frame and the callback both reach the source, which could leave a waiting frame keeping
// itself alive. The callback's copy must be what decides how long the wait lasts.
engine::Task<int> AwaitShared(std::function<void(int)>* callback, bool* gone, bool* resumed) {
  Guard guard{gone};
  auto source = std::make_shared<engine::TaskSource<int>>();
  *callback = [source](int value) { source->Complete(value); };
  const int value = co_await engine::WaitFor(source);
  *resumed = true;
  co_return value;
}

TEST(Task, AWaitOnASharedSourceEndsWithItsCallbacks) {
  Frames frames;
  std::function<void(int)> callback;
  bool gone = false;
  bool resumed = false;
  auto answered = AwaitShared(&callback, &gone, &resumed);
  // No step follows: completing the source resumes the waiter inside this call.
  callback(7);
  ASSERT_TRUE(answered.IsDone());
  EXPECT_EQ(answered.Result(), 7);
  EXPECT_TRUE(gone);

  gone = resumed = false;
  auto dropped = AwaitShared(&callback, &gone, &resumed);
  EXPECT_FALSE(gone);
  callback = nullptr;  // e.g. a cancelled request drops its handler unanswered
  EXPECT_TRUE(gone);   // the stranded wait went with it instead of keeping itself alive
  EXPECT_FALSE(resumed);
}

// Counts before it waits, so the first count falls in the call that starts it.
engine::Routine Count(int* counter, int times) {
  for (int i = 0; i < times; ++i) {
    ++*counter;
    co_await engine::NextFrame();
  }
}

engine::Routine Outer(int* counter, std::vector<std::string>* log) {
  log->push_back("start");
  co_await Count(counter, 2);
  log->push_back("after nested");
  co_await engine::Seconds(1);
  log->push_back("end");
}

TEST(Routine, RunsAtOnceNestsAndStops) {
  Frames frames;
  engine::RoutineHost host;
  int counter = 0;
  std::vector<std::string> log;
  host.Start(Outer(&counter, &log), "test");
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  EXPECT_EQ(counter, 1);
  auto step = [&](double dt) {
    frames.Step(dt);
    host.Step(false);
  };
  step(0.1);
  EXPECT_EQ(counter, 2);
  // Count ends here and Outer goes on in the same step, starting its one-second wait. The next
  // step brings 0.5, the one after 1.1.
  step(0.1);
  EXPECT_EQ(log.back(), "after nested");
  step(0.5);
  EXPECT_EQ(log.back(), "after nested");
  step(0.6);
  EXPECT_EQ(log.back(), "end");
  EXPECT_TRUE(host.Empty());

  int stopped = 0;
  const engine::RoutineId id = host.Start(Count(&stopped, 100), "test");
  step(0.1);
  host.Stop(id);
  step(0.1);
  // One count at the start and one in the first step; the step after Stop adds nothing.
  EXPECT_EQ(stopped, 2);
}

}  // namespace
