// Pictures, objects and font choices that follow the language. Each listens to the localization's language
// change, so switching the language reaches every open picture without any screen doing anything.
// - QvLocImage: one image whose sprite is reloaded from the language's folder of the language pack (or taken
//   from a per-language table); a load that gives nothing keeps the sprite the image shows.
// - QvLocalSpriteImage: one image showing, from a list of per-language entries, the sprite of the current
//   language from an atlas; hidden for a language without an entry.
// - QvLocalSceneObject: objects each shown only while its language is current.
// - I2LocTextMaterialHandle: the font of a localized label by the current language's name.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/object/Object.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"
#include "views/localization/LocalizationUtils.h"

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui
namespace engine {
class LocalizedText;
}

// Where language-dependent pictures come from (the asset manager sets these). Each load gives the address of
// the sprite to show, or nothing. The defaults read the content: "<pack>/<code>/<name>" with the pack
// "art/loc", a custom folder in its place, and "<atlas>/<name>" for an atlas sprite.
struct LocalizedSprites {
  static LocalizedSprites& Main();
  std::function<engine::Task<std::optional<std::string>>(std::string languageCode, std::string spriteName,
                                                         std::string customPath)>
      loadLanguageSprite;
  std::function<void(const std::string& languageCode, const std::string& spriteName)> releaseLanguageSprite;
  std::function<engine::Task<std::optional<std::string>>(std::string atlasName, std::string spriteName)>
      loadAtlasSprite;
  std::function<void(const std::string& spriteName, const std::string& atlasName)> releaseAtlasSprite;
  void Reset();
};

struct LocImagePair {
  LanguageCode locKey = LanguageCode::en;
  std::string sprite;  // address
  DESCRIBE_STRUCT(LocImagePair, locKey, sprite)
};

// A per-language sprite table kept as an asset of its own.
struct QvLocImageCustomRefAsset {
  std::vector<LocImagePair> locImagePairs;
  DESCRIBE_STRUCT(QvLocImageCustomRefAsset, locImagePairs)
};

class QvLocImage : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> image;
  LanguageCode defaultLanguageCode = LanguageCode::en;
  std::string customPath;
  bool useCustomAssetReference = false;
  std::optional<QvLocImageCustomRefAsset> qvLocImageCustomRefAsset;  // the per-language table

  std::string currentLanguageCode;
  std::vector<std::pair<std::string, std::string>> loadedSpriteNames;

  void LocSprite(bool forceChangeToDefaultLanguage);
  void OnLocalize() { LocSprite(false); }

  DESCRIBE(QvLocImage, engine::Component, image, defaultLanguageCode, customPath, useCustomAssetReference,
           qvLocImageCustomRefAsset)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task<void> Load(std::string languageCode, std::string spriteName);
  engine::ListenerId listener_ = 0;
  bool released_ = false;  // the loads were given back at destruction
};

struct LocalizationSprite {
  LanguageCode lz = LanguageCode::en;
  std::string sprite;       // the sprite's name
  std::string spriteAtlas;  // the atlas to load it from
  std::string GetSpriteName(const std::string& languageCode) const;
  DESCRIBE_STRUCT(LocalizationSprite, lz, sprite, spriteAtlas)
};

class QvLocalSpriteImage : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> image;
  bool useNativeSize = true;
  std::vector<LocalizationSprite> spriteList;
  std::vector<std::pair<std::string, std::string>> _loadedSprite;

  void OnLocalizeChange();

  DESCRIBE(QvLocalSpriteImage, engine::Component, image, useNativeSize, spriteList)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task<void> Load(std::string atlasName, std::string spriteName);
  engine::ListenerId listener_ = 0;
};

struct LocalizationObject {
  LanguageCode localization = LanguageCode::en;
  std::string sceneObject;  // the path of the object from this node
  // Shows the object (found from `owner`) exactly when its language is the given one; a missing object is skipped.
  void CheckActive(engine::Node* owner, const std::string& languageCode) const;
  DESCRIBE_STRUCT(LocalizationObject, localization, sceneObject)
};

class QvLocalSceneObject : public engine::Component {
 public:
  std::vector<LocalizationObject> objectList;
  void OnLocalizeChange();
  DESCRIBE(QvLocalSceneObject, engine::Component, objectList)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::ListenerId listener_ = 0;
};

// Picks the label's font by the current language's name; a language without a mapping keeps the present font.
class I2LocTextMaterialHandle : public engine::Component {
 public:
  engine::Ref<engine::LocalizedText> _i2loc;
  engine::Ref<engine::ui::Label> _tmp;
  std::vector<std::string> materials;  // font names
  engine::OrderedMap<std::string, int> locMapping{{"English", 0}, {"Chinese", 1}};
  void OnLocalize();
  DESCRIBE(I2LocTextMaterialHandle, engine::Component, _i2loc, _tmp, materials, locMapping)

 protected:
  void Awake() override;
};

// One row of a per-language font-size table.
struct I2FontSize {
  std::string language;
  int32_t fontSize = 0;
  DESCRIBE_STRUCT(I2FontSize, language, fontSize)
};

// A per-language font-size table kept on a label's object. Its action sets nothing: the label keeps the size
// of its text style.
class I2SettingTextSizeAction : public engine::Component {
 public:
  std::vector<I2FontSize> _fontSizes;
  void StartSetFontSizeAction() {}
  // Writes the current language's name to the debug log.
  void PrintCurrentLanguage();
  DESCRIBE(I2SettingTextSizeAction, engine::Component, _fontSizes)
};
