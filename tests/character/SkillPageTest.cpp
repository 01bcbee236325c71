// The Skill page over a starting character: the cells by tab, the points, the level-up through the services,
// the extra level for chips, the resets for crystals and the info panel's level numbers.
#include <algorithm>
#include <map>

#include "CharacterHarness.h"

#include "platform/base/Format.h"
#include "platform/input/EventSystem.h"
#include "platform/localization/LocalizedText.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/currency/CurrencyUtils.h"
#include "screens/character/CP_BottomRightFunction.h"
#include "screens/character/CP_LevelUpPopup.h"
#include "screens/character/CP_Respec.h"
#include "screens/character/CP_SkillInfoPanel.h"
#include "screens/character/CP_SkillPage.h"
#include "screens/character/PortfolioWidgets.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "screens/items/RequireItemUI.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/QvButton.h"

namespace charactertest {
namespace {

constexpr const char* Hero = "Char_47";

std::vector<CP_SkillCellUpgrade*> Cells(CP_SkillPage* page) {
  std::vector<CP_SkillCellUpgrade*> cells;
  for (const auto& cell : page->skillBtns) cells.push_back(cell.Get());
  return cells;
}

class SkillPageTest : public CharacterTest {
 protected:
  CP_SkillPage* OpenSkills(std::shared_ptr<Data::CharacterData> model) {
    Portfolio(std::move(model));
    auto* manager = Manager();
    if (!manager) return nullptr;
    manager->pageToggle[1]->SetIsOn(true);
    StepSeconds(0.5);
    return dynamic_cast<CP_SkillPage*>(manager->Page(CharacterPortfolioPage::Skill));
  }
  std::vector<std::string> Shown(CP_SkillPage* page) {
    std::vector<std::string> ids;
    for (CP_SkillCellUpgrade* cell : Cells(page)) {
      if (cell->GetNode()->ActiveSelf()) ids.push_back(cell->skillID);
    }
    return ids;
  }
  // The font term a caption follows.
  static std::string CaptionFont(engine::ui::Label* caption) {
    auto* localized = caption ? caption->GetNode()->GetComponent<engine::LocalizedText>() : nullptr;
    return localized ? localized->secondaryTerm : "(no localized text)";
  }
  ConfirmConsume_Popup_View* Confirm() {
    return ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View);
  }
  // Spends every point of Hero's budget on its skills, taps level-up on the first with the items to pay for it,
  // and returns the short message shown ("(none)" if a confirmation opened or nothing showed).
  // Spends every point of the hero's budget, leaving its first skill below its top level, and gives the items
  // of that skill's next level: the page that shows it, with that skill selected.
  CP_SkillPage* SpendEveryPoint(std::string* target, int* level) {
    auto model = Owned(Hero);
    if (!model) return nullptr;
    *target = model->GetSkillIDs().front();
    int left = model->staticData->skillMaxLevelBase() + model->playerCharData->skillExtraMaxLevel;
    for (const auto& id : model->GetSkillIDs()) {
      if (id == *target || id.find("ExtraAction") != std::string::npos) continue;
      const int top = static_cast<int>(model->GetStaticSkill(id)->lvUpRequirement.size());
      const int raised = std::min(top - 1, left);
      RaiseTo(id, 1 + raised);
      left -= raised;
    }
    EXPECT_LT(left, static_cast<int>(model->GetStaticSkill(*target)->lvUpRequirement.size()) - 1);
    *level = 1 + left;
    RaiseTo(*target, *level);
    auto* page = OpenSkills(model);
    if (!page) return nullptr;
    page->OnSkillButtonClick(*target);
    EXPECT_EQ(page->totalSkillPoints, page->maxSkillPoints);
    for (const auto& line : *page->CostList()) Give(line.itemId, line.value);
    page->SetupSkillLevelUpButton();
    return page;
  }
  void RaiseTo(const std::string& skillId, int level) {
    auto model = Owned(Hero);
    auto* record = model->GetSkill(skillId);
    ASSERT_NE(record, nullptr);
    record->lv = level;
    auto stored = StoredCharacter(Hero);
    Server::PlayerStore store(server->database(), Player().PlayerId());
    store.Load();
    for (auto& character : *store.Player().character) {
      if (character->characterId != Hero) continue;
      for (auto& skill : character->skillData) {
        if (skill.skillId == skillId) skill.lv = level;
      }
    }
    store.Save(Player().PlayerId());
  }
};

TEST_F(SkillPageTest, TabsShowTheActiveSkillsThenThePassivesInSlotOrder) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  const auto active = Shown(page);
  ASSERT_FALSE(active.empty());
  EXPECT_NE(active.front().find("BasicAttack"), std::string::npos);
  EXPECT_EQ(page->curSkillID, active.front());
  for (const auto& id : active) EXPECT_EQ(id.find("Passive"), std::string::npos) << id;
  Press(page->levelAndUsage->passiveBtn.Get());
  StepSeconds(0.3);
  const auto passives = Shown(page);
  ASSERT_FALSE(passives.empty());
  for (const auto& id : passives) EXPECT_NE(id.find("Passive"), std::string::npos) << id;
  EXPECT_EQ(page->curSkillID, passives.front());
  EXPECT_EQ(page->maxSkillPointsBase, 25);
  EXPECT_EQ(page->maxSkillPoints, 25 + Owned(Hero)->playerCharData->skillExtraMaxLevel);
}

// A cell's button is the cool-down button: a tap within half a second of its last does nothing.
TEST_F(SkillPageTest, ACellsButtonTakesNoTapDuringItsCoolDown) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  const auto cells = Cells(page);
  ASSERT_GE(cells.size(), 2u);
  CP_SkillCellUpgrade* first = cells[0];
  CP_SkillCellUpgrade* second = cells[1];
  ASSERT_TRUE(first->GetNode()->ActiveSelf() && second->GetNode()->ActiveSelf());
  ASSERT_NE(second->btn.Get(), nullptr);
  engine::ui::PointerEvent tap;
  second->btn->OnPointerClick(tap);
  EXPECT_EQ(page->curSkillID, second->skillID);
  first->btn->OnPointerClick(tap);
  EXPECT_EQ(page->curSkillID, first->skillID);
  second->btn->OnPointerClick(tap);
  EXPECT_EQ(page->curSkillID, first->skillID) << "the second cell was still cooling down";
  StepSeconds(0.6);
  second->btn->OnPointerClick(tap);
  EXPECT_EQ(page->curSkillID, second->skillID);
}

// The panel's tab and plus buttons are cool-down buttons too, one button on each node: a tab tapped
// again within half a second of its last tap does nothing.
TEST_F(SkillPageTest, ThePanelsTabsTakeNoTapDuringTheirCoolDown) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  auto* panel = page->levelAndUsage.Get();
  for (QvButton* button : {panel->skillsBtn.Get(), panel->passiveBtn.Get(), panel->plusBtn.Get()}) {
    ASSERT_NE(button, nullptr);
    const auto& parts = button->GetNode()->Components();
    const auto buttons = std::count_if(parts.begin(), parts.end(), [](const auto& part) {
      return dynamic_cast<engine::ui::Button*>(part.get()) != nullptr;
    });
    EXPECT_EQ(buttons, 1) << button->GetNode()->Name();
  }
  engine::ui::PointerEvent tap;
  panel->passiveBtn->OnPointerClick(tap);
  EXPECT_FALSE(page->IsShowSkills);
  panel->skillsBtn->OnPointerClick(tap);
  EXPECT_TRUE(page->IsShowSkills);
  panel->passiveBtn->OnPointerClick(tap);
  EXPECT_TRUE(page->IsShowSkills) << "the passives tab was still cooling down";
  StepSeconds(0.6);
  panel->passiveBtn->OnPointerClick(tap);
  EXPECT_FALSE(page->IsShowSkills);
}

// The resets and the level-up stand in the bottom-right row: the row lets their touches through while the
// page is on, and its lock (a character not owned) lies over them.
TEST_F(SkillPageTest, TheRowUnderTheResetsAndLevelUpLetsTouchesThroughAndItsLockCoversThem) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->bottomRightCanvasGroup.Get(), nullptr);
  EXPECT_FALSE(page->bottomRightCanvasGroup->blocksPointer);
  auto* manager = Manager();
  manager->pageToggle[0]->SetIsOn(true);
  StepSeconds(0.5);
  EXPECT_TRUE(page->bottomRightCanvasGroup->blocksPointer);

  auto* view = ViewController::GetStaticView<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2);
  ASSERT_NE(view, nullptr);
  view->RenewCharacterPortfolioData(NotOwned("Char_100010"), false);
  StepSeconds(1);
  manager->pageToggle[1]->SetIsOn(true);
  StepSeconds(0.5);
  auto* lock = Manager()->bottomRightFunction->LockObj.Get();
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->ActiveInHierarchy());
  // Drawn after the pages, so over what they put in the row.
  ASSERT_EQ(lock->Parent(), page->GetNode()->Parent()->Parent());
  EXPECT_GT(lock->SiblingIndex(), page->GetNode()->Parent()->SiblingIndex());
  EXPECT_FALSE(page->skillLvUp->btnLvUp->interactable);
}

// The page has more cells than a character has skills: the spare ones keep their default skill and stay hidden
// on both tabs.
TEST_F(SkillPageTest, SpareCellsStayHidden) {
  std::string fewest;
  size_t count = 100;
  for (const auto& [id, record] : client->StaticDataPool().StaticCharacters()) {
    if (record && record->playable && !record->skill.empty() && record->skill.size() < count) {
      fewest = id;
      count = record->skill.size();
    }
  }
  ASSERT_LT(count, 8u);
  auto* page = OpenSkills(NotOwned(fewest));
  ASSERT_NE(page, nullptr);
  for (bool skills : {true, false}) {
    Press(skills ? page->levelAndUsage->skillsBtn.Get() : page->levelAndUsage->passiveBtn.Get());
    StepSeconds(0.3);
    int spare = 0;
    for (CP_SkillCellUpgrade* cell : Cells(page)) {
      if (cell->skillID != "test") continue;
      ++spare;
      EXPECT_FALSE(cell->GetNode()->ActiveSelf());
    }
    EXPECT_GT(spare, 0);
  }
}

// Each pip shows its stage's picture, listed on the cell: levels below the current one white, the current one
// lit, those above grey, on the selected cell as on the others.
TEST_F(SkillPageTest, ThePipsShowTheirStagesPictures) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  int checked = 0;
  for (CP_SkillCellUpgrade* cell : Cells(page)) {
    if (!cell->GetNode()->ActiveSelf() || cell->skillLevel < 1) continue;
    std::map<CP_SkillCellUpgrade::SkillLvCellStage, std::string> pictures;
    for (const auto& entry : cell->skillCellImages) pictures[entry.skillCellStage] = entry.image;
    ASSERT_EQ(pictures.size(), 3u);
    const auto& pips = cell->skillLvCellParent->Children();
    ASSERT_EQ(pips.size(), static_cast<size_t>(cell->maxSkillLevel));
    const auto stages = cell->PipStages();
    for (size_t i = 0; i < pips.size(); ++i) {
      EXPECT_EQ(pips[i]->GetComponent<engine::ui::Image>()->sprite, pictures[stages[i]]) << cell->skillID << " " << i;
    }
    EXPECT_EQ(stages[static_cast<size_t>(cell->skillLevel - 1)], CP_SkillCellUpgrade::SkillLvCellStage::glow);
    ++checked;
  }
  EXPECT_GT(checked, 1);
}

// A cell's two frames are pictures: the look of its kind gives the selected frame its picture and colour, and the
// unselected frame its own; only the frame of the cell's state is shown.
TEST_F(SkillPageTest, TheFramesTakeThePicturesAndColoursOfTheirKindsLook) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  int selected = 0, unselected = 0;
  for (CP_SkillCellUpgrade* cell : Cells(page)) {
    if (!cell->GetNode()->ActiveSelf()) continue;
    const CP_SkillCellUpgrade::SkillClassAppearance* look = nullptr;
    for (const auto& entry : cell->skillClassesAppearance) {
      if (entry.skillClass == cell->battleSkillType) look = &entry;
    }
    ASSERT_NE(look, nullptr) << cell->skillID;
    ASSERT_TRUE(cell->selectedImage && cell->unselectedImage) << cell->skillID;
    EXPECT_FALSE(look->SelectedImage.empty());
    EXPECT_FALSE(look->UnselectedImage.empty());
    EXPECT_EQ(cell->selectedImage->sprite, look->SelectedImage) << cell->skillID;
    EXPECT_EQ(cell->selectedImage->color, look->SelectedImageColor) << cell->skillID;
    EXPECT_EQ(cell->unselectedImage->sprite, look->UnselectedImage) << cell->skillID;
    EXPECT_EQ(cell->unselectedImage->color, look->UnselectedImageColor) << cell->skillID;
    EXPECT_EQ(cell->selectedImage->GetNode()->ActiveSelf(), cell->isSelected) << cell->skillID;
    EXPECT_EQ(cell->unselectedImage->GetNode()->ActiveSelf(), !cell->isSelected) << cell->skillID;
    (cell->isSelected ? selected : unselected)++;
  }
  EXPECT_EQ(selected, 1);
  EXPECT_GT(unselected, 0);
}

TEST_F(SkillPageTest, LevelUpSpendsTheNextLevelsItemsAndKeepsTheSelection) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  const std::string skill = Shown(page).back();
  page->OnSkillButtonClick(skill);
  const int level = page->CurrentLevel(skill);
  const auto* costs = page->CostList();
  ASSERT_NE(costs, nullptr);
  for (const auto& line : *costs) Give(line.itemId, line.value + 2);
  const auto paid = *costs;
  page->SetupSkillLevelUpButton();
  EXPECT_EQ(page->skillLvUp->state, CP_SkillLvUp::State::Able);
  EXPECT_EQ(CaptionFont(page->skillLvUp->txtConfirm.Get()), "FontMaterial/OrbitronBold_W-OLO");
  const int pointsBefore = page->totalSkillPoints;
  std::vector<UiSound> sounds;
  ViewServices::Main().playSound = [&](UiSound sound) { sounds.push_back(sound); };
  Press(page->skillLvUp->btnLvUp.Get());
  StepSeconds(0.8);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), UiSound::FancyClick);
  ASSERT_NE(Confirm(), nullptr);
  EXPECT_TRUE(Confirm()->btnConfirm->GetNode()->ActiveSelf());
  Press(Confirm()->btnConfirm.Get());
  ASSERT_TRUE(StepUntil([&] { return page->CurrentLevel(skill) == level + 1; }));
  StepSeconds(0.8);
  EXPECT_EQ(page->curSkillID, skill);
  EXPECT_EQ(page->totalSkillPoints, pointsBefore + 1);
  for (const auto& line : paid) {
    if (line.itemType == PC::ItemType::Item) {
      EXPECT_EQ(ItemHeld(line.itemId), 2) << line.itemId;
      EXPECT_EQ(StoredItem(line.itemId), 2) << line.itemId;
    }
  }
  auto* raised = ViewController::GetPopupView<SkillLevelUp_PopupView>(ViewIdentifier::SkillLevelUp_PopupView);
  ASSERT_NE(raised, nullptr);
  // Its button stands inside its window, whatever the window's shape.
  const auto window = raised->GetNode()->Find("Window")->GetComponent<engine::ui::RectTransform>()->WorldCorners();
  const auto button = raised->backBtn->GetNode()->GetComponent<engine::ui::RectTransform>()->WorldCorners();
  EXPECT_GT(button[0].y, window[0].y) << "the button hangs over the window's lower edge";
  EXPECT_LT(button[2].y, window[2].y);
  // The very next battle reads the player state: the level is there too.
  for (const auto& held : (*Player().Characters().Find(Hero))->skillData) {
    if (held.skillId == skill) EXPECT_EQ(held.lv, level + 1);
  }
}

TEST_F(SkillPageTest, ShortOfItemsTheLevelUpShowsWhatIsMissingWithoutConfirm) {
  auto* page = OpenSkills(Owned(Hero));
  const auto* costs = page->CostList();
  ASSERT_NE(costs, nullptr);
  for (const auto& line : *costs) Give(line.itemId, 0);
  page->SetupSkillLevelUpButton();
  EXPECT_EQ(page->skillLvUp->state, CP_SkillLvUp::State::Unable);
  EXPECT_EQ(CaptionFont(page->skillLvUp->txtConfirm.Get()), "FontMaterial/OrbitronBlack");
  Press(page->skillLvUp->btnLvUp.Get());
  StepSeconds(0.8);
  ASSERT_NE(Confirm(), nullptr);
  EXPECT_FALSE(Confirm()->btnConfirm->GetNode()->ActiveSelf());
  ASSERT_FALSE(Confirm()->Items().empty());
  EXPECT_NE(Confirm()->Items().front().amountString.find("<color=red>0/"), std::string::npos);
}

// The page does not hold the points in use against the budget: with every point spent, a level-up that the items
// pay for asks to confirm and sends the request; the services refuse it, the flow stops with the loading overlay
// up (the backend client's failure handling takes over), and the skill keeps its level.
TEST_F(SkillPageTest, WithEveryPointSpentALevelUpIsStillSentAndTheServicesRefuseIt) {
  std::string target;
  int level = 0;
  auto* page = SpendEveryPoint(&target, &level);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->skillLvUp->state, CP_SkillLvUp::State::Able);
  Press(page->skillLvUp->btnLvUp.Get());
  StepSeconds(0.8);
  ASSERT_NE(Confirm(), nullptr);
  ASSERT_TRUE(Confirm()->btnConfirm->GetNode()->ActiveSelf());
  server->KeepCallNames(true);
  Press(Confirm()->btnConfirm.Get());
  ASSERT_TRUE(StepUntil([&] {
    const auto names = server->CallNames();
    return std::find(names.begin(), names.end(), "CharacterSkillLvUp") != names.end();
  }));
  StepSeconds(1);
  EXPECT_TRUE(loading->isShowing());
  EXPECT_EQ(page->CurrentLevel(target), level);
  const auto stored = StoredCharacter(Hero);
  for (const auto& skill : stored->skillData) {
    if (skill.skillId == target) EXPECT_EQ(skill.lv, level);
  }
}

// The points bar: 12 of 25 points slide the mask left and the bar in it right by 13/25 of the bar's width.
TEST_F(SkillPageTest, ThePointsBarShowsTheUsedShareThroughItsSlidingMask) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  auto* panel = page->levelAndUsage.Get();
  ASSERT_TRUE(panel->levelUsageBar && panel->levelUsageMask);
  page->totalSkillPoints = 12;
  page->maxSkillPoints = 25;
  panel->UpdateLvUsageBar();
  auto* bar = engine::ui::RectOf(panel->levelUsageBar.Get());
  const float width = bar->SizeDelta().x;
  ASSERT_GT(width, 0);
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().x, width * 13 / 25);
  EXPECT_FLOAT_EQ(engine::ui::RectOf(panel->levelUsageMask.Get())->AnchoredPosition().x, -width * 13 / 25);
  page->totalSkillPoints = 25;
  panel->UpdateLvUsageBar();
  EXPECT_FLOAT_EQ(bar->AnchoredPosition().x, 0);
}

// The panel's numbers and marks by state, each state taking its listed look by position: no extra level bought
// is normal with the end mark; extra levels bought are orange with "+n"; the limit reached with every point used
// is max with the max bar; the limit reached with points left is orange with the end text.
TEST_F(SkillPageTest, ThePanelsLookFollowsTheExtraLevelsBoughtAndThePointsUsed) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  auto* panel = page->levelAndUsage.Get();
  using Type = CP_LevelAndExp::LvAndExpType;
  ASSERT_EQ(panel->LVTextAppearanceList.size(), 3u);
  const int limit = Manager()->curCharData->staticData->skillExtraMaxLevelLimit();
  struct Row {
    int extra, used;
    Type type;
    bool endIcon, extraText, endText, maxBar;
  };
  const Row rows[] = {
      {0, 10, Type::normal, true, false, false, false},
      {2, 10, Type::orange, false, true, false, false},
      {limit, 25 + limit, Type::max, false, false, true, true},
      {limit, 10, Type::orange, false, true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.extra * 100 + row.used);
    page->maxSkillPointsBase = 25;
    page->maxSkillPoints = 25 + row.extra;
    page->totalSkillPoints = row.used;
    panel->UpdateLVText(false);
    EXPECT_EQ(panel->lvAndExpType, row.type);
    const auto& look = panel->LVTextAppearanceList[static_cast<size_t>(row.type)];
    EXPECT_EQ(panel->curLV->Text(), std::to_string(row.used));
    EXPECT_EQ(panel->curLV->color, look.textColor);
    EXPECT_EQ(panel->curLV->font, look.fontAsset);
    EXPECT_EQ(panel->memoryChipIcon->sprite, look.memoryChipIcon);
    EXPECT_EQ(panel->memoryChipIcon->color, look.memoryChipIconColor);
    EXPECT_EQ(panel->levelUsageEndIcon->ActiveSelf(), row.endIcon);
    EXPECT_EQ(panel->breakThroughLVText->GetNode()->ActiveSelf(), row.extraText);
    EXPECT_EQ(panel->breakThroughLVText->Text(), "+" + std::to_string(row.extra));
    EXPECT_EQ(panel->maxLV->Text(), "/" + std::to_string(25 + row.extra));
    EXPECT_EQ(panel->maxLvEndText->ActiveSelf(), row.endText);
    EXPECT_EQ(panel->maxLvBar->ActiveSelf(), row.maxBar);
  }
  // A test run leaves the state as it was.
  page->totalSkillPoints = 0;
  page->maxSkillPoints = 25;
  panel->UpdateLVText(true);
  EXPECT_EQ(panel->lvAndExpType, Type::orange);
}

// The tab buttons take the listed looks: the chosen tab the active look, the other the inactive one.
TEST_F(SkillPageTest, TheTabButtonsTakeTheirListedLooks) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  auto* panel = page->levelAndUsage.Get();
  CP_LevelAndExp::SkillBtnAppearance on, off;
  for (const auto& look : panel->skillBtnAppearanceList) (look.isActive ? on : off) = look;
  ASSERT_NE(on.btnColor, off.btnColor);
  for (bool skills : {false, true}) {
    Press(skills ? panel->skillsBtn.Get() : panel->passiveBtn.Get());
    StepSeconds(0.3);
    EXPECT_EQ(page->IsShowSkills, skills);
    const auto& chosen = skills ? on : off;
    const auto& other = skills ? off : on;
    EXPECT_EQ(panel->skillsBtn->targetGraphic->color, chosen.btnColor);
    EXPECT_EQ(panel->skillsBtnText->color, chosen.textColor);
    EXPECT_EQ(panel->skillsBtnIcon->color, chosen.iconColor);
    EXPECT_EQ(panel->passiveBtn->targetGraphic->color, other.btnColor);
    EXPECT_EQ(panel->passiveBtnText->color, other.textColor);
    EXPECT_EQ(panel->passiveBtnIcon->color, other.iconColor);
  }
}

// The level-up button wears the look listed for its state; a state with no look listed changes the state alone.
TEST_F(SkillPageTest, TheLevelUpButtonWearsItsStatesListedLook) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  auto* button = page->skillLvUp.Get();
  ASSERT_EQ(button->skillUpgradeBtnAppearances.size(), 3u);
  for (const auto& look : button->skillUpgradeBtnAppearances) {
    button->ChangeState(look.state);
    EXPECT_EQ(button->imgUpgradeIcon->sprite, look.btnImage);
    EXPECT_EQ(button->txtConfirm->color, look.textColor);
  }
  button->ChangeState(CP_SkillLvUp::State::Able);
  const std::string sprite = button->imgUpgradeIcon->sprite;
  std::erase_if(button->skillUpgradeBtnAppearances,
                [](const auto& look) { return look.state == CP_SkillLvUp::State::Max; });
  button->ChangeState(CP_SkillLvUp::State::Max);
  EXPECT_EQ(button->state, CP_SkillLvUp::State::Max);
  EXPECT_EQ(button->imgUpgradeIcon->sprite, sprite);
}

TEST_F(SkillPageTest, ExtraLevelCostsChipsOfTheForceColourAndRises) {
  auto model = Owned(Hero);
  auto* page = OpenSkills(model);
  ASSERT_NE(page, nullptr);
  const std::string used = page->levelAndUsage->GetMemoryClipItemIDByCharacterColor();
  const int extra = model->playerCharData->skillExtraMaxLevel;
  const int cost = CurrencyUtils::GetSkillExtraMaxLevelCost(extra);
  Give(used, cost + 1);
  Press(page->levelAndUsage->plusBtn.Get());
  StepSeconds(0.8);
  ASSERT_NE(Confirm(), nullptr);
  ASSERT_EQ(Confirm()->Items().size(), 1u);
  EXPECT_EQ(Confirm()->Items().front().amount, cost);
  Press(Confirm()->btnConfirm.Get());
  ASSERT_TRUE(StepUntil([&] { return model->playerCharData->skillExtraMaxLevel == extra + 1; }));
  StepSeconds(0.5);
  EXPECT_EQ(ItemHeld(used), 1);
  EXPECT_EQ(StoredItem(used), 1);
  EXPECT_EQ(page->maxSkillPoints, 25 + extra + 1);
  // The next one costs more, and one chip is not enough: no confirm.
  ViewController::CloseAllPopUpView();
  StepSeconds(0.5);
  Press(page->levelAndUsage->plusBtn.Get());
  StepSeconds(0.8);
  ASSERT_NE(Confirm(), nullptr);
  EXPECT_EQ(Confirm()->Items().front().amount, CurrencyUtils::GetSkillExtraMaxLevelCost(extra + 1));
  EXPECT_FALSE(Confirm()->btnConfirm->GetNode()->ActiveSelf());
}

TEST_F(SkillPageTest, ThePlusButtonDoesNothingForACharacterNotOwned) {
  auto* page = OpenSkills(NotOwned("Char_45"));
  ASSERT_NE(page, nullptr);
  page->levelAndUsage->OnClickPlusBtn();
  StepSeconds(0.8);
  EXPECT_EQ(Confirm(), nullptr);
  EXPECT_FALSE(page->skillLvUp->btnLvUp->interactable);
}

TEST_F(SkillPageTest, ResetOfOneSkillPaysPaidCrystalFirstAndReturnsLevelOne) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  const std::string skill = page->curSkillID;
  RaiseTo(skill, 3);
  Give("CUR00003", 60);
  Give("CUR00002", 30);
  page->RenewKeepingSelection();
  EXPECT_EQ(page->respec->curBtnStage, CP_Respec::Stage::glow);
  const auto captionOf = [](engine::ui::Button* button) {
    return CaptionFont(button->GetNode()->GetComponent<engine::ui::Label>());
  };
  EXPECT_EQ(captionOf(page->respec->curBtn.Get()), "FontMaterial/OrbitronBold_W-OLO");
  EXPECT_EQ(captionOf(page->respec->allBtn.Get()), "FontMaterial/OrbitronBlack");
  const auto lines = CP_Respec::RequirementList(50);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].itemId, "CUR00002");
  EXPECT_EQ(lines[0].itemReqVal, 30);
  EXPECT_EQ(lines[1].itemId, "CUR00003");
  EXPECT_EQ(lines[1].itemReqVal, 20);
  Press(page->respec->curBtn.Get());
  StepSeconds(0.8);
  ASSERT_NE(Confirm(), nullptr);
  Press(Confirm()->btnConfirm.Get());
  ASSERT_TRUE(StepUntil([&] { return page->CurrentLevel(skill) == 1; }));
  StepSeconds(0.5);
  EXPECT_EQ(CurrencyHeld("CUR00002"), 0);
  EXPECT_EQ(CurrencyHeld("CUR00003"), 40);
  EXPECT_EQ(page->curSkillID, skill);
}

TEST_F(SkillPageTest, ResetButtonsChooseFirstAndRefuseWhatCannotBeDone) {
  auto* page = OpenSkills(Owned(Hero));
  Give("CUR00003", 49);
  Give("CUR00002", 1000);
  page->RenewKeepingSelection();
  // After set-up the current-skill reset is chosen, and with 49 free crystals it cannot be done.
  EXPECT_EQ(page->respec->curBtnStage, CP_Respec::Stage::white);
  EXPECT_EQ(page->respec->allBtnStage, CP_Respec::Stage::gray);
  EXPECT_EQ(page->respec->costText->Text(), "/50");
  Press(page->respec->allBtn.Get());
  EXPECT_EQ(page->respec->costText->Text(), "/250");
  EXPECT_EQ(page->respec->curBtnStage, CP_Respec::Stage::gray);
  EXPECT_EQ(page->respec->allBtnStage, CP_Respec::Stage::white);
  EXPECT_EQ(Confirm(), nullptr);
}

// The reset buttons are cool-down buttons: a tap within half a second of the one that chose the reset-all
// button does nothing, and the next tap after it asks again.
TEST_F(SkillPageTest, AResetButtonTappedTwiceAtOnceOnlyChoosesItself) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  Give("CUR00003", 60);
  page->RenewKeepingSelection();
  const auto shortMessages = [] {
    return std::count_if(ViewController::GetAllPopupView().begin(), ViewController::GetAllPopupView().end(),
                         [](const engine::Ref<View>& view) {
                           return view && view->viewIdentifier == ViewIdentifier::GeneralShortMessage_PopupView;
                         });
  };
  engine::ui::PointerEvent tap;
  page->respec->allBtn->OnPointerClick(tap);
  ASSERT_EQ(page->respec->allBtnStage, CP_Respec::Stage::white);
  page->respec->allBtn->OnPointerClick(tap);
  StepSeconds(0.8);
  EXPECT_EQ(shortMessages(), 0);
  page->respec->allBtn->OnPointerClick(tap);
  StepSeconds(0.8);
  EXPECT_EQ(shortMessages(), 1);
}

// The info panel over the hero's first skill, its seven levels each with the values (lv, 10 lv).
class SkillInfoPanelTest : public SkillPageTest {
 protected:
  CP_CharSkillInfoPanel* Open() {
    page = OpenSkills(Owned(Hero));
    if (!page) return nullptr;
    return page->skillInfoPanel.Get();
  }
  SkillInfoPanelData Data(int level) {
    SkillInfoPanelData data;
    data.characterId = Hero;
    data.skillId = page->curSkillID;
    data.skillName = "Name";
    data.skillDesc = "Deals {0} and {1}.";
    data.curskillLv = level;
    for (int lv = 1; lv <= 7; ++lv) data.lvValDict[lv] = {float(lv), float(lv * 10)};
    return data;
  }
  static std::string Read(const char* colour, int lv) {
    return std::string("Deals <color=#") + colour + ">" + std::to_string(lv) + "</color> and <color=#" + colour + ">" +
           std::to_string(lv * 10) + "</color>.";
  }
  // The strip's cell that shows a level, while it is in view.
  static SkillLevelScrollViewCell* Cell(SkillLevelScrollView* strip, int index) {
    return dynamic_cast<SkillLevelScrollViewCell*>(strip->CellFor(index));
  }
  // A pointer drag across the strip by `items` level cells (positive: towards the later levels), held still
  // before it lets go so that it carries no flick.
  void DragStrip(SkillLevelScrollView* strip, float items) {
    auto* rect = engine::ui::RectOf(strip->GetNode());
    const auto transform = rect->ToScreen();
    const auto box = rect->Rect();
    const glm::vec2 left = transform.Apply(box.min), right = transform.Apply(box.Max());
    const float unit = std::abs(right.x - left.x) * strip->cellInterval;
    const glm::vec2 from = (left + right) * 0.5f;
    const auto send = [](engine::InputKind kind, glm::vec2 at) {
      engine::InputEvent event;
      event.kind = kind;
      event.position = at;
      engine::ui::EventSystem::Main().Handle(event);
    };
    send(engine::InputKind::PointerDown, from);
    for (int step = 1; step <= 10; ++step) {
      send(engine::InputKind::PointerMove, from - glm::vec2(unit * items * float(step) / 10, 0));
      Step();
    }
    Step(20);
    send(engine::InputKind::PointerUp, from - glm::vec2(unit * items, 0));
  }
  CP_SkillPage* page = nullptr;
};

// Each player's level: the cells below it attained, its own current, the ones above locked; the strip rests on
// the player's level, and the level line and the description read that level's numbers in orange.
TEST_F(SkillInfoPanelTest, TheStripOpensOnThePlayersLevelWithTheLevelsBelowAttainedAndAboveLocked) {
  auto* info = Open();
  ASSERT_NE(info, nullptr);
  auto* strip = info->skillLevelScrollView.Get();
  ASSERT_NE(strip, nullptr);
  auto* desc = info->GetNode()->AddChild("Desc probe")->AddComponent<engine::ui::Label>();
  info->skillDescText = desc;
  const std::string line = LocalizationUtils::GetLocaleByTerm("CharacterPortfo/LevelX_Text");
  for (int level : {1, 3, 7}) {
    SCOPED_TRACE(level);
    info->InitInfoV2(page, Data(level));
    StepSeconds(0.6);
    ASSERT_EQ(strip->ItemCount(), 7);
    for (int i = 0; i < 7; ++i) {
      const auto& cell = strip->Item<SkillLevelData>(i);
      EXPECT_EQ(cell.skillLevelId, i + 1);
      EXPECT_EQ(cell.skillLevelName, CP_CharSkillInfoPanel::skillLevelDisplayDict().at(i + 1));
      EXPECT_EQ(cell.skillStats, i + 1 < level    ? CP_SkillState::Active
                                 : i + 1 == level ? CP_SkillState::BreakThrough
                                                  : CP_SkillState::Lock);
    }
    EXPECT_EQ(strip->LevelContext().SelectedIndex, level - 1);
    auto* rest = Cell(strip, level - 1);
    ASSERT_NE(rest, nullptr);
    EXPECT_FLOAT_EQ(strip->CellPosition(rest), strip->restPosition);
    EXPECT_EQ(info->txtSkillLv->Text(), engine::Format(line, level));
    EXPECT_EQ(info->txtSkillShortDesc->Text(), Read("FFB266", level));
    EXPECT_EQ(desc->Text(), Read("FFB266", level));
    EXPECT_EQ(info->skillNameText->Text(), "Name");
  }
  // The same level again selects nothing new and does not scroll.
  info->InitInfoV2(page, Data(7));
  EXPECT_FALSE(strip->Scrolling());
}

// Reading other levels: one ahead of the player's in green, one behind in orange; a level whose values do not
// match the placeholders reads 0.1 in each; the description at the player's level stays.
TEST_F(SkillInfoPanelTest, ReadingALevelColoursItsNumbersByWhetherThePlayerHasReachedIt) {
  auto* info = Open();
  ASSERT_NE(info, nullptr);
  auto* strip = info->skillLevelScrollView.Get();
  auto* desc = info->GetNode()->AddChild("Desc probe")->AddComponent<engine::ui::Label>();
  info->skillDescText = desc;
  auto data = Data(3);
  data.lvValDict[6] = {6.0f};
  info->InitInfoV2(page, data);
  const std::string line = LocalizationUtils::GetLocaleByTerm("CharacterPortfo/LevelX_Text");
  strip->SelectCell(4);
  EXPECT_EQ(info->txtSkillShortDesc->Text(), Read("00FF00", 5));
  EXPECT_EQ(info->txtSkillLv->Text(), engine::Format(line, 5));
  strip->SelectCell(1);
  EXPECT_EQ(info->txtSkillShortDesc->Text(), Read("FFB266", 2));
  strip->SelectCell(5);
  EXPECT_EQ(info->txtSkillShortDesc->Text(), "Deals <color=#00FF00>0.1</color> and <color=#00FF00>0.1</color>.");
  EXPECT_EQ(desc->Text(), Read("FFB266", 3));
  // Three placeholders against two values at the player's level: 0.1 three times.
  data.skillDesc = "{0}, {1} and {2}.";
  info->InitInfoV2(page, data);
  EXPECT_EQ(desc->Text(), "<color=#FFB266>0.1</color>, <color=#FFB266>0.1</color> and <color=#FFB266>0.1</color>.");
  // A skill without a description keeps nothing of the previous skill's under its own name.
  data.skillName = "Other";
  data.skillDesc.clear();
  info->InitInfoV2(page, data);
  EXPECT_EQ(info->skillNameText->Text(), "Other");
  EXPECT_EQ(info->txtSkillShortDesc->Text(), "");
  EXPECT_EQ(desc->Text(), "");
  // A skill without level entries: one locked cell "1".
  data.skillId = "char_000_None";
  data.skillDesc = "Deals {0} and {1}.";
  info->InitInfoV2(page, data);
  ASSERT_EQ(strip->ItemCount(), 1);
  EXPECT_EQ(strip->Item<SkillLevelData>(0).skillLevelName, "1");
  EXPECT_EQ(strip->Item<SkillLevelData>(0).skillStats, CP_SkillState::Lock);
}

// The player drags the strip: it snaps to a level, and the panel reads that level. Only the cells in view
// exist, each looking as its level's state says, the one at rest the largest.
TEST_F(SkillInfoPanelTest, DraggingTheStripSnapsToALevelAndReadsIt) {
  auto* info = Open();
  ASSERT_NE(info, nullptr);
  auto* strip = info->skillLevelScrollView.Get();
  info->InitInfoV2(page, Data(3));
  StepSeconds(0.6);
  DragStrip(strip, 2);
  StepSeconds(0.6);
  EXPECT_EQ(strip->LevelContext().SelectedIndex, 4);
  EXPECT_EQ(info->txtSkillShortDesc->Text(), Read("00FF00", 5));
  DragStrip(strip, -3);
  StepSeconds(0.6);
  EXPECT_EQ(strip->LevelContext().SelectedIndex, 1);
  EXPECT_EQ(info->txtSkillShortDesc->Text(), Read("FFB266", 2));

  std::map<CP_SkillState, std::string> frames;
  for (auto* shown : strip->VisibleCells()) {
    auto* cell = dynamic_cast<SkillLevelScrollViewCell*>(shown);
    ASSERT_NE(cell, nullptr);
    const auto state = strip->Item<SkillLevelData>(cell->Index()).skillStats;
    EXPECT_EQ(cell->levelName->Text(), strip->Item<SkillLevelData>(cell->Index()).skillLevelName);
    if (frames.count(state)) EXPECT_EQ(frames[state], cell->imgFrame->sprite);
    frames[state] = cell->imgFrame->sprite;
  }
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_NE(frames[CP_SkillState::Active], frames[CP_SkillState::BreakThrough]);
  EXPECT_NE(frames[CP_SkillState::BreakThrough], frames[CP_SkillState::Lock]);
  EXPECT_NE(frames[CP_SkillState::Active], frames[CP_SkillState::Lock]);
  auto* rest = Cell(strip, 1);
  auto* beside = Cell(strip, 3);
  ASSERT_NE(rest, nullptr);
  ASSERT_NE(beside, nullptr);
  EXPECT_GT(rest->GetNode()->localScale.x, beside->GetNode()->localScale.x);

  // Ten levels: cells are made for the window in view and reused as it scrolls.
  std::vector<SkillLevelData> levels;
  for (int lv = 1; lv <= 10; ++lv) {
    levels.emplace_back(lv, CP_CharSkillInfoPanel::skillLevelDisplayDict().at(lv), CP_SkillState::Lock);
  }
  strip->UpdateData(levels);
  strip->SelectCell(0);
  StepSeconds(0.6);
  EXPECT_LT(strip->VisibleCells().size(), 10u);
  EXPECT_NE(Cell(strip, 0), nullptr);
  EXPECT_EQ(Cell(strip, 9), nullptr);
  strip->SelectCell(9);
  StepSeconds(0.6);
  EXPECT_LT(strip->VisibleCells().size(), 10u);
  EXPECT_NE(Cell(strip, 9), nullptr);
  EXPECT_EQ(Cell(strip, 0), nullptr);
}

// "Strikes for 105 %" wrapped in a narrow panel: the sign goes down with its number, never alone.
// The portfolio's in-page level-up panel: a cell per requirement taken from its pool, the level-up button
// handing the requirements over, cancel closing it, and a level-up through the page closing it too.
TEST_F(SkillPageTest, TheInPageLevelUpPanelListsItsRequirementsFromItsPoolAndCloses) {
  auto* page = OpenSkills(Owned(Hero));
  ASSERT_NE(page, nullptr);
  auto* panel = Manager()->upgradePopup.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->GetNode()->ActiveSelf());
  const std::string skill = Shown(page).back();
  page->OnSkillButtonClick(skill);
  const auto* costs = page->CostList();
  ASSERT_NE(costs, nullptr);
  std::vector<QvRequirementItemData> requirements;
  for (const auto& line : *costs) requirements.emplace_back(line.itemId, line.value, line.itemType);
  requirements.emplace_back("I600001", 3, PC::ItemType::Item);
  std::vector<std::vector<QvRequirementItemData>> handed;
  const auto levelUp = [&handed](const std::vector<QvRequirementItemData>& reqs) { handed.push_back(reqs); };
  const auto shownCells = [panel] {
    std::vector<RequireItemUI*> shown;
    for (const auto& cell : panel->reqItemObjPool) {
      if (cell && cell->GetNode()->ActiveSelf()) shown.push_back(cell.Get());
    }
    return shown;
  };
  panel->EnablePopUp(requirements, levelUp);
  StepSeconds(0.2);
  EXPECT_TRUE(panel->GetNode()->ActiveSelf());
  ASSERT_EQ(shownCells().size(), requirements.size());
  EXPECT_EQ(shownCells().back()->reqItemText->Text(), "3");
  std::vector<UiSound> sounds;
  ViewServices::Main().playSound = [&](UiSound sound) { sounds.push_back(sound); };
  Press(panel->LevelupButton.Get());
  ASSERT_EQ(handed.size(), 1u);
  ASSERT_EQ(handed[0].size(), requirements.size());
  EXPECT_EQ(handed[0].back().itemId, "I600001");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back(), UiSound::ConfirmClick);
  // A shorter list reuses the pool: no new cell, the rest hidden.
  const size_t pooled = panel->reqItemObjPool.size();
  panel->EnablePopUp({requirements.front()}, levelUp);
  EXPECT_EQ(panel->reqItemObjPool.size(), pooled);
  EXPECT_EQ(shownCells().size(), 1u);
  Press(panel->cancelButton.Get());
  EXPECT_FALSE(panel->GetNode()->ActiveSelf());
  EXPECT_EQ(sounds.back(), UiSound::BackClick);
  // Cancelled, the level-up button hands nothing over any more.
  panel->LevelupButton->Press();
  EXPECT_EQ(handed.size(), 1u);
  // A level-up through the page closes the panel once it has succeeded.
  for (const auto& line : *costs) Give(line.itemId, line.value);
  std::vector<QvRequirementItemData> paid;
  for (const auto& line : *costs) paid.emplace_back(line.itemId, line.value, line.itemType);
  const int level = page->CurrentLevel(skill);
  panel->EnablePopUp(paid, levelUp);
  page->LevelUpSkill(paid);
  ASSERT_TRUE(StepUntil([&] { return page->CurrentLevel(skill) == level + 1; }));
  StepSeconds(0.5);
  EXPECT_FALSE(panel->GetNode()->ActiveSelf());
}

// The two-text confirmation: both descriptions, confirm runs its action once and closes, cancel only closes,
// and opened without its record it closes itself.
TEST_F(SkillPageTest, TheTwoTextConfirmationShowsBothDescriptionsAndConfirmsOnce) {
  int confirmed = 0;
  SkillUpgradeConfirm_PopupView_V2::SkillUpgradeConfirm_PopupView_V2_Data data{
      "Deals 105% damage to one enemy, and a further 20% to each enemy beside it.",
      "Deals 110% damage to one enemy, and a further 25% to each enemy beside it.", [&] { ++confirmed; }};
  const auto open = [&] {
    return OpenPopup<SkillUpgradeConfirm_PopupView_V2>(ViewIdentifier::SkillUpgradeConfirm_PopupView_V2, data);
  };
  const auto shown = [] {
    return ViewController::GetPopupView<SkillUpgradeConfirm_PopupView_V2>(
               ViewIdentifier::SkillUpgradeConfirm_PopupView_V2) != nullptr;
  };
  auto* popup = open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtOriDesc->Text(), data.sOriDesc);
  EXPECT_EQ(popup->txtNewDesc->Text(), data.sNewDesc);
  // The buttons stand a margin under the two texts' panels (they stood 20 units under them).
  {
    const engine::ui::UiRect confirm = OnScreen(popup->btnConfirm->GetNode());
    const float unit = confirm.size.y / 96;  // the button is 96 units tall
    for (engine::ui::Label* text : {popup->txtOriDesc.Get(), popup->txtNewDesc.Get()}) {
      const engine::ui::UiRect panel = OnScreen(text->GetNode()->Parent());
      EXPECT_GE(confirm.min.y - panel.Max().y, 40 * unit) << "the buttons crowd the description panels";
      // The panels are as tall as their words: a short description leaves no bare half under it, and one of two
      // lines stays inside.
      const float lines = text->GetLayoutSizes(OnScreen(text->GetNode()).size.x / unit).preferred.y;
      const float under = panel.Max().y - (OnScreen(text->GetNode()).min.y + lines * unit);
      EXPECT_LE(under, 40 * unit) << "a bare band under the description";
      EXPECT_GE(under, 16 * unit) << "the description runs to its panel's edge";
    }
  }
  Press(popup->btnConfirm.Get());
  EXPECT_TRUE(StepUntil([&] { return !shown(); }));
  EXPECT_EQ(confirmed, 1);
  popup = open();
  ASSERT_NE(popup, nullptr);
  Press(popup->btnCancel.Get());
  EXPECT_TRUE(StepUntil([&] { return !shown(); }));
  EXPECT_EQ(confirmed, 1);
  (void)ViewController::ShowPopupView(ViewIdentifier::SkillUpgradeConfirm_PopupView_V2);
  StepSeconds(1);
  EXPECT_FALSE(shown());
}

TEST(SkillDescriptionTest, APercentageKeepsItsSignOnTheLineOfItsNumber) {
  const std::vector<float> values{1.05f};
  const std::string filled = FillSkillDescription("Strikes one enemy for {0:P0} of attack.", "", &values);
  EXPECT_EQ(filled, "Strikes one enemy for <color=#FFB266>105%</color> of attack.");
  engine::TextLayout probe;
  probe.SetText("Strikes one enemy for 105");
  const float fits = probe.PreferredWidth();
  engine::TextLayout layout;
  layout.SetText(filled);
  layout.SetBox({fits + 2, 400});
  const auto& glyphs = layout.Glyphs();
  // Character indices, not bytes: the no-break space takes two bytes.
  const auto characterAt = [](const std::string& text, size_t byte) {
    return static_cast<int>(std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(byte),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  };
  const std::string plain = layout.PlainText();
  const int digit = characterAt(plain, plain.find("105") + 2), sign = characterAt(plain, plain.find('%'));
  float digitLine = -1, signLine = -2;
  for (const auto& glyph : glyphs) {
    if (glyph.character == digit) digitLine = glyph.origin.y;
    if (glyph.character == sign) signLine = glyph.origin.y;
  }
  EXPECT_GT(layout.LineCount(), 1);
  EXPECT_EQ(digitLine, signLine);
}

TEST(SkillButtonLayoutTest, PairsSpreadFromTheMiddleInAChevron) {
  auto layout = engine::New<engine::Node>("Cells");
  auto* group = layout->AddComponent<CP_SkillButtonLayout>();
  group->startPos = {10, 100};
  group->cellOffset = {20, 40};
  EXPECT_EQ(group->Place(2, 5), (engine::Vector2{10, 100}));
  EXPECT_EQ(group->Place(3, 5), (engine::Vector2{30, 140}));
  EXPECT_EQ(group->Place(1, 5), (engine::Vector2{30, 60}));
  EXPECT_EQ(group->Place(0, 4), (engine::Vector2{50, 40}));
  EXPECT_EQ(group->Place(1, 4), (engine::Vector2{30, 80}));
  EXPECT_EQ(group->Place(2, 4), (engine::Vector2{30, 120}));
  EXPECT_EQ(group->Place(3, 4), (engine::Vector2{50, 160}));
}

}  // namespace
}  // namespace charactertest
