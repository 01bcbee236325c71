// The indexes that screens need and that neither the static tables nor the player state offer directly:
// the main-story tree of chapters, episodes and stages with their unlock flags, the maze and character
// side-quest trees, the characters of each organisation, the player's gear by static id and slot, the
// stages where each item drops, the quest records by task id, the stats exchanges of the mind-potential
// skills and the models of the player's characters. Built once, in a fixed order, when a game
// initialisation completes; the player-state write path keeps some of them in step afterwards. Every
// map keeps insertion order: the trees follow the order of the stage table.
#pragma once

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/character/CharacterData.h"
#include "core/character/StatsExchange.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/async/Task.h"
#include "platform/base/Memory.h"
#include "platform/object/Event.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"

namespace engine {
class Template;
}

class QvGameDataManager : public engine::Component {
  using PC = Ulmar::Korvex::PlayfabConstants;
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;
  using QuestAchievement = Ulmar::Korvex::PlayfabPlayer::QuestAchievement;

 public:
  struct MainQuestStage {
    std::shared_ptr<DungeonStaticData> dungeonDict = std::make_shared<DungeonStaticData>();
    bool unlocked = false;
  };
  struct MainQuestEpisode {
    engine::OrderedMap<std::string, std::shared_ptr<MainQuestStage>> stageDict;
    bool unlocked = false;
  };
  struct MainQuestChapter {
    engine::OrderedMap<std::string, std::shared_ptr<MainQuestEpisode>> episodeDict;
    bool unlocked = false;
  };
  struct MazeGroupStage {
    std::shared_ptr<DungeonStaticData> dungeonData = std::make_shared<DungeonStaticData>();
    bool unlocked = false;
  };
  struct MazeSubGroup {
    engine::OrderedMap<std::string, std::vector<std::shared_ptr<MazeGroupStage>>> stageDict;
    bool unlocked = false;
  };
  struct MazeGroup {
    engine::OrderedMap<std::string, std::shared_ptr<MazeSubGroup>> mazeSubGroupDict;
    bool unlocked = false;
  };
  struct CharacterSideQuestStage {
    std::shared_ptr<DungeonStaticData> dungeonData = std::make_shared<DungeonStaticData>();
    bool unlocked = false;
  };
  struct CharacterSideQuestGroup {
    engine::OrderedMap<std::string, std::shared_ptr<CharacterSideQuestStage>> stageDict;
    bool unlocked = false;
  };
  struct GearInstanceInTypeGroup {
    engine::OrderedMap<PC::GearType, std::vector<std::string>> typeDict;
  };
  struct ItemDropLocation {
    // Dungeon id to drop rate.
    engine::OrderedMap<std::string, float> dropRateDict;
  };

  // Loads the template of a common potential skill by its id; null when it cannot be loaded. The asset
  // layer installs its own; the default asks the engine's templates.
  using PotentialSkillLoader = std::function<engine::Task<std::shared_ptr<const engine::Template>>(std::string)>;
  static void SetPotentialSkillLoader(PotentialSkillLoader loader);

  QvGameDataManager();
  ~QvGameDataManager() override;

  // The live manager, or the first one found in the loaded scenes; null when there is none.
  static QvGameDataManager* Instance();

  const engine::OrderedMap<std::string, std::shared_ptr<Data::CharacterData>>& GameCharacterData() const {
    return gameCharData;
  }
  const engine::OrderedMap<std::string, std::shared_ptr<MindStatsExchange>>& MindPotentialStatsExchangeDict() const {
    return mindPotentialStatsExchangeDict;
  }

  void AddNewGearToDict(const Ulmar::Korvex::PlayfabPlayer::Gear& gear);
  void RemoveGearFromDict(const Ulmar::Korvex::PlayfabPlayer::Gear& gear);
  // Whether the stage's unlock conditions hold now; the answer is kept in the tree. The keys of the
  // stage, episode or chapter must be in the tree (std::out_of_range otherwise).
  bool CheckMainStoryStageUnlocked(const DungeonStaticData& dungeonStaticData);
  bool CheckMainStoryEpisodeUnlocked(const std::string& chapter, const std::string& episode);
  bool CheckMainStoryChapterUnlocked(const std::string& chapter);
  // The furthest of the leading run of unlocked episodes (stages); the first one when none is unlocked.
  std::optional<std::string> GetLatestEpisode(const std::string& chapter) const;
  std::optional<std::string> GetLatestStage(const std::string& chapter, const std::string& episode) const;

  // The build, in this order; the handler of the game-initialisation event runs them all.
  engine::Task<> OnGameInitializeCompleted();
  void InitQuestDict();
  void SetupItemDropLocationDict();
  void SetupOrganizationCharacterDict();
  void SetupGearTypeDict();
  void SetupQuestAchievement();
  void SetupDungeonRunHistroy();
  engine::Task<> SetupMindPotentialStatsExchangeDict();
  void ConvertCharacterData();

  engine::OrderedMap<std::string, std::shared_ptr<MainQuestChapter>> mainQuestDict;
  engine::OrderedMap<std::string, std::shared_ptr<MazeGroup>> mazeDict;
  engine::OrderedMap<std::string, std::shared_ptr<CharacterSideQuestGroup>> characterSideQuestDict;
  engine::OrderedMap<PC::Organization, std::vector<std::string>> organizationCharacterDict;
  engine::OrderedMap<std::string, std::shared_ptr<Data::CharacterData>> gameCharData;
  engine::OrderedMap<std::string, GearInstanceInTypeGroup> gearInstanceInTypeDict;
  engine::OrderedMap<std::string, ItemDropLocation> itemDropLocationDict;
  engine::OrderedMap<std::string, std::shared_ptr<QuestAchievement::RefreshableRecord>> dailyQuestDict;
  engine::OrderedMap<std::string, std::shared_ptr<QuestAchievement::RefreshableRecord>> weeklyQuestDict;
  engine::OrderedMap<std::string, std::shared_ptr<QuestAchievement::RefreshableRecord>> monthlyQuestDict;
  engine::OrderedMap<std::string, std::shared_ptr<QuestAchievement::RefreshableRecord>> achievementDict;
  engine::OrderedMap<PC::AchievementType, std::shared_ptr<QuestAchievement::AccumulatedRecord>> accumulatedRecordDict;
  engine::OrderedMap<std::string, std::shared_ptr<MindStatsExchange>> mindPotentialStatsExchangeDict;
  engine::Ref<engine::Node> mindPotentialStatsExchangeObjRoot;

  DESCRIBE(QvGameDataManager, engine::Component)

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // An estimate of the memory one T takes: how much the heap grows while the storage of an array of 100,000
  // of them is held, divided by 100,000.
  template <typename T>
  static int64_t SizeOfValue() {
    constexpr int64_t count = 100000;
    const long long before = engine::HeapInUse();
    // Through the allocation function itself, which the compiler may not leave out as it may a new-expression.
    void* values = ::operator new(sizeof(T) * count, std::align_val_t{alignof(T)});
    const long long after = engine::HeapInUse();
    ::operator delete(values, std::align_val_t{alignof(T)});
    return static_cast<int64_t>(after - before) / count;
  }

  void ClearIndexes();
  void SetupMainQuestDict(const std::shared_ptr<DungeonStaticData>& dungeon);
  void SetupDungeonDict(const std::shared_ptr<DungeonStaticData>& dungeon);
  void SetupCharacterSideQuestDict(const std::shared_ptr<DungeonStaticData>& dungeon);

  engine::ListenerId initializeListener_ = 0;
};
