// The atlas shield: while it has stacks its holder takes nothing from rage and soul skills, and each blow
// it absorbs costs one stack at the next hit effect. A shield figure rides on the holder, follows its
// animations, fade and drawing order, and closes with "shield_off" when the last shield goes or the holder
// is about to die. All atlas shields of one holder share one figure.
#pragma once

#include <string>
#include <vector>

#include "battle/skills/statuses/QvStatusBase.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace engine {
class SkeletonAnimation;
namespace ui {
class SortingGroup;
}
}  // namespace engine

class QvAtlasShieldStatus : public QvStatusBase, public IDamageBefore, public IPlayHitVFX {
 public:
  void StatusSetup(const std::any& data) override;
  void SetHolder(CharacterUnitBase* holder, int turn) override;
  void RemoveStatus() override;
  // The figure stands in for the apply effect.
  void PlayApplyVFX() override {}
  void OnDamageBefore(QvDamageData& record) override;
  void OnPlayHitVFX(CharacterUnitBase* caster, QvActiveSkill* skill) override;

  engine::Node* GetAtlasShieldObject() const { return shieldVFX.Get(); }
  // Takes the figure of an atlas shield the holder already shows, else spawns one.
  void SpawnShield();
  void SpawnNewAtlasShield();

  engine::Ref<engine::Node> shieldVFX;
  bool shouldRemoveStackOnPlayHitVFX = false;

  DESCRIBE(QvAtlasShieldStatus, QvStatusBase, shouldRemoveStackOnPlayHitVFX)

 private:
  std::vector<QvAtlasShieldStatus*> HolderShields() const;
};

// The shield figure on its holder.
class AtlasShieldController : public engine::Component, public ICharacterDeathBefore, public ISkillEnd {
 public:
  struct AudioClipAndName {
    std::string clip;
    std::string ClipName;
    DESCRIBE_STRUCT(AudioClipAndName, clip, ClipName)
  };

  void ShieldSetup(CharacterUnitBase* unit);
  void PlayShieldAnimation(const std::string& animeName, bool isLoop);
  void OnOwnerAlphaChange(const engine::Color& colour);
  void OnOwnerChangeLayer(int layer);
  void Dismiss();
  // Closes the figure when `caller` is the holder's last atlas shield.
  void TryRemoveByShieldStatus(QvAtlasShieldStatus* caller);
  void OnCharacterDeathBefore(CharacterUnitBase* unit, CharacterUnitBase* killer) override;
  void OnSkillEnd(QvActiveSkill* skill, UnitList& targets) override;
  // A dismissed figure is not taken by a later atlas shield of its holder.
  bool IsDismissed() const { return _dismissed; }

  engine::Ref<CharacterUnitBase> owner;
  engine::Ref<engine::SkeletonAnimation> skl_anime;
  engine::Ref<engine::ui::SortingGroup> sortingGp;
  std::vector<AudioClipAndName> audioClipAndNames;

  DESCRIBE(AtlasShieldController, engine::Component, skl_anime, sortingGp, audioClipAndNames)

 private:
  // Draws the figure just above its holder.
  void ApplySorting();
  void Follow(bool follow);
  bool _dismissed = false;
};
