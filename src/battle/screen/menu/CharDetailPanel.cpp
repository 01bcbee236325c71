/*
 * Fills and runs a unit's detail sheet over a paused battle. The popup hands a unit and a close
 * action to CharDetailPanel::Setup, which builds the two team lists and fills the tabs; picking
 * another unit or the other side goes back through SetupInfo. The skill, gear and mythos tabs read
 * the unit from the panel, so it is stored before they are filled, and `curIdx` keeps the shown
 * tab across a change of unit. Hide only starts the dismissal: its end runs the stored close
 * action and resumes the battle.
 */
#include "battle/screen/menu/CharDetailPanel.h"

#include <algorithm>
#include <cmath>

#include "app/assets/AssetManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterEquippedGearHandle.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/BattleArt.h"
#include "battle/screen/hud/StatusRow.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvSkill.h"
#include "battle/skills/statuses/QvStatusBase.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "core/character/CharacterBaseData.h"
#include "core/character/CharacterMythos.h"
#include "core/static_data/MythosStaticData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/animation/Animator.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/character/CharacterUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "rules/general/GameState.h"
#include "screens/equipment/gear/GearSkillDescOneLineController.h"
#include "screens/equipment/mythos/MD_MythosCard.h"
#include "screens/inventory/CharStatesCellUI.h"
#include "screens/items/InventoryRewardItemController.h"
#include "screens/team/widgets/CharSkillDetailObj.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/localization/LocalizationUtils.h"
#include "views/visuals/AnimatorStates.h"

using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;
using PC = Ulmar::Korvex::PlayfabConstants;
using StatusType = BattleViewEnum::StatusType;

// ---- small widgets ----------------------------------------------------------------------------------------

void CD_ContentToggle::ContentToggleSetUp(std::function<void(int, bool)> changeDetailAction) {
  // An authored list is used as it is; an empty one is filled from the direct children that carry
  // a Toggle. The position in the list is the index handed to the action.
  if (toggleUIs.empty()) {
    for (const auto& child : node().Children()) {
      if (auto* toggle = child->GetComponent<engine::ui::Toggle>()) toggleUIs.emplace_back(toggle);
    }
  }
  for (size_t k = 0; k < toggleUIs.size(); ++k) {
    // A null entry is passed over but still counts, so the toggles after it keep their indices.
    if (!toggleUIs[k]) continue;
    engine::Ref<engine::ui::Toggle> toggle = toggleUIs[k];
    toggleUIs[k]->changed.Add(this, [changeDetailAction, k, toggle](bool on) {
      if (toggle) {
        if (auto* animator = toggle->GetComponent<engine::Animator>()) animator->SetTrigger(on ? "Selected" : "Normal");
      }
      if (changeDetailAction) changeDetailAction(static_cast<int>(k), on);
    });
  }
}

void CD_BattleCharInfoTeamListItem::InitItem(CharacterUnitBase* unit, int index, bool on,
                                             std::function<void(CD_BattleCharInfoTeamListItem*)> onToggleOn) {
  if (!unit) {
    if (toggle) toggle->SetInteractable(false);
    return;
  }
  charUnit = unit;
  idx = index;
  if (imgCharacterIcon) (void)LoadHeadIcon(unit->CharacterID());
  if (on && toggle) {
    // Set without notifying, so that filling the list does not call `onToggleOn`. The listener
    // does not run either, which is why the cover and the selection mark are switched by hand
    // here.
    toggle->SetIsOnWithoutNotify(true);
    if (goCover) goCover->SetActive(false);
    if (goSelected) goSelected->SetActive(true);
  }
  if (!toggle) return;
  // The same item is filled again on a later set-up; without this, one choice would run both the
  // old and the new callback.
  toggle->changed.RemoveOwner(this);
  toggle->changed.Add(this, [this, onToggleOn](bool value) {
    if (goCover) goCover->SetActive(!value);
    if (goSelected) goSelected->SetActive(value);
    if (value && onToggleOn) onToggleOn(this);
  });
}

// The unit's head icon from the asset manager; none leaves the icon as it is.
engine::Task<> CD_BattleCharInfoTeamListItem::LoadHeadIcon(std::string characterId) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  const std::optional<engine::Sprite> sprite = co_await assets->GetCharacterHeadIconSprite(characterId, "0");
  if (!sprite || !*sprite || !imgCharacterIcon) co_return;
  imgCharacterIcon->SetSprite(*sprite);
  imgCharacterIcon->node().SetActive(true);
}

// ---- status tab -------------------------------------------------------------------------------------------

void CD_StatusContent::CharacterStatusDetailUISetup(CharacterUnitBase* unit) {
  std::vector<QvStatusBase*> statuses;
  if (unit) {
    if (auto* all = unit->GetStatuses(StatusType::All)) {
      for (const auto& status : *all) statuses.push_back(status.get());
    }
  }
  // Hiding every slot marks them all as free: the loop below looks for a slot that is not active
  // and shows it once it is filled.
  for (const auto& slot : slotList) {
    if (slot) slot->node().SetActive(false);
  }
  buffCount = debuffCount = 0;
  if (statuses.empty()) {
    if (goNoStatus) goNoStatus->SetActive(true);
    if (goScroll) goScroll->SetActive(false);
  } else {
    if (goNoStatus) goNoStatus->SetActive(false);
    if (goScroll) goScroll->SetActive(true);
    for (QvStatusBase* status : statuses) {
      // The last hidden slot is used again; else a new one is made.
      CharacterStatusDetailSlot* slot = nullptr;
      // The search runs from the back. With three hidden slots the first status takes index 2, the
      // second index 1 and the third index 0; a fourth status finds none and adds a slot at index
      // 3.
      for (auto it = slotList.rbegin(); it != slotList.rend(); ++it) {
        if (*it && !(*it)->node().ActiveSelf()) {
          slot = it->Get();
          break;
        }
      }
      if (!slot) {
        auto found = engine::Template::Find(statusSlotTemple);
        // With no hidden slot left and no template to make one from, the loop ends, and the two
        // counts cover the statuses shown so far.
        if (!found) break;
        engine::Node* made = found->Instantiate(slotParent ? slotParent.Get() : &node());
        slot = made->GetComponent<CharacterStatusDetailSlot>();
        if (!slot) break;
        slotList.emplace_back(slot);
      }
      slot->node().localPosition = engine::Vector3(0);
      slot->node().localScale = engine::Vector3(1);
      slot->SetStatusDetail(status);
      slot->node().SetActive(true);
      // There are only two counters, so each status type other than Buff is counted as a debuff.
      if (status->statusType == StatusType::Buff) {
        ++buffCount;
      } else {
        ++debuffCount;
      }
    }
  }
  if (txtBuff) txtBuff->SetText(std::to_string(buffCount));
  if (txtDebuff) txtDebuff->SetText(std::to_string(debuffCount));
}

void CharStatusDetailSlot::StatusDetailSlotSetup(QvStatusBase* status) {
  if (!status) return;
  if (statusName) statusName->SetText(std::string(status->GetType().name));
  if (statusIcon) {
    // A sprite that does not load leaves the slot's icon as it was.
    if (engine::Sprite sprite = BattleArt::Load(StatusIconAddress(status))) statusIcon->SetSprite(sprite);
  }
}

void CD_StatusContent::Dismiss() {
  for (const auto& slot : slotList) {
    if (slot) slot->node().SetActive(false);
  }
}

// ---- skill, gear and mythos tabs --------------------------------------------------------------------------

void CD_SkillContent::SkillContentSetup(CharDetailPanel* panel) {
  charDetailPanel = panel;
  if (!containerRect && skillContainer) containerRect = engine::ui::RectOf(skillContainer.Get());
  if (skillToggle.empty()) {
    if (engine::Node* bar = node().Find("Toggles")) {
      for (const auto& child : bar->Children()) {
        if (auto* toggle = child->GetComponent<engine::ui::Toggle>()) skillToggle.emplace_back(toggle);
      }
    }
  }
  for (size_t k = 0; k < skillToggle.size(); ++k) {
    if (!skillToggle[k]) continue;
    // This set-up runs for each unit the sheet shows, so the earlier listener is taken off first;
    // otherwise one change of a toggle would fill the cards several times.
    skillToggle[k]->changed.RemoveOwner(this);
    skillToggle[k]->changed.Add(this, [this, k](bool on) { SwitchCharacterSkill(static_cast<int>(k), on); });
    // Shown again for every unit, because the test below may have hidden this toggle for the
    // previous unit, which lacked the skill.
    skillToggle[k]->node().SetActive(true);
  }
  CharacterUnitBase* unit = panel ? panel->curCharacter() : nullptr;
  // Positions 1 and 2 are the rage and soul skill toggles, matching the cases in
  // SwitchCharacterSkill. With fewer than three toggles nothing is hidden.
  if (unit && skillToggle.size() > 2) {
    if (!unit->GetActiveSkill(SkillType::Rage)) skillToggle[1]->node().SetActive(false);
    if (!unit->GetActiveSkill(SkillType::SoulSkill)) skillToggle[2]->node().SetActive(false);
  }
}

void CD_SkillContent::OnEnable() {
  // The tab can be enabled before SkillContentSetup has given it a panel, and there is no unit to
  // read then.
  if (!charDetailPanel) return;
  // Fills the cards anew each time the tab appears, from the group chosen last; a negative
  // `curSelect` stands for no choice yet and falls back to the first group.
  SwitchCharacterSkill(curSelect < 0 ? 0 : curSelect, true);
}

engine::Routine CD_SkillContent::RefreshSkillAnim() {
  co_await engine::EndOfFrame{};
  if (auto* list = GetComponent<engine::Animator>()) list->Play("UI_SkillList_Show", -1, 0);
  for (const auto& card : skillDetailObj) {
    if (!card || !card->isShow) continue;
    card->node().SetActive(true);
    if (auto* look = card->GetComponent<engine::Animator>()) look->Play("UI_SkillDetail_Show", -1, 0);
  }
  co_await engine::Seconds{0.1f};
}

void CD_SkillContent::Reset() {
  for (const auto& card : skillDetailObj) {
    if (card) card->DisableObj();
  }
}

void CD_SkillContent::SwitchCharacterSkill(int toggleVal, bool isOn) {
  curSelect = toggleVal;
  if (toggleVal >= 0 && toggleVal < static_cast<int>(skillToggle.size()) &&
      skillToggle[static_cast<size_t>(toggleVal)]) {
    if (auto* look = skillToggle[static_cast<size_t>(toggleVal)]->GetComponent<engine::Animator>();
        look && look->Controller())
      look->SetTrigger(isOn ? "Selected" : "Normal");
  }
  // A toggle going off changes only its look. The cards are replaced by the toggle that goes on,
  // so one switch between groups fills them once.
  if (!isOn) return;
  // The old cards are put away before the first new skill is added, since RenewSkill looks for
  // hidden cards to use again.
  Reset();
  CharacterUnitBase* unit = charDetailPanel ? charDetailPanel->curCharacter() : nullptr;
  if (!unit) return;
  // A unit may lack the skill asked for, and GetActiveSkill then gives null; RenewSkill ignores
  // null, so the group is simply left without a card.
  switch (toggleVal) {
    case 0:
      RenewSkill(unit->GetActiveSkill(SkillType::BasicAttack));
      break;
    case 1:
      RenewSkill(unit->GetActiveSkill(SkillType::Rage));
      break;
    case 2:
      RenewSkill(unit->GetActiveSkill(SkillType::SoulSkill));
      break;
    case 3:
      // The break bar is a passive too, but not one of the unit's skills.
      for (const auto& [slot, passive] : unit->passiveSkills) {
        if (passive && !dynamic_cast<QvTenacityV2*>(passive.Get())) RenewSkill(passive.Get());
      }
      for (const auto& [id, passive] : unit->activatedPotentialSkills) RenewSkill(passive.Get());
      break;
    default:
      break;
  }
}

// A skill card: the skill's name, level and description with its numbers at that level; the card hides
// itself for a skill without words. The last hidden card is used again, else a new one is made.
void CD_SkillContent::RenewSkill(QvSkill* skill) {
  if (!skill || !skillContainer) return;
  CharSkillDetailObj* card = nullptr;
  for (auto it = skillDetailObj.rbegin(); it != skillDetailObj.rend() && !card; ++it) {
    if (*it && !(*it)->node().ActiveSelf()) card = it->Get();
  }
  if (card) {
    card->node().SetParent(skillContainer.Get(), false);
  } else {
    auto found = engine::Template::Find(skillCardTemplate);
    if (!found) return;
    engine::Node* made = found->Instantiate(skillContainer.Get());
    card = made->GetComponent<CharSkillDetailObj>();
    if (!card) {
      engine::Log::Error(skillCardTemplate + " has no CharSkillDetailObj");
      // The new node is already in the container, so it is destroyed here; returning alone would
      // leave a stray card there that the list does not know.
      made->Destroy();
      return;
    }
    skillDetailObj.emplace_back(card);
  }
  // Shown before Setup, because Setup may hide the card again. In the other order a card without
  // words would come back on screen.
  card->node().SetActive(true);
  try {
    card->Setup(skill, skill->skillLevel());
  } catch (const std::out_of_range&) {
    // A level without values in the skill's record: the card keeps its name and level only.
    engine::Log::Warning(engine::Format("no values of {0} at level {1}", skill->SkillID(), skill->skillLevel()));
  }
  // Reused cards are picked from the back of the list, so their places in the container say
  // nothing about order. Moving each one to the end makes the cards follow the order of the
  // RenewSkill calls.
  card->node().SetAsLastSibling();
}

void BattleCharInfoGearSkillDescItemController::InitItem(const std::string& setId,
                                                         const engine::OrderedMap<std::string, int>& activeSkillDict) {
  // The lines of the set shown before are removed first, so that the new set's lines do not stand
  // next to them.
  for (const auto& line : skillDescOneLines) {
    if (line) line->DestroyNow();
  }
  skillDescOneLines.clear();
  if (txtSetName) txtSetName->SetText(LocalizationUtils::GetGearSetName(setId));
  auto found = engine::Template::Find(skillDescOneLineTemplate);
  if (!found) return;
  for (const auto& [skillId, pieces] : activeSkillDict) {
    engine::Node* made = found->Instantiate(&node());
    if (auto* line = made->GetComponent<GearSkillDescOneLineController>())
      line->InitItem(pieces, skillId, engine::Color{0, 0, 0, 0});
    // Each made node is kept, even one without the line component, so that the next call can
    // remove it.
    skillDescOneLines.emplace_back(made);
  }
}

// Reads the layout once and keeps what it finds. GearContentSetup uses a piece's gear type as the
// index into `gearUI`, so the slots under `gearRoot` have to stand in the order of the gear type
// values.
void CD_GearContent::Collect() {
  if (gearUI.empty() && gearRoot) {
    for (const auto& child : gearRoot->Children()) {
      if (auto* slot = child->GetComponent<InventoryRewardItemController>()) gearUI.emplace_back(slot);
    }
  }
  if (turnOns.empty() && turnOnRoot) {
    for (const auto& child : turnOnRoot->Children()) turnOns.emplace_back(child.get());
  }
}

void CD_GearContent::GearContentSetup(CharDetailPanel* panel) {
  Collect();
  charDetailPanel = panel;
  CharacterUnitBase* unit = panel ? panel->curCharacter() : nullptr;
  for (const auto& line : gearSkillDescOneLineControllers) {
    if (line) line->node().SetActive(false);
  }
  // Every slot is emptied first; a type the new unit does not wear would otherwise go on showing
  // the previous unit's piece.
  for (const auto& slot : gearUI) {
    if (slot) slot->InitEmptyRewardItem(false, true, true);
  }
  if (!unit || unit->equippedGear.equippedGearList.empty()) {
    if (goNoGear) goNoGear->SetActive(true);
    for (const auto& object : turnOns) object->SetActive(false);
    return;
  }
  for (const auto& gear : unit->equippedGear.equippedGearList) {
    if (!gear) continue;
    const auto type = static_cast<size_t>(gear->gearType);
    // The cast to an unsigned type turns a negative gear type into a very large number, so this
    // one comparison rejects both ends: with six slots, -1 as well as 6 and above.
    if (type >= gearUI.size() || !gearUI[type]) continue;
    InventoryRewardItemController* slot = gearUI[type].Get();
    slot->InitGearEquipItem(-1, static_cast<int32_t>(gear->gearType), *gear);
    slot->SetLv(GearUtils::GetLvByExp(gear->rarity, gear->exp));
    slot->SetBtnMinusEnable(false);
  }
  SetupStats(unit->equippedGear);
  SetupSkill(unit->equippedGear);
  if (goNoGear) goNoGear->SetActive(false);
  for (const auto& object : turnOns) object->SetActive(true);
}

// What the worn pieces add to the unit's own stats.
void CD_GearContent::SetupStats(const CharacterEquippedGearHandle& gear) {
  CharacterUnitBase* unit = charDetailPanel ? charDetailPanel->curCharacter() : nullptr;
  auto data = unit ? unit->characterData() : nullptr;
  if (!data) return;
  const ModifiedStats added = GearUtils::GetPureModifiedStats(GearUtils::GetAllGearStatsValue(gear.equippedGearList),
                                                              data->hp(), data->defend(), data->attack(), data->speed(),
                                                              data->critChance(), data->critDmg());
  // Each row pairs a cell with the first three arguments of SetStateVal; the fourth is the same
  // for all of them. The two crit rows pass true and 1 where the others pass false and 0.
  const std::pair<CharStatesCellUI*, std::tuple<float, bool, int>> cells[] = {
      {cellHp.Get(), {added.mHp, false, 0}},
      {cellDef.Get(), {added.mDef, false, 0}},
      {cellAtk.Get(), {added.mAtk, false, 0}},
      {cellSpd.Get(), {added.mSpd, false, 0}},
      {cellCritRate.Get(), {added.mCritRate, true, 1}},
      {cellCritDmg.Get(), {added.mCritDmg, true, 1}}};
  for (const auto& [cell, shown] : cells) {
    if (cell) cell->SetStateVal(std::get<0>(shown), std::get<1>(shown), std::get<2>(shown), true);
  }
}

void CD_GearContent::SetupSkill(const CharacterEquippedGearHandle& gear) {
  if (!gearSkillDescContent) return;
  for (const auto& child : gearSkillDescContent->Children()) child->DestroyNow();
  auto found = engine::Template::Find(skillDescTemplate);
  if (!found) return;
  for (const auto& [setId, skills] : GearUtils::GetActiveGearSkillGroupBySetId(gear.equippedGearList)) {
    engine::Node* made = found->Instantiate(gearSkillDescContent.Get());
    auto* block = made->GetComponent<BattleCharInfoGearSkillDescItemController>();
    if (!block) continue;
    block->InitItem(setId, skills);
  }
}

// The name starts empty and is written in any case, so a click on a type the unit does not wear
// clears the name of the piece clicked before.
void CD_GearContent::OnGearIconClick(int, int gearType) {
  CharacterUnitBase* unit = charDetailPanel ? charDetailPanel->curCharacter() : nullptr;
  std::string name;
  if (unit) {
    if (auto gear = unit->equippedGear.GearExistWithType(static_cast<PC::GearType>(gearType)))
      name = LocalizationUtils::GetGearName(gear->gearId, gear->gearType);
  }
  if (gearName) gearName->SetText(name);
}

void CD_MythosContent::MythosContentSetup(CharDetailPanel* panel) {
  charDetailPanel = panel;
  if (goBreakthroughs.empty() && breakthroughRoot) {
    for (const auto& child : breakthroughRoot->Children()) {
      if (auto* pip = child->GetComponent<engine::ui::Image>()) goBreakthroughs.emplace_back(pip);
    }
  }
  CharacterUnitBase* unit = panel ? panel->curCharacter() : nullptr;
  characterMythos = unit ? unit->equippedMythos : nullptr;
  const auto* record = characterMythos && characterMythos->mythosData
                           ? GameState::CurrentPool().StaticMythoses().Find(characterMythos->mythosData->mythosId)
                           : nullptr;
  // The lookup gives a pointer to a record pointer, and either can be null. A mythos without a
  // record is treated like no mythos: `characterMythos` is cleared before SetEmpty, because the
  // stats and card set-ups it starts decide by that member.
  if (!record || !*record) {
    characterMythos = nullptr;
    SetEmpty();
    return;
  }
  const auto& mythos = *characterMythos->mythosData;
  const int level = MythosUtils::GetLvByExp((*record)->rarity, mythos.exp);
  if (txtLv) txtLv->SetText(engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterUI/LV_Text"), level));
  if (mythosName) mythosName->SetText(LocalizationUtils::GetMythosName(mythos.mythosId));
  if (mythosSkillDesc) mythosSkillDesc->SetText(MythosUtils::GetMythosSkillDesc(mythos, 0, "FFA500"));
  for (size_t k = 0; k < goBreakthroughs.size(); ++k) {
    // Pip k is lit while k is below the breakthrough level: level 2 lights pips 0 and 1, and level
    // 0 lights none.
    if (goBreakthroughs[k])
      goBreakthroughs[k]->color = static_cast<int>(k) < mythos.breakthroughLv ? m_ActiveColor : m_DeactiveColor;
  }
  SetupMythosStats();
  engine::Log::Debug("mythos tab: " + mythos.mythosId);
  engine::Log::Debug(engine::Format("mythos tab level {0}", level));
}

void CD_MythosContent::SetEmpty() {
  for (const auto& label : {mythosName, mythosSkillDesc, txtLv}) {
    if (label) label->SetText("");
  }
  if (mythosCard) mythosCard->MythosCardSetUp(std::nullopt, PC::Rarity::C);
  for (const auto& pip : goBreakthroughs) {
    if (pip) pip->color = m_DeactiveColor;
  }
  SetupMythosStats();
  // Placed after SetupMythosStats, whose card set-up switches the card's node on even when there
  // is no mythos.
  if (mythosCard) mythosCard->node().SetActive(false);
}

void CD_MythosContent::SetupMythosStats() {
  if (charStatesUI) charStatesUI->RenewMythosStateInfo(characterMythos.get(), 0, true);
  // Runs only while the tab is on screen. For a hidden tab the card waits until OnEnable, which
  // starts the same set-up.
  if (node().ActiveInHierarchy()) (void)MythosCardSetup();
}

engine::Task<> CD_MythosContent::MythosCardSetup() {
  // The tab can be gone by the time the portrait arrives, so this reference is tested after the
  // await, before any member is touched again.
  engine::Ref<CD_MythosContent> self(this);
  if (!characterMythos || !characterMythos->mythosData) {
    if (mythosCard) mythosCard->MythosCardSetUp(std::nullopt);
    if (content) content->SetActive(false);
    if (emptyContent) emptyContent->SetActive(true);
    if (mythosCard) mythosCard->node().SetActive(true);
    co_return;
  }
  // A copy, since the panel can move to another unit during the await and `characterMythos` then
  // points to something else.
  const std::string mythosId = characterMythos->mythosData->mythosId;
  std::optional<engine::Sprite> sprite;
  if (AssetManager* assets = AssetManager::Instance()) sprite = co_await assets->GetMythosImagePortrait(mythosId);
  if (!self) co_return;
  PC::Rarity rarity = PC::Rarity::C;
  // The record is looked up after the await and may be missing; the card then gets rarity C.
  if (const auto* record = GameState::CurrentPool().StaticMythoses().Find(mythosId); record && *record)
    rarity = (*record)->rarity;
  if (mythosCard) mythosCard->MythosCardSetUp(sprite, rarity);
  if (content) content->SetActive(true);
  if (emptyContent) emptyContent->SetActive(false);
  if (mythosCard) mythosCard->node().SetActive(true);
}

// The mythos tab takes the place of the unit's information and gear areas while it is shown.
void CD_MythosContent::OnEnable() {
  if (!characterMythos) {
    if (content) content->SetActive(false);
    if (emptyContent) emptyContent->SetActive(true);
  }
  (void)MythosCardSetup();
  if (charDetailPanel) {
    if (charDetailPanel->characterInfoGroup) charDetailPanel->characterInfoGroup->SetActive(false);
    if (charDetailPanel->goGear) charDetailPanel->goGear->SetActive(false);
  }
  engine::Log::Debug("mythos tab shown");
}

void CD_MythosContent::OnDisable() {
  // The gear area is not brought back here: ChangeCharacterDetailContent shows it, and only for
  // tab 2.
  if (charDetailPanel && charDetailPanel->characterInfoGroup) charDetailPanel->characterInfoGroup->SetActive(true);
  if (mythosCard) mythosCard->node().SetActive(false);
  engine::Log::Debug("mythos tab hidden");
}

// ---- the panel --------------------------------------------------------------------------------------------

void CharDetailPanel::Setup(CharacterUnitBase* character, std::function<void()> onDismiss) {
  SetupTeamList(character);
  // The lists and the side toggles are marked without notifying, so during the set-up this is the
  // call that fills the sheet. Passing true also binds the tab toggles.
  SetupInfo(character, std::move(onDismiss), true);
  if (btnClose) {
    btnClose->clicked.RemoveOwner(this);
    btnClose->clicked.Add(this, [this] {
      Hide();
      ViewServices::Main().Play(UiSound::BackClick);
    });
  }
}

void CharDetailPanel::SetupTeamList(CharacterUnitBase* character) {
  BattleManager* director = BattleManager::instance();
  if (!director) return;
  // Fills a list once from the direct children of its root and leaves a filled list alone.
  // Children without the item component are skipped, and the place among the found items is the
  // unit's place in its team.
  auto collect = [](engine::Ref<engine::Node>& root, std::vector<engine::Ref<CD_BattleCharInfoTeamListItem>>& into) {
    if (!into.empty() || !root) return;
    for (const auto& child : root->Children()) {
      if (auto* item = child->GetComponent<CD_BattleCharInfoTeamListItem>()) into.emplace_back(item);
    }
  };
  collect(goPlayerTeam, playerTeamList);
  collect(goEnemyTeam, enemyTeamList);
  TeamController* own = director->playerTeam.Get();
  TeamController* foes = director->enemyTeam.Get();
  for (size_t i = 0; i < playerTeamList.size(); ++i) {
    CharacterUnitBase* unit = own ? own->UnitAt(static_cast<int>(i)) : nullptr;
    const bool on = unit && unit == character;
    if (on) lastSelectedPlayerCharacterIdx = static_cast<int>(i);
    playerTeamList[i]->InitItem(unit, static_cast<int>(i), on, [this](CD_BattleCharInfoTeamListItem* item) {
      // Choosing the unit that is already marked returns early, so the tabs are not filled again
      // for nothing.
      if (item->idx == lastSelectedPlayerCharacterIdx) return;
      SetupInfo(item->charUnit.Get(), {}, false);
      lastSelectedPlayerCharacterIdx = item->idx;
    });
  }
  bool marked = false;
  for (size_t i = 0; i < enemyTeamList.size(); ++i) {
    CharacterUnitBase* unit = foes ? foes->UnitAt(static_cast<int>(i)) : nullptr;
    const bool on = unit && !marked;
    if (on) {
      marked = true;
      lastSelectedEnemyCharacterIdx = static_cast<int>(i);
    }
    enemyTeamList[i]->InitItem(unit, static_cast<int>(i), on, [this](CD_BattleCharInfoTeamListItem* item) {
      if (item->idx == lastSelectedEnemyCharacterIdx) return;
      SetupInfo(item->charUnit.Get(), {}, false);
      lastSelectedEnemyCharacterIdx = item->idx;
    });
  }
  // A null character counts as the player's side, so the sheet then opens on the player's list.
  const bool enemyFirst = character && !character->IsSelfTeam();
  if (goPlayerTeam) goPlayerTeam->SetActive(!enemyFirst);
  if (goEnemyTeam) goEnemyTeam->SetActive(enemyFirst);
  // Switching sides returns to the unit last chosen there. If that index is out of range or its
  // item has no unit, only the list changes and the sheet keeps its present unit.
  auto showList = [this](bool player) {
    if (goPlayerTeam) goPlayerTeam->SetActive(player);
    if (goEnemyTeam) goEnemyTeam->SetActive(!player);
    auto& list = player ? playerTeamList : enemyTeamList;
    const int index = player ? lastSelectedPlayerCharacterIdx : lastSelectedEnemyCharacterIdx;
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)]->charUnit) {
      SetupInfo(list[static_cast<size_t>(index)]->charUnit.Get(), {}, false);
    }
  };
  if (tgPlayerTeam) {
    tgPlayerTeam->SetIsOnWithoutNotify(!enemyFirst);
    tgPlayerTeam->changed.RemoveOwner(this);
    // A toggle reports on even when its list is already up; the test on the list's node keeps the
    // sheet from being filled again in that case.
    tgPlayerTeam->changed.Add(this, [this, showList](bool on) {
      if (on && goPlayerTeam && !goPlayerTeam->ActiveSelf()) showList(true);
    });
  }
  if (tgEnemyTeam) {
    tgEnemyTeam->SetIsOnWithoutNotify(enemyFirst);
    tgEnemyTeam->changed.RemoveOwner(this);
    tgEnemyTeam->changed.Add(this, [this, showList](bool on) {
      if (on && goEnemyTeam && !goEnemyTeam->ActiveSelf()) showList(false);
    });
  }
}

void CharDetailPanel::SetupInfo(CharacterUnitBase* character, std::function<void()> onDismiss, bool init) {
  // A null unit changes nothing: the sheet keeps the unit it shows, and `onDismiss` is not stored.
  if (!character) return;
  _curCharacter = character;
  if (charNameText) charNameText->SetText(character->characterName());
  const auto& data = character->characterData();
  if (charLevelext && data) charLevelext->SetText(std::to_string(data->GetLevel(0)));
  if (limitBreakUI && data) {
    limitBreakUI->SetCurrentStart(data->breakThroughLevel(),
                                  CharacterUtils::GetBreakthroughMaxStarByRarity(data->originRarity()));
  }
  if (charStates) charStates->RenewCharacterStateInfo(character);
  if (charSpine) {
    // Hidden first, so that a unit without skeleton data does not stand under the previous unit's
    // figure.
    charSpine->node().SetActive(false);
    // The unit's own figure, when it has skeleton data.
    const engine::SkeletonAnimation* own = character->charSpine.Get();
    if (auto figure = own ? own->SharedData() : nullptr) {
      QvSpineUtils::SkeletonMaterialHandle(figure, charSpine.Get());
      charSpine->unscaledTime = true;  // it keeps breathing while the battle stands still
      if (charSpine->HasAnimation("idle")) charSpine->SetAnimation("idle", true);
      charSpine->node().SetActive(true);
    }
  }
  // The order of the children becomes the tab index in ChangeCharacterDetailContent, so it has to
  // match the order of the tab toggles.
  if (detailContentList.empty() && contentRoot) {
    for (const auto& child : contentRoot->Children()) {
      if (auto* content = child->GetComponent<CD_DetailContent>()) detailContentList.emplace_back(content);
    }
  }
  for (const auto& content : detailContentList) {
    if (auto* status = dynamic_cast<CD_StatusContent*>(content.Get())) statusContent = status;
    if (auto* skill = dynamic_cast<CD_SkillContent*>(content.Get())) skillContent = skill;
    if (auto* gear = dynamic_cast<CD_GearContent*>(content.Get())) gearContent = gear;
    if (auto* mythos = dynamic_cast<CD_MythosContent*>(content.Get())) mythosContent = mythos;
    // The tabs are switched off here and the current one comes back with the delayed call below. A
    // mythos tab that is the current one stays on, which spares it its OnDisable and lets its
    // set-up start the card at once. The casts above come first, so `mythosContent` is already
    // known when it is compared.
    if (!(curIdx == 3 && content.Get() == static_cast<CD_DetailContent*>(mythosContent.Get())))
      content->node().SetActive(false);
  }
  // Only the first filling binds the tab toggles. A change of unit passes false, as
  // ContentToggleSetUp adds listeners without taking earlier ones off.
  if (init && detailToggle) {
    detailToggle->ContentToggleSetUp([this](int i, bool value) { ChangeCharacterDetailContent(i, value); });
  }
  if (mythosContent) mythosContent->MythosContentSetup(this);
  if (gearContent) gearContent->GearContentSetup(this);
  if (skillContent) skillContent->SkillContentSetup(this);
  if (statusContent) statusContent->CharacterStatusDetailUISetup(character);
  // The current tab again, a moment later, on real time (the battle stands still).
  engine::Scheduler::Main().Delay(
      this, 0.01,
      [this] {
        // Without a toggle for the current index the content is shown directly.
        if (!detailToggle || curIdx >= static_cast<int>(detailToggle->toggleUIs.size())) {
          ChangeCharacterDetailContent(curIdx, true);
          return;
        }
        engine::ui::Toggle* toggle = detailToggle->toggleUIs[static_cast<size_t>(curIdx)].Get();
        // A toggle that is already on has no change to report, so its content is shown by hand.
        // One that is off is switched on, and its listener then makes the same call.
        if (toggle && toggle->IsOn()) {
          ChangeCharacterDetailContent(curIdx, true);
        } else if (toggle) {
          toggle->SetIsOn(true);
        }
      },
      true);
  // Close actions are chained: with A stored and B passed in, the dismissal runs A and then B. The
  // calls from the team lists pass an empty function and so leave the chain as it is.
  if (onDismiss) {
    auto previous = std::move(onDismissAnimationEnd);
    onDismissAnimationEnd = [previous, onDismiss] {
      if (previous) previous();
      onDismiss();
    };
  }
}

void CharDetailPanel::ChangeCharacterDetailContent(int i, bool value) {
  if (i >= 0 && i < static_cast<int>(detailContentList.size()))
    detailContentList[static_cast<size_t>(i)]->node().SetActive(value);
  curIdx = i;
  // Switching a tab off only hides its content; the shared areas below are arranged by the tab
  // that is switched on.
  if (!value) return;
  // Tabs 0 and 1 show the information area alone, tab 2 the gear area and tab 3 the mythos area;
  // any other index hides all three.
  if (characterInfoGroup) characterInfoGroup->SetActive(i == 0 || i == 1);
  if (goGear) goGear->SetActive(i == 2);
  if (goMythos) goMythos->SetActive(i == 3);
  engine::Log::Debug(engine::Format("detail tab {0}", i));
}

void CharDetailPanel::Show(engine::ui::BlurredBackdrop* blurPanel) {
  auto pause = [] {
    if (BattleManager* director = BattleManager::instance()) director->PauseGame(true);
  };
  // With a blur panel that is not ready yet, the pause waits until the panel reports that it is
  // shown; in the other cases the battle is paused at once.
  if (blurPanel && !blurPanel->Ready()) {
    blurPanel->GetNode()->SetActive(true);
    blurPanel->shown.Add(this, pause);
  } else {
    pause();
  }
  // Keeps Hide from doing anything until `showSeconds` have passed, so a dismissal cannot begin
  // while the sheet is still appearing.
  isShowing = true;
  if (animator && animator->Controller()) {
    animator->SetTrigger(tShow);
  } else if (auto* group = node().GetComponent<engine::ui::CanvasGroup>()) {
    group->alpha = 1;
  }
  engine::Scheduler::Main().Delay(
      this, showSeconds,
      [this] {
        isShowing = false;
        ListenForDismissEnd(true);
      },
      true);
}

void CharDetailPanel::Hide() {
  if (isShowing) return;
  // Set again here, so that a second close during the dismissal returns above and the end is not
  // started twice.
  isShowing = true;
  if (animator && animator->Controller()) {
    animator->SetTrigger(tDismiss);
  } else {
    // Without an animator no state exit will come, so the routine calls OnDismissEnd itself when
    // the fade is over.
    StartRoutine(Dismissing());
  }
}

void CharDetailPanel::ListenForDismissEnd(bool listen) {
  auto* events = animator ? animator->GetComponent<EmptyStateEventsBehaviour>() : nullptr;
  if (!events) return;
  if (!listen) {
    events->OnStateExitHandler = nullptr;
    return;
  }
  engine::Ref<CharDetailPanel> self(this);
  // The state's name is checked so that leaving a state other than the dismissal does not close
  // the sheet. The reference is tested first, as the handler may outlive the panel.
  events->OnStateExitHandler = [self](const engine::Animator::StateInfo& state) {
    if (self && state.IsName(self->aDismiss)) self->OnDismissEnd();
  };
}

// The end of the dismissal: the close action, the status slots put away, and the battle goes on.
void CharDetailPanel::OnDismissEnd() {
  // The close action can close the popup and take this panel with it, so members are used after
  // the call only while this reference still holds. Resuming the battle stands outside that test,
  // because it has to happen either way.
  engine::Ref<CharDetailPanel> self(this);
  auto end = std::move(onDismissAnimationEnd);
  // A moved-from function has no specified content, so the member is emptied outright; the action
  // then cannot run again at a later dismissal.
  onDismissAnimationEnd = {};
  if (end) end();
  if (self) {
    if (statusContent) statusContent->Dismiss();
    ListenForDismissEnd(false);
  }
  if (BattleManager* director = BattleManager::instance()) director->ResumeGame(true);
}

// A sheet without an animator fades on real time.
engine::Routine CharDetailPanel::Dismissing() {
  auto* group = node().GetComponent<engine::ui::CanvasGroup>();
  // Alpha falls evenly: with a quarter of `dismissSeconds` gone it is 0.75. Without a CanvasGroup
  // the loop still waits the full time, so the end comes at the same moment.
  for (float t = 0; t < dismissSeconds; t += static_cast<float>(engine::World::Main().RealDeltaTime())) {
    if (group) group->alpha = 1 - t / dismissSeconds;
    co_await engine::NextFrame{};
  }
  OnDismissEnd();
}

engine::Task<void> UI_CharDetail_PopupView_V2::SetupAsync(ViewData obj) {
  // The data has to hold exactly an engine::Ref to the unit. The pointer form of any_cast gives
  // null for another type, even a plain pointer to a unit, instead of throwing, and the popup is
  // then destroyed below.
  const auto* unit = std::any_cast<engine::Ref<CharacterUnitBase>>(&obj);
  if (unit && *unit && charDetailPanel) {
    charBase = *unit;
    engine::Ref<UI_CharDetail_PopupView_V2> self(this);
    // The panel calls this at the end of its dismissal, which may come after the popup is gone,
    // hence the test of the reference.
    charDetailPanel->Setup(unit->Get(), [self] {
      if (self) self->BackButtonClick();
    });
    charDetailPanel->Show(blurPanel.Get());
  } else {
    node().Destroy();
  }
  // Either way the set-up completes a frame later.
  co_await engine::NextFrame{};
}

void UI_CharDetail_PopupView_V2::BackButtonClick() {
  ViewController::ClosePopupView(ViewIdentifier::UI_CharDetail_PopupView_V2);
  View::BackButtonClick();
}

// The back button only starts the dismissal. BackButtonClick, which closes the popup, follows from
// OnDismissEnd through the action given in SetupAsync, so the sheet can finish disappearing first.
void UI_CharDetail_PopupView_V2::OnBackButtonClick() {
  if (charDetailPanel) charDetailPanel->Hide();
}

DEFINE_DESCRIPTION(CD_DetailContent)
DEFINE_DESCRIPTION(CD_ContentToggle)
DEFINE_DESCRIPTION(CD_BattleCharInfoTeamListItem)
DEFINE_DESCRIPTION(CD_StatusContent)
DEFINE_DESCRIPTION(CharStatusDetailSlot)
DEFINE_DESCRIPTION(CD_SkillContent)
DEFINE_DESCRIPTION(BattleCharInfoGearSkillDescItemController)
DEFINE_DESCRIPTION(CD_GearContent)
DEFINE_DESCRIPTION(CD_MythosContent)
DEFINE_DESCRIPTION(CharDetailPanel)
DEFINE_DESCRIPTION(UI_CharDetail_PopupView_V2)
