// The gear detail panel of the team screen: one owned gear with its rarity colours, icon, level, main stat and
// sub-stats, one stat per line. The stat line is shared with the gear information of the equipment screens;
// the set-description line belongs to the same family.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "platform/async/Task.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// One stat of a gear: its icon and value, and optionally its name.
class TD_GearDetailStats : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::ui::Image> statsIcon;
  engine::Ref<engine::ui::Label> statsValText;
  engine::Ref<engine::ui::Label> statsText;
  std::vector<std::string> statsIconSprite;

  engine::Task<void> SetupGearDetailStats(PC::GearStatsType statsType, float val);

  // The icon of a stat in the "StatsIcon" atlas ("" for none).
  static std::string IconName(PC::GearStatsType statsType);
  // The value as the line writes it: fractions as "P1", other values truncated to whole numbers.
  static std::string FormatValue(PC::GearStatsType statsType, float val);

  DESCRIBE(TD_GearDetailStats, engine::Component, statsIcon, statsValText, statsText, statsIconSprite)
};

// One gear-set line: its description and an icon lit while the set is complete.
class TD_GeatDetailSetDesc : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> setDescText;
  engine::Ref<engine::ui::Image> setIcon;

  void SetupGearDetailsetDesc(const std::string& desc, int numOfSet, bool setActive);

  DESCRIBE(TD_GeatDetailSetDesc, engine::Component, setDescText, setIcon)
};

class TD_GearDetailPanel : public engine::Component {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using PC = Ulmar::Korvex::PlayfabConstants;

  TD_GearDetailPanel() {
    subStatsObjs.reserve(6);
    subStatsValDict.reserve(6);
  }

  engine::Ref<engine::ui::Image> gearColorbg, gearColorBar, gearIcon;
  engine::Ref<engine::ui::Label> gearText, levelText;
  // Copies of the sub-stat line are made under its parent; the set line is not used by the panel.
  engine::Ref<engine::Node> subStatsTemplate, setDescTemplate;
  engine::Ref<engine::ui::Button> closeBtn, changeBtn, cancelBtn;
  engine::Ref<TD_GearDetailStats> gearMainStats;
  std::shared_ptr<Gear> currentGear;
  std::vector<engine::Ref<TD_GearDetailStats>> subStatsObjs;
  std::vector<std::pair<Gear::SubStats, float>> subStatsValDict;

  // Starts the refresh for the gear and shows the panel at once.
  void EnableGearDetailPanel(std::shared_ptr<Gear> gear);
  engine::Task<void> RenewGearDetailPanelData(std::shared_ptr<Gear> gear);
  engine::Task<std::optional<engine::Sprite>> GetGearIcon(std::string gearID, PC::GearType gearType);
  void GearSubStatsUIHandle();
  // The set description of the shown gear: the panel shows none.
  void GearSetDescUIHandle() {}
  void DisablePanel();

  DESCRIBE(TD_GearDetailPanel, engine::Component, gearColorbg, gearColorBar, gearIcon, gearText, levelText,
           subStatsTemplate, setDescTemplate, closeBtn, changeBtn, cancelBtn, gearMainStats)

 protected:
  void Awake() override;
};
