// The window and renderer headless: pixels come out where they were drawn, batches join as they should, clips
// stack, textures outlive their holders, and a missing display is one clear error.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <glm/common.hpp>

#include "PictureSupport.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // A null value removes the variable for the object's lifetime. The old value is copied into a
  // string first, because the pointer from getenv may no longer hold it once the environment
  // changes.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back the old value, or removes the variable if there was none. Several objects in one
  // scope are undone in reverse order, also when a test leaves early.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  // Empty means the variable wasn't set, which is different from being set to an empty string.
  std::optional<std::string> old_;
};

class HeadlessRenderer : public testing::Test {
 protected:
  // Declared before the renderer, which is built from it: members are destroyed in reverse, so the
  // renderer goes while its window still exists. Each test gets a fresh fixture and so a fresh
  // pair.
  Window window{{.size = {64, 48}, .headless = true}};
  Renderer renderer{window};
};

TEST_F(HeadlessRenderer, DrawsColouredAndTexturedGeometry) {
  // Stretched to 20 pixels, the two texels have their centres 5 and 15 pixels in. The samples at x
  // = 24 and x = 36 lie outside that span, where smooth filtering can't mix the two colours.
  Image checker(2, 1);
  checker.Set(0, 0, {0, 255, 0, 255});
  checker.Set(1, 0, {0, 0, 255, 255});
  auto texture = Texture::Create(checker);

  renderer.BeginFrame(Color::Hex(0x102030));
  renderer.FillRect({0, 0, 10, 10}, Color::Hex(0xFF0000));
  Mesh quad;
  quad.AddRect({0, 0, 20, 10}, {0, 0, 1, 1}, Color::White().ToBytes());
  renderer.Draw(quad, Affine2::Translate({20, 20}), texture);
  renderer.FillRect({0, 0, 10, 10}, Color::Hex(0xFFFFFF, 0.5f), Affine2::Translate({40, 0}));
  const Image picture = renderer.Capture();

  ASSERT_EQ(picture.Size(), glm::ivec2(64, 48));
  EXPECT_EQ(picture.At(5, 5), (Color8{255, 0, 0, 255}));
  EXPECT_EQ(picture.At(30, 5), (Color8{0x10, 0x20, 0x30, 255}));  // the clear colour
  EXPECT_EQ(picture.At(24, 25), (Color8{0, 255, 0, 255}));
  EXPECT_EQ(picture.At(36, 25), (Color8{0, 0, 255, 255}));
  const Color8 blended = picture.At(45, 5);  // half white over the clear colour
  // Red is (16 + 255) / 2, about 135; the tolerance allows for rounding in the blend.
  EXPECT_NEAR(blended.r, (0x10 + 255) / 2, 2);
  EXPECT_NEAR(blended.b, (0x30 + 255) / 2, 2);
}

// A picture turned a little and scaled far past the target: the software renderer once read past the
// texture's end filling such large triangles (a crash under the address sanitizer).
TEST(HeadlessWindow, LargeTurnedPictureDrawsWhole) {
  Window wide{{.size = {1280, 720}, .headless = true}};
  Renderer drawing{wide};
  Image halves(512, 512);
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) halves.Set(x, y, x < 256 ? Color8{255, 0, 0, 255} : Color8{0, 0, 255, 255});
  }
  auto texture = Texture::Create(halves);
  drawing.BeginFrame(Color::Black());
  Mesh quad;
  // The quad reaches 1000 units from its middle each way, well past the 1280 x 720 target even
  // when turned. Each target corner must therefore show red or blue; black would mean a part
  // wasn't filled.
  quad.AddRect({-1000, -1000, 2000, 2000}, {0, 0, 1, 1}, Color::White().ToBytes());
  drawing.Draw(quad, Affine2::Translate({640, 360}) * Affine2::Rotate(0.01f), texture);
  const Image picture = drawing.Capture();
  // Red meets blue at the middle, x = 640. A turn of 0.01 moves that border by less than 4 pixels
  // at the top and bottom, so the sampled points are far from it.
  EXPECT_EQ(picture.At(300, 360), (Color8{255, 0, 0, 255}));
  EXPECT_EQ(picture.At(980, 360), (Color8{0, 0, 255, 255}));
  EXPECT_EQ(picture.At(2, 2), (Color8{255, 0, 0, 255}));
  EXPECT_EQ(picture.At(1277, 717), (Color8{0, 0, 255, 255}));
}

TEST_F(HeadlessRenderer, AdditiveTintAndGrey) {
  renderer.BeginFrame(Color::Hex(0x404040));
  renderer.FillRect({0, 0, 10, 10}, Color::Hex(0x202020));
  Mesh quad;
  quad.AddRect({0, 0, 10, 10}, {0, 0, 1, 1}, Color::Hex(0x303030).ToBytes());
  renderer.Draw(quad, Affine2::Translate({20, 0}), nullptr, {.blend = BlendMode::Additive});
  Mesh red;
  red.AddRect({0, 0, 10, 10}, {0, 0, 1, 1}, Color::Hex(0xFF0000).ToBytes());
  renderer.Draw(red, Affine2::Translate({40, 0}), nullptr, {.tint = Color::Hex(0x808080)});
  renderer.Draw(red, Affine2::Translate({40, 20}), nullptr, {.grey = true});
  const Image picture = renderer.Capture();
  // Additive blending sums the channels: 0x40 + 0x30 = 0x70.
  EXPECT_EQ(picture.At(25, 5), (Color8{0x70, 0x70, 0x70, 255}));
  // The tint multiplies the vertex colour: 255 x 128 / 255 = 128.
  EXPECT_NEAR(picture.At(45, 5).r, 128, 1);
  // Grey uses the same brightness weights as a colour with no saturation, so pure red becomes 76
  // here too.
  EXPECT_EQ(picture.At(45, 25), (Color8{76, 76, 76, 255}));
}

TEST_F(HeadlessRenderer, SlantedEdgesAreSmoothedWhilePixelAlignedOnesStaySharp) {
  renderer.BeginFrame(Color::Black());
  Mesh triangle;
  triangle.AddTriangle({{0, 0}, {255, 255, 255, 255}, {}}, {{40, 0}, {255, 255, 255, 255}, {}},
                       {{0, 40}, {255, 255, 255, 255}, {}});
  renderer.Draw(triangle, {});
  renderer.FillRect({50, 10, 5, 5}, Color::White());
  const Image picture = renderer.Capture();
  // On the slanted edge some pixels are partly covered: neither black nor white.
  int partial = 0;
  for (int x = 0; x < 40; ++x) {
    // The slanted edge is the line x + y = 40. The centre of pixel (x, 39 - x) lies exactly on it,
    // so the loop walks along the half-covered pixels.
    const std::uint8_t v = picture.At(x, 39 - x).r;
    if (v > 20 && v < 235) ++partial;
  }
  EXPECT_GT(partial, 10);
  EXPECT_EQ(picture.At(50, 10).r, 255);
  // The square covers x 50 to 55, so pixels 49 and 55 are its direct neighbours. Any smoothing of
  // its straight edges would spill into them.
  EXPECT_EQ(picture.At(49, 10).r, 0);
  EXPECT_EQ(picture.At(55, 10).r, 0);
}

// Round panels whose corners take a whole side (a circle, a pill) are as even inside as any other: their soft rim
// and their hairline stay outside the fill. Where two corners' arcs met, the rim had folded back over the fill,
// and a translucent panel showed a dark seam across its middle.
TEST(PanelPicture, WholeSideRoundPanelsAreEvenInside) {
  Window window({.size = {400, 120}, .headless = true});
  Renderer renderer(window);
  renderer.BeginFrame(Color::Black());
  struct Shape {
    Rect area;
    float radius;
    bool edged;
  };
  // Each radius is half the shorter side, so two corner arcs meet with no straight piece between
  // them: a circle, a pill, and a circle with an edge line. The fractional positions put the sides
  // between pixels, and the shapes lie far enough apart not to blend with each other.
  const Shape shapes[] = {{{10.5f, 20.25f, 80, 80}, 40, false},
                          {{110.25f, 36.5f, 160, 48}, 24, false},
                          {{290.5f, 20.5f, 80, 80}, 40, true}};
  Mesh mesh;
  for (const Shape& shape : shapes) {
    PanelStyle style{.fill = Color::White().WithAlpha(0.5f), .radius = shape.radius, .feather = 1.5f};
    if (shape.edged) style.edge = Color::White().WithAlpha(0.5f), style.edgeWidth = 2;
    AppendPanel(mesh, shape.area, style);
  }
  renderer.Draw(mesh, {});
  const Image picture = renderer.Capture();
  picture.SavePng(PicturePath("round-panels.png"));
  for (const Shape& shape : shapes) {
    // Skips the rim, where the colour is meant to change: 2 pixels cover the feather of 1.5, and
    // the edged panel needs 2 more for its edge width.
    const float inset = shape.edged ? 4.0f : 2.0f;
    int uneven = 0, inside = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        // Distance from the pixel's centre to the rounded rectangle's edge, negative inside.
        const glm::vec2 p{x + 0.5f, y + 0.5f};
        // Half the size less the radius gives the inner box on which the corner arcs are centred.
        // For the circles it shrinks to a point.
        const glm::vec2 half = shape.area.Size() / 2.0f - shape.radius;
        const glm::vec2 d = glm::abs(p - shape.area.Center()) - half;
        // For a point 30 to the right of the first circle's centre, d is (30, 0), so the result is
        // 30 + 0 - 40 = -10: ten pixels inside.
        const float outside =
            std::hypot(std::max(d.x, 0.0f), std::max(d.y, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f) - shape.radius;
        if (outside > -inset) continue;
        ++inside;
        // Half white over black is about 128. A pixel covered twice would come out near 191, so
        // overlapping triangles are counted as uneven.
        uneven += std::abs(picture.At(x, y).r - 128) > 2;
      }
    }
    // Without this, a shape for which no pixel was tested would pass the evenness check.
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(uneven, 0) << "panel at " << shape.area.x << ", " << shape.area.y;
  }
}

TEST_F(HeadlessRenderer, ClipsStackAndEmptyClipsDrawNothing) {
  renderer.BeginFrame(Color::Black());
  renderer.PushClip({10, 10, 30, 30});
  renderer.PushClip({0, 0, 20, 20});  // narrows to 10..20
  renderer.FillRect({0, 0, 64, 48}, Color::Hex(0xFF0000));
  renderer.PopClip();
  // The two clips share no pixel. The empty result must block drawing, not count as no clip at
  // all, or the green fill would replace the red at (15, 15).
  renderer.PushClip({50, 50, 10, 10});  // outside the first: nothing
  renderer.FillRect({0, 0, 64, 48}, Color::Hex(0x00FF00));
  renderer.PopClip();
  renderer.PopClip();
  renderer.PopClip();  // one too many is harmless
  // Lies outside both earlier clips, so it shows only if the pops, including the extra one, left
  // the whole target open.
  renderer.FillRect({60, 0, 4, 4}, Color::Hex(0x0000FF));
  const Image picture = renderer.Capture();
  EXPECT_EQ(picture.At(15, 15), (Color8{255, 0, 0, 255}));
  EXPECT_EQ(picture.At(25, 25), (Color8{0, 0, 0, 255}));
  EXPECT_EQ(picture.At(5, 5), (Color8{0, 0, 0, 255}));
  EXPECT_EQ(picture.At(62, 2), (Color8{0, 0, 255, 255}));
}

TEST_F(HeadlessRenderer, BatchesJoinInSubmissionOrder) {
  auto a = Texture::Create(Image(4, 4, {255, 255, 255, 255}));
  // Has the same pixels as the first texture, so the counts below show that batches are split by
  // texture object and not by content.
  auto b = Texture::Create(Image(4, 4, {255, 255, 255, 255}));
  Mesh quad;
  quad.AddRect({0, 0, 4, 4}, {0, 0, 1, 1}, {});
  renderer.BeginFrame(Color::Black());
  renderer.Draw(quad, {}, a);
  renderer.Draw(quad, Affine2::Translate({5, 0}), a);
  // Only the transform differs between the two draws, and that alone must not start a new batch.
  EXPECT_EQ(renderer.Stats().batches, 1);
  renderer.Draw(quad, {}, b);
  renderer.Draw(quad, {}, a);  // back to a: order is kept, so a new batch
  EXPECT_EQ(renderer.Stats().batches, 3);
  renderer.Draw(quad, {}, a, {.blend = BlendMode::Additive});
  EXPECT_EQ(renderer.Stats().batches, 4);
  // Five draws of a two-triangle quad, however they were batched.
  EXPECT_EQ(renderer.Stats().triangles, 10);
  renderer.EndFrame();
}

TEST_F(HeadlessRenderer, BrokenMeshesDrawNothing) {
  renderer.BeginFrame(Color::Black());
  Mesh badIndex;
  badIndex.AddRect({0, 0, 10, 10}, {0, 0, 1, 1}, Color::White().ToBytes());
  // The quad has four vertices, so 3 is the highest valid index.
  badIndex.indices.back() = 7;
  renderer.Draw(badIndex, {});
  Mesh notANumber;
  notANumber.AddRect({0, 0, std::nanf(""), 10}, {0, 0, 1, 1}, Color::White().ToBytes());
  renderer.Draw(notANumber, {});
  // Both meshes must be dropped before they reach a batch, not merely leave no visible pixels.
  EXPECT_EQ(renderer.Stats().batches, 0);
  Mesh huge;
  // Enormous but finite, so unlike the two above it has to be drawn, and to cover the whole
  // target.
  huge.AddRect({-1e30f, -1e30f, 2e30f, 2e30f}, {0, 0, 1, 1}, Color::Hex(0x00FF00).ToBytes());
  renderer.Draw(huge, {});
  EXPECT_EQ(renderer.Capture().At(30, 30), (Color8{0, 255, 0, 255}));
}

TEST_F(HeadlessRenderer, TexturesOutliveTheirHoldersAndChangeInPlace) {
  Mesh quad;
  quad.AddRect({0, 0, 8, 8}, {0, 0, 1, 1}, {});
  std::shared_ptr<Texture> kept;
  {
    auto atlasPage = Texture::Create(Image(8, 8, {255, 0, 0, 255}));
    kept = atlasPage;  // a sprite still holds the page after its atlas lets go
  }
  renderer.BeginFrame(Color::Black());
  renderer.Draw(quad, {}, kept);
  EXPECT_EQ(renderer.Capture().At(4, 4), (Color8{255, 0, 0, 255}));

  // Overwrites only the lower-right quarter of the 8 x 8 page. The texture has already been drawn
  // once, so the change has to reach the renderer's copy as well.
  kept->Write(Image(4, 4, {0, 255, 0, 255}), 4, 4);
  renderer.BeginFrame(Color::Black());
  renderer.Draw(quad, {}, kept);
  const Image picture = renderer.Capture();
  EXPECT_EQ(picture.At(1, 1), (Color8{255, 0, 0, 255}));
  EXPECT_EQ(picture.At(6, 6), (Color8{0, 255, 0, 255}));

  // Grown during a frame, as the glyph atlas does: what was drawn before still shows its pixels.
  Image taller(8, 16, {0, 0, 255, 255});
  // Keeps the old 8 x 8 pixels in the upper half and leaves the lower half blue.
  taller.Blit(kept->Pixels(), 0, 0);
  Mesh top;
  top.AddRect({10, 0, 8, 8}, {0, 0, 1, 1}, {});
  renderer.BeginFrame(Color::Black());
  renderer.Draw(top, {}, kept);
  // Falls between two draws of the same frame. The first quad's uv of 0..1 was meant for the 8 x 8
  // page; read against the taller one, pixel (16, 6) would land in the blue half instead of
  // showing green.
  kept->Replace(taller);
  Mesh bottom;
  // Starting at v = 0.5, it shows just the newly added lower half.
  bottom.AddRect({20, 0, 8, 8}, {0, 0.5f, 1, 0.5f}, {});
  renderer.Draw(bottom, {}, kept);
  const Image grown = renderer.Capture();
  EXPECT_EQ(grown.At(11, 1), (Color8{255, 0, 0, 255}));
  EXPECT_EQ(grown.At(16, 6), (Color8{0, 255, 0, 255}));
  EXPECT_EQ(grown.At(24, 4), (Color8{0, 0, 255, 255}));

  kept->Replace(Image(16, 16, {0, 0, 255, 255}));  // uploaded again at the new size
  renderer.BeginFrame(Color::Black());
  renderer.Draw(quad, {}, kept);
  EXPECT_EQ(renderer.Capture().At(4, 4), (Color8{0, 0, 255, 255}));
}

TEST(HeadlessWindow, TextureSurvivesItsRenderer) {
  auto texture = Texture::Create(Image(4, 4, {9, 9, 9, 255}));
  Mesh quad;
  quad.AddRect({0, 0, 4, 4}, {0, 0, 1, 1}, {});
  // The window and renderer end with each round while the texture stays, so the second renderer
  // must be able to draw a texture that an earlier one has already used.
  for (int round = 0; round < 2; ++round) {
    Window window({.size = {8, 8}, .headless = true});
    Renderer renderer(window);
    renderer.BeginFrame(Color::Black());
    renderer.Draw(quad, {}, texture);
    EXPECT_EQ(renderer.Capture().At(1, 1), (Color8{9, 9, 9, 255}));
  }
}

TEST(HeadlessWindow, ResizeChangesTheTargetAndQueuesAnEvent) {
  Window window({.size = {32, 32}, .headless = true});
  Renderer renderer(window);
  window.Resize({40, 20});
  renderer.BeginFrame(Color::Black());
  EXPECT_EQ(renderer.Capture().Size(), glm::ivec2(40, 20));
  window.Push({.kind = InputKind::PointerDown, .position = {3, 4}});
  const auto events = window.TakeEvents();
  // The resize queued its own event before the pointer event was pushed, and events come out in
  // that order. Taking them empties the queue, as the last check confirms.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputKind::Resize);
  EXPECT_EQ(events[1].position, glm::vec2(3, 4));
  EXPECT_TRUE(window.TakeEvents().empty());
}

TEST(Textures, TransparentEdgesTakeTheirNeighboursColour) {
  Image dot(3, 1, {0, 0, 0, 0});
  dot.Set(1, 0, {200, 100, 50, 255});
  const auto texture = Texture::Create(dot);
  // The colour spreads into the clear pixel while its alpha stays 0. Smooth filtering across the
  // edge then doesn't pull in black.
  EXPECT_EQ(texture->Pixels().At(0, 0), (Color8{200, 100, 50, 0}));
  EXPECT_EQ(texture->Pixels().At(1, 0), (Color8{200, 100, 50, 255}));
}

TEST(HeadlessWindow, CapturedPictureBlursAndSaves) {
  Window window({.size = {64, 32}, .headless = true});
  Renderer renderer(window);
  renderer.BeginFrame(Color::Black());
  renderer.FillRect({32, 0, 32, 32}, Color::White());
  const auto blurred = renderer.CaptureBlurred(8, 2);
  // The second argument divides the size, so 64 x 32 becomes 32 x 16 and the black-to-white edge
  // moves from x = 32 to x = 16.
  ASSERT_EQ(blurred->Size(), glm::ivec2(32, 16));
  const Image& pixels = blurred->Pixels();
  EXPECT_LT(pixels.At(2, 8).r, 10);
  EXPECT_GT(pixels.At(30, 8).r, 245);
  EXPECT_GT(pixels.At(16, 8).r, 90);  // the edge is soft
  EXPECT_LT(pixels.At(16, 8).r, 165);

  const std::string path = std::string(std::filesystem::temp_directory_path() / "korvex-render-save.png");
  renderer.SavePng(path);
  const Image back = Image::Load(path);
  EXPECT_EQ(back.At(40, 10), (Color8{255, 255, 255, 255}));
  std::filesystem::remove(path);
  // A path that can't be written must raise an error, so that a caller doesn't take the picture
  // for saved.
  EXPECT_THROW(renderer.SavePng("/nonexistent-folder/x.png"), ImageError);
  EXPECT_THROW(Image::Load("/nonexistent-folder/x.png"), ImageError);
  const std::string notSvg = "<svg this is not";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(notSvg.data()), notSvg.size());
  EXPECT_THROW(Image::FromSvg(bytes, {0, 10}), ImageError);
  EXPECT_THROW(Image::FromSvg(bytes, {100000, 10}), ImageError);
}

TEST(DesktopWindow, MissingDisplayIsOneClearError) {
  // Names a driver that needs a display, then removes both display variables, so the outcome
  // doesn't depend on the desktop the tests are run from.
  ScopedEnv driver("SDL_VIDEODRIVER", "x11");
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  // Caught by hand because the message matters too, not only the type.
  try {
    Window window({});
    FAIL() << "a window opened without a display";
  } catch (const DisplayError& error) {
    EXPECT_NE(std::string(error.what()).find("no display"), std::string::npos) << error.what();
  }
}

TEST(DesktopWindow, SystemEventsBecomeOurEvents) {
  // SDL's dummy driver needs no display, yet the window takes the ordinary desktop path, which is
  // why it must not report itself as headless.
  ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  Window window({.size = {320, 200}});
  Renderer renderer(window);
  EXPECT_FALSE(window.Headless());
  EXPECT_EQ(window.Size(), glm::ivec2(320, 200));
  // Empties the queue so that the count of three below covers only the events pushed here.
  window.TakeEvents();  // what the system said on opening

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 12;
  e.button.y = 34;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event, so the variable can be reused. It is a union, and clearing it
  // keeps fields of the previous kind from showing through.
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_TEXTINPUT;
  // One character in three UTF-8 bytes, which must arrive whole and unchanged.
  std::strcpy(e.text.text, "\xE1\xBB\x87");  // ệ
  SDL_PushEvent(&e);

  const auto events = window.TakeEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, InputKind::PointerDown);
  EXPECT_EQ(events[0].position, glm::vec2(12, 34));
  EXPECT_EQ(events[0].button, PointerButton::Primary);
  EXPECT_EQ(events[1].kind, InputKind::KeyDown);
  EXPECT_EQ(events[1].key, "Escape");
  EXPECT_EQ(events[2].text, "\xE1\xBB\x87");

  // Drawing and capturing must also work through a window that isn't headless.
  renderer.BeginFrame(Color::Hex(0x00FF00));
  EXPECT_EQ(renderer.Capture().At(1, 1), (Color8{0, 255, 0, 255}));
  renderer.EndFrame();
}

}  // namespace
}  // namespace engine
