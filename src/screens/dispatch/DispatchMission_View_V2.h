// The dispatch board: five missions from the player state, each with up to three preferred characters whose
// bonus is earned when they go along. Pick a mission, pick its characters, deploy, wait for the countdown, then
// collect the normal and bonus rewards, after which a new mission takes the slot. All mission state is the
// backend's: the board never computes a duration or a reward.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/OrderedMap.h"
#include "screens/dispatch/DispatchWidgets.h"
#include "views/framework/View.h"

class DefaultMissionPanelDelegate;
class GeneralPanelAnimation;
class RewardItemController;

class DispatchMission_View_V2 : public View {
 public:
  using State = DispatchMissionListItemController::DispatchMissionState;
  using SelectState = DispatchMissionSelectCharacterItemController::SelectState;
  static constexpr float CharacterCardShowDelay = 0.08f;
  static constexpr const char* sFreeRefresh = "<color=#FFFFFF><b>{0}</b></color><color=#808080>/{1}</color>";

  std::vector<engine::Ref<DispatchMissionListItemController>> missions;
  std::vector<engine::Ref<DispatchMissionSelectCharacterItemController>> characters;
  std::vector<engine::Ref<RewardItemController>> normalRewards, bonusRewards;
  // The parents whose children, in order, are the five cards, the three slots and the reward icons.
  engine::Ref<engine::Node> missionGroup, characterGroup, normalRewardGroup, bonusRewardGroup;
  engine::OrderedMap<std::string, State> missionStateDict;
  engine::OrderedMap<std::string, SelectState> characterStateDict;
  engine::OrderedMap<std::string, engine::Ref<DispatchMissionSelectCharacterItemController>> characterItemDict;
  engine::OrderedMap<std::string, engine::Ref<RewardItemController>> bonusRewardItemDict;
  engine::Ref<DispatchMissionListItemController> curSelectedMissionItem;
  int64_t nextAutoRefreshTime = 0;
  engine::Ref<QvTimer> qvTimer;

  engine::Ref<engine::ui::Label> txtTeamsDispatched, txtAutoRefreshTimeLeft, txtNumOfManualRefreshRemain,
      txtNaxNumOfManualRefreshRemain, txtFreeRefreshCounter, txtCost;
  engine::Ref<engine::ui::Image> imgCurrencyIcon;
  engine::Ref<engine::Node> goRefreshCost, goDispatchText;
  engine::Ref<engine::ui::Button> btnRefresh, btnDeploy;
  // The entrance: the objects shown with their panel animations when the board opens, and the card panels,
  // in board order, that come in one after another.
  std::vector<engine::Ref<engine::Node>> _animationObjects;
  std::vector<engine::Ref<GeneralPanelAnimation>> _characterCardPanel;
  std::vector<std::unique_ptr<DefaultMissionPanelDelegate>> _animationDelegates;

  DispatchMission_View_V2();
  ~DispatchMission_View_V2() override;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override;
  void OnMissionItemClick(State state, DispatchMissionListItemController* item);
  void OnSelectCharacterItemClick(const std::string& characterId);
  engine::Task<void> OnBtnDeployClick();
  engine::Task<void> OnBtnRefreshClick();
  void UpdateRefreshButton();
  void UpdateResetRemaining();
  void UpdateTeamDispatched();

  DESCRIBE(DispatchMission_View_V2, View, missionGroup, characterGroup, normalRewardGroup, bonusRewardGroup,
           txtTeamsDispatched, txtAutoRefreshTimeLeft, txtNumOfManualRefreshRemain, txtNaxNumOfManualRefreshRemain,
           txtFreeRefreshCounter, txtCost, imgCurrencyIcon, goRefreshCost, goDispatchText, btnRefresh, btnDeploy,
           _animationObjects, _characterCardPanel)
  VIEW_INFO(DispatchMission_View_V2, ViewIdentifier::DispatchMission_View_V2, "DispatchMission_View_V2")

 protected:
  void OnDestroy() override;

 private:
  engine::Task<void> InitPanel();
  void PlayEntrance();
  void SelectItem(DispatchMissionListItemController* item);
  void UpdateSelectCharacter(DispatchMissionListItemController* item);
  void UpdateAllRewards(DispatchMissionListItemController* item);
  void AutoFill(DispatchMissionListItemController* item);
  engine::Task<void> Claim(engine::Ref<DispatchMissionListItemController> item);
  void SetDeployInteractable(bool interactable);
};
