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
  // An attack's running total goes to the display: closed when a cast begins, shown from its first hit.
  if (BattleManager* director = BattleManager::instance()) {
    engine::Ref<BattleManager> ref(director);
    director->OnTotalDamageClear.Add(this, [ref] {
      if (ref && ref->totalDamageText) ref->totalDamageText->Clean();
    });
    director->OnTotalDamageUpdate.Add(this, [ref](float total) {
      if (ref && ref->totalDamageText) ref->totalDamageText->Call(total);
    });
  }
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
  for (const auto& unit : director->GetAllCharacters(false)) BindUnit(unit.Get());
  RenewUnitGroup();
}

void BattleScreen::OnCharacterDeath(CharacterUnitBase*, CharacterUnitBase*) {
  RenewUnitGroup();
}

void BattleScreen::OnEndGame() {
  BattleManager* director = BattleManager::instance();
  if (GameEventLogGroup* log = director ? director->eventLogGroup.Get() : nullptr) log->Deactive({});
}

void BattleScreen::OnCharacterInitAfter(CharacterUnitBase* charUnit) {
  BindUnit(charUnit);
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
    BindUnit(unit);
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

// The numbers that skills and statuses show over a unit go on screen (a hit, heal or armour gain that the unit
// shows itself makes its own number; its bars are on its over-head display, or on its card).
void BattleScreen::BindUnit(CharacterUnitBase* unit) {
  if (!unit) return;
  std::erase_if(_bound, [](const engine::Ref<CharacterUnitBase>& bound) { return !bound; });
  if (std::any_of(_bound.begin(), _bound.end(), [unit](const auto& bound) { return bound.Is(unit); })) return;
  _bound.emplace_back(unit);
  // An attack skill shows each hit it lands, in its own size and offset, and the part the armour took
  // beside it.
  unit->OnShowDamageText.Add(this, [](const QvDamageData& record, float value, float size, float offset) {
    HpVarietyText::CreateDamageText(record, value, size, offset);
  });
  engine::Ref<CharacterUnitBase> ref(unit);
  unit->OnShowArmorDamage.Add(this, [ref](float armor, float size, float offset) {
    if (!ref) return;
    HpVarietyText::CreateArmorText(ref->CenterPoint(), armor, size, offset, true);
  });
  unit->OnShowHealNumber.Add(this, [ref](const QvHealData&, float amount, float offset) {
    if (!ref) return;
    HpVarietyText::CreateHealText(ref->CenterPoint(), amount, 1, offset);
  });
}

DEFINE_DESCRIPTION(BattleScreen)
