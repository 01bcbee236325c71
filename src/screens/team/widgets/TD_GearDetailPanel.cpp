/*
 * Fills and shows a panel for one gear. EnableGearDetailPanel starts the refresh, which stores the
 * gear and its sub-stat values, sets colours and level, waits for the icon and then has
 * GearSubStatsUIHandle fill the stat lines. Each line fetches its own icon from an atlas in a task
 * the panel does not wait for. Sub-stat lines are kept in subStatsObjs for reuse, and DisablePanel
 * hides them so that the next gear can take them again.
 */
#include "screens/team/widgets/TD_GearDetailPanel.h"

#include "app/assets/AssetManager.h"
#include "core/helpers/ExList.h"
#include "platform/base/Format.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "views/localization/LocalizationUtils.h"

namespace {
constexpr const char* kStatsIconAtlas = "StatsIcon";
}

// ---- One stat line ------------------------------------------------------------------------------------------

std::string TD_GearDetailStats::IconName(PC::GearStatsType statsType) {
  // The flat and the percentage form of a stat share one icon. The empty name is a regular answer,
  // which SetupGearDetailStats uses to hide the image.
  switch (statsType) {
    case PC::GearStatsType::hp:
    case PC::GearStatsType::hpP:
      return "UIChar_hp";
    case PC::GearStatsType::atk:
    case PC::GearStatsType::atkP:
      return "UIChar_atk";
    case PC::GearStatsType::critChanceP:
      return "UIChar_critR";
    case PC::GearStatsType::critDmgP:
      return "UIChar_critDmg";
    case PC::GearStatsType::spd:
      return "UIChar_spd";
    case PC::GearStatsType::def:
    case PC::GearStatsType::defP:
      return "UIChar_def";
    default:
      return "";
  }
}

std::string TD_GearDetailStats::FormatValue(PC::GearStatsType statsType, float val) {
  // The healing bonus is a fraction like the other "P" stats: written whole it would always read 0.
  if (GearUtils::IsPercentage(statsType)) return engine::FormatValue(val, "P1");
  // The cast cuts toward zero: 12.9 is written as 12.
  return std::to_string(static_cast<int64_t>(val));
}

// The label, then the icon once the atlas has come, then the value. A stat without an icon (the healing bonus)
// hides the icon's image, which would otherwise draw as a blank box.
engine::Task<void> TD_GearDetailStats::SetupGearDetailStats(PC::GearStatsType statsType, float val) {
  if (statsText) statsText->SetText(LocalizationUtils::Direct(LocalizationUtils::GetGeartatsTerms(statsType)));
  const std::string iconName = IconName(statsType);
  if (statsIcon) statsIcon->GetNode()->SetActive(!iconName.empty());
  AssetManager* assets = AssetManager::Instance();
  // Without a manager no atlas is asked for, and the wait may also end with none; the value is
  // written below in either case.
  auto atlas = assets ? co_await assets->GetSpriteAtlas(kStatsIconAtlas) : nullptr;
  if (atlas && statsIcon && !iconName.empty()) {
    if (auto sprite = atlas->GetSprite(iconName)) statsIcon->SetSprite(*sprite);
  }
  if (statsValText) statsValText->SetText(FormatValue(statsType, val));
}

// ---- Set line -----------------------------------------------------------------------------------------------

void TD_GeatDetailSetDesc::SetupGearDetailsetDesc(const std::string& desc, int numOfSet, bool setActive) {
  if (setDescText) setDescText->SetText(desc);
  if (!setIcon) return;
  if (numOfSet < 1 || numOfSet > 4) setIcon->SetSprite(engine::Sprite{});
  setIcon->color = setActive ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
}

// ---- Panel --------------------------------------------------------------------------------------------------

void TD_GearDetailPanel::Awake() {
  for (const auto& button : {closeBtn, cancelBtn}) {
    if (button) button->clicked.Add(this, [this] { DisablePanel(); });
  }
}

void TD_GearDetailPanel::EnableGearDetailPanel(std::shared_ptr<Gear> gear) {
  static_cast<void>(RenewGearDetailPanelData(std::move(gear)));
  GetNode()->SetActive(true);
}

engine::Task<std::optional<engine::Sprite>> TD_GearDetailPanel::GetGearIcon(std::string gearID, PC::GearType gearType) {
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return std::nullopt;
  co_return co_await assets->GetGearIcon(gearID, gearType);
}

engine::Task<void> TD_GearDetailPanel::RenewGearDetailPanelData(std::shared_ptr<Gear> gear) {
  if (!gear) co_return;
  currentGear = gear;
  // A gear with no sub-stat values gives an empty list, which replaces that of the gear shown
  // before.
  subStatsValDict = gear->GetGearSubStatsVal().value_or(std::vector<std::pair<Gear::SubStats, float>>{});
  const engine::Color rarityColor = GameCommonEnumUtil::GetRarityColor(gear->rarity);
  if (gearColorbg) gearColorbg->color = rarityColor;
  if (gearColorBar) gearColorBar->color = rarityColor;
  if (levelText) levelText->SetText("+" + std::to_string(gear->lv));
  // Gear, colours and level are set before this wait, so they do not depend on the icon. The stat
  // lines are filled after it, even when no icon came.
  auto icon = co_await GetGearIcon(gear->gearId, gear->gearType);
  if (gearIcon && icon) gearIcon->SetSprite(*icon);
  GearSubStatsUIHandle();
}

void TD_GearDetailPanel::GearSubStatsUIHandle() {
  if (!currentGear) return;
  if (gearMainStats)
    static_cast<void>(gearMainStats->SetupGearDetailStats(currentGear->mainStats, currentGear->GetGearMainStatsVal()));
  for (const auto& [subStats, value] : subStatsValDict) {
    TD_GearDetailStats* line = nullptr;
    // A free line is taken from the list first and a copy is made only when there is none, so
    // lines are not cloned anew for each gear.
    if (!ExList::TryGetDisable(subStatsObjs, line)) {
      if (!subStatsTemplate) return;
      engine::Pin<engine::Node> copy = engine::Clone(subStatsTemplate.Get(), subStatsTemplate->Parent());
      line = copy->GetComponent<TD_GearDetailStats>();
      if (!line) return;
      subStatsObjs.emplace_back(line);
    }
    static_cast<void>(line->SetupGearDetailStats(subStats.stats, value));
    // A line taken from the list was hidden before, so it is switched on here. Its value may
    // follow later, as the fill waits for the atlas first.
    line->GetNode()->SetActive(true);
  }
}

void TD_GearDetailPanel::DisablePanel() {
  // The lines are hidden one by one as well as the panel, since a line left active would not count
  // as free for the next gear.
  for (const auto& line : subStatsObjs) {
    if (line) line->GetNode()->SetActive(false);
  }
  GetNode()->SetActive(false);
}

DEFINE_DESCRIPTION(TD_GearDetailStats)
DEFINE_DESCRIPTION(TD_GeatDetailSetDesc)
DEFINE_DESCRIPTION(TD_GearDetailPanel)
