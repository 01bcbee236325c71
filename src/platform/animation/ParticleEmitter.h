// Simple particles drawn as sprites: a burst when it starts and a steady rate while it plays, each
// particle with a lifetime, a speed in a spread of directions, a size and a colour that move from start
// to end over its life. It restarts whenever it is enabled (when set to play then); looks draw from the
// looks generator, never from the rules'.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Call.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace engine {

class Renderer;

class ParticleEmitter : public Component {
 public:
  ParticleEmitter();

  // From the start: clears what is alive, bursts, and emits for `duration` (for ever when looping).
  void Play();
  // Stops emitting; what is alive lives out its life unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  const std::shared_ptr<Texture>& SpriteTexture() const { return sprite_.texture; }
  // Quads in target pixels; `toTarget` maps the emitter's units (y up) to pixels (y down).
  Mesh BuildMesh(const Affine2& toTarget) const;
  void Draw(Renderer& renderer, const Affine2& toTarget) const;

  // Steps by `delta` seconds (the animation phase calls it).
  void Advance(double delta);

  // A particle starts at the emitter's own point (the vectors' default leaves them unset).
  struct Particle {
    Vector2 position{0, 0};
    Vector2 velocity{0, 0};
    float age = 0;
    float lifetime = 1;
  };
  const std::vector<Particle>& Particles() const { return particles_; }

  bool playOnEnable = true;
  bool looping = false;
  float duration = 1;  // seconds of emission
  int burst = 0;       // particles at the start
  float rate = 10;     // particles a second while emitting
  int maxParticles = 200;
  float lifetime = 1;
  float lifetimeVariance = 0;  // +- seconds
  float speed = 100;           // units a second
  float speedVariance = 0;
  float direction = 90;  // degrees, counter-clockwise from +x
  float spread = 360;    // degrees around the direction
  float gravity = 0;     // units a second, downwards
  float startSize = 16;
  float endSize = 16;
  Color startColor;
  Color endColor;
  Color tint;          // the material's colour over all of it
  std::string sprite;  // the particles' picture by address (a soft dot, a spark); none: plain squares
  bool unscaledTime = false;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  DESCRIBE(ParticleEmitter, Component, playOnEnable, looping, duration, burst, rate, maxParticles, lifetime,
           lifetimeVariance, speed, speedVariance, direction, spread, gravity, startSize, endSize, startColor, endColor,
           tint, sprite, unscaledTime, sortingLayer, sortingOrder)
  OPERATIONS(ParticleEmitter, Play, Stop, Clear, Emit)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Particle> particles_;
  Sprite sprite_;
  bool playing_ = false;
  double elapsed_ = 0;
  double owed_ = 0;  // particles due but not yet made
};

}  // namespace engine
