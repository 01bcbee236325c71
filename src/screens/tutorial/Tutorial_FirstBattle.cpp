/*
 * Runs a scripted battle by answering the battle's own events. InitController finds the stage,
 * opens the battle view and joins the event bus; from then on, counters of attacks, breaks and
 * deaths pick the moments for stories and decks. Most of these are parked in actionOnSkillEnd,
 * which the next skill end runs, and their chains lead to Resume, one of them by way of the
 * soul-skill prompt. When the battle cannot be opened, SkipBattle completes the tutorial and moves
 * on.
 */
#include "screens/tutorial/Tutorial_FirstBattle.h"

#include "app/services/AnalyticsManager.h"
#include "app/start/MainGameManager.h"
#include "backend/PlayfabManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/director/GameAutoModeController.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/controls/BattleButtonHandle.h"
#include "battle/screen/hud/CharacterHUD_V2.h"
#include "battle/screen/hud/SoulSkillGroup.h"
#include "battle/screen/view/GamePlay_View.h"
#include "battle/skills/QvActiveSkill.h"
#include "battle/skills/QvAttackSkill.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/statuses/QvTenacityV2.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/scene/Node.h"
#include "platform/ui/widgets/Button.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewController.h"
#include "views/loading/LoadingLayer.h"
#include "views/widgets/QvButton.h"

namespace {

using SkillType = Ulmar::Korvex::PlayfabConstants::SkillType;

void Log(const std::string& text) {
  DebugUtils::Log(text, "Tutorial");
}

bool Is(const CharacterUnitBase* unit, const char* characterId) {
  return unit && const_cast<CharacterUnitBase*>(unit)->CharacterID() == characterId;
}

CharacterUnitBase* OwnerOf(QvTenacityV2* tenacity) {
  return tenacity ? tenacity->owner() : nullptr;
}

}  // namespace

void Tutorial_FirstBattle::InitController(BaseTutorial* owner) {
  Tutorial_BaseController::InitController(owner);
  StartBattle();
}

// ---- Entering the stage ----------------------------------------------------------------------------------------

void Tutorial_FirstBattle::StartBattle() {
  using Ulmar::Korvex::PlayfabPlayer::Team;
  // A template of the wrong type, an unknown stage or a preset teammate without a character is
  // thrown to the catch below and ends in SkipBattle.
  try {
    auto* battleTutorial = dynamic_cast<Tutorial_BaseBattle*>(tutorial.Get());
    if (!battleTutorial) throw std::logic_error("the tutorial names no stage");
    const auto* found = GameState::CurrentPool().StaticDungeons().Find(battleTutorial->dungeonId);
    if (!found || !*found) throw std::out_of_range("no stage " + battleTutorial->dungeonId);
    const std::shared_ptr<Ulmar::Korvex::StaticData::DungeonStaticData> stage = *found;
    if (stage->presetTeammate.empty()) {
      Log("Preset team not found");
      SkipBattle();
      return;
    }
    auto team = std::make_shared<Team>();
    team->teamId = kTeamId;
    team->teamName = kTeamName;
    for (const auto& preset : stage->presetTeammate) {
      if (!preset.character) throw std::invalid_argument("a preset teammate without its character");
      team->formation.emplace_back(preset.character->characterId, preset.position);
    }
    auto data = std::make_shared<BattleGamePlayViewData>(stage, team, true);
    engine::Ref<Tutorial_FirstBattle> self(this);
    if (LoadingLayer* loading = LoadingLayer::instance.Get(); loading && !loading->isShowing()) {
      loading->ShowFullLoading([self, data] {
        if (self) (void)self->OpenBattle(data);
      });
    } else {
      (void)OpenBattle(data);
    }
    (void)EnterStage(stage->dungeonId, team);
  } catch (const std::exception& error) {
    Log(std::string("Unable to start battle: ") + error.what());
    SkipBattle();
  }
}

// The entry is the backend's record of the attempt; the battle does not wait for it.
engine::Task<void> Tutorial_FirstBattle::EnterStage(std::string dungeonId,
                                                    std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> team) {
  // Both arguments are taken by value, so the coroutine keeps its own copies while the backend
  // call is pending.
  if (auto* backend = Ulmar::Korvex::PlayfabManager::Instance()) co_await backend->EnterDungeon(dungeonId, team);
}

void Tutorial_FirstBattle::SkipBattle() {
  engine::Ref<BaseTutorial> owner = tutorial;
  if (!owner) return;
  // The follow-up is fetched before the completion, and neither the tutorial nor this controller
  // is read again after TutorialCompleted. Without a follow-up the lobby opens.
  engine::Node* next = owner->GetNextTutorial();
  owner->TutorialCompleted();
  if (auto* followUp = next ? next->GetComponent<BaseTutorial>() : nullptr) {
    followUp->TutorialStarted();
    return;
  }
  auto open = [] {
    ViewController::ForceClearAllView();
    (void)ViewController::ShowStaticView(ViewIdentifier::Lobby_View_V3, {}, false, true, true);
  };
  LoadingLayer* loading = LoadingLayer::instance.Get();
  if (loading && !loading->isShowing()) {
    loading->ShowFullLoading(open);
  } else {
    open();
  }
}

// The battle view hands itself back as soon as its set-up has begun, before its battle starts: the controller
// joins the bus then, so that it hears the battle's start. The view runs the loading overlay out itself once
// the battle is built.
engine::Task<void> Tutorial_FirstBattle::OpenBattle(std::shared_ptr<BattleGamePlayViewData> data) {
  ViewController::ForceClearAllView();
  engine::Ref<View> view =
      co_await ViewController::ShowStaticView(ViewIdentifier::GamePlay_View, *data, false, true, true);
  BattleManager* director = BattleManager::instance();
  if (!view || !director) {
    Log("BattleManager is null");
    // With no battle to run the overlay out, it is taken down here, before SkipBattle decides by
    // isShowing whether to raise it again.
    if (LoadingLayer* loading = LoadingLayer::instance.Get()) loading->ForceDismiss();
    SkipBattle();
    co_return;
  }
  battleManager = director;
  if (auto* game = MainGameManager::Instance()) game->autoBattle(false);
  director->autoMode = false;
  if (director->gameEvent) {
    director->gameEvent->RegisterEvent(static_cast<IBattleEvent*>(this));
    _registered = true;
  }
  HideBattleControls();
  if (auto* analytics = AnalyticsManager::Instance()) {
    analytics->LogEvent(AnalyticsManager::Event_Tutorial_FirstBattle);
  }
}

// The speed, menu and detail buttons and the auto switch stay out of the way; the battle's own set-up shows
// the buttons again after the controller has joined, so the start of the battle hides them once more.
void Tutorial_FirstBattle::HideBattleControls() {
  BattleManager* director = battleManager.Get();
  if (!director) return;
  if (GameAutoModeController* autoSwitch = director->playerAutoModeController.Get()) {
    // This method runs on joining and again at the battle's start; the isOn test keeps the second
    // run from pressing a switch that is already off.
    if (autoSwitch->isOn()) autoSwitch->AutoButtonClick();
    autoSwitch->HideAuto();
  }
  if (BattleManager* battle = BattleManager::instance(); battle && battle->btnHandle)
    battle->btnHandle->HideAllButton();
}

// ---- The script ------------------------------------------------------------------------------------------------

void Tutorial_FirstBattle::OnBattleStart() {
  HideBattleControls();
  BattleManager* director = battleManager.Get();
  if (!director) return;
  engine::Ref<BaseTutorial> owner = tutorial;
  director->overrideBattleEndAction = [owner] {
    if (!owner) return;
    if (engine::Node* next = owner->GetNextTutorial()) {
      if (auto* followUp = next->GetComponent<BaseTutorial>()) followUp->TutorialStarted();
    }
  };
}

void Tutorial_FirstBattle::OnStartRound() {
  BattleManager* director = battleManager.Get();
  // Only round 1 passes, so later rounds do not grant the skill again. Index 1 is the team's
  // second unit; an empty reference there grants nothing.
  if (!director || director->roundCount != 1 || !director->playerTeam) return;
  CharacterUnitBase* second = director->playerTeam->characterUnits[1].Get();
  if (!second) return;
  second->UnlockPotentialSkill(kRangerRageGain);
  second->ActivatePotentialSkill(kRangerRageGain);
}

// Rewrites a hit's damage before it lands. The lead's first rage on the warden deals the remaining
// hp plus 1: at 500 hp that is 501, more than the warden has left. The lead's other hits on it
// deal a third of its original maximum plus 1: with 900 that is 301, so three of them make 903.
// Hits on the lead by others shrink to a hundredth, 500 to 5. Other damage stays as it came.
void Tutorial_FirstBattle::OnDamageBefore(QvDamageData& damage) {
  CharacterUnitBase* attacker = damage.atkSrc.Get();
  CharacterUnitBase* target = damage.target.Get();
  if (Is(attacker, kLead)) {
    auto* active = dynamic_cast<QvActiveSkill*>(damage.skill.Get());
    const bool firstRage = active && active->skillType == SkillType::Rage && dynamic_cast<QvAttackSkill*>(active) &&
                           char47RageSkillCount == 0;
    // Only the rage that lands on the warden pauses and counts, so a rage on another unit cannot hold the
    // battle for a resume that only the warden's defeat brings.
    if (firstRage && Is(target, kWarden)) {
      damage.finalReceiveDamage = target->hp() + 1;
      Pause();
      // Once this is 1, a later rage on the warden takes the one-third branch and does not pause
      // again. The way to Resume leads through OnCharacterDeath.
      char47RageSkillCount = 1;
    } else if (Is(target, kWarden)) {
      damage.finalReceiveDamage = target->GetOriMaxHp() / 3 + 1;
    }
    return;
  }
  if (Is(target, kLead)) damage.finalReceiveDamage = damage.finalReceiveDamage / 100;
}

// Acts on the warden's first basic attack alone. The pause is asked for at once, but deck 0, story
// 1 and deck 1 wait for OnSkillEnd and follow one another; closing the last resumes the battle.
void Tutorial_FirstBattle::OnSkillActive(QvActiveSkill* skill, UnitList&) {
  if (!skill || skill->skillType != SkillType::BasicAttack || !Is(skill->owner(), kWarden)) return;
  char36BasicAttackCount += 1;
  if (char36BasicAttackCount != 1) return;
  Pause();
  engine::Ref<Tutorial_FirstBattle> self(this);
  actionOnSkillEnd = [self] {
    if (!self) return;
    self->DeckThen(0, [self] {
      if (!self) return;
      self->StoryThen(1, [self] {
        if (!self) return;
        self->DeckThen(1, [self] {
          if (self) self->Resume();
        });
      });
    });
  };
}

// Runs the parked action at the end of whichever skill finishes next, not only the one that parked
// it. The field holds a single action, so a newer one replaces one that has not run yet.
void Tutorial_FirstBattle::OnSkillEnd(QvActiveSkill*, UnitList&) {
  if (!actionOnSkillEnd) return;
  // Moved out and cleared before the call, so the action runs once and one parked during the call
  // is not wiped.
  std::function<void()> action = std::move(actionOnSkillEnd);
  actionOnSkillEnd = nullptr;
  action();
}

void Tutorial_FirstBattle::OnTenacityV2ReduceCount(QvTenacityV2* tenacity, CharacterUnitBase*, const ForceColorList&,
                                                   int, bool, const std::string&) {
  if (!Is(OwnerOf(tenacity), kWarden)) return;
  // OnTenacityV2Broken raises the same counter, so it mixes both kinds of event. Only a reduction
  // that takes it from 0 to 1 pauses and parks story 0.
  char36TenacityBreakCount += 1;
  if (char36TenacityBreakCount != 1) return;
  Pause();
  engine::Ref<Tutorial_FirstBattle> self(this);
  actionOnSkillEnd = [self] {
    if (!self) return;
    self->StoryThen(0, [self] {
      if (self) self->Resume();
    });
  };
}

void Tutorial_FirstBattle::OnTenacityV2Broken(QvTenacityV2* tenacity, CharacterUnitBase*, const ForceColorList&) {
  if (!Is(OwnerOf(tenacity), kWarden)) return;
  // The counter is tested before this break is added. Two reductions, for example, bring it to 2;
  // a break that then leaves nothing whole plays story 2 at once, without waiting for a skill end,
  // and the counter becomes 3. At another count the full break passes without a story.
  if (tenacity->IsAllBroken() && char36TenacityBreakCount == 2) {
    Pause();
    engine::Ref<Tutorial_FirstBattle> self(this);
    StoryThen(2, [self] {
      if (self) self->Resume();
    });
  }
  char36TenacityBreakCount += 1;
}

void Tutorial_FirstBattle::OnCharacterDeath(CharacterUnitBase* deadUnit, CharacterUnitBase* attacker) {
  if (!Is(deadUnit, kWarden)) return;
  // Only the warden's first death parks the chain of story 3, deck 2 and the prompt. The attacker
  // travels along as a reference, which the prompt tests before using it.
  char36DeadCount += 1;
  if (char36DeadCount != 1) return;
  engine::Ref<Tutorial_FirstBattle> self(this);
  engine::Ref<CharacterUnitBase> caster(attacker);
  actionOnSkillEnd = [self, caster] {
    if (!self) return;
    self->StoryThen(3, [self, caster] {
      if (!self) return;
      self->DeckThen(2, [self, caster] {
        if (self) self->ShowSoulSkillPrompt(caster);
      });
    });
  };
}

// Only the caster's card can be touched until its soul skill is ordered. Its next basic attack or rage fills its
// soul whole; as the battle waits paused for the press, a caster still short of the cost is given that fill now,
// so the one button it is asked to press can be pressed.
void Tutorial_FirstBattle::ShowSoulSkillPrompt(engine::Ref<CharacterUnitBase> caster) {
  char47SoulSkillCount += 1;
  CharacterUnitBase* unit = caster.Get();
  BattleManager* battle = BattleManager::instance();
  CharacterHUD_V2* card = unit && battle ? battle->GetCharacterHUDByCharacterId(unit->characterBattleId) : nullptr;
  auto* soulGroup = card ? card->soulSkillGroupController.Get() : nullptr;
  const bool hasSoulSkill = unit && unit->GetActiveSkill(SkillType::SoulSkill);
  // If a piece of the prompt is absent there is no button to wait for, so the battle resumes here
  // instead of staying paused.
  if (!hasSoulSkill || !card || !soulGroup || !soulGroup->btnCastSoulSkillItem || !tutorial) {
    if (unit) unit->setSoulGainValue(1);
    Resume();
    return;
  }
  // The gain is raised to the full maximum, so with a maximum of 100 a single gain adds 100; the
  // press sets the gain to 1.
  unit->setSoulGainValue(unit->MaxSoulValue());
  if (!unit->GetCanCastSoulSkill()) unit->AddSoulValue(unit->soulGainValue());
  _soulCaster = caster;
  hud = card;
  if (card->btnCharacterTouchSurface) card->btnCharacterTouchSurface->disableLongPress = true;
  // The handler is added with this controller as its owner, which is how RemoveOwner finds it on
  // the press.
  soulGroup->btnCastSoulSkillItem->clicked.Add(this, [this] { OnChar5SoulSkillBtnPress(); });
  tutorial->SetForceFocusUI({card->GetNode()});
}

void Tutorial_FirstBattle::OnChar5SoulSkillBtnPress() {
  CharacterHUD_V2* card = hud.Get();
  // A card that is gone skips only this part: the battle, the focus and the gain are still put
  // back below. Emptying hud at the end tells OnEndGame that no prompt is up.
  if (card) {
    if (card->btnCharacterTouchSurface) card->btnCharacterTouchSurface->disableLongPress = false;
    if (auto* soulGroup = card->soulSkillGroupController.Get(); soulGroup && soulGroup->btnCastSoulSkillItem) {
      soulGroup->btnCastSoulSkillItem->clicked.RemoveOwner(this);
    }
  }
  Resume();
  if (tutorial) tutorial->RestoreForceFocusUI();
  if (CharacterUnitBase* unit = _soulCaster.Get()) unit->setSoulGainValue(1);
  hud = {};
}

void Tutorial_FirstBattle::OnEndGame() {
  // A prompt still up when the battle ends would leave the blocker over the screens that follow.
  if (hud) OnChar5SoulSkillBtnPress();
  if (tutorial) tutorial->TutorialCompleted();
  // Unregister reaches the bus through battleManager, so the reference is dropped after it.
  Unregister();
  battleManager = {};
}

// ---- Helpers ---------------------------------------------------------------------------------------------------

void Tutorial_FirstBattle::Pause() {
  if (BattleManager* director = battleManager.Get()) director->PauseGame(false);
}

void Tutorial_FirstBattle::Resume() {
  if (BattleManager* director = battleManager.Get()) director->ResumeGame(false);
}

void Tutorial_FirstBattle::StoryThen(int index, std::function<void()> then) {
  // A missing story is passed over and the chain goes on at once, because the battle may be paused
  // with only the end of the chain to resume it. With three stories, index 3 runs `then` directly.
  if (!tutorial || index < 0 || index >= static_cast<int>(tutorial->storyDatas.size())) {
    then();
    return;
  }
  tutorial->ShowStory(tutorial->storyDatas[static_cast<size_t>(index)], std::move(then));
}

void Tutorial_FirstBattle::DeckThen(int index, std::function<void()> then) {
  if (!tutorial || index < 0 || index >= static_cast<int>(tutorial->deckCollections.size())) {
    then();
    return;
  }
  tutorial->ShowDeck(index, {}, std::move(then));
}

void Tutorial_FirstBattle::Unregister() {
  if (!_registered) return;
  _registered = false;
  if (BattleManager* director = battleManager.Get(); director && director->gameEvent) {
    director->gameEvent->UnregisterEvent(static_cast<IBattleEvent*>(this));
  }
}

void Tutorial_FirstBattle::OnDestroy() {
  // Covers a controller destroyed in mid-battle, so that the bus is not left with a pointer to it.
  // After OnEndGame it does nothing, as _registered is already false.
  Unregister();
  Tutorial_BaseController::OnDestroy();
}

DEFINE_DESCRIPTION(Tutorial_FirstBattle)
