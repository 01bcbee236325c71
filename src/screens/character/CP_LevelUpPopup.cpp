/*
 * Runs two separate skill level-up panels and supplies sample data for the second. In
 * CP_LevelUpPopup, EnablePopUp shows the panel, binds the level-up button to the given
 * requirements and draws item cells from a pool through TakeCell; cancelling hides the panel but
 * keeps the cells. SkillUpgradeConfirm_PopupView_V2 takes its texts and confirm action from the
 * ViewData passed at set-up and closes itself through ViewController.
 */
#include "screens/character/CP_LevelUpPopup.h"

#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/localization/Localization.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "screens/character/CP_SkillPage.h"
#include "screens/items/RequireItemUI.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewSamples.h"
#include "views/framework/ViewServices.h"
#include "views/widgets/SetClick.h"

namespace {

// The sample: a shipped rage skill at level 3 against level 4, in the words and numbers of each.
ViewData Sample() {
  SkillUpgradeConfirm_PopupView_V2::SkillUpgradeConfirm_PopupView_V2_Data data;
  const std::string skillId = "char_047_Rage";
  const std::string desc = engine::Localization::Main().Translate("CharacterSKill/" + skillId + "_Desc");
  std::map<int, std::vector<float>> values;
  // If the character isn't in the table, values stays empty and both descriptions are filled with
  // a null list.
  if (const auto found = GameState::CurrentPool().StaticCharacters().find("Char_47");
      found != GameState::CurrentPool().StaticCharacters().end() && found->second) {
    for (const auto& skill : found->second->skill) {
      if (skill.skillId != skillId) continue;
      // Values are filed under the level an entry leads to, so the entry that raises 3 to 4
      // supplies the numbers for level 4.
      for (const auto& entry : skill.lvUpRequirement) values[entry.toLv] = entry.skillVals;
    }
  }
  const auto at = [&values](int level) -> const std::vector<float>* {
    const auto found = values.find(level);
    return found == values.end() ? nullptr : &found->second;
  };
  data.sOriDesc = FillSkillDescription(desc, "FFB266", at(3));
  data.sNewDesc = FillSkillDescription(desc, "00FF00", at(4));
  // onConfirm is left empty, so confirming the sample just closes it.
  return ViewData(data);
}

VIEW_SAMPLE(SkillUpgradeConfirm_PopupView_V2, ViewIdentifier::SkillUpgradeConfirm_PopupView_V2, [] { return Sample(); })

}  // namespace

// ---- The in-page requirement panel --------------------------------------------------------------------------------

void CP_LevelUpPopup::LevelUpPopUpSetup() {
  if (!cancelButton) return;
  SetClick(*cancelButton, this, [this] { OnCancelBtnClick(); });
}

// A pooled cell counts as free while its node is inactive, so the caller has to activate the one
// it gets before asking again, or it would receive the same cell twice. With two cells in the pool
// and three requirements, the third call creates a cell and the pool grows to three.
RequireItemUI* CP_LevelUpPopup::TakeCell() {
  for (auto pooled = reqItemObjPool.rbegin(); pooled != reqItemObjPool.rend(); ++pooled) {
    if (*pooled && !(*pooled)->GetNode()->ActiveSelf()) return pooled->Get();
  }
  const auto prototype = engine::Template::Find(requireItemObj);
  if (!prototype || !parentTrans) return nullptr;
  engine::Node* node = prototype->Instantiate(parentTrans.Get());
  node->localPosition = {0, 0, 0};
  node->localScale = {1, 1, 1};
  auto* cell = node->GetComponent<RequireItemUI>();
  if (cell) reqItemObjPool.emplace_back(cell);
  return cell;
}

void CP_LevelUpPopup::EnablePopUp(std::vector<QvRequirementItemData> skillReqs, LevelUpAPI levelUpAPI) {
  GetNode()->SetActive(true);
  // Frees the whole pool before cells are handed out, so none from the previous requirements stays
  // visible.
  for (auto& pooled : reqItemObjPool) {
    if (pooled) pooled->GetNode()->SetActive(false);
  }
  if (LevelupButton) {
    // Both are captured by value, because the click comes after EnablePopUp has returned and its
    // parameters are gone.
    SetClick(*LevelupButton, this, UiSound::ConfirmClick, [skillReqs, levelUpAPI] {
      if (levelUpAPI) levelUpAPI(skillReqs);
    });
  }
  for (const auto& requirement : skillReqs) {
    RequireItemUI* cell = TakeCell();
    if (!cell) continue;
    cell->GetNode()->SetActive(true);
    cell->InitRequireItemUI(requirement.itemId, requirement.itemType, requirement.itemReqVal);
  }
}

void CP_LevelUpPopup::OnCancelBtnClick() {
  ViewServices::Main().Play(UiSound::BackClick);
  // Drops the action bound to the old requirements; EnablePopUp binds a new one at the next
  // opening.
  if (LevelupButton) LevelupButton->RemoveAllListeners();
  GetNode()->SetActive(false);
}

// ---- The two-text confirmation ------------------------------------------------------------------------------------

engine::Task<void> SkillUpgradeConfirm_PopupView_V2::SetupAsync(ViewData obj) {
  // Has to come before the next line, which moves obj away.
  InitPopup(obj);
  co_await View::SetupAsync(std::move(obj));
}

// The payload must be exactly SkillUpgradeConfirm_PopupView_V2_Data; with any other type the popup
// closes at once and no button is wired.
void SkillUpgradeConfirm_PopupView_V2::InitPopup(const ViewData& obj) {
  const auto* data = std::any_cast<SkillUpgradeConfirm_PopupView_V2_Data>(&obj);
  if (!data) {
    ViewController::ClosePopupView(ViewIdentifier::SkillUpgradeConfirm_PopupView_V2);
    return;
  }
  if (txtOriDesc) txtOriDesc->SetText(data->sOriDesc);
  if (txtNewDesc) txtNewDesc->SetText(data->sNewDesc);
  // Copied out, because data points into obj, which doesn't last until the button is pressed.
  const auto onConfirm = data->onConfirm;
  if (btnConfirm) {
    btnConfirm->clicked.Add(this, [onConfirm] {
      // The caller's action runs while the popup is still open; closing follows.
      if (onConfirm) onConfirm();
      ViewController::ClosePopupView(ViewIdentifier::SkillUpgradeConfirm_PopupView_V2);
    });
  }
  if (btnCancel) {
    btnCancel->clicked.Add(this,
                           [] { ViewController::ClosePopupView(ViewIdentifier::SkillUpgradeConfirm_PopupView_V2); });
  }
}

DEFINE_DESCRIPTION(CP_LevelUpPopup)
DEFINE_DESCRIPTION(SkillUpgradeConfirm_PopupView_V2)
