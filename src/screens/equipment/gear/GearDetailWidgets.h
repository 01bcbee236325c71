// The small gear displays that the gear screens share: the floating gear info box beside a held gear cell
// (view 80), the gear detail panel (icon and title, stats, set skills, or stat text rows compared with another
// gear), one stat text row, the first-generation gear cell, and the set-summary and stat holders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "views/framework/View.h"

class TD_GearDetailStats;
class InventoryGearIconAndTitleController;
class InventoryGearSkillController;
class InventoryGearStatsController;
namespace engine::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui

// The box that shows a gear's name, level, main stat and sub stats while its cell is held (view 80). Its
// opener closes it when the touch ends.
class GearInfoMessageBox_V2 : public View {
 public:
  static constexpr float kBaseHeight = 200;
  static constexpr float kHeightPerSubStat = 30;

  engine::Ref<engine::ui::Label> gearName, gearLvText;
  engine::Ref<TD_GearDetailStats> mainStats;
  // The sub-stat lines, in order, as the template lists them (at least as many as a gear has sub stats).
  std::vector<engine::Ref<TD_GearDetailStats>> geaeSubStats;
  engine::Ref<engine::Node> boxRect;
  // The height the last gear asked for.
  float boxHeight = kBaseHeight;

  void Setup(ViewData obj) override;

  DESCRIBE(GearInfoMessageBox_V2, View, gearName, gearLvText, mainStats, geaeSubStats, boxRect)

 protected:
  VIEW_INFO(GearInfoMessageBox_V2, ViewIdentifier::GearInfoMessageBox_V2, "GearInfoMessageBox_V2")
};

// One stat as text: "+12%" in the basic colour, and after it a comparison in green or red.
class GearStatsTextController : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> txtStats;
  std::string colorCodeBasic = "FFB266";
  std::string colorCodeMore = "5EF03A";
  std::string colorCodeLess = "FF3333";
  std::string sBasicStats;

  void InitStats(float val, Ulmar::Korvex::PlayfabConstants::GearStatsType stats, bool isPercentage, int digit);
  void ShowCompareValue(float val, bool isPercentage, int digit);
  // The magnitude as a row writes it: a percentage with `digit` decimals, else up to seven significant digits.
  static std::string FormatMagnitude(float val, bool isPercentage, int digit);

  DESCRIBE(GearStatsTextController, engine::Component, txtStats, colorCodeBasic, colorCodeMore, colorCodeLess)
};

// A gear's detail: icon and title, level and stats, set skills; or the stats as text rows compared with another.
class GearStatsPreviewController : public engine::Component {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  engine::Ref<InventoryGearIconAndTitleController> inventoryGearIconAndTitleController;
  engine::Ref<InventoryGearStatsController> inventoryGearStatsController;
  engine::Ref<InventoryGearSkillController> inventoryGearSkillController;
  engine::Ref<engine::Node> goStatsText, mainStatsGroup, subStatsGroup;
  // The row that text rows are made from: an inactive child kept as a prototype.
  engine::Ref<GearStatsTextController> statsTextTemplate;
  std::vector<engine::Ref<GearStatsTextController>> mainStats, subStats;

  void InitPanel(const std::string& instanceId, bool showLv, const std::string& characterId);
  void InitPanelUsingTextStats(const std::string& instanceId, const std::string& toCompareInstanceId);
  void InitTextStats(const Gear& gear, const Gear* toCompareGear);

  DESCRIBE(GearStatsPreviewController, engine::Component, inventoryGearIconAndTitleController,
           inventoryGearStatsController, inventoryGearSkillController, goStatsText, mainStatsGroup, subStatsGroup,
           statsTextTemplate)

 private:
  GearStatsTextController* AddRow(engine::Node* group, std::vector<engine::Ref<GearStatsTextController>>& rows);
  static void ClearGroup(engine::Node* group, std::vector<engine::Ref<GearStatsTextController>>& rows);
};

// The first-generation gear cell: picture, rarity colours, lock and "+level".
class GearCellUI : public engine::Component {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  engine::Ref<engine::ui::Image> gearImg, gearBgImg, colorBar, lockedImg;
  engine::Ref<engine::ui::Label> rarityText, lvText;
  std::shared_ptr<Gear> gearData;
  std::string holder;  // the wearer's character id, set by the cell's user

  bool gearExist() const { return gearData != nullptr; }
  engine::Task<void> GearDataSetUp(std::shared_ptr<Gear> gear);
  // Refreshes the lock and the level, only for the record the cell shows.
  void RenewGearData(const std::shared_ptr<Gear>& gear);

  DESCRIBE(GearCellUI, engine::Component, gearImg, gearBgImg, colorBar, lockedImg, rarityText, lvText)
};

// A set summary of the first-generation gear detail: counts and the skills' descriptions.
class GearSetSkill : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> _setName, _setCurCount, _setRequiredCount, _setSkills;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  int32_t _setId = 0;

  // Each skill is a JSON text whose "desc" is shown, one per line.
  void SetUp(int32_t setId, int32_t curCount, int32_t requiredCount, const std::vector<std::string>& setSkills);

  DESCRIBE(GearSetSkill, engine::Component, _setName, _setCurCount, _setRequiredCount, _setSkills, canvasGroup)
};

// The references of one stat of the first-generation gear detail; the detail fills them.
class GearStat : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> statIcon;
  engine::Ref<engine::ui::Label> statValText, statPercentText;
  DESCRIBE(GearStat, engine::Component, statIcon, statValText, statPercentText)
};
