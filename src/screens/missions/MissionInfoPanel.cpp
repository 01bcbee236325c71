/*
 * Shows the details of one stage and handles its buttons. ShowInfoPanel looks the stage up, keeps
 * it in curSelectDungeon together with flags drawn from its story, its enemies and the player's
 * completion record, and rebuilds texts, goals and rewards from them. The button handlers read
 * that stored state when clicked, so it must be set before they run. Deploying leads to the team
 * view, or for a stage without enemies to its story, which on the first play must be entered on
 * the server before it is shown.
 */
#include "screens/missions/MissionInfoPanel.h"

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "rules/progress/DungeonUtils.h"
#include "screens/dungeon/MissionDungeonInfo_PopupView_V2.h"
#include "screens/items/RewardItemController.h"
#include "screens/missions/popups/Playback_PopupView_V2.h"
#include "screens/missions/popups/StageIntel_PopupView_V2.h"
#include "screens/story/StroyViewData.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"
#include "views/loading/LoadingLayer.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/SetClick.h"

using PC = Ulmar::Korvex::PlayfabConstants;

namespace {
// "3" becomes "03", an empty string "00", and two or more characters stay unchanged.
std::string PadTwo(const std::string& number) {
  return number.size() < 2 ? std::string(2 - number.size(), '0') + number : number;
}

// Null means the stage has not been completed; an entry holding no record counts the same. The
// pointer is not owning, so use it at once and do not keep it in a click handler or across a wait.
const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* CompletionOf(const std::string& dungeonId) {
  const auto* found = GameState::CurrentPlayer().DungeonCompleteds().Find(dungeonId);
  return found && *found ? found->get() : nullptr;
}

// For buttons whose action is set again with each stage, unlike the close button, which Awake
// wires once. A button absent from the layout is skipped.
void Replace(engine::ui::Button* button, engine::Component* owner, std::function<void()> action) {
  if (!button) return;
  SetClick(*button, owner, std::move(action));
}
}  // namespace

// Episode "1" and stage "4" give "01-04".
std::string MissionInfoPanelController::EpisodeStage(const std::string& episode, const std::string& stage) {
  return PadTwo(episode) + "-" + PadTwo(stage);
}

void MissionInfoPanelController::Awake() {
  if (btnCloseInfoPanel) btnCloseInfoPanel->clicked.Add(this, [this] { OnBtnCloseInfoPanelClick(); });
}

// Hides the panel only; the selected stage and its flags stay.
void MissionInfoPanelController::CloseInfoPanel() {
  if (goInfoPanel) goInfoPanel->SetActive(false);
}

void MissionInfoPanelController::ShowInfoPanel(const std::string& dungeonId) {
  // The stage already selected is not rebuilt while this component's node is active.
  if (GetNode()->ActiveSelf() && curSelectDungeon && curSelectDungeon->dungeonId == dungeonId) {
    return;
  }
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  auto found = stages.find(dungeonId);
  // An unknown id returns before anything is changed, so the previous stage stays selected and
  // displayed.
  if (found == stages.end() || !found->second) return;
  curSelectDungeon = found->second;
  const DungeonStaticData& stage = *curSelectDungeon;
  if (txtRecommendLv) {
    txtRecommendLv->SetText(
        engine::Format(LocalizationUtils::GetLocaleByTerm("Quest/Mission_Dungeon_RecommendedLv"), stage.recommendedLv));
  }
  if (txtEpisodeStage) txtEpisodeStage->SetText(EpisodeStage(stage.episode, stage.stage));
  if (i2LocStageTitle) {
    // The term uses the numbers as stored, without the padding of the label above: chapter 1,
    // episode 2, stage 3 gives "ChapterStage_1_2_3", while the label reads "02-03" for "2" and
    // "3".
    i2LocStageTitle->SetTerm(
        engine::Format("ChapterStageTitle/ChapterStage_{0}_{1}_{2}", stage.chapter, stage.episode, stage.stage));
  }
  const DungeonCompleted* record = CompletionOf(stage.dungeonId);
  isCompleted = record != nullptr;
  // The kind of stage follows from what its data lacks: no story means battle only, no enemies
  // means story only. Playback needs a completed stage that has both.
  isBattleOnly = stage.dungeonStory.empty();
  isStoryOnly = stage.enemy.empty();
  enablePlayback = isCompleted && !isBattleOnly && !isStoryOnly;
  const MissionDungeonInfoData intel(curSelectDungeon, !isBattleOnly && isCompleted);
  // The handler carries its own copy of the data, so the popup gets the completion state as it was
  // when the stage was shown.
  Replace(stageIntalButton.Get(), this,
          [intel] { (void)ViewController::ShowPopupView(ViewIdentifier::MissionDungeonInfo_PopupView_V2, intel); });

  // Goals: the (n)-star one-time reward granted is goal n achieved; its text turns white, a goal not achieved
  // keeps the colour its text has.
  if (!stage.achievement.empty()) {
    // Without a completion record all three are false, and the record is not read.
    const bool achieved[3] = {record && record->oneStarOneTimeRewarded, record && record->twoStarOneTimeRewarded,
                              record && record->threeStarOneTimeRewarded};
    engine::ui::Image* marks[3] = {imgAchieved1.Get(), imgAchieved2.Get(), imgAchieved3.Get()};
    engine::ui::Label* texts[3] = {txtAchievement1.Get(), txtAchievement2.Get(), txtAchievement3.Get()};
    engine::LocalizedText* terms[3] = {i2LocAchievement1.Get(), i2LocAchievement2.Get(), i2LocAchievement3.Get()};
    for (size_t n = 0; n < 3; ++n) {
      if (marks[n]) marks[n]->sprite = achieved[n] ? sAchievementCompleted : sAchievementToDo;
      if (texts[n] && achieved[n]) texts[n]->color = engine::Color::White();
      // A stage may list fewer than three goals; the size check keeps the lookup within its list.
      if (terms[n] && n < stage.achievement.size()) {
        terms[n]->SetTerm(engine::Format("ChapterStageAchievement/{0}", stage.achievement[n].achievementId));
      }
    }
    if (goAchievementGroup) goAchievementGroup->SetActive(true);
  } else if (goAchievementGroup) {
    goAchievementGroup->SetActive(false);
  }

  // Cells of the previous stage must go first, or its rewards would remain beside the new ones.
  for (auto& cell : rewardItemControllers) {
    if (cell) cell->GetNode()->Destroy();
  }
  rewardItemControllers.clear();
  if (!stage.dungeonReward.empty()) {
    if (goRewardGroup) goRewardGroup->SetActive(true);
    for (const auto& group : stage.dungeonReward) SetupRewardItem(group, record);
  } else if (goRewardGroup) {
    goRewardGroup->SetActive(false);
  }

  (void)UpdateDeployInfo(curSelectDungeon);
  // These handlers use the stage selected at the time of the click. The raid button's state is
  // being filled in separately by UpdateDeployInfo, which is not waited for.
  Replace(btnRaid.Get(), this, [this] { OnBtnRaidClick(); });
  Replace(btnDeploy.Get(), this, [this] { (void)OnBtnDeployClick(); });
  if (btnPlayback) {
    btnPlayback->GetNode()->SetActive(enablePlayback);
    if (enablePlayback) Replace(btnPlayback.Get(), this, [this] { (void)OnBtnPlaybackClick(); });
  }
  // Opened after the synchronous content is in place; the raid currency's icon may still arrive
  // later.
  if (goInfoPanel) goInfoPanel->SetActive(true);
}

// One-time rewards go to the first-clear list and all other types to the normal one. Call it once
// per reward group; it adds to the cells that ShowInfoPanel has cleared.
void MissionInfoPanelController::SetupRewardItem(const DungeonStaticData::DungeonReward& group,
                                                 const DungeonCompleted* completed) {
  auto shape = engine::Template::Find(stageRewardItemTemplate);
  const bool oneTime = group.type == PC::DungeonRewardType::OneTime;
  engine::Node* parent = oneTime ? firstClearRewardScrollViewContent.Get() : normalClearRewardScrollViewContent.Get();
  if (!shape || !parent) return;
  for (const auto& line : group.reward) {
    engine::Node* made = shape->Instantiate(parent);
    auto* cell = made ? made->GetComponent<StageRewardItemController>() : nullptr;
    if (!cell) continue;
    made->SetActive(true);
    // Kept so that the next stage shown can destroy it.
    rewardItemControllers.emplace_back(cell);
    // A star the stage cannot earn has no flag: its items show unclaimed, as before the first clear.
    const bool claimed = completed && oneTime && DungeonUtils::IsOneTimeRewarded(completed, group.star);
    cell->InitRewardItem(claimed, group.type, line);
  }
}

// The raid button has three states: hidden when the stage has no raid, visible but not clickable
// until the stage is completed, and clickable with currency icon and cost after that. The stage
// must not be null; the shared pointer keeps it alive while the icon loads.
engine::Task<void> MissionInfoPanelController::UpdateDeployInfo(std::shared_ptr<DungeonStaticData> dungeon) {
  if (!dungeon->canRaid) {
    if (goRaid) goRaid->SetActive(false);
    co_return;
  }
  const bool completed = GameState::CurrentPlayer().DungeonCompleteds().contains(dungeon->dungeonId);
  if (!completed) {
    if (cgRaid) cgRaid->interactable = false;
    if (goRaid) goRaid->SetActive(true);
    co_return;
  }
  if (cgRaid) cgRaid->interactable = true;
  // Tested after the wait, since the panel may be destroyed while the icon loads.
  engine::Ref<MissionInfoPanelController> self(this);
  if (AssetManager* assets = AssetManager::Instance()) {
    auto icon = co_await assets->GetIconByItemType(dungeon->raidCurrencyId, PC::ItemType::Currency);
    if (!self) co_return;
    if (imgRaidResin) imgRaidResin->SetSprite(icon.value_or(engine::Sprite{}));
  }
  if (txtRaidCost) txtRaidCost->SetText(engine::Format("{0}", dungeon->raidCost));
  if (goRaid) goRaid->SetActive(true);
}

void MissionInfoPanelController::OnBtnRaidClick() {
  // ShowInfoPanel wires the button for stages without a raid too, so the condition is checked
  // again here.
  if (curSelectDungeon && curSelectDungeon->canRaid) DungeonUtils::RaidDungeon(curSelectDungeon.get());
}

engine::Task<void> MissionInfoPanelController::OnBtnPlaybackClick() {
  co_await ViewController::ShowPopupView(ViewIdentifier::Playback_PopupView_V2,
                                         Playback_PopupView_V2::Playback_PopupView_V2_Data{curSelectDungeon});
}

engine::Task<void> MissionInfoPanelController::EnterTeamDeployView() {
  if (!curSelectDungeon) {
    // Reached when no stage has been selected yet.
    engine::Log::Error("Dungeon Data do not exist");
    co_return;
  }
  co_await ViewController::ShowStaticView(ViewIdentifier::TeamDeployView_V2, curSelectDungeon, false, true, true);
}

// Stages with enemies go to team selection, even when they also have a story. For the rest, the
// completion flag set by ShowInfoPanel decides between a first play and a replay.
engine::Task<void> MissionInfoPanelController::OnBtnDeployClick() {
  if (!isStoryOnly) {
    co_await EnterTeamDeployView();
    co_return;
  }
  if (curSelectDungeon) co_await PlayStory(!isCompleted);
}

// A story-only stage plays its story; its first play enters the stage with the player's first team, and the
// story's end finishes it.
engine::Task<void> MissionInfoPanelController::PlayStory(bool firstPlay) {
  // The local copy keeps this stage alive and unchanged even if another one is selected during the
  // waits below.
  const std::shared_ptr<DungeonStaticData> stage = curSelectDungeon;
  const auto* entry = StageIntel_PopupView_V2::StoryToPlay(*stage);
  if (!entry) co_return;
  StroyViewData story(DungeonUtils::GetMainStoryDialogEnum(stage->chapter), entry->storyId, {});
  if (!firstPlay) {
    // A replay only closes the story view at the end; the stage is neither entered nor finished
    // again.
    story.onStoryEnd = [] {
      ViewController::CloseStaticView(ViewIdentifier::StoryDialog_View_V2, {}, true, true, true);
    };
    co_await ViewController::ShowStaticView(ViewIdentifier::StoryDialog_View_V2, story, false, true, true);
    co_return;
  }
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  const auto& teams = GameState::CurrentPlayer().Teams();
  if (!client || teams.empty()) co_return;
  // The first team in the container's order is used, without asking the player. A player with no
  // teams has already left above, so begin() is valid.
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> team = teams.begin()->second;
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (loading) loading->ShowLitteLoading();
  auto reply = co_await client->EnterDungeon(stage->dungeonId, team);
  // If the server refuses the entry, the loading layer is removed and the story is not shown.
  if (!reply) {
    if (loading) loading->Dismiss();
    co_return;
  }
  // Set only after a successful entry, so the end of the story finishes a stage that was really
  // entered.
  story.onStoryEnd = [] { (void)StageIntel_PopupView_V2::FinishStoryStage(); };
  // Removed before the wait below, so the layer does not cover the story while it plays.
  if (loading) loading->Dismiss();
  co_await ViewController::ShowStaticView(ViewIdentifier::StoryDialog_View_V2, story, false, true, true);
}

DEFINE_DESCRIPTION(MissionInfoPanelController)
