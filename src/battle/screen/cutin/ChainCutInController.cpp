/*
 * Runs a cut-in from start to finish: the controller changes the camera effects, announces the
 * start and hands a callback to its first panel, which loads its pictures, animates and calls
 * back. The callback leads to End, which reverses the effects and announces the end. The panel's
 * task isn't awaited by the controller, so `_isPlay` is what tells others that it is still
 * running. Sprites asked for by a panel are released when that panel is destroyed, not after each
 * play.
 */
#include "battle/screen/cutin/ChainCutInController.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/assets/AssetManager.h"
#include "app/start/MainGameManager.h"
#include "battle/engine/director/BattleManager.h"
#include "battle/engine/events/GameEventSystem.h"
#include "battle/engine/units/CharacterUnitBase.h"
#include "battle/screen/cutin/PostProcessVolume.h"
#include "battle/screen/hud/BattleBus.h"
#include "battle/skills/QvActiveSkill.h"
#include "core/static_data/CharacterStaticData.h"
#include "platform/animation/Animator.h"
#include "platform/async/Waits.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"

// ---- the panel --------------------------------------------------------------------------------------------

engine::Task<> SkillCutInCell::PlayAnimation(int id, std::string, int charBgIdx, float, std::function<void()> onEnd) {
  char text[16];
  // Ids are padded to three digits: 7 becomes "007", while 1234 stays as it is. Sixteen characters
  // hold any 32-bit int with its sign and terminator.
  std::snprintf(text, sizeof(text), "%03d", id);
  const std::string idText = text;
  std::optional<engine::Sprite> portrait, background;
  AssetManager* assets = AssetManager::Instance();
  std::optional<engine::Task<std::optional<engine::Sprite>>> portraitLoad, backgroundLoad;
  if (assets) {
    // Both requests are made before either is awaited, so asking for the background doesn't wait
    // for the portrait's result.
    portraitLoad.emplace(assets->GetCharacterPortraitAsset(idText, "0"));
    backgroundLoad.emplace(assets->GetCharacterBGSprite(charBgIdx));
  }
  // Recorded before the first await, so a panel destroyed during loading still has the ids that
  // OnDestroy must release. Each play adds an entry, even for an id already listed, to match one
  // release to one request.
  characterIds.push_back(idText);
  characterBgIndex.push_back(charBgIdx);
  if (portraitLoad) portrait = co_await std::move(*portraitLoad);
  if (backgroundLoad) background = co_await std::move(*backgroundLoad);
  // A load that gives no sprite leaves the picture already on the image, and the panel still
  // plays.
  if (portrait && *portrait && charImg) charImg->SetSprite(*portrait);
  if (background && *background && charBg) {
    charBg->SetSprite(*background);
    charBg->node().SetActive(true);
  }
  onAnimationEnd = std::move(onEnd);
  node().SetActive(true);
  if (animator && animator->HasState("CutinCharBar5")) {
    // The trigger needn't change the state at once, so there are two waits: first until the state
    // is entered, then until it is left. Without the first, the second could see the previous
    // state and end immediately. The animator is tested again each frame because it may go away
    // between frames.
    animator->SetTrigger("CutIn");
    while (animator && !animator->CurrentState(0).IsName("CutinCharBar5")) co_await engine::NextFrame{};
    while (animator && animator->CurrentState(0).IsName("CutinCharBar5")) co_await engine::NextFrame{};
  } else {
    co_await Sweep();
  }
  // The callback is taken out of the field and the panel hidden before it is called. It may start
  // this panel again, and clearing or hiding afterwards would undo that new play.
  auto end = std::move(onAnimationEnd);
  onAnimationEnd = {};
  node().SetActive(false);
  if (end) end();
}

// Without an authored animation: the band sweeps in from the left, holds, and leaves to the right.
engine::Task<> SkillCutInCell::Sweep() {
  auto* group = node().GetComponent<engine::ui::CanvasGroup>();
  engine::Node* band = node().Find("Band");
  engine::ui::RectTransform* rect = band ? engine::ui::RectOf(band) : nullptr;
  float t = 0;
  while (t < kSeconds) {
    // The three pieces of x meet at 0 and 60. At share 0.1 the band is at -600, slowing down;
    // between 0.2 and 0.8 it drifts from 0 to 60; at 0.9 it is at 660, speeding up. Alpha rises
    // over the first tenth and falls over the last, so share 0.95 gives 0.5. With no band or group
    // the loop still takes its full time, which keeps the end callback on schedule.
    const float share = t / kSeconds;
    const float x = share < 0.2f   ? -2400 * (1 - share / 0.2f) * (1 - share / 0.2f)
                    : share < 0.8f ? 60 * (share - 0.2f) / 0.6f
                                   : 60 + 2400 * ((share - 0.8f) / 0.2f) * ((share - 0.8f) / 0.2f);
    if (rect) rect->SetAnchoredPosition({x, 0});
    if (group) group->alpha = share < 0.1f ? share / 0.1f : share > 0.9f ? (1 - share) / 0.1f : 1;
    co_await engine::NextFrame{};
    t += static_cast<float>(engine::World::Main().DeltaTime());
  }
}

void SkillCutInCell::OnDestroy() {
  if (AssetManager* assets = AssetManager::Instance()) {
    // The "0" has to stay the same as in PlayAnimation's request, so that the release names the
    // same asset.
    for (const auto& id : characterIds) assets->ReleaseCharacterPortraitAsset(id, "0");
    for (int index : characterBgIndex) assets->ReleaseCharacterBackgroundAsset(index);
  }
  characterIds.clear();
  characterBgIndex.clear();
}

// ---- the controller ---------------------------------------------------------------------------------------

void ChainCutInController::Bind() {
  // Cells set in the layout win; children are searched only while the list is empty.
  if (cutInCells.empty()) {
    for (const auto& child : node().Children()) {
      if (auto* cell = child->GetComponent<SkillCutInCell>()) cutInCells.emplace_back(cell);
    }
  }
  // The bus may not exist yet when this first runs, so LateUpdate tries again each frame until it
  // does. `_bound` then prevents a second joining.
  if (_bound || !BattleBus()) return;
  JoinBattleBus(this);
  _bound = true;
}

void ChainCutInController::OnDestroy() {
  LeaveBattleBus(this);
}

void ChainCutInController::SetInterfacePostProcessing(bool on) {
  if (!UIcamera) {
    if (MainGameManager* game = MainGameManager::Instance()) UIcamera = game->UICamera();
  }
  engine::Node* camera = UIcamera.Get();
  if (!camera) return;
  auto* post = camera->GetComponent<CameraPostProcessing>();
  if (!post) post = camera->AddComponent<CameraPostProcessing>();
  post->enabled = on;
}

void ChainCutInController::Play(QvActiveSkill* activeSkill) {
  if (!activeSkill || !activeSkill->owner()) return;
  BattleManager* director = BattleManager::instance();
  SetInterfacePostProcessing(false);
  if (blur && battleVolume && battleVolume->TryGetDepthOfField()) StartRoutine(LerpDof(0.1f));
  // Sent before the check for a missing panel, because End, called on that path too, sends
  // OnCutInEnd and the two should come in pairs.
  if (director && director->gameEvent) director->gameEvent->OnCutInPlay();
  if (cutInCells.empty() || !cutInCells.front()) {
    End();
    return;
  }
  CharacterUnitBase* caster = activeSkill->owner();
  int background = 0;
  if (auto data = caster->characterData()) {
    if (auto record = data->staticData) background = record->backgroundIndex;
  }
  const std::string name = activeSkill->SkillName();
  node().SetActive(true);
  // Set before the panel starts: if the panel finished during the call, End would clear the flag,
  // and setting it afterwards would leave it on.
  _isPlay = true;
  // The panel can finish after this controller has gone, so the callback holds a reference it can
  // test instead of `this`.
  engine::Ref<ChainCutInController> self(this);
  (void)cutInCells.front()->PlayAnimation(caster->NumberID(), name, background, 0, [self] {
    if (self) self->End();
  });
}

void ChainCutInController::End() {
  SetInterfacePostProcessing(true);
  if (blur && battleVolume && battleVolume->TryGetDepthOfField()) StartRoutine(LerpDof(10));
  // Cleared before the end is announced, so a listener that asks isPlay() hears that the cut-in is
  // over.
  _isPlay = false;
  if (BattleManager* director = BattleManager::instance(); director && director->gameEvent) {
    director->gameEvent->OnCutInEnd();
  }
}

// The focus distance moves linearly over 0.3 s and ends exactly at its target.
engine::Routine ChainCutInController::LerpDof(float to) {
  engine::Ref<PostProcessVolume> volume = battleVolume;
  DepthOfField* focus = volume ? volume->TryGetDepthOfField() : nullptr;
  if (!focus) co_return;
  // Read at the start, so a move begun while the field is partly blurred goes on from there. From
  // 10 to 0.1, half the time (0.15 s) gives 5.05.
  const float from = focus->focusDistance;
  float elapsed = 0;
  while (elapsed < 0.3f) {
    // The volume or its override may go away between frames, so the pointer is fetched again after
    // each wait and not kept.
    if (!volume || !(focus = volume->TryGetDepthOfField())) co_return;
    focus->focusDistance = from + std::clamp(elapsed / 0.3f, 0.0f, 1.0f) * (to - from);
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::World::Main().DeltaTime());
  }
  // The loop's last write falls short of the target, since it stops once 0.3 s have passed; this
  // line closes the gap.
  if (volume && (focus = volume->TryGetDepthOfField())) focus->focusDistance = to;
}

DEFINE_DESCRIPTION(SkillCutInCell)
DEFINE_DESCRIPTION(ChainCutInController)
