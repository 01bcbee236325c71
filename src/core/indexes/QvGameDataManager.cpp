/*
 * Builds lookup indexes over the static definitions and the player's state once the game has
 * initialised. Start subscribes to the completion event; its handler empties the indexes, fills
 * those that need no loading, then awaits the potential-skill templates before it builds the
 * character models. Pool and Player supply the data and throw when it is not loaded, so both must
 * be in place before a setup method runs. The Check methods ask the unlock rules again and store
 * the answers in the main-quest nodes, while the GetLatest methods read just those stored flags.
 */
#include "core/indexes/QvGameDataManager.h"

#include <algorithm>

#include "core/player/GameDataRoot.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "rules/general/DebugUtils.h"
#include "rules/progress/DungeonUtils.h"

namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Ulmar::Korvex::GameDataRoot;

// Set by Awake or by the search in Instance, and cleared by OnDestroy and the destructor, but only
// by the object it points at, so a second manager going away leaves the first one registered.
QvGameDataManager* storedInstance = nullptr;

// Where the common potential-skill templates stand in the packed content, for a game without the asset
// manager's loader (tools and tests).
constexpr const char* kPotentialSkillFolder = "skills/CommonPotentialSkill/";

// The id is taken by value so that the coroutine owns its text for as long as the task lives.
engine::Task<std::shared_ptr<const engine::Template>> FindPotentialSkillTemplate(std::string skillId) {
  co_return engine::Template::Find(kPotentialSkillFolder + skillId);
}

// A function-local static, built on first use, so the default loader is in place however early
// SetPotentialSkillLoader or the setup asks for it.
QvGameDataManager::PotentialSkillLoader& Loader() {
  static QvGameDataManager::PotentialSkillLoader loader = &FindPotentialSkillTemplate;
  return loader;
}

// The stats exchanges of a loaded copy: its QvPSCommonStatsExchange component's pairs, read through the
// component's description so that this layer needs no battle code. Null when the copy has none.
std::shared_ptr<MindStatsExchange> ReadStatsExchange(engine::Node& copy) {
  const engine::TypeInfo* type = engine::FindType("QvPSCommonStatsExchange");
  if (!type) return nullptr;
  engine::Component* component = copy.GetComponent(*type);
  if (!component) return nullptr;
  const engine::FieldInfo* field = type->FindField("exChangePairs");
  // The cast below is unchecked, so the field's type must first prove to be exactly this vector
  // type; a field declared differently yields null instead of misread memory.
  if (!field || field->type != &engine::reflect::OpsOf<std::vector<PSStatsExchangePair>>()) return nullptr;
  // A field is read from the address of the described object, which fromObject derives from the
  // component pointer. The pairs are then copied, so the exchange does not depend on the node
  // staying alive.
  void* object = type->fromObject(component);
  auto exchange = std::make_shared<MindStatsExchange>();
  exchange->exChangePairs = *static_cast<const std::vector<PSStatsExchangePair>*>(field->Get(object));
  return exchange;
}

// Turns a missing pool into an exception here, so callers can use the reference without a null
// check.
const Ulmar::Korvex::StaticData::PlayfabStaticDataPool& Pool() {
  const auto* pool = GameDataRoot::Pool();
  if (!pool) throw std::logic_error("no static-data pool is loaded");
  return *pool;
}

::PlayfabPlayer& Player() {
  auto* player = GameDataRoot::Player();
  if (!player) throw std::logic_error("no player state is loaded");
  return *player;
}

// Asks the rules on each call. The unlocked flags in the indexes are stored answers and can lag
// behind the player's progress until a Check method refreshes them.
bool StageUnlocked(const Ulmar::Korvex::StaticData::DungeonStaticData& dungeon) {
  return DungeonUtils::CheckIsStageUnlocked(dungeon.dungeonId, Player(), Pool());
}

// The last key of the leading run of flagged entries, the first key whatever its flag.
template <class Map>
std::optional<std::string> LatestUnlocked(const Map& map) {
  // With A locked, B unlocked, C locked and D unlocked the answer is B: A counts as the first key,
  // C ends the run and D is not reached. An empty map gives no value. The result depends on the
  // map's iteration order.
  std::optional<std::string> latest;
  for (const auto& [key, node] : map) {
    if (!latest) {
      latest = key;
      continue;
    }
    if (!node->unlocked) break;
    latest = key;
  }
  return latest;
}

}  // namespace

void QvGameDataManager::SetPotentialSkillLoader(PotentialSkillLoader loader) {
  // An empty loader restores the default one, so Loader never holds a function that cannot be
  // called.
  Loader() = loader ? std::move(loader) : PotentialSkillLoader(&FindPotentialSkillTemplate);
}

QvGameDataManager::QvGameDataManager() = default;

QvGameDataManager::~QvGameDataManager() {
  if (storedInstance == this) storedInstance = nullptr;
}

// Gives the stored manager while it is not destroyed; otherwise searches the scenes root by root
// and remembers the first hit. A failed search stores nothing, so the next call searches again.
QvGameDataManager* QvGameDataManager::Instance() {
  if (storedInstance && !storedInstance->IsDestroyed()) return storedInstance;
  storedInstance = nullptr;
  for (const auto& scene : engine::World::Main().Scenes()) {
    for (const auto& root : scene->Roots()) {
      if (auto* found = root->GetComponentInChildren<QvGameDataManager>(true)) return storedInstance = found;
    }
  }
  return nullptr;
}

void QvGameDataManager::Awake() {
  // The first manager to register stays: a later one does not take its place.
  if (!storedInstance) storedInstance = this;
  // Applies to a root node only; a manager below a parent is not registered to outlive its scene.
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
}

void QvGameDataManager::Start() {
  initializeListener_ =
      GameDataRoot::onGameInitializeCompleted.Add(this, [this] { static_cast<void>(OnGameInitializeCompleted()); });
}

void QvGameDataManager::OnDestroy() {
  // The listener captures this object, so it has to be removed before the object goes away.
  GameDataRoot::onGameInitializeCompleted.Remove(initializeListener_);
  if (storedInstance == this) storedInstance = nullptr;
}

engine::Task<> QvGameDataManager::OnGameInitializeCompleted() {
  // A second initialisation without a restart starts from empty indexes.
  ClearIndexes();
  InitQuestDict();
  SetupItemDropLocationDict();
  SetupOrganizationCharacterDict();
  SetupGearTypeDict();
  SetupQuestAchievement();
  SetupDungeonRunHistroy();
  // The character models read the stats exchanges: they wait until every definition is loaded.
  co_await SetupMindPotentialStatsExchangeDict();
  ConvertCharacterData();
}

// Several setup methods append to lists (organisations, gear ids, maze stages), so indexes left
// filled would hold duplicates after a second run. A new index that the handler fills belongs here
// as well.
void QvGameDataManager::ClearIndexes() {
  mainQuestDict.clear();
  mazeDict.clear();
  characterSideQuestDict.clear();
  organizationCharacterDict.clear();
  gameCharData.clear();
  gearInstanceInTypeDict.clear();
  itemDropLocationDict.clear();
  dailyQuestDict.clear();
  weeklyQuestDict.clear();
  monthlyQuestDict.clear();
  achievementDict.clear();
  accumulatedRecordDict.clear();
  mindPotentialStatsExchangeDict.clear();
}

// Sorts each dungeon into the index of its type and ignores other types. It empties the main-quest
// index alone; maze stages are appended, so a repeated run needs ClearIndexes first.
void QvGameDataManager::InitQuestDict() {
  mainQuestDict.clear();
  for (const auto& [id, dungeon] : Pool().StaticDungeons()) {
    switch (dungeon->dungeonType) {
      case PC::DungeonType::MainQuest:
        SetupMainQuestDict(dungeon);
        break;
      case PC::DungeonType::CharacterSideQuest:
        SetupCharacterSideQuestDict(dungeon);
        break;
      case PC::DungeonType::MazeQuest:
        SetupDungeonDict(dungeon);
        break;
      default:
        break;
    }
  }
}

void QvGameDataManager::SetupMainQuestDict(const std::shared_ptr<DungeonStaticData>& dungeon) {
  auto& chapter = mainQuestDict[dungeon->chapter];
  if (!chapter) {
    chapter = std::make_shared<MainQuestChapter>();
    // The chapter's flag is decided by the dungeon that creates the node, the first one met in
    // pool order, and is true only if that dungeon is an unlocked entry point. Later dungeons of
    // the chapter leave it alone; the episode's flag below works the same way.
    chapter->unlocked = dungeon->entryPoint && StageUnlocked(*dungeon);
  }
  auto& episode = chapter->episodeDict[dungeon->episode];
  if (!episode) {
    episode = std::make_shared<MainQuestEpisode>();
    episode->unlocked = dungeon->entryPoint && StageUnlocked(*dungeon);
  }
  // One dungeon per stage: the first one met is kept and a duplicate is ignored.
  if (episode->stageDict.contains(dungeon->stage)) return;
  auto stage = std::make_shared<MainQuestStage>();
  stage->dungeonDict = dungeon;
  stage->unlocked = StageUnlocked(*dungeon);
  episode->stageDict.emplace(dungeon->stage, std::move(stage));
}

void QvGameDataManager::SetupDungeonDict(const std::shared_ptr<DungeonStaticData>& dungeon) {
  auto& group = mazeDict[dungeon->dungeonGroupId];
  if (!group) {
    group = std::make_shared<MazeGroup>();
    group->unlocked = dungeon->entryPoint && StageUnlocked(*dungeon);
  }
  auto& subGroup = group->mazeSubGroupDict[dungeon->dungeonSupGroupId];
  if (!subGroup) {
    subGroup = std::make_shared<MazeSubGroup>();
    subGroup->unlocked = dungeon->entryPoint && StageUnlocked(*dungeon);
  }
  auto stage = std::make_shared<MazeGroupStage>();
  stage->dungeonData = dungeon;
  stage->unlocked = StageUnlocked(*dungeon);
  // Unlike a main-quest stage, a maze stage holds a list: dungeons with the same group, subgroup
  // and stage are all kept, in pool order.
  subGroup->stageDict[dungeon->stage].push_back(std::move(stage));
}

void QvGameDataManager::SetupCharacterSideQuestDict(const std::shared_ptr<DungeonStaticData>& dungeon) {
  auto& group = characterSideQuestDict[dungeon->dungeonGroupId];
  if (!group) {
    group = std::make_shared<CharacterSideQuestGroup>();
    // The group id of a side quest is the id of its character: owning the character opens it.
    if (dungeon->entryPoint) {
      // Ownership is tested first, so the stage rule is asked only for a character the player does
      // not have.
      group->unlocked = Player().Characters().contains(dungeon->dungeonGroupId) || StageUnlocked(*dungeon);
    }
  }
  if (group->stageDict.contains(dungeon->stage)) return;
  auto stage = std::make_shared<CharacterSideQuestStage>();
  stage->dungeonData = dungeon;
  stage->unlocked = StageUnlocked(*dungeon);
  group->stageDict.emplace(dungeon->stage, std::move(stage));
}

// Maps an item to the dungeons that drop it, each with its rate. Only repeatable rewards count,
// and only their item and currency lines. A line without a probability is entered as 1.0, a
// certain drop.
void QvGameDataManager::SetupItemDropLocationDict() {
  for (const auto& [id, dungeon] : Pool().StaticDungeons()) {
    if (dungeon->dungeonReward.empty()) {
      DebugUtils::Log("Dungeon reward of " + dungeon->dungeonId + " is null");
      continue;
    }
    for (const auto& reward : dungeon->dungeonReward) {
      if (reward.type != PC::DungeonRewardType::Repeatable) continue;
      for (const auto& line : reward.reward) {
        if (line.itemType != PC::ItemType::Item && line.itemType != PC::ItemType::Currency) continue;
        // The first line of an item in a stage gives its rate.
        itemDropLocationDict[line.itemId].dropRateDict.try_emplace(dungeon->dungeonId, line.probability.value_or(1.0f));
      }
    }
  }
}

void QvGameDataManager::SetupOrganizationCharacterDict() {
  for (const auto& [id, character] : Pool().StaticCharacters()) {
    organizationCharacterDict[character->organization].push_back(character->characterId);
  }
}

void QvGameDataManager::SetupGearTypeDict() {
  for (const auto& [id, gear] : Player().Gears()) AddNewGearToDict(*gear);
}

// Files the instance id under gear id, then gear type, creating either level when absent. There is
// no duplicate check, so a gear must be added once; after the initial fill, each new gear needs
// its own call.
void QvGameDataManager::AddNewGearToDict(const Ulmar::Korvex::PlayfabPlayer::Gear& gear) {
  gearInstanceInTypeDict[gear.gearId].typeDict[gear.gearType].push_back(gear.instanceId);
}

// Looks the gear up by the same id and type it was added under, so neither may change in between.
// Find is used instead of the index operator so that an unknown gear creates no empty entries. A
// list that becomes empty stays.
void QvGameDataManager::RemoveGearFromDict(const Ulmar::Korvex::PlayfabPlayer::Gear& gear) {
  auto* group = gearInstanceInTypeDict.Find(gear.gearId);
  if (!group) return;
  auto* ids = group->typeDict.Find(gear.gearType);
  if (!ids) return;
  if (auto found = std::find(ids->begin(), ids->end(), gear.instanceId); found != ids->end()) ids->erase(found);
}

void QvGameDataManager::SetupQuestAchievement() {
  const auto& quests = Player().QuestAchievement();
  if (!quests) return;
  // Keys the records by task id. Null records are skipped, and of two records with the same id the
  // later one wins.
  const auto index = [](auto& map, const auto& records) {
    for (const auto& record : records) {
      if (record) map.insert_or_assign(record->taskId, record);
    }
  };
  index(dailyQuestDict, quests->dailyQuestRecords);
  index(weeklyQuestDict, quests->weeklyQuestRecords);
  index(monthlyQuestDict, quests->monthlyQuestRecords);
  index(achievementDict, quests->achievementRecords);
  for (const auto& record : quests->accumulatedRecords) {
    // Accumulated records are keyed by achievement type instead, which is why they do not go
    // through the lambda above.
    if (record) accumulatedRecordDict.insert_or_assign(record->achievementType, record);
  }
}

// Writes into the player's state and not into an index of this class: a schedule whose entry
// condition is met gets a starting history built from its group's stages. A group that already has
// a history is skipped, which preserves the recorded progress.
void QvGameDataManager::SetupDungeonRunHistroy() {
  ::PlayfabPlayer& player = Player();
  const auto& pool = Pool();
  for (const auto& [groupId, schedule] : pool.StaticDungeonRunSchedules()) {
    if (!DungeonUtils::IsEnterDungeonRunConditionFulfill(schedule)) continue;
    if (player.DungeonRunHistories().contains(schedule.dungeonGroupId)) continue;
    std::vector<std::shared_ptr<DungeonStaticData>> stages;
    for (const auto& [id, dungeon] : pool.StaticDungeons()) {
      if (dungeon->dungeonType == PC::DungeonType::DungeonRun && dungeon->dungeonGroupId == schedule.dungeonGroupId) {
        stages.push_back(dungeon);
      }
    }
    player.DungeonRunHistories().emplace(schedule.dungeonGroupId,
                                         std::make_shared<Ulmar::Korvex::PlayfabPlayer::DungeonRunHistory>(
                                             DungeonUtils::InitDungeonRunHistory(schedule.dungeonGroupId, stages)));
  }
}

engine::Task<> QvGameDataManager::SetupMindPotentialStatsExchangeDict() {
  // Must be empty before the loop, because the contains test below would take ids from an earlier
  // run as already requested.
  mindPotentialStatsExchangeDict.clear();
  std::vector<std::string> ids;
  std::vector<engine::Task<std::shared_ptr<const engine::Template>>> loads;
  for (const auto& [id, character] : Pool().StaticCharacters()) {
    for (const auto& group : character->potentialSkill) {
      if (group.potentialType != PC::CharacterPotentialType::StatsExchange) continue;
      for (const auto& skill : group.potentialSkillDatas) {
        if (mindPotentialStatsExchangeDict.contains(skill.skillId)) continue;
        // The null placeholder marks the skill as requested, so a skill shared by two characters
        // is loaded once. ids and loads grow together, which lets index i below match a template
        // to its skill.
        mindPotentialStatsExchangeDict.emplace(skill.skillId, nullptr);
        ids.push_back(skill.skillId);
        loads.push_back(Loader()(skill.skillId));
      }
    }
  }
  std::vector<std::shared_ptr<const engine::Template>> templates = co_await engine::WhenAll(std::move(loads));

  // The holder of an earlier run is destroyed with its copies before a new one is made, so
  // repeated initialisation does not pile up nodes.
  if (mindPotentialStatsExchangeObjRoot) mindPotentialStatsExchangeObjRoot->Destroy();
  engine::Node* holder = node().AddChild("MindPotentialStatsExchangeObjRoot");
  mindPotentialStatsExchangeObjRoot = holder;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (!templates[i]) {
      DebugUtils::LogError("Failed to load potential skill " + ids[i], "QvGameDataManager");
      // A failed load removes the placeholder, so the skill has no entry at all. A skill that
      // loads but carries no readable exchange keeps its key with a null value, so readers have to
      // allow for both cases.
      mindPotentialStatsExchangeDict.erase(ids[i]);
      continue;
    }
    engine::Node* copy = templates[i]->Instantiate(holder);
    mindPotentialStatsExchangeDict.insert_or_assign(ids[i], ReadStatsExchange(*copy));
  }
}

// Builds one model for each owned character that has a static definition; the others are skipped.
// The models are keyed by character id, and a second one for the same id throws, so gameCharData
// must be empty beforehand.
void QvGameDataManager::ConvertCharacterData() {
  const auto& pool = Pool();
  for (const auto& [id, character] : Player().Characters()) {
    const auto* staticData = pool.StaticCharacters().Find(character->characterId);
    if (!staticData) continue;
    auto model = std::make_shared<Data::CharacterData>(*staticData, character);
    if (!gameCharData.try_emplace(character->characterId, std::move(model)).second) {
      throw std::logic_error("the character model of " + character->characterId + " is already built");
    }
  }
}

// Stores the fresh answer in the indexed stage, in either direction: a stage can also turn locked
// again. The dungeon must already be in the main-quest index, since nothing is created here.
bool QvGameDataManager::CheckMainStoryStageUnlocked(const DungeonStaticData& dungeon) {
  const bool unlocked = StageUnlocked(dungeon);
  mainQuestDict.at(dungeon.chapter)->episodeDict.at(dungeon.episode)->stageDict.at(dungeon.stage)->unlocked = unlocked;
  return unlocked;
}

bool QvGameDataManager::CheckMainStoryEpisodeUnlocked(const std::string& chapter, const std::string& episode) {
  // Copies the map but not the stages, which are held by pointer, so flags written during the loop
  // reach the indexed stages.
  const auto stages = mainQuestDict.at(chapter)->episodeDict.at(episode)->stageDict;
  for (const auto& [key, stage] : stages) {
    if (stage->unlocked) return true;
    if (CheckMainStoryStageUnlocked(*stage->dungeonDict)) {
      // The episode's flag is raised only when a fresh check opens a stage; a stage already
      // flagged returns before this.
      mainQuestDict.at(stage->dungeonDict->chapter)->episodeDict.at(stage->dungeonDict->episode)->unlocked = true;
      return true;
    }
  }
  return false;
}

// A flagged episode answers at once. Otherwise the episode's stages are checked afresh in order,
// and the first open one raises the flags of its stage, episode and chapter together, so later
// calls stop at the stored episode flag.
bool QvGameDataManager::CheckMainStoryChapterUnlocked(const std::string& chapter) {
  const auto node = mainQuestDict.at(chapter);
  for (const auto& [key, episode] : node->episodeDict) {
    if (episode->unlocked) return true;
    for (const auto& [stageKey, stage] : episode->stageDict) {
      if (CheckMainStoryStageUnlocked(*stage->dungeonDict)) {
        episode->unlocked = true;
        node->unlocked = true;
        return true;
      }
    }
  }
  return false;
}

// Reads stored flags without asking the rules, so progress shows up only after a Check method has
// run. An unknown chapter gives no value; a chapter with episodes gives at least its first, even
// when locked.
std::optional<std::string> QvGameDataManager::GetLatestEpisode(const std::string& chapter) const {
  const auto* node = mainQuestDict.Find(chapter);
  if (!node) return std::nullopt;
  return LatestUnlocked((*node)->episodeDict);
}

std::optional<std::string> QvGameDataManager::GetLatestStage(const std::string& chapter,
                                                             const std::string& episode) const {
  const auto* node = mainQuestDict.Find(chapter);
  if (!node) return std::nullopt;
  const auto* episodeNode = (*node)->episodeDict.Find(episode);
  if (!episodeNode) return std::nullopt;
  return LatestUnlocked((*episodeNode)->stageDict);
}

DEFINE_DESCRIPTION(QvGameDataManager)
