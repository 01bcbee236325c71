// A card's break display in a running battle: its number and its colour cells follow the unit's break bar,
// a break held for a watched cast shows with that cast's last hurt key, and the colour rows follow the force
// colour.
#include "HudFixture.h"
#include "app/assets/AssetManager.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/screen/hud/TenacityBar.h"
#include "battle/screen/hud/TenacityV2Group.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "platform/ui/graphics/Label.h"
#include "rules/presentation/SharedAssets.h"

namespace screentest {
namespace {

// A card's break display follows the unit's break bar: a hit with no watched animation lowers the number at
// once, the last segment gives the grey zero look, a reset the coloured one; a wait for the hurt events of
// a watched cast ends with that cast.
TEST_F(HudTest, TheBreakDisplayFollowsTheBarAndAWatchedCastsEndDropsItsWait) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  CharacterUnitBase* unit = Unit(false, 0);
  auto* bar = unit->node().AddChild("Break")->AddComponent<QvTenacityV2>();
  bar->SkillSetup(unit, "Tenacity", 1);
  auto* display = Card(0)->tenacityV2GroupController.Get();
  ASSERT_NE(display, nullptr);
  display->node().SetActive(true);
  display->InitController(unit);
  ASSERT_TRUE(display->node().ActiveSelf());
  const int full = bar->tenacityCount;
  ASSERT_GE(full, 2);
  CharacterUnitBase* attacker = Unit(true, 1);
  const auto hit = [&](int count) { bar->BreakTenacity(attacker, {PC::ForceColor::Red}, count, true, ""); };
  EXPECT_EQ(display->txtTenacityCount->Text(), std::to_string(full));
  EXPECT_EQ(display->txtTenacityCount->color, engine::Color::Hex(0xFFB293));
  hit(1);
  EXPECT_EQ(display->txtTenacityCount->Text(), std::to_string(full - 1));
  hit(full - 1);
  EXPECT_EQ(display->txtTenacityCount->Text(), "0");
  EXPECT_EQ(display->txtTenacityCount->color, engine::Color::Hex(0x808080));
  bar->ResetTenacityCount();
  EXPECT_EQ(display->txtTenacityCount->Text(), std::to_string(full));
  EXPECT_EQ(display->txtTenacityCount->color, engine::Color::Hex(0xFFB293));

  // Waiting for three hurt events of a cast that ends after one: the number falls at the cast's end.
  display->breakTenacitySrc = attacker;
  display->totalHurtEvent = 3;
  hit(1);
  EXPECT_EQ(display->txtTenacityCount->Text(), std::to_string(full));
  display->TriggerSpineAniamtion("event_Hurt");
  EXPECT_EQ(display->txtTenacityCount->Text(), std::to_string(full));
  UnitList none;
  display->OnSkillEnd(attacker->GetActiveSkill(SkillType::BasicAttack), none);
  EXPECT_EQ(display->txtTenacityCount->Text(), std::to_string(full - 1));
  EXPECT_EQ(display->totalHurtEvent, 0);
}

// The break bar's colour cells on a card: a break with no followed animation breaks the attacking colours at
// once, an empty bar greys every cell, a reset brings the tint back; a break during a cast with three hurt
// keys shows at the third; a weak-point change on an empty bar shows fresh cells of the new colours in the
// normal tint and leaves the count; the unit's death greys every cell. Outside battle the row is fixed.
TEST_F(HudTest, TheBreakCellsBreakWithTheLastHurtKeyGreyWhenEmptyAndComeBackOnAReset) {
  Calm();
  scene->AddRoot("AssetManager")->AddComponent<AssetManager>();  // where the cells' "Tenacity" atlas comes from
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  CharacterUnitBase* unit = Unit(false, 0);
  auto* bar = unit->node().AddChild("Break")->AddComponent<QvTenacityV2>();
  bar->SkillSetup(unit, "Tenacity", 1);
  bar->weakPointColors = {PC::ForceColor::Red, PC::ForceColor::Blue};
  unit->passiveSkills[SkillType::Tenacity] = engine::Ref<QvPassiveSkill>(bar);
  CharacterTenacityControl* cells = Card(0)->characterTenacityControl.Get();
  ASSERT_NE(cells, nullptr);
  static_cast<void>(cells->CharacterTenacityUISetup(engine::Ref<CharacterUnitBase>(unit)));
  Step(2);
  ASSERT_EQ(cells->ShownCells().size(), 2u);
  CharacterTenacityCell* red = cells->tenacityCellDict.at(PC::ForceColor::Red).Get();
  CharacterTenacityCell* blue = cells->tenacityCellDict.at(PC::ForceColor::Blue).Get();
  EXPECT_TRUE(red->tenacityImg->GetSprite().texture);
  EXPECT_EQ(red->tenacityImg->color, red->cAlive);
  const int full = bar->tenacityCount;
  ASSERT_GE(full, 2);
  CharacterUnitBase* attacker = Unit(true, 1);
  const auto hit = [&](int count) { bar->BreakTenacity(attacker, {PC::ForceColor::Red}, count, true, ""); };

  hit(1);
  EXPECT_TRUE(red->isBreak);
  EXPECT_FALSE(blue->isBreak);
  EXPECT_EQ(red->tenacityImg->color, red->cAlive);
  hit(full - 1);
  EXPECT_EQ(red->tenacityImg->color, red->cDead);
  EXPECT_EQ(blue->tenacityImg->color, blue->cDead);
  bar->ResetTenacityCount();
  EXPECT_FALSE(red->isBreak);
  EXPECT_EQ(red->tenacityImg->color, red->cAlive);
  EXPECT_EQ(blue->tenacityImg->color, blue->cAlive);

  // A cast with three hurt keys: the break waits for the third.
  cells->breakTenacitySrc = attacker;
  cells->totalHurtEvent = 3;
  hit(1);
  EXPECT_FALSE(red->isBreak);
  cells->TriggerSpineAniamtion("event_Hurt");
  cells->TriggerSpineAniamtion("event_Damage");
  cells->TriggerSpineAniamtion("event_Hurt");
  EXPECT_FALSE(red->isBreak);
  cells->TriggerSpineAniamtion("event_Hurt");
  EXPECT_TRUE(red->isBreak);
  EXPECT_EQ(cells->totalHurtEvent, 0);

  // Emptied, then the weak points change: new colours, normal tint, the hidden cells taken again.
  hit(full);
  ASSERT_TRUE(bar->IsAllBroken());
  const size_t made = cells->tenacityCell.size();
  bar->ChangeTenacityWeakPoint({{PC::ForceColor::Red, PC::ForceColor::Green}});
  ASSERT_EQ(cells->ShownCells().size(), 2u);
  EXPECT_TRUE(cells->tenacityCellDict.contains(PC::ForceColor::Green));
  EXPECT_FALSE(cells->tenacityCellDict.contains(PC::ForceColor::Red));
  for (CharacterTenacityCell* cell : cells->ShownCells()) EXPECT_EQ(cell->tenacityImg->color, cell->cAlive);
  EXPECT_EQ(cells->tenacityCell.size(), made);

  cells->OnCharacterDeath(unit, attacker);
  for (CharacterTenacityCell* cell : cells->ShownCells()) {
    EXPECT_TRUE(cell->isDead);
    EXPECT_EQ(cell->tenacityImg->color, cell->cDead);
  }

  // The fixed row: one cell per colour in order, the shared "no colour" picture for None; a later set-up
  // hides the earlier row's cells and makes new ones.
  engine::Node* rowNode = Screen()->node().AddChild("Row");
  auto* row = rowNode->AddComponent<CharacterTenacityControl>();
  CharacterSharedAssets shared;
  shared.tenacityRed = "art/atlases/Tenacity/TenacityR";
  shared.tenacityNA = "art/atlases/Tenacity/TenacityG";
  row->CharacterTenacityUISetup({PC::ForceColor::Red, PC::ForceColor::None}, shared);
  ASSERT_EQ(row->ShownCells().size(), 2u);
  EXPECT_TRUE(row->ShownCells()[1]->tenacityImg->GetSprite().texture);
  row->CharacterTenacityUISetup({}, shared);
  EXPECT_TRUE(row->ShownCells().empty());
  EXPECT_EQ(row->tenacityCell.size(), 2u);
  // Each set-up makes its own cells: the earlier ones stay hidden.
  row->CharacterTenacityUISetup({PC::ForceColor::Red}, shared);
  ASSERT_EQ(row->ShownCells().size(), 1u);
  EXPECT_EQ(row->tenacityCell.size(), 3u);
  EXPECT_EQ(row->ShownCells()[0], row->tenacityCell[2].Get());
}

// Both break displays of a card follow the cast that hits their unit through the caster's own keys: a break
// shows with the attacker's hurt key (not its damage key), a new cast shows a break still held for the last
// one, and the unit's death leaves the caster's keys to the cells alone.
TEST_F(HudTest, BothBreakDisplaysShowABreakWithTheLastHurtKeyOfTheCastThatHitsTheUnit) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  CharacterUnitBase* unit = Unit(false, 0);
  auto* bar = unit->node().AddChild("Break")->AddComponent<QvTenacityV2>();
  bar->SkillSetup(unit, "Tenacity", 1);
  bar->weakPointColors = {PC::ForceColor::Red};
  unit->passiveSkills[SkillType::Tenacity] = engine::Ref<QvPassiveSkill>(bar);
  auto* number = Card(0)->tenacityV2GroupController.Get();
  CharacterTenacityControl* cells = Card(0)->characterTenacityControl.Get();
  ASSERT_TRUE(number && cells);
  number->node().SetActive(true);
  number->InitController(unit);
  static_cast<void>(cells->CharacterTenacityUISetup(engine::Ref<CharacterUnitBase>(unit)));
  Step(2);
  CharacterTenacityCell* red = cells->tenacityCellDict.at(PC::ForceColor::Red).Get();
  const int full = bar->tenacityCount;
  ASSERT_GE(full, 2);
  CharacterUnitBase* attacker = Unit(true, 1);
  const auto hit = [&] { bar->BreakTenacity(attacker, {PC::ForceColor::Red}, 1, true, ""); };
  const auto shown = [&] { return number->txtTenacityCount->Text(); };
  UnitList targets{engine::Ref<CharacterUnitBase>(unit)};
  const auto cast = [&](const char* animation) {
    ASSERT_TRUE(attacker->PlaySkillAnimation(animation));
    BattleBus()->OnPlaySkillAnimation(attacker, targets, nullptr);
  };

  cast("skill2");
  EXPECT_EQ(number->totalHurtEvent, 1);
  EXPECT_EQ(cells->totalHurtEvent, 1);
  hit();
  attacker->OnAnimationEvent.Raise("event_Damage");
  EXPECT_EQ(shown(), std::to_string(full));
  EXPECT_FALSE(red->isBreak);
  attacker->OnAnimationEvent.Raise("event_Hurt");
  EXPECT_EQ(shown(), std::to_string(full - 1));
  EXPECT_TRUE(red->isBreak);
  EXPECT_EQ(number->totalHurtEvent, 0);
  EXPECT_EQ(cells->breakTenacitySrc.Get(), nullptr);

  // A break held for the key of one cast: the number shows it when the next cast at the unit begins; the cells
  // count that cast's keys afresh and show it with its last hurt key.
  bar->ResetTenacityCount();
  cast("skill2");
  hit();
  EXPECT_EQ(shown(), std::to_string(full));
  EXPECT_FALSE(red->isBreak);
  cast("skill3");
  EXPECT_EQ(shown(), std::to_string(full - 1));
  EXPECT_FALSE(red->isBreak);
  EXPECT_EQ(cells->totalHurtEvent, 1);
  EXPECT_EQ(cells->hurtCounter, 0);
  attacker->OnAnimationEvent.Raise("event_Hurt");
  EXPECT_TRUE(red->isBreak);
  EXPECT_EQ(cells->totalHurtEvent, 0);

  // A cast that ends before its hurt key leaves the cells waiting for the key.
  bar->ResetTenacityCount();
  cast("skill2");
  hit();
  UnitList none;
  BattleBus()->OnSkillEnd(attacker->GetActiveSkill(SkillType::BasicAttack), none);
  EXPECT_FALSE(red->isBreak);
  EXPECT_EQ(cells->totalHurtEvent, 1);

  // The unit's death ends the number's wait; the cells still take the caster's key.
  cast("skill3");
  number->OnCharacterDeath(unit, attacker);
  attacker->OnAnimationEvent.Raise("event_Hurt");
  EXPECT_EQ(number->hurtCounter, 0);
  EXPECT_EQ(number->breakTenacitySrc.Get(), nullptr);
  EXPECT_EQ(cells->totalHurtEvent, 0);
}

// A bar bound again to another break bar (the boss bar takes each wave's boss) follows the new one.
TEST_F(HudTest, ABreakBarBoundAgainFollowsTheNewBreakBar) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  CharacterUnitBase* unit = Unit(false, 0);
  const auto make = [unit](const char* name) {
    auto* bar = unit->node().AddChild(name)->AddComponent<QvTenacityV2>();
    bar->SkillSetup(unit, "Tenacity", 1);
    bar->weakPointColors = {PC::ForceColor::Red};
    return bar;
  };
  QvTenacityV2* first = make("First");
  QvTenacityV2* second = make("Second");
  CharacterTenacityControl* cells = Card(0)->characterTenacityControl.Get();
  ASSERT_NE(cells, nullptr);
  static_cast<void>(cells->CharacterTenacityUISetup(engine::Ref<QvTenacityV2>(first)));
  Step(2);
  static_cast<void>(cells->CharacterTenacityUISetup(engine::Ref<QvTenacityV2>(second)));
  Step(2);
  CharacterTenacityCell* red = cells->tenacityCellDict.at(PC::ForceColor::Red).Get();
  ASSERT_FALSE(red->isBreak);
  second->BreakTenacity(Unit(true, 1), {PC::ForceColor::Red}, 1, true, "");
  EXPECT_TRUE(red->isBreak);
}

TEST(BreakDisplay, TheColourRowsFollowTheForceColour) {
  using Group = CharacterHUD_V2_TenacityV2GroupController;
  const auto red = Group::RowOf(PC::ForceColor::Red);
  EXPECT_EQ(red.light, engine::Color::Hex(0xFFA683));
  EXPECT_EQ(red.text, engine::Color::Hex(0xFFB293));
  EXPECT_FLOAT_EQ(red.container.a, 0.5f);
  EXPECT_EQ(Group::RowOf(PC::ForceColor::None).text, engine::Color::Hex(0xFFFFFF));
}

}  // namespace
}  // namespace screentest
