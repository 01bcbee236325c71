// The Mind page over the shipped roster: the tree's cells from the character's potential record, the menu of
// the selected slot with its materials, an unlock that spends them, and a switch that turns the type's other
// enabled slot off first.
#include "CharacterHarness.h"
#include "platform/base/Log.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Toggle.h"
#include "screens/character/CP_MindPage.h"
#include "screens/equipment/forging/FG_ItemRequireMaterialCell.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "server/PlayerStore.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/QvButton.h"

namespace charactertest {
namespace {

class MindTreeTest : public CharacterTest {
 protected:
  CP_MindPage* OpenMind(std::shared_ptr<Data::CharacterData> model) {
    Portfolio(std::move(model));
    Manager()->pageToggle[2]->SetIsOn(true);
    StepSeconds(0.5);
    return dynamic_cast<CP_MindPage*>(Manager()->Page(CharacterPortfolioPage::Mind));
  }
  CP_MindControl* Tree(CP_MindPage* page) { return page->mindCtrl.Get(); }
  MindAbilityState State(CP_MindPage* page, int slot) { return Tree(page)->mindCellList[size_t(slot)]->state; }
  // The pieces a slot's unlock asks for.
  const Ulmar::Korvex::StaticData::CharacterStaticData::RequiredEnchantment& Cost(CP_MindPage* page, int slot) {
    return Tree(page)->slotSkillDict.at(slot).enchantment.front();
  }
  void Unlock(CP_MindPage* page, int slot) {
    Tree(page)->mindCellList[size_t(slot)]->qvBtn->Press();
    StepSeconds(0.1);
    ASSERT_TRUE(page->mind_unlockBtn->interactable) << slot;
    page->mind_unlockBtn->Press();
    ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::ConfirmConsume_Popup_View); }));
    StepSeconds(0.5);
    auto* popup = ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View);
    ASSERT_NE(popup, nullptr);
    popup->btnConfirm->Press();
    ASSERT_TRUE(StepUntil([this, page, slot] { return State(page, slot) != MindAbilityState::Lock; }));
    StepSeconds(0.3);
  }
};

TEST_F(MindTreeTest, TheTreeOpensOnSlotZeroWithItsMaterialsAndAllLocked) {
  CP_MindPage* page = OpenMind(Owned("Char_47"));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(Tree(page)->mindCellList.size(), 16u);
  for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(State(page, slot), MindAbilityState::Lock) << slot;
  EXPECT_TRUE(page->mindUI->ActiveSelf());
  EXPECT_FALSE(Manager()->charPortraitImg->GetNode()->Parent()->ActiveSelf());
  EXPECT_EQ(Tree(page)->curSelect, 0);
  EXPECT_TRUE(Tree(page)->mindCellList[0]->isSelect);
  auto* menu = Tree(page)->mindMenu.Get();
  ASSERT_TRUE(menu->GetNode()->ActiveSelf());
  EXPECT_EQ(menu->nameText->Text(), "Quick Temper");
  EXPECT_FALSE(menu->descText->Text().empty());
  // Slot 0 asks for the character's pieces; the player holds none, so the unlock cannot be pressed.
  const auto& cost = Cost(page, 0);
  EXPECT_EQ(menu->matReqSlotList[0]->reqText->Text(), "0/" + std::to_string(cost.value));
  EXPECT_EQ(menu->matReqSlotList[1]->_itemId, "");
  EXPECT_TRUE(page->mind_Unlock->ActiveSelf());
  EXPECT_FALSE(page->mind_unlockBtn->interactable);
  EXPECT_EQ(page->i2LocUnlockMsg->Term(), "CharacterPortfo/Mind_RequirementNotComplete_Text");
  // The row of the selected cell is ringed; a cell of another row moves the ring.
  EXPECT_TRUE(Tree(page)->mindGroupBorder[0]->ActiveSelf());
  Tree(page)->mindCellList[12]->qvBtn->Press();
  StepSeconds(0.1);
  EXPECT_FALSE(Tree(page)->mindGroupBorder[0]->ActiveSelf());
  EXPECT_TRUE(Tree(page)->mindGroupBorder[4]->ActiveSelf());
  EXPECT_FALSE(Tree(page)->mindCellList[0]->isSelect);
  // Leaving the page brings the figure back.
  Manager()->pageToggle[0]->SetIsOn(true);
  StepSeconds(0.5);
  EXPECT_TRUE(Manager()->charPortraitImg->GetNode()->Parent()->ActiveSelf());
}

TEST_F(MindTreeTest, AnUnlockSpendsThePiecesAndASwitchTurnsTheTypesOtherSlotOff) {
  CP_MindPage* page = OpenMind(Owned("Char_47"));
  ASSERT_NE(page, nullptr);
  const auto& cost = Cost(page, 1);
  Give(cost.itemId, 500);
  engine::LogCapture log;
  Unlock(page, 1);
  EXPECT_EQ(State(page, 1), MindAbilityState::Enable);
  EXPECT_TRUE(std::any_of(log.Records().begin(), log.Records().end(), [](const engine::LogRecord& record) {
    return record.level == engine::LogLevel::Info && record.text == "Character Potential Level UP success";
  }));
  EXPECT_EQ(ItemHeld(cost.itemId), 500 - cost.value);
  EXPECT_EQ(StoredItem(cost.itemId), 500 - cost.value);
  EXPECT_FALSE(LoadingLayer::instance->isShowing());
  EXPECT_TRUE(page->mind_activeBtn->GetNode()->ActiveSelf());
  EXPECT_FALSE(page->mind_Unlock->ActiveSelf());

  // The second slot of the same type unlocks switched off (one of the type may be on).
  Unlock(page, 2);
  EXPECT_EQ(State(page, 2), MindAbilityState::Disable);
  EXPECT_TRUE(page->mind_deactiveBtn->GetNode()->ActiveSelf());
  // Switching it on turns slot 1 off first.
  page->mind_deactiveBtn->Press();
  ASSERT_TRUE(StepUntil([this, page] { return State(page, 2) == MindAbilityState::Enable; }));
  StepSeconds(0.2);
  EXPECT_EQ(State(page, 1), MindAbilityState::Disable);
  EXPECT_FALSE(LoadingLayer::instance->isShowing());
  const auto stored = StoredCharacter("Char_47");
  ASSERT_TRUE(stored && stored->classPotential);
  EXPECT_EQ(stored->classPotential->disableIndex, std::vector<int32_t>{1});
  // And off again.
  page->mind_activeBtn->Press();
  ASSERT_TRUE(StepUntil([this, page] { return State(page, 2) == MindAbilityState::Disable; }));
  EXPECT_EQ(State(page, 1), MindAbilityState::Disable);
}

// The unlock holds the loading overlay from its request to its end: a second press meanwhile sends nothing.
TEST_F(MindTreeTest, ASecondUnlockWhileTheFirstIsAwaitedSpendsNothingMore) {
  CP_MindPage* page = OpenMind(Owned("Char_47"));
  ASSERT_NE(page, nullptr);
  const auto cost = Cost(page, 0);
  Give(cost.itemId, 500);
  Tree(page)->mindCellList[0]->qvBtn->Press();
  StepSeconds(0.1);
  const std::vector<QvRequirementItemData> spent{{cost.itemId, cost.value, cost.itemType}};
  (void)Tree(page)->UnlockPotential(spent);
  EXPECT_TRUE(LoadingLayer::instance->isShowing());
  (void)Tree(page)->UnlockPotential(spent);
  ASSERT_TRUE(StepUntil([this, page] { return State(page, 0) == MindAbilityState::Enable; }));
  StepSeconds(0.3);
  EXPECT_EQ(ItemHeld(cost.itemId), 500 - cost.value);
  EXPECT_EQ(StoredItem(cost.itemId), 500 - cost.value);
  EXPECT_FALSE(LoadingLayer::instance->isShowing());
}

// A type with three unlocked slots, two of them on: switching the third on sends two switch-off requests (in the
// type's order) and then its own; switching it off again sends one. After browsing away and back a press still
// sends its requests once.
TEST_F(MindTreeTest, SwitchingOnTurnsEachOtherEnabledSlotOfTheTypeOffFirstAndOffIsOneRequest) {
  auto model = Owned("Char_47");
  ASSERT_NE(model, nullptr);
  std::vector<int> slots;
  for (const auto& group : model->staticData->potentialSkill) {
    if (group.potentialSkillDatas.size() < 3) continue;
    for (const auto& skill : group.potentialSkillDatas) slots.push_back(skill.slot);
    break;
  }
  ASSERT_GE(slots.size(), 3u) << "no type with three slots";
  const int a = slots[0], b = slots[1], c = slots[2];
  {
    Server::PlayerStore store(server->database(), Player().PlayerId());
    store.Load();
    for (auto& character : *store.Player().character) {
      if (!character || character->characterId != "Char_47") continue;
      character->classPotential = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Character::ClassPotential>();
      character->classPotential->unlockList = {a, b, c};
      character->classPotential->disableIndex = {c};
      model->playerCharData->classPotential =
          std::make_shared<Ulmar::Korvex::PlayfabPlayer::Character::ClassPotential>(*character->classPotential);
    }
    store.Save(Player().PlayerId());
  }
  auto* view = Portfolio(model);
  ASSERT_NE(view, nullptr);
  view->RenewCharacterPortfolioData(Owned("Char_4"), false);
  StepSeconds(0.5);
  view->RenewCharacterPortfolioData(model, false);
  StepSeconds(0.5);
  Manager()->pageToggle[2]->SetIsOn(true);
  StepSeconds(0.5);
  auto* page = dynamic_cast<CP_MindPage*>(Manager()->Page(CharacterPortfolioPage::Mind));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(State(page, a), MindAbilityState::Enable);
  ASSERT_EQ(State(page, b), MindAbilityState::Enable);
  Tree(page)->mindCellList[size_t(c)]->qvBtn->Press();
  StepSeconds(0.1);
  ASSERT_TRUE(page->mind_deactiveBtn->GetNode()->ActiveSelf());
  server->KeepCallNames(true);
  const auto updates = [&] {
    const auto names = server->CallNames();
    return std::count(names.begin(), names.end(), "CharacterClassPotentialUpdate");
  };
  page->mind_deactiveBtn->Press();
  ASSERT_TRUE(StepUntil([&] { return State(page, c) == MindAbilityState::Enable; }));
  StepSeconds(0.3);
  EXPECT_EQ(updates(), 3);
  EXPECT_EQ(State(page, a), MindAbilityState::Disable);
  EXPECT_EQ(State(page, b), MindAbilityState::Disable);
  EXPECT_FALSE(LoadingLayer::instance->isShowing());
  // The services saw a go off before b, then c come on.
  EXPECT_EQ(StoredCharacter("Char_47")->classPotential->disableIndex, (std::vector<int32_t>{a, b}));
  page->mind_activeBtn->Press();
  ASSERT_TRUE(StepUntil([&] { return State(page, c) == MindAbilityState::Disable; }));
  StepSeconds(0.3);
  EXPECT_EQ(updates(), 4);
}

TEST_F(MindTreeTest, ACharacterNotOwnedShowsEveryCellLocked) {
  CP_MindPage* page = OpenMind(NotOwned("Char_1"));
  ASSERT_NE(page, nullptr);
  for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(State(page, slot), MindAbilityState::Lock) << slot;
}

// A model without a potential record (the model fills one in when it is made, so only a record dropped later):
// the page's renewal and its set-up each write their line to the log, in that order, and the tree is drawn from
// an empty record.
TEST_F(MindTreeTest, AModelWithoutAPotentialRecordIsLoggedAndDrawnLocked) {
  auto model = NotOwned("Char_1");
  model->playerCharData->classPotential = nullptr;
  engine::LogCapture log;
  CP_MindPage* page = OpenMind(model);
  ASSERT_NE(page, nullptr);
  for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(State(page, slot), MindAbilityState::Lock) << slot;
  std::vector<std::string> lines;
  for (const auto& record : log.Records()) {
    if (record.level == engine::LogLevel::Info && record.text.find("ClassPotentialData is Null") != std::string::npos)
      lines.push_back(record.text);
  }
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "<Color=red>Error</Color> ClassPotentialData is Null");
  EXPECT_EQ(lines[1], "<Color=red>Wrong</Color> ClassPotentialData is Null");
}

// The menu counts the requirements its four cells show, and only those; a kind it cannot count holds none.
TEST_F(MindTreeTest, TheMenuCountsOnlyTheRequirementsItShows) {
  CP_MindPage* page = OpenMind(Owned("Char_47"));
  ASSERT_NE(page, nullptr);
  Give("CUR00001", 1000);
  auto* menu = Tree(page)->mindMenu.Get();
  MindMenuData data;
  data.state = MindAbilityState::Lock;
  for (int i = 0; i < 4; ++i) data.reqItemData.emplace_back("CUR00001", 10, PC::ItemType::Currency);
  data.reqItemData.emplace_back("CUR00001", 999999, PC::ItemType::Currency);
  menu->Renew(&data);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(menu->matReqSlotList[size_t(i)]->reqText->Text(), "1000/10") << i;
  EXPECT_TRUE(page->mind_unlockBtn->interactable);
  data.reqItemData[3] = QvRequirementItemData("G0001_0", 1, PC::ItemType::Gear);
  menu->Renew(&data);
  EXPECT_FALSE(page->mind_unlockBtn->interactable);
  data.reqItemData[3].itemReqVal = 0;
  menu->Renew(&data);
  EXPECT_TRUE(page->mind_unlockBtn->interactable);
  // An unlocked slot shows no materials.
  data.state = MindAbilityState::Disable;
  menu->Renew(&data);
  EXPECT_FALSE(menu->matReqGroup->ActiveSelf());
  EXPECT_TRUE(page->mind_deactiveBtn->GetNode()->ActiveSelf());
}

// The requirement slot, a widget no screen places: the item's icon as the asset manager gives it, the held
// and required amounts, and its background shown; an item without an icon leaves no earlier icon behind.
TEST_F(MindTreeTest, ARequirementSlotShowsTheIconGivenAndHeldOverRequired) {
  Give("I900047", 7);
  engine::Node* node = root->AddChild("Slot");
  auto* slot = node->AddComponent<CP_MindRequireItemSlot>();
  slot->ItemBg = node->AddChild("Bg")->AddComponent<engine::ui::Image>();
  slot->itemIcon = node->AddChild("Icon")->AddComponent<engine::ui::Image>();
  slot->itemGlow = node->AddChild("Glow")->AddComponent<engine::ui::Image>();
  slot->reqText = node->AddChild("Text")->AddComponent<engine::ui::Label>();
  auto held = slot->RequireItemSlotSetup(std::make_shared<QvRequirementItemData>("I900047", 10, PC::ItemType::Item));
  ASSERT_TRUE(StepUntil([&] { return held.IsDone(); }));
  EXPECT_FALSE(held.Result());
  EXPECT_EQ(slot->reqText->Text(), "7/10");
  EXPECT_TRUE(slot->ItemBg->GetNode()->ActiveSelf());
  ASSERT_TRUE(slot->itemIcon->GetSprite());
  auto none = slot->RequireItemSlotSetup(std::make_shared<QvRequirementItemData>("I999999", 1, PC::ItemType::Item));
  ASSERT_TRUE(StepUntil([&] { return none.IsDone(); }));
  EXPECT_FALSE(slot->itemIcon->GetSprite());
  EXPECT_EQ(slot->reqText->Text(), "0/1");
  auto empty = slot->RequireItemSlotSetup(nullptr);
  ASSERT_TRUE(StepUntil([&] { return empty.IsDone(); }));
  EXPECT_FALSE(empty.Result());
  EXPECT_FALSE(slot->ItemBg->GetNode()->ActiveSelf());
  EXPECT_EQ(slot->reqText->Text(), "");
}

class MindTreePicture : public CharacterPicture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    windowSize = GetParam();
    CharacterPicture::SetUp();
  }
};

TEST_P(MindTreePicture, MindPage) {
  Portfolio(Owned("Char_47"));
  auto* tree = dynamic_cast<CP_MindPage*>(Manager()->Page(CharacterPortfolioPage::Mind))->mindCtrl.Get();
  Give(tree->slotSkillDict.at(0).enchantment.front().itemId, 400);
  for (int slot : {0, 6}) ASSERT_TRUE(Await(client->PotentialDataUpdate("Char_47", slot, true)));
  Manager()->RenewPages();
  Manager()->pageToggle[2]->SetIsOn(true);
  StepSeconds(1);
  tree->mindCellList[3]->qvBtn->Press();
  StepSeconds(0.5);
  Shot("mind");
}

INSTANTIATE_TEST_SUITE_P(Shapes, MindTreePicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace charactertest
