// The mission hub: the page from which the player chooses a kind of mission. It hosts the mission panels
// (story chapters, gear maze, resource dungeons, side quests), which share one contract, above a bottom bar
// with a button per kind. It opens on the story panel, or at a given stage when a redirect names one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/async/Task.h"
#include "views/framework/View.h"
#include "views/panels/Panels.h"

namespace Ulmar::Korvex::StaticData {
class DungeonStaticData;
}
namespace engine::ui {
class Animator;
class Button;
class Image;
}  // namespace engine::ui
namespace engine {
class Animator;
}
class Mission_View_V2;
class MissionMainQuestController;

// The contract of every mission panel.
class IMissionPanel {
 public:
  virtual ~IMissionPanel() = default;
  // Keeps the hub, builds the content, makes its delegate and switches itself off.
  virtual engine::Task<void> InitPanel(engine::Ref<Mission_View_V2> hub) = 0;
  // Ends when the show animation has ended.
  virtual engine::Task<void> ShowPanel() = 0;
  // Returns at once; the hide animation runs on.
  virtual engine::Task<void> HidePanel() = 0;
};

// A dungeon group entry of the hub's layout; it does nothing.
class MissionDungeonGroupItemController : public engine::Component {
 public:
  DESCRIBE(MissionDungeonGroupItemController, engine::Component)
};

// Shows and hides a panel's object with its panel animation, when it has one. The animation started last
// decides: a panel shown again while it is still hiding stays on.
class DefaultMissionPanelDelegate {
 public:
  explicit DefaultMissionPanelDelegate(engine::Node* panelObject);
  engine::Task<void> ShowPanel();
  engine::Task<void> HidePanel();
  engine::Node* Transform() const { return _panelObject.Get(); }

 private:
  static engine::Task<void> Hide(engine::Ref<engine::Node> panel, engine::Ref<engine::Component> animation,
                                 CancellationToken token);
  engine::Ref<engine::Node> _panelObject;
  engine::Ref<engine::Component> _panelAnimation;  // the component that is an IPanelAnimation
  std::shared_ptr<CancellationSource> _cancelAnimation;
};

// The hub's dungeon panel, held for the panel type Dungeon, which the hub neither sets up nor selects; it has no
// content of its own. Set up, it keeps the hub and switches itself off; it shows and hides with its panel
// animation as the other panels do.
class MissionDungeonController : public engine::Component, public IMissionPanel {
 public:
  engine::Task<void> InitPanel(engine::Ref<Mission_View_V2> hub) override;
  engine::Task<void> ShowPanel() override;
  engine::Task<void> HidePanel() override;
  engine::Ref<Mission_View_V2> mission_View_V2;
  DESCRIBE(MissionDungeonController, engine::Component)

 private:
  std::unique_ptr<DefaultMissionPanelDelegate> _missionPanelAnimationDelegate;
};

// The authored presentation of each mission entry: backgrounds and related characters.
class MissionMiscConfig : public engine::Component {
 public:
  struct MissionMiscConfigData {
    Ulmar::Korvex::PlayfabConstants::DungeonType dungeonType = Ulmar::Korvex::PlayfabConstants::DungeonType::MainQuest;
    std::string dId;
    std::string sMainBackground;
    std::string sItemBg;
    std::vector<std::string> relatedCharacters;
    DESCRIBE_STRUCT(MissionMiscConfigData, dungeonType, dId, sMainBackground, sItemBg, relatedCharacters)
  };
  std::vector<MissionMiscConfigData> configDatas;
  DESCRIBE(MissionMiscConfig, engine::Component, configDatas)
};

// A list item with an open and a closed look.
class MissionTypeListItemController : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Image> background;
  engine::Ref<engine::ui::Button> btnMissionTypeListItem;
  bool isOpen = false;
  void InitItem(const std::string& spBackground, std::function<void()> onClick);
  DESCRIBE(MissionTypeListItemController, engine::Component, animator, background, btnMissionTypeListItem)

 protected:
  void Start() override;
};

class Mission_View_V2 : public AnimationView {
 public:
  enum class MissionPanelType {
    None = 0,
    MainQuest = 1,
    Resource = 2,
    Maze = 3,
    Dungeon = 4,
    CharacterSideQuest = 5,
    Event = 6,
    SideQuest = 7
  };
  DESCRIBE_NESTED_ENUM(MissionPanelType, None, MainQuest, Resource, Maze, Dungeon, CharacterSideQuest, Event, SideQuest)
  struct Mission_View_V2_Data {
    std::string dungeonId;
  };

  engine::Ref<MissionMainQuestController> missionMainQuestController;
  // The panels of the other mission kinds, when the template has them (each an IMissionPanel).
  engine::Ref<engine::Component> missionMazeController, missionDungeonController, missionCharacterSideQuestController,
      missionResourceController;
  engine::Ref<engine::Node> bottomBar, _generalTop;
  engine::Ref<engine::ui::Button> btnMainQuest, btnResourceQuest, btnMazeQuest, btnSideMission, btnEvent;
  engine::Ref<MissionMiscConfig> missionMiscConfig;
  Mission_View_V2_Data mission_View_V2_Data;
  MissionPanelType currentPanelType = MissionPanelType::None;
  MissionPanelType lastPanelType = MissionPanelType::None;

  void Setup(ViewData obj = {}) override;
  engine::Task<void> SetupAsync(ViewData obj) override;
  void Show(Action onComplete = {}) override;
  void Dismiss(Action onComplete = {}, int32_t nextViewID = ViewIdentifier::NULL_VIEW) override;
  void BackButtonClick() override;
  void OnAwake() override;
  void PlayShowAnimation() override;
  void PlayDismissAnimation() override {}
  void OnDestroy() override;

  engine::Task<void> SwitchPanel(MissionPanelType type);
  // The panel of a type hidden or shown; nothing for a type without a panel.
  engine::Task<void> ClosePanel(MissionPanelType type);
  engine::Task<void> ShowPanel(MissionPanelType type);
  engine::Task<void> SwitchToDungeonPanel(std::shared_ptr<const Ulmar::Korvex::StaticData::DungeonStaticData> data);
  void ShowBottomBar();
  void HideBottomBar();
  bool IsBottomBarShown() const;
  void OverrideBackButton(std::function<void()> overriderAction);
  void ResetBackBtn();
  engine::ui::Button* GetPanelButton(MissionPanelType type) const;
  void DisablePanel(MissionPanelType type);
  void ShowComingSoonPopup();
  IMissionPanel* Panel(MissionPanelType type) const;

  DESCRIBE(Mission_View_V2, AnimationView, missionMainQuestController, missionMazeController, missionDungeonController,
           missionCharacterSideQuestController, missionResourceController, bottomBar, _generalTop, btnMainQuest,
           btnResourceQuest, btnMazeQuest, btnSideMission, btnEvent, missionMiscConfig)
  VIEW_INFO(Mission_View_V2, ViewIdentifier::Mission_View_V2, "Mission_View_V2")

 private:
  engine::Task<void> InitPanels(std::vector<IMissionPanel*> panels);
  void InitButton();
  engine::Task<void> ComingSoonThenRepeat();
  engine::ui::Button* BackButton();
  bool bottomBarHiding_ = false;
};
