// Every character that a stage, raid, dungeon run or resource dungeon fields, and every character a
// player can field, has a skill template for each slot its skills name: a slot without one stays empty
// in the battle, and a unit without its attacks never acts.
#include <fmt/format.h>

#include <fstream>
#include <set>
#include <sstream>

#include "KitBattle.h"
#include "battle/engine/director/BattleAssets.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/scene/Node.h"
#include "rules/character/CharacterUtils.h"
#include "rules/general/EnumText.h"

namespace kit_test {
namespace {

using CharacterStaticData = Ulmar::Korvex::StaticData::CharacterStaticData;
using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;

template <class T>
std::vector<T> ShippedTable(const std::string& name) {
  std::ifstream file(engine::Assets::DefaultFolder() / "tables" / (name + ".json"));
  std::stringstream text;
  text << file.rdbuf();
  return engine::FromJson<std::vector<T>>(text.str());
}

// The characters that the shipped dungeons put on either side: enemies (as overridden) and preset teammates.
std::set<std::string> FieldedByDungeons() {
  std::set<std::string> ids;
  for (const auto& dungeon : ShippedTable<DungeonStaticData>("MainQuestDungeonStatic")) {
    for (const auto& wave : dungeon.enemy) {
      for (const auto& enemy : wave.enemies)
        ids.insert(enemy.isOverride && enemy.overrideStats ? enemy.overrideStats->characterId : enemy.enemyId);
    }
    for (const auto& preset : dungeon.presetTeammate) {
      if (preset.character) ids.insert(preset.character->characterId);
    }
  }
  return ids;
}

class FieldedKitTest : public KitBattle {};

TEST_F(FieldedKitTest, EveryFieldedCharacterHasATemplateForEachOfItsSlots) {
  MakeKitBattle();
  std::map<std::string, CharacterStaticData> roster;
  for (auto& record : ShippedTable<CharacterStaticData>("CharacterStatic")) roster[record.characterId] = record;
  std::set<std::string> fielded = FieldedByDungeons();
  ASSERT_TRUE(fielded.contains("Char_41")) << "the first stage's enemies are read";
  for (const auto& [id, record] : roster) {
    if (record.playable) fielded.insert(id);
  }
  engine::Node* holder = scene->AddRoot("Templates");
  for (const std::string& id : fielded) {
    ASSERT_TRUE(roster.contains(id)) << id << " is fielded but not in the roster";
    const CharacterStaticData& record = roster.at(id);
    const std::string number = fmt::format("{:03}", std::stoi(id.substr(id.find('_') + 1)));
    for (const auto& skill : record.skill) {
      const SkillType slot = CharacterUtils::TryParseSkillType(skill.skillId);
      if (slot == SkillType::None) continue;
      // The address the battle loads the slot from; the fixture's stand-in strikes are not asked.
      const auto address = kit::CharacterSkillAddress(BattleAssets::CharacterSkillKey(number, slot));
      ASSERT_TRUE(address) << skill.skillId;
      const auto found = engine::Assets::Main().Has(*address) ? engine::Template::Find(*address) : nullptr;
      ASSERT_TRUE(found) << id << " has no template for its slot " << EnumText(slot) << " (" << *address << ")";
      engine::Node* made = found->Instantiate(holder);
      ASSERT_NE(made, nullptr) << *address;
      QvSkill* script = made->GetComponent<QvActiveSkill>();
      if (!script) script = made->GetComponent<QvPassiveSkill>();
      ASSERT_NE(script, nullptr) << skill.skillId << " carries no skill";
      EXPECT_EQ(script->skillType, slot) << skill.skillId << " is filed under another slot";
    }
  }
}

// Every boss and mini-boss a stage fields carries a break bar: its Tenacity slot, built from its row.
TEST_F(FieldedKitTest, EveryFieldedBossHasABreakBar) {
  MakeKitBattle();
  std::set<std::string> bosses;
  for (const auto& dungeon : ShippedTable<DungeonStaticData>("MainQuestDungeonStatic")) {
    for (const auto& wave : dungeon.enemy) {
      for (const auto& enemy : wave.enemies) {
        if (enemy.battleRank == BattleRank::Boss || enemy.battleRank == BattleRank::MiniBoss)
          bosses.insert(enemy.isOverride && enemy.overrideStats ? enemy.overrideStats->characterId : enemy.enemyId);
      }
    }
  }
  EXPECT_GE(bosses.size(), 3u);
  engine::Node* holder = scene->AddRoot("Templates");
  for (const std::string& id : bosses) {
    const std::string number = fmt::format("{:03}", std::stoi(id.substr(id.find('_') + 1)));
    const auto address = kit::CharacterSkillAddress(BattleAssets::CharacterSkillKey(number, SkillType::Tenacity));
    ASSERT_TRUE(address) << id;
    const auto found = engine::Assets::Main().Has(*address) ? engine::Template::Find(*address) : nullptr;
    ASSERT_TRUE(found) << id << " has no break bar (" << *address << ")";
    engine::Node* made = found->Instantiate(holder);
    EXPECT_NE(made ? made->GetComponent<QvTenacityV2>() : nullptr, nullptr) << id;
  }
}

}  // namespace
}  // namespace kit_test
