/*
 * Puts a mythos's picture on a card and runs a band of light across it. ShinyEffect::SetLocation
 * turns one number from 0 to 1 into the band's position, alpha and visibility, and Play drives
 * that number with a linear tween. The card builds the band and the effect at the first Shine if
 * it has none, and later calls reuse them.
 */
#include "screens/equipment/mythos/MD_MythosCard.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "views/widgets/SetClick.h"

// ---- ShinyEffect --------------------------------------------------------------------------------------------

void ShinyEffect::Awake() {
  SetLocation(location);
}

void ShinyEffect::OnDestroy() {
  // The tween's callback holds a plain pointer to this component, so the tween must not outlive
  // it.
  Stop();
}

void ShinyEffect::SetLocation(float value) {
  location = value;
  // The value is kept even without a band, because Shine adds the component before it assigns one.
  if (!band) return;
  engine::ui::RectTransform* area = engine::ui::RectOf(GetNode());
  engine::ui::RectTransform* rect = engine::ui::RectOf(band->GetNode());
  if (!area || !rect) return;
  // The band's middle runs from one band width left of the picture to one band width right of it.
  const float w = area->Size().x;
  const float bandWidth = std::max(1.0f, w * width);
  // Both anchors sit on the picture's left edge and span its height, so x below counts from that
  // edge and a height delta of 0 means full height.
  rect->SetAnchors({0, 0}, {0, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({bandWidth, 0});
  // For a picture 400 wide and a band of 100 this is -100 + 600 * value: -100 at 0, 200 in the
  // middle and 500 at 1.
  rect->SetAnchoredPosition({-bandWidth + (w + 2 * bandWidth) * value, 0});
  engine::Color c = band->color;
  // Brightest in the middle of the sweep, fading in and out at the edges.
  const float edge = std::clamp(std::min(value, 1 - value) * 5, 0.0f, 1.0f);
  // With a brightness of 0.8 a value of 0.1 gives an edge of 0.5 and an alpha of 0.4; from 0.2 to
  // 0.8 the band has its full alpha.
  c.a = brightness * edge;
  band->color = c;
  band->GetNode()->SetActive(value > 0 && value < 1);
}

void ShinyEffect::Play(bool loop) {
  // Ends any running tween first, or two would move the same band.
  Stop();
  SetLocation(0);
  if (!loop) {
    tweener_ = engine::Tweens::To(this, 0.0f, 1.0f, duration, [this](float v) { SetLocation(v); });
    tweener_->SetEase(engine::Ease::Linear);
    return;
  }
  // A looping sweep rests between passes: each pass spans sweep and rest, the band moves in its first part.
  const float pass = duration + std::max(0.0f, interval);
  // With the defaults a pass lasts 3.2 seconds and this is 1.2 / 3.2 = 0.375. From there on the
  // location is held at 1, where SetLocation hides the band, and that makes the rest.
  const float moving = duration / pass;
  tweener_ =
      engine::Tweens::To(this, 0.0f, 1.0f, pass, [this, moving](float v) { SetLocation(std::min(1.0f, v / moving)); });
  tweener_->SetEase(engine::Ease::Linear);
  tweener_->SetLoops(-1);
}

void ShinyEffect::Stop() {
  if (tweener_) tweener_->Kill();
  tweener_ = {};
}

bool ShinyEffect::IsPlaying() const {
  return tweener_ && tweener_->IsPlaying();
}

// ---- MD_MythosCard ------------------------------------------------------------------------------------------

void MD_MythosCard::MythosCardSetUp(std::optional<engine::Sprite> mythosSprite) {
  // An optional that holds an empty sprite counts as no sprite.
  const bool shown = mythosSprite.has_value() && static_cast<bool>(*mythosSprite);
  if (!imgMythos) return;
  imgMythos->GetNode()->SetActive(shown);
  imgMythos->SetSprite(shown ? *mythosSprite : engine::Sprite{});
}

void MD_MythosCard::MythosCardSetUp(std::optional<engine::Sprite> mythosSprite, Rarity /*rarity*/) {
  MythosCardSetUp(std::move(mythosSprite));
}

void MD_MythosCard::MythosCardSetUp(std::optional<engine::Sprite> mythosSprite, Rarity rarity,
                                    std::function<void()> onClick) {
  MythosCardSetUp(std::move(mythosSprite), rarity);
  SetupClick(std::move(onClick));
}

void MD_MythosCard::SetupClick(std::function<void()> onclick) {
  if (!btnMythos) return;
  // An empty function still replaces the earlier listener, after which a click does nothing.
  SetClick(*btnMythos, this, [onclick = std::move(onclick)] {
    if (onclick) onclick();
  });
}

void MD_MythosCard::Shine(bool /*loop*/) {
  if (!shinyEffect) {
    engine::Node* host = GetNode();
    shinyEffect = host->GetComponent<ShinyEffect>();
    if (!shinyEffect) {
      engine::Node* band = host->AddChild("ShineBand");
      auto* image = band->AddComponent<engine::ui::Image>();
      // The band lies over the card and must not take the presses meant for its button.
      image->raycastTarget = false;
      image->color = engine::Color{1, 1, 1, 0};
      shinyEffect = host->AddComponent<ShinyEffect>();
      shinyEffect->band = image;
    }
  }
  shinyEffect->Play(true);
}

DEFINE_DESCRIPTION(ShinyEffect)
DEFINE_DESCRIPTION(MD_MythosCard)
