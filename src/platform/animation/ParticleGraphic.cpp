/*
 * Rebuilds the emitter's mesh on each draw, tints it with the graphic's own colour and submits it
 * with additive blending.
 */
#include "platform/animation/ParticleGraphic.h"

#include "platform/animation/ParticleEmitter.h"
#include "platform/scene/Node.h"

namespace engine {

void ParticleGraphic::Draw(const ui::DrawContext& context) {
  const ParticleEmitter* emitter = GetComponent<ParticleEmitter>();
  if (!emitter || emitter->ParticleCount() == 0) return;
  Mesh mesh = emitter->BuildMesh(Affine2{});
  for (Vertex& vertex : mesh.vertices) {
    // Works in 0 to 1, where colours multiply: a byte of 255 under a tint of 0.5 gives 0.5.
    const Color tinted =
        Color{vertex.color.r / 255.0f, vertex.color.g / 255.0f, vertex.color.b / 255.0f, vertex.color.a / 255.0f} *
        color;
    vertex.color = tinted.ToBytes();
  }
  context.Submit(mesh, emitter->SpriteTexture(), Paint{.blend = BlendMode::Additive});
}

}  // namespace engine

DEFINE_DESCRIPTION(engine::ParticleGraphic)
