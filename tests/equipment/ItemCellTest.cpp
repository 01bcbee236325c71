// The item cell with its own buttons and the amount chooser: counts shown for stackable types only, indices read
// at the touch, an empty cell that answers nothing, and the chooser held to what the player owns and to the
// level-up popup's cap.
#include "EquipmentHarness.h"

#include "platform/scene/Template.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "screens/equipment/mythos/MythosLevelingPopup_View.h"
#include "screens/items/InventoryRewardItemController.h"
#include "views/widgets/QvButton.h"

namespace equipmenttest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;

class ItemCellTest : public EquipmentTest {
 protected:
  template <class C>
  C* Make(const char* address) {
    engine::Node* node = engine::Template::Find(address)->Instantiate(root, scene);
    return node->GetComponent<C>();
  }
};

TEST_F(ItemCellTest, CountsIndicesAndTheEmptyLook) {
  auto* cell = Make<InventoryRewardItemController>("views/equipment/GearSlot");
  ASSERT_NE(cell, nullptr);
  cell->InitRewardItem(0, 3, "G0001_0", PC::ItemType::Gear, PC::Rarity::SSR, 1);
  EXPECT_TRUE(cell->btnMinus->GetNode()->ActiveSelf());
  EXPECT_FALSE(cell->txtSelectedItemNum->GetNode()->ActiveSelf());
  cell->InitRewardItem(0, 3, "I000001", PC::ItemType::Item, PC::Rarity::SSR, 1);
  EXPECT_TRUE(cell->txtSelectedItemNum->GetNode()->ActiveSelf());
  EXPECT_EQ(cell->txtSelectedItemNum->Text(), "1");
  cell->InitRewardItem(0, 3, "I000001", PC::ItemType::Item, PC::Rarity::SSR, 0);
  EXPECT_FALSE(cell->btnMinus->GetNode()->ActiveSelf());
  // A bound cell moved with SetIndex reports where it is now.
  std::pair<int, int> touched{-1, -1};
  cell->InitBtnItemEvent([&](int a, int b) { touched = {a, b}; }, {});
  cell->SetIndex(4, 9);
  cell->btnItem->Press();
  EXPECT_EQ(touched, std::make_pair(4, 9));
  // The empty look drops every listener and both indices.
  cell->InitEmptyRewardItem(true, false, false);
  touched = {-1, -1};
  cell->btnItem->Press();
  EXPECT_EQ(touched, std::make_pair(-1, -1));
  EXPECT_EQ(cell->holderIndex, -1);
  EXPECT_EQ(cell->inventoryStoreIndex, -1);
}

TEST_F(ItemCellTest, TheChooserStaysWithinWhatIsHeldAndTheCap) {
  Player().Inventories().at("I100003")->amount = 3;
  auto* chooser = Make<ChooseItemAmountCellController>("views/equipment/AmountChooserCell");
  ASSERT_NE(chooser, nullptr);
  int changes = 0;
  MythosLevelingPopup_View::m_IsLvCap = false;
  chooser->Init({"I100003", PC::ItemType::Item, PC::Rarity::R, [&] { ++changes; }});
  for (int i = 0; i < 4; ++i) chooser->OnPlus();
  EXPECT_EQ(chooser->m_Amount, 3);
  EXPECT_EQ(changes, 3);  // the refused fourth is a message, not a change
  StepSeconds(0.5);
  EXPECT_NE(ViewController::GetPopupView<GeneralShortMessage_PopupView>(ViewIdentifier::GeneralShortMessage_PopupView),
            nullptr);
  for (int i = 0; i < 4; ++i) chooser->OnMinus();
  EXPECT_EQ(chooser->m_Amount, 0);
  EXPECT_EQ(changes, 7);
  // At the cap a plus adds nothing but still reports.
  MythosLevelingPopup_View::m_IsLvCap = true;
  chooser->OnPlus();
  EXPECT_EQ(chooser->m_Amount, 0);
  EXPECT_EQ(changes, 8);
  MythosLevelingPopup_View::m_IsLvCap = false;
}

// The chooser's icon is the picture the asset manager gives for the item; an item it has none for leaves the
// image without a picture (not the previous item's).
TEST_F(ItemCellTest, TheChooserShowsTheIconTheAssetManagerGives) {
  auto* chooser = Make<ChooseItemAmountCellController>("views/equipment/AmountChooserCell");
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(chooser->m_ItemImage);
  const auto icon = [this](std::string id) {
    std::optional<engine::Sprite> sprite;
    auto load = [](std::string itemId, std::optional<engine::Sprite>* out) -> engine::Task<void> {
      *out = co_await AssetManager::Instance()->GetIconByItemType(std::move(itemId), PC::ItemType::Item);
    };
    Await(load(std::move(id), &sprite));
    return sprite;
  };
  const auto expected = icon("I100003");
  ASSERT_TRUE(expected && *expected);
  chooser->Init({"I100003", PC::ItemType::Item, PC::Rarity::R, {}});
  StepSeconds(0.1);
  const engine::Sprite& shown = chooser->m_ItemImage->GetSprite();
  EXPECT_EQ(shown.texture, expected->texture);
  EXPECT_EQ(shown.pixels.x, expected->pixels.x);
  EXPECT_EQ(shown.pixels.y, expected->pixels.y);

  ASSERT_FALSE(icon("I999999").has_value());
  chooser->Init({"I999999", PC::ItemType::Item, PC::Rarity::R, {}});
  StepSeconds(0.1);
  EXPECT_FALSE(chooser->m_ItemImage->GetSprite());
}

}  // namespace
}  // namespace equipmenttest
