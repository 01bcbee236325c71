// The shared character widgets of the team screens over the veteran's data: the gear detail panel, the stat rows
// and blocks, the final stats with a gear preview, the breakthrough stars, the character icon and tenacity row.
// The picture lays them all out at two window shapes (screens-widgets-<shape>.png).
#include "equipment/EquipmentHarness.h"

#include "app/assets/AssetManager.h"
#include "app/start/MainGameManager.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/result/BattleResult_View_V2.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/actions/QvStatusActions.h"
#include "core/character/CharacterData.h"
#include "core/character/CharacterMythos.h"
#include "core/helpers/ExString.h"
#include "core/player/PlayfabPlayer.h"
#include "core/static_data/PlayfabStaticDataPool.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/Assets.h"
#include "platform/base/Format.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/graphics/Panel.h"
#include "platform/ui/widgets/Button.h"
#include "rules/character/CharacterUtils.h"
#include "rules/equipment/MythosUtils.h"
#include "rules/general/GameCommonEnumUtil.h"
#include "rules/general/GameState.h"
#include "rules/presentation/SharedAssets.h"
#include "rules/progress/DungeonUtils.h"
#include "screens/ScreenArt.h"
#include "screens/items/DropLocationItems.h"
#include "screens/items/RequireItemUI.h"
#include "screens/items/ResinController.h"
#include "screens/items/RewardItemController.h"
#include "screens/team/TD_CharacterSelectPanel.h"
#include "screens/team/widgets/AffinityUI.h"
#include "screens/team/widgets/CharSkillDetailObj.h"
#include "screens/team/widgets/CharacterFullStatsController.h"
#include "screens/team/widgets/CharacterItemController.h"
#include "screens/team/widgets/CharacterPortraitController.h"
#include "screens/team/widgets/LimitBreakUI.h"
#include "screens/team/widgets/StatLines.h"
#include "screens/team/widgets/TD_GearDetailPanel.h"
#include "screens/team/widgets/TeamCharacter.h"
#include "views/localization/LocalizationUtils.h"
#include "views/widgets/ButtonEx.h"
#include "views/widgets/NumberTextAnimation.h"
#include "views/widgets/QvButton.h"

namespace screenstest {
namespace {

using PC = PlayfabConstants;
using GearRecord = Ulmar::Korvex::PlayfabPlayer::Gear;

class Widgets : public equipmenttest::EquipmentTest {
 protected:
  engine::Node* Make(const std::string& address) {
    auto made = engine::Template::Find(address);
    EXPECT_TRUE(made) << address;
    engine::Node* node = made->Instantiate(root);
    Step();
    return node;
  }
  std::shared_ptr<GearRecord> GearWith(std::vector<PC::GearStatsType> subStats) {
    std::shared_ptr<GearRecord> worn;
    for (const auto& [id, gear] : Player().Gears()) {
      if (gear->rarity == PC::Rarity::SSR && !worn) worn = gear;
    }
    EXPECT_TRUE(worn) << "the veteran has an SSR gear";
    auto gear = std::make_shared<GearRecord>(worn ? *worn : GearRecord{});
    gear->subStats.clear();
    for (PC::GearStatsType type : subStats) gear->subStats.push_back({type, 0});
    return gear;
  }
  static std::string Text(engine::ui::Label* label) { return label ? label->Text() : std::string("<none>"); }
  static bool Shown(engine::ui::Label* label) { return label && label->GetNode()->ActiveSelf(); }
};

// A battle result with fewer rewards than it shows pads the row with empty slots: a cross and the word for an
// empty slot, on a ground without the rarity edge and glow of an item cell.
TEST_F(Widgets, ResultPadCellsLookEmpty) {
  engine::Node* cell = Make(BattleResult_View_V2::PadCellTemplate());
  auto* controller = cell->GetComponent<RewardItemController>();
  ASSERT_NE(controller, nullptr);
  controller->InitEmptyRewardItem(false, true, true);
  Step();
  ASSERT_TRUE(controller->goCross);
  EXPECT_TRUE(controller->goCross->ActiveSelf());
  ASSERT_TRUE(controller->txtAmount);
  EXPECT_TRUE(controller->txtAmount->GetNode()->ActiveSelf());
  EXPECT_EQ(controller->txtAmount->Text(), "EMPTY");
  auto* frame = cell->GetComponent<engine::ui::Panel>();
  ASSERT_NE(frame, nullptr);
  for (const char* rarity : {"rarity-n", "rarity-r", "rarity-sr", "rarity-ssr", "rarity-ex"}) {
    EXPECT_NE(frame->edge, CharacterArt::ThemeColor(rarity)) << rarity;
  }
  engine::Node* glow = cell->Find("Glow");
  EXPECT_FALSE(glow && glow->ActiveSelf());
}

// The reward slots of the maze, supply-run and ladder cells, of stage reward lists and of the lists around the
// lobby show their item's rarity in the frame the widget sets; emptied, a slot drops the frame over a plain edge
// and takes the new rarity's frame back with its next item.
TEST_F(Widgets, RewardSlotsFrameTheirRarityAndDropTheFrameWhenEmptied) {
  const auto& rarities = RaritySharedAssets::Shared();
  for (const char* shape : {"views/dungeon/RewardIcon", "views/dungeon/ResourceRewardIcon",
                            "screens/missions/RewardCell", "views/around/RewardIcon"}) {
    engine::Node* cell = Make(shape);
    auto* controller = cell->GetComponent<RewardItemController>();
    ASSERT_NE(controller, nullptr) << shape;
    ASSERT_TRUE(controller->imgRarity) << shape;
    auto* edge = cell->GetComponent<engine::ui::Panel>();
    ASSERT_NE(edge, nullptr) << shape;
    EXPECT_EQ(edge->edge, CharacterArt::ThemeColor("panel-edge")) << shape;
    engine::Node* glow = cell->Find("Glow");
    EXPECT_FALSE(glow && glow->ActiveSelf()) << shape;

    controller->InitRewardItem(false, "CUR00001", PC::ItemType::Currency, 5, PC::Rarity::R);
    EXPECT_TRUE(controller->imgRarity->IsEnabled()) << shape;
    EXPECT_EQ(controller->imgRarity->sprite, rarities.sRarityBlue) << shape;
    controller->InitEmptyRewardItem(false, true, true);
    EXPECT_FALSE(controller->imgRarity->IsEnabled()) << shape;
    EXPECT_FALSE(controller->imgItem->IsEnabled()) << shape;
    controller->InitRewardItem(false, "CUR00001", PC::ItemType::Currency, 5, PC::Rarity::SSR);
    EXPECT_TRUE(controller->imgRarity->IsEnabled()) << shape;
    EXPECT_EQ(controller->imgRarity->sprite, rarities.sRarityYellow) << shape;
  }
}

// The head mark of an item widget shows the character's head for skin "0" as the asset manager gives it (the
// manager's cache holds it afterwards), and shows the mark once the load is done. A head that cannot be loaded
// shows as the manager gives it: no picture.
TEST_F(Widgets, ItemWidgetHeadComesFromTheAssetManager) {
  AssetManager* assets = AssetManager::Instance();
  ASSERT_NE(assets, nullptr);
  engine::Node* node = root->AddChild("Reward");
  auto* widget = node->AddComponent<RewardItemController>();
  widget->txtAmount = node->AddChild("Amount")->AddComponent<engine::ui::Label>();
  widget->charIcon = engine::Ref<engine::Node>(node->AddChild("Head"));
  widget->imgCharIcon = widget->charIcon->AddChild("Picture")->AddComponent<engine::ui::Image>();
  widget->InitRewardItem(false, "I000001", PC::ItemType::Item, 3, PC::Rarity::R);
  EXPECT_FALSE(widget->charIcon->ActiveSelf());

  const std::string id = Player().Characters().begin()->first;
  widget->SetCharactIcon(id);
  EXPECT_TRUE(assets->characterOtherImageDict.contains(id + "_0_HeadIcon"));
  auto expected = assets->GetCharacterHeadIconSprite(id, "0");
  ASSERT_TRUE(expected.IsDone());
  const std::optional<engine::Sprite> head = expected.Result();
  ASSERT_TRUE(head && *head);
  const engine::Sprite& shown = widget->imgCharIcon->GetSprite();
  EXPECT_EQ(shown.texture, head->texture);
  EXPECT_EQ(shown.pixels.x, head->pixels.x);
  EXPECT_EQ(shown.pixels.y, head->pixels.y);
  EXPECT_TRUE(widget->charIcon->ActiveSelf());

  widget->InitRewardItem(false, "I000001", PC::ItemType::Item, 3, PC::Rarity::R);
  widget->SetCharactIcon("Char_9999");
  EXPECT_TRUE(widget->charIcon->ActiveSelf());
  EXPECT_FALSE(widget->imgCharIcon->GetSprite());
}

// A head load that finishes after the widget was filled with another item leaves that item's look alone: here
// the widget is refilled while the manager reports the failed load, before the load is done.
TEST_F(Widgets, ItemWidgetHeadLoadedLateDoesNotMarkTheNextItem) {
  engine::Node* node = root->AddChild("Reward");
  auto* widget = node->AddComponent<RewardItemController>();
  widget->txtAmount = node->AddChild("Amount")->AddComponent<engine::ui::Label>();
  widget->charIcon = engine::Ref<engine::Node>(node->AddChild("Head"));
  widget->imgCharIcon = widget->charIcon->AddChild("Picture")->AddComponent<engine::ui::Image>();
  widget->InitRewardItem(false, "I000001", PC::ItemType::Item, 3, PC::Rarity::R);
  int refills = 0;
  engine::Addressables::Main().SetExceptionHandler([&](const engine::AssetHandle&, const std::exception&) {
    if (refills++ == 0)
      widget->InitRewardItem(false, PC::CurrencyId_CoinGold, PC::ItemType::Currency, 5, PC::Rarity::R);
  });
  widget->SetCharactIcon("Char_9999");
  engine::Addressables::Main().SetExceptionHandler(&AssetManager::CustomExceptionHandler);
  ASSERT_GE(refills, 1);
  EXPECT_EQ(widget->itemId, PC::CurrencyId_CoinGold);
  EXPECT_FALSE(widget->charIcon->ActiveSelf());
}

TEST_F(Widgets, GearDetailReusesItsSubStatLinesAndHidesThemWhenClosed) {
  auto* panel = Make("screens/team/widgets/GearDetailPanel")->GetComponent<TD_GearDetailPanel>();
  ASSERT_NE(panel, nullptr);
  panel->EnableGearDetailPanel(GearWith({PC::GearStatsType::atkP, PC::GearStatsType::spd}));
  StepSeconds(0.2);
  ASSERT_EQ(panel->subStatsObjs.size(), 2u);
  EXPECT_EQ(Text(panel->levelText.Get()), "+" + std::to_string(panel->currentGear->lv));
  EXPECT_EQ(panel->gearColorBar->color, GameCommonEnumUtil::GetRarityColor(PC::Rarity::SSR));
  EXPECT_NE(Text(panel->gearMainStats->statsValText.Get()), "");

  panel->DisablePanel();
  EXPECT_FALSE(panel->GetNode()->ActiveSelf());
  for (const auto& line : panel->subStatsObjs) EXPECT_FALSE(line->GetNode()->ActiveSelf());

  panel->EnableGearDetailPanel(GearWith(
      {PC::GearStatsType::atkP, PC::GearStatsType::spd, PC::GearStatsType::critChanceP, PC::GearStatsType::def}));
  StepSeconds(0.2);
  // Two lines came back from the pool and two were made.
  ASSERT_EQ(panel->subStatsObjs.size(), 4u);
  int shown = 0;
  for (const auto& line : panel->subStatsObjs) shown += line->GetNode()->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 4);
  EXPECT_FALSE(Text(panel->subStatsObjs[0]->statsText.Get()).empty());
}

// The healing bonus has no icon: its line shows no picture (an image without one would draw a blank box); the
// same pooled line shows its icon again for a stat that has one.
TEST_F(Widgets, AGearStatLineWithoutAnIconShowsNoPictureAndAReusedLineShowsItsIconAgain) {
  auto* panel = Make("screens/team/widgets/GearDetailPanel")->GetComponent<TD_GearDetailPanel>();
  ASSERT_NE(panel, nullptr);
  panel->EnableGearDetailPanel(GearWith({PC::GearStatsType::healBonusP}));
  StepSeconds(0.2);
  ASSERT_EQ(panel->subStatsObjs.size(), 1u);
  auto* line = panel->subStatsObjs[0].Get();
  EXPECT_FALSE(line->statsIcon->GetNode()->ActiveInHierarchy());
  EXPECT_FALSE(Text(line->statsText.Get()).empty());
  panel->DisablePanel();
  panel->EnableGearDetailPanel(GearWith({PC::GearStatsType::atk}));
  StepSeconds(0.2);
  ASSERT_EQ(panel->subStatsObjs.size(), 1u);
  EXPECT_TRUE(line->statsIcon->GetNode()->ActiveInHierarchy());
}

TEST(GearDetailStats, WritesFractionsAsPercentagesAndTruncatesTheRest) {
  struct Case {
    PC::GearStatsType type;
    float value;
    std::string text, icon;
  };
  const std::string half = engine::FormatValue(0.5f, "P1");
  ASSERT_NE(half.find("50.0"), std::string::npos) << half;
  const Case cases[] = {
      {PC::GearStatsType::atkP, 0.5f, half, "UIChar_atk"},
      {PC::GearStatsType::atk, 120.7f, "120", "UIChar_atk"},
      {PC::GearStatsType::def, -3.9f, "-3", "UIChar_def"},
      // The healing bonus is a fraction: 0.12 reads 12.0 %, not 0, and it has no icon.
      {PC::GearStatsType::healBonusP, 0.12f, engine::FormatValue(0.12f, "P1"), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TD_GearDetailStats::FormatValue(c.type, c.value), c.text) << static_cast<int>(c.type);
    EXPECT_EQ(TD_GearDetailStats::IconName(c.type), c.icon) << static_cast<int>(c.type);
  }
  EXPECT_NE(TD_GearDetailStats::FormatValue(PC::GearStatsType::healBonusP, 0.12f).find("12.0"), std::string::npos);
}

TEST_F(Widgets, StarsShowEarnedOutlinedAndPreviewedSlots) {
  auto* stars = Make("screens/team/widgets/LimitBreakStars")->GetComponent<LimitBreakUI>();
  ASSERT_NE(stars, nullptr);
  ASSERT_EQ(stars->activeStar.size(), 5u);
  const auto borders = [&] {
    int shown = 0;
    for (const auto& border : stars->starBorder) shown += border->GetNode()->ActiveSelf() ? 1 : 0;
    return shown;
  };
  stars->SetCurrentStart(3, 5);
  EXPECT_EQ(stars->ShownStars(), 3);
  EXPECT_EQ(borders(), 2);
  stars->SetCurrentStart(3, 4);
  EXPECT_EQ(stars->ShownStars(), 3);
  EXPECT_EQ(borders(), 1);
  EXPECT_FALSE(stars->starBorder[4]->GetNode()->ActiveSelf());

  stars->SetCurrentStart(3, 5);
  stars->SetPreviewStar(5);
  EXPECT_EQ(stars->ShownStars(), 5);
  EXPECT_EQ(stars->FlashingStars(), 2);
  EXPECT_EQ(stars->activeStar[3]->sprite, stars->sStarHighlight);
  EXPECT_EQ(stars->activeStar[2]->sprite, stars->sStarNormal);
  StepSeconds(0.4);
  // The animator pulses a previewed star.
  EXPECT_LT(stars->activeStar[3]->color.a, 1.0f);
  stars->SetPreviewStar(0);
  EXPECT_EQ(stars->FlashingStars(), 0);
  stars->SetCurrentStart(3, 5);
  EXPECT_EQ(stars->ShownStars(), 3);
  EXPECT_EQ(borders(), 2);
}

TEST_F(Widgets, StatRowsFormatValuesSignsAndChanges) {
  auto* block = Make("screens/team/widgets/StatBlock")->GetComponent<CharStatesUI>();
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->Rows().size(), 6u);
  CharStatesCellUI* row = block->Rows()[0];
  const engine::Color white = engine::Color::White();

  struct Value {
    float value;
    bool percentage;
    int digit;
    bool sign;
    std::string text;
  };
  const Value values[] = {
      {0, false, 0, true, "-"},          {0, true, 2, false, "-"},         {99999, false, 0, false, "99,999"},
      {150000, false, 0, false, "150K"}, {12.5f, false, 2, false, "12.5"}, {12, false, 2, false, "12"},
      {250, false, 0, true, "+250"},     {-250, false, 0, true, "-250"},
  };
  for (const Value& v : values) {
    row->statesValText->color = white;
    row->SetStateVal(v.value, v.percentage, v.digit, v.sign);
    EXPECT_EQ(row->sFinalString, v.text) << v.value;
    const engine::Color expected = !v.sign || v.value == 0 ? white
                                   : v.value > 0           ? engine::Color::Hex(CharStatesCellUI::kIncrease)
                                                           : engine::Color::Hex(CharStatesCellUI::kDecrease);
    EXPECT_EQ(row->statesValText->color, expected) << v.value;
  }

  struct Change {
    float value;
    bool percentage;
    bool shown;
    std::string text;
  };
  const Change changes[] = {{0.05f, false, false, ""},
                            {0.4f, false, true, "\u25B2 0"},
                            {0.0005f, true, false, ""},
                            {12, false, true, "\u25B2 12"}};
  for (const Change& c : changes) {
    row->ShowIncreaseVal(c.value, c.percentage, 0, true);
    EXPECT_EQ(Shown(row->increaseValText.Get()), c.shown) << c.value;
    if (c.shown) EXPECT_EQ(Text(row->increaseValText.Get()), c.text);
  }
  row->ShowDecreaseVal(-12, false, 0, true);
  EXPECT_EQ(Text(row->increaseValText.Get()), "\u25BC -12");

  // A change of exactly 0 hides the row's label; a table without Speed keeps Speed's value but sets its icon.
  block->ShowStatsChange({{row->statesType, 0.f}});
  EXPECT_FALSE(Shown(row->increaseValText.Get()));
  CharStatesCellUI* speed = nullptr;
  for (CharStatesCellUI* each : block->Rows()) {
    if (each->statesType == CharacterStatesType::Speed) speed = each;
  }
  ASSERT_NE(speed, nullptr);
  speed->SetStateVal(std::string("kept"));
  speed->imgStatsIcon->sprite.clear();
  block->RenewStateInfo({{CharacterStatesType::Attack, 10.f}});
  EXPECT_EQ(speed->sFinalString, "kept");
  EXPECT_EQ(speed->imgStatsIcon->sprite, speed->sSpd);

  // The type-on effect ends on the whole value.
  row->SetStateVal(1234, false, 0, false);
  row->StartTypeTextEffect();
  EXPECT_EQ(Text(row->statesValText.Get()), "<alpha=#00>1<alpha=#FF>,234");
  StepSeconds(0.15);
  EXPECT_EQ(Text(row->statesValText.Get()), "1<alpha=#00>,<alpha=#FF>234");
  StepSeconds(1);
  EXPECT_EQ(Text(row->statesValText.Get()), "1,234");
}

// The mythos fills: without a mythos every row reads "-"; compared with no mythos before, every stat it gives
// is green and a stat it lacks reads "-" in white; the level preview writes the gain in a green tag.
TEST_F(Widgets, MythosBlocksCompareAndPreviewLevels) {
  auto* block = Make("screens/team/widgets/StatBlock")->GetComponent<CharStatesUI>();
  ASSERT_NE(block, nullptr);
  ASSERT_FALSE(Player().Mythoses().empty()) << "the veteran has mythos";
  CharacterMythos worn;
  worn.EquipMythos(Player().Mythoses().begin()->second);
  ASSERT_TRUE(worn.mythosData);

  block->RenewMythosStateInfoColor(nullptr, nullptr);
  for (CharStatesCellUI* row : block->Rows()) EXPECT_EQ(row->sFinalString, "-");

  block->RenewMythosStateInfoColor(nullptr, &worn);
  int given = 0;
  for (CharStatesCellUI* row : block->Rows()) {
    const float value = CharStatesUI::StoredStat(worn, row->statesType);
    if (value > 0) {
      ++given;
      EXPECT_EQ(row->statesValText->color, (engine::Color{0, 1, 0, 1})) << static_cast<int>(row->statesType);
    } else {
      EXPECT_EQ(row->sFinalString, "-");
      EXPECT_EQ(row->statesValText->color, engine::Color::White());
    }
  }
  EXPECT_GT(given, 0);

  // Ten levels on: a stat that grows shows its old value, then "+" and the gain inside a green tag.
  block->RenewMythosStateInfo(&worn, 10, true);
  const auto record = worn.mythosData->mythosStaticData();
  ASSERT_TRUE(record);
  int grown = 0;
  for (CharStatesCellUI* row : block->Rows()) {
    const float later = MythosUtils::GetStatValue(*record, worn.mythosData->level() + 10,
                                                  CharStatesCellUI::GearStatOf(row->statesType));
    if (later <= CharStatesUI::StoredStat(worn, row->statesType)) continue;
    ++grown;
    EXPECT_NE(row->sFinalString.find("<color=green>+"), std::string::npos) << row->sFinalString;
    EXPECT_EQ(row->sFinalString.substr(row->sFinalString.size() - 8), "</color>");
  }
  EXPECT_GT(grown, 0);
}

// A mythos whose id the static table lacks is a data fault: each fill that reads the table sets the first row's
// icon and stops there, leaving every value (and the later rows' icons) as they were.
TEST_F(Widgets, MythosFillsStopAtTheFirstRowWithoutAStaticRecord) {
  auto* block = Make("screens/team/widgets/StatBlock")->GetComponent<CharStatesUI>();
  ASSERT_NE(block, nullptr);
  const auto rows = block->Rows();
  ASSERT_GE(rows.size(), 2u);
  auto stray = std::make_shared<Ulmar::Korvex::PlayfabPlayer::Mythos>();
  stray->instanceId = "stray";
  stray->mythosId = "NoSuchMythos";
  CharacterMythos worn;
  worn.mythosData = stray;
  const std::function<void()> fills[] = {
      [&] { block->RenewMythosStateInfo(stray); },
      [&] { block->RenewMythosStateInfo(&worn, 5, true); },
      [&] { block->RenewMythosStateInfoColor(&worn, 5); },
  };
  for (size_t i = 0; i < std::size(fills); ++i) {
    for (CharStatesCellUI* row : rows) {
      row->SetStateVal(std::string("kept"));
      row->imgStatsIcon->GetNode()->SetActive(false);
    }
    fills[i]();
    EXPECT_TRUE(rows[0]->imgStatsIcon->GetNode()->ActiveSelf()) << i;
    EXPECT_FALSE(rows[1]->imgStatsIcon->GetNode()->ActiveSelf()) << i;
    for (CharStatesCellUI* row : rows) EXPECT_EQ(Text(row->statesValText.Get()), "kept") << i;
  }
}

// A set line keeps its icon for a count of one to four sets and loses it outside; a set not complete is grey.
TEST_F(Widgets, GearSetLineDropsItsIconOutsideOneToFourSets) {
  engine::Node* node = root->AddChild("SetLine");
  auto* line = node->AddComponent<TD_GeatDetailSetDesc>();
  line->setDescText = node->AddChild("Text")->AddComponent<engine::ui::Label>();
  line->setIcon = node->AddChild("Icon")->AddComponent<engine::ui::Image>();
  line->setIcon->sprite = "art/atlases/StatsIcon/UIChar_atk";
  line->SetupGearDetailsetDesc("Two pieces: +10% attack", 2, true);
  EXPECT_EQ(line->setDescText->Text(), "Two pieces: +10% attack");
  EXPECT_EQ(line->setIcon->color, engine::Color::White());
  EXPECT_TRUE(static_cast<bool>(line->setIcon->GetSprite()));
  for (int count : {0, 5}) {
    line->setIcon->sprite = "art/atlases/StatsIcon/UIChar_atk";
    line->SetupGearDetailsetDesc("set", count, false);
    EXPECT_FALSE(static_cast<bool>(line->setIcon->GetSprite())) << count;
    EXPECT_EQ(line->setIcon->color, (engine::Color{0.5f, 0.5f, 0.5f, 1})) << count;
  }
}

TEST_F(Widgets, BlockShowsACharactersStats) {
  auto* block = Make("screens/team/widgets/StatBlock")->GetComponent<CharStatesUI>();
  const auto& character = gameData->gameCharData.at("Char_45");
  block->RenewCharacterStateInfo(*character);
  for (CharStatesCellUI* row : block->Rows()) {
    const bool percentage = CharStatesCellUI::IsPercentageRow(row->statesType);
    const float value = row->statesType == CharacterStatesType::Attack       ? character->attack()
                        : row->statesType == CharacterStatesType::CritChance ? character->critChance()
                                                                             : -1;
    if (value >= 0) EXPECT_EQ(row->sFinalString, CharStatesCellUI::FormatValue(value, percentage, 0));
  }
  // A row of a kind the fill does not know keeps its text.
  CharStatesCellUI* other = block->Rows().front();
  other->statesType = static_cast<CharacterStatesType>(9);
  other->SetStateVal(std::string("kept"));
  block->RenewCharacterStateInfo(*character);
  EXPECT_EQ(other->sFinalString, "kept");
}

// The character screens' picker shows characters not owned: grey, starless, named by their term; once one is
// acquired, renewing the cell gives it the player's model in colour.
TEST_F(Widgets, PickerCellOfACharacterNotOwnedTurnsToColourOnceAcquired) {
  std::shared_ptr<Ulmar::Korvex::StaticData::CharacterStaticData> stranger;
  std::string strangerId;
  for (const auto& [id, record] : GameState::CurrentPool().StaticCharacters()) {
    if (!gameData->gameCharData.Find(id) && record && record->rarity == PC::Rarity::SSR) {
      stranger = record;
      strangerId = id;
    }
  }
  ASSERT_TRUE(stranger);
  auto* cell = Make("screens/team/SelectCell")->GetComponent<TD_CharSelectCell>();
  ASSERT_NE(cell, nullptr);
  Await(cell->InitSetup(stranger));
  EXPECT_TRUE(engine::ui::IsGreyed(cell->charImg->GetNode()));
  EXPECT_EQ(cell->charData->staticID(), strangerId);
  EXPECT_EQ(Text(cell->nameText.Get()), LocalizationUtils::Direct("Character/" + strangerId));
  // Not owned: a renewal changes nothing.
  cell->RenewCharacterInfo();
  EXPECT_TRUE(engine::ui::IsGreyed(cell->charImg->GetNode()));
  auto model = std::make_shared<Data::CharacterData>(stranger, nullptr);
  gameData->gameCharData.insert_or_assign(strangerId, model);
  cell->RenewCharacterInfo();
  EXPECT_FALSE(engine::ui::IsGreyed(cell->charImg->GetNode()));
  EXPECT_TRUE(cell->limitBreakToggleGp->GetNode()->ActiveSelf());
  EXPECT_TRUE(cell->charClassIcon->GetNode()->ActiveSelf());
  gameData->gameCharData.erase(strangerId);
}

TEST_F(Widgets, FullStatsRowsWriteAPlainStatWithoutFloatNoise) {
  auto* stats = Make("screens/team/widgets/FullStats")->GetComponent<CharacterFullStatsController>();
  ASSERT_NE(stats, nullptr);
  CharacterStatsTextController* speed = stats->spdCharStates.Get();
  // A gear's speed percentage leaves -0.45 as -0.4499969 in single precision.
  speed->InitCharacterStatsWithDiff(BattleViewEnum::CharacterFullStats::Speed, 104.5500031f, -0.4499969f, false, 0);
  EXPECT_EQ(Text(speed->txtVal.Get()), "104.55");
  EXPECT_EQ(Text(speed->txtIncreaseVal.Get()), "\u25BC-0.45");
  speed->InitCharacterStatsWithDiff(BattleViewEnum::CharacterFullStats::Speed, 112, 7, false, 0);
  EXPECT_EQ(Text(speed->txtVal.Get()), "112");
  EXPECT_EQ(Text(speed->txtIncreaseVal.Get()), "\u25B27");
}

TEST_F(Widgets, FullStatsCountTheGearOfThePositionAndPreviewASwap) {
  auto* stats = Make("screens/team/widgets/FullStats")->GetComponent<CharacterFullStatsController>();
  ASSERT_NE(stats, nullptr);
  const auto team = Player().Teams().at("0");
  const auto& gears = team->equippedGearList;
  // An empty position shows the gear alone.
  stats->InitPanel("", 1, &gears);
  EXPECT_EQ(stats->baseAtk, 0);
  const ModifiedStats gearOnly = stats->modifiedStats;

  stats->InitPanel("Char_45", 1, &gears);
  const ModifiedStats current = stats->modifiedStats;
  EXPECT_GT(current.mAtk, gearOnly.mAtk);
  EXPECT_FALSE(stats->atkCharStates->txtIncreaseVal->GetNode()->ActiveSelf());

  // Only the entries of position 1 count, though the list holds the whole team's gear.
  std::vector<Ulmar::Korvex::PlayfabPlayer::Team::GearEquipped> own;
  for (const auto& entry : gears) {
    if (entry.pos == 1) own.push_back(entry);
  }
  stats->UpdateGearEquipped(&own, 1, "");
  EXPECT_EQ(stats->modifiedStats.mAtk, current.mAtk);

  // Previewing the gear already worn changes nothing.
  stats->UpdateGearEquipped(&gears, 1, own.front().gearInstanceId);
  EXPECT_EQ(stats->modifiedStats.mHp, current.mHp);
  EXPECT_FALSE(stats->hpCharStates->txtIncreaseVal->GetNode()->ActiveSelf());

  // A gear of a type the position lacks adds its stats, and the rows show the change.
  std::string other;
  for (const auto& [id, gear] : Player().Gears()) {
    const bool worn = std::any_of(own.begin(), own.end(), [&](const auto& e) { return e.gearType == gear->gearType; });
    if (!worn) other = id;
  }
  ASSERT_FALSE(other.empty());
  stats->UpdateGearEquipped(&gears, 1, other);
  const ModifiedStats change = GearUtils::GetModifiedStatsDifferent(stats->modifiedStats, current);
  const bool anyChange = change.mHp != 0 || change.mAtk != 0 || change.mDef != 0 || change.mSpd != 0 ||
                         change.mCritRate != 0 || change.mCritDmg != 0;
  EXPECT_TRUE(anyChange);
  if (change.mAtk > 0) EXPECT_EQ(Text(stats->atkCharStates->txtIncreaseVal.Get()).rfind("\u25B2", 0), 0u);
}

TEST_F(Widgets, CharacterIconFramesByRarityAndTenacityRowsAddUp) {
  auto* icon = Make("screens/team/widgets/CharacterIcon")->GetComponent<CharacterItemController>();
  ASSERT_NE(icon, nullptr);
  icon->InitPanel(" ");
  EXPECT_FALSE(icon->imgRarity->GetNode()->ActiveSelf());
  // A character after a blank id shows its frame again.
  icon->InitPanel("Char_45");
  StepSeconds(0.1);
  EXPECT_TRUE(icon->imgRarity->GetNode()->ActiveSelf());
  EXPECT_TRUE(static_cast<bool>(icon->imgChar->GetSprite()));

  icon->SetRarityGlow(PC::Rarity::UR5Star);
  EXPECT_EQ(icon->imgRarity->sprite, icon->sGreen);
  EXPECT_EQ(icon->imgDiv->color, icon->cGreenDiv);
  icon->SetRarityGlow(PC::Rarity::EX);
  EXPECT_EQ(icon->imgRarity->sprite, icon->sOrange);

  auto* row = Make("screens/team/widgets/TenacityRow")->GetComponent<CharacterTenacityUI>();
  ASSERT_NE(row, nullptr);
  const std::vector<PC::ForceColor> colours{PC::ForceColor::Red, PC::ForceColor::Red, PC::ForceColor::Blue};
  Await(row->CharacterTenacityUISetup(colours));
  Await(row->CharacterTenacityUISetup(colours));
  std::vector<engine::ui::Image*> icons;
  for (const auto& child : row->GetNode()->Children()) {
    if (child.get() != row->tenacityIcon.Get()) icons.push_back(child->GetComponent<engine::ui::Image>());
  }
  ASSERT_EQ(icons.size(), 6u);
  EXPECT_EQ(icons[2]->GetSprite().pixels, icons[5]->GetSprite().pixels);
  EXPECT_NE(icons[0]->GetSprite().pixels, icons[2]->GetSprite().pixels);
}

TEST_F(Widgets, AffinityStripPlacesEachTargetAndSwitchesWithItsTab) {
  using Affiliation = AffinityUI::Affiliation;
  auto* strip = Make("screens/team/widgets/AffinityStrip")->GetComponent<AffinityUI>();
  ASSERT_NE(strip, nullptr);
  // The four cells are the template's list, in placing order.
  ASSERT_EQ(strip->affinityCell.size(), 4u);
  const std::vector<Affiliation> two{{"", "Char_127", ""}, {"", "Force_Purple", ""}};
  strip->affinityUISetup(&two);
  StepSeconds(0.1);
  auto* first = strip->affinityCell[0].Get();
  auto* second = strip->affinityCell[1].Get();
  const auto& assets = CharacterSharedAssets::Shared();
  // A character in its own colour's frame, a colour alone, and the cells beyond the list with no colour.
  EXPECT_TRUE(first->goChar->ActiveSelf());
  EXPECT_EQ(first->imgTopCover->sprite, assets.affinity_V4_R_FrontP);
  EXPECT_FALSE(first->imgColorName->GetNode()->ActiveSelf());
  EXPECT_FALSE(second->goChar->ActiveSelf());
  EXPECT_EQ(second->imgColorName->sprite, assets.affinityColorName_V4_R_P);
  for (int i : {2, 3}) EXPECT_EQ(strip->affinityCell[i]->imgColorName->sprite, assets.affinityColorName_V4_R_NA);

  // The older look shows a colour alone as a character with no id: the plates of no colour.
  strip->v4 = false;
  strip->affinityUISetup(&two);
  StepSeconds(0.1);
  EXPECT_EQ(second->imgBg->sprite, assets.affinityBackNA);
  EXPECT_TRUE(second->imgTopCover->GetNode()->ActiveSelf());

  struct Target {
    std::string text, id;
    PC::ForceColor colour;
  };
  const Target targets[] = {{"Force_Pink", "", PC::ForceColor::None},
                            {"Force_Red_X", "Force_Red_X", PC::ForceColor::None},
                            {"Force_Yellow", "", PC::ForceColor::Yellow}};
  for (const Target& t : targets) {
    const auto [id, colour] = AffinityUI::ReadTarget(t.text);
    EXPECT_EQ(id, t.id) << t.text;
    EXPECT_EQ(colour, t.colour) << t.text;
  }

  // Deactivating an inactive strip changes nothing; forcing it still switches the cells' buttons off.
  EXPECT_FALSE(strip->isActivated());
  strip->Activate();
  EXPECT_TRUE(first->m_button->IsEnabled());
  strip->Deactivate();
  first->m_button->SetEnabled(true);
  strip->Deactivate();
  EXPECT_TRUE(first->m_button->IsEnabled());
  strip->ForceDeactivate();
  EXPECT_FALSE(first->m_button->IsEnabled());
  EXPECT_FALSE(strip->m_canvasGroup->interactable);
}

TEST_F(Widgets, PortraitShowsTheStoredLobbyCharacterOrTheDefault) {
  auto* portrait = Make("screens/team/widgets/CharacterPortrait")->GetComponent<CharacterPortraitController>();
  ASSERT_NE(portrait, nullptr);
  engine::SettingsStore::Shared().Delete(CharacterPortraitController::LobbyCharacter);
  Await(portrait->SetUpCharacterPortraitByPlayerPrefs());
  EXPECT_EQ(portrait->_currentCharacterId, "045");
  EXPECT_TRUE(portrait->spCharacter->GetNode()->ActiveSelf());
  EXPECT_FALSE(portrait->_charPortraitImg->GetNode()->ActiveSelf());
  const auto* first = portrait->spCharacter->Data();
  ASSERT_NE(first, nullptr);

  // Another character replaces the first figure; the stored choice stays.
  Await(portrait->SetUpCharacterPortrait("Char_127"));
  EXPECT_NE(portrait->spCharacter->Data(), first);
  EXPECT_EQ(portrait->_currentCharacterId, "045");

  engine::SettingsStore::Shared().SetText(CharacterPortraitController::LobbyCharacter, "127");
  Await(portrait->SetUpCharacterPortraitByPlayerPrefs());
  EXPECT_EQ(portrait->_currentCharacterId, "127");
  engine::SettingsStore::Shared().Delete(CharacterPortraitController::LobbyCharacter);
}

TEST_F(Widgets, SkillBlockFillsItsNumbersFromTheLevelAndNamesItsTargets) {
  auto* block = Make("screens/team/widgets/SkillDetail")->GetComponent<CharSkillDetailObj>();
  ASSERT_NE(block, nullptr);
  SkillInfoPanelData data;
  data.skillId = "sample";
  data.skillDesc = "Deals {0} damage and heals {1}.";
  data.curskillLv = 1;
  data.lvValDict[1] = {120, 35};
  data.lvValDict[2] = {150, 40, 5};
  block->UpdateSkillDesc(data);
  const std::string first = Text(block->skillDescText.Get());
  EXPECT_NE(first.find(">120</color>"), std::string::npos) << first;
  EXPECT_NE(first.find(">35</color>"), std::string::npos) << first;
  // A level whose values do not match the placeholders shows 0.1 in each.
  data.curskillLv = 2;
  block->UpdateSkillDesc(data);
  const std::string second = Text(block->skillDescText.Get());
  EXPECT_NE(second.find(">0.1</color> damage and heals <color"), std::string::npos) << second;
  EXPECT_EQ(second.find("150"), std::string::npos);

  // Castable skills name their targets; only a soul skill shows its cost.
  engine::Node* holder = root->AddChild("Skills");
  auto* all = holder->AddComponent<QvActiveSkill>();
  all->targetSelection = BattleViewEnum::TargetSelection::All;
  block->SkillTargetHandle(all);
  EXPECT_EQ(Text(block->txtTarget.Get()), "[" + LocalizationUtils::Direct("CharacterPortfo/MultiTarget_Text") + "]");
  all->targetSelection = BattleViewEnum::TargetSelection::Self;
  block->SkillTargetHandle(all);
  EXPECT_EQ(Text(block->txtTarget.Get()), LocalizationUtils::Direct("CharacterPortfo/SingleTarget_Text"));
  block->SkillCostHandle(all);
  EXPECT_FALSE(block->goCostGroup->ActiveSelf());
  all->skillType = QvSkill::SkillType::SoulSkill;
  all->cost = 4;
  block->SkillCostHandle(all);
  EXPECT_TRUE(block->goCostGroup->ActiveSelf());
  EXPECT_EQ(Text(block->txtCost.Get()), "4");

  // Each status-adding action fills the next icon slot; a status without an icon of its own shows the
  // general icon of a status that is neither buff nor debuff. Other actions take no slot.
  auto* stun = holder->AddComponent<QvAddStatusAction>();
  stun->addedstatus = BattleViewEnum::StatusEnum::Stun;
  auto* plain = holder->AddComponent<QvAdditionAction>();
  auto* accel = holder->AddComponent<QvAddStatusAction>();
  accel->addedstatus = BattleViewEnum::StatusEnum::Accel;
  Await(block->SkillIconListHandle({stun, plain, accel}));
  ASSERT_GE(block->statusIconList.size(), 3u);
  const std::string atlas = "art/atlases/StatusIconAtlas/UI_Battle_statusIcon_";
  const std::vector<std::string> shown = {atlas + "Stun", atlas + "Neutral"};
  for (size_t i = 0; i < shown.size(); ++i) {
    engine::ui::Image* icon = block->statusIconList[i].Get();
    const engine::Sprite expected = engine::Assets::Main().LoadSprite(shown[i]);
    EXPECT_TRUE(icon->GetNode()->ActiveSelf()) << i;
    EXPECT_EQ(icon->GetSprite().texture, expected.texture) << shown[i];
    EXPECT_EQ(icon->GetSprite().pixels.x, expected.pixels.x) << shown[i];
    EXPECT_EQ(icon->GetSprite().pixels.y, expected.pixels.y) << shown[i];
  }
  EXPECT_FALSE(block->statusIconList[2]->GetNode()->ActiveSelf());
}

TEST_F(Widgets, PickingGridMarksDisabledEntriesAndReportsClicks) {
  auto* grid = Make("screens/team/widgets/TeamCharacterGrid")->GetComponent<TeamCharacterGridView>();
  ASSERT_NE(grid, nullptr);
  grid->GetNode()->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({500, 500});
  grid->cellSize = {120, 160};
  Step();
  grid->Initialize();
  EXPECT_EQ(grid->perLine, 4);

  std::vector<TeamCharacterItemData> entries;
  for (const auto& [id, model] : gameData->gameCharData)
    entries.emplace_back(model, engine::Sprite{}, engine::Sprite{});
  ASSERT_GE(entries.size(), 2u);
  entries[0].disable = true;
  grid->SetItems(entries);
  Step();
  int clicked = -1;
  grid->OnCellClicked([&](int index, TeamCharacterScrollCell*) { clicked = index; });
  auto* cell = static_cast<TeamCharacterScrollCell*>(grid->CellFor(0));
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->_button->interactable);
  EXPECT_EQ(cell->_disableObjTF->localScale.x, 1);
  // The same cell showing an entry that is not disabled takes taps and drops the mark again.
  cell->UpdateContent(&grid->Item<TeamCharacterItemData>(1));
  EXPECT_TRUE(cell->_button->interactable);
  EXPECT_EQ(cell->_disableObjTF->localScale.x, 0);
  EXPECT_EQ(Text(cell->_charNameText.Get()), entries[1].charData->characterName());
  cell->UpdateContent(nullptr);
  EXPECT_EQ(cell->_emptyObjTF->localScale.x, 1);
  EXPECT_EQ(cell->_normalObjTF->localScale.x, 0);

  auto* second = static_cast<TeamCharacterScrollCell*>(grid->CellFor(1));
  ASSERT_NE(second, nullptr);
  second->_button->Press();
  EXPECT_EQ(clicked, 1);

  grid->UpdateSelection(2);
  const int refreshes = grid->RefreshCount();
  grid->UpdateSelection(2);
  EXPECT_EQ(grid->RefreshCount(), refreshes);
}

TEST_F(Widgets, CardEntersWithItsStarsOneAfterAnother) {
  auto* card = Make("screens/team/widgets/TeamCharacterCard")->GetComponent<TeamCharacter>();
  ASSERT_NE(card, nullptr);
  std::shared_ptr<Data::CharacterData> ssr;
  for (const auto& [id, model] : gameData->gameCharData) {
    if (model->originRarity() == PC::Rarity::SSR) ssr = model;
  }
  ASSERT_TRUE(ssr);
  card->SetUp(ssr);
  ASSERT_NE(card->_charSpine.Get(), nullptr);
  // The portrait is the build's picture by the character's number id, and the build holds it.
  EXPECT_EQ(card->_charImg->sprite, "CharPortrait2/CharPortrait_" + ExString::GetCharNumID(ssr->staticID()));
  EXPECT_TRUE(card->_charImg->GetSprite());
  const auto stars = card->_charRarityImgList;
  ASSERT_EQ(stars.size(), 7u);
  for (size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(stars[i]->GetNode()->localScale.x, i < 5 ? 1 : 0) << i;
  // The first star starts at once, the fifth 0.2 s later.
  StepSeconds(0.1);
  EXPECT_GT(stars[0]->color.a, 0);
  EXPECT_EQ(stars[4]->color.a, 0);
  StepSeconds(1);
  EXPECT_EQ(stars[4]->color.a, 1);
  EXPECT_EQ(Text(card->_lvNumAnim->numberText.Get()), std::to_string(Player().Lv()));

  card->SetUp(nullptr);
  Step(2);
  EXPECT_EQ(card->_charContentTF->localScale.x, 0);
  EXPECT_EQ(card->_charSpine.Get(), nullptr);
  EXPECT_TRUE(card->_spineRoot->Children().empty());
}

TEST_F(Widgets, DropLocationsListTheLikeliestStageFirstAndLockedStagesIgnoreTaps) {
  // The item that drops in the most stages.
  std::string item;
  size_t most = 0;
  for (const auto& [id, record] : gameData->itemDropLocationDict) {
    if (record.dropRateDict.size() > most) most = record.dropRateDict.size(), item = id;
  }
  ASSERT_GE(most, 2u);
  auto* holder = Make("screens/items/DropLocations")->GetComponent<DropLocationItemHolderController>();
  holder->InitHolder(item);
  ASSERT_EQ(holder->dropLocationItemControllers.size(), most);
  const auto& rates = gameData->itemDropLocationDict.at(item).dropRateDict;
  float previous = 2;
  for (const auto& entry : holder->dropLocationItemControllers) {
    const auto* label = entry->txtChapter.Get();
    ASSERT_NE(label, nullptr);
    float rate = -1;
    for (const auto& [dungeon, probability] : rates) {
      const auto& stage = *GameState::CurrentPool().StaticDungeons().at(dungeon);
      const std::string shown = DungeonUtils::GetDungeonTypePrefix(stage.dungeonType);
      if (label->Text().rfind(shown, 0) == 0 && rate < 0) rate = probability;
    }
    EXPECT_LE(rate, previous);
    previous = std::max(rate, 0.0f);
    EXPECT_FALSE(Text(entry->txtDropRate.Get()).empty());
  }
  // A stage outside the main story shows the prefix and its id without the type's two letters and the zeros,
  // and no episode-stage text.
  auto* supply = Make("screens/items/DropLocationItem")->GetComponent<DropLocationItemControllerV2>();
  supply->SetContent(*GameState::CurrentPool().StaticDungeons().at("RS_I400001_2"), 1.0f);
  EXPECT_EQ(Text(supply->txtChapter.Get()), "RQ. _I41_2");
  EXPECT_FALSE(supply->txtEpisodeStage->GetNode()->ActiveSelf());
  // A second fill replaces the entries.
  holder->InitHolder(item);
  Step();
  EXPECT_EQ(holder->dropLocationItemControllers.size(), most);
  EXPECT_EQ(holder->itemContent->Children().size(), most);

  // A locked stage shows the lock and ignores a tap; an open one reports it.
  auto* entry = Make("screens/items/DropLocationItem")->GetComponent<DropLocationItemControllerV2>();
  std::shared_ptr<const DropLocationItemControllerV2::Stage> locked, open;
  for (const auto& [id, stage] : GameState::CurrentPool().StaticDungeons()) {
    const bool unlocked = DungeonUtils::CheckIsStageUnlocked(id);
    if (!unlocked && !locked) locked = stage;
    if (unlocked && !open && stage->dungeonType == PC::DungeonType::MainQuest) open = stage;
  }
  ASSERT_TRUE(locked && open);
  int taps = 0;
  entry->InitItem(locked, 0.5f, [&](const auto&) { ++taps; });
  EXPECT_EQ(entry->imgState->sprite, entry->sLock);
  entry->button->clicked.Raise();
  EXPECT_EQ(taps, 0);
  entry->SetContent(*open, 1.0f);
  entry->button->clicked.Raise();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(Text(entry->txtEpisodeStage.Get()), DropLocationItemControllerV2::EpisodeStage(*open));
  DropLocationItemControllerV2::Stage sample = *open;
  sample.episode = "3", sample.stage = "12";
  EXPECT_EQ(DropLocationItemControllerV2::EpisodeStage(sample), "03-12");
}

// A rarity text names the tiers from R up and leaves the two lowest as they were.
TEST_F(Widgets, RarityTextNamesTheTiersAboveTheLowest) {
  engine::Node* node = root->AddChild("Rarity");
  auto* label = node->AddComponent<engine::ui::Label>();
  auto* rarity = node->AddComponent<RarityText>();
  label->SetText("-");
  rarity->RairtyTextSetup(PC::Rarity::N);
  EXPECT_EQ(label->Text(), "-");
  const std::pair<PC::Rarity, std::string> cases[] = {
      {PC::Rarity::R, "R"}, {PC::Rarity::SSR, "SSR"}, {PC::Rarity::UR5Star, "UR5Star"}, {PC::Rarity(2), "2"}};
  for (const auto& [value, name] : cases) {
    rarity->RairtyTextSetup(value);
    EXPECT_EQ(label->Text(), name);
  }
  rarity->RairtyTextSetup(PC::Rarity::C);
  EXPECT_EQ(label->Text(), "2");
}

TEST_F(Widgets, RequiredItemsAndTheCurrencyCounter) {
  auto* required = Make("screens/items/RequireItem")->GetComponent<RequireItemUI>();
  required->InitRequireItemUI("I600006", PC::ItemType::Exp, 5);
  EXPECT_FALSE(required->reqItemText->GetNode()->ActiveSelf());
  // The amount is written, its visibility left as it was.
  required->InitRequireItemUI("I200001", PC::ItemType::Item, 7);
  EXPECT_EQ(Text(required->reqItemText.Get()), "7");
  EXPECT_FALSE(required->reqItemText->GetNode()->ActiveSelf());

  // Three set-ups of one counter listen to the currency refresh once; a destroyed counter no longer hears it.
  auto* game = managers->AddRoot("Game")->AddComponent<MainGameManager>();
  engine::Node* node = root->AddChild("Counter");
  auto* counter = node->AddComponent<ResinController>();
  Await(counter->InitController("CUR00003", -1, nullptr));
  counter->InitController();
  Await(counter->InitController("CUR00003", -1, nullptr));
  EXPECT_EQ(game->OnRefreshableItemsUpdate.Count(), 1u);
  node->DestroyNow();
  game->OnRefreshableItemsUpdate.Raise();
  EXPECT_EQ(game->OnRefreshableItemsUpdate.Count(), 0u);

  // A page's top-bar counter shows its currency when it shows and follows its amount while it shows: a forge or
  // a raid in a popup over the page spends it without telling the counter.
  engine::Node* barNode = root->AddChild("TopBarCounter");
  barNode->SetActive(false);
  auto* bar = barNode->AddComponent<ResinController>();
  bar->txtResin = barNode->AddChild("Amount")->AddComponent<engine::ui::Label>();
  bar->shownCurrencyId = ResinController::kResinId;
  auto& resin = Player().Currencies().at(ResinController::kResinId)->amount;
  resin = 152;
  barNode->SetActive(true);
  Step();
  EXPECT_EQ(Text(bar->txtResin.Get()), "152");
  resin -= 16;
  Step();
  EXPECT_EQ(Text(bar->txtResin.Get()), "136");
}

// A counter of a given currency takes that currency's icon from the asset manager and binds its add button to it;
// set up again for the same currency it keeps both, for another it loads the icon and binds the button anew.
TEST_F(Widgets, ACounterTakesItsCurrencysIconAndButtonOnlyWhenTheCurrencyChanges) {
  auto icon = [&](const std::string& currencyId) {
    auto load = AssetManager::Instance()->GetCurrencyIcon(currencyId);
    StepUntil([&] { return load.IsDone(); });
    return load.Result().value_or(engine::Sprite{});
  };
  engine::Node* node = root->AddChild("Counter");
  auto* counter = node->AddComponent<ResinController>();
  counter->txtResin = node->AddChild("Amount")->AddComponent<engine::ui::Label>();
  counter->txtMaxResin = node->AddChild("Max")->AddComponent<engine::ui::Label>();
  counter->imgIcon = node->AddChild("Icon")->AddComponent<engine::ui::Image>();
  counter->btnAddResin = node->AddChild("Add")->AddComponent<engine::ui::Button>();
  std::vector<std::string> first, second;
  Await(counter->InitController("CUR00003", -1, [&](const std::string& id) { first.push_back(id); }));
  const engine::Sprite crystal = icon("CUR00003");
  ASSERT_TRUE(crystal);
  EXPECT_EQ(counter->imgIcon->GetSprite().pixels, crystal.pixels);
  EXPECT_FALSE(counter->txtMaxResin->GetNode()->ActiveSelf());
  counter->btnAddResin->Press();
  EXPECT_EQ(first, std::vector<std::string>{"CUR00003"});
  Await(counter->InitController("CUR00003", -1, [&](const std::string& id) { second.push_back(id); }));
  counter->btnAddResin->Press();
  EXPECT_EQ(first.size(), 2u);
  EXPECT_TRUE(second.empty());
  Await(counter->InitController("CUR00001", 100, [&](const std::string& id) { second.push_back(id); }));
  const engine::Sprite coin = icon("CUR00001");
  ASSERT_TRUE(coin);
  EXPECT_EQ(counter->imgIcon->GetSprite().pixels, coin.pixels);
  EXPECT_TRUE(counter->txtMaxResin->GetNode()->ActiveSelf());
  EXPECT_EQ(Text(counter->txtMaxResin.Get()), "/100");
  counter->btnAddResin->Press();
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(second, std::vector<std::string>{"CUR00001"});
}

class WidgetsPicture : public equipmenttest::VeteranFixture<ScreensTest>,
                       public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  void SetUp() override {
    drawing = true;
    windowSize = GetParam();
    VeteranFixture<ScreensTest>::SetUp();
  }
};

TEST_P(WidgetsPicture, AllWidgetsFilledFromThePlayer) {
  engine::Node* gallery = engine::Template::Find("screens/team/widgets/Gallery")->Instantiate(root);
  Step();
  auto find = [&](const std::string& path) { return gallery->Find("Content/" + path); };
  const auto team = Player().Teams().at("0");
  const auto& worn = team->equippedGearList;

  // The panel's owner names the gear.
  const auto& shownGear = Player().Gears().at(worn.front().gearInstanceId);
  auto* gearPanel = find("GearDetail")->GetComponent<TD_GearDetailPanel>();
  gearPanel->gearText->SetText(LocalizationUtils::GetGearName(shownGear->gearId, shownGear->gearType));
  gearPanel->EnableGearDetailPanel(shownGear);
  const auto& character = gameData->gameCharData.at("Char_45");
  find("StatsPanel/Block")->GetComponent<CharStatesUI>()->RenewCharacterStateInfo(*character);
  auto* full = find("FullPanel/FullStats")->GetComponent<CharacterFullStatsController>();
  full->InitPanel("Char_45", 1, &worn);
  std::string spare;
  for (const auto& [id, gear] : Player().Gears()) {
    if (!team->GetCharacterIdOfGearEquipped(id) && gear->gearType == PC::GearType::sword) spare = id;
  }
  if (!spare.empty()) full->UpdateGearEquipped(&worn, 1, spare);

  const int most = CharacterUtils::GetBreakthroughMaxStarByRarity(character->originRarity());
  find("StarsPanel/Earned")->GetComponent<LimitBreakUI>()->SetCurrentStart(most, most);
  find("StarsPanel/Capped")->GetComponent<LimitBreakUI>()->SetCurrentStart(2, 4);
  auto* preview = find("StarsPanel/Preview")->GetComponent<LimitBreakUI>();
  preview->SetCurrentStart(3, 5);
  preview->SetPreviewStar(5);
  find("StarsPanel/Diamonds/Dark")->GetComponent<BreakthroughDiamondController>()->SetDiamondState(false);

  const char* ids[] = {"Char_45", "Char_127", "Char_1"};
  const char* icons[] = {"First", "Second", "Third"};
  for (int i = 0; i < 3; ++i)
    find(std::string("IconsPanel/Icons/") + icons[i])->GetComponent<CharacterItemController>()->InitPanel(ids[i]);
  const auto colours = gameData->gameCharData.at("Char_127")->StaticTenacityColor();
  static_cast<void>(
      find("IconsPanel/Tenacity")->GetComponent<CharacterTenacityUI>()->CharacterTenacityUISetup(colours));
  static_cast<void>(
      find("IconsPanel/TenacityGlow")->GetComponent<CharacterTenacityUI>()->CharacterTenacityUISetup(colours));
  static_cast<void>(
      find("PortraitPanel/Chosen")->GetComponent<CharacterPortraitController>()->SetUpCharacterPortraitByPlayerPrefs());
  static_cast<void>(
      find("PortraitPanel/Other")->GetComponent<CharacterPortraitController>()->SetUpCharacterPortrait("Char_127"));
  // The skill block as the character screens fill it: the rage skill of the character at its level.
  {
    const auto& model = gameData->gameCharData.at("Char_45");
    for (const auto& skill : model->staticData->skill) {
      if (skill.skillId.find("Rage") == std::string::npos) continue;
      SkillInfoPanelData data;
      data.skillId = skill.skillId;
      data.skillName = LocalizationUtils::GetCharacterSkillName(skill.skillId);
      data.skillDesc = LocalizationUtils::GetCharacterSkillDesc(skill.skillId);
      data.curskillLv = 1;
      for (const auto& level : skill.lvUpRequirement) data.lvValDict[level.toLv] = level.skillVals;
      auto* block = find("SkillPanel/Skill")->GetComponent<CharSkillDetailObj>();
      block->skillTitleText->SetText(data.skillName);
      block->levelLabel->SetText("1");
      block->UpdateSkillDesc(data);
      block->goCostGroup->SetActive(false);
    }
  }
  const auto& affiliations = gameData->gameCharData.at("Char_3")->staticData->affiliation;
  find("AffinityPanel/Characters")->GetComponent<AffinityUI>()->affinityUISetup(&affiliations);
  const std::vector<AffinityUI::Affiliation> colours4{
      {"", "Force_Red", ""}, {"", "Force_Blue", ""}, {"", "Force_Green", ""}, {"", "Force_Yellow", ""}};
  find("AffinityPanel/Colours")->GetComponent<AffinityUI>()->affinityUISetup(&colours4);
  StepSeconds(0.6);
  Save("widgets-" + std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)));
}

INSTANTIATE_TEST_SUITE_P(Shapes, WidgetsPicture,
                         ::testing::Values(engine::Vector2{1280, 720}, engine::Vector2{1024, 768}));

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

TEST_P(WidgetsPicture, PickingCardAndGrid) {
  engine::Node* gallery = engine::Template::Find("screens/team/widgets/PickGallery")->Instantiate(root);
  Step();
  auto* grid = gallery->Find("Content/GridPanel/Grid")->GetComponent<TeamCharacterGridView>();
  grid->Initialize();
  std::vector<TeamCharacterItemData> entries;
  const auto& assets = engine::Assets::Main();
  for (const auto& [id, model] : gameData->gameCharData) {
    entries.emplace_back(model, engine::Assets::Main().LoadSprite(ScreenArt::CharacterListSprite(model->staticID())),
                         engine::Sprite{});
  }
  (void)assets;
  if (entries.size() > 3) entries[3].disable = true;
  const char* needed[][2] = {{"First", "I200001"}, {"Second", "I300001"}, {"Third", "I400001"}};
  int amount = 3;
  for (const auto& [cell, id] : needed) {
    gallery->Find(std::string("Content/ItemsPanel/Required/") + cell)
        ->GetComponent<RequireItemUI>()
        ->InitRequireItemUI(id, PC::ItemType::Item, amount++);
  }
  std::string item;
  size_t most = 0;
  for (const auto& [id, record] : gameData->itemDropLocationDict) {
    if (record.dropRateDict.size() > most) most = record.dropRateDict.size(), item = id;
  }
  gallery->Find("Content/ItemsPanel/Drops")->GetComponent<DropLocationItemHolderController>()->InitHolder(item);
  grid->SetItems(entries);
  auto* card = gallery->Find("Content/Card")->GetComponent<TeamCharacter>();
  card->SetUp(gameData->gameCharData.at("Char_127"));
  StepSeconds(1.5);
  Save("pick-" + std::to_string(int(windowSize.x)) + "x" + std::to_string(int(windowSize.y)));
}

}  // namespace
}  // namespace screenstest
