/*
 * Builds a story chapter page from its template and keeps its episode tabs, panels and stage nodes
 * in step with the player's progress. The page loads the layout and hands over to the chapter
 * controller, which finds the panels and tabs and gives each a callback. Setup runs down through
 * the InitController methods; presses come back up the callbacks, from node to episode to chapter,
 * which opens the popup, or from tab to chapter, which swaps the panel. Chapter, episodes and tabs
 * listen for a finished dungeon separately and reread the shared player and static data.
 */
#include "screens/missions/MainQuestStage.h"

#include <algorithm>
#include <cctype>

#include "app/assets/AssetManager.h"
#include "backend/PlayfabManager.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "screens/missions/popups/StageIntel_PopupView_V2.h"
#include "views/framework/ViewController.h"
#include "views/framework/ViewServices.h"

namespace {

// How long centring a node takes, and so how long a tapped stage waits before its popup opens.
constexpr float kScrollSeconds = 0.1f;

// An empty string is blank too, because all_of is true over an empty range. The unsigned char
// parameter matters: isspace is undefined for the negative values a plain char can hold.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// Null when the id has no record. The pointer is borrowed from the pool, so use it at once and
// don't store it.
const Ulmar::Korvex::StaticData::DungeonStaticData* Stage(const std::string& dungeonId) {
  const auto& stages = GameState::CurrentPool().StaticDungeons();
  auto found = stages.find(dungeonId);
  return found == stages.end() ? nullptr : found->second.get();
}

// The entry's presence is itself the mark of completion: InitStage takes a non-null result as
// finished, whatever its stars.
const Ulmar::Korvex::PlayfabPlayer::DungeonCompleted* Completion(const std::string& dungeonId) {
  const auto& completed = GameState::CurrentPlayer().DungeonCompleteds();
  auto found = completed.find(dungeonId);
  return found == completed.end() ? nullptr : found->second.get();
}

// Returns 0 when there is no client, which StopListening takes as nothing to remove. The reaction
// gets neither id nor response, so each listener rereads the state it needs.
template <class F>
engine::ListenerId OnFinishedStage(engine::Object* owner, F&& react) {
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client) return 0;
  return client->OnFinishDungeonSuccess.Add(
      owner, [react](const std::string&, const Ulmar::Korvex::FinishDungeonResponse&) { react(); });
}

void StopListening(engine::ListenerId id) {
  if (auto* client = Ulmar::Korvex::PlayfabManager::Instance(); client && id) client->OnFinishDungeonSuccess.Remove(id);
}

}  // namespace

// ---- The page ------------------------------------------------------------------------------------------------

engine::Task<void> Mission_MainQuest_Stage_View_V2::SetupAsync(ViewData obj) {
  // The pointer form of any_cast gives null for an empty or differently typed payload instead of
  // throwing; both cases lead back to the lobby.
  const auto* data = std::any_cast<Mission_MainQuest_Stage_View_V2_Data>(&obj);
  if (!data) {
    DebugUtils::Log("Main Quest Data cant be null.");
    ViewController::Show(ViewIdentifier::Lobby_View_V3, {}, true, true);
    co_return;
  }
  mission_MainQuest_Stage_View_V2_Data = *data;
  co_await InitPanel(*data);
}

// The data is taken by value because this coroutine suspends while the layout loads, and a
// reference could outlive what it points to.
engine::Task<void> Mission_MainQuest_Stage_View_V2::InitPanel(Mission_MainQuest_Stage_View_V2_Data data) {
  engine::Ref<Mission_MainQuest_Stage_View_V2> self(this);
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  AssetManager::TemplatePtr layout = co_await assets->GetMainQuestChapterPrefabs(data.chapter);
  // The view may have been destroyed during the load. Members may be touched only after this
  // check.
  if (!self) co_return;
  if (!layout) {
    DebugUtils::LogError("No layout for chapter " + data.chapter);
    co_return;
  }
  engine::Node* placed = layout->Instantiate(chapterParent ? chapterParent.Get() : GetNode());
  mainQuestChapterController = placed->GetComponent<MissionMainQuestChapterController>();
  if (!mainQuestChapterController) co_return;
  // All four ids must be filled for a jump to one stage. If a single one is blank, the page opens
  // on the latest episode instead.
  if (!Blank(data.dungeonId) && !Blank(data.chapter) && !Blank(data.episode) && !Blank(data.stage)) {
    mainQuestChapterController->InitController(this, data.dungeonId, data.episode, data.stage);
  } else {
    mainQuestChapterController->InitController(this, "", "", "");
  }
}

void Mission_MainQuest_Stage_View_V2::BackButtonClick() {
  ViewController::CloseStaticView(ViewIdentifier::Mission_MainQuest_Stage_View_V2, {}, true, true, true);
}

void Mission_MainQuest_Stage_View_V2::HomeButtonOnClick() {
  ViewController::CloseStaticView(ViewIdentifier::Mission_MainQuest_Stage_View_V2, {}, true, true, true);
  View::HomeButtonOnClick();
}

// ---- The chapter -----------------------------------------------------------------------------------------------

void MissionMainQuestChapterController::Awake() {
  // Both setups skip episodes already in their dictionaries, so a finished dungeon doesn't
  // initialise a panel or tab twice; those refresh through their own listeners.
  finishListener_ = OnFinishedStage(this, [this] {
    SetupEpisodes();
    SetupToggles();
  });
}

void MissionMainQuestChapterController::OnDestroy() {
  StopListening(finishListener_);
}

void MissionMainQuestChapterController::InitController(Mission_MainQuest_Stage_View_V2* page,
                                                       const std::string& dungeonId, const std::string& episode,
                                                       const std::string& stage) {
  mission_MainQuest_Stage_View_V2 = page;
  missionMainQuestEpisodeControllers.clear();
  missionMainQuestStageToggleControllers.clear();
  if (episodePanelHolder) {
    // Hidden panels are searched as well, since the panels of episodes not on show are switched
    // off.
    for (auto* panel : episodePanelHolder->GetComponentsInChildren<MissionMainQuestEpisodeController>(true)) {
      missionMainQuestEpisodeControllers.emplace_back(panel);
    }
  }
  if (episodeGroup) {
    for (auto* tab : episodeGroup->GetComponentsInChildren<MissionMainQuestStageToggleController>(true)) {
      missionMainQuestStageToggleControllers.emplace_back(tab);
    }
  }
  // Panels come before tabs, so that episodeDict is filled by the time a tab's report asks for a
  // panel.
  SetupEpisodes();
  SetupToggles();
  if (dungeonId.empty()) {
    auto* data = QvGameDataManager::Instance();
    // With no latest episode, or no tab for it, no tab is chosen here and the layout's own state
    // stands.
    const auto latest = data ? data->GetLatestEpisode(chapter) : std::nullopt;
    if (latest) {
      if (auto tab = episodeToggleDict.find(*latest);
          tab != episodeToggleDict.end() && tab->second && tab->second->toggle) {
        tab->second->toggle->SetIsOn(true);
      }
    }
    return;
  }
  auto tab = episodeToggleDict.find(episode);
  // The tab goes first. Showing a panel for the first time starts a scroll to its last unlocked
  // node; the stage click below then replaces that scroll. In the reverse order the click's
  // completion would be dropped, and the popup with it.
  if (tab != episodeToggleDict.end() && tab->second && tab->second->toggle) tab->second->toggle->SetIsOn(true);
  auto panel = episodeDict.find(episode);
  if (panel == episodeDict.end() || !panel->second) return;
  for (const auto& node : panel->second->missionMainQuestStageNodeControllers) {
    if (node && node->dungeonId == dungeonId) {
      // Takes the same path as a tap: the node is marked and centred, then the popup opens. An id
      // that matches no node leaves just the tab selected.
      panel->second->OnBtnStageClick(node->dungeonId, node->stage, node->GetNode());
      return;
    }
  }
  (void)stage;
}

void MissionMainQuestChapterController::SetupEpisodes() {
  for (const auto& panel : missionMainQuestEpisodeControllers) {
    // The episode id is the key, so it must be unique within a chapter: a second panel with the
    // same id is passed over and gets no callback.
    if (!panel || episodeDict.contains(panel->episode)) continue;
    episodeDict.emplace(panel->episode, panel);
    episodeList.emplace_back(panel->GetNode());
    panel->InitController(
        this, [this](const std::string& dungeonId, engine::Node* node) { OnBtnStageClick(dungeonId, node); });
  }
}

void MissionMainQuestChapterController::SetupToggles() {
  // A chapter with one episode has nothing to switch to, so its tab can't be pressed.
  const bool interactable = missionMainQuestEpisodeControllers.size() > 1;
  for (const auto& tab : missionMainQuestStageToggleControllers) {
    if (!tab || episodeToggleDict.contains(tab->episode)) continue;
    episodeToggleDict.emplace(tab->episode, tab);
    tab->InitController(this, interactable, [this](const std::string& episode) { OnEpisodeToggleClick(episode); });
  }
}

void MissionMainQuestChapterController::OnEpisodeToggleClick(const std::string& episode) {
  ChangeEpisodePanel(episode);
}

void MissionMainQuestChapterController::ChangeEpisodePanel(const std::string& episode) {
  // Makes the report of a tab going off harmless, provided it comes before the report of the tab
  // going on. With episode 1 current, "1 off, 2 on" ends on 2; "2 on, 1 off" would go back to 1.
  if (episode == currentEpisode) return;
  if (auto old = episodeDict.find(currentEpisode); old != episodeDict.end() && old->second) {
    old->second->GetNode()->SetActive(false);
  }
  if (auto shown = episodeDict.find(episode); shown != episodeDict.end() && shown->second) {
    shown->second->GetNode()->SetActive(true);
  }
  currentEpisode = episode;
}

void MissionMainQuestChapterController::OnBtnStageClick(const std::string& dungeonId, engine::Node*) {
  ViewServices::Main().Play(UiSound::Click);
  (void)ViewController::ShowPopupView(ViewIdentifier::StageIntel_PopupView_V2,
                                      StageIntel_PopupView_V2::StageIntel_PopupView_V2_Data{dungeonId});
}

// ---- An episode ------------------------------------------------------------------------------------------------

void MissionMainQuestEpisodeController::InitController(MissionMainQuestChapterController* chapterRoot, Click callback) {
  missionMainQuestChapterController = chapterRoot;
  missionMainQuestStageNodeControllers.clear();
  if (stageHolder) {
    // The nodes switched on in the layout; the panel itself may still be hidden.
    for (auto* node : stageHolder->GetComponentsInChildren<MissionMainQuestStageNodeController>(true)) {
      // InitStage switches locked nodes off itself, so the list has to be gathered before its
      // first run; gathered afterwards, it would lack the locked nodes and they could not appear
      // later.
      if (node->GetNode()->ActiveSelf()) missionMainQuestStageNodeControllers.emplace_back(node);
    }
  }
  OnBtnStageClickEvent = std::move(callback);
  // The id doubles as a guard, so a repeated call doesn't add a second listener.
  if (!finishListener_) finishListener_ = OnFinishedStage(this, [this] { InitStage(); });
  InitStage();
  if (stageScrollView) {
    // Both strips share the normalised position, not the distance, which gives the background its
    // own speed. If the stages overflow their viewport by 2000 units and the background by 500,
    // position 0.5 shifts them by 1000 and 250.
    stageScrollView->changed.Add(this, [this](engine::Vector2 position) {
      if (backgroundScrollView) backgroundScrollView->SetHorizontalNormalizedPosition(position.x);
    });
  }
}

void MissionMainQuestEpisodeController::OnDestroy() {
  StopListening(finishListener_);
}

// Recomputes each node from static data and the player's records. It runs at setup and again after
// each finished dungeon, so the unlocked list is emptied first. A node without a static record is
// skipped and keeps its state.
void MissionMainQuestEpisodeController::InitStage() {
  unlockedStageNodes.clear();
  auto* data = QvGameDataManager::Instance();
  for (const auto& node : missionMainQuestStageNodeControllers) {
    if (!node) continue;
    const auto* stage = Stage(node->dungeonId);
    if (!stage) continue;
    // The key comes from the static record, while later lookups use the node's own stage, so the
    // two must agree. On a rerun emplace keeps the existing entry.
    stageNodeDict.emplace(stage->stage, node);
    const bool unlocked = data && data->CheckMainStoryStageUnlocked(*stage);
    const auto* completion = Completion(stage->dungeonId);
    const bool completed = completion != nullptr;
    // A finished stage stops being current unless it is an end point, which stays current so that
    // a fully played strip still has one. Unlocked and unfinished gives true; unlocked and
    // finished gives the value of endPoint.
    const bool isCurrent = unlocked && (!completed || stage->endPoint);
    if (unlocked) unlockedStageNodes.push_back(node);
    const auto click = [this](const std::string& id, const std::string& stageId, engine::Node* at) {
      OnBtnStageClick(id, stageId, at);
    };
    if (completed) {
      node->InitController(isCurrent, completion->oneStarOneTimeRewarded, completion->twoStarOneTimeRewarded,
                           completion->threeStarOneTimeRewarded, true, click);
    } else {
      node->InitController(isCurrent, false, false, false, false, click);
    }
  }
  // A hidden panel is left alone here; OnEnable marks its node when it is first shown.
  if (unlockedStageNodes.size() >= 2 && GetNode()->ActiveInHierarchy()) MarkLastUnlocked();
  DrawLine();
}

void MissionMainQuestEpisodeController::MarkLastUnlocked() {
  // "Last" means last in layout order, because the list follows the order in which the nodes were
  // found under stageHolder.
  if (unlockedStageNodes.empty() || !unlockedStageNodes.back()) return;
  auto& last = unlockedStageNodes.back();
  UpdateCurrentStageNodeIndicator(last->stage);
  ScrollToTargetNode(last->GetNode(), {});
}

void MissionMainQuestEpisodeController::OnEnable() {
  // Just the first showing jumps to the last unlocked node; coming back to the tab later keeps the
  // player's selection and scroll position.
  if (isFirstEnable) return;
  isFirstEnable = true;
  MarkLastUnlocked();
}

void MissionMainQuestEpisodeController::OnBtnStageClick(const std::string& dungeonId, const std::string& stage,
                                                        engine::Node* node) {
  // The marker moves at once, while the callback waits for the scroll to end.
  UpdateCurrentStageNodeIndicator(stage);
  // Held as a Ref, so a node destroyed during the scroll reaches the callback as null and not as a
  // dangling pointer.
  engine::Ref<engine::Node> at(node);
  ScrollToTargetNode(node, [this, dungeonId, at] {
    if (OnBtnStageClickEvent) OnBtnStageClickEvent(dungeonId, at.Get());
  });
}

void MissionMainQuestEpisodeController::UpdateCurrentStageNodeIndicator(const std::string& stage) {
  if (stage == currentSelectedStage) return;
  // The old marker goes off even if the new stage has no node, so two nodes are never marked
  // through this path.
  if (auto old = stageNodeDict.find(currentSelectedStage); old != stageNodeDict.end() && old->second) {
    old->second->SetCurrent(false);
  }
  if (auto shown = stageNodeDict.find(stage); shown != stageNodeDict.end() && shown->second)
    shown->second->SetCurrent(true);
  lastSelectedStage = currentSelectedStage;
  currentSelectedStage = stage;
}

void MissionMainQuestEpisodeController::ScrollToTargetNode(engine::Node* node, std::function<void()> onScrollComplete) {
  // With nothing to scroll, the completion still runs, so a tap opens its popup even in a layout
  // without a scroll area.
  if (!stageScrollView || !stageScrollView->content || !node) {
    if (onScrollComplete) onScrollComplete();
    return;
  }
  engine::Node* viewport =
      stageScrollView->viewport ? stageScrollView->viewport->GetNode() : stageScrollView->GetNode();
  // The content moves opposite to the node's offset. With the viewport at x -400 and the node at x
  // 1000, the target is -(-400 + 1000) = -600.
  const float target = -(viewport->localPosition.x + node->localPosition.x);
  // A running scroll is dropped with its completion; the new one decides.
  stageScrollView->StopMovement();
  scrollFrom_ = stageScrollView->content->AnchoredPosition();
  scrollTo_ = {target, 0};
  scrollElapsed_ = 0;
  scrollDone_ = std::move(onScrollComplete);
  scrolling_ = true;
}

void MissionMainQuestEpisodeController::Update() {
  if (!scrolling_ || !stageScrollView || !stageScrollView->content) return;
  scrollElapsed_ += static_cast<float>(engine::World::Main().DeltaTime());
  auto* content = stageScrollView->content.Get();
  if (scrollElapsed_ < kScrollSeconds) {
    // Linear from start to target. From 0 to -600, 0.04 s into the 0.1 s gives 0.4 of the way, or
    // -240.
    content->SetAnchoredPosition(scrollFrom_ + (scrollTo_ - scrollFrom_) * (scrollElapsed_ / kScrollSeconds));
    return;
  }
  // Set exactly, since the last frame usually overshoots the duration.
  content->SetAnchoredPosition(scrollTo_);
  scrolling_ = false;
  // The completion is moved out and the state cleared before it runs, because it may start another
  // scroll. Called in place, it could be overwritten while running; cleared afterwards, the new
  // scroll would be lost. A moved-from std::function has no specified content, hence the explicit
  // reset.
  auto done = std::move(scrollDone_);
  scrollDone_ = {};
  if (done) done();
}

void MissionMainQuestEpisodeController::DrawLine() {
  if (!uiLineRenderer || unlockedStageNodes.size() < 2) return;
  std::vector<engine::Vector2> points;
  for (const auto& node : unlockedStageNodes) {
    // Positions are used unconverted, so the nodes and the line must share one coordinate space in
    // the layout.
    if (node) points.push_back(engine::ui::RectOf(node->GetNode())->AnchoredPosition());
  }
  uiLineRenderer->SetPoints(std::move(points));
}

// ---- A stage node --------------------------------------------------------------------------------------------

void MissionMainQuestStageNodeController::Awake() {
  if (btnStage) {
    btnStage->clicked.Add(this, [this] {
      // The callback is read at the press, so it may be set or replaced after Awake.
      if (OnStageNodeClick) OnStageNodeClick(dungeonId, stage, GetNode());
    });
  }
}

void MissionMainQuestStageNodeController::InitController(bool isCurrent, bool firstStar, bool secondStar,
                                                         bool thirdStar, bool isCompleted, Click callback) {
  isCurrent_ = isCurrent;
  isCompleted_ = isCompleted;
  if (const auto* record = Stage(dungeonId); record && txtStageInfo) {
    txtStageInfo->SetText(record->episode + " - " + record->stage);
  }
  // Status comes before achievement: both write imgStatus, and the complete sprite has to win on a
  // starred stage that is still current.
  SetStatus(isCurrent);
  if (stageNodeType != StageNodeType::Story) SetAchievement(firstStar, secondStar, thirdStar);
  // A node that is locked, unfinished and without stars disappears from the strip.
  GetNode()->SetActive(isCurrent || isCompleted || hasStar_);
  OnStageNodeClick = std::move(callback);
}

void MissionMainQuestStageNodeController::SetCurrent(bool isCurrent) {
  if (imgCurrent) imgCurrent->GetNode()->SetActive(isCurrent);
}

void MissionMainQuestStageNodeController::SetStatus(bool isCurrent) {
  // Boss and story nodes keep the layout's sprite here, and a false argument doesn't restore the
  // earlier one.
  if (isCurrent && stageNodeType == StageNodeType::Normal && imgStatus) imgStatus->sprite = sStatusCurrent;
}

void MissionMainQuestStageNodeController::SetAchievement(bool first, bool second, bool third) {
  hasStar_ = first || second || third;
  if (hasStar_ && imgStatus) imgStatus->sprite = sStatusComplete;
  // Stars are independent of each other: with the first and third earned, the second image alone
  // is off.
  const std::pair<engine::ui::Image*, bool> stars[] = {
      {imgAchievement1.Get(), first}, {imgAchievement2.Get(), second}, {imgAchievement3.Get(), third}};
  for (const auto& [image, earned] : stars) {
    if (image) image->GetNode()->SetActive(earned);
  }
}

// ---- An episode tab --------------------------------------------------------------------------------------------

void MissionMainQuestStageToggleController::Awake() {
  if (toggle) {
    toggle->changed.Add(this, [this](bool isOn) {
      UpdateToggleColor();
      // Reported on and off alike: a tab going off is the current episode's, whose report changes nothing.
      if (onToggleValueChange) onToggleValueChange(episode);
    });
  }
  // Finishing a dungeon can unlock the next episode, whose tab was switched off at setup.
  finishListener_ = OnFinishedStage(this, [this] { ShowWhenUnlocked(); });
}

void MissionMainQuestStageToggleController::OnDestroy() {
  StopListening(finishListener_);
}

void MissionMainQuestStageToggleController::InitController(MissionMainQuestChapterController* chapterRoot,
                                                           bool interactable,
                                                           std::function<void(const std::string&)> callback) {
  missionMainQuestChapterController = chapterRoot;
  SetLock(interactable);
  onToggleValueChange = std::move(callback);
  UpdateToggleColor();
  // A locked episode's tab goes; an open one stays as the layout has it.
  auto* data = QvGameDataManager::Instance();
  if (!data || !data->CheckMainStoryEpisodeUnlocked(chapter, episode)) GetNode()->SetActive(false);
}

void MissionMainQuestStageToggleController::ShowWhenUnlocked() {
  auto* data = QvGameDataManager::Instance();
  // Unlike InitController, this also switches the tab on, which lets a newly unlocked episode
  // appear without reopening the page.
  GetNode()->SetActive(data && data->CheckMainStoryEpisodeUnlocked(chapter, episode));
}

void MissionMainQuestStageToggleController::SetLock(bool interactable) {
  isInteractable = interactable;
  // True means the tab can be pressed, the opposite of what the method's name suggests.
  if (toggle) toggle->interactable = interactable;
}

void MissionMainQuestStageToggleController::UpdateToggleColor() {
  // A tab without a toggle counts as off and gets the normal colour.
  const engine::Color color = toggle && toggle->IsOn() ? cHighlight : cNormal;
  if (txtEpisode) txtEpisode->color = color;
  if (lblEpisode) lblEpisode->color = color;
}

void MissionMainQuestStageToggleController::OnToggleValueChange(bool) {
  UpdateToggleColor();
}

DEFINE_DESCRIPTION(Mission_MainQuest_Stage_View_V2)
DEFINE_DESCRIPTION(MissionMainQuestStageNodeController)
DEFINE_DESCRIPTION(MissionMainQuestEpisodeController)
DEFINE_DESCRIPTION(MissionMainQuestStageToggleController)
DEFINE_DESCRIPTION(MissionMainQuestChapterController)
