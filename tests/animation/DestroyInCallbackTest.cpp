// Objects destroyed from inside their own animation callbacks: the animation stops, nothing touches freed
// memory (run under the sanitizers by ./check).
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/scene/Call.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace {

// Kept outside the component because the count has to outlive the object that Vanish destroys.
int destroyedCalls = 0;

struct SelfDestroyer : engine::Component {
  void Vanish() {
    // Counted before DestroyNow, since this component belongs to the node being destroyed and its
    // members must not be touched afterwards.
    ++destroyedCalls;
    GetNode()->DestroyNow();
  }
  DESCRIBE(SelfDestroyer, engine::Component)
  OPERATIONS(SelfDestroyer, Vanish)
};
DEFINE_DESCRIPTION(SelfDestroyer)

class DestroyInCallbackTest : public animtest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    destroyedCalls = 0;
  }
};

TEST_F(DestroyInCallbackTest, TweenTargetDestroyedInItsOwnUpdate) {
  engine::Node* node = Root();
  int updates = 0, completions = 0;
  engine::Ref<engine::Node> ref(node);
  // The lambda holds its own copy of ref, while the counters are captured by reference and outlive
  // the steps below.
  engine::Tweens::To(node, 0.0f, 1.0f, 1.0f, [&, ref](float) {
    ++updates;
    ref->DestroyNow();
  })->OnComplete([&] { ++completions; });
  auto sequence = engine::Tweens::NewSequence(node);
  // The interval is shorter than one 0.1 s step, so a sequence that survived its node would be due
  // in the very step that ends the tween.
  sequence->AppendInterval(0.05f)->AppendCallback([ref] {
    if (ref) ref->DestroyNow();
  });
  Step(10);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completions, 0);
  // Both the tween and the sequence were made for the node, so neither may stay active once it is
  // gone.
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(DestroyInCallbackTest, FigureDestroyedByItsEventListener) {
  auto data = engine::SkeletonData::Parse(R"({"name": "f", "parts": [], "animations": [{"name": "a", "duration": 1,
    "events": [{"name": "one", "time": 0.1}, {"name": "two", "time": 0.1}, {"name": "three", "time": 0.5}]}]})");
  engine::Node* node = Root("Figure");
  auto* figure = node->AddComponent<engine::SkeletonAnimation>();
  figure->SetSkeletonData(data);
  std::vector<std::string> keys;
  figure->onEvent.Add(engine::Detached(
      [&keys, ref = engine::Ref<engine::Node>(node)](engine::SkeletonTrackEntry*, const engine::SkeletonEventKey& key) {
        keys.push_back(key.name);
        if (ref) ref->DestroyNow();
      }));
  figure->SetAnimation("a", false);
  // One step of 1.0 s passes all three keys, so delivery has to stop in the middle of a single
  // update.
  Step(1, 1.0);
  Step(5);
  // Destroyed inside the first key: nothing more is delivered, not even the key at the same time.
  EXPECT_EQ(keys, std::vector<std::string>{"one"});
}

TEST_F(DestroyInCallbackTest, AnimatorAndTimelineDestroyedByTheOperationsTheyCall) {
  engine::Node* node = Root("Panel");
  node->AddComponent<SelfDestroyer>();
  auto* animator = node->AddComponent<engine::Animator>();
  // Steps of 0.1 s put the events at 0.2 and 0.3 in different updates, and only the first may
  // reach Vanish.
  animator->SetController(engine::AnimatorController::Parse(R"({"clips": [{"name": "Out", "length": 0.5,
    "events": [{"time": 0.2, "function": "Vanish"}, {"time": 0.3, "function": "Vanish"}]}],
    "layers": [{"states": [{"name": "Out", "clip": "Out"}]}]})"));
  Step(10);
  EXPECT_EQ(destroyedCalls, 1);

  engine::Node* director = Root("Director");
  director->AddComponent<SelfDestroyer>();
  auto* player = director->AddComponent<engine::TimelinePlayer>();
  player->SetAsset(engine::TimelineAsset::Parse(R"json({"tracks": [{"name": "S", "kind": "signal",
    "signals": [{"time": 0.1, "call": "Vanish"}, {"time": 0.1, "call": "Vanish"}]}]})json"));
  player->Play();
  // Here both signals at 0.1 fall due in the same update.
  Step(1, 1.0);
  Step(3);
  // The total runs on from the animator: one call there and one here.
  EXPECT_EQ(destroyedCalls, 2);
}

}  // namespace
