/*
 * Reads the dispatch-mission part of a player's profile from JSON, looks up the player's
 * characters and item counts, and implements the GameDataManager lookups. A
 * PlayerDispatchMissionData node builds its missions, and each mission builds its MissionData with
 * two reward lists. Lookups answer an absent key with null, 0 or an empty text instead of
 * throwing. GameDataManager is one shared object whose public tables must be filled before its
 * lookups can find anything.
 */
#include "legacy/model/PlayerProfile.h"

#include "legacy/model/GameDataManager.h"
#include "legacy/model/LegacyJsonNode.h"
#include "platform/localization/Localization.h"

namespace legacy {

namespace {

using legacy::Has;
using legacy::Int;
using legacy::Long;
using legacy::Member;
using PC = Ulmar::Korvex::PlayfabConstants;

// An element that cannot be read as a number becomes 0 instead of being skipped, so positions
// match the reply's array. A missing or non-array member gives an empty list.
std::vector<int> Numbers(const engine::Json& node, const char* key) {
  std::vector<int> numbers;
  if (const engine::Json& list = Member(node, key); list.is_array()) {
    for (const auto& element : list) numbers.push_back(static_cast<int>(legacy::Number(element)));
  }
  return numbers;
}

// Member name parsed as an integer key, member value as the value.
template <class Key, class Value>
engine::OrderedMap<Key, Value> NumberKeyed(const engine::Json& node, const char* key) {
  engine::OrderedMap<Key, Value> map;
  if (const engine::Json& object = Member(node, key); object.is_object()) {
    for (const auto& [name, value] : object.items()) {
      // A JSON number is read directly as Value, so 1.5 stays 1.5 in a float map. Passing it
      // through legacy::Number would cut it to 1, which is what happens to the text "1.5".
      const Value number = value.is_number() ? value.get<Value>() : static_cast<Value>(legacy::Number(value));
      // std::stoi throws on a member name that does not start with a number. Of two names giving
      // the same key, such as "1" and "01", the later one wins.
      map.insert_or_assign(static_cast<Key>(std::stoi(name)), number);
    }
  }
  return map;
}

}  // namespace

PlayerProfile::PlayerDispatchMissionData::Mission::MissionData::MissionData(const legacy::JsonNode& node)
    : id(Int(node.value, "id")),
      level(Int(node.value, "level")),
      type(static_cast<PC::DispatchMissionType>(Int(node.value, "type"))) {
  // One loop fills both lists: each pair joins a JSON key with a pointer to the member vector that
  // receives its lines. A key that is missing or not an array leaves its vector empty.
  for (const auto& [key, list] :
       {std::pair{"rewardDatas", &rewardDatas}, std::pair{"greatSuccessRewardDatas", &greatSuccessRewardDatas}}) {
    if (const engine::Json& lines = Member(node.value, key); lines.is_array()) {
      for (const engine::Json& line : lines) {
        RewardData reward;
        reward.itemID = Int(line, "itemID");
        reward.itemType = static_cast<PC::ItemType>(Int(line, "itemType"));
        reward.quantity = Int(line, "quantity");
        list->push_back(reward);
      }
    }
  }
}

PlayerProfile::PlayerDispatchMissionData::Mission::Mission(const legacy::JsonNode& node) {
  const engine::Json& json = node.value;
  // The presence tests let an absent key keep the member's initial value instead of overwriting it
  // with 0.
  if (Has(json, "startingTimestamp")) startingTimestamp = Long(json, "startingTimestamp");
  if (Has(json, "greatSuccessChance")) greatSuccessChance = legacy::Float(json, "greatSuccessChance");
  if (Has(json, "timeDecreaseRate")) timeDecreaseRate = legacy::Float(json, "timeDecreaseRate");
  characterIds = Numbers(json, "characterIds");
  itemUsedIds = Numbers(json, "itemUsedIds");
  if (Has(json, "finishingTimestamp")) finishingTimestamp = Long(json, "finishingTimestamp");
  // Without "missionData" the node is null, and MissionData then has id 0, level 0 and no rewards.
  // Member returns a static node in that case, so the reference held by JsonNode stays valid.
  missionData = MissionData(legacy::JsonNode{Member(json, "missionData")});
}

PlayerProfile::PlayerDispatchMissionData::PlayerDispatchMissionData(const legacy::JsonNode& node) {
  const engine::Json& json = node.value;
  nextRefreshTimestamp = Long(json, "nextRefreshTimestamp");
  noOfRefresh = Int(json, "noOfRefresh");
  const engine::Json& list = Member(json, "mission");
  // Missions may come as an array or as an object; for an object the values are read and the
  // member names dropped.
  if (list.is_array() || list.is_object()) {
    for (const auto& element : list) missions.emplace_back(legacy::JsonNode{element});
  }
}

// Null when the id is unknown. The caller shares ownership, so the character stays alive even if
// the profile drops it.
std::shared_ptr<Data::CharacterData> PlayerProfile::GetCharacterData(const std::string& id) const {
  const auto* found = characterDict_.Find(id);
  return found ? *found : nullptr;
}

// Searches the separate dungeon table, so the same id can give another object here than in
// GetCharacterData, or null.
std::shared_ptr<Data::CharacterData> PlayerProfile::GetDungeonCharacterData(const std::string& id) const {
  const auto* found = dungeonCharDict.Find(id);
  return found ? *found : nullptr;
}

// Crystal, coin and None rewards leave the item counts untouched, so a caller granting currency
// has to update the balance elsewhere. All other types go to UpdateItemQuantity under their item
// id.
void PlayerProfile::AddReward(const RewardData& reward) {
  switch (reward.itemType) {
    case PC::ItemType::None:
    case PC::ItemType::Crystal:
    case PC::ItemType::Coin:
      return;
    default:
      UpdateItemQuantity(reward.itemID, reward.quantity);
  }
}

// An item without an entry counts as 0, which lets ProductData::CurrencyEnough compare it with a
// price directly.
int PlayerProfile::GetItemQuantity(int id) const {
  const int* count = itemDict_.Find(id);
  return count ? *count : 0;
}

// ---- The first generation's static data ----------------------------------------------------------------------

GameDataManager::DispatchMissionConfig::DispatchMissionConfig(const legacy::JsonNode& node) {
  const engine::Json& json = node.value;
  levelTimeDict_ = NumberKeyed<int, float>(json, "timePerLevel");
  levelTeamLevelDict_ = NumberKeyed<int, int>(json, "teamLevelRequiredPerLevel");
  // The member names are Duty numbers written as text, converted by NumberKeyed like the level
  // keys above.
  typeTimeDecreaseRateDict_ = NumberKeyed<PC::Duty, float>(json, "timeDecreaseRateByType");
  greatSuccessChanceIncreasePerLevelExceed_ = legacy::Float(json, "greatSuccessChanceIncreasePerLevelExceed");
  greatSuccessChanceLimit_ = legacy::Float(json, "greatSuccessChanceLimit");
  timeDecreaseLimit_ = legacy::Float(json, "timeDecreaseLimit");
  refreshIncrementalCrystalCost_ = Int(json, "refreshIncrementalCrystalCost");
  crystalCostLimit_ = Int(json, "crystalCostLimit");
}

GameDataManager& GameDataManager::instance() {
  static GameDataManager manager;
  return manager;
}

// The table keeps ownership, so the pointer is good only while the entry stays. An entry holding a
// null pointer looks the same as no entry.
const BaseCardData* GameDataManager::GetBaseCardData(int id) const {
  const auto* found = baseCardDataDict.Find(id);
  return found ? found->get() : nullptr;
}

const ItemData* GameDataManager::GetItemData(int id) const {
  const auto* found = itemDataDict.Find(id);
  return found ? found->get() : nullptr;
}

int GameDataManager::GetLevelMax(int limitBreak) const {
  if (const int* cap = levelMaxDict.Find(limitBreak)) return *cap;
  // The empty test has to come first, since end() - 1 needs at least one entry. With caps 20 for
  // level 0 and 40 for level 1, stored in that order, level 5 gets 40.
  return levelMaxDict.empty() ? 0 : (levelMaxDict.end() - 1)->second;
}

std::string GameDataManager::GetItemIconName(PC::ItemType itemType, int itemID) const {
  switch (itemType) {
    case PC::ItemType::None:
      return {};
    case PC::ItemType::Box:
      return "ItemIcon_Pack";
    case PC::ItemType::Coin:
      return "ItemIcon_money";
    // Crystal and the remaining types take their icon from the item table; an id that is not there
    // gives an empty name.
    default: {
      const ItemData* item = GetItemData(itemID);
      return item ? item->iconName() : std::string();
    }
  }
}

PC::ItemType GameDataManager::CurrencyTypeToItemType(CurrencyType currencyType) {
  switch (currencyType) {
    case CurrencyType::Crystal:
      return PC::ItemType::Crystal;
    case CurrencyType::UpgradeItem:
      return PC::ItemType::UpgradeItem;
    case CurrencyType::Material:
      return PC::ItemType::Material;
    // Coin has no case of its own: it lands here together with any currency type not listed above.
    default:
      return PC::ItemType::Coin;
  }
}

// Builds the text key from the id without consulting the item table, so a name can be found for an
// item that has no entry: id 12 uses "Item/12". Box and coin have fixed keys and ignore the id.
std::string GameDataManager::GetItemName(PC::ItemType itemType, int itemID) const {
  auto& texts = engine::Localization::Main();
  switch (itemType) {
    case PC::ItemType::Box:
      return texts.Translate("Item/Box");
    case PC::ItemType::Coin:
      return texts.Translate("Item/Coin");
    case PC::ItemType::None:
      return {};
    default:
      return texts.Translate("Item/" + std::to_string(itemID));
  }
}

// The type plays no part, so unlike GetItemName, box and coin are also looked up by id.
std::string GameDataManager::GetItemDescription(PC::ItemType itemType, int itemID) const {
  static_cast<void>(itemType);
  return engine::Localization::Main().Translate("ItemDesc/" + std::to_string(itemID));
}

}  // namespace legacy
