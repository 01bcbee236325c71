/*
 * Draws a tree of skill cells and carries a press on one of them through to the backend. A press
 * runs from CP_MindCell to CP_MindControl, which stores the slot in curSelect, builds a
 * MindMenuData and hands it to CP_MindMenu; the menu works out whether the materials are met and
 * passes that to CP_MindPage, which shows the fitting button. Unlocking and switching both act on
 * curSelect, so a cell must have been selected first. After a successful request the pages are
 * renewed before the cell is selected again, because the menu takes its state from the cell.
 */
#include "screens/character/CP_MindPage.h"

#include <algorithm>

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "backend/PlayfabManager.h"
#include "core/character/CharacterData.h"
#include "platform/animation/Animator.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/player/PlayerUtils.h"
#include "screens/character/CP_BottomRightFunction.h"
#include "screens/character/CP_LevelUpPopup.h"
#include "screens/equipment/forging/FG_ItemRequireMaterialCell.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {
SoundManager* Sound() {
  return SoundManager::Instance();
}

// The localization package's own lookup, without the hot-patched terms.
std::string PackageTerm(const std::string& term) {
  // A term that is not found gives an empty string, so a label fed from here goes blank instead of
  // showing the raw key.
  return engine::Localization::Main().Find(term).value_or("");
}

// Looks up the amount where its type is kept: items in the inventory, currencies in the wallet.
// Other types count as 0, so a positive requirement of such a type can't be met in the menu.
int64_t Held(const QvRequirementItemData& requirement) {
  switch (requirement.itemType) {
    case PC::ItemType::Item:
      return InventoryUtils::GetItemAmount(requirement.itemId);
    case PC::ItemType::Currency:
      return CurrencyUtils::GetCurrencyAmount(requirement.itemId);
    default:
      return 0;
  }
}

LoadingLayer* Loading() {
  return LoadingLayer::instance.Get();
}
}  // namespace

// ---- Cell ---------------------------------------------------------------------------------------------------

void CP_MindCell::FetchParts() {
  // Looks for a part on the cell's own node only when none was assigned, so references set in the
  // scene win and repeated setups search only for what is still absent.
  if (!qvBtn) qvBtn = GetNode()->GetComponent<engine::ui::Button>();
  if (!cellImg) cellImg = GetNode()->GetComponent<engine::ui::Image>();
}

void CP_MindCell::MindCellSetup(const MindCellData* cellData, std::function<void(int)> clickAction) {
  FetchParts();
  // Null data leaves the cell as it was: index, state, sprite and click action all stay.
  // RenewMindControl relies on this when it has no record to show.
  if (!cellData) return;
  cellIndex = cellData->cellIndex;
  OnCellBtnClick = std::move(clickAction);
  state = cellData->mindCellState;
  // isSelect is passed on rather than reset, so renewing the tree after a request keeps the
  // highlight on the selected cell.
  ChangeCellStateUI(state, isSelect);
  if (qvBtn) {
    SetClick(*qvBtn, this, [this] { OnButtonClick(); });
  }
}

// Picks the sprite list by selection and the position in it by state. Disable maps to 2, so it
// needs a list of at least three sprites. Without an image, a mapping or a sprite at that position
// the picture stays unchanged.
void CP_MindCell::ChangeCellStateUI(MindAbilityState cellState, bool selected) {
  const auto& sprites = selected ? selectedSprite : normalSprite;
  auto mapped = cellSpriteMapping.find(cellState);
  if (!cellImg || mapped == cellSpriteMapping.end()) return;
  // The cast also covers a negative mapping: as size_t it becomes a huge number and fails the size
  // check below.
  const size_t index = static_cast<size_t>(mapped->second);
  if (index < sprites.size()) cellImg->sprite = sprites[index];
}

// Serves real presses as well as SetStartCell. The cell highlights itself before the callback
// runs, since OnMindCellBtnClick only clears the other cells and never selects the pressed one.
void CP_MindCell::OnButtonClick() {
  Select();
  if (OnCellBtnClick) OnCellBtnClick(cellIndex);
  if (auto* sound = Sound()) sound->PlayDefaultClickItem();
}

void CP_MindCell::Select() {
  isSelect = true;
  ChangeCellStateUI(state, true);
}

void CP_MindCell::UnSelect() {
  isSelect = false;
  ChangeCellStateUI(state, false);
}

// A preview for whoever draws the cell's looks: every state, unselected and then selected.
void CP_MindCell::SwitchCellStateUI() {
  ChangeCellStateUI(static_cast<MindAbilityState>(testStateIndex), testSelected);
  // Four states in two looks make a cycle of eight calls: states 0 to 3 unselected, then 0 to 3
  // selected, then back to the start. The cell's real state and isSelect are not touched, so the
  // next real redraw replaces the preview.
  if (++testStateIndex > 3) {
    testStateIndex = 0;
    testSelected = !testSelected;
  }
}

// ---- Requirement slot ---------------------------------------------------------------------------------------

void CP_MindRequireItemSlot::EmptyHandle() {
  if (ItemBg) ItemBg->GetNode()->SetActive(false);
  if (reqText) reqText->SetText("");
}

engine::Task<bool> CP_MindRequireItemSlot::RequireItemSlotSetup(std::shared_ptr<QvRequirementItemData> itemData) {
  if (!itemData) {
    EmptyHandle();
    co_return false;
  }
  // Loading the icon can suspend this coroutine, and the slot may be destroyed meanwhile. The
  // reference is tested after the wait, before any member is used again.
  engine::Ref<CP_MindRequireItemSlot> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    std::optional<engine::Sprite> icon;
    if (itemData->itemType == PC::ItemType::Gear) {
      // A gear id carries its type as well as the gear itself, so both are taken out of it before
      // the icon is requested. Other types use their id as it stands.
      icon = co_await assets->GetIconByItemType(GearUtils::GetGearIdFromGearIdWithType(itemData->itemId),
                                                PC::ItemType::Gear, GearUtils::GetGearTypeFromId(itemData->itemId));
    } else {
      icon = co_await assets->GetIconByItemType(itemData->itemId, itemData->itemType);
    }
    if (!self) co_return false;
    // A failed icon load sets an empty sprite, so the picture of an earlier requirement doesn't
    // stay behind.
    if (itemIcon) itemIcon->SetSprite(icon ? *icon : engine::Sprite{});
  }
  const auto& inventories = GameState::CurrentPool().StaticInventories();
  auto record = inventories.find(itemData->itemId);
  // An item without a static record is coloured as rarity 0 instead of stopping the setup.
  const engine::Color colour = GameCommonEnumUtil::GetRarityColor(
      record != inventories.end() && record->second ? static_cast<int>(record->second->rarity) : 0);
  if (itemGlow) itemGlow->color = colour;
  if (ItemBg) ItemBg->color = colour;
  const int32_t held = InventoryUtils::GetItemAmount(itemData->itemId);
  // With 3 held and 5 required the label reads "3/5" and the result is false; with 5 held it reads
  // "5/5" and the result is true.
  if (reqText) reqText->SetText(std::to_string(held) + "/" + std::to_string(itemData->itemReqVal));
  if (ItemBg) ItemBg->GetNode()->SetActive(true);
  co_return held >= itemData->itemReqVal;
}

// ---- Menu ---------------------------------------------------------------------------------------------------

void CP_MindMenu::Renew(const MindMenuData* data) {
  // Null hides the whole menu and returns before the page is told anything, so the action area
  // keeps its last look until the next call with data.
  if (!data) {
    GetNode()->SetActive(false);
    return;
  }
  GetNode()->SetActive(true);
  if (nameText) nameText->SetText(data->name);
  if (descText) descText->SetText(data->descText);
  // Starts true and can only fall. Needing 5 and holding 5 keeps it true; a second material
  // needing 10 with 3 held makes it false, and later ones can't raise it again. Enabled and
  // disabled skills skip the check, so they report true.
  bool met = true;
  if (data->state == MindAbilityState::Enable || data->state == MindAbilityState::Disable) {
    if (matReqGroup) matReqGroup->SetActive(false);
  } else {
    // Walks the drawn cells rather than the requirements, so cells beyond the last requirement are
    // cleared of what the previous skill left in them.
    for (size_t k = 0; k < matReqSlotList.size(); ++k) {
      auto& cell = matReqSlotList[k];
      if (!cell) continue;
      if (k < data->reqItemData.size()) {
        const auto& requirement = data->reqItemData[k];
        const int64_t held = Held(requirement);
        met = met && held >= requirement.itemReqVal;
        (void)cell->RenewData(requirement.itemId, requirement.itemReqVal, held, requirement.itemType, 1);
      } else {
        (void)cell->RenewData("", 0, 0, PC::ItemType::Item, 1);
      }
    }
    if (matReqGroup) matReqGroup->SetActive(true);
  }
  auto* manager = CP_CharacterPortfolioManager::instance.Get();
  if (!manager) return;
  // The menu holds no reference to its page and finds it through the manager. The cast gives null
  // when the page is absent or of another type, and then only the menu is updated.
  if (auto* page = dynamic_cast<CP_MindPage*>(manager->Page(CharacterPortfolioPage::Mind))) {
    page->RenewMindUI(data->state, met);
  }
}

// ---- Tree ---------------------------------------------------------------------------------------------------

MindAbilityState CP_MindControl::StateOf(const ClassPotential& record, int slot) {
  const bool unlocked = std::find(record.unlockList.begin(), record.unlockList.end(), slot) != record.unlockList.end();
  if (!unlocked) return MindAbilityState::Lock;
  const bool off = std::find(record.disableIndex.begin(), record.disableIndex.end(), slot) != record.disableIndex.end();
  return off ? MindAbilityState::Disable : MindAbilityState::Enable;
}

void CP_MindControl::MindControlSetup(const ClassPotential& charPotentialData,
                                      std::shared_ptr<const CharacterStaticData> staticRecord) {
  // Sharing ownership keeps the static record alive for as long as this tree refers to it.
  characterStaticData = std::move(staticRecord);
  potentialSkillTypeSlotsDict.clear();
  slotTypeDict.clear();
  slotSkillDict.clear();
  maxSkillPerTypeDict.clear();
  // The dictionaries were cleared above, so without a static record they stay empty. The cells
  // still get their states, but a selected one then has no name, description or materials to show.
  if (characterStaticData) {
    for (const auto& group : characterStaticData->potentialSkill) {
      // A type named twice keeps its first group's list and maximum.
      auto [slots, fresh] = potentialSkillTypeSlotsDict.try_emplace(group.potentialType);
      maxSkillPerTypeDict.try_emplace(group.potentialType, group.maxSkillActivated);
      for (const auto& skill : group.potentialSkillDatas) {
        slotTypeDict.try_emplace(skill.slot, group.potentialType);
        slotSkillDict.try_emplace(skill.slot, skill);
        // For a repeated type, slots points at the list already stored, so the later group's slots
        // are appended to it. A slot named twice keeps its first type and skill in the two
        // dictionaries above.
        slots->second.push_back(skill.slot);
      }
      static_cast<void>(fresh);
    }
  }
  RenewMindControl(&charPotentialData);
  // The menu stays hidden until a cell is selected, so it can't show a skill of the character
  // displayed before.
  if (mindMenu) mindMenu->GetNode()->SetActive(false);
}

void CP_MindControl::RenewMindControl(const ClassPotential* charPotentialData) {
  for (size_t i = 0; i < mindCellList.size(); ++i) {
    auto& cell = mindCellList[i];
    if (!cell) continue;
    if (!charPotentialData) {
      cell->MindCellSetup(nullptr, {});
      continue;
    }
    // The list position becomes the slot number that the click later hands back, so the order of
    // mindCellList has to match the slot numbers of the static data and of the player's record.
    const MindCellData data{StateOf(*charPotentialData, static_cast<int>(i)), static_cast<int>(i)};
    cell->MindCellSetup(&data, [this](int index) { OnMindCellBtnClick(index); });
  }
}

void CP_MindControl::SetStartCell(int index) {
  // An index out of range or an unassigned cell is ignored, and the current selection then stays
  // as it is.
  if (index >= 0 && index < static_cast<int>(mindCellList.size()) && mindCellList[size_t(index)]) {
    mindCellList[size_t(index)]->OnButtonClick();
  }
}

// Runs on a press and again after each successful change, when it refills the menu for the same
// slot. It reads the state stored in the cell, not the record, so the cells must have been renewed
// before such a repeat.
void CP_MindControl::OnMindCellBtnClick(int index) {
  int group = 0;
  MindAbilityState state = MindAbilityState::Lock;
  for (size_t i = 0; i < mindCellList.size(); ++i) {
    auto& cell = mindCellList[i];
    if (!cell) continue;
    if (static_cast<int>(i) == index) {
      group = cell->GetGroupIndex();
      state = cell->state;
    } else {
      cell->UnSelect();
    }
  }
  for (size_t i = 0; i < mindGroupBorder.size(); ++i) {
    // Groups count from 1 and the borders from 0: group 2 lights mindGroupBorder[1]. When no cell
    // matches the index, group stays 0 and every border goes dark.
    if (mindGroupBorder[i]) mindGroupBorder[i]->SetActive(group == static_cast<int>(i) + 1);
  }
  curSelect = index;
  MindMenuData data;
  data.state = state;
  data.resourceReqVal = 0;
  data.reqItemData.reserve(4);
  if (auto skill = slotSkillDict.find(index); skill != slotSkillDict.end()) {
    data.name = PackageTerm("CharacterSKill/" + skill->second.skillId + "_Name");
    data.descText = PackageTerm("CharacterSKill/" + skill->second.skillId + "_Desc");
    for (const auto& need : skill->second.enchantment)
      data.reqItemData.emplace_back(need.itemId, need.value, need.itemType);
  }
  if (auto type = slotTypeDict.find(index); type != slotTypeDict.end()) data.potentialType = type->second;
  auto* manager = CP_CharacterPortfolioManager::instance.Get();
  // The whole chain is checked before the record is requested, because a character that isn't
  // owned may have no player data.
  const auto record = manager && manager->curCharData && manager->curCharData->playerCharData
                          ? manager->curCharData->ClassPotentialData()
                          : nullptr;
  data.isActive = !record || std::find(record->disableIndex.begin(), record->disableIndex.end(), index) ==
                                 record->disableIndex.end();
  mindMenuData = data;
  if (mindMenu) mindMenu->Renew(&mindMenuData);
}

// Asks for confirmation before the selected slot is unlocked. The material list is built here and
// travels with the confirm action, so the amounts subtracted later are the ones collected when the
// popup opened.
engine::Task<void> CP_MindControl::ShowLevelUpPopup() {
  auto view = co_await ViewController::ShowPopupView(ViewIdentifier::ConfirmConsume_Popup_View);
  auto* popup = dynamic_cast<ConfirmConsume_Popup_View*>(view.Get());
  if (!popup) co_return;
  popup->SetUpContent(PackageTerm("CharacterPortfo/UnlockPotential_Title"),
                      PackageTerm("CharacterPortfo/ConfirmUnlockPotential_Text"));
  std::vector<QvRequirementItemData> toSubtract;
  bool lacking = false;
  const auto skill = slotSkillDict.find(curSelect);
  if (skill != slotSkillDict.end()) {
    for (const auto& need : skill->second.enchantment) {
      toSubtract.emplace_back(need.itemId, need.value, need.itemType);
      if (!GeneralUtils::HasEnoughItem(need.itemId, need.itemType, static_cast<float>(need.value))) {
        lacking = true;
        break;
      }
    }
  }
  std::vector<ConfirmConsumePopupItemsConfig> lines;
  if (skill != slotSkillDict.end()) {
    for (const auto& need : skill->second.enchantment) {
      ConfirmConsumePopupItemsConfig line;
      line.itemId = need.itemId;
      line.itemType = need.itemType;
      line.rarity = GeneralUtils::GetRarity(need.itemId, need.itemType);
      line.amount = need.value;
      // Only when something is lacking does each line spell out owned against required. Owning 3
      // of 5 is drawn in red and 5 of 5 in white, so the missing material stands out among the
      // others.
      if (lacking) {
        const int64_t owned = GeneralUtils::GetPlayerOwnItemAmount(need.itemId, need.itemType);
        line.amountString = std::string("<color=") + (owned >= need.value ? "white" : "red") + ">" +
                            GeneralUtils::GetStringRepresentation(static_cast<float>(owned)) + "/" +
                            GeneralUtils::GetStringRepresentation(static_cast<float>(need.value)) + "</color>";
      }
      lines.push_back(std::move(line));
    }
  }
  popup->SetItems(lines);
  engine::Ref<CP_MindControl> self(this);
  // The popup can outlive the tree. The captured reference turns a late confirmation into a no-op,
  // and toSubtract is captured by value because the local list ends with this coroutine.
  popup->AddOnClickConfirmAction([self, toSubtract] {
    if (self) (void)self->UnlockPotential(toSubtract);
  });
}

// The unlock holds the small loading overlay from the request to its end: a second press of the closing
// confirmation or a change of character meanwhile can neither send it twice nor renew another model.
engine::Task<void> CP_MindControl::UnlockPotential(std::vector<QvRequirementItemData> requirementItemData) {
  auto* manager = CP_CharacterPortfolioManager::instance.Get();
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!manager || !manager->curCharData || !client) co_return;
  LoadingLayer* loading = Loading();
  if (loading && loading->isShowing()) co_return;
  if (loading) loading->ShowLitteLoading();
  const bool done = co_await client->PotentialDataUpdate(manager->curCharData->staticID(), curSelect, true);
  // Materials are subtracted locally only after the backend has reported success. On failure the
  // menu and the amounts stay as they were, and only the overlay is taken down.
  if (done) {
    if (mindMenu) mindMenu->Renew(nullptr);
    OnLevelUpResponse(requirementItemData);
  }
  if (loading) loading->Dismiss();
}

// Brings the client's own amounts and views into line with an unlock the backend has already
// accepted. The subtraction comes first, so the menu rebuilt at the end counts what is left.
void CP_MindControl::OnLevelUpResponse(const std::vector<QvRequirementItemData>& qvRequirementItemDatas) {
  for (const auto& line : qvRequirementItemDatas) {
    if (line.itemType == PC::ItemType::Item) {
      PlayerUtils::UpdatePlayerInventortData(line.itemId, line.itemReqVal, PC::ModifyType::Subtract, 0);
    } else if (line.itemType == PC::ItemType::Currency) {
      PlayerUtils::UpdatePlayerCurrencyData(line.itemId, line.itemReqVal, PC::ModifyType::Subtract, 0);
    }
  }
  DebugUtils::Log("Character Potential Level UP success", {}, DebugUtils::LogLevel::Info);
  auto* manager = CP_CharacterPortfolioManager::instance.Get();
  if (!manager || !manager->curCharData) return;
  // The order matters: the character's potential bonuses are recomputed, then the pages are
  // redrawn, and at the end the slot is selected again to refill the menu from its renewed cell.
  manager->curCharData->RenewPotentialAddition();
  manager->RenewPages();
  if (manager->upgradePopup) manager->upgradePopup->GetNode()->SetActive(false);
  OnMindCellBtnClick(curSelect);
}

engine::Task<void> CP_MindControl::SwitchPotentialEnable(bool val) {
  auto* manager = CP_CharacterPortfolioManager::instance.Get();
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!manager || !manager->curCharData || !client) co_return;
  // The copied pointer keeps this character alive across the waits below, and all requests go to
  // the same character even if the manager moves on to another one.
  const auto model = manager->curCharData;
  const std::string characterId = model->staticID();
  if (val) {
    // Every other enabled slot of the type goes off first, one request after another.
    auto type = slotTypeDict.find(curSelect);
    if (type != slotTypeDict.end()) {
      // The list is copied because the loop suspends at each request, and a new setup of the tree
      // during a wait would clear the dictionary it comes from.
      const std::vector<int> slots = potentialSkillTypeSlotsDict[type->second];
      for (int slot : slots) {
        // The record is fetched again for each slot, so the check sees the data as it stands after
        // the previous request rather than a snapshot from before the loop.
        const auto record = model->playerCharData ? model->ClassPotentialData() : nullptr;
        if (record && StateOf(*record, slot) == MindAbilityState::Enable) {
          (void)co_await client->PotentialDataUpdate(characterId, slot, false);
        }
      }
    }
  }
  const bool done = co_await client->PotentialDataUpdate(characterId, curSelect, val);
  if (!done) co_return;
  model->RenewPotentialAddition();
  manager->RenewPages();
  OnMindCellBtnClick(curSelect);
}

// ---- Page ---------------------------------------------------------------------------------------------------

void CP_MindPage::CharPortfolioPageSetup(CP_CharacterPortfolioManager* manager) {
  CP_CharPortfolioPage::CharPortfolioPageSetup(manager);
  if (!manager || !manager->curCharData || !mindCtrl) return;
  const auto& model = manager->curCharData;
  const auto record = model->playerCharData ? model->ClassPotentialData() : nullptr;
  // An owned character gets its real states and wired buttons, and mindUI stays hidden until
  // OnPageToggle shows it.
  if (record) {
    mindCtrl->MindControlSetup(*record, model->staticData);
    MindUISetup();
    if (mindUI) mindUI->SetActive(false);
  } else {
    // A character not owned carries no potential record: every cell is locked.
    mindCtrl->MindControlSetup(CP_MindControl::ClassPotential{}, model->staticData);
    DebugUtils::Log("<Color=red>Wrong</Color> ClassPotentialData is Null", {}, DebugUtils::LogLevel::Info);
  }
}

void CP_MindPage::MindUISetup() {
  if (mind_unlockBtn) {
    SetClick(*mind_unlockBtn, this, [this] {
      if (auto* sound = Sound()) sound->PlayDefaultFancyClick();
      if (mindCtrl) (void)mindCtrl->ShowLevelUpPopup();
    });
  }
  // The flag is the state to switch to, not the present one. Switch reports nothing back to the
  // button; the new look arrives through the renewal that follows a successful request.
  const auto wireSwitch = [this](engine::ui::Button* button, bool on) {
    if (!button) return;
    SetClick(*button, this, [this, on] {
      if (auto* sound = Sound()) sound->PlayDefaultClick();
      (void)Switch(mindCtrl, on);
    });
  };
  // These look swapped but aren't: mind_activeBtn is shown while the skill is enabled, so pressing
  // it switches the skill off, and mind_deactiveBtn switches it on.
  wireSwitch(mind_activeBtn.Get(), false);
  wireSwitch(mind_deactiveBtn.Get(), true);
}

// Static, with the control passed as a reference of its own, so the coroutine doesn't depend on
// the page. After the wait it touches only the overlay.
engine::Task<void> CP_MindPage::Switch(engine::Ref<CP_MindControl> control, bool on) {
  if (!control) co_return;
  LoadingLayer* loading = Loading();
  if (loading) loading->ShowLitteLoading();
  co_await control->SwitchPotentialEnable(on);
  if (loading) loading->Dismiss();
}

// Refreshes only the cells. The dictionaries built by CharPortfolioPageSetup are kept, so a change
// of character needs the full setup instead.
void CP_MindPage::RenewPage() {
  if (!portfolioManager || !portfolioManager->curCharData || !mindCtrl) return;
  const auto& model = portfolioManager->curCharData;
  const auto record = model->playerCharData ? model->ClassPotentialData() : nullptr;
  if (record) {
    mindCtrl->RenewMindControl(record.get());
  } else {
    DebugUtils::Log("<Color=red>Error</Color> ClassPotentialData is Null", {}, DebugUtils::LogLevel::Info);
  }
}

void CP_MindPage::OnPageToggle(bool on) {
  // Only the change from off to on is handled here; turning off goes through FadeOutPage, which
  // resets isOn. Repeated calls while the page is open therefore neither restart the animation nor
  // move the selection back to the first cell.
  if (!on || isOn) return;
  isOn = true;
  if (portfolioManager) portfolioManager->EnableCharacter(false);
  if (pageAnimator) pageAnimator->SetTrigger("FadeIn");
  if (mindUI) mindUI->SetActive(true);
  // Opens with the first cell selected as if it had been pressed, which fills the menu and the
  // action area and also plays the click sound.
  if (mindCtrl) mindCtrl->SetStartCell(0);
}

void CP_MindPage::FadeOutPage() {
  if (portfolioManager) portfolioManager->EnableCharacter(true);
  if (pageAnimator) pageAnimator->SetTrigger("FadeOut");
  if (mindUI) mindUI->SetActive(false);
  // The node is switched off in a deferred call, by which time it may be gone, so the callback
  // holds a checked reference instead of the page itself.
  engine::Ref<engine::Node> node(GetNode());
  engine::Tweens::DelayedCall(
      this, 0,
      [node] {
        if (node) node->SetActive(false);
      },
      true);
  isOn = false;
}

// Called by CP_MindMenu::Renew with the selected cell's state and the result of the material
// check. All four parts are hidden first and one is shown again, so no button of the previous
// state remains.
void CP_MindPage::RenewMindUI(MindAbilityState cellState, bool meetReq) {
  for (engine::Node* part :
       {mind_activeBtn ? mind_activeBtn->GetNode() : nullptr, mind_deactiveBtn ? mind_deactiveBtn->GetNode() : nullptr,
        mind_Unlock.Get(), mind_DisableImg ? mind_DisableImg->GetNode() : nullptr}) {
    if (part) part->SetActive(false);
  }
  if (portfolioManager && portfolioManager->bottomRightFunction)
    portfolioManager->bottomRightFunction->EnableLock(meetReq);
  switch (cellState) {
    case MindAbilityState::Lock_old:
      if (mind_DisableImg) mind_DisableImg->GetNode()->SetActive(true);
      break;
    case MindAbilityState::Enable:
      if (mind_activeBtn) mind_activeBtn->GetNode()->SetActive(true);
      break;
    case MindAbilityState::Disable:
      if (mind_deactiveBtn) mind_deactiveBtn->GetNode()->SetActive(true);
      break;
    case MindAbilityState::Lock: {
      if (mind_Unlock) mind_Unlock->SetActive(true);
      // With materials lacking the unlock area stays visible, but its button can't be pressed. The
      // message, both secondary terms and the button sprite follow the same flag, so they always
      // agree.
      if (mind_unlockBtn) mind_unlockBtn->interactable = meetReq;
      if (i2LocUnlockMsg) {
        i2LocUnlockMsg->SetTerm(meetReq ? "CharacterPortfo/Mind_MaterialAndResourcesComplete_Text"
                                        : "CharacterPortfo/Mind_RequirementNotComplete_Text");
        i2LocUnlockMsg->SetSecondaryTerm(meetReq ? tInfoEnough : tInfoNotEnough);
      }
      if (i2LocUnlockBtn) {
        i2LocUnlockBtn->SetTerm("CharacterPortfo/Mind_UnlockSkill_Text");
        i2LocUnlockBtn->SetSecondaryTerm(meetReq ? tBtnEnough : tBtnNotEnough);
      }
      if (imgUnlockBtn) imgUnlockBtn->sprite = meetReq ? sUnlockAvailable : sUnlockUnavailable;
      break;
    }
  }
}

DEFINE_DESCRIPTION(CP_MindCell)
DEFINE_DESCRIPTION(CP_MindRequireItemSlot)
DEFINE_DESCRIPTION(CP_MindMenu)
DEFINE_DESCRIPTION(CP_MindControl)
DEFINE_DESCRIPTION(CP_MindPage)
