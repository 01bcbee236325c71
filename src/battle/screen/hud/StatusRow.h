// Small battle widgets that show statuses and skill details: the status icon of a unit's status row and the
// row itself, which pages through the statuses when there are more than places; the status line of the
// detail panel; the rows of coloured cells; and the skill description box.
#pragma once

#include <string>
#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/async/Routine.h"
#include "platform/input/PointerEvents.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"

namespace engine::ui {
class Image;
class Label;
class LayoutGroup;
}  // namespace engine::ui
class CharacterUnitBase;
class QvStatusBase;
class QvSkill;

// The address of a status's icon: its own by its icon name, else the general one of its kind, else "".
std::string StatusIconAddress(const QvStatusBase* status);

class StatusIcon : public engine::Component {
 public:
  void Setup(QvStatusBase* qvStatus);
  void RemainCDTextUpdate();
  void StackCountTextUpdate();

  engine::Ref<QvStatusBase> status;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Label> remainCDText;
  engine::Ref<engine::ui::Label> stackCountText;

  DESCRIBE(StatusIcon, engine::Component, icon, remainCDText, stackCountText)
};

// A unit's row of status icons. With more statuses than icon places it pages: a page shows for three
// seconds, fades out, the next page fades in half a second later; past the last status it starts again at
// the first. A row that is not shown ignores changes.
class CharacterStatusHandle : public engine::Component, public IStatusAdd, public IStatusRemove {
 public:
  void CharacterStatusHandleSetup(CharacterUnitBase* unit);
  void RefreahImage();
  void OnStatusAdd(CharacterUnitBase* unit, QvStatusBase* status) override;
  void OnStatusRemove(CharacterUnitBase* unit, QvStatusBase* status) override;
  // The statuses the row shows, in order (shields have no icon).
  std::vector<QvStatusBase*> ShownStatuses() const;

  std::vector<engine::Ref<StatusIcon>> icons;
  engine::Ref<engine::ui::CanvasGroup> cg;
  engine::Ref<CharacterUnitBase> unit;
  int fadingIndex = 0;
  bool isFading = false;
  float pageSeconds = 3;
  float fadeSeconds = 0.5f;
  // The blank between a page fading out and the next fading in.
  static constexpr float kPagePause = 0.5f;

  DESCRIBE(CharacterStatusHandle, engine::Component, icons, cg, pageSeconds, fadeSeconds)

 protected:
  void OnDestroy() override;
  // A row shown again catches up with the statuses that changed while it was hidden.
  void OnEnable() override;

 private:
  void StatusAnimationCheck();
  engine::Routine Paging();
  engine::RoutineId _paging = 0;
};

class CharacterStatusDetailSlot : public engine::Component {
 public:
  void SetStatusDetail(QvStatusBase* status);

  engine::Ref<engine::ui::Image> Icon;
  engine::Ref<engine::ui::Label> txtTitle;
  engine::Ref<engine::ui::Label> statusDesc;
  engine::Ref<engine::ui::Image> turnOrStackIcon;
  engine::Ref<engine::ui::Label> CDText;
  engine::Ref<engine::ui::Label> txtStack;
  // The template's looks for a turn count and a stack count (the line shows both as they are).
  std::vector<std::string> turnOrStackSprite;
  std::vector<engine::Color> turn_stack_font_Color;
  std::vector<engine::Color> turn_stack_BG_Color;
  std::vector<engine::Color> BG_Color;

  DESCRIBE(CharacterStatusDetailSlot, engine::Component, Icon, txtTitle, statusDesc, turnOrStackIcon, CDText, txtStack,
           turnOrStackSprite, turn_stack_font_Color, turn_stack_BG_Color, BG_Color)
};

// A row of cells that light up to a count: the passive-skill cells, and the first generation's link cells.
class PassiveSkillBar : public engine::Component {
 public:
  void Setup() {}
  void UpdateGrids(int amount);

  engine::Ref<engine::ui::LayoutGroup> layoutGroup;
  std::vector<engine::Ref<engine::ui::Image>> grids;
  std::string gridTemplate = "battle/Cell";
  float space = 0;
  engine::Vector3 posOffset{0, 0, 0};
  engine::Color _activeColor{1, 1, 1, 1};
  engine::Color _deactiveColor{1, 1, 1, 0.5f};

  DESCRIBE(PassiveSkillBar, engine::Component, layoutGroup, grids, gridTemplate, space, _activeColor, _deactiveColor)
};

class LinkBar : public PassiveSkillBar {
 public:
  void Setup(Ulmar::Korvex::PlayfabConstants::ForceColor color, int linkMax);
  DESCRIBE(LinkBar, PassiveSkillBar)
};

// Closes on a tap.
class SkillDesc : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  void SetUp(QvSkill* skill);
  void Close();
  void OnPointerClick(engine::ui::PointerEvent&) override { Close(); }

  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::Node> skillDescBoxRT;
  engine::Ref<engine::ui::Label> cardName, cardDesc, discardLabel, levelLabel;
  std::vector<engine::Ref<engine::ui::Image>> iconList;
  engine::Ref<engine::Node> targetObj;

  DESCRIBE(SkillDesc, engine::Component, canvasGroup, skillDescBoxRT, cardName, cardDesc, discardLabel, levelLabel,
           iconList, targetObj)
};
