// The shared pieces: panel animations that a hide cancels, the bottom tab bar's radio behaviour, the polygon
// button's cool-down and long press, toggles, switchers and dots.
#include "ViewFixture.h"
#include "platform/animation/Animator.h"
#include "platform/input/Physics.h"
#include "platform/ui/graphics/Label.h"
#include "views/panels/Panels.h"
#include "views/visuals/SmallVisuals.h"
#include "views/widgets/QvButton.h"
#include "views/widgets/Toggles.h"

namespace viewtest {
namespace {

class PartsTest : public ViewTest {
 protected:
  Node* Box(const std::string& name, Vector2 size = {200, 100}) {
    Node* node = controller->UIRoot->AddChild(name);
    ui::RectOf(node)->size = size;
    return node;
  }
};

TEST_F(PartsTest, APanelSlidesInAndAHideCancelsTheShowWithoutMakingItInteractable) {
  Node* panel = Box("Panel");
  auto* content = panel->AddChild("Content")->AddComponent<ui::CanvasGroup>();
  auto* animation = panel->AddComponent<GeneralPanelAnimation>();
  animation->contentGroup = content;
  animation->contentShowDirection = GeneralPanelAnimation::ContentShowDirection::Left;
  int endings = 0;
  animation->OnEndingEvent.Add(controller, [&] { ++endings; });
  auto* panelController = panel->AddComponent<GeneralPanelController>();  // shows as it is enabled
  Step();
  EXPECT_GT(content->GetNode()->localPosition.x, 200);  // starts 300 to the right
  StepSeconds(0.5);
  EXPECT_NEAR(content->GetNode()->localPosition.x, 0, 1e-3);
  EXPECT_TRUE(content->interactable);
  EXPECT_EQ(endings, 1);

  panelController->ShowPanel();
  StepSeconds(0.1);
  (void)panelController->HidePanel();
  StepSeconds(0.6);
  EXPECT_EQ(endings, 2);  // the cancelled show still ends
  EXPECT_FALSE(content->interactable);
  EXPECT_NEAR(content->alpha, 0, 1e-3);
}

// A show cancelled while it still waits for its delay starts and ends all the same (the cancelled show leaves
// the content as the hide wants it); a direction outside the enumeration fails the show once its fades are set up.
TEST_F(PartsTest, AShowCancelledInItsDelayStillStartsAndEndsAndAnUnknownDirectionFails) {
  Node* panel = Box("Panel");
  auto* content = panel->AddChild("Content")->AddComponent<ui::CanvasGroup>();
  auto* animation = panel->AddComponent<GeneralPanelAnimation>();
  animation->contentGroup = content;
  animation->startDelay = 0.5f;
  int starts = 0, endings = 0;
  animation->OnStartEvent.Add(controller, [&] { ++starts; });
  animation->OnEndingEvent.Add(controller, [&] { ++endings; });
  auto* panelController = panel->AddComponent<GeneralPanelController>();
  StepSeconds(0.2);
  EXPECT_EQ(starts, 0);
  (void)panelController->HidePanel();
  StepSeconds(0.6);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(endings, 1);
  EXPECT_FALSE(content->interactable);

  animation->startDelay = 0;
  animation->contentShowDirection = static_cast<GeneralPanelAnimation::ContentShowDirection>(9);
  content->alpha = 1;
  auto failed = animation->ShowAnimationAsync(std::make_shared<const bool>(false));
  EXPECT_THROW(failed.Result(), std::out_of_range);
  EXPECT_EQ(content->alpha, 0) << "the fades were set up before the direction was read";
  StepSeconds(0.6);
  EXPECT_EQ(endings, 1) << "a failed show raises no ending";
  EXPECT_FALSE(content->interactable);
}

// Without the asset manager no background comes back; with it, the handler shows the story background it gives
// and releases that id when it goes.
TEST_F(PartsTest, ABackgroundComesFromTheAssetManagerAndIsReleasedWithItsHandler) {
  Node* holder = Box("Background");
  auto* image = holder->AddComponent<ui::Image>();
  auto* handler = holder->AddComponent<BackgroundHandler>();
  handler->_imgBackground = image;
  auto plain = handler->SetUpBackground();
  Step();
  EXPECT_FALSE(image->IsEnabled());
  EXPECT_EQ(handler->_backgroundID, "022");

  std::vector<std::string> asked, released;
  BackgroundHandler::loadBackground = [&](std::string id) -> Task<std::optional<std::string>> {
    asked.push_back(id);
    co_return "art/dialogue/" + id;
  };
  BackgroundHandler::releaseBackground = [&](const std::string& id) { released.push_back(id); };
  auto shown = handler->SetUpBackground("Harbor_Fog");
  Step();
  EXPECT_EQ(asked, std::vector<std::string>{"Harbor_Fog"});
  EXPECT_TRUE(image->IsEnabled());
  EXPECT_EQ(image->sprite, "art/dialogue/Harbor_Fog");
  holder->Destroy();
  Step();
  EXPECT_EQ(released, std::vector<std::string>{"Harbor_Fog"});
  BackgroundHandler::loadBackground = nullptr;
  BackgroundHandler::releaseBackground = nullptr;
}

TEST_F(PartsTest, TheBottomBarKeepsOneTabHighlighted) {
  Node* bar = Box("Bar", {900, 100});
  std::vector<GeneralBottomButton*> tabs;
  std::vector<int> clicks;
  for (int i = 0; i < 3; ++i) {
    Node* tab = bar->AddChild("Tab" + std::to_string(i));
    tab->AddComponent<ui::Image>();
    auto* button = tab->AddComponent<ui::Button>();
    auto* bottom = tab->AddComponent<GeneralBottomButton>();
    bottom->btnBottomButton = button;
    bottom->divider = tab->AddChild("Divider");
    tabs.push_back(bottom);
  }
  auto* holder = bar->AddComponent<GeneralBottomHolder>();
  ASSERT_EQ(holder->buttons.size(), 3u);
  EXPECT_FALSE(tabs[2]->divider->ActiveSelf());
  tabs[1]->btnBottomButton->Press();
  EXPECT_EQ(tabs[1]->currentState, GeneralBottomButton::State::Hightlight);
  tabs[0]->btnBottomButton->Press();
  EXPECT_EQ(tabs[0]->currentState, GeneralBottomButton::State::Hightlight);
  EXPECT_EQ(tabs[1]->currentState, GeneralBottomButton::State::Normal);
  tabs[0]->btnBottomButton->Press();  // the highlighted tab ignores clicks
  EXPECT_EQ(tabs[0]->currentState, GeneralBottomButton::State::Hightlight);
  holder->ForceTurnOffAllButtons();
  EXPECT_EQ(tabs[0]->currentState, GeneralBottomButton::State::Normal);
}

// The tabs' animators: the bar flashes them in one after another, a tenth of a second apart, and a click dips
// the clicked tab, also in a bar whose tabs are not a radio group (their looks then never change).
TEST_F(PartsTest, TheBottomBarFlashesItsTabsInTurnAndAClickPlaysOnTheClickedTab) {
  Node* bar = Box("Bar", {900, 100});
  std::vector<GeneralBottomButton*> tabs;
  std::vector<std::string> entered;
  for (int i = 0; i < 3; ++i) {
    Node* tab = bar->AddChild("Tab" + std::to_string(i));
    tab->AddComponent<ui::Image>();
    tab->AddComponent<ui::CanvasGroup>();
    auto* animator = tab->AddComponent<Animator>();
    animator->SetController(Animator::LoadController("views/anim/BottomTab"));
    ASSERT_TRUE(animator->Controller());
    animator->onStateEnter.Add(controller, [&entered, i](const std::string& state, int) {
      if (state != "Idle") entered.push_back(state + std::to_string(i));
    });
    auto* button = tab->AddComponent<ui::Button>();
    auto* bottom = tab->AddComponent<GeneralBottomButton>();
    bottom->btnBottomButton = button;
    bottom->animator = animator;
    tabs.push_back(bottom);
  }
  auto* holder = bar->AddComponent<GeneralBottomHolder>();
  holder->isToggle = false;
  Step();
  holder->StartRoutine(holder->PlayButtonFlashIn());
  Step();
  EXPECT_EQ(entered, (std::vector<std::string>{"FlashIn0"}));
  StepSeconds(0.1);
  EXPECT_EQ(entered, (std::vector<std::string>{"FlashIn0", "FlashIn1"}));
  StepSeconds(0.3);
  EXPECT_EQ(entered, (std::vector<std::string>{"FlashIn0", "FlashIn1", "FlashIn2"}));
  StepSeconds(0.5);
  EXPECT_EQ(tabs[2]->GetNode()->GetComponent<ui::CanvasGroup>()->alpha, 1);
  entered.clear();
  tabs[1]->btnBottomButton->Press();
  Step(2);
  EXPECT_EQ(entered, (std::vector<std::string>{"Click1"}));
  EXPECT_EQ(tabs[1]->currentState, GeneralBottomButton::State::Normal);
}

// Warehouse-style tabs in a holder: opening one plays its "Open" animation (its underline shows) and closes
// the tab that was open, whose "Close" animation takes its underline away; a tap on the open tab does nothing.
TEST_F(PartsTest, SwitchTabsPlayTheirOpenAndCloseAnimations) {
  Node* bar = Box("Tabs", {600, 100});
  std::vector<QvSwitchButton*> tabs;
  for (int i = 0; i < 2; ++i) {
    Node* tab = bar->AddChild("Tab" + std::to_string(i));
    tab->AddComponent<ui::Image>();
    tab->AddChild("Underline")->SetActive(false);
    auto* animator = tab->AddComponent<Animator>();
    animator->SetController(Animator::LoadController("views/anim/SwitchTab"));
    ASSERT_TRUE(animator->Controller());
    auto* button = tab->AddComponent<QvSwitchButton>();
    button->closeClickArea = button->openClickArea = {{0, 0}};
    button->buttonCd = 0;
    button->InitSwitchButton();  // its own set-up found no click areas when it was added
    tabs.push_back(button);
  }
  auto* holder = bar->AddComponent<QvSwitchButtonHolder>();
  holder->buttonHolder = bar;
  Step(2);
  const auto underlined = [&](int i) { return tabs[i]->GetNode()->Find("Underline")->ActiveSelf(); };
  tabs[0]->Press();
  StepSeconds(0.3);
  EXPECT_TRUE(tabs[0]->isOpen);
  EXPECT_TRUE(underlined(0));
  EXPECT_FALSE(underlined(1));
  tabs[1]->Press();
  StepSeconds(0.3);
  EXPECT_FALSE(tabs[0]->isOpen);
  EXPECT_FALSE(underlined(0));
  EXPECT_TRUE(underlined(1));
  tabs[1]->Press();
  StepSeconds(0.3);
  EXPECT_TRUE(underlined(1));
  holder->ForceSwitch(tabs[1]);  // closed and opened again: it stays open
  StepSeconds(0.3);
  EXPECT_TRUE(tabs[1]->isOpen);
  EXPECT_TRUE(underlined(1));
}

TEST_F(PartsTest, APolygonButtonCoolsDownAndRepeatsItsLongPress) {
  Node* node = Box("Hex", {200, 200});
  node->AddComponent<ui::Image>();
  auto* area = node->AddComponent<engine::PolygonCollider>();  // no outline yet: the whole rectangle
  auto* button = node->AddComponent<QvButton>();
  int clicks = 0, presses = 0;
  button->clicked.Add(controller, [&] { ++clicks; });
  button->OnLongPressingEvent.Add(controller, [&] { ++presses; });
  ui::PointerEvent event;
  event.position = {960, 540};
  button->OnPointerClick(event);
  StepSeconds(0.3);
  button->OnPointerClick(event);  // inside the cool-down
  EXPECT_EQ(clicks, 1);
  StepSeconds(0.3);
  button->OnPointerClick(event);
  EXPECT_EQ(clicks, 2);

  button->OnPointerDown(event);
  StepSeconds(1.9);
  EXPECT_EQ(presses, 0);
  StepSeconds(0.4);
  EXPECT_GE(presses, 2);
  button->OnPointerUp(event);
  const int held = presses;
  StepSeconds(0.5);
  EXPECT_EQ(presses, held);

  // A press outside the polygon clicks nothing but still cools down.
  area->paths = {{{-100, -100}, {-50, -100}, {-50, -50}}};
  StepSeconds(0.6);
  button->OnPointerClick(event);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(button->inCd);
  button->ChangeButtonState(0);
  EXPECT_EQ(button->currentState, 2);
  button->ChangeButtonState(0);
  EXPECT_EQ(button->currentState, 1);
}

TEST_F(PartsTest, TogglesSwitchersAndDots) {
  Node* node = Box("Toggle");
  auto* toggle = node->AddComponent<QvToggle>();
  toggle->graphic_active = node->AddChild("On");
  toggle->graphic_inactive = node->AddChild("Off");
  int changes = 0;
  toggle->onValueChanged.Add(controller, [&](bool) { ++changes; });
  toggle->SetIsOn(false);
  EXPECT_EQ(changes, 0);
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->graphic_active->ActiveSelf());
  EXPECT_FALSE(toggle->graphic_inactive->ActiveSelf());
  EXPECT_EQ(changes, 0);

  Node* stars = Box("Stars");
  auto* row = stars->AddComponent<ToggleGroupCtrl>();
  for (int i = 0; i < 5; ++i) {
    Node* star = stars->AddChild("Star");
    auto* check = star->AddChild("Check")->AddComponent<ui::Image>();
    auto* t = star->AddComponent<ui::Toggle>();
    t->checkGraphic = check;
    row->star.emplace_back(t);
  }
  row->SetNumberOfToggleActive(2);
  EXPECT_TRUE(row->star[1]->checkGraphic->GetNode()->ActiveSelf());
  EXPECT_FALSE(row->star[2]->checkGraphic->GetNode()->ActiveSelf());
  row->SetNumberOfToggleActive(9);
  EXPECT_TRUE(row->star[4]->checkGraphic->GetNode()->ActiveSelf());

  Node* caption = Box("Caption");
  caption->AddComponent<ui::Label>();
  auto* text = caption->AddComponent<TextToggle>();
  text->SetIsOn(true);
  text->Setup("x");
  EXPECT_EQ(text->label->Text(), "x");
  EXPECT_FLOAT_EQ(text->label->color.a, 0.5f);  // the off colour until the value next changes

  Node* sprite = Box("Sprite");
  auto* image = sprite->AddComponent<ui::Image>();
  auto* switcher = sprite->AddComponent<ImageSpriteSwticher>();
  switcher->_image = image;
  switcher->_disableSprite = "art/kit/coin";
  switcher->SetImageSpriteEnable(false);
  EXPECT_EQ(image->sprite, "");  // only a disabled sprite: none in either state
}

// A banner dot shows its default look when it starts and glows only while its banner is in view.
TEST_F(PartsTest, ABannerDotStartsDimAndGlowsOnlyWhenAsked) {
  Node* node = Box("Dot");
  auto* image = node->AddComponent<ui::Image>();
  image->color = engine::Color::Hex(0xFF0000);
  auto* dot = node->AddComponent<BannerDotController>();
  dot->imgDot = image;
  dot->defaultSpriteMaterial = {engine::Color::Hex(0x5A6478), ""};
  dot->bannerDotGlowMaterial = {engine::Color::Hex(0xFFB347), "art/kit/coin"};
  Step();
  EXPECT_EQ(image->color, engine::Color::Hex(0x5A6478));
  dot->SetGlow();
  EXPECT_EQ(image->color, engine::Color::Hex(0xFFB347));
  EXPECT_EQ(image->sprite, "art/kit/coin");
  dot->SetDim();
  EXPECT_EQ(image->color, engine::Color::Hex(0x5A6478));
  EXPECT_EQ(image->sprite, "art/kit/coin") << "a material without a sprite keeps the one shown";
}

}  // namespace
}  // namespace viewtest
