/*
 * Drives two panels that share no state. The compare panel keeps two holders, curMythos for the
 * worn mythos and changeMythos for the chosen one, and a stat table for each plus their
 * difference; MythosDetailSetUp fills the worn side, OnSelectMythos the other, and both end in
 * RenewDesc, which redraws the texts, the stats and the button. ChangeEquipMythos then sends the
 * choice to the backend and updates the local records on success. The cost panel is rebuilt by
 * Init from the target's record and the config's cost table, and its other methods open and close
 * it and the leveling popup.
 */
#include "screens/equipment/mythos/MythosSubPanels.h"

#include "backend/PlayfabManager.h"
#include "core/character/CharacterData.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/MythosUtils.h"
#include "rules/general/GameState.h"
#include "screens/inventory/InventoryScrollView.h"
#include "screens/items/RewardItemController.h"
#include "screens/team/widgets/StatLines.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

// Wait before RenewDesc rebuilds the layout around the skill text.
constexpr float kLayoutDelaySeconds = 0.1f;
// These two colours serve the worn side; the chosen side switches its stars on and off instead.
const engine::Color kStarLit{1, 1, 1, 1};
const engine::Color kStarUnlit{0.5f, 0.5f, 0.5f, 1};

void SetText(const engine::Ref<engine::ui::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

const std::string kNoData = "No Data";

// Gives the player's own shared record, not a copy, so OnSelectMythos can compare it by pointer.
// An empty or unknown id gives null.
MythosPtr OwnedMythos(const std::string& instanceId) {
  if (instanceId.empty()) return nullptr;
  const auto* found = GameState::CurrentPlayer().Mythoses().Find(instanceId);
  return found ? *found : nullptr;
}

}  // namespace

// ---- The compare sub page ---------------------------------------------------------------------------------------

MD_CompareDetailPanel::StatsDict MD_CompareDetailPanel::BonusesOf(const CharacterMythos& mythos) {
  // These are the same six keys that ZeroAll writes, so each row of the change table finds its
  // value in both stat tables.
  return {
      {CharacterStatesType::HP, mythos.mythosHp},           {CharacterStatesType::Attack, mythos.mythosAtk},
      {CharacterStatesType::Defend, mythos.mythosDef},      {CharacterStatesType::Speed, mythos.mythosSpd},
      {CharacterStatesType::CritDmg, mythos.mythosCritDmg}, {CharacterStatesType::CritChance, mythos.mythosCritRate}};
}

// Leaves six rows of zero rather than an empty table. RenewDesc walks the rows already in
// changeStatsDict, so without them it would work out no differences.
void MD_CompareDetailPanel::ZeroAll(StatsDict& dict) {
  dict.clear();
  for (CharacterStatesType type :
       {CharacterStatesType::Attack, CharacterStatesType::Defend, CharacterStatesType::HP, CharacterStatesType::Speed,
        CharacterStatesType::CritDmg, CharacterStatesType::CritChance}) {
    dict[type] = 0;
  }
}

void MD_CompareDetailPanel::ShowSide(const engine::Ref<engine::ui::Label>& name,
                                     const engine::Ref<engine::ui::Label>& level,
                                     const std::vector<engine::Ref<engine::ui::Graphic>>& stars,
                                     const CharacterMythos* mythos, engine::Color lit, engine::Color unlit) {
  // A missing holder and a holder without a record are treated alike: "No Data", LV0 and no star
  // lit.
  const bool has = mythos && mythos->mythosData;
  SetText(name, has ? LocalizationUtils::GetMythosName(mythos->mythosData->mythosId) : kNoData);
  SetText(level, "LV" + std::to_string(has ? mythos->mythosData->level() : 0));
  const int lit_count = has ? mythos->mythosData->breakthroughLv : 0;
  for (size_t i = 0; i < stars.size(); ++i) {
    // Stars light from the first: a breakthroughLv of 2 lights indexes 0 and 1 and gives the rest
    // the unlit colour.
    if (auto* star = stars[i].Get()) star->color = static_cast<int>(i) < lit_count ? lit : unlit;
  }
}

// Opens the panel for a worn mythos, which may be null. The tables are zeroed first, so with
// nothing worn the chosen mythos's full bonuses count as the change.
void MD_CompareDetailPanel::MythosDetailSetUp(MythosHolder worn) {
  ZeroAll(oriStatsDict);
  ZeroAll(newStatsDict);
  ZeroAll(changeStatsDict);
  changeMythos = std::make_shared<CharacterMythos>();
  curMythos = std::move(worn);
  const bool has = curMythos && curMythos->mythosData;
  ShowSide(mythosNameText_A, lvText_A, mythosBreakThrough_A, curMythos.get(), kStarLit, kStarUnlit);
  if (has) oriStatsDict = BonusesOf(*curMythos);
  RenewDesc();
  // A null selection puts the chosen side into its empty state and runs RenewDesc again, so a
  // choice from an earlier opening does not linger.
  OnSelectMythos(nullptr);
  GetNode()->SetActive(true);
  if (changeButton) {
    SetClick(*changeButton, this, [this] { (void)ChangeEquipMythos(); });
  }
}

// Works as a toggle. A new record fills the chosen side; null, the record already chosen or the
// worn one clears it.
void MD_CompareDetailPanel::OnSelectMythos(const MythosPtr& record) {
  // Records are compared by pointer, not by instance id, so callers must pass the player's own
  // record, as OnHoldMythosClick does.
  const bool isChange = record && changeMythos && changeMythos->mythosData == record;
  const bool isWorn = record && curMythos && curMythos->mythosData == record;
  if (record && !isChange && !isWorn) {
    if (!changeMythos) changeMythos = std::make_shared<CharacterMythos>();
    // This only fills a local holder for the comparison; the request to wear the mythos goes out
    // in ChangeEquipMythos.
    changeMythos->EquipMythos(record);
    SetText(mythosNameText_B, LocalizationUtils::GetMythosName(record->mythosId));
    SetText(lvText_B, "LV" + std::to_string(record->level()));
    for (size_t i = 0; i < mythosBreakThrough_B.size(); ++i) {
      if (auto* star = mythosBreakThrough_B[i].Get()) star->SetEnabled(static_cast<int>(i) < record->breakthroughLv);
    }
    newStatsDict = BonusesOf(*changeMythos);
  } else {
    SetText(mythosNameText_B, kNoData);
    SetText(lvText_B, "LV0");
    for (const auto& star : mythosBreakThrough_B) {
      if (star) star->SetEnabled(false);
    }
    // newStatsDict keeps its old rows here. That does no harm, because RenewDesc reads them only
    // while a mythos is chosen.
    if (changeMythos) changeMythos->RemoveMythos();
    changeMythos = nullptr;
  }
  RenewDesc();
}

// Redraws the shared part for three cases: a chosen mythos, only a worn one, or neither. The
// chosen one wins, and the button can be pressed only in that case.
void MD_CompareDetailPanel::RenewDesc() {
  const bool hasChange = changeMythos && changeMythos->mythosData;
  const bool hasWorn = curMythos && curMythos->mythosData;
  if (changeButton) changeButton->SetInteractable(hasChange);
  if (hasChange) {
    // The change is chosen minus worn: attack 130 against 100 gives 30, and speed 8 against 12
    // gives -4.
    for (auto& [type, value] : changeStatsDict) value = newStatsDict[type] - oriStatsDict[type];
    SetText(skillDescriptionTMP, MythosUtils::GetMythosSkillDesc(*changeMythos->mythosData, 0, "FFA500"));
    SetText(mythosDescDescTMP, LocalizationUtils::GetMythosDesc(changeMythos->mythosData->mythosId));
    if (mythosStates) mythosStates->RenewStateInfo(newStatsDict);
  } else if (hasWorn) {
    ZeroAll(changeStatsDict);
    SetText(skillDescriptionTMP, MythosUtils::GetMythosSkillDesc(*curMythos->mythosData, 0, "FFA500"));
    SetText(mythosDescDescTMP, LocalizationUtils::GetMythosDesc(curMythos->mythosData->mythosId));
    if (mythosStates) mythosStates->RenewStateInfo(oriStatsDict);
  } else {
    ZeroAll(changeStatsDict);
    ZeroAll(newStatsDict);
    SetText(skillDescriptionTMP, kNoData);
    SetText(mythosDescDescTMP, kNoData);
    if (mythosStates) mythosStates->RenewStateInfo(oriStatsDict);
  }
  if (mythosStates) mythosStates->ShowStatsChange(changeStatsDict);
  // The rebuild waits until the new text is in place, then covers the label's parent so that its
  // neighbours move with it, or the label itself if it has no parent.
  engine::Scheduler::Main().Delay(
      this, kLayoutDelaySeconds,
      [this] {
        if (!skillDescriptionTMP) return;
        engine::Node* around = skillDescriptionTMP->GetNode()->Parent();
        if (auto* rect = engine::ui::RectOf(around ? around : skillDescriptionTMP->GetNode())) {
          engine::ui::UiSystem::Main().RebuildNow(rect);
        }
      },
      true);
}

// The item type is checked before the lookup because the cell's data can describe something other
// than a mythos. An id the player does not own leaves the comparison as it is.
void MD_CompareDetailPanel::OnHoldMythosClick(InventoryScrollViewCell* cell) {
  const InventoryScrollViewItemData* data = cell ? cell->itemData : nullptr;
  if (!data || data->sortedGearMythosData.itemType != PC::ItemType::Mythos) {
    engine::Log::Error("the held cell is not a mythos");
    return;
  }
  if (auto record = OwnedMythos(data->sortedGearMythosData.instanceId)) OnSelectMythos(record);
}

engine::Task<void> MD_CompareDetailPanel::ChangeEquipMythos() {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!changeMythos || !changeMythos->mythosData || !client) co_return;
  auto* host = mythosDetailView.Get();
  if (!host || !host->m_CurCharacter) co_return;
  // The character id and the chosen record are taken before the await, since the selection or the
  // host's character may change while the request runs.
  const std::string charId = host->m_CurCharacter->staticID();
  auto chosen = changeMythos->mythosData;
  engine::Ref<MD_CompareDetailPanel> self(this);
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  const bool ok = co_await client->EquipMythos(charId, chosen->instanceId);
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  if (!ok || !self) co_return;
  // The old record gives up its wearer before the new one takes it, so the two do not both name
  // this character.
  if (curMythos && curMythos->mythosData) curMythos->mythosData->equipmentBy.clear();
  chosen->equipmentBy = charId;
  if (!curMythos) curMythos = std::make_shared<CharacterMythos>();
  // This changes the holder that was passed to MythosDetailSetUp, so others sharing that pointer
  // see the new mythos too.
  curMythos->EquipMythos(chosen);
  if (auto* view = self->mythosDetailView.Get()) view->BackDetailPanel();
}

void MD_CompareDetailPanel::OnEquipAPIFail() {
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  if (auto* view = mythosDetailView.Get()) view->BackDetailPanel();
}

// Drops the page's share of both holders and empties the tables without zero rows, so
// MythosDetailSetUp must run before the next comparison.
void MD_CompareDetailPanel::Dismiss() {
  curMythos = nullptr;
  changeMythos = nullptr;
  oriStatsDict.clear();
  newStatsDict.clear();
  changeStatsDict.clear();
  MD_SubPage::Dismiss();
}

// ---- The level-limit cost panel ---------------------------------------------------------------------------------

engine::ui::BlurredBackdrop* MD_BreakthroughCostPanel::SnapshotOf(engine::Node* panel) {
  // A null panel gives null, and both callers test the result before using it.
  return panel ? panel->GetComponentInChildren<engine::ui::BlurredBackdrop>(true) : nullptr;
}

// Rebuilds the panel for one mythos: old cells go, cost cells are cloned, then the stars are
// coloured and the border is placed. Without a record it stops after removing the old cells.
void MD_BreakthroughCostPanel::Init(MythosHolder targetMythos) {
  m_TargetMythos = std::move(targetMythos);
  if (BreakthroughCostPanel) BreakthroughCostPanel->SetActive(true);
  if (m_CloseBtn) {
    SetClick(*m_CloseBtn, this, [this] { OnClickCloseBtn(); });
  }
  if (engine::Node* parent = m_ItemCellParent.Get()) {
    // The nodes are gathered first so that the child list does not change while it is being
    // walked. The template cell is spared because the new cells are cloned from it.
    std::vector<engine::Node*> old;
    for (const auto& child : parent->Children()) {
      if (child.get() != m_ItemCell.Get()) old.push_back(child.get());
    }
    for (auto* node : old) node->DestroyNow();
  }
  if (!m_TargetMythos || !m_TargetMythos->mythosData) return;
  const auto& record = *m_TargetMythos->mythosData;
  const auto config = GameState::CurrentPool().StaticMythosConfig();
  const auto* mythosTable = GameState::CurrentPool().StaticMythoses().Find(record.mythosId);
  // The cost of the next raise sits one row past the current level: breakthroughLv 0 reads row 1.
  // When that row lies beyond the table, no cost cells are made.
  const size_t row = static_cast<size_t>(record.breakthroughLv) + 1;
  if (config && mythosTable && *mythosTable && row < config->lvLimitBreakCost.size() && m_ItemCell &&
      m_ItemCellParent) {
    const auto& cost = config->lvLimitBreakCost[row];
    const auto colourItems = MythosUtils::GetMythosBreakThroughItemId((*mythosTable)->color);
    // The coins must stay first, because the loop below treats index 0 as the currency.
    std::vector<std::pair<std::string, int32_t>> lines{{PC::CurrencyId_CoinGold, cost.coinCost}};
    const int32_t grades[] = {cost.levelOneCost, cost.levelTwoCost, cost.levelThreeCost};
    // Materials and amounts are paired by position, three at most. Amounts of 10, 0 and 2 give
    // cells for the coins, the first material and the third.
    for (size_t grade = 0; grade < colourItems.size() && grade < 3; ++grade) {
      lines.emplace_back(colourItems[grade], grades[grade]);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto& [itemId, amount] = lines[i];
      // The coins always have their cell; a colour material only when the raise takes some.
      if (i > 0 && amount <= 0) continue;
      engine::Node* copy = engine::Clone(m_ItemCell.Get(), m_ItemCellParent.Get()).get();
      copy->SetActive(true);
      if (auto* widget = copy->GetComponent<RewardItemController>()) {
        // The coin is a currency: as an item it would have no picture.
        const PC::ItemType type = i == 0 ? PC::ItemType::Currency : PC::ItemType::Item;
        widget->InitRewardItem(false, itemId, type, amount, PC::Rarity::C);
      }
    }
    if (auto* rect = engine::ui::RectOf(m_ItemCellParent.Get())) engine::ui::UiSystem::Main().RebuildNow(rect);
  }
  for (size_t i = 0; i < m_AllStars.size(); ++i) {
    engine::Node* star = m_AllStars[i].Get();
    if (!star) continue;
    if (auto* image = star->GetComponent<engine::ui::Graphic>()) {
      image->color = static_cast<int>(i) < record.breakthroughLv ? m_ActiveStarColor : m_DeactiveStarColor;
    }
  }
  // The stars stand where their row lays them out, which a panel shown this frame has not done yet.
  if (auto* rect = engine::ui::RectOf(BreakthroughCostPanel ? BreakthroughCostPanel.Get() : GetNode())) {
    engine::ui::UiSystem::Main().RebuildNow(rect);
  }
  // The border marks the star the next raise would light: at breakthroughLv 2 that is index 2, the
  // third star. Once the level reaches the number of stars, the border stays where it was.
  const size_t border = static_cast<size_t>(std::max(0, record.breakthroughLv));
  if (m_StarBorder && border < m_AllStars.size() && m_AllStars[border]) {
    m_StarBorder->SetWorldPosition(m_AllStars[border]->WorldPosition());
  }
}

void MD_BreakthroughCostPanel::OnClickCloseBtn() {
  effectScript = SnapshotOf(BreakthroughCostEffectPanel.Get());
  // The backdrop is switched off before its panel is hidden.
  if (auto* snapshot = effectScript.Get()) snapshot->SetEnabled(false);
  if (BreakthroughCostPanel) BreakthroughCostPanel->SetActive(false);
}

void MD_BreakthroughCostPanel::OnLevelUpButton() {
  if (levelingPopUpPanel) levelingPopUpPanel->SetActive(true);
  // Records that the popup was opened from here; CloseLevelPopUpPanel does nothing to the popup
  // without this flag.
  levelPopUpCalled = true;
}

void MD_BreakthroughCostPanel::CloseLevelPopUpPanel() {
  effectScript = SnapshotOf(levelingPopUpEffectPanel.Get());
  // A repeated close stops here, after effectScript has been pointed at the popup's backdrop.
  if (!levelPopUpCalled) return;
  if (auto* snapshot = effectScript.Get()) snapshot->SetEnabled(false);
  if (levelingPopUpPanel) levelingPopUpPanel->SetActive(false);
  levelPopUpCalled = false;
}

DEFINE_DESCRIPTION(MD_CompareDetailPanel)
DEFINE_DESCRIPTION(MD_BreakthroughCostPanel)
