// The unit's named animations with their reaction and effect-group variants.
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/UnitFigure.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace {
// Groups outside B to E give an empty suffix, so the name they are added to stays unchanged.
const char* GroupLetter(BattleViewEnum::VfxGroup group) {
  switch (group) {
    case BattleViewEnum::VfxGroup::B:
      return "B";
    case BattleViewEnum::VfxGroup::C:
      return "C";
    case BattleViewEnum::VfxGroup::D:
      return "D";
    case BattleViewEnum::VfxGroup::E:
      return "E";
    default:
      return "";
  }
}
}  // namespace

// Tries the group's letter first and then each lower one down to B. For group D and base "idleC"
// it looks for "idleCD", "idleCC" and "idleCB", then falls back to "idleC". The fallback is not
// checked, so callers must test it or be ready for SetAnimation to fail. The countdown relies on B
// to E having consecutive, rising values.
std::string CharacterUnitBase::GetAnimationNameByVfxGroup(BattleViewEnum::VfxGroup group,
                                                          const std::string& animNameBase) const {
  const UnitFigure* figure = GetComponent<UnitFigure>();
  for (int g = static_cast<int>(group); g >= static_cast<int>(BattleViewEnum::VfxGroup::B); --g) {
    const std::string name = animNameBase + GroupLetter(static_cast<BattleViewEnum::VfxGroup>(g));
    if (figure && figure->HasAnimation(name)) return name;
    engine::Log::Debug("no animation " + name, Path());
  }
  return animNameBase;
}

bool CharacterUnitBase::PlaySkillAnimation(const std::string& name) {
  UnitFigure* figure = GetComponent<UnitFigure>();
  engine::Log::Debug("skill animation " + name, Path());
  if (!figure || !figure->HasAnimation(name)) {
    engine::Log::Error("no skill animation " + name, Path());
    return false;
  }
  // Counts the clip's damage events up front, so a clip with two "event_Damage" keys gives 2.
  showFloatingTextCount = figure->CountEvents(name, "event_Damage");
  _currentSkillAnimation = name;
  figure->SetAnimation(name, false);
  OnPlayAnimation.Raise(name, false);
  return true;
}

void CharacterUnitBase::PlayIdleAnimation(float delayTime) {
  UnitFigure* figure = GetComponent<UnitFigure>();
  if (!figure) return;
  // The reaction letter is part of the base name and the effect-group letter comes after it:
  // reaction B with effect group C asks for "idleBC" first.
  const std::string idle = std::string("idle") + GroupLetter(reactVFXGroup);
  const std::string name = GetAnimationNameByVfxGroup(vfxGroup, idle);
  if (!figure->HasAnimation(name)) return;
  // The followers hear of it when the queued idle starts.
  engine::Ref<CharacterUnitBase> self(this);
  // The notice may run long after this call, so it holds a Ref and checks it instead of keeping a
  // raw pointer to the unit. On a KeyedFigure with nothing playing, it runs at once, inside this
  // call.
  figure->QueueAnimation(name, true, delayTime, [self, idle](const std::string& started) {
    CharacterUnitBase* unit = self.Get();
    // The started name may carry a group letter, so it is matched by containing the base: "idleBC"
    // contains "idleB".
    if (unit && started.find(idle) != std::string::npos) unit->OnPlayAnimation.Raise(started, true);
  });
}

void CharacterUnitBase::PlayIdleAnimationByForce() {
  UnitFigure* figure = GetComponent<UnitFigure>();
  if (!figure) return;
  const std::string name = GetAnimationNameByVfxGroup(vfxGroup, std::string("idle") + GroupLetter(reactVFXGroup));
  // A missing idle is only logged here. KeyedFigure's SetAnimation then throws, and the followers
  // are not told.
  if (!figure->HasAnimation(name)) engine::Log::Debug("no idle animation " + name, Path());
  figure->SetAnimation(name, true);
  OnPlayAnimation.Raise(name, true);
}

// Like the idle, the followers hear of it when it starts, with the loop flag set.
void CharacterUnitBase::PlayAnimation(const std::string& name) {
  UnitFigure* figure = GetComponent<UnitFigure>();
  if (!figure || !figure->HasAnimation(name)) return;
  engine::Ref<CharacterUnitBase> self(this);
  figure->QueueAnimation(name, false, 0, [self, name](const std::string& started) {
    CharacterUnitBase* unit = self.Get();
    if (unit && started.find(name) != std::string::npos) unit->OnPlayAnimation.Raise(started, true);
  });
}

bool CharacterUnitBase::SetCharacterAnimation(const std::string& name, bool isLoop, float) {
  UnitFigure* figure = GetComponent<UnitFigure>();
  // Checking first turns a missing animation into a false result instead of an exception from the
  // figure. The unnamed float is ignored.
  if (!figure || !figure->HasAnimation(name)) return false;
  figure->SetAnimation(name, isLoop);
  OnPlayAnimation.Raise(name, isLoop);
  return true;
}

bool CharacterUnitBase::AddCharacterAnimation(const std::string& name, bool isLoop, float, float delay) {
  UnitFigure* figure = GetComponent<UnitFigure>();
  if (!figure || !figure->HasAnimation(name)) return false;
  // Nothing is raised to the followers here, because the animation is only queued.
  figure->AddAnimation(name, isLoop, delay);
  return true;
}

void CharacterUnitBase::PlayHurtAnimation() {
  UnitFigure* figure = GetComponent<UnitFigure>();
  if (!figure) return;
  const std::string name = GetAnimationNameByVfxGroup(vfxGroup, std::string("hurt") + GroupLetter(reactVFXGroup));
  try {
    figure->SetAnimation(name, false);
  } catch (const std::exception& error) {
    engine::Log::Debug(std::string("no hurt animation: ") + error.what(), Path());
    // The exception goes on to the caller, so neither the event nor the idle below follows a
    // failed hurt.
    throw;
  }
  OnPlayAnimation.Raise(name, false);
  // With a KeyedFigure, a defendDuration above 0 starts the idle that long after the hurt began,
  // even if the hurt clip is longer; 0 waits for the clip to end.
  PlayIdleAnimation(defendDuration);
}

void CharacterUnitBase::PlayDefendAnimation() {
  UnitFigure* figure = GetComponent<UnitFigure>();
  if (!figure) return;
  try {
    const std::string name = GetAnimationNameByVfxGroup(vfxGroup, std::string("defend") + GroupLetter(reactVFXGroup));
    figure->SetAnimation(name, false);
    OnPlayAnimation.Raise(name, false);
    PlayIdleAnimation(defendDuration);
  } catch (const std::exception& error) {
    engine::Log::Debug(std::string("no defend animation: ") + error.what(), Path());
    // A figure without a defend animation plays its hurt instead. If that is missing too, the
    // exception from PlayHurtAnimation leaves this method.
    PlayHurtAnimation();
  }
}

engine::Node* CharacterUnitBase::CenterPoint() const {
  if (engine::Node* center = centerPoint.Get()) return center;
  return GetNode();
}
