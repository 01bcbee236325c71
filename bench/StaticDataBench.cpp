// Reading the static tables must cost at most twice what the JSON library alone needs to parse them:
// compare the two on a character table and a stage table of realistic size.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/static_data/PlayfabStaticDataPool.h"

namespace {

using Kind = Ulmar::Korvex::PlayfabConstants::TitleDataType;

// Builds one JSON array of 200 records that differ only in characterId, Char_0 to Char_199, so
// every call returns the same bytes and runs stay comparable.
std::string CharacterTable() {
  std::string text = "[";
  for (int i = 0; i < 200; ++i) {
    // The comma goes before every record but the first: at i = 0 nothing is added, which leaves no
    // trailing comma for a strict JSON parser to reject.
    if (i) text += ",";
    const std::string id = std::to_string(i);
    // The raw literal is closed and reopened around id; a parenthesis directly followed by a
    // double quote inside the record would end it early.
    text +=
        R"({"characterId": "Char_)" + id + R"(", "characterClass": 1, "forceColor": 2, "rarity": 5, "organization": 3,
      "initialStats": {"hp": 1250.5, "atk": 118, "def": 64, "spd": 95, "critChance": 0.1, "critDmg": 1.5},
      "minorStats": {"healTargetBonus": 0.05}, "tenacityColors": [1, 2], "initialSkill": ["S_1", "S_2"],
      "skill": [{"skillId": "S_1", "enchanceDescID": "D", "lvUpRequirement": [
        {"toLv": 2, "skillVals": [1.1, 0.5], "enchantment": [{"itemId": "CUR00001", "itemType": 9, "value": 2000}]},
        {"toLv": 3, "skillVals": [1.2, 0.6], "enchantment": [{"itemId": "CUR00001", "itemType": 9, "value": 4000}]}]}],
      "breakThrough": [{"breakThroughLevel": 1, "enchantment": [{"itemId": "I9", "itemType": 8, "value": 10,
        "breakThroughStates": [{"statsType": 1, "value": 0.03}]}], "skill": ["S_5"]}],
      "potentialSkill": [{"potentialType": 0, "maxSkillActivated": 2, "potentialSkillDatas": [
        {"skillId": "PS_1", "slot": 1, "enchantment": [{"itemId": "I600001", "itemType": 8, "value": 5}]}]}],
      "skinId": ["Skin_0"]})";
  }
  return text + "]";
}

// Same scheme with 300 shorter records, MQ_0 to MQ_299; each one's unlock names MQ_0, the first
// record included.
std::string StageTable() {
  std::string text = "[";
  for (int i = 0; i < 300; ++i) {
    if (i) text += ",";
    text += R"({"dungeonId": "MQ_)" + std::to_string(i) + R"(", "dungeonType": 0, "chapter": "1", "episode": "2",
      "stage": "3", "currencyId": "CUR80001", "cost": 6, "canRaid": true, "unlock": [{"condition": 0, "conditionTarget": "MQ_0"}],
      "enemy": [{"wave": 1, "bgId": "BG", "enemies": [{"enemyId": "Char_90", "position": 1, "level": 10},
                                                      {"enemyId": "Char_91", "position": 2, "level": 10}]}],
      "dungeonStory": [{"storyId": "Story_1", "storyType": 0}],
      "dungeonReward": [{"type": 1, "star": 0, "reward": [{"itemId": "I000001", "itemType": 8, "amount": 2, "probability": 0.5}]}]})";
  }
  return text + "]";
}

// The baseline. The caller builds the text before the loop starts, so generating it is not timed.
void ParseOnly(benchmark::State& state, const std::string& text) {
  // The parsed document is a temporary, so freeing it counts in each iteration, as destroying the
  // pool does in LoadIntoPool.
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The kind must be the one whose table layout the text follows.
void LoadIntoPool(benchmark::State& state, Kind kind, const std::string& text) {
  // Built once outside the loop, to keep this setup out of the measured time.
  const Ulmar::Korvex::StaticData::TitleDataTexts texts{{kind, text}};
  for (auto _ : state) {
    // A new pool each time, so no iteration meets tables loaded by the one before.
    Ulmar::Korvex::StaticData::PlayfabStaticDataPool pool;
    pool.SetTitleData(texts, 0);
    benchmark::DoNotOptimize(pool);
  }
  // Counts the same bytes as ParseOnly, so the rates compare directly: if parsing runs at 100
  // MB/s, loading must reach at least 50 MB/s to stay within twice the cost.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ParseCharacterTable(benchmark::State& state) {
  ParseOnly(state, CharacterTable());
}
void LoadCharacterTable(benchmark::State& state) {
  LoadIntoPool(state, Kind::CharacterStatic, CharacterTable());
}
void ParseStageTable(benchmark::State& state) {
  ParseOnly(state, StageTable());
}
void LoadStageTable(benchmark::State& state) {
  LoadIntoPool(state, Kind::MainQuestDungeonStatic, StageTable());
}

// Each parse is registered just before its load, which puts the two results to compare next to
// each other in the report.
BENCHMARK(ParseCharacterTable);
BENCHMARK(LoadCharacterTable);
BENCHMARK(ParseStageTable);
BENCHMARK(LoadStageTable);

}  // namespace
