#include "battle/screen/debug/DevScenes.h"

#include "battle/engine/director/BattleManager.h"
#include "battle/screen/debug/BattleCheater.h"
#include "battle/screen/debug/TestScenes.h"
#include "battle/screen/input/PointerEventManager.h"
#include "battle/screen/view/BattleCamera.h"
#include "platform/scene/Node.h"
#include "platform/ui/core/UiSystem.h"
#include "views/framework/ViewController.h"

namespace {
// Layers 8 and 9: the pressable objects and the target points, as in a battle.
constexpr int kFieldLayers = 768;
constexpr const char* kGroundLayer = "BattleGround";
}  // namespace

engine::Task<void> DevScene_View::SetupAsync(ViewData obj) {
  co_await View::SetupAsync(std::move(obj));
  // The scene's field stands in the world, out of the interface's layout, and its ground draws below the
  // figures as the battle's does.
  if (scene3D && scene3D->Parent()) scene3D->SetParent(nullptr, false);
  auto& ui = engine::ui::UiSystem::Main();
  if (ui.SortingLayerIndex(kGroundLayer) == ui.SortingLayerIndex("Default"))
    ui.SetSortingLayers({kGroundLayer, "Default"});
  // Tools laid over a battle already running start as they would at its start; with no battle there is no
  // unit to cast for, and the cast buttons stay hidden as those of empty slots do.
  for (auto* item : node().GetComponentsInChildren<TestCastSoulSkillItemController>(true)) {
    if (BattleManager::instance()) {
      item->OnBattleStart();
    } else {
      item->node().SetActive(false);
    }
  }
  if (sceneCamera) {
    PointerEventManager* pointer = PointerEventManager::instance();
    pointer->RaycastCamera = sceneCamera;
    pointer->layer = kFieldLayers;
  }
}

void DevScene_View::ShowOverlay() {
  if (overlay) overlay->SetActive(true);
}

void DevScene_View::FigureChain() {
  if (!scene3D) return;
  if (auto* figure = scene3D->GetComponentInChildren<CharacterSpineAnimationTest>()) figure->TestChar10Animation();
}

void DevScene_View::FigureIdle() {
  if (!scene3D) return;
  if (auto* figure = scene3D->GetComponentInChildren<CharacterSpineAnimationTest>()) {
    figure->PlayAnimation("idle");
  }
}

void DevScene_View::Close() {
  if (ViewController::IsPopupViewExist(viewIdentifier)) {
    ViewController::ClosePopupView(viewIdentifier);
  } else {
    ViewController::CloseStaticView(viewIdentifier);
  }
}

void DevScene_View::ReleasePointer() {
  if (!sceneCamera) return;
  PointerEventManager* pointer = PointerEventManager::instance();
  if (pointer->RaycastCamera.Is(sceneCamera.Get())) {
    pointer->RaycastCamera = nullptr;
    pointer->layer = -1;
  }
}

void DevScene_View::Dismiss(Action onComplete, int32_t nextViewID) {
  ReleasePointer();
  if (scene3D) scene3D->DestroyNow();
  View::Dismiss(std::move(onComplete), nextViewID);
}

// The field leaves the interface's tree, so it hides and shows with the page by hand.
void DevScene_View::OnEnable() {
  View::OnEnable();
  if (!scene3D || scene3D->Parent()) return;  // not yet set up
  scene3D->SetActive(true);
  if (sceneCamera) {
    PointerEventManager* pointer = PointerEventManager::instance();
    pointer->RaycastCamera = sceneCamera;
    pointer->layer = kFieldLayers;
  }
}

void DevScene_View::OnDisable() {
  if (scene3D) scene3D->SetActive(false);
  View::OnDisable();
}

void DevScene_View::OnDestroy() {
  ReleasePointer();
  if (scene3D) scene3D->DestroyNow();
  View::OnDestroy();
}

DEFINE_DESCRIPTION(DevScene_View)
