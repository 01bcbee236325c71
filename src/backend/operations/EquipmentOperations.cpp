// Gear worn by teams, gear upgrades and forging of gear and items, and worn mythos and their growth. Where the backend
// confirms without listing what it took, the sent materials are subtracted here, with the price the rules give.
#include "backend/PlayfabManager.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "rules/general/DebugUtils.h"
#include "rules/player/PlayerUtils.h"

namespace Ulmar::Korvex {

using ModifyType = PlayfabConstants::ModifyType;
using ItemType = PlayfabConstants::ItemType;
using GearEquipped = PlayfabPlayer::Team::GearEquipped;

namespace {

// The held gear of an instance id; a missing one fails the reply's writes.
std::shared_ptr<PlayfabPlayer::Gear> HeldGear(::PlayfabPlayer& player, const std::string& instanceId) {
  // The result is a shared pointer by value, not a reference into the map. In the calls to
  // RemoveGear below, that temporary keeps the gear alive until the call is over, even when its
  // entry is erased meanwhile.
  const auto* gear = player.Gears().Find(instanceId);
  if (!gear || !*gear) throw std::runtime_error("no gear " + instanceId + " is held");
  return *gear;
}

}  // namespace

// Only the presence of the text is tested, so even an empty reply counts as accepted.
engine::Task<bool> PlayfabManager::EquipGear(std::string teamId, int32_t teamPos, std::string gearInstanceId,
                                             Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("teamId", teamId).Add("teamPos", teamPos).Add("gearInstanceId", gearInstanceId);
  // A reply says the backend accepted the change; whoever asked for it writes it.
  co_return co_await CallText(APIEquipGear, parameters, failure, sync) != nullptr;
}

// The positions are not swapped locally. The team takes the equipment list the backend sends back,
// so the result does not depend on what the client held before.
engine::Task<bool> PlayfabManager::SwapAllGear(std::string teamid, int32_t swapPosA, int32_t swapPosB, Failure failure,
                                               bool sync) {
  auto parameters = Params();
  parameters->Add("teamId", teamid).Add("swapPosA", swapPosA).Add("swapPosB", swapPosB);
  auto reply = co_await Call<SwapAllGearResponse>(APISwapAllGear, parameters, failure, sync);
  if (!reply) co_return false;
  co_return Apply(APISwapAllGear, failure,
                  [&] { PlayerUtils::UpdateTeamGearEquip(teamid, reply->updatedGearEquipped, Player()); });
}

PlayfabManager::Reply<EquipTeamGearsResponse> PlayfabManager::EquipTeamGears(std::string teamId,
                                                                             std::vector<GearEquipped> gearEquippeds,
                                                                             Failure failure, bool sync) {
  // Serialized once for both the log and the request. The view passed to Add points into this
  // named string, which lives as long as the coroutine.
  const std::string list = engine::ToJson(gearEquippeds);
  DebugUtils::Log("Equip team gears, teamId : " + teamId + ", gearEquippeds : \n" + list);
  auto parameters = Params();
  parameters->Add("teamId", teamId).Add("gearEquippeds", std::string_view(list));
  auto reply = co_await Call<EquipTeamGearsResponse>(APIEquipTeamGears, parameters, failure, sync);
  if (!reply) co_return nullptr;
  // The list from the reply is stored, not the one that was sent, so the backend has the last word
  // on who wears what.
  bool applied = Apply(APIEquipTeamGears, failure,
                       [&] { PlayerUtils::UpdateTeamGearEquip(teamId, reply->gearEquippeds, Player()); });
  co_return applied ? reply : nullptr;
}

// The order matters: sum the experience, store the upgraded gear, remove the sources, take the
// coin, then raise the event. The sum has to be first, since a source gear can no longer be looked
// up once it is removed.
PlayfabManager::Reply<UpgradeGearResponse> PlayfabManager::UpgradeGear(std::string gearInstanceId,
                                                                       std::vector<UpgradeGearExpSource> expSource,
                                                                       Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("gearInstanceId", gearInstanceId).AddJsonText("expSource", expSource);
  auto reply = co_await Call<UpgradeGearResponse>(APIUpgradeGear, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIUpgradeGear, failure, [&] {
    if (!reply->gearUpgraded) throw std::runtime_error("the reply has no upgraded gear");
    auto& player = Player();
    // The upgrade's coin, from the experience of the sources before they are gone.
    int64_t experience = 0;
    // Items count per piece and gears once, whatever their amount says. Four items worth 50 each
    // and a gear worth 300 give 4 * 50 + 300 = 500. Sources of another type add nothing and are
    // not removed below either.
    for (const auto& source : expSource) {
      if (source.sourceType == ItemType::Item) {
        // The cast comes before the multiplication, so the product is formed in 64 bits. 100000 *
        // 30000 is 3000000000, more than a 32-bit int can hold.
        experience += static_cast<int64_t>(InventoryUtils::GetItemExpProvided(source.sourceId)) * source.amount;
      } else if (source.sourceType == ItemType::Gear) {
        // A gear that is not held fails the removal below, after the upgraded gear is stored.
        if (const auto* held = player.Gears().Find(source.sourceId); held && *held)
          experience += GearUtils::GetConsumingExp(**held, StaticDataPool());
      }
    }
    PlayerUtils::UpdateGear(reply->gearUpgraded, player);
    for (const auto& source : expSource) {
      if (source.sourceType == ItemType::Item) {
        PlayerUtils::UpdatePlayerInventortData(source.sourceId, source.amount, ModifyType::Subtract, 0, player);
      } else if (source.sourceType == ItemType::Gear) {
        // HeldGear throws when the source is not held, and that ends the remaining writes,
        // including the coin and the event.
        PlayerUtils::RemoveGear(*HeldGear(player, source.sourceId), player);
      }
    }
    const auto& reference = StaticDataPool().StaticGearUpgradeExpReferences();
    // An upgrade is free of coin when the table has no reference, names no currency, has no
    // positive price or when the sources gave no experience.
    if (reference && !reference->currencyId.empty() && reference->costPerExp > 0 && experience > 0) {
      // With 500 experience and a costPerExp of 2, 1000 is subtracted. The product is narrowed to
      // 32 bits for the call and has to fit; a fractional part would be cut off.
      PlayerUtils::UpdatePlayerCurrencyData(reference->currencyId,
                                            static_cast<int32_t>(experience * reference->costPerExp),
                                            ModifyType::Subtract, 0, player);
    }
    // Raised last, so that listeners find the new gear stored and the sources and coin already
    // taken. When an earlier write throws, it is not raised at all.
    OnGearUpgrade.Raise(gearInstanceId, expSource);
  });
  co_return applied ? reply : nullptr;
}

PlayfabManager::Reply<ForgingGearResponse> PlayfabManager::ForgingGear(std::string forgingId, std::string gearId,
                                                                       std::vector<std::string> consumedGearInstanceIds,
                                                                       Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("forgingId", forgingId)
      .Add("gearId", gearId)
      .AddJsonText("consumedGearInstanceIds", consumedGearInstanceIds);
  auto reply = co_await Call<ForgingGearResponse>(APIForgingGear, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIForgingGear, failure, [&] {
    // Only an absent list is an error. An empty one passes, and the price below then comes to
    // zero.
    if (!reply->newGears) throw std::runtime_error("the reply has no new gear list");
    auto& player = Player();
    for (const auto& gear : *reply->newGears) {
      // The check comes right before each add, so it also sees gears added in earlier rounds: an
      // instance id that appears twice in the reply is refused the second time.
      if (!gear || player.Gears().contains(gear->instanceId))
        throw std::runtime_error("a forged gear is missing or already held");
      PlayerUtils::AddNewGear(gear, player);
    }
    // The consumed gears are those the caller sent, as the reply is not asked for them. Each must
    // be held, or HeldGear throws before the price is taken.
    for (const auto& id : consumedGearInstanceIds) PlayerUtils::RemoveGear(*HeldGear(player, id), player);
    // The recipe's own price, which the backend takes for every gear made.
    const auto* recipe = StaticDataPool().StaticForgingGears().Find(forgingId);
    // A recipe that is not in the table, or has no price, costs nothing here and is no error. The
    // test on value_or(0) also makes it certain that cost holds a value when it is read below.
    if (recipe && *recipe && !(*recipe)->currencyId.empty() && (*recipe)->cost.value_or(0) > 0) {
      // The number of gears in the reply sets the price, not a number that was asked for: a cost
      // of 500 and three new gears take 1500.
      PlayerUtils::UpdatePlayerCurrencyData((*recipe)->currencyId,
                                            *(*recipe)->cost * static_cast<int32_t>(reply->newGears->size()),
                                            ModifyType::Subtract, 0, player);
    }
  });
  co_return applied ? reply : nullptr;
}

// Experience sources are items or currencies here; lines of another type are passed over. What the
// sources gave too much comes back as a refund list in the reply.
PlayfabManager::Reply<UpgradeMythosLvResponse> PlayfabManager::UpgradeMythosLv(
    std::string mythosInstanceId, std::vector<UpgradeGearExpSource> expSource, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("mythosInstanceId", mythosInstanceId).AddJsonText("expSource", expSource);
  auto reply = co_await Call<UpgradeMythosLvResponse>(APIUpgradeMythosLv, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIUpgradeMythosLv, failure, [&] {
    if (!reply->mythosUpgraded) throw std::runtime_error("the reply has no upgraded mythos");
    auto& player = Player();
    PlayerUtils::UpdateMythos(reply->mythosUpgraded, player);
    for (const auto& source : expSource) {
      if (source.sourceType == ItemType::Item) {
        PlayerUtils::UpdatePlayerInventortData(source.sourceId, source.amount, ModifyType::Subtract, 0, player);
      } else if (source.sourceType == ItemType::Currency) {
        PlayerUtils::UpdatePlayerCurrencyData(source.sourceId, source.amount, ModifyType::Subtract, 0, player);
      }
    }
    // The sources are subtracted in full first and the refund is added afterwards, so 5 sent and 2
    // refunded leave the inventory 3 lower. An absent or empty list means no refund, and null
    // entries in it are skipped.
    if (reply->expSourceRefund && !reply->expSourceRefund->empty()) {
      for (const auto& refund : *reply->expSourceRefund) {
        if (refund) PlayerUtils::UpdatePlayerInventortData(refund->itemId, refund->amount, ModifyType::Add, 0, player);
      }
    }
  });
  co_return applied ? reply : nullptr;
}

// Unlike a level upgrade, this can also consume other mythos. The source list is sent and, once
// confirmed, taken from the player state line by line.
PlayfabManager::Reply<MythosBreakthroughResponse> PlayfabManager::MythosBreakthrough(
    std::string mythosInstanceId, std::vector<UpgradeGearExpSource> source, Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("mythosInstanceId", mythosInstanceId).AddJsonText("source", source);
  auto reply = co_await Call<MythosBreakthroughResponse>(APIMythosBreakthrough, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIMythosBreakthrough, failure, [&] {
    if (!reply->mythosUpgraded) throw std::runtime_error("the reply has no upgraded mythos");
    auto& player = Player();
    PlayerUtils::UpdateMythos(reply->mythosUpgraded, player);
    for (const auto& line : source) {
      if (line.sourceType == ItemType::Item) {
        PlayerUtils::UpdatePlayerInventortData(line.sourceId, line.amount, ModifyType::Subtract, 0, player);
      } else if (line.sourceType == ItemType::Currency) {
        PlayerUtils::UpdatePlayerCurrencyData(line.sourceId, line.amount, ModifyType::Subtract, 0, player);
      } else if (line.sourceType == ItemType::Mythos) {
        // A mythos source is a single instance, so its amount is not read. The lookup must succeed
        // before the double dereference below, and a missing one stops the lines after it.
        const auto* mythos = player.Mythoses().Find(line.sourceId);
        if (!mythos || !*mythos) throw std::runtime_error("no mythos " + line.sourceId + " is held");
        PlayerUtils::RemoveMythos(**mythos, player);
      }
    }
  });
  co_return applied ? reply : nullptr;
}

// No cost list is passed or sent. The price is worked out from the tables after the reply, by the
// mythos the backend returned.
PlayfabManager::Reply<MythosBreakthroughResponse> PlayfabManager::MythosLvBreakthrough(std::string mythosInstanceId,
                                                                                       Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("mythosInstanceId", mythosInstanceId);
  auto reply = co_await Call<MythosBreakthroughResponse>(APIMythosLvBreakthrough, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIMythosLvBreakthrough, failure, [&] {
    if (!reply->mythosUpgraded) throw std::runtime_error("the reply has no upgraded mythos");
    auto& player = Player();
    PlayerUtils::UpdateMythos(reply->mythosUpgraded, player);
    const auto& mythos = *reply->mythosUpgraded;
    const auto& config = StaticDataPool().StaticMythosConfig();
    if (!config) throw std::runtime_error("no mythos configuration");
    // The count is read from the upgraded mythos, which already includes this breakthrough, so one
    // is taken off to find the price of the step just made. A returned count of 1 asks for
    // requirement 0, a count of 3 for requirement 2.
    for (const auto& line : MythosUtils::LVBreakThroughRequirement(mythos.lvBreakthroughCount - 1, mythos.mythosId,
                                                                   *config, StaticDataPool())) {
      // Zero and negative values are skipped; subtracting a negative value would otherwise add to
      // the player's stock.
      if (line.value < 1) continue;
      if (line.itemType == ItemType::Currency) {
        PlayerUtils::UpdatePlayerCurrencyData(line.itemId, line.value, ModifyType::Subtract, 0, player);
      } else if (line.itemType == ItemType::Item) {
        PlayerUtils::UpdatePlayerInventortData(line.itemId, line.value, ModifyType::Subtract, 0, player);
      }
    }
  });
  co_return applied ? reply : nullptr;
}

// The instance id is sent under the key "mythosId", not "mythosInstanceId" as in the growth
// requests above. As with EquipGear, nothing is written here; the result only says that a reply
// came.
engine::Task<bool> PlayfabManager::EquipMythos(std::string charId, std::string mythosInstanceId, Failure failure,
                                               bool sync) {
  auto parameters = Params();
  parameters->Add("characterId", charId).Add("mythosId", mythosInstanceId);
  co_return co_await CallText("EquipMythos", parameters, failure, sync) != nullptr;
}

// The reply is only a confirmation. What was made and what was used are both derived from the
// recipe and the number asked for.
PlayfabManager::Reply<GeneralResponse> PlayfabManager::ForgingItem(std::string forgingId, int32_t numToForge,
                                                                   Failure failure, bool sync) {
  auto parameters = Params();
  parameters->Add("forgingId", forgingId).Add("numToForge", numToForge);
  auto reply = co_await Call<GeneralResponse>(APIForgingItem, parameters, failure, sync);
  if (!reply) co_return nullptr;
  bool applied = Apply(APIForgingItem, failure, [&] {
    const auto* made = StaticDataPool().StaticForgingItems().Find(forgingId);
    // The recipe is required before the first write. This differs from ForgingGear, where the
    // reply brings the finished gears and an unknown recipe merely has no price.
    if (!made || !*made) throw std::runtime_error("the forging recipe " + forgingId + " is not in the tables");
    PlayerUtils::UpdateForgingItemResult(forgingId, numToForge, Player(), StaticDataPool());
    // The recipe's own price, which the backend takes too.
    const auto* recipe = StaticDataPool().StaticForgingItems().Find(forgingId);
    // The price is per piece: a cost of 200 and a numToForge of 3 take 600. A recipe without a
    // currency or a positive cost takes no coin.
    if (recipe && *recipe && !(*recipe)->currencyId.empty() && (*recipe)->cost.value_or(0) > 0) {
      PlayerUtils::UpdatePlayerCurrencyData((*recipe)->currencyId, numToForge * *(*recipe)->cost, ModifyType::Subtract,
                                            0, Player());
    }
  });
  co_return applied ? reply : nullptr;
}

}  // namespace Ulmar::Korvex
