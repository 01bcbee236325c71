// Opening no main view is where memory goes back: what only the asset caches still hold is let go, and what a
// view or a holder keeps stays loaded and drawable.
#include "ContentFixture.h"
#include "platform/assets/AtlasAsset.h"
#include "platform/render/Atlas.h"
#include "platform/render/Texture.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonAssets.h"
#include "platform/skeleton/SkeletonData.h"

namespace viewtest {
namespace {

class ReleaseTest : public ContentTest {};

TEST_F(ReleaseTest, NoMainViewLetsGoOfWhatNothingHolds) {
  engine::Assets& assets = engine::Assets::Main();
  assets.UnloadUnusedAssets();
  const size_t before = assets.CachedCount();
  engine::Sprite kept = assets.LoadSprite("art/kit/skyline");
  assets.LoadSprite("art/characters/Character_001/Sprites/0/CharFullBody_001");  // shown once and let go
  ASSERT_TRUE(kept);
  EXPECT_EQ(assets.CachedCount(), before + 2);
  ViewController::Show(ViewIdentifier::NONE);
  EXPECT_EQ(assets.CachedCount(), before + 2);  // not inside the call: the frame's destroys come first
  Step(3);
  EXPECT_EQ(ViewController::GetCurrentView(), nullptr);
  EXPECT_EQ(assets.CachedCount(), before + 1);
  EXPECT_EQ(assets.LoadSprite("art/kit/skyline").texture, kept.texture);  // the held one is the one cached
}

// A figure keeps its atlas, and both caches of figures keep the figure: once nothing else holds it, the
// figure and the pages of its atlas go, by either road it was loaded (a template's figure, or by address).
TEST_F(ReleaseTest, FiguresAndTheirAtlasesGoWhenNothingHoldsThem) {
  using Loader = std::function<std::shared_ptr<const engine::SkeletonData>(const std::string&)>;
  const Loader loaders[] = {engine::SkeletonAnimation::GetDataLoader(),
                            [](const std::string& address) { return engine::LoadSkeletonAsset(address); }};
  const std::string address = "art/characters/Character_001/@SDSpine/char_001/char_001_SkeletonData";
  engine::Assets& assets = engine::Assets::Main();
  for (const Loader& load : loaders) {
    assets.UnloadUnusedAssets();
    std::weak_ptr<const engine::SkeletonData> shown;
    std::weak_ptr<engine::Texture> page;
    {
      std::shared_ptr<const engine::SkeletonData> figure = load(address);
      ASSERT_TRUE(figure);
      std::shared_ptr<const engine::Atlas> atlas = engine::LoadAtlasAsset(figure->AtlasAddress());
      ASSERT_TRUE(atlas && !atlas->Pages().empty());
      shown = figure;
      page = atlas->Pages().front();
    }
    assets.UnloadUnusedAssets();
    EXPECT_TRUE(shown.expired());
    EXPECT_TRUE(page.expired());

    const std::shared_ptr<const engine::SkeletonData> held = load(address);
    assets.UnloadUnusedAssets();
    EXPECT_EQ(load(address), held);
    EXPECT_EQ(engine::LoadSkeletonAsset(address), held);
  }
}

// A restart mounts the content again: the figures and atlases that nothing shows go with the old mount, and a
// figure still shown is the one found after it.
TEST_F(ReleaseTest, MountingAgainLetsGoOfFiguresNothingShows) {
  engine::Assets& assets = engine::Assets::Main();
  std::weak_ptr<const engine::SkeletonData> shown;
  std::weak_ptr<engine::Texture> page;
  {
    auto figure = engine::LoadSkeletonAsset("art/characters/Character_001/@SDSpine/char_001/char_001_SkeletonData");
    ASSERT_TRUE(figure);
    auto atlas = engine::LoadAtlasAsset(figure->AtlasAddress());
    ASSERT_TRUE(atlas && !atlas->Pages().empty());
    shown = figure;
    page = atlas->Pages().front();
  }
  const std::string heldAddress = "art/characters/Character_003/@SDSpine/char_003/char_003_SkeletonData";
  const std::shared_ptr<const engine::SkeletonData> held = engine::LoadSkeletonAsset(heldAddress);
  ASSERT_TRUE(held);
  const std::filesystem::path folder = assets.Folder();
  std::string error;
  ASSERT_TRUE(assets.Mount(folder, &error)) << error;
  EXPECT_TRUE(shown.expired());
  EXPECT_TRUE(page.expired());
  EXPECT_EQ(engine::LoadSkeletonAsset(heldAddress), held);
}

}  // namespace
}  // namespace viewtest
