/*
 * Narrows currencies, items, gears and mythos by a config, puts them in display order and flattens
 * them into rows. The FilterSort methods chain a filter and a sort; the steps in between work on
 * new lists and leave the caller's list as it was. Orders with several keys are built from stable
 * sorts run from the least to the most important key: the last sort decides and the earlier ones
 * break its ties, so the calls must not be swapped. Gears and mythos are first split into groups,
 * by the requested stat and by being equipped, then sorted inside each group and joined. Static
 * records and the player's teams come from GameState.
 */
#include "screens/inventory/FilterSortingUtils.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "rules/general/GeneralUtils.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Utils = FilterSortingUtils;

// The decimal number of an id from `from` on; nothing when that tail is empty or not all digits.
std::optional<long long> IdNumber(const std::string& id, size_t from) {
  // At most 18 digits are accepted, because any 18-digit number fits in a long long and the sum
  // below cannot overflow. For "I9012", from = 1 gives 9012 and from = 3 gives 12.
  if (id.size() <= from || id.size() - from > 18) return std::nullopt;
  long long value = 0;
  for (size_t i = from; i < id.size(); ++i) {
    // isdigit is undefined for negative values other than EOF, hence the cast for bytes above 127.
    if (!std::isdigit(static_cast<unsigned char>(id[i]))) return std::nullopt;
    value = value * 10 + (id[i] - '0');
  }
  return value;
}

// Ascending by id number; ids without a number go last, in their previous order.
template <class T, class Id>
void SortByIdNumber(std::vector<T>& list, size_t from, Id id) {
  // Comparing numbers puts "I2" before "I10", which a text comparison would reverse.
  std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) {
    const auto x = IdNumber(id(a), from), y = IdNumber(id(b), from);
    if (x && y) return *x < *y;
    // Two ids without a number compare as equal in both directions, as a strict weak order
    // requires, and the stable sort then keeps their sequence.
    return x.has_value() && !y.has_value();
  });
}

// The rarity of an item or currency for ordering: -1 when it has no record, below every tier.
int RarityRank(const std::string& id, PC::ItemType type) {
  try {
    return static_cast<int>(GeneralUtils::GetRarity(id, type));
  } catch (const std::exception&) {
    // Turning the exception into a rank lets a sort go on when one id cannot be resolved.
    return -1;
  }
}

int MythosRarityRank(Utils::Mythos& mythos) {
  auto data = mythos.mythosStaticData();
  return data ? static_cast<int>(data->rarity) : -1;
}

bool IsBlank(const std::string& text) {
  // An empty string counts as blank too, since all_of is true on an empty range.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

int Sign(float d) {
  // Reduces a float difference to its direction. Casting it to int instead would turn a difference
  // of 0.4 into 0, a false tie.
  return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// The first option value of the config's CharacterStats sort entry, when it has one.
const std::string* StatSortName(const FilterSortingConfig* config) {
  // The result points into the config, so it is valid only while the config lives and its options
  // stay unchanged. A non-null result also proves that the config is not null, which SortGear and
  // SortMyhtos rely on.
  if (!config) return nullptr;
  auto found = config->selectedSortingOptions.find(SortingOptions::CharacterStats);
  if (found == config->selectedSortingOptions.end() || found->second.empty()) return nullptr;
  return &found->second.front().optionVal;
}

float GearStatValue(const Utils::Gear& gear, PC::GearStatsType stat) {
  float value = 0;
  // A stat can be both main and sub stat, and the two add up: 100 as main and 20 as sub give 120.
  // A gear with neither counts as 0.
  if (gear.mainStats == stat) value += GearUtils::GetGearMainStatsValue(gear, -1);
  const auto subs = GearUtils::GetGearSubStatsValueDict(gear);
  if (const float* sub = subs.Find(stat)) value += *sub;
  return value;
}

bool GearHasStat(const Utils::Gear& gear, PC::GearStatsType stat) {
  // Asks only whether the stat is listed on the gear, whatever its value, unlike GetMythosInStats,
  // which needs a value above 0.
  if (gear.mainStats == stat) return true;
  return std::any_of(gear.subStats.begin(), gear.subStats.end(), [&](const auto& s) { return s.stats == stat; });
}

template <class T>
void Append(std::vector<T>& into, const std::vector<T>& from) {
  into.insert(into.end(), from.begin(), from.end());
}

}  // namespace

FilterSortedInventoryData::FilterSortedInventoryData(std::string id, PC::ItemType type, PC::Rarity r, int32_t count,
                                                     bool consumable)
    : itemId(std::move(id)), itemType(type), rarity(r), amount(count), isConsumable(consumable) {}

FilterSortedInventoryData::FilterSortedInventoryData(std::string id, std::string instance, std::string team,
                                                     float level, PC::ItemType type, PC::Rarity r, int32_t count,
                                                     bool consumable)
    : itemId(std::move(id)),
      instanceId(std::move(instance)),
      teamId(std::move(team)),
      lv(level),
      itemType(type),
      rarity(r),
      amount(count),
      isConsumable(consumable) {}

std::optional<PC::GearStatsType> FilterSortingUtils::ParseStatName(const std::string& statName) {
  // The null pointer serves only to name the enum type; nothing is read through it.
  const engine::EnumInfo& info = DescribeEnum(static_cast<PC::GearStatsType*>(nullptr));
  for (const auto& entry : info.entries) {
    // The match is exact, including case. On no match the callers get nothing and leave out the
    // ordering by stat.
    if (entry.name == statName) return static_cast<PC::GearStatsType>(entry.value);
  }
  return std::nullopt;
}

// ---- Comparers ------------------------------------------------------------------------------------------------

int FilterSortingUtils::ItemRarityComparer::Compare(const std::string& x, const std::string& y) const {
  const int a = RarityRank(x, compareType), b = RarityRank(y, compareType);
  return a > b ? 1 : (a < b ? -1 : 0);
}

int FilterSortingUtils::GearStatsComparer::Compare(const Gear& x, const Gear& y) const {
  return Sign(GearStatValue(x, gearStatsType) - GearStatValue(y, gearStatsType));
}

int FilterSortingUtils::MythosStatsComparer::Compare(const Mythos& x, const Mythos& y) const {
  auto value = [&](const Mythos& m) {
    const auto values = MythosUtils::GetMythosStatsValueDict(m);
    const float* found = values.Find(gearStatsType);
    // A stat that the mythos does not give counts as 0, so such entries tie with one another.
    return found ? *found : 0.0f;
  };
  return Sign(value(x) - value(y));
}

int FilterSortingUtils::GearExpComparer::Compare(const Gear& x, const Gear& y) const {
  auto provided = [](const Gear& gear) -> long long {
    const auto& table = GameState::CurrentPool().StaticGearUpgradeExpReferences();
    if (!table) return 0;
    for (const auto& row : table->gearExpProvided) {
      // The first row of the gear's rarity decides. With baseExp 100, conversionRate 0.5 and exp
      // 75, the product 37.5 is cut to 37 and the gear provides 137. Without a table or a matching
      // row the result is 0.
      if (row.rarity == gear.rarity)
        return row.baseExp + static_cast<int32_t>(row.conversionRate * static_cast<float>(gear.exp));
    }
    return 0;
  };
  const long long a = provided(x), b = provided(y);
  return a > b ? 1 : (a < b ? -1 : 0);
}

// ---- Items and currencies ---------------------------------------------------------------------------------

std::pair<Utils::CurrencyList, Utils::InventoryList> FilterSortingUtils::FilterItem(const CurrencyList& currencyItems,
                                                                                    const InventoryList& inventoryItems,
                                                                                    const FilterSortingConfig* config) {
  // Without a config or any filter entry, both lists pass unchanged.
  if (!config || config->selectedFilterOptions.empty()) return {currencyItems, inventoryItems};
  CurrencyList currencies;
  InventoryList items;
  const auto& records = GameState::CurrentPool().StaticInventories();
  auto consumes = [&](const Inventory& item, bool consume) {
    const auto* record = records.Find(item.itemId);
    // An item without a record gives false for either question, so it matches neither Consumable
    // nor Nonconsumable.
    return record && *record && (*record)->consume == consume;
  };
  for (const auto& [key, options] : config->selectedFilterOptions) {
    if (key != FilterOptions::ItemType) continue;
    // An ItemType entry with no options chosen restricts nothing.
    if (options.empty()) {
      Append(currencies, currencyItems);
      Append(items, inventoryItems);
      continue;
    }
    // Options add their matches, so choosing both gives the union. An item cannot match both
    // kinds, because its record holds a single consume flag.
    for (const auto& option : options) {
      if (option.filterItemOptions == FilterItemOptions::Consumable) {
        for (const auto& item : inventoryItems)
          if (consumes(*item, true)) items.push_back(item);
      } else if (option.filterItemOptions == FilterItemOptions::Nonconsumable) {
        // Currencies have no consume flag to test; they count as non-consumable as a whole.
        Append(currencies, currencyItems);
        for (const auto& item : inventoryItems)
          if (consumes(*item, false)) items.push_back(item);
      }
    }
  }
  return {currencies, items};
}

Utils::Rows FilterSortingUtils::SortItem(const CurrencyList& currencies, const InventoryList& inventories,
                                         const FilterSortingConfig* config) {
  auto byRarityDescending = [](PC::ItemType type) {
    // Only a strictly greater rank counts as "before". Accepting equal ranks would break the
    // ordering that stable_sort requires.
    return [type](const std::string& a, const std::string& b) { return ItemRarityComparer{type}.Compare(a, b) > 0; };
  };

  CurrencyList sortedCurrencies = currencies;
  // The id number is sorted first and the rarity after it, so rarity leads and, within one rarity,
  // the lower number comes first.
  SortByIdNumber(sortedCurrencies, 3, [](const auto& c) -> const std::string& { return c->currencyId; });
  std::stable_sort(sortedCurrencies.begin(), sortedCurrencies.end(), [&](const auto& a, const auto& b) {
    return byRarityDescending(PC::ItemType::Currency)(a->currencyId, b->currencyId);
  });

  const auto& records = GameState::CurrentPool().StaticInventories();
  InventoryList pieces, others;
  for (const auto& item : inventories) {
    const auto* record = records.Find(item->itemId);
    // Dropping items without a record here is what allows the row loop below to dereference the
    // record without a check.
    if (!record || !*record) continue;
    (item->itemId.starts_with("I9") ? pieces : others).push_back(item);
  }
  auto orderItems = [&](InventoryList& list, size_t from) {
    SortByIdNumber(list, from, [](const auto& i) -> const std::string& { return i->itemId; });
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
      return byRarityDescending(PC::ItemType::Item)(a->itemId, b->itemId);
    });
  };
  // The number starts later for the "I9" group: "I9012" is ordered by 12 there, while "I12" in the
  // other group is ordered by all digits after the "I".
  orderItems(pieces, 3);
  orderItems(others, 1);

  Rows rows;
  rows.reserve(sortedCurrencies.size() + pieces.size() + others.size());
  for (const auto& c : sortedCurrencies) {
    // A currency row carries SSR whatever rank it was sorted by, so the optional rarity sort below
    // places it among the SSR items. The 64-bit amount is clamped rather than cut off:
    // 3,000,000,000 becomes 2,147,483,647.
    rows.emplace_back(c->currencyId, PC::ItemType::Currency, PC::Rarity::SSR,
                      static_cast<int32_t>(std::clamp<int64_t>(c->amount, INT32_MIN, INT32_MAX)), false);
  }
  // Without a rarity sort this is the final order: currencies, then the "I9" items, then the
  // others.
  for (const InventoryList* list : {&pieces, &others}) {
    for (const auto& item : *list) {
      const auto& record = *records.Find(item->itemId);
      rows.emplace_back(item->itemId, PC::ItemType::Item, record->rarity, item->amount, record->consume);
    }
  }

  // Runs over all rows together and so mixes the three groups. Within one rarity the stable sort
  // keeps the group order and the id order built above.
  if (config && config->selectedSortingOptions.contains(SortingOptions::Rarity)) {
    const bool ascending = config->sortingOrder == SortingOrder::Ascending;
    std::stable_sort(rows.begin(), rows.end(), [ascending](const auto& a, const auto& b) {
      return ascending ? a.rarity < b.rarity : a.rarity > b.rarity;
    });
  }
  return rows;
}

Utils::Rows FilterSortingUtils::FilterSortItemData(const CurrencyList& currencyItems,
                                                   const InventoryList& inventoryItems,
                                                   const FilterSortingConfig* config) {
  auto [currencies, items] = FilterItem(currencyItems, inventoryItems, config);
  return SortItem(currencies, items, config);
}

// ---- Gears ----------------------------------------------------------------------------------------------------

Utils::GearList FilterSortingUtils::FilterGear(const GearList& gears, const FilterSortingConfig* config) {
  if (!config || config->selectedFilterOptions.empty()) return gears;
  const auto& filters = config->selectedFilterOptions;
  // A key that is missing or has no options lets every gear through. Options of one key are
  // alternatives, while the two keys below must both pass: two types and one set keep gears of
  // either type from that set.
  auto passes = [&](FilterOptions key, const std::string& value) {
    auto found = filters.find(key);
    if (found == filters.end() || found->second.empty()) return true;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const auto& option) { return option.optionVal == value; });
  };
  const engine::EnumInfo& types = DescribeEnum(static_cast<PC::GearType*>(nullptr));
  GearList kept;
  for (const auto& gear : gears) {
    // The options hold text, so the gear's type is compared by its enum name.
    const std::string typeName(types.NameOf(static_cast<int64_t>(gear->gearType)));
    if (passes(FilterOptions::GearType, typeName) && passes(FilterOptions::GearSet, gear->gearSetId))
      kept.push_back(gear);
  }
  return kept;
}

std::pair<Utils::GearList, Utils::GearList> FilterSortingUtils::GetEquippedGear(const GearList& gears) {
  // A gear is worn when some team of the player equips it at a position.
  std::vector<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team>> teams;
  // Collected once for the whole list, since the position lookup takes the teams as a vector.
  for (const auto& [id, team] : GameState::CurrentPlayer().Teams()) teams.push_back(team);
  GearList equipped, rest;
  for (const auto& gear : gears) {
    const bool worn = !GearUtils::GetGearEquipmentPositionList(gear->instanceId, teams).empty();
    (worn ? equipped : rest).push_back(gear);
  }
  return {equipped, rest};
}

std::pair<Utils::GearList, Utils::GearList> FilterSortingUtils::GetGearInStats(const GearList& gears,
                                                                               const std::string& statName) {
  const auto stat = ParseStatName(statName);
  GearList having, rest;
  // If the name is not a known stat, every gear goes to the second list. Both lists keep the
  // incoming order.
  for (const auto& gear : gears) (stat && GearHasStat(*gear, *stat) ? having : rest).push_back(gear);
  return {having, rest};
}

Utils::GearList FilterSortingUtils::SortGearByInternalOrder(const GearList& gears, bool useDefaultRaritySorting,
                                                            bool useDefaultTypeSorting, SortingOrder sortingOrder) {
  GearList list = gears;
  const bool descending = sortingOrder == SortingOrder::Descending;
  // The least important key goes first: the result is ordered by rarity, then type, then exp. Exp
  // is highest first in either sorting order.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->exp > b->exp; });
  // A default flag pins its key's direction, whatever sortingOrder says: type ascending here,
  // rarity descending below. With both flags set, sortingOrder has no effect.
  const bool typeAscending = useDefaultTypeSorting || !descending;
  std::stable_sort(list.begin(), list.end(), [typeAscending](const auto& a, const auto& b) {
    return typeAscending ? a->gearType < b->gearType : a->gearType > b->gearType;
  });
  const bool rarityDescending = useDefaultRaritySorting || descending;
  std::stable_sort(list.begin(), list.end(), [rarityDescending](const auto& a, const auto& b) {
    return rarityDescending ? a->rarity > b->rarity : a->rarity < b->rarity;
  });
  return list;
}

Utils::GearList FilterSortingUtils::SortGearByStats(const GearList& gears, const std::string& statName,
                                                    SortingOrder sortingOrder) {
  GearList list = gears;
  // These two sorts settle ties of the stat sort below: equal values come by higher rarity and
  // then by lower type, in either direction. With an unknown stat name they are the whole order.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->gearType < b->gearType; });
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->rarity > b->rarity; });
  if (const auto stat = ParseStatName(statName)) {
    // The order of GearStatsComparer, with each gear's value read once: reading it walks the gear tables, and a
    // holding of thousands would read them tens of thousands of times inside the sort.
    std::vector<std::pair<float, std::shared_ptr<Gear>>> valued;
    valued.reserve(list.size());
    // Moving empties the pointers in the list until the loop below refills it, so nothing may read
    // the list in between. Reading the value in the same call is fine: std::move is only a cast,
    // and the pointer is taken inside emplace_back, after the value has been computed.
    for (auto& gear : list) valued.emplace_back(GearStatValue(*gear, *stat), std::move(gear));
    const bool descending = sortingOrder == SortingOrder::Descending;
    std::stable_sort(valued.begin(), valued.end(), [descending](const auto& a, const auto& b) {
      const int c = Sign(a.first - b.first);
      return descending ? c > 0 : c < 0;
    });
    for (size_t i = 0; i < valued.size(); ++i) list[i] = std::move(valued[i].second);
  }
  return list;
}

Utils::GearList FilterSortingUtils::SortGear(const GearList& gears, const FilterSortingConfig* config) {
  auto internal = [](const GearList& list) {
    // With both defaults on, this gives rarity from high to low, type ascending and exp from high
    // to low.
    return SortGearByInternalOrder(list, true, true, SortingOrder::Descending);
  };
  GearList result;
  if (const std::string* statName = StatSortName(config)) {
    // Four groups follow one another: gears with the stat, equipped before unequipped, then those
    // without it, split the same way. The config's sorting order reaches only the first two
    // groups; the rest keep the default order.
    auto [having, rest] = GetGearInStats(gears, *statName);
    auto [havingOn, havingOff] = GetEquippedGear(having);
    auto [restOn, restOff] = GetEquippedGear(rest);
    Append(result, SortGearByStats(havingOn, *statName, config->sortingOrder));
    Append(result, SortGearByStats(havingOff, *statName, config->sortingOrder));
    Append(result, internal(restOn));
    Append(result, internal(restOff));
    return result;
  }
  auto [on, off] = GetEquippedGear(gears);
  Append(result, internal(on));
  Append(result, internal(off));
  return result;
}

Utils::Rows FilterSortingUtils::FilterSortGearData(const GearList& gears, const FilterSortingConfig* config) {
  std::string teamId;
  if (config) {
    auto found = config->additionalSortingOptions.find(AdditionalSortingOptions::CurrentTeamId);
    // Only the first value is used, and each row gets the same one: it is the team named by the
    // config, not the team that wears the gear.
    if (found != config->additionalSortingOptions.end() && !found->second.empty()) teamId = found->second.front();
  }
  Rows rows;
  for (const auto& gear : SortGear(FilterGear(gears, config), config)) {
    // Each gear is a row of its own with amount 1. Its level is worked out from rarity and exp.
    rows.emplace_back(gear->gearId, gear->instanceId, teamId,
                      static_cast<float>(GearUtils::GetLvByExp(gear->rarity, gear->exp)), PC::ItemType::Gear,
                      gear->rarity, 1, false);
  }
  return rows;
}

Utils::GearList FilterSortingUtils::SortGearByExpProvided(const GearList& gears, SortingOrder sortingOrder) {
  GearList list = gears;
  const GearExpComparer comparer;
  const bool descending = sortingOrder == SortingOrder::Descending;
  // The exp order first and the static id after it: the id is the primary key, the exp breaks its ties.
  std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
    const int c = comparer.Compare(*a, *b);
    return descending ? c > 0 : c < 0;
  });
  // Ids are compared as text and ascend in either sorting order; sortingOrder affects only gears
  // that share an id.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->gearId < b->gearId; });
  return list;
}

std::pair<Utils::GearList, Utils::GearList> FilterSortingUtils::SelectGearByInstanceId(
    const GearList& gears, const std::vector<std::string>* selectedGearInstanceIds) {
  GearList selected, rest;
  std::set<std::string> ids;
  // A null list selects nothing, so every gear ends up in the second list. The set absorbs
  // repeated ids, and an id that no gear has is ignored.
  if (selectedGearInstanceIds) ids.insert(selectedGearInstanceIds->begin(), selectedGearInstanceIds->end());
  for (const auto& gear : gears) (ids.contains(gear->instanceId) ? selected : rest).push_back(gear);
  return {selected, rest};
}

// ---- Mythos ---------------------------------------------------------------------------------------------------

Utils::MythosList FilterSortingUtils::FilterMythos(const MythosList& mythoses, const FilterSortingConfig* config) {
  (void)config;  // no mythos filter exists: the list as it came, or an equal copy
  return mythoses;
}

std::pair<Utils::MythosList, Utils::MythosList> FilterSortingUtils::GetEquippedMythos(const MythosList& mythoses) {
  MythosList equipped, rest;
  // Unlike gears, a mythos records its wearer itself, so the teams are not consulted. An
  // equipmentBy of spaces only counts as unequipped.
  for (const auto& m : mythoses) (IsBlank(m->equipmentBy) ? rest : equipped).push_back(m);
  return {equipped, rest};
}

std::pair<Utils::MythosList, Utils::MythosList> FilterSortingUtils::GetMythosInStats(const MythosList& mythoses,
                                                                                     const std::string& statName) {
  const auto stat = ParseStatName(statName);
  MythosList having, rest;
  for (const auto& m : mythoses) {
    bool has = false;
    if (stat) {
      // The stat must be above 0 at the mythos's current level. Missing static data or an unknown
      // stat name leaves it in the second list.
      if (auto data = m->mythosStaticData()) has = MythosUtils::GetStatValue(*data, m->level(), *stat) > 0;
    }
    (has ? having : rest).push_back(m);
  }
  return {having, rest};
}

namespace {

Utils::MythosList ByRarity(const Utils::MythosList& mythoses) {
  Utils::MythosList list = mythoses;
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return MythosRarityRank(*a) > MythosRarityRank(*b); });
  return list;
}

}  // namespace

Utils::MythosList FilterSortingUtils::SortMythosByStats(const MythosList& mythoses, const std::string& statName,
                                                        SortingOrder sortingOrder) {
  // Rarity first, so that it breaks ties between equal stat values; with an unknown stat name it
  // is the only order.
  MythosList list = ByRarity(mythoses);
  if (const auto stat = ParseStatName(statName)) {
    const MythosStatsComparer comparer{*stat};
    const bool descending = sortingOrder == SortingOrder::Descending;
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
      const int c = comparer.Compare(*a, *b);
      return descending ? c > 0 : c < 0;
    });
  }
  return list;
}

Utils::MythosList FilterSortingUtils::SortMyhtos(const MythosList& mythoses, const FilterSortingConfig* config) {
  MythosList result;
  if (const std::string* statName = StatSortName(config)) {
    // The same four groups as in SortGear. The config's sorting order applies to the two that have
    // the stat, while the others go by rarity alone, highest first.
    auto [having, rest] = GetMythosInStats(mythoses, *statName);
    auto [havingOn, havingOff] = GetEquippedMythos(having);
    auto [restOn, restOff] = GetEquippedMythos(rest);
    Append(result, SortMythosByStats(havingOn, *statName, config->sortingOrder));
    Append(result, SortMythosByStats(havingOff, *statName, config->sortingOrder));
    Append(result, ByRarity(restOn));
    Append(result, ByRarity(restOff));
    return result;
  }
  auto [on, off] = GetEquippedMythos(mythoses);
  Append(result, ByRarity(on));
  Append(result, ByRarity(off));
  return result;
}

Utils::MythosList FilterSortingUtils::SortMythosByExp(const MythosList& mythoses) {
  MythosList list = mythoses;
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->exp > b->exp; });
  return list;
}

Utils::Rows FilterSortingUtils::FilterSortMythosData(const MythosList& mythoses, const FilterSortingConfig* config) {
  Rows rows;
  for (const auto& m : SortMyhtos(FilterMythos(mythoses, config), config)) {
    auto data = m->mythosStaticData();
    // Without static data the row falls back to C, which also feeds the level calculation. Sorting
    // ranks such a mythos at -1 instead, so it comes after real C entries of its group.
    const PC::Rarity rarity = data ? data->rarity : PC::Rarity::C;
    // The team is left empty for mythos; a CurrentTeamId in the config is used only for gear rows.
    rows.emplace_back(m->mythosId, m->instanceId, std::string{},
                      static_cast<float>(MythosUtils::GetLvByExp(rarity, m->exp)), PC::ItemType::Mythos, rarity, 1,
                      false);
  }
  return rows;
}

DEFINE_DESCRIPTION(FilterSortingOptionData)
