/*
 * Checks easing formulas and curves by direct calls, and tweens by stepping a world and reading
 * what their callbacks wrote. Creating a tween only registers it: its setter runs in later steps,
 * and a step without a length given is 0.1 s. The running tweens are one list behind the static
 * functions of Tweens, which is why calls such as ActiveCount and KillAll see the tweens without a
 * target too. Most expected values assume a linear ease, so they are elapsed time divided by
 * duration.
 */
#include <cmath>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "platform/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;
using engine::LoopType;
using engine::Tweens;

// For tests that need frames. The ease and curve tests call plain functions and do without a
// world.
class TweenTest : public animtest::SceneFixture {};

TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Some of these by hand: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125; InOutCubic at 0.75 is 1 -
  // 4 * 0.25^3 = 0.9375; OutExpo at 0.5 is 1 - 2^-5 = 0.96875; InCirc at 0.6 is 1 - sqrt(1 - 0.36)
  // = 0.2. InBack is below zero at 0.5 because it first pulls back.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1 - std::cos(0.785398f)},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
  // Every ease starts at 0 and ends at 1; back and elastic overshoot between.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    // The loop walks the enum by number up to InOutBounce, so an ease declared after that one
    // would not be covered. The number is printed to tell which ease failed.
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0, 1e-3f) << e;
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1, 1e-3f) << e;
  }
  // By the usual formulas back gives about 1.08 here and elastic about 1.25, so neither may be
  // clamped to 1.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(EaseTest, NamesIgnoreCase) {
  EXPECT_EQ(engine::ParseEase("OutCubic"), Ease::OutCubic);
  EXPECT_EQ(engine::ParseEase("outcubic"), Ease::OutCubic);
  // A leading "ease" and underscores between the words are ignored as well as the case.
  EXPECT_EQ(engine::ParseEase("easeInOutQuad"), Ease::InOutQuad);
  EXPECT_EQ(engine::ParseEase("in_out_expo"), Ease::InOutExpo);
  EXPECT_EQ(engine::ParseEase("LINEAR"), Ease::Linear);
  // An unknown or empty name gives an empty result and not a default ease, so the caller can tell.
  EXPECT_FALSE(engine::ParseEase("Wobble"));
  EXPECT_FALSE(engine::ParseEase(""));
}

TEST(CurveTest, KeysAreInterpolatedAndHeldOutside) {
  const engine::Curve line = engine::Curve::Polyline({{0, 0}, {1, 10}, {2, 0}});
  // Before the first key and after the last the curve keeps that key's value; the slope is not
  // continued.
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_NEAR(line.Evaluate(0.5f), 5, 1e-4f);
  EXPECT_NEAR(line.Evaluate(1.5f), 5, 1e-4f);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 0);
  engine::Curve stepped = line;
  // A stepped key holds its value up to the next key: at 0.9 the curve is still 0, where the
  // straight line would give 9.
  stepped.keys[0].stepped = true;
  EXPECT_FLOAT_EQ(stepped.Evaluate(0.9f), 0);
}

TEST_F(TweenTest, ValueMovesWithEaseAndCompletesOnce) {
  engine::Node* node = Root();
  std::vector<float> seen;
  int completions = 0;
  Tweens::To(node, 0.0f, 10.0f, 1.0f, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear)->OnComplete([&] {
    ++completions;
  });
  EXPECT_TRUE(seen.empty());  // nothing happens inside the call
  Step(4, 0.25);
  // One call of the setter for each frame: 2.5, 5, 7.5, 10. The last frame lands on the end value
  // itself.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(seen[0], 2.5f);
  EXPECT_FLOAT_EQ(seen[3], 10.0f);
  EXPECT_EQ(completions, 1);
  // A finished tween is dropped, so further frames neither write the value nor complete it again.
  Step(3);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tweens::IsTweening(node));
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCurvesAndNamesWork) {
  float plain = 0, curved = 0, named = 0;
  Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { plain = v; });
  Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) {
    curved = v;
  })->SetEase(engine::Curve::Polyline({{0, 0}, {0.5f, 1}, {1, 1}}));
  Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { named = v; })->SetEase("inquad");
  Step(1, 0.25);
  // At a quarter of the time OutQuad gives 1 - 0.75^2 = 0.4375. The curve is halfway to its key at
  // 0.5, so 0.5, and "inquad" gives 0.25^2 = 0.0625.
  EXPECT_FLOAT_EQ(plain, EaseValue(Ease::OutQuad, 0.25f));
  EXPECT_NEAR(curved, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(named, 0.0625f);
}

TEST_F(TweenTest, DelayedCallWithNoDelayFiresOnTheNextUpdate) {
  int calls = 0;
  Tweens::DelayedCall(nullptr, 0, [&] { ++calls; });
  // Even with no delay the call is never made from inside DelayedCall, so the caller can finish
  // its own work first.
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DelayCountsExactlyWithFixedSteps) {
  int calls = 0;
  float value = -1;
  Tweens::DelayedCall(nullptr, 1.0f, [&] { ++calls; });
  Tweens::To(nullptr, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })->SetDelay(0.5f)->SetEase(Ease::Linear);
  Step(4);
  // The setter is not called during the delay, not even with the start value, so the -1 stays.
  EXPECT_EQ(value, -1);
  Step(1);
  EXPECT_NEAR(value, 0, 1e-5f);  // the delay has just run out: it starts with what is left of the step
  Step(1);
  // 0.1 s after the delay, of a duration of 0.5 s: 0.2.
  EXPECT_NEAR(value, 0.2f, 1e-5f);
  Step(4);
  // Ten steps of 0.1 s have run. Their sum in floating point need not be exactly 1, yet both the
  // delay of 1 s and the tween ending at 0.5 + 0.5 must count as over.
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, LoopKinds) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // after each half second of a 1 s tween from 0 to 1
  };
  // Restart jumps back to 0 for the second pass, Yoyo runs it backwards and so ends on 0, and
  // Incremental goes on from 1 to 2. The fifth value is read half a second after two loops have
  // ended, so it repeats the fourth; with -1 loops a third pass is already under way.
  const Case cases[] = {
      {LoopType::Restart, 2, {0.5f, 1, 0.5f, 1, 1}},
      {LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0, 0}},
      {LoopType::Incremental, 2, {0.5f, 1, 1.5f, 2, 2}},
      {LoopType::Yoyo, -1, {0.5f, 1, 0.5f, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    float value = -1;
    int steps = 0, completions = 0;
    auto tween = Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                     ->SetEase(Ease::Linear)
                     ->SetLoops(c.loops, c.type)
                     ->OnStepComplete([&] { ++steps; })
                     ->OnComplete([&] { ++completions; });
    for (float expected : c.expected) {
      Step(1, 0.5);
      EXPECT_NEAR(value, expected, 1e-5f) << static_cast<int>(c.type) << " loops " << c.loops;
    }
    EXPECT_EQ(completions, c.loops < 0 ? 0 : 1);
    // The step callback marks the end of a pass that another one follows. Two loops raise it once,
    // and their last pass raises the completion; the endless tween has ended two passes by 2 s.
    EXPECT_EQ(steps, c.loops < 0 ? 2 : 1);
    EXPECT_EQ(tween->IsActive(), c.loops < 0);
    // The endless tween writes to locals of this loop body by reference, so it must be gone before
    // they are.
    tween->Kill();
  }
}

TEST_F(TweenTest, KillNeverCompletesAndCompleteDoes) {
  engine::Node* a = Root("A");
  engine::Node* b = Root("B");
  float valueA = 0, valueB = 0;
  int completedA = 0, completedB = 0, killedA = 0;
  Tweens::To(a, 0.0f, 1.0f, 1.0f, [&](float v) { valueA = v; })->OnComplete([&] { ++completedA; })->OnKill([&] {
    ++killedA;
  });
  // The delay of 5 s is far from over when Complete is called below, so the final value can only
  // come from that call.
  Tweens::To(b, 0.0f, 1.0f, 1.0f, [&](float v) { valueB = v; })->SetDelay(5)->OnComplete([&] { ++completedB; });
  Step();
  // The result is the number of tweens on that target which were stopped, and likewise for
  // Complete.
  EXPECT_EQ(Tweens::Kill(a), 1);
  EXPECT_EQ(Tweens::Complete(b), 1);  // even before its delay ran out
  Step(20);
  EXPECT_EQ(completedA, 0);
  EXPECT_EQ(killedA, 1);
  // Killing leaves the value where the last frame put it, short of the end, while completing
  // writes the end value first.
  EXPECT_LT(valueA, 1);
  EXPECT_EQ(completedB, 1);
  EXPECT_FLOAT_EQ(valueB, 1);

  int completions = 0;
  auto tween = Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [](float) {})->OnComplete([&] { ++completions; });
  // With true, Kill completes the tween before it drops it.
  tween->Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween->IsActive());
  // On a tween that is over, both calls do nothing: no second completion, and no new run.
  tween->Complete();
  tween->Restart();
  Step();
  EXPECT_EQ(completions, 1);

  Tweens::To(a, 0.0f, 1.0f, 1.0f, [](float) {});
  Tweens::DelayedCall(nullptr, 1, [&] { ++completions; });
  // A delayed call counts as a tween here. Two also means that nothing from the earlier parts of
  // the test is still running.
  EXPECT_EQ(Tweens::KillAll(), 2);
  Step(20);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutCompletion) {
  engine::Node* node = Root();
  node->SetActive(false);  // running while inactive
  int updates = 0, completions = 0;
  Tweens::To(node, 0.0f, 1.0f, 1.0f, [&](float) { ++updates; })->OnComplete([&] { ++completions; });
  // A delayed call tied to a node goes with the node in the same way as a tween does.
  Tweens::DelayedCall(node, 0.5f, [&] { ++completions; });
  Step(2);
  EXPECT_EQ(updates, 2);
  node->Destroy();
  Step(20);
  EXPECT_EQ(updates, 3);  // the frame of the request still ran; the end of it destroyed the node
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensOnOneTargetRunInCreationOrder) {
  engine::Node* node = Root();
  std::vector<std::string> order;
  float value = 0;
  Tweens::To(node, 0.0f, 1.0f, 1.0f, [&](float v) { order.push_back("first"), value = v; });
  Tweens::To(node, 5.0f, 6.0f, 1.0f, [&](float v) { order.push_back("second"), value = v; });
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  // Both write the same variable, so the one created last decides what the frame ends with.
  EXPECT_GT(value, 5);
}

TEST_F(TweenTest, CallbacksMayKillTweensAndMakeNewOnes) {
  int later = 0;
  // Captured by reference and still empty while To runs. It holds the tween by the time the
  // callback needs it, since setters run only in a later frame.
  engine::TweenHandle self;
  self = Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float) {
    self->Kill();
    self.reset();  // the last handle goes inside its own update
    // This line still reads the callback's captures after the last outside handle is gone, so the
    // tween and its callback must live until the callback returns.
    Tweens::DelayedCall(nullptr, 0, [&] { ++later; });
  });
  Step();
  EXPECT_EQ(later, 0);  // made during the animation phase: runs in the next one
  Step();
  EXPECT_EQ(later, 1);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
  float scaled = 0, unscaled = 0;
  Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
  Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; })->SetEase(Ease::Linear)->SetUnscaled();
  engine::World::Main().SetTimeScale(0);
  // Half a second of real time passes; at time scale 0 the scaled tween sees none of it and stays
  // at 0.
  Step(5);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
}

TEST_F(TweenTest, RestartPutsValuesBackWhenNotAutoKilled) {
  float value = 0;
  int completions = 0;
  auto tween = Tweens::To(nullptr, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
                   ->SetEase(Ease::Linear)
                   ->SetAutoKill(false)
                   ->OnComplete([&] { ++completions; });
  Step(5);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_TRUE(tween->IsActive());
  tween->Restart();
  // Restart writes the start value at once, without waiting for a frame.
  EXPECT_FLOAT_EQ(value, 0);
  Step(2);
  // Two steps make 0.2 s of the 0.5 s: 0.4. The five steps after it finish the run and complete it
  // a second time.
  EXPECT_NEAR(value, 0.4f, 1e-5f);
  Step(5);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, SequenceTimingWithAppendJoinInsertAndCallbacks) {
  engine::Node* node = Root();
  float a = 0, b = 0, c = 0;
  std::vector<std::string> events;
  auto sequence = Tweens::NewSequence(node);
  // The parts on the sequence's clock: a from 0 to 1, b from 1 to 2, c joined to the start of b
  // and so from 1 to 1.5, a pause up to 2.5, and the last callback at 2.5.
  sequence->InsertCallback(0, [&] { events.push_back("start"); })
      ->Append(Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { a = v; })->SetEase(Ease::Linear))
      ->Append(Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { b = v; })->SetEase(Ease::Linear))
      ->Join(Tweens::To(nullptr, 0.0f, 1.0f, 0.5f, [&](float v) { c = v; })->SetEase(Ease::Linear))
      ->AppendInterval(0.5f)
      ->AppendCallback([&] { events.push_back("end"); });
  sequence->OnComplete([&] { events.push_back("complete"); });
  EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);  // its parts do not run alone
  Step(1, 0.5);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  // A part whose turn has not come is left untouched.
  EXPECT_FLOAT_EQ(b, 0);
  Step(1, 0.75);  // 1.25 s
  EXPECT_FLOAT_EQ(a, 1);
  // At 1.25 s b is a quarter through its 1 s, and c, which started with it, is half through its
  // 0.5 s.
  EXPECT_NEAR(b, 0.25f, 1e-5f);
  EXPECT_NEAR(c, 0.5f, 1e-5f);
  Step(1, 0.5);  // 1.75 s
  EXPECT_FLOAT_EQ(c, 1);
  Step(1, 0.5);  // 2.25 s
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(events.size(), 1u);
  Step(1, 0.5);
  // A callback placed on the very end still runs, and before the sequence's own completion.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "complete"}));
  EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenTest, LongFrameCompletesEveryPartOfASequence) {
  float a = 0, b = 0;
  int callbacks = 0;
  Tweens::NewSequence()
      ->Append(Tweens::To(nullptr, 0.0f, 1.0f, 0.2f, [&](float v) { a = v; }))
      ->AppendCallback([&] { ++callbacks; })
      ->Append(Tweens::To(nullptr, 0.0f, 1.0f, 0.2f, [&](float v) { b = v; }))
      ->AppendCallback([&] { ++callbacks; });
  // One frame of 5 s passes the whole 0.4 s. Each part must still reach its end value and each
  // callback run once, although no frame fell inside them.
  Step(1, 5);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(callbacks, 2);
}

TEST_F(TweenTest, LoopingSequencesRewindOrPlayBack) {
  float restart = 0, yoyo = 0;
  int restartCalls = 0;
  auto r = Tweens::NewSequence();
  r->Append(Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { restart = v; })->SetEase(Ease::Linear))
      ->AppendCallback([&] { ++restartCalls; });
  r->SetLoops(-1);
  auto y = Tweens::NewSequence();
  y->Append(Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { yoyo = v; })->SetEase(Ease::Linear));
  y->SetLoops(2, LoopType::Yoyo);
  // Both are half a second into their second pass: one rises again from 0, the other comes down
  // from 1, so both read 0.5.
  Step(3, 0.5);  // 1.5 s
  EXPECT_NEAR(restart, 0.5f, 1e-5f);
  EXPECT_NEAR(yoyo, 0.5f, 1e-5f);
  EXPECT_EQ(restartCalls, 1);
  Step(1, 0.5);  // 2 s
  // The callback belongs to each pass of the sequence, so it runs again at the end of the second.
  EXPECT_EQ(restartCalls, 2);
  EXPECT_NEAR(yoyo, 0, 1e-5f);
  EXPECT_FALSE(y->IsActive());
  EXPECT_TRUE(r->IsActive());
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturns) {
  engine::Node* node = Root();
  node->localPosition = {10, 20, 0};
  Tweens::ShakePosition(node, 1.0f, {5, 5, 0}, 10, 90, true);
  bool moved = false;
  // The nine frames stay inside the 1 s of the shake. A single frame may happen to lie near the
  // middle, so it is enough that one of them is clearly away from it; the 0.001 allows for
  // rounding.
  for (int i = 0; i < 9; ++i) {
    Step(1, 0.1);
    const engine::Vector3 offset = node->localPosition - engine::Vector3(10, 20, 0);
    moved = moved || glm::length(offset) > 0.5f;
    EXPECT_LE(std::abs(offset.x), 5.001f);
    EXPECT_LE(std::abs(offset.y), 5.001f);
  }
  Step(2, 0.1);
  EXPECT_TRUE(moved);
  // Compared exactly: when the shake ends, the start position itself is put back, with nothing
  // left of the offsets.
  EXPECT_EQ(node->localPosition, engine::Vector3(10, 20, 0));
}

TEST_F(TweenTest, NodeTweensReadStartAtStartAndRotateFullTurns) {
  engine::Node* node = Root();
  Tweens::Move(node, {10, 0, 0}, 1)->SetEase(Ease::Linear)->SetDelay(0.5f);
  node->localPosition = {2, 0, 0};  // read when the tween starts, after its delay
  // A rotation of 360 degrees equals no rotation at all, so blending from the first rotation to
  // the last would not move the node. The tween has to go through the angles.
  Tweens::Rotate(node, {0, 0, 360}, 1)->SetEase(Ease::Linear);
  Step(5, 0.1);
  // Half a turn makes w the cosine of 90 degrees, which is 0; its sign does not matter.
  EXPECT_NEAR(std::abs(node->localRotation.w), 0, 1e-3f);  // half of a full turn: 180 degrees
  Step(1, 0.5);
  // At 1.0 s the move is halfway from 2 to 10, which is 6. Reading the start when the tween was
  // made would give 5.
  EXPECT_NEAR(node->localPosition.x, 6, 1e-4f);
}

TEST_F(TweenTest, WaitForCompletionFinishesOnKillToo) {
  auto tween = Tweens::To(nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
  auto task = tween->WaitForCompletion();
  EXPECT_FALSE(task.IsDone());
  // Whoever waits on the task must also go on when the tween is killed, or it would wait for ever.
  tween->Kill();
  EXPECT_TRUE(task.IsDone());
}

}  // namespace
