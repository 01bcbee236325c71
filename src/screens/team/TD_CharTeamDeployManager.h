// The model and controller of the team formation screen. It holds working copies of the player's teams,
// shows the team being edited on the six formation cells, puts characters on positions through the picker
// or by dragging, keeps the gear bound to positions, and imposes a stage's preset teammates. It never talks
// to the backend: the screen saves, and the equipment screen writes back the gear it equipped through
// `instance`.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "screens/team/TeamDeployTypes.h"
#include "views/framework/ViewIdentifier.h"

namespace Data {
class CharacterData;
}
namespace engine::ui {
class Dropdown;
class HorizontalLayout;
}  // namespace engine::ui
class QvButton;
class TD_CharTeamDeployCell;
class TD_ChangeDeployContentTab;
class TD_CharacterSelectPanel;
class TD_CharGearCell;
class TD_DimHandle;
class TD_GearDetailPanel;

class TD_CharTeamDeployManager : public engine::Component {
 public:
  using Team = Ulmar::Korvex::PlayfabPlayer::Team;
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  using Model = std::shared_ptr<Data::CharacterData>;

  struct DeployCellState {
    DeployCellState(std::string id_, int pos_, bool locked_) : id(std::move(id_)), pos(pos_), locked(locked_) {}
    DeployCellState(const Team::Formation& entry, bool locked_)
        : DeployCellState(entry.characterId, entry.position, locked_) {}
    std::string id;
    int pos = -1;
    bool locked = false;
  };

  static inline engine::Ref<TD_CharTeamDeployManager> instance;

  // The six cells, in position order.
  std::vector<engine::Ref<TD_CharTeamDeployCell>> deployCell;
  engine::Ref<TD_ChangeDeployContentTab> deployContentTab;
  engine::Ref<TD_CharacterSelectPanel> selectCharPanel;
  engine::Ref<TD_GearDetailPanel> gearDetailPanel;
  engine::Ref<engine::Node> dragObjParent;
  engine::Ref<engine::Node> goDimTopBg;
  // The tip row under the launch's header, laid out again once a team is shown.
  engine::Ref<engine::ui::HorizontalLayout> deployTip;
  engine::Ref<QvButton> quickSelectBtn;
  engine::Ref<engine::ui::Dropdown> ddTeam;
  TeamDeployCellContentType curContentType = TeamDeployCellContentType::LineUp;
  int curTeamIndex = 0;
  std::vector<DeployCellState> deployedCellStateList;
  bool overrideTeammate = false;
  int curSelectPos = -1;
  // Set when the page begins to leave: from then on no character picker opens.
  bool leaving = false;
  std::string curSelectCharID;
  engine::Ref<TD_DimHandle> dimHandle;
  std::vector<Team::Formation> existedPresetTeammates;
  std::vector<std::shared_ptr<Team>> teamList;
  // The current team's gear entries as the gear cells send them: the list of the team it was taken from, kept
  // alive with that team until `SetupTeamGears` takes the list of the team then current.
  std::shared_ptr<std::vector<Team::GearEquipped>> gearsEquipped;

  const std::vector<engine::Ref<TD_CharTeamDeployCell>>& DeployCell() const { return deployCell; }
  std::shared_ptr<Team> GetCurTeam() const;
  void SetupCharTeamDeploy(std::vector<std::shared_ptr<Team>> teams,
                           std::shared_ptr<const DungeonStaticData> dungeonData);
  void ChangeSlot(int teamIndex);
  void OnDropDownValueChange(int value);
  void RenewTeamData();
  void SetupTeamGears();
  void CheckTeamGearExist();
  void RenewTeamDeployGearUI();
  void RenewTeam(std::shared_ptr<Team> team, int index);
  void SwapGear(int srcPos, int dstPos, int gearType);
  void EnableSelectPanel(int teamPos);
  void EnableMultiSelectPlanel();
  void ChangeDeployCharacter(Model model, bool isDeployed);
  void RenewDeployCellCharacterData(Model model, int pos, bool fromMultiSelect);
  void DisableSelectPanel(ViewIdentifier fromView, TD_CharacterSelectPanel* panel);
  void DisableHighlight();
  void OnDragCharacter();
  void OnEndDragCharacter();
  void RegisterDim(int gearIndex);
  void ReleaseDim();
  std::vector<TD_CharGearCell*> GetGearCellList() const;
  void DimTopBg(bool enable);
  bool IsExistedPresetTeammate(const Team::Formation& entry) const;
  bool IsExistedPresetTeammate(const Model& model) const;
  bool IsDeployedCharacter(const std::string& staticId) const;
  // The picker's answers.
  void OnViewResponse(std::any obj);
  void OnQuickSelectResponse(std::any obj);
  void OnEnableSelectPanelCallback(const std::vector<Model>& characters, TD_CharacterSelectPanel* panel);

  DESCRIBE(TD_CharTeamDeployManager, engine::Component, deployCell, deployContentTab, gearDetailPanel, dragObjParent,
           goDimTopBg, deployTip, quickSelectBtn, ddTeam)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<Team::Formation> SetUpPresetTeamFormation(const DungeonStaticData& dungeon);
  void HandlePlayerTeamIsExistedPresetTeammates(Team& team);
  void RenewCharacterDeployUI(TD_CharTeamDeployCell* cell, Model model);
  engine::Task<void> EnableCharacterSelectPanel(bool multiSelect, std::function<void(std::any)> response);
  TD_CharTeamDeployCell* Cell(int pos) const;
  bool destroyedAsDuplicate_ = false;
};
