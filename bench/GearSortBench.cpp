// Filtering and sorting a large gear holding for the warehouse and gear screens: 5,000 gears of the shipped
// tables, some worn by teams, taken from the player state and turned into grid rows by one filter-and-sort
// choice (the default order, a type filter, a stat sort, both), as a screen does each time the choice
// changes. The gear equip view also deep-copies the holding first; that copy is timed on its own.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/assets/Assets.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "rules/general/EnumText.h"
#include "screens/inventory/InventoryDataStore.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::PlayfabPlayer::Gear;
using Ulmar::Korvex::PlayfabPlayer::Team;

constexpr int kGearCount = 5000;
constexpr int kTeamCount = 10;
constexpr int kPositionsPerTeam = 4 * 5;  // four gear types on five positions

// The gear tables as the game packs them; the benchmark needs a content build.
std::shared_ptr<Ulmar::Korvex::StaticData::PlayfabStaticDataPool> ShippedGearTables() {
  Ulmar::Korvex::StaticData::TitleDataTexts tables;
  for (PC::TitleDataType kind :
       {PC::TitleDataType::GearStatic, PC::TitleDataType::GearStatsStatic, PC::TitleDataType::GearSetSkillStatic,
        PC::TitleDataType::GearUpgradeExpReferenceStatic}) {
    const std::string name = EnumText(kind) + ".json";
    std::ifstream file(engine::Assets::DefaultFolder() / "tables" / name);
    if (!file) throw std::runtime_error("the shipped table " + name + " is not packed: build the content first");
    std::stringstream text;
    text << file.rdbuf();
    tables.insert_or_assign(kind, text.str());
  }
  auto pool = std::make_shared<Ulmar::Korvex::StaticData::PlayfabStaticDataPool>();
  pool->SetTitleData(tables);
  return pool;
}

// 5,000 gears drawn from the shipped gear ids, with each one's own rarities and types, levels spread over
// the range and three or four sub stats; ten teams wear 200 of them.
std::shared_ptr<PlayfabPlayer> HoardingPlayer(const Ulmar::Korvex::StaticData::PlayfabStaticDataPool& pool) {
  auto player = std::make_shared<PlayfabPlayer>();
  std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::GearStaticData>> kinds;
  for (const auto& [id, record] : pool.StaticGears())
    if (record && !record->rarity.empty() && !record->gearType.empty()) kinds.push_back(record);
  if (kinds.empty()) throw std::runtime_error("the shipped gear table has no gear");
  engine::Random random(7);
  const int statCount = static_cast<int>(PC::GearStatsType::defP) + 1;
  for (int i = 0; i < kGearCount; ++i) {
    const auto& kind = kinds[static_cast<size_t>(random.Range(0, static_cast<int>(kinds.size())))];
    auto gear = std::make_shared<Gear>();
    gear->instanceId = "hoard-" + std::to_string(i);
    gear->gearId = kind->gearId;
    gear->gearSetId = kind->gearSetId;
    gear->rarity = kind->rarity[static_cast<size_t>(random.Range(0, static_cast<int>(kind->rarity.size())))];
    gear->gearType = kind->gearType[static_cast<size_t>(random.Range(0, static_cast<int>(kind->gearType.size())))];
    gear->exp = random.Range(0, 20000);
    gear->mainStats = static_cast<PC::GearStatsType>(random.Range(0, statCount));
    const int subs = 3 + random.Range(0, 2);
    for (int s = 0; s < subs; ++s)
      gear->subStats.push_back({static_cast<PC::GearStatsType>(random.Range(0, statCount)), random.Range(0, 4)});
    player->Gears().insert_or_assign(gear->instanceId, gear);
  }
  for (int t = 0; t < kTeamCount; ++t) {
    auto team = std::make_shared<Team>();
    team->teamId = "T" + std::to_string(t + 1);
    for (int p = 0; p < kPositionsPerTeam; ++p) {
      const int index = t * kPositionsPerTeam + p;
      const auto& gear = player->Gears().at("hoard-" + std::to_string(index * 7 % kGearCount));
      team->equippedGearList.push_back({p / 4, gear->instanceId, gear->gearType});
    }
    player->Teams().insert_or_assign(team->teamId, team);
  }
  return player;
}

FilterSortingConfig::OptionData Option(std::string value, FilterItemOptions kind = FilterItemOptions::None,
                                       SortingItemOptions sort = SortingItemOptions::None) {
  FilterSortingConfig::OptionData option;
  option.optionVal = std::move(value);
  option.filterItemOptions = kind;
  option.sortingItemOptions = sort;
  return option;
}

FilterSortingConfig Choice(bool typeFilter, bool statSort) {
  FilterSortingConfig config;
  config.filterSortingType = FilterSortingType::Gear;
  config.sortingOrder = SortingOrder::Descending;
  if (typeFilter)
    config.selectedFilterOptions[FilterOptions::GearType] = {Option("sword", FilterItemOptions::GearType),
                                                             Option("wand", FilterItemOptions::GearType)};
  if (statSort)
    config.selectedSortingOptions[SortingOptions::CharacterStats] = {
        Option("atk", FilterItemOptions::None, SortingItemOptions::GearStats)};
  return config;
}

class Hoard {
 public:
  Hoard() {
    auto pool = ShippedGearTables();
    Ulmar::Korvex::GameDataRoot::Install(HoardingPlayer(*pool), pool);
    scene_ = engine::World::Main().NewScene("GearSortBench");
    store_ = scene_->AddRoot("Store")->AddComponent<InventoryDataStore>();
  }
  ~Hoard() {
    engine::World::Main().UnloadScene(scene_);
    Ulmar::Korvex::GameDataRoot::Clear();
  }
  InventoryDataStore& Store() { return *store_; }

 private:
  engine::Scene* scene_ = nullptr;
  InventoryDataStore* store_ = nullptr;
};

// The warehouse's gear tab: every gear from the player state, filtered, sorted and padded into rows.
void FilterAndSort(benchmark::State& state, bool typeFilter, bool statSort) {
  Hoard hoard;
  const FilterSortingConfig config = Choice(typeFilter, statSort);
  const bool anyChoice = typeFilter || statSort;
  size_t rows = 0;
  for (auto _ : state) {
    hoard.Store().SetupGearData(false, false);
    auto& shown = hoard.Store().FilterSortGearData(anyChoice ? &config : nullptr, false, true);
    hoard.Store().AddEmptyGear(30);
    rows = shown.size();
    benchmark::DoNotOptimize(shown.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

// The gear equip view's holding: unworn gears deep-copied first, then the same filter and sort.
void CopyFilterAndSort(benchmark::State& state) {
  Hoard hoard;
  const FilterSortingConfig config = Choice(true, true);
  for (auto _ : state) {
    hoard.Store().SetupGearData(false, true);
    benchmark::DoNotOptimize(hoard.Store().FilterSortGearData(&config, false, true).data());
  }
}

BENCHMARK_CAPTURE(FilterAndSort, DefaultOrder, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterAndSort, TypeFilter, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterAndSort, StatSort, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FilterAndSort, TypeFilterAndStatSort, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyFilterAndSort)->Unit(benchmark::kMillisecond);

}  // namespace
