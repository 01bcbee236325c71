// The server's recruitment against the shipped pools, over 100,000 seeded draws a pool: the tiers come at the
// rates of the table wherever no guarantee is due, a due guarantee is never missed, the featured share of the
// top tier is the table's, duplicates come as the tier's pieces, and the bonus lines come when they should.
// Each rate must lie within five standard deviations of the table's (binomial), which a rate off by a fifth
// of itself cannot meet at these counts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "../PackedContent.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/base/Random.h"
#include "platform/storage/Paths.h"
#include "rules/character/CharacterUtils.h"
#include "server/LocalServer.h"
#include "server/functions/Call.h"
#include "server/functions/PlayerOps.h"

namespace Ulmar::Korvex::Server {
namespace {

using Pool_ = StaticData::GachaStaticData;
constexpr int kDraws = 100000;

constexpr double kSigmas = 5;

// Observed `hits` of `trials` against probability p.
void ExpectRate(const std::string& what, int64_t hits, int64_t trials, double p) {
  ASSERT_GT(trials, 0) << what;
  const double expected = p * static_cast<double>(trials);
  const double sigma = std::sqrt(static_cast<double>(trials) * p * (1 - p));
  EXPECT_LE(std::abs(static_cast<double>(hits) - expected), kSigmas * sigma + 1e-9)
      << what << ": " << hits << " of " << trials << ", the table expects " << expected;
}

class GachaOddsTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    home = std::filesystem::temp_directory_path() / ("korvex-odds-" + engine::NewGuidText());
    ASSERT_TRUE(engine::Paths::UseHome(home).ok());
    ServerOptions options;
    options.home = home;
    options.tables = testcontent::Packed() / "tables";
    options.content = testcontent::Packed();
    server = std::make_unique<LocalServer>(options);
    // The source is copied on every use, so its count lives outside it.
    auto seed = std::make_shared<uint64_t>(20261229);
    previousSeed = engine::SetShuffleSeedSource([seed] { return (*seed)++; });
    player.playerId = "odds";
    player.character.emplace();
    player.inventory.emplace();
    player.currency.emplace();
    player.mythos.emplace();
  }
  void TearDown() override {
    engine::SetShuffleSeedSource(previousSeed);
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }

  Json Pull(const std::string& poolId, int numOfDraw) {
    const Pool_& pool = **server->pool().StaticGachas().Find(poolId);
    AddCurrency(player, pool.currencyId, static_cast<int64_t>(pool.price) * numOfDraw);
    // The history keeps only the pull before this one: the rules look no further back, and the stored
    // fifty would be read and written again on every one of ten thousand pulls.
    for (auto& history : ListOf(player.gachaHistory)) {
      if (history->results.size() > 1) history->results.resize(1);
    }
    const Json parameters{{"playerId", player.playerId}, {"poolId", poolId}, {"numOfDraw", numOfDraw}};
    Call call(parameters, Account{}, player, server->pool(), server->database(), now, home);
    return (*FindFunction("Gacha"))(call);
  }

  std::filesystem::path home;
  std::unique_ptr<LocalServer> server;
  engine::SeedSource previousSeed;
  Message player;
  int64_t now = 1893456000;  // 2030, inside every shipped schedule
};

TEST_P(GachaOddsTest, RatesMatchTheTableAndNoGuaranteeIsMissed) {
  const std::string poolId = GetParam();
  const auto* found = server->pool().StaticGachas().Find(poolId);
  ASSERT_TRUE(found && *found);
  const Pool_& pool = **found;
  const Pool_::Rule& rule = pool.rule;
  std::map<int32_t, const Pool_::Tier*> tiers;
  for (const auto& tier : pool.tier) tiers[tier.tierId] = &tier;
  ASSERT_TRUE(tiers.contains(0) && tiers.contains(1));

  // Counts by the guarantee in force for the draw: none, "tier 1 or better", "top".
  std::map<int32_t, int64_t> freeByTier, freeTotal, capped1ByTier;
  int64_t freeDraws = 0, capped1Draws = 0, topDraws = 0, pickupTop = 0;
  std::map<std::string, int64_t> rewardCounts;
  int sinceTop = 0, sinceSecond = 0, drawn = 0;
  int64_t lootBoxes = 0, coins = 0;
  std::set<std::string> owned;

  int total = 0, pullIndex = 0;
  while (total < kDraws) {
    // Nine ten-pulls to a single, so that both kinds of pull meet every guarantee.
    const int numOfDraw = (pullIndex++ % 10 == 9) ? 1 : 10;
    const Json reply = Pull(poolId, numOfDraw);
    bool secondInPull = false;
    int mainLine = 0;
    int64_t lootInPull = 0;
    for (const Json& line : reply["result"]) {
      const int32_t tier = line["tier"].get<int32_t>();
      const auto type = static_cast<PC::ItemType>(line["itemType"].get<int32_t>());
      const bool addedLine = line["rewardType"].get<int32_t>() == static_cast<int32_t>(PC::GachaRewardType::add);
      ASSERT_EQ(addedLine, mainLine == numOfDraw) << "one drawn line per draw first, then the added lines";
      if (addedLine) {
        if (line["itemId"] == rule.lootBoxId) ++lootInPull;
        if (line["itemId"] == rule.grantCoinCurrencyId) coins += line["amount"].get<int64_t>();
        continue;
      }
      ASSERT_LT(mainLine, numOfDraw) << "the drawn lines come first";
      const bool last = mainLine == numOfDraw - 1;
      ++mainLine;
      ++drawn;
      // The guarantee due for this draw, as the pool's rules promise it.
      int32_t best = 99;
      if (rule.applyDefaultTier0Rule && sinceTop + 1 >= rule.tier0GuaranteeAmount) best = 0;
      if (best > 1 && rule.applyDefaultTier1Rule && sinceSecond + 1 >= rule.tier1GuaranteeAmount) best = 1;
      if (best > 1 && rule.applyEvery10DrawsTier1Rule && numOfDraw >= 10 && last && !secondInPull) best = 1;
      ASSERT_LE(tier, best) << "draw " << drawn << " missed its guarantee";
      if (best == 99) {
        ++freeDraws;
        ++freeByTier[tier];
      } else if (best == 1) {
        ++capped1Draws;
        ++capped1ByTier[tier];
      }
      sinceTop = tier == 0 ? 0 : sinceTop + 1;
      sinceSecond = tier <= 1 ? 0 : sinceSecond + 1;
      if (tier <= 1) secondInPull = true;

      // What was drawn: the character's own id for a duplicate that came as pieces.
      std::string drawnId = line["itemId"].get<std::string>();
      if (type == PC::ItemType::Item && CharacterUtils::IsCharacterPieceId(drawnId)) {
        drawnId = line["message"].get<std::string>();
        ASSERT_TRUE(owned.contains(drawnId)) << "pieces only for an owned character";
        const int32_t pieces = tier == 0 ? rule.tier0Pieces : tier == 1 ? rule.tier1Pieces : rule.tier2Pieces;
        EXPECT_EQ(line["amount"].get<int32_t>(), pieces);
      } else if (type == PC::ItemType::Character) {
        ASSERT_FALSE(owned.contains(drawnId)) << drawnId << " came again whole";
        owned.insert(drawnId);
      } else if (type == PC::ItemType::Mythos) {
        EXPECT_FALSE(line["additionalData"].get<std::string>().empty());
      }
      ++rewardCounts[drawnId];
      if (tier == 0) {
        ++topDraws;
        const auto& pickup = tiers[0]->pickup.reward;
        if (std::any_of(pickup.begin(), pickup.end(), [&](const auto& r) { return r.itemId == drawnId; })) {
          ++pickupTop;
        }
      }
    }
    ASSERT_EQ(mainLine, numOfDraw);
    if (numOfDraw >= 10 && rule.applyEvery10DrawsTier1Rule) EXPECT_TRUE(secondInPull) << "pull " << pullIndex;
    lootBoxes += lootInPull;
    EXPECT_EQ(reply["gachaHistory"]["tier0Promise"].get<int>(), sinceTop);
    total += numOfDraw;
  }

  // Where no guarantee was due the tiers come at the table's weights.
  double weights = 0;
  for (const auto& tier : pool.tier) weights += tier.weight;
  for (const auto& tier : pool.tier) {
    ExpectRate(poolId + " tier " + std::to_string(tier.tierId), freeByTier[tier.tierId], freeDraws,
               tier.weight / weights);
  }
  // A draw held to tier 1 or better splits between the two top tiers by their weights.
  ExpectRate(poolId + " top tier of the guaranteed draws", capped1ByTier[0], capped1Draws,
             tiers[0]->weight / (tiers[0]->weight + tiers[1]->weight));
  EXPECT_EQ(capped1ByTier[2], 0);

  // The featured share of the top tier, and an even share for every reward of a part.
  const auto& top = *tiers[0];
  double sideWeight = 0;
  if (rule.applyDefaultSidePoolRule) {
    for (const auto& side : top.side) sideWeight += side.weight;
  }
  const double pickupShare = top.pickup.weight / (top.pickup.weight + sideWeight);
  ExpectRate(poolId + " featured share", pickupTop, topDraws, pickupShare);
  for (const auto& side : top.side) {
    const double share = sideWeight > 0 ? (1 - pickupShare) * side.weight / sideWeight : 0;
    for (const auto& reward : side.reward) {
      ExpectRate(poolId + " " + reward.itemId, rewardCounts[reward.itemId], topDraws,
                 share / static_cast<double>(side.reward.size()));
    }
  }

  // The bonus lines: a box every so many draws, a coin a draw.
  if (rule.applyDefaultGrantLootBoxRule) EXPECT_EQ(lootBoxes, drawn / rule.lootBoxGuaranteeAmount);
  if (rule.applyDefaultGrantCoinRule) EXPECT_EQ(coins, drawn);
  EXPECT_EQ(CurrencyAmount(player, pool.currencyId), 0) << "every draw is paid";
}

INSTANTIATE_TEST_SUITE_P(ShippedPools, GachaOddsTest, ::testing::Values("Gacha00001", "Gacha00002", "Gacha00004"));

}  // namespace
}  // namespace Ulmar::Korvex::Server
