// Numbers that pop up over a unit: damage (white; blocked damage in a pale blue; a critical hit in its own
// larger group), heals in green, armour gains in cyan, and the word "Dodge". Each lives 1.5 seconds, rises
// with its pop-up animation and follows its unit sideways; numbers that come together over one unit stand one
// above another. Also the running total of the current cast.
#pragma once

#include "platform/async/Routine.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "views/widgets/NumberTextAnimation.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Label;
}
class QvDamageData;

// A number label that shows its value at once (the pop-up does the moving).
class DamageTextAnimate : public NumberTextAnimation {
 public:
  void SetNum(float val, std::string format = "0", float animTime = -1, float vOffset = 0) override;
  std::vector<float> animateCurve{0, 1};
  DESCRIBE(DamageTextAnimate, NumberTextAnimation, animateCurve)

 protected:
  engine::Routine Animate(std::string format, float animTime, float vOffset) override;
  std::string AnimateStringHandle(const std::string& text, float t, float offset) const;
};

class HpVarietyText : public engine::Component {
 public:
  static inline const engine::Color DamageColor{1, 1, 1, 1};
  static inline const engine::Color ReceivesColor{0.455f, 0.773f, 0.839f, 1};
  static inline const engine::Color HealColor{0, 1, 0, 1};
  static inline const engine::Color ArmorColor{0, 192.0f / 255, 1, 1};
  static inline const engine::Color DodgeColor{254.0f / 255, 174.0f / 255, 0, 1};
  static constexpr float kLifetime = 1.5f;
  static inline std::string templateAddress = "battle/HpVarietyText";

  static HpVarietyText* CreateText(engine::Node* target, float size, float voffset);
  static HpVarietyText* CreateDamageText(const QvDamageData& damageData, float dmgValue, float size, float vOffset);
  static HpVarietyText* CreateDamageText(engine::Node* target, float damage, bool critical, bool isReceives, float size,
                                         float vOffset);
  static HpVarietyText* CreateHealText(engine::Node* target, float heal, float size, float vOffset);
  static HpVarietyText* CreateArmorText(engine::Node* target, float armor, float size, float vOffset,
                                        bool shouldExtraOffset);

  void DamageSetup(int damage, bool critical, bool isReceives, float vOffset);
  void DodgeSetup();
  void HealSetup(float heal, float vOffset);
  void ArmorSetup(float armor, float vOffset);
  void PlayAnimation(float vOffset);
  void FadeText();

  engine::Ref<NumberTextAnimation> valueText;
  engine::Ref<NumberTextAnimation> critValueText;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Node> target;
  engine::Ref<engine::Node> normalDamageObject;
  engine::Ref<engine::Node> receivesTitleObject;
  engine::Ref<engine::Node> critDamageObject;
  engine::Ref<engine::Node> critDamageTitleObject;
  engine::Ref<engine::Node> critDamageValueObject;
  float textValue = 0;

  DESCRIBE(HpVarietyText, engine::Component, valueText, critValueText, animator, normalDamageObject,
           receivesTitleObject, critDamageObject, critDamageTitleObject, critDamageValueObject)

 protected:
  void LateUpdate() override;

 private:
  engine::ui::Label* PlainLabel() const;
  engine::Routine PopUp();
};

// The running total damage of the current cast: opens with "Show" at the first hit, shakes at each next.
class TotalDamageText : public engine::Component {
 public:
  void Clean() { isOpen = false; }
  void Call(float newDamage);

  engine::Ref<engine::Animator> totalDamageTextAnimator;
  engine::Ref<engine::ui::Label> damageText;
  bool isOpen = false;
  // The state it showed last ("Show" or "Shake").
  std::string lastState;

  DESCRIBE(TotalDamageText, engine::Component, totalDamageTextAnimator, damageText)

 private:
  engine::Routine Pulse(bool opening);
  engine::RoutineId _pulse = 0;
};
