// Skill cut-ins: a skill marked for one interrupts the battle with a short panel of the caster's portrait
// over its background art. The controller plays the first panel, blurs the field behind through the
// battle's depth of field when asked, and tells the battle when the cut-in starts and ends (the cards fade
// out meanwhile). The cast that asked for it waits while `isPlay` holds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui
class PostProcessVolume;

class SkillCutInCell : public engine::Component {
 public:
  static constexpr float kSeconds = 1.3f;
  // Loads the caster's portrait and background through the asset manager (kept until the panel goes), then
  // plays the panel; the skill's name and the delay are taken and not used.
  engine::Task<> PlayAnimation(int id, std::string skillName, int charBgIdx, float delay,
                               std::function<void()> onAnimationEnd);

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Image> charImg;
  engine::Ref<engine::ui::Image> charBg;
  engine::Ref<engine::ui::Label> skillNameText;
  std::function<void()> onAnimationEnd;
  std::vector<std::string> characterIds;
  std::vector<int> characterBgIndex;

  DESCRIBE(SkillCutInCell, engine::Component, animator, charImg, charBg, skillNameText)

 protected:
  void OnDestroy() override;

 private:
  engine::Task<> Sweep();
};

class ChainCutInController : public engine::Component, public IBattleEvent {
 public:
  void Play(QvActiveSkill* activeSkill);
  void End();
  bool isPlay() const { return _isPlay; }
  void Bind();

  std::vector<engine::Ref<SkillCutInCell>> cutInCells;
  engine::Ref<PostProcessVolume> battleVolume;
  bool blur = false;
  // The interface camera (the application's, taken on the first play when none is set).
  engine::Ref<engine::Node> UIcamera;

  DESCRIBE(ChainCutInController, engine::Component, cutInCells, battleVolume, blur, UIcamera)

 protected:
  void LateUpdate() override { Bind(); }
  void OnDestroy() override;

 private:
  engine::Routine LerpDof(float to);
  void SetInterfacePostProcessing(bool on);
  bool _isPlay = false;
  bool _bound = false;
};
