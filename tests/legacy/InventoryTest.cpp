// The first-generation inventory and the item description's gear block: the profile's items of a tab in id
// order with the first one described, gear locks flipped in a description kept by the inventory and sent
// before it leaves, and the gear description's level-up opening the gear page on that gear.
#include "LegacyHarness.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/screens/character/CharacterPageGear.h"
#include "legacy/screens/character/GearPage_View.h"
#include "legacy/screens/inventory/Inventory_View.h"
#include "legacy/screens/items/ItemDesc_View.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/lobby/Lobby_View.h"
#include "legacy/screens/stage/StoryChapterScreens.h"
#include "platform/animation/Animator.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Toggle.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/framework/ViewServices.h"
#include "views/widgets/ButtonEx.h"

namespace legacytest {
namespace {

using legacy::Inventory_View;
using legacy::ItemDesc_View;
using PC = PlayfabConstants;
using Gear = Ulmar::Korvex::PlayfabPlayer::Gear;

class InventoryTest : public LegacyTest {
 protected:
  Inventory_View* OpenInventory() {
    ViewController::Show(ViewIdentifier::Inventory_View, {}, true, true);
    StepUntil([] { return dynamic_cast<Inventory_View*>(ViewController::GetCurrentView()) != nullptr; });
    StepSeconds(1.5);
    return dynamic_cast<Inventory_View*>(ViewController::GetCurrentView());
  }
  ItemDesc_View* Description() { return ViewController::GetPopupView<ItemDesc_View>(ViewIdentifier::ItemDesc_View); }
  std::vector<int> Ids(const Inventory_View& view) {
    std::vector<int> ids;
    for (const auto& record : view.Shown()) ids.push_back(record.itemData->id());
    return ids;
  }
};

TEST_F(InventoryTest, ATabListsTheHeldItemsOfItsTypeInIdOrderAndDescribesTheFirst) {
  ASSERT_TRUE(SignInDevice());
  ASSERT_FALSE(legacy::GameDataManager::instance().itemDataDict.empty());
  legacy::PlayerProfile* profile = legacy::FirstGenerationServices::Profile();
  // Held out of order; none of a held material is not listed.
  profile->SetItemQuantity(200001, 4);
  profile->SetItemQuantity(100009, 2);
  profile->SetItemQuantity(100015, 0);
  Inventory_View* inventory = OpenInventory();
  ASSERT_NE(inventory, nullptr);
  const std::vector<int> ids = Ids(*inventory);
  ASSERT_FALSE(ids.empty());
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 100015), 0);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 200001), 1);
  for (const auto& record : inventory->Shown()) EXPECT_EQ(record.itemData->type(), PC::ItemType::Material);
  ASSERT_NE(Description(), nullptr);
  EXPECT_EQ(Description()->_itemIconObj->itemId, ids.front());

  for (const auto& toggle : inventory->_tabToggles) {
    if (toggle->GetNode()->Name() == "UpgradeItemTab") toggle->SetIsOn(true);
  }
  StepSeconds(0.5);
  for (const auto& record : inventory->Shown()) EXPECT_EQ(record.itemData->type(), PC::ItemType::UpgradeItem);
  EXPECT_FALSE(inventory->Shown().empty());

  // The gear tab: an empty grid at spacing 0, nothing described anew; the grid, the placeholder and the open
  // description stay as they were.
  ItemDesc_View* described = Description();
  ASSERT_NE(described, nullptr);
  for (const auto& toggle : inventory->_tabToggles) {
    if (toggle->GetNode()->Name() == "GearTab") toggle->SetIsOn(true);
  }
  StepSeconds(0.5);
  EXPECT_EQ(inventory->_curSelectedItemType, PC::ItemType::Gear);
  EXPECT_TRUE(inventory->Shown().empty());
  EXPECT_EQ(inventory->_inventoryItemGridView->spacing.x, 0);
  EXPECT_TRUE(inventory->_inventoryItemGridView->GetNode()->ActiveSelf());
  EXPECT_FALSE(inventory->_noItemsObj->ActiveSelf());
  EXPECT_EQ(Description(), described);
  for (const auto& toggle : inventory->_tabToggles) {
    if (toggle->GetNode()->Name() == "MaterialTab") toggle->SetIsOn(true);
  }
  StepSeconds(0.5);
  EXPECT_EQ(inventory->_inventoryItemGridView->spacing.x, 10);
  EXPECT_FALSE(inventory->Shown().empty());

  // Nothing of a tab held: the placeholder, and the open description closes.
  for (const auto& [id, count] :
       std::vector<std::pair<int, int>>(profile->itemDict().begin(), profile->itemDict().end()))
    profile->SetItemQuantity(id, 0);
  inventory->UpdateItemGridView();
  StepSeconds(1);
  EXPECT_TRUE(inventory->_noItemsObj->ActiveSelf());
  EXPECT_EQ(Description(), nullptr);
}

// The inventory's own description does not block: it stands on a canvas of its own, in the default layer at
// order -1, still over the grid and taking touches, and the back key passes it by to the inventory.
TEST_F(InventoryTest, ItsDescriptionHasACanvasOfItsOwnAndLeavesTheBackKeyToTheInventory) {
  ASSERT_TRUE(SignInDevice());
  Inventory_View* inventory = OpenInventory();
  ASSERT_NE(inventory, nullptr);
  ItemDesc_View* description = Description();
  ASSERT_NE(description, nullptr);
  EXPECT_FALSE(description->_isBlocking);
  auto* canvas = description->GetNode()->GetComponent<engine::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingLayer, "Default");
  EXPECT_EQ(canvas->sortingOrder, -1);
  EXPECT_TRUE(canvas->receivesPointer);
  // An item other than gear has no confirm action; its story button takes the touch.
  EXPECT_FALSE(description->_confirmButton->GetNode()->ActiveSelf());
  engine::Node* story = description->_detailButton->GetNode();
  ASSERT_TRUE(story->ActiveInHierarchy());
  auto* rect = story->GetComponent<engine::ui::RectTransform>();
  const auto at = engine::ui::UiSystem::Main().NodeToScreen(story).Apply(rect->Rect().Center());
  const auto hits = engine::ui::EventSystem::Main().RaycastAll(at);
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(hits.front() == story || hits.front()->IsChildOf(story)) << hits.front()->Path();

  // Closed, and opened again from another cell once the inventory shows.
  description->Close();
  ASSERT_TRUE(StepUntil([this] { return Description() == nullptr; }));
  const auto cells = inventory->_inventoryItemGridView->Cells();
  ASSERT_GE(cells.size(), 2u);
  cells[1]->_iconObj->button->clicked.Raise();
  // The back key while it still fades in: the inventory leaves, and the description goes with it.
  ASSERT_TRUE(StepUntil([this] { return Description() != nullptr && !BackKeyStack::Main().isBlocked; }));
  ASSERT_LT(Description()->animator->CurrentState().normalizedTime, 1);
  BackKeyStack::Main().PressBack();
  ASSERT_TRUE(StepUntil([] { return dynamic_cast<legacy::Lobby_View*>(ViewController::GetCurrentView()) != nullptr; }));
  StepSeconds(1);
  EXPECT_EQ(Description(), nullptr);
}

TEST_F(InventoryTest, WithoutPendingLocksBackGoesStraightToTheLobbyAndWithOneItIsSentFirst) {
  ASSERT_TRUE(SignInDevice());
  Inventory_View* inventory = OpenInventory();
  ASSERT_NE(inventory, nullptr);
  inventory->LockChanged("G1", true);
  inventory->LockChanged("G1", false);  // back as it was
  EXPECT_FALSE(inventory->HasPendingLocks());
  inventory->LockChanged("G2", true);
  inventory->BackButtonClick();
  ASSERT_TRUE(StepUntil([] { return dynamic_cast<legacy::Lobby_View*>(ViewController::GetCurrentView()) != nullptr; }));
  const engine::Json sent = engine::Json::parse(SentBody("SaveGearsLocking"));
  EXPECT_EQ(sent["lockingGearIds"], engine::Json::array({"G2"}));
}

TEST_F(InventoryTest, TheGearPageClosedOverTheInventoryLeavesItsGridBuiltAnew) {
  ASSERT_TRUE(SignInDevice());
  Inventory_View* inventory = OpenInventory();
  ASSERT_NE(inventory, nullptr);
  const std::vector<int> before = Ids(*inventory);
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(Player().Gears().empty());
  static_cast<void>(
      ViewController::ShowPopupView(ViewIdentifier::GearPage_View, ViewData(Player().Gears().begin()->second)));
  auto page = [] { return ViewController::GetPopupView<legacy::GearPage_View>(ViewIdentifier::GearPage_View); };
  ASSERT_TRUE(StepUntil([&] { return page() != nullptr; }));
  StepSeconds(0.5);
  // Used up while the page was open.
  legacy::FirstGenerationServices::Profile()->SetItemQuantity(before.front(), 0);
  page()->BackButtonClick();
  ASSERT_TRUE(StepUntil([&] { return page() == nullptr; }));
  const std::vector<int> after = Ids(*inventory);
  EXPECT_EQ(std::count(after.begin(), after.end(), before.front()), 0);
  EXPECT_EQ(after.size() + 1, before.size());
}

TEST_F(InventoryTest, AGearsDescriptionLocksThroughTheInventoryAndItsLevelUpOpensTheGearPageOnIt) {
  ASSERT_TRUE(SignInDevice());
  Inventory_View* inventory = OpenInventory();
  ASSERT_NE(inventory, nullptr);
  ASSERT_FALSE(Player().Gears().empty());
  std::shared_ptr<Gear> gear;
  for (const auto& [id, owned] : Player().Gears()) {
    if (owned->gearType == PC::GearType::coins) gear = owned;
  }
  ASSERT_NE(gear, nullptr);
  gear->locked = false;
  // A gear icon touched somewhere over the inventory.
  auto made = engine::Template::Find("views/legacy/RewardItemIconObj");
  auto* icon = made->Instantiate(root)->GetComponent<legacy::RewardItemIconObj>();
  icon->Setup(gear, true, true, true);
  legacy::RewardItemIconObj::ShowItemDescView(
      {std::any(engine::Ref<legacy::RewardItemIconObj>(icon)), std::any(true), std::any(true)});
  ASSERT_TRUE(StepUntil([&] { return Description() != nullptr; }));
  StepSeconds(0.8);
  ItemDesc_View* description = Description();
  // Set up again over the inventory's own description, it still shows.
  EXPECT_FLOAT_EQ(description->GetNode()->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
  EXPECT_TRUE(description->_gearDetail->GetNode()->ActiveSelf());
  EXPECT_FALSE(description->_itemIcon->GetNode()->ActiveSelf());
  EXPECT_EQ(description->_gearDetail->_gearData, gear);
  // The block's own two buttons serve its other owners: here the popup's confirm is the level-up.
  EXPECT_FALSE(description->_gearDetail->noBtn->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(description->_gearDetail->yesBtn->GetNode()->ActiveInHierarchy());
  EXPECT_TRUE(description->_confirmButton->GetNode()->ActiveInHierarchy());
  // A gear icon carries no item id (-1): its item text would read "-1", so the gear's block stands alone.
  EXPECT_EQ(icon->itemId, -1);
  EXPECT_TRUE(description->_descText->Text().empty());
  description->_gearDetail->LockBtnOnClick();
  EXPECT_TRUE(gear->locked);
  EXPECT_EQ(inventory->lockingGearIdList, std::vector<std::string>{gear->instanceId});

  // A gear has its story too: the story button opens the item story on the gear.
  ASSERT_TRUE(description->_detailButton->GetNode()->ActiveSelf());
  description->_detailButton->clicked.Raise();
  StepSeconds(0.5);
  legacy::ItemStoryDialog* story = nullptr;
  std::function<void(engine::Node*)> find = [&](engine::Node* node) {
    if (!story) story = node->GetComponent<legacy::ItemStoryDialog>();
    for (const auto& child : node->Children()) find(child.get());
  };
  for (const auto& top : scene->Roots()) find(top.get());
  ASSERT_NE(story, nullptr);
  EXPECT_TRUE(story->_gear->GetNode()->ActiveSelf());
  EXPECT_EQ(story->_gear->gearData, gear);
  story->Dismiss();
  StepSeconds(1);

  // The level-up sends the pending lock first, then opens the gear page on the gear's tab.
  description->_confirmButton->clicked.Raise();
  ASSERT_TRUE(StepUntil(
      [] { return ViewController::GetPopupView<legacy::GearPage_View>(ViewIdentifier::GearPage_View) != nullptr; }));
  StepSeconds(0.5);
  EXPECT_FALSE(inventory->HasPendingLocks());
  auto* page = ViewController::GetPopupView<legacy::GearPage_View>(ViewIdentifier::GearPage_View);
  EXPECT_TRUE(page->_gearToggles[1]->IsOn());  // "CoinTab"
  EXPECT_EQ(page->selectedGearId, gear->instanceId);
}

// Drawn through the game's asset manager, as the game draws it: a gear's icon in its description is among its
// assets.
class InventoryPicture : public LegacyPicture {
 protected:
  InventoryPicture() { gameAssets = true; }
};

TEST_P(InventoryPicture, TheMaterialsWithTheFirstDescribed) {
  ASSERT_TRUE(SignInDevice());
  ViewController::Show(ViewIdentifier::Inventory_View, {}, true, true);
  ASSERT_TRUE(StepUntil([] { return dynamic_cast<Inventory_View*>(ViewController::GetCurrentView()) != nullptr; }));
  StepSeconds(2);
  Save("legacy-inventory-" + Shape());
  // The first item's description beside the grid reads at body size (drawn at 0.78, its words were 20 units) and
  // stands inside the grid.
  auto* described = ViewController::GetPopupView<legacy::ItemDesc_View>(ViewIdentifier::ItemDesc_View);
  ASSERT_NE(described, nullptr);
  auto* inventory = dynamic_cast<Inventory_View*>(ViewController::GetCurrentView());
  engine::ui::RectTransform* grid = engine::ui::RectOf(inventory->GetNode()->Find("Content/Grid"));
  const auto gridCorners = grid->WorldCorners();
  const float unit = (gridCorners[1].y - gridCorners[0].y) / grid->Size().y;
  engine::ui::Label* words = described->_descText.Get();
  ASSERT_FALSE(words->Text().empty());
  engine::ui::RectTransform* wordsRect = engine::ui::RectOf(words->GetNode());
  const auto wordsCorners = wordsRect->WorldCorners();
  EXPECT_GE(words->size * (wordsCorners[1].y - wordsCorners[0].y) / wordsRect->Size().y / unit, 24);
  const auto window = engine::ui::RectOf(described->_content.Get())->WorldCorners();
  EXPECT_GE(window[0].x, gridCorners[0].x);
  EXPECT_LE(window[1].y, gridCorners[1].y) << "the description reaches over the grid's top";
  EXPECT_LE(window[2].x, gridCorners[2].x + 0.5f);
  EXPECT_GE(window[0].y, gridCorners[0].y - 0.5f);
  // A gear's description: its block with the lock, and the level-up.
  auto* icon = engine::Template::Find("views/legacy/RewardItemIconObj")
                   ->Instantiate(root)
                   ->GetComponent<legacy::RewardItemIconObj>();
  icon->GetNode()->localScale = {0, 0, 0};  // out of the picture
  icon->Setup(Player().Gears().begin()->second, true, true, true);
  legacy::RewardItemIconObj::ShowItemDescView(
      {std::any(engine::Ref<legacy::RewardItemIconObj>(icon)), std::any(true), std::any(true)});
  StepSeconds(1.5);
  Save("legacy-item-desc-gear-" + Shape());
}
LEGACY_PICTURE_SHAPES(InventoryPicture);

}  // namespace
}  // namespace legacytest
