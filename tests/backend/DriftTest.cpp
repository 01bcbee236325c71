// After each operation the client's player state equals a fresh copy from the services.
#include <functional>
#include <sstream>

#include "BackendHarness.h"
#include "backend/BackendScreens.h"
#include "backend/purchases/IAPManagerV2.h"
#include "core/indexes/QvGameDataManager.h"
#include "platform/services/GameServices.h"
#include "platform/services/Purchases.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/player/PlayerUtils.h"
#include "screens/dispatch/DispatchWidgets.h"
#include "server/PlayerStore.h"

namespace Ulmar::Korvex {
namespace {

// Runs a long chain of backend operations for one guest player against the real local services.
// After each one it dumps the client's in-memory player state as text and compares it with a dump
// of a second state, filled from a single GetPlayerDataAZ request. The steps share that player and
// run in list order, so later ones live on what earlier ones left: gear won in a dungeon is worn,
// then used up by upgrading and forging. Where the client's state is changed by a screen and not
// by the backend call, the step makes that change itself before the comparison.
template <class Map>
void Section(std::ostringstream& out, const char* name, const Map& map) {
  // The text follows the map's own iteration order and prints a null record as "null". An entry
  // that exists without a record therefore differs from an entry that is absent.
  out << name << ":";
  for (const auto& [id, record] : map) out << " " << id << "=" << (record ? record->ToJson() : "null");
  out << "\n";
}

// Every record of the state, one line per kind.
std::string StateText(const ::PlayfabPlayer& state) {
  // Only what is written here takes part in the comparison. A new kind of record needs a line of
  // its own here and its key in kAllKeys.
  std::ostringstream out;
  out << "player: " << state.PlayerId() << " " << state.PlayerName() << " exp " << state.Exp() << " cap "
      << state.PlayerLvBreakthrough() << "\n";
  Section(out, "gears", state.Gears());
  Section(out, "teams", state.Teams());
  Section(out, "characters", state.Characters());
  Section(out, "currencies", state.Currencies());
  Section(out, "dungeonCompleteds", state.DungeonCompleteds());
  Section(out, "currentDungeons", state.CurrentDungeons());
  Section(out, "mails", state.Mails());
  Section(out, "loginBonus", state.LoginBonus());
  Section(out, "stores", state.Stores());
  Section(out, "gachaHistories", state.GachaHistories());
  Section(out, "inventories", state.Inventories());
  Section(out, "mythoses", state.Mythoses());
  Section(out, "refreshItemRecords", state.RefreshItemRecords());
  Section(out, "dungeonRunHistories", state.DungeonRunHistories());
  Section(out, "dungeonHistories", state.DungeonHistories());
  Section(out, "missions", state.Missions());
  Section(out, "missionPrimeAccess", state.MissionPrimeAccess());
  Section(out, "uniqueItems", state.UniqueItems());
  // These four are single records that may be null, so each is tested before it is read and a
  // missing one still prints its line. That keeps both texts at the same number of lines.
  out << "dispatch: " << (state.DispatchMission() ? state.DispatchMission()->ToJson() : "null") << "\n";
  out << "tutorial: " << (state.Tutorial() ? state.Tutorial()->ToJson() : "null") << "\n";
  out << "linked: " << (state.ThirdPartyAuthInfo() ? engine::ToJson(*state.ThirdPartyAuthInfo()) : "null") << "\n";
  out << "quests: " << (state.QuestAchievement() ? state.QuestAchievement()->ToJson() : "null") << "\n";
  return out.str();
}

// Used for the client's first load and for each fresh copy, so both states are asked for the same
// kinds. A kind dropped from this list would be missing from the fresh copy while operations could
// still fill it on the client.
const std::vector<std::string> kAllKeys = {"playerName",
                                           "playerId",
                                           "playerDisplayId",
                                           "thirdPartyAuthInfo",
                                           "uniqueItem",
                                           "gear",
                                           "team",
                                           "character",
                                           "exp",
                                           "currency",
                                           "buff",
                                           "secretary",
                                           "dungeonCompleted",
                                           "currentDungeon",
                                           "shielder",
                                           "mail",
                                           "lastLoginTimestamp",
                                           "loginDay",
                                           "loginBonus",
                                           "mission",
                                           "store",
                                           "missionPrimeAccess",
                                           "gachaHistory",
                                           "inventory",
                                           "dispatchMission",
                                           "playerJournal",
                                           "mythos",
                                           "refreshItemRecords",
                                           "questAchievement",
                                           "playerBreakthroughLv",
                                           "tutorial",
                                           "dungeonRunHistories"};

// The helpers below are public because the steps are lambdas outside the class that reach them
// through a DriftTest pointer.
class DriftTest : public BackendHarness {
 protected:
  // GoogleTest calls this after a fatal failure too. The base goes first, so the world and the
  // server are gone before the process-wide services and the clock are switched back; left in
  // place, they would carry over into the next test in this process.
  void TearDown() override {
    BackendHarness::TearDown();
    engine::PurchaseService::Replace(nullptr);
    engine::GameServicesSignIn::Replace(nullptr);
    engine::WallClock::UseSystem();
  }
  void SetUp() override {
    BackendScreens::Install(nullptr);
    // One instant for client and server, so that dates sent and dates stored agree: two in the morning in
    // GMT+8, so that the steps that move the clock to the next day stay inside the session's day.
    constexpr int64_t kDay = 86400, kGmt8 = 8 * 3600;
    // Shifts the time by eight hours, cuts it to whole days and shifts it back. For example 100000
    // becomes 128800, which cuts down to 86400, and 86400 less 28800 gives 57600: 16:00 UTC,
    // midnight in GMT+8.
    const int64_t today = (engine::WallClock::NowSeconds() + kGmt8) / kDay * kDay - kGmt8;
    // Freeze takes milliseconds: a midnight of 57600 plus 7200 seconds becomes 64800000. It comes
    // before the base SetUp because the server starts there, in this same process, and must see
    // the frozen time from its first request.
    engine::WallClock::Freeze((today + 2 * 3600) * 1000);
    // Creates the home folder, the server and the client, so whatever uses home, server, scene or
    // client has to come after this call.
    BackendHarness::SetUp();
    // The device's accounts live in this run's home, where the services redeem their codes.
    engine::GameServicesSignIn::Replace(std::make_unique<engine::LocalGameServicesSignIn>(home));
    LogInAsGuest();
    // Fills every compared kind before the first step. Without it the first comparison would
    // report records that the client had simply not asked for yet. It follows the log-in, which
    // settles whose records are fetched.
    ASSERT_TRUE(Await(client->GetPlayerDataAZ(kAllKeys)));
    LoadSampleTables();
    // The character models that the character screens read.
    indexes = scene->AddRoot("Indexes")->AddComponent<QvGameDataManager>();
    indexes->ConvertCharacterData();
  }
  QvGameDataManager* indexes = nullptr;

 public:
  // Items that a mail or a draw would bring: stored by the services and fetched again, as a log-in does.
  bool GiveItem(const std::string& itemId, int32_t amount) {
    const std::string playerId = client->Player().PlayerId();
    // Goes to the services' database directly, past the client. Load, change and save share one
    // transaction, so the services never see a half-made change.
    server->database().Transaction([&] {
      Server::PlayerStore store(server->database(), playerId);
      store.Load();
      auto& inventory = store.Player().inventory;
      // The inventory is optional and may be absent, so it is created before it is searched.
      if (!inventory) inventory.emplace();
      auto held =
          std::find_if(inventory->begin(), inventory->end(), [&](const auto& item) { return item->itemId == itemId; });
      // An item not held yet gets a record at the end of the list, and held is pointed at it. The
      // addition below then serves both cases: 5 held and 40 given makes 45.
      if (held == inventory->end()) {
        auto item = std::make_shared<PlayfabPlayer::Inventory>();
        item->itemId = itemId;
        held = inventory->insert(inventory->end(), item);
      }
      (*held)->amount += amount;
      store.Save(playerId);
    });
    // The client knows nothing of the database change until it fetches the inventory again.
    // Without this the next comparison would differ by the items given.
    return Await(client->GetPlayerDataAZ({"inventory"})) != nullptr;
  }
  // A paid item through the purchase manager and the local store, as the shop buys it: paid, granted by the
  // services, confirmed. The same purchase sent again grants nothing.
  bool BuyPaidItem(const std::string& storeId, const std::string& storeItemId, const std::string& productId) {
    engine::PurchaseService::Replace(std::make_unique<engine::LocalPurchaseService>(home));
    // The listings are set on the local service itself. The cast is to a reference, so it throws
    // if another kind of service is installed.
    dynamic_cast<engine::LocalPurchaseService&>(engine::PurchaseService::Current())
        .SetListings({{productId, "Gems", "A pouch of gems", "US$4.99", "USD", 4.99, true}});
    auto* manager = scene->FindRoot("Managers")->AddComponent<IAPManagerV2>();
    // Filled by the listener below. The purchase is kept here so that the very same one can be
    // sent twice and then finished.
    std::vector<engine::StorePurchase> waiting;
    int verified = 0;
    manager->OnIAPTransactionWaitToValidate.Add(
        manager, [&waiting](const engine::StorePurchase& product, const std::vector<IAPReceiptEntry>&) {
          waiting.push_back(product);
        });
    manager->OnIAPTransactionsVerifySuccessfully.Add(
        manager, [&verified](const std::optional<IAPItem>&, const engine::StorePurchase&) { ++verified; });
    // Called after both listeners are in place, so that no event of the purchase flow is missed.
    manager->InitializePurchasing();
    if (!PumpWorld([&] { return manager->IsInitialized(); })) return false;
    manager->InitiatePurchase(IAPItem(storeId, storeItemId, productId));
    if (!PumpWorld([&] { return !waiting.empty(); })) return false;
    // Sends one purchase twice and expects exactly one success event per round: the count is 1
    // after the first and 2 after the second. That the repeat leaves client and services in
    // agreement is checked by the comparison after the step.
    for (int round = 1; round <= 2; ++round) {
      manager->BackendValiation(waiting[0]);
      if (!Pump([&] { return verified == round; })) return false;
    }
    // Comes after both rounds, so the purchase is still unconfirmed at the store while it is sent
    // the second time.
    manager->FinishTransaction(waiting[0]);
    manager->DestroyNow();  // its listeners hold this call's locals
    return true;
  }
  // A link from the account settings: the platform's sign-in, the backend's link, then the record of linked ids.
  bool Link(const std::function<void(std::function<void()>, std::function<void()>)>& link) {
    // Counts both callbacks instead of keeping a flag. The wait ends at the first call of either
    // one, and the link passes only with one success and no failure; if neither comes within
    // PumpWorld's frames, both stay 0 and the result is false.
    int linked = 0, failed = 0;
    link([&linked] { ++linked; }, [&failed] { ++failed; });
    return PumpWorld([&] { return linked + failed > 0; }) && linked == 1 && failed == 0;
  }
  // The state that a fresh log-in would load.
  std::string FreshState() {
    // A second client state filled by the player-data function alone.
    auto reply = engine::HttpClient::Shared().Post(client->apiUrl + "GetPlayerDataAZ?code=" + client->apiKey,
                                                   FunctionParameters()
                                                       .Add("playerId", client->Player().PlayerId())
                                                       .Add("version", PlayfabManager::ApplicationVersion())
                                                       .Add("keys", std::string_view(engine::ToJson(kAllKeys)))
                                                       .Add("sessionToken", client->SessionTicket())
                                                       .ToJson(),
                                                   {{"Content-Type", "application/json"}});
    // A failed request gives a text that cannot match the client's first line, which starts with
    // "player:", so the comparison fails instead of passing unnoticed.
    if (!Pump([&] { return reply->done(); }) || !reply->succeeded()) return "no reply";
    auto message = engine::FromJson<PlayfabPlayer::PlayerData>(reply->body());
    ::PlayfabPlayer fresh;
    // The reply goes into a local state and not through the client's own GetPlayerDataAZ. That
    // call would refresh the state under test and hide the very difference that the test looks
    // for.
    fresh.SetPlayerData(message);
    // A log-in does not take the count of level-cap raises over from the message: compare it as stored.
    fresh.PlayerLvBreakthrough() = message.playerBreakthroughLv;
    return StateText(fresh);
  }
};

// Line by line, so that a difference names its kind of record.
void ExpectSameState(const std::string& client, const std::string& fresh) {
  std::istringstream a(client), b(fresh);
  std::string left, right;
  // Both texts come from StateText with the same kinds in the same order, so line n of one faces
  // line n of the other. EXPECT_EQ lets the loop go on, so one run shows every kind that differs.
  while (std::getline(a, left) && std::getline(b, right)) {
    EXPECT_EQ(left, right);
  }
}

// The player's records of a kind in the order they are held.
template <class Map>
std::vector<std::string> IdsOf(const Map& map) {
  // Returns copies of the ids, which stay usable while an operation changes the map. The steps
  // pick ids by position without a size check, so they rely on earlier steps having brought enough
  // records.
  std::vector<std::string> ids;
  for (const auto& [id, record] : map) ids.push_back(id);
  return ids;
}

using Source = UpgradeGearExpSource;
using ItemType = PlayfabConstants::ItemType;

// The name appears in the trace of a failure. The function returns true when the operation gave
// what the step needs; whether the two states agree is checked by the loop and not by the step.
struct Step {
  const char* name;
  std::function<bool(DriftTest*, PlayfabManager*)> run;
};

// A difference does not stop the run and may show again after later steps, so the first step
// reported is the one to look at. A new step belongs where the items, currencies and records it
// needs are already there, and where it does not use up what later steps need.
TEST_F(DriftTest, TheClientStateEqualsAFreshCopyAfterEveryOperation) {
  std::string instance;
  const Step steps[] = {
      {"SetPlayerName", [](DriftTest* t, PlayfabManager* c) { return t->Await(c->SetPlayerName("Aster")); }},
      {"UpdatePlayerTutorial",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->UpdatePlayerTutorial("T_Battle")) != nullptr; }},
      {"UpdateRefreshItem",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->UpdateRefreshItem()) != nullptr; }},
      {"BuyStoreItem",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->BuyStoreItem("S00001", "S00001_1", 3)) != nullptr; }},
      {"BuyStoreItem with crystals",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->BuyStoreItem("S00001", "S00001_2", 1)) != nullptr; }},
      {"ManualRefreshStoreItem",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->ManualRefreshStoreItem("S00001")) != nullptr; }},
      {"UnLockCharacter",
       [](DriftTest* t, PlayfabManager* c) {
         // Before the draws, which may bring the character itself.
         if (!t->GiveItem("I900004", PlayfabConstants::costForUnlockCharacter)) return false;
         // The callback hands over the new record, which the step needs for the insertion below.
         // Success therefore takes both a true result and a record that arrived.
         std::shared_ptr<PlayfabPlayer::Character> unlocked;
         auto keep = [&unlocked](std::shared_ptr<PlayfabPlayer::Character> record) { unlocked = std::move(record); };
         if (!t->Await(c->UnLockCharacter("Char_4", keep)) || !unlocked) return false;
         // The portfolio records the new character as it shows its card.
         c->Player().Characters().insert_or_assign(unlocked->characterId, unlocked);
         return true;
       }},
      {"Gacha", [](DriftTest* t, PlayfabManager* c) { return t->Await(c->Gacha("G00001", 10)) != nullptr; }},
      {"ClaimAchievementReward",
       [](DriftTest* t, PlayfabManager* c) {
         // Ten draws reach the achievement of ten draws.
         return t->Await(c->ClaimAchievementReward({"QT40001"})) != nullptr;
       }},
      {"EnterDungeon and FinishDungeon",
       [](DriftTest* t, PlayfabManager* c) {
         // The services name each entry into a dungeon with an instance id. FinishDungeon has to
         // send the id of this entry back, so the two calls form one step.
         auto entered = t->Await(c->EnterDungeon("MQ_1_1_1", nullptr));
         if (!entered) return false;
         FinishDungeonResult result;
         result.normalOneTimeRewarded = true;
         result.achievement1Achieved = true;
         return t->Await(c->FinishDungeon("MQ_1_1_1", entered->dungeonInstanceId, result)) != nullptr;
       }},
      {"RaidDungeon",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->RaidDungeon("MQ_1_1_1", 2)) != nullptr; }},
      {"CharacterSkillLevelUp",
       [](DriftTest* t, PlayfabManager* c) {
         // The caller states the price, here 1000 of CUR00001 and 2 of I100001.
         std::vector<QvRequirementItemData> costs{{"CUR00001", 1000, PlayfabConstants::ItemType::Currency},
                                                  {"I100001", 2, PlayfabConstants::ItemType::Item}};
         return t->Await(c->CharacterSkillLevelUp("Char_1", "char_1_Basic", costs)) != nullptr;
       }},
      {"CharacterSkillLevelReset",
       [](DriftTest* t, PlayfabManager* c) {
         // The respec page pays the crystals that the rule picks, paid ones first.
         std::vector<QvRequirementItemData> costs;
         // The price may be split over several currencies, so each line of the calculation becomes
         // a cost entry of its own.
         for (const auto& line :
              CurrencyUtils::CalculatePremiumCurrencyPurchase(CurrencyUtils::SingleSkillResetCost, c->Player())) {
           costs.push_back({line.currencyId, static_cast<int32_t>(line.amount), ItemType::Currency});
         }
         // With no lines there is nothing to pay with, so the step fails here instead of sending a
         // reset without a price.
         if (costs.empty()) return false;
         auto record = t->Await(c->CharacterSkillLevelReset("Char_1", {"char_1_Basic"}, costs));
         // Compares addresses and not contents: the record returned must be the same object that
         // the player's map holds, so that whoever keeps it sees the same data as the player
         // state.
         return record && c->Player().Characters().Find("Char_1")->get() == record.get();
       }},
      {"ForgingItem",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->ForgingItem("FI00001", 1)) != nullptr; }},
      {"EditTeam",
       [](DriftTest* t, PlayfabManager* c) {
         // Edits team "2" and leaves teams "0" and "1" to the gear steps further down.
         auto team = std::make_shared<PlayfabPlayer::Team>();
         team->teamId = "2";
         team->teamName = "Night Watch";
         team->formation = {{"Char_1", 0}, {"Char_2", 3}};
         return t->Await(c->EditTeam(team));
       }},
      {"ClaimMailReward",
       [](DriftTest* t, PlayfabManager* c) {
         // The ids are copied out first, so the map is not being walked while the claim changes
         // the mails.
         std::vector<std::string> ids;
         for (const auto& [id, mail] : c->Player().Mails()) ids.push_back(id);
         return t->Await(c->ClaimMailReward(ids)) != nullptr;
       }},
      {"RemoveExpiredMail",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->RemoveExpiredMail(std::nullopt)) != nullptr; }},
      {"RefreshDispatchMission",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->RefreshDispatchMission()) != nullptr; }},
      {"StartDispatchMission",
       [](DriftTest* t, PlayfabManager* c) {
         return t->Await(c->StartDispatchMission("DMI00001", {"Char_2"}, engine::WallClock::NowSeconds())) != nullptr;
       }},
      {"ManualRefreshDispatchMission",
       [](DriftTest* t, PlayfabManager* c) {
         // The dispatch page sends the state of each mission on its board.
         engine::OrderedMap<std::string, DispatchMissionListItemController::DispatchMissionState> states;
         // A mission without a character is sent as Available, one with a character as Dispatched.
         // The step before this one has sent Char_2 on DMI00001, so the board is not idle here.
         // The record is read without a null check, which relies on RefreshDispatchMission having
         // run.
         for (const auto& mission : c->Player().DispatchMission()->currentDispatchMissions) {
           states.insert_or_assign(mission.dispatchMissionInfoId,
                                   mission.characterId.empty()
                                       ? DispatchMissionListItemController::DispatchMissionState::Available
                                       : DispatchMissionListItemController::DispatchMissionState::Dispatched);
         }
         return t->Await(c->ManualRefreshDispatchMission(states)) != nullptr;
       }},
      {"RefreshLoginBonus and ClaimLoginBonus",
       [](DriftTest* t, PlayfabManager* c) {
         // The && keeps the order: the claim is sent only once the refresh has given a reply.
         return t->Await(c->RefreshLoginBonus()) != nullptr && t->Await(c->ClaimLoginBonus("LB00001")) != nullptr;
       }},
      {"ClaimQuestPoints",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->ClaimQuestPoints({"QT00001"})) != nullptr; }},
      {"ClaimQuestBonusReward",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->ClaimQuestBonusReward("Q00001")) != nullptr; }},
      {"FinishDungeon with gear",
       [](DriftTest* t, PlayfabManager* c) {
         auto entered = t->Await(c->EnterDungeon("MQ_1_1_2", nullptr));
         if (!entered) return false;
         FinishDungeonResult won;
         won.normalOneTimeRewarded = true;
         auto reply = t->Await(c->FinishDungeon("MQ_1_1_2", entered->dungeonInstanceId, won));
         // Exactly two pieces must drop. The gear steps that follow pick pieces by position, up to
         // the fourth, and count on this win.
         return reply && reply->gear && reply->gear->size() == 2;
       }},
      {"EquipTeamGears",
       [](DriftTest* t, PlayfabManager* c) {
         auto gears = IdsOf(c->Player().Gears());
         // Positions 0 and 2 of team "0" are filled here, and SwapAllGear later exchanges just
         // these two. The gear type is read from each record because the drops are not known
         // beforehand.
         std::vector<PlayfabPlayer::Team::GearEquipped> worn{
             {0, gears[0], c->Player().Gears().Find(gears[0])->get()->gearType},
             {2, gears[1], c->Player().Gears().Find(gears[1])->get()->gearType}};
         return t->Await(c->EquipTeamGears("0", worn)) != nullptr;
       }},
      {"EquipGear and SwapAllGear",
       [](DriftTest* t, PlayfabManager* c) {
         auto gears = IdsOf(c->Player().Gears());
         if (!t->Await(c->EquipGear("1", 3, gears[2]))) return false;
         // The backend answers without the team: the caller puts the gear on the team itself.
         const auto gear = *c->Player().Gears().Find(gears[2]);
         std::vector<PlayfabPlayer::Team::GearEquipped> worn;
         // If the team or its record is missing, the list stays empty and the new piece becomes
         // its only entry.
         if (const auto* team = c->Player().Teams().Find("1"); team && *team) worn = (*team)->equippedGearList;
         // Keeps two rules of a team's gear: a piece is worn in one place only, and a position
         // holds one piece of each type. At position 3 an entry of the same type goes, while one
         // of another type stays.
         std::erase_if(worn, [&](const PlayfabPlayer::Team::GearEquipped& entry) {
           return entry.gearInstanceId == gears[2] || (entry.pos == 3 && entry.gearType == gear->gearType);
         });
         worn.push_back({3, gears[2], gear->gearType});
         PlayerUtils::UpdateTeamGearEquip("1", std::move(worn), c->Player());
         return t->Await(c->SwapAllGear("0", 0, 2));
       }},
      {"UpgradeGear",
       [](DriftTest* t, PlayfabManager* c) {
         // Read again in each step, since using up gear shifts the positions: once this upgrade
         // has consumed the second piece, the ids after it move up by one.
         auto gears = IdsOf(c->Player().Gears());
         std::vector<Source> sources{{gears[1], ItemType::Gear, 1}, {"I000001", ItemType::Item, 2}};
         std::vector<std::string> seen;
         c->OnGearUpgrade.Add(
             engine::Detached([&seen](const std::string& id, const std::vector<Source>&) { seen.push_back(id); }));
         auto reply = t->Await(c->UpgradeGear(gears[0], sources));
         // The listener writes to a local of this step, so it has to be gone before the step
         // returns. The same holds for the dungeon-run event further down.
         c->OnGearUpgrade.Clear();
         // Expects one event, for the upgraded piece alone, and the piece used as material gone
         // from the client's map.
         return reply && seen == std::vector<std::string>{gears[0]} && c->Player().Gears().Find(gears[1]) == nullptr;
       }},
      {"ForgingGear",
       [](DriftTest* t, PlayfabManager* c) {
         auto gears = IdsOf(c->Player().Gears());
         auto reply = t->Await(c->ForgingGear("FG00001", "G0001", {gears[2], gears[3]}));
         return reply && reply->newGears && reply->newGears->size() == 1;
       }},
      {"UpgradeMythosLv",
       [](DriftTest* t, PlayfabManager* c) {
         auto mythos = IdsOf(c->Player().Mythoses());
         std::vector<Source> sources{{"I100003", ItemType::Item, 5}, {"I100002", ItemType::Item, 10}};
         auto reply = t->Await(c->UpgradeMythosLv(mythos[0], sources));
         // The sources offered are worth more than the mythos can take, so the step insists on a
         // refund. This way the comparison also covers items that are given back.
         return reply && reply->expSourceRefund && !reply->expSourceRefund->empty();
       }},
      {"MythosLvBreakthrough",
       [](DriftTest* t, PlayfabManager* c) {
         return t->Await(c->MythosLvBreakthrough(IdsOf(c->Player().Mythoses())[0])) != nullptr;
       }},
      {"EquipMythos and MythosBreakthrough",
       [](DriftTest* t, PlayfabManager* c) {
         auto mythos = IdsOf(c->Player().Mythoses());
         // The mythos screens set the wearer themselves once the backend accepts.
         if (!t->Await(c->EquipMythos("Char_2", mythos[1]))) return false;
         // Wearing is stored on both records, the character's and the mythos's, and both must be
         // set or one of the two lines differs from the services' copy.
         c->Player().Characters().Find("Char_2")->get()->mythosEquiped = mythos[1];
         c->Player().Mythoses().Find(mythos[1])->get()->equipmentBy = "Char_2";
         // The material is the mythos that Char_2 has just put on. Using it up must therefore also
         // settle the wearer's record on the client as the services have it.
         std::vector<Source> copy{{mythos[1], ItemType::Mythos, 1}};
         return t->Await(c->MythosBreakthrough(mythos[0], copy)) != nullptr;
       }},
      {"CharacterSkillExtraMaxLevel",
       [](DriftTest* t, PlayfabManager* c) {
         if (!t->Await(c->CharacterSkillExtraMaxLevel("Char_1"))) return false;
         // The character screen takes the chips it confirmed.
         PlayerUtils::UpdatePlayerInventortData("I600001", 3, PlayfabConstants::ModifyType::Subtract, 0, c->Player());
         return c->Player().Characters().Find("Char_1")->get()->skillExtraMaxLevel == 1;
       }},
      {"PotentialDataUpdate",
       [](DriftTest* t, PlayfabManager* c) {
         if (!t->Await(c->PotentialDataUpdate("Char_1", 0, true))) return false;
         // The mind page takes the slot's requirements after the unlock.
         PlayerUtils::UpdatePlayerInventortData("I100001", 2, PlayfabConstants::ModifyType::Subtract, 0, c->Player());
         // This amount and the item count above must equal what the services take for the slot, or
         // the currencies or inventories line differs.
         PlayerUtils::UpdatePlayerCurrencyData("CUR00001", 500, PlayfabConstants::ModifyType::Subtract, 0, c->Player());
         // The second call sends the same slot with the flag turned off again, so both values of
         // the flag are covered by one comparison.
         return t->Await(c->PotentialDataUpdate("Char_1", 0, false));
       }},
      {"FinishDungeonRun",
       [](DriftTest* t, PlayfabManager* c) {
         bool raised = false;
         c->OnFinishDungeonRunSuccess.Add(
             engine::Detached([&raised](const FinishDungeonRunResponse&) { raised = true; }));
         FinishDungeonResult won;
         won.normalOneTimeRewarded = true;
         auto reply = t->Await(c->FinishDungeonRun("DR_1_1", 12, won));
         c->OnFinishDungeonRunSuccess.Clear();
         return reply && raised;
       }},
      {"ResetDungeonRunScore",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->ResetDungeonRunScore("DR01")) != nullptr; }},
      {"RemedyLoginBonus",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->RemedyLoginBonus("LB00001")) != nullptr; }},
      {"CancelDispatchMission",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->CancelDispatchMission("DMI00001")) != nullptr; }},
      {"PlayerLvBreakthrough",
       [](DriftTest* t, PlayfabManager* c) { return t->Await(c->PlayerLvBreakthrough()) != nullptr; }},
      {"CharacterBreakThrough",
       [](DriftTest* t, PlayfabManager* c) {
         // Given beforehand through the services, so that the breakthrough can be paid on both
         // sides.
         if (!t->GiveItem("I900001", 40)) return false;
         auto record = t->Await(c->CharacterBreakThrough("Char_1"));
         if (!record) return false;
         // The breakthrough page takes the items of the step it confirmed.
         const auto* character = c->StaticDataPool().StaticCharacters().Find("Char_1");
         for (const auto& step : (*character)->breakThrough) {
           // The record already carries the level reached, so the step with that same level is the
           // one just paid. With a record at level 1, the steps for levels 2 and up are passed
           // over.
           if (step.breakThroughLevel != record->breakThroughLevel) continue;
           for (const auto& line : step.enchantment) {
             PlayerUtils::UpdatePlayerInventortData(line.itemId, line.value, PlayfabConstants::ModifyType::Subtract, 0,
                                                    c->Player());
           }
         }
         return c->Player().Characters().Find("Char_1")->get() == record.get();
       }},
      {"LinkGooglePlayGameServices",
       [](DriftTest* t, PlayfabManager* c) {
         return t->Link([c](auto linked, auto failed) { c->LinkGooglePlayGameServices(false, linked, failed); });
       }},
      {"BuyStoreItemIAP, then the same purchase again",
       [](DriftTest* t, PlayfabManager*) { return t->BuyPaidItem("S00020", "S00020_1", "korvex.gems.300"); }},
      {"StartDispatchMission and ClaimDispatchMission",
       [](DriftTest* t, PlayfabManager* c) {
         // Sends out the mission that CancelDispatchMission ended earlier. Starting it and moving
         // the clock on belong in one step, since the claim needs the mission to have run its
         // time.
         if (!t->Await(c->StartDispatchMission("DMI00001", {"Char_2"}, engine::WallClock::NowSeconds()))) return false;
         // Four hours on, the mission is done.
         engine::WallClock::Freeze(engine::WallClock::NowMilliseconds() + 5 * 3600 * 1000LL);
         return t->Await(c->ClaimDispatchMission("DMI00001")) != nullptr;
       }},
      {"RefreshShop a day later",
       [](DriftTest* t, PlayfabManager* c) {
         // Past the next midnight in GMT+8 the daily stores restock; the start-up applies the four lists as it
         // signs in.
         constexpr int64_t kDay = 86400, kGmt8 = 8 * 3600;
         const int64_t now = engine::WallClock::NowSeconds();
         // The added 1 always picks a midnight still to come. For example 100000 gives day 1, plus
         // 1 is 2, and 172800 less 28800 is 144000; a time exactly on midnight, 57600, also gives
         // 144000.
         const int64_t midnight = ((now + kGmt8) / kDay + 1) * kDay - kGmt8;
         // One minute past midnight, so the new day has clearly begun for client and services
         // alike. No step follows that would still need the old day.
         engine::WallClock::Freeze((midnight + 60) * 1000);
         auto reply = t->Await(c->RefreshShop());
         if (!reply || !reply->refreshedStore || reply->refreshedStore->empty()) return false;
         auto& player = c->Player();
         // Each list is optional and is applied only if it came. The call itself leaves the
         // client's stores to its caller, so without these lines the stores line would still show
         // the day before.
         if (reply->noChangeStore) player.AddNoChangeStores(*reply->noChangeStore);
         if (reply->newStore) player.AddNewStore(*reply->newStore);
         player.UpdateRefreshedStore(*reply->refreshedStore);
         if (reply->expiredStore) player.RemoveExpiredStore(*reply->expiredStore);
         return true;
       }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // Stops the test at once, since later steps build on this one and would fail for reasons of
    // their own.
    ASSERT_TRUE(step.run(this, client)) << "the operation gave no reply";
    // The quest manager asks for the server's counts after each change.
    ASSERT_TRUE(Await(client->RefreshQuest()));
    // Compared only after the quest refresh, because operations move quest counts on the services
    // that their own replies need not carry. Without the refresh the quests line could differ
    // though the operation itself was applied correctly.
    ExpectSameState(StateText(client->Player()), FreshState());
  }
  // Checked once for the whole run: none of the operations may have put a popup on the screen,
  // even if it gave a reply.
  EXPECT_TRUE(BackendScreens::Current().shownPopups.empty());
}

}  // namespace
}  // namespace Ulmar::Korvex
