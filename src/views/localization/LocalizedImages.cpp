/*
 * Keeps sprites, scene objects and label fonts in step with the current language. The image and
 * object components subscribe to the language change in Start and apply the current language once
 * themselves, because the event reports later changes only. Sprite loads run as coroutines through
 * the functions held by LocalizedSprites and are recorded, so that OnDestroy can give them back.
 * The font handler instead subscribes in Awake to the event of its own label's localized text.
 */
#include "views/localization/LocalizedImages.h"

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Node.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

namespace {

// The sprite's name: the last part of its address.
std::string SpriteName(const std::string& address) {
  // With addresses laid out as pack, code and name, the name survives a language switch:
  // "art/loc/en/logo" gives "logo", which can then be asked for in "ja". An address without a
  // slash is returned whole.
  const size_t slash = address.find_last_of('/');
  return slash == std::string::npos ? address : address.substr(slash + 1);
}

// The returned id is what OnDestroy needs to unsubscribe. The components keep 0 until they have
// subscribed and test for it before removing.
engine::ListenerId Listen(engine::Component* owner, std::function<void()> refresh) {
  return engine::Localization::Main().onLocalize.Add(owner, std::move(refresh));
}

}  // namespace

// One shared object, built at first use. Its functions start empty, and calling an empty
// std::function throws, so each use in these components tests the function first.
LocalizedSprites& LocalizedSprites::Main() {
  static LocalizedSprites sprites = [] {
    LocalizedSprites made;
    made.Reset();
    return made;
  }();
  return sprites;
}

// The asset manager of the run installs its loads and releases; without one nothing is loaded.
void LocalizedSprites::Reset() {
  loadLanguageSprite = {};
  loadAtlasSprite = {};
  releaseLanguageSprite = {};
  releaseAtlasSprite = {};
}

// --- QvLocImage

void QvLocImage::Start() {
  currentLanguageCode = LocalizationUtils::GetI2CurrenctLanguageCode();
  listener_ = Listen(this, [this] { OnLocalize(); });
  LocSprite(false);
}

// An image that never started (a template's prototype, destroyed with its template when the program ends) has
// neither a listener nor loaded sprites to give back.
void QvLocImage::OnDestroy() {
  // The callback holds a bare this pointer, so it has to be removed before the component is gone.
  if (listener_) engine::Localization::Main().onLocalize.Remove(listener_);
  // Set ahead of the early returns, so that a load still waiting gives itself back on resuming
  // even when no other load had finished.
  released_ = true;
  if (loadedSpriteNames.empty()) return;
  const auto& release = LocalizedSprites::Main().releaseLanguageSprite;
  if (!release) return;
  // One release for each recorded load, repeats included: en, ja, then en again leaves three
  // entries and makes three releases.
  for (const auto& [code, name] : loadedSpriteNames) release(code, name);
}

void QvLocImage::LocSprite(bool forceChangeToDefaultLanguage) {
  const std::string code = forceChangeToDefaultLanguage ? LocalizationUtils::GetLanguageCode(defaultLanguageCode)
                                                        : LocalizationUtils::GetI2CurrenctLanguageCode();
  currentLanguageCode = code;
  if (useCustomAssetReference && qvLocImageCustomRefAsset) {
    for (const LocImagePair& pair : qvLocImageCustomRefAsset->locImagePairs) {
      if (LocalizationUtils::GetLanguageCode(pair.locKey) != code) continue;
      if (image) {
        // A sprite from the table is assigned directly and never enters loadedSpriteNames, so
        // nothing is released for it.
        image->sprite = pair.sprite;
        image->type = engine::ui::ImageType::Simple;
        image->preserveAspect = true;
        image->SetEnabled(true);
      }
      return;
    }
    // With a table in use it is the sole source: a language without an entry leaves the image as
    // it was and starts no load.
    return;
  }
  if (!image || image->sprite.empty()) return;  // nothing shown, nothing to load
  (void)Load(code, SpriteName(image->sprite));
}

// The strings are taken by value because the coroutine outlives the call that started it;
// references to the caller's temporaries would dangle after the first wait.
engine::Task<void> QvLocImage::Load(std::string languageCode, std::string spriteName) {
  const auto& load = LocalizedSprites::Main().loadLanguageSprite;
  std::optional<std::string> address = load ? co_await load(languageCode, spriteName, customPath) : std::nullopt;
  // Every load is given back once: at destruction, or now when it finished after that.
  if (released_) {
    if (const auto& release = LocalizedSprites::Main().releaseLanguageSprite) release(languageCode, spriteName);
    co_return;
  }
  // Recorded even when no address came back, since the release follows the request and not the
  // sprite shown.
  loadedSpriteNames.emplace_back(languageCode, spriteName);
  if (!image) co_return;
  // A load that gives nothing keeps the sprite shown, so that a later refresh can still load one.
  if (address) image->sprite = *address;
  image->SetEnabled(true);
}

// --- QvLocalSpriteImage

std::string LocalizationSprite::GetSpriteName(const std::string& languageCode) const {
  // The empty result tells OnLocalizeChange to try the next entry. A matching entry with no sprite
  // name is passed over in the same way.
  return LocalizationUtils::GetLanguageCode(lz) == languageCode ? sprite : std::string();
}

void QvLocalSpriteImage::Start() {
  if (spriteList.empty()) return;
  listener_ = Listen(this, [this] { OnLocalizeChange(); });
  OnLocalizeChange();
}

void QvLocalSpriteImage::OnDestroy() {
  if (spriteList.empty() || !listener_) return;
  engine::Localization::Main().onLocalize.Remove(listener_);
  const auto& release = LocalizedSprites::Main().releaseAtlasSprite;
  if (!release) return;
  for (const auto& [name, atlas] : _loadedSprite) release(name, atlas);
}

void QvLocalSpriteImage::OnLocalizeChange() {
  if (!image) return;
  // Hidden first, so the former language's picture is not seen while the new one loads; Load shows
  // the image again once it has an address.
  image->SetEnabled(false);
  const std::string code = LocalizationUtils::GetI2CurrenctLanguageCode();
  std::string name, atlas;
  // The first usable entry wins. With entries for en and ja and the code "ja", the first gives an
  // empty name, the second supplies name and atlas, and the loop stops. After a loop without a
  // match the name is empty and the image stays hidden.
  for (const LocalizationSprite& entry : spriteList) {
    name = entry.GetSpriteName(code);
    if (name.empty()) continue;
    atlas = entry.spriteAtlas;
    break;
  }
  if (name.empty() || atlas.empty()) return;
  (void)Load(atlas, name);
}

engine::Task<void> QvLocalSpriteImage::Load(std::string atlasName, std::string spriteName) {
  // The pair holds the name first, as releaseAtlasSprite takes it, while loadAtlasSprite takes the
  // atlas first. It is stored before the wait, so the record exists while the load is under way.
  _loadedSprite.emplace_back(spriteName, atlasName);
  const auto& load = LocalizedSprites::Main().loadAtlasSprite;
  std::optional<std::string> address = load ? co_await load(atlasName, spriteName) : std::nullopt;
  if (!image || !address) co_return;
  image->sprite = *address;
  if (useNativeSize) image->SetNativeSize();
  image->SetEnabled(true);
}

// --- QvLocalSceneObject

void QvLocalSceneObject::Start() {
  if (objectList.empty()) return;
  listener_ = Listen(this, [this] { OnLocalizeChange(); });
  OnLocalizeChange();
}

void QvLocalSceneObject::OnDestroy() {
  if (!objectList.empty() && listener_) engine::Localization::Main().onLocalize.Remove(listener_);
}

void LocalizationObject::CheckActive(engine::Node* owner, const std::string& languageCode) const {
  engine::Node* object = owner ? owner->Find(sceneObject) : nullptr;
  if (object) object->SetActive(LocalizationUtils::GetLanguageCode(localization) == languageCode);
}

void QvLocalSceneObject::OnLocalizeChange() {
  const std::string code = LocalizationUtils::GetI2CurrenctLanguageCode();
  // Each entry is applied in list order without stopping, so one language may show several
  // objects. If the same object is listed for en and then for ja, the later entry decides, and
  // under en it ends hidden.
  for (const LocalizationObject& entry : objectList) entry.CheckActive(GetNode(), code);
}

// --- I2LocTextMaterialHandle

void I2LocTextMaterialHandle::Awake() {
  if (!_tmp) _tmp = GetNode()->GetComponent<engine::ui::Label>();
  if (!_i2loc) _i2loc = GetNode()->GetComponent<engine::LocalizedText>();
  if (!_i2loc) {
    engine::Log::Error(GetNode()->Name() + " is missing I2LocTextMaterialHandle", GetNode()->Path());
    return;
  }
  // The font follows the label's own localization event; the text passed along is not touched. No
  // font is chosen here, so the first choice comes with the first event.
  _i2loc->onLocalize.Add(this, [this](std::string&) { OnLocalize(); });
}

void I2LocTextMaterialHandle::OnLocalize() {
  if (!_tmp) return;
  const auto found = locMapping.find(engine::Localization::Main().CurrentLanguage());
  if (found == locMapping.end()) return;
  const int index = found->second;
  // The mapping and the font list are filled separately and may disagree. "Chinese" maps to 1, so
  // with a single font in the list the index is out of range and the present font stays.
  if (index < 0 || index >= static_cast<int>(materials.size())) return;
  _tmp->font = materials[static_cast<size_t>(index)];
  _tmp->SetLayoutDirty();
}

// --- I2SettingTextSizeAction

void I2SettingTextSizeAction::PrintCurrentLanguage() {
  engine::Log::Debug(engine::Localization::Main().CurrentLanguage(), GetNode()->Path());
}

DEFINE_DESCRIPTION(LocImagePair)
DEFINE_DESCRIPTION(QvLocImageCustomRefAsset)
DEFINE_DESCRIPTION(QvLocImage)
DEFINE_DESCRIPTION(LocalizationSprite)
DEFINE_DESCRIPTION(QvLocalSpriteImage)
DEFINE_DESCRIPTION(LocalizationObject)
DEFINE_DESCRIPTION(QvLocalSceneObject)
DEFINE_DESCRIPTION(I2LocTextMaterialHandle)
DEFINE_DESCRIPTION(I2FontSize)
DEFINE_DESCRIPTION(I2SettingTextSizeAction)
