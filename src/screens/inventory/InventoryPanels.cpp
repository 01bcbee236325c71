/*
 * Fills the warehouse's detail panels for the entry the caller picked. The gear and mythos panels
 * look an instance id up in the player state and pass the record on to their parts, while the item
 * panel works from the id and type it is given. A blank id, or for gear and mythos one that is not
 * held, leads to the empty look instead. The parts are optional references, so they are tested
 * before use and a panel that lacks one still fills the rest. The upgrade buttons change nothing
 * themselves: they hand the shown record to the caller's callback.
 */
#include "screens/inventory/InventoryPanels.h"

#include <cctype>

#include "app/sound/SoundManager.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "screens/equipment/gear/GearSkillDescOneLineController.h"
#include "screens/inventory/CharStatesCellUI.h"
#include "screens/items/DropLocationItems.h"
#include "screens/items/RewardItemController.h"
#include "screens/team/widgets/StatLines.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// Switches a node directly, or a component through the node it sits on. A null part is skipped, so
// callers can pass optional parts unchecked. The branch is chosen at compile time, because a Node
// is switched itself and only components go through GetNode.
template <class T>
void Show(const engine::Ref<T>& part, bool on) {
  if (!part) return;
  if constexpr (std::is_same_v<T, engine::Node>) {
    part->SetActive(on);
  } else {
    part->GetNode()->SetActive(on);
  }
}

// True for an empty string and for one of spaces, tabs or line breaks, so both count as no
// selection. The bytes are read as unsigned char because isspace is undefined for negative values,
// which non-ASCII UTF-8 bytes can give as plain char.
bool Blank(const std::string& text) {
  for (unsigned char c : text) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

void PlayClick() {
  if (auto* sounds = SoundManager::Instance()) sounds->PlayDefaultClick();
}

// The level cap of the mythos's current row of level-cap raises; 0 without the configuration.
int32_t LevelCap(const Ulmar::Korvex::PlayfabPlayer::Mythos& mythos) {
  const auto& config = GameState::CurrentPool().StaticMythosConfig();
  // A negative count has to leave before the cast below: -1 as size_t would become a huge number
  // and pick the last row.
  if (!config || mythos.lvBreakthroughCount < 0) return 0;
  const auto& rows = config->lvLimitBreakCost;
  // Past the end the last cap holds: with caps of 20, 30 and 40, count 1 gives 30 and count 3
  // gives 40. An empty table gives 0, since back() on an empty vector is undefined.
  if (static_cast<size_t>(mythos.lvBreakthroughCount) >= rows.size()) return rows.empty() ? 0 : rows.back().lvCap;
  return rows[static_cast<size_t>(mythos.lvBreakthroughCount)].lvCap;
}

}  // namespace

// ---- Items --------------------------------------------------------------------------------------------------------

void InventoryItemPanelController::InitPanel(const std::string& id, PC::ItemType type, PC::Rarity rarity,
                                             bool isConsumable, std::function<void()> onBtnUseClick) {
  if (Blank(id)) {
    if (rewardItemController) rewardItemController->InitEmptyRewardItem(false, true, false);
    Show(goDiv, false);
    Show(goRightPanel_ItemDrop, false);
    Show(btnUse, false);
    Show(descriptionGO, false);
    Show(emptyGO, true);
    // The id and both texts go too, so nothing of the item shown before stays behind.
    itemId.clear();
    if (titleText) titleText->SetText("");
    if (descriptionText) descriptionText->SetText("");
    return;
  }
  if (rewardItemController) rewardItemController->InitRewardItem(id, type, rarity);
  SetTitleAndDescription(id, type);
  // Any held item or currency is described.
  Show(descriptionGO, true);
  Show(emptyGO, false);
  auto* indexes = QvGameDataManager::Instance();
  // The drop section needs an item, not a currency, whose id is in the drop index, and a holder to
  // list the places. The divider and the section follow this one flag, so they go off again when
  // the next item has no drops.
  const bool drops = type == PC::ItemType::Item && indexes && indexes->itemDropLocationDict.contains(id) &&
                     dropLocationItemHolderController;
  if (drops) dropLocationItemHolderController->InitHolder(id);
  Show(goDiv, drops);
  Show(goRightPanel_ItemDrop, drops);
  // Using an item does nothing on this screen, so the button stays hidden.
  (void)isConsumable;
  (void)onBtnUseClick;
  Show(btnUse, false);
}

void InventoryItemPanelController::SetTitleAndDescription(const std::string& id, PC::ItemType type) {
  itemId = id;
  // Blanked before the terms are set, because a type other than currency or item returns below and
  // must not keep the last texts; itemId is stored even then. For an item with id potion the terms
  // are Item/potion and ItemDesc/potion.
  if (titleText) titleText->SetText("");
  if (descriptionText) descriptionText->SetText("");
  std::string title, description;
  if (type == PC::ItemType::Currency) {
    title = "Currency/" + id, description = "CurrencyDesc/" + id;
  } else if (type == PC::ItemType::Item) {
    title = "Item/" + id, description = "ItemDesc/" + id;
  } else {
    return;
  }
  if (i2LocTitle) i2LocTitle->SetTerm(title);
  if (i2LocDescription) i2LocDescription->SetTerm(description);
}

// ---- Gear ---------------------------------------------------------------------------------------------------------

void InventoryGearIconAndTitleController::InitPanel(const Gear& gear, bool showLv, const std::string&) {
  if (rewardItemController) {
    rewardItemController->InitRewardItem(GearUtils::GetGearIdWithType(gear.gearId, gear.gearType), PC::ItemType::Gear,
                                         gear.rarity);
    // The record holds experience, not a level; the level is worked out from rarity and
    // experience.
    if (showLv) rewardItemController->SetLv(GearUtils::GetLvByExp(gear.rarity, gear.exp));
  }
  // Gear id 12 with type 3 gives the term Gear/12_3, so each gear type of one id has a title of
  // its own.
  if (i2LocTitle) i2LocTitle->SetTerm(engine::Format("Gear/{0}_{1}", gear.gearId, static_cast<int>(gear.gearType)));
  if (tgLock) {
    // Set without notifying, so that filling the panel does not run the toggle's listeners as if
    // the player had changed the lock.
    tgLock->SetIsOnWithoutNotify(gear.locked);
    tgLock->GetNode()->SetActive(false);
  }
  Show(goEquipped, false);
}

void InventoryGearIconAndTitleController::InitEmptyPanel() {
  if (rewardItemController) rewardItemController->InitEmptyRewardItem(false, true, false);
  if (i2LocTitle) i2LocTitle->SetTerm("Menu/NoGear_Text");
  Show(tgLock, false);
  Show(goEquipped, false);
}

void InventoryGearStatsController::InitPanel(const Gear& gear) {
  if (txtLv) {
    currentLv = GearUtils::GetLvByExp(gear.rarity, gear.exp);
    currentExp = gear.exp;
    txtLv->SetText(engine::Format("LV {0}", currentLv));
  }
  if (imgLvBar) {
    const int perLevel = GearUtils::GetExpPerLv(gear.rarity);
    // The share of the current level already earned: with 100 per level and 30 still needed, 1 -
    // 30 / 100 fills the bar to 0.7. The cast to float avoids integer division, and a per-level
    // value of 0 or less gives a full bar instead of a division by zero.
    currentRatio = perLevel > 0 ? 1 - static_cast<float>(GearUtils::GetExpRequiredToNextLv(gear)) / perLevel : 1;
    imgLvBar->fillAmount = currentRatio;
  }
  const auto percent = [](PC::GearStatsType type) { return GearUtils::CheckIsPType(type); };
  if (mainStats) {
    mainStats->InitGearStats(gear.mainStats, gear.GetGearMainStatsVal(), percent(gear.mainStats),
                             percent(gear.mainStats) ? 1 : 0);
  }
  // Hidden first, then shown one by one below, so a gear with two sub stats leaves no third cell
  // from the gear shown before.
  for (auto& cell : minorStats) Show(cell, false);
  const auto values = GearUtils::GetGearSubStatsValueDict(gear);
  // The shorter list sets the count: five sub stats on four cells show the first four.
  for (size_t i = 0; i < gear.subStats.size() && i < minorStats.size(); ++i) {
    if (!minorStats[i]) continue;
    const PC::GearStatsType type = gear.subStats[i].stats;
    auto value = values.find(type);
    // The value is found by stat type, not by position; a type the map does not hold shows 0.
    minorStats[i]->InitGearStats(type, value != values.end() ? value->second : 0, percent(type), percent(type) ? 1 : 0);
    Show(minorStats[i], true);
  }
}

void InventoryGearStatsController::InitEmptyPanel() {
  if (txtLv) txtLv->SetText("-");
  if (imgLvBar) imgLvBar->fillAmount = 0;
  if (mainStats) mainStats->SetStateVal("-");
  for (auto& cell : minorStats) {
    if (cell) cell->SetStateVal("-");
  }
}

void InventoryGearSkillController::InitPanel(const std::string& gearId) {
  // Pointers to the four fields let a piece count pick its line by index.
  engine::Ref<GearSkillDescOneLineController>* lines[] = {&skillDescControllerP1, &skillDescControllerP2,
                                                          &skillDescControllerP3, &skillDescControllerP4};
  for (auto* line : lines) Show(*line, false);
  const auto& gears = GameState::CurrentPool().StaticGears();
  auto found = gears.find(gearId);
  if (found == gears.end() || !found->second) return;
  for (const auto& skill : found->second->gearSetSkill) {
    // Keeps the index below within 0 to 3: a skill for 2 pieces goes to lines[1], which is P2.
    if (skill.numOfPiece < 1 || skill.numOfPiece > 4) continue;
    auto& line = *lines[skill.numOfPiece - 1];
    if (!line) continue;
    Show(line, true);
    line->InitItem(skill.numOfPiece, skill.effectId, engine::Color{0, 0, 0, 0});
  }
}

void InventoryGearSkillController::InitEmptyPanel() {
  Show(skillDescControllerP1, false);
  Show(skillDescControllerP3, false);
  // The empty look keeps just the lines for 2 and 4 pieces, each told its piece count so it can
  // draw a placeholder.
  for (auto [line, pieces] : {std::pair{&skillDescControllerP2, 2}, std::pair{&skillDescControllerP4, 4}}) {
    if (!*line) continue;
    Show(*line, true);
    (*line)->InitEmptyItem(pieces);
  }
}

void InventoryGearPanelController::InitPanel(const std::string& instanceId,
                                             std::function<void(std::shared_ptr<Gear>)> onBtnUpgradeClick) {
  auto& gears = GameState::CurrentPlayer().Gears();
  // A blank id skips the search and shares the path of an id that is not held.
  auto found = Blank(instanceId) ? gears.end() : gears.find(instanceId);
  if (found == gears.end() || !found->second) {
    selectedGearInstanceId.clear();
    SetupEmptyPanel();
    return;
  }
  selectedGearInstanceId = instanceId;
  std::shared_ptr<Gear> gear = found->second;
  SetupPanel(*gear);
  if (!btnUpgrade) return;
  // The handler holds the gear by shared pointer, so the record stays alive even if it leaves the
  // player's map before the click. It is set anew for each gear, since one made for the last gear
  // would hand over that gear.
  SetClick(*btnUpgrade, this, [gear, onBtnUpgradeClick] {
    PlayClick();
    if (onBtnUpgradeClick) onBtnUpgradeClick(gear);
  });
}

void InventoryGearPanelController::SetupPanel(const Gear& gear, const std::string& characterId) {
  // Brings back the button that SetupEmptyPanel hides.
  Show(btnUpgrade, true);
  // The title part gets false for its level, because the stats part writes the level in its own
  // label.
  if (inventoryGearIconAndTitleController) inventoryGearIconAndTitleController->InitPanel(gear, false, characterId);
  if (inventoryGearStatsController) inventoryGearStatsController->InitPanel(gear);
  if (inventoryGearSkillController) inventoryGearSkillController->InitPanel(gear.gearId);
}

void InventoryGearPanelController::SetupEmptyPanel() {
  Show(btnUpgrade, false);
  if (inventoryGearIconAndTitleController) inventoryGearIconAndTitleController->InitEmptyPanel();
  if (inventoryGearStatsController) inventoryGearStatsController->InitEmptyPanel();
  if (inventoryGearSkillController) inventoryGearSkillController->InitEmptyPanel();
}

// ---- Mythos -------------------------------------------------------------------------------------------------------

void InventoryMythosTitleController::InitPanel(Mythos& mythos) {
  auto data = mythos.mythosStaticData();
  if (rewardItemController) {
    // Static data can be absent; the icon then takes rarity C, and SetupLvText shows level 0.
    rewardItemController->InitRewardItem(mythos.mythosId, PC::ItemType::Mythos, data ? data->rarity : PC::Rarity::C);
  }
  SetupMythosName(mythos);
  SetupLvBreakthroughStars(mythos);
  SetupLvText(mythos);
  SetupLvBar(mythos);
}

void InventoryMythosTitleController::SetupMythosName(Mythos& mythos) {
  if (txtMythosName) txtMythosName->SetText(LocalizationUtils::GetMythosName(mythos.mythosId));
}

void InventoryMythosTitleController::SetupLvBreakthroughStars(Mythos& mythos) {
  for (size_t i = 0; i < lvBreakthroughStars.size(); ++i) {
    if (!lvBreakthroughStars[i]) continue;
    // The index is compared as a signed number: a count of 2 lights stars 0 and 1, and a negative
    // count lights none.
    lvBreakthroughStars[i]->color =
        static_cast<int32_t>(i) < mythos.lvBreakthroughCount ? cLvBreakthroughStarActive : cLvBreakthroughStarInactive;
  }
}

void InventoryMythosTitleController::SetupLvText(Mythos& mythos) {
  if (!txtLv) return;
  auto data = mythos.mythosStaticData();
  const int level = data ? MythosUtils::GetLvByExp(data->rarity, mythos.exp) : 0;
  // The cap is drawn at 0.8 of the label's own size, so a label of size 30 gets a cap of size 24
  // and the proportion holds if the label is resized.
  const float small = txtLv->size * 0.8f;
  const std::string inner =
      engine::Format("{0}<color=#C0C0C0><size={1}>/{2}</size></color>", level, small, LevelCap(mythos));
  // Level and cap are joined first and go into the localized pattern as one argument, so a
  // translation can move them only as a unit.
  txtLv->SetText(engine::Format(LocalizationUtils::Direct("CharacterUI/LV_Text"), inner));
}

void InventoryMythosTitleController::SetupLvBar(Mythos& mythos) {
  if (imgExpBar) imgExpBar->fillAmount = MythosUtils::ExpBarFillAmount(mythos, 0);
}

void InventoryMythosTitleController::SetupEmptyMythos() {
  if (rewardItemController) rewardItemController->InitEmptyRewardItem(false, true, false);
  if (imgExpBar) imgExpBar->fillAmount = 0;
  if (txtMythosName) txtMythosName->SetText("<size=40>" + LocalizationUtils::Direct("Menu/NoMythos_Text") + "</size>");
  if (txtLv) {
    const float small = txtLv->size * 0.8f;
    // The same markup as in SetupLvText with dashes for both numbers, so the label keeps its look
    // when nothing is chosen.
    txtLv->SetText(engine::Format(LocalizationUtils::Direct("CharacterUI/LV_Text"),
                                  engine::Format("-<color=#C0C0C0><size={0}>/-</size></color>", small)));
  }
  for (auto& star : lvBreakthroughStars) {
    if (star) star->color = cLvBreakthroughStarInactive;
  }
}

void InventoryMythosStatsController::InitPanel(const std::shared_ptr<Mythos>& mythos) {
  Show(charStatesUI, true);
  if (charStatesUI) charStatesUI->RenewMythosStateInfo(mythos);
}

void InventoryMythosStatsController::InitEmptyPanel() {
  Show(charStatesUI, false);
}

void InventoryMythosSkillController::InitPanel(Mythos& mythos) {
  // Undoes InitEmptyPanel, which hides the whole block instead of blanking its labels.
  Show(root, true);
  if (txtMythosSkillDesc) txtMythosSkillDesc->SetText(MythosUtils::GetMythosSkillDesc(mythos, 0, "FFA500"));
  const auto& numerals = GeneralUtils::m_RomanNumeralst;
  // breakthroughLv counts from 0 and the symbol from 1: level 0 looks up 1, level 4 looks up 5. A
  // number the table lacks leaves the symbol blank.
  auto numeral = numerals.find(mythos.breakthroughLv + 1);
  if (txtResonateSymbol) txtResonateSymbol->SetText(numeral != numerals.end() ? numeral->second : "");
  if (txtMythosDesc) txtMythosDesc->SetText(LocalizationUtils::GetMythosDesc(mythos.mythosId));
  if (txtResonate) {
    txtResonate->SetText(
        engine::Format(LocalizationUtils::Direct("Menu/ResonateCount_Text"), mythos.breakthroughLv + 1));
  }
}

void InventoryMythosSkillController::InitEmptyPanel() {
  Show(root, false);
}

void InventoryMythosPanelController::InitPanel(const std::string& instanceId,
                                               std::function<void(std::shared_ptr<Mythos>)> onBtnUpgradeClick) {
  auto& mythoses = GameState::CurrentPlayer().Mythoses();
  auto found = Blank(instanceId) ? mythoses.end() : mythoses.find(instanceId);
  if (found == mythoses.end() || !found->second) {
    SetupEmptyPanel();
    return;
  }
  // The stats part and the click handler take the shared pointer, while the title and skill parts
  // use the record only during their calls.
  std::shared_ptr<Mythos> mythos = found->second;
  if (inventoryMythosTitleController) inventoryMythosTitleController->InitPanel(*mythos);
  if (inventoryMythosStatsController) inventoryMythosStatsController->InitPanel(mythos);
  if (inventoryMythosSkillController) inventoryMythosSkillController->InitPanel(*mythos);
  if (btnUpgrade) {
    SetClick(*btnUpgrade, this, [mythos, onBtnUpgradeClick] {
      if (onBtnUpgradeClick) onBtnUpgradeClick(mythos);
    });
  }
  Show(emptyGO, false);
}

void InventoryMythosPanelController::SetupEmptyPanel() {
  Show(btnUpgrade, false);
  if (inventoryMythosTitleController) inventoryMythosTitleController->SetupEmptyMythos();
  if (inventoryMythosStatsController) inventoryMythosStatsController->InitEmptyPanel();
  if (inventoryMythosSkillController) inventoryMythosSkillController->InitEmptyPanel();
  Show(emptyGO, true);
}

DEFINE_DESCRIPTION(InventoryItemPanelController)
DEFINE_DESCRIPTION(InventoryGearIconAndTitleController)
DEFINE_DESCRIPTION(InventoryGearStatsController)
DEFINE_DESCRIPTION(InventoryGearSkillController)
DEFINE_DESCRIPTION(InventoryGearPanelController)
DEFINE_DESCRIPTION(InventoryMythosTitleController)
DEFINE_DESCRIPTION(InventoryMythosStatsController)
DEFINE_DESCRIPTION(InventoryMythosSkillController)
DEFINE_DESCRIPTION(InventoryMythosPanelController)
