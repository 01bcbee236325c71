// The first-generation reward icon's gear form and the reward preview dialog.
#include "LegacyHarness.h"
#include "app/saves/DeviceSaves.h"
#include "app/services/Timing.h"
#include "legacy/model/GameDataManager.h"
#include "legacy/screens/common/FoldingWindow.h"
#include "legacy/screens/items/ItemDesc_View.h"
#include "legacy/screens/items/RewardItemIconObj.h"
#include "legacy/screens/items/RewardPreviewDialog.h"
#include "platform/localization/Localization.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "screens/ScreenArt.h"
#include "screens/equipment/gear/GearDetailWidgets.h"
#include "views/widgets/ButtonEx.h"

namespace legacytest {
namespace {

using legacy::RewardPreviewDialog;
using PC = PlayfabConstants;

// Fields not set here keep the defaults of RewardData, so a test's line differs from another only
// in type, id and quantity.
RewardData Line(PC::ItemType type, int id, int quantity) {
  RewardData reward;
  reward.itemType = type;
  reward.itemID = id;
  reward.quantity = quantity;
  return reward;
}

// Tests rely on this order: index 0 is a coin, which opens no description, and index 2 is the only
// one of the three that does.
std::vector<RewardData> ThreeLines() {
  return {Line(PC::ItemType::Coin, 0, 5000), Line(PC::ItemType::Crystal, 0, 300), Line(PC::ItemType::Material, 1, 3)};
}

// Walks the direct children in order and skips those without the icon component, so icon n belongs
// to reward line n. The pointers are borrowed from the dialog's nodes and must not be used once
// the dialog has gone.
std::vector<legacy::RewardItemIconObj*> Icons(RewardPreviewDialog* dialog) {
  std::vector<legacy::RewardItemIconObj*> icons;
  for (const auto& child : dialog->rewardItemsParent->Children())
    if (auto* icon = child->GetComponent<legacy::RewardItemIconObj>()) icons.push_back(icon);
  return icons;
}

// Adds a back button manager to the harness, because the dialogs enter themselves in its listener
// list and the tests read that list through the manager's `instance`. The base set-up has to run
// first, as `managers` is used straight after it.
class RewardDialogsTest : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    managers->AddRoot("Back")->AddComponent<BackButtonManager>();
  }
};

// The new icon hangs under `parent`, and the returned pointer is borrowed. It is null when the
// template carries no such component, so callers assert it before use.
legacy::RewardItemIconObj* NewIcon(engine::Node* parent) {
  return engine::Template::Find("views/legacy/RewardItemIconObj")
      ->Instantiate(parent)
      ->GetComponent<legacy::RewardItemIconObj>();
}

// An item icon draws the first generation's picture of the item's icon name; crystals, which have none there,
// draw their current icon. Only a receipt that is to be shown tints it and shows the mark.
TEST_F(RewardDialogsTest, AnItemIconDrawsItsOlderPictureAndShowsOnlyAReceiptItIsAskedTo) {
  ASSERT_TRUE(SignInDevice());
  ASSERT_TRUE(GameAssetManager::instance);
  auto* icon = NewIcon(root);
  ASSERT_TRUE(icon && icon->iconImg && icon->isReceivedText && icon->quantityText);
  // Works out the expected picture by the icon's own route, from type and id to icon name to
  // sprite. The result tests false when there is no older picture, which the crystal check at the
  // end uses.
  const auto older = [](PC::ItemType type, int id) {
    return GameAssetManager::instance->GetItemIconSpriteByName(
        legacy::GameDataManager::instance().GetItemIconName(type, id));
  };
  // `quantityText` is the label expected for `quantity`: 12 gives "X12", and 0 gives an empty
  // label, not "X0".
  struct Case {
    PC::ItemType type;
    int id, quantity;
    bool received, showReceived;
    const char* quantityText;
  };
  // The four cases run through each pairing of `received` and `showReceived`. Only the coin with
  // both set may be tinted.
  for (const Case& c :
       {Case{PC::ItemType::Material, 100001, 12, false, false, "X12"}, Case{PC::ItemType::Coin, 0, 0, true, true, ""},
        Case{PC::ItemType::Coin, 0, 1, true, false, "X1"},
        Case{PC::ItemType::UpgradeItem, 100002, 3, false, true, "X3"}}) {
    // Packs type and id into one number for the failure message. The ids used stay below 1000000,
    // so the last six digits are the id and whatever stands before them is the type.
    SCOPED_TRACE(static_cast<int>(c.type) * 1000000 + c.id);
    // One icon serves every case, so a set-up must also undo the one before: the second case
    // darkens the picture and the third has to bring it back to full colour.
    icon->Setup(c.type, c.id, c.received, c.quantity, c.showReceived, false, false, false);
    const auto want = older(c.type, c.id);
    ASSERT_TRUE(want && want->texture);
    EXPECT_EQ(icon->iconImg->GetSprite().texture, want->texture);
    // Two sprites may be cut from the same texture, so the corner of the cut is compared as well
    // as the texture.
    EXPECT_EQ(icon->iconImg->GetSprite().pixels.Min(), want->pixels.Min());
    const bool tinted = c.received && c.showReceived;
    // 0.5 is expected for the second case only. The third is received too, but is not asked to
    // show it and stays at 1.
    EXPECT_FLOAT_EQ(icon->iconImg->color.r, tinted ? 0.5f : 1.f);
    EXPECT_EQ(icon->isReceivedText->ActiveSelf(), tinted);
    EXPECT_EQ(icon->quantityText->Text(), c.quantityText);
    EXPECT_TRUE(icon->iconImg->GetNode()->ActiveSelf());
    EXPECT_TRUE(icon->frameImg->GetNode()->ActiveSelf());
  }
  // The crystal has no older picture, which the next line confirms before the fallback is checked.
  icon->Setup(PC::ItemType::Crystal, 0, false, 300, false, false, false, false);
  EXPECT_FALSE(older(PC::ItemType::Crystal, 0));
  // The current icon is looked up under the free crystal's currency id and the Currency type, not
  // under the Crystal type and id 0 that the icon was given.
  const std::string current = ScreenArt::IconByItemType(PC::CurrencyId_FreeCrystal, PC::ItemType::Currency);
  ASSERT_FALSE(current.empty());
  EXPECT_EQ(icon->iconImg->sprite, current);
  // A matching name alone would not prove that a picture was found under it, so the loaded texture
  // is checked too.
  EXPECT_TRUE(icon->iconImg->GetSprite().texture);
}

// Only upgrade items, materials, boosting items and gear open a description; a set-up again takes the place of
// the listener it had, and one that may not show the information leaves the button as it is.
TEST_F(RewardDialogsTest, TheInfoListenerIsBoundForItsTypesOnlyAndReplacedOnASecondSetup) {
  auto* icon = NewIcon(root);
  ASSERT_TRUE(icon && icon->button);
  // Listeners the button has from the start are counted first, so the checks below measure only
  // what a set-up adds or removes.
  const size_t bare = icon->button->clicked.Count();
  // The sixth argument asks for the information, yet a coin gets no listener because its type has
  // no description.
  icon->Setup(PC::ItemType::Coin, 0, false, 5, false, true, true, true);
  EXPECT_FALSE(icon->HasInfoAction());
  EXPECT_EQ(icon->button->clicked.Count(), bare);
  icon->Setup(PC::ItemType::Material, 100001, false, 5, false, true, true, true);
  EXPECT_TRUE(icon->HasInfoAction());
  EXPECT_EQ(icon->button->clicked.Count(), bare + 1);
  icon->Setup(PC::ItemType::Material, 100002, false, 5, false, true, true, true);
  // The count stays at `bare + 1`. If the second set-up added its listener beside the first, it
  // would be `bare + 2` and one press would run both.
  EXPECT_EQ(icon->button->clicked.Count(), bare + 1);
  // Here the sixth argument is false, so the listener bound for material 100002 survives although
  // the icon now shows a coin.
  icon->Setup(PC::ItemType::Coin, 0, false, 5, false, false, true, true);
  EXPECT_TRUE(icon->HasInfoAction()) << "a set-up without information keeps the listener";
  icon->Setup(PC::ItemType::Coin, 0, false, 5, false, true, true, true);
  EXPECT_FALSE(icon->HasInfoAction());
  // With the information asked for again, the coin drops the old listener and binds none, which
  // brings the count back to where it began.
  EXPECT_EQ(icon->button->clicked.Count(), bare);
}

// The received-rewards popup comes in and goes out through its popup animator: its show calls for the reward
// effect once, on the way in only, and its confirm plays the show backwards and so closes it.
TEST_F(RewardDialogsTest, TheRewardsPopupBurstsOnItsWayInAndItsConfirmPlaysItsShowBackToClose) {
  static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::Reward_Popup, ThreeLines()));
  // The show has to be over before the alpha is read, since the popup fades in during it.
  StepSeconds(1);
  auto* popup = ViewController::GetPopupView<legacy::RewardPopup>(ViewIdentifier::Reward_Popup);
  ASSERT_NE(popup, nullptr);
  auto* canvas = popup->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_FLOAT_EQ(canvas->alpha, 1);
  ASSERT_EQ(popup->rewardItemsParent->ChildCount(), 3u);
  EXPECT_FLOAT_EQ(popup->rewardItemsParent->Children()[0]->localScale.x, 1.4f);
  // Beside the row of rewards, the show's effect, once.
  const size_t burst = popup->getVFXParent->ChildCount();
  // The row of rewards is the first child and the effect the second. An effect called for twice
  // would make this 3.
  ASSERT_EQ(burst, 2u);
  EXPECT_NE(popup->getVFXParent->Children()[1]->Name().find("VFX_getItem"), std::string::npos);
  popup->confirmBtn->Press();
  // Short enough to catch the popup partway out. `canvas` and `popup` are raw pointers and are not
  // read again after the longer wait that follows.
  StepSeconds(0.15);
  EXPECT_LT(canvas->alpha, 1) << "the show plays back";
  EXPECT_EQ(popup->getVFXParent->ChildCount(), burst) << "no effect on the way out";
  StepSeconds(1);
  EXPECT_EQ(ViewController::GetPopupView<legacy::RewardPopup>(ViewIdentifier::Reward_Popup), nullptr);
}

TEST_F(RewardDialogsTest, AGearIconShowsTheGearCellWithoutQuantityAndHasItsDescription) {
  auto* icon = engine::Template::Find("views/legacy/RewardItemIconObj")
                   ->Instantiate(root)
                   ->GetComponent<legacy::RewardItemIconObj>();
  ASSERT_TRUE(icon && icon->gearIcon);
  auto gear = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Gear>();
  gear->gearId = "G000001";
  gear->lv = 7;
  gear->rarity = PC::Rarity::SSR;
  gear->locked = true;
  // The icon is first set up as a received coin with quantity 40, so that the gear set-up has a
  // picture, a mark and a label to clear away.
  icon->Setup(PC::ItemType::Coin, 0, true, 40, true, true, true, true);
  icon->Setup(gear, true, true, true);
  EXPECT_EQ(icon->itemType, PC::ItemType::Gear);
  EXPECT_TRUE(icon->gearIcon->GetNode()->ActiveSelf());
  EXPECT_FALSE(icon->iconImg->GetNode()->ActiveSelf());
  EXPECT_FALSE(icon->frameImg->GetNode()->ActiveSelf());
  EXPECT_FALSE(icon->isReceivedText->ActiveSelf());
  // The label still read "X40" from the coin if the gear set-up left it alone; gear shows its
  // level in its own cell instead.
  EXPECT_EQ(icon->quantityText->Text(), "");
  // Compares the shared pointers, so the cell must hold this very gear object and not an equal
  // copy.
  EXPECT_EQ(icon->gearIcon->gearData, gear);
  EXPECT_EQ(icon->gearIcon->lvText->Text(), "+7");
  EXPECT_TRUE(icon->gearIcon->lockedImg->GetNode()->ActiveSelf());
  EXPECT_TRUE(icon->HasInfoAction());
  // Back to an item: the gear cell goes and the picture returns.
  icon->Setup(PC::ItemType::Material, 2, false, 12, false, true, true, true);
  // The same icon goes back and forth between the two forms, so each set-up has to hide the parts
  // of the other.
  EXPECT_FALSE(icon->gearIcon->GetNode()->ActiveSelf());
  EXPECT_TRUE(icon->iconImg->GetNode()->ActiveSelf());
  EXPECT_EQ(icon->quantityText->Text(), "X12");
}

TEST_F(RewardDialogsTest, TheDialogListsEachLineUnfoldsAndThenTakesTouches) {
  // The icons are read before a frame is stepped, so creating the dialog must already have filled
  // the row.
  RewardPreviewDialog* dialog = RewardPreviewDialog::CreateDialog(ThreeLines());
  ASSERT_NE(dialog, nullptr);
  const auto icons = Icons(dialog);
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_EQ(icons[0]->quantityText->Text(), "X5000");
  EXPECT_EQ(icons[2]->itemType, PC::ItemType::Material);
  EXPECT_TRUE(icons[2]->HasInfoAction());
  EXPECT_FALSE(icons[0]->HasInfoAction());
  EXPECT_FLOAT_EQ(icons[1]->GetNode()->localScale.x, 1.4f);
  // While the dialog unfolds, the blocker takes no touches, so a tap cannot dismiss it through the
  // blocker before it is open.
  EXPECT_FALSE(dialog->blockerBtn->interactable);
  StepSeconds(1.2);
  EXPECT_TRUE(dialog->blockerBtn->interactable);
  EXPECT_TRUE(dialog->closeBtn->interactable);
  EXPECT_FLOAT_EQ(dialog->group->alpha, 1);
  // The window ends its unfolding at 786 units wide, and anything from 785.5 to 786.5 passes.
  EXPECT_NEAR(engine::ui::RectOf(dialog->bg->GetNode())->Size().x, 786, 0.5);
  EXPECT_NEAR(dialog->blocker->color.a, legacy::FoldingWindow::kBlockerAlpha, 0.01);
}

// The four passes try the confirm button, the close button, the blocker and the back key, each on
// a dialog of its own.
TEST_F(RewardDialogsTest, EachWayOutFoldsTheDialogAwayOnceAndLetsGoOfTheBackKey) {
  for (int way = 0; way < 4; ++way) {
    SCOPED_TRACE(way);
    // The dialog destroys itself in the end. The Ref then tests false, which a raw pointer could
    // not show.
    engine::Ref<RewardPreviewDialog> dialog(RewardPreviewDialog::CreateDialog(ThreeLines()));
    ASSERT_TRUE(dialog);
    StepSeconds(1.2);
    // A reference to the manager's live list and not a copy, so the search further down sees the
    // dialog's entry removed.
    auto& listeners = BackButtonManager::instance->backFunctionList;
    ASSERT_FALSE(listeners.empty());
    // The newest dialog stands last in the list. The cast is needed because the list holds
    // pointers to the listener interface, not to the dialog class.
    EXPECT_EQ(listeners.back(), static_cast<IBackButtonFunction*>(dialog.Get()));
    if (way == 0) dialog->comfirmButton->Press();
    if (way == 1) dialog->closeBtn->Press();
    if (way == 2) dialog->blockerBtn->Press();
    if (way == 3) BackButtonManager::instance->OnBackButtonClicked();
    // No frame has been stepped since the way out was taken: touches and the back key are given up
    // at once, while the dialog itself stays until it has folded.
    EXPECT_FALSE(dialog->blockerBtn->interactable);
    EXPECT_TRUE(std::find(listeners.begin(), listeners.end(), dialog.Get()) == listeners.end());
    dialog->Dismiss();  // a second way out while folding folds it again; it still goes once
    StepSeconds(1.2);
    EXPECT_FALSE(dialog);
  }
}

TEST_F(RewardDialogsTest, ADialogOverAnotherLiesTwoHundredNearer) {
  RewardPreviewDialog* first = RewardPreviewDialog::CreateDialog(ThreeLines());
  RewardPreviewDialog* second = RewardPreviewDialog::CreateDialog(ThreeLines());
  ASSERT_TRUE(first && second);
  // The depth is relative to the dialog below: if the first lies at z 0, the second lies at -200.
  EXPECT_FLOAT_EQ(second->GetNode()->localPosition.z, first->GetNode()->localPosition.z - 200);
}

TEST_F(RewardDialogsTest, AnInfoTouchOpensTheItemsDescriptionAndATouchOfAnotherSetsItUpInPlace) {
  // Both types have a description, so either icon can serve as the one described.
  RewardPreviewDialog* dialog = RewardPreviewDialog::CreateDialog(
      {Line(PC::ItemType::Material, 100001, 3), Line(PC::ItemType::UpgradeItem, 100002, 1)});
  ASSERT_NE(dialog, nullptr);
  StepSeconds(1.2);
  auto icons = Icons(dialog);
  icons[0]->button->Press();
  StepSeconds(1);
  auto* desc = ViewController::GetPopupView<legacy::ItemDesc_View>(ViewIdentifier::ItemDesc_View);
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(desc->_itemNameText->Text(), engine::Localization::Main().Translate("Item/I100001"));
  EXPECT_EQ(desc->_descText->Text(), engine::Localization::Main().Translate("ItemDesc/I100001"));
  EXPECT_EQ(desc->_itemIcon->itemId, 100001);
  // The reward line holds 3, but the description is about the item itself, so its icon shows no
  // number. It also has no listener, which keeps a description from opening another.
  EXPECT_EQ(desc->_itemIcon->quantityText->Text(), "");
  EXPECT_FALSE(desc->_itemIcon->HasInfoAction());
  // Calls the opener directly with its untyped arguments. A std::any gives its value back only as
  // the exact type stored, so the icon is wrapped as a Ref and not passed as a plain pointer.
  legacy::RewardItemIconObj::ShowItemDescView(
      {std::any(engine::Ref<legacy::RewardItemIconObj>(icons[1])), std::any(true), std::any(true)});
  // The same popup object is expected: the second item is set up in the open description instead
  // of a new one being stacked on it.
  EXPECT_EQ(ViewController::GetPopupView<legacy::ItemDesc_View>(ViewIdentifier::ItemDesc_View), desc);
  EXPECT_EQ(desc->_itemIcon->itemId, 100002);
  desc->_blockingButton->Press();
  StepSeconds(1);
  EXPECT_EQ(ViewController::GetPopupView<legacy::ItemDesc_View>(ViewIdentifier::ItemDesc_View), nullptr);
}

TEST_F(RewardDialogsTest, AnItemDescriptionClosesOnlyOnceItHasFadedInAndItsStoryButtonWaitsForItsPopup) {
  RewardPreviewDialog* dialog = RewardPreviewDialog::CreateDialog({Line(PC::ItemType::Material, 100001, 3)});
  ASSERT_NE(dialog, nullptr);
  StepSeconds(1.2);
  // The opener is a static member and outlives this test, so its value is copied here before the
  // test replaces it.
  const auto opener = legacy::ItemDesc_View::openItemStory;
  Icons(dialog)[0]->button->Press();
  // Two frames bring the popup into being but leave it in the middle of its fade.
  Step(2);
  auto* desc = ViewController::GetPopupView<legacy::ItemDesc_View>(ViewIdentifier::ItemDesc_View);
  ASSERT_NE(desc, nullptr);
  // Asked to close while it still fades in, it stays.
  desc->Close();
  StepSeconds(1);
  ASSERT_EQ(ViewController::GetPopupView<legacy::ItemDesc_View>(ViewIdentifier::ItemDesc_View), desc);
  // Faded in, it fades out once and closes, the back key blocked meanwhile.
  desc->Close();
  EXPECT_TRUE(BackButtonManager::isBlocked);
  {
    // Tracks whether the popup still exists, because `desc` and `group` are raw pointers and may
    // only be read while it does.
    engine::Ref<legacy::ItemDesc_View> closing(desc);
    auto* group = desc->GetNode()->GetComponent<engine::ui::CanvasGroup>();
    float last = group->alpha;
    // Runs for at most 60 frames and stops once the popup is destroyed or hidden. `closing` is
    // tested before its node is asked for, since the order of the conditions guards that call.
    for (int frame = 0; frame < 60 && closing && closing->GetNode()->ActiveInHierarchy(); ++frame) {
      // The alpha may stand still or fall from frame to frame, but not rise by more than the
      // rounding slack of 0.0001.
      EXPECT_LE(group->alpha, last + 1e-4f) << "it shows again while closing, frame " << frame;
      last = group->alpha;
      Step(1);
    }
  }
  StepSeconds(1);
  EXPECT_EQ(ViewController::GetPopupView<legacy::ItemDesc_View>(ViewIdentifier::ItemDesc_View), nullptr);
  EXPECT_FALSE(BackButtonManager::isBlocked);

  // Its story button opens the item story popup on the described icon.
  legacy::RewardItemIconObj* opened = nullptr;
  // Records the icon handed over instead of opening the story popup, so the button can be checked
  // by itself.
  legacy::ItemDesc_View::openItemStory = [&opened](legacy::RewardItemIconObj* icon) { opened = icon; };
  Icons(dialog)[0]->button->Press();
  StepSeconds(1);
  // Fetched again because the description opened earlier has closed and the old pointer no longer
  // counts.
  desc = ViewController::GetPopupView<legacy::ItemDesc_View>(ViewIdentifier::ItemDesc_View);
  ASSERT_NE(desc, nullptr);
  ASSERT_TRUE(desc->_detailButton->GetNode()->ActiveSelf());
  desc->_detailButton->clicked.Raise();
  EXPECT_EQ(opened, desc->_itemIconObj.Get());
  // Put back because the lambda refers to the local `opened`, which ends with this test.
  legacy::ItemDesc_View::openItemStory = opener;
}

// The dialog at the window shapes a player meets, drawn for a person to look at.
class RewardDialogPicture : public LegacyPicture {};

TEST_P(RewardDialogPicture, Drawn) {
  auto lines = ThreeLines();
  lines.push_back(Line(PC::ItemType::UpgradeItem, 1, 10));
  ASSERT_NE(RewardPreviewDialog::CreateDialog(lines), nullptr);
  StepSeconds(1.5);
  Save("legacy-reward-preview-" + Shape());
  // The second dialog is created over the first, which nothing here has dismissed. Its icon is
  // pressed at once, and the wait that follows covers both the unfolding and the description's
  // fade.
  Icons(RewardPreviewDialog::CreateDialog({Line(PC::ItemType::Material, 100001, 3)}))[0]->button->Press();
  StepSeconds(1.5);
  Save("legacy-item-desc-" + Shape());
}

// The rewards just received: one reward stands in a window sized for it (it had stood alone in one 1,200 wide);
// a long row widens the window up to a popup's width, every reward inside it.
TEST_P(RewardDialogPicture, TheReceivedWindowIsAsWideAsItsRewards) {
  for (const int count : {1, 6}) {
    SCOPED_TRACE(count);
    std::vector<RewardData> rewards;
    // The quantities grow with the index, so six rewards read 100, 200 and so on up to 600.
    for (int i = 0; i < count; ++i) rewards.push_back(Line(PC::ItemType::Coin, 0, 100 * (i + 1)));
    static_cast<void>(ViewController::ShowPopupView(ViewIdentifier::Reward_Popup, rewards));
    StepSeconds(1.5);
    auto* popup = ViewController::GetPopupView<legacy::RewardPopup>(ViewIdentifier::Reward_Popup);
    ASSERT_NE(popup, nullptr);
    Save("legacy-rewards-" + std::to_string(count) + "-" + Shape());
    engine::Node* window = popup->GetNode()->Find("Frame/Window");
    ASSERT_NE(window, nullptr);
    const engine::ui::UiRect frame = OnScreen(window);
    // Screen size per layout unit. A window 800 units wide drawn 400 across gives 0.5, and a gap
    // of 12 on the screen is then 24 units. This keeps the margins below the same for every window
    // shape.
    const float perUnit = frame.size.x / engine::ui::RectOf(window)->Size().x;
    const float width = engine::ui::RectOf(window)->Size().x;
    EXPECT_GE(width, 760.f);
    EXPECT_LE(width, 1248.f);
    if (count == 1) EXPECT_LE(width, 800.f) << "a single reward in a wide window";
    // Both start far outside the screen on the wrong side, so the first reward replaces them and
    // the rest only widen the span.
    float left = 1e9f, right = -1e9f;
    for (const auto& child : popup->rewardItemsParent->Children()) {
      const engine::ui::UiRect box = OnScreen(child.get());
      left = std::min(left, box.min.x);
      right = std::max(right, box.Max().x);
    }
    EXPECT_GE((left - frame.min.x) / perUnit, 24.f) << "the rewards run past the window";
    EXPECT_GE((frame.Max().x - right) / perUnit, 24.f) << "the rewards run past the window";
    // Compares the two side margins directly on the screen, without going back to layout units,
    // and lets them differ by 2.
    EXPECT_NEAR(left - frame.min.x, frame.Max().x - right, 2.f) << "the rewards off the middle";
    // The popup has to close before the next round, or the lookup by view id could find the window
    // of the previous count.
    popup->confirmBtn->clicked.Raise();
    StepSeconds(0.8);
  }
}

LEGACY_PICTURE_SHAPES(RewardDialogPicture);

}  // namespace
}  // namespace legacytest
