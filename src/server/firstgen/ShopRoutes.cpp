// The first-generation shops, from the current store tables: the daily goods (S00001), the general goods
// (S00027) and the bundles (S00003). A shop's products are its store items: priced in coins or crystals (the
// first generation's two currencies) or sold through the platform's store, limited as the table limits them,
// and paying the item (a bundle: its contents). A shop that refreshes itself keeps one purchase record per
// period (its `recordID`); the next period starts a new record with no purchases and no paid refreshes.
#include <cctype>
#include <filesystem>

#include "platform/services/Purchases.h"
#include "server/ClientJson.h"
#include "server/firstgen/LegacyRoutes.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server::FirstGeneration {

namespace {

using PC = PlayfabConstants;
using StaticStore = StaticData::StoreStaticData;

// The first generation's currency kinds (`legacy::CurrencyType` of the client).
enum Currency : int { kIAP = 0, kCrystal = 1, kCoin = 2, kUpgradeItem = 3, kMaterial = 4 };

struct ShopEntry {
  const char* storeId;
  const char* name;
  bool bundleShop;
};
constexpr ShopEntry kShops[] = {
    {"S00001", "Legacy/Shop_Daily", false},
    {"S00027", "Legacy/Shop_General", false},
    {"S00003", "Legacy/Shop_Bundles", true},
};
constexpr int64_t kDaySeconds = 86400;
constexpr int kMaximumCount = 1000000;

const ShopEntry* EntryOf(const std::string& shopId) {
  for (const ShopEntry& entry : kShops) {
    if (shopId == entry.storeId) return &entry;
  }
  return nullptr;
}

int NumberAfterLetters(const std::string& id) {
  size_t start = 0;
  while (start < id.size() && !std::isdigit(static_cast<unsigned char>(id[start]))) ++start;
  if (start == id.size() || id.size() - start > 9) return 0;
  for (size_t i = start; i < id.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(id[i]))) return 0;
  }
  return std::stoi(id.substr(start));
}

// What one purchase pays: a bundle's contents, else the item itself.
Json Rewards(const StaticData::PlayfabStaticDataPool& pool, const StaticStore::Item& item) {
  Json lines = Json::array();
  if (item.itemType == PC::ItemType::Bundle) {
    const auto* bundle = pool.StaticBundleItems().Find(item.itemId);
    if (bundle && *bundle) {
      for (const auto& content : (*bundle)->item)
        lines.push_back(RewardLine(pool, content.itemId, content.itemType, content.amount * item.amount));
    }
    return lines;
  }
  lines.push_back(RewardLine(pool, item.itemId, item.itemType, item.amount));
  return lines;
}

// The first-generation price of a store item: its first currency as a currency kind and id, or none (an
// in-app product, or a free one).
struct Price {
  int currency = kIAP;
  int currencyId = 0;
  int amount = 0;
};
std::optional<Price> PriceOf(const StaticData::PlayfabStaticDataPool& pool, const StaticStore::Item& item) {
  if (!item.packageId.empty() || item.currencyId.empty() || item.cost <= 0) return std::nullopt;
  const std::string& id = item.currencyId.front();
  if (id == PC::CurrencyId_CoinGold) return Price{kCoin, 0, item.cost};
  if (id == PC::CurrencyId_PaidCrystal || id == PC::CurrencyId_FreeCrystal || id == PC::CurrencyId_CombinedCrystal)
    return Price{kCrystal, 0, item.cost};
  const PC::ItemType kind = FirstGenerationKind(pool, id, PC::ItemType::Item);
  if (kind == PC::ItemType::UpgradeItem) return Price{kUpgradeItem, NumberAfterLetters(id), item.cost};
  if (kind == PC::ItemType::Material) return Price{kMaterial, NumberAfterLetters(id), item.cost};
  return std::nullopt;
}

const StaticStore& StoreOf(RouteCall& call, const std::string& shopId) {
  if (!EntryOf(shopId)) throw RouteRefusal("Error_ShopNotFound");
  const auto* store = call.pool.StaticStores().Find(shopId);
  if (!store || !*store) throw RouteRefusal("Error_ShopNotFound");
  return **store;
}

bool Open(const StaticStore& store, int64_t now) {
  if (store.startTime && *store.startTime > now) return false;
  if (store.endTime && *store.endTime <= now) return false;
  if (store.expireDate && *store.expireDate <= now) return false;
  return true;
}

int64_t PeriodOf(const StaticStore& store, int64_t now) {
  if (!store.willAutoRefresh || store.shopAutoRefreshType == PC::ShopAutoRefreshType::None) return 0;
  const int hour = store.autoRefreshWhen.empty() ? 0 : store.autoRefreshWhen.front();
  const int day = store.shopAutoRefreshType == PC::ShopAutoRefreshType::Weekly
                      ? store.autoRefreshStartOfWeek.value_or(1)
                      : store.autoRefreshDaysInMonth.value_or(1);
  return PeriodStart(store.shopAutoRefreshType, hour, day, now);
}

// The start of the period after the one that holds `now`; 0 for a shop that does not refresh itself.
int64_t NextPeriod(const StaticStore& store, int64_t now) {
  const int64_t start = PeriodOf(store, now);
  if (start == 0) return 0;
  for (int days = 1; days <= 32; ++days) {
    const int64_t later = PeriodOf(store, start + days * kDaySeconds);
    if (later > start) return later;
  }
  return 0;
}

// The player's record of the shop for the current period, made empty when the period is new.
Json& RecordOf(RouteCall& call, const StaticStore& store) {
  Json& shops = call.state["shops"];
  if (!shops.is_object()) shops = Json::object();
  const std::string recordId = store.storeId + "@" + std::to_string(PeriodOf(store, call.now));
  Json& record = shops[store.storeId];
  if (!record.is_object() || record.value("recordID", std::string()) != recordId)
    record = {{"recordID", recordId}, {"refreshCount", 0}, {"record", Json::object()}};
  return record;
}

int RefreshLimit(const StaticStore& store) {
  if (!store.canManualRefresh) return 0;
  const int listed = static_cast<int>(store.costForManualRefresh.size());
  return store.manualRefreshLimit ? std::min(*store.manualRefreshLimit, listed) : listed;
}

// The first generation prices a refresh as a base and a step per refresh made: the table's first two costs.
std::pair<int, int> RefreshPrices(const StaticStore& store) {
  const auto& costs = store.costForManualRefresh;
  const int base = costs.empty() ? 0 : costs[0];
  const int step = costs.size() < 2 ? 0 : costs[1] - costs[0];
  return {base, step};
}

Json ProductOf(RouteCall& call, const StaticStore& store, const StaticStore::Item& item) {
  Json product = {{"productID", item.storeItemId},
                  {"packageID", item.packageId},
                  {"bannerID", item.itemType == PC::ItemType::Bundle ? item.itemId : std::string()},
                  {"amount", item.purchaseLimit.value_or(0)},
                  {"start", store.startTime.value_or(0)},
                  {"expire", item.expireDate.value_or(store.endTime.value_or(0))},
                  {"refreshTime", NextPeriod(store, call.now)},
                  {"reward", Rewards(call.pool, item)}};
  Json prices = Json::array();
  if (auto price = PriceOf(call.pool, item))
    prices.push_back({{"currency", price->currency}, {"id", price->currencyId}, {"price", price->amount}});
  product["price"] = std::move(prices);
  return product;
}

Json ShopOf(RouteCall& call, const ShopEntry& entry, const StaticStore& store) {
  const Json& record = RecordOf(call, store);
  const auto [base, step] = RefreshPrices(store);
  Json products = Json::array();
  for (const auto& item : store.item) products.push_back(ProductOf(call, store, item));
  return {{"shopID", store.storeId},
          {"name", entry.name},
          {"recordID", record["recordID"]},
          {"bundleShop", entry.bundleShop ? 1 : 0},
          {"start", store.startTime.value_or(0)},
          {"expire", store.endTime.value_or(0)},
          {"nextRefreshTime", NextPeriod(store, call.now)},
          {"payRefreshLimit", RefreshLimit(store)},
          {"refreshPriceBase", base},
          {"refreshPricePerCount", step},
          {"refreshCurrency", kCrystal},
          {"refreshCurrencyID", 0},
          {"product", std::move(products)},
          {"record", record}};
}

// The shops asked for (all of them for an empty list), each with the player's record of this period.
RouteAnswer GetShopData(RouteCall& call) {
  std::vector<std::string> ids = call.Texts("shopIDs");
  if (ids.empty()) {
    for (const ShopEntry& entry : kShops) ids.emplace_back(entry.storeId);
  }
  Json shops = Json::array();
  for (const std::string& id : ids) {
    const ShopEntry* entry = EntryOf(id);
    const auto* store = call.pool.StaticStores().Find(id);
    if (!entry || !store || !*store || !Open(**store, call.now)) continue;
    shops.push_back(ShopOf(call, *entry, **store));
  }
  return {200, {{"shopDatas", std::move(shops)}}};
}

// The wallet and items after a purchase, as the client's profile holds them.
void AddBalances(const Json& state, Json& answer) {
  answer["playerCrystal"] = state.value("crystal", 0);
  answer["playerCoin"] = state.value("coin", 0);
  answer["items"] = state.value("items", Json::object());
}

void Spend(Json& state, int currency, int currencyId, int amount) {
  if (amount <= 0) return;
  const char* wallet = currency == kCrystal ? "crystal" : currency == kCoin ? "coin" : nullptr;
  if (wallet) {
    const int held = state.value(wallet, 0);
    if (held < amount) throw RouteRefusal("Error_CurrencyNotEnough");
    state[wallet] = held - amount;
    return;
  }
  if (currency != kUpgradeItem && currency != kMaterial) throw RouteRefusal("Error_InvalidParameter");
  Json& items = state["items"];
  if (!items.is_object()) items = Json::object();
  const std::string key = std::to_string(currency) + ":" + std::to_string(currencyId);
  const int held = items.value(key, 0);
  if (held < amount) throw RouteRefusal("Error_CurrencyNotEnough");
  items[key] = held - amount;
}

struct Sale {
  const StaticStore& store;
  const StaticStore::Item& item;
  Json& record;
};

// The product of the shop's current record, on sale and not bought up to its limit.
Sale SaleOf(RouteCall& call) {
  const std::string shopId = call.Text("shopID");
  const std::string recordId = call.Text("recordID");
  const std::string productId = call.Text("productID");
  const StaticStore& store = StoreOf(call, shopId);
  if (!Open(store, call.now)) throw RouteRefusal("Error_ShopNotFound");
  Json& record = RecordOf(call, store);
  // A page opened in an earlier period buys from a record that is over.
  if (record["recordID"] != recordId) throw RouteRefusal("Error_ShopRecordExpired");
  const StaticStore::Item* item = nullptr;
  for (const auto& listed : store.item) {
    if (listed.storeItemId == productId) item = &listed;
  }
  if (!item) throw RouteRefusal("Error_ProductNotFound");
  if (item->expireDate && *item->expireDate <= call.now) throw RouteRefusal("Error_ProductExpired");
  const int bought = record["record"].contains(productId) ? record["record"][productId].value("count", 0) : 0;
  if (item->purchaseLimit && *item->purchaseLimit > 0 && bought >= *item->purchaseLimit)
    throw RouteRefusal("Error_PurchaseLimit");
  return {store, *item, record};
}

Json Deliver(RouteCall& call, Sale& sale) {
  Json rewards = Rewards(call.pool, sale.item);
  for (const Json& line : rewards) Grant(call.state, line);
  Json& count = sale.record["record"][sale.item.storeItemId];
  const int bought = count.is_object() ? count.value("count", 0) : 0;
  count = {{"count", std::min(bought + 1, kMaximumCount)}};
  Json answer = {{"shopID", sale.store.storeId},
                 {"productID", sale.item.storeItemId},
                 {"rewards", std::move(rewards)},
                 {"record", sale.record}};
  AddBalances(call.state, answer);
  return answer;
}

// A purchase with coins, crystals or items: the price must be the one in force in that currency.
RouteAnswer ShopPurchaseProduct(RouteCall& call) {
  const int currency = call.Int("currencyType");
  const int currencyId = call.Int("currencyID");
  Sale sale = SaleOf(call);
  if (!sale.item.packageId.empty()) throw RouteRefusal("Error_InvalidIAP");
  const std::optional<Price> price = PriceOf(call.pool, sale.item);
  if (price) {
    if (price->currency != currency || price->currencyId != currencyId) throw RouteRefusal("Error_InvalidCurrency");
    Spend(call.state, price->currency, price->currencyId, price->amount);
  }
  return {200, Deliver(call, sale)};
}

// A purchase made in the platform's store: the receipt's purchase token must be one that store issued for
// the product's package, and it pays once.
RouteAnswer ShopIAPPurchaseProduct(RouteCall& call) {
  const std::string productIdentifier = call.Text("productIdentifier");
  const std::string transactionIdentifier = call.Text("transactionIdentifier");
  const std::string receipt = call.Text("transactionReceipt");
  Sale sale = SaleOf(call);
  if (sale.item.packageId.empty() || sale.item.packageId != productIdentifier) throw RouteRefusal("Error_InvalidIAP");
  const Json outer = ParseClientJson(receipt);
  std::string token;
  if (outer.is_object() && outer.value("Payload", Json()).is_string()) {
    const Json payload = ParseClientJson(outer["Payload"].get<std::string>());
    if (payload.is_object() && payload.value("json", Json()).is_string()) {
      const Json data = ParseClientJson(payload["json"].get<std::string>());
      if (data.is_object() && data.value("purchaseToken", Json()).is_string())
        token = data["purchaseToken"].get<std::string>();
    }
  }
  if (token.empty() || transactionIdentifier.empty() || !call.home ||
      !engine::LocalPurchaseService::VerifyPurchaseToken(*call.home, token, sale.item.packageId)) {
    throw RouteRefusal("Error_InvalidIAP");
  }
  if (!call.useTokenOnce || !call.useTokenOnce(token)) throw RouteRefusal("Error_PurchaseAlreadyGranted");
  return {200, Deliver(call, sale)};
}

// A paid refresh of a shop's purchases: priced by the refreshes made this period, up to the shop's limit.
RouteAnswer ShopRefresh(RouteCall& call) {
  const std::string shopId = call.Text("shopID");
  const StaticStore& store = StoreOf(call, shopId);
  if (!Open(store, call.now)) throw RouteRefusal("Error_ShopNotFound");
  Json& record = RecordOf(call, store);
  const int made = record.value("refreshCount", 0);
  if (made >= RefreshLimit(store)) throw RouteRefusal("Error_RefreshLimit");
  const auto [base, step] = RefreshPrices(store);
  Spend(call.state, kCrystal, 0, base + step * made);
  record["refreshCount"] = made + 1;
  record["record"] = Json::object();
  const auto* entry = EntryOf(shopId);
  Json answer = {{"shopData", ShopOf(call, *entry, store)}};
  AddBalances(call.state, answer);
  return {200, std::move(answer)};
}

LEGACY_ROUTE("GetShopData", GetShopData)
LEGACY_ROUTE("ShopPurchaseProduct", ShopPurchaseProduct)
LEGACY_ROUTE("ShopIAPPurchaseProduct", ShopIAPPurchaseProduct)
LEGACY_ROUTE("ShopRefresh", ShopRefresh)

}  // namespace

}  // namespace Ulmar::Korvex::Server::FirstGeneration
