// Fill, slice, panel and line geometry: the numbers an image or a line component relies on.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/render/ImageGeometry.h"
#include "platform/render/Shapes.h"

namespace engine {
namespace {

// Builds meshes with the Append functions and checks the vertices and indices they write, with no
// window or renderer involved. The fill, slice, panel and cutout tests compare total area, and
// look at a centroid or at single vertices where area can't tell the right place from the wrong
// one. The line tests count indices and check texture coordinates and colours, and the last test
// covers colour parsing alone. Area adds absolute triangle areas, so winding doesn't matter, but
// overlapping triangles count twice and show up as too much. Expected positions have y growing
// downward.
float Area(const Mesh& mesh) {
  float sum = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
    sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return sum;
}

// Weights each triangle's centre by its area, so the result doesn't depend on how the shape was
// cut into triangles. A mesh without area gives (0, 0) instead of dividing by zero.
glm::vec2 Centroid(const Mesh& mesh) {
  glm::vec2 sum{0, 0};
  float total = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                    c = mesh.vertices[mesh.indices[i + 2]].position;
    const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    sum += (a + b + c) / 3.0f * area;
    total += area;
  }
  return total > 0 ? sum / total : sum;
}

// With sides of 100, an amount of 0.25 is an area of 2500, and centroid coordinates read as
// percentages.
const Rect kSquare{0, 0, 100, 100};

struct FillCase {
  Fill fill;
  float area;
  glm::vec2 centroid;  // roughly where the shown part lies; negative: not checked
};

TEST(FillGeometry, ShowsTheRightShareInTheRightPlace) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each fill lists method, origin, amount and direction. Horizontal from origin 1 with 0.25
  // covers x 75 to 100, so its centre is at 87.5. The clockwise Radial90 half is the triangle (0,
  // 100), (0, 0), (100, 0), whose centre is at 33.3 both ways. An amount of 7 must act like 1, and
  // one that is not a number like 0.
  const FillCase cases[] = {
      {{FillMethod::Horizontal, 0, 0.25f}, 2500, {12.5f, 50}},
      {{FillMethod::Horizontal, 1, 0.25f}, 2500, {87.5f, 50}},
      {{FillMethod::Vertical, 0, 0.5f}, 5000, {50, 75}},  // from the bottom
      {{FillMethod::Vertical, 1, 0.5f}, 5000, {50, 25}},
      // From six o'clock clockwise, a quarter is the bottom-left quarter of the square.
      {{FillMethod::Radial360, 0, 0.25f, true}, 2500, {25, 75}},
      {{FillMethod::Radial360, 0, 0.25f, false}, 2500, {75, 75}},
      {{FillMethod::Radial360, 2, 0.75f, true}, 7500, {-1, -1}},
      // About the bottom-left corner, starting up the left edge: the upper-left half.
      {{FillMethod::Radial90, 0, 0.5f, true}, 5000, {33.3f, 33.3f}},
      {{FillMethod::Radial90, 0, 0.5f, false}, 5000, {66.7f, 66.7f}},
      // About the middle of the bottom edge, from the left: the left half.
      {{FillMethod::Radial180, 0, 0.5f, true}, 5000, {25, 50}},
      {{FillMethod::Radial360, 0, 1, true}, 10000, {50, 50}},
      {{FillMethod::Radial360, 0, 7, true}, 10000, {50, 50}},
      {{FillMethod::Radial360, 0, 0, true}, 0, {-1, -1}},
      {{FillMethod::Radial90, 0, nan, true}, 0, {-1, -1}},
      {{FillMethod::Horizontal, 0, nan, true}, 0, {-1, -1}},
  };
  for (const FillCase& c : cases) {
    // The expectations below don't stop the loop, so the trace is what tells which row failed.
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.fill.method) << " origin " << c.fill.origin
                                    << " amount " << c.fill.amount << " clockwise " << c.fill.clockwise);
    Mesh mesh;
    AppendFilled(mesh, Sprite{}, kSquare, Color::White(), c.fill);
    EXPECT_NEAR(Area(mesh), c.area, 1.0f);
    // An empty fill has no centre to compare, so a negative x skips both coordinates.
    if (c.centroid.x >= 0) {
      const glm::vec2 at = Centroid(mesh);
      EXPECT_NEAR(at.x, c.centroid.x, 1.0f);
      EXPECT_NEAR(at.y, c.centroid.y, 1.0f);
    }
  }
}

TEST(FillGeometry, TextureFollowsThePosition) {
  Sprite sprite;
  sprite.pixels = {0, 0, 10, 10};  // no texture: uv covers 0..1
  Mesh mesh;
  // 0.6 of a turn is 216 degrees, so the last ray ends on the top edge between two corners. That
  // vertex needs an interpolated uv; a point at (60, 45), for example, must have (0.5, 0.5).
  AppendFilled(mesh, sprite, {10, 20, 100, 50}, Color::White(), {FillMethod::Radial360, 0, 0.6f});
  for (const Vertex& v : mesh.vertices) {
    EXPECT_NEAR(v.uv.x, (v.position.x - 10) / 100, 1e-4f);
    EXPECT_NEAR(v.uv.y, (v.position.y - 20) / 50, 1e-4f);
  }
}

TEST(ImageLook, PicksTheKindAndKeepsTheAspect) {
  Sprite sprite;
  sprite.pixels = {0, 0, 40, 20};
  sprite.size = {40, 20};
  sprite.border = {5, 5, 5, 5};
  Mesh kept;
  // A 40 x 20 sprite fits into 100 x 100 at scale 2.5, giving 100 x 50. Centring leaves 25 above
  // it, hence the first vertex at (0, 25).
  AppendImage(kept, sprite, {0, 0, 100, 100}, Color::White(), {.preserveAspect = true});
  EXPECT_NEAR(Area(kept), 100 * 50, 0.01f);
  EXPECT_EQ(kept.vertices[0].position, glm::vec2(0, 25));
  Mesh filled;
  // The fill applies to the fitted 100 x 50 area, not to the whole rectangle, so half of it is 50
  // x 50.
  AppendImage(filled, sprite, {0, 0, 100, 100}, Color::White(),
              {.kind = ImageKind::Filled, .fill = {FillMethod::Horizontal, 0, 0.5f}, .preserveAspect = true});
  EXPECT_NEAR(Area(filled), 50 * 50, 0.01f);
  Mesh sliced;
  AppendImage(sliced, sprite, {0, 0, 100, 100}, Color::White(), {.kind = ImageKind::Sliced, .fillCenter = false});
  EXPECT_EQ(sliced.vertices.size(), 8u * 4);
  // Scale 2 makes 80 x 40, placed so that the sprite's middle falls on the local origin.
  EXPECT_EQ(sprite.LocalArea(2), (Rect{-40, -20, 80, 40}));
}

TEST(SlicedGeometry, CornersKeepTheirSizeAndShrinkWhenTheyDoNotFit) {
  Sprite sprite;
  sprite.pixels = {0, 0, 30, 30};
  sprite.border = {10, 10, 10, 10};
  Mesh mesh;
  AppendSliced(mesh, sprite, {0, 0, 200, 100}, Color::White());
  // Nine parts with four vertices of their own. This must stop the test on failure, since the next
  // lines index into the list.
  ASSERT_EQ(mesh.vertices.size(), 9u * 4);
  // The top-left part stays 10 x 10 and shows the first third of the texture.
  EXPECT_EQ(mesh.vertices[2].position, glm::vec2(10, 10));
  EXPECT_NEAR(mesh.vertices[2].uv.x, 1.0f / 3, 1e-5f);
  EXPECT_NEAR(Area(mesh), 200 * 100, 0.01f);

  Mesh hollow;
  AppendSliced(hollow, sprite, {0, 0, 200, 100}, Color::White(), false);
  // Without the centre, 20000 loses the 180 x 80 between the borders and leaves 5600.
  EXPECT_NEAR(Area(hollow), 200 * 100 - 180 * 80, 0.01f);

  Mesh small;
  AppendSliced(small, sprite, {0, 0, 10, 10}, Color::White());
  EXPECT_NEAR(Area(small), 100, 0.01f);
  // Borders of 10 + 10 don't fit into 10, so they shrink to 5 each and the four corners meet in
  // the middle.
  EXPECT_EQ(small.vertices[2].position, glm::vec2(5, 5));
}

TEST(PanelGeometry, CutCornerAndRoundedOutlines) {
  PanelStyle cut;
  cut.cuts = {0, 20, 0, 0};
  const auto outline = PanelOutline({0, 0, 100, 60}, cut);
  // The 20-unit cut replaces the top-right corner with two points, while the other three corners
  // stay single: 5 in all.
  ASSERT_EQ(outline.size(), 5u);
  EXPECT_EQ(outline[1], glm::vec2(80, 0));
  EXPECT_EQ(outline[2], glm::vec2(100, 20));

  // A soft rim would add triangles outside the outline and so raise the measured area.
  cut.feather = 0;
  Mesh mesh;
  AppendPanel(mesh, {0, 0, 100, 60}, cut);
  EXPECT_NEAR(Area(mesh), 100 * 60 - 200, 0.01f);

  PanelStyle round;
  round.radius = 10;
  round.feather = 0;
  Mesh rounded;
  AppendPanel(rounded, {0, 0, 100, 60}, round);
  const float expected = 100 * 60 - (4 - 3.14159f) * 100;
  // Four rounded corners take away about 86 in total. The tolerance leaves room for arcs built
  // from straight pieces.
  EXPECT_NEAR(Area(rounded), expected, 5.0f);
}

TEST(CutoutGeometry, DimsAllButTheHole) {
  Mesh mesh;
  AppendCutout(mesh, {0, 0, 100, 100}, {20, 30, 40, 20}, Color::Black().WithAlpha(0.6f));
  EXPECT_NEAR(Area(mesh), 100 * 100 - 40 * 20, 0.01f);
  Mesh soft;
  AppendCutout(soft, {0, 0, 100, 100}, {20, 30, 40, 20}, Color::Black(), 5);
  // A fade of 5 reaches inward from each side, so the 40 x 20 hole keeps only 30 x 10 uncovered.
  EXPECT_NEAR(Area(soft), 100 * 100 - 30 * 10, 0.01f);  // the fade covers the hole's rim
  Mesh outside;
  AppendCutout(outside, {0, 0, 100, 100}, {200, 200, 10, 10}, Color::Black());
  // A hole that misses the area removes nothing, and must add no triangles beyond the area either.
  EXPECT_NEAR(Area(outside), 100 * 100, 0.01f);
}

TEST(LineGeometry, TilesAreCutSoEveryTileShowsTheWholeTexture) {
  const glm::vec2 points[] = {{0, 0}, {30, 0}};
  LineStyle style;
  style.width = 4;
  style.textureScale = {3, 1};
  Mesh mesh;
  AppendLine(mesh, points, style);
  // One quad per tile, six indices each, so u can stay within 0..1 and the texture never has to
  // repeat.
  EXPECT_EQ(mesh.indices.size(), 3u * 6);
  for (const Vertex& v : mesh.vertices) {
    EXPECT_GE(v.uv.x, -1e-5f);
    EXPECT_LE(v.uv.x, 1 + 1e-5f);
    EXPECT_NEAR(std::fabs(v.position.y), 2, 1e-5f);
  }
  // A half-tile offset shows part tiles at both ends.
  style.textureOffset = {0.5f, 0};
  Mesh shifted;
  AppendLine(shifted, points, style);
  // Starting at u = 0.5, the cuts give a half tile, two whole ones and another half.
  EXPECT_EQ(shifted.indices.size(), 4u * 6);
  EXPECT_NEAR(shifted.vertices[0].uv.x, 0.5f, 1e-5f);
}

TEST(LineGeometry, GradientAndMitredJoin) {
  const glm::vec2 points[] = {{0, 0}, {10, 0}, {10, 10}};
  LineStyle style;
  style.width = 2;
  style.colors = Gradient(Color::Hex(0xFF0000), Color::Hex(0x0000FF));
  Mesh mesh;
  AppendLine(mesh, points, style);
  ASSERT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.vertices[0].color, (Color8{255, 0, 0, 255}));
  // The last vertex isn't the line's end: it closes the second quad back at its start, the join,
  // which is 10 of 20 units along. Half of 255 rounds to 128.
  EXPECT_EQ(mesh.vertices.back().color, (Color8{128, 0, 128, 255}));  // halfway along
  // The corners of the right-angle join lie on its diagonal, one half-width from the point each way.
  bool foundMiter = false;
  for (const Vertex& v : mesh.vertices) {
    // For the point (10, 0) and a half-width of 1, the inner corner is (9, 1).
    if (std::fabs(v.position.x - 9) < 1e-4f && std::fabs(v.position.y - 1) < 1e-4f) foundMiter = true;
  }
  EXPECT_TRUE(foundMiter);
  Mesh none;
  // Two equal points give no direction to offset the sides from, so the line must add nothing.
  const glm::vec2 single[] = {{5, 5}, {5, 5}};
  AppendLine(none, single, style);
  EXPECT_TRUE(none.Empty());
}

TEST(ColorParse, HexAndNames) {
  EXPECT_EQ(Color::Parse("#FF8000")->ToBytes(), (Color8{255, 128, 0, 255}));
  EXPECT_EQ(Color::Parse("#ff000080")->ToBytes(), (Color8{255, 0, 0, 128}));
  EXPECT_EQ(Color::Parse("Orange")->ToBytes(), (Color8{255, 128, 0, 255}));
  // Short forms double each digit: 8 becomes 0x88, which is 136.
  EXPECT_EQ(Color::Parse("#F80")->ToBytes(), (Color8{255, 136, 0, 255}));
  EXPECT_EQ(Color::Parse("#F808")->ToBytes(), (Color8{255, 136, 0, 136}));
  EXPECT_FALSE(Color::Parse("#12345"));
  EXPECT_FALSE(Color::Parse("#GG0"));
  EXPECT_FALSE(Color::Parse("#GG0000"));
  EXPECT_FALSE(Color::Parse("mauve"));
  // Grey is weighted by brightness: red counts about 0.3, and 0.3 x 255 gives 76, where a plain
  // average would give 85.
  EXPECT_EQ(Color::Hex(0xFF0000).Saturated(0).ToBytes(), (Color8{76, 76, 76, 255}));
}

}  // namespace
}  // namespace engine
