/*
 * Runs the Skill page: it fills the skill cells, keeps one skill selected, and sends level-ups and
 * extra-level purchases to the services. RenewPage lays out the cells, sums the points in use and
 * picks the first visible cell; OnSkillButtonClick then gathers that skill's data and passes it to
 * the info panel, the level panel, the respec panel and the level-up button. These parts read
 * curSkillID and the point totals from the page, so both must be current before they are
 * refreshed. A purchase follows one path: cost popup, confirm, request, then RenewKeepingSelection
 * to redraw from the renewed model.
 */
#include "screens/character/CP_SkillPage.h"

#include <algorithm>

#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "core/character/CharacterData.h"
#include "core/constants/RewardItem.h"
#include "platform/animation/Animator.h"
#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/GeneralUtils.h"
#include "rules/player/PlayerUtils.h"
#include "screens/ScreenArt.h"
#include "screens/character/CP_LevelUpPopup.h"
#include "screens/character/CP_Respec.h"
#include "screens/character/CP_SkillInfoPanel.h"
#include "screens/character/PortfolioWidgets.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using ViewSkillType = BattleViewEnum::SkillType;

namespace {

// The sample: a shipped rage skill just raised to level 3, with its own words and numbers.
VIEW_SAMPLE(SkillLevelUp_PopupView, ViewIdentifier::SkillLevelUp_PopupView, [] {
  SkillLevelUp_PopupView::SkillLevelUp_PopupView_Data data;
  const std::string skillId = "char_047_Rage";
  data.level = 3;
  data.skillName = engine::Localization::Main().Translate("CharacterSKill/" + skillId + "_Name");
  data.skillDesc = engine::Localization::Main().Translate("CharacterSKill/" + skillId + "_Desc");
  // Without the static record the value table stays empty, and the popup then shows 0.1 for each
  // number.
  if (const auto found = GameState::CurrentPool().StaticCharacters().find("Char_47");
      found != GameState::CurrentPool().StaticCharacters().end() && found->second) {
    for (const auto& skill : found->second->skill) {
      if (skill.skillId != skillId) continue;
      for (const auto& entry : skill.lvUpRequirement) data.lvValDict[entry.toLv] = entry.skillVals;
    }
  }
  return ViewData(data);
})

constexpr const char* DisplayOrder[] = {"BasicAttack", "Rage",     "SoulSkill", "CorePassive",
                                        "Passive1",    "Passive2", "Passive3",  "Passive4"};

// Two views of one skill: the battle kind selects a cell's look and label, and the view kind
// decides which tab the cell belongs to.
struct SlotKinds {
  PC::SkillType battleSkillType;
  ViewSkillType skillType;
};

// Reads the slot from what follows the last underscore, so "char_047_Rage" gives "Rage"; an id
// without an underscore is compared whole. An unknown slot gets the basic attack's look and the
// view kind None, which the skills tab shows because it hides passives alone.
SlotKinds KindsOf(const std::string& skillId) {
  const size_t underscore = skillId.rfind('_');
  const std::string slot = underscore == std::string::npos ? skillId : skillId.substr(underscore + 1);
  if (slot == "BasicAttack") return {PC::SkillType::BasicAttack, ViewSkillType::BasicAttack};
  if (slot == "Rage") return {PC::SkillType::Rage, ViewSkillType::Rage};
  if (slot == "SoulSkill") return {PC::SkillType::SoulSkill, ViewSkillType::SoulSkill};
  if (slot == "CorePassive") return {PC::SkillType::CorePassive, ViewSkillType::Passive};
  if (slot == "Passive1") return {PC::SkillType::Passive1, ViewSkillType::Passive};
  if (slot == "Passive2") return {PC::SkillType::Passive2, ViewSkillType::Passive};
  if (slot == "Passive3") return {PC::SkillType::Passive3, ViewSkillType::Passive};
  if (slot == "Passive4") return {PC::SkillType::Passive4, ViewSkillType::Passive};
  if (slot == "Passive5") return {PC::SkillType::Passive5, ViewSkillType::Passive};
  return {PC::SkillType::BasicAttack, ViewSkillType::None};
}

// Writes held and needed amounts side by side, white when the player has enough and red when not.
std::string Held(const std::string& itemId, PC::ItemType type, int required) {
  const bool held = GeneralUtils::HasEnoughItem(itemId, type, static_cast<float>(required));
  return std::string("<color=") + (held ? "white" : "red") + ">" +
         GeneralUtils::GetStringRepresentation(static_cast<float>(GeneralUtils::GetPlayerOwnItemAmount(itemId, type))) +
         "/" + GeneralUtils::GetStringRepresentation(static_cast<float>(required)) + "</color>";
}

void ShortMessage(const std::string& term) {
  (void)ViewController::ShowPopupView(
      ViewIdentifier::GeneralShortMessage_PopupView,
      GeneralShortMessage_PopupView::GeneralShortMessage_PopupView_Data{LocalizationUtils::GetLocaleByTerm(term)});
}

void RebuildNow(engine::Node* node) {
  if (!node) return;
  if (auto* rect = node->GetComponent<engine::ui::RectTransform>()) engine::ui::UiSystem::Main().RebuildNow(rect);
}

}  // namespace

std::string FillSkillDescription(const std::string& desc, const std::string& colour, const std::vector<float>* values) {
  const size_t placeholders = static_cast<size_t>(std::count(desc.begin(), desc.end(), '{'));
  // Wraps each placeholder in a colour tag, falling back to FFB266 when no colour is given. The
  // opening braces go first; the inserted tags contain no braces, so the second replacement
  // touches nothing but the placeholders' own ends.
  std::string format = desc;
  format = engine::ReplaceAll(format, "{", "<color=#" + (colour.empty() ? std::string("FFB266") : colour) + ">{");
  format = engine::ReplaceAll(format, "}", "}</color>");
  std::vector<engine::FormatArg> args;
  // The values are used only when there is exactly one per opening brace. A text with two
  // placeholders and three values shows 0.1 in both.
  if (values && values->size() == placeholders) {
    for (float value : *values) args.emplace_back(value);
  } else {
    for (size_t i = 0; i < placeholders; ++i) args.emplace_back(0.1f);
  }
  try {
    return engine::KeepPercentSignsWithTheirNumbers(engine::FormatWith(format, args));
  } catch (const std::exception&) {
    // A text the formatter rejects is shown raw, so one bad description does not stop the page
    // from drawing.
    return desc;
  }
}

// ---- A cell
// ----------------------------------------------------------------------------------------------------------

void CP_SkillCellUpgrade::Init(PC::SkillType newBattleSkillType, ViewSkillType newSkillType, const std::string& id,
                               int lv, int maxLv, std::function<void(const std::string&)> onClickAction) {
  battleSkillType = newBattleSkillType;
  skillType = newSkillType;
  skillID = id;
  skillLevel = lv;
  maxSkillLevel = maxLv;
  onBtnClickAction = std::move(onClickAction);
  isSelected = false;
  UpdateSkillLvCells();
  ToggleSelection(false);
  if (!btn) return;
  // The action comes first because the page's handler sets the selection on all cells; this cell
  // then marks itself, which also covers a cell used without a handler.
  SetClick(*btn, this, UiSound::Click, [this] {
    if (onBtnClickAction) onBtnClickAction(skillID);
    ToggleSelection(true);
  });
}

void CP_SkillCellUpgrade::UpdateMaxSkillLv() {
  if (!skillLvCellParent) return;
  // Every pip but the first goes (at most 100 of them).
  for (int removed = 0; skillLvCellParent->Children().size() > 1 && removed < 100; ++removed) {
    // The removal must take effect at once, since the loop condition reads the number of children
    // again.
    skillLvCellParent->Children()[1]->DestroyNow();
    RebuildNow(skillLvCellParent.Get());
  }
  // A level above the table's maximum raises the maximum, so there is a pip for the level the
  // skill has.
  maxSkillLevel = std::max(skillLevel, maxSkillLevel);
  if (skillLvCellParent->Children().empty()) return;
  // The surviving first pip is the template: for a maximum of 5 it is cloned four times. A parent
  // with no pip at all has nothing to copy and stays empty.
  engine::Node* first = skillLvCellParent->Children().front().get();
  while (static_cast<int>(skillLvCellParent->Children().size()) < maxSkillLevel) {
    engine::Clone(first, skillLvCellParent.Get());
    RebuildNow(skillLvCellParent.Get());
  }
}

void CP_SkillCellUpgrade::UpdateSkillLvCells() {
  // The pips are brought to the right number first, because the stages below are worked out from
  // how many exist.
  UpdateMaxSkillLv();
  if (!skillLvCellParent) return;
  std::string white, gray, glow;
  for (const auto& entry : skillCellImages) {
    switch (entry.skillCellStage) {
      case SkillLvCellStage::white:
        white = entry.image;
        break;
      case SkillLvCellStage::gray:
        gray = entry.image;
        break;
      case SkillLvCellStage::glow:
        glow = entry.image;
        break;
    }
  }
  const auto stages = PipStages();
  size_t i = 0;
  for (const auto& pip : skillLvCellParent->Children()) {
    const SkillLvCellStage stage = i < stages.size() ? stages[i] : SkillLvCellStage::gray;
    if (auto* image = pip->GetComponent<engine::ui::Image>()) {
      image->sprite = stage == SkillLvCellStage::glow ? glow : stage == SkillLvCellStage::white ? white : gray;
    }
    ++i;
  }
}

// Levels already passed are white, the current one glows and those ahead are gray: level 3 with
// five pips gives white, white, glow, gray, gray.
std::vector<CP_SkillCellUpgrade::SkillLvCellStage> CP_SkillCellUpgrade::PipStages() const {
  std::vector<SkillLvCellStage> stages;
  const int count = skillLvCellParent ? static_cast<int>(skillLvCellParent->Children().size()) : 0;
  for (int i = 0; i < count; ++i) {
    stages.push_back(i + 1 == skillLevel  ? SkillLvCellStage::glow
                     : i + 1 < skillLevel ? SkillLvCellStage::white
                                          : SkillLvCellStage::gray);
  }
  return stages;
}

void CP_SkillCellUpgrade::ToggleSelection(bool isSelect) {
  isSelected = isSelect;
  if (selectedImage) selectedImage->GetNode()->SetActive(isSelect);
  if (unselectedImage) unselectedImage->GetNode()->SetActive(!isSelect);
  // Comes after isSelected is set, as the icon and the type label choose their colours by it.
  UpdateCellBySkillClass();
}

void CP_SkillCellUpgrade::UpdateCellBySkillClass() {
  const SkillClassAppearance* look = nullptr;
  // Where several entries match the skill's kind, the last one wins. With none, the pictures and
  // colours stay, but the type label and name are still written.
  for (const auto& entry : skillClassesAppearance) {
    if (entry.skillClass == battleSkillType) look = &entry;
  }
  const auto frame = [](engine::ui::Image* image, const std::string& sprite, engine::Color colour) {
    if (!image) return;
    image->sprite = sprite;
    image->color = colour;
    RebuildNow(image->GetNode());
  };
  if (look) {
    frame(selectedImage.Get(), look->SelectedImage, look->SelectedImageColor);
    frame(unselectedImage.Get(), look->UnselectedImage, look->UnselectedImageColor);
    if (skillIcon) {
      skillIcon->sprite = isSelected ? look->SelectedIcon : look->UnselectedIcon;
      skillIcon->color = isSelected ? look->SelectedIconColor : look->UnselectedIconColor;
      RebuildNow(skillIcon->GetNode());
    }
  }
  if (skillTypeText) {
    skillTypeText->SetText(LocalizationUtils::GetSkillType(battleSkillType));
    if (look) skillTypeText->color = isSelected ? look->SkillTypeTextColor : look->UnselectedSkillTypeTextColor;
    RebuildNow(skillTypeText->GetNode());
  }
  if (skillName) {
    // Straight from the terms, past the patched texts.
    std::string name = engine::Localization::Main().Find("CharacterSKill/" + skillID + "_Name").value_or("");
    // A missing translation shows the skill's id, so the cell can still be told apart.
    if (name.empty()) name = "No Data :" + skillID;
    skillName->SetText(name);
  }
}

// ---- The chevron
// -------------------------------------------------------------------------------------------------------

engine::Vector2 CP_SkillButtonLayout::Place(int index, int count) const {
  // Places the cells along a V: each step away from the middle moves a cell by cellOffset.x
  // sideways and by cellOffset.y up or down. With five cells, index 2 sits at startPos, 1 and 3
  // are one step out, and 0 and 4 are two.
  const int h = count / 2;
  const bool odd = count % 2 == 1;
  // An even count has no middle cell, so the rows shift by half a step to stay centred. With four
  // cells and a vertical step of 100, they lie at -150, -50, 50 and 150 from startPos.y.
  const float b = odd ? 0 : cellOffset.y / 2;
  if (odd && index == h) return startPos;
  // Pair k holds (higher, lower): (h + k, h - k) for an odd count, (h + k - 1, h - k) for an even one.
  const int k = index >= h ? (odd ? index - h : index - h + 1) : h - index;
  const bool higher = index >= h;
  const float x = startPos.x + cellOffset.x * static_cast<float>(k);
  const float y = higher ? startPos.y - b + cellOffset.y * static_cast<float>(k)
                         : startPos.y + b - cellOffset.y * static_cast<float>(k);
  return {x, y};
}

engine::ui::LayoutSizes CP_SkillButtonLayout::GetLayoutSizes(float) {
  // The chevron fills the group's own rectangle; it asks nothing of its parent.
  return {{0, 0}, {0, 0}, {0, 0}};
}

void CP_SkillButtonLayout::Arrange(const std::vector<engine::ui::RectTransform*>& children, const engine::ui::UiRect&) {
  const int count = static_cast<int>(children.size());
  for (int i = 0; i < count; ++i) {
    // The shape depends on the number of children passed in, so adding or removing one moves the
    // others too.
    const engine::Vector2 at = Place(i, count);
    children[size_t(i)]->PlaceFromEdge(0, at.x, cellSize.x);
    children[size_t(i)]->PlaceFromEdge(1, at.y, cellSize.y);
  }
}

// ---- The page
// ------------------------------------------------------------------------------------------------------------

int CP_SkillPage::CurrentLevel(const std::string& skillId) const {
  // Returns 0 both without a character and for a skill the player's record lacks. The page's
  // display uses level 1 for the latter, so this is the value to test when a real record matters.
  if (!portfolioManager || !portfolioManager->curCharData) return 0;
  auto* record = portfolioManager->curCharData->GetSkill(skillId);
  return record ? record->lv : 0;
}

void CP_SkillPage::CharPortfolioPageSetup(CP_CharacterPortfolioManager* manager) {
  // The level panel draws itself through the page pointer stored here, so it is linked before the
  // base setup runs.
  if (levelAndUsage) levelAndUsage->Init(this);
  CP_CharPortfolioPage::CharPortfolioPageSetup(manager);
}

void CP_SkillPage::RenewPage() {
  // Cleared before the early return, so a page without a character reports no points and no
  // budget.
  totalSkillPoints = 0;
  maxSkillPoints = 0;
  std::vector<CP_SkillCellUpgrade*> cells;
  for (const auto& cell : skillBtns) cells.push_back(cell.Get());
  // Hides all the cells first; those that receive a skill are shown again below if they belong to
  // the open tab.
  for (auto* cell : cells) {
    if (cell) cell->GetNode()->SetActive(false);
  }
  if (!portfolioManager || !portfolioManager->curCharData) return;
  auto& character = *portfolioManager->curCharData;
  std::vector<std::string> remaining = character.GetSkillIDs();
  std::vector<std::string> display;
  for (const char* name : DisplayOrder) {
    // Takes the first remaining id that contains the slot's name and then removes it, so no id
    // fills two cells. The digit is part of the name, so "Passive1" does not match a CorePassive
    // id. A slot the character lacks is skipped without leaving a gap.
    auto found = std::find_if(remaining.begin(), remaining.end(),
                              [name](const std::string& id) { return id.find(name) != std::string::npos; });
    if (found == remaining.end()) continue;
    display.push_back(*found);
    remaining.erase(found);
  }
  std::vector<std::pair<CP_SkillCellUpgrade*, ViewSkillType>> filled;
  for (size_t i = 0; i < display.size() && i < cells.size() && cells[i]; ++i) {
    const std::string& id = display[i];
    const auto kinds = KindsOf(id);
    const auto* entry = character.GetStaticSkill(id);
    // The requirement table has one entry per level, so its length is the maximum level.
    const int maxLevel = entry ? static_cast<int>(entry->lvUpRequirement.size()) : 0;
    auto* record = character.GetSkill(id);
    // A skill the player's record lacks shows at level 1.
    const int level = record ? record->lv : 1;
    cells[i]->Init(kinds.battleSkillType, kinds.skillType, id, level, maxLevel,
                   [this](const std::string& picked) { OnSkillButtonClick(picked); });
    // Points are the levels above the first: level 1 adds 0 and level 4 adds 3. Skills on the
    // hidden tab count as well, because this runs before the cells are filtered.
    totalSkillPoints += std::clamp(level - 1, 0, maxLevel);
    RebuildNow(cells[i]->GetNode());
    filled.emplace_back(cells[i], kinds.skillType);
  }
  // The budget is the character's base plus the extra levels bought for it. It must be ready
  // before the first cell is picked below, since that pick already refreshes the level and respec
  // panels.
  maxSkillPointsBase = character.staticData->skillMaxLevelBase();
  maxSkillPoints = maxSkillPointsBase + character.playerCharData->skillExtraMaxLevel;
  bool first = true;
  for (auto& [cell, kind] : filled) {
    // IsShowSkills selects the tab: passives on one side, and on the other whatever is not a
    // passive.
    const bool shown = IsShowSkills ? kind != ViewSkillType::Passive : kind == ViewSkillType::Passive;
    cell->GetNode()->SetActive(shown);
    // The first cell of the open tab becomes the selection, whatever was selected before. Callers
    // that need to keep a selection go through RenewKeepingSelection.
    if (shown && first) {
      first = false;
      curSkillID = cell->skillID;
      // As if tapped, also while the page is still hidden.
      ViewServices::Main().Play(UiSound::Click);
      OnSkillButtonClick(cell->skillID);
      cell->ToggleSelection(true);
    }
  }
  // Picking a cell refreshes the level panel's text but not its bar, so the bar is redrawn here.
  if (levelAndUsage) levelAndUsage->UpdateLvUsageBar();
  if (respec) respec->Init(this);
}

void CP_SkillPage::OnSkillButtonClick(const std::string& skillID) {
  // Set before anything else, as the respec panel and the level-up button look up the skill by
  // this id.
  curSkillID = skillID;
  for (const auto& cell : skillBtns) {
    if (cell) cell->ToggleSelection(cell->skillID == skillID);
  }
  if (!portfolioManager || !portfolioManager->curCharData) return;
  auto& character = *portfolioManager->curCharData;
  // Starts from an empty record, so level values of the previous skill cannot remain in the table.
  curSkillData = SkillInfoPanelData{};
  curSkillData.characterId = character.staticID();
  curSkillData.skillId = skillID;
  curSkillData.skillName = LocalizationUtils::GetCharacterSkillName(skillID);
  curSkillData.skillDesc = LocalizationUtils::GetCharacterSkillDesc(skillID);
  auto* record = character.GetSkill(skillID);
  curSkillData.curskillLv = record ? record->lv : 1;
  // The level values come from the skill named by the character's number and the id's third part.
  std::string derived = skillID;
  if (skillID.find('_') != std::string::npos) {
    const auto parts = engine::Split(skillID, '_');
    char number[16];
    // The number is padded to three digits: character 47 with "char_047_Rage" gives
    // "char_047_Rage" again, while an id carrying another number is led back to this character's
    // own skill. An id without an underscore is used as it stands.
    std::snprintf(number, sizeof number, "%03d", character.characterNumID);
    derived = std::string("char_") + number + "_" + (parts.size() > 2 ? std::string(parts[2]) : std::string());
  }
  // Without a static entry the value table stays empty, and the descriptions show 0.1 for their
  // numbers.
  if (const auto* entry = character.GetStaticSkill(derived)) {
    for (const auto& level : entry->lvUpRequirement) curSkillData.lvValDict[level.toLv] = level.skillVals;
  }
  if (skillInfoPanel) skillInfoPanel->InitInfoV2(this, curSkillData);
  if (levelAndUsage) levelAndUsage->UpdateLVText(false);
  if (respec) respec->Init(this);
  SetupSkillLevelUpButton();
}

// While this page is active the respec panel takes the place of the affiliation node, and the
// bottom-right group lets pointer input through. OnDisable undoes all three, so a change to one
// needs its counterpart in the other.
void CP_SkillPage::OnEnable() {
  if (affiliation) affiliation->SetActive(false);
  if (respec) respec->GetNode()->SetActive(true);
  if (bottomRightCanvasGroup) bottomRightCanvasGroup->blocksPointer = false;
  // Takes the manager from the shared instance when there is one, and otherwise keeps the one
  // already set.
  if (CP_CharacterPortfolioManager::instance) portfolioManager = CP_CharacterPortfolioManager::instance.Get();
}

void CP_SkillPage::OnDisable() {
  if (affiliation) affiliation->SetActive(true);
  if (respec) respec->GetNode()->SetActive(false);
  if (bottomRightCanvasGroup) bottomRightCanvasGroup->blocksPointer = true;
}

void CP_SkillPage::OnPageToggle(bool on) {
  // Being switched off is not handled here; leaving goes through FadeOutPage. A repeated switch-on
  // is ignored, so the fade does not restart.
  if (!on || isOn) return;
  isOn = true;
  if (pageAnimator) pageAnimator->SetTrigger("FadeIn");
  SetupSkillLevelUpButton();
}

void CP_SkillPage::FadeOutPage() {
  if (pageAnimator) pageAnimator->SetTrigger("FadeOut");
  GetNode()->SetActive(false);
  // Cleared so that the next switch-on plays the fade again.
  isOn = false;
}

const std::vector<Ulmar::Korvex::StaticData::CharacterStaticData::RequiredEnchantment>* CP_SkillPage::CostList() const {
  if (!portfolioManager || !portfolioManager->curCharData) return nullptr;
  const auto* entry = portfolioManager->curCharData->GetStaticSkill(curSkillID);
  if (!entry) return nullptr;
  // The current level doubles as the index of the next level's entry: at level 3 of 5, position 3
  // is the fourth entry, the cost of reaching level 4. At level 5 the position equals the table's
  // length and the result is null.
  const size_t position = static_cast<size_t>(std::max(CurrentLevel(curSkillID), 0));
  return position < entry->lvUpRequirement.size() ? &entry->lvUpRequirement[position].enchantment : nullptr;
}

void CP_SkillPage::SetupSkillLevelUpButton() {
  if (!portfolioManager || !portfolioManager->curCharData || !skillLvUp) return;
  auto& character = *portfolioManager->curCharData;
  const auto* entry = character.GetStaticSkill(curSkillID);
  auto* record = character.GetSkill(curSkillID);
  if (!record) return;  // the button keeps its look and its click
  // A skill without a static entry counts as being at its maximum, since it has no cost to show.
  const bool isMax = !entry || record->lv >= static_cast<int>(entry->lvUpRequirement.size());
  skillLvUp->InitButton(
      character.staticID(), isMax, [this] { ShowSkillLvUpPopup(); }, [this] { ShowFailSkillLvUpPopup(); }, this);
}

bool CP_SkillPage::IsEnoughItemsForSkillLvUp() const {
  const auto* costs = CostList();
  // No cost list means nothing is lacking. That covers the maximum level too, so InitButton tests
  // for the maximum before it asks here.
  if (!costs) return true;
  for (const auto& line : *costs) {
    // Items and currencies are the two kinds tested; a line of another kind does not block the
    // level-up.
    if ((line.itemType == PC::ItemType::Item || line.itemType == PC::ItemType::Currency) &&
        !GeneralUtils::HasEnoughItem(line.itemId, line.itemType, static_cast<float>(line.value))) {
      return false;
    }
  }
  return true;
}

// The cost popup opens without open data (its confirm hidden), then takes its texts, its lines and, for a
// level-up, the confirm action that sends it.
engine::Task<void> CP_SkillPage::OpenCostPopup(std::string message, bool withConfirm) {
  std::vector<QvRequirementItemData> requirements;
  std::vector<ConfirmConsumePopupItemsConfig> configs;
  bool allEnough = true;
  if (const auto* costs = CostList()) {
    // Copied before the wait, because the cost list follows the selected skill. The popup and its
    // confirm thus share one fixed set of lines.
    for (const auto& line : *costs) requirements.emplace_back(line.itemId, line.value, line.itemType);
  }
  engine::Ref<CP_SkillPage> self(this);
  engine::Ref<View> opened = co_await ViewController::ShowPopupView(ViewIdentifier::ConfirmConsume_Popup_View);
  auto* popup = dynamic_cast<ConfirmConsume_Popup_View*>(opened.Get());
  // The page or the popup may be gone once the wait ends, so both are tested before use.
  if (!self || !popup) co_return;
  popup->SetUpContent(LocalizationUtils::GetLocaleByTerm("CharacterPortfo/SkillLVUp_Title_Warn_UpLV"),
                      LocalizationUtils::GetLocaleByTerm(message));
  // Settled over all the lines first: if any one falls short, each line shows its held and needed
  // amounts, not just the short one.
  for (const auto& line : requirements) {
    allEnough =
        allEnough && GeneralUtils::HasEnoughItem(line.itemId, line.itemType, static_cast<float>(line.itemReqVal));
  }
  for (const auto& line : requirements) {
    ConfirmConsumePopupItemsConfig config;
    config.itemId = line.itemId;
    config.itemType = line.itemType;
    config.rarity = GeneralUtils::GetRarity(line.itemId, line.itemType);
    config.amount = line.itemReqVal;
    if (!allEnough) config.amountString = Held(line.itemId, line.itemType, line.itemReqVal);
    configs.push_back(std::move(config));
  }
  popup->SetItems(configs);
  // The variant that tells what is lacking gets no confirm action, so it cannot send a level-up.
  if (withConfirm) {
    popup->AddOnClickConfirmAction([self, requirements] {
      if (self) self->LevelUpSkill(requirements);
    });
  }
}

void CP_SkillPage::ShowSkillLvUpPopup() {
  // The points in use are not held against the budget here: the services decide.
  (void)OpenCostPopup("CharacterPortfo/SkillLVUp_Desc_Warn_UpLV", true);
}

void CP_SkillPage::ShowFailSkillLvUpPopup() {
  (void)OpenCostPopup("CharacterPortfo/SkillLVUp_Lack_UpLV", false);
}

void CP_SkillPage::LevelUpSkill(std::vector<QvRequirementItemData> requiredEnchantments) {
  (void)LevelUp(std::move(requiredEnchantments));
}

engine::Task<void> CP_SkillPage::LevelUp(std::vector<QvRequirementItemData> requiredEnchantments) {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  // Tested before the loading sign appears, so an early exit leaves nothing on screen.
  if (!client || !portfolioManager || !portfolioManager->curCharData) co_return;
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  auto record = co_await client->CharacterSkillLevelUp(portfolioManager->curCharData->staticID(), curSkillID,
                                                       requiredEnchantments);
  // The operation has renewed the character's model, which is the portfolio's own for an owned character.
  if (!record) co_return;
  OnLevelUpResponse();
}

void CP_SkillPage::RenewKeepingSelection() {
  // Saved first, because renewing the page moves the selection to the first cell of the open tab.
  const std::string kept = curSkillID;
  if (CP_CharacterPortfolioManager::instance) CP_CharacterPortfolioManager::instance->RenewPages();
  if (portfolioManager && portfolioManager->upgradePopup) portfolioManager->upgradePopup->GetNode()->SetActive(false);
  SetupSkillLevelUpButton();
  // Selects the saved skill again, which also refreshes the info panel, the respec panel and the
  // level-up button with its new level.
  OnSkillButtonClick(kept);
}

void CP_SkillPage::OnLevelUpResponse() {
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  // Must come before the popup's data is gathered: it restores curSkillID and refills
  // curSkillData, from which the new level's values are taken.
  RenewKeepingSelection();
  SkillLevelUp_PopupView::SkillLevelUp_PopupView_Data data;
  data.level = CurrentLevel(curSkillID);
  data.skillName = LocalizationUtils::GetCharacterSkillName(curSkillID);
  data.skillDesc = LocalizationUtils::GetCharacterSkillDesc(curSkillID);
  data.onClose = [] {};
  data.lvValDict = curSkillData.lvValDict;
  (void)ViewController::ShowPopupView(ViewIdentifier::SkillLevelUp_PopupView, data);
}

// ---- The level-up button
// ----------------------------------------------------------------------------------------------

void CP_SkillLvUp::InitButton(const std::string&, bool isMax, std::function<void()> onClick,
                              std::function<void()> onClickNotEnough, CP_SkillPage* page) {
  skillPage = page;
  // The maximum is tested first, because a skill at its top level has no cost list and would
  // otherwise pass as affordable. Without a page the button is Unable.
  ChangeState(isMax ? State::Max : page && page->IsEnoughItemsForSkillLvUp() ? State::Able : State::Unable);
  if (!btnLvUp) return;
  SetClick(*btnLvUp, this, UiSound::FancyClick, [this, onClick, onClickNotEnough] {
    // The state is read at the tap rather than captured, so a later ChangeState also changes what
    // the button does.
    switch (state) {
      case State::Able:
        if (onClick) onClick();
        break;
      case State::Unable:
        if (onClickNotEnough) onClickNotEnough();
        break;
      case State::Max:
        ShortMessage("CharacterPortfo/SkillLVUp_Max_UpLV");
        break;
    }
  });
  const auto* manager = CP_CharacterPortfolioManager::instance.Get();
  // For a character the player does not own, the button keeps its look but takes no taps.
  btnLvUp->interactable = manager && manager->curCharData && manager->curCharData->IsOwnChar;
}

void CP_SkillLvUp::ChangeState(State newState) {
  // Stored before the look is searched, so the click follows the new state even when no appearance
  // is listed for it.
  state = newState;
  const SkillUpgradeBtnAppearance* look = nullptr;
  for (const auto& entry : skillUpgradeBtnAppearances) {
    if (entry.state == newState) look = &entry;
  }
  if (!look) return;
  if (imgUpgradeIcon) imgUpgradeIcon->sprite = look->btnImage;
  if (txtConfirm) txtConfirm->color = look->textColor;
  // The second term sets the font: the bold one marks a level-up that can be paid, and the other
  // serves both Unable and Max.
  CharacterArt::SetTerm(txtConfirm.Get(), "CharacterPortfo/SkillLVUp_LevelUp",
                        newState == State::Able ? "FontMaterial/OrbitronBold_W-OLO" : "FontMaterial/OrbitronBlack");
  CharacterArt::SetTerm(i2ResourceText.Get(), newState == State::Able
                                                  ? "CharacterPortfo/SkillLVUp_NeededItemEnough"
                                                  : "CharacterPortfo/SkillLVUp_NeededItemNotEnough");
}

// ---- The level panel
// ----------------------------------------------------------------------------------------------------

void CP_LevelAndExp::Init(CP_SkillPage* page) {
  skillPage = page;
  const auto tab = [this](engine::ui::Button* button, bool showSkills) {
    if (!button) return;
    SetClick(*button, this, UiSound::Click, [this, showSkills] {
      // The page's flag must change before RenewPage, which filters the cells by it. The panel's
      // own copy drives the tab colours, so the two are set together.
      if (skillPage) skillPage->IsShowSkills = showSkills;
      isShowSkill = showSkills;
      UpdateSkillBtns();
      if (skillPage) skillPage->RenewPage();
    });
  };
  tab(skillsBtn.Get(), true);
  tab(passiveBtn.Get(), false);
  if (plusBtn) {
    // This handler is set without a sound, so the click is played by hand after the action.
    SetClick(*plusBtn, this, [this] {
      OnClickPlusBtn();
      ViewServices::Main().Play(UiSound::Click);
    });
  }
  UpdateLvUsageBar();
}

void CP_LevelAndExp::UpdateSkillBtns() {
  // Here "active" is the look for the skills tab and "other" the look for the passive tab. With
  // the passive tab open, "active" therefore holds the entry whose isActive is false.
  const SkillBtnAppearance* active = nullptr;
  const SkillBtnAppearance* other = nullptr;
  for (const auto& entry : skillBtnAppearanceList) {
    if (entry.isActive == isShowSkill) active = &entry;
    if (entry.isActive != isShowSkill) other = &entry;
  }
  const auto look = [](engine::ui::Button* button, engine::ui::Label* text, engine::ui::Image* icon,
                       const SkillBtnAppearance* appearance) {
    // A missing entry leaves that tab's colours unchanged.
    if (!appearance) return;
    if (button && button->targetGraphic) button->targetGraphic->color = appearance->btnColor;
    if (text) text->color = appearance->textColor;
    if (icon) icon->color = appearance->iconColor;
    ForceRebuildUi(button);
    ForceRebuildUi(text);
    ForceRebuildUi(icon);
  };
  look(skillsBtn.Get(), skillsBtnText.Get(), skillsBtnIcon.Get(), active);
  look(passiveBtn.Get(), passiveBtnText.Get(), passiveBtnIcon.Get(), other);
}

// The points in use against the budget: the mask slides left by the unused share of the bar's width and the bar
// inside it slides right by as much, so the bar stays put and shows only its used share.
void CP_LevelAndExp::UpdateLvUsageBar() {
  if (levelUsageBar && levelUsageMask) {
    auto* bar = engine::ui::RectOf(levelUsageBar.Get());
    auto* mask = engine::ui::RectOf(levelUsageMask.Get());
    const float width = bar->SizeDelta().x;
    // A budget of 0 (never in the tables, which give 25 at least) would make the share no number at all.
    const float used = skillPage && skillPage->maxSkillPoints > 0 ? static_cast<float>(skillPage->totalSkillPoints) /
                                                                        static_cast<float>(skillPage->maxSkillPoints)
                                                                  : 0.0f;
    // With a bar 200 wide and 30 of 40 points used, the share is 0.75 and the shift 50: the mask
    // moves to -50 and the bar to 50, leaving 150 visible.
    const float shift = width * (1 - used);
    mask->SetAnchoredPosition({-shift, 0});
    bar->SetAnchoredPosition({shift, 0});
    ForceRebuildUi(mask);
    ForceRebuildUi(bar);
  }
  UpdateLVText(false);
}

void CP_LevelAndExp::ForceRebuildUi(engine::Component* component) {
  if (!component) return;
  if (auto* rect = component->GetNode()->GetComponent<engine::ui::RectTransform>()) {
    engine::ui::UiSystem::Main().RebuildNow(rect);
  }
}

void CP_LevelAndExp::UpdateLVText(bool isTest) {
  if (!skillPage || !skillPage->portfolioManager || !skillPage->portfolioManager->curCharData) return;
  const auto& character = *skillPage->portfolioManager->curCharData;
  // The extra levels bought so far, recovered from the two totals that RenewPage set.
  const int extra = skillPage->maxSkillPoints - skillPage->maxSkillPointsBase;
  // True when one more purchase would pass the character's limit: with a limit of 10, the tenth
  // extra level makes it 11 against 10.
  const bool exhausted = extra + 1 > character.staticData->skillExtraMaxLevelLimit();
  if (!isTest) {
    // Normal means no extra level has been bought. The max look needs both the last purchase and
    // all points in use; 34 of 35 points still reads orange.
    lvAndExpType = extra < 1                                                               ? LvAndExpType::normal
                   : exhausted && skillPage->totalSkillPoints >= skillPage->maxSkillPoints ? LvAndExpType::max
                                                                                           : LvAndExpType::orange;
  }
  // The type's numeric value is the index into the appearance list, so the list must follow the
  // enum's order. A list that is too short leaves font, colours and icon unchanged.
  const size_t position = static_cast<size_t>(lvAndExpType);
  const LVTextAppearance* look = position < LVTextAppearanceList.size() ? &LVTextAppearanceList[position] : nullptr;
  if (curLV) {
    if (look) {
      curLV->font = look->fontAsset;
      curLV->color = look->textColor;
    }
    curLV->SetText(std::to_string(skillPage->totalSkillPoints));
  }
  if (memoryChipIcon && look) {
    memoryChipIcon->sprite = look->memoryChipIcon;
    memoryChipIcon->color = look->memoryChipIconColor;
  }
  if (levelUsageEndIcon) levelUsageEndIcon->SetActive(lvAndExpType == LvAndExpType::normal);
  if (breakThroughLVText) {
    breakThroughLVText->GetNode()->SetActive(lvAndExpType == LvAndExpType::orange);
    breakThroughLVText->SetText(engine::Format("+{0}", extra));
  }
  if (maxLV) maxLV->SetText("/" + std::to_string(skillPage->maxSkillPoints));
  // Depends on the purchase limit alone, so it can show while points are still unspent; the bar
  // below waits for the max type.
  if (maxLvEndText) maxLvEndText->SetActive(exhausted);
  if (maxLvBar) maxLvBar->SetActive(lvAndExpType == LvAndExpType::max);
}

std::string CP_LevelAndExp::GetMemoryClipItemIDByCharacterColor() const {
  const auto* manager = CP_CharacterPortfolioManager::instance.Get();
  return PC::GetChipIdByColor(manager && manager->curCharData ? manager->curCharData->ForceColor()
                                                              : PC::ForceColor::None);
}

void CP_LevelAndExp::OnClickPlusBtn() {
  if (!skillPage || !skillPage->portfolioManager || !skillPage->portfolioManager->curCharData) return;
  const auto& character = *skillPage->portfolioManager->curCharData;
  // A character not owned has nothing to buy: the purchase could only fail on the services.
  if (!character.IsOwnChar) return;
  const std::string chip = GetMemoryClipItemIDByCharacterColor();
  const int extra = skillPage->maxSkillPoints - skillPage->maxSkillPointsBase;
  // The price depends on how many extra levels the character already has, so it is looked up again
  // for each purchase.
  const int cost = CurrencyUtils::GetSkillExtraMaxLevelCost(extra);
  const int64_t held = GeneralUtils::GetPlayerOwnItemAmount(chip, PC::ItemType::Item);
  // At the limit the tap ends here and no popup opens.
  if (extra + 1 > character.staticData->skillExtraMaxLevelLimit()) return;
  (void)OpenExtraLevelPopup(chip, cost, held);
}

// The extra-level popup opens without open data (its confirm hidden), then takes its texts, the chip line and,
// when the chips are there, the confirm action that buys the level.
engine::Task<void> CP_LevelAndExp::OpenExtraLevelPopup(std::string chip, int cost, int64_t held) {
  // Decided once before the wait, so the message, the amount and the presence of a confirm all
  // agree.
  const bool canAfford = held >= cost;
  engine::Ref<CP_LevelAndExp> self(this);
  engine::Ref<View> opened = co_await ViewController::ShowPopupView(ViewIdentifier::ConfirmConsume_Popup_View);
  auto* popup = dynamic_cast<ConfirmConsume_Popup_View*>(opened.Get());
  if (!self || !popup) co_return;
  popup->SetUpContent(LocalizationUtils::GetLocaleByTerm("CharacterPortfo/SkillLVUp_Title_Warn_ExtraMax"),
                      LocalizationUtils::GetLocaleByTerm(canAfford ? "CharacterPortfo/SkillLVUp_Desc_Warn_ExtraMax"
                                                                   : "CharacterPortfo/SkillLVUp_Lack_ExtraMax"));
  ConfirmConsumePopupItemsConfig line;
  line.itemId = chip;
  line.itemType = PC::ItemType::Item;
  line.rarity = GeneralUtils::GetRarity(chip, PC::ItemType::Item);
  line.amount = cost;
  // When the chips suffice the plain cost is shown; otherwise the line gives held against needed
  // in red.
  if (!canAfford) {
    line.amountString = "<color=red>" + GeneralUtils::GetStringRepresentation(static_cast<float>(held)) + "/" +
                        GeneralUtils::GetStringRepresentation(static_cast<float>(cost)) + "</color>";
  }
  popup->SetItems({line});
  if (canAfford) {
    popup->AddOnClickConfirmAction([self, chip, cost] {
      if (!self) return;
      // The purchase is started by a method without parameters, so the confirmed chip and price
      // are handed over through these members and must be set first.
      self->confirmedChip = chip;
      self->confirmedCost = cost;
      self->IncreaseSkillMaxSkillLv();
    });
  }
}

void CP_LevelAndExp::IncreaseSkillMaxSkillLv() {
  (void)BuyExtraLevel(confirmedChip, confirmedCost);
}

engine::Task<void> CP_LevelAndExp::BuyExtraLevel(std::string chip, int cost) {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client || !skillPage || !skillPage->portfolioManager || !skillPage->portfolioManager->curCharData) co_return;
  if (LoadingLayer::instance) LoadingLayer::instance->ShowLitteLoading();
  // Keeps a handle on this character through the wait, so the reply renews the one the level was
  // bought for.
  auto character = skillPage->portfolioManager->curCharData;
  auto record = co_await client->CharacterSkillExtraMaxLevel(character->staticID());
  if (!record) co_return;
  character->RenewPlayerCharacterData(record);
  // The request carries just the character's id, and the local inventory is brought into line
  // here, after success. A failed request leaves above and takes no chips off.
  PlayerUtils::UpdatePlayerInventortData(chip, cost, PC::ModifyType::Subtract);
  if (LoadingLayer::instance) LoadingLayer::instance->Dismiss();
  // Needs the renewed record from above, as the page works out its budget from the character's
  // extra levels.
  skillPage->RenewKeepingSelection();
  ShortMessage("CharacterPortfo/SkillLVUp_Desc_End_ExtraMax");
}

// ---- The result popup
// ----------------------------------------------------------------------------------------------------

void SkillLevelUp_PopupView::Awake() {
  View::Awake();
  // Pairs with the resume in OnDestroy, so the character animation stands still for as long as
  // this popup exists.
  if (auto* game = MainGameManager::Instance()) game->PauseSpineAnimation();
}

engine::Task<void> SkillLevelUp_PopupView::SetupAsync(ViewData obj) {
  // The pointer form of the cast gives null for other data instead of throwing, and the popup then
  // keeps its template content. The record is copied before obj is moved on to the base setup.
  if (const auto* record = std::any_cast<SkillLevelUp_PopupView_Data>(&obj)) {
    data = *record;
    InitPopup(data.skillName, data.skillDesc, data.level, data.lvValDict);
  }
  co_await View::SetupAsync(std::move(obj));
}

void SkillLevelUp_PopupView::InitPopup(const std::string& name, const std::string& desc, int level,
                                       const std::map<int, std::vector<float>>& lvValDict) {
  if (skillNameText) skillNameText->SetText(name);
  if (skillLevel)
    skillLevel->SetText(engine::Format(LocalizationUtils::GetLocaleByTerm("CharacterPortfo/LevelX_Text"), level));
  // A level without values passes null, and each number in the text then reads 0.1.
  auto found = lvValDict.find(level);
  if (skillDescText)
    skillDescText->SetText(FillSkillDescription(desc, "FFB266", found == lvValDict.end() ? nullptr : &found->second));
  if (backBtn) backBtn->interactable = true;
}

void SkillLevelUp_PopupView::PlayAnimation() {
  if (backBtn) backBtn->interactable = true;
}

void SkillLevelUp_PopupView::BackButtonClick() {
  // Runs before the popup is closed, while the view and its data are sure to exist.
  if (data.onClose) data.onClose();
  ViewController::ClosePopupView(ViewIdentifier::SkillLevelUp_PopupView);
}

void SkillLevelUp_PopupView::OnDestroy() {
  // Resuming here rather than in BackButtonClick covers the popup being removed in some other way.
  if (auto* game = MainGameManager::Instance()) game->ResumeSpineAnimation();
  BlurBg_PopupView_V2::OnDestroy();
}

DEFINE_DESCRIPTION(CP_SkillCellUpgrade)
DEFINE_DESCRIPTION(CP_SkillButtonLayout)
DEFINE_DESCRIPTION(CP_SkillPage)
DEFINE_DESCRIPTION(CP_SkillLvUp)
DEFINE_DESCRIPTION(CP_LevelAndExp)
DEFINE_DESCRIPTION(SkillLevelUp_PopupView)
DEFINE_DESCRIPTION(CP_SkillLvUp::SkillUpgradeBtnAppearance)
DEFINE_DESCRIPTION(CP_LevelAndExp::LVTextAppearance)
DEFINE_DESCRIPTION(CP_LevelAndExp::SkillBtnAppearance)
DEFINE_DESCRIPTION(CP_SkillCellUpgrade::SkillCellImage)
DEFINE_DESCRIPTION(CP_SkillCellUpgrade::SkillClassAppearance)
