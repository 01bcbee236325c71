// Gear and mythos: gear worn by a team's positions, levelling a gear with materials, forging new gear
// from old, and levelling, resonating and raising the level cap of a mythos. The numbers come from the
// same rules that the client previews with, read from the server's own tables.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "rules/equipment/GearUtils.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

namespace {

using Gear = PlayfabPlayer::Gear;
using Mythos = PlayfabPlayer::Mythos;
using Team = PlayfabPlayer::Team;
// Positions run from 0 to 5; the bound on a worn-gear list in CheckEquipped is derived from this
// too.
constexpr int32_t kTeamSize = 6;
// Bounds both the lines of a source list and the gear ids of one forging, so one call can only
// loop over so much input.
constexpr size_t kMaximumSources = 200;
// With at most 200 lines of 100000 each, the amounts of one request add up to at most 20,000,000.
// UpgradeMythosLv sums them per item in an int32_t and relies on this; raising either limit means
// checking that sum again.
constexpr int32_t kMaximumAmount = 100000;
constexpr size_t kMaximumTeamId = 64;

// Callers go on to dereference iterators and pointers right after a failed check, so this must
// never return; it relies on Refuse leaving by itself. The key goes to the debug log alone, while
// the refusal carries the same general error for every parameter.
[[noreturn]] void BadParameter(const char* key) {
  engine::Log::Debug(std::string("invalid parameter ") + key);
  Call::Refuse(PC::ErrorCode::DataOperationError, "Error_InvalidParameter");
}

// One line of an experience or material list, checked for shape and range.
struct Source {
  std::string id;
  // Cast from the client's number without checking that it names a known kind. Each caller
  // therefore compares it with the kinds it accepts and refuses the rest.
  PC::ItemType type = PC::ItemType::None;
  int32_t amount = 0;
};

// Returns at least one source, in the order sent. The same id may appear on several lines, so a
// caller that must not count a record twice has to check for that itself, as UpgradeGear does for
// gears.
std::vector<Source> SourcesOf(Call& call, const char* key) {
  Json list = call.JsonText(key);
  if (!list.is_array() || list.empty() || list.size() > kMaximumSources) BadParameter(key);
  std::vector<Source> sources;
  for (const auto& line : list) {
    if (!line.is_object()) BadParameter(key);
    auto id = line.find("sourceId");
    auto type = line.find("sourceType");
    auto amount = line.find("amount");
    if (id == line.end() || !id->is_string() || type == line.end() || !type->is_number_integer()) BadParameter(key);
    // The amount starts at 1, which is what a line without an "amount" key means; a key that is
    // present must hold an integer, so null is refused.
    Source source{id->get<std::string>(), static_cast<PC::ItemType>(type->get<int32_t>()), 1};
    if (amount != line.end()) {
      if (!amount->is_number_integer()) BadParameter(key);
      // Read as 64 bits and narrowed only after the range check, so that a number too large for
      // int32_t is refused instead of wrapping into the allowed range.
      const int64_t value = amount->get<int64_t>();
      if (value < 1 || value > kMaximumAmount) BadParameter(key);
      source.amount = static_cast<int32_t>(value);
    }
    sources.push_back(std::move(source));
  }
  return sources;
}

// Never returns null. The shared pointer also keeps the record alive after ConsumeGear has taken
// it out of the player's list, which ForgingGear depends on.
std::shared_ptr<Gear> OwnedGear(Call& call, const std::string& instanceId) {
  auto gear = FindRecord(call.player.gear, instanceId);
  if (!gear) Call::Refuse(PC::ErrorCode::GearDataNotFound, "Error_GearDataNotFound");
  return gear;
}

std::shared_ptr<Mythos> OwnedMythos(Call& call, const std::string& instanceId) {
  auto mythos = FindRecord(call.player.mythos, instanceId);
  if (!mythos) Call::Refuse(PC::ErrorCode::MythosDataNotFound, "Error_MythosDataNotFound");
  return mythos;
}

// Goes by the mythosId of the record, which copies share, and not by its instanceId. The reference
// points into the server's tables, so it is read and never changed.
const StaticData::MythosStaticData& MythosStatic(Call& call, const Mythos& mythos) {
  const auto* found = call.pool.StaticMythoses().Find(mythos.mythosId);
  if (!found || !*found) Call::Refuse(PC::ErrorCode::MythosDataNotFound, "Error_MythosDataNotFound");
  return **found;
}

// An empty cap table is refused here, so callers may take row 0 as present; any later row still
// needs its own bounds check.
const StaticData::MythosConfigStaticData& MythosConfig(Call& call) {
  const auto& config = call.pool.StaticMythosConfig();
  if (!config || config->lvLimitBreakCost.empty())
    Call::Refuse(PC::ErrorCode::MythosDataNotFound, "Error_MythosDataNotFound");
  return *config;
}

// A consumed gear leaves the player and every team that wears it.
void ConsumeGear(Call& call, const std::string& instanceId) {
  RemoveRecord(call.player.gear, instanceId);
  for (auto& team : ListOf(call.player.team)) {
    // Without this step a team would keep naming a gear the player no longer holds, and
    // CheckEquipped would refuse that same list when the client sent it back.
    std::erase_if(team->equippedGearList,
                  [&](const Team::GearEquipped& worn) { return worn.gearInstanceId == instanceId; });
  }
}

// A consumed mythos comes off its wearer first.
void ConsumeMythos(Call& call, const Mythos& mythos) {
  // The link is held on both sides: the mythos names its wearer and the wearer names the mythos.
  // Only the wearer's side needs clearing, since the mythos record itself goes away. The caller
  // must still hold the record, because its instanceId is read for the removal.
  if (!mythos.equipmentBy.empty()) {
    if (auto wearer = FindRecord(call.player.character, mythos.equipmentBy)) wearer->mythosEquiped.clear();
  }
  RemoveRecord(call.player.mythos, mythos.instanceId);
}

// May add a team to the player, so callers run their other checks on the request first; that way a
// refused gear or list does not get as far as creating one.
std::shared_ptr<Team> TeamOf(Call& call, const std::string& teamId) {
  if (teamId.empty() || teamId.size() > kMaximumTeamId)
    Call::Refuse(PC::ErrorCode::TeamDataNotFound, "Error_TeamDataNotFound");
  // A team already held is returned without asking IsTeamId, which guards only the making of a new
  // one.
  if (auto team = FindRecord(call.player.team, teamId)) return team;
  // A stage's preset team is made the first time gear is put on it; no team of another id is made.
  if (!IsTeamId(call.pool, teamId)) Call::Refuse(PC::ErrorCode::TeamDataNotFound, "Error_TeamDataNotFound");
  auto team = std::make_shared<Team>();
  team->teamId = teamId;
  ListOf(call.player.team).push_back(team);
  return team;
}

// Gear on a team: each position wears at most one gear of each type, and a gear sits on one position.
void CheckEquipped(Call& call, const std::vector<Team::GearEquipped>& list) {
  // Six positions with four gears each give 24 entries at most.
  if (list.size() > static_cast<size_t>(kTeamSize) * 4)
    Call::Refuse(PC::ErrorCode::EditTeamGearFail, "Error_EditTeamGearFail");
  std::set<std::pair<int32_t, int32_t>> slots;
  std::set<std::string> gears;
  for (const auto& worn : list) {
    auto gear = FindRecord(call.player.gear, worn.gearInstanceId);
    // The order of these tests matters: the gear is known to exist before its type is read. The
    // type sent must equal the type of the owned record, since the slot key is built from it. An
    // insert that reports false is a duplicate: two entries for position 2 with the same type fail
    // on the second, as does one gear listed at positions 2 and 4.
    if (worn.pos < 0 || worn.pos >= kTeamSize || !gear || gear->gearType != worn.gearType ||
        !slots.insert({worn.pos, static_cast<int32_t>(worn.gearType)}).second ||
        !gears.insert(worn.gearInstanceId).second) {
      Call::Refuse(PC::ErrorCode::EditTeamGearFail, "Error_EditTeamGearFail");
    }
  }
}

Json EquippedJson(const std::vector<Team::GearEquipped>& list) {
  Json out = Json::array();
  for (const auto& worn : list) out.push_back(ToJsonValue(worn));
  return out;
}

// The list sent replaces the team's whole list, so a gear left out of it is taken off and an empty
// list strips the team.
Json EquipTeamGears(Call& call) {
  const std::string teamId = call.Text("teamId");
  Json text = call.JsonText("gearEquippeds");
  if (!text.is_array()) BadParameter("gearEquippeds");
  std::vector<Team::GearEquipped> list;
  try {
    // The reader throws when an entry does not have the shape of GearEquipped; the catch turns
    // that into the ordinary parameter refusal. Ownership and positions are not its concern and
    // are checked next.
    engine::ReadJsonValue(engine::reflect::OpsOf<std::vector<Team::GearEquipped>>(), &list, text,
                          engine::JsonReadContext{}, "$");
  } catch (const std::exception&) {
    BadParameter("gearEquippeds");
  }
  CheckEquipped(call, list);
  auto team = TeamOf(call, teamId);
  Json changed = Json::object();
  // Holds the gears now worn, with the position as text; gears that the new list takes off are not
  // named in it.
  for (const auto& worn : list) changed[worn.gearInstanceId] = std::to_string(worn.pos);
  team->equippedGearList = list;
  return Json{{"gearEquippeds", EquippedJson(list)}, {"updatedGearDict", changed}};
}

// One gear onto one position: it replaces the gear of its type there and leaves any other position.
Json EquipGear(Call& call) {
  const std::string teamId = call.Text("teamId");
  const int32_t pos = call.Int("teamPos", 0, kTeamSize - 1);
  auto gear = OwnedGear(call, call.Text("gearInstanceId"));
  auto team = TeamOf(call, teamId);
  auto& list = team->equippedGearList;
  // Both removals are needed to keep the rules of CheckEquipped, which is not run here. If a gear
  // moves from position 1 to position 3, its old entry at 1 goes, and so does the gear of the same
  // type at 3; the push below then adds the single new entry.
  std::erase_if(list, [&](const Team::GearEquipped& worn) {
    return worn.gearInstanceId == gear->instanceId || (worn.pos == pos && worn.gearType == gear->gearType);
  });
  list.push_back({pos, gear->instanceId, gear->gearType});
  return Json{{"result", "ok"}};
}

// The gear of two positions changes places.
Json SwapAllGear(Call& call) {
  const std::string teamId = call.Text("teamId");
  const int32_t a = call.Int("swapPosA", 0, kTeamSize - 1);
  const int32_t b = call.Int("swapPosB", 0, kTeamSize - 1);
  auto team = TeamOf(call, teamId);
  Json moved = Json::object();
  for (auto& worn : team->equippedGearList) {
    // One pass with else-if moves each entry once; two passes, first a to b and then b to a, would
    // bring everything back to a. When a equals b the positions stay as they are, yet the gears
    // there are still reported as moved.
    if (worn.pos == a) {
      worn.pos = b;
    } else if (worn.pos == b) {
      worn.pos = a;
    } else {
      continue;
    }
    moved[worn.gearInstanceId] = std::to_string(worn.pos);
  }
  return Json{{"updatedInstanceIdEquipDict", moved}, {"updatedGearEquipped", EquippedJson(team->equippedGearList)}};
}

// Sub stats gained on the way to a level: a new one while the gear has room, else a raise of one held.
void RollSubStats(Call& call, Gear& gear, int32_t count, engine::Random& random) {
  const auto& stats = call.pool.StaticGearStats();
  if (!stats || count <= 0) return;
  // The types this gear could still gain: listed for its gear type, not its main stat and not held
  // already.
  std::vector<PC::GearStatsType> open;
  for (const auto& row : stats->subStats) {
    if (row.gearType != static_cast<int32_t>(gear.gearType)) continue;
    for (auto type : row.stats) {
      const bool held = std::any_of(gear.subStats.begin(), gear.subStats.end(),
                                    [&](const Gear::SubStats& sub) { return sub.stats == type; });
      if (type != gear.mainStats && !held) open.push_back(type);
    }
  }
  const StaticData::GearStatsStaticData::SubStatsDatail* detail = nullptr;
  for (const auto& row : stats->subStatsDetail) {
    if (row.rarity == gear.rarity && !detail) detail = &row;
  }
  // The highest valLv a sub stat may reach, which is the last index of its value list: five values
  // give 4. A rarity or stat without values gives 0, so such a stat is never raised.
  auto topOf = [&](PC::GearStatsType type) {
    if (!detail) return 0;
    for (const auto& value : detail->subStatsValue) {
      if (value.stats == type) return std::max(0, static_cast<int32_t>(value.val.size()) - 1);
    }
    return 0;
  };
  constexpr size_t kMaximumSubStats = 4;
  for (int32_t step = 0; step < count; ++step) {
    if (gear.subStats.size() < kMaximumSubStats && !open.empty()) {
      const size_t pick = random.Below(static_cast<uint32_t>(open.size()));
      gear.subStats.push_back({open[pick], 0});
      // A drawn entry leaves the list, so that a later step of the same call does not draw it
      // again.
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
      continue;
    }
    // Built anew at each step, because adding a sub stat may move the vector's elements and leave
    // old pointers dangling, and because a raise may have brought a stat to its top.
    std::vector<Gear::SubStats*> raisable;
    for (auto& sub : gear.subStats) {
      if (sub.valLv < topOf(sub.stats)) raisable.push_back(&sub);
    }
    // Nothing can change in a further step once no sub stat can be added or raised, so the
    // remaining count is dropped.
    if (raisable.empty()) return;
    raisable[random.Below(static_cast<uint32_t>(raisable.size()))]->valLv += 1;
  }
}

// Feeding a gear: other gears (their consuming experience) and gear-experience items, for coin per point.
Json UpgradeGear(Call& call) {
  auto gear = OwnedGear(call, call.Text("gearInstanceId"));
  const auto sources = SourcesOf(call, "expSource");
  const int32_t topExp = GearUtils::GetMaxExp(*gear, call.pool);
  // A gear already at the top is refused before anything is spent, as is one whose rules give no
  // experience range.
  if (topExp <= 0 || gear->exp >= topExp)
    Call::Refuse(PC::ErrorCode::GearOperationInvalid, "Error_GearOperationInvalid");
  int64_t provided = 0;
  // Gives each material gear a single use, and is the list of gears to consume once all sources
  // have passed.
  std::set<std::string> fed;
  for (const auto& source : sources) {
    if (source.type == PC::ItemType::Gear) {
      auto material = OwnedGear(call, source.id);
      // Refuses the gear as its own material, a locked gear, and a gear listed twice, which would
      // otherwise count its experience twice. A worn gear is accepted; ConsumeGear takes it off
      // its teams. The amount on a gear line has no effect.
      if (material->instanceId == gear->instanceId || material->locked || !fed.insert(source.id).second)
        Call::Refuse(PC::ErrorCode::GearOperationInvalid, "Error_GearOperationInvalid");
      provided += GearUtils::GetConsumingExp(*material, call.pool);
    } else if (source.type == PC::ItemType::Item) {
      const int32_t each = InventoryUtils::GetItemExpProvided(source.id);
      if (each <= 0 || source.id != PC::ItemId_GearExp)
        Call::Refuse(PC::ErrorCode::GearOperationInvalid, "Error_GearOperationInvalid");
      provided += static_cast<int64_t>(each) * source.amount;
    } else {
      Call::Refuse(PC::ErrorCode::ItemTypeNotSupport, "Error_ItemTypeNotSupport");
    }
  }
  // The total is kept in 64 bits up to here; this bound of 1073741823 is what makes the later cast
  // to int32_t lossless.
  if (provided <= 0 || provided > std::numeric_limits<int32_t>::max() / 2)
    Call::Refuse(PC::ErrorCode::GearOperationInvalid, "Error_GearOperationInvalid");
  const auto& reference = call.pool.StaticGearUpgradeExpReferences();
  if (reference && !reference->currencyId.empty() && reference->costPerExp > 0) {
    // The price follows all the experience offered, including any that the cap further down cuts
    // off.
    SpendCurrency(call, reference->currencyId, provided * reference->costPerExp);
  }
  for (const auto& source : sources) {
    if (source.type == PC::ItemType::Item) SpendItem(call.player, source.id, source.amount);
  }
  // Comes after the loop that read each material's consuming experience, since the records are
  // gone from the player from here on.
  for (const auto& id : fed) ConsumeGear(call, id);
  // Must be worked out while the gear still has its old experience, because it is the step from
  // old to new that tells how many sub stats are due.
  const GearUpgradePreview preview = GearUtils::GetGearUpgradeData(*gear, static_cast<int32_t>(provided), call.pool);
  engine::Random random(engine::NextShuffleSeed());
  RollSubStats(call, *gear, preview.numOfSubStatsShouldBeAdded, random);
  // The top level's experience is the most a gear holds; its level always follows its experience.
  gear->exp = std::min(preview.currentExp, topExp);
  gear->lv = GearUtils::GetLvByExp(gear->rarity, gear->exp, call.pool);
  CountProgress(call, PC::AchievementType::GearUpgrade, 1);
  return Json{{"gearUpgraded", ToJsonValue(*gear)}};
}

// Every group of the recipe's number of gears becomes one new gear of the chosen kind.
Json ForgingGear(Call& call) {
  const std::string forgingId = call.Text("forgingId");
  const std::string gearId = call.Text("gearId");
  Json ids = call.JsonText("consumedGearInstanceIds");
  if (!ids.is_array() || ids.empty() || ids.size() > kMaximumSources) BadParameter("consumedGearInstanceIds");
  const auto* found = call.pool.StaticForgingGears().Find(forgingId);
  if (!found || !*found) Call::Refuse(PC::ErrorCode::ForgingInvalid, "Error_ForgingInvalid");
  const auto& recipe = **found;
  // Never below 1, so the modulo and the division that follow cannot divide by zero.
  const size_t group = static_cast<size_t>(std::max(1, recipe.requiredNumOfGear));
  // A recipe that needs 3 gears takes 6 ids and makes 2, while 7 ids are refused. Nothing can be
  // left over, which is why the reply's excessGears is an empty list.
  if (ids.size() % group != 0) Call::Refuse(PC::ErrorCode::ForgingInvalid, "Error_ForgingInvalid");
  std::vector<std::shared_ptr<Gear>> consumed;
  std::set<std::string> seen;
  for (const auto& id : ids) {
    // A repeated id would let one gear fill two places of a group, so it is refused along with ids
    // that are not text.
    if (!id.is_string() || !seen.insert(id.get<std::string>()).second) BadParameter("consumedGearInstanceIds");
    auto gear = OwnedGear(call, id.get<std::string>());
    if (gear->locked) Call::Refuse(PC::ErrorCode::ForgingInvalid, "Error_ForgingInvalid");
    consumed.push_back(gear);
  }
  const size_t made = consumed.size() / group;
  if (!recipe.currencyId.empty() && recipe.cost.value_or(0) > 0) {
    SpendCurrency(call, recipe.currencyId, static_cast<int64_t>(*recipe.cost) * static_cast<int64_t>(made));
  }
  Json newGears = Json::array();
  for (size_t at = 0; at < made; ++at) {
    std::optional<PC::GearType> type;
    if (recipe.mustSameType) {
      // Groups are runs of the list in the order sent: with a group of 3, ids 0 to 2 make the
      // first gear and 3 to 5 the second. The new gear takes the type its group shares; when the
      // recipe does not ask for one type, MakeGear gets none.
      type = consumed[at * group]->gearType;
      for (size_t k = 1; k < group; ++k) {
        if (consumed[at * group + k]->gearType != *type)
          Call::Refuse(PC::ErrorCode::ForgingInvalid, "Error_ForgingInvalid");
      }
    }
    auto gear = MakeGear(call, gearId, type);
    newGears.push_back(ToJsonValue(*gear));
  }
  for (const auto& gear : consumed) ConsumeGear(call, gear->instanceId);
  // Counts the gears made, not the calls, unlike the upgrades, which count one for each call.
  CountProgress(call, PC::AchievementType::GearForge, static_cast<int64_t>(made));
  return Json{{"newGears", newGears}, {"excessGears", Json::array()}};
}

// Mythos experience items, up to the level cap of the mythos's raises; what overshoots comes back.
Json UpgradeMythosLv(Call& call) {
  auto mythos = OwnedMythos(call, call.Text("mythosInstanceId"));
  const auto sources = SourcesOf(call, "expSource");
  const auto& staticData = MythosStatic(call, *mythos);
  const auto& config = MythosConfig(call);
  for (const auto& source : sources) {
    if (source.type != PC::ItemType::Item || !PC::ItemId_MythosExp.contains(source.id))
      Call::Refuse(PC::ErrorCode::MythosExpSourceInvalid, "Error_MythosExpSourceInvalid");
  }
  // The number of raises done so far is the row of the cap now in force; a mythos never raised
  // uses row 0.
  const size_t row = static_cast<size_t>(std::max(0, mythos->lvBreakthroughCount));
  if (row >= config.lvLimitBreakCost.size())
    Call::Refuse(PC::ErrorCode::MythosReachMaxLvCap, "Error_MythosReachMaxLvCap");
  const int32_t cap = std::min(config.lvLimitBreakCost[row].lvCap, config.mythosMaxLv);
  // The experience at which the cap level begins.
  const float capExp = MythosUtils::GetExpByLv(staticData.rarity, cap - 1, call.pool);
  if (MythosUtils::GetLvByExp(staticData.rarity, mythos->exp, call.pool) >= cap || mythos->exp >= capExp)
    Call::Refuse(PC::ErrorCode::MythosReachMaxLv, "Error_MythosReachMaxLv");
  // Lines for the same item are added together, so that the refund is worked out once for each
  // item and can be held to what was really sent.
  std::map<std::string, int32_t> sent;
  for (const auto& source : sources) {
    SpendItem(call.player, source.id, source.amount);
    sent[source.id] += source.amount;
  }
  int64_t provided = 0;
  for (const auto& [id, amount] : sent) provided += static_cast<int64_t>(*PC::ItemId_MythosExp.Find(id)) * amount;
  // Summed in double because a float holds whole numbers exactly only up to 16777216, and a
  // rounded sum would give a wrong overshoot.
  const double reached = static_cast<double>(mythos->exp) + static_cast<double>(provided);
  // A fraction of a point is dropped, so the refund never exceeds the true overshoot.
  int64_t excess = reached > capExp ? static_cast<int64_t>(std::floor(reached - capExp)) : 0;
  mythos->exp = static_cast<float>(std::min<double>(reached, capExp));
  // The sent items that the overshoot covers, largest first.
  std::vector<std::pair<int32_t, std::string>> bySize;
  for (const auto& [id, amount] : sent) bySize.push_back({*PC::ItemId_MythosExp.Find(id), id});
  // Sorting through reverse iterators puts the largest value first.
  std::sort(bySize.rbegin(), bySize.rend());
  Json refund = Json::array();
  for (const auto& [each, id] : bySize) {
    // Suppose a mythos at 900 with a cap at 1000 is sent one item worth 100 and three worth 50. It
    // reaches 1150, an excess of 150; the item of 100 comes back, leaving 50, and then one of 50.
    // What remains in the end, smaller than any item still to return, is lost. The division needs
    // every value in the experience table to be above zero.
    const int32_t back = static_cast<int32_t>(std::min<int64_t>(sent[id], excess / each));
    if (back <= 0) continue;
    excess -= static_cast<int64_t>(back) * each;
    AddItem(call.player, id, back);
    refund.push_back(Json{{"itemId", id}, {"amount", back}, {"expireDate", nullptr}});
  }
  CountProgress(call, PC::AchievementType::MythosUpgrade, 1);
  return Json{{"mythosUpgraded", ToJsonValue(*mythos)}, {"expSourceRefund", refund}};
}

// Resonance: a copy of the same mythos raises its resonance by one.
Json MythosBreakthrough(Call& call) {
  auto mythos = OwnedMythos(call, call.Text("mythosInstanceId"));
  const auto sources = SourcesOf(call, "source");
  const auto& config = MythosConfig(call);
  if (mythos->breakthroughLv >= config.maxBreakthrough)
    Call::Refuse(PC::ErrorCode::MythosReachMaxBreakthough, "Error_MythosReachMaxBreakthough");
  // Exactly one copy for each call, so the level rises by one and cannot pass the maximum checked
  // above.
  if (sources.size() != 1 || sources[0].type != PC::ItemType::Mythos || sources[0].amount != 1)
    Call::Refuse(PC::ErrorCode::MythosBreakthroughSourceInvalid, "Error_MythosBreakthroughSourceInvalid");
  auto copy = OwnedMythos(call, sources[0].id);
  // The copy must be another instance of the same mythosId and not locked. It may be worn, since
  // ConsumeMythos takes it off; its own experience and resonance are not carried over.
  if (copy->instanceId == mythos->instanceId || copy->mythosId != mythos->mythosId || copy->locked)
    Call::Refuse(PC::ErrorCode::MythosBreakthroughSourceInvalid, "Error_MythosBreakthroughSourceInvalid");
  ConsumeMythos(call, *copy);
  mythos->breakthroughLv += 1;
  return Json{{"mythosUpgraded", ToJsonValue(*mythos)}};
}

// Raising the level cap, once the mythos stands at it, for the next row's coin and materials.
Json MythosLvBreakthrough(Call& call) {
  auto mythos = OwnedMythos(call, call.Text("mythosInstanceId"));
  const auto& staticData = MythosStatic(call, *mythos);
  const auto& config = MythosConfig(call);
  const int32_t count = mythos->lvBreakthroughCount;
  // The last row has no row after it to move to. With 6 rows the counts run from 0 to 5, and the
  // raise from 4 to 5 is the last. This keeps the stored count a valid row for UpgradeMythosLv.
  if (count < 0 || static_cast<size_t>(count) + 1 >= config.lvLimitBreakCost.size())
    Call::Refuse(PC::ErrorCode::MythosReachMaxLvCap, "Error_MythosReachMaxLvCap");
  const int32_t cap = config.lvLimitBreakCost[static_cast<size_t>(count)].lvCap;
  // UpgradeMythosLv stops the experience at the point where the cap level begins, so a mythos
  // filled up there has the level asked for here.
  if (MythosUtils::GetLvByExp(staticData.rarity, mythos->exp, call.pool) < cap)
    Call::Refuse(PC::ErrorCode::MythosLvBreakthroughCapNotReached, "Error_MythosLvBreakthroughCapNotReached");
  // The cost is asked for with the count before the raise, so the count is only stored after this
  // loop.
  for (const auto& line : MythosUtils::LVBreakThroughRequirement(count, mythos->mythosId, config, call.pool)) {
    if (line.value < 1) continue;
    if (line.itemType == PC::ItemType::Currency) {
      SpendCurrency(call, line.itemId, line.value);
    } else if (line.itemType == PC::ItemType::Item) {
      SpendItem(call.player, line.itemId, line.value);
    }
  }
  // Only the cap moves; experience and level stay until UpgradeMythosLv is called again with the
  // new row.
  mythos->lvBreakthroughCount = count + 1;
  return Json{{"mythosUpgraded", ToJsonValue(*mythos)}};
}

// The handlers have internal linkage, so this table is what makes them reachable from outside; a
// new one needs its line here.
const FunctionRegistration registered[] = {
    {"EquipTeamGears", EquipTeamGears},
    {"EquipGear", EquipGear},
    {"SwapAllGear", SwapAllGear},
    {"UpgradeGear", UpgradeGear},
    {"ForgingGear", ForgingGear},
    {"UpgradeMythosLv", UpgradeMythosLv},
    {"MythosBreakthrough", MythosBreakthrough},
    {"MythosLvBreakthrough", MythosLvBreakthrough},
};

}  // namespace

}  // namespace Ulmar::Korvex::Server
