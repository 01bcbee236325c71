/*
 * Freezes a node's skeletons by setting their time scale to 0 when the game manager raises its
 * pause event, and sets it to 1 on resume. Awake subscribes with this object as the owner, and
 * OnDestroy drops both subscriptions by that same owner.
 */
#include "battle/engine/units/QvSpineEventReceiver.h"

#include "app/start/MainGameManager.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"

void QvSpineEventReceiver::Awake() {
  MainGameManager* manager = MainGameManager::Instance();
  if (!manager) return;
  // A reference that is already set is kept; only an empty one is looked up with GetComponent.
  if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
  if (!skeletonGraphic) skeletonGraphic = GetComponent<engine::SkeletonGraphic>();
  manager->OnPauseSpineAnimation.Add(this, [this] { PauseAnimation(); });
  manager->OnResumeSpineAnimation.Add(this, [this] { ResumeAnimation(); });
}

void QvSpineEventReceiver::OnDestroy() {
  if (MainGameManager* manager = MainGameManager::Instance()) {
    manager->OnPauseSpineAnimation.RemoveOwner(this);
    manager->OnResumeSpineAnimation.RemoveOwner(this);
  }
}

void QvSpineEventReceiver::PauseAnimation() {
  SetTimeScale(0);
}

void QvSpineEventReceiver::ResumeAnimation() {
  SetTimeScale(1);
}

void QvSpineEventReceiver::SetTimeScale(float value) {
  // A node that is inactive in the hierarchy keeps the scale it has.
  if (!node().ActiveInHierarchy()) return;
  if (engine::SkeletonAnimation* scene = skeletonAnimation.Get()) scene->timeScale = value;
  if (engine::SkeletonGraphic* graphic = skeletonGraphic.Get()) graphic->timeScale = value;
}

DEFINE_DESCRIPTION(QvSpineEventReceiver)
