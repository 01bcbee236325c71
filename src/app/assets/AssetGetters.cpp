/*
 * Turns the game's ids into content addresses and hands back the pictures, texts, templates and
 * atlases stored there. A getter fills a path pattern, ContentAddress maps the result to the
 * content's folders, a loading operation fetches it, and SpriteOf, TextOf or TemplateOf unpacks
 * the handle by type. Some dictionaries keep handles, whose load stays counted; others keep plain
 * values taken from handles that were released at once. An asset that cannot be loaded comes back
 * as an empty optional or a null pointer, whereas one of the wrong type makes the unpacking throw.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "core/helpers/ExString.h"
#include "core/static_data/CharacterAudioData.h"
#include "platform/assets/Assets.h"
#include "platform/base/Format.h"
#include "platform/localization/LanguageSource.h"
#include "platform/render/Atlas.h"
#include "platform/scene/Template.h"
#include "rules/character/CharacterUtils.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/DebugUtils.h"

namespace {
using PC = Ulmar::Korvex::PlayfabConstants;
using Sprite = std::optional<engine::Sprite>;

// Where each top folder of the asset paths lives in the content.
constexpr std::array<std::pair<const char*, const char*>, 27> kFolders{{
    {"UIView/", "views/"},
    {"Scene/", "app/scenes/"},
    {"SpriteAtlas/", "art/atlases/"},
    {"Characters/", "art/characters/"},
    {"CharacterBG/", "art/character-backgrounds/"},
    {"CharPortrait/", "art/portraits/"},
    {"BattleBackground/", "battle/backgrounds/"},
    {"Sound/", "sound/"},
    {"LanguagePack/QvLocSpriteSource/", "art/loc/"},
    {"LanguagePack/", "languagepacks/"},
    {"UIBackground/", "art/backgrounds/"},
    {"MainQuestBackground/", "screens/art/chapters/"},
    {"MazeItemBackground/", "art/maze/"},
    {"Mythos/", "art/mythos/"},
    {"Skill/", "skills/"},
    {"MainQuestChapter/", "missions/chapters/"},
    {"GachaPool/", "gacha/pools/"},
    {"DialogueBG/", "art/dialogue/"},
    {"DialogueScriptData/", "stories/"},
    {"EventCatalog/", "events/catalog/"},
    {"MiscConfig/", "config/"},
    {"EventDungeon/", "events/dungeons/"},
    {"ShopV3CustomItem/", "shop/custom/"},
    {"ShopV3OverrideItemIcon/", "art/shop-override/"},
    {"Battle/", "battle/"},
    {"Tutorial/", "tutorial/"},
    {"Story/", "stories/"},
}};

// Pads on the left to at least three characters: "7" becomes "007", "1234" stays as it is, and an
// empty text becomes "000".
std::string Pad3(std::string text) {
  while (text.size() < 3) text.insert(text.begin(), '0');
  return text;
}
}  // namespace

bool SpriteAtlas::Has(std::string_view sprite) const {
  return engine::Assets::Main().Find(folder_ + "/" + std::string(sprite)) != nullptr;
}

// Asks the catalogue first, so a name the atlas does not have gives nullopt without a load being
// tried. The second check covers an entry that exists but loads as an empty picture.
std::optional<engine::Sprite> SpriteAtlas::GetSprite(std::string_view sprite) const {
  if (!Has(sprite)) return std::nullopt;
  engine::Sprite picture = engine::Assets::Main().LoadSprite(folder_ + "/" + std::string(sprite));
  if (!picture) return std::nullopt;
  return picture;
}

// Counts by address without loading a picture, but walks the whole catalogue each time, so it is
// no call for every frame.
int SpriteAtlas::SpriteCount() const {
  int count = 0;
  // The closing slash keeps neighbours apart: without it the folder "art/atlases/Item" would also
  // count what lies in "art/atlases/ItemIcon".
  const std::string prefix = folder_ + "/";
  for (const auto& [address, entry] : engine::Assets::Main().GetCatalogue().entries) {
    count += address.rfind(prefix, 0) == 0 ? 1 : 0;
  }
  return count;
}

// Loads all pictures of the folder and builds one atlas from them, named by the part of their
// address after the folder. Pictures that load empty are skipped, and a folder without a usable
// picture gives null.
std::shared_ptr<const engine::Atlas> SpriteAtlas::ToAtlas() const {
  std::map<std::string, engine::Sprite> sprites;
  std::vector<std::shared_ptr<engine::Texture>> pages;
  const std::string prefix = folder_ + "/";
  for (const auto& [address, entry] : engine::Assets::Main().GetCatalogue().entries) {
    if (address.rfind(prefix, 0) != 0) continue;
    engine::Sprite picture = engine::Assets::Main().LoadSprite(address);
    if (!picture) continue;
    // Sprites cut from one page share a texture, so each page is listed once, compared by pointer.
    // This has to come before the next line, which moves the picture and its texture pointer away.
    if (std::find(pages.begin(), pages.end(), picture.texture) == pages.end()) pages.push_back(picture.texture);
    sprites.emplace(address.substr(prefix.size()), std::move(picture));
  }
  if (sprites.empty()) return nullptr;
  return engine::Atlas::FromPages(std::move(pages), std::move(sprites));
}

// Maps an asset path to its content address by dropping the root and the extension and replacing
// the top folder: "UIView/Lobby_View_V3.prefab" becomes "views/Lobby_View_V3". Paths with and
// without the root are both accepted.
std::string AssetManager::ContentAddress(std::string_view path) {
  std::string rest(path);
  if (rest.rfind(ADDRESSABLE_PATH, 0) == 0) rest.erase(0, ADDRESSABLE_PATH.size());
  const size_t slash = rest.rfind('/');
  const size_t dot = rest.rfind('.');
  // Only a dot after the last slash starts an extension, so a dot in a folder name survives. In
  // "x/1.5.png" just ".png" goes; a file name that has a dot must therefore come with its
  // extension, or its own tail is cut.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) rest.erase(dot);
  // A character's skill templates stand with its kit: Characters/Character_NNN/Skill/X is characters/char_NNN/X.
  static const std::string characters = "Characters/Character_";
  // This must come before the folder table, whose "Characters/" row would otherwise take these
  // paths too.
  if (rest.rfind(characters, 0) == 0) {
    const size_t number = rest.find('/', characters.size());
    // Matches just a file directly below Skill; 7 is the length of "/Skill/".
    // "Characters/Character_001/Skill/Foo" becomes "characters/char_001/Foo". An empty name or a
    // deeper folder falls through to the table and ends under "art/characters/".
    if (number != std::string::npos && rest.compare(number, 7, "/Skill/") == 0 && rest.size() > number + 7 &&
        rest.find('/', number + 7) == std::string::npos) {
      return "characters/char_" + rest.substr(characters.size(), number - characters.size()) + "/" +
             rest.substr(number + 7);
    }
  }
  // The first matching row wins, so a longer prefix has to stand above a shorter one that it
  // begins with: "LanguagePack/QvLocSpriteSource/" comes before "LanguagePack/", or its pictures
  // would be looked for among the language packs.
  for (const auto& [from, to] : kFolders) {
    if (rest.rfind(from, 0) == 0) return to + rest.substr(std::string_view(from).size());
  }
  // A path with no known top folder is taken as a content address already, less its root and
  // extension.
  return rest;
}

std::string AssetManager::CharacterNumber(std::string_view characterId) {
  return Pad3(ExString::GetCharNumID(std::string(characterId)));
}

// The pattern's {0} gets the three-digit character number and {1} the skin id as given.
std::string AssetManager::CharacterTemplate(const std::string& pattern, const std::string& characterId,
                                            const std::string& skinId) const {
  return engine::Format(pattern, CharacterNumber(characterId), skinId);
}

// ---- The four loading operations ----------------------------------------------------------------------------

engine::AssetHandle AssetManager::LoadAddressableAsset(HandleDict& dict, std::string key, std::string path) {
  // These two checks only write to the log; the lookup and the load below go on regardless.
  if (key.empty()) DebugUtils::Log("key is null", "AssetManager");
  if (path.empty()) DebugUtils::LogError("path is null");
  // A hit is decided by the key alone and the path is not compared, so within one dictionary a key
  // must stand for one path.
  if (auto found = dict.find(key); found != dict.end()) return found->second;
  engine::AssetHandle handle = engine::Addressables::Main().LoadAsset(ContentAddress(path));
  // The status is read straight after the call, so a load has to finish within it to count. A
  // failure is not remembered: the next request for the key tries again.
  if (handle.GetStatus() != engine::AssetHandle::Status::Succeeded) return {};
  // Checks again in case the key was filled while the asset was loading. The extra load is then
  // released and the stored handle returned, so each entry accounts for one counted load.
  if (!dict.contains(key)) {
    dict.emplace(key, handle);
  } else {
    engine::Addressables::Main().Release(handle);
    return dict.at(key);
  }
  return handle;
}

// Loads without a cache. An exception from loading is logged and turned into an empty handle,
// unlike in LoadAddressableAsset, which lets it pass. Callers here unpack the returned copy at
// once and keep the value, not the handle.
engine::AssetHandle AssetManager::DownloadHandle(const std::string& path) {
  try {
    engine::AssetHandle handle = engine::Addressables::Main().LoadAsset(ContentAddress(path));
    if (handle.GetStatus() != engine::AssetHandle::Status::Succeeded) return {};
    // Not tracked: the asset is handed out and the count dropped at once.
    engine::AssetHandle copy = handle;
    engine::Addressables::Main().Release(handle);
    return copy;
  } catch (const std::exception& error) {
    DebugUtils::Log(std::string("DownloadHandle Error : ") + error.what() + ", path : " + path, "AssetManager");
    return {};
  }
}

// Separates two failures: an empty handle or result means there is no picture and gives nullopt,
// while a result of another type means the path points at the wrong kind of asset and throws. A
// picture that is itself empty counts as none.
std::optional<engine::Sprite> AssetManager::SpriteOf(const engine::AssetHandle& handle) const {
  if (!handle.IsValid() || !handle.Result().has_value()) return std::nullopt;
  const engine::Sprite* sprite = handle.ResultAs<engine::Sprite>();
  if (!sprite) throw std::runtime_error("the asset at " + handle.DebugName() + " is not a picture");
  if (!*sprite) return std::nullopt;
  return *sprite;
}

// Follows the same rules as SpriteOf, except that an empty text is still returned as a text. The
// string is copied, so it does not depend on the handle afterwards.
std::optional<std::string> AssetManager::TextOf(const engine::AssetHandle& handle) const {
  if (!handle.IsValid() || !handle.Result().has_value()) return std::nullopt;
  const std::string* text = handle.ResultAs<std::string>();
  if (!text) throw std::runtime_error("the asset at " + handle.DebugName() + " is not data");
  return *text;
}

AssetManager::TemplatePtr AssetManager::TemplateOf(const engine::AssetHandle& handle) const {
  if (!handle.IsValid() || !handle.Result().has_value()) return nullptr;
  const TemplatePtr* made = handle.ResultAs<TemplatePtr>();
  if (!made) throw std::runtime_error("the asset at " + handle.DebugName() + " is not a template");
  return *made;
}

// Caches the picture itself under the key, so a hit needs no handle. A missing picture is not
// remembered and is looked for again on the next call.
std::optional<engine::Sprite> AssetManager::AddressablesDataHandle(std::map<std::string, engine::Sprite>& dict,
                                                                   const std::string& key, const std::string& path) {
  if (auto found = dict.find(key); found != dict.end()) return found->second;
  auto sprite = SpriteOf(DownloadHandle(path));
  if (sprite && !dict.contains(key)) dict.emplace(key, *sprite);
  return sprite;
}

AssetManager::AtlasPtr AssetManager::AtlasAt(const std::string& path, HandleDict& dict, const std::string& key) {
  engine::AssetHandle handle = LoadAddressableAsset(dict, key, path);
  if (!handle.IsValid()) return nullptr;
  // An atlas address loads as a list of strings. The list serves only to prove that the address is
  // a folder of sprites; the pictures are loaded when GetSprite asks for them.
  if (!handle.ResultAs<std::vector<std::string>>()) {
    throw std::runtime_error("the asset at " + handle.DebugName() + " is not an atlas");
  }
  // The name is what follows the last slash of the key, so both a plain atlas name and a whole
  // path can serve as key.
  std::string name = key;
  if (const size_t slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  // The handle's debug name is used as the folder for sprite lookups, so it has to be the content
  // address. Only the handle is cached; each call makes a new SpriteAtlas object.
  return std::make_shared<SpriteAtlas>(name, handle.DebugName());
}

// Accepts a null atlas, so callers can pass on the result of a failed atlas load without a check
// of their own.
std::optional<engine::Sprite> AssetManager::PickSprite(const AtlasPtr& atlas, const std::string& name) const {
  if (!atlas) return std::nullopt;
  return atlas->GetSprite(name);
}

// ---- Handle caches ------------------------------------------------------------------------------------------

engine::Task<AssetManager::AtlasPtr> AssetManager::GetSpriteAtlas(std::string spriteAtlasName) {
  co_return AtlasAt(engine::Format(spriteAtlasPath, spriteAtlasName), spriteAtlasDict, spriteAtlasName);
}

// The direct form for callers that are not coroutines; GetViewAsset wraps it, and both share one
// cache entry for a view id.
AssetManager::TemplatePtr AssetManager::GetViewAssetNow(const std::string& viewId) {
  return TemplateOf(LoadAddressableAsset(viewAssetDict, viewId, engine::Format(uiViewPath, viewId)));
}

engine::Task<AssetManager::TemplatePtr> AssetManager::GetViewAsset(std::string viewId) {
  co_return GetViewAssetNow(viewId);
}

// The key is made from the id as given, the path from its padded number. No skin takes part, so
// all skins of a character share this skeleton.
engine::Task<std::optional<std::string>> AssetManager::GetCharacterSDSpine(std::string characterId) {
  co_return TextOf(LoadAddressableAsset(characterSDSpineDict, engine::Format(Key_CharSpineQVersion, characterId),
                                        engine::Format(CharacterSkeletonDataPath, CharacterNumber(characterId))));
}

engine::Task<Sprite> AssetManager::GetCharacterPortraitAsset(std::string characterId, std::string skinId) {
  co_return SpriteOf(LoadAddressableAsset(characterPortraitDict, characterId + skinId,
                                          CharacterTemplate(FullBodySpritePath, characterId, skinId)));
}

engine::Task<std::optional<std::string>> AssetManager::GetCharacterPortraitSpine(std::string characterId,
                                                                                 std::string skinId) {
  // Uses the same key form as the portrait picture, hence a dictionary of its own: in a shared one
  // a hit could hand a picture's handle to TextOf, which would throw.
  co_return TextOf(LoadAddressableAsset(characterPortraitSpineDict, characterId + skinId,
                                        CharacterTemplate(CharacterPortraitSpinePath, characterId, skinId)));
}

// The list, piece, head icon and HUD pictures share one dictionary, and the suffix keeps them
// apart: character "char_001" with skin "0" is stored here as "char_001_0_List". A further kind of
// picture needs a suffix of its own.
engine::Task<Sprite> AssetManager::GetCharacterListSprite(std::string characterId, std::string skinId) {
  co_return SpriteOf(LoadAddressableAsset(characterOtherImageDict, characterId + "_" + skinId + "_List",
                                          CharacterTemplate(CharListPath, characterId, skinId)));
}

engine::Task<Sprite> AssetManager::GetCharacterPieceSprite(std::string characterId, std::string skinId) {
  co_return SpriteOf(LoadAddressableAsset(characterOtherImageDict, characterId + "_" + skinId + "_Piece",
                                          CharacterTemplate(CharPiecePath, characterId, skinId)));
}

engine::Task<Sprite> AssetManager::GetCharacterHeadIconSprite(std::string characterId, std::string skinId) {
  co_return SpriteOf(LoadAddressableAsset(characterOtherImageDict, characterId + "_" + skinId + "_HeadIcon",
                                          CharacterTemplate(CharHeadIconPath, characterId, skinId)));
}

engine::Task<Sprite> AssetManager::GetCharacterHUDSprite(std::string characterId, std::string skinId) {
  co_return SpriteOf(LoadAddressableAsset(characterOtherImageDict, characterId + "_" + skinId + "_HUD",
                                          CharacterTemplate(CharHUDPath, characterId, skinId)));
}

// The second argument is ignored and the key always ends in "0", so one set of voice lines serves
// whatever is passed there.
engine::Task<std::shared_ptr<const CharacterAudioData>> AssetManager::GetCharacterAudio(std::string characterId,
                                                                                        std::string) {
  const std::string key = CharacterAudioPath + characterId + "0";
  if (auto cached = characterAudioDict.find(key); cached != characterAudioDict.end()) co_return cached->second;
  std::string number = characterId;
  // Lower case first, so that the search below finds the prefix however it is written: "Char_7"
  // becomes "char_7", then "7", and after padding the folder is "sound/voice/char_007/". An id
  // without the prefix is used whole.
  for (char& c : number) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (size_t at = number.find("char_"); at != std::string::npos) number.erase(at, 5);
  // The voice lines are packed as clips of their own: sound/voice/char_NNN/<kind>, chit-chat as chitchat_0,
  // chitchat_1 ... numbered without a gap.
  const std::string folder = "sound/voice/char_" + Pad3(number) + "/";
  auto data = std::make_shared<CharacterAudioData>();
  bool any = false;
  // Loads one clip and notes whether anything was found at all. A single missing clip is no error
  // and leaves its field empty, so users of the data must expect that.
  const auto clip = [&](const std::string& name) {
    auto found = SoundManager::LoadClip(folder + name);
    any = any || found;
    return found;
  };
  data->joinKv = clip("join");
  data->lobbySecretary = clip("lobbySecretary");
  data->chitchatTitan = clip("chitchatTitan");
  data->joinTeam = clip("joinTeam");
  data->victory = clip("victory");
  data->retreat = clip("retreat");
  data->soulSkill = clip("soulSkill");
  // Stops at the first number that is missing: with chitchat_0, chitchat_1 and chitchat_3 packed,
  // only the first two are taken.
  for (int i = 0;; ++i) {
    auto line = clip("chitchat_" + std::to_string(i));
    if (!line) break;
    data->chitchat.push_back(std::move(line));
  }
  // With no clip at all the answer is null and nothing is cached, so a later call searches again.
  if (!any) co_return nullptr;
  characterAudioDict.emplace(key, data);
  co_return data;
}

engine::Task<AssetManager::TemplatePtr> AssetManager::GetBattleSkillVfxAsset(std::string vfxPath) {
  co_return TemplateOf(LoadAddressableAsset(battleSkillVfxDict, vfxPath, ADDRESSABLE_PATH + vfxPath));
}

engine::Task<std::optional<std::string>> AssetManager::GetBattleSkillSfxAsset(std::string sfxName,
                                                                              std::string extension) {
  // The extension is part of the path but not of the key: once a sound is cached, its name returns
  // it whatever extension is asked for.
  co_return TextOf(LoadAddressableAsset(battleSkillSfxDict, sfxName, engine::Format(sfxPath, sfxName, extension)));
}

engine::Task<AssetManager::TemplatePtr> AssetManager::GetBattleBackgroundAsset(std::string bgId) {
  co_return TemplateOf(LoadAddressableAsset(battleImageDict, bgId, engine::Format(BattleBackgroundPath, bgId)));
}

engine::Task<Sprite> AssetManager::GetCharacterBGSprite(int32_t bgIndex) {
  char file[32];
  // Pads the index to three digits, so 7 gives "CharBG_007.png". The longest 32-bit number, at 11
  // characters, still fits the buffer with the rest of the name.
  std::snprintf(file, sizeof file, "CharBG_%03d.png", bgIndex);
  co_return SpriteOf(
      LoadAddressableAsset(assetDict_V2, engine::Format(Key_CharSpinePortrait, file), CharacterBGPath + file));
}

engine::Task<Sprite> AssetManager::GetStoryCharacterPortraitAsset(std::string charFormatID) {
  // The id goes into the path as it is, without the padding that CharacterNumber does, so the
  // caller has to pass it in the form the file names use.
  co_return SpriteOf(
      LoadAddressableAsset(storyImageDict, charFormatID, engine::Format(DialogCharacterSprite, charFormatID)));
}

// The event catalog, gacha pool, event dungeon and shop custom-item assets share the general cache under their
// bare ids, so the content gives the four kinds ids that never coincide.
engine::Task<std::optional<std::string>> AssetManager::GetEventCatalogAsset(std::string eventCatalogId) {
  co_return TextOf(AddressablesDataHandle_V2(eventCatalogId, engine::Format(eventCatalogAssetPath, eventCatalogId)));
}

engine::Task<std::optional<std::string>> AssetManager::GetGachaPoolAssets(std::string gachaPoolId) {
  co_return TextOf(AddressablesDataHandle_V2(gachaPoolId, engine::Format(gachaPoolAssetsPath, gachaPoolId)));
}

engine::Task<std::optional<std::string>> AssetManager::GetEventDungeonAsset(std::string eventDungeonId) {
  co_return TextOf(AddressablesDataHandle_V2(eventDungeonId, engine::Format(eventDungeonAssetPath, eventDungeonId)));
}

engine::Task<std::optional<std::string>> AssetManager::GetCharacterPortraitSpineMainMaterial(std::string characterId,
                                                                                             std::string skinId) {
  co_return TextOf(
      AddressablesDataHandle_V2(engine::Format(Key_CharSpinePortraitMainMaterial, characterId),
                                CharacterTemplate(CharacterPortraitSpineMaterialPath, characterId, skinId)));
}

// The file name doubles as the cache key: "3" gives "MQBG_Chapter_3_Intro_Icon.png".
engine::Task<Sprite> AssetManager::GetMainQuestBackgroundIcon(std::string bgName) {
  const std::string file = engine::Format("MQBG_Chapter_{0}_Intro_Icon.png", bgName);
  const std::string address = mainQuestBackgroundIconFolder + file;
  DebugUtils::Log("----- GetMainQuestBackgroundIcon, " + file + ", " + address);
  co_return SpriteOf(AddressablesDataHandle_V2(file, address));
}

engine::Task<std::shared_ptr<engine::LanguageSource>> AssetManager::GetEventCatalogLanguageSource() {
  auto text = TextOf(AddressablesDataHandle_V2("EventCatalogLanguageSource", LanguagePackEventCatalogPath));
  if (!text) co_return nullptr;
  // The parsed source is not kept, so each call builds one of its own and a caller can change it
  // without touching another's. Text that ImportCsv rejects raises an exception, which is left to
  // the caller.
  auto source = std::make_shared<engine::LanguageSource>("event catalog");
  source->ImportCsv(*text);
  co_return source;
}

engine::Task<std::optional<std::string>> AssetManager::GetMissionMiscConfigAsset() {
  co_return TextOf(AddressablesDataHandle_V2("missionMiscConfig", missionMiscConfigAssetPath));
}

engine::Task<std::optional<std::string>> AssetManager::GetShopV3CustomItemAsset(std::string customItemId) {
  co_return TextOf(AddressablesDataHandle_V2(customItemId, engine::Format(shopV3CustomItemAssetPath, customItemId)));
}

engine::Task<Sprite> AssetManager::GetLocSprite(std::string languageCode, std::string spriteName) {
  // The whole address is the key. It holds both language and name, so a change of language cannot
  // bring back the previous language's picture.
  const std::string address = engine::Format(LanguagePackSpritePath, languageCode, spriteName);
  co_return SpriteOf(AddressablesDataHandle_V2(address, address));
}

engine::Task<Sprite> AssetManager::GetLocaSpriteFromCustomPath(std::string languageCode, std::string spriteName,
                                                               std::string customPath) {
  // The slash is added here, so customPath must come without one at its end. Language "en" and
  // sprite "Title" append "/en/Title.png".
  const std::string address = customPath + engine::Format("/{0}/{1}.png", languageCode, spriteName);
  co_return SpriteOf(AddressablesDataHandle_V2(address, address));
}

// ---- Value caches -------------------------------------------------------------------------------------------

engine::Task<Sprite> AssetManager::GetMythosImagePortrait(std::string mythosID) {
  const std::string address = engine::Format(mythosImagePortraitPath, mythosID);
  // Despite its name, the dictionary holds the portraits; GetMythosIcon loads its pictures without
  // a cache.
  auto sprite = AddressablesDataHandle(mythosIconDict, mythosID, address);
  if (!sprite) DebugUtils::Log("Mythos image not found : " + address, "AssetManager");
  co_return sprite;
}

engine::Task<Sprite> AssetManager::GetBanner(std::string bannerAsset, std::string locCode) {
  // The language is part of the key: after a change of language the banner of the new one is shown.
  co_return AddressablesDataHandle(bannerDict, locCode + "/" + bannerAsset,
                                   engine::Format(bannerPath, locCode, bannerAsset));
}

// The dictionary is shared with the main quest backgrounds and the maze pictures. The main quest
// getter also uses the bare name as key, so a name must not stand for a picture of both kinds.
engine::Task<Sprite> AssetManager::GetUIBackground(std::string bgName) {
  co_return AddressablesDataHandle(uiBackgroundDict, bgName, engine::Format(uiBackgroundPath, bgName));
}

engine::Task<Sprite> AssetManager::GetMainQuestBackground(std::string bgName) {
  co_return AddressablesDataHandle(uiBackgroundDict, bgName, engine::Format(mainQuestBackgroundPath, bgName));
}

engine::Task<Sprite> AssetManager::GetMazeItemBackground(std::string dungeonGroupId, std::string dungeonSubGroupId) {
  // "_BG_" here and "_Side_" in GetMazeItemSide keep the two pictures of one maze item apart:
  // group "A" with subgroup "2" gives "A_BG_2" and "A_Side_2".
  co_return AddressablesDataHandle(uiBackgroundDict, dungeonGroupId + "_BG_" + dungeonSubGroupId,
                                   engine::Format(mazeItemBackgroundPath, dungeonGroupId, dungeonSubGroupId));
}

engine::Task<Sprite> AssetManager::GetMazeItemSide(std::string dungeonGroupId, std::string dungeonSubGroupId) {
  co_return AddressablesDataHandle(uiBackgroundDict, dungeonGroupId + "_Side_" + dungeonSubGroupId,
                                   engine::Format(mazeItemSidePath, dungeonGroupId, dungeonSubGroupId));
}

engine::Task<std::shared_ptr<engine::LanguageSource>> AssetManager::GetI2LanguageSource(std::string sourceName) {
  // The parsed source is cached, so all callers with the same name share one object, and a change
  // made through one is seen by the others.
  if (auto found = i2LanguageSourceDict.find(sourceName); found != i2LanguageSourceDict.end()) co_return found->second;
  auto text = TextOf(DownloadHandle(engine::Format(i2LanguageSourcePath, sourceName)));
  if (!text) co_return nullptr;
  auto source = std::make_shared<engine::LanguageSource>(sourceName);
  source->ImportCsv(*text);
  // Stored only after the import went through, so a table that fails to parse does not leave a
  // half-filled source in the cache.
  i2LanguageSourceDict.emplace(sourceName, source);
  co_return source;
}

engine::Task<AssetManager::TemplatePtr> AssetManager::GetMainQuestChapterPrefabs(std::string chapterNum) {
  if (auto found = mainQuestChapterDict.find(chapterNum); found != mainQuestChapterDict.end()) co_return found->second;
  // The chapter number fills both places of the pattern. Only a template that was found is stored,
  // so a missing chapter is tried again next time.
  auto made = TemplateOf(DownloadHandle(engine::Format(mainQuestChapterPath, chapterNum, chapterNum)));
  if (made) mainQuestChapterDict.emplace(chapterNum, made);
  co_return made;
}

// ---- Uncached loads -----------------------------------------------------------------------------------------

engine::Task<AssetManager::TemplatePtr> AssetManager::GetCharacterSkill(std::string characterId,
                                                                        std::string characterSkillType) {
  // The id has to be the bare number, as the prefix is added here: "001" with type "Foo" gives the
  // file name "char_001_Foo".
  const std::string path =
      engine::Format(CharacterSkillPath, characterId, "char_" + characterId + "_" + characterSkillType);
  // DownloadHandle already absorbs loading errors; what is caught here is TemplateOf throwing for
  // an asset that is no template. A wrong skill asset thus gives null instead of an exception.
  try {
    co_return TemplateOf(DownloadHandle(path));
  } catch (const std::exception& error) {
    DebugUtils::Log(std::string("GetCharacterSkill Error : ") + error.what() + ", characterId : " + characterId,
                    "AssetManager");
    co_return nullptr;
  }
}

engine::Task<AssetManager::TemplatePtr> AssetManager::GetCharacterCommonPotentialSkill(
    std::string commonPotentialSkillId) {
  co_return TemplateOf(DownloadHandle(engine::Format(CharacterCommonPotentialSkillPath, commonPotentialSkillId)));
}

engine::Task<AssetManager::TemplatePtr> AssetManager::GetCharacterMindPassiveSkill(std::string characterId,
                                                                                   std::string mindPassiveId) {
  co_return TemplateOf(DownloadHandle(engine::Format(CharacterMindPassiveSkillPath, characterId, mindPassiveId)));
}

engine::Task<AssetManager::TemplatePtr> AssetManager::GetGearSkill(std::string gearSkillID) {
  // This pattern is formatted without the root, so the root is put in front.
  co_return TemplateOf(DownloadHandle(ADDRESSABLE_PATH + engine::Format(GearSkill_Path, gearSkillID)));
}

engine::Task<AssetManager::TemplatePtr> AssetManager::GetMythosSkill(std::string mythosID) {
  co_return TemplateOf(DownloadHandle(engine::Format(mythosSkillPath, mythosID)));
}

engine::Task<Sprite> AssetManager::GetMythosIcon(std::string mythosID) {
  const std::string address = engine::Format(mythosIconPath, mythosID);
  // Loaded anew on each call, as nothing here keeps the picture; a caller that shows it often
  // should hold on to it.
  auto sprite = SpriteOf(DownloadHandle(address));
  if (!sprite) DebugUtils::Log("Mythos icon not found : " + address, "AssetManager");
  co_return sprite;
}

engine::Task<Sprite> AssetManager::GetMythosImageLandscape(std::string mythosID) {
  const std::string address = engine::Format(mythosImageLandscapePath, mythosID);
  auto sprite = SpriteOf(DownloadHandle(address));
  if (!sprite) DebugUtils::Log("Mythos landscape image not found : " + address, "AssetManager");
  co_return sprite;
}

engine::Task<Sprite> AssetManager::GetMythosCut(std::string mythosID) {
  co_return SpriteOf(DownloadHandle(engine::Format(mythosCutPath, mythosID)));
}

engine::Task<Sprite> AssetManager::GetDialogueBg(std::string bgName) {
  co_return SpriteOf(DownloadHandle(engine::Format(dialogueBGPath, bgName)));
}

engine::Task<std::optional<std::string>> AssetManager::GetDialogueScriptData(std::string chapter) {
  co_return TextOf(DownloadHandle(engine::Format(dialogueScriptData, chapter)));
}

// ---- Sprites from atlases -----------------------------------------------------------------------------------

engine::Task<Sprite> AssetManager::GetSpriteFromSpriteAtlas(std::string spriteAtlasName, std::string spriteName) {
  // The atlas handle is cached under its name, so only the first sprite of an atlas pays for
  // loading it. A missing atlas and a missing sprite look the same to the caller: both give
  // nullopt.
  auto atlas = co_await GetSpriteAtlas(spriteAtlasName);
  co_return PickSprite(atlas, spriteName);
}

engine::Task<Sprite> AssetManager::GetCurrencyIcon(std::string currencyId) {
  auto atlas = co_await GetSpriteAtlas(currencyAtlasName);
  if (!atlas) co_return std::nullopt;
  if (auto sprite = atlas->GetSprite(currencyId)) co_return sprite;
  // A currency without an icon of its own shows the paid crystal's. The result is empty only when
  // the atlas or that picture is missing as well.
  co_return atlas->GetSprite(PC::CurrencyId_PaidCrystal);
}

engine::Task<Sprite> AssetManager::GetCharacterOrganizationIcon(PC::Organization organization) {
  // Any organization not tested below gets the Korvex icon, including values added later.
  const char* name = CharacterOrganization_Korvex;
  if (organization == PC::Organization::Crows) name = CharacterOrganization_Crows;
  if (organization == PC::Organization::FireChurch) name = CharacterOrganization_FireChurch;
  if (organization == PC::Organization::Gate) name = CharacterOrganization_Gate;
  co_return co_await GetSpriteFromSpriteAtlas(characterOrganizationAtlasName, name);
}

engine::Task<Sprite> AssetManager::GetOrganizationBackground(PC::Organization organization) {
  // The sprite's name is the enumerator's own name, so renaming an enumerator means renaming its
  // picture. The null pointer is there only for its type, which picks the enum's description.
  const std::string name(
      DescribeEnum(static_cast<PC::Organization*>(nullptr)).NameOf(static_cast<int64_t>(organization)));
  co_return co_await GetSpriteFromSpriteAtlas(organizationBgAtlasName, name);
}

engine::Task<Sprite> AssetManager::GetGearIcon(std::string gearId, PC::GearType gearType) {
  // The sprite name joins the id and the type's number: gear "g01" with a type of value 2 is
  // "g01_2". Renumbering GearType would therefore point the icons at other pictures.
  co_return co_await GetSpriteFromSpriteAtlas(gearSpriteAtlasName,
                                              engine::Format("{0}_{1}", gearId, static_cast<int32_t>(gearType)));
}

engine::Task<Sprite> AssetManager::GetExpIcon() {
  co_return co_await GetSpriteFromSpriteAtlas(miscIconAtlasName, MiscIcon_Exp_V2);
}

engine::Task<Sprite> AssetManager::GetMainQuestUIChapterBgIcon(std::string chapter) {
  co_return co_await GetSpriteFromSpriteAtlas(mainQuestUISpriteAtlasName,
                                              "UIMainQuest_Chapter_" + chapter + "_Title_Bg");
}

engine::Task<Sprite> AssetManager::GetMainQuestUIChapterArtIcon(std::string chapter) {
  co_return co_await GetSpriteFromSpriteAtlas(mainQuestUISpriteAtlasName,
                                              "UIMainQuest_Chapter_" + chapter + "_Title_Art");
}

engine::Task<Sprite> AssetManager::GetCharacterGeneralIcon(std::string characterGeneralIconName) {
  co_return co_await GetSpriteFromSpriteAtlas(characterGeneralAtlasName, characterGeneralIconName);
}

// The sprite names do not follow the enumerators throughout: Healer gives "classHeal" and Caster
// "classMage". Any other duty is shown as attacker. GetCharacterClassWithTextIcon appends "Text",
// so each name needs a second sprite, such as "classTankText".
std::string AssetManager::ClassIconName(PC::Duty duty) {
  switch (duty) {
    case PC::Duty::Tank:
      return "classTank";
    case PC::Duty::Healer:
      return "classHeal";
    case PC::Duty::Ranger:
      return "classRanger";
    case PC::Duty::Caster:
      return "classMage";
    default:
      return "classAttacker";
  }
}

engine::Task<Sprite> AssetManager::GetCharacterClassIcon(PC::Duty duty) {
  co_return co_await GetSpriteFromSpriteAtlas(characterGeneralAtlasName, ClassIconName(duty));
}

engine::Task<Sprite> AssetManager::GetCharacterClassWithTextIcon(PC::Duty duty) {
  co_return co_await GetSpriteFromSpriteAtlas(characterGeneralAtlasName, ClassIconName(duty) + "Text");
}

// Builds the name in up to three parts: UR with bt and glow gives "ur-bt-glow". The bt flag has no
// effect on other rarities, C and N share the picture of R, and a value outside the cases gives a
// plain "r" even when glow is asked for.
std::string AssetManager::RaritySpriteName(PC::Rarity rarity, bool glow, bool bt) {
  std::string name;
  switch (rarity) {
    case PC::Rarity::C:
    case PC::Rarity::N:
    case PC::Rarity::R:
      name = "r";
      break;
    case PC::Rarity::SR:
      name = "sr";
      break;
    case PC::Rarity::SSR:
      name = "ssr";
      break;
    case PC::Rarity::UR:
    case PC::Rarity::UR5Star:
      name = bt ? "ur-bt" : "ur";
      break;
    case PC::Rarity::EX:
      name = "ex";
      break;
    default:
      return "r";
  }
  return glow ? name + "-glow" : name;
}

engine::Task<Sprite> AssetManager::GetCharacterRaritySprite(PC::Rarity rarity, bool glow, bool bt) {
  co_return co_await GetSpriteFromSpriteAtlas(characterGeneralAtlasName, RaritySpriteName(rarity, glow, bt));
}

engine::Task<Sprite> AssetManager::GetStatusIcon(std::string iconName, int32_t statusType) {
  auto atlas = co_await GetSpriteAtlas(statusIconAtlas);
  // The status's own icon goes first; statusType matters only when the atlas has none. A null
  // atlas needs no check, because PickSprite then gives nullopt both here and in the fallbacks.
  if (auto sprite = PickSprite(atlas, "UI_Battle_statusIcon_" + iconName)) {
    DebugUtils::Log("GetStatusIcon : " + iconName, "AssetManager");
    co_return sprite;
  }
  switch (statusType) {
    case 1:
      co_return PickSprite(atlas, "UI_Battle_statusIcon_Buff");
    case 2:
      co_return PickSprite(atlas, "UI_Battle_statusIcon_Debuff");
    case 3:
      co_return PickSprite(atlas, "UI_Battle_statusIcon_Neutral");
    default:
      DebugUtils::Log("GetStatusIcon : " + iconName, "AssetManager");
      co_return std::nullopt;
  }
}

engine::Task<Sprite> AssetManager::GetShopGroupIcon(std::string groupId, bool hightlight) {
  const std::string address = engine::Format(spriteAtlasPath, shopV3GroupIconAtlasName);
  // Here the atlas is cached in the general dictionary under its full address, which keeps it
  // apart from entries stored there under bare ids.
  auto atlas = AtlasAt(address, assetDict_V2, address);
  if (!atlas) co_return std::nullopt;
  if (auto sprite = atlas->GetSprite(groupId + "_" + (hightlight ? "Highlight" : "Normal"))) co_return sprite;
  // A group without a picture of its own falls back to the Normal1 pair, keeping the highlighted
  // or normal state that was asked for.
  co_return atlas->GetSprite(hightlight ? "Normal1_Highlight" : "Normal1_Normal");
}

engine::Task<Sprite> AssetManager::GetShopItemOverrideIcon(std::string overrideId) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Splits at every slash, keeping empty parts: "s1/i2" gives "s1" and "i2", "s1" gives one part
  // and "a/b/c" three. Only two parts are accepted below, the first naming the atlas and the
  // second the sprite in it.
  while (true) {
    const size_t slash = overrideId.find('/', start);
    parts.push_back(overrideId.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (parts.size() != 2) {
    DebugUtils::Log(
        "GetShopItemOverrideIcon : Invalid path : " + overrideId + ", Correct Path: [storeId]/[store_itemId]",
        "AssetManager");
    co_return std::nullopt;
  }
  const std::string address = engine::Format(shopOverrideItemIconAtlasPath, parts[0]);
  auto atlas = AtlasAt(address, assetDict_V2, address);
  if (!atlas) {
    DebugUtils::Log("GetShopItemOverrideIcon : SpriteAtlas not found : " + address, "AssetManager");
    co_return std::nullopt;
  }
  co_return atlas->GetSprite(parts[1]);
}

// The id alone decides where the icon comes from: a character piece uses that character's piece
// picture with skin "0", a currency its currency icon, and whatever is left is looked up by its id
// in the item atlas.
engine::Task<Sprite> AssetManager::GetItemIcon(std::string itemId) {
  if (CharacterUtils::IsCharacterPieceId(itemId)) {
    co_return co_await GetCharacterPieceSprite(CharacterUtils::ConvertCharacterPieceIdToCharacterId(itemId), "0");
  }
  if (CurrencyUtils::IsCurrencyId(itemId)) co_return co_await GetCurrencyIcon(itemId);
  co_return co_await GetSpriteFromSpriteAtlas(itemSpriteAtlasName, itemId);
}

// The gear type is used for gear only. Exp ignores the item id and asks for a fixed name,
// characters are shown with skin "0", and a type without a case gives nullopt.
engine::Task<Sprite> AssetManager::GetIconByItemType(std::string itemId, PC::ItemType itemType, PC::GearType gearType) {
  switch (itemType) {
    case PC::ItemType::Item:
      co_return co_await GetItemIcon(itemId);
    case PC::ItemType::Currency:
      co_return co_await GetCurrencyIcon(itemId);
    case PC::ItemType::Exp:
      co_return co_await GetItemIcon(MiscIcon_Exp_V2);
    case PC::ItemType::Gear:
      co_return co_await GetGearIcon(itemId, gearType);
    case PC::ItemType::Character:
      co_return co_await GetCharacterHeadIconSprite(itemId, "0");
    case PC::ItemType::Mythos:
      co_return co_await GetMythosIcon(itemId);
    default:
      co_return std::nullopt;
  }
}

engine::Task<Sprite> AssetManager::GetIconByItemType(std::string itemId, PC::ItemType itemType) {
  // This type stays in use for a gear id without an underscore; for other item types it has no
  // effect.
  PC::GearType gearType = PC::GearType::chalice;
  if (itemType == PC::ItemType::Gear) {
    if (const size_t underscore = itemId.rfind('_'); underscore != std::string::npos) {
      // "<gear id>_<type>": the type comes from the id, and the gear id goes on without it.
      gearType = GearUtils::GetGearTypeFromId(itemId);
      // The type has to be read before this line cuts it off. GetGearIcon joins the two again:
      // "g01_2" is split into "g01" and its type, and the sprite asked for is the id, an
      // underscore and the type's number.
      itemId.erase(underscore);
    }
  }
  co_return co_await GetIconByItemType(itemId, itemType, gearType);
}

// ---- Built-in resources -------------------------------------------------------------------------------------

AssetManager::AtlasPtr AssetManager::GetSpriteAtlasFromResources(const std::string& spriteAtlasName) {
  const std::string folder = "art/atlases/" + spriteAtlasName;
  auto atlas = std::make_shared<SpriteAtlas>(spriteAtlasName, folder);
  // The object can be made for any name, so the count decides whether the atlas exists. It uses
  // neither a handle nor a cache, and walks the catalogue on each call.
  if (atlas->SpriteCount() == 0) return nullptr;
  return atlas;
}

std::string AssetManager::GetHKTTimeZoneInfoSerializedString() {
  // A missing resource gives an empty string, not an error, so users have to cope with empty text.
  return engine::Assets::Main().Read("config/HKT").value_or("");
}

engine::Task<void> AssetManager::RequestSpriteAtlas(std::string spriteAtlasName,
                                                    std::function<void(AtlasPtr)> callback) {
  auto atlas = co_await GetSpriteAtlas(spriteAtlasName);
  // The fallback builds the atlas straight from its content folder when the normal load gave
  // nothing. If that finds no sprites either, the callback still runs, with null, so it must check
  // what it gets.
  if (!atlas) atlas = GetSpriteAtlasFromResources(spriteAtlasName);
  if (callback) callback(atlas);
}
