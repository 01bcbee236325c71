/*
 * Rebuilds the older stage manager's chapters and stage records from the current static dungeons
 * and the current player's completions. Ensure writes the records first, because building a
 * chapter asks Cleared, which reads them back through the manager. Chapters then follow in number
 * order, each taking the last stage of the one before as its requirement. The same check feeds the
 * StageRecords hooks, so other readers of stage progress see the same answers.
 */
#include "legacy/screens/stage/StageCatalogue.h"

#include <algorithm>

#include "app/legacy/OlderManagers.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "legacy/model/ChapterData.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/screens/stage/StageType.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "rules/general/GameState.h"

namespace legacy {

namespace {

using Ulmar::Korvex::StaticData::DungeonStaticData;
using PC = Ulmar::Korvex::PlayfabConstants;

// The picture behind each chapter's map, by chapter number.
constexpr const char* kBackgrounds[] = {"art/dialogue/Street_Night", "art/dialogue/Harbor_Fog",
                                        "art/dialogue/Spire_Hall"};

// Main-quest records with an empty chapter or chapter "0" stay out of every list built here.
bool StoryStage(const DungeonStaticData& stage) {
  return stage.dungeonType == PC::DungeonType::MainQuest && !stage.chapter.empty() && stage.chapter != "0";
}

// Reads the leading digits only: "12b" gives 12, while "" and "b3" give 0.
int Number(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return value;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Episode decides before stage, and both are compared as numbers, so "10" comes after "9", which a
// text comparison would turn round.
bool PlayOrder(const std::shared_ptr<DungeonStaticData>& a, const std::shared_ptr<DungeonStaticData>& b) {
  if (Number(a->episode) != Number(b->episode)) return Number(a->episode) < Number(b->episode);
  return Number(a->stage) < Number(b->stage);
}

// Chapters have no list of their own here; they are gathered from the stages, each number once,
// and sorted by value so that "10" follows "2".
std::vector<std::string> ChapterNumbers() {
  std::vector<std::string> numbers;
  for (const auto& [id, stage] : GameState::CurrentPool().StaticDungeons()) {
    if (!stage || !StoryStage(*stage)) continue;
    if (std::find(numbers.begin(), numbers.end(), stage->chapter) == numbers.end()) numbers.push_back(stage->chapter);
  }
  std::sort(numbers.begin(), numbers.end(), [](const auto& a, const auto& b) { return Number(a) < Number(b); });
  return numbers;
}

// Without a manager nothing counts as cleared.
bool Cleared(const std::string& stageId) {
  return StageManager::instance && StageManager::instance->IsStageCleared(stageId);
}

// The chapter's record as the first generation's chapter table wrote it: its stages to clear, the last stage of
// the chapter before as its requirement, and the last stage cleared ("CLEARED" once all are).
std::shared_ptr<ChapterData> Chapter(const std::string& number, size_t index, const std::string& previousLast) {
  const std::string id = StageCatalogue::ChapterId(number);
  // The pictures repeat: with three of them, the chapter at index 3 gets the first again.
  engine::Json json = {
      {"id", id}, {"sortOrder", static_cast<int>(index)}, {"bgName", kBackgrounds[index % std::size(kBackgrounds)]}};
  // The first chapter has no stage before it and so carries no requirement.
  if (!previousLast.empty()) json["requirement"] = engine::Json::array({{{"type", "Stage"}, {"id", previousLast}}});
  engine::Json stageIds = engine::Json::array();
  std::string lastClear = "-";
  bool all = true;
  for (const auto& stage : StageCatalogue::Stages(id)) {
    stageIds.push_back(stage->dungeonId);
    // Stages come in play order, so the last assignment wins: with the first and third of three
    // cleared, the third is kept.
    if (Cleared(stage->dungeonId))
      lastClear = stage->dungeonId;
    else
      all = false;
  }
  json["rewardStageIDs"] = stageIds;
  // A chapter without stages leaves `all` true, so the empty check keeps it at "-" instead of
  // "CLEARED".
  json["lastClearStage"] = all && !stageIds.empty() ? std::string("CLEARED") : lastClear;
  return std::make_shared<ChapterData>(JsonNode{json});
}

}  // namespace

std::string StageCatalogue::ChapterId(const std::string& chapterNumber) {
  return chapterNumber;
}

std::vector<std::shared_ptr<DungeonStaticData>> StageCatalogue::Stages(const std::string& chapterID) {
  std::vector<std::shared_ptr<DungeonStaticData>> stages;
  for (const auto& [id, stage] : GameState::CurrentPool().StaticDungeons()) {
    if (stage && StoryStage(*stage) && stage->chapter == chapterID) stages.push_back(stage);
  }
  // Stages with equal episode and stage numbers keep the pool's order.
  std::stable_sort(stages.begin(), stages.end(), PlayOrder);
  return stages;
}

StageManager* StageCatalogue::Ensure() {
  if (!StageManager::instance) {
    engine::Node* node = engine::World::Main().PersistentScene()->AddRoot("StageManager");
    node->AddComponent<StageManager>();
  }
  StageManager* manager = StageManager::instance.Get();
  if (!manager) return nullptr;
  // The stage records are the current player's: a stage completed is won.
  manager->stageRecordDict.clear();
  // Entries held as not completed get no record at all; the dictionary was emptied first, so
  // nothing of an earlier player stays.
  for (const auto& [id, completed] : GameState::CurrentPlayer().DungeonCompleteds()) {
    if (!completed) continue;
    StageManager::StageRecord& record = manager->stageRecordDict[id];
    record.playCount = 1;
    record.winCount = 1;
  }
  StageRecords::IsStageCleared = [](std::string_view id) { return Cleared(std::string(id)); };
  // The returned pointer must outlive the call, so one static record, with one play and one win,
  // stands for every cleared stage.
  StageRecords::GetStageRecord = [](std::string_view id) -> const StageRecord* {
    static StageRecord won = [] {
      StageRecord record;
      record.winCount = record.playCount = 1;
      return record;
    }();
    return Cleared(std::string(id)) ? &won : nullptr;
  };
  manager->chapters.clear();
  std::string previousLast;
  const auto numbers = ChapterNumbers();
  for (size_t i = 0; i < numbers.size(); ++i) {
    manager->chapters.push_back(Chapter(numbers[i], i, previousLast));
    const auto stages = Stages(ChapterId(numbers[i]));
    // A chapter without stages would pass the earlier requirement on unchanged.
    if (!stages.empty()) previousLast = stages.back()->dungeonId;
  }
  manager->chapterMaps[static_cast<int32_t>(StageType::Story)] = {kStoryChapterMap, 0, 0};
  manager->chapterMaps[static_cast<int32_t>(StageType::Dungeon)] = {kDungeonChapterMap, 1, 1};
  return manager;
}

}  // namespace legacy
