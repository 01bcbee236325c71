/*
 * Draws the dispatch missions as cards and runs the page on which a team and boosting items are
 * chosen for one of them. The cards hand their clicks to the panel through the callbacks given in
 * RefreshOverview. The panel sends the request, and on a successful reply it replaces the
 * profile's dispatch state and then draws the cards again, in that order. On the detail page the
 * slots hold the choice, and UpdateMissionCalculation works out the figures from them after a
 * change. Nothing chosen there touches the profile until the server has accepted the deployment.
 */
#include "legacy/screens/dispatch/DispatchPanel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "app/saves/DeviceSaves.h"
#include "app/services/AnalyticsManager.h"
#include "app/ui/Dialogs.h"
#include "app/ui/GameBase.h"
#include "core/character/CharacterData.h"
#include "legacy/client/AWSLambdaManager.h"
#include "legacy/client/FirstGenerationServices.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/ItemData.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/screens/common/InterfaceSound.h"
#include "legacy/screens/common/ScaleShown.h"
#include "legacy/screens/common/ScreenLookups.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/general/Common.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/presentation/SharedAssets.h"
#include "views/framework/ViewController.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace legacy {

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Config = GameDataManager::DispatchMissionConfig;

constexpr float kRewardIconScale = 0.875f;
constexpr float kCardPortraitScale = 0.25f;
const engine::Color kWhite{1, 1, 1, 1};

// Switches the node itself on or off, whereas Show changes its scale. The two are not
// interchangeable: ShownByScale reads the scale and cannot see what is done here.
void Active(const engine::Ref<engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

void SetTerm(engine::ui::Label* label, const std::string& term) {
  if (!label) return;
  // A label with a LocalizedText is given the term and leaves the text to that component; any
  // other label gets the finished translation.
  if (auto* localized = label->GetNode()->GetComponent<engine::LocalizedText>()) {
    localized->SetTerm(term);
  } else {
    label->SetText(Translated(term));
  }
}

// Null until a configuration is there, so the readers below check it and fall back to zero values.
const Config* TheConfig() {
  return GameDataManager::instance().dispatchMissionConfig.get();
}

// A level without an entry in the configuration reads as 0 hours and team level 0.
float HoursOf(int level) {
  const Config* config = TheConfig();
  const float* hours = config ? config->levelTimeDict().Find(level) : nullptr;
  return hours ? *hours : 0.f;
}
int RequiredOf(int level) {
  const Config* config = TheConfig();
  const int* required = config ? config->levelTeamLevelDict().Find(level) : nullptr;
  return required ? *required : 0;
}

std::string HoursText(float hours) {
  // The hours are rounded to whole seconds before formatting: 1.5 hours become 5400.
  return Common::GetRemainTimeText(Common::TimeSpan(static_cast<int64_t>(std::lround(hours * 3600.0))), true);
}

int RefreshCost(int noOfRefresh) {
  const Config* config = TheConfig();
  if (!config) return 0;
  // The cost grows by one step per refresh already made and stops at the limit. With a step of 10
  // and a limit of 50, a count of 0 costs nothing, 3 costs 30 and 7 costs 50.
  return std::min(noOfRefresh * config->refreshIncrementalCrystalCost(), config->crystalCostLimit());
}

// The settings key under which a mission's notification id is kept. It is numbered from one, so
// position 0 gives "DispatchMission_1". The key belongs to the place in the list and not to the
// mission, so it must be built from the list in which the mission still has that place.
std::string NotificationKey(int position) {
  return "DispatchMission_" + std::to_string(position + 1);
}

// The mission's index in the given list, or -1 when there is no data or no mission with that id.
// The result holds for that list alone and has to be looked up again after ReplaceDispatchState.
int PositionOf(const PlayerProfile::PlayerDispatchMissionData* data, int missionId) {
  if (!data) return -1;
  for (size_t i = 0; i < data->missions.size(); ++i) {
    if (data->missions[i].missionData.id == missionId) return static_cast<int>(i);
  }
  return -1;
}

// A read-out stops counting and reads "0", so that its next count starts there.
void StopAtZero(NumberTextAnimation* number) {
  if (!number) return;
  // The running count is stopped before the text is written, since it could otherwise write over
  // the zero.
  number->StopAllRoutines();
  if (number->numberText) number->numberText->SetText("0");
}

// A member that is not a boolean reads as false, so a reply without the flag takes the same path
// as one that says false.
bool ReplyFlag(const JsonNode& reply, const char* key) {
  const engine::Json& value = Member(reply.value, key);
  return value.is_boolean() && value.get<bool>();
}

// A picker's visible cells fade in from the top one, 0.05 seconds apart.
template <class Grid>
void CascadeFade(Grid& grid) {
  constexpr float kCascadeSeconds = 0.2f;
  constexpr float kCascadeStagger = 0.05f;
  auto cells = grid.Cells();
  // Visible cells are not assumed to come in screen order, so they are sorted by height, highest
  // first. The place in this order sets the delay: the fourth cell (k = 3) starts after 0.15
  // seconds and is fully shown after 0.35.
  std::stable_sort(cells.begin(), cells.end(),
                   [](auto* a, auto* b) { return a->GetNode()->localPosition.y > b->GetNode()->localPosition.y; });
  for (size_t k = 0; k < cells.size(); ++k) {
    engine::ui::CanvasGroup* group = cells[k]->_cellCanvasGroup.Get();
    if (!group) continue;
    // A fade left from an earlier opening is ended first, or two tweens would write the same
    // alpha. The alpha is then set to zero at once, because a delayed cell would otherwise stay
    // visible until its turn.
    engine::Tweens::Kill(group);
    group->alpha = 0;
    engine::Tweens::To(group, 0.f, 1.f, kCascadeSeconds, [group](float a) {
      group->alpha = a;
    })->SetDelay(static_cast<float>(k) * kCascadeStagger);
  }
}

}  // namespace

std::string DifficultyName(int level) {
  switch (static_cast<DispatchMissionDifficulty>(level)) {
    case DispatchMissionDifficulty::B:
      return "B";
    case DispatchMissionDifficulty::A:
      return "A";
    case DispatchMissionDifficulty::S:
      return "S";
    case DispatchMissionDifficulty::SS:
      return "SS";
    case DispatchMissionDifficulty::None:
      return "None";
  }
  // A level outside the enumeration is shown as its number.
  return std::to_string(level);
}

// The pickers have no flag of their own for being open: BackButtonClick decides by this test. Both
// x and y must differ from zero, z is not looked at, and a null node counts as hidden.
bool ShownByScale(const engine::Node* node) {
  return node && node->localScale.x != 0 && node->localScale.y != 0;
}

// ---- Mission card ------------------------------------------------------------------------------------------------

void DispatchMissionOld::Awake() {
  // The handlers are added once and read the stored mission and actions at the time of the click,
  // so SetUp can exchange those freely without adding handlers again. Until the first SetUp,
  // hasMission_ keeps the clicks without effect.
  if (_deployBtn)
    _deployBtn->clicked.Add(this, [this] {
      if (hasMission_ && _deployAction) _deployAction(_mission.missionData);
    });
  if (_refreshBtn)
    _refreshBtn->clicked.Add(this, [this] {
      if (hasMission_ && _refreshAction) _refreshAction(_mission.missionData.id);
    });
  if (_confirmBtn)
    _confirmBtn->clicked.Add(this, [this] {
      // One button serves two purposes: _confirmAction is the cancel action while the mission runs
      // and the finish action once it is cleared.
      if (hasMission_ && _confirmAction) _confirmAction(_mission.missionData.id);
    });
}

// Draws the card in one of three states, told apart by the timestamps: not started (start is -1),
// running (the finish lies ahead) or cleared. The card is reused for whatever mission comes to its
// place, so the timer and the cleared flag are reset and each state sets the objects it depends
// on.
void DispatchMissionOld::SetUp(const DispatchMission& mission, int noOfRefresh,
                               std::function<void(const DispatchMissionData&)> deploy, std::function<void(int)> refresh,
                               std::function<void(int)> cancel, std::function<void(int)> finish) {
  _mission = mission;
  hasMission_ = true;
  _deployAction = std::move(deploy);
  _refreshAction = std::move(refresh);
  _cancelAction = std::move(cancel);
  _finishAction = std::move(finish);
  _elapsedTime = 0;
  _cleared = false;
  const DispatchMissionData& data = _mission.missionData;
  if (_rankText) _rankText->SetText(DifficultyName(data.level));

  // The reward row: the mission's rewards, the divider, then the great-success rewards.
  if (engine::Node* row = _rewardsListParentTF.Get()) {
    // The loop runs over a pinned copy because DestroyNow changes the row's own list of children.
    // The divider is a child of the same row and is kept for the next use.
    for (const auto& child : std::vector<engine::Pin<engine::Node>>(row->Children())) {
      if (child.get() != _greatSuccessSeperateLineTF.Get()) child->DestroyNow();
    }
    auto icon = engine::Template::Find(rewardIconTemplate);
    const auto add = [&](const RewardData& reward) {
      if (!icon) return;
      engine::Node* node = icon->Instantiate(row);
      node->localScale = {kRewardIconScale, kRewardIconScale, 1};
      if (auto* made = node->GetComponent<RewardItemIconObj>()) made->Setup(reward, false, false, false, true, true);
    };
    for (const RewardData& reward : data.rewardDatas) add(reward);
    // The divider is moved to the end between the two rounds of adding. At that moment the
    // ordinary rewards are in the row and the great-success ones are not, which puts it between
    // them. With no great-success rewards it is hidden.
    if (engine::Node* divider = _greatSuccessSeperateLineTF.Get()) {
      divider->SetActive(!data.greatSuccessRewardDatas.empty());
      if (!data.greatSuccessRewardDatas.empty()) divider->SetAsLastSibling();
    }
    for (const RewardData& reward : data.greatSuccessRewardDatas) add(reward);
  }

  if (_mission.startingTimestamp == -1) {
    Active(_deployingDetailObject, false);
    Active(_startDeployObject, true);
    Active(_timeGroupObject, true);
    Active(_clearObject, false);
    if (_progressBarImg) {
      _progressBarImg->color = uncleared;
      _progressBarImg->fillAmount = 0;
    }
    SetTerm(_timeLabelText.Get(), "Dispatch/TimeRequired_Text");
    if (_timeText) _timeText->SetText(HoursText(HoursOf(data.level)));
    if (_levelLimitText) _levelLimitText->SetText(std::to_string(RequiredOf(data.level)) + "-320");
    // The first refresh costs nothing, so the cost display is hidden while the count is zero.
    Active(_refreshItemObject, noOfRefresh != 0);
    if (_refreshCostText) _refreshCostText->SetText(std::to_string(RefreshCost(noOfRefresh)));
    return;
  }

  Active(_deployingDetailObject, true);
  Active(_startDeployObject, false);
  // All portraits are hidden first, since the card may have shown a larger team before. Those in
  // use then get their own small scale, which Show could not give them because it sets a scale of
  // one.
  for (const auto& portrait : _charImgList) Show(portrait, false);
  for (size_t i = 0; i < _mission.characterIds.size() && i < _charImgList.size(); ++i) {
    engine::ui::Image* portrait = _charImgList[i].Get();
    if (!portrait) continue;
    portrait->GetNode()->localScale = {kCardPortraitScale, kCardPortraitScale, 1};
    portrait->sprite = DispatchPortrait(_mission.characterIds[i]);
  }
  if (Common::GetCurrentTimestamp() < _mission.finishingTimestamp) {
    Active(_timeGroupObject, true);
    Active(_clearObject, false);
    if (_progressBarImg) _progressBarImg->color = uncleared;
    SetTerm(_timeLabelText.Get(), "Dispatch/TimeRemain_Text");
    Running();
    Active(_greatSuccessObject, true);
    Active(_clearIconObject, false);
    // The chance is a fraction: 0.25 is shown as "25" and 0.125 as "12.5", with a decimal place
    // used when the percentage is not whole.
    const float percent = _mission.greatSuccessChance * 100;
    if (_greatSuccessPercentageText)
      _greatSuccessPercentageText->SetText(
          NumberTextAnimation::FormatNumber(percent, Common::IsThisInteger(percent) ? "0" : "0.0"));
    SetTerm(_confirmLabel.Get(), "Dispatch/CancelMission_Text");
    _confirmAction = _cancelAction;
    return;
  }
  // The mission was already over when the card was drawn, so the effect is not played. Clear
  // leaves the bar's fill alone, which is why it is set to full afterwards.
  Clear(false);
  if (_progressBarImg) _progressBarImg->fillAmount = 1;
}

// The running bar fills with the share of the mission's time gone by.
void DispatchMissionOld::Running() {
  const double total = static_cast<double>(_mission.finishingTimestamp - _mission.startingTimestamp);
  const double left = static_cast<double>(Common::GetRemainTimestamp(_mission.finishingTimestamp)) /
                      static_cast<double>(Common::TicksPerSecond);
  if (_progressBarImg)
    _progressBarImg->fillAmount = total > 0 ? static_cast<float>(std::clamp(1 - left / total, 0.0, 1.0)) : 1.f;
  if (_timeText) _timeText->SetText(Common::GetAfterRemainTimeText(_mission.finishingTimestamp, true));
}

// Turns the card to its cleared state, either from SetUp or from Update when the time runs out
// under the player's eyes. Setting _cleared stops Update from coming here again, so the effect
// plays once, and the confirm button now collects the mission instead of cancelling it.
void DispatchMissionOld::Clear(bool playEffect) {
  _cleared = true;
  Active(_timeGroupObject, false);
  Active(_clearObject, true);
  if (_progressBarImg) _progressBarImg->color = cleared;
  if (playEffect && _clearVfx) _clearVfx->Play();
  Active(_greatSuccessObject, false);
  Active(_clearIconObject, true);
  SetTerm(_confirmLabel.Get(), "Dispatch/FinishMission_Text");
  _confirmAction = _finishAction;
}

void DispatchMissionOld::Update() {
  // Only a running mission needs the clock: a cleared card is final until the next SetUp, and a
  // finishing time of -1 means that nothing was started.
  if (!hasMission_ || _cleared || _mission.finishingTimestamp == -1) return;
  _elapsedTime += static_cast<float>(engine::World::Main().DeltaTime());
  if (_elapsedTime < 1) return;
  // The card is brought up to date about once a second. The fraction is carried over and whole
  // seconds are dropped, so 2.7 seconds after a long frame give one update and leave 0.7.
  _elapsedTime -= std::floor(_elapsedTime);
  if (Common::GetCurrentTimestamp() < _mission.finishingTimestamp) {
    Running();
  } else {
    Clear(true);
  }
}

// ---- The panel ---------------------------------------------------------------------------------------------------

void DispatchPanel::Awake() {
  if (_autoTeamBtn) _autoTeamBtn->clicked.Add(this, [this] { AutoFormTeamButtonOnClick(); });
  if (_deployBtn) _deployBtn->clicked.Add(this, [this] { DeployButtonOnClick(); });
  for (size_t i = 0; i < _ownerButtons.size(); ++i) {
    // The button's index is captured by value and becomes the id that OwnerButtonOnClick filters
    // by.
    if (_ownerButtons[i]) _ownerButtons[i]->clicked.Add(this, [this, i] { OwnerButtonOnClick(static_cast<int>(i)); });
  }
}

PlayerProfile* DispatchPanel::_playerProfile() const {
  return FirstGenerationServices::Profile();
}

// Looks the state up afresh on each call. The pointer is owned by the profile and may be dead
// after ReplaceDispatchState, so it must not be kept across that call.
PlayerProfile::PlayerDispatchMissionData* DispatchPanel::playerDispatchMissionData() const {
  PlayerProfile* profile = _playerProfile();
  return profile ? profile->playerDispatchMissionData.get() : nullptr;
}

void DispatchPanel::SetUp() {
  ShowCurrency();
  // Counts still running are stopped before UpdateCurrency starts new ones on the same read-outs.
  for (NumberTextAnimation* number : {_playerCrystalTextAnim.Get(), _playerCoinTextAnim.Get()}) {
    if (number) number->StopAllRoutines();
  }
  UpdateCurrency();
}

void DispatchPanel::UpdateCurrency() {
  PlayerProfile* profile = _playerProfile();
  if (!profile) return;
  if (_playerCrystalTextAnim) _playerCrystalTextAnim->SetNum(static_cast<float>(profile->playerCrystal()), "0");
  if (_playerCoinTextAnim) _playerCoinTextAnim->SetNum(static_cast<float>(profile->playerCoin()), "0");
}

// Pairs cards and missions by position and stops at the shorter of the two lists. It reads the
// state held by the profile, so after a reply ReplaceDispatchState has to come first. The
// callbacks pass the mission's id on, since its place may hold another mission later.
void DispatchPanel::RefreshOverview() {
  auto* data = playerDispatchMissionData();
  if (!data) return;
  for (size_t i = 0; i < _dispatchMissions.size() && i < data->missions.size(); ++i) {
    if (!_dispatchMissions[i]) continue;
    _dispatchMissions[i]->SetUp(
        data->missions[i], data->noOfRefresh,
        [this](const DispatchMissionData& mission) { StartDeployButtonOnClick(mission); },
        [this](int id) { RefreshButtonOnClick(id); }, [this](int id) { CancelButtonOnClick(id); },
        [this](int id) { FinishButtonOnClick(id); });
  }
}

void DispatchPanel::ShowCurrency() {
  Show(_currencyTF, true);
}
void DispatchPanel::HideCurrency() {
  Show(_currencyTF, false);
}

// Turned off while the character picker is open and on again when it closes, so each opening needs
// its CloseCharacterPicker.
void DispatchPanel::SetRewardScrolling(bool on) {
  for (engine::ui::ScrollArea* area : {_rewardScrollRect.Get(), _greatSuccessRewardScrollRect.Get()}) {
    if (area) area->horizontal = on;
  }
}

// Goes back one level per call: an open character picker first, then an open item picker, and the
// detail page last. With a picker open it therefore takes two calls to reach the overview. While
// the detail page is inactive the call does nothing.
void DispatchPanel::BackButtonClick() {
  if (!_contentObject || !_contentObject->ActiveSelf()) return;
  if (ShownByScale(_selectingCharacterGorupTF.Get())) {
    CloseCharacterPicker();
  } else if (ShownByScale(_itemBoostingPanelTF.Get())) {
    Show(_itemBoostingPanelTF, false);
    curSelectedBaseItemIndex_ = -1;
  } else {
    // This branch undoes StartDeployButtonOnClick step by step, and the two have to be changed
    // together. Resetting _missionData also makes the calculation, the automatic team and the
    // deploy button return early until another mission is opened.
    overrideBack_ = false;
    Active(_overviewObject, true);
    Active(_contentObject, false);
    Show(_modeColumnTF, true);
    _missionData.reset();
    ShowCurrency();
  }
}

// Opens the detail page for a mission that has not started. The server is not asked for anything
// here; that waits for DeployButtonOnClick.
void DispatchPanel::StartDeployButtonOnClick(const DispatchMissionData& missionData) {
  overrideBack_ = true;
  PlayInterfaceSound("Click");
  Active(_overviewObject, false);
  Active(_contentObject, true);
  Show(_modeColumnTF, false);
  HideCurrency();
  ContentSetUp(missionData);
}

// The list is emptied before the template is looked up, so without a template it ends up empty and
// does not keep another mission's rewards. The children are copied because DestroyNow changes the
// list being walked.
void DispatchPanel::ShowRewards(engine::Node* list, const std::vector<RewardData>& rewards) {
  if (!list) return;
  for (const auto& child : std::vector<engine::Pin<engine::Node>>(list->Children())) child->DestroyNow();
  auto icon = engine::Template::Find(rewardIconTemplate);
  if (!icon) return;
  for (const RewardData& reward : rewards) {
    engine::Node* node = icon->Instantiate(list);
    node->localScale = {kRewardIconScale, kRewardIconScale, 1};
    if (auto* made = node->GetComponent<RewardItemIconObj>()) made->Setup(reward, false, false, false, true, true);
  }
}

// Prepares the detail page from nothing: it keeps a copy of the mission, collects the characters
// already away, resets the read-outs, empties the slots and connects the grids. The calculation
// comes last because it reads both the mission and the slots.
void DispatchPanel::ContentSetUp(const DispatchMissionData& missionData) {
  _missionData = missionData;
  dispatchingCharIds_.clear();
  if (auto* data = playerDispatchMissionData()) {
    // The ids are gathered from all missions in the state, and AutoFormTeamButtonOnClick uses them
    // to leave out characters who are already dispatched.
    for (const auto& mission : data->missions) {
      dispatchingCharIds_.insert(dispatchingCharIds_.end(), mission.characterIds.begin(), mission.characterIds.end());
    }
  }
  const PC::Duty related = GameCommonEnumUtil::DispatchMissionDutyRelatedConvert(missionData.type);
  if (_missionTypeImage) _missionTypeImage->sprite = DutyMark(related);
  // The term is built from the enumeration's own value name, so renaming a value also changes the
  // term that is looked up. The null pointer carries nothing but the enumeration's type.
  SetTerm(_missionTypeText.Get(), "Dispatch/MissionType_" +
                                      std::string(DescribeEnum(static_cast<PC::DispatchMissionType*>(nullptr))
                                                      .NameOf(static_cast<int64_t>(missionData.type))) +
                                      "_Text");
  if (_rankText) _rankText->SetText(DifficultyName(missionData.level));

  // Rewards go under the scroll area's content, or under the area's own node when it has none. A
  // missing area gives null, which ShowRewards accepts.
  auto content = [](const engine::Ref<engine::ui::ScrollArea>& area) -> engine::Node* {
    if (!area) return nullptr;
    return area->content ? area->content->GetNode() : area->GetNode();
  };
  ShowRewards(content(_rewardScrollRect), missionData.rewardDatas);
  ShowRewards(content(_greatSuccessRewardScrollRect), missionData.greatSuccessRewardDatas);

  for (engine::ui::Label* sign :
       {_timeCharBoostingPlusMinusSign.Get(), _timeItemBoostingPlusMinusSign.Get(),
        _greatSuccessCharBoostingPlusMinusSign.Get(), _greatSuccessItemBoostingPlusMinusSign.Get()}) {
    if (sign) sign->SetText("");
  }
  for (NumberTextAnimation* number :
       {_timeCharBoostingPercent.Get(), _timeItemBoostingPercent.Get(), _greatSuccessCharBoostingPercent.Get(),
        _greatSuccessItemBoostingPercent.Get(), _greatSuccessChanceText.Get()}) {
    StopAtZero(number);
  }
  if (_curTeamLevelText && _curTeamLevelText->numberText) _curTeamLevelText->numberText->SetText("0");
  if (_timeRequiredText) _timeRequiredText->SetText(HoursText(HoursOf(missionData.level)));
  if (_minTeamLevelText) {
    StopAtZero(_minTeamLevelText.Get());
    _minTeamLevelText->SetNum(static_cast<float>(RequiredOf(missionData.level)), "0");
  }

  _charDatas.clear();
  if (PlayerProfile* profile = _playerProfile()) {
    for (const auto& [id, character] : profile->characterDict()) {
      // Empty entries are left out here, and this is why the picker and the automatic team can use
      // the characters in _charDatas without a null check.
      if (character) _charDatas.push_back(character);
    }
  }
  for (size_t i = 0; i < teamUnits.size(); ++i) {
    if (!teamUnits[i]) continue;
    // PreSetUp tells the slot its index and click action, and SetUp(nullptr) empties it, so no
    // choice is carried over from the mission opened before.
    teamUnits[i]->PreSetUp(static_cast<int>(i), [this](int index) { BaseGroupTeamCharacterButtonOnClick(index); });
    teamUnits[i]->SetUp(nullptr);
  }
  if (_dispatchTeamCharacterGridView)
    _dispatchTeamCharacterGridView->OnCellClicked(
        [this](int index, DispatchTeamCharacterScrollCell* cell) { OnDispatchTeamCharacterCellClicked(index, cell); });
  for (size_t i = 0; i < boostingItems.size(); ++i) {
    if (!boostingItems[i]) continue;
    boostingItems[i]->PreSetUp(static_cast<int>(i), [this](int index) { BaseGroupItemButtonOnClick(index); });
    boostingItems[i]->SetUp(nullptr);
  }
  if (_dispatchItemGridView)
    _dispatchItemGridView->OnCellClicked(
        [this](int index, DispatchItemScrollCell* cell) { OnItemCellClicked(index, cell); });
  // With the slots just emptied the team level is 0, so the deploy button is disabled here unless
  // the required level is 0.
  UpdateMissionCalculation();
}

// Shows one contribution as a separate sign and an absolute percentage. For time a positive value
// is a saving and gets a minus: 0.25 reads "-" and "25" in the positive colour. For the
// great-success chance 0.25 gets a plus, and -0.5 reads "-" and "50" in the negative colour.
void DispatchPanel::ShowBoosting(engine::ui::Label* sign, NumberTextAnimation* number, float value, bool timeValue) {
  if (number) number->SetNum(std::fabs(value * 100), Common::IsThisInteger(value * 100) ? "0" : "0.0");
  engine::ui::Label* numberLabel = number ? number->numberText.Get() : nullptr;
  engine::ui::Label* parentLabel = nullptr;
  // A label on the number's parent node, where there is one, takes the same colour as the number.
  if (numberLabel && numberLabel->GetNode()->Parent())
    parentLabel = numberLabel->GetNode()->Parent()->GetComponent<engine::ui::Label>();
  engine::Color color = kWhite;
  std::string text;
  // The threshold is eight times the smallest float, so in practice zero alone falls below it.
  // Zero gets no sign and stays white.
  if (std::fabs(value) >= 8 * std::numeric_limits<float>::denorm_min()) {
    text = timeValue ? (value > 0 ? "-" : "+") : (value > 0 ? "+" : "-");
    color = value > 0 ? positive : negative;
  }
  if (sign) {
    sign->SetText(text);
    sign->color = color;
  }
  if (numberLabel) numberLabel->color = color;
  if (parentLabel) parentLabel->color = color;
}

// Works out the time and the great-success chance from the filled slots and sets whether the
// mission can be deployed. The results are for display: DeployButtonOnClick sends the chosen ids
// and none of these figures.
void DispatchPanel::UpdateMissionCalculation() {
  if (!_missionData) return;
  const Config* config = TheConfig();
  const int level = _missionData->level;
  const int required = RequiredOf(level);
  const PC::Duty related = GameCommonEnumUtil::DispatchMissionDutyRelatedConvert(_missionData->type);
  int teamLevel = 0;
  float charTime = 0;
  for (const auto& slot : teamUnits) {
    if (!slot || !slot->charData()) continue;
    teamLevel += slot->charData()->GetLevel(0);
    const PC::Duty duty = slot->charData()->GetDuty();
    // Each character adds to the team level, but only one of the mission's related duty also
    // shortens the time.
    if (duty != related || !config) continue;
    if (const float* rate = config->typeTimeDecreaseRateDict().Find(duty)) charTime += *rate;
  }
  float itemGreat = 0, itemTime = 0;
  for (const auto& slot : boostingItems) {
    if (!slot || !slot->itemData()) continue;
    itemGreat += slot->itemData()->dispatchGreatSuccess();
    itemTime += slot->itemData()->dispatchTime();
  }
  const float perLevel = config ? config->greatSuccessChanceIncreasePerLevelExceed() : 0.f;
  // Levels above the requirement raise the chance. With 100 required, a team of 120 and 0.01 per
  // level, the bonus is 0.2; a team at or below 100 gets none.
  const float levelBonus = teamLevel > required ? perLevel * static_cast<float>(teamLevel - required) : 0.f;
  // The savings of characters and items are added first and limited together. A cut of 0.25 turns
  // 4 hours into 3. A negative sum is raised to zero in the next step, so the displayed time does
  // not exceed the mission's own.
  const float timeCut = std::min(charTime + itemTime, config ? config->timeDecreaseLimit() : 0.f);
  const float hours = (1 - std::max(timeCut, 0.f)) * HoursOf(level);
  if (_timeRequiredText) _timeRequiredText->SetText(HoursText(hours));
  // The same order as for the time: items giving 0.15 and a level bonus of 0.2 make 0.35, which a
  // limit of 0.3 brings down to 0.3. Without a configuration the limit is zero.
  const float chance = std::min(itemGreat + levelBonus, config ? config->greatSuccessChanceLimit() : 0.f);
  if (_greatSuccessChanceText) {
    const float shown = std::max(chance, 0.f);
    _greatSuccessChanceText->SetNum(shown * 100, Common::IsThisInteger(shown * 100) ? "0" : "0.0");
  }
  // These read-outs get the separate contributions before the limits, so together they can show
  // more than the totals above.
  ShowBoosting(_timeCharBoostingPlusMinusSign.Get(), _timeCharBoostingPercent.Get(), charTime, true);
  ShowBoosting(_timeItemBoostingPlusMinusSign.Get(), _timeItemBoostingPercent.Get(), itemTime, true);
  ShowBoosting(_greatSuccessCharBoostingPlusMinusSign.Get(), _greatSuccessCharBoostingPercent.Get(), levelBonus, false);
  ShowBoosting(_greatSuccessItemBoostingPlusMinusSign.Get(), _greatSuccessItemBoostingPercent.Get(), itemGreat, false);
  if (_curTeamLevelText) _curTeamLevelText->SetNum(static_cast<float>(teamLevel), "0");
  // Reaching the required level exactly is enough.
  if (_deployBtn) _deployBtn->interactable = teamLevel >= required;
}

// ---- Character picker --------------------------------------------------------------------------------------------

void DispatchPanel::BaseGroupTeamCharacterButtonOnClick(int index) {
  PlayInterfaceSound("Click");
  _curSelectedBaseTeamCharacterIndex = index;
  Show(_selectingCharacterGorupTF, true);
  Show(_baseGroupTF, false);
  SetRewardScrolling(false);
  _selectedOwnerButtonId = -1;
  // The picker opens on every character; the owner buttons narrow it.
  _gridViewCharDatas = _charDatas;
  UpdateDispatchTeamCharacterGridView();
}

// Owner button 0 lists every character of the profile; 1 only those whose class the mission favours.
void DispatchPanel::OwnerButtonOnClick(int id) {
  // Pressing the button already chosen leaves the list as it is, without sound or a new fade.
  if (id == _selectedOwnerButtonId) return;
  PlayInterfaceSound("Click");
  _selectedOwnerButtonId = id;
  _gridViewCharDatas.clear();
  const PC::Duty related =
      _missionData ? GameCommonEnumUtil::DispatchMissionDutyRelatedConvert(_missionData->type) : PC::Duty::None;
  for (const auto& character : _charDatas) {
    if (id == 0 || character->GetDuty() == related) _gridViewCharDatas.push_back(character);
  }
  UpdateDispatchTeamCharacterGridView();
}

void DispatchPanel::UpdateDispatchTeamCharacterGridView() {
  std::vector<DispatchTeamCharacterRecord> records;
  // The first record is null and stands for an empty choice: clicking its cell clears the slot.
  records.push_back(nullptr);
  for (const auto& character : _gridViewCharDatas) {
    const std::string colour =
        GameAssetManager::instance
            ? GameAssetManager::instance->forceColorData().BattleTeamColorImage(character->ForceColor())
            : std::string();
    records.push_back(std::make_shared<DispatchTeamCharacterItemData>(
        character, DispatchPortrait(character->characterNumID), colour));
  }
  if (!_dispatchTeamCharacterGridView) return;
  _dispatchTeamCharacterGridView->UpdateContents(std::move(records));
  // The fade comes after the new contents because it works on the cells visible at that time.
  CascadeFade(*_dispatchTeamCharacterGridView);
}

void DispatchPanel::CloseCharacterPicker() {
  Show(_selectingCharacterGorupTF, false);
  Show(_baseGroupTF, true);
  SetRewardScrolling(true);
  // With no slot selected, a late cell click is turned away by the range check in
  // OnDispatchTeamCharacterCellClicked.
  _curSelectedBaseTeamCharacterIndex = -1;
}

// Puts the clicked character into the slot that opened the picker, or empties the slot for the
// null record. Clicking the character already there, or the null record for an empty slot, changes
// nothing, but the picker still closes.
void DispatchPanel::OnDispatchTeamCharacterCellClicked(int index, DispatchTeamCharacterScrollCell* cell) {
  static_cast<void>(index);
  PlayInterfaceSound("Click");
  if (_curSelectedBaseTeamCharacterIndex < 0 || _curSelectedBaseTeamCharacterIndex >= int(teamUnits.size()) ||
      !teamUnits[size_t(_curSelectedBaseTeamCharacterIndex)] || !cell)
    return;
  DispatchMissionTeamUnit& slot = *teamUnits[size_t(_curSelectedBaseTeamCharacterIndex)];
  const DispatchTeamCharacterRecord& entry = cell->teamCharacterItemData;
  if (!entry && slot.charData()) {
    slot.SetUp(nullptr);
  } else if (entry && (!slot.charData() || slot.charData()->characterNumID != entry->charData->characterNumID)) {
    // A character may hold one slot at a time, so it is taken out of its old slot before it enters
    // the new one. If slot 0 holds A and slot 2 holds B, choosing A for slot 2 leaves slot 0 empty
    // and drops B from the team. One match is enough, since the rule held before the click.
    for (const auto& other : teamUnits) {
      if (other && other.Get() != &slot && other->charData() &&
          other->charData()->characterNumID == entry->charData->characterNumID) {
        other->SetUp(nullptr);
        break;
      }
    }
    slot.SetUp(entry->charData);
  }
  UpdateMissionCalculation();
  CloseCharacterPicker();
}

// ---- Item picker -------------------------------------------------------------------------------------------------

void DispatchPanel::BaseGroupItemButtonOnClick(int index) {
  PlayInterfaceSound("Click");
  curSelectedBaseItemIndex_ = index;
  Show(_itemBoostingPanelTF, true);
  UpdateItemGridView();
}

void DispatchPanel::UpdateItemGridView() {
  std::vector<DispatchItemRecord> records;
  const auto& table = GameDataManager::instance().itemDataDict;
  if (PlayerProfile* profile = _playerProfile()) {
    for (const auto& [id, count] : profile->itemDict()) {
      const auto* found = table.Find(id);
      if (!found || !*found || (*found)->type() != PC::ItemType::DispatchMissionBoostingItem || count <= 0) continue;
      // The profile's count stays as it is until the deployment succeeds, so items already placed
      // are subtracted here. With 3 owned and 2 in slots, the picker offers 1. An item used up
      // this way is still listed, with a quantity of 0.
      int used = 0;
      for (const auto& slot : boostingItems) {
        if (slot && slot->itemData() && slot->itemData()->id() == id) ++used;
      }
      records.push_back(
          std::make_shared<DispatchItemData>(PC::ItemType::DispatchMissionBoostingItem, *found, count - used));
    }
  }
  std::stable_sort(records.begin(), records.end(), [](const DispatchItemRecord& a, const DispatchItemRecord& b) {
    if (a->itemData->id() != b->itemData->id()) return a->itemData->id() < b->itemData->id();
    return a->itemData->rarity() > b->itemData->rarity();
  });
  // The null record for an empty choice goes in after the sort, since the comparison reads the
  // item of each record.
  records.insert(records.begin(), nullptr);
  if (!_dispatchItemGridView) return;
  _dispatchItemGridView->UpdateContents(std::move(records));
  CascadeFade(*_dispatchItemGridView);
}

// Works like the character click, with one difference: the same item may sit in several slots as
// long as some are left. Choosing the item the slot already holds changes nothing and closes the
// picker, even when its quantity is 0.
void DispatchPanel::OnItemCellClicked(int index, DispatchItemScrollCell* cell) {
  static_cast<void>(index);
  PlayInterfaceSound("Click");
  if (curSelectedBaseItemIndex_ < 0 || curSelectedBaseItemIndex_ >= int(boostingItems.size()) ||
      !boostingItems[size_t(curSelectedBaseItemIndex_)] || !cell)
    return;
  DispatchMissionBoostingItem& slot = *boostingItems[size_t(curSelectedBaseItemIndex_)];
  const DispatchItemRecord& entry = cell->dispatchItemData;
  const bool other = entry && (!slot.itemData() || slot.itemData()->id() != entry->itemData->id());
  if (!entry && slot.itemData()) {
    slot.SetUp(nullptr);
  } else if (other && entry->quantity == 0) {
    // Nothing of it is left to place: the picker stays open.
    return;
  } else if (other && entry->quantity > 0) {
    slot.SetUp(entry->itemData);
  }
  UpdateMissionCalculation();
  Show(_itemBoostingPanelTF, false);
  curSelectedBaseItemIndex_ = -1;
}

// ---- The detail page's buttons -----------------------------------------------------------------------------------

void DispatchPanel::AutoFormTeamButtonOnClick() {
  PlayInterfaceSound("Click");
  if (!_missionData) return;
  const PC::Duty related = GameCommonEnumUtil::DispatchMissionDutyRelatedConvert(_missionData->type);
  std::vector<std::shared_ptr<Data::CharacterData>> candidates;
  for (const auto& character : _charDatas) {
    if (std::find(dispatchingCharIds_.begin(), dispatchingCharIds_.end(), character->characterNumID) ==
        dispatchingCharIds_.end())
      candidates.push_back(character);
  }
  // Level decides first and the related duty breaks ties. Of a level 80 without the duty, a level
  // 80 with it and a level 75 with it, the second comes first and the level 75 last. Full ties
  // keep the order of _charDatas.
  std::stable_sort(candidates.begin(), candidates.end(), [related](const auto& a, const auto& b) {
    if (a->GetLevel(0) != b->GetLevel(0)) return a->GetLevel(0) > b->GetLevel(0);
    return a->GetDuty() == related && b->GetDuty() != related;
  });
  // Slots beyond the candidates are emptied: a character they kept may now sit in an earlier slot too.
  for (size_t i = 0; i < teamUnits.size(); ++i) {
    if (teamUnits[i]) teamUnits[i]->SetUp(i < candidates.size() ? candidates[i] : nullptr);
  }
  UpdateMissionCalculation();
}

// Replaces the whole dispatch state with the one in the reply instead of patching single missions.
// The cards keep showing their old copies until RefreshOverview is called.
void DispatchPanel::ReplaceDispatchState(const JsonNode& reply) {
  if (PlayerProfile* profile = _playerProfile()) {
    profile->playerDispatchMissionData = std::make_shared<PlayerProfile::PlayerDispatchMissionData>(
        JsonNode{Member(reply.value, "playerDispatchMissionData")});
  }
}

void DispatchPanel::DeployButtonOnClick() {
  PlayInterfaceSound("Confirm");
  if (!_missionData) return;
  std::vector<int> characterIds, itemUsedIds;
  for (const auto& slot : teamUnits) {
    if (slot && slot->charData()) characterIds.push_back(slot->charData()->characterNumID);
  }
  for (const auto& slot : boostingItems) {
    if (slot && slot->itemData()) itemUsedIds.push_back(slot->itemData()->id());
  }
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client) return;
  // The id is copied out because BackButtonClick may reset _missionData before the reply's handler
  // needs it.
  const int missionId = _missionData->id;
  engine::Ref<DispatchPanel> self(this);
  client->StartDispatchMission(missionId, characterIds, itemUsedIds,
                               [self, missionId, itemUsedIds](bool success, const JsonNode& reply) {
                                 // The panel may be gone when the reply arrives, so the reference
                                 // is tested before anything is used. A failed request leaves the
                                 // profile and the page as they were.
                                 if (!success || !self) return;
                                 if (PlayerProfile* profile = self->_playerProfile()) {
                                   // The list has one entry per filled slot, so an item placed in
                                   // two slots is taken off twice.
                                   for (int id : itemUsedIds) profile->UpdateItemQuantity(id, -1);
                                 }
                                 self->BackButtonClick();
                                 self->ReplaceDispatchState(reply);
                                 self->RefreshOverview();
                                 auto& store = engine::SettingsStore::Shared();
                                 // A player who has not touched the setting counts as having it
                                 // on, since the default is 1.
                                 if (ReplyFlag(reply, "timeRefresh") || store.GetInt("dispatchNoti", 1) != 1) return;
                                 auto* data = self->playerDispatchMissionData();
                                 // The position is looked up in the state just taken from the
                                 // reply, because the finishing time needed for the notification
                                 // is there.
                                 const int position = PositionOf(data, missionId);
                                 if (position < 0 || !NotificationManager::instance) return;
                                 const auto id = NotificationManager::instance->SendNotification(
                                     Translated("Notification/DispatchMissionFinished_Title"),
                                     Translated("Notification/DispatchMissionFinished_Desc"),
                                     data->missions[size_t(position)].finishingTimestamp, std::nullopt, true, true,
                                     NotificationManager::DispatchChannelId);
                                 // The id is kept under the position so that CancelButtonOnClick
                                 // can withdraw the notification later.
                                 if (id) store.SetInt(NotificationKey(position), *id);
                               });
}

// ---- Card actions ------------------------------------------------------------------------------------------------

void DispatchPanel::RefreshButtonOnClick(int missionId) {
  PlayInterfaceSound("Click");
  PlayerProfile* profile = _playerProfile();
  auto* data = playerDispatchMissionData();
  if (!profile || !data) return;
  // A shortage of crystals is caught here and answered with a dialog, without a request. The cost
  // is not deducted locally: the new balance is taken from the reply.
  if (profile->playerCrystal() < RefreshCost(data->noOfRefresh)) {
    CommonDialog::CreateMessageDialog(Translated("Menu/ErrorMessage_Text"), Translated("Shop/CurrencyNotEnough_Text"),
                                      OnTopLayer(), "", {});
    return;
  }
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client) return;
  engine::Ref<DispatchPanel> self(this);
  client->RefreshDispatchMission(missionId, [self](bool success, const JsonNode& reply) {
    if (!success || !self) return;
    // With the flag set the balance is left alone, but the mission state from the reply is taken
    // over in both cases.
    if (!ReplyFlag(reply, "timeRefresh")) {
      if (PlayerProfile* owner = self->_playerProfile(); owner && Has(reply.value, "updatedCurrency"))
        owner->SetCrystal(Int(reply.value, "updatedCurrency"));
      self->UpdateCurrency();
    }
    self->ReplaceDispatchState(reply);
    self->RefreshOverview();
  });
}

// Asks for confirmation first and sends the request from the dialog's callback. The client and the
// panel are checked at that point, as either may have gone while the dialog was open.
void DispatchPanel::CancelButtonOnClick(int missionId) {
  PlayInterfaceSound("Click");
  engine::Ref<DispatchPanel> self(this);
  CommonDialog::CreateConfirmDialog(
      Translated("Menu/Notice_Text"), Translated("Dispatch/ConfirmCancelDispatch_Text"), OnTopLayer(), "",
      [self, missionId] {
        AWSLambdaManager* client = AWSLambdaManager::instance.Get();
        if (!client || !self) return;
        client->CancelDispatchMission(missionId, [self, missionId](bool success, const JsonNode& reply) {
          if (!success || !self) return;
          if (!ReplyFlag(reply, "timeRefresh")) {
            // The key has to be worked out before ReplaceDispatchState, while the mission is still
            // found at the position it was deployed under.
            const std::string key = NotificationKey(PositionOf(self->playerDispatchMissionData(), missionId));
            auto& store = engine::SettingsStore::Shared();
            const int id = store.GetInt(key, 0);
            // An id of 0 means that none was stored, as happens when notifications were turned off
            // at deployment. The key is deleted either way.
            if (id != 0 && NotificationManager::instance) NotificationManager::instance->CancelNotification(id);
            store.Delete(key);
          }
          self->ReplaceDispatchState(reply);
          self->RefreshOverview();
        });
      },
      "", {});
}

// A cleared mission is collected: the server pays it and puts a new mission in its place; the rewards open in
// the reward popup, and the mission's finished notification is forgotten.
void DispatchPanel::FinishButtonOnClick(int missionId) {
  PlayInterfaceSound("Click");
  AWSLambdaManager* client = AWSLambdaManager::instance.Get();
  if (!client) return;
  engine::Ref<DispatchPanel> self(this);
  client->FinishDispatchMission(missionId, [self, missionId](bool success, const JsonNode& reply) {
    if (!success || !self) return;
    // As with cancelling, the position is read from the old state, before the reply's state takes
    // its place.
    const std::string key = NotificationKey(PositionOf(self->playerDispatchMissionData(), missionId));
    engine::SettingsStore::Shared().Delete(key);
    std::vector<RewardData> rewards = ReadRewardList(JsonNode{Member(reply.value, "rewards")});
    if (PlayerProfile* profile = self->_playerProfile()) {
      // Crystals and coins arrive as new totals and are set, while other rewards are added to the
      // amounts held. Adding the currency rewards as well would count them twice: a total of 500
      // that includes a reward of 100 coins must stay 500.
      if (Has(reply.value, "playerCrystal")) profile->SetCrystal(Int(reply.value, "playerCrystal"));
      if (Has(reply.value, "playerCoin")) profile->SetCoin(Int(reply.value, "playerCoin"));
      for (const RewardData& reward : rewards) {
        if (reward.itemType != PC::ItemType::Crystal && reward.itemType != PC::ItemType::Coin)
          profile->UpdateItemQuantity(reward.itemID, reward.quantity);
      }
    }
    self->UpdateCurrency();
    self->ReplaceDispatchState(reply);
    self->RefreshOverview();
    // The popup comes last because it takes over the reward list, which is not usable here
    // afterwards. Without rewards none is opened.
    if (!rewards.empty())
      static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::Reward_Popup, std::move(rewards)));
  });
}

}  // namespace legacy

DEFINE_DESCRIPTION(legacy::DispatchMissionOld)
DEFINE_DESCRIPTION(legacy::DispatchPanel)
