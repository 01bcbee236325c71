// The dispatch mode of the first-generation stage select: a panel of mission cards, each opening (when not
// started) a detail page where characters go into team slots and boosting items into item slots, with the
// mission's length and great-success chance previewed from the first-generation dispatch configuration. The
// panel only previews: the server decides a started mission's end and chance, and every reply replaces the
// profile's whole dispatch state. Starting a mission schedules a notification for its end on the dispatch
// channel; cancelling withdraws it; a cleared mission is collected with "FinishDispatchMission".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/screens/dispatch/DispatchSlots.h"
#include "platform/render/Color.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"

namespace engine {
class ParticleEmitter;
}
namespace engine::ui {
class Button;
class Image;
class Label;
class ScrollArea;
}  // namespace engine::ui

namespace legacy {

class PlayerProfile;
class RewardItemIconObj;
struct JsonNode;

using DispatchMission = PlayerProfile::PlayerDispatchMissionData::Mission;
using DispatchMissionData = DispatchMission::MissionData;

// The difficulty a mission's level reads as: None 0, B 1, A 2, S 3, SS 4.
enum class DispatchMissionDifficulty : int32_t { None = 0, B = 1, A = 2, S = 3, SS = 4 };
std::string DifficultyName(int level);

// One mission card.
class DispatchMissionOld : public engine::Component {
 public:
  // Both card colours are written as fractions of 255: this one is red 255, green 126, blue 0, an
  // orange, and `cleared` is red 87, green 255, blue 0, a green.
  static inline const engine::Color uncleared{1.0f, 126.f / 255.f, 0.0f, 1.0f};
  static inline const engine::Color cleared{87.f / 255.f, 1.0f, 0.0f, 1.0f};

  engine::Ref<engine::ui::Label> _missionName, _rankText, _timeLabelText, _timeText, _levelLimitText, _refreshCostText,
      _greatSuccessPercentageText, _confirmLabel;
  engine::Ref<engine::Node> _rewardsListParentTF, _greatSuccessSeperateLineTF, _timeGroupObject, _clearObject,
      _startDeployObject, _refreshItemObject, _deployingDetailObject, _greatSuccessObject, _clearIconObject;
  std::string rewardIconTemplate = "views/legacy/RewardItemIconObj";
  engine::Ref<engine::ui::Image> _progressBarImg;
  engine::Ref<engine::ParticleEmitter> _clearVfx;
  engine::Ref<ButtonEx> _refreshBtn, _deployBtn, _confirmBtn;
  std::vector<engine::Ref<engine::ui::Image>> _charImgList;

  // The deploy action gets the mission's whole data, while refresh, cancel and finish get only an
  // int. `_confirmAction` has no parameter here, so what the confirm button does is settled inside
  // the card.
  void SetUp(const DispatchMission& mission, int noOfRefresh, std::function<void(const DispatchMissionData&)> deploy,
             std::function<void(int)> refresh, std::function<void(int)> cancel, std::function<void(int)> finish);
  bool Cleared() const { return _cleared; }
  // Null until the card has a mission, so test it before use. The pointer leads into the card's
  // own copy, so it must not outlive the card, and what it points to may change when the card is
  // set up again.
  const DispatchMission* Mission() const { return hasMission_ ? &_mission : nullptr; }

  DESCRIBE(DispatchMissionOld, engine::Component, _missionName, _rankText, _timeLabelText, _timeText, _levelLimitText,
           _refreshCostText, _greatSuccessPercentageText, _confirmLabel, _rewardsListParentTF,
           _greatSuccessSeperateLineTF, _timeGroupObject, _clearObject, _startDeployObject, _refreshItemObject,
           _deployingDetailObject, _greatSuccessObject, _clearIconObject, rewardIconTemplate, _progressBarImg,
           _clearVfx, _refreshBtn, _deployBtn, _confirmBtn, _charImgList)

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Running();
  void Clear(bool playEffect);
  // A mission can only be built from a JSON node, so the card starts with one made from an empty
  // object. `hasMission_` tells that placeholder from a real mission, and the two must change
  // together.
  DispatchMission _mission{legacy::JsonNode{engine::Json::object()}};
  bool hasMission_ = false;
  std::function<void(const DispatchMissionData&)> _deployAction;
  std::function<void(int)> _refreshAction, _confirmAction, _cancelAction, _finishAction;
  float _elapsedTime = 0;
  bool _cleared = false;
};

// The cells of both grids look this panel up through the current stage select and read its state
// while they fill themselves: the item slot being edited, the items and characters in the slots,
// and the characters already away. After a change to any of these, the visible cells keep their
// old marks until they are refreshed.
class DispatchPanel : public engine::Component {
 public:
  static inline const engine::Color positive{0.6f, 1.0f, 0.25f, 1.0f};
  static inline const engine::Color negative{0.9f, 0.2f, 0.2f, 1.0f};

  engine::Ref<engine::Node> _overviewObject, _contentObject;
  std::vector<engine::Ref<DispatchMissionOld>> _dispatchMissions;
  engine::Ref<engine::ui::Image> _missionTypeImage;
  engine::Ref<engine::ui::Label> _missionTypeText, _missionNameText, _rankText, _timeRequiredText;
  engine::Ref<engine::ui::ScrollArea> _rewardScrollRect, _greatSuccessRewardScrollRect;
  std::string rewardIconTemplate = "views/legacy/RewardItemIconObj";
  // Each sign has a label apart from its number, because the number read-out counts up a magnitude
  // without a sign.
  engine::Ref<engine::ui::Label> _timeCharBoostingPlusMinusSign, _timeItemBoostingPlusMinusSign,
      _greatSuccessCharBoostingPlusMinusSign, _greatSuccessItemBoostingPlusMinusSign;
  engine::Ref<NumberTextAnimation> _timeCharBoostingPercent, _timeItemBoostingPercent, _greatSuccessCharBoostingPercent,
      _greatSuccessItemBoostingPercent, _greatSuccessChanceText, _minTeamLevelText, _curTeamLevelText,
      _playerCrystalTextAnim, _playerCoinTextAnim;
  engine::Ref<engine::Node> _baseGroupTF, _itemBoostingPanelTF, _selectingCharacterGorupTF, _modeColumnTF, _currencyTF;
  engine::Ref<ButtonEx> _autoTeamBtn, _deployBtn;
  // Entries may be null, and a slot without a character has null `charData()`; the character cells
  // test for both when they look for characters already placed.
  std::vector<engine::Ref<DispatchMissionTeamUnit>> teamUnits;
  // Indexed by `curSelectedBaseItemIndex()`. The item cells check that index against this list's
  // size before they use it.
  std::vector<engine::Ref<DispatchMissionBoostingItem>> boostingItems;
  engine::Ref<DispatchItemGridView> _dispatchItemGridView;
  engine::Ref<DispatchTeamCharacterGridView> _dispatchTeamCharacterGridView;
  // The character picker's owner buttons (ids 0 and 1).
  std::vector<engine::Ref<engine::ui::Button>> _ownerButtons;

  void SetUp();
  void UpdateCurrency();
  void RefreshOverview();
  void ShowCurrency();
  void HideCurrency();
  void BackButtonClick();
  // Fits the deploy action of a mission card, which hands over the mission's data rather than its
  // id.
  void StartDeployButtonOnClick(const DispatchMissionData& missionData);
  void ContentSetUp(const DispatchMissionData& missionData);
  void UpdateMissionCalculation();
  // The index is the one the slot was given in `PreSetUp` and passes back on a click.
  void BaseGroupTeamCharacterButtonOnClick(int index);
  void OwnerButtonOnClick(int id);
  void UpdateDispatchTeamCharacterGridView();
  void BaseGroupItemButtonOnClick(int index);
  void UpdateItemGridView();
  void AutoFormTeamButtonOnClick();
  void DeployButtonOnClick();
  // This and the two handlers after it take a mission id, the form of a card's refresh, cancel and
  // finish actions.
  void RefreshButtonOnClick(int missionId);
  void CancelButtonOnClick(int missionId);
  void FinishButtonOnClick(int missionId);

  // The panel has no field for this state and asks for it when needed. As replies replace the
  // state, don't hold on to the pointer across a request.
  PlayerProfile::PlayerDispatchMissionData* playerDispatchMissionData() const;
  // Holds values of `characterNumID`. A character listed here gets a cell that can't be clicked
  // and shows the dispatching mark.
  const std::vector<int>& dispatchingCharIds() const { return dispatchingCharIds_; }
  // -1 means that no item slot is being edited, and then no item cell is marked as selected.
  int curSelectedBaseItemIndex() const { return curSelectedBaseItemIndex_; }
  bool overrideBack() const { return overrideBack_; }

  DESCRIBE(DispatchPanel, engine::Component, _overviewObject, _contentObject, _dispatchMissions, _missionTypeImage,
           _missionTypeText, _missionNameText, _rankText, _timeRequiredText, _rewardScrollRect,
           _greatSuccessRewardScrollRect, rewardIconTemplate, _timeCharBoostingPlusMinusSign,
           _timeItemBoostingPlusMinusSign, _greatSuccessCharBoostingPlusMinusSign,
           _greatSuccessItemBoostingPlusMinusSign, _timeCharBoostingPercent, _timeItemBoostingPercent,
           _greatSuccessCharBoostingPercent, _greatSuccessItemBoostingPercent, _greatSuccessChanceText,
           _minTeamLevelText, _curTeamLevelText, _playerCrystalTextAnim, _playerCoinTextAnim, _baseGroupTF,
           _itemBoostingPanelTF, _selectingCharacterGorupTF, _modeColumnTF, _currencyTF, _autoTeamBtn, _deployBtn,
           teamUnits, boostingItems, _dispatchItemGridView, _dispatchTeamCharacterGridView, _ownerButtons)
  OPERATIONS(DispatchPanel, AutoFormTeamButtonOnClick, DeployButtonOnClick, BackButtonClick)

 protected:
  void Awake() override;

 private:
  PlayerProfile* _playerProfile() const;
  // The index counts the grid's entries, not the cells on screen. Cells are recycled, so the
  // pointer suits the click itself but may show another entry later.
  void OnDispatchTeamCharacterCellClicked(int index, DispatchTeamCharacterScrollCell* cell);
  void OnItemCellClicked(int index, DispatchItemScrollCell* cell);
  void CloseCharacterPicker();
  void SetRewardScrolling(bool on);
  void ReplaceDispatchState(const JsonNode& reply);
  // `value` is a share, so 0.25 stands for 25 percent. `timeValue` is needed because a share above
  // 0 shortens a mission's time but raises its chance, which calls for opposite signs.
  void ShowBoosting(engine::ui::Label* sign, NumberTextAnimation* number, float value, bool timeValue);
  void ShowRewards(engine::Node* list, const std::vector<RewardData>& rewards);

  std::vector<int> dispatchingCharIds_;
  // Empty while no mission has been chosen. It is held by value, so the detail page needs no
  // pointer into the profile's mission list.
  std::optional<DispatchMissionData> _missionData;
  // -1 matches neither owner button, whose ids are 0 and 1.
  int _selectedOwnerButtonId = -1;
  int _curSelectedBaseTeamCharacterIndex = -1;
  int curSelectedBaseItemIndex_ = -1;
  // Ownership is shared with the team slots, which take the same pointer type, so a slot keeps its
  // character even after these lists are rebuilt.
  std::vector<std::shared_ptr<Data::CharacterData>> _charDatas;
  std::vector<std::shared_ptr<Data::CharacterData>> _gridViewCharDatas;
  bool overrideBack_ = false;
};

// Whether a node is shown: its scale is not zero (the pickers, slot area, mode buttons and currency bar hide so).
bool ShownByScale(const engine::Node* node);

}  // namespace legacy
