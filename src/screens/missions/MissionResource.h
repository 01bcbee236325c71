// The supply-run panel of the mission hub: every resource dungeon, grouped by the resource it yields. The
// group page is a carousel of groups; the level page lists the open group's levels at the chosen difficulty,
// with the entry cost and the raid of the centred level. A level naming a character the tables lack answers
// with "coming soon".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/object/Event.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/render/Sprite.h"
#include "screens/missions/Mission_View_V2.h"
#include "views/scroll/CellScroll.h"

class DifficultyFilterController;
class InventoryRewardItemController;
namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// The item of one group cell.
struct ResourceDungeonStageScrollCellData {
  std::string dungeonID;
  std::string dungeonGroupID;
  // The group's zero-based place among the listed groups, as text; it picks the background when
  // dungeonBG is empty.
  std::string dungonIndex;
  std::string dungeonBG;
  // May be empty when the load found nothing; the cell then hides its icon.
  engine::Sprite dungeonIcon;
  // Called with dungeonGroupID by the centred cell, and opens that group's levels.
  std::function<void(std::string)> CellClickAction;
};

// The item of one level cell.
struct ResourceDungeonLevelScrollCellData {
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  std::string dungeonID;
  // Filled from the stage's dungeonSupGroupId.
  std::string dungeonMaterialId;
  // A snapshot from when the list was built; it changes only with the next rebuild.
  bool isLock = false;
  // The record's place in the panel's levelItems, counted over the levels of the chosen difficulty
  // only.
  int cellIndex = 0;
  std::string difficulty;
  int recommendLv = 0;
  // Run by the panel's OnEnterClick, after the lock check, and not by the cell itself.
  std::function<void(std::string)> CellClickAction;
  // Despite its name it draws no reward: the panel uses it to store the id of the level to enter.
  std::function<void(std::string)> RenewLevelReward;
  // Hands the panel the centred stage and its index; the stage must come from the static pool, as
  // the panel detects repeats by pointer.
  std::function<void(std::shared_ptr<DungeonStaticData>, int)> OnCellSelect;
};

// Draws one group in the carousel. A tap on it selects its index; when it is selected while
// already at the centre, it runs the record's action and the group opens. The scroll view reuses
// cells, so content depends on the bound record alone.
class Mission_RD_DungeonCell : public engine::ui::RecycledCell {
 public:
  // The animator plays states by name: `Scroll` is the state the cell's look is held in.
  struct AnimatorHash {
    static constexpr std::string_view Scroll = "Scroll";
  };
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Label> resourceDungeonName;
  engine::Ref<engine::ui::Image> resourceBG, resourceDungeonIcon;
  engine::Ref<engine::ui::Button> btn;
  // Normalized place in the view, with 0.5 as the centre. It starts at 0, so a new cell is not
  // taken for the centred one.
  float currentPosition = 0;
  std::shared_ptr<ResourceDungeonStageScrollCellData> cellData;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  // Takes the record by value because the body may wait for an image; a reference could dangle by
  // then.
  engine::Task<void> UpdateCellContent(std::shared_ptr<ResourceDungeonStageScrollCellData> data);

  DESCRIBE(Mission_RD_DungeonCell, engine::ui::RecycledCell, animator, resourceDungeonName, resourceBG,
           resourceDungeonIcon, btn)

 protected:
  // Playing is skipped while the cell is inactive, so the pose for the last known position is
  // applied now.
  void OnEnable() override { UpdatePosition(currentPosition); }
};

// Draws one level with its rewards and lock, and reports itself to the panel through the record's
// callbacks when it is centred. It knows nothing of the panel beyond those callbacks.
class Mission_RD_DungeonLevelCell : public engine::ui::RecycledCell {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Label> m_DungeonName, m_LevelReqText;
  // The number of slots limits how many rewards are shown; further lines are dropped and null
  // slots are passed over.
  std::vector<engine::Ref<InventoryRewardItemController>> RewardItemIcon;
  engine::Ref<engine::ui::Label> m_RewardTypeText;
  engine::Ref<engine::Node> m_LockImage;
  engine::Ref<engine::ui::Button> m_FullCellBtn, rewardButton;
  float currentPosition = 0;
  bool isRenewedReward = false;
  bool m_IsDungeonComplete = false;
  std::shared_ptr<ResourceDungeonLevelScrollCellData> levelCellData;
  // Null when the pool has no stage for the bound id; the cell then neither draws its rewards nor
  // reports a selection.
  std::shared_ptr<DungeonStaticData> dungeonStaticData;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;
  void RenewCellContent();
  void SetReward();
  void UpdateLevelRewardData();
  void ShowReward();

  DESCRIBE(Mission_RD_DungeonLevelCell, engine::ui::RecycledCell, animator, m_DungeonName, m_LevelReqText,
           RewardItemIcon, m_RewardTypeText, m_LockImage, m_FullCellBtn, rewardButton)

 protected:
  // For a centred cell this also reports the selection again, not just the pose.
  void OnEnable() override { UpdatePosition(currentPosition); }
};

// Owns both pages and the selection behind the buttons. selectedDungeonId, curDungeonLevelSelect
// and curSelectDungeon describe the same centred level and are set together by the cell's two
// callbacks, so a change to one must keep the others in step.
class MissionResourceController : public engine::Component, public IMissionPanel {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  struct ResourceDungeonData {
    ResourceDungeonData(std::string id, std::string material)
        : dungeonId(std::move(id)), dungeonMaterialID(std::move(material)) {}
    std::string dungeonId;
    std::string dungeonMaterialID;
  };

  engine::Ref<Mission_View_V2> missionView;
  engine::Ref<engine::Node> DungeonSelect;
  engine::Ref<engine::ui::Button> SelectDungeonButton;
  engine::Ref<QvCellScrollView> resourceDungeonScrollView;
  // Levels by group id, with configured groups only; UpdateLevelScrollView refuses a group that is
  // not in it.
  engine::OrderedMap<std::string, std::vector<ResourceDungeonData>> resourceDungeonDict;
  engine::Ref<engine::Node> DungeonLevelSelect;
  engine::Ref<DifficultyFilterController> m_DifficultyFilterController;
  engine::Ref<engine::ui::Button> EnterDungeonLevelBtn;
  engine::Ref<engine::ui::Image> EnterBtnIcon;
  engine::Ref<engine::ui::Label> EnterCostText;
  engine::Ref<QvCellScrollView> resourceLevelScrollView;
  engine::Ref<engine::ui::Button> RaidBtn;
  engine::Ref<engine::ui::Image> RaidBtnIcon;
  engine::Ref<engine::ui::Label> RaidCostText;
  // Compared as text with a stage's difficulty. It is kept when another group opens, so that group
  // may show an empty list until a different difficulty is chosen.
  std::string curDif = "0";
  // Counted in the first pass over the group; it equals the number of items that the second pass
  // puts in levelItems.
  int m_TotalValidDiffCount = 0;
  std::string selectedDungeonId;
  std::string selectedDungeonGroupId;
  std::vector<ScrollCellData> levelItems;
  // An index into levelItems, or -1 before the first selection. A rebuild does not reset it, so
  // check the range before use.
  int curDungeonLevelSelect = -1;
  // The stage whose costs are shown and which raid acts on; null before a level is centred and
  // when the list is empty.
  std::shared_ptr<DungeonStaticData> curSelectDungeon;

  engine::Task<void> InitPanel(engine::Ref<Mission_View_V2> hub) override;
  engine::Task<void> ShowPanel() override;
  engine::Task<void> HidePanel() override;
  void UpdateLevelScrollView(const std::string& dungeonGroupId, const std::string& selectedDungeonID = {});
  engine::Task<void> UpdateDungeonScrollViewData();
  void OnDungeonCellSelect(const std::string& dungeonGroupId) { UpdateLevelScrollView(dungeonGroupId); }
  void SetDifficulty(const std::string& diff);
  void OnDungeonLevelCellSelect(std::shared_ptr<DungeonStaticData> stage, int index);
  void UpdateResourceLevelReward(const std::string& dungeonId) { selectedDungeonId = dungeonId; }
  engine::Task<void> UpdateDeployInfo(std::shared_ptr<DungeonStaticData> stage);
  void OnEnterClick();
  void OnClickRaid();
  engine::Task<void> OnDungeonLevelCellClick(std::string dungeonId);
  engine::Task<void> OnDungeonLevelCellClickComeSoon(std::string dungeonId);
  void OnFinishDungeonSuccess_RD(const std::string& dungeonId, const Ulmar::Korvex::FinishDungeonResponse& response);
  void BackToDungeonSelect();
  void SetupDifficultyFilter() {}
  // Whether every enemy of the stage names a character of the tables.
  static bool IsAvailable(const DungeonStaticData& stage);
  // Reads the first object of a scroll item as a shared record. The pointer form of any_cast
  // yields null instead of throwing on another type, so an empty or foreign item gives a null
  // record that callers must test.
  template <class Record>
  static std::shared_ptr<Record> RecordOf(const ScrollCellData& item) {
    if (item.obj().empty()) return nullptr;
    if (const auto* record = std::any_cast<std::shared_ptr<Record>>(&item.obj().front())) return *record;
    return nullptr;
  }

  DESCRIBE(MissionResourceController, engine::Component, DungeonSelect, SelectDungeonButton, resourceDungeonScrollView,
           DungeonLevelSelect, m_DifficultyFilterController, EnterDungeonLevelBtn, EnterBtnIcon, EnterCostText,
           resourceLevelScrollView, RaidBtn, RaidBtnIcon, RaidCostText)

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void MarkDifficulty();
  // Created in InitPanel; until then ShowPanel and HidePanel finish without doing anything.
  std::unique_ptr<DefaultMissionPanelDelegate> _missionPanelAnimationDelegate;
  engine::ListenerId finishListener_ = 0;
  // Tells OnDestroy whether Awake found a backend to listen to, and so whether finishListener_
  // holds a real id.
  bool subscribed_ = false;
};
