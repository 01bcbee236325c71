// One block of a skill list: the skill's name, level and description, with the description's numbers filled
// from the skill's values at the shown level and coloured. It can also show the skill's target kind, its soul
// cost and the statuses it adds, and fit the description's height.
#pragma once

#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "screens/character/CP_SkillPage.h"

namespace engine::ui {
class Image;
class Label;
class RectTransform;
class ScrollArea;
}  // namespace engine::ui
class QvAdditionAction;
class QvSkill;

class CharSkillDetailObj : public engine::Component {
 public:
  // The description area does not grow past this height: it scrolls instead.
  static constexpr float kMostDescHeight = 115;

  engine::Ref<engine::ui::Label> skillTitleText, skillDescText, levelLabel, txtTarget, txtCost;
  engine::Ref<engine::ui::RectTransform> descScroll;
  engine::Ref<engine::Node> goCostGroup;
  std::vector<engine::Ref<engine::ui::Image>> statusIconList;
  engine::Ref<engine::ui::ScrollArea> descScrollRect;
  bool isShow = false;
  SkillInfoPanelData _skillInfoPanelData;

  void Setup(QvSkill* skill, int skillLevel);
  void UpdateSkillDesc(const SkillInfoPanelData& data);
  void DisableObj();
  void SkillTargetHandle(QvSkill* skill);
  void SkillCostHandle(QvSkill* skill);
  engine::Task<void> SkillIconListHandle(std::vector<QvAdditionAction*> actions);
  engine::Routine RenewDescScroll();

  DESCRIBE(CharSkillDetailObj, engine::Component, skillTitleText, skillDescText, levelLabel, txtTarget, txtCost,
           descScroll, goCostGroup, statusIconList)
};
