// The rules that turn a character's static record and the player's record of it into numbers: the level
// of an experience amount, base stats at the player's level, the growth of hit points and attack with
// level, rarity, breakthrough and skill levels, the breakthrough tables, the conversions between
// character ids and character-piece item ids, and the default record of a character not yet owned.
//
// All stat arithmetic is 32-bit float in the written order: the thresholds depend on it.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/character/Modifiers.h"
#include "core/constants/PlayfabConstants.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/render/Color.h"
#include "rules/general/GameState.h"

namespace Ulmar::Korvex::PlayfabPlayer {
class Character;
}
namespace Data {
class CharacterBaseData;
}
namespace Ulmar::Korvex::StaticData {
class CharacterStaticData;
class StatsReferenceStaticData;
}  // namespace Ulmar::Korvex::StaticData

class CharacterUtils {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Rarity = PC::Rarity;
  using StatsType = PC::CharacterInitStatsType;
  using Character = Ulmar::Korvex::PlayfabPlayer::Character;
  using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;
  using StatsReferenceStaticData = Ulmar::Korvex::StaticData::StatsReferenceStaticData;
  using BreakthroughTable = std::map<Rarity, std::vector<int32_t>>;
  using StatsMap = engine::OrderedMap<StatsType, float>;

  static constexpr int MinLevel = 1;
  static constexpr int MaxLevel = 100;
  // Pieces of a character that unlock it.
  static constexpr int PiecesToUnlock = PC::numOfPiecesToUnlockCharacter;

  // Keyed by the character's origin rarity; read at index max(breakthrough level - 1, 0).
  static const BreakthroughTable BreakthroughPiecesDict;
  static const BreakthroughTable BreakthroughCrownDict;
  static const BreakthroughTable BreakthroughStarDict;
  static const std::map<Rarity, std::vector<Rarity>> BreakthroughRarityDict;

  // ---- Levels and stats ---------------------------------------------------------------------------------
  // The level of an experience total; -1 stands for the player and gives the player's level.
  static int GetLv(int exp);
  // The level curve alone: ceil(sqrt(exp / 200)) held to 1..100.
  static int GetLvByExp(int exp);
  // The record's initial stats, hit points and attack raised by the class's reference at the level.
  static StatsMap GetCharacterStatsBaseOnLv(const CharacterStaticData& character,
                                            const StatsReferenceStaticData& classStats, int playerLevel);
  // The same for a character of the pool at the player's level. Throws std::out_of_range when the
  // character or its class has no record.
  static StatsMap GetCharacterStatsBaseOnLv(const std::string& characterId,
                                            const PlayfabPlayer& player = GameState::CurrentPlayer(),
                                            const GameState::Pool& pool = GameState::CurrentPool());
  // A stat of the model at its level: hit points and attack grow with level, origin rarity, breakthrough
  // and skill levels; the other stats come back unchanged, and so does any stat of a null model.
  static float GetStatsWithLevel(const Data::CharacterBaseData* charData, float val, StatsType statsType);
  // The same for a player record at a level and breakthrough level. Both rarity factors use the static
  // rarity of the record's character (`rarity` is not read). Throws std::out_of_range when the character
  // has no static record, whatever the stat.
  static float GetStatsWithLevel(int level, Rarity rarity, int breakthroughLv, float val, StatsType statsType,
                                 const Character& character, const GameState::Pool& pool = GameState::CurrentPool());
  static float LevelGrowthMul(int level);
  static float OriginRarityMul(Rarity oriRarity);
  static float BreakThroughMul(int btCount, Rarity oriRarity);
  // The character's skill levels above 1, summed.
  static int GetSkillTotalLv(const Character& skill);
  static float EnhanceMul(int btLV, StatsType statsType);

  // ---- Breakthrough tables -------------------------------------------------------------------------------
  static int GetBreakthroughPieces(Rarity originRarity, int breakThroughLevel);
  static int GetBreakthroughStar(Rarity originRarity, int breakThroughLevel, std::string_view id);
  static Rarity GetBreakthroughRarity(Rarity originRarity, int breakThroughLevel);
  static int GetBreakthroughMaxStarByRarity(Rarity originRarity);
  static const BreakthroughTable& GetBreakthroughPiecesDict() { return BreakthroughPiecesDict; }
  static const BreakthroughTable& GetBreakthroughCrownDict() { return BreakthroughCrownDict; }
  // A character with n breakthrough steps is at its last level at n + 1.
  static bool IsMaxBreakThroughLevel(const CharacterStaticData& staticData, int breakThroughLevel);
  // Owned, not at its last level, and enough of its pieces held for the next step.
  static bool CanBreakThrough(const std::string& characterId, const PlayfabPlayer& player = GameState::CurrentPlayer(),
                              const GameState::Pool& pool = GameState::CurrentPool());
  // Playable, not among the run-time character models (not owned), and at least PiecesToUnlock of its
  // pieces held.
  static bool CheckAbleToUnlock(const std::string& characterId,
                                const PlayfabPlayer& player = GameState::CurrentPlayer(),
                                const GameState::Pool& pool = GameState::CurrentPool());

  // ---- Ids -------------------------------------------------------------------------------------------------
  static bool IsCharacterPieceId(std::string_view itemId);
  static std::string ConvertCharacterPieceIdToCharacterId(std::string_view pieceId);      // I900012 -> Char_12
  static std::string ConvertCharacterIdToCharacterPieceId(std::string_view characterId);  // Char_12 -> I900012
  static std::string GetNumericalPartOfCharacterId(std::string_view characterId);
  static std::string ConvertCharacterID(std::string_view charFullID);
  // Throws std::invalid_argument when the part after "_" is no 32-bit integer.
  static int GetCharacterNumID(std::string_view charFullID);

  // The default record of a character the player does not own yet, carrying its id.
  static Character InitCharacterData(const CharacterStaticData& staticData);
  // Throws std::out_of_range for a character without a static record.
  static Character InitCharacterData(const std::string& characterId,
                                     const GameState::Pool& pool = GameState::CurrentPool());

  // ---- Modifier tables -------------------------------------------------------------------------------------
  // Files the modifier under every modifier interface it implements. Registering twice files it twice.
  static void RegisterModifier(ModifierTable& modifierDict, IModifier* modifyStatus);
  // Takes one filing of the modifier out of each interface's list.
  static void UnregisterModifier(ModifierTable& modifierDict, IModifier* modifyStatus);
  // The live modifiers filed under T; whether there are any.
  template <class T>
  static bool ConvertDictionary(const ModifierTable& modifierDict, std::vector<T*>& modifyList) {
    modifyList.clear();
    for (const auto& entry : modifierDict.Read(ModifierKindOf<T>::value)) {
      T* typed = dynamic_cast<T*>(entry.modifier);
      if (!typed) throw std::logic_error("a modifier filed under an interface it does not implement");
      modifyList.push_back(typed);
    }
    return !modifyList.empty();
  }

  // ---- Presentation ------------------------------------------------------------------------------------------
  // type 1 gives the glowing variant.
  static std::string GetTenacitySpriteName(PC::ForceColor tenacityColor, int type);
  static PC::SkillType TryParseSkillType(std::string_view skillName);
  static engine::Color GetEmblemColor(std::string_view emblemId);
};
