#include "app/services/Timing.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

// ---- Delayed actions ---------------------------------------------------------------------------------------------

CoroutineReceiver* CoroutineReceiver::Shared() {
  if (!instance) {
    engine::Node* node = engine::World::Main().PersistentScene()->AddRoot("CoroutineReceiver");
    instance = engine::Ref<CoroutineReceiver>(node->AddComponent<CoroutineReceiver>());
  }
  return instance.Get();
}

void CoroutineReceiver::Register(Action action, float time) {
  Shared()->Setup(std::move(action), time);
}

void CoroutineReceiver::Register(engine::Routine routine, float time) {
  Shared()->Setup(std::move(routine), time);
}

void CoroutineReceiver::Setup(Action action, float time) {
  StartRoutine(Delayed(std::move(action), time));
}

void CoroutineReceiver::Setup(engine::Routine routine, float) {
  StartRoutine(Nested(std::move(routine)));
}

engine::Routine CoroutineReceiver::Delayed(Action action, float time) {
  co_await engine::Seconds{time};
  if (action) action();
}

engine::Routine CoroutineReceiver::Nested(engine::Routine routine) {
  co_await std::move(routine);
}

// ---- Back button ---------------------------------------------------------------------------------------------------

void BackButtonManager::Awake() {
  instance = engine::Ref<BackButtonManager>(this);
  // The device's back input: the Escape key.
  backKeyListener_ = engine::ui::EventSystem::Main().onBack.Add(this, [this] { OnBackButtonClicked(); });
}

void BackButtonManager::OnDestroy() {
  engine::ui::EventSystem::Main().onBack.Remove(backKeyListener_);
  if (instance.Get() == this) instance = {};
}

void BackButtonManager::AddListenerToInstance(IBackButtonFunction* function) {
  if (instance) instance->AddListener(function);
}

void BackButtonManager::RemoveListenerToInstance(IBackButtonFunction* function) {
  if (instance) instance->RemoveListener(function);
}

void BackButtonManager::AddListener(IBackButtonFunction* function) {
  if (std::find(backFunctionList.begin(), backFunctionList.end(), function) == backFunctionList.end()) {
    backFunctionList.push_back(function);
  }
}

void BackButtonManager::RemoveListener(IBackButtonFunction* function) {
  std::erase(backFunctionList, function);
}

void BackButtonManager::OnBackButtonClicked() {
  if (isBlocked) return;
  if (backFunctionList.empty()) {
    if (defualtBackButtonFunction) defualtBackButtonFunction();
    return;
  }
  if (IBackButtonFunction* last = backFunctionList.back()) last->OnBackButtonClick();
}

// ---- Countdown -----------------------------------------------------------------------------------------------------

QvTimer* QvTimer::StartTimer(engine::Node* targetObj, int32_t duration, Action onElapsed, Action onFinished) {
  if (!targetObj) return nullptr;
  QvTimer* timer = targetObj->GetComponent<QvTimer>();
  if (!timer) timer = targetObj->AddComponent<QvTimer>();
  timer->elapsedTime = 0;
  timer->lastTimeElapsed = 0;
  timer->onTimerElapsed = std::move(onElapsed);
  timer->onTimerFinished = std::move(onFinished);
  timer->timerDuration = static_cast<float>(duration);
  timer->isTimerRunning = true;
  return timer;
}

void QvTimer::Update() {
  if (!isTimerRunning) return;
  const float delta = static_cast<float>(engine::World::Main().DeltaTime());
  elapsedTime += delta;
  lastTimeElapsed += delta;
  if (timerDuration <= elapsedTime) {
    isTimerRunning = false;
    if (onTimerFinished) onTimerFinished();
  } else if (lastTimeElapsed >= 1) {
    lastTimeElapsed = 0;
    if (onTimerElapsed) onTimerElapsed();
  }
}

DEFINE_DESCRIPTION(CoroutineReceiver)
DEFINE_DESCRIPTION(BackButtonManager)
DEFINE_DESCRIPTION(QvTimer)
