#include "battle/screen/view/BattleScreen.h"

#include <algorithm>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/director/SkillEventShown.h"
#include "battle/engine/side/EnemyData.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/screen/hud/BossBarV2.h"
#include "battle/screen/hud/GameEventLog.h"
#include "battle/screen/hud/HpVarietyText.h"
#include "battle/screen/hud/UnitOverheadHUD.h"
#include "battle/screen/menu/BattleCharacterMenu.h"
#include "battle/screen/queue/SkillEventQueueControl.h"
#include "battle/screen/view/BattleCamera.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/QvHealData.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "views/framework/ViewController.h"

BattleScreen* BattleScreen::instance() {
  BattleManager* director = BattleManager::instance();
  return director ? director->GetComponent<BattleScreen>() : nullptr;
}

void BattleScreen::Start() {
  if (_registered || !BattleBus()) return;
  JoinBattleBus(this);
  _registered = true;
  // The unit menu: info opens the unit's sheet, soul asks the unit to cast its soul skill.
  if (BattleCharacterMenu* menu = characterMenu.Get()) {
    engine::Ref<BattleCharacterMenu> ref(menu);
    menu->CharMenuSetup(
        [ref](CharacterUnitBase* unit) {
          if (!unit) return;
          (void)ViewController::ShowPopupView(ViewIdentifier::UI_CharDetail_PopupView_V2,
                                              engine::Ref<CharacterUnitBase>(unit));
          if (ref) ref->DisableMenu();
        },
        [](CharacterUnitBase* unit) {
          if (unit) unit->TryCastSoulSkill();
        });
  }
  // A queued cast shows in the cast strip until it has been cast.
  if (SkillEventQueueControl* queue = skillEventQueue.Get()) {
    queue->showSoulSkillQueue = showSoulSkillQueue;
    queue->SkillEventQueueSetup();
    // The hook holds nothing of this battle: it finds the running battle's strip when a cast is queued.
    SkillEventShown::Queued() = [](CharacterActiveSkillEvent* event) {
      BattleScreen* screen = BattleScreen::instance();
      if (screen && screen->skillEventQueue) screen->skillEventQueue->AddSkillEvent(event);
    };
  }
  // An attack's running total goes to the display: closed when a cast begins, shown from its first hit.
  // The director asks for a confirmation of a picked target only where the screen shows the phase buttons.
  if (BattleManager* director = BattleManager::instance()) {
    director->showLaunchButton = showLaunchButton;
    director->OnTotalDamageClear.Add(this, [this] {
      if (totalDamageText) totalDamageText->Clean();
    });
    director->OnTotalDamageUpdate.Add(this, [this](float total) {
      if (totalDamageText) totalDamageText->Call(total);
    });
  }
}

void BattleScreen::OnDestroy() {
  LeaveBattleBus(this);
}

namespace {

// The unit's small over-head display under `root`, made afresh (an earlier one of the unit, frozen at its
// death, goes).
int OverheadSortingOrder(const CharacterUnitBase* unit) {
  return unit->teamPos % 3 * 5;
}

void MakeOverhead(engine::Node* root, CharacterUnitBase* unit) {
  if (!unit || !root) return;
  for (const auto& child : root->Children()) {
    auto* earlier = child->GetComponent<UnitOverheadHUD>();
    if (earlier && earlier->unit.Is(unit) && !child->IsDestroyed()) child->Destroy();
  }
  if (auto overhead = engine::Template::Find("battle/UnitOverheadHUD")) {
    engine::Node* made = overhead->Instantiate(root);
    // The displays draw under the floating numbers, each at its sorting order (slot mod 3) x 5: after every
    // display of a lower or equal order.
    const int order = OverheadSortingOrder(unit);
    int at = 0;
    for (const auto& child : root->Children()) {
      if (child.get() == made) continue;
      auto* other = child->GetComponent<UnitOverheadHUD>();
      if (!other || child->IsDestroyed()) continue;
      CharacterUnitBase* shown = other->unit.Get();
      if (shown && OverheadSortingOrder(shown) <= order) at = child->SiblingIndex() + 1;
    }
    made->SetSiblingIndex(at);
    if (auto* hud = made->GetComponent<UnitOverheadHUD>()) hud->InitGroup(unit);
  }
}

}  // namespace

engine::Task<> BattleScreen::BuildCharacterHUDs() {
  Start();
  BattleManager* director = BattleManager::instance();
  TeamController* side = director ? director->playerTeam.Get() : nullptr;
  if (!side) co_return;
  auto found = engine::Template::Find(characterHUD_V2_Template);
  if (!found) throw std::runtime_error("no template " + characterHUD_V2_Template);
  std::vector<engine::Task<>> setups;
  for (const auto& slot : side->characterUnits) {
    CharacterUnitBase* unit = slot.Get();
    if (!unit) continue;
    // Named by the unit's slot, so that each card can be told from the others by its path.
    engine::Node* made = found->InstantiateNamed(characterHUD_V2_Holder ? characterHUD_V2_Holder.Get() : &node(),
                                                 nullptr, "Card" + std::to_string(unit->teamPos));
    auto* card = made->GetComponent<CharacterHUD_V2>();
    if (!card) throw std::runtime_error("the card template has no CharacterHUD_V2");
    characterHUDs[unit->characterBattleId] = card;
    setups.push_back(card->InitHUD(unit));
  }
  co_await engine::WhenAll(std::move(setups));
}

CharacterHUD_V2* BattleScreen::GetCharacterHUDByCharacterId(const std::string& battleId) const {
  auto found = characterHUDs.find(battleId);
  return found == characterHUDs.end() ? nullptr : found->second.Get();
}

engine::Vector2 BattleScreen::ConvertWorldToCanvasPos(engine::Vector3 world) const {
  engine::Vector2 canvasSize{1920, 1080};
  if (varietyTextRoot) {
    if (auto* canvas = varietyTextRoot->GetComponent<engine::ui::Canvas>()) {
      canvasSize = canvas->CanvasSize();
    } else if (engine::Node* parent = varietyTextRoot.Get()) {
      for (engine::Node* at = parent; at; at = at->Parent()) {
        if (auto* found = at->GetComponent<engine::ui::Canvas>()) {
          canvasSize = found->CanvasSize();
          break;
        }
      }
    }
  }
  if (!battleCamera) return {0, 0};
  const engine::Vector3 viewport = battleCamera->Current().WorldToViewport(world);
  return {canvasSize.x * viewport.x - canvasSize.x / 2, canvasSize.y * viewport.y - canvasSize.y / 2};
}

void BattleScreen::BindUnits() {
  Start();
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  for (const auto& unit : director->GetAllCharacters(false)) BindUnit(unit.Get());
  RenewUnitGroup();
}

void BattleScreen::RenewUnitGroup() {
  BattleCharsGroup* group = battleCharsGroup.Get();
  BattleManager* director = BattleManager::instance();
  if (!group || !director) return;
  if (!_groupSetUp && director->playerTeam && director->enemyTeam) {
    group->Setup(director->playerTeam.Get(), director->enemyTeam.Get());
    _groupSetUp = true;
  }
  group->RenewBattleCharGroup();
}

void BattleScreen::OnCharacterDeath(CharacterUnitBase*, CharacterUnitBase*) {
  RenewUnitGroup();
}

void BattleScreen::OnEndGame() {
  if (eventLogGroup) eventLogGroup->Deactive({});
}

void BattleScreen::OnCharacterInitAfter(CharacterUnitBase* charUnit) {
  BindUnit(charUnit);
  RenewUnitGroup();
}

void BattleScreen::OnWaveStart() {
  BindUnits();
}

// A summoned unit shows what a unit of its side shows; one summoned to the player side after the cards were
// made has no card, so it gets the over-head display with its HP bar. A unit summoned back into the slot where
// it fell gets a new display: the one it had froze at its death.
void BattleScreen::OnSummonAfter(UnitList& summonList) {
  for (const auto& entry : summonList) {
    CharacterUnitBase* unit = entry.Get();
    if (!unit) continue;
    BindUnit(unit);
    auto enemyData = std::dynamic_pointer_cast<Data::EnemyData>(unit->characterData());
    if (enemyData && enemyData->isBoss) continue;
    if (!unit->IsSelfTeam() || showPlayerTeamCharHUDV2Lite || !GetCharacterHUDByCharacterId(unit->characterBattleId))
      MakeOverhead(varietyTextRoot.Get(), unit);
  }
  RenewUnitGroup();
}

// A unit's floating numbers go on screen; a boss takes the boss bar, every other enemy (and, when the battle
// asks for it, a player unit) gets its small over-head display.
void BattleScreen::BindUnit(CharacterUnitBase* unit) {
  if (!unit) return;
  std::erase_if(_bound, [](const engine::Ref<CharacterUnitBase>& bound) { return !bound; });
  if (std::any_of(_bound.begin(), _bound.end(), [unit](const auto& bound) { return bound.Is(unit); })) return;
  _bound.emplace_back(unit);
  unit->OnShowDamageNumber.Add(this, [](const QvDamageData& record, float offset) {
    HpVarietyText::CreateDamageText(record, record.finalReceiveDamage, 1, offset);
  });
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
  unit->OnShowArmorNumber.Add(this, [ref](float gain) {
    if (!ref) return;
    HpVarietyText::CreateArmorText(ref->CenterPoint(), gain, 1, 0, false);
  });
  // A boss takes the boss bar at its own set-up.
  auto enemyData = std::dynamic_pointer_cast<Data::EnemyData>(unit->characterData());
  if (enemyData && enemyData->isBoss) return;
  if (!unit->IsSelfTeam() || showPlayerTeamCharHUDV2Lite) MakeOverhead(varietyTextRoot.Get(), unit);
}

DEFINE_DESCRIPTION(BattleScreen)
