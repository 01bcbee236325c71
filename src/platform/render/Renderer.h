// Draws the frame: triangles, batched by texture and blend in the order they are submitted, over SDL's geometry
// drawing. Colours are straight alpha everywhere. Headless, a frame costs only the building of its batches: the
// pixels are made only when a picture is asked for (Capture, SavePng, CaptureBlurred), by the software renderer at
// twice the size and averaged down, so that pictures show smooth edges as a window does.
//
//   renderer.BeginFrame(Color::Hex(0x0B1426));
//   renderer.Draw(mesh, transform, texture);        // a cached image or panel mesh
//   layout.Draw(renderer, transform);               // text
//   renderer.EndFrame();
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/render/Image.h"

namespace engine {

class Texture;
class Window;

enum class BlendMode : std::uint8_t { Alpha, Additive };

// How a draw is coloured: the tint multiplies vertex (and texture) colour; grey draws in greys.
struct Paint {
  Color tint = Color::White();
  BlendMode blend = BlendMode::Alpha;
  bool grey = false;
};

struct RenderStats {
  int batches = 0;  // draw calls the frame needs
  int triangles = 0;
};

class Renderer {
 public:
  // Throws DisplayError when the window gives no way to draw. The window must outlive the renderer.
  explicit Renderer(Window& window);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Pixels of the target: the drawable size of the window.
  glm::ivec2 TargetSize() const;

  void BeginFrame(Color clear);
  // A mesh in local coordinates, placed by `transform`; without a texture its vertex colours are drawn.
  void Draw(const Mesh& mesh, const Affine2& transform, const std::shared_ptr<Texture>& texture = nullptr,
            const Paint& paint = {});
  // Triangles already in target pixels: points projected from 3D by a camera, for instance.
  void DrawProjected(std::span<const Vertex> vertices, std::span<const std::int32_t> indices,
                     const std::shared_ptr<Texture>& texture = nullptr, const Paint& paint = {});
  void FillRect(const Rect& area, Color color, const Affine2& transform = {});

  // Clipping to rectangles in target pixels: each push narrows the one before; pops undo pushes.
  void PushClip(const Rect& area);
  // The same with a local rectangle under a transform (its bounding box, for a rotated one).
  void PushClip(const Rect& local, const Affine2& transform);
  void PopClip();

  // Shows the frame in the window; headless, the frame is dropped undrawn.
  void EndFrame();
  // Draws what was submitted so far and reads the picture back.
  Image Capture();
  void SavePng(const std::string& path);
  // The current picture blurred, as a texture (a blurred snapshot behind a popup). Reduced first by `reduce`.
  std::shared_ptr<Texture> CaptureBlurred(int radius, int reduce = 2);

  // What the frame so far asks of the GPU.
  RenderStats Stats() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
