/*
 * Builds node trees from JSON texts and checks the fields, references, calls, clones and scenes
 * that come out. A test asks for a template by address, the fixture's source looks its text up in
 * a map, and Instantiate turns the parsed prototype into a live node. The component types are
 * there to be named in that JSON, so described names and JSON keys must agree. What cannot be
 * built is gathered as issues beside the parts that can, and tests compare those messages in
 * order. Templates and the main world outlive a single test, so the fixture empties both.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/scene/Call.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace {

using engine::Node;
using engine::Ref;
using engine::Template;

class TextBox;

// Click runs whatever the template wrote under onClick. In view/Panel those texts name operations
// of the Panel on the parent node, so a click shows that the call found its target.
struct Clicker : engine::Component {
  engine::Call onClick;
  void Click() { onClick.Invoke(); }
  DESCRIBE(Clicker, engine::Component, onClick)
};
DEFINE_DESCRIPTION(Clicker)

class TextBox : public engine::Component {
 public:
  std::string text;
  std::string style = "body";
  // Copy of text taken when Awake runs. It is not described, so it tells the hook's view apart
  // from the authored value.
  std::string seenInAwake;
  void Awake() override { seenInAwake = text; }
  DESCRIBE(TextBox, engine::Component, text, style)
};
DEFINE_DESCRIPTION(TextBox)

struct Panel : engine::Component {
  // view/Panel gives this field no value; the child node of the same name is found and its TextBox
  // taken.
  Ref<TextBox> _title;    // bound by name
  Ref<TextBox> subtitle;  // bound by path
  // Bound by name as well, but its node lies under Body, so the search goes deeper than the direct
  // children.
  Ref<Node> icon;
  // An explicit null in the template leaves it unbound, and view/BadList shows that such a null
  // raises no issue.
  Ref<TextBox> missing;
  std::vector<Ref<TextBox>> captions;  // bound by a list of paths
  // Log of the operations that ran, in order. It grows over a whole test, so later expectations
  // include the earlier clicks.
  std::vector<std::string> closed;
  void Close() { closed.push_back("close"); }
  // The argument comes from the authored text: "Select(2)" logs "select 2".
  void Select(int index) { closed.push_back("select " + std::to_string(index)); }
  DESCRIBE(Panel, engine::Component, _title, subtitle, icon, missing, captions)
  OPERATIONS(Panel, Close, Select)
};
DEFINE_DESCRIPTION(Panel)

// A component whose blocks are plain records that hold references of their own.
struct Block {
  // Paths inside a record start at the node of the component that holds it, not at the node panel
  // refers to; hence "L/Title" and not "Title".
  Ref<Node> panel;
  Ref<TextBox> caption;
  std::vector<Ref<TextBox>> lines;
  std::string tone = "plain";
  DESCRIBE_STRUCT(Block, panel, caption, lines, tone)
};
DEFINE_DESCRIPTION(Block)

struct Blocks : engine::Component {
  Block left, right;
  DESCRIBE(Blocks, engine::Component, left, right)
};
DEFINE_DESCRIPTION(Blocks)

// A component with a list of such records, as a page lists its featured items.
struct Rows : engine::Component {
  // The records sit in a list here, so their references can be bound only after the list has its
  // final entries.
  std::vector<Block> rows;
  DESCRIBE(Rows, engine::Component, rows)
};
DEFINE_DESCRIPTION(Rows)

// A look and its richer kind: the kind laid over a used template's look on the same node starts from it.
struct Look : engine::Component {
  std::string tint = "plain";
  int size = 1;
  engine::Call onPress;
  // Counts the presses of this one component; a test adds the counts of two looks to see that one
  // press ran once.
  int pressed = 0;
  void Press() { ++pressed; }
  DESCRIBE(Look, engine::Component, tint, size, onPress)
  OPERATIONS(Look, Press)
};
DEFINE_DESCRIPTION(Look)

struct FancyLook : Look {
  bool glows = false;
  DESCRIBE(FancyLook, Look, glows)
};
DEFINE_DESCRIPTION(FancyLook)

const std::map<std::string, std::string> kTemplates = {
    {"kit/Tile",
     R"json({"Tile": {"components": {"Clicker": {}, "Look": {"tint": "warm", "size": 3, "onPress": "Press"}}}})json"},
    {"view/Laid", R"json({"Laid": {"children": {
          "Over": {"use": "kit/Tile", "components": {"FancyLook": {"size": 5, "glows": true}}},
          "Alone": {"components": {"FancyLook": {}}}}}})json"},
    {"kit/Label", R"json({"Label": {"components": {"TextBox": {"style": "body"}}}})json"},
    {"kit/Button",
     R"json({"Button": {"components": {"Clicker": {}}, "children": {"Caption": {"use": "kit/Label", "text": "OK"}}}})json"},
    {"view/Panel", R"json({"Panel": {
        "components": {"Panel": {"subtitle": "Body/Sub", "missing": null, "captions": ["close/Caption", null, "tab2/Caption"]}},
        "children": {
          "_title": {"use": "kit/Label", "text": "Hello", "style": "title"},
          "Body": {"children": {"Sub": {"use": "kit/Label", "text": "small"}, "icon": {"active": false}}},
          "close": {"use": "kit/Button", "onClick": "Close", "children": {"Caption": {"text": "Close"}}},
          "tab2": {"use": "kit/Button", "onClick": "Select(2)"},
          "both": {"use": "kit/Button", "onClick": "Select(3); Close"}
        }}})json"},
    {"view/BadList", R"json({"BadList": {"components": {"Panel": {"captions": ["Body", 3, "nowhere"], "_title": null,
        "subtitle": null, "icon": null, "missing": null}},
        "children": {"Body": {}}}})json"},
    {"view/Blocks", R"json({"Blocks": {
        "components": {"Blocks": {
          "left": {"panel": "L", "caption": "L/Title", "lines": ["L/Title", "R/Title"], "tone": "warm"},
          "right": {"panel": "R", "caption": null, "colour": 1, "lines": ["R/Nowhere"]}}},
        "children": {"L": {"children": {"Title": {"use": "kit/Label", "text": "left"}}},
                     "R": {"children": {"Title": {"use": "kit/Label", "text": "right"}}}}}})json"},
    {"view/Rows", R"json({"Rows": {
        "components": {"Rows": {"rows": [{"panel": "A", "caption": "A/Title"}]}},
        "children": {"A": {"children": {"Title": {"use": "kit/Label", "text": "a"}}},
                     "B": {"children": {"Title": {"use": "kit/Label", "text": "b"}}}}}})json"},
    {"view/MoreRows", R"json({"MoreRows": {"use": "view/Rows",
        "components": {"Rows": {"rows": [{"caption": "B/Title", "tone": "warm", "lines": ["A/Title"]},
                                         {"panel": "A", "caption": "A/Title"}, {"caption": "Nowhere"}]}}}})json"},
    {"view/Broken", R"json({"Broken": {"components": {"NoSuchThing": {}, "TextBox": {"colour": 1}}, "oops": 1}})json"},
};

// Gives each test an empty main world with one scene, and templates read from kTemplates.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Template::ForgetAll();
    Template::SetSource([](std::string_view address) -> std::optional<std::string> {
      // The map compares by std::string, so the view has to be copied into one before the look-up.
      auto found = kTemplates.find(std::string(address));
      // An unknown address gives nullopt, and Find then returns nothing, as view/Nowhere shows.
      return found == kTemplates.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    scene = engine::World::Main().NewScene("Templates");
  }
  // Live nodes go first, then the templates with their prototypes. The frame is ended last, so
  // that anything either step leaves for the end of a frame is settled before the next test.
  void TearDown() override {
    engine::World::Main().Clear();
    Template::ForgetAll();
    engine::Lifetime::EndFrame();
  }
  // Belongs to the world, not to the fixture; it must not be used once TearDown has cleared the
  // world.
  engine::Scene* scene = nullptr;
};

TEST_F(TemplateTest, BuildsFieldsReferencesAndCallsBeforeHooksRun) {
  auto panelTemplate = Template::Find("view/Panel");
  ASSERT_TRUE(panelTemplate);
  Node* view = panelTemplate->Instantiate(nullptr, scene);
  EXPECT_EQ(view->Name(), "Panel(Clone)");
  auto* panel = view->GetComponent<Panel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->_title);
  EXPECT_EQ(panel->_title->text, "Hello");
  EXPECT_EQ(panel->_title->style, "title");
  EXPECT_EQ(panel->_title->seenInAwake, "Hello");  // fields are set before Awake
  ASSERT_TRUE(panel->subtitle);
  EXPECT_EQ(panel->subtitle->text, "small");
  ASSERT_TRUE(panel->icon);
  // The node is authored inactive, and the reference still finds it.
  EXPECT_FALSE(panel->icon->ActiveSelf());
  EXPECT_TRUE(panel->missing.IsNull());
  // The null entry keeps its place, so the list has three entries and the later index still
  // matches the authored one.
  ASSERT_EQ(panel->captions.size(), 3u);
  EXPECT_EQ(panel->captions[0]->text, "Close");
  EXPECT_TRUE(panel->captions[1].IsNull());
  // tab2 leaves its caption alone and keeps the kit's "OK", while close lays "Close" over the same
  // used template.
  EXPECT_EQ(panel->captions[2]->text, "OK");

  view->Find("close")->GetComponent<Clicker>()->Click();
  view->Find("tab2")->GetComponent<Clicker>()->Click();
  EXPECT_EQ(panel->closed, (std::vector<std::string>{"close", "select 2"}));
  // Two authored calls run in their order.
  view->Find("both")->GetComponent<Clicker>()->Click();
  EXPECT_EQ(panel->closed, (std::vector<std::string>{"close", "select 2", "select 3", "close"}));
  EXPECT_EQ(view->Find("close/Caption")->GetComponent<TextBox>()->text, "Close");
  EXPECT_EQ(view->Find("tab2/Caption")->GetComponent<TextBox>()->text, "OK");

  // The prototype stays inactive and unawoken; every instance is its own copy.
  Node* second = panelTemplate->Instantiate(nullptr, scene);
  EXPECT_NE(second->GetComponent<Panel>()->_title.Get(), panel->_title.Get());
  EXPECT_FALSE(panelTemplate->Prototype()->ActiveInHierarchy());
  // The prototype's text is already "Hello", so an empty copy here means that Awake has not run on
  // it.
  EXPECT_EQ(panelTemplate->Prototype()->Find("_title")->GetComponent<TextBox>()->seenInAwake, "");
}

// A screen's component laid over a used template's component of its base type (a screen's button over a kit
// button) takes the kit's values, its own fields then set over them; calls are not taken (a press would run twice),
// and a component with nothing under it keeps its defaults.
TEST_F(TemplateTest, AComponentOverItsBaseTypeStartsFromTheUsedTemplatesValues) {
  auto laid = Template::Find("view/Laid");
  ASSERT_TRUE(laid);
  EXPECT_TRUE(laid->Issues().empty());
  Node* view = laid->Instantiate(nullptr, scene);
  auto* over = view->Find("Over")->GetComponent<FancyLook>();
  ASSERT_NE(over, nullptr);
  // FancyLook authors no tint, so "warm" can only come from the kit's Look; size is authored in
  // both, and the 5 laid over wins against the kit's 3.
  EXPECT_EQ(over->tint, "warm");
  EXPECT_EQ(over->size, 5);
  EXPECT_TRUE(over->glows);
  EXPECT_FALSE(over->onPress.IsSet());
  // The node carries both looks, and a FancyLook is a Look too; the size of 3 below shows that the
  // kit's own component is the one returned.
  auto* kit = view->Find("Over")->GetComponent<Look>();
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->size, 3) << "the kit's own values stay";
  ASSERT_TRUE(kit->onPress.IsSet());
  kit->onPress.Invoke();
  // The sum covers both components: had the call been copied to the FancyLook or bound twice, it
  // could differ from 1.
  EXPECT_EQ(kit->pressed + over->pressed, 1);
  auto* alone = view->Find("Alone")->GetComponent<FancyLook>();
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->tint, "plain");
  EXPECT_EQ(alone->size, 1);
}

// A component authored switched off starts off; its node stays active, and nothing else of it changes.
TEST_F(TemplateTest, AComponentCanBeAuthoredSwitchedOff) {
  // Built straight from an address and a text, without going through the source.
  Template off("view/Off", R"({"Off": {"components": {"TextBox": {"text": "hidden", "enabled": false}}}})");
  EXPECT_TRUE(off.Issues().empty());
  Node* view = off.Instantiate(nullptr, scene);
  auto* box = view->GetComponent<TextBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->IsEnabled());
  EXPECT_TRUE(view->ActiveSelf());
  EXPECT_EQ(box->text, "hidden");
  Template on("view/On", R"({"On": {"components": {"TextBox": {"enabled": true}}}})");
  EXPECT_TRUE(on.Instantiate(nullptr, scene)->GetComponent<TextBox>()->IsEnabled());
}

// A bad part does not stop the rest: the template is still returned, with one issue for each
// problem. Only text that is no JSON at all leaves it without a prototype.
TEST_F(TemplateTest, ReportsWhatItCannotBuild) {
  auto broken = Template::Find("view/Broken");
  ASSERT_TRUE(broken);
  std::vector<std::string> messages;
  for (const auto& issue : broken->Issues()) messages.push_back(issue.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"unknown component NoSuchThing", "unknown field TextBox.colour",
                                                "unknown node key oops"}));
  EXPECT_FALSE(Template::Find("view/Nowhere"));
  messages.clear();
  for (const auto& issue : Template::Find("view/BadList")->Issues()) messages.push_back(issue.message);
  // One message for each of the three entries: Body exists but lacks the component, 3 is not a
  // text, and nowhere is not a node. The other references are null, so they add nothing.
  EXPECT_EQ(messages, (std::vector<std::string>{"\"Body\" has no TextBox", "a reference is a path text",
                                                "no node \"nowhere\" for captions"}));
  Template malformed("view/Bad", "{not json");
  EXPECT_EQ(malformed.Prototype(), nullptr);
  EXPECT_EQ(malformed.Issues().size(), 1u);
}

TEST_F(TemplateTest, BindsTheReferencesOfRecordFieldsFromTheComponentsNode) {
  auto blocksTemplate = Template::Find("view/Blocks");
  ASSERT_TRUE(blocksTemplate);
  std::vector<std::string> messages;
  for (const auto& issue : blocksTemplate->Issues()) messages.push_back(issue.message);
  // The null caption of the right block is not among the issues; only the unknown key and the path
  // that leads nowhere are.
  EXPECT_EQ(messages, (std::vector<std::string>{"unknown field Block.colour", "no node \"R/Nowhere\" for lines"}));
  Node* view = blocksTemplate->Instantiate(nullptr, scene);
  auto* blocks = view->GetComponent<Blocks>();
  ASSERT_NE(blocks, nullptr);
  EXPECT_EQ(blocks->left.panel.Get(), view->Find("L"));
  ASSERT_TRUE(blocks->left.caption);
  EXPECT_EQ(blocks->left.caption->text, "left");
  ASSERT_EQ(blocks->left.lines.size(), 2u);
  // A path in the left block may lead into R, since both blocks' paths start at the component's
  // node.
  EXPECT_EQ(blocks->left.lines[1]->text, "right");
  EXPECT_EQ(blocks->left.tone, "warm");
  EXPECT_EQ(blocks->right.panel.Get(), view->Find("R"));
  EXPECT_TRUE(blocks->right.caption.IsNull());
  EXPECT_EQ(blocks->right.tone, "plain");
  // Each instance's records point into its own copy.
  Node* second = blocksTemplate->Instantiate(nullptr, scene);
  // Compared with the TextBox found under second itself, so a reference left pointing into the
  // prototype or the first instance would fail.
  EXPECT_EQ(second->GetComponent<Blocks>()->left.caption.Get(), second->Find("L/Title")->GetComponent<TextBox>());
}

// A list of records that hold references is a list of maps: a using template's list replaces the used one's, and
// every entry's references are bound from the component's node, in each instance to its own copy.
TEST_F(TemplateTest, BindsTheReferencesOfAListOfRecords) {
  auto rowsTemplate = Template::Find("view/MoreRows");
  ASSERT_TRUE(rowsTemplate);
  std::vector<std::string> messages;
  for (const auto& issue : rowsTemplate->Issues()) messages.push_back(issue.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"no node \"Nowhere\" for caption"}));
  for (int copy = 0; copy < 2; ++copy) {
    Node* view = rowsTemplate->Instantiate(nullptr, scene);
    const auto& rows = view->GetComponent<Rows>()->rows;
    // The used template's single row is gone and the three new ones stand in its place.
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_TRUE(rows[0].caption);
    EXPECT_EQ(rows[0].caption->text, "b");
    // The replaced row had panel "A". A null here shows that the old entry was not merged into the
    // new one.
    EXPECT_TRUE(rows[0].panel.IsNull());
    EXPECT_EQ(rows[0].tone, "warm");
    ASSERT_EQ(rows[0].lines.size(), 1u);
    EXPECT_EQ(rows[0].lines[0].Get(), view->Find("A/Title")->GetComponent<TextBox>());
    EXPECT_EQ(rows[1].panel.Get(), view->Find("A"));
    EXPECT_EQ(rows[1].caption.Get(), view->Find("A/Title")->GetComponent<TextBox>());
    // The path that failed leaves a null reference, but its row stays in the list.
    EXPECT_TRUE(rows[2].caption.IsNull());
  }
}

TEST_F(TemplateTest, ClonesALiveNodeRemappingInnerReferences) {
  Node* view = Template::Find("view/Panel")->Instantiate(nullptr, scene);
  // Changed on the live node after it was built, so the clone must copy present values and not the
  // template's "Hello".
  view->GetComponent<Panel>()->_title->text = "changed";
  Ref<TextBox> outside = view->Find("Body/Sub")->GetComponent<TextBox>();
  Node* body = view->Find("Body");
  auto copy = engine::Clone(view, nullptr, scene);
  auto* copied = copy->GetComponent<Panel>();
  EXPECT_EQ(copied->_title->text, "changed");
  EXPECT_TRUE(copied->_title->GetNode()->IsChildOf(copy.get()));
  EXPECT_TRUE(copied->subtitle->GetNode()->IsChildOf(copy.get()));
  ASSERT_EQ(copied->captions.size(), 3u);
  EXPECT_TRUE(copied->captions[0]->GetNode()->IsChildOf(copy.get()));
  // A clone of a part keeps references that lead out of it.
  auto* clicker = view->Find("close")->GetComponent<Clicker>();
  // Only the close button is cloned. The target of its onClick, the Panel on the root, lies
  // outside that part, so the copy's click is logged by the original panel.
  auto buttonCopy = engine::Clone(clicker->GetNode(), body);
  buttonCopy->GetComponent<Clicker>()->Click();
  EXPECT_EQ(view->GetComponent<Panel>()->closed, (std::vector<std::string>{"close"}));
  EXPECT_TRUE(outside);
}

}  // namespace

namespace {

// Loading and unloading are tasks: the load is not done when LoadAsync returns, and one Step of
// the world is enough to finish either.
TEST_F(TemplateTest, ScenesLoadFromTemplatesInALaterFrameAndUnload) {
  auto task = engine::SceneLoader::LoadAsync("view/Panel");
  EXPECT_FALSE(task.IsDone());
  engine::World::Main().Step(1.0 / 60);
  ASSERT_TRUE(task.IsDone());
  engine::Scene* loaded = task.Result();
  ASSERT_NE(loaded, nullptr);
  // The scene is named after the address, its root after the template's top key, without the
  // "(Clone)" that Instantiate adds.
  EXPECT_EQ(loaded->Name(), "view/Panel");
  ASSERT_NE(loaded->FindRoot("Panel"), nullptr);
  EXPECT_EQ(engine::FindFirstComponent<Panel>(), loaded->FindRoot("Panel")->GetComponent<Panel>());

  // Watches the scene without keeping it alive: it turns false once the unload has gone through.
  engine::Ref<engine::Scene> ref = loaded;
  auto unload = engine::SceneLoader::UnloadAsync(loaded);
  engine::World::Main().Step(1.0 / 60);
  EXPECT_TRUE(unload.IsDone());
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine::FindFirstComponent<Panel>(), nullptr);

  auto missing = engine::SceneLoader::LoadAsync("view/Nowhere");
  // An unknown address fails at once, with no Step in between, and the error is thrown when the
  // result is asked for.
  EXPECT_TRUE(missing.IsFailed());
  EXPECT_THROW(missing.Result(), std::runtime_error);
}

}  // namespace
