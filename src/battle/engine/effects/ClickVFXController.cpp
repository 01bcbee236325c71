/*
 * Shows a pooled effect where the player presses. Start fills the pool with switched-off children
 * made from the template and then subscribes PlayClickVFX to the pointer manager; a press takes
 * the next slot and passes its effect to the view controller for display. ClickVfxRing animates
 * its own object and switches it off at the end. Stored holds the one current controller.
 */
#include "battle/engine/effects/ClickVFXController.h"

#include <algorithm>

#include "battle/screen/input/PointerEventManager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/core/Canvas.h"
#include "views/framework/ViewController.h"

namespace {
engine::Ref<ClickVFXController>& Stored() {
  static engine::Ref<ClickVFXController> stored;
  return stored;
}
}  // namespace

ClickVFXController* ClickVFXController::Instance() {
  // Falls back to a search while no Awake has filled the slot, or after OnDestroy has emptied it.
  if (!Stored()) Stored() = engine::FindFirstComponent<ClickVFXController>();
  return Stored().Get();
}

void ClickVFXController::Awake() {
  Stored() = this;
  if (GetNode() && !node().Parent()) engine::World::Main().KeepAcrossScenes(&node());
}

void ClickVFXController::Start() {
  auto effect = engine::Template::Find(vfxTemplate);
  if (!effect) {
    engine::Log::Error("no touch effect template " + vfxTemplate, Path());
  } else {
    for (int i = 0; i < poolSize; ++i) {
      engine::Node* made = effect->Instantiate(&node());
      made->SetActive(false);
      goVfxPool.emplace_back(made);
    }
  }
  if (PointerEventManager* pointer = PointerEventManager::instance())
    pointer->OnPointerClick.Add(this, [this](engine::Vector2 pos) { PlayClickVFX(pos); });
}

void ClickVFXController::OnDestroy() {
  // A newer controller may have taken the slot, and must stay in it.
  if (Stored().Is(this)) Stored() = nullptr;
  goVfxPool.clear();
}

int ClickVFXController::NextIndex() {
  // Counts on before use: from 0 the first tap takes slot 1, and slot 9 of 10 wraps to 0. A
  // poolSize of 0 must not reach the modulo.
  currentIndex = poolSize > 0 ? (currentIndex + 1) % poolSize : 0;
  return currentIndex;
}

void ClickVFXController::PlayClickVFX(engine::Vector2 pos) {
  ViewController* views = ViewController::instance.Get();
  if (!views || goVfxPool.empty()) return;
  const int slot = NextIndex();
  // The slot comes from poolSize, which can differ from the number of effects made.
  if (slot >= static_cast<int>(goVfxPool.size())) return;
  engine::Node* effect = goVfxPool[static_cast<size_t>(slot)].Get();
  if (!effect) return;
  // The pointer's canvas units run down from the top-left corner; the layer's run up.
  views->ShowClickVfxOnTop(engine::Vector2(pos.x, -pos.y), effect);
}

void ClickVFXController::StopClickVFX() {
  if (goVfxPool.empty() || poolSize < 1) return;
  // The effect shown last forgets a trigger it has not played yet.
  if (currentIndex >= 0 && currentIndex < static_cast<int>(goVfxPool.size())) {
    if (engine::Node* last = goVfxPool[static_cast<size_t>(currentIndex)].Get()) {
      if (auto* animator = last->GetComponent<engine::Animator>()) animator->ResetTrigger("OnClick");
    }
  }
  for (const auto& effect : goVfxPool) {
    if (engine::Node* live = effect.Get()) live->SetActive(false);
  }
}

void ClickVfxRing::Update() {
  _elapsed += static_cast<float>(engine::World::Main().RealDeltaTime());
  // A duration of 0 counts as finished. With the defaults, 0.175 s gives t 0.5, scale 0.825 and
  // alpha 0.5.
  const float t = seconds > 0 ? std::clamp(_elapsed / seconds, 0.0f, 1.0f) : 1.0f;
  const float scale = fromScale + (toScale - fromScale) * t;
  node().localScale = engine::Vector3(scale, scale, 1);
  if (auto* group = GetComponent<engine::ui::CanvasGroup>()) group->alpha = 1 - t;
  if (t >= 1) node().SetActive(false);
}

DEFINE_DESCRIPTION(ClickVFXController)
DEFINE_DESCRIPTION(ClickVfxRing)
