// The character model that screens and battles read: a character's static record joined with the
// player's record of it (a default record for a character the player does not own). It holds the two
// records, not copies, so a change written into the player record is seen at the next read. The stat
// getters are virtual: the owned-character model and the battle's enemy model compute their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/CharacterStaticData.h"

class CharacterMythos;

namespace Data {

class CharacterBaseData {
 protected:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;
  using Character = Ulmar::Korvex::PlayfabPlayer::Character;

 public:
  // `UlmarChar` may be null: the character is then not the player's and gets a default record.
  CharacterBaseData(std::shared_ptr<CharacterStaticData> inStaticData, std::shared_ptr<Character> UlmarChar);
  virtual ~CharacterBaseData() = default;

  virtual int32_t breakThroughStage() const;
  virtual int32_t breakThroughLevel() const;
  virtual std::shared_ptr<CharacterMythos> GetMythos() const { return nullptr; }
  virtual std::string characterName() const;
  virtual float hp() const { return staticData->initialStats.hp; }
  virtual float attack() const { return staticData->initialStats.atk; }
  virtual float speed() const { return staticData->initialStats.spd; }
  virtual float defend() const { return staticData->initialStats.def; }
  virtual float critChance() const { return staticData->initialStats.critChance; }
  virtual float critDmg() const { return staticData->initialStats.critDmg; }
  virtual float critResistance() const { return 0; }
  virtual float effectiveness() const { return 0; }
  virtual float resistance() const { return 0; }
  virtual float hitChance() const { return 1; }
  virtual float evadeChance() const { return 0; }
  virtual float receivesChance() const { return 0; }
  virtual float dmgIncrease() const { return 0; }
  virtual float dmgReduction() const { return 0; }
  virtual float dmgTransfer() const { return 0; }
  virtual float penetrate() const { return 0; }
  virtual float healBonus() const { return 0; }
  virtual float healTargetBonus() const { return 0; }
  virtual float damageFromRedAdapt() const { return 0; }
  virtual float damageToRedAdapt() const { return 0; }
  virtual float damageFromBlueAdapt() const { return 0; }
  virtual float damageToBlueAdapt() const { return 0; }
  virtual float damageFromGreenAdapt() const { return 0; }
  virtual float damageToGreenAdapt() const { return 0; }
  virtual float damageFromPurpleAdapt() const { return 0; }
  virtual float damageToPurpleAdapt() const { return 0; }
  virtual float damageFromYellowAdapt() const { return 0; }
  virtual float damageToYellowAdapt() const { return 0; }
  // The base model has no level.
  virtual int32_t GetLevel(int32_t extraExp = 0) const {
    static_cast<void>(extraExp);
    return 0;
  }
  virtual PC::Rarity originRarity() const { return staticData->rarity; }
  // The rarity reached by the breakthrough level.
  virtual PC::Rarity rarity() const;
  virtual PC::Duty GetDuty() const { return staticData->characterClass; }
  virtual PC::ForceColor ForceColor() const { return staticData->forceColor; }
  // Writes every stat to the debug log.
  virtual void PrintStats() const;

  const std::string& staticID() const { return staticData->characterId; }
  // "char_" and the character number, at least three digits.
  std::string formatCharID() const;
  // The stars shown for the breakthrough level.
  int32_t breakThoroughStar() const;
  int32_t GetMaxBreakthroughLevel() const { return static_cast<int32_t>(staticData->breakThrough.size()); }
  // Attaches the player's new record of the character.
  void UnlockCharacter(std::shared_ptr<Character> UlmarChar);
  const std::vector<PC::ForceColor>& StaticTenacityColor() const { return staticData->tenacityColors; }
  int32_t tenacityCount() const { return staticData->tenacityCount; }
  const std::string& equipedMythosId() const { return playerCharData->mythosEquiped; }
  const std::vector<CharacterStaticData::Affiliation>& affiliations() const { return staticData->affiliation; }
  const CharacterStaticData::Skill* GetStaticSkill(const std::string& skillID) const;
  std::vector<std::string> GetSkillIDs() const;
  // The skill ids of every potential group, in order.
  std::vector<std::string> GetPotentialSkillIDs() const;
  std::vector<Character::SkillData>& GetAllSkill() { return playerCharData->skillData; }
  Character::SkillData* GetSkill(const std::string& skillId);
  // The worn skin; "0" when none is set.
  std::string CurSkinId() const;
  // The cost of a breakthrough step; -1 stands for the current one. Null when there is no such step.
  std::vector<CharacterStaticData::RequiredEnchantment>* GetBreakThroughReqDatas(int32_t lv);
  // Sets every entry of the skill to the level, held to 1..999; nothing when the character lacks it.
  void SetSkillLevel(const std::string& skillId, int32_t skillLevel);

  std::shared_ptr<CharacterStaticData> staticData;
  std::shared_ptr<Character> playerCharData;
  int32_t characterNumID = 0;
  bool IsOwnChar = false;

 protected:
  // The display name when set; otherwise the name is looked up by the character number.
  std::string _charName;

 private:
  void NullDataHandle();
};

}  // namespace Data
