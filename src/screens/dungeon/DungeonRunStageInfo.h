// What the dungeon-run ladder shows of its selected stage: the first wave's enemies as figures on their battle
// positions, a row of six enemy cards over every wave, one line per win condition and the battle condition.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/static_data/DungeonStaticData.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

class CharacterTenacityControl;
namespace engine {
class Node;
class SkeletonData;
class SkeletonGraphic;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

class CharacterSharedAssets;

class DungeonRunEnemySpineController : public engine::Component {
 public:
  // One slot and one figure per battle position (the index is the position), listed in the template.
  std::vector<engine::Ref<engine::Node>> grids;
  std::vector<engine::Ref<engine::SkeletonGraphic>> enemySpines;
  std::map<std::string, std::shared_ptr<const engine::SkeletonData>> spineKeyDict;
  std::string idleAnimationName = "idle";

  // Shows a figure per position of `posDict` (position -> character) and hides every other one.
  engine::Task<void> SetEnemySpine(std::map<int, std::string> posDict);
  void HideAllSpine();

  DESCRIBE(DungeonRunEnemySpineController, engine::Component, grids, enemySpines, idleAnimationName)

 protected:
  // Lets go of every battle figure the asset manager keeps, not only this page's.
  void OnDestroy() override;

 private:
  void ShowSkeleton(engine::SkeletonGraphic* figure, std::shared_ptr<const engine::SkeletonData> data);
  // A newer selection drops the figures of an older one still loading.
  int generation_ = 0;
};

class DungeonRunStageInfoEnemyCellController : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imgCharList;
  engine::Ref<CharacterTenacityControl> characterTenacityControl;
  engine::Ref<engine::ui::Button> btnItem;
  // The shared character sprites of the break-bar row; the game's shared set unless one is given.
  const CharacterSharedAssets* characterSharedAssets = nullptr;
  engine::Ref<engine::Node> emptyGroup, unitImageGroup, tenacityGroup;
  std::string characterId;

  engine::Task<void> InitController(std::string id);

  DESCRIBE(DungeonRunStageInfoEnemyCellController, engine::Component, imgCharList, characterTenacityControl, btnItem,
           emptyGroup, unitImageGroup, tenacityGroup)
};

class DungeonRunStageInfoWinConCellController : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> txtWinCon;
  void InitController(const std::string& winCon);
  DESCRIBE(DungeonRunStageInfoWinConCellController, engine::Component, txtWinCon)
};

class DungeonRunStageInfoBattleConCellController : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> txtBattleCon;
  engine::Color cNoCon = engine::Color::Hex(0xADADAE);
  void InitController(const std::string& battleCon);
  DESCRIBE(DungeonRunStageInfoBattleConCellController, engine::Component, txtBattleCon, cNoCon)
};

class DungeonRunStageInfoController : public engine::Component {
 public:
  static constexpr size_t kEnemyCells = 6;
  std::vector<engine::Ref<DungeonRunStageInfoEnemyCellController>> enemyCellController;
  std::vector<engine::Ref<DungeonRunStageInfoWinConCellController>> winConCellController;
  std::vector<engine::Ref<DungeonRunStageInfoBattleConCellController>> battleConCellController;
  engine::Ref<engine::Node> winConCellParent, battleConCellParent, enemyCellParent;
  std::string winConCellTemplate, battleConCellTemplate, enemyCellTemplate;

  void InitController(const Ulmar::Korvex::StaticData::DungeonStaticData& dungeonStaticData);

  DESCRIBE(DungeonRunStageInfoController, engine::Component, winConCellParent, battleConCellParent, enemyCellParent,
           winConCellTemplate, battleConCellTemplate, enemyCellTemplate)
};
