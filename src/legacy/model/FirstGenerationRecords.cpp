/*
 * Turns parsed JSON nodes into shop, product, item, card, chapter and stage records, and answers
 * questions about them such as price, sale window, stock and unlock state. Nodes are read key by
 * key, so a missing key becomes zero or an empty text. A shop builds its products with a pointer
 * back to itself, and each product asks that shop how often it was bought. Time questions pass
 * through three small helpers over a start and an expiry. Cards in play look up their base card in
 * GameDataManager by id, so the base card must be registered before their Setup runs.
 */
#include <algorithm>
#include <stdexcept>

#include "battle/engine/director/BattleManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "core/character/CharacterData.h"
#include "core/static_data/DungeonStaticData.h"
#include "legacy/model/CardData.h"
#include "legacy/model/ChapterData.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/model/ItemData.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "legacy/model/ShopData.h"
#include "platform/localization/Localization.h"
#include "rules/general/Common.h"
#include "screens/character/CP_SkillPage.h"

namespace legacy {

namespace {

using legacy::Has;
using legacy::Int;
using legacy::Long;
using legacy::Member;
using legacy::Text;
using PC = Ulmar::Korvex::PlayfabConstants;

// A time is ahead while whole seconds are left until it.
bool Ahead(int64_t time) {
  return Common::GetRemainTimestamp(time) > 0;
}
// The window includes its start and excludes its end: with start 100 and expire 200 it is open
// from 100 through 199. An expire below 1 means there is no end.
bool OnNow(int64_t start, int64_t expire) {
  return !Ahead(start) && (expire < 1 || Ahead(expire));
}
// An expire below 1 never passes, matching OnNow, so the two are never true together for the same
// expire. Before the start of a window that ends later, both are false.
bool Passed(int64_t expire) {
  return expire >= 1 && !Ahead(expire);
}

std::string Translate(const std::string& term) {
  return engine::Localization::Main().Translate(term);
}

// Each element {"currency": type, "id": currency id, "price": amount} of a "price" array. A currency priced
// twice makes the record malformed, named by `owner`.
PriceTable ReadPrices(const engine::Json& node, const std::string& owner) {
  PriceTable prices;
  const engine::Json& list = Member(node, "price");
  // A missing or non-array list yields an empty table, which CurrencyEnough treats as a product
  // without a price.
  if (!list.is_array()) return prices;
  for (const auto& element : list) {
    const int currencyId = Int(element, "id");
    const int currency = Int(element, "currency");
    // The outer index creates the currency type's inner table on first sight, and try_emplace
    // refuses an id already in it. Type 1 with id 0 listed twice therefore throws, while id 0
    // under types 1 and 2 is accepted.
    if (!prices[static_cast<CurrencyType>(currency)].try_emplace(currencyId, Int(element, "price")).second) {
      throw std::invalid_argument("product " + owner + " prices currency " + std::to_string(currency) + "/" +
                                  std::to_string(currencyId) + " twice");
    }
  }
  return prices;
}

// Calls `read` once per element in order, so the result keeps the array's positions. A missing or
// non-array member gives an empty vector, and an exception from `read` abandons the whole list.
template <class T, class Read>
std::vector<T> ReadArray(const engine::Json& node, const char* key, Read read) {
  std::vector<T> values;
  const engine::Json& list = Member(node, key);
  if (list.is_array()) {
    for (const auto& element : list) values.push_back(read(element));
  }
  return values;
}

}  // namespace

// ---- Shops and products ---------------------------------------------------------------------------------

bool ProductData::ProductDiscount::OnDicount() const {
  return OnNow(startTime, expireTime);
}
bool ProductData::ProductDiscount::IsPreview() const {
  return Ahead(startTime);
}
bool ProductData::ProductDiscount::IsExpired() const {
  return Passed(expireTime);
}

// Keeps a plain, non-owning pointer to the shop, so the shop must outlive the product and stay at
// the same address. Null is accepted and changes what GetPurchaseCount answers.
ProductData::ProductData(ShopData* owner, const legacy::JsonNode& node) : shop(owner) {
  const engine::Json& json = node.value;
  // The id comes first because the name and the error texts of ReadPrices are built from it: id
  // "7" looks up "Bundle/Bundle_7".
  id = Text(json, "productID");
  name = Translate("Bundle/Bundle_" + id);
  packageID = Text(json, "packageID");
  bannerID = Text(json, "bannerID");
  purchaseAmount = Int(json, "amount");
  if (Has(json, "price")) priceDict = ReadPrices(json, id);
  if (Has(json, "discount")) {
    // The suffix in the owner text lets an error tell a currency repeated in a discount from one
    // repeated in the product's own prices.
    discounts = ReadArray<ProductDiscount>(json, "discount", [this](const engine::Json& element) {
      return ProductDiscount{ReadPrices(element, id + " (discount)"), Long(element, "start"), Long(element, "expire")};
    });
  }
  // What one purchase pays, each line by its field names.
  rewards = ReadArray<RewardData>(json, "reward", [](const engine::Json& element) {
    RewardData reward;
    reward.itemID = Int(element, "itemID");
    reward.itemType = static_cast<PC::ItemType>(Int(element, "itemType"));
    reward.quantity = Int(element, "quantity");
    reward.quantityText = Text(element, "quantityText");
    reward.info = Text(element, "info");
    return reward;
  });
  startTime = Long(json, "start");
  _expireTime = Long(json, "expire");
  refreshTime = Long(json, "refreshTime");
}

// The end that the sale questions use: a positive refresh time cuts the stored expiry short when
// it comes earlier. Refresh 500 with expiry 800 gives 500, and refresh 900 with expiry 800 gives
// 800. An expiry of 0 stays 0, which the window helpers read as no end.
int64_t ProductData::expireTime() const {
  return refreshTime > 0 && refreshTime < _expireTime ? refreshTime : _expireTime;
}

// The first running discount in reply order wins, and its table replaces the normal prices as a
// whole instead of being merged with them. The clock is consulted on each call, so two calls can
// differ when a discount starts or ends between them. The reference points into this product and
// must not outlive it.
const PriceTable& ProductData::GetPriceDict() const {
  for (const ProductDiscount& discount : discounts) {
    if (discount.OnDicount()) return discount.priceDict;
  }
  return priceDict;
}

// A product without a shop reports its full limit as bought, so one with a limit counts as sold
// out. Inside a shop, a product without a record counts as never bought.
int ProductData::GetPurchaseCount() const {
  if (!shop) return purchaseAmount;
  const ShopData::RecordData* record = shop->GetRecord(id);
  return record ? record->count : 0;
}

// Compares the first price entry of the current table with what the profile holds. An empty table
// needs no profile: the answer is then whether the product has a package id. A balance equal to
// the price is enough, so 30 coins pay a price of 30.
bool ProductData::CurrencyEnough(const PlayerProfile* profile) const {
  const PriceTable& prices = GetPriceDict();
  if (prices.empty()) return !packageID.empty();
  const auto& [type, byCurrency] = *prices.begin();
  if (byCurrency.empty() || !profile) return false;
  const auto& [currencyId, price] = *byCurrency.begin();
  // Items are counted by currency id, whereas coin and crystal are single balances for which the
  // id plays no part. A currency type without a case here answers false.
  switch (type) {
    case CurrencyType::UpgradeItem:
    case CurrencyType::Material:
      return profile->GetItemQuantity(currencyId) >= price;
    case CurrencyType::Coin:
      return profile->playerCoin() >= price;
    case CurrencyType::Crystal:
      return profile->playerCrystal() >= price;
    default:
      return false;
  }
}

// A purchaseAmount of 0 means no limit, which is why it is tested first. With a limit of 3, two
// purchases leave the product available and the third sells it out.
bool ProductData::IsSoldOut() const {
  return purchaseAmount >= 1 && GetPurchaseCount() >= purchaseAmount;
}
// Goes through expireTime() and not the stored field, so a refresh due earlier also ends the sale.
bool ProductData::IsOnSale() const {
  return OnNow(startTime, expireTime());
}
bool ProductData::IsPreview() const {
  return Ahead(startTime);
}
bool ProductData::IsExpired() const {
  return Passed(expireTime());
}

ShopData::ShopData(const legacy::JsonNode& json) {
  Setup(json);
}

// Can run again on the same shop: products and records are rebuilt from scratch, which destroys
// the earlier ProductData objects and invalidates pointers to them. The new products hold `this`,
// so the shop must not be moved or copied elsewhere while they are in use.
void ShopData::Setup(const legacy::JsonNode& node) {
  const engine::Json& json = node.value;
  id = Text(json, "shopID");
  name = Text(json, "name");
  recordID = Text(json, "recordID");
  products.clear();
  if (const engine::Json& list = Member(json, "product"); list.is_array()) {
    for (const auto& element : list) products.push_back(std::make_unique<ProductData>(this, legacy::JsonNode{element}));
  }
  recordDict.clear();
  // The outer "record" holds the shop-wide refreshCount and an inner "record" that maps product
  // ids to counts. From {"refreshCount": 2, "record": {"p1": {"count": 3}}} come a refresh count
  // of 2 and 3 purchases of p1.
  const engine::Json& record = Member(json, "record");
  if (const engine::Json& records = Member(record, "record"); records.is_object()) {
    for (const auto& [productId, value] : records.items()) {
      if (!recordDict.try_emplace(productId, RecordData{Int(value, "count")}).second) {
        throw std::invalid_argument("shop " + id + " records product " + productId + " twice");
      }
    }
  }
  bundleShop = Int(json, "bundleShop") == 1;
  startTime = Long(json, "start");
  expireTime = Long(json, "expire");
  nextRefreshTime = Long(json, "nextRefreshTime");
  refreshCount = Int(record, "refreshCount");
  refreshMax = Int(json, "payRefreshLimit");
  refreshPriceBase = Int(json, "refreshPriceBase");
  refreshPricePerCount = Int(json, "refreshPricePerCount");
  refreshCurrency = static_cast<CurrencyType>(Int(json, "refreshCurrency"));
  refreshCurrencyID = Int(json, "refreshCurrencyID");
}

// Null means no purchase is recorded. The pointer leads into recordDict, so don't keep it across
// Setup or UpdateRecord.
const ShopData::RecordData* ShopData::GetRecord(const std::string& productID) const {
  return recordDict.Find(productID);
}

// Replaces the entry instead of adding to it, so "count" has to be the new total. A missing
// "count" stores 0.
void ShopData::UpdateRecord(const std::string& productID, const legacy::JsonNode& json) {
  recordDict.insert_or_assign(productID, RecordData{Int(json.value, "count")});
}

bool ShopData::IsPreview() const {
  return Ahead(startTime);
}
bool ShopData::IsOpen() const {
  return OnNow(startTime, expireTime);
}
bool ShopData::IsExpired() const {
  return Passed(expireTime);
}

// ---- Items and the configuration ------------------------------------------------------------------------

ItemData::ItemData(const legacy::JsonNode& node) {
  const engine::Json& json = node.value;
  id_ = Int(json, "id");
  type_ = static_cast<PC::ItemType>(Int(json, "type"));
  // The test is for the key's presence, so an "icon" that is null or "" gives an empty name; the
  // id stands in only when the key is absent.
  iconName_ = Has(json, "icon") ? Text(json, "icon") : std::to_string(id_);
  rarity_ = Int(json, "rarity");
  exp_ = Int(json, "exp");
  coinCost_ = Int(json, "coinCost");
  dispatchGreatSuccess_ = legacy::Float(json, "dispatchGreatSuccess");
  dispatchTime_ = legacy::Float(json, "dispatchTime");
}

// Keeps the stage ids unique and in the order they were first added; the search is linear over the
// list.
void ItemData::AddObtainableStageId(const std::string& stageId) {
  if (std::find(obtainableStageIds_.begin(), obtainableStageIds_.end(), stageId) == obtainableStageIds_.end()) {
    obtainableStageIds_.push_back(stageId);
  }
}

CharacterMultiiper::CharacterMultiiper(const legacy::JsonNode& json)
    : atkMulti(legacy::Float(json.value, "atkMulti")),
      hpMulti(legacy::Float(json.value, "hpMulti")),
      atklevelMulti(legacy::Float(json.value, "atklevelMulti")),
      hplevelMulti(legacy::Float(json.value, "hplevelMulti")) {}

GameConfigData& GameConfigData::instance() {
  static GameConfigData config;
  return config;
}

// Fills only the colour table; the multiplier pointers stay null and the multiplier maps empty
// until other code sets them. Components are red, green, blue and alpha from 0 to 1, so a byte
// value is divided by 255: 138 becomes 0.5411765.
GameConfigData::GameConfigData() {
  colorDict.insert_or_assign(PC::ForceColor::None, engine::Color{1, 1, 1, 1});
  colorDict.insert_or_assign(PC::ForceColor::Red, engine::Color{1, 0, 0, 1});
  colorDict.insert_or_assign(PC::ForceColor::Blue, engine::Color{0, 0.5411765f, 1, 1});
  colorDict.insert_or_assign(PC::ForceColor::Green, engine::Color{0.5882353f, 1, 0, 1});
  colorDict.insert_or_assign(PC::ForceColor::Yellow, engine::Color{1, 0.89411765f, 0, 1});
  colorDict.insert_or_assign(PC::ForceColor::Purple, engine::Color{0.75686276f, 0.45882353f, 1, 1});
}

// ---- Cards ---------------------------------------------------------------------------------------------------

void BaseCardData::Setup(const legacy::JsonNode& node) {
  const engine::Json& json = node.value;
  id = Int(json, "id");
  lvMax = Int(json, "lvMax");
  forceColor = static_cast<ForceColor>(Int(json, "color"));
  isExhaust = Int(json, "exhaust") == 1;
  const engine::Json& skills = Member(json, "skill");
  // The levels are kept as JSON text, which GameCardData::Setup parses again. The null test
  // matters because dumping a null node would give the text "null" instead of an empty string.
  skillsJson = skills.is_null() ? std::string() : skills.dump();
  const engine::Json& upgrades = Member(json, "skillUpgrade");
  skillUpgradeJson = upgrades.is_null() ? std::string() : upgrades.dump();
  hazardLevel = 1;
  // Cleared first so that a second Setup does not mix old and new entries. The keyword and icon
  // lists below differ: when their key is absent they stay as they were.
  colorPattern.clear();
  if (const engine::Json& pattern = Member(json, "colorPattern"); pattern.is_object()) {
    for (const auto& [key, value] : pattern.items()) {
      // Keys are ForceColor numbers written as text: "2": 3 stores 3 under colour 2. std::stoi
      // throws on a key that does not start with a number.
      colorPattern.insert_or_assign(static_cast<ForceColor>(std::stoi(key)), static_cast<int>(legacy::Number(value)));
    }
  }
  if (Has(json, "keyword")) {
    skillKeywords = ReadArray<Keyword>(json, "keyword",
                                       [](const engine::Json& e) { return static_cast<Keyword>(legacy::Number(e)); });
  }
  if (Has(json, "icon")) iconKeys = ReadArray<std::string>(json, "icon", [](const engine::Json& e) { return Text(e); });
  soulCardCharID = Int(json, "soulCardCharID");
  cd = Int(json, "cd");
  // The outer skill array has one element per level, so its length is the highest skill level;
  // anything but an array gives 0.
  skillLvMax = skills.is_array() ? static_cast<int>(skills.size()) : 0;
}

// Sets up a card without JSON. A negative cardId keeps the present id, and the fields not assigned
// here are left alone.
void BaseCardData::Setup(ForceColor color, int maxLevel, int cardId, bool exhaust) {
  lvMax = maxLevel;
  forceColor = color;
  isExhaust = exhaust;
  if (cardId >= 0) id = cardId;
}

// A skill id takes precedence over the card id in choosing the text, and the level does not affect
// the name. Card 12 without a skill id uses "Card/12_Name".
std::string BaseCardData::Name(int level) const {
  static_cast<void>(level);
  if (!skillId.empty()) return Translate("CharacterSKill/" + skillId + "_Name");
  return Translate("Card/" + std::to_string(id) + "_Name");
}

// Searches downwards for the nearest enhanced text. For card 12 at level 3 it tries
// "_Desc_Enhance3", then 2, then 1, and falls back to "Card/12_Desc". Levels below 1 go straight
// to the fallback.
std::string BaseCardData::Description(int level, int powerLv, const Data::CharacterData* charData) const {
  static_cast<void>(powerLv);
  static_cast<void>(charData);
  const std::string prefix = "Card/" + std::to_string(id);
  for (int n = level; n >= 1; --n) {
    if (auto text = engine::Localization::Main().Find(prefix + "_Desc_Enhance" + std::to_string(n))) return *text;
  }
  return Translate(prefix + "_Desc");
}

std::string BaseCardData::GetLvDescription(int lv) const {
  if (!skillId.empty()) {
    // Levels count from 1 and the vector from 0, so level 2 reads index 1. Testing lv >= 1 first
    // keeps level 0 from indexing before the start; a level outside the list passes null to
    // FillSkillDescription.
    const std::vector<float>* values =
        lv >= 1 && static_cast<size_t>(lv) <= levelValues.size() ? &levelValues[static_cast<size_t>(lv) - 1] : nullptr;
    return FillSkillDescription(Translate("CharacterSKill/" + skillId + "_Desc"), "FFB266", values);
  }
  return Translate("CardLevel/" + std::to_string(id) + "_" + std::to_string(lv) + "_Desc");
}

GameCardData::GameCardData(int cardId, int unique, std::shared_ptr<Data::BattleTeamData> team,
                           std::shared_ptr<Data::CharacterData> character, std::string overrideSkillsJson) {
  Setup(cardId, unique, std::move(team), std::move(character), std::move(overrideSkillsJson));
}

// Looked up by id on each call and not cached, so it follows a change of id and is null when no
// base card has that id.
const BaseCardData* GameCardData::baseCardData() const {
  return GameDataManager::instance().GetBaseCardData(id);
}

void GameCardData::Setup(int cardId, int unique, std::shared_ptr<Data::BattleTeamData> team,
                         std::shared_ptr<Data::CharacterData> character, std::string overrideSkillsJson) {
  // The id has to be set before baseCardData() is called, because the lookup uses it. If that
  // lookup throws, the members assigned up to then keep their new values.
  id = cardId;
  teamData = std::move(team);
  charData = std::move(character);
  uniqueId = unique;
  powerLv = 0;
  const BaseCardData* base = baseCardData();
  if (!base) throw std::out_of_range("no base card " + std::to_string(cardId));
  isExhaust = base->isExhaust;
  cd = base->cd;
  // The cooldown starts full: a card with cd 2 becomes usable only after DecreaseRemainCD has
  // taken off 2.
  remainCD = cd;
  skillKeywords = base->skillKeywords;
  // An override is taken as it is, and the base card's levels are then neither parsed nor merged.
  if (!overrideSkillsJson.empty()) {
    skillsJson = std::move(overrideSkillsJson);
    return;
  }
  // The first level's entries, each later level merged into them entry by entry, member by member; the
  // base card's own text stays as it is.
  skillsJson.clear();
  if (base->skillsJson.empty()) return;
  const engine::Json levels = engine::Json::parse(base->skillsJson);
  if (!levels.is_array() || levels.empty()) return;
  engine::Json merged = levels[0];
  // Every level is merged, whatever powerLv is. [{"a": 1, "b": 2}] followed by [{"b": 5}, {"c":
  // 7}] gives [{"a": 1, "b": 5}, {"c": 7}]: "a" survives, "b" is overwritten and the extra entry
  // is appended.
  for (size_t level = 1; level < levels.size(); ++level) {
    const engine::Json& entries = levels[level];
    if (!entries.is_array()) continue;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i < merged.size() && merged[i].is_object() && entries[i].is_object()) {
        for (const auto& [key, value] : entries[i].items()) merged[i][key] = value;
      } else if (i < merged.size()) {
        merged[i] = entries[i];
      } else {
        merged.push_back(entries[i]);
      }
    }
  }
  skillsJson = merged.dump();
}

std::optional<std::string> GameCardData::Description() const {
  if (!charData) return std::string();
  return std::nullopt;
}

// Finds the unit by the address of its character data, not by an id, so a separate copy with equal
// contents does not match. Null means no battle is running, the card has no character, or no
// listed unit uses that data. The caller does not own the result.
CharacterUnitBase* GameCardData::GetCharacterUnit() const {
  const BattleManager* battle = BattleManager::instance();
  if (!battle || !charData) return nullptr;
  const Data::CharacterBaseData* model = charData.get();
  for (const engine::Ref<CharacterUnitBase>& unit : battle->GetAllCharacters(false)) {
    if (unit && unit->characterData().get() == model) return unit.Get();
  }
  return nullptr;
}

bool GameCardData::CanUse() const {
  return !ContainKeyword(Keyword::Unplayable) && remainCD == 0;
}

bool GameCardData::ContainKeyword(Keyword keyword) const {
  return std::find(skillKeywords.begin(), skillKeywords.end(), keyword) != skillKeywords.end();
}

// True only when the card has all the given keywords; an empty list is therefore true.
bool GameCardData::ContainKeyword(const std::vector<Keyword>& keywords) const {
  return std::all_of(keywords.begin(), keywords.end(), [this](Keyword k) { return ContainKeyword(k); });
}

void GameCardData::SetCardPowerLevel(int val) {
  powerLv = std::min(val, baseCardData()->lvMax);
}

// The cap is the larger of the base card's lvMax and maxLv, so maxLv can raise the limit but not
// lower it. With lvMax 5, level 4 plus 3 stops at 5, or reaches 7 when maxLv is 8. The early
// return keeps a level already above the cap, which std::min would otherwise pull down.
void GameCardData::Upgrade(int val, int maxLv) {
  const int cap = std::max(baseCardData()->lvMax, maxLv);
  if (powerLv >= cap) return;
  powerLv = std::min(powerLv + val, cap);
}

void GameCardData::Downgrade(int val) {
  powerLv = std::max(0, powerLv - val);
}
// Stops at 0 because CanUse tests for exactly 0: without the floor, a remaining 1 reduced by 2
// would become -1 and block the card.
void GameCardData::DecreaseRemainCD(int value) {
  remainCD = std::max(0, remainCD - value);
}

const BaseCardData* CommonCardData::baseCardData() const {
  return GameDataManager::instance().GetBaseCardData(id);
}

// Takes just the exhaust flag from the base card; unlike GameCardData::Setup it handles no
// character, cooldown or skill text. The id is again set before the lookup that depends on it, and
// an unknown id throws.
void CommonCardData::Setup(int cardId, int unique, std::shared_ptr<Data::BattleTeamData> team) {
  id = cardId;
  teamData = std::move(team);
  uniqueId = unique;
  powerLv = 0;
  const BaseCardData* base = baseCardData();
  if (!base) throw std::out_of_range("no base card " + std::to_string(cardId));
  isExhaust = base->isExhaust;
}

void CommonCardData::SetCardPowerLevel(int val) {
  powerLv = std::min(val, baseCardData()->lvMax);
}
// The cap is chosen as in GameCardData::Upgrade, but there is no early return, so a level above
// the cap comes down to it: level 7 plus 1 with a cap of 5 gives 5.
void CommonCardData::Upgrade(int val, int maxLv) {
  powerLv = std::min(powerLv + val, std::max(baseCardData()->lvMax, maxLv));
}
void CommonCardData::Downgrade(int val) {
  powerLv = std::max(0, powerLv - val);
}

// ---- Chapters, requirements and stages -------------------------------------------------------------------------

StageRecord::StageRecord(const legacy::JsonNode& node) {
  const engine::Json& json = node.value;
  winCount = Int(json, "win");
  playCount = Int(json, "count");
  if (Has(json, "achievement")) {
    achievements =
        ReadArray<int>(json, "achievement", [](const engine::Json& e) { return static_cast<int>(legacy::Number(e)); });
  }
}

// Picks the class by the "type" text with "Requirement" appended, so "Stage" makes a
// StageRequirement. An empty or unknown type gives null, which the caller has to test. A new kind
// of requirement needs its own line here.
std::unique_ptr<RequirementData> RequirementData::Create(const legacy::JsonNode& json) {
  const std::string type = Text(json.value, "type");
  if (type.empty()) return nullptr;
  std::unique_ptr<RequirementData> requirement;
  if (type + "Requirement" == "StageRequirement") requirement = std::make_unique<StageRequirement>();
  if (!requirement) return nullptr;
  requirement->Setup(json);
  return requirement;
}

void StageRequirement::Setup(const legacy::JsonNode& json) {
  id = Text(json.value, "id");
}

// GetStageRecord is a replaceable hook and may be unset, hence the test before the call. One win
// is enough; a stage without a record, or played but not won, does not count.
bool StageRequirement::Reach() const {
  const StageRecord* record = StageRecords::GetStageRecord ? StageRecords::GetStageRecord(id) : nullptr;
  return record && record->winCount > 0;
}

ChapterData::ChapterData(const legacy::JsonNode& node) {
  const engine::Json& json = node.value;
  id = Text(json, "id");
  sortOrder = Int(json, "sortOrder");
  bgName = Text(json, "bgName");
  if (const engine::Json& list = Member(json, "requirement"); list.is_array()) {
    for (const auto& element : list) {
      // Null results are left out here, so IsUnlock can call Reach on each stored requirement
      // without a test.
      if (auto requirement = RequirementData::Create(legacy::JsonNode{element})) {
        requirements.push_back(std::move(requirement));
      }
    }
  }
  if (Has(json, "rewardStageIDs")) {
    rewardStageIDs = ReadArray<std::string>(json, "rewardStageIDs", [](const engine::Json& e) { return Text(e); });
  }
  if (const engine::Json& reward = Member(json, "reward"); reward.is_object() || reward.is_array()) {
    // Iterating over a JSON object visits its values, so the rewards may come as an array or as an
    // object; the object's member names are dropped.
    for (const auto& member : reward) rewards.emplace_back(std::string(), legacy::JsonNode{member});
  }
  if (Has(json, "expire")) expire = Long(json, "expire");
  if (Has(json, "lastClearStage")) lastClearStage = Text(json, "lastClearStage");
}

// Every requirement has to be met; a chapter with none is unlocked.
bool ChapterData::IsUnlock() const {
  return std::all_of(requirements.begin(), requirements.end(), [](const auto& r) { return r->Reach(); });
}

// Counts over rewardStageIDs, so other cleared stages add nothing. While the IsStageCleared hook
// is unset the count is 0.
int ChapterData::GetClearedStageCount() const {
  if (!StageRecords::IsStageCleared) return 0;
  return static_cast<int>(std::count_if(rewardStageIDs.begin(), rewardStageIDs.end(),
                                        [](const std::string& stage) { return StageRecords::IsStageCleared(stage); }));
}

// Takes over the dungeon's id and chapter only; the times and requirements read by the methods
// below keep their initial values.
StageData::StageData(const Ulmar::Korvex::StaticData::DungeonStaticData& dungeonData)
    : id_(dungeonData.dungeonId), chapterID_(dungeonData.chapter) {}

bool StageData::IsPreview() const {
  return Ahead(startTime_);
}
bool StageData::IsOpen() const {
  return OnNow(startTime_, expireTime_);
}
bool StageData::IsExpired() const {
  return Passed(expireTime_);
}
bool StageData::IsUnlock() const {
  return std::all_of(requirements.begin(), requirements.end(), [](const auto& r) { return r->Reach(); });
}

}  // namespace legacy
