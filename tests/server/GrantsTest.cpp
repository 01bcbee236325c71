// The driver's gifts: laid on a player's stored record from outside any client, seen at its next load.
#include "ServerHarness.h"
#include "server/admin/Grants.h"

namespace Ulmar::Korvex::Server {
namespace {

class GrantsTest : public ServerHarness {
 protected:
  bool Owns(const std::string& characterId) {
    const TestJson data = PlayerData({"character"});
    for (auto& character : data["character"]) {
      if (character["characterId"] == characterId) return true;
    }
    return false;
  }
};

TEST_F(GrantsTest, PiecesCurrenciesAndCharactersReachTheStoredRecord) {
  LogIn();
  const int64_t gold = Currency("CUR00001");
  EXPECT_EQ(GrantToPlayer(*server, playerId, "I900004", 45), "");
  EXPECT_EQ(GrantToPlayer(*server, playerId, "I900004", 15), "");
  EXPECT_EQ(GrantToPlayer(*server, playerId, "I100001", 7), "");
  EXPECT_EQ(GrantToPlayer(*server, playerId, "CUR00001", 500), "");
  EXPECT_EQ(Item("I900004"), 60);
  EXPECT_EQ(Item("I100001"), 7);
  EXPECT_EQ(Currency("CUR00001"), gold + 500);
  // Sixty given pieces unlock their character through the game's own call.
  Result("UnlockCharacter", {{"characterId", "Char_4"}});
  EXPECT_TRUE(Owns("Char_4"));
  EXPECT_EQ(Item("I900004"), 0);
}

TEST_F(GrantsTest, ACharacterIsGivenOnceAsANewOne) {
  LogIn();
  ASSERT_FALSE(Owns("Char_4"));
  EXPECT_EQ(GrantToPlayer(*server, playerId, "Char_4", 1), "");
  EXPECT_TRUE(Owns("Char_4"));
  EXPECT_NE(GrantToPlayer(*server, playerId, "Char_4", 1), "");
}

TEST_F(GrantsTest, WhatNamesNothingOrNobodyIsRefusedAndChangesNothing) {
  LogIn();
  const TestJson before = PlayerData({"inventory", "currency", "character"});
  struct Case {
    std::string player, item;
    int64_t amount;
  };
  const Case cases[] = {{playerId, "I999999", 5},    // no such item, nor a roster character's pieces
                        {playerId, "I900004", 0},    // nothing to give
                        {playerId, "I900004", -60},  // a gift never takes away
                        {playerId, "Char_1", 1},     // already owned
                        {playerId, "Char_2", 2},     // a character comes once
                        {playerId, "Char_99", 1},    // not in the roster
                        {"nobody", "I900004", 60},   // no such player
                        {"", "I900004", 60}};
  for (const auto& test : cases) {
    EXPECT_NE(GrantToPlayer(*server, test.player, test.item, test.amount), "") << test.item << " " << test.amount;
  }
  EXPECT_EQ(PlayerData({"inventory", "currency", "character"}), before);
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
