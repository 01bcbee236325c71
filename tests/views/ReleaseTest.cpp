// Opening no main view is where memory goes back: what only the asset caches still hold is let go, and what a
// view or a holder keeps stays loaded and drawable.
#include "ContentFixture.h"
#include "platform/render/Texture.h"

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

}  // namespace
}  // namespace viewtest
