// Draws from a gacha pool: weighted tiers, the pool's guarantees, duplicate characters as pieces, and
// the pool's history of draws with its guarantee counters.
#include <set>

#include "platform/base/Random.h"
#include "rules/character/CharacterUtils.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {

namespace {

using Pool_ = StaticData::GachaStaticData;
using History = PlayfabPlayer::GachaHistory;
// A lower tier id is a better tier. The guarantee code relies on this order when it compares ids
// with <=, so "second tier or better" covers ids 0 and 1.
constexpr int32_t kTopTier = 0;
constexpr int32_t kSecondTier = 1;
// Counts whole pulls, not single lines: a pull of ten draws takes one of the 50 places.
constexpr size_t kKeptResults = 50;

const Pool_::Tier* FindTier(const Pool_& pool, int32_t tierId) {
  for (const auto& tier : pool.tier) {
    if (tier.tierId == tierId) return &tier;
  }
  return nullptr;
}

// Returns null only when there is nothing to choose from, and callers treat that as a pool that
// cannot pay. The result points into the caller's data, so the pool must outlive it.
template <class T, class Weight>
const T* Pick(engine::Random& random, const std::vector<const T*>& choices, Weight weightOf) {
  if (choices.empty()) return nullptr;
  std::vector<float> weights;
  for (const T* choice : choices) weights.push_back(weightOf(*choice));
  const float total = WeightTotal(weights);
  // Weights that add up to zero or less give no range to roll in, so every choice then gets an
  // equal chance.
  if (total <= 0) return choices[random.Below(static_cast<uint32_t>(choices.size()))];
  return choices[WeightedIndex(weights, random.Range(0.0f, total))];
}

// Tiers past best drop out and the rest keep their weights relative to each other. With weights 2
// and 8 for tiers 0 and 1, a draw with best = 1 still gives the top tier 20% of the time. The
// largest int32 as best lets every tier in.
const Pool_::Tier* DrawTier(engine::Random& random, const Pool_& pool, int32_t best) {
  std::vector<const Pool_::Tier*> tiers;
  for (const auto& tier : pool.tier) {
    if (tier.tierId <= best) tiers.push_back(&tier);
  }
  return Pick(random, tiers, [](const Pool_::Tier& tier) { return tier.weight; });
}

// Draws in two steps: first a reward group by weight, then one reward of that group with equal
// chances. With forcePickup the pickup group is the only choice, so it comes out whatever its
// weight.
const Pool_::Reward* DrawReward(engine::Random& random, const Pool_& pool, const Pool_::Tier& tier, bool forcePickup) {
  std::vector<const Pool_::TierConfig*> configs{&tier.pickup};
  if (pool.rule.applyDefaultSidePoolRule && !forcePickup) {
    for (const auto& side : tier.side) configs.push_back(&side);
  }
  const Pool_::TierConfig* config = Pick(random, configs, [](const Pool_::TierConfig& c) { return c.weight; });
  // An empty group is not drawn again. The null makes Gacha refuse the call.
  if (!config || config->reward.empty()) return nullptr;
  return &config->reward[random.Below(static_cast<uint32_t>(config->reward.size()))];
}

bool IsPickup(const Pool_::Tier& tier, const std::string& itemId) {
  return std::any_of(tier.pickup.reward.begin(), tier.pickup.reward.end(),
                     [&](const Pool_::Reward& reward) { return reward.itemId == itemId; });
}

// Whether the pool's last top-tier draw, newest pull first, gave the pickup (true when there was none).
bool LastTopWasPickup(const Pool_& pool, const History& history) {
  const Pool_::Tier* top = FindTier(pool, kTopTier);
  if (!top) return true;
  // Gacha puts each new pull at the front but keeps the lines inside a pull in draw order, hence
  // forward over pulls and backward over lines.
  for (const auto& pull : history.results) {
    for (auto line = pull.rbegin(); line != pull.rend(); ++line) {
      // A loot box line carries the tier of the draw that earned it, so a tier of 0 alone does not
      // prove a top draw. The reward type tells the two apart.
      if (line->tier != kTopTier || line->rewardType != PC::GachaRewardType::main) continue;
      // A duplicate turned into pieces keeps the character's id in its message.
      return IsPickup(*top, line->message.empty() ? line->itemId : line->message);
    }
  }
  return true;
}

// Any tier other than 0 and 1 pays the tier 2 amount.
int32_t PiecesFor(const Pool_::Rule& rule, int32_t tierId) {
  if (tierId == kTopTier) return rule.tier0Pieces;
  if (tierId == kSecondTier) return rule.tier1Pieces;
  return rule.tier2Pieces;
}

// The keys must match the fields of GachaResponseResult, because Gacha parses these lines back
// into that type for the history.
Json Line(const std::string& itemId, PC::ItemType type, int32_t amount, PC::GachaRewardType rewardType, int32_t tier,
          std::string message = {}, std::string additionalData = {}) {
  return Json{{"itemId", itemId},
              {"itemType", static_cast<int32_t>(type)},
              {"amount", amount},
              {"rewardType", static_cast<int32_t>(rewardType)},
              {"tier", tier},
              {"message", std::move(message)},
              {"additionalData", std::move(additionalData)}};
}

// Each call makes a separate record with its own instance id, so drawing the same mythos twice
// gives two of them. The returned JSON travels in the line's additionalData.
Json NewMythos(Call& call, const std::string& mythosId) {
  if (!call.pool.StaticMythoses().Find(mythosId))
    Call::Refuse(PC::ErrorCode::MythosDataNotFound, "Error_MythosDataNotFound");
  auto mythos = std::make_shared<PlayfabPlayer::Mythos>();
  mythos->instanceId = Call::NewInstanceId();
  mythos->mythosId = mythosId;
  ListOf(call.player.mythos).push_back(mythos);
  return ToJsonValue(*mythos);
}

// A pool without a schedule is open only while no schedules exist at all. The start counts as open
// and the end as closed: with 100 to 200, a pool is open at 100 and 199 but not at 200. An end of
// 0 means no end.
bool IsScheduled(const Call& call, const std::string& poolId) {
  const auto& schedules = call.pool.StaticGachaSchedules();
  const auto* schedule = schedules.Find(poolId);
  if (!schedule) return schedules.empty();
  return schedule->startDate <= call.now && (schedule->endDate == 0 || call.now < schedule->endDate);
}

Json Gacha(Call& call) {
  const std::string poolId = call.Text("poolId");
  const int32_t numOfDraw = call.Int("numOfDraw", 1, 100);
  const auto* found = call.pool.StaticGachas().Find(poolId);
  // Find can give a null pointer or a pointer to an empty holder, so both are tested before the
  // double dereference below.
  if (!found || !*found || !IsScheduled(call, poolId))
    Call::Refuse(PC::ErrorCode::GachaPoolNotValid, "Error_GachaPoolNotValid");
  const Pool_& pool = **found;
  if (std::find(pool.numOfDrawSupported.begin(), pool.numOfDrawSupported.end(), numOfDraw) ==
      pool.numOfDrawSupported.end()) {
    Call::Refuse(PC::ErrorCode::GachaParamsNotValid, "Error_GachaParamsNotValid");
  }
  // Widened before multiplying: a price of 30,000,000 times 100 draws is 3,000,000,000, more than
  // an int32 can hold.
  const int64_t cost = static_cast<int64_t>(pool.price) * numOfDraw;
  SpendCurrency(call, pool.currencyId, cost);
  CountProgress(call, PC::AchievementType::Gacha, numOfDraw);

  auto history = FindRecord(call.player.gachaHistory, poolId);
  if (!history) {
    history = std::make_shared<History>();
    history->poolId = poolId;
    ListOf(call.player.gachaHistory).push_back(history);
  }
  engine::Random random(engine::NextShuffleSeed());
  const Pool_::Rule& rule = pool.rule;
  // Kept up to date inside the loop, so a new character drawn twice in one pull is a character the
  // first time and can become pieces the second time.
  std::set<std::string> owned;
  if (call.player.character) {
    for (const auto& character : *call.player.character) owned.insert(character->characterId);
  }
  Json results = Json::array();
  // The drawn lines come first, one per draw; the lines added on top of them follow.
  Json added = Json::array();
  bool secondTierInThisPull = false;
  // Read from the history once, then carried by the loop itself, since this pull's lines enter the
  // history only after the last draw.
  bool lastTopWasPickup = LastTopWasPickup(pool, *history);
  std::vector<GachaResponseResult> kept;
  for (int32_t draw = 0; draw < numOfDraw; ++draw) {
    // The guarantees narrow the tiers that this draw may give.
    int32_t best = std::numeric_limits<int32_t>::max();
    // tier0Promise counts the draws since the last top tier, and the + 1 is the current draw. With
    // a guarantee of 80, a counter of 79 makes this draw the 80th and forces the top tier.
    if (rule.applyDefaultTier0Rule && history->tier0Promise + 1 >= rule.tier0GuaranteeAmount) best = kTopTier;
    // Testing best first keeps a top-tier guarantee from being loosened to the second tier when
    // both fall due on the same draw.
    if (best > kSecondTier && rule.applyDefaultTier1Rule && history->tier1Promise + 1 >= rule.tier1GuaranteeAmount) {
      best = kSecondTier;
    }
    // Only the last draw of the pull is corrected, and only if none before it reached the second
    // tier or better. In a pull of 10 that is draw index 9.
    if (best > kSecondTier && rule.applyEvery10DrawsTier1Rule && numOfDraw >= 10 && draw == numOfDraw - 1 &&
        !secondTierInThisPull) {
      best = kSecondTier;
    }
    const Pool_::Tier* tier = DrawTier(random, pool, best);
    if (!tier && best != std::numeric_limits<int32_t>::max()) tier = FindTier(pool, best);
    if (!tier) Call::Refuse(PC::ErrorCode::GachaPoolNotValid, "Error_GachaPoolNotValid");
    // After a top draw off the pickup, the next top draw is the pickup.
    const bool forcePickup = tier->tierId == kTopTier && rule.applyDefaultTier0ForcePickupRule && !lastTopWasPickup;
    const Pool_::Reward* reward = DrawReward(random, pool, *tier, forcePickup);
    if (!reward) Call::Refuse(PC::ErrorCode::GachaPoolNotValid, "Error_GachaPoolNotValid");
    if (tier->tierId == kTopTier) {
      ++history->tier0TotalDrawn;
      lastTopWasPickup = IsPickup(*tier, reward->itemId);
    }
    if (tier->tierId <= kSecondTier) secondTierInThisPull = true;
    if (tier->tierId == kSecondTier) ++history->tier1TotalDrawn;
    // A top draw resets both counters, a second-tier draw only its own. From 40 and 6, a tier 1
    // draw leaves 41 and 0, a tier 0 draw 0 and 0, and a tier 2 draw 41 and 7.
    history->tier0Promise = tier->tierId == kTopTier ? 0 : history->tier0Promise + 1;
    history->tier1Promise = tier->tierId <= kSecondTier ? 0 : history->tier1Promise + 1;
    ++history->drawn;

    const auto type = static_cast<PC::ItemType>(reward->itemType);
    const auto rewardType = static_cast<PC::GachaRewardType>(reward->rewardType);
    Json line;
    switch (type) {
      case PC::ItemType::Character:
        if (owned.contains(reward->itemId) && rule.appleDefaultCharacterToPiecesRule) {
          const std::string piece = CharacterUtils::ConvertCharacterIdToCharacterPieceId(reward->itemId);
          const int32_t pieces = PiecesFor(rule, tier->tierId);
          AddItem(call.player, piece, pieces);
          // The line shows the piece as the item, so the character's id goes into the message,
          // where LastTopWasPickup looks for it.
          line = Line(piece, PC::ItemType::Item, pieces, rewardType, tier->tierId, reward->itemId);
        } else {
          AddCharacter(call, reward->itemId);
          owned.insert(reward->itemId);
          line = Line(reward->itemId, type, 1, rewardType, tier->tierId);
        }
        break;
      case PC::ItemType::Item:
      case PC::ItemType::Currency:
        GrantLine(call, reward->itemId, type, reward->amount);
        line = Line(reward->itemId, type, reward->amount, rewardType, tier->tierId);
        break;
      case PC::ItemType::Mythos:
        line = Line(reward->itemId, type, 1, rewardType, tier->tierId, {}, NewMythos(call, reward->itemId).dump());
        break;
      default:
        Call::Refuse(PC::ErrorCode::ItemTypeNotSupport, "Error_ItemTypeNotSupport");
    }
    results.push_back(line);
    // The count runs over all pulls from this pool, not just this one: with an amount of 10, going
    // from 7 to 17 draws earns one box, at the 10th. The test for more than zero also keeps the
    // remainder from dividing by zero.
    if (rule.applyDefaultGrantLootBoxRule && rule.lootBoxGuaranteeAmount > 0 &&
        history->drawn % rule.lootBoxGuaranteeAmount == 0) {
      AddItem(call.player, rule.lootBoxId, 1);
      added.push_back(Line(rule.lootBoxId, PC::ItemType::Item, 1, PC::GachaRewardType::add, tier->tierId));
    }
  }
  // Pays one unit per draw, once for the whole pull. Tier -1 marks a line that belongs to no
  // single draw.
  if (rule.applyDefaultGrantCoinRule) {
    AddCurrency(call.player, rule.grantCoinCurrencyId, numOfDraw);
    added.push_back(Line(rule.grantCoinCurrencyId, PC::ItemType::Currency, numOfDraw, PC::GachaRewardType::add, -1));
  }
  for (auto& line : added) results.push_back(std::move(line));
  auto pull = engine::FromJson<std::vector<GachaResponseResult>>(results.dump());
  // Newest first is the order LastTopWasPickup expects, and it makes the resize below drop the
  // oldest pulls.
  history->results.insert(history->results.begin(), pull);
  if (history->results.size() > kKeptResults) history->results.resize(kKeptResults);
  return Json{{"poolId", poolId}, {"numOfDraw", numOfDraw}, {"currencyId", pool.currencyId},
              {"cost", cost},     {"result", results},      {"gachaHistory", ToJsonValue(*history)}};
}

const FunctionRegistration registered[] = {{"Gacha", Gacha}};

}  // namespace

}  // namespace Ulmar::Korvex::Server
