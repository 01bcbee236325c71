/*
 * Simulates particles and turns them into quads. Each emitter adds itself to one shared runner
 * when constructed; the runner advances live emitters in the animation phase and offers the ones
 * in the world for sorted drawing. Within an emitter, Play resets the clock and bursts, Advance
 * ages particles and emits what the rate owes, and Draw sends BuildMesh's result to the renderer.
 */
#include "platform/animation/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationPhase.h"
#include "platform/animation/ParticleGraphic.h"
#include "platform/assets/Assets.h"
#include "platform/base/Random.h"
#include "platform/render/ImageGeometry.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/skeleton/SkeletonFigure.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/core/WorldSorting.h"

namespace engine {
namespace {

class ParticleRunner {
 public:
  static ParticleRunner& Main() {
    static ParticleRunner runner;
    return runner;
  }
  void Add(ParticleEmitter* emitter) { emitters_.emplace_back(emitter); }

 private:
  ParticleRunner() {
    // Both callbacks capture this, which stays valid because the only runner is a function-local
    // static.
    RegisterAnimationStage(AnimationStage::Particles, [this] { Step(); });
    ui::AddWorldCollector([this](int layer, std::vector<ui::WorldItem>& items) { Collect(layer, items); });
  }
  // Emitters in the world, by sorting layer and order; those drawn by a ParticleGraphic are not.
  void Collect(int layer, std::vector<ui::WorldItem>& items) {
    for (const auto& ref : emitters_) {
      ParticleEmitter* emitter = ref.Get();
      if (!emitter || !emitter->IsActiveAndEnabled() || emitter->ParticleCount() == 0) continue;
      if (emitter->GetComponent<ParticleGraphic>()) continue;
      const ui::WorldSortKey key = ui::SortKeyOf(emitter->GetNode(), emitter->sortingLayer, emitter->sortingOrder);
      if (key.layer != layer) continue;
      // The item holds a plain pointer, so the emitter must outlive the drawing of the collected
      // items.
      items.push_back({key, [emitter](Renderer& renderer) {
                         WithWorldCamera([&](const Camera& camera, const Affine2& toTarget) {
                           emitter->Draw(renderer, toTarget * ProjectNode(emitter->node(), camera));
                         });
                       }});
    }
  }
  void Step() {
    const double scaled = World::Main().DeltaTime();
    const double real = World::Main().RealDeltaTime();
    // Emitters added during the loop wait for the next step. Indexing stays valid if the vector
    // grows, and dead references are erased only after the loop, so no index shifts.
    const size_t count = emitters_.size();
    for (size_t i = 0; i < count; ++i) {
      ParticleEmitter* emitter = emitters_[i].Get();
      if (!emitter || !emitter->IsActiveAndEnabled() || !emitter->IsAlive()) continue;
      emitter->Advance(emitter->unscaledTime ? real : scaled);
    }
    std::erase_if(emitters_, [](const Ref<ParticleEmitter>& emitter) { return !emitter; });
  }
  std::vector<Ref<ParticleEmitter>> emitters_;
};

Color Mix(Color a, Color b, float t) {
  return a.Lerp(b, t);
}

}  // namespace

ParticleEmitter::ParticleEmitter() {
  ParticleRunner::Main().Add(this);
}

void ParticleEmitter::OnEnable() {
  // A sprite already set is kept. If assets are not mounted yet, the next enable tries again.
  if (!sprite_ && !sprite.empty() && Assets::Main().Mounted()) sprite_ = Assets::Main().LoadSprite(sprite);
  if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
  playing_ = false;
  particles_.clear();
}

void ParticleEmitter::Play() {
  // Clearing comes before the burst because living particles count towards maxParticles in Emit.
  particles_.clear();
  playing_ = true;
  elapsed_ = 0;
  owed_ = 0;
  Emit(burst);
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

// Stops at maxParticles and drops the rest; a count of zero or less makes none.
void ParticleEmitter::Emit(int count) {
  Random& random = Random::Looks();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle particle;
    // Half the spread lies on each side: direction 90 with spread 30 gives 75 to 105 degrees.
    const float angle = glm::radians(direction + random.Range(-spread / 2, spread / 2));
    // Held at 0 so that a variance larger than the speed cannot send a particle backwards.
    const float particleSpeed = std::max(0.0f, speed + random.Range(-speedVariance, speedVariance));
    particle.velocity = Vector2(std::cos(angle), std::sin(angle)) * particleSpeed;
    // The floor keeps the lifetime above zero, since BuildMesh divides by it.
    particle.lifetime = std::max(0.01f, lifetime + random.Range(-lifetimeVariance, lifetimeVariance));
    particles_.push_back(particle);
  }
}

// Living particles move before new ones are made, so new ones are first shown at age 0 on the
// emitter's point. Velocity changes before position: from rest, gravity 100 and a step of 0.1 give
// velocity -10 and a move of -1.
void ParticleEmitter::Advance(double delta) {
  const float step = static_cast<float>(delta);
  for (Particle& particle : particles_) {
    particle.age += step;
    particle.velocity.y -= gravity * step;
    particle.position += particle.velocity * step;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  // Placed after the movement so that particles live out their lives once emission has stopped.
  if (!playing_) return;
  elapsed_ += delta;
  double emitting = delta;
  if (!looping && elapsed_ >= duration) {
    // Only the part of the step inside the duration emits: with duration 1, 0.9 elapsed and a
    // delta of 0.25, that is 0.1 seconds.
    emitting = std::max(0.0, delta - (elapsed_ - duration));
    playing_ = false;
  }
  owed_ += emitting * rate;
  // The fraction carries over: at rate 10, steps of 0.25 owe 2.5, make 2 and keep 0.5, then make
  // 3. Particles refused by the cap are not owed again.
  const int due = static_cast<int>(std::floor(owed_));
  owed_ -= due;
  Emit(due);
}

Mesh ParticleEmitter::BuildMesh(const Affine2& toTarget) const {
  Mesh mesh;
  for (const Particle& particle : particles_) {
    const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    const float size = startSize + (endSize - startSize) * life;
    const Color color = Mix(startColor, endColor, life) * tint;
    if (size <= 0 || color.a <= 0) continue;
    // Particle y points up and target y down, hence the sign change. Only the centre goes through
    // the full transform; the quad takes just its scale, so it stays upright when the emitter is
    // rotated.
    const Vector2 centre = toTarget.Apply({particle.position.x, -particle.position.y});
    const float scale = toTarget.UniformScale();
    const Rect area{centre.x - size * scale / 2, centre.y - size * scale / 2, size * scale, size * scale};
    if (sprite_) {
      AppendSimple(mesh, sprite_, area, color);
    } else {
      // Indices count from the vertices already in the mesh: a second square starts at 4 and uses
      // 4, 5, 6 and 4, 6, 7.
      const auto base = static_cast<int32_t>(mesh.vertices.size());
      const Color8 bytes = color.ToBytes();
      mesh.vertices.push_back({{area.x, area.y}, bytes, {0, 0}});
      mesh.vertices.push_back({{area.Right(), area.y}, bytes, {1, 0}});
      mesh.vertices.push_back({{area.Right(), area.Bottom()}, bytes, {1, 1}});
      mesh.vertices.push_back({{area.x, area.Bottom()}, bytes, {0, 1}});
      mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  return mesh;
}

void ParticleEmitter::Draw(Renderer& renderer, const Affine2& toTarget) const {
  const Mesh mesh = BuildMesh(toTarget);
  // The vertices are already in target pixels, so passing toTarget here would apply it twice.
  if (!mesh.vertices.empty()) renderer.Draw(mesh, Affine2{}, sprite_.texture, Paint{.blend = BlendMode::Additive});
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::ParticleEmitter)
