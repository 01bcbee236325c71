// The recruitment screen on the shipped world against the local services: a banner per open pool, the page's
// countdown and guarantee, the ticket top-up and the crystal redirect, and the hand-over of a pull's reply.
#include <gmock/gmock.h>

#include "../screens/ScreensHarness.h"
#include "app/scenes/GameSceneManager.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/render/Sprite.h"
#include "platform/time/Clock.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/currency/CurrencyUtils.h"
#include "rules/general/GameState.h"
#include "screens/character/CharacterPortfolio.h"
#include "screens/gacha_shop/Gacha_View_V2.h"
#include "server/PlayerStore.h"
#include "views/popups/GeneralPopups.h"

namespace screenstest {
namespace {

using PC = PlayfabConstants;

class GachaViewTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    gameAssets = true;  // the pools' presentations come through the asset manager, as in the game
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    scenes = client->GetNode()->AddComponent<GameSceneManager>();
  }

  Gacha_View_V2* Open(ViewData data = {}) {
    auto* view = OpenStatic<Gacha_View_V2>(ViewIdentifier::Gacha_View_V2, std::move(data));
    // The histories are fetched before the banners are built.
    if (view) StepUntil([view] { return !view->currentGachaPoolId.empty(); });
    StepSeconds(0.5);
    return view;
  }
  GachaV3ContentController* Page(Gacha_View_V2* view, const std::string& poolId) {
    auto* page = view->gachaV3ContentControllerDict.Find(poolId);
    return page ? page->Get() : nullptr;
  }
  GeneralConfirmButton_Popup_View_V2* Confirm() {
    StepSeconds(0.6);
    return ViewController::GetPopupView<GeneralConfirmButton_Popup_View_V2>(
        ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
  }

  GameSceneManager* scenes = nullptr;
};

TEST_F(GachaViewTest, ShowsATabAndAPagePerOpenPoolAndSwitchesBetweenThem) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_THAT(view->loadedGachaPoolIds, ::testing::ElementsAre("Gacha00001", "Gacha00002", "Gacha00004"));
  ASSERT_EQ(view->gachaV3ContentControllerDict.size(), 3u);
  EXPECT_EQ(view->currentGachaPoolId, "Gacha00001");
  EXPECT_TRUE(Page(view, "Gacha00001")->GetNode()->ActiveSelf());
  EXPECT_FALSE(Page(view, "Gacha00002")->GetNode()->ActiveSelf());
  auto* tab = view->gachaV3ListItemControllerDict.Find("Gacha00002")->Get();
  EXPECT_EQ(tab->txtTitle->Text(), "Vanta Kree");
  tab->btnItem->Press();
  Step();
  EXPECT_EQ(view->currentGachaPoolId, "Gacha00002");
  EXPECT_FALSE(Page(view, "Gacha00001")->GetNode()->ActiveSelf());
  EXPECT_TRUE(tab->GetNode()->Find("Selected")->ActiveSelf());
  // The tab already shown deselects and selects again (its animator takes the two triggers one frame apart).
  tab->btnItem->Press();
  StepSeconds(0.1);
  EXPECT_TRUE(tab->GetNode()->Find("Selected")->ActiveSelf());
  EXPECT_TRUE(Page(view, "Gacha00002")->GetNode()->ActiveSelf());
  auto* page = Page(view, "Gacha00002");
  EXPECT_EQ(page->txtGachaTitle->Text(), "Featured: Vanta Kree");
  // The shipped schedule runs for decades, longer than the timer's seconds hold: the draws stay open.
  StepSeconds(1.5);
  EXPECT_TRUE(page->btnTenDraw->interactable);
  ASSERT_EQ(page->tier0PickupConfigs.size(), 1u);
  EXPECT_EQ(page->tier0PickupConfigs[0].pickupInfoItemController->txtItemName->Text(), "Vanta Kree");
}

// A pick-up opens the character's portfolio on that character, owned or not.
TEST_F(GachaViewTest, APickUpOpensThePortfolioOnItsCharacter) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* page = Page(view, "Gacha00001");
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->tier0PickupConfigs.empty());
  const auto& pickup = page->tier0PickupConfigs[0];
  ASSERT_EQ(pickup.itemType, PC::ItemType::Character);
  pickup.pickupInfoItemController->btnItem->Press();
  ASSERT_TRUE(StepUntil([] {
    return ViewController::GetStaticView<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2) !=
           nullptr;
  }));
  StepSeconds(1);
  auto* portfolio =
      ViewController::GetStaticView<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2);
  ASSERT_NE(portfolio->curCharData(), nullptr) << "the portfolio was opened without its character";
  EXPECT_EQ(portfolio->curCharData()->staticID(), pickup.pickupId);
}

// A schedule holds its start second and not its end second.
// An owned character opens on the game's own model, so that what the portfolio changes is what the game holds;
// one not owned opens on a model of its own.
TEST_F(GachaViewTest, APickUpOfAnOwnedCharacterOpensOnTheGamesOwnModel) {
  const auto& models = QvGameDataManager::Instance()->GameCharacterData();
  ASSERT_FALSE(models.empty());
  const std::string owned = models.begin()->first;
  std::string unowned;
  for (const auto& [id, record] : GameState::CurrentPool().StaticCharacters()) {
    if (!models.Find(id) && !Player().Characters().contains(id)) {
      unowned = id;
      break;
    }
  }
  ASSERT_FALSE(unowned.empty());
  for (const std::string& id : {owned, unowned}) {
    GachaV3ContentController::OpenCharacterPortfolio(id);
    ASSERT_TRUE(StepUntil([&] {
      auto* view = ViewController::GetStaticView<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2);
      return view && view->curCharData() && view->curCharData()->staticID() == id;
    })) << id;
    auto* portfolio =
        ViewController::GetStaticView<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2);
    const auto* model = models.Find(id);
    if (id == owned) EXPECT_EQ(portfolio->curCharData(), *model) << id;
    ViewController::CloseStaticView(ViewIdentifier::CharacterPortfolioView_V2);
    StepSeconds(1.5);
  }
}

TEST_F(GachaViewTest, ABannerShowsFromItsStartSecondUntilBeforeItsEndSecond) {
  const int64_t now = engine::WallClock::NowSeconds();
  engine::WallClock::Freeze(now * 1000);
  auto& schedules = client->StaticDataPool().StaticGachaSchedules();
  schedules.Find("Gacha00002")->startDate = now;
  schedules.Find("Gacha00004")->endDate = now;
  auto* view = Open();
  engine::WallClock::UseSystem();
  ASSERT_NE(view, nullptr);
  EXPECT_THAT(view->loadedGachaPoolIds, ::testing::ElementsAre("Gacha00001", "Gacha00002"));
  EXPECT_EQ(view->gachaV3ContentControllerDict.Find("Gacha00004"), nullptr);
}

TEST_F(GachaViewTest, ABannerOpensOnItsOwnPool) {
  auto* view = Open(Gacha_View_V2::Gacha_View_V2_Data{"Gacha00004"});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->currentGachaPoolId, "Gacha00004");
}

TEST_F(GachaViewTest, CountdownGuaranteeAndTheEndOfTheSchedule) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* page = Page(view, "Gacha00002");
  page->gachaSchedule->startDate = 1000;
  page->gachaSchedule->endDate = 1000 + 86400;
  struct Case {
    int64_t now;
    std::string text;
  } cases[] = {
      {1000, "1 d 0 h"},
      {1000 + 60, "23h 59m"},
      {999, "Event Coming Soon"},
  };
  for (const auto& [now, text] : cases) {
    page->UpdateTimer(now);
    EXPECT_EQ(page->txtTimer->Text(), text) << now;
  }
  // An end generations away (the tables' 2100) counts down like any other: 47481 days and 23 hours.
  page->gachaSchedule->endDate = 4102444800;
  page->UpdateTimer(1000 + 60);
  EXPECT_EQ(page->txtTimer->Text(), "47481 d 23 h");
  page->gachaSchedule->endDate = 1000 + 86400;
  EXPECT_TRUE(page->btnTenDraw->interactable);
  // At the end second the draws close, even for a page whose timer was paused while hidden.
  page->UpdateTimer(1000 + 86400);
  EXPECT_EQ(page->txtTimer->Text(), "Event Ended");
  EXPECT_FALSE(page->btnTenDraw->interactable);
  EXPECT_FALSE(page->btnSingleDraw->interactable);

  Ulmar::Korvex::PlayfabPlayer::GachaHistory history;
  history.tier0Promise = 25;
  page->UpdatePickupGuarantText(&history);
  EXPECT_EQ(page->txtPickupGuarant->Text(), "An SSR is guaranteed within 35 recruitments.");
  page->UpdatePickupGuarantText(nullptr);
  EXPECT_EQ(page->txtPickupGuarant->Text(), "An SSR is guaranteed within 60 recruitments.");
}

TEST_F(GachaViewTest, APageShownAgainReadsTheBalances) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  auto* page = Page(view, "Gacha00001");
  SetCurrency("CUR00005", 4321);
  page->GetNode()->SetActive(false);
  page->GetNode()->SetActive(true);
  EXPECT_EQ(page->txtNumTicket->Text(), "4321");
}

TEST_F(GachaViewTest, TheMythosPoolRefusesAFullHold) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  for (int i = 0; i < 400; ++i) {
    auto mythos = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mythos>();
    Player().Mythoses().insert_or_assign("M" + std::to_string(i), mythos);
  }
  Grant("CUR00005", 1000);
  Await(view->HandleGacha("Gacha00004", 1));
  StepSeconds(0.6);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::GeneralShortMessage_PopupView));
  EXPECT_EQ(scenes->tempObjDict.count(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult), 0u);
}

TEST_F(GachaViewTest, APullHandsItsReplyToTheDrawSceneAndRefreshesThePage) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  Grant("CUR00005", 3200);
  Await(view->HandleGacha("Gacha00001", 10));
  StepSeconds(0.5);
  ASSERT_EQ(scenes->tempObjDict.count(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult), 1u);
  auto reply = std::any_cast<std::shared_ptr<GachaResponse>>(
      scenes->tempObjDict.at(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult));
  EXPECT_EQ(reply->poolId, "Gacha00001");
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00005"), 1600);
  EXPECT_EQ(Page(view, "Gacha00001")->txtNumTicket->Text(), "1600");
  Await(scenes->UnloadSceneFromAssetBundleAsync(GameSceneManager::SCENE_Gacha));
  // A second pull replaces the first reply.
  Await(view->HandleGacha("Gacha00001", 10));
  auto second = std::any_cast<std::shared_ptr<GachaResponse>>(
      scenes->tempObjDict.at(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult));
  EXPECT_NE(second, reply);
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00005"), 0);
  // The back key closes the view.
  Await(scenes->UnloadSceneFromAssetBundleAsync(GameSceneManager::SCENE_Gacha));
  view->OnBackButtonClick();
  StepSeconds(1.5);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::Gacha_View_V2));
}

struct TopUpCase {
  const char* name;
  int numOfDraw;
  int64_t tickets;
  int64_t freeCrystal;
  const char* message;
  int64_t crystalLeft;
};

// The missing tickets are bought with free crystal in one purchase and the pull follows, however many a pull
// is missing: a ten-pull from nothing buys all 1,600 of its tickets.
TEST_F(GachaViewTest, MissingTicketsAreBoughtWithFreeCrystalThenDrawn) {
  const TopUpCase cases[] = {
      {"a single pull, exactly enough crystal", 1, 100, 60,
       "You need 60 more Echoes. Buy them for 60 Free Crystals and recruit?", 0},
      {"a ten-pull from nothing", 10, 0, 2000,
       "You need 1600 more Echoes. Buy them for 1600 Free Crystals and recruit?", 400},
      {"a ten-pull a few tickets short", 10, 590, 1010,
       "You need 1010 more Echoes. Buy them for 1010 Free Crystals and recruit?", 0},
  };
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scenes->tempObjDict.erase(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult);
    Grant("CUR00005", c.tickets);
    Grant("CUR00003", c.freeCrystal);
    Grant("CUR00002", 0);
    (void)view->HandleGacha("Gacha00002", c.numOfDraw);
    auto* confirm = Confirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->_message->Text(), c.message);
    confirm->_btnConfirm->Press();
    EXPECT_TRUE(
        StepUntil([&] { return scenes->tempObjDict.count(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult) == 1; }));
    StepSeconds(0.5);
    // A refused purchase or pull would have left the notice that restarts the game.
    EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::General_PopupView_V2));
    EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00003"), c.crystalLeft);
    EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00005"), 0);
    Await(scenes->UnloadSceneFromAssetBundleAsync(GameSceneManager::SCENE_Gacha));
    StepSeconds(0.5);
  }
}

TEST_F(GachaViewTest, ShortOfFreeCrystalTheTopUpLeadsToTheStore) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  Grant("CUR00005", 100);
  Grant("CUR00003", 59);
  // Paid crystal does not buy tickets.
  Grant("CUR00002", 5000);
  (void)view->HandleGacha("Gacha00002", 1);
  auto* confirm = Confirm();
  ASSERT_NE(confirm, nullptr);
  confirm->_btnConfirm->Press();
  StepSeconds(1);
  auto* redirect = Confirm();
  ASSERT_NE(redirect, nullptr);
  EXPECT_EQ(redirect->_message->Text(), "Not enough Free Crystals. Go to the store?");
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00003"), 59);
  EXPECT_EQ(scenes->tempObjDict.count(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult), 0u);
}

// Without any record of the pool's currency every ticket of the pull is missing; 399 mythoses still draw.
TEST_F(GachaViewTest, TheTopUpCountsFromNothingAndTheMythosPoolTakes399) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  Player().Currencies().erase("CUR00005");
  (void)view->HandleGacha("Gacha00002", 10);
  auto* confirm = Confirm();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->_message->Text(), "You need 1600 more Echoes. Buy them for 1600 Free Crystals and recruit?");
  confirm->_btnCancel->Press();
  StepSeconds(1);

  for (int i = 0; i < 399; ++i) {
    Player().Mythoses().insert_or_assign("M" + std::to_string(i),
                                         std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mythos>());
  }
  Grant("CUR00005", 1000);
  Await(view->HandleGacha("Gacha00004", 1));
  EXPECT_EQ(scenes->tempObjDict.count(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult), 1u);
}

// The mythos pool is paid in echoes too: short of them, the top-up buys the missing echoes and the pull follows.
TEST_F(GachaViewTest, TheMythosPoolsTopUpBuysItsOwnCurrency) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  Grant("CUR00005", 0);
  Grant("CUR00003", 5000);
  Grant("CUR00002", 0);
  (void)view->HandleGacha("Gacha00004", 10);
  auto* confirm = Confirm();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->_message->Text(), "You need 200 more Echoes. Buy them for 200 Free Crystals and recruit?");
  confirm->_btnConfirm->Press();
  ASSERT_TRUE(
      StepUntil([&] { return scenes->tempObjDict.count(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult) == 1; }));
  StepSeconds(0.5);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::General_PopupView_V2));
  auto reply = std::any_cast<std::shared_ptr<GachaResponse>>(
      scenes->tempObjDict.at(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult));
  EXPECT_EQ(reply->poolId, "Gacha00004");
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00003"), 4800);
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00005"), 0);
}

TEST_F(GachaViewTest, CancellingTheTopUpEndsThePull) {
  auto* view = Open();
  ASSERT_NE(view, nullptr);
  Grant("CUR00005", 0);
  Grant("CUR00003", 5000);
  (void)view->HandleGacha("Gacha00002", 10);
  auto* confirm = Confirm();
  ASSERT_NE(confirm, nullptr);
  confirm->_btnCancel->Press();
  StepSeconds(1);
  EXPECT_EQ(CurrencyUtils::GetCurrencyAmount("CUR00003"), 5000);
  EXPECT_EQ(scenes->tempObjDict.count(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult), 0u);
}

// Pictures at the two window shapes a player is most likely to have.
class GachaPicture : public GachaViewTest, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    drawing = true;
    windowSize = GetParam();
    GachaViewTest::SetUp();
  }
};

TEST_P(GachaPicture, Recruit) {
  Grant("CUR00005", 2400);
  auto* view = Open(Gacha_View_V2::Gacha_View_V2_Data{"Gacha00002"});
  ASSERT_NE(view, nullptr);
  StepSeconds(1);
  const std::string suffix = std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y));
  // No picture of the page is blown up past twice its pixels: a small picture stretched over a large area
  // draws in coarse steps (the halo behind the figure did, at about four screen pixels to one).
  for (auto* image : view->GetNode()->GetComponentsInChildren<engine::ui::Image>()) {
    const engine::Sprite& sprite = image->GetSprite();
    if (!sprite || !sprite.border.Empty() || sprite.pixels.width <= 0 || sprite.pixels.height <= 0) continue;
    const engine::ui::UiRect drawn = OnScreen(image->GetNode());
    const float across = drawn.Width() / sprite.pixels.width, down = drawn.Height() / sprite.pixels.height;
    const float blownUp = image->preserveAspect ? std::min(across, down) : std::max(across, down);
    EXPECT_LE(blownUp, 2.f) << image->sprite << " at " << image->GetNode()->Path();
  }
  Save("gacha-featured-" + suffix);
  view->gachaV3ListItemControllerDict.Find("Gacha00001")->Get()->btnItem->Press();
  StepSeconds(0.5);
  Save("gacha-standard-" + suffix);
  view->gachaV3ListItemControllerDict.Find("Gacha00004")->Get()->btnItem->Press();
  StepSeconds(0.5);
  Save("gacha-mythos-" + suffix);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GachaPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
