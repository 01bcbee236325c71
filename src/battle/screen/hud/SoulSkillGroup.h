// The soul-skill button of a unit card and the rows of soul pips. The button shows how far the unit's soul
// has charged towards its soul skill's cost, orders the cast when it is affordable ("Soul") and shows when a
// cast is queued ("Ready"); a row of pips shows one pip per soul point. The first-generation pips over a
// unit remain for the first-generation over-head bar.
#pragma once

#include <vector>

#include "battle/engine/events/BattleEvents.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/async/Routine.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {
class AudioSource;
class ParticleEmitter;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui
class BattleManager;
class CharacterUnitBase;
class TeamController;

enum class CastSoulSkillItemStatus : int32_t { Inactive = 0, Active = 1, Ready = 2 };
DESCRIBE_ENUM(CastSoulSkillItemStatus, Inactive, Active, Ready)

class CharacterHUD_V2_SoulSkillGroupController : public engine::Component,
                                                 public IBattleStart,
                                                 public ISkillActive,
                                                 public ISkillEnd,
                                                 public ISoulValueChange,
                                                 public ICharacterHPChange,
                                                 public IMoveToNextWave,
                                                 public IEndGame,
                                                 public ICharacterTurnStart,
                                                 public ISoulSkillSelectingTarget,
                                                 public ISoulSkillSelectTargetEnd,
                                                 public ICharacterDeath {
 public:
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;

  void InitGroup(CharacterUnitBase* unit);
  // The player's press, and the automatic mode's.
  void OnBtnCastSoulSkillClick();
  void SwitchToInactive(float toValue);
  void SwitchToActive();
  void SwitchToReady();
  void RenewSoulSkillBar();
  void RenewSoulSkillBar(float toValue);

  void OnBattleStart() override {}
  void OnSkillActive(QvActiveSkill* skill, UnitList& targets) override;
  void OnSkillEnd(QvActiveSkill*, UnitList&) override {}
  void OnSoulValueChange(CharacterUnitBase* unit) override;
  void OnCharacterHPChange(CharacterUnitBase*) override {}
  void OnMoveToNextWave() override;
  void OnEndGame() override;
  void OnCharacterTurnStart(CharacterUnitBase* character) override;
  void OnSoulSkillSelectingTarget(CharacterUnitBase* owner) override;
  void OnSoulSkillSelectTargetEnd(CharacterUnitBase* owner) override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;

  engine::Ref<engine::ui::Button> btnCastSoulSkillItem;
  engine::Ref<engine::Node> goSoulSkillInactive;
  engine::Ref<engine::ui::Image> imgSoulValue;
  engine::Ref<engine::ui::Image> imgSoulValueMask;
  engine::Ref<engine::Node> goSoulSkillReady;
  engine::Ref<engine::ui::Image> imgSoulSkillReady;
  engine::Ref<engine::ParticleEmitter> psSoulSkillReady;
  engine::Ref<engine::ui::Label> txtSoul;
  engine::Ref<engine::ui::Label> txtSoulSkillCost;
  CastSoulSkillItemStatus status = CastSoulSkillItemStatus::Inactive;
  bool block = false;
  bool isDead = false;
  // Pictures by force colour: castable button, charging gauge ("_Soul") and queued button ("Q").
  std::string sSoulBtnBlue, sSoulBtnGreen, sSoulBtnPurple, sSoulBtnRed, sSoulBtnYellow;
  std::string sSoulBtnBlue_Soul, sSoulBtnGreen_Soul, sSoulBtnPurple_Soul, sSoulBtnRed_Soul, sSoulBtnYellow_Soul;
  std::string sSoulBtnQBlue, sSoulBtnQGreen, sSoulBtnQPurple, sSoulBtnQRed, sSoulBtnQYellow;
  std::string sSoulBtnInactive;
  engine::Color cBlue = engine::Color::Hex(0x75E3FF);
  engine::Color cGreen = engine::Color::Hex(0x93F363);
  engine::Color cPurple = engine::Color::Hex(0xE6AEF4);
  engine::Color cRed = engine::Color::Hex(0xFFD9CA);
  engine::Color cYellow = engine::Color::Hex(0xFDF580);
  // The state words, by term.
  std::string sSoul = "BattleScreen/Soul_Text";
  std::string sQueue = "BattleScreen/Ready_Text";
  engine::Ease ease = engine::Ease::OutCubic;
  float duration = 0.5f;
  // The press's sound (a sound address; none plays when empty), played as an effect of the sound manager.
  std::string clickSoulSound;
  engine::Ref<BattleManager> battleManager;
  engine::Ref<TeamController> teamController;
  engine::Ref<CharacterUnitBase> charUnit;

  DESCRIBE(CharacterHUD_V2_SoulSkillGroupController, engine::Component, btnCastSoulSkillItem, goSoulSkillInactive,
           imgSoulValue, imgSoulValueMask, goSoulSkillReady, imgSoulSkillReady, psSoulSkillReady, txtSoul,
           txtSoulSkillCost, sSoulBtnBlue, sSoulBtnGreen, sSoulBtnPurple, sSoulBtnRed, sSoulBtnYellow,
           sSoulBtnBlue_Soul, sSoulBtnGreen_Soul, sSoulBtnPurple_Soul, sSoulBtnRed_Soul, sSoulBtnYellow_Soul,
           sSoulBtnQBlue, sSoulBtnQGreen, sSoulBtnQPurple, sSoulBtnQRed, sSoulBtnQYellow, sSoulBtnInactive, cBlue,
           cGreen, cPurple, cRed, cYellow, sSoul, sQueue, duration, clickSoulSound)

 protected:
  void OnDestroy() override;

 private:
  // The state the unit's soul and queue call for.
  void ChooseState();
  ForceColor UnitColor() const;
  engine::Color ColorOf(ForceColor color) const;
  const std::string& ButtonSprite(ForceColor color) const;
  const std::string& GaugeSprite(ForceColor color) const;
  const std::string& QueuedSprite(ForceColor color) const;
  void SetInteractable(bool interactable);
  void SetSprite(engine::ui::Image* image, const std::string& address);
  engine::TweenHandle _fillTween;
};

// One soul pip.
class CharacterHUD_V2_ExternalSoulSkillValueItemController : public engine::Component {
 public:
  void UpdateItem(bool isActive);
  engine::Ref<engine::ui::Image> imgSoulSkillValueItem;
  engine::Color cActive = engine::Color::Hex(0x5AA3F0);
  engine::Color cInactive = engine::Color::Hex(0x234059);
  DESCRIBE(CharacterHUD_V2_ExternalSoulSkillValueItemController, engine::Component, imgSoulSkillValueItem, cActive,
           cInactive)
};

// A row of pips, one per soul point of the unit.
class CharacterHUD_V2_ExternalSoulSkillBarController : public engine::Component,
                                                       public ISkillActive,
                                                       public ICharacterDeath {
 public:
  void InitGroup(CharacterUnitBase* unit);
  void OnSoulValueChange();
  void OnSoulValueChange(int toValue);
  void OnSkillActive(QvActiveSkill* skill, UnitList& targets) override;
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* atkUnit) override;
  void UnregisterEvent();
  // Takes the pips of an earlier unit away (the boss bar of a later wave).
  void ClearItems();

  engine::Ref<engine::Node> soulSkillValueHolder;
  engine::Ref<CharacterUnitBase> characterUnitBase;
  std::vector<engine::Ref<CharacterHUD_V2_ExternalSoulSkillValueItemController>> controllers;
  bool isDead = false;
  std::string soulSkillValueItemTemplate = "battle/SoulPip";

  DESCRIBE(CharacterHUD_V2_ExternalSoulSkillBarController, engine::Component, soulSkillValueHolder,
           soulSkillValueItemTemplate)

 protected:
  void OnDestroy() override { UnregisterEvent(); }
};

// First-generation pips over a unit: three at most, in one colour that tells whether the soul skill can be
// cast.
class CharacerUnitSoulBar : public engine::Component {
 public:
  void Setup(CharacterUnitBase* owner);
  void InitSoulImage();
  void RenewActiveUI(int n);
  void RenewActiveUI() { RenewActiveUI(curVal); }
  void ShowConsumePreview();
  void CancelConsumePreview() { showConsumePrev = false; }

  std::string activeImageTemple = "battle/SoulPip";
  engine::Ref<engine::Node> Mask;
  engine::Ref<CharacterUnitBase> _owner;
  int maxVal = 3;
  int curVal = 0;
  std::vector<engine::Ref<engine::ui::Image>> rageImages;
  engine::Color normalColor = engine::Color::Hex(0x5AA3F0);
  engine::Color activeColor = engine::Color::Hex(0xFFB547);
  engine::Color preActiveColor = engine::Color::Hex(0x9AA7BD);
  std::vector<float> ConsumePrevAnimaCurve{1, 0.3f, 1};
  bool showConsumePrev = false;

  DESCRIBE(CharacerUnitSoulBar, engine::Component, activeImageTemple, Mask, normalColor, activeColor, preActiveColor,
           ConsumePrevAnimaCurve)

 private:
  engine::Routine ConsumePreview();
  float CurveAt(float t) const;
};
