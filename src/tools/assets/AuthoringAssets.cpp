/*
 * Builds the export addresses of sheets and refreshes the item and quest lists from them; the rest
 * are small helpers over held records. RenewData starts a download whose callback enters
 * OnDownloadComplete, which passes the text to Refresh, and Refresh replaces the list only after
 * the importer has finished. The addresses share one service setting, read anew each time an
 * address is built.
 */
#include "tools/assets/AuthoringAssets.h"

#include "core/helpers/ExList.h"
#include "core/scene_helpers/GoogleSheetUtil.h"
#include "platform/base/Log.h"
#include "platform/reflect/Json.h"
#include "tools/importers/SheetImporters.h"

namespace {

std::string& ServiceUrlSetting() {
  // A function-local static exists from its first use on, so the setting can be read even while
  // other globals are still being initialised. Returning a reference lets SetServiceUrl assign to
  // it.
  static std::string url = "https://docs.google.com";
  return url;
}

// Runs an importer over the downloaded text. No text (a failed download) keeps the list as it was; an import
// error (SheetError) ends the refresh before the list is replaced. `imported` hears the importer's count first.
template <class Importer, class List, class Result>
void Refresh(const std::optional<std::string>& content, List& list, Result Importer::* result,
             void (*imported)(size_t) = nullptr) {
  // An empty body counts as a failed download, so an empty answer cannot wipe the list.
  if (!content || content->empty()) return;
  // A reader takes a second text only after Clear, so each refresh makes a new importer.
  Importer importer;
  importer.ParseHeader(*content, true, 0);
  importer.Parser();
  if (imported) imported((importer.*result).size());
  list = ExList::CopyList(importer.*result);
}

}  // namespace

std::string SheetAddress::Of(const std::string& sheetId, const std::string& sheetName) {
  // For the document "abc" and the sheet "Items" the service address is followed by
  // "/spreadsheets/d/abc/gviz/tq?tqx=out:csv&sheet=Items".
  return Document(sheetId) + "/gviz/tq?tqx=out:csv&sheet=" + sheetName;
}

std::string SheetAddress::Document(const std::string& sheetId) {
  return ServiceUrl() + "/spreadsheets/d/" + sheetId;
}

std::string SheetAddress::ServiceUrl() {
  return ServiceUrlSetting();
}

void SheetAddress::SetServiceUrl(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  // Trailing slashes are gone by now because Document begins its path with one. Addresses built
  // earlier keep the old service.
  ServiceUrlSetting() = std::move(url);
}

void ItemStaticDataScrObj::RenewData() {
  // The asset outlives the download in the authoring tools that start it.
  GoogleSheetUtil::DownloadDataTask(SheetAddress::Of(sheetId, sheetName),
                                    [this](std::optional<std::string> text) { OnDownloadComplete(text); });
}

void ItemStaticDataScrObj::OnDownloadComplete(const std::optional<std::string>& content) {
  Refresh(content, itemStaticDataList, &ExCSVItemParser::renewDataList,
          [](size_t count) { engine::Log::Info("items imported: " + std::to_string(count)); });
}

void QuestAchievementScrObj::RenewData() {
  // Only the document id can be set here, as the sheet name is a constant. The callback holds
  // `this`, so the object must live until the download has ended.
  GoogleSheetUtil::DownloadDataTask(SheetAddress::Of(sheetId, kSheetName),
                                    [this](std::optional<std::string> text) { OnDownloadComplete(text); });
}

void QuestAchievementScrObj::OnDownloadComplete(const std::optional<std::string>& content) {
  Refresh(content, questTaskStaticDataList, &ExCSVQuestTaskParser::questTaskStaticDatas);
}

void PlayerCharacterDataScrObj::GenerateJson() {
  // With no record the text is the JSON literal null, so `json` still parses.
  json = playerCharData ? engine::ToJson(*playerCharData) : "null";
}

std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Mythos> Test_MythosDataScrObj::FindMythos(
    const std::string& instanceId) const {
  for (const auto& record : mythos) {
    if (record && record->instanceId == instanceId) return record;
  }
  return nullptr;
}

void Test_PlayerGearScrObj::ScrObjSetup() {
  for (const auto& gear : gearData) {
    // The test for an existing key keeps the first record of an id, and makes a repeated call add
    // only new ids. Null entries are skipped.
    if (gear && !gearDict.contains(gear->instanceId)) gearDict[gear->instanceId] = gear;
  }
}

void DownLoadDialog::UpdateSpraedSheet() {
  // The address is built when the routine starts, so later edits of sheetId or sheetName do not
  // touch a download under way.
  StartRoutine(
      GoogleSheetUtil::DownloadData(url(), [this](std::optional<std::string> text) { OnDownloadComplete(text); }));
}

// There is one line here for each type the header describes with DESCRIBE or DESCRIBE_STRUCT, the
// nested ClassPotentialList included.
DEFINE_DESCRIPTION(ItemStaticDataScrObj)
DEFINE_DESCRIPTION(QuestAchievementScrObj)
DEFINE_DESCRIPTION(ClassPotentialStaticDataScrObj)
DEFINE_DESCRIPTION(GearScrObj)
DEFINE_DESCRIPTION(MythosStaticScrObj)
DEFINE_DESCRIPTION(StoreStaticScrObj)
DEFINE_DESCRIPTION(PlayerCharacterDataScrObj)
DEFINE_DESCRIPTION(DungeonDataAsset)
DEFINE_DESCRIPTION(GachaDataAsset)
DEFINE_DESCRIPTION(GearDataAsset)
DEFINE_DESCRIPTION(SkillDataAsset)
DEFINE_DESCRIPTION(TeamDataAsset::ClassPotentialList)
DEFINE_DESCRIPTION(TeamDataAsset)
DEFINE_DESCRIPTION(Test_MythosDataScrObj)
DEFINE_DESCRIPTION(Test_PlayerGearScrObj)
DEFINE_DESCRIPTION(DownLoadDialog)
DEFINE_DESCRIPTION(RenewCharacterStateWithGoogleSheet)
DEFINE_DESCRIPTION(ChangeFileNameAuto)
