/*
 * Turns the JSON text of each static table into typed records and stores them in the pool's maps
 * and single records. SetTitleData picks a loader by table kind: LoadKeyed for lists of records,
 * LoadSingle for one object, with separate handling for stores and the operations schedule. The
 * helpers report faults by throwing, and the public load methods catch them per table and log
 * them. Keyed loads add to what a table already holds and never overwrite, so call ResetData
 * before loading newer texts for the same keys.
 */
#include "core/static_data/PlayfabStaticDataPool.h"

#include <functional>
#include <stdexcept>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonTree.h"
#include "platform/time/Clock.h"

namespace Ulmar::Korvex::StaticData {
namespace {

using TitleDataType = PlayfabConstants::TitleDataType;

// The null pointer only selects the enumeration's description by its type. The resulting name
// prefixes the error messages of the table.
std::string TableName(TitleDataType kind) {
  return std::string(DescribeEnum(static_cast<TitleDataType*>(nullptr)).NameOf(static_cast<int64_t>(kind)));
}

template <class T>
std::string FullTypeName() {
  return "Ulmar.Korvex.StaticData." + std::string(T::StaticType().name);
}

// A fault of one table's text; the message names the table.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Rethrows parser faults as TableError, so that the line logged by the caller says which table was
// malformed.
engine::Json ParseTable(const std::string& text, const std::string& name) {
  try {
    return engine::Json::parse(text);
  } catch (const engine::Json::exception& error) {
    throw TableError(name + ": malformed JSON: " + error.what());
  }
}

// True when the entry names its key (a null key counts as absent).
bool HasKey(const engine::Json& entry, const char* keyField) {
  if (!entry.is_object()) return false;
  auto found = entry.find(keyField);
  // An empty string counts as a present key here. That is why SetDictStaticData tests for an empty
  // UID separately.
  return found != entry.end() && !found->is_null();
}

// Reads every record of a list first: a list that fails to read adds nothing.
template <class T>
std::vector<std::shared_ptr<T>> ReadList(const engine::Json& json, const std::string& name) {
  if (!json.is_array()) throw TableError(name + ": expected a list of records, found " + json.type_name());
  std::vector<std::shared_ptr<T>> records;
  records.reserve(json.size());
  for (size_t i = 0; i < json.size(); ++i) {
    // The path locates a fault within the list: the third record is read under "$[2]".
    const std::string path = "$[" + std::to_string(i) + "]";
    // A null entry keeps its slot, so that records[i] and json[i] still mean the same record.
    // SetDictStaticData raises the error when it reaches the slot.
    if (json[i].is_null()) {
      records.push_back(nullptr);
      continue;
    }
    auto record = std::make_shared<T>();
    try {
      engine::ReadJsonValue(engine::reflect::OpsOf<T>(), record.get(), json[i], {}, path);
    } catch (const engine::JsonError& error) {
      throw TableError(name + ": " + error.what());
    }
    records.push_back(std::move(record));
  }
  return records;
}

// Adds the records under their keys, the first record of a key winning. A record without its key ends
// the load there; a record whose key is empty is stored under the empty key after a line in the log.
// `keep` decides whether a record is loaded at all, before its key is looked at.
template <class T>
void SetDictStaticData(StaticTable<T>& table, const engine::Json& json, const std::string& name, const char* keyField,
                       const std::function<bool(const T&)>& keep = {}) {
  // Reading the whole list comes before the first insertion. If record 5 has a field that cannot
  // be read, the table is unchanged; if record 5 merely lacks its key, records 0 to 4 have already
  // been handled and those kept stay in the table.
  std::vector<std::shared_ptr<T>> records = ReadList<T>(json, name);
  for (size_t i = 0; i < records.size(); ++i) {
    // This test must come first, because both `keep` and UID() need an actual record.
    if (!records[i]) throw TableError(name + ": record " + std::to_string(i) + " is missing");
    // A record that is not loaded (an expired store) is passed over before its key is needed.
    if (keep && !keep(*records[i])) continue;
    // The raw JSON is consulted because the finished record cannot tell a missing key from an
    // empty one. The map key itself comes from UID(), so keyField must name the field that UID()
    // answers.
    if (!HasKey(json[i], keyField)) {
      throw TableError(name + ": record " + std::to_string(i) + " has no " + keyField);
    }
    // The key is taken as a string of its own before the record is moved into the table.
    std::string key = records[i]->UID();
    if (key.empty()) engine::Log::Error(engine::Format("<color=red>Error</color> {0} UID is Null", FullTypeName<T>()));
    // With two records of key "a", the second is dropped without a message. The same holds for a
    // key left over from an earlier load.
    table.try_emplace(key, std::move(records[i]));
  }
}

// The key field of the record types that the title-data reply form loads.
template <class T>
const char* KeyFieldOf();
// These strings must agree with the key fields passed in SetTitleData. The general template has no
// body, so a further record type needs its own specialisation before SetToStaticDictData can be
// instantiated for it.
template <>
const char* KeyFieldOf<BundleItemStaticData>() {
  return "bundleId";
}
template <>
const char* KeyFieldOf<CharacterStaticData>() {
  return "characterId";
}
template <>
const char* KeyFieldOf<DungeonStaticData>() {
  return "dungeonId";
}
template <>
const char* KeyFieldOf<GearStaticData>() {
  return "gearId";
}
template <>
const char* KeyFieldOf<SkillStaticData>() {
  return "skillId";
}
template <>
const char* KeyFieldOf<StoreStaticData>() {
  return "storeId";
}

// The text is parsed before the table is touched, so malformed JSON leaves the table as it was.
template <class T>
void LoadKeyed(StaticTable<T>& table, const std::string& text, const std::string& name, const char* keyField) {
  SetDictStaticData(table, ParseTable(text, name), name, keyField);
}

// Unlike a keyed load, a later load replaces the earlier record.
template <class T>
void LoadSingle(std::shared_ptr<T>& record, const std::string& text, const std::string& name) {
  engine::Json json = ParseTable(text, name);
  if (!json.is_object()) throw TableError(name + ": expected one object, found " + json.type_name());
  // The new record is filled on the side and swapped in only when reading succeeds. A faulty text
  // therefore leaves the previous record in place, and code still holding the old shared pointer
  // keeps the old data.
  auto fresh = std::make_shared<T>();
  try {
    engine::ReadJsonValue(engine::reflect::OpsOf<T>(), fresh.get(), json, {}, "$");
  } catch (const engine::JsonError& error) {
    throw TableError(name + ": " + error.what());
  }
  record = std::move(fresh);
}

// One schedule list into its map, by a key field of its entries, the first entry of a key winning.
template <class Entry>
void AddSchedules(ScheduleTable<Entry>& table, std::vector<Entry>& entries, const engine::Json& json,
                  const char* listName, const char* keyField, std::string Entry::* key, const std::string& name) {
  // `entries` was read from this same list, so index i means the same entry in both. The JSON is
  // needed again only to see whether the key was really given.
  const engine::Json* list = nullptr;
  if (auto found = json.find(listName); found != json.end() && found->is_array()) list = &*found;
  // An absent or null list is an error, while an empty array passes and adds nothing.
  if (!list) throw TableError(name + ": the schedule has no list " + listName);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!HasKey((*list)[i], keyField)) {
      throw TableError(name + ": " + listName + "[" + std::to_string(i) + "] has no " + keyField);
    }
    // An entry with an empty key is stored under the empty key without a line in the log, unlike a
    // record of a keyed table.
    table.try_emplace(entries[i].*key, std::move(entries[i]));
  }
}

}  // namespace

// Creating the default records at once means that the single-object getters give a non-null
// pointer even before anything is loaded.
PlayfabStaticDataPool::PlayfabStaticDataPool() {
  MakeSingleRecords();
}

// Puts new objects behind the pointers instead of clearing the old ones, so holders of an earlier
// shared pointer are unaffected. A new single-object table must be added here, or its pointer
// stays null.
void PlayfabStaticDataPool::MakeSingleRecords() {
  staticDispatchMission = std::make_shared<DispatchMissionStaticData>();
  staticGearStats = std::make_shared<GearStatsStaticData>();
  staticGearUpgradeExpReferences = std::make_shared<GearUpgradeExpReferenceStaticData>();
  staticClassPotential = std::make_shared<ClassPotentialStaticData>();
  staticMythosUpgradeExpReferences = std::make_shared<MythosUpgradeExpReferenceStaticData>();
  staticMythosConfigStatic = std::make_shared<MythosConfigStaticData>();
  staticPlayerLvReferences = std::make_shared<PlayerLvReferenceStaticData>();
}

// Needed before a reload, since keyed loads keep existing entries. The maps are emptied in place,
// so references to the maps remain valid, but references to schedule entries inside them do not. A
// new keyed table must be added to this list, or its old records survive the reset.
// titleDataKeyDict is left alone.
void PlayfabStaticDataPool::ResetData() {
  staticBundleItems.clear();
  staticCharacters.clear();
  staticDungeons.clear();
  staticGears.clear();
  staticSkills.clear();
  staticStatsReferences.clear();
  staticDispatchMissionInfos.clear();
  staticEvents.clear();
  staticForgingGears.clear();
  staticForgingItems.clear();
  staticGachas.clear();
  staticGearSetSkill.clear();
  staticInventories.clear();
  staticStores.clear();
  staticMythoses.clear();
  staticMythosSkills.clear();
  staticQuest.clear();
  staticQuestTask.clear();
  staticLoginBonus.clear();
  staticMails.clear();
  staticRefreshItems.clear();
  staticEventSchedules.clear();
  staticEventDungeonSchedules.clear();
  staticGachaSchedules.clear();
  staticBannerSchedules.clear();
  staticMazeSchedules.clear();
  staticLoginBonusSchedules.clear();
  staticEventCatalogLimits.clear();
  staticEventCatalogNormals.clear();
  staticDungeonRunSchedules.clear();
  staticShopSchedules.clear();
  MakeSingleRecords();
}

// The clock is read once, so every store of the load is judged against the same moment.
void PlayfabStaticDataPool::SetTitleData(const TitleDataTexts& texts) {
  SetTitleData(texts, engine::WallClock::NowSeconds());
}

void PlayfabStaticDataPool::SetTitleData(const TitleDataTexts& texts, int64_t nowSeconds) {
  for (const auto& [kind, text] : texts) {
    const int32_t number = static_cast<int32_t>(kind);
    // Kinds outside 0 to TitleDataTypeCount - 1 are skipped silently, before a name is looked up
    // for them.
    if (number < 0 || number >= PlayfabConstants::TitleDataTypeCount) continue;
    const std::string name = TableName(kind);
    // The try block sits inside the loop, so a fault ends the load of one table and the next text
    // is still processed.
    try {
      switch (kind) {
        case TitleDataType::BundleItemStatic:
          LoadKeyed(staticBundleItems, text, name, "bundleId");
          break;
        case TitleDataType::CharacterStatic:
          LoadKeyed(staticCharacters, text, name, "characterId");
          break;
        case TitleDataType::DispatchMissionInfoStatic:
          LoadKeyed(staticDispatchMissionInfos, text, name, "dispatchMissionInfoId");
          break;
        case TitleDataType::EventStatic:
          LoadKeyed(staticEvents, text, name, "eventId");
          break;
        case TitleDataType::GachaStatic:
          LoadKeyed(staticGachas, text, name, "poolId");
          break;
        case TitleDataType::GearStatic:
          LoadKeyed(staticGears, text, name, "gearId");
          break;
        case TitleDataType::InventoryStatic:
          LoadKeyed(staticInventories, text, name, "itemId");
          break;
        // The table's kind and the field differ in name: these records are the ones
        // StaticDungeons() returns.
        case TitleDataType::MainQuestDungeonStatic:
          LoadKeyed(staticDungeons, text, name, "dungeonId");
          break;
        case TitleDataType::SkillStatic:
          LoadKeyed(staticSkills, text, name, "skillId");
          break;
        // Keyed by character class, so the table holds at most one record per class.
        case TitleDataType::StatsReferenceStatic:
          LoadKeyed(staticStatsReferences, text, name, "characterClass");
          break;
        case TitleDataType::MythosStatic:
          LoadKeyed(staticMythoses, text, name, "mythosId");
          break;
        case TitleDataType::MythosSkillStatic:
          LoadKeyed(staticMythosSkills, text, name, "mythosSkillId");
          break;
        case TitleDataType::GearSetSkillStatic:
          LoadKeyed(staticGearSetSkill, text, name, "gearSetId");
          break;
        case TitleDataType::RefreshItemStatic:
          LoadKeyed(staticRefreshItems, text, name, "itemId");
          break;
        // Forging items and forging gears both use forgingId, but in separate tables, so equal ids
        // do not collide.
        case TitleDataType::ForgingItemStatic:
          LoadKeyed(staticForgingItems, text, name, "forgingId");
          break;
        case TitleDataType::ForgingGearStatic:
          LoadKeyed(staticForgingGears, text, name, "forgingId");
          break;
        case TitleDataType::QuestStatic:
          LoadKeyed(staticQuest, text, name, "questId");
          break;
        case TitleDataType::QuestTaskStatic:
          LoadKeyed(staticQuestTask, text, name, "taskId");
          break;
        case TitleDataType::LoginBonusStatic:
          LoadKeyed(staticLoginBonus, text, name, "loginBonusId");
          break;
        case TitleDataType::MailStatic:
          LoadKeyed(staticMails, text, name, "mailTemplateId");
          break;
        // From here to MythosConfigStatic the text must be one object rather than a list.
        case TitleDataType::DispatchMissionStatic:
          LoadSingle(staticDispatchMission, text, name);
          break;
        case TitleDataType::GearStatsStatic:
          LoadSingle(staticGearStats, text, name);
          break;
        case TitleDataType::GearUpgradeExpReferenceStatic:
          LoadSingle(staticGearUpgradeExpReferences, text, name);
          break;
        case TitleDataType::PlayerLvReferenceStatic:
          LoadSingle(staticPlayerLvReferences, text, name);
          break;
        case TitleDataType::ClassPotentialStatic:
          LoadSingle(staticClassPotential, text, name);
          break;
        case TitleDataType::MythosConfigStatic:
          LoadSingle(staticMythosConfigStatic, text, name);
          break;
        case TitleDataType::StoreStatic:
          // A store whose expiry lies in the past is not loaded; one expiring this very second is.
          SetDictStaticData<StoreStaticData>(staticStores, ParseTable(text, name), name, "storeId",
                                             [nowSeconds](const StoreStaticData& store) {
                                               // With nowSeconds = 1000, a store expiring at 1000
                                               // is loaded, one expiring at 999 is not, and one
                                               // without an expiry date is loaded. An expired store
                                               // does not claim its key, so a later live record
                                               // with the same id can still be stored. The test
                                               // runs only during the load; a store that expires
                                               // afterwards stays in the table.
                                               return !store.expireDate || *store.expireDate >= nowSeconds;
                                             });
          break;
        case TitleDataType::OpsScheduleStatic: {
          engine::Json json = ParseTable(text, name);
          if (!json.is_object()) throw TableError(name + ": expected one object, found " + json.type_name());
          // All ten lists are read into this local object before any map changes, so a field that
          // cannot be read leaves every schedule map as it was.
          OpsScheduleStaticData schedule;
          try {
            engine::ReadJsonValue(engine::reflect::OpsOf<OpsScheduleStaticData>(), &schedule, json, {}, "$");
          } catch (const engine::JsonError& error) {
            throw TableError(name + ": " + error.what());
          }
          using S = OpsScheduleStaticData;
          // The lists are added one after another without rollback. If an entry of mazeSchedule,
          // the fifth, lacks its key, the four lists before it and the earlier maze entries stay
          // loaded, and the five lists after it are not added.
          AddSchedules(staticEventSchedules, schedule.eventSchedule, json, "eventSchedule", "eventId",
                       &S::EventSchedule::eventId, name);
          AddSchedules(staticEventDungeonSchedules, schedule.eventDungeonSchedule, json, "eventDungeonSchedule",
                       "eventDungeonId", &S::EventDungeonSchedule::eventDungeonId, name);
          AddSchedules(staticGachaSchedules, schedule.gachaSchedule, json, "gachaSchedule", "poolId",
                       &S::GachaSchedule::poolId, name);
          AddSchedules(staticBannerSchedules, schedule.bannerSchedule, json, "bannerSchedule", "bannerId",
                       &S::BannerSchedule::bannerId, name);
          // The key is the sub-group, so several entries of one dungeon group can stand side by
          // side.
          AddSchedules(staticMazeSchedules, schedule.mazeSchedule, json, "mazeSchedule", "dungeonSubGroupId",
                       &S::MazeSchedule::dungeonSubGroupId, name);
          AddSchedules(staticLoginBonusSchedules, schedule.loginBonusSchedule, json, "loginBonusSchedule",
                       "loginBonusId", &S::LoginBonusSchedule::loginBonusId, name);
          AddSchedules(staticEventCatalogLimits, schedule.eventCatalogLimited, json, "eventCatalogLimited",
                       "eventCatalogId", &S::EventCatalogSchedule::eventCatalogId, name);
          AddSchedules(staticEventCatalogNormals, schedule.eventCatalogNormal, json, "eventCatalogNormal",
                       "eventCatalogId", &S::EventCatalogSchedule::eventCatalogId, name);
          AddSchedules(staticDungeonRunSchedules, schedule.dungeonRunSchedules, json, "dungeonRunSchedules",
                       "dungeonGroupId", &S::DungeonRunSchedule::dungeonGroupId, name);
          AddSchedules(staticShopSchedules, schedule.shopSchedule, json, "shopSchedule", "groupId",
                       &S::ShopSchedule::groupId, name);
          break;
        }
      }
    } catch (const std::exception& error) {
      // Messages of TableError begin with the table's name, which completes this line. Records
      // added before the fault stay in the table.
      engine::Log::Error(std::string("Static table ") + error.what());
    }
  }
}

// `name` serves both as the key in the reply and as the table name in messages. A reply without
// that key leaves the table unchanged and logs nothing. Stores loaded this way are not filtered by
// expiry date, because LoadKeyed passes no `keep`.
template <class T>
void PlayfabStaticDataPool::SetToStaticDictData(StaticTable<T>& table, const TitleDataReply& reply,
                                                const std::string& name) {
  const std::string* text = reply.Find(name);
  if (!text) return;
  try {
    LoadKeyed(table, *text, name, KeyFieldOf<T>());
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Static table ") + error.what());
  }
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here. Supporting another type takes a line here and a KeyFieldOf specialisation.
template void PlayfabStaticDataPool::SetToStaticDictData(StaticTable<BundleItemStaticData>&, const TitleDataReply&,
                                                         const std::string&);
template void PlayfabStaticDataPool::SetToStaticDictData(StaticTable<CharacterStaticData>&, const TitleDataReply&,
                                                         const std::string&);
template void PlayfabStaticDataPool::SetToStaticDictData(StaticTable<DungeonStaticData>&, const TitleDataReply&,
                                                         const std::string&);
template void PlayfabStaticDataPool::SetToStaticDictData(StaticTable<GearStaticData>&, const TitleDataReply&,
                                                         const std::string&);
template void PlayfabStaticDataPool::SetToStaticDictData(StaticTable<SkillStaticData>&, const TitleDataReply&,
                                                         const std::string&);
template void PlayfabStaticDataPool::SetToStaticDictData(StaticTable<StoreStaticData>&, const TitleDataReply&,
                                                         const std::string&);

}  // namespace Ulmar::Korvex::StaticData
