// The battle's main routine: waves, rounds, turns and the pump of the action-event queue, and the end.
#include <fmt/format.h>

#include "app/sound/SoundManager.h"
#include "backend/PlayfabManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/director/BattleRoundPreform.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/field/BattleFieldMarkers.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/EnemyUnit.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/screen/hud/GameEventLog.h"
#include "battle/screen/queue/SkillEventQueueControl.h"
#include "battle/screen/result/BattleResult.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/World.h"
#include "rules/general/GameState.h"
#include "views/framework/ViewController.h"

namespace {
// Battle seconds after which a running event that never ended itself is ended by the pump.
constexpr double kEventTimeout = 60;
}  // namespace

// Starts the main routine at once or, when the dungeon has a story for before the battle, from
// that story's end callback. The callback holds a Ref rather than `this`, since the director may
// be gone by the time the story ends.
void BattleManager::InitNewGame() {
  using PC = Ulmar::Korvex::PlayfabConstants;
  const auto* story = CurrentDungeonStaticData
                          ? CurrentDungeonStaticData->TryGetDungeonStoryData(PC::StoryType::BeforeBattle, 0)
                          : nullptr;
  if (!story) {
    StartRoutine(MainRoutine());
    return;
  }
  engine::Ref<BattleManager> self(this);
  auto playing = DungeonStoryInit(*story, [self] {
    if (BattleManager* director = self.Get()) director->StartRoutine(director->MainRoutine());
  });
}

// Each pass of the outer loop is one round, each pass of the inner loop one character's turn. A
// wave has to be set up before the first round, because StartRound works on both teams. The
// routine returns only at the top of the outer loop, so a battle decided during a round still goes
// through EndRound.
engine::Routine BattleManager::MainRoutine() {
  gameStarted = true;
  // The music channel loops whatever it plays; the battle music already playing goes on without a restart.
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayBGM(bgm, true);
  gameEvent->OnBattleStart();
  gameStatus = GameStatus::InBattle;
  co_await MoveToNextWave();
  while (true) {
    // A run with a round limit ends an undecided battle there as the player's loss.
    if (gameStatus == GameStatus::InBattle && roundLimit > 0 && roundCount >= roundLimit)
      gameStatus = GameStatus::Defeat;
    if (gameStatus == GameStatus::Victory || gameStatus == GameStatus::Defeat) {
      (void)EndBattle(gameStatus == GameStatus::Victory);
      co_return;
    }
    co_await StartRound();
    co_await RunAllQueuedEvents(false);
    while (true) {
      // Read anew before every turn: a unit killed in an earlier turn drops out of the order, and
      // a decided battle or an empty order ends the round.
      gameStatus = GetGameStatus();
      RemoveDeadCharacterFromTurnOrder();
      if (gameStatus != GameStatus::InBattle || charTurnOrderList.empty()) break;
      co_await StartCharacterTurn();
      // While the player picks a soul skill's target, the queue is still pumped whenever it holds an event.
      while (isSoulSkillTargetingTime) {
        if (charEventManager->HadEvent(false)) {
          co_await RunAllQueuedEvents(false);
        } else {
          co_await engine::NextFrame{};
        }
      }
      co_await RunAllQueuedEvents(false);
      // The tries come in a fixed order: enemy soul skills, the player side's rage skills, enemy
      // rage skills, then the basic action. Survivors get their try in every turn; only the basic
      // action is tied to the character whose turn it is.
      for (const auto& enemy : enemyTeam->GetSurviveCharacters(nullptr, false)) {
        if (CharacterUnitBase* unit = enemy.Get()) unit->TryCastSoulSkill();
      }
      for (const auto& mine : playerTeam->GetSurviveCharacters(nullptr, false)) {
        if (CharacterUnitBase* unit = mine.Get()) unit->TryCastRageSkill();
      }
      for (const auto& enemy : enemyTeam->GetSurviveCharacters(nullptr, false)) {
        if (CharacterUnitBase* unit = enemy.Get()) unit->TryCastRageSkill();
      }
      if (CharacterUnitBase* turn = currentTurnCharacter.Get()) turn->TryCastBasicAction();
      // A decision stops this pump with events possibly still queued; after a cleared wave,
      // ResetBattle removes them.
      co_await RunAllQueuedEvents(true);
      co_await EndCharacterTurn();
    }
    co_await EndRound();
    // The old wave's leftovers are cleared before the new enemies are set up. The status stays
    // WaveClear until the next round reads it again.
    if (gameStatus == GameStatus::WaveClear) {
      ResetBattle();
      co_await MoveToNextWave();
    }
  }
}

// Both counts go up once per round, so totalTurnCount counts rounds, not character turns. The
// order is renewed after the banner and before the round-start handlers, so they find the new
// order in place.
engine::Routine BattleManager::StartRound() {
  roundCount += 1;
  totalTurnCount += 1;
  // A cast queued at the round's end or the wave's start waits for the pump that follows the banner.
  battleRoundPreform->skillInAction = false;
  co_await battleRoundPreform->PlayBattleRound(roundCount);
  RenewOrderList(false);
  gameEvent->OnStartRoundAfterOrderList();
  // The queued soul casts on screen may be reordered or withdrawn again.
  if (SkillEventQueueControl* queue = skillEventQueue.Get()) queue->SetActiveSlotInput(true);
  if (roundCount != 1 && showTopBottomStrip && topBottomStrip) topBottomStrip->Play("StripFadeout");
  TriggerStatus(StatuTriggerTime::RoundStart);
  gameEvent->OnStartRound();
  co_await engine::Seconds{0.1};
}

engine::Routine BattleManager::EndRound() {
  co_await engine::Seconds{0.3};
  charTurnOrderList.clear();
  // A std::exception from a handler is logged and the battle goes on. Both calls share the block,
  // so a throw in OnEndRound skips the RoundEnd statuses.
  try {
    gameEvent->OnEndRound();
    TriggerStatus(StatuTriggerTime::RoundEnd);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("round end: ") + error.what(), Path());
  }
}

engine::Routine BattleManager::StartCharacterTurn() {
  // The unit stays at the front of the list until EndCharacterTurn removes it. It is looked up
  // again after the wait, since it may be gone by then.
  currentTurnCharacter = charTurnOrderList.empty() ? engine::Ref<CharacterUnitBase>() : charTurnOrderList.front();
  co_await engine::Seconds{0.1};
  if (CharacterUnitBase* turn = currentTurnCharacter.Get()) gameEvent->OnCharacterTurnStart(turn);
}

engine::Routine BattleManager::EndCharacterTurn() {
  engine::Ref<CharacterUnitBase> ended = currentTurnCharacter;
  // While the battle is undecided, MainRoutine's inner loop ends only on an empty order, so each
  // turn has to take its unit off the list. Unchecked is used rather than Get so that a unit
  // destroyed during its turn is removed too.
  if (!ended.IsNull()) RemoveCharacterOrder(ended.Unchecked());
  // Cleared before the handlers run, so they see no current turn; the unit passed to them is null
  // if it is gone.
  currentTurnCharacter = nullptr;
  gameEvent->OnCharacterTurnEnd(ended.Get());
  co_return;
}

// Runs queued events one at a time until none is left (or, when asked, until the battle is decided).
// An event that never ends itself, or whose caster is gone, is ended here, so the battle goes on.
engine::Routine BattleManager::RunAllQueuedEvents(bool stopWhenDecided) {
  // The pause is tested only between events, so an event already running is not held back here.
  while (true) {
    while (gamePause) co_await engine::NextFrame{};
    // One event: the queue starts its next one when none runs, and the pump waits while that one runs.
    charEventManager->CheckStatus(false);
    if (CharacterEvent* running = charEventManager->CurrentEvent()) {
      engine::Pin<CharacterEvent> current(running);
      const double started = engine::World::Main().Time();
      while (charEventManager->CurrentEvent() == current.get()) {
        co_await engine::NextFrame{};
        // The event may have ended during that frame; the checks below must not touch it then.
        if (charEventManager->CurrentEvent() != current.get()) break;
        auto* skillEvent = dynamic_cast<CharacterActiveSkillEvent*>(current.get());
        const bool casterGone = skillEvent && skillEvent->HasOwner() && !skillEvent->owner();
        const bool stalled = engine::World::Main().Time() - started > kEventTimeout;
        if (casterGone || stalled) {
          if (stalled) engine::Log::Error("a battle event did not end; ending it", Path());
          if (skillEvent && skillEvent->state == CharacterEvent::State::Active) {
            skillEvent->End();
          }
          // End may already have moved the queue on, and an unconditional EndEvent would then end
          // the following event instead.
          if (charEventManager->CurrentEvent() == current.get()) charEventManager->EndEvent();
        }
      }
    }
    if (stopWhenDecided) {
      gameStatus = GetGameStatus();
      if (gameStatus != GameStatus::InBattle) co_return;
    }
    if (!charEventManager->HadEvent(false)) co_return;
  }
}

// Empties the places where a cast can wait and stops the cast routines of both sides, so that
// nothing begun against one wave carries over into the next.
void BattleManager::ResetBattle() {
  currentTurnCharacter = nullptr;
  skillWaitingToExecuteList.clear();
  soulSkillWaitingToExecuteList.clear();
  skillEventList.clear();
  battleRoundPreform->skillInAction = false;
  for (TeamController* side : {playerTeam.Get(), enemyTeam.Get()}) {
    side->soulSkillQueue.clear();
    side->StopCastRoutines();
  }
  charEventManager->RemoveAllEvents();
}

engine::Routine BattleManager::MoveToNextWave() {
  // The index is advanced before use, so it has to be -1 for the first call to reach wave 0. With
  // three waves, a call at index 1 sets up wave 2 with no following wave, and a call at index 2
  // throws before anything is changed.
  const int next = currentWaveIndex + 1;
  if (next >= static_cast<int>(battleWaves.size())) {
    throw std::out_of_range("currentWaveIndex + 1 >= battleWaves.Count");
  }
  currentWaveIndex = next;
  onMoveWave = true;
  std::shared_ptr<Data::BattleWaveData> following =
      next + 1 < static_cast<int>(battleWaves.size()) ? battleWaves[static_cast<size_t>(next + 1)] : nullptr;
  co_await SetupEnemyTeam(battleWaves[static_cast<size_t>(next)], following);
  // A battle without a screen has no wave banner.
  if (BattleWavePerform* banner = wavePerform.Get()) {
    const bool boss = battleWaves[static_cast<size_t>(next)]->bossWave;
    co_await banner->PlayNextBattleAnimation(
        BattleWavePerform::AnimationArgs(boss, currentWaveIndex, static_cast<int>(battleWaves.size())));
  }
  co_await PlayEnemyAppearAnimation();
  for (TeamController* side : {playerTeam.Get(), enemyTeam.Get()}) side->DisarmSoulPicks();
  gameEvent->OnMoveToNextWave();
  onMoveWave = false;
  using PC = Ulmar::Korvex::PlayfabConstants;
  // Wave stories are numbered from 1: wave 0 asks for story 1.
  if (const auto* story = CurrentDungeonStaticData ? CurrentDungeonStaticData->TryGetDungeonStoryData(
                                                         PC::StoryType::Battlewave, currentWaveIndex + 1)
                                                   : nullptr) {
    // The flag is shared with the callback, so setting it stays valid even if this routine is gone
    // before the story ends. OnWaveStart is held back until then.
    auto done = std::make_shared<bool>(false);
    auto playing = DungeonStoryInit(*story, [done] { *done = true; });
    while (!*done) co_await engine::NextFrame{};
  }
  gameEvent->OnWaveStart();
  if (BattleCharsGroup* group = battleCharsGroup.Get()) group->RenewBattleCharGroup();
}

engine::Routine BattleManager::PlayEnemyAppearAnimation() {
  std::vector<EnemyUnit*> enemies;
  for (const auto& unit : enemyTeam->GetSurviveCharacters(nullptr, false)) {
    if (auto* enemy = dynamic_cast<EnemyUnit*>(unit.Get())) enemies.push_back(enemy);
  }
  engine::Shuffle(enemies);
  std::vector<engine::Ref<EnemyUnit>> appearing(enemies.begin(), enemies.end());
  for (auto& enemy : appearing) {
    if (EnemyUnit* live = enemy.Get()) live->Appear();
    co_await engine::Seconds{0.05};
  }
  const double started = engine::World::Main().Time();
  // An enemy that is gone counts as appeared, so it cannot hold up the wave. The loop below also
  // gives up after 10 seconds, so one that never finishes appearing cannot either.
  auto allAppeared = [appearing] {
    for (const auto& enemy : appearing) {
      if (enemy && !enemy->isAppeared) return false;
    }
    return true;
  };
  while (!allAppeared() && engine::World::Main().Time() - started <= 10) co_await engine::NextFrame{};
  co_await engine::Seconds{0.25};
}

engine::Task<> BattleManager::EndBattle(bool isWin) {
  using PC = Ulmar::Korvex::PlayfabConstants;
  gameEvent->OnEndGame();
  if (GameEventLogGroup* log = eventLogGroup.Get()) log->Deactive(nullptr);
  // Called while the battle's own scale still stands, because OnDungeonFinish and the story
  // callback set it to 1.
  SaveTimeScale();
  const auto* story = isWin && CurrentDungeonStaticData
                          ? CurrentDungeonStaticData->TryGetDungeonStoryData(PC::StoryType::AfterBattle, 0)
                          : nullptr;
  if (!story) {
    (void)OnDungeonFinish(isWin, true);
    co_return;
  }
  engine::Ref<BattleManager> self(this);
  co_await DungeonStoryInit(*story, [self, isWin] {
    BattleManager* director = self.Get();
    if (!director) return;
    if (director->overrideBattleEndAction) {
      director->SetTimeScale(1);
      director->overrideBattleEndAction();
    } else {
      (void)director->OnDungeonFinish(isWin, true);
    }
  });
}

// Settles the outcome locally first, then reports it to the backend, and shows the result only if
// a reply comes back. The end sound and `outcome` therefore do not depend on the backend.
engine::Task<> BattleManager::OnDungeonFinish(bool isWin, bool showResult) {
  using PC = Ulmar::Korvex::PlayfabConstants;
  const std::string endSound = isWin ? winSfxName : loseSfxName;
  SetTimeScale(1);
  const bool noEnemyAlive = enemyTeam->GetSurviveCharacters(nullptr, false).empty();
  // Five rounds meet this and six do not. The death limits work the same way: two deaths still
  // meet the first, one death the second.
  const bool withinFiveRounds = roundCount < 6;
  const bool atMostTwoDied = playerDeadCount < 3;
  const bool atMostOneDied = playerDeadCount < 2;
  const bool noneDied = playerDeadCount < 1;
  auto met = [&](const std::string& id) {
    if (id == "DA00001") return noEnemyAlive;
    if (id == "DA00002") return withinFiveRounds;
    if (id == "DA00003") return !isPlayerTakeDmg;
    if (id == "DA10001") return atMostTwoDied;
    if (id == "DA20001") return atMostOneDied;
    if (id == "DA30001") return noneDied;
    return false;
  };
  const size_t achievements = CurrentDungeonStaticData ? CurrentDungeonStaticData->achievement.size() : 0;
  if (SoundManager* sounds = SoundManager::Instance()) {
    if (auto clip = SoundManager::LoadClip(endSound)) sounds->PlaySFX(clip, 0, false);
  }
  Ulmar::Korvex::FinishDungeonResult record;
  record.dungeonResult = isWin ? PC::DungeonResult::win : PC::DungeonResult::lose;
  // At most three achievements are recorded; a dungeon with fewer leaves the remaining fields at
  // their defaults.
  if (achievements > 0) record.achievement1Achieved = met(CurrentDungeonStaticData->achievement[0].achievementId);
  if (achievements > 1) record.achievement2Achieved = met(CurrentDungeonStaticData->achievement[1].achievementId);
  if (achievements > 2) record.achievement3Achieved = met(CurrentDungeonStaticData->achievement[2].achievementId);
  record.normalOneTimeRewarded = true;
  record.team = playerTeam->teamData ? playerTeam->teamData->team : nullptr;
  record.snapshot = "";
  if (!chosenStoryLines.empty()) record.chosenStoryLines = chosenStoryLines;
  // Kept before the backend is asked, so it is there even without a client or a reply. It is a
  // copy: the dungeon id set on `record` further down does not reach it.
  outcome = record;
  // The stage the player entered, as the backend knows it (the reply of the last enter-stage request).
  std::string dungeonId, instanceId;
  // If reading the player throws std::logic_error, the finish still goes on, without the ids.
  try {
    if (const auto& entered = GameState::CurrentPlayer().curDungeon) {
      dungeonId = entered->dungeonId;
      instanceId = entered->dungeonInstanceId;
    }
  } catch (const std::logic_error&) {
  }
  // A battle played without the backend (tools, tests) reports to nobody.
  auto* client = Ulmar::Korvex::PlayfabManager::Instance();
  if (!client) co_return;
  if (CurrentDungeonType() != PC::DungeonType::DungeonRun) {
    auto reply = co_await client->FinishDungeon(dungeonId, instanceId, record, {}, false);
    if (reply && showResult) (void)ShowResult(std::move(reply), std::move(record));
  } else {
    record.dungeonId = dungeonId;
    // A run is reported with its number of rounds. The record is moved into ShowResult only once
    // the reply is in, since the request takes it too.
    auto reply = co_await client->FinishDungeonRun(dungeonId, totalTurnCount, record);
    if (reply && showResult) (void)ShowResult(std::move(reply), std::move(record));
  }
}

engine::Task<> BattleManager::ShowResult(std::shared_ptr<Ulmar::Korvex::FinishDungeonResponse> finishResponse,
                                         Ulmar::Korvex::FinishDungeonResult result) {
  co_await ShowResultPopup(BattleResult(std::move(finishResponse), std::move(result), overrideBattleResultAction));
}

engine::Task<> BattleManager::ShowResult(
    std::shared_ptr<Ulmar::Korvex::FinishDungeonRunResponse> finishDungeonRunResponse,
    Ulmar::Korvex::FinishDungeonResult result) {
  co_await ShowResultPopup(
      BattleResult(std::move(finishDungeonRunResponse), std::move(result), overrideBattleResultAction));
}

// The line-up, and one of its characters drawn as the battle's best (its number with three digits).
engine::Task<> BattleManager::ShowResultPopup(BattleResult battleResult) {
  // The conditional yields a temporary copy of the list, which the const reference keeps alive to
  // the end of the method.
  const auto& lineUp =
      playerTeam->teamData ? playerTeam->teamData->characters : std::vector<std::shared_ptr<Data::CharacterBaseData>>{};
  battleResult.LineUpChar = std::make_shared<std::vector<std::shared_ptr<Data::CharacterBaseData>>>(lineUp);
  if (!lineUp.empty()) {
    // Range has to leave its upper bound out for the pick to index the list: four characters give
    // 0 to 3. An empty line-up skips the pick and leaves MvpChar as constructed.
    const int pick = engine::Random::Global().Range(0, static_cast<int>(lineUp.size()));
    // The number 7 becomes "007"; a longer one such as 1234 is not cut.
    battleResult.MvpChar = fmt::format("{:03}", lineUp[static_cast<size_t>(pick)]->characterNumID);
  }
  co_await ViewController::ShowPopupView(ViewIdentifier::BattleResult_View_V2, battleResult);
}
