/*
 * Gives testers direct control of a running battle. The cheats and team commands reach units
 * through the battle manager's two teams and do nothing when there is no manager. Skill stepping
 * resumes the battle for one skill and pauses it again when the battle bus reports that skill's
 * end. The cast item is a small state machine on the same bus: inactive, then active when its unit
 * can cast, then ready while an accepted cast waits, and inactive again once the skill starts.
 */
#include "battle/screen/debug/BattleCheater.h"

#include "app/assets/AssetManager.h"
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvHealData.h"
#include "battle/skills/QvSkill.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/host/Host.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"

using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;

namespace {
// Copies the occupied slots into a list of its own, so an action that changes the team's slots
// doesn't disturb the caller's loop. Dead units are included, and a null side gives an empty list.
std::vector<CharacterUnitBase*> SideUnits(TeamController* side) {
  std::vector<CharacterUnitBase*> units;
  if (!side) return units;
  for (const auto& slot : side->characterUnits) {
    if (CharacterUnitBase* unit = slot.Get()) units.push_back(unit);
  }
  return units;
}
}  // namespace

// ---- cheats -----------------------------------------------------------------------------------------------

std::vector<CharacterUnitBase*> BattleCheater::Selected() const {
  // The two switches are independent: both on gives the player's units followed by the enemy's,
  // both off gives an empty list, and the cheats then do nothing.
  std::vector<CharacterUnitBase*> units;
  BattleManager* director = BattleManager::instance();
  if (!director) return units;
  if (_self) {
    for (CharacterUnitBase* unit : SideUnits(director->playerTeam.Get())) units.push_back(unit);
  }
  if (_enemy) {
    for (CharacterUnitBase* unit : SideUnits(director->enemyTeam.Get())) units.push_back(unit);
  }
  return units;
}

void BattleCheater::HealCharacters() {
  for (CharacterUnitBase* unit : Selected()) {
    // Each unit is passed as both units of its own heal data, so one object isn't shared between
    // heals.
    unit->Heal(std::make_shared<QvHealData>(unit, unit, static_cast<float>(_healAmount)), true, 0);
  }
  // Arms the repeat in Update: automatic healing begins only after a heal has been asked for by
  // hand while `_autoHeal` is on.
  _startHeal = true;
}

void BattleCheater::Update() {
  if (!_autoHeal) {
    // Switching the repeat off also disarms it, so switching it on again waits for another heal by
    // hand.
    _startHeal = false;
    return;
  }
  const float now = static_cast<float>(engine::World::Main().Time());
  if (_startHeal && now > _nextHealTime) {
    // The next time is counted from this frame, not from the time that was due: a heal at 13.2
    // allows the next after 14.2. A long frame therefore causes no burst of catching up.
    _nextHealTime = now + 1;
    HealCharacters();
  }
}

void BattleCheater::AddRageAmount() {
  for (CharacterUnitBase* unit : Selected()) unit->AddRageValue(static_cast<float>(_rageAmount), true);
}

void BattleCheater::AddSoulAmount() {
  for (CharacterUnitBase* unit : Selected()) unit->AddSoulValue(_soulAmount);
}

// Each unit gets the status through a passive of its own, so the status has a cause skill.
void BattleCheater::AddStateDamageReduce() {
  if (!_addStatus) return;
  for (CharacterUnitBase* unit : Selected()) {
    // A new holder node is added for each unit on each call, so repeated presses add further
    // passives beside the earlier ones.
    engine::Node* holder = unit->node().AddChild("CheatPassive");
    auto* passive = holder->AddComponent<QvPassiveSkill>();
    passive->SkillSetup(unit, "passive", 1);
    // One `_addStatus` object serves all the units, so it has to be set up with this unit's
    // passive and activated for this unit within the same pass. Splitting the two into separate
    // loops would activate it with the last passive for everyone.
    _addStatus->AdditionActionSetup(static_cast<QvSkill*>(passive));
    _addStatus->Active(NewUnitList({unit}));
  }
}

// ---- battle stepping and bars -----------------------------------------------------------------------------

void TestBattleManager::Awake() {
  if (pauseGameWhenStart) PauseGame(true);
}

void TestBattleManager::PauseGame(bool pause) {
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  if (pause) {
    director->PauseGame(false);
  } else {
    director->ResumeGame(false);
  }
}

// The platform's own rate is reached through any value below 1: 0 and -5 both pass -1, while 30
// passes 30.
void TestBattleManager::SetFrameRate(int frameRate) {
  // Below 1 the platform's own rate (-1) again.
  engine::Host::SetTargetFrameRate(frameRate < 1 ? -1 : frameRate);
}

// The shared path of the team commands below. It doesn't filter out dead units, so an action that
// must skip them has to test for that itself.
void TestBattleManager::ForEach(bool enemy, const std::function<void(CharacterUnitBase*)>& action) {
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  for (CharacterUnitBase* unit : SideUnits(enemy ? director->enemyTeam.Get() : director->playerTeam.Get()))
    action(unit);
}

// Lets a paused battle run for one skill: the skill is requested, its unit remembered, the battle
// resumed and the bus joined, and OnSkillEnd then pauses again. `skillType` is cast straight to
// the enum, so it must be one of its values.
void TestBattleManager::TestTeam1Skill(int pos, int skillType) {
  BattleManager* director = BattleManager::instance();
  if (!director || !director->playerTeam) return;
  // The range is tested before UnitAt is called, and a position outside it ends like an empty
  // slot: a log line and no change to the battle.
  CharacterUnitBase* unit =
      pos >= 0 && pos < TeamController::NUM_TEAM_CHAR ? director->playerTeam->UnitAt(pos) : nullptr;
  if (!unit || unit->IsDead() || unit->IsDestroyed()) {
    engine::Log::Debug(engine::Format("Character in pos {0} is null or dead", pos), "TestBattleManager");
    return;
  }
  const auto type = static_cast<SkillType>(skillType);
  // A rage skill isn't requested from the team: the unit is given a full bar of rage instead.
  // Other types go to the team directly.
  if (type == SkillType::Rage) {
    unit->AddRageValue(unit->maxRage(), true);
  } else {
    director->playerTeam->TestSKill(unit, type);
  }
  // Set before joining the bus, because OnSkillEnd ignores reports while `curChar` is empty.
  curChar = unit;
  director->ResumeGame(false);
  JoinBattleBus(this);
}

void TestBattleManager::OnSkillEnd(QvActiveSkill* skill, UnitList&) {
  // Skills of other units may end while the battle runs, and they don't pause it. The type isn't
  // compared, so the first skill of this unit to end counts.
  if (!skill || !curChar || skill->owner() != curChar.Get()) return;
  if (BattleManager* director = BattleManager::instance()) director->PauseGame(false);
  // Leaving the bus and forgetting the unit ends the step, so later skills run without a pause
  // until another test starts.
  LeaveBattleBus(this);
  curChar = nullptr;
}

void TestBattleManager::SelfTeamFullSoul() {
  // Adds a whole bar's worth whatever the unit already has, instead of working out what is
  // missing.
  ForEach(false, [](CharacterUnitBase* unit) { unit->AddSoulValue(unit->MaxSoulValue()); });
}
void TestBattleManager::SelfTeamFullRage() {
  ForEach(false, [](CharacterUnitBase* unit) { unit->AddRageValue(unit->maxRage(), true); });
}
void TestBattleManager::SelfTeamFullHP() {
  ForEach(false, [](CharacterUnitBase* unit) {
    // HPChange takes a signed change, not a new value, so this adds the maximum on top of the
    // current amount. The bar is refreshed by a separate call.
    unit->HPChange(unit->GetHpMax());
    unit->HpUIUpdate(true);
  });
}
void TestBattleManager::SelfTeamFullTenacity() {
  ForEach(false, [](CharacterUnitBase* unit) {
    // Not every unit need have a tenacity bar; those without one are passed over.
    if (QvTenacityV2* bar = unit->GetTenacityV2()) bar->ResetTenacityCount();
  });
}
void TestBattleManager::SelfTeamEmptyTenacity() {
  ForEach(false, [](CharacterUnitBase* unit) {
    if (QvTenacityV2* bar = unit->GetTenacityV2()) bar->BreakTenacity(nullptr, 999);
  });
}
void TestBattleManager::PrintTeamRegisterModifier() {
  ForEach(false, [](CharacterUnitBase* unit) { unit->PrintRegisterModifier(); });
}
void TestBattleManager::PrintTeamStats() {
  ForEach(false, [](CharacterUnitBase* unit) {
    if (unit->characterData()) unit->characterData()->PrintStats();
  });
}
void TestBattleManager::EnemyTeamFullSoul() {
  ForEach(true, [](CharacterUnitBase* unit) { unit->AddSoulValue(unit->MaxSoulValue()); });
}
void TestBattleManager::SetAllEnemyHp1() {
  ForEach(true, [](CharacterUnitBase* unit) {
    // The change is computed to leave 1: a unit at 350 gets -349, and one already at 1 gets 0.
    unit->HPChange(-(unit->hp() - 1));
    unit->HpUIUpdate(true);
  });
}
void TestBattleManager::PrintEnemyRegisterModifier() {
  ForEach(true, [](CharacterUnitBase* unit) { unit->PrintRegisterModifier(); });
}

void TestBattleManager::ForceSelfSoulSkill(int selfPosIdx, bool) {
  BattleManager* director = BattleManager::instance();
  if (!director || !director->playerTeam || selfPosIdx < 0 || selfPosIdx >= TeamController::NUM_TEAM_CHAR) return;
  CharacterUnitBase* unit = director->playerTeam->UnitAt(selfPosIdx);
  if (!unit) return;
  // The soul has to be added before the question below, since a unit short of soul could otherwise
  // be turned down. The unit may still refuse for other reasons, and then nothing is cast.
  unit->AddSoulValue(unit->MaxSoulValue());
  if (unit->GetCanCastSoulSkill())
    director->playerTeam->CheckSkillActive(unit, SkillType::SoulSkill, nullptr, false, false, false);
}

// The camera tests work on `owner` and `targets`.
void TestBattleManager::TestCameraPan(int panTo, int panLevel, float duration) {
  BattleManager* director = BattleManager::instance();
  BattleCameraControl* camera = director ? director->battleCamCtrl() : nullptr;
  if (!camera) return;
  // The two ints are cast to their enums unchecked, so callers must pass existing values.
  camera->PanV2(owner.Get(), Targets(), static_cast<CameraPanTo>(panTo), static_cast<CameraPanLevel>(panLevel),
                duration, false);
}
void TestBattleManager::TestCameraPanAndZoom(int panTo, int panLevel, int zoomLevel, float panDur, float zoomDur) {
  BattleManager* director = BattleManager::instance();
  BattleCameraControl* camera = director ? director->battleCamCtrl() : nullptr;
  if (!camera) return;
  // Gathered once, so that the pan and the zoom frame the same units. They also share `panTo`,
  // while each has its own level and duration.
  const UnitList units = Targets();
  camera->PanV2(owner.Get(), units, static_cast<CameraPanTo>(panTo), static_cast<CameraPanLevel>(panLevel), panDur,
                false);
  camera->ZoomV2(owner.Get(), units, static_cast<CameraPanTo>(panTo), static_cast<CameraZoomLevel>(zoomLevel), zoomDur);
}
// Leaves out references that are empty, so the camera is given existing units only, in the order
// they were listed.
UnitList TestBattleManager::Targets() const {
  UnitList units;
  for (const auto& target : targets) {
    if (target) units.push_back(target);
  }
  return units;
}
void TestBattleManager::ReleaseCamera() {
  BattleManager* director = BattleManager::instance();
  if (BattleCameraControl* camera = director ? director->battleCamCtrl() : nullptr) camera->ReleaseTargets();
}

// ---- cast item --------------------------------------------------------------------------------------------

void TestCastSoulSkillItemController::Awake() {
  JoinBattleBus(this);
}

void TestCastSoulSkillItemController::OnDestroy() {
  LeaveBattleBus(this);
}

// Changes status, colour and clickability together so they agree. The colour names are shifted
// against the statuses: Active is drawn with `cReady`, and Ready with `cWaitingToCast`.
void TestCastSoulSkillItemController::Look(CastSoulSkillItemStatus next, bool enabled) {
  status = next;
  if (imgStatus) {
    imgStatus->color = next == CastSoulSkillItemStatus::Active  ? cReady
                       : next == CastSoulSkillItemStatus::Ready ? cWaitingToCast
                                                                : cNotReady;
  }
  if (btnCastSoulSkillItem) btnCastSoulSkillItem->SetInteractable(enabled);
}

void TestCastSoulSkillItemController::OnBattleStart() {
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  battleManager = director;
  teamController = director->playerTeam;
  Look(CastSoulSkillItemStatus::Inactive, false);
  // An index outside the team counts as an empty slot, and in both cases the item hides itself.
  // `charUnit` isn't set then, so it is the test on it that makes the later handlers pass over the
  // event.
  CharacterUnitBase* unit = teamController && charIdx >= 0 && charIdx < TeamController::NUM_TEAM_CHAR
                                ? teamController->UnitAt(charIdx)
                                : nullptr;
  if (!unit) {
    node().SetActive(false);
    return;
  }
  charUnit = unit;
  if (imgHeadIcon) (void)LoadHeadIcon(unit->CharacterID());
  if (btnCastSoulSkillItem) {
    // Cleared first, so that another battle start doesn't leave two handlers and cast twice for
    // one press.
    btnCastSoulSkillItem->clicked.Clear();
    btnCastSoulSkillItem->clicked.Add(this, [this] { Cast(); });
  }
}

// The id is taken by value because the coroutine goes on after its caller has returned. The image
// is tested again after the load, as it may have gone meanwhile.
engine::Task<> TestCastSoulSkillItemController::LoadHeadIcon(std::string characterId) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  const std::optional<engine::Sprite> sprite = co_await assets->GetCharacterHeadIconSprite(characterId, "0");
  if (sprite && *sprite && imgHeadIcon) imgHeadIcon->SetSprite(*sprite);
}

// Reports about other units are ignored. Whether the unit can cast decides both the status and the
// clickability, so the item follows the soul value up and down.
void TestCastSoulSkillItemController::OnSoulValueChange(CharacterUnitBase* unit) {
  if (!charUnit || unit != charUnit.Get()) return;
  const bool ready = unit->GetCanCastSoulSkill();
  Look(ready ? CastSoulSkillItemStatus::Active : CastSoulSkillItemStatus::Inactive, ready);
}

void TestCastSoulSkillItemController::Cast() {
  CharacterUnitBase* unit = charUnit.Get();
  // Only an active item casts, so a second press while the first cast waits as Ready does nothing.
  if (status != CastSoulSkillItemStatus::Active || !unit || !teamController) return;
  unit->AddSoulValue(unit->MaxSoulValue());
  // Ready is shown only if the team accepts the cast, and it comes after the soul is added, so a
  // soul report caused by that line can't overwrite it.
  if (teamController->CheckSkillActive(unit, SkillType::SoulSkill, nullptr, false, false, false)) {
    Look(CastSoulSkillItemStatus::Ready, false);
  }
}

void TestCastSoulSkillItemController::OnSkillActive(QvActiveSkill* skill, UnitList&) {
  // The unit's other skills don't reset the item; only the start of its soul skill does.
  if (skill && charUnit && skill->owner() == charUnit.Get() && skill->skillType == SkillType::SoulSkill) {
    Look(CastSoulSkillItemStatus::Inactive, false);
  }
}

void TestCastSoulSkillItemController::OnCharacterHPChange(CharacterUnitBase* unit) {
  // Covers a unit that dies with its soul skill still available: without this the item would stay
  // lit for it.
  if (charUnit && unit == charUnit.Get() && unit->IsDead() && unit->GetCanCastSoulSkill()) {
    Look(CastSoulSkillItemStatus::Inactive, false);
  }
}

void TestCastSoulSkillItemController::OnCharacterTurnStart(CharacterUnitBase*) {
  // Runs on any unit's turn. `block` keeps the button off if a turn starts while a target is still
  // being chosen.
  if (btnCastSoulSkillItem) btnCastSoulSkillItem->SetInteractable(status == CastSoulSkillItemStatus::Active && !block);
}

void TestCastSoulSkillItemController::OnSoulSkillSelectingTarget(CharacterUnitBase*) {
  if (status != CastSoulSkillItemStatus::Active) return;
  if (btnCastSoulSkillItem) btnCastSoulSkillItem->SetInteractable(false);
  block = true;
}

void TestCastSoulSkillItemController::OnSoulSkillSelectTargetEnd(CharacterUnitBase*) {
  if (status == CastSoulSkillItemStatus::Active && btnCastSoulSkillItem) btnCastSoulSkillItem->SetInteractable(true);
  // Cleared whatever the status is, since the status may have changed during the choice and the
  // lock must not outlast it.
  block = false;
}

void TestCastSoulSkillItemController::OnMoveToNextWave() {
  if (status == CastSoulSkillItemStatus::Ready && charUnit && charUnit->GetCanCastSoulSkill()) {
    // A cast still waiting when the wave changes goes back to Active so it can be asked for again.
    // The button's clickability isn't touched here; the next turn start restores it from the
    // status and `block`.
    status = CastSoulSkillItemStatus::Active;
    if (imgStatus) imgStatus->color = cReady;
  }
  block = false;
}

void TestCastSoulSkillItemController::OnEndGame() {
  // Only the button is switched off; status and colour keep their last values until the next
  // battle start resets them.
  if (btnCastSoulSkillItem) btnCastSoulSkillItem->SetInteractable(false);
}

DEFINE_DESCRIPTION(BattleCheater)
DEFINE_DESCRIPTION(TestBattleManager)
DEFINE_DESCRIPTION(TestCastSoulSkillItemController)
DEFINE_DESCRIPTION(CharacterDebugger)
