// The node map's model and its generator: links by value, the boss and the map's height, the text form, and
// over many seeds maps whose every node leads to the boss without crossing links.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/base/Random.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonTree.h"
#include "screens/dungeon/map/MapGenerator.h"

namespace {

using ::Map::IntMinMax;
using ::Map::MapConfig;
using ::Map::MapGenerator;
using ::Map::MapLayer;
using ::Map::Node;
using ::Map::NodeType;
using ::Map::Point;

// Builds a configuration by hand so each test sets only the layer count, the two node ranges and
// the share of randomized nodes. Tests that read the resulting kinds or names depend on the rules
// below.
MapConfig Config(int layers, IntMinMax preBoss, IntMinMax starts, float randomizeNodes = 0.3f) {
  MapConfig conf;
  conf.name = "TestMap";
  for (NodeType type : {NodeType::MinorEnemy, NodeType::EliteEnemy, NodeType::RestSite, NodeType::Treasure,
                        NodeType::Store, NodeType::Boss, NodeType::Mystery}) {
    // The name carries the kind's integer value, so a test can tell from a name which blueprint
    // was taken; the boss's is "bp5".
    conf.nodeBlueprints.push_back({"bp" + std::to_string(int(type)), "", "", type});
  }
  // A second boss blueprint gives the generator two to choose from, so a test on the boss's name
  // has to accept either.
  conf.nodeBlueprints.push_back({"bossAlt", "", "", NodeType::Boss});
  conf.numOfPreBossNodes = preBoss;
  conf.numOfStartingNodes = starts;
  for (int i = 0; i < layers; ++i) {
    MapLayer layer;
    // The last layer is tested first, so it is the boss even where the remainder says elite: with
    // 6 layers, index 5 has remainder 2 but becomes Boss. With 8 layers the elites are 2 and 5,
    // the boss is 7 and the rest are minor.
    layer.nodeType = i == layers - 1 ? NodeType::Boss : (i % 3 == 2 ? NodeType::EliteEnemy : NodeType::MinorEnemy);
    layer.distanceFromPreviousLayer = {3, 4};
    layer.nodesApartDistance = 2;
    layer.randomizePosition = 0.5f;
    // The first and last layers get no randomizing whatever the caller passes, so the starting row
    // keeps its minor enemies and the top keeps its boss.
    layer.randomizeNodes = i == layers - 1 || i == 0 ? 0 : randomizeNodes;
    conf.layers.push_back(layer);
  }
  return conf;
}

// Whether following outgoing links from the node reaches the boss.
bool LeadsToBoss(const ::Map::Map& map, const Node& node, const Point& boss, std::set<std::pair<int, int>>& seen) {
  if (node.point == boss) return true;
  // The set is shared by the whole recursion. Meeting a point again can answer false, because an
  // earlier visit that found the boss would already have ended the search with true. Each search
  // needs an empty set of its own, or points left from another one would wrongly count as dead
  // ends.
  if (!seen.insert({node.point.x, node.point.y}).second) return false;
  for (const Point& next : node.outgoing) {
    const Node* up = map.GetNode(next);
    if (up && LeadsToBoss(map, *up, boss, seen)) return true;
  }
  return false;
}

// A point without a node answers false, so a caller may ask about any cell of the grid, occupied
// or not.
bool Links(const ::Map::Map& map, Point from, Point to) {
  const Node* node = map.GetNode(from);
  if (!node) return false;
  for (const Point& p : node->outgoing) {
    if (p == to) return true;
  }
  return false;
}

TEST(MapModel, LinksAreKeptOnceAndComparedByValue) {
  auto range = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  Node node(NodeType::Store, "store", {1, 2}, range);
  node.AddOutgoing({2, 3});
  node.AddOutgoing(Point{2, 3});
  EXPECT_EQ(node.outgoing.size(), 1u);
  // Removing a point that was never linked leaves the list as it was.
  node.RemoveOutgoing({0, 0});
  EXPECT_EQ(node.outgoing.size(), 1u);
  node.RemoveOutgoing({2, 3});
  EXPECT_TRUE(node.HasNoConnections());
  EXPECT_EQ(Point({3, 4}).ToString(), "(3, 4)");
  // Worked out, 3 * 397 is 1191, and the exclusive or with 4 clears a set bit, giving 1187.
  EXPECT_EQ(Point({3, 4}).Hash(), size_t((3 * 397) ^ 4));
}

TEST(MapModel, BossIsTheLastOfItsKindAndTheHeightNeedsBothEnds) {
  // The position is set apart from the grid point because the map's height is measured in
  // positions, not in rows.
  auto make = [](NodeType type, Point p, float y) {
    auto node = std::make_shared<Node>(type, "", p, nullptr);
    node->position = {0, y};
    return node;
  };
  ::Map::Map empty("c", "b", {make(NodeType::MinorEnemy, {0, 0}, 3)}, {}, nullptr);
  EXPECT_EQ(empty.GetBossNode(), nullptr);
  // This map has a starting node but no boss, so there is no upper end to measure to and the
  // height is 0.
  EXPECT_EQ(empty.DistanceBetweenFirstAndLastLayers(), 0);
  ::Map::Map map(
      "c", "b",
      {make(NodeType::MinorEnemy, {1, 0}, 3), make(NodeType::Boss, {0, 4}, 18), make(NodeType::Boss, {1, 5}, 20)}, {},
      nullptr);
  EXPECT_EQ(map.GetBossNode()->point, (Point{1, 5}));
  // Measured from the start at 3 to the later boss at 20; the earlier boss at 18 would give 15.
  EXPECT_FLOAT_EQ(map.DistanceBetweenFirstAndLastLayers(), 17);
  const Point probe{0, 4};
  EXPECT_EQ(map.GetNode(probe)->nodeType, NodeType::Boss);
  ::Map::Map noStart("c", "b", {make(NodeType::Boss, {0, 4}, 18)}, {}, nullptr);
  EXPECT_EQ(noStart.DistanceBetweenFirstAndLastLayers(), 0);
}

// A random pick of a few items takes each at most once; asked for more than the list holds it gives the whole
// list in some order; over many picks every item comes first at times.
TEST(ShufflingExtension, RandomElementsAreDistinctItemsOfTheList) {
  const std::vector<int> list{10, 20, 30, 40, 50};
  std::set<int> firsts;
  // Enough rounds that an item missing from the first place points to a biased pick rather than to
  // bad luck.
  for (int round = 0; round < 200; ++round) {
    const auto three = ::Map::ShufflingExtension::GetRandomElements(list, 3);
    ASSERT_EQ(three.size(), 3u);
    const std::set<int> distinct(three.begin(), three.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (int item : three) EXPECT_NE(std::find(list.begin(), list.end(), item), list.end());
    firsts.insert(three.front());
  }
  EXPECT_EQ(firsts, std::set<int>(list.begin(), list.end()));
  auto all = ::Map::ShufflingExtension::GetRandomElements(list, 9);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, list);
  EXPECT_TRUE(::Map::ShufflingExtension::GetRandomElements(std::vector<int>{}, 2).empty());
  // Its keys are its own: the shuffle generator's draws go on as if it had not been asked.
  engine::Random before = ::Map::ShufflingExtension::Generator();
  (void)::Map::ShufflingExtension::GetRandomElements(list, 3);
  // The generator was copied before the pick, so drawing from the copy does not advance the shared
  // one. The two draws agree only if the pick left the shared state untouched.
  EXPECT_EQ(::Map::ShufflingExtension::Generator().NextUInt(), before.NextUInt());
}

TEST(MapGenerator, NoConfigurationGivesNoMap) {
  EXPECT_EQ(MapGenerator::GetMap(nullptr), nullptr);
}

TEST(MapGenerator, BossStandsInTheMiddleColumn) {
  EXPECT_EQ(MapGenerator::GetFinalNode(5, 8), (Point{2, 7}));
  std::set<int> columns;
  // An even width has two middle columns, 1 and 2 for a width of 4, and the choice between them is
  // random, so the call is repeated until both have surely turned up.
  for (int i = 0; i < 64; ++i) columns.insert(MapGenerator::GetFinalNode(4, 8).x);
  EXPECT_EQ(columns, (std::set<int>{1, 2}));
}

TEST(MapGenerator, AOneStartOnePreBossMapIsOnePath) {
  engine::Random::Global().Seed(7);
  MapConfig conf = Config(8, {1, 1}, {1, 1});
  auto map = MapGenerator::GetMap(&conf);
  ASSERT_NE(map, nullptr);
  // With a single start and a single pre-boss node, each of the 8 layers holds one node.
  EXPECT_EQ(map->nodes.size(), 8u);
  const Point boss = map->GetBossNode()->point;
  for (const auto& node : map->nodes) {
    for (const Point& up : node->outgoing) {
      if (!(up == boss)) EXPECT_LE(std::abs(up.x - node->point.x), 1);
    }
  }
  EXPECT_EQ(map->configName, "TestMap");
  EXPECT_TRUE(map->bossNodeName == "bp5" || map->bossNodeName == "bossAlt");
}

// The generator checks nothing of its configuration: with no pre-boss node to start a path from, the choice of
// one from an empty list stops the generation, as a missing blueprint does.
TEST(MapGenerator, AConfigurationWithoutPreBossNodesStopsTheGeneration) {
  MapConfig conf = Config(6, {0, 0}, {1, 1});
  EXPECT_THROW(MapGenerator::GetMap(&conf), std::out_of_range);
  MapConfig noBoss = Config(6, {1, 1}, {1, 1});
  // Both boss blueprints have to go, since either one left over would still serve the boss layer.
  std::erase_if(noBoss.nodeBlueprints, [](const auto& blueprint) { return blueprint.nodeType == NodeType::Boss; });
  EXPECT_THROW(MapGenerator::GetMap(&noBoss), std::out_of_range);
}

TEST(MapGenerator, TwoLayersGiveTheBossAndItsPreBossNodes) {
  engine::Random::Global().Seed(3);
  MapConfig conf = Config(2, {2, 2}, {2, 2});
  auto map = MapGenerator::GetMap(&conf);
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->GetBossNode(), nullptr);
  // With two layers the bottom row is both the starting row and the pre-boss row: its 2 nodes and
  // the boss make 3.
  EXPECT_EQ(map->nodes.size(), 3u);
  EXPECT_EQ(map->GetBossNode()->incoming.size(), 2u);
}

TEST(MapGenerator, OverManySeedsEveryNodeLeadsToTheBossWithoutCrossings) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    // Seeding anew in each round lets a failing map be made again from the seed printed in the
    // message.
    engine::Random::Global().Seed(seed);
    MapConfig conf = Config(10, {2, 4}, {3, 5});
    auto map = MapGenerator::GetMap(&conf);
    ASSERT_NE(map, nullptr);
    const Node* boss = map->GetBossNode();
    ASSERT_NE(boss, nullptr) << seed;
    EXPECT_EQ(boss->point.y, 9);
    std::set<int> starts;
    for (const auto& node : map->nodes) {
      std::set<std::pair<int, int>> seen;
      EXPECT_TRUE(LeadsToBoss(*map, *node, boss->point, seen)) << "seed " << seed << " node " << node->point.ToString();
      if (node->point.y == 0) starts.insert(node->point.x);
      // Links go one layer up, at most one column aside (all of the layer below the boss reaches it), and are
      // mirrored on the other end.
      for (const Point& up : node->outgoing) {
        EXPECT_EQ(up.y, node->point.y + 1);
        // The boss is exempt because every node of the layer below links to it, however far its
        // column is from the middle.
        if (!(up == boss->point)) EXPECT_LE(std::abs(up.x - node->point.x), 1);
        const Node* above = map->GetNode(up);
        ASSERT_NE(above, nullptr);
        EXPECT_NE(std::find(above->incoming.begin(), above->incoming.end(), node->point), above->incoming.end());
      }
    }
    EXPECT_GE(starts.size(), 1u);
    for (int x = 0; x + 1 < conf.GridWidth(); ++x) {
      for (int y = 0; y + 1 < 10; ++y) {
        // Only the two diagonals of one square of neighbouring cells can cross, such as (1, 3) to
        // (2, 4) with (2, 3) to (1, 4). Either one alone is allowed. Links to the boss meet in one
        // point and so cannot cross.
        EXPECT_FALSE(Links(*map, {x, y}, {x + 1, y + 1}) && Links(*map, {x + 1, y}, {x, y + 1}))
            << "seed " << seed << " crossing at " << x << ", " << y;
      }
    }
  }
}

TEST(MapGenerator, LayersKeepTheirKindUnlessRandomized) {
  engine::Random::Global().Seed(11);
  MapConfig conf = Config(6, {3, 3}, {3, 3}, 1.0f);
  auto map = MapGenerator::GetMap(&conf);
  for (const auto& node : map->nodes) {
    if (node->point.y == 0) EXPECT_EQ(node->nodeType, NodeType::MinorEnemy);
    if (node->point.y > 0 && node->point.y < 5) {
      // Elite and boss are left out of the accepted kinds. Layer 2 is elite by configuration, so
      // an elite there would show that full randomizing had not replaced it.
      EXPECT_TRUE(node->nodeType == NodeType::Mystery || node->nodeType == NodeType::Store ||
                  node->nodeType == NodeType::Treasure || node->nodeType == NodeType::MinorEnemy ||
                  node->nodeType == NodeType::RestSite);
    }
  }
}

// A configuration written as data carries its rewards by floor, and the map it makes holds that very dictionary.
TEST(MapGenerator, TheConfigurationsRewardsGoToTheMap) {
  MapConfig written = Config(3, {1, 1}, {1, 1});
  ::Map::RewardData coins;
  coins.itemID = 2;
  coins.quantity = 500;
  // The dictionary is written to without being created here, so a fresh configuration must already
  // own one.
  written.rewardDataDict->insert_or_assign(2, std::vector<::Map::RewardData>{coins});
  auto conf = engine::FromJson<MapConfig>(engine::ToJson(written));
  ASSERT_TRUE(conf.rewardDataDict && conf.rewardDataDict->Find(2));
  auto map = MapGenerator::GetMap(&conf);
  ASSERT_NE(map, nullptr);
  // This compares the pointers, so a copy with equal contents would fail.
  EXPECT_EQ(map->rewardDataDict, conf.rewardDataDict);
  ASSERT_EQ(map->rewardDataDict->Find(2)->size(), 1u);
  EXPECT_EQ(map->rewardDataDict->Find(2)->front().quantity, 500);
}

TEST(MapModel, TheTextFormGivesTheSameNodesLinksAndPath) {
  engine::Random::Global().Seed(5);
  MapConfig conf = Config(7, {2, 3}, {2, 3});
  auto map = MapGenerator::GetMap(&conf);
  // A fresh walk is given one point by hand, so that a path lost in the text would show up below.
  map->path = {map->nodes.front()->point};
  auto back = ::Map::Map::FromJson(map->ToJson());
  ASSERT_EQ(back->nodes.size(), map->nodes.size());
  // Nodes are matched by index, so the text has to keep their order as well as their contents.
  for (size_t i = 0; i < map->nodes.size(); ++i) {
    EXPECT_EQ(back->nodes[i]->point, map->nodes[i]->point);
    EXPECT_EQ(back->nodes[i]->outgoing, map->nodes[i]->outgoing);
    EXPECT_EQ(back->nodes[i]->incoming, map->nodes[i]->incoming);
    EXPECT_EQ(back->nodes[i]->nodeType, map->nodes[i]->nodeType);
  }
  EXPECT_EQ(back->path, map->path);
  EXPECT_EQ(back->bossNodeName, map->bossNodeName);
  EXPECT_EQ(back->configName, "TestMap");

  // A position is stored as an object with "x" and "y"; a map stored with a list of two numbers reads the same.
  const engine::Json tree = engine::Json::parse(map->ToJson());
  const engine::Json& stored = tree["nodes"].back()["position"];
  ASSERT_TRUE(stored.is_object()) << stored.dump();
  // The comparison is exact, so the text must carry enough digits to restore the same float.
  EXPECT_EQ(stored["x"].get<float>(), map->nodes.back()->position.x);
  EXPECT_EQ(stored["y"].get<float>(), map->nodes.back()->position.y);
  // The tree is copied before its positions are rewritten as lists, so both forms remain for the
  // loop below to read.
  engine::Json older = tree;
  for (engine::Json& node : older["nodes"])
    node["position"] = engine::Json::array({node["position"]["x"], node["position"]["y"]});
  for (const engine::Json& text : {tree, older}) {
    auto read = ::Map::Map::FromJson(text.dump());
    ASSERT_EQ(read->nodes.size(), map->nodes.size());
    for (size_t i = 0; i < map->nodes.size(); ++i) EXPECT_EQ(read->nodes[i]->position, map->nodes[i]->position) << i;
  }
}

}  // namespace
