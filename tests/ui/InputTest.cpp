/*
 * Feeds simulated pointer, touch and key input to the event system and compares which nodes hear
 * of it, and in what order. Test components append their calls to one log, so a whole gesture is
 * checked as a single list across nodes. Further cases cover physics rays, polygon outlines, world
 * drawing order, label links, and canvases or colliders seen through a world camera. The event
 * system, interface system and world are reached through Main(), so a setting changed on them is
 * not tied to the nodes of one test.
 */
#include "UiFixture.h"
#include "platform/input/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/core/Mask.h"
#include "platform/ui/core/WorldSorting.h"

namespace uitest {
namespace {

// Shared by the recording components of this file, which is what makes the order between different
// nodes visible. InputTest::SetUp empties it, and tests clear it between two gestures.
std::vector<std::string> log;

// Takes every pointer event and writes it down as "node.Event".
struct Recorder : Component,
                  PointerEnterHandler,
                  PointerExitHandler,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler,
                  DropHandler {
  // When set, OnBeginDrag clears the event's dragged node, which is how a handler calls a drag
  // off.
  bool cancelDrag = false;
  void Note(const std::string& what, const PointerEvent& event) {
    std::string entry = node().Name() + "." + what;
    // During a drag these three events also name what is being dragged, as in "Slot.Drop(Source)".
    // The other events go to the dragged or pressed node itself and stay plain.
    if (event.dragging && event.dragged && (what == "Enter" || what == "Exit" || what == "Drop"))
      entry += "(" + event.dragged->Name() + ")";
    // Drag entries that follow each other directly on one node merge into one, so the expected
    // lists do not depend on how many moves a drag takes. Other events are written down even when
    // they repeat.
    if (log.empty() || log.back() != entry || what != "Drag") log.push_back(entry);
  }
  void OnPointerEnter(PointerEvent& e) override { Note("Enter", e); }
  void OnPointerExit(PointerEvent& e) override { Note("Exit", e); }
  void OnPointerDown(PointerEvent& e) override { Note("Down", e); }
  void OnPointerUp(PointerEvent& e) override { Note("Up", e); }
  void OnPointerClick(PointerEvent& e) override { Note("Click", e); }
  void OnBeginDrag(PointerEvent& e) override {
    // Noted before the cancellation, so a cancelled drag still leaves its BeginDrag in the log.
    Note("BeginDrag", e);
    if (cancelDrag) e.dragged = nullptr;
  }
  void OnDrag(PointerEvent& e) override { Note("Drag", e); }
  void OnEndDrag(PointerEvent& e) override { Note("EndDrag", e); }
  void OnDrop(PointerEvent& e) override { Note("Drop", e); }
  DESCRIBE(Recorder, Component)
};
DEFINE_DESCRIPTION(Recorder)

class InputTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Cleared after the base set-up, so that nothing recorded during it is left in the log.
    log.clear();
  }
  // A box with an image (to be hit) and a recorder.
  Node* Target(Node* parent, std::string name, AnchorPreset anchor, Vector2 at, Vector2 size) {
    Node* node = Box(parent, std::move(name), anchor, at, size);
    node->AddComponent<Image>();
    node->AddComponent<Recorder>();
    return node;
  }
  // A miss gives "-", so tests can compare hits and misses alike as plain strings.
  std::string HitName(glm::vec2 at) {
    Node* hit = EventSystem::Main().Hit(at);
    return hit ? hit->Name() : "-";
  }
};

TEST_F(InputTest, HitTestingFollowsCanvasOrderHierarchyMasksAndGroups) {
  Node* back = Target(canvasNode, "Back", AnchorPreset::TopLeft, {0, 0}, {800, 800});
  // Anchored positions grow upwards and pointer positions downwards: a box at (100, -100) of 200
  // by 200 covers the pixels 100 to 300 both ways. So (150, 150) lies in both boxes and (50, 50)
  // in Back alone.
  Node* front = Target(back, "Front", AnchorPreset::TopLeft, {100, -100}, {200, 200});
  EXPECT_EQ(HitName({150, 150}), "Front");  // later in the hierarchy is on top
  EXPECT_EQ(HitName({50, 50}), "Back");

  // An image that is no raycast target lets the pointer through.
  front->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(HitName({150, 150}), "Back");
  front->GetComponent<Image>()->raycastTarget = true;

  // A group that does not block lets it through; alpha 0 alone does not.
  auto* group = front->AddComponent<CanvasGroup>();
  group->alpha = 0;
  EXPECT_EQ(HitName({150, 150}), "Front");
  group->blocksPointer = false;
  EXPECT_EQ(HitName({150, 150}), "Back");
  // Removed at once rather than at the end of a step, so the group no longer affects the hits that
  // follow.
  group->DestroyNow();

  // Scaled to zero: neither drawn nor hit.
  front->localScale = {0, 1, 1};
  EXPECT_EQ(HitName({150, 150}), "Back");
  front->localScale = {1, 1, 1};

  // A mask hides the part of a child outside it from the pointer.
  Node* viewport = Target(canvasNode, "Viewport", AnchorPreset::TopLeft, {1000, 0}, {300, 300});
  viewport->AddComponent<RectMask>();
  // Row covers 200 to 400 from the top and the mask 0 to 300. At 250 both agree; at 350 Row is cut
  // off, and since Back ends at 800 across, nothing else lies there.
  Target(viewport, "Row", AnchorPreset::TopLeft, {0, -200}, {300, 200});  // reaches 100 below the mask
  EXPECT_EQ(HitName({1100, 250}), "Row");
  EXPECT_EQ(HitName({1100, 350}), "-");

  // A canvas later in order is on top; a nested canvas that overrides sorting lifts its subtree above it.
  Node* overlay = scene->AddRoot("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = 10;
  Target(overlay, "Dim", AnchorPreset::Stretch, {0, 0}, {0, 0});
  EXPECT_EQ(HitName({150, 150}), "Dim");
  auto* lifted = front->AddComponent<Canvas>();
  lifted->overrideSorting = true;
  // Order 11 beats the overlay's 10, but just for Front's own area: at (50, 50), outside Front,
  // Dim is still the topmost.
  lifted->sortingOrder = 11;
  EXPECT_EQ(HitName({150, 150}), "Front");
  EXPECT_EQ(HitName({50, 50}), "Dim");
  lifted->DestroyNow();
  EXPECT_EQ(HitName({150, 150}), "Dim");

  std::vector<std::string> all;
  // The list runs from the topmost node down. Dim comes first through its canvas order, then Front
  // before its parent Back.
  for (Node* node : EventSystem::Main().RaycastAll({150, 150})) all.push_back(node->Name());
  EXPECT_EQ(all, (std::vector<std::string>{"Dim", "Front", "Back"}));
}

TEST_F(InputTest, ClickOrderWithEnterReachingAncestors) {
  Node* panel = Target(canvasNode, "Panel", AnchorPreset::TopLeft, {0, 0}, {600, 600});
  Node* button = Target(panel, "Button", AnchorPreset::TopLeft, {100, -100}, {200, 100});
  // The point lies in Panel but outside Button, so Panel is entered first. Going on to Button does
  // not exit Panel, since a node counts as entered while the pointer is on a descendant. On the
  // way out the child exits before its parent.
  Move({50, 50});
  Tap(ScreenCenter(button));
  Move({900, 900});
  EXPECT_EQ(log, (std::vector<std::string>{"Panel.Enter", "Button.Enter", "Button.Down", "Button.Up", "Button.Click",
                                           "Button.Exit", "Panel.Exit"}));
}

TEST_F(InputTest, DragAndDropOrderNamesTheDraggedObject) {
  Node* source = Target(canvasNode, "Source", AnchorPreset::TopLeft, {0, 0}, {200, 200});
  Node* group = Target(canvasNode, "Group", AnchorPreset::TopLeft, {400, 0}, {400, 400});
  Node* slot = Target(group, "Slot", AnchorPreset::TopLeft, {100, -100}, {200, 200});
  Press(ScreenCenter(source));
  // Thirty pixels are enough to turn the press into a drag while the pointer is still over Source.
  // The jump to Slot then exits Source, enters Slot before its parent Group, and reports the drag
  // last.
  Move(ScreenCenter(source) + glm::vec2(30, 0));
  Move(ScreenCenter(slot));
  // The release gives Up, Drop and EndDrag in this order, and no Click, because the press had
  // become a drag.
  Release(ScreenCenter(slot));
  EXPECT_EQ(log, (std::vector<std::string>{"Source.Enter", "Source.Down", "Source.BeginDrag", "Source.Drag",
                                           "Source.Exit(Source)", "Slot.Enter(Source)", "Group.Enter(Source)",
                                           "Source.Drag", "Source.Up", "Slot.Drop(Source)", "Source.EndDrag"}));

  // A drag that hides its source on drop still ends on the source.
  log.clear();
  slot->GetComponent<Recorder>()->cancelDrag = false;
  Press(ScreenCenter(source));
  Move(ScreenCenter(slot));
  // Source is switched off while the pointer is still held, so the release has to find an inactive
  // node to end the drag on.
  source->SetActive(false);
  Release(ScreenCenter(slot));
  EXPECT_EQ(log.back(), "Source.EndDrag");
}

TEST_F(InputTest, ABeginDragHandlerMayCancelTheDragAndTheClickStillWaits) {
  Node* source = Target(canvasNode, "Source", AnchorPreset::TopLeft, {0, 0}, {400, 200});
  source->GetComponent<Recorder>()->cancelDrag = true;
  Press({20, 20});
  // The first move starts the drag, and the handler calls it off. The second move must bring
  // neither Drag nor another BeginDrag, and the release over the same node still counts as a
  // click.
  Move({80, 20});
  Move({100, 20});
  Release({100, 20});
  EXPECT_EQ(log,
            (std::vector<std::string>{"Source.Enter", "Source.Down", "Source.BeginDrag", "Source.Up", "Source.Click"}));
}

TEST_F(InputTest, ReleaseGoesToThePressedObjectWhenAPopupOpenedOverIt) {
  Node* button = Target(canvasNode, "Button", AnchorPreset::TopLeft, {0, 0}, {200, 200});
  Press(ScreenCenter(button));
  Node* overlay = scene->AddRoot("Popup");
  overlay->AddComponent<Canvas>()->sortingOrder = 1;
  Target(overlay, "Blocker", AnchorPreset::Stretch, {0, 0}, {0, 0});
  // The release first updates what lies under the pointer, hence Button.Exit and Blocker.Enter,
  // and then sends Up to the pressed Button. There is no click, because the pointer no longer
  // rests on the node that was pressed.
  Release(ScreenCenter(button));
  EXPECT_EQ(log,
            (std::vector<std::string>{"Button.Enter", "Button.Down", "Button.Exit", "Blocker.Enter", "Button.Up"}));
}

TEST_F(InputTest, TheGlobalSwitchStopsInterfaceInputUntilSwitchedOn) {
  Node* button = Target(canvasNode, "Button", AnchorPreset::TopLeft, {0, 0}, {200, 200});
  // Switched off twice on purpose: a switch that counted its calls would still be off after the
  // single call that turns it on below.
  EventSystem::Main().SetInputEnabled(false);
  EventSystem::Main().SetInputEnabled(false);
  Tap(ScreenCenter(button));
  EXPECT_TRUE(log.empty());
  EventSystem::Main().SetInputEnabled(true);  // one call is enough: there is no count
  Tap(ScreenCenter(button));
  EXPECT_EQ(log.back(), "Button.Click");
}

// A finger of a touch screen: pointer `finger`, as the window delivers it.
void Finger(InputKind kind, std::int64_t finger, glm::vec2 at) {
  InputEvent event;
  event.kind = kind;
  event.position = at;
  event.pointer = finger;
  EventSystem::Main().Handle(event);
}

TEST_F(InputTest, WithMultiTouchOffASecondFingerIsIgnoredWhileTheFirstIsDown) {
  Node* first = Target(canvasNode, "First", AnchorPreset::TopLeft, {0, 0}, {200, 200});
  Node* second = Target(canvasNode, "Second", AnchorPreset::TopLeft, {400, 0}, {200, 200});
  EventSystem& input = EventSystem::Main();
  EXPECT_TRUE(input.MultiTouch());  // on until switched off
  input.SetMultiTouch(false);
  Finger(InputKind::PointerDown, 1, ScreenCenter(first));
  Finger(InputKind::PointerDown, 2, ScreenCenter(second));
  Finger(InputKind::PointerMove, 2, ScreenCenter(second) + glm::vec2(40, 0));
  EXPECT_EQ(input.Pointer().position, ScreenCenter(first));  // not even the raw pointer saw it
  Finger(InputKind::PointerUp, 2, ScreenCenter(second));
  // The second finger's release was dropped like its press, so the pointer still counts as held by
  // the first.
  EXPECT_TRUE(input.Pointer().held);
  Finger(InputKind::PointerUp, 1, ScreenCenter(first));
  EXPECT_EQ(log, (std::vector<std::string>{"First.Enter", "First.Down", "First.Up", "First.Click"}));

  // Once the first is up, another finger is the pointer again.
  log.clear();
  // A lifted finger leaves the pointer where it was, so First is exited when the next finger lands
  // elsewhere and not when the first one goes up.
  Finger(InputKind::PointerDown, 3, ScreenCenter(second));
  Finger(InputKind::PointerUp, 3, ScreenCenter(second));
  EXPECT_EQ(log, (std::vector<std::string>{"First.Exit", "Second.Enter", "Second.Down", "Second.Up", "Second.Click"}));
}

TEST_F(InputTest, WithMultiTouchOnAPressBelongsToTheFingerThatMadeIt) {
  Node* first = Target(canvasNode, "First", AnchorPreset::TopLeft, {0, 0}, {200, 200});
  Node* second = Target(canvasNode, "Second", AnchorPreset::TopLeft, {400, 0}, {200, 200});
  Finger(InputKind::PointerDown, 1, ScreenCenter(first));
  // While finger 1 holds First, the second finger changes the raw position but causes no interface
  // event: the expected log has no entry for Second and no exit from First.
  Finger(InputKind::PointerDown, 2, ScreenCenter(second));
  EXPECT_EQ(EventSystem::Main().Pointer().position, ScreenCenter(second));  // the raw pointer follows every finger
  // The second finger neither drags nor releases the first one's press.
  Finger(InputKind::PointerMove, 2, ScreenCenter(second) + glm::vec2(40, 0));
  Finger(InputKind::PointerUp, 2, ScreenCenter(second));
  Finger(InputKind::PointerUp, 1, ScreenCenter(first));
  EXPECT_EQ(log, (std::vector<std::string>{"First.Enter", "First.Down", "First.Up", "First.Click"}));
}

// Counts calls of the back event; the counting itself is done by the handler that the test
// registers.
struct BackListener : Component {
  int backs = 0;
  DESCRIBE(BackListener, Component)
};
DEFINE_DESCRIPTION(BackListener)

TEST_F(InputTest, EscapeIsTheBackKey) {
  auto* listener = canvasNode->AddComponent<BackListener>();
  EventSystem::Main().onBack.Add(listener, [listener] { ++listener->backs; });
  InputEvent key;
  key.kind = InputKind::KeyDown;
  key.key = "Escape";
  EventSystem::Main().Handle(key);
  // A held key sends repeats, and these must not go back again: the count stays at 1.
  key.repeat = true;
  EventSystem::Main().Handle(key);
  EXPECT_EQ(listener->backs, 1);
  // With input off (an overlay is up) the back key goes nowhere, like a touch.
  EventSystem::Main().SetInputEnabled(false);
  // The repeat mark is taken off first, so that the disabled input and not the repeat is what
  // stops this key.
  key.repeat = false;
  EventSystem::Main().Handle(key);
  EXPECT_EQ(listener->backs, 1);
  EventSystem::Main().SetInputEnabled(true);
  EventSystem::Main().Handle(key);
  EXPECT_EQ(listener->backs, 2);
}

// Takes presses with an empty handler and counts long presses, so a second call during one hold
// would show.
struct Holder : Component, PointerDownHandler, LongPressHandler {
  int longPresses = 0;
  void OnPointerDown(PointerEvent&) override {}
  void OnLongPress(PointerEvent&) override { ++longPresses; }
  DESCRIBE(Holder, Component)
};
DEFINE_DESCRIPTION(Holder)

TEST_F(InputTest, LongPressComesOnceWhenHeldStill) {
  Node* node = Box(canvasNode, "Node", AnchorPreset::TopLeft, {0, 0}, {200, 200});
  node->AddComponent<Image>();
  auto* holder = node->AddComponent<Holder>();
  Press({50, 50});
  Step(20);  // a third of a second
  EXPECT_EQ(holder->longPresses, 0);
  // Sixty steps make a second. After 20 there is no long press yet, after 60 there has been
  // exactly one, so the hold time lies in between and the event does not repeat while the pointer
  // stays down.
  Step(40);
  EXPECT_EQ(holder->longPresses, 1);
  Release({50, 50});
}

// Writes to the same log as Recorder. Its click handler is empty, so a tap leaves nothing but
// selection changes in the log.
struct Choice : Component, PointerClickHandler, SelectHandler {
  void OnPointerClick(PointerEvent&) override {}
  void OnSelect() override { log.push_back(node().Name() + ".Select"); }
  void OnDeselect() override { log.push_back(node().Name() + ".Deselect"); }
  DESCRIBE(Choice, Component)
};
DEFINE_DESCRIPTION(Choice)

TEST_F(InputTest, APressSelectsWhatItLandsOnAndClearingTellsTheOldSelection) {
  Node* first = Box(canvasNode, "First", AnchorPreset::TopLeft, {0, 0}, {200, 200});
  Node* second = Box(canvasNode, "Second", AnchorPreset::TopLeft, {300, 0}, {200, 200});
  Node* plain = Box(canvasNode, "Plain", AnchorPreset::TopLeft, {600, 0}, {200, 200});
  for (Node* node : {first, second, plain}) node->AddComponent<Image>();
  first->AddComponent<Choice>();
  second->AddComponent<Choice>();
  auto& events = EventSystem::Main();
  Tap(ScreenCenter(first));
  EXPECT_EQ(events.Selected(), first);
  Tap(ScreenCenter(second));
  EXPECT_EQ(events.Selected(), second);
  // The old selection is told before the new one, so a handler that hides something on deselect
  // runs before the next node reacts.
  EXPECT_EQ(log, (std::vector<std::string>{"First.Select", "First.Deselect", "Second.Select"}));
  events.SetSelected(second);  // already selected: nothing is told again
  EXPECT_EQ(log.size(), 3u);
  Tap(ScreenCenter(plain));  // nothing selectable under the press
  EXPECT_EQ(events.Selected(), nullptr);
  EXPECT_EQ(log.back(), "Second.Deselect");
  // Selecting from code and clearing tell the nodes just as a press does.
  events.SetSelected(first);
  events.ClearSelection();
  EXPECT_EQ(events.Selected(), nullptr);
  EXPECT_EQ(log.back(), "First.Deselect");
  events.SetSelected(second);
  // Destroy is followed by a step before the check, and from then on the selection must read as
  // none instead of pointing at the removed node.
  second->Destroy();
  Step();
  EXPECT_EQ(events.Selected(), nullptr);  // a destroyed selection reads as none
}

TEST_F(InputTest, ClicksLongPressesAndDoubleClicksWorkAtTimeScaleZero) {
  Node* button = Target(canvasNode, "Button", AnchorPreset::TopLeft, {0, 0}, {200, 200});
  auto* holder = button->AddComponent<Holder>();
  World::Main().SetTimeScale(0);
  // Taken after the clock is stopped, so the comparison at the end can demand exact equality.
  const double gameTime = World::Main().Time();
  Tap(ScreenCenter(button));
  EXPECT_EQ(log.back(), "Button.Click");
  Press(ScreenCenter(button));
  Step(60);  // a second of real time with the game's clock stopped
  EXPECT_EQ(holder->longPresses, 1);
  Release(ScreenCenter(button));
  log.clear();
  // A full second parts the long press from the next pair of presses, so the count below starts
  // afresh and reaches 2.
  Step(60);
  Press(ScreenCenter(button));
  Release(ScreenCenter(button));
  Step(6);
  Press(ScreenCenter(button));
  EXPECT_EQ(EventSystem::Main().CurrentPointerEvent().clickCount, 2);  // a tenth of a real second apart
  Release(ScreenCenter(button));
  EXPECT_EQ(World::Main().Time(), gameTime);
  // The world outlives this test, and with the scale left at 0 the game clock would stand still in
  // later ones.
  World::Main().SetTimeScale(1);
}

TEST_F(InputTest, ASortingGroupDrawsItsMembersAsOneBlockAtItsOrder) {
  Node* unit = scene->AddRoot("Unit");
  auto* group = unit->AddComponent<engine::ui::SortingGroup>();
  group->sortingOrder = 5;
  struct Thing {
    Node* node;
    int order;
  };
  // Listed in an order that matches neither expected result, so a pass cannot come from the order
  // in which items were added.
  const std::vector<Thing> things = {{unit->AddChild("Figure"), 100},
                                     {scene->AddRoot("Before"), 4},
                                     {unit->AddChild("Effect"), -3},
                                     {scene->AddRoot("After"), 6}};
  std::vector<std::string> drawn;
  // The collector holds references to the local lists, so it has to be removed before the test
  // ends. It hands over just the items of the layer asked for.
  const uint64_t collector = engine::ui::AddWorldCollector([&](int layer, std::vector<engine::ui::WorldItem>& items) {
    for (const Thing& thing : things) {
      // The key is worked out anew on each draw, which is why switching the group off shows in the
      // next one.
      const auto key = engine::ui::SortKeyOf(thing.node, "Default", thing.order);
      if (key.layer == layer)
        items.push_back({key, [&drawn, thing](Renderer&) { drawn.push_back(thing.node->Name()); }});
    }
  });
  engine::Window window({.size = {64, 64}, .headless = true});
  Renderer renderer(window);
  const int layer = engine::ui::UiSystem::Main().SortingLayerIndex("Default");
  engine::ui::DrawWorldLayer(renderer, layer);
  // The unit takes part as a whole with order 5, between 4 and 6. Inside that block its members
  // sort by their own orders, -3 before 100.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Before", "Effect", "Figure", "After"}));
  group->SetEnabled(false);  // without the group each goes by its own order
  drawn.clear();
  engine::ui::DrawWorldLayer(renderer, layer);
  // Now the plain orders count: -3, 4, 6, 100.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Effect", "Before", "After", "Figure"}));
  engine::ui::RemoveWorldCollector(collector);
}

TEST_F(InputTest, RaysHitBoxCollidersNearestFirstByLayer) {
  Node* near = scene->AddRoot("Near");
  near->localPosition = {0, 0, 5};
  near->AddComponent<BoxCollider>()->layer = 8;
  Node* far = scene->AddRoot("Far");
  far->localPosition = {0, 0, 10};
  far->localScale = {2, 2, 2};
  far->AddComponent<BoxCollider>()->layer = 9;
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  const auto hits = Physics::RaycastAll(ray);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].node, near);
  // The box has size 1, so its front face lies half a unit before its centre: 5 - 0.5 = 4.5.
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4);
  EXPECT_NEAR(hits[1].distance, 9, 1e-4);  // a box of size 1 scaled by 2
  // The last argument is a bit mask of layers: bit 9 lets the ray pass Near on layer 8 and reach
  // Far.
  const auto only9 = Physics::Raycast(ray, Physics::kFar, 1u << 9);
  ASSERT_TRUE(only9);
  EXPECT_EQ(only9->node, far);
  // A reach of 4 ends before the nearest face at 4.5.
  EXPECT_FALSE(Physics::Raycast(ray, 4.0f));
  // Near spans -0.5 to 0.5 across, so a ray starting at x 3 and running straight ahead passes it.
  EXPECT_FALSE(Physics::Raycast(Ray{{3, 0, 0}, {0, 0, 1}}, Physics::kFar, 1u << 8));
}

TEST_F(InputTest, APolygonHoldsThePointsInsideItsOutlines) {
  Node* node = scene->AddRoot("Area");
  auto* area = node->AddComponent<engine::PolygonCollider>();
  // An L of 3 x 3 with the top-right square cut out, and a separate square far off.
  area->paths = {{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, {{10, 10}, {11, 10}, {11, 11}, {10, 11}}};
  // The telling points are (2, 2), within the L's bounds but in its cut-out corner, and (5, 5),
  // between the two outlines and in neither. (10.5, 10.5) shows that the second outline counts as
  // well.
  const struct {
    engine::Vector2 point;
    bool inside;
  } cases[] = {{{0.5f, 0.5f}, true},   {{2.5f, 0.5f}, true}, {{0.5f, 2.5f}, true}, {{2, 2}, false},
               {{10.5f, 10.5f}, true}, {{5, 5}, false},      {{-0.1f, 1}, false},  {{3.1f, 0.5f}, false}};
  for (const auto& c : cases) EXPECT_EQ(area->Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
  // A world point goes through the node's placement: moved by (100, 0) and doubled.
  node->localPosition = {100, 0, 0};
  node->localScale = {2, 2, 1};
  EXPECT_TRUE(area->OverlapPoint({105, 1, 0}));   // local (2.5, 0.5)
  EXPECT_FALSE(area->OverlapPoint({104, 4, 0}));  // local (2, 2): the cut-out corner
  // Inside as a local point, but as a world point it becomes ((2.5 - 100) / 2, 0.5 / 2) = (-48.75,
  // 0.25), far to the left of the outlines.
  EXPECT_FALSE(area->OverlapPoint({2.5f, 0.5f, 0}));
  area->paths = {{{0, 0}, {1, 1}}};  // an outline of two points holds nothing
  EXPECT_FALSE(area->Contains({0.5f, 0.5f}));
}

}  // namespace
}  // namespace uitest

#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Label.h"

namespace uitest {
namespace {

TEST_F(InputTest, ACutoutBlocksEverywhereButItsHole) {
  Node* button = Target(canvasNode, "Button", AnchorPreset::TopLeft, {200, -200}, {200, 100});
  Node* other = Target(canvasNode, "Other", AnchorPreset::TopLeft, {600, -200}, {200, 100});
  Node* overlay = scene->AddRoot("Tutorial");
  overlay->AddComponent<Canvas>()->sortingOrder = 50;
  Node* dim = Box(overlay, "Dim", AnchorPreset::Stretch, {0, 0}, {0, 0});
  auto* cutout = dim->AddComponent<Cutout>();
  cutout->color = Color::Black().WithAlpha(0.7f);
  // The hole is given as a rect to follow, not as fixed coordinates, so moving Button below needs
  // no update of the cutout.
  cutout->target = RectOf(button);
  EXPECT_EQ(HitName(ScreenCenter(button)), "Button");
  // Other lies outside the hole, so the overlay with its higher order takes the pointer there.
  EXPECT_EQ(HitName(ScreenCenter(other)), "Dim");
  // The hole follows its target.
  RectOf(button)->SetAnchoredPosition({900, -600});
  EXPECT_EQ(HitName(ScreenCenter(button)), "Button");
}

TEST_F(InputTest, WorldCanvasesAreHitThroughTheWorldCamera) {
  Camera camera;
  camera.position = {0, 0, -10};
  camera.screen = {1920, 1080};
  UiSystem::Main().SetWorldCamera(camera);
  Node* bar = scene->AddRoot("HealthBar");
  auto* world = bar->AddComponent<Canvas>();
  world->space = CanvasSpace::World;
  RectTransform* rect = RectOf(bar);
  rect->size = {2, 0.5f};  // world units
  bar->localPosition = {3, 1, 0};
  bar->AddComponent<Image>();
  bar->AddComponent<Recorder>();
  // The position is projected by the same camera that the interface system uses, so the pixel
  // falls on the middle of the bar and its local x comes out as 0.
  const glm::vec3 onScreen = camera.WorldToScreen({3, 1, 0});
  EXPECT_EQ(HitName({onScreen.x, onScreen.y}), "HealthBar");
  // Two units away from the bar's position, which is farther than half of its width of 2.
  const glm::vec3 beside = camera.WorldToScreen({5, 1, 0});
  EXPECT_EQ(HitName({beside.x, beside.y}), "-");
  const auto local = rect->ScreenToLocal({onScreen.x, onScreen.y});
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, 0, 1e-3);
  // A screen canvas of the same layer covers it, whatever the orders: a popup over a unit's bar.
  world->overrideSorting = true;
  world->sortingOrder = 5;
  Target(canvasNode, "Popup", AnchorPreset::Stretch, {0, 0}, {0, 0});
  EXPECT_EQ(HitName({onScreen.x, onScreen.y}), "Popup");
  const std::vector<Canvas*> order = UiSystem::Main().SortedCanvases();
  // Gives a canvas's place in the sorted list, which runs from bottom to top: a smaller index lies
  // further below.
  const auto at = [&order](Canvas* wanted) { return std::find(order.begin(), order.end(), wanted) - order.begin(); };
  EXPECT_LT(at(world), at(canvas));
  // On a later layer it still lies under the interface's screen canvases, but over a screen canvas of an
  // earlier layer (a field's backdrop), which lies among the world's layers.
  UiSystem::Main().SetSortingLayers({"Back", "Default", "Top"});
  world->sortingLayer = "Top";
  EXPECT_EQ(HitName({onScreen.x, onScreen.y}), "Popup");
  EXPECT_LT(at(world), at(canvas));
  canvas->sortingLayer = "Back";
  EXPECT_EQ(HitName({onScreen.x, onScreen.y}), "HealthBar");
  // With canvas on the first layer, Back, and the bar on the last, Top, the screen canvas now
  // comes before the world canvas.
  const std::vector<Canvas*> backFirst = UiSystem::Main().SortedCanvases();
  EXPECT_LT(std::find(backFirst.begin(), backFirst.end(), canvas),
            std::find(backFirst.begin(), backFirst.end(), world));
  // Layer, layer list and camera are put back, since the interface system is shared with the tests
  // that follow.
  canvas->sortingLayer = "Default";
  UiSystem::Main().SetSortingLayers({});
  UiSystem::Main().ClearWorldCamera();
}

TEST_F(InputTest, LabelLinksAreFoundUnderThePointer) {
  Node* node = Box(canvasNode, "Notice", AnchorPreset::TopLeft, {0, 0}, {900, 60});
  auto* label = node->AddComponent<Label>();
  label->size = 40;
  label->text = "Read the <link=terms>terms of service</link> first";
  label->raycastTarget = true;
  TextLayout& layout = label->Layout();
  // An assertion that ends the test, because front() on an empty list is undefined.
  ASSERT_FALSE(layout.Links().empty());
  const Rect area = layout.Links().front().area;
  // Box units from the top-left corner to window pixels (1920 units over 1920 pixels).
  EXPECT_EQ(label->LinkAt({area.x + area.width / 2, area.y + area.height / 2}), "terms");
  // Twenty units left of the link the pointer is over the plain words before it, at the same
  // height, and no link may be reported.
  EXPECT_EQ(label->LinkAt({area.x - 20, area.y + area.height / 2}), "");
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(InputTest, BoxCollidersUnderTheWorldCameraTakePointerEventsBelowTheInterface) {
  Camera camera;
  camera.position = {0, 0, -10};
  camera.screen = {1920, 1080};
  UiSystem::Main().SetWorldCamera(camera);
  Node* node = scene->AddRoot("MapNode");
  node->localPosition = {2, 0, 0};
  // The node has neither canvas nor image: the collider alone makes it a target, found through the
  // world camera set above.
  node->AddComponent<BoxCollider>();
  node->AddComponent<Recorder>();
  const glm::vec3 at = camera.WorldToScreen({2, 0, 0});
  Tap({at.x, at.y});
  // A far corner of the window, away from the collider, so the pointer leaves the node and Exit
  // closes the list.
  Move({5, 5});
  EXPECT_EQ(log,
            (std::vector<std::string>{"MapNode.Enter", "MapNode.Down", "MapNode.Up", "MapNode.Click", "MapNode.Exit"}));
  // An interface graphic over it takes the pointer first.
  Target(canvasNode, "Panel", AnchorPreset::Stretch, {0, 0}, {0, 0});
  EXPECT_EQ(HitName({at.x, at.y}), "Panel");
  UiSystem::Main().ClearWorldCamera();
}

}  // namespace
}  // namespace uitest
