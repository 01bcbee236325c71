// The first generation's static-data lookups: base cards, items, levels and the dispatch configuration.
// Nothing fills its tables in the current game, so every lookup answers "not found"; the lookups are still
// called by live screens.
#pragma once

#include <memory>
#include <string>

#include "core/constants/PlayfabConstants.h"
#include "legacy/model/CardData.h"
#include "legacy/model/ItemData.h"
#include "legacy/model/LegacyJson.h"
#include "legacy/model/ShopData.h"
#include "platform/reflect/OrderedMap.h"

namespace Data {
class ReferenceGearData;
}

namespace legacy {

class GameDataManager {
  using PC = Ulmar::Korvex::PlayfabConstants;

 public:
  class DispatchMissionConfig {
   public:
    explicit DispatchMissionConfig(const legacy::JsonNode& json);
    // Mission level to duration, to team level required; class to time decrease.
    const engine::OrderedMap<int, float>& levelTimeDict() const { return levelTimeDict_; }
    const engine::OrderedMap<int, int>& levelTeamLevelDict() const { return levelTeamLevelDict_; }
    const engine::OrderedMap<PC::Duty, float>& typeTimeDecreaseRateDict() const { return typeTimeDecreaseRateDict_; }
    float greatSuccessChanceIncreasePerLevelExceed() const { return greatSuccessChanceIncreasePerLevelExceed_; }
    float greatSuccessChanceLimit() const { return greatSuccessChanceLimit_; }
    float timeDecreaseLimit() const { return timeDecreaseLimit_; }
    int refreshIncrementalCrystalCost() const { return refreshIncrementalCrystalCost_; }
    int crystalCostLimit() const { return crystalCostLimit_; }

   private:
    engine::OrderedMap<int, float> levelTimeDict_;
    engine::OrderedMap<int, int> levelTeamLevelDict_;
    engine::OrderedMap<PC::Duty, float> typeTimeDecreaseRateDict_;
    float greatSuccessChanceIncreasePerLevelExceed_ = 0;
    float greatSuccessChanceLimit_ = 0;
    float timeDecreaseLimit_ = 0;
    int refreshIncrementalCrystalCost_ = 0;
    int crystalCostLimit_ = 0;
  };

  // The one manager, made with empty tables on first use.
  static GameDataManager& instance();

  const BaseCardData* GetBaseCardData(int id) const;
  const ItemData* GetItemData(int id) const;
  void SetCharacterBaseLevel(int value) { characterBaseLevel_ = value; }
  void SetCharacterLimitBreakLevel(int value) { characterLimitBreakLevel_ = value; }
  // The cap of a limit-break level; for one without a cap, the last cap stored (0 when none is).
  int GetLevelMax(int limitBreak) const;
  std::string GetItemIconName(PC::ItemType itemType, int itemID) const;
  static PC::ItemType CurrencyTypeToItemType(CurrencyType currencyType);
  std::string GetItemName(PC::ItemType itemType, int itemID) const;
  std::string GetItemDescription(PC::ItemType itemType, int itemID) const;

  int characterBaseLevel() const { return characterBaseLevel_; }
  int characterLimitBreakLevel() const { return characterLimitBreakLevel_; }

  engine::OrderedMap<int, std::shared_ptr<BaseCardData>> baseCardDataDict;
  std::shared_ptr<Data::ReferenceGearData> referenenceGearData;
  engine::OrderedMap<int, int> charcaterExpMap;
  engine::OrderedMap<int, int> levelMaxDict;
  engine::OrderedMap<int, std::shared_ptr<ItemData>> itemDataDict;
  std::shared_ptr<DispatchMissionConfig> dispatchMissionConfig;

 private:
  GameDataManager() = default;
  int characterBaseLevel_ = 0;
  int characterLimitBreakLevel_ = 0;
};

}  // namespace legacy
