/*
 * Makes, pools and places the battle's effects. A skill or status play picks an anchor, awaits
 * InstantiateVfx and passes the made object to VFXObjectSetup for its layers, following and
 * movement. InstantiateVfx reuses a switched-off object from vfxPoolDict through HasDisableVFX or
 * loads a new one, then switches it on and records it. A pooled object becomes free again just by
 * being switched off, so no call hands it back. Loading may suspend, which is why SkillPlay and
 * StatusPlay hold Refs and test them again after the await.
 */
#include "battle/engine/effects/VFXManager.h"

#include <cmath>

#include <algorithm>

#include "battle/engine/director/BattleAssets.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/actions/QvFurtherActions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

// Finds or loads an effect object and places it, still switched off; the caller switches it on.
// The path is taken by value because the caller's string may be gone by the time the load ends.
// Null comes back without an anchor or when the load fails.
engine::Task<engine::Node*> VFXManager::HasDisableVFX(std::string path, engine::Node* anchor, bool isParent,
                                                      bool resetScale) {
  if (!anchor) co_return nullptr;
  engine::Ref<engine::Node> at(anchor);
  engine::Node* vfx = nullptr;
  if (auto pool = vfxPoolDict.find(path); pool != vfxPoolDict.end()) {
    // Pooled objects can be destroyed elsewhere; their empty entries must go first, as the loop
    // below dereferences the entries it visits.
    std::erase_if(pool->second, [](const engine::Ref<engine::Node>& entry) { return !entry; });
    for (auto it = pool->second.rbegin(); it != pool->second.rend(); ++it) {
      if (!(*it)->ActiveSelf()) {
        vfx = it->Get();
        break;
      }
    }
  }
  if (!vfx) {
    engine::Node* parent = isParent ? anchor : (vfxRoot ? vfxRoot.Get() : GetNode());
    vfx = co_await BattleAssets::LoadEffect()(parent, path);
    if (!vfx) co_return nullptr;
    // Puts a loaded object in the same state as a pooled one, so the SetActive in InstantiateVfx
    // is a real switch-on for both.
    vfx->SetActive(false);
    if (!at) co_return vfx;
  }
  // A pooled object may still hang under the anchor of its last play, so both branches set the
  // parent again.
  if (isParent) {
    vfx->SetParent(at.Get(), false);
    vfx->localPosition = engine::Vector3(0, 0, 0);
    vfx->localRotation = engine::Quaternion(1, 0, 0, 0);
  } else {
    vfx->SetParent(vfxRoot ? vfxRoot.Get() : GetNode(), false);
    vfx->SetWorldPosition(at->WorldPosition());
  }
  // Also undoes the mirrored x a pooled object kept from an earlier flipped play.
  if (resetScale) vfx->localScale = engine::Vector3(1, 1, 1);
  co_return vfx;
}

engine::Task<engine::Node*> VFXManager::InstantiateVfx(std::string ownerBattleID, std::string vfxPath,
                                                       engine::Node* vfxPosition, bool isParent, bool flip,
                                                       bool resetScale, bool isLoop) {
  engine::Node* vfx = co_await HasDisableVFX(vfxPath, vfxPosition, isParent, resetScale);
  if (!vfx) co_return nullptr;
  // The sign is set rather than toggled: an x of 1 or -1 becomes -1, so reuse cannot turn the
  // effect back. It has to follow the scale reset, which would wipe it.
  if (flip) {
    vfx->localScale =
        engine::Vector3(-std::fabs(vfx->localScale.x), std::fabs(vfx->localScale.y), std::fabs(vfx->localScale.z));
  }
  vfx->SetActive(true);
  // A loaded object joins the pool only now, already on, so another play cannot have taken it
  // during the load.
  RecordVfx(vfxPath, vfx, ownerBattleID, isLoop);
  co_return vfx;
}

namespace {
// Holds the task and the callback by value in its own frame until the effect is made. The callback
// gets null when the making failed.
engine::Task<> HandOver(engine::Task<engine::Node*> made, std::function<void(engine::Node*)> then) {
  engine::Node* vfx = co_await made;
  if (then) then(vfx);
}
}  // namespace

void VFXManager::WhenMade(engine::Task<engine::Node*> made, std::function<void(engine::Node*)> then) {
  static_cast<void>(HandOver(std::move(made), std::move(then)));
}

void VFXManager::RecordVfx(const std::string& path, engine::Node* vfx, const std::string& ownerId, bool loop) {
  auto& pool = vfxPoolDict[path];
  const bool listed = std::any_of(pool.begin(), pool.end(), [vfx](const auto& entry) { return entry.Is(vfx); });
  if (!listed) pool.emplace_back(vfx);
  if (!loop) return;
  // One looping effect is kept per owner and path. A different object for the same pair destroys
  // the one before; its empty pool entry goes at the next HasDisableVFX for that path.
  auto& current = loopVFXPoolDict[{ownerId, path}];
  if (current && !current.Is(vfx)) current->Destroy();
  current = vfx;
}

// Objects in cloneObjList count as running for as long as they exist, pooled ones only while
// active in the hierarchy.
bool VFXManager::CheckAllVfxEnded() const {
  for (const auto& made : cloneObjList) {
    if (made) return false;
  }
  for (const auto& [path, pool] : vfxPoolDict) {
    for (const auto& entry : pool) {
      if (entry && entry->ActiveInHierarchy()) return false;
    }
  }
  return true;
}

void VFXManager::ClearVFXPool() {
  for (auto& [path, pool] : vfxPoolDict) {
    for (const auto& entry : pool) {
      if (engine::Node* vfx = entry.Get()) vfx->Destroy();
    }
  }
  vfxPoolDict.clear();
}

// Covers cloneObjList alone; pooled effects are destroyed by ClearVFXPool.
void VFXManager::ClearAllVfx() {
  for (const auto& made : cloneObjList) {
    if (engine::Node* vfx = made.Get()) vfx->Destroy();
  }
  cloneObjList.clear();
}

size_t VFXManager::PooledCount(const std::string& path) const {
  auto found = vfxPoolDict.find(path);
  return found == vfxPoolDict.end() ? 0 : found->second.size();
}

// ---- Skill and status effects ---------------------------------------------------------------------------

namespace {
bool FitsGroup(const QvSkillVfxContent& content, BattleViewEnum::VfxGroup group) {
  return std::find(content.vfxGroup.begin(), content.vfxGroup.end(), group) != content.vfxGroup.end();
}
// Number 012 and name hit give VFX_012_hit; without a caster the number is 000.
std::string SkillEffectName(const CharacterUnitBase* caster, const std::string& name) {
  return engine::Format("VFX_{0}_{1}", caster ? caster->FormattedID() : std::string("000"), name);
}
std::string SkillEffectPath(const CharacterUnitBase* caster, const std::string& name) {
  const std::string number = caster ? caster->FormattedID() : std::string("000");
  return engine::Format(VFXManager::CharacterSkillVFXPath(), number, SkillEffectName(caster, name));
}
}  // namespace

void VFXManager::PlayVfx(QvActiveSkill* skill, BattleViewEnum::VfxTriggerType triggerType) {
  using Pos = BattleViewEnum::VfxPos;
  if (!skill || !skill->owner()) return;
  const auto* list = skill->vfxContentDict.Find(triggerType);
  if (!list) return;
  // Iterates over a copy, so a play that changes the skill's dictionary cannot invalidate the
  // loop.
  const auto contents = *list;
  for (const auto& entry : contents) {
    QvSkillVfxContent* content = entry.Get();
    if (!content || !FitsGroup(*content, skill->owner()->vfxGroup)) continue;
    switch (content->posType) {
      case Pos::Caster:
        PlayOnCasterVfx(skill, content);
        break;
      case Pos::Target:
        PlayOnTargerVfx(skill, content);
        break;
      case Pos::AoeAll:
      case Pos::AoeOppsite:
      case Pos::AoeSelf:
      case Pos::Column:
        PlayOnAoeVfx(skill, content);
        break;
      case Pos::GridPos:
        PlayOnGridPosVfx(skill, content);
        break;
      default:
        break;
    }
  }
}

engine::Task<engine::Node*> VFXManager::SkillVFXHandle(QvActiveSkill* skill, std::string vfxNameSection, bool isParent,
                                                       engine::Node* anchor) {
  CharacterUnitBase* caster = skill ? skill->owner() : nullptr;
  if (!caster) co_return nullptr;
  const std::string name = SkillEffectName(caster, vfxNameSection);
  const std::string path = SkillEffectPath(caster, vfxNameSection);
  // A null anchor means the caster's own node. The scale is reset before the flip, so a caster
  // outside the self team gets an x of -1.
  engine::Node* made = co_await InstantiateVfx(caster->characterBattleId, path, anchor ? anchor : caster->GetNode(),
                                               isParent, !caster->IsSelfTeam(), true, false);
  if (!made) engine::Log::Error("PreSpawn particel " + name + " fail");
  co_return made;
}

engine::Task<engine::Node*> VFXManager::VFXHandle(CharacterUnitBase* unit, std::string path, bool isParent, float,
                                                  engine::Node* anchor) {
  if (!unit) co_return nullptr;
  engine::Node* made = co_await InstantiateVfx(unit->characterBattleId, path, anchor ? anchor : unit->GetNode(),
                                               isParent, unit->IsSelfTeam(), true, false);
  if (!made) engine::Log::Error("PreSpawn VFX " + path + " fail");
  co_return made;
}

// Takes one skill effect from loading to set-up. The load can suspend, so skill and content are
// tested again after it; if either has gone, the effect stays as made, without layers or movement.
// An empty target is allowed and matters only for a move towards the target.
engine::Task<> VFXManager::SkillPlay(engine::Ref<QvActiveSkill> skill, engine::Ref<QvSkillVfxContent> content,
                                     engine::Ref<engine::Node> anchor, engine::Ref<CharacterUnitBase> target) {
  QvActiveSkill* live = skill.Get();
  QvSkillVfxContent* entry = content.Get();
  if (!live || !entry) co_return;
  engine::Node* made = co_await SkillVFXHandle(live, entry->vfxName, entry->isParent, anchor.Get());
  if (!skill || !content) co_return;
  VFXObjectSetup(made, skill.Get(), content.Get(), target.Get());
}

void VFXManager::PlayOnCasterVfx(QvActiveSkill* skill, QvSkillVfxContent* content) {
  static_cast<void>(SkillPlay(skill, content, nullptr, nullptr));
}

namespace {
engine::Node* TargetAnchor(CharacterUnitBase* unit, const QvSkillVfxContent& content) {
  return content.anchorsPoint == BattleViewEnum::VFXAnchors::Root ? unit->GetNode() : unit->CenterPoint();
}
}  // namespace

// Each target play is finished before the next starts.
engine::Task<> VFXManager::TargetPlays(engine::Ref<QvActiveSkill> skill, engine::Ref<QvSkillVfxContent> content) {
  QvActiveSkill* live = skill.Get();
  if (!live) co_return;
  // Copied because the skill's own list may change while a play is awaited.
  const UnitList targets = *live->targetList;
  for (const auto& target : targets) {
    CharacterUnitBase* unit = target.Get();
    if (!unit || !content) continue;
    co_await SkillPlay(skill, content, TargetAnchor(unit, *content), unit);
  }
}

// There are three ways to play. Without enumerate, TargetPlays goes through the whole target list.
// With Default, a call plays for one target, the next from the skill's shared enumerator, and does
// nothing once that is used up. Other values start a routine that goes through the targets with a
// wait before each.
void VFXManager::PlayOnTargerVfx(QvActiveSkill* skill, QvSkillVfxContent* content) {
  if (!content->enumerate) {
    static_cast<void>(TargetPlays(skill, content));
    return;
  }
  if (content->hitEnumerator == HitEnumerator::Default) {
    if (skill->targetEnumerator && skill->targetEnumerator->MoveNext()) {
      if (CharacterUnitBase* unit = skill->targetEnumerator->CurrentUnit())
        static_cast<void>(SkillPlay(skill, content, TargetAnchor(unit, *content), unit));
    }
    return;
  }
  // Enumerated plays wait in real time between targets.
  struct Enumerate {
    static engine::Routine Run(engine::Ref<VFXManager> self, engine::Ref<QvActiveSkill> skill,
                               engine::Ref<QvSkillVfxContent> content) {
      QvActiveSkill* live = skill.Get();
      if (!live) co_return;
      const UnitList targets = *live->targetList;
      // Cut down to whole milliseconds: 0.1239 becomes 0.123.
      const float wait = std::floor(live->enumerateTime * 1000.0f) / 1000.0f;
      for (size_t i = 0; i < targets.size(); ++i) {
        // The wait comes before the first target too: three targets at 0.25 start at 0.25, 0.5 and
        // 0.75 s. The plays are not awaited, so a slow load does not hold back the next target.
        co_await engine::RealSeconds{wait};
        VFXManager* manager = self.Get();
        QvActiveSkill* still = skill.Get();
        QvSkillVfxContent* entry = content.Get();
        if (!manager || !still || !entry) co_return;
        CharacterUnitBase* unit = nullptr;
        // Random reads the copied list by index, in list order; other values move the shared
        // enumerator on, whose unit need not be the one at this index.
        if (entry->hitEnumerator == HitEnumerator::Random) {
          unit = targets[i].Get();
        } else if (still->targetEnumerator && still->targetEnumerator->MoveNext()) {
          unit = still->targetEnumerator->CurrentUnit();
        }
        if (!unit) continue;
        static_cast<void>(manager->SkillPlay(skill, content, TargetAnchor(unit, *entry), unit));
      }
    }
  };
  StartRoutine(Enumerate::Run(engine::Ref<VFXManager>(this), engine::Ref<QvActiveSkill>(skill),
                              engine::Ref<QvSkillVfxContent>(content)));
}

// Takes the content by value, since the caller's reference may not outlive the load.
engine::Task<> VFXManager::StatusPlay(engine::Ref<CharacterUnitBase> unit, VFXContent content) {
  CharacterUnitBase* holder = unit.Get();
  if (!holder) co_return;
  engine::Node* anchor =
      content.anchorsPoint == BattleViewEnum::VFXAnchors::Root ? holder->GetNode() : holder->CenterPoint();
  engine::Node* made = co_await VFXHandle(holder, content.vfxName, content.isParent, 0, anchor);
  if (!unit) co_return;
  VFXObjectSetup(made, content, unit.Get());
}

void VFXManager::PlayOnTargerVfx(CharacterUnitBase* unit, const VFXContent& content) {
  if (!unit) return;
  static_cast<void>(StatusPlay(unit, content));
}

void VFXManager::PlayOnAoeVfx(QvActiveSkill* skill, QvSkillVfxContent* content) {
  using Pos = BattleViewEnum::VfxPos;
  CharacterUnitBase* caster = skill->owner();
  CharacterUnitBase* first = skill->targetList->empty() ? nullptr : (*skill->targetList)[0].Get();
  // The placements by the first target's side play nothing without one.
  if ((content->posType == Pos::AoeOppsite || content->posType == Pos::Column) && !(first && first->team())) return;
  // The aoeRoot anchor serves AoeAll, and AoeSelf when the caster has no side. If it is empty,
  // SkillVFXHandle falls back to the caster's node.
  engine::Node* anchor = aoeRoot.Get();
  if (content->posType == Pos::AoeOppsite && first && first->team()) {
    anchor = first->team()->GetVFXRoot();
  } else if (content->posType == Pos::AoeSelf && caster && caster->team()) {
    anchor = caster->team()->GetVFXRoot();
  } else if (content->posType == Pos::Column && first && first->team()) {
    // Positions 0 to 2 use cell 1, later ones cell 4: a first target at 5 puts the effect on cell
    // 4.
    anchor = first->team()->Grid(first->teamPos < 3 ? 1 : 4);
  }
  static_cast<void>(SkillPlay(skill, content, anchor, nullptr));
}

void VFXManager::PlayOnGridPosVfx(QvActiveSkill* skill, QvSkillVfxContent* content) {
  // A position of -1 means no cell was picked. The number counts on the first target's side, so
  // without a target nothing plays either.
  if (skill->selectedPosition == -1) return;
  CharacterUnitBase* first = skill->targetList->empty() ? nullptr : (*skill->targetList)[0].Get();
  if (!first || !first->team()) return;
  static_cast<void>(SkillPlay(skill, content, first->team()->Grid(skill->selectedPosition), nullptr));
}

void VFXManager::PreSpawnVFX(QvActiveSkill* skill, QvSkillVfxContent* content) {
  CharacterUnitBase* caster = skill ? skill->owner() : nullptr;
  if (!caster || !content) return;
  // Made through the normal path, so it is switched on, mirrored and pooled like a played effect,
  // then switched off again and free for a later play to pick up.
  WhenMade(SkillVFXHandle(skill, content->vfxName, content->isParent, nullptr), [](engine::Node* made) {
    if (made) made->SetActive(false);
  });
}

// ---- Setting up a made effect ---------------------------------------------------------------------------

namespace {
// Easing keys (time, value) from 0 to 1, linear between keys; no keys: linear.
float Ease(const std::vector<float>& keys, float t) {
  if (keys.size() < 4) return t;
  if (t <= keys[0]) return keys[1];
  // With keys 0, 0, 0.5, 0.8, 1, 1 and t 0.25, t lies halfway to the second key, giving 0.4.
  for (size_t i = 2; i + 1 < keys.size(); i += 2) {
    if (t <= keys[i]) {
      const float span = keys[i] - keys[i - 2];
      const float along = span > 0 ? (t - keys[i - 2]) / span : 1.0f;
      return keys[i - 1] + (keys[i + 1] - keys[i - 1]) * along;
    }
  }
  return keys.back();
}

engine::Node* UnitAnchor(CharacterUnitBase* unit, BattleViewEnum::VFXAnchors anchor) {
  if (!unit) return nullptr;
  return anchor == BattleViewEnum::VFXAnchors::Root ? unit->GetNode() : unit->CenterPoint();
}

struct Move {
  // From where the effect is to where the destination stands when the move starts, plus the offset, over the
  // move's time of battle time.
  static engine::Routine Run(engine::Ref<engine::Node> vfx, engine::Vector3 to, std::vector<float> curve) {
    engine::Node* start = vfx.Get();
    if (!start) co_return;
    const engine::Vector3 from = start->WorldPosition();
    float elapsed = 0;
    while (elapsed < VFXManager::kTranslateSeconds) {
      co_await engine::NextFrame{};
      elapsed += static_cast<float>(engine::World::Main().DeltaTime());
      engine::Node* moving = vfx.Get();
      if (!moving) co_return;
      // Capped at 1 so the last frame does not overshoot in time; the effect ends where the
      // curve's last value puts it, on the destination itself for 1.
      const float t = std::min(1.0f, elapsed / VFXManager::kTranslateSeconds);
      moving->SetWorldPosition(from + (to - from) * Ease(curve, t));
    }
  }
};
}  // namespace

// Null means there is nowhere to go, and the caller leaves the effect in place. The area sides,
// the column and the grid cell come from the first target's team, so they need a live first
// target; GridPos also needs a picked cell.
engine::Node* VFXManager::TranslateDestination(QvActiveSkill* skill, QvSkillVfxContent* content,
                                               CharacterUnitBase* target) {
  using Pos = BattleViewEnum::VfxPos;
  CharacterUnitBase* first = skill->targetList->empty() ? nullptr : (*skill->targetList)[0].Get();
  TeamController* firstSide = first ? first->team() : nullptr;
  switch (content->VFXTranslatePos) {
    case Pos::Caster:
      return UnitAnchor(skill->owner(), content->VFXAnchorsPoint);
    case Pos::Target:
      return UnitAnchor(target, content->VFXAnchorsPoint);
    case Pos::AoeAll:
      return aoeRoot.Get();
    case Pos::AoeOppsite:
    case Pos::AoeSelf:
      return firstSide ? firstSide->GetVFXRoot() : nullptr;
    case Pos::Column:
      return firstSide ? firstSide->Grid(first->teamPos < 3 ? 1 : 4) : nullptr;
    case Pos::GridPos:
      return firstSide && skill->selectedPosition != -1 ? firstSide->Grid(skill->selectedPosition) : nullptr;
    default:
      return nullptr;
  }
}

void VFXManager::SkillEffectLayersAndMove(engine::Node* vfx, QvActiveSkill* skill, QvSkillVfxContent* content,
                                          CharacterUnitBase* target, engine::Vector3 offset) {
  VFXControl* control = vfx->GetComponent<VFXControl>();
  // Reads the offsets that OnEnable computed, so the effect must have been switched on before
  // this.
  if (control) control->SetVFXLayer(skill, content);
  if (control && content->posType == BattleViewEnum::VfxPos::Caster) {
    if (auto* point = skill->node().GetComponentInChildren<QvSkillCounterpoint>(true)) control->FollowCaster(point);
  }
  if (!content->VFXTranslate) return;
  engine::Node* destination = TranslateDestination(skill, content, target);
  if (!destination) return;
  StartRoutine(
      Move::Run(engine::Ref<engine::Node>(vfx), destination->WorldPosition() + offset, content->vfxTranslateCurve));
}

void VFXManager::VFXObjectSetup(engine::Node* vfx, QvActiveSkill* skill, QvSkillVfxContent* content,
                                CharacterUnitBase* target) {
  if (!vfx || !skill || !content || !skill->owner()) return;
  engine::Random& looks = engine::Random::Looks();
  const float spread = content->m_RandomPosOffset;
  const engine::Vector3 offset(looks.Range(-spread, spread), looks.Range(-spread, spread),
                               looks.Range(-spread, spread));
  if (content->m_RandomStartDelay <= 0) {
    SkillEffectLayersAndMove(vfx, skill, content, target, offset);
    return;
  }
  // Leaves the effect on for the lead time, hides it, waits the random delay and shows it again.
  // Hiding ends the lifetime VFXControl started, and the second switch-on starts a full one.
  struct Delayed {
    static engine::Routine Run(engine::Ref<VFXManager> self, engine::Ref<engine::Node> vfx,
                               engine::Ref<QvActiveSkill> skill, engine::Ref<QvSkillVfxContent> content,
                               engine::Ref<CharacterUnitBase> target, engine::Vector3 offset, float delay) {
      co_await engine::Seconds{VFXManager::kStartDelayLead};
      if (engine::Node* hidden = vfx.Get()) hidden->SetActive(false);
      co_await engine::Seconds{delay};
      engine::Node* shown = vfx.Get();
      VFXManager* manager = self.Get();
      if (!shown || !manager || !skill || !content) co_return;
      // Must come before the layers are set, because the switch-on recomputes the offsets they
      // use.
      shown->SetActive(true);
      manager->SkillEffectLayersAndMove(shown, skill.Get(), content.Get(), target.Get(), offset);
    }
  };
  StartRoutine(Delayed::Run(engine::Ref<VFXManager>(this), engine::Ref<engine::Node>(vfx),
                            engine::Ref<QvActiveSkill>(skill), engine::Ref<QvSkillVfxContent>(content),
                            engine::Ref<CharacterUnitBase>(target), offset,
                            looks.Range(0.0f, content->m_RandomStartDelay)));
}

void VFXManager::LayerOnUnit(engine::Node* vfx, const CharacterUnitBase* unit) {
  if (!vfx || !unit) return;
  // The extra 1 lifts the reference above the unit: at order 10 with both values 1, front parts
  // get 12 and behind parts 10.
  if (VFXControl* control = vfx->GetComponent<VFXControl>())
    control->SetVFXLayer(UnitLayerName(unit), unit->SortOrder() + 1);
}

void VFXManager::VFXObjectSetup(engine::Node* vfx, const VFXContent& content, CharacterUnitBase* unit) {
  if (!vfx || !unit) return;
  LayerOnUnit(vfx, unit);
  if (!content.VFXTranslate) return;
  // The move stays on one unit, for instance from its node to its centre point; unlike a skill
  // effect it has no random offset or delay.
  engine::Node* destination = UnitAnchor(unit, content.VFXAnchorsPoint);
  if (!destination) return;
  StartRoutine(Move::Run(engine::Ref<engine::Node>(vfx), destination->WorldPosition(), content.vfxTranslateCurve));
}

DEFINE_DESCRIPTION(VFXManager)
