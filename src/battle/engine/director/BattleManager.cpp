#include "battle/engine/director/BattleManager.h"
#include "battle/screen/controls/BattleButtonHandle.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/screen/hud/CharacterHUD_V2.h"
#include "battle/screen/menu/BattleCharacterMenu.h"
#include "battle/screen/queue/SkillEventQueueControl.h"
#include "battle/screen/targeting/TargetLine.h"

#include "battle/skills/statuses/QvTriggerHandles.h"

#include <cmath>
#include <utility>

#include "app/assets/AssetManager.h"
#include "app/sound/SoundManager.h"
#include "app/start/MainGameManager.h"
#include "battle/engine/director/BattleResourceManager.h"
#include "battle/engine/director/BattleRoundPreform.h"
#include "battle/engine/director/GameAutoModeController.h"
#include "battle/engine/effects/VFXManager.h"
#include "battle/engine/events/CharacterEvent.h"
#include "battle/engine/events/CharacterEventManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/field/BattleFieldMarkers.h"
#include "battle/engine/side/BattleTeamData.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/skills/QvActiveSkill.h"
#include "core/player/PlayfabPlayer.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Label.h"
#include "rules/general/DebugUtils.h"
#include "rules/general/GameState.h"

namespace {
engine::Ref<BattleManager>& Current() {
  static engine::Ref<BattleManager> current;
  return current;
}
std::optional<int32_t>& Preset() {
  static std::optional<int32_t> seed;
  return seed;
}
// The seed source that was in place before a battle put in its own (the standard one, or a test's or the
// driver's fixed sequence): it is back in place when the last battle ends. Empty while no battle's is in place.
struct SourceBeforeBattle {
  engine::SeedSource source;
  bool battleSourceInPlace = false;
};
SourceBeforeBattle& BeforeBattle() {
  static SourceBeforeBattle before;
  return before;
}

}  // namespace

BattleManager* BattleManager::instance() {
  return Current().Get();
}

void BattleManager::PresetSeed(std::optional<int32_t> seed) {
  Preset() = seed;
}

void BattleManager::Awake() {
  Current() = this;
  if (Preset()) {
    shouldMakeNewSeed = false;
    randomSeed = *Preset();
  }
  if (shouldMakeNewSeed) randomSeed = engine::Random(engine::NextShuffleSeed()).Range(0, 9999999);
  engine::Random::Global().Seed(static_cast<uint64_t>(static_cast<uint32_t>(randomSeed)));
  // Shuffles in battle draw from a source of their own, derived from the seed, so they repeat too.
  auto shuffleSource = std::make_shared<engine::Random>(static_cast<uint64_t>(static_cast<uint32_t>(randomSeed)) ^
                                                        0x9e3779b97f4a7c15ULL);
  engine::SeedSource before = engine::SetShuffleSeedSource(
      [shuffleSource] { return (uint64_t(shuffleSource->NextUInt()) << 32) | shuffleSource->NextUInt(); });
  // A battle begun while another's source is in place (a restart) leaves the one from before both.
  if (!BeforeBattle().battleSourceInPlace) BeforeBattle().source = std::move(before);
  BeforeBattle().battleSourceInPlace = true;
  // The battle's services are components on the director's own object.
  targetLineManager = node().GetComponent<TargetLineManager>();
  vfxManager = node().GetComponent<VFXManager>();
  playerAutoModeController = node().GetComponent<GameAutoModeController>();
  btnHandle = node().GetComponent<BattleButtonHandle>();
  gameEvent = node().GetComponent<GameEventSystem>();
  charEventManager = node().GetComponent<CharacterEventManager>();
  if (!gameEvent || !charEventManager) throw std::logic_error("the director's object has no event bus or event queue");
  gameEvent->SetDirector(this);
  gameEvent->RegisterEvent(static_cast<ICharacterDeath*>(this));
  if (BattleCharsGroup* group = battleCharsGroup.Get()) group->Setup(playerTeam.Get(), enemyTeam.Get());
  if (BattleCharActiveGrid* marker = activeGrid.Get()) marker->SetActiveUnitUIPos(nullptr);
  StatusListSetup();
  // The unit menu's buttons: information opens the unit's sheet, soul asks the unit to cast its soul skill.
  if (BattleCharacterMenu* menu = battleCharMenu.Get()) {
    engine::Ref<BattleManager> self(this);
    menu->CharMenuSetup(
        [self](CharacterUnitBase* unit) {
          if (BattleManager* director = self.Get()) director->ShowCharacterInfo(unit);
        },
        [self](CharacterUnitBase* unit) {
          if (BattleManager* director = self.Get()) director->TryCastSoulSkill(unit);
        });
  }
  if (BattleButtonHandle* buttons = btnHandle.Get()) buttons->SetUpBattleButton();
  if (SkillEventQueueControl* queue = skillEventQueue.Get()) queue->SkillEventQueueSetup();
}

// The rectangle of the battle canvas covers the screen's canvas: the battle field stands in the world, outside
// every canvas, so the canvas is the one that holds the battle screen.
void BattleManager::FitUiCanvas() {
  engine::ui::Canvas* canvas = uiCanvas.Get();
  if (!canvas) return;
  uiCanvasRT = engine::ui::RectOf(&canvas->node());
  const engine::Vector2 size = canvas->RootCanvas()->CanvasSize();
  uiCanvasRT->SetSizeDelta(size);
  uiCanvasRT->SetAnchoredPosition(size * 0.5f);
}

// A window that changes shape during the battle (the desktop game) changes the screen's canvas: the battle
// canvas follows it, so that what is placed over the units stays over them.
void BattleManager::LateUpdate() {
  engine::ui::Canvas* canvas = uiCanvas.Get();
  if (!canvas || !uiCanvasRT) return;
  if (uiCanvasRT->SizeDelta() != canvas->RootCanvas()->CanvasSize()) FitUiCanvas();
}

void BattleManager::OnDestroy() {
  // A newer battle that began before this one ended keeps its own source.
  if (Current().Is(this)) {
    Current() = nullptr;
    if (BeforeBattle().battleSourceInPlace) engine::SetShuffleSeedSource(std::exchange(BeforeBattle().source, {}));
    BeforeBattle().battleSourceInPlace = false;
  }
  // The battle owns the world clock while it runs (paused by the details sheet, sped up by the speed button):
  // whatever road leaves the battle, the game after it runs on the normal clock.
  if (engine::World::Main().TimeScale() != 1) engine::World::Main().SetTimeScale(1);
  if (AssetManager* assets = AssetManager::Instance()) {
    assets->ReleaseAllBattleSkillVfxAssets();
    assets->ReleaseAllBattleSkillSfxAssets();
    assets->ReleaseAllBattleImageAssets();
    assets->ReleaseAllCharacterOtherImageAssets();
    assets->ReleaseAllSpriteAtlasAssets();
  }
}

void BattleManager::PinForBattle(engine::Object* object) {
  if (object) _battlePins.emplace_back(object);
}

void BattleManager::StatusListSetup() {
  statusHandleList.clear();
  statusHandleList[StatuTriggerTime::RoundStart];
  statusHandleList[StatuTriggerTime::RoundEnd];
  statusHandleList[StatuTriggerTime::RoundStart].push_back(std::make_shared<QvPoisonHandle>());
  auto& roundEnd = statusHandleList[StatuTriggerTime::RoundEnd];
  roundEnd.push_back(std::make_shared<QvTearHandle>());
  roundEnd.push_back(std::make_shared<QvFireblightTriggerHandle>());
  roundEnd.push_back(std::make_shared<QvFireCurseTriggerHandle>());
}

void BattleManager::TriggerStatus(StatuTriggerTime tiggerTime) {
  auto* list = statusHandleList.Find(tiggerTime);
  if (!list) return;
  for (auto handle : std::vector<std::shared_ptr<QvStatusTriggerHandle>>(*list)) handle->ActiveStatus();
}

engine::Task<> BattleManager::BattleSceneSetup(std::shared_ptr<Ulmar::Korvex::PlayfabPlayer::Team> teamData,
                                               std::shared_ptr<DungeonStaticData> dungeonData, bool forcePlayStory) {
  // The status icons' atlas is loaded before any unit can show a status.
  if (AssetManager* assets = AssetManager::Instance()) (void)co_await assets->GetSpriteAtlas(assets->statusIconAtlas);
  isPlayerTakeDmg = false;
  playerDeadCount = 0;
  enemyDeadCount = 0;
  CurrentDungeonStaticData = dungeonData;
  this->forcePlayStory = forcePlayStory;
  FitUiCanvas();
  co_await BattleBackGroundSetup();
  playerTeamData = std::make_shared<Data::BattleTeamData>(teamData, dungeonData.get());
  charEventManager->Setup(this);
  battleResource->Setup();
  battleWaves.clear();
  if (dungeonData) {
    for (const auto& formation : dungeonData->enemy)
      battleWaves.push_back(std::make_shared<Data::BattleWaveData>(formation));
  }
  isCompletedDungeon = dungeonData && GameState::CurrentPlayer().DungeonCompleteds().contains(dungeonData->dungeonId);
  co_await SetupSides();
}

engine::Task<> BattleManager::BattleSceneSetup(std::shared_ptr<Data::BattleTeamData> playerData,
                                               std::vector<std::shared_ptr<Data::BattleWaveData>> waves) {
  if (AssetManager* assets = AssetManager::Instance()) (void)co_await assets->GetSpriteAtlas(assets->statusIconAtlas);
  isPlayerTakeDmg = false;
  playerDeadCount = 0;
  enemyDeadCount = 0;
  FitUiCanvas();
  co_await BattleBackGroundSetup();
  playerTeamData = std::move(playerData);
  charEventManager->Setup(this);
  battleResource->Setup();
  battleWaves = std::move(waves);
  co_await SetupSides();
}

// The speed, the player's side with its units and the first wave's assets, the home positions and the cards.
engine::Task<> BattleManager::SetupSides() {
  // The battle starts at the speed the player left the last one at.
  MainGameManager* game = MainGameManager::Instance();
  SetTimeScale(game && game->auto2xSpd() ? battleAccTimeScale : 1);
  // A stage without enemy waves has no first wave to load.
  if (battleWaves.empty()) throw std::invalid_argument("a stage without enemy waves");
  if (!playerTeam || !enemyTeam) throw std::logic_error("the battle has no sides");
  std::vector<engine::Task<>> sides;
  sides.push_back(playerTeam->Setup(playerTeamData, true));
  sides.push_back(enemyTeam->LoadData(battleWaves.front()->team, false));
  co_await engine::WhenAll(std::move(sides));
  if (GameAutoModeController* autoSwitch = playerAutoModeController.Get()) autoSwitch->Setup(playerTeam.Get());
  playerTeam->SetupOriPos();
  co_await InitCharacterHUD();
}

engine::Task<> BattleManager::BattleBackGroundSetup() {
  if (!CurrentDungeonStaticData || CurrentDungeonStaticData->enemy.empty()) co_return;
  const std::string bgId = CurrentDungeonStaticData->enemy.front().bgId;
  AssetManager* assets = AssetManager::Instance();
  if (!assets) co_return;
  auto background = co_await assets->GetBattleBackgroundAsset(bgId);
  if (!background) {
    DebugUtils::LogError(bgId + " not find");
    co_return;
  }
  BattleCharsGroup* group = battleCharsGroup.Get();
  engine::Node* parent = group ? group->node().Parent() : nullptr;
  if (parent) background->Instantiate(parent);
}

// One card per unit of the player's side, in slot order, filed under the unit's battle id; the cards set
// themselves up together. A battle without a screen has no card template and no cards.
engine::Task<> BattleManager::InitCharacterHUD() {
  if (characterHUD_V2_Template.empty()) co_return;
  auto found = engine::Template::Find(characterHUD_V2_Template);
  if (!found) throw std::runtime_error("no template " + characterHUD_V2_Template);
  std::vector<engine::Task<>> setups;
  for (const auto& slot : playerTeam->characterUnits) {
    CharacterUnitBase* unit = slot.Get();
    if (!unit) continue;
    // Named by the unit's slot, so that each card can be told from the others by its path.
    engine::Node* made = found->InstantiateNamed(characterHUD_V2_Holder ? characterHUD_V2_Holder.Get() : &node(),
                                                 nullptr, "Card" + std::to_string(unit->teamPos));
    auto* card = made->GetComponent<CharacterHUD_V2>();
    if (!card) throw std::runtime_error("the card template has no CharacterHUD_V2");
    characterHUDs[unit->characterBattleId] = card;
    setups.push_back(card->InitHUD(unit));
  }
  co_await engine::WhenAll(std::move(setups));
}

bool BattleManager::IsAutoOn() const {
  if (GameAutoModeController* autoSwitch = playerAutoModeController.Get()) return autoSwitch->isOn();
  return autoMode;
}

engine::Routine BattleManager::SetupEnemyTeam(std::shared_ptr<Data::BattleWaveData> currentWave,
                                              std::shared_ptr<Data::BattleWaveData> nextWave) {
  // The routine waits until the wave's set-up has finished, whatever its outcome; a failed one is logged when
  // it is let go.
  engine::Task<> setup = enemyTeam->Setup(currentWave->team, false);
  co_await engine::Until{[&setup] { return setup.IsDone(); }};
  enemyTeam->SetupOriPos();
  if (nextWave) enemyTeam->PreLoadData(nextWave->team, false);
}

void BattleManager::SetTimeScale(float value) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetPitch(value);
  engine::World::Main().SetTimeScale(value);
  timeScale = value;
  OnTimeScaleChange.Raise(value);
}

void BattleManager::PauseGame(bool timeScale0) {
  if (timeScale0) {
    resumeTimeScale = timeScale;
    SetTimeScale(0);
  }
  gamePause = true;
}

void BattleManager::ResumeGame(bool timeScale0) {
  if (timeScale0) SetTimeScale(resumeTimeScale);
  gamePause = false;
}

void BattleManager::SaveTimeScale() {
  const bool doubled = std::fabs(timeScale - battleAccTimeScale) <=
                       std::max(1e-6f * std::max(std::fabs(timeScale), std::fabs(battleAccTimeScale)), 1e-12f);
  if (MainGameManager* game = MainGameManager::Instance()) game->auto2xSpd(doubled);
}

UnitList BattleManager::GetAllCharacters(bool survive) const {
  UnitList units;
  for (TeamController* side : {playerTeam.Get(), enemyTeam.Get()}) {
    if (!side) continue;
    if (survive) {
      for (CharacterUnitBase* unit : side->SurviveCharacters(0, TeamController::NUM_TEAM_CHAR))
        units.emplace_back(unit);
    } else {
      for (const auto& slot : side->characterUnits) units.push_back(slot);
    }
  }
  return units;
}

TeamController* BattleManager::GetSkillTeam(BattleViewEnum::TeamSide side, TeamController* selfteam) const {
  if (side == BattleViewEnum::TeamSide::Self) return selfteam;
  return GetOppositeTeam(selfteam);
}

TeamController* BattleManager::GetOppositeTeam(TeamController* team) const {
  return team == playerTeam.Get() ? enemyTeam.Get() : playerTeam.Get();
}

CharacterUnitBase* BattleManager::GetRandomTarget(QvActiveSkill* skill, bool includeStealth) const {
  TeamController* side =
      skill && skill->owner() ? GetSkillTeam(skill->targetTeamSide, skill->owner()->team()) : nullptr;
  return side ? side->GetRandomTarget(includeStealth, nullptr) : nullptr;
}

CharacterUnitBase* BattleManager::GetTeamDefaultTarget(QvActiveSkill* skill, bool isfront) const {
  CharacterUnitBase* owner = skill ? skill->owner() : nullptr;
  TeamController* side = owner ? GetSkillTeam(skill->targetTeamSide, owner->team()) : nullptr;
  return side ? side->GetDefaultTarget(owner->teamPos, isfront) : nullptr;
}

UnitList BattleManager::GetSkillCharUnitTargets(QvActiveSkill* skill) const {
  UnitList candidates;
  if (!skill || !skill->owner()) return candidates;
  if (skill->targetTeamSide == BattleViewEnum::TeamSide::All) {
    for (TeamController* side : {playerTeam.Get(), enemyTeam.Get()}) {
      UnitList living = side->GetSurviveCharacters(nullptr, false);
      candidates.insert(candidates.end(), living.begin(), living.end());
    }
  } else if (TeamController* side = GetSkillTeam(skill->targetTeamSide, skill->owner()->team())) {
    candidates = side->GetSurviveCharacters(nullptr, false);
  }
  std::erase_if(candidates, [](const auto& unit) { return !unit || unit->IsDead(); });
  return candidates;
}

void BattleManager::AddCharacterOrder(CharacterUnitBase* characterUnit) {
  charTurnOrderList.emplace_back(characterUnit);
}

void BattleManager::RemoveCharacterOrder(CharacterUnitBase* characterUnit) {
  auto it = std::find_if(charTurnOrderList.begin(), charTurnOrderList.end(),
                         [characterUnit](const auto& entry) { return entry.Is(characterUnit); });
  if (it != charTurnOrderList.end()) charTurnOrderList.erase(it);
}

void BattleManager::RemoveDeadCharacterFromTurnOrder() {
  std::erase_if(charTurnOrderList, [](const auto& entry) { return !entry || entry->IsDead(); });
}

void BattleManager::MoveUnitOrderToLast(CharacterUnitBase* victim) {
  auto it = std::find_if(charTurnOrderList.begin(), charTurnOrderList.end(),
                         [victim](const auto& entry) { return entry.Is(victim); });
  if (it != charTurnOrderList.end()) {
    engine::Ref<CharacterUnitBase> moved = *it;
    charTurnOrderList.erase(it);
    charTurnOrderList.push_back(moved);
    if (BattleCharsGroup* group = battleCharsGroup.Get()) group->RenewBattleCharGroup();
  }
  RenewOrderText();
}

void BattleManager::OnCharacterUnitDie(CharacterUnitBase* charUnit) {
  if (BattleCharsGroup* group = battleCharsGroup.Get()) group->RenewBattleCharGroup();
  if (activeGrid && currentTurnCharacter.Is(charUnit)) activeGrid->SetActiveUnitUIPos(nullptr);
  RemoveCharacterOrder(charUnit);
}

void BattleManager::RenewOrderList(bool updateOnly) {
  UnitList order;
  for (int slot = 0; slot < TeamController::NUM_TEAM_CHAR; ++slot) {
    CharacterUnitBase* mine = playerTeam->UnitAt(slot);
    CharacterUnitBase* theirs = enemyTeam->UnitAt(slot);
    auto qualifies = [&](CharacterUnitBase* unit) {
      if (!unit || unit->IsDead()) return false;
      return !updateOnly || ListContains(charTurnOrderList, unit);
    };
    const bool a = qualifies(mine), b = qualifies(theirs);
    if (a && b) {
      const int mySpeed = mine->GetSpeed(), theirSpeed = theirs->GetSpeed();
      const bool mineFirst = updateOnly ? mySpeed > theirSpeed : mySpeed >= theirSpeed;
      order.emplace_back(mineFirst ? mine : theirs);
      order.emplace_back(mineFirst ? theirs : mine);
    } else if (a) {
      order.emplace_back(mine);
    } else if (b) {
      order.emplace_back(theirs);
    }
  }
  charTurnOrderList = std::move(order);
  gameEvent->OnAfterDefaultActOrderReset();
  RenewOrderText();
}

void BattleManager::RenewOrderText() {
  turnOrderText.clear();
  int place = 0;
  for (const auto& unit : charTurnOrderList) {
    CharacterUnitBase* live = unit.Get();
    if (!live) continue;
    turnOrderText.push_back(live->characterBattleId);
    if (TargetLine* line = live->targetLine.Get()) line->isShow = true;
    if (CharacterActionOrder* label = live->charActionOrder.Get()) {
      label->node().SetActive(showOrderText);
      if (showOrderText && label->orderText) label->orderText->SetText(std::to_string(place));
    }
    ++place;
  }
}

BattleManager::GameStatus BattleManager::GetGameStatus() const {
  const bool playerGone = playerTeam->IsAnnihilation();
  const bool enemyGone = enemyTeam->IsAnnihilation();
  if (enemyGone && !playerGone) {
    return currentWaveIndex + 1 >= static_cast<int>(battleWaves.size()) ? GameStatus::Victory : GameStatus::WaveClear;
  }
  return playerGone ? GameStatus::Defeat : GameStatus::InBattle;
}

// Soul casts run first come, first served, but a cast of the unit facing an already waiting caster (the
// same slot on the other side) is placed next to that caster's entry, the faster first.
bool BattleManager::CheckSoulSkillReadyToCast(CharacterActiveSkillEvent* skillEvent) {
  CharacterUnitBase* owner = skillEvent->owner();
  if (!owner || owner->IsDead()) return true;
  auto& list = soulSkillWaitingToExecuteList;
  if (list.empty()) {
    list.emplace_back(skillEvent);
    return true;
  }
  if (list.front()->gId() == skillEvent->gId()) return true;
  const bool listed = std::any_of(list.begin(), list.end(),
                                  [skillEvent](const auto& entry) { return entry->gId() == skillEvent->gId(); });
  if (listed) return false;
  int facing = -1;
  for (size_t j = 1; j < list.size(); ++j) {
    CharacterUnitBase* other = list[j]->owner();
    if (other && other->teamPos == owner->teamPos && other->team() != owner->team()) facing = static_cast<int>(j);
  }
  if (facing < 0) {
    list.emplace_back(skillEvent);
  } else {
    CharacterUnitBase* other = list[static_cast<size_t>(facing)]->owner();
    const bool first = owner->GetSpeed() >= other->GetSpeed();
    list.insert(list.begin() + facing + (first ? 0 : 1), engine::Pin<CharacterActiveSkillEvent>(skillEvent));
  }
  return false;
}

// The on-screen queue keeps the casts; a battle without a screen keeps that list itself.
void BattleManager::AddSkillEvent(CharacterActiveSkillEvent* skillEvent) {
  if (SkillEventQueueControl* queue = skillEventQueue.Get()) {
    queue->AddSkillEvent(skillEvent);
    return;
  }
  skillEventList.emplace_back(skillEvent);
}

void BattleManager::OnSoulTimeLaunchButtonClick() {
  ActiveSkillCastQueueHandle();
}

// The casts in the order the queue shows them (the player may have rearranged or withdrawn some) go to the
// action-event queue with top priority.
void BattleManager::ActiveSkillCastQueueHandle() {
  skillOrder.clear();
  SkillEventQueueControl* queue = skillEventQueue.Get();
  if (queue) {
    if (queue->skillEventList.empty()) return;
    for (const auto& cast : queue->skillEventList) {
      if (CharacterActiveSkillEvent* live = cast.Get()) skillOrder.emplace_back(live);
    }
    queue->skillEventList.clear();
    // Launched casts are on their way: their slots take no drag until the next round.
    queue->SetActiveSlotInput(false);
  } else {
    if (skillEventList.empty()) return;
    skillOrder = std::move(skillEventList);
    skillEventList.clear();
  }
  for (auto& cast : skillOrder) charEventManager->AddEvent(cast.get(), true);
}

void BattleManager::OnCharacterDeath(CharacterUnitBase* charUnit, CharacterUnitBase*) {
  if (charUnit && charUnit->IsSelfTeam()) {
    playerDeadCount += 1;
  } else {
    enemyDeadCount += 1;
  }
}

void BattleManager::OnDamageAfter(QvDamageData& damageData) {
  CharacterUnitBase* target = damageData.target.Get();
  if (target && target->IsSelfTeam() && damageData.finalReceiveDamage > 0) isPlayerTakeDmg = true;
}

UnitList BattleManager::GetSkillCharUnitTargetList(QvActiveSkill* skill) const {
  UnitList picked;
  CharacterUnitBase* caster = skill ? skill->owner() : nullptr;
  TeamController* side = caster ? GetSkillTeam(skill->targetTeamSide, caster->team()) : nullptr;
  if (!side) return picked;
  for (int i = 0; i < skill->targetAmount; ++i) {
    // A try that finds nobody is not repeated; the next try still asks.
    CharacterUnitBase* next = QvSkillTargetHandle::GetTargetWithCondition(skill->selectionCondition, side, caster,
                                                                          &picked, skill->conditionVal);
    if (next) picked.emplace_back(next);
  }
  return picked;
}

DEFINE_DESCRIPTION(BattleManager)
