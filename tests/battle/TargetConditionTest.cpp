// The target conditions as their JSON objects configure them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BattleFixture.h"
#include "battle/skills/TargetCondition.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "battle/skills/statuses/QvDamageStatuses.h"
#include "platform/base/Log.h"

namespace battle_test {
namespace {

using Json = nlohmann::ordered_json;

// Checks conditions built from JSON text against lists holding one unit or none. Sides has to run
// before Mine, since it makes the battle and fills the player team. It puts characters 1, 2 and 3
// in slots 0, 1 and 2, with attacks of 100, 300 and 100 and equal HP, so slot 1 alone is
// strongest. The ranking conditions judge a listed unit against its side, which is why a list of
// one can still fail.
class TargetConditionTest : public BattleWorld {
 protected:
  void Sides() {
    MakeBattle();
    Character(1, 1000, 100, 0, 100);
    Character(2, 1000, 300, 0, 100);
    Character(3, 1000, 100, 0, 100);
    Place(director->playerTeam.Get(), Side({{Enemy(1), 0}, {Enemy(2), 1}, {Enemy(3), 2}}));
  }
  CharacterUnitBase* Mine(int slot) { return Unit(director->playerTeam.Get(), slot); }
  static engine::Pin<TargetCondition> Make(const char* text) { return TargetCondition::Create(Json::parse(text)); }
};

TEST_F(TargetConditionTest, ConditionsAreMadeByNameAndMatchByTheirKeys) {
  Sides();
  EXPECT_FALSE(Make(R"({"id": [1]})"));  // no condition named
  {
    // The capture must exist before Make runs, because the record of the unknown name is read from
    // it afterwards.
    engine::LogCapture log;
    EXPECT_FALSE(Make(R"({"condition": "NoSuchCondition"})"));
    EXPECT_FALSE(log.Records().empty());
  }
  auto ids = Make(R"({"condition": "CharacterIDCondition", "id": [2, 3]})");
  ASSERT_TRUE(ids);
  EXPECT_FALSE(ids->Match({Mine(0)}));
  EXPECT_TRUE(ids->Match({Mine(1)}));
  EXPECT_FALSE(ids->Match({}));

  // Taking the colour from the unit itself keeps the test independent of the colour the fixture
  // gives; a colour of 3 would make the list "[3]".
  const int colour = static_cast<int>(Mine(0)->ForceColor());
  const std::string listed = "[" + std::to_string(colour) + "]";
  auto colours =
      TargetCondition::Create(Json::parse(R"({"condition": "ForceColorCondition", "color": )" + listed + "}"));
  auto except = TargetCondition::Create(
      Json::parse(R"({"condition": "ForceColorCondition", "colorExcept": 1, "color": )" + listed + "}"));
  EXPECT_TRUE(colours->Match({Mine(0)}));
  EXPECT_FALSE(except->Match({Mine(0)}));
  EXPECT_TRUE(except->Match({}));  // nothing asked about

  auto strongest = Make(R"({"condition": "HighestAttackCondition"})");
  EXPECT_TRUE(strongest->Match({Mine(1)}));
  EXPECT_FALSE(strongest->Match({Mine(0)}));
  // HP across the slots is now 400, 1000, 400: slots 0 and 2 share the lowest value and slot 1
  // holds the highest alone.
  Mine(0)->SetCurrentHP(400, false);
  Mine(2)->SetCurrentHP(400, false);
  auto lowest = Make(R"({"condition": "LowHpCondition", "countPercent": 1})");
  EXPECT_TRUE(lowest->Match({Mine(0)}));  // ties all match
  EXPECT_TRUE(lowest->Match({Mine(2)}));
  EXPECT_FALSE(lowest->Match({Mine(1)}));
  EXPECT_TRUE(Make(R"({"condition": "HighestHpCondition"})")->Match({Mine(1)}));

  auto status = Make(R"({"condition": "StatusTargetCondition", "status": {"QvStunStatus": 1}, "compare": 2})");
  EXPECT_TRUE(status->Match({Mine(0)}));  // 0 < 1
  // Nobody is stunned, so this comparison asks whether 0 is greater than 1 and fails, where the
  // one above passed.
  auto larger = Make(R"({"condition": "StatusTargetCondition", "status": {"QvStunStatus": 1}, "compare": 1})");
  EXPECT_FALSE(larger->Match({Mine(0)}));
  EXPECT_FALSE(Make(R"({"condition": "StatusCountTargetCondition", "buff": 1})")->Match({Mine(0)}));
  EXPECT_TRUE(Make(R"({"condition": "HighestStatusCondition", "stackCount": 2})")->Match({Mine(0)}));

  // The status lists hold the status classes their names name.
  auto named = Make(R"({"condition": "HighestStatusCondition", "statusList": ["QvStunStatus", "QvBleedStatus"]})");
  // The pointer is borrowed from the pin, so named has to stay alive while the list is read.
  auto* classes = dynamic_cast<HighestStatusCondition*>(named.get());
  ASSERT_TRUE(classes);
  ASSERT_EQ(classes->targetTypes.size(), 2u);
  EXPECT_EQ(classes->targetTypes[0], &QvStunStatus::StaticType());
  EXPECT_EQ(classes->targetTypes[1], &QvBleedStatus::StaticType());
  auto* dict = dynamic_cast<StatusTargetCondition*>(status.get());
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->_statusTypeDict.count(&QvStunStatus::StaticType()), 1u);
}

}  // namespace
}  // namespace battle_test
