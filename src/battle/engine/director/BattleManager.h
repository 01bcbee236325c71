// The director of one battle: it owns the two sides, the enemy waves, the turn order of the running
// round, the two wait lists of skill casts, the status trigger handles, the time scale and pause, and
// the figures of the outcome. Its single main routine runs waves, rounds and turns and pumps the
// action-event queue one event at a time. Everything else in the battle reaches it through `instance`.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/records/BackendRecords.h"
#include "battle/engine/events/BattleEvents.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/units/UnitList.h"
#include "battle/skills/QvDamageData.h"
#include "battle/skills/QvHealData.h"
#include "core/constants/PlayfabConstants.h"
#include "core/player/PlayerRecords.h"
#include "core/static_data/DungeonStaticData.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/object/Event.h"
#include "platform/reflect/OrderedMap.h"
#include "platform/scene/Component.h"
#include "platform/scene/Vectors.h"

namespace Data {
class BattleTeamData;
class BattleWaveData;
}  // namespace Data
class CharacterActiveSkillEvent;
class CharacterEventManager;
class CharacterUnitBase;
class GameEventSystem;
class QvActiveSkill;
class QvStatusBase;
class TeamController;
class VFXManager;
namespace engine {
class Animator;
class AudioClip;
class Node;
}  // namespace engine
namespace engine::ui {
class Canvas;
class Graphic;
class RectTransform;
}  // namespace engine::ui
class BattleButtonHandle;
class BattleCamera;
class BattleCharacterMenu;
class BattleCharsGroup;
class ChainCutInController;
class CharacterHUD_V2;
class GameEventLogGroup;
class SkillEventQueueControl;
class TargetLineManager;
class TotalDamageText;
class BattleRoundPreform;
class BattleCharActiveGrid;
class BattleWavePerform;
class BattleCameraControl;
class BattleLayerId;
class GameAutoModeController;
class BossBarV2;
class BattleResourceManager;
class BattleResult;

enum class StatuTriggerTime : int32_t { RoundStart = 0, RoundEnd = 1, OnDamageBefore = 2 };
DESCRIBE_ENUM(StatuTriggerTime, RoundStart, RoundEnd, OnDamageBefore)

// A handler that runs one kind of status effect for all its holders at a moment of the round.
class QvStatusTriggerHandle : public std::enable_shared_from_this<QvStatusTriggerHandle> {
 public:
  virtual ~QvStatusTriggerHandle() = default;
  virtual void ActiveStatus() = 0;
  virtual void AddStatus(QvStatusBase* status) = 0;
  virtual void RemoveStatus(QvStatusBase* status) = 0;
};

// The story id of each story type of a stage. The director reads the stage's story list itself.
class BattleStoryHandle {
 public:
  using StoryType = Ulmar::Korvex::PlayfabConstants::StoryType;
  // Files every story of the stage under its type; two stories of one type are an error of the stage data.
  void BattleStorySetup(const Ulmar::Korvex::StaticData::DungeonStaticData& dungeonStaticData);
  engine::OrderedMap<StoryType, std::string> dialogueDict;
};

class BattleManager : public engine::Component, public ICharacterDeath, public IDamageAfter {
 public:
  enum class GameStatus : int32_t { InBattle = 0, WaveClear = 1, Victory = 2, Defeat = 3, None = 99 };
  using DungeonStaticData = Ulmar::Korvex::StaticData::DungeonStaticData;

  static BattleManager* instance();
  // Fixes the seed of the next director made (tests, the battle runner); none draws a new one.
  static void PresetSeed(std::optional<int32_t> seed);

  // The hand-in: the player's side and its units, the first wave's assets, the waves.
  engine::Task<> BattleSceneSetup(std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> teamData,
                                  std::shared_ptr<DungeonStaticData> dungeonData, bool forcePlayStory);
  // The same from battle data built elsewhere (tests, tools).
  engine::Task<> BattleSceneSetup(std::shared_ptr<Data::BattleTeamData> playerData,
                                  std::vector<std::shared_ptr<Data::BattleWaveData>> waves);
  // Starts the main routine.
  void InitNewGame();
  // The stage's background: the first enemy formation's, placed beside the unit rows (none when the stage
  // has no formation, or the content has no such background).
  engine::Task<> BattleBackGroundSetup();

  engine::Routine SetupEnemyTeam(std::shared_ptr<Data::BattleWaveData> currentWave,
                                 std::shared_ptr<Data::BattleWaveData> nextWave);
  void StatusListSetup();
  void TriggerStatus(StatuTriggerTime tiggerTime);
  template <class T>
  void AddStatusHandle(StatuTriggerTime tiggerTime, QvStatusBase* status);
  template <class T>
  void RemoveStatusHandle(StatuTriggerTime tiggerTime, QvStatusBase* status);

  void SetTimeScale(float value);
  void PauseGame(bool timeScale0);
  void ResumeGame(bool timeScale0);
  void SaveTimeScale();

  // Queries.
  UnitList GetAllCharacters(bool survive) const;
  TeamController* GetSkillTeam(BattleViewEnum::TeamSide side, TeamController* selfteam) const;
  TeamController* GetOppositeTeam(TeamController* team) const;
  CharacterUnitBase* GetRandomTarget(QvActiveSkill* skill, bool includeStealth) const;
  CharacterUnitBase* GetTeamDefaultTarget(QvActiveSkill* skill, bool isfront) const;
  UnitList GetSkillCharUnitTargets(QvActiveSkill* skill) const;
  // Up to `targetAmount` units picked one after another by the skill's condition, each pick leaving the
  // units picked before out of its candidates.
  UnitList GetSkillCharUnitTargetList(QvActiveSkill* skill) const;

  // Turn order.
  void AddCharacterOrder(CharacterUnitBase* characterUnit);
  void RemoveCharacterOrder(CharacterUnitBase* characterUnit);
  void RemoveDeadCharacterFromTurnOrder();
  void MoveUnitOrderToLast(CharacterUnitBase* victim);
  void OnCharacterUnitDie(CharacterUnitBase* charUnit);
  void RenewOrderList(bool updateOnly);
  void RenewOrderText();

  // The main routine's services.
  GameStatus GetGameStatus() const;
  bool IsInBattle() const { return gameStatus == GameStatus::InBattle; }
  bool CheckSoulSkillReadyToCast(CharacterActiveSkillEvent* skillEvent);
  void OnSoulTimeLaunchButtonClick();
  // Hands every cast of the on-screen soul queue, in its order, to the action-event queue with top priority.
  void ActiveSkillCastQueueHandle();
  void AddSkillEvent(CharacterActiveSkillEvent* skillEvent);
  // A cast was queued: the unit rows let go of their dragged unit and an open unit menu closes.
  void DisableSelectedUI();
  // The unit menu of a held unit: opened at the unit with the soul button enabled when it can cast now;
  // closed (confirming the button under the pointer) when the player lets go.
  void ShowCharacterMenu(bool active, CharacterUnitBase* unit);
  void ShowCharacterInfo(CharacterUnitBase* charUnit);
  void TryCastSoulSkill(CharacterUnitBase* charUnit);
  // A unit button of the battle screen: the unit's detail popup, except during a wave change.
  engine::Task<> OnClickUnitButton(engine::Ref<CharacterUnitBase> characterUnit);
  void HideAllButton();
  CharacterHUD_V2* GetCharacterHUDByCharacterId(const std::string& battleId) const;
  // A world position as the battle camera sees it, on the battle canvas (`uiCanvasRT`) with its origin at the
  // centre; the origin when no screen shows the battle.
  engine::Vector2 ConvertWorldToCanvasPos(engine::Vector3 pos) const;
  // Fades the skill backdrop to `alpha` over 0.3 s after `delay` (battle time).
  engine::Routine LerpSkillBlockBG(float alpha, float delay);
  // The camera control's default view again.
  void ReleasCamera();
  // The battle camera's control (null in a battle without a camera: the battle runner, tests).
  BattleCameraControl* battleCamCtrl();
  // The battle scene's sorting layer ids, made on first use.
  const BattleLayerId& battleLayerID();
  // Dims every unit but `units` (none: undims everything) and, with `isDimBG`, the ground behind them.
  void RenewActiveCharacter(const UnitList* units, bool isDimBG, float duration);
  // Plays a battle sound from `startTime` seconds into it (a sound address; unknown ones are logged).
  void PlayBattleSound(const std::string& address, float startTime);
  void CameraShake(float level, float duration);
  // Staging: the attacker glides to its attack position (or home) with its sort order.
  engine::Routine MoveCharToAtkPos(CharacterUnitBase* attacker, CharacterUnitBase* target, float jumpDuration,
                                   BattleViewEnum::AttackType atkType);
  engine::Routine BackToOriPos(CharacterUnitBase* attacker, float duration);
  void MoveCharToPosWithinTeam(CharacterUnitBase* unitToBeMove, int posIndex, float jumpDuration);
  void FocusSkillUnit(const UnitList& skillUnits, bool dimBg, float dimLeve);
  void ReleaseFocusSkill(float delay);
  // The sorting layer id of a battle layer.
  int GetLayerID(BattleViewEnum::BattleLayerEnum layerEnum);
  // The dimming behind a focused skill: its target alpha, and the backdrop that shows it (none: no backdrop).
  float skillBlockAlpha = 0;
  engine::Ref<engine::ui::Graphic> skillBlockBG;

  // The outcome figures.
  void OnCharacterDeath(CharacterUnitBase* charUnit, CharacterUnitBase* killer) override;
  void OnDamageAfter(QvDamageData& damageData) override;

  // The end: the end event, the speed kept, the after-battle story of a win, then the outcome sent to the
  // backend and the result popup with its reply (each runs on by itself).
  engine::Task<> EndBattle(bool isWin);
  engine::Task<> OnDungeonFinish(bool isWin, bool showResult);
  engine::Task<> ShowResult(std::shared_ptr<Ulmar::Korvex::FinishDungeonResponse> finishResponse,
                            Ulmar::Korvex::FinishDungeonResult result);
  engine::Task<> ShowResult(std::shared_ptr<Ulmar::Korvex::FinishDungeonRunResponse> finishDungeonRunResponse,
                            Ulmar::Korvex::FinishDungeonResult result);

  // Stories. The story player opens the story popup: chapter, story id, the handler of choices and the
  // call to make when the player closes it; false when it has no such chapter.
  using StoryPlayer =
      std::function<bool(const std::string& chapter, const std::string& storyId,
                         std::function<void(const std::string&)> onChoice, std::function<void()> onDismissed)>;
  static StoryPlayer& Stories();
  engine::Task<> DungeonStoryInit(DungeonStaticData::DungeonStory storyData, std::function<void()> callback);
  void OnStorySelectionSelected(const std::string& dialogId);
  // The set-up error popup, whose confirm goes back to the page below the battle.
  void ShowFatalErrorPopup();
  // Opens the battle again on the same stage with the same team.
  void ResumeBattle();
  bool forcePlayStory = false;
  bool isCompletedDungeon = false;
  // Replaces the outcome report after the after-battle story of a win (the first-battle tutorial).
  std::function<void()> overrideBattleEndAction;
  // The result popup's own next action, handed to the popup with the outcome.
  std::function<void()> overrideBattleResultAction;
  // The end sounds (sound addresses; empty plays nothing).
  std::string winSfxName;
  std::string loseSfxName;

  // Keeps an object's memory until the battle ends (units, skills, statuses, events).
  void PinForBattle(engine::Object* object);

  int32_t randomSeed = 0;
  bool shouldMakeNewSeed = true;
  engine::Ref<TeamController> playerTeam;
  engine::Ref<TeamController> enemyTeam;
  // The battle camera and the battle screen's parts, as the battle view's template gives them (a battle
  // without a screen has none of them).
  engine::Ref<BattleCamera> battleCamera;
  // Parent of the floating numbers.
  engine::Ref<engine::Node> varietyTextRoot;
  engine::Ref<engine::ui::Canvas> uiCanvas;
  engine::Ref<BattleCharacterMenu> battleCharMenu;
  engine::Ref<ChainCutInController> chainCutInGroup;
  engine::Ref<SkillEventQueueControl> skillEventQueue;
  // The black strips at the top and bottom of the screen.
  engine::Ref<engine::Animator> topBottomStrip;
  engine::Ref<engine::Node> characterHUD_V2_Holder;
  // The card of each player unit, under the unit's battle id.
  std::map<std::string, engine::Ref<CharacterHUD_V2>> characterHUDs;
  engine::Ref<TotalDamageText> totalDamageText;
  // The unit rows facing the camera.
  engine::Ref<BattleCharsGroup> battleCharsGroup;
  engine::Ref<GameEventLogGroup> eventLogGroup;
  // The target arrows and the battle buttons, found on the director's own object when it is made.
  engine::Ref<TargetLineManager> targetLineManager;
  engine::Ref<BattleButtonHandle> btnHandle;
  // The template of one unit card.
  std::string characterHUD_V2_Template;
  // The battle music (a music name), played from the start of the main routine.
  std::string bgm;
  // The strips fade out at the start of every round after the first.
  bool showTopBottomStrip = false;
  // The meeting arrows of a picked target, and the on-screen queue of soul casts, are shown.
  bool showLine = false;
  bool showSoulSkillQueue = false;
  // Every player unit gets the small over-head display too.
  bool showPlayerTeamCharHUDV2Lite = false;
  bool ShowValue = false;
  // The rectangle of `uiCanvas`, sized to its canvas at set-up.
  engine::Ref<engine::ui::RectTransform> uiCanvasRT;
  engine::Ref<CharacterEventManager> charEventManager;
  engine::Ref<GameEventSystem> gameEvent;
  engine::Ref<VFXManager> vfxManager;
  // The round banner, which also tracks whether a skill is in action.
  engine::Ref<BattleRoundPreform> battleRoundPreform;
  // The ring under the acting unit and the wave banner, when the battle view has them.
  engine::Ref<BattleCharActiveGrid> activeGrid;
  engine::Ref<BattleWavePerform> wavePerform;
  // Each waiting unit's slot label shows its place in the turn order.
  bool showOrderText = false;
  // The units' first-generation bars over their heads are shown.
  bool showPlayerTeamCharHUDV1 = false;
  engine::Ref<GameAutoModeController> playerAutoModeController;
  // The battle's boss bar, which a boss takes at its set-up.
  engine::Ref<BossBarV2> bossBarV2;
  engine::Ref<BattleResourceManager> battleResource;
  // Whether the player's units cast their soul skills by themselves: the auto switch, or `autoMode`
  // when the battle has no switch (the battle runner, tests).
  bool IsAutoOn() const;
  UnitList charTurnOrderList;
  std::vector<std::shared_ptr<Data::BattleWaveData>> battleWaves;
  std::shared_ptr<Data::BattleTeamData> playerTeamData;
  std::shared_ptr<DungeonStaticData> CurrentDungeonStaticData;
  // The stage's kind; a main-quest stage when there is no stage.
  Ulmar::Korvex::PlayfabConstants::DungeonType CurrentDungeonType() const {
    return CurrentDungeonStaticData ? CurrentDungeonStaticData->dungeonType
                                    : Ulmar::Korvex::PlayfabConstants::DungeonType::MainQuest;
  }
  float battleAccTimeScale = 2;
  bool onMoveWave = false;
  bool gameStarted = false;
  bool gamePause = false;
  bool isSoulSkillTargetingTime = false;
  bool autoMode = true;
  bool showRoundBarAnimation = false;
  bool showLaunchButton = false;
  // The acting-unit marker is shown; the per-slot markers open while a soul skill's target is picked; the
  // camera takes its prepare pose for a pick.
  bool showActiveGrid = false;
  bool showGridWhenSoulSkillSelectingTarget = true;
  bool switchCameraAngleWhenSoulSkillSelectingTarget = true;
  int32_t currentWaveIndex = -1;
  std::vector<engine::Pin<CharacterActiveSkillEvent>> skillWaitingToExecuteList;
  std::vector<engine::Pin<CharacterActiveSkillEvent>> soulSkillWaitingToExecuteList;
  // The soul casts ready to launch, in a battle without an on-screen queue (which keeps them otherwise).
  std::vector<engine::Pin<CharacterActiveSkillEvent>> skillEventList;
  int32_t totalTurnCount = 0;
  int32_t roundCount = 0;
  // Rounds after which a battle that neither side has decided ends as the player's loss (0, the game's: no
  // limit; headless runs set one, as two sides that heal what they take would go on for ever).
  int32_t roundLimit = 0;
  engine::OrderedMap<StatuTriggerTime, std::vector<std::shared_ptr<QvStatusTriggerHandle>>> statusHandleList;
  engine::Ref<CharacterUnitBase> currentTurnCharacter;
  float timeScale = 1;
  float resumeTimeScale = 1;
  std::vector<QvDamageDataPtr> battleRecord;
  // For each record, the attacker and the target as they stood when it was made: the slot, plus 10 on the
  // enemy side (-1: none), so that the battle's account outlives the units that fell.
  std::vector<std::pair<int, int>> battleRecordSlots;
  std::vector<QvHealDataPtr> healRecord;
  std::vector<std::string> chosenStoryLines;
  GameStatus gameStatus = GameStatus::None;
  engine::Event<float> OnTimeScaleChange;
  int32_t playerDeadCount = 0;
  int32_t enemyDeadCount = 0;
  bool isPlayerTakeDmg = false;
  // The outcome record of the ended battle, as it was sent (none while the battle runs).
  std::optional<Ulmar::Korvex::FinishDungeonResult> outcome;
  // The order labels: each waiting unit's battle id, the next first.
  std::vector<std::string> turnOrderText;
  std::vector<engine::Pin<CharacterActiveSkillEvent>> skillOrder;

  DESCRIBE(BattleManager, engine::Component, randomSeed, shouldMakeNewSeed, battleCamera, playerTeam, enemyTeam,
           varietyTextRoot, uiCanvas, bossBarV2, skillBlockBG, wavePerform, battleRoundPreform, battleCharMenu,
           activeGrid, chainCutInGroup, battleResource, skillEventQueue, topBottomStrip, characterHUD_V2_Holder,
           totalDamageText, battleCharsGroup, eventLogGroup, bgm, winSfxName, loseSfxName, characterHUD_V2_Template,
           showTopBottomStrip, showLaunchButton, showLine, switchCameraAngleWhenSoulSkillSelectingTarget, showOrderText,
           showActiveGrid, showSoulSkillQueue, showGridWhenSoulSkillSelectingTarget, showPlayerTeamCharHUDV1,
           showPlayerTeamCharHUDV2Lite, showRoundBarAnimation, battleAccTimeScale, ShowValue)

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  std::map<std::string, std::shared_ptr<const engine::AudioClip>> _sounds;
  engine::Task<> SetupSides();
  engine::Task<> InitCharacterHUD();
  void FitUiCanvas();
  engine::Routine MainRoutine();
  engine::Routine StartRound();
  engine::Routine EndRound();
  engine::Routine StartCharacterTurn();
  engine::Routine EndCharacterTurn();
  engine::Routine RunAllQueuedEvents(bool stopWhenDecided);
  engine::Routine MoveToNextWave();
  engine::Routine PlayEnemyAppearAnimation();
  void ResetBattle();
  engine::Task<> ShowResultPopup(BattleResult battleResult);
  std::vector<engine::Pin<engine::Object>> _battlePins;
  // The story choices are the player's stored list of this stage (taken when a story played), so a new choice
  // goes into that record too.
  bool _choicesInRecord = false;
  engine::Ref<BattleCameraControl> _battleCamCtrl;
  std::shared_ptr<BattleLayerId> _battleLayerID;
  UnitList _activeCharacters;
};

template <class T>
void BattleManager::AddStatusHandle(StatuTriggerTime tiggerTime, QvStatusBase* status) {
  if (auto* list = statusHandleList.Find(tiggerTime)) {
    for (auto& handle : *list) {
      if (auto* typed = dynamic_cast<T*>(handle.get())) typed->AddStatus(status);
    }
  }
}

template <class T>
void BattleManager::RemoveStatusHandle(StatuTriggerTime tiggerTime, QvStatusBase* status) {
  if (auto* list = statusHandleList.Find(tiggerTime)) {
    for (auto& handle : *list) {
      if (auto* typed = dynamic_cast<T*>(handle.get())) typed->RemoveStatus(status);
    }
  }
}
