/*
 * Implements side actions that give rage, heal, summon, reorder units and steer focus, camera,
 * sound and drawing order. Setup must come before activation, because the effects work through the
 * owner, skill and director it binds. Several actions keep the units they touched in a member
 * list, so that a later end call or skill event can undo the effect on those same units. Summoning
 * and the delayed zoom go on after activation has returned, so they check again that what they
 * need still exists.
 */
#include "battle/skills/actions/QvFurtherActions.h"

#include <algorithm>
#include <cmath>

#include "app/sound/SoundManager.h"
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/QvHealData.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "core/character/CharacterData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "rules/general/GameState.h"

namespace {
GameEventSystem* Bus() {
  BattleManager* director = BattleManager::instance();
  return director ? director->gameEvent.Get() : nullptr;
}
}  // namespace

// ---- Gain rage ------------------------------------------------------------------------------------------

// Only the owner and skill are bound (no director); a basic attack always gives 400.
void QvGainRageAction::AdditionActionSetup(QvActiveSkill* skill) {
  owner = skill ? skill->owner() : nullptr;
  ownSkill = skill;
  if (!skill) return;
  if (AccordingSkillLevel) {
    const int level = skill->skillLevel();
    // A list shorter than the level gives its last entry.
    if (!gainRagePercentageLV.empty()) {
      // The level is used directly as an index, held inside the list: with three entries, level 1
      // takes the second, level 5 the third and a negative level the first.
      gainRagePercentage = gainRagePercentageLV[static_cast<size_t>(
          std::clamp(level, 0, static_cast<int>(gainRagePercentageLV.size()) - 1))];
    }
    if (!gainRageValLV.empty()) {
      gainRageValue =
          gainRageValLV[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(gainRageValLV.size()) - 1))];
    }
  }
  // Placed after the level lookup so that 400 replaces a value from the list. Only the flat part
  // is replaced; the percentage part still counts on activation.
  if (dynamic_cast<QvAttackSkill*>(skill) && skill->skillClass == BattleViewEnum::SkillType::BasicAttack) {
    gainRageValue = 400;
  }
}

void QvGainRageAction::Active(SharedUnitList) {
  CharacterUnitBase* unit = owner.Get();
  if (!unit) return;
  // The share of maximum rage is rounded up before the flat part is added: 400 flat with 0.25 of
  // 150 gives 400 + 38 = 438.
  unit->AddRageValue(static_cast<float>(gainRageValue) + std::ceil(unit->maxRage() * gainRagePercentage), true);
}

// ---- Vamp ---------------------------------------------------------------------------------------------

void QvVampAction::AdditionActionSetup(QvSkill* skill) {
  QvAdditionAction::AdditionActionSetup(skill);
  // With an empty list, vampVal keeps its configured value.
  if (!vampVal_lv.empty() && skill) {
    vampVal =
        vampVal_lv[static_cast<size_t>(std::clamp(skill->skillLevel(), 0, static_cast<int>(vampVal_lv.size()) - 1))];
  }
}

// Swaps the per-level list after setup and picks the current value at once. An empty list or a
// null skill leaves vampVal as it was.
void QvVampAction::SetVampValPerLevel(std::vector<float> values, QvSkill* skill) {
  vampVal_lv = std::move(values);
  if (!vampVal_lv.empty() && skill) {
    vampVal =
        vampVal_lv[static_cast<size_t>(std::clamp(skill->skillLevel(), 0, static_cast<int>(vampVal_lv.size()) - 1))];
  }
}

void QvVampAction::Active(SharedUnitList) {
  // Only an attack skill has damage records to draw on, so under another kind of skill this does
  // nothing.
  auto* attack = dynamic_cast<QvAttackSkill*>(ownSkill.Get());
  CharacterUnitBase* unit = owner.Get();
  if (!attack || !unit) return;
  float total = 0;
  for (const auto& record : attack->GetAllDamageData()) {
    if (record) total += record->finalReceiveDamage;
  }
  // The owner is both giver and receiver of the heal. Records of 300 and 200 with a vampVal of
  // 0.25 heal 125.
  unit->Heal(std::make_shared<QvHealData>(unit, unit, total * vampVal), true, 0);
}

// ---- Summon -------------------------------------------------------------------------------------------

void QvSummonAction::AdditionActionSetup(QvSkill* skill) {
  // The base setup has to run first, since the team is worked out from the director and owner it
  // binds.
  QvAdditionAction::AdditionActionSetup(skill);
  BattleManager* director = gameSystem.Get();
  CharacterUnitBase* unit = owner.Get();
  if (director && unit) targetTeam = director->GetSkillTeam(summonTeamSide, unit->team());
}

void QvSummonAction::Active(SharedUnitList) {
  if (!active) return;
  engine::Log::Debug("summon", Path());
  // Not awaited, so this can return before the last unit exists. Code that needs the units should
  // use afterSpawnAction or the summon event.
  [[maybe_unused]] engine::Task<> running = Summon();
}

// The free-slot test reads the side the units are made on.
engine::Task<> QvSummonAction::Summon() {
  // Holds the action while the coroutine waits for units to be made, as the members are used again
  // after each wait.
  engine::Pin<QvSummonAction> keep(this);
  spawnedUnits.clear();
  TeamController* side = targetTeam.Get();
  if (!side) co_return;
  std::vector<int> taken;
  // Passing true counts stealthed units too, so their slots are also treated as taken.
  for (const auto& unit : side->GetSurviveCharacters(nullptr, true)) {
    if (unit) taken.push_back(unit->teamPos);
  }
  for (const SummonData data : summonDatas) {
    // A slot held by a living unit is skipped; the summon never replaces it.
    if (std::find(taken.begin(), taken.end(), data.pos) != taken.end()) continue;
    const std::string id = "Char_" + std::to_string(data.characterID);
    CharacterUnitBase* standing = side->UnitAt(data.pos);
    // A unit found here was not among the survivors above. If it is the same character it is
    // revived in place; otherwise a new one is made for the slot.
    if (standing && standing->NumberID() == data.characterID) {
      if (CharacterUnitBase* back = standing->Reborn(-1)) spawnedUnits.emplace_back(back);
      continue;
    }
    auto found = GetStaticData(id);
    if (!found) {
      // One unknown character is logged and skipped, and the remaining entries are still summoned.
      engine::Log::Error("no character " + id + " to summon", Path());
      continue;
    }
    auto record = std::make_shared<Data::CharacterData>(std::move(found), nullptr);
    CharacterUnitBase* made = co_await side->InitCharacter(record, data.pos);
    // The side can disappear during the wait, and the raw pointer taken earlier would not show it.
    // Stopping here also skips the callback and the event.
    if (!targetTeam) co_return;
    if (made) spawnedUnits.emplace_back(made);
  }
  // The callback runs before the event is raised, and both receive the list even when nothing was
  // spawned.
  if (afterSpawnAction) afterSpawnAction(spawnedUnits);
  if (GameEventSystem* events = Bus()) events->OnSummonAfter(spawnedUnits);
}

std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData> QvSummonAction::GetStaticData(
    const std::string& charID) {
  const auto& table = GameState::CurrentPool().StaticCharacters();
  if (table.empty()) return nullptr;
  const auto* found = table.Find(charID);
  return found ? *found : nullptr;
}

// ---- Positions and order ------------------------------------------------------------------------------

void QvSwapPositionAddition::Active(SharedUnitList targets) {
  if (!active) return;
  auto* skill = dynamic_cast<QvActiveSkill*>(ownSkill.Get());
  CharacterUnitBase* unit = owner.Get();
  BattleManager* director = gameSystem.Get();
  if (skill && unit && unit->team()) {
    if (skill->selectTargetType == SelectTargetType::SelectPosition) {
      // -1 means that no position was selected; the order list is then left alone as well.
      if (skill->selectedPosition == -1) return;
      unit->team()->ChangeCharacterTeamPos(unit, skill->selectedPosition);
    } else if (skill->selectTargetType == SelectTargetType::selectCharacterUnit && targets && !targets->empty() &&
               (*targets)[0]) {
      unit->team()->ChangeCharacterTeamPos(unit, (*targets)[0]->teamPos);
    }
  }
  // Apart from the early returns above, the order list is renewed on every path, even when nobody
  // moved.
  if (director) director->RenewOrderList(true);
}

// A second activation first lets go of the units of the first.
void QvSpeedModifyAddition::Active(SharedUnitList targets) {
  if (!active) return;
  for (const auto& unit : targetList) {
    if (unit) unit->UnregisterModifier(this);
  }
  // A copy is kept, so that End unregisters exactly these units even if the skill's own list has
  // changed by then.
  targetList = targets ? *targets : UnitList{};
  for (const auto& unit : targetList) {
    if (unit) unit->RegisterModify(this);
  }
  // Comes after the registrations so that the new order can take the modifiers into account.
  if (BattleManager* director = gameSystem.Get()) director->RenewOrderList(true);
}

void QvSpeedModifyAddition::End() {
  for (const auto& unit : targetList) {
    if (unit) unit->UnregisterModifier(this);
  }
  targetList.clear();
}

void QvActionOrderModifyAddition::Active(SharedUnitList) {
  if (!active) return;
  // The number is thrown away, but drawing it advances the shared random sequence; leaving it out
  // could change later results.
  static_cast<void>(engine::Random::Global().Value());
  if (BattleManager* director = gameSystem.Get()) director->RenewOrderList(true);
}

// ---- Break colours ------------------------------------------------------------------------------------

std::vector<QvBreakTenacityAddition::ForceColor> QvBreakTenacityAddition::GetTargetForceColor(CharacterUnitBase* unit) {
  const bool alive = unit && !unit->IsDead();
  QvTenacityV2* bar = unit ? unit->GetTenacityV2() : nullptr;
  const std::vector<ForceColor> weak = bar ? bar->weakPointColors : std::vector<ForceColor>{};
  const bool hasBar = bar != nullptr;
  switch (breakTenacityType) {
    case BreakTenacityType::Random: {
      // A random choice needs a living unit with a bar, a count of at least 1 and at least two
      // colours to choose from.
      if (!alive || !hasBar || randomCount < 1 || specifyBreakColor.size() < 2) return {};
      std::vector<ForceColor> left = specifyBreakColor;
      engine::Random& random = engine::Random::Global();
      // Colours are struck out at random until randomCount remain, in their listed order. Four
      // colours with a count of 2 lose two; a count of 4 or more returns all four.
      while (static_cast<int>(left.size()) > randomCount) {
        left.erase(left.begin() + random.Range(0, static_cast<int>(left.size())));
      }
      return left;
    }
    case BreakTenacityType::BrokenAll:
      // This case takes the colours from the unit's own bar, while the next one returns the
      // configured list unchanged.
      return alive && hasBar ? weak : std::vector<ForceColor>{};
    case BreakTenacityType::Broken:
      return alive && hasBar ? specifyBreakColor : std::vector<ForceColor>{};
    default:
      return {};
  }
}

// ---- Dim, counterpoint, camera ------------------------------------------------------------------------

void QvSkillDim::AdditionActionSetup(QvActiveSkill* skill) {
  QvAdditionAction::AdditionActionSetup(static_cast<QvSkill*>(skill));
  relateChars.clear();
  // The end of the skill releases the focus, and it also empties the list that activations only
  // add to.
  if (skill) skill->OnSkillEnd.Add(this, [this] { OnAnimationEnd(); });
}

void QvSkillDim::Active(SharedUnitList targets) {
  if (!active) return;
  BattleManager* director = gameSystem.Get();
  switch (dimTargetType) {
    case DimTargetType::Caster:
      relateChars.push_back(owner);
      break;
    case DimTargetType::Targets:
      if (targets) relateChars.insert(relateChars.end(), targets->begin(), targets->end());
      break;
    case DimTargetType::All:
      if (director) {
        for (const auto& unit : director->GetAllCharacters(false)) relateChars.push_back(unit);
      }
      break;
    case DimTargetType::Relative:
      relateChars.push_back(owner);
      if (targets) relateChars.insert(relateChars.end(), targets->begin(), targets->end());
      break;
  }
  if (director) director->FocusSkillUnit(relateChars, dim, dimLevel);
}

void QvSkillDim::OnAnimationEnd() {
  relateChars.clear();
  if (BattleManager* director = gameSystem.Get()) director->ReleaseFocusSkill(0);
}

void QvSkillCounterpoint::AdditionActionSetup(QvActiveSkill* skill) {
  QvAdditionAction::AdditionActionSetup(static_cast<QvSkill*>(skill));
  if (!skill) return;
  // Two separate events: the skill's end can release only the focus, while the camera event also
  // moves the grids back.
  skill->OnSkillEnd.Add(this, [this] { OnAnimationEnd(); });
  skill->OnResumeDefaultCamera.Add(this, [this] { ResumePosition(); });
}

void QvSkillCounterpoint::Active(SharedUnitList targets) {
  if (!active || !targets || targets->empty()) return;
  BattleManager* director = gameSystem.Get();
  CharacterUnitBase* unit = owner.Get();
  relateChars.push_back(owner);
  relateChars.insert(relateChars.end(), targets->begin(), targets->end());
  CharacterUnitBase* first = (*targets)[0].Get();
  TeamController* ownSide = unit ? unit->team() : nullptr;
  TeamController* otherSide = first ? first->team() : nullptr;
  engine::Vector3 centre{0, 0, 0};
  // AutoV2_Style2 aims at the middle of the other side's grid; the other types use the average
  // position of the targets present. Targets at x 2 and 6 give x 4.
  if (counterpintType == CounterpintType::AutoV2_Style2 && otherSide) {
    centre = otherSide->GridCentre();
  } else {
    int count = 0;
    for (const auto& target : *targets) {
      if (!target) continue;
      centre += target->GetNode()->WorldPosition();
      ++count;
    }
    // With no target present the centre stays at the origin, and the division by zero is avoided.
    if (count > 0) centre /= static_cast<float>(count);
  }
  if (ownSide && unit) {
    const engine::Vector3 toward = unit->GetNode()->WorldPosition();
    // The two AutoV2 styles named here move only the owner's own cell; the other types move the
    // whole side.
    if (counterpintType == CounterpintType::AutoV2_Style1 || counterpintType == CounterpintType::AutoV2_Style2) {
      ownSide->ShiftSingleTeammateGrid(toward, UnitList{engine::Ref<CharacterUnitBase>(unit)});
    } else {
      ownSide->ShiftTeamGird(toward, false);
    }
  }
  if (otherSide) {
    if (counterpintType == CounterpintType::AutoV2_Style2) {
      // AutoV2_Style1 moves a single cell only when there is exactly one target; with several it
      // falls through to moving the whole side. Self leaves the other side where it is.
      otherSide->ShiftTeamGird(centre, true);
    } else if (counterpintType == CounterpintType::AutoV2_Style1 && targets->size() == 1) {
      otherSide->ShiftSingleTeammateGrid(centre, UnitList{engine::Ref<CharacterUnitBase>(first)});
    } else if (counterpintType != CounterpintType::Self) {
      otherSide->ShiftTeamGird(centre, false);
    }
  }
  if (director) director->FocusSkillUnit(relateChars, dim, dimLevel);
  if (OnShiftOwnerTeamGridStart) OnShiftOwnerTeamGridStart();
}

void QvSkillCounterpoint::ResumePosition() {
  CharacterUnitBase* unit = owner.Get();
  // The zero vector goes through the same shift calls that activation used, to bring the grids
  // back.
  const engine::Vector3 zero{0, 0, 0};
  if (unit && unit->team()) {
    if (counterpintType == CounterpintType::AutoV2_Style1) {
      unit->team()->ShiftSingleTeammateGrid(zero, UnitList{engine::Ref<CharacterUnitBase>(unit)});
    } else {
      unit->team()->ShiftTeamGird(zero, false);
    }
  }
  auto* skill = dynamic_cast<QvActiveSkill*>(ownSkill.Get());
  // The targets are read from the skill as it stands now, not from the list activation received.
  if (counterpintType != CounterpintType::Self && skill && !skill->targetList->empty()) {
    const UnitList& targets = *skill->targetList;
    CharacterUnitBase* first = targets[0].Get();
    if (counterpintType == CounterpintType::AutoV2_Style1 && targets.size() == 1 && first && first->team()) {
      first->team()->ShiftSingleTeammateGrid(zero, UnitList{engine::Ref<CharacterUnitBase>(first)});
    } else if (first && first->team()) {
      first->team()->ShiftTeamGird(zero, false);
    }
  }
  if (BattleManager* director = gameSystem.Get()) director->ReleaseFocusSkill(delayFadeOut);
  relateChars.clear();
  if (OnShiftOwnerTeamGridEnd) OnShiftOwnerTeamGridEnd();
}

void QvSkillCounterpoint::End() {
  // With the flag set, the return is left to the skill's OnResumeDefaultCamera event, so ending
  // the action must not trigger it early.
  if (!resumeTriggerBySkeletonEvent) ResumePosition();
}

void QvSkillCounterpoint::OnAnimationEnd() {
  if (resumeTriggerBySkeletonEvent) return;
  if (BattleManager* director = gameSystem.Get()) director->ReleaseFocusSkill(delayFadeOut);
}

void QvSkillCameraControl::Active(SharedUnitList targets) {
  if (!active) return;
  if (!UseDelay) {
    Zoom(targets ? *targets : UnitList{});
    return;
  }
  // A static function with parameters, because a coroutine copies its parameters into its own
  // frame; the captures of a temporary lambda would be gone after the wait.
  struct Later {
    static engine::Routine Run(engine::Ref<QvSkillCameraControl> self, SharedUnitList targets, float wait) {
      co_await engine::Seconds{wait};
      // The action may have gone during the wait, hence the fresh check. The target list is
      // shared, so changes made to it meanwhile are seen here.
      if (QvSkillCameraControl* live = self.Get()) live->Zoom(targets ? *targets : UnitList{});
    }
  };
  StartRoutine(Later::Run(engine::Ref<QvSkillCameraControl>(this), targets, delayTime));
}

void QvSkillCameraControl::Zoom(const UnitList& targets) {
  BattleManager* director = gameSystem.Get();
  if (!director) return;
  UnitList follow;
  switch (zoomTargetType) {
    case ZoomTargetType::Caster:
      follow.push_back(owner);
      break;
    case ZoomTargetType::Targets:
      follow = targets;
      break;
    case ZoomTargetType::Relative:
      follow.push_back(owner);
      follow.insert(follow.end(), targets.begin(), targets.end());
      break;
    default:
      break;
  }
  BattleCameraControl* camera = director->battleCamCtrl();
  // The offset is set even when there is nobody to follow and the camera is released just below.
  if (camera) camera->zoomOffset = camOffset;
  if (follow.empty()) {
    director->ReleasCamera();
  } else if (camera) {
    camera->AddTarget(follow);
  }
}

void QvSkillSound::Active(SharedUnitList) {
  engine::Log::Debug("skill sound", Path());
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(SoundManager::LoadClip(clip), playTime, true);
}

void QvAlterAction::Active(SharedUnitList targets) {
  QvAdditionAction::Active(targets);
  // A toggle: a second activation puts the flag back. Unlike most actions here, it does not look
  // at active.
  if (CharacterUnitBase* unit = owner.Get()) unit->alter = !unit->alter;
}

void QvOverrideSortLayer::AdditionActionSetup(QvActiveSkill* skill) {
  QvAdditionAction::AdditionActionSetup(static_cast<QvSkill*>(skill));
  relateChars.reserve(8);
  if (skill) skill->OnSkillEnd.Add(this, [this] { OnAnimationEnd(); });
}

void QvOverrideSortLayer::Active(SharedUnitList targets) {
  if (!active) return;
  CharacterUnitBase* caster = owner.Get();
  BattleManager* director = gameSystem.Get();
  if (!caster || !director) return;
  relateChars.emplace_back(caster);
  // This list decides whose layer is changed and who is reset afterwards; the order changes
  // further down go by the skill's targets instead.
  if (isAllTarget && targets) relateChars.insert(relateChars.end(), targets->begin(), targets->end());
  const int layerId = director->GetLayerID(overriderlayer);
  if (isOverriderLayer) {
    for (const auto& unit : relateChars) {
      if (CharacterUnitBase* live = unit.Get()) live->SetSortLayer(layerId, false);
    }
  }
  const UnitList aimed = targets ? *targets : UnitList{};
  if (isOverriderOrder) {
    // The caster is drawn one step above its targets: an order of 10 gives the caster 11 and the
    // targets 10.
    caster->SetSortOrder(overriderlayerOrder + 1, false);
    for (const auto& unit : aimed) {
      if (CharacterUnitBase* live = unit.Get()) live->SetSortOrder(overriderlayerOrder, false);
    }
  }
  if (AddlayerOrder != 0) {
    // This change is relative to the current order and keeps the extra step: with 5 added, a
    // caster at 3 goes to 9 and a target at 3 to 8.
    caster->SetSortOrder(caster->SortOrder() + AddlayerOrder + 1, false);
    for (const auto& unit : aimed) {
      if (CharacterUnitBase* live = unit.Get()) live->SetSortOrder(live->SortOrder() + AddlayerOrder, false);
    }
  }
  caster->SetSortLayerLock();
}

// The reset waits in battle time, so a paused battle keeps the lifted order.
void QvOverrideSortLayer::OnAnimationEnd() {
  engine::Scheduler::Main().Delay(this, delayEndTime, [this] {
    // The list is read once the delay has passed, so it must stay filled until then and is emptied
    // only after the resets.
    for (const auto& unit : relateChars) {
      if (CharacterUnitBase* live = unit.Get()) live->ResetSortLayer(true);
    }
    relateChars.clear();
  });
}

DEFINE_DESCRIPTION(QvGainRageAction)
DEFINE_DESCRIPTION(QvVampAction)
DEFINE_DESCRIPTION(QvSummonAction::SummonData)
DEFINE_DESCRIPTION(QvSummonAction)
DEFINE_DESCRIPTION(QvSwapPositionAddition)
DEFINE_DESCRIPTION(QvSpeedModifyAddition)
DEFINE_DESCRIPTION(QvActionOrderModifyAddition)
DEFINE_DESCRIPTION(QvBreakTenacityAddition)
DEFINE_DESCRIPTION(QvDimAction)
DEFINE_DESCRIPTION(QvSkillDim)
DEFINE_DESCRIPTION(QvSkillCounterpoint)
DEFINE_DESCRIPTION(QvSkillCameraControl)
DEFINE_DESCRIPTION(QvSkillSound)
DEFINE_DESCRIPTION(QvAlterAction)
DEFINE_DESCRIPTION(QvOverrideSortLayer)
