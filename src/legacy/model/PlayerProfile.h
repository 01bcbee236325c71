// The first generation's player state: currencies, items, characters, teams and the dispatch board,
// filled by hand from the first-generation replies where the screens do so.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "legacy/model/LegacyJson.h"
#include "platform/reflect/OrderedMap.h"
#include "rules/presentation/SharedAssets.h"

namespace Data {
class CharacterData;
}

namespace legacy {

class PlayerProfile {
 public:
  // A teammate in a team list: the character and anything the screen attaches to it.
  struct TeamChar {
    TeamChar(int charId, std::any opt) : characterId(charId), optional(std::move(opt)) {}
    int characterId = 0;
    std::any optional;
  };

  class PlayerDispatchMissionData {
   public:
    class Mission {
     public:
      struct MissionData {
        MissionData() = default;
        explicit MissionData(const legacy::JsonNode& json);
        int id = 0;
        int level = 0;
        Ulmar::Korvex::PlayfabConstants::DispatchMissionType type =
            Ulmar::Korvex::PlayfabConstants::DispatchMissionType::Assistance;
        // The reward lines of the mission ("rewardDatas", "greatSuccessRewardDatas").
        std::vector<RewardData> rewardDatas;
        std::vector<RewardData> greatSuccessRewardDatas;
      };

      explicit Mission(const legacy::JsonNode& json);
      // -1 when not started.
      int64_t startingTimestamp = -1;
      float greatSuccessChance = 0;
      float timeDecreaseRate = 0;
      std::vector<int> characterIds;
      std::vector<int> itemUsedIds;
      int64_t finishingTimestamp = -1;
      MissionData missionData;
    };

    explicit PlayerDispatchMissionData(const legacy::JsonNode& json);
    int64_t nextRefreshTimestamp = 0;
    int noOfRefresh = 0;
    std::vector<Mission> missions;
  };

  // The reply node is not read: a new profile is empty.
  explicit PlayerProfile(const legacy::JsonNode* data = nullptr) { static_cast<void>(data); }

  std::shared_ptr<Data::CharacterData> GetCharacterData(const std::string& id) const;
  std::shared_ptr<Data::CharacterData> GetDungeonCharacterData(const std::string& id) const;
  void SetCrystal(int value) { playerCrystal_ = value; }
  void SetCoin(int value) { playerCoin_ = value; }
  void SetPlayerName(std::string name) { playerName_ = std::move(name); }
  void SetExp(int value) { playerEXP_ = value; }
  void SetTutorialStep(int value) { tutorialStep_ = value; }
  int GetItemQuantity(int id) const;
  void SetItemQuantity(int id, int value) { itemDict_[id] = value; }
  // Adds the signed amount; nothing stops a count below 0.
  void UpdateItemQuantity(int id, int value) { itemDict_[id] += value; }
  // Counts a reward of an item kind in; crystals and coins are not added, as the replies that pay them carry
  // the new totals.
  void AddReward(const RewardData& reward);

  int playerInGameID() const { return playerInGameID_; }
  const std::string& playerName() const { return playerName_; }
  int playerEXP() const { return playerEXP_; }
  int playerCrystal() const { return playerCrystal_; }
  int playerCoin() const { return playerCoin_; }
  int tutorialStep() const { return tutorialStep_; }
  const engine::OrderedMap<std::string, std::shared_ptr<Data::CharacterData>>& characterDict() const {
    return characterDict_;
  }
  const engine::OrderedMap<int, int>& itemDict() const { return itemDict_; }
  // The account's characters, by character number in text.
  void SetCharacter(const std::string& id, std::shared_ptr<Data::CharacterData> character) {
    characterDict_.insert_or_assign(id, std::move(character));
  }
  void ClearCharacters() { characterDict_.clear(); }

  std::string playerid;
  engine::OrderedMap<std::string, std::shared_ptr<Data::CharacterData>> dungeonCharDict;
  engine::OrderedMap<std::string, std::vector<std::pair<int, TeamChar>>> teamsDict;
  engine::OrderedMap<std::string, std::vector<int>> soulCardDict;
  std::vector<std::pair<int, TeamChar>> dungeonTeamDict;
  // A dungeon ladder's HP of each character (by its number in text) between stages.
  engine::OrderedMap<std::string, int32_t> dungeonHpDict;
  std::shared_ptr<PlayerDispatchMissionData> playerDispatchMissionData;

 private:
  int playerInGameID_ = 0;
  std::string playerName_;
  int playerEXP_ = 0;
  int playerCrystal_ = 0;
  int playerCoin_ = 0;
  int tutorialStep_ = 0;
  engine::OrderedMap<std::string, std::shared_ptr<Data::CharacterData>> characterDict_;
  engine::OrderedMap<int, int> itemDict_;
};

}  // namespace legacy
