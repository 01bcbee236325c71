#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "core/character/CharacterData.h"
#include "legacy/model/CardData.h"
#include "legacy/model/GameDataManager.h"

namespace battle_test {
namespace {

class LegacyCardTest : public BattleWorld {
 protected:
  ~LegacyCardTest() override { legacy::GameDataManager::instance().baseCardDataDict.clear(); }
};

// A first-generation game card finds the unit of the running battle that fights with its character, fallen
// or not, and no unit for a character that is not in the battle or when no battle runs.
TEST_F(LegacyCardTest, AGameCardFindsTheUnitOfItsCharacter) {
  auto base = std::make_shared<legacy::BaseCardData>();
  base->id = 9;
  legacy::GameDataManager::instance().baseCardDataDict.insert_or_assign(9, base);
  Character(1, 1000, 100, 0, 100);
  Character(2, 1000, 100, 0, 90);
  auto owned = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Character>();
  owned->characterId = "Char_1";
  auto fighter = std::make_shared<Data::CharacterData>(statics.at("Char_1"), owned);
  auto benched = std::make_shared<Data::CharacterData>(statics.at("Char_1"), owned);
  legacy::GameCardData card(9, 1, nullptr, fighter);
  legacy::GameCardData other(9, 2, nullptr, benched);
  EXPECT_EQ(card.GetCharacterUnit(), nullptr);  // no battle yet

  MakeBattle();
  Place(director->playerTeam.Get(), Side({{Enemy(2), 0}, {fighter, 2}}));
  Place(director->enemyTeam.Get(), Side({{Enemy(2), 0}}));
  CharacterUnitBase* unit = Unit(director->playerTeam.Get(), 2);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(card.GetCharacterUnit(), unit);
  EXPECT_EQ(other.GetCharacterUnit(), nullptr);

  unit->Dead(nullptr, true, false);
  ASSERT_TRUE(unit->IsDead());
  EXPECT_EQ(card.GetCharacterUnit(), unit);
}

}  // namespace
}  // namespace battle_test
