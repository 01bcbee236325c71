// A strip that logs battle events as a row of cells, each showing the acting character and a marker that
// flashes on the newest cell; it opens with an animation at the first event and closes with another at the
// end of the battle. It is switched off unless its layout switches it on.
#pragma once

#include <functional>
#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class SkeletonGraphic;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
class RectMask;
}  // namespace engine::ui
class CharacterUnitBase;

class GameEventLogCell : public engine::Component {
 public:
  void Setup(CharacterUnitBase* charUnit, const void* source);
  void FadeIn();
  void SetDark();
  void SetDeadLook();

  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::ui::Image> _charImg;
  engine::Ref<engine::ui::Image> _cardImg;
  engine::Ref<engine::ui::Label> _skillNameText;
  engine::Ref<engine::Node> _passiveTab, _activeTab, _hazardTab;
  float _width = 120;
  engine::Ref<engine::SkeletonGraphic> skeleton;
  // The look of the character's figure once the log closes: the figures here are tinted, not re-shaded, so the
  // dead look is a tint.
  engine::Color charDeadMat{0.35f, 0.35f, 0.4f, 1};

  DESCRIBE(GameEventLogCell, engine::Component, _canvasGroup, _charImg, _cardImg, _skillNameText, _passiveTab,
           _activeTab, _hazardTab, _width, skeleton, charDeadMat)
};

class GameEventLogGroup : public engine::Component {
 public:
  void Active(std::function<void()> callback);
  void Deactive(std::function<void()> callback);
  void AddEvent(CharacterUnitBase* charUnit, const void* source);
  void CreateEventLgCell(CharacterUnitBase* charUnit, const void* source);

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::ui::Image> _background;
  engine::Ref<engine::Node> _markerGroup;
  engine::Ref<engine::ui::Image> _flashImage;
  // The strip's end piece and the mask that cuts off cells past its width: set in the template only.
  engine::Ref<engine::ui::Image> _endImage;
  engine::Ref<engine::Node> _cellRoot;
  std::string cellTemplate = "battle/EventLogCell";
  engine::Ref<engine::ui::RectMask> _rectMask;
  float _cellWidth = 1;
  std::vector<engine::Ref<GameEventLogCell>> eventLogCells;
  bool isActive = false;
  bool inAnimation = false;
  bool disable = true;
  float width = 0;

  DESCRIBE(GameEventLogGroup, engine::Component, _animator, _canvasGroup, _background, _markerGroup, _flashImage,
           _endImage, _cellRoot, cellTemplate, _rectMask, _cellWidth, disable)

 protected:
  void Awake() override;
};
