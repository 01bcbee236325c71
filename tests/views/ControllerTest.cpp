// The view controller: the order of hooks, the page stack with reused slots, popups listed once shown, the
// forced clear, and views that go away inside their own set-up or click.
#include "ViewFixture.h"
#include "app/ui/GameBase.h"
#include "core/helpers/ReflectionHelpers.h"
#include "platform/base/Log.h"
#include "views/widgets/ButtonEx.h"

namespace viewtest {
namespace {

// Shared by the probe views and emptied in SetUp. It belongs to no view, so a view whose node is
// already destroyed can still write to it.
std::vector<std::string> journal;

// The last two digits have to differ among these ids, since they are all that Tag() puts in the
// journal.
constexpr int kPage = 900001, kOtherPage = 900002, kPopup = 900003, kMissingAsset = 900004;
constexpr int kSelfClosing = 900005, kVanishing = 900006, kFirstWins = 900007, kClosesInClick = 900008;
constexpr int kDeepPage = 900009, kFailingPage = 900010;

// Writes a journal line at the start of a hook and then, in most of them, passes on to View, so
// the journal shows the order in which the controller calls. One class declares several ids, and
// viewIdentifier tells its instances apart.
class ProbeView : public View {
 public:
  // Needs viewIdentifier to be set before the first hook. 900003 % 100 is 3 and gives "03"; 900010
  // gives "10".
  std::string Tag() const {
    const int n = viewIdentifier.id % 100;
    return (n < 10 ? "0" : "") + std::to_string(n);
  }
  void PreSetup(Action onComplete) override {
    journal.push_back(Tag() + " PreSetup");
    View::PreSetup(std::move(onComplete));
  }
  void Setup(ViewData obj) override {
    journal.push_back(Tag() + " Setup");
    View::Setup(std::move(obj));
  }
  Task<void> SetupAsync(ViewData obj) override {
    journal.push_back(Tag() + " SetupAsync");
    co_await View::SetupAsync(obj);
    // Written once the base's set-up has finished, which can be frames later, so this line is
    // absent right after a page is opened.
    journal.push_back(Tag() + " SetupAsync done");
  }
  void LateSetup() override {
    // A page is kept far to the left, beyond x -5000, while it is being set up. The position is
    // recorded here because the controller moves the page back to its place afterwards.
    parkedAtLateSetup = ui::RectOf(GetNode())->AnchoredPosition().x < -5000;
    journal.push_back(Tag() + " LateSetup");
  }
  void Show(Action onComplete) override {
    journal.push_back(Tag() + " Show");
    View::Show(std::move(onComplete));
  }
  void AfterShow() override {
    journal.push_back(Tag() + " AfterShow");
    View::AfterShow();
  }
  void Dismiss(Action onComplete, int32_t next) override {
    journal.push_back(Tag() + " Dismiss");
    View::Dismiss(std::move(onComplete), next);
  }
  void AfterDismiss() override {
    journal.push_back(Tag() + " AfterDismiss");
    View::AfterDismiss();
  }
  void BackButtonClick() override { journal.push_back(Tag() + " Back"); }
  bool parkedAtLateSetup = false;
  DESCRIBE(ProbeView, View)
  VIEW_INFO(ProbeView, kPage, "ProbePage")
  VIEW_INFO(ProbeView, kOtherPage, "ProbeOtherPage")
  VIEW_INFO(ProbeView, kPopup, "ProbePopup")
  VIEW_INFO(ProbeView, kMissingAsset, "NoSuchAsset")
  VIEW_INFO(ProbeView, kFirstWins, "FirstDeclaration")
};
DEFINE_DESCRIPTION(ProbeView)

class LaterProbeView : public ProbeView {
  // Declares kFirstWins a second time, with another asset. It derives from ProbeView and not
  // directly from View, so it also shows whether classes are gathered beyond the first level.
  DESCRIBE(LaterProbeView, ProbeView)
  VIEW_INFO(LaterProbeView, kFirstWins, "SecondDeclaration")
};
DEFINE_DESCRIPTION(LaterProbeView)

// Closes itself by id during its set-up, as popups with empty data do.
class SelfClosingPopup : public ProbeView {
 public:
  Task<void> SetupAsync(ViewData obj) override {
    co_await ProbeView::SetupAsync(obj);
    // A popup is listed once it is shown, so at this point there is no listed popup with this id.
    // The controller has to keep the request and carry it out later.
    ViewController::ClosePopupView(ViewIdentifier(kSelfClosing));
  }
  DESCRIBE(SelfClosingPopup, ProbeView)
  VIEW_INFO(SelfClosingPopup, kSelfClosing, "SelfClosingPopup")
};
DEFINE_DESCRIPTION(SelfClosingPopup)

// Its object is destroyed in the middle of its set-up, and it goes on touching itself.
class VanishingView : public ProbeView {
 public:
  Task<void> SetupAsync(ViewData) override {
    // Called before the wait, so the coroutine resumes on a view whose node has been destroyed.
    // Reading viewIdentifier there needs the view's memory to last until the task ends.
    GetNode()->Destroy();
    co_await NextFrame();
    journal.push_back(Tag() + " still runs, viewIdentifier " + std::to_string(viewIdentifier.id));
  }
  DESCRIBE(VanishingView, ProbeView)
  VIEW_INFO(VanishingView, kVanishing, "VanishingView")
};
DEFINE_DESCRIPTION(VanishingView)

// A popup whose button closes it and then reads the popup again.
class ClosesInClick : public ProbeView {
 public:
  // Filled by name from the template: the AddView call in SetUp gives this popup a child
  // "closeButton" with a ButtonEx.
  Ref<ButtonEx> closeButton;
  void Setup(ViewData obj) override {
    ProbeView::Setup(std::move(obj));
    closeButton->Setup([this] {
      ViewController::ClosePopupView(this);
      // The button goes away inside its own click. The next line still uses this through Tag(), so
      // the popup's memory has to last until the handler returns.
      GetNode()->DestroyNow();
      journal.push_back("clicked " + Tag());
    });
  }
  DESCRIBE(ClosesInClick, ProbeView, closeButton)
  VIEW_INFO(ClosesInClick, kClosesInClick, "ClosesInClick")
};
DEFINE_DESCRIPTION(ClosesInClick)

// Its asynchronous set-up fails.
class FailingPage : public ProbeView {
 public:
  Task<void> SetupAsync(ViewData obj) override {
    co_await ProbeView::SetupAsync(obj);
    // Thrown inside the task after the base's part, so the failure reaches the controller through
    // the awaited set-up while Open still hands back the page.
    throw std::runtime_error("no stage data");
  }
  DESCRIBE(FailingPage, ProbeView)
  VIEW_INFO(FailingPage, kFailingPage, "FailingPage")
};
DEFINE_DESCRIPTION(FailingPage)

// A page whose template stands in front of the layer.
class DeepPage : public ProbeView {
  DESCRIBE(DeepPage, ProbeView)
  VIEW_INFO(DeepPage, kDeepPage, "DeepPage")
};
DEFINE_DESCRIPTION(DeepPage)

class ControllerTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    journal.clear();
    // AddView pairs an asset name from VIEW_INFO with the component class to put on it.
    // "NoSuchAsset" gets no template here, and the test of missing assets depends on that.
    AddView("ProbePage", "ProbeView");
    AddView("ProbeOtherPage", "ProbeView");
    AddView("ProbePopup", "ProbeView");
    AddView("SelfClosingPopup", "SelfClosingPopup");
    AddView("VanishingView", "VanishingView");
    AddView("FailingPage", "FailingPage");
    AddView("ClosesInClick", "ClosesInClick", "{}", R"({"closeButton": {"components": {"ButtonEx": {}}}})");
    // Written out in full because this page needs a depth of its own, z 5 on its root, which
    // moving it off-screen and back must not change.
    templates["views/DeepPage"] =
        R"({"DeepPage": {"rect": {"anchor": "stretch"}, "position": [0, 0, 5], "components": {"DeepPage": {}}}})";
  }
  // Takes the result without stepping the world: the page comes back as soon as its set-up has
  // begun, or null when it could not be made. A test has to step before it looks for the later
  // hooks.
  Ref<View> Open(int id) {
    auto task = ViewController::ShowStaticView(id);
    return task.Result();
  }
  Ref<View> Popup(int id) {
    auto task = ViewController::ShowPopupView(id);
    return task.Result();
  }
  static size_t Count(const std::string& line) { return std::count(journal.begin(), journal.end(), line); }
};

TEST(ViewIdentifierTest, ConvertsComparesAndHashesByItsNumber) {
  // A plain number becomes an id without a cast, which is why the tests can pass their int
  // constants to the controller. Equality and the hash go by that number.
  ViewIdentifier id = 2002;
  EXPECT_EQ(static_cast<int32_t>(id), 2002);
  EXPECT_EQ(id, ViewIdentifier(ViewIdentifier::General_PopupView_V2));
  EXPECT_TRUE(id.Equals(ViewIdentifier(2002)));
  EXPECT_NE(id, ViewIdentifier(2003));
  EXPECT_EQ(std::hash<ViewIdentifier>()(id), std::hash<ViewIdentifier>()(ViewIdentifier(2002)));
  EXPECT_EQ(ViewInfoAttribute(85, "Itemnfo_MessageBox_V2").ToString(), "ViewIdentifier: Itemnfo_MessageBox_V2");
}

TEST_F(ControllerTest, TheMapTakesTheFirstDeclarationAndFailsForUndeclaredIds) {
  EXPECT_EQ(ViewController::GetPrefabMapViewName(kFirstWins), "FirstDeclaration");
  EXPECT_EQ(ViewController::GetPrefabMapViewName(ViewIdentifier::Background_View), "Background_View");
  EXPECT_FALSE(ViewController::GetPrefabMapViewName(ViewIdentifier::Team_View).has_value());
  // Counts what ProbeView declares itself. The declaration in LaterProbeView belongs to that
  // class, and View, with none, gives an empty list.
  EXPECT_EQ(View::GetViewInfo(ProbeView::StaticType()).size(), 5u);
  EXPECT_TRUE(View::GetViewInfo(View::StaticType()).empty());
}

// The map is gathered from the classes derived from View: every declaration of the game is reached that
// way, through base classes of more than one level too, and the first declaration of an id wins.
TEST_F(ControllerTest, TheMapIsGatheredFromEveryClassDerivedFromView) {
  const auto derived = ReflectionHelpers::GetAllDerivedTypes(View::StaticType());
  const auto has = [&](const engine::TypeInfo& type) {
    return std::find(derived.begin(), derived.end(), &type) != derived.end();
  };
  EXPECT_FALSE(has(View::StaticType()));
  EXPECT_TRUE(has(ProbeView::StaticType()));
  EXPECT_TRUE(has(LaterProbeView::StaticType()));
  EXPECT_TRUE(has(AnimationView::StaticType()));
  std::map<int32_t, std::string> firstOfEachId;
  for (const ViewDeclaration& declaration : AllViewDeclarations()) {
    EXPECT_TRUE(has(*declaration.type)) << declaration.info.ViewAssetPath();
    // try_emplace leaves an existing entry alone, so for kFirstWins "FirstDeclaration" stays when
    // "SecondDeclaration" comes by. The controller's map is then compared with this one, built
    // separately.
    firstOfEachId.try_emplace(declaration.info.ViewID().id, declaration.info.ViewAssetPath());
  }
  for (const auto& [id, asset] : firstOfEachId) EXPECT_EQ(ViewController::GetPrefabMapViewName(id), asset) << id;
}

TEST_F(ControllerTest, APageRunsItsHooksInOrderAndIsOffScreenUntilItsLateSetup) {
  Ref<View> page = Open(kPage);
  ASSERT_TRUE(page);
  // Handed back once the set-up has started.
  EXPECT_EQ(journal, (std::vector<std::string>{"01 PreSetup", "01 Setup", "01 SetupAsync"}));
  Step(3);
  EXPECT_TRUE(static_cast<ProbeView*>(page.Get())->parkedAtLateSetup);
  EXPECT_EQ(Count("01 LateSetup"), 1u);
  EXPECT_EQ(Count("01 Show"), 0u);  // fading in
  // Three frames brought the page to its LateSetup. These 24 more let the fade end, after which
  // Show and AfterShow run.
  StepSeconds(0.4);
  EXPECT_EQ(journal.back(), "01 AfterShow");
  EXPECT_EQ(ui::RectOf(page->GetNode())->AnchoredPosition(), Vector2(0, 0));
  EXPECT_TRUE(ViewController::IsStaticViewExist(kPage));

  // Parked off-screen and brought back, a page keeps the depth its template gives it.
  Ref<View> deep = Open(kDeepPage);
  StepSeconds(0.5);
  EXPECT_EQ(ui::RectOf(deep->GetNode())->AnchoredPosition(), Vector2(0, 0));
  EXPECT_FLOAT_EQ(deep->GetNode()->localPosition.z, 5);
}

TEST_F(ControllerTest, PagesStackCoverTheOnesBelowAndRevealThemOnClose) {
  Ref<View> below = Open(kPage);
  StepSeconds(0.5);
  Ref<View> above = Open(kOtherPage);
  StepSeconds(0.5);
  EXPECT_FALSE(below->GetNode()->ActiveSelf());
  // "Upper" means the page opened before the given one: below kOtherPage lies kPage, and below the
  // bottom page there is none, which reads as NONE.
  EXPECT_EQ(ViewController::GetUpperStaticViewId(kOtherPage), ViewIdentifier(kPage));
  EXPECT_EQ(ViewController::GetUpperStaticViewId(kPage), ViewIdentifier(ViewIdentifier::NONE));

  std::vector<int> dismissed;
  ViewController::OnStaticViewDismissed.Add(controller, [&](ViewIdentifier id) { dismissed.push_back(id.id); });
  bool done = false;
  ViewController::CloseStaticView(kOtherPage, [&] { done = true; });
  StepSeconds(0.8);
  EXPECT_TRUE(done);
  // A Ref turns false once its object is destroyed, so this checks that the page is gone and not
  // merely hidden.
  EXPECT_FALSE(above);
  EXPECT_TRUE(below->GetNode()->ActiveSelf());
  EXPECT_EQ(dismissed, std::vector<int>{kOtherPage});
  // Closing what is not open does nothing and does not call back.
  bool called = false;
  ViewController::CloseStaticView(kOtherPage, [&] { called = true; });
  Step();
  EXPECT_FALSE(called);
}

TEST_F(ControllerTest, ANewPageTakesTheSlotOfADestroyedOne) {
  Ref<View> first = Open(kPage);
  Ref<View> second = Open(kOtherPage);
  StepSeconds(0.5);
  // Destroyed directly and not through CloseStaticView, so the stack keeps a dead entry at index
  // 0. The next page takes that entry, which leaves the size at 2 and puts the third page ahead of
  // the second.
  first->GetNode()->Destroy();
  Step();
  Ref<View> third = Open(kPage);
  ASSERT_EQ(ViewController::GetAllStaticView().size(), 2u);
  EXPECT_TRUE(ViewController::GetAllStaticView()[0] == third);
  EXPECT_TRUE(ViewController::GetAllStaticView()[1] == second);
}

TEST_F(ControllerTest, APopupIsListedOnlyOnceShownAndTheOldestOfAnIdClosesFirst) {
  Ref<View> older = Popup(kPopup);
  EXPECT_FALSE(ViewController::IsPopupViewExist(kPopup));
  Step(3);
  ASSERT_TRUE(ViewController::IsPopupViewExist(kPopup));
  Ref<View> newer = Popup(kPopup);
  // Closing the newest right away closes the one that was on top before.
  ViewController::ClosePopupView();
  Step(3);
  EXPECT_FALSE(older);
  EXPECT_TRUE(newer);
  Ref<View> third = Popup(kPopup);
  Step(3);
  // Two popups of this id are listed now, newer ahead of third, and closing by id takes the one
  // listed first.
  ViewController::ClosePopupView(kPopup);
  Step();
  EXPECT_FALSE(newer);
  EXPECT_TRUE(third);
}

TEST_F(ControllerTest, APopupThatClosesItselfDuringItsSetUpClosesOnceListed) {
  Ref<View> popup = Popup(kSelfClosing);
  Step(4);
  EXPECT_FALSE(popup);
  EXPECT_FALSE(ViewController::IsPopupViewExist(kSelfClosing));
  // Exactly one, so the close asked for too early was neither lost nor carried out twice.
  EXPECT_EQ(Count("05 Dismiss"), 1u);
  EXPECT_EQ(Count("05 AfterDismiss"), 1u);
}

TEST_F(ControllerTest, AViewDestroyedDuringItsSetUpOrInsideItsOwnClickBreaksNothing) {
  LogCapture log;
  Ref<View> vanishing = Popup(kVanishing);
  Step(4);
  EXPECT_FALSE(vanishing);
  // The line is written a frame after Destroy, so finding it shows that the set-up ran to its end
  // on the destroyed view.
  EXPECT_EQ(Count("06 still runs, viewIdentifier " + std::to_string(kVanishing)), 1u);
  EXPECT_FALSE(ViewController::IsPopupViewExist(kVanishing));

  Ref<View> clicking = Popup(kClosesInClick);
  Step(3);
  // Press runs the handler synchronously; when it returns, the popup has been closed and its node
  // destroyed.
  static_cast<ClosesInClick*>(clicking.Get())->closeButton->Press();
  Step(2);
  EXPECT_FALSE(clicking);
  EXPECT_EQ(Count("clicked 08"), 1u);
  EXPECT_TRUE(ViewController::GetAllPopupView().empty());
  // The message is built when the check fails, and then there is at least one record for front()
  // to return.
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Records().front().text;
}

// A page whose set-up fails stays parked in the stack without its later steps; the back key and the overlay are let
// go, and closing it by id still runs the close's completion (the battle's error popup relies on it).
TEST_F(ControllerTest, APageWhoseSetUpFailsStaysParkedAndClosesById) {
  // Shown before the page is opened, so there is an overlay that the failed set-up has to take
  // down.
  loading->ShowLitteLoading();
  Ref<View> failing = Open(kFailingPage);
  StepSeconds(0.5);
  ASSERT_TRUE(failing);
  EXPECT_EQ(ViewController::GetStaticView<View>(kFailingPage), failing.Get());
  EXPECT_EQ(Count("10 LateSetup"), 0u);
  EXPECT_EQ(Count("10 Show"), 0u);
  EXPECT_LT(ui::RectOf(failing->GetNode())->AnchoredPosition().x, -5000) << "still parked";
  EXPECT_FALSE(loading->isShowing());
  EXPECT_FALSE(BackKeyStack::Main().isBlocked);
  bool closed = false;
  ViewController::CloseStaticView(kFailingPage, [&] { closed = true; });
  StepSeconds(0.5);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(ViewController::IsStaticViewExist(kFailingPage));
}

TEST_F(ControllerTest, ForcedClearDestroysEverythingWithoutAHook) {
  Open(kPage);
  Popup(kPopup);
  // With the page and the popup above, this puts up one view of each kind: stacked page, popup and
  // main view.
  ViewController::Show(kOtherPage);
  StepSeconds(0.5);
  // Drops the lines from opening, so anything found afterwards would come from a hook run by the
  // clear.
  journal.clear();
  ViewController::ForceClearAllView();
  Step();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(ViewController::GetAllStaticView().empty());
  EXPECT_TRUE(ViewController::GetAllPopupView().empty());
  EXPECT_EQ(ViewController::CurrentViewId(), ViewIdentifier(ViewIdentifier::NONE));
}

// A page stack rebuilt in order: everything is cleared down to the lobby, the records are pushed without their
// own show, and only the last one is shown. An empty list still clears down to the lobby.
TEST_F(ControllerTest, APageStackRebuiltInOrderShowsOnlyItsLastRecord) {
  // The controller opens the lobby itself as the bottom of the stack, so its asset needs a
  // template too. With ProbeView on it, its hooks show up in the journal.
  AddView("Lobby_View_V3", "ProbeView");
  ViewController::BuildPrefabMapping();
  Popup(kPopup);
  // This page and the popup are there to be cleared; neither may be left in the rebuilt stack of
  // three.
  Open(kDeepPage);
  StepSeconds(0.5);
  journal.clear();
  int completed = 0;
  ViewController::ShowStaticViewInOrder(
      {ShowStaticViewInOrderData(kPage, {}), ShowStaticViewInOrderData(kOtherPage, {})}, [&] { ++completed; });
  StepSeconds(1);
  EXPECT_TRUE(ViewController::GetAllPopupView().empty());
  ASSERT_EQ(ViewController::GetAllStaticView().size(), 3u);
  EXPECT_EQ(ViewController::GetAllStaticView()[0]->viewIdentifier, ViewIdentifier(ViewIdentifier::Lobby_View_V3));
  EXPECT_EQ(ViewController::GetAllStaticView()[1]->viewIdentifier, ViewIdentifier(kPage));
  EXPECT_EQ(ViewController::GetAllStaticView()[2]->viewIdentifier, ViewIdentifier(kOtherPage));
  // The lobby's id ends in 05, so it shares its tag with kSelfClosing, which this test does not
  // open.
  EXPECT_EQ(Count("05 Show"), 0u) << "the lobby is not shown";
  EXPECT_EQ(Count("01 Show"), 0u);
  EXPECT_EQ(Count("02 Show"), 1u);
  EXPECT_EQ(completed, 1);

  ViewController::ShowStaticViewInOrder({}, [&] { ++completed; });
  StepSeconds(1);
  ASSERT_EQ(ViewController::GetAllStaticView().size(), 1u);
  EXPECT_EQ(ViewController::GetAllStaticView()[0]->viewIdentifier, ViewIdentifier(ViewIdentifier::Lobby_View_V3));
  EXPECT_EQ(completed, 1) << "with no last record there is nothing to complete";
}

TEST_F(ControllerTest, TheMainViewIsReplacedAfterItsDismissalAndNoneLeavesNoMainView) {
  ViewController::Show(kPage, {}, true, false);
  EXPECT_EQ(Count("01 LateSetup"), 0u);
  Step(2);  // the first main view waits a frame whatever the caller says
  EXPECT_EQ(Count("01 LateSetup"), 1u);
  StepSeconds(0.4);
  ViewController::Show(kOtherPage, std::string("next"));
  Step();
  // One frame is enough for the old view to be dismissed and recorded as the last one; the new
  // view is checked as current after its own time to appear.
  EXPECT_EQ(ViewController::GetLastViewId(), ViewIdentifier(kPage));
  EXPECT_EQ(Count("01 AfterDismiss"), 1u);
  StepSeconds(0.5);
  EXPECT_EQ(ViewController::CurrentViewId(), ViewIdentifier(kOtherPage));
  // any_cast throws unless the stored type is exactly std::string, hence the explicit std::string
  // in the call to Show above.
  EXPECT_EQ(std::any_cast<std::string>(ViewController::GetCurrentView()->setupObj()), "next");
  // NONE names no view to open, so the current one goes and nothing takes its place.
  ViewController::Show(ViewIdentifier::NONE);
  Step();
  EXPECT_EQ(ViewController::GetCurrentView(), nullptr);
}

TEST_F(ControllerTest, TheLayersCanBeTheGameBasesOwn) {
  Node* baseNode = Layer(controller->UIRoot.Get(), "GameBase");
  auto* base = baseNode->AddComponent<Game::GameBase>();
  base->viewLayer_T = Layer(baseNode, "ViewLayer");
  base->staticViewLayer_T = Layer(baseNode, "StaticLayer");
  base->popupViewLayer_T = Layer(baseNode, "PopUpLayer");
  base->dialogLayer_T = Layer(baseNode, "DialogLayer");
  base->topLayer_T = Layer(baseNode, "TopLayer");
  controller->gameBase = base;
  Ref<View> before = Popup(kPopup);
  EXPECT_EQ(before->GetNode()->Parent(), controller->popupViewLayer_T.Get());  // the switch is off
  // Setting gameBase was not enough: the popup opened before this line went to the controller's
  // own layer. The layer is chosen when a view is opened, so the two views opened next go to the
  // base's layers.
  controller->getViewLayerFromGameBase = true;
  Ref<View> popup = Popup(kPopup);
  Ref<View> page = Open(kPage);
  EXPECT_EQ(popup->GetNode()->Parent(), base->popupViewLayer_T.Get());
  EXPECT_EQ(page->GetNode()->Parent(), base->staticViewLayer_T.Get());
  EXPECT_EQ(controller->Layer(GameLayer::TopLayer), base->topLayer_T.Get());
}

TEST_F(ControllerTest, TheStoryCheckOpensTheFirstScriptOrSaysItHasNoView) {
  LogCapture log;
  controller->LoadStory();  // no story template here
  // The outcome is looked for in the log a few frames later; LoadStory hands nothing back here.
  Step(3);
  EXPECT_TRUE(log.Contains("storyView is null"));
}

TEST_F(ControllerTest, AnIdWithoutViewOrTemplateIsLoggedAndBlocksNothing) {
  LogCapture log;
  loading->ShowLitteLoading();
  // Two different failures are tried. Team_View has no declaration at all, while kMissingAsset is
  // declared but its asset has no template. Both must return null and take the overlay down, or
  // the player would be left behind it.
  EXPECT_FALSE(Open(ViewIdentifier::Team_View));
  EXPECT_FALSE(loading->isShowing());
  EXPECT_TRUE(ui::EventSystem::Main().InputEnabled());
  loading->ShowLitteLoading();
  EXPECT_FALSE(Popup(kMissingAsset));
  EXPECT_FALSE(loading->isShowing());
  EXPECT_TRUE(log.Contains("NoSuchAsset is not found"));
  EXPECT_GE(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(ViewController::GetAllStaticView().empty());
}

TEST_F(ControllerTest, TheBackKeyGoesToTheNewestShownView) {
  Open(kPage);
  StepSeconds(0.5);
  Popup(kPopup);
  Step(3);
  // The popup was shown last and gets the key. Once it is closed, the same key goes to the page
  // beneath.
  ui::EventSystem::Main().onBack.Raise();
  EXPECT_EQ(journal.back(), "03 Back");
  ViewController::ClosePopupView(kPopup);
  Step();
  ui::EventSystem::Main().onBack.Raise();
  EXPECT_EQ(journal.back(), "01 Back");
}

// Outside the test because AnswerEntry is passed as a plain function and can capture nothing. It
// has to be set before RestartBattle asks for the entry.
bool entryGranted = false;
Task<bool> AnswerEntry(ViewData) {
  co_return entryGranted;
}

// A restart closes the battle behind the loading page and opens it again only when the server let the team in
// again; a refused entry leaves the battle closed, so the client's failure popup stands alone.
TEST_F(ControllerTest, ARestartReopensTheBattleOnlyWhenTheEntryIsGranted) {
  const auto battleAsset = ViewController::GetPrefabMapViewName(ViewIdentifier::GamePlay_View);
  ASSERT_TRUE(battleAsset);
  // The asset name comes from the controller's map, so the probe is built under whatever name the
  // battle is declared with.
  AddView(*battleAsset, "ProbeView");
  ViewController::enterDungeonAgain = &AnswerEntry;
  // Refused comes first, then granted, each starting from an open battle.
  for (const bool granted : {false, true}) {
    SCOPED_TRACE(granted ? "granted" : "refused");
    journal.clear();
    entryGranted = granted;
    Open(ViewIdentifier::GamePlay_View);
    StepSeconds(1);
    ASSERT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View));
    controller->RestartBattle({});
    StepSeconds(2);
    EXPECT_EQ(Count("01 Dismiss"), 1u);
    EXPECT_EQ(ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View), granted);
    // The battle's id ends in 01, as kPage's does. The first PreSetup comes from opening it above,
    // and a second one from the reopening after a granted entry.
    EXPECT_EQ(Count("01 PreSetup"), granted ? 2u : 1u);
    // Both rounds share one world, so whatever a round leaves open, the loading page included, is
    // removed before the next begins.
    ViewController::ForceClearAllView();
    loading->ForceDismiss();
    Step();
  }
  // The handler is static and is not tied to this test's world, so it is emptied by hand.
  ViewController::enterDungeonAgain = {};
}

// The story of the battle being restarted goes with it (it would lie under the new battle's own story, and the
// first of the two to end would close the other); a popup of another kind stays.
TEST_F(ControllerTest, ARestartClosesTheOldBattlesStory) {
  const auto battleAsset = ViewController::GetPrefabMapViewName(ViewIdentifier::GamePlay_View);
  const auto storyAsset = ViewController::GetPrefabMapViewName(ViewIdentifier::StoryDialog_View_V2);
  ASSERT_TRUE(battleAsset && storyAsset);
  AddView(*battleAsset, "ProbeView");
  AddView(*storyAsset, "ProbeView");
  ViewController::enterDungeonAgain = &AnswerEntry;
  entryGranted = true;
  Open(ViewIdentifier::GamePlay_View);
  StepSeconds(1);
  ASSERT_TRUE(Popup(ViewIdentifier::StoryDialog_View_V2));
  ASSERT_TRUE(Popup(kPopup));
  // Popups are listed once shown. Both have to be listed before the restart, or it would not find
  // the story to close, and the check on the other popup would prove little.
  StepSeconds(1);
  controller->RestartBattle({});
  StepSeconds(2);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View));
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::StoryDialog_View_V2));
  // Shows that the restart picks out the story by its id and does not clear all popups.
  EXPECT_TRUE(ViewController::IsPopupViewExist(kPopup));
  ViewController::ForceClearAllView();
  loading->ForceDismiss();
  Step();
  ViewController::enterDungeonAgain = {};
}

}  // namespace
}  // namespace viewtest
