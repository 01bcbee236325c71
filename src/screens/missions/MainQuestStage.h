// The chapter screen: one story chapter as episode tabs and, per episode, a strip of stage nodes joined by a
// path. The chapter's layout is an authored template loaded by chapter id; the code decides which tabs and
// nodes show, which node is current, which stars it shows and what a tap does (centre it and open the
// stage information popup).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/static_data/DungeonStaticData.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "views/framework/View.h"

namespace engine::ui {
class Button;
class Image;
class Label;
class LineGraphic;
class RectTransform;
class ScrollArea;
class Toggle;
}  // namespace engine::ui

class MissionMainQuestChapterController;
class MissionMainQuestEpisodeController;

// The page itself holds little: it loads the chapter's template, places it and passes the
// requested stage on to the chapter controller found in it.
class Mission_MainQuest_Stage_View_V2 : public AnimationView {
 public:
  struct Mission_MainQuest_Stage_View_V2_Data {
    // Which stage to open. The chapter alone picks the layout, so it is needed even when the other
    // three are blank.
    std::string dungeonId, chapter, episode, stage;
  };

  engine::Ref<MissionMainQuestChapterController> mainQuestChapterController;
  // Where the layout is placed; when unset, it goes under the page's own node.
  engine::Ref<engine::Node> chapterParent;
  Mission_MainQuest_Stage_View_V2_Data mission_MainQuest_Stage_View_V2_Data;

  // Left empty because the setup has to await the layout, which SetupAsync does.
  void Setup(ViewData = {}) override {}
  engine::Task<void> SetupAsync(ViewData obj) override;
  // Goes straight to View and passes over AnimationView's own handling; Dismiss does the same, and
  // the two animation hooks below are empty.
  void Show(Action onComplete = {}) override { View::Show(std::move(onComplete)); }
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override {
    View::Dismiss(std::move(onComplete), nextViewID);
  }
  void BackButtonClick() override;
  void HomeButtonOnClick() override;
  void OnAwake() override { AnimationView::OnAwake(); }
  void PlayShowAnimation() override {}
  void PlayDismissAnimation() override {}
  engine::Task<void> InitPanel(Mission_MainQuest_Stage_View_V2_Data data);

  DESCRIBE(Mission_MainQuest_Stage_View_V2, AnimationView, chapterParent)
  VIEW_INFO(Mission_MainQuest_Stage_View_V2, ViewIdentifier::Mission_MainQuest_Stage_View_V2,
            "Mission_MainQuest_Stage_View_V2")
};

// One stage on the strip. It decides nothing about progress: the episode controller works that out
// and passes it to InitController, and the node turns it into sprites, stars and visibility.
class MissionMainQuestStageNodeController : public engine::Component {
 public:
  // The type steers drawing: just Normal takes the current-stage sprite, and Story shows no stars.
  enum class StageNodeType { Normal = 0, Boss = 1, Story = 2 };
  DESCRIBE_NESTED_ENUM(StageNodeType, Normal, Boss, Story)
  using Click = std::function<void(const std::string& dungeonId, const std::string& stage, engine::Node* node)>;

  // Authored in the layout. dungeonId finds the static record and the completion; stage must equal
  // that record's stage, or the selection marker can't find the node.
  std::string dungeonId, stage;
  StageNodeType stageNodeType = StageNodeType::Normal;
  std::vector<Ulmar::Korvex::StaticData::DungeonUnlock> unlock;
  engine::Ref<engine::ui::Label> txtStageInfo;
  engine::Ref<engine::ui::Image> imgCurrent, imgStageInfo, imgStatus, imgType, imgCorner;
  engine::Ref<engine::Node> goAchievementBg;
  engine::Ref<engine::ui::Image> imgAchievement1, imgAchievement2, imgAchievement3;
  engine::Ref<engine::ui::Button> btnStage;
  std::string sStatusCurrent, sStatusComplete, sStatusBoss, sStatusStoryOnly;
  engine::Color cNormal, cBoss, cStoryOnly;
  // Set by InitController and called with the node's own ids when btnStage is pressed.
  Click OnStageNodeClick;

  void InitController(bool isCurrent, bool firstStar, bool secondStar, bool thirdStar, bool isCompleted,
                      Click callback);
  // Switches the selection marker, which follows the player's taps. It is separate from the
  // isCurrent state that SetStatus draws, which follows progress.
  void SetCurrent(bool isCurrent);
  void SetStatus(bool isCurrent);
  void SetAchievement(bool first, bool second, bool third);

  DESCRIBE(MissionMainQuestStageNodeController, engine::Component, dungeonId, stage, stageNodeType, unlock,
           txtStageInfo, imgCurrent, imgStageInfo, imgStatus, imgType, imgCorner, goAchievementBg, imgAchievement1,
           imgAchievement2, imgAchievement3, btnStage, sStatusCurrent, sStatusComplete, sStatusBoss, sStatusStoryOnly,
           cNormal, cBoss, cStoryOnly)

 protected:
  void Awake() override;

 private:
  // Set by SetAchievement, so it stays false on a story node. A star keeps the node visible even
  // if the stage is neither current nor completed.
  bool hasStar_ = false;
  bool isCurrent_ = false;
  bool isCompleted_ = false;
};

// One episode's strip. It works out the state of its nodes, keeps one of them marked, and centres
// a tapped node before reporting it to the chapter.
class MissionMainQuestEpisodeController : public engine::Component {
 public:
  using Click = std::function<void(const std::string& dungeonId, engine::Node* node)>;

  // The key that links this panel to its tab; the two must carry the same id.
  std::string episode;
  engine::Ref<engine::Node> stageHolder;
  engine::Ref<engine::ui::ScrollArea> stageScrollView, backgroundScrollView;
  engine::Ref<engine::ui::LineGraphic> uiLineRenderer;
  std::vector<engine::Ref<MissionMainQuestStageNodeController>> missionMainQuestStageNodeControllers;
  // Nodes by stage, used to move the marker from the old selection to the new one.
  std::map<std::string, engine::Ref<MissionMainQuestStageNodeController>> stageNodeDict;
  // Rebuilt by each InitStage in layout order. Its last entry is the one marked at first showing,
  // and the path is drawn through it from front to back.
  std::vector<engine::Ref<MissionMainQuestStageNodeController>> unlockedStageNodes;
  std::string currentSelectedStage, lastSelectedStage;
  // False until the panel is first enabled and true from then on, despite the name.
  bool isFirstEnable = false;
  Click OnBtnStageClickEvent;
  engine::Ref<MissionMainQuestChapterController> missionMainQuestChapterController;

  void InitController(MissionMainQuestChapterController* chapter, Click callback);
  void InitStage();
  void OnBtnStageClick(const std::string& dungeonId, const std::string& stage, engine::Node* node);
  void UpdateCurrentStageNodeIndicator(const std::string& stage);
  // Starts the scroll and returns; Update carries it out. The completion runs once at the end, at
  // once if there is nothing to scroll, or not at all if another scroll replaces this one.
  void ScrollToTargetNode(engine::Node* node, std::function<void()> onScrollComplete);
  void DrawLine();

  DESCRIBE(MissionMainQuestEpisodeController, engine::Component, episode, stageHolder, stageScrollView,
           backgroundScrollView, uiLineRenderer)

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void MarkLastUnlocked();
  engine::ListenerId finishListener_ = 0;
  // The running scroll of the strip.
  bool scrolling_ = false;
  // Fixed when the scroll starts, so each frame is computed from the elapsed time and rounding
  // doesn't build up.
  engine::Vector2 scrollFrom_{0, 0}, scrollTo_{0, 0};
  float scrollElapsed_ = 0;
  // Runs when the scroll arrives; empty for a scroll that only brings a node into view.
  std::function<void()> scrollDone_;
};

// One episode's tab. It reports its episode id to the chapter whenever its toggle changes, and
// hides itself while the episode is locked.
class MissionMainQuestStageToggleController : public engine::Component {
 public:
  engine::Ref<engine::ui::Toggle> toggle;
  engine::Ref<engine::ui::Label> txtEpisode, lblEpisode;
  // Both ids are needed for the unlock check; episode is also the key under which the chapter
  // finds the tab.
  std::string chapter, episode;
  engine::Color cNormal = engine::Color::Hex(0xA9B4C8), cHighlight = engine::Color::Hex(0x1A1206);
  bool isInteractable = true;
  std::function<void(const std::string&)> onToggleValueChange;
  engine::Ref<MissionMainQuestChapterController> missionMainQuestChapterController;

  void InitController(MissionMainQuestChapterController* chapterRoot, bool interactable,
                      std::function<void(const std::string&)> callback);
  void SetLock(bool interactable);
  void UpdateToggleColor();
  void OnToggleValueChange(bool isOn);

  DESCRIBE(MissionMainQuestStageToggleController, engine::Component, toggle, txtEpisode, lblEpisode, chapter, episode,
           cNormal, cHighlight)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Shows or hides the tab by the present unlock state; without the data manager the tab is
  // hidden.
  void ShowWhenUnlocked();
  engine::ListenerId finishListener_ = 0;
};

// Joins tabs and panels by episode id, shows one panel at a time, and opens the stage popup once
// an episode reports a tap.
class MissionMainQuestChapterController : public engine::Component {
 public:
  // Authored in the layout and used to ask for the latest episode, so it must match the chapter id
  // the template was loaded for.
  std::string chapter;
  engine::Ref<engine::Node> episodePanelHolder, episodeGroup;
  std::vector<engine::Ref<engine::Node>> episodeList;
  std::vector<engine::Ref<MissionMainQuestEpisodeController>> missionMainQuestEpisodeControllers;
  std::vector<engine::Ref<MissionMainQuestStageToggleController>> missionMainQuestStageToggleControllers;
  // These two maps also record what has been initialised: an episode already present is not set up
  // again.
  std::map<std::string, engine::Ref<MissionMainQuestEpisodeController>> episodeDict;
  std::map<std::string, engine::Ref<MissionMainQuestStageToggleController>> episodeToggleDict;
  // The episode last switched to; empty until the first tab reports, so that first switch finds no
  // earlier panel to hide.
  std::string currentEpisode;
  engine::Ref<Mission_MainQuest_Stage_View_V2> mission_MainQuest_Stage_View_V2;

  void InitController(Mission_MainQuest_Stage_View_V2* page, const std::string& dungeonId, const std::string& episode,
                      const std::string& stage);
  void ChangeEpisodePanel(const std::string& episode);
  void OnEpisodeToggleClick(const std::string& episode);
  void OnBtnStageClick(const std::string& dungeonId, engine::Node* node);

  DESCRIBE(MissionMainQuestChapterController, engine::Component, chapter, episodePanelHolder, episodeGroup)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetupEpisodes();
  void SetupToggles();
  engine::ListenerId finishListener_ = 0;
};
