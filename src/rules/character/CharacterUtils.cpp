/*
 * Holds the rules of character growth: stats, breakthrough costs and results, id conversion and
 * the state a new character starts with. Base stats come from static data and the player's level,
 * while GetStatsWithLevel separately scales an hp or atk value by level, rarity, breakthrough and
 * skill factors. The breakthrough getters share one lookup that clamps the level into a per-rarity
 * list. A missing static record throws, whereas a rarity without a list is logged and answered
 * with a default.
 */
#include "rules/character/CharacterUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/character/CharacterBaseData.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayerRecords.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/CharacterStaticData.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/EnumText.h"

using engine::Split;
using PC = Ulmar::Korvex::PlayfabConstants;
using Rarity = PC::Rarity;

// Entry 0 belongs to breakthrough level 1, so an SR character at level 3 reads 160. Levels of 0
// and below read entry 0 as well.
const CharacterUtils::BreakthroughTable CharacterUtils::BreakthroughPiecesDict = {
    {Rarity::R, {20, 40, 120, 160, 200, 240, 240}},
    {Rarity::SR, {80, 120, 160, 200, 240, 360}},
    {Rarity::SSR, {60, 120, 180, 240, 300}},
    {Rarity::EX, {60, 120, 180, 240, 300}},
};

// Each list is as long as the pieces list of the same rarity, so a level means the same slot in
// both.
const CharacterUtils::BreakthroughTable CharacterUtils::BreakthroughCrownDict = {
    {Rarity::R, {1, 1, 1, 2, 3, 4, 5}},
    {Rarity::SR, {1, 1, 2, 3, 4, 5}},
    {Rarity::SSR, {2, 2, 3, 4, 5}},
    {Rarity::EX, {2, 2, 3, 4, 5}},
};

// Indexed by level minus one like the costs, but each list is two entries longer, since it
// describes the level already reached. An SR character at level 5 shows 4 stars.
const CharacterUtils::BreakthroughTable CharacterUtils::BreakthroughStarDict = {
    {Rarity::R, {1, 2, 3, 3, 4, 4, 5, 5, 5}},
    {Rarity::SR, {1, 2, 3, 4, 4, 5, 5, 5}},
    {Rarity::SSR, {1, 2, 3, 4, 5, 5, 5}},
    {Rarity::EX, {1, 2, 3, 4, 5, 5, 5}},
};

// Runs in step with the star lists, and the two are meant to be read at the same level: an R
// character at level 4 counts as SR with 3 stars. Changing the length of one list without the
// other would break that pairing.
const std::map<Rarity, std::vector<Rarity>> CharacterUtils::BreakthroughRarityDict = {
    {Rarity::R,
     {Rarity::R, Rarity::R, Rarity::R, Rarity::SR, Rarity::SR, Rarity::SSR, Rarity::SSR, Rarity::UR, Rarity::UR}},
    {Rarity::SR, {Rarity::SR, Rarity::SR, Rarity::SR, Rarity::SR, Rarity::SSR, Rarity::SSR, Rarity::UR, Rarity::UR}},
    {Rarity::SSR, {Rarity::SSR, Rarity::SSR, Rarity::SSR, Rarity::SSR, Rarity::SSR, Rarity::UR, Rarity::UR}},
    {Rarity::EX, {Rarity::EX, Rarity::EX, Rarity::EX, Rarity::EX, Rarity::EX, Rarity::UR, Rarity::UR}},
};

namespace {

// A single-precision power, as the engine's float maths computes it: in double, rounded once.
float FloatPow(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// The breakthrough multiplier lists, from breakthrough level 2 on.
const std::vector<float>& BreakthroughMultipliers(Rarity rarity) {
  // Every list ends at 2.05, so all rarities reach the same factor and differ in the number of
  // steps: five, six or seven.
  static const std::vector<float> top = {1.21f, 1.42f, 1.63f, 1.84f, 2.05f};
  static const std::vector<float> sr = {1.18f, 1.35f, 1.53f, 1.70f, 1.88f, 2.05f};
  static const std::vector<float> other = {1.15f, 1.30f, 1.45f, 1.60f, 1.75f, 1.90f, 2.05f};
  switch (rarity) {
    case Rarity::SSR:
    case Rarity::UR:
    case Rarity::EX:
      return top;
    case Rarity::SR:
      return sr;
    default:
      return other;
  }
}

// The entry of a breakthrough table for a level, or nothing when the rarity has no list.
template <class Value>
const Value* BreakthroughEntry(const std::map<Rarity, std::vector<Value>>& table, Rarity originRarity,
                               int breakThroughLevel, std::string_view missingKeyText, std::string_view tooLargeText,
                               std::string_view id = {}) {
  const auto found = table.find(originRarity);
  if (found == table.end()) {
    engine::Log::Error(engine::Format(missingKeyText, EnumText(originRarity), id));
    return nullptr;
  }
  const std::vector<Value>& list = found->second;
  // Level 1 is the first entry, and the max keeps level 0 or a negative one from wrapping into a
  // huge unsigned index.
  size_t index = static_cast<size_t>(std::max(breakThroughLevel - 1, 0));
  if (index >= list.size()) {
    engine::Log::Error(engine::Format(tooLargeText, index, list.size()));
    // A level past the end uses the last entry: SSR pieces at level 6 give index 5 of 5, which
    // becomes 4 and costs 300. This relies on no list being empty, as size minus one would wrap.
    index = list.size() - 1;
    engine::Log::Info(engine::Format("Force set index to {0}", index));
  }
  return &list[index];
}

bool IsBlank(std::string_view text) {
  // Taking the character as unsigned keeps bytes above 127 within the range std::isspace accepts.
  // Empty text counts as blank.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

int CharacterUtils::GetLv(int exp) {
  // An experience of -1 is a marker for the current player's own level, not an amount.
  if (exp == -1) return GameState::CurrentPlayer().Lv(GameState::CurrentPool());
  return GetLvByExp(exp);
}

int CharacterUtils::GetLvByExp(int exp) {
  // The experience needed grows with the square of the level: a quotient of 4 gives level 2, and
  // anything just above it gives level 3. Zero experience yields 0 here and is lifted to MinLevel
  // by the clamp.
  const float q = static_cast<float>(exp) / (PC::PlayerExpCap / PC::PlayerExpFactor);
  const double root = std::sqrt(static_cast<double>(q));
  return static_cast<int>(std::clamp(std::ceil(root), static_cast<double>(MinLevel), static_cast<double>(MaxLevel)));
}

CharacterUtils::StatsMap CharacterUtils::GetCharacterStatsBaseOnLv(const CharacterStaticData& character,
                                                                   const StatsReferenceStaticData& classStats,
                                                                   int playerLevel) {
  using Reference = StatsReferenceStaticData::StatsReference;
  const auto& initial = character.initialStats;
  float hp = initial.hp, atk = initial.atk;
  // Only the first row of the class's reference applies; its startFromLv is not consulted. A reference
  // without rows is a lookup failure like a missing one.
  {
    const Reference& reference = classStats.stats.at(0);
    // "Add" is linear in the level, while "Multiple" compounds a percentage: 100 with a value of 5
    // at level 2 becomes 105, then 110.25. Level 1 already receives one step. Any other modifier
    // text leaves the stat as it was.
    auto grow = [playerLevel](float& stat, const std::string& modifier, int32_t value) {
      if (modifier == "Add") {
        stat += static_cast<float>(playerLevel * value);
      } else if (modifier == "Multiple") {
        // Stepwise float products can differ in the last digits from a single power, so swapping
        // in one may shift results slightly.
        for (int level = 0; level < playerLevel; ++level) stat *= static_cast<float>(value) / 100.0f + 1;
      }
    };
    grow(hp, reference.hpModifier, reference.hpModifyValue);
    grow(atk, reference.attModifier, reference.attModifyValue);
  }
  StatsMap stats;
  stats.insert_or_assign(StatsType::hp, hp);
  stats.insert_or_assign(StatsType::atk, atk);
  // Only hp and atk grow with the level; the remaining stats pass through from the static record.
  stats.insert_or_assign(StatsType::def, initial.def);
  stats.insert_or_assign(StatsType::spd, initial.spd);
  stats.insert_or_assign(StatsType::critRate, initial.critChance);
  stats.insert_or_assign(StatsType::critDmg, initial.critDmg);
  stats.insert_or_assign(StatsType::healBonus, initial.healBonus);
  return stats;
}

namespace {

const Ulmar::Korvex::StaticData::CharacterStaticData& StaticCharacter(const GameState::Pool& pool,
                                                                      const std::string& characterId) {
  // Both the entry and the pointer it holds may be null, and either case throws, so callers can
  // use the returned reference without a check.
  const auto* record = pool.StaticCharacters().Find(characterId);
  if (!record || !*record) throw std::out_of_range("no static character " + characterId);
  return **record;
}

int HeldAmount(const PlayfabPlayer& player, const std::string& itemId) {
  const auto* held = player.Inventories().Find(itemId);
  // -1 tells an item with no record apart from one held in an amount of 0.
  return held && *held ? (*held)->amount : -1;
}

}  // namespace

CharacterUtils::StatsMap CharacterUtils::GetCharacterStatsBaseOnLv(const std::string& characterId,
                                                                   const PlayfabPlayer& player,
                                                                   const GameState::Pool& pool) {
  const auto& character = StaticCharacter(pool, characterId);
  const std::string className = EnumText(character.characterClass);
  const auto* classStats = pool.StaticStatsReferences().Find(className);
  if (!classStats || !*classStats) throw std::out_of_range("no stats reference for the class " + className);
  return GetCharacterStatsBaseOnLv(character, **classStats, player.Lv(pool));
}

bool CharacterUtils::CanBreakThrough(const std::string& characterId, const PlayfabPlayer& player,
                                     const GameState::Pool& pool) {
  const auto* owned = player.Characters().Find(characterId);
  // Ownership is tested before the static lookup, so an id the player does not own gives false
  // even where the lookup would throw.
  if (!owned || !*owned) return false;
  const auto& staticData = StaticCharacter(pool, characterId);
  const int level = (*owned)->breakThroughLevel;
  // Has to precede the cost lookup, which would clamp a level past its list and return the last
  // price.
  if (IsMaxBreakThroughLevel(staticData, level)) return false;
  const int cost = GetBreakthroughPieces(staticData.rarity, level);
  // A cost of 0 means the rarity has no price list. Without this test, holding 0 pieces would be
  // enough.
  if (cost == 0) return false;
  return HeldAmount(player, ConvertCharacterIdToCharacterPieceId(staticData.characterId)) >= cost;
}

bool CharacterUtils::CheckAbleToUnlock(const std::string& characterId, const PlayfabPlayer& player,
                                       const GameState::Pool& pool) {
  const auto* record = pool.StaticCharacters().Find(characterId);
  if (!record || !*record || !(*record)->playable) return false;
  // Owned means built into the run-time character models.
  const QvGameDataManager* indexes = QvGameDataManager::Instance();
  // With no manager instance the ownership test is skipped and the piece count alone decides.
  if (indexes && indexes->GameCharacterData().contains(characterId)) return false;
  return HeldAmount(player, ConvertCharacterIdToCharacterPieceId(characterId)) > PiecesToUnlock - 1;
}

CharacterUtils::Character CharacterUtils::InitCharacterData(const std::string& characterId,
                                                            const GameState::Pool& pool) {
  return InitCharacterData(StaticCharacter(pool, characterId));
}

void CharacterUtils::RegisterModifier(ModifierTable& modifierDict, IModifier* modifyStatus) {
  modifierDict.Register(modifyStatus);
}

void CharacterUtils::UnregisterModifier(ModifierTable& modifierDict, IModifier* modifyStatus) {
  modifierDict.Unregister(modifyStatus);
}

float CharacterUtils::LevelGrowthMul(int level) {
  // Level 1 gives a factor of 1 and level 11 gives 1.06 to the tenth, about 1.79. Growth stops at
  // level 101.
  return FloatPow(1.06f, static_cast<float>(std::clamp(level - 1, 0, 100)));
}

namespace {

float ScaledStat(int level, Rarity originRarity, int breakthroughLv, Rarity staticRarity, int skillTotal, float val,
                 CharacterUtils::StatsType statsType) {
  // The factors are applied one after another in float, so reordering them can change the last
  // digits. A value of 100 for an SR character at level 1, breakthrough 2 and no skill upgrades
  // becomes 100 * 1.1 * 1.18 = 129.8.
  float result = CharacterUtils::LevelGrowthMul(level) * val;
  result = result * CharacterUtils::OriginRarityMul(originRarity);
  result = result * CharacterUtils::BreakThroughMul(breakthroughLv, staticRarity);
  result = result * CharacterUtils::EnhanceMul(skillTotal, statsType);
  return result;
}

}  // namespace

float CharacterUtils::GetStatsWithLevel(const Data::CharacterBaseData* charData, float val, StatsType statsType) {
  if (!charData) return val;
  const int level = charData->GetLevel(0);
  // Stats other than hp and atk are returned unscaled.
  if (statsType != StatsType::hp && statsType != StatsType::atk) return val;
  // A character without player data counts as having no skill upgrades, which makes the
  // enhancement factor 1.
  const int skillTotal = charData->playerCharData ? GetSkillTotalLv(*charData->playerCharData) : 0;
  return ScaledStat(level, charData->originRarity(), charData->breakThroughLevel(), charData->staticData->rarity,
                    skillTotal, val, statsType);
}

float CharacterUtils::GetStatsWithLevel(int level, Rarity rarity, int breakthroughLv, float val, StatsType statsType,
                                        const Character& character, const GameState::Pool& pool) {
  static_cast<void>(rarity);
  // One static rarity feeds both the origin and the breakthrough factor here, unlike the overload
  // above, which takes them from two sources. The lookup runs before the stat test, so an unknown
  // character throws even for a stat that is not scaled.
  const Rarity staticRarity = StaticCharacter(pool, character.characterId).rarity;
  const int skillTotal = GetSkillTotalLv(character);
  if (statsType != StatsType::hp && statsType != StatsType::atk) return val;
  return ScaledStat(level, staticRarity, breakthroughLv, staticRarity, skillTotal, val, statsType);
}

float CharacterUtils::OriginRarityMul(Rarity oriRarity) {
  switch (oriRarity) {
    case Rarity::SR:
      return 1.1f;
    case Rarity::SSR:
    case Rarity::UR:
    case Rarity::EX:
      return 1.25f;
    default:
      return 1;
  }
}

float CharacterUtils::BreakThroughMul(int btCount, Rarity oriRarity) {
  const std::vector<float>& list = BreakthroughMultipliers(oriRarity);
  // The lists start at breakthrough level 2, so level 2 reads entry 0 while levels 0 and 1 give a
  // neutral factor of 1.
  const int index = btCount - 2;
  if (index < 0 || index >= static_cast<int>(list.size())) return 1;
  return list[static_cast<size_t>(index)];
}

int CharacterUtils::GetSkillTotalLv(const Character& skill) {
  int total = 0;
  for (const auto& entry : skill.skillData) {
    // Skills start at level 1, so only the levels above it count: skills at 1, 3 and 2 add up to 0
    // + 2 + 1 = 3.
    if (entry.lv > 1) total += entry.lv - 1;
  }
  return total;
}

float CharacterUtils::EnhanceMul(int btLV, StatsType statsType) {
  // ScaledStat passes the skill total as `btLV`. The hp bonus stops growing at 25 and the atk
  // bonus below at 26.
  if (statsType == StatsType::hp) return FloatPow(1.03f, static_cast<float>(std::min(btLV, 25)));
  if (statsType != StatsType::atk) return 1;
  // The factor rises by 0.01 after every fifth step, up to the 26th.
  static constexpr float factors[] = {1.02f, 1.03f, 1.04f, 1.05f, 1.06f, 1.07f};
  float product = 1;
  // A total of 6 gives five factors of 1.02 and one of 1.03, about 1.137. The cap of 26 makes 25
  // the highest step, which is index 5, the last factor; a cap above 30 would need a longer array.
  for (int step = 0; step < std::min(btLV, 26); ++step) product *= factors[step / 5];
  return product;
}

int CharacterUtils::GetBreakthroughPieces(Rarity originRarity, int breakThroughLevel) {
  const int32_t* entry = BreakthroughEntry(BreakthroughPiecesDict, originRarity, breakThroughLevel,
                                           "BreakthroughPiecesDict doesn't contain key: {0}",
                                           "{0} is large than BreakthroughPiecesDict count");
  // The 0 for an unlisted rarity is what CanBreakThrough takes as "no breakthrough possible".
  return entry ? *entry : 0;
}

int CharacterUtils::GetBreakthroughStar(Rarity originRarity, int breakThroughLevel, std::string_view id) {
  // The id serves only the error text for a missing rarity.
  const int32_t* entry = BreakthroughEntry(BreakthroughStarDict, originRarity, breakThroughLevel,
                                           "BreakthroughStarDict doesn't contain key: {0} , characterId id : {1}",
                                           "{0} is large than BreakthroughStarDict count [{1}]", id);
  return entry ? *entry : 0;
}

Rarity CharacterUtils::GetBreakthroughRarity(Rarity originRarity, int breakThroughLevel) {
  const Rarity* entry = BreakthroughEntry(BreakthroughRarityDict, originRarity, breakThroughLevel,
                                          "BreakthroughRarityDict doesn't contain key: {0}",
                                          "{0} is large than BreakthroughRarityDict count {1}");
  return entry ? *entry : Rarity::R;
}

int CharacterUtils::GetBreakthroughMaxStarByRarity(Rarity originRarity) {
  // These are the highest stars reached before the rarity changes in BreakthroughRarityDict: R
  // keeps its own rarity for three levels, with stars 1 to 3. The numbers are written out by hand,
  // so a change to the star or rarity table must be repeated here.
  switch (originRarity) {
    case Rarity::R:
      return 3;
    case Rarity::SR:
      return 4;
    default:
      return 5;
  }
}

bool CharacterUtils::IsMaxBreakThroughLevel(const CharacterStaticData& staticData, int breakThroughLevel) {
  // The maximum lies one above the number of breakthrough entries: with five entries, level 5 can
  // still advance and level 6 cannot.
  return static_cast<int>(staticData.breakThrough.size()) < breakThroughLevel;
}

bool CharacterUtils::IsCharacterPieceId(std::string_view itemId) {
  if (itemId.empty() || IsBlank(itemId)) return false;
  return itemId.starts_with(PC::CharacterPiecesPrefix);
}

std::string CharacterUtils::ConvertCharacterPieceIdToCharacterId(std::string_view pieceId) {
  if (!pieceId.starts_with("I9")) {
    engine::Log::Info(std::string(pieceId) + " not  valid piece id");
    return {};
  }
  std::string number;
  for (size_t i = 0; i < pieceId.size();) {
    // Drops every "I9" pair, not just the leading one. "I900012" leaves "00012", which becomes
    // "Char_12".
    if (pieceId.substr(i, 2) == "I9") {
      i += 2;
    } else {
      number += pieceId[i++];
    }
  }
  const size_t first = number.find_first_not_of('0');
  // A number made only of zeros would be stripped to nothing, so it is kept as a single "0".
  number = first == std::string::npos ? "0" : number.substr(first);
  return "Char_" + number;
}

std::string CharacterUtils::ConvertCharacterIdToCharacterPieceId(std::string_view characterId) {
  if (!characterId.starts_with("Char_")) {
    engine::Log::Info(std::string(characterId) + " not  valid character id");
    return {};
  }
  std::string number = GetNumericalPartOfCharacterId(characterId);
  // Pads to five digits, undoing the stripping in the opposite conversion: "Char_12" becomes
  // "I900012". Longer numbers stay as they are.
  if (number.size() < 5) number.insert(0, 5 - number.size(), '0');
  return "I9" + number;
}

std::string CharacterUtils::GetNumericalPartOfCharacterId(std::string_view characterId) {
  const auto parts = Split(characterId, '_');
  // Exactly two parts are accepted, so an id with a further underscore is logged and gives an
  // empty string.
  if (parts.size() == 2) return std::string(parts[1]);
  DebugUtils::Log("<color=red> Error</color> " + std::string(characterId) + " is wrong format");
  return {};
}

std::string CharacterUtils::ConvertCharacterID(std::string_view charFullID) {
  const auto parts = Split(charFullID, '_');
  // More lenient than GetNumericalPartOfCharacterId: "Char_12_3" gives "12", and text without an
  // underscore comes back whole.
  return std::string(parts.size() >= 2 ? parts[1] : charFullID);
}

int CharacterUtils::GetCharacterNumID(std::string_view charFullID) {
  const std::string number = ConvertCharacterID(charFullID);
  int value = 0;
  const char* end = number.data() + number.size();
  const auto [at, error] = std::from_chars(number.data(), end, value);
  // The whole text must be one number that fits an int, so "12a", an empty part and an overflowing
  // value all throw, while "007" gives 7.
  if (number.empty() || error != std::errc() || at != end) {
    throw std::invalid_argument("not a character number: " + std::string(charFullID));
  }
  return value;
}

CharacterUtils::Character CharacterUtils::InitCharacterData(const CharacterStaticData& staticData) {
  Character character;
  character.characterId = staticData.characterId;
  character.breakThroughLevel = staticData.initialBreakThroughLevel;
  // Each new character gets its own potential object, so no two of them share one through the
  // pointer.
  character.classPotential = std::make_shared<Character::ClassPotential>(0);
  character.friendship = 0;
  // The first listed skin is both unlocked and worn. Without this test, front() on an empty list
  // would be undefined.
  if (!staticData.skinId.empty()) {
    character.skinUnlocked = {staticData.skinId.front()};
    character.currenctSkinId = staticData.skinId.front();
  }
  // Starting skills are at level 1, so they add nothing to GetSkillTotalLv.
  for (const std::string& skillId : staticData.initialSkill) character.skillData.emplace_back(skillId, 1);
  return character;
}

std::string CharacterUtils::GetTenacitySpriteName(PC::ForceColor tenacityColor, int type) {
  std::string name;
  switch (tenacityColor) {
    case PC::ForceColor::Red:
      name = "TenacityR";
      break;
    case PC::ForceColor::Blue:
      name = "TenacityB";
      break;
    case PC::ForceColor::Green:
      name = "TenacityG";
      break;
    case PC::ForceColor::Yellow:
      name = "TenacityY";
      break;
    case PC::ForceColor::Purple:
      name = "TenacityP";
      break;
    default:
      // A colour without a sprite returns here, before the suffix is added, so the result is empty
      // even for type 1.
      return {};
  }
  return type == 1 ? name + "_Glow" : name;
}

PC::SkillType CharacterUtils::TryParseSkillType(std::string_view skillName) {
  const auto parts = Split(skillName, '_');
  // Only names of exactly three parts are read, and the last must parse as a SkillType. Everything
  // else gives None instead of an error.
  if (parts.size() != 3) return PC::SkillType::None;
  const engine::EnumInfo* info = engine::reflect::OpsOf<PC::SkillType>().enumeration;
  const auto value = info ? info->Parse(parts[2]) : std::nullopt;
  return value ? static_cast<PC::SkillType>(*value) : PC::SkillType::None;
}

engine::Color CharacterUtils::GetEmblemColor(std::string_view emblemId) {
  // Ids are compared whole, and one that matches none of these, an empty one included, gets the
  // last colour.
  if (emblemId == "I100018") return engine::Color::Hex(0xBB78FF);
  if (emblemId == "I100019") return engine::Color::Hex(0xCD9D01);
  if (emblemId == "I100015") return engine::Color::Hex(0xFF6F71);
  if (emblemId == "I100017") return engine::Color::Hex(0x6AC21D);
  return engine::Color::Hex(0x65A2FF);
}
