// The filter-and-sort rules of every holdings list: the player's currencies, items, gears and mythos turned into
// ordered display rows by one filter-and-sort choice. The rules keep no state; every call works on the lists it
// is given and returns new lists. Splits keep the input order in both halves, every ordering is stable, and
// chained orderings are applied one after another, so the last one applied is the primary key.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "platform/reflect/Describe.h"
#include "rules/general/GameState.h"

enum class FilterSortingType : int32_t {
  Item = 0,
  Gear = 1,
  Mythos = 2,
  GearUpgrade = 3,
  MythosUpgrade = 4,
  GearEquip = 5
};
DESCRIBE_ENUM(FilterSortingType, Item, Gear, Mythos, GearUpgrade, MythosUpgrade, GearEquip)
enum class SortingOrder : int32_t { Descending = 0, Ascending = 1 };
DESCRIBE_ENUM(SortingOrder, Descending, Ascending)
enum class FilterOptions : int32_t { ItemType = 0, GearType = 1, GearSet = 2, Class = 3, Color = 4 };
DESCRIBE_ENUM(FilterOptions, ItemType, GearType, GearSet, Class, Color)
enum class FilterItemOptions : int32_t {
  None = 0,
  Consumable = 1,
  Nonconsumable = 2,
  GearType = 3,
  GearSet = 4,
  Class = 5,
  Color = 6
};
DESCRIBE_ENUM(FilterItemOptions, None, Consumable, Nonconsumable, GearType, GearSet, Class, Color)
enum class SortingOptions : int32_t { CharacterStats = 0, ExpProvided = 1, Rarity = 2 };
DESCRIBE_ENUM(SortingOptions, CharacterStats, ExpProvided, Rarity)
enum class SortingItemOptions : int32_t { None = 0, GearStats = 1, ExpProvided = 2, Rarity = 3 };
DESCRIBE_ENUM(SortingItemOptions, None, GearStats, ExpProvided, Rarity)
enum class AdditionalSortingOptions : int32_t { GearInstanceId = 0, CurrentTeamId = 1 };
DESCRIBE_ENUM(AdditionalSortingOptions, GearInstanceId, CurrentTeamId)

// One filter or sort option as the player picks it in the filter-sort popup; configs keep these records.
struct FilterSortingOptionData {
  std::string title;
  std::string locTerms;  // the label's term
  std::string optionVal;
  FilterItemOptions filterItemOptions = FilterItemOptions::None;
  SortingItemOptions sortingItemOptions = SortingItemOptions::None;
  int32_t state = -1;
  DESCRIBE_STRUCT(FilterSortingOptionData, title, locTerms, optionVal, filterItemOptions, sortingItemOptions, state)
};

// One filter-and-sort choice, kept by the list screen that applied it and handed back to the popup.
class FilterSortingConfig {
 public:
  using OptionData = FilterSortingOptionData;

  FilterSortingType filterSortingType = FilterSortingType::Item;
  SortingOrder sortingOrder = SortingOrder::Descending;
  std::map<FilterOptions, std::vector<OptionData>> selectedFilterOptions;
  std::map<SortingOptions, std::vector<OptionData>> selectedSortingOptions;
  std::map<AdditionalSortingOptions, std::vector<std::string>> additionalSortingOptions;
};

// One display row of a holdings list; `amount` 0 marks an empty filler row.
class FilterSortedInventoryData {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;

  std::string itemId;
  std::string instanceId;
  std::string teamId;
  float lv = 0;
  PC::ItemType itemType = PC::ItemType::None;
  PC::Rarity rarity = PC::Rarity::C;
  int32_t amount = 0;
  bool isConsumable = false;

  FilterSortedInventoryData() = default;
  FilterSortedInventoryData(std::string itemId, PC::ItemType itemType, PC::Rarity rarity, int32_t amount,
                            bool isConsumable);
  FilterSortedInventoryData(std::string itemId, std::string instanceId, std::string teamId, float lv,
                            PC::ItemType itemType, PC::Rarity rarity, int32_t amount, bool isConsumable);
};

class FilterSortingUtils {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using Currency = Ulmar::Korvex::PlayfabPlayer::Currency;
  using Inventory = Ulmar::Korvex::PlayfabPlayer::Inventory;
  using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;
  using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;
  using CurrencyList = std::vector<std::shared_ptr<Currency>>;
  using InventoryList = std::vector<std::shared_ptr<Inventory>>;
  using GearList = std::vector<std::shared_ptr<Gear>>;
  using MythosList = std::vector<std::shared_ptr<Mythos>>;
  using Rows = std::vector<FilterSortedInventoryData>;
  using Pool = GameState::Pool;

  // ---- Comparers: negative, 0 or positive ---------------------------------------------------------------
  struct ItemRarityComparer {
    PC::ItemType compareType = PC::ItemType::Item;
    // 1 when the first is rarer, -1 when the second is; an id without a record counts below every rarity.
    int Compare(const std::string& x, const std::string& y) const;
  };
  struct GearStatsComparer {
    PC::GearStatsType gearStatsType = PC::GearStatsType::hp;
    int Compare(const Gear& x, const Gear& y) const;
  };
  struct MythosStatsComparer {
    PC::GearStatsType gearStatsType = PC::GearStatsType::hp;
    int Compare(const Mythos& x, const Mythos& y) const;
  };
  struct GearExpComparer {
    int Compare(const Gear& x, const Gear& y) const;
  };

  // ---- Whole lists to rows ------------------------------------------------------------------------------
  // A null config means no choice: every list unfiltered, in its default order.
  static Rows FilterSortItemData(const CurrencyList& currencyItems, const InventoryList& inventoryItems,
                                 const FilterSortingConfig* config);
  static Rows FilterSortGearData(const GearList& gears, const FilterSortingConfig* config);
  static Rows FilterSortMythosData(const MythosList& mythoses, const FilterSortingConfig* config);

  // ---- Steps ----------------------------------------------------------------------------------------------
  static std::pair<CurrencyList, InventoryList> FilterItem(const CurrencyList& currencyItems,
                                                           const InventoryList& inventoryItems,
                                                           const FilterSortingConfig* config);
  static Rows SortItem(const CurrencyList& currencies, const InventoryList& inventories,
                       const FilterSortingConfig* config);
  static GearList FilterGear(const GearList& gears, const FilterSortingConfig* config);
  static GearList SortGear(const GearList& gears, const FilterSortingConfig* config);
  static MythosList FilterMythos(const MythosList& mythoses, const FilterSortingConfig* config);
  static MythosList SortMyhtos(const MythosList& mythoses, const FilterSortingConfig* config);

  // ---- Splits: (matching, the rest), each in input order ---------------------------------------------------
  static std::pair<GearList, GearList> GetEquippedGear(const GearList& gears);
  static std::pair<MythosList, MythosList> GetEquippedMythos(const MythosList& mythoses);
  static std::pair<GearList, GearList> GetGearInStats(const GearList& gears, const std::string& statName);
  static std::pair<MythosList, MythosList> GetMythosInStats(const MythosList& mythoses, const std::string& statName);
  static std::pair<GearList, GearList> SelectGearByInstanceId(const GearList& gears,
                                                              const std::vector<std::string>* selectedGearInstanceIds);

  // ---- Orderings ------------------------------------------------------------------------------------------
  static GearList SortGearByInternalOrder(const GearList& gears, bool useDefaultRaritySorting,
                                          bool useDefaultTypeSorting, SortingOrder sortingOrder);
  static GearList SortGearByStats(const GearList& gears, const std::string& statName, SortingOrder sortingOrder);
  static MythosList SortMythosByStats(const MythosList& mythoses, const std::string& statName,
                                      SortingOrder sortingOrder);
  static GearList SortGearByExpProvided(const GearList& gears, SortingOrder sortingOrder);
  static MythosList SortMythosByExp(const MythosList& mythoses);

  // The stat of a name exactly as the enumeration spells it ("atkP"); nothing for any other text.
  static std::optional<PC::GearStatsType> ParseStatName(const std::string& statName);
};
