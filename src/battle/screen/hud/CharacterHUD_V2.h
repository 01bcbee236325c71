// The heads-up card of one player unit: its portrait, the HP bar with a trail and a number, the armour and
// rage bars, the soul-skill button and pips, the break display and the status row. The card follows its
// unit through the unit's update callbacks and the battle bus, and fades out while a cut-in plays. The bar
// group is used on its own too, by the units' small over-head displays and by the boss bar.
#pragma once

#include "battle/engine/events/BattleEvents.h"
#include "platform/async/Task.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui
class QvButton;
class CharacterUnitBase;
class CharacterHUD_V2_SoulSkillGroupController;
class CharacterHUD_V2_ExternalSoulSkillBarController;
class CharacterHUD_V2_TenacityV2GroupController;
class CharacterTenacityControl;
class CharacterStatusHandle;

// The HP bar with its trail, the HP number, the armour and the rage bars of one unit.
class CharacterHUD_V2_BarGroupController : public engine::Component {
 public:
  void InitGroup(CharacterUnitBase* unit);
  void RenewHPBar();
  void RenewArmorBar();
  void RenewRageBar();
  void RenewHPBar(float toValue);
  void RenewArmorBar(float toValue);
  void RenewRageBar(float toValue);
  void HandleCharacterSurrender();
  void UnregisterEvenet();

  engine::Ref<engine::ui::Image> imgArmor;
  engine::Ref<engine::Node> goArmorIcon;
  engine::Ref<engine::ui::Image> imgHPBarPreview;
  engine::Ref<engine::ui::Image> imgHPBar;
  engine::Ref<engine::ui::Label> txtHP;
  engine::Ref<engine::ui::Image> imgRage;
  engine::Ref<CharacterUnitBase> charBase;
  bool isDead = false;
  engine::Ease ease = engine::Ease::OutCubic;
  float duration = 0.5f;
  float curHp = 0;
  engine::Color oriRageColor = engine::Color::White();

  DESCRIBE(CharacterHUD_V2_BarGroupController, engine::Component, imgArmor, goArmorIcon, imgHPBarPreview, imgHPBar,
           txtHP, imgRage, duration)

 protected:
  void OnDestroy() override { UnregisterEvenet(); }

 private:
  void HpBarTo(float target, float toHp);
  void ArmorBarTo(float target);
  void RageBarTo(float target);
  engine::TweenHandle _hpTween, _trailTween, _hpTextTween, _armorTween, _rageTween;
};

// The portrait of the card, and whether the card's unit is the acting one.
class CharacterHUD_V2_CharacterController : public engine::Component,
                                            public ISkillActive,
                                            public ISkillEnd,
                                            public IMoveToNextWave,
                                            public IEndGame,
                                            public ICharacterTurnStart,
                                            public ISoulSkillSelectingTarget,
                                            public ISoulSkillSelectTargetEnd,
                                            public ICharacterDeath {
 public:
  void InitGroup(CharacterUnitBase* unit);
  engine::Task<> SetCharacterSprite();

  void OnSkillActive(QvActiveSkill* skill, UnitList& targets) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  void OnMoveToNextWave() override { isActiveCharacter = false; }
  void OnEndGame() override { isActiveCharacter = false; }
  void OnCharacterTurnStart(CharacterUnitBase* character) override;
  void OnSoulSkillSelectingTarget(CharacterUnitBase* owner) override;
  void OnSoulSkillSelectTargetEnd(CharacterUnitBase*) override {}
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;

  engine::Ref<engine::ui::Image> imgCharacter;
  engine::Color cDead = engine::Color::Hex(0x858585);
  engine::Color cAlive = engine::Color::Hex(0xFFFFFF);
  std::string aActive = "Active";
  std::string aDeactive = "Deactive";
  bool isActiveCharacter = false;
  engine::Ref<CharacterUnitBase> charUnit;
  bool adjustPivot = false;

  DESCRIBE(CharacterHUD_V2_CharacterController, engine::Component, imgCharacter, adjustPivot)

 protected:
  void OnDestroy() override;
};

class CharacterHUD_V2 : public engine::Component, public ICutInPlay, public ICutInEnd, public ICharacterDeath {
 public:
  void OnCutInPlay() override;
  void OnCutInEnd() override;
  void OnCharacterDeath(CharacterUnitBase*, CharacterUnitBase*) override {}
  virtual engine::Task<> InitHUD(CharacterUnitBase* unit);
  virtual void RegisterEvent();
  virtual void UnregisterEvent();
  virtual void InitCharacterTouchSurface();

  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<engine::ui::Image> imgCharacter;
  engine::Ref<QvButton> btnCharacterTouchSurface;
  engine::Ref<CharacterHUD_V2_CharacterController> characterController;
  engine::Ref<CharacterHUD_V2_SoulSkillGroupController> soulSkillGroupController;
  engine::Ref<CharacterHUD_V2_BarGroupController> barGroupController;
  engine::Ref<CharacterHUD_V2_ExternalSoulSkillBarController> externalSoulSkillBarController;
  engine::Ref<CharacterTenacityControl> characterTenacityControl;
  engine::Ref<CharacterStatusHandle> statusHandle;
  engine::Ref<CharacterHUD_V2_TenacityV2GroupController> tenacityV2GroupController;
  bool isDead = false;
  engine::Ease ease = engine::Ease::OutCubic;
  float duration = 0.5f;
  engine::Ref<CharacterUnitBase> charBase;

  DESCRIBE(CharacterHUD_V2, engine::Component, canvasGroup, imgCharacter, btnCharacterTouchSurface, characterController,
           soulSkillGroupController, barGroupController, externalSoulSkillBarController, characterTenacityControl,
           statusHandle, tenacityV2GroupController, duration)

 protected:
  void OnDestroy() override { UnregisterEvent(); }
  void FadeCard(float from, float to);
  engine::TweenHandle _fade;
};
