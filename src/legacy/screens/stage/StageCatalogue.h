// What the first-generation stage screens read: the older stage manager, filled once from the current story
// campaign (its main-story chapters with their stages in play order) and the current player's cleared stages,
// with the chapter-map templates of the stage select's story and dungeon modes.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Ulmar::Korvex::StaticData {
class DungeonStaticData;
}

namespace legacy {

class StageManager;

struct StageCatalogue {
  // The chapter-map templates of modes 0 and 1.
  static constexpr const char* kStoryChapterMap = "views/legacy/story/ChapterMap_Story";
  static constexpr const char* kDungeonChapterMap = "views/legacy/story/ChapterMap_Dungeon";

  // The stage manager (placed when there is none), its chapters and stage records read again.
  static StageManager* Ensure();
  // The chapter id of a main-story chapter: its number, as a stage's record names its chapter.
  static std::string ChapterId(const std::string& chapterNumber);
  // The main-story stages of a chapter id, in play order.
  static std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData>> Stages(
      const std::string& chapterID);
};

}  // namespace legacy
