// The mythos card as the mythos screen, the draw results and the login bonus fill it: its picture, its click and
// its shine, and the card drawn over the lobby's ground.
#include "screens/ScreensHarness.h"

#include "app/assets/AssetManager.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/widgets/Button.h"
#include "screens/equipment/mythos/MD_MythosCard.h"

namespace screenstest {
namespace {

using Rarity = MD_MythosCard::Rarity;

// Gives a harness the two steps card tests share: building a card from its template and loading a
// portrait. The base is a parameter so that behaviour tests and picture tests build cards the same
// way. SetUp makes sure an asset manager exists, which Portrait needs, and the tests then drive
// the card through its own methods and read its widgets back.
template <class Base>
class CardFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    // Comes after the base SetUp because it hangs the manager on the harness's own root. An
    // instance that already exists is kept, so there is never a second one from here.
    if (!AssetManager::Instance()) this->managers->AddRoot("AssetManager")->template AddComponent<AssetManager>();
  }

  MD_MythosCard* MakeCard(engine::Node* parent) {
    engine::Node* node = engine::Template::Find("views/equipment/MythosCard")->Instantiate(parent);
    if (!node) return nullptr;
    return node->template GetComponent<MD_MythosCard>();
  }

  engine::Sprite Portrait(const std::string& mythosId) {
    std::optional<engine::Sprite> sprite;
    // The lambda captures nothing: a coroutine copies its parameters into its frame, while
    // captures would stay in the lambda object. The result goes out through a pointer to a local
    // that outlives the wait below.
    auto load = [](std::string id, std::optional<engine::Sprite>* out) -> engine::Task<void> {
      *out = co_await AssetManager::Instance()->GetMythosImagePortrait(std::move(id));
    };
    auto task = load(mythosId, &sprite);
    this->StepUntil([&] { return task.IsDone(); });
    // A load that yields nothing becomes an empty sprite, which tests false, so callers can assert
    // on it.
    return sprite.value_or(engine::Sprite{});
  }
};

using MythosCardTest = CardFixture<ScreensTest>;

TEST_F(MythosCardTest, ShowsThePictureExactlyWhenASpriteIsGivenWhateverTheRarity) {
  MD_MythosCard* card = MakeCard(root);
  ASSERT_NE(card, nullptr);
  const engine::Sprite portrait = Portrait("SN000018");
  ASSERT_TRUE(portrait) << "the shipped portrait of SN000018";

  card->MythosCardSetUp(portrait);
  EXPECT_TRUE(card->imgMythos->GetNode()->ActiveSelf());
  EXPECT_EQ(card->imgMythos->GetSprite().texture, portrait.texture);

  card->MythosCardSetUp(std::nullopt);
  EXPECT_FALSE(card->imgMythos->GetNode()->ActiveSelf());
  // Hiding the node is not enough; the old sprite must go too, or a reused card would still hold
  // the previous picture.
  EXPECT_FALSE(card->imgMythos->GetSprite());

  // An empty sprite counts as none; the rarity never changes the card.
  card->MythosCardSetUp(engine::Sprite{}, Rarity::UR);
  EXPECT_FALSE(card->imgMythos->GetNode()->ActiveSelf());
  // The card is hidden at this point, so the first pass also proves that a sprite brings the
  // picture back.
  for (Rarity rarity : {Rarity::C, Rarity::R, Rarity::SSR, Rarity::UR5Star}) {
    card->MythosCardSetUp(portrait, rarity);
    EXPECT_TRUE(card->imgMythos->GetNode()->ActiveSelf());
    EXPECT_EQ(card->imgMythos->GetSprite().texture, portrait.texture);
  }
}

TEST_F(MythosCardTest, SetupClickKeepsOnlyTheLastActionAndToleratesNone) {
  MD_MythosCard* card = MakeCard(root);
  int first = 0, second = 0;
  // One press here, then two after the replacement, give first = 1 and second = 2; the sum must
  // still be 3 after the press with no action.
  card->MythosCardSetUp(std::nullopt, Rarity::SSR, [&] { ++first; });
  card->btnMythos->Press();
  card->SetupClick([&] { ++second; });
  card->btnMythos->Press();
  card->btnMythos->Press();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // With no action the click does nothing, and the earlier ones are gone.
  card->SetupClick(nullptr);
  card->btnMythos->Press();
  EXPECT_EQ(first + second, 3);
}

TEST_F(MythosCardTest, ShineSweepsTheBandAcrossAndRepeats) {
  MD_MythosCard* card = MakeCard(root);
  ASSERT_NE(card->shinyEffect.Get(), nullptr);
  card->Shine(false);
  EXPECT_TRUE(card->shinyEffect->IsPlaying());
  float furthest = 0;
  bool restarted = false;
  float last = 0;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    Step();
    const float at = card->shinyEffect->location;
    furthest = std::max(furthest, at);
    // The location only climbs within one sweep, so a drop from one frame to the next, say 1.0 to
    // 0.0, marks a new sweep.
    if (at < last) restarted = true;
    last = at;
  }
  EXPECT_FLOAT_EQ(furthest, 1.0f);
  EXPECT_TRUE(restarted);
  EXPECT_TRUE(card->shinyEffect->IsPlaying());

  // A card without an effect gets one with its own band.
  card->shinyEffect = nullptr;
  card->Shine(true);
  ASSERT_NE(card->shinyEffect.Get(), nullptr);
  EXPECT_NE(card->shinyEffect->band.Get(), nullptr);
  EXPECT_TRUE(card->shinyEffect->IsPlaying());
}

// Three cards on the page ground, the middle one caught mid-shine, at both window sizes.
class MythosCardPicture : public CardFixture<ScreensPicture>, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  // Set in the constructor, which GoogleTest runs before SetUp, so the base SetUp already finds
  // the size.
  MythosCardPicture() { windowSize = GetParam(); }
};

TEST_P(MythosCardPicture, ThreeCardsMidShine) {
  engine::Node* ground = engine::Template::Find("kit/Ground")->Instantiate(root);
  const char* ids[] = {"SN000018", "SN000030", "SN000050"};
  std::vector<MD_MythosCard*> cards;
  for (int i = 0; i < 3; ++i) {
    MD_MythosCard* card = MakeCard(ground);
    // Centres the row on the ground: x is -300, 0 and 300.
    engine::ui::RectOf(card->GetNode())->SetAnchoredPosition({(i - 1) * 300.0f, 0});
    card->MythosCardSetUp(Portrait(ids[i]), Rarity::SSR);
    cards.push_back(card);
  }
  // Placed by hand once every portrait is in, because loading steps frames and would leave the
  // band elsewhere.
  cards[1]->shinyEffect->SetLocation(0.45f);
  Step(2);
  // The size in the name, as in mythos-card-1280x720, keeps one run from overwriting the other's
  // picture.
  Save(engine::Format("mythos-card-{0}x{1}", int(windowSize.x), int(windowSize.y)));
  for (MD_MythosCard* card : cards) EXPECT_TRUE(card->imgMythos->GetNode()->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Sizes, MythosCardPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
