#include "screens/team/TD_CharGearGroup.h"

#include "core/player/PlayfabPlayer.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "screens/ScreenArt.h"
#include "screens/equipment/gear/GearEquip_View_V2.h"
#include "screens/team/TD_CharTeamDeployManager.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"

void TD_CharGearCell::SetGearData(std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> gear) {
  gearData = std::move(gear);
  if (goEmpty) goEmpty->SetActive(!gearData);
  if (imgGear) {
    imgGear->GetNode()->SetActive(gearData != nullptr);
    if (gearData)
      imgGear->sprite = ScreenArt::IconByItemType(gearData->gearId, Ulmar::Korvex::PlayfabConstants::ItemType::Gear);
  }
  if (txtLevel) {
    txtLevel->GetNode()->SetActive(gearData != nullptr);
    if (gearData) txtLevel->SetText("LV." + std::to_string(gearData->lv));
  }
}

void TD_CharGearCell::Awake() {
  if (btnGear) btnGear->clicked.Add(this, [this] { OpenGearEquip(); });
}

void TD_CharGearCell::OpenGearEquip() {
  auto* group = GetNode()->GetComponentInParent<TD_CharGearGroup>();
  auto* editor = TD_CharTeamDeployManager::instance.Get();
  auto team = editor ? editor->GetCurTeam() : nullptr;
  if (!group || !team) return;
  using PC = Ulmar::Korvex::PlayfabConstants;
  const auto type = static_cast<PC::GearType>(gearType);
  std::string characterId;
  if (const auto* place = team->GetFormation(group->pos)) characterId = place->characterId;
  const auto* entry = gearData ? team->GetGear(group->pos, type) : nullptr;
  ViewServices::Main().Play(UiSound::Click);
  (void)ViewController::ShowStaticView(
      ViewIdentifier::GearEquip_View_V2,
      GearEquip_View_V2::GearEquip_View_V2_Data(characterId, group->pos, *team, entry, type));
}

void TD_CharGearGroup::Awake() {
  Collect();
}

// The slots are found on first use: the group may still be hidden when the editor fills it.
void TD_CharGearGroup::Collect() {
  if (!m_canvasGroup) m_canvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
  if (gearCellList.empty() && gearCellHolder) {
    for (const auto& child : gearCellHolder->Children()) {
      if (auto* cell = child->GetComponent<TD_CharGearCell>()) gearCellList.emplace_back(cell);
    }
  }
}

void TD_CharGearGroup::Activate() {
  active_ = true;
  if (m_canvasGroup) m_canvasGroup->interactable = true;
}

void TD_CharGearGroup::Deactivate() {
  active_ = false;
  if (m_canvasGroup) m_canvasGroup->interactable = false;
}

void TD_CharGearGroup::SetupCharacterGearGroup(int teamPos) {
  Collect();
  pos = teamPos;
  auto* editor = TD_CharTeamDeployManager::instance.Get();
  auto team = editor ? editor->GetCurTeam() : nullptr;
  const auto& gears = GameState::CurrentPlayer().gears;
  for (auto& cell : gearCellList) {
    if (!cell) continue;
    std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear> shown;
    if (team) {
      for (const auto& entry : team->equippedGearList) {
        if (entry.pos != teamPos || static_cast<int>(entry.gearType) != cell->gearType) continue;
        auto found = gears.find(entry.gearInstanceId);
        if (found != gears.end()) shown = found->second;
        break;
      }
    }
    cell->SetGearData(shown);
  }
}

void TD_CharGearGroup::EnableDrageHandle(bool enable) {
  if (gearDragHandle) gearDragHandle->SetActive(enable);
}
