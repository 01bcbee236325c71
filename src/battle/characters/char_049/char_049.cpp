/*
 * Keeps an animated companion in step with its owner. The passive spawns the effect and, once its
 * node is there, links the dog component to the owner's animation callback. From then on the dog
 * follows without the passive, until Unregister dismisses it.
 */
#include "battle/characters/char_049/char_049.h"

#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "platform/scene/Node.h"

void char_049_dog::VFXSetup(CharacterUnitBase* charUnit) {
  owner = charUnit;
  if (!charUnit) return;
  charUnit->OnPlayAnimation.Add(this, [this](std::string name, bool loop) { PlayAnimation(name, loop); });
}

void char_049_dog::PlayAnimation(const std::string& animeName, bool isLoop) {
  engine::SkeletonAnimation* figure = skl_anime.Get();
  const std::string name = "dog_" + animeName;
  // An owner's "idle" becomes "dog_idle". If the skeleton has no such animation, the dog goes on
  // with the one it is playing.
  if (figure && figure->HasAnimation(name)) figure->SetAnimation(name, isLoop);
}

void char_049_dog::Dismiss() {
  // The callback captured this dog, so it is taken off the owner before the node is switched off.
  if (CharacterUnitBase* unit = owner.Get()) unit->OnPlayAnimation.RemoveOwner(this);
  GetNode()->SetActive(false);
}

void char_049_corePassive::InitDog() {
  QvSkillVfxContent* vfx = dogVfx.Get();
  if (!vfx) return;
  // The node may arrive after this method has returned, so the callback holds a reference and
  // checks passive, owner and node again before using them.
  engine::Ref<char_049_corePassive> self(this);
  kit::SpawnSkillEffect(*this, vfx->vfxName, vfx->isParent, owner()->GetNode(), [self](engine::Node* made) {
    char_049_corePassive* passive = self.Get();
    CharacterUnitBase* unit = passive ? passive->owner() : nullptr;
    if (!made || !unit) return;
    passive->dog = made->GetComponent<char_049_dog>();
    char_049_dog* dog = passive->dog.Get();
    if (!dog) return;
    // A dog that arrives after its owner fell leaves at once.
    if (unit->IsDead()) {
      dog->Dismiss();
      return;
    }
    dog->VFXSetup(unit);
    if (auto* control = made->GetComponent<VFXControl>()) control->SetVFXLayer(UnitLayerName(unit), unit->SortOrder());
  });
}

void char_049_corePassive::Unregister() {
  KitPassive::Unregister();
  // There may be no dog yet if the spawn is still under way; the callback in InitDog then sees the
  // dead owner and dismisses it.
  if (char_049_dog* spawned = dog.Get()) spawned->Dismiss();
}

DEFINE_DESCRIPTION(char_049_dog)
DEFINE_DESCRIPTION(char_049_corePassive)
