// Gear, mythos and forging on the services: costs, caps, refunds and what a consumed piece leaves behind.
#include <functional>

#include "ServerHarness.h"
#include "core/constants/PlayfabConstants.h"

namespace Ulmar::Korvex::Server {
namespace {

using PC = PlayfabConstants;

// Drives the gear and mythos functions by name as a logged-in player, then reads the stored player
// back to check what changed. Result is used where a call should succeed and Refusal where its
// error code matters. Each test logs in before it seeds or reads anything, and state carries over
// between the calls of one test, so later amounts depend on earlier steps. Several tests compare a
// snapshot taken before the refused calls with the data after them, which catches a refusal that
// still took something.
class EquipmentTest : public ServerHarness {
 protected:
  // Adds the mythos to the player's data directly, so a test can start at an exact experience.
  // With a wearer the link is written on both sides, equipmentBy on the mythos and mythosEquiped
  // on the character, because the resonance test checks that the character's side is cleared.
  std::string GiveMythos(const std::string& mythosId, float exp = 0, const std::string& wearer = "") {
    const std::string id = "my-" + engine::NewGuidText();
    Seed([&](PlayfabPlayer::PlayerData& player) {
      auto mythos = std::make_shared<PlayfabPlayer::Mythos>();
      mythos->instanceId = id;
      mythos->mythosId = mythosId;
      mythos->exp = exp;
      mythos->equipmentBy = wearer;
      player.mythos->push_back(mythos);
      for (auto& character : *player.character) {
        if (character->characterId == wearer) character->mythosEquiped = id;
      }
    });
    return id;
  }
  TestJson Gears() { return PlayerData({"gear"})["gear"]; }
  // Gives a null value when no mythos has this id, which is how the tests see that a piece was
  // consumed.
  TestJson MythosOf(const std::string& id) {
    const TestJson data = PlayerData({"mythos"});
    for (auto& mythos : data["mythos"]) {
      if (mythos["instanceId"] == id) return mythos;
    }
    return nullptr;
  }
  // The type goes in as its number. Callers dump the list, since these functions take their
  // sources as JSON text inside the parameters.
  static TestJson Sources(std::initializer_list<std::tuple<std::string, PC::ItemType, int>> lines) {
    TestJson list = TestJson::array();
    for (const auto& [id, type, amount] : lines)
      list.push_back({{"sourceId", id}, {"sourceType", static_cast<int>(type)}, {"amount", amount}});
    return list;
  }
  int Refusal(const std::string& name, TestJson parameters) {
    return Function(name, std::move(parameters)).RefusalCode();
  }
};

constexpr int kGearOperationInvalid = static_cast<int>(PC::ErrorCode::GearOperationInvalid);

TEST_F(EquipmentTest, ANewPlayerHoldsOneGearOfEachTypeAtLevelOne) {
  LogIn();
  TestJson gears = Gears();
  ASSERT_EQ(gears.size(), 4u);
  for (int type = 0; type < 4; ++type) {
    EXPECT_EQ(gears[type]["gearType"], type);
    EXPECT_EQ(gears[type]["lv"], 1);
    EXPECT_EQ(gears[type]["gearSetId"], "GS0001");
    EXPECT_GE(gears[type]["subStats"].size(), 1u);
    // The main stat must not turn up again among the sub stats.
    for (auto& sub : gears[type]["subStats"]) EXPECT_NE(sub["stats"], gears[type]["mainStats"]);
  }
}

// The starting gear's rarity and stats are rolled from the seed source alone: two new players made from one
// seed sequence hold the same pieces (under their own instance ids), as a repeatable run of the game expects.
TEST_F(EquipmentTest, TheStartingGearRollsFollowTheSeedSource) {
  auto startingGear = [&] {
    uint64_t seed = 41;
    // Installed before the login so that the new player's rolls draw 41, 42 and so on. Each run of
    // the lambda starts again from 41.
    const auto previous = engine::SetShuffleSeedSource([&seed] { return seed++; });
    LogIn();
    TestJson gears = Gears();
    // The source holds a reference to the local seed, so it has to be put back before the lambda
    // returns; otherwise later rolls would read a dead variable.
    engine::SetShuffleSeedSource(previous);
    for (auto& gear : gears) gear.erase("instanceId");
    return gears;
  };
  const TestJson first = startingGear();
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(startingGear(), first);
}

TEST_F(EquipmentTest, TeamGearIsEchoedAndEveryPieceMustBeOwnedAndFitItsSlot) {
  LogIn();
  TestJson gears = Gears();
  TestJson list = TestJson::array({{{"pos", 0}, {"gearInstanceId", gears[0]["instanceId"]}, {"gearType", 0}},
                                   {{"pos", 5}, {"gearInstanceId", gears[1]["instanceId"]}, {"gearType", 1}}});
  // A stage's preset team is made by its first gear.
  TestJson reply = Result("EquipTeamGears", {{"teamId", "MQ_1_1_1_presetTeam"}, {"gearEquippeds", list.dump()}});
  EXPECT_EQ(reply["gearEquippeds"], list);
  TestJson teams = PlayerData({"team"})["team"];
  // The team did not exist before, and it is expected at the end of the list.
  EXPECT_EQ(teams.back()["teamId"], "MQ_1_1_1_presetTeam");
  EXPECT_EQ(teams.back()["equippedGearList"], list);

  // Each list breaks one rule: a type 0 gear sent as type 2, one gear on two places, an id the
  // player does not hold, and place 6, where place 5 was accepted above.
  const TestJson wrongType =
      TestJson::array({{{"pos", 0}, {"gearInstanceId", gears[0]["instanceId"]}, {"gearType", 2}}});
  const TestJson twice = TestJson::array({{{"pos", 0}, {"gearInstanceId", gears[0]["instanceId"]}, {"gearType", 0}},
                                          {{"pos", 1}, {"gearInstanceId", gears[0]["instanceId"]}, {"gearType", 0}}});
  const TestJson stranger = TestJson::array({{{"pos", 0}, {"gearInstanceId", "nobody's"}, {"gearType", 0}}});
  const TestJson offGrid = TestJson::array({{{"pos", 6}, {"gearInstanceId", gears[0]["instanceId"]}, {"gearType", 0}}});
  for (const auto& bad : {wrongType, twice, stranger, offGrid}) {
    EXPECT_EQ(Refusal("EquipTeamGears", {{"teamId", "0"}, {"gearEquippeds", bad.dump()}}),
              static_cast<int>(PC::ErrorCode::EditTeamGearFail))
        << bad.dump();
  }
  // Team 0 still wears nothing, so none of the four refused lists was stored even in part.
  EXPECT_EQ(PlayerData({"team"})["team"][0]["equippedGearList"], TestJson::array());

  // One gear onto one place, then the places swapped.
  Result("EquipGear", {{"teamId", "0"}, {"teamPos", 2}, {"gearInstanceId", gears[3]["instanceId"]}});
  // Place 4 is empty, so the swap amounts to a move: the gear put on place 2 ends on place 4.
  TestJson swapped = Result("SwapAllGear", {{"teamId", "0"}, {"swapPosA", 2}, {"swapPosB", 4}});
  EXPECT_EQ(swapped["updatedGearEquipped"][0]["pos"], 4);
  EXPECT_EQ(PlayerData({"team"})["team"][0]["equippedGearList"], swapped["updatedGearEquipped"]);
}

TEST_F(EquipmentTest, AnUpgradeChargesCoinPerPointKeepsTheLevelWithTheExperienceAndConsumesItsMaterial) {
  LogIn();
  TestJson gears = Gears();
  const std::string target = gears[0]["instanceId"].get<std::string>();
  const std::string material = gears[1]["instanceId"].get<std::string>();
  // The material is worn by a team: consuming it takes it off.
  TestJson worn = TestJson::array({{{"pos", 1}, {"gearInstanceId", material}, {"gearType", 1}}});
  Result("EquipTeamGears", {{"teamId", "1"}, {"gearEquippeds", worn.dump()}});
  GiveItem("I000001", 3);
  const int64_t coin = Currency("CUR00001");

  // A gear of rarity SR (4) gives 400 + 0.5 x 0; each item 1000; coin 2 per point.
  TestJson reply =
      Result("UpgradeGear",
             {{"gearInstanceId", target},
              {"expSource", Sources({{material, PC::ItemType::Gear, 1}, {"I000001", PC::ItemType::Item, 2}}).dump()}});
  TestJson upgraded = reply["gearUpgraded"];
  // 400 from the gear and 2 x 1000 from the items make 2400. At 400 a level that is six levels
  // above the first, so level 7, and the charge is 4800 coin.
  EXPECT_EQ(upgraded["exp"], 2400);
  EXPECT_EQ(upgraded["lv"], 2400 / 400 + 1);
  // Level 7 with an interval of 4: one sub stat gained (a new one or a raise).
  int raised = 0;
  // Adding the raises to the count of sub stats covers both outcomes. From two sub stats, a new
  // one gives 3 + 0 and a raise gives 2 + 1, both one more than before.
  for (auto& sub : upgraded["subStats"]) raised += sub["valLv"].get<int>();
  EXPECT_EQ(upgraded["subStats"].size() + raised, gears[0]["subStats"].size() + 1);
  EXPECT_EQ(Currency("CUR00001"), coin - 2400 * 2);
  EXPECT_EQ(Item("I000001"), 1);
  EXPECT_EQ(Gears().size(), 3u);
  // Team 1 wore the material, so its list must be empty once the gear is gone.
  EXPECT_EQ(PlayerData({"team"})["team"][1]["equippedGearList"], TestJson::array());

  // Past the top level the experience stops at its start; at the top nothing more is taken.
  GiveItem("I000001", 20);
  // The next upgrade costs 40,000 coin, so the balance is set to a known amount that covers it.
  Seed([](PlayfabPlayer::PlayerData& player) {
    for (auto& currency : *player.currency) {
      if (currency->currencyId == "CUR00001") currency->amount = 100000;
    }
  });
  upgraded =
      Result("UpgradeGear", {{"gearInstanceId", target},
                             {"expSource", Sources({{"I000001", PC::ItemType::Item, 20}}).dump()}})["gearUpgraded"];
  EXPECT_EQ(upgraded["lv"], 20);
  // Level 20 begins at 400 x 19 = 7600. The gear needed 5200 more, yet the charge below is for all
  // 20,000 points sent, so the overshoot is paid for and lost.
  EXPECT_EQ(upgraded["exp"], 400 * 19);
  EXPECT_EQ(Currency("CUR00001"), 100000 - 20000 * 2);
  // The code is the one for an invalid operation, not ItemNotEnough, so the refusal is about the
  // level and not about the stock.
  EXPECT_EQ(Refusal("UpgradeGear",
                    {{"gearInstanceId", target}, {"expSource", Sources({{"I000001", PC::ItemType::Item, 1}}).dump()}}),
            kGearOperationInvalid);
}

TEST_F(EquipmentTest, AnUpgradeRefusesMaterialsThatAreNotThere) {
  LogIn();
  TestJson gears = Gears();
  const std::string target = gears[0]["instanceId"].get<std::string>();
  // The name is printed when a case fails, since all the cases share one check.
  struct Case {
    const char* name;
    TestJson sources;
    int refusal;
  };
  const Case cases[] = {
      {"itself", Sources({{target, PC::ItemType::Gear, 1}}), kGearOperationInvalid},
      {"a gear not held", Sources({{"nothing", PC::ItemType::Gear, 1}}),
       static_cast<int>(PC::ErrorCode::GearDataNotFound)},
      {"items not held", Sources({{"I000001", PC::ItemType::Item, 1}}), static_cast<int>(PC::ErrorCode::ItemNotEnough)},
      {"an item that gives nothing", Sources({{"I100001", PC::ItemType::Item, 1}}), kGearOperationInvalid},
      {"a negative amount", Sources({{"I000001", PC::ItemType::Item, -5}}),
       static_cast<int>(PC::ErrorCode::DataOperationError)},
      {"no source", TestJson::array(), static_cast<int>(PC::ErrorCode::DataOperationError)},
  };
  const TestJson before = PlayerData({"gear", "inventory", "currency"});
  for (const auto& c : cases) {
    EXPECT_EQ(Refusal("UpgradeGear", {{"gearInstanceId", target}, {"expSource", c.sources.dump()}}), c.refusal)
        << c.name;
  }
  // Compared once after all the cases: if any refused upgrade had taken a gear, an item or coin,
  // the data would differ here.
  EXPECT_EQ(PlayerData({"gear", "inventory", "currency"}), before);
}

TEST_F(EquipmentTest, ForgingMakesOneGearPerGroupForTheRecipesCost) {
  LogIn();
  TestJson gears = Gears();
  const int64_t coin = Currency("CUR00001");
  // All four starting gears are sent. Two new gears come back, so a group of this recipe is two
  // gears and costs 10 coin.
  TestJson ids =
      TestJson::array({gears[0]["instanceId"], gears[1]["instanceId"], gears[2]["instanceId"], gears[3]["instanceId"]});
  TestJson reply =
      Result("ForgingGear", {{"forgingId", "FG00001"}, {"gearId", "G0002"}, {"consumedGearInstanceIds", ids.dump()}});
  ASSERT_EQ(reply["newGears"].size(), 2u);
  for (auto& gear : reply["newGears"]) {
    EXPECT_EQ(gear["gearId"], "G0002");
    EXPECT_EQ(gear["rarity"], 5);
  }
  EXPECT_EQ(Currency("CUR00001"), coin - 2 * 10);
  TestJson now = Gears();
  // Four consumed and two made leave two, so nothing of the starting set remains.
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0]["instanceId"], reply["newGears"][0]["instanceId"]);

  // An incomplete group, a repeated gear and an unknown recipe change nothing.
  const TestJson before = PlayerData({"gear", "currency"});
  EXPECT_EQ(Refusal("ForgingGear", {{"forgingId", "FG00001"},
                                    {"gearId", "G0001"},
                                    {"consumedGearInstanceIds", TestJson::array({now[0]["instanceId"]}).dump()}}),
            static_cast<int>(PC::ErrorCode::ForgingInvalid));
  EXPECT_EQ(Refusal("ForgingGear", {{"forgingId", "FG00001"},
                                    {"gearId", "G0001"},
                                    {"consumedGearInstanceIds",
                                     TestJson::array({now[0]["instanceId"], now[0]["instanceId"]}).dump()}}),
            static_cast<int>(PC::ErrorCode::DataOperationError));
  // The two gears are distinct and held, a full group for the known recipe, so the unknown recipe
  // id is what gets refused.
  EXPECT_EQ(Refusal("ForgingGear", {{"forgingId", "FG99999"},
                                    {"gearId", "G0001"},
                                    {"consumedGearInstanceIds",
                                     TestJson::array({now[0]["instanceId"], now[1]["instanceId"]}).dump()}}),
            static_cast<int>(PC::ErrorCode::ForgingInvalid));
  EXPECT_EQ(PlayerData({"gear", "currency"}), before);
}

TEST_F(EquipmentTest, MythosLevelsStopAtTheCapAndTheOvershootComesBackAsItems) {
  LogIn();
  const std::string id = GiveMythos("MY0001");
  GiveItem("I100003", 5);
  GiveItem("I100002", 9);
  // SR: 10,000 experience at level 50; the first cap is 10, which begins at ceil(10000 x (9/49)^2) = 338.
  TestJson reply =
      Result("UpgradeMythosLv",
             {{"mythosInstanceId", id},
              {"expSource", Sources({{"I100003", PC::ItemType::Item, 5}, {"I100002", PC::ItemType::Item, 9}}).dump()}});
  // The experience stops at 338, the first point of level 10, and not at the 590 that was sent.
  EXPECT_FLOAT_EQ(reply["mythosUpgraded"]["exp"].get<float>(), 338);
  // 590 sent, 252 over: two of the 100s and five of the 10s come back.
  TestJson refund = reply["expSourceRefund"];
  // The refund is made in whole items, larger first: 252 gives 2 x 100 and 5 x 10, and the last 2
  // points are lost.
  ASSERT_EQ(refund.size(), 2u);
  EXPECT_EQ(refund[0]["itemId"], "I100003");
  EXPECT_EQ(refund[0]["amount"], 2);
  EXPECT_EQ(refund[1]["itemId"], "I100002");
  EXPECT_EQ(refund[1]["amount"], 5);
  // The refund is already in the inventory: 5 sent and 2 returned here, 9 sent and 5 returned
  // below.
  EXPECT_EQ(Item("I100003"), 2);
  EXPECT_EQ(Item("I100002"), 5);
  EXPECT_EQ(Refusal("UpgradeMythosLv",
                    {{"mythosInstanceId", id}, {"expSource", Sources({{"I100002", PC::ItemType::Item, 1}}).dump()}}),
            static_cast<int>(PC::ErrorCode::MythosReachMaxLv));
  // The mythos is still at its cap, yet the answer names the source, so an unsuitable item is
  // reported ahead of the cap.
  EXPECT_EQ(Refusal("UpgradeMythosLv",
                    {{"mythosInstanceId", id}, {"expSource", Sources({{"I100020", PC::ItemType::Item, 1}}).dump()}}),
            static_cast<int>(PC::ErrorCode::MythosExpSourceInvalid));
}

TEST_F(EquipmentTest, RaisingTheLevelCapNeedsTheCapReachedAndChargesTheNextRow) {
  LogIn();
  // By the same curve level 5 begins at 67 and level 6 at 105, so 100 experience is level 5, short
  // of the cap. The second mythos has exactly the 338 where level 10 begins.
  const std::string low = GiveMythos("MY0001", 100);
  const std::string capped = GiveMythos("MY0001", 338);
  EXPECT_EQ(Refusal("MythosLvBreakthrough", {{"mythosInstanceId", low}}),
            static_cast<int>(PC::ErrorCode::MythosLvBreakthroughCapNotReached));
  // The second built-in row: 10,000 coin and 4 of the red grade-one material.
  EXPECT_EQ(Refusal("MythosLvBreakthrough", {{"mythosInstanceId", capped}}),
            static_cast<int>(PC::ErrorCode::ItemNotEnough));
  GiveItem("I300001", 5);
  // Read after the refused attempt, so the difference below is the cost of the successful one
  // alone.
  const int64_t coin = Currency("CUR00001");
  TestJson reply = Result("MythosLvBreakthrough", {{"mythosInstanceId", capped}});
  EXPECT_EQ(reply["mythosUpgraded"]["lvBreakthroughCount"], 1);
  EXPECT_EQ(Currency("CUR00001"), coin - 10000);
  // Four of the five materials are spent.
  EXPECT_EQ(Item("I300001"), 1);
}

TEST_F(EquipmentTest, ResonanceConsumesACopyOfTheSameMythosAndFreesItsWearer) {
  LogIn();
  const std::string target = GiveMythos("MY0001");
  // Worn by Char_2, so that consuming it must also clear that character's slot.
  const std::string copy = GiveMythos("MY0001", 0, "Char_2");
  const std::string other = GiveMythos("MY0002");
  EXPECT_EQ(Refusal("MythosBreakthrough",
                    {{"mythosInstanceId", target}, {"source", Sources({{other, PC::ItemType::Mythos, 1}}).dump()}}),
            static_cast<int>(PC::ErrorCode::MythosBreakthroughSourceInvalid));
  // A mythos cannot serve as its own copy, although its mythosId matches.
  EXPECT_EQ(Refusal("MythosBreakthrough",
                    {{"mythosInstanceId", target}, {"source", Sources({{target, PC::ItemType::Mythos, 1}}).dump()}}),
            static_cast<int>(PC::ErrorCode::MythosBreakthroughSourceInvalid));
  TestJson reply = Result("MythosBreakthrough", {{"mythosInstanceId", target},
                                                 {"source", Sources({{copy, PC::ItemType::Mythos, 1}}).dump()}});
  EXPECT_EQ(reply["mythosUpgraded"]["breakthroughLv"], 1);
  EXPECT_TRUE(MythosOf(copy).is_null());
  const TestJson characters = PlayerData({"character"});
  // No other mythos was given a wearer here, so every character is expected to have an empty slot.
  for (auto& character : characters["character"]) EXPECT_EQ(character["mythosEquiped"], "");
  // At the top resonance no copy is taken.
  Seed([&](PlayfabPlayer::PlayerData& player) {
    // Sets the top resonance directly, which saves consuming three more copies.
    for (auto& mythos : *player.mythos) {
      if (mythos->instanceId == target) mythos->breakthroughLv = 4;
    }
  });
  // The first copy is gone, so a fresh one is needed: a valid source leaves the top level as the
  // reason for the refusal, and the copy must survive it.
  const std::string last = GiveMythos("MY0001");
  EXPECT_EQ(Refusal("MythosBreakthrough",
                    {{"mythosInstanceId", target}, {"source", Sources({{last, PC::ItemType::Mythos, 1}}).dump()}}),
            static_cast<int>(PC::ErrorCode::MythosReachMaxBreakthough));
  EXPECT_FALSE(MythosOf(last).is_null());
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
