// The dungeon-run ladder: the stages of one run group played in order, the first at the bottom. A won stage
// opens the next; the header keeps the run's score, the group's best and the time left; a reset climbs again
// from the first stage. The ladder follows the backend's dungeon-run wins also while hidden behind the
// team editor and the battle.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "core/static_data/OpsScheduleStaticData.h"
#include "platform/object/Event.h"
#include "platform/render/Sprite.h"
#include "views/framework/View.h"
#include "views/scroll/CellScroll.h"

class DungeonRunController;
class DungeonRunEnemySpineController;
class DungeonRunStageInfoController;
class RewardItemController;
namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Label;
class Toggle;
}  // namespace engine::ui

struct DungeonRunStageCellData {
  using DungeonRunStage = Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory::DungeonRunStage;
  engine::Ref<DungeonRunController> dungeonRunController;
  std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> dungeonStaticData;
  // The stage's record: the player state's own (held with its run, which a reply may replace in the state)
  // until a win puts the reply's record in its place.
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory> history;
  size_t stageIndex = 0;
  std::shared_ptr<DungeonRunStage> replacedStage;
  DungeonRunStage* Stage() const {
    if (replacedStage) return replacedStage.get();
    return history && stageIndex < history->dungeonRunStages.size() ? &history->dungeonRunStages[stageIndex] : nullptr;
  }
  bool locked = false;
  std::function<void(int)> OnCellClicked;
  std::function<void(int)> OnCellSelect;
};
using DungeonRunCellRecord = std::shared_ptr<DungeonRunStageCellData>;

class DungeonRunStageCell : public engine::ui::RecycledCell {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ui::Label> txtMissionName;
  engine::Ref<engine::ui::Image> imgCharIcon;
  engine::Ref<engine::ui::Label> txtScore;
  engine::Ref<engine::ui::Button> btnCell;
  std::vector<engine::Ref<RewardItemController>> rewardItemControllers;
  engine::Ref<DungeonRunController> dungeonRunController;
  DungeonRunCellRecord dungeonRunStageCellData;

  void Initialize() override;
  void UpdateContent(int index) override;
  void UpdatePosition(float position) override;

  DESCRIBE(DungeonRunStageCell, engine::ui::RecycledCell, animator, txtMissionName, imgCharIcon, txtScore, btnCell,
           rewardItemControllers)
};

class DungeonRunInfoHolderController : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> txtRemainingTime, txtPersonalBestScore, txtCuurentScore;
  engine::Ref<engine::ui::Button> btnReset;
  int64_t endDate = 0;

  void InitController(const Ulmar::Korvex::StaticData::OpsScheduleStaticData::DungeonRunSchedule* schedule,
                      const Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory& history,
                      std::function<void()> onResetClick);
  void UpdateRemainingTime();
  void UpdateCurrentScore(int currentScore);
  void UpdatePersonalBestScore(int personalBestScore);
  // "01:30" below a day, else "{days text} 02"; a span already past counts as none.
  static std::string RemainingTimeText(int64_t seconds);

  DESCRIBE(DungeonRunInfoHolderController, engine::Component, txtRemainingTime, txtPersonalBestScore, txtCuurentScore,
           btnReset)
};

class DungeonRunController : public engine::Component {
 public:
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  engine::Ref<engine::ui::Label> txtChapterName;
  engine::Ref<engine::ui::Button> btnDeploy, btnReset, btnLeaderboard, btnCurrentStage;
  engine::Ref<engine::ui::Toggle> tgAuto;
  engine::Ref<DungeonRunEnemySpineController> enemySpineController;
  engine::Ref<DungeonRunInfoHolderController> infoHolderController;
  engine::Ref<DungeonRunStageInfoController> stageInfoController;
  engine::Ref<QvCellScrollView> dungeonRunStageScrollView;
  int currentSelectIndex = 0;
  int currentStageIndex = 0;
  std::vector<std::string> clearedDungeonIds;
  int reopenScrollTo = -1;
  std::map<int, ScrollCellData> dungeonRunStageData;
  std::map<std::string, engine::Sprite> charHeadIconDict;
  bool isScrolling = false;
  std::string dungeonRunGroupId;

  // False when the group has no record of the player (the page then closes).
  engine::Task<bool> InitPanel(std::string groupId);
  void OnCellSelect(int index);
  void OnCellClicked(int index);
  engine::Task<void> OnDeployClick();
  engine::Task<void> OnResetClick();
  void OnCurrentStageClick();
  void OnAuto(bool isOn);
  void OnFinishDungeonRunSuccess(const Ulmar::Korvex::FinishDungeonRunResponse& response);
  void ResetDungeonRun();
  void UpdateStageInfoAndSpine();
  // The cell record of a key; null for none.
  DungeonRunCellRecord Cell(int key) const;
  int StageCount() const { return static_cast<int>(dungeonRunStageData.size()); }
  static const Ulmar::Korvex::StaticData::DungeonStaticData::Enemy* FirstEnemy(const DungeonStaticData& stage);
  static std::string EnemyCharacter(const Ulmar::Korvex::StaticData::DungeonStaticData::Enemy& enemy);

  DESCRIBE(DungeonRunController, engine::Component, txtChapterName, btnDeploy, btnReset, btnLeaderboard,
           btnCurrentStage, tgAuto, enemySpineController, infoHolderController, stageInfoController,
           dungeonRunStageScrollView)

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowList();
  void Replace(int key);
  bool IsListed(const DungeonStaticData& stage) const;
  engine::Task<void> PreloadHeadIcon(std::string characterId);
  engine::ListenerId winListener_ = 0;
  bool subscribed_ = false;
};

class DungeonRun_View_V2 : public View {
 public:
  engine::Ref<DungeonRunController> dungeonRunController;

  engine::Task<void> SetupAsync(ViewData obj) override;
  void BackButtonClick() override;

  DESCRIBE(DungeonRun_View_V2, View, dungeonRunController)
  VIEW_INFO(DungeonRun_View_V2, ViewIdentifier::DungeonRun_View_V2, "DungeonRun_View_V2")
};
