// The display panels of the gear equip view: the six stats of a character with the gear of its team
// position, the active set skills of that position, the two gear detail panels naming each gear's wearer, the
// character's name and class, and the large gear frame (also on the upgrade view). Each can show a preview:
// one candidate gear in place of the worn gear of its type. They read the player state and never change it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "rules/equipment/GearUtils.h"

class CharStatesCellUI;
class CharacterItemController;
class GearSkillDescOneLineController;
class GearStatsPreviewController;
namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

using TeamGearList = std::vector<Ulmar::Korvex::PlayfabPlayer::Team::GearEquipped>;

// The gears of a list at one position, read from the player state; blank ids and unknown gears are left out.
GearUtils::GearList GearsAtPosition(const TeamGearList& list, int32_t pos);
// The same list with a preview gear in place of the worn gear of its type (or added).
GearUtils::GearList WithPreview(GearUtils::GearList gears, const std::string& previewInstanceId);

class GearEquipStatsController : public engine::Component {
 public:
  engine::Ref<CharStatesCellUI> hpCell, defCell, atkCell, spdCell, critRateCell, critDmgCell;
  float baseHp = 0, baseDef = 0, baseAtk = 0, baseSpd = 0, baseCritRate = 0, baseCritDmg = 0;
  GearStats gearStatsTotal, previewGearStatsTotal;
  ModifiedStats modifiedStats;

  void InitPanel(const std::string& characterId, int32_t pos, const TeamGearList& list);
  void UpdateGearEquipped(const TeamGearList& list, int32_t pos, const std::string& previewInstanceId = {});
  void ResetAllStatsTextColor();

  DESCRIBE(GearEquipStatsController, engine::Component, hpCell, defCell, atkCell, spdCell, critRateCell, critDmgCell)

 private:
  void Show(const ModifiedStats& shown, const ModifiedStats* difference);
};

class GearActiveSkillSetController : public engine::Component {
 public:
  std::vector<engine::Ref<GearSkillDescOneLineController>> skillDescController;
  std::vector<engine::Ref<engine::LocalizedText>> i2LocGearSkillNames;
  GearUtils::GearList equippedGears;
  engine::OrderedMap<std::string, int> activeSkillIdDict;
  int32_t numOfActiveSkill = 0;

  void InitPanel(const TeamGearList& list, int32_t pos) { UpdateActiveSkill(&list, pos, {}); }
  // Without a list the gears of the last one are kept.
  void UpdateActiveSkill(const TeamGearList* list, int32_t pos, const std::string& previewInstanceId);

  DESCRIBE(GearActiveSkillSetController, engine::Component, skillDescController, i2LocGearSkillNames)
};

class GearEquipPreviewController : public engine::Component {
 public:
  using Team = Ulmar::Korvex::PlayfabPlayer::Team;
  engine::Ref<GearStatsPreviewController> currentGearPreviewController, SelectedGearPreviewController;
  engine::Ref<engine::Node> goCurrentNoSelection, goSelectedNoSelection;
  std::string currentGearInstanceId, selectedGearInstanceId;
  std::shared_ptr<Team> curTeam;

  void InitPanel(std::shared_ptr<Team> team, const std::string& currentId, const std::string& selectedId);
  void ShowCurrentGearPreview(const std::string& instanceId);
  void ShowSelectedGearPreview(const std::string& instanceId);
  std::optional<std::string> GetCharacterIdOfGearEquipped(const std::string& instanceId) const;

  DESCRIBE(GearEquipPreviewController, engine::Component, currentGearPreviewController, SelectedGearPreviewController,
           goCurrentNoSelection, goSelectedNoSelection)

 private:
  void ShowIn(GearStatsPreviewController* panel, engine::Node* noSelection, const std::string& instanceId,
              std::string& shownId);
};

class CharacterSharedAssets;

class GearCharacterInfoController : public engine::Component {
 public:
  engine::Ref<CharacterItemController> characterItemController;
  engine::Ref<engine::Node> classObject;
  engine::Ref<engine::ui::Image> classBg, classIcon;
  engine::Ref<engine::LocalizedText> i2LocTitle, i2LocClass;
  // The shared character sprites (the class icons); the game's shared set unless one is given.
  const CharacterSharedAssets* characterSharedAssets = nullptr;
  // The class ground of each force colour.
  std::string sRedBg, sBlueBg, sGreenBg, sYellowBg, sPurpleBg;

  void InitPanel(const std::string& characterId);

  DESCRIBE(GearCharacterInfoController, engine::Component, characterItemController, classObject, classBg, classIcon,
           i2LocTitle, i2LocClass, sRedBg, sBlueBg, sGreenBg, sYellowBg, sPurpleBg)
};

class GearFrameController : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imgBase, imgWord, imgCircle, gearImage;
  // Orange, yellow, violet, blue, green.
  std::vector<std::string> circleSprites;
  std::vector<engine::Color> wordColors{engine::Color::Hex(0xDF4B11, 0.4f), engine::Color::Hex(0xFFE956, 0.4f),
                                        engine::Color::Hex(0xAB48E5, 0.5f), engine::Color::Hex(0x7CA6FB, 0.5f),
                                        engine::Color::Hex(0x02CA00, 0.25f)};

  engine::Task<void> InitPanel(std::string instanceId);

  DESCRIBE(GearFrameController, engine::Component, imgBase, imgWord, imgCircle, gearImage, circleSprites, wordColors)
};
