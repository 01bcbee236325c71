// Character 049 fights beside a dog: an effect object, not a unit, spawned at the owner when the kit is
// set up, drawn on the owner's layer, repeating every animation the owner plays with its "dog_" variant
// until the owner dies.
#pragma once

#include <string>

#include "battle/characters/common/Kit.h"
#include "platform/skeleton/SkeletonAnimation.h"

// The dog: it plays "dog_" + each animation its owner plays.
class char_049_dog : public engine::Component {
 public:
  void VFXSetup(CharacterUnitBase* charUnit);
  void PlayAnimation(const std::string& animeName, bool isLoop);
  void Dismiss();

  engine::Ref<CharacterUnitBase> owner;
  engine::Ref<engine::SkeletonAnimation> skl_anime;

  DESCRIBE(char_049_dog, engine::Component, skl_anime)
};

// Spawns the dog at set-up and dismisses it at the owner's death.
class char_049_corePassive : public KitPassive {
 public:
  void Unregister() override;
  void InitDog();

  engine::Ref<QvSkillVfxContent> dogVfx;
  engine::Ref<char_049_dog> dog;

 protected:
  void DriveSiblings() override { InitDog(); }

  DESCRIBE(char_049_corePassive, KitPassive, dogVfx)
};
