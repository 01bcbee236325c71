#include "server/PlayerCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "platform/base/Random.h"
#include "platform/reflect/Copy.h"
#include "server/Database.h"

namespace Ulmar::Korvex::Server {
namespace {

using Player = PlayfabPlayer::PlayerData;

// Every shared record a player's record reaches, by its address.
void CollectShared(const engine::TypeOps& type, const void* value, std::multiset<const void*>& found) {
  using engine::Kind;
  switch (type.kind) {
    case Kind::Shared:
      if (const void* target = type.shared->get(value)) {
        found.insert(target);
        CollectShared(*type.element, target, found);
      }
      return;
    case Kind::Record:
      type.Record().ForEachField(
          [&](const engine::FieldInfo& field) { CollectShared(*field.type, field.Get(value), found); });
      return;
    case Kind::List:
      for (size_t i = 0, n = type.list->size(value); i < n; ++i)
        CollectShared(*type.element, type.list->at(const_cast<void*>(value), i), found);
      return;
    case Kind::Optional:
      if (type.optional->has(value))
        CollectShared(*type.element, type.optional->emplace(const_cast<void*>(value)), found);
      return;
    default:
      return;
  }
}

std::multiset<const void*> SharedOf(const Player& player) {
  std::multiset<const void*> found;
  CollectShared(engine::reflect::OpsOf<Player>(), &player, found);
  return found;
}

std::shared_ptr<PlayfabPlayer::Character> CharacterOf(const std::string& id, int32_t exp) {
  auto character = std::make_shared<PlayfabPlayer::Character>();
  character->characterId = id;
  character->exp = exp;
  return character;
}

class PlayerCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = std::filesystem::temp_directory_path() / ("korvex-player-cache-" + engine::NewGuidText());
    database = std::make_unique<Database>(home);
  }
  void TearDown() override {
    database.reset();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }

  // One call of the player: its record as the cache prepares it, changed, saved in a transaction and kept.
  // The copy the call was given, before the change.
  Player Call(const std::function<void(Player&)>& change) {
    std::optional<PlayerCache::Prepared> prepared = cache.Prepare("P");
    Player given;
    database->Transaction(
        [&] {
          PlayerStore store(*database, "P");
          EXPECT_TRUE(cache.Take(store, prepared));
          given = engine::DeepCopy(store.Player());
          change(store.Player());
          store.Save("P");
          held.emplace(std::move(store));
        },
        [&] { cache.Keep(*held); });
    held.reset();
    return given;
  }

  // The kept record as the next call is given it: equal to it, sharing nothing with it, and no record reached
  // twice (as a copy read from the rows).
  void ExpectTheNextCopyStandsApart(const char* when) {
    SCOPED_TRACE(when);
    std::optional<PlayerCache::Prepared> prepared = cache.Prepare("P");
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(SameValue(engine::reflect::OpsOf<Player>(), &prepared->player, prepared->entry.get()));
    const std::multiset<const void*> copy = SharedOf(prepared->player);
    const std::multiset<const void*> entry = SharedOf(*prepared->entry);
    EXPECT_EQ(std::set<const void*>(copy.begin(), copy.end()).size(), copy.size()) << "a record reached twice";
    for (const void* record : copy) EXPECT_EQ(entry.count(record), 0u) << "a record shared with the entry";
  }

  std::filesystem::path home;
  std::unique_ptr<Database> database;
  PlayerCache cache{8};
  std::optional<PlayerStore> held;
};

// A call's copy is made from the record the call before was compared with, once nothing else holds it, by copying
// only the fields that differ; it is the kept record as a deep copy would give it, whatever the calls before did.
TEST_F(PlayerCacheTest, TheNextCallsCopyIsTheKeptRecordAndSharesNothingWithIt) {
  {
    PlayerStore first(*database, "P");
    Player player;
    player.playerName = "Ada";
    player.character = {{CharacterOf("Char_1", 10), CharacterOf("Char_2", 20)}};
    player.tutorial = std::make_shared<PlayfabPlayer::Tutorial>();
    first.Start(std::move(player), {});
    database->Transaction([&] { first.Save("P"); });
    cache.Keep(first);
  }
  ExpectTheNextCopyStandsApart("kept from a store without a base");

  Call([](Player& player) { player.playerName = "Bea"; });
  ExpectTheNextCopyStandsApart("after a change of the name");

  // A call that lets two places share one record: the copies after it hold two records again, also once a call
  // that changes nothing there has come between.
  Call([](Player& player) { (*player.character)[1] = (*player.character)[0]; });
  ExpectTheNextCopyStandsApart("after a call that shared a record");
  Call([](Player& player) { player.tutorial->tutiorialCompleted.push_back("T_1"); });
  ExpectTheNextCopyStandsApart("after a call that changed another field");
  Call([](Player& player) { (*player.character)[0]->exp += 5; });
  ExpectTheNextCopyStandsApart("after a change inside a record");
  const Player given = Call([](Player&) {});
  EXPECT_EQ((*given.character)[0]->exp, 15);
  EXPECT_EQ((*given.character)[1]->exp, 10) << "a change through one place reached the other";
  EXPECT_EQ(given.tutorial->tutiorialCompleted, std::vector<std::string>{"T_1"});

  // While another still holds the record compared with, the copy is made whole.
  std::optional<PlayerCache::Prepared> early = cache.Prepare("P");
  Call([](Player& player) { player.playerName = "Cy"; });
  ExpectTheNextCopyStandsApart("while an earlier copy was held");
}

}  // namespace
}  // namespace Ulmar::Korvex::Server
