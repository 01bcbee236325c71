// The battle's effects: made from effect templates by asset path, placed on a unit or the field, and
// pooled. An effect is never destroyed when it ends: it switches itself off after its lifetime and waits
// in the pool for the next request of the same path. Each owner has at most one looping effect per path.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/static_data/BattleViewEnum.h"
#include "platform/object/Object.h"
#include "platform/scene/Component.h"

namespace engine {
class Node;
}

// The lifetime of one effect object: it switches its object off `lifeTime` seconds of battle time after
// the object was switched on (0: it stays on until its user switches it off).
class VFXControl : public engine::Component {
 public:
  float lifeTime = 2;
  bool IsPlaying() const { return _playing; }

  DESCRIBE(VFXControl, engine::Component, lifeTime)

 protected:
  void OnEnable() override;
  void OnDisable() override { _playing = false; }

 private:
  engine::Routine Live(float seconds);
  bool _playing = false;
};

class QvActiveSkill;
class QvSkillVfxContent;
class CharacterUnitBase;
struct VFXContent;

class VFXManager : public engine::Component {
 public:
  // Plays every effect entry of the skill under the trigger that fits the caster's group.
  void PlayVfx(QvActiveSkill* skill, BattleViewEnum::VfxTriggerType triggerType);
  void PlayOnCasterVfx(QvActiveSkill* skill, QvSkillVfxContent* content);
  void PlayOnTargerVfx(QvActiveSkill* skill, QvSkillVfxContent* content);
  // A status effect on a unit.
  void PlayOnTargetVfx(CharacterUnitBase* unit, const VFXContent& content);
  void PlayOnAoeVfx(QvActiveSkill* skill, QvSkillVfxContent* content);
  void PlayOnGridPosVfx(QvActiveSkill* skill, QvSkillVfxContent* content);
  // Makes the entry's effect in advance and leaves it switched off in the pool.
  void PreSpawnVFX(QvActiveSkill* skill, QvSkillVfxContent* content);
  // A skill effect "VFX_<NNN>_<name>" of the caster, at `anchor` (the caster when null).
  engine::Node* SkillVFXHandle(QvActiveSkill* skill, const std::string& nameSection, bool isParent,
                               engine::Node* anchor);
  engine::Node* VFXHandle(CharacterUnitBase* unit, const std::string& path, bool isParent, engine::Node* anchor);
  engine::Ref<engine::Node> aoeRoot;

  static constexpr const char* characterSkillVFXPath = "Characters/Character_{0}/SkillVFX/{1}.prefab";

  // Makes (or takes from the pool) the effect of `path` at `anchor`, switched on, and records it for its
  // owner. `flip` mirrors it (enemies); `resetScale` gives it scale one.
  engine::Node* InstantiateVfx(const std::string& ownerId, const std::string& path, engine::Node* anchor, bool isParent,
                               bool flip, bool resetScale, bool loop);
  // An inactive pooled object of the path, or a new one; placed but not switched on.
  engine::Node* HasDisableVFX(const std::string& path, engine::Node* anchor, bool isParent, bool resetScale);
  void RecordVfx(const std::string& path, engine::Node* vfx, const std::string& ownerId, bool loop);
  // Switches off the looping effect of an owner and path, if any.
  void StopLoopVfx(const std::string& ownerId, const std::string& path);
  // No pooled effect is playing.
  bool CheckAllVfxEnded() const;
  size_t PooledCount(const std::string& path) const;

  engine::Ref<engine::Node> vfxRoot;

  DESCRIBE(VFXManager, engine::Component)

 private:
  std::map<std::string, std::vector<engine::Ref<engine::Node>>> vfxPoolDict;
  std::map<std::pair<std::string, std::string>, engine::Ref<engine::Node>> loopVFXPoolDict;
};
