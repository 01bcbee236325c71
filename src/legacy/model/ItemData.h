// The first generation's item, mail and announcement records, and the game configuration with its
// force-colour table.
#pragma once

#include <string>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "legacy/model/LegacyJson.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/render/Color.h"
#include "rules/presentation/SharedAssets.h"

namespace legacy {

// One item as read from a JSON node. The constructor sets the values and the getters expose them
// read-only; only the list of stages changes later, through AddObtainableStageId.
class ItemData {
 public:
  explicit ItemData(const legacy::JsonNode& json);

  int id() const { return id_; }
  Ulmar::Korvex::PlayfabConstants::ItemType type() const { return type_; }
  // The "icon" text when given, else the id in decimal.
  const std::string& iconName() const { return iconName_; }
  int rarity() const { return rarity_; }
  int exp() const { return exp_; }
  int coinCost() const { return coinCost_; }
  float dispatchGreatSuccess() const { return dispatchGreatSuccess_; }
  float dispatchTime() const { return dispatchTime_; }
  // Refers to the item's own list. Adding a stage can reallocate it, so iterators and element
  // pointers must not be kept across AddObtainableStageId.
  const std::vector<std::string>& obtainableStageIds() const { return obtainableStageIds_; }
  void AddObtainableStageId(const std::string& stageId);

 private:
  int id_ = 0;
  Ulmar::Korvex::PlayfabConstants::ItemType type_ = Ulmar::Korvex::PlayfabConstants::ItemType::None;
  std::string iconName_;
  int rarity_ = 0;
  int exp_ = 0;
  int coinCost_ = 0;
  float dispatchGreatSuccess_ = 0;
  float dispatchTime_ = 0;
  std::vector<std::string> obtainableStageIds_;
};

// Read by the engine's JSON reader: keys equal the field names.
struct MailData {
  int id = 0;
  std::string title;
  std::string description;
  std::string icon;
  float sendDate = 0;
  std::string sender;
  std::vector<RewardData> rewards;
  bool isReceived = false;
  float expire = 0;
  // The names listed here are the JSON keys too, so renaming a field also changes the key it is
  // read from.
  DESCRIBE_STRUCT(MailData, id, title, description, icon, sendDate, sender, rewards, isReceived, expire)
};

enum class AnnouncementType : int32_t { All = 0, Game = 1, Event = 2, Other = 3 };
// Repeats the names of the enumeration above, so a new value has to be added in both places.
DESCRIBE_ENUM(AnnouncementType, All, Game, Event, Other)

struct AnnouncementData {
  int id = 0;
  std::string url;
  std::string title;
  AnnouncementType type = AnnouncementType::All;
  std::string bannerName;
  DESCRIBE_STRUCT(AnnouncementData, id, url, title, type, bannerName)
};

// Default construction leaves all factors at 0, not 1, so such an object must be filled before
// anything is multiplied by it.
struct CharacterMultiiper {
  CharacterMultiiper() = default;
  explicit CharacterMultiiper(const legacy::JsonNode& json);
  float atkMulti = 0;
  float hpMulti = 0;
  float atklevelMulti = 0;
  float hplevelMulti = 0;
};

class GameConfigData {
 public:
  static constexpr int HANDMIN = 7;
  static constexpr int HANDMAX = 7;
  static constexpr int CHAIN_LEVEL = 3;

  // The one configuration, made on first use.
  static GameConfigData& instance();

  // Both pointers are null after construction and need a test, or an assignment, before use.
  std::shared_ptr<CharacterMultiiper> playerCharMultiiper;
  std::shared_ptr<CharacterMultiiper> enemyCharMultiiper;
  engine::OrderedMap<int, float> releaseMultiplier;
  engine::OrderedMap<int, float> enhanceAttackMultiplier;
  engine::OrderedMap<int, float> enhanceHpMultiplier;
  // The tint of each force colour.
  engine::OrderedMap<Ulmar::Korvex::PlayfabConstants::ForceColor, engine::Color> colorDict;

 private:
  // Private, so that instance() is the only way to get a configuration and all users share the
  // same tables.
  GameConfigData();
};

}  // namespace legacy
