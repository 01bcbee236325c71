// A unit's death, delayed death and revival, and the after-skill reset of its animation.
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/field/BattleFieldMarkers.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/SpineAnimEvents.h"
#include "battle/engine/units/SplitText.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"

namespace {
// A key's value part read whole as a number (spaces around it allowed); a part with anything else in it
// cannot be read and throws.
int ReadInt(const std::string& text) {
  size_t used = 0;
  const int value = std::stoi(text, &used);
  if (text.find_first_not_of(" \t", used) != std::string::npos)
    throw std::invalid_argument("not a whole number: " + text);
  return value;
}
float ReadFloat(const std::string& text) {
  size_t used = 0;
  const float value = std::stof(text, &used);
  if (text.find_first_not_of(" \t", used) != std::string::npos) throw std::invalid_argument("not a number: " + text);
  return value;
}
}  // namespace

// A unit at 0 HP after the before-death listeners dies, once, whoever hit it: a tick from a caster who
// has died since still kills.
void CharacterUnitBase::CheckDead(CharacterUnitBase* attacker) {
  if (_deathHandled || _currentHP > 0) return;
  if (GameEventSystem* events = bus()) events->BeforeCharacterDie(this, attacker);
  if (_currentHP <= 0) Dead(attacker, false, true);
}

void CharacterUnitBase::Dead(CharacterUnitBase* attacker, bool forceDead, bool) {
  if (_deathHandled || IsDestroyRequested()) return;
  BattleManager* director = gameSystem();
  CharacterEventManager* queue = director ? director->charEventManager.Get() : nullptr;
  if (_dieDelay && !forceDead && queue && queue->HasEvent(false)) return;
  _deathHandled = true;
  _dieDelay = false;
  _currentHP = 0;
  RemoveAllStatus();
  PlayCommonVfx(CommonVFX::Retreat);
  if (engine::ui::Canvas* canvas = HUDCanvas.Get()) canvas->node().SetActive(false);
  if (GameEventSystem* events = bus()) events->OnCharacterDeath(this, attacker);
  if (director) director->OnCharacterUnitDie(this);
  if (queue) queue->RemoveEvent(this);
  if (director) director->RemoveCharacterOrder(this);
  OnCharcterDeadAction.Raise();
  auto unregister = [](const engine::Ref<QvPassiveSkill>& skill) {
    if (QvPassiveSkill* passive = skill.Get()) passive->Unregister();
  };
  for (auto& [slot, skill] : passiveSkills) unregister(skill);
  for (auto& [id, skill] : activatedPotentialSkills) unregister(skill);
  for (auto& [id, skill] : deactivatedPotentialSkills) unregister(skill);
  for (auto& [id, skill] : lockedPotentialSkills) unregister(skill);
  unregister(mythosSkills);
  // The figure stands where the unit does again, at its own pace.
  if (engine::SkeletonAnimation* skeleton = charSpine.Get()) {
    skeleton->node().localPosition = engine::Vector3(0, 0, 0);
    skeleton->timeScale = 1;
  }
  if (CharacterActionOrder* order = charActionOrder.Get()) order->node().SetActive(false);
  // The figure fades after 0.4 s of real time and the object goes with it, 0.9 s after the death.
  engine::Scheduler::Main().Delay(
      this, 0.4,
      [this] {
        if (!IsDead()) return;  // reborn meanwhile: it stays
        SetCharSpineAlpha(false, 0, 0.5f, -1, [this] {
          if (engine::Node* node = GetNode()) node->Destroy();
        });
      },
      true);
}

CharacterUnitBase* CharacterUnitBase::Reborn(float hp) {
  if (_currentHP > 0 || _dieDelay || IsDestroyRequested()) return this;
  _dieDelay = false;
  _deathHandled = false;
  HPChange(hp == -1 ? GetHpMax() : hp);
  HpUIUpdate(true);
  PlayIdleAnimation(0);
  ShowSpine();
  // A unit reborn while it fades out stands again at once, and its object is not taken away.
  if (_spineFade) _spineFade->Kill();
  curColor.a = 1;
  spineAlpha = 1;
  return this;
}

void CharacterUnitBase::HandleAnimationEvent(const std::string& name, int, float floatValue,
                                             const std::string& stringValue) {
  QvActiveSkill* skill = curActiveSkill.Get();
  if (!skill) {
    engine::Log::Debug("animation event without a current skill: " + name, Path());
    StartRoutine(ResetAfterSkill());
    return;
  }
  struct AfterOwnHandling {
    CharacterUnitBase* unit;
    const std::string& name;
    ~AfterOwnHandling() { unit->OnAnimationEvent.Raise(name); }
  } after{this, name};
  GameEventSystem* events = bus();
  namespace Anim = SpineAnimEvent;
  if (name == Anim::ShowDamage) {
    if (events) events->OnShowDamageText(this, skill);
  } else if (name == Anim::Hurt || name == Anim::Defend) {
    skill->TextDisplay(showFloatingTextCount);
  } else if (name == Anim::PlayHitVFX) {
    skill->PlayHitVFX();
    if (events) events->OnPlayHitVFX(this, skill);
  } else if (name == Anim::PlayCastVFX || name == Anim::PlayCastSpineVFX) {
    skill->PlayCastVFX();
  } else if (name == Anim::SwapPos) {
    skill->AnimationAction();
  } else if (name == Anim::JumpStart) {
    JumpAction(floatValue);
  } else if (name == Anim::EndAnim) {
    StartRoutine(ResetAfterSkill());
  } else if (name == Anim::CameraDefault) {
    if (BattleManager* director = gameSystem()) {
      if (BattleCameraControl* camera = director->battleCamCtrl()) camera->ReleaseTargets();
    }
    skill->OnDefaultCamera();
  } else if (name == Anim::DimBlack) {
    if (BattleManager* director = gameSystem()) {
      UnitList lit{skill->ownerRef()};
      lit.insert(lit.end(), skill->targetList->begin(), skill->targetList->end());
      director->RenewActiveCharacter(&lit, true, 0.13f);
    }
  } else if (name == Anim::DimNormal) {
    ResumeCharacterAndBgColor();
  } else if (name == Anim::CameraShake) {
    const std::vector<std::string> parts = SplitAt(stringValue, ',');
    if (parts.size() < 2) return;
    try {
      const int level = ReadInt(parts[0]);
      const float duration = ReadFloat(parts[1]);
      if (BattleManager* director = gameSystem()) director->CameraShake(static_cast<float>(level), duration);
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("camera shake value unreadable: ") + error.what(), Path());
    }
  } else if (name == Anim::CameraZoomTargetChar || name == Anim::CameraPanTargetChar) {
    CameraEvent(*skill, name == Anim::CameraZoomTargetChar, stringValue);
  }
}

// A skill's zoom or pan key: "to,level,seconds", where "to" is "center" (the caster and targets), "target"
// or anything else (the caster). A value that is not three parts, or that cannot be read, moves the camera
// the default way; the three parts are still read after a short value, as the keys have always done.
void CharacterUnitBase::CameraEvent(QvActiveSkill& skill, bool zoom, const std::string& value) {
  BattleManager* director = gameSystem();
  BattleCameraControl* camera = director ? director->battleCamCtrl() : nullptr;
  const UnitList targets = *skill.targetList;
  auto moveByDefault = [&] {
    if (!camera) return;
    if (zoom) {
      camera->ZoomV2(this, targets, CameraPanTo::Caster, CameraZoomLevel::Mid, 0.5f);
    } else {
      camera->PanV2(this, targets, CameraPanTo::Caster, CameraPanLevel::Low, 0.5f, false);
    }
  };
  const std::vector<std::string> parts = SplitAt(value, ',');
  if (parts.size() != 3) {
    engine::Log::Error(
        engine::Format(zoom ? "{0} CameraZoomTargetChar num of parameters seems not correct, use default value"
                            : "{0} CameraPanTargetChar num of parameters seems not correct, use default value",
                       skill.Path()),
        Path());
    moveByDefault();
  }
  try {
    if (parts.size() < 3) throw std::out_of_range("missing parameters");
    const CameraPanTo panTo = parts[0] == "center"   ? CameraPanTo::Relative
                              : parts[0] == "target" ? CameraPanTo::Targets
                                                     : CameraPanTo::Caster;
    const float duration = ReadFloat(parts[2]);
    if (zoom) {
      const auto level = DescribeEnum(static_cast<CameraZoomLevel*>(nullptr)).Parse(parts[1]);
      if (!level) throw std::invalid_argument("no zoom level " + parts[1]);
      if (camera) camera->ZoomV2(this, targets, panTo, static_cast<CameraZoomLevel>(*level), duration);
      return;
    }
    const auto level = DescribeEnum(static_cast<CameraPanLevel*>(nullptr)).Parse(parts[1]);
    if (!level) throw std::invalid_argument("no pan level " + parts[1]);
    bool sideHeight = false;
    if (panTo == CameraPanTo::Targets && targets.size() > 1 &&
        skill.targetSelection != BattleViewEnum::TargetSelection::Single) {
      // Targets of one side are framed at that side's height; targets on both sides are not.
      const CharacterUnitBase* first = targets.front().Get();
      sideHeight = std::all_of(targets.begin(), targets.end(), [first](const engine::Ref<CharacterUnitBase>& unit) {
        return unit && first && unit->team() == first->team();
      });
    }
    if (camera) camera->PanV2(this, targets, panTo, static_cast<CameraPanLevel>(*level), duration, sideHeight);
  } catch (const std::exception& error) {
    engine::Log::Error(
        engine::Format(zoom ? "{0} CameraZoomTargetChar error : {1}" : "{0} CameraPanTargetChar error : {1}",
                       skill.Path(), error.what()),
        Path());
    moveByDefault();
  }
}

void CharacterUnitBase::ResumeCharacterAndBgColor() {
  if (BattleManager* director = gameSystem()) director->RenewActiveCharacter(nullptr, true, 0.5f);
  ResetSortLayer(true);
}

engine::Routine CharacterUnitBase::ResetAfterSkill() {
  PlayIdleAnimation(0);
  if (BattleManager* director = gameSystem()) director->ReleasCamera();
  ResetSortLayer(false);
  if (QvActiveSkill* skill = curActiveSkill.Get()) {
    engine::Pin<QvActiveSkill> keep(skill);
    co_await skill->SkillEnd(0.1f);
  }
}

// A melee attack's first jump key goes to its first target, the next one back; every jump key toggles.
void CharacterUnitBase::JumpAction(float jumpDuration) {
  auto* attack = dynamic_cast<QvAttackSkill*>(curActiveSkill.Get());
  BattleManager* director = gameSystem();
  using AttackType = BattleViewEnum::AttackType;
  if (attack && director &&
      (attack->atkType == AttackType::Close || attack->atkType == AttackType::CloseAOE ||
       attack->atkType == AttackType::CloseInTarget)) {
    if (_isJumped) {
      director->StartRoutine(director->BackToOriPos(this, jumpDuration));
    } else {
      CharacterUnitBase* target = attack->targetList->empty() ? nullptr : attack->targetList->front().Get();
      director->StartRoutine(director->MoveCharToAtkPos(this, target, jumpDuration, attack->atkType));
    }
  }
  _isJumped = !_isJumped;
}
