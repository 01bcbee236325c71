// The battle's effects: made from effect templates by asset path, placed on a unit or the field, and
// pooled. An effect is never destroyed when it ends: it switches itself off after its lifetime and waits
// in the pool for the next request of the same path. Each owner has at most one looping effect per path.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/engine/effects/VFXControl.h"
#include "core/static_data/BattleViewEnum.h"
#include "platform/async/Task.h"
#include "platform/object/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine {
class Node;
}

class QvActiveSkill;
class QvSkillVfxContent;
class CharacterUnitBase;
struct VFXContent;

class VFXManager : public engine::Component {
 public:
  // Plays every effect entry of the skill under the trigger that fits the caster's group. Each play runs on its
  // own (none is awaited): it goes on when its effect object exists.
  void PlayVfx(QvActiveSkill* skill, BattleViewEnum::VfxTriggerType triggerType);
  void PlayOnCasterVfx(QvActiveSkill* skill, QvSkillVfxContent* content);
  void PlayOnTargerVfx(QvActiveSkill* skill, QvSkillVfxContent* content);
  // A status effect on a unit.
  void PlayOnTargerVfx(CharacterUnitBase* unit, const VFXContent& content);
  void PlayOnAoeVfx(QvActiveSkill* skill, QvSkillVfxContent* content);
  void PlayOnGridPosVfx(QvActiveSkill* skill, QvSkillVfxContent* content);
  // Makes the entry's effect in advance and leaves it switched off in the pool.
  void PreSpawnVFX(QvActiveSkill* skill, QvSkillVfxContent* content);
  // The creators below complete when the effect's template has arrived (at once when the pool has an inactive
  // object of the path); none when there is no template or no anchor.
  // A skill effect "VFX_<NNN>_<name>" of the caster, at `anchor` (the caster when null).
  engine::Task<engine::Node*> SkillVFXHandle(QvActiveSkill* skill, std::string vfxNameSection, bool isParent,
                                             engine::Node* anchor);
  // An effect of a whole path for a unit, at `anchor` (the unit when null); the delay is not used.
  engine::Task<engine::Node*> VFXHandle(CharacterUnitBase* unit, std::string path, bool isParent, float delay,
                                        engine::Node* anchor);
  engine::Ref<engine::Node> aoeRoot;

  static constexpr const char* characterSkillVFXPath = "Characters/Character_{0}/SkillVFX/{1}.prefab";
  static std::string CharacterSkillVFXPath() { return characterSkillVFXPath; }

  // Makes (or takes from the pool) the effect of `path` at `anchor`, switched on, and records it for its
  // owner. `flip` mirrors it (enemies); `resetScale` gives it scale one.
  engine::Task<engine::Node*> InstantiateVfx(std::string ownerBattleID, std::string vfxPath, engine::Node* vfxPosition,
                                             bool isParent, bool flip, bool resetScale, bool isLoop);
  // An inactive pooled object of the path, or a new one from its template; placed but not switched on.
  engine::Task<engine::Node*> HasDisableVFX(std::string path, engine::Node* anchor, bool isParent, bool resetScale);
  // Hands a creator's effect object (or none) to `then` when the creation completes.
  static void WhenMade(engine::Task<engine::Node*> made, std::function<void(engine::Node*)> then);
  void RecordVfx(const std::string& path, engine::Node* vfx, const std::string& ownerId, bool loop);
  // Start delay, sorting layers, riding on the caster's cell and the move of a skill effect; `target` is the
  // unit it was placed on (none for caster, area and cell effects).
  void VFXObjectSetup(engine::Node* vfx, QvActiveSkill* skill, QvSkillVfxContent* content, CharacterUnitBase* target);
  // Sorting layers and move of a status effect on its holder.
  void VFXObjectSetup(engine::Node* vfx, const VFXContent& content, CharacterUnitBase* unit);
  // The sorting layers of an effect that plays on a unit: the unit's layer, one order above it, as a status
  // effect's. Statuses and the units' own effects made straight from a path take them this way.
  static void LayerOnUnit(engine::Node* vfx, const CharacterUnitBase* unit);
  // Destroys every pooled effect and empties the pool.
  void ClearVFXPool();
  // Destroys the objects kept for bulk clean-up.
  void ClearAllVfx();
  // No pooled effect is playing and every object kept for clean-up is gone.
  bool CheckAllVfxEnded() const;
  size_t PooledCount(const std::string& path) const;

  engine::Ref<engine::Node> vfxRoot;
  std::vector<engine::Ref<engine::Node>> cloneObjList;
  // Seconds a moving effect takes to reach its destination.
  static constexpr float kTranslateSeconds = 2.0f;
  // The pause before an effect with a random start delay hides for its delay.
  static constexpr float kStartDelayLead = 0.0025f;

  DESCRIBE(VFXManager, engine::Component)

 private:
  // One effect play of a skill entry: created, then set up (on `target` when placed on a unit).
  engine::Task<> SkillPlay(engine::Ref<QvActiveSkill> skill, engine::Ref<QvSkillVfxContent> content,
                           engine::Ref<engine::Node> anchor, engine::Ref<CharacterUnitBase> target);
  // The target plays of an entry that is not enumerated, one after the other.
  engine::Task<> TargetPlays(engine::Ref<QvActiveSkill> skill, engine::Ref<QvSkillVfxContent> content);
  engine::Task<> StatusPlay(engine::Ref<CharacterUnitBase> unit, VFXContent content);
  void SkillEffectLayersAndMove(engine::Node* vfx, QvActiveSkill* skill, QvSkillVfxContent* content,
                                CharacterUnitBase* target, engine::Vector3 offset);
  engine::Node* TranslateDestination(QvActiveSkill* skill, QvSkillVfxContent* content, CharacterUnitBase* target);
  std::map<std::string, std::vector<engine::Ref<engine::Node>>> vfxPoolDict;
  std::map<std::pair<std::string, std::string>, engine::Ref<engine::Node>> loopVFXPoolDict;
};
