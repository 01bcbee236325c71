// The mythos screen of one character (view 2109): the worn mythos with its Details, Level up (or level-limit
// breakthrough) and Resonate tabs, the change page that equips, swaps and removes a mythos, and the resonance
// page that consumes a copy. Opened read-only with a banner's mythos it previews the mythos at chosen levels.
// Every change of the player state made here renews all three pages and returns to the worn mythos.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/equipment/mythos/MythosChangePage.h"
#include "screens/equipment/mythos/MythosLook.h"
#include "screens/equipment/mythos/MythosResonancePage.h"
#include "screens/equipment/mythos/MythosWornPage.h"
#include "views/framework/View.h"

class MythosDetailView_V3 : public View {
 public:
  enum class MythosDetailType : int32_t { Equip = 0, Change = 10, BreakThrough = 20, Lv = 30 };

  // The read-only preview a banner opens.
  struct GachaMythosDetailPanelData {
    std::string mythosId;
    int32_t lv = 0;
    int32_t breakThroughCount = 0;
    int32_t lvBreakThrough = 0;
    std::function<void()> onClickBack;
  };

  std::shared_ptr<Data::CharacterData> m_CurCharacter;
  MythosHolder m_CurEquipMythos;
  engine::Ref<MD_UnitEquipedMythosPanel> m_UnitEquipedMythosPanel;
  engine::Ref<MD_ChangeEquipPanel> changeEquipPanel;
  engine::Ref<MD_BreakThroughResonatePanel> m_BreakThroughResonatePanel;
  std::vector<engine::Ref<MD_SubPage>> subPageObj;
  std::function<void()> m_OnClickBack;
  bool isGacha = false;

  engine::Task<void> SetupAsync(ViewData data) override;
  void BackButtonClick() override;
  void UnitMythosPageSwitch(MythosDetailType pageType);
  void RenewAllPageData(std::shared_ptr<Data::CharacterData> unitData);
  void BackToCharacterPhysicPage();
  void BackDetailPanel();

  DESCRIBE(MythosDetailView_V3, View, m_UnitEquipedMythosPanel, changeEquipPanel, m_BreakThroughResonatePanel)
  VIEW_INFO(MythosDetailView_V3, ViewIdentifier::MythosDetail_View_V3, "MythosDetail_View_V3")

 private:
  engine::Task<void> SwitchTo(MythosDetailType pageType);
};
