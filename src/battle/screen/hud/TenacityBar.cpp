/*
 * Shows a unit's tenacity as one cell per weak-point colour and keeps the cells in step with its
 * QvTenacityV2 passive. Set-up hooks the passive's events, loads the atlas, builds the cells and
 * then joins the battle bus. A loss of tenacity is first stored in tenacityColorsBroken and
 * applied by UpdateTenacityState, at once or later if hurt keys are awaited. tenacityCell owns the
 * list of built cells, hidden ones included, while tenacityCellDict maps a colour to its shown
 * cell, so HideCells and ShowCell must keep the two in step. A second set-up, from a plain colour
 * list, only draws cells and follows no unit.
 */
#include "battle/screen/hud/TenacityBar.h"

#include <algorithm>
#include <stdexcept>

#include "app/assets/AssetManager.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/presentation/SharedAssets.h"

// ---- one cell ---------------------------------------------------------------------------------------------

void CharacterTenacityCell::InitCell(bool broken, bool dead, bool unavailable) {
  if (!isDead) {
    isBreak = broken;
    if (broken) InitBreakVFX();
  }
  SetTenacityStateToUnavailable(unavailable, dead);
  // The break picture stays off even for a broken cell; its node serves as the anchor of the break
  // effect.
  if (tenacityImg) tenacityImg->SetEnabled(true);
  if (breakImg) breakImg->SetEnabled(false);
}

void CharacterTenacityCell::SetTenacityState(bool broken) {
  // Death is final for this call: a dead cell neither changes its break flag nor plays the effect.
  if (isDead) return;
  isBreak = broken;
  if (broken) InitBreakVFX();
}

void CharacterTenacityCell::SetTenacityStateToUnavailable(bool unavailable, bool dead) {
  isUnavailable = unavailable;
  isDead = dead;
  // Unavailable and dead share one colour. They differ in isDead, which makes the cell skip later
  // breaks.
  if (tenacityImg) tenacityImg->color = unavailable || dead ? cDead : cAlive;
}

void CharacterTenacityCell::InitBreakVFX() {
  // useUIVFX wins when both switches are set; with neither, the plain vfxPath is used.
  const std::string& path = useUIVFX ? vfxUIPath : useUIWorldVFX ? vfxUIWorldPath : vfxPath;
  BattleManager* director = BattleManager::instance();
  VFXManager* effects = director ? director->vfxManager.Get() : nullptr;
  engine::Node* anchor = breakImg ? breakImg->GetNode() : nullptr;
  if (effects) static_cast<void>(effects->InstantiateVfx("", path, anchor, true, false, false, false));
}

// ---- the bar ----------------------------------------------------------------------------------------------

CharacterTenacityCell* CharacterTenacityControl::BuildCell() {
  // A missing template, or one without a CharacterTenacityCell, throws, so callers can use the
  // result without a null check. The new cell is recorded in tenacityCell but gets no colour until
  // ShowCell.
  auto prototype = engine::Template::Find(tenacityUITemple);
  if (!prototype) throw std::runtime_error("no tenacity cell template " + tenacityUITemple);
  engine::Node* made = prototype->Instantiate(&node());
  auto* cell = made->GetComponent<CharacterTenacityCell>();
  if (!cell) throw std::runtime_error("the tenacity cell template " + tenacityUITemple + " has no cell");
  tenacityCell.emplace_back(cell);
  // Clears whatever offset, scale or turn the template was saved with; the quaternion is the
  // identity, w first.
  made->localPosition = engine::Vector3(0, 0, 0);
  made->localScale = engine::Vector3(1, 1, 1);
  made->localRotation = engine::Quaternion(1, 0, 0, 0);
  return cell;
}

void CharacterTenacityControl::ShowCell(CharacterTenacityCell* cell, ForceColor color, const engine::Sprite& sprite) {
  if (!cell) return;
  if (cell->tenacityImg) cell->tenacityImg->SetSprite(sprite);
  cell->node().SetActive(true);
  cell->InitCell(false, false, false);
  // The first cell of a colour keeps the entry. For red, blue, red three cells are shown but the
  // map has two entries, and later breaks and regains reach cells through the map.
  tenacityCellDict.try_emplace(color, cell);
}

// Cells are hidden, not destroyed, so OnTenacityWeakPointChange can take them again. The map is
// emptied because its entries would otherwise point at hidden cells and block new ones of the same
// colour.
void CharacterTenacityControl::HideCells() {
  for (const auto& cell : tenacityCell) {
    if (cell) cell->node().SetActive(false);
  }
  tenacityCellDict.clear();
}

std::vector<CharacterTenacityCell*> CharacterTenacityControl::ShownCells() const {
  std::vector<CharacterTenacityCell*> shown;
  for (const auto& cell : tenacityCell) {
    // Asks for the cell's own switch, so cells count as shown even while the bar above them is
    // hidden.
    if (cell && cell->node().ActiveSelf()) shown.push_back(cell.Get());
  }
  return shown;
}

engine::Sprite CharacterTenacityControl::BattleSprite(ForceColor color) const {
  const std::string name = CharacterUtils::GetTenacitySpriteName(color, 0);
  // Gives an empty sprite when the colour has no name, the atlas is not loaded or the atlas lacks
  // the picture.
  if (name.empty() || !atlas) return {};
  return atlas->GetSprite(name).value_or(engine::Sprite{});
}

void CharacterTenacityControl::CharacterTenacityUISetup(const ColorList& tenacities,
                                                        const CharacterSharedAssets& characterSharedAssets) {
  // Every set-up makes new cells; the earlier ones stay hidden.
  HideCells();
  for (ForceColor color : tenacities)
    ShowCell(BuildCell(), color, BattleArt::Load(characterSharedAssets.GetTenacitySprite(color)));
}

engine::Task<void> CharacterTenacityControl::CharacterTenacityUISetup(engine::Ref<CharacterUnitBase> unit) {
  CharacterUnitBase* owner = unit.Get();
  if (!owner) co_return;
  // Stored here and not in the overload for a passive, which leaves it untouched. OnCharacterDeath
  // and OnPlaySkillAnimation compare against it, so a bar bound by its passive alone does not
  // react to either.
  characterUnitBase = owner;
  QvTenacityV2* passive = owner->GetPassiveSkill<QvTenacityV2>();
  if (!passive) {
    DebugUtils::Log("Using tenacity V1 or tenacity skill is null, " + owner->characterName(),
                    "CharacterTenacityControl", DebugUtils::LogLevel::Debug);
    co_return;
  }
  co_await CharacterTenacityUISetup(engine::Ref<QvTenacityV2>(passive));
}

engine::Task<void> CharacterTenacityControl::CharacterTenacityUISetup(engine::Ref<QvTenacityV2> tenacity) {
  QvTenacityV2* passive = tenacity.Get();
  if (!passive) co_return;
  // UnregisterEvent detaches only from the passive held here, so it has to be called before
  // another passive is bound, or the earlier one keeps its handlers.
  tenacitySkill = passive;
  passive->OnTenacityReduceCount.Add(this, [this](QvTenacityV2* bar, CharacterUnitBase* src, const ColorList& colors,
                                                  int count) { OnTenacityReduceCount(bar, src, colors, count); });
  passive->OnTenacityRegain.Add(this, [this](QvTenacityV2* bar, int count) { OnTenacityRegain(bar, count); });
  passive->OnTenacityReset.Add(this, [this](QvTenacityV2* bar, int count) { OnTenacityReset(bar, count); });
  passive->OnTenacityWeakPointChange.Add(this, [this](QvTenacityV2* bar) { OnTenacityWeakPointChange(bar); });
  // The atlas has to be there before the cells are shown, since BattleSprite returns nothing
  // without it.
  if (AssetManager* assets = AssetManager::Instance()) atlas = co_await assets->GetSpriteAtlas(kAtlas);
  // The battle goes on during the load, so the passive is looked up again; the pointer taken
  // before the wait may no longer be valid.
  QvTenacityV2* live = tenacitySkill.Get();
  if (!live) co_return;
  HideCells();
  for (ForceColor color : live->weakPointColors) ShowCell(BuildCell(), color, BattleSprite(color));
  // The boss bar binds the same bar to each wave's boss: its count is the new passive's from the start, not
  // the last boss's.
  SetCountText();
  RegisterEvent();
}

void CharacterTenacityControl::RegisterEvent() {
  JoinBattleBus(this);
}

void CharacterTenacityControl::UnregisterEvent() {
  LeaveBattleBus(this);
  ForgetHurtKeys();
  if (QvTenacityV2* passive = tenacitySkill.Get()) {
    passive->OnTenacityReduceCount.RemoveOwner(this);
    passive->OnTenacityRegain.RemoveOwner(this);
    passive->OnTenacityReset.RemoveOwner(this);
    passive->OnTenacityWeakPointChange.RemoveOwner(this);
  }
}

// Guards the handlers of the passive's events: a bar that is hidden, or whose unit is gone or
// dead, drops the event altogether and does not catch up on it later.
bool CharacterTenacityControl::Ignoring() const {
  QvTenacityV2* passive = tenacitySkill.Get();
  CharacterUnitBase* owner = passive ? passive->owner() : nullptr;
  return !owner || owner->IsDead() || !GetNode() || !node().ActiveInHierarchy();
}

void CharacterTenacityControl::SetCountText() {
  if (txtTenacityCount && tenacitySkill) txtTenacityCount->SetText(std::to_string(tenacitySkill->tenacityCount));
}

void CharacterTenacityControl::UpdateTenacityState() {
  for (ForceColor color : tenacityColorsBroken) {
    auto found = tenacityCellDict.find(color);
    CharacterTenacityCell* cell = found == tenacityCellDict.end() ? nullptr : found->second.Get();
    // A broken colour may have no cell on show, and a dead cell is left as it is.
    if (!cell || cell->isDead) continue;
    cell->isBreak = true;
    cell->InitBreakVFX();
  }
  // Applied once: a later cast that breaks nothing replays no break.
  tenacityColorsBroken.clear();
  // Once the last colour is broken, the mapped cells turn to the unavailable colour but are not
  // marked dead, so a regain can bring them back.
  if (tenacitySkill && tenacitySkill->IsAllBroken()) {
    for (const auto& [color, cell] : tenacityCellDict) {
      if (cell) cell->SetTenacityStateToUnavailable(true, false);
    }
  }
  SetCountText();
}

void CharacterTenacityControl::OnTenacityReduceCount(QvTenacityV2*, CharacterUnitBase*, const ColorList& colors, int) {
  if (Ignoring()) return;
  tenacityColorsBroken = colors;
  // While hurt keys are awaited the colours are only stored, so the break does not show ahead of
  // the hit.
  if (!WaitingForHurtKeys()) UpdateTenacityState();
}

void CharacterTenacityControl::OnTenacityRegain(QvTenacityV2*, int) {
  if (Ignoring()) return;
  for (const auto& [color, cell] : tenacityCellDict) {
    if (!cell) continue;
    if (!cell->isDead) cell->isBreak = false;
    // Also resets isDead, which is why the break flag is dealt with first.
    cell->SetTenacityStateToUnavailable(false, false);
  }
  SetCountText();
}

void CharacterTenacityControl::OnTenacityReset(QvTenacityV2* tenacity, int count) {
  OnTenacityRegain(tenacity, count);
}

void CharacterTenacityControl::OnTenacityWeakPointChange(QvTenacityV2*) {
  if (Ignoring()) return;
  HideCells();
  // Reading the passive unchecked is sound here, because Ignoring() returns true when there is
  // none.
  for (ForceColor color : tenacitySkill->weakPointColors) {
    // The last hidden cell is taken again before a new one is made.
    CharacterTenacityCell* cell = nullptr;
    for (auto it = tenacityCell.rbegin(); it != tenacityCell.rend() && !cell; ++it) {
      // ShowCell activates the cell it is given, so the next search passes over it. With three
      // cells and two colours, the third cell takes the first colour, the second cell the second,
      // and the first stays hidden.
      if (*it && !(*it)->node().ActiveSelf()) cell = it->Get();
    }
    ShowCell(cell ? cell : BuildCell(), color, BattleSprite(color));
  }
}

void CharacterTenacityControl::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase*) {
  if (!characterUnitBase || deadUnit != characterUnitBase.Get()) return;
  for (const auto& cell : tenacityCell) {
    // Hidden spare cells are left out, so they are not marked dead before they are used again.
    if (cell && cell->node().ActiveInHierarchy()) cell->SetTenacityStateToUnavailable(true, true);
  }
}

void CharacterTenacityControl::OnPlaySkillAnimation(CharacterUnitBase* caster, UnitList& targets,
                                                    const engine::SkeletonAnimation*) {
  CharacterUnitBase* unit = characterUnitBase.Get();
  // Only a cast that has this unit among its targets matters; following any other caster would tie
  // this bar's updates to hits that do not concern it.
  if (!unit || !caster || !ListContains(targets, unit)) return;
  FollowHurtKeys(this, caster, false);
}

DEFINE_DESCRIPTION(CharacterTenacityCell)
DEFINE_DESCRIPTION(CharacterTenacityControl)
