// The first battle of a new player, played whole in the real battle view against the local services: the
// scripted pauses with their stories and decks in order, the warden broken twice and felled by the lead's first
// rage, the soul-skill prompt with only the lead's card touchable, and the hand-over to the naming tutorial in
// place of the result screen. The damage rules of the script are checked on their own with plain records.
#include "screens/ScreensHarness.h"

#include <algorithm>
#include <vector>

#include "app/assets/AssetManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/hud/CharacterHUD_V2.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvDamageData.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/scene/Template.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/GameState.h"
#include "screens/story/StoryDialogManager.h"
#include "screens/story/StoryDialog_View_V2.h"
#include "screens/tutorial/ShowTutorialDeck_PopupView_V2.h"
#include "screens/tutorial/Tutorial_FirstBattle.h"
#include "screens/tutorial/Tutorials.h"
#include "views/widgets/QvButton.h"

namespace screenstest {
namespace {

class FirstBattleTutorial : public ScreensTest {
 protected:
  void SetUp() override {
    shippedWorld = true;
    ScreensTest::SetUp();
    assets = managers->AddRoot("Assets")->AddComponent<AssetManager>();
    manager = managers->AddRoot("TutorialManagerV2")->AddComponent<TutorialManagerV2>();
  }
  void TearDown() override {
    if (assets) assets->GetNode()->DestroyNow();
    ViewController::SetViewSource([](const std::string& name) { return engine::Template::Find("views/" + name); });
    ScreensTest::TearDown();
  }

  ShowTutorialDeck_PopupView_V2* Deck() {
    return ViewController::GetPopupView<ShowTutorialDeck_PopupView_V2>(ViewIdentifier::ShowTutorialDeck_PopupView_V2);
  }
  StoryDialog_View_V2* Story() {
    return ViewController::GetPopupView<StoryDialog_View_V2>(ViewIdentifier::StoryDialog_View_V2);
  }

  // What the player saw, in order: "story:<id>" and "deck:<pages>".
  std::vector<std::string> seen;
  // One frame of a player who reads everything: a deck is paged to its end and closed, a story tapped on.
  void Answer() {
    if (auto* deck = Deck(); deck && deck->btnNext) {
      const std::string mark = "deck:" + std::to_string(deck->totalDeck);
      if (seen.empty() || seen.back() != mark) seen.push_back(mark);
      if (deck->btnNext->GetNode()->ActiveSelf()) {
        deck->btnNext->Press();
      } else if (deck->btnClose->GetNode()->ActiveSelf()) {
        deck->btnClose->Press();
      }
    }
    if (auto* story = Story(); story && story->storyManager) {
      const std::string mark = "story:" + story->stroyViewData.dialogueID;
      if (seen.empty() || seen.back() != mark) seen.push_back(mark);
      StoryDialogManager* player = story->storyManager.Get();
      if (player->IsWaitingForTap() || player->IsRunningTypeSentence()) player->OnDialogBoxClick();
    }
  }

  AssetManager* assets = nullptr;
  TutorialManagerV2* manager = nullptr;
};

TEST_F(FirstBattleTutorial, PlaysTheScriptAndHandsOverToNaming) {
  auto made = engine::Template::Find("views/around/tutorials/FirstBattle");
  ASSERT_TRUE(made);
  engine::Node* object = made->Instantiate(root);
  auto* tutorial = object->GetComponent<BaseTutorial>();
  engine::Ref<Tutorial_FirstBattle> script(object->GetComponent<Tutorial_FirstBattle>());
  ASSERT_TRUE(tutorial && script);
  tutorial->TutorialStarted();

  bool fellBeforeRage = false;
  bool promptChecked = false;
  bool namingStarted = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (std::chrono::steady_clock::now() < until) {
    Step(4);
    Answer();
    if (script->char36DeadCount > 0 && script->char47RageSkillCount == 0) fellBeforeRage = true;
    // The prompt: the battle waits, the blocker is up, only the lead's card is lifted above it, and its soul
    // button can be pressed.
    if (CharacterHUD_V2* card = script->hud.Get(); card && !promptChecked) {
      promptChecked = true;
      BattleManager* director = BattleManager::instance();
      ASSERT_TRUE(director);
      EXPECT_TRUE(director->gamePause);
      EXPECT_TRUE(tutorial->goUIBlocker->ActiveSelf());
      EXPECT_EQ(tutorial->curForceUIs.size(), 1u);
      EXPECT_TRUE(card->GetNode()->GetComponent<engine::ui::Canvas>());
      CharacterUnitBase* lead = card->charBase.Get();
      ASSERT_TRUE(lead);
      EXPECT_EQ(lead->CharacterID(), "Char_47");
      EXPECT_TRUE(lead->GetCanCastSoulSkill());
      EXPECT_TRUE(card->btnCharacterTouchSurface->disableLongPress);
      card->soulSkillGroupController->btnCastSoulSkillItem->Press();
      EXPECT_FALSE(director->gamePause);
      EXPECT_FALSE(tutorial->goUIBlocker->ActiveSelf());
      EXPECT_FALSE(card->GetNode()->GetComponent<engine::ui::Canvas>());
      EXPECT_FALSE(card->btnCharacterTouchSurface->disableLongPress);
      EXPECT_EQ(lead->soulGainValue(), 1);
    }
    if (manager->currentTutorial && manager->currentTutorial->tutorialId == "EnterName") {
      namingStarted = true;
      break;
    }
    ASSERT_FALSE(ViewController::IsPopupViewExist(ViewIdentifier::BattleResult_View_V2)) << "a result screen opened";
  }
  ASSERT_TRUE(namingStarted) << "the battle did not hand over; seen " << ::testing::PrintToString(seen);
  EXPECT_TRUE(promptChecked);
  EXPECT_FALSE(fellBeforeRage) << "the warden fell before the lead's first rage";
  EXPECT_EQ(script->char36DeadCount, 1);
  EXPECT_GE(script->char36BasicAttackCount, 1);
  EXPECT_GE(script->char36TenacityBreakCount, 3);  // two reductions and the break
  EXPECT_EQ(script->char47SoulSkillCount, 1);
  // The warden strikes first (turns and rage, then the break bar), its guard gives and breaks, and it falls.
  const std::vector<std::string> scripted = {"deck:2",
                                             "story:Tutor_FirstBattle_1_0",
                                             "deck:1",
                                             "story:Tutor_FirstBattle_2_0",
                                             "story:Tutor_FirstBattle_3_0",
                                             "story:Tutor_FirstBattle_4_0",
                                             "deck:1"};
  std::vector<std::string> scriptedSeen;
  for (const auto& mark : seen) {
    if (mark.rfind("story:Tutor_FirstBattle", 0) == 0 || mark.rfind("deck:", 0) == 0) scriptedSeen.push_back(mark);
  }
  EXPECT_EQ(scriptedSeen, scripted);
  // Completed at the battle's end and kept by the backend; the stage was entered and never finished.
  ASSERT_TRUE(Player().Tutorial());
  const auto& completed = Player().Tutorial()->tutiorialCompleted;
  EXPECT_NE(std::find(completed.begin(), completed.end(), "FirstBattle"), completed.end());
  EXPECT_FALSE(script->battleManager);
}

// A preset teammate whose character is missing fails the start as any other error of the stage does: the
// tutorial counts as done, no battle opens, and the follow-up naming tutorial takes over.
TEST_F(FirstBattleTutorial, APresetTeammateWithoutItsCharacterEntersNoBattle) {
  const auto* found = GameState::CurrentPool().StaticDungeons().Find("TU00001");
  ASSERT_TRUE(found && *found);
  const std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> stage = *found;
  ASSERT_FALSE(stage->presetTeammate.empty());
  const auto kept = stage->presetTeammate;
  stage->presetTeammate.front().character = nullptr;
  auto made = engine::Template::Find("views/around/tutorials/FirstBattle");
  ASSERT_TRUE(made);
  made->Instantiate(root)->GetComponent<BaseTutorial>()->TutorialStarted();
  Step(60);
  stage->presetTeammate = kept;
  EXPECT_FALSE(ViewController::IsStaticViewExist(ViewIdentifier::GamePlay_View));
  ASSERT_TRUE(Player().Tutorial());
  const auto& completed = Player().Tutorial()->tutiorialCompleted;
  EXPECT_NE(std::find(completed.begin(), completed.end(), "FirstBattle"), completed.end());
  ASSERT_TRUE(manager->currentTutorial);
  EXPECT_EQ(manager->currentTutorial->tutorialId, "EnterName");
}

// The damage rules, on records of the live tutorial battle's own units: the lead's first rage pauses and counts
// only when it lands on the warden, whom it fells whatever its HP; its ordinary hits on the warden take a third
// of the warden's base maximum plus 1; hits on the lead are cut to a hundredth; the rest is left alone.
TEST_F(FirstBattleTutorial, BendsTheDamageAndPausesOnlyForTheRageOnTheWarden) {
  using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;
  auto made = engine::Template::Find("views/around/tutorials/FirstBattle");
  ASSERT_TRUE(made);
  engine::Node* object = made->Instantiate(root);
  engine::Ref<Tutorial_FirstBattle> script(object->GetComponent<Tutorial_FirstBattle>());
  ASSERT_TRUE(script);
  object->GetComponent<BaseTutorial>()->TutorialStarted();
  CharacterUnitBase* lead = nullptr;
  CharacterUnitBase* second = nullptr;
  CharacterUnitBase* warden = nullptr;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until && !(lead && second && warden)) {
    Step(1);
    Answer();  // the before-battle story
    BattleManager* director = script->battleManager.Get();
    if (!director || !director->playerTeam || !director->enemyTeam) continue;
    for (const auto& unit : director->playerTeam->characterUnits) {
      if (!unit) continue;
      if (unit->CharacterID() == Tutorial_FirstBattle::kLead) {
        lead = unit.Get();
      } else if (!second) {
        second = unit.Get();
      }
    }
    for (const auto& unit : director->enemyTeam->characterUnits) {
      if (unit && unit->CharacterID() == Tutorial_FirstBattle::kWarden) warden = unit.Get();
    }
  }
  ASSERT_TRUE(lead && second && warden) << "the tutorial battle did not set out its units ";
  BattleManager* director = script->battleManager.Get();
  director->ResumeGame(false);
  QvActiveSkill* rage = lead->GetActiveSkill(SkillType::Rage);
  QvActiveSkill* basic = lead->GetActiveSkill(SkillType::BasicAttack);
  ASSERT_TRUE(rage && basic);
  auto hit = [&](CharacterUnitBase* from, CharacterUnitBase* to, QvActiveSkill* skill, float amount) {
    QvDamageData damage;
    damage.atkSrc = from;
    damage.target = to;
    damage.skill = skill;
    damage.finalReceiveDamage = amount;
    script->OnDamageBefore(damage);
    return damage.finalReceiveDamage;
  };
  // A rage on another unit changes nothing and neither pauses nor uses up the warden's rage.
  EXPECT_EQ(hit(lead, second, rage, 500), 500);
  EXPECT_FALSE(director->gamePause);
  EXPECT_EQ(script->char47RageSkillCount, 0);
  EXPECT_EQ(hit(lead, warden, basic, 7), warden->GetOriMaxHp() / 3 + 1);
  EXPECT_EQ(hit(warden, lead, basic, 900), 9);
  EXPECT_EQ(hit(warden, second, basic, 900), 900);
  EXPECT_FALSE(director->gamePause);
  // The first rage on the warden fells it and pauses; a second rage is an ordinary hit.
  EXPECT_EQ(hit(lead, warden, rage, 1), warden->hp() + 1);
  EXPECT_TRUE(director->gamePause);
  EXPECT_EQ(script->char47RageSkillCount, 1);
  director->ResumeGame(false);
  EXPECT_EQ(hit(lead, warden, rage, 1), warden->GetOriMaxHp() / 3 + 1);
  EXPECT_FALSE(director->gamePause);
}

}  // namespace
}  // namespace screenstest
