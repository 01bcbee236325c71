#include "battle/screen/view/BattleScreen.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/EnemyData.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/screen/hud/BossBarV2.h"
#include "battle/screen/hud/GameEventLog.h"
#include "battle/screen/hud/HpVarietyText.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/QvHealData.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"

BattleScreen* BattleScreen::instance() {
  BattleManager* director = BattleManager::instance();
  return director ? director->GetComponent<BattleScreen>() : nullptr;
}

void BattleScreen::Start() {
  if (_registered || !BattleBus()) return;
  JoinBattleBus(this);
  _registered = true;
}

void BattleScreen::OnDestroy() {
  LeaveBattleBus(this);
}

namespace {

// The unit rows are rebuilt from the living units.
void RenewUnitGroup() {
  BattleManager* director = BattleManager::instance();
  if (BattleCharsGroup* group = director ? director->battleCharsGroup.Get() : nullptr) group->RenewBattleCharGroup();
}

// A unit summoned after the set-up shows its own over-head display afresh when it is off: a player unit
// without a card (the cards are made at the set-up only), or a unit summoned back where it fell, whose display
// went off at its death.
void ShowSummonedDisplay(CharacterUnitBase* unit) {
  engine::ui::Canvas* canvas = unit->HUDCanvas.Get();
  if (!canvas || canvas->node().ActiveSelf() || !unit->HasCharHUDV2()) return;
  canvas->node().SetActive(true);
  unit->charUnitSoulSkillBarV2->ClearItems();
  unit->InitCharHUDV2();
}

}  // namespace

void BattleScreen::BindUnits() {
  Start();
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  RenewUnitGroup();
}

void BattleScreen::OnCharacterDeath(CharacterUnitBase*, CharacterUnitBase*) {
  RenewUnitGroup();
}

void BattleScreen::OnEndGame() {
  BattleManager* director = BattleManager::instance();
  if (GameEventLogGroup* log = director ? director->eventLogGroup.Get() : nullptr) log->Deactive({});
}

void BattleScreen::OnCharacterInitAfter(CharacterUnitBase*) {
  RenewUnitGroup();
}

void BattleScreen::OnWaveStart() {
  BindUnits();
}

// A summoned unit shows what a unit of its side shows; one summoned to the player side after the cards were
// made has no card, so it shows its over-head display with its HP bar. A unit summoned back into the slot where
// it fell shows its display again, bound afresh (it went off at the death). A boss keeps to the boss bar.
void BattleScreen::OnSummonAfter(UnitList& summonList) {
  for (const auto& entry : summonList) {
    CharacterUnitBase* unit = entry.Get();
    if (!unit) continue;
    auto enemyData = std::dynamic_pointer_cast<Data::EnemyData>(unit->characterData());
    if (enemyData && enemyData->isBoss) continue;
    BattleManager* director = BattleManager::instance();
    if (!director) continue;
    if (!unit->IsSelfTeam() || director->showPlayerTeamCharHUDV2Lite ||
        !director->GetCharacterHUDByCharacterId(unit->characterBattleId))
      ShowSummonedDisplay(unit);
  }
  RenewUnitGroup();
}

DEFINE_DESCRIPTION(BattleScreen)
