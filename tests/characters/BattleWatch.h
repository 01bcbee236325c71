// A listener on the battle's bus that writes down what the kits do in a whole battle: casts as they
// begin and end, falls and deaths, statuses added, heals and hits, with the state of the units at that
// moment. Tests read its lists after the battle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/QvHealData.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "platform/scene/Component.h"

namespace kit_test {

class BattleWatch : public engine::Component,
                    public ISkillActive,
                    public ISkillEnd,
                    public ICharacterDeathBefore,
                    public ICharacterDeath,
                    public IStatusAdd,
                    public IHeal,
                    public IDamageAfter,
                    public IStartRoundAfterOrderList {
 public:
  using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;
  using StatusEnum = BattleViewEnum::StatusEnum;

  // A unit as the records name it: its battle id (which outlives the unit), its number and side.
  struct Who {
    std::string id;
    int number = 0;
    bool playerSide = false;
    bool operator==(const Who& other) const { return !id.empty() && id == other.id; }
  };
  static Who Of(const CharacterUnitBase* unit) {
    if (!unit) return {};
    return {unit->characterBattleId, unit->NumberID(), unit->IsSelfTeam()};
  }

  struct Cast {
    Who caster;
    SkillType slot;
    bool casterAtZeroHp;
    size_t targets;
  };
  struct Fall {
    Who unit;
    bool death;        // false: the unit reached 0 HP (about to die); true: it died
    float hp;          // its HP at that moment
    Who castingOwner;  // the unit whose cast was playing then, if any
    SkillType castingSlot = SkillType::None;
  };
  struct StatusAdded {
    Who holder;
    Who caster;
    StatusEnum kind;
    int stacks;
  };
  struct HealDone {
    Who caster;
    Who target;
    float amount;
    float targetMaxHp;
  };
  struct HitDone {
    Who attacker;
    Who target;
    SkillType slot;
    float origin;
    float dealt;
    float attackerAttack;
    float hpAfter;
    bool trueDamage;
    bool attackerFallen;  // the attacker had died before the hit (a poison or burn outliving its caster)
  };

  void Watch(BattleManager* director) {
    battle = director;
    director->gameEvent->RegisterEvent(static_cast<IBattleEvent*>(this));
  }

  void OnSkillActive(QvActiveSkill* skill, UnitList& target) override {
    if (!skill || !skill->owner()) return;
    casts.push_back({Of(skill->owner()), skill->skillType, skill->owner()->IsHpZero(), target.size()});
  }
  void OnSkillEnd(QvActiveSkill* skill, UnitList&) override {
    if (skill && skill->owner()) ends.push_back({Of(skill->owner()), skill->skillType, skill->owner()->IsHpZero(), 0});
  }
  void OnCharacterDeathBefore(CharacterUnitBase* charUnit, CharacterUnitBase*) override { Record(charUnit, false); }
  void OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) override { Record(deadUnit, true); }
  void OnStatusAdd(CharacterUnitBase* characterUnit, QvStatusBase* status) override {
    if (!status) return;
    statuses.push_back({Of(characterUnit), Of(status->Caster()), status->status, status->stackCount});
  }
  void OnHeal(QvHealData& healData) override {
    CharacterUnitBase* target = healData.target.Get();
    heals.push_back(
        {Of(healData.caster.Get()), Of(target), healData.GetFinalHealValue(), target ? target->GetHpMax() : 0});
  }
  void OnDamageAfter(QvDamageData& damageData) override {
    CharacterUnitBase* attacker = damageData.atkSrc.Get();
    QvSkill* skill = damageData.skill.Get();
    CharacterUnitBase* target = damageData.target.Get();
    hits.push_back({Of(attacker), Of(target), skill ? skill->skillType : SkillType::None, damageData.originDamage,
                    damageData.finalReceiveDamage, attacker ? attacker->GetAttack() : 0, target ? target->hp() : 0,
                    damageData.isTrueDamage, !attacker || attacker->IsDead()});
  }
  void OnStartRoundAfterOrderList() override {
    if (onRoundStart) onRoundStart();
  }

  // How many times a unit died.
  int Deaths(const Who& unit) const {
    int count = 0;
    for (const Fall& fall : falls) count += fall.death && fall.unit == unit ? 1 : 0;
    return count;
  }

  std::vector<Cast> casts, ends;
  std::vector<Fall> falls;
  std::vector<StatusAdded> statuses;
  std::vector<HealDone> heals;
  std::vector<HitDone> hits;
  std::function<void()> onRoundStart;

  DESCRIBE(BattleWatch, engine::Component)

 private:
  void Record(CharacterUnitBase* unit, bool death) {
    if (!unit) return;
    Fall fall{Of(unit), death, unit->hp(), {}};
    // The cast that is playing: the acting unit's current skill.
    if (battle) {
      for (TeamController* side : {battle->playerTeam.Get(), battle->enemyTeam.Get()}) {
        for (const auto& other : LivingOrNot(side)) {
          if (QvActiveSkill* playing = other ? other->curActiveSkill.Get() : nullptr) {
            fall.castingOwner = Of(other.Get());
            fall.castingSlot = playing->skillType;
          }
        }
      }
    }
    falls.push_back(fall);
  }
  static UnitList LivingOrNot(TeamController* side) {
    UnitList units;
    if (!side) return units;
    for (int slot = 0; slot < 6; ++slot) {
      if (CharacterUnitBase* unit = side->UnitAt(slot)) units.emplace_back(unit);
    }
    return units;
  }
  BattleManager* battle = nullptr;
};
DEFINE_INLINE_DESCRIPTION(BattleWatch)

}  // namespace kit_test
