/*
 * Keeps saved values and the player profile, creates scene objects from templates, finds icons in
 * atlases and downloads pictures. The save and asset managers are single instances that register
 * in Awake and clear themselves in OnDestroy. Resource declarations are gathered per class name in
 * a shared table and copied from there into a controller's mapping. Each picture request gets its
 * own loader object, which answers from a shared cache or over HTTP and then destroys itself.
 */
#include "app/saves/DeviceSaves.h"

#include "app/assets/AssetManager.h"
#include "legacy/model/LegacyJsonNode.h"
#include "legacy/model/PlayerProfile.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/net/Http.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/Paths.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/SettingsStore.h"
#include "rules/presentation/SharedAssets.h"

namespace {
// Out of sight: where an object made without a parent waits.
constexpr float kParkedDepth = 50000;

// Destroys a duplicate's node or keeps the single one across scenes, but does not set the
// instance. It cannot stop the caller's Awake either, so callers repeat the test and return by
// themselves.
void KeepSingle(engine::Component* component, engine::Ref<engine::Component> existing) {
  if (existing && existing.Get() != component) {
    component->node().Destroy();
    return;
  }
  if (component->GetNode() && !component->node().Parent()) engine::World::Main().KeepAcrossScenes(component->GetNode());
}
}  // namespace

// ---- Save files ---------------------------------------------------------------------------------------------------

void GameSaveManager::Awake() {
  KeepSingle(this, engine::Ref<engine::Component>(instance.Get()));
  // Without this return a duplicate, already marked for destruction, would go on to replace the
  // first manager as the instance.
  if (instance && instance.Get() != this) return;
  instance = engine::Ref<GameSaveManager>(this);
  saveFilePathPrefix_ = engine::Paths::PersistentData().string();
}

void GameSaveManager::OnDestroy() {
  // A duplicate being destroyed must leave the first manager's reference in place.
  if (instance.Get() == this) instance = {};
}

// The store is built at the first call and reused afterwards, so a run that saves and loads
// nothing does not create it.
engine::SaveStore& GameSaveManager::Store() {
  if (!store_) {
    // The password is the device's own secret among its settings, made once.
    store_ = std::make_shared<engine::SaveStore>(engine::Paths::PersistentData(), [] {
      auto& settings = engine::SettingsStore::Shared();
      // A password is generated only when the settings hold none, so later runs hand the store the
      // same one.
      if (!settings.Has(kPasswordSetting)) settings.SetText(kPasswordSetting, engine::NewGuidText());
      return settings.GetText(kPasswordSetting);
    });
  }
  return *store_;
}

bool GameSaveManager::SaveKey(const std::string& key, const std::string& value, bool encode, bool useCachedPath) {
  engine::Log::Debug("exists " + saveFilePathPrefix_ + "/" + key);
  // With useCachedPath the entry "a" is passed to the store as the prefix, a slash and "a";
  // otherwise the key goes in unchanged.
  const std::string stored = useCachedPath ? saveFilePathPrefix_ + "/" + key : key;
  return Store().Save(stored, value, encode ? engine::SaveEncoding::Encoded : engine::SaveEncoding::Plain);
}

// The unnamed flag is ignored: a caller need not know how the value was encoded. The default is
// returned both for a missing key and for a load that yields no value.
std::string GameSaveManager::LoadKey(const std::string& key, const std::string& defaultValue, bool,
                                     bool useCachedPath) {
  // The plain key and the prefixed key name the same entry.
  if (!Store().Has(key)) return defaultValue;
  const std::string stored = useCachedPath ? saveFilePathPrefix_ + "/" + key : key;
  return Store().Load(stored).value_or(defaultValue);
}

void GameSaveManager::DeleteKey(const std::string& key) {
  Store().Delete(key);
}

// An unknown type gives -1, so a caller can tell it from a setting stored as 0.
int32_t GameSaveManager::GetPlayerSetting(const std::string& type) const {
  auto found = playerSetting.find(type);
  return found == playerSetting.end() ? -1 : found->second;
}

void GameSaveManager::InitPlayerByServerData(const std::string& json) {
  // These arguments make the parser return a discarded value for bad text instead of throwing,
  // which the next test relies on.
  const engine::Json tree = engine::Json::parse(json, nullptr, false);
  if (tree.is_discarded()) {
    engine::Log::Warning("the player profile is not JSON; the profile is left as it was");
    return;
  }
  const legacy::JsonNode node{tree};
  // A new object replaces the old profile, so code still holding the earlier shared pointer keeps
  // the earlier data.
  playerProfile = std::make_shared<legacy::PlayerProfile>(&node);
}

void GameSaveManager::SavePlayerId(const std::string& id) {
  // Without a profile the id is dropped, so InitPlayerByServerData has to succeed first.
  if (playerProfile) playerProfile->playerid = id;
}

// ---- Creation -------------------------------------------------------------------------------------------------------

std::map<std::string, std::vector<ResourceInfoAttribute>>& ResourcesController::Declarations() {
  // A static inside the function is built at first use, so a declaration made during start-up
  // finds the table ready whatever the order of initialization.
  static std::map<std::string, std::vector<ResourceInfoAttribute>> declarations;
  return declarations;
}

// Appends, so one class may declare several resources. The constant true lets the call initialize
// a static variable.
bool ResourcesController::Declare(const std::string& className, ResourceInfoAttribute info) {
  Declarations()[className].push_back(std::move(info));
  return true;
}

// Gives back a copy, so changes to the result do not reach the table; an undeclared class gives an
// empty list.
std::vector<ResourceInfoAttribute> ResourcesController::GetResourceInfos(const std::string& className) {
  auto found = Declarations().find(className);
  return found == Declarations().end() ? std::vector<ResourceInfoAttribute>{} : found->second;
}

void ResourcesController::RegisterResourceInfo(const std::string& className) {
  for (const ResourceInfoAttribute& info : GetResourceInfos(className)) {
    // try_emplace keeps an existing mapping, so registering the same class again changes nothing
    // and logs nothing.
    resourceMapping.try_emplace(info.resourceID, info.resouceAssetPath);
  }
}

void ResourcesController::AddResourceInfos(const std::string& className) {
  for (const ResourceInfoAttribute& info : GetResourceInfos(className)) {
    // The first mapping wins here too, but the false in `second` tells that the id was taken, and
    // that is logged.
    if (!resourceMapping.try_emplace(info.resourceID, info.resouceAssetPath).second) {
      engine::Log::Error("ResourceIdentifier: " + info.ToString() + " of " + className + " is mapped already");
    }
  }
}

void ResourcesController::NotExisted(ResourceIdentifier rID, const std::string& typeName) {
  engine::Log::Warning("ResourceIdentifier: " + rID.ToString() + " (" + typeName + ") is not existed");
}

namespace {
// Under a parent, or when alwaysParent is set, the object gets position zero and scale one.
// Otherwise just its z is changed, to 50000, and x, y and scale stay as the template made them.
engine::Node* Place(engine::Node* made, engine::Node* parentTo, bool alwaysParent) {
  if (parentTo || alwaysParent) {
    // The parent is set before position and scale, because those are local values and are to be
    // relative to the new parent.
    made->SetParent(parentTo, false);
    made->localPosition = engine::Vector3(0, 0, 0);
    made->localScale = engine::Vector3(1, 1, 1);
  } else {
    made->localPosition.z = kParkedDepth;
  }
  return made;
}
}  // namespace

// Returns null with a warning when no template has this path, so callers must test the result.
engine::Node* ResourcesController::Create(const std::string& path, engine::Node* parentTo) {
  auto made = engine::Template::Find(path);
  if (!made) {
    engine::Log::Warning(path + " is not found");
    return nullptr;
  }
  return Place(made->Instantiate(parentTo), parentTo, false);
}

engine::Node* ResourcesController::Create(const std::shared_ptr<const engine::Template>& go, engine::Node* parentTo) {
  if (!go) {
    engine::Log::Warning("the template is Null");
    return nullptr;
  }
  return Place(go->Instantiate(parentTo), parentTo, false);
}

engine::Node* ResourcesController::CreateTyped(const std::string& path, engine::Node* parentTo) {
  auto made = engine::Template::Find(path);
  if (!made) {
    engine::Log::Warning(path + " is not found");
    return nullptr;
  }
  // The typed form always places the object: under its parent, or at the scene root when it has none.
  engine::Node* node = Place(made->Instantiate(parentTo), parentTo, true);
  // The rotation is set as well, which the two Create forms leave as the template has it.
  node->localRotation = engine::Quaternion(1, 0, 0, 0);
  return node;
}

// The id is taken by value, since the coroutine may be suspended while the asset loads and a
// reference to the caller's string could dangle.
engine::Task<engine::Node*> ResourcesController::CreateView(std::string viewId, engine::Node* parent) {
  AssetManager* assets = AssetManager::Instance();
  auto made = assets ? co_await assets->GetViewAsset(viewId) : nullptr;
  if (!made) co_return nullptr;
  // Place is not used, so a view keeps the position and scale of its template.
  co_return made->Instantiate(parent);
}

// ---- Older icon atlases
// ----------------------------------------------------------------------------------------------

void GameAssetManager::Awake() {
  KeepSingle(this, engine::Ref<engine::Component>(instance.Get()));
  // As in GameSaveManager, KeepSingle does not end this method, so a duplicate has to leave here.
  if (instance && instance.Get() != this) return;
  instance = engine::Ref<GameAssetManager>(this);
}

void GameAssetManager::OnDestroy() {
  if (instance.Get() == this) instance = {};
}

std::optional<engine::Sprite> GameAssetManager::GetItemIconSpriteByName(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  // The atlas name also ends its path: an atlas "items" is looked for at "art/atlases/items". An
  // empty icon name has returned before any atlas is touched.
  return SpriteAtlas(itemIconAtlas, "art/atlases/" + itemIconAtlas).GetSprite(name);
}

const ForceColorData& GameAssetManager::forceColorData() const {
  return ForceColorData::Shared();
}

std::optional<engine::Sprite> GameAssetManager::GetGearImgSpriteByName(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  return SpriteAtlas(gearImageAtlas, "art/atlases/" + gearImageAtlas).GetSprite(name);
}

// ---- Pictures from web addresses
// -------------------------------------------------------------------------------------

void URLTextureLoader::LoadTexture(const std::string& url, std::function<void(Texture)> onComplete) {
  // The node sits in the persistent scene, so a scene change does not end the download. The number
  // is the current list size and may repeat: with #0 and #1 running, once #0 finishes the next is
  // #1 again.
  engine::Node* node =
      engine::World::Main().PersistentScene()->AddRoot("URLTextureLoader #" + std::to_string(instanceList.size()));
  auto* loader = node->AddComponent<URLTextureLoader>();
  loader->url = url;
  loader->onComplete = std::move(onComplete);
  // Listed before Begin, because a cache hit finishes the loader inside that call. Added
  // afterwards, the entry would point to a loader already on its way out.
  instanceList.emplace_back(loader);
  loader->Begin();
}

// On a hit onComplete runs inside this call, so for a cached address the caller is answered before
// LoadTexture returns.
void URLTextureLoader::Begin() {
  for (const auto& [address, texture] : cache) {
    if (address != url) continue;
    // Begin also runs after a timeout, when the flag is still set; clearing it stops Update from
    // counting on.
    startDownload = false;
    if (onComplete) onComplete(texture);
    Finish();
    return;
  }
  Request();
}

void URLTextureLoader::Finish() {
  // Empty references are swept out along with this loader's own entry.
  std::erase_if(instanceList, [this](const engine::Ref<URLTextureLoader>& l) { return !l || l.Get() == this; });
  node().Destroy();
}

void URLTextureLoader::Request() {
  startDownload = true;
  time = 0;
  // The lambda keeps the number of its own attempt, so an answer can be matched against the latest
  // one.
  const uint64_t attempt = ++attempt_;
  auto operation = engine::HttpClient::Shared().Get(url);
  operation->OnComplete(this, [this, attempt](const engine::HttpOperation& done) {
    if (attempt != attempt_) return;  // an earlier attempt that was started again
    startDownload = false;
    if (done.succeeded()) {
      // The response body is held as it came, without decoding, and the cache and the callback
      // share the one constant copy.
      auto texture = std::make_shared<const std::string>(done.body());
      // New entries go to the back and a hit does not move them, so a full cache drops the entry
      // added longest ago, even if it was used recently.
      if (static_cast<int>(cache.size()) >= cachaCount) cache.erase(cache.begin());
      bool present = false;
      // Another loader may have stored the same address while this one was downloading, so it is
      // looked for again before adding.
      for (const auto& entry : cache) present = present || entry.first == url;
      if (!present) cache.emplace_back(url, texture);
      if (onComplete) onComplete(texture);
    }
    // Success and failure both end the loader, but onComplete runs only on success.
    Finish();
  });
}

void URLTextureLoader::Update() {
  if (!startDownload) return;
  // Frame times add up only while a request is open, and Request sets the sum back to zero.
  time += engine::World::Main().DeltaTime();
  // A download that has not answered in time is started again, from the cache look-up.
  if (time > HTTP_TIMEOUT) {
    time = 0;
    // Raised here because Begin may now answer from the cache without reaching Request, and the
    // late reply must still be ignored. If it does reach Request, attempt 1 becomes 2 here and 3
    // there, and the answer to 1 no longer matches.
    ++attempt_;
    Begin();
  }
}

DEFINE_DESCRIPTION(GameSaveManager)
DEFINE_DESCRIPTION(ResourcesController)
DEFINE_DESCRIPTION(GameAssetManager)
DEFINE_DESCRIPTION(URLTextureLoader)
