// The mythos screen (view 2109) over the veteran: the worn relic's pages, equipping a free relic and one another
// character wears (that character's record and battle model lose it), removing, levelling to the cap with
// auto-fill, breaking the level limit, resonating with a copy, the read-only preview, and the pictures. Each
// change is checked again after a new sign-in.
#include "MythosFixture.h"

#include "core/character/CharacterData.h"
#include "core/indexes/QvGameDataManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "rules/equipment/InventoryUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "rules/general/GameState.h"
#include "screens/equipment/mythos/MD_MythosCard.h"
#include "screens/equipment/mythos/MythosDetailView_V3.h"
#include "screens/equipment/mythos/MythosLevelingPopup_View.h"
#include "screens/items/InventoryRewardItemController.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/QvButton.h"

namespace equipmenttest {
namespace {

using PC = Ulmar::Korvex::PlayfabConstants;
using Detail = MythosDetailView_V3::MythosDetailType;
using Mythos = Ulmar::Korvex::PlayfabPlayer::Mythos;

class MythosScreenTest : public MythosFixture {
 protected:
  // Once a page's entrance is over, its list and right-hand area lie wholly on the page, side by side.
  static void ExpectOnThePage(engine::Component* page, engine::Node* list, engine::Node* right) {
    ASSERT_TRUE(page && list && right);
    const auto bounds = engine::ui::RectOf(page->GetNode())->WorldCorners();
    const auto left = engine::ui::RectOf(list)->WorldCorners();
    const auto rest = engine::ui::RectOf(right)->WorldCorners();
    // Corners from the bottom left, clockwise.
    EXPECT_GE(left[0].x, bounds[0].x - 0.5f) << list->Path();
    EXPECT_LE(left[2].x, rest[0].x + 0.5f) << right->Path();
    EXPECT_LE(rest[2].x, bounds[2].x + 0.5f) << right->Path();
  }

  // The page shown: the one page object that is active (Lv shows none).
  static Detail ShownPage(MythosDetailView_V3* view) {
    if (view->changeEquipPanel->GetNode()->ActiveSelf()) return Detail::Change;
    if (view->m_UnitEquipedMythosPanel->GetNode()->ActiveSelf()) return Detail::Equip;
    if (view->m_BreakThroughResonatePanel->GetNode()->ActiveSelf()) return Detail::BreakThrough;
    return Detail::Lv;
  }
  // The right panel that takes input: the one shown.
  static MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum ShownPanel(MD_UnitEquipedMythosPanel* equip) {
    using Panel = MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum;
    const auto on = [](engine::Component* panel) {
      auto* group = panel->GetNode()->GetComponent<engine::ui::CanvasGroup>();
      return group && group->interactable && group->blocksPointer;
    };
    if (on(equip->m_EquippedLevelBreakThroughPanel.Get())) return Panel::LevelBreakThrough;
    if (on(equip->m_EquippedLevelUpDetailsPanel.Get())) return Panel::LevelUp;
    if (on(equip->m_EquippedResonateDetailPanel.Get())) return Panel::Resonate;
    EXPECT_TRUE(on(equip->m_EquippedMythosDetailPanel.Get()));
    return Panel::Detail;
  }

  // Stars lit from the first: `lit` of them, all eight listed.
  static void ExpectLit(const std::vector<engine::Ref<engine::ui::Graphic>>& stars, int lit, engine::Color on,
                        engine::Color off) {
    ASSERT_EQ(stars.size(), 8u);
    for (size_t i = 0; i < stars.size(); ++i) {
      EXPECT_EQ(stars[i]->color, static_cast<int>(i) < lit ? on : off) << i;
    }
  }

  void ConfirmPopup() {
    StepSeconds(0.8);
    auto* popup = ViewController::GetPopupView<GeneralConfirmButton_Popup_View_V2>(
        ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
    ASSERT_NE(popup, nullptr);
    // The question's buttons say what they do.
    EXPECT_EQ(popup->_confirm->Text(), LocalizationUtils::GetLocaleByTerm("Menu/Confirm_Text"));
    EXPECT_EQ(popup->_cancel->Text(), LocalizationUtils::GetLocaleByTerm("Menu/Cancel_Text"));
    popup->_btnConfirm->Press();
  }
};

TEST_F(MythosScreenTest, TheWornRelicShowsItsDetailsAndTheTabsLeadOn) {
  auto* view = Open("Char_45");
  ASSERT_NE(view, nullptr);
  auto* equip = view->m_UnitEquipedMythosPanel.Get();
  auto* details = equip->m_EquippedMythosDetailPanel.Get();
  ASSERT_NE(view->m_CurEquipMythos, nullptr);
  const auto& record = *view->m_CurEquipMythos->mythosData;
  EXPECT_EQ(details->m_MythosNameText->Text(), LocalizationUtils::GetMythosName(record.mythosId));
  EXPECT_NE(details->m_LvText->Text().find("/" + std::to_string(MythosLook::LevelCap(record))), std::string::npos);
  EXPECT_EQ(details->m_ResonateSymbolText->Text(), MythosLook::Numeral(record.breakthroughLv + 1));
  // The listed stars: lit up to and including the raise count.
  ASSERT_EQ(details->m_MythosLevelBreakThroughStars.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(details->m_MythosLevelBreakThroughStars[i]->color, static_cast<int>(i) <= record.lvBreakthroughCount
                                                                     ? details->m_StarActiveColor
                                                                     : details->m_StarInactiveColor)
        << i;
  }
  // The card and the tab column have come in through their own fade groups.
  ASSERT_NE(equip->m_MythosCardCanvasGroup, nullptr);
  ASSERT_NE(equip->m_LeftTabCanvasGroup, nullptr);
  EXPECT_EQ(equip->m_MythosCardCanvasGroup->GetNode(), equip->mythosCard->GetNode());
  EXPECT_EQ(equip->m_LeftTabCanvasGroup->GetNode(), equip->m_LeftTabsParent.Get());
  EXPECT_FLOAT_EQ(equip->m_MythosCardCanvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(equip->m_LeftTabCanvasGroup->alpha, 1);
  // A tab pressed with a relic worn plays its press feedback (a short hold of further presses) and opens its panel;
  // the marker takes the tab's height and only its label is coloured.
  equip->m_ResonateBtn->Press();
  EXPECT_FALSE(equip->m_ResonateBtn->IsEnabled());
  EXPECT_EQ(ShownPanel(equip), MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum::Resonate);
  EXPECT_FLOAT_EQ(equip->selectedImg->localPosition.y, equip->m_ResonateBtn->GetNode()->localPosition.y);
  EXPECT_EQ(equip->m_ResonateBtn->Label()->color, engine::Color::Hex(0xFFB910, 1));
  EXPECT_EQ(equip->m_DetailsBtn->Label()->color, (engine::Color{1, 1, 1, 1}));
  StepSeconds(0.6);
  EXPECT_TRUE(equip->m_ResonateBtn->IsEnabled());
  equip->m_DetailsBtn->Press();
  EXPECT_FALSE(equip->m_DetailsBtn->IsEnabled());
  EXPECT_EQ(ShownPanel(equip), MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum::Detail);
  StepSeconds(0.6);
  // Change leads to the change page; back returns to the worn relic.
  equip->OnChangeBtnClick();
  StepSeconds(0.6);
  EXPECT_EQ(ShownPage(view), Detail::Change);
  auto* change = view->changeEquipPanel.Get();
  ExpectOnThePage(change, change->ownMythos->GetNode(), change->GetNode()->Find("Right"));
  view->BackButtonClick();
  StepSeconds(0.6);
  EXPECT_EQ(ShownPage(view), Detail::Equip);
}

// The change page's two info blocks: the worn relic beside the chosen one, each with its eight level-limit stars,
// lit up to and including its raise count.
TEST_F(MythosScreenTest, TheChangePagesInfoBlocksLightTheirStarsUpToTheRaiseCount) {
  auto* view = Open("Char_45");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->m_CurEquipMythos, nullptr);
  view->UnitMythosPageSwitch(Detail::Change);
  StepSeconds(0.6);
  auto* change = view->changeEquipPanel.Get();
  const auto& content = change->changeMythosDetailContent;
  EXPECT_EQ(content.equipMythos, view->m_CurEquipMythos);
  for (const auto* info : {&content.equipMythosInfo, &content.selectMythosInfo}) {
    ASSERT_EQ(info->mythosBreakThroughStars.size(), 8u);
    ASSERT_TRUE(info->lvText && info->mythosNameText && info->noEquipText);
    EXPECT_FALSE(info->noEquipText->ActiveSelf());
  }
  // The worn relic is chosen on entry, so both blocks show it.
  const int raises = view->m_CurEquipMythos->mythosData->lvBreakthroughCount;
  for (size_t i = 0; i < 8; ++i) {
    const engine::Color expected = static_cast<int>(i) <= raises ? change->starActiveColor : change->starInactiveColor;
    EXPECT_EQ(content.equipMythosInfo.mythosBreakThroughStars[i]->color, expected) << i;
    EXPECT_EQ(content.selectMythosInfo.mythosBreakThroughStars[i]->color, expected) << i;
  }
  EXPECT_TRUE(content.removeButton->GetNode()->ActiveSelf());
  EXPECT_FALSE(content.equipButton->GetNode()->ActiveSelf());
}

TEST_F(MythosScreenTest, EquippingAFreeRelicAndOneAnotherWearsAndRemovingAreKept) {
  auto* view = Open("Char_158");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_CurEquipMythos, nullptr);
  auto* change = view->changeEquipPanel.Get();
  view->UnitMythosPageSwitch(Detail::Change);
  StepSeconds(0.6);
  // A free relic.
  const auto free = Find("SN000050", "");
  ASSERT_NE(free, nullptr);
  change->UpdateSelectedMythosInChangePanel(MythosUtils::GetCharacterMythosByInstanceId(free->instanceId));
  EXPECT_TRUE(change->changeMythosDetailContent.equipButton->GetNode()->ActiveSelf());
  EXPECT_FALSE(change->changeMythosDetailContent.removeButton->GetNode()->ActiveSelf());
  auto equip = change->OnClickEquip();
  ASSERT_TRUE(StepUntil(
      [&] { return equip.IsDone() && Player().Characters().at("Char_158")->mythosEquiped == free->instanceId; }));
  StepSeconds(0.6);
  EXPECT_EQ(free->equipmentBy, "Char_158");
  EXPECT_EQ(ShownPage(view), Detail::Equip);
  ASSERT_NE(Model("Char_158")->charMythos, nullptr);
  // One that Char_47 wears: after the question it moves, and Char_47's model no longer carries it.
  const auto taken = Find("SN000172", "Char_47");
  ASSERT_NE(taken, nullptr);
  view->UnitMythosPageSwitch(Detail::Change);
  StepSeconds(0.6);
  change->UpdateSelectedMythosInChangePanel(MythosUtils::GetCharacterMythosByInstanceId(taken->instanceId));
  (void)change->OnClickEquip();
  ConfirmPopup();
  ASSERT_TRUE(StepUntil([&] { return Player().Characters().at("Char_158")->mythosEquiped == taken->instanceId; }));
  StepSeconds(0.6);
  EXPECT_TRUE(Player().Characters().at("Char_47")->mythosEquiped.empty());
  EXPECT_EQ(Model("Char_47")->charMythos, nullptr);
  EXPECT_TRUE(free->equipmentBy.empty());
  // Removing empties both records.
  view->UnitMythosPageSwitch(Detail::Change);
  StepSeconds(0.6);
  change->UpdateSelectedMythosInChangePanel(Model("Char_158")->charMythos);
  EXPECT_TRUE(change->changeMythosDetailContent.removeButton->GetNode()->ActiveSelf());
  change->OnClickRemove();
  ASSERT_TRUE(StepUntil([&] { return Player().Characters().at("Char_158")->mythosEquiped.empty(); }));
  StepSeconds(0.6);
  EXPECT_TRUE(taken->equipmentBy.empty());
  EXPECT_EQ(view->m_CurEquipMythos, nullptr);
  // The services agree after a new sign-in.
  SignIn();
  EXPECT_TRUE(Player().Characters().at("Char_158")->mythosEquiped.empty());
  EXPECT_TRUE(Player().Characters().at("Char_47")->mythosEquiped.empty());
}

TEST_F(MythosScreenTest, AutoFillReachesTheCapAndTheSuccessCountsTheRepliedLevels) {
  auto* view = Open("Char_127");
  ASSERT_NE(view, nullptr);
  auto holder = view->m_CurEquipMythos;
  ASSERT_NE(holder, nullptr);
  const int cap = MythosLook::LevelCap(*holder->mythosData);
  const int before = holder->mythosData->level();
  ASSERT_LT(before, cap);
  (void)ViewController::ShowPopupView(ViewIdentifier::MythosLevelingPopup_View);
  StepSeconds(0.8);
  auto* popup = ViewController::GetPopupView<MythosLevelingPopup_View>(ViewIdentifier::MythosLevelingPopup_View);
  ASSERT_NE(popup, nullptr);
  popup->Init(holder, view);
  popup->OnClickAutoFull();
  EXPECT_TRUE(MythosLevelingPopup_View::m_IsLvCap);
  EXPECT_EQ(holder->mythosData->level() + popup->m_ExtraLevel, cap);
  // A plus at the cap adds nothing.
  auto* smallest = popup->m_AllConsumeItems[0].Get();
  const int chosen = smallest->m_Amount;
  smallest->OnPlus();
  EXPECT_EQ(smallest->m_Amount, chosen);
  popup->OnClickConfirm();
  ASSERT_TRUE(StepUntil([&] {
    return ViewController::GetPopupView<MythosLevelUpSuccess_PopupView>(ViewIdentifier::MythosLevelUpSuccess_PopupView);
  }));
  StepSeconds(0.5);
  const auto* success =
      ViewController::GetPopupView<MythosLevelUpSuccess_PopupView>(ViewIdentifier::MythosLevelUpSuccess_PopupView);
  const int after = Player().Mythoses().at(holder->mythosData->instanceId)->level();
  EXPECT_EQ(after, cap);
  EXPECT_EQ(success->data->extraLevel, after - before);
  EXPECT_EQ(success->m_NewLevel->Text(), std::to_string(after));
  {
    // The level row stands in the columns of the stat rows under it, its arrow over theirs.
    engine::Node* row = success->m_Stats->GetNode()->Children().front().get();
    engine::Node* levels = success->m_OldLevel->GetNode()->Parent();
    EXPECT_NEAR(OnScreen(success->m_OldLevel->GetNode()).Max().x, OnScreen(row->Find("Old")).Max().x, 1);
    EXPECT_NEAR(OnScreen(success->m_NewLevel->GetNode()).Max().x, OnScreen(row->Find("New")).Max().x, 1);
    EXPECT_NEAR(OnScreen(levels->Find("Arrow")).Center().x, OnScreen(row->Find("Arrow")).Center().x, 1)
        << "the level's arrow out of the stats' column";
  }
  // At the cap the Level up tab offers the level-limit breakthrough.
  auto* equip = view->m_UnitEquipedMythosPanel.Get();
  view->UnitMythosPageSwitch(Detail::Equip);
  StepSeconds(0.6);
  equip->OnClickLevelUpBtn();
  EXPECT_EQ(ShownPanel(equip), MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum::LevelBreakThrough);
}

// The levelling popup previews past the cap up to the top level (the services refund the rest), lights one
// star fewer than the Level up tab, and sends nothing when nothing is chosen.
TEST_F(MythosScreenTest, TheLevellingPreviewRunsPastTheCapAndAnEmptyChoiceSendsNothing) {
  auto* view = Open("Char_127");
  ASSERT_NE(view, nullptr);
  auto holder = view->m_CurEquipMythos;
  ASSERT_NE(holder, nullptr);
  auto& record = *holder->mythosData;
  const int level = record.level();
  const float exp = record.exp;
  const int cap = MythosLook::LevelCap(record);
  const int top = client->StaticDataPool().StaticMythosConfig()->mythosMaxLv;
  ASSERT_LT(cap, top);
  (void)ViewController::ShowPopupView(ViewIdentifier::MythosLevelingPopup_View);
  StepSeconds(0.8);
  auto* popup = ViewController::GetPopupView<MythosLevelingPopup_View>(ViewIdentifier::MythosLevelingPopup_View);
  ASSERT_NE(popup, nullptr);
  popup->Init(holder, view);
  const auto lit = [](const std::vector<engine::Ref<engine::ui::Graphic>>& stars, engine::Color active) {
    int count = 0;
    for (const auto& star : stars) count += star && star->color == active;
    return count;
  };
  auto* tab = view->m_UnitEquipedMythosPanel->m_EquippedLevelUpDetailsPanel.Get();
  ASSERT_NE(popup->m_ActiveStarColor, popup->m_DeactiveStarColor);
  ASSERT_EQ(popup->m_AllStars.size(), 8u);
  ASSERT_EQ(popup->m_AllConsumeItems.size(), 4u);
  EXPECT_EQ(lit(popup->m_AllStars, popup->m_ActiveStarColor), record.lvBreakthroughCount);
  EXPECT_EQ(lit(tab->m_AllStars, tab->m_ActiveStarColor), record.lvBreakthroughCount + 1);
  // Far more experience than the cap takes: the preview stops at the top level, in green, over the old cap.
  popup->SetExpBarAndLV(1e9f);
  EXPECT_EQ(level + popup->m_ExtraLevel, top);
  EXPECT_TRUE(MythosLevelingPopup_View::m_IsLvCap);
  EXPECT_NE(popup->m_SubTitle->Text().find("<color=#00FF00>" + std::to_string(top) + "</color>"), std::string::npos)
      << popup->m_SubTitle->Text();
  EXPECT_NE(popup->m_SubTitle->Text().find("/" + std::to_string(cap) + "</size>"), std::string::npos);
  EXPECT_FALSE(popup->m_ExpBar->GetNode()->ActiveSelf());
  // Less than a level: white, both bars, the green one ahead.
  popup->SetExpBarAndLV(0.5f);
  EXPECT_EQ(popup->m_ExtraLevel, 0);
  EXPECT_NE(popup->m_SubTitle->Text().find("<color=#FFFFFF>" + std::to_string(level) + "</color>"), std::string::npos);
  EXPECT_TRUE(popup->m_ExpBar->GetNode()->ActiveSelf());
  EXPECT_GE(popup->m_ExpBarGreen->fillAmount, popup->m_ExpBar->fillAmount);
  // Confirm with every amount at 0: no request, no overlay left, the popup stays.
  popup->OnClickConfirm();
  StepSeconds(0.5);
  EXPECT_FALSE(loading->isShowing());
  EXPECT_EQ(Player().Mythoses().at(record.instanceId)->exp, exp);
  EXPECT_NE(ViewController::GetPopupView<MythosLevelingPopup_View>(ViewIdentifier::MythosLevelingPopup_View), nullptr);
}

// At the last level limit and the top resonance the next halves are hidden and both buttons only say so; a
// character without a relic is asked to wear one by the Level up and Resonate tabs.
TEST_F(MythosScreenTest, AtTheTopTheButtonsSaySoAndWithoutARelicTheTabsAskForOne) {
  const auto shortMessage = [&]() -> std::string {
    StepSeconds(0.5);
    auto* popup =
        ViewController::GetPopupView<GeneralShortMessage_PopupView>(ViewIdentifier::GeneralShortMessage_PopupView);
    if (!popup) return "";
    const std::string text = popup->messageText->Text();
    popup->CloseView();
    StepSeconds(0.5);
    return text;
  };
  const auto& config = *client->StaticDataPool().StaticMythosConfig();
  auto& worn = *Player().Mythoses().at(Model("Char_127")->equipedMythosId());
  worn.lvBreakthroughCount = static_cast<int>(config.lvLimitBreakCost.size()) - 1;
  worn.breakthroughLv = config.maxBreakthrough;
  auto* view = Open("Char_127");
  ASSERT_NE(view, nullptr);
  auto* equip = view->m_UnitEquipedMythosPanel.Get();
  auto* limit = equip->m_EquippedLevelBreakThroughPanel.Get();
  EXPECT_FALSE(limit->m_NewDetails->ActiveSelf());
  EXPECT_EQ(limit->m_CostCellTemplate->Parent()->Children().size(), 1u) << "no cost cell beside the template";
  limit->OnClickLevelBreakThrough();
  EXPECT_EQ(shortMessage(), LocalizationUtils::GetLocaleByTerm("Menu/MythosBreakThroguhMax"));
  auto* resonate = equip->m_EquippedResonateDetailPanel.Get();
  EXPECT_FALSE(resonate->m_NextResonateParent->ActiveSelf());
  equip->ActivePanel(MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum::Resonate);
  StepSeconds(0.6);
  resonate->m_ResonateBtn->Press();
  EXPECT_EQ(shortMessage(), LocalizationUtils::GetLocaleByTerm("Menu/MythosBreakThroguhMax"));
  EXPECT_EQ(ShownPage(view), Detail::Equip);

  // A character that wears no relic.
  std::string bare;
  for (const auto& [id, model] : QvGameDataManager::Instance()->GameCharacterData()) {
    if (model && model->IsOwnChar && model->equipedMythosId().empty()) bare = id;
  }
  ASSERT_FALSE(bare.empty());
  view->BackButtonClick();
  StepSeconds(1);
  view = Open(bare);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->m_CurEquipMythos, nullptr);
  equip = view->m_UnitEquipedMythosPanel.Get();
  for (ButtonEx* tab : {equip->m_LevelUpBtn.Get(), equip->m_ResonateBtn.Get()}) {
    tab->Press();
    // Only the hint answers: the tab plays no press feedback (which would hold it shut for a moment).
    EXPECT_TRUE(tab->IsEnabled());
    EXPECT_EQ(shortMessage(), LocalizationUtils::GetLocaleByTerm("Menu/Mythos_HintEquip_Text"));
    EXPECT_EQ(ShownPanel(equip), MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum::Detail);
  }
}

TEST_F(MythosScreenTest, BreakingTheLimitAtTheCapRaisesItAndChargesTheCosts) {
  auto* view = Open("Char_127");
  ASSERT_NE(view, nullptr);
  const std::string id = view->m_CurEquipMythos->mythosData->instanceId;
  // Brought to its cap first, as a level-up would.
  const int count = view->m_CurEquipMythos->mythosData->lvBreakthroughCount;
  auto up = client->UpgradeMythosLv(id, {{"I100004", PC::ItemType::Item, 70}});
  ASSERT_TRUE(StepUntil([&] { return up.IsDone(); }));
  ASSERT_GE(Player().Mythoses().at(id)->level(), MythosLook::LevelCap(*Player().Mythoses().at(id)));
  view->RenewAllPageData(Model("Char_127"));
  StepSeconds(0.6);
  auto* limit = view->m_UnitEquipedMythosPanel->m_EquippedLevelBreakThroughPanel.Get();
  ASSERT_FALSE(limit->m_CostList.empty());
  const auto& rows = GameState::CurrentPool().StaticMythosConfig()->lvLimitBreakCost;
  ASSERT_LT(count + 1, static_cast<int>(rows.size()));
  const std::string cap = "/" + std::to_string(rows[count].lvCap) + "</size>";
  const std::string nextCap = "/" + std::to_string(rows[count + 1].lvCap) + "</size>";
  // The panel's listed stars: count + 1 lit now, one more after; the cap in grey, the next one in orange.
  ExpectLit(limit->m_CurMythosLevelBreakThroughStars, count + 1, limit->m_StarActiveColor, limit->m_StarInactiveColor);
  ExpectLit(limit->m_NewMythosLevelBreakThroughStars, count + 2, limit->m_StarActiveColor, limit->m_StarInactiveColor);
  EXPECT_NE(limit->m_CurLvText->Text().find("<color=#C0C0C0>"), std::string::npos);
  EXPECT_NE(limit->m_CurLvText->Text().find(cap), std::string::npos) << limit->m_CurLvText->Text();
  EXPECT_NE(limit->m_NewLvText->Text().find("<color=#FFA500>"), std::string::npos);
  EXPECT_NE(limit->m_NewLvText->Text().find(nextCap), std::string::npos) << limit->m_NewLvText->Text();
  const auto costs = limit->m_CostList;
  const int dustBefore = InventoryUtils::GetItemAmount("I100020");
  limit->OnClickLevelBreakThrough();
  StepSeconds(0.8);
  auto* popup = ViewController::GetPopupView<MythosLVBreakPopup_View>(ViewIdentifier::MythosLVBreakPopup_View);
  ASSERT_NE(popup, nullptr);
  // The popup shows the same two states.
  ExpectLit(popup->m_CurMythosLevelBreakThroughStars, count + 1, popup->m_StarActiveColor, popup->m_StarInactiveColor);
  ExpectLit(popup->m_NewMythosLevelBreakThroughStars, count + 2, popup->m_StarActiveColor, popup->m_StarInactiveColor);
  EXPECT_NE(popup->m_CurLvText->Text().find(cap), std::string::npos) << popup->m_CurLvText->Text();
  EXPECT_NE(popup->m_NewLvText->Text().find(nextCap), std::string::npos) << popup->m_NewLvText->Text();
  {
    // Confirm stands a margin under the costs (its own 88 units give the scale), with no bare band between.
    const engine::ui::UiRect confirm = OnScreen(popup->m_ConfirmBtn->GetNode());
    const float unit = confirm.size.y / 88;
    const float gap = (confirm.min.y - OnScreen(popup->m_CostCellTemplate->Parent()).Max().y) / unit;
    EXPECT_GT(gap, 24);
    EXPECT_LT(gap, 72);
  }
  popup->OnClickConfirm();
  ASSERT_TRUE(StepUntil([&] { return Player().Mythoses().at(id)->lvBreakthroughCount == count + 1; }));
  StepSeconds(0.6);
  auto* success =
      ViewController::GetPopupView<MythosLVBreakSuccess_PopupView>(ViewIdentifier::MythosLVBreakSuccess_PopupView);
  ASSERT_NE(success, nullptr);
  // The success popup counts from the new raise count: as many stars as the panel lit before, then one more.
  ExpectLit(success->m_CurMythosLevelBreakThroughStars, count + 1, success->m_StarActiveColor,
            success->m_StarInactiveColor);
  ExpectLit(success->m_NewMythosLevelBreakThroughStars, count + 2, success->m_StarActiveColor,
            success->m_StarInactiveColor);
  EXPECT_NE(success->m_CurLvText->Text().find(cap), std::string::npos) << success->m_CurLvText->Text();
  EXPECT_NE(success->m_NewLvText->Text().find(nextCap), std::string::npos) << success->m_NewLvText->Text();
  // Over the screen, renewed on the worn relic; the breakthrough popup is gone.
  EXPECT_EQ(ViewController::GetPopupView<MythosLVBreakPopup_View>(ViewIdentifier::MythosLVBreakPopup_View), nullptr);
  for (const auto& line : costs) {
    if (line.itemId == "I100020") EXPECT_EQ(InventoryUtils::GetItemAmount("I100020"), dustBefore - line.value);
  }
  SignIn();
  EXPECT_EQ(Player().Mythoses().at(id)->lvBreakthroughCount, count + 1);
}

TEST_F(MythosScreenTest, ResonatingConsumesACopyAndRaisesTheNumeral) {
  auto* view = Open("Char_47");
  ASSERT_NE(view, nullptr);
  auto holder = view->m_CurEquipMythos;
  const int before = holder->mythosData->breakthroughLv;
  const auto copy = Find("SN000172", "");
  ASSERT_NE(copy, nullptr);
  const std::string copyId = copy->instanceId;
  view->m_UnitEquipedMythosPanel->m_EquippedResonateDetailPanel->OnClickResonate();
  auto* page = view->m_BreakThroughResonatePanel.Get();
  // The copies are ordered on a worker: the list comes after as many frames as the worker takes, so the page is
  // waited for, not given a fixed time.
  ASSERT_TRUE(StepUntil([&] { return !page->mythosItemDatas.empty(); }));
  StepSeconds(0.8);
  ASSERT_EQ(ShownPage(view), Detail::BreakThrough);
  ASSERT_NE(page->mythosItemDatas[0].m_Mythos, nullptr);
  EXPECT_EQ(page->mythosItemDatas[0].m_Mythos->instanceId, copyId);
  EXPECT_EQ(page->mythosItemDatas.size(), 30u);
  ExpectOnThePage(page, page->m_LeftMythosInventoryCanvasGroup->GetNode(), page->m_EquippedDetailsPanel.m_Panel.Get());
  page->OnClickCell(0, nullptr);
  StepSeconds(0.6);
  ExpectOnThePage(page, page->m_LeftMythosInventoryCanvasGroup->GetNode(),
                  page->m_BreakThroughSelectedDetailPanel.m_Panel.Get());
  (void)page->OnClickResonateBtn();
  ASSERT_TRUE(StepUntil([&] { return !Player().Mythoses().contains(copyId); }));
  StepSeconds(1);
  EXPECT_EQ(Player().Mythoses().at(holder->mythosData->instanceId)->breakthroughLv, before + 1);
  auto* success =
      ViewController::GetPopupView<MythosResonateSuccess_PopupView>(ViewIdentifier::MythosResonateSuccess_PopupView);
  ASSERT_NE(success, nullptr);
  {
    // Confirm stands just under the skill's words, with no bare band between (163 units stood there).
    engine::ui::Label* skill = success->m_MythosSkillDesc.Get();
    ASSERT_FALSE(skill->Text().empty());
    const engine::ui::UiRect confirm = OnScreen(success->backBtn->GetNode());
    const float unit = confirm.size.y / 88;  // the button is 88 units tall
    const float words = OnScreen(skill->GetNode()).min.y + skill->PreferredHeight() * unit;
    EXPECT_LE(confirm.min.y - words, 72 * unit) << "a bare band over Confirm";
    EXPECT_GE(confirm.min.y - words, 24 * unit);
  }
  // The popup names the raised resonance over the renewed screen, back on the worn relic; its close fades the
  // whole popup out over half a second before it goes.
  EXPECT_EQ(ShownPage(view), Detail::Equip);
  EXPECT_EQ(success->m_ResonateSymbolText->Text(), MythosLook::Numeral(before + 2));
  EXPECT_EQ(success->m_ResonateText->Text(), MythosLook::ResonanceText(before + 2));
  success->BackButtonClick();
  StepSeconds(0.25);
  ASSERT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::MythosResonateSuccess_PopupView));
  EXPECT_GT(success->m_FullPageCanvasGroup->alpha, 0);
  EXPECT_LT(success->m_FullPageCanvasGroup->alpha, 1);
  StepSeconds(0.5);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::MythosResonateSuccess_PopupView));
  SignIn();
  EXPECT_FALSE(Player().Mythoses().contains(copyId));
}

TEST_F(MythosScreenTest, ThePreviewShowsTheTopLevelsAndOnlyDetails) {
  MythosDetailView_V3::GachaMythosDetailPanelData preview{
      "SN000023", 99999, 99999, 99999, [] { ViewController::CloseStaticView(ViewIdentifier::MythosDetail_View_V3); }};
  auto* view = OpenStatic<MythosDetailView_V3>(ViewIdentifier::MythosDetail_View_V3, ViewData(preview));
  ASSERT_NE(view, nullptr);
  StepSeconds(0.6);
  ASSERT_TRUE(view->isGacha);
  auto& shown = *view->m_CurEquipMythos->mythosData;
  const auto& config = *client->StaticDataPool().StaticMythosConfig();
  EXPECT_EQ(shown.level(), config.mythosMaxLv);
  EXPECT_EQ(shown.breakthroughLv, config.maxBreakthrough);
  EXPECT_EQ(shown.lvBreakthroughCount, static_cast<int>(config.lvLimitBreakCost.size()) - 1);
  EXPECT_FALSE(view->m_UnitEquipedMythosPanel->m_LevelUpBtn->GetNode()->ActiveSelf());
  EXPECT_FALSE(view->m_UnitEquipedMythosPanel->m_ResonateBtn->GetNode()->ActiveSelf());
  view->BackButtonClick();
  StepSeconds(1);
  EXPECT_EQ(ViewController::GetStaticView<MythosDetailView_V3>(ViewIdentifier::MythosDetail_View_V3), nullptr);
}

// ---- Pictures -----------------------------------------------------------------------------------------------------

class MythosPictureTest : public EquipmentPicture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    windowSize = GetParam();
    EquipmentPicture::SetUp();
  }
};

TEST_P(MythosPictureTest, EveryPage) {
  auto model = *QvGameDataManager::Instance()->GameCharacterData().Find("Char_47");
  auto* view = OpenStatic<MythosDetailView_V3>(ViewIdentifier::MythosDetail_View_V3, ViewData(model));
  ASSERT_NE(view, nullptr);
  StepSeconds(2.5);
  const std::string size = std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y));
  Save("mythos-details-" + size);
  auto* equip = view->m_UnitEquipedMythosPanel.Get();
  equip->ActivePanel(MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum::LevelUp);
  StepSeconds(0.8);
  Save("mythos-levelup-" + size);
  equip->ActivePanel(MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum::LevelBreakThrough);
  StepSeconds(0.8);
  Save("mythos-limit-" + size);
  equip->ActivePanel(MD_UnitEquipedMythosPanel::UnitEquipedMythosPanelEnum::Resonate);
  StepSeconds(0.8);
  Save("mythos-resonate-tab-" + size);
  equip->m_EquippedLevelUpDetailsPanel->OnClickUpgrade();
  StepSeconds(1.2);
  if (auto* popup = ViewController::GetPopupView<MythosLevelingPopup_View>(ViewIdentifier::MythosLevelingPopup_View)) {
    popup->m_AllConsumeItems[2]->OnPlus();
    popup->m_AllConsumeItems[2]->OnPlus();
    StepSeconds(0.5);
    Save("mythos-levelpopup-" + size);
    // Each item's rarity frame borders its whole cell; squeezed into a strip it drew stray corners at the foot.
    for (const auto& cell : popup->m_AllConsumeItems) {
      ASSERT_TRUE(cell && cell->m_RarityImage);
      ASSERT_FALSE(cell->m_RarityImage->sprite.empty()) << "no rarity frame";
      const engine::ui::UiRect frame = OnScreen(cell->m_RarityImage->GetNode()->Parent());
      const engine::ui::UiRect rarity = OnScreen(cell->m_RarityImage->GetNode());
      EXPECT_NEAR(rarity.size.x, frame.size.x, 1) << "a rarity frame narrower than its cell";
      EXPECT_NEAR(rarity.size.y, frame.size.y, 1) << "a rarity frame squeezed into a strip";
      EXPECT_NEAR(rarity.min.y, frame.min.y, 1);
    }
    ViewController::ClosePopupView(ViewIdentifier::MythosLevelingPopup_View);
    StepSeconds(0.5);
  }
  equip->OnChangeBtnClick();
  StepSeconds(1);
  Save("mythos-change-" + size);
  view->UnitMythosPageSwitch(Detail::BreakThrough);
  ASSERT_TRUE(StepUntil([&] { return !view->m_BreakThroughResonatePanel->mythosItemDatas.empty(); }));
  StepSeconds(1);
  ASSERT_NE(view->m_BreakThroughResonatePanel->mythosItemDatas[0].m_Mythos, nullptr);
  view->m_BreakThroughResonatePanel->OnClickCell(0, nullptr);
  StepSeconds(1);
  Save("mythos-resonance-" + size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MythosPictureTest,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace equipmenttest
