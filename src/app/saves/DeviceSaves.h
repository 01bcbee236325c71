// Device saves and the creation of objects from templates: the save-file store with the in-memory player
// settings (`GameSaveManager`), creation from built-in resources, view templates and resource ids
// (`ResourcesController`), the older holder of icon atlases (`GameAssetManager`), and a loader of pictures from
// web addresses with a small cache (`URLTextureLoader`).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "rules/presentation/SharedAssets.h"

namespace legacy {
class PlayerProfile;
}
class SpriteAtlas;
namespace engine {
class SaveStore;
}

// A numbered resource: compares and hashes by its id; its text is the id in decimal.
struct ResourceIdentifier {
  int32_t id = 0;
  constexpr ResourceIdentifier() = default;
  constexpr ResourceIdentifier(int32_t value) : id(value) {}
  constexpr operator int32_t() const { return id; }
  std::string ToString() const { return std::to_string(id); }
  friend constexpr bool operator<(ResourceIdentifier a, ResourceIdentifier b) { return a.id < b.id; }
  static constexpr int32_t PlatformUnit = 1001, PlatformGrid = 1002, DockUnit = 1003, EnemyUnit_Normal = 1004,
                           EnemyUnit_King = 1005, Bullet = 1006, EnemyUnit_Boss = 1007, BossBullet = 1008;
};

// Binds a resource id to the template of a class.
struct ResourceInfoAttribute {
  ResourceInfoAttribute(ResourceIdentifier id, std::string path) : resourceID(id), resouceAssetPath(std::move(path)) {}
  ResourceInfoAttribute(int32_t id, std::string path)
      : ResourceInfoAttribute(ResourceIdentifier(id), std::move(path)) {}

  ResourceIdentifier ResourceID() const { return resourceID; }
  const std::string& ResourceAssetPath() const { return resouceAssetPath; }
  // "1002: Views/Grid".
  std::string ToString() const { return resourceID.ToString() + ": " + resouceAssetPath; }

  ResourceIdentifier resourceID;
  std::string resouceAssetPath;
};

class GameSaveManager : public engine::Component {
 public:
  static inline engine::Ref<GameSaveManager> instance;
  std::shared_ptr<legacy::PlayerProfile> playerProfile;
  std::map<std::string, int32_t> playerSetting;
  // The key of the store's password among the settings.
  static constexpr const char* kPasswordSetting = "SaveFilePassword";

  const std::string& saveFilePathPrefix() const { return saveFilePathPrefix_; }
  bool SaveKey(const std::string& key, const std::string& value, bool encode, bool useCachedPath);
  std::string LoadKey(const std::string& key, const std::string& defaultValue, bool encode, bool useCachedPath);
  void DeleteKey(const std::string& key);
  void SetPlayerSetting(const std::string& type, int32_t value) { playerSetting[type] = value; }
  int32_t GetPlayerSetting(const std::string& type) const;
  void InitPlayerByServerData(const std::string& json);
  void SavePlayerId(const std::string& id);

  DESCRIBE(GameSaveManager, engine::Component)

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::SaveStore& Store();
  std::string saveFilePathPrefix_;
  std::shared_ptr<engine::SaveStore> store_;
};

class ResourcesController : public engine::Component {
 public:
  static inline std::map<ResourceIdentifier, std::string> resourceMapping;
  // The declarations of each class, registered by the classes themselves.
  static std::map<std::string, std::vector<ResourceInfoAttribute>>& Declarations();
  static bool Declare(const std::string& className, ResourceInfoAttribute info);

  // From a built-in resource path (a template address) or a template. Without a parent the object waits at
  // the scene root, far out of sight.
  static engine::Node* Create(const std::string& path, engine::Node* parentTo);
  static engine::Node* Create(const std::shared_ptr<const engine::Template>& go, engine::Node* parentTo);
  template <class T>
  static T* Create(const std::string& path, engine::Node* parentTo) {
    engine::Node* node = CreateTyped("View/" + path, parentTo);
    return node ? node->GetComponentInChildren<T>(true) : nullptr;
  }
  template <class T>
  static T* Create(ResourceIdentifier rID, engine::Node* parentTo, bool tryToGetResourceInfo,
                   const std::string& typeName) {
    if (auto found = resourceMapping.find(rID); found != resourceMapping.end())
      return Create<T>(found->second, parentTo);
    if (tryToGetResourceInfo) {
      RegisterResourceInfo(typeName);
      return Create<T>(rID, parentTo, false, typeName);
    }
    NotExisted(rID, typeName);
    return nullptr;
  }
  // By an id that another class declares: that class's declarations join the mapping first, when the id is not
  // mapped yet; then as `Create` with a retry.
  template <class T>
  static T* CreateResourceInfoWithType(ResourceIdentifier rID, const std::string& classType, engine::Node* parentTo,
                                       const std::string& typeName) {
    if (!resourceMapping.contains(rID)) AddResourceInfos(classType);
    return Create<T>(rID, parentTo, true, typeName);
  }
  static std::vector<ResourceInfoAttribute> GetResourceInfos(const std::string& className);
  static void RegisterResourceInfo(const std::string& className);
  // The view template named `viewId` from the asset loader; none when it has none.
  static engine::Task<engine::Node*> CreateView(std::string viewId, engine::Node* parent);

  DESCRIBE(ResourcesController, engine::Component)

 private:
  static engine::Node* CreateTyped(const std::string& path, engine::Node* parentTo);
  // Every declaration of the class; an id that is mapped already is an error and keeps its first path.
  static void AddResourceInfos(const std::string& className);
  static void NotExisted(ResourceIdentifier rID, const std::string& typeName);
};

class ForceColorData;

class GameAssetManager : public engine::Component {
 public:
  static inline engine::Ref<GameAssetManager> instance;
  std::string itemIconAtlas = "ItemSpriteAtlas";
  std::string gearImageAtlas = "GearSpriteAtlas";
  std::optional<engine::Sprite> GetItemIconSpriteByName(const std::string& name) const;
  // The force colours' pictures of the first-generation screens.
  const ForceColorData& forceColorData() const;
  // The rarity colours and the in-game icons of the first-generation screens (editor values).
  RarityColorData rarityColorData;
  InGameIconData inGameIconData;
  std::optional<engine::Sprite> GetGearImgSpriteByName(const std::string& name) const;
  DESCRIBE(GameAssetManager, engine::Component, itemIconAtlas, gearImageAtlas)

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class URLTextureLoader : public engine::Component {
 public:
  static constexpr double HTTP_TIMEOUT = 120.0;
  static constexpr int cachaCount = 10;
  using Texture = std::shared_ptr<const std::string>;                // the picture's bytes
  static inline std::vector<std::pair<std::string, Texture>> cache;  // oldest first
  static inline std::vector<engine::Ref<URLTextureLoader>> instanceList;

  bool startDownload = false;
  double time = 0;
  std::string url;
  std::function<void(Texture)> onComplete;

  // Starts a loader at once: a cached address is answered before this returns.
  static void LoadTexture(const std::string& url, std::function<void(Texture)> onComplete);
  DESCRIBE(URLTextureLoader, engine::Component)

 protected:
  void Update() override;

 private:
  // The cached picture, else a request for it.
  void Begin();
  void Request();
  void Finish();
  uint64_t attempt_ = 0;
};

// Where the data authoring tools (the packer, the sheet importers and the generators) find and put the
// project's data, relative to the source folder. Nothing in the running game depends on them: the game loads
// what the packer made (`GeneratedRoot`).
struct QvFilePath {
  // Roots.
  static constexpr const char* ResourcesRoot = "content/";
  static constexpr const char* AddressableRoot = "content/templates/";
  static constexpr const char* OfflineDataRoot = "content/tables/";
  static constexpr const char* GeneratedRoot = "build/dev/content/";
  static constexpr const char* ArtRoot = "content/art/";
  static constexpr const char* TextRoot = "content/text/";

  // The offline data files, one per kind.
  static constexpr const char* CharacterDataFile = "content/tables/CharacterStatic.yaml";
  static constexpr const char* StatsReferenceDataFile = "content/tables/StatsReferenceStatic.yaml";
  static constexpr const char* ItemDataFile = "content/tables/InventoryStatic.yaml";
  static constexpr const char* DungeonDataFolder = "content/tables/MainQuestDungeonStatic/";
  static constexpr const char* GachaDataFile = "content/tables/GachaStatic.yaml";
  static constexpr const char* GearDataFile = "content/tables/GearStatic.yaml";
  static constexpr const char* GearStatsDataFile = "content/tables/GearStatsStatic.yaml";
  static constexpr const char* GearSetSkillDataFile = "content/tables/GearSetSkillStatic.yaml";
  static constexpr const char* QuestDataFile = "content/tables/QuestStatic.yaml";
  static constexpr const char* QuestTaskDataFile = "content/tables/QuestTaskStatic.yaml";
  static constexpr const char* MythosDataFile = "content/tables/MythosStatic.yaml";
  static constexpr const char* MythosSkillDataFile = "content/tables/MythosSkillStatic.yaml";
  static constexpr const char* ClassPotentialDataFile = "content/tables/ClassPotentialStatic.yaml";
  static constexpr const char* StoryDialogFolder = "content/stories/";
  static constexpr const char* HKTTimeZoneFile = "content/config/HKT";

  // The data assets made from them, per kind.
  static constexpr const char* CharacterAssetFolder = "content/templates/characters/";
  static constexpr const char* CharacterRosterFile = "content/templates/characters/roster.yaml";
  static constexpr const char* ItemIconFolder = "content/art/icons/";
  static constexpr const char* GearArtFolder = "content/art/equipment/";
  static constexpr const char* GachaPoolFolder = "content/gacha/pools/";
  static constexpr const char* DialogueArtFolder = "content/art/dialogue/";
  static constexpr const char* PortraitPatternsFile = "content/art/figures/patterns.yaml";

  // Per character: {0} the character's number, {1} the skill's kind or the effect's name.
  static constexpr const char* CharacterSkillFormat = "content/templates/characters/char_{0}/char_{0}_{1}.yaml";
  static constexpr const char* BattleFigureFormat = "content/art/figures/roster.yaml#char_{0}";
  static constexpr const char* SkillEffectFormat = "content/templates/VFX/BattleVFX/char_{0}_{1}.yaml";

  // Shared templates.
  static constexpr const char* SkillTemplateFolder = "content/templates/skills/";
  static constexpr const char* TenacityTemplateFile = "content/templates/skills/TenacityV2.yaml";
  static constexpr const char* EffectTemplateFolder = "content/templates/VFX/";

  // The static data kept beside the project for the backend, per data version, and the skill scripts.
  static constexpr const char* DocVersion = "10002";
  static constexpr const char* StaticDataRoot = "content/server/";
  static constexpr const char* CharacterSkillScripts = "src/battle/characters/";

  // Paths made from the constants above.
  static std::string StaticDataFolder() { return std::string(StaticDataRoot) + DocVersion + "/"; }
  static std::string CharacterFolder(std::string_view number) {
    return std::string(CharacterAssetFolder) + "char_" + std::string(number) + "/";
  }
  static std::string CharacterScriptFolder(std::string_view number) {
    return std::string(CharacterSkillScripts) + "char_" + std::string(number) + "/";
  }
  static std::string GeneratedTablesFolder() { return std::string(GeneratedRoot) + "tables/"; }
  static std::string LanguageTextFolder(std::string_view language) {
    return std::string(TextRoot) + std::string(language) + "/";
  }
};
