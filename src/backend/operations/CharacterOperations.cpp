// A character's growth. The backend answers with the whole character record; the model that screens
// read is renewed with it, and the same record goes into the player state, which battles read.
#include "backend/PlayfabManager.h"
#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "platform/base/Log.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

using ModifyType = PlayfabConstants::ModifyType;
using ItemType = PlayfabConstants::ItemType;
using CharacterRecord = PlayfabPlayer::Character;

namespace {

// Nothing happens when the index manager is absent or holds no model for the character, so callers
// need no check of their own. Only the model is renewed here; the player state is written by a
// separate UpdateCharacter call next to it.
void RenewModel(const std::string& characterId, const std::shared_ptr<CharacterRecord>& record) {
  auto* indexes = QvGameDataManager::Instance();
  if (!indexes) return;
  // Find gives a pointer to a stored pointer, so two tests are needed: the entry exists, and what
  // it holds is not null.
  if (const auto* model = indexes->GameCharacterData().Find(characterId); model && *model) {
    (*model)->RenewPlayerCharacterData(record);
  }
}

}  // namespace

// Lines that are neither items nor currencies are passed over without an error. Each line is its
// own subtraction, so an item listed twice with 3 and 2 is subtracted twice, 5 in total. It runs
// inside the function given to Apply, after the record is written.
void PlayfabManager::SpendCostLines(const std::vector<QvRequirementItemData>& costs) {
  for (const auto& line : costs) {
    if (line.itemType == ItemType::Item) {
      PlayerUtils::UpdatePlayerInventortData(line.itemId, line.itemReqVal, ModifyType::Subtract, 0, Player());
    } else if (line.itemType == ItemType::Currency) {
      PlayerUtils::UpdatePlayerCurrencyData(line.itemId, line.itemReqVal, ModifyType::Subtract, 0, Player());
    }
  }
}

// The strings are taken by value because the coroutine can be suspended at co_await, and a
// reference to the caller's string could be gone by then. A null result means either that no
// record came back or that writing it failed, so it does not prove that the backend refused.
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

// The result only tells whether the reply came and was applied. The record itself reaches the
// caller through successCallBack.
engine::Task<bool> PlayfabManager::UnLockCharacter(
    std::string charID, std::function<void(std::shared_ptr<CharacterRecord>)> successCallBack, Failure failure,
    bool sync) {
  // This request is put together by hand, with the player id and version named here, instead of
  // starting from Params().
  auto parameters = std::make_shared<FunctionParameters>();
  parameters->Add("playerId", Player().PlayerId()).Add("characterId", charID).Add("version", ApplicationVersion());
  auto record = co_await Call<CharacterRecord>(APIUnlockCharacter, parameters, failure, sync);
  if (!record) co_return false;
  bool applied = Apply(APIUnlockCharacter, failure, [&] {
    // Pieces lie in the inventory under their own id, converted from the character id. The amount
    // is one constant, the same for every character.
    PlayerUtils::UpdatePlayerInventortData(CharacterUtils::ConvertCharacterIdToCharacterPieceId(charID),
                                           PlayfabConstants::costForUnlockCharacter, ModifyType::Subtract, 0, Player());
    // The callback runs after the pieces are subtracted, so it finds the reduced count. It is
    // still inside Apply, so an exception from it belongs to this reply's writes. Calling an empty
    // std::function would throw, hence the test.
    if (successCallBack) successCallBack(record);
  });
  co_return applied;
}

// The costs are not part of the request, which carries only the character and skill ids. The
// caller must pass the same lines the backend charges, or the local counts differ from the
// backend's.
PlayfabManager::Reply<CharacterRecord> PlayfabManager::CharacterSkillLevelUp(std::string charID, std::string skillID,
                                                                             std::vector<QvRequirementItemData> costs,
                                                                             Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("characterId", charID).Add("skillId", skillID);
  auto record = co_await Call<CharacterRecord>(APICharacterSkillLvUp, parameters, failure, sync);
  if (!record) co_return nullptr;
  engine::Log::Info("CharacterSkillLvUp: " + record->ToJson());
  // Costs come last: if renewing the model or the player state throws, nothing has been spent
  // locally.
  bool applied = Apply(APICharacterSkillLvUp, failure, [&] {
    RenewModel(charID, record);
    // Battles build their units from the player state: the paid level must be there too.
    PlayerUtils::UpdateCharacter(record, Player());
    SpendCostLines(costs);
  });
  co_return applied ? record : nullptr;
}

// Several skills are reset by one request and answered with one record, so the costs must cover
// the whole set and not a single skill.
PlayfabManager::Reply<CharacterRecord> PlayfabManager::CharacterSkillLevelReset(
    std::string charID, std::vector<std::string> skillIDs, std::vector<QvRequirementItemData> costs, Failure failure,
    bool sync) {
  auto parameters = Params();
  // The list goes in through AddRawJson, where the dispatch and mail requests hand their JSON
  // lists to Add as a string. Keep the form when changing the request.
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

PlayfabManager::Reply<CharacterRecord> PlayfabManager::CharacterSkillExtraMaxLevel(std::string charID, Failure failure,
                                                                                   bool sync) {
  auto parameters = Params();
  parameters->Add("characterId", charID);
  auto record = co_await Call<CharacterRecord>(APICharacterSkillExtraMaxLevel, parameters, failure, sync);
  // Logged before the null test, so that both outcomes leave a trace; the full record can only be
  // logged after it.
  DebugUtils::Log(std::string("CharacterSkillExtraMaxLevel ") + (record ? "answered" : "gave no result"));
  if (!record) co_return nullptr;
  engine::Log::Info("CharacterSkillExtraMaxLevel: " + record->ToJson());
  bool applied = Apply(APICharacterSkillExtraMaxLevel, failure, [&] {
    RenewModel(charID, record);
    PlayerUtils::UpdateCharacter(record, Player());
  });
  co_return applied ? record : nullptr;
}

// The reply is read as text and parsed here, which keeps three cases apart: no reply, an
// unreadable one, and one that holds no character. On success only the two potential lists are
// copied, into the model and into the player state; the rest of the record is not used.
engine::Task<bool> PlayfabManager::PotentialDataUpdate(std::string charID, int32_t potentialIndex, bool active,
                                                       Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("characterId", charID).Add("potentialLevel", potentialIndex).Add("potentialActive", active);
  auto text = co_await CallText(APICharacterPotentialUpdate, parameters, failure, sync);
  if (!text) co_return false;
  // Declared outside the try block so that it outlives it. It stays null when the text is blank or
  // a JSON null.
  std::shared_ptr<CharacterRecord> record;
  try {
    // Leading white space is skipped before the test. For "  null" first is 2 and the four
    // characters from there match, so nothing is parsed; for blank text first is npos, and the
    // compare, which would throw with that position, is not reached.
    const size_t first = text->find_first_not_of(" \t\r\n");
    if (first != std::string::npos && text->compare(first, 4, "null") != 0) {
      record = std::make_shared<CharacterRecord>();
      engine::ReadJson(*record, *text);
    }
  } catch (const std::exception& error) {
    ReportUnreadableReply(APICharacterPotentialUpdate, error.what(), failure);
    co_return false;
  }
  if (!record) {
    engine::Log::Info("<color=red>Error</color> responseCharData can not convert to chaarcter");
    co_return false;
  }
  // The model is looked up before Apply, so an unknown character ends the method with nothing
  // written.
  auto* indexes = QvGameDataManager::Instance();
  const auto* model = indexes ? indexes->GameCharacterData().Find(charID) : nullptr;
  if (!model || !*model) {
    engine::Log::Info("<color=red>Error</color> " + charID + " do not exist");
    co_return false;
  }
  co_return Apply(APICharacterPotentialUpdate, failure, [&] {
    // Both potentials are checked before the first assignment, so a reply or model without one
    // leaves all lists as they were.
    if (!record->classPotential) throw std::runtime_error("the reply has no class potential");
    const auto& potential = (*model)->ClassPotentialData();
    if (!potential) throw std::runtime_error("the character " + charID + " has no class potential");
    // The lists are assigned into the existing object and the pointer stays the same, so whoever
    // already holds that object sees the new values.
    potential->unlockList = record->classPotential->unlockList;
    potential->disableIndex = record->classPotential->disableIndex;
    // Battles read the player state's record: the same lists go there.
    if (const auto* held = Player().Characters().Find(charID); held && *held) {
      // A held record may have no potential yet and gets an empty one to fill. A character absent
      // from the player state is no error; then only the model changes.
      if (!(*held)->classPotential) (*held)->classPotential = std::make_shared<CharacterRecord::ClassPotential>();
      // Model and player state may share one potential object. It then already has the new lists,
      // and the copy is left out.
      if ((*held)->classPotential != potential) {
        (*held)->classPotential->unlockList = record->classPotential->unlockList;
        (*held)->classPotential->disableIndex = record->classPotential->disableIndex;
      }
    }
  });
}

}  // namespace Ulmar::Korvex
