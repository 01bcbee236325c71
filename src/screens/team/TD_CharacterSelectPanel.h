// The character picker (popup 1045): one cell per owned character, the stage's preset teammates first. In
// single select a tap hands that character to the opener; in quick select the player ticks up to six, each
// taking the lowest free position, and the confirm button hands the whole position-to-character map over.
// The opener passes its callbacks in the open data and receives the answer through
// `MainGameManager::SelectCharResponse`.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/async/Routine.h"
#include "platform/input/PointerEvents.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/ui/widgets/Button.h"
#include "rules/presentation/SharedAssets.h"
#include "views/framework/View.h"
#include "views/widgets/Toggles.h"

namespace Data {
class CharacterData;
}
namespace Ulmar::Korvex::StaticData {
class CharacterStaticData;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui
class QvButton;
class TD_CharacterSelectPanel;

struct CharSelectPanelPopupData {
  std::function<void(const std::vector<std::shared_ptr<Data::CharacterData>>&, TD_CharacterSelectPanel*)>
      OnEnableAction;
  std::function<void(ViewIdentifier, TD_CharacterSelectPanel*)> OnBackBtnAction;
  ViewIdentifier fromView;
  bool multiSelect = false;
  std::vector<std::string> presetTeammates;
};

class RaritySharedAssets;

class TD_CharSelectCell : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  enum class SelectCellState { None = 0, Disable = 1, Deployed = 2 };

  engine::Ref<engine::ui::Image> charImg, rarityBar, rarityGlow, charColorForce, charClassIcon;
  engine::Ref<engine::ui::Label> nameText, deployedNumText;
  // The row of breakthrough stars.
  engine::Ref<ToggleGroupCtrl> limitBreakToggleGp;
  engine::Ref<engine::Node> blockUI, deployedUI;
  // The new mark; shown or hidden as a whole.
  engine::Ref<engine::ui::Button> newIcon;
  // Takes the triggers "FadeIn" (the picker reveals the cell) and "StateOn" (locked or given a position).
  engine::Ref<engine::Animator> animator;
  std::shared_ptr<Data::CharacterData> charData;
  const std::shared_ptr<Data::CharacterData>& CharacterData() const { return charData; }
  bool isMultiSelect = false, isDeployed = false, isBlock = false, isSelected = false;
  int deployPos = -1;
  std::function<void(TD_CharSelectCell*)> OnSelectAction, OnUnSelectAction;
  // The shared rarity pictures; the game's shared set unless one is given.
  const RaritySharedAssets* raritySharedAssets = nullptr;

  engine::Task<void> InitSetup(std::shared_ptr<Data::CharacterData> data, bool multiSelect);
  // A character the player does not own: grey, without stars, named by its term.
  engine::Task<void> InitSetup(std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData> staticData);
  // Back to the neutral look of an owned character; a cell made grey for a character since acquired gets its
  // colours and stars back. Nothing for a character not owned.
  void RenewCharacterInfo();
  void NewIconHandle(bool isNew);
  void PlayFadeInAnimation();
  void SetDeploy(int pos);
  void SetDeployed(int pos);
  void DeployedTeamPos(int pos);
  void SetBlock();
  void ReleaseDeploy();
  void UnSelectCell();
  void OnCellSelect();
  void SetMultiSelect() { isMultiSelect = true; }
  void SetState(bool val, SelectCellState state, int deployNum);
  void OnPointerClick(engine::ui::PointerEvent& event) override;

  DESCRIBE(TD_CharSelectCell, engine::Component, charImg, rarityBar, rarityGlow, charColorForce, charClassIcon,
           nameText, deployedNumText, limitBreakToggleGp, blockUI, deployedUI, newIcon, animator)

 private:
  // The star row, the class icon and the force-colour icon shown or hidden together.
  void ShowMarks(bool shown);
  engine::Task<void> ShowInfo(std::shared_ptr<Data::CharacterData> data, std::string name);
  void Trigger(const char* name);
};

class TD_CharacterSelectPanel : public View {
 public:
  std::string selectCharCellTemple;
  engine::Ref<engine::Node> cellContainer;
  // One cell per character static id, in the order the cells were made.
  engine::OrderedMap<std::string, engine::Ref<TD_CharSelectCell>> charCellList;
  std::function<void(const std::vector<std::shared_ptr<Data::CharacterData>>&, TD_CharacterSelectPanel*)>
      OnEnableAction;
  std::function<void(ViewIdentifier, TD_CharacterSelectPanel*)> OnBackBtnAction;
  ViewIdentifier fromView;
  bool multiSelect = false;
  std::map<int, std::shared_ptr<Data::CharacterData>> selectedCharacter;
  std::vector<int> unSelectPos{0, 1, 2, 3, 4, 5};
  engine::Ref<QvButton> quickSelectConfirmBtn;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override;
  void BackButtonClick() override;
  engine::Task<void> EnablePanel(bool val, std::optional<CharSelectPanelPopupData> popupData);
  void SetUpUnownedCharacters(std::vector<std::shared_ptr<Data::CharacterData>>& ownedCharacters,
                              const CharSelectPanelPopupData& popupData);
  engine::Task<void> RenewSelectPanelCharacters(std::vector<std::shared_ptr<Data::CharacterData>> playerHoldChars);
  void OnCellSelect(TD_CharSelectCell* cell);
  void OnCellUnSelect(TD_CharSelectCell* cell);
  void DeployCharacterHandle(const std::string& id, int pos, bool isRemove);
  void OnClickQuickSelectButton();

  DESCRIBE(TD_CharacterSelectPanel, View, selectCharCellTemple, cellContainer, quickSelectConfirmBtn)
  VIEW_INFO(TD_CharacterSelectPanel, ViewIdentifier::TD_CharacterSelectPanel, "Popup_V2/TD_CharacterSelectPanel")

 private:
  engine::Routine PlayFadeInAnimation();
};
