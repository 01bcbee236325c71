// The development scenes as a developer opens them: the drag lines between figures (locking, meeting
// halfway, letting go over the own post), the battle tools over a running battle with their per-slot cast
// buttons, and the developer overlay (hidden until shown, console, queue, language round).
#include "ScreenFixture.h"

#include "battle/screen/debug/BattleCheater.h"
#include "battle/screen/debug/Debug_View_V2.h"
#include "battle/screen/debug/DevScenes.h"
#include "battle/screen/debug/TestDragLine.h"
#include "battle/screen/debug/TestScenes.h"
#include "battle/screen/input/PointerEventManager.h"
#include "battle/screen/view/BattleCamera.h"
#include "platform/localization/Localization.h"
#include "platform/storage/Files.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"

namespace screentest {
namespace {

// The fixture keeps no state of its own. The helpers that open a scene or drag also step the
// frames their work needs, so a test can assert as soon as they return.
class DevScenesTest : public ScreenTest {
 protected:
  // The game's words as the build packed them (a battle of the fixture loads them itself).
  void LoadTerms() {
    auto shipped = std::make_shared<engine::LanguageSource>("shipped");
    // The read gives an optional. A failed read falls back here instead of throwing, so a lack of
    // words shows only where a test asserts on a language.
    shipped->ImportCsv(engine::ReadFile(engine::Assets::DefaultFolder() / "text/Terms.csv").value_or(""));
    engine::Localization::Main().AddSource(shipped);
  }
  // Shows the scene, lets half a second of frames pass, then looks the view up again by the same
  // id. The result can be null, so callers assert on it before use.
  DevScene_View* OpenStatic(int32_t id) {
    (void)ViewController::ShowStaticView(ViewIdentifier(id), {}, false, true, true);
    StepSeconds(0.5);
    return ViewController::GetStaticView<DevScene_View>(ViewIdentifier(id));
  }
  // A press on one scene object, a slide and a release on another, through the field's pointer input.
  void DragBetween(const engine::Camera& camera, engine::Vector3 fromWorld, engine::Vector3 toWorld) {
    // Both ends are projected once, before the press. The pointer then follows a fixed straight
    // line on the screen, even if the objects move during the drag.
    const glm::vec3 from = camera.WorldToScreen(fromWorld);
    const glm::vec3 to = camera.WorldToScreen(toWorld);
    auto& input = engine::ui::EventSystem::Main();
    input.Push({.kind = engine::InputKind::PointerDown, .position = {from.x, from.y}});
    // The press gets a frame of its own, so it is handled before the first move arrives.
    Step();
    // Eight equal moves, one per frame. From x = 100 to x = 180 they land on 110, 120 and so on up
    // to 180, each with a delta of 10, so the deltas add up to the whole way. The last move
    // already stands on the goal, and the release adds no distance.
    for (int step = 1; step <= 8; ++step) {
      const float t = step / 8.0f;
      input.Push({.kind = engine::InputKind::PointerMove,
                  .position = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t},
                  .delta = {(to.x - from.x) / 8, (to.y - from.y) / 8}});
      Step();
    }
    input.Push({.kind = engine::InputKind::PointerUp, .position = {to.x, to.y}});
    StepSeconds(0.6);
  }
};

// The three drags build on one another: the second needs the line the first one locked, and the
// third needs the meeting the second one made. They can't be reordered or split without setting
// that state up again.
TEST_F(DevScenesTest, DragLinesLockOnAnotherPostMeetHalfwayAndHideOverTheirOwnPost) {
  LoadTerms();
  DevScene_View* view = OpenStatic(DevSceneIds::DragLine);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->scene3D && view->sceneCamera);
  // The field's pointer input must look through this scene's camera, or the drags below would miss
  // the posts. Closing the view has to let the camera go again, which the last line checks.
  EXPECT_TRUE(PointerEventManager::instance()->RaycastCamera.Is(view->sceneCamera.Get()));
  auto* left = view->scene3D->Find("Left")->GetComponent<TestDragLine>();
  auto* middle = view->scene3D->Find("Middle")->GetComponent<TestDragLine>();
  ASSERT_TRUE(left && middle);
  // A copy, used for all three drags, so every projection starts from the same camera state.
  const engine::Camera camera = view->sceneCamera->Current();

  // With nobody dragging back, the line reaches its full length: a conflictValue of 1, against 0.5
  // once two lines meet.
  DragBetween(camera, left->node().WorldPosition(), middle->node().WorldPosition());
  ASSERT_TRUE(left->bezierCurve);
  EXPECT_EQ(left->startTarget.Get(), middle);
  EXPECT_TRUE(left->bezierCurve->node().ActiveSelf());
  EXPECT_EQ(left->bezierCurve->texture, 1);
  EXPECT_FLOAT_EQ(left->bezierCurve->conflictValue, 1);

  // Only the middle post is dragged here, yet the conflict must be entered on both lines and the
  // left one must shorten too.
  DragBetween(camera, middle->node().WorldPosition(), left->node().WorldPosition());
  EXPECT_EQ(middle->startTarget.Get(), left);
  EXPECT_EQ(middle->conflictTarget.Get(), left);
  EXPECT_EQ(left->conflictTarget.Get(), middle);
  EXPECT_FLOAT_EQ(left->bezierCurve->conflictValue, 0.5f);
  EXPECT_FLOAT_EQ(middle->bezierCurve->conflictValue, 0.5f);
  Save("dev-drag-lines");

  // A new drag of the left line ends the meeting on both, and letting go over its own post hides it.
  const engine::Vector3 own = left->node().WorldPosition();
  // A shift of 0.1 keeps the release over the post where the drag began, so no target is found.
  DragBetween(camera, own, own + engine::Vector3(0.1f, 0, 0));
  EXPECT_FALSE(left->conflictTarget);
  EXPECT_FALSE(middle->conflictTarget);
  EXPECT_FLOAT_EQ(middle->bezierCurve->conflictValue, 1);
  EXPECT_FALSE(left->startTarget);
  EXPECT_FALSE(left->bezierCurve->node().ActiveSelf());

  ViewController::CloseStaticView(ViewIdentifier(DevSceneIds::DragLine));
  StepSeconds(0.5);
  EXPECT_FALSE(PointerEventManager::instance()->RaycastCamera);
}

TEST_F(DevScenesTest, TheBattleToolsOverARunningBattleSetUpTheirCastButtonsAndTheOverlayShowsOnlyWhenAsked) {
  Add({1, "Vesper", PC::ForceColor::Red, 1000, 0, 0, 10, 3});
  Add({12, "Halden", PC::ForceColor::Blue, 1000, 0, 0, 9, 3});
  Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
  // Scout stands at place 1, which is why the checks below reach him as Unit(true, 1).
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}, {12, 1}})));
  (void)ViewController::ShowPopupView(ViewIdentifier(DevSceneIds::BattleTools));
  StepSeconds(0.5);
  auto* tools = ViewController::GetPopupView<DevScene_View>(ViewIdentifier(DevSceneIds::BattleTools));
  ASSERT_NE(tools, nullptr);
  // The argument takes in inactive items as well. Without it the hidden ones would be missing and
  // the count of six would fail.
  auto items = tools->node().GetComponentsInChildren<TestCastSoulSkillItemController>(true);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_TRUE(items[0]->node().ActiveSelf());
  EXPECT_EQ(items[0]->charUnit.Get(), Unit(false, 0));
  EXPECT_FALSE(items[5]->node().ActiveSelf());  // the team fills two slots
  EXPECT_FALSE(items[0]->btnCastSoulSkillItem->interactable);

  // The grid's buttons reach the tools by name.
  const float before = Unit(true, 1)->rageValue();
  engine::Node* rage = tools->node().Find("Panel/Cheats/Rage");
  ASSERT_NE(rage, nullptr);
  // Pressing the real button, not calling the cheat directly, also tests that the button is tied
  // to its action.
  rage->GetComponent<engine::ui::Button>()->Press();
  EXPECT_GT(Unit(true, 1)->rageValue(), before);

  ASSERT_TRUE(tools->overlay);
  EXPECT_FALSE(tools->overlay->ActiveSelf());
  tools->ShowOverlay();
  Step(2);
  auto* overlay = tools->overlay->GetComponent<Debug_View_V2>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(tools->overlay->ActiveSelf());
  EXPECT_FALSE(overlay->goConsole->ActiveSelf());
  overlay->OnBtnDebugPanelClick();
  EXPECT_TRUE(overlay->goConsole->ActiveSelf());
  EXPECT_TRUE(overlay->isDebugPanelOpen);
  // Three lines and one error make four entries before a frame runs. One step removes one, leaving
  // three, still above the size of two.
  overlay->queueSize = 2;
  for (int i = 0; i < 3; ++i)
    overlay->OnLogReceived("line " + std::to_string(i), "at here", Debug_View_V2::LogType::Log);
  overlay->OnLogReceived("broke", "at there", Debug_View_V2::LogType::Error);
  EXPECT_EQ(overlay->Queue().back(), "[Error] broke\nat there");
  Step();
  EXPECT_EQ(overlay->Queue().size(), 3u);  // one entry goes each frame while over the size
  overlay->OnGetPlayerDataSuccess();
  EXPECT_NE(overlay->txtVersion->Text().find("App Version : "), std::string::npos);
  Save("dev-battle-tools");
  overlay->OnBtnCloseAllClick();
  EXPECT_FALSE(tools->overlay->ActiveSelf());
}

// The items exist without a battle too, so the test expects six of them, all inactive, rather than
// an empty list.
TEST_F(DevScenesTest, TheBattleToolsWithNoBattleShowNoCastButtons) {
  (void)ViewController::ShowPopupView(ViewIdentifier(DevSceneIds::BattleTools));
  StepSeconds(0.5);
  auto* tools = ViewController::GetPopupView<DevScene_View>(ViewIdentifier(DevSceneIds::BattleTools));
  ASSERT_NE(tools, nullptr);
  auto items = tools->node().GetComponentsInChildren<TestCastSoulSkillItemController>(true);
  ASSERT_EQ(items.size(), 6u);
  for (auto* item : items) EXPECT_FALSE(item->node().ActiveSelf());
  ViewController::ClosePopupView(ViewIdentifier(DevSceneIds::BattleTools));
  StepSeconds(0.5);
}

TEST_F(DevScenesTest, TheLanguageSwitchGoesRoundTheMapping) {
  LoadTerms();
  auto* overlay = scene->AddRoot("Overlay")->AddComponent<Debug_View_V2>();
  Step();
  EXPECT_FALSE(overlay->node().ActiveSelf());  // it hides itself when made
  // Fixes the starting point of the round. It succeeds only if the language is known, hence
  // LoadTerms first.
  ASSERT_TRUE(engine::Localization::Main().SetLanguage("Chinese"));
  overlay->OnSwitchLanguage();
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "English");
  overlay->OnSwitchLanguage();
  EXPECT_EQ(engine::Localization::Main().CurrentLanguage(), "Chinese");
  // Localization::Main() is shared, so the test leaves English behind, not the Chinese it ended
  // on.
  engine::Localization::Main().SetLanguage("English");
}

TEST_F(DevScenesTest, TheFigureSceneStartsItsSkillChainAndKeepsTheShadowAtTheFiguresHeight) {
  DevScene_View* view = OpenStatic(DevSceneIds::FigureKeys);
  ASSERT_NE(view, nullptr);
  auto* figure = view->scene3D->GetComponentInChildren<CharacterSpineAnimationTest>();
  ASSERT_NE(figure, nullptr);
  ASSERT_TRUE(figure->charSpine && figure->charSpine->Data());
  EXPECT_FALSE(figure->animationNameList.empty());
  // Playable returns the asked name if the figure has that animation, otherwise the plain
  // "skill1". The expectation follows the figure's data, so it holds for either kind.
  EXPECT_EQ(figure->Playable("skill1.3"), figure->charSpine->HasAnimation("skill1.3") ? "skill1.3" : "skill1");
  view->FigureChain();
  Step();
  EXPECT_EQ(figure->charSpine->Current()->Name(), figure->Playable("skill1.1"));
  // The shadow stays at the figure's height while it moves.
  auto* shadow = view->scene3D->Find("Shadow");
  StepSeconds(0.5);
  // Only the height is compared; the shadow's other coordinates are left open.
  EXPECT_FLOAT_EQ(shadow->WorldPosition().y, figure->node().WorldPosition().y);
}

// The effects browser's choice goes round its list both ways, naming the effect, and sends "Go" to the arrow of
// its direction.
TEST_F(DevScenesTest, TheEffectsBrowserGoesRoundItsEffectsAndSignalsItsArrows) {
  engine::Node* left = scene->AddRoot("UI-arrow-left");
  engine::Node* right = scene->AddRoot("UI-arrow-right");
  left->AddComponent<EffectsBrowserArrow>();
  right->AddComponent<EffectsBrowserArrow>();
  engine::Node* browser = scene->AddRoot("Browser");
  auto* chooser = browser->AddComponent<GameManager>();
  chooser->text_fx_name = browser->AddChild("Name")->AddComponent<engine::ui::Label>();
  chooser->effects = {"VFX/A", "VFX/B", "VFX/C"};
  // The effects were set after the component was added, so the label has to be refreshed by hand.
  chooser->RefreshLabel();
  EXPECT_EQ(chooser->text_fx_name->Text(), "[1] VFX/A");
  // The label counts from 1. Going back from the first of three wraps to the last, "[3]", and Next
  // then wraps forward to "[1]".
  chooser->Previous();
  EXPECT_EQ(chooser->text_fx_name->Text(), "[3] VFX/C");
  // No frame is stepped since the press, so the arrow must grow at once, and only the one on the
  // side pressed.
  EXPECT_FLOAT_EQ(left->localScale.x, 1.2f);
  EXPECT_FLOAT_EQ(right->localScale.x, 1.0f);
  chooser->Next();
  EXPECT_EQ(chooser->text_fx_name->Text(), "[1] VFX/A");
  EXPECT_FLOAT_EQ(right->localScale.x, 1.2f);
  // The growth is temporary: after 0.4 seconds the left arrow is back at its normal scale.
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(left->localScale.x, 1.0f);
}

}  // namespace
}  // namespace screentest
