// The static records of what is sold and granted: stores with their items, bundles, gacha pools, forging
// recipes and inventory items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/PlayfabCommonStaticData.h"

namespace Ulmar::Korvex::StaticData {

// One bundle and its contents. The nested Item is a different type from StoreStaticData::Item,
// which carries price and display fields as well.
class BundleItemStaticData : public PlayfabCommonStaticData {
 public:
  struct Item {
    std::string itemId;
    PlayfabConstants::ItemType itemType = PlayfabConstants::ItemType::None;
    int32_t amount = 0;
    // Left unset by default, so an entry without it can be told apart from one that stores 0.
    std::optional<int32_t> continuousDay;
    DESCRIBE_STRUCT(Item, itemId, itemType, amount, continuousDay)
  };

  std::string bundleId;
  std::vector<Item> item;

  // Gives a reference into the record without a copy, good while the record lives and bundleId is
  // unchanged; _UID returns a string of its own.
  const std::string& Key() const { return bundleId; }
  std::string _UID() const override { return bundleId; }
  DESCRIBE(BundleItemStaticData, PlayfabCommonStaticData, bundleId, item)
};

// Holds one store with its own time window, refresh settings and goods. PC is private here, so
// outside code has to write PlayfabConstants for the same enums. Gift is declared before Item
// because Item holds a list of gifts.
class StoreStaticData : public PlayfabCommonStaticData {
  using PC = PlayfabConstants;

 public:
  struct Gift {
    std::string itemId;
    PC::ItemType itemType = PC::ItemType::None;
    int32_t amount = 0;
    PC::ShopItemGiftCondition condition = PC::ShopItemGiftCondition::EveryPurchase;
    std::string extraData;
    DESCRIBE_STRUCT(Gift, itemId, itemType, amount, condition, extraData)
  };
  struct Item {
    std::string storeItemId;
    std::string itemId;
    // The product id in the platform's purchase store; empty for items bought with game currency.
    std::string packageId;
    PC::ItemType itemType = PC::ItemType::None;
    int32_t amount = 0;
    // Unset and 0 are different: value_or(0) would turn a missing limit into a limit of zero
    // purchases.
    std::optional<int32_t> purchaseLimit;
    std::optional<int64_t> expireDate;
    // Several currencies can be listed, yet cost below is a single number, so the record has no
    // room for a price per currency.
    std::vector<std::string> currencyId;
    int32_t cost = 0;
    bool disableBulkPurchase = false;
    std::optional<float> discount;
    std::string extraData;
    std::string overrideNameLoc;
    std::string overrideDescLoc;
    std::string overrideIconId;
    std::string customItemName;
    std::string customItemDetailTextLoc;
    std::vector<Gift> gifts;
    std::string giftStickerIcon;
    std::string giftStickerText;
    DESCRIBE_STRUCT(Item, storeItemId, itemId, packageId, itemType, amount, purchaseLimit, expireDate, currencyId, cost,
                    disableBulkPurchase, discount, extraData, overrideNameLoc, overrideDescLoc, overrideIconId,
                    customItemName, customItemDetailTextLoc, gifts, giftStickerIcon, giftStickerText)
  };

  std::string storeId;
  std::string storeType;
  // Start and end are set independently, so a store can have both, one or neither; the record does
  // not check that the start comes first.
  std::optional<int64_t> startTime;
  std::optional<int64_t> endTime;
  std::optional<int64_t> expireDate;
  bool willAutoRefresh = false;
  // Reads Daily even when willAutoRefresh is false, so look at that flag first; the type alone
  // does not say that the store refreshes.
  PC::ShopAutoRefreshType shopAutoRefreshType = PC::ShopAutoRefreshType::Daily;
  std::vector<int32_t> autoRefreshWhen;
  std::optional<int32_t> autoRefreshStartOfWeek;
  std::optional<int32_t> autoRefreshDaysInMonth;
  bool canManualRefresh = false;
  std::optional<int32_t> manualRefreshLimit;
  std::vector<std::string> currencyIdForManualRefresh;
  // A list beside currencyIdForManualRefresh, filled separately. Nothing in the record makes the
  // two lengths agree, so check the size of each before indexing.
  std::vector<int32_t> costForManualRefresh;
  std::vector<Item> item;

  std::string _UID() const override { return storeId; }
  DESCRIBE(StoreStaticData, PlayfabCommonStaticData, storeId, storeType, startTime, endTime, expireDate,
           willAutoRefresh, shopAutoRefreshType, autoRefreshWhen, autoRefreshStartOfWeek, autoRefreshDaysInMonth,
           canManualRefresh, manualRefreshLimit, currencyIdForManualRefresh, costForManualRefresh, item)
};

// A pool nests in levels: it holds tiers, a tier holds one pickup group and a list of side groups,
// and a group holds its rewards. The rule stands beside the tiers, one for the whole pool.
class GachaStaticData : public PlayfabCommonStaticData {
 public:
  struct Reward {
    std::string itemId;
    // An ItemType number.
    int32_t itemType = 0;
    int32_t amount = 0;
    // A GachaRewardType number.
    int32_t rewardType = 0;
    DESCRIBE_STRUCT(Reward, itemId, itemType, amount, rewardType)
  };
  struct TierConfig {
    std::vector<Reward> reward;
    float weight = 0;
    DESCRIBE_STRUCT(TierConfig, reward, weight)
  };
  struct Tier {
    int32_t tierId = 0;
    // Weights sit on two levels: this one belongs to the tier as a whole, and pickup and each side
    // group carry their own. The record neither normalises them nor checks their sum.
    float weight = 0;
    TierConfig pickup;
    std::vector<TierConfig> side;
    DESCRIBE_STRUCT(Tier, tierId, weight, pickup, side)
  };
  // Guarantee and conversion rules.
  struct Rule {
    // The switches start off while the ids and amounts below start filled in. A default rule thus
    // holds 40 in tier0GuaranteeAmount with applyDefaultTier0Rule false, so a non-zero amount does
    // not show that its rule is on.
    bool applyDefaultTier0Rule = false;
    bool applyDefaultTier0ForcePickupRule = false;
    bool applyDefaultTier1Rule = false;
    bool applyEvery10DrawsTier1Rule = false;
    bool applyDefaultGrantLootBoxRule = false;
    bool applyDefaultGrantCoinRule = false;
    bool appleDefaultCharacterToPiecesRule = false;
    bool applyDefaultSidePoolRule = false;
    std::string grantCoinCurrencyId = "CUR90000";
    std::string lootBoxId = "I300001";
    int32_t tier0GuaranteeAmount = 40;
    int32_t tier1GuaranteeAmount = 10;
    int32_t tier0Pieces = 60;
    int32_t tier1Pieces = 30;
    int32_t tier2Pieces = 20;
    int32_t lootBoxGuaranteeAmount = 90;
    DESCRIBE_STRUCT(Rule, applyDefaultTier0Rule, applyDefaultTier0ForcePickupRule, applyDefaultTier1Rule,
                    applyEvery10DrawsTier1Rule, applyDefaultGrantLootBoxRule, applyDefaultGrantCoinRule,
                    appleDefaultCharacterToPiecesRule, applyDefaultSidePoolRule, grantCoinCurrencyId, lootBoxId,
                    tier0GuaranteeAmount, tier1GuaranteeAmount, tier0Pieces, tier1Pieces, tier2Pieces,
                    lootBoxGuaranteeAmount)
  };

  std::string poolId;
  PlayfabConstants::GachaPoolType poolType = PlayfabConstants::GachaPoolType::CharacterPremium;
  // Draw counts offered; the first two are the two draw buttons.
  std::vector<int32_t> numOfDrawSupported;
  std::string currencyId;
  // The price of one draw.
  int32_t price = 0;
  std::vector<Tier> tier;
  Rule rule;

  std::string _UID() const override { return poolId; }
  DESCRIBE(GachaStaticData, PlayfabCommonStaticData, poolId, poolType, numOfDrawSupported, currencyId, price, tier,
           rule)
};

// The result is named by itemId and amount, the inputs by requiredMaterials. The identity is
// forgingId and not itemId, so two recipes can yield the same item.
class ForgingItemStaticData : public PlayfabCommonStaticData {
  using PC = PlayfabConstants;

 public:
  struct RequiredMaterial {
    std::string itemId;
    PC::ItemType itemType = PC::ItemType::None;
    int32_t amount = 0;
    DESCRIBE_STRUCT(RequiredMaterial, itemId, itemType, amount)
  };

  std::string forgingId;
  std::string itemId;
  PC::ItemType itemType = PC::ItemType::None;
  int32_t amount = 0;
  PC::ForgingCatalogue forgingCatalogue = PC::ForgingCatalogue::Default;
  std::vector<RequiredMaterial> requiredMaterials;
  std::string currencyId;
  std::optional<int32_t> cost;
  PC::ForgingUnlockCondition forgingUnlockCondition = PC::ForgingUnlockCondition::None;

  std::string _UID() const override { return forgingId; }
  DESCRIBE(ForgingItemStaticData, PlayfabCommonStaticData, forgingId, itemId, itemType, amount, forgingCatalogue,
           requiredMaterials, currencyId, cost, forgingUnlockCondition)
};

// Unlike ForgingItemStaticData this names no result and no materials: it asks for a number of gear
// pieces, with a flag for whether they must share a type.
class ForgingGearStaticData : public PlayfabCommonStaticData {
 public:
  std::string forgingId;
  std::string currencyId;
  std::optional<int32_t> cost;
  PlayfabConstants::ForgingUnlockCondition forgingUnlockCondition = PlayfabConstants::ForgingUnlockCondition::None;
  int32_t requiredNumOfGear = 0;
  bool mustSameType = false;

  std::string _UID() const override { return forgingId; }
  DESCRIBE(ForgingGearStaticData, PlayfabCommonStaticData, forgingId, currencyId, cost, forgingUnlockCondition,
           requiredNumOfGear, mustSameType)
};

class InventoryStaticData : public PlayfabCommonStaticData {
 public:
  std::string itemId;
  // Text here, whereas the bundle, store, forging and refresh records use the ItemType
  // enumeration, so the two cannot be compared directly.
  std::string itemType;
  PlayfabConstants::Rarity rarity = PlayfabConstants::Rarity::C;
  bool consume = false;

  std::string _UID() const override { return itemId; }
  DESCRIBE(InventoryStaticData, PlayfabCommonStaticData, itemId, itemType, rarity, consume)
};

// An item or currency that refills over time.
class RefreshItemStaticData : public PlayfabCommonStaticData {
  using PC = PlayfabConstants;

 public:
  std::string itemId;
  PC::ItemType itemType = PC::ItemType::Currency;
  int32_t initialValue = 0;
  PC::IntervalType intervalType = PC::IntervalType::Minute;
  int32_t refreshInterval = 0;
  // refreshTo and add are separate optionals: a record can set either, both or neither, and code
  // that reads them must handle each case.
  std::optional<int32_t> refreshTo;
  std::optional<int32_t> add;
  std::optional<int32_t> maxValue;
  std::optional<int64_t> expireDate;
  std::optional<int32_t> startAtTime;

  std::string _UID() const override { return itemId; }
  DESCRIBE(RefreshItemStaticData, PlayfabCommonStaticData, itemId, itemType, initialValue, intervalType,
           refreshInterval, refreshTo, add, maxValue, expireDate, startAtTime)
};

}  // namespace Ulmar::Korvex::StaticData
