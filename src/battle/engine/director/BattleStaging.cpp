// The director's staging: a melee attacker's jump to its target and back, moves inside a side, the
// skill focus that fades everyone else, and the camera shake.
#include "battle/engine/director/BattleStaging.h"

#include <algorithm>
#include <span>
#include <unordered_map>
#include "battle/engine/camera/BattleCameraControl.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/director/GameAutoModeController.h"
#include "battle/engine/field/BattleFieldMarkers.h"
#include "battle/engine/side/TeamController.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/controls/BattleButtonHandle.h"
#include "battle/screen/controls/BattleCharsGroup.h"
#include "battle/screen/menu/BattleCharacterMenu.h"
#include "battle/screen/view/BattleCamera.h"
#include "platform/async/Waits.h"
#include "platform/ui/core/Graphic.h"
#include "platform/ui/core/RectTransform.h"
#include "views/framework/ViewController.h"

#include "platform/assets/Assets.h"
#include "platform/async/Scheduler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

namespace {
// The latest move of each unit under way: a new move stops the one still running, so a unit sent home while
// its jump out still glides ends at home, not at its target. A unit's entry goes when its latest move ends.
// Never destroyed: a glide dropped while the process ends still takes its entry out.
std::unordered_map<const CharacterUnitBase*, uint64_t>& MoveTokens() {
  static auto* tokens = new std::unordered_map<const CharacterUnitBase*, uint64_t>();
  return *tokens;
}

// Holds a unit's latest move while it glides; however the glide ends (done, stopped by a newer move, its unit
// gone, its routine dropped with the battle), the entry goes unless a newer move holds it. Tokens come from one
// count that never starts again: a unit's entry can go while an older, stopped move of it still waits for its
// next frame, and a token given again would let that move pass for the latest.
class MoveToken {
 public:
  explicit MoveToken(const CharacterUnitBase* mover) : mover_(mover), token_(++Issued()) {
    MoveTokens()[mover] = token_;
  }
  MoveToken(const MoveToken&) = delete;
  MoveToken& operator=(const MoveToken&) = delete;
  ~MoveToken() {
    auto& tokens = MoveTokens();
    if (auto found = tokens.find(mover_); found != tokens.end() && found->second == token_) tokens.erase(found);
  }
  bool Latest() const {
    const auto& tokens = MoveTokens();
    const auto found = tokens.find(mover_);
    return found != tokens.end() && found->second == token_;
  }

 private:
  static uint64_t& Issued() {
    static uint64_t issued = 0;
    return issued;
  }
  const CharacterUnitBase* mover_;
  uint64_t token_;
};

// Moves a node's world position linearly over `duration` of battle time, stepping a sort order with it.
engine::Routine Glide(engine::Ref<CharacterUnitBase> unit, engine::Vector3 to, float duration, int fromOrder,
                      int toOrder, bool local) {
  CharacterUnitBase* mover = unit.Get();
  if (!mover) co_return;
  const MoveToken move(mover);
  auto superseded = [&unit, &move] { return !unit || !move.Latest(); };
  engine::Node& node = mover->node();
  const engine::Vector3 from = local ? node.localPosition : node.WorldPosition();
  float elapsed = 0;
  while (elapsed < duration) {
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    const engine::Vector3 at = from + (to - from) * t;
    if (local) {
      node.localPosition = at;
    } else {
      node.SetWorldPosition(at);
    }
    mover->SetSortOrder(static_cast<int>(static_cast<float>(fromOrder) + static_cast<float>(toOrder - fromOrder) * t),
                        false);
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
    if (superseded()) co_return;
  }
  if (local) {
    node.localPosition = to;
  } else {
    node.SetWorldPosition(to);
  }
  mover->SetSortOrder(toOrder, false);
}
}  // namespace

size_t StagedMoves() {
  return MoveTokens().size();
}

engine::Routine BattleManager::MoveCharToAtkPos(CharacterUnitBase* attacker, CharacterUnitBase* target,
                                                float jumpDuration, BattleViewEnum::AttackType atkType) {
  using AttackType = BattleViewEnum::AttackType;
  engine::Vector3 destination(0, 0, 0);
  if ((atkType == AttackType::Close || atkType == AttackType::CloseInTarget) && target) {
    destination = target->node().WorldPosition();
  } else if ((atkType == AttackType::AOE || atkType == AttackType::CloseAOE) && target && target->team()) {
    destination = target->team()->teamCenter();
  }
  const int toOrder = (target ? target->SortOrder() : 0) + 2;
  return Glide(engine::Ref<CharacterUnitBase>(attacker), destination, jumpDuration, attacker->OriSortOrder(), toOrder,
               false);
}

engine::Routine BattleManager::BackToOriPos(CharacterUnitBase* attacker, float duration) {
  struct Back {
    static engine::Routine Run(engine::Ref<CharacterUnitBase> unit, float seconds) {
      CharacterUnitBase* mover = unit.Get();
      if (!mover) co_return;
      co_await Glide(unit, engine::Vector3(0, 0, 0), seconds, mover->SortOrder(), mover->OriSortOrder(), true);
      if (CharacterUnitBase* live = unit.Get()) live->ResetSortLayer(false);
    }
  };
  return Back::Run(engine::Ref<CharacterUnitBase>(attacker), duration);
}

void BattleManager::MoveCharToPosWithinTeam(CharacterUnitBase* unitToBeMove, int posIndex, float jumpDuration) {
  TeamController* side = unitToBeMove ? unitToBeMove->team() : nullptr;
  if (!side || posIndex < 0 || posIndex >= static_cast<int>(side->grids.size())) return;
  const int home = unitToBeMove->teamPos;
  StartRoutine(Glide(engine::Ref<CharacterUnitBase>(unitToBeMove),
                     side->grids[static_cast<size_t>(posIndex)]->WorldPosition(), jumpDuration,
                     unitToBeMove->SortOrder(), unitToBeMove->SortOrder(), false));
  CharacterUnitBase* other = side->UnitAt(posIndex);
  if (other && !other->IsDead() && other != unitToBeMove && home < static_cast<int>(side->grids.size())) {
    StartRoutine(Glide(engine::Ref<CharacterUnitBase>(other), side->grids[static_cast<size_t>(home)]->WorldPosition(),
                       jumpDuration, other->SortOrder(), other->SortOrder(), false));
  }
}

// The shake moves the camera's own object (its jolts draw from the looks generator, so a shake never shifts a
// rule's draw).
void BattleManager::CameraShake(float level, float duration) {
  BattleCamera* camera = battleCamera.Get();
  if (camera) engine::Tweens::Kill(&camera->node());
  if (!camera) return;
  camera->node().localPosition = engine::Vector3(0, 0, 0);
  engine::Tweens::ShakePosition(&camera->node(), duration, engine::Vector3(level * 0.2f), 20, 90, true);
}

void BattleManager::FocusSkillUnit(const UnitList& skillUnits, bool dimBg, float dimLeve) {
  for (const auto& unit : GetAllCharacters(true)) {
    if (CharacterUnitBase* live = unit.Get(); live && !ListContains(skillUnits, live)) {
      live->SetCharSpineAlpha(false, 0, 0.13f, -1, nullptr);
    }
  }
  skillBlockAlpha = dimBg ? dimLeve : 0;
  StartRoutine(LerpSkillBlockBG(skillBlockAlpha, 0));
}

void BattleManager::ReleaseFocusSkill(float delay) {
  for (const auto& unit : GetAllCharacters(true)) {
    if (CharacterUnitBase* live = unit.Get()) live->SetCharSpineAlpha(true, delay, 0.5f, -1, nullptr);
  }
  skillBlockAlpha = 0;
  StartRoutine(LerpSkillBlockBG(0, delay));
}

// Two fades may overlap; each writes the colour every frame until it is done.
engine::Routine BattleManager::LerpSkillBlockBG(float alpha, float delay) {
  constexpr float kFadeSeconds = 0.3f;
  if (delay > 0) co_await engine::Seconds{delay / (timeScale > 0 ? timeScale : 1.0f)};
  if (showActiveGrid) {
    const bool show = alpha < 0.1f;
    if (BattleCharActiveGrid* marker = activeGrid.Get()) marker->SetVisualize(show);
    for (TeamController* side : {playerTeam.Get(), enemyTeam.Get()}) {
      if (side) side->SetGridVisual(show);
    }
  }
  engine::ui::Graphic* backdrop = skillBlockBG.Get();
  if (!backdrop) co_return;
  const engine::Color from = backdrop->color;
  const engine::Color to{from.r, from.g, from.b, alpha};
  float elapsed = 0;
  while (elapsed < kFadeSeconds) {
    co_await engine::EndOfFrame{};
    engine::ui::Graphic* live = skillBlockBG.Get();
    if (!live) co_return;
    const float t = elapsed / kFadeSeconds;
    live->color = engine::Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
  }
  if (engine::ui::Graphic* live = skillBlockBG.Get()) live->color = to;
}

void BattleManager::DisableSelectedUI() {
  if (BattleCharsGroup* group = battleCharsGroup.Get()) group->ReleaseDeploy();
  if (BattleCharacterMenu* menu = battleCharMenu.Get(); menu && menu->node().ActiveSelf()) menu->DisableMenu();
}

void BattleManager::ShowCharacterMenu(bool active, CharacterUnitBase* unit) {
  BattleCharacterMenu* menu = battleCharMenu.Get();
  if (!menu) return;
  if (active) {
    if (!unit) return;
    engine::ui::RectOf(&menu->node())
        ->SetAnchoredPosition(ConvertWorldToCanvasPos(unit->CenterPoint()->WorldPosition()));
    menu->ShowMenu(unit, unit->IsSelfTeam());
    menu->SetActiveSkillBtnActive(unit->GetCanCastSoulSkill());
    return;
  }
  menu->CheckButtonClick();
  if (!menu->delay) {
    menu->DisableMenu();
    return;
  }
  // The menu stays a moment in real time, so a paused battle closes it too.
  engine::Ref<BattleCharacterMenu> later(menu);
  engine::Scheduler::Main().Delay(
      menu, 0.3,
      [later] {
        if (BattleCharacterMenu* live = later.Get()) live->DisableMenu();
      },
      true);
}

void BattleManager::ShowCharacterInfo(CharacterUnitBase* charUnit) {
  if (!charUnit) return;
  (void)ViewController::ShowPopupView(ViewIdentifier::UI_CharDetail_PopupView_V2,
                                      engine::Ref<CharacterUnitBase>(charUnit));
  if (BattleCharacterMenu* menu = battleCharMenu.Get()) menu->DisableMenu();
}

void BattleManager::TryCastSoulSkill(CharacterUnitBase* charUnit) {
  if (charUnit) charUnit->TryCastSoulSkill();
}

engine::Task<> BattleManager::OnClickUnitButton(engine::Ref<CharacterUnitBase> characterUnit) {
  if (onMoveWave || !characterUnit) co_return;
  co_await ViewController::ShowPopupView(ViewIdentifier::UI_CharDetail_PopupView_V2, characterUnit);
}

void BattleManager::HideAllButton() {
  if (BattleButtonHandle* buttons = btnHandle.Get()) buttons->HideAllButton();
  if (GameAutoModeController* autoMode = playerAutoModeController.Get()) autoMode->HideAuto();
}

CharacterHUD_V2* BattleManager::GetCharacterHUDByCharacterId(const std::string& battleId) const {
  auto found = characterHUDs.find(battleId);
  return found == characterHUDs.end() ? nullptr : found->second.Get();
}

engine::Vector2 BattleManager::ConvertWorldToCanvasPos(engine::Vector3 pos) const {
  engine::ui::RectTransform* canvas = uiCanvasRT.Get();
  if (!battleCamera || !canvas) return {0, 0};
  const engine::Vector3 v = battleCamera->Current().WorldToViewport(pos);
  const engine::Vector2 size = canvas->Size();
  return {size.x * v.x - size.x * 0.5f, size.y * v.y - size.y * 0.5f};
}

void BattleManager::ReleasCamera() {
  if (BattleCameraControl* camera = battleCamCtrl()) camera->ReleaseTargets();
}

// The control on `battleCamera`'s object, taken on first use and kept.
BattleCameraControl* BattleManager::battleCamCtrl() {
  if (!_battleCamCtrl) {
    if (BattleCamera* own = battleCamera.Get()) _battleCamCtrl = own->GetComponent<BattleCameraControl>();
  }
  return _battleCamCtrl.Get();
}

const BattleLayerId& BattleManager::battleLayerID() {
  if (!_battleLayerID) _battleLayerID = std::make_shared<BattleLayerId>();
  return *_battleLayerID;
}

int BattleManager::GetLayerID(BattleViewEnum::BattleLayerEnum layerEnum) {
  return battleLayerID().layers.at(static_cast<size_t>(layerEnum));
}

void BattleManager::RenewActiveCharacter(const UnitList* units, bool isDimBG, float duration) {
  BattleCharsGroup* group = battleCharsGroup.Get();
  if (!group) return;
  if (!units) {
    group->RenewActiveCharacter(nullptr, isDimBG, duration);
    return;
  }
  _activeCharacters = *units;
  group->RenewActiveCharacter(&_activeCharacters, isDimBG, duration);
}

// Sounds are read once per address and kept for the battle; each play gets its own source.
void BattleManager::PlayBattleSound(const std::string& address, float startTime) {
  std::shared_ptr<const engine::AudioClip> clip;
  if (auto found = _sounds.find(address); found != _sounds.end()) {
    clip = found->second;
  } else {
    const auto bytes = engine::Assets::Main().Read(address);
    if (bytes) {
      try {
        clip = engine::AudioClip::FromWav(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
                                          address);
      } catch (const engine::AudioError& error) {
        engine::Log::Error("unreadable battle sound " + address + ": " + error.what(), Path());
      }
    } else {
      engine::Log::Warning("no battle sound " + address, Path());
    }
    _sounds.emplace(address, clip);
  }
  if (!clip || !GetNode()) return;
  engine::Node* holder = GetNode()->Find("BattleSounds");
  if (!holder) {
    holder = GetNode()->AddChild("BattleSounds");
  }
  auto* source = holder->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  source->SetTime(std::clamp(startTime, 0.0f, clip->Length()));
  source->Play();
  // The source goes when the clip has played out (in real time, as sounds run).
  engine::Ref<engine::AudioSource> ref(source);
  engine::Scheduler::Main().Delay(
      this, std::max(0.0f, clip->Length() - startTime) + 0.1,
      [ref] {
        if (engine::AudioSource* live = ref.Get()) live->Destroy();
      },
      true);
}
