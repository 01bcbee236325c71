// The authoring data assets: one record, or a list of records, held for editing; the item and quest lists
// refresh themselves from a spreadsheet sheet through their importers. Also the test assets that hold
// player records, and the small settings components of the authoring scenes. Nothing on the game's own
// path uses them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/player/PlayerRecords.h"
#include "core/static_data/CharacterStaticData.h"
#include "core/static_data/DungeonStaticData.h"
#include "core/static_data/GearStaticData.h"
#include "core/static_data/MythosStaticData.h"
#include "core/static_data/QuestStaticData.h"
#include "core/static_data/ShopStaticData.h"
#include "core/static_data/SkillStaticData.h"
#include "platform/async/Routine.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"

// Where a sheet of the authors' spreadsheet document is exported as CSV. The service's address is a
// setting of the tools (korvex-data --sheet-service); the default is the public spreadsheet service.
class SheetAddress {
 public:
  static std::string Of(const std::string& sheetId, const std::string& sheetName);
  // The document itself, whose sheets `Of` names.
  static std::string Document(const std::string& sheetId);
  static std::string ServiceUrl();
  static void SetServiceUrl(std::string url);
};

class ItemStaticDataScrObj {
 public:
  ItemStaticDataScrObj() { itemStaticDataList.reserve(128); }
  std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::InventoryStaticData>> itemStaticDataList;
  std::string sheetId;
  std::string sheetName;

  // Starts the download of the sheet; the list changes when it has arrived and imported whole.
  void RenewData();
  // Imports the sheet; no text (a failed download) keeps the list as it was, and an import error (SheetError)
  // propagates before the list changes.
  void OnDownloadComplete(const std::optional<std::string>& content);

  DESCRIBE_STRUCT(ItemStaticDataScrObj, itemStaticDataList, sheetId, sheetName)
};

class QuestAchievementScrObj {
 public:
  static constexpr const char* kSheetName = "QuestAchievementStaticData";
  QuestAchievementScrObj() { questTaskStaticDataList.reserve(128); }
  std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::QuestTaskStaticData>> questTaskStaticDataList;
  std::string sheetId;

  void RenewData();
  void OnDownloadComplete(const std::optional<std::string>& content);

  DESCRIBE_STRUCT(QuestAchievementScrObj, questTaskStaticDataList, sheetId)
};

struct ClassPotentialStaticDataScrObj {
  std::shared_ptr<Ulmar::Korvex::StaticData::ClassPotentialStaticData> classPontntialData =
      std::make_shared<Ulmar::Korvex::StaticData::ClassPotentialStaticData>();
  void GenerateJsonFormat() {}
  DESCRIBE_STRUCT(ClassPotentialStaticDataScrObj, classPontntialData)
};

struct GearScrObj {
  std::vector<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear>> gears;
  DESCRIBE_STRUCT(GearScrObj, gears)
};

struct MythosStaticScrObj {
  std::shared_ptr<Ulmar::Korvex::StaticData::MythosStaticData> mythosStaticDatas;
  DESCRIBE_STRUCT(MythosStaticScrObj, mythosStaticDatas)
};

struct StoreStaticScrObj {
  std::shared_ptr<Ulmar::Korvex::StaticData::StoreStaticData> storeStaticDatas;
  DESCRIBE_STRUCT(StoreStaticScrObj, storeStaticDatas)
};

struct PlayerCharacterDataScrObj {
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Character> playerCharData;
  std::string json;
  // `json` becomes the record written with its field names as keys.
  void GenerateJson();
  DESCRIBE_STRUCT(PlayerCharacterDataScrObj, playerCharData, json)
};

struct DungeonDataAsset {
  std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> dungeonStaticData;
  DESCRIBE_STRUCT(DungeonDataAsset, dungeonStaticData)
};

struct GachaDataAsset {
  std::shared_ptr<Ulmar::Korvex::StaticData::GachaStaticData> gachaStaticData;
  DESCRIBE_STRUCT(GachaDataAsset, gachaStaticData)
};

struct GearDataAsset {
  std::shared_ptr<Ulmar::Korvex::StaticData::GearStaticData> gearStaticData;
  DESCRIBE_STRUCT(GearDataAsset, gearStaticData)
};

struct SkillDataAsset {
  std::vector<std::shared_ptr<Ulmar::Korvex::StaticData::SkillStaticData>> skillDatas;
  DESCRIBE_STRUCT(SkillDataAsset, skillDatas)
};

struct TeamDataAsset {
  struct ClassPotentialList {
    int32_t pos = 0;
    Ulmar::Korvex::PlayfabPlayer::Character::ClassPotential classPotential;
    DESCRIBE_STRUCT(ClassPotentialList, pos, classPotential)
  };
  int32_t breakthroughLv = 0;
  int32_t skillLv = 0;
  int32_t potentialLv = 0;
  int32_t exp = 0;
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> playerTeam;
  std::vector<ClassPotentialList> classPotentials;
  DESCRIBE_STRUCT(TeamDataAsset, breakthroughLv, skillLv, potentialLv, exp, playerTeam, classPotentials)
};

struct Test_MythosDataScrObj {
  std::vector<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Mythos>> mythos;
  // The first record of that instance id, or null.
  std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Mythos> FindMythos(const std::string& instanceId) const;
  DESCRIBE_STRUCT(Test_MythosDataScrObj, mythos)
};

struct Test_PlayerGearScrObj {
  Test_PlayerGearScrObj() { gearData.reserve(12); }
  std::vector<std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear>> gearData;
  engine::OrderedMap<std::string, std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Gear>> gearDict;
  // Files every record under its instance id; the first record of an id wins and entries already there stay.
  void ScrObjSetup();
  DESCRIBE_STRUCT(Test_PlayerGearScrObj, gearData, gearDict)
};

// The base of the assets that an authoring window edits.
class EditorWindowScrObj {
 public:
  virtual ~EditorWindowScrObj() = default;
  virtual void RefreshCharacterData(bool /*clearData*/) {}
  virtual void FindScrObj(const std::string& /*scrObjKey*/) {}
};

// Downloads a dialog sheet on request; the text itself is not used.
class DownLoadDialog : public engine::Component {
 public:
  std::string sheetId;
  std::string sheetName;
  std::string url() const { return SheetAddress::Of(sheetId, sheetName); }
  void UpdateSpraedSheet();
  void OnDownloadComplete(const std::optional<std::string>& /*content*/) {}
  DESCRIBE(DownLoadDialog, engine::Component, sheetId, sheetName)
};

class RenewCharacterStateWithGoogleSheet : public engine::Component {
 public:
  DESCRIBE(RenewCharacterStateWithGoogleSheet, engine::Component)
};

// The settings of the file-renaming tool of the character folders.
class ChangeFileNameAuto : public engine::Component {
 public:
  std::string charactersPath = "Assets/+Project+/AssetsForAddressable/Characters/Character_";
  std::string characterSpriteInnerPath = "/Sprites/0";
  std::string charactersNewSpritePath = "Assets/+Project+/AutoGenerated/CharNewImage";
  std::string characterVoiceInnerPath = "/VoiceLine/0";
  std::string toBeReplaceTarget = "char";
  std::string replaceTargetWith = "Char";
  std::string changeNamePath = "AutoGenerated/ChangeName";
  DESCRIBE(ChangeFileNameAuto, engine::Component, charactersPath, characterSpriteInnerPath, charactersNewSpritePath,
           characterVoiceInnerPath, toBeReplaceTarget, replaceTargetWith, changeNamePath)
};

class GetDependenciesExample {};
