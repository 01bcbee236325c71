// The team formation page (view 1040). Opened with a stage's record by the stage screens to pick the team and
// launch the battle, or with nothing by the lobby to edit teams. It hosts the team editor, makes the five
// normal teams when the player lacks them, saves the edited team, enters the stage and opens the battle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "views/framework/View.h"

class ButtonEx;
class TD_CharTeamDeployManager;
namespace engine {
class Animator;
}
namespace engine::ui {
class Dropdown;
class Label;
}  // namespace engine::ui

class TeamDeploy_View_V2 : public View {
 public:
  using Team = Ulmar::Korvex::PlayfabPlayer::Team;
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;

  static inline engine::Ref<TeamDeploy_View_V2> instance;

  std::shared_ptr<DungeonStaticData> curDungeonData;
  engine::Ref<TD_CharTeamDeployManager> deployManager;
  engine::Ref<ButtonEx> launchBtn;
  engine::Ref<engine::ui::Label> txtLv;
  engine::Ref<engine::Animator> m_animator;
  std::vector<std::string> normalTeamIds{"0", "1", "2", "3", "4"};
  std::shared_ptr<Team> enterBattleTeam;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void Show(Action onComplete = {}) override;
  void BackButtonClick() override;
  engine::Task<void> LaunchBattle();
  engine::Task<void> SaveTeam();
  engine::Task<void> Init();
  void InitNewTeam();
  void CellAnimationEvent(int index);

  DESCRIBE(TeamDeploy_View_V2, View, deployManager, launchBtn, txtLv, m_animator)
  OPERATIONS(TeamDeploy_View_V2, CellAnimationEvent)
  VIEW_INFO(TeamDeploy_View_V2, ViewIdentifier::TeamDeployView_V2, "TeamDeployView_V2")

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<void> LeavePage();
  void PlayShow();
  engine::ListenerId loadingListener_ = 0, staticListener_ = 0;
};

// The label of a team drop-down option, coloured by whether it is chosen. It follows the toggle of its option.
class TD_DropDownTeamItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> txtLabel;
  engine::Color cNormal = engine::Color::Hex(0x7C7C7E), cSelected = engine::Color::Hex(0xD9D489);
  void OnToggleValueChanged(bool isOn);
  DESCRIBE(TD_DropDownTeamItem, engine::Component, txtLabel, cNormal, cSelected)

 protected:
  void Awake() override;
  void Start() override;
};

// Fills a drop-down with team names, one option per name in order.
class TD_TeamSlotDropDown : public engine::Component {
 public:
  engine::Ref<engine::ui::Dropdown> dropDown;
  std::string optionData;
  std::vector<std::string> optionDataList;
  void TeamSlotSetup(const std::vector<std::string>& teamNameList);
  DESCRIBE(TD_TeamSlotDropDown, engine::Component, dropDown)
};
