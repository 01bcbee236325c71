// Draws one frame of everything the renderer offers into a headless 1280 x 720 target and writes it as
// render-demo.png next to the build's bin folder, for a person to look at. Asserts only what must hold.
#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include "PictureSupport.h"

#include "platform/render/Camera.h"
#include "platform/render/ImageGeometry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

constexpr std::string_view kEmblem = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <defs>
    <radialGradient id="glow" cx="50%" cy="40%" r="60%">
      <stop offset="0" stop-color="#FFE3A3"/><stop offset="1" stop-color="#E0761F"/>
    </radialGradient>
    <linearGradient id="ring" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0" stop-color="#9FD4FF"/><stop offset="1" stop-color="#2B5A9E"/>
    </linearGradient>
  </defs>
  <circle cx="50" cy="50" r="46" fill="url(#ring)"/>
  <circle cx="50" cy="50" r="36" fill="url(#glow)"/>
  <path d="M50 22 L58 44 L80 44 L62 58 L69 80 L50 66 L31 80 L38 58 L20 44 L42 44 Z" fill="#FFFFFF" opacity="0.9"/>
</svg>)svg";

// A frame for slicing: 48 x 48 with 16-pixel borders.
constexpr std::string_view kFrame = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48">
  <defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
    <stop offset="0" stop-color="#3A6FB5"/><stop offset="1" stop-color="#1D3566"/></linearGradient></defs>
  <rect x="1" y="1" width="46" height="46" rx="10" fill="url(#g)" stroke="#A9D2FF" stroke-width="2"/>
</svg>)svg";

TEST(Picture, PanelsImagesFillsLinesAndSvg) {
  const auto window = PictureWindow({1280, 720});
  Renderer renderer(*window);
  renderer.BeginFrame(Color::Hex(0x0B1426));

  // The ground: a navy gradient.
  Mesh ground;
  AppendPanel(ground, {0, 0, 1280, 720},
              {.fill = Color::Hex(0x16284A), .fillBottom = Color::Hex(0x070D1A), .feather = 0});
  renderer.Draw(ground, {});

  // Translucent panels with one cut corner and a hairline edge, and a rounded one.
  Mesh panels;
  AppendPanel(panels, {40, 40, 560, 300},
              {.fill = Color::Hex(0x1E3A66, 0.75f), .edge = Color::Hex(0x9CC8FF, 0.8f), .cuts = {0, 36, 0, 0}});
  AppendPanel(panels, {640, 40, 600, 300},
              {.fill = Color::Hex(0x25467A, 0.7f),
               .fillBottom = Color::Hex(0x0F2040, 0.9f),
               .edge = Color::Hex(0xFFFFFF, 0.35f),
               .radius = 18});
  renderer.Draw(panels, {});

  // Sliced frames at three sizes, hollow and filled.
  auto frame = Texture::Create(Image::FromSvg(Bytes(kFrame), {48, 48}));
  Sprite framed = Sprite::Whole(frame);
  framed.border = {16, 16, 16, 16};
  Mesh sliced;
  AppendSliced(sliced, framed, {70, 80, 220, 90}, Color::White());
  AppendSliced(sliced, framed, {310, 80, 260, 200}, Color::White(), false);
  AppendSliced(sliced, framed, {70, 190, 60, 40}, Color::White());
  renderer.Draw(sliced, {}, frame);

  // The emblem drawn from SVG, plain, tinted, greyed and rotated.
  auto emblem = Texture::Create(Image::FromSvg(Bytes(kEmblem), {128, 128}));
  const Sprite star = Sprite::Whole(emblem);
  Mesh simple;
  AppendSimple(simple, star, {-64, -64, 128, 128}, Color::White());
  renderer.Draw(simple, Affine2::Translate({740, 160}), emblem);
  renderer.Draw(simple, Affine2::Translate({880, 160}), emblem, {.tint = Color::Hex(0x80FF80)});
  renderer.Draw(simple, Affine2::Translate({1020, 160}), emblem, {.grey = true});
  renderer.Draw(simple, Affine2::Translate({1150, 260}) * Affine2::Rotate(0.5f) * Affine2::Scale({0.6f, 0.6f}), emblem);

  // Fills: bars and pies of every method.
  const Sprite white;
  Mesh fills;
  float x = 60;
  for (const Fill& fill : {Fill{FillMethod::Horizontal, 0, 0.7f}, Fill{FillMethod::Vertical, 0, 0.4f},
                           Fill{FillMethod::Radial90, 0, 0.5f}, Fill{FillMethod::Radial180, 0, 0.75f},
                           Fill{FillMethod::Radial360, 2, 0.62f}, Fill{FillMethod::Radial360, 0, 0.3f, false}}) {
    AppendFilled(fills, white, {x, 400, 90, 90}, Color::Hex(0x203556), {fill.method, fill.origin, 1});
    AppendFilled(fills, white, {x, 400, 90, 90}, Color::Hex(0xFFB347), fill);
    x += 110;
  }
  renderer.Draw(fills, {});
  Mesh pies;
  AppendFilled(pies, star, {0, 0, 90, 90}, Color::White(), {FillMethod::Radial360, 2, 0.8f});
  renderer.Draw(pies, Affine2::Translate({720, 400}), emblem);

  // Lines: a gradient polyline, a closed one, and a tiled textured arrow.
  Mesh lines;
  const glm::vec2 zigzag[] = {{60, 560}, {200, 620}, {340, 540}, {480, 650}, {620, 560}};
  AppendLine(lines, zigzag, {.width = 8, .colors = Gradient(Color::Hex(0x4FC3FF), Color::Hex(0xFF5A8C))});
  const glm::vec2 box[] = {{860, 420}, {1000, 420}, {1040, 480}, {900, 500}};
  AppendLine(lines, box, {.width = 3, .colors = Gradient(Color::Hex(0xFFFFFF, 0.8f)), .closed = true});
  renderer.Draw(lines, {});
  Mesh arrow;
  const glm::vec2 arc[] = {{700, 650}, {850, 600}, {1000, 585}, {1150, 600}, {1230, 640}};
  AppendLine(arrow, arc, {.width = 28, .textureScale = {10.1f, 1}});
  renderer.Draw(arrow, {}, emblem, {.blend = BlendMode::Additive});

  // A clipped area: the emblem cut by a rectangle mask.
  renderer.PushClip({1100, 400, 80, 60});
  renderer.Draw(simple, Affine2::Translate({1140, 430}), emblem);
  renderer.PopClip();

  // World space: a floor of emblem tiles seen by a tilted perspective camera inside the hollow frame.
  Camera camera;
  camera.screen = {1280, 720};
  camera.viewport = {312.0f / 1280, (720.0f - 278) / 720, 256.0f / 1280, 196.0f / 720};
  camera.position = {0, 3, -4.5f};
  camera.rotation = glm::angleAxis(glm::radians(34.0f), glm::vec3(1, 0, 0));
  Mesh tiles;
  for (int row = -2; row <= 2; ++row) {
    for (int column = -2; column <= 2; ++column) {
      AppendSimple(tiles, star, {column * 1.1f - 0.5f, row * 1.1f - 0.5f, 1, 1}, Color::White());
    }
  }
  const glm::mat4 floor = glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(1, 0, 0));
  const Mesh onScreen = camera.Project(tiles, floor);
  renderer.PushClip({312, 82, 256, 196});
  renderer.DrawProjected(onScreen.vertices, onScreen.indices, emblem);
  renderer.PopClip();

  // A tutorial's dim over the fills, with a soft hole over one of them.
  Mesh dim;
  AppendCutout(dim, {40, 385, 690, 120}, {380, 395, 100, 100}, Color::Black().WithAlpha(0.55f), 6);
  renderer.Draw(dim, {});

  const Image picture = renderer.Capture();
  const std::string path = PicturePath("render-demo.png");
  picture.SavePng(path);
  std::cout << "picture: " << path << "\n";
  EXPECT_EQ(picture.Size(), glm::ivec2(1280, 720));
  EXPECT_GT(picture.At(740, 160).r, 200);     // the emblem's star
  const Color8 grey = picture.At(1020, 125);  // greyed emblem: r = g = b
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(picture.At(1190, 430), picture.At(1250, 430));  // beside the clip only the ground shows
}

}  // namespace
}  // namespace engine
