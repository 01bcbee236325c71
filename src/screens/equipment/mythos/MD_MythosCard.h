// The mythos card: the relic's portrait with a shine that can sweep across it, and a button over the whole card.
// The mythos screen shows it on its first page; the battle's character detail panel, the draw results and the
// login bonus fill it through the `MythosCardSetUp` forms. The card has no rarity frame.
#pragma once

#include <functional>
#include <optional>

#include "core/constants/PlayfabConstants.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

// A band of light that sweeps across a picture: `location` 0 puts it left of the picture, 1 right of it. The
// band is a child image of the effect's node, clipped by the card's mask; `Play` starts its tweener.
class ShinyEffect : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> band;
  float location = 0;
  float width = 0.25f;      // of the picture's width
  float brightness = 0.8f;  // the band's alpha at its middle
  float duration = 1.2f;    // one sweep, seconds
  float interval = 2.0f;    // rest between sweeps when looping

  // Starts (or restarts) the tweener: one sweep, or sweeps with rests for ever.
  void Play(bool loop);
  void Stop();
  bool IsPlaying() const;
  void SetLocation(float value);

  void Awake() override;
  void OnDestroy() override;

  DESCRIBE(ShinyEffect, engine::Component, band, location, width, brightness, duration, interval)

 private:
  engine::TweenHandle tweener_;
};

class MD_MythosCard : public engine::Component {
 public:
  using Rarity = Ulmar::Korvex::PlayfabConstants::Rarity;

  engine::Ref<engine::ui::Image> imgMythos;
  engine::Ref<engine::ui::Button> btnMythos;
  engine::Ref<ShinyEffect> shinyEffect;

  // Shows the picture object exactly when a sprite is given, and sets the image's sprite to it (none clears it).
  void MythosCardSetUp(std::optional<engine::Sprite> mythosSprite);
  // The same: the card has no rarity frame, so the rarity changes nothing.
  void MythosCardSetUp(std::optional<engine::Sprite> mythosSprite, Rarity rarity);
  // The same, then `SetupClick(onClick)`.
  void MythosCardSetUp(std::optional<engine::Sprite> mythosSprite, Rarity rarity, std::function<void()> onClick);
  // Drops every code listener of the card's button and adds one that invokes `onclick` when it is set.
  void SetupClick(std::function<void()> onclick);
  // Sets the shine's tweener going on `shinyEffect` (adding the effect when missing). `loop` is not used: the
  // sweep always repeats.
  void Shine(bool loop);

  DESCRIBE(MD_MythosCard, engine::Component, imgMythos, btnMythos, shinyEffect)
};
