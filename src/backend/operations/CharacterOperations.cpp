// A character's growth. The backend answers with the whole character record; the model that screens
// read is renewed with it, and the same record goes into the player state, which battles read.
#include "backend/PlayfabManager.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "platform/base/Log.h"
#include "rules/character/CharacterUtils.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

using ModifyType = PlayfabConstants::ModifyType;
using ItemType = PlayfabConstants::ItemType;
using CharacterRecord = PlayfabPlayer::Character;

namespace {

void RenewModel(const std::string& characterId, const std::shared_ptr<CharacterRecord>& record) {
  auto* indexes = QvGameDataManager::Instance();
  if (!indexes) return;
  if (const auto* model = indexes->GameCharacterData().Find(characterId); model && *model) {
    (*model)->RenewPlayerCharacterData(record);
  }
}

}  // namespace

void PlayfabManager::SpendCostLines(const std::vector<QvRequirementItemData>& costs) {
  for (const auto& line : costs) {
    if (line.itemType == ItemType::Item) {
      PlayerUtils::UpdatePlayerInventortData(line.itemId, line.itemReqVal, ModifyType::Subtract, 0, Player());
    } else if (line.itemType == ItemType::Currency) {
      PlayerUtils::UpdatePlayerCurrencyData(line.itemId, line.itemReqVal, ModifyType::Subtract, 0, Player());
    }
  }
}

PlayfabManager::Reply<CharacterRecord> PlayfabManager::CharacterBreakThrough(std::string charID, Failure failure,
                                                                             bool sync) {
  auto parameters = Params();
  parameters->Add("characterId", charID);
  auto record = co_await Call<CharacterRecord>(APICharacterBreakThrough, parameters, failure, sync);
  if (!record) co_return nullptr;
  engine::Log::Info("CharacterBreakThrough: " + record->ToJson());
  bool applied = Apply(APICharacterBreakThrough, failure, [&] { PlayerUtils::UpdateCharacter(record, Player()); });
  co_return applied ? record : nullptr;
}

engine::Task<bool> PlayfabManager::UnLockCharacter(
    std::string charID, std::function<void(std::shared_ptr<CharacterRecord>)> successCallBack, Failure failure,
    bool sync) {
  auto parameters = std::make_shared<FunctionParameters>();
  parameters->Add("playerId", Player().playerId).Add("characterId", charID).Add("version", ApplicationVersion());
  auto record = co_await Call<CharacterRecord>(APIUnlockCharacter, parameters, failure, sync);
  if (!record) co_return false;
  bool applied = Apply(APIUnlockCharacter, failure, [&] {
    PlayerUtils::UpdatePlayerInventortData(CharacterUtils::ConvertCharacterIdToCharacterPieceId(charID),
                                           PlayfabConstants::costForUnlockCharacter, ModifyType::Subtract, 0, Player());
    if (successCallBack) successCallBack(record);
  });
  co_return applied;
}

PlayfabManager::Reply<CharacterRecord> PlayfabManager::CharacterSkillLevelUp(std::string charID, std::string skillID,
                                                                             std::vector<QvRequirementItemData> costs,
                                                                             Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("characterId", charID).Add("skillId", skillID);
  auto record = co_await Call<CharacterRecord>(APICharacterSkillLvUp, parameters, failure, sync);
  if (!record) co_return nullptr;
  engine::Log::Info("CharacterSkillLvUp: " + record->ToJson());
  bool applied = Apply(APICharacterSkillLvUp, failure, [&] {
    RenewModel(charID, record);
    // Battles build their units from the player state: the paid level must be there too.
    PlayerUtils::UpdateCharacter(record, Player());
    SpendCostLines(costs);
  });
  co_return applied ? record : nullptr;
}

PlayfabManager::Reply<CharacterRecord> PlayfabManager::CharacterSkillLevelReset(
    std::string charID, std::vector<std::string> skillIDs, std::vector<QvRequirementItemData> costs, Failure failure,
    bool sync) {
  auto parameters = Params();
  parameters->Add("characterId", charID).AddRawJson("skillIds", engine::ToJson(skillIDs));
  auto record = co_await Call<CharacterRecord>(APICharacterSkillLvReset, parameters, failure, sync);
  if (!record) co_return nullptr;
  engine::Log::Info("CharacterSkillLvReset: " + record->ToJson());
  bool applied = Apply(APICharacterSkillLvReset, failure, [&] {
    RenewModel(charID, record);
    PlayerUtils::UpdateCharacter(record, Player());
    SpendCostLines(costs);
  });
  co_return applied ? record : nullptr;
}

}  // namespace Ulmar::Korvex
