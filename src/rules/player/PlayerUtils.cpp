/*
 * Applies changes to a player's in-memory records: currencies, items, characters, gears, mythoses,
 * teams, stores, mail, stages and dispatch missions. The state lives in the PlayfabPlayer passed
 * to each call, and static tables come from the Pool. Purchases, forging, piece changes and
 * dispatch costs end in the two amount updaters, which create or adjust a record according to a
 * ModifyType. Some changes also touch the indexes of QvGameDataManager, and that step is left out
 * when Instance() gives null. Input that doesn't fit is mostly logged or passed over, so a caller
 * shouldn't take a normal return as proof that something changed.
 */
#include "rules/player/PlayerUtils.h"

#include <algorithm>
#include <cctype>

#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/EnumText.h"
#include "rules/general/GeneralUtils.h"
#include "rules/progress/DungeonUtils.h"

using PC = Ulmar::Korvex::PlayfabConstants;
using ModifyType = PC::ModifyType;
namespace Player = Ulmar::Korvex::PlayfabPlayer;

namespace {

// A change that cannot be applied leaves a trace and is skipped.
void Skip(const std::string& what) {
  engine::Log::Warning("PlayerUtils: " + what + "; skipped");
}

// True for an empty string as well, since all_of over nothing holds. The lambda takes unsigned
// char because isspace is undefined for negative values other than EOF, which a plain char can
// hold for non-ASCII bytes.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// Folds two cases into one null result: the key is absent, or it is there with an empty pointer.
// The pointer returned doesn't own the record, so it must not be used after the entry is erased or
// replaced.
template <class Map>
auto* Held(Map& map, const std::string& key) {
  auto* found = map.Find(key);
  return found && *found ? found->get() : nullptr;
}

// Fills a default-built record from JSON and turns a parse exception into a logged null. One
// unreadable reward line therefore doesn't stop the lines after it; callers have to test the
// result.
template <class T>
std::shared_ptr<T> ReadRecord(const std::string& json, std::string_view kind) {
  auto record = std::make_shared<T>();
  try {
    engine::ReadJson(*record, json);
  } catch (const std::exception& error) {
    Skip("the " + std::string(kind) + " of a reward line does not read (" + error.what() + ")");
    return nullptr;
  }
  return record;
}

}  // namespace

// ---- Amounts ----------------------------------------------------------------------------------------------

void PlayerUtils::UpdatePlayerInventortData(const std::string& itemId, int32_t amount, ModifyType modifyType,
                                            int64_t expireDate, PlayfabPlayer& player) {
  DebugUtils::Log(engine::Format("Update inventory amount {0} of {1}", amount, itemId));
  // Runs only when Held finds nothing usable. insert_or_assign rather than a plain insert, because
  // the id may already be there with an empty pointer that must be overwritten.
  auto create = [&] {
    auto record = std::make_shared<Player::Inventory>();
    record->itemId = itemId;
    record->amount = amount;
    // Zero or a negative value means no expiry was given, and the field stays at its default. An
    // expiry is stored only on creation: adding to an item already held leaves its old date alone.
    if (expireDate > 0) record->expireDate = expireDate;
    player.Inventories().insert_or_assign(itemId, record);
  };
  Player::Inventory* held = Held(player.Inventories(), itemId);
  switch (modifyType) {
    case ModifyType::Add:
      // The cast to void gives both branches of the conditional the same type, as create() returns
      // nothing. With 5 held, Add 3 gives 8; with no record, a new one starts at 3.
      held ? void(held->amount += amount) : create();
      break;
    case ModifyType::Subtract:
      if (!held) {
        Skip("subtracting " + std::to_string(amount) + " of the item " + itemId + " that is not held");
        break;
      }
      held->amount -= amount;
      break;
    // Sets the total instead of changing it by a difference: with 5 held, Update 3 leaves 3.
    case ModifyType::Update:
      held ? void(held->amount = amount) : create();
      break;
    // ModifyType::Remove lands here too, so an item record is not erased by this method, unlike a
    // currency record in UpdatePlayerCurrencyData.
    default:
      break;
  }
}

// Follows the item rules for Add and Update, including an expiry that is stored only on creation.
// It differs in two cases: subtracting a currency that isn't held does nothing and logs nothing,
// and Remove drops the whole record whatever the amount.
void PlayerUtils::UpdatePlayerCurrencyData(const std::string& currencyId, int32_t amount, ModifyType modifyType,
                                           int64_t expireDate, PlayfabPlayer& player) {
  auto create = [&] {
    auto record = std::make_shared<Player::Currency>();
    record->currencyId = currencyId;
    record->amount = amount;
    if (expireDate > 0) record->expireDate = expireDate;
    player.Currencies().insert_or_assign(currencyId, record);
  };
  Player::Currency* held = Held(player.Currencies(), currencyId);
  switch (modifyType) {
    case ModifyType::Add:
      held ? void(held->amount += amount) : create();
      break;
    case ModifyType::Subtract:
      if (held) held->amount -= amount;
      break;
    case ModifyType::Update:
      held ? void(held->amount = amount) : create();
      break;
    case ModifyType::Remove:
      if (held) player.Currencies().erase(currencyId);
      break;
    default:
      break;
  }
}

// Pieces are kept as ordinary inventory items under an id derived from the character id, so the
// rules of UpdatePlayerInventortData apply, with no expiry. Without a usable piece id the call
// stops here, which keeps a record from being filed under a blank key.
void PlayerUtils::UpdatePlayerCharacterPiecesAmount(const std::string& characterId, int32_t amount,
                                                    ModifyType modifyType, PlayfabPlayer& player) {
  const std::string pieceId = CharacterUtils::ConvertCharacterIdToCharacterPieceId(characterId);
  if (pieceId.empty() || IsBlank(pieceId)) {
    DebugUtils::Log("Character piece id is null or empty, character id : " + characterId);
    return;
  }
  UpdatePlayerInventortData(pieceId, amount, modifyType, 0, player);
}

// Sums the free and the paid balance; a currency the player has no record of counts as 0. With 120
// free and no paid record the result is 120.
int64_t PlayerUtils::GetPlayerTotalNumberOfCrystal(const PlayfabPlayer& player) {
  auto amount = [&](const std::string& id) {
    const auto* held = player.Currencies().Find(id);
    return held && *held ? (*held)->amount : 0;
  };
  return amount(PC::CurrencyId_FreeCrystal) + amount(PC::CurrencyId_PaidCrystal);
}

// ---- Characters, gears, mythoses, teams, profile ----------------------------------------------------------------

void PlayerUtils::AddNewCharacter(const std::string& characterId, PlayfabPlayer& player, const Pool& pool) {
  const auto* staticData = pool.StaticCharacters().Find(characterId);
  if (!staticData || !*staticData) {
    Skip("adding the character " + characterId + ", which has no static record");
    return;
  }
  // try_emplace leaves an existing entry untouched, and the starting data is built only when the
  // id was really new. Granting a character twice therefore doesn't reset the one already held.
  auto [at, added] = player.Characters().try_emplace(characterId, nullptr);
  if (added) at->second = std::make_shared<Character>(CharacterUtils::InitCharacterData(**staticData));
  if (QvGameDataManager* indexes = QvGameDataManager::Instance()) {
    // Checked apart from the player's map, so a character that was already held but isn't indexed
    // yet still gets its entry, and an existing entry is not replaced.
    if (!indexes->gameCharData.contains(characterId)) {
      indexes->gameCharData.insert_or_assign(characterId,
                                             std::make_shared<Data::CharacterData>(*staticData, at->second));
    }
  }
}

// Gears are keyed by instanceId, so two copies of the same kind of gear can be held side by side.
// A repeated instanceId keeps the first record, and the index is updated only after the gear has
// really been added.
void PlayerUtils::AddNewGear(std::shared_ptr<Gear> gear, PlayfabPlayer& player) {
  if (!gear) return;
  if (player.Gears().contains(gear->instanceId)) {
    Skip("adding the gear " + gear->instanceId + ", which is already held");
    return;
  }
  player.Gears().insert_or_assign(gear->instanceId, gear);
  if (QvGameDataManager* indexes = QvGameDataManager::Instance()) indexes->AddNewGearToDict(*gear);
}

void PlayerUtils::AddNewMythos(std::shared_ptr<Mythos> mythos, PlayfabPlayer& player) {
  if (!mythos) return;
  if (player.Mythoses().contains(mythos->instanceId)) {
    Skip("adding the mythos " + mythos->instanceId + ", which is already held");
    return;
  }
  player.Mythoses().insert_or_assign(mythos->instanceId, std::move(mythos));
}

// Replaces the whole record or adds it if absent; the missing case is only logged, not refused.
// Fields the caller left at their defaults overwrite the held values, so pass a complete record.
void PlayerUtils::UpdateCharacter(std::shared_ptr<Character> character, PlayfabPlayer& player) {
  if (!character) return;
  if (!player.Characters().contains(character->characterId)) {
    DebugUtils::Log("Character not found : " + character->characterId + ", adding new character", "PlayerUtils");
  }
  player.Characters().insert_or_assign(character->characterId, std::move(character));
}

void PlayerUtils::UpdateGear(std::shared_ptr<Gear> gear, PlayfabPlayer& player) {
  if (gear) player.Gears().insert_or_assign(gear->instanceId, std::move(gear));
}

// Takes the gear out of three places: the player's map, the equipped list of each team, and the
// index. Teams refer to gear by instance id, so leaving them out would keep ids that no longer
// lead to a record.
void PlayerUtils::RemoveGear(const Gear& gear, PlayfabPlayer& player) {
  const Gear removed = gear;  // the caller's record may be the one held
  player.Gears().erase(removed.instanceId);
  for (auto& [teamId, team] : player.Teams()) {
    if (!team) continue;
    auto& list = team->equippedGearList;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const auto& equipped) { return equipped.gearInstanceId == removed.instanceId; });
    // Erases at most one entry per team, the first match. The iterator is not used after the
    // erase, which would make it invalid.
    if (at != list.end()) list.erase(at);
  }
  if (QvGameDataManager* indexes = QvGameDataManager::Instance()) indexes->RemoveGearFromDict(removed);
}

void PlayerUtils::UpdateMythos(std::shared_ptr<Mythos> mythos, PlayfabPlayer& player) {
  if (mythos) player.Mythoses().insert_or_assign(mythos->instanceId, std::move(mythos));
}

void PlayerUtils::RemoveMythos(const Mythos& mythos, PlayfabPlayer& player) {
  // Both strings are copied before anything is erased, because the mythos passed in may be the
  // very record held in the map and would then be destroyed by the erase below.
  const std::string instanceId = mythos.instanceId, wearer = mythos.equipmentBy;
  // A blank equipmentBy means nobody wears the mythos. Otherwise it is used as a key into the
  // characters, and that character's mythosEquiped is cleared. A wearer who isn't found is logged,
  // but the mythos is still removed.
  if (!wearer.empty() && !IsBlank(wearer)) {
    if (Character* character = Held(player.Characters(), wearer)) {
      character->mythosEquiped.clear();
    } else {
      Skip("taking the mythos " + instanceId + " off " + wearer + ", who is not held");
    }
  }
  player.Mythoses().erase(instanceId);
}

void PlayerUtils::UpdateTeam(std::shared_ptr<Team> team, PlayfabPlayer& player) {
  if (team) player.Teams().insert_or_assign(team->teamId, std::move(team));
}

// Replaces the team's whole gear list rather than merging into it, so an empty vector strips the
// team. The other fields of a held team stay as they are; an unknown team is created with just its
// id and this list.
void PlayerUtils::UpdateTeamGearEquip(const std::string& teamId, std::vector<Team::GearEquipped> gearEquippeds,
                                      PlayfabPlayer& player) {
  if (Team* team = Held(player.Teams(), teamId)) {
    team->equippedGearList = std::move(gearEquippeds);
    return;
  }
  auto team = std::make_shared<Team>();
  team->teamId = teamId;
  team->equippedGearList = std::move(gearEquippeds);
  player.Teams().insert_or_assign(teamId, std::move(team));
}

void PlayerUtils::UpdatePlayerName(std::string playerName, PlayfabPlayer& player) {
  player.PlayerName() = std::move(playerName);
}

void PlayerUtils::UpdateThirdPartyAuthInfo(std::shared_ptr<ThirdPartyAuthInfo> thirdPartyAuthInfo,
                                           PlayfabPlayer& player) {
  player.ThirdPartyAuthInfo() = std::move(thirdPartyAuthInfo);
}

// ---- Reward lines and the store ------------------------------------------------------------------------------

void PlayerUtils::ApplyRewardLine(const RewardItem& line, int32_t times, PlayfabPlayer& player, const Pool& pool) {
  // Only items and currencies are multiplied by times: a line of 5 with times 3 adds 15. Gear,
  // character and mythos lines are applied once whatever times is, as each of them stands for a
  // single record.
  switch (line.itemType) {
    case PC::ItemType::Item:
      UpdatePlayerInventortData(line.itemId, times * line.amount, ModifyType::Add, 0, player);
      break;
    case PC::ItemType::Currency:
      UpdatePlayerCurrencyData(line.itemId, times * line.amount, ModifyType::Add, 0, player);
      break;
    case PC::ItemType::Gear:
      // The gear itself comes from the JSON in itemData, including the instanceId it is filed
      // under; itemId and amount of the line play no part here.
      if (auto gear = ReadRecord<Gear>(line.itemData, "gear")) AddNewGear(std::move(gear), player);
      break;
    case PC::ItemType::Character:
      AddNewCharacter(line.itemId, player, pool);
      break;
    case PC::ItemType::Mythos:
      if (auto mythos = ReadRecord<Mythos>(line.itemData, "mythos")) AddNewMythos(std::move(mythos), player);
      break;
    default:
      break;
  }
}

void PlayerUtils::GrantPurchase(const std::string& storeId, const std::string& storeItemId,
                                const std::string& extraData, const std::vector<Gift>& gifts, int32_t numOfPurchase,
                                bool isNewRequest, PlayfabPlayer& player, const Pool& pool) {
  // A repeated request is dropped before any line is built, so the same purchase isn't granted
  // twice. The caller decides what counts as new.
  if (!isNewRequest) {
    DebugUtils::Log("Not a new request, skip handling buy item and gifts", "PlayerUtils");
    return;
  }
  std::vector<RewardItem> lines;
  const auto* store = pool.StaticStores().Find(storeId);
  const Ulmar::Korvex::StaticData::StoreStaticData::Item* bought = nullptr;
  if (store && *store) {
    // The first entry with a matching id wins. The pointer reaches into the static store's own
    // list, so it is good only while that table stays unchanged.
    for (const auto& item : (*store)->item) {
      if (item.storeItemId == storeItemId) {
        bought = &item;
        break;
      }
    }
  }
  if (bought) {
    lines.push_back({bought->itemId, bought->itemType, bought->amount, std::nullopt, extraData});
  } else {
    Skip("granting the store item " + storeId + "/" + storeItemId + ", which the store tables lack");
  }
  // Gifts are queued even when the store item was not found above, so they don't depend on that
  // lookup. The bought item goes first, then the gifts in the order given, and numOfPurchase
  // applies to both.
  for (const Gift& gift : gifts)
    lines.push_back({gift.itemId, gift.itemType, gift.amount, std::nullopt, gift.extraData});
  for (const RewardItem& line : lines) ApplyRewardLine(line, numOfPurchase, player, pool);
}

// Returns a pointer into the player's own store list, or null when nothing was changed. Use it at
// once: replacing the store or changing its item list can leave it dangling.
PlayerUtils::Store::StoreItem* PlayerUtils::UpdatePlayerStoreItemStatusData(const std::string& storeId,
                                                                            const std::string& storeItemId,
                                                                            int32_t numOfBought, ModifyType modifyType,
                                                                            PlayfabPlayer& player) {
  DebugUtils::Log(engine::Format("storeId : {0}, storeItemId : {1}, numOfBought : {2}, modifyType : {3}", storeId,
                                 storeItemId, numOfBought, EnumText(modifyType)));
  for (const auto& [id, store] : player.Stores()) {
    DebugUtils::Log("Store id : " + id);
    if (!store) continue;
    for (const auto& item : store->storeItem) DebugUtils::Log("Store item id : " + item.storeItemId);
  }
  Store* store = Held(player.Stores(), storeId);
  Store::StoreItem* entry = nullptr;
  if (store) {
    for (auto& item : store->storeItem) {
      if (item.storeItemId == storeItemId) {
        entry = &item;
        break;
      }
    }
  }
  if (!entry) {
    // Only Add and Update would have altered the count, so a missing entry is worth a log line
    // just for them. Other modify types return null either way.
    if (modifyType == ModifyType::Add || modifyType == ModifyType::Update) {
      Skip("counting the purchase of " + storeId + "/" + storeItemId + ", which the player's stores lack");
    }
    return nullptr;
  }
  switch (modifyType) {
    case ModifyType::Add:
      // Add counts on from the earlier purchases, while Update below takes the number as the new
      // total: with 2 bought, Add 3 gives 5 and Update 3 gives 3.
      entry->numOfBought += numOfBought;
      return entry;
    case ModifyType::Update:
      entry->numOfBought = numOfBought;
      return entry;
    default:
      return nullptr;
  }
}

void PlayerUtils::UpdateStoreWhenManualRefresh(const std::string& storeId, int32_t numOfManualRefresh,
                                               PlayfabPlayer& player) {
  Store* store = Held(player.Stores(), storeId);
  if (!store) {
    Skip("refreshing the store " + storeId + ", which is not held");
    return;
  }
  // The caller passes the new total of refreshes, not an increment. Zeroing numOfBought on each
  // entry starts the purchase counts afresh, while the entries themselves stay the same.
  store->numOfManualRefresh = numOfManualRefresh;
  for (auto& item : store->storeItem) item.numOfBought = 0;
}

// ---- Other records -------------------------------------------------------------------------------------------

void PlayerUtils::UpdateRefreshItemRecord(std::shared_ptr<RefreshItemRecord> refreshItemRecord, bool isRemove,
                                          PlayfabPlayer& player) {
  if (!refreshItemRecord) return;
  // Copied first because the pointer is moved into the map on the next step, and the id is needed
  // as the key there and for the erase and the log in the other branch.
  const std::string itemId = refreshItemRecord->itemId;
  if (!isRemove) {
    player.RefreshItemRecords().insert_or_assign(itemId, std::move(refreshItemRecord));
  } else if (!player.RefreshItemRecords().erase(itemId)) {
    DebugUtils::Log("Removing unexist refresh item record, id : " + itemId);
  }
}

void PlayerUtils::UpdateForgingItemResult(const std::string& forgingId, int32_t num, PlayfabPlayer& player,
                                          const Pool& pool) {
  const auto* recipe = pool.StaticForgingItems().Find(forgingId);
  if (!recipe || !*recipe) {
    Skip("applying the forging " + forgingId + ", which has no recipe");
    return;
  }
  const auto& forging = **recipe;
  // Scales an amount by the number of forgings and sends it to the matching updater: 3 forgings
  // with 4 of a material each subtract 12. Types other than Item and Currency are passed over.
  auto apply = [&](const std::string& id, PC::ItemType type, int32_t amount, ModifyType change) {
    if (type == PC::ItemType::Item) UpdatePlayerInventortData(id, num * amount, change, 0, player);
    if (type == PC::ItemType::Currency) UpdatePlayerCurrencyData(id, num * amount, change, 0, player);
  };
  // The product is added before the materials are taken, and nothing here checks that the
  // materials suffice. The caller has to settle that before the call, as there is no step that
  // rolls the product back.
  apply(forging.itemId, forging.itemType, forging.amount, ModifyType::Add);
  for (const auto& material : forging.requiredMaterials) {
    apply(material.itemId, material.itemType, material.amount, ModifyType::Subtract);
  }
}

void PlayerUtils::UpdateLoginBonus(const std::vector<std::shared_ptr<LoginBonus>>& loginBonus, PlayfabPlayer& player) {
  // Null entries are passed over. If a bonus id occurs twice in the list, the later record
  // replaces the earlier one; bonuses not in the list are kept.
  for (const auto& record : loginBonus) {
    if (record) player.LoginBonus().insert_or_assign(record->loginBonusId, record);
  }
}

void PlayerUtils::UpdateGachaHistroy(std::shared_ptr<GachaHistory> gachaHistory, PlayfabPlayer& player) {
  if (gachaHistory) player.GachaHistories().insert_or_assign(gachaHistory->poolId, std::move(gachaHistory));
}

void PlayerUtils::UpdateClaimedMail(const std::vector<std::string>& mailIds, PlayfabPlayer& player) {
  for (const std::string& id : mailIds) {
    // Marks the mail as rewarded but leaves it in the mailbox; taking it out is left to
    // RemoveMail. Ids without a held mail are ignored.
    if (auto* mail = Held(player.Mails(), id)) mail->rewarded = true;
  }
}

void PlayerUtils::RemoveMail(const std::vector<std::string>& mails, PlayfabPlayer& player) {
  for (const std::string& id : mails) player.Mails().erase(id);
}

void PlayerUtils::UpdateDungeonRunData(std::shared_ptr<DungeonRunHistory> dungeonRunHistory, PlayfabPlayer& player) {
  if (dungeonRunHistory) {
    player.DungeonRunHistories().insert_or_assign(dungeonRunHistory->dungeonGroupId, std::move(dungeonRunHistory));
  }
}

// ---- Stages ----------------------------------------------------------------------------------------------------

bool PlayerUtils::AddCurrentDungeon(const std::string& dungeonId, const std::string& instanceId,
                                    PlayfabPlayer& player) {
  // The key is the instance, not the stage, so one dungeonId may be held several times under
  // different instance ids. A repeated instance id returns false and leaves the first entry as it
  // was.
  if (player.CurrentDungeons().contains(instanceId)) {
    Skip("entering the stage instance " + instanceId + ", which is already held");
    return false;
  }
  auto entry = std::make_shared<Player::CurrentDungeon>();
  entry->dungeonId = dungeonId;
  entry->instanceId = instanceId;
  player.CurrentDungeons().insert_or_assign(instanceId, std::move(entry));
  return true;
}

// Keeps one record per stage, created by the first win and merged into by later ones. A lost run
// changes nothing.
void PlayerUtils::RecordWin(const std::string& dungeonID, const Win& win, PlayfabPlayer& player) {
  if (!win.won) return;
  if (auto* held = Held(player.DungeonCompleteds(), dungeonID)) {
    // The flags can only go from false to true. If an earlier win set the three-star flag and this
    // one has just one star, the OR keeps it true; a plain assignment would lose it.
    held->normalOneTimeRewarded = held->normalOneTimeRewarded || win.normal;
    held->oneStarOneTimeRewarded = held->oneStarOneTimeRewarded || win.oneStar;
    held->twoStarOneTimeRewarded = held->twoStarOneTimeRewarded || win.twoStars;
    held->threeStarOneTimeRewarded = held->threeStarOneTimeRewarded || win.threeStars;
    // A replay without the story keeps the choices that later stages depend on.
    if (win.chosenStoryLines) held->chosenStoryLine = *win.chosenStoryLines;
    return;
  }
  auto record = std::make_shared<Player::DungeonCompleted>();
  record->dungeonId = dungeonID;
  record->normalOneTimeRewarded = win.normal;
  record->oneStarOneTimeRewarded = win.oneStar;
  record->twoStarOneTimeRewarded = win.twoStars;
  record->threeStarOneTimeRewarded = win.threeStars;
  // Set only when the record is created, so the date stays that of the first win even after
  // replays.
  record->completeDate = GeneralUtils::GetCurrentUnixTimestamp();
  if (win.chosenStoryLines) record->chosenStoryLine = *win.chosenStoryLines;
  player.DungeonCompleteds().insert_or_assign(dungeonID, std::move(record));
}

// Changes the trees held by QvGameDataManager and leaves the player untouched, so without the
// index there is nothing to do. Stage types other than MainQuest and MazeQuest pass through
// unchanged.
void PlayerUtils::UnlockAfterWin(const std::string& dungeonID, const PlayfabPlayer& player, const Pool& pool) {
  QvGameDataManager* indexes = QvGameDataManager::Instance();
  if (!indexes) return;
  const auto* record = pool.StaticDungeons().Find(dungeonID);
  if (!record || !*record) {
    Skip("unlocking after the stage " + dungeonID + ", which has no static record");
    return;
  }
  const auto& stage = **record;
  if (stage.dungeonType == PC::DungeonType::MainQuest) {
    // Walks chapter, episode and stage, and a gap at one level gives null for the levels below it.
    // Testing the last pointer thus covers the whole path, and nothing is marked unlocked unless
    // all three levels exist.
    auto* chapter = indexes->mainQuestDict.Find(stage.chapter);
    auto* episode = chapter && *chapter ? (*chapter)->episodeDict.Find(stage.episode) : nullptr;
    auto* node = episode && *episode ? (*episode)->stageDict.Find(stage.stage) : nullptr;
    if (!node || !*node) {
      Skip("unlocking the stage " + dungeonID + ", which the story tree lacks");
      return;
    }
    (*chapter)->unlocked = true;
    (*episode)->unlocked = true;
    (*node)->unlocked = true;
  } else if (stage.dungeonType == PC::DungeonType::MazeQuest) {
    auto* group = indexes->mazeDict.Find(stage.dungeonGroupId);
    auto* subGroup = group && *group ? (*group)->mazeSubGroupDict.Find(stage.dungeonSupGroupId) : nullptr;
    if (!subGroup || !*subGroup) {
      Skip("unlocking the maze stage " + dungeonID + ", which the maze tree lacks");
      return;
    }
    (*group)->unlocked = true;
    (*subGroup)->unlocked = true;
    // Rechecks the stages of the whole group, not just the sub-group of this stage. The flag is
    // assigned rather than only raised, and the check is given the player as it stands now, so
    // record the win before calling this.
    for (auto& [subGroupId, sub] : (*group)->mazeSubGroupDict) {
      if (!sub) continue;
      for (auto& [key, nodes] : sub->stageDict) {
        for (auto& node : nodes) {
          if (node && node->dungeonData) {
            node->unlocked = DungeonUtils::CheckIsStageUnlocked(node->dungeonData->dungeonId, player, pool);
          }
        }
      }
    }
  }
}

// ---- Dispatch missions --------------------------------------------------------------------------------------

namespace {

using CurrentDispatchMission = PlayerUtils::CurrentDispatchMission;

// Builds a mission with only its id and type filled in. Completion date and characters stay at
// their defaults, so putting it into a slot also wipes what the old mission had there. An unknown
// id gives nullopt.
std::optional<CurrentDispatchMission> FreshMission(const std::string& infoId, const GameState::Pool& pool) {
  const auto* info = pool.StaticDispatchMissionInfos().Find(infoId);
  if (!info || !*info) {
    Skip("setting up the dispatch mission " + infoId + ", which has no static record");
    return std::nullopt;
  }
  CurrentDispatchMission mission;
  mission.dispatchMissionInfoId = infoId;
  mission.dispatchMissionType = (*info)->dispatchMissionType;
  return mission;
}

// Finds the first mission with the id and returns a pointer into the player's list, which lets
// callers overwrite the slot in place. Adding to or replacing that list can invalidate the
// pointer.
CurrentDispatchMission* MissionOf(PlayfabPlayer& player, const std::string& infoId) {
  if (!player.DispatchMission()) return nullptr;
  for (auto& mission : player.DispatchMission()->currentDispatchMissions) {
    if (mission.dispatchMissionInfoId == infoId) return &mission;
  }
  return nullptr;
}

}  // namespace

void PlayerUtils::UpdateRefreshedDispatchMission(const DispatchMission& refreshed, PlayfabPlayer& player) {
  if (!player.DispatchMission()) player.DispatchMission() = std::make_shared<DispatchMission>();
  DispatchMission& held = *player.DispatchMission();
  // Merges field by field: what the refreshed data leaves unset keeps its held value. For
  // numOfManualRefresh the test asks whether the optional is filled, so a given 0 does overwrite a
  // held 2.
  if (refreshed.lastManualRefreshDate) held.lastManualRefreshDate = refreshed.lastManualRefreshDate;
  if (refreshed.numOfManualRefresh) held.numOfManualRefresh = refreshed.numOfManualRefresh;
  if (refreshed.lastAutoRefreshDate) held.lastAutoRefreshDate = refreshed.lastAutoRefreshDate;
  // An empty list is read as no change, so this method can't be used to clear the missions. A list
  // with entries replaces the held one completely.
  if (!refreshed.currentDispatchMissions.empty()) held.currentDispatchMissions = refreshed.currentDispatchMissions;
}

void PlayerUtils::UpdateNewDispatchMission(const std::string& oldDispatchMissionInfoId,
                                           const std::string& newDispatchMissionInfoId, PlayfabPlayer& player,
                                           const Pool& pool) {
  auto fresh = FreshMission(newDispatchMissionInfoId, pool);
  CurrentDispatchMission* slot = MissionOf(player, oldDispatchMissionInfoId);
  // Both halves must succeed: without a static record or without the old slot, the list stays as
  // it was. The new mission takes the old one's position, so the order of the list is kept.
  if (fresh && slot) *slot = std::move(*fresh);
}

void PlayerUtils::UpdateCurrentDispatchMission(const std::string& targetDispatchMissionInfoId,
                                               const std::string& newDispatchMissionInfoId, PlayfabPlayer& player,
                                               const Pool& pool) {
  auto fresh = FreshMission(newDispatchMissionInfoId, pool);
  CurrentDispatchMission* slot = MissionOf(player, targetDispatchMissionInfoId);
  if (!slot) {
    DebugUtils::Log("Cant update dispatch mission : target : " + targetDispatchMissionInfoId +
                    ", new : " + newDispatchMissionInfoId);
    return;
  }
  if (fresh) *slot = std::move(*fresh);
}

void PlayerUtils::AddCurrentDispatchMission(const std::string& dispatchMissionInfoId, PlayfabPlayer& player,
                                            const Pool& pool) {
  auto fresh = FreshMission(dispatchMissionInfoId, pool);
  if (!fresh) return;
  // Each info id is added at most once, since MissionOf finds missions by that id alone and would
  // never reach a second one.
  if (MissionOf(player, dispatchMissionInfoId)) {
    DebugUtils::Log("Cant add dispatch mission : " + dispatchMissionInfoId);
    return;
  }
  if (!player.DispatchMission()) player.DispatchMission() = std::make_shared<DispatchMission>();
  player.DispatchMission()->currentDispatchMissions.push_back(std::move(*fresh));
}

void PlayerUtils::UpdateCancelDispatchMission(const std::string& dispatchMissionInfoId, PlayfabPlayer& player) {
  CurrentDispatchMission* mission = MissionOf(player, dispatchMissionInfoId);
  if (!mission) {
    Skip("cancelling the dispatch mission " + dispatchMissionInfoId + ", which is not running");
    return;
  }
  // The mission keeps its slot, id and type; only the completion date and the assigned characters
  // are cleared, so it can be sent out again.
  mission->completeDate.reset();
  mission->characterId.clear();
}

// Pairs old and new missions by position, then takes the cost and stores the refresh count. With
// three available ids and two fresh ones, the first two slots change and the third stays; fresh
// ids beyond the number of available ones go unused.
void PlayerUtils::ApplyManualDispatchRefresh(const std::vector<std::string>& availableMissionInfoIds,
                                             const std::vector<std::string>& freshMissionIds,
                                             const std::vector<std::pair<std::string, int64_t>>& cost,
                                             std::optional<int32_t> numOfManualRefresh, PlayfabPlayer& player,
                                             const Pool& pool) {
  size_t next = 0;
  for (const std::string& infoId : availableMissionInfoIds) {
    // Slots left over when the reply brings too few missions keep their old mission.
    if (next == freshMissionIds.size()) break;
    UpdateNewDispatchMission(infoId, freshMissionIds[next++], player, pool);
  }
  for (const auto& [currencyId, amount] : cost) {
    // The cost is passed as a positive number, because Subtract supplies the sign. A currency the
    // player doesn't hold is skipped silently by the updater.
    UpdatePlayerCurrencyData(currencyId, static_cast<int32_t>(amount), ModifyType::Subtract, 0, player);
  }
  if (!player.DispatchMission()) player.DispatchMission() = std::make_shared<DispatchMission>();
  // Assigned even when the argument is empty, which clears the held count.
  // UpdateRefreshedDispatchMission differs here: there an unset count keeps the old one.
  player.DispatchMission()->numOfManualRefresh = numOfManualRefresh;
}
