// The dungeon information popup (1004): what a stage holds before the player enters it. Its description, one
// cell per distinct enemy character of all its waves (and one for an unknown enemy when the stage declares one),
// and the selected enemy's id, name, description and battle figure. A completed stage with a story offers its
// playback.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/static_data/DungeonStaticData.h"
#include "views/framework/View.h"

class CharacterTenacityUI;
namespace engine {
class LocalizedText;
class SkeletonGraphic;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// The open data: the stage, and whether the playback button shows.
struct MissionDungeonInfoData {
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  MissionDungeonInfoData() = default;
  MissionDungeonInfoData(std::shared_ptr<DungeonStaticData> stage, bool isCompleted)
      : dungeonStaticData(std::move(stage)), showStoryBtn(isCompleted) {}
  std::shared_ptr<DungeonStaticData> dungeonStaticData;
  bool showStoryBtn = false;
};

// One enemy character of the stage, or the unknown enemy.
class MissionDungeonInfo_EnemyCell : public engine::Component {
 public:
  static constexpr const char* kUnknown = "unknown";

  engine::Ref<engine::ui::Button> cellBtn;
  engine::Ref<engine::ui::Image> charIcon, SelectedImg;
  std::string enemyId;
  std::string noExistImg, unknownSprite;
  // The break bar's colours.
  engine::Ref<CharacterTenacityUI> characterTenacity;
  std::function<void(const std::string&)> onCellClickAction;

  engine::Task<void> DungeonInfoEnemyCellSetup(std::string charId, std::function<void(const std::string&)> onCellClick);
  void UnknownEnemyCellSetup(std::function<void(const std::string&)> onCellClick);
  void OnCellClick();

  DESCRIBE(MissionDungeonInfo_EnemyCell, engine::Component, cellBtn, charIcon, SelectedImg, noExistImg,
           characterTenacity, unknownSprite)

 private:
  void WireButton();
  void AddClickAction(std::function<void(const std::string&)> onCellClick);
};

class MissionDungeonInfo_PopupView_V2 : public View {
 public:
  engine::Ref<engine::LocalizedText> stageDesc;
  engine::Ref<engine::ui::Button> storyButton;
  engine::Ref<engine::SkeletonGraphic> charSpine;
  engine::Ref<engine::Node> spineBG;
  // The address of an enemy cell's template.
  std::string enemyCellPrefab;
  engine::Ref<engine::Node> unknownUI, cellContent;
  engine::Ref<engine::ui::Label> charIDText, charNameText, charDescText;
  std::string idleAnimationName = "idle";
  std::string curSelectedId;
  std::vector<engine::Ref<MissionDungeonInfo_EnemyCell>> cellList;
  MissionDungeonInfoData missionDungoneInfoData;

  void Setup(ViewData obj) override;
  engine::Task<void> OnCellClick(std::string charId);
  engine::Task<void> OnBtnPlaybackClick();
  void BackButtonClick() override;
  // The distinct enemy characters of a stage's waves, in order of first appearance.
  static std::vector<std::string> EnemyIds(const Ulmar::Korvex::StaticData::DungeonStaticData& stage);

  DESCRIBE(MissionDungeonInfo_PopupView_V2, View, stageDesc, storyButton, charSpine, spineBG, enemyCellPrefab,
           unknownUI, cellContent, charIDText, charNameText, charDescText, idleAnimationName)
  VIEW_INFO(MissionDungeonInfo_PopupView_V2, ViewIdentifier::MissionDungeonInfo_PopupView_V2,
            "MissionDungeonInfo_PopupView_V2")

 protected:
  // Releases the battle figure of the enemy selected last.
  void OnDestroy() override;

 private:
  MissionDungeonInfo_EnemyCell* AddCell();
};
