// The first generation's shops and products, with their prices, discounts and purchase records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "legacy/model/LegacyJson.h"
#include "platform/reflect/OrderedMap.h"
#include "rules/presentation/SharedAssets.h"

namespace legacy {

class PlayerProfile;
class ShopData;

// The currency kind of a first-generation price.
enum class CurrencyType : int32_t { IAP = 0, Crystal = 1, Coin = 2, UpgradeItem = 3, Material = 4 };
DESCRIBE_ENUM(CurrencyType, IAP, Crystal, Coin, UpgradeItem, Material)

// Currency type to (currency id to price), in the order the reply gives them.
using PriceTable = engine::OrderedMap<CurrencyType, engine::OrderedMap<int, int>>;

class ProductData {
 public:
  struct ProductDiscount {
    PriceTable priceDict;
    int64_t startTime = 0;
    int64_t expireTime = 0;

    bool OnDicount() const;
    bool IsPreview() const;
    bool IsExpired() const;
  };

  // One element of a shop's "product" array; `shop` may be null.
  ProductData(ShopData* shop, const legacy::JsonNode& json);

  // The refresh time when it comes before the expiry.
  int64_t expireTime() const;
  // The prices of the first running discount, else the product's own.
  const PriceTable& GetPriceDict() const;
  int GetPurchaseCount() const;
  // Whether the profile holds the first price of the table in force; a free product needs a package id.
  bool CurrencyEnough(const PlayerProfile* profile) const;
  bool IsSoldOut() const;
  bool IsOnSale() const;
  bool CanPurchase() const { return IsOnSale() && !IsSoldOut(); }
  bool IsFree() const { return GetPriceDict().empty(); }
  bool IsPreview() const;
  bool IsExpired() const;

  ShopData* shop = nullptr;
  std::string id;
  std::string name;
  std::string packageID;
  std::string bannerID;
  // Below 1: unlimited.
  int purchaseAmount = 0;
  std::vector<RewardData> rewards;
  PriceTable priceDict;
  std::vector<ProductDiscount> discounts;
  int64_t startTime = 0;
  int64_t _expireTime = 0;
  int64_t refreshTime = 0;
};

class ShopData {
 public:
  struct RecordData {
    // How many times the player bought the product.
    int count = 0;
  };

  explicit ShopData(const legacy::JsonNode& json);
  void Setup(const legacy::JsonNode& json);

  const RecordData* GetRecord(const std::string& productID) const;
  void UpdateRecord(const std::string& productID, const legacy::JsonNode& json);
  bool IsPreview() const;
  bool IsOpen() const;
  bool IsExpired() const;
  bool HadRefresh() const { return refreshMax > 0; }
  bool CanRefresh() const { return refreshCount < refreshMax; }
  int GetRefreshPrice() const { return refreshPriceBase + refreshPricePerCount * refreshCount; }

  std::string id;
  std::string name;
  std::string recordID;
  std::vector<std::unique_ptr<ProductData>> products;
  engine::OrderedMap<std::string, RecordData> recordDict;
  bool bundleShop = false;
  int64_t startTime = 0;
  int64_t expireTime = 0;
  int64_t nextRefreshTime = 0;
  int refreshCount = 0;
  int refreshMax = 0;
  int refreshPriceBase = 0;
  int refreshPricePerCount = 0;
  CurrencyType refreshCurrency = CurrencyType::IAP;
  int refreshCurrencyID = 0;
};

}  // namespace legacy
