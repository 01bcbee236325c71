// The draw scene over the shipped world: a real pull played from the launch to the bonus popup, the handle's
// threshold, the rarity tease, the reveal card's kinds and timelines, the summary's layout and NEW marks, the
// bonus popup's merging, and a banner's details with the odds of the pool's own table.
#include <gmock/gmock.h>

#include "../screens/ScreensHarness.h"
#include "app/assets/AssetManager.h"
#include "app/scenes/GameSceneManager.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "core/static_data/ShopStaticData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/base/Format.h"
#include "platform/base/Random.h"
#include "platform/localization/LocalizedText.h"
#include "platform/reflect/Json.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollArea.h"
#include "rules/equipment/GearUtils.h"
#include "rules/general/GameState.h"
#include "rules/general/RulesClient.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/gacha_shop/DrawMachine.h"
#include "screens/gacha_shop/DrawMachineResult.h"
#include "screens/gacha_shop/DrawResultSummary.h"
#include "screens/gacha_shop/GachaBonusReward.h"
#include "screens/gacha_shop/Gacha_View_V2.h"
#include "screens/items/RewardItemController.h"
#include "server/PlayerStore.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace screenstest {
namespace {

using PC = PlayfabConstants;
using Line = GachaResponse::Result;

Line Drawn(std::string id, PC::ItemType type, int amount = 1, PC::GachaRewardType kind = PC::GachaRewardType::main) {
  Line line;
  line.itemId = std::move(id);
  line.itemType = type;
  line.amount = amount;
  line.rewardType = kind;
  return line;
}

// How many components of a kind the loaded scenes hold, inactive ones included.
template <class T>
size_t CountComponents() {
  size_t count = 0;
  for (const auto& scene : engine::World::Main().Scenes()) {
    if (scene->IsDestroyed()) continue;
    for (const auto& node : scene->Roots()) {
      if (!node->IsDestroyed()) count += node->GetComponentsInChildren<T>(true).size();
    }
  }
  return count;
}

// The rules read item names through the game's texts, as the running game installs them.
class TextsRulesClient : public RulesClient {
 public:
  std::string GetLocaleByTerm(std::string_view term) override { return LocalizationUtils::GetLocaleByTerm(term); }
  std::string GetNameByItemType(const std::string& itemId, ItemType itemType) override {
    return LocalizationUtils::GetNameByItemType(itemId, itemType);
  }
};

class DrawSceneTest : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    scenes = client->GetNode()->AddComponent<GameSceneManager>();
    client->GetNode()->AddComponent<AssetManager>();
    previousRules = RulesClient::Install(std::make_shared<TextsRulesClient>());
  }
  void TearDown() override {
    ScreensTest::TearDown();
    RulesClient::Install(previousRules);
    // The asset manager handed the view framework its views; the next test reads them from the content.
    ViewController::SetViewSource([](const std::string& name) { return engine::Template::Find("views/" + name); });
  }

  // Loads the draw scene over a reply made here.
  DrawMachine* Load(std::vector<Line> lines) {
    auto reply = std::make_shared<GachaResponse>();
    reply->poolId = "Gacha00001";
    reply->result = std::move(lines);
    scenes->tempObjDict.insert_or_assign(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult, reply);
    Await(scenes->LoadSceneFromAssetBundleAsync(GameSceneManager::SCENE_Gacha, LoadSceneMode::Additive, true, 100));
    Step(2);
    return engine::FindFirstComponent<DrawMachine>();
  }
  bool Loaded() const { return scenes->abSceneDict.contains(GameSceneManager::SCENE_Gacha); }

  // Drags the handle from the top of its track to a height above the bottom, and lets go when asked.
  void Drag(DrawMachine* machine, float heightAboveBottom, bool release = true) {
    auto* track = machine->_confirmDragObjParentRectTF.Get();
    auto screen = [&](float y) {
      const auto point = track->ToScreen().Apply({0, y});
      return engine::Vector2{point.x, point.y};
    };
    engine::ui::PointerEvent event;
    event.position = screen(machine->_draggableAreaHighestY);
    machine->OnConfirmObjectBeginDrag(event);
    event.position = screen(machine->_draggableAreaLowestY + heightAboveBottom);
    machine->OnConfirmObjectDrag(event);
    if (release) machine->OnConfirmObjectEndDrag(event);
  }

  // Waits for the satellite's drag-ready moment, launches, and waits for the first card.
  DrawMachineResult* Launch(DrawMachine* machine) {
    StepSeconds(1.6);
    Drag(machine, 0);
    EXPECT_TRUE(StepUntil(
        [&] { return machine->_drawMachineResult && !machine->_drawMachineResult->imgTopBlackBlocker->ActiveSelf(); }));
    return machine->_drawMachineResult.Get();
  }
  void Tap(DrawMachineResult* card) {
    card->_button->Press();
    StepSeconds(0.4);
  }
  DrawResultSummaryController* Summary(DrawMachine* machine) {
    StepUntil([&] { return machine->summary && !machine->_drawMachineResult->GetNode()->ActiveSelf(); });
    return machine->summary ? machine->summary->GetComponent<DrawResultSummaryController>() : nullptr;
  }

  GameSceneManager* scenes = nullptr;
  std::shared_ptr<RulesClient> previousRules;
};

TEST_F(DrawSceneTest, ATenPullIsLaunchedRevealedSummedUpAndLeft) {
  auto* view = OpenStatic<Gacha_View_V2>(ViewIdentifier::Gacha_View_V2);
  ASSERT_NE(view, nullptr);
  StepUntil([view] { return !view->currentGachaPoolId.empty(); });
  Grant("CUR00005", 1600);
  const size_t before = Player().Characters().size();
  Await(view->HandleGacha("Gacha00001", 10));
  ASSERT_TRUE(Loaded());
  Step(2);
  auto* machine = engine::FindFirstComponent<DrawMachine>();
  ASSERT_NE(machine, nullptr);
  ASSERT_NE(machine->gachaResponse, nullptr);
  const auto& lines = machine->gachaResponse->result;
  // A stage tab for every line of the reply, bonus lines too; a cargo slot per drawn line.
  int tabs = 0, slots = 0;
  for (auto& tab : machine->_stageTabAnimators) tabs += tab->GetNode()->ActiveSelf();
  for (auto& slot : machine->_cargoList) slots += slot->GetNode()->ActiveSelf();
  EXPECT_EQ(tabs, static_cast<int>(std::min<size_t>(lines.size(), machine->_stageTabAnimators.size())));
  EXPECT_EQ(slots, 10);
  EXPECT_EQ(machine->actualRarityList.size(), 10u);
  // Each slot lights its one effect of the rarity shown (R, SR, SSR or UR), listed on the slot.
  for (size_t i = 0; i < 10; ++i) {
    const auto& effects = machine->_cargoList[i]->lvVfxObjList;
    ASSERT_EQ(effects.size(), 4u) << i;
    const int shown = static_cast<int>(machine->displayRarityList[i]);
    const int lit = shown == 3 ? 0 : shown == 4 ? 1 : shown == 5 ? 2 : shown == 6 ? 3 : -1;
    for (size_t k = 0; k < effects.size(); ++k)
      EXPECT_EQ(effects[k]->ActiveSelf(), static_cast<int>(k) == lit) << "slot " << i << " effect " << k;
  }

  // The launch, the drop and the landing sound when the satellite's clips switch their sound objects on.
  engine::Node* satellite = machine->_shopSatellite->GetNode();
  for (const char* sound : {"LaunchSound", "DropSound", "LandingSound"}) {
    ASSERT_NE(satellite->Find(sound), nullptr) << sound;
    EXPECT_FALSE(satellite->Find(sound)->ActiveSelf()) << sound;
  }
  DrawMachineResult* card = Launch(machine);
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(machine->_shopSatellite->GetNode()->ActiveSelf());
  for (const char* sound : {"LaunchSound", "DropSound", "LandingSound"})
    EXPECT_TRUE(satellite->Find(sound)->ActiveSelf()) << sound;
  // The pod's altitude counts to its mark while it falls.
  EXPECT_FLOAT_EQ(machine->_heightNumTextAnim->desNum, DrawMachine::heightCounterTarget);
  // Ten cards on the one card, then the summary once, however often the last card is tapped.
  for (int i = 0; i < 9; ++i) Tap(card);
  EXPECT_EQ(machine->_nextRewardDataIndex, static_cast<int>(lines.size()) - 2);
  Tap(card);
  Tap(card);
  Tap(card);
  auto* summary = Summary(machine);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(CountComponents<DrawResultSummaryController>(), 1u);
  EXPECT_EQ(summary->firstRow->Children().size(), 3u);
  EXPECT_EQ(summary->secondRow->Children().size(), 4u);
  EXPECT_EQ(summary->thirdRow->Children().size(), 3u);
  EXPECT_EQ(summary->playableDirector->Asset()->Data().name, "Summary10");

  // The next button opens the bonus popup once; its close leaves the scene.
  summary->btnNext->Press();
  summary->btnNext->Press();
  Step(2);
  EXPECT_EQ(CountComponents<GachaBonusRewardController>(), 1u);
  auto* bonus = engine::FindFirstComponent<GachaBonusRewardController>();
  // The popup chimes as it fades in over the captured scene: its clip switches its sound object on.
  engine::Node* chime = bonus->GetNode()->Find("Sound");
  ASSERT_NE(chime, nullptr);
  EXPECT_FALSE(chime->ActiveSelf());
  EXPECT_TRUE(StepUntil([chime] { return chime->ActiveSelf(); }));
  // A Recruit Mark per draw and a pouch of dust for the tenth draw.
  ASSERT_EQ(bonus->rewardHolder->Children().size(), 2u);
  StepSeconds(1.5);
  bonus->btnClose->Press();
  EXPECT_TRUE(StepUntil([&] { return !Loaded(); }));
  // Every character line of the reply is a newcomer (a duplicate comes as pieces) and is in the roster now.
  size_t newcomers = 0;
  for (const auto& line : lines) {
    if (line.rewardType == PC::GachaRewardType::main && line.itemType == PC::ItemType::Character) {
      ++newcomers;
      EXPECT_NE(Player().Characters().Find(line.itemId), nullptr) << line.itemId;
    }
  }
  EXPECT_EQ(Player().Characters().size(), before + newcomers);
  EXPECT_EQ(view->gachaV3ContentControllerDict.Find("Gacha00001")->Get()->txtNumTicket->Text(), "0");
}

TEST_F(DrawSceneTest, TheHandleConfirmsAtTheThresholdAndSpringsBackAboveIt) {
  auto* machine = Load({Drawn("Char_45", PC::ItemType::Character)});
  ASSERT_NE(machine, nullptr);
  // A drag begun before the satellite is ready is taken.
  Drag(machine, DrawMachine::confirmThreshold + 1);
  EXPECT_FALSE(machine->_isDragging);
  EXPECT_FLOAT_EQ(machine->_confirmDragObj->GetNode()->localPosition.y, machine->_draggableAreaHighestY);
  EXPECT_TRUE(machine->_canDrag);
  // Reaching the threshold while still dragging confirms; the later release changes nothing.
  Drag(machine, DrawMachine::confirmThreshold, false);
  EXPECT_FALSE(machine->_canDrag);
  EXPECT_FALSE(machine->_isDragging);
  EXPECT_EQ(machine->_satelliteAnimator->CurrentState().name, DrawMachine::confirmState);
  engine::ui::PointerEvent event;
  machine->OnConfirmObjectEndDrag(event);
  Drag(machine, 200);
  EXPECT_FALSE(machine->_isDragging);
}

TEST_F(DrawSceneTest, TheTeaseShowsLowerRaritiesOnlyWhenOn) {
  auto* machine = Load({Drawn("Char_45", PC::ItemType::Character)});
  ASSERT_NE(machine, nullptr);
  using R = PC::Rarity;
  for (R rarity : {R::R, R::SR, R::SSR, R::UR}) EXPECT_EQ(machine->GetDisplayRarity(rarity), rarity);
  machine->enableHack = true;
  machine->hackRate = 1;
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(machine->GetDisplayRarity(R::R), R::R);
    const R shown = machine->GetDisplayRarity(R::SSR);
    EXPECT_GE(static_cast<int>(shown), 0);
    EXPECT_LT(static_cast<int>(shown), static_cast<int>(R::SSR));
  }
  EXPECT_EQ(DrawMachine::GetHighestRarity({}), R::C);
  EXPECT_EQ(DrawMachine::GetHighestRarity({R::R, R::SSR, R::SR}), R::SSR);
}

TEST_F(DrawSceneTest, TheLaunchFlameFollowsTheBestRarityShown) {
  // Char_124 is SSR: flame 4 of six; a mythos pull of R and SR shows the flame of SR.
  auto* machine = Load({Drawn("Char_124", PC::ItemType::Character), Drawn("I900045", PC::ItemType::Item, 5)});
  ASSERT_NE(machine, nullptr);
  auto shownFlames = [&] {
    std::vector<int> shown;
    for (size_t i = 0; i < machine->_launchingLvVfxObjList.size(); ++i) {
      if (machine->_launchingLvVfxObjList[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  };
  EXPECT_THAT(shownFlames(), ::testing::ElementsAre(4));
  machine->displayRarityList = {};
  machine->SetUp({});
  EXPECT_THAT(shownFlames(), ::testing::ElementsAre(0));
  machine->SetUp({Drawn("SN000018", PC::ItemType::Mythos), Drawn("NotAThing", PC::ItemType::Gear)});
  EXPECT_EQ(machine->actualRarityList.size(), 1u);
  int slots = 0;
  for (auto& slot : machine->_cargoList) slots += slot->GetNode()->ActiveSelf();
  EXPECT_EQ(slots, 1);
}

TEST_F(DrawSceneTest, EachCardShowsTheRarityOfItsOwnLine) {
  // A character (SR), a currency (SSR, as everywhere in the game) and gear without a record, in one reply.
  auto* machine = Load({Drawn("Char_4", PC::ItemType::Character), Drawn("CUR00001", PC::ItemType::Currency, 100),
                        Drawn("NotAThing", PC::ItemType::Gear)});
  ASSERT_NE(machine, nullptr);
  using R = PC::Rarity;
  EXPECT_THAT(machine->actualRarityList, ::testing::ElementsAre(R::SR, R::SSR));
  DrawMachineResult* card = Launch(machine);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->_rarityText->Text(), "SR");
  Tap(card);
  EXPECT_EQ(card->_rarityText->Text(), "SSR");
  // The line without a record takes the plain look rather than the card before it.
  Tap(card);
  EXPECT_EQ(card->_rarityText->Text(), "R");
}

TEST_F(DrawSceneTest, TheRevealCardShowsEachKindOfReward) {
  auto* machine = Load({Drawn("Char_45", PC::ItemType::Character)});
  ASSERT_NE(machine, nullptr);
  DrawMachineResult* card = Launch(machine);
  ASSERT_NE(card, nullptr);
  using R = PC::Rarity;
  struct Case {
    Line line;
    R actual, display;
    std::string kind, arrival;
    bool isNew;
    std::string timeline;
  } cases[] = {
      {Drawn("Char_124", PC::ItemType::Character), R::SSR, R::SSR, "OPERATOR", "NEW MEMBER HAS ARRIVED", true,
       "RevealFull"},
      {Drawn("I900045", PC::ItemType::Item, 5), R::SR, R::SR, "OPERATOR", "OPERATOR HAS ARRIVED", false, "RevealShort"},
      {Drawn("SN000018", PC::ItemType::Mythos), R::SR, R::SR, "MYTHOS", "MYTHOS GET", false, "RevealShort"},
      // One of the longest names a pull brings.
      {Drawn("I200012", PC::ItemType::Item), R::R, R::R, "EMBLEM", "EMBLEM GET", false, "RevealShort"},
      {Drawn("I100018", PC::ItemType::Item), R::SSR, R::SSR, "EMBLEM", "EMBLEM GET", false, "RevealFull"},
  };
  for (const auto& c : cases) {
    Await(card->SetUp(c.line, c.actual, c.display, true, true, false));
    EXPECT_EQ(card->_dataTypeText->Text(), c.kind) << c.line.itemId;
    EXPECT_EQ(card->_arrivalText->Text(), c.arrival) << c.line.itemId;
    EXPECT_EQ(card->_imgNew->ActiveSelf(), c.isNew) << c.line.itemId;
    // The opening names the kind: a character's in its own letters, a relic's or an emblem's written in.
    const bool character = c.kind == "OPERATOR";
    engine::ui::Label* openingKind = character ? card->_openingDataTypeText.Get() : card->_openingDataTypeTextM.Get();
    EXPECT_TRUE(openingKind->GetNode()->ActiveInHierarchy()) << c.line.itemId;
    EXPECT_EQ(openingKind->Text(), c.kind) << c.line.itemId;
    EXPECT_NE(card->goCharacterOpeningUpper->ActiveSelf(), card->goMythosOpeningUpper->ActiveSelf()) << c.line.itemId;
    EXPECT_EQ(card->playableDirector->Asset()->Data().name, c.timeline) << c.line.itemId;
    EXPECT_FALSE(card->imgTopBlackBlocker->ActiveSelf());
    // The name shows whole on its line.
    auto* name = card->_i2LocRewardNametext->GetNode()->GetComponent<engine::ui::Label>();
    EXPECT_LE(name->PreferredWidth(), engine::ui::RectOf(name->GetNode())->Size().x + 0.5f) << name->Text();
  }
  // The graphics of the colour group, listed on the card, take the rarity colour of the last reward's record.
  ASSERT_EQ(card->colorGroups.size(), 3u);
  const auto& emblem = *GameState::CurrentPool().StaticInventories().Find("I100018");
  for (const auto& graphic : card->colorGroups)
    EXPECT_EQ(graphic->color, RaritySharedAssets::Shared().GetRarityColor(emblem->rarity))
        << graphic->GetNode()->Name();
  // The emblem "I100018" takes the purple cross glow and its own colour.
  EXPECT_EQ(card->imgItemCrossGlowVert->color, card->cCrossGlowPurple);
  EXPECT_EQ(card->imgItemBgDesign2->color, engine::Color::Hex(0xBB78FF));

  // A duplicate tells what it became once the timeline asks.
  Await(card->SetUp(Drawn("I900045", PC::ItemType::Item, 5), R::SR, R::SR, true, true, false));
  StepSeconds(2);
  EXPECT_TRUE(card->itemConvertedHolder->ActiveSelf());
  EXPECT_EQ(card->txtAmount->Text(), "x5");
  EXPECT_THAT(card->txtItemConvertedName->Text(), ::testing::HasSubstr("Ilse Varga"));

  // A teased SSR opens on its shown rarity; the full timeline reveals the true one.
  Await(card->SetUp(Drawn("Char_124", PC::ItemType::Character), R::SSR, R::R, true, true, false));
  EXPECT_EQ(card->_openingRarityText->Text(), "R");
  EXPECT_EQ(card->_rarityText->Text(), "SSR");
  EXPECT_TRUE(card->_rarityVfxObjList[0]->ActiveSelf());
  card->HackingRarity();
  EXPECT_EQ(card->_openingRarityText->Text(), "SSR");
  EXPECT_TRUE(card->_rarityVfxObjList[2]->ActiveSelf());
  EXPECT_FALSE(card->_rarityVfxObjList[0]->ActiveSelf());
  Await(card->SetUp(Drawn("Char_124", PC::ItemType::Character), R::SSR, R::R, true, false, true));
  EXPECT_EQ(card->playableDirector->Asset()->Data().name, "RevealTease");
  // A value that names no rarity shows as its number, with the R look; UR has the SSR glow.
  EXPECT_EQ(DrawMachineResult::RarityName(static_cast<R>(2)), "2");
  card->EnableRarityVfxObject(R::UR);
  EXPECT_TRUE(card->_rarityVfxObjList[3]->ActiveSelf());
  EXPECT_EQ(card->imgCharacterGlow->color.r, card->cCharacterGlowSSR.r);
  // The template's layout references reach the objects the reveal draws on.
  EXPECT_EQ(card->goCharacterGlow.Get(), card->imgCharacterGlow->GetNode());
  EXPECT_EQ(card->_rewardNameText->GetNode(), card->_i2LocRewardNametext->GetNode());
}

// The card plays no sound itself: its timeline switches on the sound object of every look at the burst, and
// only the one under the look then shown is live. A teased SSR sounds as an SSR, after its true rarity shows.
TEST_F(DrawSceneTest, TheRevealSoundsOnTheBurstByTheLookThenShown) {
  auto* machine = Load({Drawn("Char_45", PC::ItemType::Character)});
  ASSERT_NE(machine, nullptr);
  DrawMachineResult* card = Launch(machine);
  ASSERT_NE(card, nullptr);
  auto sounding = [card] {
    std::vector<int> live;
    for (int look = 0; look < static_cast<int>(card->_rarityVfxObjList.size()); ++look) {
      engine::Node* sound = card->_rarityVfxObjList[look]->Find("Sound");
      EXPECT_NE(sound, nullptr) << look;
      if (sound && sound->ActiveInHierarchy()) live.push_back(look);
    }
    return live;
  };
  using R = PC::Rarity;
  Await(card->SetUp(Drawn("Char_124", PC::ItemType::Character), R::SSR, R::R, true, true, false));
  EXPECT_THAT(sounding(), ::testing::IsEmpty());
  StepSeconds(1.2);
  EXPECT_THAT(sounding(), ::testing::IsEmpty());
  StepSeconds(0.5);
  EXPECT_THAT(sounding(), ::testing::ElementsAre(2));
  StepSeconds(0.5);
  EXPECT_THAT(sounding(), ::testing::IsEmpty());
  // The short reveal of an SR emblem sounds the SR look as it bursts.
  Await(card->SetUp(Drawn("I100016", PC::ItemType::Item), R::SR, R::SR, true, true, false));
  StepSeconds(0.7);
  EXPECT_THAT(sounding(), ::testing::ElementsAre(1));
}

TEST_F(DrawSceneTest, AReusedCardKeepsOneTapActionWhenItsListenersAreRemoved) {
  auto* machine = Load({Drawn("Char_45", PC::ItemType::Character)});
  ASSERT_NE(machine, nullptr);
  DrawMachineResult* card = Launch(machine);
  int first = 0, second = 0;
  card->RemoveButtonAllListener();
  card->BaseSetUp([&] { ++first; });
  card->BaseSetUp([&] { ++second; });
  card->_button->Press();
  EXPECT_EQ(first + second, 2);
  card->RemoveButtonAllListener();
  card->BaseSetUp([&] { ++second; });
  StepSeconds(0.5);
  card->_button->Press();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(DrawSceneTest, TheSummaryFlagsNewRewardsOnceAndShowsAmountsAndStars) {
  // The pull is in the player state already: Char_124 twice is one new character; pieces and items are not new.
  auto character = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Character>();
  character->characterId = "Char_124";
  Player().Characters().insert_or_assign("Char_124", character);
  auto pieces = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Inventory>();
  pieces->itemId = "I900045";
  pieces->amount = 6;
  Player().Inventories().insert_or_assign("I900045", pieces);
  std::vector<Line> lines = {Drawn("Char_124", PC::ItemType::Character),
                             Drawn("Char_124", PC::ItemType::Character),
                             Drawn("I900045", PC::ItemType::Item, 5),
                             Drawn("I900045", PC::ItemType::Item, 1),
                             Drawn("I200001", PC::ItemType::Item, 3),
                             Drawn("SN000018", PC::ItemType::Mythos),
                             Drawn("I100002", PC::ItemType::Item, 5),
                             Drawn("I000001", PC::ItemType::Item, 2),
                             Drawn("Char_45", PC::ItemType::Character),
                             Drawn("I400001", PC::ItemType::Item, 6),
                             Drawn("CUR90000", PC::ItemType::Currency, 10, PC::GachaRewardType::add)};
  auto* machine = Load(lines);
  ASSERT_NE(machine, nullptr);
  auto made = engine::Template::Find(machine->_drawResultSummaryPrefab);
  auto* summary = made->Instantiate(machine->_popUpLayer.Get())->GetComponent<DrawResultSummaryController>();
  Await(summary->InitPanel(machine->gachaResponse));
  const auto& cells = summary->drawResultSummaryItemControllers;
  ASSERT_EQ(cells.size(), 10u);
  EXPECT_TRUE(cells[0]->isNew);
  EXPECT_FALSE(cells[1]->isNew);
  EXPECT_FALSE(cells[2]->isNew);
  EXPECT_FALSE(cells[5]->isNew);
  EXPECT_EQ(cells[0]->rarityGroup->Children().size(), 5u);
  EXPECT_TRUE(cells[2]->txtAmount->GetNode()->ActiveSelf());
  EXPECT_EQ(cells[2]->txtAmount->Text(), "x5");
  // Char_45 is SSR: the pieces take its colour.
  EXPECT_EQ(cells[2]->txtAmount->color, cells[2]->cAmountSSR);
  EXPECT_FALSE(cells[3]->txtAmount->GetNode()->ActiveSelf());
  EXPECT_FALSE(cells[0]->txtAmount->GetNode()->ActiveSelf());
  // Cells of SR and better blink when the timeline asks.
  summary->DrawResultSummaryItemAllBlink();
  StepSeconds(0.2);
  EXPECT_EQ(cells[0]->animator->CurrentState().name, "Blink");
  EXPECT_NE(cells[9]->animator->CurrentState().name, "Blink");

  // A single pull: one cell, in the middle row, on the one-cell timeline.
  auto* single = made->Instantiate(machine->_popUpLayer.Get())->GetComponent<DrawResultSummaryController>();
  auto reply = std::make_shared<GachaResponse>();
  reply->result = {Drawn("Char_45", PC::ItemType::Character)};
  Await(single->InitPanel(reply));
  EXPECT_EQ(single->secondRow->Children().size(), 1u);
  EXPECT_EQ(single->firstRow->Children().size(), 0u);
  EXPECT_EQ(single->playableDirector->Asset()->Data().name, "Summary1");
}

// Gear shows as SSR with five stars and is new once per gear id and type; an EX character takes its own cell.
TEST_F(DrawSceneTest, SummaryCellsOfGearAndOfAnEXCharacter) {
  auto gearLine = [](PC::GearType type) {
    Ulmar::Korvex::PlayfabPlayer::Gear gear;
    gear.gearId = "G000016";
    gear.gearType = type;
    Line line = Drawn(GearUtils::GetGearIdWithType(gear.gearId, type), PC::ItemType::Gear);
    line.additionalData = engine::ToJson(gear);
    return line;
  };
  std::vector<Line> lines = {gearLine(PC::GearType::wand), gearLine(PC::GearType::wand), gearLine(PC::GearType::coins),
                             Drawn("Char_999", PC::ItemType::Character)};
  while (lines.size() < 10) lines.push_back(Drawn("I200001", PC::ItemType::Item, 3));
  auto* machine = Load(lines);
  ASSERT_NE(machine, nullptr);
  auto made = engine::Template::Find(machine->_drawResultSummaryPrefab);
  auto* summary = made->Instantiate(machine->_popUpLayer.Get())->GetComponent<DrawResultSummaryController>();
  Await(summary->InitPanel(machine->gachaResponse));
  const auto& cells = summary->drawResultSummaryItemControllers;
  ASSERT_EQ(cells.size(), 10u);
  struct Case {
    size_t cell;
    std::string design;
    size_t stars;
    bool isNew;
  } cases[] = {
      {0, "SummaryCell_SSR", 5, true},
      {1, "SummaryCell_SSR", 5, false},
      {2, "SummaryCell_SSR", 5, true},
      {3, "SummaryCell_EX", 7, false},
  };
  for (const auto& [cell, design, stars, isNew] : cases) {
    EXPECT_THAT(std::string(cells[cell]->GetNode()->Name()), ::testing::StartsWith(design)) << cell;
    EXPECT_EQ(cells[cell]->rarityGroup->Children().size(), stars) << cell;
    EXPECT_EQ(cells[cell]->isNew, isNew) << cell;
    EXPECT_FALSE(cells[cell]->txtAmount->GetNode()->ActiveSelf()) << cell;
  }
}

TEST_F(DrawSceneTest, TheBonusPopupMergesShowsTenAndRunsItsCloseAction) {
  auto made = engine::Template::Find("views/gacha_shop/BonusReward");
  ASSERT_NE(made, nullptr);
  std::vector<Line> lines;
  const char* items[] = {"I100020", "I100002", "I200001", "I200004", "I200007", "I200010",
                         "I200013", "I000001", "I400001", "I100015", "I100016", "I100017"};
  for (const char* id : items) lines.push_back(Drawn(id, PC::ItemType::Item, 1, PC::GachaRewardType::add));
  lines.push_back(Drawn("I100020", PC::ItemType::Item, 4, PC::GachaRewardType::add));
  auto* popup = made->Instantiate(root)->GetComponent<GachaBonusRewardController>();
  int closed = 0;
  popup->InitPopup(lines, [&] { ++closed; });
  ASSERT_EQ(popup->rewardHolder->Children().size(), 10u);
  EXPECT_EQ(popup->maxDisplayCount, 10);
  auto* first = popup->rewardHolder->Children()[0]->GetComponent<GachaBonusRewardItemController>();
  EXPECT_EQ(first->rewardItemController->amount, 5);
  EXPECT_EQ(first->txtItemName->Text(), "Mythos Dust");
  // The lines start invisible and fade in one after another; a close in the middle still runs its action.
  EXPECT_EQ(first->cgBlackBg->alpha, 0);
  StepSeconds(0.9);
  EXPECT_GT(first->cgBlackBg->alpha, 0.5f);
  popup->btnClose->Press();
  EXPECT_EQ(closed, 1);

  auto* empty = made->Instantiate(root)->GetComponent<GachaBonusRewardController>();
  empty->InitPopup({}, [&] { ++closed; });
  EXPECT_EQ(empty->rewardHolder->Children().size(), 0u);
  empty->btnClose->Press();
  EXPECT_EQ(closed, 2);
}

// The bonus window is as tall as its rows of lines: ten lines (five rows) stand above the action, and two
// lines (one row) leave no bare half-window below them.
TEST_F(DrawSceneTest, TheBonusWindowFitsItsLines) {
  auto made = engine::Template::Find("views/gacha_shop/BonusReward");
  ASSERT_NE(made, nullptr);
  struct Span {
    float top, bottom;
  };
  auto span = [](engine::Node* node) {
    auto* rect = node->GetComponent<engine::ui::RectTransform>();
    const engine::ui::UiRect local = rect->Rect();
    const engine::Affine2 toScreen = rect->ToScreen();
    const float a = toScreen.Apply(local.min).y, b = toScreen.Apply(local.Max()).y;
    return Span{std::min(a, b), std::max(a, b)};
  };
  const char* items[] = {"I100020", "I100002", "I200001", "I200004", "I200007",
                         "I200010", "I200013", "I000001", "I400001", "I100015"};
  float heights[2] = {}, pitch = 0;
  for (const size_t count : {size_t(10), size_t(2)}) {
    std::vector<Line> lines;
    for (size_t i = 0; i < count; ++i)
      lines.push_back(Drawn(items[i], PC::ItemType::Item, 1, PC::GachaRewardType::add));
    auto* popup = made->Instantiate(root)->GetComponent<GachaBonusRewardController>();
    popup->InitPopup(lines, nullptr);
    StepSeconds(3);
    ASSERT_EQ(popup->rewardHolder->Children().size(), count);
    const Span window = span(popup->rewardHolder->Parent());
    const Span last = span(popup->rewardHolder->Children().back().get());
    const Span close = span(popup->btnClose->GetNode());
    EXPECT_LT(last.bottom, close.top) << count << " lines";
    EXPECT_LT(close.bottom, window.bottom) << count << " lines";
    heights[count == 10 ? 0 : 1] = window.bottom - window.top;
    if (count == 10)
      pitch = span(popup->rewardHolder->Children()[2].get()).top - span(popup->rewardHolder->Children()[0].get()).top;
    popup->GetNode()->Destroy();
  }
  // Four rows more, and the window is four rows taller.
  EXPECT_GT(pitch, 0);
  EXPECT_NEAR(heights[0] - heights[1], 4 * pitch, 2);
}

// The bonus window drawn with one row of lines and with five, at a wide and a 4:3 window: the window stands
// whole on the screen.
class BonusWindowPicture : public ShapedPicture {
 protected:
  void SetUp() override {
    ShapedPicture::SetUp();
    previousRules = RulesClient::Install(std::make_shared<TextsRulesClient>());
  }
  void TearDown() override {
    ShapedPicture::TearDown();
    RulesClient::Install(previousRules);
  }
  std::shared_ptr<RulesClient> previousRules;
};

TEST_P(BonusWindowPicture, TwoLinesAndTen) {
  auto made = engine::Template::Find("views/gacha_shop/BonusReward");
  ASSERT_NE(made, nullptr);
  const char* items[] = {"I100020", "I100002", "I200001", "I200004", "I200007",
                         "I200010", "I200013", "I000001", "I400001", "I100015"};

  for (const size_t count : {size_t(2), size_t(10)}) {
    std::vector<Line> lines;
    for (size_t i = 0; i < count; ++i)
      lines.push_back(Drawn(items[i], PC::ItemType::Item, int(i) + 1, PC::GachaRewardType::add));
    auto* popup = made->Instantiate(root)->GetComponent<GachaBonusRewardController>();
    popup->InitPopup(lines, nullptr);
    StepSeconds(3);
    Save("gacha-bonus-" + std::to_string(count) + "-lines-" + Shape());
    const auto window = OnScreen(popup->rewardHolder->Parent());
    EXPECT_GE(window.min.y, 0) << count << " lines";
    EXPECT_LE(window.Max().y, windowSize.y) << count << " lines";
    popup->GetNode()->Destroy();
    Step(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BonusWindowPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

TEST_F(DrawSceneTest, ABannersDetailsListItsEntriesWithTheOddsOfItsTable) {
  const auto& pool = GameState::CurrentPool();
  for (const char* poolId : {"Gacha00001", "Gacha00002", "Gacha00004"}) {
    GachaV3ContentAsset asset;
    engine::ReadJson(asset,
                     *engine::Assets::Main().Read(std::string("gacha/pools/") + poolId + "/GachaV3ContentAsset"));
    auto* popup = OpenPopup<GachaBannerDetails_PopupView>(ViewIdentifier::GachaBannerDetails_PopupView, asset);
    ASSERT_NE(popup, nullptr) << poolId;
    ASSERT_EQ(popup->contentControllers.size(), asset.cachaBannerDetailsContents.size());
    std::string text;
    for (auto& entry : popup->contentControllers) text += entry->txtText->Text() + "\n";
    // Every tier's weight of the table the server draws from, as a percentage.
    for (const auto& tier : (*pool.StaticGachas().Find(poolId))->tier) {
      const std::string percent = engine::Format("{0}%", static_cast<int>(tier.weight * 100 + 0.5));
      EXPECT_THAT(text, ::testing::HasSubstr(": " + percent)) << poolId << " tier " << tier.tierId;
    }
    popup->BackButtonClick();
    StepSeconds(0.8);
    EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::GachaBannerDetails_PopupView));
  }
  // A term of an entry: the prefix and the key, or the key alone.
  GachaBannerDetails_PopupView::CachaBannerDetailsContent entry;
  entry.key = "Details_Rates_Title";
  EXPECT_EQ(entry.Key(), "Gacha/Details_Rates_Title");
  entry.prefix = "";
  EXPECT_EQ(entry.Key(), "Details_Rates_Title");
  // Opened without a presentation it closes itself.
  (void)ViewController::ShowPopupView(ViewIdentifier::GachaBannerDetails_PopupView, 5);
  StepSeconds(1);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::GachaBannerDetails_PopupView));
}

TEST_F(DrawSceneTest, WithoutAReplyTheSceneLeavesAtOnce) {
  scenes->tempObjDict.erase(GameSceneManager::SCENE_TEMP_OBJ_KEY_GachaResult);
  Await(scenes->LoadSceneFromAssetBundleAsync(GameSceneManager::SCENE_Gacha, LoadSceneMode::Additive, true, 100));
  EXPECT_TRUE(StepUntil([&] { return !Loaded(); }));
}

// Pictures of each moment at the two window shapes a player is most likely to have.
class DrawScenePicture : public DrawSceneTest, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    drawing = true;
    windowSize = GetParam();
    DrawSceneTest::SetUp();
  }
  std::string Suffix() const { return std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)); }
};

TEST_P(DrawScenePicture, EveryMomentOfATenPull) {
  std::vector<Line> lines = {Drawn("Char_124", PC::ItemType::Character),
                             Drawn("I900045", PC::ItemType::Item, 5),
                             Drawn("I200001", PC::ItemType::Item, 3),
                             Drawn("Char_4", PC::ItemType::Character),
                             Drawn("I100002", PC::ItemType::Item, 5),
                             Drawn("I000001", PC::ItemType::Item, 2),
                             Drawn("Char_10", PC::ItemType::Character),
                             Drawn("I400001", PC::ItemType::Item, 6),
                             Drawn("I200004", PC::ItemType::Item, 3),
                             Drawn("Char_15", PC::ItemType::Character),
                             Drawn("I100020", PC::ItemType::Item, 1, PC::GachaRewardType::add),
                             Drawn("CUR90000", PC::ItemType::Currency, 10, PC::GachaRewardType::add)};
  auto* machine = Load(lines);
  ASSERT_NE(machine, nullptr);
  StepSeconds(1.6);
  Save("draw-ready-" + Suffix());
  Drag(machine, 200, false);
  Save("draw-drag-" + Suffix());
  Drag(machine, 0);
  StepSeconds(0.3);
  Save("draw-launch-" + Suffix());
  StepSeconds(2.0);
  Save("draw-drop-" + Suffix());
  ASSERT_TRUE(StepUntil([&] { return machine->_drawMachineResult != nullptr; }));
  StepSeconds(0.8);
  Save("draw-opening-" + Suffix());
  StepSeconds(3);
  Save("draw-reveal-ssr-" + Suffix());
  auto* card = machine->_drawMachineResult.Get();
  Tap(card);
  StepSeconds(3.5);
  Save("draw-reveal-pieces-" + Suffix());
  for (int i = 0; i < 8; ++i) Tap(card);
  StepSeconds(0.4);
  Tap(card);
  ASSERT_NE(Summary(machine), nullptr);
  StepSeconds(3);
  Save("draw-summary-" + Suffix());
  machine->summary->GetComponent<DrawResultSummaryController>()->btnNext->Press();
  StepSeconds(2);
  Save("draw-bonus-" + Suffix());
}

// The window is as tall as the banner's entries, with no bare band under the last; entries that the screen
// cannot hold scroll inside a window that stays on the screen.
TEST_P(DrawScenePicture, TheDetailsOfABanner) {
  GachaV3ContentAsset asset;
  engine::ReadJson(asset, *engine::Assets::Main().Read("gacha/pools/Gacha00002/GachaV3ContentAsset"));
  const float unit = std::min(windowSize.x / 1920, windowSize.y / 1080);  // pixels per unit
  GachaV3ContentAsset longer = asset;
  for (int copy = 0; copy < 3; ++copy) {
    longer.cachaBannerDetailsContents.insert(longer.cachaBannerDetailsContents.end(),
                                             asset.cachaBannerDetailsContents.begin(),
                                             asset.cachaBannerDetailsContents.end());
  }
  for (const auto* shown : {&asset, &longer}) {
    const bool isLong = shown == &longer;
    auto* popup = OpenPopup<GachaBannerDetails_PopupView>(ViewIdentifier::GachaBannerDetails_PopupView, *shown);
    ASSERT_NE(popup, nullptr);
    StepSeconds(0.5);
    Save(std::string("gacha-details-") + (isLong ? "long-" : "") + Suffix());
    const auto window = OnScreen(popup->GetNode()->Find("Window"));
    const auto view = OnScreen(popup->GetNode()->Find("Window/Content/Scroll"));
    const auto last = OnScreen(popup->contentControllers.back()->GetNode());
    EXPECT_GE(window.min.y, 0) << isLong;
    EXPECT_LE(window.Max().y, windowSize.y) << isLong;
    if (!isLong) {
      EXPECT_LE((window.Max().y - last.Max().y) / unit, 72) << "a bare band under the details";
      EXPECT_LE(last.Max().y, view.Max().y + 0.5f) << "the last entry is cut";
    } else {
      // The long presentation fills the screen's room, and its end shows once scrolled to.
      EXPECT_GE(window.size.y / unit, 900) << "a long presentation in a short window";
      EXPECT_GT(last.Max().y, view.Max().y) << "nothing to scroll to";
      auto* scroll = popup->GetNode()->Find("Window/Content/Scroll")->GetComponent<engine::ui::ScrollArea>();
      scroll->SetVerticalNormalizedPosition(0);
      StepSeconds(0.5);
      const auto scrolled = OnScreen(popup->contentControllers.back()->GetNode());
      EXPECT_LE(scrolled.Max().y, view.Max().y + 0.5f) << "the end of the details cannot be scrolled to";
      Save("gacha-details-long-end-" + Suffix());
    }
    popup->BackButtonClick();
    StepSeconds(0.8);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DrawScenePicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

// A window wider than 21:9 shows the game between bars; the draw scene stands inside them like the rest, its
// handle and track whole in the picture (they stood under the right-hand bar).
class DrawSceneWide : public DrawSceneTest {
 protected:
  void SetUp() override {
    drawing = true;
    windowSize = {2720, 1080};
    DrawSceneTest::SetUp();
  }
};

TEST_F(DrawSceneWide, TheHandleAndItsTrackStandBetweenTheBars) {
  auto* machine = Load({Drawn("Char_45", PC::ItemType::Character)});
  ASSERT_NE(machine, nullptr);
  StepSeconds(1.6);
  Save("draw-ready-2720x1080");
  const float shownWidth = windowSize.y * 21 / 9, left = (windowSize.x - shownWidth) / 2;
  for (engine::Node* node : {machine->_confirmDragObj->GetNode(), machine->_confirmDragObjParentRectTF->GetNode()}) {
    const engine::ui::UiRect drawn = OnScreen(node);
    EXPECT_GE(drawn.min.x, left - 0.5f) << node->Path();
    EXPECT_LE(drawn.Max().x, left + shownWidth + 0.5f) << node->Path();
  }
}

}  // namespace
}  // namespace screenstest
