/*
 * Steps the one World by hand and checks when component hooks, routines, messages and destruction
 * happen. The helper components write what happens to them into the global `hooks`, and the tests
 * compare that list with the expected order. SetUp empties the list and opens a scene, and
 * TearDown clears the world, since both outlive a single test. Destroy waits for the end of a
 * step, while DestroyNow acts at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/Physics.h"
#include "platform/object/Event.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace {

using engine::Node;
using engine::World;

// Emptied in SetUp rather than TearDown, so that entries written while the world is being cleared
// cannot reach the next test.
std::vector<std::string> hooks;

// On an active node Awake and OnEnable run inside AddComponent, before a test can set `tag`, so
// they are written with the default "r". Updates are counted instead of listed, which keeps
// `hooks.back()` on the last real change.
struct Recorder : engine::Component {
  std::string tag = "r";
  int updates = 0;
  void Awake() override { hooks.push_back(tag + ".Awake"); }
  void OnEnable() override { hooks.push_back(tag + ".OnEnable"); }
  void OnDisable() override { hooks.push_back(tag + ".OnDisable"); }
  void Start() override { hooks.push_back(tag + ".Start"); }
  void Update() override { ++updates; }
  void OnDestroy() override { hooks.push_back(tag + ".OnDestroy"); }
  DESCRIBE(Recorder, engine::Component, tag)
};
DEFINE_DESCRIPTION(Recorder)

// Hides its own object when it wakes, as a panel that waits to be shown does.
struct HiddenAtFirst : Recorder {
  void Awake() override {
    // Written down first, so the list shows the wake before the node is hidden.
    Recorder::Awake();
    GetNode()->SetActive(false);
  }
  DESCRIBE(HiddenAtFirst, Recorder)
};
DEFINE_DESCRIPTION(HiddenAtFirst)

struct Idle : engine::Component {
  // Overrides no hook. It also serves as the manager that ManagerUser looks for.
  DESCRIBE(Idle, engine::Component)
};
DEFINE_DESCRIPTION(Idle)

struct Closer : engine::Component {
  engine::Routine Close() {
    co_await engine::NextFrame();
    // Destroys the node that hosts this very routine. The body runs on to its next wait and is not
    // resumed after that.
    GetNode()->DestroyNow();
    hooks.push_back("after close");  // the routine's host is pinned while it runs
    co_await engine::NextFrame();
    hooks.push_back("never");
  }
  DESCRIBE(Closer, engine::Component)
};
DEFINE_DESCRIPTION(Closer)

// Writes which pass of the frame it ran in, so a test can read the order of the phases.
struct Phases : engine::Component {
  std::string tag = "p";
  void Update() override { hooks.push_back(tag + ".Update"); }
  void LateUpdate() override { hooks.push_back(tag + ".LateUpdate"); }
  // Writes before it waits, so there is one entry at the start and one in each later frame.
  engine::Routine Ticks() {
    while (true) {
      hooks.push_back(tag + ".routine");
      co_await engine::NextFrame();
    }
  }
  // Destroys a node and reads it back once the frame has ended.
  engine::Routine DestroyAndWait(engine::Ref<Node> doomed) {
    doomed->Destroy();
    co_await engine::EndOfFrame();
    hooks.push_back(doomed ? "routine: still there" : "routine: gone");
  }
  // The same check for a task, which is not started through the component as a routine is. The Ref
  // does not hold the node, so it can tell afterwards whether the node is gone.
  engine::Task<void> DestroyAndWaitInATask(engine::Ref<Node> doomed) {
    doomed->Destroy();
    co_await engine::EndOfFrame();
    hooks.push_back(doomed ? "task: still there" : "task: gone");
  }
  DESCRIBE(Phases, engine::Component, tag)
};
DEFINE_DESCRIPTION(Phases)

// Answers a message by name, as a handler found only through its operations.
struct Listener : engine::Component {
  std::string heard;
  void Ping() { heard += "ping;"; }
  // The closing semicolon keeps calls apart, so order and number can be read: Ping and then
  // Count(3) give "ping;3;".
  void Count(int times) { heard += std::to_string(times) + ";"; }
  DESCRIBE(Listener, engine::Component)
  OPERATIONS(Listener, Ping, Count)
};
DEFINE_DESCRIPTION(Listener)

// Looks for the scenes' one manager as it goes, as a battle unit releasing its figure does.
struct ManagerUser : engine::Component {
  // Searches the scenes in the middle of a teardown, so the list of scenes must still be usable
  // while destroy hooks run.
  void OnDestroy() override { static_cast<void>(engine::FindFirstComponent<Idle>()); }
  DESCRIBE(ManagerUser, engine::Component)
};
DEFINE_DESCRIPTION(ManagerUser)

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hooks.clear();
    scene = World::Main().NewScene("Test");
  }
  void TearDown() override { World::Main().Clear(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) World::Main().Step(1.0 / 60);
  }
  engine::Scene* scene = nullptr;
};

TEST_F(SceneTest, HooksRunInOrderThroughActivation) {
  Node* root = scene->AddRoot("Root");
  Node* child = root->AddChild("Child");
  // Must come before AddComponent: on an active node the creation hooks would run at once.
  child->SetActive(false);
  auto* recorder = child->AddComponent<Recorder>();
  EXPECT_TRUE(hooks.empty());  // made under an inactive node: its creation hook waits
  child->SetActive(true);
  EXPECT_EQ(hooks, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  root->SetActive(false);
  EXPECT_EQ(hooks.back(), "r.OnDisable");
  root->SetActive(true);
  // Start does not come with activation; it waits for the first step, which also runs the first
  // Update. That is why three steps in all give three updates.
  Step();
  EXPECT_EQ(hooks.back(), "r.Start");
  Step(2);
  EXPECT_EQ(recorder->updates, 3);
  child->Destroy();
  EXPECT_EQ(hooks.back(), "r.Start");  // not before the end of the frame
  Step();
  EXPECT_EQ(hooks.back(), "r.OnDestroy");
  EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(SceneTest, LateUpdatesFollowEveryUpdateAndRoutineOfTheFrame) {
  auto* first = scene->AddRoot("First")->AddComponent<Phases>();
  auto* second = scene->AddRoot("Second")->AddComponent<Phases>();
  first->tag = "a";
  second->tag = "b";
  Step();  // the first frame starts them
  // Runs to its first wait inside this call and writes an entry, which the clear below removes.
  first->StartRoutine(first->Ticks());
  hooks.clear();
  Step();
  // The phases go across all objects: b's Update comes before a's routine, and no LateUpdate comes
  // before that routine.
  EXPECT_EQ(hooks, (std::vector<std::string>{"a.Update", "b.Update", "a.routine", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneTest, AnEndOfFrameWaitResumesWhenTheFramesDestroyedObjectsAreGone) {
  auto* host = scene->AddRoot("Host")->AddComponent<Phases>();
  Step();
  // Destroy is called while the routine starts, before the step; the entry is written only when
  // the end of that step has removed the node.
  host->StartRoutine(host->DestroyAndWait(engine::Ref<Node>(scene->AddRoot("DoomedByARoutine"))));
  engine::Task<void> task = host->DestroyAndWaitInATask(engine::Ref<Node>(scene->AddRoot("DoomedByATask")));
  hooks.clear();
  Step();
  EXPECT_NE(std::find(hooks.begin(), hooks.end(), "routine: gone"), hooks.end());
  EXPECT_NE(std::find(hooks.begin(), hooks.end(), "task: gone"), hooks.end());
  EXPECT_EQ(scene->Roots().size(), 1u);
}

TEST_F(SceneTest, NodesAreFoundByNameAcrossScenesAndMessagesGoByName) {
  Node* hud = scene->AddRoot("HUD");
  Node* order = hud->AddChild("TurnOrder");
  order->SetActive(false);
  engine::Scene* other = World::Main().NewScene("Other");
  Node* camera = other->AddRoot("BattleCamera");
  EXPECT_EQ(engine::FindNodeInScenes("TurnOrder"), order);  // inactive ones too
  EXPECT_EQ(engine::FindNodeInScenes("HUD/TurnOrder"), order);
  EXPECT_EQ(engine::FindNodeInScenes("BattleCamera"), camera);
  // The node exists, but not under that parent: a path must match as a whole.
  EXPECT_EQ(engine::FindNodeInScenes("Nowhere/TurnOrder"), nullptr);
  EXPECT_EQ(engine::FindNodeInScenes("Missing"), nullptr);

  auto* first = camera->AddComponent<Listener>();
  auto* second = camera->AddComponent<Listener>();
  // Reaches both listeners on the node. The result tells whether anything answered, so an unknown
  // operation and a node without a handler both give false.
  EXPECT_TRUE(engine::SendMessage(camera, "Ping"));
  EXPECT_TRUE(engine::SendMessage(camera, "Count", 3));
  EXPECT_EQ(first->heard, "ping;3;");
  EXPECT_EQ(second->heard, "ping;3;");
  EXPECT_FALSE(engine::SendMessage(camera, "NoSuchOperation"));
  EXPECT_FALSE(engine::SendMessage(hud, "Ping"));
}

TEST_F(SceneTest, AComponentThatHidesItsObjectWhenItWakesHearsWhenItIsShown) {
  Node* panel = scene->AddRoot("Panel");
  panel->AddComponent<HiddenAtFirst>();
  // No OnDisable either, since it was never enabled. Showing it later gives OnEnable without a
  // second Awake.
  EXPECT_EQ(hooks, (std::vector<std::string>{"r.Awake"}));  // hidden at once: not enabled
  panel->SetActive(true);
  EXPECT_EQ(hooks, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  panel->SetActive(false);
  EXPECT_EQ(hooks.back(), "r.OnDisable");
}

TEST_F(SceneTest, DestroyingFromInsideItsOwnCallbacksIsSafe) {
  Node* button = scene->AddRoot("Button");
  auto* recorder = button->AddComponent<Recorder>();
  engine::Event<> onClick;
  engine::Ref<Node> ref = button;
  onClick.Add(recorder, [button, recorder] {
    button->Destroy();
    recorder->tag = "clicked";  // still safe: destruction waits for the frame's end
  });
  // Has the same owner as the listener that destroys the button, and must still be called in this
  // raise.
  onClick.Add(recorder, [] { hooks.push_back("second listener"); });
  onClick.Raise();
  EXPECT_EQ(hooks.back(), "second listener");

  Node* view = scene->AddRoot("View");
  view->AddComponent<Closer>()->StartRoutine(view->GetComponent<Closer>()->Close());
  // More steps than the close needs: a routine still alive after its node went would reach "never"
  // here.
  Step(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "never"), 0);
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "after close"), 1);
}

TEST_F(SceneTest, IdleComponentsCostNothingAndRoutinesStopWhenDeactivated) {
  Node* node = scene->AddRoot("Node");
  node->AddComponent<Idle>();
  auto* recorder = node->AddComponent<Recorder>();
  int ticks = 0;
  auto ticker = [](int* ticks) -> engine::Routine {
    while (true) {
      ++*ticks;
      co_await engine::NextFrame();
    }
  };
  // Ticks once at the start and once in each of the two steps, which makes 3.
  recorder->StartRoutine(ticker(&ticks));
  Step(2);
  EXPECT_EQ(ticks, 3);
  node->SetActive(false);
  Step(2);
  EXPECT_EQ(ticks, 3);
  // The id 0 means that nothing was started: not even the part before the first wait has run, so
  // the count stays at 3.
  EXPECT_EQ(recorder->StartRoutine(ticker(&ticks)), 0u);  // does not start on an inactive object
  EXPECT_EQ(ticks, 3);
}

TEST_F(SceneTest, HierarchyQueriesAndReparenting) {
  Node* root = scene->AddRoot("Root");
  Node* a = root->AddChild("A");
  Node* b = root->AddChild("B");
  Node* deep = a->AddChild("Deep");
  deep->AddComponent<Recorder>()->tag = "deep";
  b->AddComponent<Recorder>()->tag = "b";
  EXPECT_EQ(root->Find("A/Deep"), deep);
  EXPECT_EQ(root->FindDeep("Deep"), deep);
  // Deep lies lower than B but comes first, because A's whole branch is searched before B.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->tag, "deep");  // depth-first, in order
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);

  a->localPosition = {10, 0, 0};
  b->localPosition = {0, 5, 0};
  // With `true` the node keeps its place in the world: it stands at (10, 0, 0), its new parent at
  // (0, 5, 0), so its local position becomes (10, -5, 0).
  deep->SetParent(b, true);
  EXPECT_NEAR(deep->WorldPosition().x, 10, 1e-5);
  EXPECT_NEAR(deep->localPosition.y, -5, 1e-5);
  b->SetSiblingIndex(0);
  EXPECT_EQ(root->Child(0), b);
  // Takes effect in the call itself, so no step is needed before counting.
  root->DestroyChildrenNow();
  EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(SceneTest, ComponentsAreMadeByName) {
  const engine::TypeInfo* type = engine::FindType("Recorder");
  ASSERT_NE(type, nullptr);
  Node* node = scene->AddRoot("Made");
  // Goes by the type's description alone, yet must give a full Recorder whose Awake has run.
  auto* made = dynamic_cast<Recorder*>(node->AddComponent(*type));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(hooks.front(), "r.Awake");
  // Asking for the base type finds a component of a derived one.
  EXPECT_EQ(node->GetComponent(engine::Component::StaticType()), made);
}

// A program that ends with scenes still open (a benchmark's battle) leaves them to the system: tearing them down
// among the static objects at exit ran their hooks over the half-destroyed list of scenes ("empty pin") and
// the colliders' list already gone (a crash in the allocator).
TEST_F(SceneTest, AProgramThatEndsWithItsScenesOpenExitsQuietly) {
  // This style starts the test program afresh for the child process instead of going on from a
  // fork of the current one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // std::exit skips TearDown but runs the destructors of static objects, so these meet a world
  // with both scenes still open. Any "error" in the child's output fails the test, even when the
  // exit code is 0.
  EXPECT_EXIT(
      {
        Node* unit = scene->AddRoot("Unit");
        unit->AddComponent<ManagerUser>();
        unit->AddComponent<engine::BoxCollider>();
        World::Main().NewScene("Other")->AddRoot("Manager")->AddComponent<Idle>();
        Step();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("error")));
}

}  // namespace
