// The writes that the functions share on a player's record: find by id, add and spend currencies and
// items (a spend that is not covered refuses the call).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/player/PlayfabPlayer.h"
#include "rules/currency/RefreshItemUtils.h"
#include "server/functions/Call.h"

namespace Ulmar::Korvex::Server {

template <class T>
using Records = std::vector<std::shared_ptr<T>>;

template <class T>
Records<T>& ListOf(std::optional<Records<T>>& list) {
  if (!list) list.emplace();
  return *list;
}

template <class T>
std::shared_ptr<T> FindRecord(std::optional<Records<T>>& list, const std::string& id) {
  if (!list) return nullptr;
  for (auto& record : *list) {
    if (record && record->ID() == id) return record;
  }
  return nullptr;
}

template <class T>
void RemoveRecord(std::optional<Records<T>>& list, const std::string& id) {
  if (!list) return;
  std::erase_if(*list, [&](const std::shared_ptr<T>& record) { return record && record->ID() == id; });
}

int64_t CurrencyAmount(Message& player, const std::string& currencyId);
// Spends a table's cost lines: items from the inventory, currencies from the balances (unless only items are
// taken); any other line refuses.
void SpendCostLines(Message& player, const std::vector<StaticData::CharacterStaticData::RequiredEnchantment>& lines,
                    bool itemsOnly);
// Skill points in use as the character's skill page counts them: the levels above the first of every skill but
// the extra actions, which the page never shows and so never raises.
int32_t SkillPointsInUse(const PlayfabPlayer::Character& character);
void AddCurrency(Message& player, const std::string& currencyId, int64_t amount);
// Refuses with CurrencyNotEnough when the player holds less.
void SpendCurrency(Message& player, const std::string& currencyId, int64_t amount);
int64_t ItemAmount(Message& player, const std::string& itemId);
void AddItem(Message& player, const std::string& itemId, int64_t amount);
void SpendItem(Message& player, const std::string& itemId, int64_t amount);

}  // namespace Ulmar::Korvex::Server

namespace Ulmar::Korvex::Server {

// Grants one line of a table (item, currency, character; a duplicate character as its pieces) `times`
// times over and gives the reward line as the client applies it. Gear, mythos, experience and bundle lines
// are the caller's.
Json GrantLine(Call& call, const std::string& itemId, PC::ItemType itemType, int64_t amount, int64_t times = 1);
// Makes a new gear of that static gear, held by the player: a type and rarity from its lists (the type
// given when it is), a main stat of the type and the rarity's first sub stats. It counts as a gear gained.
std::shared_ptr<PlayfabPlayer::Gear> MakeGear(Call& call, const std::string& gearId,
                                              std::optional<PC::GearType> gearType = std::nullopt);
// Adds an owned character made as the client makes a new one; false when it is already owned.
bool AddCharacter(Call& call, const std::string& characterId);
// The start (GMT+8) of the daily, weekly or monthly period that holds `now`: the latest reset at `hour`
// (on weekday `day`, Sunday 0, or on day `day` of the month) not after it.
int64_t PeriodStart(PC::ShopAutoRefreshType kind, int hour, int day, int64_t now);
// The refills of a currency that refills by itself (resin) due by `now`, counted as the game counts them. A
// grant moves the record to the end of the last whole interval it counted, not to now as the game stamps its
// own copy: the part of an interval that had passed carries over, so the services, which count only when a call
// reads the currency, never stand below the counter the game shows (once a minute, it drops less).
int32_t CountRefills(const RefreshItemUtils::Rule& rule, RefreshItemUtils::Record& record, int64_t now);
// Adds to the progress of every held task of that kind not yet claimed, and to its running total (by which an
// achievement not yet claimed is judged).
void CountProgress(Call& call, PC::AchievementType type, int64_t amount);
// A spend of the game's own screens: as SpendCurrency on the caller's record, and it counts as credits, resin or
// crystals spent.
void SpendCurrency(Call& call, const std::string& currencyId, int64_t amount);
// SpendCostLines on the caller's record, its currencies counted as spent.
void SpendCostLines(Call& call, const std::vector<StaticData::CharacterStaticData::RequiredEnchantment>& lines,
                    bool itemsOnly);

// The sum of the positive weights.
float WeightTotal(const std::vector<float>& weights);
// The index that a roll in [0, WeightTotal] falls on, each weight covering its own share in order; a weight
// of 0 or less is never picked, also on a roll of exactly 0 (the last positive one takes a roll at the very
// top). 0 when no weight is positive.
size_t WeightedIndex(const std::vector<float>& weights, float roll);

// The stage whose own team a team id names ("<dungeonId>_presetTeam"), or none.
const StaticData::DungeonStaticData* PresetTeamStage(const Pool& pool, const std::string& teamId);
// Whether a player can have a team of that id: one of the five team slots ("0" to "4"), or a stage's own team.
bool IsTeamId(const Pool& pool, const std::string& teamId);
// Whether a name sent by a player can be shown to others: valid UTF-8 with no control characters and no
// characters that change the direction of the text around them.
bool IsShowableName(std::string_view name);

// The player's records as the shared rules read them (the records themselves, not copies).
::PlayfabPlayer PlayerView(const Message& player);

}  // namespace Ulmar::Korvex::Server
