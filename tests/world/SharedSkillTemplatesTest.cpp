// The shared skills the tables name are in the content where the battle loads them: every gear-set bonus
// at skills/GearSkill/<id> and every rage-gain and stats-exchange potential at
// skills/CommonPotentialSkill/<id>, each a template that builds a passive skill of its kind.
#include <gtest/gtest.h>

#include <set>

#include "PackedContent.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvSkill.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "battle/skills/passives/GearSkills.h"
#include "battle/skills/passives/QvClassTalents.h"
#include "platform/reflect/JsonTree.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/storage/Files.h"

namespace {

using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;

class SharedSkillTemplates : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(engine::Assets::Main().Mount(testcontent::Packed())); }
  static void TearDownTestSuite() {
    engine::Assets::Main().Unmount();
    engine::Template::ForgetAll();
  }
  void TearDown() override { engine::World::Main().Clear(); }

  static engine::Json Table(const std::string& kind) {
    return engine::Json::parse(engine::ReadFile(testcontent::Packed() / "tables" / (kind + ".json")).value_or("[]"));
  }
  // The skill that the template at `address` builds, or null.
  QvSkill* Build(const std::string& address) {
    auto found = engine::Template::Find(address);
    if (!found) return nullptr;
    engine::Scene* scene = engine::World::Main().NewScene("Skills");
    engine::Node* node = found->Instantiate(nullptr, scene);
    return node ? node->GetComponent<QvSkill>() : nullptr;
  }
};

TEST_F(SharedSkillTemplates, EveryGearSetBonusIsWhereTheBattleLoadsIt) {
  int bonuses = 0;
  for (const auto& set : Table("GearSetSkillStatic")) {
    for (const auto& bonus : set["gearSetSkills"]) {
      const std::string id = bonus["skillId"].get<std::string>();
      SCOPED_TRACE(id);
      ++bonuses;
      QvSkill* skill = Build("skills/GearSkill/" + id);
      ASSERT_NE(skill, nullptr);
      EXPECT_TRUE(skill->skillType >= SkillType::GearSkill1 && skill->skillType <= SkillType::GearSkill4);
    }
  }
  EXPECT_GE(bonuses, 8);
}

// Every bonus class the battle has is worn on some shipped gear, and the gear record that names it is the one the
// battle reads its numbers from: the set id before the first "_" with its "S" taken out (GS000004_skill2 in G000004).
TEST_F(SharedSkillTemplates, EveryGearSetBonusOfTheBattleIsOnShippedGear) {
  std::set<std::string> worn;
  for (const auto& gear : Table("GearStatic")) {
    const std::string gearId = gear["gearId"].get<std::string>();
    for (const auto& bonus : gear["gearSetSkill"]) {
      const std::string id = bonus["effectId"].get<std::string>();
      SCOPED_TRACE(id);
      std::string record = id.substr(0, id.find('_'));
      std::erase(record, 'S');
      EXPECT_EQ(record, gearId);
      QvSkill* skill = Build("skills/GearSkill/" + id);
      ASSERT_NE(skill, nullptr);
      worn.insert(std::string(skill->GetType().name));
    }
  }
  for (const char* kind :
       {"GS000001_skill2", "GS000001_skill4", "GS000002_skill2", "GS000002_skill4", "GS000003_skill2",
        "GS000003_skill4", "GS00000456_skill2", "GS000004_skill1", "GS000004_skill3", "GS000004_skill4",
        "GS000005_skill4", "GS000006_skill4", "GS000016_skill2", "GS000016_skill4"}) {
    EXPECT_TRUE(worn.contains(kind)) << kind << " is on no shipped gear";
  }
}

TEST_F(SharedSkillTemplates, EveryRageGainAndStatsExchangePotentialIsWhereTheBattleLoadsIt) {
  std::set<std::string> ids;
  for (const auto& character : Table("CharacterStatic")) {
    for (const auto& group : character.value("potentialSkill", engine::Json::array())) {
      for (const auto& data : group["potentialSkillDatas"]) {
        const std::string id = data["skillId"].get<std::string>();
        if (id.find("_RageGain") != std::string::npos || id.find("_StatsExchange") != std::string::npos) ids.insert(id);
      }
    }
  }
  EXPECT_EQ(ids.size(), 15u);  // five classes, one rage gain and two exchanges each
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    QvSkill* skill = Build("skills/CommonPotentialSkill/" + id);
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(skill->skillType == SkillType::MindRageGain || skill->skillType == SkillType::MindStatsExchange);
  }
}

// The five talents that add a status find their side action on their own template.
TEST_F(SharedSkillTemplates, TalentsThatAddAStatusHoldTheirSideAction) {
  auto action = [this](const std::string& id) -> QvAddStatusAction* {
    QvSkill* skill = Build("skills/CommonPotentialSkill/" + id);
    if (auto* talent = dynamic_cast<QvPSHealerClassTalent2*>(skill)) return talent->addStatusAction.Get();
    if (auto* talent = dynamic_cast<QvPSRangerClassTalent1*>(skill)) return talent->addStatusAction.Get();
    if (auto* talent = dynamic_cast<QvPSRangerClassTalent3*>(skill)) return talent->addStatusAction.Get();
    if (auto* talent = dynamic_cast<QvPSTankClassTalent2*>(skill)) return talent->addStatusAction.Get();
    if (auto* talent = dynamic_cast<QvPSTankClassTalent3*>(skill)) return talent->addStatusAction.Get();
    return nullptr;
  };
  for (const char* id :
       {"PS_Healer_Talent2", "PS_Ranger_Talent1", "PS_Ranger_Talent3", "PS_Tank_Talent2", "PS_Tank_Talent3"}) {
    SCOPED_TRACE(id);
    EXPECT_NE(action(id), nullptr);
  }
}

// The bonuses that add a status hold their side actions under the names of their fields.
TEST_F(SharedSkillTemplates, GearBonusesThatAddAStatusHoldTheirSideActions) {
  using namespace Ulmar::Korvex::GearSkill;
  auto* one = dynamic_cast<GS000004_skill1*>(Build("skills/GearSkill/GS000004_skill1"));
  ASSERT_NE(one, nullptr);
  EXPECT_NE(one->addIceBlightStatus.Get(), nullptr);
  auto* four = dynamic_cast<GS000004_skill4*>(Build("skills/GearSkill/GS000004_skill4"));
  ASSERT_NE(four, nullptr);
  EXPECT_NE(four->_addStatus.Get(), nullptr);
  auto* five = dynamic_cast<GS000005_skill4*>(Build("skills/GearSkill/GS000005_skill4"));
  ASSERT_NE(five, nullptr);
  EXPECT_NE(five->_addStatus.Get(), nullptr);
  auto* six = dynamic_cast<GS000006_skill4*>(Build("skills/GearSkill/GS000006_skill4"));
  ASSERT_NE(six, nullptr);
  ASSERT_NE(six->_addStatus.Get(), nullptr);
  ASSERT_NE(six->_addStatus_vulnerable.Get(), nullptr);
  EXPECT_EQ(six->_addStatus->addedstatus, BattleViewEnum::StatusEnum::Thunderblight);
  EXPECT_EQ(six->_addStatus_vulnerable->addedstatus, BattleViewEnum::StatusEnum::Vulnerable);
}

}  // namespace
