// The typewriter reveal, the blinking group and the enable-triggered actions.
#include "ContentFixture.h"
#include "ViewFixture.h"
#include "platform/assets/Assets.h"
#include "platform/ui/graphics/Label.h"
#include "views/widgets/TextEffects.h"

namespace viewtest {
namespace {

class EffectsTest : public ViewTest {};

TEST_F(EffectsTest, TextIsRevealedACharacterAtATimeAndTheLimitStays) {
  Node* node = controller->UIRoot->AddChild("Mail");
  node->SetActive(false);
  auto* label = node->AddComponent<ui::Label>();
  label->text = "Thirty characters of mail text";
  ASSERT_EQ(label->CharacterCount(), 30);
  node->AddComponent<TextTypingAnimation>();
  node->SetActive(true);
  EXPECT_EQ(label->visibleCharacters, 1);
  Step(10);
  EXPECT_EQ(label->visibleCharacters, 11);  // at most one step a frame
  Step(30);
  EXPECT_EQ(label->visibleCharacters, 30);
  label->SetText("A longer text that arrives afterwards");
  Step(5);
  EXPECT_EQ(label->visibleCharacters, 30);
}

TEST_F(EffectsTest, ActionsPlayWhenTheirObjectIsEnabled) {
  Node* node = controller->UIRoot->AddChild("Pop");
  node->SetActive(false);
  auto* scale = node->AddComponent<ScaleAction>();
  int ended = 0;
  scale->OnEndingEvent.Add(controller, [&] { ++ended; });
  auto* group = node->AddComponent<ui::CanvasGroup>();
  auto* fade = node->AddComponent<AnimationTool::CanvasGroupFadeAction>();
  fade->_canvasGroups = {group};
  node->SetActive(true);
  EXPECT_FLOAT_EQ(node->localScale.x, 0);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(node->localScale.x, 1);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(ended, 1);

  auto* flash = node->AddComponent<QvUIFlash>();
  flash->canvasGroup = group;
  flash->flashTime = 3;
  flash->flashInterval = 0.1f;
  flash->Flash();
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(group->alpha, 0);  // three toggles in all: off, on, off
}

// A sound action asked for its start time starts its clip where the clip first sounds; an address with no sound
// leaves the time as it was.
class SoundActionTest : public ContentTest {};

TEST_F(SoundActionTest, TheStartTimeIsWhereTheClipFirstSounds) {
  engine::Scene* scene = World::Main().NewScene("Sounds");
  auto* action = scene->AddRoot("Click")->AddComponent<PlaySoundAction>();
  const std::string address = "sound/ui/FancyClick";
  const auto bytes = engine::Assets::Main().Read(address);
  ASSERT_TRUE(bytes);
  action->_audioClip = address;
  action->_startTime = 1;
  action->GetStartTime();
  EXPECT_GE(action->_startTime, 0);
  EXPECT_LT(action->_startTime, 0.005f);
  action->_audioClip = "sound/ui/NoSuchSound";
  action->_startTime = 0.25f;
  action->GetStartTime();
  EXPECT_FLOAT_EQ(action->_startTime, 0.25f);
  World::Main().UnloadScene(scene);
}

}  // namespace
}  // namespace viewtest
