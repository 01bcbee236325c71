// Camera projections round-trip, rays meet planes where they should; atlases pack without overlap and keep
// their pages alive for the sprites; an atlas that the content lacks is asked of the registered provider.
#include <cmath>
#include <random>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/assets/AtlasAsset.h"
#include "platform/assets/AtlasRequests.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/SkylinePacker.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Camera, PerspectiveProjectsLikeAPinhole) {
  Camera camera;  // at (0, 0, -10) looking along +z, 60 degrees
  camera.screen = {1920, 1080};
  ExpectNear(camera.WorldToViewport({0, 0, 0}), {0.5f, 0.5f, 10}, 1e-5f);
  // At distance 10 the view is 2 * 10 * tan(30 deg) high: its top edge is there.
  const float top = 10 * std::tan(glm::radians(30.0f));
  ExpectNear(camera.WorldToViewport({0, top, 0}), {0.5f, 1, 10}, 1e-4f);
  ExpectNear(camera.WorldToScreen({0, top, 0}), {960, 0, 10}, 0.05f);
  const float right = top * camera.Aspect();
  ExpectNear(camera.WorldToScreen({right, -top, 0}), {1920, 1080, 10}, 0.05f);
}

TEST(Camera, RoundTripsAndRaysForBothKinds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-3, 3);
  for (Camera::Kind kind : {Camera::Kind::Perspective, Camera::Kind::Orthographic}) {
    Camera camera;
    camera.kind = kind;
    camera.position = {1, 6, -12};
    camera.rotation = glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0)) *
                      glm::angleAxis(glm::radians(-10.0f), glm::vec3(0, 1, 0));
    camera.viewport = {0.25f, 0, 0.75f, 1};
    for (int i = 0; i < 20; ++i) {
      const glm::vec3 world{spread(random), spread(random), spread(random)};
      const glm::vec3 screen = camera.WorldToScreen(world);
      ExpectNear(camera.ScreenToWorld(screen), world, 1e-3f);
      // The ray through the point's screen position passes through the point.
      const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
      const glm::vec3 toPoint = world - ray.origin;
      const glm::vec3 off = toPoint - ray.direction * glm::dot(toPoint, ray.direction);
      EXPECT_LT(glm::length(off), 1e-3f);
    }
  }
}

TEST(Camera, ProjectsAFlatMeshPlacedInTheWorld) {
  Camera camera;  // at (0, 0, -10) looking along +z
  Mesh quad;
  quad.AddRect({-1, -1, 2, 2}, {0, 0, 1, 1}, {});
  const glm::mat4 place = glm::translate(glm::mat4(1), glm::vec3(2, 1, 0));
  const Mesh projected = camera.Project(quad, place);
  ASSERT_EQ(projected.vertices.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const glm::vec2 p = quad.vertices[i].position;
    const glm::vec3 expected = camera.WorldToScreen({p.x + 2, p.y + 1, 0});
    EXPECT_NEAR(projected.vertices[i].position.x, expected.x, 1e-3f);
    EXPECT_NEAR(projected.vertices[i].position.y, expected.y, 1e-3f);
  }
  EXPECT_EQ(projected.indices, quad.indices);
  const glm::mat4 behind = glm::translate(glm::mat4(1), glm::vec3(0, 0, -20));
  EXPECT_TRUE(camera.Project(quad, behind).vertices.empty());
}

TEST(Camera, RayMeetsAPlane) {
  Camera camera;
  camera.position = {0, 10, 0};
  camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // looking straight down
  const Ray ray = camera.ScreenPointToRay({960, 540});
  const auto hit = Intersect(ray, Plane{{0, 1, 0}, {0, 0, 0}});
  ASSERT_TRUE(hit);
  ExpectNear(ray.At(*hit), {0, 0, 0}, 1e-3f);
  EXPECT_FALSE(Intersect(ray, Plane{{1, 0, 0}, {5, 0, 0}}));   // parallel
  EXPECT_FALSE(Intersect(ray, Plane{{0, 1, 0}, {0, 20, 0}}));  // behind
}

TEST(Camera, RayMeetsBoxes) {
  const Ray ray{{0, 0, -10}, {0, 0, 1}};
  EXPECT_NEAR(*Intersect(ray, Box{{0, 0, 0}, {1, 1, 1}}), 9, 1e-5f);
  EXPECT_FALSE(Intersect(ray, Box{{3, 0, 0}, {1, 1, 1}}));
  EXPECT_FALSE(Intersect(ray, Box{{0, 0, -20}, {1, 1, 1}}));                       // behind
  EXPECT_EQ(*Intersect(Ray{{0, 0, 0}, {0, 0, 1}}, Box{{0, 0, 0}, {1, 1, 1}}), 0);  // from inside
  // Turned 45 degrees about y, the box's edge points at the ray: it is met sqrt(2) before its centre.
  const Box turned{{0, 0, 0}, {1, 1, 1}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))};
  EXPECT_NEAR(*Intersect(ray, turned), 10 - std::sqrt(2.0f), 1e-4f);
  EXPECT_TRUE(Intersect(Ray{{1.3f, 0, -10}, {0, 0, 1}}, turned));
  EXPECT_FALSE(Intersect(Ray{{1.5f, 0, -10}, {0, 0, 1}}, turned));
}

TEST(SkylinePacker, PlacesWithoutOverlapAndGrows) {
  SkylinePacker packer(256, 64, 1);
  std::vector<std::pair<glm::ivec2, glm::ivec2>> placed;
  std::mt19937 random(3);
  std::uniform_int_distribution<int> side(4, 40);
  int refused = 0;
  for (int i = 0; i < 200; ++i) {
    const glm::ivec2 size{side(random), side(random)};
    auto at = packer.Place(size);
    if (!at) {
      ++refused;
      packer.GrowHeight(packer.Size().y * 2);
      at = packer.Place(size);
    }
    ASSERT_TRUE(at);
    EXPECT_LE(at->x + size.x, 256);
    EXPECT_LE(at->y + size.y, packer.Size().y);
    for (const auto& [p, s] : placed) {
      const bool apart = at->x >= p.x + s.x || p.x >= at->x + size.x || at->y >= p.y + s.y || p.y >= at->y + size.y;
      ASSERT_TRUE(apart) << "overlap at " << at->x << "," << at->y;
    }
    placed.push_back({*at, size});
  }
  EXPECT_GT(refused, 0);
  EXPECT_FALSE(packer.Place({300, 4}));
  EXPECT_FALSE(packer.Place({0, 4}));
}

TEST(Atlas, PacksPicturesIntoPagesAndSpritesKeepThem) {
  AtlasBuilder builder(64, 2);
  builder.Add("red", Image(30, 30, {255, 0, 0, 255}), {0.5f, 1}, {4, 4, 4, 4});
  builder.Add("green", Image(30, 30, {0, 255, 0, 255}));
  builder.Add("blue", Image(50, 40, {0, 0, 255, 255}));   // leaves no room for red: a second page
  builder.Add("green", Image(10, 10, {0, 200, 0, 255}));  // replaces the first green
  builder.Add("empty", Image());
  Sprite red;
  {
    const std::shared_ptr<Atlas> atlas = builder.Build();
    EXPECT_EQ(atlas->Count(), 3u);
    EXPECT_EQ(atlas->Pages().size(), 2u);
    red = atlas->Find("red");
    const Sprite green = atlas->Find("green");
    EXPECT_EQ(green.size, glm::vec2(10, 10));
    EXPECT_FALSE(atlas->Find("missing"));
    EXPECT_FALSE(atlas->Find("empty"));
    EXPECT_EQ(red.pivot, glm::vec2(0.5f, 1));
    EXPECT_EQ(red.border.left, 4);
  }
  ASSERT_TRUE(red);  // the atlas is gone; its page is not
  const Image& page = red.texture->Pixels();
  EXPECT_EQ(page.Size(), glm::ivec2(64, 32));  // only the rows in use, to a power of two
  const Rect uv = red.Uv();
  EXPECT_NEAR(uv.width, 30.0f / 64, 1e-6f);
  EXPECT_NEAR(uv.height, 30.0f / 32, 1e-6f);
  EXPECT_EQ(page.At(static_cast<int>(red.pixels.x) + 15, static_cast<int>(red.pixels.y) + 15),
            (Color8{255, 0, 0, 255}));

  AtlasBuilder tooSmall(16);
  tooSmall.Add("big", Image(20, 20));
  EXPECT_THROW(tooSmall.Build(), ImageError);
}

TEST(AtlasRequests, AnAtlasTheContentLacksIsAskedOfTheProviderAndBoundWhenItAnswers) {
  AtlasBuilder builder(64, 2);
  builder.Add("gem", Image(8, 8, {0, 0, 255, 255}));
  const std::shared_ptr<const Atlas> late = builder.Build();
  std::vector<std::string> asked;
  std::vector<AtlasAnswer> waiting;
  int owner = 0;
  AtlasRequests::Register(&owner, [&](const std::string& name, AtlasAnswer answer) {
    asked.push_back(name);
    if (name == "LateAtlas") waiting.push_back(std::move(answer));
    if (name == "NowAtlas") answer(late);
    if (name == "NoAtlas") answer(nullptr);
  });

  // Answered at once: the sprite is there in the same look-up, and the atlas stays bound.
  EXPECT_TRUE(LoadAtlasSprite("atlas-pages/NowAtlas", "gem"));
  EXPECT_TRUE(LoadAtlasSprite("atlas-pages/NowAtlas", "gem"));
  EXPECT_EQ(asked, (std::vector<std::string>{"NowAtlas"}));

  // Answered later: nothing until then, and no second request while the first waits.
  EXPECT_FALSE(LoadAtlasSprite("atlas-pages/LateAtlas", "gem"));
  EXPECT_TRUE(AtlasAwaited("atlas-pages/LateAtlas"));
  EXPECT_FALSE(LoadAtlasSprite("atlas-pages/LateAtlas", "gem"));
  ASSERT_EQ(waiting.size(), 1u);
  waiting[0](late);
  waiting[0](nullptr);  // a second answer changes nothing
  EXPECT_FALSE(AtlasAwaited("atlas-pages/LateAtlas"));
  EXPECT_TRUE(LoadAtlasSprite("atlas-pages/LateAtlas", "gem"));

  // An atlas the provider cannot give is nothing, and is asked for again the next time.
  EXPECT_FALSE(LoadAtlasSprite("atlas-pages/NoAtlas", "gem"));
  EXPECT_FALSE(LoadAtlasSprite("atlas-pages/NoAtlas", "gem"));
  EXPECT_EQ(asked, (std::vector<std::string>{"NowAtlas", "LateAtlas", "NoAtlas", "NoAtlas"}));

  // Only the provider's own owner takes it away.
  int stranger = 0;
  AtlasRequests::Unregister(&stranger);
  EXPECT_TRUE(AtlasRequests::HasProvider());
  AtlasRequests::Unregister(&owner);
  EXPECT_FALSE(AtlasRequests::HasProvider());
  EXPECT_FALSE(AtlasRequests::Request("NowAtlas", [](std::shared_ptr<const Atlas>) { FAIL(); }));
  EXPECT_FALSE(LoadAtlasSprite("atlas-pages/OtherAtlas", "gem"));
  EXPECT_EQ(asked.size(), 4u);
  ForgetAtlasAssets();
}

}  // namespace
}  // namespace engine
