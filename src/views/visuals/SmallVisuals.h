// Small visual components that screens put on their objects: a blurred backdrop that fades in, two-state
// switchers (objects, sprite, text colour), page dots for carousels and banners, a drifting parallax
// background, a pivot that follows its sprite, and a canvas put on a named sorting layer.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/async/Routine.h"
#include "platform/object/Event.h"
#include "platform/render/Color.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"
#include "platform/ui/widgets/Selectable.h"

namespace engine::ui {
class BlurredBackdrop;
class Image;
class Label;
}  // namespace engine::ui

// A picture of the whole screen, blurred at half its size, that its image shows once taken and fades in over
// 0.3 s: a backdrop behind a popup. Taken again each time it is enabled.
class BlurImage : public engine::Component {
 public:
  float blurIntensity = 10;
  engine::Event<> onBlurComplete;
  engine::Ref<engine::ui::Image> Img;
  std::shared_ptr<engine::Texture> blurTexture;
  engine::Sprite blurSprite;
  DESCRIBE(BlurImage, engine::Component, blurIntensity, Img)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Capture();
  engine::Image CanvasPart(const engine::Image& screenshot);
  void Blur(const engine::Image& screenshot);
};

// A blurred picture of what is behind a popup, fading in to `alpha`; with `NoUseBlur` only the fade.
class BlurRawImage : public engine::Component {
 public:
  bool NoUseBlur = false;
  float alpha = 1;
  engine::Ref<engine::ui::BlurredBackdrop> rawImg;
  engine::Event<> onBlurComplete;
  engine::ui::BlurredBackdrop* RawImg() const { return rawImg.Get(); }
  DESCRIBE(BlurRawImage, engine::Component, NoUseBlur, alpha, rawImg)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FadeIn();
};

class SceneObjectSwticher : public engine::Component {
 public:
  std::string _enableObject, _disableObject;  // paths from this node; empty: none
  bool _isEnabled = false;
  engine::Event<bool> OnSetUpEvent;
  bool isEnabled() const { return _isEnabled; }
  void SetSceneObjectEnable(bool value);
  DESCRIBE(SceneObjectSwticher, engine::Component, _enableObject, _disableObject, _isEnabled)
};

class ImageSpriteSwticher : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _image;
  std::string _enableSprite, _disableSprite;  // addresses
  bool _isEnabled = false;
  engine::Event<bool> OnSetUpEvent;
  bool isEnabled() const { return _isEnabled; }
  void SetImageSpriteEnable(bool value);
  DESCRIBE(ImageSpriteSwticher, engine::Component, _image, _enableSprite, _disableSprite, _isEnabled)
};

class TextColorSwitcher : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> _textPro;
  engine::Color _enableColor = engine::Color::White(), _disableColor = engine::Color::White();
  bool _isEnabled = false;
  engine::Event<bool> OnSetUpEvent;
  bool isEnabled() const { return _isEnabled; }
  void SetTextColorEnable(bool value);
  DESCRIBE(TextColorSwitcher, engine::Component, _textPro, _enableColor, _disableColor, _isEnabled)
};

class DotItemController : public engine::Component {
 public:
  engine::Ref<engine::Node> activeDot;
  void SetActiveDot(bool isActive);
  DESCRIBE(DotItemController, engine::Component, activeDot)
};

// How an image is drawn: its colour, and the sprite it shows (empty keeps the one it has).
struct SpriteMaterial {
  engine::Color color = engine::Color::White();
  std::string sprite;
  void ApplyTo(engine::ui::Image& image) const;
  DESCRIBE_STRUCT(SpriteMaterial, color, sprite)
};

// A banner page dot that glows for the banner in view and is dim for the others.
class BannerDotController : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imgDot;
  SpriteMaterial bannerDotGlowMaterial, defaultSpriteMaterial;
  void SetGlow();
  void SetDim();
  DESCRIBE(BannerDotController, engine::Component, imgDot, bannerDotGlowMaterial, defaultSpriteMaterial)

 protected:
  void Start() override;

 private:
  bool glowing_ = false;
};

class DotController : public engine::Component {
 public:
  engine::Ref<engine::Node> container;
  std::string dotTemplate;  // address of a template holding a DotItemController
  std::map<int, engine::Ref<DotItemController>> dotItemControllers;
  void InitController(int count);
  void SetActiveDot(int index);
  DESCRIBE(DotController, engine::Component, container, dotTemplate)
};

// Drifts its node by the device's tilt and a slow noise, within `maxOffset`.
class ParallaxBackground : public engine::Component {
 public:
  float strength = 40, maxOffset = 60, noiseStrength = 35, noiseFrequency = 0.4f;
  // The device's acceleration; a desktop lies flat.
  static inline std::function<engine::Vector3()> acceleration = [] { return engine::Vector3(0, 0, 0); };
  engine::Vector3 GetParallaxOffset();
  engine::Vector3 GetNoise();
  DESCRIBE(ParallaxBackground, engine::Component, strength, maxOffset, noiseStrength, noiseFrequency)

 protected:
  void Update() override;

 private:
  engine::Vector3 _velocity{0, 0, 0};
};

// Sets the image's pivot to its sprite's own, so that it turns and scales about it.
class EXSprite {
 public:
  static void SetSpritePivotToImage(engine::ui::Image* img, const std::string& sprite);
};

class EXSpriteMono : public engine::Component {
 public:
  DESCRIBE(EXSpriteMono, engine::Component)

 protected:
  void Awake() override;
};

class DropdownUpdateSortingLayer : public engine::Component {
 public:
  std::string sortingLayerName = "Default";
  DESCRIBE(DropdownUpdateSortingLayer, engine::Component, sortingLayerName)

 protected:
  void Awake() override;
};

// A selectable element that adds nothing to the toolkit's: its transitions, navigation and pointer states are
// the toolkit's own, for objects that only need to be highlighted and pressed.
class MultiSpriteImage : public engine::ui::Selectable {
 public:
  DESCRIBE(MultiSpriteImage, engine::ui::Selectable)
};
