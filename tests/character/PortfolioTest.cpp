// The roster, the portfolio and its Physique page over the shipped world: which grid a character is listed in,
// the unlock by pieces through the services, next and previous, the breakthrough from preview to achievement,
// and the lobby character. Pictures of each at two window shapes.
#include "CharacterHarness.h"

#include "battle/screen/hud/TenacityBar.h"
#include "battle/screen/hud/TenacityV2Group.h"
#include "core/character/CharacterMythos.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/animation/Timeline.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/scene/Template.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Toggle.h"
#include "rules/character/CharacterUtils.h"
#include "screens/character/AffinityDetailPopupView_V2.h"
#include "screens/character/CP_BottomRightFunction.h"
#include "screens/character/CP_BreakThroughControl.h"
#include "screens/character/CP_CharacterProfile.h"
#include "screens/character/CP_LevelUpPopup.h"
#include "screens/character/CP_PhysiquePage.h"
#include "screens/character/CP_SkillPage.h"
#include "screens/character/PortfolioWidgets.h"
#include "screens/gacha_shop/DrawMachineResult.h"
#include "screens/items/ConfirmConsume_Popup_View.h"
#include "screens/lobby/Lobby_View_V3.h"
#include "screens/team/TD_CharacterSelectPanel.h"
#include "screens/team/widgets/AffinityUI.h"
#include "screens/team/widgets/LimitBreakUI.h"
#include "screens/team/widgets/StatLines.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/visuals/SmallVisuals.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/QvButton.h"

namespace charactertest {
namespace {

constexpr const char* Unlockable = "Char_45";  // not a starting character
constexpr const char* Starting = "Char_47";

CP_CharacterSelectPanel* Roster() {
  return ViewController::GetStaticView<CP_CharacterSelectPanel>(ViewIdentifier::CP_CharacterSelectPanel);
}

bool Greyed(engine::Node* node) {
  return engine::ui::IsGreyed(node);
}
bool Greyed(TD_CharSelectCell* cell) {
  return Greyed(cell->charImg->GetNode());
}

class RosterTest : public CharacterTest {};

TEST_F(RosterTest, ListsUnlockableFirstThenOwnedThenOthersGrey) {
  Give("I900045", 60);  // exactly enough pieces
  Give("I900001", 59);  // one short
  auto* panel = OpenStatic<CP_CharacterSelectPanel>(ViewIdentifier::CP_CharacterSelectPanel);
  ASSERT_NE(panel, nullptr);
  StepSeconds(1);
  ASSERT_FALSE(panel->cellOrder.empty());
  // The unlockable character heads the owned grid, grey and marked new; the owned follow in table order.
  EXPECT_EQ(panel->cellOrder.front(), Unlockable);
  EXPECT_TRUE(panel->InOwnedGrid(Unlockable));
  EXPECT_TRUE(Greyed(panel->Cell(Unlockable)));
  EXPECT_TRUE(panel->Cell(Unlockable)->newIcon->GetNode()->ActiveSelf());
  EXPECT_TRUE(panel->InOwnedGrid(Starting));
  EXPECT_FALSE(Greyed(panel->Cell(Starting)));
  // 59 pieces are not enough: the other grid, grey.
  EXPECT_FALSE(panel->InOwnedGrid("Char_1"));
  EXPECT_TRUE(Greyed(panel->Cell("Char_1")));
  // A cell of a character not owned is filled from its static record alone: a model not owned, its star row shown
  // as the cell draws it.
  auto* other = panel->Cell("Char_1");
  ASSERT_NE(other->charData, nullptr);
  EXPECT_FALSE(other->charData->IsOwnChar);
  EXPECT_TRUE(other->limitBreakToggleGp->GetNode()->ActiveSelf());
  // Only playable characters are listed.
  for (const auto& [id, record] : client->StaticDataPool().StaticCharacters()) {
    EXPECT_EQ(panel->Cell(id) != nullptr, record->playable) << id;
  }
  // Without a transition overlay every cell shows at once.
  EXPECT_TRUE(panel->Cell("Char_1")->GetNode()->ActiveSelf());
}

TEST_F(RosterTest, PickOpensThePortfolioAndBackReturnsToTheRoster) {
  auto* panel = OpenStatic<CP_CharacterSelectPanel>(ViewIdentifier::CP_CharacterSelectPanel);
  ASSERT_NE(panel, nullptr);
  StepSeconds(1);
  panel->Cell(Starting)->OnPointerClick(*std::make_unique<engine::ui::PointerEvent>());
  StepSeconds(1.5);
  auto* portfolio =
      ViewController::GetStaticView<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2);
  ASSERT_NE(portfolio, nullptr);
  ASSERT_NE(Manager(), nullptr);
  EXPECT_EQ(Manager()->curCharData->staticID(), Starting);
  EXPECT_EQ(Manager()->curCharData, Owned(Starting));  // the very model the game keeps
  portfolio->BackButtonClick();
  StepSeconds(1);
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::CharacterPortfolioView_V2));
  ASSERT_NE(Roster(), nullptr);
  EXPECT_TRUE(Roster()->GetNode()->ActiveInHierarchy());
}

class PortfolioTest : public CharacterTest {};

TEST_F(PortfolioTest, NextAndPreviousWalkTheOwnedCharactersWithoutWrapping) {
  auto* view = Portfolio(NotOwned(Unlockable));
  ASSERT_NE(view, nullptr);
  const auto& owned = gameData->GameCharacterData();
  const std::string first = owned.begin()->first;
  const std::string last = (--owned.end())->first;
  // From a character not owned, Previous does nothing and Next shows the first owned one.
  view->ChangePreviousCharacter();
  StepSeconds(0.3);
  EXPECT_EQ(Manager()->curCharData->staticID(), Unlockable);
  view->ChangeNextCharacter();
  StepSeconds(0.3);
  EXPECT_EQ(Manager()->curCharData->staticID(), first);
  view->ChangePreviousCharacter();
  StepSeconds(0.3);
  EXPECT_EQ(Manager()->curCharData->staticID(), first);
  for (size_t i = 0; i < owned.size() + 2; ++i) {
    view->ChangeNextCharacter();
    StepSeconds(0.2);
  }
  EXPECT_EQ(Manager()->curCharData->staticID(), last);
}

// The arrows are cool-down buttons: a second tap within half a second of the first does not walk on again.
TEST_F(PortfolioTest, AQuickSecondTapOnNextDoesNotWalkOnTwice) {
  const auto& owned = gameData->GameCharacterData();
  ASSERT_GE(owned.size(), 3u);
  auto* view = Portfolio(owned.begin()->second);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->nextCharacter, nullptr);
  const std::string second = std::next(owned.begin())->first;
  const std::string third = std::next(owned.begin(), 2)->first;
  engine::ui::PointerEvent tap;
  view->nextCharacter->OnPointerClick(tap);
  StepSeconds(0.2);
  view->nextCharacter->OnPointerClick(tap);
  StepSeconds(0.2);
  EXPECT_EQ(Manager()->curCharData->staticID(), second);
  StepSeconds(0.4);
  view->nextCharacter->OnPointerClick(tap);
  StepSeconds(0.3);
  EXPECT_EQ(Manager()->curCharData->staticID(), third);
}

// The HP row shows the whole part of the character's hit points, as the gear page and the battle do; rounded,
// a fraction of a half or more read one more than there.
TEST_F(PortfolioTest, TheHitPointsReadTheirWholePart) {
  // An owned character broken through far enough that its hit points end in half a point or more.
  std::shared_ptr<Data::CharacterData> model;
  for (const auto& [id, candidate] : gameData->GameCharacterData()) {
    if (!candidate || !candidate->playerCharData) continue;
    for (int level = 0; level <= 6 && !model; ++level) {
      candidate->playerCharData->breakThroughLevel = level;
      if (candidate->hp() - std::floor(candidate->hp()) >= 0.5f) model = candidate;
    }
    if (model) break;
    candidate->playerCharData->breakThroughLevel = 0;
  }
  ASSERT_NE(model, nullptr) << "no owned character with half a hit point or more past the whole part";
  Portfolio(model);
  const auto rows = Manager()->characterStateUI->Rows();
  const auto hp = std::find_if(rows.begin(), rows.end(),
                               [](CharStatesCellUI* row) { return row->statesType == CharacterStatesType::HP; });
  ASSERT_NE(hp, rows.end());
  EXPECT_EQ((*hp)->statesValText->Text(), CharStatesCellUI::FormatValue(std::floor(model->hp()), false, 0));
}

TEST_F(PortfolioTest, PageMovesSwapTheBackdropAndFadeMaskAndCharacterBackground) {
  Portfolio(Owned(Starting));
  auto* manager = Manager();
  ASSERT_NE(manager, nullptr);
  auto alphaOf = [](engine::Node* node) {
    auto* group = node->GetComponent<engine::ui::CanvasGroup>();
    return group ? group->alpha : 1.0f;
  };
  struct Move {
    CharacterPortfolioPage to;
    std::string sprite;
    float fade;  // the mask's and the character background's alpha after the move
  };
  const Move moves[] = {
      {CharacterPortfolioPage::Skill, manager->sBg4b, 1.0f}, {CharacterPortfolioPage::Mind, manager->sBg4b, 0.0f},
      {CharacterPortfolioPage::Skill, manager->sBg4b, 1.0f}, {CharacterPortfolioPage::Physique, manager->sBg6, 1.0f},
      {CharacterPortfolioPage::Mind, manager->sBg4b, 0.0f},
  };
  for (const auto& move : moves) {
    manager->pageToggle[static_cast<size_t>(move.to)]->SetIsOn(true);
    StepSeconds(0.5);
    SCOPED_TRACE(static_cast<int>(move.to));
    EXPECT_EQ(manager->curPage, move.to);
    EXPECT_EQ(manager->imgBackground->sprite, move.sprite);
    EXPECT_FLOAT_EQ(manager->imgBackground->color.a, 1.0f);
    EXPECT_FLOAT_EQ(alphaOf(manager->bgMaskAnimator->GetNode()), move.fade);
    EXPECT_FLOAT_EQ(alphaOf(manager->charBg->GetNode()), move.fade);
    for (size_t i = 0; i < manager->pages.size(); ++i) {
      EXPECT_EQ(manager->pages[i]->GetNode()->ActiveSelf(), i == static_cast<size_t>(move.to));
    }
  }
  // A load while the Mind page is on returns to the Physique page and fades both back in.
  manager->charPortfolioView->RenewCharacterPortfolioData();
  StepSeconds(0.6);
  EXPECT_EQ(manager->curPage, CharacterPortfolioPage::Physique);
  EXPECT_EQ(manager->imgBackground->sprite, manager->sBg6);
  EXPECT_FLOAT_EQ(alphaOf(manager->bgMaskAnimator->GetNode()), 1.0f);
  EXPECT_FLOAT_EQ(alphaOf(manager->charBg->GetNode()), 1.0f);
}

// An owned character stands animated, in colour, on its own background; the intro timeline fades the page in
// after the first load only, and a later load (Next) leaves the page as it is.
TEST_F(PortfolioTest, AnOwnedCharacterStandsAnimatedAndTheIntroPlaysAfterTheFirstLoadOnly) {
  auto* view = OpenStatic<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2,
                                                      PortfolioViewData{Owned(Starting), [] {}});
  ASSERT_NE(view, nullptr);
  auto* manager = Manager();
  ASSERT_NE(manager, nullptr);
  auto* page = view->GetNode()->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(manager->playableDirector->Asset(), nullptr);
  EXPECT_EQ(manager->playableDirector->Asset()->Data().name, "PortfolioIntro");
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(page->alpha, 1.0f);
  EXPECT_FALSE(manager->firstSetup);
  EXPECT_TRUE(manager->charPortraitSpine->GetNode()->ActiveSelf());
  EXPECT_FALSE(manager->charPortraitImg->GetNode()->ActiveSelf());
  ASSERT_NE(manager->charPortraitSpine->Data(), nullptr);
  ASSERT_TRUE(manager->charPortraitSpine->Current());
  EXPECT_EQ(manager->charPortraitSpine->Current()->Name(), manager->sDefaultSpineAnim);
  EXPECT_FALSE(Greyed(manager->charPortraitImg->GetNode()));
  EXPECT_FALSE(Greyed(manager->charBg->GetNode()));
  const int index = manager->curCharData->staticData->backgroundIndex;
  EXPECT_EQ(manager->characterBgIndex, index == 0 ? 1 : index);
  view->ChangeNextCharacter();
  Step(2);
  EXPECT_FALSE(manager->playableDirector->IsPlaying());
  EXPECT_FLOAT_EQ(page->alpha, 1.0f);
}

// The profile, affinity and mythos buttons are bound in the layout to the manager's operations.
TEST_F(PortfolioTest, TheProfileAffinityAndMythosButtonsOpenTheirPages) {
  Portfolio(Owned("Char_4"));
  auto* manager = Manager();
  ASSERT_NE(manager, nullptr);
  engine::Node& root = *manager->GetNode();
  auto button = [&root](const char* path) { return root.Find(path)->GetComponent<engine::ui::Button>(); };
  Press(button("Pages/Physique/RightPanel/Profile"));
  StepSeconds(0.5);
  EXPECT_TRUE(manager->characterProfile->GetNode()->ActiveSelf());
  manager->characterProfile->GetNode()->SetActive(false);
  Press(button("Pages/Physique/RightPanel/Lower/Affinity/Open"));
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::AffinityDetailPopupView_V2));
  ViewController::ClosePopupView(ViewIdentifier::AffinityDetailPopupView_V2);
  StepSeconds(1);
  Press(button("BottomRight/Mythos/Open"));
  StepSeconds(1);
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::MythosDetail_View_V3));
}

TEST_F(PortfolioTest, NotOwnedShowsGreyStillPortraitUnlockAndNoBreakthrough) {
  Give("I900045", 75);
  Portfolio(NotOwned(Unlockable));
  auto* manager = Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->charPortraitImg->GetNode()->ActiveSelf());
  EXPECT_FALSE(manager->charPortraitSpine->GetNode()->ActiveSelf());
  EXPECT_TRUE(Greyed(manager->charPortraitImg->GetNode()));
  EXPECT_TRUE(Greyed(manager->charBg->GetNode()));
  auto* physique = dynamic_cast<CP_PhysiquePage*>(manager->Page(CharacterPortfolioPage::Physique));
  ASSERT_NE(physique, nullptr);
  EXPECT_FALSE(physique->breakThroughBtn->GetNode()->ActiveSelf());
  EXPECT_FALSE(physique->setLobbyBtn->interactable);
  // Its tenacity as the battle shows it: the break count on the emblem and a cell per colour.
  const auto& record = *manager->curCharData->staticData;
  EXPECT_EQ(physique->tenacityV2GroupController->txtTenacityCount->Text(), std::to_string(record.tenacityCount));
  EXPECT_EQ(physique->tenacityV2Control->ShownCells().size(), record.tenacityColors.size());
  auto* row = manager->bottomRightFunction.Get();
  EXPECT_TRUE(row->claimObj->ActiveSelf());
  EXPECT_FALSE(row->LockObj->ActiveSelf());
  EXPECT_EQ(row->i2LocOtherTitle->term, "CharacterPortfo/Other_Unlock_Text");
  EXPECT_EQ(row->claimController->state, BtnLvUpByPieceController::State::Able);
  EXPECT_EQ(row->claimController->txtFragmentOwn->Text(), "75");
  EXPECT_EQ(row->claimController->txtFragmentReq->Text(), "/60");
}

// The mythos slot of an owned character: the equipped mythos's name, and its landscape picture from the asset
// manager; an empty slot hides the picture with its name.
TEST_F(PortfolioTest, TheMythosSlotNamesTheEquippedMythosAndAnEmptySlotHidesPictureAndName) {
  Portfolio(Owned(Starting));
  auto* row = Manager()->bottomRightFunction.Get();
  ASSERT_NE(row, nullptr);
  const auto& mythoses = client->StaticDataPool().StaticMythoses();
  ASSERT_FALSE(mythoses.empty());
  const std::string mythosId = mythoses.begin()->first;
  auto model = std::make_shared<Data::CharacterData>(*Owned(Starting));
  model->charMythos = std::make_shared<CharacterMythos>();
  model->charMythos->mythosData = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mythos>();
  model->charMythos->mythosData->mythosId = mythosId;
  row->curMythosID.clear();
  (void)row->MythosUISetup(model);
  StepSeconds(0.2);
  EXPECT_EQ(row->mythosName->Text(), LocalizationUtils::GetMythosName(mythosId));
  EXPECT_TRUE(row->mythosImg->GetNode()->ActiveSelf());
  EXPECT_FALSE(row->goEmptyMythos->ActiveSelf());
  EXPECT_TRUE(row->mythosImg->GetSprite());
  EXPECT_EQ(row->mythosImg->sprite, "art/mythos/ImageLandscape/" + mythosId);

  model->charMythos->mythosData.reset();
  (void)row->MythosUISetup(model);
  EXPECT_TRUE(row->goEmptyMythos->ActiveSelf());
  EXPECT_FALSE(row->mythosImg->GetNode()->ActiveSelf());
  EXPECT_FALSE(row->mythosName->GetNode()->ActiveInHierarchy()) << "the name goes with the picture";

  // A mythos taken off elsewhere (no equipped id on the record): the next page change drops the model's mythos
  // holder and shows the empty slot.
  model->charMythos = std::make_shared<CharacterMythos>();
  model->charMythos->mythosData = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mythos>();
  model->charMythos->mythosData->mythosId = mythosId;
  ASSERT_TRUE(model->equipedMythosId().empty());
  row->OnPageChange(CharacterPortfolioPage::Physique, model);
  StepSeconds(0.2);
  EXPECT_EQ(model->charMythos, nullptr);
  EXPECT_EQ(model->GetMythos(), nullptr);
  EXPECT_TRUE(row->goEmptyMythos->ActiveSelf());
  EXPECT_FALSE(row->mythosImg->GetNode()->ActiveSelf());
}

TEST_F(PortfolioTest, UnlockSpendsSixtyPiecesRecordsTheCharacterAndRenewsTheRoster) {
  Give("I900045", 75);
  auto* panel = OpenStatic<CP_CharacterSelectPanel>(ViewIdentifier::CP_CharacterSelectPanel);
  ASSERT_NE(panel, nullptr);
  StepSeconds(1);
  panel->Cell(Unlockable)->OnPointerClick(*std::make_unique<engine::ui::PointerEvent>());
  StepSeconds(1.5);
  auto* manager = Manager();
  ASSERT_NE(manager, nullptr);
  auto model = manager->curCharData;
  ASSERT_FALSE(model->IsOwnChar);
  Press(manager->bottomRightFunction->claimController->btnLvUp.Get());
  ASSERT_TRUE(StepUntil([&] { return model->IsOwnChar; }));
  StepSeconds(1);
  EXPECT_EQ(ItemHeld("I900045"), 15);
  EXPECT_EQ(StoredItem("I900045"), 15);
  EXPECT_NE(StoredCharacter(Unlockable), nullptr);
  EXPECT_EQ(Owned(Unlockable), model);
  ASSERT_NE(manager->bottomRightFunction->RevealCard(), nullptr);
  // The draw scene's reveal card, showing the character as new.
  auto* card = manager->bottomRightFunction->RevealCard()->GetComponent<DrawMachineResult>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->rewardData.itemId, Unlockable);
  EXPECT_EQ(card->rewardData.itemType, Ulmar::Korvex::PlayfabConstants::ItemType::Character);
  EXPECT_TRUE(card->_imgNew->ActiveSelf());
  EXPECT_TRUE(manager->bottomRightFunction->drawMachineHolder->ActiveSelf());
  // The holder is shown once the card is set up, and the card's reveal, asked for under the hidden holder, runs.
  ASSERT_NE(card->playableDirector.Get(), nullptr);
  EXPECT_GT(card->playableDirector->Time(), 0);
  // The portfolio behind the card now shows the mythos slot, no lock; the roster's cell is coloured.
  EXPECT_TRUE(manager->bottomRightFunction->mythosUI->ActiveSelf());
  EXPECT_FALSE(manager->bottomRightFunction->LockObj->ActiveSelf());
  EXPECT_FALSE(Greyed(manager->charPortraitImg->GetNode()));
  EXPECT_TRUE(panel->InOwnedGrid(Unlockable));
  EXPECT_FALSE(Greyed(panel->Cell(Unlockable)));
  EXPECT_FALSE(panel->Cell(Unlockable)->newIcon->GetNode()->ActiveSelf());
  // A tap closes the card.
  manager->bottomRightFunction->RevealCard()->GetComponent<engine::ui::Button>()->Press();
  Step(2);
  EXPECT_EQ(manager->bottomRightFunction->RevealCard(), nullptr);
  // The next start-up builds the character from the services' record.
  SignIn();
  EXPECT_NE(Owned(Unlockable), nullptr);
}

// The unlock is recorded before the reveal card is made: a card that cannot be made loses nothing.
TEST_F(PortfolioTest, UnlockWhoseRevealCardFailsStillRecordsTheCharacter) {
  Give("I900045", 60);
  auto model = NotOwned(Unlockable);
  Portfolio(model);
  auto* manager = Manager();
  ASSERT_NE(manager, nullptr);
  manager->bottomRightFunction->drawMachineResultTemplate = "views/character/NoSuchRevealCard";
  Press(manager->bottomRightFunction->claimController->btnLvUp.Get());
  ASSERT_TRUE(StepUntil([&] { return ItemHeld("I900045") == 0; }));
  StepSeconds(1);
  EXPECT_EQ(manager->bottomRightFunction->RevealCard(), nullptr);
  EXPECT_TRUE(manager->curCharData->IsOwnChar);
  EXPECT_NE(Player().Characters().Find(Unlockable), nullptr);
  EXPECT_EQ(Owned(Unlockable), manager->curCharData);
  EXPECT_FALSE(manager->bottomRightFunction->LockObj->ActiveSelf());
}

// The page's affiliation strip is the team cells' one: a character target shows that character's card, a
// colour target its colour's plate, and a character without affiliations empties the strip instead of keeping
// the previous character's partners.
TEST_F(PortfolioTest, PhysiqueAffinityStripShowsCharactersAndColoursAndEmptiesForNone) {
  auto partnered = Owned("Char_4");
  ASSERT_NE(partnered, nullptr);
  ASSERT_EQ(partnered->affiliations().size(), 1u);
  ASSERT_EQ(partnered->affiliations().front().conditionTarget.rfind("Char_", 0), 0u);
  auto* portfolio = Portfolio(partnered);
  ASSERT_NE(portfolio, nullptr);
  auto* physique = dynamic_cast<CP_PhysiquePage*>(Manager()->pages[0].Get());
  ASSERT_NE(physique, nullptr);
  ASSERT_NE(physique->AffinityUI.Get(), nullptr);
  const auto& cells = physique->AffinityUI->affinityCell;
  ASSERT_GE(cells.size(), 2u);
  const auto card = [](const engine::Ref<AffinityUICell>& cell) { return cell->goChar->ActiveSelf(); };
  const auto plate = [](const engine::Ref<AffinityUICell>& cell) {
    return cell->imgColorName->GetNode()->ActiveSelf() ? cell->imgColorName->sprite : std::string("(hidden)");
  };
  const auto& shared = CharacterSharedAssets::Shared();
  EXPECT_TRUE(card(cells[0]));
  EXPECT_FALSE(card(cells[1]));
  EXPECT_EQ(plate(cells[1]), shared.affinityColorName_V4_R_NA);

  // A colour target, which the shipped characters do not have: the red plate, no card.
  auto record = std::make_shared<Ulmar::Korvex::StaticData::CharacterStaticData>(*partnered->staticData);
  record->affiliation = {{"Force", "Force_Red", "2"}};
  portfolio->RenewCharacterPortfolioData(std::make_shared<Data::CharacterData>(record, nullptr), false);
  StepSeconds(1);
  EXPECT_FALSE(card(cells[0]));
  EXPECT_EQ(plate(cells[0]), shared.affinityColorName_V4_R_R);

  auto alone = NotOwned("Char_1");
  ASSERT_TRUE(alone->affiliations().empty());
  portfolio->RenewCharacterPortfolioData(alone, false);
  StepSeconds(1);
  for (const auto& cell : cells) {
    EXPECT_FALSE(card(cell));
    EXPECT_EQ(plate(cell), shared.affinityColorName_V4_R_NA);
  }
}

TEST_F(PortfolioTest, BreakthroughPreviewsPaysAndClosesOntoTheNewStars) {
  auto model = Owned(Starting);
  ASSERT_NE(model, nullptr);
  const int level = model->breakThroughLevel();
  const auto& records = model->StaticBreakThroughData();
  const auto& paid = records[size_t(std::max(level - 1, 0))];
  for (const auto& line : paid.enchantment) Give(line.itemId, line.value + 3);
  Portfolio(model);
  auto* physique = dynamic_cast<CP_PhysiquePage*>(Manager()->Page(CharacterPortfolioPage::Physique));
  ASSERT_NE(physique, nullptr);
  EXPECT_TRUE(physique->_breakThroughBG->isEnabled());
  EXPECT_EQ(physique->_breakThroughBG->_image->sprite, physique->_breakThroughBG->_enableSprite);
  const int starsBefore = model->breakThoroughStar();
  engine::LogCapture log;
  Press(physique->breakThroughBtn.Get());
  StepSeconds(1);
  auto* panel = physique->breakThroughCtrl.Get();
  ASSERT_TRUE(panel->IsOpen());
  // The preview writes the rarities and the next stars to the log.
  const auto name = [](PC::Rarity rarity) {
    return std::string(DescribeEnum(static_cast<PC::Rarity*>(nullptr)).NameOf(static_cast<int64_t>(rarity)));
  };
  const std::string preview =
      name(CharacterUtils::GetBreakthroughRarity(model->originRarity(), level)) + " => " +
      name(CharacterUtils::GetBreakthroughRarity(model->originRarity(), level + 1)) +
      ", nextStars : " + std::to_string(CharacterUtils::GetBreakthroughStar(model->originRarity(), level + 1, ""));
  EXPECT_TRUE(std::any_of(log.Records().begin(), log.Records().end(), [&](const engine::LogRecord& record) {
    return record.level == engine::LogLevel::Info && record.text == preview;
  })) << preview;
  EXPECT_EQ(panel->btnBreakthroughPiece->state, BtnLvUpByPieceController::State::Able);
  auto* caption = panel->btnBreakthroughPiece->txtConfirm->GetNode()->GetComponent<engine::LocalizedText>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->secondaryTerm, "FontMaterial/OrbitronBold_W-OLO");
  EXPECT_TRUE(panel->bonusDescMul->GetNode()->ActiveSelf());
  // The HP and attack gains show on the stat block; the other four stats show none.
  for (CharStatesCellUI* row : Manager()->characterStateUI->Rows()) {
    const bool gains = row->statesType == CharacterStatesType::HP || row->statesType == CharacterStatesType::Attack;
    EXPECT_EQ(row->increaseValText->GetNode()->ActiveSelf(), gains);
  }
  std::vector<UiSound> sounds;
  ViewServices::Main().playSound = [&](UiSound sound) { sounds.push_back(sound); };
  Press(panel->btnBreakthroughPiece->btnLvUp.Get());
  StepSeconds(0.8);
  // The pay button presses with the breakthrough's own click.
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), UiSound::BreakThroughClick);
  auto* confirm = ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->Items().size(), paid.enchantment.size());
  Press(confirm->btnConfirm.Get());
  ASSERT_TRUE(StepUntil([&] { return model->breakThroughLevel() == level + 1; }));
  auto* achieve =
      ViewController::GetPopupView<BreakthroughAchieve_PopupView_V2>(ViewIdentifier::BreakthroughAchieve_PopupView_V2);
  ASSERT_TRUE(StepUntil([&] {
    achieve = ViewController::GetPopupView<BreakthroughAchieve_PopupView_V2>(
        ViewIdentifier::BreakthroughAchieve_PopupView_V2);
    return achieve && achieve->SequenceEnded();
  }));
  // Each star's flash plays once and is gone: a flash left lit covered every star with a blurred disc.
  StepSeconds(1);
  auto flashNodes = achieve->goNormalStarVfxs;
  flashNodes.push_back(achieve->goNewStarVfx);
  int flashes = 0;
  for (const auto& flash : flashNodes) {
    if (!flash || !flash->ActiveInHierarchy()) continue;
    ++flashes;
    auto* emitter = flash->GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(emitter, nullptr) << "a star's flash that stays lit";
    EXPECT_FALSE(emitter->IsAlive()) << "a star's flash still shows a second after the sequence";
  }
  EXPECT_GT(flashes, 0);
  // Spent once, on both sides.
  for (const auto& line : paid.enchantment) {
    EXPECT_EQ(ItemHeld(line.itemId), 3) << line.itemId;
    EXPECT_EQ(StoredItem(line.itemId), 3) << line.itemId;
  }
  EXPECT_EQ(achieve->data.toStar, model->breakThoroughStar());
  // One star sound for each star held before and one for the new star; the success sound only for a new rarity.
  const auto count = [&](UiSound sound) { return std::count(sounds.begin(), sounds.end(), sound); };
  const int newStar = achieve->data.fromStar < achieve->data.toStar ? 1 : 0;
  EXPECT_EQ(count(UiSound::Star), std::max(achieve->data.fromStar, 0) + newStar);
  EXPECT_EQ(count(UiSound::BreakThroughSuccessful), achieve->data.fromRarity != achieve->data.toRarity ? 1 : 0);
  achieve->BackButtonClick();
  StepSeconds(1);
  EXPECT_FALSE(panel->GetNode()->ActiveSelf());
  EXPECT_EQ(physique->LimitBreakUI->ShownStars(), model->breakThoroughStar());
  EXPECT_GE(model->breakThoroughStar(), starsBefore);
  EXPECT_EQ(StoredCharacter(Starting)->breakThroughLevel, level + 1);
}

// The achievement of two stars to three: the two stars held flash in turn, then the new one; the glow and
// sparkle only when the rarity rose; the back button takes a touch only once the sequence has played, and
// closing runs the given close.
TEST_F(PortfolioTest, TheAchievementFlashesTheHeldStarsThenTheNewOneAndGlowsOnlyForANewRarity) {
  for (const bool rises : {false, true}) {
    SCOPED_TRACE(rises);
    int closed = 0;
    BreakthroughAchieve_PopupView_V2_Data data;
    data.fromStar = 2;
    data.toStar = 3;
    data.fromRarity = rises ? PC::Rarity::SR : PC::Rarity::SSR;
    data.toRarity = PC::Rarity::SSR;
    data.onClose = [&] { ++closed; };
    std::vector<UiSound> sounds;
    ViewServices::Main().playSound = [&](UiSound sound) { sounds.push_back(sound); };
    (void)ViewController::ShowPopupView(ViewIdentifier::BreakthroughAchieve_PopupView_V2, data);
    BreakthroughAchieve_PopupView_V2* popup = nullptr;
    ASSERT_TRUE(StepUntil([&] {
      popup = ViewController::GetPopupView<BreakthroughAchieve_PopupView_V2>(
          ViewIdentifier::BreakthroughAchieve_PopupView_V2);
      return popup != nullptr;
    }));
    ASSERT_EQ(popup->goNormalStars.size(), 5u);
    EXPECT_FALSE(popup->backBtn->interactable);
    int shown = 0;
    for (const auto& star : popup->goNormalStars) shown += star->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(popup->goNewStar->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return popup->backBtn->interactable; }));
    EXPECT_TRUE(popup->goNormalStarVfxs[0]->ActiveSelf());
    EXPECT_TRUE(popup->goNormalStarVfxs[1]->ActiveSelf());
    EXPECT_FALSE(popup->goNormalStarVfxs[2]->ActiveSelf());
    EXPECT_TRUE(popup->goNewStarVfx->ActiveSelf());
    EXPECT_EQ(popup->goCoverGlow->ActiveSelf(), rises);
    EXPECT_EQ(popup->goCenterSparkle->ActiveSelf(), rises);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), UiSound::Star), 3);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), UiSound::BreakThroughSuccessful), rises ? 1 : 0);
    Press(popup->backBtn.Get());
    StepSeconds(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::BreakthroughAchieve_PopupView_V2));
  }
}

// Once the preview has faded in, the panel's edge shines every three seconds, first after three.
TEST_F(PortfolioTest, TheOpenBreakthroughPanelShinesEveryThreeSeconds) {
  Portfolio(Owned(Starting));
  auto* physique = dynamic_cast<CP_PhysiquePage*>(Manager()->Page(CharacterPortfolioPage::Physique));
  ASSERT_NE(physique, nullptr);
  Press(physique->breakThroughBtn.Get());
  auto* panel = physique->breakThroughCtrl.Get();
  ASSERT_NE(panel->breakthroughAnimator, nullptr);
  ASSERT_TRUE(StepUntil([&] { return !physique->RightPanel->Find("Lower")->ActiveSelf(); }));
  const auto shining = [&] { return panel->breakthroughAnimator->CurrentState().IsName(panel->aShine); };
  StepSeconds(2.5);
  EXPECT_FALSE(shining());
  EXPECT_TRUE(StepUntil([&] { return shining(); }, 1));
  EXPECT_TRUE(StepUntil([&] { return !shining(); }, 2));
  EXPECT_TRUE(StepUntil([&] { return shining(); }, 3));
}

// A breakthrough step that also asks coins: once paid, the coins leave the purse, not the inventory.
TEST_F(PortfolioTest, ABreakthroughsCurrencyLineIsChargedToTheCurrencies) {
  auto model = Owned(Starting);
  ASSERT_NE(model, nullptr);
  const int level = model->breakThroughLevel();
  auto& records = model->staticData->breakThrough;
  auto& step = records[size_t(std::max(level - 1, 0))];
  const auto original = step.enchantment;
  struct Restore {
    std::vector<Ulmar::Korvex::StaticData::CharacterStaticData::RequiredEnchantment>& lines;
    std::vector<Ulmar::Korvex::StaticData::CharacterStaticData::RequiredEnchantment> kept;
    ~Restore() { lines = kept; }
  } restore{step.enchantment, original};
  for (const auto& line : original) Give(line.itemId, line.value);
  step.enchantment.push_back({"CUR00001", PC::ItemType::Currency, 100, {}});
  Give("CUR00001", 1000);
  Portfolio(model);
  auto* physique = dynamic_cast<CP_PhysiquePage*>(Manager()->Page(CharacterPortfolioPage::Physique));
  ASSERT_NE(physique, nullptr);
  Press(physique->breakThroughBtn.Get());
  StepSeconds(1);
  auto* panel = physique->breakThroughCtrl.Get();
  Press(panel->btnBreakthroughPiece->btnLvUp.Get());
  StepSeconds(0.8);
  auto* confirm = ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View);
  ASSERT_NE(confirm, nullptr);
  Press(confirm->btnConfirm.Get());
  ASSERT_TRUE(StepUntil([&] { return model->breakThroughLevel() == level + 1; }));
  StepSeconds(0.5);
  EXPECT_EQ(CurrencyHeld("CUR00001"), 900);
  EXPECT_EQ(Player().Inventories().Find("CUR00001"), nullptr);
}

TEST_F(PortfolioTest, ShortOfMaterialsTheConfirmRefusesWithoutARequest) {
  auto model = Owned(Starting);
  Portfolio(model);
  auto* physique = dynamic_cast<CP_PhysiquePage*>(Manager()->Page(CharacterPortfolioPage::Physique));
  EXPECT_FALSE(physique->_breakThroughBG->isEnabled());
  EXPECT_EQ(physique->_breakThroughBG->_image->sprite, physique->_breakThroughBG->_disableSprite);
  Press(physique->breakThroughBtn.Get());
  StepSeconds(1);
  auto* panel = physique->breakThroughCtrl.Get();
  EXPECT_EQ(panel->btnBreakthroughPiece->state, BtnLvUpByPieceController::State::Unable);
  ASSERT_FALSE(panel->requirementLines.empty());
  EXPECT_NE(panel->requirementLines.front().amountString.find("<color=red>"), std::string::npos);
  const int level = model->breakThroughLevel();
  Press(panel->btnBreakthroughPiece->btnLvUp.Get());
  StepSeconds(0.8);
  auto* confirm = ViewController::GetPopupView<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View);
  ASSERT_NE(confirm, nullptr);
  Press(confirm->btnConfirm.Get());
  StepSeconds(1);
  EXPECT_EQ(model->breakThroughLevel(), level);
  EXPECT_EQ(StoredCharacter(Starting)->breakThroughLevel, level);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::ConfirmConsume_Popup_View));
}

// The pay button's states in both styles: its ground, whether it takes a press, its caption colour and its
// message; a press plays the breakthrough click before the caller's action.
TEST_F(PortfolioTest, ThePayButtonDrawsItsStateInEitherStyle) {
  Portfolio(Owned(Starting));
  auto* button = Manager()->bottomRightFunction->claimController.Get();
  ASSERT_NE(button, nullptr);
  // An owned character's row keeps the unlock hidden: shown here, so that it takes a press.
  Manager()->bottomRightFunction->claimObj->SetActive(true);
  ASSERT_FALSE(button->sAble.empty());
  ASSERT_NE(button->sAble, button->sUnable);
  Give("I600001", 5);
  Give("I900045", 59);
  using State = BtnLvUpByPieceController::State;
  const auto line = [](const char* id, PC::ItemType type, int amount) {
    ConfirmConsumePopupItemsConfig config;
    config.itemId = id;
    config.itemType = type;
    config.amount = amount;
    return config;
  };
  const auto shows = [&](State state, bool pressable, bool general) {
    EXPECT_EQ(button->state, state);
    EXPECT_EQ(button->btnLvUp->interactable, pressable);
    EXPECT_EQ(button->imgInfo->sprite, state == State::Able ? button->sAble : button->sUnable);
    EXPECT_EQ(button->txtConfirm->color, state == State::Able ? button->cAble : button->cUnable);
    EXPECT_EQ(button->isGeneralStyle, general);
    for (const auto& node : button->generals) EXPECT_EQ(node->ActiveSelf(), general);
    for (const auto& node : button->fragments) EXPECT_EQ(node->ActiveSelf(), !general);
  };
  int pressed = 0;
  std::vector<UiSound> sounds;
  ViewServices::Main().playSound = [&](UiSound sound) { sounds.push_back(sound); };
  const auto action = [&] {
    ++pressed;
    EXPECT_EQ(sounds, std::vector<UiSound>{UiSound::BreakThroughClick}) << "the click before the action";
  };
  struct General {
    const char* what;
    std::vector<ConfirmConsumePopupItemsConfig> lines;
    bool isMax;
    State state;
    const char* term;
  };
  const std::vector<General> generals{
      {"held",
       {line("I600001", PC::ItemType::Item, 5)},
       false,
       State::Able,
       "CharacterPortfo/SkillLVUp_NeededItemEnough"},
      {"one short",
       {line("I600001", PC::ItemType::Item, 5), line("I600001", PC::ItemType::Item, 6)},
       false,
       State::Unable,
       "CharacterPortfo/SkillLVUp_NeededItemNotEnough"},
      {"another kind",
       {line("G0001", PC::ItemType::Gear, 99)},
       false,
       State::Able,
       "CharacterPortfo/SkillLVUp_NeededItemEnough"},
      {"last level", {}, true, State::Max, "CharacterPortfo/BreakthroughMax_Text"},
  };
  for (const auto& row : generals) {
    SCOPED_TRACE(row.what);
    button->InitButton(row.lines, row.isMax, action);
    shows(row.state, row.state != State::Max, true);
    EXPECT_EQ(button->txtRequiredText->Text(), LocalizationUtils::GetLocaleByTerm(row.term));
  }
  button->InitButton(generals[1].lines, false, action);
  Press(button->btnLvUp.Get());
  EXPECT_EQ(pressed, 1);
  // Pieces: one short cannot be pressed; exactly enough can; the last level cannot.
  for (const auto& [required, isMax, state] :
       {std::tuple{60, false, State::Unable}, std::tuple{59, false, State::Able}, std::tuple{59, true, State::Max}}) {
    SCOPED_TRACE(required);
    button->InitButton("Char_45", required, isMax, action);
    StepSeconds(0.3);
    shows(state, state == State::Able, false);
    EXPECT_EQ(button->txtFragmentOwn->Text(), "59");
    EXPECT_EQ(button->txtFragmentReq->Text(), "/" + std::to_string(required));
  }
  sounds.clear();
  button->InitButton("Char_45", 59, false, action);
  StepSeconds(0.3);
  Press(button->btnLvUp.Get());
  EXPECT_EQ(pressed, 2);
}

// The lobby character is stored as its number in at least three digits; an open lobby shows it at once.
TEST_F(PortfolioTest, SetLobbyCharacterWritesTheNumberInThreeDigitsAndTheOpenLobbyFollows) {
  auto* lobby = OpenStatic<Lobby_View_V3>(ViewIdentifier::Lobby_View_V3);
  ASSERT_NE(lobby, nullptr);
  StepSeconds(1);
  const auto setLobby = [&] {
    auto* physique = dynamic_cast<CP_PhysiquePage*>(Manager()->Page(CharacterPortfolioPage::Physique));
    ASSERT_NE(physique, nullptr);
    Press(physique->setLobbyBtn.Get());
    StepSeconds(0.8);
    auto* confirm = ViewController::GetPopupView<GeneralConfirmButton_Popup_View_V2>(
        ViewIdentifier::GeneralConfirmButton_Popup_View_V2);
    ASSERT_NE(confirm, nullptr);
    Press(confirm->_btnConfirm.Get());
    StepSeconds(1);
  };
  auto* view = Portfolio(Owned(Starting));
  ASSERT_NE(view, nullptr);
  setLobby();
  EXPECT_EQ(engine::SettingsStore::Shared().GetText("LobbyCharacter"), "047");
  ASSERT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::Lobby_View_V3));
  EXPECT_EQ(lobby->_displayCharacterId, "047");
  auto seven = std::make_shared<Data::CharacterData>(*Owned(Starting));
  seven->characterNumID = 7;
  view->RenewCharacterPortfolioData(seven, false);
  StepSeconds(1);
  setLobby();
  EXPECT_EQ(engine::SettingsStore::Shared().GetText("LobbyCharacter"), "007");
}

// Every load gives the breakthrough button its one handler: after browsing away and back a press opens the panel
// with one click sound.
TEST_F(PortfolioTest, AfterBrowsingAwayAndBackTheBreakthroughButtonClicksOnce) {
  auto* view = Portfolio(Owned(Starting));
  ASSERT_NE(view, nullptr);
  view->RenewCharacterPortfolioData(Owned("Char_4"), false);
  StepSeconds(1);
  view->RenewCharacterPortfolioData(Owned(Starting), false);
  StepSeconds(1);
  auto* physique = dynamic_cast<CP_PhysiquePage*>(Manager()->Page(CharacterPortfolioPage::Physique));
  ASSERT_NE(physique, nullptr);
  std::vector<UiSound> sounds;
  ViewServices::Main().playSound = [&](UiSound sound) { sounds.push_back(sound); };
  Press(physique->breakThroughBtn.Get());
  StepSeconds(1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), UiSound::Click), 1);
  EXPECT_TRUE(physique->breakThroughCtrl->IsOpen());
}

TEST_F(PortfolioTest, ConfirmConsumeWidensForManyLinesAndClosesOnce) {
  ConfirmConsume_Popup_View::PopupData data;
  int confirmed = 0;
  data.onConfirm = [&] { ++confirmed; };
  for (int i = 0; i < 9; ++i) data.itemsData.push_back({"I600001", PC::ItemType::Item, PC::Rarity::SR, 5, "", ""});
  data.itemsData[0].amountString = "<color=red>1/5</color>";
  auto* popup = OpenPopup<ConfirmConsume_Popup_View>(ViewIdentifier::ConfirmConsume_Popup_View, data);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(engine::ui::RectOf(popup->bgImage.Get())->SizeDelta().x, 1600);
  EXPECT_EQ(popup->allItemBlocks.size(), 9u);
  Press(popup->btnConfirm.Get());
  Press(popup->btnConfirm.Get());
  StepSeconds(1);
  EXPECT_EQ(confirmed, 2);  // each press runs the action; the popup closes once
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::ConfirmConsume_Popup_View));
}

// ---- Pictures ----------------------------------------------------------------------------------------------

class PortfolioPicture : public CharacterPicture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    windowSize = GetParam();
    CharacterPicture::SetUp();
  }
};

TEST_P(PortfolioPicture, RosterPortfolioUnlockAndBreakthrough) {
  Give("I900045", 75);
  auto* panel = OpenStatic<CP_CharacterSelectPanel>(ViewIdentifier::CP_CharacterSelectPanel);
  ASSERT_NE(panel, nullptr);
  StepSeconds(1.5);
  Shot("roster");
  panel->Cell(Starting)->OnPointerClick(*std::make_unique<engine::ui::PointerEvent>());
  StepSeconds(2);
  Shot("physique");
  auto* physique = dynamic_cast<CP_PhysiquePage*>(Manager()->Page(CharacterPortfolioPage::Physique));
  Press(physique->breakThroughBtn.Get());
  StepSeconds(1);
  Shot("breakthrough");
  physique->breakThroughCtrl->Close();
  StepSeconds(1);
  auto* view = ViewController::GetStaticView<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2);
  view->RenewCharacterPortfolioData(NotOwned(Unlockable), false);
  StepSeconds(1);
  Shot("not-owned");
  auto model = Manager()->curCharData;
  Press(Manager()->bottomRightFunction->claimController->btnLvUp.Get());
  ASSERT_TRUE(StepUntil([&] { return model->IsOwnChar; }));
  StepSeconds(1);
  Shot("unlocked");
}

// Garrick's breakthrough gains are the widest the roster previews: each sits beside its own value, short of
// the next column's name, at every window shape.
class BreakthroughStatsPicture : public PortfolioPicture {
 protected:
  // Where a left-aligned label's text starts and ends, in the canvas's units.
  struct TextSpan {
    float left, right;
  };
  static TextSpan SpanOf(engine::ui::Label* label) {
    auto* rect = engine::ui::RectOf(label->GetNode());
    const auto corners = rect->WorldCorners();
    const float scale = (corners[2].x - corners[0].x) / rect->Size().x;
    return {corners[0].x, corners[0].x + label->PreferredWidth() * scale};
  }
};

TEST_P(BreakthroughStatsPicture, GainsStayBesideTheirValues) {
  auto* physique =
      dynamic_cast<CP_PhysiquePage*>((Portfolio(Owned("Char_4")), Manager()->Page(CharacterPortfolioPage::Physique)));
  ASSERT_NE(physique, nullptr);
  Press(physique->breakThroughBtn.Get());
  StepSeconds(1);
  Shot("breakthrough-garrick");
  auto* stats = Manager()->characterStateUI.Get();
  ASSERT_NE(stats, nullptr);
  const auto expectBeside = [&](size_t expected) {
    size_t shown = 0;
    for (CharStatesCellUI* row : stats->Rows()) {
      if (!row->increaseValText->GetNode()->ActiveSelf()) continue;
      ++shown;
      const TextSpan value = SpanOf(row->statesValText.Get());
      const TextSpan change = SpanOf(row->increaseValText.Get());
      const auto own = engine::ui::RectOf(row->GetNode())->WorldCorners();
      EXPECT_GE(change.left, value.right) << row->increaseValText->Text();
      EXPECT_LE(change.right, own[2].x) << row->increaseValText->Text();
    }
    EXPECT_EQ(shown, expected);
  };
  expectBeside(2);  // hit points and attack
  // A late breakthrough's widest numbers: five-digit values and gains, in both columns' cells.
  for (CharStatesCellUI* row : stats->Rows()) {
    const bool share =
        row->statesType == CharacterStatesType::CritDmg || row->statesType == CharacterStatesType::CritChance;
    row->statesValText->SetText(share ? "250.0%" : "28410");
  }
  stats->ShowStatsChange({{CharacterStatesType::HP, 5663.0f},
                          {CharacterStatesType::Attack, 1207.0f},
                          {CharacterStatesType::Speed, 12.0f},
                          {CharacterStatesType::CritDmg, 0.15f},
                          {CharacterStatesType::CritChance, 0.125f}});
  Shot("breakthrough-widest");
  expectBeside(5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BreakthroughStatsPicture,
                         ::testing::Values(engine::Vector2{1920, 1080}, engine::Vector2{1280, 720},
                                           engine::Vector2{1024, 768}),
                         [](const auto& info) { return std::to_string(int(info.param.x)); });

TEST_P(PortfolioPicture, SkillPage) {
  Portfolio(Owned(Starting));
  Manager()->pageToggle[1]->SetIsOn(true);
  StepSeconds(1);
  Shot("skills");
  auto* page = Manager()->Page(CharacterPortfolioPage::Skill);
  ASSERT_NE(page, nullptr);
  // The in-page level-up panel over the page, with the selected skill's next-level items.
  auto* skills = dynamic_cast<CP_SkillPage*>(page);
  ASSERT_NE(skills, nullptr);
  ASSERT_NE(Manager()->upgradePopup, nullptr);
  std::vector<QvRequirementItemData> requirements;
  if (const auto* costs = skills->CostList()) {
    for (const auto& line : *costs) requirements.emplace_back(line.itemId, line.value, line.itemType);
  }
  Manager()->upgradePopup->EnablePopUp(requirements, {});
  StepSeconds(0.5);
  Shot("level-up-panel");
  Manager()->upgradePopup->OnCancelBtnClick();
  Manager()->pageToggle[0]->SetIsOn(true);
  StepSeconds(1);
  Shot("back-to-physique");
}

// The right column ends where the stats end at every window shape: its function row stands beside the stats,
// each page's panel on the tabs' foot over that row, and the skill level-up panel over the row it opens from.
TEST_P(PortfolioPicture, TheRightColumnStandsBesideTheStats) {
  auto* view = Portfolio(Owned(Starting));
  ASSERT_NE(view, nullptr);
  auto* manager = Manager();
  const engine::ui::UiRect stats = OnScreen(manager->characterStateUI->GetNode());
  const engine::ui::UiRect row = OnScreen(manager->bottomRightFunction->GetNode());
  const float unit = row.size.x / 780;  // pixels per canvas unit: the row is 780 units wide
  EXPECT_NEAR(row.Max().y, stats.Max().y, 1) << "the function row stands off the stats' foot";
  const float tabsFoot = OnScreen(view->node().Find("Tabs")).Max().y;
  const auto expectOnTheColumn = [&](const char* panelPath, const char* rowPath) {
    SCOPED_TRACE(panelPath);
    const engine::ui::UiRect panel = OnScreen(view->node().Find(panelPath));
    EXPECT_GE(panel.min.y, tabsFoot - 1) << "the page's panel runs into its tabs";
    EXPECT_LE(panel.min.y - tabsFoot, 24 * unit) << "a band between the tabs and the page's panel";
    EXPECT_LE(panel.Max().y, row.min.y + 1) << "the page's panel runs into the function row";
    const engine::ui::UiRect own = OnScreen(view->node().Find(rowPath));
    EXPECT_GE(own.min.y, row.min.y - 1) << "the page's part of the row stands off the row";
    EXPECT_LE(own.Max().y, row.Max().y + 1) << "the page's part of the row stands off the row";
  };
  expectOnTheColumn("Pages/Physique/RightPanel", "BottomRight/Title");
  manager->pageToggle[1]->SetIsOn(true);
  StepSeconds(1);
  expectOnTheColumn("Pages/Skill/Panel", "Pages/Skill/Row");
  std::vector<QvRequirementItemData> requirements;
  if (const auto* costs = dynamic_cast<CP_SkillPage*>(manager->Page(CharacterPortfolioPage::Skill))->CostList()) {
    for (const auto& line : *costs) requirements.emplace_back(line.itemId, line.value, line.itemType);
  }
  manager->upgradePopup->EnablePopUp(requirements, {});
  StepSeconds(0.5);
  const engine::ui::UiRect levelUp = OnScreen(manager->upgradePopup->GetNode());
  EXPECT_LE(levelUp.min.y, row.min.y + 1) << "the level-up panel leaves the row it covers showing";
  EXPECT_GE(levelUp.Max().y, row.Max().y - 1) << "the level-up panel leaves the row it covers showing";
  manager->upgradePopup->OnCancelBtnClick();
  manager->pageToggle[2]->SetIsOn(true);
  StepSeconds(1);
  expectOnTheColumn("Pages/Mind/UI/Menu", "Pages/Mind/UI/Action");
}

INSTANTIATE_TEST_SUITE_P(Shapes, PortfolioPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}),
                         [](const auto& info) {
                           return info.param.x == 1280 ? std::string("Wide") : std::string("Square");
                         });

}  // namespace
}  // namespace charactertest

namespace charactertest {
namespace {

TEST(AffinityTargetTest, EntriesNameCharactersOrColours) {
  const auto two = AffinityDetailPopupView_V2::ParseTarget("Char_12,Char_5");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].charId.value_or(""), "Char_12");
  EXPECT_EQ(two[1].charId.value_or(""), "Char_5");
  const auto mixed = AffinityDetailPopupView_V2::ParseTarget("char_012, Char_012,Force_Red,Blue,Teal");
  ASSERT_EQ(mixed.size(), 5u);
  EXPECT_EQ(mixed[0].charId.value_or(""), "char_012");
  EXPECT_FALSE(mixed[1].charId);  // a leading space is no character
  EXPECT_EQ(mixed[1].forceColor, PC::ForceColor::None);
  EXPECT_EQ(mixed[2].forceColor, PC::ForceColor::Red);
  EXPECT_EQ(mixed[3].forceColor, PC::ForceColor::Blue);
  EXPECT_EQ(mixed[4].forceColor, PC::ForceColor::None);
}

// The older in-page panel, which nothing in the game runs: one row per affiliation with a target, keyed by the
// owner's number, the rows reused on a second set-up, and its close button hides it.
TEST_F(PortfolioTest, TheOlderAffinityPanelListsOneRowPerAffiliationKeyedByItsOwner) {
  auto model = Owned("Char_4");
  ASSERT_NE(model, nullptr);
  Portfolio(model);
  engine::Node* panelNode = Manager()->GetNode()->AddChild("OldAffinity");
  auto* panel = panelNode->AddComponent<CP_AffinityDetailPopup>();
  engine::Node* row = panelNode->AddChild("Row");
  auto* slot = row->AddComponent<CP_AffinitySlot>();
  slot->charImg = row->AddChild("Head")->AddComponent<engine::ui::Image>();
  slot->skillNameText = row->AddChild("Name")->AddComponent<engine::ui::Label>();
  slot->descText = row->AddChild("Desc")->AddComponent<engine::ui::Label>();
  row->SetActive(false);
  panel->slotTemple = row;
  panel->slotParent = panelNode->AddChild("Rows");
  panel->closeBtn = panelNode->AddChild("Close")->AddComponent<engine::ui::Button>();
  size_t targets = 0;
  for (const auto& affiliation : model->affiliations()) targets += affiliation.conditionTarget.empty() ? 0 : 1;
  ASSERT_GT(targets, 0u);
  panel->AffinityDetailSetup(model);
  StepSeconds(0.2);
  ASSERT_EQ(panel->slotList.size(), targets);
  CP_AffinitySlot* first = panel->slotList.front().Get();
  EXPECT_TRUE(first->GetNode()->ActiveSelf());
  EXPECT_EQ(first->charID, model->affiliations().front().conditionTarget);
  EXPECT_EQ(first->skillNameText->Text(), LocalizationUtils::GetCharacterSkillDesc("char_004_Affiliation_Name"));
  EXPECT_EQ(first->descText->Text(), LocalizationUtils::GetCharacterSkillDesc("char_004_Affiliation_Desc"));
  panel->AffinityDetailSetup(model);
  StepSeconds(0.2);
  EXPECT_EQ(panel->slotList.size(), targets) << "hidden rows are reused";
  panel->closeBtn->Press();
  EXPECT_FALSE(panelNode->ActiveSelf());
}

// A block from the game's template: its three listed icons take the first three partners, and the texts are keyed
// by the last of them.
TEST_F(PortfolioTest, AnAffinityBlockShowsThreePartnersAndTheTextsOfTheLastShown) {
  Portfolio(Owned(Starting));
  const auto prototype = engine::Template::Find("views/character/AffinityBlock");
  ASSERT_NE(prototype, nullptr);
  auto* block = prototype->Instantiate(Manager()->GetNode())->GetComponent<AffinityDetailPopupItemController>();
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->controllers.size(), 3u);
  // The fourth partner (whose texts differ) is not shown and keys nothing.
  block->InitItem(AffinityDetailPopupView_V2::ParseTarget("Char_12,Char_16,Char_45,Char_18"));
  StepSeconds(0.2);
  for (const auto& icon : block->controllers) EXPECT_TRUE(icon->GetNode()->ActiveSelf());
  EXPECT_EQ(block->txtSkillName->Text(), "Old Crows");
  EXPECT_EQ(block->txtSkillDesc->Text(), LocalizationUtils::GetCharacterSkillDesc("char_045_Affiliation_Desc"));
}

TEST_F(PortfolioTest, AffinityOpensOneBlockPerAffiliationWithThePartnersTexts) {
  auto model = Owned("Char_4");  // teamed with Char_45
  ASSERT_NE(model, nullptr);
  ASSERT_FALSE(model->affiliations().empty());
  Portfolio(model);
  Manager()->ShowAffinityDetail();
  StepSeconds(1);
  auto* popup = ViewController::GetPopupView<AffinityDetailPopupView_V2>(ViewIdentifier::AffinityDetailPopupView_V2);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Blocks().size(), model->affiliations().size());
  auto* block = popup->Blocks().front().Get();
  EXPECT_EQ(block->txtSkillName->Text(), LocalizationUtils::GetCharacterSkillDesc("char_045_Affiliation_Name"));
  EXPECT_FALSE(block->txtSkillName->Text().empty());
  ASSERT_EQ(block->controllers.size(), 3u);
  EXPECT_TRUE(block->controllers.front()->GetNode()->ActiveSelf());
  EXPECT_FALSE(block->controllers[1]->GetNode()->ActiveSelf());
  // The window is as tall as its blocks: the last ends a margin above the window's foot, with no band under it.
  const float windowFoot = engine::ui::RectOf(popup->node().Find("Window"))->WorldCorners()[0].y;
  const float lastFoot = engine::ui::RectOf(popup->Blocks().back()->GetNode())->WorldCorners()[0].y;
  EXPECT_GE(lastFoot - windowFoot, 40);
  EXPECT_LE(lastFoot - windowFoot, 72) << "a band under the last affiliation";
  popup->BackButtonClick();
  StepSeconds(0.8);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::AffinityDetailPopupView_V2));
}

}  // namespace
}  // namespace charactertest

namespace charactertest {
namespace {

TEST_F(PortfolioTest, ProfileBuildsItsCellsAndTakesTheBackButtonWhileShown) {
  Portfolio(Owned("Char_47"));
  auto* manager = Manager();
  manager->ShowProfile();
  StepSeconds(0.5);
  auto* profile = manager->characterProfile.Get();
  ASSERT_TRUE(profile->GetNode()->ActiveSelf());
  // Basic information (eight lines), the assessment, and the five files.
  ASSERT_EQ(profile->ProfileCells().size(), 7u);
  const std::string basic = profile->ProfileCells()[0]->ContentTmp->Text();
  EXPECT_EQ(std::count(basic.begin(), basic.end(), '\n'), 8);
  // The texts as written: the title after its mark, each line its key's name and the value in white.
  EXPECT_EQ(profile->ProfileCells()[0]->TitleTmp->Text(),
            "<color=#FF5608>|</color>" + LocalizationUtils::GetCharacterProfile("basicInfo"));
  EXPECT_EQ(basic.rfind(LocalizationUtils::GetCharacterProfile("Name") + " : <color=white>", 0), 0u) << basic;
  EXPECT_FALSE(manager->characterStateUI->GetNode()->ActiveSelf());
  auto* view = ViewController::GetStaticView<CharacterPortfolio_view_v2>(ViewIdentifier::CharacterPortfolioView_V2);
  view->backBtn->Press();
  StepSeconds(0.5);
  EXPECT_FALSE(profile->GetNode()->ActiveSelf());
  EXPECT_TRUE(manager->characterStateUI->GetNode()->ActiveSelf());
  EXPECT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::CharacterPortfolioView_V2));
}

// A profile term split into the wrong number of parts loses its own cell and keeps the others: read in a
// language of the test's own that has only the two profile terms (everything else falls back to English).
TEST_F(PortfolioTest, AProfileTermWithTheWrongNumberOfPartsLeavesOnlyItsOwnCellOut) {
  auto pack = std::make_shared<engine::LanguageSource>("profile-parts");
  pack->AddLanguage("xx", "Parts");
  pack->SetTranslation("CharacterProfile/char_47_CPExam", "xx", "A|B|C|D|E|S");
  auto& localization = engine::Localization::Main();
  localization.AddSource(pack);
  ASSERT_TRUE(localization.SetLanguage("xx"));
  Portfolio(Owned("Char_47"));
  auto* manager = Manager();
  auto* profile = manager->characterProfile.Get();
  const auto titleOf = [](const std::string& key) {
    return "<color=#FF5608>|</color>" + LocalizationUtils::GetCharacterProfile(key);
  };
  for (const char* wrong : {"one|two|three|four|five|six|seven", "1|2|3|4|5|6|7|8|9"}) {
    pack->SetTranslation("CharacterProfile/char_47_basicInfo", "xx", wrong);
    engine::LogCapture log;
    profile->CharacterProfileSetup(manager->curCharData);
    ASSERT_EQ(profile->ProfileCells().size(), 6u) << wrong;
    EXPECT_EQ(profile->ProfileCells()[0]->TitleTmp->Text(), titleOf("CPExam")) << wrong;
    // The left-out cell is written to the log with the term's text.
    EXPECT_TRUE(log.Contains("<color=red>Error</color> basicInfos " + std::string(wrong) + " length is not 8"))
        << wrong;
  }
  pack->SetTranslation("CharacterProfile/char_47_basicInfo", "xx",
                       "Rook|Vanguard|M|9 years|Seventh Street|Human|183|3 May");
  profile->CharacterProfileSetup(manager->curCharData);
  ASSERT_EQ(profile->ProfileCells().size(), 7u);
  EXPECT_EQ(profile->ProfileCells()[0]->TitleTmp->Text(), titleOf("basicInfo"));
  const std::string basic = profile->ProfileCells()[0]->ContentTmp->Text();
  EXPECT_EQ(basic.rfind(LocalizationUtils::GetCharacterProfile("Name") + " : <color=white>Rook</color>\n", 0), 0u)
      << basic;
  EXPECT_NE(basic.find(LocalizationUtils::GetCharacterProfile("Birthday") + " : <color=white>3 May</color>\n"),
            std::string::npos);
  const std::string exam = profile->ProfileCells()[1]->ContentTmp->Text();
  EXPECT_EQ(std::count(exam.begin(), exam.end(), '\n'), 6);
  EXPECT_NE(exam.find(LocalizationUtils::GetCharacterProfile("Overall") + " : <color=white>S</color>"),
            std::string::npos);
  localization.SetLanguage("en");
  localization.RemoveSource(pack.get());
}

// The starter squad's shipped voice lines: one cell per clip, singles first and then the chit-chat, each
// playing its own clip under its caption; a second line stops the first, the playing one stops itself.
TEST_F(PortfolioTest, TheShippedVoiceLinesPlayWithTheirCaptions) {
  Portfolio(Owned("Char_47"));
  auto* manager = Manager();
  manager->ShowProfile();
  auto* profile = manager->characterProfile.Get();
  ASSERT_TRUE(StepUntil([profile] { return profile->VoiceCells().size() == 8u; }));
  profile->characterVOTag->Press();
  StepSeconds(0.2);
  EXPECT_TRUE(profile->characterVOContent->ActiveSelf());
  EXPECT_FALSE(profile->characterProfileContent->ActiveSelf());
  const auto& cells = profile->VoiceCells();
  const char* ids[] = {"join0",    "lobbySecretary0", "joinTeam0", "victory0",
                       "retreat0", "soulSkill0",      "chitchat0", "chitchat1"};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(cells[i]->VOID(), ids[i]) << i;
  EXPECT_EQ(cells[6]->VOName->Text(), "Chat 0");
  EXPECT_EQ(profile->VoDict.size(), 8u);
  for (const auto& [key, clip] : profile->VoDict) {
    ASSERT_TRUE(clip) << key;
    EXPECT_GT(clip->Length(), 0.5f) << key;
  }
  cells[0]->PlayBtn->Press();
  StepSeconds(0.1);
  EXPECT_TRUE(profile->LinePlaying());
  EXPECT_TRUE(profile->VOLogObj->ActiveSelf());
  EXPECT_EQ(profile->voLogTmp->Text(),
            "Rook Ardent, Korvex Vanguard. Knock me down as often as you like. I'll be back up.");
  EXPECT_TRUE(cells[0]->Playing());
  cells[7]->PlayBtn->Press();
  StepSeconds(0.1);
  EXPECT_FALSE(cells[0]->Playing());
  EXPECT_TRUE(cells[7]->Playing());
  EXPECT_EQ(profile->voLogTmp->Text(), "The Old Wolf says I fall well. I'm choosing to take that as praise.");
  cells[7]->PlayBtn->Press();
  StepSeconds(0.1);
  EXPECT_FALSE(cells[7]->Playing());
  EXPECT_FALSE(profile->VOLogObj->ActiveSelf());
  // A line left alone ends by itself, even with the panel hidden meanwhile, and then resets its cell.
  cells[3]->PlayBtn->Press();
  StepSeconds(0.1);
  profile->GetNode()->SetActive(false);
  StepSeconds(0.1);
  EXPECT_TRUE(profile->LinePlaying());
  ASSERT_TRUE(StepUntil([profile] { return !profile->LinePlaying(); }, 6));
  EXPECT_FALSE(cells[3]->Playing());
  EXPECT_FALSE(profile->VOLogObj->ActiveSelf());
  // The clips came through the asset manager, which keeps them until the panel goes.
  ASSERT_NE(assets, nullptr);
  EXPECT_EQ(assets->characterAudioDict.size(), 1u);
  profile->GetNode()->Destroy();
  StepSeconds(0.1);
  EXPECT_TRUE(assets->characterAudioDict.empty());
}

TEST_P(PortfolioPicture, VoiceLines) {
  Portfolio(Owned("Char_4"));
  auto* profile = Manager()->characterProfile.Get();
  Manager()->ShowProfile();
  StepUntil([profile] { return profile->VoiceCells().size() == 8u; });
  profile->characterVOTag->Press();
  StepSeconds(0.3);
  profile->VoiceCells()[1]->PlayBtn->Press();
  StepSeconds(0.2);
  Shot("voice-lines");
}

TEST_P(PortfolioPicture, ProfileAndAffinity) {
  Portfolio(Owned("Char_4"));
  Manager()->ShowProfile();
  StepSeconds(1);
  Shot("profile");
  Manager()->characterProfile->GetNode()->SetActive(false);
  Manager()->ShowAffinityDetail();
  StepSeconds(1.5);
  Shot("affinity");
}

// Three affiliations, the most the popup is laid out for (the shipped characters have one each): every block
// stands whole inside the window, over its foot, and the window inside the screen.
TEST_P(PortfolioPicture, AffinityOfThreeAffiliations) {
  auto model = Owned("Char_4");
  ASSERT_NE(model, nullptr);
  auto record = std::make_shared<Ulmar::Korvex::StaticData::CharacterStaticData>(*model->staticData);
  const auto& pool = client->StaticDataPool().StaticCharacters();
  record->affiliation.push_back(pool.at("Char_3")->affiliation.front());
  record->affiliation.back().conditionTarget = "Char_16,Char_18,Char_6";
  record->affiliation.push_back(pool.at("Char_13")->affiliation.front());
  ASSERT_EQ(record->affiliation.size(), 3u);
  Portfolio(std::make_shared<Data::CharacterData>(record, model->playerCharData));
  Manager()->ShowAffinityDetail();
  StepSeconds(1.5);
  auto* popup = ViewController::GetPopupView<AffinityDetailPopupView_V2>(ViewIdentifier::AffinityDetailPopupView_V2);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Blocks().size(), 3u);
  Shot("affinity-three");
  const auto window = engine::ui::RectOf(popup->node().Find("Window"))->WorldCorners();
  const auto screen = engine::ui::RectOf(popup->GetNode())->WorldCorners();
  const float scale = (window[2].x - window[0].x) / 1100;
  EXPECT_GE(window[0].y, screen[0].y) << "the window runs off the screen's foot";
  EXPECT_LE(window[2].y, screen[2].y) << "the window runs off the screen's top";
  float above = window[2].y;
  for (const auto& block : popup->Blocks()) {
    const auto corners = engine::ui::RectOf(block->GetNode())->WorldCorners();
    EXPECT_LE(corners[2].y, above) << "a block over the one before it";
    EXPECT_GT(corners[0].y, window[0].y);
    above = corners[0].y;
  }
  EXPECT_LE(above - window[0].y, 72 * scale) << "a band under the last affiliation";
}

// The figure as drawn (the pixels it changes, not its holder's rectangle, which it overruns) stands under the
// page's title and over the stats, for every character the player has, through its idle, at every window shape.
TEST_P(PortfolioPicture, TheFigureStandsBetweenTheTitleAndTheStats) {
  auto* view = Portfolio(Owned("Char_4"));
  ASSERT_NE(view, nullptr);
  auto* manager = Manager();
  const float titleFoot = OnScreen(view->node().Find("Frame/TopBar/Title")).Max().y;
  const float statsTop = OnScreen(manager->characterStateUI->GetNode()).min.y;
  auto& ui = engine::ui::UiSystem::Main();
  int looked = 0;
  int tallestTop = -1, tallestFoot = -1;  // the tallest figure's rows, over all its samples
  for (const auto& [id, record] : client->StaticDataPool().StaticCharacters()) {
    auto model = Owned(id);
    if (!model) continue;
    view->RenewCharacterPortfolioData(model, false);
    StepSeconds(0.6);
    engine::SkeletonGraphic* figure = manager->charPortraitSpine.Get();
    if (!figure || !figure->GetNode()->ActiveInHierarchy() || !figure->Data()) continue;
    ++looked;
    SCOPED_TRACE(id);
    for (int sample = 0; sample < 3; ++sample) {
      const engine::Image shown = ui.CaptureScreen();
      figure->GetNode()->SetActive(false);
      const engine::Image hidden = ui.CaptureScreen();
      figure->GetNode()->SetActive(true);
      ASSERT_EQ(shown.width, hidden.width);
      int top = shown.height, foot = -1;
      for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
          const engine::Color8 a = shown.At(x, y), b = hidden.At(x, y);
          if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
          top = std::min(top, y);
          foot = std::max(foot, y);
          break;
        }
      }
      ASSERT_GE(foot, top) << "no figure drawn";
      EXPECT_GT(float(top), titleFoot) << "the figure reaches the title";
      EXPECT_LT(float(foot), statsTop) << "the figure reaches the stats";
      if (tallestTop < 0 || foot - top > tallestFoot - tallestTop) tallestTop = top, tallestFoot = foot;
      StepSeconds(0.35);
    }
  }
  EXPECT_GE(looked, 3);
  // The tallest stands in the middle of the band between the title and the stats, not at its foot.
  const float above = float(tallestTop) - titleFoot, below = statsTop - float(tallestFoot);
  EXPECT_LT(std::abs(above - below), 0.06f * windowSize.y) << above << " over the figure, " << below << " under it";
}

}  // namespace
}  // namespace charactertest
