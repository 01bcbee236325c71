// Small battle widgets that show statuses and skill details: the status icon of a unit's status row and the
// row itself, which pages through the statuses when there are more than places; the status line of the
// detail panel; the rows of coloured cells; and the skill description box.
#pragma once

#include <string>
#include <vector>

#include <functional>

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

// A unit's row of status icons, one place per status of the unit in the order they came (a shield takes a
// place and shows nothing). With more statuses than places it pages: the row fades in, a page shows for three
// seconds, fades out, the next page fades in half a second later; past the last status it starts again at
// the first. A row that is not shown ignores changes.
class CharacterStatusHandle : public engine::Component {
 public:
  void CharacterStatusHandleSetup(CharacterUnitBase* unit);
  // The unit's statuses changed (its `StatusRefresh`).
  void OnCharacterStatusChange();
  void RefreahImage();

  std::vector<engine::Ref<StatusIcon>> statusIconList;
  engine::Ref<CharacterUnitBase> charUnit;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  bool isFading = false;
  // Index in the unit's status list of the first status of the page shown.
  int curShowIndex = 0;
  int charStatusCount = 0;
  // The paging routine, 0 while none runs.
  engine::RoutineId enumerator = 0;

  DESCRIBE(CharacterStatusHandle, engine::Component, statusIconList)

 protected:
  void OnDestroy() override;

 private:
  // The row has faded in: the pages start turning.
  void FadeInComplete();
  // A page has faded out: the next one is filled, and after a pause it fades in.
  void FadeOutComplete();
  engine::Routine Paging();
  void FadeTo(float alpha, std::function<void()> done);
  engine::TweenHandle _fade;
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
