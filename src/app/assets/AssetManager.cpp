/*
 * Keeps one asset manager for the run and sends asset loads, patch downloads and releases through
 * it. Awake and OnEnable install hooks in the battle, view, localization and atlas code; the hooks
 * that look the manager up with Instance() when called yield nothing if there is none. Loads are
 * coroutines, so whatever a hook needs after an await must still be valid when the load ends. The
 * patching methods update catalogs, fetch bundles, localization text and versioned static data,
 * and report failure by flags, callbacks or exceptions depending on the method. Loaded handles sit
 * in dictionaries under string keys, and a release has to rebuild the same key to find its handle.
 */
#include "app/assets/AssetManager.h"

#include <algorithm>
#include <system_error>

#include "battle/characters/common/KitTemplates.h"
#include "battle/engine/director/BattleAssets.h"
#include "core/indexes/QvGameDataManager.h"
#include "platform/assets/Assets.h"
#include "platform/assets/AtlasRequests.h"
#include "platform/async/SharedSource.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/net/Http.h"
#include "platform/render/Atlas.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/ZipReader.h"
#include "platform/text/Utf8.h"
#include "platform/time/Clock.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GeneralUtils.h"
#include "views/framework/ViewController.h"
#include "views/localization/LocalizedImages.h"
#include "views/panels/Panels.h"

namespace fs = std::filesystem;

namespace {
// Non-owning pointer to the manager of the run. Awake claims it, Instance() refreshes it and
// OnDestroy clears it, so a second manager can exist without replacing the first.
AssetManager* storedInstance = nullptr;

// 100-nanosecond units since midnight of 1 January of the year 1, local time, for the anti-cache query.
std::string LocalTicks() {
  // Seconds between the start of year 1 and the Unix epoch. With the clock at 0 ms and a zone one
  // hour ahead of UTC, the sum is (62135596800 + 3600) * 1000 ms, and times 10000 it gives
  // 621356004000000000, which fits well inside int64_t.
  constexpr int64_t kSecondsFromYearOne = 62135596800;
  const int64_t milliseconds = engine::WallClock::NowMilliseconds();
  std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset comes from the converted time itself, so daylight saving in force at that moment is
  // included.
  const int64_t offset = local.tm_gmtoff;
  return std::to_string((milliseconds + (kSecondsFromYearOne + offset) * 1000) * 10000);
}

// Turns the callback of an HTTP operation into something a coroutine can await. The result is the
// finished operation whether or not the request worked, so each caller has to test succeeded()
// before it reads the body.
engine::Task<std::shared_ptr<const engine::HttpOperation>> Get(std::string url) {
  auto done = std::make_shared<engine::TaskSource<std::shared_ptr<const engine::HttpOperation>>>();
  auto operation = engine::HttpClient::Shared().Get(url);
  operation->OnComplete(
      engine::Detached([done, operation](const engine::HttpOperation&) { done->Complete(operation); }));
  co_return co_await engine::WaitFor(done);
}

template <class E>
std::string NameOfValue(E value) {
  // The null pointer only carries the type E, so that overload resolution picks the description of
  // that enum. The name found here becomes a file name in DownloadStaticData.
  return std::string(DescribeEnum(static_cast<E*>(nullptr)).NameOf(static_cast<int64_t>(value)));
}

// The localized pictures' loads and releases, through the manager of the run (nothing without one). A load
// yields the content address of the sprite it loaded.
engine::Task<std::optional<std::string>> LanguageSpriteThroughManager(std::string languageCode, std::string spriteName,
                                                                      std::string customPath) {
  AssetManager* manager = AssetManager::Instance();
  if (!manager) co_return std::nullopt;
  // A path that is empty or only blanks counts as no custom path, and the sprite then comes from
  // the language pack.
  const bool custom = customPath.find_first_not_of(" \t\r\n") != std::string::npos;
  // For the custom path "ui/title", language "en" and sprite "logo" this gives
  // "ui/title/en/logo.png". The address is built before the load and returned only after it, so a
  // caller never gets the address of a sprite that failed to load.
  const std::string address = custom ? customPath + engine::Format("/{0}/{1}.png", languageCode, spriteName)
                                     : engine::Format(manager->LanguagePackSpritePath, languageCode, spriteName);
  const auto sprite = custom ? co_await manager->GetLocaSpriteFromCustomPath(languageCode, spriteName, customPath)
                             : co_await manager->GetLocSprite(languageCode, spriteName);
  if (!sprite) co_return std::nullopt;
  co_return AssetManager::ContentAddress(address);
}

// A story background behind a screen: the sprite the manager's story-background getter gives, by its address.
engine::Task<std::optional<std::string>> DialogueBackgroundThroughManager(std::string backgroundId) {
  AssetManager* manager = AssetManager::Instance();
  if (!manager) co_return std::nullopt;
  const auto sprite = co_await manager->GetDialogueBg(backgroundId);
  if (!sprite) co_return std::nullopt;
  // The caller receives an address and not the sprite, so this must be formatted from the same id
  // that was given to the getter above.
  co_return AssetManager::ContentAddress(engine::Format(manager->dialogueBGPath, backgroundId));
}

engine::Task<std::optional<std::string>> AtlasSpriteThroughManager(std::string atlasName, std::string spriteName) {
  AssetManager* manager = AssetManager::Instance();
  if (!manager) co_return std::nullopt;
  const auto sprite = co_await manager->GetSpriteFromSpriteAtlas(atlasName, spriteName);
  if (!sprite) co_return std::nullopt;
  // The sprite name is appended after the atlas path has gone through ContentAddress, so it is not
  // part of what that call converts. An atlas address "x" and the sprite "coin" give "x/coin".
  co_return AssetManager::ContentAddress(engine::Format(manager->spriteAtlasPath, atlasName)) + "/" + spriteName;
}

// Wraps a template that is already known in a task. The potential-skill loader is a plain lambda
// that returns a task, so it needs this to answer with null when there is no manager.
engine::Task<AssetManager::TemplatePtr> ReadyTemplate(AssetManager::TemplatePtr made) {
  co_return made;
}

void AssetLog(const std::string& text) {
  DebugUtils::Log(text, "", DebugUtils::LogLevel::Debug, "FFFFFF");
}
// A battle skill through the getter of its kind; once the template has arrived, its instance under `parent`.
engine::Task<engine::Node*> SkillThroughManager(engine::Node* parent, BattleAssets::SkillRequest request) {
  AssetManager* manager = AssetManager::Instance();
  if (!manager) co_return nullptr;
  // The parent may be destroyed while the skill loads. The reference is taken before the first
  // await and tested afterwards, where the raw pointer could no longer be trusted to point at a
  // live node.
  engine::Ref<engine::Node> under(parent);
  using Kind = BattleAssets::SkillRequest::Kind;
  AssetManager::TemplatePtr made;
  // Only the first two kinds belong to one character and need its id; the others are found by name
  // alone. A kind that matches no case leaves the template null, and the request then ends with
  // nullptr below.
  switch (request.kind) {
    case Kind::CharacterSkill:
      made = co_await manager->GetCharacterSkill(request.characterId, request.name);
      break;
    case Kind::MindPassive:
      made = co_await manager->GetCharacterMindPassiveSkill(request.characterId, request.name);
      break;
    case Kind::CommonPotential:
      made = co_await manager->GetCharacterCommonPotentialSkill(request.name);
      break;
    case Kind::Mythos:
      made = co_await manager->GetMythosSkill(request.name);
      break;
    case Kind::Gear:
      made = co_await manager->GetGearSkill(request.name);
      break;
  }
  // Covers both ways to end without an instance: the load gave no template, or the parent went
  // away during the wait.
  if (!made || !under) co_return nullptr;
  co_return made->Instantiate(under.Get());
}

// A battle effect through the manager's effect getter; once the template has arrived, its instance under
// `parent`.
engine::Task<engine::Node*> EffectThroughManager(engine::Node* parent, std::string path) {
  AssetManager* manager = AssetManager::Instance();
  if (!manager) co_return nullptr;
  // Held across the await for the same reason as in SkillThroughManager: the instance is made only
  // if the parent outlived the load.
  engine::Ref<engine::Node> under(parent);
  AssetManager::TemplatePtr made = co_await manager->GetBattleSkillVfxAsset(path);
  if (!made || !under) co_return nullptr;
  co_return made->Instantiate(under.Get());
}

// A battle figure's data: the manager keeps the load of the asset under the character (a unit releases it when
// it goes), and the skeleton runtime reads the data at its address.
engine::Task<std::shared_ptr<const engine::SkeletonData>> FigureThroughManager(std::string formattedId) {
  AssetManager* manager = AssetManager::Instance();
  // The await comes first so that the manager holds the asset before the skeleton loader reads it
  // by address. A failed load stops here and the loader is never asked.
  if (!manager || !co_await manager->GetCharacterSDSpine(formattedId)) co_return nullptr;
  const auto& loader = engine::SkeletonAnimation::GetDataLoader();
  if (!loader) co_return nullptr;
  co_return loader(AssetManager::ContentAddress(BattleAssets::SkeletonDataKey(formattedId)));
}

// A copy of the template at the content address of an asset path; none when the content has no such template.
engine::Node* TemplateAtAssetPath(engine::Node* parent, const std::string& path) {
  const std::string address = AssetManager::ContentAddress(path);
  // Unlike the loaders above, this answers at once and does not go through the manager, so nothing
  // is added to the dictionaries and there is nothing to release by key.
  if (!engine::Assets::Main().Has(address)) return nullptr;
  auto found = engine::Template::Find(address);
  return found ? found->Instantiate(parent) : nullptr;
}
}  // namespace

AssetManager* AssetManager::Instance() {
  // A destroyed manager is treated like none, and the scene is searched again. When the search
  // finds nothing, null is stored, so the next call repeats the search and picks up a manager
  // created in the meantime.
  if (storedInstance && !storedInstance->IsDestroyed()) return storedInstance;
  storedInstance = engine::FindFirstComponent<AssetManager>();
  return storedInstance;
}

// Claims the role of manager of the run if no live one holds it, then installs the hooks. The
// battle hooks are free functions that look the manager up when called, so it does not matter
// which manager installs them; the sprite and background hooks are set by the holder of the role
// alone.
void AssetManager::Awake() {
  if (!storedInstance || storedInstance->IsDestroyed()) storedInstance = this;
  // Only a node without a parent is registered to survive scene changes; a manager placed under
  // another node shares the fate of that node.
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(GetNode());
  engine::Addressables::Main().SetExceptionHandler(&AssetManager::CustomExceptionHandler);
  // The run-time indexes load the shared potential skills through this manager.
  QvGameDataManager::SetPotentialSkillLoader([](std::string id) -> engine::Task<TemplatePtr> {
    AssetManager* manager = AssetManager::Instance();
    // This lambda is not a coroutine, so it has to return a finished task here instead of a bare
    // null.
    if (!manager) return ReadyTemplate(nullptr);
    return manager->GetCharacterCommonPotentialSkill(std::move(id));
  });
  // The battle loads its skills and figures through this manager's getters, and makes its effects from the
  // content; the skill maker (a character's own skills from its kit templates, the shared skills from their
  // addresses) serves a battle whose loads are made at once.
  BattleAssets::Skill() = &TemplateAtAssetPath;
  kit::InstallCharacterSkillTemplates();
  BattleAssets::Effect() = &TemplateAtAssetPath;
  BattleAssets::LoadSkill() = &SkillThroughManager;
  BattleAssets::LoadEffect() = &EffectThroughManager;
  BattleAssets::LoadSkeleton() = &FigureThroughManager;
  if (storedInstance == this) {
    LocalizedSprites& sprites = LocalizedSprites::Main();
    sprites.loadLanguageSprite = &LanguageSpriteThroughManager;
    sprites.loadAtlasSprite = &AtlasSpriteThroughManager;
    sprites.releaseLanguageSprite = [](const std::string& languageCode, const std::string& spriteName) {
      // The name comes first and the atlas second here, the reverse of the order in
      // AtlasSpriteThroughManager. Both are strings, so the compiler would not notice a swap.
      if (AssetManager* manager = AssetManager::Instance()) manager->ReleaseLocSprite(languageCode, spriteName);
    };
    sprites.releaseAtlasSprite = [](const std::string& spriteName, const std::string& atlasName) {
      if (AssetManager* manager = AssetManager::Instance()) manager->ReleaseSpriteFromAtlas(spriteName, atlasName);
    };
    BackgroundHandler::loadBackground = &DialogueBackgroundThroughManager;
    BackgroundHandler::releaseBackground = [](const std::string& backgroundId) {
      if (AssetManager* manager = AssetManager::Instance()) manager->ReleaseAddressablesAsset(backgroundId);
    };
  }
}

// Installs the same handler as Awake once more, after the Awake stage of this component has
// passed.
void AssetManager::Start() {
  engine::Addressables::Main().SetExceptionHandler(&AssetManager::CustomExceptionHandler);
}

void AssetManager::OnEnable() {
  // A second manager registers nothing. Instance() may also adopt this manager here if the stored
  // one is gone.
  if (Instance() != this) return;
  // The view framework reads its views through this manager while it is enabled.
  ViewController::SetViewSource([](const std::string& asset) -> std::shared_ptr<const engine::Template> {
    AssetManager* manager = AssetManager::Instance();
    return manager ? manager->GetViewAssetNow(asset) : nullptr;
  });
  // While enabled it supplies the atlases that sprites name and the engine has not loaded.
  engine::AtlasRequests::Register(this, [this](const std::string& atlasName, engine::AtlasAnswer answer) {
    // The answer travels through the callback, so the returned value is dropped on purpose. A
    // failed load still answers, with nullptr, and the requester is not left waiting.
    static_cast<void>(RequestSpriteAtlas(
        atlasName, [answer = std::move(answer)](AtlasPtr atlas) { answer(atlas ? atlas->ToAtlas() : nullptr); }));
  });
}

void AssetManager::OnDisable() {
  // The registered callback captures this manager by raw pointer, so it must be gone before the
  // manager is. It runs for every manager, including one that returned early from OnEnable.
  engine::AtlasRequests::Unregister(this);
  // Views are read from the content again: a source through a manager that is gone would find none.
  if (storedInstance == this) ViewController::ResetViewSources();
}

// Only the manager of the run takes its seams back (a template's inactive prototype goes without a word).
void AssetManager::OnDestroy() {
  // The pointer is compared as it stands: Instance() skips a destroyed manager, so the holder of
  // the role might not recognize itself and its hooks would stay installed.
  if (storedInstance != this) return;
  engine::Addressables::Main().SetExceptionHandler({});
  QvGameDataManager::SetPotentialSkillLoader(nullptr);
  LocalizedSprites::Main().Reset();
  BackgroundHandler::loadBackground = nullptr;
  BackgroundHandler::releaseBackground = nullptr;
  // Cleared last, so that the next call of Instance() searches for a successor instead of reading
  // a pointer to a manager that is gone.
  storedInstance = nullptr;
}

// Errors about an invalid key are dropped without a log entry; everything else goes to the
// standard exception log. The cast works on a pointer, so an error of another type yields null
// instead of throwing.
void AssetManager::CustomExceptionHandler(const engine::AssetHandle& handle, const std::exception& error) {
  if (auto* addressable = dynamic_cast<const engine::AddressableError*>(&error);
      addressable && addressable->InvalidKey())
    return;
  engine::Addressables::LogException(handle, error);
}

std::string AssetManager::AntiCacheAddress(const std::string& address) {
  // The time query makes each address differ from earlier ones, so that a cache does not answer
  // with an old copy. The address passed in must not have a query of its own, since "?p=" starts
  // one.
  return GeneralUtils::URLAntiCacheRandomizer(address + "?p=" + LocalTicks());
}

// ---- Patching ---------------------------------------------------------------------------------------------

engine::Task<void> AssetManager::InitAddressables() {
  co_await engine::Addressables::Main().InitializeAsync();
}

// The first flag tells whether the check and any update succeeded, the second whether new catalogs
// were installed. That leaves three results: false/false for a failure at either stage, true/false
// for nothing to update, and true/true after an update. Exceptions derived from std::exception are
// turned into the failed result and do not reach the caller.
engine::Task<std::pair<bool, bool>> AssetManager::CheckForCatalogUpdates() {
  AssetLog("CheckForUpdate Called");
  std::vector<std::string> names;
  try {
    names = co_await engine::Addressables::Main().CheckForCatalogUpdates();
    AssetLog(engine::Format("Catalog status : {0}", "Succeeded"));
  } catch (const std::exception&) {
    AssetLog(engine::Format("Catalog status : {0}", "Failed"));
    co_return std::pair{false, false};
  }
  if (names.empty()) co_return std::pair{true, false};
  AssetLog("Download catalog start");
  try {
    co_await engine::Addressables::Main().UpdateCatalogs(names);
    AssetLog(engine::Format("Download catalog finish : {0}", "Succeeded"));
  } catch (const std::exception&) {
    // An update that fails after a good check must not pass for success: the failed-check popup shows.
    AssetLog(engine::Format("Download catalog finish : {0}", "Failed"));
    co_return std::pair{false, false};
  }
  co_return std::pair{true, true};
}

engine::Task<int64_t> AssetManager::GetDownloadSize(std::string label) {
  const uint64_t bytes = co_await engine::Addressables::Main().GetDownloadSizeAsync(label);
  co_return static_cast<int64_t>(bytes);
}

engine::Routine AssetManager::DownloadAssets(std::string label, std::function<void(float)> onProgress,
                                             std::function<void()> onFinish, std::function<void(std::string)> onError) {
  // An empty or blank label ends the routine before anything starts, and neither onFinish nor
  // onError is called. A caller that waits for one of them has to rule out such a label first. The
  // parameter is unsigned char because std::isspace is undefined for negative values.
  if (std::all_of(label.begin(), label.end(), [](unsigned char c) { return std::isspace(c); })) co_return;
  auto operation = engine::Addressables::Main().DownloadDependenciesAsync(label);
  // Polls once per frame. An operation that is already done skips the loop, so onProgress may
  // never be called, and a last call with the full value is not guaranteed; completion is
  // signalled by onFinish.
  while (!operation->IsDone()) {
    if (onProgress) onProgress(operation->PercentComplete());
    co_await engine::NextFrame();
  }
  // Exactly one outcome is reported, and each callback may be empty.
  if (operation->Failed()) {
    AssetLog(engine::Format("Download Failed, error : {0}", operation->Error()));
    if (onError) onError(operation->Error());
  } else {
    AssetLog("Download completed");
    if (onFinish) onFinish();
  }
}

// Fetches a CSV of localized texts and merges it into the running localization. The texts are
// imported before LocalizeAll, which would otherwise apply the old ones again.
engine::Task<void> AssetManager::DownloadHotPatchLoc() {
  const std::string address = AntiCacheAddress(KORVEX_HOTPATCHLOC_URL);
  auto request = co_await Get(address);
  if (!request->succeeded()) {
    AssetLog("Download error : " +
             (request->error().empty() ? "HTTP " + std::to_string(request->status()) : request->error()));
    // The caller gets one fixed message; the cause is only in the log. If the request has no error
    // text, the log shows the status, for example "HTTP 404".
    throw std::runtime_error(DOWNLOAD_ERROR_MSG);
  }
  // The package's first language source (there is always the built-in one).
  const std::shared_ptr<engine::LanguageSource> first = engine::Localization::Main().Sources().at(0);
  first->ImportCsv(request->body());
  engine::Localization::Main().LocalizeAll();
}

engine::Task<void> AssetManager::RemoveAssetbundle() {
  // The keys are copied into a local vector because they are needed after the first await, for the
  // log line. Keys "a" and "b" are logged as "a, b".
  const std::vector<std::string> keys = engine::Addressables::Main().Keys();
  co_await engine::Addressables::Main().ClearDependencyCacheAsync(keys);
  std::string joined;
  for (const auto& key : keys) joined += (joined.empty() ? "" : ", ") + key;
  AssetLog("ClearDependencyCacheAsync : " + joined);
  co_await engine::Addressables::Main().ClearDependencyCacheAsync({});
}

// ---- Static data ------------------------------------------------------------------------------------------

engine::Task<AssetManager::StaticTexts> AssetManager::DownloadStaticData(std::vector<PC::TitleDataType> titleDatas,
                                                                         std::string docVersion) {
  // The version names a folder whose files are deleted: it must be one plain name.
  if (docVersion.empty() || docVersion == "." || docVersion == ".." ||
      docVersion.find_first_of("/\\") != std::string::npos || docVersion.find('\0') != std::string::npos) {
    // Thrown before any path is built, so a rejected version touches nothing on disk.
    throw std::runtime_error(DOWNLOAD_ERROR_MSG);
  }
  StaticTexts result;
  // For the version "1.4" the folder ends in "1.4" and the archive is "1.4/1.4.zip", next to the
  // files that are unpacked from it.
  const fs::path folder = engine::Paths::PersistentData() / KORVEX_DOC_FOLDER_NAME / docVersion;
  const fs::path zipPath = folder / (docVersion + ".zip");
  std::error_code error;
  // The overloads with an error code make a failed query count as "not there". The removals take
  // no error code and throw, so a file that cannot be deleted stops the download.
  if (fs::exists(zipPath, error)) fs::remove(zipPath);
  if (fs::is_directory(folder, error)) {
    // Clears the files of an earlier download, so that a JSON file missing from the new archive
    // cannot be read from the old set. Subfolders stay, which does not matter for the reads below,
    // since they look only directly in this folder. A symbolic link is removed itself, not its
    // target.
    for (const auto& item : fs::directory_iterator(folder)) {
      if (item.is_regular_file() || item.is_symlink()) fs::remove(item.path());
    }
  }
  if (auto made = engine::CreatePrivateFolders(folder); !made) throw std::runtime_error(made.error);

  const std::string address = engine::Format(KORVEX_AF_URL, docVersion) + "?p=" + LocalTicks();
  AssetLog("url : " + address);
  // The log line above shows the address as it was before this call changes it.
  auto request = co_await Get(GeneralUtils::URLAntiCacheRandomizer(address));
  if (!request->succeeded()) throw std::runtime_error(DOWNLOAD_ERROR_MSG);
  // The archive is written in full before it is opened, because the reader works from the file and
  // not from the response body.
  if (auto written = engine::WriteFileAtomically(zipPath, request->body()); !written) {
    throw std::runtime_error(written.error);
  }
  std::string why;
  auto archive = engine::ZipReader::Open(zipPath, &why);
  if (!archive) throw std::runtime_error(why);
  // Unpacking refuses the whole archive when an entry would land outside the version folder.
  if (auto unpacked = archive->ExtractTo(folder); !unpacked) throw std::runtime_error(unpacked.error);
  for (PC::TitleDataType kind : titleDatas) {
    // A kind listed twice is read once, so the result can hold fewer entries than the request.
    if (result.contains(kind)) continue;
    const fs::path file = folder / (NameOfValue(kind) + ".json");
    auto text = engine::ReadFile(file);
    // One missing or unreadable file fails the whole call, and texts read so far are discarded. A
    // caller therefore gets all requested kinds or an exception, never a partial set.
    if (!text) throw std::runtime_error("Saved Static Json not found");
    // UTF-8 unless a byte-order mark says otherwise; the mark is not part of the text.
    result.emplace(kind, engine::TextFromBytes(*text));
  }
  co_return result;
}

// ---- Release and diagnostics --------------------------------------------------------------------------------

void AssetManager::ReleaseAssets(HandleDict& dict, const std::string& key) {
  // A key that is not in the dictionary is ignored, so releasing the same asset twice under one
  // key does nothing the second time.
  auto found = dict.find(key);
  if (key.empty() && found == dict.end()) return;
  if (found == dict.end()) return;
  DebugUtils::Log("Released [" + found->second.DebugName() + "] by key [" + key + "]", "AssetManager",
                  DebugUtils::LogLevel::Debug, "FFFFFF");
  // The handle is released before its entry is erased, because erasing destroys the handle that
  // this call still needs.
  engine::Addressables::Main().Release(found->second);
  dict.erase(found);
}

void AssetManager::ReleaseAllAssets(HandleDict& dict) {
  // The keys are copied first, since ReleaseAssets erases entries and would invalidate the
  // iterator of a loop running over the dictionary itself.
  std::vector<std::string> keys;
  for (const auto& [key, handle] : dict) keys.push_back(key);
  for (const auto& key : keys) ReleaseAssets(dict, key);
}

void AssetManager::PrintAssetDict(const HandleDict& dict) {
  std::string text;
  int number = 1;
  for (const auto& [key, handle] : dict) {
    // Numbering starts at 1, so the first line for the key "hero" reads "1, hero: " followed by
    // the name of the handle.
    text += engine::Format("{0}, {1}: {2}", number++, key, handle.DebugName()) + "\n";
  }
  DebugUtils::Log(text, "AssetManager");
}

// The number returned is that of the registered resource providers, each logged by name; handles
// in the dictionaries do not enter into it.
int32_t AssetManager::GetLoadedAddressablesCount() {
  int32_t count = 0;
  for (const std::string& provider : engine::Addressables::ResourceProviders()) {
    DebugUtils::Log(provider, "AssetManager");
    ++count;
  }
  return count;
}

void AssetManager::PrintCurrentAddressablesCount() {
  DebugUtils::Log("[" + std::to_string(GetLoadedAddressablesCount()) + "] resource providers", "AssetManager");
}

void AssetManager::ReleaseViewAsset(int32_t viewId) {
  // View assets are stored by name, so the id is translated first. An undeclared id throws,
  // whereas a declared view that is not loaded is passed over quietly by ReleaseAssets.
  auto name = ViewController::GetPrefabMapViewName(ViewIdentifier(viewId));
  if (!name) throw std::out_of_range("no view is declared with the id " + std::to_string(viewId));
  ReleaseAssets(viewAssetDict, *name);
}

void AssetManager::ReleaseCharacterSDSpineAsset(const std::string& characterId) {
  ReleaseAssets(characterSDSpineDict, engine::Format(Key_CharSpineQVersion, characterId));
}

void AssetManager::ReleaseCharacterBackgroundAsset(int32_t bgIndex) {
  char file[32];
  // The index is padded to three digits: 7 gives "CharBG_007.png", and 1234 keeps all four digits.
  // Even the longest int32_t value needs only 23 characters with the terminator, so the buffer
  // cannot cut the name short.
  std::snprintf(file, sizeof file, "CharBG_%03d.png", bgIndex);
  ReleaseAssets(assetDict_V2, engine::Format(Key_CharSpinePortrait, file));
}

void AssetManager::ReleaseCharacterAudioAsset(const std::string& characterId, const std::string&) {
  // Erases the entry directly instead of going through ReleaseAssets, so no release is logged
  // here.
  characterAudioDict.erase(CharacterAudioPath + characterId + "0");
}

void AssetManager::ReleaseLocSprite(const std::string& languageCode, const std::string& spriteName) {
  // Built from the same pattern and argument order as the language pack address in
  // LanguageSpriteThroughManager. A change to one has to be made in the other.
  ReleaseAssets(assetDict_V2, engine::Format(LanguagePackSpritePath, languageCode, spriteName));
}

void AssetManager::ReleaseSpriteFromAtlas(const std::string& spriteName, const std::string& atlasName) {
  // The key has the atlas path first and the sprite name last, although the parameters come in the
  // opposite order. Each sprite has its own entry, so releasing one leaves the entries of other
  // sprites from that atlas in place.
  ReleaseAssets(assetDict_V2, engine::Format(spriteAtlasPath, atlasName) + "/" + spriteName);
}

DEFINE_DESCRIPTION(AssetManager)
