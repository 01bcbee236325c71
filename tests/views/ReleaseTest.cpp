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

// Puts the cache's budget back as it was, however the test that lowered it ends.
struct BudgetKept {
  engine::Assets& assets;
  size_t budget = assets.PictureBudget();
  ~BudgetKept() { assets.SetPictureBudget(budget); }
};

// Pictures shown and let go stay cached for the next screen, up to the cache's budget. Over it, what nothing
// holds goes, the one asked for longest ago first (a sprite counting for its whole atlas), until the cache is
// back under it; a held picture stays however long ago it was asked for.
TEST_F(ReleaseTest, OverItsBudgetTheCacheLetsGoOfWhatWasShownLongestAgo) {
  engine::Assets& assets = engine::Assets::Main();
  assets.UnloadUnusedAssets();
  const BudgetKept kept{assets};
  const size_t atlasesBefore = engine::LoadedAtlasBytes();
  std::weak_ptr<engine::Texture> atlasPage =
      assets.LoadSprite("art/atlases/CharacterGeneralAtlas/attribute-Red").texture;
  const size_t atlasBytes = engine::LoadedAtlasBytes() - atlasesBefore;
  const engine::Sprite held = assets.LoadSprite("art/kit/skyline");
  std::weak_ptr<engine::Texture> older =
      assets.LoadSprite("art/characters/Character_001/Sprites/0/CharFullBody_001").texture;
  std::weak_ptr<engine::Texture> newer =
      assets.LoadSprite("art/characters/Character_001/Sprites/0/CharList_001").texture;
  ASSERT_TRUE(held && !atlasPage.expired() && !older.expired() && !newer.expired());
  ASSERT_GT(atlasBytes, 0u);
  const size_t olderBytes = static_cast<size_t>(older.lock()->Size().x) * older.lock()->Size().y * 4;

  EXPECT_EQ(assets.TrimToBudget(), 0u);  // under the budget nothing goes
  const size_t cached = assets.CachedPictureBytes();
  assets.SetPictureBudget(cached - atlasBytes - olderBytes);
  EXPECT_EQ(assets.TrimToBudget(), 2u);
  EXPECT_LE(assets.CachedPictureBytes(), assets.PictureBudget());
  EXPECT_TRUE(atlasPage.expired());
  EXPECT_TRUE(older.expired());
  EXPECT_FALSE(newer.expired());
  EXPECT_EQ(assets.LoadSprite("art/kit/skyline").texture, held.texture);
}

// A change of screen is where the cache goes back under its budget: once the page that closed has let go of its
// pictures, what nothing holds goes; a picture still held stays the one cached.
TEST_F(ReleaseTest, AChangeOfScreenBringsTheCacheBackUnderItsBudget) {
  engine::Assets& assets = engine::Assets::Main();
  assets.UnloadUnusedAssets();
  const BudgetKept kept{assets};
  const engine::Sprite held = assets.LoadSprite("art/kit/skyline");
  std::weak_ptr<engine::Texture> letGo =
      assets.LoadSprite("art/characters/Character_001/Sprites/0/CharFullBody_001").texture;
  ASSERT_TRUE(held && !letGo.expired());

  auto opened = ViewController::ShowStaticView(ViewIdentifier::Background_View);
  Step(3);
  ASSERT_TRUE(opened.Result());
  EXPECT_FALSE(letGo.expired());  // under the budget
  assets.SetPictureBudget(0);
  ViewController::CloseStaticView(ViewIdentifier::Background_View);
  StepSeconds(1);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::Background_View));
  EXPECT_TRUE(letGo.expired());
  EXPECT_EQ(assets.LoadSprite("art/kit/skyline").texture, held.texture);
}

}  // namespace
}  // namespace viewtest
