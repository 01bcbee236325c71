#include "battle/engine/units/EnemyUnit.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/side/EnemyData.h"
#include "battle/engine/side/TeamController.h"
#include "battle/screen/hud/BossBarV2.h"
#include "battle/screen/targeting/TargetLine.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"

engine::Task<> EnemyUnit::CharacterUnitSetup(TeamController* team, std::shared_ptr<Data::CharacterBaseData> data,
                                             int teamPos) {
  co_await CharacterUnitBase::CharacterUnitSetup(team, data, teamPos);
  // Targets on the enemy side are chosen, not dragged from.
  targetLine->Dragable = false;
  if (auto enemy = std::dynamic_pointer_cast<Data::EnemyData>(data)) isBoss = enemy->isBoss;
  if (!isBoss) co_return;
  // A boss shows on the battle's boss bar, not over its head; a failing bar fails the boss's set-up.
  BattleManager* director = gameSystem();
  bossBarV2 = director ? director->bossBarV2.Get() : nullptr;
  if (engine::ui::Canvas* own = HUDCanvas.Get()) own->node().SetActive(false);
  if (BossBarV2* bar = bossBarV2.Get()) {
    co_await bar->InitHUD(this);
    if (bossBarV2) bossBarV2->node().SetActive(true);
  }
}

void EnemyUnit::Appear() {
  StartRoutine(AppearEffect());
}

// The entrance effect is made first and put on the unit's layer; an effect that is not made leaves the
// entrance to go on without it.
engine::Routine EnemyUnit::AppearEffect() {
  if (BattleManager* director = gameSystem(); director && director->vfxManager) {
    engine::Node* made = co_await director->vfxManager->InstantiateVfx(
        characterBattleId, "VFX/BattleVFX/EnemyInitEffect.prefab", GetNode(), true, false, true, false);
    VFXManager::LayerOnUnit(made, this);
  }
  co_await engine::RealSeconds{0.001};
  SetCenterPoint(!isBoss);
  isAppeared = true;
}

// The last boss of a side takes the rest of its side with it, one second into a queued step.
void EnemyUnit::Dead(CharacterUnitBase* srcUnit, bool forceDead, bool hasEvent) {
  CharacterUnitBase::Dead(srcUnit, forceDead, hasEvent);
  if (!isBoss) return;
  BattleManager* director = gameSystem();
  if (!director || !director->charEventManager) return;
  engine::Ref<TeamController> side(team());
  engine::Ref<CharacterUnitBase> killer(srcUnit);
  auto fall = engine::New<CharacterActionEvent>(
      nullptr,
      [side, killer](CharacterActionEvent* action) {
        TeamController* own = side.Get();
        if (!own) return;
        const UnitList survivors = own->GetSurviveCharacters(nullptr, false);
        for (const auto& unit : survivors) {
          auto* enemy = dynamic_cast<EnemyUnit*>(unit.Get());
          if (enemy && enemy->isBoss) return;
        }
        int fallen = 0;
        for (const auto& unit : survivors) {
          if (CharacterUnitBase* live = unit.Get()) {
            live->Dead(killer.Get(), true, true);
            ++fallen;
          }
        }
        // Marked ended; the queue still waits the step's second while the fallen fade.
        if (fallen > 0) action->End();
      },
      1.0f, nullptr);
  director->PinForBattle(fall.get());
  director->charEventManager->AddEvent(fall.get(), true);
}

void EnemyUnit::HpUIUpdate(bool animate) {
  CharacterUnitBase::HpUIUpdate(animate);
}
void EnemyUnit::HPMaxUpdate(bool animate) {
  CharacterUnitBase::HPMaxUpdate(animate);
}
void EnemyUnit::ArmorUIUpdate(bool animate) {
  CharacterUnitBase::ArmorUIUpdate(animate);
}

DEFINE_DESCRIPTION(EnemyUnit)
