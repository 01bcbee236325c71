// The panel carousel of recruitment pools over the shipped pools and their panel art: selection, layer bodies
// kept per pool, the top layer's prices and character labels, the draw decision against the balance, and the
// confirm popup.
#include <gmock/gmock.h>

#include "../screens/ScreensHarness.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "screens/gacha_shop/GachaPanelScrollView.h"

namespace screenstest {
namespace {

using Data = GachaPanelScrollView::GachaPanelScrollViewData;
using Pool = Ulmar::Korvex::StaticData::GachaStaticData;

// Fixture that fills one carousel with three shipped pools and records what it reports instead of
// drawing for real. Entry order fixes the indexes the tests use: 0 is Gacha00001, 1 is Gacha00002,
// 2 is Gacha00004.
class GachaPanelTest : public ScreensTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which builds the world the pools and their art are read from.
    shippedWorld = true;
    ScreensTest::SetUp();
    // A failed ASSERT inside the base SetUp returns only from that function, so without this check
    // the code below would run on a half-built screen.
    if (HasFatalFailure()) return;
    engine::Node* node =
        engine::Template::Find("views/gacha_shop/GachaPanelScrollView")->Instantiate(root->Find("ViewLayer"));
    carousel = node->GetComponent<GachaPanelScrollView>();
    carousel->Initialize();
    // Hooked up before UpdateData, so a selection reported while the carousel fills would also
    // land in the list and break the exact matches below.
    carousel->OnPoolSelected = [this](int index) { selected.push_back(index); };
    std::vector<Data> entries;
    for (const char* poolId : {"Gacha00001", "Gacha00002", "Gacha00004"}) {
      Data entry;
      entry.gachaStaticData = *GameState::CurrentPool().StaticGachas().Find(poolId);
      engine::ReadJson(entry.cellItemScrObj,
                       *engine::Assets::Main().Read(std::string("gacha/pools/") + poolId + "/GachaCellItemAsset"));
      // The capture copies a pointer to a string literal, which outlives the loop and the
      // carousel.
      entry.OnGachaClick = [this, poolId](int count) { draws.emplace_back(poolId, count); };
      entries.push_back(entry);
    }
    carousel->UpdateData(entries);
    Step(3);
  }
  // The shown cell of a pool.
  GachaPanelScrollViewCell* CellOf(const std::string& poolId) {
    // A cell keeps bodies under their pool ids, so finding the id in its dictionary does not prove
    // that pool is on display. The data of the current top body decides. Returns null when no
    // visible cell shows the pool.
    for (auto* cell : carousel->GetNode()->GetComponentsInChildren<GachaPanelScrollViewCell>()) {
      if (cell->IsVisible() && cell->layerUIObjDict.Find(poolId) && cell->gachaCellLayer5Body &&
          cell->gachaCellLayer5Body->itemData.gachaStaticData->poolId == poolId) {
        return cell;
      }
    }
    return nullptr;
  }
  // Steps time first so that the popup a press asked for can appear, and returns what the
  // controller then holds; callers check it for null.
  GachaConfirm_PopupView_V2* Confirm() {
    StepSeconds(0.6);
    return ViewController::GetPopupView<GachaConfirm_PopupView_V2>(ViewIdentifier::GachaConfirm_PopupView_V2);
  }

  GachaPanelScrollView* carousel = nullptr;
  std::vector<int> selected;
  std::vector<std::pair<std::string, int>> draws;
};

TEST_F(GachaPanelTest, SelectionMovesOnlyToAnotherEntryInRange) {
  carousel->SelectCell(1);
  StepSeconds(0.5);
  EXPECT_THAT(selected, ::testing::ElementsAre(1));
  EXPECT_EQ(carousel->Context<GachaPanelScrollView::GachaPanelScrollViewContext>().SelectedIndex, 1);
  // With three entries, -1 and 3 fall just outside the range 0 to 2, and 1 is already selected, so
  // none of them may add to the list.
  for (int index : {-1, 3, 1}) carousel->SelectCell(index);
  carousel->UpdateSelection(1);
  StepSeconds(0.5);
  EXPECT_THAT(selected, ::testing::ElementsAre(1));
  carousel->SelectCell(2);
  StepSeconds(0.5);
  EXPECT_THAT(selected, ::testing::ElementsAre(1, 2));
}

TEST_F(GachaPanelTest, TheTopLayerShowsPricesAndCharactersAndKeepsItsStarsOnARefill) {
  auto* cell = CellOf("Gacha00002");
  ASSERT_NE(cell, nullptr);
  auto* body = cell->gachaCellLayer5Body.Get();
  EXPECT_EQ(body->txtGachaOnePrice->Text(), "160");
  EXPECT_EQ(body->txtGachaTenPrice->Text(), "1600");
  EXPECT_EQ(body->txtGachaOne->Text(), "Recruit ×1");
  EXPECT_EQ(body->txtGachaTen->Text(), "Recruit ×10");
  // Read again half a second later, to catch a later frame putting the unfilled caption back.
  StepSeconds(0.5);
  EXPECT_EQ(body->txtGachaOne->Text(), "Recruit ×1") << "the caption stays filled";
  ASSERT_EQ(body->gachaCharacterInfoControllers.size(), 1u);
  // The labels are those the pool's top layer lists, in its order.
  auto* first = CellOf("Gacha00001")->gachaCellLayer5Body.Get();
  ASSERT_EQ(first->gachaCharacterInfoControllers.size(), 2u);
  EXPECT_EQ(first->gachaCharacterInfoControllers[0]->characterId, "Char_45");
  EXPECT_EQ(first->gachaCharacterInfoControllers[1]->characterId, "Char_28");
  auto* label = body->gachaCharacterInfoControllers[0].Get();
  EXPECT_EQ(label->txtName->Text(), "Vanta Kree");
  // The expected count comes from the character table, so a change of rarity there does not break
  // the test.
  const size_t stars = static_cast<size_t>((*GameState::CurrentPool().StaticCharacters().Find("Char_124"))->rarity);
  EXPECT_EQ(label->starHolder->Children().size(), stars);
  // Filled again, the label shows its stars once.
  label->InitGachaCharacterInfo();
  label->InitGachaCharacterInfo();
  Step();
  EXPECT_EQ(label->starHolder->Children().size(), stars);
  // An id no table holds gets its name term and no stars.
  label->characterId = "Char_99999";
  label->InitGachaCharacterInfo();
  Step();
  EXPECT_EQ(label->txtName->Term(), "Character/Char_99999");
  EXPECT_TRUE(label->starHolder->Children().empty());
  // A pool shown again reuses its bodies.
  engine::Node* ui = cell->layerUIObj.Get();
  cell->InitCellContent(body->itemData);
  EXPECT_EQ(cell->layerUIObj.Get(), ui);
  EXPECT_EQ(cell->layerUIObjDict.size(), 1u);
  EXPECT_NE(cell->gachaCellLayer4Body, nullptr);
}

TEST_F(GachaPanelTest, ThePopupAsksOnlyWhenTheBalancePays) {
  auto* body = CellOf("Gacha00001")->gachaCellLayer5Body.Get();
  // Ten draws at 160 cost 1600, so this is one short. The press then opens no popup and passes the
  // pool and count straight to the click callback.
  SetCurrency("CUR00005", 1599);
  body->btnGachaTen->Press();
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::GachaConfirm_PopupView_V2));
  EXPECT_THAT(draws, ::testing::ElementsAre(std::pair<std::string, int>("Gacha00001", 10)));

  SetCurrency("CUR00005", 1600);
  body->btnGachaTen->Press();
  auto* popup = Confirm();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtConfirmGacha->Text(), "Spend 1600 Echoes on this recruitment?");
  EXPECT_EQ(popup->txtCurrencyLeftAfterGacha->Text(), "1600 now, 0 after it");
  // The device's back key leaves it open; confirm runs the draw and closes it.
  popup->OnBackButtonClick();
  StepSeconds(0.3);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::GachaConfirm_PopupView_V2));
  popup->btnConfirm->Press();
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::GachaConfirm_PopupView_V2));
  // One entry from the short press and one from the confirm; a draw started by the back key would
  // make three.
  EXPECT_EQ(draws.size(), 2u);
}

TEST_F(GachaPanelTest, ACrystalPoolCountsFreeAndPaidCrystal) {
  auto* body = CellOf("Gacha00001")->gachaCellLayer5Body.Get();
  // Works on a copy, because the entry shares its pool data with the static tables and an edit in
  // place would change them too.
  auto pool = std::make_shared<Pool>(*body->itemData.gachaStaticData);
  pool->currencyId = "CUR00004";
  body->itemData.gachaStaticData = pool;
  // Neither balance covers the 160 of a single draw, but 100 + 60 does exactly, so the popup
  // appears only if the two are added together.
  SetCurrency("CUR00002", 100);
  SetCurrency("CUR00003", 60);
  body->ShowGachaConfirmPopup(1);
  auto* popup = Confirm();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtCurrencyLeftAfterGacha->Text(), "160 now, 0 after it");
  popup->btnCancel->Press();
  StepSeconds(0.6);
  EXPECT_TRUE(draws.empty());
}

// Takes its parameter through WithParamInterface because GachaPanelTest already derives from the
// test base; TestWithParam would bring in a second one.
class GachaPanelPicture : public GachaPanelTest, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    // Drawing and window size go in before the inherited SetUp, which creates the screen with
    // them.
    drawing = true;
    windowSize = GetParam();
    GachaPanelTest::SetUp();
  }
};

TEST_P(GachaPanelPicture, Carousel) {
  // Enough for the 1600 of a ten-pull, so the press below opens the confirm popup to be pictured.
  SetCurrency("CUR00005", 4800);
  // Puts the size in the file name, such as 1280x720, so the runs do not overwrite each other's
  // pictures.
  const std::string suffix = std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y));
  // Index 1 is Gacha00002, the pool whose button is pressed below.
  carousel->SelectCell(1);
  StepSeconds(1);
  Save("gacha-panels-" + suffix);
  CellOf("Gacha00002")->gachaCellLayer5Body->btnGachaTen->Press();
  StepSeconds(1);
  Save("gacha-panel-confirm-" + suffix);
}

// One wide and one 4:3 window.
INSTANTIATE_TEST_SUITE_P(Sizes, GachaPanelPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest
