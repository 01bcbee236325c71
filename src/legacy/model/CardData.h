// The cards of the first card battle design: the static base card, a card in a battle bound to a side
// and a character, a lighter common card, and the point card.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "legacy/model/LegacyJson.h"
#include "platform/reflect/OrderedMap.h"

namespace Data {
class BattleTeamData;
class CharacterData;
}  // namespace Data
class CharacterUnitBase;

namespace legacy {

enum class Keyword : int32_t { None = 0, Exiled = 1, Unplayable = 2, Innate = 3, Unconsumable = 4, Count = 5 };
DESCRIBE_ENUM(Keyword, None, Exiled, Unplayable, Innate, Unconsumable, Count)

class PointCardData {
 public:
  int id() const { return id_; }
  int point() const { return point_; }

 private:
  int id_ = -1;
  int point_ = 0;
};

class BaseCardData {
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;

 public:
  BaseCardData() = default;
  explicit BaseCardData(const legacy::JsonNode& json) { Setup(json); }

  void Setup(const legacy::JsonNode& json);
  void Setup(ForceColor color, int lvMax, int id, bool isExhaust);
  std::string Name(int level) const;
  // The most enhanced description translated for the level, else the plain one.
  std::string Description(int level, int powerLv, const Data::CharacterData* charData) const;
  std::string GetLvDescription(int lv) const;

  int id = -1;
  int lvMax = 0;
  ForceColor forceColor = ForceColor::None;
  bool isExhaust = false;
  // JSON text of the "skill" array (one element per skill level, each an array of skill entries); empty
  // when there is none.
  std::string skillsJson;
  std::string skillUpgradeJson;
  int hazardLevel = 1;
  engine::OrderedMap<ForceColor, int> colorPattern;
  std::vector<Keyword> skillKeywords;
  std::vector<std::string> iconKeys;
  int soulCardCharID = 0;
  int cd = 0;
  int skillLvMax = 0;
  // A card made from a character's skill of the current tables: its name and level texts are the skill's.
  std::string skillId;
  // The skill's values at each level (index 0 is level 1), put into its description.
  std::vector<std::vector<float>> levelValues;
};

class GameCardData {
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;

 public:
  // `overrideSkillsJson` replaces the base card's skills when it is not empty.
  GameCardData(int id, int uniqueId, std::shared_ptr<Data::BattleTeamData> teamData,
               std::shared_ptr<Data::CharacterData> charData, std::string overrideSkillsJson = {});
  void Setup(int id, int uniqueId, std::shared_ptr<Data::BattleTeamData> teamData,
             std::shared_ptr<Data::CharacterData> charData, std::string overrideSkillsJson = {});

  // Null when the table has no such card.
  const BaseCardData* baseCardData() const;
  ForceColor forceColor() const { return baseCardData()->forceColor; }
  const engine::OrderedMap<ForceColor, int>& colorPattern() const { return baseCardData()->colorPattern; }
  int powerLvMax() const { return baseCardData()->lvMax; }
  int hazardLevel() const { return baseCardData()->hazardLevel; }
  bool needSelectTarget() const { return false; }
  std::string Name() const { return baseCardData()->Name(powerLv); }
  // Empty without character data; no text with it.
  std::optional<std::string> Description() const;
  bool CanUse() const;
  bool ContainKeyword(Keyword keyword) const;
  bool ContainKeyword(const std::vector<Keyword>& keywords) const;
  void SetCardPowerLevel(int val);
  void Upgrade(int val, int maxLv);
  void Downgrade(int val);
  void ResetRemainCD() { remainCD = cd; }
  void increaseRemainCD(int value) { remainCD += value; }
  void DecreaseRemainCD(int value);
  // The unit of the running battle, living or not, that fights with this card's character data; null when
  // no battle runs or none does.
  CharacterUnitBase* GetCharacterUnit() const;
  bool IsSoulCard() const { return false; }
  void CreateSkill() {}
  void Reset() {}

  std::shared_ptr<Data::BattleTeamData> teamData;
  std::shared_ptr<Data::CharacterData> charData;
  int uniqueId = 0;
  int id = 0;
  bool isExhaust = false;
  int powerLv = 0;
  // JSON text of the merged skill entries; empty when the base card has none.
  std::string skillsJson;
  std::vector<Keyword> skillKeywords;
  int cd = 0;
  int remainCD = 0;
  bool isSelect = false;
};

class CommonCardData {
  using ForceColor = Ulmar::Korvex::PlayfabConstants::ForceColor;

 public:
  CommonCardData(int id, int uniqueId, std::shared_ptr<Data::BattleTeamData> teamData) {
    Setup(id, uniqueId, std::move(teamData));
  }
  void Setup(int id, int uniqueId, std::shared_ptr<Data::BattleTeamData> teamData);

  const BaseCardData* baseCardData() const;
  ForceColor forceColor() const { return baseCardData()->forceColor; }
  int powerLvMax() const { return baseCardData()->lvMax; }
  int hazardLevel() const { return baseCardData()->hazardLevel; }
  std::string Name() const { return baseCardData()->Name(powerLv); }
  std::string Description() const { return {}; }
  void Reset() { powerLv = 0; }
  void SetCardPowerLevel(int val);
  void Upgrade(int val, int maxLv);
  void Downgrade(int val);
  // Common cards are not copied.
  std::unique_ptr<CommonCardData> Clone() const { return nullptr; }

  std::shared_ptr<Data::BattleTeamData> teamData;
  int uniqueId = 0;
  int id = 0;
  bool isExhaust = false;
  int powerLv = 0;
};

}  // namespace legacy
