/*
 * Answers questions about gear, teams and characters from the held records. Gear stat values are
 * not stored in the record: they are read at each call from the gear-stats table of the installed
 * pool, by rarity, stat and level, with every index checked first. Team look-ups join two lists
 * through the position number, while character look-ups scan that character's own lists. Nothing
 * is cached here, so a changed record or a new pool shows in the next call.
 */
#include "core/player/PlayerRecords.h"

#include <algorithm>

#include "core/player/GameDataRoot.h"
#include "core/static_data/PlayfabStaticDataPool.h"

namespace Ulmar::Korvex::PlayfabPlayer {

// The enum's number goes into the text, so "g7" with a gearType numbered 2 gives "g7_2", and
// renumbering GearType would change the ids built here.
std::string Gear::TypeID() const {
  return gearId + "_" + std::to_string(static_cast<int32_t>(gearType));
}

float Gear::GetGearMainStatsVal() const {
  const StaticData::PlayfabStaticDataPool* pool = GameDataRoot::Pool();
  if (!pool || !pool->StaticGearStats()) return -1;
  const auto& details = pool->StaticGearStats()->mainStatsDetail;
  // Table rows start at rarity number 1: number 1 reads row 0 and number 3 reads row 2. Number 0
  // becomes -1 and is turned away by the range check, as is a rarity beyond the last row.
  const int32_t rarityIndex = static_cast<int32_t>(rarity) - 1;
  if (rarityIndex < 0 || rarityIndex >= static_cast<int32_t>(details.size())) return -1;
  const auto& values = details[rarityIndex].statsValue;
  const int32_t statIndex = static_cast<int32_t>(mainStats);
  if (statIndex < 0 || statIndex >= static_cast<int32_t>(values.size())) return -1;
  const auto& value = values[statIndex];
  // Levels 0 and 1 both give the base value, because the gain counts the levels above the first.
  // With val 10 and gainPerLv 2, level 5 gives 10 + 2 * 4 = 18.
  if (lv < 2) return value.val;
  return value.val + value.gainPerLv * static_cast<float>(lv - 1);
}

std::optional<std::vector<std::pair<Gear::SubStats, float>>> Gear::GetGearSubStatsVal() const {
  const StaticData::PlayfabStaticDataPool* pool = GameDataRoot::Pool();
  if (!pool || !pool->StaticGearStats()) return std::nullopt;
  const auto& details = pool->StaticGearStats()->subStatsDetail;
  const int32_t rarityIndex = static_cast<int32_t>(rarity) - 1;
  if (rarityIndex < 0 || rarityIndex >= static_cast<int32_t>(details.size())) return std::nullopt;
  const auto& detail = details[rarityIndex];
  std::vector<std::pair<SubStats, float>> result;
  for (const SubStats& sub : subStats) {
    const int32_t statIndex = static_cast<int32_t>(sub.stats);
    // A bad index drops this sub-stat and goes on, so the result can be shorter than subStats.
    // Callers match by the SubStats held in each pair, not by position.
    if (statIndex < 0 || statIndex >= static_cast<int32_t>(detail.subStatsValue.size())) continue;
    // Unlike rarity, valLv counts from zero: with levels {3, 5, 8}, valLv 2 reads 8, and valLv 3
    // is left out.
    const auto& levels = detail.subStatsValue[statIndex].val;
    if (sub.valLv < 0 || sub.valLv >= static_cast<int32_t>(levels.size())) continue;
    result.emplace_back(sub, levels[sub.valLv]);
  }
  return result;
}

std::vector<std::string> Team::GetEquippedGearIDs(int32_t pos) const {
  std::vector<std::string> ids;
  for (const GearEquipped& gear : equippedGearList) {
    if (gear.pos == pos) ids.push_back(gear.gearInstanceId);
  }
  return ids;
}

Team::Formation* Team::GetFormation(int32_t pos) {
  // The first entry at the position wins. The pointer goes into the vector itself, so writes
  // through it change the team, and it must not be kept across an insertion, a removal or a
  // replacement of formation.
  auto found = std::find_if(formation.begin(), formation.end(), [&](const Formation& f) { return f.position == pos; });
  return found == formation.end() ? nullptr : &*found;
}

Team::Formation* Team::GetFormation(const std::string& characterId) {
  auto found = std::find_if(formation.begin(), formation.end(),
                            [&](const Formation& f) { return f.characterId == characterId; });
  return found == formation.end() ? nullptr : &*found;
}

Team::GearEquipped* Team::GetGear(int32_t pos, PC::GearType gearType) {
  // Both tests are needed: the list mixes the gear of all positions, and a position can hold one
  // piece of each type.
  auto found = std::find_if(equippedGearList.begin(), equippedGearList.end(),
                            [&](const GearEquipped& g) { return g.pos == pos && g.gearType == gearType; });
  return found == equippedGearList.end() ? nullptr : &*found;
}

std::optional<std::string> Team::GetCharacterIdOfGearEquipped(const std::string& gearInstanceId) const {
  auto gear = std::find_if(equippedGearList.begin(), equippedGearList.end(),
                           [&](const GearEquipped& g) { return g.gearInstanceId == gearInstanceId; });
  if (gear == equippedGearList.end()) return std::nullopt;
  // The gear names a position, not a character, so a second search finds who stands there. A gear
  // at pos 2 with "c5" in formation position 2 gives "c5".
  auto member =
      std::find_if(formation.begin(), formation.end(), [&](const Formation& f) { return f.position == gear->pos; });
  if (member == formation.end()) return std::nullopt;
  return member->characterId;
}

int32_t Character::GetSkillLevel(const std::string& skillId) const {
  for (const SkillData& skill : skillData) {
    // A stored 0 reads as 1 and a stored 7 as 5; the record itself is not changed. The first entry
    // with the id decides.
    if (skill.skillId == skillId) return std::clamp(skill.lv, 1, 5);
  }
  return 1;
}

std::string Character::GetCharacerMainId() const {
  const size_t first = characterId.find('_');
  if (first == std::string::npos) return characterId;
  const size_t second = characterId.find('_', first + 1);
  // For "chr_012_a", first is 3 and second is 7, so 7 - 3 - 1 = 3 characters are taken: "012".
  // With no second "_", as in "chr_012", the rest of the id is taken. An id ending in its only "_"
  // gives an empty string.
  return characterId.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

bool Character::TryGetGaerEquipped(int32_t type, GearEquipped*& entry) {
  // Cleared before the search, so the caller never sees an old pointer after a false return. On
  // success it points into gearEquipped and is valid until that list is changed in size or
  // replaced.
  entry = nullptr;
  for (GearEquipped& gear : gearEquipped) {
    if (gear.gearType == type) {
      entry = &gear;
      break;
    }
  }
  return entry != nullptr;
}

}  // namespace Ulmar::Korvex::PlayfabPlayer

// One line for each type the header describes, nested types included; a record type added there
// needs its line here.
DEFINE_DESCRIPTION(Ulmar::Korvex::GachaResponseResult)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::UniqueItem)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Gear::SubStats)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Gear)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Team::Formation)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Team::GearEquipped)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Team)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Character::SkillData)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Character::GearEquipped)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Character::ClassPotential)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Character)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Currency)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Buff)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Secretary)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::DungeonCompleted)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory::DungeonRunStage)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::CurrentDungeon)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Shielder::Production)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Shielder)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Mail)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::LoginBonus)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Mission::MissionSubTask)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Mission)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Store::StoreItem)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Store)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::MissionPrimeAccess)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::GachaHistory)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::DungeonHistory::Reward)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::DungeonHistory)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Inventory)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Mythos)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::RefreshItemRecord)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::DispatchMission::CurrentDispatchMission)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::DispatchMission)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::QuestAchievement::RefreshableRecord)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::QuestAchievement::AccumulatedRecord)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::QuestAchievement)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::Tutorial)
DEFINE_DESCRIPTION(Ulmar::Korvex::PlayfabPlayer::PlayerJournal)
