// Growing the game's characters and gear from the first-generation screens. Those screens show the game's
// own characters, so these routes change the game account's records: the request names the game session
// ("playerId", "sessionToken") beside the route's own keys, and a session that is not that player's is refused.
// Experience is paid with the first-generation account's upgrade items and coins; a limit break and a card
// level are paid as the game's own breakthrough and skill level are. Each answers the grown record; a refusal
// changes neither account.
#include <algorithm>
#include <limits>
#include <set>

#include "core/player/PlayerData.h"
#include "platform/reflect/Json.h"
#include "rules/character/ExperienceCap.h"
#include "rules/equipment/GearUtils.h"
#include "server/Database.h"
#include "server/PlayerStore.h"
#include "server/firstgen/LegacyRoutes.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server::FirstGeneration {

namespace {

using PC = PlayfabConstants;
using Message = PlayfabPlayer::PlayerData;
using CharacterRecord = PlayfabPlayer::Character;
using StaticCharacter = StaticData::CharacterStaticData;

constexpr size_t kMaximumSelection = 64;
constexpr int kMaximumCount = 100000;
// The consuming area of the gear page holds twelve pieces.
constexpr size_t kMaximumConsumed = 12;

// Runs the change on the game player that the request's session belongs to, in one transaction of the game's
// accounts: a refusal of either kind rolls it back.
template <class Change>
void WithGamePlayer(RouteCall& call, Change&& change) {
  if (!call.game) throw RouteRefusal("Error_PlayerNotFound");
  const std::string playerId = call.Text("playerId");
  const std::string ticket = call.Text("sessionToken");
  if (playerId.empty() || ticket.empty()) throw RouteRefusal("Error_SessionTokenInvalid");
  Database& game = *call.game;
  try {
    game.Transaction([&] {
      auto session = game.FindSession(ticket, call.now);
      auto account = session ? game.FindAccount(session->masterId) : std::nullopt;
      if (!account || account->playerId.empty() || account->playerId != playerId)
        throw RouteRefusal("Error_SessionTokenInvalid");
      PlayerStore store(game, playerId);
      store.Load();
      change(store.Player());
      store.Save(playerId);
    });
  } catch (const Refusal& refusal) {
    throw RouteRefusal(refusal.message);
  }
}

std::string CharacterIdOf(int number) {
  if (number <= 0) throw RouteRefusal("Error_InvalidParameter");
  return "Char_" + std::to_string(number);
}

const StaticCharacter& StaticOf(const RouteCall& call, const std::string& characterId) {
  const auto* found = call.pool.StaticCharacters().Find(characterId);
  if (!found || !*found) throw RouteRefusal("Error_CharacterStaticDataNotFound");
  return **found;
}

std::shared_ptr<CharacterRecord> OwnedOf(Message& player, const std::string& characterId) {
  auto owned = FindRecord(player.character, characterId);
  if (!owned) throw RouteRefusal("Error_CharacterDataNotFound");
  return owned;
}

Json RecordJson(const CharacterRecord& character) {
  return Json::parse(engine::ToJson(character));
}

RouteAnswer CharacterAddExp(RouteCall& call) {
  const std::string characterId = CharacterIdOf(call.Int("characterID"));
  const Json& items = call.body.contains("items") ? call.body["items"] : Json();
  if (!items.is_object() || items.empty() || items.size() > kMaximumSelection)
    throw RouteRefusal("Error_InvalidParameter");
  // The selection: first-generation upgrade items and their counts, paid from the first-generation account.
  int64_t added = 0, cost = 0;
  Json& held = call.state["items"];
  if (!held.is_object()) held = Json::object();
  Json remaining = held;
  for (const auto& [key, count] : items.items()) {
    if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos)
      throw RouteRefusal("Error_InvalidParameter");
    if (!count.is_number_integer() || count.get<int64_t>() < 1 || count.get<int64_t>() > kMaximumCount)
      throw RouteRefusal("Error_InvalidParameter");
    const int number = std::stoi(key);
    const UpgradeItemGrowth growth = GrowthOfUpgradeItem(call.pool, number);
    if (growth.exp <= 0) throw RouteRefusal("Error_InvalidParameter");
    const int quantity = count.get<int>();
    const std::string slot = std::to_string(static_cast<int>(PC::ItemType::UpgradeItem)) + ":" + key;
    const int owned = remaining.value(slot, 0);
    if (owned < quantity) throw RouteRefusal("Error_ItemNotEnough");
    remaining[slot] = owned - quantity;
    added += static_cast<int64_t>(growth.exp) * quantity;
    cost += static_cast<int64_t>(growth.coinCost) * quantity;
  }
  const int64_t coins = call.state.value("coin", int64_t(0));
  if (coins < cost) throw RouteRefusal("Error_CurrencyNotEnough");
  const int cap = CharacterExperience::Cap();
  StaticOf(call, characterId);
  Json grown;
  int oldLevel = 0, newLevel = 0;
  WithGamePlayer(call, [&](Message& player) {
    auto character = OwnedOf(player, characterId);
    if (character->exp >= cap) throw RouteRefusal("Error_CharacterOperationFail");
    oldLevel = CharacterUtils::GetLvByExp(character->exp);
    // The last item may pass the top level: the excess is lost.
    character->exp = static_cast<int32_t>(std::min<int64_t>(int64_t(character->exp) + added, cap));
    newLevel = CharacterUtils::GetLvByExp(character->exp);
    grown = RecordJson(*character);
  });
  for (auto it = remaining.begin(); it != remaining.end();) {
    if (it->is_number_integer() && it->get<int64_t>() <= 0) {
      it = remaining.erase(it);
    } else {
      ++it;
    }
  }
  held = std::move(remaining);
  call.state["coin"] = coins - cost;
  return {200,
          {{"character", grown},
           {"oldLevel", oldLevel},
           {"newLevel", newLevel},
           {"levelMax", CharacterUtils::MaxLevel},
           {"playerCoin", coins - cost},
           {"items", held}}};
}

RouteAnswer CharacterLimitBreak(RouteCall& call) {
  const std::string characterId = CharacterIdOf(call.Int("characterID"));
  const StaticCharacter& record = StaticOf(call, characterId);
  Json grown;
  WithGamePlayer(call, [&](Message& player) {
    auto character = OwnedOf(player, characterId);
    const int32_t next = character->breakThroughLevel + 1;
    if (next > record.maxBreakThroughLevel) throw RouteRefusal("Error_CharacterOperationFail");
    const StaticCharacter::BreakThrough* step = nullptr;
    for (const auto& candidate : record.breakThrough) {
      if (candidate.breakThroughLevel == next) step = &candidate;
    }
    if (!step) throw RouteRefusal("Error_CharacterOperationFail");
    SpendCostLines(player, step->enchantment, true);
    character->breakThroughLevel = next;
    grown = RecordJson(*character);
  });
  return {200, {{"character", grown}}};
}

bool IsCardSlot(const std::string& skillId) {
  const size_t underscore = skillId.rfind('_');
  const std::string slot = underscore == std::string::npos ? skillId : skillId.substr(underscore + 1);
  return slot == "BasicAttack" || slot == "Rage" || slot == "SoulSkill";
}

// A card is the character's basic attack, rage or soul skill: card n is the n-th of them in the record.
RouteAnswer CharacterCardLevelUp(RouteCall& call) {
  const std::string characterId = CharacterIdOf(call.Int("characterID"));
  const int cardId = call.Int("cardID");
  const StaticCharacter& record = StaticOf(call, characterId);
  const StaticCharacter::Skill* skill = nullptr;
  int number = 0;
  for (const auto& candidate : record.skill) {
    if (IsCardSlot(candidate.skillId) && ++number == cardId) skill = &candidate;
  }
  if (!skill) throw RouteRefusal("Error_InvalidParameter");
  Json grown;
  WithGamePlayer(call, [&](Message& player) {
    auto character = OwnedOf(player, characterId);
    CharacterRecord::SkillData* held = nullptr;
    for (auto& entry : character->skillData) {
      if (entry.skillId == skill->skillId) held = &entry;
    }
    if (!held) held = &character->skillData.emplace_back(skill->skillId, 1);
    const int32_t next = std::max(held->lv, 1) + 1;
    if (SkillPointsInUse(*character) + 1 > record.skillMaxLevelBase() + character->skillExtraMaxLevel)
      throw RouteRefusal("Error_CharacterOperationFail");
    const StaticCharacter::SkillLvUpRequirement* requirement = nullptr;
    for (const auto& step : skill->lvUpRequirement) {
      if (step.toLv == next) requirement = &step;
    }
    if (!requirement) throw RouteRefusal("Error_CharacterOperationFail");
    SpendCostLines(player, requirement->enchantment, false);
    held->lv = next;
    grown = RecordJson(*character);
  });
  return {200, {{"character", grown}, {"cardID", cardId}}};
}

// Feeding a gear with other gears: each gives its consuming experience, for the coins per point of the game's
// gear upgrade; the gear holds at most its top level's experience. A consumed piece that is worn comes off its
// wearer (the page warns of it first); locked or repeated pieces are refused.
RouteAnswer GearAddExp(RouteCall& call) {
  const std::string gearId = call.Text("gearId");
  const std::vector<std::string> consumed = call.Texts("consumingGearIds");
  if (gearId.empty() || consumed.empty() || consumed.size() > kMaximumConsumed)
    throw RouteRefusal("Error_InvalidParameter");
  if (std::set<std::string>(consumed.begin(), consumed.end()).size() != consumed.size())
    throw RouteRefusal("Error_InvalidParameter");
  Json grown;
  WithGamePlayer(call, [&](Message& player) {
    auto gear = FindRecord(player.gear, gearId);
    if (!gear) throw RouteRefusal("Error_GearDataNotFound");
    const int32_t topExp = GearUtils::GetMaxExp(*gear, call.pool);
    if (topExp <= 0 || gear->exp >= topExp) throw RouteRefusal("Error_GearOperationInvalid");
    int64_t provided = 0;
    for (const std::string& id : consumed) {
      auto material = FindRecord(player.gear, id);
      if (!material) throw RouteRefusal("Error_GearDataNotFound");
      if (id == gearId || material->locked) throw RouteRefusal("Error_GearOperationInvalid");
      provided += GearUtils::GetConsumingExp(*material, call.pool);
    }
    if (provided <= 0 || provided > std::numeric_limits<int32_t>::max() / 2)
      throw RouteRefusal("Error_GearOperationInvalid");
    const auto& reference = call.pool.StaticGearUpgradeExpReferences();
    if (reference && !reference->currencyId.empty() && reference->costPerExp > 0)
      SpendCurrency(player, reference->currencyId, provided * reference->costPerExp);
    for (const std::string& id : consumed) {
      RemoveRecord(player.gear, id);
      for (auto& character : ListOf(player.character)) {
        std::erase_if(character->gearEquipped,
                      [&](const CharacterRecord::GearEquipped& entry) { return entry.gearInstanceId == id; });
      }
      for (auto& team : ListOf(player.team)) {
        std::erase_if(team->equippedGearList,
                      [&](const PlayfabPlayer::Team::GearEquipped& entry) { return entry.gearInstanceId == id; });
      }
    }
    gear->exp = static_cast<int32_t>(std::min<int64_t>(int64_t(gear->exp) + provided, topExp));
    gear->lv = GearUtils::GetLvByExp(gear->rarity, gear->exp, call.pool);
    grown = Json::parse(engine::ToJson(*gear));
  });
  return {200, {{"gear", grown}, {"consumedGearIds", consumed}}};
}

LEGACY_ROUTE("CharacterAddExp", CharacterAddExp)
LEGACY_ROUTE("CharacterLimitBreak", CharacterLimitBreak)
LEGACY_ROUTE("CharacterCardLevelUp", CharacterCardLevelUp)
LEGACY_ROUTE("GearAddExp", GearAddExp)

}  // namespace

}  // namespace Ulmar::Korvex::Server::FirstGeneration
