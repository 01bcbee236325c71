/*
 * Drives small visual effects from component callbacks and direct calls. BlurImage hides its
 * image, captures the screen at the end of the frame, then crops, halves and blurs the picture
 * before fading it in, while BlurRawImage leaves the blurring to a backdrop and fades once that
 * reports it is shown. The switchers store their flag, change their target if it exists and then
 * raise their event, even when the value is the same as before. DotController must make its dots
 * before one can be lit. ParallaxBackground moves its node afresh each update, carrying its
 * velocity from one to the next.
 */
#include "views/visuals/SmallVisuals.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/noise.hpp>

#include "platform/render/Texture.h"

#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

// --- BlurImage

void BlurImage::OnEnable() {
  if (!Img) Img = GetNode()->GetComponent<engine::ui::Image>();
  // Must be transparent before the capture at the end of this frame, or the image itself would be
  // in the screenshot.
  if (Img) Img->color.a = 0;
  StartRoutine(Capture());
}

void BlurImage::OnDisable() {
  if (Img) Img->color.a = 0;
  blurTexture.reset();
}

engine::Routine BlurImage::Capture() {
  co_await engine::EndOfFrame();
  const engine::Image screenshot = engine::ui::UiSystem::Main().CaptureScreen();
  co_await engine::EndOfFrame();
  Blur(screenshot);
}

// The part of the screen its canvas covers: on a wide window the bars beside a narrowed camera are left out,
// so the picture lies over what it shows.
engine::Image BlurImage::CanvasPart(const engine::Image& screenshot) {
  auto* canvas = GetNode()->GetComponentInParent<engine::ui::Canvas>();
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  if (!canvas || screen.x <= 0 || screenshot.width <= 0) return screenshot;
  const engine::Rect part = canvas->RootCanvas()->ScreenPixels();
  const float scale = static_cast<float>(screenshot.width) / screen.x;
  // Canvas bounds are in screen pixels and the screenshot may have another size, so they are
  // scaled: with a screen 1920 wide and a screenshot 960 wide, a part from 240 to 1680 becomes
  // columns 120 to 840. The upper bounds are clamped to no less than the lower ones, so the size
  // is never negative.
  const int x0 = std::clamp(static_cast<int>(std::lround(part.x * scale)), 0, screenshot.width);
  const int y0 = std::clamp(static_cast<int>(std::lround(part.y * scale)), 0, screenshot.height);
  const int x1 = std::clamp(static_cast<int>(std::lround(part.Right() * scale)), x0, screenshot.width);
  const int y1 = std::clamp(static_cast<int>(std::lround(part.Bottom() * scale)), y0, screenshot.height);
  if (x0 == 0 && y0 == 0 && x1 == screenshot.width && y1 == screenshot.height) return screenshot;
  engine::Image cropped(x1 - x0, y1 - y0);
  const size_t row = static_cast<size_t>(x1 - x0) * 4;
  for (int y = y0; y < y1; ++y) {
    // Copied row by row, as the source rows are a full screenshot width apart and the cropped ones
    // are not; each pixel takes four bytes.
    std::copy_n(screenshot.rgba.begin() + (static_cast<size_t>(y) * screenshot.width + x0) * 4, row,
                cropped.rgba.begin() + static_cast<size_t>(y - y0) * row);
  }
  return cropped;
}

void BlurImage::Blur(const engine::Image& screenshot) {
  if (screenshot.Empty()) return;
  // Half the screenshot's size, spread by the intensity.
  const engine::Image half = CanvasPart(screenshot).Reduced(2);
  // The radius is at least 1: an intensity of 0.3 rounds to 0 and is raised to 1.
  blurTexture = engine::Texture::Create(half.Blurred(std::max(1, static_cast<int>(std::lround(blurIntensity)))));
  blurSprite = engine::Sprite::Whole(blurTexture);
  blurSprite.pivot = {0.5f, 0.5f};
  if (Img) Img->SetSprite(blurSprite);
  onBlurComplete.Raise();
  if (!Img) return;
  engine::Ref<engine::ui::Image> image = Img;
  // Ends a fade still running from an earlier enabling, so that two tweens never write the same
  // alpha.
  engine::Tweens::Kill(image.Get());
  engine::Tweens::To(image.Get(), image->color.a, 1.0f, 0.3f, [image](float v) {
    if (image) image->color.a = v;
  });
}

// --- BlurRawImage

void BlurRawImage::OnEnable() {
  if (!rawImg) rawImg = GetNode()->GetComponent<engine::ui::BlurredBackdrop>();
  if (!rawImg) return;
  rawImg->color.a = 0;
  if (NoUseBlur) return FadeIn();
  rawImg->Refresh();
  // Emptied first, so that enabling the object again does not stack a second fade and a second
  // completion event. This drops listeners added by other code too.
  rawImg->shown.Clear();
  rawImg->shown.Add(this, [this] {
    FadeIn();
    onBlurComplete.Raise();
  });
}

void BlurRawImage::OnDisable() {
  if (!rawImg) return;
  rawImg->color.a = 0;
  rawImg->Refresh();
}

void BlurRawImage::FadeIn() {
  engine::Ref<engine::ui::BlurredBackdrop> image = rawImg;
  engine::Tweens::Kill(image.Get());
  engine::Tweens::To(image.Get(), image->color.a, alpha, 0.3f, [image](float v) {
    if (image) image->color.a = v;
  });
}

// --- switchers

void SceneObjectSwticher::SetSceneObjectEnable(bool value) {
  _isEnabled = value;
  if (engine::Node* on = _enableObject.empty() ? nullptr : GetNode()->Find(_enableObject)) on->SetActive(value);
  if (engine::Node* off = _disableObject.empty() ? nullptr : GetNode()->Find(_disableObject)) off->SetActive(!value);
  OnSetUpEvent.Raise(value);
}

void ImageSpriteSwticher::SetImageSpriteEnable(bool value) {
  _isEnabled = value;
  // An empty enable sprite clears the image for both values, whatever the disable sprite holds.
  if (_image) _image->sprite = _enableSprite.empty() ? std::string() : (value ? _enableSprite : _disableSprite);
  OnSetUpEvent.Raise(value);
}

void TextColorSwitcher::SetTextColorEnable(bool value) {
  _isEnabled = value;
  if (_textPro) _textPro->color = value ? _enableColor : _disableColor;
  OnSetUpEvent.Raise(value);
}

// --- dots

void DotItemController::SetActiveDot(bool isActive) {
  if (activeDot) activeDot->SetActive(isActive);
}

void DotController::InitController(int count) {
  if (count <= 0) return;
  auto made = engine::Template::Find(dotTemplate);
  engine::Node* parent = container ? container.Get() : GetNode();
  for (int i = 0; i < count && made; ++i) {
    engine::Node* dot = made->Instantiate(parent);
    dot->SetActive(true);
    if (auto* item = dot->GetComponentInChildren<DotItemController>(true)) dotItemControllers[i] = item;
  }
  SetActiveDot(0);
}

void DotController::SetActiveDot(int index) {
  // An index without a dot leaves the lit dot as it is, instead of putting them all out.
  if (!dotItemControllers.contains(index)) return;
  for (auto& [key, dot] : dotItemControllers) {
    if (dot) dot->SetActiveDot(key == index);
  }
}

// --- banner dots

void SpriteMaterial::ApplyTo(engine::ui::Image& image) const {
  image.color = color;
  if (!sprite.empty()) image.sprite = sprite;
}

// A dot lit before its first frame (the first banner's, as the dots are made) keeps its glow.
void BannerDotController::Start() {
  if (glowing_) return SetGlow();
  SetDim();
}

void BannerDotController::SetGlow() {
  glowing_ = true;
  if (imgDot) bannerDotGlowMaterial.ApplyTo(*imgDot);
}

void BannerDotController::SetDim() {
  glowing_ = false;
  if (imgDot) defaultSpriteMaterial.ApplyTo(*imgDot);
}

// --- parallax

engine::Vector3 ParallaxBackground::GetParallaxOffset() {
  const engine::Vector3 a = acceleration ? acceleration() : engine::Vector3(0, 0, 0);
  const engine::Vector2 screen = engine::ui::UiSystem::Main().ScreenSize();
  // The axes are crossed: on a 1920 by 1080 screen, an acceleration of (0.1, 0.2) gives an offset
  // of (-384, 108) before strength is applied.
  return {-a.y * screen.x, a.x * screen.y, 0};
}

engine::Vector3 ParallaxBackground::GetNoise() {
  const float t = static_cast<float>(engine::World::Main().Time()) * noiseFrequency;
  // Perlin noise in 0..1.
  const auto perlin = [](float x, float y) { return 0.5f + 0.5f * glm::perlin(glm::vec2(x, y)); };
  // Each axis walks its own line through the noise field, so the two drift independently; at a
  // frequency of 0.4 they advance 0.4 units a second.
  return {perlin(t, 0), perlin(0, t), 0};
}

void ParallaxBackground::Update() {
  engine::Vector3 offset = GetParallaxOffset() * strength + GetNoise() * noiseStrength;
  const float length = glm::length(offset);
  // Shortens the offset without turning it: with a limit of 60, (80, 60) has length 100 and
  // becomes (48, 36).
  if (length > maxOffset && length > 0) offset *= maxOffset / length;
  // The half unit is taken off after the limit and on all three axes, so the node settles at a z
  // of -0.5.
  const engine::Vector3 target = offset - engine::Vector3(0.5f, 0.5f, 0.5f);
  // Critically damped smoothing towards the target, 0.3 s, no speed limit.
  const float smoothTime = 0.3f, dt = static_cast<float>(engine::World::Main().DeltaTime());
  const float omega = 2 / smoothTime, x = omega * dt;
  const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  engine::Node* node = GetNode();
  const engine::Vector3 change = node->localPosition - target;
  const engine::Vector3 temp = (_velocity + omega * change) * dt;
  _velocity = (_velocity - omega * temp) * exp;
  node->localPosition = target + (change + temp) * exp;
}

// --- sprite pivots and sorting layers

void EXSprite::SetSpritePivotToImage(engine::ui::Image* img, const std::string& sprite) {
  if (!img) return;
  img->sprite = sprite;
  // The name must be assigned before the sprite is read, since the pivot comes from what the image
  // resolves. If nothing resolves, the new name stays and the old pivot is kept.
  const engine::Sprite& resolved = img->GetSprite();
  if (!resolved) return;
  // Sprite pivots count from the top-left; rectangle pivots from the bottom-left.
  engine::ui::RectOf(img->GetNode())->SetPivot({resolved.pivot.x, 1 - resolved.pivot.y});
}

void EXSpriteMono::Awake() {
  if (auto* image = GetNode()->GetComponent<engine::ui::Image>()) EXSprite::SetSpritePivotToImage(image, image->sprite);
}

void DropdownUpdateSortingLayer::Awake() {
  if (auto* canvas = GetNode()->GetComponent<engine::ui::Canvas>()) canvas->sortingLayer = sortingLayerName;
}

DEFINE_DESCRIPTION(BlurImage)
DEFINE_DESCRIPTION(BlurRawImage)
DEFINE_DESCRIPTION(SceneObjectSwticher)
DEFINE_DESCRIPTION(ImageSpriteSwticher)
DEFINE_DESCRIPTION(TextColorSwitcher)
DEFINE_DESCRIPTION(DotItemController)
DEFINE_DESCRIPTION(SpriteMaterial)
DEFINE_DESCRIPTION(BannerDotController)
DEFINE_DESCRIPTION(DotController)
DEFINE_DESCRIPTION(ParallaxBackground)
DEFINE_DESCRIPTION(EXSpriteMono)
DEFINE_DESCRIPTION(DropdownUpdateSortingLayer)
DEFINE_DESCRIPTION(MultiSpriteImage)
