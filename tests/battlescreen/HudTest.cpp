// The heads-up display in a running battle: the bars and their trail, the rage colour, the soul button's
// states, the boss bar across waves, the floating numbers, the stars of the result, the event log and the
// status rows. The battle here is one of harmless units, so only what a test does moves the bars. The break
// displays are in BreakDisplayTest, the unit group and the pointer in UnitGroupTest.
#include <algorithm>
#include <cmath>

#include "HudFixture.h"
#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "app/start/MainGameManager.h"
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/director/GameAutoModeController.h"
#include "battle/engine/effects/VFXControl.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/screen/controls/BattleButtonHandle.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/screen/cutin/ChainCutInController.h"
#include "battle/screen/cutin/PostProcessVolume.h"
#include "battle/screen/debug/BattleCheater.h"
#include "battle/screen/debug/TestScenes.h"
#include "battle/screen/hud/BattleBanner.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/screen/hud/BossBarHandle.h"
#include "battle/screen/hud/BossBarV2.h"
#include "battle/screen/hud/CharacterHUD_V2.h"
#include "battle/screen/hud/GameEventLog.h"
#include "battle/screen/hud/HpVarietyText.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/screen/hud/StatusRow.h"
#include "battle/screen/hud/TenacityBar.h"
#include "battle/screen/hud/TenacityV2Group.h"
#include "battle/screen/menu/BattleCharacterMenu.h"
#include "battle/screen/result/BattleResult_View_V2.h"
#include "battle/screen/view/BattleCamera.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/actions/QvFurtherActions.h"
#include "battle/skills/statuses/QvControlStatuses.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/host/Host.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Template.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/UiSystem.h"
#include "platform/ui/core/WorldSorting.h"
#include "platform/ui/graphics/Backdrops.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/widgets/Button.h"
#include "rules/presentation/SharedAssets.h"
#include "screens/items/RewardItemController.h"
#include "screens/lobby/GameSettingMenu_PopupView_V2.h"
#include "screens/missions/popups/StageIntel_PopupView_V2.h"
#include "views/localization/LocalizationUtils.h"
#include "views/popups/GeneralPopups.h"
#include "views/widgets/BarEx.h"
#include "views/widgets/NumberTextAnimation.h"

namespace screentest {
namespace {

TEST_F(HudTest, AFallDropsTheBarAtOnceAndTheTrailFollowsAndAHitRightAfterAHealEndsRight) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}, {12, 1}})));
  CharacterUnitBase* unit = Unit(false, 0);
  auto* bars = Card(0)->barGroupController.Get();
  ASSERT_NE(bars, nullptr);
  unit->HPChange(-400);  // a hit: 1000 -> 600
  unit->HpUIUpdate(true);
  Step(2);
  EXPECT_NEAR(Fill(bars->imgHPBar), 0.6f, 1e-4);
  EXPECT_GT(Fill(bars->imgHPBarPreview), 0.7f);  // the trail is still on its way down
  StepSeconds(0.6);
  EXPECT_NEAR(Fill(bars->imgHPBarPreview), 0.6f, 1e-4);
  EXPECT_EQ(bars->txtHP->Text(), "600");

  // A heal to 90 % and, within the heal's half second, a hit to 50 %: both end at the hit's value.
  unit->HPChange(300);
  unit->HpUIUpdate(true);
  Step(3);
  unit->HPChange(-400);
  unit->HpUIUpdate(true);
  StepSeconds(0.8);
  EXPECT_NEAR(Fill(bars->imgHPBar), 0.5f, 1e-4);
  EXPECT_NEAR(Fill(bars->imgHPBarPreview), 0.5f, 1e-4);
}

// The armour bar measures armour against the maximum HP and shows its icon only while there is armour; the
// unit's death runs every bar to 0 and freezes them, and a cut-in's end brings the card back from 0 whatever
// came before.
TEST_F(HudTest, ArmourShowsAgainstMaximumHpAndAFallenUnitsBarsStayDown) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}, {12, 1}})));
  CharacterUnitBase* unit = Unit(false, 0);
  CharacterHUD_V2* card = Card(0);
  auto* bars = card->barGroupController.Get();
  ASSERT_TRUE(bars && bars->imgArmor && bars->goArmorIcon);
  unit->SetArmor(unit->GetHpMax() / 4, true);
  StepSeconds(0.6);
  EXPECT_NEAR(Fill(bars->imgArmor), 0.25f, 1e-4);
  EXPECT_TRUE(bars->goArmorIcon->ActiveSelf());
  unit->SetArmor(0, true);
  bars->RenewArmorBar(0.5f);  // a bar sent anywhere ends empty while the unit has no armour
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Fill(bars->imgArmor), 0);
  EXPECT_FALSE(bars->goArmorIcon->ActiveSelf());

  unit->ForceDead();
  StepSeconds(0.6);
  EXPECT_TRUE(bars->isDead);
  EXPECT_FLOAT_EQ(Fill(bars->imgHPBar), 0);
  EXPECT_FLOAT_EQ(Fill(bars->imgRage), 0);
  // Once its unit's death is heard, a bar group no longer follows the unit's updates.
  CharacterUnitBase* other = Unit(false, 1);
  auto* frozen = Card(1)->barGroupController.Get();
  frozen->HandleCharacterSurrender();
  other->HPChange(-other->GetHpMax() / 10);
  other->HpUIUpdate(true);
  other->AddRageValue(other->maxRage() / 2, false);
  StepSeconds(0.6);
  ASSERT_GT(other->hp(), 0);
  EXPECT_FLOAT_EQ(Fill(frozen->imgHPBar), 0);
  EXPECT_FLOAT_EQ(Fill(frozen->imgRage), 0);

  card->canvasGroup->alpha = 0.7f;
  card->OnCutInEnd();
  EXPECT_FLOAT_EQ(card->canvasGroup->alpha, 0);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(card->canvasGroup->alpha, 1);
}

TEST_F(HudTest, AFullRageBarTurnsRedAndAWhiteBarGetsItsWhiteBack) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  CharacterUnitBase* unit = Unit(false, 0);
  auto* bars = Card(0)->barGroupController.Get();
  // A bar whose template colour is white keeps white as its normal colour, even after a full bar.
  bars->imgRage->color = engine::Color::White();
  bars->InitGroup(unit);
  bars->RenewRageBar(1);
  EXPECT_EQ(bars->imgRage->color, (engine::Color{1, 0, 0, 1}));
  bars->RenewRageBar(0.5f);
  EXPECT_EQ(bars->imgRage->color, engine::Color::White());
}

TEST_F(HudTest, TheSoulButtonChargesReadsSoulThenReadyAndACancelledPickFreesIt) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  CharacterUnitBase* unit = Unit(false, 0);
  auto* soul = Card(0)->soulSkillGroupController.Get();
  ASSERT_NE(soul, nullptr);
  EXPECT_EQ(soul->txtSoulSkillCost->Text(), "3");
  unit->AddSoulValue(-unit->SoulValue() + 1);
  soul->OnSoulValueChange(unit);
  StepSeconds(0.6);
  EXPECT_EQ(soul->status, CastSoulSkillItemStatus::Inactive);
  EXPECT_NEAR(Fill(soul->imgSoulValueMask), 1.0f / 3, 1e-3);
  EXPECT_FALSE(soul->btnCastSoulSkillItem->interactable);

  unit->AddSoulValue(3 - unit->SoulValue());
  soul->OnSoulValueChange(unit);
  EXPECT_EQ(soul->status, CastSoulSkillItemStatus::Active);
  EXPECT_EQ(soul->txtSoul->Text(), "Soul");
  EXPECT_TRUE(soul->btnCastSoulSkillItem->interactable);

  // While any unit picks a target every soul button is locked; a pick that is cancelled (no cast queued)
  // leaves the button ready to be pressed again, not "Ready" for a cast that never comes.
  soul->SwitchToReady();
  soul->OnSoulSkillSelectingTarget(unit);
  EXPECT_FALSE(soul->btnCastSoulSkillItem->interactable);
  EXPECT_TRUE(soul->block);
  unit->preActiveSoulSkills.clear();
  soul->OnSoulSkillSelectTargetEnd(unit);
  EXPECT_FALSE(soul->block);
  EXPECT_EQ(soul->status, CastSoulSkillItemStatus::Active);
  EXPECT_EQ(soul->txtSoul->Text(), "Soul");
}

TEST_F(HudTest, ABossOfASecondWaveTakesTheBossBarOverWithItsOwnPips) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{999, 1}}, {{999, 1}}}, 999), Team({{1, 0}})));
  BossBarV2* bar = Director()->bossBarV2.Get();
  Step(3);
  auto* first = dynamic_cast<EnemyUnit*>(Unit(true, 1));
  ASSERT_TRUE(first && bar && bar->node().ActiveSelf());
  const size_t pips = bar->externalSoulSkillBarController->controllers.size();
  EXPECT_EQ(pips, static_cast<size_t>(first->MaxSoulValue()));
  // This boss has no break bar: the bar shows no break count (a "0" would read as broken).
  ASSERT_TRUE(bar->characterTenacityControl && bar->characterTenacityControl->txtTenacityCount);
  EXPECT_EQ(bar->characterTenacityControl->txtTenacityCount->Text(), "");
  BattleBanner* banner = bar->node().Parent()->GetComponent<BattleBanner>();  // the display's own
  ASSERT_TRUE(banner && banner->txtCounter);
  EXPECT_EQ(banner->txtCounter->Text().rfind("WAVE 1/2", 0), 0u) << banner->txtCounter->Text();
  first->ForceDead();
  Step(2);
  const bool changed = StepUntil([&] { return Unit(true, 1) && Unit(true, 1) != first; }, 30);
  ASSERT_TRUE(changed);
  auto* second = Unit(true, 1);
  Step();
  // The counter names the second wave by the time its boss holds the bar, before the wave starts.
  EXPECT_TRUE(Director()->onMoveWave);
  EXPECT_EQ(banner->txtCounter->Text().rfind("WAVE 2/2", 0), 0u) << banner->txtCounter->Text();
  Step(2);
  EXPECT_EQ(bar->enemyUnit.Get(), second);
  EXPECT_EQ(bar->externalSoulSkillBarController->controllers.size(), pips);
  EXPECT_FALSE(bar->barGroupController->isDead);
  second->HPChange(-50000);
  second->HpUIUpdate(true);
  StepSeconds(0.6);
  EXPECT_NEAR(Fill(bar->barGroupController->imgHPBar), 0.5f, 1e-3);
}

// A card's soul button takes the colour of its unit's force colour; every colour without one of its own (Blue,
// None) takes the blue.
TEST_F(HudTest, TheSoulButtonTakesTheColourOfItsUnitsForceColour) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{12, 1}}}), Team({{1, 0}, {12, 1}, {37, 2}})));
  struct Case {
    int slot;
    bool red;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
    auto* soul = Card(c.slot)->soulSkillGroupController.Get();
    ASSERT_NE(soul, nullptr) << c.slot;
    EXPECT_EQ(soul->txtSoul->color, c.red ? soul->cRed : soul->cBlue) << c.slot;
    EXPECT_EQ(soul->txtSoulSkillCost->color, c.red ? soul->cRed : soul->cBlue) << c.slot;
  }
}

// The pip row beside a card: one pip per soul point the unit may hold, lit while the unit holds that many;
// the unit's death puts every pip out for good.
TEST_F(HudTest, TheSoulPipsLightOnePerSoulPointAndGoOutForGoodAtTheUnitsDeath) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}, {12, 1}})));
  CharacterUnitBase* unit = Unit(false, 0);
  auto* pips = Card(0)->externalSoulSkillBarController.Get();
  ASSERT_NE(pips, nullptr);
  ASSERT_EQ(pips->controllers.size(), static_cast<size_t>(unit->MaxSoulValue()));
  ASSERT_GE(unit->MaxSoulValue(), 3);
  const auto lit = [pips] {
    std::vector<bool> shown;
    for (const auto& pip : pips->controllers) {
      const engine::Color color = pip->imgSoulSkillValueItem->color;
      EXPECT_TRUE(color == pip->cActive || color == pip->cInactive);
      shown.push_back(color == pip->cActive);
    }
    return shown;
  };
  unit->AddSoulValue(2 - unit->SoulValue());
  std::vector<bool> expected(pips->controllers.size(), false);
  expected[0] = expected[1] = true;
  EXPECT_EQ(lit(), expected);
  unit->ForceDead();
  Step(2);
  EXPECT_TRUE(pips->isDead);
  EXPECT_EQ(lit(), std::vector<bool>(pips->controllers.size(), false));
  pips->OnSoulValueChange();  // a late update of the fallen unit changes nothing
  EXPECT_EQ(lit(), std::vector<bool>(pips->controllers.size(), false));
}

// The top-right slot shows at most the one button of its phase, and none while the battle hides them; launch
// outside the targeting time only hides them. Closing the settings menu gives the battle back the speed it had.
TEST_F(HudTest, ThePhaseSlotShowsOneButtonOnlyWhenAskedAndTheSettingsMenuGivesTheSpeedBack) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  BattleButtonHandle* buttons = Director()->btnHandle.Get();
  ASSERT_TRUE(buttons->launchBattleBtn && buttons->skillCancelBtn && buttons->selectTargetBtn);
  const auto shown = [buttons] {
    return std::vector<bool>{buttons->launchBattleBtn->node().ActiveSelf(),
                             buttons->skillCancelBtn->node().ActiveSelf(),
                             buttons->selectTargetBtn->node().ActiveSelf()};
  };
  const bool wasShown = Director()->showLaunchButton;
  Director()->showLaunchButton = true;
  using Phase = TopRightButtonPhase;
  buttons->ChangeTopRightBtnPhase(Phase::Launch);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  buttons->ChangeTopRightBtnPhase(Phase::CancelSkill);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  buttons->ChangeTopRightBtnPhase(Phase::SelectTarget);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  Director()->isSoulSkillTargetingTime = false;
  buttons->LaunchBattleBtnOnClick();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  Director()->showLaunchButton = false;
  buttons->ChangeTopRightBtnPhase(Phase::SelectTarget);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  Director()->showLaunchButton = wasShown;

  buttons->TimeScaleButton_OnClick();
  ASSERT_FLOAT_EQ(Director()->timeScale, Director()->battleAccTimeScale);
  buttons->ShowGameSettingMenu();
  ASSERT_TRUE(
      StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::GameSettingMenu_PopupView_V2); }, 5));
  // The menu pauses the battle once its blurred picture is shown.
  ASSERT_TRUE(StepUntil([this] { return Director()->timeScale == 0; }, 5));
  auto* menu = ViewController::GetPopupView<GameSettingMenu_PopupView_V2>(ViewIdentifier::GameSettingMenu_PopupView_V2);
  ASSERT_NE(menu, nullptr);
  menu->CloseButtonOnClick();
  ASSERT_TRUE(
      StepUntil([] { return !ViewController::IsPopupViewExist(ViewIdentifier::GameSettingMenu_PopupView_V2); }, 5));
  Step(2);
  EXPECT_FLOAT_EQ(Director()->timeScale, Director()->battleAccTimeScale);

  // A menu closed before its blurred picture came does not pause the battle afterwards.
  buttons->ShowGameSettingMenu();
  ASSERT_TRUE(
      StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::GameSettingMenu_PopupView_V2); }, 5));
  menu = ViewController::GetPopupView<GameSettingMenu_PopupView_V2>(ViewIdentifier::GameSettingMenu_PopupView_V2);
  ASSERT_NE(menu, nullptr);
  ASSERT_GT(Director()->timeScale, 0) << "the menu paused before it could be closed";
  menu->CloseButtonOnClick();
  ASSERT_TRUE(
      StepUntil([] { return !ViewController::IsPopupViewExist(ViewIdentifier::GameSettingMenu_PopupView_V2); }, 5));
  Step(2);
  EXPECT_FLOAT_EQ(Director()->timeScale, Director()->battleAccTimeScale) << "the battle stays paused";

  // A menu taken down without its close (as leaving or restarting the battle does) gives no speed back.
  buttons->ShowGameSettingMenu();
  ASSERT_TRUE(
      StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::GameSettingMenu_PopupView_V2); }, 5));
  ASSERT_TRUE(StepUntil([this] { return Director()->timeScale == 0; }, 5));
  ViewController::ClosePopupView(ViewIdentifier::GameSettingMenu_PopupView_V2);
  ASSERT_TRUE(
      StepUntil([] { return !ViewController::IsPopupViewExist(ViewIdentifier::GameSettingMenu_PopupView_V2); }, 5));
  Step(2);
  EXPECT_FLOAT_EQ(Director()->timeScale, 0);
  Director()->SetTimeScale(1);
}

// The battle menu holds its three volume lines and its buttons with no band between them: the buttons stand a
// little under the last line, leave and restart side by side, resume apart on the right, all inside the window.
TEST_F(HudTest, TheBattleMenuStandsItsButtonsJustUnderItsVolumes) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  Director()->btnHandle->ShowGameSettingMenu();
  ASSERT_TRUE(
      StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::GameSettingMenu_PopupView_V2); }, 5));
  StepSeconds(0.5);
  auto* menu = ViewController::GetPopupView<GameSettingMenu_PopupView_V2>(ViewIdentifier::GameSettingMenu_PopupView_V2);
  ASSERT_NE(menu, nullptr);
  auto corners = [menu](const char* path) {
    engine::Node* node = menu->node().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? engine::ui::RectOf(node)->WorldCorners() : std::array<engine::Vector3, 4>{};
  };
  const auto window = corners("Frame/Window");
  const auto voices = corners("Frame/Window/Content/Voice");
  const auto leave = corners("Frame/Window/Content/Leave");
  const auto restart = corners("Frame/Window/Content/Restart");
  const auto resume = corners("Frame/Window/Content/Resume");
  const float gap = voices[0].y - resume[1].y;
  EXPECT_GE(gap, 16) << "the buttons touch the last line";
  EXPECT_LE(gap, 48) << "a band between the last line and the buttons";
  EXPECT_GE(resume[0].y, window[0].y + 32) << "the buttons stand on the window's edge";
  const float pair = restart[0].x - leave[2].x, apart = resume[0].x - restart[2].x;
  EXPECT_GE(pair, 16) << "leave and restart touch";
  EXPECT_GT(apart, pair) << "restart stands nearer resume than leave";
}

// The details button opens the sheet only while the battle is being fought.
TEST_F(HudTest, TheDetailsButtonDoesNothingOnceTheBattleIsDecided) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  Director()->gameStatus = BattleManager::GameStatus::Victory;
  Director()->btnHandle->ShowCharacterDetail();
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::UI_CharDetail_PopupView_V2));
  Director()->gameStatus = BattleManager::GameStatus::InBattle;
  Director()->btnHandle->ShowCharacterDetail();
  StepSeconds(0.6);
  EXPECT_TRUE(ViewController::IsPopupViewExist(ViewIdentifier::UI_CharDetail_PopupView_V2));
}

// The sheet's popup takes a battle unit as its open data; anything else gives no popup, its object destroyed.
TEST_F(HudTest, TheSheetPopupWithoutAUnitDestroysItself) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  engine::LogCapture log(true);
  (void)ViewController::ShowPopupView(ViewIdentifier::UI_CharDetail_PopupView_V2, std::string("not a unit"));
  StepSeconds(0.6);
  EXPECT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::UI_CharDetail_PopupView_V2));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The press's sound goes through the sound manager (so the player's effect volume applies), and only for a
// press that queues a cast.
TEST_F(HudTest, AnHonouredSoulPressPlaysItsSoundThroughTheSoundManager) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  auto* sounds = scene->AddRoot("Sound")->AddComponent<SoundManager>();
  CharacterUnitBase* unit = Unit(false, 0);
  auto* soul = Card(0)->soulSkillGroupController.Get();
  ASSERT_EQ(soul->clickSoulSound, "sound/ui/FancyClick");
  auto played = [sounds] {
    int count = 0;
    for (const auto& track : sounds->sfxSourcesList) {
      if (track && track->IsPlaying() && track->Clip() && track->Clip()->Name() == "sound/ui/FancyClick") ++count;
    }
    return count;
  };
  soul->OnBtnCastSoulSkillClick();  // not charged
  EXPECT_EQ(played(), 0);
  unit->AddSoulValue(3 - unit->SoulValue());
  soul->OnBtnCastSoulSkillClick();
  EXPECT_EQ(soul->status, CastSoulSkillItemStatus::Ready);
  EXPECT_EQ(played(), 1);
}

// A saved choice of auto mode opens the battle with the switch on: the on face and ring, the ring turning 5
// degrees a frame; a press on the switch shows the off face, sets the ring upright and stores the choice.
TEST_F(HudTest, TheAutoSwitchOpensInTheSavedModeAndAPressStoresTheNewOne) {
  Calm();
  engine::SettingsStore::Shared().SetInt("_autoBattle", 1);
  struct Forget {
    ~Forget() { engine::SettingsStore::Shared().Delete("_autoBattle"); }
  } forget;
  scene->AddRoot("Game")->AddComponent<MainGameManager>();
  Step();  // the game-flow manager reads the stored settings at its start, long before any battle
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  auto* autoSwitch = Director()->playerAutoModeController.Get();
  ASSERT_NE(autoSwitch, nullptr);
  EXPECT_TRUE(autoSwitch->isOn());
  EXPECT_EQ(autoSwitch->autoImage->sprite, autoSwitch->autoSpriteOn);
  EXPECT_EQ(autoSwitch->autoRot->sprite, autoSwitch->autoRotOn);
  const float before = autoSwitch->ringRotation;
  Step(3);
  EXPECT_FLOAT_EQ(autoSwitch->ringRotation, before - 15);
  autoSwitch->autoModeButton->Press();
  EXPECT_FALSE(autoSwitch->isOn());
  EXPECT_EQ(autoSwitch->autoImage->sprite, autoSwitch->autoSpriteOff);
  EXPECT_EQ(autoSwitch->autoRot->sprite, autoSwitch->autoRotOff);
  EXPECT_EQ(autoSwitch->autoRot->node().localRotation, (engine::Quaternion{1, 0, 0, 0}));
  EXPECT_EQ(engine::SettingsStore::Shared().GetInt("_autoBattle", -1), 0);
  Step(3);
  EXPECT_FLOAT_EQ(autoSwitch->ringRotation, 0);
}

// In auto mode a charged unit presses its own soul button: the press shows the cast as ready and plays the
// button's sound, as the player's press does. A unit without a card presses nothing.
TEST_F(HudTest, InAutoModeAChargedUnitPressesItsOwnSoulButton) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  auto* sounds = scene->AddRoot("Sound")->AddComponent<SoundManager>();
  CharacterUnitBase* unit = Unit(false, 0);
  auto* soul = Card(0)->soulSkillGroupController.Get();
  Director()->autoMode = true;
  if (auto* autoSwitch = Director()->playerAutoModeController.Get(); autoSwitch && !autoSwitch->isOn())
    autoSwitch->AutoButtonClick();
  ASSERT_TRUE(Director()->IsAutoOn());
  auto played = [sounds] {
    int count = 0;
    for (const auto& track : sounds->sfxSourcesList) {
      if (track && track->IsPlaying() && track->Clip() && track->Clip()->Name() == "sound/ui/FancyClick") ++count;
    }
    return count;
  };
  unit->AddSoulValue(3 - unit->SoulValue());
  // A unit without a card (as one summoned after the cards were made) has no button to press.
  auto& cards = Director()->characterHUDs;
  const auto card = cards.at(unit->characterBattleId);
  cards.erase(unit->characterBattleId);
  unit->TryAutoCastSoulSkill();
  EXPECT_TRUE(unit->preActiveSoulSkills.empty());
  EXPECT_EQ(played(), 0);
  cards[unit->characterBattleId] = card;
  unit->TryAutoCastSoulSkill();
  EXPECT_EQ(soul->status, CastSoulSkillItemStatus::Ready);
  EXPECT_EQ(played(), 1);
  EXPECT_EQ(unit->preActiveSoulSkills.size(), 1u);
}

// The turn-order strip follows the order: a fallen enemy leaves it at once, it stands empty from the round's
// end through the change of wave, and the new wave's first round shows its own units.
TEST_F(HudTest, TheOrderStripDropsTheFallenAndShowsNoEarlierWaveDuringTheChange) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}, {{37, 1}}}), Team({{1, 0}})));
  BattleBanner* banner = Director()->bossBarV2->node().Parent()->GetComponent<BattleBanner>();
  ASSERT_TRUE(banner && !banner->orderIcons.empty());
  auto shown = [banner](bool enemy) {
    int count = 0;
    for (const auto& icon : banner->orderIcons) {
      engine::Node* slot = icon ? icon->node().Parent() : nullptr;
      auto* ground = slot ? slot->GetComponent<engine::ui::Image>() : nullptr;
      if (slot && slot->ActiveSelf() && ground && (ground->color == engine::Color::Hex(0xC8424F)) == enemy) ++count;
    }
    return count;
  };
  ASSERT_TRUE(StepUntil([&] { return shown(true) == 1 && shown(false) == 1; }, 10));
  auto* first = Unit(true, 1);
  first->ForceDead();
  EXPECT_EQ(shown(true), 0);
  ASSERT_TRUE(StepUntil([&] { return Director()->onMoveWave && Unit(true, 1) != first; }, 30));
  EXPECT_EQ(shown(true) + shown(false), 0);
  ASSERT_TRUE(StepUntil([&] { return !Director()->onMoveWave; }, 30));
  EXPECT_EQ(shown(true) + shown(false), 0);
  ASSERT_TRUE(StepUntil([&] { return shown(true) == 1; }, 10));
  EXPECT_EQ(banner->orderIcons.front()->node().Parent()->ActiveSelf(), true);
}

// A soul skill that needs no pick, pressed while the next wave comes in (its enemies there, the change not
// over): the cast waits out the change with its cost reserved, the button reads "Ready" all along and takes no
// second press, and the cast plays in the new wave, paid once.
TEST_F(HudTest, ASoulPressDuringAWaveChangeKeepsItsReservationAndCastsInTheNewWave) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}, {{37, 1}}}), Team({{1, 0}})));
  Step(3);
  CharacterUnitBase* unit = Unit(false, 0);
  auto* soul = Card(0)->soulSkillGroupController.Get();
  auto* first = Unit(true, 1);
  first->ForceDead();
  ASSERT_TRUE(StepUntil([&] { return Unit(true, 1) && Unit(true, 1) != first; }, 30));
  Step();
  ASSERT_TRUE(Director()->onMoveWave);
  unit->AddSoulValue(3 - unit->SoulValue());
  soul->OnBtnCastSoulSkillClick();
  ASSERT_EQ(soul->status, CastSoulSkillItemStatus::Ready);

  ASSERT_TRUE(StepUntil([&] { return !Director()->onMoveWave; }, 30));
  EXPECT_EQ(unit->preActiveSoulSkills.size(), 1u);
  EXPECT_EQ(soul->status, CastSoulSkillItemStatus::Ready);
  EXPECT_EQ(soul->txtSoul->Text(), "Ready");
  EXPECT_FALSE(unit->GetCanCastSoulSkill());
  soul->OnBtnCastSoulSkillClick();  // the soul is spoken for
  EXPECT_EQ(unit->preActiveSoulSkills.size(), 1u);
  EXPECT_EQ(unit->SoulValue(), 3);

  ASSERT_TRUE(StepUntil([&] { return unit->SoulValue() < 3; }, 20));  // cast in the new wave
  EXPECT_EQ(unit->SoulValue(), 0);
  EXPECT_TRUE(unit->preActiveSoulSkills.empty());
  EXPECT_TRUE(Director()->playerTeam->soulSkillQueue.size() <= 1u);
  StepSeconds(3);
  EXPECT_NE(soul->status, CastSoulSkillItemStatus::Ready);
  EXPECT_TRUE(Director()->playerTeam->soulSkillQueue.empty());
}

// The first-generation boss bar takes only a boss: its HP bar and red trail fall with a hit (the trail
// turns white while HP rises back), and the counters show seven digits.
TEST_F(HudTest, TheFirstBossBarFollowsABossWithItsTrailAndSevenDigitCounters) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{999, 1}, {37, 0}}}, 999), Team({{1, 0}})));
  Step(3);
  auto* boss = dynamic_cast<EnemyUnit*>(Unit(true, 1));
  auto* minion = dynamic_cast<EnemyUnit*>(Unit(true, 0));
  ASSERT_TRUE(boss && minion);
  auto found = engine::Template::Find("battle/BossBarHandle");
  ASSERT_TRUE(found);
  engine::Node* made = found->Instantiate(Director()->bossBarV2->node().Parent());
  auto* bar = made->GetComponent<BossBarHandle>();
  ASSERT_NE(bar, nullptr);
  bar->BossHpBarSetup(minion);
  EXPECT_EQ(bar->boss.Get(), nullptr);
  EXPECT_FLOAT_EQ(bar->bossHpBarGroup->alpha, 0);

  bar->BossHpBarSetup(boss);
  EXPECT_EQ(bar->boss.Get(), boss);
  EXPECT_FLOAT_EQ(bar->bossHpBarGroup->alpha, 1);
  EXPECT_EQ(bar->passiveSkillBarTemplate, BossBarHandle::kPassiveSkillBarResource);
  StepSeconds(0.6);
  EXPECT_EQ(bar->bossHpText->numberText->Text(), "0100000");
  boss->HPChange(-40000);
  boss->HpUIUpdate(true);
  auto* trail = bar->bossHpEffectBar->front->GetComponent<engine::ui::Image>();
  EXPECT_EQ(trail->color, (engine::Color{1, 0, 0, 1}));
  StepSeconds(1.2);
  EXPECT_NEAR(bar->bossHpBar->value(), 0.6f, 1e-4);
  EXPECT_NEAR(bar->bossHpEffectBar->value(), 0.6f, 1e-4);
  EXPECT_EQ(bar->bossHpText->numberText->Text(), "0060000");
  Save("first-boss-bar");
  boss->HPChange(20000);
  boss->HpUIUpdate(true);
  EXPECT_EQ(trail->color, (engine::Color{1, 1, 1, 1}));
  StepSeconds(1.2);
  EXPECT_NEAR(bar->bossHpBar->value(), 0.8f, 1e-4);
  EXPECT_EQ(bar->bossArmorText->numberText->Text(), "0000000");
}

TEST_F(HudTest, FloatingNumbersShowEveryKindOfHitAsANumberAndADodgeAsAWord) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  QvDamageData record;
  record.target = Unit(true, 1);
  struct Case {
    BattleViewEnum::HitType hit;
    float damage;
    const char* shown;
    bool critical;
  };
  const Case cases[] = {{BattleViewEnum::HitType::Normal, 99.2f, "100", false},
                        {BattleViewEnum::HitType::Critical, 250, "250", true},
                        {BattleViewEnum::HitType::Effective, 12.5f, "13", false},  // a poison tick
                        {BattleViewEnum::HitType::None, 40, "40", false},          // a burst
                        {BattleViewEnum::HitType::Evade, 0, "Dodge", false}};
  for (const Case& c : cases) {
    record.hitType = c.hit;
    HpVarietyText* text = HpVarietyText::CreateDamageText(record, c.damage, 1, 0);
    ASSERT_NE(text, nullptr);
    Step();
    engine::ui::Label* label = (c.critical ? text->critValueText : text->valueText)->numberText.Get();
    EXPECT_EQ(label->Text(), c.shown) << static_cast<int>(c.hit);
    EXPECT_EQ(text->critDamageObject->ActiveSelf(), c.critical);
  }
  // An attack skill's hit display, and the share its armour took, reach the screen: the skill makes both.
  auto* attack = Unit(false, 0)->node().AddChild("Strike")->AddComponent<QvAttackSkill>();
  auto hit = std::make_shared<QvDamageData>();
  hit->target = Unit(true, 1);
  hit->hitType = BattleViewEnum::HitType::Normal;
  hit->finalReceiveDamage = 61.5f;
  hit->armorBlockedDmg = 30;
  attack->dmgIndexPairs.clear();
  attack->dmgIndexPairs.insert_or_assign(0, hit);
  attack->totalHurtOrDefEvent = 0;
  attack->curDamageTextUpdateCount = 0;
  attack->castHitOnce = true;
  attack->TextDisplay(1);
  Step();
  std::vector<engine::Ref<HpVarietyText>> shown;
  for (const auto& child : Director()->varietyTextRoot->Children()) {
    auto* text = child->GetComponent<HpVarietyText>();
    if (!text) continue;
    const std::string value = text->valueText->numberText->Text();
    if (value == "62" || value == "30") shown.emplace_back(text);
  }
  EXPECT_EQ(shown.size(), 2u);
  record.target = nullptr;
  EXPECT_EQ(HpVarietyText::CreateDamageText(record, 10, 1, 0), nullptr);
  // Each lives a second and a half.
  StepSeconds(1.6);
  for (const auto& text : shown) EXPECT_FALSE(text);
}

// A unit makes its own numbers when it shows them: the hit it takes (at the offset of its burst), a heal with the
// record's modded amount (more than the HP it lost) and an armour gain, each under the battle's floating texts in
// its colour; without asking, it shows none.
TEST_F(HudTest, AUnitMakesItsOwnHitHealAndArmourNumbers) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  CharacterUnitBase* unit = Unit(false, 0);
  ASSERT_NE(unit, nullptr);
  ASSERT_TRUE(unit->centerPoint);
  const auto shown = [this] {
    std::vector<std::pair<std::string, engine::Color>> texts;
    for (const auto& child : Director()->varietyTextRoot->Children()) {
      auto* text = child->GetComponent<HpVarietyText>();
      if (!text) continue;
      engine::ui::Label* label = text->valueText->numberText.Get();
      texts.emplace_back(label->Text(), label->color);
    }
    return texts;
  };
  const auto hit = [unit](float damage) {
    auto record = std::make_shared<QvDamageData>();
    record->target = unit;
    record->hitType = BattleViewEnum::HitType::Normal;
    record->isTrueDamage = true;
    record->originDamage = record->finalReceiveDamage = damage;
    return record;
  };
  const size_t before = shown().size();
  unit->ReceiveDamage(hit(40), false);
  unit->Heal(std::make_shared<QvHealData>(unit, unit, 55), false, 0);
  unit->IncreaseArmor(30, nullptr, false);
  Step();
  EXPECT_EQ(shown().size(), before);

  unit->ReceiveDamage(hit(40), true);
  EXPECT_EQ(unit->showDagmageTextCount, 2);
  unit->Heal(std::make_shared<QvHealData>(unit, unit, 55), true, 0);
  unit->IncreaseArmor(30, nullptr, true);
  Step();
  const auto texts = shown();
  ASSERT_EQ(texts.size(), before + 3);
  const std::vector<std::pair<std::string, engine::Color>> made(texts.end() - 3, texts.end());
  EXPECT_EQ(made, (std::vector<std::pair<std::string, engine::Color>>{{"40", HpVarietyText::DamageColor},
                                                                      {"55", HpVarietyText::HealColor},
                                                                      {"30", HpVarietyText::ArmorColor}}));
}

// Heals and armour gains in their own colours (a heal rounded up first), a blocked hit with its marker and
// colour, an armour number with the extra offset 70 units left of an ordinary one, and the running total
// that opens at the first hit of a cast and shakes at every further one.
TEST_F(HudTest, HealsArmourAndBlockedHitsShowInTheirColoursAndTheTotalOpensOncePerCast) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  engine::Node* center = Unit(true, 1)->CenterPoint();
  ASSERT_NE(center, nullptr);
  const auto plain = [](HpVarietyText* text) { return text->valueText->numberText.Get(); };
  HpVarietyText* heal = HpVarietyText::CreateHealText(center, 12.0001f, 1, 0);
  HpVarietyText* even = HpVarietyText::CreateHealText(center, 12, 1, 0);
  Step();
  EXPECT_EQ(plain(heal)->Text(), "13");
  EXPECT_EQ(plain(even)->Text(), "12");
  EXPECT_EQ(plain(heal)->color, HpVarietyText::HealColor);
  QvDamageData record;
  record.target = Unit(true, 1);
  record.hitType = BattleViewEnum::HitType::Normal;
  record.isReceives = true;
  HpVarietyText* blocked = HpVarietyText::CreateDamageText(record, 50, 1, 0);
  Step();
  EXPECT_TRUE(blocked->receivesTitleObject->ActiveSelf());
  EXPECT_EQ(plain(blocked)->color, HpVarietyText::ReceivesColor);
  HpVarietyText* armour = HpVarietyText::CreateArmorText(center, 30, 1, 0, false);
  HpVarietyText* shifted = HpVarietyText::CreateArmorText(center, 30, 1, 0, true);
  Step();
  EXPECT_EQ(plain(armour)->color, HpVarietyText::ArmorColor);
  const float ordinary = engine::ui::RectOf(armour->normalDamageObject.Get())->AnchoredPosition().x;
  EXPECT_FLOAT_EQ(engine::ui::RectOf(shifted->normalDamageObject.Get())->AnchoredPosition().x, ordinary - 70);

  TotalDamageText* total = Director()->totalDamageText.Get();
  ASSERT_NE(total, nullptr);
  total->Clean();
  std::vector<std::string> states;
  for (float running : {100.0f, 250.0f, 400.0f}) {
    total->Call(running);
    states.push_back(total->lastState);
  }
  EXPECT_EQ(states, (std::vector<std::string>{"Show", "Shake", "Shake"}));
  EXPECT_EQ(total->damageText->Text(), "400");
  total->Clean();
  total->Call(10);
  EXPECT_EQ(total->lastState, "Show");
}

// A blow and the heal that answers it in the same moment (a Gut that saves its holder) stand one above the
// other over the unit, as several hits at once do; numbers over another unit, and a number after the burst
// has ended, start again at their unit.
TEST_F(HudTest, NumbersThatComeTogetherOverOneUnitStandOneAboveAnother) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  CharacterUnitBase* holder = Unit(false, 0);
  CharacterUnitBase* other = Unit(true, 1);
  engine::Node* center = holder->CenterPoint();
  ASSERT_NE(center, nullptr);
  const auto placed = [](HpVarietyText* text) {
    return text ? engine::ui::RectOf(&text->node())->AnchoredPosition().y : -1e9f;
  };
  QvDamageData blow;
  blow.target = holder;
  blow.hitType = BattleViewEnum::HitType::Normal;
  const float struck = placed(HpVarietyText::CreateDamageText(blow, 22, 1, 0));
  const float healed = placed(HpVarietyText::CreateHealText(center, 1140, 1, 0));
  const float third = placed(HpVarietyText::CreateDamageText(blow, 7, 1, 0));
  EXPECT_GE(healed - struck, 56) << "the heal covers the blow";
  EXPECT_GE(third - healed, 56);
  QvDamageData elsewhere;
  elsewhere.target = other;
  elsewhere.hitType = BattleViewEnum::HitType::Normal;
  HpVarietyText* apart = HpVarietyText::CreateDamageText(elsewhere, 5, 1, 0);
  ASSERT_NE(apart, nullptr);
  const float otherBase = Director()->ConvertWorldToCanvasPos(other->CenterPoint()->WorldPosition()).y;
  EXPECT_NEAR(placed(apart), otherBase, 1);
  StepSeconds(1.6);
  EXPECT_NEAR(placed(HpVarietyText::CreateDamageText(blow, 9, 1, 0)), struck, 4);
}

// A result stars only what was earned, and a defeat shows the first-clear rewards it did not earn.
TEST_F(HudTest, AResultShowsOnlyWhatWasEarned) {
  Calm();
  auto stage = Stage("S_1", {{{37, 1}}});
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}})));
  auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
  reply->dungeonId = stage->dungeonId;
  reply->extraData = std::make_shared<Ulmar::Korvex::FinishDungeonResponseExtraData>();
  // The shipped popup shows the rewards alone; a popup asked for four slots pads a shorter row with empty ones.
  auto* shipped =
      engine::Template::Find("views/BattleResult_View_V2")->Prototype()->GetComponent<BattleResult_View_V2>();
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(shipped->minShownRewardItem, 0);
  shipped->minShownRewardItem = 4;
  struct Restore {
    BattleResult_View_V2* popup;
    ~Restore() { popup->minShownRewardItem = 0; }
  } restore{shipped};
  for (bool win : {true, false}) {
    Ulmar::Korvex::FinishDungeonResult sent;
    sent.dungeonResult = win ? PC::DungeonResult::win : PC::DungeonResult::lose;
    sent.achievement2Achieved = true;
    (void)ViewController::ShowPopupView(ViewIdentifier::BattleResult_View_V2, BattleResult(reply, sent, nullptr));
    StepSeconds(0.5);
    auto* popup = ViewController::GetPopupView<BattleResult_View_V2>(ViewIdentifier::BattleResult_View_V2);
    ASSERT_NE(popup, nullptr);
    const auto& lines = popup->achievementItemControllers;
    ASSERT_EQ(lines.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      const bool starred = lines[k]->imgStar->sprite == lines[k]->sAchieve;
      EXPECT_EQ(starred, win && k == 1) << "win " << win << " line " << k;
    }
    EXPECT_EQ(popup->goSuccess.front()->ActiveSelf(), win);
    EXPECT_EQ(popup->goFail.front()->ActiveSelf(), !win);
    // The rewards: a win that paid nothing lists the first-clear lines as claimed and pads the row to four; a
    // defeat lists them covered, without the claimed mark, under "First-clear rewards", and pads nothing.
    std::vector<RewardItemController*> items;
    int empty = 0;
    for (const auto& child : popup->rewardItemContainer->Children()) {
      auto* cell = child->ActiveSelf() ? child->GetComponent<RewardItemController>() : nullptr;
      if (!cell) continue;
      // An empty slot shows its cross.
      if (cell->goCross && cell->goCross->ActiveSelf()) {
        ++empty;
      } else {
        items.push_back(cell);
      }
    }
    ASSERT_EQ(items.size(), 2u) << "win " << win;
    EXPECT_EQ(items[0]->itemId, "CUR00002");
    EXPECT_EQ(items[1]->itemId, "CUR00001");
    for (auto* item : items) {
      EXPECT_TRUE(item->goCover && item->goCover->ActiveSelf()) << "win " << win;
      EXPECT_EQ(item->imgClaimed && item->imgClaimed->GetNode()->ActiveSelf(), win) << "win " << win;
    }
    EXPECT_EQ(empty, win ? 2 : 0);
    if (!win) {
      EXPECT_EQ(popup->i2LocRewardsLbl->Text(), LocalizationUtils::GetLocaleByTerm("Menu/FirstClearRewards_Text"));
    }
    ViewController::ClosePopupView(ViewIdentifier::BattleResult_View_V2);
    StepSeconds(0.5);
  }
}

// A status's counts (its turns under the icon's corner, its stacks over it) stand over the card, clear of the
// card's top edge, on every card.
TEST_F(HudTest, AStatusCountStandsClearOfItsCardsEdge) {
  Calm();
  auto stage = Stage("S_1", {{{37, 1}}});
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}, {12, 1}})));
  StepSeconds(0.5);
  ASSERT_FALSE(Director()->characterHUDs.empty());
  for (const auto& [unused, hud] : Director()->characterHUDs) {
    const float cardTop = engine::ui::RectOf(&hud->node())->WorldCorners()[1].y;
    for (int place = 0; place < 5; ++place) {
      for (const char* count : {"Turns", "Stack"}) {
        engine::Node* label = hud->node().Find("Statuses/S" + std::to_string(place) + "/" + count);
        ASSERT_NE(label, nullptr) << count;
        const float bottom = engine::ui::RectOf(label)->WorldCorners()[0].y;
        EXPECT_GE(bottom, cardTop) << "S" << place << " " << count << " reaches into the card";
      }
    }
  }
}

// A stage without achievements (a story stage) hides their area, its title with its frame, so that no empty
// heading stands over the rewards.
TEST_F(HudTest, AResultOfAStageWithoutAchievementsShowsNoTitleForThem) {
  Calm();
  auto stage = Stage("S_1", {{{37, 1}}});
  stage->achievement.clear();
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}})));
  auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
  reply->dungeonId = stage->dungeonId;
  reply->extraData = std::make_shared<Ulmar::Korvex::FinishDungeonResponseExtraData>();
  Ulmar::Korvex::FinishDungeonResult sent;
  sent.dungeonResult = PC::DungeonResult::win;
  (void)ViewController::ShowPopupView(ViewIdentifier::BattleResult_View_V2, BattleResult(reply, sent, nullptr));
  StepSeconds(0.5);
  auto* popup = ViewController::GetPopupView<BattleResult_View_V2>(ViewIdentifier::BattleResult_View_V2);
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->goAchievementGroups.empty());
  for (const auto& frame : popup->goAchievementGroups) EXPECT_FALSE(frame->ActiveSelf());
  ASSERT_TRUE(popup->i2LocAchievement);
  EXPECT_FALSE(popup->i2LocAchievement->GetNode()->ActiveInHierarchy());
}

// The reward strip shows whole cells: past its width the rest waits out of view, and the bar under the strip
// stands, so a player sees that there is more; a strip whose rewards all show (a short one without empty slots)
// has no bar.
TEST_F(HudTest, AResultWithMoreRewardsThanTheStripHoldsShowsWholeCellsAndABar) {
  Calm();
  auto stage = Stage("S_1", {{{37, 1}}});
  ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}})));
  for (int count : {12, 8, 2}) {
    auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
    reply->dungeonId = stage->dungeonId;
    reply->extraData = std::make_shared<Ulmar::Korvex::FinishDungeonResponseExtraData>();
    reply->reward.emplace();
    for (int k = 0; k < count; ++k) {
      Ulmar::Korvex::RewardItem item;
      item.itemId = "CUR00001";
      item.itemType = PC::ItemType::Currency;
      item.amount = 100 + k;
      reply->reward->push_back(item);
    }
    Ulmar::Korvex::FinishDungeonResult sent;
    sent.dungeonResult = PC::DungeonResult::win;
    (void)ViewController::ShowPopupView(ViewIdentifier::BattleResult_View_V2, BattleResult(reply, sent, nullptr));
    StepSeconds(0.5);
    auto* popup = ViewController::GetPopupView<BattleResult_View_V2>(ViewIdentifier::BattleResult_View_V2);
    ASSERT_NE(popup, nullptr);
    Save("result-rewards-" + std::to_string(count));
    engine::Node* strip = popup->node().Find("Side/RewardStrip");
    engine::Node* bar = popup->node().Find("Side/RewardBar");
    ASSERT_TRUE(strip && bar);
    const auto view = engine::ui::RectOf(strip)->WorldCorners();
    int whole = 0, cells = 0;
    for (const auto& child : popup->rewardItemContainer->Children()) {
      if (!child->ActiveSelf()) continue;
      ++cells;
      const auto cell = engine::ui::RectOf(child.get())->WorldCorners();
      const bool inside = cell[0].x >= view[0].x - 0.5f && cell[2].x <= view[2].x + 0.5f;
      const bool beyond = cell[0].x >= view[2].x - 0.5f;
      EXPECT_TRUE(inside || beyond) << count << " rewards: a cell from " << cell[0].x << " to " << cell[2].x
                                    << " is cut by the strip's edge at " << view[2].x;
      whole += inside ? 1 : 0;
    }
    const int shown = count;
    EXPECT_EQ(cells, shown);
    EXPECT_EQ(whole, std::min(shown, 8)) << count << " rewards";
    EXPECT_EQ(bar->ActiveInHierarchy(), count > 8) << count << " rewards";
    ViewController::ClosePopupView(ViewIdentifier::BattleResult_View_V2);
    StepSeconds(0.5);
  }
}

// A won dungeon-run floor counts down to the next floor only when there is a next floor, it is open and the
// setting is on; the count runs on the battle's clock, so at double speed it goes twice as fast.
TEST_F(HudTest, AWonRunFloorCountsDownOnlyToAnOpenNextFloorWithTheSettingOn) {
  Calm();
  auto floor = [this](const std::string& id, const std::string& number) {
    auto stage = Stage(id, {{{37, 1}}});
    stage->dungeonType = PC::DungeonType::DungeonRun;
    stage->dungeonGroupId = "DR";
    stage->stage = number;
    return stage;
  };
  auto first = floor("DR_1", "1");
  floor("DR_2", "2");
  auto locked = floor("DR_9", "9");
  Ulmar::Korvex::StaticData::DungeonUnlock never;
  never.condition = PC::DungeonUnlockCondition::complete;
  never.conditionTarget = "NO_SUCH_STAGE";
  locked->unlock.push_back(never);
  floor("DR_3", "3");
  ASSERT_TRUE(OpenBattle(first, Team({{1, 0}})));
  const auto saved = BattleResult_View_V2::dungeonRunAutoNextBattle;
  struct Case {
    std::string finished;
    bool settingOn;
    bool counts;
  };
  // DR_2 is followed by DR_3; DR_3 by the locked DR_9; DR_9 is the last floor.
  const Case cases[] = {{"DR_2", true, true}, {"DR_2", false, false}, {"DR_3", true, false}, {"DR_9", true, false}};
  for (const Case& c : cases) {
    BattleResult_View_V2::dungeonRunAutoNextBattle = [on = c.settingOn] { return on; };
    auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonRunResponse>();
    reply->dungeonId = c.finished;
    Ulmar::Korvex::FinishDungeonResult sent;
    sent.dungeonResult = PC::DungeonResult::win;
    (void)ViewController::ShowPopupView(ViewIdentifier::BattleResult_View_V2, BattleResult(reply, sent, nullptr));
    Step(2);
    auto* popup = ViewController::GetPopupView<BattleResult_View_V2>(ViewIdentifier::BattleResult_View_V2);
    ASSERT_NE(popup, nullptr);
    const bool counting = popup->txtNext->Text().rfind("Next stage in", 0) == 0;
    EXPECT_EQ(counting, c.counts) << c.finished << " " << popup->txtNext->Text();
    if (c.counts) {
      const auto left = [popup] {
        return std::stoi(popup->txtNext->Text().substr(std::string("Next stage in ").size()));
      };
      EXPECT_GE(left(), 9);  // it reads 10 at its first frame
      Director()->SetTimeScale(2);
      StepSeconds(2);  // four seconds of battle time
      EXPECT_GE(left(), 5);
      EXPECT_LE(left(), 6);
      Director()->SetTimeScale(1);
    }
    ViewController::ClosePopupView(ViewIdentifier::BattleResult_View_V2);
    ASSERT_TRUE(StepUntil([] { return !ViewController::IsPopupViewExist(ViewIdentifier::BattleResult_View_V2); }, 5));
  }
  BattleResult_View_V2::dungeonRunAutoNextBattle = saved;
}

// The stage line of a result: a chapter stage reads episode and stage with the stage's title; a side or event
// stage, which no chapter lists, reads its kind's short label and number, with its own name where it has one.
TEST_F(HudTest, AResultNamesTheStageOfEveryKind) {
  Calm();
  auto chapter = Stage("S_1", {{{37, 1}}});
  auto side = Stage("PY00001", {{{37, 1}}});
  side->dungeonType = PC::DungeonType::SideQuest;
  auto event = Stage("EV00102", {{{37, 1}}});
  event->dungeonType = PC::DungeonType::EventQuest;
  ASSERT_TRUE(OpenBattle(chapter, Team({{1, 0}})));
  struct Case {
    std::shared_ptr<DungeonStaticData> stage;
    std::string number;
    std::string name;  // empty: no name shown
  };
  const Case cases[] = {
      {chapter, "2-3", LocalizationUtils::GetMainQuestChapterStageTitle("1", "2", "3")},
      {side, "SQ. 1", "Proving Yard"},
      {event, "EQ. 12", ""},
  };
  for (const Case& c : cases) {
    auto reply = std::make_shared<Ulmar::Korvex::FinishDungeonResponse>();
    reply->dungeonId = c.stage->dungeonId;
    reply->extraData = std::make_shared<Ulmar::Korvex::FinishDungeonResponseExtraData>();
    Ulmar::Korvex::FinishDungeonResult sent;
    sent.dungeonResult = PC::DungeonResult::win;
    (void)ViewController::ShowPopupView(ViewIdentifier::BattleResult_View_V2, BattleResult(reply, sent, nullptr));
    StepSeconds(0.5);
    auto* popup = ViewController::GetPopupView<BattleResult_View_V2>(ViewIdentifier::BattleResult_View_V2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtStage->Text(), c.number) << c.stage->dungeonId;
    EXPECT_EQ(popup->i2LocStageName->node().ActiveSelf(), !c.name.empty()) << c.stage->dungeonId;
    if (!c.name.empty()) EXPECT_EQ(popup->i2LocStageName->Text(), c.name) << c.stage->dungeonId;
    ViewController::ClosePopupView(ViewIdentifier::BattleResult_View_V2);
    StepSeconds(0.5);
  }
}

// Every battle effect names its particle parts, front and behind, so that a given layer puts it over the
// unit it plays on (its ground parts under it); a template that named none would stay where its emitters
// were written, behind every figure. (049's hound and 999's shield are figures of their own, not particles.)
TEST_F(HudTest, EveryBattleEffectNamesItsPartsAndDrawsOverTheUnitItPlaysOn) {
  const char* effects[] = {"VFX/BattleVFX/EnemyInitEffect",
                           "VFX/BattleVFX/VFX_158_DefendShadow",
                           "VFX/BattleVFX/VFX_Heal",
                           "VFX/BattleVFX/vfx_Buff",
                           "VFX/BattleVFX/vfx_Cast_Heal",
                           "VFX/BattleVFX/vfx_Cast_Magic",
                           "VFX/BattleVFX/vfx_D4Rage",
                           "VFX/BattleVFX/vfx_Debuff",
                           "VFX/BattleVFX/vfx_Hit_Blunt",
                           "VFX/BattleVFX/vfx_Hit_Magic",
                           "VFX/BattleVFX/vfx_Hit_Shot",
                           "VFX/BattleVFX/vfx_Hit_Slash",
                           "VFX/BattleVFX/vfx_TenacityBreak",
                           "VFX/BattleVFX/vfx_TenacityBreakUIWorld",
                           "VFX/StatusVFX/VFX_003_Skill4_Light",
                           "VFX/StatusVFX/VFX_AtlasShield",
                           "VFX/StatusVFX/VFX_Bleed",
                           "VFX/StatusVFX/VFX_FireCurse",
                           "VFX/StatusVFX/VFX_Iceblight",
                           "VFX/StatusVFX/VFX_Ignite",
                           "VFX/StatusVFX/VFX_poison",
                           "VFX/StatusVFX/VFX_stun",
                           "VFX/StatusVFX/VFX_taunt",
                           "VFX/StatusVFX/VFX_thunderblight",
                           "art/characters/Character_003/SkillVFX/VFX_003_affiliation",
                           "art/characters/Character_004/SkillVFX/VFX_004_wolfsmoke",
                           "art/characters/Character_010/SkillVFX/VFX_010_skill1.1",
                           "art/characters/Character_010/SkillVFX/VFX_010_skill1.1_hit",
                           "art/characters/Character_017/SkillVFX/VFX_017_spawn",
                           "art/characters/Character_018/SkillVFX/VFX_018_idle"};
  engine::Node* holder = scene->AddRoot("Effects");
  constexpr int kUnitOrder = 1101;
  for (const char* address : effects) {
    SCOPED_TRACE(address);
    auto found = engine::Template::Find(address);
    ASSERT_TRUE(found);
    engine::Node* made = found->Instantiate(holder);
    auto* control = made->GetComponent<VFXControl>();
    ASSERT_NE(control, nullptr);
    const auto emitters = made->GetComponentsInChildren<engine::ParticleEmitter>(true);
    ASSERT_FALSE(emitters.empty());
    EXPECT_EQ(control->frontMeshRenderers.size() + control->behindMeshRenderers.size(), emitters.size());
    EXPECT_FALSE(control->frontMeshRenderers.empty());
    made->SetActive(true);
    control->SetVFXLayer("BattleView", kUnitOrder);
    for (const auto& part : control->frontMeshRenderers) {
      ASSERT_TRUE(part);
      EXPECT_GT(part->sortingOrder, kUnitOrder);
    }
    for (const auto& part : control->behindMeshRenderers) {
      ASSERT_TRUE(part);
      EXPECT_LT(part->sortingOrder, kUnitOrder);
    }
  }
  holder->Destroy();
}

TEST_F(HudTest, TheCheatsActOnTheChosenSidesOnly) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  engine::Node* tools = scene->AddRoot("Tools");
  auto* cheater = tools->AddComponent<BattleCheater>();
  cheater->_self = false;
  cheater->_rageAmount = 300;
  const float ownRage = Unit(false, 0)->rageValue();
  const float foeRage = Unit(true, 1)->rageValue();
  cheater->AddRageAmount();
  EXPECT_FLOAT_EQ(Unit(false, 0)->rageValue(), ownRage);
  EXPECT_GT(Unit(true, 1)->rageValue(), foeRage);
  auto* stepper = tools->AddComponent<TestBattleManager>();
  stepper->SetAllEnemyHp1();
  EXPECT_FLOAT_EQ(Unit(true, 1)->hp(), 1);
  stepper->SetAllEnemyHp1();  // at 1 HP nothing changes
  EXPECT_FLOAT_EQ(Unit(true, 1)->hp(), 1);
  const int rate = engine::Host::TargetFrameRate();
  stepper->SetFrameRate(30);
  EXPECT_EQ(engine::Host::TargetFrameRate(), 30);
  stepper->SetFrameRate(0);
  EXPECT_EQ(engine::Host::TargetFrameRate(), -1);
  engine::Host::SetTargetFrameRate(rate);
  // A cast item for a slot the side does not fill hides itself.
  auto* item = tools->AddChild("Item")->AddComponent<TestCastSoulSkillItemController>();
  item->charIdx = 6;
  item->OnBattleStart();
  EXPECT_FALSE(item->node().ActiveSelf());

  // The own side's break bars empty and fill again.
  CharacterUnitBase* own = Unit(false, 0);
  auto* bar = own->node().AddChild("Break")->AddComponent<QvTenacityV2>();
  bar->SkillSetup(own, "Tenacity", 1);
  bar->AddTenacityWeakPoint({PC::ForceColor::Red});  // the tool breaks with every colour, not forced
  ASSERT_EQ(own->GetTenacityV2(), bar);
  const int full = bar->tenacityCount;
  ASSERT_GT(full, 0);
  stepper->SelfTeamEmptyTenacity();
  EXPECT_EQ(bar->tenacityCount, 0);
  stepper->SelfTeamFullTenacity();
  EXPECT_EQ(bar->tenacityCount, full);

  // The camera tests pan (and zoom) onto the chosen units; the release lets the camera go back to rest.
  BattleCameraControl* camera = BattleManager::instance()->battleCamCtrl();
  ASSERT_NE(camera, nullptr);
  stepper->owner = own;
  stepper->targets = {Unit(true, 1)};
  // The battle stands still and the camera at rest, so that only the tools move it (it runs on real time).
  Director()->PauseGame(true);
  stepper->ReleaseCamera();
  StepSeconds(0.7);
  const float rest = camera->FieldOfView();
  stepper->TestCameraPanAndZoom(static_cast<int>(CameraPanTo::Targets), static_cast<int>(CameraPanLevel::Mid),
                                static_cast<int>(CameraZoomLevel::VeryHigh), 0.2f, 0.2f);
  EXPECT_TRUE(camera->InSkillMode());
  StepSeconds(0.5);
  EXPECT_NEAR(camera->FieldOfView(), rest / camera->cameraZoomLevel_VeryHigh, 0.01f);
  stepper->ReleaseCamera();
  EXPECT_FALSE(camera->InSkillMode());
  stepper->TestCameraPan(static_cast<int>(CameraPanTo::Caster), static_cast<int>(CameraPanLevel::Full), 0.2f);
  EXPECT_TRUE(camera->InSkillMode());
  stepper->ReleaseCamera();
  Director()->ResumeGame(true);
}

TEST_F(HudTest, ABattleClosedWhilePausedOrSpedUpLeavesTheNormalClock) {
  Calm();
  for (const bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "paused" : "sped up");
    ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
    if (paused) {
      Director()->PauseGame(true);
    } else {
      Director()->SetTimeScale(Director()->battleAccTimeScale);
    }
    EXPECT_NE(engine::World::Main().TimeScale(), 1);
    ViewController::ForceClearAllView();
    engine::Lifetime::EndFrame();
    EXPECT_EQ(BattleManager::instance(), nullptr);
    EXPECT_EQ(engine::World::Main().TimeScale(), 1);
  }
}

TEST_F(HudTest, TheUnitMenuChoosesByDirectionInCanvasUnitsAndNeverAHiddenButton) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  engine::Node* made = engine::Template::Find("battle/CharacterMenu")->Instantiate(Director()->varietyTextRoot.Get());
  auto* menu = made->GetComponent<BattleCharacterMenu>();
  std::vector<std::string> confirmed;
  menu->CharMenuSetup([&](CharacterUnitBase*) { confirmed.push_back("info"); },
                      [&](CharacterUnitBase*) { confirmed.push_back("soul"); });
  engine::ui::RectOf(made)->SetAnchoredPosition({-300, 100});
  menu->ShowMenu(Unit(false, 0), true);
  // The pointer entering the menu makes it the pressed and the selected object.
  engine::ui::PointerEvent entered;
  menu->OnPointerEnter(entered);
  EXPECT_EQ(entered.pressed.Get(), made);
  EXPECT_EQ(engine::ui::EventSystem::Main().Selected(), made);
  // Closer than 150 canvas units chooses nothing; up and to the front is info, down and to the front soul.
  menu->PointerMovedTo({-300 + 100, 100 + 10});
  EXPECT_EQ(menu->selectedBtn.Get(), nullptr);
  menu->PointerMovedTo({-300 + 200, 100 + 200});
  EXPECT_EQ(menu->selectedBtn.Get(), menu->charInfo.Get());
  EXPECT_TRUE(menu->delay);
  menu->PointerMovedTo({-300 + 200, 100 - 200});
  EXPECT_EQ(menu->selectedBtn.Get(), menu->charSoul.Get());
  menu->CheckButtonClick();
  EXPECT_EQ(confirmed, (std::vector<std::string>{"soul"}));
  // Behind the menu (the side it does not face) nothing is chosen.
  menu->PointerMovedTo({-300 - 200, 100 - 200});
  EXPECT_EQ(menu->selectedBtn.Get(), nullptr);
  // An enemy's menu faces left and has no soul button: its direction never chooses it.
  menu->ShowMenu(Unit(true, 1), false);
  menu->PointerMovedTo({-300 - 200, 100 - 200});
  EXPECT_EQ(menu->selectedBtn.Get(), nullptr);
  menu->CheckButtonClick();
  EXPECT_EQ(confirmed.size(), 1u);
  // The facing follows the unit's side, not the soul button: an own unit's menu without it faces right.
  menu->ShowMenu(Unit(false, 0), false);
  EXPECT_EQ(menu->flip, 1.0f);
  menu->PointerMovedTo({-300 + 200, 100 + 200});
  EXPECT_EQ(menu->selectedBtn.Get(), menu->charInfo.Get());
  menu->DisableMenu();
  StepSeconds(0.6);
  EXPECT_FALSE(made->ActiveSelf());
}

TEST(EventLog, ASwitchedOffStripNeverCallsBackAndAClosedOneCallsBackAtOnce) {
  engine::Scene* scene = engine::World::Main().NewScene("Log");
  auto* strip = scene->AddRoot("Strip")->AddComponent<GameEventLogGroup>();
  int called = 0;
  strip->Active([&] { ++called; });
  strip->Deactive([&] { ++called; });
  EXPECT_EQ(called, 0);
  strip->disable = false;
  strip->Deactive([&] { ++called; });
  EXPECT_EQ(called, 1);
  strip->Active([&] { ++called; });
  EXPECT_TRUE(strip->inAnimation);
  for (int i = 0; i < 40; ++i) engine::World::Main().Step(1.0 / 30);
  EXPECT_EQ(called, 2);
  EXPECT_TRUE(strip->isActive);
  engine::World::Main().Clear();
}

// The battle template's event log: off and unseen by default; switched on, the first entry opens it (the
// background 50 high the first time), entries line up with the older one darkened, and the battle's end
// closes it and takes the entries away.
TEST_F(HudTest, TheEventLogOpensAtItsFirstEntryAndTheBattlesEndClosesIt) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}, {12, 1}})));
  GameEventLogGroup* log = Director()->eventLogGroup.Get();
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->disable);
  EXPECT_FLOAT_EQ(log->_canvasGroup->alpha, 0);
  log->AddEvent(Unit(false, 0), nullptr);
  StepSeconds(1.2);
  EXPECT_FALSE(log->isActive);
  EXPECT_TRUE(log->eventLogCells.empty());

  log->disable = false;
  log->AddEvent(Unit(false, 0), nullptr);
  EXPECT_TRUE(log->inAnimation);
  EXPECT_FLOAT_EQ(engine::ui::RectOf(&log->_background->node())->SizeDelta().y, 50);
  StepSeconds(1.2);
  ASSERT_TRUE(log->isActive);
  EXPECT_FLOAT_EQ(log->_canvasGroup->alpha, 1);
  log->AddEvent(Unit(false, 1), nullptr);
  StepSeconds(0.6);
  ASSERT_EQ(log->eventLogCells.size(), 2u);
  const engine::Color first = log->eventLogCells[0]->_skillNameText->color;
  const engine::Color second = log->eventLogCells[1]->_skillNameText->color;
  EXPECT_LT(first.r, second.r) << "the older entry is darkened";
  Save("event-log");
  Screen()->OnEndGame();
  StepSeconds(1.4);
  EXPECT_FALSE(log->isActive);
  EXPECT_TRUE(log->eventLogCells.empty());
  EXPECT_FLOAT_EQ(log->_canvasGroup->alpha, 0);
}

TEST(StatusPaging, MoreStatusesThanPlacesPageByFadingAndFewerStopAtPageZero) {
  engine::Scene* scene = engine::World::Main().NewScene("Paging");
  engine::Node* row = scene->AddRoot("Row");
  row->AddComponent<engine::ui::Canvas>();
  auto* group = row->AddComponent<engine::ui::CanvasGroup>();
  for (int i = 0; i < 5; ++i) row->AddChild("Place" + std::to_string(i))->AddComponent<engine::ui::Image>();
  auto* test = row->AddComponent<statusChanageTest>();
  test->cg = group;
  auto step = [](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) engine::World::Main().Step(1.0 / 30);
  };
  step(0.1);
  for (int i = 0; i < 7; ++i) test->AddNewStatus();
  EXPECT_TRUE(test->isFading);
  EXPECT_EQ(test->fadingIndex, 0);
  step(0.5 + 3 + 0.6);  // shown, held, faded out: the second page
  EXPECT_EQ(test->fadingIndex, 5);
  EXPECT_TRUE(test->imgList[1]->node().ActiveSelf());
  EXPECT_FALSE(test->imgList[2]->node().ActiveSelf());
  for (int i = 0; i < 3; ++i) test->RemoveStatus();
  EXPECT_FALSE(test->isFading);
  EXPECT_EQ(test->fadingIndex, 0);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(test->imgList[3]->node().ActiveSelf());
  EXPECT_FALSE(test->imgList[4]->node().ActiveSelf());
  engine::World::Main().Clear();
}

// A unit's status row on five places. Four statuses fit; seven page: the row fades in, shows the page it
// had for three seconds, fades out and turns to 5 and 6 (the other places hidden), half a second blank, fades
// in, and past the last status starts again at 0. A shield takes a place and shows nothing. Fewer statuses
// stop the paging at once on the first page at full alpha; a hidden row ignores changes.
TEST(StatusRowPaging, SevenStatusesPageThroughFivePlacesAndAFitStopsThePaging) {
  engine::Scene* scene = engine::World::Main().NewScene("Row");
  auto* unit = scene->AddRoot("Unit")->AddComponent<CharacterUnitBase>();
  engine::Node* row = scene->AddRoot("Row");
  row->AddComponent<engine::ui::Canvas>();
  auto* group = row->AddComponent<engine::ui::CanvasGroup>();
  std::vector<StatusIcon*> places;
  auto* handle = row->AddComponent<CharacterStatusHandle>();
  for (int i = 0; i < 5; ++i) {
    places.push_back(row->AddChild("Icon" + std::to_string(i))->AddComponent<StatusIcon>());
    handle->statusIconList.emplace_back(places.back());
  }
  handle->CharacterStatusHandleSetup(unit);
  EXPECT_EQ(handle->canvasGroup.Get(), group);
  auto shows = [&](int place) { return places[static_cast<size_t>(place)]->node().ActiveSelf(); };
  for (int place = 0; place < 5; ++place) EXPECT_FALSE(shows(place)) << "the set-up hides every place";
  std::vector<engine::Pin<QvStatusBase>> made;
  auto add = [&](int count, BattleViewEnum::StatusEnum kind = BattleViewEnum::StatusEnum::Burn) {
    for (int i = 0; i < count; ++i) {
      auto status = engine::New<QvStatusBase>();
      status->status = kind;
      made.emplace_back(status.get());
      unit->statusList.emplace_back(status.get());
    }
    unit->StatusRefresh.Raise();
  };
  auto step = [](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) engine::World::Main().Step(1.0 / 30);
  };
  auto shown = [&](int place) { return places[static_cast<size_t>(place)]->status.Get(); };
  add(3);
  add(1, BattleViewEnum::StatusEnum::Shield);
  EXPECT_FALSE(handle->isFading);
  EXPECT_EQ(handle->charStatusCount, 4);
  EXPECT_TRUE(shows(2));
  EXPECT_FALSE(shows(3)) << "a shield's place stays hidden";
  EXPECT_EQ(shown(3), made[3].get());
  EXPECT_FALSE(shows(4));

  add(3);
  EXPECT_TRUE(handle->isFading);
  EXPECT_EQ(handle->curShowIndex, 0);
  step(0.5 + 3 + 0.6);  // faded in, shown, faded out: the second page, still blank
  EXPECT_EQ(handle->curShowIndex, 5);
  EXPECT_EQ(shown(0), made[5].get());
  EXPECT_TRUE(shows(1));
  EXPECT_FALSE(shows(2));
  EXPECT_LT(group->alpha, 0.05f);
  step(0.3);
  EXPECT_LT(group->alpha, 0.05f) << "half a second between the pages";
  step(0.3);
  EXPECT_GT(group->alpha, 0.05f);
  step(0.4 + 3 + 0.6);
  EXPECT_EQ(handle->curShowIndex, 0);  // past the last status it starts again
  EXPECT_EQ(shown(0), made[0].get());
  EXPECT_TRUE(shows(4));

  unit->statusList.resize(2);
  unit->StatusRefresh.Raise();
  EXPECT_FALSE(handle->isFading);
  EXPECT_EQ(handle->enumerator, 0u);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(shows(1));
  EXPECT_FALSE(shows(2));
  step(5);
  EXPECT_FLOAT_EQ(group->alpha, 1) << "no fade goes on after the paging stopped";

  row->SetActive(false);
  add(1);
  EXPECT_EQ(handle->charStatusCount, 2) << "a hidden row ignores changes";
  row->SetActive(true);
  EXPECT_FALSE(shows(2));
  engine::World::Main().Clear();
}

// A cut-in skill's cast waits for its panel: the cards fade, the field blurs behind the panel through the
// depth of field, and only when the panel has played does the cast go on (and spend its soul). With the
// blur switched off the focus is never touched.
TEST_F(HudTest, ACutInCastWaitsForItsPanelWhileTheFieldBlursBehindIt) {
  Add({1, "Vesper", PC::ForceColor::Red, 1000, 0, 0, 10, 3, true});
  Add({12, "Halden", PC::ForceColor::Blue, 1000, 0, 0, 9, 3});
  Add({37, "Scout", PC::ForceColor::None, 100000, 0, 0, 8});
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}, {12, 1}})));
  StepSeconds(0.5);
  ChainCutInController* cutIns = Director()->chainCutInGroup.Get();
  ASSERT_NE(cutIns->battleVolume, nullptr);
  DepthOfField* focus = cutIns->battleVolume->TryGetDepthOfField();
  ASSERT_NE(focus, nullptr);
  auto* blurLayer = cutIns->battleVolume->blurLayer.Get();
  ASSERT_NE(blurLayer, nullptr);
  EXPECT_FALSE(blurLayer->node().ActiveSelf());

  CharacterUnitBase* caster = Unit(false, 0);
  QvActiveSkill* soul = caster->GetActiveSkill(SkillType::SoulSkill);
  ASSERT_TRUE(soul && soul->cutIn);
  caster->AddSoulValue(3);
  const int before = caster->SoulValue();
  auto targets = NewUnitList();
  targets->emplace_back(Unit(true, 1));
  auto event = engine::New<CharacterActiveSkillEvent>(caster, soul, targets, false, false);
  event->Active();
  EXPECT_TRUE(cutIns->isPlay());
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(focus->focusDistance, 0.1f);
  EXPECT_TRUE(blurLayer->node().ActiveSelf());
  EXPECT_FLOAT_EQ(blurLayer->color.a, 1);
  EXPECT_LT(Card(0)->canvasGroup->alpha, 0.05f);
  EXPECT_EQ(caster->SoulValue(), before) << "the cast went on during its cut-in";
  ASSERT_TRUE(StepUntil([&] { return !cutIns->isPlay(); }, 5));
  Step(2);
  EXPECT_EQ(caster->SoulValue(), before - 3);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(focus->focusDistance, 10);
  EXPECT_FALSE(blurLayer->node().ActiveSelf());

  cutIns->blur = false;
  cutIns->Play(soul);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(focus->focusDistance, 10);
  EXPECT_FALSE(blurLayer->node().ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return !cutIns->isPlay(); }, 5));
  // The panel names the caster by its number in three digits, once per cut-in it played.
  EXPECT_EQ(cutIns->cutInCells.front()->characterIds, (std::vector<std::string>{"001", "001"}));
}

// The battle view opened with anything but a battle's open data shows the "Error" popup, starts no battle,
// and leaves the battle scene's pointer camera in place until the view goes.
TEST_F(HudTest, ABattleOpenedWithoutItsRecordShowsTheErrorPopupAndNeverStarts) {
  Calm();
  (void)ViewController::ShowStaticView(ViewIdentifier::GamePlay_View, std::string("not a battle"));
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::General_PopupView_V2); }, 5));
  auto* popup = ViewController::GetPopupView<General_PopupView_V2>(ViewIdentifier::General_PopupView_V2);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtTitle->Text(), "Error");
  EXPECT_EQ(popup->txtMessage->Text(), "Error occured during game setup, Returning to main menu");
  Step(30);
  EXPECT_FALSE(Director() && Director()->gameStarted);
  // Its confirm goes back behind the full loading page: the parked battle view closes and the page goes too.
  ASSERT_TRUE(ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View));
  popup->btnConfirm->Press();
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View); }, 5));
  EXPECT_TRUE(StepUntil([] { return !LoadingLayer::instance || !LoadingLayer::instance->isShowing(); }, 5));
}

// The battle view's loaded asset is released when the view goes.
TEST_F(HudTest, AClosedBattleViewReleasesItsLoadedAsset) {
  Calm();
  ViewController::BuildPrefabMapping();
  auto* assets = scene->AddRoot("AssetManager")->AddComponent<AssetManager>();
  auto loaded = assets->GetViewAsset("GamePlay_View");
  ASSERT_TRUE(StepUntil([&] { return loaded.IsDone(); }, 5));
  ASSERT_TRUE(assets->viewAssetDict.contains("GamePlay_View"));
  (void)ViewController::ShowStaticView(ViewIdentifier::GamePlay_View, std::string("not a battle"));
  ASSERT_TRUE(StepUntil([] { return ViewController::IsPopupViewExist(ViewIdentifier::General_PopupView_V2); }, 5));
  ViewController::CloseStaticView(ViewIdentifier::GamePlay_View);
  ASSERT_TRUE(StepUntil([] { return !ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View); }, 5));
  Step(2);
  EXPECT_FALSE(assets->viewAssetDict.contains("GamePlay_View"));
}

// A card's portrait is the unit's list card from the asset manager, placed by the sprite's own pivot when the
// card asks for it; without a sprite the picture stays as it was.
TEST_F(HudTest, ACardsPortraitIsTheUnitsListCardFromTheAssetManager) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  auto* assets = scene->AddRoot("AssetManager")->AddComponent<AssetManager>();
  engine::Node* card = Director()->varietyTextRoot->AddChild("Card");
  auto* portrait = card->AddComponent<CharacterHUD_V2_CharacterController>();
  portrait->imgCharacter = card->AddChild("Picture")->AddComponent<engine::ui::Image>();
  portrait->adjustPivot = true;
  portrait->InitGroup(Unit(false, 0));
  Step(2);
  const engine::Sprite& shown = portrait->imgCharacter->GetSprite();
  ASSERT_TRUE(static_cast<bool>(shown));
  EXPECT_TRUE(assets->characterOtherImageDict.contains(Unit(false, 0)->CharacterID() + "_0_List"));
  const engine::Vector2 pivot = engine::ui::RectOf(&portrait->imgCharacter->node())->Pivot();
  EXPECT_FLOAT_EQ(pivot.x, shown.pivot.x);
  EXPECT_FLOAT_EQ(pivot.y, 1 - shown.pivot.y);
}

// A cut-in panel takes the caster's portrait and background from the asset manager, and gives both back
// when it goes, once for every cut-in it played.
TEST_F(HudTest, ACutInPanelLoadsThroughTheAssetManagerAndReleasesWhatItLoaded) {
  Calm();
  auto* assets = scene->AddRoot("AssetManager")->AddComponent<AssetManager>();
  engine::Node* panel = scene->AddRoot("Panel");
  auto* cell = panel->AddComponent<SkillCutInCell>();
  cell->charImg = panel->AddChild("Portrait")->AddComponent<engine::ui::Image>();
  cell->charBg = panel->AddChild("Background")->AddComponent<engine::ui::Image>();
  int ended = 0;
  for (int i = 1; i <= 2; ++i) {
    (void)cell->PlayAnimation(1, "", 1, 0, [&ended] { ++ended; });
    ASSERT_TRUE(StepUntil([&] { return ended == i; }, 10));
  }
  EXPECT_TRUE(static_cast<bool>(cell->charImg->GetSprite()));
  EXPECT_TRUE(static_cast<bool>(cell->charBg->GetSprite()));
  EXPECT_TRUE(assets->characterPortraitDict.contains("0010"));
  EXPECT_EQ(cell->characterIds, (std::vector<std::string>{"001", "001"}));
  EXPECT_EQ(cell->characterBgIndex, (std::vector<int>{1, 1}));
  panel->Destroy();
  Step(2);
  EXPECT_FALSE(assets->characterPortraitDict.contains("0010"));
}

// A status icon takes its status and picture; its turn and stack texts are written only when asked, the turns
// as a whole number (a permanent status too), the stacks emptied.
TEST_F(HudTest, AStatusIconWritesItsTextsOnlyWhenAsked) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  engine::Node* node = Director()->varietyTextRoot->AddChild("Icon");
  auto* icon = node->AddComponent<StatusIcon>();
  icon->icon = node->AddChild("Picture")->AddComponent<engine::ui::Image>();
  icon->remainCDText = node->AddChild("Turns")->AddComponent<engine::ui::Label>();
  icon->stackCountText = node->AddChild("Stack")->AddComponent<engine::ui::Label>();
  icon->stackCountText->SetText("2");
  auto stun = engine::New<QvStunStatus>();
  stun->status = BattleViewEnum::StatusEnum::Stun;
  stun->remainTurns = 3;
  icon->Setup(stun.get());
  EXPECT_EQ(icon->status.Get(), stun.get());
  EXPECT_EQ(icon->remainCDText->Text(), "");
  icon->RemainCDTextUpdate();
  EXPECT_EQ(icon->remainCDText->Text(), "3");
  stun->isPermanent = true;
  stun->remainTurns = 1;
  icon->RemainCDTextUpdate();
  EXPECT_EQ(icon->remainCDText->Text(), "1");
  icon->StackCountTextUpdate();
  EXPECT_EQ(icon->stackCountText->Text(), "");
}

// The small widgets: a status line reads the status's words (its enum name where it has none) and "Inf"
// for a permanent one; a link row takes the first generation's tint with one cell per link, lit to a
// count; a skill box closes on a tap.
TEST_F(HudTest, TheStatusLineLinkCellsAndSkillBoxShowWhatTheyAreGiven) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  engine::Node* root = Director()->varietyTextRoot.Get();
  engine::Node* line = root->AddChild("Line");
  auto* slot = line->AddComponent<CharacterStatusDetailSlot>();
  slot->txtTitle = line->AddChild("Title")->AddComponent<engine::ui::Label>();
  slot->statusDesc = line->AddChild("Desc")->AddComponent<engine::ui::Label>();
  slot->CDText = line->AddChild("Turns")->AddComponent<engine::ui::Label>();
  slot->txtStack = line->AddChild("Stacks")->AddComponent<engine::ui::Label>();
  auto stun = engine::New<QvStunStatus>();
  stun->status = BattleViewEnum::StatusEnum::Stun;
  stun->isPermanent = true;
  stun->stackCount = 2;
  slot->SetStatusDetail(stun.get());
  EXPECT_EQ(slot->txtTitle->Text(), "Stun");
  EXPECT_EQ(slot->statusDesc->Text(), "Cannot act.");
  EXPECT_EQ(slot->CDText->Text(), "Inf");
  EXPECT_EQ(slot->txtStack->Text(), "2");
  stun->isPermanent = false;
  stun->remainTurns = 3;
  stun->status = static_cast<BattleViewEnum::StatusEnum>(-7);
  slot->SetStatusDetail(stun.get());
  EXPECT_FALSE(slot->txtTitle->Text().empty());
  EXPECT_EQ(slot->txtTitle->Text(), slot->statusDesc->Text()) << "a status without words shows its name in both";
  EXPECT_EQ(slot->CDText->Text(), "3");

  engine::Node* row = root->AddChild("Links");
  auto* links = row->AddComponent<LinkBar>();
  links->layoutGroup = row->AddComponent<engine::ui::HorizontalLayout>();
  links->space = 30;
  links->Setup(PC::ForceColor::Red, 4);
  ASSERT_EQ(links->grids.size(), 4u);
  EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LinearLayoutGroup*>(links->layoutGroup.Get())->spacing, 10);
  EXPECT_EQ(links->grids[0]->color, (engine::Color{1, 0, 0, 0.5f}));
  links->UpdateGrids(2);
  EXPECT_EQ(links->grids[1]->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(links->grids[2]->color, (engine::Color{1, 0, 0, 0.5f}));

  engine::Node* box = root->AddChild("SkillBox");
  auto* desc = box->AddComponent<SkillDesc>();
  desc->canvasGroup = box->AddComponent<engine::ui::CanvasGroup>();
  desc->canvasGroup->alpha = 0;
  desc->SetUp(nullptr);
  EXPECT_FLOAT_EQ(desc->canvasGroup->alpha, 1);
  engine::ui::PointerEvent tap;
  desc->OnPointerClick(tap);
  EXPECT_FALSE(box->ActiveSelf());
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

// A unit summoned to the player side after the cards were made has no card: it shows its bars over its
// head, which follow its HP. Summoned back into the slot where it fell, it gets a new display that follows
// it again (the one it had froze at its death).
TEST_F(HudTest, AUnitSummonedToThePlayerSideShowsItsBarsOverItsHead) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  const auto shows = [](CharacterUnitBase* unit) {
    return unit->HUDCanvas && unit->HUDCanvas->node().ActiveInHierarchy() && unit->charUnitHpBarV2 &&
           unit->charUnitHpBarV2->charBase.Is(unit);
  };
  EXPECT_FALSE(shows(Unit(false, 0))) << "a unit with a card has no over-head display";
  engine::Node* holder = Unit(false, 0)->node().AddChild("Brood");
  auto* summon = holder->AddComponent<QvSummonAction>();
  summon->summonDatas = {{12, 2}};
  summon->targetTeam = Director()->playerTeam;
  summon->Active(nullptr);
  ASSERT_TRUE(StepUntil([&] { return Unit(false, 2) != nullptr; }, 5));
  CharacterUnitBase* summoned = Unit(false, 2);
  Step(2);
  EXPECT_EQ(Director()->GetCharacterHUDByCharacterId(summoned->characterBattleId), nullptr);
  ASSERT_TRUE(shows(summoned)) << "the summoned unit shows its bars";
  const size_t pips = summoned->charUnitSoulSkillBarV2->controllers.size();
  EXPECT_EQ(pips, static_cast<size_t>(summoned->MaxSoulValue()));
  summoned->HPChange(-summoned->GetHpMax() * 0.5f);
  summoned->HpUIUpdate(true);
  Step(2);
  EXPECT_NEAR(Fill(summoned->charUnitHpBarV2->imgHPBar), 0.5f, 1e-3);

  summoned->ForceDead();
  Step(5);
  EXPECT_FALSE(summoned->HUDCanvas->node().ActiveSelf()) << "the display goes with the death";
  summon->Active(nullptr);
  ASSERT_TRUE(StepUntil([&] { return !summoned->IsDead(); }, 5)) << "summoned back where it fell";
  Step(2);
  ASSERT_TRUE(shows(summoned)) << "its display shows again";
  EXPECT_EQ(summoned->charUnitSoulSkillBarV2->controllers.size(), pips) << "bound afresh, not twice";
  summoned->HpUIUpdate(true);
  Step(20);
  EXPECT_GT(Fill(summoned->charUnitHpBarV2->imgHPBar), 0) << "its bars follow the unit again";
}

// Releasing the selection closes the unit menu whenever it is open, also when the unit it was opened for has
// gone meanwhile.
TEST_F(HudTest, ReleasingTheSelectionClosesAnOpenMenuWhoseUnitHasGone) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}, {37, 2}}}), Team({{1, 0}})));
  BattleCharacterMenu* menu = Director()->battleCharMenu.Get();
  ASSERT_NE(menu, nullptr);
  engine::Ref<CharacterUnitBase> gone(Unit(true, 1));
  Director()->ShowCharacterMenu(true, gone.Get());
  ASSERT_TRUE(menu->node().ActiveSelf());
  gone->ForceDead();
  StepSeconds(1.2);
  ASSERT_FALSE(gone) << "the unit's object went after its fade";
  ASSERT_TRUE(menu->node().ActiveSelf());
  Director()->DisableSelectedUI();
  StepSeconds(0.7);
  EXPECT_FALSE(menu->node().ActiveSelf());
}

// The over-head displays draw in the order of their units' rows, (slot mod 3) x 5, whatever order the units
// were set up in; all of them over every figure of the field and under the floating numbers.
TEST_F(HudTest, OverHeadDisplaysDrawInTheOrderOfTheirUnitsRows) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 5}, {37, 1}, {37, 3}, {37, 2}, {37, 0}}}), Team({{1, 0}})));
  const auto keyOf = [](engine::Node* node, const std::string& layer, int order) {
    return engine::ui::SortKeyOf(node, layer, order);
  };
  const auto before = [](const engine::ui::WorldSortKey& a, const engine::ui::WorldSortKey& b) {
    return a.layer != b.layer ? a.layer < b.layer : a < b;
  };
  std::vector<std::pair<engine::ui::WorldSortKey, int>> displays;
  std::vector<engine::ui::WorldSortKey> figures;
  for (const bool enemy : {false, true}) {
    for (int slot = 0; slot < 6; ++slot) {
      CharacterUnitBase* unit = Unit(enemy, slot);
      if (!unit) continue;
      engine::SkeletonAnimation* figure = unit->charSpine.Get();
      ASSERT_NE(figure, nullptr);
      figures.push_back(keyOf(&figure->node(), figure->sortingLayer, figure->sortingOrder));
      engine::ui::Canvas* canvas = unit->HUDCanvas.Get();
      ASSERT_NE(canvas, nullptr);
      if (canvas->node().ActiveInHierarchy())
        displays.emplace_back(keyOf(canvas->GetNode(), canvas->sortingLayer, canvas->sortingOrder), slot % 3);
    }
  }
  ASSERT_EQ(displays.size(), 5u);
  std::stable_sort(displays.begin(), displays.end(),
                   [&](const auto& a, const auto& b) { return before(a.first, b.first); });
  std::vector<int> rows;
  for (const auto& [key, row] : displays) rows.push_back(row);
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << ::testing::PrintToString(rows);
  for (const auto& figure : figures) EXPECT_TRUE(before(figure, displays.front().first));
  // The floating numbers' canvas is a screen canvas of the interface, drawn after every display.
  engine::ui::Canvas* screen = Director()->uiCanvas.Get();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsScreenSpace());
  EXPECT_TRUE(engine::ui::UiSystem::Main().IsInterfaceLayer(
      keyOf(screen->GetNode(), screen->sortingLayer, screen->sortingOrder).layer));
  const std::vector<engine::ui::Canvas*> drawn = engine::ui::UiSystem::Main().SortedCanvases();
  const auto at = [&drawn](engine::ui::Canvas* canvas) { return std::find(drawn.begin(), drawn.end(), canvas); };
  for (const bool enemy : {false, true}) {
    for (int slot = 0; slot < 6; ++slot) {
      CharacterUnitBase* unit = Unit(enemy, slot);
      if (unit && unit->HUDCanvas && unit->HUDCanvas->node().ActiveInHierarchy())
        EXPECT_LT(at(unit->HUDCanvas.Get()), at(screen->RootCanvas()));
    }
  }
}

// A unit's fade takes its over-head display along over half a second, whatever the figure's own duration.
TEST_F(HudTest, AFadingUnitsOverHeadDisplayFadesOverHalfASecond) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  engine::Node* holder = Unit(false, 0)->node().AddChild("Brood");
  auto* summon = holder->AddComponent<QvSummonAction>();
  summon->summonDatas = {{12, 2}};
  summon->targetTeam = Director()->playerTeam;
  summon->Active(nullptr);
  ASSERT_TRUE(StepUntil([&] { return Unit(false, 2) != nullptr; }, 5));
  CharacterUnitBase* summoned = Unit(false, 2);
  Step(2);
  engine::ui::CanvasGroup* shown = summoned->HUDCanvasGP.Get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, summoned->HUDCanvas->GetComponent<engine::ui::CanvasGroup>());
  ASSERT_TRUE(summoned->HUDCanvas->node().ActiveInHierarchy());
  EXPECT_FLOAT_EQ(shown->alpha, 1);
  summoned->SetCharSpineAlpha(false, 0, 0.13f, -1, nullptr);
  StepSeconds(0.2);
  EXPECT_LT(summoned->spineAlpha, 0.01f) << "the figure is gone after its 0.13 s";
  EXPECT_GT(shown->alpha, 0.1f) << "the display is still fading";
  EXPECT_LT(shown->alpha, 0.8f);
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(shown->alpha, 0);
}

// An enemy's bars stand over its head, in the world with it: they follow the unit as it moves.
TEST_F(HudTest, AnEnemysBarsStandOverItsHeadAndMoveWithIt) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  CharacterUnitBase* enemy = Unit(true, 1);
  ASSERT_NE(enemy, nullptr);
  ASSERT_TRUE(StepUntil([&] { return dynamic_cast<EnemyUnit*>(enemy)->isAppeared; }, 10));
  const auto onScreen = [&](engine::Vector3 world) {
    const glm::vec3 at = Director()->battleCamera->Current().WorldToScreen(world);
    return glm::vec2(at.x, at.y);
  };
  const auto bars = [&] { return onScreen(enemy->charUnitHpBarV2->node().WorldPosition()); };
  const auto head = [&] {
    return onScreen(enemy->node().WorldPosition() + engine::Vector3(0, enemy->characterSpineSize().y, 0));
  };
  const auto feet = [&] { return onScreen(enemy->node().WorldPosition()); };
  EXPECT_LT(bars().y, head().y) << "above the head (screen y runs down)";
  EXPECT_LT(head().y - bars().y, 0.5f * (feet().y - head().y)) << "and close to it";
  EXPECT_NEAR(bars().x, head().x, 0.5f * (feet().y - head().y));
  const glm::vec2 barsBefore = bars(), feetBefore = feet();
  enemy->node().localPosition += engine::Vector3(-1.5f, 0, 0);
  const glm::vec2 moved = feet() - feetBefore;
  ASSERT_GT(std::abs(moved.x), 20.0f);
  EXPECT_NEAR((bars() - barsBefore).x, moved.x, 2.0f);
}

// The battle canvas covers the screen's canvas from the set-up on, and follows a window that changes shape:
// a unit's point on it stands on the unit's pixel in the window before and after.
TEST_F(HudTest, TheBattleCanvasCoversTheScreenAndFollowsAWindowThatChangesShape) {
  Calm();
  ASSERT_TRUE(OpenBattle(Stage("S_1", {{{37, 1}}}), Team({{1, 0}})));
  BattleManager* director = Director();
  ASSERT_TRUE(director->uiCanvas && director->uiCanvasRT && director->battleCamera);
  CharacterUnitBase* unit = Unit(false, 0);
  ASSERT_NE(unit, nullptr);
  const auto offBy = [&] {
    const engine::Vector3 world = unit->CenterPoint()->WorldPosition();
    const glm::vec2 placed =
        director->uiCanvasRT->ToScreen().Apply(glm::vec2(director->ConvertWorldToCanvasPos(world)));
    const glm::vec3 pixel = director->battleCamera->Current().WorldToScreen(world);
    return glm::length(placed - glm::vec2(pixel.x, pixel.y));
  };
  EXPECT_EQ(director->uiCanvasRT->Size(), director->uiCanvas->RootCanvas()->CanvasSize());
  EXPECT_LT(offBy(), 2.0f);
  window->Resize({1024, 768});
  Step(2);
  EXPECT_EQ(director->uiCanvasRT->Size(), director->uiCanvas->RootCanvas()->CanvasSize());
  EXPECT_NEAR(director->uiCanvasRT->Size().y, 1440, 1);
  EXPECT_LT(offBy(), 2.0f);
}

// The stage's background (its first formation's) stands beside the unit rows once the battle is set up; a stage
// naming a background the content does not have is fought without one (the error log writes nothing).
TEST_F(HudTest, TheStagesBackgroundStandsBesideTheRowsAndAMissingOneIsFoughtWithout) {
  Calm();
  scene->AddRoot("Managers")->AddChild("Assets")->AddComponent<AssetManager>();
  for (const std::string bgId : {"Battle_Harbor", "Battle_Nowhere"}) {
    auto stage = Stage("S_" + bgId, {{{37, 1}}, {{37, 2}}});
    stage->enemy.front().bgId = bgId;
    stage->enemy.back().bgId = "Battle_Street";  // a later wave's does not count
    ASSERT_TRUE(OpenBattle(stage, Team({{1, 0}}))) << bgId;
    engine::Node* beside = Director()->battleCharsGroup->node().Parent();
    int shown = 0;
    for (const auto& child : beside->Children()) shown += child->Name().rfind("Battle_", 0) == 0 ? 1 : 0;
    const bool known = bgId == "Battle_Harbor";
    EXPECT_EQ(shown, known ? 1 : 0) << bgId;
    EXPECT_EQ(beside->Find("Battle_Harbor(Clone)") != nullptr, known) << bgId;
    EXPECT_TRUE(Director()->gameStarted) << bgId;
    ViewController::CloseStaticView(ViewIdentifier::GamePlay_View);
    StepSeconds(1);
  }
}

}  // namespace
}  // namespace screentest
