/*
 * Changes and reads the records a player's message holds: balances, inventory, characters, gear,
 * mythos, quest progress. Changes are made in place on the records found by id, so a caller sees
 * them at once in the message. The versions of the spending functions that take a Call run the
 * plain ones first and only then count quest progress, so a refused spend counts nothing. Granting
 * a reward line goes through the same adders that set up a new player, and a made gear reports its
 * own progress. The rest are helpers for weighted draws, reset times, team ids and names.
 */
#include "server/functions/PlayerOps.h"

#include <limits>

namespace Ulmar::Korvex::Server {

namespace {
// The ceiling of one balance or stack, 2147483647. Item amounts are stored in 32 bits, and
// currencies keep the same limit.
constexpr int64_t kMaximumAmount = std::numeric_limits<int32_t>::max();
}

// A currency without a record reads as 0, so callers need not tell "never held" from "spent to
// nothing".
int64_t CurrencyAmount(Message& player, const std::string& currencyId) {
  auto held = FindRecord(player.currency, currencyId);
  return held ? held->amount : 0;
}

// A missing record is created even when the amount is 0, so a new player gets a record for a
// refilling currency whose initial value is 0. What goes over the ceiling is dropped without a
// refusal: 2147483000 plus 1000 leaves 2147483647.
void AddCurrency(Message& player, const std::string& currencyId, int64_t amount) {
  if (amount < 0) Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidAmount");
  auto held = FindRecord(player.currency, currencyId);
  if (!held) {
    held = std::make_shared<PlayfabPlayer::Currency>();
    held->currencyId = currencyId;
    ListOf(player.currency).push_back(held);
  }
  held->amount = std::min(held->amount + amount, kMaximumAmount);
}

void SpendCurrency(Message& player, const std::string& currencyId, int64_t amount) {
  if (amount < 0) Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidAmount");
  // A zero cost ends before the lookup, so a free purchase succeeds for a player who has no record
  // of the currency.
  if (amount == 0) return;
  auto held = FindRecord(player.currency, currencyId);
  // The subtraction below relies on Refuse not returning: past this line the record exists and
  // covers the amount, so the balance cannot go negative.
  if (!held || held->amount < amount) Call::Refuse(PC::ErrorCode::CurrencyNotEnough, "Error_CurrencyNotEnough");
  held->amount -= amount;
}

int64_t ItemAmount(Message& player, const std::string& itemId) {
  auto held = FindRecord(player.inventory, itemId);
  return held ? held->amount : 0;
}

void AddItem(Message& player, const std::string& itemId, int64_t amount) {
  if (amount < 0) Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidAmount");
  auto held = FindRecord(player.inventory, itemId);
  if (!held) {
    held = std::make_shared<PlayfabPlayer::Inventory>();
    held->itemId = itemId;
    ListOf(player.inventory).push_back(held);
  }
  // The sum is capped in 64 bits before it is narrowed; narrowing first could wrap a large stack
  // into a negative one.
  held->amount = static_cast<int32_t>(std::min<int64_t>(held->amount + amount, kMaximumAmount));
}

void SpendItem(Message& player, const std::string& itemId, int64_t amount) {
  if (amount < 0) Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidAmount");
  if (amount == 0) return;
  auto held = FindRecord(player.inventory, itemId);
  if (!held || held->amount < amount) Call::Refuse(PC::ErrorCode::ItemNotEnough, "Error_ItemNotEnough");
  // The cast loses nothing, since the amount was just checked to be no more than the held stack. A
  // stack spent to 0 keeps its record in the list.
  held->amount -= static_cast<int32_t>(amount);
}

}  // namespace Ulmar::Korvex::Server

#include "core/player/PlayfabPlayer.h"
#include "platform/base/Random.h"
#include "platform/text/Utf8.h"
#include "rules/character/CharacterUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GeneralUtils.h"

namespace Ulmar::Korvex::Server {

// Ownership is checked before the table, so an owned character gives false even if the table has
// no row for it. The record enters the list only once it is complete.
bool AddCharacter(Call& call, const std::string& characterId) {
  if (FindRecord(call.player.character, characterId)) return false;
  if (!call.pool.StaticCharacters().Find(characterId))
    Call::Refuse(PC::ErrorCode::CharacterStaticDataNotFound, "Error_CharacterStaticDataNotFound");
  auto character =
      std::make_shared<PlayfabPlayer::Character>(CharacterUtils::InitCharacterData(characterId, call.pool));
  if (!character->classPotential)
    character->classPotential = std::make_shared<PlayfabPlayer::Character::ClassPotential>();
  ListOf(call.player.character).push_back(character);
  return true;
}

// Each refusal comes before the gear joins the player's list, so a failed call leaves no half-made
// gear behind. The order of the draws matters: the type selects the main stats, the main stat is
// then barred from the sub stats, and the rarity sets how many sub stats there are.
std::shared_ptr<PlayfabPlayer::Gear> MakeGear(Call& call, const std::string& gearId,
                                              std::optional<PC::GearType> gearType) {
  const auto* found = call.pool.StaticGears().Find(gearId);
  const auto& stats = call.pool.StaticGearStats();
  if (!found || !*found || !stats || (*found)->rarity.empty())
    Call::Refuse(PC::ErrorCode::GearDataNotFound, "Error_GearDataNotFound");
  const auto& kind = **found;
  engine::Random random(engine::NextShuffleSeed());
  // The list must not be empty, as there would be no index to draw. Each use is guarded: rarity by
  // the refusal above, types by the fallback to sword, main stats by the refusal after they are
  // gathered.
  auto pick = [&](const auto& list) { return list[random.Below(static_cast<uint32_t>(list.size()))]; };
  auto gear = std::make_shared<PlayfabPlayer::Gear>();
  gear->instanceId = Call::NewInstanceId();
  gear->gearId = gearId;
  gear->gearSetId = kind.gearSetId.empty() ? GearUtils::GetGearSetIdFromId(gearId) : kind.gearSetId;
  gear->gearType = gearType ? *gearType : (kind.gearType.empty() ? PC::GearType::sword : pick(kind.gearType));
  gear->rarity = pick(kind.rarity);
  gear->lv = 1;
  gear->exp = 0;
  std::vector<PC::GearStatsType> mains, subs;
  for (const auto& row : stats->mainStats) {
    if (row.gearType == static_cast<int32_t>(gear->gearType))
      mains.insert(mains.end(), row.stats.begin(), row.stats.end());
  }
  if (mains.empty()) Call::Refuse(PC::ErrorCode::GearDataNotFound, "Error_GearDataNotFound");
  gear->mainStats = pick(mains);
  for (const auto& row : stats->subStats) {
    if (row.gearType != static_cast<int32_t>(gear->gearType)) continue;
    for (auto type : row.stats) {
      // Leaving out the main stat and repeats means no stat appears twice on one gear.
      if (type != gear->mainStats && std::find(subs.begin(), subs.end(), type) == subs.end()) subs.push_back(type);
    }
  }
  int32_t count = 0;
  for (const auto& row : stats->subStatsDetail) {
    if (row.rarity != gear->rarity) continue;
    // The upper bound is passed as one past the maximum so that the maximum itself can be drawn: 1
    // and 3 become Range(1, 4), giving 1, 2 or 3. The first row of the rarity decides; without one
    // the count stays 0.
    count = row.minInitSubStats >= row.maxInitSubStats ? row.minInitSubStats
                                                       : random.Range(row.minInitSubStats, row.maxInitSubStats + 1);
    break;
  }
  // Shuffling and then taking from the front draws without repeats. If fewer stats are available
  // than the count asks for, the gear gets all of them.
  engine::Shuffle(subs);
  for (int32_t k = 0; k < count && k < static_cast<int32_t>(subs.size()); ++k) gear->subStats.push_back({subs[k], 0});
  ListOf(call.player.gear).push_back(gear);
  CountProgress(call, PC::AchievementType::GearGain, 1);
  return gear;
}

Json GrantLine(Call& call, const std::string& itemId, PC::ItemType itemType, int64_t amount, int64_t times) {
  if (amount < 0 || times < 0) Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidAmount");
  // The line is granted once with the product, not in a loop: 20 taken 3 times adds 60, and the
  // reply reports 60.
  const int64_t total = amount * times;
  std::string itemData;
  switch (itemType) {
    case PC::ItemType::Item:
      AddItem(call.player, itemId, total);
      break;
    case PC::ItemType::Currency:
      AddCurrency(call.player, itemId, total);
      break;
    case PC::ItemType::Character:
      AddCharacter(call, itemId);
      break;
    // A gear or mythos line is one record, carried whole in the line.
    case PC::ItemType::Gear: {
      // The reply line has room for one record's data, so a total of 0 or of 2 and more is refused
      // before anything is made.
      if (total != 1) Call::Refuse(PC::ErrorCode::ItemTypeNotSupport, "Error_ItemTypeNotSupport");
      const std::string gearId = GearUtils::GetGearIdFromGearIdWithType(itemId);
      const PC::GearType type = GearUtils::GetGearTypeFromId(itemId);
      // The item id can carry a gear type along with the gear id. When it names none, an empty
      // option is passed and MakeGear draws the type itself.
      auto gear = MakeGear(call, gearId, type == PC::GearType::none ? std::nullopt : std::optional(type));
      itemData = engine::ToJson(*gear);
      break;
    }
    case PC::ItemType::Mythos: {
      if (total != 1 || !call.pool.StaticMythoses().Find(itemId))
        Call::Refuse(PC::ErrorCode::ItemTypeNotSupport, "Error_ItemTypeNotSupport");
      auto mythos = std::make_shared<PlayfabPlayer::Mythos>();
      mythos->instanceId = Call::NewInstanceId();
      mythos->mythosId = itemId;
      ListOf(call.player.mythos).push_back(mythos);
      itemData = engine::ToJson(*mythos);
      break;
    }
    default:
      Call::Refuse(PC::ErrorCode::ItemTypeNotSupport, "Error_ItemTypeNotSupport");
  }
  return Json{{"itemId", itemId},
              {"itemType", static_cast<int32_t>(itemType)},
              {"amount", total},
              {"probability", nullptr},
              {"itemData", itemData}};
}

float WeightTotal(const std::vector<float>& weights) {
  float total = 0;
  for (const float weight : weights) total += std::max(0.0f, weight);
  return total;
}

// The roll is reduced by each positive weight it passes. With weights 2, 0, 3 a roll of 2 passes
// the first, becomes 0, skips the zero weight and gives index 2; a roll of 5 passes them all and
// falls back to index 2.
size_t WeightedIndex(const std::vector<float>& weights, float roll) {
  size_t lastPositive = 0;
  for (size_t index = 0; index < weights.size(); ++index) {
    if (weights[index] <= 0) continue;
    if (roll < weights[index]) return index;
    roll -= weights[index];
    lastPositive = index;
  }
  return lastPositive;
}

::PlayfabPlayer PlayerView(const Message& player) {
  ::PlayfabPlayer view;
  // The copy duplicates the lists but not the records, which are held by shared pointers.
  Message copy = player;
  view.SetPlayerData(copy);
  return view;
}

int64_t PeriodStart(PC::ShopAutoRefreshType kind, int hour, int day, int64_t now) {
  std::function<int64_t(int64_t)> next;
  int64_t span = 0;
  switch (kind) {
    case PC::ShopAutoRefreshType::Weekly:
      next = [=](int64_t t) { return GeneralUtils::GetUnixTimeInNextWeek(hour, day, t); };
      // Longer than a week, as 32 days is longer than a month, so the search starts from a reset
      // that has already passed.
      span = 8 * 86400;
      break;
    case PC::ShopAutoRefreshType::Monthly:
      // The rule gives the last second of the period that holds t.
      next = [=](int64_t t) { return GeneralUtils::GetUnixTimeInNextMonth(hour, day, t) + 1; };
      span = 32 * 86400;
      break;
    default:
      return GeneralUtils::GetTargetUTCUnixTimestampInGMT8V2(hour, now);
  }
  int64_t start = next(now - span);
  // Steps forward to the last reset not after now. With weekly resets on days 1, 8 and 15 and now
  // late on day 8, the search from day 0 finds 1, moves to 8 and stops at 15. The test that each
  // step advances keeps the loop from running forever.
  for (int64_t following = next(start); following > start && following <= now; following = next(start)) {
    start = following;
  }
  return start;
}

int32_t CountRefills(const RefreshItemUtils::Rule& rule, RefreshItemUtils::Record& record, int64_t now) {
  const std::optional<int64_t> last = record.lastAutoRefreshDate;
  const int32_t gained = RefreshItemUtils::HandleAutoRefreshItemUpdate(rule, record, now);
  // The first grant, or none: the record is as the game's rule leaves it.
  if (!last || record.lastAutoRefreshDate == last || rule.refreshInterval <= 0) return gained;
  const int64_t unit = rule.intervalType == PC::IntervalType::Day ? 86400 : 60;
  const int64_t interval = static_cast<int64_t>(rule.refreshInterval) * unit;
  // The integer divisions drop the unfinished interval. With a 6-minute interval and 900 seconds
  // passed, 15 minutes hold 2 whole intervals, so the date moves by 720 seconds and the other 180
  // count toward the next refill.
  record.lastAutoRefreshDate = *last + (now - *last) / unit / rule.refreshInterval * interval;
  return gained;
}

void CountProgress(Call& call, PC::AchievementType type, int64_t amount) {
  auto& quests = call.player.questAchievement;
  // Without quest records nothing is counted. StartNewPlayer makes the starting gear before it
  // creates them.
  if (!quests || amount <= 0) return;
  // The tasks of the day, week and month count in their records; an achievement counts by the running total of
  // its kind until it is claimed, when its record is made.
  for (auto* list : {&quests->dailyQuestRecords, &quests->weeklyQuestRecords, &quests->monthlyQuestRecords}) {
    for (auto& task : *list) {
      if (task->achievementType != type || task->completeData) continue;
      task->currentAmount += amount;
      task->lastUpdateDate = call.now;
    }
  }
  std::shared_ptr<PlayfabPlayer::QuestAchievement::AccumulatedRecord> total;
  for (auto& record : quests->accumulatedRecords) {
    if (record->achievementType == type) total = record;
  }
  if (!total) {
    total = std::make_shared<PlayfabPlayer::QuestAchievement::AccumulatedRecord>(type);
    quests->accumulatedRecords.push_back(total);
  }
  // The running total grows even when no held task matches or the matching ones are claimed.
  total->accumulatedAmount += amount;
  total->lastUpdateDate = call.now;
}

namespace {
// A currency spent counts toward the tasks of its kind: credits, resin or crystals.
void CountSpent(Call& call, const std::string& currencyId, int64_t amount) {
  if (currencyId == PC::CurrencyId_CoinGold) {
    CountProgress(call, PC::AchievementType::ConsumeCurrencyGold, amount);
  } else if (currencyId == PC::CurrencyId_Resin) {
    CountProgress(call, PC::AchievementType::ConsumeCurrencyResin, amount);
  } else if (currencyId == PC::CurrencyId_PaidCrystal || currencyId == PC::CurrencyId_FreeCrystal ||
             currencyId == PC::CurrencyId_CombinedCrystal) {
    CountProgress(call, PC::AchievementType::ConsumeCurrencyPremiumCurrency, amount);
  }
}
}  // namespace

void SpendCurrency(Call& call, const std::string& currencyId, int64_t amount) {
  SpendCurrency(call.player, currencyId, amount);
  CountSpent(call, currencyId, amount);
}

void SpendCostLines(Call& call, const std::vector<StaticData::CharacterStaticData::RequiredEnchantment>& lines,
                    bool itemsOnly) {
  SpendCostLines(call.player, lines, itemsOnly);
  // No currency was taken in this case, so none may count as spent.
  if (itemsOnly) return;
  for (const auto& line : lines) {
    if (line.itemType == PC::ItemType::Currency) CountSpent(call, line.itemId, line.value);
  }
}

const StaticData::DungeonStaticData* PresetTeamStage(const Pool& pool, const std::string& teamId) {
  constexpr std::string_view kPresetSuffix = "_presetTeam";
  // The length test also turns away the bare suffix, which would leave an empty dungeon id.
  if (teamId.size() <= kPresetSuffix.size() || !teamId.ends_with(kPresetSuffix)) return nullptr;
  const auto* found = pool.StaticDungeons().Find(teamId.substr(0, teamId.size() - kPresetSuffix.size()));
  return found && *found ? found->get() : nullptr;
}

bool IsTeamId(const Pool& pool, const std::string& teamId) {
  // Matches the number of teams StartNewPlayer creates, whose ids are the same plain digits; "00"
  // or "5" is not a slot.
  constexpr int kTeamSlots = 5;
  for (int slot = 0; slot < kTeamSlots; ++slot) {
    if (teamId == std::to_string(slot)) return true;
  }
  return PresetTeamStage(pool, teamId) != nullptr;
}

bool IsShowableName(std::string_view name) {
  const std::u32string points = engine::DecodeUtf8(name);
  // Malformed bytes do not survive decoding and encoding again unchanged, so a difference marks
  // invalid UTF-8.
  if (engine::EncodeUtf8(points) != name) return false;
  for (const char32_t c : points) {
    // Tabs and line feeds lie below 0x20, which keeps a name on one line.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
    // The embeddings, overrides and isolates, and the marks that act like them.
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C)
      return false;
    // Lines and paragraphs broken by a separator, and a byte-order mark inside the text.
    if (c == 0x2028 || c == 0x2029 || c == 0xFEFF) return false;
  }
  return true;
}

}  // namespace Ulmar::Korvex::Server
