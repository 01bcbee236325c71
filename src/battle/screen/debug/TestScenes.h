// Components of development scenes that the game's own flow never opens: a status row that pages by fading,
// a figure played from the number keys with a random skill chain, a shadow kept at a figure's height, a
// snapping list of eight sample cells, and an effects browser that spawns the chosen effect at a click.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/static_data/BattleViewEnum.h"
#include "platform/async/Routine.h"
#include "platform/input/Physics.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "views/scroll/CellScroll.h"

namespace engine {
class SkeletonAnimation;
class SkeletonData;
}  // namespace engine
namespace engine::ui {
class EventSystem;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

struct TestStutsData {
  BattleViewEnum::StatusEnum statusEnum = BattleViewEnum::StatusEnum::Accel;
  int turn = 2;
  DESCRIBE_STRUCT(TestStutsData, statusEnum, turn)
};

class statusChanageTest : public engine::Component {
 public:
  void AddNewStatus();
  void RemoveStatus();
  // The kind the add button adds, by its value (a scene's buttons choose it).
  void SetAddStatus(int statusValue);
  void RefreahImage();
  int showCount() const { return static_cast<int>(imgList.size()); }

  engine::Ref<engine::ui::CanvasGroup> cg;
  std::vector<engine::Ref<engine::ui::Image>> imgList;
  std::vector<TestStutsData> statusData;
  // The icon of each status, by the status's value.
  std::vector<std::string> icon;
  BattleViewEnum::StatusEnum addStatusenum = BattleViewEnum::StatusEnum::Accel;
  int fadingIndex = 0;
  bool isFading = false;

  DESCRIBE(statusChanageTest, engine::Component, cg, icon, addStatusenum)
  OPERATIONS(statusChanageTest, AddNewStatus, RemoveStatus, SetAddStatus)

 protected:
  void Start() override;

 private:
  void StatusAnimationCheck();
  engine::Routine FadeInComplete();
  engine::Routine FadeOutComplete();
  engine::Routine Fade(float to, float seconds);
  engine::RoutineId enumerator = 0;
};

class CharacterSpineAnimationTest : public engine::Component {
 public:
  void PlayAnimation(int animationIndex);
  void PlayAnimation(const std::string& animeName);
  void AddAnimation(const std::string& animeName, float delay, float duration);
  void SetToIdle();
  void TestChar10Animation();
  std::string Playable(const std::string& animeName) const;

  engine::Ref<engine::SkeletonAnimation> charSpine;
  std::shared_ptr<const engine::SkeletonData> charSklData;
  std::vector<std::string> animationNameList;
  // The keyboard the number keys are read from: the interface's input, taken at the start.
  engine::ui::EventSystem* keyboard = nullptr;

  DESCRIBE(CharacterSpineAnimationTest, engine::Component, charSpine)
  OPERATIONS(CharacterSpineAnimationTest, TestChar10Animation, SetToIdle)

 protected:
  void Start() override;
  void Update() override;
};

class CharacterSpineShadowTest : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> charSklAni;
  engine::Ref<engine::Node> shadowImg;
  DESCRIBE(CharacterSpineShadowTest, engine::Component, charSklAni, shadowImg)

 protected:
  void LateUpdate() override;
};

// A sample cell of the snapping list: it shows its item's text.
class CellScrollTestCell : public QvCellScrollCell {
 public:
  void UpdateContent(int index) override;
  engine::Ref<engine::ui::Label> label;
  DESCRIBE(CellScrollTestCell, QvCellScrollCell, label)
};

class CellScrollTest : public engine::Component {
 public:
  engine::Ref<QvCellScrollView> scrollView;
  DESCRIBE(CellScrollTest, engine::Component, scrollView)

 protected:
  void Start() override;
};

// The effects browser: "BG" spawns the current effect where it is clicked, the arrows step through the
// effects, "Instructions" goes away on a click; z / left and x / right step too, space spawns at the origin.
// An arrow of the effects browser: "Go" gives it a short pulse, the sign that it was used.
class EffectsBrowserArrow : public engine::Component {
 public:
  void Go();
  DESCRIBE(EffectsBrowserArrow, engine::Component)
  OPERATIONS(EffectsBrowserArrow, Go)
};

class GameManager : public engine::Component {
 public:
  void Next();
  void Previous();
  void Spawn(engine::Vector3 at);
  void RefreshLabel();

  engine::Ref<engine::ui::Label> text_fx_name;
  std::vector<std::string> effects;
  int index_fx = 0;
  // The last press's ray and what it hit.
  engine::Ray ray;
  std::optional<engine::RaycastHit> ray_cast_hit;

  DESCRIBE(GameManager, engine::Component, text_fx_name, effects)
  OPERATIONS(GameManager, Next, Previous)

 protected:
  void Start() override { RefreshLabel(); }
  void Update() override;
};
