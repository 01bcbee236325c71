// A skill's level reaches the battle from the player's own records, as the running game builds its team
// from the player state: the numbers of the level hold from the first cast on.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KitBattle.h"
#include "battle/characters/char_047/char_047.h"
#include "core/player/PlayerData.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "screens/team/widgets/CharSkillDetailObj.h"

namespace kit_test {
namespace {

using PlayerData = Ulmar::Korvex::PlayfabPlayer::PlayerData;

std::string ReadPacked(const std::filesystem::path& relative) {
  std::ifstream file(engine::Assets::DefaultFolder() / relative);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class SkillLevelTest : public KitBattle {
 protected:
  void SetUp() override {
    Ulmar::Korvex::StaticData::TitleDataTexts tables;
    for (PC::TitleDataType kind : {PC::TitleDataType::CharacterStatic, PC::TitleDataType::MainQuestDungeonStatic,
                                   PC::TitleDataType::PlayerLvReferenceStatic, PC::TitleDataType::StatsReferenceStatic})
      tables.insert_or_assign(kind, ReadPacked("tables/" + EnumText(kind) + ".json"));
    pool->SetTitleData(tables);
    PlayerData start = engine::FromJson<PlayerData>(ReadPacked("players/new.json"));
    player->SetPlayerData(start);
  }

  // The first team on the first stage, as the battle view sets it up; the unit of character 047.
  CharacterUnitBase* FirstStageRook() {
    MakeKitBattle(1);
    auto setup = director->BattleSceneSetup(player->Teams().at("0"), pool->StaticDungeons().at("M1101"), false);
    for (int i = 0; i < 30 && !setup.IsDone(); ++i) Step();
    if (!setup.IsDone()) return nullptr;
    for (int slot = 0; slot < 6; ++slot) {
      CharacterUnitBase* unit = Unit(director->playerTeam.Get(), slot);
      if (unit && unit->NumberID() == 47) return unit;
    }
    return nullptr;
  }

  // The shipped value `index` that a skill of character 047 reads at a level.
  float Shipped(const std::string& skillId, int level, size_t index) const {
    for (const auto& skill : pool->StaticCharacters().at("Char_47")->skill) {
      if (skill.skillId != skillId) continue;
      const int key = ValueKey(level, skill.lvUpRequirement.size());
      for (const auto& entry : skill.lvUpRequirement) {
        if (entry.toLv == key && index < entry.skillVals.size()) return entry.skillVals[index];
      }
    }
    return -1;
  }
};

TEST_F(SkillLevelTest, ThePlayersSkillLevelsSetTheNumbersOfTheFirstCast) {
  auto& rook = *player->Characters().at("Char_47");
  for (auto& skill : rook.skillData) {
    if (skill.skillId == "char_047_BasicAttack" || skill.skillId == "char_047_CorePassive") skill.lv = 7;
  }
  ASSERT_NE(Shipped("char_047_BasicAttack", 7, 0), Shipped("char_047_BasicAttack", 1, 0)) << "the level matters";
  CharacterUnitBase* unit = FirstStageRook();
  ASSERT_NE(unit, nullptr);
  auto* basic = dynamic_cast<QvAttackSkill*>(unit->GetActiveSkill(SkillType::BasicAttack));
  ASSERT_NE(basic, nullptr);
  EXPECT_EQ(basic->skillLevel(), 7);
  ASSERT_FALSE(basic->valueBases.empty());
  EXPECT_FLOAT_EQ(basic->valueBases.front()->percentage, Shipped("char_047_BasicAttack", 7, 0));
  auto* core = Script<char_047_corePassive>(unit, SkillType::CorePassive);
  ASSERT_NE(core, nullptr);
  EXPECT_FLOAT_EQ(core->m_AtkBuffPerRecover, Shipped("char_047_CorePassive", 7, 0));
  auto* rage = dynamic_cast<QvAttackSkill*>(unit->GetActiveSkill(SkillType::Rage));
  ASSERT_NE(rage, nullptr);
  EXPECT_FLOAT_EQ(rage->valueBases.front()->percentage, Shipped("char_047_Rage", 1, 0)) << "a skill left at level 1";

  director->InitNewGame();
  auto firstBasic = [&]() -> QvDamageData* {
    for (const auto& hit : director->battleRecord) {
      if (hit->atkSrc.Get() == unit && hit->skill == basic) return hit.get();
    }
    return nullptr;
  };
  ASSERT_TRUE(StepUntil([&] { return firstBasic() != nullptr; }, 60)) << "character 047 strikes";
  EXPECT_NEAR(firstBasic()->originDamage, unit->GetAttack() * Shipped("char_047_BasicAttack", 7, 0), 1)
      << "its first basic attack strikes at its level's share";
}

// The level a skill's description shows is the one its battle fights at: for every shipped skill at every
// level, the numbers that the battle's detail block (like the character screens) fills the description with,
// filed under the level itself, are the numbers the skill reads through its value terms.
TEST_F(SkillLevelTest, EverySkillFightsAtEachLevelWithTheNumbersItsDescriptionShows) {
  auto shipped = std::make_shared<engine::LanguageSource>("shipped");
  shipped->ImportCsv(ReadPacked("text/Terms.csv"));
  engine::Localization::Main().AddSource(shipped);
  engine::Scene* scene = engine::World::Main().NewScene("Descriptions");
  int compared = 0;
  std::vector<std::string> differ;
  for (const auto& [id, record] : pool->StaticCharacters()) {
    auto* unit = scene->AddRoot(id)->AddComponent<CharacterUnit>();
    unit->charData = std::make_shared<Data::CharacterBaseData>(record, nullptr);
    for (const auto& entry : record->skill) {
      for (int level = 1; level <= PC::MaxSkillLv; ++level) {
        auto* skill = unit->GetNode()->AddChild(entry.skillId)->AddComponent<QvSkill>();
        skill->SkillSetup(unit, entry.skillId, level);
        auto* block = unit->GetNode()->AddChild("Block")->AddComponent<CharSkillDetailObj>();
        block->Setup(skill, level);
        if (block->_skillInfoPanelData.skillId.empty()) continue;  // no description to show
        const std::vector<float>& shown = block->_skillInfoPanelData.lvValDict.at(level);
        if (shown.empty()) continue;
        ++compared;
        for (size_t i = 0; i < shown.size(); ++i) {
          if (skill->GetSkillValue(static_cast<int>(i)) != shown[i])
            differ.push_back(entry.skillId + " level " + std::to_string(level) + " value " + std::to_string(i));
        }
      }
    }
  }
  engine::Localization::Main().RemoveSource(shipped.get());
  EXPECT_GT(compared, 7 * 150) << "the descriptions were found";
  EXPECT_TRUE(differ.empty()) << differ.size() << " numbers differ, the first "
                              << (differ.empty() ? "" : differ.front());
}

}  // namespace
}  // namespace kit_test
