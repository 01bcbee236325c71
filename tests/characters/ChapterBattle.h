// A story stage as a player meets it: every packed table in the pool, the shipped player's first team
// against the stage's own enemies with their kits, on auto, with the gear-set bonuses the team wears.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "KitBattle.h"
#include "app/assets/AssetManager.h"
#include "core/player/PlayerData.h"
#include "platform/reflect/Describe.h"
#include "rules/general/EnumText.h"

namespace kit_test {

using PlayerData = Ulmar::Korvex::PlayfabPlayer::PlayerData;

inline std::string ReadPacked(const std::filesystem::path& relative) {
  std::ifstream file(engine::Assets::DefaultFolder() / relative);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every packed table, under its kind.
inline Ulmar::Korvex::StaticData::TitleDataTexts PackedTables() {
  Ulmar::Korvex::StaticData::TitleDataTexts tables;
  const engine::EnumInfo* kinds = engine::reflect::OpsOf<PC::TitleDataType>().enumeration;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::DefaultFolder() / "tables")) {
    if (entry.path().extension() != ".json") continue;
    const auto kind = kinds->Parse(entry.path().stem().string());
    if (kind)
      tables.insert_or_assign(static_cast<PC::TitleDataType>(*kind), ReadPacked("tables" / entry.path().filename()));
  }
  return tables;
}

// The experience a first clear pays: the one-time reward without stars and the repeatable one.
inline int FirstClearExp(const DungeonStaticData& stage) {
  int exp = 0;
  for (const auto& reward : stage.dungeonReward) {
    const bool paid = reward.type == PC::DungeonRewardType::Repeatable || reward.star == 0;
    if (!paid) continue;
    for (const auto& item : reward.reward) {
      if (item.itemType == PC::ItemType::Exp && (!item.probability || *item.probability >= 1)) exp += item.amount;
    }
  }
  return exp;
}

class ChapterBattle : public KitBattle {
 protected:
  // Sees the director of each fought battle once it has ended.
  std::function<void(const BattleManager&)> RecordOnEnd;
  // Hits of the player's rage skills in the last battle fought.
  int castsOfRage = 0;

  struct Outcome {
    bool won = false;
    int enemyHits = 0;
    float hpLeft = 0;  // the share of the team's HP still standing
  };

  // The shipped tables and the shipped new player.
  void StartAsNewPlayer() {
    pool->SetTitleData(PackedTables());
    PlayerData start = engine::FromJson<PlayerData>(ReadPacked("players/new.json"));
    player->SetPlayerData(start);
    ASSERT_TRUE(player->Teams().contains("0")) << "the new player has a first team";
  }

  // The main-story battle stages of a chapter, in play order.
  std::vector<std::shared_ptr<DungeonStaticData>> BattleStages(const std::string& chapter) const {
    std::vector<std::shared_ptr<DungeonStaticData>> stages;
    for (const auto& [id, stage] : pool->StaticDungeons()) {
      if (stage && stage->dungeonType == PC::DungeonType::MainQuest && stage->chapter == chapter &&
          !stage->enemy.empty())
        stages.push_back(stage);
    }
    return stages;
  }

  // One stage fought by the player's first team (or the team given), on auto unless asked; none when the battle
  // did not end.
  std::optional<Outcome> Fight(const std::shared_ptr<DungeonStaticData>& stage, int seed,
                               std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> team = nullptr,
                               bool autoMode = true) {
    MakeKitBattle(seed);
    // Every skill comes from its template, as the game loads them: the kits, the potentials (the rage-gain
    // potential is where a basic attack's rage comes from), the mythos skills and the gear-set bonuses.
    BattleAssets::SkillMaker kits = BattleAssets::Skill();
    BattleAssets::Skill() = [kits](engine::Node* parent, const std::string& key) -> engine::Node* {
      const std::string address = AssetManager::ContentAddress(key);
      if (engine::Assets::Main().Has(address)) {
        const auto found = engine::Template::Find(address);
        return found ? found->Instantiate(parent) : nullptr;
      }
      return kits(parent, key);
    };
    auto setup = director->BattleSceneSetup(team ? team : player->Teams().at("0"), stage, false);
    for (int i = 0; i < 30 && !setup.IsDone(); ++i) Step();
    if (!setup.IsDone() || setup.IsFailed()) return std::nullopt;
    director->autoMode = autoMode;
    director->InitNewGame();
    if (!RunToEnd(1800)) return std::nullopt;
    Outcome outcome{.won = director->outcome->dungeonResult == PC::DungeonResult::win};
    castsOfRage = 0;
    for (const auto& hit : director->battleRecord) {
      const QvSkill* skill = hit->skill.Get();
      castsOfRage += hit->atkSrc && hit->atkSrc->IsSelfTeam() && skill && skill->skillType == SkillType::Rage;
    }
    if (RecordOnEnd) RecordOnEnd(*director);
    // Counted from the slots the hits were made from: a fallen enemy's unit may be gone by the battle's end.
    for (const auto& [from, to] : director->battleRecordSlots) outcome.enemyHits += from >= 10;
    float hp = 0, most = 0;
    for (const auto& unit : director->playerTeam->GetSurviveCharacters(nullptr, true)) hp += unit->hp();
    for (int slot = 0; slot < 6; ++slot) {
      if (CharacterUnitBase* unit = director->playerTeam->UnitAt(slot)) most += unit->GetHpMax();
    }
    outcome.hpLeft = most > 0 ? hp / most : 0;
    engine::World::Main().Clear();
    BattleAssets::Reset();
    return outcome;
  }
};

}  // namespace kit_test
