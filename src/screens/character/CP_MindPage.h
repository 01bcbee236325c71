// The Mind page of the portfolio: the character's mind tree. Each cell of the tree stands for one potential
// skill; a cell is locked until its materials are paid, and an unlocked cell is switched on or off. Enabling a
// cell first switches off the other enabled cells of its potential type. Selecting a cell fills the side menu
// (name, description and, while locked, the materials with what the player holds) and the action area under
// it (unlock, switch on, switch off). Every change is one "CharacterClassPotentialUpdate".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/constants/RewardItem.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/CharacterStaticData.h"
#include "screens/character/CharacterPortfolio.h"

class FG_ItemRequireMaterialCell;
namespace Ulmar::Korvex {
struct BackendError;
}
namespace engine {
class Animator;
class LocalizedText;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

enum class MindAbilityState { Lock_old = 0, Enable = 1, Disable = 2, Lock = 3 };
DESCRIBE_ENUM(MindAbilityState, Lock_old, Enable, Disable, Lock)

struct MindCellData {
  MindAbilityState mindCellState = MindAbilityState::Lock;
  int cellIndex = 0;
};

// What the side menu shows of the selected slot.
struct MindMenuData {
  using PC = Ulmar::Korvex::PlayfabConstants;
  std::string name, descText;
  MindAbilityState state = MindAbilityState::Lock;
  int resourceReqVal = 0;
  std::vector<QvRequirementItemData> reqItemData;
  bool isActive = false;
  PC::CharacterPotentialType potentialType = PC::CharacterPotentialType::RageGain;
};

// One cell of the tree; its list position in the tree is its slot number.
class CP_MindCell : public engine::Component {
 public:
  std::map<MindAbilityState, int> cellSpriteMapping = {{MindAbilityState::Lock_old, 0},
                                                       {MindAbilityState::Lock, 0},
                                                       {MindAbilityState::Enable, 1},
                                                       {MindAbilityState::Disable, 2}};
  std::vector<std::string> normalSprite, selectedSprite;
  engine::Ref<engine::ui::Image> cellImg;
  MindAbilityState state = MindAbilityState::Lock;
  int groupIndex = 1;
  int cellIndex = 0;
  engine::Ref<engine::ui::Button> qvBtn;
  std::function<void(int)> OnCellBtnClick;
  bool isSelect = false;
  int testStateIndex = 0;
  bool testSelected = false;

  void MindCellSetup(const MindCellData* cellData, std::function<void(int)> clickAction);
  void ChangeCellStateUI(MindAbilityState cellState, bool selected);
  void OnButtonClick();
  void Select();
  void UnSelect();
  int GetGroupIndex() const { return groupIndex; }
  void SwitchCellStateUI();

  DESCRIBE(CP_MindCell, engine::Component, normalSprite, selectedSprite, cellImg, groupIndex, qvBtn)

 private:
  void FetchParts();
};

// One requirement drawn on its own: the icon on its rarity colour and "held/required".
class CP_MindRequireItemSlot : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> ItemBg, itemIcon, itemGlow;
  engine::Ref<engine::ui::Label> reqText;

  // Whether the player holds the requirement; false for none.
  engine::Task<bool> RequireItemSlotSetup(std::shared_ptr<QvRequirementItemData> itemData);
  void EmptyHandle();

  DESCRIBE(CP_MindRequireItemSlot, engine::Component, ItemBg, itemIcon, itemGlow, reqText)
};

// The side menu: name, description and, for a locked slot, the materials with what the player holds.
class CP_MindMenu : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> nameText, descText;
  std::vector<engine::Ref<FG_ItemRequireMaterialCell>> matReqSlotList;
  engine::Ref<engine::Node> matReqGroup;

  void Renew(const MindMenuData* mindMenuData);

  DESCRIBE(CP_MindMenu, engine::Component, nameText, descText, matReqSlotList, matReqGroup)
};

class CP_MindControl : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using ClassPotential = Ulmar::Korvex::PlayfabPlayer::Character::ClassPotential;
  using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;

  std::vector<engine::Ref<CP_MindCell>> mindCellList;
  std::vector<engine::Ref<engine::Node>> mindGroupBorder;
  engine::Ref<CP_MindMenu> mindMenu;
  int curSelect = -1;
  std::shared_ptr<const CharacterStaticData> characterStaticData;
  std::map<PC::CharacterPotentialType, std::vector<int>> potentialSkillTypeSlotsDict;
  std::map<int, PC::CharacterPotentialType> slotTypeDict;
  std::map<int, CharacterStaticData::PotentialSkillData> slotSkillDict;
  std::map<PC::CharacterPotentialType, int> maxSkillPerTypeDict;
  MindMenuData mindMenuData;

  void MindControlSetup(const ClassPotential& charPotentialData,
                        std::shared_ptr<const CharacterStaticData> characterStaticData);
  void RenewMindControl(const ClassPotential* charPotentialData);
  void SetStartCell(int index);
  void OnMindCellBtnClick(int index);
  engine::Task<void> ShowLevelUpPopup();
  engine::Task<void> UnlockPotential(std::vector<QvRequirementItemData> requirementItemData);
  void OnLevelUpResponse(const std::vector<QvRequirementItemData>& qvRequirementItemDatas);
  engine::Task<void> SwitchPotentialEnable(bool val);
  // A failure hook that no request of the tree passes.
  void OnAPIFail(const Ulmar::Korvex::BackendError& error) { static_cast<void>(error); }
  // The state a slot has in a potential record.
  static MindAbilityState StateOf(const ClassPotential& record, int slot);

  DESCRIBE(CP_MindControl, engine::Component, mindCellList, mindGroupBorder, mindMenu)
};

class CP_MindPage : public CP_CharPortfolioPage {
 public:
  engine::Ref<CP_MindControl> mindCtrl;
  engine::Ref<engine::Animator> pageAnimator;
  engine::Ref<engine::Node> mindUI;
  engine::Ref<engine::ui::Button> mind_activeBtn, mind_deactiveBtn;
  engine::Ref<engine::Node> mind_Unlock;
  engine::Ref<engine::ui::Button> mind_unlockBtn;
  engine::Ref<engine::LocalizedText> i2LocUnlockMsg;
  engine::Ref<engine::ui::Image> mind_DisableImg;
  engine::Ref<engine::LocalizedText> i2LocUnlockBtn;
  engine::Ref<engine::ui::Image> imgUnlockBtn;
  std::string sUnlockAvailable, sUnlockUnavailable;
  std::string tInfoEnough = "FontMaterial/CharPortfo_BT_Unlock_Info_EnoughMat";
  std::string tInfoNotEnough = "FontMaterial/GeneralGameFont";
  std::string tBtnEnough = "FontMaterial/CharPortfo_BT_Unlock_Btn_EnoughMat";
  std::string tBtnNotEnough = "FontMaterial/GeneralGameFont";
  bool isOn = false;

  void CharPortfolioPageSetup(CP_CharacterPortfolioManager* manager) override;
  void RenewPage() override;
  void OnPageToggle(bool isOn) override;
  void FadeOutPage() override;
  void MindUISetup();
  void RenewMindUI(MindAbilityState cellState, bool meetReq);
  // A switch under the small loading overlay, from the press to the end of its last request.
  static engine::Task<void> Switch(engine::Ref<CP_MindControl> control, bool on);

  DESCRIBE(CP_MindPage, CP_CharPortfolioPage, mindCtrl, pageAnimator, mindUI, mind_activeBtn, mind_deactiveBtn,
           mind_Unlock, mind_unlockBtn, i2LocUnlockMsg, mind_DisableImg, i2LocUnlockBtn, imgUnlockBtn, sUnlockAvailable,
           sUnlockUnavailable, tInfoEnough, tInfoNotEnough, tBtnEnough, tBtnNotEnough)
};
