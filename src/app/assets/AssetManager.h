// The one way the game reaches what is not built into it: the asset catalogue and its bundles, the mandatory
// download of the label "predownload", the hot-patch texts, the static-data archive of the run, and every
// asset a screen, battle or story shows. Typed getters build an asset's address from a path template and
// ids, serve it from a cache of its kind, and yield nothing (never throw) when it cannot be had; screens
// release what they loaded by key or by kind.
//
//   auto icon = co_await AssetManager::Instance()->GetCurrencyIcon("CUR00001");
//   if (icon) image->SetSprite(*icon);
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/constants/PlayfabConstants.h"
#include "platform/assets/Addressables.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace engine {
// Only declared here because this header holds these types through shared_ptr or names them in
// signatures. Code that looks inside an Atlas, LanguageSource or Template needs the header that
// defines it.
class Atlas;
class LanguageSource;
class Template;
}  // namespace engine

// A set of pictures picked by name: the pictures below one content folder.
class CharacterAudioData;

// Holds two strings and no pictures, so creating one loads nothing and a copy is cheap. Has,
// GetSprite, SpriteCount and ToAtlas are const and have no member to cache into; they work from
// the name and folder. GetSprite reports a missing picture as an empty optional, so test the
// result before use.
class SpriteAtlas {
 public:
  SpriteAtlas(std::string name, std::string folder) : name_(std::move(name)), folder_(std::move(folder)) {}
  const std::string& Name() const { return name_; }
  bool Has(std::string_view sprite) const;
  std::optional<engine::Sprite> GetSprite(std::string_view sprite) const;
  int SpriteCount() const;
  // Every picture of the set as one engine atlas (what the engine binds when it asks for an atlas it lacks);
  // null when none of them can be had.
  std::shared_ptr<const engine::Atlas> ToAtlas() const;

 private:
  std::string name_;
  std::string folder_;
};

// A typed getter fills a path template and hands key and path to LoadAddressableAsset, which keeps
// the handle in the dictionary of that kind. SpriteOf, TextOf or TemplateOf then turns the handle
// into the result. A release has to name the same dictionary and the same key, or the entry stays.
// The caches are plain maps and the class has no lock, so loads and releases must not run on
// several threads at once.
class AssetManager : public engine::Component {
 public:
  using PC = Ulmar::Korvex::PlayfabConstants;
  using TemplatePtr = std::shared_ptr<const engine::Template>;
  using AtlasPtr = std::shared_ptr<const SpriteAtlas>;
  using HandleDict = std::map<std::string, engine::AssetHandle>;

  // ---- Configuration of the run (five values overwritten from the gateway's reply) ---------------------------
  static inline std::string CDN_BASE = "http://127.0.0.1:7350/cdn";
  static inline std::string KORVEX_AB_URL = CDN_BASE + "/dev/AB/{0}/Android";
  static inline std::string KORVEX_AF_URL = CDN_BASE + "/dev/SD/{0}.zip";
  static inline std::string KORVEX_HOTPATCHLOC_URL = CDN_BASE + "/dev/Loc/HotPatchLoc.csv";
  static inline std::string KORVEX_DOC_FOLDER_NAME = "SD";
  // Kept as text, the same type DownloadStaticData takes for docVersion, so it goes into an
  // address exactly as written. The asset version below could not be a number at all: "0.0.3" has
  // two dots.
  static inline std::string KORVEX_DOC_VERSION = "10002";
  static inline std::string KORVEX_AB_VERSION = "0.0.3";
  static inline std::string Label_Predownnload = "predownload";
  static inline std::string DOWNLOAD_ERROR_MSG = "DownloadError";
  // The project prefix that ContentAddress takes off again. It must be defined before any
  // AssetManager is constructed, because the path templates below are instance members that join
  // it in when the object is built. Being const, it cannot drift from the templates already made.
  static inline const std::string ADDRESSABLE_PATH = "Assets/+Project+/AssetsForAddressable/";

  // ---- Sprite names and key formats -------------------------------------------------------------------------
  static constexpr const char* CharacterGeneral_AttributeBlue = "attribute-Blue";
  static constexpr const char* CharacterGeneral_AttributeCyan = "attribute-Cyan";
  static constexpr const char* CharacterGeneral_AttributeGreen = "attribute-Green";
  static constexpr const char* CharacterGeneral_AttributePurple = "attribute-Purple";
  static constexpr const char* CharacterGeneral_AttributeRed = "attribute-Red";
  static constexpr const char* CharacterGeneral_AttributeYellow = "attribute-Yellow";
  static constexpr const char* CharacterGeneral_dna = "dna";
  static constexpr const char* CharacterOrganization_Crows = "crowsLogo";
  static constexpr const char* CharacterOrganization_FireChurch = "fireChurchLogo";
  static constexpr const char* CharacterOrganization_Gate = "gateLogo";
  static constexpr const char* CharacterOrganization_Korvex = "korvxLogo";
  static constexpr const char* MiscIcon_Exp = "ExpIcon";
  static constexpr const char* MiscIcon_Exp_V2 = "I600006";
  // The three formats differ only in their suffix, so one character's portrait, its material and
  // its Q version get separate keys even in one dictionary. With 045 for {0} the first gives
  // "045_SpinePortrait" and the second "045_SpinePortraitMainMaterial".
  static constexpr const char* Key_CharSpinePortrait = "{0}_SpinePortrait";
  static constexpr const char* Key_CharSpinePortraitMainMaterial = "{0}_SpinePortraitMainMaterial";
  static constexpr const char* Key_CharSpineQVersion = "{0}_SpineQVersion";
  // Starts at "Skill/" without ADDRESSABLE_PATH, unlike the instance templates for the other
  // skills. Code that needs the full asset path has to add the prefix itself; adding it to one of
  // the templates below would double it.
  static inline const std::string GearSkill_Path = "Skill/GearSkill/{0}.prefab";

  // ---- Path templates ---------------------------------------------------------------------------------------
  std::string LanguagePackEventCatalogPath = ADDRESSABLE_PATH + "LanguagePack/I2EventCatalog.asset";
  std::string LanguagePackSpritePath = ADDRESSABLE_PATH + "LanguagePack/QvLocSpriteSource/{0}/{1}.png";
  std::string BattleBackgroundPath = ADDRESSABLE_PATH + "BattleBackground/{0}.prefab";
  std::string DialogCharacterSprite = ADDRESSABLE_PATH + "CharPortrait/CharPortrait_{0}.png";
  // {0} occurs twice, in the folder and in the file name, so the filling has to replace each
  // occurrence and not just the first. With 045 for {0} and 01 for {1}, the part after the prefix
  // becomes "Characters/Character_045/Sprites/01/CharFullBody_045.png". The list, piece, head icon
  // and HUD templates follow the same layout.
  std::string FullBodySpritePath = ADDRESSABLE_PATH + "Characters/Character_{0}/Sprites/{1}/CharFullBody_{0}.png";
  std::string CharListPath = ADDRESSABLE_PATH + "Characters/Character_{0}/Sprites/{1}/CharList_{0}.png";
  std::string CharPiecePath = ADDRESSABLE_PATH + "Characters/Character_{0}/Sprites/{1}/CharPiece_{0}.png";
  std::string CharHeadIconPath = ADDRESSABLE_PATH + "Characters/Character_{0}/Sprites/{1}/CharHeadIcon_{0}.png";
  std::string CharHUDPath = ADDRESSABLE_PATH + "Characters/Character_{0}/Sprites/{1}/CharHUD_{0}.png";
  // {0} occurs three times and there is no {1}: the path does not vary by skin, which is why
  // GetCharacterSDSpine takes a character id alone.
  std::string CharacterSkeletonDataPath =
      ADDRESSABLE_PATH + "Characters/Character_{0}/@SDSpine/char_{0}/char_{0}_SkeletonData.asset";
  std::string CharacterPortraitSpinePath = ADDRESSABLE_PATH +
                                           "Characters/Character_{0}/Sprites/{1}/char_{0}_@SpinePortrait/"
                                           "char_{0}_SpinePortrait_SkeletonData.asset";
  // Same folder as the skeleton data above; only the end of the file name differs. The two belong
  // to one character and skin, so load them with the same pair of ids.
  std::string CharacterPortraitSpineMaterialPath = ADDRESSABLE_PATH +
                                                   "Characters/Character_{0}/Sprites/{1}/char_{0}_@SpinePortrait/"
                                                   "char_{0}_SpinePortrait_Material.mat";
  std::string CharacterSkillPath = ADDRESSABLE_PATH + "Characters/Character_{0}/Skill/{1}.prefab";
  std::string CharacterCommonPotentialSkillPath = ADDRESSABLE_PATH + "Skill/CommonPotentialSkill/{0}.prefab";
  // The same pattern as CharacterSkillPath, so both kinds of skill sit in one folder per character
  // and only {1} tells them apart. If one folder moves, check both templates.
  std::string CharacterMindPassiveSkillPath = ADDRESSABLE_PATH + "Characters/Character_{0}/Skill/{1}.prefab";
  // {1} puts the skin into the path, while characterAudioDict is keyed by character alone. For a
  // character already cached, asking with another skin therefore finds the existing entry.
  std::string CharacterAudioPath = ADDRESSABLE_PATH + "Characters/Character_{0}/VoiceLine/{1}/char_{0}.asset";
  // A folder, not a template: it ends in a slash and has no placeholder or extension, so the file
  // name must be appended. mainQuestBackgroundIconFolder is of the same sort.
  std::string CharacterBGPath = ADDRESSABLE_PATH + "CharacterBG/";
  std::string uiViewPath = ADDRESSABLE_PATH + "UIView/{0}.prefab";
  std::string spriteAtlasPath = ADDRESSABLE_PATH + "SpriteAtlas/{0}.spriteatlas";
  std::string bannerPath = ADDRESSABLE_PATH + "LanguagePack/Banner/{0}/{1}.png";
  std::string uiBackgroundPath = ADDRESSABLE_PATH + "UIBackground/BG_{0}.png";
  std::string mainQuestBackgroundPath = ADDRESSABLE_PATH + "MainQuestBackground/MQBG_Chapter_{0}_Intro.png";
  std::string mainQuestBackgroundIconFolder = ADDRESSABLE_PATH + "MainQuestBackground/";
  std::string mazeItemBackgroundPath = ADDRESSABLE_PATH + "MazeItemBackground/MAZE_ITEM_BG_{0}_{1}.png";
  std::string mazeItemSidePath = ADDRESSABLE_PATH + "MazeItemBackground/MAZE_ITEM_Side_{0}_{1}.png";
  std::string i2LanguageSourcePath = ADDRESSABLE_PATH + "LanguagePack/I2SpriteSource/{0}.asset";
  // The extension is the second placeholder because sound files may differ in type;
  // GetBattleSkillSfxAsset takes it as its own argument. "Hit" and "wav" give "Sound/Hit.wav"
  // after the prefix, so pass the extension without a dot.
  std::string sfxPath = ADDRESSABLE_PATH + "Sound/{0}.{1}";
  // Folder and file have separate placeholders, {0} and {1}, although GetMainQuestChapterPrefabs
  // takes a single chapterNum. Both need a value, otherwise a literal brace stays in the path and
  // matches no asset.
  std::string mainQuestChapterPath = ADDRESSABLE_PATH + "MainQuestChapter/Chapter{0}/Chapter{1}.prefab";
  std::string gachaPoolAssetsPath = ADDRESSABLE_PATH + "GachaPool/{0}/GachaV3ContentAsset.asset";
  std::string dialogueBGPath = ADDRESSABLE_PATH + "DialogueBG/{0}.png";
  std::string dialogueScriptData = ADDRESSABLE_PATH + "DialogueScriptData/{0}.asset";
  std::string eventCatalogAssetPath = ADDRESSABLE_PATH + "EventCatalog/{0}/EventCatalogAsset.asset";
  std::string missionMiscConfigAssetPath = ADDRESSABLE_PATH + "MiscConfig/MissionMiscConfig.asset";
  std::string eventDungeonAssetPath = ADDRESSABLE_PATH + "EventDungeon/{0}/EventDungeonAsset.asset";
  std::string shopV3CustomItemAssetPath = ADDRESSABLE_PATH + "ShopV3CustomItem/{0}/ShopV3CustomItemAsset.asset";
  std::string shopOverrideItemIconAtlasPath = ADDRESSABLE_PATH + "ShopV3OverrideItemIcon/{0}.spriteatlas";
  std::string mythosSkillPath = ADDRESSABLE_PATH + "Skill/MythosSkill/{0}.prefab";
  std::string mythosIconPath = ADDRESSABLE_PATH + "Mythos/Icon_512/{0}.png";
  std::string mythosImagePortraitPath = ADDRESSABLE_PATH + "Mythos/ImagePortrait/{0}.png";
  std::string mythosImageLandscapePath = ADDRESSABLE_PATH + "Mythos/ImageLandscape/{0}.png";
  std::string mythosCutPath = ADDRESSABLE_PATH + "Mythos/cut/{0}.png";
  // Has no ADDRESSABLE_PATH because it is for the resources built into the game, whereas
  // spriteAtlasPath above names the downloadable atlas of the same layout.
  std::string spriteAtlasResourcesPath = "SpriteAtlas/{0}.spriteatlas";

  // ---- Atlas names ------------------------------------------------------------------------------------------
  std::string gearSpriteAtlasName = "GearSpriteAtlas";
  std::string itemSpriteAtlasName = "ItemSpriteAtlas";
  std::string mainQuestUISpriteAtlasName = "MainQuestUIAtlas";
  std::string characterGeneralAtlasName = "CharacterGeneralAtlas";
  std::string characterOrganizationAtlasName = "CharacterOrganizationAtlas";
  std::string organizationBgAtlasName = "OrganizationBgAtlas";
  std::string currencyAtlasName = "CurrencyAtlas";
  std::string miscIconAtlasName = "MiscIconAtlas";
  std::string shopV3GroupIconAtlasName = "ShopV3GroupIconAtlas";
  std::string statusIconAtlas = "StatusIconAtlas";

  // ---- Caches -----------------------------------------------------------------------------------------------
  HandleDict assetDict_V2, viewAssetDict, spriteAtlasDict, battleSkillVfxDict, battleSkillSfxDict, battleImageDict,
      storyImageDict, characterSDSpineDict, characterPortraitDict, characterPortraitSpineDict, characterOtherImageDict;
  // These hold the sprite itself and not a handle, and are filled through AddressablesDataHandle.
  // ReleaseAssets and ReleaseAllAssets accept only a HandleDict, so the release calls by key or
  // kind built on them do not reach these entries.
  std::map<std::string, engine::Sprite> bannerDict, uiBackgroundDict, mythosIconDict;
  std::map<std::string, std::shared_ptr<engine::LanguageSource>> i2LanguageSourceDict;
  std::map<std::string, std::shared_ptr<const CharacterAudioData>> characterAudioDict;
  // Entries are shared pointers, so a caller that still holds a chapter template keeps it alive
  // after its entry is gone from the map.
  std::map<std::string, TemplatePtr> mainQuestChapterDict;

  static AssetManager* Instance();
  // The content address of an asset path: the project prefix and the extension go, and the path's first
  // folder maps to the content folder that holds it ("UIView/X.prefab" -> "views/X").
  static std::string ContentAddress(std::string_view path);
  // "Char_45", "Char_045", "045" and "45" all give "045".
  static std::string CharacterNumber(std::string_view characterId);

  // ---- Patching ---------------------------------------------------------------------------------------------
  engine::Task<void> InitAddressables();
  // Both halves are plain bool, so swapping first and second compiles without a warning. Read them
  // in the order in which the definition returns them.
  engine::Task<std::pair<bool, bool>> CheckForCatalogUpdates();
  // The size is 64-bit because a signed 32-bit number ends at 2,147,483,647, about 2 GB if counted
  // in bytes. The label is taken by value, like the arguments of the other tasks: the work may
  // continue after the caller's string is gone, and a reference would then dangle.
  engine::Task<int64_t> GetDownloadSize(std::string label);
  // Reports through its callbacks and returns no result, so the caller learns the outcome only
  // from onFinish or onError. Whatever the callbacks capture must live until the routine ends; a
  // screen that closes earlier must not be left behind as a raw pointer.
  engine::Routine DownloadAssets(std::string label, std::function<void(float)> onProgress,
                                 std::function<void()> onFinish, std::function<void(std::string)> onError);
  engine::Task<void> DownloadHotPatchLoc();
  engine::Task<void> RemoveAssetbundle();
  // The address of a download with the two anti-cache queries.
  static std::string AntiCacheAddress(const std::string& address);

  // ---- Static data ------------------------------------------------------------------------------------------
  using StaticTexts = std::map<PC::TitleDataType, std::string>;
  // The result is keyed by type, so a type listed twice in titleDatas can still give only one
  // entry. Look texts up with find or at: operator[] would insert an empty string for an absent
  // type and hide that it is missing.
  engine::Task<StaticTexts> DownloadStaticData(std::vector<PC::TitleDataType> titleDatas, std::string docVersion);

  // ---- Typed getters ----------------------------------------------------------------------------------------
  engine::Task<AtlasPtr> GetSpriteAtlas(std::string spriteAtlasName);
  engine::Task<TemplatePtr> GetViewAsset(std::string viewId);
  // The same, without waiting: the view framework builds its views through this.
  TemplatePtr GetViewAssetNow(const std::string& viewId);
  // An empty optional means the asset could not be had, which is not the same as a string of
  // length zero. Test the optional before reading the text.
  engine::Task<std::optional<std::string>> GetCharacterSDSpine(std::string characterId);
  // Skin and character together identify a portrait. ReleaseCharacterPortraitAsset takes the same
  // pair, so a screen should keep both ids for as long as it shows the picture.
  engine::Task<std::optional<engine::Sprite>> GetCharacterPortraitAsset(std::string characterId, std::string skinId);
  engine::Task<std::optional<std::string>> GetCharacterPortraitSpine(std::string characterId, std::string skinId);
  engine::Task<std::optional<engine::Sprite>> GetCharacterListSprite(std::string characterId, std::string skinId);
  engine::Task<std::optional<engine::Sprite>> GetCharacterPieceSprite(std::string characterId, std::string skinId);
  engine::Task<std::optional<engine::Sprite>> GetCharacterHeadIconSprite(std::string characterId, std::string skinId);
  engine::Task<std::optional<engine::Sprite>> GetCharacterHUDSprite(std::string characterId, std::string skinId);
  // A character's voice clips, cached per character (the skin is not part of the key); none when it has none.
  engine::Task<std::shared_ptr<const CharacterAudioData>> GetCharacterAudio(std::string characterId,
                                                                            std::string skinId);
  // The template is shared and const: callers can create from it but not alter it, since other
  // users may hold the same object. The path passed here is also what the release call asks for,
  // so keep it.
  engine::Task<TemplatePtr> GetBattleSkillVfxAsset(std::string vfxPath);
  engine::Task<std::optional<std::string>> GetBattleSkillSfxAsset(std::string sfxName, std::string extension);
  engine::Task<TemplatePtr> GetBattleBackgroundAsset(std::string bgId);
  engine::Task<std::optional<engine::Sprite>> GetCharacterBGSprite(int32_t bgIndex);
  engine::Task<std::optional<engine::Sprite>> GetStoryCharacterPortraitAsset(std::string charFormatID);
  engine::Task<std::optional<std::string>> GetEventCatalogAsset(std::string eventCatalogId);
  engine::Task<std::optional<std::string>> GetGachaPoolAssets(std::string gachaPoolId);
  engine::Task<std::optional<std::string>> GetEventDungeonAsset(std::string eventDungeonId);
  engine::Task<std::optional<std::string>> GetCharacterPortraitSpineMainMaterial(std::string characterId,
                                                                                 std::string skinId);
  engine::Task<std::optional<engine::Sprite>> GetMainQuestBackgroundIcon(std::string bgName);
  engine::Task<std::shared_ptr<engine::LanguageSource>> GetEventCatalogLanguageSource();
  engine::Task<std::optional<std::string>> GetMissionMiscConfigAsset();
  engine::Task<std::optional<std::string>> GetShopV3CustomItemAsset(std::string customItemId);
  engine::Task<std::optional<engine::Sprite>> GetLocSprite(std::string languageCode, std::string spriteName);
  engine::Task<std::optional<engine::Sprite>> GetLocaSpriteFromCustomPath(std::string languageCode,
                                                                          std::string spriteName,
                                                                          std::string customPath);
  engine::Task<std::optional<engine::Sprite>> GetMythosImagePortrait(std::string mythosID);
  engine::Task<std::optional<engine::Sprite>> GetBanner(std::string bannerAsset, std::string locCode);
  engine::Task<std::optional<engine::Sprite>> GetUIBackground(std::string bgName);
  engine::Task<std::optional<engine::Sprite>> GetMainQuestBackground(std::string bgName);
  engine::Task<std::optional<engine::Sprite>> GetMazeItemBackground(std::string dungeonGroupId,
                                                                    std::string dungeonSubGroupId);
  engine::Task<std::optional<engine::Sprite>> GetMazeItemSide(std::string dungeonGroupId,
                                                              std::string dungeonSubGroupId);
  engine::Task<std::shared_ptr<engine::LanguageSource>> GetI2LanguageSource(std::string sourceName);
  engine::Task<TemplatePtr> GetMainQuestChapterPrefabs(std::string chapterNum);
  engine::Task<TemplatePtr> GetCharacterSkill(std::string characterId, std::string characterSkillType);
  engine::Task<TemplatePtr> GetCharacterCommonPotentialSkill(std::string commonPotentialSkillId);
  engine::Task<TemplatePtr> GetCharacterMindPassiveSkill(std::string characterId, std::string mindPassiveId);
  engine::Task<TemplatePtr> GetGearSkill(std::string gearSkillID);
  engine::Task<TemplatePtr> GetMythosSkill(std::string mythosID);
  engine::Task<std::optional<engine::Sprite>> GetMythosIcon(std::string mythosID);
  engine::Task<std::optional<engine::Sprite>> GetMythosImageLandscape(std::string mythosID);
  engine::Task<std::optional<engine::Sprite>> GetMythosCut(std::string mythosID);
  engine::Task<std::optional<engine::Sprite>> GetDialogueBg(std::string bgName);
  engine::Task<std::optional<std::string>> GetDialogueScriptData(std::string chapter);

  // Sprites picked from atlases.
  engine::Task<std::optional<engine::Sprite>> GetSpriteFromSpriteAtlas(std::string spriteAtlasName,
                                                                       std::string spriteName);
  engine::Task<std::optional<engine::Sprite>> GetCurrencyIcon(std::string currencyId);
  engine::Task<std::optional<engine::Sprite>> GetCharacterOrganizationIcon(PC::Organization organization);
  engine::Task<std::optional<engine::Sprite>> GetOrganizationBackground(PC::Organization organization);
  engine::Task<std::optional<engine::Sprite>> GetGearIcon(std::string gearId, PC::GearType gearType);
  engine::Task<std::optional<engine::Sprite>> GetExpIcon();
  engine::Task<std::optional<engine::Sprite>> GetMainQuestUIChapterBgIcon(std::string chapter);
  engine::Task<std::optional<engine::Sprite>> GetMainQuestUIChapterArtIcon(std::string chapter);
  engine::Task<std::optional<engine::Sprite>> GetCharacterGeneralIcon(std::string characterGeneralIconName);
  engine::Task<std::optional<engine::Sprite>> GetCharacterClassIcon(PC::Duty duty);
  engine::Task<std::optional<engine::Sprite>> GetCharacterClassWithTextIcon(PC::Duty duty);
  engine::Task<std::optional<engine::Sprite>> GetCharacterRaritySprite(PC::Rarity rarity, bool glow, bool bt);
  // The battle's status kinds: None 0, Buff 1, Debuff 2, Neutral 3, All 100.
  engine::Task<std::optional<engine::Sprite>> GetStatusIcon(std::string iconName, int32_t statusType);
  engine::Task<std::optional<engine::Sprite>> GetShopGroupIcon(std::string groupId, bool hightlight);
  engine::Task<std::optional<engine::Sprite>> GetShopItemOverrideIcon(std::string overrideId);
  engine::Task<std::optional<engine::Sprite>> GetItemIcon(std::string itemId);
  engine::Task<std::optional<engine::Sprite>> GetIconByItemType(std::string itemId, PC::ItemType itemType,
                                                                PC::GearType gearType);
  // The short form has no way to name a gear type, which GetGearIcon also asks for. When the item
  // may be gear and its type is known, call the form with three arguments.
  engine::Task<std::optional<engine::Sprite>> GetIconByItemType(std::string itemId, PC::ItemType itemType);
  // Built-in resources.
  AtlasPtr GetSpriteAtlasFromResources(const std::string& spriteAtlasName);
  // The game's reset zone as the built-in text resource "HKT" holds it; empty when there is none.
  static std::string GetHKTTimeZoneInfoSerializedString();
  // The engine asks for an atlas that is not loaded.
  engine::Task<void> RequestSpriteAtlas(std::string spriteAtlasName, std::function<void(AtlasPtr)> callback);
  // Names of sprites picked from an atlas, without loading one (the rarity table and the class icons).
  static std::string RaritySpriteName(PC::Rarity rarity, bool glow, bool bt);
  // Static like RaritySpriteName, so the name can be computed and checked without an AssetManager
  // instance or a loaded atlas.
  static std::string ClassIconName(PC::Duty duty);

  // ---- Release and diagnostics ------------------------------------------------------------------------------
  void ReleaseViewAsset(int32_t viewId);
  void ReleaseBattleSkillVfxAsset(const std::string& vfxPath) { ReleaseAssets(battleSkillVfxDict, vfxPath); }
  // The key is the sound's id alone. The extension given to GetBattleSkillSfxAsset plays no part
  // in the release.
  void ReleaseBattleSkillSfxAsset(const std::string& sfxId) { ReleaseAssets(battleSkillSfxDict, sfxId); }
  void ReleaseBattleBackgroundAsset(const std::string& bgId) { ReleaseAssets(battleImageDict, bgId); }
  void ReleaseStoryCharacterPortraitAsset(const std::string& id) { ReleaseAssets(storyImageDict, id); }
  // The key is the two ids joined as passed, with no separator: "Char_045" and "01" give
  // "Char_04501". Nothing is normalised here, so "Char_45" makes a different key although
  // CharacterNumber gives "045" for both. Use the spelling the asset was loaded with.
  void ReleaseCharacterPortraitAsset(const std::string& characterId, const std::string& skinId) {
    ReleaseAssets(characterPortraitDict, characterId + skinId);
  }
  void ReleaseCharacterPortraitSpineAsset(const std::string& characterId, const std::string& skinId) {
    ReleaseAssets(characterPortraitSpineDict, characterId + skinId);
  }
  void ReleaseCharacterSDSpineAsset(const std::string& characterId);
  void ReleaseCharacterBackgroundAsset(int32_t bgIndex);
  // Voice clips have a single cache entry per character, so skinId cannot limit the release to one
  // skin. Check that no other skin of the character still needs its clips from the cache.
  void ReleaseCharacterAudioAsset(const std::string& characterId, const std::string& skinId);
  // Gacha pools, event dungeons and ReleaseAddressablesAsset all work on assetDict_V2 with the
  // bare id as key. Ids of different kinds must therefore be distinct: the same text would name
  // the same entry whichever of the three is called.
  void ReleaseGetGachaPoolAssets(const std::string& gachaPoolId) { ReleaseAssets(assetDict_V2, gachaPoolId); }
  void ReleaseEventDungeonAssets(const std::string& eventDungeonId) { ReleaseAssets(assetDict_V2, eventDungeonId); }
  void ReleaseLocSprite(const std::string& languageCode, const std::string& spriteName);
  void ReleaseAddressablesAsset(const std::string& key) { ReleaseAssets(assetDict_V2, key); }
  // Takes the sprite first and the atlas second, the reverse of GetSpriteFromSpriteAtlas. Both are
  // strings, so exchanged arguments compile and simply name the wrong thing.
  void ReleaseSpriteFromAtlas(const std::string& spriteName, const std::string& atlasName);
  void ReleaseAllSpriteAtlasAssets() { ReleaseAllAssets(spriteAtlasDict); }
  // Each of these sweeps empties one dictionary and leaves the rest. Leaving a battle takes three
  // of them, for effects, sounds and images, and none of those touches atlases or portraits.
  void ReleaseAllBattleSkillVfxAssets() { ReleaseAllAssets(battleSkillVfxDict); }
  void ReleaseAllBattleSkillSfxAssets() { ReleaseAllAssets(battleSkillSfxDict); }
  void ReleaseAllBattleImageAssets() { ReleaseAllAssets(battleImageDict); }
  void ReleaseAllStoryImageAssets() { ReleaseAllAssets(storyImageDict); }
  void ReleaseAllCharacterPortraitAssets() { ReleaseAllAssets(characterPortraitDict); }
  void ReleaseAllCharacterPortraitSpineAssets() { ReleaseAllAssets(characterPortraitSpineDict); }
  void ReleaseAllCharacterOtherImageAssets() { ReleaseAllAssets(characterOtherImageDict); }
  void ReleaseAllCharacterSDSpineAssets() { ReleaseAllAssets(characterSDSpineDict); }
  // Prints the general cache only; the overload it calls is the private one that takes a
  // dictionary. The methods below do the same for the other kinds.
  void PrintAssetDict() { PrintAssetDict(assetDict_V2); }
  void PrintViewAssetDict() { PrintAssetDict(viewAssetDict); }
  void PrintCharacterPortraitDict() { PrintAssetDict(characterPortraitDict); }
  void PrintCharacterPortraitSpineDict() { PrintAssetDict(characterPortraitSpineDict); }
  void PrintCharacterSDSpineDict() { PrintAssetDict(characterSDSpineDict); }
  void PrintSpriteAtlasDict() { PrintAssetDict(spriteAtlasDict); }
  int32_t GetLoadedAddressablesCount();
  void PrintCurrentAddressablesCount();
  // The load-error filter: errors for addresses in no catalogue are dropped, the others logged.
  static void CustomExceptionHandler(const engine::AssetHandle& handle, const std::exception& error);

  DESCRIBE(AssetManager, engine::Component)

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AssetManagerTest;
  // A handle cache: the cached asset, else a load by address kept under the key.
  engine::AssetHandle LoadAddressableAsset(HandleDict& dict, std::string key, std::string path);
  // Shorthand for a load into the general cache. Key and path are moved on, so they must not be
  // read after the call if more is added to this body.
  engine::AssetHandle AddressablesDataHandle_V2(std::string key, std::string path) {
    return LoadAddressableAsset(assetDict_V2, std::move(key), std::move(path));
  }
  // A load that is not tracked: the handle goes at once, the asset is the caller's.
  engine::AssetHandle DownloadHandle(const std::string& path);
  // The key comes in by reference. Do not pass the key string stored inside the entry itself,
  // because it would be destroyed together with the entry. The joined temporaries used above are
  // fine, as they live until the call returns.
  void ReleaseAssets(HandleDict& dict, const std::string& key);
  void ReleaseAllAssets(HandleDict& dict);
  void PrintAssetDict(const HandleDict& dict);
  // SpriteOf, TextOf and TemplateOf are the last step of a getter: each reads the same kind of
  // handle as one type of asset. Their return types can express failure, an empty optional or a
  // null pointer, which lets getters yield nothing instead of throwing.
  std::optional<engine::Sprite> SpriteOf(const engine::AssetHandle& handle) const;
  std::optional<std::string> TextOf(const engine::AssetHandle& handle) const;
  TemplatePtr TemplateOf(const engine::AssetHandle& handle) const;
  // Despite the name it returns a sprite and not a handle, and it stores the sprite in a plain
  // map. Use AddressablesDataHandle_V2 or LoadAddressableAsset when the asset has to be released
  // by key.
  std::optional<engine::Sprite> AddressablesDataHandle(std::map<std::string, engine::Sprite>& dict,
                                                       const std::string& key, const std::string& path);
  // The order is path, dictionary, key, while LoadAddressableAsset takes dictionary, key, path.
  // Path and key are both strings, so a mistake in their order is not caught by the compiler.
  AtlasPtr AtlasAt(const std::string& path, HandleDict& dict, const std::string& key);
  std::optional<engine::Sprite> PickSprite(const AtlasPtr& atlas, const std::string& name) const;
  // Returns a filled path as text; it has nothing to do with engine::Template. It serves the
  // patterns that vary by character and skin, such as CharHeadIconPath, where the number appears
  // more than once.
  std::string CharacterTemplate(const std::string& pattern, const std::string& characterId,
                                const std::string& skinId) const;
};
