/*
 * Tests the interface widgets by sending them the input a player would make. A test builds a
 * control on the fixture's canvas, feeds pointer, text or key events through EventSystem::Main()
 * or calls the widget's own methods, then checks the widget's state and what its listeners were
 * told. The Screen component is both the target of calls bound by name and the owner given to
 * listeners, so its one list shows in which order the two kinds ran. Layout and hit results are
 * read in window pixels of the 1920 by 1080 screen the fixture sets.
 */
#include "UiFixture.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Dropdown.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/TextField.h"
#include "platform/ui/widgets/Toggle.h"

namespace uitest {
namespace {

// The object whose method a button or a template names as text. Close is registered under
// OPERATIONS, which is how the name "Close" finds it, and calls keeps the order of everything that
// ran.
struct Screen : Component {
  std::vector<std::string> calls;
  void Close() { calls.push_back("Close"); }
  DESCRIBE(Screen, Component)
  OPERATIONS(Screen, Close)
};
DEFINE_DESCRIPTION(Screen)

class WidgetTest : public UiTest {
 protected:
  // The Image is added before T, so the node already has a graphic when the widget arrives; the
  // tint checks read a graphic back through Target().
  template <class T>
  T* Control(std::string name, Vector2 at, Vector2 size = {200, 80}) {
    Node* node = Box(canvasNode, std::move(name), AnchorPreset::TopLeft, at, size);
    node->AddComponent<Image>();
    return node->AddComponent<T>();
  }
  // Added on first use and shared afterwards. It sits on the canvas node and not on a control, so
  // it survives a test that destroys its control.
  Screen* screen() {
    if (!screen_) screen_ = canvasNode->AddComponent<Screen>();
    return screen_;
  }
  Screen* screen_ = nullptr;
};

TEST_F(WidgetTest, ButtonRunsTheAuthoredCallThenListenersInOrderAndKeepsTheCallOnRemoveAll) {
  auto* button = Control<Button>("Close", {0, 0});
  Screen* owner = screen();
  button->onClick = Call("Close");
  // Binding starts at the button's own node, while the Screen sits on the canvas node above it.
  // screen() has to run first, or there is no Close for the name to resolve to.
  ASSERT_TRUE(button->onClick.Bind(button->GetNode()));
  button->clicked.Add(owner, [owner] { owner->calls.push_back("first"); });
  // A listener that replaces the others while the click runs: the running click still reaches them all.
  button->clicked.Add(owner, [owner, button] {
    owner->calls.push_back("second");
    button->RemoveAllListeners();
    button->clicked.Add(owner, [owner] { owner->calls.push_back("replacement"); });
  });
  Tap(ScreenCenter(button->GetNode()));
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"Close", "first", "second"}));

  owner->calls.clear();
  // Press from code takes the same path as a tap. The authored call outlived RemoveAllListeners,
  // and of the listeners just the replacement is left.
  button->Press();
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"Close", "replacement"}));

  // Not interactable (itself or through a group): no click, and the disabled look.
  owner->calls.clear();
  button->SetInteractable(false);
  Tap(ScreenCenter(button->GetNode()));
  button->Press();
  EXPECT_TRUE(owner->calls.empty());
  EXPECT_EQ(button->Target()->stateTint, button->colors.disabled);
  button->SetInteractable(true);
  // The button itself was made interactable again one line before, so the group alone has to stop
  // the next tap.
  button->GetNode()->AddComponent<CanvasGroup>()->interactable = false;
  Tap(ScreenCenter(button->GetNode()));
  EXPECT_TRUE(owner->calls.empty());

  // A page shown while its group is switched off (as during its fade-in) looks normal once the group is on.
  Node* page = Box(canvasNode, "Page", AnchorPreset::TopLeft, {400, 0}, {400, 400});
  auto* fading = page->AddComponent<CanvasGroup>();
  fading->interactable = false;
  auto* enter = Control<Button>("Enter", {0, 0});
  enter->GetNode()->SetParent(page, false);
  // Going off and on while the group is not interactable makes the button take up its look in the
  // disabled state, so the normal tint expected below has to come from the later change of the
  // group.
  page->SetActive(false);
  page->SetActive(true);
  Step();
  EXPECT_EQ(enter->Target()->stateTint, enter->colors.disabled);
  fading->interactable = true;
  Step();
  EXPECT_EQ(enter->Target()->stateTint, enter->colors.normal);
}

TEST_F(WidgetTest, ButtonShowsPressedWhileHeldAndDestroyingItselfInItsClickIsSafe) {
  auto* button = Control<Button>("Ok", {0, 0});
  Press(ScreenCenter(button->GetNode()));
  EXPECT_EQ(button->Target()->stateTint, button->colors.pressed);
  Release(ScreenCenter(button->GetNode()));
  // The pointer still rests on the button after the release, so the look falls back to highlighted
  // and not to normal.
  EXPECT_EQ(button->Target()->stateTint, button->colors.highlighted);

  Screen* owner = screen();
  // The node goes away while the button's own listeners are being run. The listener added next
  // must still be reached, and its owner, on the canvas node, is alive to record it.
  button->clicked.Add(owner, [button] { button->GetNode()->DestroyNow(); });
  button->clicked.Add(owner, [owner] { owner->calls.push_back("after"); });
  Tap(ScreenCenter(button->GetNode()));
  EXPECT_EQ(owner->calls, (std::vector<std::string>{"after"}));
  Step();
}

TEST_F(WidgetTest, AToggleShowsItsCheckLookWholeOnlyWhileOn) {
  // A switch: the lit track is the check graphic and carries the knob at its on side.
  auto* toggle = Control<Toggle>("Switch", {0, 0});
  Node* lit = Box(toggle->GetNode(), "Lit", AnchorPreset::TopLeft, {0, 0}, {200, 80});
  toggle->checkGraphic = lit->AddComponent<Image>();
  auto* knob = Box(lit, "Knob", AnchorPreset::TopLeft, {150, 20}, {40, 40})->AddComponent<Image>();
  // On and then off makes the off a real change. The knob is a child of the check graphic's node,
  // so hiding the graphic alone would leave the knob visible on a switch that is off.
  toggle->SetIsOnWithoutNotify(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->checkGraphic->IsEnabled());
  EXPECT_FALSE(knob->IsEnabled());
  Tap(ScreenCenter(toggle->GetNode()));
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(toggle->checkGraphic->IsEnabled());
  EXPECT_TRUE(knob->IsEnabled());
}

TEST_F(WidgetTest, ToggleGroupReportsTheOldOffBeforeTheNewOnWhichAlreadyReadsOn) {
  auto* group = canvasNode->AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  for (int i = 0; i < 3; ++i) {
    // The tabs are 200 wide and stand at x 0, 220 and 440, so they do not overlap and a tap at a
    // centre meets one tab.
    auto* tab = Control<Toggle>("Tab" + std::to_string(i), {float(i) * 220, 0});
    tab->SetGroup(group);
    tabs.push_back(tab);
  }
  // Done before the listeners are added, so this first choice leaves no entry in events.
  tabs[0]->SetIsOn(true);
  std::vector<std::string> events;
  Screen* owner = screen();
  for (int i = 0; i < 3; ++i) {
    // Reads tab1 at the moment of the call, which shows that the new tab is already on while the
    // old one reports its off. events and tabs are locals captured by reference, so these
    // listeners must not run once the test body has returned.
    tabs[i]->changed.Add(owner, [&events, &tabs, i](bool on) {
      events.push_back("tab" + std::to_string(i) + (on ? " on" : " off") + " (tab1 reads " +
                       (tabs[1]->IsOn() ? "on" : "off") + ")");
    });
  }
  tabs[1]->SetIsOn(true);
  EXPECT_EQ(events, (std::vector<std::string>{"tab0 off (tab1 reads on)", "tab1 on (tab1 reads on)"}));

  // Only real changes notify; the last one on stays on; set-without-notify tells nobody.
  events.clear();
  tabs[1]->SetIsOn(true);
  // With allowSwitchOff at its default the group refuses to lose its last on tab, from code or
  // from a tap, and a refused change is not reported.
  tabs[1]->SetIsOn(false);
  EXPECT_TRUE(tabs[1]->IsOn());
  Tap(ScreenCenter(tabs[1]->GetNode()));
  EXPECT_TRUE(tabs[1]->IsOn());
  // Silent, but still a change of the group's choice: tab1 goes off without an entry and
  // FirstActive gives tab2.
  tabs[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(tabs[1]->IsOn());
  EXPECT_EQ(group->FirstActive(), tabs[2]);

  // A tap switches tabs like code does.
  Tap(ScreenCenter(tabs[0]->GetNode()));
  EXPECT_EQ(events, (std::vector<std::string>{"tab2 off (tab1 reads off)", "tab0 on (tab1 reads off)"}));

  // Allowing all off: the on tab turns off by itself.
  group->allowSwitchOff = true;
  tabs[0]->SetIsOn(false);
  EXPECT_FALSE(group->AnyOn());
}

TEST_F(WidgetTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
  auto* slider = Control<Slider>("Volume", {0, 0}, {400, 40});
  Node* fill = Box(slider->GetNode(), "Fill", AnchorPreset::Stretch, {0, 0}, {0, 0});
  slider->fillRect = RectOf(fill);
  std::vector<float> seen;
  Screen* owner = screen();
  slider->changed.Add(owner, [&seen](float v) { seen.push_back(v); });

  struct Case {
    float set;
    float expected;
  };
  slider->SetRange(0, 10);
  // The cases run in order on one slider: 5 fits, 12 is cut to 10, -3 is raised to 0, and NaN
  // leaves the 0 that is already there, so seen gets three entries from four sets.
  for (const Case c : {Case{5, 5}, Case{12, 10}, Case{-3, 0}, Case{std::nanf(""), 0}}) {
    slider->SetValue(c.set);
    EXPECT_EQ(slider->Value(), c.expected);
  }
  EXPECT_EQ(seen, (std::vector<float>{5, 10, 0}));  // the last set changed nothing
  slider->wholeNumbers = true;
  // Rounded to the nearest whole number; cutting the fraction off would give 3.
  slider->SetValue(3.6f);
  EXPECT_EQ(slider->Value(), 4);
  slider->SetValueWithoutNotify(7);
  EXPECT_EQ(seen.back(), 4);
  // 7 in the range 0 to 10 is 0.7 of the 400 wide track, so the fill must be 280 wide even though
  // no listener heard of the 7.
  EXPECT_NEAR(RectOf(fill)->Size().x, 400 * 0.7f, 1e-3);
  // A smaller maximum clamps the value and says so.
  slider->SetRange(0, 5);
  EXPECT_EQ(slider->Value(), 5);
  EXPECT_EQ(seen.back(), 5);

  // Pressing on the track sets the value under the pointer; not while not interactable.
  const glm::vec4 box = ScreenBox(slider->GetNode());
  // A fifth of the way along the range 0 to 5 is 1. The later tap at 0.8 would give 4, so a value
  // still at 1 shows that it was ignored.
  Tap({box.x + (box.z - box.x) * 0.2f, (box.y + box.w) / 2});
  EXPECT_EQ(slider->Value(), 1);
  slider->SetInteractable(false);
  Tap({box.x + (box.z - box.x) * 0.8f, (box.y + box.w) / 2});
  EXPECT_EQ(slider->Value(), 1);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(WidgetTest, TextFieldFiltersCountsUtf16AndSubmits) {
  auto* field = Control<TextField>("Name", {0, 0}, {400, 80});
  auto* shown = Box(field->GetNode(), "Text", AnchorPreset::Stretch, {0, 0}, {0, 0})->AddComponent<Label>();
  field->textLabel = shown;
  // Counted in UTF-16 units: "Ay" takes two and the emoji two more, which leaves room for one
  // letter of "la!".
  field->characterLimit = 5;
  std::vector<std::string> changes, submits;
  Screen* owner = screen();
  field->changed.Add(owner, [&changes](const std::string& t) { changes.push_back(t); });
  field->submitted.Add(owner, [&submits](const std::string& t) { submits.push_back(t); });

  Tap(ScreenCenter(field->GetNode()));
  EXPECT_TRUE(field->IsFocused());
  // Text and key events carry no position; they reach the field because the tap above gave it the
  // focus.
  auto type = [](std::string text) {
    InputEvent event;
    event.kind = InputKind::Text;
    event.text = std::move(text);
    EventSystem::Main().Handle(event);
  };
  auto key = [](std::string name) {
    InputEvent event;
    event.kind = InputKind::KeyDown;
    event.key = std::move(name);
    EventSystem::Main().Handle(event);
  };
  type("Ay");
  type("😀");   // two UTF-16 units
  type("la!");  // only one unit of room is left
  EXPECT_EQ(field->Text(), "Ay😀l");
  key("Backspace");
  EXPECT_EQ(field->Text(), "Ay😀");
  // Typing goes in at the caret, while there is room.
  key("Home");
  // Home and Right put the caret behind "A", and the "!" typed there fills the fifth unit.
  key("Right");
  type("!");
  EXPECT_EQ(field->Text(), "A!y😀");
  type("x");  // full: five units
  // The refused "x" left the caret behind "!", so Delete takes the "y" after it and frees the unit
  // that "-" then uses.
  key("Delete");
  type("-");
  EXPECT_EQ(field->Text(), "A!-😀");
  EXPECT_EQ(field->Caret(), 3u);
  key("End");
  // One Backspace takes both units of the emoji together, so no half of a pair is left in the
  // text.
  key("Backspace");
  type("y");
  EXPECT_EQ(field->Text(), "A!-y");
  field->SetTextWithoutNotify("Ay😀");
  key("Return");
  EXPECT_EQ(submits, (std::vector<std::string>{"Ay😀"}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(shown->Text(), "Ay😀");
  // One entry for each real edit. The refused "x" and the text set without notify are missing, and
  // "la!" counts once, as the part that fitted.
  EXPECT_EQ(changes,
            (std::vector<std::string>{"Ay", "Ay😀", "Ay😀l", "Ay😀", "A!y😀", "A!😀", "A!-😀", "A!-", "A!-y"}));

  // Digits only, also when set from code.
  field->contentType = ContentType::Integer;
  // The filter drops the letter and keeps the leading minus.
  field->SetText("-12a3");
  EXPECT_EQ(field->Text(), "-123");
  field->contentType = ContentType::Password;
  field->SetTextWithoutNotify("abc");
  EXPECT_EQ(shown->Text(), "•••");
}

TEST_F(WidgetTest, DropdownOpensOnTopAndChoosingClosesIt) {
  auto* dropdown = Control<Dropdown>("Sort", {100, -100}, {300, 72});
  dropdown->options = {"Level", "Rarity", "Power"};
  // A panel drawn later in the same canvas would cover the list, were the list not on its own canvas.
  Box(canvasNode, "Cover", AnchorPreset::TopLeft, {0, -150}, {800, 600})->AddComponent<Image>();
  std::vector<int> chosen;
  dropdown->changed.Add(screen(), [&chosen](int v) { chosen.push_back(v); });
  // The dropdown spans y 100 to 172, so its centre at 136 lies above the top edge of Cover at 150
  // and the tap still reaches it.
  Tap(ScreenCenter(dropdown->GetNode()));
  ASSERT_TRUE(dropdown->IsExpanded());
  // Rows are named by their index from 0, so "Item 2" is the third option, "Power".
  Node* power = dropdown->List()->Find("Item 2");
  ASSERT_TRUE(power);
  Step();
  EXPECT_EQ(EventSystem::Main().Hit(ScreenCenter(power)), power);
  Tap(ScreenCenter(power));
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(chosen, (std::vector<int>{2}));
  EXPECT_FALSE(dropdown->IsExpanded());
  Step();

  // A tap outside closes it without a choice; set-without-notify tells nobody.
  Tap(ScreenCenter(dropdown->GetNode()));
  Step();
  // Clear of the dropdown and of Cover as well, which ends at x 800 and y 750.
  Tap({1800, 1000});
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->SetValueWithoutNotify(0);
  EXPECT_EQ(chosen, (std::vector<int>{2}));
}

}  // namespace
}  // namespace uitest

#include "platform/scene/Template.h"

namespace uitest {
namespace {

TEST_F(WidgetTest, ATemplateSetsRectanglesAndBindsClicksByName) {
  const Template popup("test/Popup", R"({"Popup": {
    "components": {"Canvas": {"sortingOrder": 5}, "Screen": {}},
    "children": {
      "Ok": {"rect": {"anchor": "top-left", "at": [48, -32], "size": [460, 120]},
             "components": {"Image": {"color": [1, 0.7, 0.3, 1]}, "Button": {"onClick": "Close"}}},
      "Bar": {"rect": {"anchor": "bottom-stretch", "height": 8}, "components": {"Image": {}}}
    }}})");
  // References left unset on purpose (a button's target graphic) are the content check's business.
  for (const TemplateIssue& issue : popup.Issues()) {
    if (!issue.unbound) ADD_FAILURE() << issue.path << ": " << issue.message;
  }
  Node* root = popup.Instantiate(nullptr, scene);
  ASSERT_TRUE(root);
  Node* ok = root->Find("Ok");
  ASSERT_TRUE(ok);
  const glm::vec4 box = ScreenBox(ok);
  EXPECT_NEAR(box.x, 48, 1e-3);
  // The template's y points up from the top-left anchor while window pixels count down, so -32
  // reads back as 32.
  EXPECT_NEAR(box.y, 32, 1e-3);
  EXPECT_NEAR(box.z - box.x, 460, 1e-3);
  const glm::vec4 bar = ScreenBox(root->Find("Bar"));
  // "bottom-stretch" is given a height and no width; the width follows the 1920 wide screen.
  EXPECT_NEAR(bar.z - bar.x, 1920, 1e-3);
  EXPECT_NEAR(bar.w - bar.y, 8, 1e-3);
  // The template holds the bare name "Close". It resolves to the Screen on the popup's root, an
  // ancestor of the button, without any binding in this test.
  Tap(ScreenCenter(ok));
  EXPECT_EQ(root->GetComponent<Screen>()->calls, (std::vector<std::string>{"Close"}));
}

}  // namespace
}  // namespace uitest
