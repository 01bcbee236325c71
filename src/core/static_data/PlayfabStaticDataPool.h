// Every static table of the game, held from one game initialisation to the next. Filled once from one
// JSON text per TitleDataType (a list of records or one object) and read-only afterwards: keyed tables
// map each record's UID to it (the first record of a key wins), single-object tables hold one record, and
// the operations schedule is spread over ten keyed maps. A table that fails to read is logged with its
// name; the other tables still load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/constants/PlayfabConstants.h"
#include "core/static_data/CharacterStaticData.h"
#include "core/static_data/DispatchMissionStaticData.h"
#include "core/static_data/DungeonStaticData.h"
#include "core/static_data/GearStaticData.h"
#include "core/static_data/MythosStaticData.h"
#include "core/static_data/OpsScheduleStaticData.h"
#include "core/static_data/QuestStaticData.h"
#include "core/static_data/ShopStaticData.h"
#include "core/static_data/SkillStaticData.h"
#include "platform/reflect/OrderedMap.h"

namespace Ulmar::Korvex::StaticData {

// A keyed table: the record under its UID, in the table's order.
template <class T>
using StaticTable = engine::OrderedMap<std::string, std::shared_ptr<T>>;
// One schedule list of the operations schedule, keyed by a field of its entries.
template <class T>
using ScheduleTable = engine::OrderedMap<std::string, T>;
// The texts of the tables to load, by kind, in the order they are loaded.
using TitleDataTexts = engine::OrderedMap<PlayfabConstants::TitleDataType, std::string>;
// The backend's own title-data reply: table key to text.
using TitleDataReply = engine::OrderedMap<std::string, std::string>;

// A table with a getter and a setter: the live table, for reading and for replacing.
#define KX_POOL_PROPERTY(Type, Name, field) \
  const Type& Name() const {                \
    return field;                           \
  }                                         \
  Type& Name() {                            \
    return field;                           \
  }

class PlayfabStaticDataPool {
  using OpsSchedule = OpsScheduleStaticData;

 public:
  PlayfabStaticDataPool();

  // Empties every keyed and schedule table and puts fresh default records in the single-object tables.
  void ResetData();
  // Loads each table whose text is given, in the map's order. Stores whose expiry date has passed are
  // left out; the second form takes "now" (Unix seconds) from the caller instead of the wall clock.
  void SetTitleData(const TitleDataTexts& texts);
  void SetTitleData(const TitleDataTexts& texts, int64_t nowSeconds);
  // Static data never comes from the backend's title-data reply.
  void SetTitleData(const TitleDataReply& reply) { static_cast<void>(reply); }
  // The keyed-list load of the reply's text under `name`, when the reply has one.
  // (Instantiated for every keyed record type.)
  template <class T>
  void SetToStaticDictData(StaticTable<T>& table, const TitleDataReply& reply, const std::string& name);

  // Table name to its key in the backend's title data; nothing fills it, so the keys are the
  // TitleDataType names.
  engine::OrderedMap<std::string, std::string>& TitleDataKeyDict() { return titleDataKeyDict; }

  KX_POOL_PROPERTY(StaticTable<BundleItemStaticData>, StaticBundleItems, staticBundleItems)
  const StaticTable<CharacterStaticData>& StaticCharacters() const { return staticCharacters; }
  const StaticTable<DungeonStaticData>& StaticDungeons() const { return staticDungeons; }
  const StaticTable<GearStaticData>& StaticGears() const { return staticGears; }
  const StaticTable<SkillStaticData>& StaticSkills() const { return staticSkills; }
  const StaticTable<StatsReferenceStaticData>& StaticStatsReferences() const { return staticStatsReferences; }
  KX_POOL_PROPERTY(StaticTable<DispatchMissionInfoStaticData>, StaticDispatchMissionInfos, staticDispatchMissionInfos)
  KX_POOL_PROPERTY(std::shared_ptr<DispatchMissionStaticData>, StaticDispatchMissions, staticDispatchMission)
  KX_POOL_PROPERTY(ScheduleTable<OpsSchedule::EventSchedule>, StaticEventSchedules, staticEventSchedules)
  KX_POOL_PROPERTY(ScheduleTable<OpsSchedule::EventDungeonSchedule>, StaticEventDungeonSchedules,
                   staticEventDungeonSchedules)
  KX_POOL_PROPERTY(ScheduleTable<OpsSchedule::GachaSchedule>, StaticGachaSchedules, staticGachaSchedules)
  KX_POOL_PROPERTY(ScheduleTable<OpsSchedule::BannerSchedule>, StaticBannerSchedules, staticBannerSchedules)
  KX_POOL_PROPERTY(ScheduleTable<OpsSchedule::MazeSchedule>, StaticMazeSchedules, staticMazeSchedules)
  KX_POOL_PROPERTY(ScheduleTable<OpsSchedule::LoginBonusSchedule>, StaticLoginBonusSchedules, staticLoginBonusSchedules)
  KX_POOL_PROPERTY(ScheduleTable<OpsSchedule::EventCatalogSchedule>, StaticEventCatalogLimits, staticEventCatalogLimits)
  KX_POOL_PROPERTY(ScheduleTable<OpsSchedule::EventCatalogSchedule>, StaticEventCatalogNormals,
                   staticEventCatalogNormals)
  KX_POOL_PROPERTY(ScheduleTable<OpsSchedule::DungeonRunSchedule>, StaticDungeonRunSchedules, staticDungeonRunSchedules)
  KX_POOL_PROPERTY(ScheduleTable<OpsSchedule::ShopSchedule>, StaticShopSchedules, staticShopSchedules)
  KX_POOL_PROPERTY(StaticTable<EventStaticData>, StaticEvents, staticEvents)
  KX_POOL_PROPERTY(StaticTable<ForgingGearStaticData>, StaticForgingGears, staticForgingGears)
  KX_POOL_PROPERTY(StaticTable<ForgingItemStaticData>, StaticForgingItems, staticForgingItems)
  KX_POOL_PROPERTY(StaticTable<GachaStaticData>, StaticGachas, staticGachas)
  KX_POOL_PROPERTY(std::shared_ptr<GearStatsStaticData>, StaticGearStats, staticGearStats)
  KX_POOL_PROPERTY(StaticTable<GearSetSkillStaticData>, StaticGearSetSkill, staticGearSetSkill)
  KX_POOL_PROPERTY(std::shared_ptr<GearUpgradeExpReferenceStaticData>, StaticGearUpgradeExpReferences,
                   staticGearUpgradeExpReferences)
  KX_POOL_PROPERTY(StaticTable<InventoryStaticData>, StaticInventories, staticInventories)
  KX_POOL_PROPERTY(StaticTable<StoreStaticData>, StaticStores, staticStores)
  KX_POOL_PROPERTY(std::shared_ptr<ClassPotentialStaticData>, ClassPotential, staticClassPotential)
  KX_POOL_PROPERTY(StaticTable<MythosStaticData>, StaticMythoses, staticMythoses)
  KX_POOL_PROPERTY(StaticTable<MythosSkillStaticData>, StaticMythosSkills, staticMythosSkills)
  KX_POOL_PROPERTY(std::shared_ptr<MythosUpgradeExpReferenceStaticData>, StaticMythosUpgradeExpReferences,
                   staticMythosUpgradeExpReferences)
  KX_POOL_PROPERTY(StaticTable<QuestStaticData>, StaticQuest, staticQuest)
  KX_POOL_PROPERTY(StaticTable<QuestTaskStaticData>, StaticQuestTask, staticQuestTask)
  KX_POOL_PROPERTY(StaticTable<LoginBonusStaticData>, StaticLoginBonus, staticLoginBonus)
  KX_POOL_PROPERTY(std::shared_ptr<MythosConfigStaticData>, StaticMythosConfig, staticMythosConfigStatic)
  KX_POOL_PROPERTY(std::shared_ptr<PlayerLvReferenceStaticData>, StaticPlayerLvReferences, staticPlayerLvReferences)
  KX_POOL_PROPERTY(StaticTable<MailStaticData>, StaticMails, staticMails)
  KX_POOL_PROPERTY(StaticTable<RefreshItemStaticData>, StaticRefreshItems, staticRefreshItems)

 private:
  void MakeSingleRecords();

  engine::OrderedMap<std::string, std::string> titleDataKeyDict;
  StaticTable<BundleItemStaticData> staticBundleItems;
  StaticTable<CharacterStaticData> staticCharacters;
  StaticTable<DungeonStaticData> staticDungeons;
  StaticTable<GearStaticData> staticGears;
  StaticTable<SkillStaticData> staticSkills;
  StaticTable<StatsReferenceStaticData> staticStatsReferences;
  StaticTable<DispatchMissionInfoStaticData> staticDispatchMissionInfos;
  std::shared_ptr<DispatchMissionStaticData> staticDispatchMission;
  ScheduleTable<OpsSchedule::EventSchedule> staticEventSchedules;
  ScheduleTable<OpsSchedule::EventDungeonSchedule> staticEventDungeonSchedules;
  ScheduleTable<OpsSchedule::GachaSchedule> staticGachaSchedules;
  ScheduleTable<OpsSchedule::BannerSchedule> staticBannerSchedules;
  ScheduleTable<OpsSchedule::MazeSchedule> staticMazeSchedules;
  ScheduleTable<OpsSchedule::LoginBonusSchedule> staticLoginBonusSchedules;
  ScheduleTable<OpsSchedule::EventCatalogSchedule> staticEventCatalogLimits;
  ScheduleTable<OpsSchedule::EventCatalogSchedule> staticEventCatalogNormals;
  ScheduleTable<OpsSchedule::DungeonRunSchedule> staticDungeonRunSchedules;
  ScheduleTable<OpsSchedule::ShopSchedule> staticShopSchedules;
  StaticTable<EventStaticData> staticEvents;
  StaticTable<ForgingGearStaticData> staticForgingGears;
  StaticTable<ForgingItemStaticData> staticForgingItems;
  StaticTable<GachaStaticData> staticGachas;
  std::shared_ptr<GearStatsStaticData> staticGearStats;
  StaticTable<GearSetSkillStaticData> staticGearSetSkill;
  std::shared_ptr<GearUpgradeExpReferenceStaticData> staticGearUpgradeExpReferences;
  StaticTable<InventoryStaticData> staticInventories;
  StaticTable<StoreStaticData> staticStores;
  std::shared_ptr<ClassPotentialStaticData> staticClassPotential;
  StaticTable<MythosStaticData> staticMythoses;
  StaticTable<MythosSkillStaticData> staticMythosSkills;
  std::shared_ptr<MythosUpgradeExpReferenceStaticData> staticMythosUpgradeExpReferences;
  StaticTable<QuestStaticData> staticQuest;
  StaticTable<QuestTaskStaticData> staticQuestTask;
  StaticTable<LoginBonusStaticData> staticLoginBonus;
  std::shared_ptr<MythosConfigStaticData> staticMythosConfigStatic;
  std::shared_ptr<PlayerLvReferenceStaticData> staticPlayerLvReferences;
  StaticTable<MailStaticData> staticMails;
  StaticTable<RefreshItemStaticData> staticRefreshItems;
};

#undef KX_POOL_PROPERTY

}  // namespace Ulmar::Korvex::StaticData
