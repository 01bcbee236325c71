// The detail panels of the warehouse, one per tab, each made of parts that other screens reuse: an item's
// icon, name, description and drop places; a gear's icon and title, its level, main and sub stats, and its
// set skills; a mythos's title with level over cap, stars and experience, its stats and its resonance skill.
// The gear upgrade panel and the mythos screen's inventory page derive from or hold these parts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

// Names alone are enough for the references below; the source file includes the full types where
// it calls them.
class CharStatesCellUI;
class CharStatesUI;
class DropLocationItemHolderController;
class GearSkillDescOneLineController;
class RewardItemController;
namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Button;
class Graphic;
class Image;
class Label;
class Toggle;
}  // namespace engine::ui

// Detail of one item or currency. InitPanel is the way in and calls SetTitleAndDescription, which
// also works alone when only the texts and itemId are to change.
class InventoryItemPanelController : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  engine::Ref<engine::ui::Label> titleText, descriptionText;
  // These receive the localization terms; the plain labels above are used to blank the texts.
  engine::Ref<engine::LocalizedText> i2LocTitle, i2LocDescription;
  engine::Ref<RewardItemController> rewardItemController;
  // descriptionGO and emptyGO are opposites, one on while the other is off. goDiv and
  // goRightPanel_ItemDrop are switched together.
  engine::Ref<engine::Node> goDiv, goRightPanel_ItemDrop, descriptionGO, emptyGO;
  // The stages that drop the shown item.
  engine::Ref<DropLocationItemHolderController> dropLocationItemHolderController;
  engine::Ref<engine::ui::Button> btnUse;
  // The id on show, empty while the panel is in its empty state.
  std::string itemId;

  // A blank id gives the empty state whatever the other arguments are; rarity matters only to the
  // icon.
  void InitPanel(const std::string& itemId, PC::ItemType itemType, PC::Rarity rarity, bool isConsumable,
                 std::function<void()> onBtnUseClick);
  void SetTitleAndDescription(const std::string& itemId, PC::ItemType itemType);

  DESCRIBE(InventoryItemPanelController, engine::Component, titleText, descriptionText, i2LocTitle, i2LocDescription,
           rewardItemController, goDiv, goRightPanel_ItemDrop, descriptionGO, emptyGO, dropLocationItemHolderController,
           btnUse)
};

// Icon and title of one gear. It works from the record it is handed and looks nothing up in the
// player state, so it can also show a gear the player does not hold.
class InventoryGearIconAndTitleController : public engine::Component {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  engine::Ref<RewardItemController> rewardItemController;
  engine::Ref<engine::LocalizedText> i2LocTitle;
  engine::Ref<engine::ui::Toggle> tgLock;
  engine::Ref<engine::Node> goEquipped;

  void InitPanel(const Gear& gear, bool showLv, const std::string& characterId = {});
  void InitEmptyPanel();

  DESCRIBE(InventoryGearIconAndTitleController, engine::Component, rewardItemController, i2LocTitle, tgLock, goEquipped)
};

// Level, experience bar, main stat and sub stats of one gear. InitPanel is virtual so a derived
// panel can extend it; InitEmptyPanel is not, so a call through this type runs this version.
class InventoryGearStatsController : public engine::Component {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  engine::Ref<engine::ui::Label> txtLv;
  engine::Ref<engine::ui::Image> imgLvBar;
  engine::Ref<CharStatesCellUI> mainStats;
  // In display order: cell i shows sub stat i, and the number of cells limits how many are shown.
  std::vector<engine::Ref<CharStatesCellUI>> minorStats;
  // Written by InitPanel, and only if txtLv is set.
  int32_t currentLv = 0, currentExp = 0;
  // The bar's fill, where 1 is full; written only if imgLvBar is set.
  float currentRatio = 0;

  virtual void InitPanel(const Gear& gear);
  void InitEmptyPanel();

  DESCRIBE(InventoryGearStatsController, engine::Component, txtLv, imgLvBar, mainStats, minorStats)
};

// The set skills of a gear, one line per number of pieces worn, P1 to P4 for 1 to 4. The gear id
// is enough, because the skills come from the static gear data and not from the owned piece.
class InventoryGearSkillController : public engine::Component {
 public:
  engine::Ref<GearSkillDescOneLineController> skillDescControllerP1, skillDescControllerP2, skillDescControllerP3,
      skillDescControllerP4;

  void InitPanel(const std::string& gearId);
  void InitEmptyPanel();

  DESCRIBE(InventoryGearSkillController, engine::Component, skillDescControllerP1, skillDescControllerP2,
           skillDescControllerP3, skillDescControllerP4)
};

// InitPanel finds the gear, then runs one of the two virtual set-up steps. Overriding those
// changes what is drawn, while the lookup, the selected id and the click wiring stay here.
class InventoryGearPanelController : public engine::Component {
 public:
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  engine::Ref<InventoryGearIconAndTitleController> inventoryGearIconAndTitleController;
  engine::Ref<InventoryGearStatsController> inventoryGearStatsController;
  engine::Ref<InventoryGearSkillController> inventoryGearSkillController;
  engine::Ref<engine::ui::Button> btnUpgrade;
  engine::Ref<engine::Node> emptyGO;
  // Empty when the last id was blank or not held. It is set before the set-up steps run, so an
  // override can rely on it.
  std::string selectedGearInstanceId;

  void InitPanel(const std::string& instanceId, std::function<void(std::shared_ptr<Gear>)> onBtnUpgradeClick);
  // Called directly, it fills the parts from any gear but sets neither selectedGearInstanceId nor
  // the upgrade handler.
  virtual void SetupPanel(const Gear& gear, const std::string& characterId = {});
  virtual void SetupEmptyPanel();

  DESCRIBE(InventoryGearPanelController, engine::Component, inventoryGearIconAndTitleController,
           inventoryGearStatsController, inventoryGearSkillController, btnUpgrade, emptyGO)
};

// InitPanel runs the four set-up steps after the icon. They are public, so a screen can refresh
// one of them, such as the bar after experience was gained, without loading the icon again.
class InventoryMythosTitleController : public engine::Component {
 public:
  using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;
  engine::Ref<RewardItemController> rewardItemController;
  engine::Ref<engine::ui::Label> txtMythosName, txtLv;
  std::vector<engine::Ref<engine::ui::Graphic>> lvBreakthroughStars;  // images or icon-font labels
  engine::Ref<engine::ui::Image> imgExpBar;
  // White for a star that is reached, and below it the same white at half opacity for one that is
  // not.
  engine::Color cLvBreakthroughStarActive{1, 1, 1, 1};
  engine::Color cLvBreakthroughStarInactive{1, 1, 1, 0.5f};

  void InitPanel(Mythos& mythos);
  void SetupMythosName(Mythos& mythos);
  void SetupLvBreakthroughStars(Mythos& mythos);
  void SetupLvText(Mythos& mythos);
  void SetupLvBar(Mythos& mythos);
  void SetupEmptyMythos();

  DESCRIBE(InventoryMythosTitleController, engine::Component, rewardItemController, txtMythosName, txtLv,
           lvBreakthroughStars, imgExpBar, cLvBreakthroughStarActive, cLvBreakthroughStarInactive)
};

// The mythos's six stats (attack, defence, HP, speed, crit damage, crit chance) at its level.
// The mythos's six stats, filled by the shared stat block as every mythos page fills them.
class InventoryMythosStatsController : public engine::Component {
 public:
  using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;
  engine::Ref<CharStatesUI> charStatesUI;

  void InitPanel(const std::shared_ptr<Mythos>& mythos);
  void InitEmptyPanel();

  DESCRIBE(InventoryMythosStatsController, engine::Component, charStatesUI)
};

// The resonance skill with its numeral and count, and the mythos's description.
class InventoryMythosSkillController : public engine::Component {
 public:
  using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;
  // Parent of the block, switched as a whole; the labels keep their last texts while it is hidden.
  engine::Ref<engine::Node> root;
  engine::Ref<engine::ui::Label> txtResonateSymbol, txtResonate, txtMythosSkillDesc, txtMythosDesc;

  void InitPanel(Mythos& mythos);
  void InitEmptyPanel();

  DESCRIBE(InventoryMythosSkillController, engine::Component, root, txtResonateSymbol, txtResonate, txtMythosSkillDesc,
           txtMythosDesc)
};

// Finds the mythos by instance id and fills the three parts. Unlike the gear panel it keeps no
// selected id, and its empty step is not virtual.
class InventoryMythosPanelController : public engine::Component {
 public:
  using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;
  engine::Ref<InventoryMythosTitleController> inventoryMythosTitleController;
  engine::Ref<InventoryMythosStatsController> inventoryMythosStatsController;
  engine::Ref<InventoryMythosSkillController> inventoryMythosSkillController;
  engine::Ref<engine::ui::Button> btnUpgrade;
  engine::Ref<engine::Node> emptyGO;

  // The callback may be empty, and a click then does nothing. It receives the record found by this
  // call, which is not looked up again at the click.
  void InitPanel(const std::string& instanceId, std::function<void(std::shared_ptr<Mythos>)> onBtnUpgradeClick);
  void SetupEmptyPanel();

  DESCRIBE(InventoryMythosPanelController, engine::Component, inventoryMythosTitleController,
           inventoryMythosStatsController, inventoryMythosSkillController, btnUpgrade, emptyGO)
};
