// The widgets of an earlier battle layout that stay in the game but that no battle step drives: a skill
// button with a cooldown, a bar of turn icons along two paths, a panel of the acting unit's controls, a turn
// icon that scrubs its animation by progress, a list of unit buttons, and the first card-based soul button.
// Development layouts and their tests set them up by hand.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "legacy/model/CardData.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui
class BattleManager;
class CharacterUnit;
class CharacterUnitBase;
class SimplePath;
class TeamController;

class ActiveSkillButton : public engine::Component {
 public:
  void Setup(CharacterUnit*) {}
  void CdTextUpdate() {}
  void OnClick() {}

  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Label> cdText;
  engine::Ref<CharacterUnit> _charUnit;

  DESCRIBE(ActiveSkillButton, engine::Component, button, cdText)

 protected:
  void Awake() override;
};

class AttackTimeBarIcon : public engine::Component {
 public:
  void Setup(CharacterUnitBase* unit, bool playerTeam);
  engine::Ref<CharacterUnitBase> charUnit;
  engine::Ref<engine::ui::Image> face;
  bool isPlayerTeam = false;
  DESCRIBE(AttackTimeBarIcon, engine::Component, face)
};

class AttackTimeBar : public engine::Component {
 public:
  void Setup(BattleManager* manager);
  void AddIcon(CharacterUnitBase* unit, bool playerTeam);
  void DisableIcon(CharacterUnitBase* unit);
  void EnableIcon(CharacterUnitBase* unit);
  void UpdateTime();
  AttackTimeBarIcon* IconOf(const CharacterUnitBase* unit) const;

  engine::Ref<BattleManager> gameSystem;
  engine::Ref<SimplePath> playerPath;
  engine::Ref<SimplePath> enemyPath;
  std::string playerIconTemplate;
  std::string enemyIconTemplate;
  std::vector<std::pair<engine::Ref<CharacterUnitBase>, engine::Ref<AttackTimeBarIcon>>> iconDict;
  std::vector<engine::Ref<CharacterUnitBase>> disableList;

  DESCRIBE(AttackTimeBar, engine::Component, playerPath, enemyPath, playerIconTemplate, enemyIconTemplate)

 private:
  engine::Vector3 StartOf(bool playerTeam) const;
};

class CharacterControlPanel : public engine::Component {
 public:
  void Setup(CharacterUnit* unit, BattleManager* manager);
  void FaceColorUpdate();
  void RightUpperButtonSwitch(bool rerollButtonIn);
  void RerollButton_OnClick();
  void CheckTutorialStep() {}

  engine::Ref<BattleManager> gameSystem;
  engine::Ref<CharacterUnit> charUnit;
  engine::Ref<TeamController> team;
  engine::Ref<engine::ui::Image> face;
  engine::Ref<engine::ui::Button> autoModeButton;
  engine::Ref<engine::ui::Button> rerollButton;
  engine::Ref<engine::ui::Button> endTurnButton;
  engine::Ref<engine::ui::Label> rerollText;
  engine::Ref<engine::ui::Label> speedUpText;
  std::vector<engine::Ref<engine::Component>> soulSkillButtons;
  std::vector<engine::Ref<ActiveSkillButton>> activeSkillButtons;
  std::vector<engine::Ref<CharacterUnitBase>> targetCharUnit;

  DESCRIBE(CharacterControlPanel, engine::Component, face, autoModeButton, rerollButton, endTurnButton, rerollText,
           speedUpText)
};

class CharacterTurnIcon : public engine::Component {
 public:
  void Setup(CharacterUnitBase* unit);
  void SetFaceColor(engine::Color color, bool animate);
  void SetProgress(float progress, float speed, std::function<void()> onComplete, bool animate, float animateDelay);
  void IconExit(float speed);
  float Progress() const { return _progress; }

  engine::Ref<CharacterUnitBase> charUnit;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::Image> face;

  DESCRIBE(CharacterTurnIcon, engine::Component, animator, canvasGroup, face)

 private:
  float _progress = 0;
  engine::TweenHandle tweener;
};

class UnitListGroup : public engine::Component {
 public:
  void Setup(const std::vector<CharacterUnitBase*>& units);

  engine::Ref<engine::Node> container;
  std::string unitBtnTemplate;
  std::vector<std::pair<engine::Ref<CharacterUnitBase>, engine::Ref<engine::ui::Button>>> buttonDict;

  DESCRIBE(UnitListGroup, engine::Component, container, unitBtnTemplate)
};

// The first soul button: a card's picture that orders nothing when pressed.
class SoulSkillButton : public engine::Component {
 public:
  void Setup(TeamController* team, const legacy::GameCardData* soulCard);
  void OnClick() {}

  engine::Ref<engine::ui::Button> button;
  engine::Ref<TeamController> _team;
  // The card shown (a copy of the one given).
  std::optional<legacy::GameCardData> _soulCard;

  DESCRIBE(SoulSkillButton, engine::Component, button)

 protected:
  void Awake() override;
};
